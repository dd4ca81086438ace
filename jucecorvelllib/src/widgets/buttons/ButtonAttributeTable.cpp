#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonKeys.h"

#include <cctype>
#include <functional>

namespace Corvell::JuceCorvellLib
{

namespace K = ButtonKeys;
using DeclarativeUI::AttributeEntry;
using DeclarativeUI::AttributesHolder;
using DeclarativeUI::AttributesTable;
using DeclarativeUI::AttributeType;
using DeclarativeUI::AttributeValue;

namespace
{

constexpr float kNoMargin = -1.0f;

Button& Self(AttributesHolder& holder)
{
    return dynamic_cast<Button&>(holder);
}

const Button& Self(const AttributesHolder& holder)
{
    return dynamic_cast<const Button&>(holder);
}

juce::Colour ButtonColourFromSlotText(const std::string& text)
{
    // The leading hexadecimal number, as the slots' senders write colours (trailing text is
    // ignored); no number, or one too large, is the unset colour, never an error.
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string_view digits = text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') && isHex(digits[2]))
        digits.remove_prefix(2);
    const juce::Colour unset(Button::kUnsetColour);
    if (digits.empty() || !isHex(digits.front()))
        return unset;
    std::uint64_t value = 0;
    for (const char c : digits)
    {
        if (!isHex(c))
            break;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) != 0
            ? c - '0'
            : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu)
            return unset;
    }
    return juce::Colour(static_cast<std::uint32_t>(value));
}

// Without an icon font there is nothing to draw the icon text in.
void SetIconTextKeepingFont(Button& button, const std::string& text)
{
    IconAttributes& icon = button.GetIconAttributes();
    icon.mIconText = text;
    icon.mIsIcon = !icon.mFontName.empty();
    button.RefreshFonts();
}

} // namespace

