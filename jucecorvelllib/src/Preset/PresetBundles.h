#pragma once

/** Preset bundles: one zip archive holding several presets, the files attached to them and the
    image of the first preset's pack.

    Every member is a text archive. A preset member holds the preset exactly as a preset file
    does, followed, when files are attached, by a second archive with a vector of FileToImport.
    @code
    std::vector<PresetData> presets = ...;
    auto result = Export(bundlePath, presets, [](PresetData& p, std::vector<FileToExport>& files) {
        files.push_back({samplePath, "Samples/" + p.mId.mName + ".wav", {}});
    });

    std::vector<PresetData> imported;
    std::vector<PresetDataId> failures;
    Import(bundlePath, imported, failures, nullptr, contentRoot);
    @endcode

    A bundle is untrusted input: attached files are written only below the destination root of
    the import (relative names without "..", absolute names or backslashes, folders resolved
    through their links), and the zip reader checks sizes and CRCs. Export writes a temporary
    file beside the bundle and renames it over the old one only once it is complete.
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <boost/serialization/version.hpp>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One file the export caller attaches to a preset. */
struct FileToExport
{
    std::filesystem::path mSourcePath; ///< file on disk whose bytes are exported
    std::filesystem::path mStoredPath; ///< path written into the bundle for that file
    std::filesystem::path mThirdPath;  ///< not used by the bundle code
};

/** One attached file as a bundle stores it (class version 1): the path as UTF-8 text with "/"
    separators, then the bytes. Archived through AddFilesToStream and read through
    ReadFileToImport, which bounds every declared size by what the stream holds. */
class FileToImport
{
public:
    std::filesystem::path mPath; ///< where the file goes on import, relative to the destination root
    std::string mData;           ///< the file's whole content

    template <class Archive>
    void save(Archive& ar, unsigned version) const;
    template <class Archive>
    void load(Archive& ar, unsigned version);
    template <class Archive>
    void serialize(Archive& ar, unsigned version);
};

/** What Export reports: success, or the reason of the failure. */
struct ExportResult
{
    bool mSuccess = false;
    std::string mMessage; ///< empty on success
};

/** Asked once per exported preset for the files to attach to it. */
using ExportFilesCallback = std::function<void(PresetData&, std::vector<FileToExport>&)>;

/** Told, for every imported preset, the files attached to it before they are written; it may
    change the preset and the stored paths. */
using ImportFilesCallback = std::function<void(PresetData&, std::vector<FileToImport>&)>;

/** Writes a bundle of the presets. Exported presets become user presets: factory presets are
    marked as copies of their source, in the caller's records too. Fails for an empty list,
    a preset that cannot be added, or a bundle file that cannot be written. */
ExportResult Export(const std::filesystem::path& bundlePath, std::vector<PresetData>& presets,
                    const ExportFilesCallback& callback);

/** The same, with the result given back through `result` (the preset manager's form). */
inline void Export(ExportResult& result, const std::filesystem::path& bundlePath, std::vector<PresetData>& presets,
                   const ExportFilesCallback& callback)
{
    result = Export(bundlePath, presets, callback);
}

/** Reads a bundle: appends its presets to `presets`, the identifiers of presets whose files
    could not be written to `failures`, writes their attached files below `destinationRoot`
    (the user's documents folder when empty) and the pack image into the shared image packs
    folder. False when anything failed; a preset of another instrument ends the import and
    leaves `presets` unchanged. A malformed zip raises CException and writes nothing. */
bool Import(const std::filesystem::path& bundlePath, std::vector<PresetData>& presets,
            std::vector<PresetDataId>& failures, const ImportFilesCallback& callback,
            const std::filesystem::path& destinationRoot = {});

/** Writes one text archive with the readable files of the list (nothing for an empty list or
    when no file could be read). */
void AddFilesToStream(std::ostream& stream, const std::vector<FileToExport>& files);

/** Reads one text archive holding a vector of FileToImport; false (logged) when it fails, and
    then `files` is unchanged. */
bool ReadFileToImport(std::istream& stream, std::vector<FileToImport>& files);

/** Writes every file of the list below `destinationRoot`. Returns true when any file could not
    be written: a name that would leave the root, or a destination that could not be opened. */
bool WriteImportedFiles(const std::vector<FileToImport>& files, const std::filesystem::path& destinationRoot);

/** The whole rest of a stream; throws std::runtime_error("Failed to read file.") on a short read. */
std::string ReadStreamToString(std::istream& stream);

} // namespace Corvell::JuceCorvellLib

BOOST_CLASS_VERSION(Corvell::JuceCorvellLib::FileToImport, 1)
