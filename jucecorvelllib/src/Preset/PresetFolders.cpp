#include "jucecorvelllib/src/Preset/PresetFolders.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "basictools/constants/NameCharacters.h"
#include "jucecorvelllib/src/Preset/PresetLog.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/Preset/PresetValidationReport.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace fs = std::filesystem;

constexpr std::uint32_t kPartContainer = 0;
constexpr std::uint32_t kPart1 = 1;
constexpr std::uint32_t kPart2 = 2;
constexpr std::uint32_t kContainer60Key = 60;
constexpr std::uint32_t kKeyWithOptionalVariation = 26;

bool PathExists(const fs::path& path)
{
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

// Leading decimal integer of `text` ("-" allowed); 0 without digits or on overflow.
std::int32_t ParseLeadingInt(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

std::pair<std::int32_t, std::int32_t> ParseMajorMinor(const std::string& version)
{
    const auto dot = version.find('.');
    if (version.empty() || dot == std::string::npos)
        return {0, 0};
    const std::string_view text(version);
    const std::int32_t major = ParseLeadingInt(text.substr(0, dot));
    const std::int32_t minor = ParseLeadingInt(text.substr(dot + 1));
    if (major == 0 && minor == 0)
        PRESET_LOG(kLogWarning, "Invalid version string : ", version);
    return {major, minor};
}

std::uint32_t PartInstrumentKey(const PresetDataId& id, std::uint32_t part) noexcept
{
    if (part == kPart1)
        return id.mInstrumentKeyPart1;
    if (part == kPart2)
        return id.mInstrumentKeyPart2;
    return id.mInstrumentKey;
}

std::string PartParameterName(const InstrumentVariationInfo& variations, std::uint32_t part)
{
    std::string name;
    if (part == kPart1)
        name = kPart1ParameterPrefix;
    else if (part == kPart2)
        name = kPart2ParameterPrefix;
    name += variations.mParameterName;
    return name;
}

std::string WideToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t wide : text)
    {
        auto code = static_cast<std::uint32_t>(wide);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// The child that mirrors part 1 or part 2, when the record has it.
PresetDataId* PartChild(std::vector<PresetDataId>& children, std::uint32_t part) noexcept
{
    const std::size_t position = part - 1;
    return position < children.size() ? &children[position] : nullptr;
}
} // namespace

std::string BuildPresetFilePath(const PresetDataId& id, const std::string& rootFolder, bool isFactory)
{
    // Names from outside must not climb out of the presets root or hide as dot files.
    if (!IsSafeFileName(id.mPackName) || !IsSafeFileName(id.mName))
    {
        PRESET_LOG(kLogError, "Invalid pack or preset name for a preset path : ",
                         id.GetDescriptionText());
        return {};
    }
    fs::path path(rootFolder);
    path /= std::string(isFactory ? kFactoryPresetsFolder : kUserPresetsFolder);
    path /= id.mPackName;
    path /= id.mName;
    return path.string();
}

std::string GetPresetsRootFolder()
{
    auto* resources = Resources::GetInstance();
    const std::string resourcesFolder = resources->GetResourcesFolder();
    const std::string resourcesSide = GetFolderPath(resourcesFolder);
    // Without a resources folder the "next to resources" candidate would be "/preset".
    const std::string first = resourcesSide.empty() ? std::string() : resourcesSide + "/preset";

    std::string root = first;
    if (!PathExists(first))
    {
        const std::string& dataRoot = resources->GetDataRoot();
        const std::string shared = dataRoot.empty() ? std::string() : dataRoot + "/Presets";
        if (PathExists(shared))
            root = shared;
        else
            root = first.empty() ? shared : first;
        if (root.empty())
        {
            CLog::Log("description", kLogError, "[CONF] No presets folder: neither resources nor data root is known");
            return {};
        }
        if (!PathExists(root))
            fs::create_directories(root);
    }
    CLog::Log("description", kLogInfo, "[CONF] Presets located on ", root);
    return root;
}

std::string GetDefaultPresetPath(const std::string& name)
{
    const std::string resourcesSide = GetFolderPath(Resources::GetInstance()->GetResourcesFolder());
    if (resourcesSide.empty())
    {
        PRESET_LOG(kLogError, "No resources folder for the default preset");
        return {};
    }
    std::string suffix;
    if (IsEffectInstrument(kOwnInstrumentKey))
    {
        if (IsSafeFileName(name))
            suffix = name;
        else if (!name.empty())
            PRESET_LOG(kLogError, "Invalid bank name for the default preset : ", name);
    }
    return resourcesSide + "/tmp/defaultpreset" + suffix + ".pref";
}

bool VersionAStrictlyGreaterThanVersionB(const std::string& versionA, const std::string& versionB)
{
    const auto [majorA, minorA] = ParseMajorMinor(versionA);
    const auto [majorB, minorB] = ParseMajorMinor(versionB);
    return majorA > majorB || (majorA == majorB && minorA > minorB);
}

bool IsVariationIndexValid(std::uint32_t instrumentKey, std::int32_t index)
{
    if (instrumentKey == 0)
        return true;
    const auto* variations = FindInstrumentVariations(instrumentKey);
    if (variations == nullptr)
        return true;
    // Any negative index is unset or corrupt, not only -1.
    return index >= 0 && static_cast<std::size_t>(index) < variations->mVariationNames.size();
}

void PresetData::SetVersionForContainer60(std::uint32_t instrumentKey, PresetDataId& id, bool stampLast)
{
    if (instrumentKey != kContainer60Key)
        return;
    if (id.mIsFactory && id.mContainerVersionFirst.empty())
        id.mContainerVersionFirst = kContainer60Version;
    if (stampLast)
        id.mContainerVersionLast = kContainer60Version;
}

bool PresetData::UpdateVariationIndexes(std::uint32_t part)
{
    const std::uint32_t key = PartInstrumentKey(mId, part);
    const auto* variations = FindInstrumentVariations(key);
    if (variations == nullptr)
        return true;
    const auto parameter = mParameters.find(PartParameterName(*variations, part));
    if (parameter == mParameters.end())
        return false;

    const std::int32_t index = ComputeVariationIndex(*variations, parameter->second);
    if (part == kPart1 || part == kPart2)
    {
        (part == kPart1 ? mId.mVariationIndexPart1 : mId.mVariationIndexPart2) = index;
        if (auto* child = PartChild(mChildren, part))
            child->mVariationIndex = index;
    }
    else
    {
        mId.mVariationIndex = index;
    }
    return true;
}

bool PresetData::CheckVariationIndexes(std::uint32_t part)
{
    const std::uint32_t key = PartInstrumentKey(mId, part);
    const auto* variations = key == 0 ? nullptr : FindInstrumentVariations(key);
    if (variations == nullptr)
        return true;
    const auto parameter = mParameters.find(PartParameterName(*variations, part));
    if (parameter == mParameters.end())
        return key == kKeyWithOptionalVariation && !mId.IsTwoPartPreset();

    const std::int32_t index = ComputeVariationIndex(*variations, parameter->second);
    if (part == kPartContainer)
        return index == mId.mVariationIndex && IsVariationIndexValid(key, mId.mVariationIndex);
    if (part != kPart1 && part != kPart2)
        return true;

    const std::int32_t stored = part == kPart1 ? mId.mVariationIndexPart1 : mId.mVariationIndexPart2;
    if (index != stored || !IsVariationIndexValid(key, stored))
        return false;
    if (!mId.IsTwoPartPreset())
        return true;
    const auto* child = PartChild(mChildren, part);
    return child != nullptr && child->mVariationIndex == index;
}

void ValidateReferencedFile(PresetValidationReport& report, const PresetData& preset, const std::wstring& path,
                            const std::string& fileName)
{
    const std::string utf8Path = WideToUtf8(path);
    if (!utf8Path.empty() && !PathExists(utf8Path))
        report.AppendFinding(kPresetIssueReferencedFile, preset.mId.mName + " -> \"" + utf8Path + "\" not found. ");
    else if (!utf8Path.empty() && CorvellImageManager::GetInstance()->IsEnabled())
    {
        // The checker remembers the paths it passed, so each distinct file is walked once.
        try
        {
            CorvellImageManager::GetInstance()->CheckCase(utf8Path);
        }
        catch (const std::exception& error)
        {
            report.AppendFinding(kPresetIssueReferencedFileName, preset.mId.mName + " -> " + error.what());
        }
    }

    if (const auto code = CheckNameValidity(fileName); code != NameOk)
        report.AppendFinding(kPresetIssueNameRule, GetNameErrorMessage("", code));

    static const std::string allowed = std::string(FileNameCharacters) + std::string(ExtraTextCharacters);
    if (fileName.find_first_not_of(allowed) != std::string::npos)
        report.AppendFinding(kPresetIssueReferencedFileName, fileName);
}

bool IsPathUnderRoot(const fs::path& path, const fs::path& root)
{
    if (root.empty() || path.empty())
        return false;
    std::error_code error;
    fs::path canonicalRoot = fs::weakly_canonical(fs::absolute(root, error), error);
    if (error)
        return false;
    const fs::path canonicalPath = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error)
        return false;
    if (!canonicalRoot.has_filename())
        canonicalRoot = canonicalRoot.parent_path();
    auto pathPart = canonicalPath.begin();
    for (const fs::path& rootPart : canonicalRoot)
    {
        if (pathPart == canonicalPath.end() || *pathPart != rootPart)
            return false;
        ++pathPart;
    }
    return pathPart != canonicalPath.end() && !pathPart->empty();
}

} // namespace Corvell::JuceCorvellLib
