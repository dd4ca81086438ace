/*
 * Reads audio from one or more feedback streams on a timer and turns it into smoothed dB levels,
 * one per display column. Create validates the element, builds the component and has InitFromXML
 * read its settings; binding then gives each stream its reader and sample rate. A resize or rate
 * change runs SetSampleRate, which rebuilds the transform, window, hop and, through
 * BuildDisplayBins, the column tables and grid. On a timer tick ProcessStreams cuts overlapping
 * windowed frames and passes them to ComputeFrame. The streams share one transform, window and
 * sample rate, but keep their own sample buffers and smoothed levels.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/Spectrum.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ComputeSpacedValues.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/SpectrumNames.h"

#include "wrapperlib/src/CorvellProcessor/FeedbackStream.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = SpectrumNames;

namespace
{
constexpr std::uint32_t kCurveColour = 0xFFFFE4C4u;

std::string Text(std::string_view view)
{
    return std::string(view);
}

// Throws on text that names no colour, so a slot handler stops before it changes a colour or asks
// for a repaint.
juce::Colour SlotColour(const std::string& text)
{
    std::uint32_t argb = 0;
    if (!AColour::ParseColourValue(text, argb))
        CORVELL_THROW("unknown colour " + text);
    return juce::Colour(argb);
}

// The hop in milliseconds that the smoothing time is counted in.
float HopMilliseconds(std::uint64_t hop, float sampleRate) noexcept
{
    // 2048 samples at 48000 Hz give about 42.7 ms. A rate of 0 gives 0, which BuildDisplayBins
    // takes as no smoothing.
    return sampleRate > 0.0f ? static_cast<float>(hop) * 1000.0f / sampleRate : 0.0f;
}
} // namespace

// Keeps mStreams in the order of streamIds, since the colour, outline and visibility vectors are
// matched to it by position. An id whose controller is not a data parameter throws. The slots are
// registered last, once the vectors they index have their sizes.
Spectrum::Spectrum(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   const std::vector<std::int32_t>& streamIds, float alphaMappingOrder)
    : SmartComponent(name),
      IViewControlled(generator, streamIds, this),
      mAlphaMapping(alphaMappingOrder)
{
    RegisterOpenGLUse();
    for (const std::int32_t id : streamIds)
    {
        const DeclarativeUI::IParameterController& controller = GetParameterController(id);
        const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&controller);
        if (data == nullptr || !data->IsDataParameter())
            CORVELL_THROW("Spectrum : " + controller.GetName() + " param must be a stream data.");
        StreamState stream;
        stream.mParamId = id;
        mStreams.push_back(std::move(stream));
    }
    mColours.assign(mStreams.size(), juce::Colour(kCurveColour));
    mOutlineColours.assign(mStreams.size(), juce::Colour(kCurveColour));
    mDisplayed.assign(mStreams.size(), true);
    RegisterSpectrumSlots();
}

Spectrum::~Spectrum()
{
    // The slot handlers capture this and the timer calls back into it, so both are ended before
    // the members are destroyed.
    stopTimer();
    EndSlotLifetime();
}

// Refuses an element with no stream id or a zero mapping order before anything is built. The
// constructor and InitFromXML can still throw on other settings; the unique_ptr then frees a
// component already built.
std::unique_ptr<Spectrum> Spectrum::Create(const XmlNode& element, const std::string& title,
                                           DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // The product's internal parameter ids read negative: only -1 means none.
    if (!DeclarativeUI::IsBoundParamId(parameters.mId))
        CORVELL_THROW(title + ": Stream parameter ID is mandatory.");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const float order = JuceCorvellLib::GetAttribute<float>(Names::kAlphaMappingOrder, &element, style, 4.0f, shared.mNumericConstants,
                                            FLT_MAX);
    if (order == 0.0f)
        CORVELL_THROW(title + ": Exponential mapping can't have 0 order (not defined)");
    // With at most one listed id the single id is used, so the vector is never empty and its size
    // can serve as the colour count.
    const std::vector<std::int32_t> ids =
        parameters.mIds.size() <= 1 ? std::vector<std::int32_t> { parameters.mId } : parameters.mIds;
    auto spectrum = std::make_unique<Spectrum>(title, parameters.mGenerator, ids, order);
    spectrum->InitFromXML(shared, title, element, static_cast<std::uint32_t>(ids.size()));
    return spectrum;
}

// Reads the settings from the element and its predefined style, with the defaults given here as
// fallback. Throws on a value the display can't use; settings read before that point are already
// stored. The transform and the bins are not built here but wait for SetSampleRate.
void Spectrum::InitFromXML(DeclarativeUI::SShared& shared, const std::string& name, const XmlNode& node,
                           std::uint32_t colourCount)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto attribute = [&](std::string_view key) { return FindAttributeNode(key, &node, style); };
    const auto colour = [&](std::string_view key, juce::Colour fallback) {
        const XmlAttribute* found = attribute(key);
        return found != nullptr ? juce::Colour(AColour::ColourFromAttribute(found, shared)) : fallback;
    };
    const auto flag = [&](std::string_view key, bool fallback) {
        return GetBoolAttributeOrDefault(key, &node, style, fallback, shared.mNumericConstants);
    };
    const auto number = [&](std::string_view key, float fallback) {
        return JuceCorvellLib::GetAttribute<float>(key, &node, style, fallback, shared.mNumericConstants, FLT_MAX);
    };
    const auto integer = [&](std::string_view key, int fallback) {
        return JuceCorvellLib::GetAttribute<int>(key, &node, style, fallback, shared.mNumericConstants, std::numeric_limits<int>::max());
    };

    // Covers both the streams and the colours asked for. The three vectors get the same size, so
    // the slots' index check against mColours holds for the outline and visibility vectors too.
    const std::size_t count = std::max<std::size_t>(colourCount, mStreams.size());
    mColours.assign(count, juce::Colour(kCurveColour));
    mOutlineColours.assign(count, juce::Colour(kCurveColour));
    mDisplayed.assign(count, flag(Names::kDisplaySpectrum, true));
    // A single stream reads the plain attribute names; several read names ending in -1, -2 and so
    // on, and the plain ones are then ignored.
    if (colourCount == 1)
    {
        mColours[0] = colour(Names::kSpectrumColor, juce::Colour(kCurveColour));
        mOutlineColours[0] = colour(Names::kSpectrumOutlineColor, juce::Colour(kCurveColour));
    }
    else
        for (std::uint32_t i = 1; i <= colourCount; ++i)
        {
            const std::string suffix = "-" + std::to_string(i);
            mColours[i - 1] = colour(Text(Names::kSpectrumColor) + suffix, juce::Colour(kCurveColour));
            mOutlineColours[i - 1] = colour(Text(Names::kSpectrumOutlineColor) + suffix, juce::Colour(kCurveColour));
        }
    mGridColour = colour(Names::kGridColor, juce::Colour(0xFF4F4F4Fu));
    mGridHighlightColour = colour(Names::kGridHighlightColor, juce::Colour(0xFF717171u));
    // Both colours fall back to the grid highlight colour, so that one must be read first.
    mBoldLinesColour = colour(Names::kBoldLinesHighlightColor, mGridHighlightColour);
    mAmplitudeLabelsColour = colour(Names::kAmplitudeLabelsColor, mGridHighlightColour);

    // 0 passes a bit test for powers of two, but gives no window at all.
    const double windowSize = JuceCorvellLib::GetAttribute<double>(Names::kWindowSizeSamples, &node, style,
                                                   static_cast<double>(kDefaultFftLength), shared.mNumericConstants,
                                                   9.2e18);
    // The range and whole-number tests come before the cast, because converting a negative double
    // or NaN to an unsigned type is undefined. 4096 passes, 4096.5 and 4097 fail; 1 passes here
    // and is refused below, as mHalfLength would be 0.
    const bool powerOfTwo = windowSize >= 1.0 && std::floor(windowSize) == windowSize
                            && juce::isPowerOfTwo(static_cast<std::uint64_t>(windowSize));
    if (!powerOfTwo || windowSize < 2.0)
        CORVELL_THROW(name + ": Parameter " + Text(Names::kWindowSizeSamples) + " must be a power of two.");
    mBaseFftLength = static_cast<std::uint64_t>(windowSize);

    mDbAutoScale = flag(Names::kDbAutoScale, false);
    if (mDbAutoScale)
    {
        // An inverted range, so that the first level taken in by a min and a max would become both
        // ends.
        mMinDb = FLT_MAX;
        mMaxDb = -FLT_MAX;
    }
    else
    {
        mMinDb = number(Names::kMinDb, -160.0f);
        mMaxDb = number(Names::kMaxDb, 0.0f);
    }
    mWantExpAlphaMapping = flag(Names::kWantExpAlphaMapping, false);

    if (const XmlAttribute* axis = attribute(Names::kFrequencyAxis))
    {
        const std::string value = shared.ReplaceConstants(std::string_view(axis->value(), axis->value_size()));
        // 1 selects the logarithmic axis and 0 the linear one, which is how BuildDisplayBins and
        // LayOutGrid test it. Without the attribute the member keeps its value.
        if (value == Names::kFrequencyAxes[1])
            mFrequencyAxis = 1;
        else if (value == Names::kFrequencyAxes[0])
            mFrequencyAxis = 0;
        else
            CORVELL_THROW(name + ": Parameter " + Text(Names::kFrequencyAxis) + " has unknown value: " + value
                          + ". Can only be log or lin");
    }

    // A negative value means not set. SetSampleRate looks at the overlap first, then at the hop
    // time, and takes half the window when both are negative.
    mOverlapFactor = number(Names::kOverlapFactor, -1.0f);
    mHopSizeMs = number(Names::kHopSizeMs, -1.0f);
    if (mOverlapFactor > 0.0f && mHopSizeMs > 0.0f)
        CORVELL_THROW(name + ": hop-size and overlap-factor are exclusive.");
    mPaddingRatio = number(Names::kPaddingRatio, 0.0f);

    if (const XmlAttribute* mode = attribute(Names::kDisplayMode))
    {
        const std::string value = shared.ReplaceConstants(std::string_view(mode->value(), mode->value_size()));
        const auto found = std::find(Names::kDisplayModes.begin(), Names::kDisplayModes.end(), value);
        if (found == Names::kDisplayModes.end())
            CORVELL_THROW(name + ": Parameter " + Text(Names::kDisplayMode) + " has unknown value: " + value
                          + ". Can only be curve, curve-gradient, plain-curve, gradient or plain-curve-outlined");
        // The position in kDisplayModes becomes the enum value, so the words and
        // SpectrumDisplayMode must keep the same order.
        mDisplayMode = static_cast<SpectrumDisplayMode>(found - Names::kDisplayModes.begin());
    }

    mFillPrettyAlpha = flag(Names::kFillPrettyAlpha, false);
    mDisplayFrequencyLabels = flag(Names::kDisplayFrequencyLabels, true);
    mDisplayVerticalLines = flag(Names::kDisplayVerticalLines, true);
    mDisplayAmplitudeLabels = flag(Names::kDisplayAmplitudeLabels, true);
    mFrequencyLabelsOnTop = flag(Names::kFrequencyLabelsOnTop, true);
    mFlipCurve = flag(Names::kFlipCurve, false);
    // At least 1 Hz, because the log axis divides by this frequency and takes its logarithm.
    mMinFrequency = std::max(number(Names::kMinFrequency, 1.0f), 1.0f);
    mDbLinesInterval = integer(Names::kDbLinesInterval, 12);
    if (mDbLinesInterval < 1)
        CORVELL_THROW(name + ": Attribute " + Text(Names::kDbLinesInterval) + " has value "
                      + std::to_string(mDbLinesInterval) + ", it should be greater than 0");
    mClipCurveInBounds = flag(Names::kClipCurveInBounds, true);
    mMaxFrequency = std::min(number(Names::kMaxFrequency, kMaxFrequency), kMaxFrequency);
    mTimeAvgMs = number(Names::kTimeAvgMs, 70.0f);
    mPullPeriodMs = integer(Names::kPullPeriodMs, 10);
    mCurveThickness = number(Names::kSpectrumCurveThickness, 4.0f);
    mWindowFollowsRate = flag(Names::kWindowSizeFollowsSampleRate, false);
    mTiltAmount = number(Names::kTiltAmount, 0.0f);
    mTiltCentreFrequency = number(Names::kTiltCenterFrequency, 1000.0f);
}

// The colour handlers can throw from SlotColour and are wrapped in GuardSlot with the slot and
// component names. The two integer slots parse no text and register plain functions.
void Spectrum::RegisterSpectrumSlots()
{
    const std::string name = getName().toStdString();
    RegisterSlot<void(const std::string&)>(
        Text(Names::kSetSpectrumColor),
        DeclarativeUI::GuardSlot<const std::string&>(Text(Names::kSetSpectrumColor), name, [this](const std::string& text) {
            std::fill(mColours.begin(), mColours.end(), SlotColour(text));
            TriggerOpenGLRepaint();
        }));
    RegisterSlot<void(const std::string&, int)>(
        Text(Names::kSetSpectrumColorForIndex),
        DeclarativeUI::GuardSlot<const std::string&, int>(
            Text(Names::kSetSpectrumColorForIndex), name,
            [this](const std::string& text, int index) { SetStreamColour(index, SlotColour(text)); }));
    RegisterSlot<void(const std::string&, int)>(
        Text(Names::kSetSpectrumOutlineColorForIndex),
        DeclarativeUI::GuardSlot<const std::string&, int>(
            Text(Names::kSetSpectrumOutlineColorForIndex), name,
            [this](const std::string& text, int index) { SetStreamOutlineColour(index, SlotColour(text)); }));
    RegisterSlot<void(int, int)>(Text(Names::kDisplaySpectrumSlot),
                                 std::function<void(int, int)>([this](int index, int show) { DisplayStream(index, show > 0); }));
    RegisterSlot<void(int, int)>(Text(Names::kSetdBScale),
                                 std::function<void(int, int)>([this](int low, int high) { SetDbScale(low, high); }));
}

// Slot indices count from 1: with two entries, 1 and 2 pass, while 0 and 3 are logged and refused.
bool Spectrum::IsIndexValid(std::int32_t index, std::string_view slot) const
{
    if (index >= 1 && static_cast<std::size_t>(index) <= mColours.size())
        return true;
    CLog::Log("gui", kLogError, "Spectrum ", getName().toStdString(), ": ", slot, " index ", index,
              " is outside 1..", mColours.size());
    return false;
}

// Shared by the curve and outline colour setters. A bad index changes nothing and triggers no
// repaint; a good one is lowered by 1 to reach its entry.
void Spectrum::SetIndexedColour(std::vector<juce::Colour>& colours, std::int32_t index, juce::Colour colour,
                                std::string_view slot)
{
    if (!IsIndexValid(index, slot))
        return;
    colours[static_cast<std::size_t>(index - 1)] = colour;
    TriggerOpenGLRepaint();
}

void Spectrum::SetStreamColour(std::int32_t index, juce::Colour colour)
{
    SetIndexedColour(mColours, index, colour, Names::kSetSpectrumColorForIndex);
}

void Spectrum::SetStreamOutlineColour(std::int32_t index, juce::Colour colour)
{
    SetIndexedColour(mOutlineColours, index, colour, Names::kSetSpectrumOutlineColorForIndex);
}

void Spectrum::DisplayStream(std::int32_t index, bool show)
{
    if (!IsIndexValid(index, Names::kDisplaySpectrumSlot))
        return;
    // The test against mStreams below is needed because mDisplayed can be longer, when more
    // colours than streams were asked for.
    const auto s = static_cast<std::size_t>(index - 1);
    // A stream shown again starts from silence rather than from what it showed when hidden.
    if (show && !mDisplayed[s] && s < mStreams.size())
        std::fill(mStreams[s].mSmoothed.begin(), mStreams[s].mSmoothed.end(), 0.0f);
    mDisplayed[s] = show;
    TriggerOpenGLRepaint();
}

void Spectrum::SetDbScale(std::int32_t minDb, std::int32_t maxDb)
{
    mMinDb = static_cast<float>(minDb);
    mMaxDb = static_cast<float>(maxDb);
    repaint();
}

// --- binding ---

void Spectrum::UpdateViewFromModel(std::int32_t paramId)
{
    for (std::size_t s = 0; s < mStreams.size(); ++s)
        if (mStreams[s].mParamId == paramId)
        {
            BindStream(s);
            return;
        }
}

// Looks up the stream's controller among the bound parameters and keeps its reader. The timer is
// stopped during the change and restarted only when a reader was found; without one the stream
// keeps the pointer it had. The streams share one rate, so the last one bound with a different
// rate sets the analysis for them all.
void Spectrum::BindStream(std::size_t s)
{
    stopTimer();
    WrapperLib::FeedbackStream* reader = nullptr;
    for (const BoundParameter& entry : GetBoundParameters())
        if (entry.mParamId == mStreams[s].mParamId && entry.mController != nullptr)
        {
            if (const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(entry.mController.get()))
                reader = data->GetFeedbackStream();
            break;
        }
    if (reader == nullptr)
        return;
    mStreams[s].mStream = reader;
    if (reader->GetSampleRate() != mSampleRate)
        SetSampleRate(reader->GetSampleRate());
    startTimer(mPullPeriodMs);
}

void Spectrum::UpdateAfterChildrenLoading()
{
    for (std::size_t s = 0; s < mStreams.size(); ++s)
        BindStream(s);
}

void Spectrum::InitAfterAllGUILoaded(DeclarativeUI::SShared& /*shared*/)
{
    // Starts the timer even if the last BindStream found no reader; timerCallback then waits until
    // each stream has one.
    startTimer(mPullPeriodMs);
}

