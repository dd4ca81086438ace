/*
 * Shows the playlists as a column of clickable rows and turns clicks, menu choices and drags into
 * calls on the playlist controller. The controller owns the playlist data; Refresh(true) rebuilds
 * the rows from it, and LayoutRows then places them and updates their look. Dropped presets are
 * added to the hovered row's playlist, and resting on a row during such a drag opens it, while a
 * drag started here reorders the rows. Menu, popup and chooser callbacks can run after the menu is
 * gone, so they hold a SafePointer and copies of the names. The controller must outlive the menu,
 * whose destructor still uses it.
 */
#include "jucecorvelllib/src/UserPresets/views/PlaylistsMenu.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistComponent.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetDragSource.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetResultNames.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kCategory = "playlists";
// Item ids start at 1 because JUCE reports 0 when a popup menu is dismissed without a choice.
constexpr int kRenameItem = 1;
constexpr int kDuplicateItem = 2;
constexpr int kDeleteItem = 3;
constexpr int kExportItem = 4;
constexpr float kDragImageAlpha = 0.7f;

} // namespace

PlaylistDetailComponent::PlaylistDetailComponent(const std::string& name, const std::string& playlistName,
                                                 std::int32_t playlistIdx)
    : Button(name, false), mPlaylistName(playlistName), mPlaylistIdx(playlistIdx)
{
    // The whole row takes the pointer, whether the style gives it a background or not.
    mSkipAlphaHitTest = true;
    SetButtonText(playlistName);
    GetTextPart().SetEllipsize(true);
}

// Builds the menu, styles it and only then makes it the browser's playlist view.
// mBrowserController is set last, so if an earlier step throws, the destructor of the
// half-prepared menu leaves the browser's current view alone.
std::unique_ptr<PlaylistsMenu> PlaylistsMenu::Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared, IPresetManager* manager)
{
    if (manager == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    // Throws the same error when the manager has none.
    PresetBrowserController& browser = manager->GetPresetBrowserController();
    auto menu = std::make_unique<PlaylistsMenu>(name, manager, browser.GetPlaylistController());
    menu->InitFromXml(node, shared);
    // The icon attributes are stored rather than applied, because rows are made later and again on
    // each rebuild; Refresh puts them on every new row.
    menu->SetRowIconAttributes(Button::GetIconAttribute(node, shared));
    browser.SetPlaylistView(menu.get());
    menu->mBrowserController = &browser;
    return menu;
}

const DeclarativeUI::AttributesTable& PlaylistsMenu::GetAttributesTable() const
{
    // The table is built once, by the first menu that asks, and then shared by all menus. Nothing
    // that differs between instances may go into it, even though the lambda captures this.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("playlistsmenu");
        // The rows are styled when made: later writes reach the next rebuild.
        t.AddField<&UserPresetsViewBase::mItemHeight>("item-h", 85);
        t.AddField<&UserPresetsViewBase::mItemSpacing>("item-spacing", 0.0);
        t.AddField<&UserPresetsViewBase::mItemCornerSize>("item-rounded-corners-size", 0.0);
        // Colour 0 is fully transparent in JUCE, which is the default for the colours below.
        t.AddField<&UserPresetsViewBase::mItemHoverColour>("item-hover-color", juce::Colour(0u));
        t.AddField<&UserPresetsViewBase::mItemActiveColour>("item-active-color", juce::Colour(0u));
        t.AddField<&UserPresetsViewBase::mTextHoverColour>("text-color-hover", juce::Colour(0u));
        t.AddField<&UserPresetsViewBase::mTextActiveColour>("text-color-active", juce::Colour(0u));
        t.AddField<&UserPresetsViewBase::mGreyTextColour>("text-color-grey", juce::Colour(0u));
        t.AddField<&UserPresetsViewBase::mSeparatorColour>("separator-color", juce::Colour(0u));
        t.AddMember<&UserPresetsViewBase::mMinimumHeightComponentName>("minimum-height-component", std::string(), {},
                                                                       DeclarativeUI::kAttributeReadOnly);
        return t;
    }();
    return table;
}

