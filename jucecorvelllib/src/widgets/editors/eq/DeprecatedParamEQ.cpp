/*
 * Shows a four-band equaliser as a response curve with draggable handles, built from XML
 * attributes that are checked before the editor exists. Parameter values flow one way: Refresh
 * reads them, derives the filter coefficients, builds the curve and fill paths from the combined
 * level, and asks for a repaint. Mouse handling writes to the parameters and then calls Refresh,
 * so the handles follow what the parameters report. A press picks the band and opens its gestures,
 * drags keep that band, and the release closes the gestures and clears the selection. Painting
 * uses the paths left by the last Refresh, which is why a resize has to trigger one.
 */
#include "jucecorvelllib/src/widgets/editors/eq/DeprecatedParamEQ.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/widgets/editors/eq/EqEditorNames.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = EqEditorNames::ParamEQ;
using ParamEqCurve::Biquad;

constexpr int kNoPosition = -1;
// Positions in the parameter list, indexed by band. The outer bands take three parameters
// (frequency, gain, switch) and the inner ones four, with Q before the switch: band 1 uses 3, 4, 5
// and 6. The highest position is 13, so the list needs at least 14 entries.
constexpr std::array<int, 4> kFreqPosition {0, 3, 7, 11};
constexpr std::array<int, 4> kGainPosition {1, 4, 8, 12};
constexpr std::array<int, 4> kQPosition {kNoPosition, 5, 9, kNoPosition};
constexpr std::array<int, 4> kSwitchPosition {2, 6, 10, 13};
// The plot spans -40 to +40 dB. The divisor 80 in DrawGainGrid is twice this value and has to
// change with it.
constexpr int kDbHalfRange = 40;
constexpr int kGridLeft = 35;
constexpr int kGridBottom = 14;
// A squared distance in pixels, so about 316 pixels.
constexpr float kFirstBandPickLimit = 100000.0f;
constexpr int kMaxGridLines = 8192;

bool IsPeak(std::size_t band)
{
    // Having a Q position is what makes a band a peak; the first and last bands are shelves.
    return kQPosition[band] != kNoPosition;
}

// Coefficients of (b0, b1, b2) / (a0, a1, a2), normalised by a0.
Biquad Normalised(const std::array<double, 3>& b, const std::array<double, 3>& a)
{
    // Dividing by a0 makes it 1, so it is left out and five coefficients remain.
    return {b[0] / a[0], b[1] / a[0], b[2] / a[0], a[1] / a[0], a[2] / a[0]};
}

// The boost form for a gain at or above 0 dB, its exact reciprocal below.
Biquad BoostOrCut(const std::array<double, 3>& boostNumerator, const std::array<double, 3>& boostDenominator,
                  double gainDb)
{
    return gainDb >= 0.0 ? Normalised(boostNumerator, boostDenominator) : Normalised(boostDenominator, boostNumerator);
}
} // namespace

