#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SShared;
}

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The partials of an additive oscillator as thin bars on a logarithmic frequency axis (XML
    tag "harmviewer"): the first amplitude rises above the centre line, the second hangs below,
    both on -60 .. 0 dB; a translucent band marks the partials the current effect acts on.
    When the engine's partial data falls silent the bars fade out over 20 ticks of 33 ms.
    @code
    <harmviewer title="Harm" barcolor="FFFFFFFF" selected-barcolor="FF40C0FF" min-frequency="20"
                max-frequency="20000" x="0" y="0" w="400" h="120">
      <multiple_params param="HarmFeedback" title="feedback_data"/>
      <multiple_params param="HarmStream" title="stream"/>
      <multiple_params param="HarmMode" title="effect_mode"/>
      <multiple_params param="HarmLimit" title="limit"/>
    </harmviewer>
    @endcode
    The "stream" parameter is only used through the engine's feedback ring its controller
    resolves: the ring's sample rate, when it changes, lays the axis out again. Nothing read
    from a parameter's bytes is ever taken as an address.
    Parameters and the fade timer run on the message thread; the render thread draws from a
    copy of the frame inputs taken under a short lock. Slot: "SetBarColor"(colour text). */
class HarmonicOscViewer : public DeclarativeUI::SmartComponent,
                          public DeclarativeUI::IViewControlledWithParamList,
                          public juce::Timer
{
public:
    enum Role : int
    {
        kFeedbackData = 0,
        kStream,
        kEffectMode,
        kWindowPos,
        kWindowSize,
        kClusterPos,
        kClusterSize,
        kShepPos,
        kShepSize,
        kNbPartials,
        kLimit,
        kRoleCount
    };

    static constexpr int kPartialCount = 512;
    static constexpr std::size_t kDataBytes = kPartialCount * 3 * sizeof(float);
    static constexpr int kEffectModeCount = 3;
    static constexpr int kLimitCount = 7;
    static constexpr float kMinFrequency = 1.0f;
    static constexpr float kMaxFrequency = 22050.0f;
    static constexpr int kFadeIntervalMs = 33;
    static constexpr float kFadeStep = 0.05f;
    /** Amplitudes below this (-60 dB) draw no bar. */
    static constexpr float kSilentAmplitude = 0.001f;
    static constexpr std::uint32_t kBandColour = 0xFFD3D3D3u;

    struct Partial
    {
        float mFrequency = 1.0f;
        float mFirst = 0.0f;
        float mSecond = 0.0f;
    };
    using Partials = std::array<Partial, kPartialCount>;

    /** x(f) = FastLog10(f) * scale + offset: min at 0, max at width - 1. */
    struct Axis
    {
        float mScale = 0.0f;
        float mOffset = 0.0f;
        bool mValid = false;
        /** The x of frequency `f`; 0 for a frequency that is not positive and finite. */
        float X(float frequency) const noexcept;
    };

    /** The effect window in partial units. */
    struct Window
    {
        float mStart = 0.0f;
        float mEnd = 0.0f;
    };

    /** Everything one frame draws, as the message thread last left it. */
    struct Frame
    {
        int mWidth = 0;
        int mHeight = 0;
        float mScale = 1.0f;
        float mFade = 0.0f;
        Axis mAxis;
        float mMinFrequency = kMinFrequency;
        Window mWindow;
        int mShownCount = kPartialCount;
        juce::Colour mBarColour {0xFFFFFFFFu};
        juce::Colour mSelectedColour {0xFFFFFFFFu};
        /** The latest data had the right size: the bars are drawn. */
        bool mHasData = false;
        Partials mPartials {};
    };

    /** A quad in pixels with y upwards, its colour going from the left side to the right. */
    struct Quad
    {
        float mX0 = 0.0f;
        float mY0 = 0.0f;
        float mX1 = 0.0f;
        float mY1 = 0.0f;
        juce::Colour mLeft;
        juce::Colour mRight;
    };

    /** The role names in role order. */
    static const std::vector<std::string>& RoleNames();

    /** Reads "param", the colours and the frequency range; throws CException for a role name
        that is not one of the roles and for the parameter checks of the constructor. */
    static std::unique_ptr<HarmonicOscViewer> Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared);
    /** Throws CException when "effect_mode" or "limit" has the wrong number of states or
        "feedback_data" is not a data parameter. */
    HarmonicOscViewer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                      const DeclarativeUI::ParamListDeclaration& declaration, float minFrequency, float maxFrequency,
                      juce::Colour barColour, juce::Colour selectedColour);
    ~HarmonicOscViewer() override;

    static Axis ComputeAxis(float minFrequency, float maxFrequency, int width) noexcept;
    /** The window of mode `mode` (1 cluster, 2 shepard, else window) from its position and size. */
    static Window ComputeWindow(int mode, float position, float size) noexcept;
    /** min(limit table[limit step], ceil(partials)). */
    static int ShownPartialCount(int limitStep, float partials) noexcept;
    /** The centre line, the bars and the window band of one frame. */
    static std::vector<Quad> BuildGeometry(const Frame& frame);

    // --- IViewControlled, Timer ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    void timerCallback() override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void RenderOpenGL() override;
    void resized() override;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSlot;

    void SetBarColour(juce::Colour colour);

    /** A copy of what the next frame draws. */
    Frame GetFrame() const;
    bool IsFading() const noexcept { return mFading; }
    float GetFade() const noexcept { return mFade; }
    float GetStreamValue() const noexcept { return mStreamValue; }
    float GetMinFrequency() const noexcept { return mMinFrequency; }
    float GetMaxFrequency() const noexcept { return mMaxFrequency; }

protected:
    /** Whether the view is on screen: the fade only runs then. */
    virtual bool IsOnScreen() const { return isShowing(); }

private:
    /** The bound controller of `role`; null when the role is unbound. */
    DeclarativeUI::IParameterController* RoleController(int role) const;
    /** The role's value through its mapping; 0 when unbound. */
    float DisplayedValue(int role) const;
    void UpdateFrequencyAxis();
    void UpdateWindow();
    void UpdateShownCount();
    void OnFeedbackData();
    void OnStream();
    void StartFade();
    void StopFade();
    void SetFrameFade(float fade);

    float mMinFrequency = kMinFrequency;
    float mMaxFrequency = kMaxFrequency;
    // Message thread only.
    bool mFading = false;
    float mFade = 0.0f;
    float mStreamValue = 0.0f;

    mutable std::mutex mFrameLock;
    Frame mFrame;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