void Spectrum::timerCallback()
{
    // Nothing is read while the component is not showing, or while a stream still lacks its
    // reader: one unbound stream holds back the others too.
    if (!isShowing())
        return;
    for (const StreamState& stream : mStreams)
        if (stream.mStream == nullptr)
            return;
    // True only when a frame was completed, so a tick that merely gathers samples causes no
    // repaint.
    if (ProcessStreams())
        RepaintAfterChange();
}

// --- layout ---

void Spectrum::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // A far negative "padding-ratio" would ask for more bins than memory holds.
    const double share = 1.0 - 2.0 * static_cast<double>(mPaddingRatio);
    // One bin per pixel between the paddings: a width of 500 with a ratio of 0.1 asks for 0.8 *
    // 500 = 400. A ratio above 0.5 makes the share negative, and the max below turns that into 0.
    const int bins = Utils::LayoutPixels(share * getWidth());
    SetDisplayBinCount(static_cast<std::uint64_t>(std::max(bins, 0)));
    // Needed even at an unchanged rate: it rebuilds mBinEdges and the other tables for the new
    // count, and ComputeFrame indexes them up to mBinCount.
    SetSampleRate(mSampleRate);
}

// Resets the per-column data of each stream, so the levels build up again from zero after a
// resize. The tables shared by the streams are left to the SetSampleRate call that must follow.
void Spectrum::SetDisplayBinCount(std::uint64_t count)
{
    mBinCount = count;
    for (StreamState& stream : mStreams)
    {
        stream.mCurvePoints.assign(count, {});
        stream.mRawPoints.assign(count, {});
        stream.mStrokeVertices.clear();
        stream.mStrokeVertices.reserve(4 * count);
        stream.mFillPolygon.clear();
        stream.mFillPolygon.reserve(2 * count + 4);
        stream.mLevelDb.assign(count, kEmptyDb);
        stream.mSmoothed.assign(count, 0.0f);
    }
}

