/*
 * Pairs the two zone tag names with the functions that build their components and hands the pairs
 * out as a span; the table is a constant of static lifetime, so the span stays usable after the
 * call.
 */
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSelector/KeyboardSelectorTags.h"

#include "jucecorvelllib/src/widgets/keyboards/KeyboardSelector/KeyboardSelector.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSelector/RangeSelector.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kKeyboardSelectorTags {
    ComponentTag { "rangeselector", &CreateFromElement<RangeSelector> },
    ComponentTag { "keyboardselector", &CreateFromElement<KeyboardSelector> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> KeyboardSelectorTags()
{
    return kKeyboardSelectorTags;
}

} // namespace Corvell::JuceCorvellLib
