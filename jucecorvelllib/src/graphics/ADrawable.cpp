/*
 * Draws a GUI element from four parts, background, text, border and foreground, and works out the
 * rectangle or rounded path they fill and stroke. Parent, placement, scale holder and repaint
 * handler set on the whole are handed on to the parts. Values arrive together from XML through
 * InitFromXML or one by one through the attribute table. Painting builds the shapes anew from the
 * current values, so no geometry has to be refreshed after a change.
 */
#include "jucecorvelllib/src/graphics/ADrawable.h"

#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AFont.h"

#include "basictools/stlutils/CException.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Corvell::JuceCorvellLib
{

namespace
{

// A corner is rounded when either of its two sides is flagged. kTop alone rounds both top corners;
// kTop with kLeft rounds three, leaving the bottom right one square.
bool Rounded(int corners, int sideA, int sideB) noexcept
{
    return (corners & (sideA | sideB)) != 0;
}

} // namespace

ADrawable::ADrawable(std::string name) : IDrawable(std::move(name)) {}

// clang-format off
float ADrawable::GetBorderOffset() const { return InheritedScaled(this, &ADrawable::mBorderOffset, 0.0f); }
// The argument is in scaled pixels and is stored without the scale: at a GUI scale of 2, an offset
// of 6 is kept as 3. The corner size below follows the same rule, while flags and switches are
// stored as given.
void ADrawable::SetBorderOffset(float offset) { SetOwn(mBorderOffset, offset / GetGuiScale()); }
float ADrawable::GetRoundedCornersSize() const { return InheritedScaled(this, &ADrawable::mRoundedCornersSize, 0.0f); }
void ADrawable::SetRoundedCornersSize(float size) { SetOwn(mRoundedCornersSize, size / GetGuiScale()); }
int ADrawable::GetRoundedCorners() const { return Inherited(this, &ADrawable::mRoundedCorners, 0); }
void ADrawable::SetRoundedCorners(int corners) { SetOwn(mRoundedCorners, corners); }
bool ADrawable::GetBorder() const { return Inherited(this, &ADrawable::mBorderOn, false); }
void ADrawable::SetBorder(bool border) { SetOwn(mBorderOn, border); }
bool ADrawable::GetTextDisplay() const { return Inherited(this, &ADrawable::mTextDisplay, true); }
void ADrawable::SetTextDisplay(bool display) { SetOwn(mTextDisplay, display); }
int ADrawable::GetBorderStyle() const { return Inherited(this, &ADrawable::mBorderStyle, static_cast<int>(kAllSides)); }
void ADrawable::SetBorderStyle(int sides) { SetOwn(mBorderStyle, sides); }
// clang-format on

void ADrawable::SetParent(IDrawable* parent)
{
    // The base call comes first because GetParent is read right after it. Each part is then linked
    // to the same part of the parent, background to background and so on, which is the path for
    // inherited values. A null parent, or one that is not an ADrawable, unlinks the parts.
    IDrawable::SetParent(parent);
    auto* composite = dynamic_cast<ADrawable*>(GetParent());
    mBackground.SetParent(composite != nullptr ? &composite->mBackground : nullptr);
    mBorder.SetParent(composite != nullptr ? &composite->mBorder : nullptr);
    mText.SetParent(composite != nullptr ? &composite->mText : nullptr);
    mForeground.SetParent(composite != nullptr ? &composite->mForeground : nullptr);
}

void ADrawable::SetArea(const juce::Rectangle<float>& area)
{
    IDrawable::SetArea(area);
    // The parts receive the bounds the base class arrived at, not the area passed in, so they
    // follow whatever placement it worked out.
    const juce::Rectangle<float> bounds = GetBounds();
    for (IDrawable* part : std::initializer_list<IDrawable*> {&mBackground, &mBorder, &mText, &mForeground})
        part->SetArea(bounds);
}

void ADrawable::SetBounds(const juce::Rectangle<float>& bounds)
{
    // The parts are placed here as well as in SetArea; without this, setting bounds directly would
    // move the whole and leave its parts at their former place.
    IDrawable::SetBounds(bounds);
    for (IDrawable* part : std::initializer_list<IDrawable*> {&mBackground, &mBorder, &mText, &mForeground})
        part->SetArea(bounds);
}

void ADrawable::SetScaleHolder(GuiScaleHolder* holder)
{
    // The whole and its parts have to share one holder, or sizes computed here and sizes read from
    // a part, such as the border's thickness, could be in different scales.
    IDrawable::SetScaleHolder(holder);
    for (IDrawable* part : std::initializer_list<IDrawable*> {&mBackground, &mBorder, &mText, &mForeground})
        part->SetScaleHolder(holder);
}

void ADrawable::SetRepaintHandler(RepaintHandler* handler)
{
    IDrawable::SetRepaintHandler(handler);
    for (IDrawable* part : std::initializer_list<IDrawable*> {&mBackground, &mBorder, &mText, &mForeground})
        part->SetRepaintHandler(handler);
}

void ADrawable::SetText(std::string_view text)
{
    mText.SetText(std::string(text));
}

std::string ADrawable::GetText() const
{
    return mText.GetText();
}

void ADrawable::SetTextColour(juce::Colour colour)
{
    mText.SetColour(colour);
}

// With takeSize false the call leaves the font size alone; the "font" attribute uses it that way
// because "fontsize" is an attribute of its own.
void ADrawable::SetFont(const juce::Font& font, bool takeSize)
{
    mText.SetFont(font);
    if (takeSize)
        mText.SetFontSize(font.getHeightInPoints());
}

// Raises a hairline to 0.1: a thickness of 0.05 comes back as 0.1, while 0 stays 0 and still means
// no border.
float ADrawable::BorderThickness() const
{
    const float t = mBorder.GetThickness();
    return t > 0.0f && t < 0.1f ? 0.1f : t;
}

bool ADrawable::IsBorderVisible() const
{
    // The thickness test is negated so that NaN counts as invisible, just like zero or a negative
    // value.
    if (!GetBorder() || GetBorderStyle() == 0 || !(mBorder.GetThickness() > 0.0f))
        return false;
    const juce::Colour colour = mBorder.GetColour();
    if (!mBorder.GetUseGradient())
        return colour.getAlpha() != 0;
    const Gradient& gradient = mBorder.GetGradient();
    // One stop that is not fully transparent is enough to make a gradient border visible.
    for (const Gradient::ColourStop& stop : gradient.stops)
        if (stop.colour.getAlpha() != 0)
            return true;
    // With a single, fully transparent stop the plain colour decides instead. A gradient without
    // stops counts as invisible.
    return gradient.stops.size() == 1 && colour.getAlpha() != 0;
}

// Gives the area that background and foreground fill. The border offset is taken off on every
// side: 100 by 40 with an offset of 3 becomes 94 by 34, moved by 3 both ways. Sizes stop at 0, so
// a large offset cannot produce a negative width or height. Without an argument the drawable's own
// bounds are used.
Shape ADrawable::BuildShape(std::optional<juce::Rectangle<float>> rectangle) const
{
    const juce::Rectangle<float> r = rectangle.value_or(GetBounds());
    float cs = GetRoundedCornersSize();
    const int corners = GetRoundedCorners();
    const float off = GetBorderOffset();
    const juce::Rectangle<float> inset(r.getX() + off, r.getY() + off, std::max(r.getWidth() - 2 * off, 0.0f),
                                       std::max(r.getHeight() - 2 * off, 0.0f));
    Shape shape;
    if (corners != 0 && cs > 0.0f)
    {
        // The corner size is adjusted to a visible border: size 8 with thickness 2 and offset 1
        // gives a radius of 9. An offset larger than thickness and size together would make it
        // negative, hence the limit at 0.
        if (IsBorderVisible())
            cs = std::max(BorderThickness() + cs - off, 0.0f);
        shape.type = Shape::Path;
        shape.path.addRoundedRectangle(inset.getX(), inset.getY(), inset.getWidth(), inset.getHeight(), cs, cs,
                                       Rounded(corners, kTop, kLeft), Rounded(corners, kTop, kRight),
                                       Rounded(corners, kBottom, kLeft), Rounded(corners, kBottom, kRight));
        // For a path the rectangle keeps the full area, not the inset one; an empty area falls
        // back to the bounds of the path.
        shape.rectangle = r.getWidth() > 0.0f && r.getHeight() > 0.0f ? r : shape.path.getBounds();
        return shape;
    }
    shape.rectangle = inset;
    return shape;
}

// Gives the centre line along which the border is stroked, leaving out the sides that the border
// style does not name. Both arguments can replace the drawable's own values, which PaintOutline
// uses to draw with another thickness or around another rectangle.
Shape ADrawable::BuildBorderPath(std::optional<juce::Rectangle<float>> rectangle, std::optional<float> thickness) const
{
    const juce::Rectangle<float> r = rectangle.value_or(GetBounds());
    const float cs = GetRoundedCornersSize();
    const int corners = GetRoundedCorners();
    const bool tl = Rounded(corners, kTop, kLeft);
    const bool tr = Rounded(corners, kTop, kRight);
    const bool bl = Rounded(corners, kBottom, kLeft);
    const bool br = Rounded(corners, kBottom, kRight);
    float t = thickness.value_or(BorderThickness());
    // A thickness passed in has not gone through BorderThickness, so the same lower limit is
    // applied again here.
    if (t > 0.0f && t < 0.1f)
        t = 0.1f;
    // A stroke spreads half its thickness to both sides of its line. Moving the line inwards by
    // that half keeps the border inside the rectangle: 100 wide with thickness 4 gives a line from
    // 2 to 98, and the stroke covers 0 to 100.
    const float half = t / 2.0f;
    const float x = r.getX() + half;
    const float y = r.getY() + half;
    const float w = std::max(r.getWidth() - t, 0.0f);
    const float h = std::max(r.getHeight() - t, 0.0f);
    const float right = x + w;
    const float bottom = y + h;
    const int sides = GetBorderStyle();

    Shape shape;
    shape.type = Shape::Path;
    juce::Path& p = shape.path;
    if (sides == kAllSides)
    {
        if (corners != 0)
            p.addRoundedRectangle(x, y, w, h, cs, cs, tl, tr, bl, br);
        else
            p.addRectangle(x, y, w, h);
    }
    else
    {
        // Limiting the radius to half of the width and height keeps the curves of two neighbouring
        // corners from running into each other on a small rectangle.
        const float csx = std::min(cs, w / 2.0f);
        const float csy = std::min(cs, h / 2.0f);
        // Distance of the curve's control points from the square corner, as a share of the radius.
        // A cubic curve comes very close to a quarter circle at about 0.448.
        constexpr float k = 0.45f;
        const bool top = (sides & kTop) != 0;
        const bool rightSide = (sides & kRight) != 0;
        const bool bottomSide = (sides & kBottom) != 0;
        const bool left = (sides & kLeft) != 0;
        // A curve is drawn only where both sides of a corner are drawn; otherwise there is nothing
        // for it to lead to.
        const bool joinTL = top && left;
        const bool joinTR = top && rightSide;
        const bool joinBR = bottomSide && rightSide;
        const bool joinBL = bottomSide && left;
        // The sides follow clockwise, top, right, bottom, left, and the order matters: a side
        // continues from the point where the previous one stopped, and starts a sub-path of its
        // own only when that previous side is absent.
        if (top)
        {
            // Three cases for an end of a side: a rounded corner stops it one radius early, a
            // square corner shared with another side ends it on the corner, and a free end is
            // lengthened by half the thickness to reach the rectangle's edge. With the rectangle
            // at 0 and thickness 4, x is 2 and the free end lies at 0.
            p.startNewSubPath(tl ? x + csx : (joinTL ? x : x - half), y);
            if (tr)
            {
                p.lineTo(right - csx, y);
                if (joinTR)
                    p.cubicTo(right - k * csx, y, right, y + k * csy, right, y + csy);
            }
            else
                p.lineTo(joinTR ? right : right + half, y);
        }
        if (rightSide)
        {
            const float startY = tr ? y + csy : (joinTR ? y : y - half);
            const float endY = br ? bottom - csy : (joinBR ? bottom : bottom + half);
            // When the top side was drawn, the path already stands at startY, either on the square
            // corner or at the end of the curve, so a new sub-path would break the join.
            if (!top)
                p.startNewSubPath(right, startY);
            p.lineTo(right, endY);
            if (br && joinBR)
                p.cubicTo(right, bottom - k * csy, right - k * csx, bottom, right - csx, bottom);
        }
        if (bottomSide)
        {
            const float startX = br ? right - csx : (joinBR ? right : right + half);
            const float endX = bl ? x + csx : (joinBL ? x : x - half);
            // The bottom side runs from right to left, continuing the clockwise path, so startX is
            // its right end.
            if (!rightSide)
                p.startNewSubPath(startX, bottom);
            p.lineTo(endX, bottom);
            if (bl && joinBL)
                p.cubicTo(x + k * csx, bottom, x, bottom - k * csy, x, bottom - csy);
        }
        if (left)
        {
            const float startY = bl ? bottom - csy : (joinBL ? bottom : bottom + half);
            const float endY = tl ? y + csy : (joinTL ? y : y - half);
            if (!bottomSide)
                p.startNewSubPath(x, startY);
            p.lineTo(x, endY);
            // The last curve ends at x + csx on the top line, the very point where the top side
            // began, so the two ends meet.
            if (tl && joinTL)
                p.cubicTo(x, y + k * csy, x + k * csx, y, x + csx, y);
        }
    }
    shape.rectangle = r.getWidth() > 0.0f && r.getHeight() > 0.0f ? r : p.getBounds();
    return shape;
}

Shape ADrawable::GetShape() const
{
    return BuildShape();
}

Shape ADrawable::GetInnerShape() const
{
    // Asks whether the border is switched on, not whether it can be seen: a fully transparent
    // border still takes its room away from the content.
    if (!GetBorder())
        return GetShape();
    const float t = BorderThickness();
    Shape s = GetShape();
    if (t == 0.0f)
        return s;
    if (s.type != Shape::Path)
    {
        // Thickness 2 turns 100 by 40 into 96 by 36, moved by 2 both ways; the sizes stop at 0
        // when the border is thicker than the area.
        s.rectangle = {s.rectangle.getX() + t, s.rectangle.getY() + t, std::max(s.rectangle.getWidth() - 2 * t, 0.0f),
                       std::max(s.rectangle.getHeight() - 2 * t, 0.0f)};
        s.path.clear();
        return s;
    }
    // A path has no sides to move, so it is scaled to lose twice the thickness: 100 wide with
    // thickness 2 is scaled by 0.96 to 96. Taking at least 1 as the divisor avoids dividing by
    // zero for an empty path.
    const juce::Rectangle<float> box = s.path.getBounds();
    s.path.applyTransform(juce::AffineTransform::scale(1.0f - 2 * t / std::max(box.getWidth(), 1.0f),
                                                       1.0f - 2 * t / std::max(box.getHeight(), 1.0f))
                              .translated(t, t));
    // The rectangle is taken from the path after the transform, so that both describe the smaller
    // shape.
    s.rectangle = s.path.getBounds();
    return s;
}

void ADrawable::PaintBackground(juce::Graphics& g)
{
    mBackground.FillShape(g, BuildShape());
}

void ADrawable::PaintText(juce::Graphics& g)
{
    if (!GetTextDisplay() || mText.HasNothingToDraw())
        return;
    const juce::Rectangle<float> b = GetBounds();
    // At the origin no shift is needed, which spares saving and restoring the graphics state.
    if (b.getX() == 0.0f && b.getY() == 0.0f)
    {
        mText.Paint(g);
        return;
    }
    // A place past any screen shows nothing, and the renderer keeps translations in int.
    const auto limit = static_cast<float>(Utils::kMaxLayoutPixels);
    // The negated test also turns away NaN, which would pass a plain "greater than limit" check.
    if (!(std::abs(b.getX()) < limit && std::abs(b.getY()) < limit))
        return;
    // The saved state undoes the shift when the function ends; without it the border and
    // foreground painted afterwards would be moved too.
    juce::Graphics::ScopedSaveState state(g);
    g.addTransform(juce::AffineTransform::translation(b.getX(), b.getY()));
    mText.Paint(g);
}

void ADrawable::PaintBorder(juce::Graphics& g)
{
    if (IsBorderVisible())
        mBorder.StrokeShape(g, BuildBorderPath());
}

void ADrawable::PaintForeground(juce::Graphics& g)
{
    mForeground.FillShape(g, BuildShape());
}

void ADrawable::Paint(juce::Graphics& g)
{
    // Later parts cover earlier ones: the border lies over text that reaches it, and the
    // foreground lies over everything, so an opaque foreground hides the rest.
    PaintBackground(g);
    PaintText(g);
    PaintBorder(g);
    PaintForeground(g);
}

// Fills the same shape as the background part, corners and offset included, with one flat colour.
// The background's own settings stay as they are, which is why the method can be const.
void ADrawable::FillWithColour(juce::Graphics& g, juce::Colour colour) const
{
    if (colour.getAlpha() == 0)
        return;
    const Shape shape = BuildShape();
    g.setColour(colour);
    if (shape.type == Shape::Rectangle)
    {
        g.fillRect(shape.rectangle);
        return;
    }
    const juce::Path path = shape.ToPath();
    if (!g.isClipEmpty() && !path.isEmpty())
        g.fillPath(path);
}

void ADrawable::PaintOutline(juce::Graphics& g, juce::Colour colour, float thickness,
                             const juce::Rectangle<float>& rectangle) const
{
    // A temporary stroke with the border as its parent can inherit what is not set here, while
    // colour and thickness are its own. The const_cast is there because SetParent takes a
    // non-const pointer.
    StrokeDrawable outline;
    outline.SetParent(const_cast<StrokeDrawable*>(&mBorder));
    outline.SetColour(colour);
    outline.SetThickness(thickness);
    // An empty rectangle means "use the drawable's bounds", which BuildBorderPath does when it
    // gets no area. The sides and corners still come from this drawable, whether or not its border
    // is switched on.
    const auto area = rectangle.getWidth() > 0.0f && rectangle.getHeight() > 0.0f
                          ? std::optional<juce::Rectangle<float>>(rectangle)
                          : std::nullopt;
    outline.StrokeShape(g, BuildBorderPath(area, thickness));
}

void ADrawable::SetTextY(float y)
{
    // The bounds are read, changed in one value and written back, so the text's other three values
    // survive.
    const juce::Rectangle<float> b = mText.GetBounds();
    mText.SetBounds(b.withY(y));
}

void ADrawable::SetTextWidth(float width)
{
    const juce::Rectangle<float> b = mText.GetBounds();
    mText.SetBounds(b.withWidth(std::max(width, 0.0f)));
}

int ADrawable::GetSidesFromAttribute(const std::string& text, const std::string& drawableName, int maxLetters)
{
    char* end = nullptr;
    // Base 0 accepts decimal, octal and hexadecimal. "1" and "0x1" mean all sides; another number
    // means none.
    const long number = std::strtol(text.c_str(), &end, 0);
    if (number != 0)
        return number == 1 ? kAllSides : 0;
    // A result of 0 has two causes. If the end pointer moved, the text really began with a zero,
    // as in "0", and no side is meant; if it did not move, there was no number and the text is
    // read as letters.
    if (end != text.c_str())
        return 0;
    const std::string tail = drawableName + ": \"" + text + "\".";
    if (text.empty() || static_cast<int>(text.size()) > maxLetters)
        CORVELL_THROW("Bad corner flag for drawable " + tail);
    int sides = 0;
    // Letters are combined with "or", in either case and any order: "tl" and "LT" both give kTop
    // with kLeft, and a repeated letter changes nothing.
    for (const char c : text)
    {
        switch (std::tolower(static_cast<unsigned char>(c)))
        {
            case 'a': sides |= kAllSides; break;
            case 't': sides |= kTop; break;
            case 'b': sides |= kBottom; break;
            case 'l': sides |= kLeft; break;
            case 'r': sides |= kRight; break;
            default: CORVELL_THROW("Unknown Corner flag '" + std::string(1, c) + "' for drawable " + tail);
        }
    }
    return sides;
}

// Reads the whole drawable from a node, with a second node to fall back on. The order of steps
// matters: the parts come first, then the switches derived from them, and last the short names,
// which can overwrite what the text and background parts have just read. A drawable read under a
// prefix stops before those short names.
void ADrawable::InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                            const std::string& prefix, bool readBounds)
{
    // What a reader raises reaches the caller unchanged: its text and its throw site name the fault.
    const auto& constants = context.mNumericConstants;
    // An absent attribute and an empty one both give "", so the callers treat them alike and leave
    // the earlier value in place.
    const auto text = [&](const char* name) {
        const XmlAttribute* attribute = FindAttributeByParts(name, prefix, node, fallback);
        return attribute == nullptr
                   ? std::string()
                   : context.ReplaceConstants(std::string_view(attribute->value(), attribute->value_size()));
    };
    // Absence clears the member instead of keeping it, so reading a second node does not leave
    // behind a value set by the first; the getter can then inherit again.
    const auto number = [&](const char* name, OptionalValue<float>& member) {
        if (const auto value = GetOptionalAttribute<float>(name, prefix, node, fallback, constants, FLT_MAX))
            member.Set(*value);
        else
            member.Clear();
    };
    const auto boolean = [&](const char* name, OptionalValue<bool>& member) {
        if (FindAttributeByParts(name, prefix, node, fallback) != nullptr)
            member.Set(GetBoolAttributeOrDefault(prefix + name, node, fallback, false, constants));
        else
            member.Clear();
    };

    // A part is read only when some attribute with its prefix exists; otherwise it keeps the state
    // it has.
    if (HasAttributeWithPrefix(prefix + "bg-", node, fallback))
        mBackground.InitFromXML(node, fallback, context, prefix + "bg-", false);
    if (HasAttributeWithPrefix(prefix + "border-", node, fallback))
        mBorder.InitFromXML(node, fallback, context, prefix + "border-", false);
    // The text part gets the bare prefix, not one ending in "text", and unlike the other parts it
    // is asked to read bounds of its own.
    if (HasAttributeWithPrefix(prefix + "text", node, fallback))
        mText.InitFromXML(node, fallback, context, prefix, true);
    if (HasAttributeWithPrefix(prefix + "fg-", node, fallback))
        mForeground.InitFromXML(node, fallback, context, prefix + "fg-", false);
    if (const std::string corners = text("rounded-corners"); !corners.empty())
        mRoundedCorners.Set(GetSidesFromAttribute(corners, GetName(), 2));
    number("rounded-corners-size", mRoundedCornersSize);
    // A corner size without any corner would have no effect, so it turns all corners on. This has
    // to follow the reading of "rounded-corners", and a corner choice inherited from the parent is
    // respected.
    if (mRoundedCornersSize.has && mRoundedCornersSize.value > 0.0f && GetRoundedCorners() == 0)
        mRoundedCorners.Set(kAllSides);
    number("border-offset", mBorderOffset);
    if (const std::string style = text("border-style"); !style.empty())
        mBorderStyle.Set(GetSidesFromAttribute(style, GetName(), 3));
    boolean("border", mBorderOn);
    // A border thickness switches the border on by itself unless "border" was given. So border="0"
    // with a thickness stays off, and an inherited "on" needs no value here. Both the border part
    // and the switch must have been read before this test.
    if (mBorder.GetThickness() > 0.0f && !mBorderOn.has && !GetBorder())
        mBorderOn.Set(true);
    boolean("text-display", mTextDisplay);
    if (readBounds)
        InitBoundsFromXML(node, fallback, context, prefix);
    // The names below carry no prefix. Reading them for a prefixed drawable would make it take
    // over attributes meant for the unprefixed one on the same node.
    if (!prefix.empty())
        return;

    if (Gradient::HasGradientAttributes(node, fallback, {}))
    {
        Gradient gradient;
        gradient.InitFromXML(node, fallback, context, GetName(), {});
        // An equal gradient that the background already owns is left alone, which avoids a
        // needless repaint; the repaint request is made here, after the gradient has been
        // replaced.
        if (!mBackground.HasOwnGradient() || mBackground.GetGradient() != gradient)
        {
            mBackground.GetGradientForWrite() = gradient;
            if (RepaintHandler* handler = FindRepaintHandler(&mBackground))
                handler->RepaintDrawable(mBackground);
        }
    }
    if (const std::string font = text("font"); !font.empty())
        mText.SetFont(AFont::GetInstance()->GetFont(font));
    if (const auto size = GetOptionalAttribute<float>("fontsize", node, fallback, constants, FLT_MAX))
        mText.SetFontSize(*size);
    if (FindAttributeNode("ellipsize", node, fallback) != nullptr)
        mText.SetEllipsize(GetBoolAttributeOrDefault("ellipsize", node, fallback, false, constants));
    // These two are looked at only when the text is in the fitted layout at this point, so they
    // come after the text part has been read.
    if (mText.GetLayoutMode() == TextDrawable::kFitted)
    {
        if (const auto lines = GetOptionalAttribute<int>("fitted-max-lines", node, fallback, constants, INT_MAX))
            mText.SetFittedMaxLines(*lines);
        if (const auto squeeze =
                GetOptionalAttribute<float>("fitted-horizontal-squeeze", node, fallback, constants, FLT_MAX))
            mText.SetFittedMaxAmount(*squeeze);
    }
    if (const auto underline = GetOptionalAttribute<float>("underline", node, fallback, constants, FLT_MAX))
        mText.SetUnderline(*underline != 0.0f);
    // Presence and value are separate: "0" sets the text back to as written, while a missing
    // attribute leaves the case option untouched.
    if (const auto upper = GetOptionalAttribute<float>("uppercase", node, fallback, constants, FLT_MAX))
        mText.SetCaseOption(*upper != 0.0f ? TextDrawable::kUpperCase : TextDrawable::kAsWritten);
    if (const auto spacing = GetOptionalAttribute<float>("text-spacing", node, fallback, constants, FLT_MAX))
        mText.SetCharSpacing(*spacing);
}

