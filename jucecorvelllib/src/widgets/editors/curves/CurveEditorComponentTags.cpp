/*
 * Builds the table that ties each curve widget's XML tag to the function that creates it, and
 * hands it out as a read-only span. Element creation goes through CreateFromElement, instantiated
 * once per widget class.
 */
#include "jucecorvelllib/src/widgets/editors/curves/CurveEditorComponentTags.h"

#include "jucecorvelllib/src/widgets/editors/curves/CurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveEditorNames.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveSmallView.h"
#include "jucecorvelllib/src/widgets/editors/curves/Histogram.h"
#include "jucecorvelllib/src/widgets/editors/curves/ModulationCurve.h"
#include "jucecorvelllib/src/widgets/editors/curves/RhythmicPatternEditor.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// Adding a widget here takes a tag name and a class that CreateFromElement accepts. std::array
// deduces its length, so no count needs updating.
constexpr std::array kCurveEditorTags {
    ComponentTag { CurveEditorNames::kHistogramTag, &CreateFromElement<Histogram> },
    ComponentTag { CurveEditorNames::kCurveSmallViewTag, &CreateFromElement<CurveSmallView> },
    ComponentTag { CurveEditorNames::kCurveEditorTag, &CreateFromElement<CurveEditor> },
    ComponentTag { CurveEditorNames::kRhythmicPatternEditorTag, &CreateFromElement<RhythmicPatternEditor> },
    ComponentTag { CurveEditorNames::kModulationCurveTag, &CreateFromElement<ModulationCurve>, false },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> CurveEditorComponentTags()
{
    // The span only points at the array; static storage keeps it valid for the whole run.
    return kCurveEditorTags;
}

} // namespace Corvell::JuceCorvellLib
