// Read-only preset queries of the remote console and the saving of the current preset.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{
namespace
{
// Builds bound SQL over the preset, bank and instrument tables for the lookups, and decides where
// and how the current preset is saved. The searches clear their output first and return early when
// the model or the product's instrument keys are missing, so a refused query reads as an empty
// list. The conditions come from shared helpers that add text and bound value together. For
// saving, GetPresetToSave picks the preset or child slot and may turn the request into a save as,
// while SavePresetAs writes the manager's current state under a given target id. The remaining
// methods press buttons, build the import wildcard and word the browsing announcements.
constexpr std::uint32_t kContainerKey = 60;

/** " AND pi.instrument_key ..." for one instrument, or for every product instrument (key 0). */
BoundSql ProductInstrumentsClause(const std::vector<std::string>& keys, std::int32_t instrumentKey,
                                  const char* column = "pi.instrument_key")
{
    // With keys "3" and "7", instrument 0 gives an IN list holding 3 and 7, while instrument 7
    // gives a plain equality with 7. Callers must rule out an empty key list before asking for 0,
    // or the statement would end in an empty IN ().
    BoundSql clause;
    clause += " AND ";
    clause += column;
    if (instrumentKey != 0)
    {
        clause += " = ";
        clause.Bind(static_cast<std::int64_t>(instrumentKey));
        return clause;
    }
    clause += " IN (";
    for (size_t index = 0; index < keys.size(); ++index)
    {
        if (index > 0)
            clause += ", ";
        // The model keeps its keys as decimal text; they are bound as numbers, like the single key
        // above.
        clause.Bind(PresetQuery::ReadDecimal(keys[index].c_str()));
    }
    clause += ")";
    return clause;
}

/** A typed prefix as a LIKE pattern; the text's own "%" and "_" stay wildcards. */
std::string PrefixPattern(const std::string& text) { return text + "%"; }

// Flattens the rows column by column and skips null columns. It appends to out, so clearing is
// left to the caller.
void CollectTexts(Database& database, const BoundSql& statement, std::vector<std::string>& out)
{
    for (const FilterRow& row : RunStatement(database, statement))
        for (const auto& column : row)
            if (column)
                out.push_back(*column);
}
/** Product instruments are known and instrumentKey is 0 (all of them) or one of them. */
bool CoversInstrument(const std::vector<std::string>& keys, std::int32_t instrumentKey)
{
    // With keys "3" and "7", instruments 0 and 7 pass and 5 does not. An empty key list fails even
    // for 0, which keeps ProductInstrumentsClause from writing an empty IN list.
    return !keys.empty()
           && (instrumentKey == 0 || std::find(keys.begin(), keys.end(), std::to_string(instrumentKey)) != keys.end());
}

/** " AND column = value" when the value is given; an empty value does not narrow the query. */
void AndEqualsIfSet(BoundSql& statement, const char* column, const std::string& value)
{
    // The column goes into the SQL text as it is and must be a literal of the code; the value,
    // which comes from the caller, is bound instead.
    if (value.empty())
        return;
    statement += " AND ";
    statement += column;
    statement += " = ";
    statement.Bind(value);
}
} // namespace

// The position is a row of the results as they are listed now. The browser is moved to the row
// only after the load succeeded, so a failed load leaves its display as it was.
bool PresetBrowserController::LoadPresetAtPosition(int position)
{
    if (!mModel || position < 0 || static_cast<std::size_t>(position) >= mModel->results.size())
        return false;
    if (!LoadPresetFromIndex(position))
        return false;
    if (mBrowser != nullptr)
        mBrowser->UpdateResultCount(position, ScrollsToSelection());
    return true;
}

int PresetBrowserController::GetCurrentPosition() const
{
    // An empty name marks that no preset is current, and gives the same -1 as a missing model.
    if (!mModel || mModel->currentPresetId.mName.empty())
        return -1;
    return mModel->FindPresetIndex(mModel->currentPresetId, mModel->currentIndex);
}

std::string PresetBrowserController::GetCurrentPresetName() const
{
    return mModel ? mModel->currentPresetId.mName : std::string();
}

std::vector<std::string> PresetBrowserController::GetInstrumentKeys() const
{
    return mModel ? mModel->instrumentKeys : std::vector<std::string>();
}

std::vector<PresetDataId> PresetBrowserController::GetFilteredPresets(
    std::int32_t mode, const std::string& pack, std::int32_t factoryFilter, const std::string& type,
    std::int32_t instrumentKey, const std::string& subtype, const std::vector<std::string>& characteristics,
    bool useInstrumentList)
{
    // The arguments pass through unchanged to the query that DeleteBankContents and
    // RenameBankContents also walk.
    return GetPresetsByTypesAndPacks(mode, pack, factoryFilter, type, instrumentKey, subtype, characteristics,
                                     useInstrumentList);
}

