#pragma once

#include "jucecorvelllib/src/DeclarativeUI/Signals.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The GUI designers' colour picker window (the "color_selector" shared component): a list of
    named colours, one of them edited at a time in the toolkit's colour selector. Backspace and
    Space step through the list; every change emits "ColorChanged" (no arguments).

    In the designer mode (KEYSTRAND_GUI_DESIGNER set to anything but "" or "0") every change also
    rewrites "color.txt" in the user's desktop folder with one "name : argb" line per colour;
    otherwise nothing is written. The window is created hidden and off the desktop: whoever
    opens it puts it there. Message thread only.
    @code
    ColorSelector selector;
    selector.AddEntry("MyColor", juce::Colour(0xFFFF0000));
    selector.SelectEntry(0);   // title "Color Selector : MyColor"
    @endcode */
class ColorSelector : public juce::DocumentWindow, public DeclarativeUI::Signals, private juce::ChangeListener
{
public:
    struct Entry
    {
        std::uint32_t mArgb = 0;
        std::string mName;
    };

    static constexpr const char* kTitle = "Color Selector";
    static constexpr const char* kColorChanged = "ColorChanged";
    static constexpr const char* kColourFileName = "color.txt";
    static constexpr const char* kDesignerModeVariable = "KEYSTRAND_GUI_DESIGNER";
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 200;

    ColorSelector();
    ~ColorSelector() override;

    void AddEntry(const std::string& name, juce::Colour colour);
    const std::vector<Entry>& GetEntries() const noexcept { return mEntries; }
    /** -1 while none is selected. */
    int GetCurrentIndex() const noexcept { return mCurrentIndex; }
    /** Selects `index` (-1 for none) and shows that entry. */
    void SelectEntry(int index);
    juce::ColourSelector& GetColourSelector() noexcept { return mSelector; }

    /** Backspace selects the previous entry, Space the next one, wrapping; every key is used. */
    bool keyPressed(const juce::KeyPress& key) override;
    /** Hides the window; the builder keeps it. */
    void closeButtonPressed() override { setVisible(false); }

    /** One "name : argb" line per entry, the colour in lowercase hexadecimal without leading zeros. */
    static std::string FormatColourFile(const std::vector<Entry>& entries);
    static bool IsDesignerMode();
    /** The desktop folder followed by "/color.txt"; empty without a desktop folder. */
    static std::optional<std::string> GetColourFilePath();

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void ShowCurrentEntry();
    void WriteColourFile() const;

    juce::ColourSelector mSelector { juce::ColourSelector::showColourAtTop | juce::ColourSelector::showSliders
                                     | juce::ColourSelector::showColourspace };
    std::vector<Entry> mEntries;
    int mCurrentIndex = -1;
    boost::signals2::signal<void()> mColorChanged;
};

} // namespace Corvell::JuceCorvellLib
