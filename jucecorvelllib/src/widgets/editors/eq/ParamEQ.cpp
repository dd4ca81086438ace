/*
 * Draws and edits a five-band equaliser whose state lives in the bound parameters. Parameter
 * controllers feed RefreshBand, which stores a band's values, moves its point and recomputes the
 * filters; BuildResponsePaths then samples LevelAt into two cached paths that PaintComponent
 * strokes and fills. A drag writes parameters and then reruns that same refresh, so the picture
 * follows the parameters rather than the mouse. Controllers are looked up by list position while
 * writes go by parameter id, with mParamIds translating between the two. A press opens a host
 * gesture, which the release or the destructor closes.
 */
#include "jucecorvelllib/src/widgets/editors/eq/ParamEQ.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/widgets/editors/eq/EqEditorNames.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = EqEditorNames::ParamEQ;
using ParamEqCurve::Biquad;

constexpr int kMinFreq = 12;
constexpr int kMaxFreq = 20000;
constexpr int kDbRange = 30;
constexpr double kTanScale = 7.123792734561627e-5;
constexpr std::size_t kSelectedBandPosition = 18;
constexpr std::uint8_t kGridAlpha = 51;
constexpr int kMaxGridLines = 8192;

// Bands 0 to 4 start at positions 0, 3, 7, 11 and 15: the first shelf takes three slots and each
// peak four. The other position helpers add to this start, so a change to the parameter list order
// has to be made here first.
std::size_t FreqPosition(std::size_t band)
{
    return band == 0 ? 0 : band == 4 ? 15 : 4 * band - 1;
}

std::size_t GainPosition(std::size_t band)
{
    return FreqPosition(band) + 1;
}

bool IsPeak(std::size_t band)
{
    return band >= 1 && band <= 3;
}

std::size_t QPosition(std::size_t band)
{
    return FreqPosition(band) + 2;
}

// The on switch comes last in a band's group. A peak has its Q before it, so band 2 gives 7 + 3 =
// 10, while the high shelf gives 15 + 2 = 17.
std::size_t OnPosition(std::size_t band)
{
    return FreqPosition(band) + (IsPeak(band) ? 3 : 2);
}
} // namespace

ParamEQ::Attributes ParamEQ::GetParamEQAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared)
{
    using namespace EditorXmlReaders;
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const Attributes defaults;
    // The fallbacks come from a default-constructed Attributes, so the header's member
    // initialisers are the one place to change a default. Only the upper limit of the line counts
    // is checked here: the constructor rejects fewer than one frequency line, and zero dB lines
    // simply draws no gain lines.
    Attributes a;
    a.mColour = ReadColour(Names::kColor, element, style, shared, defaults.mColour);
    a.mPointSize = ReadAtoi(Names::kPointSize, element, style, shared, defaults.mPointSize);
    a.mDbLines = ReadAtoi(Names::kDbLines, element, style, shared, defaults.mDbLines);
    a.mFreqLines = ReadAtoi(Names::kFreqLines, element, style, shared, defaults.mFreqLines);
    a.mDrawGrid = ReadOneAsTrue(Names::kDrawGrid, element, style, shared, defaults.mDrawGrid);
    a.mDrawGlow = ReadOneAsTrue(Names::kDrawGlow, element, style, shared, defaults.mDrawGlow);
    a.mPinImage = shared.GetOptionalStringAttribute(Names::kPinImage, &element, style, "");
    a.mInvertedQ = ReadOneAsTrue(Names::kInvertedQ, element, style, shared, defaults.mInvertedQ);
    // Every paint draws each grid line: a typo of a few digits would stall the editor.
    for (const auto& [name, lines] : {std::pair {&Names::kFreqLines, a.mFreqLines}, std::pair {&Names::kDbLines, a.mDbLines}})
        if (lines > kMaxGridLines)
            CORVELL_THROW("param-eq: " + std::string(*name) + " must be at most " + std::to_string(kMaxGridLines));
    // An empty name means no pin image was asked for and skips the lookup; the constructor skips
    // loading for the same reason.
    if (!a.mPinImage.empty() && !IsKnownImage(a.mPinImage))
        throw CException("Can't find image " + a.mPinImage + " for param-eq ",
                         "Corvell::JuceCorvellLib::ParamEQ::GetParamEQAttribute", __LINE__);
    return a;
}

