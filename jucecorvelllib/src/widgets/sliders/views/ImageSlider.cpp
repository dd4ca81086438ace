/*
 * Shows a value by picking one frame of an image strip and drawing it over the whole view. Reading
 * the XML loads the strips and their frame counts; a model update then turns the shown value into
 * mImageIndex, which painting and the hit test both use. The hover strip shares that index, so its
 * frames must be in the same order as the main strip's. Markers are painted separately, on
 * request, in a rectangle that does not move with the value.
 */
#include "jucecorvelllib/src/widgets/sliders/views/ImageSlider.h"

#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesTable;

namespace
{

std::string NamePrefix(const std::string& name)
{
    return name.empty() ? std::string() : name + ": ";
}

/** Frame `frame` (from 1) of the strip stored under `role`; a single picture stands for its
    only frame. */
juce::Image FrameOf(const DeclarativeUI::SmartComponent& component, const std::string& role, std::int32_t frame)
{
    // The fallback covers frame 1 alone: asking a single picture for frame 5 yields an invalid
    // image, which DrawImageWithOverlays skips.
    juce::Image image = SliderSupport::StripFrame(component, role, frame);
    if (!image.isValid() && frame == 1)
        image = component.GetNamedImage(role);
    return image;
}

// Returns at least one item, and keeps empty ones: "0,,1" gives "0", "" and "1". Blanks after a
// comma stay in the item, so the evaluator receives " 0.8" from "0, 0.8".
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return items;
        start = comma + 1;
    }
}

} // namespace

//==============================================================================
// Reading

std::int32_t ImageSlider::ReadFrameCount(const XmlNode& node, const XmlNode* style, DeclarativeUI::SShared& shared,
                                         std::string_view attribute, const std::string& path,
                                         const std::string& sliderName)
{
    // -1 stands for an absent attribute, so writing -1 in the XML also falls through to the number
    // in the file name. A count of 0 is returned as it is; the painting code then draws nothing.
    const int count = JuceCorvellLib::GetAttribute<int>(attribute, &node, style, -1, shared.mNumericConstants, INT_MAX);
    if (count != -1)
        return count;
    if (const auto fromName = SliderSupport::ImageCountFromName(path, true))
        return *fromName;
    CORVELL_THROW(NamePrefix(sliderName) + "Attribute (" + std::string(attribute) + ") required not defined");
}

void ImageSlider::ReadImageMapping(const XmlNode& node, const XmlNode* style, DeclarativeUI::SShared& shared)
{
    const std::string text = shared.GetOptionalStringAttribute("image-mapping-table", &node, style, "");
    if (text.empty())
        return;
    std::vector<float> values;
    for (const std::string& item : SplitAtCommas(text))
        values.push_back(static_cast<float>(ArithmeticExpression::EvaluateOrThrow(item, shared.mNumericConstants)));
    try
    {
        // The constructor can reject the values with std::invalid_argument, which is turned into
        // the exception type used for the other bad attributes.
        mImageMapping.emplace(values);
    }
    catch (const std::invalid_argument& error)
    {
        // The builder reports CException texts with the XML that caused them.
        CORVELL_THROW(error.what());
    }
    // The list has at least one item here, so front() and back() are valid. The negated comparison
    // also rejects a first value that is NaN, which a plain "< 0" would let through.
    if (!(values.front() >= 0.0f) || values.back() > 1.0f)
        CORVELL_THROW("Can't read attribute image-mapping-table (must be bounded between 0 and 1) for slider "
                      + getName().toStdString());
}

void ImageSlider::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const std::string name = getName().toStdString();
    const std::string image = shared.GetRequiredStringAttribute("image", &node, style, name);
    // Read before FitSizeToImage, which chooses its picture by mImageNb.
    mImageNb = ReadFrameCount(node, style, shared, "image-nb", image, name);
    if (!SetBackgroundImage("image", image, true))
        CORVELL_THROW("Can't find image strip " + image + " for slider " + name);
    FitSizeToImage("image");

    const std::string hover = shared.GetOptionalStringAttribute("hover-image", &node, style, "");
    // PaintComponent asks for the hover role only when this is set, so a slider without a hover
    // strip keeps its normal frame under the mouse.
    mHasHoverImage = !hover.empty();
    if (mHasHoverImage && !SetBackgroundImage("hover-image", hover, true))
        CORVELL_THROW("Can't find (hover) image strip " + hover + " for slider " + name);

    // Without a marker strip mMarkerImageNb keeps its 0, and PaintValueMarker returns at once.
    const std::string marker = shared.GetOptionalStringAttribute("marker-image", &node, style, "");
    if (!marker.empty())
    {
        mMarkerImageNb = ReadFrameCount(node, style, shared, "marker-image-nb", marker, name);
        if (!SetBackgroundImage("marker-image", marker, true))
            CORVELL_THROW("Can't find marker image strip " + marker + " for slider " + name);
        mMarkerX = JuceCorvellLib::GetAttribute<int>("marker-x", &node, style, 0, shared.mNumericConstants, INT_MAX);
        mMarkerY = JuceCorvellLib::GetAttribute<int>("marker-y", &node, style, 0, shared.mNumericConstants, INT_MAX);
        // The strip must already be set at this point: its first frame supplies the default width
        // and height of the marker.
        const juce::Image first = FrameOf(*this, "marker-image", 1);
        mMarkerW = JuceCorvellLib::GetAttribute<int>("marker-w", &node, style, first.getWidth(), shared.mNumericConstants, INT_MAX);
        mMarkerH = JuceCorvellLib::GetAttribute<int>("marker-h", &node, style, first.getHeight(), shared.mNumericConstants, INT_MAX);
    }
    ReadImageMapping(node, style, shared);
}

