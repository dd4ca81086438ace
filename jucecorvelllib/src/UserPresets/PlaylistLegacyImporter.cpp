/*
 * Copies the playlists of legacy project archives into the playlists folder of an instrument, once
 * for each resources folder. ImportLegacyQXV runs the steps: it looks the folder up in a record
 * file, unpacks each project into a scratch folder, parses its playlist XML, settles a free name,
 * plans the copies and makes them. Planning replaces the parsed preset paths with their
 * destinations, so it must come after parsing and before the lists are returned. A project that
 * cannot be read is skipped, while trouble with the record or the backup fails the run. The record
 * line is written last, since it is what stops a repeat.
 */
#include "jucecorvelllib/src/UserPresets/PlaylistLegacyImporter.h"

#include "basictools/constants/LegacyPlaylistImport.h"
#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/utils.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"
#include "jucecorvelllib/src/UserPresets/ArchiveExtraction.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace Corvell::JuceCorvellLib::UserPresets
{
namespace
{
constexpr const char* kCategory = "init";
// Upper bound, itself excluded, of the instrument keys whose folders are searched for a taken
// playlist name: 0 to 101.
constexpr std::uint32_t kInstrumentKeyCount = 102;
constexpr std::uint32_t kPresetReadFlags = 3;

/** A path between double quotes, an ampersand before every quote or ampersand inside. */
std::string Quoted(const std::string& text)
{
    // The text a"b&c comes out as "a&"b&&c". Used for log lines here, not for building paths.
    std::string out = "\"";
    for (const char c : text)
    {
        if (c == '"' || c == '&')
            out += '&';
        out += c;
    }
    return out + "\"";
}

// Compares whole path components, so /a/bc is not inside /a/b, and the root is not inside itself.
// Nothing is resolved: dots and links must be dealt with by the caller, and an empty root would
// accept each non-empty path.
bool IsStrictlyInside(const fs::path& candidate, const fs::path& root)
{
    auto c = candidate.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++c)
        if (c == candidate.end() || *c != *r)
            return false;
    return c != candidate.end();
}

// True for each non-empty text, so the parse error log leaves the reason out just when there is
// none.
bool IsRequestedError(const std::string& text) { return !text.empty(); }

std::string RequiredAttribute(const xml_tools::Element* element, const char* name)
{
    const auto* attribute = xml_tools::FindAttribute(element, name);
    // The exception is caught in ParseFromFile and refuses the whole file, not just the element
    // that lacks the attribute.
    if (attribute == nullptr)
        throw std::runtime_error(std::string("Attribute (") + name + ") required not defined");
    return std::string(attribute->value(), attribute->value_size());
}

std::string OptionalAttribute(const xml_tools::Element* element, const char* name)
{
    const auto* attribute = xml_tools::FindAttribute(element, name);
    // A missing attribute and an empty one look the same in the result; a caller that must tell
    // them apart has to look the attribute up itself.
    return attribute == nullptr ? std::string() : std::string(attribute->value(), attribute->value_size());
}

/** Whether the record of imported projects folders can be read (a missing one can), and in
    `found` whether one of its lines is `folder`. */
bool ReadImportRecord(const fs::path& record, const std::string& folder, bool& found)
{
    // The caller may trust this value only when the function returns true.
    found = false;
    std::error_code ec;
    std::ifstream in(record, std::ios::binary);
    // A record that exists but cannot be opened is a failure, not an empty record; otherwise a
    // folder already imported would be imported again.
    if (!in)
        return !fs::exists(fs::symlink_status(record, ec));
    for (std::string line; !found && std::getline(in, line);)
        found = line == folder;
    // Reaching the end of the file also sets the fail bit, so only the bad bit tells a real read
    // error.
    return !in.bad();
}

/** Adds `folder` as a line of its own; the lines already there are never rewritten. */
bool AppendImportRecord(const fs::path& record, const std::string& folder)
{
    // A last line without its end (a record edited by hand) would swallow the new one.
    bool endsInLine = true;
    {
        // Opened at its end, so the position is the file size; a missing or empty record needs no
        // line end first.
        std::ifstream in(record, std::ios::binary | std::ios::ate);
        if (in && in.tellg() > 0)
        {
            // Reads the last byte alone. A record ending in "b" without a line end gets one before
            // the new folder, which would otherwise be glued on as "b/folder" and never match.
            in.seekg(-1, std::ios::end);
            endsInLine = in.get() == '\n';
        }
    }
    std::ofstream out(record, std::ios::binary | std::ios::app);
    if (!endsInLine)
        out << '\n';
    out << folder << '\n';
    // Closing flushes what is still buffered, so a full disk shows up in the test below and not
    // after success was reported.
    out.close();
    return !out.fail();
}

/** Folders named by the playlist folders of every instrument, the given one included. */
std::vector<std::string> InstrumentFolders(const std::string& instrumentName)
{
    std::vector<std::string> folders;
    for (std::uint32_t key = 0; key < kInstrumentKeyCount; ++key)
        folders.push_back(InstrumentFolderName(key));
    // Covers an instrument whose folder name is not among the numbered ones, so its own playlists
    // are searched too.
    if (std::find(folders.begin(), folders.end(), instrumentName) == folders.end())
        folders.push_back(instrumentName);
    return folders;
}
} // namespace

