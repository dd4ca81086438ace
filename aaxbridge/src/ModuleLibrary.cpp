#include "aaxbridge/src/IFakeHost.h"

#include <dlfcn.h>

bool LoadModuleLibrary(ModuleLibrary& library, const std::string& path)
{
    library.mError.clear();
    int flags = RTLD_NOW | RTLD_LOCAL;
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker runs at exit and needs the module's frames still mapped.
    flags |= RTLD_NODELETE;
#endif
    // An empty name would give the main program's handle.
    library.mHandle = path.empty() ? nullptr : dlopen(path.c_str(), flags);
    if (library.mHandle == nullptr)
    {
        const char* reason = path.empty() ? "no module path" : dlerror();
        library.mError = reason != nullptr ? reason : "unknown error";
    }
    return library.mHandle != nullptr;
}

void FreeModuleLibrary(ModuleLibrary& library) noexcept
{
    if (library.mHandle != nullptr)
        dlclose(library.mHandle);
    library.mHandle = nullptr;
}
