#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/graphics/GlowShaderState.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/ScreenDrag.h"

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The base of the filter response screens: the magnitude response of one filter model over a
    logarithmic frequency axis, drawn through the OpenGL layer, with cutoff (horizontal) and
    resonance (vertical) edited by dragging on it.

    Parameters are bound by role ("Cutoff", "Resonance", "Cutoff_Cont", "Resonance_Cont", and
    the model's own roles); the _Cont roles are the ones the drag writes.
    @code
    <filterscreen_elm x="0" y="0" w="200" h="90" fg-color="ff40c0ff" draw-glow="1">
      <multiple_params param="Cutoff" title="Cutoff"/>
      <multiple_params param="Reso" title="Resonance"/>
      <multiple_params param="Mode" title="Mode"/>
    </filterscreen_elm>
    @endcode
    Message thread, except RenderOpenGL, which runs while the root view locks the message
    thread out for the frame. */
class IFilterScreen : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    /** The axis ends before any attribute is read. */
    static constexpr float kDefaultDbMin = -80.0f;
    static constexpr float kDefaultDbMax = 60.0f;
    /** The lowest power ratio taken before a logarithm: a notch is exactly zero at its centre,
        and the curve's values stay finite. */
    static constexpr float kPowerFloor = 1.0e-12f;
    /** The lowest cutoff the formulas divide by: a parameter without a mapping of its own maps
        onto 0 Hz. */
    static constexpr float kMinCutoff = 20.001f;

    IFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                  const DeclarativeUI::ParametersAttributes& parameters);
    ~IFilterScreen() override;

    /** Reads the attributes of the screen (from the node, else its predefined style). */
    void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared);
    using SmartComponent::InitFromXML;

    // --- model ---
    /** One dB value per frequency. */
    virtual void ComputeResponse(const std::vector<float>& frequencies, std::vector<float>& dB) const = 0;
    /** A bound parameter other than the four base roles changed. */
    virtual void OnParameterChanged(std::int32_t paramId, bool& dirty) = 0;
    virtual std::int32_t GetHorizontalDragParamId() const { return mCutoffContId; }
    virtual std::int32_t GetVerticalDragParamId() const { return mResonanceContId; }

    /** The frequency at position p (0 left, 1 right) of the axis. */
    float FrequencyAt(float position) const noexcept;
    /** Applies [min, max] when min < max and the pair is not the untouched default. */
    void SetDbRange(float minimum, float maximum);
    /** Rebuilds dB values, points, strips and fill. */
    void RebuildCurve();
    /** What each frame does first: the rebuild when the curve is dirty or empty. */
    void RebuildIfDirty();

    /** The id bound to `role` in the node's titled lists, -1 when none. */
    std::int32_t RoleId(std::string_view role) const;

    // --- read-outs ---
    const std::vector<float>& GetFrequencies() const noexcept { return mFrequencies; }
    const std::vector<float>& GetDbValues() const noexcept { return mDbValues; }
    const std::vector<juce::Point<float>>& GetCurvePoints() const noexcept { return mPoints; }
    const std::vector<float>& GetFillPolygon() const noexcept { return mFillPolygon; }
    const std::vector<float>& GetGlowStrip() const noexcept { return mGlowStrip; }
    const MappingTools::PotardMappingHolder& GetDbMapping() const noexcept { return mDbMapping; }
    const MappingTools::PotardMappingHolder& GetCutoffMapping() const noexcept { return mCutoffMapping; }
    float GetCutoff() const noexcept { return mCutoff; }
    float GetResonance() const noexcept { return mResonance; }
    bool IsDirty() const noexcept { return mDirty; }
    std::uint32_t GetFillColour() const noexcept { return mFillColour; }
    float GetFreqMin() const noexcept { return mFreqMin; }
    float GetFreqMax() const noexcept { return mFreqMax; }
    bool GetDrawShadows() const noexcept { return mDrawShadows; }
    bool GetDrawGlow() const noexcept { return mDrawGlow; }
    bool GetAdaptiveYAxis() const noexcept { return mAdaptiveYAxis; }
    float GetLineThickness() const noexcept { return mLineThickness; }
    float GetFillAlpha() const noexcept { return mFillAlpha; }
    const ScreenDrag& GetDrag() const noexcept { return mDrag; }

    /** The fill colour's "unset" marker: the curve colour is used. */
    static constexpr std::uint32_t kUnsetColour = 0x00FFFFFFu;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void RenderOpenGL() override;
    void OnOpenGLContextClosing() override;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSlot;

    // --- juce::Component ---
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

