#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The tutorial window's step texts, each in its style. This form keeps the texts and
    repaints on Layout. */
class TutoTextDisplay : public DeclarativeUI::SmartComponent
{
public:
    using SmartComponent::SmartComponent;

    virtual void Layout() { repaint(); }

    std::vector<std::pair<TutoTextStyle, std::string>> texts;
};

} // namespace Corvell::JuceCorvellLib
