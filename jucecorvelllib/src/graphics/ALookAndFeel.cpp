/*
 * Loads the look of the editor's widgets and paints them. InitFromXML has to run first: it reads
 * the constants, spreads the named colours over the JUCE colour IDs and picks the text face, which
 * the drawing methods and getTypefaceForFont then use. Popup menu sizes and the text font follow
 * from GetMenuItemHeight, so rows, titles and text grow together with the GUI scale. A font that
 * cannot be loaded is replaced by a default one and never stops the drawing.
 */
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"

#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/LookAndFeelTables.h"

#include "basictools/log/CLog.h"

namespace Corvell::JuceCorvellLib
{

ALookAndFeel::ALookAndFeel() : BaseLookAndFeel({}) {}

ALookAndFeel::~ALookAndFeel()
{
    // The text face is a counted reference held by this object, so it outlives the font cache and
    // is released after this body.
    CSingleton<AColour>::DestroyInstance();
    CSingleton<AFont>::DestroyInstance();
}

bool ALookAndFeel::InitFromXML(const XmlNode* root)
{
    // The base goes first, so a colour from the table wins where both set the same ID.
    BaseLookAndFeel::InitFromXML(root);
    AColour* colours = AColour::GetInstance();
    for (const LookAndFeelColourRow& row : kLookAndFeelColourTable)
    {
        // One named colour may serve several widgets: it is looked up once and set on the first
        // `count` IDs of its row.
        const juce::Colour colour(colours->GetColour(row.name));
        for (int i = 0; i < row.count; ++i)
            setColour(row.ids[static_cast<std::size_t>(i)], colour);
    }
    // Stays null when the file is missing or the lookup throws; a reload then drops the earlier
    // face, and the default sans family goes back to the base's choice.
    juce::Typeface::Ptr face;
    try
    {
        if (const std::optional<juce::Font> text = AFont::GetInstance()->FindFont(std::string(kTextFontFile)))
            face = text->getTypefacePtr();
    }
    catch (const std::exception& error)
    {
        CLog::Log("gui", kLogError, error.what());
    }
    // JUCE remembers the face it got for each family and style, so a new text face shows only
    // after that cache is emptied. Reloading with the same face leaves the cache alone.
    if (face != mTextFace)
    {
        mTextFace = face;
        // Fonts resolved before keep the face they had.
        juce::Typeface::clearTypefaceCache();
    }
    return true;
}

juce::Typeface::Ptr ALookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    // Only the generic sans placeholder is redirected; fonts that name a family, and the serif and
    // monospaced placeholders, go to the base.
    if (mTextFace == nullptr || font.getTypefaceName() != juce::Font::getDefaultSansSerifFontName())
        return BaseLookAndFeel::getTypefaceForFont(font);
    // An underline is a style flag as well, so underlined text also tries the system's face first.
    if (font.getStyleFlags() != juce::Font::plain)
    {
        const juce::Typeface::Ptr system = BaseLookAndFeel::getTypefaceForFont(font);
        // The system may hand over a face that draws nothing, so the letter A serves as a probe.
        // The Font is built from the face itself, so the probe needs no lookup that would call
        // this method again.
        if (system != nullptr && AFont::HasGlyph(juce::Font(system), 'A'))
            return system;
    }
    return mTextFace;
}

juce::Font ALookAndFeel::GetIconFont() const
{
    try
    {
        // FindFont rather than GetFont, so that a missing file gives this method's own default. A
        // loaded icon font comes at the cache's height of 14, so callers that need an exact size
        // must set it.
        return AFont::GetInstance()->FindFont(std::string(kIconFontFile)).value_or(juce::Font(15.0f));
    }
    catch (const std::exception& error)
    {
        CLog::Log("gui", kLogError, error.what());
        return juce::Font(15.0f);
    }
}

float ALookAndFeel::GetMenuItemHeight() const
{
    // The constant is given at the design size: menus follow the editor's size as its text does.
    return GetConstant("popupmenu-item-height") * GetScaleFactor();
}

juce::Font ALookAndFeel::GetTextFont() const
{
    const float height = GetMenuItemHeight();
    try
    {
        // The row height is taken as a size in points, which usually makes the font taller than
        // the row; the menu drawing shrinks it to fit.
        return AFont::GetInstance()->GetFont(std::string(kTextFontFile)).withPointHeight(height);
    }
    catch (const std::exception&)
    {
        return juce::Font().withPointHeight(height);
    }
}

juce::Font ALookAndFeel::getPopupMenuFont()
{
    return GetTextFont();
}

void ALookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                             int& idealWidth, int& idealHeight)
{
    // The toolkit's width is kept and only the height is replaced. With a constant of 20 and a
    // scale of 1.5, an item becomes 30 high whatever standard height was asked for.
    LookAndFeel_V3::getIdealPopupMenuItemSize(text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
    if (!isSeparator)
        idealHeight = juce::roundToInt(GetMenuItemHeight());
    else if (standardMenuItemHeight <= 0)
        // The toolkit's fixed separator height, at the editor's size as the items are.
        idealHeight = juce::roundToInt(static_cast<float>(idealHeight) * GetScaleFactor());
}

void ALookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    const juce::Colour ground = findColour(juce::PopupMenu::backgroundColourId);
    g.setColour(ground);
    // The toolkit makes the window of a menu with an opaque ground opaque, painted white first:
    // round corners would show white there.
    if (ground.isOpaque())
        g.fillAll();
    else
        g.fillRoundedRectangle(juce::Rectangle<int>(width, height).toFloat(),
                               GetConstant("popupmenu-rounded-corner-size") * GetScaleFactor());
}

