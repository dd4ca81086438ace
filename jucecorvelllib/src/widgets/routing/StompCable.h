#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A cable picture between two slots of a stomp row ("stomp-cable"): a plain component drawn
    by its ordinary attributes that carries the numbers of the slots it joins.
    @code
    <stomp-cable title="Cable 1-2" from-slot="1" to-slot="2" bg-image="cable12.png"/>
    @endcode
*/
class StompCable : public DeclarativeUI::SmartComponent
{
public:
    /** Throws on a missing "from-slot" or "to-slot". */
    static std::unique_ptr<StompCable> Create(const XmlNode& element, const std::string& title,
                                              DeclarativeUI::SShared& shared);

    StompCable(const std::string& name, std::int32_t fromSlot, std::int32_t toSlot);

    std::int32_t GetFromSlot() const noexcept { return mFromSlot; }
    std::int32_t GetToSlot() const noexcept { return mToSlot; }

private:
    std::int32_t mFromSlot;
    std::int32_t mToSlot;
};

} // namespace Corvell::JuceCorvellLib
