/*
 * Reads, lays out and paints a button's icon and its switch handle. GetIconAttribute turns XML
 * into settings in pixels, ApplyIconAttributes installs them, and MakeIconAttributesRelative
 * converts them to fractions of the button's size. RefreshFonts then places the icon box, in
 * fractions, and the text part, in pixels, for the current width; PaintIcon multiplies the
 * fractions by the size when it draws. The switch is simpler: GetSwitchAttribute reads unscaled
 * sizes and PaintSwitch applies the scale factor at each paint. Both painters look at
 * mToggleState, so they follow it without a new layout.
 */
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/BlurRadius.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Corvell::JuceCorvellLib
{

namespace K = ButtonKeys;

namespace
{

constexpr float kMaxFloat = std::numeric_limits<float>::max();
constexpr float kMaxIconRotation = 360.0f;
// In pixels. RefreshFonts divides it by the width, so on a button 100 wide it becomes 0.08.
constexpr float kDefaultIconMargin = 8.0f;
// RefreshFonts clamps the width-driven icon font height to this range.
constexpr float kMinIconFontHeight = 0.1f;
constexpr float kMaxIconFontHeight = 10000.0f;
// ARGB, alpha in the top byte: 0x44 is a faint white veil, 0x80 in the disabled colour covers
// about half.
constexpr std::uint32_t kIconHoverColour = 0x44FFFFFF;
constexpr std::uint32_t kIconBackgroundColour = 0xFF000000;
constexpr std::uint32_t kIconDisabledColour = 0x80FFFFFF;
// Alpha, out of 255, of the last and thinnest glow stroke; the wider ones get a share of it.
constexpr int kIconTextGlowAlpha = 18;

// One ARGB value is reserved to mean "no colour given", so that exact value cannot be used as a
// real colour.
bool IsUnset(juce::Colour colour) noexcept
{
    return colour.getARGB() == Button::kUnsetColour;
}

// Tests presence, not value: an attribute written as 0 still counts as given, which a default
// value could not tell apart.
bool Has(std::string_view name, const XmlNode& element, const XmlNode* style)
{
    return FindAttributeNode(name, &element, style) != nullptr;
}

// A font the cache cannot load leaves the icon in the font it had, rather than refusing the panel.
juce::Font LoadIconFont(const std::string& name, const juce::Font& current, const std::string& button)
{
    try
    {
        // An empty result falls back without a log line; an exception takes the same fallback but
        // is logged.
        return AFont::GetInstance()->FindFont(name).value_or(current);
    }
    catch (const std::exception& failure)
    {
        CLog::Log("gui", kLogError, "Button ", button, ": ", failure.what());
        return current;
    }
}

} // namespace

// Builds the settings from the element and its predefined style, without touching the button.
// Sizes stay in pixels as written. Conflicting layout attributes throw with the element's name, so
// a bad combination is reported instead of one setting silently winning.
IconAttributes Button::GetIconAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    const std::string elementName(element.name(), element.name_size());
    auto number = [&](const std::string& name, float defaultValue) {
        return JuceCorvellLib::GetAttribute<float>(name, &element, style, defaultValue, constants, kMaxFloat);
    };
    auto flag = [&](const std::string& name) {
        return GetBoolAttributeOrDefault(name, &element, style, false, constants);
    };

    IconAttributes settings;
    settings.mIsIcon = true;
    settings.mFontName = shared.GetOptionalStringAttribute(K::kIconFont, &element, style, K::kDefaultIconFont);
    settings.mFontSize = number(K::kIconFontSize, 0.0f);
    if (const XmlAttribute* text = FindAttributeNode(K::kIconText, &element, style))
        settings.mIconText.assign(text->value(), text->value_size());

    // One of the four keys is enough to leave automatic layout. The others then read as 0, and
    // MakeIconAttributesRelative takes a width or height of 0 as "up to the far edge".
    const bool explicitRectangle = Has(K::kIconX, element, style) || Has(K::kIconY, element, style)
        || Has(K::kIconW, element, style) || Has(K::kIconH, element, style);
    if (explicitRectangle)
    {
        if (Has(K::kIconMargin, element, style) || Has(K::kIconMarginBefore, element, style)
            || Has(K::kIconMarginAfter, element, style) || Has(K::kVerticalIcon, element, style)
            || Has(K::kTextBeforeIcon, element, style))
            CORVELL_THROW(elementName + ": icon-[x/y/w/h] incompatible with " + K::kIconMargin + ", "
                          + K::kVerticalIcon + " and " + K::kTextBeforeIcon + ".");
        settings.mAutomaticLayout = false;
        settings.mX = number(K::kIconX, 0.0f);
        settings.mY = number(K::kIconY, 0.0f);
        settings.mWidth = number(K::kIconW, 0.0f);
        settings.mHeight = number(K::kIconH, 0.0f);
    }
    else
    {
        if (Has(K::kIconMargin, element, style))
        {
            if (Has(K::kIconMarginBefore, element, style) || Has(K::kIconMarginAfter, element, style))
                CORVELL_THROW(elementName + ": Can't set " + K::kIconMargin + " if " + K::kIconMarginBefore + " or "
                              + K::kIconMarginAfter + " is set.");
            // The margins are pixels until RefreshFonts divides them by the width and sets this
            // flag back.
            settings.mMarginsRelative = false;
            settings.mMarginBefore = settings.mMarginAfter = number(K::kIconMargin, 0.0f);
        }
        else
        {
            // Each side is optional on its own. A margin left at -1 counts as not given:
            // RefreshFonts does not divide it and uses a default in its place.
            if (Has(K::kIconMarginBefore, element, style))
            {
                settings.mMarginsRelative = false;
                settings.mMarginBefore = number(K::kIconMarginBefore, 0.0f);
            }
            if (Has(K::kIconMarginAfter, element, style))
            {
                settings.mMarginsRelative = false;
                settings.mMarginAfter = number(K::kIconMarginAfter, 0.0f);
            }
            // Read only when icon-margin is absent. It stays in unscaled pixels; RefreshFonts
            // multiplies it by the scale factor.
            settings.mTextMarginAfter = number(K::kTextMarginAfter, 0.0f);
        }
        settings.mVerticalIcon = flag(K::kVerticalIcon);
        settings.mTextBeforeIcon = flag(K::kTextBeforeIcon);
    }

    // Degrees to radians in single precision, as stored layouts were computed.
    const float degrees = JuceCorvellLib::GetAttribute<float>(K::kIconRotation, &element, style, 0.0f, constants,
                                                              kMaxIconRotation);
    // 0.0055555557 is 1/180, so 90 degrees gives about 1.5708.
    settings.mRotation = degrees * 3.1415927f * 0.0055555557f;
    return settings;
}

