#include "jucecorvelllib/src/Preset/PresetValidationReport.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"

#include <algorithm>
#include <filesystem>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr int kIssueGuideline = 16;

std::string BuildGuidelineDetail(const PresetData& preset, const std::string& separator, const std::string& text)
{
    return "[" + GetInstrumentTableName(preset.mId.mInstrumentKey) + "] " + preset.mId.mName + separator + text + ".";
}
} // namespace

PresetValidationReport::PresetValidationReport() : mPresetsRoot(GetPresetsRootFolder()) {}

PresetValidationReport::PresetValidationReport(std::string presetsRoot) : mPresetsRoot(std::move(presetsRoot)) {}

void PresetValidationReport::AddIssue(int code, const std::string& detail, const PresetData& preset)
{
    auto& issues = mIssues[code];
    PresetValidationIssue issue;
    issue.mDetail = detail;
    issue.mCode = code;
    const std::string folder =
        (std::filesystem::path(mPresetsRoot) / GetInstrumentFolderName(preset.mId.mInstrumentKey)).string();
    issue.mFilePath = BuildPresetFilePath(preset.mId, folder, preset.mId.mIsFactory);
    issue.mOriginalFilePath = issue.mFilePath;
    issue.mPreset = preset;
    issues.push_back(std::move(issue));
}

void PresetValidationReport::AppendFinding(int code, const std::string& detail)
{
    PresetValidationIssue issue;
    issue.mDetail = detail;
    issue.mCode = code;
    mIssues[code].push_back(std::move(issue));
}

void PresetValidationReport::AddGuideline(const PresetData& preset, const std::string& text)
{
    const std::string detail = BuildGuidelineDetail(preset, " - ", text);
    CLog::Log("common", kLogWarning, detail);
    AddIssue(kIssueGuideline, detail, preset);
}

void PresetValidationReport::AddGuidelineFailure(const PresetData& preset, const std::string& text)
{
    const std::string detail = BuildGuidelineDetail(preset, " (failed). ", text);
    CLog::Log("common", kLogWarning, detail);
    AddIssue(kIssueGuideline, detail, preset);
}

bool PresetValidationReport::RemoveIssue(const PresetValidationIssue& issue)
{
    const auto found = mIssues.find(issue.mCode);
    if (found == mIssues.end())
        return false;
    auto& issues = found->second;
    const auto same = std::find_if(issues.begin(), issues.end(), [&](const PresetValidationIssue& other)
                                   { return other.mOriginalFilePath == issue.mOriginalFilePath; });
    if (same != issues.end())
        issues.erase(same);
    if (issues.empty())
        mIssues.erase(found);
    return true;
}

void PresetValidationReport::ResolveIssue(const PresetValidationIssue& fixed)
{
    RemoveIssue(fixed);
    for (auto& [code, issues] : mIssues)
    {
        if (code == fixed.mCode)
            continue;
        for (auto& issue : issues)
        {
            if (issue.mOriginalFilePath != fixed.mOriginalFilePath)
                continue;
            issue.mPreset = fixed.mPreset;
            issue.mFilePath = fixed.mFilePath;
            issue.mOriginalFilePath = fixed.mFilePath;
        }
    }
}

std::size_t PresetValidationReport::Count(int code) const
{
    const auto found = mIssues.find(code);
    return found == mIssues.end() ? 0 : found->second.size();
}

} // namespace Corvell::JuceCorvellLib