// Rebuilds what depends on the rate, in order: transform length, buffers, window, hop, overlap
// tails and last the display bins, which need mFftLength and mHop. A rate that is zero, negative
// or NaN leaves the state as it was.
void Spectrum::SetSampleRate(float rate)
{
    if (!(rate > 0.0f))
        return;
    mSampleRate = rate;

    std::uint64_t length = mBaseFftLength;
    if (mWindowFollowsRate)
    {
        // Counts whole octaves above 44100 Hz, so the frequency resolution stays about the same:
        // 48000 gives 0.12 and rounds to 0, 96000 gives 1.12 and doubles the window, 192000 gives
        // 2.12 and makes it four times as long. Lower rates keep the base length.
        const double k = std::round(std::log2(static_cast<double>(rate) / 44100.0));
        // A length that no 64-bit count holds is no length: it is refused below.
        const int shift = static_cast<int>(std::min(k, 8.0));
        if (k >= 1.0)
            length = mBaseFftLength <= (std::numeric_limits<std::uint64_t>::max() >> shift) ? mBaseFftLength << shift : 0;
    }
    // The size test catches buffers not yet allocated, or released after a failed Resize, even
    // when the length is the same.
    const bool changed = length != mFftLength || mFftInput.size() != length;
    mFftLength = length;

    mFft = std::make_unique<SpectrumFftHolder>();
    if (!mFft->Resize(length))
    {
        // No buffers for a transform that does not exist: the display stays empty.
        CLog::Log("gui", kLogError, "Spectrum ", getName().toStdString(), ": no transform of length ", length);
        // Zero is what ProcessStreams tests to stay idle until a later call succeeds.
        mFftLength = 0;
        mFftInput = {};
        mFftOutput = {};
        mWindow = {};
        for (StreamState& stream : mStreams)
        {
            stream.mFrameBuffer = {};
            stream.mOverlapTail = {};
            stream.mFillPosition = 0;
        }
        return;
    }
    if (changed)
    {
        mFftInput.assign(length, 0.0f);
        // The length / 2 + 1 complex results take length + 2 floats, which leaves two to spare.
        mFftOutput.assign(length + 4, 0.0f);
    }
    for (StreamState& stream : mStreams)
        stream.mFrameBuffer.resize(2 * length, 0.0f);

    mWindow.resize(length);
    double sum = 0.0;
    const double span = length > 1 ? static_cast<double>(length - 1) : 1.0;
    for (std::uint64_t i = 0; i < length; ++i)
    {
        // A Hann window that is 0 at both ends, since the divisor is length - 1, and close to 1 in
        // the middle.
        mWindow[i] = static_cast<float>(0.5 - 0.5 * std::cos(static_cast<double>(i) * juce::MathConstants<double>::twoPi / span));
        sum += mWindow[i];
    }
    // The reciprocal of the window's mean, about 2 for a long Hann window, makes up for the level
    // the window takes away. With a length of 2 both window values are 0, so the test avoids a
    // division by zero.
    mWindowGain = sum > 0.0 ? static_cast<float>(static_cast<double>(length) / sum) : 1.0f;

    // An overlap below 1 would step past the window and leave no tail; a hop of 0 would
    // repeat one frame for ever.
    if (mOverlapFactor >= 0.0f)
        mHop = static_cast<std::uint64_t>(static_cast<double>(length) / std::max(mOverlapFactor, 1.0f));
    else if (mHopSizeMs >= 0.0f)
    {
        // Capped before the conversion: a hop time far past the window fits no count.
        const float samples = mHopSizeMs * 0.001f * mSampleRate;
        // At 48000 Hz a hop time of 10 ms gives 480 samples, or the whole window if that is
        // shorter.
        mHop = samples < static_cast<float>(length) ? static_cast<std::uint64_t>(samples) : length;
    }
    else
        mHop = length / 2;
    // Between 1 and the window length, so length - mHop below can't wrap and the fill position
    // moves back after each frame.
    mHop = std::clamp<std::uint64_t>(mHop, 1, std::max<std::uint64_t>(length, 1));
    for (StreamState& stream : mStreams)
    {
        stream.mOverlapTail.resize(length - mHop);
        // Kept below the length so that the next read asks for at least one sample; a request for
        // 0 would end the loop in ProcessStreams before a frame completes.
        stream.mFillPosition = std::min(stream.mFillPosition, length > 0 ? length - 1 : 0);
    }

    BuildDisplayBins(mFrequencyAxis, mMinFrequency, mMaxFrequency, mTimeAvgMs, mBinCount);
}