// Fills the caller's settings in place. Attributes that are absent leave the colours, positions
// and shadow radius as they came in, so the caller's values act as defaults.
void Button::GetSwitchAttribute(const XmlNode& element, const DeclarativeUI::SShared& shared,
                                SwitchAttributes& settings)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    auto number = [&](const std::string& name, float defaultValue) {
        return JuceCorvellLib::GetAttribute<float>(name, &element, style, defaultValue, constants, kMaxFloat);
    };
    // Returns whether the attribute was present, which is how the inactive colour gets its "has"
    // flag.
    auto colour = [&](const std::string& name, juce::Colour& field) {
        if (const XmlAttribute* attribute = FindAttributeNode(name, &element, style))
        {
            field = juce::Colour(AColour::ColourFromAttribute(attribute, shared));
            return true;
        }
        return false;
    };
    auto sides = [&](const std::string& name, int& field) {
        const std::string text = shared.GetOptionalStringAttribute(name, &element, style, "");
        if (!text.empty())
            field = ADrawable::GetSidesFromAttribute(text, std::string(element.name(), element.name_size()), 2);
    };

    // With the switch off nothing else is read, and the remaining fields keep their earlier
    // values.
    settings.mEnabled = GetBoolAttributeOrDefault(K::kSwitch, &element, style, false, constants);
    if (!settings.mEnabled)
        return;
    settings.mWidth = number(K::kSwitchW, 0.0f);
    settings.mHeight = number(K::kSwitchH, 0.0f);
    colour(K::kSwitchColor, settings.mColour);
    if (colour(K::kSwitchInactiveColor, settings.mInactiveColour))
        settings.mHasInactiveColour = true;
    sides(K::kSwitchPosition, settings.mPosition);
    sides(K::kSwitchPositionActive, settings.mActivePosition);
    settings.mShadowRadius = number(K::kSwitchShadowRadius, settings.mShadowRadius);
    // Offsets and colour matter only with a shadow to draw; PaintSwitch makes the same test on the
    // radius. The border below follows the same pattern with its thickness.
    if (settings.mShadowRadius > 0.0f)
    {
        settings.mShadowX = number(K::kSwitchShadowX, 0.0f);
        settings.mShadowY = number(K::kSwitchShadowY, 0.0f);
        colour(K::kSwitchShadowColor, settings.mShadowColour);
    }
    settings.mBorderThickness = number(K::kSwitchBorderThickness, 0.0f);
    if (settings.mBorderThickness > 0.0f)
        colour(K::kSwitchBorderColor, settings.mBorderColour);
}

