// Bulk rewriting of the selection's presets: names, multi conversion, macros, effect values,
// variations and instrument keys.

#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include <algorithm>
#include <filesystem>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
// The record takes the name and bank of the file it comes from, as the database does, so the
// rewrite writes the file it read even when the name stored inside disagrees.
constexpr std::uint32_t kReadOptions = kPresetReadCheckFileSystem | kPresetReadConvertLegacy;
constexpr std::string_view kFxBusPrefix = "FXBus";

double Step(std::size_t count) { return count == 0 ? 0.0 : 1.0 / static_cast<double>(count); }
} // namespace

void SoundDesignerModeController::RewriteFailures::Add(const std::string& text)
{
    if (mCount++ == 0)
        mFirst = text;
}

void SoundDesignerModeController::FinishRewrite(const RewriteFailures& failures, const std::string& doneText)
{
    if (failures.mCount == 0)
        SetMessage(Success, doneText);
    else if (failures.mCount == 1)
        SetMessage(Error, failures.mFirst);
    else
        SetMessage(Error, failures.mFirst + " and " + std::to_string(failures.mCount - 1) + " more failures");
}

bool SoundDesignerModeController::SaveRewrittenPreset(const PresetData& preset, const std::string& oldPath,
                                                      RewriteFailures& failures)
{
    std::string written;
    if (SaveReplacingFile(preset, oldPath, written))
        return true;
    failures.Add("Error when saving preset " + preset.mId.mName);
    SetMessage(Error, "Error when saving preset " + preset.mId.mName);
    return false;
}

bool SoundDesignerModeController::ReadSelectedPreset(const PresetDataId& id, PresetData& preset, std::string& path)
{
    path = PresetFilePath(id);
    return !path.empty() && PresetData::ReadPresetFile(path, preset, kReadOptions);
}

void SoundDesignerModeController::AddAffix(bool prefix, bool add, const std::string& affix)
{
    SetMessage(Warning, "Setting Affix");
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    const double step = Step(presets.size());
    RewriteFailures failures;
    for (const PresetDataId& id : presets)
    {
        if (mTaskState.load() == CancelRequested)
            return;
        PresetData preset;
        std::string path;
        if (!ReadSelectedPreset(id, preset, path))
        {
            SetMessage(Error, "Error when loading preset");
            failures.Add("Error when loading preset");
            mProgress = mProgress.load() + step;
            continue;
        }
        std::string& name = preset.mId.mName;
        if (add)
            name = prefix ? affix + name : name + affix;
        else if (const auto at = affix.empty() ? std::string::npos : name.find(affix); at != std::string::npos)
            name.erase(at, affix.size());
        SaveRewrittenPreset(preset, path, failures);
        mProgress = mProgress.load() + step;
    }
    FinishRewrite(failures, "Affix Changed");
}

void SoundDesignerModeController::CapitalizePresetNames()
{
    SetMessage(Warning, "Setting AAA -> Aaa");
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    const double step = Step(presets.size());
    RewriteFailures failures;
    for (const PresetDataId& id : presets)
    {
        if (mTaskState.load() == CancelRequested)
            return;
        PresetData preset;
        std::string path;
        if (!ReadSelectedPreset(id, preset, path))
        {
            SetMessage(Error, "Error when loading preset");
            failures.Add("Error when loading preset");
            mProgress = mProgress.load() + step;
            continue;
        }
        bool inWord = false;
        for (char& c : preset.mId.mName)
        {
            if (c == ' ' || c == '_')
            {
                inWord = false;
            }
            else if (c >= 'A' && c <= 'Z')
            {
                if (inWord)
                    c = static_cast<char>(c - 'A' + 'a');
                inWord = true;
            }
        }
        SaveRewrittenPreset(preset, path, failures);
        mProgress = mProgress.load() + step;
    }
    FinishRewrite(failures, "Conversion Done");
}

void SoundDesignerModeController::ConvertToMulti()
{
    SetMessage(Warning, "Converting to Multi");
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    const double step = Step(presets.size());
    RewriteFailures failures;
    for (const PresetDataId& id : presets)
    {
        if (mTaskState.load() == CancelRequested)
            return;
        PresetData preset;
        std::string path;
        if (!ReadSelectedPreset(id, preset, path))
        {
            SetMessage(Error, "Error when loading preset " + preset.mId.mName);
            return;
        }
        if (preset.mId.mInstrumentKey == kContainerKeySecondGeneration)
            continue;
        preset.ConvertPresetToPatcherySlot(1, eMode_Multi);
        SaveRewrittenPreset(preset, path, failures);
        mProgress = mProgress.load() + step;
    }
    FinishRewrite(failures, "Conversion Done");
}