std::unique_ptr<ParamEQ> ParamEQ::Create(const XmlNode& element, const std::string& title,
                                         DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const Attributes attributes = GetParamEQAttribute(element, shared);
    // A missing position would make its band follow whatever the binding answers for -1.
    std::vector<std::size_t> required(kRequiredParams);
    for (std::size_t position = 0; position < kRequiredParams; ++position)
        required[position] = position;
    // This has to come before the construction below, because the ParamEQ constructor already
    // reads controllers at these positions. The optional selected-band position 18 is left out of
    // the list, and the constructor tests for it by the size of mParamIds.
    EditorXmlReaders::RequirePositions(parameters.mIds, required, "ParamEQ::Create", {});
    auto editor = std::make_unique<ParamEQ>(title, attributes, shared.mParameterControllerGenerator, parameters.mIds);
    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, shared.mParamTooltipManager, parameters);
    return editor;
}

ParamEQ::ParamEQ(const std::string& title, const Attributes& attributes,
                 DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : SmartComponent(title), IViewControlled(generator, paramIds, this), mParamIds(paramIds), mAttributes(attributes)
{
    // DrawFrequencyGrid divides by this count to space its lines, so zero must not get past
    // construction.
    if (mAttributes.mFreqLines < 1)
        throw std::runtime_error("mNumGridLines must be greater than 0. ParamEQEditor");
    for (std::size_t band = 0; band < kBandCount; ++band)
    {
        const auto& mapping = GetParameterControllerAt(static_cast<std::int32_t>(FreqPosition(band))).GetMapping();
        // A mapping of exactly 0 to 1 carries no frequency limits, so the band keeps the range
        // from the member initialisers. Any other mapping is taken as the band's range in Hz and
        // later bends both the drawn position and the value written by a drag.
        if (mapping.GetMin() != 0.0f || mapping.GetMax() != 1.0f)
        {
            mFreqMin[band] = mapping.GetMin();
            mFreqMax[band] = mapping.GetMax();
        }
    }
    const int size = GetScaledPointSize();
    // The points must exist before the RefreshBand and RingBand calls below, since both index
    // mPoints by band. The band number is also handed to the point and comes back as the index in
    // the mouse callbacks.
    for (std::size_t band = 0; band < kBandCount; ++band)
    {
        auto point = std::make_unique<DraggablePoint>(Names::kPointPrefix + std::to_string(band), this,
                                                      static_cast<int>(band), juce::Point<int>(100, 100));
        point->setSize(size, size);
        point->mColour = juce::Colour(mAttributes.mColour);
        addAndMakeVisible(*point);
        mPoints.push_back(std::move(point));
    }
    if (mParamIds.size() > kSelectedBandPosition)
        mSelectedBandParamId = mParamIds[kSelectedBandPosition];
    if (!mAttributes.mPinImage.empty())
        LoadNamedImage(Names::kPinImage, mAttributes.mPinImage);
    // withAlpha replaces the alpha instead of multiplying it, so the grid has the same strength
    // however translucent the configured colour is.
    mGridColour = juce::Colour(mAttributes.mColour).withAlpha(kGridAlpha);
    for (std::size_t band = 0; band < kBandCount; ++band)
        RefreshBand(band);
    // An editor opened on a selection shows it, without writing it back.
    if (DeclarativeUI::IsBoundParamId(mSelectedBandParamId))
        RingBand(static_cast<std::size_t>(
            GetParameterControllerAt(static_cast<std::int32_t>(kSelectedBandPosition)).GetDiscreteIndex()));
    BuildResponsePaths();
    repaint();
}

// Ends exactly the gestures that PointMouseDown began. PointMouseUp resets mGestureBand to -1, so
// a drag that finished normally is not ended a second time.
ParamEQ::~ParamEQ()
{
    // A drag cut short by the view going away still closes its host gesture.
    if (mGestureBand != -1)
        for (const std::size_t position : BandPositions(static_cast<std::size_t>(mGestureBand)))
            GetParameterControllerAt(static_cast<std::int32_t>(position)).EndGesture();
}

// The result is truncated to whole pixels: a size of 10 at scale 1.25 gives 12.
int ParamEQ::GetScaledPointSize() const
{
    return static_cast<int>(static_cast<float>(mAttributes.mPointSize) * GetScaleFactor());
}

// Built from the current component size on every call, so there is no stored geometry to go stale.
// The point centres and the two paths are stored, however, and UpdateChildrenBounds has to rebuild
// them after a resize.
ParamEqCurve::Plot ParamEQ::GetPlot() const
{
    ParamEqCurve::Plot plot;
    plot.mWidth = getWidth();
    plot.mHeight = getHeight();
    plot.mRight = 1;
    plot.mTop = 1;
    plot.mDbRange = kDbRange;
    return plot;
}

ParamEqCurve::FrequencyAxis ParamEQ::GetAxis() const
{
    const ParamEqCurve::Plot plot = GetPlot();
    return {kMinFreq, kMaxFreq, plot.mLeft, plot.PlotWidth()};
}

ParamEqCurve::BandRange ParamEQ::Range(std::size_t band) const
{
    return {mFreqMin[band], mFreqMax[band]};
}

float ParamEQ::BandToX(float value, std::size_t band) const
{
    const ParamEqCurve::FrequencyAxis axis = GetAxis();
    return static_cast<float>(axis.FrequencyToX(axis.BandFrequency(value, Range(band))));
}

// Lists the parameters a drag can write, which are the ones whose gestures are opened and closed
// together. The on switch is absent because dragging never changes it. PointMouseDown,
// PointMouseUp and the destructor must all use this list so that begins and ends stay paired.
std::vector<std::size_t> ParamEQ::BandPositions(std::size_t band) const
{
    if (IsPeak(band))
        return {FreqPosition(band), GainPosition(band), QPosition(band)};
    return {FreqPosition(band), GainPosition(band)};
}

void ParamEQ::RefreshBand(std::size_t band)
{
    const auto value = [this](std::size_t position) {
        return GetParameterControllerAt(static_cast<std::int32_t>(position)).GetValue();
    };
    mFreq[band] = value(FreqPosition(band));
    mGain[band] = value(GainPosition(band));
    // mQ has entries for the three peaks only, so bands 1 to 3 map to indexes 0 to 2.
    if (IsPeak(band))
        mQ[band - 1] = value(QPosition(band));
    const ParamEqCurve::Plot plot = GetPlot();
    // The vertical axis is inverted: gain 1 lands on the plot's top edge, 0.5 halfway down and 0
    // at the bottom. Both coordinates are cut to whole pixels before being passed on as floats.
    mPoints[band]->SetCentre(static_cast<float>(static_cast<int>(BandToX(mFreq[band], band))),
                             static_cast<float>(plot.mTop + static_cast<int>((1.0f - mGain[band]) * static_cast<float>(plot.PlotHeight()))));
    // Rounding up makes any value above zero count as on, so 0.2 becomes 1. A band that is off
    // hides its point and is skipped by LevelAt.
    mOn[band] = static_cast<std::int32_t>(std::ceil(value(OnPosition(band))));
    mPoints[band]->setVisible(mOn[band] > 0);
    // This recomputes the filters of all five bands, not just this one. While a caller loops over
    // the bands, later ones still have their old values, so the response paths may be built only
    // after the loop ends.
    ComputeCoefficients();
}

// Turns the stored frequency, gain and Q into one biquad per band. Boost and cut of equal size
// swap numerator and denominator, so they draw as mirror images, and at 0 dB v is 1 and the two
// cancel to a flat response. Coefficients are divided by the leading denominator term, which is
// why Biquad::Magnitude can use a plain 1 there.
void ParamEQ::ComputeCoefficients()
{
    const ParamEqCurve::FrequencyAxis axis = GetAxis();
    // The scale is 1 for an axis spanning a ratio of 1000. The ratio here is 1666, so the exponent
    // is about -0.07 and Q is scaled by about 0.95.
    const double qScale = std::pow(2.0, 1.0 - std::log10(axis.GetRatio()) / std::log10(20000.0 / 20.0));
    const double r2 = std::sqrt(2.0);
    for (std::size_t band = 0; band < kBandCount; ++band)
    {
        const double f = axis.BandFrequency(mFreq[band], Range(band));
        const double k = std::tan(f * kTanScale);
        const double k2 = k * k;
        // The gain table yields a linear factor, which is converted to dB so that its sign can
        // choose between the boost and cut formulas.
        const double gainDb = 20.0 * std::log10(ParamEqCurve::LookupTable(ParamEqCurve::kGainTable, mGain[band]));
        // Taking the absolute value keeps v at 1 or more: +6 dB and -6 dB both give about 1.995.
        // The direction is carried only by the branches below.
        const double v = std::pow(10.0, std::abs(gainDb) / 20.0);
        const double r2v = std::sqrt(2.0 * v);
        Biquad& c = mFilters[band];
        if (band == 0)
        {
            if (gainDb > 0.0)
            {
                // At the lowest frequencies this filter's magnitude tends to 1 / v and at the
                // highest to 1. It therefore attenuates for a boost, and LevelAt turns the sign
                // round.
                const double d = 1.0 + r2v * k + v * k2;
                c = {(1.0 + r2 * k + k2) / d, 2.0 * (k2 - 1.0) / d, (1.0 - r2 * k + k2) / d, 2.0 * (v * k2 - 1.0) / d,
                     (1.0 - r2v * k + v * k2) / d};
            }
            else
            {
                const double d = 1.0 + r2 * k + k2;
                c = {(1.0 + r2v * k + v * k2) / d, 2.0 * (v * k2 - 1.0) / d, (1.0 - r2v * k + v * k2) / d,
                     2.0 * (k2 - 1.0) / d, (1.0 - r2 * k + k2) / d};
            }
        }
        else if (IsPeak(band))
        {
            const float qValue = mAttributes.mInvertedQ ? 1.0f - mQ[band - 1] : mQ[band - 1];
            const double q = ParamEqCurve::LookupTable(ParamEqCurve::kQTable, qValue) * qScale;
            // A larger Q makes p smaller, which narrows the peak without changing its height.
            const double p = k / q;
            if (gainDb > 0.0)
            {
                // At the centre frequency the terms in 1 and k2 cancel, leaving p / (v * p) = 1 /
                // v. Far from the centre the ratio returns to 1.
                const double d = 1.0 + v * p + k2;
                c = {(1.0 + p + k2) / d, 2.0 * (k2 - 1.0) / d, (1.0 - p + k2) / d, 2.0 * (k2 - 1.0) / d,
                     (1.0 - v * p + k2) / d};
            }
            else
            {
                const double d = 1.0 + p + k2;
                c = {(1.0 + v * p + k2) / d, 2.0 * (k2 - 1.0) / d, (1.0 - v * p + k2) / d, 2.0 * (k2 - 1.0) / d,
                     (1.0 - p + k2) / d};
            }
        }
        else if (gainDb >= 0.0)
        {
            // The numerator and denominator have separate divisors here, with d1 equal to v * d2.
            // That factor is what leaves the low end at 1 and brings the high end to 1 / v, so the
            // two must be changed together.
            const double d1 = v + r2v * k + k2;
            const double rv = std::sqrt(2.0 / v);
            const double d2 = 1.0 + rv * k + k2 / v;
            c = {(1.0 + r2 * k + k2) / d1, 2.0 * (k2 - 1.0) / d1, (1.0 - r2 * k + k2) / d1, 2.0 * (k2 / v - 1.0) / d2,
                 (1.0 - rv * k + k2 / v) / d2};
        }
        else
        {
            const double d = 1.0 + r2 * k + k2;
            c = {(v + r2v * k + k2) / d, 2.0 * (k2 - v) / d, (v - r2v * k + k2) / d, 2.0 * (k2 - 1.0) / d,
                 (1.0 - r2 * k + k2) / d};
        }
    }
}

// Magnitudes are multiplied and converted once, which equals adding the bands' dB values. A single
// active band with magnitude 0.5 gives about +6 dB; with no band on, the product stays 1 and the
// level is 0 dB.
double ParamEQ::LevelAt(double frequency) const
{
    double response = 1.0;
    for (std::size_t band = 0; band < kBandCount; ++band)
        if (mOn[band] != 0)
            response *= mFilters[band].Magnitude(frequency);
    // The stored filters are the inverse of the band, so the negated level raises a boost.
    return -20.0 * std::log10(response);
}

void ParamEQ::BuildResponsePaths()
{
    // A normalised gain of 0.5 is 0 dB, so when this holds one sample can stand for the whole
    // curve. Band 0 is judged by gain alone; if it is off with another gain, the full sampling
    // runs and still draws the right curve.
    bool flat = mGain[0] == 0.5f;
    for (std::size_t band = 1; band < kBandCount; ++band)
        flat = flat && (mOn[band] == 0 || mGain[band] == 0.5f);
    ParamEqCurve::BuildResponsePaths(GetAxis(), GetPlot(), flat, [this](double f) { return LevelAt(f); }, mCurvePath,
                                     mFillPath);
}

// Without a bound selection parameter nothing is ringed or written. The band is stored as a
// quarter step, so band 3 writes 0.75.
void ParamEQ::SelectBand(std::size_t band)
{
    if (!DeclarativeUI::IsBoundParamId(mSelectedBandParamId) || band >= kBandCount)
        return;
    RingBand(band);
    SetParamValueById(mSelectedBandParamId, static_cast<float>(band) * 0.25f, false);
}

void ParamEQ::RingBand(std::size_t band)
{
    if (band >= kBandCount)
        return;
    // The old ring is cleared before the new one is set, so choosing the same band again still
    // ends with it ringed. Testing mCircled matters at the start, when mSelectedBand is 0 but no
    // point has a ring yet.
    if (mSelectedBand < kBandCount && mPoints[mSelectedBand]->mCircled)
    {
        mPoints[mSelectedBand]->mCircled = false;
        mPoints[mSelectedBand]->repaint();
    }
    mSelectedBand = band;
    if (!mPoints[band]->mCircled)
    {
        mPoints[band]->mCircled = true;
        mPoints[band]->repaint();
    }
}

void ParamEQ::UpdateViewFromModel(std::int32_t paramId)
{
    // The bound check also protects the refresh below: callers pass -1 to ask for a full update,
    // and -1 is the value mSelectedBandParamId holds when there is no selection parameter. A match
    // on that would return early and leave the view stale.
    if (DeclarativeUI::IsBoundParamId(mSelectedBandParamId) && paramId == mSelectedBandParamId)
    {
        SelectBand(static_cast<std::size_t>(
            GetParameterControllerAt(static_cast<std::int32_t>(kSelectedBandPosition)).GetDiscreteIndex()));
        return;
    }
    // The id is not used to pick a band; whatever changed, every band is read again before the
    // paths are rebuilt.
    for (std::size_t band = 0; band < kBandCount; ++band)
        RefreshBand(band);
    BuildResponsePaths();
    repaint();
}

void ParamEQ::UpdateAfterChildrenLoading()
{
    // Remembers the height at load time as the reference for HeightScale, which returns 1 until
    // this has run.
    mRefHeight = getHeight();
}

void ParamEQ::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    const int size = GetScaledPointSize();
    // setSize keeps a component's top-left corner, which shifts its centre, so the points are
    // resized first and the update below centres them again.
    for (const auto& point : mPoints)
        point->setSize(size, size);
    UpdateViewFromModel(-1);
}