// Replaces all icon settings at once, so the fallback font is the one carried in by the new
// settings, not the one used before. The font must be loaded before RefreshFonts, which measures
// the icon text with it.
void Button::ApplyIconAttributes(const IconAttributes& settings)
{
    mIcon = settings;
    // Without an icon font size the icon takes the height of the button's text.
    const float height = mIcon.mFontSize > 0.0f ? mIcon.mFontSize : GetTextPart().GetFont().getHeight();
    mIcon.mFont = LoadIconFont(mIcon.mFontName, mIcon.mFont, getName().toStdString()).withHeight(height);
    RefreshFonts();

    // The icon-button look; the element's own attributes, read afterwards, replace it.
    if (GetRoundedCorners() != ADrawable::kAllSides)
        SetRoundedCorners(ADrawable::kAllSides);
    SetHoverBackgroundColour(juce::Colour(kIconHoverColour));
    // The qualified call runs ADrawable's own version, bypassing an override in a derived class.
    ADrawable::SetBackgroundColour(juce::Colour(kIconBackgroundColour));
    mDisabledColour = juce::Colour(kIconDisabledColour);
}

// Swaps the icon font and lays out again, since another font can change the icon's width. If
// loading fails the current font stays in use, although mFontName already holds the new name.
void Button::SetFontName(const std::string& name)
{
    mIcon.mFontName = name;
    const float height = mIcon.mFontSize > 0.0f ? mIcon.mFontSize : GetTextPart().GetFont().getHeight();
    mIcon.mFont = LoadIconFont(name, mIcon.mFont, getName().toStdString()).withHeight(height);
    RefreshFonts();
}

// An empty text also turns the icon off, and RefreshFonts then returns at once, leaving the text
// part where the last layout put it.
void Button::SetIconText(const std::string& text)
{
    mIcon.mIconText = text;
    mIcon.mIsIcon = !text.empty();
    RefreshFonts();
}

// Converts font size and explicit rectangle from pixels to fractions, so that they grow with the
// button. Run it once for each set of pixel values: a second run would divide the fractions again.
// Horizontal values and the font size are divided by the width, vertical ones by the height; a
// font size of 20 on a width of 200 becomes 0.1.
void Button::MakeIconAttributesRelative()
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // Flex and percentage layouts load their children at size 0: the conversion waits for a size.
    if (width <= 0.0f || height <= 0.0f)
    {
        mIconRelativePending = true;
        return;
    }
    mIconRelativePending = false;
    const float size = mIcon.mFontSize > 0.0f ? mIcon.mFontSize : GetTextPart().GetFont().getHeight();
    mIcon.mFontSize = size / width;
    if (!mIcon.mAutomaticLayout)
    {
        mIcon.mX /= width;
        // mX is already a fraction here, so a width of 0 fills the rest: x = 50 on a width of 200
        // gives mX 0.25 and mWidth 0.75. The height works the same way.
        mIcon.mWidth = mIcon.mWidth != 0.0f ? mIcon.mWidth / width : 1.0f - mIcon.mX;
        mIcon.mY /= height;
        mIcon.mHeight = mIcon.mHeight != 0.0f ? mIcon.mHeight / height : 1.0f - mIcon.mY;
    }
}