const AttributesTable& ImageSlider::GetAttributesTable() const
{
    // One table serves all instances, and derived views that do not override this method. The
    // qualified call keeps the static's initialisation from re-entering this override.
    static const AttributesTable table = [this] {
        AttributesTable t = ISlider::GetAttributesTable();
        t.SetName(std::string(kViewName));
        t.AddField<&ImageSlider::mImageNb>("image-nb", 1);
        t.AddField<&ImageSlider::mMarkerImageNb>("marker-image-nb", 0);
        t.AddField<&ImageSlider::mMarkerX>("marker-x", 0);
        t.AddField<&ImageSlider::mMarkerY>("marker-y", 0);
        t.AddField<&ImageSlider::mMarkerW>("marker-w", 0);
        t.AddField<&ImageSlider::mMarkerH>("marker-h", 0);
        return t;
    }();
    return table;
}

//==============================================================================
// Value

std::int32_t ImageSlider::ComputeImageIndex() const
{
    // The mapping table bends the position before it is scaled to frames. With 64 frames and no
    // table, 0.5 gives 32 and so frame 33. A value of 1 gives 64, one past the last index, which
    // is why the clamp is needed before 1 is added.
    float position = GetShownValueOf(GetShownParamId());
    if (mImageMapping)
        position = mImageMapping->Map(position);
    if (mImageNb < 1)
        return 1;
    return SliderSupport::ClampIndex(static_cast<double>(position * static_cast<float>(mImageNb)), mImageNb) + 1;
}

void ImageSlider::UpdateViewFromModel(std::int32_t paramId)
{
    ISlider::UpdateViewFromModel(paramId);
    // Changes of other bound parameters reach the base class but cannot alter the frame.
    if (paramId != GetShownParamId())
        return;
    if (mImageNb == 0)
    {
        mImageIndex = 1;
        repaint();
        return;
    }
    const std::int32_t frame = ComputeImageIndex();
    // Repaints only when another frame is due: with 64 frames, going from 0.5 to 0.505 stays on
    // frame 33. mImageIndex starts at 0, which is no frame, so the first update draws.
    if (frame == 0 || frame == mImageIndex)
        return;
    mImageIndex = frame;
    repaint();
}

void ImageSlider::SetShownParam(std::size_t index)
{
    // The index has to change first, since the calls below ask for the shown parameter.
    mShownParamIdx = index;
    UpdateViewFromModel(GetShownParamId());
    // The virtual call above may run a derived override that leaves mImageIndex alone, as
    // ImageTextSlider's does; this brings the frame up to date in that case. After this class's
    // own version there is nothing left to do.
    const std::int32_t frame = ComputeImageIndex();
    if (frame != 0 && frame != mImageIndex)
    {
        mImageIndex = frame;
        repaint();
    }
}

//==============================================================================
// Painting

void ImageSlider::DrawImageWithOverlays(juce::Graphics& g, const juce::Image& image, int x, int y, int w, int h,
                                        juce::Colour overlayColour)
{
    if (!image.isValid())
        return;
    const juce::Rectangle<float> area(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                      static_cast<float>(h));
    // JUCE draws images with the opacity of the current colour, so the caller must set a colour
    // before calling.
    g.drawImage(image, area);
    const bool enabled = IsEffectivelyEnabled();
    // Later entries lie on top, which puts the disabled colour over the rest. A default
    // juce::Colour is fully transparent, so an entry that does not apply is skipped by the alpha
    // test.
    const juce::Colour silhouettes[] = {
        overlayColour,
        enabled && mMouseOver ? SliderSupport::HoverColour(*this) : juce::Colour(),
        GetForeground().GetColour(),
        enabled ? juce::Colour() : mDisabledColour,
    };
    for (const juce::Colour colour : silhouettes)
        if (colour.getAlpha() != 0)
        {
            g.setColour(colour);
            // The last argument makes JUCE use the image's alpha as a mask for the current colour,
            // so transparent parts of the frame stay untinted.
            g.drawImage(image, area, juce::RectanglePlacement::stretchToFit, true);
        }
}

