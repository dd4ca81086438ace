/*
 * Builds an input jack from its layout node in two stages: ReadSettings gathers the parameter id
 * and the two connection indexes, and Create hands them to the constructor, which stores them
 * unchecked. The indexes only gain meaning in the patch bay, which reads them when it builds the
 * jack's menu.
 */
#include "jucecorvelllib/src/widgets/routing/CableInput.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/routing/CableJackNames.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

// Kept apart from Create so that a derived jack can read the same attributes and construct its own
// type.
CableInput::Settings CableInput::ReadSettings(const XmlNode& element, const std::string& title,
                                              DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    constexpr int kMax = std::numeric_limits<int>::max();
    Settings settings;
    settings.mParamId = parameters.mId;
    // The default of -1 marks an absent index, and the patch bay offers no bypass entry for a
    // bypass index of -1.
    settings.mNoneIndex =
        JuceCorvellLib::GetAttribute<int>(CableJackNames::kNoneIndex, &element, style, -1, shared.mNumericConstants, kMax);
    settings.mBypassIndex =
        JuceCorvellLib::GetAttribute<int>(CableJackNames::kBypassIndex, &element, style, -1, shared.mNumericConstants, kMax);
    return settings;
}

std::unique_ptr<CableInput> CableInput::Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared)
{
    const Settings settings = ReadSettings(element, title, shared);
    return std::make_unique<CableInput>(title, settings.mParamId, settings.mNoneIndex, settings.mBypassIndex);
}

CableInput::CableInput(const std::string& name, std::int32_t paramId, std::int32_t noneIndex, std::int32_t bypassIndex)
    : SmartComponent(name), mParamId(paramId), mNoneIndex(noneIndex), mBypassIndex(bypassIndex)
{
}

} // namespace Corvell::JuceCorvellLib
