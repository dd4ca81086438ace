/*
 * Keeps a list of named colours and lets one of them at a time be edited in a JUCE colour
 * selector. SelectEntry loads an entry into the selector; an edit comes back through
 * changeListenerCallback, which stores the colour in the entry, writes the file if the designer
 * mode is on and then emits the signal.
 */
#include "jucecorvelllib/src/widgets/windows/ColorSelector.h"

#include "platform/win/WinServices.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace Corvell::JuceCorvellLib
{

ColorSelector::ColorSelector()
    : juce::DocumentWindow(kTitle, juce::Colours::white, juce::DocumentWindow::allButtons, false)
{
    mSelector.addChangeListener(this);
    RegisterSignal<void()>(kColorChanged, &mColorChanged);
    setContentNonOwned(&mSelector, false);
    setResizable(true, true);
    setSize(kWidth, kHeight);
    mSelector.setSize(getWidth(), 2 * getHeight());
}

ColorSelector::~ColorSelector()
{
    mSelector.removeChangeListener(this);
    // The window only borrows mSelector, a member destroyed before the DocumentWindow base, so the
    // base must let go of it here.
    clearContentComponent();
}

void ColorSelector::AddEntry(const std::string& name, juce::Colour colour)
{
    mEntries.push_back({ colour.getARGB(), name });
}

void ColorSelector::SelectEntry(int index)
{
    // An index outside the list becomes -1, so any other value of mCurrentIndex is a valid
    // position.
    mCurrentIndex = index >= 0 && index < static_cast<int>(mEntries.size()) ? index : -1;
    ShowCurrentEntry();
}

void ColorSelector::ShowCurrentEntry()
{
    if (mCurrentIndex < 0)
        return;
    const Entry& entry = mEntries[static_cast<std::size_t>(mCurrentIndex)];
    setName(juce::String(kTitle) + " : " + juce::String::fromUTF8(entry.mName.c_str()));
    // Showing an entry is not an edit: a notification would store the colour again, write the file
    // and emit the signal.
    mSelector.setCurrentColour(juce::Colour(entry.mArgb), juce::dontSendNotification);
}

bool ColorSelector::keyPressed(const juce::KeyPress& key)
{
    const int count = static_cast<int>(mEntries.size());
    const bool back = key.getKeyCode() == juce::KeyPress::backspaceKey;
    // Adding count - 1 steps back without going negative: with 3 entries, Backspace at 0 gives 2
    // and Space at 2 gives 0. An empty list is excluded because of the modulo.
    if (count > 0 && (back || key.getKeyCode() == juce::KeyPress::spaceKey))
        SelectEntry(((mCurrentIndex < 0 ? 0 : mCurrentIndex) + (back ? count - 1 : 1)) % count);
    return true;
}

void ColorSelector::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // With no entry selected the change is stored nowhere, but the signal is still emitted.
    if (mCurrentIndex >= 0)
        mEntries[static_cast<std::size_t>(mCurrentIndex)].mArgb = mSelector.getCurrentColour().getARGB();
    WriteColourFile();
    mColorChanged();
}

std::string ColorSelector::FormatColourFile(const std::vector<Entry>& entries)
{
    std::string text;
    for (const Entry& entry : entries)
    {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(entry.mArgb));
        text += entry.mName + " : " + hex + "\n";
    }
    return text;
}

bool ColorSelector::IsDesignerMode()
{
    const char* value = std::getenv(kDesignerModeVariable);
    return value != nullptr && value[0] != '\0' && std::string(value) != "0";
}

std::optional<std::string> ColorSelector::GetColourFilePath()
{
    std::string desktop;
    if (!Platform::GetKnownFolder(Platform::KnownFolder::Desktop, desktop) || desktop.empty())
        return std::nullopt;
    return desktop + "/" + kColourFileName;
}

// The file is a designer's tool: outside the designer mode it would overwrite a user's own
// desktop file of that name on every colour change.
void ColorSelector::WriteColourFile() const
{
    if (!IsDesignerMode())
        return;
    const auto path = GetColourFilePath();
    if (!path)
        return;
    // The whole file is replaced on each write; if it cannot be opened, the write is skipped
    // silently.
    std::ofstream file(*path, std::ios::binary | std::ios::trunc);
    if (file)
        file << FormatColourFile(mEntries);
}

} // namespace Corvell::JuceCorvellLib
