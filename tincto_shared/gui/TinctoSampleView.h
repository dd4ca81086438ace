#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "tincto_shared/gui/GrainFeedback.h"
#include "tincto_shared/gui/WaveformOutline.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SShared;
class UIBuilder;
}

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The sample editor's view of one memory slot, drawn with OpenGL: the waveform with its trim
    range, loop region and crossfade, start marker and grain positions. A horizontal drag moves
    the start position through "start-pos-cont".
    @code
    <sgsampleview title="Wave" memory-index="0" listen-slot="0" marker-color="FFFFC040"
                  x="0" y="0" w="400" h="120">
      <multiple_params param="TrimStart" title="trim-start"/>
      <multiple_params param="TrimEnd" title="trim-end"/>
    </sgsampleview>
    @endcode
    Signals "ZoomChanged"(range, start), "LengthChanged"(seconds), "SampleLength"(frames),
    "SampleLengthAndSR"(frames, rate), "ClickOnEmptyWaveform"(); slot "NewZoom"(range, start).
    Parameters and the memory change on the message thread, and the sample is read there
    only: the outlines are rebuilt from it in a posted update, which also sends "ZoomChanged",
    and handed to the render thread with the values the overlays are computed from, under a
    lock held only for a copy. */
class TinctoSampleView : public DeclarativeUI::SmartComponent,
                         public MultiSampleMemory::Listener,
                         public DeclarativeUI::IViewControlledWithParamList,
                         private juce::AsyncUpdater
{
public:
    enum Role : int
    {
        kTrimStart = 0,
        kTrimEnd,
        kLoopStart,
        kLoopEnd,
        kLoopOn,
        kLoopCrossfade,
        kLoopMode,
        kStartPos,
        kStartPosCont,
        kEditMode,
        kGrainsFeedback,
        kReverse,
        kGranularOn
    };
    /** Horizontal pixels of drag for a whole view window of start position. */
    static constexpr double kDragPixelsPerRange = 600.0;

    /** What the overlays are computed from; positions are fractions of the whole sample. */
    struct State
    {
        double mViewStart = 0.0;
        double mViewEnd = 1.0;
        float mGain = 1.0f;
        float mTrimStart = 0.0f;
        float mTrimEnd = 1.0f;
        float mLoopStart = 0.0f;
        float mLoopEnd = 0.0f;
        float mLoopCrossfade = 0.0f;
        bool mLoopMode = false;
        bool mLoopOn = false;
        float mStartPos = -1.0f;
        bool mHasStartPos = false;
        int mEditMode = 0;
        bool mReverse = false;
        bool mGranular = false;
        GrainFeedback mFeedback;
    };

    struct LoopRegion
    {
        juce::Rectangle<float> mRectangle;
        /** Empty, or the crossfade's four corners. */
        std::vector<juce::Point<float>> mTrapezoid;
    };

    static const std::vector<std::string>& RoleNames();

    /** Reads "param", "listen-slot" and "marker-color"; throws CException for a bad role or a
        parameter of the wrong kind. */
    static std::unique_ptr<TinctoSampleView> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared, DeclarativeUI::UIBuilder& builder);
    TinctoSampleView(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const DeclarativeUI::ParamListDeclaration& declaration, MultiSampleMemory* memory,
                     std::int64_t slot, juce::Colour markerColour);
    ~TinctoSampleView() override;

    /** The loop rectangle and crossfade trapezoid in a view `width` x `height`. */
    static LoopRegion ComputeLoopRegion(const State& state, float width, float height);
    /** The trim range as a rectangle over the full height. */
    static juce::Rectangle<float> ComputeTrimRectangle(const State& state, float width, float height);
    /** The start marker's x, -1 when it is off the view or unbound. */
    static float ComputeStartMarkerX(const State& state, float width);
    /** One x per grain shown for `slot`, -1 for the others. */
    static std::array<float, GrainFeedback::kMaxGrains> ComputeFeedbackMarkers(const State& state, std::int64_t slot,
                                                                             float width);

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    // --- MultiSampleMemory::Listener ---
    void OnSampleChanged(std::int64_t slot) override;
    void OnMemoryDeleted() override {}
    // --- SmartComponent ---
    bool CreateSignal(const std::string& name) override;
    using IViewControlled::CreateSignal;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSlot;
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void RenderOpenGL() override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    void NewZoom(double range, double start);
    /** A copy of the state as the message thread last wrote it. */
    State GetState() const;
    juce::Colour GetMarkerColour() const noexcept { return mMarkerColour; }
    /** Whether the outlines handed to the render show a waveform. */
    bool HasOutline() const noexcept { return mHasOutline.load(); }

private:
    using Outlines = std::array<WaveformOutline, 2>;
    struct RenderInputs
    {
        State mState;
        int mWidth = 0;
        int mHeight = 0;
        float mScale = 1.0f;
        float mMargin = 0.0f;
        float mWaveHeight = 0.0f;
        juce::Colour mSecondaryFill;
        /** Built on the message thread; never changed once handed over. */
        std::shared_ptr<const Outlines> mOutlines;
        bool mOutlinesChanged = true;
        bool mLoopDirty = true;
        bool mStartDirty = true;
        bool mFeedbackDirty = true;
    };
    enum Dirty : unsigned
    {
        kWaveform = 1,
        kLoop = 2,
        kStart = 4,
        kFeedback = 8,
        kZoom = 16
    };

    void MarkDirty(unsigned flags);
    void StoreLook();
    /** View window [trim start, trim end], "ZoomChanged" and a redraw. */
    void ZoomToTrims();
    void EmitZoomChanged(double range, double start);
    /** Message thread: rebuilds the outlines when the waveform is dirty, then sends a pending
        "ZoomChanged". */
    void handleAsyncUpdate() override;
    Outlines BuildOutlines(const RenderInputs& inputs) const;
    float ReadValue(Role role) const;

    juce::Colour mMarkerColour;
    mutable std::mutex mInputsLock;
    RenderInputs mInputs;
    std::atomic<bool> mHasOutline {false};
    // Written by the render thread, read by the message thread.
    std::atomic<float> mStartMarkerX {-1.0f};
    // Render thread only.
    std::shared_ptr<const Outlines> mOutlines;
    LoopRegion mLoopRegion;
    juce::Rectangle<float> mTrimRectangle;
    float mStartX = -1.0f;
    std::array<float, GrainFeedback::kMaxGrains> mFeedbackX {};
    // Message thread only.
    bool mWaveformDirty = true;
    bool mZoomPending = true;
    juce::Point<int> mPressPosition;
    juce::Point<int> mLastPosition;
    bool mUnbounded = false;
    bool mDragging = false;

    std::unique_ptr<boost::signals2::signal<void(double, double)>> mZoomChangedSignal;
    std::unique_ptr<boost::signals2::signal<void(double)>> mLengthChanged;
    std::unique_ptr<boost::signals2::signal<void(int)>> mSampleLength;
    std::unique_ptr<boost::signals2::signal<void(double, double)>> mSampleLengthAndSR;
    std::unique_ptr<boost::signals2::signal<void()>> mClickOnEmptyWaveform;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
