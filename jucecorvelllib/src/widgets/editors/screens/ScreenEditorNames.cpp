/*
 * Holds the single definition of each string that the screen editors share with the GUI XML,
 * grouped in one namespace per widget. The header's extern declarations give these constants
 * external linkage, so its include must stay. They are std::string objects that may be built
 * during start-up, so static initialisers in other translation units must not read them. The tag
 * strings are spelled again as literals in the table behind ScreenEditorComponentTags, so a
 * renamed tag has to change in both places.
 */
#include "jucecorvelllib/src/widgets/editors/screens/ScreenEditorNames.h"

namespace Corvell::JuceCorvellLib::ScreenEditorNames
{

namespace EnvelopeEditor
{
const std::string kTag = "envelopeeditor";
const std::string kLineColor = "line-color";
const std::string kMousePrecision = "mouse-precision";
const std::string kMousePrecisionFinetune = "mouse-precision-finetune";
const std::string kY5Locked = "y5-locked";
} // namespace EnvelopeEditor

namespace EnvelopeMixer
{
const std::string kTag = "envelopemixer";
const std::string kImgPath = "img-path";
const std::string kMousePrecision = "mouse-precision";
const std::string kMousePrecisionFinetune = "mouse-precision-finetune";
const std::string kComputeCoeff = "compute-coeff";
const std::string kLineColor = "line-color";
const std::string kHlLineColor = "hl-line-color";
// The index is zero-based while the names count from one: kSegmentHl[2] is "segment-3-hl".
const std::string kSegmentHl[4] = {"segment-1-hl", "segment-2-hl", "segment-3-hl", "segment-4-hl"};
// Same order as kSegmentHl, so one index picks both names of a segment.
const std::string kSegmentNoHl[4] = {"segment-1-no-hl", "segment-2-no-hl", "segment-3-no-hl", "segment-4-no-hl"};
} // namespace EnvelopeMixer

namespace ReverbScreen
{
const std::string kTag = "reverb-screen";
const std::string kColor = "color";
} // namespace ReverbScreen

namespace DistortionScreen
{
const std::string kTag = "distortion-screen";
} // namespace DistortionScreen

namespace Graduation
{
const std::string kTag = "graduation";
const std::string kPadding = "padding";
const std::string kParam = "param";
const std::string kInternal = "internal";
const std::string kMappingType = "mapping-type";
const std::string kMappingMin = "mapping-min";
const std::string kMappingMax = "mapping-max";
const std::string kMappingPrecision = "mapping-precision";
const std::string kGraduationStep = "graduation-step";
const std::string kMinDistance = "min-distance";
const std::string kFactor = "factor";
const std::string kStyle = "style";
const std::string kBottomToTop = "bottom-to-top";
const std::string kTopToBottom = "top-to-bottom";
const std::string kLeftToRight = "left-to-right";
const std::string kRightToLeft = "right-to-left";
const std::string kDrawText = "draw-text";
const std::string kGraduationLineWidth = "graduation-line-width";
const std::string kGraduationLineDistance = "graduation-line-distance";
// A value for "mapping-type", not an attribute name.
const std::string kDefaultMappingType = "linear";
} // namespace Graduation

namespace MatrixLine
{
const std::string kTag = "matrixline";
const std::string kImgPath = "img-path";
const std::string kImgOn = "img-on";
const std::string kImgOff = "img-off";
const std::string kNbColumn = "nb-column";
const std::string kMask = "mask";
const std::string kMouseToParent = "mouse-to-parent";
// With an "img-path" of "led" the two suffixes give "ledOn.png" and "ledOff.png". The capitals
// matter on case-sensitive file systems.
const std::string kOnSuffix = "On.png";
const std::string kOffSuffix = "Off.png";
} // namespace MatrixLine

namespace MatrixHighlight
{
const std::string kTag = "matrixhighlight";
const std::string kColumns = "columns";
const std::string kHlColor = "hl-color";
const std::string kColor = "color";
} // namespace MatrixHighlight

} // namespace Corvell::JuceCorvellLib::ScreenEditorNames
