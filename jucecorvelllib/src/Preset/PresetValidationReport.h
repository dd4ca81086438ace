#pragma once

/** The sound-design validator's report, as far as the preset-file checks fill it: the issues
    found, grouped by issue kind.
    @code
    PresetValidationReport report;
    PresetArchiveHeaderCheck(report, path);
    if (report.Count(kPresetIssueArchiveHeader) > 0) ...
    @endcode
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <map>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Issue kinds the preset-file checks add. */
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
    std::string mFirst;  ///< left empty by the preset-file checks
    std::string mSecond; ///< left empty by the preset-file checks
    std::string mMessage;
    PresetData mPreset;
    int mKind = 0;
};

class PresetValidationReport
{
public:
    /** Appends one issue of that kind. */
    void AddIssue(int kind, const PresetData& preset, const std::string& message)
    {
        mIssues[kind].push_back(PresetValidationIssue{{}, {}, message, preset, kind});
    }

    /** Number of issues of one kind. */
    std::size_t Count(int kind) const
    {
        const auto found = mIssues.find(kind);
        return found == mIssues.end() ? 0 : found->second.size();
    }

    std::map<int, std::vector<PresetValidationIssue>> mIssues;
};

} // namespace Corvell::JuceCorvellLib
