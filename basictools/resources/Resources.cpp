/*
 * Finds resource files and shared folders by testing an ordered set of absolute candidate paths
 * and taking the first that exists. The constructor fixes the module path and the data root; the
 * search list derived from them is built later, on the first call that needs it. FindFile looks in
 * the override folder, then the resources folder, then that list, while the Locate functions try
 * their own candidates and throw std::runtime_error when none exists. The two settable folders and
 * the list change at run time and are guarded by mMutex. The module path and data root are read
 * without a lock, as nothing here changes them after construction.
 */
#include "basictools/resources/Resources.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Corvell
{

namespace
{
constexpr std::string_view kCategory = "description";

// True for a file or a folder. The error_code overload keeps a failed lookup from throwing: it
// counts as not there, as does a link whose target is gone.
bool PathExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool IsAbsolute(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

// An empty folder stays empty, because it means "not set" to the callers; adding the separator
// would turn it into "/", the file-system root. Other entries end in "/", so a relative path can
// be appended directly.
std::string WithTrailingSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// A refusal is only logged here; the lookup that follows still supplies the root. An empty result
// means there is no data root, and the candidates below it are then left out.
std::string ReadDataRoot()
{
    if (const std::string refusal = Platform::GetDataRootRefusal(); !refusal.empty())
        CLog::Log(kCategory, kLogError, "[CONF] Data root refused, the default is used: ", refusal);
    std::string root;
    return GetKnownFolderPath(KnownFolder::DataRoot, root) ? root : std::string();
}

// The folder two levels above the module's folder: the working copy when running from a build.
std::string GrandParentOfModuleFolder(const std::string& modulePath)
{
    return GetFolderPath(GetFolderPath(GetFolderPath(modulePath)));
}
} // namespace

Resources::Resources() : Resources(Layout { GetDyLibFullPath(), ReadDataRoot() })
{
}

// Touches no search folder: the list waits for EnsureInitialized. The product name is the module's
// file name without its extension, so "/opt/x/Synth.so" gives "Synth"; without a module path it is
// not set here.
Resources::Resources(Layout layout) : mModulePath(std::move(layout.modulePath)), mDataRoot(std::move(layout.dataRoot))
{
    if (mDataRoot.empty())
        CLog::Log(kCategory, kLogError, "[CONF] ProgramData not found - Path : ", mDataRoot);
    else
        CLog::Log(kCategory, kLogInfo, "[CONF] ProgramData Path : ", mDataRoot);

    // Later code appends "/..." to the root, so "/opt/x//" becomes "/opt/x". The size test keeps a
    // lone "/" from becoming empty, which would read as no data root.
    while (mDataRoot.size() > 1 && mDataRoot.back() == '/')
        mDataRoot.pop_back();

    CLog::Log(kCategory, kLogNotice, "[CONF] GetDyLibFullPath filename:", mModulePath);
    if (!mModulePath.empty())
    {
        mProductName = RemoveExtension(GetFileName(mModulePath));
        if (mProductName == "Patchery 3")
            mProductName = "Patchery 4";
        CLog::Log(kCategory, kLogNotice, "[CONF] productname:", mProductName);
    }
    else
    {
        CLog::Log(kCategory, kLogNotice, "[CONF] DyLibFullPath not found - Path : ");
    }
}

Resources::~Resources() = default;

// Double-checked: once the flag is set, callers skip the mutex. Must not be called with mMutex
// held, since it locks that same non-recursive mutex.
void Resources::EnsureInitialized()
{
    if (mInitialized.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(mMutex);
    if (mInitialized.load(std::memory_order_relaxed))
        return;
    BuildSearchList();
    // Set last, so a thread that sees the flag also sees the finished list.
    mInitialized.store(true, std::memory_order_release);
}

// Runs once, with mMutex already held by EnsureInitialized, and must not lock it. Order is
// priority: for "/w/build/bin/app.so" the search starts in "/w/build/bin/", goes through the
// folders of "/w/build", then "/w/data/resources/", and ends in the data root.
void Resources::BuildSearchList()
{
    // Every entry is absolute: a folder is never searched relative to the current directory.
    if (!mModulePath.empty())
    {
        const std::string binary = GetFolderPath(mModulePath);
        const std::string parent = GetFolderPath(binary);
        const std::string grandParent = GetFolderPath(parent);

        mSearchList.push_back(binary + "/");
        CLog::Log(kCategory, kLogNotice, "[CONF] Get Current Binary Folder absolute path:", mSearchList.back());
        mSearchList.push_back(binary + "/resources/");
        mSearchList.push_back(parent + "/resources/");
        // A VST3 bundle keeps its resources in Contents/Resources, beside Contents/x86_64-linux.
        mSearchList.push_back(parent + "/Resources/");
        mSearchList.push_back(parent + "/");
        mSearchList.push_back(grandParent + "/data/resources/");
        CLog::Log(kCategory, kLogNotice, "[CONF] Get Working copy resources folder:", mSearchList.back());
    }
    if (!mDataRoot.empty())
    {
        mSearchList.push_back(mDataRoot + "/");
        CLog::Log(kCategory, kLogNotice, "[CONF] Get Program Data Product Absolute path:", mSearchList.back());
        mSearchList.push_back(mDataRoot + "/resources/");
    }
}

// On success outFolder + relativePath is the path found. An absolute path is tested as it stands
// and outFolder is emptied, so that sum still holds. When a relative path is not found, outFolder
// keeps its old value. warnIfMissing changes only the level of the log entry.
bool Resources::FindFile(const std::string& relativePath, std::string& outFolder, bool warnIfMissing)
{
    EnsureInitialized();
    const int missingLevel = warnIfMissing ? kLogWarning : kLogInfo;

    if (IsAbsolute(relativePath))
    {
        outFolder.clear();
        if (PathExists(relativePath))
            return true;
        CLog::Log(kCategory, missingLevel, "[CONF] File not found: ", relativePath);
        return false;
    }

    std::string resourcesFolder;
    std::string overrideFolder;
    std::vector<std::string> searchList;
    {
        // Copies are taken so that the disk checks and logging run without the lock, and a folder
        // added meanwhile by another thread cannot invalidate the loop below.
        std::lock_guard<std::mutex> lock(mMutex);
        resourcesFolder = mResourcesFolder;
        overrideFolder = mOverrideFolder;
        searchList = mSearchList;
    }
    for (const std::string* first : { &overrideFolder, &resourcesFolder })
    {
        // An unset folder is skipped; otherwise the candidate would be relative to the current
        // directory.
        if (first->empty())
            continue;
        const std::string candidate = *first + relativePath;
        if (PathExists(candidate))
        {
            outFolder = *first;
            CLog::Log(kCategory, kLogInfo, "[CONF] File found on ", candidate);
            return true;
        }
    }

    std::string tried;
    for (const auto& entry : searchList)
    {
        const std::string candidate = entry + relativePath;
        if (PathExists(candidate))
        {
            outFolder = entry;
            CLog::Log(kCategory, kLogInfo, "[CONF] File found on ", candidate);
            return true;
        }
        tried += candidate + "\n";
    }
    CLog::Log(kCategory, missingLevel, "[CONF] File not found on ", tried);
    return false;
}

void Resources::AddNewResourcesPath(const std::string& folder)
{
    CLog::Log(kCategory, kLogInfo, "AddNewResourcesPath : ", folder);
    // Has to come before the lock below, as it takes the same mutex.
    EnsureInitialized();
    if (folder.empty())
        return;
    if (!IsAbsolute(folder))
    {
        CLog::Log(kCategory, kLogError, "AddNewResourcesPath : relative folder refused: ", folder);
        return;
    }

    const std::string entry = WithTrailingSeparator(folder);
    std::lock_guard<std::mutex> lock(mMutex);
    // A folder already listed moves to the front instead of appearing twice: adding "/b" to "/a/",
    // "/b/" gives "/b/", "/a/". The latest folder added is therefore searched first, and it also
    // becomes the resources folder.
    if (auto found = std::find(mSearchList.begin(), mSearchList.end(), entry); found != mSearchList.end())
        mSearchList.erase(found);
    mSearchList.insert(mSearchList.begin(), entry);
    mResourcesFolder = entry;
}

// Replaces the resources folder but leaves the search list alone, unlike AddNewResourcesPath. An
// empty string clears the setting; a relative folder is refused and the earlier one stays.
void Resources::SetResourcesFolder(const std::string& folder)
{
    if (!folder.empty() && !IsAbsolute(folder))
    {
        CLog::Log(kCategory, kLogError, "SetResourcesFolder : relative folder refused: ", folder);
        return;
    }
    const std::string entry = WithTrailingSeparator(folder);
    std::lock_guard<std::mutex> lock(mMutex);
    mResourcesFolder = entry;
}

std::string Resources::GetResourcesFolder() const
{
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        folder = mResourcesFolder;
    }
    if (folder.empty())
        CLog::Log(kCategory, kLogError, "Resources Folder not yet defined");
    return folder;
}

void Resources::SetOverrideFolder(const std::string& folder)
{
    if (!folder.empty() && !IsAbsolute(folder))
    {
        CLog::Log(kCategory, kLogError, "SetOverrideFolder : relative folder refused: ", folder);
        return;
    }
    CLog::Log(kCategory, kLogNotice, "Override folder : ", folder);
    const std::string entry = WithTrailingSeparator(folder);
    std::lock_guard<std::mutex> lock(mMutex);
    mOverrideFolder = entry;
}

std::string Resources::GetOverrideFolder() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOverrideFolder;
}

std::string Resources::GetPreferencesFolder() const
{
    return mDataRoot.empty() ? std::string() : mDataRoot + "/preferences";
}

std::vector<std::string> Resources::GetSearchList()
{
    EnsureInitialized();
    std::lock_guard<std::mutex> lock(mMutex);
    return mSearchList;
}

// The result ends in "/". A working copy wins over the installed folder: for
// "/w/build/bin/app.so", "/w/data/Shared/" is tried before the one in the data root.
std::string Resources::LocateSharedFolder() const
{
    if (!mModulePath.empty())
    {
        const std::string workingCopy = GrandParentOfModuleFolder(mModulePath) + "/data/Shared/";
        if (PathExists(workingCopy))
            return workingCopy;
    }
    if (!mDataRoot.empty())
    {
        const std::string installed = mDataRoot + "/Shared/";
        if (PathExists(installed))
            return installed;
    }
    throw std::runtime_error("ERROR : unable to find Shared folder");
}

// Looks for the library file but returns the folder holding it: "engine" is searched as
// "lib/engine.so" and the result ends in "/lib". The path is cut as text, so a ".." from the
// matching candidate stays in the result.
std::string Resources::LocateSharedSubFolder(const std::string& name) const
{
    const std::string library = "lib/" + name + ".so";
    const std::string resources = GetResourcesFolder();
    const bool haveModule = !mModulePath.empty();
    const std::string grandParent = haveModule ? GrandParentOfModuleFolder(mModulePath) : std::string();

    // Only absolute candidates: an empty root would turn a candidate into a path relative
    // to the current directory.
    std::vector<std::string> candidates;
    // The resources folder ends in "/", so "/w/data/resources/" leads to
    // "/w/data/resources/../Shared/". The module's own data folder stands in only when no
    // resources folder is set.
    if (!resources.empty())
        candidates.push_back(resources + "../Shared/" + library);
    else if (haveModule)
        candidates.push_back(grandParent + "/data/Shared/" + library);
    if (haveModule)
    {
        candidates.push_back(grandParent + "/Shared/" + library);
        candidates.push_back(grandParent + "/../../Shared/" + library);
    }
    if (!resources.empty())
        candidates.push_back(resources + "../../Shared/" + library);
    if (!mDataRoot.empty())
        candidates.push_back(mDataRoot + "/Shared/" + library);

    for (const auto& candidate : candidates)
        if (PathExists(candidate))
            return GetFolderPath(candidate);
    throw std::runtime_error("ERROR : unable to find " + name + " folder");
}

std::string Resources::LocateSharedLibrary(const std::string& name) const
{
    return LocateSharedSubFolder(name) + "/" + name + ".so";
}

std::string Resources::LocateImagesPacksFolder() const
{
    return LocateSharedFolder() + "/images/zy8_images/packs";
}

// Unlike LocateImagesPacksFolder, creates the packs folder and its missing parents. When a shared
// folder is found, they are made there, even in a working copy.
std::string Resources::LocateOrMakeImagesPacksFolder() const
{
    std::string shared;
    try
    {
        shared = LocateSharedFolder();
    }
    catch (const std::runtime_error&)
    {
        // A fresh install has no shared folder yet: the data root is where it belongs.
        if (mDataRoot.empty())
            throw;
        shared = mDataRoot + "/Shared/";
    }
    const std::string packs = shared + "/images/zy8_images/packs";
    std::error_code error;
    // A folder that already exists is no error, so repeated calls succeed.
    std::filesystem::create_directories(packs, error);
    if (error || !std::filesystem::is_directory(packs, error))
        throw std::runtime_error("ERROR : unable to make the folder " + packs + " : " + error.message());
    return packs;
}

std::string Resources::GetSharedFolder()
{
    return GetInstance()->LocateSharedFolder();
}

std::string Resources::FindSharedSubFolder(const std::string& name)
{
    return GetInstance()->LocateSharedSubFolder(name);
}

std::string Resources::GetSharedLibraryPath(const std::string& name)
{
    return GetInstance()->LocateSharedLibrary(name);
}

std::string Resources::GetImagesPacksFolder()
{
    return GetInstance()->LocateImagesPacksFolder();
}

std::string Resources::MakeImagesPacksFolder()
{
    return GetInstance()->LocateOrMakeImagesPacksFolder();
}

// Works on the text alone, without looking at the disk. "/p/data/x.txt" gives "/p" and true;
// "/p/other/x.txt" gives "/p/other" and false. out is set in both cases.
bool Resources::FindDataFolder(const std::string& path, std::string& out)
{
    const std::string folder = GetFolderPath(path);
    if (GetFileName(folder) == "data")
    {
        out = GetFolderPath(folder);
        return true;
    }
    out = folder;
    return false;
}

} // namespace Corvell
