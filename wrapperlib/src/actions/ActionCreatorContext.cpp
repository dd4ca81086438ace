/*
 * Turns the attributes of an action element into the text and parameter ids its creator needs.
 * Attribute text is read raw, passed through the constants holder and only then given to the
 * resolver, so a parameter name in the XML may be built from constants. A missing holder throws,
 * while a missing resolver just yields kNoParamId.
 */
#include "wrapperlib/src/actions/ActionCreatorContext.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"

namespace Corvell::WrapperLib
{

JuceCorvellLib::BasicShared& ActionCreatorContext::Constants() const
{
    if (mEnvironment.mConstants == nullptr)
        CORVELL_THROW("Actions parsed without a constants holder");
    return *mEnvironment.mConstants;
}

std::string ActionCreatorContext::Substitute(std::string_view text) const
{
    return Constants().ReplaceConstants(text);
}

uint32_t ActionCreatorContext::Resolve(const std::string& name) const
{
    return mEnvironment.mResolver ? mEnvironment.mResolver(name) : kNoParamId;
}

std::string ActionCreatorContext::OptionalAttribute(std::string_view name) const
{
    const auto* attribute = xml_tools::FindAttribute(mElement, name);
    if (attribute == nullptr)
        return {};
    // The length is passed along because RapidXML does not promise null-terminated values.
    return Substitute(std::string_view(attribute->value(), attribute->value_size()));
}

std::string ActionCreatorContext::RequiredAttribute(std::string_view name) const
{
    return RequiredSubstitutedAttribute(*mElement, name, Constants());
}

uint32_t ActionCreatorContext::ResolveRequiredAttribute(std::string_view name) const
{
    return Resolve(RequiredAttribute(name));
}

ActionCreatorContext ActionCreatorContext::ForElement(JuceCorvellLib::XmlNode& element) const
{
    // The copy's environment pointers still lead to the same holder, manager and controller.
    // Element and tag are replaced together so that mTag keeps naming mElement.
    ActionCreatorContext context = *this;
    context.mElement = &element;
    context.mTag.assign(element.name(), element.name_size());
    return context;
}

std::string RequiredSubstitutedAttribute(const JuceCorvellLib::XmlNode& element, std::string_view name,
                                         const JuceCorvellLib::BasicShared& constants)
{
    return constants.ReplaceConstants(xml_tools::GetRequiredAttribute(&element, name));
}

} // namespace Corvell::WrapperLib
