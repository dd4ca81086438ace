/*
 * Builds JUCE popup menus for picking a preset by pack, type, subtype or characteristic, and turns
 * the chosen item back into a preset record. ShowPopupMenu fixes the browse key and mode, and the
 * Build methods then nest submenus whose leaves are appended to mEntries as they are created. Item
 * ids are positions in mEntries plus one, and that shared list keeps them unique across submenus
 * and lets TakeResult find the record. The menu answers asynchronously: the picked callback runs
 * after TakeResult has updated mCurrent, which also decides the ticks of the next build.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetPopupMenu.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/Preset/PresetPartNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserFilterLists.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::int32_t kAllInstrumentsKey = 102;
constexpr std::int32_t kMultiOnlyKey = 26;
constexpr std::int32_t kMaxColumns = 5;

/** Cuts at every delimiter character and drops empty pieces. */
std::vector<std::string> Split(const std::string& text, const char* delimiters)
{
    // With delimiter ";" the text "a;;b;" gives "a" and "b", so positions in the result do not
    // count empty fields.
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : text)
    {
        if (std::strchr(delimiters, c) != nullptr)
        {
            if (!piece.empty())
                pieces.push_back(std::move(piece));
            // A moved-from string has an unspecified value, so it is cleared before the next piece
            // is collected.
            piece.clear();
        }
        else
            piece += c;
    }
    if (!piece.empty())
        pieces.push_back(std::move(piece));
    return pieces;
}

std::string PlusToSpace(std::string text)
{
    std::replace(text.begin(), text.end(), '+', ' ');
    return text;
}

juce::String ToJuce(const std::string& text) { return juce::String::fromUTF8(text.c_str()); }

/** One type entry of the types menu. */
struct TypeEntry
{
    // Worked out while the entries are collected, because type and subtype entries use different
    // tick conditions.
    bool ticked = false;
    // Empty for an entry that stands for a whole type; AddPresets then puts no subtype in its
    // query.
    std::string subtype;
    std::string type;
    // Text shown and sort key: the subtype's name if there is one, otherwise the type's.
    std::string label;
};
} // namespace

PresetPopupMenu::PresetPopupMenu(IPresetManager* manager, std::int32_t mode, bool displayMultiChild)
    : mManager(manager), mMode(mode), mDisplayMultiChild(displayMultiChild)
{
    if (mManager != nullptr)
        mManager->AddListener(this);
}

PresetPopupMenu::~PresetPopupMenu()
{
    *mAlive = false;
    if (mManager != nullptr)
        mManager->RemoveListener(this);
}

// The entries are copies of records from the old list. If a menu is still open, its answer then
// fails the range check in TakeResult and counts as no choice.
void PresetPopupMenu::OnPresetListChanged() { mEntries.clear(); }

// Parses "Bass[Warm[Dark;Keys|Bright;Soft" into the group Bass with its own Warm and Dark, and the
// group Keys, which has none and so takes the common list Bright and Soft. Text without pieces
// leaves no groups, and the types menu then lists types or subtypes instead. The options take
// effect at the next build.
void PresetPopupMenu::SetTypeMenuOptions(bool showSubtypes, const std::string& characteristicsText,
                                         bool preserveTypeOrder)
{
    mShowSubtypes = showSubtypes;
    mPreserveTypeOrder = preserveTypeOrder;
    mCharacteristicGroups.clear();
    const std::vector<std::string> pieces = Split(characteristicsText, "|");
    if (pieces.empty())
        return;
    const std::vector<std::string> common = pieces.size() > 1 ? Split(pieces[1], ";") : std::vector<std::string> {};
    for (const std::string& item : Split(pieces[0], ";"))
    {
        std::vector<std::string> parts = Split(item, "[");
        if (parts.empty())
            continue;
        CharacteristicGroup group;
        group.name = parts.front();
        if (parts.size() > 1)
            group.characteristics.assign(parts.begin() + 1, parts.end());
        else
            group.characteristics = common;
        mCharacteristicGroups.push_back(std::move(group));
    }
}

