// Preset search and parameter utilities: the product's factory presets, the result list filtered
// by sound designer or by a parameter value, and one parameter set across the selection.

#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "basictools/log/CLog.h"
#include "basictools/xml_tools/XmlFileWriter.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"
#include "jucecorvelllib/src/debug/ParameterComparison.h"
#include "jucecorvelllib/src/debug/SoundDesignExportFiles.h"

#include <algorithm>
#include <charconv>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::string_view kCategory = "sounddesign";
// FilterByDesigner compares the designer with this exact text; it lifts the test, so presets of
// every designer pass.
constexpr const char* kAllDesigners = "ALL";
constexpr const char* kNoMatch = "No preset match";
// Multi presets keep a slot's parameters under "_Slot<n>_<name>"; the filter searches slot 1.
constexpr const char* kSearchedSlotPrefix = "_Slot1_";
} // namespace

// Queries the browser once per bank and joins the answers, so the presets come out grouped by bank
// in sorted bank order. FilterByDesigner runs it inside ReadOnMessageThread because it works on
// the browser directly.
std::vector<PresetDataId> SoundDesignerModeController::GetAllPresets()
{
    SetMessage(Warning, "Getting all presets... ");
    PresetBrowserController& browser = Browser();
    std::vector<std::string> banks =
        browser.GetBankNames(2, PresetQuery::kAnyMode, static_cast<std::int32_t>(kOwnInstrumentKey));
    std::sort(banks.begin(), banks.end());
    // With the second-generation container key the query spans all instruments; any other product
    // key is passed on unchanged.
    const std::int32_t instrumentKey =
        mProductInstrumentKey == static_cast<int>(kContainerKeySecondGeneration) ? PresetQuery::kAllInstruments
                                                                                 : mProductInstrumentKey;
    std::vector<PresetDataId> presets;
    for (const std::string& bank : banks)
    {
        // An empty bank name would stand for every bank and list their presets twice.
        if (bank.empty())
            continue;
        std::vector<PresetDataId> found =
            browser.GetFilteredPresets(PresetQuery::kAnyMode, bank, 0, "", instrumentKey, "", {}, false);
        presets.insert(presets.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return presets;
}

// Looks up the path's database key through the browser's model and fills the row only once that
// key has proved to be a whole number. On failure the row is untouched and the error message is
// set; both filters then stop.
bool SoundDesignerModeController::MakeResultRow(const PresetDataId& id, const std::string& path,
                                                BrowserPresetRecord& row)
{
    std::string key;
    // The lambda writes the local key by reference and the key is parsed right below, so the call
    // has to finish the lambda before it returns. Without a model the key stays empty and is
    // refused.
    ReadOnMessageThread([this, &path, &key] {
        if (PresetBrowserModel* model = Browser().GetModel())
            key = model->GetPresetKeyFromPath(path);
    });
    std::int64_t presetKey = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), presetKey);
    // from_chars succeeds on a leading number and stops there, so the end pointer is checked as
    // well: "12a" would otherwise pass as 12. A number too large for 64 bits comes back as an
    // error.
    if (key.empty() || error != std::errc() || end != key.data() + key.size())
    {
        CLog::Log(kCategory, kLogError, "no database key for ", path);
        SetMessage(Error, "No database key for preset " + id.mName);
        return false;
    }
    // Assigning through the base reference replaces just the PresetDataId part of the row.
    static_cast<PresetDataId&>(row) = id;
    row.presetKey = presetKey;
    row.filePath = path;
    return true;
}

// Must run on the message thread, since it changes the browser's model and view; both filters
// reach it through CallOnMessageThread.
void SoundDesignerModeController::ShowResultRows(const std::vector<BrowserPresetRecord>& rows)
{
    PresetBrowserController& browser = Browser();
    PresetBrowserModel* model = browser.GetModel();
    if (model == nullptr)
        return;
    // Clearing first makes this a replacement; without it a second search would add its rows to
    // those of the first.
    model->ClearResults();
    model->results.insert(model->results.end(), rows.begin(), rows.end());
    SetMessage(Success, std::to_string(rows.size()) + " presets match. See the result list");
    // The rows are the list now: no query, and the view rebuilds its rows from them.
    browser.UpdatePresetList(false, false);
}

