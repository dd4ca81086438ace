#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SShared;
}

namespace Corvell::JuceCorvellLib::OrreryCommon
{

/** A three-band compressor with a lower and an upper threshold per band, drawn in software as a
    level scale: lines every 10 units, one column per band, the thresholds as handles dragged up
    and down, and beyond each threshold the scale squeezed by that side's ratio (dragged on the
    zone itself).
    @code
    <multibandcompscreen x="0" y="0" w="300" h="120" border-color="FF404040" alpha-color="FF60C0FF">
      <multiple_params param="LowBelowThresh"/> <multiple_params param="LowBelowRatio"/> ...
      <multiple_params param="LowOn"/> <multiple_params param="HighOn"/> <multiple_params param="Mode"/>
    </multibandcompscreen>
    @endcode
    The parameters follow DeclaredNames(); the low band's below threshold, below ratio and
    above ratio must be bound, as their display mappings are those of every band.
    Message thread only. */
class MultiBandCompScreen : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlledWithParamList
{
public:
    static constexpr int kBandCount = 3;
    static constexpr int kSideCount = 2;
    static constexpr int kHandleCount = kBandCount * kSideCount;
    static constexpr int kBandItemCount = 12;
    /** The hovered item while no item is hovered. */
    static constexpr int kNoItem = 12;
    static constexpr int kLowOnOff = 12;
    static constexpr int kHighOnOff = 13;
    static constexpr int kMode = 14;
    static constexpr std::uint32_t kAlphaColourNotSet = 0x00FFFFFFu;
    static constexpr float kRatioDragPixels = 600.0f;
    static constexpr float kFineRatioDragPixels = 6000.0f;
    /** The scale shows this many threshold units beyond both ends. */
    static constexpr float kScaleOverhang = 5.0f;

    enum Side : int
    {
        kBelow = 0,
        kAbove = 1
    };

    /** Band·4 + side·2 + kind (0 threshold, 1 ratio). */
    static constexpr int ItemIndex(int band, int side, int kind) noexcept { return band * 4 + side * 2 + kind; }
    static constexpr int HandleIndex(int band, int side) noexcept { return band * kSideCount + side; }

    /** What the layout reads: the component size and the normalised values of every item. */
    struct LayoutInput
    {
        float mWidth = 0.0f;
        float mHeight = 0.0f;
        float mLowOn = 1.0f;
        float mHighOn = 1.0f;
        float mMode = 0.0f;
        /** Normalised thresholds by HandleIndex. */
        std::array<float, kHandleCount> mThresholds {};
    };
    using Handles = std::array<juce::Rectangle<float>, kHandleCount>;

    /** The handles in component pixels; hidden ones are empty rectangles at the origin. */
    static Handles ComputeHandles(const LayoutInput& input, const MappingTools::PotardMappingHolder& threshold,
                                  const MappingTools::PotardMappingHolder& scale);
    /** The level range drawn in the zone beyond a handle centred at `centreY`, squeezed by the
        side's mapped ratio `ratio`. */
    static std::pair<float, float> ZoneRange(int side, float centreY, float height, float ratio,
                                             const MappingTools::PotardMappingHolder& scale);

    /** The scale of a rectangle: either a filled block (lines too dense to tell apart) or lines. */
    struct ScalePlan
    {
        bool mFilled = false;
        /** How far the border colour moves towards the fill colour when filled. */
        float mBlend = 0.0f;
        /** The line centres, in pixels. */
        std::vector<float> mLines;
    };
    static ScalePlan PlanScale(const juce::Rectangle<float>& area, const MappingTools::PotardMappingHolder& mapping,
                               float thickness);

    /** The item under `point`, or kNoItem: a handle gives its threshold, the zone beyond it its
        ratio; handles in band then side order, the first match wins. */
    static int HitItem(const Handles& handles, juce::Point<float> point);
    /** The value a drag gives. */
    static float DragValue(float start, float deltaY, bool threshold, float height, bool fine) noexcept;

    static const std::vector<std::string>& DeclaredNames();
    /** The creator of "multibandcompscreen"; throws when a parameter whose mapping the screen
        copies is not bound. */
    static std::unique_ptr<MultiBandCompScreen> Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared);
    /** `boundIds` in the order of DeclaredNames(); unbound mapping sources leave 0 .. 1. */
    MultiBandCompScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                        const std::vector<std::int32_t>& boundIds);
    ~MultiBandCompScreen() override;

    /** Reads hexadecimal ARGB text; anything else is logged and keeps the colour. */
    bool SetAlphaColor(const std::string& text);
    std::uint32_t GetAlphaColour() const noexcept { return mAlphaColour; }
    const Handles& GetHandles() const noexcept { return mHandles; }
    int GetHoveredItem() const noexcept { return mHovered; }
    const MappingTools::PotardMappingHolder& GetScaleMapping() const noexcept { return mScaleMapping; }
    /** Lays the handles out again from the parameters, takes the ratios and repaints. */
    void Layout();

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** The parameter through its own display mapping and precision. */
    std::string GetParamValueText(std::int32_t paramId) const override;
    /** The hovered item's parameter; -1 while none is hovered. */
    std::int32_t GetTooltipParamId() const override;
    void GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const override;
    void GetParamDescriptionInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const override;

    // --- SmartComponent ---
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

private:
    bool IsBound(int index) const;
    /** A threshold or ratio item with a parameter. */
    bool IsItemBound(int item) const;
    /** The normalised value of the declared index; 0 when unbound. */
    float Value(int index) const;
    void SetValue(int index, float value);
    /** After a threshold moved: the band's other threshold follows so that below <= above. */
    void KeepThresholdsOrdered(int item);
    bool IsItemShown(int item) const;
    /** Paint reads the mapped ratios from here, not from the parameters. */
    void RefreshRatios();
    static void PaintScale(juce::Graphics& g, const juce::Rectangle<float>& area,
                           const MappingTools::PotardMappingHolder& mapping, float thickness, juce::Colour border,
                           juce::Colour fill);
    void SetHovered(int item);
    /** The tooltip line's parameter and title for the hovered item; none while none is. */
    std::optional<DeclarativeUI::ParamInfoRecord> HoveredRecord() const;
    void EndDrag(const juce::MouseEvent* event);

    MappingTools::PotardMappingHolder mRatioBelowMapping;
    MappingTools::PotardMappingHolder mRatioAboveMapping;
    MappingTools::PotardMappingHolder mThresholdMapping;
    MappingTools::PotardMappingHolder mScaleMapping;
    Handles mHandles {};
    /** Mapped ratios by HandleIndex. */
    std::array<float, kHandleCount> mRatios {};
    int mHovered = kNoItem;
    /** The item being dragged, kNoItem when none. */
    int mDragged = kNoItem;
    juce::Point<float> mAnchor;
    juce::Point<float> mPressScreenPosition;
    float mStartValue = 0.0f;
    std::uint32_t mAlphaColour = kAlphaColourNotSet;
    /** The element's own tooltip flag; hovering only narrows it. */
    bool mTooltipAllowed = true;
    std::optional<DeclarativeUI::ParamGesture> mGesture;
    std::optional<DeclarativeUI::ParamGesture> mPushedGesture;
};

} // namespace Corvell::JuceCorvellLib::OrreryCommon
