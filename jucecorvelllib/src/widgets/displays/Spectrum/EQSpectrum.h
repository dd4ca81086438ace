#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqBandHandles.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqFilterSet.h"
#include "jucecorvelllib/src/widgets/displays/Spectrum/Spectrum.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What the creator hands the equaliser display: its mode and the role of each parameter. */
struct EqSpectrumSetup
{
    EQSpectrumMode mode = EQSpectrumMode::kFeedback;
    std::vector<std::int32_t> streamIds;
    /** Feedback mode: one engine-computed curve per id. */
    std::vector<std::int32_t> feedbackIds;
    /** Feedback mode: receives the display width in pixels. */
    std::int32_t widthParamId = -1;
    EqParamRoles roles;
};

/** A spectrum with equaliser curves on top (XML tag "eq_spectrum"). "filter-curve-type" picks
    the mode: "feedback" draws curves the engine computes, "force-eq" computes a low shelf, bell
    and high shelf curve, "force-filter" a low-pass and high-pass curve, "simple-hp-lp" a
    trapezoid between two cutoffs; the last three edit their parameters through handles.
    @code
    <eq_spectrum title="Eq" x="0" y="0" w="400" h="200" filter-curve-type="simple-hp-lp"
                 nb-spectrum-streams="1">
      <multiple_params param="Out" title="Spectrum Stream 1"/>
      <multiple_params param="HpCut" title="High Pass Frequency"/>
      <multiple_params param="LpCut" title="Low Pass Frequency"/>
    </eq_spectrum>
    @endcode
    A drag holds one gesture per edited parameter from the press to the release. The handles
    need a bound stream: without one there is no frequency axis. Message thread only; the
    render hook reads the curves while the root view locks the message thread out. */
class EQSpectrum : public Spectrum
{
public:
    /** Throws when a stream id is not a stream data parameter. */
    EQSpectrum(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
               const EqSpectrumSetup& setup);
    ~EQSpectrum() override;

    static std::unique_ptr<EQSpectrum> Create(const XmlNode& element, const std::string& title,
                                              DeclarativeUI::SShared& shared);

    // --- SmartComponent ---
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;
    void RenderOpenGL() override;
    void UpdateChildrenBounds() override;
    void InitFromXML(DeclarativeUI::SShared& shared, const std::string& name, const XmlNode& node,
                     std::uint32_t colourCount) override;

    // --- IViewControlled, Timer ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    void GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const override;
    void GetParamDescriptionInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const override;
    void timerCallback() override;

    /** Binds the parameter that receives the band last grabbed; band 0 is selected. */
    void SetEditedBandParam(std::int32_t paramId);
    /** Rebuilds the computed curve of the force modes from the parameters. */
    void RebuildForcedCurve();
    /** The display the handles sit on, as laid out now. */
    EqDisplayAxis GetAxis() const;

    /** A label of the filter dB scale: its value and its centre in pixels from the top. */
    struct ScaleLabel
    {
        int db = 0;
        float y = 0.0f;
    };
    /** The labels of the filter dB scale on the right edge. */
    std::vector<ScaleLabel> GetFilterScaleLabels() const;

    EQSpectrumMode GetMode() const noexcept { return mHandles.GetMode(); }
    const EqBandHandles& GetHandles() const noexcept { return mHandles; }
    EqFilterSet& GetFilters() noexcept { return mFilters; }
    const EqFilterSet& GetFilters() const noexcept { return mFilters; }
    int GetSelectedBand() const noexcept { return mSelectedBand; }
    int GetGrabbedBand() const noexcept { return mGrabbedBand; }
    bool IsCurveDirty() const noexcept { return mCurveDirty; }
    float GetFilterMinDb() const noexcept { return mFilterMinDb; }
    float GetFilterMaxDb() const noexcept { return mFilterMaxDb; }
    bool HasRightClickControl() const noexcept { return mRightClickControl; }
    juce::Colour GetLegendColour() const noexcept { return mLegendColour; }
    juce::Colour GetControlPointsColour() const noexcept { return mControlPointsColour; }
    std::int32_t GetEditedBandParamId() const noexcept { return mEditedBandParamId; }

private:
    DeclarativeUI::IParameterController& ControllerFor(std::int32_t paramId) const;
    bool IsOwnForcedParam(std::int32_t paramId) const;
    void StoreMouse(const juce::MouseEvent& event);
    void RegisterEqSlots();
    void Write(const EqParamWrite& write);
    void DrawFilters(float height, float scale);
    void DrawFills();
    void DrawHpLpOutline(float scale);
    void DrawHandles(float scale);

    EqSpectrumSetup mSetup;
    EqBandHandles mHandles;
    EqFilterSet mFilters;
    std::int32_t mEditedBandParamId = -1;
    float mFilterMinDb = -30.0f;
    float mFilterMaxDb = 20.0f;
    juce::Colour mLegendColour { 0xFFFFE4C4u };
    juce::Colour mControlPointsColour { 0xFFFFFFFFu };
    bool mRightClickControl = false;
    bool mCurveDirty = false;
    juce::Point<int> mMouse { -100, -100 };
    int mGrabbedBand = -1;
    int mSelectedBand = -1;
    /** One per parameter of the grabbed band, from the press to the release. */
    std::vector<std::unique_ptr<DeclarativeUI::ParamGesture>> mDragGestures;
};

} // namespace Corvell::JuceCorvellLib
