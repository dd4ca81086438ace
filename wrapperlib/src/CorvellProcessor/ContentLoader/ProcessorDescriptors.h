#pragma once

/** The process-wide list of engine processors declared by instrument description files:
    which engine library to load, the instance name parameters refer to, and which entry is
    the main processor. Entries are only ever added; entry k has id k.

    Failed lookups log and answer the default entry (empty names, id -1); callers test the
    instance name for emptiness.
    @code
    const ProcessorDescriptor& main = ProcessorDescriptors::GetInstance()->Find("KeystrandEngine");
    if (!main.mProcessorInstanceName.empty())
        auto library = ResolveEngineLibraryPath(main.mLibraryPath);
    @endcode
*/

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::WrapperLib
{

/** One engine processor of a description file. */
struct ProcessorDescriptor
{
    std::string mLibraryPath;            ///< engine library file, "/" separated, ".so"
    std::string mProcessorInstanceName;  ///< unique in the list
    int32_t mProcessorId = -1;           ///< index in the list
    bool mIsMain = false;
};

class ProcessorDescriptors
{
public:
    /** The list of the process, created on first use. */
    static ProcessorDescriptors* GetInstance();

    virtual ~ProcessorDescriptors();

    /** Appends an entry (id = its index); both texts must be non-empty, else logs
        "empty id or type of descriptor" and answers false. */
    bool Add(const std::string& libraryPath, const std::string& instanceName, bool isMain);

    /** The entry at `index`, or the default entry (logged "parameter not found"). */
    const ProcessorDescriptor& Get(size_t index) const;
    /** The first entry of that exact instance name, or the default entry (logged). */
    const ProcessorDescriptor& Find(std::string_view instanceName) const;
    /** Whether an entry of that exact instance name exists (no log). */
    bool Contains(std::string_view instanceName) const;
    /** The first entry whose library path contains `text`, or the default entry (logged). */
    const ProcessorDescriptor& FindByFullName(std::string_view text) const;
    /** The first entry marked main, or the default entry (no log). */
    const ProcessorDescriptor& FindMain() const;

    /** The instrument key of the first component of the entry's library path that is the
        display name of an instrument; 0 when none is. */
    uint32_t GetInstrumentKey(const ProcessorDescriptor& descriptor) const;

    /** One line per entry: "ProcessorDescriptor idx<i> Type:<path> Name:<name> Id:<id>\n". */
    std::string Dump() const;

    size_t GetCount() const;
    const ProcessorDescriptor& GetDefault() const noexcept { return mDefault; }

    /** Removes every entry: for tests only, while no reader holds an entry. */
    void ClearForTesting();

protected:
    ProcessorDescriptors();

private:
    // Reads of different description files may add at once; entries never move (deque-like
    // storage) so references handed out stay valid.
    mutable std::mutex mMutex;
    std::vector<std::unique_ptr<ProcessorDescriptor>> mEntries;
    ProcessorDescriptor mDefault;
};

/** The stored library path of a description ("folder\\name.dll", the form description files
    were written for) in this platform's form: "\\" become "/", a final ".dll" becomes ".so".
    Every reader of library paths goes through it. */
std::string ToNativeLibraryPath(std::string_view storedPath);

/** Whether `path` (canonical) lies inside `folder` (canonical) or is the folder itself. */
bool IsPathInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

/** The engine library file of a stored or native library path, found inside one of `roots`:
    relative paths are tried under each root in order, absolute ones must already lie inside
    one. The result is canonical and inside its root; a path that climbs out ("..") or names a
    missing file throws CException "Engine library path '<path>' ...". */
std::filesystem::path ResolveEngineLibraryPath(std::string_view libraryPath,
                                               const std::vector<std::filesystem::path>& roots);

/** ResolveEngineLibraryPath over the resource folders (the resources folder, then the search
    list of Corvell::Resources). */
std::filesystem::path ResolveEngineLibraryPath(std::string_view libraryPath);

/** The instrument key whose display name (with or without its generation) is `displayName`;
    0 when no instrument of the catalogue has it. */
uint32_t GetInstrumentKeyFromDisplayName(std::string_view displayName);

} // namespace Corvell::WrapperLib
