#pragma once

#include "jucecorvelllib/src/widgets/sliders/views/ImageSlider.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A slider that shows its value as a right-aligned row of digit images (a digital read-out),
    dragged like any slider.
    @code
    <imagetextslider param="Transpose" image="digits.qstr" nb-digits="3" float-precision="1"/>
    @endcode
    Frames of the "image" strip, counted from 1: 1 to 10 the digits 0 to 9, 11 the minus
    sign, 12 an empty position, 13 the decimal point. A missing frame draws nothing. The
    compositions describe themselves with the ImageSlider table. Message thread only. */
class ImageTextSlider : public ImageSlider
{
public:
    static constexpr std::string_view kViewName = "imagetextslider";
    /** The most digit positions "nb-digits" may ask for. */
    static constexpr int kMaxDigits = 64;

    /** What a paint draws: strip frames (from 1, 0 for an empty position) and the decimal
        point's position (-1 none). */
    struct Readout
    {
        std::vector<int> frames;
        int pointPosition = -1;
    };

    ImageTextSlider(const std::string& title, const ISliderAttribute& attributes,
                    DeclarativeUI::IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds);

    void enablementChanged() override;
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    /** Reads the strip and the read-out's attributes; bad values throw CException. */
    void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared) override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    /** Frame `n` (from 1) of the named image "image"; an empty image when there is none. */
    juce::Image GetDigitImage(int n) const;
    /** The read-out of the shown parameter at its current value. */
    Readout BuildReadout() const;

    float mDigitHeightRatio = 1.0f;
    float mHorizontalSpacing = 0.85f;
    bool mSignedDigits = true;
    bool mDisplayZeroWithMinusSign = true;
    std::int32_t mFloatPrecision = 0;
    std::uint64_t mNbDigits = 3;
    std::uint64_t mMinusImageIndex = 11;
    std::uint64_t mBlankImageIndex = 12;
    std::uint64_t mDotImageIndex = 13;
};

} // namespace Corvell::JuceCorvellLib
