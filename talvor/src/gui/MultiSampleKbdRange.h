#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The key range of one multi-sample over the keyboard. */
class MultiSampleKbdRange : public DeclarativeUI::SmartComponent
{
public:
    static std::unique_ptr<MultiSampleKbdRange> Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
    {
        (void) element;
        (void) shared;
        return std::make_unique<MultiSampleKbdRange>(title);
    }

    explicit MultiSampleKbdRange(const std::string& title) : SmartComponent(title) {}
};

} // namespace Corvell::JuceCorvellLib::Talvor