// Spreads count columns over the range on the chosen axis, with count + 1 edges so that column i
// lies between edges i and i + 1. Also sets the smoothing factor and tilt gains, and has the grid
// laid out for the same range.
void Spectrum::BuildDisplayBins(std::int32_t axis, float fmin, float fmax, float timeAvgMs, std::uint64_t count)
{
    // Without a hop time the hop in use gives the frame period the smoothing counts in.
    const float hopMs = mHopSizeMs > 0.0f ? mHopSizeMs : HopMilliseconds(mHop, mSampleRate);
    // Each frame closes the share 1 - exp(-2.2 * hop / time) of the gap to the new level, so about
    // 89 % of a step is reached after timeAvgMs. A hop of 10 ms with 70 ms gives 1 - exp(-0.314),
    // about 0.27. Without a usable time, 1 takes each frame unsmoothed.
    mAlpha = hopMs > 0.0f && timeAvgMs > 0.0f ? 1.0f - std::exp(-2.2f / (timeAvgMs / hopMs)) : 1.0f;
    mAlpha = std::clamp(mAlpha, 0.0f, 1.0f);

    mHalfLength = mFftLength / 2;
    mBinPeak.assign(count, 0.0f);
    mBinCentres.assign(count, 0.0f);
    mTiltGain.assign(count, 1.0f);
    mMagnitude.assign(mHalfLength + 1, 0.0f);
    mBinEdges.assign(count + 1, 0.0f);
    mBinCount = count;

    mBinWidth = mHalfLength > 0 ? mSampleRate * 0.5f / static_cast<float>(mHalfLength) : 0.0f;
    // The range stops just short of half the sample rate. At 48000 Hz with a length of 4096, a
    // transform bin is 11.72 Hz wide and the limit is 24000 - 12 = 23988 Hz.
    const float limit = mSampleRate * 0.5f - std::ceil(mBinWidth);
    const float top = std::min(fmax, limit);
    const float bottom = fmin;
    const float decades = FastLog10(top / bottom);
    const bool log = axis != 0;
    const auto mode = static_cast<std::int32_t>(log ? DeclarativeUI::kSpacedLog10 : DeclarativeUI::kSpacedLinear);

    if (count > 0)
    {
        DeclarativeUI::ComputeSpacedValues(bottom, top, mode, mBinCentres.data(), static_cast<std::uint32_t>(count));

        float h = 0.0f;
        float first = 0.0f;
        float last = 0.0f;
        if (log)
        {
            // About half a column in log10 units, applied as a factor: 20 to 20000 Hz is 3
            // decades, so 300 columns give h = 0.005 and edges from about 19.8 to 20232 Hz.
            h = decades / (2.0f * static_cast<float>(count));
            first = bottom / std::pow(10.0f, h);
            last = top * std::pow(10.0f, h);
        }
        else
        {
            // One bin spans the whole range: there is no spacing to halve.
            h = count > 1 ? (top - bottom) / static_cast<float>(count - 1) / 2.0f : (top - bottom) / 2.0f;
            first = bottom - h;
            last = top + h;
        }
        std::size_t begin = 0;
        std::size_t end = count + 1;
        // Can happen on the linear axis only. From 1 to 20000 Hz in 400 columns h is about 25.06,
        // so the first edge would be -24.06: it is pinned at 0 and the spaced edges start at index
        // 1 with 26.06.
        if (first < 0.0f)
        {
            mBinEdges[0] = 0.0f;
            first = bottom + h;
            begin = 1;
        }
        // The same at the top: the last edge is pinned to the limit, and the spaced edges end half
        // a column below the last centre.
        if (last > limit)
        {
            last = log ? top / std::pow(10.0f, h) : top - h;
            mBinEdges[count] = limit;
            end = count;
        }
        if (end > begin)
            DeclarativeUI::ComputeSpacedValues(first, last, mode, mBinEdges.data() + begin,
                                               static_cast<std::uint32_t>(end - begin));
    }

    // The tilt is in dB per octave around the centre frequency: 3 with a centre of 1000 Hz gives a
    // gain of 10^0.15, about 1.41, at 2000 Hz. With a tilt of 0 the gains stay 1 and ComputeFrame
    // skips them.
    if (mTiltAmount != 0.0f)
        for (std::size_t i = 0; i < count; ++i)
            mTiltGain[i] = std::pow(10.0f, mTiltAmount * 0.05f * std::log2(mBinCentres[i] / mTiltCentreFrequency));

    LayOutGrid(bottom, top, decades);
}

