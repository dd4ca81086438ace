/*
 * Shows short messages in answer to controller events. Each popup listens for one event type:
 * HandleEvent copies what it needs from a matching event, arms the popup and displays it, and
 * DisplayImpl later builds the message from those members. The DisplayPopup slot takes the same
 * path without an event, so it shows whatever was stored last. Events of other kinds return false
 * and leave the state untouched.
 */
#include "wrapperlib/src/Midi/Controllers/MX3Popup.h"

#include "basictools/midi/MidiNoteNames.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <limits>
#include <utility>

namespace Corvell::WrapperLib
{
namespace
{

// Without a line break find returns npos and the whole text is kept; "Oct +1\nmore" becomes "Oct
// +1".
std::string UpToLineBreak(std::string_view text)
{
    return std::string(text.substr(0, text.find('\n')));
}

constexpr std::uint8_t kAmountUp = 83;
constexpr std::uint8_t kAmountNone = 82;
constexpr std::uint8_t kAmountDown = 81;

} // namespace

// The base class is built first, so GetBrowser can be called here. The colour of slot 0 applies
// until SetParamValueColor replaces it.
MX3Popup::MX3Popup(std::string name, IControllerTreeHost& manager)
    : MX3Screen2L(std::move(name), manager), mValueColour(GetBrowser().GetSlotColor(0))
{
    mOneShotDisplay = true;
    RegisterSlot<void(const std::string&)>("SetParamValueColor", std::function<void(const std::string&)>(
        [this](const std::string& text) { mValueColour = ColourFromText(text); }));
    RegisterSlot<void()>("DisplayPopup", std::function<void()>([this] {
        Arm();
        Display(true);
    }));
}

MX3Popup::~MX3Popup()
{
    EndSlotLifetime();
    DestroyChildren();
}

std::unique_ptr<MX3Popup> MX3Popup::Create(const JuceCorvellLib::XmlNode& node, std::string name,
                                           const JuceCorvellLib::BasicShared& shared, IControllerTreeHost& manager)
{
    auto popup = std::make_unique<MX3Popup>(std::move(name), manager);
    popup->ReadAttributes(node, shared);
    // A missing or unknown event type gives kNoEvent. Such a popup handles no events and appears
    // through its slot, with its two lines as they stand.
    popup->SetEventType(EventTypeFromName(shared.GetOptionalStringAttribute("event-type", &node, nullptr, "")));
    return popup;
}

MX3Popup::EventType MX3Popup::EventTypeFromName(std::string_view name) noexcept
{
    if (name == "param-value")
        return kParamValue;
    if (name == "split-point")
        return kSplitPoint;
    if (name == "transpose-event")
        return kTransposeEvent;
    return kNoEvent;
}

std::uint32_t MX3Popup::ColourFromText(const std::string& text) noexcept
{
    // As the C library reads an unsigned number: leading blanks, a sign and "0x" are taken.
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would otherwise reject
    // a good number.
    errno = 0;
    const unsigned long long value = std::strtoull(begin, &end, 16);
    // "FF8000" and "0xFF8000" both give 16744448. Text without digits and numbers beyond 32 bits
    // take the fallback, as does "-1", which wraps to the largest 64-bit value. Characters after
    // the digits are ignored, so "12zz" reads as 0x12.
    if (end == begin || errno == ERANGE || value > std::numeric_limits<std::uint32_t>::max())
        return kFallbackColour;
    return static_cast<std::uint32_t>(value);
}

bool MX3Popup::HandleEvent(const HWControllerEvent& event)
{
    switch (mEventType)
    {
    case kParamValue:
        if (event.mKind != HWControllerEvent::kParamDisplay)
            return false;
        mParamFlag = event.mFlag;
        // The texts are copied because DisplayImpl can run again from the slot, after the event is
        // gone.
        mParamName = std::string(event.mText1);
        mParamValueText = std::string(event.mText2);
        // Clamped before the cast, which would wrap otherwise: 200 becomes 127 and -5 becomes 0.
        mParamValue = static_cast<std::uint8_t>(std::clamp(event.mValue7, 0, 127));
        break;
    case kSplitPoint:
        if (event.mKind != HWControllerEvent::kSplitPoint)
            return false;
        mSplitNote = event.mNote;
        // This goes into the stored second line, which DisplayImpl reads back with GetLine(1); the
        // note is kept apart and joined on at display time.
        SetLineText(1, event.mFlag != 0 ? "ON" : "OFF");
        break;
    case kTransposeEvent:
        if (event.mKind != HWControllerEvent::kPartSummary)
            return false;
        mPart = event.mIndex;
        mTransposeText = std::string(event.mText1);
        mIsTranspose = event.mFlag != 0;
        mTransposeAmount = event.mValue7;
        break;
    default:
        return false;
    }
    Arm();
    Display(true);
    return true;
}

void MX3Popup::DisplayImpl()
{
    switch (mEventType)
    {
    case kParamValue:
    {
        MX3Format::PopupText popup;
        popup.Type = mParamFlag != 0 ? 29 : 28;
        popup.First = mParamValueText;
        popup.Second = mParamName;
        popup.Value = mParamValue;
        popup.Color = mValueColour;
        SendBytes(MX3Format::PopupTextMsg(popup));
        return;
    }
    case kSplitPoint:
    {
        MX3ScreenLine first = GetLine(0);
        // The note name is added to a copy. Writing it back to the stored line would make the text
        // grow with each display.
        first.Text = UpToLineBreak(first.Text + " " + GetMidiNoteName(mSplitNote));
        SendBytes(MX3Format::TwoLineMsg(first, GetLine(1)));
        return;
    }
    case kTransposeEvent:
    {
        MX3ScreenLine first = GetLine(0);
        // Part 2 with the transpose flag set and an amount of -3 reads "Part 2 - Transp", takes
        // the colour of slot 2 and sends kAmountDown. Only the sign of the amount matters; the
        // wording of the second line comes from the event's text.
        first.Text = "Part " + std::to_string(mPart) + (mIsTranspose ? " - Transp" : " - Oct");
        MX3ScreenLine second = GetLine(1);
        second.Text = UpToLineBreak(mTransposeText);
        second.Color = GetBrowser().GetSlotColor(mPart);
        second.HasColor = true;
        const std::uint8_t amount = mTransposeAmount > 0 ? kAmountUp : (mTransposeAmount == 0 ? kAmountNone : kAmountDown);
        SendBytes(MX3Format::Message(27).SetTextWithColor(0, first).SetTextWithColor(3, second).SetField(6, amount).Serialize());
        return;
    }
    default:
        SendBytes(MX3Format::TwoLineMsg(GetLine(0), GetLine(1)));
        return;
    }
}

} // namespace Corvell::WrapperLib
