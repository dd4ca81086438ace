/*
 * Lays out and draws one string inside the drawable's bounds. Paint asks HasNothingToDraw first,
 * then has BuildGlyphArrangement turn the text, font and layout mode into positioned glyphs, and
 * draws those over an optional glow. GetTextBounds measures through the same
 * BuildGlyphArrangement, so a change to the layout reaches both the measured size and the picture.
 * The getters go through Inherited or InheritedScaled with a default, the public setters store
 * through SetOwn, and InitFromXML writes the members directly. The size is kept apart from the
 * font and joined to it in GetFont.
 */
#include "jucecorvelllib/src/graphics/TextDrawable.h"
#include "jucecorvelllib/src/Utils/ToJuceString.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/BlurRadius.h"

#include "basictools/stlutils/CException.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

namespace Corvell::JuceCorvellLib
{

namespace
{

constexpr float kDegreesToRadians = 0.017453294f;

std::string JustificationTail(const std::string& drawableName, const std::string& text)
{
    return drawableName + ": \"" + text + "\".";
}

} // namespace

// clang-format off
std::string TextDrawable::GetText() const { return Inherited(this, &TextDrawable::mText, std::string()); }
void TextDrawable::SetText(const std::string& text) { SetOwn(mText, text); }
bool TextDrawable::GetEllipsize() const { return Inherited(this, &TextDrawable::mEllipsize, false); }
void TextDrawable::SetEllipsize(bool ellipsize) { SetOwn(mEllipsize, ellipsize); }
juce::Font TextDrawable::GetBaseFont() const { return Inherited(this, &TextDrawable::mFont, juce::Font(14.0f)); }
void TextDrawable::SetFont(const juce::Font& font) { SetOwn(mFont, font); }
float TextDrawable::GetFontSize() const { return InheritedScaled(this, &TextDrawable::mFontSize, 14.0f); }
// Kept free of the GUI scale: 28 at a scale of 2 is stored as 14.
void TextDrawable::SetFontSize(float size) { SetOwn(mFontSize, size / GetGuiScale()); }
bool TextDrawable::GetUnderline() const { return Inherited(this, &TextDrawable::mUnderline, false); }
void TextDrawable::SetUnderline(bool underline) { SetOwn(mUnderline, underline); }
float TextDrawable::GetCharSpacing() const { return Inherited(this, &TextDrawable::mCharSpacing, 0.0f); }
void TextDrawable::SetCharSpacing(float spacing) { SetOwn(mCharSpacing, spacing); }
juce::Colour TextDrawable::GetColour() const { return Inherited(this, &TextDrawable::mColour, juce::Colour(0x00000000u)); }
void TextDrawable::SetColour(juce::Colour colour) { SetOwn(mColour, colour); }
bool TextDrawable::GetGlow() const { return Inherited(this, &TextDrawable::mGlow, false); }
void TextDrawable::SetGlow(bool glow) { SetOwn(mGlow, glow); }
// 36 is horizontallyCentred (4) plus verticallyCentred (32), the same value
// GetJustificationFromAttribute gives for "c".
int TextDrawable::GetJustification() const { return Inherited(this, &TextDrawable::mJustification, 36); }
void TextDrawable::SetJustification(int justification) { SetOwn(mJustification, justification); }
int TextDrawable::GetCaseOption() const { return Inherited(this, &TextDrawable::mCaseOption, 0); }
void TextDrawable::SetCaseOption(int option) { SetOwn(mCaseOption, option); }
float TextDrawable::GetRotationAngle() const { return Inherited(this, &TextDrawable::mRotationAngle, 0.0f); }
void TextDrawable::SetRotationAngle(float radians) { SetOwn(mRotationAngle, radians); }
int TextDrawable::GetRotationType() const { return Inherited(this, &TextDrawable::mRotationType, 0); }
void TextDrawable::SetRotationType(int type) { SetOwn(mRotationType, type); }
int TextDrawable::GetLayoutMode() const { return Inherited(this, &TextDrawable::mLayoutMode, 0); }
void TextDrawable::SetLayoutMode(int mode) { SetOwn(mLayoutMode, mode); }
int TextDrawable::GetFittedMaxLines() const { return Inherited(this, &TextDrawable::mFittedMaxLines, 1000); }
void TextDrawable::SetFittedMaxLines(int lines) { SetOwn(mFittedMaxLines, lines); }
float TextDrawable::GetFittedMaxAmount() const { return Inherited(this, &TextDrawable::mFittedMaxAmount, 0.0f); }
void TextDrawable::SetFittedMaxAmount(float amount) { SetOwn(mFittedMaxAmount, amount); }
// clang-format on

const AttributesTable& TextDrawable::GetAttributesTable() const
{
    static const AttributesTable table = [] {
        using T = TextDrawable;
        AttributesTable t("text-drawable");
        t.AddAccessors("text", std::string(), &T::GetText, &T::SetText);
        t.AddAccessors("text-ellipsize", false, &T::GetEllipsize, &T::SetEllipsize);
        // The font goes through the table as a name, which AFont converts in both directions. The
        // reference casts throw std::bad_cast if the holder is not a TextDrawable.
        auto& font = t.Add(std::string_view("text-font"));
        font.type = DeclarativeUI::AttributeType::String;
        font.defaultValue = std::string("<Sans-Serif>");
        font.getter = [](const AttributesHolder& h) {
            return AttributeValue(AFont::GetInstance()->GetFontName(dynamic_cast<const T&>(h).GetBaseFont()));
        };
        font.setter = [](AttributesHolder& h, const AttributeValue& v) {
            dynamic_cast<T&>(h).SetFont(AFont::GetInstance()->GetFont(v.ToString()));
        };
        t.AddAccessors("text-fontsize", 14.0, &T::GetFontSize, &T::SetFontSize);
        t.AddAccessors("text-color", juce::Colour(0x00FFFFFFu), &T::GetColour, &T::SetColour);
        t.AddAccessors("text-justify", 36, &T::GetJustification, &T::SetJustification);
        t.Add(std::string_view("text-justify")).parser = [](const std::string& text, const std::string& holder) {
            return AttributeValue(GetJustificationFromAttribute(text, holder));
        };
        t.AddAccessors("text-rotate", 0.0, &T::GetRotationAngle, &T::SetRotationAngle);
        t.AddAccessors("text-rotate-style", 0, &T::GetRotationType, &T::SetRotationType);
        // Exposes one value of a shared int as a bool entry. Two names use the same member, so
        // switching one on switches the other off, and setting either to false writes 0. The inner
        // lambdas capture by copy because the entry outlives this call.
        const auto addModeFlag = [&t](const char* name, int value, int (T::*get)() const, void (T::*set)(int)) {
            auto& entry = t.Add(std::string_view(name));
            entry.type = DeclarativeUI::AttributeType::Bool;
            entry.defaultValue = false;
            entry.getter = [get, value](const AttributesHolder& h) {
                return AttributeValue((dynamic_cast<const T&>(h).*get)() == value);
            };
            entry.setter = [set, value](AttributesHolder& h, const AttributeValue& v) {
                (dynamic_cast<T&>(h).*set)(v.ToBool() ? value : 0);
            };
        };
        addModeFlag("text-multiline", kMultiLine, &T::GetLayoutMode, &T::SetLayoutMode);
        addModeFlag("text-fitted", kFitted, &T::GetLayoutMode, &T::SetLayoutMode);
        t.AddAccessors("text-fitted-max-lines", 1000, &T::GetFittedMaxLines, &T::SetFittedMaxLines);
        t.AddAccessors("text-fitted-max-amount", 0.0, &T::GetFittedMaxAmount, &T::SetFittedMaxAmount);
        addModeFlag("text-uppercase", kUpperCase, &T::GetCaseOption, &T::SetCaseOption);
        addModeFlag("text-lowercase", kLowerCase, &T::GetCaseOption, &T::SetCaseOption);
        t.AddAccessors("text-char-spacing", 0.0, &T::GetCharSpacing, &T::SetCharSpacing);
        t.AddAccessors("text-glow", false, &T::GetGlow, &T::SetGlow);
        t.AddAccessors("text-underline", false, &T::GetUnderline, &T::SetUnderline);
        return t;
    }();
    return table;
}

juce::Font TextDrawable::GetFont() const
{
    // The height of the base font is replaced by the font size, so a height passed in through
    // SetFont has no effect on the text.
    juce::Font font = GetBaseFont().withHeight(GetFontSize());
    // The spacing is a proportion of the font height, so it needs no GUI scaling: 0.1 at height 20
    // adds 2 pixels after a character.
    if (const float spacing = GetCharSpacing(); spacing != 0.0f)
        font.setExtraKerningFactor(spacing);
    if (GetUnderline())
        font.setUnderline(true);
    return font;
}

// Changes ASCII letters only, byte by byte, so the length stays the same and the bytes of a
// multi-byte UTF-8 character pass through: "aé" in upper case gives "Aé".
std::string TextDrawable::ApplyCase(const std::string& text, int option)
{
    std::string result = text;
    for (char& c : result)
    {
        if (option == kUpperCase && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (option == kLowerCase && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

std::string TextDrawable::GetDisplayText() const
{
    return ApplyCase(GetText(), GetCaseOption());
}

bool TextDrawable::HasNothingToDraw() const
{
    // The size test is a negated comparison so that a NaN size also counts as nothing to draw.
    return GetText().empty() || !(GetFontSize() > 0.0f) || GetColour().getAlpha() == 0;
}

// Breaks the text into lines of the bounds' width, starting at y 0 because BuildGlyphArrangement
// places the block vertically afterwards. With an ellipsis wanted, glyphs that run past the height
// are cut and replaced by dots.
void TextDrawable::AddMultilineText(juce::GlyphArrangement& glyphs, const juce::String& text, const juce::Font& font,
                                    const juce::Rectangle<float>& rect, juce::Justification justification,
                                    bool useEllipsis) const
{
    glyphs.addJustifiedText(font, text, rect.getX(), 0.0f, rect.getWidth(), justification);
    if (!useEllipsis || glyphs.getNumGlyphs() == 0)
        return;
    // The first glyph's top stands for the top of the box, since the block is not yet moved into
    // place: a top of -12 and a height of 40 put the limit at 28.
    const float limit = glyphs.getGlyph(0).getTop() + rect.getHeight();
    int overflow = -1;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        const auto& g = glyphs.getGlyph(i);
        if (g.getBottom() > limit)
        {
            overflow = i;
            break;
        }
    }
    // -1 means that no glyph passes the limit; 0 means that the first one already does, which
    // leaves nothing to put dots after.
    if (overflow <= 0)
        return;
    const float ellipsisWidth = std::ceil(font.getStringWidthFloat("..."));
    const float rightLimit = rect.getX() + rect.getWidth() - ellipsisWidth;
    int last = -1;
    // The cut goes right before the first overflowing glyph if the dots still fit there. Otherwise
    // the search walks back to a space that leaves room and keeps what stands before it. With x
    // 10, width 100 and dots 12 wide, that space must end left of 98.
    if (glyphs.getGlyph(overflow - 1).getRight() < rightLimit)
        last = overflow - 1;
    else
        for (int i = overflow - 1; i >= 0; --i)
            if (glyphs.getGlyph(i).isWhitespace() && glyphs.getGlyph(i).getRight() < rightLimit)
            {
                last = i - 1;
                break;
            }
    // Without a usable cut, or with one that would keep a single glyph, the text stays whole.
    if (last < 1)
        return;
    const auto& kept = glyphs.getGlyph(last);
    // The position is read before the removal, because kept refers into the arrangement and may
    // not be valid after it.
    const float x = kept.getRight();
    const float baseline = kept.getBaselineY();
    glyphs.removeRangeOfGlyphs(last + 1, -1);
    glyphs.addCurtailedLineOfText(font, "...", x, baseline, 1e10f, false);
}

// Expects an empty arrangement, as both callers pass: the later steps move or count all glyphs in
// it and not just the new ones. The text comes in without its case option, which is applied here,
// so measured and drawn widths agree.
void TextDrawable::BuildGlyphArrangement(juce::GlyphArrangement& glyphs, const std::string& text,
                                         bool allowEllipsis) const
{
    juce::Font font = GetFont();
    const juce::Rectangle<float> rect = GetBounds();
    const juce::Justification justification(GetJustification());
    const bool useEllipsis = GetEllipsize() && allowEllipsis;
    const juce::String shown = Utils::ToJuceString(ApplyCase(text, GetCaseOption()));
    switch (GetLayoutMode())
    {
        case kMultiLine:
            AddMultilineText(glyphs, shown, font, rect, justification, useEllipsis);
            break;
        case kFitted:
        {
            const int maxLines = GetFittedMaxLines();
            const float minScale = GetFittedMaxAmount();
            glyphs.addFittedText(font, shown, rect.getX(), rect.getY(), rect.getWidth(), rect.getHeight(),
                                 justification, maxLines, minScale);
            // Lines are counted as the distinct whole-pixel tops of the glyphs. While there are
            // more than allowed, the font shrinks by 0.1 and the text is laid out again. Shrinking
            // stops once the height is 8 or less, after about 40 rounds from a height of 12; a
            // font that starts there is not shrunk.
            for (;;)
            {
                std::set<long> lines;
                for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
                {
                    lines.insert(static_cast<long>(XMLUtilsInternal::TruncateToInt64(glyphs.getGlyph(i).getTop())));
                }
                if (static_cast<int>(lines.size()) <= maxLines || font.getHeight() <= 8.0f)
                    break;
                // addFittedText appends, so the earlier attempt has to go first.
                glyphs.clear();
                font.setHeight(font.getHeight() - 0.1f);
                glyphs.addFittedText(font, shown, rect.getX(), rect.getY(), rect.getWidth(), rect.getHeight(),
                                     justification, maxLines, minScale);
            }
            return;
        }
        default:
            // The line is built at 0,0 and then moved into the bounds by justifyGlyphs.
            glyphs.addCurtailedLineOfText(font, shown, 0.0f, 0.0f, rect.getWidth(), useEllipsis);
            glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), rect.getX(), rect.getY(), rect.getWidth(),
                                 rect.getHeight(), justification);
            return;
    }
    // Multi-line: place the block vertically.
    juce::Rectangle<float> box;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        const juce::Rectangle<float> r = glyphs.getGlyph(i).getBounds();
        if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
            continue;
        box = box.isEmpty() ? r : box.getUnion(r);
    }
    // dy first brings the block to the top of the bounds, then adds the spare height or half of
    // it. With bounds at y 20 and 100 high and a block at y -12 and 40 high, that is 32 for top,
    // 92 for bottom and 62 for centred. A block taller than the bounds has negative spare height,
    // so a centred one sticks out evenly at both ends.
    float dy = rect.getY() - box.getY();
    if (justification.testFlags(juce::Justification::bottom))
        dy += rect.getHeight() - box.getHeight();
    else if (justification.testFlags(juce::Justification::verticallyCentred))
        dy += (rect.getHeight() - box.getHeight()) / 2.0f;
    glyphs.moveRangeOfGlyphs(0, -1, 0.0f, dy);
}

// Measures the layout in the current bounds, so their width, the wrapping and the justification
// count; rotation is left out, since Paint applies that as a transform.
juce::Rectangle<float> TextDrawable::GetTextBounds(const std::string& text, bool allowEllipsis) const
{
    if (text.empty())
        return {};
    juce::GlyphArrangement glyphs;
    BuildGlyphArrangement(glyphs, text, allowEllipsis);
    return glyphs.getBoundingBox(0, -1, true);
}

void TextDrawable::Paint(juce::Graphics& g)
{
    if (HasNothingToDraw())
        return;
    juce::Graphics::ScopedSaveState state(g);
    const juce::Colour colour = GetColour();
    const juce::Rectangle<float> rect = GetBounds();
    // The rotation is added before the clip bounds are read below, so that the clip and the glyph
    // boxes are compared in the same coordinates.
    if (const float angle = GetRotationAngle(); angle != 0.0f)
    {
        const juce::Point<float> pivot = GetRotationType() == 1 ? rect.getTopLeft() : rect.getCentre();
        g.addTransform(juce::AffineTransform::rotation(angle, pivot.x, pivot.y));
    }
    juce::GlyphArrangement laidOut;
    BuildGlyphArrangement(laidOut, GetText(), true);
    // Only the glyphs that can show (or glow into the clip) are drawn: the software renderer
    // places each glyph at whole pixels and cannot take one far outside the int range.
    const juce::Rectangle<float> window = g.getClipBounds().toFloat().expanded(static_cast<float>(kMaxBlurRadius + 1));
    juce::GlyphArrangement glyphs;
    for (int i = 0; i < laidOut.getNumGlyphs(); ++i)
        if (window.intersects(laidOut.getGlyph(i).getBounds()))
            glyphs.addGlyph(laidOut.getGlyph(i));
    // The glow is drawn first so that the text covers it. Its alpha is a tenth of the text's, 20
    // for 200, and its radius is half the height of the bounds, passed through BlurRadius.
    if (GetGlow())
    {
        juce::Path outline;
        glyphs.createPath(outline);
        // Non-zero winding keeps overlapping glyphs filled; with even-odd winding the overlap
        // could become a hole.
        outline.setUsingNonZeroWinding(true);
        const auto alpha = static_cast<juce::uint8>(std::min(255, juce::roundToInt(colour.getAlpha() * 0.1)));
        const int radius = BlurRadius(Utils::LayoutPixels(rect.getHeight()) / 2);
        juce::DropShadow(colour.withAlpha(alpha), radius, {}).drawForPath(g, outline);
    }
    g.setColour(colour);
    glyphs.draw(g);
}

// Turns a number, or one or two letters in either case, into JUCE justification flags. "36",
// "0x24" and "c" all give 36, "lb" gives 1 + 16 = 17 and "r" gives 2 + 32 = 34.
int TextDrawable::GetJustificationFromAttribute(const std::string& text, const std::string& drawableName)
{
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 0);
    if (number != 0)
        return static_cast<int>(number);
    // A parsed 0 is told from text that is no number by end, which has then moved past the start:
    // "0" returns 0 and "lt" goes on to the letters.
    if (end != text.c_str())
        return 0;
    const std::string tail = JustificationTail(drawableName, text);
    if (text.empty() || text.size() > 2)
        CORVELL_THROW("Bad justification type for drawable " + tail);
    int horizontal = 0;
    int vertical = 0;
    int flags = 0;
    // 'c' sets no flag and counts for neither axis; an axis that gets no letter is centred after
    // the loop, which makes "lc", "cl" and "l" equal.
    for (const char c : text)
    {
        switch (std::tolower(static_cast<unsigned char>(c)))
        {
            case 'l': flags |= juce::Justification::left; ++horizontal; break;
            case 'r': flags |= juce::Justification::right; ++horizontal; break;
            case 'j': flags |= juce::Justification::horizontallyJustified; ++horizontal; break;
            case 't': flags |= juce::Justification::top; ++vertical; break;
            case 'b': flags |= juce::Justification::bottom; ++vertical; break;
            case 'c': break;
            default: CORVELL_THROW("Unknown justification flag '" + std::string(1, c) + "' for drawable " + tail);
        }
    }
    // The count is needed because the flags alone would not show a doubled letter: "ll" leaves the
    // same bits as "l".
    if (horizontal > 1)
        CORVELL_THROW("2 horizontal flags in justification type for drawable " + tail);
    if (horizontal == 0)
        flags |= juce::Justification::horizontallyCentred;
    if (vertical > 1)
        CORVELL_THROW("2 vertical flags in justification type for drawable " + tail);
    if (vertical == 0)
        flags |= juce::Justification::verticallyCentred;
    return flags;
}

