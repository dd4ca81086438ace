// MIDI configurations from outside: the state text, a configuration file loaded with its
// includes, and an imported file; then what was read is written and read back; and the user
// controller file read again over an edit of this instance's, as the MIDI menu does.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include <filesystem>
#include <fstream>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    const std::string text = KeystrandFuzz::Bytes(data, size);

    MidiConfigManager manager;
    if (manager.LoadCurrentConfigFromString(text))
    {
        // Whatever was taken in must survive its own round trip.
        MidiConfigManager again;
        if (!again.LoadCurrentConfigFromString(manager.SaveCurrentConfigToString()))
            __builtin_trap();
        for (int32_t ch = 0; ch < MidiAssignmentConfig::kNbChannels; ++ch)
            for (int32_t cc = 0; cc < MidiAssignmentConfig::kNbControllersPerChannel; ++cc)
            {
                const MidiAssignmentInfo info = manager.GetAssignmentForCC(cc, ch, false);
                float value = 0.5f;
                manager.ApplyTakeover(1, cc, ch, info.takeover, info.max, value);
            }
    }

    static const auto path = KeystrandFuzz::WriteInputFile("plugin.prefmidi.xml", {});
    KeystrandFuzz::WriteInputFile("plugin.prefmidi.xml", text);
    MidiConfigManager files;
    files.LoadMIDIConfigs(path.string(), true);
    files.LoadMIDIConfigs(path.string(), false);
    files.LoadFallbackMIDIConfigs(path.string(), [](const std::string& name) { return name == "Volume" ? 3 : -1; }, false);
    files.LoadFallbackMIDIConfigs(path.string(), {}, true);
    // The controllers of the input's controller file, one of them edited, read again over.
    static const std::string user = MidiConfigManager::GetUserControllerConfigPath();
    if (!user.empty())
    {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(user).parent_path(), ignored);
        std::ofstream(user, std::ios::binary | std::ios::trunc) << text;
        files.SetMIDICCAssigned(5, 16, 0, true);
        files.ReloadUserControllerConfigs();
        (void) files.SaveMIDIConfigs(user, true);
        files.ReloadUserControllerConfigs();
    }
    std::string name;
    files.ImportMIDIConfigFromFile(path.string(), name);
    (void) files.SaveCurrentConfigToString();
    return 0;
}