PresetBrowserController& PresetPopupMenu::GetController()
{
    if (mManager == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return mManager->GetPresetBrowserController();
}

// Parts count from 1 while mChildren counts from 0, so part 2 of a container reads mChildren[1].
// Part 0, a part beyond the children or a preset that is no container gives the edited preset's
// own id; without a manager the record is empty.
PresetDataId PresetPopupMenu::GetBrowsedRecord()
{
    if (mManager == nullptr)
        return {};
    const PresetData& edited = mManager->GetEditedPreset();
    const std::int32_t part = mManager->GetCurrentPart();
    if (IsContainerInstrumentKey(edited.mId.mInstrumentKey) && part >= 1
        && static_cast<std::size_t>(part) <= edited.mChildren.size())
        return edited.mChildren[static_cast<std::size_t>(part) - 1];
    return edited.mId;
}

// Returns -1 when the menu is only built and 0 once it is shown; neither is the user's choice,
// which reaches `picked` later as an item id, or as 0 when nothing was chosen. The pack and types
// menus throw without a manager, through GetController.
int PresetPopupMenu::ShowPopupMenu(std::int32_t kind, bool show, Picked picked)
{
    // Ids restart at 1 with each build, so an id is meaningful only until the next call.
    mEntries.clear();
    const PresetDataId browsed = GetBrowsedRecord();
    // Must be set before the menus are built, since the controller queries below use both the key
    // and the mode. A record with instrument key 0 browses under kAllInstrumentsKey.
    mBrowseKey = browsed.mInstrumentKey == 0 ? kAllInstrumentsKey : static_cast<std::int32_t>(browsed.mInstrumentKey);
    mBrowseMode = mBrowseKey == kMultiOnlyKey ? 1 : 2;

    if (kind == kPackMenu)
        mMenu = BuildPackMenu();
    else if (kind == kTypesMenu)
        mMenu = BuildTypesMenu({}, 2);
    else
        mMenu = juce::PopupMenu();

    if (!show)
        return -1;

    auto options = juce::PopupMenu::Options().withMaximumNumColumns(kMaxColumns);
    if (mTarget != nullptr)
        options = options.withTargetComponent(mTarget.getComponent()).withMinimumWidth(mTarget->getWidth());
    else
        options = options.withMousePosition();
    // The answer can arrive after this object is destroyed. The lambda holds only a weak reference
    // to the flag, which the destructor sets to false, and checks it before touching `this`.
    std::weak_ptr<bool> alive = mAlive;
    DeclarativeUI::MenuRunner::Show(mMenu, options, [this, alive, picked = std::move(picked)](int id) {
        const auto token = alive.lock();
        if (token == nullptr || !*token)
            return;
        const int result = TakeResult(id);
        if (picked)
            picked(result);
    });
    return 0;
}

// Id 1 is mEntries[0]. Zero, negative and out-of-range ids return 0 and leave mCurrent and
// mChildIndex as they were, so the previous choice stays ticked.
int PresetPopupMenu::TakeResult(int id)
{
    if (id <= 0)
        return 0;
    if (static_cast<std::size_t>(id) > mEntries.size())
    {
        CORVELL_LOG_ERROR("gui", "could not find the preset from index ", id);
        return 0;
    }
    const PresetMenuEntry& entry = mEntries[static_cast<std::size_t>(id) - 1];
    mCurrent = entry.record;
    mChildIndex = entry.childIndex;
    CORVELL_LOG_NOTICE("gui", "presetselected on popupmenu : Name [ ", mCurrent.mName, " ] - Pack [ ",
                       mCurrent.mPackName, " ] - Idx [ ", mChildIndex, " ]");
    return id;
}

// Pack kind 0 goes with factory packs and 1 with user packs, while 2 with an empty pack name sets
// no pack limit. Each pack gets a complete types menu of its own, so one record can appear under
// several ids.
juce::PopupMenu PresetPopupMenu::BuildPackMenu()
{
    CTiming timing("Popup Menu : Pack", kLogInfo, "timing");
    PresetBrowserController& controller = GetController();
    const std::vector<std::string> factoryPacks = controller.GetBankNames(0, mBrowseMode, mBrowseKey);
    const std::vector<std::string> userPacks = controller.GetBankNames(1, mBrowseMode, mBrowseKey);

    juce::PopupMenu menu;
    juce::PopupMenu all = BuildTypesMenu({}, 2);
    if (all.getNumItems() > 0)
        menu.addSubMenu("All Packs", all);

    const auto addPacks = [&](const std::vector<std::string>& packs, std::int32_t packKind, bool factory) {
        menu.addSeparator();
        for (const std::string& pack : packs)
        {
            juce::PopupMenu types = BuildTypesMenu(pack, packKind);
            // A pack without any visible preset is left out instead of opening an empty submenu.
            if (types.getNumItems() == 0)
                continue;
            // The factory flag is compared too, so a user pack with the same name as a factory
            // pack is not ticked along with it.
            const bool ticked = mCurrent.mIsFactory == factory && mCurrent.mPackName == pack;
            menu.addSubMenu(ToJuce(pack), types, true, nullptr, ticked);
        }
    };
    addPacks(factoryPacks, 0, true);
    addPacks(userPacks, 1, false);
    return menu;
}

// Puts "All Presets" first, then the optional filter results, then either the type entries or,
// when characteristic groups are set, those groups. Submenus that end up without items are
// dropped.
juce::PopupMenu PresetPopupMenu::BuildTypesMenu(const std::string& pack, std::int32_t packKind)
{
    CTiming timing("Popup Menu : Types", kLogInfo, "timing");
    PresetBrowserController& controller = GetController();
    std::vector<std::string> typeNames = controller.GetTypeNames(mBrowseMode, pack, packKind, mBrowseKey);

    PresetBrowserFilterLists& lists = controller.GetFilterLists();
    const bool typeSelected = !lists.types.GetSelectedNames().empty();
    const bool subtypeSelected = !lists.subtypes.GetSelectedNames().empty();
    const std::int32_t listMode = controller.GetViewMode();
    // View modes 1 and 2 or any active filter count as filtered. The tick then moves from "All
    // Presets" and the type entries to "Filter".
    const bool filtered = listMode == 2 || listMode == 1 || controller.GetActiveFiltersCount();

    juce::PopupMenu menu;
    std::size_t before = mEntries.size();
    {
        juce::PopupMenu all;
        AddPresets(all, pack, packKind, {}, {}, {});
        if (all.getNumItems() > 0)
            menu.addSubMenu("All Presets", all, true, nullptr, !typeSelected && !filtered);
        menu.addSeparator();
    }
    // Counts entries rather than visible items, so nameless records are included. Each call
    // overwrites it, and after a pack menu it holds the figure of the last types menu built.
    mAllPresetsCount = static_cast<std::int32_t>(mEntries.size() - before);

    mFilterCount = 0;
    if (mShowFilterEntry)
    {
        before = mEntries.size();
        juce::PopupMenu results;
        AddFilterResults(results);
        if (results.getNumItems() > 0)
            menu.addSubMenu("Filter", results, true, nullptr, filtered);
        menu.addSeparator();
        mFilterCount = static_cast<std::int32_t>(mEntries.size() - before);
    }

    if (mCharacteristicGroups.empty())
    {
        const VocabularyTree vocabulary = GetTypeTree(static_cast<std::uint32_t>(mBrowseKey));
        std::vector<TypeEntry> entries;
        if (mShowSubtypes)
        {
            // A type without a row in the vocabulary adds nothing here.
            for (const std::string& type : typeNames)
                if (const VocabularyTreeRow* row = VocabularyTable::FindRow(vocabulary, type))
                    for (const std::string_view subtype : row->mValues)
                        entries.push_back({ !filtered && subtypeSelected && mCurrent.mSubtype == subtype,
                                            std::string(subtype), type, std::string(subtype) });
        }
        else
        {
            // Types listed in mSubtypeTypes are replaced by their subtypes, while the remaining
            // types keep one entry each.
            for (const std::string& type : mSubtypeTypes)
            {
                const auto it = std::find(typeNames.begin(), typeNames.end(), type);
                if (it == typeNames.end())
                    continue;
                if (const VocabularyTreeRow* row = VocabularyTable::FindRow(vocabulary, type))
                    for (const std::string_view subtype : row->mValues)
                        entries.push_back({ !filtered && typeSelected && mCurrent.mSubtype == subtype,
                                            std::string(subtype), type, std::string(subtype) });
                // Removed so that the loop below does not list the type a second time; `it` is not
                // used after this.
                typeNames.erase(it);
            }
            for (const std::string& type : typeNames)
                entries.push_back({ !filtered && typeSelected && mCurrent.mType == type, {}, type, type });
        }
        // Compares labels byte by byte, so capitals come before small letters. Equal labels, such
        // as one subtype name under two types, keep the order in which they were collected.
        if (!mPreserveTypeOrder)
            std::stable_sort(entries.begin(), entries.end(),
                             [](const TypeEntry& a, const TypeEntry& b) { return a.label < b.label; });
        for (const TypeEntry& entry : entries)
        {
            juce::PopupMenu presets;
            AddPresets(presets, pack, packKind, entry.type, entry.subtype, {});
            if (presets.getNumItems() > 0)
                menu.addSubMenu(ToJuce(entry.label), presets, true, nullptr, entry.ticked);
        }
    }
    else
    {
        for (const CharacteristicGroup& group : mCharacteristicGroups)
        {
            // A plus sign joins several characteristics in one name: "Warm+Dark" is queried as
            // Warm and Dark and shown as "Warm Dark".
            const std::vector<std::string> base = Split(group.name, "+");
            juce::PopupMenu groupMenu;
            if (group.characteristics.empty())
                AddPresets(groupMenu, pack, packKind, {}, {}, base);
            else
            {
                juce::PopupMenu all;
                AddPresets(all, pack, packKind, {}, {}, base);
                if (all.getNumItems() > 0)
                    groupMenu.addSubMenu("All Presets", all, true, nullptr, !typeSelected);
                for (const std::string& characteristic : group.characteristics)
                {
                    std::vector<std::string> wanted = Split(characteristic, "+");
                    // The group's own characteristics are added to the query, so each submenu is
                    // asked for within its group.
                    wanted.insert(wanted.end(), base.begin(), base.end());
                    juce::PopupMenu presets;
                    AddPresets(presets, pack, packKind, {}, {}, wanted);
                    if (presets.getNumItems() > 0)
                        groupMenu.addSubMenu(ToJuce(PlusToSpace(characteristic)), presets);
                }
            }
            if (groupMenu.getNumItems() > 0)
                menu.addSubMenu(ToJuce(PlusToSpace(group.name)), groupMenu);
        }
    }
    return menu;
}

// Type, name and pack decide the match; records that differ only in other fields, such as subtype,
// are ticked together.
bool PresetPopupMenu::IsCurrentRecord(const PresetDataId& record) const
{
    return record.mType == mCurrent.mType && record.mName == mCurrent.mName && record.mPackName == mCurrent.mPackName;
}

void PresetPopupMenu::AddPresets(juce::PopupMenu& menu, const std::string& pack, std::int32_t packKind,
                                 const std::string& type, const std::string& subtype,
                                 const std::vector<std::string>& characteristics)
{
    PresetBrowserController& controller = GetController();
    // Only a call without any restriction, with pack kind 2 and all else empty, uses the plain
    // preset list.
    const bool filteredQuery =
        !pack.empty() || packKind != 2 || !type.empty() || !subtype.empty() || !characteristics.empty();
    const std::vector<PresetDataId> records =
        filteredQuery ? controller.GetFilteredPresets(mBrowseMode, pack, packKind, type, mBrowseKey, subtype,
                                                      characteristics, true)
                      : controller.GetPresets(mBrowseMode, mBrowseKey);

    for (const PresetDataId& record : records)
    {
        // A playlist's own copies are reached through the playlist, not the library.
        if (record.mPlaylistPreset != 0)
            continue;
        if (record.mName.empty())
        {
            // A nameless record takes a place without getting a menu item. Ids come from the
            // list's size, so they stay in step: with four entries before it, the record takes id
            // 5 and the next item gets 6.
            mEntries.push_back({ record, 0 });
            continue;
        }
        const bool multi = record.mMode == eMode_Multi;
        // In single mode a multi preset cannot be picked as a whole: it opens a submenu of its
        // parts, or is left out when mDisplayMultiChild is off.
        if (mMode != kModeSingle || !multi)
        {
            // The id must be taken before the push, when the size plus one is the position the new
            // entry is about to fill.
            const int id = static_cast<int>(mEntries.size()) + 1;
            menu.addItem(id, ToJuce(record.mName), true, IsCurrentRecord(record));
            mEntries.push_back({ record, 0 });
        }
        else if (mDisplayMultiChild)
        {
            juce::PopupMenu parts;
            const auto slots = static_cast<std::int32_t>(GetContainerSlotCount(static_cast<std::uint32_t>(mBrowseKey)));
            for (std::int32_t part = 0; part < slots; ++part)
            {
                const int id = static_cast<int>(mEntries.size()) + 1;
                const std::string label =
                    MakePartParameterName(static_cast<std::uint32_t>(part), static_cast<std::uint32_t>(mBrowseKey)).second;
                parts.addItem(id, ToJuce(label), true, record.mName == mCurrent.mName && part == mChildIndex);
                // The part is stored from 0, and TakeResult copies it to mChildIndex so that the
                // same part is ticked next time.
                mEntries.push_back({ record, part });
            }
            menu.addSubMenu(ToJuce(record.mName), parts, true, nullptr, record.mName == mCurrent.mName);
        }
    }
}

// Lists the browser's current results regardless of pack or type, and gives a multi preset one
// plain item in every mode.
void PresetPopupMenu::AddFilterResults(juce::PopupMenu& menu)
{
    for (const PresetDataId& record : GetController().GetCurrentResults())
    {
        const int id = static_cast<int>(mEntries.size()) + 1;
        if (!record.mName.empty())
            menu.addItem(id, ToJuce(record.mName), true, IsCurrentRecord(record));
        // Child index -1 equals no part number, so no part of a multi preset is ticked after a
        // pick from the results.
        mEntries.push_back({ record, -1 });
    }
}

} // namespace Corvell::JuceCorvellLib
