// Preset information edits: the summary of the selected presets, the checks before an edit,
// writing an edit into one preset (file first, row only after the file was written) and the
// characteristics of the edited presets.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Json/TagFolderLock.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditTarget.h"
#include "jucecorvelllib/src/PresetBrowser/PresetFileEdits.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <sstream>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

namespace
{
// Carries an edit of preset information from the panel to the file and the database. Fill
// condenses the selected presets into one summary, where a field on which they differ is emptied
// and marked by a mixed bit. CheckPresetInfoEdit judges the wanted name and bank without changing
// anything, and ApplyPresetInfo then writes one preset: the file first, then the row, which keeps
// its key. PresetEditTarget finds a preset's key and links characteristics to the presets of its
// summary. The number of rows selected in the browser decides whether an empty field means
// clearing or leaving alone.
constexpr const char* kMultipleSelection = "Multiple Selection";
constexpr const char* kExistingPreset = "You are trying to update to an existing preset.\nOperation not permitted.";

/** A name the user typed is valid and usable as a file name; otherwise `message` says why not. */
bool AcceptEditedName(const std::string& name, std::string_view kind, std::string& message)
{
    std::int32_t code = CheckNameValidity(name);
    // The path check only runs on a name that passed the first one, so the more specific error
    // code is the one reported.
    if (code == NameOk && !IsValidPresetPathName(name))
        code = NameReserved;
    if (code == NameOk)
        return true;
    message = GetNameErrorMessage(kind, code);
    return false;
}

// A missing column and a NULL both read as empty text, so callers need no check of their own.
std::string Column(const FilterRow& row, size_t column)
{
    return column < row.size() && row[column] ? *row[column] : std::string();
}

// Folds one preset's value into the summary. With "Bass" and then "Lead" the field is emptied and
// its bit set; a third "Bass" is then ignored, because without the bit test it would fill the
// emptied field again. A field that is still empty and unmarked simply takes the value.
void Merge(PresetEditInfo& summary, std::string& field, const std::string& value, std::uint32_t bit)
{
    const std::uint32_t mask = 1u << bit;
    if ((summary.mixedBits & mask) != 0 || value == field)
        return;
    if (!field.empty())
    {
        field.clear();
        summary.mixedBits |= mask;
        return;
    }
    field = value;
}

/** Base-10 with leading blanks and a sign; trailing characters are ignored. */
std::optional<std::int64_t> ParseKeyText(const std::string& text)
{
    size_t position = 0;
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        negative = text[position++] == '-';
    // Remembered so that the loop can count digits and the check after it can tell "0", which is a
    // number, from "+" or blanks alone, which are not.
    const size_t digits = position;
    std::int64_t value = 0;
    // Stopping at 18 digits keeps the value within 64 bits, whose maximum has 19. Text such as "
    // -42x" gives -42: the blank is skipped, the sign kept and the loop ends at the x.
    while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])) && position - digits < 18)
        value = value * 10 + (text[position++] - '0');
    if (position == digits)
        return std::nullopt;
    return negative ? -value : value;
}
} // namespace

//==============================================================================
PresetEditInfo::PresetEditInfo(std::int64_t presetKey, Database& database) { Fill({ presetKey }, database); }

// The mixed bits must go along with the texts: Merge skips a field whose bit is set, so a bit left
// from an earlier fill would keep that field empty.
void PresetEditInfo::Clear()
{
    for (std::string* field : { &name, &comment, &bankName, &bankKey, &instrumentKey, &soundDesigner, &artist,
                                &typeKey, &typeName, &subtypeKey, &subtypeName, &favourite, &filePath })
        field->clear();
    keys.clear();
    characteristics.clear();
    mixedBits = 0;
    hasFactoryPreset = false;
    hiddenInBrowser = false;
}