// Signals and slots are registered before the controller is tested, so they exist by name even
// without a controller, and each slot that uses the controller guards against null itself. The
// menu registers with the controller before the names are refreshed, so it is already known when
// that refresh runs.
PlaylistsMenu::PlaylistsMenu(const std::string& name, IPresetManager* manager, IPlaylistController* controller)
    : UserPresetsViewBase(name), mManager(manager), mController(controller)
{
    mSeparators = false;
    RegisterSignal<void()>("OpenPlaylistsView", &mOpenPlaylistsView);
    RegisterSignal<void()>("OpenAllSoundsView", &mOpenAllSoundsView);
    // Clearing mIsShown is what removes the active mark from the open playlist, since IsItemActive
    // tests it; the deferred Refresh(false) then restyles the existing rows without rebuilding
    // them.
    RegisterSlot<void()>("ExitPlaylists", [this] {
        if (mController == nullptr)
            return;
        mController->mIsShown = false;
        if (mController->mPlaylistsMenu == nullptr)
            return;
        // The menu registered now may be gone when the task runs: look it up then.
        juce::Component::SafePointer<PlaylistsMenu> self(this);
        juce::MessageManager::callAsync([self] {
            if (self != nullptr && self->mController != nullptr && self->mController->mPlaylistsMenu != nullptr)
                self->mController->mPlaylistsMenu->Refresh(false);
        });
    });
    RegisterSlot<void()>("RenameCurrentPlaylist", [this] {
        if (HasCurrentPlaylist("RenameCurrentPlaylist"))
            OpenRenamePopup(mController->mCurrentPlaylist);
    });
    RegisterSlot<void()>("DeleteCurrentPlaylist", [this] {
        if (HasCurrentPlaylist("DeleteCurrentPlaylist"))
            ConfirmDelete(mController->mCurrentPlaylist);
    });
    RegisterSlot<void()>("ExportCurrentPlaylist", [this] {
        if (HasCurrentPlaylist("ExportCurrentPlaylist"))
            ExportPlaylist(mController->mCurrentPlaylist);
    });
    // Puts the menu back to its resting look after a drag: no insertion line and no hovered row,
    // so the active mark returns to the open playlist unless a row is highlighted.
    RegisterSlot<void()>("DragEnded", [this] {
        GetDraggingLine().setVisible(false);
        ClearHover();
        RefreshItemStates();
    });

    if (mController == nullptr)
        return;
    mController->SetPlaylistsMenu(this);
    if (!mController->mCurrentPlaylist.empty())
    {
        ShowPlaylistsView();
        mController->mIsShown = true;
    }
    mController->RefreshPlaylistNames();
}

// Another menu may have registered with the controller since, so the registration is cleared only
// while it still points to this one.
PlaylistsMenu::~PlaylistsMenu()
{
    stopTimer();
    if (mController != nullptr && mController->mPlaylistsMenu == this)
        mController->SetPlaylistsMenu(nullptr);
    // Only one playlists menu registers with the browser: the one its creator made.
    if (mBrowserController != nullptr)
        mBrowserController->SetPlaylistView(nullptr);
}

// With rebuild the rows are thrown away and made again from the controller's playlists; without it
// the present rows are just laid out and restyled. Rebuild after the list or a name has changed,
// because a row keeps its own copy of the playlist name.
void PlaylistsMenu::Refresh(bool rebuild)
{
    if (rebuild)
    {
        ClearItems();
        // The highlight is a row number, so it would point at an unrelated playlist once the rows
        // are replaced.
        mHighlightedIndex = -1;
        if (mController != nullptr)
            for (const PlaylistInfo& playlist : mController->mPlaylists)
            {
                // The number in the component name is the row count before this one is added, so
                // it equals the row's position. The playlist's own idx is passed separately and
                // need not match it.
                auto row = std::make_unique<PlaylistDetailComponent>(
                    GetName() + "_Item_" + std::to_string(mItems.size()), playlist.name, playlist.idx);
                if (mHasRowIcons)
                    row->ApplyIconAttributes(mRowIconAttributes);
                AddItem(std::move(row));
            }
    }
    LayoutRows();
}

