#include "jucecorvelllib/src/widgets/Keyboard/KeyboardComponentTags.h"

#include "jucecorvelllib/src/widgets/EightPositionsKeyboard/EightPositionsKeyboard.h"
#include "jucecorvelllib/src/widgets/Keyboard/Keyboard.h"
#include "jucecorvelllib/src/widgets/SoftKeyboard/SoftKeyboard.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kKeyboardTags {
    ComponentTag { "eight-positions-keyboard", &CreateFromElement<EightPositionsKeyboard> },
    ComponentTag { "keyboard", &CreateFromElement<Keyboard> },
    ComponentTag { "soft-keyboard", &CreateFromElement<SoftKeyboard> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> KeyboardComponentTags()
{
    return kKeyboardTags;
}

} // namespace Corvell::JuceCorvellLib