// The table is built on the first call and shared by all drawables of this class; the language
// makes that initialisation happen once even with several threads. Its functions therefore receive
// the holder as an argument and must not capture this.
const AttributesTable& ADrawable::GetAttributesTable() const
{
    static const AttributesTable table = [] {
        using D = ADrawable;
        AttributesTable t("drawable");
        // These parts are made only to reach their attribute tables. The functions passed next to
        // them find the real part inside the holder at hand; the cast to a reference throws
        // std::bad_cast for a holder of another class.
        const FilledDrawable filled;
        const StrokeDrawable stroke;
        const TextDrawable textPart;
        t.AddPrefixed("bg-", [](AttributesHolder& h) -> AttributesHolder* { return &dynamic_cast<D&>(h).mBackground; },
                      filled.GetAttributesTable());
        t.AddPrefixed("fg-", [](AttributesHolder& h) -> AttributesHolder* { return &dynamic_cast<D&>(h).mForeground; },
                      filled.GetAttributesTable());
        t.AddPrefixed("", [](AttributesHolder& h) -> AttributesHolder* { return &dynamic_cast<D&>(h).mText; },
                      textPart.GetAttributesTable());
        t.AddPrefixed("border-", [](AttributesHolder& h) -> AttributesHolder* { return &dynamic_cast<D&>(h).mBorder; },
                      stroke.GetAttributesTable());

        auto& title = t.Add(std::string_view("title"));
        title.type = DeclarativeUI::AttributeType::String;
        title.defaultValue = std::string();
        title.flags = DeclarativeUI::kAttributeNotCopied;
        title.getter = [](const AttributesHolder& h) { return AttributeValue::Referring(dynamic_cast<const D&>(h).GetName()); };
        title.setter = [](AttributesHolder& h, const AttributeValue& v) { dynamic_cast<D&>(h).SetName(v.ToString()); };
        t.AddAccessors("border", false, &D::GetBorder, &D::SetBorder);
        t.AddAccessors("rounded-corners", 0, &D::GetRoundedCorners, &D::SetRoundedCorners);
        // Text such as "tl" goes through the same reading as in InitFromXML, with the same limit
        // of two letters, so both ways accept the same values.
        t.Add(std::string_view("rounded-corners")).parser = [](const std::string& text, const std::string& holder) {
            return AttributeValue(GetSidesFromAttribute(text, holder, 2));
        };
        t.AddAccessors("rounded-corners-size", 0.0, &D::GetRoundedCornersSize, &D::SetRoundedCornersSize);
        t.AddAccessors("border-offset", 0.0, &D::GetBorderOffset, &D::SetBorderOffset);
        auto& text = t.Add(std::string_view("text"));
        text.type = DeclarativeUI::AttributeType::String;
        text.defaultValue = std::string();
        text.getter = [](const AttributesHolder& h) { return AttributeValue(dynamic_cast<const D&>(h).GetText()); };
        text.setter = [](AttributesHolder& h, const AttributeValue& v) { dynamic_cast<D&>(h).SetText(v.ToString()); };
        auto& colour = t.Add(std::string_view("text-color"));
        colour.type = DeclarativeUI::AttributeType::Colour;
        colour.defaultValue = juce::Colour(0xFF000000u);
        colour.getter = [](const AttributesHolder& h) { return AttributeValue(dynamic_cast<const D&>(h).mText.GetColour()); };
        colour.setter = [](AttributesHolder& h, const AttributeValue& v) { dynamic_cast<D&>(h).SetTextColour(v.ToColour()); };
        t.AddAccessors("text-display", true, &D::GetTextDisplay, &D::SetTextDisplay);

        // Short names that reach the text part.
        using Getter = DeclarativeUI::AttributeEntry::Getter;
        using Setter = DeclarativeUI::AttributeEntry::Setter;
        const auto textRow = [&t](const char* name, DeclarativeUI::AttributeType type, AttributeValue defaultValue,
                                  Getter getter, Setter setter) {
            auto& entry = t.Add(std::string_view(name));
            // Starting from an empty entry drops any parser, flags or accessors that a row of this
            // name might already carry, so that just the values given here count.
            entry = {};
            entry.type = type;
            entry.defaultValue = std::move(defaultValue);
            entry.getter = std::move(getter);
            entry.setter = std::move(setter);
        };
        using Type = DeclarativeUI::AttributeType;
        // Both helpers capture nothing and are copied into the accessors below. That copy is
        // needed: the accessors live as long as the table, whereas these locals end with the
        // building function.
        const auto part = [](const AttributesHolder& h) -> const TextDrawable& { return dynamic_cast<const D&>(h).mText; };
        const auto writable = [](AttributesHolder& h) -> TextDrawable& { return dynamic_cast<D&>(h).mText; };
        textRow("ellipsize", Type::Bool, false, [part](const AttributesHolder& h) { return AttributeValue(part(h).GetEllipsize()); },
                [writable](AttributesHolder& h, const AttributeValue& v) { writable(h).SetEllipsize(v.ToBool()); });
        // One pair of accessors serves four rows, with index 0 to 3 for x, y, width and height.
        // The index is captured by value for the same reason as the helpers.
        const auto boundsRow = [&](const char* name, int index) {
            textRow(name, Type::Double, 0.0,
                    [part, index](const AttributesHolder& h) {
                        const juce::Rectangle<float> b = part(h).GetBounds();
                        const float values[] = {b.getX(), b.getY(), b.getWidth(), b.getHeight()};
                        return AttributeValue(static_cast<double>(values[index]));
                    },
                    [writable, index](AttributesHolder& h, const AttributeValue& v) {
                        TextDrawable& text = writable(h);
                        // Changing one value starts from the current bounds, so setting "text-w"
                        // keeps x, y and height. Width and height stop at 0, while x and y may be
                        // negative.
                        juce::Rectangle<float> b = text.GetBounds();
                        const float value = v.ToFloat();
                        if (index == 0)
                            b.setX(value);
                        else if (index == 1)
                            b.setY(value);
                        else if (index == 2)
                            b.setWidth(std::max(value, 0.0f));
                        else
                            b.setHeight(std::max(value, 0.0f));
                        text.SetBounds(b);
                    });
        };
        boundsRow("text-x", 0);
        boundsRow("text-y", 1);
        boundsRow("text-w", 2);
        boundsRow("text-h", 3);
        textRow("fitted-max-lines", Type::Int, 1000,
                [part](const AttributesHolder& h) { return AttributeValue(part(h).GetFittedMaxLines()); },
                [writable](AttributesHolder& h, const AttributeValue& v) { writable(h).SetFittedMaxLines(v.ToInt()); });
        textRow("fitted-horizontal-squeeze", Type::Double, 0.0,
                [part](const AttributesHolder& h) { return AttributeValue(part(h).GetFittedMaxAmount()); },
                [writable](AttributesHolder& h, const AttributeValue& v) { writable(h).SetFittedMaxAmount(v.ToFloat()); });
        textRow("fontsize", Type::Double, 14.0,
                [part](const AttributesHolder& h) { return AttributeValue(part(h).GetFontSize()); },
                [writable](AttributesHolder& h, const AttributeValue& v) { writable(h).SetFontSize(v.ToFloat()); });
        textRow("font", Type::String, std::string("<Sans-Serif>"),
                [part](const AttributesHolder& h) {
                    // The row speaks in font names: reading turns the text's base font back into a
                    // name, and writing looks the name up, without touching the font size.
                    return AttributeValue(AFont::GetInstance()->GetFontName(part(h).GetBaseFont()));
                },
                [](AttributesHolder& h, const AttributeValue& v) {
                    dynamic_cast<D&>(h).SetFont(AFont::GetInstance()->GetFont(v.ToString()), false);
                });
        textRow("underline", Type::Bool, false,
                [part](const AttributesHolder& h) { return AttributeValue(part(h).GetUnderline()); },
                [writable](AttributesHolder& h, const AttributeValue& v) { writable(h).SetUnderline(v.ToBool()); });
        textRow("uppercase", Type::Bool, false,
                [part](const AttributesHolder& h) {
                    // A yes-or-no view of the case option: any option other than kUpperCase reads
                    // as false, and writing false sets kAsWritten.
                    return AttributeValue(part(h).GetCaseOption() == TextDrawable::kUpperCase);
                },
                [writable](AttributesHolder& h, const AttributeValue& v) {
                    writable(h).SetCaseOption(v.ToBool() ? TextDrawable::kUpperCase : TextDrawable::kAsWritten);
                });
        return t;
    }();
    return table;
}

} // namespace Corvell::JuceCorvellLib
