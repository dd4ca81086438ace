// The toolbar's settings menu and the sections it owns: tutorials, help, about, the sound
// designer's tools, and the tag and playlist sections of a preset's context menu.

#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include "basictools/constants/HelpLinkKeys.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/LinkOpener.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/PlaylistController.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/SoundDesignerWindow.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/tutorials/TutorialAction.h"
#include "jucecorvelllib/src/tutorials/editor/TutoEditorWindow.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Builds the settings menu and the tag and playlist sections of a preset's context menu, and opens
// the tool windows they lead to. Entries are lambdas that run after the building method has
// returned, so they fetch controllers and the selection again when clicked. Tag and playlist
// entries both get their targets from GetMenuSelection. The toolbar owns the sound design and
// tutorial editor windows and destroys each in a posted message, once the window's own close call
// has unwound. Switching sound designer mode ends in RequestGuiRebuild, which marks the rebuild
// before asking for it.
constexpr int kRebuildDelayMs = 200;

/** The last item added to `menu`, for what AddMenuEntry does not set. */
juce::PopupMenu::Item* LastItem(juce::PopupMenu& menu)
{
    // Walks the top level of the menu to its end; submenus are not entered. An empty menu gives
    // null, and the pointer holds only until another item is added.
    juce::PopupMenu::Item* last = nullptr;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        last = &it.getItem();
    return last;
}

/** The main display's user area; none without a display. */
std::optional<juce::Rectangle<int>> MainUserArea()
{
    const juce::Displays::Display* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
        return std::nullopt;
    return display->userArea;
}
} // namespace

void BrowserToolbarPreset::ShowSettingsMenu()
{
    BeginMenu();
    juce::PopupMenu menu;
    // The separator depends on the entry, so the menu does not open with a bare line.
    if (AddNewPresetEntry(menu))
        menu.addSeparator();
    // One flag covers saving, the opening preset and import and export together.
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
    menu.addSeparator();
    AddTutorialsEntry(menu);
    AddHelpEntries(menu);
    AddAboutEntry(menu);
    menu.addSeparator();
    AddSoundDesignEntries(menu);
    AddSettingsMenuEnd(menu);
    // The menu is moved away here, so every entry has to be in place before.
    ShowMenuAt(std::move(menu), mSettingsButton, 0);
}

void BrowserToolbarPreset::AddTutorialsEntry(juce::PopupMenu& menu)
{
    AddMenuEntry(menu, "Tutorials", true, false, [this] { mTutoClicked(); });
}

void BrowserToolbarPreset::AddHelpEntries(juce::PopupMenu& menu)
{
    juce::PopupMenu help;
    AddMenuEntry(help, "User Manual", true, false, [this] { OpenHelpLink(ResourcesUrlKey); });
    AddMenuEntry(help, "FAQ", true, false, [this] { OpenHelpLink(FaqUrlKey); });
    // JUCE takes the submenu by value: an entry added to help after this line would not appear.
    menu.addSubMenu("Help", help);
}

void BrowserToolbarPreset::OpenHelpLink(std::string_view urlKey)
{
    nlohmann::json info;
    // Without a manager, a description or a JSON object the click does nothing and logs nothing.
    if (mPresetManager == nullptr || !mPresetManager->GetInstrumentInfo(kProductInstrumentKey, info)
        || !info.is_object())
        return;
    const auto entry = info.find(std::string(urlKey));
    // A description without the address, or with something else under its key, opens nothing.
    if (entry == info.end() || !entry->is_string())
    {
        CORVELL_LOG_WARNING("gui", "No ", urlKey, " in the instrument description");
        return;
    }
    // An address that is present but empty is passed over silently, while a missing one is logged
    // above.
    const std::string address = entry->get<std::string>();
    if (!address.empty())
        DeclarativeUI::OpenLink(address);
}

void BrowserToolbarPreset::AddAboutEntry(juce::PopupMenu& menu)
{
    AddMenuEntry(menu, "About", true, false, [this] { mOpenAbout(); });
}

