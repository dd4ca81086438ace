// A local preset file through the local preset manager: listed in the user bank, loaded into a
// target of four parameters, then deleted (the protection flag is read first).

#include "fuzz/support/FuzzActionView.h"

#include "jucecorvelllib/src/actions/LocalPresetManager.h"

using Corvell::JuceCorvellLib::LocalPresetManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    static const std::filesystem::path view = [] {
        const auto roots = KeystrandFuzz::FreshFolder("local-roots");
        LocalPresetManager::SetRootsOverride(LocalPresetManager::Roots {roots.string(), (roots / "shared").string()});
        return KeystrandFuzz::FuzzActionView::WriteView(
            "local-view", "<localpresetmanager title=\"l\" extension=\"lp\" path=\"fz\"><controlled-block>"
                          "<controlled param=\"1\"/><controlled param=\"2\"/><controlled param=\"3\"/>"
                          "<controlled param=\"4\"/></controlled-block></localpresetmanager>");
    }();
    const KeystrandFuzz::FuzzActionView built(view);
    auto* manager = built.Find<LocalPresetManager>("l");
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