// Recomputes the icon font, the icon box and the text bounds for the current size. The order
// matters: a postponed conversion comes first, then the font height, because the measured icon
// width depends on it, then the margins, then the placement. Does nothing for a button without an
// icon or without a width.
void Button::RefreshFonts()
{
    const auto W = static_cast<float>(getWidth());
    const auto H = static_cast<float>(getHeight());
    if (!mIcon.mIsIcon || W <= 0.0f)
        return;
    if (mIconRelativePending)
    {
        MakeIconAttributesRelative();
        // Still pending when the width is set but the height is 0; a later call tries again.
        if (mIconRelativePending)
            return;
    }
    const float s = GetScaleFactor();

    if (mIconFontFollowsWidth)
    {
        const float target = W * mIcon.mFontSize;
        if (mIcon.mFont.getHeight() != target)
        {
            // Comparing with the clamped value too avoids setting the same height again when the
            // target lies outside the range.
            const float clamped = std::clamp(target, kMinIconFontHeight, kMaxIconFontHeight);
            if (mIcon.mFont.getHeight() != clamped)
                mIcon.mFont.setHeight(clamped);
        }
    }
    // Runs once per set of margins: the flag keeps later calls from dividing again, and from then
    // on the margins scale with the width.
    if (!mIcon.mMarginsRelative)
    {
        if (mIcon.mMarginBefore != -1.0f)
            mIcon.mMarginBefore /= W;
        if (mIcon.mMarginAfter != -1.0f)
            mIcon.mMarginAfter /= W;
        mIcon.mMarginsRelative = true;
    }
    // An explicit rectangle is final at this point, and the text part keeps its own bounds.
    if (!mIcon.mAutomaticLayout)
        return;

    mIcon.mX = 0.0f;
    mIcon.mY = 0.0f;
    mIcon.mHeight = 1.0f;
    juce::Rectangle<float> text = GetTextPart().GetBounds();
    // Icon width as a fraction of the button, rounded up to a whole pixel first: 19.3 pixels on a
    // width of 100 gives 0.2.
    const float u = std::ceil(mIcon.mFont.getStringWidthFloat(juce::String::fromUTF8(mIcon.mIconText.c_str()))) / W;
    // Reached when the element was read as an icon button without icon-text, since SetIconText
    // turns the icon off for an empty text.
    if (mIcon.mIconText.empty())
    {
        mIcon.mWidth = 0.0f;
        text.setWidth(W - text.getX() - s * mIcon.mTextMarginAfter);
    }
    else if (GetText().empty())
    {
        mIcon.mWidth = u;
        // An icon alone starts at its given margin, otherwise it is centred: with u = 0.2 it
        // starts at 0.4.
        mIcon.mX = mIcon.mMarginBefore != -1.0f ? mIcon.mMarginBefore : (1.0f - u) / 2.0f;
    }
    else if (mIcon.mVerticalIcon)
    {
        mIcon.mWidth = u;
        mIcon.mHeight = 0.5f;
        mIcon.mX = (1.0f - u) / 2.0f;
        // Icon and text boxes are each half the height and overlap a little: at H = 100 the icon
        // takes 10 to 60 and the text 45 to 95. Text first swaps the two starting points.
        text = {0.0f, 0.45f * H, W, 0.5f * H};
        mIcon.mY = 0.1f;
        if (mIcon.mTextBeforeIcon)
        {
            text.setY(0.1f * H);
            mIcon.mY = 0.45f;
        }
    }
    else
    {
        const float before = mIcon.mMarginBefore != -1.0f ? mIcon.mMarginBefore : kDefaultIconMargin / W;
        const float after = mIcon.mMarginAfter != -1.0f ? mIcon.mMarginAfter : kDefaultIconMargin / W;
        if (!mIcon.mTextBeforeIcon)
        {
            // The box starts at x = 0 and includes the left margin; PaintIcon aligns the icon
            // right inside it. The margin is capped at the centring gap. With W = 100, u = 0.2 and
            // default margins, the box is 0.28 wide and the text starts at 36.
            mIcon.mWidth = std::min((1.0f - u) / 2.0f, before) + u;
            text.setX((mIcon.mWidth + after) * W);
            text.setWidth(W - text.getX() - s * mIcon.mTextMarginAfter);
        }
        else
        {
            text.setX(0.0f);
            // Mirrored case: with the same numbers the icon starts at 0.72, and the text runs from
            // 0 for 64 pixels, leaving 8 between them.
            mIcon.mX = 1.0f - u - after;
            mIcon.mWidth = u;
            text.setWidth((1.0f - u - after - before) * W);
        }
    }

    GetTextPart().SetBounds(text);
    // The hover and disabled drawables carry text parts of their own, so they need the same bounds
    // or the text would jump when the state changes.
    for (ADrawable* state : {&GetHoverDrawable(), &GetDisabledDrawable()})
        if (state->GetTextPart().GetBounds() != text)
            state->GetTextPart().SetBounds(text);
}