// Replaces the whole summary, and an empty key list leaves it cleared. A key without a matching
// row adds nothing, so callers detect an unknown preset by the empty keys.
void PresetEditInfo::Fill(const std::vector<std::int64_t>& presetKeys, Database& database)
{
    Clear();
    if (presetKeys.empty())
        return;
    // The inner joins drop a preset whose type, subtype, instrument, designer or pack row is
    // missing; only the artist may be absent and then reads as empty. The merges below address
    // these columns by position, so a change in the select list must be repeated there.
    BoundSql statement(
        "SELECT pi.key_id AS pID, pi.comment, pi.name AS pName, pack AS pack_id, i.key_id AS iName, sd.name AS sdName, "
        "COALESCE(a.name, '') AS artist, pi.type_v2 AS type_id, t.name AS typeName, p.name AS pkName, "
        "pi.favorite AS pFav, pi.file_path AS pPath, pi.subtype_v2 AS subtype_id, st.name AS subtype_name, p.factory "
        "FROM Preset_Id pi INNER JOIN Types_V2 t ON t.key_id = pi.type_v2 INNER JOIN Subtypes_V2 st ON st.key_id = "
        "pi.subtype_v2 INNER JOIN Instruments i ON i.key_id = pi.instrument_key INNER JOIN Sound_Designers sd ON "
        "sd.key_id = pi.sound_designer LEFT JOIN Artists a ON a.key_id = pi.artist INNER JOIN Packs p ON p.key_id = "
        "pi.pack WHERE pi.key_id IN (");
    for (size_t index = 0; index < presetKeys.size(); ++index)
    {
        if (index > 0)
            statement += ",";
        statement.Bind(presetKeys[index]);
    }
    statement += ")";
    for (const FilterRow& row : RunStatement(database, statement))
    {
        if (row.size() < 15)
            continue;
        // The keys come in the order of the result, which no ORDER BY fixes, and not necessarily
        // in that of the keys passed in.
        keys.push_back(Column(row, 0));
        Merge(*this, comment, Column(row, 1), kMixedComment);
        Merge(*this, name, Column(row, 2), kMixedName);
        Merge(*this, bankKey, Column(row, 3), kMixedBankKey);
        Merge(*this, instrumentKey, Column(row, 4), kMixedInstrumentKey);
        Merge(*this, soundDesigner, Column(row, 5), kMixedSoundDesigner);
        Merge(*this, artist, Column(row, 6), kMixedArtist);
        Merge(*this, typeKey, Column(row, 7), kMixedTypeKey);
        Merge(*this, typeName, Column(row, 8), kMixedTypeName);
        Merge(*this, bankName, Column(row, 9), kMixedBankName);
        Merge(*this, favourite, Column(row, 10), kMixedFavourite);
        Merge(*this, filePath, Column(row, 11), kMixedFilePath);
        Merge(*this, subtypeKey, Column(row, 12), kMixedSubtypeKey);
        Merge(*this, subtypeName, Column(row, 13), kMixedSubtypeName);
        // One factory preset among several is enough to set the flag; it has no mixed state.
        if (Column(row, 14) == "1")
            hasFactoryPreset = true;
    }
}

