#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A busy indicator (XML tag "spinner"): turns the component's drawable, an icon glyph of its
    text or its picture, around its centre once per "period" seconds while it spins and is
    visible.
    @code
    <spinner title="Busy" period="1.5" spinning="0" text="&#xf110;" text-font="fontawesome-webfont.ttf" w="20" h="20"/>
    <connect signal="LoadingStarted" src="Browser" slot="SetSpinning" dst="Busy"/>
    @endcode
    Stopping it through "SetSpinning" shows the drawable upright again; hiding it keeps the
    angle it had.
*/
class Spinner : public DeclarativeUI::SmartComponent, public juce::Timer
{
public:
    static constexpr int kTickMs = 20;

    /** Reads "spinning" (default true) and the required "period", an expression. */
    static std::unique_ptr<Spinner> Create(const XmlNode& element, const std::string& title,
                                           DeclarativeUI::SShared& shared);

    /** `period`: seconds per turn. A period that gives no finite step (0) leaves the drawable
        still, with a logged error. */
    Spinner(const std::string& name, float period);
    ~Spinner() override;

    void SetSpinning(bool spinning);
    bool IsSpinning() const noexcept { return mSpinning; }
    /** Radians added per tick. */
    float GetAngleStep() const noexcept { return mAngleStep; }
    /** Seconds per turn, as created. */
    float GetPeriod() const noexcept { return mPeriod; }

    void visibilityChanged() override;
    void timerCallback() override;
    /** A spinner that shows a picture and no text turns as a whole; a text turns by itself. */
    void PaintComponent(juce::Graphics& g) override;

private:
    bool mSpinning = true;
    float mPeriod = 0.0f;
    float mAngleStep = 0.0f;
};

} // namespace Corvell::JuceCorvellLib
