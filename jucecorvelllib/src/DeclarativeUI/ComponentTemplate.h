#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class SShared;

/** One "template" element of a "templates" section: its id names it, its "attribute"
    children declare typed parameters, every other child is the body.
    @code
    <templates>
      <template id="labelled-knob">
        <attribute name="x" type="double" default="10"/>
        <attribute name="label" type="string"/>
        <smartcomponent title="knob_${label}" x="${x}" w="40" h="40"/>
      </template>
    </templates>
    <components><template:labelled-knob x="5+1" label="Drive"/></components>
    @endcode
*/
class ComponentTemplate
{
public:
    enum class ParameterType : std::int32_t
    {
        kDouble = 0,
        kString = 1,
        kColor = 2
    };

    struct Parameter
    {
        std::string mName;
        /** The "default" text, macro-expanded; empty when absent. */
        std::string mDefault;
        ParameterType mType = ParameterType::kString;
    };

    /** Reads the parameter declarations; throws on a missing name or type or an unknown type. */
    ComponentTemplate(const XmlNode& templateNode, const BasicShared& shared, const XmlNode* templatesNode);

    const XmlNode& GetTemplateNode() const noexcept { return *mTemplateNode; }
    const XmlNode* GetTemplatesNode() const noexcept { return mTemplatesNode; }
    const std::vector<Parameter>& GetParameters() const noexcept { return mParameters; }

private:
    const XmlNode* mTemplateNode;
    std::vector<Parameter> mParameters;
    const XmlNode* mTemplatesNode;
};

/** The arguments of one "template:<id>" instance while its body is expanded: every parameter
    is defined as the constant "${name}" of its type, shadowing an enclosing instance's value
    until PopParameters puts it back. */
class ComponentTemplateInstance
{
public:
    /** Collects the instance's attributes but "id"; an empty value throws. */
    explicit ComponentTemplateInstance(const XmlNode& instance);

    /** Defines every parameter key; a key that exists outside any template body throws. */
    void PushParameters(BasicShared& shared, bool inTemplate, const std::vector<ComponentTemplate::Parameter>& parameters);
    /** Removes the keys and restores the values they shadowed. */
    void PopParameters(BasicShared& shared, const std::vector<ComponentTemplate::Parameter>& parameters);

private:
    struct SavedValue
    {
        std::string mKey;
        std::variant<double, std::string, std::uint32_t> mValue;
    };

    std::unordered_map<std::string_view, std::string_view> mArguments;
    std::vector<SavedValue> mSaved;
    std::vector<std::pair<ComponentTemplate::ParameterType, std::string>> mAdded;
};

/** Reads the definitions of a "templates" element into the shared state's template table
    (a repeated id keeps the first); "template-xml-file" children load their file. Throws for
    any other child. */
void BuildComponentTemplates(const XmlNode& templatesNode, SShared& shared);

/** Forgets the templates that were read from `templatesNode`. */
void RemoveComponentTemplates(const XmlNode& templatesNode, SShared& shared);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