void SoundDesignerModeController::ResetMacros(std::optional<std::uint32_t> macroIndex)
{
    SetMessage(Warning, "Reseting Macros");
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    const double step = Step(presets.size());
    RewriteFailures failures;
    for (const PresetDataId& id : presets)
    {
        PresetData preset;
        std::string path;
        if (!ReadSelectedPreset(id, preset, path))
        {
            SetMessage(Error, "Error when loading preset " + preset.mId.mName);
            return;
        }
        // Saved without its macros, a preset the instrument did not take would lose them.
        if (!ResetPresetMacros(preset, macroIndex))
            return;
        SaveRewrittenPreset(preset, path, failures);
        mProgress = mProgress.load() + step;
    }
    FinishRewrite(failures, "Reset Macros Done");
}

bool SoundDesignerModeController::ResetPresetMacros(PresetData& preset, std::optional<std::uint32_t> macroIndex)
{
    // One macro of a single preset is reset as slot 1 of a multi preset, then brought back.
    const bool converted = preset.mId.mInstrumentKey != kContainerKeySecondGeneration && macroIndex.has_value()
                           && preset.ConvertPresetToPatcherySlot(1, eMode_Single);
    const bool twoParts = preset.mId.IsTwoPartPreset();
    preset.RemoveMacrosParameters(0, macroIndex);
    if (!(twoParts && macroIndex))
    {
        preset.RemoveMacrosParameters(1, macroIndex);
        preset.RemoveMacrosParameters(2, macroIndex);
    }
    if (!twoParts && !macroIndex)
        return true;

    if (!mPresetManager->ApplyPresetData(preset))
    {
        SetMessage(Error, "Error when loading preset " + preset.mId.mName);
        if (converted)
            preset.ConvertPatcherySlotToPluginSingle(1, false);
        return false;
    }
    PresetLoadRequest request;
    request.mAsync = 0;
    if (twoParts)
    {
        mPresetManager->GenerateDefaultMacros(1, request);
        mPresetManager->GenerateDefaultMacros(2, request);
    }
    else
    {
        for (std::int32_t slot = 0; slot <= 2; ++slot)
            mPresetManager->ReloadSlotMapping(slot, request);
    }
    PresetData current = mPresetManager->GetCurrentPresetData();
    if (twoParts && !macroIndex)
    {
        current.RemoveMacrosParameters(1);
        current.RemoveMacrosParameters(2);
    }
    if (converted)
        current.ConvertPatcherySlotToPluginSingle(1, false);
    preset.mParameters = std::move(current.mParameters);
    preset.mStringParameters = std::move(current.mStringParameters);
    preset.mId = std::move(current.mId);
    preset.mChildren = std::move(current.mChildren);
    preset.mSlotChildren = std::move(current.mSlotChildren);
    return true;
}

void SoundDesignerModeController::RenameMacros(std::optional<std::uint32_t> macroIndex)
{
    SetMessage(Warning, "Renaming Macros " + (macroIndex ? std::to_string(*macroIndex + 1) : std::string("All")));
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    const double step = Step(presets.size());
    for (const PresetDataId& id : presets)
    {
        PresetData preset;
        std::string path;
        if (!ReadSelectedPreset(id, preset, path))
        {
            SetMessage(Error, "Error when loading preset " + preset.mId.mName);
            return;
        }
        preset.ResetMacroNames(macroIndex);
        if (!PresetData::WritePresetFile(path, preset))
        {
            SetMessage(Error, "Error when saving preset " + preset.mId.mName);
            return;
        }
        mProgress = mProgress.load() + step;
    }
    SetMessage(Success, "Rename Macros Done");
}

void SoundDesignerModeController::DuplicateFxFromBase(const std::string& baseName)
{
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    PresetData base;
    for (const PresetDataId& id : presets)
    {
        std::string path;
        if (id.mName == baseName)
            ReadSelectedPreset(id, base, path);
    }
    if (base.mId.mName.empty() || base.mId.mPackName.empty())
    {
        SetMessage(Error, "Base Preset " + baseName + " not initialized");
        return;
    }
    SetMessage(Warning, "Duplicate FX from " + baseName);
    const double step = Step(presets.size());
    RewriteFailures failures;
    for (const PresetDataId& id : presets)
    {
        if (id.mName == baseName)
            continue;
        if (mTaskState.load() == CancelRequested)
            return;
        PresetData preset;
        std::string path;
        if (!ReadSelectedPreset(id, preset, path))
        {
            SetMessage(Error, "Error when loading preset " + id.mName);
            return;
        }
        if (preset.mId.mInstrumentKey != kContainerKeySecondGeneration)
        {
            SetMessage(Error, "Preset " + preset.mId.mName + " must be an Patchery preset");
            continue;
        }
        for (const auto& [name, value] : base.mParameters)
            if (name.starts_with(kFxBusPrefix))
                preset.mParameters[name] = value;
        SaveRewrittenPreset(preset, path, failures);
        mProgress = mProgress.load() + step;
    }
    FinishRewrite(failures, "Duplicate FX from " + baseName + ": OK");
}

