/*
 * Ties seven GUI XML tags to the functions that create their widgets, in one compile-time table
 * that ScreenEditorComponentTags hands out as a span. Six rows use the generic CreateFromElement
 * template. The matrix line has its own creator because it also needs the MIDI assignment manager.
 */
#include "jucecorvelllib/src/widgets/editors/screens/ScreenEditorComponentTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/editors/screens/DistortionScreen.h"
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeEditor.h"
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeMixer.h"
#include "jucecorvelllib/src/widgets/editors/screens/GraduationComponent.h"
#include "jucecorvelllib/src/widgets/editors/screens/MatrixHighlight.h"
#include "jucecorvelllib/src/widgets/editors/screens/MatrixLine.h"
#include "jucecorvelllib/src/widgets/editors/screens/ReverbScreen.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The line's learn records show the assignments of the builder's MIDI configuration.
std::unique_ptr<DeclarativeUI::SmartComponent> CreateMatrixLine(const DeclarativeUI::ComponentCreation& creation)
{
    // The manager comes from the builder carried by the creation record, which is why the row for
    // this tag cannot use the generic template.
    return MatrixLine::Create(creation.mElement, creation.mTitle, creation.mBuilder.GetMidiAssignmentManager(),
                              creation.mShared);
}

// The array takes its length from the rows, so a new tag needs one more row and no count to
// adjust. Only the envelope editor sets the third member; the other rows keep its default.
constexpr std::array kScreenEditorTags {
    ComponentTag { "envelopeeditor", &CreateFromElement<EnvelopeEditor>, false },
    ComponentTag { "envelopemixer", &CreateFromElement<EnvelopeMixer> },
    ComponentTag { "reverb-screen", &CreateFromElement<ReverbScreen> },
    // The distortion screen and the scale and matrix overlays.
    ComponentTag { "distortion-screen", &CreateFromElement<DistortionScreen> },
    ComponentTag { "graduation", &CreateFromElement<GraduationComponent> },
    ComponentTag { "matrixline", &CreateMatrixLine },
    ComponentTag { "matrixhighlight", &CreateFromElement<MatrixHighlight> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ScreenEditorComponentTags()
{
    // The span refers to static storage, so callers may keep it for the life of the program.
    return kScreenEditorTags;
}

} // namespace Corvell::JuceCorvellLib