// Gathers the ids on the message thread, builds the rows on the calling thread, then returns to
// the message thread to show them. The list on display is replaced only when there is at least one
// row.
void SoundDesignerModeController::FilterByDesigner(const std::string& designer)
{
    SetMessage(Warning, "Filtering all the presets with sound designer " + designer);
    std::vector<PresetDataId> presets;
    ReadOnMessageThread([this, &presets] { presets = GetAllPresets(); });
    std::vector<BrowserPresetRecord> rows;
    for (const PresetDataId& id : presets)
    {
        if (designer != kAllDesigners && id.mSoundDesigner != designer)
            continue;
        BrowserPresetRecord row;
        // One matching preset without a key ends the whole search. MakeResultRow has already set
        // the error message, and the displayed list stays as it was.
        if (!MakeResultRow(id, PresetFilePath(id), row))
            return;
        rows.push_back(std::move(row));
    }
    if (rows.empty())
    {
        SetMessage(Warning, kNoMatch);
        return;
    }
    // The browser's model and view belong to the message thread.
    CallOnMessageThread([this, &rows] {
        ShowResultRows(rows);
        return true;
    });
}

// Compares the value stored in each preset's file with the threshold, then uses the matches twice:
// for a CSV table and for the result list.
void SoundDesignerModeController::FilterByParameterValue(const std::string& name, int comparison, float threshold)
{
    SetMessage(Warning, "Filtering all the presets for the parameter " + name);
    // For a multi instrument "Cutoff" is searched as "_Slot1_Cutoff", and the CSV file takes that
    // longer name too.
    const std::string searchName = mInstrumentIsMulti ? kSearchedSlotPrefix + name : name;
    std::vector<ParameterMatch> matches;
    for (const PresetDataId& id : TakePresetsToWorkOn())
    {
        const std::string path = PresetFilePath(id);
        PresetData preset;
        // An unreadable file is searched as far as it was read.
        if (!path.empty())
            PresetData::ReadPresetFile(path, preset, kPresetReadConvertLegacy);
        const auto found = preset.mParameters.find(searchName);
        // A preset without the parameter is no match. The end test has to come first, as the
        // iterator can't be read there.
        if (found == preset.mParameters.end() || !MatchesParameterComparison(comparison, found->second, threshold))
            continue;
        ParameterMatch match;
        if (!MakeResultRow(id, path, match.mRow))
            return;
        match.mValue = found->second;
        matches.push_back(std::move(match));
    }
    if (matches.empty())
    {
        SetMessage(Warning, kNoMatch);
        return;
    }
    CallOnMessageThread([this, &matches, &searchName] {
        const std::string fileName = searchName + ".csv";
        const std::string csvPath = BuildExportFilePath(GetExportPath(), fileName);
        // The table is a by-product of the list: a file that cannot be written is only logged.
        if (csvPath.empty() || !xml_tools::WriteFileReplacing(csvPath, FormatParameterMatchesCsv(matches)))
            CLog::Log(kCategory, kLogError, "could not write the parameter table ", fileName);
        std::vector<BrowserPresetRecord> rows;
        rows.reserve(matches.size());
        for (const ParameterMatch& match : matches)
            rows.push_back(match.mRow);
        ShowResultRows(rows);
        return true;
    });
}

// Rewrites one parameter in the file of each preset taken. Text that reads as a number goes to the
// numeric parameters, other text to the string parameters, and a preset that can't take the value
// is skipped while the loop goes on.
void SoundDesignerModeController::SetParameterForAll(const std::string& name, const std::string& valueText,
                                                     bool createMissing)
{
    SetMessage(Warning, "Setting all the presets for the parameter " + name);
    const std::string cannotSet = "Can't set the value : " + valueText + " to parameter: " + name;
    const std::optional<float> value = ReadParameterValue(valueText);
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    for (const PresetDataId& id : presets)
    {
        PresetData preset;
        std::string path;
        if (!ReadSelectedPreset(id, preset, path))
        {
            SetMessage(Error, "Error when loading preset");
            continue;
        }
        // String parameters are only changed where they exist; createMissing has no effect on this
        // branch.
        if (!value)
        {
            const auto found = preset.mStringParameters.find(name);
            if (found == preset.mStringParameters.end())
            {
                SetMessage(Error, cannotSet);
                continue;
            }
            found->second = valueText;
        }
        else
        {
            // Written as a negated range so that NaN is refused too: each comparison with NaN is
            // false, and a test for "below 0 or above 1" would let it through.
            if (!(*value >= 0.0f && *value <= 1.0f))
            {
                SetMessage(Error, "The value must be between 0 and 1");
                continue;
            }
            // A numeric parameter missing from the preset is added only when createMissing is set
            // and the name isn't empty.
            const auto found = preset.mParameters.find(name);
            if (found != preset.mParameters.end())
                found->second = *value;
            else if (createMissing && !name.empty())
                preset.mParameters[name] = *value;
            else
            {
                SetMessage(Error, cannotSet);
                continue;
            }
        }
        std::string written;
        SaveReplacingFile(preset, path, written);
    }
    SetMessage(Success, name + "  changed to " + valueText + " for " + std::to_string(presets.size()) + " presets");
}

} // namespace Corvell::JuceCorvellLib
