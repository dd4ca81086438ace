#pragma once

#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A soft knob whose background and centre are pictures: a tinted background image, a centre
    picture with a hover variant, and a picture shown while the pointer is on the value ring.
    @code
    <softimageknob param="Volume" bg-image="images/knob_bg.png" center-image="images/cap.png"
                   center-image-x="10" center-image-y="10" span-hover-image="images/glow.png"/>
    @endcode
    The centre rectangle is in pixels at the height the knob had when its children were
    loaded; a width or height of -1 is the picture's own. Message thread only. */
class SoftImageKnob : public SoftKnob
{
public:
    static constexpr std::string_view kViewName = "softimageknob";

    using SoftKnob::SoftKnob;

    /** The soft knob's attributes, the two colour slots, then the pictures; a picture that is
        not found throws CException. */
    void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared) override;
    /** The table "softimageknob": the soft knob's rows, the pictures, colours and centre rectangle. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    void UpdateAfterChildrenLoading() override;
    void PaintBackground(juce::Graphics& g) override;
    void PaintCenter(juce::Graphics& g, bool centreHover, bool enabled) override;
    bool PaintsCentre() const override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

    /** The centre picture's rectangle at the current height. */
    juce::Rectangle<int> GetCenterImageBounds() const;
    /** A hexadecimal ARGB text; transparent white when it is not one. */
    static juce::Colour ParseSlotColour(const std::string& text);

    juce::Colour mBgImageColour { kNoColour };
    juce::Colour mSpanHoverImageColour { kNoColour };
    std::int32_t mCenterImageX = 0;
    std::int32_t mCenterImageY = 0;
    std::int32_t mCenterImageW = 0;
    std::int32_t mCenterImageH = 0;
};

} // namespace Corvell::JuceCorvellLib