//==============================================================================
bool PresetBrowserController::ApplyPresetInfo(const PresetEditInfo& edit, const std::string& keyText,
                                              bool takeCharacteristics)
{
    if (!mModel)
        return false;
    // Only text without leading digits is refused: "12abc" is taken as key 12.
    const auto key = ParseKeyText(keyText);
    if (!key)
    {
        CLog::LogError("Preset", "Failed to convert '", keyText, "' to an int. invalid argument");
        return false;
    }
    // The moved file's keepers and the row's values go out to the other instances as one change.
    const NoticeBatch notices(*this);
    Database& database = mModel->GetDatabase();
    const fs::path& root = mModel->GetPresetsRoot();
    const PresetEditInfo stored(*key, database);
    std::error_code error;
    // Resolving the path also proves that the file exists, since canonical fails on a missing one.
    // An unknown key leaves the stored path empty and ends in the same refusal.
    const fs::path original = fs::canonical(Utf8ToPath(stored.filePath), error);
    if (stored.keys.empty() || error)
    {
        CLog::LogError("Preset", "Error Can't read preset File ", stored.filePath);
        return false;
    }
    // Tested on the resolved path, so a link that leads into the bundled presets is refused as
    // well.
    if (IsPathUnderRoot(original, mModel->GetBundledPresetsRoot()))
    {
        CLog::LogError("Preset", "Refused to edit a preset of the bundle: ", stored.filePath);
        return false;
    }

    // The row's own links, grouped by type name. They go into the file when the characteristics
    // are to be taken, and otherwise back into the row unchanged, whatever the file holds.
    CharacteristicsMap storedCharacteristics;
    for (const FilterRow& row : RunStatement(database, BoundSql(
             "SELECT DISTINCT c.name, ct.name FROM Characteristics c INNER JOIN Characteristics_Types ct ON ct.key_id "
             "= c.type_key INNER JOIN Preset_Characteristics pc ON pc.characteristic_key = c.key_id WHERE "
             "pc.preset_key = ?", { *key })))
        if (row.size() >= 2 && row[0] && row[1])
            storedCharacteristics[*row[1]].push_back(*row[0]);

    // Read as the browser indexed it: the name is the file's, so an edit without a rename stays
    // on this file even when the name stored inside differs.
    PresetData preset;
    if (!PresetData::ReadPresetFile(original.string(), preset, kPresetReadCheckFileSystem))
    {
        CLog::LogError("Preset", "Error Can't read preset File ", original.string());
        return false;
    }
    // Copied before the edits below change the id, because those who follow a moved file need the
    // identity it had until now.
    PresetDataId before = preset.mId;
    before.mInstrumentKey = preset.GetBrowsedInstrumentKey();
    const bool soundDesign = mPresetManager != nullptr && mPresetManager->IsSoundDesignMode();
    // The flag is saved with the preset and also picks the Factory folder when the bank changes.
    if (soundDesign)
        preset.mId.mIsFactory = true;
    const bool hidden = preset.mId.mPlaylistPreset != 0;

    // Decided before the file is moved: afterwards the old path no longer exists and the
    // comparison with the current preset would fail.
    bool isCurrent = false;
    if (hidden)
    {
        // A playlist's own copy is current only as the open playlist's current entry.
        const bool loadedIsCopy = mPresetManager != nullptr
                                  && mPresetManager->GetCurrentPresetState().mPreset.mId.mPlaylistPreset != 0;
        if (loadedIsCopy && mPlaylistController)
        {
            const std::int32_t index = mPlaylistController->GetCurrentIndex();
            PlaylistEntry entry;
            if (index >= 0 && index < mPlaylistController->GetEntryCount())
                entry = mPlaylistController->GetEntry(index);
            isCurrent = !entry.isSong && !entry.preset.filePath.empty() && entry.preset.filePath == original.string();
        }
    }
    else if (!mModel->currentPresetPath.empty() && fs::exists(Utf8ToPath(mModel->currentPresetPath), error))
        isCurrent = IsSamePresetPath(Utf8ToPath(mModel->currentPresetPath), original);

    // A field whose mixed bit is set keeps the file's value: each of several presets its own, or
    // the one preset what another instance wrote since the edit's panel showed it.
    const auto kept = [&edit](PresetEditInfo::MixedBit bit) { return edit.IsMixed(bit); };
    // Every name that becomes a file passes the name rules first.
    if (!kept(PresetEditInfo::kMixedName) && !edit.name.empty() && edit.name != stored.name)
    {
        // Repeated here although CheckPresetInfoEdit tests names too, as this method does not rely
        // on that call having been made. A refusal up to this point has written nothing.
        if (CheckNameValidity(edit.name) != NameOk || !IsValidPresetPathName(edit.name))
        {
            CLog::LogError("preset", "Refused preset name ", edit.name);
            return false;
        }
        preset.mId.mName = edit.name;
    }
    if (!kept(PresetEditInfo::kMixedSoundDesigner) && !edit.soundDesigner.empty())
        preset.mId.mSoundDesigner = edit.soundDesigner;
    // Counts the browser's rows, not the presets of the edit; without a browser it is 0 and the
    // edit is treated as one of a single preset.
    const size_t selected = mBrowser != nullptr ? mBrowser->GetSelectedRows().size() : 0;
    if (!kept(PresetEditInfo::kMixedArtist))
    {
        // An empty artist is ambiguous. For a single preset that had one, it means the user
        // deleted it; with two or more rows selected it means no change, unless the clear flag is
        // set.
        if (edit.clearArtist)
            preset.mId.mArtist.clear();
        else if (!edit.artist.empty())
            preset.mId.mArtist = edit.artist;
        else if (selected < 2 && !stored.artist.empty())
            preset.mId.mArtist.clear();
    }
    if (!kept(PresetEditInfo::kMixedTypeName) && !edit.typeName.empty())
        preset.mId.mType = edit.typeName;
    if (!kept(PresetEditInfo::kMixedSubtypeName) && !edit.subtypeName.empty())
        preset.mId.mSubtype = edit.subtypeName;
    if (takeCharacteristics)
        preset.mId.mCharacteristics = storedCharacteristics;
    // Stored as the time of the save, and used again below for the row if the written file's time
    // cannot be read.
    const std::uint64_t modified = NowInSeconds();
    preset.mId.mTimeLastSave = modified;
    // With several presets selected an empty comment is no wish to erase theirs, so only a filled
    // one is written. The favourite is written for a single preset only.
    const bool writeComment = !kept(PresetEditInfo::kMixedComment) && (selected < 2 || !edit.comment.empty());
    const bool writeFavourite = !kept(PresetEditInfo::kMixedFavourite) && selected < 2;
    if (writeComment)
        preset.mId.mComment = edit.comment;
    // The file carries the like too, so a database built again keeps it.
    if (writeFavourite && !edit.favourite.empty())
        preset.mId.mIsFavorite = edit.favourite == "1";

    // Compared with the pack name in the file, not with the one in the row, since the file is what
    // would have to move.
    const bool bankChanged
        = !kept(PresetEditInfo::kMixedBankName) && !edit.bankName.empty() && edit.bankName != preset.mId.mPackName;
    if (bankChanged)
    {
        if (CheckNameValidity(edit.bankName) != NameOk || !IsValidPresetPathName(edit.bankName))
        {
            CLog::LogError("preset", "Refused bank name ", edit.bankName);
            return false;
        }
        preset.mId.mPackName = edit.bankName;
    }

    // Without a new bank the file stays in its folder and at most changes its name. A playlist's
    // copy stays there even when its bank name changes.
    fs::path target = original.parent_path() / Utf8ToPath(preset.mId.mName);
    if (bankChanged && !hidden)
    {
        // For a user preset "Deep" put into bank "Warm" the target becomes the instrument's
        // folder, then User/Warm/Deep. Creating a folder that already exists is no error.
        const fs::path folder = root / Utf8ToPath(GetInstrumentFolderName(preset.mId.mInstrumentKey))
                                / (preset.mId.mIsFactory ? "Factory" : "User") / Utf8ToPath(preset.mId.mPackName);
        fs::create_directories(folder, error);
        if (error)
        {
            CLog::LogError("preset", "Cannot create the bank folder ", folder.string(), ": ", error.message());
            return false;
        }
        target = folder / Utf8ToPath(preset.mId.mName);
    }
    // The target may not exist yet, which plain canonical would refuse; this form resolves the
    // part that does, so that it can be compared with the resolved original.
    target = fs::weakly_canonical(target, error);
    const bool moves = !IsSamePresetPath(target, original);
    // The status of the link itself is asked for, so even a link that points nowhere counts as
    // occupying the name.
    if (moves && fs::exists(fs::symlink_status(target, error)))
    {
        // Another preset's file is never replaced by an edit.
        CLog::LogError("preset", "Refused to replace the existing preset file ", target.string());
        return false;
    }

    // Held from the file's move until its row and the tags have followed: a population in
    // between would find the preset gone and drop both.
    const TagFolderLock tagsLock(root);
    // The text is built in memory first, so a failure to serialise leaves both files as they were.
    std::ostringstream archive;
    PresetData::ToTextArchive(archive, preset);
    if (!archive || !ReplaceFileContents(target, archive.str(), root))
        return false;
    // The old file goes only after the new one is written, so a failed write never loses the
    // preset. If the removal fails, the edit still goes on and the old file remains beside the new
    // one.
    if (moves && !RemoveFileUnder(original, root))
        CLog::LogError("preset", "Cannot remove the old preset file ", original.string());
    // The row keeps its key (tags, playlists and featured rows stay attached): it follows the
    // file to its new path before the values are written, and so does everything else that
    // keeps the path.
    if (moves)
        FollowPresetFileMoves({ { before, stored.filePath, preset.mId.mName, preset.mId.mPackName, target.string() } });

    if (isCurrent)
    {
        BrowserPresetRecord record;
        // Copies just the id part into the record; the key is set separately because the id does
        // not carry it.
        static_cast<PresetDataId&>(record) = preset.mId;
        record.presetKey = *key;
        mModel->SetCurrentPreset(record, MakeCanonicalPath(target), -1);
    }
    const std::uint64_t saveTime = FileWriteTimeOr(target, modified);
    // What the edit does not write keeps the row's value, which may differ from the file's.
    PresetDataId row = preset.mId;
    if (!takeCharacteristics)
        row.mCharacteristics = storedCharacteristics;
    if (!writeComment)
        row.mComment = stored.comment;
    if (!writeFavourite)
        row.mIsFavorite = stored.favourite == "1";
    mModel->AddOrUpdatePreset(row, target.string(), saveTime);
    // While the batch is open this is only noted. The batch was declared before the tags lock, so
    // it is destroyed after it and the counter steps once the lock's scope has ended.
    NotifyOtherInstances();
    return true;
}

