/*
 * Collects audio samples from a feedback stream and turns them into one steady period of trace.
 * BindStream fetches the stream and starts the data timer; at each tick timerCallback drops what
 * the last pass used, lets ReadStream append new samples to mSamples, and once enough are there
 * finds a trigger and resamples one period into mDisplay, which PaintComponent draws. The period
 * comes from mFrequencies through ComputePeriod. Both timers and the painting share this state
 * without locks, so everything here has to stay on the message thread.
 */
#include "jucecorvelllib/src/widgets/displays/Oscilloscope.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "wrapperlib/src/CorvellProcessor/FeedbackStream.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Corvell::JuceCorvellLib
{

namespace
{
std::int64_t SteadyNanoseconds()
{
    // A steady clock does not step back when the system time is changed, so the difference of two
    // readings is a usable elapsed time.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string SixDecimals(float value)
{
    // The longest finite float printed this way takes 47 characters (sign, 39 digits, point, 6
    // decimals), so 64 leave room for the terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

/** How far `a` lies from the nearest multiple of `b`. */
float DistanceToMultiple(float a, float b)
{
    // For b = 0.01, a = 0.0125 leaves 0.0025 and is that far above a multiple; a = 0.018 leaves
    // 0.008, which is past the half, so the distance is 0.002 to the next multiple.
    const float remainder = std::fmod(a, b);
    return remainder >= b / 2.0f ? b - remainder : remainder;
}
} // namespace

//==============================================================================
std::unique_ptr<Oscilloscope> Oscilloscope::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    std::vector<std::int32_t> ids = parameters.mIds;
    if (ids.empty() && parameters.mId != -1)
        ids.push_back(parameters.mId);
    auto scope = std::make_unique<Oscilloscope>(title, parameters.mGenerator, ids);
    scope->ReadZoom(&element);
    return scope;
}

Oscilloscope::Oscilloscope(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mClock(&SteadyNanoseconds)
{
    GetCurrentDrawable().GetTextPart().SetColour(juce::Colour(kTextColour));
    // The tests run left to right: the controller of entry 1 is only asked for once there is a
    // second id and it is not -1. Anything else ends in the throw below.
    const auto* frequencies = paramIds.size() >= 2 && paramIds[1] != -1
                                  ? dynamic_cast<const DeclarativeUI::IDataParameterController*>(
                                        &GetParameterControllerAt(1))
                                  : nullptr;
    if (frequencies == nullptr || !frequencies->IsDataParameter())
        CORVELL_THROW("[Oscilloscope] Paremeter used for frequencies data is not a data.");
    // The size is fixed here from the data's size at construction, 64 bytes giving 16 floats;
    // later updates copy into these entries and do not resize the vector.
    mFrequencies.assign(frequencies->GetValueBytes().size() / sizeof(float), 0.0f);
}

Oscilloscope::Oscilloscope(const std::string& name)
    : SmartComponent(name), IViewControlled(nullptr, std::vector<std::int32_t> {}, this), mClock(&SteadyNanoseconds)
{
    GetCurrentDrawable().GetTextPart().SetColour(juce::Colour(kTextColour));
}

Oscilloscope::~Oscilloscope()
{
    // Both timers are stopped while the members their callbacks use still exist.
    EndSlotLifetime();
    mInitTimer.stopTimer();
    stopTimer();
}

void Oscilloscope::SetClock(Clock clock)
{
    // An empty function restores the steady clock, because calling an empty std::function would
    // throw at the next tick.
    mClock = clock ? std::move(clock) : Clock(&SteadyNanoseconds);
}

void Oscilloscope::ReadZoom(const XmlNode* element)
{
    const XmlAttribute* attribute = element != nullptr ? XMLUtilsInternal::OwnAttribute(element, "zoom") : nullptr;
    if (attribute == nullptr)
        return;
    const std::string text(XMLUtilsInternal::ValueOf(attribute));
    char* end = nullptr;
    const float zoom = std::strtof(text.c_str(), &end);
    // The end pointer must have reached the end of the text, so "2x" is refused although strtof
    // reads a 2 from it. Text such as "inf", or a number too large for a float, parses completely
    // and is caught by the finite test.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(zoom))
    {
        CLog::Log("gui", kLogError, getName().toStdString(), ": zoom \"", text, "\" is no number; 1 is used");
        return;
    }
    mZoom = zoom;
}

//==============================================================================
std::vector<juce::Point<float>> Oscilloscope::TracePoints(const std::vector<float>& display, int height, float zoom)
{
    std::vector<juce::Point<float>> points;
    if (display.empty())
        return points;
    const float middle = static_cast<float>(height / 2);
    // A huge value or zoom could leave any range the drawing takes; far outside is outside.
    const float limit = 4.0f * static_cast<float>(std::max(height, 1));
    points.reserve(display.size());
    // For a height of 100 the middle is 50, so a value of 0.5 at zoom 2 moves the point up by 50
    // to y = 0. A display of one column yields just this first point, which PaintComponent treats
    // as nothing to draw.
    points.emplace_back(0.0f, middle);
    for (size_t column = 0; column + 1 < display.size(); ++column)
    {
        const float offset = std::trunc(middle * display[column] * zoom);
        const float y = std::isfinite(offset) ? middle - std::clamp(offset, -limit, limit) : middle;
        points.emplace_back(static_cast<float>(column), y);
    }
    return points;
}

float Oscilloscope::CombinedPeriod(const std::vector<float>& frequencies)
{
    std::vector<float> periods;
    for (const float f : frequencies)
        if (f > 0.0f && std::isfinite(f))
            periods.push_back(1.0f / f);
    if (periods.empty())
        return 0.0f;
    // Longest first, so the pass below tests shorter or equal periods against a longer one. 100
    // and 200 Hz give 0.01 and 0.005 s, and the shorter is dropped; a repeated frequency goes the
    // same way.
    std::sort(periods.begin(), periods.end(), std::greater<float>());
    // A period that another one holds a whole number of times changes nothing.
    for (std::size_t i = 0; i < periods.size(); ++i)
        periods.erase(std::remove_if(periods.begin() + static_cast<std::ptrdiff_t>(i) + 1, periods.end(),
                                     [longer = periods[i]](float p) { return std::fmod(longer, p) == 0.0f; }),
                      periods.end());
    // Each round merges the longest period with the one that fits it worst and leaves one entry
    // fewer, so the loop ends. The merged period is never shorter than the old front, which keeps
    // the front the longest.
    while (periods.size() >= 2)
    {
        const float a = periods.front();
        std::sort(periods.begin() + 1, periods.end(), [a](float x, float y) {
            const float dx = DistanceToMultiple(a, x);
            const float dy = DistanceToMultiple(a, y);
            return dx != dy ? dx > dy : x > y;
        });
        const float b = periods[1];
        const float d = DistanceToMultiple(a, b);
        // A misfit of up to 5% of a gives g = 0 and b is absorbed without lengthening the period.
        // For 80 and 100 Hz, a = 0.0125, b = 0.01 and d = 0.0025, so g = ceil(3.75) = 4 and the
        // result is 0.0525 s.
        const float g = std::max(std::ceil((d - 0.05f * a) * 20.0f / b), 0.0f);
        periods[1] = a + g * b;
        periods.erase(periods.begin());
    }
    return std::min(periods.front(), kMaxPeriod);
}

float Oscilloscope::FindTrigger(const std::vector<float>& samples, std::int64_t searchStart)
{
    const std::size_t count = samples.size();
    if (count < 2)
        return 0.0f;
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    const float min = *low;
    const float max = *high;
    // A signal that stays on one side of zero, give or take 0.001, would not cross zero, so
    // halfway between its extremes is used: 0.2 to 0.8 gives a level of 0.5. Silence counts as
    // two-sided and keeps level 0.
    const bool oneSided = (min >= -0.001f && max >= 0.001f) || (min < -0.001f && max < 0.001f);
    const float level = oneSided ? (max - min) / 2.0f + min : 0.0f;
    // The first comparison is strict, so a run of samples lying on the level is no crossing and
    // the two samples of a crossing always differ, which keeps the division below from being by
    // zero.
    const auto crosses = [&](std::size_t i) {
        return level >= 0.0f ? samples[i] < level && level <= samples[i + 1]
                             : samples[i] > level && level >= samples[i + 1];
    };
    // The fraction is taken towards the next sample on a falling crossing too. An infinite
    // sample makes it inf / inf; the position becomes a sample index, so that is no crossing.
    const auto at = [&](std::size_t i) {
        // Samples of -0.1 and 0.3 at indices 7 and 8 with level 0 give 7.25.
        const float position =
            static_cast<float>(i) + std::fabs(level - samples[i]) / std::fabs(samples[i + 1] - samples[i]);
        return std::isfinite(position) ? position : 0.0f;
    };
    // The clamp lets a search start past the end find nothing instead of reading outside the
    // samples; the fallback at index 0 then decides.
    const auto first = static_cast<std::size_t>(std::clamp<std::int64_t>(searchStart, 0, static_cast<std::int64_t>(count)));
    for (std::size_t i = first; i + 1 < count; ++i)
        if (crosses(i))
            return at(i);
    return crosses(0) ? at(0) : 0.0f;
}

void Oscilloscope::Resample(const std::vector<float>& samples, float start, int periodSamples, float triggerPos,
                            std::vector<float>& display)
{
    const std::size_t width = display.size();
    if (width == 0)
        return;
    const double limit = static_cast<double>(periodSamples) + static_cast<double>(triggerPos);
    // The curve needs one sample before and two after each position, so indices outside the window
    // are asked for at its edges and must read as 0.
    const auto y = [&](std::int64_t j) {
        const bool inside = j >= 0 && static_cast<double>(j) < limit && static_cast<std::size_t>(j) < samples.size();
        return inside ? samples[static_cast<std::size_t>(j)] : 0.0f;
    };
    // 882 samples over 300 columns advance 2.94 samples per column.
    const float step = static_cast<float>(periodSamples) / static_cast<float>(width);
    for (std::size_t c = 0; c < width; ++c)
    {
        const float x = start + static_cast<float>(c) * step;
        const float floorX = std::floor(x);
        const auto k = static_cast<std::int64_t>(floorX);
        const float t = x - floorX;
        const float ym1 = y(k - 1);
        const float y0 = y(k);
        const float y1 = y(k + 1);
        const float y2 = y(k + 2);
        // At t = 0 the polynomial gives y0, and at t = 1 the six coefficients add up to y1, so the
        // pieces between samples join without a jump.
        const float c0 = y0;
        const float c1 = (y1 - ym1) / 2.0f;
        const float c2 = (ym1 + y1) / 2.0f - y0;
        const float c3 = 4.5f * (y1 - y0) - 1.5f * (y2 - ym1);
        const float c4 = 2.5f * (y2 - ym1) - 7.5f * (y1 - y0);
        const float c5 = (ym1 - y2) + 3.0f * (y1 - y0);
        display[c] = ((((c5 * t + c4) * t + c3) * t + c2) * t + c1) * t + c0;
    }
}

void Oscilloscope::ComputePeriod()
{
    // Without a usable frequency the previous period stays, so the trace keeps its time scale
    // after the last note.
    if (const float period = CombinedPeriod(mFrequencies); period > 0.0f)
        mPeriod = period;
    // The sample count follows the rate even when the period stays.
    mPeriodSamples = static_cast<int>(std::floor(mPeriod * mSampleRate));
}

//==============================================================================
std::int32_t Oscilloscope::BoundId(std::size_t index) const
{
    // Read at every use: a slot may have bound the entry to another parameter since.
    const BoundParameters& bound = GetBoundParameters();
    return index < bound.size() ? bound[index].mParamId : -1;
}

void Oscilloscope::UpdateAfterChildrenLoading()
{
    // A scope bound to nothing starts no timer and remains a plain display.
    if (BoundId(0) == -1)
        return;
    mPeriod = kDefaultPeriod;
    mPeriodSamples = static_cast<int>(std::floor(mSampleRate * kDefaultPeriod));
    mInitTimer.startTimer(kInitPeriodMs);
}

void Oscilloscope::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // One value per pixel column, which is where Resample takes its width from; a resize shows a
    // flat line until the next pass fills it.
    mDisplay.assign(static_cast<size_t>(std::max(getWidth(), 0)), 0.0f);
}

void Oscilloscope::PropagateShownState(bool shown)
{
    // While the signal is silent timerCallback skips redrawing; this flag makes it draw once after
    // the scope is shown again.
    if (shown)
        mForceRepaint = true;
    SmartComponent::PropagateShownState(shown);
}

void Oscilloscope::UpdateViewFromModel(std::int32_t paramId)
{
    // BoundId also answers -1 for an unbound entry, so without this test -1 would match such an
    // entry and reach for its controller.
    if (paramId == -1)
        return;
    if (paramId == BoundId(0))
        BindStream();
    if (paramId == BoundId(1))
    {
        const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterControllerAt(1));
        if (data == nullptr)
            return;
        const std::vector<std::uint8_t> bytes = data->GetValueBytes();
        // Limited by both sizes, so data that has grown or shrunk since construction neither
        // overruns mFrequencies nor is read past its end.
        const std::size_t count = std::min(mFrequencies.size(), bytes.size() / sizeof(float));
        if (count > 0)
            std::memcpy(mFrequencies.data(), bytes.data(), count * sizeof(float));
        mFrequenciesChanged = true;
    }
}

void Oscilloscope::BindStream()
{
    if (isTimerRunning())
        stopTimer();
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterControllerAt(0));
    // The ring belongs to the engine side: it is asked for again after every change.
    mStream = data != nullptr ? data->GetFeedbackStream() : nullptr;
    if (mStream == nullptr)
    {
        if (!mInitTimer.isTimerRunning())
            mInitTimer.startTimer(kInitPeriodMs);
        return;
    }
    if (const float rate = mStream->GetSampleRate(); rate > 0.0f)
    {
        mSamples.clear();
        mConsumed = false;
        mSampleRate = rate;
        ComputePeriod();
        mSearchStart = 0;
        // Two periods leave room for a trigger anywhere in the first one with a full period after
        // it; 882 samples per period make this 1768.
        mRequired = 2 * mPeriodSamples + 4;
    }
    // Elapsed time starts at the binding; otherwise the first read would ask for samples from
    // before it.
    mLastTime = mClock();
    startTimer(kDataPeriodMs);
}