const AttributesTable& Button::GetAttributesTable() const
{
    static const AttributesTable table = [this] {
        using B = Button;
        AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("button");
        const juce::Colour unset(kUnsetColour);

        for (const std::string* image : {&K::kImgOn, &K::kImgOff, &K::kImgDisable, &K::kImgHoverOn, &K::kImgHoverOff})
            t.AddNamedImage(*image);
        t.Add(K::kMonostable) = AttributeEntry {AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) { return AttributeValue(!Self(h).mLatching); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).mLatching = !v.ToBool(); }, {}, 0};
        t.AddAccessors(K::kIsTrigOnMouseDown, false, &B::IsTriggerOnMouseDown, &B::SetTriggerOnMouseDown);
        t.AddAccessors(K::kRightClickOnly, false, &B::IsRightClickOnly, &B::SetRightClickOnly);
        t.AddAccessors(K::kLeftClickOnly, false, &B::IsLeftClickOnly, &B::SetLeftClickOnly);
        t.AddAccessors(K::kTextColorActive, unset, &B::GetActiveTextColour, &B::SetActiveTextColour);
        t.AddAccessors(K::kTextActive, std::string(), &B::GetActiveText, &B::SetActiveText);
        t.AddAccessors(K::kTextColorHover, unset, &B::GetHoverTextColour, &B::SetHoverTextColour);
        t.AddAccessors(K::kTextColorHoverActive, unset, &B::GetHoverActiveTextColour, &B::SetHoverActiveTextColour);
        t.AddAccessors(K::kBgActiveColor, unset, &B::GetActiveBackgroundColour, &B::SetActiveBackgroundColour);
        t.AddAccessors(K::kBorderHoverColor, unset, &B::GetHoverBorderColour, &B::SetHoverBorderColour);
        t.AddAccessors(K::kBorderActiveColor, unset, &B::GetActiveBorderColour, &B::SetActiveBorderColour);
        t.AddAccessors(K::kBorderHoverActiveColor, unset, &B::GetHoverActiveBorderColour,
                       &B::SetHoverActiveBorderColour);
        t.AddAccessors(K::kHoverActiveColor, unset, &B::GetHoverActiveColour, &B::SetHoverActiveColour);
        t.AddAccessors(K::kHoverText, std::string(), &B::GetHoverText, &B::SetHoverText);
        t.Add(K::kIsIcon) = AttributeEntry {AttributeType::Bool, AttributeValue(false),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mIcon.mIsIcon); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).mIcon.mIsIcon = v.ToBool(); }, {}, 0};
        t.Add(K::kIconText) = AttributeEntry {AttributeType::String, std::string(),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mIcon.mIconText); },
            [](AttributesHolder& h, const AttributeValue& v) { SetIconTextKeepingFont(Self(h), v.ToString()); }, {}, 0};
        t.AddAccessors(K::kIconTextActive, std::string(), &B::GetActiveIconText, &B::SetActiveIconText);
        t.Add(K::kIconFont) = AttributeEntry {AttributeType::String, std::string(),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mIcon.mFontName); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).SetFontName(v.ToString()); }, {}, 0};
        t.Add(K::kIconFontSize) = AttributeEntry {AttributeType::Double, AttributeValue(14.0),
            [](const AttributesHolder& h) {
                const B& b = Self(h);
                const float width = static_cast<float>(b.getWidth());
                const bool relative = width > 0.0f && !b.mIconRelativePending;
                return AttributeValue(relative ? b.mIcon.mFontSize * width : b.mIcon.mFontSize);
            },
            [](AttributesHolder& h, const AttributeValue& v) {
                B& b = Self(h);
                const float width = static_cast<float>(b.getWidth());
                const float size = v.ToFloat();
                b.mIcon.mFontSize = width > 0.0f && !b.mIconRelativePending ? size / width : size;
                b.RefreshFonts();
            }, {}, 0};
        for (const bool before : {true, false})
        {
            float IconAttributes::*margin = before ? &IconAttributes::mMarginBefore : &IconAttributes::mMarginAfter;
            t.Add(before ? K::kIconMarginBefore : K::kIconMarginAfter) = AttributeEntry {AttributeType::Double,
                AttributeValue(kNoMargin),
                [margin](const AttributesHolder& h) {
                    const B& b = Self(h);
                    const float stored = b.mIcon.*margin;
                    const float width = static_cast<float>(b.getWidth());
                    // The "not given" mark stays -1 whatever the width.
                    if (stored == kNoMargin || !b.mIcon.mMarginsRelative || width <= 0.0f)
                        return AttributeValue(stored);
                    return AttributeValue(stored * width);
                },
                [margin](AttributesHolder& h, const AttributeValue& v) {
                    B& b = Self(h);
                    float value = v.ToFloat();
                    const float width = static_cast<float>(b.getWidth());
                    if (b.mIcon.mMarginsRelative && value != kNoMargin)
                    {
                        if (width > 0.0f)
                            value /= width;
                        else
                            b.mIcon.mMarginsRelative = false; // pixels until RefreshFonts knows a width
                    }
                    b.mIcon.*margin = value;
                    b.RefreshFonts();
                }, {}, 0};
        }
        for (const bool vertical : {true, false})
        {
            bool IconAttributes::*flag = vertical ? &IconAttributes::mVerticalIcon : &IconAttributes::mTextBeforeIcon;
            t.Add(vertical ? K::kVerticalIcon : K::kTextBeforeIcon) = AttributeEntry {AttributeType::Bool,
                AttributeValue(false),
                [flag](const AttributesHolder& h) { return AttributeValue(Self(h).mIcon.*flag); },
                [flag](AttributesHolder& h, const AttributeValue& v) {
                    Self(h).mIcon.*flag = v.ToBool();
                    Self(h).RefreshFonts();
                }, {}, 0};
        }
        t.Add(K::kSwitchInactiveColor) = AttributeEntry {AttributeType::Colour, AttributeValue(unset),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mSwitch.mInactiveColour); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).mSwitch.mInactiveColour = v.ToColour(); }, {}, 0};
        t.Add(K::kSwitchBorderThickness) = AttributeEntry {AttributeType::Double, AttributeValue(0.0),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mSwitch.mBorderThickness); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).mSwitch.mBorderThickness = v.ToFloat(); }, {}, 0};
        t.Add(K::kSwitchBorderColor) = AttributeEntry {AttributeType::Colour, AttributeValue(unset),
            [](const AttributesHolder& h) { return AttributeValue(Self(h).mSwitch.mBorderColour); },
            [](AttributesHolder& h, const AttributeValue& v) { Self(h).mSwitch.mBorderColour = v.ToColour(); }, {}, 0};
        return t;
    }();
    return table;
}

