#include "basictools/resources/DynamicLibrary.h"

#include "platform/win/WinServices.h"

#include <utility>

namespace Corvell
{

DynamicLibrary::~DynamicLibrary()
{
    Free();
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : mModule(std::exchange(other.mModule, nullptr)), mLastError(std::move(other.mLastError))
{
}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept
{
    if (this != &other)
    {
        Free();
        mModule = std::exchange(other.mModule, nullptr);
        mLastError = std::move(other.mLastError);
    }
    return *this;
}

bool DynamicLibrary::LoadLib(const std::string& path, bool /*flag*/)
{
    std::string error;
    void* handle = Platform::OpenLibrary(path, error);
    if (handle == nullptr)
    {
        mLastError = error;
        return false;
    }
    // An earlier library is not freed here: functions resolved from it may still be in use,
    // so its owner frees it (Free) before reloading.
    mModule = handle;
    return true;
}

void DynamicLibrary::Free() noexcept
{
    Platform::CloseLibrary(std::exchange(mModule, nullptr));
}

void* DynamicLibrary::GetSymbol(const char* name) const noexcept
{
    return Platform::FindLibrarySymbol(mModule, name);
}

} // namespace Corvell
