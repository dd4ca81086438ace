// The automatic fixes of validation issues: repairs in memory and the save that follows them.

#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/debug/PatcheryCompatibility.h"
#include "jucecorvelllib/src/debug/PresetTitleCase.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
constexpr std::string_view kCategory = "sounddesign";
constexpr std::uint32_t kInstrumentKeyWithDotComments = 26;

// The part of `path` before the first occurrence of `text`; the whole path when it does not occur.
std::string PrefixBefore(const std::string& path, const std::string& text)
{
    const auto at = text.empty() ? std::string::npos : path.find(text);
    return at == std::string::npos ? path : path.substr(0, at);
}

void TrimEnd(std::string& text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
}

void Trim(std::string& text)
{
    TrimEnd(text);
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    text.erase(0, start);
}

// Each "( " becomes "(", the scan going on after the character kept.
void CollapseAt(std::string& text, const std::string& pair, const std::string& replacement)
{
    for (std::size_t at = text.find(pair); at != std::string::npos; at = text.find(pair, at + replacement.size()))
        text.replace(at, pair.size(), replacement);
}

// Whether two paths name one file. Names compare by case here, as the file systems do; a name
// that differs only in letter case is another file, and the old one must go.
bool IsSameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    if (fs::equivalent(Utf8ToPath(a), Utf8ToPath(b), error))
        return true;
    return NormalizePath(Utf8ToPath(a)) == NormalizePath(Utf8ToPath(b));
}

bool HasMacroRangeOutOfBounds(const PresetData& preset)
{
    PresetValidationReport report;
    PatcheryCompatibility check{preset, report, {}};
    check.CheckMacroSlots(0);
    if (preset.mId.mInstrumentKey == kContainerKeySecondGeneration)
    {
        check.CheckMacroSlots(1);
        check.CheckMacroSlots(2);
    }
    return report.Count(kIssueMacroBounds) > 0;
}

// Where a save of `id` writes: a factory file in sound design, a user file otherwise.
std::string SavePathOf(IPresetManager& presets, PresetDataId id)
{
    id.mIsFactory = presets.IsSoundDesignMode();
    return presets.GetPresetSavePath(id);
}

// A save replaces whatever has the name: a name another preset's file holds (a link too)
// must be refused before anything is written, or that preset would be lost.
bool IsAnotherFile(const std::string& target, const std::string& oldPath)
{
    std::error_code error;
    return !target.empty() && fs::exists(fs::symlink_status(Utf8ToPath(target), error)) && !IsSameFile(target, oldPath);
}
} // namespace

bool SoundDesignerModeController::FixIssue(PresetValidationIssue& issue)
{
    PresetData& preset = issue.mPreset;
    PresetDataId& id = preset.mId;
    if (id.mName.empty() || id.mPackName.empty())
        return false;

    switch (issue.mCode)
    {
    case kIssueCommentCapital:
    {
        if (!id.mComment.empty() && id.mComment[0] >= 'a' && id.mComment[0] <= 'z')
            id.mComment[0] = static_cast<char>(id.mComment[0] - 'a' + 'A');
        const char first = id.mComment.empty() ? '\0' : id.mComment[0];
        return (first >= 'A' && first <= 'Z') || (first >= '0' && first <= '9')
               || (id.mInstrumentKey == kInstrumentKeyWithDotComments && id.mComment.rfind(".IN", 0) == 0);
    }
    case kIssueCommentFinalDot:
        TrimEnd(id.mComment);
        id.mComment += ".";
        return true;
    case kIssueNameOpenParenthesisSpace:
    case kIssueNameCloseParenthesisSpace:
    {
        const bool open = issue.mCode == kIssueNameOpenParenthesisSpace;
        const std::string pair = open ? "( " : " )";
        const std::string prefix = PrefixBefore(issue.mFilePath, id.mName);
        CollapseAt(id.mName, pair, open ? "(" : ")");
        issue.mFilePath = prefix + id.mName;
        return id.mName.find(pair) == std::string::npos;
    }
    case kIssueNameUnderscore:
    {
        const std::string prefix = PrefixBefore(issue.mFilePath, id.mName);
        std::replace(id.mName.begin(), id.mName.end(), '_', ' ');
        issue.mFilePath = prefix + id.mName;
        return true;
    }
    case kIssueNameWordCapital:
    {
        const std::string prefix = PrefixBefore(issue.mFilePath, id.mName);
        const bool clean = TitleCasePresetText(id.mName);
        issue.mFilePath = prefix + id.mName;
        return clean;
    }
    case kIssuePackUnderscore:
    case kIssuePackWordCapital:
    {
        const std::string prefix = PrefixBefore(issue.mFilePath, id.mPackName);
        bool clean = true;
        if (issue.mCode == kIssuePackUnderscore)
        {
            std::replace(id.mPackName.begin(), id.mPackName.end(), '_', ' ');
            Trim(id.mPackName);
            clean = id.mPackName.find('_') == std::string::npos;
        }
        else
            clean = TitleCasePresetText(id.mPackName);
        issue.mFilePath = prefix + id.mPackName + "/" + id.mName;
        return clean;
    }
    case kIssueInstrumentVariation:
        for (std::uint32_t part = 0; part <= 2; ++part)
            if (!preset.CheckVariationIndexes(part))
            {
                preset.UpdateVariationIndexes(part);
                break;
            }
        return true;
    case kIssueFactoryFlag:
        if (!id.mIsFactory)
        {
            id.mIsFactory = true;
            const std::string tail = id.mPackName + "/" + id.mName;
            issue.mFilePath = PrefixBefore(issue.mFilePath, "User/" + tail) + "Factory/" + tail;
        }
        return true;
    case kIssueFavoriteFlag:
        id.mIsFavorite = false;
        return true;
    case kIssueStyles:
        id.FilterCharacteristics();
        return true;
    case kIssueSubtype:
        id.FixTypeFromSubtype();
        return true;
    case kIssueMacroBounds:
    {
        if (!mPresetManager->ApplyPresetData(preset) || !mPresetManager->RepairMacroValues())
            return false;
        const PresetData repaired = mPresetManager->GetCurrentPresetData();
        preset.mParameters = repaired.mParameters;
        preset.mStringParameters = repaired.mStringParameters;
        // The repair answers for what it changed, not for every range: the finding is gone
        // only when the check that made it finds nothing more.
        return !HasMacroRangeOutOfBounds(preset);
    }
    case kIssueMacroCorrupted:
        preset.RemoveMacrosParameters(0);
        return true;
    case kIssueMultiPartsOff:
        if (id.mInstrumentKey == kContainerKeySecondGeneration)
            for (const char* name : {"Part1_OnOff", "Part2_OnOff"})
            {
                const auto found = preset.mParameters.find(name);
                if (found != preset.mParameters.end() && !(found->second > 0.5f))
                    found->second = 1.0f;
            }
        return true;
    case kIssueReservedStateParam:
        preset.RemoveReservedStateParams();
        return true;
    default:
        return true;
    }
}

