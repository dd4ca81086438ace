#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Samples/SndFileLibrary.h"

#include <juce_events/juce_events.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The waveform of the audio file whose path a data parameter holds (XML tag
    "samplewaveformviewer"), drawn with OpenGL as a glowing line.
    @code
    <samplewaveformviewer title="Wave" param="SamplePath" curve-color="white" glow-color="#FFC080"
                          x="0" y="0" w="400" h="120"/>
    @endcode
    A new path is loaded on the next tick of the load timer, so a burst of changes loads once;
    the same path again loads nothing. One channel is held (the right one of a stereo file), at
    most kMaxHeldMilliseconds of it. Wider than the shown frames, the line follows the samples;
    narrower, each pixel column shows the lowest and highest sample of its frames.

    Positions are normalized (0 the first frame, 1 the end). Signals: "ZoomChanged"(length,
    start), "LengthChanged"(seconds), "SampleLength"(frames), "SampleLengthAndSR"(frames, rate),
    "EmptySample"(1 for an empty path), "ClickOnEmptyWaveform"(); slot "NewZoom"(length, start).
    Message thread; the render hook reads the lists while the root view locks the message
    thread out. */
class SampleWaveformViewer : public DeclarativeUI::SmartComponent,
                             public DeclarativeUI::IViewControlled,
                             public juce::MultiTimer
{
public:
    static constexpr int kLoadTimer = 0;
    static constexpr int kGrowTimer = 1;
    static constexpr int kGrowPeriodMs = 33;
    /** The part of a file held: loads run on the message thread and must end. */
    static constexpr std::uint64_t kMaxHeldMilliseconds = 10 * 60 * 1000;

    struct Point
    {
        float mX = 0.0f;
        float mY = 0.0f;
        bool operator==(const Point&) const = default;
    };

    SampleWaveformViewer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                         std::int32_t paramId);
    ~SampleWaveformViewer() override;

    /** Binds the parameter named under "param", then InitFromXML. */
    static std::unique_ptr<SampleWaveformViewer> Create(const XmlNode& element, const std::string& title,
                                                        DeclarativeUI::SShared& shared);
    /** "curve-color" and "glow-color", from the node or its style; transparent black when absent. */
    void InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared);
    using ADrawable::InitFromXML;

    bool CreateSignal(const std::string& name) override;
    using IViewControlled::CreateSignal;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSlot;
    /** The parameter holds a new path: loaded on the next load-timer tick. */
    void UpdateViewFromModel(std::int32_t paramId) override;
    void timerCallback(int timerId) override;
    void RenderOpenGL() override;
    void UpdateChildrenBounds() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;

    // --- own virtual operations ---
    virtual bool OpenFile(const std::wstring& path, SampleFile& file);
    /** Reads the held channel into `samples`; the frame count, 0 when the read fails. */
    virtual double ReadSamples(const std::wstring& path, SampleFile& file, std::vector<float>& samples);
    /** Loads `path` (empty: empties the waveform); false when nothing is shown. */
    virtual bool LoadFile(const std::wstring& path);

    /** Shows [start, start + length] of the sample. */
    void NewZoom(double length, double start);
    /** Emits the three length signals. */
    void NotifyLengths();
    /** Rebuilds the list of the current mode from the samples and the zoom. */
    void ReduceToPixels();

    const std::vector<float>& GetSamples() const noexcept { return mSamples; }
    const std::vector<float>& GetUpperEdge() const noexcept { return mUpperEdge; }
    const std::vector<float>& GetLowerEdge() const noexcept { return mLowerEdge; }
    const std::vector<Point>& GetPoints() const noexcept { return mPoints; }
    bool IsZoomedMode() const noexcept { return mZoomedMode; }
    bool IsDirty() const noexcept { return mDirty; }
    double GetFrames() const noexcept { return mFrames; }
    double GetSampleRate() const noexcept { return mSampleRate; }
    double GetZoomStart() const noexcept { return mZoomStart; }
    double GetZoomEnd() const noexcept { return mZoomEnd; }
    float GetAmplitudeGain() const noexcept { return mAmplitudeGain; }
    float GetAnimationProgress() const noexcept { return mAnimationProgress; }
    const std::wstring& GetPendingPath() const noexcept { return mPendingPath; }
    const std::wstring& GetCurrentPath() const noexcept { return mCurrentPath; }
    juce::Colour GetCurveColour() const noexcept { return mCurveColour; }
    juce::Colour GetGlowColour() const noexcept { return mGlowColour; }

protected:
    /** Draws the prepared lists; the projection is set. */
    void RenderWaveform(int width, int height);
    void ClearSamples();

private:
    void EmitZoomChanged(double length, double start);
    void AdvanceGrowth();

    SampleFile mSampleFile;
    std::wstring mPendingPath;
    std::wstring mCurrentPath;
    std::vector<float> mSamples;
    double mZoomStart = 0.0;
    double mZoomEnd = 1.0;
    double mFrames = 0.0;
    double mSampleRate = 0.0;
    float mAnimationProgress = 1.0f;
    float mAmplitudeGain = 1.0f;
    bool mSendZoomPending = true;
    bool mZoomedMode = false;
    bool mDirty = true;
    std::vector<Point> mPoints;
    std::vector<float> mUpperEdge;
    std::vector<float> mLowerEdge;
    juce::Colour mCurveColour {0x00000000};
    juce::Colour mGlowColour {0x00000000};

    std::unique_ptr<boost::signals2::signal<void(double, double)>> mZoomChanged;
    std::unique_ptr<boost::signals2::signal<void(double)>> mLengthChanged;
    std::unique_ptr<boost::signals2::signal<void(int)>> mSampleLength;
    std::unique_ptr<boost::signals2::signal<void(double, double)>> mSampleLengthAndSR;
    std::unique_ptr<boost::signals2::signal<void(int)>> mEmptySample;
    std::unique_ptr<boost::signals2::signal<void()>> mClickOnEmptyWaveform;
};

} // namespace Corvell::JuceCorvellLib
