/*
 * Manages which group each voice belongs to and which group is being edited. A voice is a pair of
 * widgets: a combobox, whose displayed index is the voice's group, and a button that selects that
 * group for editing. Create finds the widgets and adds the voices. Edit clicks, the assign menu,
 * the bound parameter and the "EditGroup1" slot can set mEditedGroup and then call RefreshGroups,
 * which updates the buttons and signals the group. The menu answers through a callback that may
 * outlive this object, so it holds a weak reference.
 */
#include "jucecorvelllib/src/actions/GroupVoiceManager.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"

#include <algorithm>
#include <cfloat>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{

// A missing component or a wrong widget type throws, so callers get a reference and need no null
// test.
template <typename Widget>
Widget& FindVoiceComponent(const DeclarativeUI::ActionCreation& creation, const XmlNode& child, std::string_view attribute,
                           const char* kind)
{
    const std::string name = creation.mShared.GetRequiredStringAttribute(attribute, &child, nullptr, {});
    DeclarativeUI::SmartComponent* found = creation.mShared.FindComponent(name);
    if (found == nullptr)
        CORVELL_THROW("Child component " + name + " not found for GroupVoiceManager " + creation.mTitle);
    auto* widget = dynamic_cast<Widget*>(found);
    if (widget == nullptr)
        CORVELL_THROW("Child component " + name + " should be a " + kind + " for GroupVoiceManager " + creation.mTitle);
    return *widget;
}

} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
GroupVoiceManager::Create(const DeclarativeUI::ActionCreation& creation)
{
    const XmlNode& node = creation.mElement;
    const double voices = GetRequiredAttribute<double>("nb-voices", &node, nullptr, creation.mShared.mNumericConstants, {}, DBL_MAX);
    const int nbVoices = XMLUtilsInternal::TruncateToInt32(voices);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, creation.mTitle, creation.mShared, "param");
    auto manager = std::make_unique<GroupVoiceManager>(creation.mTitle, nbVoices, creation.mBuilder.GetPresetManager(),
                                                       &creation.mBuilder, parameters.mId);
    if (const XmlAttribute* prefix = XMLUtilsInternal::OwnAttribute(&node, "group-prefix"))
        manager->SetGroupPrefix(std::string(XMLUtilsInternal::ValueOf(prefix)));
    DeclarativeUI::ExpandNodeChildren(&node, creation.mShared, "children", [&](const XmlNode& child) {
        Combobox& combobox = FindVoiceComponent<Combobox>(creation, child, "group_component", "combobox");
        Button& button = FindVoiceComponent<Button>(creation, child, "edit_component", "button");
        manager->AddVoice(combobox, button);
    }, 0);
    return manager;
}

GroupVoiceManager::GroupVoiceManager(const std::string& title, int nbVoices, IPresetManager* presetManager,
                                     DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId)
    : ISmartComponentListener(title + "_Listener"),
      IViewControlled(generator, paramId, nullptr),
      mPresetManager(presetManager),
      // The menu's "Create New group" item takes the id nb-voices + 1, which must stay an int.
      mNbVoices(std::min(nbVoices, std::numeric_limits<int>::max() - 1)),
      mAlive(std::make_shared<GroupVoiceManager*>(this))
{
    RegisterSignal<void(int)>("CurrentEditedGroupChanged", &mCurrentEditedGroupChanged);
    RegisterSlot<void()>("EditGroup1", [this] { EditFirstVoiceGroup(); });
}

GroupVoiceManager::~GroupVoiceManager()
{
    EndSlotLifetime();
    // Dropping this owner makes the weak copies held by menu callbacks expire, so a late result is
    // ignored.
    mAlive.reset();
}

void GroupVoiceManager::AddVoice(Combobox& combobox, Button& button)
{
    button.AddListener(this);
    combobox.AddListener(this);
    // The index is taken before the push, so it equals the entry's position. The limit is tested
    // afterwards, and the message counts the extra voice: with nb-voices 2, the third call reports
    // 3 with Max=2.
    mVoices.push_back({ static_cast<int>(mVoices.size()), &button, &combobox });
    if (static_cast<int>(mVoices.size()) > mNbVoices)
        CORVELL_THROW("Too many children [" + std::to_string(mVoices.size()) + "] for component " + GetListenerName()
                      + "[Max=" + std::to_string(mNbVoices) + "]");
}

// Group numbers run from 0 to mNbVoices - 1, so there can be one group per voice. A bad voice
// index or a displayed value outside that range is logged and read as group 0.
int GroupVoiceManager::GetVoiceGroupIdx(int index) const
{
    if (index < 0 || index >= mNbVoices || static_cast<std::size_t>(index) >= mVoices.size())
    {
        CORVELL_LOG_ERROR("parameters", "GroupVoiceManager : Invalid Voice Idx : ", index);
        return 0;
    }
    const Combobox& combobox = *mVoices[static_cast<std::size_t>(index)].mGroupCombobox;
    const std::int32_t value = combobox.GetParamIdxDisplayed();
    if (value >= 0 && value < mNbVoices)
        return value;
    CORVELL_LOG_ERROR("parameters", "GroupVoiceManager : Invalid Value for GroupID recorded for combobox ",
                      combobox.getName().toStdString(), " : ", value);
    return 0;
}

