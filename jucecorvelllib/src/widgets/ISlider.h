#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The base of the slider views: a SmartComponent bound to its parameters, showing the
    normalised value (0..1) of the parameter at the shown index. A vertical drag or a wheel
    turn changes that value; a drag is one gesture of the parameter, begun at the press and
    ended at the release, and a wheel notch is a gesture of its own.
    @code
    class Knob : public ISlider
    {
        void PaintComponent(juce::Graphics& g) override { DrawArc(g, GetShownValue()); }
    };
    @endcode
    Views repaint in OnShownValueChanged. Message thread only.
*/
class ISlider : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    /** Pixels of vertical drag that cross the whole range. */
    static constexpr float kDragPixelsPerRange = 250.0f;
    /** Value change per unit of wheel delta (one notch of a mouse wheel is about 0.2). */
    static constexpr float kWheelValuePerDelta = 0.1f;

    /** Binds the ids and reads the main parameter's value at once; throws when the main
        parameter has no controller. */
    ISlider(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
            const std::vector<std::int32_t>& paramIds);
    ~ISlider() override;

    /** The value is drawn from the middle of the range rather than from its start. */
    virtual bool IsBipolar() const { return false; }

    /** Writes `value` to the bound parameter `paramId`: clamped to 0..1, a stepped parameter
        of n values takes step trunc(n × value) written as step / (n − 1). Answers the value
        written. */
    virtual float SetParamValue(float value, std::int32_t paramId);
    /** SetParamValue on the shown parameter. */
    float SetMainParamValue(float value);

    /** The value the slider shows; -1 before a parameter was read. */
    float GetShownValue() const noexcept { return mShownValue; }
    std::size_t GetShownParamIdx() const noexcept { return mShownParamIdx; }
    bool IsDragging() const noexcept { return mDragging; }

    /** The value a drag from `startValue` gives after `pixelsUp` pixels upwards, within 0..1. */
    static float DragValue(float startValue, float pixelsUp) noexcept;

    // --- IViewControlled ---
    /** Shows the value of the shown parameter when it changed, emitting "ParameterValueChanged". */
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

protected:
    /** The shown value changed; the base repaints. */
    virtual void OnShownValueChanged() { repaint(); }

private:
    std::int32_t ShownParamId() const;
    float ReadShownValue() const;
    void ShowValue(float value);

    std::size_t mShownParamIdx = 0;
    float mShownValue = -1.0f;
    bool mDragging = false;
    std::int32_t mDragParamId = -1;
    float mDragStartValue = 0.0f;
    float mDragStartY = 0.0f;
};

} // namespace Corvell::JuceCorvellLib
