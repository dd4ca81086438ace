#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The oscilloscope's display: one trace value per pixel column, a vertical zoom and the
    trace they make.

    Only what its OpenGL variant (OpenGLOscilloscope) draws from exists so far; reading the
    engine's feedback stream, the trigger, the period, the timers, the bound parameters and
    the software painting come with the "oscilloscope" widget itself. The display is cleared
    to zeros whenever the width changes.
*/
class Oscilloscope : public DeclarativeUI::SmartComponent
{
public:
    static constexpr std::uint32_t kTraceColour = 0xFF21DD98;
    static constexpr float kTraceThickness = 2.0f;

    explicit Oscilloscope(const std::string& name);

    /** Reads "zoom", a plain decimal number (no constants or expressions), default 1. A text
        that is no finite number is logged and leaves the zoom as it was. */
    void ReadZoom(const XmlNode* element);
    float GetZoom() const noexcept { return mZoom; }
    const std::vector<float>& GetDisplay() const noexcept { return mDisplay; }

    /** The trace's points for a component `height` high: (0, h), then (c, h - trunc(h * v[c] *
        zoom)) for every column c but the last, with h = height / 2 in whole pixels. Values
        that are not finite draw at the middle. */
    static std::vector<juce::Point<float>> TracePoints(const std::vector<float>& display, int height, float zoom);

    void UpdateChildrenBounds() override;

protected:
    std::vector<float> mDisplay;
    float mZoom = 1.0f;
};

} // namespace Corvell::JuceCorvellLib
