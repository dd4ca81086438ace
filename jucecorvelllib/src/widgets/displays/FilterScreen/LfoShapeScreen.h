#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/ScreenDrag.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One cycle of an LFO's waveform, drawn through the OpenGL layer (tag "lfoscreen"): a morph
    between neighbouring waveforms of the "waveforms" list, warped by symmetry and shifted by
    phase, optionally smoothed, over a gradient fill and an axis, with a dot at the running
    phase and an optional fade-in overlay. Vertical drags edit the shape, horizontal ones the
    symmetry.
    @code
    <lfoscreen x="0" y="0" w="160" h="60" waveforms="Sine,Triangle,Saw" fg-color="ffffa040">
      <multiple_params param="LfoShape" title="Shape"/>
      <multiple_params param="LfoShape" title="ShapeEdit"/>
      <multiple_params param="LfoPhaseOut" title="PhaseFeedback"/>
    </lfoscreen>
    @endcode
    Message thread, except RenderOpenGL (see IFilterScreen). */
class LfoShapeScreen : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    enum Role : int
    {
        kShape,
        kSymmetry,
        kShapeEdit,
        kSymmetryEdit,
        kUnipolar,
        kPhase,
        kSetting,
        kSmooth,
        kKeyTrack,
        kFade,
        kPhaseFeedback,
        kValueFeedback,
        kRoleCount
    };
    enum Waveform : int
    {
        kSine,
        kTriangle,
        kSquare,
        kSampleAndHold,
        kSaw,
        kRamp,
        kWaveformCount
    };

    static std::unique_ptr<LfoShapeScreen> Create(const XmlNode& element, const std::string& title,
                                                  DeclarativeUI::SShared& shared);
    /** Throws CException with more than 12 bound parameters; unknown role names are ignored. */
    LfoShapeScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                   const std::vector<std::int32_t>& ids, const std::vector<std::string>& roleNames);
    ~LfoShapeScreen() override;

    virtual void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared);
    using ADrawable::InitFromXML;
    virtual void DrawFill(float width, juce::Colour colour);
    virtual void DrawCurve(juce::Colour colour);

    /** The waveform's value at position p in [0, 1). */
    static float WaveformValue(int waveform, float p) noexcept;
    /** Recomputes the display curve, its strip and fill. */
    void RebuildCurve();

    std::int32_t GetRoleId(Role role) const noexcept { return mRoleIds[static_cast<std::size_t>(role)]; }
    const std::vector<int>& GetWaveforms() const noexcept { return mWaveforms; }
    const std::vector<float>& GetDisplay() const noexcept { return mDisplay; }
    const std::vector<float>& GetTable(int waveform) const { return mTables.at(static_cast<std::size_t>(waveform)); }
    const std::vector<float>& GetFillPolygon() const noexcept { return mFillPolygon; }
    float GetShapePosition() const noexcept { return mShapePosition; }
    float GetSymmetry() const noexcept { return mSymmetry; }
    float GetSampleAndHoldAmount() const noexcept { return mSampleAndHold; }
    float GetSmoothDisplay() const noexcept { return mSettingValues[0]; }
    float GetKeyTrackDisplay() const noexcept { return mSettingValues[1]; }
    float GetFadeDisplay() const noexcept { return mSettingValues[2]; }
    int GetSetting() const noexcept { return mSetting; }
    bool IsUnipolar() const noexcept { return mUnipolar; }
    bool IsDirty() const noexcept { return mDirty; }
    bool IsFadeCurveVisible() const noexcept { return mFadeCurveVisible; }
    std::uint32_t GetFadeColour() const noexcept { return mFadeColour; }
    bool GetDrawFill() const noexcept { return mDrawFill; }
    bool GetDrawSampleAndHold() const noexcept { return mDrawSampleAndHold; }
    float GetAxisThickness() const noexcept { return mAxisThickness; }
    float GetMargin() const noexcept { return mMargin; }
    float GetAmplitude() const noexcept { return mAmplitude; }
    const ScreenDrag& GetDrag() const noexcept { return mDrag; }

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void RenderOpenGL() override;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSlot;

    // --- juce::Component ---
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

private:
    /** One frame's drawing, in the screen's projection. */
    void RenderFrame();
    float Normalized(Role role) const;
    /** What a change of the role's parameter does to the screen. */
    void OnRoleChanged(Role role);
    void RequestRepaint();

    std::array<std::int32_t, kRoleCount> mRoleIds {};
    float mShapePosition = 0.0f;
    float mSymmetry = 0.5f;
    bool mUnipolar = false;
    std::vector<int> mWaveforms;
    float mSampleAndHold = 0.0f;
    float mPhaseFeedback = 0.0f;
    float mValueFeedback = 0.0f;
    float mPhase = 0.0f;
    int mSetting = 0;
    /** Smooth, KeyTrack and Fade, in that order. */
    std::array<float, 3> mSettingValues {};
    bool mFadeCurveVisible = false;
    std::uint32_t mFadeColour = 0xFFFFFFFFu;
    std::array<std::vector<float>, kWaveformCount> mTables;
    std::vector<float> mDisplay;
    bool mDrawFill = true;
    bool mDrawSampleAndHold = true;
    float mMargin = 0.0f;
    float mAmplitude = 1.0f;
    float mAxisThickness = 1.0f;
    std::vector<float> mCurveStrip;
    std::vector<float> mFillPolygon;
    bool mDirty = false;
    ScreenDrag mDrag {600.0f};
};

} // namespace Corvell::JuceCorvellLib
