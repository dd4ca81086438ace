#pragma once

#include "basictools/resources/CSingleton.h"
#include "jucecorvelllib/src/graphics/BaseLookAndFeel.h"

namespace Corvell::JuceCorvellLib
{

/** The editor's look-and-feel: popup menus, combo boxes and scroll bars drawn with the
    constants of the look-and-feel file and the named colours of the colour table.
    @code
    ALookAndFeel::GetInstance()->InitFromXML(lookAndFeelRoot);
    component.setLookAndFeel(ALookAndFeel::GetInstance());
    @endcode
    Destroying it takes the colour table and the font cache down with it.
*/
class ALookAndFeel : public BaseLookAndFeel, public CSingleton<ALookAndFeel>
{
public:
    ALookAndFeel();
    ~ALookAndFeel() override;

    /** The base reading, then every named colour of the colour table onto its colour IDs; the
        bundle's text face becomes the default face. */
    bool InitFromXML(const XmlNode* root) override;

    /** The icon font; a plain font of height 15 when the file cannot be loaded. */
    juce::Font GetIconFont() const;
    /** "popupmenu-item-height" at the GUI scale. */
    float GetMenuItemHeight() const;
    /** The text font at the popup-menu item height; the default font at that height on failure. */
    juce::Font GetTextFont() const;

    /** The toolkit's generic sans family, which it picks only among installed sans-serif
        families, is the bundle's text face once loaded, so text draws with no system font at
        all; a bold or italic request keeps the system's face of that style where there is one. */
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    /** Rounded by "popupmenu-rounded-corner-size" where the ground is see-through; an opaque
        ground fills the whole menu. */
    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    /** A section title in the header colour and the items' font, no taller than theirs. */
    void drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                    const juce::String& sectionName) override;
    /** The toolkit's item, with its icon in a square as tall as the row. */
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;

private:
    /** The bundle's text face; null until loaded, or when the bundle lacks it. */
    juce::Typeface::Ptr mTextFace;
};

} // namespace Corvell::JuceCorvellLib