bool PlaylistLegacyImporter::ParseFromFile(const std::string& path, std::vector<LegacyPlaylist>& playlists)
{
    // Starts from an empty list, but a failure halfway leaves the playlists parsed so far in it;
    // the contents count only when the result is true.
    playlists.clear();
    CLog::Log(kCategory, kLogInfo, " [ImportLegacyQXV::ParseFromFile] Opening playlist XML file : ", path);
    std::error_code ec;
    if (!fs::exists(path, ec))
    {
        CLog::Log(kCategory, kLogInfo, " [ImportLegacyQXV::ParseFromFile] File not found : ", path);
        return false;
    }
    try
    {
        // Both live as long as the walk over the nodes, which belong to the document loaded here.
        xml_tools::Document document;
        std::string text;
        const xml_tools::Element* root = xml_tools::LoadRootNode(path, document, text);
        if (root == nullptr)
        {
            CLog::LogError(kCategory, " [ImportLegacyQXV::ParseFromFile] Error on opening playlist XML file : ", path);
            return false;
        }
        std::int32_t playlistIndex = 0;
        for (auto* node = root->first_node(LegacyPlaylistNodeName.data()); node != nullptr;
             node = node->next_sibling(LegacyPlaylistNodeName.data()))
        {
            LegacyPlaylist playlist;
            playlist.name = RequiredAttribute(node, LegacyNameAttribute.data());
            playlist.notes = OptionalAttribute(node, LegacyNotesAttribute.data());
            std::int32_t presetIndex = 0;
            for (auto* presetNode = node->first_node(LegacyPresetNodeName.data()); presetNode != nullptr;
                 presetNode = presetNode->next_sibling(LegacyPresetNodeName.data()))
            {
                LegacyPlaylistPreset preset;
                preset.path = RequiredAttribute(presetNode, LegacyPathAttribute.data());
                // The file may have been written on either platform.
                std::replace(preset.path.begin(), preset.path.end(), '\\', '/');
                // Becomes the name of the preset's own folder at the destination, so two presets
                // of the same name in one playlist do not collide.
                preset.uuid = MakePlaylistUuid();
                preset.name = OptionalAttribute(presetNode, "name");
                // Only a missing attribute falls back to the last part of the path: "Pads\Warm",
                // by now "Pads/Warm", gives "Warm". An attribute that is there but empty stays
                // empty and goes to the name check as it is.
                if (preset.name.empty() && xml_tools::FindAttribute(presetNode, "name") == nullptr)
                {
                    const auto slash = preset.path.find_last_of('/');
                    preset.name = slash == std::string::npos ? preset.path : preset.path.substr(slash + 1);
                }
                // The path is used to find the source and the name to build the destination, so
                // both have to pass. A path ending in a slash names a folder and is refused.
                if (!IsSafeArchiveEntryName(preset.path) || preset.path.back() == '/'
                    || !IsValidPlaylistItemName(preset.name))
                {
                    CLog::LogWarning(kCategory, "[ImportLegacyQXV::ParseFromFile] Preset refused : ", preset.path);
                    continue;
                }
                // Counted after the checks, so the indices have no gaps: when the second of three
                // presets is refused, the others get 0 and 1.
                preset.idx = presetIndex++;
                playlist.presets.push_back(std::move(preset));
            }
            // The playlist name is a folder level in the source and in the destination. A refused
            // playlist drops its presets with it and uses up no index.
            if (!IsValidPlaylistItemName(playlist.name))
            {
                CLog::LogWarning(kCategory, "[ImportLegacyQXV::ParseFromFile] Playlist refused : ", playlist.name);
                continue;
            }
            playlist.idx = playlistIndex++;
            playlists.push_back(std::move(playlist));
        }
    }
    catch (const std::exception& e)
    {
        const std::string what = e.what();
        if (IsRequestedError(what))
            CLog::LogError(kCategory, "[ImportLegacyQXV::ParseFromFile][XML] Error on parse playlist file ", path, " : ", what);
        else
            CLog::LogError(kCategory, "[ImportLegacyQXV::ParseFromFile][XML] Error on parse playlist file ", path);
        return false;
    }
    catch (...)
    {
        CLog::LogError(kCategory, "[ImportLegacyQXV::ParseFromFile][XML] Error on parse playlist file ", path);
        return false;
    }
    // A file that yields no playlist counts as failed, which makes the importer skip the project.
    // A playlist without presets is still a result.
    if (playlists.empty())
    {
        CLog::LogError(kCategory, "[ImportLegacyQXV::ParseFromFile] Failed to parse playlist file, outInfo is empty", path);
        return false;
    }
    return true;
}

