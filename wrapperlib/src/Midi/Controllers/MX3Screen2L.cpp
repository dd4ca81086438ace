/*
 * Composes the two-line screen message and times the return from the split-shortcut view.
 * ReadAttributes, the setters and the "SetLineText" slot fill the lines and icons, and DisplayImpl
 * turns whatever they hold at that moment into one message. The setters only store, so a caller
 * has to display afterwards, as the slot does. Refresh is an empty hook here; the split-shortcut
 * code calls it when the view switches, so that a derived screen can rebuild its lines.
 */
#include "wrapperlib/src/Midi/Controllers/MX3Screen2L.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <functional>
#include <utility>

namespace Corvell::WrapperLib
{

namespace
{
constexpr std::uint16_t kLayoutLines = 12;
constexpr std::uint16_t kLayoutParameter = 14;
constexpr std::uint16_t kLayoutLeftIcon = 16;
constexpr std::uint16_t kLayoutTwoIcons = 17;

// Without a line feed, find gives npos and substr keeps the whole text; "Grand\nPiano" gives
// "Grand". The result points into the caller's text, so it has to be copied before that text goes.
std::string_view UpToLineFeed(std::string_view text) noexcept
{
    return text.substr(0, text.find('\n'));
}
} // namespace

MX3Screen2L::MX3Screen2L(std::string name, IControllerTreeHost& manager) : SysexScreen(std::move(name), manager)
{
    // The slot takes the text first and the line second, the reverse of SetLineText.
    RegisterSlot<void(const std::string&, int)>(
        "SetLineText", std::function<void(const std::string&, int)>([this](const std::string& text, int line) {
            SetLineText(line, text);
            Display(true);
        }));
    RegisterSlot<void(int)>("DisplaySplitShortcut", std::function<void(int)>([this](int value) { DisplaySplitShortcut(value); }));
}

MX3Screen2L::~MX3Screen2L()
{
    EndSlotLifetime();
}

void MX3Screen2L::timerCallback(int timerId)
{
    if (timerId == kSplitShortcutTimerId)
    {
        // The timer repeats until stopped, so its first tick ends it and the return happens once.
        stopTimer(kSplitShortcutTimerId);
        Refresh(true);
    }
    SysexScreen::timerCallback(timerId);
}

void MX3Screen2L::DisplayImpl()
{
    SendBytes(BuildScreenMessage());
}

void MX3Screen2L::Refresh(bool)
{
}

MX3Format::Bytes MX3Screen2L::BuildScreenMessage() const
{
    // A left icon takes precedence over the parameter layout. A right icon alone has no effect:
    // the type stays 12 or 14 and neither icon field is written.
    std::uint16_t type = mParameterLayout ? kLayoutParameter : kLayoutLines;
    if (mLeftIcon)
        type = mRightIcon ? kLayoutTwoIcons : kLayoutLeftIcon;
    MX3Format::Message message(type);
    message.SetTextWithColor(0, mLines[0]).SetTextWithColor(3, mLines[1]);
    if (mLeftIcon)
        message.SetField(6, static_cast<std::uint8_t>(*mLeftIcon));
    if (mLeftIcon && mRightIcon)
        message.SetField(7, static_cast<std::uint8_t>(*mRightIcon)).SetField(8, static_cast<std::uint8_t>(mSelectedIcon));
    return message.Serialize();
}

void MX3Screen2L::ReadAttributes(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared)
{
    using namespace JuceCorvellLib;
    const char* const texts[] = { "text-l1", "text-l2" };
    const char* const colours[] = { "color-l1", "color-l2" };
    for (int line = 0; line < 2; ++line)
    {
        SetLineText(line, shared.GetOptionalStringAttribute(texts[line], &node, nullptr, ""));
        // A missing colour is cleared explicitly, so reading another node leaves no colour of the
        // previous one behind.
        if (const XmlAttribute* colour = FindAttributeNode(colours[line], &node, nullptr))
            SetLineColor(line, AColour::ColourFromAttribute(colour, shared), true);
        else
            SetLineColor(line, 0, false);
    }
    mLeftIcon = ScreenIconFromName(shared.GetOptionalStringAttribute("icon-left", &node, nullptr, ""));
    mRightIcon = ScreenIconFromName(shared.GetOptionalStringAttribute("icon-right", &node, nullptr, ""));
}

std::optional<std::uint16_t> MX3Screen2L::ScreenIconFromName(std::string_view name) noexcept
{
    if (name == "edit")
        return 77;
    if (name == "delete")
        return 70;
    if (name == "settings")
        return 66;
    return std::nullopt;
}

// Guards the casts to std::size_t in the callers, where an index of -1 would become a huge one.
// The text in `what` opens the log entry.
bool MX3Screen2L::IsLineIndex(int line, const char* what) const
{
    if (line == 0 || line == 1)
        return true;
    CORVELL_LOG_ERROR("controllers", what, line, " on MX3Screen2L ", mName);
    return false;
}

void MX3Screen2L::SetLineText(int line, std::string_view text)
{
    if (IsLineIndex(line, "Cannot change line text at index="))
        mLines[static_cast<std::size_t>(line)].Text = std::string(UpToLineFeed(text));
}

void MX3Screen2L::SetLineColor(int line, std::uint32_t colour, bool hasColour)
{
    if (!IsLineIndex(line, "Cannot change line color at index="))
        return;
    MX3ScreenLine& target = mLines[static_cast<std::size_t>(line)];
    target.Color = colour;
    target.HasColor = hasColour;
}

MX3ScreenLine MX3Screen2L::GetLine(int line) const
{
    if (!IsLineIndex(line, "GetLine with wrong index "))
        return {};
    return mLines[static_cast<std::size_t>(line)];
}

void MX3Screen2L::DisplaySplitShortcut(int value)
{
    if (isTimerRunning(kSplitShortcutTimerId))
        stopTimer(kSplitShortcutTimerId);
    // Only a release that ends a shown view is delayed. The flag falls at once while the rebuild
    // waits for the timer, so a press within the 250 ms stops that timer and shows the view again.
    // A second release finds the flag already down and refreshes immediately.
    if (mSplitShortcutShown && value <= 0)
    {
        mSplitShortcutShown = false;
        startTimer(kSplitShortcutTimerId, kSplitShortcutReturnMs);
        return;
    }
    mSplitShortcutShown = value > 0;
    Refresh(true);
}

} // namespace Corvell::WrapperLib
