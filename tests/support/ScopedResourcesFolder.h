#pragma once

#include "basictools/resources/Resources.h"

#include <filesystem>
#include <string>

namespace KeystrandTest
{

/** Sets the process's resources folder for one test and restores the previous one. */
class ScopedResourcesFolder
{
public:
    explicit ScopedResourcesFolder(const std::filesystem::path& folder)
        : mPrevious(Corvell::Resources::GetInstance()->GetResourcesFolder())
    {
        Corvell::Resources::GetInstance()->SetResourcesFolder(folder.string());
    }
    ~ScopedResourcesFolder() { Corvell::Resources::GetInstance()->SetResourcesFolder(mPrevious); }

    ScopedResourcesFolder(const ScopedResourcesFolder&) = delete;
    ScopedResourcesFolder& operator=(const ScopedResourcesFolder&) = delete;

private:
    std::string mPrevious;
};

} // namespace KeystrandTest