void ALookAndFeel::drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                              const juce::String& sectionName)
{
    // The toolkit draws titles bold at the full font size, larger than the items under them;
    // the items shrink their font to fit the item height, and so does the title.
    juce::Font font = getPopupMenuFont();
    // A row 26 high allows a font height of 20; a smaller font keeps its size.
    const float maxFontHeight = GetMenuItemHeight() / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight(maxFontHeight);
    g.setFont(font);
    g.setColour(findColour(juce::PopupMenu::headerTextColourId));
    // The text starts 12 in from the left and ends 4 before the right edge. Its box is the upper
    // 80% of the area, which leaves a gap between the title and the first item.
    g.drawFittedText(sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16,
                     juce::roundToInt(static_cast<float>(area.getHeight()) * 0.8f), juce::Justification::bottomLeft, 1);
}

void ALookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                     bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                     const juce::String& text, const juce::String& shortcutKeyText,
                                     const juce::Drawable* icon, const juce::Colour* textColour)
{
    // The toolkit shrinks an icon into its tick's place, two thirds of the row at most: the
    // icon takes a square as tall as the row, centred on that place, and replaces the tick.
    BaseLookAndFeel::drawPopupMenuItem(g, area, isSeparator, isActive, isHighlighted, isTicked && icon == nullptr,
                                       hasSubMenu, text, shortcutKeyText, nullptr, textColour);
    if (icon == nullptr || isSeparator)
        return;
    // For a row 22 high the tick's place is 20 * 5 / 4 = 25 wide, so the square of side 22 starts
    // 1 + 1.5 = 2.5 from the left edge.
    const auto side = static_cast<float>(area.getHeight());
    const float tickWidth = static_cast<float>((area.getHeight() - 2) * 5 / 4);
    const juce::Rectangle<float> square(static_cast<float>(area.getX()) + 1.0f + (tickWidth - side) * 0.5f,
                                        static_cast<float>(area.getY()), side, side);
    // An icon smaller than the square keeps its size and is centred; a larger one shrinks in
    // proportion. Inactive items show it at 30% opacity.
    icon->drawWithin(g, square, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                     isActive ? 1.0f : 0.3f);
}

void ALookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY, int buttonW,
                                int buttonH, juce::ComboBox& box)
{
    // Unlike the menu constants, the combo constants are used here without the GUI scale factor.
    const float padding = GetConstant("combo-txt-padding");
    const juce::Rectangle<float> area = juce::Rectangle<int>(width, height).toFloat().reduced(padding);
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle(area, GetConstant("combo-roundedcorner"));

    const juce::Rectangle<float> button(static_cast<float>(buttonX), static_cast<float>(buttonY),
                                        static_cast<float>(buttonW), static_cast<float>(buttonH));
    const juce::Point<float> centre = button.getCentre();
    // A button of 20 by 16 gives 4: the triangle is 8 wide and 4 tall.
    const float side = std::min(button.getWidth(), button.getHeight()) * 0.25f;
    g.setColour(box.findColour(juce::ComboBox::arrowColourId).withMultipliedAlpha(box.isEnabled() ? 1.0f : 0.3f));
    const bool twoTriangles = GetConstant("combo-two-triangles") != 0.0f;
    // Moves the triangles apart so they do not overlap. With a side of 4 the shift is 2.4: the
    // lower one spans 0.4 to 4.4 below the centre, the upper one the same above it.
    const float down = twoTriangles ? side * 0.6f : 0.0f;
    juce::Path arrow;
    arrow.addTriangle(centre.x - side, centre.y - side * 0.5f + down, centre.x + side, centre.y - side * 0.5f + down,
                      centre.x, centre.y + side * 0.5f + down);
    if (twoTriangles)
        arrow.addTriangle(centre.x - side, centre.y + side * 0.5f - down, centre.x + side,
                          centre.y + side * 0.5f - down, centre.x, centre.y - side * 0.5f - down);
    g.fillPath(arrow);
}

void ALookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                 bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool, bool)
{
    // Corner and indent are tenths of the bar's thickness.
    const float thickness = static_cast<float>(isScrollbarVertical ? width : height);
    // A constant of 5 on a bar 12 thick gives a corner of 6, half the thickness, so the ends are
    // fully round.
    const float corner = GetConstant("scrollbar-roundedcorner") * thickness / 10.0f;
    const float indent = GetConstant("scrollbar-thumbindent") * thickness / 10.0f;
    const juce::Rectangle<float> track(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                       static_cast<float>(height));
    g.setColour(bar.findColour(juce::ScrollBar::backgroundColourId));
    g.fillRoundedRectangle(track, corner);
    juce::Rectangle<float> thumb =
        isScrollbarVertical ? track.withY(static_cast<float>(thumbStartPosition)).withHeight(static_cast<float>(thumbSize))
                            : track.withX(static_cast<float>(thumbStartPosition)).withWidth(static_cast<float>(thumbSize));
    // The indent applies to the ends as well as the sides: with an indent of 2, a thumb of 10 by
    // 30 is painted as 6 by 26. One no longer than twice the indent becomes empty, and only the
    // track shows.
    thumb = thumb.reduced(indent);
    if (thumb.isEmpty())
        return;
    g.setColour(bar.findColour(juce::ScrollBar::thumbColourId));
    g.fillRoundedRectangle(thumb, corner);
}

} // namespace Corvell::JuceCorvellLib
