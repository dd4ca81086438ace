#pragma once

#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A knob that shows its value as a short thumb arc sliding along its ring, drawn in the
    foreground colour over a ring in the background colour.
    @code
    <slidingknob param="Pan" thumb-angle="0.3" thumb-position="centered" fg-color="white"/>
    @endcode
    The thumb is "thumb-angle" radians long; "thumb-position" aligns it to the value:
    "standard" keeps it inside the ring, "centered" centres it on the value, "left" ends it
    there and "right" starts it there. It cannot be bipolar. Message thread only. */
class SlidingKnob : public SoftKnob
{
public:
    static constexpr std::string_view kViewName = "slidingknob";
    static constexpr float kDefaultThumbAngle = 0.15707964f;

    enum ThumbPosition : std::int32_t
    {
        kThumbStandard = 0,
        kThumbCentered = 1,
        kThumbLeft = 2,
        kThumbRight = 3
    };

    using SoftKnob::SoftKnob;

    /** The soft knob's attributes, then the thumb's; a bipolar knob or an unknown position
        throws CException. */
    void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared) override;
    /** The table "slidingknob": the soft knob's rows and the thumb's. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    /** Ring, thumb and learn overlay; nothing else of the soft knob. */
    void PaintComponent(juce::Graphics& g) override;

    /** "standard", "centered", "left" or "right" (exactly) to its value. */
    static std::int32_t ParseThumbPosition(const std::string& text, const std::string& sliderName);
    /** The thumb's start and length as fractions of the ring for shown value `value`. */
    std::pair<float, float> GetThumbSpan(float value) const noexcept;

    float mThumbAngle = kDefaultThumbAngle;
    std::int32_t mThumbPosition = kThumbStandard;
};

} // namespace Corvell::JuceCorvellLib
