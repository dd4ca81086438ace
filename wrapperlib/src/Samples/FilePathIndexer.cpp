/*
 * Keeps sample folders in a fixed table of numbered slots. AddPath and SetPath bring text into one
 * normalized form before storing it, which lets AddPath recognise a folder by plain string
 * comparison; GetPath reads a slot back. An empty string in the table marks a free slot.
 */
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
        // The whole table is searched before a free slot is taken: with slot 0 free and "/S" in
        // slot 2, adding "/S/" returns 2 rather than storing it twice.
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
    // The range test comes first because it guards the index. Code 3 is worded "Path not found in
    // indexer" by SampleStatusText; folder is left untouched.
    if (slot < 0 || slot >= mCapacity || mPaths[static_cast<size_t>(slot)].empty())
        return 3;
    folder = ToGenericPath(Utf8ToPath(mPaths[static_cast<size_t>(slot)]));
    return 0;
}

} // namespace Corvell::WrapperLib
