#pragma once

#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib::TutoEditor
{

/** What a new tutorial file holds: one step that waits for "next". */
inline constexpr std::string_view kEmptyTutorialTemplate =
    "<rootnode>\n\t<screen cond=\"next\" title=\"Empty Title\">\n\t</screen>\n</rootnode>";

/** The outcome of a file command. The commands run from button callbacks, where nothing may
    be thrown: a file-system failure comes back here as its text. */
struct FileCommandResult
{
    bool ok = true;
    std::string error;

    static FileCommandResult Failure(std::string text) { return { false, std::move(text) }; }
};

/** "07-March_14-05-09": the folder stamp of backups and exports. */
std::string FormatDateString(const std::tm& localTime);
/** FormatDateString of the current local time, in whole seconds. */
std::string GetDateString();

/** `folder` + "/" + name + ".xml", or "" when the name would put the file anywhere but
    directly inside the folder (a separator, "..", an empty name). */
std::string TutorialFilePathFor(const std::string& folder, const std::string& name);

/** The step preset's name: the tutorial file's stem, "_Step" and the 1-based position. */
std::string StepPresetName(const std::string& tutorialPath, std::size_t position);

/** The backup folder of `tutorialFolder` stamped `dateText`: "tutorials_backup_" + `dateText`
    beside it. */
std::string TutorialBackupFolder(const std::string& tutorialFolder, const std::string& dateText);

/** Moves every file of the tutorial folder (not its sub-folders) into a new folder
    "tutorials_backup_" + `dateText` beside it, when the folder holds at least one ".xml"
    file; creates the tutorial folder when it is missing. Every file is copied before any is
    removed: when a copy fails, the tutorial folder is left as it was. */
FileCommandResult BackupTutorials(const std::string& tutorialFolder, const std::string& dateText);

/** Copies every tutorial into `destination` + "/export_tutorials_" + `dateText` (as its
    name + ".xml"), the step presets into its "presets" folder, and zips that folder beside
    it. An export of the same second replaces the earlier copies. */
FileCommandResult ExportAllTutorials(const std::vector<TutorialFileEntry>& tutorials, const std::string& stepPresetFolder,
                                     const std::string& destination, const std::string& dateText);

/** Copies `tutorialPath` to `destination` + "/" + `name` + ".xml", replacing a file there. */
FileCommandResult ExportTutorial(const std::string& tutorialPath, const std::string& destination, const std::string& name);

/** Moves the preset file the preset manager wrote to `stepPresetFolder` + "/" + `presetName`,
    replacing an earlier one; creates the folder when it is missing. */
FileCommandResult StoreStepPreset(const std::string& writtenPreset, const std::string& stepPresetFolder,
                                  const std::string& presetName);

} // namespace Corvell::JuceCorvellLib::TutoEditor