void Oscilloscope::InitTimer::timerCallback()
{
    if (mOwner.mStream != nullptr && mOwner.mStream->GetSampleRate() > 0.0f)
    {
        stopTimer();
        return;
    }
    mOwner.UpdateViewFromModel(mOwner.BoundId(0));
}

void Oscilloscope::ReadStream()
{
    // New frequencies wait here until the trace is shown. ComputePeriod must come first, as
    // mRequired is derived from its sample count.
    if (mFrequenciesChanged && IsTraceShown())
    {
        ComputePeriod();
        mRequired = 2 * mPeriodSamples + 4;
        mSearchStart = 0;
        mFrequenciesChanged = false;
    }
    if (mStream == nullptr)
        return;
    mNow = mClock();
    // Kept in 64 bits: cut to 32, any pause over about 2.1 s would read as negative and stop
    // the reading for good.
    const std::int64_t elapsed = mNow - mLastTime;
    if (elapsed < 1)
        return;
    mLastTime = mNow;
    // The ring holds no more than its capacity: a longer pause asks for no more than that.
    const double wanted = std::floor(static_cast<double>(elapsed) * 1e-9 * static_cast<double>(mSampleRate));
    mSamplesRead = static_cast<int>(std::clamp(wanted, 0.0, static_cast<double>(mStream->GetCapacity())));
    if (mSamplesRead <= 0)
        return;
    const std::size_t before = mSamples.size();
    mSamples.resize(before + static_cast<std::size_t>(mSamplesRead));
    const std::uint32_t got = mStream->Read(mSamples.data() + before, static_cast<std::uint32_t>(mSamplesRead));
    // The buffer was grown for the full request, so the part the stream did not deliver is cut off
    // again; left in, it would show as zeros in the trace.
    mSamples.resize(before + got);
    if (got > 0)
        mSamplesRead = static_cast<int>(got);
}

