// MIDI configurations from outside: the state text, a configuration file loaded with its
// includes, and an imported file; then what was read is written and read back.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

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
    std::string name;
    files.ImportMIDIConfigFromFile(path.string(), name);
    (void) files.SaveCurrentConfigToString();
    return 0;
}
