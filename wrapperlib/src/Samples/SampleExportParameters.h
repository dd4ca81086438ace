#pragma once

#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** How an instrument's samples travel with exported and imported presets. Plain record. */
struct SampleExportParameters
{
    std::vector<std::string> mSampleParams;    ///< sample parameter names, in declaration order
    std::vector<std::string> mProcessorParams; ///< processor path parameter names, paired by index
    std::vector<std::string> mIgnoredExtensions;
    std::vector<std::string> mIgnoredFolders;
    std::vector<std::string> mExportSubfolders; ///< per sample slot, the folder under "User"
    std::string mUserSamplesFolder;             ///< may be empty
    bool mFullInAppExport = false;
    /** Accepted sample extensions (with their dot); a full path is exported only with one of
        them. Empty means ".wav" alone. */
    std::vector<std::string> mAcceptedExtensions;
};

} // namespace Corvell::WrapperLib