// Gives the groups sorted and without duplicates: voices in groups 2, 0 and 2 give {0, 2}.
std::set<int> GroupVoiceManager::GetUsedGroups() const
{
    std::set<int> groups;
    for (const VoiceEntry& voice : mVoices)
        groups.insert(GetVoiceGroupIdx(voice.mIndex));
    return groups;
}

void GroupVoiceManager::RefreshGroups()
{
    CLog::Log("gui", kLogNotice, "GroupVoiceManager : GroupChanged ");
    // Compares the raw displayed index, without GetVoiceGroupIdx's fallback to 0. Several buttons
    // can be on at once, one for each voice in the edited group.
    for (const VoiceEntry& voice : mVoices)
        voice.mEditButton->SetToggleState(voice.mGroupCombobox->GetParamIdxDisplayed() == mEditedGroup);
    mCurrentEditedGroupChanged(mEditedGroup);
}

void GroupVoiceManager::EditFirstVoiceGroup()
{
    if (!mVoices.empty())
        mEditedGroup = GetVoiceGroupIdx(0);
    RefreshGroups();
}

void GroupVoiceManager::onAllGUILoaded()
{
    EditFirstVoiceGroup();
}

void GroupVoiceManager::UpdateViewFromModel(std::int32_t paramId)
{
    const int group = GetParameterController(paramId).GetDiscreteIndex();
    if (group == mEditedGroup)
        return;
    mEditedGroup = group;
    RefreshGroups();
}

juce::PopupMenu GroupVoiceManager::BuildAssignMenu() const
{
    juce::PopupMenu menu;
    menu.addSectionHeader("Assign To");
    // Item ids are the group plus one, because a PopupMenu returns 0 when it is dismissed. With
    // mNbVoices 4 and groups {0, 2} used, the ids are 1 and 3, and the new-group item gets 5. That
    // item is left out once all groups are in use.
    const std::set<int> used = GetUsedGroups();
    for (int group : used)
        menu.addItem(group + 1, mGroupPrefix + std::to_string(group + 1), true, false);
    if (static_cast<int>(used.size()) != mNbVoices)
    {
        menu.addSeparator();
        menu.addItem(mNbVoices + 1, "Create New group", true, false);
    }
    return menu;
}

void GroupVoiceManager::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    const VoiceEntry* clicked = nullptr;
    for (const VoiceEntry& voice : mVoices)
    {
        if (component == voice.mEditButton)
        {
            mEditedGroup = GetVoiceGroupIdx(voice.mIndex);
            RefreshGroups();
        }
        else if (component == voice.mGroupCombobox)
        {
            clicked = &voice;
            break;
        }
    }
    if (clicked == nullptr)
        return;

    const int index = clicked->mIndex;
    // The callback keeps the voice's index, not a pointer to the entry, since mVoices may change
    // before the result arrives.
    const std::weak_ptr<GroupVoiceManager*> alive = mAlive;
    auto done = [alive, index](int result) {
        if (const auto self = alive.lock())
            (*self)->HandleAssignResult(index, result);
    };
    DeclarativeUI::MenuRunner::Show(BuildAssignMenu(),
                                    juce::PopupMenu::Options().withTargetComponent(clicked->mGroupCombobox),
                                    std::move(done));
}

void GroupVoiceManager::HandleAssignResult(int index, int result)
{
    // The voice list may have been emptied while the menu was open.
    if (index < 0 || static_cast<std::size_t>(index) >= mVoices.size())
        return;
    // A dismissed menu gives 0 and so -1, which ends at the later check without assigning. With
    // mNbVoices 4, item 5 gives 4, which is the request for a new group.
    int chosen = result - 1;
    if (chosen == mNbVoices)
    {
        // The groups are gathered again, because they may have changed while the menu was open.
        // The lowest free one is taken: {0, 2} gives 1. If none is free, created stays -1 and
        // nothing is assigned.
        const std::set<int> used = GetUsedGroups();
        int created = -1;
        for (int group = 0; group < mNbVoices; ++group)
            if (!used.contains(group))
            {
                created = group;
                break;
            }
        CLog::Log("gui", kLogNotice, "Assign Voice ", index, " to NEW group ", created);
        if (mPresetManager != nullptr && created >= 0)
        {
            try
            {
                // mEditedGroup must still be the group edited so far; it takes the new number only
                // further down.
                mPresetManager->ApplyWithLoadingState(mEditedGroup, created);
            }
            catch (const std::exception& error)
            {
                // Inside a menu callback: the copy fails alone, the assignment still happens.
                CORVELL_LOG_ERROR("gui", "GroupVoiceManager : group copy failed : ", error.what());
            }
        }
        chosen = created;
    }
    else
        CLog::Log("gui", kLogNotice, "Assign Voice ", index, " to group ", chosen);
    if (chosen < 0)
        return;
    // Both the combobox and mEditedGroup are set before RefreshGroups, which compares them to set
    // the buttons.
    mVoices[static_cast<std::size_t>(index)].mGroupCombobox->SetValueFromIndex(chosen);
    mEditedGroup = chosen;
    RefreshGroups();
}

void GroupVoiceManager::onSmartComponentDeleted(DeclarativeUI::SmartComponent*)
{
    // Entries point to widgets owned elsewhere, so one deletion drops the whole list. Later clicks
    // then match nothing, and a pending menu result is ignored.
    mVoices.clear();
}

} // namespace Corvell::JuceCorvellLib
