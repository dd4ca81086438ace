// Least forms of the toolbar's menu operations and of the save-popup bridge, until their own
// files replace this one.

#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"


namespace Corvell::JuceCorvellLib
{

void BrowserToolbarPreset::ShowSettingsMenu()
{
    BeginMenu();
    juce::PopupMenu menu;
    if (AddNewPresetEntry(menu))
        menu.addSeparator();
    if (mEnableSave)
    {
        AddSaveEntries(menu);
        AddOpeningPresetEntry(menu);
        AddImportExportEntries(menu);
        menu.addSeparator();
    }
    AddResizeEntries(menu);
    AddThemeEntries(menu);
    AddAudioSettingsEntry(menu);
    AddSettingsMenuEnd(menu);
    ShowMenuAt(std::move(menu), mSettingsButton, 1);
}

void BrowserToolbarPreset::AddTutorialsEntry(juce::PopupMenu& menu) { (void) menu; }
void BrowserToolbarPreset::AddHelpEntries(juce::PopupMenu& menu) { (void) menu; }
void BrowserToolbarPreset::AddAboutEntry(juce::PopupMenu& menu) { (void) menu; }
void BrowserToolbarPreset::AddSoundDesignEntries(juce::PopupMenu& menu) { (void) menu; }

void BrowserToolbarPreset::AddTagEntries(juce::PopupMenu& menu, const PresetDataId& preset)
{
    (void) menu;
    (void) preset;
}

void BrowserToolbarPreset::AddPlaylistEntries(juce::PopupMenu& menu, const PresetDataId& preset)
{
    (void) menu;
    (void) preset;
}

std::vector<std::string> BrowserToolbarPreset::GetMenuSelection(const PresetDataId& preset)
{
    return { GetController().GetPresetFilePath(preset, true) };
}

std::unique_ptr<juce::DocumentWindow> BrowserToolbarPreset::CreateSoundDesignerWindow(int width, int height)
{
    (void) width;
    (void) height;
    return nullptr;
}

void BrowserToolbarPreset::OpenSoundDesignWindow() {}
void BrowserToolbarPreset::OpenTutorialEditor() {}
void BrowserToolbarPreset::RequestGuiRebuild() {}

void BrowserToolbarPreset::FocusLibraryButton()
{
    if (mLibraryButton != nullptr)
        mLibraryButton->grabKeyboardFocus();
}

// --- The save popup ---

void BrowserToolbarPreset::BindSavePopup(DeclarativeUI::SShared& shared)
{
    mSavePopupComponent = &shared.GetRequiredComponent(kSavePopupName, "(in BrowserToolbarPreset)", "");
}

void BrowserToolbarPreset::OpenSavePopup(const PresetDataId& record, std::int32_t part)
{
    (void) record;
    (void) part;
}

} // namespace Corvell::JuceCorvellLib
