/*
 * Turns a bundle path into a running module and its factory, and takes it down again. The
 * constructor finds the library, opens it, calls ModuleEntry and fetches the factory, throwing at
 * the first step that fails. Unload serves both those failures and the destructor, using the
 * members to tell how far loading got.
 */
#include "tools/modulehost/ModuleLoader.h"

#include <dlfcn.h>

namespace Corvell::Tools
{

namespace
{

using GetFactoryFunction = Steinberg::IPluginFactory* (*)();
using ModuleEntryFunction = bool (*)(void*);
using ModuleExitFunction = bool (*)();

} // namespace

std::filesystem::path ModuleLoader::LibraryOfBundle(const std::filesystem::path& bundleOrLibrary)
{
    std::error_code error;
    if (!std::filesystem::is_directory(bundleOrLibrary, error))
        return bundleOrLibrary;
    std::filesystem::path bundle = bundleOrLibrary;
    // A trailing slash leaves no file name: "/x/Foo.vst3/" first becomes "/x/Foo.vst3", whose stem
    // "Foo" then gives "Contents/x86_64-linux/Foo.so".
    if (!bundle.has_filename())
        bundle = bundle.parent_path();
    return bundle / "Contents" / "x86_64-linux" / (bundle.stem().string() + ".so");
}

ModuleLoader::ModuleLoader(const std::filesystem::path& bundleOrLibrary)
{
    std::error_code error;
    // An absolute path contains a slash, so dlopen opens that very file instead of searching the
    // library directories.
    mLibraryPath = std::filesystem::absolute(LibraryOfBundle(bundleOrLibrary), error);
    if (error || !std::filesystem::is_regular_file(mLibraryPath, error))
        throw ModuleLoadError("no module library at " + LibraryOfBundle(bundleOrLibrary).string());

    int flags = RTLD_NOW | RTLD_LOCAL;
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker runs at exit: the module must still be mapped for the process-wide
    // objects it keeps on purpose to stay reachable, and for its frames to have names.
    flags |= RTLD_NODELETE;
#endif
    mHandle = dlopen(mLibraryPath.c_str(), flags);
    if (mHandle == nullptr)
    {
        // dlerror clears its message when read, so it is called once and kept.
        const char* reason = dlerror();
        throw ModuleLoadError("cannot load " + mLibraryPath.string() + ": " + (reason ? reason : "unknown error"));
    }

    auto entry = reinterpret_cast<ModuleEntryFunction>(FindSymbol("ModuleEntry"));
    if (entry == nullptr)
    {
        // A constructor that throws gets no destructor call, so each failure has to unload by
        // itself. With mEntered still false, ModuleExit is skipped.
        Unload();
        throw ModuleLoadError(mLibraryPath.string() + " does not export ModuleEntry");
    }
    if (!entry(mHandle))
    {
        Unload();
        throw ModuleLoadError("ModuleEntry of " + mLibraryPath.string() + " failed");
    }
    mEntered = true;

    auto getFactory = reinterpret_cast<GetFactoryFunction>(FindSymbol("GetPluginFactory"));
    if (getFactory == nullptr)
    {
        Unload();
        throw ModuleLoadError(mLibraryPath.string() + " does not export GetPluginFactory");
    }
    mFactory = getFactory();
    if (mFactory == nullptr)
    {
        Unload();
        throw ModuleLoadError("GetPluginFactory of " + mLibraryPath.string() + " returned no factory");
    }
}

ModuleLoader::~ModuleLoader()
{
    Unload();
}

void* ModuleLoader::FindSymbol(const char* name) const noexcept
{
    return mHandle != nullptr ? dlsym(mHandle, name) : nullptr;
}

void ModuleLoader::Unload() noexcept
{
    // The factory's code lives in the library, so release and ModuleExit must come before dlclose.
    // Resetting each member makes a second call do nothing.
    if (mFactory != nullptr)
    {
        mFactory->release();
        mFactory = nullptr;
    }
    if (mEntered)
    {
        if (auto exit = reinterpret_cast<ModuleExitFunction>(FindSymbol("ModuleExit")))
            exit();
        mEntered = false;
    }
    if (mHandle != nullptr)
    {
        dlclose(mHandle);
        mHandle = nullptr;
    }
}

} // namespace Corvell::Tools
