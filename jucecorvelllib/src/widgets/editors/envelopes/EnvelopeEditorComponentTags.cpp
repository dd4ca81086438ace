/*
 * Binds each envelope editor tag name to the function that builds its component, and hands the
 * table out as a span. The two parameter-bound editors and their regeneration and drawing forms
 * bring their own Create, while the note curve editor goes through the generic CreateFromElement.
 */
#include "jucecorvelllib/src/widgets/editors/envelopes/EnvelopeEditorComponentTags.h"

#include "jucecorvelllib/src/widgets/editors/envelopes/BasicMultiPointEnvelopEditor.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/LoopableMultipointEnvelopEditor.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/MsegRegenDrawingFeature.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveEditor.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kEnvelopeEditorTags {
    ComponentTag { EnvelopeEditorNames::kMultiSegmentTag, &BasicMultiPointEnvelopEditor::Create, false },
    ComponentTag { EnvelopeEditorNames::kLoopableMultiSegmentTag, &LoopableMultipointEnvelopEditor::Create, false },
    ComponentTag { EnvelopeEditorNames::kRegenDrawingMultiSegmentTag,
                   &MsegRegenDrawingFeature<BasicMultiPointEnvelopEditor>::Create, false },
    ComponentTag { EnvelopeEditorNames::kRegenDrawingLoopableMultiSegmentTag,
                   &MsegRegenDrawingFeature<LoopableMultipointEnvelopEditor>::Create, false },
    ComponentTag { EnvelopeEditorNames::kNoteCurveEditorTag, &CreateFromElement<NoteCurveEditor>, false },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> EnvelopeEditorComponentTags()
{
    // The span points into a constant array with static storage, so it stays valid for the whole
    // run and callers need no copy.
    return kEnvelopeEditorTags;
}

} // namespace Corvell::JuceCorvellLib