void ImageSlider::PaintComponent(juce::Graphics& g)
{
    if (mImageNb <= 0)
        return;
    // An opaque colour, so that the frame is drawn at full strength.
    g.setColour(juce::Colours::white);
    const std::string role = mHasHoverImage && mMouseOver ? "hover-image" : "image";
    const juce::Image frame = FrameOf(*this, role, mImageIndex);
    const juce::Colour overlay = IsEffectivelyEnabled()
        ? DeclarativeUI::GetMidiLearnOverlayColour(&GetMidiAssignable(GetShownParamId()))
        : juce::Colour();
    DrawImageWithOverlays(g, frame, 0, 0, getWidth(), getHeight(), overlay);
}

juce::Rectangle<int> ImageSlider::GetMarkerBounds() const noexcept
{
    const float scale = GetReferenceScale();
    // Held to the layout range, so that the rectangle's right and bottom edges stay inside int
    // for the repaint and the paint.
    const auto scaled = [scale](std::int32_t v) { return Utils::LayoutPixels(static_cast<float>(v) * scale); };
    return { scaled(mMarkerX), scaled(mMarkerY), scaled(mMarkerW), scaled(mMarkerH) };
}

void ImageSlider::PaintValueMarker(juce::Graphics& g, float value, juce::Colour colour, juce::Colour overlayColour,
                                   std::int32_t)
{
    if (mMarkerImageNb < 1)
        return;
    // The alpha of this colour sets how strongly the marker frame itself is drawn; the overlays
    // bring their own colours.
    g.setColour(colour);
    // Uses the raw value, without the image mapping table: 16 frames and 0.25 give 4, hence frame
    // 5.
    const std::int32_t frame =
        SliderSupport::ClampIndex(static_cast<double>(static_cast<float>(mMarkerImageNb) * value), mMarkerImageNb) + 1;
    const juce::Rectangle<int> area = GetMarkerBounds();
    DrawImageWithOverlays(g, FrameOf(*this, "marker-image", frame), area.getX(), area.getY(), area.getWidth(),
                          area.getHeight(), overlayColour);
}

void ImageSlider::RepaintValueMarker(float, float)
{
    // The value picks the marker's frame, not its place, so the same rectangle covers both the old
    // and the new value.
    repaint(GetMarkerBounds());
}

//==============================================================================
// Hit test, size, hover

bool ImageSlider::hitTest(int x, int y)
{
    if (!ISlider::hitTest(x, y))
        return false;
    if (mSkipAlphaHitTest)
        return true;
    const juce::Image frame = FrameOf(*this, "image", mImageIndex);
    // Without a usable frame the whole view counts as inside; the size test also keeps the
    // divisions below from dividing by zero.
    if (!frame.isValid() || getWidth() <= 0 || getHeight() <= 0)
        return true;
    // Converts view pixels to frame pixels: a frame 128 wide in a view 64 wide turns x = 10 into
    // 20. The cast comes first so that the ratio is not cut to an integer.
    const std::int32_t ix = SliderSupport::TruncateToInt(static_cast<double>(frame.getWidth()) / getWidth() * x);
    const std::int32_t iy = SliderSupport::TruncateToInt(static_cast<double>(frame.getHeight()) / getHeight() * y);
    if (ix < 0 || iy < 0 || ix >= frame.getWidth() || iy >= frame.getHeight())
        return false;
    return frame.getPixelAt(ix, iy).getAlpha() >= kHitAlpha;
}

void ImageSlider::FitSizeToImage(const std::string& name)
{
    // With two or more frames the name is ignored and the main strip decides the size.
    const juce::Image image = mImageNb < 2 ? FrameOf(*this, name, 1) : FrameOf(*this, "image", 1);
    // Width and height are filled in separately: a view 80 wide and 0 high with a 64 by 64 frame
    // becomes 80 by 64.
    const int width = getWidth() > 0 ? getWidth() : image.getWidth();
    const int height = getHeight() > 0 ? getHeight() : image.getHeight();
    SetSizeKeepPosition(width, height);
}

void ImageSlider::mouseEnter(const juce::MouseEvent& event)
{
    // Set before the base call, so that code run from there already sees the new hover state.
    mMouseOver = true;
    ISlider::mouseEnter(event);
}

void ImageSlider::mouseExit(const juce::MouseEvent& event)
{
    mMouseOver = false;
    ISlider::mouseExit(event);
}

} // namespace Corvell::JuceCorvellLib
