#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

std::int32_t ResolveParamId(const std::string& componentName, const SShared& shared, const std::string& name,
                            bool internal)
{
    const std::int32_t resolved = shared.mParameterResolver ? shared.mParameterResolver(componentName, name, internal) : -1;
    if (resolved != -1)
        return resolved;
    if (shared.mStrictParameterNames)
        CORVELL_THROW("Param id not found " + name);
    // A node may give a parameter id as a number.
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(name.c_str(), &end, 10);
    if (end == name.c_str() || errno == ERANGE || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<std::int32_t>(value);
}

MultipleParamsResult ReadMultipleParams(const XmlNode& child, const std::string& componentName, SShared& shared,
                                        std::vector<std::int32_t>& ids, std::vector<std::string>& names)
{
    const std::string parameter = shared.GetRequiredStringAttribute("param", &child, nullptr, "");
    const std::int32_t id = ResolveParamId(componentName, shared, parameter, false);
    const XmlAttribute* titleAttribute = OwnAttribute(&child, "title");
    if (titleAttribute == nullptr)
    {
        ids.push_back(id);
        return {};
    }
    if (names.size() != ids.size())
        CORVELL_THROW("Component " + componentName
                      + " : You cannot add multiple_params with a title after multiple_params without title.");
    const std::string title = shared.ReplaceConstants(ValueOf(titleAttribute));
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == title)
        {
            ids[k] = id;
            return { static_cast<std::int32_t>(k), true };
        }
    names.push_back(title);
    ids.push_back(id);
    return {};
}

namespace
{
void VisitParameterChildren(const XmlNode& node, const std::string& componentName, SShared& shared,
                            std::vector<std::int32_t>& ids, std::vector<std::string>& names, bool ownPass)
{
    const std::size_t ownFirst = names.size();
    ExpandNodeChildren(&node, shared, "", [&](XmlNode& child) {
        const std::string_view name = NameOf(&child);
        if (name == "multiple_params")
        {
            const MultipleParamsResult result = ReadMultipleParams(child, componentName, shared, ids, names);
            if (ownPass && result.mReplaced && static_cast<std::size_t>(result.mIndex) >= ownFirst)
                CORVELL_THROW("Component " + componentName
                              + " : There are multiple_params nodes sharing the same title, this seems to be a typo.");
        }
        else if (name == "params")
            ReadParamAttributesFromStyle(child, componentName, shared, ids, names);
    }, 0);
}
} // namespace

void ReadParamAttributesFromStyle(const XmlNode& node, const std::string& componentName, SShared& shared,
                                  std::vector<std::int32_t>& ids, std::vector<std::string>& names)
{
    if (const XmlNode* style = shared.GetPredefinedStyle(&node))
        VisitParameterChildren(*style, componentName, shared, ids, names, false);
    VisitParameterChildren(node, componentName, shared, ids, names, true);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
