/*
 * Pairs the two ADSR editor tags with the functions that create their components, in a constant
 * table.
 */
#include "jucecorvelllib/src/widgets/editors/adsr/AdsrEditorComponentTags.h"

#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelope.h"
#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelopeNames.h"
#include "jucecorvelllib/src/widgets/editors/adsr/VoiceModulator.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The modulator goes through CreateFromElement because its Create takes an element, a title and
// the shared state, not a ComponentCreation.
constexpr std::array kAdsrEditorTags {
    ComponentTag { ADSREnvelopeNames::kAdsrEnvelopeTag, &ADSREnvelope::Create },
    ComponentTag { ADSREnvelopeNames::kVoiceModulatorTag, &CreateFromElement<VoiceModulator> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> AdsrEditorComponentTags()
{
    // The table has static storage, so the returned span stays valid.
    return kAdsrEditorTags;
}

} // namespace Corvell::JuceCorvellLib
