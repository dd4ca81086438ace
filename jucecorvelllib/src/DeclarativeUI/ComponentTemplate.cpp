#include "jucecorvelllib/src/DeclarativeUI/ComponentTemplate.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

namespace
{

ComponentTemplate::ParameterType ParseParameterType(const std::string& type)
{
    if (type == "double")
        return ComponentTemplate::ParameterType::kDouble;
    if (type == "string")
        return ComponentTemplate::ParameterType::kString;
    if (type == "color")
        return ComponentTemplate::ParameterType::kColor;
    CORVELL_THROW("<attribute>: type " + type + " is not supported. Supported types: 'double', 'string', 'color'");
}

std::string ParameterKey(const std::string& name)
{
    return "${" + name + "}";
}

using SavedEntry = std::pair<std::string, std::variant<double, std::string, std::uint32_t>>;

// Adds `key`, or inside a template body shadows its value (kept in `saved` for the pop).
template <typename Map, typename Value>
void DefineKey(Map& map, const std::string& key, Value value, bool inTemplate, std::vector<SavedEntry>& saved,
               std::vector<std::pair<Map*, std::string>>& added)
{
    const auto found = map.find(key);
    if (found == map.end())
    {
        map.emplace(key, std::move(value));
        added.emplace_back(&map, key);
        return;
    }
    if (!inTemplate)
        CORVELL_THROW("template:: attribute " + key
                      + " is already defined in the map, probably declared twice in the definition node");
    saved.emplace_back(key, found->second);
    found->second = std::move(value);
}

// A shadowed value back into the map of its kind.
void PutBack(BasicShared& shared, const std::string& key, const std::variant<double, std::string, std::uint32_t>& value)
{
    if (const auto* number = std::get_if<double>(&value))
        shared.mNumericConstants[key] = *number;
    else if (const auto* text = std::get_if<std::string>(&value))
        shared.mTextConstants[key] = *text;
    else
        shared.mColourConstants[key] = std::get<std::uint32_t>(value);
}

} // namespace

ComponentTemplate::ComponentTemplate(const XmlNode& templateNode, const BasicShared& shared,
                                     const XmlNode* templatesNode)
    : mTemplateNode(&templateNode), mTemplatesNode(templatesNode)
{
    for (XmlNode* declaration = FirstChildElement(&templateNode, "attribute"); declaration != nullptr;
         declaration = NextSiblingElement(declaration))
    {
        if (NameOf(declaration) != "attribute")
            continue;
        Parameter parameter;
        parameter.mType = ParseParameterType(shared.GetRequiredStringAttribute("type", declaration, nullptr, ""));
        parameter.mDefault = shared.GetOptionalStringAttribute("default", declaration, nullptr, "");
        parameter.mName = shared.GetRequiredStringAttribute("name", declaration, nullptr, "");
        mParameters.push_back(std::move(parameter));
    }
}

ComponentTemplateInstance::ComponentTemplateInstance(const XmlNode& instance)
{
    for (const XmlAttribute* attribute = instance.first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        if (NameOf(attribute) == "id")
            continue;
        if (ValueOf(attribute).empty())
            CORVELL_THROW("template:: attribute has no value");
        mArguments.emplace(NameOf(attribute), ValueOf(attribute));
    }
}