// Reads the attributes from the element and its predefined style, with the default-constructed
// Attributes as fallback. It throws on values that the grid, the axis or the image lookup could
// not work with, so later code uses them unchecked.
DeprecatedParamEQ::Attributes DeprecatedParamEQ::GetParamEQAttribute(const XmlNode& element,
                                                                     const DeclarativeUI::SShared& shared)
{
    using namespace EditorXmlReaders;
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const Attributes defaults;
    Attributes a;
    a.mColour = ReadColour(Names::kColor, element, style, shared, defaults.mColour);
    a.mPointSize = ReadAtoi(Names::kPointSize, element, style, shared, defaults.mPointSize);
    const bool hasMin = FindAttributeNode(Names::kMinFreq, &element, style) != nullptr;
    const bool hasMax = FindAttributeNode(Names::kMaxFreq, &element, style) != nullptr;
    // A single limit would be paired with the default of the other one, so both are required or
    // neither.
    if (hasMin != hasMax)
        CORVELL_THROW("One of the attributes (freq-min or freq-max) is not defined");
    a.mMinFreq = ReadAtoi(Names::kMinFreq, element, style, shared, defaults.mMinFreq);
    a.mMaxFreq = ReadAtoi(Names::kMaxFreq, element, style, shared, defaults.mMaxFreq);
    a.mDbLines = ReadAtoi(Names::kDbLines, element, style, shared, defaults.mDbLines);
    a.mFreqLines = ReadAtoi(Names::kFreqLines, element, style, shared, defaults.mFreqLines);
    a.mDrawGrid = ReadOneAsTrue(Names::kDrawGrid, element, style, shared, defaults.mDrawGrid);
    a.mDrawGlow = ReadOneAsTrue(Names::kDrawGlow, element, style, shared, defaults.mDrawGlow);
    a.mPinImage = shared.GetOptionalStringAttribute(Names::kPinImage, &element, style, "");
    for (std::size_t band = 0; band < kBandCount; ++band)
    {
        // A band limit that is not given is stored as -1, and the pair goes to the axis as the
        // band's range.
        a.mRanges[band].mMin = static_cast<float>(ReadAtoi(Names::kBandMin[band], element, style, shared, -1));
        a.mRanges[band].mMax = static_cast<float>(ReadAtoi(Names::kBandMax[band], element, style, shared, -1));
    }
    // The grid steps divide by these, and the axis by ln(max / min) with an integer quotient.
    if (a.mFreqLines < 1)
        CORVELL_THROW("param-eq: " + Names::kFreqLines + " must be at least 1");
    if (a.mDbLines < 1)
        CORVELL_THROW("param-eq: " + Names::kDbLines + " must be at least 1");
    // Every paint draws each grid line: a typo of a few digits would stall the editor.
    for (const auto& [name, lines] : {std::pair {&Names::kFreqLines, a.mFreqLines}, std::pair {&Names::kDbLines, a.mDbLines}})
        if (lines > kMaxGridLines)
            CORVELL_THROW("param-eq: " + *name + " must be at most " + std::to_string(kMaxGridLines));
    // The test for a positive minimum comes first and keeps the division from hitting zero. The
    // quotient is a whole number: 20 to 39 gives 1 and is refused, 20 to 40 gives 2 and passes.
    if (a.mMinFreq <= 0 || a.mMaxFreq / a.mMinFreq < 2)
        CORVELL_THROW("param-eq: " + Names::kMinFreq + " must be above 0 and " + Names::kMaxFreq
                      + " at least twice as high");
    if (!a.mPinImage.empty() && !IsKnownImage(a.mPinImage))
        CORVELL_THROW("Can't find image " + a.mPinImage + " for param-eq ");
    return a;
}

std::unique_ptr<DeprecatedParamEQ> DeprecatedParamEQ::Create(const XmlNode& element, const std::string& title,
                                                             DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const Attributes attributes = GetParamEQAttribute(element, shared);
    // Positions past the end would read whatever the binding answers for a missing id.
    if (parameters.mIds.size() < kParamCount)
        CORVELL_THROW("param-eq " + title + ": " + std::to_string(kParamCount) + " parameters are needed, "
                      + std::to_string(parameters.mIds.size()) + " are given");
    // The id count has to be checked before this point, because the constructor already reads the
    // parameters through Refresh and indexes the id list without a check of its own.
    auto editor = std::make_unique<DeprecatedParamEQ>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                                      attributes);
    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, shared.mParamTooltipManager, parameters);
    return editor;
}

DeprecatedParamEQ::DeprecatedParamEQ(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                     const std::vector<std::int32_t>& paramIds, const Attributes& attributes)
    : SmartComponent(title), IViewControlled(generator, paramIds, this), mParamIds(paramIds), mAttributes(attributes)
{
    if (!mAttributes.mPinImage.empty())
        LoadNamedImage(Names::kPinImage, mAttributes.mPinImage);
    // Fills the bands and filters at once; UpdateChildrenBounds repeats this when the bounds
    // change, since the paths depend on the size.
    Refresh();
}

