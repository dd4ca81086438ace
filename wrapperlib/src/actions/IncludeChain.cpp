#include "wrapperlib/src/actions/IncludeChain.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/xml_tools/xml_tools.h"

#include <filesystem>
#include <system_error>

namespace Corvell::WrapperLib
{

IncludeChain::Entry::Entry(IncludeChain& chain, const std::string& path) : mChain(chain), mPath(Canonical(path))
{
    mInserted = mChain.mPaths.insert(mPath).second;
}

IncludeChain::Entry::~Entry()
{
    if (mInserted)
        mChain.mPaths.erase(mPath);
}

bool IncludeChain::FindIncludedFile(const JuceCorvellLib::XmlNode& element, std::string& path)
{
    const std::string fileName = xml_tools::GetRequiredAttribute(&element, "filename");
    std::string folder;
    if (!Resources::GetInstance()->FindFile(fileName, folder, false))
    {
        CLog::LogError("description", "[XML] Could not get file: ", fileName);
        return false;
    }
    path = folder + fileName;
    return true;
}

std::string IncludeChain::Canonical(const std::string& path)
{
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    return error ? path : canonical.string();
}

} // namespace Corvell::WrapperLib
