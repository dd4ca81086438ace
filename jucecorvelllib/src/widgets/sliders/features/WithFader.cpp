/*
 * Draws a fader cursor over a slider and handles the mouse input that depends on where that cursor
 * is. InitFromXML fills the members, registers the images with the owning slider and installs
 * slots that later change colours and images and repaint. Paint asks the owner for the cursor
 * rectangle and hands it to the image, shape and arrow painters. Painting, hit test, click-to-jump
 * and tooltip anchor get their rectangle from the owner's GetValueRect, so a change in how the
 * size is scaled must be made in each of them.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithFader.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesTable;
using DeclarativeUI::AttributeValue;

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithFader";
constexpr const char* kArrowsFont = "fontawesome-webfont.ttf";
constexpr const char* kNextGlyph = "\xEF\x81\xB7";
constexpr const char* kPrevGlyph = "\xEF\x81\xB8";
// Marks the glow size as not given. An attribute that spells out -1 is treated the same as a
// missing one.
constexpr float kNoGlowSize = -1.0f;
constexpr float kDefaultGlowSize = 17.0f;
// A disabled colour equal to this value means no overlay is painted on a disabled fader.
constexpr std::uint32_t kNoDisableColour = 0x00FFFFFF;

// Just the exact value 0 counts, which is what the fader and border colours start with. A colour
// such as 0x00FFFFFF has no alpha either, but it is taken as set.
bool IsTransparent(juce::Colour colour) noexcept
{
    return colour.getARGB() == 0;
}

// A drop shadow renders into an image of its radius around the shape: beyond this it is no
// longer a shadow, only memory.
constexpr float kMaxShadowPixels = 256.0f;
// A cursor this far out is off any screen; its integer rectangle would not fit an int.
constexpr float kMaxCursorCoordinate = 1.0e6f;

int ShadowPixels(float value) noexcept
{
    // An offset that is no number (an expression such as 0/0) leaves the shadow in place.
    if (std::isnan(value))
        return 0;
    // The clamp must come before the cast, because converting a float outside the range of int is
    // undefined. The cast drops the fraction: 2.7 becomes 2, -2.7 becomes -2, and 1000 becomes
    // 256.
    return static_cast<int>(std::clamp(value, -kMaxShadowPixels, kMaxShadowPixels));
}

// Rejects a rectangle when an edge is NaN, infinite or 1e6 or more away from zero. Paint stops on
// such an area before the painters convert it to integer pixels.
bool IsDrawable(const juce::Rectangle<float>& area) noexcept
{
    const auto fits = [](float v) { return std::isfinite(v) && std::abs(v) < kMaxCursorCoordinate; };
    return fits(area.getX()) && fits(area.getY()) && fits(area.getRight()) && fits(area.getBottom());
}

// The right and bottom edges are outside: an area from 10 to 20 contains 10 but not 20. An area of
// zero width or height therefore contains no point.
bool Contains(const juce::Rectangle<float>& area, float x, float y) noexcept
{
    return x >= area.getX() && y >= area.getY() && x < area.getRight() && y < area.getBottom();
}
} // namespace

// The arrows font is loaded when the XML asks for arrows: a missing font then fails the
// creation with its own message instead of every fader's construction.
WithFader::WithFader() = default;

WithFader::~WithFader() = default;

//==============================================================================
// Reading

std::int32_t WithFader::ParseShape(const std::string& text, const std::string& componentName)
{
    if (text == "rectangle")
        return kRectangle;
    if (text == "circle")
        return kCircle;
    if (text == "moustache-box")
        return kMoustacheBox;
    throw CException(componentName + ": Fader shape " + text + " doesn't exist.", kSource, __LINE__);
}

// The order of the steps matters. The size is read before CheckFaderImage, which insists on an
// image when the size is 0. The images are registered before their pixel size is queried, and
// RegisterSlots runs after mFaderImage is read because it copies that name.
void WithFader::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                            const DeclarativeUI::ParametersAttributes&)
{
    ISlider& owner = GetSlider();
    SliderViewAttributes read(node, shared, title);

    // Cleared first so that a missing attribute leaves an empty name, which the image checks below
    // take as "no image".
    mFaderImage.clear();
    mFaderImageHover.clear();
    mFaderImageDisabled.clear();
    read.Text("fader-image", mFaderImage);
    read.Text("fader-image-hover", mFaderImageHover);
    read.Text("fader-image-disabled", mFaderImageDisabled);
    mFaderSize = 0.0f;
    mMoustacheBoxExternalSize = 0.0f;
    read.Number("fader-size", mFaderSize);
    read.Number("fader-moustache-box-external-size", mMoustacheBoxExternalSize);
    std::string shape = "rectangle";
    read.Text("fader-shape", shape);
    mFaderShape = ParseShape(shape, title);

    CheckFaderImage(title, mFaderImage);
    CheckDependentImage(title, mFaderImageHover, "fader-image-hover", mFaderImage, "fader-image");
    CheckDependentImage(title, mFaderImageDisabled, "fader-image-disabled", mFaderImage, "fader-image");
    // Without a size the fader image supplies it, so the hover and disabled images must have the
    // same dimensions. With an explicit size they are not compared, and each image is stretched
    // into the cursor's rectangle.
    if (mFaderSize == 0.0f)
    {
        const juce::Image image = owner.GetNamedImage("fader-image");
        if (!image.isValid())
            throw CException("Can't get size of image: " + mFaderImage, kSource, __LINE__);
        CheckImageSize("fader-image-hover", "fader-image", image.getWidth(), image.getHeight());
        CheckImageSize("fader-image-disabled", "fader-image", image.getWidth(), image.getHeight());
        // The size runs along the travel axis: a 30 by 60 image gives 60 on a vertical slider and
        // 30 on a horizontal one.
        mFaderSize = static_cast<float>(owner.mHorizontal ? image.getWidth() : image.getHeight());
    }

    read.Colour("fader-color", mFaderColour);
    // The fader colour is the default hover colour. It is copied once here, so a later
    // SetFaderColor leaves the hover colour as it was.
    mFaderHoverColour = mFaderColour;
    read.Colour("fader-hover-color", mFaderHoverColour);
    read.Flag("jump-to-mouse", mJumpToMouse);
    // Giving a size switches the glow on by itself. The test relies on Number leaving the variable
    // untouched when the attribute is missing.
    float glowSize = kNoGlowSize;
    read.Number("fader-glow-size", glowSize);
    if (glowSize != kNoGlowSize)
    {
        mGlow = true;
        mGlowSize = glowSize;
    }
    else
        mGlowSize = kDefaultGlowSize;
    // Read after the size so that an explicit flag has the last word: a glow size of 10 with
    // fader-glow set to false leaves the glow off, with the size kept.
    read.Flag("fader-glow", mGlow);
    read.Number("fader-hover-size-ratio", mHoverSizeRatio);
    read.Number("fader-corners-size", mCornersSize);
    read.Flag("fader-with-text", mWithText);
    read.Flag("fader-with-static-text", mWithStaticText);
    read.Flag("enable-hit-test", mEnableHitTest);
    read.Number("fader-hit-box-expand", mHitBoxExpand);
    read.Number("fader-border-thickness", mBorderThickness);
    read.Colour("fader-border-color", mBorderColour);
    read.Number("fader-hover-border-thickness", mHoverBorderThickness);
    read.Colour("fader-hover-border-color", mHoverBorderColour);
    // Opaque black is just the default tint. With the default size of 0, hasShadow in PaintShape
    // is false and no shadow appears.
    mShadowColour = juce::Colour(0xFF000000);
    mShadowSize = mShadowX = mShadowY = 0.0f;
    read.Colour("fader-shadow-color", mShadowColour);
    read.Number("fader-shadow-size", mShadowSize);
    read.Number("fader-shadow-x", mShadowX);
    read.Number("fader-shadow-y", mShadowY);
    mPaddingWidth = mPaddingHeight = 0;
    read.Integer("fader-padding-width", mPaddingWidth);
    read.Integer("fader-padding-height", mPaddingHeight);
    // Negative padding would make the inner shape larger than the cursor rectangle, so it is
    // raised to 0.
    mPaddingWidth = std::max(0, mPaddingWidth);
    mPaddingHeight = std::max(0, mPaddingHeight);
    if (mWithText && mWithStaticText)
        throw CException(title + ": cannot have both fader-with-text and fader-with-static-text.", kSource,
                         __LINE__);

    // An explicit drag-release-pos is left alone, and the force flag is read in that case alone.
    // Otherwise the position is derived: an mAutomaticResetMs of -1 releases at the value,
    // anything else at the middle. The owner's mAutomaticResetMs must therefore be set before this
    // point.
    if (FindAttributeNode("drag-release-pos", &read.GetNode(), read.GetStyle()) != nullptr)
        read.Flag("fader-force-drag-release-pos", mForceDragReleasePos);
    else
        owner.mDragReleasePos = owner.mAutomaticResetMs == -1 ? ISliderAttribute::kReleaseAtValue
                                                              : ISliderAttribute::kReleaseAtMiddle;

    RegisterSlots(title);
    ReadArrowAttributes(read);
    read.Flag("fader-tooltip-tracking", mTooltipTracking);
}

// Shared by InitFromXML and the SetFaderImage slot. An empty name passes once a size is known, and
// nothing is registered then, so from the slot it leaves the current image in place. mFaderSize is
// not recomputed for a new image.
void WithFader::CheckFaderImage(const std::string& componentName, const std::string& image)
{
    if (!image.empty())
    {
        if (!GetSlider().SetBackgroundImage("fader-image", image, true))
            throw CException("Fader image " + image + " doesn't exist.", kSource, __LINE__);
    }
    else if (mFaderSize == 0.0f)
        throw CException("Fader " + componentName + " needs a fader-image or a fader-size", kSource, __LINE__);
}

// Handles the hover and disabled images, which are accepted just when there is a base image. The
// empty name is tested first, so a missing attribute passes without a base, and an empty name from
// a slot keeps the image already registered.
void WithFader::CheckDependentImage(const std::string& componentName, const std::string& image,
                                    const std::string& attribute, const std::string& baseImage,
                                    const std::string& baseAttribute)
{
    if (image.empty())
        return;
    if (baseImage.empty())
        throw CException("Fader " + componentName + " needs a " + baseAttribute + " to have a " + attribute, kSource,
                         __LINE__);
    if (GetSlider().SetBackgroundImage(attribute, image, true))
        return;
    if (attribute == "fader-image-hover")
        throw CException("Fader hover image " + image + " doesn't exists.", kSource, __LINE__);
    throw CException("Fader disabled image " + image + " doesn't exist.", kSource, __LINE__);
}

void WithFader::CheckImageSize(const std::string& attribute, const std::string& baseAttribute, int baseWidth,
                               int baseHeight)
{
    // An image that was never registered comes back invalid and has no size to compare, so an
    // optional image may be absent.
    const juce::Image named = GetSlider().GetNamedImage(attribute);
    if (!named.isValid())
        return;
    if (named.getWidth() != baseWidth || named.getHeight() != baseHeight)
        throw CException("The sizes of images " + baseAttribute + " and " + attribute + " do not match", kSource,
                         __LINE__);
}

void WithFader::ReadArrowAttributes(const SliderViewAttributes& read)
{
    read.Flag("fader-display-arrows", mDisplayArrows);
    read.Flag("fader-display-arrows-hover-only", mDisplayArrowsHoverOnly);
    // With both flags off the remaining attributes are not read and the font is not looked up, so
    // a missing arrows font cannot matter to a fader without arrows.
    if (!mDisplayArrows && !mDisplayArrowsHoverOnly)
        return;
    std::string font = kArrowsFont;
    read.Text("fader-arrows-font", font);
    // A face the editor cannot read costs the arrows their look, never the whole editor.
    std::optional<juce::Font> found;
    try
    {
        found = AFont::GetInstance()->FindFont(font);
    }
    catch (const CException& error)
    {
        CLog::Log("gui", kLogError, "Fader arrows font ", font, ": ", error.what());
    }
    // The fallback height of 14 has no effect on the result, since PaintArrows sets the height
    // from mArrowsSize before drawing.
    mArrowsFont = found.value_or(juce::Font(14.0f));
    read.Number("fader-arrows-size", mArrowsSize);
    read.Colour("fader-arrows-color", mArrowsColour);
    mArrowNextIcon = kNextGlyph;
    mArrowPrevIcon = kPrevGlyph;
    read.Text("fader-arrow-next-icon", mArrowNextIcon);
    read.Text("fader-arrow-prev-icon", mArrowPrevIcon);
    read.Number("fader-arrows-spacing", mArrowsSpacing);
}

// The slots capture this, so the feature must live as long as the owner can call them. GuardSlot
// wraps the bodies because the parse and the image checks can fail on text that arrives at run
// time.
void WithFader::RegisterSlots(const std::string& componentName)
{
    using DeclarativeUI::GuardSlot;
    ISlider& owner = GetSlider();
    // One helper serves the four colour slots. The member pointer is captured by value, so it
    // stays valid after this function returns, and the colour is stored before the repaint that
    // shows it.
    const auto colourSlot = [&](const char* name, juce::Colour WithFader::*member) {
        owner.RegisterSlot<void(const std::string&)>(
            name, GuardSlot<const std::string&>(name, componentName, [this, member](const std::string& text) {
                this->*member = ParseSlotColour(text);
                GetSlider().repaint();
            }));
    };
    colourSlot("SetFaderColor", &WithFader::mFaderColour);
    colourSlot("SetFaderHoverColor", &WithFader::mFaderHoverColour);
    colourSlot("SetFaderBorderColor", &WithFader::mBorderColour);
    colourSlot("SetFaderHoverBorderColor", &WithFader::mHoverBorderColour);

    // The dependent images keep the fader image of the XML as their base.
    const std::string baseImage = mFaderImage;
    owner.RegisterSlot<void(const std::string&)>(
        "SetFaderImage",
        GuardSlot<const std::string&>("SetFaderImage", componentName, [this, componentName](const std::string& image) {
            CheckFaderImage(componentName, image);
            GetSlider().repaint();
        }));
    // The attribute is captured as a bare pointer and used when the slot runs, long after
    // registration. The callers must pass string literals or other text that outlives the slot.
    const auto dependentSlot = [&](const char* name, const char* attribute) {
        owner.RegisterSlot<void(const std::string&)>(
            name, GuardSlot<const std::string&>(name, componentName,
                                                [this, componentName, baseImage, attribute](const std::string& image) {
                                                    CheckDependentImage(componentName, image, attribute, baseImage,
                                                                        "fader-image");
                                                    GetSlider().repaint();
                                                }));
    };
    dependentSlot("SetFaderImageHover", "fader-image-hover");
    dependentSlot("SetFaderImageDisabled", "fader-image-disabled");
}

// The defaults given here are separate from the ones InitFromXML applies, so a changed default has
// to be considered in both places. The glow size and the arrow glyphs share their constants.
void WithFader::DescribeAttributes(AttributesTable& table)
{
    const juce::Colour none(0x00000000);
    table.AddNamedImage("fader-image");
    table.AddNamedImage("fader-image-hover");
    table.AddNamedImage("fader-image-disabled");
    table.AddMember<&WithFader::mFaderSize>("fader-size", 0.0f);
    table.AddMember<&WithFader::mMoustacheBoxExternalSize>("fader-moustache-box-external-size", 0.0f);
    // The shape is text in the XML but a number in the member. The converter goes through
    // ParseShape, so "circle" becomes 1 and an unknown word throws here as it does in InitFromXML.
    // The default 0 is kRectangle.
    table.AddMember<&WithFader::mFaderShape>(
        "fader-shape", AttributeValue(std::int64_t {0}), [](const std::string& text, const std::string& holder) {
            return AttributeValue(static_cast<std::int64_t>(ParseShape(text, holder)));
        });
    table.AddMember<&WithFader::mHoverSizeRatio>("fader-hover-size-ratio", 1.0f);
    table.AddMember<&WithFader::mFaderColour>("fader-color", none);
    table.AddMember<&WithFader::mBorderColour>("fader-border-color", none);
    table.AddMember<&WithFader::mHoverBorderColour>("fader-hover-border-color", none);
    table.AddMember<&WithFader::mGlow>("fader-glow", false);
    table.AddMember<&WithFader::mGlowSize>("fader-glow-size", kDefaultGlowSize);
    table.AddMember<&WithFader::mBorderThickness>("fader-border-thickness", 0.0f);
    table.AddMember<&WithFader::mHoverBorderThickness>("fader-hover-border-thickness", 0.0f);
    table.AddMember<&WithFader::mCornersSize>("fader-corners-size", 0.0f);
    table.AddMember<&WithFader::mJumpToMouse>("jump-to-mouse", true);
    table.AddMember<&WithFader::mWithText>("fader-with-text", false);
    table.AddMember<&WithFader::mEnableHitTest>("enable-hit-test", false);
    table.AddMember<&WithFader::mPaddingWidth>("fader-padding-width", AttributeValue(std::int64_t {0}));
    table.AddMember<&WithFader::mPaddingHeight>("fader-padding-height", AttributeValue(std::int64_t {0}));
    table.AddMember<&WithFader::mDisplayArrows>("fader-display-arrows", false);
    table.AddMember<&WithFader::mDisplayArrowsHoverOnly>("fader-display-arrows-hover-only", false);
    table.AddMember<&WithFader::mArrowsSize>("fader-arrows-size", -1.0f);
    table.AddMember<&WithFader::mArrowsColour>("fader-arrows-color", juce::Colour(0xFFFFFFFF));
    table.AddMember<&WithFader::mArrowNextIcon>("fader-arrow-next-icon", std::string(kNextGlyph));
    table.AddMember<&WithFader::mArrowPrevIcon>("fader-arrow-prev-icon", std::string(kPrevGlyph));
    table.AddMember<&WithFader::mArrowsSpacing>("fader-arrows-spacing", 0.0f);
    table.AddMember<&WithFader::mHitBoxExpand>("fader-hit-box-expand", 0.0f);
}

//==============================================================================
// Geometry

float WithFader::Zoom() const
{
    // Views that record no reference height scale as 1, so the cursor stays finite.
    return GetSlider().GetReferenceScale();
}

float WithFader::ShownValue() const
{
    const ISlider& owner = GetSlider();
    return owner.GetShownValueOf(owner.GetShownParamId());
}

float WithFader::CurrentCursorSize() const
{
    const ISlider& owner = GetSlider();
    // Dragging counts as well as hovering, so the cursor does not shrink when the pointer slips
    // off the slider during a drag. A size of 20 with a ratio of 1.5 gives 30.
    return owner.IsHovered() || owner.IsDragging() ? mFaderSize * mHoverSizeRatio : mFaderSize;
}

// Selects the hover colours and the hover border. It is false while the pointer is over the value
// area, although the slider as a whole is hovered then.
bool WithFader::ShowsHoverLook() const
{
    const ISlider& owner = GetSlider();
    return owner.IsHovered() && !owner.IsValueAreaHovered();
}

// Used by both HitTest and the jump test in OnMouseEvent. Leaving out the hover ratio keeps the
// clickable area from changing as the pointer arrives. A size of 20 with an expansion of 4 at zoom
// 2 gives a length of 48.
juce::Rectangle<float> WithFader::HitRect(std::int32_t paramId) const
{
    const ISlider& owner = GetSlider();
    return owner.GetValueRect(owner.GetShownValueOf(paramId), Zoom() * (mFaderSize + mHitBoxExpand));
}

//==============================================================================
// Painting

void WithFader::Paint(juce::Graphics& g)
{
    ISlider& owner = GetSlider();
    juce::Image normal;
    // The hover image is optional: when it is not registered the image stays invalid and the
    // normal fader image is fetched instead.
    if (owner.IsHovered())
        normal = owner.GetNamedImage("fader-image-hover");
    if (!normal.isValid())
        normal = owner.GetNamedImage("fader-image");
    const juce::Image disabled = owner.GetNamedImage("fader-image-disabled");

    const juce::Rectangle<float> area = owner.GetValueRect(ShownValue(), Zoom() * CurrentCursorSize());
    if (!IsDrawable(area))
        return;
    juce::Colour fill = mFaderColour;
    if (ShowsHoverLook() && !IsTransparent(mFaderHoverColour))
        fill = mFaderHoverColour;

    // The first look that applies wins: the disabled image, then the hover or normal image, then
    // the plain shape. A fader with neither an image nor a fill colour draws no cursor, though its
    // arrows can still appear.
    if (!owner.IsEffectivelyEnabled() && disabled.isValid())
        PaintImage(g, disabled, area, false);
    else if (normal.isValid())
        PaintImage(g, normal, area, true);
    else if (!IsTransparent(fill))
        PaintShape(g, area, fill);

    if (mDisplayArrows || (mDisplayArrowsHoverOnly && owner.IsHovered()))
        PaintArrows(g, area);
}

// The image is stretched over the smallest whole-pixel box around the area. The disabled image is
// painted with disabledOverlay false, since it already carries the disabled look and must not be
// tinted again.
void WithFader::PaintImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area,
                           bool disabledOverlay)
{
    ISlider& owner = GetSlider();
    const juce::Rectangle<int> box = area.getSmallestIntegerContainer();
    // JUCE draws images with the opacity of the current colour, so an opaque one is set first.
    // Otherwise a translucent colour left by earlier painting would fade the image.
    g.setColour(juce::Colours::white);
    g.drawImage(image, box.toFloat());
    // While the learn overlay shows, the image is drawn a second time as a mask: its alpha channel
    // is filled with the current brush, so the tint follows the outline of the image and not its
    // box.
    if (DeclarativeUI::PaintMidiLearnOverlay(&owner.GetMidiAssignable(owner.GetShownParamId()), g))
        g.drawImage(image, box.toFloat(), juce::RectanglePlacement::stretchToFit, true);
    if (disabledOverlay && !owner.IsEffectivelyEnabled() && owner.mDisabledColour.getARGB() != kNoDisableColour)
    {
        g.setColour(owner.mDisabledColour);
        g.fillRect(box);
    }
}

// Layers go from back to front: shadow, glow, fill, border, disabled overlay, text. Moving a step
// changes what covers what; the text, for instance, comes last and is not dimmed by the disabled
// overlay.
void WithFader::PaintShape(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill)
{
    ISlider& owner = GetSlider();
    const float zoom = Zoom();
    const float scale = owner.GetScaleFactor();
    const float pw = scale * static_cast<float>(mPaddingWidth);
    const float ph = scale * static_cast<float>(mPaddingHeight);
    // Padding is taken off both sides: a width of 40 with a padding of 5 at scale 1 leaves 30. The
    // lower limit of 0 keeps a large padding on a small cursor from producing a negative size.
    juce::Rectangle<float> inner(area.getX() + pw, area.getY() + ph, std::max(0.0f, area.getWidth() - 2.0f * pw),
                                 std::max(0.0f, area.getHeight() - 2.0f * ph));
    const juce::Point<float> centre = area.getCentre();
    const bool hoverLook = ShowsHoverLook();
    const juce::Colour borderColour =
        hoverLook && !IsTransparent(mHoverBorderColour) ? mHoverBorderColour : mBorderColour;
    // A hover thickness of 0 means none was given, so the normal thickness is kept while hovering.
    // The border colour above falls back in the same way.
    const float thickness = hoverLook && mHoverBorderThickness != 0.0f ? mHoverBorderThickness : mBorderThickness;
    const float corners = zoom * mCornersSize;
    const bool hasShadow = mShadowSize > 0.0f && mShadowColour.getAlpha() != 0;

    juce::Path path;
    switch (mFaderShape)
    {
    case kCircle:
    {
        const float d = zoom * mFaderSize;
        if (hasShadow)
        {
            const juce::Point<float> from(centre.x + zoom * mShadowX, centre.y + zoom * mShadowY);
            // The radial gradient reaches zero alpha at half the diameter plus the shadow size: a
            // diameter of 20 and a shadow of 6 at zoom 1 end 16 pixels from the shifted centre.
            // Beyond that it stays transparent, which is why the whole bounds can be filled.
            g.setGradientFill(juce::ColourGradient(mShadowColour, from, mShadowColour.withAlpha(0.0f),
                                                   from.translated(zoom * mShadowSize + d / 2.0f, 0.0f), true));
            g.fillRect(owner.getLocalBounds());
        }
        path.addEllipse(centre.x - d / 2.0f, centre.y - d / 2.0f, d, d);
        break;
    }
    case kMoustacheBox:
    {
        // The outer box takes its size from the external size but is moved onto the cursor's
        // centre, so the two parts stay aligned wherever GetValueRect places the larger rectangle.
        const juce::Rectangle<float> outer = owner.GetValueRect(ShownValue(), zoom * mMoustacheBoxExternalSize);
        const juce::Rectangle<float> box(centre.x - outer.getWidth() / 2.0f, centre.y - outer.getHeight() / 2.0f,
                                         outer.getWidth(), outer.getHeight());
        // The bar covers the middle half of the cursor's width: for an area from 0 to 40 it runs
        // from 10 to 30.
        const juce::Rectangle<float> bar(area.getX() + area.getWidth() / 4.0f, area.getY(),
                                         std::max(0.0f, area.getWidth() / 2.0f), area.getHeight());
        if (corners > 0.0f)
        {
            path.addRoundedRectangle(box, corners);
            path.addRoundedRectangle(bar, corners);
        }
        else
        {
            path.addRectangle(box);
            path.addRectangle(bar);
        }
        break;
    }
    default:
        if (corners > 0.0f)
            path.addRoundedRectangle(inner, corners);
        else
            path.addRectangle(inner);
        if (hasShadow)
        {
            // JUCE expects a shadow radius above 0, and ShadowPixels can turn a small size such as
            // 0.6 into 0, so the radius is raised to at least 1.
            const juce::DropShadow shadow(mShadowColour, std::max(1, ShadowPixels(scale * mShadowSize)),
                                          {ShadowPixels(scale * mShadowX), ShadowPixels(scale * mShadowY)});
            if (corners > 0.0f)
                shadow.drawForPath(g, path);
            else
                shadow.drawForRectangle(g, area.getSmallestIntegerContainer());
        }
        break;
    }

    // Drawn before the fill, so that the shape covers the inner part of the glow.
    if (mGlow)
        ALookAndFeel::GetInstance()->DrawGlowingPath(g, path, 1.0f, zoom * mGlowSize, fill);

    // An overlay colour with zero alpha means there is nothing to show and the fill is used as it
    // is; otherwise the overlay is blended on top of the fill.
    const juce::Colour overlay =
        DeclarativeUI::GetMidiLearnOverlayColour(&owner.GetMidiAssignable(owner.GetShownParamId()));
    if (!g.getClipBounds().isEmpty() && !path.isEmpty())
    {
        g.setColour(overlay.getAlpha() != 0 ? fill.overlaidWith(overlay) : fill);
        g.fillPath(path);
    }

    if (thickness > 0.0f)
    {
        // The lower limit keeps a thin border drawable when the slider is scaled down.
        const float t = std::max(0.1f, scale * thickness);
        g.setColour(borderColour);
        if (mFaderShape == kRectangle)
        {
            // A rounded outline is stroked with half its thickness on each side of the line.
            // Pulling the line in by half the thickness keeps the border inside the inner
            // rectangle.
            const juce::Rectangle<float> line(inner.getX() + t / 2.0f, inner.getY() + t / 2.0f,
                                              std::max(0.0f, inner.getWidth() - t),
                                              std::max(0.0f, inner.getHeight() - t));
            if (corners > 0.0f)
                g.drawRoundedRectangle(line, corners, t);
            else
                g.drawRect(line, t);
        }
        else if (mFaderShape == kCircle)
        {
            // The stroke is centred on the ellipse, so the diameter is reduced by one thickness: a
            // circle of 20 with a border of 2 is stroked at 18 and its outer edge still lands on
            // 20.
            const float l = zoom * mFaderSize - t;
            g.drawEllipse(centre.x - l / 2.0f, centre.y - l / 2.0f, l, l, t);
        }
    }

    if (!owner.IsEffectivelyEnabled() && owner.mDisabledColour.getARGB() != kNoDisableColour)
    {
        // With a glow the covered area grows by the glow size, so the halo is dimmed together with
        // the cursor.
        const juce::Rectangle<float> covered = mGlow ? inner.expanded(zoom * mGlowSize) : inner;
        g.setColour(owner.mDisabledColour);
        g.fillRect(covered);
    }

    std::string text;
    // InitFromXML refuses both flags together, so the order of these tests does not hide a
    // configured text. An empty text skips the drawing below.
    if (mWithText)
        text = owner.GetParamValueText(-1);
    else if (mWithStaticText)
        text = owner.GetText();
    if (!text.empty())
    {
        const TextDrawable& drawable = owner.GetTextPart();
        g.setFont(drawable.GetFont());
        g.setColour(drawable.GetColour());
        g.drawText(juce::String::fromUTF8(text.c_str()), inner, juce::Justification::centred, true);
    }
}

// Places the two glyphs just outside the cursor. The cursor's padding moves them inwards, towards
// the visible shape, and mArrowsSpacing moves them outwards.
void WithFader::PaintArrows(juce::Graphics& g, juce::Rectangle<float> area)
{
    const ISlider& owner = GetSlider();
    const float scale = owner.GetScaleFactor();
    g.setColour(mArrowsColour);
    // Works on a copy, so the scaled height is computed afresh from mArrowsSize at each paint and
    // does not build up in the member.
    juce::Font font = mArrowsFont;
    const juce::Typeface::Ptr typeface = font.getTypefacePtr();
    // Dividing by the factor turns a size in points into the font height JUCE expects. Without a
    // typeface the size is used directly as the height.
    font.setHeight(scale * mArrowsSize / (typeface != nullptr ? typeface->getHeightToPointsFactor() : 1.0f));
    g.setFont(font);
    const juce::String next = juce::String::fromUTF8(mArrowNextIcon.c_str());
    const juce::String prev = juce::String::fromUTF8(mArrowPrevIcon.c_str());
    const float f = font.getHeight();
    const int h = juce::roundToInt(f);
    const float wn = font.getStringWidthFloat(next);
    const float wp = font.getStringWidthFloat(prev);
    const float pw = scale * static_cast<float>(mPaddingWidth);
    const float ph = scale * static_cast<float>(mPaddingHeight);
    const float sp = scale * mArrowsSpacing;
    const auto draw = [&](const juce::String& glyph, float x, float y, int width) {
        g.drawText(glyph, juce::roundToInt(x), juce::roundToInt(y), width, h, juce::Justification::left,
                   false);
    };
    if (!owner.mHorizontal)
    {
        // On a vertical slider prev goes below the cursor and next above it, both centred. With a
        // top edge at 100, a glyph height of 15, a padding of 4 and a spacing of 2, next starts at
        // 100 - 15 + 4 - 2 = 87.
        const float x = area.getX() + area.getWidth() / 2.0f - wn / 2.0f;
        draw(prev, x, area.getBottom() - ph + sp, juce::roundToInt(wn));
        draw(next, x, area.getY() - static_cast<float>(h) + ph - sp, juce::roundToInt(wn));
    }
    else
    {
        // On a horizontal slider prev goes to the left and next to the right. Prev is shifted by
        // its own width so that it ends beside the cursor.
        const float y = area.getY() + area.getHeight() / 2.0f - f / 2.0f;
        draw(prev, area.getX() - wp + pw - sp, y, juce::roundToInt(wp));
        draw(next, area.getRight() - pw + sp, y, juce::roundToInt(wn));
    }
}

//==============================================================================
// Hit test and input

bool WithFader::HitTest(int x, int y)
{
    // Without the option the whole slider reacts to the mouse, not just the cursor.
    if (!mEnableHitTest)
        return true;
    // With neither an image nor a fill colour there is no cursor to hit, so the point is refused.
    if (!GetSlider().GetNamedImage("fader-image").isValid() && IsTransparent(mFaderColour))
        return false;
    // The cursor as drawn: at the shown parameter's value.
    return Contains(HitRect(GetSlider().GetShownParamId()), static_cast<float>(x), static_cast<float>(y));
}

// Handles the temporary release position, the hover repaint and the jump to a click. Every path
// returns false, even after a jump has set the value.
bool WithFader::OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef)
{
    ISlider& owner = GetSlider();
    // Away from the value area, a press stores the configured release position and replaces it
    // with the one derived from mAutomaticResetMs; the release puts the stored one back. The store
    // must come before the replacement, or the configured position would be lost.
    if (mForceDragReleasePos && !owner.IsValueAreaHovered())
    {
        if (kind == ISlider::kMouseRelease)
        {
            owner.mDragReleasePos = mSavedDragReleasePos;
            return false;
        }
        if (kind == ISlider::kMousePress)
        {
            mSavedDragReleasePos = owner.mDragReleasePos;
            owner.mDragReleasePos = owner.mAutomaticResetMs == -1 ? ISliderAttribute::kReleaseAtValue
                                                                  : ISliderAttribute::kReleaseAtMiddle;
        }
    }
    if (kind == ISlider::kMouseEnterExit)
    {
        if (mFaderColour != mFaderHoverColour || mBorderColour != mHoverBorderColour)
            owner.repaint();
        return false;
    }
    if (kind != ISlider::kMousePress || !mJumpToMouse)
        return false;

    // A paramRef of -1 stands for the current parameter.
    const std::int32_t paramId = paramRef == -1 ? owner.GetCurrentParamId() : paramRef;
    // While the parameter shows its learn overlay, a click must not change its value.
    if (DeclarativeUI::GetMidiLearnOverlayColour(&owner.GetMidiAssignable(paramId)).getAlpha() != 0)
        return false;
    // The cursor on screen belongs to the shown parameter, so a click meant for another one has no
    // cursor to move.
    if (paramId != owner.GetShownParamId())
        return false;
    const juce::Point<int> at = event.getPosition();
    // A press on the cursor itself leaves the value alone, so that grabbing it does not make it
    // jump under the pointer.
    if (Contains(HitRect(owner.GetCurrentParamId()), static_cast<float>(at.x), static_cast<float>(at.y)))
        return false;
    // A slider without a length has no position to jump to.
    if (owner.getWidth() <= 0 || owner.getHeight() <= 0)
        return false;
    // The y axis points down while values grow upwards, hence the inversion: at a height of 200, a
    // click at y = 50 gives 0.75. On a horizontal slider 200 wide, x = 50 gives 0.25.
    const float jumped = owner.mHorizontal
        ? static_cast<float>(at.x) / static_cast<float>(owner.getWidth())
        : 1.0f - static_cast<float>(at.y) / static_cast<float>(owner.getHeight());
    const float value = owner.ValueAfterDragStep(std::clamp(jumped, 0.0f, 1.0f), 0.0f, paramId).value;
    owner.SetParamValue(value, paramId, true, false);
    return false;
}

// Gives its own answer just for a vertical slider with discrete values that does not follow the
// mouse, dragged without Ctrl or the right button. Other cases go back to the slider's own
// sensitivity. The height test also guards the division below.
float WithFader::GetDragSensitivity(const juce::MouseEvent& event, int paramId)
{
    const ISlider& owner = GetSlider();
    if (event.mods.isCtrlDown() || event.mods.isRightButtonDown() || owner.GetNbDiscreteValues(paramId) < 1
        || owner.mHorizontal || owner.mFollowMouse || owner.getHeight() <= 0)
        return ISlider::kOwnSensitivity;
    // The result shrinks as the slider grows: a height of 100 gives 0.005 and a height of 200
    // gives 0.0025.
    return 0.5f / static_cast<float>(owner.getHeight());
}

juce::Point<int> WithFader::GetTooltipAnchor() const
{
    if (!mTooltipTracking)
        return {kNoAnchor, kNoAnchor};
    const ISlider& owner = GetSlider();
    const juce::Rectangle<float> area =
        owner.GetValueRect(ShownValue(), static_cast<float>(juce::roundToInt(Zoom() * CurrentCursorSize())));
    // The anchor sits halfway down the cursor on its right edge, with the padding taken off: a
    // right edge at 100 with a padding of 5 at scale 2 gives x = 90.
    return {juce::roundToInt(area.getRight() - owner.GetScaleFactor() * static_cast<float>(mPaddingWidth)),
            juce::roundToInt(area.getY() + area.getHeight() / 2.0f)};
}

} // namespace Corvell::JuceCorvellLib
