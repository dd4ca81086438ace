#pragma once

/** A generation-3 screen of two lines of text, each with an optional colour, and up to two
    icons: the base of the browsing, parameter and popup screens.
    @code
    MX3Screen2L screen("info", manager);   // after the browser root exists
    screen.ReadAttributes(node, shared);   // "text-l1", "color-l2", "icon-left", ...
    screen.SetLineText(1, "Grand");
    screen.Display(true);
    @endcode
    Timer 1 delays the return from the split-shortcut view (250 ms); timer 0 is the display
    refresh of the base. Message thread only. */

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "wrapperlib/src/Midi/Controllers/MX3Format.h"
#include "wrapperlib/src/Midi/Controllers/SysexScreen.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

class MX3Screen2L : public SysexScreen
{
public:
    static constexpr int kSplitShortcutTimerId = 1;
    static constexpr int kSplitShortcutReturnMs = 250;

    /** Fails like every screen before the tree has a browser root. */
    MX3Screen2L(std::string name, IControllerTreeHost& manager);
    ~MX3Screen2L() override;

    void timerCallback(int timerId) override;
    /** Sends the two lines and the icons. */
    void DisplayImpl() override;
    /** Rebuilds the lines; nothing here. */
    void Refresh(bool display) override;

    /** Reads "text-l1", "text-l2", "color-l1", "color-l2", "icon-left" and "icon-right". */
    virtual void ReadAttributes(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared);

    /** Line 0 or 1 takes the text up to its first line feed; does not redisplay. */
    void SetLineText(int line, std::string_view text);
    /** Does not redisplay. */
    void SetLineColor(int line, std::uint32_t colour, bool hasColour);
    /** A copy of line 0 or 1; an empty line for any other index. */
    MX3ScreenLine GetLine(int line) const;
    /** Pressing shows the split-shortcut view at once; releasing returns 250 ms later unless
        it is pressed again meanwhile. */
    void DisplaySplitShortcut(int value);

    bool IsSplitShortcutShown() const noexcept { return mSplitShortcutShown; }
    std::optional<std::uint16_t> GetLeftIcon() const noexcept { return mLeftIcon; }
    std::optional<std::uint16_t> GetRightIcon() const noexcept { return mRightIcon; }

    /** The icon of an "icon-left"/"icon-right" name; none for any other name. */
    static std::optional<std::uint16_t> ScreenIconFromName(std::string_view name) noexcept;

protected:
    /** The screen message of the current lines and icons. */
    MX3Format::Bytes BuildScreenMessage() const;
    bool IsLineIndex(int line, const char* what) const;

    std::array<MX3ScreenLine, 2> mLines;
    std::optional<std::uint16_t> mLeftIcon;
    std::optional<std::uint16_t> mRightIcon;
    std::uint16_t mSelectedIcon = 0;
    bool mParameterLayout = false;
    bool mSplitShortcutShown = false;
};

} // namespace Corvell::WrapperLib
