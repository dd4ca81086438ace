/*
 * Keeps a button's icon and switch settings in mIcon and mSwitch. The setters only store what they
 * are given and ask for no repaint.
 */
#include "jucecorvelllib/src/widgets/Button.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

namespace Corvell::JuceCorvellLib
{

IconAttributes Button::GetIconAttribute(const XmlNode& /*element*/, const DeclarativeUI::SShared& /*shared*/)
{
    IconAttributes settings;
    settings.mIsIcon = true;
    settings.mFontName = "fontawesome-webfont.ttf";
    return settings;
}

void Button::GetSwitchAttribute(const XmlNode& /*element*/, const DeclarativeUI::SShared& /*shared*/,
                                SwitchAttributes& /*settings*/)
{
}

// Replaces the whole icon record, so a font name or text set earlier through the single setters is
// lost.
void Button::ApplyIconAttributes(const IconAttributes& settings)
{
    mIcon = settings;
}

void Button::SetFontName(const std::string& name)
{
    mIcon.mFontName = name;
}

// The text also decides visibility: an empty one turns the icon off, any other turns it on.
void Button::SetIconText(const std::string& text)
{
    mIcon.mIconText = text;
    mIcon.mIsIcon = !text.empty();
}

void Button::RefreshFonts()
{
}

void Button::MakeIconAttributesRelative()
{
}

void Button::PaintIcon(juce::Graphics& /*g*/)
{
}

void Button::PaintSwitch(juce::Graphics& /*g*/)
{
}

void Button::SetSwitchColour(juce::Colour colour)
{
    mSwitch.mColour = colour;
}

} // namespace Corvell::JuceCorvellLib
