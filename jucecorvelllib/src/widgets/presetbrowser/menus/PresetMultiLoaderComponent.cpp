/*
 * Runs a row of preset loaders, one per voice, in which voices that share a preset name form a
 * group that is loaded, renamed and stepped through together. The children are wired first, then
 * the shared popups are looked up, and OnPresetLoaded copies the manager's edited preset into the
 * voices. Clicks and loader signals change the voices, PushVoices writes their records back to the
 * manager, and SendState tells listeners which voices belong to the current group. Group ids are
 * rebuilt from the names at each reload, so names must differ between groups that are to stay
 * apart.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetMultiLoaderComponent.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/Preset/PresetPartNames.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetLoaderComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetSavePopup.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kCategory = "gui";
constexpr const char* kOwner = "PresetMultiLoaderComponent";
// These two prefixes get the voice number appended, counted from 1: the loader of the voice with
// index 0 is "PresetMultiLoader_Preset_Single1".
constexpr const char* kLoaderName = "PresetMultiLoader_Preset_Single";
constexpr const char* kGroupName = "PresetMultiLoader_SC_Group";
constexpr const char* kLoaderSignal = "ComponentChanged";
constexpr const char* kLoadSlot = "presetchanged";

Button* FindButton(const DeclarativeUI::SmartComponent& owner, const std::string& name)
{
    // The cast gives null both when the child is missing and when it is not a Button, so either
    // case is handled as an absent control.
    return dynamic_cast<Button*>(owner.FindChildComponent(name, true));
}

std::string Decimal(std::int64_t value)
{
    return std::to_string(value);
}
} // namespace

MultiLoaderConfig MultiLoaderConfig::Read(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    // The style argument is null in the three reads below, so unlike the single loader these
    // settings come from the node itself and not from a predefined style.
    MultiLoaderConfig config;
    // Read as a double: an int reading would saturate a value past the maximum instead of
    // refusing it.
    const double voices = GetRequiredAttribute<double>(kVoiceCount, &node, nullptr, shared.mNumericConstants, kOwner,
                                                       static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    config.mVoiceCount = XMLUtilsInternal::TruncateToInt32(voices);
    config.mSingleType = shared.GetOptionalStringAttribute(kSingleType, &node, nullptr, kDefaultSingleType);
    config.mResetPresetName = shared.GetOptionalStringAttribute(kResetPresetName, &node, nullptr, "");
    return config;
}

// mAlive owns a small heap cell that holds `this`. Menu, popup and undo callbacks keep a weak copy
// of it and lock it before each use, because they can outlive the component.
PresetMultiLoaderComponent::PresetMultiLoaderComponent(const std::string& name, IPresetManager* manager,
                                                       MultiLoaderConfig config, std::int32_t partIndex)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mManager(manager),
      mConfig(std::move(config)), mPartIndex(partIndex), mAlive(std::make_shared<PresetMultiLoaderComponent*>(this))
{
    RegisterSignal<void(int, int)>("Children_State_Changed", &mChildrenStateChanged);
    RegisterSignal<void(const std::string&)>("CurrentGroupChanged_PresetName", &mCurrentGroupName);
    RegisterSignal<void(const std::string&)>("CurrentGroupChanged_Id", &mCurrentGroupId);
    RegisterSignal<void(int)>("SingleWasReset", &mSingleWasReset);

    // The signal carries the loader's name, which LoadIntoGroup turns back into a voice. Guarded
    // keeps an exception of the load from travelling back into the code that emitted the signal.
    RegisterSlot<void(const std::string&)>(kLoadSlot, [this](const std::string& loader) {
        Guarded("load", [&] { LoadIntoGroup(loader); });
    });
    RegisterSlot<void(int)>("presetmodified", [this](int voice) {
        if (mManager != nullptr)
            mManager->MarkEditedPresetModified(voice, -1);
        RefreshVoice(voice);
    });
    RegisterSlot<void(const std::string&)>("EditPreviousGroup", [this](const std::string&) { EditPreviousGroup(); });
    RegisterSlot<void(const std::string&)>("EditNextGroup", [this](const std::string&) { EditNextGroup(); });
    RegisterSlot<void(const std::string&, int)>("SetSingleName", [this](const std::string& text, int voice) {
        Guarded("rename", [&] { RenameGroup(text, voice); });
    });

    if (mManager != nullptr)
        mManager->AddListener(this);
}

PresetMultiLoaderComponent::~PresetMultiLoaderComponent()
{
    EndSlotLifetime();
    // From here on the weak copies held by pending menu, popup and undo callbacks no longer lock,
    // so those callbacks return without touching the object being destroyed.
    mAlive.reset();
    // The components forget this listener with the listener base.
    if (mManager != nullptr)
        mManager->RemoveListener(this);
}

const DeclarativeUI::AttributesTable& PresetMultiLoaderComponent::GetAttributesTable() const
{
    // Made once and shared by the instances. Each getter is paired with a setter that only logs,
    // so writing one of these attributes leaves the configuration as it was read.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName(kTag);
        t.AddAccessors(MultiLoaderConfig::kVoiceCount, 0, &PresetMultiLoaderComponent::GetVoiceCountAttribute,
                       &PresetMultiLoaderComponent::SetFixedIntAttribute);
        t.AddAccessors(MultiLoaderConfig::kSingleType, std::string(MultiLoaderConfig::kDefaultSingleType),
                       &PresetMultiLoaderComponent::GetSingleTypeAttribute,
                       &PresetMultiLoaderComponent::SetFixedTextAttribute);
        t.AddAccessors(MultiLoaderConfig::kResetPresetName, std::string(),
                       &PresetMultiLoaderComponent::GetResetPresetNameAttribute,
                       &PresetMultiLoaderComponent::SetFixedTextAttribute);
        return t;
    }();
    return table;
}

void PresetMultiLoaderComponent::SetFixedIntAttribute(std::int32_t)
{
    CORVELL_LOG_WARNING(kCategory, getName(), ": the voices are wired at creation; the attribute stays");
}

void PresetMultiLoaderComponent::SetFixedTextAttribute(const std::string&)
{
    CORVELL_LOG_WARNING(kCategory, getName(), ": the configuration is read at creation; the attribute stays");
}

// Runs one step and turns a std::exception into a log line that names the step by `what`. Nothing
// is rolled back: changes the step made before it threw remain, and exceptions of other types pass
// through.
template <typename Step>
void PresetMultiLoaderComponent::Guarded(const char* what, Step&& step)
{
    try
    {
        step();
    }
    catch (const std::exception& error)
    {
        CORVELL_LOG_ERROR(kCategory, "PresetMultiLoaderComponent : ", what, " failed : ", error.what());
    }
}

// ---------------------------------------------------------------------------------------------
// Wiring

void PresetMultiLoaderComponent::UpdateAfterChildrenLoading()
{
    // A second call must not wire again, or the buttons would get this listener twice and the
    // loaders a second connection to the load slot.
    if (!mVoices.empty())
        return;
    for (std::int32_t n = 1; n <= mConfig.mVoiceCount; ++n)
    {
        const std::string number = Decimal(n);
        MultiLoaderVoice voice;
        voice.mSingleButton = FindButton(*this, "PresetMultiLoader_Button_Single" + number);
        voice.mPreviousButton = FindButton(*this, "PresetMultiLoader_Button_previous" + number);
        voice.mNextButton = FindButton(*this, "PresetMultiLoader_Button_next" + number);
        voice.mSaveButton = FindButton(*this, "PresetMultiLoader_Button_save" + number);
        voice.mResetButton = FindButton(*this, "PresetMultiLoader_Button_reset" + number);
        voice.mGroupComponent = FindChildComponent(kGroupName + number, true);
        // The loader is the one child a voice cannot do without. The buttons and the group
        // component may be null, so code that uses them has to test for that first.
        voice.mLoader = dynamic_cast<PresetLoaderComponent*>(FindChildComponent(kLoaderName + number, true));
        if (voice.mLoader == nullptr)
            CORVELL_THROW(std::string("The PresetLoaderComponent has not been defined - ") + kLoaderName + number);

        for (Button* button : { voice.mSingleButton, voice.mPreviousButton, voice.mNextButton, voice.mSaveButton,
                                voice.mResetButton })
            if (button != nullptr)
                button->AddListener(this);
        if (voice.mGroupComponent != nullptr)
            voice.mGroupComponent->AddListener(this);

        voice.mLoader->GetMenu().SetShowFilterEntry(false);
        // Through this connection a pick in the loader sends the loader's name to the load slot,
        // which spreads the picked record over the whole group.
        DeclarativeUI::SignalConnector connector(voice.mLoader, this);
        if (!connector.Connect(kLoaderSignal, kLoadSlot))
            CORVELL_THROW(std::string("Cannot connect signal ") + kLoaderSignal + " from PresetLoaderComponent to slot "
                          + kLoadSlot + " from PresetMultiLoaderComponent");
        // Child names count from 1, but the stored index counts from 0 and equals the position in
        // mVoices, which later code relies on when it uses an index to reach a voice.
        voice.mIndex = n - 1;
        mVoices.push_back(voice);
    }
}

// Needs the voices to be wired already, since it looks at their reset buttons to decide whether
// the message popup is required. The save popup is requested in either case. The closing
// OnPresetLoaded gives the voices their first records.
void PresetMultiLoaderComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    mSavePopup = &shared.GetRequiredComponentAs<PresetSavePopup>(PresetSavePopup::kSharedName, "", "");
    const bool hasReset = std::any_of(mVoices.begin(), mVoices.end(),
                                      [](const MultiLoaderVoice& voice) { return voice.mResetButton != nullptr; });
    if (hasReset)
        mMessagePopup =
            &shared.GetRequiredComponentAs<IMessagePopup>("MessagePopup", kOwner, "Required if you have Reset buttons.");
    OnPresetLoaded();
}

// ---------------------------------------------------------------------------------------------
// The edited preset

PresetDataId PresetMultiLoaderComponent::GetDisplayedRecord() const
{
    if (mManager == nullptr)
        return {};
    const PresetData& edited = mManager->GetEditedPreset();
    // Part indexes count from 1, so part 2 reads mChildren[1]. Index 0, or a part beyond the
    // children present, falls back to the id of the whole edited preset.
    if (mPartIndex >= 1 && edited.mChildren.size() >= static_cast<std::size_t>(mPartIndex))
        return edited.mChildren[static_cast<std::size_t>(mPartIndex) - 1];
    return edited.mId;
}

std::vector<PresetDataId> PresetMultiLoaderComponent::GetVoiceList() const
{
    if (mManager == nullptr)
        return {};
    const PresetData& edited = mManager->GetEditedPreset();
    // The same rule as for the displayed record, one level deeper: a part takes its voices from
    // its own slot list, and otherwise the children of the edited preset are the voices.
    if (mPartIndex >= 1 && edited.mSlotChildren.size() >= static_cast<std::size_t>(mPartIndex))
        return edited.mSlotChildren[static_cast<std::size_t>(mPartIndex) - 1];
    return edited.mChildren;
}

// Keeps the voice's copy and the record in its loader equal. It must not notify:
// "ComponentChanged" would come back through the load slot and start another load of the group.
void PresetMultiLoaderComponent::ShowRecord(MultiLoaderVoice& voice, const PresetDataId& record)
{
    voice.mPreset = record;
    voice.mLoader->SetPreset(record, false);
}

void PresetMultiLoaderComponent::ShowGroupNumber(MultiLoaderVoice& voice)
{
    if (voice.mGroupComponent == nullptr)
        return;
    voice.mGroupComponent->SetText(Decimal(voice.mGroupId + 1));
    voice.mGroupComponent->repaint();
}

void PresetMultiLoaderComponent::OnPresetListChanged()
{
    CORVELL_LOG_NOTICE(kCategory, "PresetMultiLoaderComponent : the preset manager has changed ");
    OnPresetLoaded();
}

void PresetMultiLoaderComponent::OnPresetLoaded()
{
    CORVELL_LOG_NOTICE(kCategory, "PresetMultiLoaderComponent : the current preset has changed ",
                       GetDisplayedRecord().GetDescriptionText());
    const PresetDataId displayed = GetDisplayedRecord();
    const std::vector<PresetDataId> list = GetVoiceList();
    // An empty voice list disables the loaders and passes 0 to OpenOrClose for the optional
    // controls; a list with at least one entry enables and opens them again.
    const int open = list.empty() ? 0 : 1;
    for (MultiLoaderVoice& voice : mVoices)
    {
        const auto index = static_cast<std::size_t>(voice.mIndex);
        // Voices beyond the list show the displayed record instead. With four voices and two list
        // entries, indexes 2 and 3 both get it.
        ShowRecord(voice, index < list.size() ? list[index] : displayed);
        voice.mLoader->setEnabled(!list.empty());
        const std::array<DeclarativeUI::SmartComponent*, 5> controls { voice.mNextButton, voice.mPreviousButton,
                                                                       voice.mResetButton, voice.mSaveButton,
                                                                       voice.mGroupComponent };
        for (DeclarativeUI::SmartComponent* control : controls)
            if (control != nullptr)
                control->OpenOrClose(open);
    }
    // The order matters: SendState reads the group ids and the current group that Regroup has just
    // worked out. A reload therefore also moves the current group back to that of the first voice.
    Regroup();
    SendState();
}

void PresetMultiLoaderComponent::OnPresetModified(const PresetDataId&, int part, int child)
{
    // Changes in other parts are ignored, and so is a child of -1, which points to no single
    // voice.
    if (part == mPartIndex && child != -1)
        RefreshVoice(child);
}

void PresetMultiLoaderComponent::PushVoices()
{
    if (mManager == nullptr)
        return;
    // This is a reference into the manager's own data, so the assignments below change the edited
    // preset directly. The shorter of the two lists sets the limit, and surplus children keep
    // their records.
    std::vector<PresetDataId>& children = mManager->GetCurrentPartChildren();
    for (std::size_t i = 0; i < mVoices.size() && i < children.size(); ++i)
        children[i] = mVoices[i].mPreset;
    mManager->MarkEditedPresetModified(mPartIndex, -1);
}

// ---------------------------------------------------------------------------------------------
// Groups

void PresetMultiLoaderComponent::Regroup()
{
    mCurrentGroup = -1;
    const bool single = GetDisplayedRecord().mMode == eMode_Single;
    // The first voice of each group, by group id.
    std::vector<std::size_t> firstVoices;
    // Numbers the groups in order of first appearance. With a group component on each voice, the
    // names A, B, A, C give the groups 0, 1, 0, 2. For a single, the voices all stay in group 0.
    for (std::size_t i = 0; i < mVoices.size(); ++i)
    {
        MultiLoaderVoice& voice = mVoices[i];
        std::int32_t group = 0;
        if (!single)
        {
            group = -1;
            // A voice without a group component does not join an earlier group even when the names
            // match; it opens a new one, which later voices of the same name may still join.
            if (voice.mGroupComponent != nullptr)
                for (std::size_t g = 0; g < firstVoices.size() && group < 0; ++g)
                    if (mVoices[firstVoices[g]].mPreset.mName == voice.mPreset.mName)
                        group = static_cast<std::int32_t>(g);
            if (group < 0)
            {
                group = static_cast<std::int32_t>(firstVoices.size());
                firstVoices.push_back(i);
            }
        }
        voice.mGroupId = group;
        ShowGroupNumber(voice);
    }
    if (!mVoices.empty())
        mCurrentGroup = mVoices.front().mGroupId;
}

void PresetMultiLoaderComponent::SendState()
{
    CORVELL_LOG_NOTICE(kCategory, "PresetMultiLoaderComponent : send single state changed ");
    const std::int32_t mode = GetDisplayedRecord().mMode;
    for (const MultiLoaderVoice& voice : mVoices)
    {
        // For a multi each voice of the current group is reported with 1 and the others with 0.
        // For a single only the first voice gets 1. Other modes send no voice states.
        if (mode == eMode_Multi)
            mChildrenStateChanged(voice.mIndex, voice.mGroupId == mCurrentGroup ? 1 : 0);
        else if (mode == eMode_Single)
            mChildrenStateChanged(voice.mIndex, voice.mIndex == 0 ? 1 : 0);
    }
    // The first voice found in the current group speaks for it, and the break keeps the name and
    // id from being sent again for the rest. The id goes out counted from 1, so group 0 is sent as
    // "1".
    for (const MultiLoaderVoice& voice : mVoices)
        if (voice.mGroupId == mCurrentGroup)
        {
            const std::string marker = mManager != nullptr ? mManager->GetModifiedMarker() : std::string();
            mCurrentGroupName(voice.mPreset.mName + marker);
            mCurrentGroupId(Decimal(mCurrentGroup + 1));
            break;
        }
}

void PresetMultiLoaderComponent::RefreshVoice(std::int32_t index)
{
    if (!IsVoice(index))
        return;
    const MultiLoaderVoice& voice = mVoices[static_cast<std::size_t>(index)];
    const std::string marker = mManager != nullptr ? mManager->GetModifiedMarker() : std::string();
    const std::string text = voice.mLoader->GetText();
    // Must be read before the refresh below, which may itself append the marker. With a marker
    // "*", the first call on "Bass" finds it unmarked and sends the group name; a second call
    // finds "Bass*" and stays quiet. Only a marker of one character is recognised here.
    const bool marked = !text.empty() && marker.size() == 1 && text.back() == marker.front();
    voice.mLoader->RefreshDisplayedName();
    for (const MultiLoaderVoice& other : mVoices)
        if (other.mIndex != voice.mIndex && other.mGroupId == voice.mGroupId)
            other.mLoader->RefreshDisplayedName();
    if (!marked && voice.mGroupId == mCurrentGroup)
        mCurrentGroupName(voice.mPreset.mName + marker);
}

PresetMultiLoaderComponent::GroupTable PresetMultiLoaderComponent::BuildGroupTable() const
{
    // One entry per voice is enough, as there cannot be more groups than voices. The entry's
    // position is the group id and an mGroupId of -1 means the id is free: voices in groups 0, 1,
    // 0 fill entries 0 and 1 and leave entry 2 free.
    GroupTable table(mVoices.size());
    for (const MultiLoaderVoice& voice : mVoices)
    {
        // Before the first refresh no voice has a group yet.
        if (voice.mGroupId < 0 || static_cast<std::size_t>(voice.mGroupId) >= table.size())
            continue;
        MultiLoaderVoice& entry = table.at(static_cast<std::size_t>(voice.mGroupId));
        // The first voice of a group provides the entry, including the name and the voice index. A
        // later voice only lends its button, and only when that is switched on, so one enabled
        // voice is enough to make the whole group count as enabled.
        if (entry.mGroupId == -1)
            entry = voice;
        else if (voice.mSingleButton != nullptr && voice.mSingleButton->GetToggleState())
            entry.mSingleButton = voice.mSingleButton;
    }
    return table;
}

bool PresetMultiLoaderComponent::IsEnabledEntry(const MultiLoaderVoice& entry)
{
    // A voice that has no single button cannot be switched off, so it counts as enabled.
    return entry.mSingleButton == nullptr || entry.mSingleButton->GetToggleState();
}

std::int32_t PresetMultiLoaderComponent::FindNextEnabledGroup(const GroupTable& table, std::size_t from) const
{
    const auto usable = [&](std::size_t k) { return table[k].mGroupId != -1 && IsEnabledEntry(table[k]); };
    // A start at or past the end means the current group is not in the table. The search then
    // takes the first usable entry, and -1 tells the caller that there is none.
    if (from >= table.size())
    {
        for (std::size_t k = 0; k < table.size(); ++k)
            if (usable(k))
                return static_cast<std::int32_t>(k);
        CORVELL_LOG_NOTICE(kCategory, "PresetMultiLoaderComponent : No free group - dont change the active one's");
        return -1;
    }
    // Looks behind the start first and then wraps to the front. With groups 0, 1 and 2 enabled, a
    // start at 1 gives 2 and a start at 2 gives 0. If no other group is usable the start itself is
    // returned, even when it is disabled.
    const std::int32_t own = table[from].mGroupId;
    for (std::size_t k = from; k < table.size(); ++k)
        if (usable(k) && table[k].mGroupId != own)
            return static_cast<std::int32_t>(k);
    for (std::size_t k = 0; k < from; ++k)
        if (usable(k) && table[k].mGroupId != own)
            return static_cast<std::int32_t>(k);
    return static_cast<std::int32_t>(from);
}

std::int32_t PresetMultiLoaderComponent::FindCurrentGroupEntry(const GroupTable& table) const
{
    // Stays at the table size when the current group has no entry, which makes
    // FindNextEnabledGroup search from the front. If the group exists but is disabled, the search
    // goes on from its entry.
    std::size_t first = table.size();
    for (std::size_t k = 0; k < table.size(); ++k)
        if (table[k].mGroupId != -1 && table[k].mGroupId == mCurrentGroup)
        {
            if (IsEnabledEntry(table[k]))
                return static_cast<std::int32_t>(k);
            first = std::min(first, k);
        }
    CORVELL_LOG_NOTICE(kCategory, "PresetMultiLoaderComponent : No enabled voice with current group id - we have to "
                                  "change the active one's");
    return FindNextEnabledGroup(table, first);
}

void PresetMultiLoaderComponent::EditNextGroup()
{
    const GroupTable table = BuildGroupTable();
    std::size_t from = table.size();
    for (std::size_t k = 0; k < table.size() && from == table.size(); ++k)
        if (table[k].mGroupId != -1 && table[k].mGroupId == mCurrentGroup)
            from = k;
    const std::int32_t next = FindNextEnabledGroup(table, from);
    if (next < 0)
        return;
    mCurrentGroup = table[static_cast<std::size_t>(next)].mGroupId;
    SendState();
}

void PresetMultiLoaderComponent::EditPreviousGroup()
{
    const GroupTable table = BuildGroupTable();
    const auto usable = [&](std::size_t k) { return table[k].mGroupId != -1 && IsEnabledEntry(table[k]); };
    std::size_t last = table.size();
    // The test compares before it decrements, so the body sees size - 1 down to 0 and the unsigned
    // index is not used after it wraps.
    for (std::size_t k = table.size(); k-- > 0 && last == table.size();)
        if (table[k].mGroupId != -1 && table[k].mGroupId == mCurrentGroup)
            last = k;
    std::size_t found = table.size();
    if (last == table.size())
    {
        for (std::size_t k = table.size(); k-- > 0 && found == table.size();)
            if (usable(k))
                found = k;
        if (found == table.size())
        {
            CORVELL_LOG_NOTICE(kCategory, "PresetMultiLoaderComponent : No free group - dont change the active one's");
            return;
        }
    }
    else
    {
        const std::int32_t own = table[last].mGroupId;
        for (std::size_t k = last; k-- > 0 && found == table.size();)
            if (usable(k) && table[k].mGroupId != own)
                found = k;
        // Second half of the wrap, from the end of the table down to last + 1. With four groups
        // and the current one at 1, entry 0 is tried first, then 3, then 2. If none of them is
        // usable the current group stays.
        for (std::size_t k = table.size(); k-- > last + 1 && found == table.size();)
            if (usable(k) && table[k].mGroupId != own)
                found = k;
        if (found == table.size())
            found = last;
    }
    mCurrentGroup = table[found].mGroupId;
    SendState();
}

juce::PopupMenu PresetMultiLoaderComponent::BuildAssignMenu() const
{
    const GroupTable table = BuildGroupTable();
    juce::PopupMenu menu;
    menu.addSectionHeader("Assign To");
    std::size_t firstFree = table.size();
    for (std::size_t j = 0; j < table.size(); ++j)
    {
        if (table[j].mGroupId == -1)
        {
            firstFree = std::min(firstFree, j);
            continue;
        }
        // The item id is the group id plus 1, which OpenAssignMenu takes off again. Group 1
        // holding "Bass" has id 2 and reads "G2: Bass".
        menu.addItem(static_cast<int>(j) + 1, "G" + Decimal(static_cast<std::int64_t>(j) + 1) + ": " + table[j].mPreset.mName);
    }
    menu.addSeparator();
    // The toolkit reserves id 0 for a dismissed menu: with no free group the item is shown
    // disabled, its id outside the table.
    if (firstFree < table.size())
        menu.addItem(static_cast<int>(firstFree) + 1, "Create New group");
    else
        menu.addItem(static_cast<int>(table.size()) + 1, "Create New group", false);
    return menu;
}

std::string PresetMultiLoaderComponent::WithGroupSuffix(const std::string& name, bool hasSuffix, std::int32_t group)
{
    std::string base = name;
    if (hasSuffix)
    {
        // Drops exactly the " (g)" a former move added, whatever the number of digits.
        const std::size_t open = base.rfind(" (");
        // The smallest match is " (", one digit and ")", hence the 4. "Bass (3)" with group 2
        // becomes "Bass (2)", while "Bass ()" is too short to count. Without `hasSuffix` the
        // brackets are taken as part of the user's name, giving "Bass (3) (2)".
        const bool suffixed = open != std::string::npos && base.size() >= open + 4 && base.back() == ')'
                              && std::all_of(base.begin() + static_cast<std::ptrdiff_t>(open) + 2, base.end() - 1,
                                             [](char c) { return c >= '0' && c <= '9'; });
        if (suffixed)
            base.erase(open);
    }
    return base + " (" + Decimal(group) + ")";
}

void PresetMultiLoaderComponent::AssignVoice(std::int32_t index, std::int32_t group)
{
    // Taken before the voice moves, so that the target entry still shows whether the group was
    // free and which voice led it.
    const GroupTable before = BuildGroupTable();
    if (!IsVoice(index) || group < 0 || static_cast<std::size_t>(group) >= before.size())
        return;
    MultiLoaderVoice& voice = mVoices[static_cast<std::size_t>(index)];
    // While the undo system is applying a change, this method is being called by one of the
    // lambdas below, so recording again would add a new step for the undo itself.
    if (IUndoSystem* undo = mManager != nullptr ? mManager->GetUndoSystem() : nullptr; undo != nullptr && !undo->IsApplying())
    {
        const std::int32_t former = voice.mGroupId;
        const std::weak_ptr<PresetMultiLoaderComponent*> alive = mAlive;
        const auto assign = [alive, index](std::int32_t to) {
            if (const auto self = alive.lock())
                (*self)->AssignVoice(index, to);
            return true;
        };
        undo->AddLambdaChange([assign, group] { return assign(group); }, [assign, former] { return assign(former); },
                              "Assign Voice " + Decimal(index + 1) + " to Group : " + Decimal(former + 1) + " --> "
                                  + Decimal(group + 1));
    }
    voice.mGroupId = group;
    ShowGroupNumber(voice);

    const MultiLoaderVoice& target = before[static_cast<std::size_t>(group)];
    // A free target means the voice starts a group of its own. Regroup goes by name, so a voice
    // that still shares its record with another group would fall back into it at the next reload.
    // Two voices with "Bass" in group 0 show this: moving the second to group 1 renames it "Bass
    // (1)".
    if (target.mGroupId == -1)
    {
        for (const MultiLoaderVoice& other : mVoices)
        {
            // A voice without a group yet is in no other group: it keeps the names apart already.
            if (other.mIndex == index || other.mGroupId == -1 || other.mGroupId == group
                || !(other.mPreset == voice.mPreset))
                continue;
            PresetDataId renamed = voice.mPreset;
            renamed.mName = WithGroupSuffix(renamed.mName, voice.mHasGroupSuffix, group);
            voice.mHasGroupSuffix = true;
            CORVELL_LOG_NOTICE(kCategory, "Update Preset Name on voice ", index, " to ", renamed.mName);
            ShowRecord(voice, renamed);
            PushVoices();
            break;
        }
        return;
    }

    const std::int32_t source = target.mIndex;
    CORVELL_LOG_NOTICE(kCategory, "Copy voice ", source, " to ", index, " onto group ", group);
    const MultiLoaderVoice& from = mVoices[static_cast<std::size_t>(source)];
    // The copied record carries the source's suffix, if any.
    const bool suffix = from.mHasGroupSuffix;
    const PresetDataId record = from.mPreset;
    ShowRecord(voice, record);
    voice.mHasGroupSuffix = suffix;
    PushVoices();
    SendState();
    if (mManager != nullptr)
        mManager->ApplyWithLoadingState(source, index);
}

void PresetMultiLoaderComponent::LoadIntoGroup(const std::string& loaderName)
{
    auto found = std::find_if(mVoices.begin(), mVoices.end(), [&](const MultiLoaderVoice& voice) {
        return voice.mLoader->getName().toStdString() == loaderName;
    });
    if (found == mVoices.end())
        return;
    // Record and child index are copied before the loop, because ShowRecord writes into the
    // loaders of the group, including the one they come from.
    const PresetDataId record = found->mLoader->GetMenu().GetCurrent();
    const std::int32_t child = found->mLoader->GetMenu().GetChildIndex();
    // A voice can take one part of a multi but not all of them, and -1 means that no part was
    // chosen. The check comes before the transaction and the loads, so a refusal changes nothing
    // in the manager.
    if (record.mMode == eMode_Multi && child == -1)
    {
        CORVELL_LOG_ERROR(kCategory, "Cannot copy a complete multi into a part of a multi");
        return;
    }
    const std::int32_t group = found->mGroupId;
    IUndoSystem* undo = mManager != nullptr ? mManager->GetUndoSystem() : nullptr;
    // A transaction already running belongs to a caller, so the loads simply join it. Only a
    // transaction begun here is ended here, and the scope guard does so even when a load throws.
    const bool transaction = undo != nullptr && !undo->IsInTransaction();
    if (transaction)
        undo->BeginTransaction("Group " + Decimal(group + 1) + " Load : " + record.mName, false);
    const ScopeExit endTransaction([undo, transaction] {
        if (transaction)
            undo->EndTransaction(false);
    });
    for (MultiLoaderVoice& voice : mVoices)
    {
        if (voice.mGroupId != group)
            continue;
        if (mManager != nullptr)
            mManager->LoadPresetData(record, child, voice.mIndex);
        ShowRecord(voice, record);
    }
    PushVoices();
    SendState();
}

void PresetMultiLoaderComponent::RenameGroup(const std::string& name, std::int32_t index)
{
    if (!IsVoice(index))
        return;
    const std::int32_t group = mVoices[static_cast<std::size_t>(index)].mGroupId;
    for (MultiLoaderVoice& voice : mVoices)
    {
        if (voice.mGroupId != group)
            continue;
        IUndoSystem* undo = mManager != nullptr ? mManager->GetUndoSystem() : nullptr;
        const std::string old = voice.mLoader->GetMenu().GetCurrent().mName;
        // Nothing is recorded while a transaction is being applied, or when the name stays the
        // same. Both lambdas keep the voice index and not a pointer to the voice, and come back
        // through this method.
        if (undo != nullptr && !undo->IsApplyingTransaction() && old != name)
        {
            const std::weak_ptr<PresetMultiLoaderComponent*> alive = mAlive;
            const auto rename = [alive, index](const std::string& text) {
                if (const auto self = alive.lock())
                    (*self)->RenameGroup(text, index);
                return true;
            };
            undo->AddLambdaChange([rename, name] { return rename(name); }, [rename, old] { return rename(old); },
                                  "Single " + Decimal(index + 1) + " rename : " + old + " --> " + name);
        }
        if (mManager == nullptr)
            continue;
        PresetDataId renamed;
        renamed.mName = name;
        mManager->RenamePresetChild(renamed, mPartIndex, voice.mIndex);
        // The list is read again after the rename so that the voice shows the record the manager
        // now holds. ShowRecord sets the plain name, which is why the marker has to be appended
        // again afterwards.
        const std::vector<PresetDataId> list = GetVoiceList();
        if (static_cast<std::size_t>(voice.mIndex) < list.size())
        {
            ShowRecord(voice, list[static_cast<std::size_t>(voice.mIndex)]);
            voice.mLoader->RefreshDisplayedName();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Input

void PresetMultiLoaderComponent::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                                         const juce::MouseEvent&)
{
    Guarded("click", [&] { HandleClick(component); });
}

void PresetMultiLoaderComponent::HandleClick(DeclarativeUI::SmartComponent* component)
{
    if (component == nullptr)
        return;
    // The controls are told apart by pointer. `component` is not null at this point, so an
    // optional control that is absent cannot match.
    for (const MultiLoaderVoice& voice : mVoices)
    {
        if (component == voice.mSingleButton)
        {
            // The table reads the toggle states as they are now. If the current group still has an
            // enabled voice it stays current; if not, the next enabled group takes over. With
            // nothing usable no state is sent.
            const GroupTable table = BuildGroupTable();
            const std::int32_t entry = FindCurrentGroupEntry(table);
            if (entry >= 0)
            {
                mCurrentGroup = table[static_cast<std::size_t>(entry)].mGroupId;
                SendState();
            }
            return;
        }
        if (component == voice.mGroupComponent)
        {
            OpenAssignMenu(voice);
            return;
        }
        if (component == voice.mPreviousButton || component == voice.mNextButton)
        {
            // StepLoader changes the loader without notifying, so the load of the group has to be
            // started here, and only when there was an entry to step to.
            if (StepLoader(voice.mIndex, component == voice.mNextButton))
                LoadIntoGroup(voice.mLoader->getName().toStdString());
            return;
        }
        if (component == voice.mSaveButton)
        {
            // Stored before the popup opens, because the answer arrives later in PopupSaveOk and
            // SaveVoice takes the voice to write from this member.
            mSavingVoice = voice.mIndex;
            if (mSavePopup != nullptr)
            {
                mSavePopup->ShowSaveAs(voice.mLoader->GetMenu().GetCurrent(), this, voice.mIndex + 1);
                mSavePopup->OpenOrClose(1);
            }
            return;
        }
        if (component == voice.mResetButton)
        {
            OpenResetPopup(voice.mIndex);
            return;
        }
    }
}

void PresetMultiLoaderComponent::OpenAssignMenu(const MultiLoaderVoice& voice)
{
    // The index is copied so that the callback does not hold a reference into mVoices. A dismissed
    // menu gives 0, hence group -1, which AssignVoice rejects; a result of 2 means group 1.
    const std::int32_t index = voice.mIndex;
    const std::weak_ptr<PresetMultiLoaderComponent*> alive = mAlive;
    DeclarativeUI::MenuRunner::Show(BuildAssignMenu(),
                                    juce::PopupMenu::Options().withTargetComponent(voice.mGroupComponent),
                                    [alive, index](int result) {
                                        if (const auto self = alive.lock())
                                            (*self)->Guarded("assign",
                                                             [&] { (*self)->AssignVoice(index, result - 1); });
                                    });
}

bool PresetMultiLoaderComponent::StepLoader(std::int32_t index, bool forward)
{
    if (!IsVoice(index))
        return false;
    PresetLoaderComponent& loader = *mVoices[static_cast<std::size_t>(index)].mLoader;
    PresetPopupMenu& menu = loader.GetMenu();
    // The entry list is empty until the menu has been built once. Passing false, where a press on
    // the loader passes true, fills it for stepping.
    if (menu.GetEntries().empty())
        menu.ShowPopupMenu(PresetPopupMenu::kPackMenu, false);
    const std::vector<PresetMenuEntry>& entries = menu.GetEntries();
    const PresetDataId current = menu.GetCurrent();
    // A menu of singles can list the same multi once per part, so the record alone is ambiguous.
    // Going forward matches the last part and going back the first, to leave the multi altogether:
    // with parts at entries 3 to 6, the step goes to 7 or to 2.
    const bool partsOfMulti = menu.GetMode() == PresetPopupMenu::kModeSingle && current.mMode == eMode_Multi;
    const std::int32_t lastPart =
        static_cast<std::int32_t>(GetContainerSlotCount(static_cast<std::uint32_t>(menu.GetBrowseKey()))) - 1;
    const std::int32_t wantedPart = forward ? lastPart : 0;
    std::size_t match = entries.size();
    for (std::size_t k = 0; k < entries.size() && match == entries.size(); ++k)
        if (entries[k].record == current && (!partsOfMulti || entries[k].childIndex == wantedPart))
            match = k;
    if (match == entries.size())
        return false;
    std::size_t step = 0;
    if (forward)
    {
        // Stepping does not wrap: at either end of the list the loader keeps its record, and false
        // tells the caller not to load.
        if (match + 1 >= entries.size())
            return false;
        step = match + 1;
    }
    else
    {
        if (match == 0)
            return false;
        step = match - 1;
    }
    menu.SetCurrent(entries[step].record);
    // Sets the first child instead of -1, the value with which LoadIntoGroup refuses a multi.
    menu.SetChildIndex(0);
    loader.SetPreset(menu.GetCurrent(), false);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Reset and save

void PresetMultiLoaderComponent::OpenResetPopup(std::int32_t index)
{
    if (mMessagePopup == nullptr)
        throw std::runtime_error("PresetMultiLoaderComponent: MessagePopup not found. (Required if you have Reset buttons)");
    // The popup is shared with other components, so its former content is cleared before the texts
    // and buttons are set. The reset itself runs only from the first button's callback, which
    // checks that this component still exists.
    mMessagePopup->Reset();
    mMessagePopup->SetTitleText("Reset");
    mMessagePopup->SetMessage("Are you sure you want to reset this " + mConfig.mSingleType + " ?");
    const std::weak_ptr<PresetMultiLoaderComponent*> alive = mAlive;
    mMessagePopup->SetButton(
        1, "Reset",
        [alive, index] {
            if (const auto self = alive.lock())
                (*self)->Guarded("reset", [&] { (*self)->ResetVoice(index); });
            return true;
        },
        true);
    mMessagePopup->SetButton(2, "Cancel", [] { return true; }, true);
    if (DeclarativeUI::SmartComponent* popup = mMessagePopup->GetComponent())
        popup->OpenComponent();
}

bool PresetMultiLoaderComponent::ResetVoice(std::int32_t index)
{
    if (!IsVoice(index))
        return true;
    MultiLoaderVoice& voice = mVoices[static_cast<std::size_t>(index)];
    // Clears the loader only. voice.mPreset is left as it was, because the instrument key for the
    // factory record is taken from it further down.
    voice.mLoader->SetPreset(PresetDataId(), false);
    if (mManager != nullptr)
    {
        if (!mConfig.mResetPresetName.empty())
        {
            PresetDataId factory;
            factory.mName = mConfig.mResetPresetName;
            factory.mPackName = "Factory";
            factory.mInstrumentKey = voice.mPreset.mInstrumentKey;
            mManager->LoadPresetData(factory, 0, index);
            const std::vector<PresetDataId> list = GetVoiceList();
            if (static_cast<std::size_t>(index) < list.size())
                ShowRecord(voice, list[static_cast<std::size_t>(index)]);
        }
        else
        {
            // Clamps before the conversion to unsigned, as -1 would otherwise turn into
            // 4294967295.
            const auto part = static_cast<std::uint32_t>(std::max(mPartIndex, 0));
            mManager->SetPresetLoadingState(true, part);
            // Takes the loading state back on leaving this block, also when applying a parameter
            // throws.
            const ScopeExit endLoading([this, part] { mManager->SetPresetLoadingState(false, part); });
            IPresetParamWrapper& wrapper = mManager->GetPresetParamWrapper();
            wrapper.SelectPresetParametersForEdit();
            // A default-constructed preset serves as the source of the values, and the loop
            // applies it only to the parameter ids of this voice, so the other voices keep theirs.
            const PresetData defaults;
            for (const std::uint32_t id : wrapper.GetChildParamIds(index, mPartIndex))
                wrapper.ApplyParameter(defaults, id, 0);
        }
    }
    mSingleWasReset(index);
    PushVoices();
    SendState();
    return true;
}

void PresetMultiLoaderComponent::PopupSaveOk(const PresetDataId& record, bool confirmed)
{
    (void) confirmed;
    Guarded("save", [&] { SaveVoice(record); });
    // Runs after a failed save as well, since Guarded has logged the exception by then, and brings
    // the voices back in line with the edited preset.
    OnPresetLoaded();
}

void PresetMultiLoaderComponent::SaveVoice(const PresetDataId& record)
{
    // Only a save this component asked for has a voice to write.
    if (mManager == nullptr || !IsVoice(mSavingVoice))
        return;
    const PresetDataId source = mVoices[static_cast<std::size_t>(mSavingVoice)].mLoader->GetMenu().GetCurrent();
    IPresetParamWrapper& wrapper = mManager->GetPresetParamWrapper();
    PresetData data = wrapper.BuildChildPresetData(mSavingVoice, mPartIndex);
    // Data built for a part of a multi is first turned into that of a stand-alone preset: it gets
    // the product's instrument key, loses its child lists and has its slot converted.
    if (mPartIndex != 0)
    {
        data.mId.mInstrumentKey = kProductInstrumentKey;
        data.mChildren.clear();
        data.mSlotChildren.clear();
        data.ConvertPatcherySlotToPluginSingle(static_cast<std::uint32_t>(std::max(mPartIndex, 0)), false);
    }
    // The data carries the voice's present record while its child is converted to child 0, and
    // takes the record chosen in the popup only after that.
    data.mId = source;
    data.ConvertPresetChildXToChildY(mSavingVoice, 0);
    data.mId.mMode = eMode_Single;
    data.mChildren.clear();
    data.mSlotChildren.clear();
    data.mId = record;
    // A record without a name or a pack cannot be stored, so the save ends here before anything is
    // written.
    if (record.mName.empty() || record.mPackName.empty())
        return;
    wrapper.StampInstrumentVersions(data);
    // If the file is not saved, the loader and its group keep their present record. After a
    // successful save the new record is shown without notifying and then loaded explicitly into
    // each voice of the group.
    if (!mManager->SavePresetFileAndUpdatePresetList(data, 0, false, 1))
        return;
    PresetLoaderComponent& loader = *mVoices[static_cast<std::size_t>(mSavingVoice)].mLoader;
    loader.SetPreset(record, false);
    LoadIntoGroup(loader.getName().toStdString());
}

} // namespace Corvell::JuceCorvellLib