// The name must match exactly, yet several entries can come back, since banks and instruments may
// each hold a preset of that name. A given bank or a nonzero instrument narrows them.
void PresetBrowserController::FindPresetFile(std::vector<PresetFileEntry>& out, const std::string& name,
                                             const std::string& bank, std::int32_t instrumentKey)
{
    out.clear();
    if (!mModel)
        return;
    const auto& keys = mModel->instrumentKeys;
    if (!CoversInstrument(keys, instrumentKey))
        return;
    // The name fills the first placeholder. Later conditions are appended in the order their
    // values are bound, and that order has to stay the same for text and values.
    BoundSql statement("SELECT pi.file_path, pi.instrument_key FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = "
                       "pi.pack WHERE pi.name = ?", { name });
    AndEqualsIfSet(statement, "p.name", bank);
    statement += ProductInstrumentsClause(keys, instrumentKey);
    // A row without a file path is of no use to the caller and is dropped.
    for (const FilterRow& row : RunStatement(mModel->GetDatabase(), statement))
        if (row.size() >= 2 && row[0])
            out.push_back({ *row[0], static_cast<std::int32_t>(PresetQuery::ReadDecimal(row[1] ? row[1]->c_str() : nullptr)) });
}

// The text is matched as a prefix: "Ba" becomes "Ba%", and an empty text becomes "%", which lets
// any name through. DISTINCT folds presets of the same name in different banks or instruments into
// one entry.
void PresetBrowserController::SearchPresetNames(std::vector<std::string>& out, const std::string& text,
                                                const std::string& bank, std::int32_t instrumentKey)
{
    out.clear();
    if (!mModel)
        return;
    const auto& keys = mModel->instrumentKeys;
    if (!CoversInstrument(keys, instrumentKey))
        return;
    BoundSql statement("SELECT DISTINCT pi.name FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack WHERE "
                       "pi.name LIKE ?", { PrefixPattern(text) });
    AndEqualsIfSet(statement, "p.name", bank);
    statement += ProductInstrumentsClause(keys, instrumentKey);
    statement += " ORDER BY pi.name";
    CollectTexts(mModel->GetDatabase(), statement, out);
}

// The mirror of SearchPresetNames. The inner join leaves out banks that hold no preset, and
// presetName, when given, keeps the banks that hold a preset of exactly that name.
void PresetBrowserController::SearchBankNames(std::vector<std::string>& out, const std::string& text,
                                              const std::string& presetName, std::int32_t instrumentKey)
{
    out.clear();
    if (!mModel)
        return;
    const auto& keys = mModel->instrumentKeys;
    if (!CoversInstrument(keys, instrumentKey))
        return;
    BoundSql statement("SELECT DISTINCT p.name FROM Packs p INNER JOIN Preset_Id pi ON pi.pack = p.key_id WHERE "
                       "p.name LIKE ?", { PrefixPattern(text) });
    AndEqualsIfSet(statement, "pi.name", presetName);
    statement += ProductInstrumentsClause(keys, instrumentKey);
    statement += " ORDER BY p.name";
    CollectTexts(mModel->GetDatabase(), statement, out);
}

// Takes no instrument, so an empty key list is the one case to rule out here, without
// CoversInstrument.
void PresetBrowserController::SearchInstrumentNames(std::vector<std::string>& out, const std::string& text,
                                                    const std::string& presetName, const std::string& bank)
{
    out.clear();
    if (!mModel || mModel->instrumentKeys.empty())
        return;
    BoundSql statement("SELECT DISTINCT i.name FROM Instruments i INNER JOIN Preset_Id pi ON i.key_id = "
                       "pi.instrument_key INNER JOIN Packs p ON p.key_id = pi.pack WHERE i.name LIKE ?",
                       { PrefixPattern(text) });
    AndEqualsIfSet(statement, "pi.name", presetName);
    AndEqualsIfSet(statement, "p.name", bank);
    // Key 0 asks for the whole product list. The join makes i.key_id equal to pi.instrument_key,
    // so filtering on either column selects the same rows.
    statement += ProductInstrumentsClause(mModel->instrumentKeys, 0, "i.key_id");
    statement += " ORDER BY i.name";
    CollectTexts(mModel->GetDatabase(), statement, out);
}