bool SoundDesignerModeController::SaveReplacingFile(const PresetData& preset, const std::string& oldPath,
                                                    std::string& newPath)
{
    // The new file is written first; the old one goes only once the new one is safely on disk,
    // and never when both name the same file.
    newPath.clear();
    const std::string target = SavePathOf(*mPresetManager, preset.mId);
    if (!oldPath.empty() && IsAnotherFile(target, oldPath))
    {
        CLog::Log(kCategory, kLogError, "preset not saved: another preset's file has its name ", target);
        return false;
    }
    const bool saved = SavePreset(preset);
    if (!saved || oldPath.empty())
        return saved;
    newPath = target;
    const fs::path original = Utf8ToPath(oldPath);
    std::error_code error;
    if (!newPath.empty() && fs::is_regular_file(original, error) && !IsSameFile(newPath, oldPath))
        CallOnMessageThread([this, &oldPath, &original] {
            DeletePresetFile(oldPath);
            std::error_code ignored;
            const fs::path folder = original.parent_path();
            if (fs::is_directory(folder, ignored) && fs::is_empty(folder, ignored))
                fs::remove(folder, ignored);
            return true;
        });
    return saved;
}

bool SoundDesignerModeController::SaveFixedPreset(PresetValidationIssue& issue, bool notify)
{
    // A renaming fix onto another preset's file is refused as every save is, but the finding
    // stays: the preset is still as it was.
    const std::string targetPath = SavePathOf(*mPresetManager, issue.mPreset.mId);
    if (IsAnotherFile(targetPath, issue.mOriginalFilePath))
    {
        CORVELL_LOG_ERROR("sounddesign", "fix refused: ", targetPath, " is another preset's file");
        if (notify)
        {
            SetMessage(Error, "Error when trying to fix " + issue.mPreset.mId.mName);
            RefreshInfoBar();
            NotifyTaskFinished();
        }
        return false;
    }

    std::string newPath;
    const bool saved = SaveReplacingFile(issue.mPreset, issue.mOriginalFilePath, newPath);
    if (!newPath.empty())
        issue.mFilePath = newPath;

    mWarnings.ResolveIssue(issue);
    mErrors.ResolveIssue(issue);

    PresetBrowserController& browser = Browser();
    if (PresetBrowserModel* model = browser.GetModel())
        model->DeleteOrphanRows(true);
    browser.UpdateSmartFilledControllers(true);
    browser.UpdatePresetList(false, false);

    if (notify)
    {
        if (saved)
            SetMessage(Success, "Fixed " + issue.mPreset.mId.mName);
        else
            SetMessage(Error, "Error when trying to fix " + issue.mPreset.mId.mName);
        RefreshInfoBar();
        NotifyTaskFinished();
    }
    return saved;
}

} // namespace Corvell::JuceCorvellLib
