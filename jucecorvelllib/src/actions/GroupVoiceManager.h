#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class Combobox;
class IPresetManager;

/** One voice of a GroupVoiceManager: its edit button and the combo box showing its group. */
struct VoiceEntry
{
    int mIndex = 0;
    Button* mEditButton = nullptr;
    Combobox* mGroupCombobox = nullptr;
};

/** Assigns the instrument's voices to groups and follows which group is edited.

    A click on a voice's edit button makes its group the edited one: the edit buttons of that
    group's voices go on, the others off, and "CurrentEditedGroupChanged"(group) is emitted. A
    click on a voice's combo box opens an "Assign To" menu of the groups in use and, while
    groups are free, "Create New group", which starts as a copy of the edited group made by the
    preset manager. A change of the bound parameter selects the edited group too.
    GUI thread only. */
class GroupVoiceManager : public DeclarativeUI::ISmartComponentListener,
                          public DeclarativeUI::Signals,
                          public DeclarativeUI::Slots,
                          public DeclarativeUI::IViewControlled
{
public:
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    GroupVoiceManager(const std::string& title, int nbVoices, IPresetManager* presetManager,
                      DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId);
    ~GroupVoiceManager() override;

    void SetGroupPrefix(std::string prefix) { mGroupPrefix = std::move(prefix); }
    /** Listens to both components; throws past nb-voices voices. */
    void AddVoice(Combobox& combobox, Button& button);
    /** The group voice `index` shows; 0, logged, when the index or the shown value is out of range. */
    int GetVoiceGroupIdx(int index) const;
    std::set<int> GetUsedGroups() const;
    /** Switches on the edit buttons of the edited group and emits the edited group. */
    void RefreshGroups();

    /** The "Assign To" menu as it opens now. */
    juce::PopupMenu BuildAssignMenu() const;
    /** A choice of the menu of voice `index`: an item id, 0 when dismissed. */
    void HandleAssignResult(int index, int result);

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void onAllGUILoaded() override;
    void UpdateViewFromModel(std::int32_t paramId) override;

    int GetEditedGroup() const noexcept { return mEditedGroup; }
    const std::vector<VoiceEntry>& GetVoices() const noexcept { return mVoices; }

private:
    void EditFirstVoiceGroup();

    IPresetManager* mPresetManager;
    int mNbVoices;
    std::vector<VoiceEntry> mVoices;
    int mEditedGroup = -1;
    std::string mGroupPrefix = "G";
    boost::signals2::signal<void(int)> mCurrentEditedGroupChanged;
    /** A menu answer that comes after the action is gone is dropped. */
    std::shared_ptr<GroupVoiceManager*> mAlive;
};

} // namespace Corvell::JuceCorvellLib
