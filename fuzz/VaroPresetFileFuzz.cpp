// A varo preset file through the varo preset manager's reader: the file is read, the entries are
// reset and every "param" node is applied, as a load from the GUI does.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/actions/VaroPresetManager.h"

#include <fstream>

namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;

const std::filesystem::path& ViewFile()
{
    static const std::filesystem::path path = [] {
        const auto file = KeystrandFuzz::FreshFolder("varo-view") / "view.xml";
        std::ofstream(file) << "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\"/><actions>"
                               "<varo_preset_manager title=\"v\" dont-reload=\"0\">"
                               "<param key=\"a\" name=\"1\"/><param key=\"b\" name=\"2\"/>"
                               "<param key=\"c\" name=\"3\"/><param key=\"d\" name=\"4\"/>"
                               "</varo_preset_manager></actions></rootnode>";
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
    auto* manager = dynamic_cast<VaroPresetManager*>(builder.FindAction("v"));
    if (manager == nullptr)
        return 0;
    const std::filesystem::path path = KeystrandFuzz::WriteInputFile("preset.xml", KeystrandFuzz::Bytes(data, size));
    // Every outcome is a status: nothing may escape.
    (void) manager->LoadInternal(path.string());
    return 0;
}
