/*
 * Fills the shared tables of numeric, colour and text constants from a constants section and
 * checks the names on the way. SetConstants expands the section and hands its elements to
 * ReadConstantElement, which picks the reader by element type; an xmlfile element leads through
 * LoadSettingsXmlFile back into SetConstants for the included file. A constant bound to a
 * parameter takes its text from ChooseParamValue instead of a value attribute. Values are
 * evaluated when their element is read, so whatever they refer to has to be in the tables by then.
 */
#include "jucecorvelllib/src/DeclarativeUI/GuiConstants.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiXmlFiles.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/FindOverlappingConstantName.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <chrono>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

namespace
{

constexpr std::string_view kBlockIndexMacro = "BLOCK_IDX";

bool IgnoresIfExists(const XmlNode& element)
{
    const XmlAttribute* ignore = OwnAttribute(&element, "ignore-if-exists");
    return ignore != nullptr && ValueOf(ignore) == "1";
}

void CheckNewStringName(const std::string& name, const TextConstants& constants)
{
    std::string other;
    if (FindOverlappingConstantName(name, constants, other))
        CORVELL_THROW("Conflict in constant names (one is a substring of the other): " + name + " vs " + other + " ");
    // Both directions are refused, as the macro and the constant would otherwise match inside each
    // other's text: MY_BLOCK_IDX contains the macro, and BLOCK is contained in it.
    if (name.find(kBlockIndexMacro) != std::string::npos || kBlockIndexMacro.find(name) != std::string_view::npos)
        CORVELL_THROW("Constant " + name + " conflicts with macro BLOCK_IDX reserved by ParamBlockSelector.");
}

void ReadDoubleConstant(const XmlNode& element, const std::string& name, SShared& shared)
{
    // Decided before the value is evaluated, so an ignored duplicate is skipped even if its
    // expression could not be evaluated.
    if (shared.mNumericConstants.find(name) != shared.mNumericConstants.end() && IgnoresIfExists(element))
        return;
    // A param attribute takes precedence; a value attribute beside it is not read.
    const double value = OwnAttribute(&element, "param") != nullptr
        ? ParseParamNumericConstant(element, name, shared)
        : ArithmeticExpression::EvaluateOrThrow(GetRequiredAttributeValue("value", &element, ""),
                                                shared.mNumericConstants);
    // A name the expression reader would cut short, such as A-B, could be stored but not found
    // again from an expression.
    if (ArithmeticExpression::NameLength(name) != name.size())
        CORVELL_THROW("Invalid arithmetic constant name \"" + name
                      + "\": contains reserved characters ( ()*/\\%+-<>=!&|)");
    // Unlike a colour, a second number of the same name is an error unless the element carries
    // ignore-if-exists="1".
    if (!shared.mNumericConstants.emplace(name, value).second)
        CORVELL_THROW("Arithmetic constant \"" + name + "\" already exists !");
}

void ReadColourConstant(const XmlNode& element, const std::string& name, SShared& shared)
{
    if (shared.mColourConstants.find(name) != shared.mColourConstants.end() && IgnoresIfExists(element))
        return;
    const std::uint32_t colour =
        AColour::ParseColour(shared, GetRequiredAttributeValue("value", &element, ""));
    // A second definition keeps the first value.
    shared.mColourConstants.emplace(name, colour);
}

void ReadStringConstant(const XmlNode& element, const std::string& name, SShared& shared)
{
    // The first __SKIN__ in the table wins without needing ignore-if-exists, so a later definition
    // cannot change the skin.
    if (shared.mTextConstants.find(name) != shared.mTextConstants.end()
        && (name == "__SKIN__" || IgnoresIfExists(element)))
        return;
    // "__SIZE__" in image paths is the image manager's placeholder, never a text constant.
    if (name == "__SIZE__")
    {
        if (shared.mBuilderSections != nullptr)
            shared.mBuilderSections->ReadSizeConstant(element);
        return;
    }
    // The builder is asked first; only when it declines is the skin stored like an ordinary text
    // constant.
    if (name == "__SKIN__" && shared.mBuilderSections != nullptr && shared.mBuilderSections->ReadSkinConstant(element))
        return;
    CheckNewStringName(name, shared.mTextConstants);
    const std::string value = OwnAttribute(&element, "param") != nullptr
        ? ParseParamStringConstant(element, name, shared)
        : GetRequiredAttributeValue("value", &element, "");
    // Constants are replaced before storing, so the table holds the finished text and later
    // definitions do not alter it.
    shared.mTextConstants.emplace(name, shared.ReplaceConstants(value));
}

// Reads one element of a constants section; false for an unknown type.
bool ReadConstantElement(const XmlNode& element, SShared& shared)
{
    const std::string_view type = NameOf(&element);
    // Handled before the name is required, since this element carries a filename instead.
    if (type == "xmlfile")
    {
        LoadSettingsXmlFile(element, shared);
        return true;
    }
    const std::string name = GetRequiredAttributeValue("name", &element, "");
    // In an expression a leading digit or minus would read as the start of a number. The test for
    // an empty name must stay first, because front() needs a character.
    if (name.empty() || name.front() == '-' || (name.front() >= '0' && name.front() <= '9'))
        CORVELL_THROW("Constants can't begin with a '-' or a number: " + name);
    if (type == "double")
        ReadDoubleConstant(element, name, shared);
    else if (type == "color")
        ReadColourConstant(element, name, shared);
    else if (type == "string")
        ReadStringConstant(element, name, shared);
    else
    {
        CLog::Log("gui", kLogError, "[XML] Constants Node not existing ", type, " title = ", name);
        return false;
    }
    return true;
}

// The "val" of the child that stands for the parameter's current discrete value.
std::string ChooseParamValue(const XmlNode& element, const std::string& name, SShared& shared)
{
    const std::string parameter = shared.GetRequiredStringAttribute("param", &element, nullptr, "");
    const std::int32_t id = ResolveParamId(name, shared, parameter, false);
    if (shared.mParameterControllerGenerator == nullptr)
        CORVELL_THROW("Constant " + name + " needs a parameter controller for param " + parameter);
    // The controller lives only for this call and serves to read the present index. The constant
    // is therefore a snapshot that does not follow later changes of the parameter.
    const std::unique_ptr<IParameterController> controller =
        shared.mParameterControllerGenerator->CreateParameterController(id, nullptr, nullptr);
    if (!controller)
        CORVELL_THROW("Constant " + name + " needs a parameter controller for param " + parameter);

    std::vector<const XmlNode*> values;
    for (const XmlNode* child = FirstChildElement(&element, ""); child != nullptr; child = NextSiblingElement(child))
        values.push_back(child);
    const std::int32_t discrete = controller->GetNbDiscreteValues();
    // A negative count is raised to 0 before the cast; as an unsigned size, -1 would turn into a
    // huge number.
    if (values.size() != static_cast<std::size_t>(std::max(discrete, 0)))
        CORVELL_THROW("Number of values node of constant " + name + " doesn't match with nb of discrete values of param "
                      + controller->GetName() + " : " + std::to_string(values.size()) + " vs "
                      + std::to_string(discrete) + " ");
    std::string chosen;
    const std::int32_t index = controller->GetDiscreteIndex();
    // The loop reads val from all children, not just the chosen one, so a missing val shows up
    // whatever the parameter's present index is.
    for (std::size_t k = 0; k < values.size(); ++k)
    {
        std::string value = GetRequiredAttributeValue("val", values[k], "");
        if (static_cast<std::int32_t>(k) == index)
            chosen = std::move(value);
    }
    // Also catches a parameter with no discrete values and an element with no children: the counts
    // match at 0, but there is nothing to choose.
    if (index < 0 || static_cast<std::size_t>(index) >= values.size())
        CORVELL_THROW("Constant " + name + ": no value for index " + std::to_string(index) + " of param "
                      + controller->GetName());
    return chosen;
}

} // namespace