ParamEqCurve::Plot DeprecatedParamEQ::GetPlot() const
{
    // Built anew from the current size on each call, so there is no cached layout to invalidate.
    // Curve, handles, grid and mouse conversion share it, which keeps a handle under the mouse
    // that drags it.
    ParamEqCurve::Plot plot;
    plot.mWidth = getWidth();
    plot.mHeight = getHeight();
    plot.mDbRange = kDbHalfRange;
    if (mAttributes.mDrawGrid)
    {
        // The left and bottom margins hold the dB and frequency labels. The top margin is half a
        // point, so a round handle at full gain still fits: a point size of 10 gives a margin of
        // 5.
        plot.mLeft = kGridLeft;
        plot.mBottom = kGridBottom;
        plot.mRight = mAttributes.mPointSize;
        plot.mTop = mAttributes.mPointSize / 2;
    }
    else
    {
        plot.mRight = 1;
        plot.mTop = 1;
    }
    return plot;
}

ParamEqCurve::FrequencyAxis DeprecatedParamEQ::GetAxis() const
{
    const ParamEqCurve::Plot plot = GetPlot();
    return {mAttributes.mMinFreq, mAttributes.mMaxFreq, plot.mLeft, plot.PlotWidth()};
}

void DeprecatedParamEQ::ReadBands()
{
    // Takes a position rather than an id. The position selects the controller, and the id at that
    // position only tells whether it is bound.
    const auto read = [this](int position, float& value) {
        // An unbound position keeps its starting value instead of following another parameter.
        if (position != kNoPosition && DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(position)]))
            value = GetParameterControllerAt(position).GetValue();
    };
    for (std::size_t band = 0; band < kBandCount; ++band)
    {
        read(kFreqPosition[band], mFreq[band]);
        read(kGainPosition[band], mGain[band]);
        read(kQPosition[band], mQ[band]);
        float on = static_cast<float>(mSwitch[band]);
        read(kSwitchPosition[band], on);
        // Rounding up turns any value above 0 up to 1 into on: 0.2 becomes 1, while 0 stays off.
        // An unbound switch passes through unchanged, as it is already a whole number.
        mSwitch[band] = static_cast<std::int32_t>(std::ceil(on));
    }
}

// Must run after ReadBands, whose values it converts. Bands that are switched off get coefficients
// too; LevelAt leaves them out.
void DeprecatedParamEQ::ComputeCoefficients()
{
    const ParamEqCurve::FrequencyAxis axis = GetAxis();
    // Raises the Q of the peaks on a narrower axis. A ratio of 1000 (20 to 20000 Hz) gives a
    // factor of 1, a ratio of 100 gives about 1.26.
    const double qScale = std::pow(2.0, 1.0 - std::log10(axis.GetRatio()) / 3.0);
    for (std::size_t band = 0; band < kBandCount; ++band)
    {
        const double fc = axis.BandFrequency(mFreq[band], mAttributes.mRanges[band]);
        // The tangent places the digital filter's corner exactly at fc. It needs fc below half the
        // sample rate, since the tangent turns negative above that.
        const double k = std::tan(juce::MathConstants<double>::pi * fc / ParamEqCurve::kSampleRate);
        const double gainDb = 20.0 * std::log10(ParamEqCurve::LookupTable(ParamEqCurve::kGainTable, mGain[band]));
        // Built from the absolute gain, so v is at least 1 and always describes the boost;
        // BoostOrCut uses the sign to swap the two sides. A table gain of 0.5 is about -6 dB,
        // gives v = 2 and selects the cut form.
        const double v = std::pow(10.0, std::abs(gainDb) / 20.0);
        const double k2 = k * k;
        const double r2 = std::sqrt(2.0);
        const double r2v = std::sqrt(2.0 * v);
        const std::array<double, 3> shelfDenominator {1.0 + r2 * k + k2, 2.0 * (k2 - 1.0), 1.0 - r2 * k + k2};
        // Low shelf: the boost form has a gain of v at 0 Hz and 1 at half the sample rate. The
        // last band below is its mirror image, with 1 at 0 Hz and v at the top.
        if (band == 0)
            mFilters[band] = BoostOrCut({1.0 + r2v * k + v * k2, 2.0 * (v * k2 - 1.0), 1.0 - r2v * k + v * k2},
                                        shelfDenominator, gainDb);
        else if (band == kBandCount - 1)
            mFilters[band] = BoostOrCut({v + r2v * k + k2, 2.0 * (k2 - v), v - r2v * k + k2}, shelfDenominator, gainDb);
        else
        {
            // A peak has a gain of v at fc and 1 at both ends of the spectrum. Only k / q differs
            // between its two polynomials, so Q sets the width and not the height.
            const double q = ParamEqCurve::LookupTable(ParamEqCurve::kQTable, mQ[band]) * qScale;
            mFilters[band] = BoostOrCut({1.0 + v * k / q + k2, 2.0 * (k2 - 1.0), 1.0 - v * k / q + k2},
                                        {1.0 + k / q + k2, 2.0 * (k2 - 1.0), 1.0 - k / q + k2}, gainDb);
        }
    }
}

