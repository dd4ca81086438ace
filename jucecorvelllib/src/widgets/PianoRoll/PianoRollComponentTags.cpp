#include "jucecorvelllib/src/widgets/PianoRoll/PianoRollComponentTags.h"

#include "jucecorvelllib/src/widgets/PianoRoll/PianoRoll.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentCreation;
using DeclarativeUI::ComponentTag;
using DeclarativeUI::SmartComponent;

// The float-parameter roll's creator goes in as the second argument once it exists.
std::unique_ptr<SmartComponent> CreatePianoRoll(const ComponentCreation& creation)
{
    return PianoRoll::Create(creation.mElement, creation.mTitle, creation.mShared, nullptr);
}

constexpr std::array kPianoRollTags {
    ComponentTag { "pianoroll", &CreatePianoRoll },
};
} // namespace

std::span<const ComponentTag> PianoRollComponentTags()
{
    return kPianoRollTags;
}

} // namespace Corvell::JuceCorvellLib
