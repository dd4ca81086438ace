#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A light that shows a value between 0 and 1 (XML tag "led"). With an image it draws the
    image over its bounds at an opacity equal to the value; without one it fills its bounds
    with its background colour and an inner rectangle, inset by 15 % of its width, with its
    LED colour at that opacity.
    @code
    auto led = Led::Create(node, "VoiceLed", shared);   // "image" is optional
    led->SetValue(0.5f);
    @endcode
*/
class Led : public DeclarativeUI::SmartComponent
{
public:
    explicit Led(const std::string& name);

    /** Reads "image"; an image the image manager cannot find throws
        "Can't find image <image> for Led <title>". */
    static std::unique_ptr<Led> Create(const XmlNode* element, const std::string& title, DeclarativeUI::SShared& shared);

    void SetValue(float value);
    float GetValue() const noexcept { return mValue; }
    void SetLedColour(juce::Colour colour);
    juce::Colour GetLedColour() const noexcept { return mLedColour; }
    const std::string& GetImageName() const noexcept { return mImageName; }

    void PaintComponent(juce::Graphics& g) override;

private:
    float mValue = 0.0f;
    juce::Colour mLedColour {0xFFFF0000};
    std::string mImageName;
};

} // namespace Corvell::JuceCorvellLib
