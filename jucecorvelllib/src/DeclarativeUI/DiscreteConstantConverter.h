#pragma once

#include "jucecorvelllib/src/DeclarativeUI/DiscreteSignalConverter.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A converter of one fixed index, converted once as soon as its output is connected. */
class DiscreteConstantConverter : public DiscreteSignalConverter
{
public:
    /** Reads type, entries and "constant" (0 to the number of entries). */
    static std::unique_ptr<DiscreteConstantConverter> Create(const XmlNode& element, const std::string& name,
                                                             DeclarativeUI::SShared& shared);

    DiscreteConstantConverter(const std::string& name, Type type, std::vector<Entry> entries);

    bool ConnectOutput(DeclarativeUI::Slots& destination, const std::string& slotText) override;

    std::int32_t GetConstant() const noexcept { return mConstant; }

private:
    std::int32_t mConstant = -1;
};

} // namespace Corvell::JuceCorvellLib