// Keeps plain lines and labelled lines apart, so a labelled frequency is left out of the plain
// ones. mGridX and mGridShort run in parallel, as do mLabelX and mLabelText.
void Spectrum::LayOutGrid(float fmin, float fmax, float decades)
{
    mGridX.clear();
    mGridShort.clear();
    mLabelX.clear();
    mLabelText.clear();
    const float span = static_cast<float>(mBinCount > 0 ? mBinCount - 1 : 0);
    if (mFrequencyAxis != 0)
    {
        const float logMin = FastLog10(fmin);
        const float scale = span / decades;
        const auto x = [&](float v) { return (FastLog10(v) - logMin) * scale; };
        // The counts saturate: a range that is no number or far off the audio band has no lines.
        const std::int64_t lines = std::int64_t { XMLUtilsInternal::TruncateToInt32(std::floor((fmax - 10000.0f) * 0.0001f)) }
                                   - XMLUtilsInternal::TruncateToInt32(std::ceil((fmin - 10.0f) * 0.1f)) + 27;
        // The first multiple of ten above fmin: 25 gives 30, and the small offset moves an exact
        // 20 on to 30 as well.
        float v = std::ceil(fmin * 0.1f + 0.000001f) * 10.0f;
        float decade = 100.0f;
        float step = 10.0f;
        for (std::int64_t i = 0; i < lines; ++i)
        {
            // The decade lines themselves are the label lines.
            if (v >= decade)
            {
                // On reaching 100 the walk goes on at 200 in steps of 100, with 1000 as the next
                // decade line.
                v = 2.0f * decade;
                decade *= 10.0f;
                step *= 10.0f;
            }
            mGridX.push_back(x(v));
            const std::int32_t digit = XMLUtilsInternal::TruncateToInt32(v / step);
            mGridShort.push_back(digit == 8 || digit == 9 ? 1.0f : 0.0f);
            v += step;
        }
        for (const float value : { 100.0f, 1000.0f, 10000.0f })
        {
            mLabelX.push_back(x(value));
            mLabelText.push_back(value >= 1000.0f ? std::to_string(static_cast<int>(value / 1000.0f)) + "kHz"
                                                  : std::to_string(static_cast<int>(value)) + "Hz");
        }
        return;
    }
    const float scale = static_cast<float>(mBinCount) / (fmax - fmin);
    const auto x = [&](float v) { return (v - fmin) * scale; };
    // Each fifth kilohertz gets a label and the others a line: 1 to 20000 Hz holds 20 steps, so 4
    // labels (5, 10, 15 and 20 kHz) and 16 lines.
    const std::int64_t kiloHertz = std::int64_t { XMLUtilsInternal::TruncateToInt32(std::floor(fmax * 0.001f)) }
                                   - XMLUtilsInternal::TruncateToInt32(std::floor(fmin * 0.001f));
    const std::int64_t labels = std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(static_cast<double>(kiloHertz) * 0.2)), 0);
    const std::int64_t lines = kiloHertz - labels;
    float v = 1000.0f;
    for (std::int64_t i = 0; i < lines; ++i)
    {
        mGridX.push_back(x(v));
        mGridShort.push_back(0.0f);
        // Steps over the multiples of 5 kHz, which carry labels: at 4000 the next value would be
        // 5000, so v goes on to 6000.
        v += std::fmod((v + 1000.0f) * 0.001f, 5.0f) < 0.5f ? 2000.0f : 1000.0f;
    }
    for (std::int64_t i = 1; i <= labels; ++i)
    {
        mLabelX.push_back(x(static_cast<float>(i) * 5000.0f));
        mLabelText.push_back(std::to_string(i * 5) + "kHz");
    }
}

