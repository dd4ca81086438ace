#pragma once

// The repository's instrument and GUI files named to the resource locator for the GUI tests.

#include "tests/talvor/controller/ControllerTestSupport.h"

#include <filesystem>

namespace KeystrandTest
{

inline std::filesystem::path RepositoryResources()
{
    return std::filesystem::path(KEYSTRAND_SOURCE_DIR) / "resources";
}

/** The repository's instrument and GUI files under this program's module name, found before
    the controller tests' own folder. Once per process; call before StartController. */
inline void SetUpGuiResources()
{
    namespace fs = std::filesystem;
    static const bool done = [] {
        AddResourcesFolder("gui-resources", [](const fs::path& folder) {
            const std::string module = ModuleResourceName();
            fs::copy_file(RepositoryResources() / "keystrand_vst3.xml", folder / (module + ".xml"));
            fs::copy_file(RepositoryResources() / "keystrand_vst3_gui.xml", folder / (module + "_gui.xml"));
            fs::copy(RepositoryResources() / "gui_xml", folder / "gui_xml", fs::copy_options::recursive);
        });
        return true;
    }();
    (void) done;
}

} // namespace KeystrandTest
