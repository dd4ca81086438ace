/*
 * Carries out the tutorial editor's work on disk: naming files and folders, backing up the
 * tutorial folder, exporting one tutorial or the whole set, and filing a step's preset. The name
 * helpers build paths from plain text and the commands work on those paths. A file-system error
 * collected in a std::error_code goes through Failed, which logs it and turns it into a
 * FileCommandResult; a default-constructed result means success. No state is kept between calls,
 * so the caller passes in the date text that names a backup or an export.
 */
#include "jucecorvelllib/src/tutorials/editor/TutoFileCommands.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "ziptool/src/ZipFile.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <system_error>

namespace Corvell::JuceCorvellLib::TutoEditor
{

namespace
{

namespace fs = std::filesystem;

// Logs the failure and returns the same text to the caller, for example "Tutorials - cannot create
// /t: Permission denied".
FileCommandResult Failed(const std::string& what, const fs::path& path, const std::error_code& error)
{
    std::string text = "Tutorials - " + what + " " + path.string() + ": " + error.message();
    CLog::Log("gui", kLogError, text);
    return FileCommandResult::Failure(std::move(text));
}

FileCommandResult Failed(const std::string& what, const fs::path& path, const std::string& reason)
{
    std::string text = "Tutorials - " + what + " " + path.string() + ": " + reason;
    CLog::Log("gui", kLogError, text);
    return FileCommandResult::Failure(std::move(text));
}

/** Creates one level; an existing folder is fine. */
bool CreateFolder(const fs::path& folder, std::error_code& error)
{
    // When the folder cannot be queried this is simply false, and create_directory below then
    // reports the real error. A missing parent is an error too, because a single level is made.
    if (std::error_code ignored; fs::is_directory(folder, ignored))
        return true;
    fs::create_directory(folder, error);
    return !error;
}

/** Writes the archive next to its final name and renames it: a failed write leaves no
    truncated archive behind and keeps an earlier one. */
FileCommandResult WriteArchive(const fs::path& folder, const fs::path& archive)
{
    zip::ZipFile zip;
    std::error_code error;
    std::vector<fs::path> files;
    // The paths are gathered before any file is opened. A failed step ends the loop with the error
    // set, so a partial listing is rejected below instead of being zipped.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (std::error_code ignored; it->is_regular_file(ignored))
            files.push_back(it->path());
    if (error)
        return Failed("cannot list", folder, error);
    // Directory order is unspecified; sorting gives the same files the same order in each archive.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        std::ifstream stream(file, std::ios::binary);
        // Entries are named relative to the exported folder with forward slashes, so
        // "<folder>/presets/a" becomes "presets/a".
        if (!stream || !zip.AddFile(fs::relative(file, folder).generic_string(), stream))
            return Failed("cannot add to the archive", file, "read failed");
    }
    // The partial file sits in the same folder as the archive, so the rename below stays within
    // one volume.
    fs::path partial = archive;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        try
        {
            zip.Write(out);
        }
        catch (const std::exception&)
        {
            // An exception from the writer becomes a stream failure, so that both kinds of error
            // reach the single check below.
            out.setstate(std::ios::failbit);
        }
        // Buffered bytes may fail only when they are pushed out, for example on a full disk, so
        // flush comes before the check.
        out.flush();
        if (!out)
        {
            fs::remove(partial, error);
            return Failed("cannot write", archive, "write failed");
        }
    }
    // The block above has closed the stream by now, so the finished file is what gets renamed. An
    // earlier archive of this name is replaced.
    fs::rename(partial, archive, error);
    if (error)
    {
        // A separate code keeps the rename error intact for the message.
        std::error_code ignored;
        fs::remove(partial, ignored);
        return Failed("cannot write", archive, error);
    }
    return {};
}

} // namespace

std::string FormatDateString(const std::tm& localTime)
{
    std::ostringstream text;
    // Uses neither slashes nor colons of its own, so the text can be part of a folder name. The
    // month is written in words as the stream's locale has it.
    text << std::put_time(&localTime, "%d-%B_%H-%M-%S");
    return text.str();
}

std::string GetDateString()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local {};
    // Fills the local struct rather than the shared static one that localtime returns.
    localtime_r(&now, &local);
    return FormatDateString(local);
}

std::string TutorialFilePathFor(const std::string& folder, const std::string& name)
{
    // A NUL is refused as well, since system calls would cut the path there. "Intro" in "/t" gives
    // "/t/Intro.xml", while "a/b" gives an empty string, which callers must test before using the
    // path.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
        name.find('\0') != std::string::npos)
        return {};
    return folder + "/" + name + ".xml";
}

std::string StepPresetName(const std::string& tutorialPath, std::size_t position)
{
    // The stem drops just the last extension: "/t/Intro.xml" at position 3 gives "Intro_Step3",
    // and "a.b.xml" gives "a.b_Step3".
    return fs::path(tutorialPath).stem().string() + "_Step" + std::to_string(position);
}

std::string TutorialBackupFolder(const std::string& tutorialFolder, const std::string& dateText)
{
    return (fs::path(GetFolderPath(tutorialFolder)) / ("tutorials_backup_" + dateText)).string();
}