// A row number of 0 or more overrides both the hover and the open playlist in IsItemActive; -1
// hands the active mark back to them.
void PlaylistsMenu::SetHighlightedIndex(std::int32_t index)
{
    if (index == mHighlightedIndex)
        return;
    mHighlightedIndex = index;
    RefreshItemStates();
}

void PlaylistsMenu::ShowPlaylistsView()
{
    mOpenPlaylistsView();
}

// Rows are built here rather than in the constructor, since the attributes that size and style
// them are read from the XML in between.
void PlaylistsMenu::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    UserPresetsViewBase::InitAfterAllGUILoaded(shared);
    setVisible(true);
    if (mController == nullptr)
        return;
    Refresh(true);
    if (mController->mIsShown)
    {
        mOpenPlaylistsView();
        // The views made with the GUI show the selected entry again.
        mController->SetCurrentPresetIndex(mController->mSelectedIndex, false);
    }
}

// Rows take their width from the menu, so a new width has to be passed on to them.
void PlaylistsMenu::resized()
{
    UserPresetsViewBase::resized();
    LayoutRows();
}

// Stacks the visible rows from the top and makes the menu as high as the stack. Hidden rows take
// neither height nor spacing. With rows of 85 pixels and a spacing of 10, three rows start at 0,
// 95 and 190 and the height becomes 275.
void PlaylistsMenu::LayoutRows()
{
    const float scale = GetScaleFactor();
    // Height and spacing are converted to pixels once, before adding up, so all rows get the same
    // height at any scale.
    const int rowHeight = Utils::LayoutPixels(static_cast<double>(scale) * mItemHeight);
    const int spacing = Utils::LayoutPixels(static_cast<double>(scale) * mItemSpacing);
    int y = 0;
    bool first = true;
    for (const auto& item : mItems)
    {
        if (!item->isVisible())
            continue;
        if (!first)
            y += spacing;
        first = false;
        item->GetTextPart().SetFont(GetTextPart().GetBaseFont());
        item->GetTextPart().SetFontSize(GetTextPart().GetFontSize());
        item->setBounds(0, y, getWidth(), rowHeight);
        y += rowHeight;
    }
    // An empty menu keeps one row's height.
    const int height = std::max(y, rowHeight);
    // setSize leads back here through resized. The nested call finds the height already right and
    // stops, so dropping this comparison would cause endless recursion.
    if (height > 0 && height != getHeight())
        setSize(getWidth(), height);
    RefreshItemStates();
}

// Picks the row drawn as active, in strict order: an explicit highlight, then the row under a
// preset drag, then the open playlist while the playlists view is shown. The first that applies
// decides alone, so during a hover the open playlist loses its mark. Row numbers must follow the
// controller's playlist order for the last case to hold.
bool PlaylistsMenu::IsItemActive(int index) const
{
    if (mHighlightedIndex >= 0)
        return index == mHighlightedIndex;
    if (mHovering)
        return index == mHoverIndex;
    if (mController != nullptr && mController->mIsShown && !mController->mCurrentPlaylist.empty())
        return mController->GetPlaylist(index).name == mController->mCurrentPlaylist;
    return false;
}

bool PlaylistsMenu::HasCurrentPlaylist(const char* slot) const
{
    if (mController == nullptr)
        return false;
    // With no playlist open there is nothing to rename, delete or export.
    if (mController->mCurrentPlaylist.empty())
    {
        CLog::LogWarning(kCategory, "[PlaylistsMenu] ", slot, " without an open playlist");
        return false;
    }
    return true;
}

// Compares by address, so a component that is not a row, or a null pointer, gives -1.
int PlaylistsMenu::IndexOfRow(const juce::Component* component) const
{
    for (std::size_t index = 0; index < mItems.size(); ++index)
        if (mItems[index].get() == component)
            return static_cast<int>(index);
    return -1;
}

