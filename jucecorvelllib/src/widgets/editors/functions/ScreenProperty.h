#pragma once

namespace Corvell::JuceCorvellLib
{

/** The drawing area of a function editor in pixels: its size and the inset kept free on every
    side. The usable area runs from (margin, margin) to (width - margin, height - margin).
    @code
    ScreenProperty screen;
    screen.Init(200.0f, 100.0f, 5.0f);   // usable width 190, usable height 90
    @endcode */
class ScreenProperty
{
public:
    virtual ~ScreenProperty() = default;

    /** Stores the geometry; overrides derive their own measures from it. */
    virtual void Init(float width, float height, float margin);

    /** The usable width and height (the size less the margin on both sides). */
    float UsableWidth() const noexcept { return mWidth - 2.0f * mMargin; }
    float UsableHeight() const noexcept { return mHeight - 2.0f * mMargin; }

    float mWidth = 0.0f;
    float mHeight = 0.0f;
    float mMargin = 0.0f;
};

} // namespace Corvell::JuceCorvellLib