// Draws the icon from the fractions left by RefreshFonts, so the layout must be up to date. The
// saved state keeps the rotation and colour from leaking into later painting.
void Button::PaintIcon(juce::Graphics& g)
{
    const auto W = static_cast<float>(getWidth());
    const auto H = static_cast<float>(getHeight());
    if (!mIcon.mIsIcon || mIcon.mIconText.empty() || W <= 0.0f || H <= 0.0f)
        return;
    juce::Graphics::ScopedSaveState saved(g);

    juce::Colour colour = GetTextPart().GetColour();
    if (IsEffectivelyEnabled())
    {
        // The hover colour gives way when the button is on and separate state text colours were
        // given.
        if (!IsUnset(mHoverTextColour) && IsHovered() && (!mStateTextColoursGiven || !mToggleState))
            colour = mHoverTextColour;
    }
    else
    {
        const juce::Colour disabled = GetDisabledDrawable().GetTextPart().GetColour();
        // The veil is blended over the colour: black under 0x80FFFFFF becomes a mid grey.
        colour = (IsUnset(disabled) ? colour : disabled).overlaidWith(mDisabledColour);
    }

    // Right alignment is what turns the extra box width from RefreshFonts into a left margin.
    const juce::Justification justification = !mIcon.mAutomaticLayout || mIcon.mVerticalIcon
        ? juce::Justification::centred
        : juce::Justification::centredRight;
    // Back to pixels; the rotation below turns around the centre of this box.
    const juce::Rectangle<float> area(W * mIcon.mX, H * mIcon.mY, W * mIcon.mWidth, H * mIcon.mHeight);
    if (mIcon.mRotation > 0.0f)
        g.addTransform(juce::AffineTransform::rotation(mIcon.mRotation, area.getCentreX(), area.getCentreY()));

    const juce::String text = juce::String::fromUTF8(mIcon.mIconText.c_str());
    if (GetTextPart().GetGlow())
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText(mIcon.mFont, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                             justification, 1, 1.0f);
        juce::Path path;
        glyphs.createPath(path);
        // Strokes from wide to thin, each adding the share of a Gaussian falloff still missing.
        const int steps = static_cast<int>(H / 2.0f);
        const float k = 2.0f / (H / 2.0f);
        float sum = 0.0f;
        // Stroke widths run from steps + 1 down to 1. After each pass sum equals e, so it reaches
        // 1 only after the last one and the division stays defined. At H = 40 the first of 21
        // strokes has alpha 0, the one at n = 1 has 13 and the last has 18.
        for (int n = steps; n >= 0; --n)
        {
            const float e = std::exp(-(k * n) * (k * n));
            const float step = (e - sum) / (1.0f - sum);
            const int alpha = std::min(255, static_cast<int>(std::lround(kIconTextGlowAlpha * step)));
            g.setColour(colour.withAlpha(static_cast<juce::uint8>(std::max(0, alpha))));
            g.strokePath(path, juce::PathStrokeType(static_cast<float>(n + 1), juce::PathStrokeType::curved,
                                                    juce::PathStrokeType::rounded));
            sum += (1.0f - sum) * step;
        }
        g.setColour(colour);
        g.fillPath(path);
        return;
    }
    g.setColour(colour);
    g.setFont(mIcon.mFont);
    // The box is cut to whole pixels, and the final false turns off the ellipsis for text that
    // does not fit.
    g.drawText(text,
               juce::Rectangle<int>(static_cast<int>(area.getX()), static_cast<int>(area.getY()),
                                    static_cast<int>(area.getWidth()), static_cast<int>(area.getHeight())),
               justification, false);
}