// Returns true when the edit may go ahead and fills the message only on refusal. It looks at the
// database and the disk, as a file may exist that no row knows. A pass is no promise:
// ApplyPresetInfo still refuses to move a preset onto an existing file.
bool PresetBrowserController::CheckPresetInfoEdit(const PresetEditInfo& edited, const PresetEditInfo& previous,
                                                  std::string& message)
{
    const bool soundDesign = mPresetManager != nullptr && mPresetManager->IsSoundDesignMode();
    PresetDataId target;
    target.mName = edited.name;
    target.mPackName = edited.bankName;
    // A key text that is no number counts as no instrument.
    target.mInstrumentKey = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(PresetQuery::ReadDecimal(previous.instrumentKey.c_str()), 0, 0xffffffff));
    target.mIsFactory = soundDesign;
    const size_t selected = mBrowser != nullptr ? mBrowser->GetSelectedRows().size() : 0;
    // With a preset manager its registered controller is asked, which may be null; then no preset
    // counts as known and only the files are left to object.
    PresetBrowserController* registered
        = mPresetManager != nullptr ? mPresetManager->FindPresetBrowserController() : this;
    auto inDatabase = [&](const PresetDataId& id) {
        return registered != nullptr && registered->PresetExistsInBank(id, true);
    };
    auto fileExists = [&](const PresetDataId& id) {
        std::error_code error;
        const fs::path path = GetPresetFilePathOfId(id);
        return !path.empty() && fs::exists(path, error);
    };
    const PresetDataId current = GetLoadedPresetId();

    if (selected <= 1)
    {
        if (edited.bankName != previous.bankName)
        {
            if (!AcceptEditedName(edited.bankName, "bank", message))
                return false;
            // Compared exactly, and only outside sound design mode.
            if (!soundDesign && edited.bankName == "Factory")
            {
                message = "This bank name is not allowed.";
                return false;
            }
        }
        if (edited.name != previous.name)
        {
            if (!AcceptEditedName(edited.name, "preset", message))
                return false;
        }
        // An edit that keeps the preset's own name and bank (its comment, its characteristics)
        // finds the preset itself, loaded or not.
        const bool ownPlace = edited.name == previous.name && edited.bankName == previous.bankName;
        const bool known = inDatabase(target);
        // A file without a row blocks the new place too, except when the wanted bank is that of
        // the loaded preset.
        if (!known && !ownPlace && fileExists(target) && edited.bankName != current.mPackName)
        {
            message = kExistingPreset;
            return false;
        }
        // In this mode the target is looked up as a factory preset, so a hit means that a user
        // preset would take the place of a factory one. This holds even if name and bank were not
        // changed.
        if (soundDesign && !previous.hasFactoryPreset && known)
        {
            message = "You are trying to save a modified USER preset under a FACTORY preset with the SAME PRESET and "
                      "BANK name.\nOperation not permitted.";
            return false;
        }
        // The name and bank of the loaded preset are let through here, although the edited preset
        // may be another one.
        if (known && !ownPlace && !(target.mName == current.mName && target.mPackName == current.mPackName))
        {
            message = kExistingPreset;
            return false;
        }
        return true;
    }

    // The placeholder text and an unchanged bank both mean that no preset moves, so there is
    // nothing to collide.
    if (edited.bankName == kMultipleSelection || edited.bankName == previous.bankName)
        return true;
    // A bank that several presets move to becomes a folder like any other.
    if (!AcceptEditedName(edited.bankName, "bank", message))
        return false;
    // Each preset keeps its own name and is looked up in the new bank. A single collision refuses
    // the whole selection, before anything has moved.
    for (const std::string& key : previous.keys)
    {
        PresetDataId moved = GetPresetRecordFromPath(GetPresetPathByKey(key));
        moved.mPackName = edited.bankName;
        if (soundDesign)
            moved.mIsFactory = true;
        if (inDatabase(moved) || fileExists(moved))
        {
            message = "You are trying to move a multiple selection, but one of the preset is already existing.\n"
                      "Operation not permitted.";
            return false;
        }
    }
    return true;
}

