#include "wrapperlib/src/actions/IncludeChain.h"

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

std::string IncludeChain::Canonical(const std::string& path)
{
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    return error ? path : canonical.string();
}

} // namespace Corvell::WrapperLib
