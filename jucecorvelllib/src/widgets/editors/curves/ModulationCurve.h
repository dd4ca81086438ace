#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The colours of a modulation curve; transparent black, that is nothing drawn, unless set. */
struct ModulationCurveAttributes
{
    std::uint32_t mLineColour = 0;
    std::uint32_t mArrowColour = 0;
    std::uint32_t mBackgroundColour = 0;
};

/** A three-point curve held in four parameters: the start level (x 0), the middle control
    point (x and y) and the end level (x 1), drawn as a quadratic curve over two axis arrows.
    @code
    <modulation-curve title="Shape" line-color="ffffffff" arrow-color="80ffffff">
      <multiple_params param="StartLevel"/> <multiple_params param="MiddleX"/>
      <multiple_params param="MiddleY"/> <multiple_params param="EndLevel"/>
    </modulation-curve>
    @endcode
    A press near a point (within a squared distance of 0.02 in value units) takes it there;
    a drag moves it by the mouse travel, kept within [0, 1]. The view shows the values from
    x -0.055 to 1.045 and y -0.1 to 1.1. GUI thread only. */
class ModulationCurve : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    enum PointRole : std::int32_t
    {
        kNoPoint = -1,
        kStartPoint = 1,
        kMiddlePoint = 2,
        kEndPoint = 3
    };
    static constexpr std::size_t kParamCount = 4;

    /** "line-color", "arrow-color" and "background-color" of the element or its style. */
    static ModulationCurveAttributes GetModulationCurveAttribute(const XmlNode& element, DeclarativeUI::SShared& shared);
    /** The creator of "modulation-curve". */
    static std::unique_ptr<ModulationCurve> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);

    /** Throws CException with fewer than four parameters. */
    ModulationCurve(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds, const ModulationCurveAttributes& attributes);
    ~ModulationCurve() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** The component's rows with the three colours. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    juce::Colour GetLineColour() const { return juce::Colour(mAttributes.mLineColour); }
    void SetLineColour(juce::Colour colour);
    juce::Colour GetArrowColour() const { return juce::Colour(mAttributes.mArrowColour); }
    void SetArrowColour(juce::Colour colour);
    juce::Colour GetBackgroundColour() const { return juce::Colour(mAttributes.mBackgroundColour); }
    void SetBackgroundColour(juce::Colour colour);

    /** The pixel of a value point. */
    juce::Point<int> PixelOf(float x, float y) const;
    /** A mouse position in value units. */
    juce::Point<float> ValueAt(juce::Point<int> mouse) const;

    float GetStartLevel() const noexcept { return mStartLevel; }
    float GetMiddleX() const noexcept { return mMiddleX; }
    float GetMiddleY() const noexcept { return mMiddleY; }
    float GetEndLevel() const noexcept { return mEndLevel; }
    std::int32_t GetDraggedPoint() const noexcept { return mDraggedPoint; }
    const ModulationCurveAttributes& GetAttributes() const noexcept { return mAttributes; }

private:
    enum ParamIndex : std::int32_t
    {
        kStartLevel = 0,
        kMiddleX = 1,
        kMiddleY = 2,
        kEndLevel = 3
    };

    /** The controller of parameter `index`; null when it is not bound. */
    DeclarativeUI::IParameterController* Controller(std::int32_t index) const;
    void ReadValues();
    /** The point taken to `position`, its parameters written without a refresh. */
    void MovePoint(juce::Point<float> position);
    void ForEachParamOfPoint(const std::function<void(std::int32_t)>& action) const;

    ModulationCurveAttributes mAttributes;
    float mStartLevel = 0.0f;
    float mMiddleX = 0.0f;
    float mMiddleY = 0.0f;
    float mEndLevel = 0.0f;
    std::int32_t mDraggedPoint = kNoPoint;
    juce::Point<float> mPressPoint;
    juce::Point<float> mPointAtPress;
};

} // namespace Corvell::JuceCorvellLib
