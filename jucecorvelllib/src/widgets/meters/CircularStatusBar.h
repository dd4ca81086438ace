#pragma once

#include "jucecorvelllib/src/widgets/meters/IPollingStatusBar.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

/** An arc from the top, clockwise, over the value's share of the circle.
    @code <circularstatusbar title="Busy" radius="10" thickness="2" x="0" y="0" w="24" h="24"/> @endcode */
class CircularStatusBar : public IPollingStatusBar
{
public:
    explicit CircularStatusBar(const std::string& name = {});
    ~CircularStatusBar() override;

    void PaintComponent(juce::Graphics& g) override;

    void SetRadius(float radius) noexcept { mRadius = radius; }
    float GetRadius() const noexcept { return mRadius; }
    void SetThickness(float thickness) noexcept { mThickness = thickness; }
    float GetThickness() const noexcept { return mThickness; }

private:
    float mRadius = 0.0f;
    float mThickness = 1.0f;
};

} // namespace Corvell::JuceCorvellLib