void BrowserToolbarPreset::AddSoundDesignEntries(juce::PopupMenu& menu)
{
    // Read once for the tick and the entries below. The click asks the manager again, so it flips
    // the mode as it is then.
    const bool soundDesign = mPresetManager->IsSoundDesignMode();
    if (mPresetManager->HasSoundDesignModeFile())
    {
        menu.addSeparator();
        AddMenuEntry(menu, "Sound Designer Mode ", true, soundDesign, [this] {
            mPresetManager->SetSoundDesignMode(!mPresetManager->IsSoundDesignMode());
            RequestGuiRebuild();
        });
    }
    // Validators get this window without being in sound designer mode.
    if (soundDesign || mPresetManager->IsValidatorMode())
        AddMenuEntry(menu, "Open Sound Design Window ", true, false, [this] { OpenSoundDesignWindow(); });
    // The entries below need the UI builder, so without one the section ends here. Each then
    // depends on its own mode file.
    if (mUIBuilder == nullptr)
        return;
    if (DeclarativeUI::UIBuilder::ReadModeFile("tutoeditor"))
        AddMenuEntry(menu, "Open Tuto Editor Window ", true, false, [this] { OpenTutoEditorWindow(); });
    if (DeclarativeUI::UIBuilder::ReadModeFile("nks2"))
        AddMenuEntry(menu, "NKS2 Viewer ", true, false, [this] { mPresetManager->WriteNKSFile(); });
    if (DeclarativeUI::UIBuilder::ReadModeFile(mDebugText))
        AddMenuEntry(menu, "Open Debug Window ", true, false, [this] {
            // Tested again because the click comes later than the test made while building the
            // menu.
            if (mUIBuilder != nullptr)
                mUIBuilder->OpenDebugWindow(false);
        });
}

