#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ControllerLookup.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The wavetable viewers' vertical drag of the table position: upwards raises the value by
    1 / 600 per pixel, the pointer moves without bounds during the drag and comes back to where
    it was pressed. The whole drag is one gesture of the parameter.
    Message thread. */
class WaveTablePositionDrag
{
public:
    static constexpr float kPixelsPerRange = 600.0f;

    void Press(DeclarativeUI::IViewControlled& view, std::int32_t paramId, const juce::MouseEvent& event)
    {
        mPress = event.getPosition();
        mLast = mPress;
        SliderPointer::Get().SetUnboundedMovement(event, true);
        mPressed = true;
        mParamId = paramId;
        DeclarativeUI::IParameterController* controller = FindController(view, paramId);
        mGestureOpen = controller != nullptr;
        if (controller != nullptr)
            controller->BeginGesture();
    }

    void Drag(DeclarativeUI::IViewControlled& view, const juce::MouseEvent& event)
    {
        const juce::Point<int> position = event.getPosition();
        if (DeclarativeUI::IParameterController* controller = mPressed ? FindController(view, mParamId) : nullptr)
        {
            const float delta = static_cast<float>(mLast.y - position.y) / kPixelsPerRange;
            view.SetParamValueById(mParamId, std::clamp(controller->GetValue() + delta, 0.0f, 1.0f), true);
        }
        mLast = position;
    }

    void Release(DeclarativeUI::IViewControlled& view, juce::Component& component, const juce::MouseEvent& event)
    {
        if (!mPressed)
            return;
        mPressed = false;
        if (DeclarativeUI::IParameterController* controller = mGestureOpen ? FindController(view, mParamId) : nullptr)
            controller->EndGesture();
        mGestureOpen = false;
        SliderPointer::Get().SetUnboundedMovement(event, false);
        SliderPointer::Get().SetScreenPosition(event, component.localPointToGlobal(mPress.toFloat()));
    }

private:
    // Looked up at every step: the view may be rebound while the button is down.
    static DeclarativeUI::IParameterController* FindController(DeclarativeUI::IViewControlled& view, std::int32_t id)
    {
        return DeclarativeUI::FindBoundController(view, id);
    }

    juce::Point<int> mPress;
    juce::Point<int> mLast;
    bool mPressed = false;
    std::int32_t mParamId = -1;
    bool mGestureOpen = false;
};

/** A wavetable viewer's component: its own mouse handling first, then the position drag of
    the parameter DraggedParamId names. */
class WaveTablePositionDragComponent : public DeclarativeUI::SmartComponent
{
public:
    explicit WaveTablePositionDragComponent(const std::string& name) : SmartComponent(name) {}

    void mouseDown(const juce::MouseEvent& event) override
    {
        SmartComponent::mouseDown(event);
        mDrag.Press(DraggedView(), DraggedParamId(), event);
    }

    void mouseDrag(const juce::MouseEvent& event) override
    {
        SmartComponent::mouseDrag(event);
        mDrag.Drag(DraggedView(), event);
    }

    void mouseUp(const juce::MouseEvent& event) override
    {
        SmartComponent::mouseUp(event);
        mDrag.Release(DraggedView(), *this, event);
    }

protected:
    /** The view whose parameters the drag writes: the component itself. */
    virtual DeclarativeUI::IViewControlled& DraggedView() = 0;
    /** The parameter a press starts dragging; -1 for none. */
    virtual std::int32_t DraggedParamId() const = 0;

private:
    WaveTablePositionDrag mDrag;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