void ParamEQ::PointMouseDown(DraggablePoint*, int index, juce::Point<int>, const juce::MouseEvent&)
{
    // A negative index turns into a huge unsigned value, so the single upper-bound test rejects it
    // too.
    const auto band = static_cast<std::size_t>(index);
    if (band >= kBandCount)
        return;
    if (DeclarativeUI::IsBoundParamId(mSelectedBandParamId))
    {
        // The gesture object lives to the end of this block, so the selection write made by
        // SelectBand falls inside its own gesture, separate from that of the drag.
        DeclarativeUI::ParamGesture gesture(GetParameterControllerAt(static_cast<std::int32_t>(kSelectedBandPosition)));
        SelectBand(band);
    }
    // A right drag measures its distance from the press, so it needs the Q from that moment;
    // adding the distance to the current Q would count earlier movement again.
    if (IsPeak(band))
        mQAtMouseDown = mQ[band - 1];
    // The drag that follows is one host gesture on the band's parameters.
    if (mGestureBand == -1)
    {
        mGestureBand = index;
        for (const std::size_t position : BandPositions(band))
            GetParameterControllerAt(static_cast<std::int32_t>(position)).BeginGesture();
    }
}

void ParamEQ::PointMouseUp(DraggablePoint*, int, juce::Point<int>, const juce::MouseEvent&)
{
    if (mGestureBand == -1)
        return;
    // The band comes from mGestureBand rather than the index argument, so the parameters ended are
    // the ones that were begun.
    for (const std::size_t position : BandPositions(static_cast<std::size_t>(mGestureBand)))
        GetParameterControllerAt(static_cast<std::int32_t>(position)).EndGesture();
    mGestureBand = -1;
}