FileCommandResult BackupTutorials(const std::string& tutorialFolder, const std::string& dateText)
{
    const fs::path folder(tutorialFolder);
    std::error_code error;
    // With no folder there is nothing to back up, so creating it already counts as success.
    if (std::error_code ignored; !fs::is_directory(folder, ignored))
    {
        fs::create_directory(folder, error);
        return error ? Failed("cannot create", folder, error) : FileCommandResult {};
    }
    std::vector<fs::path> files;
    bool hasTutorial = false;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        std::error_code ignored;
        if (it->is_directory(ignored))
            continue;
        files.push_back(it->path());
        // One regular file ending in exactly ".xml" is enough to set the flag; the other files are
        // still collected and move along with it.
        hasTutorial = hasTutorial || (it->is_regular_file(ignored) && it->path().extension() == ".xml");
    }
    if (error)
        return Failed("cannot list", folder, error);
    // Nothing is moved and no backup folder appears, yet the result is ok.
    if (!hasTutorial)
        return {};

    const fs::path backup(TutorialBackupFolder(tutorialFolder, dateText));
    if (!CreateFolder(backup, error))
        return Failed("cannot create", backup, error);
    // With copy_options::none an existing file in the backup is an error, so an earlier backup of
    // the same stamp is not overwritten. The file_exists code covers a false return that carries
    // no error.
    for (const fs::path& file : files)
        if (!fs::copy_file(file, backup / file.filename(), fs::copy_options::none, error) || error)
            return Failed("cannot back up", file, error ? error : std::make_error_code(std::errc::file_exists));
    // Only once every file is safe in the backup do they leave the tutorial folder.
    for (const fs::path& file : files)
        if (!fs::remove(file, error) && error)
            return Failed("cannot remove", file, error);
    return {};
}

FileCommandResult ExportAllTutorials(const std::vector<TutorialFileEntry>& tutorials, const std::string& stepPresetFolder,
                                     const std::string& destination, const std::string& dateText)
{
    const fs::path exportFolder = fs::path(destination) / ("export_tutorials_" + dateText);
    std::error_code error;
    // The export folder has to exist before its "presets" sub-folder, as CreateFolder makes one
    // level at a time.
    if (!CreateFolder(exportFolder, error))
        return Failed("cannot create", exportFolder, error);
    const fs::path presets = exportFolder / "presets";
    if (!CreateFolder(presets, error))
        return Failed("cannot create", presets, error);
    for (const TutorialFileEntry& tutorial : tutorials)
    {
        const std::string target = TutorialFilePathFor(exportFolder.string(), tutorial.name);
        // A refused name ends the export here, before the archive is written; copies made so far
        // stay in the export folder.
        if (target.empty())
            return Failed("cannot export", tutorial.path, "bad tutorial name");
        fs::copy_file(tutorial.path, target, fs::copy_options::overwrite_existing, error);
        if (error)
            return Failed("cannot export", tutorial.path, error);
    }
    for (fs::directory_iterator it(stepPresetFolder, error), end; !error && it != end; it.increment(error))
    {
        if (std::error_code ignored; it->is_directory(ignored))
            continue;
        // A second export in the same second finds its own earlier copies here.
        fs::copy_file(it->path(), presets / it->path().filename(), fs::copy_options::overwrite_existing, error);
        // Copy errors return at once, so an error seen after the loop comes from the listing
        // itself.
        if (error)
            return Failed("cannot export", it->path(), error);
    }
    if (error)
        return Failed("cannot list", stepPresetFolder, error);
    fs::path archive = exportFolder;
    // Appends to the folder's own name, giving "export_tutorials_<date>.zip" beside the folder.
    // Inside it, the archive's partial file would lie in the tree being zipped.
    archive += ".zip";
    return WriteArchive(exportFolder, archive);
}

FileCommandResult ExportTutorial(const std::string& tutorialPath, const std::string& destination, const std::string& name)
{
    // The exported file takes its name from the argument, not from the source file's stem.
    const std::string target = TutorialFilePathFor(destination, name);
    if (target.empty())
        return Failed("cannot export", tutorialPath, "bad tutorial name");
    std::error_code error;
    fs::copy_file(tutorialPath, target, fs::copy_options::overwrite_existing, error);
    return error ? Failed("cannot export", tutorialPath, error) : FileCommandResult {};
}

FileCommandResult StoreStepPreset(const std::string& writtenPreset, const std::string& stepPresetFolder,
                                  const std::string& presetName)
{
    const fs::path folder(stepPresetFolder);
    std::error_code error;
    std::error_code ignored;
    if (!fs::exists(folder, ignored))
    {
        fs::create_directory(folder, error);
        if (error)
            return Failed("cannot create", folder, error);
    }
    const fs::path target = folder / presetName;
    // rename replaces a file; a folder of that name has to go first.
    if (fs::is_directory(target, ignored))
    {
        if (!RemoveTree(target, folder, error))
            return Failed("cannot replace", target, error);
    }
    fs::rename(writtenPreset, target, error);
    if (error)
    {
        // Across volumes: copy, then remove the written file.
        error.clear();
        // Other rename failures come this way as well; the copy then either succeeds or supplies
        // the error that is reported.
        fs::copy_file(writtenPreset, target, fs::copy_options::overwrite_existing, error);
        if (error)
            return Failed("cannot move", writtenPreset, error);
        // The preset has reached its target by now, so the result stays ok even if the written
        // file cannot be removed.
        fs::remove(writtenPreset, error);
    }
    return {};
}

} // namespace Corvell::JuceCorvellLib::TutoEditor
