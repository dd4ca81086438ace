/*
 * Sets up a single-line JUCE text editor and converts its UTF-8 strings to JUCE's own.
 */
#include "jucecorvelllib/src/widgets/TextBox.h"

namespace Corvell::JuceCorvellLib
{

TextBox::TextBox(const std::string& name) : juce::TextEditor(juce::String::fromUTF8(name.c_str()))
{
    setMultiLine(false);
}

void TextBox::SetEditable(bool editable)
{
    setReadOnly(!editable);
    // The true argument also counts focus held by a child component.
    if (!editable && hasKeyboardFocus(true))
        giveAwayKeyboardFocus();
}

void TextBox::SetInputRestriction(std::int32_t maxLength, const std::string& allowedCharacters)
{
    setInputRestrictions(maxLength, juce::String::fromUTF8(allowedCharacters.c_str()));
}

} // namespace Corvell::JuceCorvellLib
