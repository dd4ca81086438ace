#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/SavePopupListener.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}
class Button;
class IMessagePopup;
class PresetLoaderComponent;
class PresetSavePopup;

/** What a multi-loader reads from its element. */
struct MultiLoaderConfig
{
    static constexpr const char* kVoiceCount = "nb-child";
    static constexpr const char* kSingleType = "single-type";
    static constexpr const char* kResetPresetName = "reset-preset-name";
    static constexpr const char* kDefaultSingleType = "single";

    /** Throws the XML reader's CException for a missing or too large "nb-child". */
    static MultiLoaderConfig Read(const XmlNode& node, DeclarativeUI::SShared& shared);

    std::int32_t mVoiceCount = 0;
    /** The word of the reset question. */
    std::string mSingleType = kDefaultSingleType;
    /** The factory preset a reset loads; empty: reset to the parameters' defaults. */
    std::string mResetPresetName;
};

/** One voice of a multi-loader: its controls (found by name, not owned, any may be null but
    the loader) and the record and group it holds. */
struct MultiLoaderVoice
{
    std::int32_t mIndex = -1;
    Button* mNextButton = nullptr;
    Button* mPreviousButton = nullptr;
    Button* mSaveButton = nullptr;
    Button* mResetButton = nullptr;
    Button* mSingleButton = nullptr;
    PresetLoaderComponent* mLoader = nullptr;
    PresetDataId mPreset;
    DeclarativeUI::SmartComponent* mGroupComponent = nullptr;
    /** Counted from 0; -1 until the first refresh. */
    std::int32_t mGroupId = -1;
    /** The record name carries the " (g)" suffix of a move to a new group. */
    bool mHasGroupSuffix = false;
};

/** Puts a separate preset on each voice of a multi-voice part ("presetmultiloader"). Voice n
    (from 1) is the child loader "PresetMultiLoader_Preset_Single<n>" with optional buttons
    "PresetMultiLoader_Button_{Single,previous,next,save,reset}<n>" and a group display
    "PresetMultiLoader_SC_Group<n>". Voices holding presets of the same name form a group; a
    pick loads into every voice of the group, one group at a time is edited.
    @code
    <presetmultiloader title="Voices" nb-child="2" reset-preset-name="Init">
      <presetloader title="PresetMultiLoader_Preset_Single1" .../>
      <button title="PresetMultiLoader_SC_Group1" .../>
      ...
    </presetmultiloader>
    @endcode
    Needs the shared "PresetSavePopup", and "MessagePopup" when a voice has a reset button.
    Signals "Children_State_Changed"(voice, state), "CurrentGroupChanged_PresetName"(text),
    "CurrentGroupChanged_Id"(text), "SingleWasReset"(voice); slots "presetchanged"(loader),
    "presetmodified"(voice), "EditPreviousGroup", "EditNextGroup", "SetSingleName"(name, voice).
    Message thread only; the manager must outlive the component. */
