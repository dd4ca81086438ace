/*
 * Turns the shown value into a row of digit frames and paints them from one strip. BuildReadout
 * does the number work, choosing frames and the place of the decimal point, and PaintComponent
 * only lays them out. A readout is either empty or exactly mNbDigits frames long, which the
 * spacing relies on. The class replaces ImageSlider's reading, updating and painting instead of
 * extending them, so mImageNb keeps its default of 1 and no hover or marker strip is loaded.
 */
#include "jucecorvelllib/src/widgets/sliders/views/ImageTextSlider.h"

#include "basictools/stlutils/CException.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/views/ImageTextSlider";

std::string PrintSixDecimals(double value)
{
    // Large enough for any finite double: the longest has 309 digits before the point, plus sign,
    // point, six decimals and the terminator.
    char text[400];
    std::snprintf(text, sizeof(text), "%f", value);
    return text;
}
} // namespace

ImageTextSlider::ImageTextSlider(const std::string& title, const ISliderAttribute& attributes,
                                 DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds)
    : ImageSlider(title, attributes, generator, paramIds)
{
}

void ImageTextSlider::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    SliderViewAttributes read(node, shared, getName().toStdString());
    const std::string image = read.RequiredText("image");
    if (!SetNamedImageFromPath("image", image, true))
        throw CException("Can't find image strip " + image + " for slider " + getName().toStdString(), kSource,
                         __LINE__);
    read.Number("image-horizontal-spacing", mHorizontalSpacing);
    // Read signed and bounded: a negative count would wrap to a huge one and size the digit list.
    int digits = static_cast<int>(mNbDigits);
    read.Integer("nb-digits", digits);
    if (digits < 0 || digits > kMaxDigits)
        throw CException("nb-digits of slider " + getName().toStdString() + " must lie between 0 and "
                             + std::to_string(kMaxDigits) + ", not " + std::to_string(digits),
                         kSource, __LINE__);
    mNbDigits = static_cast<std::uint64_t>(digits);
    read.Flag("signed-digits", mSignedDigits);
    read.Flag("display-zero-with-minus-sign", mDisplayZeroWithMinusSign);
    read.Integer("float-precision", mFloatPrecision);
}

void ImageTextSlider::enablementChanged()
{
    SetDragCursor(*this, IsEffectivelyEnabled());
    SmartComponent::enablementChanged();
}

void ImageTextSlider::UpdateAfterChildrenLoading()
{
    SetDragCursor(*this, IsEffectivelyEnabled());
    // The reference height and the digit ratio are both taken from the size the view has now. A
    // minus frame 40 high in a view 80 high gives 0.5, so the digits grow to 80 if the view later
    // becomes 160 high.
    mReferenceHeight = getHeight();
    const juce::Image minus = GetDigitImage(static_cast<int>(mMinusImageIndex));
    // A view 0 high at this point keeps digits as high as the view.
    if (minus.isValid() && getHeight() > 0)
        mDigitHeightRatio = static_cast<float>(minus.getHeight()) / static_cast<float>(getHeight());
}

void ImageTextSlider::UpdateViewFromModel(std::int32_t paramId)
{
    // Goes past ImageSlider's version on purpose: with mImageNb at 1 its frame would stay 1, and a
    // new value would not trigger a repaint.
    ISlider::UpdateViewFromModel(paramId);
    if (!GetBoundParameters().empty() && paramId == GetShownParamId())
        repaint();
}

juce::Image ImageTextSlider::GetDigitImage(int n) const
{
    const std::string path = GetNamedImagePath("image");
    if (path.empty() || n < 1)
        return {};
    // Frames count from 1 here and from 0 in the image manager.
    return CorvellImageManager::GetInstance()->GetImageFromStrip(path, n - 1);
}

