#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdint>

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
        if (!DeclarativeUI::IsBoundParamId(id))
            return nullptr;
        for (auto& entry : view.GetBoundParameters())
            if (entry.mParamId == id && entry.mController)
                return entry.mController.get();
        return nullptr;
    }

    juce::Point<int> mPress;
    juce::Point<int> mLast;
    bool mPressed = false;
    std::int32_t mParamId = -1;
    bool mGestureOpen = false;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
