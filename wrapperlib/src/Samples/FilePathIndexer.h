#pragma once

#include "basictools/resources/Paths.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** The table of registered sample folders: at most 16 folders, each in a numbered slot.

    Folders are kept as the generic text of their lexically normalized path, so the same
    folder registered twice ("/S/", "/S") lands in the same slot.
    @code
    FilePathIndexer folders;
    int32_t slot = -1;
    folders.AddPath("/home/me/Samples/", slot);   // slot 0
    std::string folder;
    folders.GetPath(slot, folder);                 // "/home/me/Samples"
    @endcode
*/
class FilePathIndexer
{
public:
    static constexpr int32_t kSlotCount = 16;
    static constexpr size_t kMaxStoredLength = 260;
    static constexpr size_t kMaxAddedLength = 258;

    FilePathIndexer();
    virtual ~FilePathIndexer();

    /** Registers `folder` or finds the slot that already holds it. False (slot -1) for a text
        over 258 bytes or a full table; false with `slot` untouched when no slot is free. */
    bool AddPath(const std::string& folder, int32_t& slot);

    /** Replaces the folder of `slot`; an empty folder frees it. False for a bad slot or a
        text over 260 bytes. */
    bool SetPath(int32_t slot, const std::string& folder);

    /** 0 and the slot's folder, or 3 when the slot is out of range or free. */
    int32_t GetPath(int32_t slot, std::string& folder) const;

    /** Occupied slots as counted by AddPath and SetPath (never recomputed). */
    int32_t GetCount() const noexcept { return mCount; }
    int32_t GetCapacity() const noexcept { return mCapacity; }

private:
    int32_t mCount = 0;
    int32_t mCapacity = kSlotCount;
    std::vector<std::string> mPaths;
};

/** Lexical normalization: drops "." elements and empty ones, folds "name/.." pairs and keeps
    leading ".." elements. The file system is not consulted. */
std::filesystem::path NormalizePath(const std::filesystem::path& path);

/** The canonical form of the existing leading part of an absolute path, followed by the
    normalized rest. A relative path is only normalized: nothing resolves against the
    current directory. Never throws; a file-system error gives the normalized path. */
std::filesystem::path WeaklyCanonical(const std::filesystem::path& path);

/** Whether `path` lies inside `root` (or is it), comparing whole path elements of both
    weakly canonical forms. False when either is relative or empty. */
bool IsPathInside(const std::filesystem::path& path, const std::filesystem::path& root);

/** Whether `path`'s lexically normalized form is relative and does not climb out with "..". */
bool IsContainedRelativePath(const std::filesystem::path& path);

/** The extension of `path` with its dot, lower-cased byte by byte. */
std::string GetLowerExtension(const std::filesystem::path& path);

} // namespace Corvell::WrapperLib
