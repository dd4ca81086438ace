#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The folder index of the sample root: the user's own sample folders that the new sample
    browser lists in folder mode, kept in "folder_explorer_path.xml".

    Paths are kept exactly as the import received them and compared as text; the folders
    themselves are never touched through the index. Runs on the message thread.
    @code
    SampleFolderIndex index(samplesManager.GetUserFolder());
    index.AddFolderToIndex("/home/me/Loops");
    for (const std::string& folder : index.ReadFolders())
        ...
    @endcode
*/
class SampleFolderIndex
{
public:
    static constexpr const char* kFileName = "folder_explorer_path.xml";

    /** The index of `samplesRoot`; an empty root stands for no index at all. */
    explicit SampleFolderIndex(std::filesystem::path samplesRoot);

    /** The index file; empty without a sample root. */
    std::filesystem::path GetFilePath() const;

    /** Appends `folder` (an absolute path) unless it is listed already, creating the file
        when it is missing. An empty file, a file without "rootnode" and an unreadable one are
        left alone. */
    void AddFolderToIndex(const std::string& folder);

    /** Removes the first entry of `folder`; true when one was removed (the browser then
        tells the GUI "RemovedFolder"). An empty text matches no entry. */
    bool RemoveFolderFromIndex(const std::string& folder);

    /** The listed folders in file order; empty when the file is missing or unreadable. */
    std::vector<std::string> ReadFolders() const;

private:
    std::filesystem::path mSamplesRoot;
};

} // namespace Corvell::JuceCorvellLib