bool PlaylistLegacyImporter::PlaylistFolderExists(const std::string& relative, const fs::path& presetsRoot)
{
    std::error_code ec;
    // A leading root is cut from the relative path, because joining an absolute path would replace
    // the presets root. The link itself is looked at, so a dangling link also counts as a taken
    // name.
    return fs::exists(fs::symlink_status(presetsRoot / fs::path(relative).relative_path(), ec));
}

void PlaylistLegacyImporter::MakeUniquePlaylistName(std::string& name, const fs::path& presetsRoot,
                                                    const std::string& instrumentName)
{
    // The name must be free under each of these folders, not just under the instrument being
    // imported into. The folders are only looked at; none is created here.
    const auto folders = InstrumentFolders(instrumentName);
    auto relative = [](const std::string& folder, const std::string& playlist)
    { return (fs::path(folder) / PlaylistFile::kPlaylistsFolder / playlist).generic_string(); };
    int counter = 0;
    bool changed = true;
    // A name changed for one folder may be taken in a folder already passed, so the search goes
    // round until a full pass changes nothing.
    while (changed)
    {
        changed = false;
        for (const auto& folder : folders)
        {
            if (!PlaylistFolderExists(relative(folder, name), presetsRoot))
                continue;
            // The counter runs on and the suffix is added to the current name. If the first folder
            // holds "Live" and the second "Live (1)", the name becomes "Live (1)" and then "Live
            // (1) (2)", and the next pass confirms it.
            std::string candidate;
            do
                candidate = name + " (" + std::to_string(++counter) + ")";
            while (PlaylistFolderExists(relative(folder, candidate), presetsRoot));
            name = candidate;
            changed = true;
        }
    }
}

