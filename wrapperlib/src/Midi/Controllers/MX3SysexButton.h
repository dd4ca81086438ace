#pragma once

/** One of the eight buttons under a generation-3 controller's screen: its LED colour, its
    style, and either an icon or a caption (with a value text, in subclasses) in its area of
    the screen.
    @code
    auto button = std::make_unique<MX3SysexButton>("like");
    button->ReadAttributes(node, shared); // index="2" style="active" icon="favorite-empty" ...
    @endcode
    A button sends message type index + 1; hidden, it clears its area. Indexes above 7 address
    no button: such a button is reported once the tree is built and sends nothing.
    Message thread only. */

#include "wrapperlib/src/Midi/Controllers/SysexButton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

class MX3SysexButton : public SysexButton
{
public:
    enum class Style : std::uint8_t
    {
        None = 0,
        Folded,
        Active,
        ActiveTab,
        ActiveTabColored,
        On
    };

    /** The highest index of a screen button. */
    static constexpr std::uint32_t kMaxIndex = 7;

    explicit MX3SysexButton(std::string name, std::optional<std::uint32_t> index = std::nullopt);
    ~MX3SysexButton() override;

    /** Reports an index that addresses no screen button. */
    void InitAfterAllLoaded(SysexShared& shared) override;
    void DisplayImpl() override;
    /** The button attributes, then "style", "icon" and "icon-active". */
    void ReadAttributes(const JuceCorvellLib::XmlNode& node, const JuceCorvellLib::BasicShared& shared) override;
    /** The caption (`label`) or the value text shown in the button's area. */
    virtual std::string GetText(bool label) const;

    /** The style byte the device takes for the current style, icon and state. */
    std::uint8_t GetStyleCode() const noexcept;
    /** "folded", "active", "active-tab", "active-tab-colored", "on"; anything else is None. */
    static Style StyleFromName(std::string_view name) noexcept;

    Style GetStyle() const noexcept { return mStyle; }
    void SetStyle(Style style) noexcept { mStyle = style; }
    std::optional<std::uint16_t> GetIcon() const noexcept { return mIcon; }
    std::optional<std::uint16_t> GetActiveIcon() const noexcept { return mActiveIcon; }

protected:
    /** The index addresses one of the screen buttons. */
    bool HasSendableIndex() const noexcept { return mHasIndex && mIndex <= kMaxIndex; }

    Style mStyle = Style::None;
    std::optional<std::uint16_t> mIcon;
    std::optional<std::uint16_t> mActiveIcon;

private:
    void ClearArea();
};

} // namespace Corvell::WrapperLib