double DeprecatedParamEQ::LevelAt(double frequency) const
{
    // The filters act in series, so their linear magnitudes multiply before the one conversion to
    // dB. With no band switched on the result is 0 dB.
    double magnitude = 1.0;
    for (std::size_t band = 0; band < kBandCount; ++band)
        if (mSwitch[band] != 0)
            magnitude *= mFilters[band].Magnitude(frequency);
    return 20.0 * std::log10(magnitude);
}

void DeprecatedParamEQ::Refresh()
{
    // The order matters: the coefficients come from the values just read, and LevelAt evaluates
    // those coefficients while the paths are built.
    ReadBands();
    ComputeCoefficients();
    // The comparisons are exact, and the first band's gain counts even when its switch is off. The
    // other bands must be off or share that gain of 0.5, the middle of the plot.
    bool flat = mGain[0] == 0.5f;
    for (std::size_t band = 1; band < kBandCount; ++band)
        flat = flat && (mSwitch[band] == 0 || mGain[band] == mGain[0]);
    ParamEqCurve::BuildResponsePaths(GetAxis(), GetPlot(), flat, [this](double f) { return LevelAt(f); }, mCurvePath,
                                     mFillPath);
    repaint();
}

void DeprecatedParamEQ::UpdateViewFromModel(std::int32_t)
{
    // The id is ignored because the curve combines the bands: one changed value can move it
    // anywhere along the axis.
    Refresh();
}

void DeprecatedParamEQ::UpdateAfterChildrenLoading()
{
    // The height at loading becomes the reference for HeightScale. The pin's height is kept for
    // PickBand, which uses the point size as long as this is 0.
    mRefHeight = getHeight();
    const juce::Image pin = GetNamedImage(Names::kPinImage);
    mPinImageHeight = pin.isValid() ? pin.getHeight() : 0;
}

void DeprecatedParamEQ::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // The paths are stored in pixels and would keep the old size otherwise.
    UpdateViewFromModel(-1);
}

float DeprecatedParamEQ::HeightScale() const
{
    // Before the view finished loading there is no reference height: draw at the stated size.
    return mRefHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mRefHeight) : 1.0f;
}

juce::Point<int> DeprecatedParamEQ::GetHandleCentre(std::size_t band) const
{
    const ParamEqCurve::Plot plot = GetPlot();
    const ParamEqCurve::FrequencyAxis axis = GetAxis();
    const int x = axis.FrequencyToX(axis.BandFrequency(mFreq[band], mAttributes.mRanges[band]));
    // Gain 1 lies at the top margin and gain 0 at the bottom of the plot. With a top of 5 and a
    // plot height of 200, a gain of 0.75 gives y = 55.
    return {x, plot.mTop + static_cast<int>((1.0f - mGain[band]) * static_cast<float>(plot.PlotHeight()))};
}

// Finds the nearest switched-on handle first and tests whether it is close enough afterwards.
// Distances stay squared throughout, so the limits must be squared too.
int DeprecatedParamEQ::PickBand(juce::Point<float> mouse) const
{
    int candidate = -1;
    float best = 0.0f;
    for (std::size_t band = 0; band < kBandCount; ++band)
    {
        if (mSwitch[band] == 0)
            continue;
        const float distance = mouse.getDistanceSquaredFrom(GetHandleCentre(band).toFloat());
        // The first band drops out when it is too far away, leaving the choice to the others.
        if (band == 0 && !(distance < kFirstBandPickLimit))
            continue;
        // The strict comparison lets the lower band win when two handles are equally near.
        if (candidate == -1 || distance < best)
        {
            candidate = static_cast<int>(band);
            best = distance;
        }
    }
    if (candidate == -1)
        return -1;
    const float imageRadius = static_cast<float>(mPinImageHeight) * 0.5f * HeightScale();
    // With an image the reach is its scaled half height: 15 pixels at scale 1 give 7.5 * 7.5, cut
    // to 56. Without one, a point size of 10 gives 30, a reach of about 5.5 pixels. A distance
    // equal to the limit still hits.
    const float limit = mPinImageHeight > 0 ? std::trunc(imageRadius * imageRadius)
                                            : static_cast<float>(mAttributes.mPointSize * 3);
    return best > limit ? -1 : candidate;
}

