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

// The path helpers live in basictools; these names stay valid here.
using Corvell::GetLowerExtension;
using Corvell::IsContainedRelativePath;
using Corvell::IsPathInside;
using Corvell::NormalizePath;
using Corvell::WeaklyCanonical;

} // namespace Corvell::WrapperLib