void Oscilloscope::timerCallback()
{
    if (mConsumed)
    {
        // Drops at least as many samples as the last read brought, so the buffer does not keep
        // growing, even while the trace is hidden.
        const std::int64_t shown = std::max<std::int64_t>(static_cast<std::int64_t>(mTriggerPos) + mPeriodSamples, mSamplesRead);
        const auto drop = static_cast<std::size_t>(std::clamp<std::int64_t>(shown, 0, static_cast<std::int64_t>(mSamples.size())));
        mSamples.erase(mSamples.begin(), mSamples.begin() + static_cast<std::ptrdiff_t>(drop));
        mConsumed = false;
    }
    ReadStream();
    const auto count = static_cast<std::int64_t>(mSamples.size());
    if (count <= mRequired)
        return;
    const bool allZero = std::all_of(mSamples.begin(), mSamples.end(), [](float s) { return s == 0.0f; });
    // Below one sample a period has nothing to show (and nothing to take a modulo of).
    if (IsTraceShown() && mPeriodSamples > 0)
    {
        mTriggerPos = FindTrigger(mSamples, mSearchStart);
        if (mTriggerPos + static_cast<float>(mPeriodSamples) <= static_cast<float>(count))
        {
            // Keeps the next trigger in phase with this one. With 882 samples read, a period of
            // 200 and a trigger at 50, the crossing expected at 50 + 5 * 200 = 1050 lies at 168
            // once 882 samples are dropped, and the search starts there. When the period is at
            // least as long as the read, the drop ends one period after the trigger, so 0 is
            // right.
            if (mPeriodSamples >= mSamplesRead)
                mSearchStart = 0;
            else
                mSearchStart = static_cast<std::int64_t>(std::ceil(static_cast<double>(mSamplesRead) / mPeriodSamples)
                                                             * mPeriodSamples
                                                         - mSamplesRead + mTriggerPos)
                               % mPeriodSamples;
            // The first silent pass still draws, so that a flat line replaces the old trace; only
            // further silent ones are skipped.
            if (!(allZero && mPrevAllZero && !mForceRepaint))
            {
                Resample(mSamples, mTriggerPos, mPeriodSamples, mTriggerPos, mDisplay);
                repaint();
                mForceRepaint = false;
            }
        }
    }
    mPrevAllZero = allZero;
    mConsumed = true;
}

//==============================================================================
void Oscilloscope::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    const TextDrawable& text = GetCurrentDrawable().GetTextPart();
    g.setColour(text.GetColour());
    g.setFont(text.GetFont());
    g.drawText("Sample rate : " + SixDecimals(mSampleRate) + " Hz", juce::Rectangle<int>(10, 10, 300, 30),
               juce::Justification::topLeft, true);
    g.drawText("Period : " + SixDecimals(mPeriod) + " s", juce::Rectangle<int>(10, 40, 300, 30),
               juce::Justification::topLeft, true);
    if (getWidth() < 1)
        return;
    const std::vector<juce::Point<float>> points = TracePoints(mDisplay, getHeight(), mZoom);
    if (points.size() < 2)
        return;
    juce::Path trace;
    trace.startNewSubPath(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        trace.lineTo(points[i]);
    juce::Path stroke;
    // The screen's scale factor is passed as accuracy, so the outline stays fine on high-density
    // displays while its thickness remains in component units.
    juce::PathStrokeType(kTraceThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath(stroke, trace, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
    if (stroke.isEmpty())
        return;
    g.setColour(juce::Colour(kTraceColour));
    g.fillPath(stroke);
}

} // namespace Corvell::JuceCorvellLib
