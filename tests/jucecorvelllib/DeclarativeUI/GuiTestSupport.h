#pragma once

#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <string>
#include <vector>

namespace KeystrandTest
{

using Corvell::JuceCorvellLib::XmlAttribute;
using Corvell::JuceCorvellLib::DeclarativeUI::IBuilderSections;
using Corvell::JuceCorvellLib::DeclarativeUI::SShared;

/** The element's attributes as "name=value" joined by blanks, then its child elements' names
    in brackets. */
inline std::string Describe(const XmlNode* element)
{
    if (element == nullptr)
        return "none";
    std::string text;
    for (const XmlAttribute* attribute = element->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
        text += (text.empty() ? "" : " ") + std::string(attribute->name()) + "=" + attribute->value();
    for (const XmlNode* child = element->first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            text += " [" + std::string(child->name()) + "]";
    return text;
}

/** Records what the readers hand to the builder. */
class RecordingSections : public IBuilderSections
{
public:
    void DefineBuiltInConstants() override { mCalls.push_back("builtins"); }
    void ReadResolutions(const XmlNode& section) override { mCalls.push_back("resolutions " + Describe(section.first_node())); }
    void ReadLookAndFeel(const XmlNode&) override { mCalls.push_back("lookandfeel"); }
    void ReadTemplates(const XmlNode& section) override { mCalls.push_back("templates " + Describe(section.first_node())); }

    std::vector<std::string> mCalls;
};

/** Puts the fixtures folder at the front of the resource search list. */
inline void UseFixtureResources()
{
    Corvell::Resources::GetInstance()->AddNewResourcesPath(std::string(KEYSTRAND_TEST_FIXTURES) + "/");
}

} // namespace KeystrandTest
