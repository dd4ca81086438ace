#pragma once

/** A local stand-in for the outside account service: it delivers the store's pack list from
    the file "packs.json" of a folder, the way the plug-in hands a delivery to the store.

    A preset manager answers `RequestStorePacks` by calling DeliverPackList on the message
    thread; tests and offline builds use it in place of the service.
    @code
    LocalStoreService service(folder);
    if (!service.DeliverPackList(presets))
        ...;   // no store controller, a busy database or an unreadable list
    @endcode
*/

#include <filesystem>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;

class LocalStoreService
{
public:
    static constexpr const char* kPackListFile = "packs.json";

    explicit LocalStoreService(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    /** Reads the list and gives it to the store controller of `presets`; false (and nothing
        stored) when there is no store controller, its database is being populated, or the
        list cannot be read. */
    bool DeliverPackList(IPresetManager& presets) const;

    const std::filesystem::path& GetFolder() const noexcept { return mFolder; }

private:
    std::filesystem::path mFolder;
};

} // namespace Corvell::JuceCorvellLib
