/*
 * Ties each keyboard tag to the function that builds its widget from an XML element, and hands the
 * table out as a read-only span.
 */
#include "jucecorvelllib/src/widgets/keyboards/KeyboardComponentTags.h"

#include "jucecorvelllib/src/widgets/keyboards/EightPositionsKeyboard.h"
#include "jucecorvelllib/src/widgets/keyboards/Keyboard.h"
#include "jucecorvelllib/src/widgets/keyboards/Scales.h"
#include "jucecorvelllib/src/widgets/keyboards/SoftKeyboard.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

// The array size is deduced, so a new tag only needs its own entry here.
constexpr std::array kKeyboardTags {
    ComponentTag { "eight-positions-keyboard", &CreateFromElement<EightPositionsKeyboard> },
    ComponentTag { "keyboard", &CreateFromElement<Keyboard> },
    ComponentTag { "soft-keyboard", &CreateFromElement<SoftKeyboard> },
    ComponentTag { "scales", &CreateFromElement<Scales> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> KeyboardComponentTags()
{
    // The table has static storage, so the span never dangles.
    return kKeyboardTags;
}

} // namespace Corvell::JuceCorvellLib