void ComponentTemplateInstance::PushParameters(BasicShared& shared, bool inTemplate,
                                               const std::vector<ComponentTemplate::Parameter>& parameters)
{
    using Type = ComponentTemplate::ParameterType;
    std::vector<SavedEntry> saved;
    std::vector<std::pair<NumericConstantsHash*, std::string>> addedNumbers;
    std::vector<std::pair<TextConstants*, std::string>> addedTexts;
    std::vector<std::pair<ColourConstants*, std::string>> addedColours;
    try
    {
        // Each key is defined before the next value is read, so a default may use an earlier
        // parameter; a value still sees the enclosing instance's key of its own name.
        for (const auto& parameter : parameters)
        {
            const auto argument = mArguments.find(parameter.mName);
            const std::string value = argument != mArguments.end() ? std::string(argument->second) : parameter.mDefault;
            if (argument == mArguments.end() && parameter.mType != Type::kString && parameter.mDefault.empty())
                CORVELL_THROW("template:: attribute " + parameter.mName + " must be defined or have a default value");
            const std::string key = ParameterKey(parameter.mName);
            switch (parameter.mType)
            {
            case Type::kDouble:
                DefineKey(shared.mNumericConstants, key,
                          ArithmeticExpression::EvaluateOrThrow(shared.ReplaceConstants(value), shared.mNumericConstants),
                          inTemplate, saved, addedNumbers);
                break;
            case Type::kString:
                DefineKey(shared.mTextConstants, key, shared.ReplaceConstants(value), inTemplate, saved, addedTexts);
                break;
            case Type::kColor:
                DefineKey(shared.mColourConstants, key, AColour::ParseColour(shared, shared.ReplaceConstants(value)),
                          inTemplate, saved, addedColours);
                break;
            }
        }
    }
    catch (...)
    {
        // The build fails anyway; the tables are put back as they were so the state stays usable.
        for (auto& [map, key] : addedNumbers)
            map->erase(key);
        for (auto& [map, key] : addedTexts)
            map->erase(key);
        for (auto& [map, key] : addedColours)
            map->erase(key);
        for (auto entry = saved.rbegin(); entry != saved.rend(); ++entry)
            PutBack(shared, entry->first, entry->second);
        throw;
    }
    for (auto& [key, value] : saved)
        mSaved.push_back({ std::move(key), std::move(value) });
    for (auto& [map, key] : addedNumbers)
        mAdded.emplace_back(Type::kDouble, std::move(key));
    for (auto& [map, key] : addedTexts)
        mAdded.emplace_back(Type::kString, std::move(key));
    for (auto& [map, key] : addedColours)
        mAdded.emplace_back(Type::kColor, std::move(key));
}

void ComponentTemplateInstance::PopParameters(BasicShared& shared,
                                              const std::vector<ComponentTemplate::Parameter>& parameters)
{
    (void) parameters;
    using Type = ComponentTemplate::ParameterType;
    // Removing only what this instance added and restoring in reverse order leaves the tables
    // exactly as before, also when a body declares one name twice.
    for (const auto& [type, key] : mAdded)
    {
        if (type == Type::kDouble)
            shared.mNumericConstants.erase(key);
        else if (type == Type::kString)
            shared.mTextConstants.erase(key);
        else
            shared.mColourConstants.erase(key);
    }
    for (auto saved = mSaved.rbegin(); saved != mSaved.rend(); ++saved)
        PutBack(shared, saved->mKey, saved->mValue);
    mAdded.clear();
    mSaved.clear();
}

void BuildComponentTemplates(const XmlNode& templatesNode, SShared& shared)
{
    for (XmlNode* child = FirstChildElement(&templatesNode, ""); child != nullptr; child = NextSiblingElement(child))
    {
        const std::string_view name = NameOf(child);
        if (name == "template")
        {
            const std::string id = shared.GetRequiredStringAttribute("id", child, nullptr, "");
            if (shared.mComponentTemplates.find(id) == shared.mComponentTemplates.end())
                shared.mComponentTemplates.emplace(id,
                                                   std::make_shared<const ComponentTemplate>(*child, shared, &templatesNode));
        }
        else if (name == "template-xml-file")
            LoadTemplateXmlFile(*child, shared);
        else
            CORVELL_THROW("templates can only have template children");
    }
}

void RemoveComponentTemplates(const XmlNode& templatesNode, SShared& shared)
{
    std::erase_if(shared.mComponentTemplates,
                  [&](const auto& entry) { return entry.second->GetTemplatesNode() == &templatesNode; });
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
