/*
 * Draws one screen button by turning its state, style, icon, colour and text into a single message
 * addressed by its index. ReadAttributes resolves the style and icon names once, and DisplayImpl
 * then chooses between an icon message and a text message each time it runs. Hiding a loaded
 * button blanks its area. Both ways of sending first check HasSendableIndex, so a button without a
 * usable index stays silent.
 */
#include "wrapperlib/src/Midi/Controllers/MX3SysexButton.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "wrapperlib/src/Midi/Controllers/MX3Format.h"

#include <array>
#include <utility>

namespace Corvell::WrapperLib
{
namespace
{

constexpr std::array<std::pair<std::string_view, MX3SysexButton::Style>, 5> kStyleNames { {
    { "folded", MX3SysexButton::Style::Folded },
    { "active", MX3SysexButton::Style::Active },
    { "active-tab", MX3SysexButton::Style::ActiveTab },
    { "active-tab-colored", MX3SysexButton::Style::ActiveTabColored },
    { "on", MX3SysexButton::Style::On },
} };

/** The device's style bytes: off and on, for a button with and without an icon. */
struct StyleCodes
{
    std::uint8_t mOff;
    std::uint8_t mOn;
    std::uint8_t mIconOff;
    std::uint8_t mIconOn;
};

// Indexed by the numeric value of Style, so the rows must keep the order of the enum and a new
// style needs a row here. Folded is 1 and picks { 4, 6, 4, 6 }.
constexpr std::array<StyleCodes, 6> kStyleCodes { {
    { 1, 1, 10, 12 }, // none
    { 4, 6, 4, 6 },   // folded
    { 2, 3, 2, 3 },   // active
    { 5, 7, 5, 7 },   // active-tab
    { 5, 6, 5, 6 },   // active-tab-colored
    { 3, 3, 11, 11 }, // on
} };

std::optional<std::uint16_t> ReadIcon(std::string_view attribute, const JuceCorvellLib::XmlNode& node,
                                      const JuceCorvellLib::BasicShared& shared)
{
    // An absent attribute means no icon and never reaches the name lookup.
    if (JuceCorvellLib::FindAttributeNode(attribute, &node, nullptr) == nullptr)
        return std::nullopt;
    return MX3Format::IconFromName(shared.GetOptionalStringAttribute(attribute, &node, nullptr, {}));
}

} // namespace

MX3SysexButton::MX3SysexButton(std::string name, std::optional<std::uint32_t> index)
    : SysexButton(std::move(name), index)
{
    // Before loading has finished there is nothing to clear. The refresh timer is stopped as well,
    // so that a pending refresh does not draw the button again after its area was cleared.
    mHidden.connect([this] {
        if (!mLoaded)
            return;
        ClearArea();
        stopTimer(kRefreshTimerId);
    });
}

MX3SysexButton::~MX3SysexButton()
{
    EndSlotLifetime();
    DestroyChildren();
}

void MX3SysexButton::InitAfterAllLoaded(SysexShared& shared)
{
    SysexButton::InitAfterAllLoaded(shared);
    if (mHasIndex && mIndex > kMaxIndex)
        CORVELL_LOG_ERROR("midi", "[MX3SysexButton] Index assignment must be within 1..8 (inclusive) (title=", mName,
                          ")");
}

MX3SysexButton::Style MX3SysexButton::StyleFromName(std::string_view name) noexcept
{
    for (const auto& [text, style] : kStyleNames)
    {
        if (text == name)
            return style;
    }
    return Style::None;
}

std::uint8_t MX3SysexButton::GetStyleCode() const noexcept
{
    // The normal icon selects the column pair even while the button is on. With style None, a lit
    // button gives 12 with an icon and 1 without.
    const StyleCodes& codes = kStyleCodes[static_cast<std::size_t>(mStyle)];
    if (mIcon)
        return mOn ? codes.mIconOn : codes.mIconOff;
    return mOn ? codes.mOn : codes.mOff;
}

std::string MX3SysexButton::GetText(bool label) const
{
    if (!label)
        return {};
    // The active caption replaces the normal one only while the button is on and only if there is
    // one, so a lit button without it keeps its caption.
    return mOn && !mActiveText.empty() ? mActiveText : mText;
}

void MX3SysexButton::DisplayImpl()
{
    if (!HasSendableIndex())
        return;
    const std::optional<std::uint16_t> icon = mOn ? mActiveIcon : mIcon;
    std::optional<std::uint32_t> colour;
    if (mOn ? mHasActiveColour : mHasColour)
        colour = mOn ? mActiveColour : mColour;

    // The test is on mIcon, not on the icon chosen above: a button that has only an active icon
    // remains a text button and hands that icon to ButtonTextMsg.
    if (mIcon)
    {
        MX3Format::Message message(static_cast<std::uint16_t>(mIndex + 1));
        // Field 2 says whether a colour follows in field 4.
        message.SetField(0, GetStyleCode()).SetField(2, static_cast<std::uint8_t>(colour ? 1 : 0));
        if (icon)
            message.SetField(3, static_cast<std::uint8_t>(*icon));
        if (colour)
            message.SetField(4, MX3Format::Colour { *colour });
        SendBytes(message.Serialize());
        return;
    }
    SendBytes(MX3Format::ButtonTextMsg(mIndex, GetStyleCode(), GetText(true), GetText(false), icon, colour));
}

void MX3SysexButton::ReadAttributes(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared)
{
    SysexButton::ReadAttributes(node, shared);
    mStyle = StyleFromName(shared.GetOptionalStringAttribute("style", &node, nullptr, {}));
    mIcon = ReadIcon("icon", node, shared);
    mActiveIcon = ReadIcon("icon-active", node, shared);
    // Without its own active icon the button keeps the normal one when lit; otherwise the icon
    // message would go out with no icon field.
    if (!mActiveIcon && mIcon)
        mActiveIcon = mIcon;
}

void MX3SysexButton::ClearArea()
{
    if (!HasSendableIndex())
        return;
    // Style byte 0 appears nowhere in kStyleCodes, so it cannot be mistaken for a drawn button.
    // Index 7 clears through message type 8.
    SendBytes(MX3Format::Message(static_cast<std::uint16_t>(mIndex + 1)).SetField(0, std::uint8_t { 0 }).Serialize());
}

} // namespace Corvell::WrapperLib
