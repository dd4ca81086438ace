#pragma once

#include "orrerycommon/src/gui/IFXScreen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

/** The delay time as both delay screens follow it: free (t, 0 .. 1) or synced (ts, in tempo
    divisions), and the echo count that follows from it. */
struct TempoSync
{
    float mTime = 0.0f;
    float mSyncedTime = 0.0f;
    bool mSynced = false;
    /** The tempo divisions, at least 2. */
    int mDivisions = 2;

    /** The echoes shown: shorter times give more; never fewer than 2, so they can be spaced. */
    float EchoCount() const noexcept;
};

/** The role indexes both delay screens share. */
enum DelayRole : int
{
    kDelayTimeView = 0,
    kDelayTimeSyncView = 1,
    kDelayTimeControl = 2,
    kDelayTimeSyncControl = 3,
    kDelaySync = 4
};

/** What both delay screens share: the tempo-sync roles, the divisions of the synced-time
    control, the horizontal drag on the time of the active mode and the margins. */
class TempoDelayScreen : public IFXScreen
{
public:
    juce::Point<float> ComputePadding(float width, float height) const override;
    int GetHorizontalDragParamIndex() const override;

protected:
    using IFXScreen::IFXScreen;

    /** The display state's delay time, guarded by StateLock(). */
    virtual const TempoSync& Sync() const noexcept = 0;
    /** Takes the divisions from the bound synced-time control; `fallback` without one. */
    void ReadDivisions(int fallback);
    /** Applies a change of a tempo-sync role; answers whether the echoes move. */
    bool UpdateTempoSync(std::int32_t paramId);

private:
    TempoSync& MutableSync() noexcept { return const_cast<TempoSync&>(Sync()); }
};

/** What DelayScreen draws from. */
struct DelayScreenState
{
    static constexpr int kDefaultDivisions = 10;
    TempoSync mSync {0.0f, 0.0f, false, kDefaultDivisions};
    float mFeedback = 0.0f;
    float mLowPass = 0.0f;
    float mSpread = 0.0f;
};

/** The echoes of a stereo delay as a row of bars fading to the right, the left half above the
    centre line and the right half below it. A horizontal drag moves the time (the synced one
    while synced), a vertical one the feedback.
    @code
    <delayscreen x="0" y="0" w="120" h="60" fg-color="FF60C0FF">
      <multiple_params param="DelayTime"/>     <!-- TimeView -->
      <multiple_params param="DelaySyncTime"/> <!-- TimeSyncView -->
      <multiple_params param="DelayTime"/>     <!-- TimeControl -->
      <multiple_params param="DelaySyncTime"/> <!-- TimeSyncControl -->
      <multiple_params param="DelaySync"/>     <!-- Sync -->
      <multiple_params param="DelayFeedback"/> <!-- FeedbackView -->
      <multiple_params param="DelayFeedback"/> <!-- FeedbackControl -->
      <multiple_params param="DelayLowPass"/>  <!-- LPFreq -->
      <multiple_params param="DelaySpread"/>   <!-- StereoSpread -->
    </delayscreen>
    @endcode */
class DelayScreen : public WithDisplayState<TempoDelayScreen, DelayScreenState>
{
public:
    enum Role : int
    {
        kFeedbackView = 5,
        kFeedbackControl = 6,
        kLowPass = 7,
        kStereoSpread = 8
    };
    static constexpr int kDefaultDivisions = DelayScreenState::kDefaultDivisions;

    /** One echo: its left edge and the heights of its two halves. */
    struct Tap
    {
        float mX = 0.0f;
        float mLeft = 0.0f;
        float mRight = 0.0f;
    };
    struct Taps
    {
        std::vector<Tap> mTaps;
        float mBarWidth = 0.0f;
    };

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<DelayScreen> Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared);
    DelayScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                const std::vector<std::int32_t>& boundIds);

    /** The bars of a view `width` wide; none without a width. */
    static Taps BuildTaps(const State& state, float width, float innerHeight, float paddingY);
    /** The strength (0 .. 1) of a bar half `height` high, half of innerHeight being full. */
    static float BarStrength(float height, float innerHeight) noexcept;

    int GetVerticalDragParamIndex() const override { return kFeedbackControl; }
    void UpdateViewFromModel(std::int32_t paramId) override;

protected:
    const TempoSync& Sync() const noexcept override { return mState.mSync; }
    void BuildGeometry() override;
    void DrawFill() override {}
    void DrawBackground() override;
    void DrawOverlay() override;

