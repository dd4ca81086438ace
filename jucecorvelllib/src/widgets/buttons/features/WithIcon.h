#pragma once

#include "jucecorvelllib/src/graphics/TextDrawable.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonFeature.h"

#include <array>
#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** An icon (typically one glyph of an icon font) beside the button's text, with a look per
    state, laid out with the text as one centred group before every paint:
    @code
    <ibutton type="icon" text="Save" icon-text="&#xF0C7;" icon-text-font="fontawesome-webfont.ttf"
             icon-auto-position="l" icon-auto-position-padding="6"/>
    @endcode
    The icon inherits the button's text settings; with "icon-linked-text-colors" (the
    default) it takes the colour of the text shown for the present state. */
class WithIcon : public ButtonFeature
{
public:
    WithIcon() = default;

    /** Throws for an "icon-auto-position" naming all sides. */
    void SetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared);
    /** The colour link and the layout of the present state's icon and text. */
    void UpdateBeforePaint();
    void Paint(juce::Graphics& g);
    static void DescribeAttributes(DeclarativeUI::AttributesTable& table);

    TextDrawable& GetIconDrawable(StateLook look) noexcept { return mIcon[look]; }
    bool GetLinkedTextColours() const noexcept { return mLinkedTextColours; }
    std::int32_t GetAutoPosition() const noexcept { return mAutoPosition; }
    float GetAutoPositionPadding() const noexcept { return mAutoPositionPadding; }

private:
    void LayOut(TextDrawable& icon, TextDrawable& text);

    bool mLinkedTextColours = true;
    std::int32_t mAutoPosition = 4;
    float mAutoPositionPadding = 10.0f;
    std::array<TextDrawable, kLookCount> mIcon;
};

} // namespace Corvell::JuceCorvellLib
