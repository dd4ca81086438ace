#pragma once

/** Loads a VST3 module the way a Linux host does: dlopen of the library inside the bundle,
    ModuleEntry with the library handle, then the factory; the destructor undoes it in reverse.
    @code
    Corvell::Tools::ModuleLoader module(bundlePath);      // throws ModuleLoadError
    Steinberg::IPluginFactory* factory = module.GetFactory();
    @endcode
*/

#include "pluginterfaces/base/ipluginbase.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Corvell::Tools
{

/** A module that could not be loaded; the message says which step failed and why. */
class ModuleLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ModuleLoader
{
public:
    /** `bundleOrLibrary`: a "<name>.vst3" bundle folder, or the shared library itself. */
    explicit ModuleLoader(const std::filesystem::path& bundleOrLibrary);
    ~ModuleLoader();

    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    /** The library of a bundle: <bundle>/Contents/x86_64-linux/<bundle name>.so; a path that is
        not a folder is returned as it is. */
    static std::filesystem::path LibraryOfBundle(const std::filesystem::path& bundleOrLibrary);

    /** The factory, held by the loader (one reference, released before the module exits). */
    Steinberg::IPluginFactory* GetFactory() const noexcept { return mFactory; }

    /** An exported symbol of the module, or null. */
    void* FindSymbol(const char* name) const noexcept;

    const std::filesystem::path& GetLibraryPath() const noexcept { return mLibraryPath; }
    void* GetHandle() const noexcept { return mHandle; }

private:
    void Unload() noexcept;

    std::filesystem::path mLibraryPath;
    void* mHandle = nullptr;
    bool mEntered = false;
    Steinberg::IPluginFactory* mFactory = nullptr;
};

} // namespace Corvell::Tools
