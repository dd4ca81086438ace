// The sample folder index "folder_explorer_path.xml": reading it, and adding and removing
// entries in a file of any content.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Samples/SampleFolderIndex.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Corvell::JuceCorvellLib::SampleFolderIndex;
    const auto file = KeystrandFuzz::WriteInputFile(SampleFolderIndex::kFileName, KeystrandFuzz::Bytes(data, size));
    SampleFolderIndex index(file.parent_path());
    const auto folders = index.ReadFolders();
    for (const std::string& folder : folders)
        if (folder.empty())
            std::abort(); // entries without a path are skipped
    if (index.RemoveFolderFromIndex(""))
        std::abort();
    if (!folders.empty())
        (void) index.RemoveFolderFromIndex(folders.front());
    index.AddFolderToIndex("/fuzz/folder");
    return 0;
}
