/*
 * Pairs the "ibutton" tag with a function that unpacks a creation record and passes its element,
 * title, MIDI manager and shared data to IButton::Create.
 */
#include "jucecorvelllib/src/widgets/buttons/IButtonComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/buttons/IButton.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

// The learn records show the assignments of the builder's MIDI configuration.
std::unique_ptr<SmartComponent> CreateIButton(const ComponentCreation& creation)
{
    return IButton::Create(creation.mElement, creation.mTitle, creation.mBuilder.GetMidiAssignmentManager(),
                           creation.mShared);
}

constexpr std::array kIButtonTags {
    ComponentTag { "ibutton", &CreateIButton },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> IButtonComponentTags()
{
    // The span refers to an array with static storage, so it stays valid after the call and
    // callers own nothing.
    return kIButtonTags;
}

} // namespace Corvell::JuceCorvellLib
