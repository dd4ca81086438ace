/*
 * Provides a titled component that lets mouse clicks through and adds no painting.
 */
#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::Talvor
{

/** An invisible component that takes the product's editor events. */
class TalvorEventListener : public DeclarativeUI::SmartComponent
{
public:
    // Keeps the parameter list of the other Create functions, though the title alone is used.
    static std::unique_ptr<TalvorEventListener> Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
    {
        (void) element;
        (void) shared;
        return std::make_unique<TalvorEventListener>(title);
    }

    explicit TalvorEventListener(const std::string& title) : SmartComponent(title)
    {
        // The second false covers child components too, so clicks reach whatever lies beneath.
        setInterceptsMouseClicks(false, false);
    }
};

} // namespace Corvell::JuceCorvellLib::Talvor
