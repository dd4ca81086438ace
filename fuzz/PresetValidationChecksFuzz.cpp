// The sound-design validation pass's content checks on a preset read from a file: metadata,
// container compatibility and the per-instrument guidelines, which walk its parameter names.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetValidationReport.h"
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/debug/PresetGuidelineChecks.h"
#include "jucecorvelllib/src/debug/PresetMetadataValidation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    static const auto path = KeystrandFuzz::WriteInputFile("ValidatedPreset", {});
    KeystrandFuzz::WriteInputFile("ValidatedPreset", KeystrandFuzz::Bytes(data, size));

    PresetData preset;
    if (!PresetData::ReadPresetFile(path.string(), preset, kPresetReadConvertLegacy))
        return 0;
    PresetValidationReport errors;
    PresetValidationReport warnings;
    bool needsSave = false;
    const std::uint32_t key = preset.mId.mInstrumentKey;
    ValidatePresetMetadata(errors, warnings, preset, GetTypeTree(key), GetCharacteristicTree(key),
                           {preset.mId.mPackName}, needsSave);
    RunGuidelineChecks(errors, warnings, preset, needsSave);
    return 0;
}