// A left click opens the playlist and a right click brings up its menu. The highlight is dropped
// first, as it would otherwise keep the active mark away from the newly opened playlist.
void PlaylistsMenu::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    auto* button = dynamic_cast<Button*>(component);
    if (button == nullptr)
        return;
    mHighlightedIndex = -1;
    if (event.mods.isRightButtonDown())
    {
        OnItemRightClicked(*button);
        // The event is converted to the button's own coordinates before it is told that the
        // pointer has left.
        button->mouseExit(event.getEventRelativeTo(button));
    }
    else if (!event.mouseWasDraggedSinceMouseDown())
        OnItemSelected(IndexOfRow(button));
    RefreshItemStates();
    if (mController != nullptr)
        mController->NotifyPlaylistContentChanged();
}

// Reached from a click and from the hover timer. An empty name means there is no playlist to open,
// and then only the layout is renewed.
void PlaylistsMenu::OnItemSelected(int index)
{
    if (mController != nullptr)
    {
        const std::string name = mController->GetPlaylist(index).name;
        if (!name.empty())
            mController->SelectPlaylist(name);
    }
    LayoutRows();
}

void PlaylistsMenu::OnItemRightClicked(Button& item)
{
    auto* row = dynamic_cast<PlaylistDetailComponent*>(&item);
    if (row == nullptr)
        return;
    juce::PopupMenu menu;
    menu.addItem(kRenameItem, "Rename");
    menu.addItem(kDuplicateItem, "Duplicate");
    menu.addItem(kDeleteItem, "Delete");
    if (CanExport())
        menu.addItem(kExportItem, "Export");
    // The name is copied because a rebuild can delete the row while the menu is open; the callback
    // therefore never touches the row.
    const std::string name = row->GetPlaylistName();
    juce::Component::SafePointer<PlaylistsMenu> self(this);
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(row),
                                    [self, name](int choice) {
                                        if (self == nullptr)
                                            return;
                                        switch (choice)
                                        {
                                            case kRenameItem: self->OpenRenamePopup(name); break;
                                            case kDuplicateItem: self->OpenDuplicatePopup(name); break;
                                            case kDeleteItem: self->ConfirmDelete(name); break;
                                            case kExportItem: self->ExportPlaylist(name); break;
                                            default: self->RefreshItemStates(); break;
                                        }
                                    });
}

void PlaylistsMenu::OpenRenamePopup(const std::string& name)
{
    OpenPlaylistNamePopup("Rename ", name, &PlaylistsMenu::RenamePlaylist);
}

void PlaylistsMenu::OpenDuplicatePopup(const std::string& name)
{
    OpenPlaylistNamePopup("Duplicate ", name, &PlaylistsMenu::DuplicatePlaylist);
}

// Rename and duplicate share this popup because both handlers take the existing name first and the
// typed name second. The verb must end in a space, as the controller's word for a playlist is
// appended directly.
void PlaylistsMenu::OpenPlaylistNamePopup(const std::string& verb, const std::string& name,
                                          void (PlaylistsMenu::*apply)(const std::string&, const std::string&))
{
    if (mController == nullptr)
        return;
    juce::Component::SafePointer<PlaylistsMenu> self(this);
    // The entry closes whatever the outcome: a refusal shows in the message popup.
    OpenNameEntryPopup(verb + mController->GetPlaylistWord(false), kNameEntryGlyph, name,
                       [self, name, apply](const std::string& typed) {
                           if (self != nullptr)
                               ((*self).*apply)(name, typed);
                           return true;
                       });
}

// The controller does the work and fills in the error text, which is shown only when it refuses.
void PlaylistsMenu::RenamePlaylist(const std::string& oldName, const std::string& newName)
{
    if (mController == nullptr)
        return;
    std::string error;
    if (!mController->RenamePlaylist(oldName, newName, error))
        ShowMessagePopup("Error", error);
}

void PlaylistsMenu::DuplicatePlaylist(const std::string& source, const std::string& newName)
{
    if (mController == nullptr)
        return;
    std::string error;
    if (!mController->DuplicatePlaylist(source, newName, error))
        ShowMessagePopup("Error", error);
}

