#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include <juce_events/juce_events.h>

#include <boost/signals2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

class Button;
class Combobox;
class IFileChooser;
class IMessagePopup;
class IMidiAssignmentManager;
class TextBox;
namespace DeclarativeUI
{
class UIBuilder;
}

/** The toolbar of the MIDI settings page ("toolbar_midiconfig"): the button
    "Toolbar_MidiConfig_MidiMenu" opens the menu of MIDI configurations (save, save as,
    delete, the controller's default, import, export, the factory and user configurations
    that suit the controller) and "Toolbar_MidiConfig_ConfigName" shows the current one's name
    ("*" once modified). Questions go through the shared "MidiSavePopup" and "MessagePopup";
    after a change of configuration every bound widget gets its assignment again through the
    assignment-changed parameter. Emits "ShowHideFader"(int: 1 shows, 0 hides) when the controller changes.
    Message thread only. */
class CorvellToolbarMidiConfig : public DeclarativeUI::SmartComponent,
                                 public DeclarativeUI::IViewControlled,
                                 public DeclarativeUI::ISmartComponentListener,
                                 public MidiConfigManager::IListener,
                                 public juce::TextEditor::Listener,
                                 public juce::MultiTimer
{
public:
    static constexpr int kFocusTimer = 0;
    static constexpr int kMenuHoverTimer = 1;
    static constexpr std::size_t kNameBytes = 127;

    enum MenuItem
    {
        kSaveAs = 1,
        kSave = 2,
        kDelete = 3,
        kSetDefault = 4,
        kResetDefault = 5,
        kImport = 6,
        kExport = 7,
        kFirstConfigItem = 100,
    };

    CorvellToolbarMidiConfig(const std::string& name, IMidiAssignmentManager* manager,
                             DeclarativeUI::IParameterControllerGenerator* generator, std::string extension);
    ~CorvellToolbarMidiConfig() override;

    /** A plain component in the view of an instrument slot. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared,
                                                                 DeclarativeUI::UIBuilder& builder);

    // SmartComponent
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    bool CreateSignal(const std::string& name) override;
    // IViewControlled: the bound parameter is written, never shown.
    void UpdateViewFromModel(std::int32_t) override {}
    // ISmartComponentListener
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    // MidiConfigManager::IListener
    void OnConfigChanged() override { RefreshConfigName(); }
    void OnAssignmentChanged(std::int32_t, std::int32_t, std::int32_t, float, float, bool) override
    {
        RefreshConfigName();
    }
    void OnRangeChanged(std::int32_t, std::int32_t, float, float, bool) override { RefreshConfigName(); }
    void OnRelativeChanged(std::int32_t, bool) override { RefreshConfigName(); }
    void OnControllerConfigChanged() override;
    // juce::TextEditor::Listener
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    // juce::MultiTimer
    void timerCallback(int timerId) override;

    /** The menu as it opens now; its items' actions run through RunMenuItem. */
    juce::PopupMenu BuildConfigMenu();
    void ShowConfigMenu();
    /** The action of an item of the last built menu; 0 (dismissed) does nothing. */
    void RunMenuItem(int item);
    void ShowSaveAsPopup();
    void ValidateSaveAs();
    void SaveCurrentConfigAs();
    void ConfirmDeleteCurrentConfig();
    void DeleteCurrentConfig();
    /** Asks first when the current configuration is modified, else runs `next` at once. */
    void ContinueAfterAskingToSave(std::function<void()> next);
    void AskToSaveChanges(std::function<void()> next);
    void SelectConfigFromMenu(const std::string& name, bool factory);
    void ImportConfig();
    void ExportCurrentConfig();
    /** Writes the current configuration to `path`, named after the file; a failed write keeps
        the file that was there. */
    bool ExportTo(const std::string& path);
    void RefreshConfigName();
    void SendAllAssignmentsToViews();
    void ClearAllAssignmentsInViews();

    /** Where the import and export dialogs open; null: the toolkit's own. */
    void SetFileChooser(IFileChooser* chooser) noexcept { mFileChooser = chooser; }
    const std::string& GetExtension() const noexcept { return mExtension; }
    Button* GetMenuButton() const noexcept { return mMenuButton; }
    DeclarativeUI::SmartComponent* GetNameLabel() const noexcept { return mNameLabel; }
    TextBox* GetNameEditor() const noexcept { return mNameEditor; }
    Combobox* GetControllerCombobox() const noexcept { return mControllerCombobox; }
    DeclarativeUI::SmartComponent* GetSavePopup() const noexcept { return mSavePopup; }

private:
    struct ConfigItem
    {
        std::string mName;
        bool mFactory = false;
    };

    void AddConfigSection(juce::PopupMenu& menu, bool factory);
    /** The current controller's row of the controller-name table. */
    std::size_t ControllerRow() const;
    const std::string& RememberedConfig() const;
    void WriteAssignment(std::int32_t paramId, std::int32_t cc, std::int32_t ch, float min, float max, bool relative);
    void ListenTo(DeclarativeUI::SmartComponent* component);
    void StopListeningToAll();
    IFileChooser& GetFileChooser();
    void CheckControllerNames();
    /** Reads the user files again before this instance writes them. */
    void ReloadUserConfigs();

    IMidiAssignmentManager* mManager;
    std::string mExtension;
    Button* mMenuButton = nullptr;
    DeclarativeUI::SmartComponent* mNameLabel = nullptr;
    DeclarativeUI::SmartComponent* mSavePopup = nullptr;
    Button* mDiscardButton = nullptr;
    Button* mCancelButton = nullptr;
    Button* mOkButton = nullptr;
    DeclarativeUI::SmartComponent* mSaveTitle = nullptr;
    std::string mDefaultSaveTitle;
    DeclarativeUI::SmartComponent* mSaveNameLabel = nullptr;
    std::string mDefaultSaveNameLabel;
    TextBox* mNameEditor = nullptr;
    std::function<void()> mPendingAction;
    Combobox* mControllerCombobox = nullptr;
    IMessagePopup* mMessagePopup = nullptr;
    IFileChooser* mFileChooser = nullptr;
    std::unique_ptr<IFileChooser> mDefaultFileChooser;
    std::vector<juce::Component::SafePointer<DeclarativeUI::SmartComponent>> mListened;
    std::vector<ConfigItem> mConfigItems;
    std::unique_ptr<boost::signals2::signal<void(int)>> mShowHideFader;
    std::unique_ptr<boost::signals2::signal<void(int)>> mShowHideMidiAssign;
};

} // namespace Corvell::JuceCorvellLib