//==============================================================================
bool PresetEditTarget::GetPresetKey(const PresetEditInfo& described)
{
    summary = described;
    PresetBrowserModel* model = controller != nullptr ? controller->GetModel() : nullptr;
    if (model == nullptr)
        return false;
    BoundSql statement;
    // A path together with the name identifies the preset directly. Without a path the bank, name,
    // factory and hidden flags must match, and the instrument may be the preset's own or that of
    // either part.
    if (!described.filePath.empty())
        statement = BoundSql("SELECT pi.key_id FROM Preset_Id pi WHERE pi.file_path = ? AND pi.name = ?",
                             { MakeCanonicalPath(Utf8ToPath(described.filePath)), described.name });
    else
    {
        const std::int64_t instrument = PresetQuery::ReadDecimal(described.instrumentKey.c_str());
        statement = BoundSql("SELECT pi.key_id FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack "
                             "WHERE p.name = ? AND (pi.instrument_key = ? OR pi.instrument_key_part1 = ? OR "
                             "pi.instrument_key_part2 = ?) AND pi.name = ? AND p.factory = ? AND pi.hide_in_browser = ?",
                             { described.bankName, instrument, instrument, instrument, described.name,
                               std::int64_t { described.hasFactoryPreset ? 1 : 0 },
                               std::int64_t { described.hiddenInBrowser ? 1 : 0 } });
    }
    std::string key;
    // If several rows match, the last one's key is kept.
    for (const FilterRow& row : RunStatement(model->GetDatabase(), statement))
        key = Column(row, 0);
    if (key.empty())
        return false;
    summary.keys.push_back(key);
    return true;
}