class PresetMultiLoaderComponent : public DeclarativeUI::SmartComponent,
                                   public DeclarativeUI::ISmartComponentListener,
                                   public IPresetManager::IListener,
                                   public SavePopupListener
{
public:
    static constexpr const char* kTag = "presetmultiloader";

    PresetMultiLoaderComponent(const std::string& name, IPresetManager* manager, MultiLoaderConfig config,
                               std::int32_t partIndex);
    ~PresetMultiLoaderComponent() override;

    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** Wires the voices once; throws CException for a missing loader or a failed connection. */
    void UpdateAfterChildrenLoading() override;
    /** Finds the popups (throws when a required one is missing), then refreshes. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;

    void OnPresetListChanged() override;
    /** Rebuilds every voice from the edited preset, regroups by name and sends the state. */
    void OnPresetLoaded() override;
    void OnPresetModified(const PresetDataId& element, int part, int child) override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void PopupSaveOk(const PresetDataId& record, bool confirmed) override;

    /** Loads the pick of the loader named `loaderName` into every voice of its group. */
    void LoadIntoGroup(const std::string& loaderName);
    /** Moves voice `voice` to group `group` (undoable); a new group renames the voice when
        another voice holds the same record. */
    void AssignVoice(std::int32_t voice, std::int32_t group);
    /** Renames every voice of voice `voice`'s group (undoable). */
    void RenameGroup(const std::string& name, std::int32_t voice);
    void EditNextGroup();
    void EditPreviousGroup();
    /** Back to the factory preset of the configuration, else to default values; true. */
    bool ResetVoice(std::int32_t voice);
    /** Asks about a reset; throws std::runtime_error without a message popup. */
    void OpenResetPopup(std::int32_t voice);
    /** The "Assign To" menu of a voice's group display as it opens now. */
    juce::PopupMenu BuildAssignMenu() const;
    /** Steps voice `voice`'s loader through its preset list; false when it stays. */
    bool StepLoader(std::int32_t voice, bool forward);

    /** `name` with the suffix of `group` put in place of the one a former move added. */
    static std::string WithGroupSuffix(const std::string& name, bool hasSuffix, std::int32_t group);

    const MultiLoaderConfig& GetConfig() const noexcept { return mConfig; }
    std::int32_t GetPartIndex() const noexcept { return mPartIndex; }
    const std::vector<MultiLoaderVoice>& GetVoices() const noexcept { return mVoices; }
    std::int32_t GetCurrentGroup() const noexcept { return mCurrentGroup; }
    PresetSavePopup* GetSavePopup() const noexcept { return mSavePopup; }
    IMessagePopup* GetMessagePopup() const noexcept { return mMessagePopup; }

private:
    using GroupTable = std::vector<MultiLoaderVoice>;

    PresetDataId GetDisplayedRecord() const;
    std::vector<PresetDataId> GetVoiceList() const;
    GroupTable BuildGroupTable() const;
    static bool IsEnabledEntry(const MultiLoaderVoice& entry);
    /** The table position of the current group's enabled entry, else the next enabled one;
        -1 when there is none. */
    std::int32_t FindCurrentGroupEntry(const GroupTable& table) const;
    std::int32_t FindNextEnabledGroup(const GroupTable& table, std::size_t from) const;
    void Regroup();
    void SendState();
    void RefreshVoice(std::int32_t voice);
    void PushVoices();
    void ShowRecord(MultiLoaderVoice& voice, const PresetDataId& record);
    void ShowGroupNumber(MultiLoaderVoice& voice);
    void SaveVoice(const PresetDataId& record);
    void OpenAssignMenu(const MultiLoaderVoice& voice);
    void HandleClick(DeclarativeUI::SmartComponent* component);
    /** Runs `step` from an editor callback: an error is logged, never thrown into the host. */
    template <typename Step>
    void Guarded(const char* what, Step&& step);
    bool IsVoice(std::int32_t voice) const noexcept
    {
        return voice >= 0 && static_cast<std::size_t>(voice) < mVoices.size();
    }

    std::int32_t GetVoiceCountAttribute() const { return mConfig.mVoiceCount; }
    std::string GetSingleTypeAttribute() const { return mConfig.mSingleType; }
    std::string GetResetPresetNameAttribute() const { return mConfig.mResetPresetName; }
    void SetFixedIntAttribute(std::int32_t value);
    void SetFixedTextAttribute(const std::string& value);

    IPresetManager* mManager = nullptr;
    MultiLoaderConfig mConfig;
    std::int32_t mPartIndex = 0;
    PresetSavePopup* mSavePopup = nullptr;
    IMessagePopup* mMessagePopup = nullptr;
    std::int32_t mSavingVoice = -1;
    std::vector<MultiLoaderVoice> mVoices;
    std::int32_t mCurrentGroup = -1;

    boost::signals2::signal<void(int, int)> mChildrenStateChanged;
    boost::signals2::signal<void(const std::string&)> mCurrentGroupName;
    boost::signals2::signal<void(const std::string&)> mCurrentGroupId;
    boost::signals2::signal<void(int)> mSingleWasReset;
    /** Menu answers, popup buttons and undo steps that come after the component is gone are
        dropped: the undo history outlives the editor. */
    std::shared_ptr<PresetMultiLoaderComponent*> mAlive;
};

} // namespace Corvell::JuceCorvellLib
