#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A five-point envelope of four timed segments with a fixed sustain gap before the last one,
    drawn as a glowing line over a gradient; each point drags its segment's duration
    (horizontally) and its level (vertically).
    @code
    <envelopeeditor title="Env" w="300" h="100" line-color="FF40C0FF" y5-locked="1">
      <multiple_params param="L0"/> <multiple_params param="D1"/> <multiple_params param="L1"/> ...
    </envelopeeditor>
    @endcode
    The list holds, by position: L0, D1, L1, D2, L2, D3, L3, D4, L4, an alternative D4 and the
    switch that selects it; all eleven are required. GUI thread only. */
class EnvelopeEditor : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    struct Attributes
    {
        std::uint32_t mLineColour = 0;
        std::int32_t mPrecisionNormal = -1;
        std::int32_t mPrecisionFine = -5;
        bool mLockLastLevel = false;
    };

    static constexpr std::size_t kParamCount = 11;

    static std::unique_ptr<EnvelopeEditor> Create(const XmlNode& element, const std::string& title,
                                                  DeclarativeUI::SShared& shared);
    static Attributes ReadAttributes(const XmlNode& element, const DeclarativeUI::SShared& shared);

    EnvelopeEditor(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                   const std::vector<std::int32_t>& paramIds, const Attributes& attributes);

    /** Point k (1 to 5) in envelope units: x from the durations, y its level. */
    juce::Point<float> GetPoint(int point) const;
    /** The pixel of an envelope position. */
    juce::Point<int> ToPixel(juce::Point<float> value) const;
    /** 1 to 5 while a point is dragged, -1 otherwise. */
    int GetGrabbedPoint() const noexcept { return mGrabbedPoint; }

    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void RefreshPoint(int point);
    void UpdatePointX();
    float ReadPosition(std::size_t position) const;
    juce::Point<float> ToEnvelope(juce::Point<float> mouse) const;
    int FindPoint(juce::Point<float> value) const;
    /** The list positions that point k edits: its duration (none for point 1) and its level. */
    std::vector<std::size_t> PointPositions(int point) const;

    std::vector<std::int32_t> mParamIds;
    Attributes mAttributes;
    std::array<float, 5> mLevels {};
    std::array<float, 4> mDurations {};
    /** Points 1 to 5, then the end of the sustain gap. */
    std::array<float, 6> mPointX {};
    std::int32_t mUseAltDuration = 0;
    std::int32_t mGrabbedPoint = -1;
    std::int32_t mPrecision = -1;
    juce::Point<float> mMouseDown;
    float mDragStartDuration = 0.0f;
    float mDragStartLevel = 0.0f;
    std::int32_t mPointDiameter = 0;
};

} // namespace Corvell::JuceCorvellLib