bool PlaylistLegacyImporter::UpdatePathPresetToMove(const fs::path& legacyPlaylistFolder,
                                                    std::vector<LegacyPlaylist>& playlists, LegacyProjectImport& import,
                                                    const fs::path& presetsRoot, const std::string& instrumentName,
                                                    std::uintmax_t copyBudget)
{
    std::error_code ec;
    const fs::path legacyRoot = fs::canonical(legacyPlaylistFolder, ec);
    // Bytes of the presets accepted so far; never more than the budget, which keeps the
    // subtraction below from wrapping.
    std::uintmax_t planned = 0;
    const bool validTarget = IsValidPlaylistItemName(import.name) && IsValidPlaylistItemName(instrumentName);
    // Stored paths are compared under the canonical form of the presets root.
    const fs::path root = fs::path(MakeCanonicalPath(presetsRoot, false));
    std::vector<PresetToMove> moves;
    for (auto& playlist : playlists)
        for (auto& preset : playlist.presets)
        {
            const fs::path source = legacyPlaylistFolder / playlist.name / fs::path(preset.path);
            // Only a regular file whose real place is inside the legacy folder is read.
            const fs::path real = ec ? fs::path() : fs::canonical(source, ec);
            PresetData data;
            // The test for an empty root is needed beside the error code: the code is cleared
            // during the first preset, and an empty root would let each later path count as
            // inside. A preset that is itself a link is refused, even when it points into the
            // folder.
            const bool inside = !ec && !legacyRoot.empty() && IsStrictlyInside(real, legacyRoot)
                                && fs::is_regular_file(fs::symlink_status(source));
            ec.clear();
            const std::uintmax_t size = inside ? fs::file_size(source, ec) : 0;
            // Subtracting avoids the overflow that adding the sizes could cause. With a budget of
            // 100 and 70 planned, 30 bytes fit and 31 do not. A refused preset adds nothing, so a
            // smaller one after it may still fit.
            if (inside && (ec || size > copyBudget - planned))
            {
                CLog::LogWarning(kCategory, "[ImportLegacyQXV::UpdatePathPresetToMove] Preset ", source.string(),
                                 " refused: the copies would pass ", copyBudget, " bytes");
                ec.clear();
                continue;
            }
            // The file is read here just to prove that it is a readable preset; the data is
            // dropped and the file is later copied as it is. An invalid target name refuses each
            // preset.
            if (!validTarget || !inside || !PresetData::ReadPresetFile(source.string(), data, kPresetReadFlags))
            {
                CLog::LogWarning(kCategory, "[ImportLegacyQXV::UpdatePathPresetToMove] Preset ", source.string(),
                                 " could not be read");
                continue;
            }
            // The project becomes the playlist and each legacy playlist a folder below it, at the
            // level where a pasted preset has its song folder, followed by the uuid folder.
            const fs::path folder = root / instrumentName / PlaylistFile::kPlaylistsFolder / import.name
                                    / playlist.name / preset.uuid;
            const fs::path file = folder / preset.name;
            planned += size;
            moves.push_back({ source.string(), folder.string(), file.string() });
            // From here the path names the destination, so the same lists cannot be planned a
            // second time: the sources would no longer be found.
            preset.path = file.string();
        }
    // Nothing to copy is reported as a failure, and the moves of the import are left untouched.
    if (moves.empty())
    {
        CLog::LogWarning(kCategory, "[ImportLegacyQXV::UpdatePathPresetToMove] No preset to move from playlists ");
        return false;
    }
    import.moves = std::move(moves);
    return true;
}