// An index within the keys reads that preset alone; any other, such as -1, reads all of them
// together, a name they share appearing once. Results are appended, so the caller passes an empty
// map to get only these.
void PresetEditTarget::ReadCharacteristics(CharacteristicsByType& out, int index) const
{
    PresetBrowserModel* model = controller != nullptr ? controller->GetModel() : nullptr;
    if (model == nullptr || summary.keys.empty())
        return;
    BoundSql statement(
        "SELECT DISTINCT c.name, ct.name FROM Characteristics c INNER JOIN Characteristics_Types ct ON ct.key_id = "
        "c.type_key INNER JOIN Preset_Characteristics pc ON pc.characteristic_key = c.key_id WHERE pc.preset_key IN (");
    const bool one = index >= 0 && static_cast<size_t>(index) < summary.keys.size();
    for (size_t position = 0; position < summary.keys.size(); ++position)
    {
        if (one && position != static_cast<size_t>(index))
            continue;
        // The comma depends on the values bound so far, not on the position: reading index 2 alone
        // skips two keys and must not start the list with a comma.
        if (statement.values.size() > 0)
            statement += ", ";
        statement.Bind(PresetQuery::ReadDecimal(summary.keys[position].c_str()));
    }
    statement += ") ORDER BY c.name";
    for (const FilterRow& row : RunStatement(model->GetDatabase(), statement))
        if (row.size() >= 2 && row[0] && row[1])
            out[*row[1]].push_back(*row[0]);
}

