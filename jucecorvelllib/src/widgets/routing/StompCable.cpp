/*
 * Creates a cable component that carries the numbers of the two slots it runs between. Both come
 * from the XML node or its predefined style and are fixed at construction.
 */
#include "jucecorvelllib/src/widgets/routing/StompCable.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/routing/StompNames.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<StompCable> StompCable::Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    constexpr int kMax = std::numeric_limits<int>::max();
    // Neither end has a default, unlike the optional attributes of the other routing widgets.
    const int fromSlot = GetRequiredAttribute<int>(StompNames::kFromSlot, &element, style, shared.mNumericConstants, "", kMax);
    const int toSlot = GetRequiredAttribute<int>(StompNames::kToSlot, &element, style, shared.mNumericConstants, "", kMax);
    return std::make_unique<StompCable>(title, fromSlot, toSlot);
}

// Stores both numbers as given, with no check of their range or order.
StompCable::StompCable(const std::string& name, std::int32_t fromSlot, std::int32_t toSlot)
    : SmartComponent(name), mFromSlot(fromSlot), mToSlot(toSlot)
{
}

} // namespace Corvell::JuceCorvellLib
