#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Two parameters shown as a room: a box in oblique projection whose size follows the first
    and whose faces grow opaque (up to half) with the second. No mouse handling.
    @code
    <reverb-screen title="Room" w="120" h="80" color="FFA0C0FF">
      <multiple_params param="RoomSize"/> <multiple_params param="Density"/>
    </reverb-screen>
    @endcode
    GUI thread only. */
class ReverbScreen : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr std::uint32_t kDefaultColour = 0xFF808080;

    /** Both parameters are required. */
    static std::unique_ptr<ReverbScreen> Create(const XmlNode& element, const std::string& title,
                                                DeclarativeUI::SShared& shared);

    ReverbScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, std::uint32_t colour);

    /** The front and back faces for the current size, in component pixels. */
    juce::Rectangle<int> GetFrontFace() const;
    juce::Rectangle<int> GetBackFace() const;

    void UpdateViewFromModel(std::int32_t paramId) override;
    void PaintComponent(juce::Graphics& g) override;

private:
    float mSize = 0.0f;
    float mDensity = 0.0f;
    std::uint32_t mColour;
};

} // namespace Corvell::JuceCorvellLib
