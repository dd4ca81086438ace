#pragma once

#include "orrerycommon/src/gui/IFXScreen.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

/** One sine period drawn twice, the copies apart by the delay, over a fill under the second
    copy whose strength follows the feedback. The curve depends on the size only: parameter
    changes move the copies, they do not rebuild it.
    @code
    <flangerscreen x="0" y="0" w="120" h="60" line-thickness="2">
      <multiple_params param="FlDelay"/>    <multiple_params param="FlDelay"/>
      <multiple_params param="FlFeedback"/> <multiple_params param="FlFeedback"/>
    </flangerscreen>
    @endcode */
class FlangerScreen : public IFXScreen
{
public:
    enum Role : int
    {
        kDelayView = 0,
        kDelayControl = 1,
        kFeedbackView = 2,
        kFeedbackControl = 3
    };
    static constexpr float kDefaultLineThickness = 3.0f;

    /** The x offsets of the two copies of a view `width` wide at delay d (0 .. 1); the fill lies
        under the second. */
    struct Offsets
    {
        float mFirst = 0.0f;
        float mSecond = 0.0f;
    };
    static Offsets CopyOffsets(float delay, float width) noexcept;
    /** The sine period, one point per pixel over width - gap; none without that width. */
    static CurveGeometry BuildWave(float width, float innerHeight, float paddingY, float thickness);

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<FlangerScreen> Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared);
    FlangerScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                  const std::vector<std::int32_t>& boundIds);

    void ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared) override;
    juce::Point<float> ComputePadding(float width, float height) const override;
    int GetHorizontalDragParamIndex() const override { return kDelayControl; }
    int GetVerticalDragParamIndex() const override { return kFeedbackControl; }
    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateChildrenBounds() override;

    float GetDelay() const;
    float GetFeedback() const;
    float GetLineThickness() const noexcept { return mLineThickness; }

protected:
    FlangerScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                  const std::vector<std::string>& declaredNames, const std::vector<std::int32_t>& boundIds);

    void BuildGeometry() override;
    void DrawFill() override;
    void DrawBackground() override;
    void DrawStroke() override;
    void DrawOverlay() override;
    void TakeRenderState() override;

    /** What the render thread draws the copies from. */
    virtual float RenderDelay() const noexcept { return mRenderDelay; }
    virtual float RenderFillAlpha() const noexcept { return 0.3f * mRenderFeedback + 0.1f; }
    virtual float RenderThickness() const noexcept { return mRenderLineThickness; }
    /** Extra copies drawn while the second copy's translation is on the matrix. */
    virtual void DrawAroundSecondCopy() {}
    /** Undoes the fill's translation if the fill did not run (no fill polygon). */
    void PopFillMatrix();

    float mLineThickness = kDefaultLineThickness;

private:
    float mDelay = 0.0f;
    float mFeedback = 0.0f;
    float mRenderDelay = 0.0f;
    float mRenderFeedback = 0.0f;
    float mRenderLineThickness = kDefaultLineThickness;
    /** Set by every resize, cleared by the rebuild it asks for. */
    std::atomic<bool> mRebuild {false};
    /** DrawBackground's translation for the fill is still on the matrix stack. */
    bool mFillMatrixPushed = false;
};

/** The flanger's picture at full spread, with faint copies either side of the second wave as
    far apart as the depth and as strong as the rate.
    @code
    <wisteriachorusscreen x="0" y="0" w="120" h="60" depth-color="80FFFFFF">
      <multiple_params param="ChRateHz"/>    <multiple_params param="ChRateSynced"/>
      <multiple_params param="ChRateHz"/>    <multiple_params param="ChRateSynced"/>
      <multiple_params param="ChSync"/>
      <multiple_params param="ChDepth"/>     <multiple_params param="ChDepth"/>
    </wisteriachorusscreen>
    @endcode */
class WisteriaChorusScreen : public FlangerScreen
{
public:
    enum Role : int
    {
        kRateHzView = 0,
        kRateSyncedView = 1,
        kRateHzControl = 2,
        kRateSyncedControl = 3,
        kSync = 4,
        kDepthView = 5,
        kDepthControl = 6
    };
    static constexpr std::uint32_t kDefaultDepthColour = 0xFFFFFFFFu;
    static constexpr int kFaintCopiesPerSide = 5;

    struct State
    {
        float mRate = 0.0f;
        float mDepth = 0.0f;
        bool mSynced = false;
    };
    struct FaintCopy
    {
        /** From the second wave. */
        float mOffset = 0.0f;
        std::uint8_t mAlpha = 0;
    };
    /** The ten faint copies of a view `width` wide, nearest first on each side. */
    static std::vector<FaintCopy> FaintCopies(const State& state, float width, std::uint8_t depthAlpha);

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<WisteriaChorusScreen> Create(const XmlNode& element, const std::string& title,
                                                        DeclarativeUI::SShared& shared);
    WisteriaChorusScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                         const std::vector<std::int32_t>& boundIds);

    void ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared) override;
    int GetHorizontalDragParamIndex() const override;
    int GetVerticalDragParamIndex() const override { return kDepthControl; }
    void UpdateViewFromModel(std::int32_t paramId) override;

    State GetState() const;
    std::uint32_t GetDepthColour() const;

protected:
    void DrawAroundSecondCopy() override;
    void TakeRenderState() override;
    float RenderDelay() const noexcept override { return 1.0f; }
    float RenderFillAlpha() const noexcept override { return 0.4f; }
    float RenderThickness() const noexcept override { return 3.0f; }

private:
    State mState;
    std::uint32_t mDepthColour = kDefaultDepthColour;
    State mRenderState;
    std::uint32_t mRenderDepthColour = kDefaultDepthColour;
};

/** The stereo width as a fan from the bottom centre, from a sliver to a half ellipse.
    @code
    <stereopanscreen x="0" y="0" w="120" h="60">
      <multiple_params param="Width"/> <multiple_params param="Width"/>
    </stereopanscreen>
    @endcode */
class StereoPanScreen : public IFXScreen
{
public:
    enum Role : int
    {
        kView = 0,
        kControl = 1
    };

    /** The fan's half angle at value v: pi / 200 at 0, pi / 2 at 1. */
    static float HalfAngle(float value) noexcept;
    static CurveGeometry BuildFan(float halfAngle, float width, float paddingY, float innerWidth, float innerHeight,
                                  float scale);

    static const std::vector<std::string>& DeclaredNames();
    static std::unique_ptr<StereoPanScreen> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);
    StereoPanScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& boundIds);

    juce::Point<float> ComputePadding(float width, float height) const override;
    int GetVerticalDragParamIndex() const override { return kControl; }
    void UpdateViewFromModel(std::int32_t paramId) override;
    float GetHalfAngle() const;

protected:
    void BuildGeometry() override;
    void DrawFill() override;
    void DrawBackground() override;
    void TakeRenderState() override;

private:
    float mHalfAngle = HalfAngle(0.0f);
    float mRenderHalfAngle = HalfAngle(0.0f);
    /** The arc points, for the fan. */
    std::vector<juce::Point<float>> mArc;
};

} // namespace Corvell::JuceCorvellLib::OrreryCommon
