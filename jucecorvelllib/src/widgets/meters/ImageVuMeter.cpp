/*
 * Shows a meter from images, either by revealing one image up to the level or by picking a frame
 * from a strip. An image count above 1 selects the strip, and then the level and peak are reduced
 * to indexes whenever the base class advances them. Those stored indexes decide both whether a
 * repaint is needed and what is painted.
 */
#include "jucecorvelllib/src/widgets/meters/ImageVuMeter.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/meters/VuMeter.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"
#include "jucecorvelllib/src/widgets/meters/VuMeterNames.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<ImageVuMeter> ImageVuMeter::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    return CreateBoundVuMeter<ImageVuMeter>(element, title, shared);
}

void ImageVuMeter::ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    namespace N = VuMeterNames;
    // The base comes first because it sets mVertical and mPeakHoldTicks, which are used below.
    IVuMeter::ReadAttributes(node, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto& constants = shared.mNumericConstants;
    constexpr float kMaxInt = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    // Saturating: the float of the largest int is one past it.
    const std::int32_t count = XMLUtilsInternal::TruncateToInt32(
        JuceCorvellLib::GetAttribute<float>(N::kImageNb, &node, style, 0.0f, constants, kMaxInt));
    const auto text = [&](std::string_view name) {
        const XmlAttribute* attribute = FindAttributeNode(name, &node, style);
        return attribute == nullptr ? std::string() : shared.ReplaceConstants(std::string(attribute->value(), attribute->value_size()));
    };
    const std::string fg = text(N::kFgImage);
    // Stored before LoadImages, which reads the overlap from the member.
    mPeakOverlap = XMLUtilsInternal::TruncateToInt32(
        JuceCorvellLib::GetAttribute<float>(N::kPeakImageOverlap, &node, style, 0.0f, constants, kMaxInt));
    LoadImages(fg, count, text(N::kPeakImage));
    // Replaces the base's result, which also required a cursor size: a hold time alone is enough
    // here, so a size of 0 still shows the peak.
    mShowPeak = mPeakHoldTicks > 0;
}

void ImageVuMeter::LoadImages(const std::string& fgPath, std::int32_t count, std::string peakPath)
{
    mImageCount = count;
    mPeakImages = LoadVuMeterImages(*this, fgPath, count, std::move(peakPath), false, mPeakOverlap, mVertical);
}

bool ImageVuMeter::NeedsRepaint(float oldValue, float newValue, bool isPeak) const
{
    // For a strip, the new value isn't used: the index of the old value is compared with the one
    // just stored by UpdateLevelFrame or UpdatePeakFrame. Movement within one frame therefore
    // causes no repaint. The old peak is clamped just as UpdatePeakFrame does, so both indexes are
    // found the same way.
    if (mImageCount > 1)
        return isPeak ? VuMeterPeakIndex(mImageCount, std::clamp(oldValue, 0.0f, 1.0f)) != mPeakIndex
                      : VuMeterFrame(mImageCount, oldValue) != mFrame;
    return std::abs(oldValue - newValue) > 0.00001f;
}

void ImageVuMeter::UpdateLevelFrame()
{
    if (mImageCount > 1)
        mFrame = VuMeterFrame(mImageCount, mLevel);
}

void ImageVuMeter::UpdatePeakFrame()
{
    if (mImageCount > 1)
        mPeakIndex = VuMeterPeakIndex(mImageCount, std::clamp(mPeakLevel, 0.0f, 1.0f));
}

juce::Rectangle<int> ImageVuMeter::GetPeakBounds() const
{
    return VuMeterPeakBounds(getWidth(), getHeight(), mImageCount, mFrame, mPeakIndex, mPeakLevel, mLevel,
                             mPeakCursorFraction, mVertical, mShowPeak);
}

void ImageVuMeter::PaintComponent(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const juce::Image level = mImageCount > 1 ? SliderSupport::StripFrame(*this, "fg-image", mFrame) : GetNamedImage("fg-image");
    // Without a valid level image, the component's own painting is skipped too, but the peak is
    // still attempted.
    if (level.isValid())
    {
        SmartComponent::PaintComponent(g);
        DrawVuMeterImage(g, level, VuMeterBarBounds(w, h, mImageCount, mLevel, mVertical, mInvert), w, h);
    }
    // Drawn last so that the peak lies over the level.
    DrawVuMeterPeak(g, *this, mPeakImages, GetPeakBounds(), mPeakIndex, mFrame, mVertical, juce::Colours::transparentBlack);
}

} // namespace Corvell::JuceCorvellLib
