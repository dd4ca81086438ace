#pragma once

#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The default when absent; otherwise one of the words "0", "1", "false", "true" only, never a
    named constant (some switches predate the constants and must not change meaning with them). */
inline bool GetPlainBoolAttributeOrDefault(std::string_view name, const XmlNode& element, bool defaultValue)
{
    static const NumericConstantsHash kNoConstants;
    return GetBoolAttributeOrDefault(name, &element, nullptr, defaultValue, kNoConstants);
}

} // namespace Corvell::JuceCorvellLib
