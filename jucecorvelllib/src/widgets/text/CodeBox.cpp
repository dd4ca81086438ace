/*
 * Colours markup by cutting it into sections and inserting each one in its own colour. SetCodeText
 * does the scan and hands the sections to Append in text order, so that together they rebuild the
 * text unchanged. After a layout the whole pass runs again on the current text.
 */
#include "jucecorvelllib/src/widgets/text/CodeBox.h"

namespace Corvell::JuceCorvellLib
{

CodeBox::CodeBox(const std::string& name, const TextBoxAttributes& attributes) : TextBox(name, attributes)
{
}

CodeBox::~CodeBox()
{
    EndSlotLifetime();
    mSeparators.clear();
}

void CodeBox::UpdateChildrenBounds()
{
    TextBox::UpdateChildrenBounds();
    const std::string code = GetText();
    if (!code.empty())
        SetCodeText(code);
}

void CodeBox::Append(const std::string& text, std::uint32_t colour)
{
    if (text.empty())
        return;
    mEditor.moveCaretToEnd(false);
    mEditor.setColour(juce::TextEditor::textColourId, juce::Colour(colour));
    mEditor.insertTextAtCaret(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
}

void CodeBox::SetCodeText(const std::string& text)
{
    // The coloured sections are no edit: committing them would flatten their colours.
    mEditor.removeListener(this);
    const int caret = mEditor.getCaretPosition();
    mEditor.clear();
    std::size_t pending = 0;
    std::size_t k = 0;
    while (k < text.size())
    {
        const char c = text[k];
        if (c == '"')
        {
            Append(text.substr(pending, k - pending), kTextColour);
            const std::size_t close = text.find('"', k + 1);
            // A quote without a partner colours everything to the end as a string. Quotes are
            // tested before separators, so the = inside "a=b" stays orange.
            const std::size_t end = close == std::string::npos ? text.size() : close + 1;
            Append(text.substr(k, end - k), kStringColour);
            k = pending = end;
        }
        else if (mSeparators.count(c) != 0)
        {
            Append(text.substr(pending, k - pending), kTextColour);
            Append(std::string(1, c), kSeparatorColour);
            pending = ++k;
        }
        else
            ++k;
    }
    Append(text.substr(pending), kTextColour);
    mEditor.setCaretPosition(caret);
    ADrawable::SetText(text);
    // Append returns on an empty last section before it sets a colour: after a closing > the
    // editor would still be grey, and text typed next would be too.
    mEditor.setColour(juce::TextEditor::textColourId, juce::Colour(kTextColour));
    mEditor.addListener(this);
}

} // namespace Corvell::JuceCorvellLib
