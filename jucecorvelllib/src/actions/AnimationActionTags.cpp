/*
 * Connects three element names to the functions that build their actions. The factory receives the
 * table as a span, finds the row for an element and calls its function with the creation context,
 * from which each function passes on what its class needs.
 */
#include "jucecorvelllib/src/actions/AnimationActionTags.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/actions/Animation.h"
#include "jucecorvelllib/src/actions/ComponentAnimator.h"
#include "jucecorvelllib/src/actions/MultipleStepComponentAnimator.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ActionCreation;
using DeclarativeUI::ActionTag;

std::unique_ptr<DeclarativeUI::ISmartComponentListener> CreateAnimation(const ActionCreation& creation)
{
    // An Animation is tied to one component and takes it by reference, so the component must be
    // found before the action can be built.
    DeclarativeUI::SmartComponent* component =
        creation.mShared.GetComponentFromAttribute(&creation.mElement, "component", creation.mTitle, true);
    return Animation::Create(creation.mElement, creation.mTitle, *component, creation.mShared);
}

std::unique_ptr<DeclarativeUI::ISmartComponentListener> CreateMultipleStepAnimator(const ActionCreation& creation)
{
    return MultipleStepComponentAnimator::Create(creation.mElement, creation.mTitle, creation.mShared, &creation.mBuilder);
}

std::unique_ptr<DeclarativeUI::ISmartComponentListener> CreateComponentAnimator(const ActionCreation& creation)
{
    return ComponentAnimator::Create(creation.mElement, creation.mTitle, creation.mShared);
}

// The array has static storage, so the span returned below stays valid for the whole program.
constexpr std::array kAnimationActions {
    ActionTag { "component-animator", &CreateComponentAnimator },
    ActionTag { "animation", &CreateAnimation },
    ActionTag { "ms-component-animator", &CreateMultipleStepAnimator },
};
} // namespace

std::span<const DeclarativeUI::ActionTag> AnimationActionTags()
{
    return kAnimationActions;
}

} // namespace Corvell::JuceCorvellLib
