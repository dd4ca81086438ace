#pragma once

#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

#include "basictools/math/mapping/TablePotardMapping.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A slider drawn from the frames of an image strip: the frame of the shown value, a hover
    strip while the mouse is over it, and a marker strip that features draw secondary values
    with.
    @code
    <imageslider param="Volume" image="images/knob_64.qstr" marker-image="images/dot_16.qstr"
                 image-mapping-table="0, 0.8, 1"/>
    @endcode
    Frames count from 1. Without "image-nb" the count is the number after the strip name's
    last "_". Marker rectangles are in pixels at the height the view had when its children
    were loaded and scale with its height. The hit test follows the frame's alpha channel.
    Message thread only. */
class ImageSlider : public ISlider
{
public:
    static constexpr std::string_view kViewName = "imageslider";
    /** Pixels of at least this alpha are inside the view. */
    static constexpr std::uint8_t kHitAlpha = 64;

    using ISlider::ISlider;

    /** Reads the strips, the marker and the mapping table; bad values throw CException. */
    void InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared) override;
    /** The table "imageslider": the slider's rows, the frame count and the marker rectangle. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    void UpdateViewFromModel(std::int32_t paramId) override;
    void SetShownParam(std::size_t index) override;
    void PaintComponent(juce::Graphics& g) override;
    void PaintValueMarker(juce::Graphics& g, float value, juce::Colour colour, juce::Colour overlayColour,
                          std::int32_t paramId) override;
    void RepaintValueMarker(float oldValue, float newValue) override;
    bool hitTest(int x, int y) override;
    /** With more than one frame, the size of the strip's first frame. */
    void FitSizeToImage(const std::string& name) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

    /** Draws `image` into the rectangle, then again as a silhouette in the overlay, hover,
        foreground and disabled colours that apply and are not transparent. */
    void DrawImageWithOverlays(juce::Graphics& g, const juce::Image& image, int x, int y, int w, int h,
                               juce::Colour overlayColour);
    /** The frame (from 1) of the shown value. */
    std::int32_t ComputeImageIndex() const;
    /** The marker rectangle at the current height. */
    juce::Rectangle<int> GetMarkerBounds() const noexcept;

    std::int32_t mImageNb = 1;
    std::int32_t mImageIndex = 0;
    bool mHasHoverImage = false;
    bool mMouseOver = false;
    std::int32_t mMarkerImageNb = 0;
    std::int32_t mMarkerX = 0;
    std::int32_t mMarkerY = 0;
    std::int32_t mMarkerW = 0;
    std::int32_t mMarkerH = 0;
    std::optional<MappingTools::TablePotardMapping> mImageMapping;

protected:
    /** The frame count of a strip: the attribute, else the number its name ends with. */
    static std::int32_t ReadFrameCount(const XmlNode& node, const XmlNode* style, DeclarativeUI::SShared& shared,
                                       std::string_view attribute, const std::string& path,
                                       const std::string& sliderName);
    /** Reads "image-mapping-table" into mImageMapping. */
    void ReadImageMapping(const XmlNode& node, const XmlNode* style, DeclarativeUI::SShared& shared);
};

} // namespace Corvell::JuceCorvellLib
