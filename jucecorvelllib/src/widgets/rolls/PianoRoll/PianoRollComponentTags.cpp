/*
 * Makes the piano roll available under its tag: the one table entry pairs the tag string with a
 * creator, which forwards the parsed element to PianoRoll::Create along with the float-parameter
 * roll's creator.
 */
#include "jucecorvelllib/src/widgets/rolls/PianoRoll/PianoRollComponentTags.h"

#include "jucecorvelllib/src/widgets/rolls/PianoRoll/PianoRoll.h"
#include "jucecorvelllib/src/widgets/rolls/PianoRollWithFloatParams.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> CreatePianoRoll(const ComponentCreation& creation)
{
    return PianoRoll::Create(creation.mElement, creation.mTitle, creation.mShared, &PianoRollWithFloatParams::Create);
}

constexpr std::array kPianoRollTags {
    ComponentTag { "pianoroll", &CreatePianoRoll },
};
} // namespace

std::span<const ComponentTag> PianoRollComponentTags()
{
    // The span refers to a constexpr array at namespace scope, which outlives every caller.
    return kPianoRollTags;
}

} // namespace Corvell::JuceCorvellLib
