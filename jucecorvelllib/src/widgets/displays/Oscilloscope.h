#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{
class FeedbackStream;
}

namespace Corvell::JuceCorvellLib
{

/** A live, triggered trace of one of the engine's audio feedback streams (XML tag
    "oscilloscope"): one display period across the width, started at a rising crossing of the
    signal's middle, with the sample rate and the period written above it.
    @code
    <oscilloscope title="Scope" zoom="2" x="0" y="0" w="300" h="120">
      <multiple_params param="OutStream"/>   <!-- the stream parameter -->
      <multiple_params param="NoteFreqs"/>   <!-- floats: the sounding notes' frequencies -->
    </oscilloscope>
    @endcode
    The period follows the notes: the periods of the frequencies are combined into one (at
    most 80 ms) so that the trace of a chord stands still.

    A 100 ms timer looks the stream up until the engine has one with a rate; then a 20 ms
    timer drains it. The ring has one writer and one reader and is read without any lock, so
    the editor never waits for the engine. The display alone (values per column, zoom) is
    what the OpenGL variant draws; built without parameters, the scope is only that display.
*/
class Oscilloscope : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    static constexpr std::uint32_t kTraceColour = 0xFF21DD98;
    static constexpr std::uint32_t kTextColour = 0xFFAAAAAA;
    static constexpr float kTraceThickness = 2.0f;
    static constexpr float kDefaultPeriod = 0.02f;
    static constexpr float kMaxPeriod = 0.08f;
    static constexpr float kDefaultSampleRate = 44100.0f;
    static constexpr int kDataPeriodMs = 20;
    static constexpr int kInitPeriodMs = 100;

    /** Steady-clock nanoseconds. */
    using Clock = std::function<std::int64_t()>;

    /** Reads the parameters, constructs the scope, then reads "zoom". */
    static std::unique_ptr<Oscilloscope> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);

    /** Bound to the stream parameter and the frequencies parameter, in that order; throws
        unless the second one holds data. */
    Oscilloscope(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds);
    /** The display alone, bound to nothing. */
    explicit Oscilloscope(const std::string& name);
    ~Oscilloscope() override;

    /** Reads "zoom", a plain decimal number (no constants or expressions), default 1. A text
        that is no finite number is logged and leaves the zoom as it was. */
    void ReadZoom(const XmlNode* element);
    float GetZoom() const noexcept { return mZoom; }
    const std::vector<float>& GetDisplay() const noexcept { return mDisplay; }
    float GetSampleRate() const noexcept { return mSampleRate; }
    float GetPeriod() const noexcept { return mPeriod; }
    int GetPeriodSamples() const noexcept { return mPeriodSamples; }
    float GetTriggerPosition() const noexcept { return mTriggerPos; }
    std::size_t GetSampleCount() const noexcept { return mSamples.size(); }
    bool HasStream() const noexcept { return mStream != nullptr; }
    bool IsLookingForStream() const noexcept { return mInitTimer.isTimerRunning(); }

    /** Replaces the steady clock (tests step time by hand). */
    void SetClock(Clock clock);

    /** The trace's points for a component `height` high: (0, h), then (c, h - trunc(h * v[c] *
        zoom)) for every column c but the last, with h = height / 2 in whole pixels. Values
        that are not finite draw at the middle. */
    static std::vector<juce::Point<float>> TracePoints(const std::vector<float>& display, int height, float zoom);
    /** The period that holds every period of `frequencies` (hertz; those not above 0 are
        ignored) closely enough, at most kMaxPeriod; 0 without a frequency. */
    static float CombinedPeriod(const std::vector<float>& frequencies);
    /** The fractional index of the first crossing of the signal's middle level from
        `searchStart` on (rising for a level at or above 0, falling below it), else of one at
        index 0, else 0. */
    static float FindTrigger(const std::vector<float>& samples, std::int64_t searchStart);
    /** Fills `display` with the `periodSamples` samples from `start` stretched over its width,
        through the 4-point, 5th-order osculating polynomial; samples from `periodSamples` +
        `triggerPos` on count as 0. */
    static void Resample(const std::vector<float>& samples, float start, int periodSamples, float triggerPos,
                         std::vector<float>& display);

    /** The period and its sample count from the current frequencies; nothing without one. */
    void ComputePeriod();

    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void PropagateShownState(bool shown) override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** The data timer: trims what was shown, reads the stream, triggers and resamples. */
    void timerCallback() override;

protected:
    /** Whether the trace is on screen; the trigger and the drawing wait for it. */
    virtual bool IsTraceShown() const { return isShowing(); }

    std::vector<float> mDisplay;
    float mZoom = 1.0f;

private:
    /** Looks the stream up every 100 ms until the engine has one. */
    class InitTimer : public juce::Timer
    {
    public:
        explicit InitTimer(Oscilloscope& owner) : mOwner(owner) {}
        void timerCallback() override;

    private:
        Oscilloscope& mOwner;
    };

    /** The parameter of entry 0 (the stream) or 1 (the frequencies); -1 when unbound. */
    std::int32_t BoundId(std::size_t index) const;
    void BindStream();
    void ReadStream();

    bool mForceRepaint = false;
    bool mPrevAllZero = false;
    float mSampleRate = kDefaultSampleRate;
    float mPeriod = kDefaultPeriod;
    int mPeriodSamples = 882;
    std::vector<float> mFrequencies;
    bool mFrequenciesChanged = false;
    float mTriggerPos = 0.0f;
    std::int64_t mSearchStart = 0;
    bool mConsumed = false;
    std::int64_t mLastTime = 0;
    std::int64_t mNow = 0;
    int mSamplesRead = 0;
    int mRequired = 0;
    WrapperLib::FeedbackStream* mStream = nullptr;
    std::vector<float> mSamples;
    InitTimer mInitTimer {*this};
    Clock mClock;
};

} // namespace Corvell::JuceCorvellLib