// Without a message popup nothing can be confirmed, so nothing is deleted.
void PlaylistsMenu::ConfirmDelete(const std::string& name)
{
    if (mMessagePopup == nullptr)
        return;
    MessagePopup& popup = *mMessagePopup;
    popup.Reset();
    popup.SetTitleText("Delete");
    popup.SetMessage("Are you sure you want to delete " + name + " ?");
    popup.SetButton(2, "Cancel", [] { return true; }, true);
    juce::Component::SafePointer<PlaylistsMenu> self(this);
    popup.SetButton(1, "Ok",
                    [self, name] {
                        if (self != nullptr)
                            self->DeletePlaylist(name);
                        return true;
                    },
                    true);
    popup.OpenComponent();
}

void PlaylistsMenu::DeletePlaylist(const std::string& name)
{
    if (mController == nullptr)
        return;
    // Copied before the call, so the test below compares with the playlist that was open
    // beforehand, whatever the deletion does to that field. Deleting the open playlist leaves its
    // view with nothing to show, hence the switch to all sounds; deleting another one keeps the
    // view.
    const std::string current = mController->mCurrentPlaylist;
    mController->DeletePlaylist(name);
    if (name == current)
        mOpenAllSoundsView();
}

// A chooser set from outside wins. Otherwise a default one is made on first use and kept as a
// member, so the returned reference stays valid after the call.
IFileChooser& PlaylistsMenu::GetFileChooser()
{
    if (mFileChooser != nullptr)
        return *mFileChooser;
    if (mDefaultFileChooser == nullptr)
        mDefaultFileChooser = std::make_shared<JuceFileChooser>();
    return *mDefaultFileChooser;
}

// Puts up a waiting popup, asks for a target file and exports in the chooser's callback. The popup
// stays open across the choice, so cancelling and exporting successfully both close it, and a
// failed export reuses it for the error text.
void PlaylistsMenu::ExportPlaylist(const std::string& name)
{
    if (mController == nullptr)
        return;
    const std::string word = mController->GetPlaylistWord(false);
    const std::string extension = mController->GetExportExtension();
    // The name ends up as a file name: keep only its last component inside the documents folder.
    const juce::File target = ExistingDialogFolder(GetProductDocumentsFolder())
                                  .getChildFile(juce::File::createLegalFileName(name)
                                                + juce::String::fromUTF8(extension.c_str()));

    if (mMessagePopup != nullptr)
    {
        MessagePopup& popup = *mMessagePopup;
        popup.Reset();
        popup.SetTitleText("Export " + word);
        popup.SetMessage("Exporting, please wait . . .");
        popup.SetButton(1, "Please wait", [] { return true; }, true);
        // The button is hidden so that the user cannot dismiss the popup while the export is
        // pending.
        if (popup.mButtons[0].mButton != nullptr)
            popup.mButtons[0].mButton->setVisible(false);
        popup.OpenComponent();
    }

    FileChooserRequest request;
    request.mMode = FileChooserRequest::Mode::SaveFile;
    request.mTitle = "Export " + word + " " + name;
    request.mStart = target;
    request.mPatterns = "*" + extension;
    request.mExtension = extension;
    juce::Component::SafePointer<PlaylistsMenu> self(this);
    ChooseOverEditor(GetFileChooser(), request, *this, [self, name, extension](const std::vector<std::string>& paths) {
        if (self == nullptr || self->mController == nullptr)
            return;
        MessagePopup* popup = self->mMessagePopup;
        // No path means the user cancelled, which is not reported as an error.
        if (paths.empty())
        {
            if (popup != nullptr)
                popup->CloseComponent();
            return;
        }
        if (self->mController->Export(name, WithExtension(paths.front(), extension), name))
        {
            if (popup != nullptr)
                popup->CloseComponent();
            return;
        }
        if (popup != nullptr)
        {
            popup->CloseComponent();
            popup->Reset();
            popup->SetTitleText("Error");
            popup->SetMessage("An error occured while exporting the bank.");
            popup->OpenComponent();
        }
    });
}

