#pragma once

// The repository's instrument and GUI files, the bundle's fonts and the factory presets with
// their featured list named to the resource locator for the GUI tests.

#include "tests/talvor/controller/ControllerTestSupport.h"

#include <filesystem>
#include <system_error>

namespace KeystrandTest
{

inline std::filesystem::path RepositoryResources()
{
    return std::filesystem::path(KEYSTRAND_SOURCE_DIR) / "resources";
}

/** The featured list the GUI tests' bundle ships: its first item is the preset a new instance
    opens on. */
inline std::filesystem::path BundledFeaturedList()
{
    return ControllerBundle() / "Contents" / "Resources" / "preset" / "Keystrand" / "presets.featured.xml";
}

/** The repository's instrument and GUI files under this program's module name, and its factory
    presets, found before the controller tests' own folder. Once per process; call before
    StartController. */
inline void SetUpGuiResources()
{
    namespace fs = std::filesystem;
    static const bool done = [] {
        AddResourcesFolder("gui-resources", [](const fs::path& folder) {
            const std::string module = ModuleResourceName();
            fs::copy_file(RepositoryResources() / "keystrand_vst3.xml", folder / (module + ".xml"));
            fs::copy_file(RepositoryResources() / "keystrand_vst3_gui.xml", folder / (module + "_gui.xml"));
            fs::copy(RepositoryResources() / "gui_xml", folder / "gui_xml", fs::copy_options::recursive);
#ifdef KEYSTRAND_STANDIN_RESOURCES
            // The fonts every bundle ships.
            fs::copy(fs::path(KEYSTRAND_STANDIN_RESOURCES) / "fonts", folder / "fonts", fs::copy_options::recursive);
#endif
        });
        // The factory presets where the bundle has them, so that the browser has banks to show.
        const fs::path factory = ControllerBundle() / "Contents" / "Resources" / "preset" / "Keystrand" / "Factory";
        fs::create_directories(factory);
        fs::copy(RepositoryResources() / "presets", factory, fs::copy_options::recursive | fs::copy_options::skip_existing);
        fs::copy_file(RepositoryResources() / "presets.featured.xml", BundledFeaturedList(), fs::copy_options::skip_existing);
        // The tutorials where the bundle has them: the tutorial action reads them below its resources.
        const fs::path tutorials = ControllerBundle() / "Contents" / "Resources" / "gui_xml" / "tutorials";
        fs::create_directories(tutorials);
        fs::copy(RepositoryResources() / "gui_xml" / "tutorials", tutorials,
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        // The help pages where the bundle has them: the help entries open them from there.
        const fs::path help = ControllerBundle() / "Contents" / "Resources" / "help";
        fs::create_directories(help);
        fs::copy(RepositoryResources() / "help", help, fs::copy_options::recursive | fs::copy_options::skip_existing);
        return true;
    }();
    (void) done;
}

/** While it lives the bundle ships no featured list, so an instance started meanwhile opens with
    no preset loaded; the list comes back when it goes. */
class ScopedWithoutFeaturedList
{
public:
    ScopedWithoutFeaturedList()
    {
        SetUpGuiResources();
        std::filesystem::rename(BundledFeaturedList(), Aside());
    }
    ~ScopedWithoutFeaturedList()
    {
        std::error_code error;
        std::filesystem::rename(Aside(), BundledFeaturedList(), error);
    }
    ScopedWithoutFeaturedList(const ScopedWithoutFeaturedList&) = delete;
    ScopedWithoutFeaturedList& operator=(const ScopedWithoutFeaturedList&) = delete;

private:
    static std::filesystem::path Aside() { return BundledFeaturedList().string() + ".aside"; }
};

/** Deletes the preferences the instances of a test saved, its GUI size among them: the data
    root is the test program's, and the next test's editor opens as a new user's does (on a
    display a saved size would choose its size). Call once no instance is left. */
inline void ForgetPreferences()
{
    RemoveTestPath(Corvell::Resources::GetInstance()->GetPreferencesFolder());
}

} // namespace KeystrandTest