bool Button::CreateSlot(const std::string& name)
{
    using S = const std::string&;
    auto none = [&](std::function<void()> body) { RegisterSlot<void()>(name, body); };
    auto integer = [&](std::function<void(int)> body) { RegisterSlot<void(int)>(name, body); };
    auto text = [&](std::function<void(S)> body) {
        RegisterSlot<void(S)>(name, [this, body](S value) {
            body(value);
            repaint();
        });
    };
    auto colour = [&](std::function<void(juce::Colour)> apply) {
        text([apply](S value) { apply(ButtonColourFromSlotText(value)); });
    };

    if (name == K::kSwitchOn)
        none([this] { SetToggleState(true); });
    else if (name == K::kSwitchOff)
        none([this] { SetToggleState(false); });
    else if (name == K::kSetSwitchColor)
        colour([this](juce::Colour c) { SetSwitchColour(c); });
    else if (name == K::kInverseToggleState)
        none([this] { SetToggleState(!GetToggleState()); });
    else if (name == K::kChangeToggleState)
        integer([this](int value) { SetToggleState(value != 0); });
    else if (name == K::kChangeToggleStateReversed)
        integer([this](int value) { SetToggleState(value == 0); });
    else if (name == K::kChangeToggleStateBasedOnMiddle)
        // Written so that a NaN switches on.
        RegisterSlot<void(double)>(name,
                                   std::function<void(double)>([this](double value) { SetToggleState(!(value <= 0.5)); }));
    else if (name == K::kSetTextInactive)
        text([this](S value) { SetButtonText(value); });
    else if (name == K::kSetTextActive)
        text([this](S value) { SetActiveText(value); });
    else if (name == K::kSetTextColorInactive)
        colour([this](juce::Colour c) { SetInactiveTextColour(c); });
    else if (name == K::kSetTextColorActive)
        colour([this](juce::Colour c) { SetActiveTextColour(c); });
    else if (name == K::kSetTextColorHover)
        colour([this](juce::Colour c) { SetHoverTextColour(c); });
    else if (name == K::kSetBackgroundColorInactive)
        colour([this](juce::Colour c) { SetInactiveBackgroundColour(c); });
    else if (name == K::kSetBackgroundColorActive)
        colour([this](juce::Colour c) { SetActiveBackgroundColour(c); });
    else if (name == K::kSetBackgroundColorHover)
        colour([this](juce::Colour c) {
            // The hover drawable's fill and mouse-activity repaints go through the base's row.
            GetAttribute("hover-color").setter(*this, AttributeValue(c));
            SetHoverBackgroundColour(c);
        });
    else if (name == K::kSetBorderColorInactive)
        colour([this](juce::Colour c) { SetInactiveBorderColour(c); });
    else if (name == K::kSetBorderColorActive)
        colour([this](juce::Colour c) { SetActiveBorderColour(c); });
    else if (name == K::kSetIconText)
        text([this](S value) { SetIconText(value); });
    else if (name == K::kDisplayHoverImage)
        integer([this](int value) {
            mSimulatedHover = value > 0;
            repaint();
        });
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

} // namespace Corvell::JuceCorvellLib