// For one preset the given characteristics become its set. For several, each keeps its own and
// only the listed names change: a preset with Dark and Warm, given Dark off and Bright on, ends
// with Warm and Bright. It returns true even when there is nothing to write to.
bool PresetEditTarget::ApplyCharacteristicsEdit(const CharacteristicsByType& characteristics,
                                                const CharacteristicsSelection& selection)
{
    PresetBrowserModel* model = controller != nullptr ? controller->GetModel() : nullptr;
    if (model == nullptr || summary.keys.empty())
        return true;
    model->AddPresetCharacteristics(characteristics);
    // Names are added whether on or off, as only their existence matters here. This has to come
    // before the keys are read below, or a new name would have no key to link.
    for (const auto& [type, entries] : selection)
    {
        CharacteristicsMap selected;
        for (const auto& [name, on] : entries)
            selected[type].push_back(name);
        model->AddPresetCharacteristics(selected);
    }
    const auto keys = model->GetCharacteristicKeys();
    auto write = [&](const CharacteristicsMap& set, const std::string& keyText) {
        // Each preset gets a transaction of its own, and none is opened here while a population is
        // running.
        std::optional<ScopedTransaction> transaction;
        if (!controller->IsPopulating())
            transaction.emplace(model->GetDatabase());
        model->LinkPresetToCharacteristics(set, PresetQuery::ReadDecimal(keyText.c_str()), keys);
        if (transaction)
            transaction->Commit();
    };
    if (summary.keys.size() == 1)
    {
        write(characteristics, summary.keys.front());
        return true;
    }
    for (size_t index = 0; index < summary.keys.size(); ++index)
    {
        // Must be fresh for each preset, since the read appends and would otherwise hand one
        // preset's characteristics on to the next.
        CharacteristicsByType current;
        ReadCharacteristics(current, static_cast<int>(index));
        CharacteristicsMap merged;
        for (const auto& [type, names] : current)
            for (const std::string& name : names)
            {
                // Only a name listed as off under the same type is dropped; an unlisted one stays.
                bool removed = false;
                if (const auto found = selection.find(type); found != selection.end())
                    for (const auto& [listed, on] : found->second)
                        removed = removed || (listed == name && !on);
                if (!removed)
                    merged[type].push_back(name);
            }
        for (const auto& [type, entries] : selection)
        {
            auto& names = merged[type];
            // The search keeps a name that the preset already has from being listed twice.
            for (const auto& [name, on] : entries)
                if (on && std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(name);
        }
        write(merged, summary.keys[index]);
    }
    return true;
}

} // namespace Corvell::JuceCorvellLib