void ParamEQ::PointDragged(DraggablePoint*, int index, juce::Point<int> position, const juce::MouseEvent& e)
{
    const auto band = static_cast<std::size_t>(index);
    if (band >= kBandCount)
        return;
    const ParamEqCurve::Plot plot = GetPlot();
    // At least 1, so a collapsed plot does not cause a division by zero.
    const auto plotHeight = static_cast<float>(std::max(plot.PlotHeight(), 1));
    if (!e.mods.isRightButtonDown())
    {
        // XToNorm is the inverse of the mapping RefreshBand uses to place the point, including the
        // band's own range, so the point lands under the mouse to within pixel rounding.
        const float frequency = std::clamp(GetAxis().XToNorm(position.x, Range(band)), 0.0f, 1.0f);
        const float gain = std::clamp(1.0f - static_cast<float>(position.y - plot.mTop) / plotHeight, 0.0f, 1.0f);
        SetParamValueById(mParamIds[FreqPosition(band)], frequency, true);
        SetParamValueById(mParamIds[GainPosition(band)], gain, true);
    }
    else if (IsPeak(band))
    {
        // Dragging down lowers the value: with a plot 100 pixels high, starting at 0.6 and moving
        // 25 pixels down writes 0.35. A full plot height covers the whole range.
        const float d = std::clamp(static_cast<float>(e.getDistanceFromDragStartY()) / plotHeight, -1.0f, 1.0f);
        SetParamValueById(mParamIds[QPosition(band)], std::clamp(mQAtMouseDown - d, 0.0f, 1.0f), true);
    }
    UpdateViewFromModel(-1);
}