// Starts reordering once the pointer has moved kDragStartDistance pixels, so a slightly unsteady
// click remains a click. Drag events keep coming after that, and the isDragAndDropActive test
// stops them from starting a second drag.
void PlaylistsMenu::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    if (static_cast<int>(std::lround(event.getDistanceFromDragStart())) < kDragStartDistance)
        return;
    auto* row = dynamic_cast<Button*>(component);
    const int index = IndexOfRow(row);
    if (row == nullptr || index < 0)
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (container == nullptr || container->isDragAndDropActive())
        return;
    // Remembers the dragged row until itemDropped passes it to MovePlaylist as the one to move.
    mCurrentIndex = index;
    RefreshItemStates();

    // At least one pixel each way, since a JUCE image cannot have an empty size.
    juce::Image image(juce::Image::ARGB, std::max(1, row->getWidth()), std::max(1, row->getHeight()), true);
    {
        juce::Graphics g(image);
        row->paintEntireComponent(g, false);
    }
    image.multiplyAllAlphas(kDragImageAlpha);
    const juce::Point<int> mouse = event.getEventRelativeTo(row).getPosition();
    // The offset runs from the pointer to the image corner. For a row 85 high grabbed at (40, 20)
    // it is (-40, -105), one row height above the row's own place, which keeps the insertion line
    // in view.
    const juce::Point<int> offset(-mouse.x, -(mouse.y + row->getHeight()));
    container->startDragging(juce::String(kReorderDescription), this, juce::ScaledImage(image), false, &offset);
}

// Returns the row after which a dropped row goes: -1 means before the first, -2 means no place.
// The gap above a row counts as part of it. With rows at 0 to 85 and 95 to 180, y 20 gives -1, y
// 90 gives 0 because it lies above the second row's middle at 137, and y 150 gives 1. Anything
// below the last visible row gives the last index.
int PlaylistsMenu::GetDropIndex(juce::Point<int> point) const
{
    if (mItems.empty())
        return -2;
    int previousBottom = -1;
    const Button* last = nullptr;
    for (std::size_t index = 0; index < mItems.size(); ++index)
    {
        const Button& row = *mItems[index];
        if (!row.isVisible())
            continue;
        const int top = previousBottom < 0 ? row.getY() : previousBottom;
        const int i = static_cast<int>(index);
        if (point.x >= row.getX() && point.x < row.getRight() && point.y >= top && point.y < row.getBottom())
            return point.y < row.getY() + row.getHeight() / 2 ? i - 1 : i;
        previousBottom = row.getBottom();
        last = &row;
    }
    const int n = static_cast<int>(mItems.size());
    if (point.y >= getHeight() || (last != nullptr && point.y >= last->getBottom()))
        return n - 1;
    return -2;
}

// Accepts the menu's own rows, or a preset source that has at least one preset to drop.
bool PlaylistsMenu::isInterestedInDragSource(const SourceDetails& details)
{
    if (IsOwnDrag(details))
        return true;
    const auto* source = dynamic_cast<const IPresetDragSource*>(details.sourceComponent.get());
    return source != nullptr && source->CountDraggedForDrop() >= 1;
}

void PlaylistsMenu::ClearHover()
{
    mHovering = false;
    mHoverIndex = -1;
    mDragSourceComponent = nullptr;
}

void PlaylistsMenu::itemDragEnter(const SourceDetails& /*details*/)
{
    ClearHover();
    RefreshItemStates();
}

// A reorder drag moves only the insertion line. A preset drag tracks the row under the pointer and
// starts the timer that opens its playlist.
void PlaylistsMenu::itemDragMove(const SourceDetails& details)
{
    if (IsOwnDrag(details))
    {
        const int index = GetDropIndex(details.localPosition.toInt());
        if (index < 0)
            ShowDraggingLine(0);
        else
            ShowDraggingLine(mItems[static_cast<std::size_t>(index)]->getBottom());
        return;
    }
    const juce::Point<int> point = details.localPosition.toInt();
    int found = -1;
    for (std::size_t index = 0; index < mItems.size(); ++index)
        if (dynamic_cast<PlaylistDetailComponent*>(mItems[index].get()) != nullptr && mItems[index]->isVisible()
            && mItems[index]->getBounds().contains(point))
        {
            found = static_cast<int>(index);
            break;
        }
    if (found < 0)
    {
        stopTimer();
        mHovering = false;
        RefreshItemStates();
        return;
    }
    // Still on the same row: restarting the timer at every small move would keep it from ever
    // firing unless the pointer stood still.
    if (mHovering && found == mHoverIndex)
        return;
    // Index and flag are set before the refresh because IsItemActive reads both.
    mHoverIndex = found;
    mHovering = true;
    RefreshItemStates();
    mDragSourceComponent = details.sourceComponent.get();
    startTimer(kHoverOpenMs);
    if (mDragSourceComponent != nullptr)
        mDragSourceComponent->setMouseCursor(juce::MouseCursor::CopyingCursor);
}