bool PlaylistLegacyImporter::CopyPlaylists(const std::vector<PresetToMove>& moves, const fs::path& playlistsFolder)
{
    // Both sides are normalized before the comparison, so a destination such as root/x/../../y is
    // seen as lying outside the root.
    const fs::path root = playlistsFolder.lexically_normal();
    for (const auto& move : moves)
    {
        const fs::path folder = fs::path(move.destinationFolder).lexically_normal();
        const fs::path file = fs::path(move.destinationFile).lexically_normal();
        // Tested before a folder is created, so a refused destination leaves nothing behind. The
        // file must lie directly in its folder, because only that folder is created and checked
        // below.
        if (!IsStrictlyInside(folder, root) || file.parent_path() != folder)
        {
            CLog::LogError(kCategory, "[ImportLegacyQXV::CopyPlaylists] Destination outside the playlists folder : ",
                           move.destinationFile);
            return false;
        }
        std::error_code ec;
        if (!fs::exists(folder, ec))
        {
            fs::create_directories(folder, ec);
            if (ec)
            {
                CLog::LogError(kCategory, "[ImportLegacyQXV::CopyPlaylists] Couldn't create directory : ",
                               move.destinationFolder, " ", ec.category().name(), ":", ec.value());
                return false;
            }
        }
        // A folder already there (a song folder of the user's) must not lead out through a link.
        const fs::path realFolder = fs::canonical(folder, ec);
        // The canonical form needs existing paths, so this second test can come only after the
        // folder was made; it sees the links which the comparison of the texts above cannot.
        const fs::path realRoot = ec ? fs::path() : fs::canonical(root, ec);
        if (ec || !IsStrictlyInside(realFolder, realRoot))
        {
            CLog::LogError(kCategory, "[ImportLegacyQXV::CopyPlaylists] Destination outside the playlists folder : ",
                           move.destinationFile);
            return false;
        }
        // A fresh uuid folder never holds the file; an existing one is left as it is.
        fs::copy_file(move.source, file, fs::copy_options::none, ec);
        // A destination that already exists arrives here as an error too, as the copy option does
        // not allow overwriting.
        if (ec)
        {
            CLog::LogError(kCategory, "[ImportLegacyQXV::CopyPlaylists] Couldn't copy file : \n", move.destinationFile,
                           " to \n", move.source, " ", ec.category().name(), ":", ec.value());
            return false;
        }
    }
    // A second pass once all copies are made: success means that each destination was still there
    // at the end.
    for (const auto& move : moves)
    {
        std::error_code ec;
        if (!fs::exists(move.destinationFile, ec))
        {
            CLog::LogError(kCategory, "[ImportLegacyQXV::CopyPlaylists] File doesn't exist : \n", move.destinationFile);
            return false;
        }
    }
    return true;
}

bool PlaylistLegacyImporter::ClearPath(const fs::path& folder, const fs::path& root)
{
    std::error_code ec;
    // A folder that is already gone is the wanted state and counts as success. A dangling link
    // still exists by this test and goes on to the removal.
    if (!fs::exists(fs::symlink_status(folder, ec)))
    {
        CLog::LogNotice(kCategory, "[ImportLegacyQXV::ClearPath] The directory doesn't exist : ", Quoted(folder.string()));
        return true;
    }
    if (!RemoveTree(folder, root, ec))
    {
        CLog::LogError(kCategory, "[ImportLegacyQXV::ClearPath] Failed to delete old playlist directory : ",
                       folder.string(), ": ", ec.message());
        return false;
    }
    return true;
}

bool PlaylistLegacyImporter::GetAvailableProjectsQXV(const fs::path& folder, std::vector<std::string>& names)
{
    std::error_code ec;
    if (!fs::exists(folder, ec))
        CLog::LogError(kCategory, " [ImportLegacyQXV::GetAvailableProjectsQXV] Project folder does not exist.",
                       folder.generic_string());
    else
    {
        std::vector<std::string> found;
        // The error code form of the iterator does not throw; an error ends the loop and is
        // logged, and the names found until then are kept.
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->path().extension() == kProjectExtension)
                found.push_back(it->path().stem().string());
        if (ec)
            CLog::LogError(kCategory, " [ImportLegacyQXV::GetAvailableProjectsQXV] Failed to find/create project directory: ",
                           ec.message());
        // A directory is listed in no fixed order; sorting makes the projects come in the same
        // order on each run.
        std::sort(found.begin(), found.end());
        names.insert(names.end(), found.begin(), found.end());
    }
    // Names are appended to the caller's list, so entries that were in it before the call also
    // make the result true.
    if (!names.empty())
        return true;
    CLog::LogError(kCategory, " [ImportLegacyQXV::GetAvailableProjectsQXV] No project detected ", folder.generic_string());
    return false;
}

