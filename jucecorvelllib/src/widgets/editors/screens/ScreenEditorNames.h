#pragma once

#include <string>

/** The names the envelope editor, the envelope mixer, the reverb screen, the distortion screen,
    the graduation and the matrix line and highlight exchange with the GUI XML. Each widget reads its own copies, so a
    name shared by two widgets is spelled once per widget. */
namespace Corvell::JuceCorvellLib::ScreenEditorNames
{

// The envelope editor ("envelopeeditor").
namespace EnvelopeEditor
{
extern const std::string kTag;
extern const std::string kLineColor;
extern const std::string kMousePrecision;
extern const std::string kMousePrecisionFinetune;
extern const std::string kY5Locked;
} // namespace EnvelopeEditor

// The envelope mixer ("envelopemixer").
namespace EnvelopeMixer
{
extern const std::string kTag;
extern const std::string kImgPath;
extern const std::string kMousePrecision;
extern const std::string kMousePrecisionFinetune;
extern const std::string kComputeCoeff;
extern const std::string kLineColor;
extern const std::string kHlLineColor;
/** "segment-1-hl" ... "segment-4-hl". */
extern const std::string kSegmentHl[4];
/** "segment-1-no-hl" ... "segment-4-no-hl". */
extern const std::string kSegmentNoHl[4];
} // namespace EnvelopeMixer

// The reverb screen ("reverb-screen").
namespace ReverbScreen
{
extern const std::string kTag;
extern const std::string kColor;
} // namespace ReverbScreen

// The distortion screen ("distortion-screen").
namespace DistortionScreen
{
extern const std::string kTag;
} // namespace DistortionScreen

// The graduation ("graduation").
namespace Graduation
{
extern const std::string kTag;
extern const std::string kPadding;
extern const std::string kParam;
extern const std::string kInternal;
extern const std::string kMappingType;
extern const std::string kMappingMin;
extern const std::string kMappingMax;
extern const std::string kMappingPrecision;
extern const std::string kGraduationStep;
extern const std::string kMinDistance;
extern const std::string kFactor;
extern const std::string kStyle;
/** The values of "style", numbered 0 to 3 in this order. */
extern const std::string kBottomToTop;
extern const std::string kTopToBottom;
extern const std::string kLeftToRight;
extern const std::string kRightToLeft;
extern const std::string kDrawText;
extern const std::string kGraduationLineWidth;
extern const std::string kGraduationLineDistance;
extern const std::string kDefaultMappingType;
} // namespace Graduation

// The matrix line ("matrixline").
namespace MatrixLine
{
extern const std::string kTag;
extern const std::string kImgPath;
extern const std::string kImgOn;
extern const std::string kImgOff;
extern const std::string kNbColumn;
extern const std::string kMask;
extern const std::string kMouseToParent;
/** What "img-path" is followed by for the on and off images. */
extern const std::string kOnSuffix;
extern const std::string kOffSuffix;
} // namespace MatrixLine

// The matrix highlight ("matrixhighlight").
namespace MatrixHighlight
{
extern const std::string kTag;
extern const std::string kColumns;
extern const std::string kHlColor;
extern const std::string kColor;
} // namespace MatrixHighlight

} // namespace Corvell::JuceCorvellLib::ScreenEditorNames