// Depends on the band and its bindings but not on the mouse button, so mouseDown and mouseUp get
// the same list and every opened gesture is closed. Q is included for a left drag as well, because
// WriteBand looks at the button anew for each event.
std::vector<std::size_t> DeprecatedParamEQ::GesturePositions(std::size_t band) const
{
    std::vector<std::size_t> positions {static_cast<std::size_t>(kFreqPosition[band]),
                                        static_cast<std::size_t>(kGainPosition[band])};
    if (IsPeak(band))
        positions.push_back(static_cast<std::size_t>(kQPosition[band]));
    std::erase_if(positions, [this](std::size_t position) { return !DeclarativeUI::IsBoundParamId(mParamIds[position]); });
    return positions;
}

// Needs a selected band. For the right button t is the vertical drag as a fraction of the plot
// height, positive downwards; otherwise it is the new gain from 0 to 1. Only parameters are
// written, and the stored values follow when the caller runs Refresh.
void DeprecatedParamEQ::WriteBand(const juce::MouseEvent& event, float t)
{
    const auto band = static_cast<std::size_t>(mSelectedBand);
    const auto write = [this](int position, float value) {
        if (DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(position)]))
            SetParamValueById(mParamIds[static_cast<std::size_t>(position)], value, true);
    };
    if (event.mods.isRightButtonDown())
    {
        // Subtracts from the Q at the press rather than the current one, so repeated drag events
        // do not add up. Dragging up 50 pixels on a 200 pixel plot gives t = -0.25 and lifts a Q
        // of 0.5 to 0.75. On a shelf the right button writes nothing.
        if (IsPeak(band))
            write(kQPosition[band], std::clamp(mQAtMouseDown - t, 0.0f, 1.0f));
        return;
    }
    const float frequency =
        std::clamp(GetAxis().XToNorm(static_cast<int>(event.position.x), mAttributes.mRanges[band]), 0.0f, 1.0f);
    write(kFreqPosition[band], frequency);
    write(kGainPosition[band], t);
}

void DeprecatedParamEQ::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    // Stays -1 when no handle is near, which turns the following drag and release into plain base
    // class events.
    mSelectedBand = PickBand(event.position);
    if (mSelectedBand != -1)
    {
        const auto band = static_cast<std::size_t>(mSelectedBand);
        // The gestures open before the first write below, so that write already belongs to them.
        for (const std::size_t position : GesturePositions(band))
            GetParameterControllerAt(static_cast<std::int32_t>(position)).BeginGesture();
        mQAtMouseDown = mQ[band];
        const ParamEqCurve::Plot plot = GetPlot();
        // A right press has not moved yet, so t = 0 writes the Q back as it was. A left press
        // moves the handle to the mouse at once. The lower bound of 1 avoids a division by zero in
        // a view with no plot height.
        const float t = event.mods.isRightButtonDown()
                            ? 0.0f
                            : std::clamp(1.0f - (event.position.y - static_cast<float>(plot.mTop))
                                                    / static_cast<float>(std::max(plot.PlotHeight(), 1)),
                                         0.0f, 1.0f);
        WriteBand(event, t);
        Refresh();
    }
    SmartComponent::mouseDown(event);
}

