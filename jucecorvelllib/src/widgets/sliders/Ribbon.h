#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A touch strip that springs back: its parameter rests at 0.5, follows the finger from where
    it landed (the full width is a travel of 0.5) and returns to 0.5 on release. A cursor image
    shows the position and goes one second after the value is back in the centre.
    @code
    <ribbon title="Bend" param="PitchBend" image="ribbon_cursor.png" x="0" y="0" w="201" h="24"/>
    @endcode
    The image is drawn in the square of the strip's height. GUI thread only. */
class Ribbon : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled, private juce::Timer
{
public:
    static constexpr float kRest = 0.5f;
    static constexpr int kHideDelayMs = 1000;

    /** The creator of "ribbon": throws CException without "image" or when the image is not found. */
    static std::unique_ptr<Ribbon> Create(const XmlNode& element, const std::string& title,
                                          DeclarativeUI::SShared& shared);

    Ribbon(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId);
    ~Ribbon() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** The component's rows with the cursor image. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** The value a drag to `x` gives after a press at `pressX`, for a strip `width` wide. */
    static float DragValue(int x, int pressX, int width);
    /** Where the cursor's left edge is drawn now; -1 while it is hidden. */
    int GetCursorLeft() const;

    bool IsCursorVisible() const noexcept { return mCursorVisible; }
    bool IsHideScheduled() const { return isTimerRunning(); }
    int GetPressX() const noexcept { return mPressX; }
    /** What the hide timer does when it fires. */
    void timerCallback() override;

private:
    /** The bound parameter's controller; null when there is none. */
    DeclarativeUI::IParameterController* Controller() const;
    float Value() const;
    /** The left edge of the image for the pointer at `x`, kept within the strip. */
    int ImageLeftFor(int x) const;

    bool mCursorVisible = false;
    int mPressX = -1;
    int mDragImageX = -1;
    bool mDragging = false;
    bool mPressed = false;
    bool mReleased = false;
};

} // namespace Corvell::JuceCorvellLib