// Draws the handle in the order shadow, fill, border, so each lies over the one before. Its
// position comes straight from the toggle state.
void Button::PaintSwitch(juce::Graphics& g)
{
    if (!mSwitch.mEnabled)
        return;
    const auto W = static_cast<float>(getWidth());
    const auto H = static_cast<float>(getHeight());
    const float s = GetScaleFactor();
    const float w = s * mSwitch.mWidth;
    const float h = s * mSwitch.mHeight;
    // The smaller gap serves as the margin on both axes. A 24 by 24 handle in a 60 by 30 button
    // gets m = 3: x is 3 on the left and 33 on the right.
    const float m = std::min((H - h) / 2.0f, (W - w) / 2.0f);

    juce::Point<float> origin;
    switch (mToggleState ? mSwitch.mActivePosition : mSwitch.mPosition)
    {
        case ADrawable::kTop:
        case ADrawable::kLeft: origin = {m, m}; break;
        case ADrawable::kBottom: origin = {m, H - h - m}; break;
        case ADrawable::kRight: origin = {W - w - m, m}; break;
        // A combination of sides matches no case and leaves the handle at the origin.
        default: break;
    }
    const juce::Rectangle<float> handle(origin.x, origin.y, w, h);

    std::optional<juce::DropShadow> shadow;
    if (mSwitch.mShadowRadius > 0.0f)
        // Radius and offsets come from the XML as any float.
        shadow = juce::DropShadow(mSwitch.mShadowColour,
                                  std::max(1, BlurRadius(static_cast<double>(s) * mSwitch.mShadowRadius)),
                                  {Utils::LayoutPixels(static_cast<double>(s) * mSwitch.mShadowX),
                                   Utils::LayoutPixels(static_cast<double>(s) * mSwitch.mShadowY)});
    const float thickness = s * mSwitch.mBorderThickness;
    const juce::Colour fill = mSwitch.mHasInactiveColour && !mToggleState ? mSwitch.mInactiveColour : mSwitch.mColour;

    if (const int sides = GetRoundedCorners(); sides != 0)
    {
        const float r = GetRoundedCornersSize();
        // A corner is rounded when either side meeting there is in the mask, so kTop alone rounds
        // both upper corners.
        const bool top = (sides & (ADrawable::kTop | ADrawable::kLeft)) != 0;
        const bool topRight = (sides & (ADrawable::kTop | ADrawable::kRight)) != 0;
        const bool bottomLeft = (sides & (ADrawable::kBottom | ADrawable::kLeft)) != 0;
        const bool bottomRight = (sides & (ADrawable::kBottom | ADrawable::kRight)) != 0;
        juce::Path path;
        path.addRoundedRectangle(handle.getX(), handle.getY(), w, h, r, r, top, topRight, bottomLeft, bottomRight);
        if (shadow)
        {
            // A square handle whose corner radius reaches half its side looks like a circle, so
            // its shadow is cast from an ellipse.
            if (w == h && w <= 2.0f * r)
            {
                juce::Path disc;
                disc.addEllipse(handle);
                shadow->drawForPath(g, disc);
            }
            else
                shadow->drawForPath(g, path);
        }
        g.setColour(fill);
        g.fillPath(path);
        if (thickness > 0.0f)
        {
            g.setColour(mSwitch.mBorderColour);
            g.drawRoundedRectangle(handle, r, thickness);
        }
        return;
    }
    if (shadow)
        shadow->drawForRectangle(g, handle.toNearestInt());
    g.setColour(fill);
    g.fillRect(handle);
    if (thickness > 0.0f)
    {
        g.setColour(mSwitch.mBorderColour);
        g.drawRect(handle, thickness);
    }
}

// Changes the main colour only; when an inactive colour was given, this one shows just while the
// button is on.
void Button::SetSwitchColour(juce::Colour colour)
{
    mSwitch.mColour = colour;
}

} // namespace Corvell::JuceCorvellLib