bool PlaylistLegacyImporter::UnzipAndRenameProject(const std::string& name, const fs::path& archive,
                                                   const fs::path& outputFolder)
{
    std::error_code ec;
    fs::create_directories(outputFolder, ec);
    std::string firstEntry;
    std::string error;
    // The name becomes a folder together with its extension, so that whole text is checked, and it
    // is checked before anything is unpacked.
    if (!IsValidPlaylistItemName(name + kProjectExtension))
        error = "invalid project name";
    if (!error.empty() || !ExtractArchive(archive, outputFolder, firstEntry, error))
    {
        CLog::LogError(kCategory, " [ImportLegacyQXV::UnzipAndRenameProject] Failed to unzip ", archive.string(),
                       " ERROR CODE : ", error);
        return false;
    }
    const fs::path target = outputFolder / (name + kProjectExtension);
    // Collected first and renamed afterwards, because a directory that changes while it is
    // iterated may or may not show the changes.
    std::vector<fs::path> projects;
    for (auto it = fs::directory_iterator(outputFolder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    {
        const auto extension = it->path().extension();
        if (it->is_directory() && (extension == kProjectExtension || extension == kOlderProjectExtension))
            projects.push_back(it->path());
    }
    // One project folder of another name is moved to the expected one. With two, the first takes
    // the name and the second fails as already existing. With none, the result is true and the
    // caller notices the missing playlist file.
    for (const auto& project : projects)
    {
        if (project == target)
            continue;
        CLog::LogNotice(kCategory, " [ImportLegacyQXV::UnzipAndRenameProject] Renaming ", project.generic_string(),
                        " To ", Quoted(target.string()));
        // A second project folder is not folded into the first.
        if (fs::exists(fs::symlink_status(target)))
            ec = std::make_error_code(std::errc::file_exists);
        else
            MoveTree(project, target, outputFolder, ec);
        if (ec)
        {
            CLog::LogNotice(kCategory, " [ImportLegacyQXV::UnzipAndRenameProject] Cannot rename imported project folder from ",
                            project.generic_string(), " to ", target.generic_string(), ec.message());
            return false;
        }
    }
    return true;
}

bool PlaylistLegacyImporter::BackupFolder(const fs::path& archive, const fs::path& folder)
{
    std::string error;
    std::vector<std::string> names;
    // The archive is listed again from the disk after writing, so the check below works on what
    // was really stored.
    bool written = WriteFolderArchive(folder, archive, "projects", error, true) && ListArchive(archive, names, error);
    if (written)
    {
        // The backup counts only when every file of the folder can be found in it again.
        const std::set<std::string> listed(names.begin(), names.end());
        std::error_code ec;
        // A file a/b.txt in the folder must be listed as projects/a/b.txt, the prefix given when
        // writing. Folders and links are not looked for, names are compared and not contents, and
        // the walk stops at the first file missing.
        for (auto it = fs::recursive_directory_iterator(folder, ec); written && !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec) && !it->is_symlink(ec))
                written = listed.count("projects/" + fs::relative(it->path(), folder).generic_string()) == 1;
        // A walk that broke off has not seen all files, so it cannot confirm the backup.
        written = written && !ec;
    }
    if (!written)
    {
        CLog::LogError(kCategory, "[ImportLegacyQXV::BackupFolder] Couldn't archive : \n", archive.string(), " ", error);
        return false;
    }
    return true;
}

bool PlaylistLegacyImporter::ImportLegacyQXV(LegacyPlaylistsByProject& result, const fs::path& resourcesFolder,
                                             const fs::path& presetsRoot, const std::string& instrumentName,
                                             const fs::path& dataRoot, const fs::path& temporaryFolder)
{
    const fs::path projects = resourcesFolder / LegacyProjectsFolderName;
    std::error_code ec;
    // No resources folder or no project info file means there is nothing to import, which is a
    // success.
    if (resourcesFolder.empty() || !fs::exists(projects / LegacyProjectInfoFileName, ec))
        return true;
    // The bundle is only read: the folder stays, and the record in the data root is what keeps
    // later populations from importing it again.
    if (!dataRoot.is_absolute() || !temporaryFolder.is_absolute())
    {
        CLog::LogError(kCategory, "[ImportLegacyQXV] No data root or temporary folder to import ",
                       projects.generic_string());
        return false;
    }
    // The canonical form is what gets recorded, so the same folder reached through a link or
    // another spelling is recognized.
    const std::string folder = fs::canonical(projects, ec).generic_string();
    const fs::path record = dataRoot / ImportedProjectsRecordFileName;
    bool imported = false;
    // The record holds one folder per line, so a path with a line break in it could not be found
    // again and is refused.
    if (ec || folder.find_first_of("\r\n") != std::string::npos || !ReadImportRecord(record, folder, imported))
    {
        CLog::LogError(kCategory, "[ImportLegacyQXV] Can't tell whether ", projects.generic_string(),
                       " was imported from ", record.generic_string());
        return false;
    }
    if (imported)
        return true;
    std::vector<std::string> names;
    if (!GetAvailableProjectsQXV(projects, names))
        return false;

    // Built on the same canonical root as the planned destinations; CopyPlaylists compares the two
    // part by part and would refuse destinations spelled differently.
    const fs::path playlistsFolder
        = fs::path(MakeCanonicalPath(presetsRoot, false)) / instrumentName / PlaylistFile::kPlaylistsFolder;
    for (const auto& name : names)
    {
        if (name == kSkippedProject)
            continue;
        const fs::path archive = projects / (name + kProjectExtension);
        if (!fs::exists(archive, ec))
        {
            CLog::LogError(kCategory, "[ImportLegacyQXV] Can't load project ", name, ". File not found: ",
                           archive.generic_string());
            continue;
        }
        // Each project is unpacked into a private folder of its own, gone when the project is done.
        const ScratchFolder scratch(temporaryFolder);
        // From here on a project that fails a step is passed over and the loop goes on with the
        // next one.
        if (!scratch.IsValid() || !UnzipAndRenameProject(name, archive, scratch.GetPath()))
            continue;
        const fs::path legacyFolder = scratch.GetPath() / (name + kProjectExtension) / LegacyPlaylistFolderName;
        const fs::path xml = legacyFolder / kPlaylistFileName;
        if (!fs::exists(xml, ec))
        {
            CLog::LogError(kCategory, "[ImportLegacyQXV] Can't find ", kPlaylistFileName, " For project: ",
                           archive.generic_string());
            continue;
        }
        std::vector<LegacyPlaylist> playlists;
        if (!ParseFromFile(xml.string(), playlists))
            continue;
        LegacyProjectImport import { name, {} };
        // The destinations contain this name, so it has to be settled before the moves are
        // planned.
        MakeUniquePlaylistName(import.name, presetsRoot, instrumentName);
        // Copying starts only when at least one move was planned. The lists are handed over after
        // the copy succeeded, with the paths of the planned presets already pointing at their
        // copies, under the name made unique.
        if (UpdatePathPresetToMove(legacyFolder, playlists, import, presetsRoot, instrumentName)
            && CopyPlaylists(import.moves, playlistsFolder))
            result[import.name] = std::move(playlists);
    }

    // The import counts as done only once a backup that can be read back holds the folder.
    fs::create_directories(dataRoot, ec);
    const fs::path backupName(ProjectsBackupFileName);
    fs::path backup = dataRoot / backupName;
    // Looks for a free name so an earlier backup is not overwritten: a.zip, then a (1).zip, then a
    // (2).zip.
    for (int n = 1; fs::exists(fs::symlink_status(backup, ec)); ++n)
        backup = dataRoot / (backupName.stem().string() + " (" + std::to_string(n) + ")" + backupName.extension().string());
    // Returning before the record is written leaves the folder marked as not imported.
    if (!BackupFolder(backup, projects))
        return false;
    // Last step: once this line is stored, later runs for the same folder return early with
    // success and an untouched result.
    if (!AppendImportRecord(record, folder))
    {
        CLog::LogError(kCategory, "[ImportLegacyQXV] Couldn't record the import of ", folder, " in ",
                       record.generic_string());
        return false;
    }
    return true;
}

} // namespace Corvell::JuceCorvellLib::UserPresets
