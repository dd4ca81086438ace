#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

/** One of the two handles that mark a loop over an editor: index 0 the loop start, 1 the loop
    end. It draws nothing (its owner paints the loop around it) and reports its mouse input to
    its owner, which decides where it goes.
    @code
    mStartPin = std::make_unique<LooperPin>(name + "StartPin", 0, this);
    void PinDragged(int pin, juce::Point<int> topLeft) override { ...snap, then place the pin... }
    @endcode
    Message thread only. */
class LooperPin : public DeclarativeUI::SmartComponent
{
public:
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual void PinPressed(int pin) = 0;
        /** Answers the pin that was being dragged. */
        virtual int PinReleased(int pin) = 0;
        /** Where the user drags the pin's top-left corner to, in the owner's coordinates. */
        virtual void PinDragged(int pin, juce::Point<int> position) = 0;
    };

    LooperPin(std::string name, int index, Owner* owner);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    /** The owner sizes and places the pin. */
    void UpdateChildrenBounds() override {}

    int GetIndex() const noexcept { return mIndex; }

private:
    int mIndex;
    Owner* mOwner;
    juce::Point<int> mDragStart;
};

} // namespace Corvell::JuceCorvellLib
