#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The transfer curve of a tanh drive whose amount is a parameter, over four quadrants in the
    background colour split by a cross as wide as the curve; the curve is in the border colour.
    @code
    <distortion-screen title="Drive" param="Drive" w="100" h="100" bg-color="FF202020" border-color="FFFFA000"/>
    @endcode
    GUI thread only. */
class DistortionScreen : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr float kThickness = 3.0f;

    /** The creator of "distortion-screen": bound to the first parameter of the node. */
    static std::unique_ptr<DistortionScreen> Create(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared);

    DistortionScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                     std::int32_t paramId);
    ~DistortionScreen() override;

    /** The tanh drive of a normalized amount: 1 to 6 through a table of eleven steps. */
    static float DriveOf(float amount);
    float GetThickness() const noexcept { return mThickness; }

    void UpdateViewFromModel(std::int32_t paramId) override;
    void UpdateChildrenBounds() override;
    void PaintComponent(juce::Graphics& g) override;

private:
    float mThickness = kThickness;
    float mDrive = 0.0f;
};

} // namespace Corvell::JuceCorvellLib
