/*
 * Ties the XML tags of the MIDI widgets to the functions that build them. MidiComponentTags hands
 * out the fixed table, and each entry's function turns a creation record into a component.
 */
#include "jucecorvelllib/src/widgets/midi/MidiComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/widgets/midi/CorvellToolbarMidiConfig.h"
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentResultList.h"
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentResultListHeader.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// Unpacks the creation record, because this Create takes the builder as a fourth argument.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateAssignmentList(const ComponentCreation& creation)
{
    return MidiAssignmentResultList::Create(creation.mElement, creation.mTitle, creation.mShared, creation.mBuilder);
}

std::unique_ptr<DeclarativeUI::SmartComponent> CreateConfigToolbar(const ComponentCreation& creation)
{
    return CorvellToolbarMidiConfig::Create(creation.mElement, creation.mTitle, creation.mShared, creation.mBuilder);
}

constexpr std::array kMidiTags {
    ComponentTag { "midiassignmentresultlist", &CreateAssignmentList },
    ComponentTag { "midiassignmentresultlistheader", &CreateFromElement<MidiAssignmentResultListHeader> },
    ComponentTag { "toolbar_midiconfig", &CreateConfigToolbar },
};
} // namespace

// The span points into an array of static storage, so it stays valid after the call.
std::span<const DeclarativeUI::ComponentTag> MidiComponentTags()
{
    return kMidiTags;
}

} // namespace Corvell::JuceCorvellLib