void DeprecatedParamEQ::mouseDrag(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    if (mSelectedBand != -1)
    {
        const ParamEqCurve::Plot plot = GetPlot();
        const auto plotHeight = static_cast<float>(std::max(plot.PlotHeight(), 1));
        float t = 0.0f;
        // The right button measures from the press, hence the range from -1 to 1, while the left
        // one uses the absolute position in the plot.
        if (event.mods.isRightButtonDown())
            t = std::clamp(static_cast<float>(juce::roundToInt(event.position.y - event.mouseDownPosition.y)) / plotHeight,
                           -1.0f, 1.0f);
        else
            t = std::clamp(1.0f - (event.position.y - static_cast<float>(plot.mTop)) / plotHeight, 0.0f, 1.0f);
        WriteBand(event, t);
        Refresh();
    }
    SmartComponent::mouseDrag(event);
}

void DeprecatedParamEQ::mouseUp(const juce::MouseEvent& event)
{
    // The gestures close even when the editor was disabled during the drag.
    if (mSelectedBand != -1)
        for (const std::size_t position : GesturePositions(static_cast<std::size_t>(mSelectedBand)))
            GetParameterControllerAt(static_cast<std::int32_t>(position)).EndGesture();
    // Cleared only after the loop, which needs the band to find its gestures. A further release
    // then has nothing left to close.
    mSelectedBand = -1;
    if (isEnabled())
        SmartComponent::mouseUp(event);
}

void DeprecatedParamEQ::DrawFrequencyGrid(juce::Graphics& g, const ParamEqCurve::FrequencyAxis& axis,
                                          const ParamEqCurve::Plot& plot, juce::Colour grid) const
{
    const int lines = mAttributes.mFreqLines;
    const juce::Colour colour(mAttributes.mColour);
    // Half the label width, used to centre a label on its x. It relies on the left margin that
    // GetPlot sets when the grid is on, the only case in which this is called.
    const int c = (plot.mLeft - 2) / 2;
    const int labelTop = plot.mHeight - 8;
    for (int i = 0; i <= lines; ++i)
    {
        // Equal steps in the exponent give even spacing on the logarithmic axis: 20 to 20000 Hz
        // with 3 lines yields 20, 200, 2000 and 20000.
        const double f = axis.GetMinFreq() * std::pow(axis.GetRatio(), static_cast<double>(i) / lines);
        const int x = axis.FrequencyToX(f);
        g.setColour(colour);
        // The two ends get a label but no line, since the frame drawn by PaintComponent runs
        // there. Only the first label carries the unit.
        if (i == 0)
            g.drawText(ParamEqCurve::FormatValue(f) + "Hz", x - c, labelTop, plot.mLeft - 2, 8,
                       juce::Justification::centred, false);
        else if (i < lines)
        {
            g.setColour(grid);
            g.drawLine(static_cast<float>(x), static_cast<float>(plot.mTop), static_cast<float>(x),
                       static_cast<float>(plot.mHeight - plot.mBottom));
            g.setColour(colour);
            g.drawText(ParamEqCurve::FormatValue(f), x - 3 - c, labelTop, plot.mLeft - 2, 8,
                       juce::Justification::centred, false);
        }
        else
            g.drawText(ParamEqCurve::FormatValue(axis.GetMaxFreq()), x - c - 12, labelTop,
                       plot.mRight + plot.mLeft - 2, 8, juce::Justification::centred, false);
    }
}

void DeprecatedParamEQ::DrawGainGrid(juce::Graphics& g, const ParamEqCurve::Plot& plot, int plotRight,
                                     juce::Colour grid) const
{
    const int lines = mAttributes.mDbLines;
    const juce::Colour colour(mAttributes.mColour);
    const int step = kDbHalfRange / lines;
    for (int i = -lines; i <= lines; ++i)
    {
        const float value = static_cast<float>(kDbHalfRange) / static_cast<float>(lines) * static_cast<float>(i);
        // Maps -40 dB to the bottom of the plot and +40 dB to the top. With 4 lines the step is
        // 10, so i = 2 stands for 20 dB and lies 60 / 80 of the plot height above the bottom.
        const int y = static_cast<int>(std::floor((plot.mHeight - plot.mBottom)
                                                  - static_cast<double>(i * step + kDbHalfRange)
                                                        * (plot.mHeight - plot.mBottom - plot.mTop) / 80.0));
        if (i > -lines && i < lines)
        {
            // The 0 dB line takes the full colour to stand out from the half transparent ones. The
            // outermost values are only labelled.
            g.setColour(i == 0 ? colour : grid);
            g.drawLine(static_cast<float>(plot.mLeft), static_cast<float>(y), static_cast<float>(plotRight),
                       static_cast<float>(y));
        }
        g.setColour(colour);
        g.drawText(ParamEqCurve::FormatValue(value) + " db", 0, y - 4, plot.mLeft - 4, 8, juce::Justification::centred,
                   false);
    }
}

