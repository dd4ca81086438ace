/*
 * Locates the XML table of sample parameters and reads from it which samples an instrument exports
 * and into which sub-folders. GetSampleHelper joins the two steps: FindSamplesParametersPath picks
 * the file and ReadSampleHelper parses it. A path set beforehand wins over the search and is
 * shared by the whole process under a mutex. A file that is not found is logged and gives false,
 * while a document without a usable root throws.
 */
#include "jucecorvelllib/src/debug/SampleHelper.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentShortNames.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/debug/SampleBasedInstrumentKeys.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::string_view kFileName = "SamplesParameters.xml";
constexpr std::string_view kResourcePath = "samples/SamplesParameters.xml";
constexpr std::string_view kSourceTreePath = "/jucecorvelllib/data/resources/samples/SamplesParameters.xml";
constexpr std::string_view kRootNode = "rootnode";

std::mutex gPathMutex;
std::string gPathSetting;

std::string AttributeText(const xml_tools::Element* element, std::string_view name)
{
    // The value is copied by its size, as rapidxml need not end it with a zero. A missing
    // attribute and an empty one look alike here.
    const auto* attribute = xml_tools::FindAttribute(element, name);
    return attribute ? std::string(attribute->value(), attribute->value_size()) : std::string();
}

// Sub-folders become part of export paths: relative, and no element may climb with "..".
bool IsSafeSubFolder(const std::string& text)
{
    const std::filesystem::path path(text);
    // On Windows "C:x" and "/x" are not absolute, so the root name and the root directory are
    // tested too.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    // Elements are compared one by one: "a/../b" is refused although it ends up inside, while
    // "a..b" passes. Empty text passes, so the attribute may be left out.
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& element)
                        { return element == ".."; });
}

[[noreturn]] void ThrowMissingRoot()
{
    CORVELL_THROW("Node (" + std::string(kRootNode) + ") required not defined ");
}
} // namespace

void SetSamplesParametersPath(const std::string& path)
{
    const std::lock_guard lock(gPathMutex);
    gPathSetting = path;
}

std::string FindSamplesParametersPath()
{
    return FindSamplesParametersPath(*Resources::GetInstance());
}

std::string FindSamplesParametersPath(Resources& resources)
{
    {
        // The lock covers only the copy of the setting and is released before the file searches. A
        // set path is returned without a look at the disk; an empty one means search.
        const std::lock_guard lock(gPathMutex);
        if (!gPathSetting.empty())
            return gPathSetting;
    }
    // The maker's source tree, four folders above the built module; it is only read.
    std::string beside;
    if (!resources.GetModulePath().empty())
    {
        std::string tree = resources.GetModulePath();
        for (int level = 0; level < 4; ++level)
            tree = GetFolderPath(tree);
        beside = tree + std::string(kSourceTreePath);
        // With an error code the test does not throw for file-system errors; a path that cannot be
        // examined counts as not found and the search goes on.
        std::error_code error;
        if (std::filesystem::is_regular_file(Utf8ToPath(beside), error))
            return beside;
    }
    std::string folder;
    // The parts are joined without a separator, so this relies on a folder that ends with one.
    if (resources.FindFile(std::string(kResourcePath), folder, false))
        return folder + std::string(kResourcePath);
    CLog::Log("sample", kLogError, kFileName, " not found, looked for at ", beside.empty() ? "(no module path)" : beside,
              " and as ", kResourcePath, " in the resources folders");
    return {};
}

bool IsSampleBasedInstrument(std::uint32_t instrumentKey) noexcept
{
    return std::find(std::begin(kSampleBasedInstrumentKeys), std::end(kSampleBasedInstrumentKeys), instrumentKey)
           != std::end(kSampleBasedInstrumentKeys);
}

bool GetSampleHelper(std::uint32_t instrumentKey, SampleHelper& helper)
{
    return ReadSampleHelper(FindSamplesParametersPath(), instrumentKey, helper);
}

bool ReadSampleHelper(const std::string& path, std::uint32_t instrumentKey, SampleHelper& helper)
{
    // Resetting first means that a failed read never leaves the samples of an earlier instrument
    // behind.
    helper = SampleHelper();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(std::filesystem::path(path), error))
    {
        CORVELL_LOG_ERROR("sample", kFileName, " file not existing.");
        return false;
    }

    // The document and the text live outside the try block because the nodes point into them and
    // are read until the end of the function.
    xml_tools::Document document;
    std::string text;
    xml_tools::Element* root = nullptr;
    try
    {
        root = xml_tools::LoadRootNode(path, document, text);
    }
    catch (const std::exception&)
    {
        // A failed load and a missing root reach the caller as the same message.
        ThrowMissingRoot();
    }
    if (root == nullptr)
        ThrowMissingRoot();

    const std::string tableName = GetInstrumentTableName(instrumentKey);
    bool matched = false;
    for (auto* manager = root->first_node(); manager != nullptr; manager = manager->next_sibling())
    {
        if (manager->type() != rapidxml::node_element || std::string_view(manager->name(), manager->name_size()) != "samplesmanager")
            continue;
        if (AttributeText(manager, "value") != tableName)
            continue;
        // A matching entry counts even if it yields no samples. The function then returns false
        // instead of throwing at the end.
        matched = true;
        helper.mFolderName = std::string(GetInstrumentShortName(instrumentKey));
        if (xml_tools::FindAttribute(manager, "export-all") != nullptr)
            helper.mExportAll = AtoiSaturated(AttributeText(manager, "export-all")) > 0;

        for (auto* sample = manager->first_node(); sample != nullptr; sample = sample->next_sibling())
        {
            if (sample->type() != rapidxml::node_element || std::string_view(sample->name(), sample->name_size()) != "sample")
                continue;
            const std::string subFolder = AttributeText(sample, "export-subfolder");
            // A refused sample is skipped before either list grows. mSamples and mExportSubFolders
            // thus stay equally long, and index i means the same sample in both.
            if (!IsSafeSubFolder(subFolder))
            {
                CORVELL_LOG_ERROR("sample", "refused export-subfolder ", subFolder, " in ", kFileName);
                continue;
            }
            helper.mSamples.push_back({AttributeText(sample, "param"), AtoiSaturated(AttributeText(sample, "preview"))});
            helper.mExportSubFolders.push_back(subFolder);
        }
        // The first matching entry that yields samples ends the search. One that yields none lets
        // a later entry of the same name add its own.
        if (!helper.mSamples.empty())
            return true;
    }

    // Having no entry is normal for an instrument without samples and gives false. For a key in
    // the sample-based list it is an error in the table and throws.
    if (!matched && IsSampleBasedInstrument(instrumentKey))
    {
        const std::string message = "The instrument " + tableName
                                    + " has samples but no samplesmanager node defined in SamplesParameters.xml";
        CORVELL_LOG_ERROR("sample", message);
        CORVELL_THROW(message);
    }
    return false;
}

} // namespace Corvell::JuceCorvellLib
