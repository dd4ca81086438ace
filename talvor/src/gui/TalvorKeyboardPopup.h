#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::Talvor
{

/** The product's pop-up keyboard. */
class TalvorKeyboardPopup : public DeclarativeUI::SmartComponent
{
public:
    static std::unique_ptr<TalvorKeyboardPopup> Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
    {
        (void) element;
        (void) shared;
        return std::make_unique<TalvorKeyboardPopup>(title);
    }

    explicit TalvorKeyboardPopup(const std::string& title) : SmartComponent(title) {}
};

} // namespace Corvell::JuceCorvellLib::Talvor