ImageTextSlider::Readout ImageTextSlider::BuildReadout() const
{
    Readout readout;
    const std::int32_t paramId = GetShownParamId();
    if (GetBoundParameters().empty() || mNbDigits == 0)
        return readout;
    const int nbDigits = static_cast<int>(mNbDigits);
    // A signed readout keeps one position free for the minus sign, even while the value is
    // positive.
    const int count = mSignedDigits ? nbDigits - 1 : nbDigits;
    const DeclarativeUI::IParameterController& controller = GetParameterController(paramId);

    std::string digits;
    bool zero = false;
    bool pointShown = false;
    int pointPosition = -1;
    const std::vector<std::string>& names = controller.GetItemList();
    if (!names.empty())
    {
        // An item's text goes through the same character loop as a number, so its digits show and
        // characters without a frame leave a gap.
        digits = names[static_cast<std::size_t>(controller.GetDiscreteIndex())];
        zero = digits == "0";
    }
    else
    {
        double e = static_cast<double>(controller.GetMapping().Map(controller.GetValue()));
        if (!mSignedDigits)
            e = std::fabs(e);
        // Tested before rounding: 0.004 may be shown as 0.0 but does not count as zero for the
        // minus-sign display below.
        zero = e == 0.0;
        const std::string printed = PrintSixDecimals(e);
        const std::size_t dot = printed.find('.');
        pointShown = dot != std::string::npos && static_cast<int>(dot) < nbDigits;
        // Counts the figures before the point, leaving out the sign: "-3.141590" has its point at
        // index 2 and one figure.
        int figures = dot == std::string::npos ? 1 : static_cast<int>(dot) - (e < 0.0 ? 1 : 0);
        // Without a "float-precision" the decimals fill the positions that are left. Three signed
        // digits give count = 2, so 3.14159 has power = 1 and rounds to 3.1.
        const int power = mFloatPrecision > 0 ? mFloatPrecision : count - figures;
        // Past 10^308 the scale is infinite and every value would round to NaN.
        const double scale = std::pow(10.0, std::min(power, std::numeric_limits<double>::max_exponent10));
        const double rounded = std::round(e * scale) / scale;
        std::string text = PrintSixDecimals(rounded);
        // The point is drawn from its own frame, between two digits, so it must not use up a
        // position: "3.100000" becomes "3100000".
        if (pointShown)
            if (const std::size_t at = text.find('.'); at != std::string::npos)
                text.erase(at, 1);
        // No more figures than the positions (and a sign) can show; a "float-precision" near
        // the int limit would overflow n.
        std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(figures) + power, nbDigits);
        // Also covers small negative values that round to -0.0, which would otherwise print with a
        // minus sign.
        if (rounded == 0.0)
            text.assign(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)), '0');
        else
        {
            // The sign is a character of the text but not one of the figures: "-3100000" needs n =
            // 3 to keep "-31".
            if (rounded < 0.0)
                ++n;
            text.resize(std::min(text.size(), static_cast<std::size_t>(std::max<std::int64_t>(n, 0))));
        }
        digits = text;
        // The position counts from the left edge of the row: three digits with one decimal give 2,
        // the border between the second and the third digit.
        if (pointShown && figures < count)
            pointPosition = nbDigits - power;
    }
    if (digits.empty())
        return readout;

    // Zero appears as a lone minus sign in the middle: three positions give frames 12, 11, 12.
    if (zero && mDisplayZeroWithMinusSign)
    {
        readout.frames.assign(mNbDigits, static_cast<int>(mBlankImageIndex));
        readout.frames[mNbDigits / 2] = static_cast<int>(mMinusImageIndex);
        return readout;
    }
    std::size_t from = 0;
    const bool negative = digits.front() == '-';
    if (mSignedDigits && negative)
        from = 1;
    // '0' is character 48, so subtracting 47 gives frame 1 for it and frame 10 for '9'. Characters
    // beyond count are dropped from the right.
    for (std::size_t k = from; k < digits.size() && static_cast<int>(readout.frames.size()) < count; ++k)
        readout.frames.push_back(static_cast<unsigned char>(digits[k]) - 47);
    // Added after the loop, into the position that count left free, so the sign is kept even when
    // digits are cut off.
    if (mSignedDigits && negative)
        readout.frames.insert(readout.frames.begin(), static_cast<int>(mMinusImageIndex));
    // Padding on the left makes the number right-aligned: 3.1 becomes 12, 4, 2 and -3.1 becomes
    // 11, 4, 2.
    while (readout.frames.size() < mNbDigits)
        readout.frames.insert(readout.frames.begin(), static_cast<int>(mBlankImageIndex));
    readout.pointPosition = pointPosition;
    return readout;
}

void ImageTextSlider::PaintComponent(juce::Graphics& g)
{
    // Calls SmartComponent directly, since ImageSlider's version would stretch a strip frame over
    // the view.
    SmartComponent::PaintComponent(g);
    const Readout readout = BuildReadout();
    if (readout.frames.empty())
        return;
    const int width = getWidth();
    const int height = getHeight();
    const int nbDigits = static_cast<int>(mNbDigits);
    // "image-horizontal-spacing" comes from the XML unbounded: the layout saturates.
    const int spread = Utils::LayoutPixels(mHorizontalSpacing * static_cast<float>(width));
    const int left = Utils::LayoutPixels((1.0f - mHorizontalSpacing) * static_cast<float>(width) * 0.5f);
    // One position has no gaps to spread over.
    const int gaps = std::max(nbDigits - 1, 1);
    const int u = static_cast<int>(static_cast<float>(height) * mDigitHeightRatio);
    const auto drawAt = [&](const juce::Image& image, int x) {
        // Keeps the frame's proportions. The 64-bit product cannot overflow for int sizes, and
        // callers must have ruled out an image of height 0.
        const int v = static_cast<int>(static_cast<std::int64_t>(u) * image.getWidth() / image.getHeight());
        g.drawImage(image, juce::Rectangle<int>(x, (height - u) / 2, v, u).toFloat());
    };
    const auto widthOf = [&](const juce::Image& image) {
        return static_cast<int>(static_cast<std::int64_t>(u) * image.getWidth() / image.getHeight());
    };
    for (std::size_t i = 0; i < readout.frames.size(); ++i)
    {
        const juce::Image image = GetDigitImage(readout.frames[i]);
        if (!image.isValid() || image.getHeight() == 0)
            continue;
        // The first frame starts at left and the last ends at left + spread. With a spread of 150,
        // left at 25 and three digits 30 wide, they start at 25, 85 and 145.
        drawAt(image, left + (spread - widthOf(image)) * static_cast<int>(i) / gaps);
    }
    // The range test drops both -1, for no point, and positions that a large "float-precision"
    // pushes off the row.
    if (readout.pointPosition >= 0 && readout.pointPosition < nbDigits)
    {
        const juce::Image dot = GetDigitImage(static_cast<int>(mDotImageIndex));
        // Centred on the border between two positions: in the row above, position 2 puts the
        // middle of the point at 125, between the second and the third digit.
        if (dot.isValid() && dot.getHeight() > 0)
            drawAt(dot, spread * readout.pointPosition / nbDigits - widthOf(dot) / 2 + left);
    }
}

} // namespace Corvell::JuceCorvellLib