// JUCE timers repeat, so it is stopped first to open the playlist once per hover.
void PlaylistsMenu::timerCallback()
{
    stopTimer();
    if (mHovering && mDragSourceComponent != nullptr)
        OnItemSelected(static_cast<int>(mHoverIndex));
}

void PlaylistsMenu::itemDragExit(const SourceDetails& details)
{
    stopTimer();
    if (auto* source = details.sourceComponent.get())
        source->setMouseCursor(juce::MouseCursor::NormalCursor);
    GetDraggingLine().setVisible(false);
    ClearHover();
    RefreshItemStates();
}

// For a preset drop the timer is stopped first, so that the playlist does not open after the drop.
// The hover is cleared last, as DropPresets takes its target row from it.
void PlaylistsMenu::itemDropped(const SourceDetails& details)
{
    if (IsOwnDrag(details))
    {
        GetDraggingLine().setVisible(false);
        if (mController != nullptr)
            mController->MovePlaylist(mCurrentIndex, GetDropIndex(details.localPosition.toInt()));
        return;
    }
    stopTimer();
    if (auto* source = details.sourceComponent.get())
        source->setMouseCursor(juce::MouseCursor::NormalCursor);
    if (mHovering && mDragSourceComponent != nullptr)
        DropPresets(details);
    ClearHover();
    RefreshItemStates();
}

// Handles two kinds of drag, told apart by description and source: entries from a playlist view,
// which are pasted through the controller, and presets from the result list, which are added to
// the hovered playlist. Any other drag is ignored.
void PlaylistsMenu::DropPresets(const SourceDetails& details)
{
    if (mController == nullptr || mHoverIndex < 0 || mHoverIndex >= static_cast<std::int64_t>(mItems.size()))
        return;
    auto* row = dynamic_cast<PlaylistDetailComponent*>(mItems[static_cast<std::size_t>(mHoverIndex)].get());
    const std::string description = details.description.toString().toStdString();
    juce::Component* source = details.sourceComponent.get();
    if (dynamic_cast<PlaylistComponent*>(source) != nullptr && description == PlaylistComponent::kDragDescription
        && !mController->HasFixedLayout())
    {
        const std::string name = mController->GetPlaylist(static_cast<std::int32_t>(mHoverIndex)).name;
        std::vector<PlaylistSongRecord> songs;
        mController->GetSongsOfPlaylist(name, songs);
        // A playlist without songs gets a new one before the paste.
        if (songs.empty())
        {
            std::string error;
            if (!mController->AddSong(name, mController->NewSongName(), error, true))
                ShowMessagePopup("Error", error);
        }
        if (row != nullptr)
        {
            mController->PasteCopiedElements(-2, name);
            // Only the open playlist is on display, so a change to another one needs no such
            // notice.
            if (name == mController->mCurrentPlaylist)
                mController->PlaylistChanged(name);
        }
        return;
    }
    if (description != PresetResultNames::kDragDescription || row == nullptr)
        return;
    auto* presetSource = dynamic_cast<IPresetDragSource*>(source);
    if (presetSource == nullptr)
        return;
    std::vector<PresetData> presets;
    // Presets prepared by the source are used up by one drop: they are moved out and the flag is
    // reset, so a later drop asks for the dragged presets afresh instead of finding an emptied
    // list.
    if (presetSource->mPreparedPresetsValid)
    {
        presets = std::move(presetSource->mPreparedPresets);
        presetSource->mPreparedPresets.clear();
        presetSource->mPreparedPresetsValid = false;
    }
    else
        presets = presetSource->GetDraggedPresets();
    mController->AddPresets(presets, row->GetPlaylistName(), -1);
}

} // namespace Corvell::JuceCorvellLib