// Decides which presets a context menu entry acts on and returns their file paths. Two or more
// selected rows stand for the selection; otherwise it is the clicked preset alone. Presets without
// a path are left out, so the result can be empty.
std::vector<std::string> BrowserToolbarPreset::GetMenuSelection(const PresetDataId& preset)
{
    PresetBrowserController& controller = GetController();
    IPresetBrowserView* panel = controller.GetBrowserView();
    std::vector<std::int32_t> rows = panel != nullptr ? panel->GetSelectedRows() : std::vector<std::int32_t> {};
    std::vector<std::string> paths;
    const PresetBrowserModel* model = controller.GetModel();
    // A single selected row does not count: it may not be the preset that was clicked. Without a
    // model, rows cannot be turned into presets either.
    if (rows.size() < 2 || model == nullptr)
    {
        if (std::string path = controller.GetPresetFilePath(preset, true); !path.empty())
            paths.push_back(std::move(path));
        return paths;
    }
    // Puts the paths in list order, not in the order of selection: rows 5 and 2 give the preset of
    // row 2 first.
    std::sort(rows.begin(), rows.end());
    for (const std::int32_t row : rows)
    {
        // A selection may outlive the rows it was made on.
        if (row < 0 || static_cast<std::size_t>(row) >= model->results.size())
            continue;
        if (std::string path = controller.GetPresetFilePath(model->results[static_cast<std::size_t>(row)], true);
            !path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

void BrowserToolbarPreset::AddTagEntries(juce::PopupMenu& menu, const PresetDataId& preset)
{
    // A playlist's own copies carry no tags of their own; the sibling multi-instrument
    // product tags nothing from here.
    if (preset.mPlaylistPreset != 0 || (mPresetManager != nullptr && mPresetManager->IsPatchery()))
        return;
    PresetBrowserController& controller = GetController();
    menu.addSeparator();
    PresetBrowserModel* model = controller.GetModel();
    if (model == nullptr)
        return;
    // Looked up once for the whole selection, before the loop, and then only searched per tag.
    const std::set<std::string> carried = model->GetTagsOfPresets(GetMenuSelection(preset));
    for (const MenuTag& tag : model->GetMenuTags(true))
    {
        const bool ticked = carried.count(tag.name) != 0;
        const TagEntry entry { tag.name, tag.display_name, tag.color, true };
        // The entry does the opposite of the tick it was drawn with, for the whole selection: a
        // ticked tag is removed from all of it, an unticked one added. The selection itself is
        // read at the click.
        AddMenuEntry(menu, tag.display_name, true, ticked, [this, entry, ticked, preset] {
            TagsModel& tags = GetController().GetTagsModel();
            const std::vector<std::string> selection = GetMenuSelection(preset);
            if (ticked)
                tags.RemovePresetsFromTag(entry, selection);
            else
                tags.AddPresetsToTag(entry, selection);
        });
        // Has to follow AddMenuEntry directly, while this tag's item is still the last one. The
        // item then owns the icon.
        if (juce::PopupMenu::Item* item = LastItem(menu))
        {
            auto icon = std::make_unique<juce::DrawableImage>();
            icon->setImage(MakeTagIconOrDefault(tag.color, ticked));
            item->image = std::move(icon);
        }
    }
}

void BrowserToolbarPreset::AddPlaylistEntries(juce::PopupMenu& menu, const PresetDataId& preset)
{
    PresetBrowserController& controller = GetController();
    // Presets that are a playlist's own copies are not offered for another playlist.
    if (!mUsingPlaylists || preset.mPlaylistPreset != 0)
        return;
    PresetBrowserModel* model = controller.GetModel();
    // Without a model the list is empty, and the submenu still offers a new playlist.
    const std::vector<std::string> names =
        model != nullptr ? model->GetPlaylistNames(std::to_string(kProductInstrumentKey)) : std::vector<std::string> {};
    menu.addSeparator();
    juce::PopupMenu playlists;
    // The name is captured by value, since the list is gone when the entry is clicked.
    for (const std::string& name : names)
        AddMenuEntry(playlists, name, true, false, [this, name, preset] {
            // Looked up at the click; if there is no concrete playlist controller then, nothing is
            // added.
            auto* playlistController = dynamic_cast<PlaylistController*>(GetController().GetPlaylistController());
            if (playlistController != nullptr)
                playlistController->AddPresetsToPlaylist(GetMenuSelection(preset), name);
        });
    if (!names.empty())
        playlists.addSeparator();
    AddMenuEntry(playlists, "+ New Playlist", true, false, [this] { mCreateNewPlaylist(); });
    menu.addSubMenu("Add To Playlist", playlists);
}

std::unique_ptr<SoundDesignManager::SoundDesignerWindow> BrowserToolbarPreset::CreateSoundDesignerWindow(int width,
                                                                                                         int height)
{
    // The standalone application's window may go behind it; in a host it stays on top.
    auto window = std::make_unique<SoundDesignManager::SoundDesignerWindow>(
        mPresetManager, mIsStandalone, static_cast<float>(width), static_cast<float>(height));
    window->Init();
    return window;
}

void BrowserToolbarPreset::OpenSoundDesignWindow()
{
    const auto area = MainUserArea();
    if (!area)
        return;
    const int w = area->getWidth();
    const int h = area->getHeight();
    std::unique_ptr<SoundDesignManager::SoundDesignerWindow> window = CreateSoundDesignerWindow(w, h);
    if (window == nullptr)
        return;
    // Replaces a window that is still open: the new one is already built when the old one is
    // destroyed. The tutorial editor below instead refuses to open twice.
    mSoundDesignerWindow = std::move(window);
    if (juce::Component* content = mSoundDesignerWindow->getContentComponent())
        content->resized();
    // The close button's call is still on the stack: the window goes after it, unless a newer
    // one has taken its place by then.
    mSoundDesignerWindow->onCloseButtonPressed = [safe = juce::Component::SafePointer<BrowserToolbarPreset>(this),
                                                  closed = mSoundDesignerWindow.get()] {
        // The closed pointer is only compared, never followed, because its window may be gone when
        // the message runs.
        juce::MessageManager::callAsync([safe, closed] {
            if (safe != nullptr && safe->mSoundDesignerWindow.get() == closed)
                safe->mSoundDesignerWindow.reset();
        });
    };
    // Three eighths of the width and seven eighths of the height, centred by subtracting half of
    // each. An area of 1920 by 1080 gives x 600, y 68, width 720 and height 945.
    mSoundDesignerWindow->setBounds(w / 2 - 3 * w / 16, h / 2 - 7 * h / 16, 3 * w / 8, 7 * h / 8);
    mSoundDesignerWindow->setUsingNativeTitleBar(true);
    mSoundDesignerWindow->setVisible(true);
}

void BrowserToolbarPreset::OpenTutoEditorWindow()
{
    const auto area = MainUserArea();
    // A window that is already open is kept, and another call changes nothing.
    if (mTutorialEditorWindow != nullptr || !area)
        return;
    TutorialAction* action = mUIBuilder != nullptr ? mUIBuilder->GetTutorialAction() : nullptr;
    TutoZoneSelection* picker = mUIBuilder != nullptr ? mUIBuilder->GetTutoZoneSelection() : nullptr;
    auto controller = std::make_unique<TutoEditor::TutoEditorController>(
        mPresetManager, action, picker, mUIBuilder, DeclarativeUI::UIBuilder::ReadModeFile("debug"));
    // Raw pointers are taken before each unique_ptr is moved. The window owns the controller and
    // the toolbar owns the window, so both pointers last as long as the window.
    TutoEditor::TutoEditorController* editor = controller.get();
    auto window = std::make_unique<TutoEditor::TutoEditorWindow>(std::move(controller));
    TutoEditor::TutoEditorWindow* shown = window.get();
    shown->addToDesktop();
    mTutorialEditorWindow = std::move(window);
    juce::Component::SafePointer<BrowserToolbarPreset> safe(this);
    shown->mOnClose = [safe, shown] {
        if (safe == nullptr)
            return;
        // The observer is the editor inside this window. It is unhooked before the window goes, or
        // the builder would keep a dangling pointer.
        if (safe->mUIBuilder != nullptr)
            safe->mUIBuilder->SetComponentObserver(nullptr);
        // On the desktop the window has no parent, so this applies only if it was made a child of
        // the toolbar.
        if (shown->getParentComponent() == safe.getComponent())
            safe->removeChildComponent(shown);
        // Not inside the window's own close button.
        juce::MessageManager::callAsync([safe, shown] {
            // Until this runs the member is still set, so a call to open the editor in between
            // does nothing.
            if (safe != nullptr && safe->mTutorialEditorWindow.get() == shown)
                safe->mTutorialEditorWindow.reset();
        });
    };
    shown->setBounds(TutoEditor::TutoEditorWindow::BoundsFor(*area));
    shown->setUsingNativeTitleBar(true);
    shown->setVisible(true);
    if (mUIBuilder != nullptr)
        mUIBuilder->SetComponentObserver(editor);
}

void BrowserToolbarPreset::RequestGuiRebuild()
{
    if (mUIBuilder == nullptr || mUIBuilder->GetRootComponent() == nullptr)
        return;
    SmartComponent* root = mUIBuilder->GetRootComponent();
    // The root may be a BaseView itself or sit inside one. If neither holds, the method leaves
    // before the rebuilding flag is set, so the flag cannot stay on without a request.
    auto* view = dynamic_cast<DeclarativeUI::BaseView*>(root);
    if (view == nullptr)
        view = root->findParentComponentOfClass<DeclarativeUI::BaseView>();
    if (view == nullptr)
        return;
    // The editor closes and reopens around the rebuild: the flag tells it from a user's close.
    if (mPresetManager != nullptr)
        mPresetManager->SetGuiRebuilding(true);
    DeclarativeUI::BaseView::CopyXmlFiles();
    // Listeners hear of the rebuild while the old view still exists, so they can let go of its
    // components.
    if (DeclarativeUI::ViewComp* rootView = view->GetRootView())
        rootView->mGuiWillRebuild();
    // Asked for with a delay of 200 ms, after the flag is set, the XML files are copied and the
    // listeners are told.
    view->RequestRebuild(kRebuildDelayMs);
}

void BrowserToolbarPreset::FocusLibraryButton()
{
    // JUCE gives keyboard focus only to a component that is on screen, so call this once the
    // button is showing.
    if (mLibraryButton != nullptr)
        mLibraryButton->grabKeyboardFocus();
}

} // namespace Corvell::JuceCorvellLib
