#include "jucecorvelllib/src/widgets/editors/envelopes/EnvelopeEditorComponentTags.h"

#include "jucecorvelllib/src/widgets/editors/envelopes/BasicMultiPointEnvelopEditor.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;

constexpr std::array kEnvelopeEditorTags {
    ComponentTag { EnvelopeEditorNames::kMultiSegmentTag, &BasicMultiPointEnvelopEditor::Create, false },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> EnvelopeEditorComponentTags()
{
    return kEnvelopeEditorTags;
}

} // namespace Corvell::JuceCorvellLib