std::string SoundDesignerModeController::FormatVariationProgress() const
{
    const int left = mVariationsTotal - mVariationsCreated - mVariationsReplaced;
    return "(Presets :" + std::to_string(mVariationsCreated) + " created, " + std::to_string(mVariationsReplaced)
           + " replaced, " + std::to_string(left) + " left)";
}

void SoundDesignerModeController::ConvertToVariation(const std::string& variation)
{
    if (variation.empty())
    {
        SetMessage(Error, "Variation is empty.");
        return;
    }
    const auto productKey = static_cast<std::uint32_t>(mProductInstrumentKey);
    if (!IsEffectInstrument(productKey))
    {
        SetMessage(Error, "This instrument is not an FX.");
        return;
    }
    const InstrumentVariationInfo* variations = FindInstrumentVariations(productKey);
    if (variations == nullptr || variations->mShowVariationsInBrowser)
    {
        SetMessage(Error, "This instrument doesn't have variations or they are visible in the browser.");
        return;
    }
    const auto& names = variations->mVariationNames;
    const auto found = std::find(names.begin(), names.end(), variation);
    if (found == names.end())
    {
        SetMessage(Error, "Variation " + variation + " is not a valid variation.");
        return;
    }
    const auto index = static_cast<std::int32_t>(found - names.begin());
    const float value = names.size() == 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(names.size() - 1);

    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    mVariationsCreated = 0;
    mVariationsReplaced = 0;
    mVariationsTotal = static_cast<int>(presets.size());
    const double step = Step(presets.size());
    SetMessage(Warning, "Converting to variation " + variation);
    RewriteFailures failures;
    for (const PresetDataId& id : presets)
    {
        if (mTaskState.load() == CancelRequested)
        {
            SetMessage(Warning, "Convertion cancelled " + FormatVariationProgress());
            return;
        }
        PresetData preset;
        std::string path;
        if (!ReadSelectedPreset(id, preset, path))
        {
            SetMessage(Error, "Error when loading preset " + path + ". " + FormatVariationProgress());
            return;
        }
        preset.mId.mVariationIndex = index;
        preset.mId.mPackName = variation;
        preset.mParameters[std::string(variations->mParameterName)] = value;
        // Saved over an existing variation file, which then counts as replaced; the preset's
        // earlier file stays where it was.
        PresetDataId target = preset.mId;
        target.mIsFactory = mPresetManager->IsSoundDesignMode();
        const std::string targetPath = mPresetManager->GetPresetSavePath(target);
        std::error_code error;
        const bool existed = !targetPath.empty() && fs::exists(Utf8ToPath(targetPath), error);
        if (SavePreset(preset))
            ++(existed ? mVariationsReplaced : mVariationsCreated);
        else
            failures.Add("Error when saving preset " + preset.mId.mName);
        mProgress = mProgress.load() + step;
    }
    if (failures.mCount == 0)
        SetMessage(Success, "Convert to Variation" + variation + ": OK " + FormatVariationProgress());
    else
        SetMessage(Error, failures.mFirst + ". " + FormatVariationProgress());
}

void SoundDesignerModeController::ChangeInstrumentId(std::uint32_t instrumentKey)
{
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    RewriteFailures failures;
    for (const PresetDataId& id : presets)
    {
        PresetData preset;
        std::string path;
        if (!ReadSelectedPreset(id, preset, path))
        {
            SetMessage(Error, "Error when loading preset");
            failures.Add("Error when loading preset");
            continue;
        }
        preset.mId.mInstrumentKey = instrumentKey;
        SaveRewrittenPreset(preset, path, failures);
    }
    if (!presets.empty())
        FinishRewrite(failures,
                      "Instrument ID changed to " + GetInstrumentTableName(instrumentKey) + " - Please reload the bank");
}

void SoundDesignerModeController::CheckSameInstrument()
{
    std::uint32_t reference = 0;
    for (const PresetDataId& id : TakePresetsToWorkOn())
    {
        PresetData preset;
        std::string path;
        ReadSelectedPreset(id, preset, path);
        const std::uint32_t key = preset.mId.mInstrumentKey;
        if (reference == 0)
            reference = key;
        if (key != reference)
        {
            mInstrumentChecked = false;
            return;
        }
    }
    mInstrumentChecked = true;
    if (reference == kContainerKeySecondGeneration)
        mInstrumentIsMulti = true;
}

} // namespace Corvell::JuceCorvellLib
