#include "jucecorvelllib/src/DeclarativeUI/ReadListenSlotAttribute.h"

#include "basictools/stlutils/CException.h"

#include <cmath>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

std::int64_t ReadListenSlotAttribute(const XmlNode& node, const BasicShared& context)
{
    const std::string text = context.GetRequiredStringAttribute("listen-slot", &node, nullptr, {});
    if (text == "all")
        return -1;
    const double value = std::trunc(ArithmeticExpression::EvaluateOrThrow(text, context.mNumericConstants));
    // 2^63 is exact in a double; anything at or beyond it has no int64 value.
    if (!(value >= -0x1p63 && value < 0x1p63))
        CORVELL_THROW("Attribute (listen-slot) out of range: " + text);
    return static_cast<std::int64_t>(value);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
