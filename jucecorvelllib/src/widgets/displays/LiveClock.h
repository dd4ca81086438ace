#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** A round dial whose hand shows a parameter read as a phase (0 to 1 is one turn, clockwise
    from 12 o'clock), trailing a fading pie of its last 16 positions.
    @code
    <liveclock title="Phase" param="LfoPhase" x="0" y="0" w="40" h="40" bg-color="ff303030" fg-color="ffffa000"/>
    @endcode
    It redraws only when the parameter changes. Message thread only. */
class LiveClock : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr std::size_t kMaxAngles = 16;

    LiveClock(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId);
    ~LiveClock() override;

    static std::unique_ptr<LiveClock> Create(const XmlNode& element, const std::string& title,
                                             DeclarativeUI::SShared& shared);

    /** The trail in radians, newest first; a wrapped phase keeps counting down by whole turns. */
    const std::deque<double>& GetAngles() const noexcept { return mAngles; }

    void UpdateViewFromModel(std::int32_t paramId) override;
    void PaintComponent(juce::Graphics& g) override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

private:
    std::deque<double> mAngles;
};

} // namespace Corvell::JuceCorvellLib