// Names are looked up behind the prefix, so "title-" reads the colour from "title-text-color". If
// a bad value throws, the members read before it have already changed.
void TextDrawable::InitFromXML(const XmlNode* node, const XmlNode* fallback, const BasicShared& context,
                               const std::string& prefix, bool readBounds)
{
    const auto& constants = context.mNumericConstants;
    const auto text = [&](const char* name) -> std::optional<std::string> {
        const XmlAttribute* attribute = FindAttributeByParts(name, prefix, node, fallback);
        if (attribute == nullptr)
            return std::nullopt;
        return context.ReplaceConstants(std::string_view(attribute->value(), attribute->value_size()));
    };
    const auto present = [&](const char* name) { return FindAttributeByParts(name, prefix, node, fallback) != nullptr; };
    const auto boolean = [&](const char* name, OptionalValue<bool>& member) {
        if (present(name))
            member.Set(GetBoolAttributeOrDefault(prefix + name, node, fallback, false, constants));
        else
            member.Clear();
    };
    const auto number = [&](const char* name, OptionalValue<float>& member, float factor) {
        if (const auto value = GetOptionalAttribute<float>(name, prefix, node, fallback, constants, FLT_MAX))
            member.Set(*value * factor);
        else
            member.Clear();
    };
    // An exclusive pair: 0 when neither is true, `first` or `second` for the true one.
    const auto exclusive = [&](const char* first, int firstValue, const char* second, int secondValue,
                               OptionalValue<int>& member) {
        const bool hasFirst = present(first);
        const bool hasSecond = present(second);
        // With neither name present the member is left as it is. A single attribute that says
        // false does set 0, which asks for neither option.
        if (!hasFirst && !hasSecond)
            return;
        const bool a = hasFirst && GetBoolAttributeOrDefault(prefix + first, node, fallback, false, constants);
        const bool b = hasSecond && GetBoolAttributeOrDefault(prefix + second, node, fallback, false, constants);
        if (a && b)
            CORVELL_THROW(std::string("[TextDrawable] Attributes ") + first + " and " + second + " are exclusive.");
        member.Set(a ? firstValue : (b ? secondValue : 0));
    };

    if (auto value = text("text"))
        mText.Set(*value);
    else
        mText.Clear();
    boolean("text-ellipsize", mEllipsize);
    if (auto name = text("text-font"); name && !name->empty())
        mFont.Set(AFont::GetInstance()->GetFont(*name));
    number("text-fontsize", mFontSize, 1.0f);
    if (const XmlAttribute* colour = FindAttributeByParts("text-color", prefix, node, fallback))
        mColour.Set(juce::Colour(AColour::ColourFromAttribute(colour, context)));
    else
        mColour.Clear();
    if (auto justify = text("text-justify"); justify && !justify->empty())
        mJustification.Set(GetJustificationFromAttribute(*justify, {}));
    // The XML gives degrees and the member holds radians: 90 becomes about 1.5708.
    number("text-rotate", mRotationAngle, kDegreesToRadians);
    if (auto style = text("text-rotate-style"); style && !style->empty())
    {
        if (*style == "left")
            mRotationType.Set(1);
        else if (*style == "center")
            mRotationType.Set(0);
        else
            CORVELL_THROW("[TextDrawable] Invalid rotation type attribute: " + *style);
    }
    exclusive("text-multiline", kMultiLine, "text-fitted", kFitted, mLayoutMode);
    if (const auto lines = GetOptionalAttribute<int>("text-fitted-max-lines", prefix, node, fallback, constants, INT_MAX))
        mFittedMaxLines.Set(*lines);
    else
        mFittedMaxLines.Clear();
    number("text-fitted-max-amount", mFittedMaxAmount, 1.0f);
    exclusive("text-uppercase", kUpperCase, "text-lowercase", kLowerCase, mCaseOption);
    number("text-char-spacing", mCharSpacing, 1.0f);
    boolean("text-glow", mGlow);
    boolean("text-underline", mUnderline);
    // InitBoundsFromXML gets "text-" added to the prefix, since the other names read here carry it
    // themselves.
    if (readBounds)
        InitBoundsFromXML(node, fallback, context, prefix + "text-");
}

} // namespace Corvell::JuceCorvellLib