protected:
    /** One frame's drawing, in the screen's projection. */
    void RenderFrame();
    /** The plain value of a bound parameter through `mapping`. */
    float MappedValue(std::int32_t paramId, const MappingTools::PotardMappingHolder& mapping) const;
    /** When `paramId` is the bound `roleId`, its discrete index into `stored`; true when that
        changed `stored`. */
    bool TakeDiscreteIndex(std::int32_t paramId, std::int32_t roleId, int& stored) const;
    void RequestRepaint();
    /** The model's own roles read as their notifications would be, for a screen that must
        not draw its start values until the host first moves them. */
    void ReadOwnRoles(std::initializer_list<std::int32_t> ids);

    std::vector<std::string> mRoleNames;
    std::vector<std::int32_t> mRoleIds;
    std::int32_t mCutoffId = -1;
    std::int32_t mCutoffContId = -1;
    std::int32_t mResonanceId = -1;
    std::int32_t mResonanceContId = -1;
    float mCutoff = 1.0f;
    float mResonance = 1.0f;
    MappingTools::PotardMappingHolder mCutoffMapping;
    MappingTools::PotardMappingHolder mResonanceMapping;
    bool mDirty = false;

private:
    std::vector<float> mFrequencies;
    std::vector<float> mDbValues;
    std::vector<juce::Point<float>> mPoints;
    std::vector<float> mCurveStrip;
    std::vector<float> mGlowStrip;
    std::vector<float> mFillPolygon;
    std::uint32_t mFillColour = kUnsetColour;
    MappingTools::PotardMappingHolder mDbMapping {kDefaultDbMin, kDefaultDbMax, 1, 1.0f};
    bool mAdaptiveYAxis = false;
    float mConfiguredDbMax = kDefaultDbMax;
    bool mAutoRangePending = true;
    float mFreqMin = 20.0f;
    float mFreqMax = 20000.0f;
    float mLogFreqMin = 1.30103f;
    float mDecades = 3.0f;
    bool mDrawShadows = false;
    bool mDrawGlow = false;
    float mLineThickness = 4.0f;
    float mFillAlpha = 0.4f;
    GlowShaderState mGlow;
    ScreenDrag mDrag {750.0f};
};

/** The parameter attributes of a screen's node, read as every bound widget reads them. */
DeclarativeUI::ParametersAttributes ReadScreenParameters(const XmlNode& node, const std::string& title,
                                                         DeclarativeUI::SShared& shared);

/** The creator every filter screen shares: its parameters bound, then its attributes read. */
template <typename Screen>
std::unique_ptr<Screen> CreateFilterScreen(const XmlNode& element, const std::string& title,
                                           DeclarativeUI::SShared& shared)
{
    auto screen = std::make_unique<Screen>(title, shared.mParameterControllerGenerator,
                                           ReadScreenParameters(element, title, shared));
    screen->InitFromXML(element, shared);
    return screen;
}

/** The fixed-function state a screen's frame sets: y upwards over width x height, blending on;
    everything is put back when it goes. Render thread. */
class ScopedScreenProjection
{
public:
    ScopedScreenProjection(float width, float height, float depth);
    ~ScopedScreenProjection();
    ScopedScreenProjection(const ScopedScreenProjection&) = delete;
    ScopedScreenProjection& operator=(const ScopedScreenProjection&) = delete;
};

} // namespace Corvell::JuceCorvellLib
