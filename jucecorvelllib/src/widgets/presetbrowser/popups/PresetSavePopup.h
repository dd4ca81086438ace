#pragma once

#include "jucecorvelllib/src/dialogs/PopupsHelper.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetSaveAsHelper.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/SavePopupListener.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class BrowserCombobox;
class Button;
class IMessagePopup;
class IPresetManager;
class PresetBrowserController;
class SimpleFilledComponent;
class TextBox;

/** The panel in which the user names and describes a preset before it is written
    ("preset-save-popup", the shared component "PresetSavePopup"). It writes nothing itself: it
    builds the record from its fields, runs the four checks in order (permission, case-sensitive
    clash, factory overwrite, overwrite) and hands the record to its listener:
    @code
    popup.ShowSaveAs(record, this, 0); // this: a SavePopupListener
    popup.OpenComponent();
    // later: PopupSaveOk(record, true), then PopupSaveClosed()
    @endcode
    An overwrite question closes the popup; Cancel there opens it again as it was. Message
    thread only. */
class PresetSavePopup : public ATopLevelComponent, public PresetSaveAsHelper, public PopupsHelper, private juce::Timer
{
public:
    static constexpr const char* kSharedName = "PresetSavePopup";
    static constexpr int kFocusDelayMs = 500;

    static std::unique_ptr<PresetSavePopup> Create(const XmlNode& node, const std::string& name,
                                                   DeclarativeUI::SShared& shared, IPresetManager* presetManager);

    PresetSavePopup(const std::string& name, IPresetManager* presetManager);
    ~PresetSavePopup() override;

    /** Finds the children; throws CException "Missing mandatory button in PresetSavePopup". */
    void UpdateAfterChildrenLoading() override;
    /** Finds the shared message popup. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void OpenComponent() override;
    /** Closes, tells the listener, makes the type text read-only. */
    void CloseComponent() override;

    /** Fills the popup for saving `record`; part 0 the whole preset, n part n - 1. Throws
        std::runtime_error without a browser controller. */
    void ShowSaveAs(const PresetDataId& record, SavePopupListener* listener, std::int32_t part);
    /** The Ok button and Return. */
    virtual void Save();

    PresetDataId GetPresetFromFields() override;
    bool CheckSavePermission(const PresetDataId& record) override;
    bool CheckCaseSensitiveOverwrite(const PresetDataId& record) override;
    bool ConfirmFactoryOverwrite(const PresetDataId& record) override;
    bool ConfirmOverwrite(const PresetDataId& record) override;
    bool OnOverwriteConfirmed();
    bool OnOverwriteCanceled();

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentReturnKey(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentEditingEnded(DeclarativeUI::SmartComponent* component, bool validated) override;

    bool HasEditableCharacteristics() const noexcept { return mEditableCharacteristics; }
    void SetEditableCharacteristics(bool editable) noexcept { mEditableCharacteristics = editable; }
    SavePopupListener* GetListener() const noexcept { return mListener; }
    /** The message popup the checks speak through; the shared "MessagePopup" once the GUI is
        loaded. */
    void SetMessagePopup(IMessagePopup* popup) noexcept { mMessage = popup; }
    IMessagePopup* GetMessagePopup() const noexcept { return mMessage; }

    TextBox* mNameEditor = nullptr;
    TextBox* mAuthorEditor = nullptr;
    TextBox* mArtistEditor = nullptr;
    BrowserCombobox* mPackSelector = nullptr;
    BrowserCombobox* mTypeSelector = nullptr;
    TextBox* mCommentEditor = nullptr;
    std::vector<std::pair<std::string, SimpleFilledComponent*>> mCharacteristicViewers;
    Button* mCancelButton = nullptr;
    Button* mOkButton = nullptr;
    Button* mTitle = nullptr;

private:
    void timerCallback() override;
    PresetBrowserController* FindController() const;
    /** Resets the message popup to an Ok/Cancel overwrite question, closing this popup first. */
    void AskOverwrite(const std::string& title, const std::string& message);
    void ShowMessage(const std::string& title, const std::string& message);

    SavePopupListener* mListener = nullptr;
    IMessagePopup* mMessage = nullptr;
    bool mEditableCharacteristics = true;
};

} // namespace Corvell::JuceCorvellLib