//==============================================================================
PresetDataId PresetBrowserController::GetPresetToSave(PresetSaveRequest& request)
{
    // Without a manager there is nothing to describe: the caller gets an empty id and a request
    // turned into a save as.
    if (mPresetManager == nullptr)
    {
        request.saveAs = true;
        return {};
    }
    // The save goes where the preset is now, and keeps what its file says of it: another
    // instance may have renamed it, commented it or liked it since it was loaded here.
    FollowLoadedPreset();
    // Has to be read after FollowLoadedPreset, since this is a copy that later changes to the
    // state do not reach.
    const PresetData current = mPresetManager->GetCurrentPresetState().mPreset;
    PresetDataId result = current.mId;
    // Settles which slot is saved. Outside the container key the part is forced to 0. In a
    // container of mode 0 the first child is taken and the part becomes 1. In its other modes part
    // n picks child n - 1, so part 2 of three children is mChildren[1]; part 0, or a part beyond
    // the children, keeps the container itself.
    if (current.mId.mInstrumentKey != kContainerKey)
        request.part = 0;
    else if (current.mId.mMode == 0)
    {
        if (!current.mChildren.empty())
            result = current.mChildren.front();
        request.part = 1;
    }
    else if (request.part > 0 && current.mChildren.size() >= static_cast<size_t>(request.part))
        result = current.mChildren[static_cast<size_t>(request.part - 1)];

    // This and the later checks look at the chosen slot, which may be a child, and not at the
    // container. They can set saveAs but do not clear it, so a save as asked for by the caller
    // stays one.
    if (result.mIsFactory && !mPresetManager->IsSoundDesignMode() && result.mPlaylistPreset == 0)
    {
        CLog::LogNotice("preset", "can t save factory preset, use save as instead");
        request.saveAs = true;
    }
    if (result.mName.empty() || result.mPackName.empty())
    {
        CLog::LogNotice("preset", "can t save preset with no name or bank or type, use save as instead p b t ",
                        result.GetDescriptionText());
        request.saveAs = true;
    }
    // A plain save would bring back a preset deleted or renamed elsewhere without the user's word.
    if (!request.saveAs && !result.mIsFactory && result.mPlaylistPreset == 0 && !mPresetManager->IsSoundDesignMode()
        && IsPresetGone(result))
    {
        // IsPresetGone is the last condition tested, so it is not asked when an earlier check has
        // already set saveAs.
        CLog::LogNotice("preset", "can t save a preset whose file is gone, use save as instead ",
                        result.GetDescriptionText());
        request.saveAs = true;
    }
    // The id is returned even when saveAs was set, so the caller has to read the request as well
    // as the result.
    return result;
}

bool PresetBrowserController::SavePresetAs(const PresetDataId& target, std::uint32_t part)
{
    if (mPresetManager == nullptr)
        return false;
    const PresetData current = mPresetManager->GetCurrentPresetState().mPreset;
    const PresetData toSave = PresetData::CopySlotFrom(target, current, part, static_cast<std::uint32_t>(mProductInstrumentKey));
    // Tested on the assembled preset and not on the target, as this is the id that SavePreset
    // receives.
    if (toSave.mId.mName.empty() || toSave.mId.mPackName.empty())
        return false;
    return mPresetManager->SavePreset(toSave, static_cast<std::int32_t>(part), true);
}

void PresetBrowserController::SaveCurrentPreset(bool saveAs)
{
    // Keyboard shortcuts and hardware take the toolbar's own save, as its menu does: one path
    // stamps the save's time and tells the editor the save is done. Without a toolbar nothing
    // is saved.
    if (BrowserToolbarPreset* toolbar = GetToolbar())
        toolbar->Save({ saveAs, 0 });
}

void PresetBrowserController::PressButtonIfOff(juce::Button* button)
{
    // A button already on is left alone, since pressing a toggle again could switch it off.
    if (button == nullptr || button->getToggleState())
        return;
    // A down then an up, as a click: the button acts on whichever its trigger is set to.
    const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, button, button, juce::Time::getCurrentTime(), {},
                                 juce::Time::getCurrentTime(), 1, false);
    // JUCE declares these handlers public in Component but protected in Button; the base reference
    // makes the calls possible, and virtual dispatch still reaches the button's own code.
    juce::Component& component = *button;
    component.mouseDown(event);
    component.mouseUp(event);
}

// Extensions come without a leading dot, as UpdatePresetFileWildcard adds "*." itself. The
// wildcard is derived from both, so it is rebuilt whenever they are set.
void PresetBrowserController::SetPresetFileExtensions(const std::string& extension, const std::string& backupExtension)
{
    mPresetFileExtension = extension;
    mBackupFileExtension = backupExtension;
    UpdatePresetFileWildcard();
}

void PresetBrowserController::UpdatePresetFileWildcard()
{
    // For example "abc" and "bak" give "*.abc;*.bak", "bak" alone gives "*.bak", and two empty
    // extensions leave the wildcard empty.
    mImportWildcard.clear();
    if (!mPresetFileExtension.empty())
        mImportWildcard = "*." + mPresetFileExtension;
    if (!mBackupFileExtension.empty())
        mImportWildcard += (mImportWildcard.empty() ? "*." : ";*.") + mBackupFileExtension;
}

// The header is spoken again only when it differs from the last one. Moving from value A to B in
// one category gives "Browsing X, A" and then just "B".
std::string PresetBrowserController::AnnounceBrowsing(const BrowseDisplay& display)
{
    std::string header = "Browsing " + display.mCategory + ", ";
    // For these categories the number of results is part of the header, so a changed count also
    // makes it heard again.
    if (mCurrentBrowseNode != nullptr
        && (mCurrentBrowseNode->mCategory == 5 || mCurrentBrowseNode->mCategory == 7
            || mCurrentBrowseNode->mCategory == 8))
        header += std::to_string(mModel ? mModel->results.size() : 0) + "presets, ";
    std::string text;
    if (header != mLastAnnouncedHeader)
    {
        mLastAnnouncedHeader = header;
        text = header;
    }
    text += display.mValue;
    // The caller gets the same text that was announced.
    Announce(text);
    return text;
}

} // namespace Corvell::JuceCorvellLib
