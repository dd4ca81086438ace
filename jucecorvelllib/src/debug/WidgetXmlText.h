#pragma once

#include "basictools/math/ArithmeticExpression.h"

#include <set>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib::Debug
{

/** The value of `attribute` in an element's text: the name followed by `="`, `= "`, ` ="` or
    ` = "` (tried in that order), up to the next double quote; with `cutAtColon` the value
    ends at its first ":". Empty when absent. */
std::string GetAttributeValueFromText(std::string_view text, std::string_view attribute, bool cutAtColon);

/** Every whole occurrence of each constant's name (not inside a longer run of letters, digits
    and "_"), but the excluded ones, replaced by its value printed by a standard stream. */
std::string ReplaceConstantsInText(std::string_view text, const NumericConstantsHash& constants,
                                   const std::set<std::string, std::less<>>& excluded);

/** The attributes of one predefined-style element's text without its element name, its title
    and its "/>". */
std::string GetStyleAttributesText(std::string_view styleText);

} // namespace Corvell::JuceCorvellLib::Debug
