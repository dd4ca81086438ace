/*
 * Turns the enter and exit events of a component's mouse group into its forced-hover flag.
 * SetAttributes creates the listener, whose two callbacks both end in SetHover.
 */
#include "jucecorvelllib/src/widgets/buttons/features/WithMouseOverGroup.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

namespace Corvell::JuceCorvellLib
{

WithMouseOverGroup::MouseOverListener::MouseOverListener(DeclarativeUI::SmartComponent& component)
    : MouseEnterGroup(component), mComponent(component)
{
}

WithMouseOverGroup::MouseOverListener::~MouseOverListener() = default;

void WithMouseOverGroup::MouseOverListener::MouseEnteredGroup(const juce::MouseEvent&)
{
    SetHover(true);
}

void WithMouseOverGroup::MouseOverListener::MouseExitedGroup(const juce::MouseEvent&)
{
    SetHover(false);
}

void WithMouseOverGroup::MouseOverListener::SetHover(bool hover)
{
    // The flag is stored even when no repaint follows, so the next paint sees it anyway.
    mComponent.mSimulatedHover = hover;
    if (mComponent.IsRepaintingOnMouseActivity())
        mComponent.repaint();
}

void WithMouseOverGroup::SetAttributes(const XmlNode*, const XmlNode*, DeclarativeUI::SShared&)
{
    // The old listener is destroyed before the new one is built; assignment alone would let both
    // exist for a moment.
    mListener.reset();
    mListener = std::make_unique<MouseOverListener>(GetComponent());
}

} // namespace Corvell::JuceCorvellLib
