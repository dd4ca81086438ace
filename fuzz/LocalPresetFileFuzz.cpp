// A local preset file through the local preset manager: listed in the user bank, loaded into a
// target of four parameters, then deleted (the protection flag is read first).

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/actions/LocalPresetManager.h"

#include <fstream>

namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;

const std::filesystem::path& ViewFile()
{
    static const std::filesystem::path path = [] {
        const auto folder = KeystrandFuzz::FreshFolder("local-view");
        LocalPresetManager::SetRootsOverride(
            LocalPresetManager::Roots {(folder / "data").string(), (folder / "shared").string()});
        std::filesystem::create_directories(folder / "data");
        const auto file = folder / "view.xml";
        std::ofstream(file) << "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\"/><actions>"
                               "<localpresetmanager title=\"l\" extension=\"lp\" path=\"fz\">"
                               "<controlled-block><controlled param=\"1\"/><controlled param=\"2\"/>"
                               "<controlled param=\"3\"/><controlled param=\"4\"/></controlled-block>"
                               "</localpresetmanager></actions></rootnode>";
        return file;
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    SmartComponent root("root");
    root.setSize(100, 100);
    BasicUIBuilder builder(&root);
    if (TryBuildUI(builder, ViewFile().string()).Failed())
        return 0;
    auto* manager = dynamic_cast<LocalPresetManager*>(builder.FindAction("l"));
    if (manager == nullptr || manager->GetUserFolder().empty())
        return 0;
    std::ofstream(manager->GetUserFolder() / "F.lp", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    manager->RefreshPresetLists();
    // Every outcome is an answer and a last error: nothing may escape.
    (void) manager->LoadPreset(0, 0);
    (void) manager->DeletePreset(0);
    return 0;
}
