// A varo preset file through the varo preset manager's reader: the file is read, the entries are
// reset and every "param" node is applied, as a load from the GUI does.

#include "fuzz/support/FuzzActionView.h"

#include "jucecorvelllib/src/actions/VaroPresetManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    static const std::filesystem::path view = KeystrandFuzz::FuzzActionView::WriteView(
        "varo-view", "<varo_preset_manager title=\"v\"><param key=\"a\" name=\"1\"/><param key=\"b\" name=\"2\"/>"
                     "<param key=\"c\" name=\"3\"/><param key=\"d\" name=\"4\"/></varo_preset_manager>");
    const KeystrandFuzz::FuzzActionView built(view);
    auto* manager = built.Find<Corvell::JuceCorvellLib::VaroPresetManager>("v");
    if (manager == nullptr)
        return 0;
    const std::filesystem::path path = KeystrandFuzz::WriteInputFile("preset.xml", KeystrandFuzz::Bytes(data, size));
    // Every outcome is a status: nothing may escape.
    (void) manager->LoadInternal(path.string());
    return 0;
}
