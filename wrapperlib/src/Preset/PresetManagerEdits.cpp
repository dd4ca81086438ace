// What the plug-in's preset manager adds to editing and saving: the store fields a save
// drops, the conversions refused during a load, the instrument-60 rule, the samples check of
// the sound-design tools and the import of SysEx dumps.

#include "wrapperlib/src/Preset/PresetManager.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Preset/ISysExImporter.h"
#include "wrapperlib/src/Samples/PresetSamples.h"
#include "wrapperlib/src/Samples/SampleExportHelper.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace Corvell::WrapperLib
{

namespace
{
/** The container whose single presets become multi when a part-only parameter is edited. */
constexpr uint32_t kPartMappedContainerKey = 60;
/** Instruments whose presets the samples check looks at. */
constexpr std::array<int32_t, 22> kSampleCheckedInstruments = { 15, 22, 26, 34, 35, 52, 53, 60, 66, 67, 69,
                                                                71, 75, 77, 78, 82, 84, 86, 87, 89, 96, 101 };
/** Characters file names refuse on some systems: removed from SysEx preset names. */
constexpr std::string_view kSysExRefusedCharacters = "\\/:*?\"<>|";

// Works on one id at a time because a preset holds several: its own, one per child and one per
// slot child. SavePreset calls it for each of them.
void ClearStoreFields(JuceCorvellLib::PresetDataId& id)
{
    id.mProductIds.clear();
    id.mVersion5Text.clear();
}
} // namespace

std::size_t PresetManager::InstrumentKeyHash::operator()(int32_t key) const noexcept
{
    // Start value and multiplier are the standard 64-bit FNV constants. The exclusive or comes
    // before the multiplication, which is what distinguishes FNV-1a from FNV-1.
    uint64_t hash = 14695981039346656037ull;
    // Unsigned, so that the right shift brings in zeros for a negative key too.
    auto bits = static_cast<uint32_t>(key);
    for (int byte = 0; byte < 4; ++byte, bits >>= 8)
    {
        // Key 82 is 0x52, so the bytes taken are 0x52, 0, 0 and 0. A zero byte leaves the hash as
        // it is in this step, but the multiplication still runs for it.
        hash ^= bits & 0xFFu;
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

bool PresetManager::SavePreset(const JuceCorvellLib::PresetData& info, std::int32_t part, bool loadAfterSave)
{
    // The caller's preset keeps its store fields; they are cleared in this copy, and the copy is
    // what the base class saves.
    JuceCorvellLib::PresetData copy = info;
    ClearStoreFields(copy.mId);
    for (JuceCorvellLib::PresetDataId& child : copy.mChildren)
        ClearStoreFields(child);
    // The slot children are lists within a list, one level deeper than the children above, and
    // carry store fields of their own.
    for (auto& children : copy.mSlotChildren)
        for (JuceCorvellLib::PresetDataId& child : children)
            ClearStoreFields(child);
    return IPresetManager::SavePreset(copy, part, loadAfterSave);
}

bool PresetManager::ConvertToMulti()
{
    // Tested before anything is touched, so a refusal leaves the edited preset as it was.
    if (mLoader->IsRequestInProgress())
    {
        CLog::Log("preset", kLogWarning, "Cannot convert to multi during a preset load");
        return false;
    }
    IPresetManager::ConvertToMulti();
    // Clears the flag tested on entry: if it were still set when the conversion ends, the next
    // ConvertToMulti or ConvertToSingle would be refused.
    mLoader->ClearRequestInProgress();
    return true;
}

bool PresetManager::ConvertToSingle(std::int32_t partToRemove)
{
    // The same bracket as in ConvertToMulti: refuse during a request, convert through the base,
    // then clear the request flag.
    if (mLoader->IsRequestInProgress())
    {
        CLog::Log("preset", kLogWarning, "Cannot come back to single during a preset load");
        return false;
    }
    IPresetManager::ConvertToSingle(partToRemove);
    mLoader->ClearRequestInProgress();
    return true;
}

void PresetManager::SetPresetModified(std::uint32_t paramId, std::int32_t part, std::int32_t child)
{
    // The edit is noted by the base first, before a possible conversion changes the preset's mode.
    IPresetManager::SetPresetModified(paramId, part, child);
    const JuceCorvellLib::PresetDataId& edited = GetEditedPreset().mId;
    // Sorts out the edits that can't call for a conversion: no parameter, another instrument, a
    // preset that is multi already. The last test strips the internal bit, so internal and public
    // ids are measured alike, and lets through just the ids below kParamIdsPerSlot.
    if (mController == nullptr || paramId == kNoParamId || edited.mInstrumentKey != kPartMappedContainerKey
        || edited.mMode == JuceCorvellLib::eMode_Multi || (paramId & ~kInternalParamIdBit) >= kParamIdsPerSlot)
        return;
    // Looked up only after the checks above have passed. If a load makes ConvertToMulti refuse,
    // the preset stays single, and the next edit of such a parameter tries again.
    const ParameterDescriptor& descriptor =
        mController->GetInstrumentParamDescProxy().GetDescriptorFromParamId(paramId, kPartMappedContainerKey);
    // A parameter that macros cannot drive, or one mapped per part, only exists in a multi.
    if ((descriptor.mMappingRoles & ParamFlags::kMappingRoleMappable) == 0 || descriptor.mNbMapping == 4)
        ConvertToMulti();
}

bool PresetManager::ApplyStateFromPresetData(const SPresetState& state, std::int32_t value)
{
    (void) value;
    if (mController == nullptr)
        return false;
    // Copied because the state is const here. ApplyPresetData makes the same controller call with
    // false in place of true.
    JuceCorvellLib::PresetData preset = state.mPreset;
    return mController->setStateFromPresetData(preset, true);
}

JuceCorvellLib::PresetData PresetManager::GetControllerPresetData()
{
    return mController != nullptr ? mController->GetRunningPresetState().mPreset : JuceCorvellLib::PresetData();
}

bool PresetManager::RemovePart(std::int32_t index)
{
    // A reference to the edited preset, so a removal below takes effect in it directly.
    JuceCorvellLib::PresetData& edited = GetEditedPreset();
    // A preset that was never stored has no part list of its own to edit.
    if (index < 0 || edited.mId.mName.empty() || edited.mId.GetRelativePath().empty())
        return false;
    // Only a negative index is refused above; an index past the last child is for RemoveSlot to
    // judge, and its answer is returned.
    return edited.RemoveSlot(static_cast<uint32_t>(index));
}

bool PresetManager::GetSlotProperty(const std::string& key, std::string& value, std::int32_t slot)
{
    // The tests run from left to right, so without a controller or with a negative slot the lookup
    // is not made and `value` keeps what the caller put there. The float and preference getters
    // work the same way.
    return mController != nullptr && slot >= 0 && mController->GetSlotProperty(key, value, static_cast<uint32_t>(slot));
}

bool PresetManager::GetSlotFloatProperty(const std::string& key, float& value, std::int32_t slot)
{
    return mController != nullptr && slot >= 0
           && mController->GetSlotFloatProperty(key, value, static_cast<uint32_t>(slot));
}

bool PresetManager::GetPreferenceValue(const std::string& name, float& value, std::int32_t index)
{
    return mController != nullptr && index >= 0
           && mController->GetSlotPreferenceValue(name, value, static_cast<uint32_t>(index));
}

void PresetManager::SetSlotPropertyMove(const std::string& key, std::string value, bool apply, std::int32_t slot)
{
    if (mController == nullptr || slot < 0)
        return;
    // Storing comes before applying. With `apply` false the value is just stored, so a caller can
    // set several properties and pass true with the last one.
    mController->SetSlotProperty(key, std::move(value), static_cast<uint32_t>(slot));
    if (apply)
        mController->ApplySlotProperties(static_cast<uint32_t>(slot));
}

void PresetManager::SetSlotProperty(const std::string& key, const std::string& value, bool apply, std::int32_t slot)
{
    // The by-value parameter makes one copy of the text here, which is then moved on to the
    // controller.
    SetSlotPropertyMove(key, value, apply, slot);
}

void PresetManager::SetSlotFloatProperty(const std::string& key, float value, bool apply, std::int32_t slot)
{
    if (mController == nullptr || slot < 0)
        return;
    mController->SetSlotFloatProperty(key, value, static_cast<uint32_t>(slot));
    if (apply)
        mController->ApplySlotProperties(static_cast<uint32_t>(slot));
}

void PresetManager::CheckPresetSamples(std::vector<std::string>& files, const JuceCorvellLib::PresetData& preset)
{
    // Instruments outside the list return without a word in the log, and `files` is left
    // untouched.
    const auto key = static_cast<int32_t>(preset.mId.mInstrumentKey);
    if (mController == nullptr
        || std::find(kSampleCheckedInstruments.begin(), kSampleCheckedInstruments.end(), key)
               == kSampleCheckedInstruments.end())
        return;
    auto cached = mSamplesCheckCache.find(key);
    // The declaration is looked up once per instrument and found in the cache from then on, so a
    // declaration changed later is not seen by this instance.
    if (cached == mSamplesCheckCache.end())
    {
        using Lookup = BaseController::SamplesDeclarationLookup;
        SampleExportParameters parameters;
        std::string source;
        // Null stands for success; the lookup results other than kFound set the text that is
        // logged together with `source`.
        const char* failure = nullptr;
        switch (mController->FindSampleExportParameters(key, parameters, source))
        {
            case Lookup::kFound: break;
            case Lookup::kNoActionsFile: failure = "Samples check : couldn't find the file "; break;
            case Lookup::kUnreadable: failure = "Samples check : couldn't read the file "; break;
            case Lookup::kNoRootNode: failure = "Samples check : couldn't find the node rootnode in the file "; break;
            case Lookup::kNoSamplesManager:
                failure = "Samples check : couldn't find the node samplesmanager in the file ";
                break;
        }
        // A failed key is not cached: the next check looks again.
        if (failure != nullptr)
        {
            CLog::Log("preset", kLogError, failure, source);
            return;
        }
        // The key is known to be absent here, so emplace inserts, and the iterator it returns
        // makes `cached` valid for the listing below on both paths.
        cached = mSamplesCheckCache.emplace(key, std::move(parameters)).first;
    }
    ListPresetSampleReferences(preset, cached->second, files);
}

void PresetManager::CollectPresetSampleFiles(JuceCorvellLib::PresetData& preset,
                                             std::vector<JuceCorvellLib::FileToExport>& files, bool inApp)
{
    // Exported samples take the places the bundle import looks for them in.
    if (mController != nullptr)
        mController->WithSampleExportParameters(preset, files, inApp, &CollectPresetSamplesForExport);
}

void PresetManager::ResolveImportedSampleFiles(JuceCorvellLib::PresetData& preset,
                                               std::vector<JuceCorvellLib::FileToImport>& importedFiles, bool flag)
{
    if (mController != nullptr)
        mController->ImportPresetSamplesFor(preset, importedFiles, flag);
}

std::string PresetManager::MakeSysExPresetName(std::size_t index, std::size_t count, const std::string& name,
                                               const std::string& fallback)
{
    // A dump with one preset gets no number. Otherwise numbers start at 1 and have at least two
    // digits, so names sort in dump order up to 99: index 0 gives "01 ", index 8 "09 " and index 9
    // "10 ".
    std::string prefix;
    if (count != 1)
        prefix = (index < 9 ? "0" : "") + std::to_string(index + 1) + " ";
    std::string cleaned;
    for (const char c : name)
    {
        // Control characters (NUL among them) would cut or garble the name as a file name.
        const auto byte = static_cast<unsigned char>(c);
        // The comparison needs the unsigned byte: where char is signed, the bytes of a non-ASCII
        // character are negative and would be dropped as control characters.
        if (kSysExRefusedCharacters.find(c) == std::string_view::npos && byte >= 0x20 && byte != 0x7F)
            cleaned += c;
    }
    // Takes an unsigned char because std::isspace is undefined for negative values.
    const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(cleaned.begin(), cleaned.end(), isBlank);
    // base() turns the reverse position into the one just past the last visible character. In a
    // name of blanks only, `first` is the end and `last` the beginning, so the test below yields
    // an empty string.
    const auto last = std::find_if_not(cleaned.rbegin(), cleaned.rend(), isBlank).base();
    cleaned = first < last ? std::string(first, last) : std::string();
    // As an example, " Pad: A " at index 2 of 32 loses its colon and outer blanks and becomes "03
    // Pad A". The fallback gets the prefix too, which keeps several nameless presets of one dump
    // apart.
    return prefix + (cleaned.empty() ? fallback : cleaned);
}

void PresetManager::ImportSysEx(const std::string& sysExFile, std::vector<JuceCorvellLib::PresetData>& presets,
                                const std::string& bank)
{
    if (mController == nullptr)
        return;
    const std::unique_ptr<ISysExImporter> importer = mController->CreateSysExImporter(sysExFile);
    // Read has to succeed before the importer is asked for counts, names or values; on failure
    // `presets` and the database stay as they were.
    if (importer == nullptr || !importer->Read())
        return;
    // A dump file called "lead.syx" gives its nameless presets the name "lead".
    const std::string fallback = RemoveExtension(GetFileName(sysExFile));
    const std::size_t count = importer->GetPresetCount();
    for (std::size_t i = 0; i < count; ++i)
    {
        JuceCorvellLib::PresetData preset(JuceCorvellLib::PresetDataId(
            bank + "_Sysex", MakeSysExPresetName(i, count, importer->GetPresetName(i), fallback), "Keys", "SysEx"));
        preset.mId.mInstrumentKey = static_cast<uint32_t>(BaseController::kProductInstrumentKey);
        // Assigned by name, so if a name comes twice the later value stays.
        for (const auto& [name, value] : importer->GetFloatParameters(i))
            preset.mParameters[name] = value;
        for (const auto& [name, text] : importer->GetTextParameters(i))
            preset.mStringParameters[name] = text;
        // Appended to what the caller passed in: presets already in the list go to the database
        // call below as well.
        presets.push_back(std::move(preset));
    }
    // The database import checks every bank and preset name as a save does.
    AddPresetsToDataBase(presets, false);
}

// The importer created for the answer is released at the end of the expression, and Read is not
// called on it.
bool PresetManager::CanImportSysEx()
{
    // Asked with no file: a controller that imports dumps answers with an importer.
    return mController != nullptr && mController->CreateSysExImporter(std::string()) != nullptr;
}

} // namespace Corvell::WrapperLib