bool SetConstants(const XmlNode* section, bool withBuiltIns, SShared& shared)
{
    const auto start = std::chrono::steady_clock::now();
    // Built-ins go in before the section is read, so that its expressions can use them.
    if (withBuiltIns && shared.mBuilderSections != nullptr)
        shared.mBuilderSections->DefineBuiltInConstants();
    bool known = true;
    if (section != nullptr)
        ExpandNodeChildren(section, shared, "", [&](XmlNode& element) {
            // The call must stay left of the &&: the other way round, the first unknown element
            // would keep the later ones from being read.
            known = ReadConstantElement(element, shared) && known;
        }, 0);
    shared.mConstantsTimeUs +=
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    return known;
}

void LoadSettingsXmlFile(const XmlNode& element, SShared& shared)
{
    const std::string fileName = shared.GetRequiredStringAttribute("filename", &element, nullptr, "");
    std::string path;
    xml_tools::XmlDocument* document = LoadIncludedGuiFile(fileName, shared, path);
    if (document == nullptr)
        return;
    const XmlNode& root = RequireRootNode(*document, fileName);
    // Held to the end of the function, so the constants, resolutions and look-and-feel are all
    // read within the included file's scope.
    const IncludedGuiFileScope scope(shared, path, "xmlfile " + fileName);
    // Constants come first because the sizes in the resolutions may be expressions over them. The
    // result is dropped: an unknown element in the included file does not make the including
    // section return false.
    SetConstants(FirstChildElement(&root, "constants"), false, shared);
    if (shared.mBuilderSections == nullptr)
        return;
    if (const XmlNode* resolutions = FirstChildElement(&root, "resolutions"))
        shared.mBuilderSections->ReadResolutions(*resolutions);
    if (const XmlNode* lookAndFeel = FirstChildElement(&root, "lookandfeel"); lookAndFeel != nullptr
        && shared.mBuilderIndex == 0)
        shared.mBuilderSections->ReadLookAndFeel(*lookAndFeel);
}

double ParseParamNumericConstant(const XmlNode& element, const std::string& name, SShared& shared)
{
    // The chosen val may be an expression: "48 * 2" yields 96.
    return ArithmeticExpression::EvaluateOrThrow(ChooseParamValue(element, name, shared), shared.mNumericConstants);
}

std::string ParseParamStringConstant(const XmlNode& element, const std::string& name, SShared& shared)
{
    // Constants inside the text are still unreplaced here; ReadStringConstant replaces them before
    // storing.
    return ChooseParamValue(element, name, shared);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