// Gives the column position of a frequency, from 0 at mMinFrequency to mBinCount - 1 at the top of
// the range. The limit must match the range computed in BuildDisplayBins, or positions would drift
// from the columns. The result is not clamped, so a frequency outside the range lands outside the
// columns.
float Spectrum::FrequencyToX(float frequency) const noexcept
{
    const float limit = std::min(mSampleRate * 0.5f - std::ceil(mBinWidth), mMaxFrequency);
    const float span = static_cast<float>(mBinCount > 0 ? mBinCount - 1 : 0);
    if (mFrequencyAxis != 0)
        return span * FastLog10(frequency / mMinFrequency) / FastLog10(limit / mMinFrequency);
    return span * (frequency - mMinFrequency) / (limit - mMinFrequency);
}

// --- analysis ---

bool Spectrum::ProcessStreams()
{
    // Also set by hidden streams, whose samples are still read and dropped so that they keep pace
    // with the shown ones.
    bool produced = false;
    const std::uint64_t length = mFftLength;
    if (length == 0 || mWindow.size() != length)
        return false;
    for (std::size_t s = 0; s < mStreams.size(); ++s)
    {
        StreamState& stream = mStreams[s];
        if (stream.mStream == nullptr || stream.mFrameBuffer.size() < 2 * length)
            continue;
        const bool shown = mDisplayed[s];
        // Reads until the stream has nothing left, so one tick can complete several frames. A
        // partial read stays in the buffer for the next read or tick.
        for (;;)
        {
            const auto wanted = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(length - stream.mFillPosition, std::numeric_limits<std::uint32_t>::max()));
            const std::uint32_t got = stream.mStream->Read(stream.mFrameBuffer.data() + stream.mFillPosition, wanted);
            if (got == 0)
                break;
            stream.mFillPosition += got;
            if (stream.mFillPosition < length)
                continue;

            float* frame = stream.mFrameBuffer.data();
            // Saved before the window is multiplied into the frame in place; taken afterwards, the
            // overlap would be windowed again in the next frame. With a length of 4096 and a hop
            // of 1024 these are the last 3072 samples.
            std::copy(frame + mHop, frame + length, stream.mOverlapTail.begin());
            double sum = 0.0;
            for (std::uint64_t i = 0; i < length; ++i)
            {
                frame[i] *= mWindow[i];
                sum += frame[i];
            }
            // A windowed sum of exactly zero, as digital silence gives, skips the transform and
            // lets the levels decay instead.
            if (sum != 0.0 && shown)
            {
                std::copy(frame, frame + length, mFftInput.begin());
                ComputeFrame(s);
                stream.mHasData = true;
            }
            else if (shown)
            {
                // Applies the smoothing of ComputeFrame with a new level of zero, so the curve
                // falls at its usual pace. Once no column is above kEmptyDb, mHasData turns false.
                bool any = false;
                for (std::size_t i = 0; i < stream.mSmoothed.size(); ++i)
                {
                    stream.mSmoothed[i] *= 1.0f - mAlpha;
                    stream.mLevelDb[i] = stream.mSmoothed[i] > 0.0f ? 20.0f * std::log10(stream.mSmoothed[i]) : kEmptyDb;
                    any = any || stream.mLevelDb[i] > kEmptyDb;
                }
                stream.mHasData = any;
            }
            // The saved samples move to the front and the fill position drops by one hop, so the
            // next frame needs just mHop new samples: 4096 - 1024 = 3072 are already in place.
            std::copy(stream.mOverlapTail.begin(), stream.mOverlapTail.end(), frame);
            stream.mFillPosition -= mHop;
            std::fill(frame + length, frame + 2 * length, 0.0f);
            produced = true;
        }
        stream.mFillPosition %= length;
    }
    return produced;
}