void ParamEQ::PointDoubleClicked(DraggablePoint*, int index, const juce::MouseEvent& e)
{
    const auto band = static_cast<std::size_t>(index);
    if (band >= kBandCount || e.mods.isRightButtonDown())
        return;
    DeclarativeUI::ParamGesture gesture(GetParameterControllerAt(static_cast<std::int32_t>(GainPosition(band))));
    SetParamValueById(mParamIds[GainPosition(band)], 0.5f, true);
}

float ParamEQ::HeightScale() const
{
    // Stroke widths and dash lengths follow this factor, so an editor loaded at height 140 and
    // shown at 280 draws its curve 6 pixels wide instead of 3.
    return mRefHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mRefHeight) : 1.0f;
}

void ParamEQ::DrawFrequencyGrid(juce::Graphics& g) const
{
    const ParamEqCurve::Plot plot = GetPlot();
    const ParamEqCurve::FrequencyAxis axis = GetAxis();
    const int lines = mAttributes.mFreqLines;
    const float s = HeightScale();
    const float dashes[] {5.0f * s, 2.0f * s};
    const juce::Font font = GetTextPart().GetFont();
    const int h = static_cast<int>(font.getHeight());
    g.setFont(font);
    g.setColour(mGridColour);
    // Both ends are included for their labels, but dashed lines are drawn only between them: 5
    // lines give six labels and four dashed lines. Steps are equal in log frequency, so label 1 of
    // 5 is 12 * 1666^0.2, shown as 52.9.
    for (int i = 0; i <= lines; ++i)
    {
        const double f = kMinFreq * std::pow(axis.GetRatio(), static_cast<double>(i) / lines);
        const int x = axis.FrequencyToX(f);
        if (i > 0 && i < lines)
            g.drawDashedLine({static_cast<float>(x), static_cast<float>(plot.mTop), static_cast<float>(x),
                              static_cast<float>(plot.mHeight - plot.mBottom)},
                             dashes, 2, s);
        // The last label uses kMaxFreq because the axis ratio is a truncated whole number: 12 *
        // 1666 is 19992, which would read 19.9K instead of 20K.
        const std::string text = i == 0       ? ParamEqCurve::FormatValue(f) + "Hz"
                                 : i < lines ? ParamEqCurve::FormatValue(f)
                                             : ParamEqCurve::FormatValue(kMaxFreq);
        const int w = font.getStringWidth(text);
        const int left = i == 0 ? x - w / 2 : i < lines ? x - 3 - w / 2 : x - w / 2 - 12;
        const int width = i == lines ? plot.mRight + w : w;
        g.drawText(text, left, plot.mHeight - h, width, h, juce::Justification::centred, false);
    }
}

