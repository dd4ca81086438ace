#pragma once

/** Where the system finds its files.

    Corvell::Resources knows the data root, the product name, the resources folder and an
    ordered list of folders to search, and looks relative names up in them:
    @code
    std::string folder;
    if (Corvell::Resources::GetInstance()->FindFile("log.conf", folder, true))
        Open(folder + "log.conf");
    @endcode

    The search list is built once, at the first FindFile or AddNewResourcesPath: the module's
    folder and its "resources" neighbours, the working copy's "data/resources", and the data
    root. Nothing is ever looked up in the current directory. Folders end with "/".

    The module's bundle is read-only: what the module writes goes below the data root
    (GetPreferencesFolder for preference files). An override folder, when one is set, is looked
    into before everything else: copies of resource files that a developer edits, kept out of
    the bundle.

    FindFile reads the folders without a lock; callers that change them (AddNewResourcesPath,
    SetResourcesFolder) while another thread looks files up must serialise the two.
*/

#include "basictools/resources/CSingleton.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace Corvell
{

class Resources : public CSingleton<Resources>
{
public:
    /** Where a Resources instance takes its roots from. */
    struct Layout
    {
        std::string modulePath;  ///< full path of the module ("" when unknown)
        std::string dataRoot;    ///< the product's data folder ("" when unknown)
    };

    /** Reads the module path and the data root of this process. */
    Resources();

    /** Uses the given roots (tests, tools). */
    explicit Resources(Layout layout);

    ~Resources() override;

    /** Looks `relativePath` up. An absolute path is tested as it stands (`outFolder` becomes
        empty); a relative one in the override folder, the resources folder, then in the search
        list. On success `outFolder` is the folder to prepend. */
    bool FindFile(const std::string& relativePath, std::string& outFolder, bool warnIfMissing);

    /** Puts `folder` at the front of the search list (once) and makes it the resources folder. */
    void AddNewResourcesPath(const std::string& folder);

    /** Sets the resources folder only (a "/" is appended when missing). */
    void SetResourcesFolder(const std::string& folder);

    /** The resources folder, possibly empty (then an error is logged). */
    std::string GetResourcesFolder() const;

    /** Makes `folder` (absolute) the first place FindFile looks; "" switches it off. */
    void SetOverrideFolder(const std::string& folder);

    /** The override folder ("" when none), ending with "/". */
    std::string GetOverrideFolder() const;

    /** The search list, front first (built on first call). */
    std::vector<std::string> GetSearchList();

    /** The data root (no trailing "/") and the product name (module file name). */
    const std::string& GetDataRoot() const noexcept { return mDataRoot; }
    const std::string& GetProductName() const noexcept { return mProductName; }
    const std::string& GetModulePath() const noexcept { return mModulePath; }

    /** Where the module keeps its preference files: "<data root>/preferences" (no trailing
        "/"); empty without a data root. Not created here. */
    std::string GetPreferencesFolder() const;

    /** The maker's shared folder, ending with "/"; throws std::runtime_error when none exists. */
    static std::string GetSharedFolder();

    /** The folder holding library `name` (without extension); throws std::runtime_error
        when none does. */
    static std::string FindSharedSubFolder(const std::string& name);

    /** FindSharedSubFolder(name) + "/" + name + ".so". */
    static std::string GetSharedLibraryPath(const std::string& name);

    /** GetSharedFolder() + "/images/zy8_images/packs". */
    static std::string GetImagesPacksFolder();

    /** The packs folder that bank pictures are written to, made when missing: under the shared
        folder, or under "<data root>/Shared" when there is none yet. Throws std::runtime_error
        when it cannot be made. */
    static std::string MakeImagesPacksFolder();

    /** `out` is the folder of `path`, or the folder above it when that one is named "data"
        (then true). */
    static bool FindDataFolder(const std::string& path, std::string& out);

    /** The same lookups on this instance's roots. */
    std::string LocateSharedFolder() const;
    std::string LocateSharedSubFolder(const std::string& name) const;
    std::string LocateSharedLibrary(const std::string& name) const;
    std::string LocateImagesPacksFolder() const;
    std::string LocateOrMakeImagesPacksFolder() const;

private:
    void EnsureInitialized();
    void BuildSearchList();

    std::string mModulePath;
    std::string mDataRoot;
    std::string mProductName;
    std::vector<std::string> mSearchList;
    std::string mResourcesFolder;
    std::string mOverrideFolder;
    // Guards the search list, the resources folder and the override folder: instances on several threads (a host's
    // scanner, a database worker) read them while another instance sets them.
    mutable std::mutex mMutex;
    std::atomic<bool> mInitialized { false };
};

} // namespace Corvell
