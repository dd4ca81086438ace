/*
 * Finds an instrument's samples folder on disk and reads the sample settings from an XML node into
 * the caller's lists. Both public readers pass straight to one template, which differs only in
 * whether a parameter is kept as a number or as a name. That template first looks up the folder,
 * then reads the node's attributes for extensions and export rules, and last its children for the
 * parameters. The lists of parameters and subfolders belong together by index, and the functions
 * in PresetSamples.cpp rely on such an index when they build paths.
 */
#include "wrapperlib/src/Samples/SampleExportHelper.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/Samples/FilePathIndexer.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

namespace Corvell::WrapperLib
{

// Tries the data root first and the development tree second. The result is empty when neither has
// the folder, and ImportPresetSamples refuses to import with such a folder because it is not
// absolute.
std::string GetUserSamplesFolder(const std::string& instrumentDisplayName)
{
    namespace fs = std::filesystem;
    // The display name comes from our own table, but keep the folder below its root anyway.
    // Without a name the shared root of every instrument's samples would be taken: none.
    if (instrumentDisplayName.empty() || !IsContainedRelativePath(Utf8ToPath(instrumentDisplayName)))
    {
        CLog::Log("description", kLogInfo, "[CONF] No samples folder defined.");
        return {};
    }
    // Builds root / below / name: "/data", "Samples" and "Piano" give "/data/Samples/Piano".
    const auto inRoot = [&](const std::string& root, const fs::path& below)
    {
        return Utf8ToPath(root) / below / Utf8ToPath(instrumentDisplayName);
    };
    const auto isUsable = [](const fs::path& folder)
    {
        // The final test of error is needed: is_empty returns false when it fails, which would
        // otherwise make an unreadable folder look filled.
        std::error_code error;
        return fs::is_directory(folder, error) && !fs::is_empty(folder, error) && !error;
    };

    fs::path chosen;
    const std::string& dataRoot = Resources::GetInstance()->GetDataRoot();
    if (!dataRoot.empty() && isUsable(inRoot(dataRoot, "Samples")))
        chosen = inRoot(dataRoot, "Samples");
    if (chosen.empty())
    {
        // A development tree keeps its samples three folders above the module file.
        const std::string moduleFolder = GetFolderPath(GetFolderPath(GetFolderPath(GetDyLibFullPath())));
        // Unlike the data root folder, this one only has to exist and may be empty. A module at
        // "/t/a/b/m.so" leads to "/t/data/sample/Piano".
        std::error_code error;
        if (!moduleFolder.empty() && Utf8ToPath(moduleFolder).is_absolute())
            if (const fs::path development = inRoot(moduleFolder, fs::path("data") / "sample");
                fs::is_directory(development, error))
                chosen = development;
    }
    if (!chosen.empty())
    {
        const std::string text = ToGenericPath(chosen);
        CLog::Log("description", kLogInfo, "[CONF] Samples located on ", text);
        return text;
    }
    CLog::Log("description", kLogInfo, "[CONF] No samples folder defined.");
    return {};
}

namespace SampleExportHelper
{

namespace
{
// Names the public function, since the exceptions are thrown inside the internal template.
constexpr const char* kLocation = "Corvell::WrapperLib::SampleExportHelper::GetAllParametersAndExtensions";

// Items are neither trimmed nor filtered: ".wav;;.aif" gives three items, the middle one empty.
// Empty text gives none, and a trailing ";" adds none.
std::vector<std::string> SplitItems(std::string_view text)
{
    std::vector<std::string> items;
    std::istringstream stream{ std::string(text) };
    std::string item;
    while (std::getline(stream, item, ';'))
        items.push_back(item);
    return items;
}

// Takes the length from the attribute, so the value needs no terminating NUL. The attribute must
// not be null, and the view is valid only as long as the parsed document's text.
std::string_view ValueOf(const xml_tools::Attribute* attribute)
{
    return std::string_view(attribute->value(), attribute->value_size());
}

// Returns the first attribute of that name or null; the caller decides whether a missing one is an
// error.
const xml_tools::Attribute* FindAttribute(const xml_tools::Element* node, std::string_view name)
{
    for (auto* attribute = node->first_attribute(); attribute != nullptr; attribute = attribute->next_attribute())
        if (std::string_view(attribute->name(), attribute->name_size()) == name)
            return attribute;
    return nullptr;
}

// Id is int32_t or std::string, and the resolver turns a parameter name into it. Lists are
// appended to, the samples folder is overwritten, and fullInAppExport keeps the caller's value
// when its attribute is absent.
template <typename Id>
void ReadNode(const xml_tools::Element* node, const TextConstants& constants, std::vector<Id>& sampleParams,
              std::vector<Id>& processorParams, std::vector<std::string>& extensions, std::string& userSamplesFolder,
              const std::function<Id(const std::string&)>& resolver, const std::string& instrumentDisplayName,
              std::vector<std::string>& ignoredExtensions, std::vector<std::string>& ignoredFolders,
              std::vector<std::string>& exportSubfolders, bool& fullInAppExport)
{
    // Done before the null test, so a caller without a node still gets the folder.
    userSamplesFolder = GetUserSamplesFolder(instrumentDisplayName);
    if (node == nullptr)
        return;

    for (auto* attribute = node->first_attribute(); attribute != nullptr; attribute = attribute->next_attribute())
    {
        const std::string_view name(attribute->name(), attribute->name_size());
        if (name == "extension")
        {
            // Splitting comes before the constants are replaced, so a constant whose value
            // contains ";" stays one item.
            for (const std::string& item : SplitItems(ValueOf(attribute)))
                extensions.push_back(ReplaceConstantsInAttribute(item, constants));
        }
        else if (name == "ignore-export-ext")
        {
            // Ignore lists are taken literally, without replacing constants. Moving is fine
            // because the split list is a temporary used by this loop alone.
            for (std::string& item : SplitItems(ValueOf(attribute)))
                ignoredExtensions.push_back(std::move(item));
        }
        else if (name == "ignore-export-folders")
        {
            for (std::string& item : SplitItems(ValueOf(attribute)))
                ignoredFolders.push_back(std::move(item));
        }
        else if (name == "full-inapp-export")
        {
            const std::string value(ValueOf(attribute));
            // strtol needs the terminated copy made above. "1" switches the option on; "0", "-1"
            // and a word such as "true", which parses as 0, switch it off.
            fullInAppExport = std::strtol(value.c_str(), nullptr, 10) > 0;
        }
    }

    for (auto* child = node->first_node(); child != nullptr; child = child->next_sibling())
    {
        // Comments and text between the elements are nodes too and must not reach the tag check,
        // which would throw on them.
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string tag(child->name(), child->name_size());
        if (tag != "sample")
            throw CException("[SAMPLES MANAGER] unknown tag name " + tag, kLocation, __LINE__);
        const auto* param = FindAttribute(child, "param");
        const auto* processorParam = FindAttribute(child, "processor_param");
        // Both are required before anything is appended for this child. Items from earlier
        // children stay in the caller's lists when this throws.
        if (param == nullptr || processorParam == nullptr)
            throw CException("[SAMPLES MANAGER] missing param id for sample and/or processor path " + tag, kLocation,
                             __LINE__);
        // This and the two appends below form one row, so the lists stay aligned only if the
        // caller passes them in with equal lengths.
        sampleParams.push_back(resolver(ReplaceConstantsInAttribute(ValueOf(param), constants)));
        processorParams.push_back(resolver(ReplaceConstantsInAttribute(ValueOf(processorParam), constants)));
        const auto* subfolder = FindAttribute(child, "export-subfolder");
        // A sample without a subfolder still appends an empty string; skipping it would shift the
        // subfolders of all later samples by one.
        exportSubfolders.push_back(subfolder != nullptr ? ReplaceConstantsInAttribute(ValueOf(subfolder), constants)
                                                        : std::string());
    }
}
} // namespace

// The resolver gives numeric ids here, and the type of the lists selects this overload.
void GetAllParametersAndExtensions(const xml_tools::Element* node, const TextConstants& constants,
                                   std::vector<int32_t>& sampleParams, std::vector<int32_t>& processorParams,
                                   std::vector<std::string>& extensions, std::string& userSamplesFolder,
                                   const std::function<int32_t(const std::string&)>& resolver,
                                   const std::string& instrumentDisplayName,
                                   std::vector<std::string>& ignoredExtensions,
                                   std::vector<std::string>& ignoredFolders, std::vector<std::string>& exportSubfolders,
                                   bool& fullInAppExport)
{
    ReadNode<int32_t>(node, constants, sampleParams, processorParams, extensions, userSamplesFolder, resolver,
                      instrumentDisplayName, ignoredExtensions, ignoredFolders, exportSubfolders, fullInAppExport);
}

// Keeps parameters as text, the form in which a preset's string parameters are keyed. The resolver
// may still alter each name after its constants are replaced.
void GetAllParametersAndExtensions(const xml_tools::Element* node, const TextConstants& constants,
                                   std::vector<std::string>& sampleParams, std::vector<std::string>& processorParams,
                                   std::vector<std::string>& extensions, std::string& userSamplesFolder,
                                   const std::function<std::string(const std::string&)>& resolver,
                                   const std::string& instrumentDisplayName,
                                   std::vector<std::string>& ignoredExtensions,
                                   std::vector<std::string>& ignoredFolders, std::vector<std::string>& exportSubfolders,
                                   bool& fullInAppExport)
{
    ReadNode<std::string>(node, constants, sampleParams, processorParams, extensions, userSamplesFolder, resolver,
                          instrumentDisplayName, ignoredExtensions, ignoredFolders, exportSubfolders, fullInAppExport);
}

} // namespace SampleExportHelper
} // namespace Corvell::WrapperLib
