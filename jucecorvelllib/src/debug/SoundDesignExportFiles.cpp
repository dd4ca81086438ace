#include "jucecorvelllib/src/debug/SoundDesignExportFiles.h"

#include "basictools/resources/Paths.h"
#include "basictools/stlutils/FileNameCheck.h"

namespace Corvell::JuceCorvellLib
{

std::string BuildExportFilePath(const std::string& folder, const std::string& fileName)
{
    const std::filesystem::path root = Utf8ToPath(folder);
    // A relative folder would resolve against whatever the host's current folder is.
    if (folder.empty() || !root.is_absolute() || !IsSafeFileName(fileName))
        return {};
    return ToGenericPath(root / Utf8ToPath(fileName));
}

} // namespace Corvell::JuceCorvellLib
