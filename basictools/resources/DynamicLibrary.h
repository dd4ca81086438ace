#pragma once

/** A library loaded at run time, owned by the object that uses it.
    @code
    Corvell::DynamicLibrary engine;
    if (!engine.LoadLib(Corvell::Resources::GetSharedLibraryPath("engine"), false))
        CORVELL_LOG_ERROR("init", "Library not loaded - Error : ", engine.GetLastLoadError());
    auto* factory = reinterpret_cast<Factory*>(engine.GetSymbol("GetProcessorFactory"));
    @endcode

    Paths must be absolute, or a bare soname of a system library ("libsqlite3.so.0"); nothing
    is loaded from the current directory.
*/

#include <string>

namespace Corvell
{

class DynamicLibrary
{
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();

    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;

    /** Loads the library at `path`; true when a handle was obtained. `flag` has no effect.
        A library already held is not freed: call Free() before loading another. */
    bool LoadLib(const std::string& path, bool flag);

    /** Frees the library held, if any. */
    void Free() noexcept;

    /** The module handle; null while nothing is loaded. */
    void* GetHandle() const noexcept { return mModule; }

    /** The address of an exported symbol, or null. */
    void* GetSymbol(const char* name) const noexcept;

    /** The reason of the last failed load. */
    const std::string& GetLastLoadError() const noexcept { return mLastError; }

private:
    void* mModule = nullptr;
    std::string mLastError;
};

} // namespace Corvell