void ParamEQ::DrawGainGrid(juce::Graphics& g) const
{
    const ParamEqCurve::Plot plot = GetPlot();
    const int lines = mAttributes.mDbLines;
    const float s = HeightScale();
    const float dashes[] {5.0f * s, 2.0f * s};
    const auto right = static_cast<float>(static_cast<int>(GetAxis().FrequencyToX(kMaxFreq) - 0.5));
    g.setColour(mGridColour);
    // The outermost levels are left out. With 2 lines the step is 15 and i runs from -1 to 1,
    // giving -15, 0 and +15 dB, the 0 dB line being solid. With 0 lines the range is empty, so the
    // division by lines is never reached.
    for (int i = -lines + 1; i <= lines - 1; ++i)
    {
        const int step = kDbRange / lines;
        // Uses the same dB-to-pixel mapping as Plot::LevelToY, so the grid and the curve agree; a
        // change to one needs the other.
        const auto y = static_cast<float>(std::floor(plot.mHeight - plot.mBottom
                                                     - static_cast<double>(i * step + kDbRange) * plot.PlotHeight()
                                                           / (2.0 * kDbRange)));
        const juce::Line<float> line {static_cast<float>(plot.mLeft), y, right, y};
        if (i == 0)
            g.drawLine(line, 1.0f);
        else
            g.drawDashedLine(line, dashes, 2, s);
    }
}

void ParamEQ::PaintComponent(juce::Graphics& g)
{
    PaintBackground(g);
    if (mAttributes.mDrawGrid)
    {
        DrawFrequencyGrid(g);
        DrawGainGrid(g);
    }
    const float s = HeightScale();
    const juce::Colour colour(mAttributes.mColour);
    if (mAttributes.mDrawGlow)
        ALookAndFeel::GetInstance()->DrawGlowingPath(g, mCurvePath, 3.0f * s, 30.0f * s, colour);
    else
    {
        g.setColour(colour);
        g.strokePath(mCurvePath,
                     juce::PathStrokeType(3.0f * s, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    // The fill gets a fifth of the curve colour's own alpha, so an opaque 255 becomes 51 and a
    // translucent colour fades further.
    const int alpha = std::min(255, static_cast<int>(std::lround(colour.getAlpha() * 0.2)));
    g.setColour(colour.withAlpha(static_cast<std::uint8_t>(alpha)));
    g.fillPath(mFillPath);
}

} // namespace Corvell::JuceCorvellLib