void DeprecatedParamEQ::PaintComponent(juce::Graphics& g)
{
    const ParamEqCurve::Plot plot = GetPlot();
    const ParamEqCurve::FrequencyAxis axis = GetAxis();
    const juce::Colour colour(mAttributes.mColour);
    const juce::Colour grid = colour.withAlpha(static_cast<std::uint8_t>(128));
    const int plotRight = static_cast<int>(axis.FrequencyToX(axis.GetMaxFreq()) - 0.5);
    const float scale = HeightScale();
    const auto height = static_cast<float>(getHeight());
    if (mAttributes.mDrawGrid)
    {
        g.setFont(juce::Font(8.0f));
        DrawFrequencyGrid(g, axis, plot, grid);
        DrawGainGrid(g, plot, plotRight, grid);
    }
    // The grid leaves its own colour set, and both the frame and the plain stroke below use the
    // current one.
    g.setColour(colour);
    if (mAttributes.mDrawGrid)
        g.drawRoundedRectangle(static_cast<float>(plot.mLeft), static_cast<float>(plot.mTop),
                               static_cast<float>(plotRight - plot.mLeft - 1),
                               static_cast<float>(plot.PlotHeight() - 1), 4.0f, 2.0f);
    if (mAttributes.mDrawGlow)
        ALookAndFeel::GetInstance()->DrawGlowingPath(g, mCurvePath, 3.0f * scale, 30.0f * scale, colour);
    else
        g.strokePath(mCurvePath, juce::PathStrokeType(3.0f * scale, juce::PathStrokeType::mitered,
                                                      juce::PathStrokeType::butt));

    const juce::Colour fill = GetForeground().GetColour();
    const juce::Colour half = fill.withMultipliedAlpha(0.5f);
    // Strongest towards the top and bottom, clear in the middle: at a height of 200 the fill has
    // half its opacity at y = 50 and y = 150 and none at y = 100. It is measured on the whole
    // view, not on the plot.
    juce::ColourGradient gradient(half, 0.0f, 0.25f * height, half, 0.0f, 0.75f * height, false);
    gradient.addColour(0.5, fill.withAlpha(static_cast<std::uint8_t>(0)));
    g.setGradientFill(gradient);
    g.fillPath(mFillPath);

    const juce::Image pin = GetNamedImage(Names::kPinImage);
    const int size = mAttributes.mPointSize;
    for (std::size_t band = 0; band < kBandCount; ++band)
    {
        if (mSwitch[band] == 0)
            continue;
        const juce::Point<int> centre = GetHandleCentre(band);
        // Replaces the gradient set for the fill, which the ellipse and the number would otherwise
        // be painted with.
        g.setColour(colour);
        if (pin.isValid())
        {
            // Drawn as a square based on the image's height, the same measure PickBand uses: a
            // height of 20 at scale 1.5 gives a side of 30 and a reach of 15.
            const int side = static_cast<int>(static_cast<float>(pin.getHeight()) * scale);
            g.drawImage(pin, centre.x - side / 2, centre.y - side / 2, side, side, 0, 0, pin.getWidth(),
                        pin.getHeight());
            continue;
        }
        g.fillEllipse(static_cast<float>(centre.x - size / 2), static_cast<float>(centre.y - size / 2),
                      static_cast<float>(size), static_cast<float>(size));
        // Numbers start at 1 and appear only below the round handles, as the image branch has
        // already moved on to the next band.
        g.drawText(std::to_string(band + 1), centre.x - size / 2, centre.y + size / 2 + 2, size, 10,
                   juce::Justification::centred, false);
    }
}

} // namespace Corvell::JuceCorvellLib