private:
    Taps mTaps;
};

/** What PitchShiftDelayScreen draws from. */
struct PitchShiftDelayState
{
    static constexpr int kDefaultDivisions = 2;
    TempoSync mSync {0.0f, 0.0f, false, kDefaultDivisions};
    /** One minus the feedback. */
    float mFeedbackComplement = 0.0f;
    float mPitch = 0.0f;
    float mOffset = 0.0f;
};

/** The echoes of a pitch-shifting delay as dots climbing or falling with the shift over the
    pitch grid, fading with the feedback and haloed by the offset.
    @code
    <pitchshiftdelayscreen x="0" y="0" w="120" h="60">
      <multiple_params param="PsTime"/>  <multiple_params param="PsSyncTime"/>
      <multiple_params param="PsTime"/>  <multiple_params param="PsSyncTime"/>
      <multiple_params param="PsSync"/>  <multiple_params param="PsFeedback"/>
      <multiple_params param="PsShift"/> <multiple_params param="PsShift"/>
      <multiple_params param="PsOffset"/>
    </pitchshiftdelayscreen>
    @endcode */
class PitchShiftDelayScreen : public WithDisplayState<TempoDelayScreen, PitchShiftDelayState>
{
public:
    enum Role : int
    {
        kFeedback = 5,
        kPitchShift = 6,
        kPitchShiftControl = 7,
        kOffset = 8
    };
    static constexpr int kDefaultDivisions = PitchShiftDelayState::kDefaultDivisions;

    /** The pitch grid: the base line and the spaced lines above and below it. */
    struct Grid
    {
        float mBaseY = 0.0f;
        float mSlope = 0.0f;
        std::vector<float> mLines;
    };
    struct Echo
    {
        juce::Point<float> mCentre;
        float mRadius = 0.0f;
        std::uint8_t mAlpha = 0;
    };

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<PitchShiftDelayScreen> Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared);
    PitchShiftDelayScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                          const std::vector<std::int32_t>& boundIds);

    static float DotRadius(float width) noexcept { return width * 0.012f; }
    static Grid BuildGrid(float pitch, float innerWidth, float innerHeight, float paddingY, float radius);
    /** The dots of `echoCount` echoes along the grid's slope. */
    static std::vector<Echo> BuildEchoes(float echoCount, float feedbackComplement, const Grid& grid,
                                         float innerWidth, float radius);

    int GetVerticalDragParamIndex() const override { return kPitchShiftControl; }
    void UpdateViewFromModel(std::int32_t paramId) override;

protected:
    const TempoSync& Sync() const noexcept override { return mState.mSync; }
    void BuildGeometry() override;
    void DrawFill() override {}
    void DrawBackground() override;
    void DrawOverlay() override;

private:
    float mRenderEchoCount = 2.0f;
    Grid mGrid;
};

/** What ReverbScreen draws from. */
struct ReverbState
{
    float mSize = 0.0f;
    float mDecay = 0.0f;
    float mDamping = 0.0f;
};

/** The decay envelope of a reverb tail: its length follows the decay, its bend the size, the
    fill's strength the damping.
    @code
    <reverbscreen x="0" y="0" w="120" h="60">
      <multiple_params param="RevSize"/>  <multiple_params param="RevDecay"/>
      <multiple_params param="RevDecay"/> <multiple_params param="RevDamping"/>
    </reverbscreen>
    @endcode */
class ReverbScreen : public WithDisplayState<IFXScreen, ReverbState>
{
public:
    enum Role : int
    {
        kSize = 0,
        kDecayView = 1,
        kDecayControl = 2,
        kDamping = 3
    };
    static constexpr std::size_t kParameterCount = 4;


    static const std::vector<std::string>& DeclaredNames();
    /** Throws CException unless the element binds exactly four parameters. */
    static std::unique_ptr<ReverbScreen> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);
    ReverbScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& boundIds);

    /** The tail over the drawing area, one point per pixel column. */
    static CurveGeometry BuildTail(const State& state, float paddingX, float paddingY, float innerWidth,
                                   float innerHeight, float scale);

    juce::Point<float> ComputePadding(float width, float height) const override;
    int GetHorizontalDragParamIndex() const override { return kSize; }
    int GetVerticalDragParamIndex() const override { return kDecayControl; }
    void UpdateViewFromModel(std::int32_t paramId) override;

protected:
    void BuildGeometry() override;
    void DrawFill() override;
};

} // namespace Corvell::JuceCorvellLib::OrreryCommon
