#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <span>

namespace Corvell::JuceCorvellLib
{

/** The text tags: "textbox", its older name "data_message_textbox", and "codebox". */
std::span<const DeclarativeUI::ComponentTag> TextComponentTags();

} // namespace Corvell::JuceCorvellLib
