/*
 * Offers one element name, "soft-keyboard", with the function that creates its widget, as a span
 * over a static table that outlives the call.
 */
#include "jucecorvelllib/src/widgets/Keyboard/KeyboardComponentTags.h"

#include "jucecorvelllib/src/widgets/SoftKeyboard/SoftKeyboard.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kKeyboardTags {
    ComponentTag { "soft-keyboard", &CreateFromElement<SoftKeyboard> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> KeyboardComponentTags()
{
    return kKeyboardTags;
}

} // namespace Corvell::JuceCorvellLib
