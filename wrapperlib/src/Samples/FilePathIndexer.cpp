#include "wrapperlib/src/Samples/FilePathIndexer.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace Corvell::WrapperLib
{

namespace
{
std::string NormalizedFolderText(const std::string& folder)
{
    return ToGenericPath(NormalizePath(Utf8ToPath(folder)));
}
} // namespace

FilePathIndexer::FilePathIndexer() : mPaths(static_cast<size_t>(kSlotCount)) {}

FilePathIndexer::~FilePathIndexer() = default;

bool FilePathIndexer::AddPath(const std::string& folder, int32_t& slot)
{
    if (folder.size() > kMaxAddedLength || mCount >= kSlotCount)
    {
        slot = -1;
        return false;
    }
    const std::string normalized = NormalizedFolderText(folder);
    if (normalized.size() <= kMaxStoredLength)
    {
        for (size_t i = 0; i < mPaths.size(); ++i)
            if (mPaths[i] == normalized)
            {
                // An empty text matches the first free slot: found, nothing stored or counted.
                slot = static_cast<int32_t>(i);
                return true;
            }
    }
    for (size_t i = 0; i < mPaths.size(); ++i)
        if (mPaths[i].empty())
        {
            mPaths[i] = normalized;
            slot = static_cast<int32_t>(i);
            ++mCount;
            return true;
        }
    return false;
}

bool FilePathIndexer::SetPath(int32_t slot, const std::string& folder)
{
    if (folder.size() > kMaxStoredLength || slot < 0 || slot >= mCapacity)
        return false;
    if (!folder.empty())
    {
        mPaths[static_cast<size_t>(slot)] = NormalizedFolderText(folder);
        return true;
    }
    mCount = std::max(mCount - 1, 0);
    mPaths[static_cast<size_t>(slot)].clear();
    return true;
}

int32_t FilePathIndexer::GetPath(int32_t slot, std::string& folder) const
{
    if (slot < 0 || slot >= mCapacity || mPaths[static_cast<size_t>(slot)].empty())
        return 3;
    folder = ToGenericPath(Utf8ToPath(mPaths[static_cast<size_t>(slot)]));
    return 0;
}

std::filesystem::path NormalizePath(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    fs::path result;
    size_t pending = 0;
    // Elements from first to last; a trailing separator is an empty element.
    std::vector<fs::path> names(path.begin(), path.end());
    const bool wholeIsDot = names.size() == 1 && names.front() == ".";
    if (wholeIsDot)
        return fs::path(".");
    const size_t rootCount = (path.has_root_name() ? 1u : 0u) + (path.has_root_directory() ? 1u : 0u);
    for (size_t i = names.size(); i-- > 0;)
    {
        const fs::path& name = names[i];
        const bool isRoot = i < rootCount;
        if (!isRoot && (name.empty() || name == "."))
            continue;
        if (!isRoot && name == "..")
        {
            ++pending;
            continue;
        }
        if (!isRoot && pending > 0)
        {
            --pending;
            continue;
        }
        result = result.empty() ? name : name / result;
    }
    // Above the root there is nothing to climb to.
    if (path.has_root_directory())
        return result;
    for (size_t i = 0; i < pending; ++i)
        result = result.empty() ? fs::path("..") : fs::path("..") / result;
    return result;
}

std::filesystem::path WeaklyCanonical(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    if (!path.is_absolute())
        return NormalizePath(path);
    fs::path head = path;
    fs::path tail;
    std::error_code error;
    while (!head.empty() && head != head.root_path())
    {
        const fs::file_status status = fs::status(head, error);
        if (!error && status.type() != fs::file_type::not_found)
            break;
        const fs::path name = head.filename();
        tail = tail.empty() ? name : name / tail;
        head = head.parent_path();
    }
    tail = NormalizePath(tail);
    const fs::path canonicalHead = fs::canonical(head, error);
    if (error)
        return NormalizePath(path);
    return tail.empty() ? canonicalHead : canonicalHead / tail;
}

bool IsPathInside(const std::filesystem::path& path, const std::filesystem::path& root)
{
    if (path.empty() || root.empty() || !path.is_absolute() || !root.is_absolute())
        return false;
    const std::filesystem::path canonicalPath = WeaklyCanonical(path);
    const std::filesystem::path canonicalRoot = WeaklyCanonical(root);
    auto p = canonicalPath.begin();
    for (auto r = canonicalRoot.begin(); r != canonicalRoot.end(); ++r)
    {
        if (r->empty())
            continue; // trailing separator of the root
        if (p == canonicalPath.end() || *p != *r)
            return false;
        ++p;
    }
    return true;
}

bool IsContainedRelativePath(const std::filesystem::path& path)
{
    const std::filesystem::path normalized = NormalizePath(path);
    if (normalized.empty() || normalized.has_root_name() || normalized.has_root_directory())
        return false;
    return *normalized.begin() != "..";
}

std::string GetLowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

} // namespace Corvell::WrapperLib
