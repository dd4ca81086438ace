/*
 * Turns a slot name into a handler registered on the component. CreateSlot compares the name with
 * a fixed list, then tries the effect slots, the tooltip slot and the binding hook, and passes
 * what is left to CreateAttributeSlot. That method serves four generic setters, which get the
 * attribute name when they are called, and otherwise derives an attribute from a "Set..." name and
 * binds the slot to that row of the attribute table. A false result means that nothing here
 * registered a slot for the name. The handlers capture the component itself, so they may run only
 * while it lives.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <cctype>
#include <cstdint>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using SmartComponentInternal::DefaultMouseEvent;

namespace
{

// Plain ASCII test, so the derived attribute names do not depend on the locale.
bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

char ToLower(char c)
{
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Splits a capitalised name into lower-case words joined by hyphens: "TextColor" gives
// "text-color" and "GUIScale" gives "gui-scale". A digit counts as a character that is not a
// capital, so "FX1" becomes "f-x1". Attribute rows must be named to match these results, or the
// slot is not found. An empty text gives an empty name.
std::string SmartComponent::AttributeNameFromSlotName(const std::string& text)
{
    std::string result;
    result.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // The first character never gets a hyphen. It is handled apart because the test below
        // reads text[i - 1], which does not exist for it.
        if (i == 0)
        {
            result += ToLower(c);
            continue;
        }
        if (!IsUpper(c))
        {
            result += c;
            continue;
        }
        const bool previousUpper = IsUpper(text[i - 1]);
        const bool nextLower = i + 1 < text.size() && !IsUpper(text[i + 1]);
        if (!previousUpper || nextLower)
            result += '-';
        result += ToLower(c);
    }
    return result;
}

// Callers spell out Sig, because it cannot be deduced from a lambda. It also fixes the argument
// types the slot is registered with.
template <typename Sig>
void SmartComponent::RegisterOwnSlot(const std::string& name, std::function<Sig> body)
{
    RegisterSlot<Sig>(name, body);
}

// A colour text that does not parse is logged and changes nothing, never a silent black.
std::optional<juce::Colour> ColourFromSlotText(const std::string& text, const std::string& slot,
                                              const std::string& component)
{
    std::uint32_t colour = 0;
    // An empty result tells the caller to keep the present colour; the error is already logged
    // here, with the slot and component names.
    if (AColour::ParseColourValue(text, colour))
        return juce::Colour(colour);
    CLog::Log("gui", kLogError, "Slot ", slot, ": colour '", text, "' malformed in component ", component);
    return std::nullopt;
}

// The comparison is exact and case-sensitive. A name that matches the fixed list registers its
// handler and falls through to the final return; only the last branch can report failure. On and
// off slots with an int argument mostly test v > 0, so negative numbers count as off there.
bool SmartComponent::CreateSlot(const std::string& name)
{
    using S = const std::string&;
    const std::string me = getName().toStdString();
    // Shared frame for the colour slots: parse, apply, repaint. The name and the apply function
    // are captured by copy, because the handler runs long after this call has returned. A
    // malformed text neither applies a colour nor repaints.
    auto colourSlot = [this, name](std::function<void(juce::Colour)> apply) {
        RegisterOwnSlot<void(S)>(name, [this, name, apply](S text) {
            if (const auto colour = ColourFromSlotText(text, name, getName().toStdString()))
            {
                apply(*colour);
                repaint();
            }
        });
    };

    if (name == "SetImage")
        RegisterOwnSlot<void(S)>(name, [this](S path) { LoadNamedImage("image", path); });
    else if (name == "SetBackgroundImage" || name == "SetBackgroundImageHover")
    {
        // The image role is chosen once, at registration, and copied into the handler, so one body
        // serves both names. An empty path removes the image of that role.
        const std::string role = name == "SetBackgroundImage" ? "bg-image" : "bg-image-hover";
        RegisterOwnSlot<void(S)>(name, [this, role](S path) {
            if (path.empty())
                RemoveNamedImage(role);
            else
                SetNamedImageFromPath(role, path, true);
            repaint();
        });
    }
    else if (name == "SetBackgroundAndHoverImages")
        RegisterOwnSlot<void(S)>(name, [this](S path) {
            // An empty path clears both roles, so no hover image is left behind without its
            // background.
            if (path.empty())
            {
                RemoveNamedImage("bg-image");
                RemoveNamedImage("bg-image-hover");
            }
            else
                SetBackgroundAndHoverImages(path);
        });
    else if (name == "UpdateOnColorChanged")
        RegisterOwnSlot<void()>(name, [this] { UpdateOnColorChanged(); });
    else if (name == "SetText")
        RegisterOwnSlot<void(S)>(name, [this](S text) { SetText(text); });
    else if (name == "SetTextUpperCase")
        RegisterOwnSlot<void(S)>(name, [this](S text) {
            std::string upper = text;
            // std::toupper is undefined for negative values other than EOF, hence the cast to
            // unsigned char first. The conversion goes byte by byte, so the length of the text
            // never changes.
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            SetText(upper);
        });
    else if (name == "SetTextColor")
        colourSlot([this](juce::Colour c) { GetTextPart().SetColour(c); });
    else if (name == "SetTextDisableColor")
        colourSlot([this](juce::Colour c) { mDisabledDrawable.GetTextPart().SetColour(c); });
    else if (name == "SetBackgroundColor")
        colourSlot([this](juce::Colour c) { GetBackground().SetColour(c); });
    else if (name == "SetBorderColor")
        colourSlot([this](juce::Colour c) { GetBorderPart().SetColour(c); });
    else if (name == "DisplayBorder")
        RegisterOwnSlot<void(int)>(name, [this](int v) {
            SetBorder(v > 0);
            repaint();
        });
    else if (name == "SetForegroundColor")
        colourSlot([this](juce::Colour c) { GetForeground().SetColour(c); });
    else if (name == "OpenComponent")
        RegisterOwnSlot<void(S)>(name, [this](S) { OpenComponent(); });
    else if (name == "CloseComponent")
        RegisterOwnSlot<void(S)>(name, [this](S) { CloseComponent(); });
    else if (name == "OpenComponentVoid")
        RegisterOwnSlot<void()>(name, [this] { OpenComponent(); });
    else if (name == "CloseComponentVoid")
        RegisterOwnSlot<void()>(name, [this] { CloseComponent(); });
    else if (name == "OpenOrCloseVoid")
        RegisterOwnSlot<void()>(name, [this] { CloseOrOpen(isVisible() ? 1 : 0); });
    else if (name == "OpenOrClose")
        RegisterOwnSlot<void(int)>(name, [this](int v) { OpenOrClose(v); });
    else if (name == "CloseOrOpen")
        RegisterOwnSlot<void(int)>(name, [this](int v) { CloseOrOpen(v); });
    else if (name == "SetHeight")
        RegisterOwnSlot<void(int)>(name, [this](int v) { SetHeight(v); });
    else if (name == "SetWidth")
        RegisterOwnSlot<void(int)>(name, [this](int v) { SetWidth(v); });
    else if (name == "SimulateMouseDown")
        RegisterOwnSlot<void()>(name, [this] { HandleMouseDown(DefaultMouseEvent(*this), false); });
    else if (name == "SimulateMouseHover")
        RegisterOwnSlot<void(int)>(name, [this](int v) {
            // Set before the repaint and the mouse handlers, so that IsHovered already gives the
            // new answer when they ask.
            mSimulatedHover = v > 0;
            if (IsRepaintingOnMouseActivity())
                repaint();
            const auto event = DefaultMouseEvent(*this);
            // The qualified calls run this class's own handlers directly and bypass an override in
            // a derived class.
            if (v > 0)
                SmartComponent::mouseEnter(event);
            else
                SmartComponent::mouseExit(event);
        });
    else if (name == "SetEnabled")
        RegisterOwnSlot<void(int)>(name, [this](int v) { setEnabled(v > 0); });
    else if (name == "SetDisabled")
        RegisterOwnSlot<void(int)>(name, [this](int v) { setEnabled(1 - v > 0); });
    else if (name == "SetEnabledVoid")
        RegisterOwnSlot<void()>(name, [this] { setEnabled(true); });
    else if (name == "SetDisabledVoid")
        RegisterOwnSlot<void()>(name, [this] { setEnabled(false); });
    else if (name == "SetAlpha")
        RegisterOwnSlot<void(int)>(name, [this](int v) {
            // The slot takes 0 to 255 and the factor is 1/255: 128 becomes about 0.502, which
            // SetAlpha rounds back to level 128. Larger or negative values are clamped there. The
            // false leaves the alpha of the children alone.
            SetAlpha(static_cast<float>(v) * 0.003921569f, false);
            repaint();
        });
    else if (name == "SetInterceptMouseClick")
        RegisterOwnSlot<void(int)>(name, [this](int v) { setInterceptsMouseClicks(v > 0, v > 0); });
    else if (name == "SetInterceptMouseClickAllowClickOnChildren")
        RegisterOwnSlot<void(int)>(name, [this](int v) { setInterceptsMouseClicks(v > 0, true); });
    else if (name == "SetNotInterceptMouseClickAllowClickOnChildren")
        RegisterOwnSlot<void(int)>(name, [this](int v) { setInterceptsMouseClicks(v == 0, true); });
    else if (name == "SetUnderlined")
        RegisterOwnSlot<void(int)>(name, [this](int v) {
            GetTextPart().SetUnderline(v > 0);
            repaint();
        });
    else
    {
        // rfind with position 0 is a prefix test. The effects must exist before the slot is asked
        // for, since the names on offer depend on how many there are.
        if (mEffects != nullptr && !mEffects->empty() && name.rfind("ActivateComponentFX_", 0) == 0)
        {
            // Effect numbers start at 1. With two effects, "ActivateComponentFX_2" drives index 1,
            // while "ActivateComponentFX_3" matches nothing and goes on to the lookups below. The
            // whole text is compared, so "ActivateComponentFX_02" does not match either.
            for (std::size_t n = 1; n <= mEffects->size(); ++n)
            {
                if (name != "ActivateComponentFX_" + std::to_string(n))
                    continue;
                RegisterOwnSlot<void(int)>(name, [this, n](int v) {
                    // The effect list can change between registration and call, so the pointer,
                    // the size and the entry are checked each time. A number that no longer fits
                    // does nothing.
                    if (mEffects == nullptr || n > mEffects->size() || (*mEffects)[n - 1] == nullptr)
                        return;
                    (*mEffects)[n - 1]->SetEnabled(v > 0);
                    RepaintWithEffects();
                });
                return true;
            }
        }
        if (name == "TooltipDisplayOnlyParamName")
        {
            RegisterOwnSlot<void(int)>(name, [this](int v) { mTooltipOnlyParamName = v > 0; });
            return true;
        }
        // The hook comes after the built-in names, so it cannot replace one of them, but before
        // the attribute lookup, so it can claim a "Set..." name for itself.
        if (mBindingHook != nullptr && mBindingHook->CreateSlot(*this, name))
            return true;
        return CreateAttributeSlot(name);
    }
    (void)me;
    return true;
}

// Serves the generic setters, whose attribute name arrives with the call, so the row is searched
// for each time. An unknown or read-only attribute is logged and the component stays as it was. A
// value the setter refuses is not dealt with here; the callers wrap this call in GuardSlot.
void SmartComponent::WriteAttribute(const std::string& slotName, const std::string& attribute,
                                    const AttributeValue& value)
{
    const AttributeEntry* entry = GetAttributesTable().FindEntry(attribute);
    if (entry == nullptr)
    {
        CLog::Log("gui", kLogError, "Slot ", slotName, ": attribute '", attribute, "' not found in component ",
                  getName().toStdString());
        return;
    }
    if ((entry->flags & kAttributeReadOnly) != 0)
    {
        CLog::Log("gui", kLogError, "Slot ", slotName, ": attribute '", attribute, "' is read only in component ",
                  getName().toStdString());
        return;
    }
    entry->setter(*this, value);
}

// The four generic names must be tested first: the derivation further down would read
// "SetAttributeInt" as the attribute "attribute-int".
bool SmartComponent::CreateAttributeSlot(const std::string& name)
{
    using S = const std::string&;
    // A value the table refuses (a text for a number, a number out of range) is logged: the
    // slot runs inside whatever toolkit callback emitted its signal.
    const std::string me = getName().toStdString();
    if (name == "SetAttributeInt")
    {
        RegisterOwnSlot<void(S, int)>(name, GuardSlot<S, int>(name, me, [this, name](S attribute, int v) {
            WriteAttribute(name, attribute, AttributeValue(static_cast<std::int64_t>(v)));
        }));
        return true;
    }
    if (name == "SetAttributeDouble")
    {
        RegisterOwnSlot<void(S, double)>(name, GuardSlot<S, double>(name, me, [this, name](S attribute, double v) {
            WriteAttribute(name, attribute, AttributeValue(v));
        }));
        return true;
    }
    if (name == "SetAttributeStr")
    {
        RegisterOwnSlot<void(S, S)>(name, GuardSlot<S, S>(name, me, [this, name](S attribute, S v) {
            WriteAttribute(name, attribute, AttributeValue::Referring(v));
        }));
        return true;
    }
    if (name == "SetAttributeColor")
    {
        RegisterOwnSlot<void(S, S)>(name, GuardSlot<S, S>(name, me, [this, name](S attribute, S v) {
            // The colour is parsed before the attribute is looked up, so a malformed text logs
            // that one error even if the attribute is unknown too.
            if (const auto colour = ColourFromSlotText(v, name, getName().toStdString()))
                WriteAttribute(name, attribute, AttributeValue(*colour));
        }));
        return true;
    }
    // "Set" alone names no attribute, so at least one more character is required. Names that fail
    // here are refused without a log entry.
    if (name.size() <= 3 || name.compare(0, 3, "Set") != 0)
        return false;

    const std::string attribute = AttributeNameFromSlotName(name.substr(3));
    // Found once, when the slot is created. The handlers below keep this pointer, so the row must
    // stay at its address for as long as the slot can be called.
    const AttributeEntry* entry = GetAttributesTable().FindEntry(attribute);
    if (entry == nullptr)
    {
        CLog::Log("gui", kLogWarning, "Slot ", name, ": attribute '", attribute, "' not found in component '",
                  getName().toStdString(), "'");
        return false;
    }
    // Refusing the slot here lets the handlers below call the setter directly, without the flag
    // test that WriteAttribute makes.
    if ((entry->flags & kAttributeReadOnly) != 0)
    {
        CLog::Log("gui", kLogError, "Slot ", name, ": attribute '", attribute, "' is read only in component '",
                  getName().toStdString(), "'");
        return false;
    }
    // The row is looked up at every call: tables live as long as the program.
    switch (entry->type)
    {
    // These three types share an int signature, and the value is passed on as a 64-bit integer. A
    // negative number reaches an unsigned row unchanged, so the range check is up to the setter.
    case AttributeType::Bool:
    case AttributeType::Int:
    case AttributeType::Unsigned:
        RegisterOwnSlot<void(int)>(name, GuardSlot<int>(name, me, [this, entry](int v) {
            entry->setter(*this, AttributeValue(static_cast<std::int64_t>(v)));
        }));
        break;
    case AttributeType::Double:
        RegisterOwnSlot<void(double)>(
            name, GuardSlot<double>(name, me, [this, entry](double v) { entry->setter(*this, AttributeValue(v)); }));
        break;
    case AttributeType::String:
        RegisterOwnSlot<void(S)>(
            name, GuardSlot<S>(name, me, [this, entry](S v) { entry->setter(*this, AttributeValue::Referring(v)); }));
        break;
    // Colours arrive as text. When it does not parse, the setter is not called and the attribute
    // keeps its value.
    case AttributeType::Colour:
        RegisterOwnSlot<void(S)>(name, GuardSlot<S>(name, me, [this, entry, name](S v) {
            if (const auto colour = ColourFromSlotText(v, name, getName().toStdString()))
                entry->setter(*this, AttributeValue(*colour));
        }));
        break;
    }
    return true;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
