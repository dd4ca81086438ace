#pragma once

/** The sound-design validator's report: the issues found, grouped by issue code.
    @code
    PresetValidationReport errors;
    errors.AddIssue(kIssueCannotReadPreset, label, preset);
    if (errors.Count(kIssueCannotReadPreset) > 0) ...
    @endcode

    An issue carries the preset's file path twice: the current one, which a fix that renames the
    preset rewrites, and the one it was recorded under, by which the issues of one preset are
    found again. The preset-file checks append bare findings (AppendFinding) with empty paths.
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Issue codes the preset-file checks add. */
enum PresetIssueKind : int
{
    kPresetIssueReferencedFile = 27,
    kPresetIssueForbiddenCharacter = 29,
    kPresetIssueNameRule = 30,
    kPresetIssueNameTooLong = 31,
    kPresetIssueReferencedFileName = 32,
    kPresetIssueCannotOpen = 33,
    kPresetIssueArchiveHeader = 37,
};

/** One finding of the validator. */
struct PresetValidationIssue
{
    std::string mFilePath;         ///< the preset's current file; a renaming fix rewrites it
    std::string mOriginalFilePath; ///< the file the finding was recorded for
    std::string mDetail;
    PresetData mPreset; ///< the preset as it was when the finding was made
    int mCode = 0;
};

class PresetValidationReport
{
public:
    /** Takes the presets root folder from GetPresetsRootFolder. */
    PresetValidationReport();
    /** Uses `presetsRoot` as the presets root folder. */
    explicit PresetValidationReport(std::string presetsRoot);

    /** Records one issue with the preset's path under the presets root and a copy of it. */
    void AddIssue(int code, const std::string& detail, const PresetData& preset);
    /** Appends a bare finding: no paths, a default preset. */
    void AppendFinding(int code, const std::string& detail);
    /** Code 16, "[instrument] name - text.", logged as a warning. */
    void AddGuideline(const PresetData& preset, const std::string& text);
    /** Code 16, "[instrument] name (failed). text.", logged as a warning. */
    void AddGuidelineFailure(const PresetData& preset, const std::string& text);
    /** Erases the first issue of the code recorded for the same file; false when the code is absent. */
    bool RemoveIssue(const PresetValidationIssue& issue);
    /** Removes the fixed issue and moves the preset's other issues onto the fixed preset and its path. */
    void ResolveIssue(const PresetValidationIssue& fixed);

    /** Number of issues of one code. */
    std::size_t Count(int code) const;
    bool IsEmpty() const noexcept { return mIssues.empty(); }
    void Clear()
    {
        mIssues.clear();
        mCaseCheckedPaths.clear();
    }

    std::map<int, std::vector<PresetValidationIssue>> mIssues;
    std::string mPresetsRoot;
    /** The referenced files whose letter case was checked, passed or not: each is checked once. */
    std::unordered_set<std::string> mCaseCheckedPaths;
};

} // namespace Corvell::JuceCorvellLib
