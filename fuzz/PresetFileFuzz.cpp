// Preset files: the full reader with every option, the identifier reader and the validator's
// header check.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetValidationReport.h"

// Puts the input in one file and hands its path to three readers in turn, each filling an object
// of its own. Their results go unchecked, and an exception that leaves a reader is not caught
// here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    // The path is kept from the first call; later runs rewrite the same name.
    static const auto path = KeystrandFuzz::WriteInputFile("Preset", {});
    KeystrandFuzz::WriteInputFile("Preset", KeystrandFuzz::Bytes(data, size));

    PresetData preset;
    PresetData::ReadPresetFile(path.string(), preset,
                               kPresetReadCheckFileSystem | kPresetReadConvertLegacy);
    PresetDataId id;
    PresetData::ReadPresetId(path.string(), id, kPresetReadCheckFileSystem | kPresetReadConvertLegacy);
    PresetValidationReport report;
    PresetArchiveHeaderCheck(report, path.string());
    return 0;
}