// Turns the windowed frame in mFftInput into column levels: magnitudes, the peak of each column,
// tilt, scaling, smoothing, then dB. The transform buffers, mMagnitude and mBinPeak are scratch
// shared by the streams, so frames must be computed one at a time.
void Spectrum::ComputeFrame(std::size_t s)
{
    StreamState& stream = mStreams[s];
    if (mFft == nullptr || !mFft->IsReady() || mHalfLength == 0 || !(mBinWidth > 0.0f))
        return;
    mFft->Forward(mFftInput.data(), mFftOutput.data());
    for (std::uint64_t k = 0; k <= mHalfLength; ++k)
    {
        const float re = mFftOutput[2 * k];
        const float im = mFftOutput[2 * k + 1];
        mMagnitude[k] = std::sqrt(re * re + im * im);
    }
    const auto last = static_cast<std::int64_t>(mHalfLength);
    // Edges of a range that is no number, or far past the transform, read as its ends.
    const auto binOf = [last](float position) -> std::int64_t {
        if (!(position > 0.0f))
            return 0;
        return position < static_cast<float>(last) ? static_cast<std::int64_t>(position) : last;
    };
    const auto at = [&](float position) {
        // Capped at last - 1 so that index + 1 is still a valid bin for the interpolation.
        const auto index = std::min(binOf(position), last - 1);
        const float low = mMagnitude[static_cast<std::size_t>(index)];
        const float high = mMagnitude[static_cast<std::size_t>(index + 1)];
        return low + (high - low) * (position - static_cast<float>(index));
    };
    for (std::size_t i = 0; i < mBinCount; ++i)
    {
        // Edge positions counted in transform bins. A column from 10.25 to 13.5 takes the highest
        // of the interpolated magnitudes at both ends and of bins 11, 12 and 13. A narrow one from
        // 2.2 to 2.6 holds no whole bin and rests on the interpolation alone, so neighbouring low
        // columns don't repeat one value in steps.
        const float a = mBinEdges[i] / mBinWidth;
        const float b = mBinEdges[i + 1] / mBinWidth;
        float peak = std::max(at(a), at(b));
        const std::int64_t ib = binOf(b);
        for (std::int64_t j = binOf(a) + 1; j <= ib; ++j)
            peak = std::max(peak, mMagnitude[static_cast<std::size_t>(j)]);
        mBinPeak[i] = mTiltAmount != 0.0f ? peak * mTiltGain[i] : peak;
    }
    // Equals 2 divided by the sum of the window, as long as that sum is above 0. With a transform
    // that doesn't scale its output, a sine of amplitude 1 centred on a bin then reads about 1,
    // which is 0 dB.
    const float scale = mWindowGain / static_cast<float>(mHalfLength);
    for (std::size_t i = 0; i < mBinCount; ++i)
    {
        // Smoothing works on linear magnitudes and the dB value is taken from the result; a column
        // at zero gets kEmptyDb, as the logarithm of 0 would be minus infinity.
        stream.mSmoothed[i] += mAlpha * (scale * mBinPeak[i] - stream.mSmoothed[i]);
        stream.mLevelDb[i] = stream.mSmoothed[i] > 0.0f ? 20.0f * std::log10(stream.mSmoothed[i]) : kEmptyDb;
    }
}

} // namespace Corvell::JuceCorvellLib
