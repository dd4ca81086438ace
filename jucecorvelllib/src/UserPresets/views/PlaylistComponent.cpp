/*
 * Shows the current playlist as a list of song and preset rows and turns clicks, keys, menus and
 * name popups into calls on the playlist controller. Rebuild makes one row per controller entry in
 * the same order, so a row index is also an entry index. The selection lives in mActiveSet, with
 * mCurrentIndex as its anchor and mSelectionKind as the kind of its rows, and RefreshItemStates
 * copies it to the controller. Edits go to the controller, whose notifications bring the view up
 * to date, while renaming, exporting or deleting the whole playlist is only announced by signals.
 */
#include "jucecorvelllib/src/UserPresets/views/PlaylistComponent.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <algorithm>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr juce::juce_wchar kNewGlyph = 0xEA12;
constexpr juce::juce_wchar kRenameGlyph = 0xE9FE;
constexpr int kNumberColumnWidth = 30;
// Song headers are drawn larger than presets: at a text size of 20 a song gets 26.
constexpr float kSongFontRatio = 1.3f;

// The ids start at 1 because a popup menu reports 0 when it is dismissed without a choice.
enum RowMenuItem : int
{
    kMenuCopy = 1,
    kMenuRename = 2,
    kMenuPaste = 3,
    kMenuDelete = 4,
    kMenuDuplicate = 5,
};

enum PlaylistMenuItem : int
{
    kMenuRenamePlaylist = 1,
    kMenuSaveAs = 2,
    kMenuExport = 3,
    kMenuDeletePlaylist = 4,
};

/** The drawable's justification, else the look-and-feel's (none here), else centred. */
juce::Justification RowJustification(const TextDrawable& text)
{
    // Flags of 0 mean the drawable sets no justification.
    const int flags = text.GetJustification();
    return flags != 0 ? juce::Justification(flags) : juce::Justification::centred;
}

/** Runs `task` on the message thread later, unless the view is gone by then. */
void Post(PlaylistComponent& view, std::function<void(PlaylistComponent&)> task)
{
    juce::Component::SafePointer<PlaylistComponent> self(&view);
    juce::MessageManager::callAsync([self, task = std::move(task)] {
        if (self != nullptr)
            task(*self);
    });
}
} // namespace

//==============================================================================
// Rows

PresetsDetailComponent::PresetsDetailComponent(const std::string& name, const PresetInfoRecord& record,
                                               juce::Colour rowColour)
    : Button(name, true),
      mRecord(record),
      mRowColour(rowColour)
{
    // The whole row takes the pointer, whether the style gives it a background or not.
    mSkipAlphaHitTest = true;
}

// Draws the row in three columns: number, name and type. The text's left offset is used as a
// margin on both sides. With a width of 400 and an offset of 20, 360 remain, the number takes 30,
// and name and type get 110 each; the last 110 stay free. The max calls keep a narrow row from
// getting a negative width.
void PresetsDetailComponent::PaintComponent(juce::Graphics& g)
{
    Button::PaintComponent(g);
    const TextDrawable& text = GetTextPart();
    const int inset = std::max(0, static_cast<int>(text.GetBounds().getX()));
    juce::Rectangle<int> area(inset, 0, std::max(0, getWidth() - 2 * inset), getHeight());
    const juce::Rectangle<int> number = area.removeFromLeft(kNumberColumnWidth);
    const int third = area.getWidth() / 3;
    const juce::Rectangle<int> name = area.removeFromLeft(third);
    const juce::Rectangle<int> type = area.removeFromLeft(third);
    const juce::Justification justification = RowJustification(text);
    const juce::Font font = text.GetFont();

    g.setFont(font);
    g.setColour(mRowColour);
    // Positions count from 0 in the record and from 1 on screen.
    g.drawText(juce::String(mRecord.position + 1), number, justification, true);
    // A placeholder's name is set in italics and in the row colour, which tells it from a real
    // preset in the text colour. Font and colour are put back afterwards for the type column.
    if (mRecord.placeholder)
    {
        g.setFont(font.italicised());
        g.drawText(juce::String::fromUTF8(mRecord.presetName.c_str()), name, justification, true);
        g.setFont(font);
    }
    else
    {
        g.setColour(text.GetColour());
        g.drawText(juce::String::fromUTF8(mRecord.presetName.c_str()), name, justification, true);
        g.setColour(mRowColour);
    }
    g.drawText(juce::String::fromUTF8(mRecord.typeName.c_str()), type, justification, true);
}

SongDetailComponent::SongDetailComponent(const std::string& name, const PlaylistSongRecord& record)
    : Button(name, true),
      mRecord(record)
{
    // As with the preset rows, the whole row takes the pointer, even where nothing is drawn.
    mSkipAlphaHitTest = true;
    SetText(record.name);
}

SongDetailComponent::~SongDetailComponent() = default;

//==============================================================================
// Construction

PlaylistComponent::PlaylistComponent(const std::string& name, IPlaylistController& controller)
    : UserPresetsViewBase(name),
      mController(controller)
{
    RegisterSignal<void()>("ItemDropped", &mItemDropped);
    RegisterSignal<void(const std::string&)>("RenamePresetDone", &mRenamePresetDone);
    // These three signals carry no data and the view does nothing else about them: whoever
    // connects carries out the command on the playlist.
    RegisterSignal<void()>("RenamePlaylist", &mRenamePlaylist);
    RegisterSignal<void()>("DeletePlaylist", &mDeletePlaylist);
    RegisterSignal<void()>("ExportPlaylist", &mExportPlaylist);
    RegisterSlot<void()>("DeleteSelectedPresets", [this] { DeleteCurrentPreset(); });
    RegisterSlot<void()>("CreateNewSong", [this] { OpenNewSongPopup(); });
    RegisterSlot<void()>("PlaylistMenuClicked", [this] { ShowPlaylistMenu(); });
    // Paired with RemoveView in the destructor. The controller keeps a plain pointer, so a missing
    // removal would leave it notifying a destroyed view.
    mController.AddView(this);
    setWantsKeyboardFocus(true);
}

PlaylistComponent::~PlaylistComponent()
{
    mController.RemoveView(this);
}

std::unique_ptr<DeclarativeUI::SmartComponent> PlaylistComponent::Create(const XmlNode& node, const std::string& name,
                                                                         DeclarativeUI::SShared& shared,
                                                                         IPresetManager* presetManager)
{
    if (presetManager == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    IPlaylistController* playlists = presetManager->GetPresetBrowserController().GetPlaylistController();
    if (playlists == nullptr)
        throw std::runtime_error("The playlist controller hasn't been created yet");
    auto view = std::make_unique<PlaylistComponent>(name, *playlists);
    view->InitFromXml(node, shared);
    return view;
}

void PlaylistComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    UserPresetsViewBase::InitAfterAllGUILoaded(shared);
    setVisible(true);
    const std::string name = getName().toStdString();
    // The related components are found by name: a view called "List" looks for "List Zoomable".
    // That one is required, while the two labels may be absent, so Rebuild checks them for null.
    mZoomable = &shared.GetRequiredComponentAs<ZoomableComponent>(name + " Zoomable", kTag, {});
    mPlaylistNameLabel = shared.FindComponent(name + " Current Playlist Name");
    mPlaylistInfoLabel = shared.FindComponent(name + " Current Playlist Info");
    Rebuild();
}

//==============================================================================
// Rows and layout

void PlaylistComponent::Rebuild()
{
    // The old rows go first, so row pointers held elsewhere end here; that is why the posted tasks
    // and menus in this class hold rows through SafePointer.
    ClearItems();
    if (mPlaylistNameLabel != nullptr)
    {
        mPlaylistNameLabel->SetText(mController.mCurrentPlaylist);
        mPlaylistNameLabel->repaint();
    }
    if (mPlaylistInfoLabel != nullptr)
    {
        mPlaylistInfoLabel->SetText(mController.GetCurrentPlaylistInfo());
        mPlaylistInfoLabel->repaint();
    }
    const std::string name = getName().toStdString();
    for (const PlaylistEntry& entry : mController.mEntries)
    {
        // The number in the name is the row's own index, so the first row ends in "_Item_0".
        const std::string rowName = name + "_Item_" + std::to_string(mItems.size());
        if (entry.isSong)
            AddItem(std::make_unique<SongDetailComponent>(rowName, entry.song));
        else
            AddItem(std::make_unique<PresetsDetailComponent>(rowName, entry.preset, mGreyTextColour));
    }
    // These steps need the new rows: the loaded entry is marked, the selection states are applied,
    // and the layout follows last.
    OnEntryLoaded(mController.mCurrentIndex);
    RefreshItemStates();
    UpdateChildrenBounds();
}

void PlaylistComponent::UpdateChildrenBounds()
{
    UserPresetsViewBase::UpdateChildrenBounds();
    // The scaled height is cut to whole pixels: 25 at a scale of 1.5 gives 37. Each row gets this
    // same height, so rows lie edge to edge without gaps.
    const int rowHeight = static_cast<int>(static_cast<float>(mItemHeight) * GetScaleFactor());
    const juce::Font font = GetTextPart().GetBaseFont();
    const float size = GetTextPart().GetFontSize();
    int y = 0;
    for (const auto& item : mItems)
    {
        // Hidden rows take no space, so the rows after them move up.
        if (!item->isVisible())
            continue;
        item->setBounds(0, y, getWidth(), rowHeight);
        TextDrawable& text = item->GetTextPart();
        text.SetFont(font);
        text.SetFontSize(dynamic_cast<SongDetailComponent*>(item.get()) != nullptr ? size * kSongFontRatio : size);
        y += rowHeight;
    }
    // The view is at least as high as the minimum height component, or 10 without one. Twenty
    // visible rows of 30 make 600; with three such rows and a minimum of 400 the height is 400.
    const DeclarativeUI::SmartComponent* minimum = GetMinimumHeightComponent();
    const int floor = minimum != nullptr ? minimum->getHeight() : 10;
    const int height = std::max(y, floor);
    if (getHeight() != height)
        setSize(getWidth(), height);
}

// Compares addresses only and does not look into the component, so null or a component that is not
// a row gives -1.
int PlaylistComponent::IndexOfRow(const DeclarativeUI::SmartComponent* component) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].get() == component)
            return static_cast<int>(i);
    return -1;
}

bool PlaylistComponent::IsSongRow(int index) const
{
    return index >= 0 && index < static_cast<int>(mItems.size())
           && dynamic_cast<const SongDetailComponent*>(mItems[static_cast<std::size_t>(index)].get()) != nullptr;
}

// An index outside the list counts as a preset too, so callers check the range themselves.
int PlaylistComponent::KindOfRow(int index) const
{
    return IsSongRow(index) ? kSongs : kPresets;
}

// Finds the row of the song header an entry belongs to, by way of the song's idx. The result is -1
// for a negative index, for an entry without a song, and when no header with that idx is listed.
int PlaylistComponent::HeaderOfEntry(int index) const
{
    if (index < 0)
        return -1;
    const std::int32_t song = mController.GetSongOfEntry(index).idx;
    if (song < 0)
        return -1;
    for (std::size_t i = 0; i < mController.mEntries.size(); ++i)
        if (mController.mEntries[i].isSong && mController.mEntries[i].song.idx == song)
            return static_cast<int>(i);
    return -1;
}

//==============================================================================
// Selection

void PlaylistComponent::RefreshItemStates()
{
    UserPresetsViewBase::RefreshItemStates();
    // The controller gets a full copy each time, so a change to mActiveSet reaches it only once
    // this method has run.
    mController.mSelection = std::set<std::int32_t>(mActiveSet.begin(), mActiveSet.end());
}

bool PlaylistComponent::IsItemActive(int index) const
{
    // The hovered row is shown like a selected one without being part of the selection.
    return index == mHoverIndex || mActiveSet.count(index) != 0;
}

void PlaylistComponent::OnItemSelected(int index)
{
    mController.LoadEntry(index, false);
}

// Sets the three selection fields together but refreshes nothing; the caller has to run
// RefreshItemStates for the change to show.
void PlaylistComponent::SelectOnly(int index, int kind)
{
    mActiveSet = {index};
    mCurrentIndex = index;
    mSelectionKind = kind;
}

void PlaylistComponent::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    const int count = IndexOfRow(component);
    // Clicks that arrive during a drag over the view, or from a component that is not a row, leave
    // the selection as it is.
    if (mDragHovering || count < 0)
        return;
    const int kind = KindOfRow(count);
    const bool shift = event.mods.isShiftDown();
    const bool ctrl = event.mods.isCommandDown();
    const bool right = event.mods.isRightButtonDown();
    bool modified = false;
    // Shift needs an anchor. Without one the click is treated as if shift were not held.
    if (shift && mCurrentIndex >= 0)
    {
        if (!ctrl)
            mActiveSet.clear();
        // The range runs from the anchor to the clicked row in either direction and takes only
        // rows of the selection's kind. With presets selected, the anchor at 2, a click on 5 and a
        // song header at 4, the rows 2, 3 and 5 are added. With ctrl held as well, the earlier
        // selection stays.
        for (int i = std::min(mCurrentIndex, count); i <= std::max(mCurrentIndex, count); ++i)
            if (KindOfRow(i) == mSelectionKind)
                mActiveSet.insert(i);
        mSelectionKind = kind;
        mCurrentIndex = count;
        modified = true;
    }
    else if (ctrl)
    {
        // Ctrl adds a row that is not selected and removes one that is. A right click never
        // removes, since its menu is meant for the row under the pointer.
        if (mActiveSet.count(count) == 0 || right)
        {
            // Songs and presets are not mixed here: a ctrl click on the other kind starts a new
            // selection.
            if (mSelectionKind != kind)
                mActiveSet.clear();
            mActiveSet.insert(count);
            mCurrentIndex = count;
            mSelectionKind = kind;
        }
        else
        {
            mActiveSet.erase(count);
            // The removed row can no longer be the anchor, so the next shift click starts no
            // range.
            mCurrentIndex = -1;
        }
        modified = true;
    }
    else
    {
        // A left click selects just this row. A right click keeps an existing selection, even when
        // the clicked row lies outside it; the anchor still moves to that row, and copy and delete
        // then act on the anchor's row alone.
        if (!right && !(mActiveSet.size() < 2 && mActiveSet.count(count) != 0))
            mActiveSet = {count};
        else if (right && mActiveSet.empty())
            mActiveSet = {count};
        mCurrentIndex = count;
        mSelectionKind = kind;
    }
    if (mActiveSet.empty())
        mSelectionKind = kNothing;
    // The controller must know the new selection before a menu opens or an entry is loaded.
    RefreshItemStates();
    // Loading is left to a plain left click on a preset row. A click on a song header, one that
    // extends or reduces the selection, or one that ends a drag only selects.
    if (right)
    {
        if (auto* row = dynamic_cast<Button*>(component))
            OnItemRightClicked(*row);
    }
    else if (kind == kPresets && !modified && !event.mouseWasDraggedSinceMouseDown())
        OnItemSelected(count);
}

void PlaylistComponent::onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component,
                                                      const juce::MouseEvent& /*event*/)
{
    const int index = IndexOfRow(component);
    if (index < 0)
        return;
    // The popup opens after the mouse event has finished, and a rebuild may have replaced the row
    // by then. The task therefore checks the row as well as the view.
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> row(component);
    Post(*this, [row](PlaylistComponent& view) {
        if (row == nullptr)
            return;
        if (auto* song = dynamic_cast<SongDetailComponent*>(row.getComponent()))
            view.OpenRenameSongPopup(*song);
        else if (auto* preset = dynamic_cast<PresetsDetailComponent*>(row.getComponent()))
            if (!preset->GetRecord().placeholder)
                view.OpenRenamePresetPopup(*preset);
    });
}

void PlaylistComponent::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component,
                                                   const juce::MouseEvent& /*event*/)
{
    // The hint is shown for song headers only; leaving a header sends an empty text to clear it.
    if (IsSongRow(IndexOfRow(component)))
        EmitSignal("NewTooltipMessage", std::string(kSongRowHint));
}

void PlaylistComponent::onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component,
                                                  const juce::MouseEvent& /*event*/)
{
    if (IsSongRow(IndexOfRow(component)))
        EmitSignal("NewTooltipMessage", std::string());
}

//==============================================================================
// The model's notifications

void PlaylistComponent::OnPlaylistChanged()
{
    Rebuild();
}

void PlaylistComponent::OnEntryLoaded(std::int32_t index)
{
    // The rows' toggle state marks the loaded entry, which is independent of the selection. An
    // index of -1 matches no row and so clears the mark.
    for (std::size_t i = 0; i < mItems.size(); ++i)
        mItems[i]->SetToggleState(static_cast<std::int32_t>(i) == index);
    repaint();
}

void PlaylistComponent::OnCurrentIndexChanged(std::int32_t index)
{
    if (mZoomable == nullptr || index < 0 || index >= static_cast<std::int32_t>(mItems.size()))
        return;
    DeclarativeUI::SmartComponent* content = mZoomable->GetContent();
    CorvellViewport& viewport = mZoomable->GetViewport();
    if (content == nullptr)
        return;
    // Row bounds are relative to this view, while the viewport scrolls the zoomable's content, so
    // they are converted before the comparison.
    const juce::Rectangle<int> row = content->getLocalArea(this, mItems[static_cast<std::size_t>(index)]->getBounds());
    const juce::Rectangle<int> visible = viewport.getViewArea();
    // A row that is fully in sight does not move the list; one that is partly cut off does.
    if (visible.contains(row))
        return;
    // Centres the row vertically and leaves the horizontal position alone. A row centre at 615 in
    // a viewport 200 high scrolls to 515, while a centre at 45 would give -55 and is held at 0.
    viewport.setViewPosition(visible.getX(), std::max(0, row.getCentreY() - viewport.getHeight() / 2));
}

void PlaylistComponent::OnSelectedIndexChanged(std::int32_t index)
{
    // The new selection replaces the old one completely. An index that is not in the list, such as
    // -1, leaves nothing selected.
    mActiveSet.clear();
    mCurrentIndex = index;
    if (index >= 0 && index < static_cast<std::int32_t>(mItems.size()))
    {
        mActiveSet.insert(index);
        mSelectionKind = KindOfRow(index);
    }
    else
        mSelectionKind = kNothing;
    RefreshItemStates();
}

//==============================================================================
// Keys

bool PlaylistComponent::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const juce::ModifierKeys mods = key.getModifiers();
    if (code == juce::KeyPress::downKey)
    {
        // The arrow keys follow the loaded entry rather than the selection. They count as handled
        // even when there is nowhere to go, so a parent component does not react to them.
        if (mController.mCurrentIndex != -1)
            mController.SelectNextPreset();
        return true;
    }
    if (code == juce::KeyPress::upKey)
    {
        const std::int32_t current = mController.mCurrentIndex;
        if (current > 0)
        {
            // When the entry above is a song header, the position is moved onto the header first,
            // so that the search for the previous preset starts from there. A preset directly
            // above is loaded as it is.
            if (mController.GetEntry(current - 1).isSong)
            {
                mController.mCurrentIndex = current - 1;
                mController.SelectPreviousPreset();
            }
            else
                mController.LoadEntry(current - 1, false);
        }
        return true;
    }
    // The keys below act on selected rows. False passes the key on to the parent, and the check
    // also makes it valid to take the first element for a paste.
    if (mActiveSet.empty())
        return false;
    if (code == juce::KeyPress::deleteKey && !mods.isShiftDown() && !mods.isCommandDown() && !mods.isAltDown())
    {
        ConfirmDelete();
        return true;
    }
    if (!mods.isCommandDown())
        return false;
    // Converted to upper case, so one case label serves both forms of the key code.
    switch (juce::CharacterFunctions::toUpperCase(static_cast<juce::juce_wchar>(code)))
    {
    case 'C':
        CopySelection();
        return true;
    case 'V':
        // The set is ordered, so its first element is the topmost selected row.
        PasteAt(*mActiveSet.begin());
        return true;
    case 'D':
        Post(*this, [](PlaylistComponent& view) { view.Duplicate(); });
        return true;
    default:
        return false;
    }
}

//==============================================================================
// Copy, paste, duplicate

void PlaylistComponent::CopySelection()
{
    // The whole selection is copied when the anchor is part of it; otherwise just the anchor's
    // row. With rows 2 and 3 selected, a right click on 6 followed by Copy takes row 6 only.
    if (mActiveSet.count(mCurrentIndex) != 0)
        mController.CopyEntries(std::set<std::int32_t>(mActiveSet.begin(), mActiveSet.end()));
    else
        mController.CopyEntries({mCurrentIndex});
}

void PlaylistComponent::PasteAt(int index)
{
    if (index < kBeforeFirst)
        return;
    // Pasting changes the entries and with them the rows, so it waits until the key or menu
    // callback that asked for it has returned. The list is refreshed only when the paste reports
    // success.
    Post(*this, [index](PlaylistComponent& view) {
        if (view.mController.PasteCopiedElements(index, {}))
            view.mController.RefreshCurrent();
    });
}

void PlaylistComponent::Duplicate()
{
    // Checked here as well as in the menu, because the task runs later and the selection may have
    // been emptied in between.
    if (mActiveSet.empty())
        return;
    // Duplicating goes through the controller's copied entries, so it replaces what was copied
    // before.
    CopySelection();
    if (mController.PasteCopiedElements(*mActiveSet.begin(), {}))
        mController.RefreshCurrent();
}

//==============================================================================
// Menus

void PlaylistComponent::OnItemRightClicked(Button& item)
{
    const int index = IndexOfRow(&item);
    if (index < 0)
        return;
    // Worked out while the row is still in place, then handed to the menu's callback. The point
    // lies on the row's last pixel line: a row from 60 to 90 is asked at 89, since 90 already
    // belongs to the next one.
    int pasteIndex = kNoDrop;
    if (!mController.mCopiedEntries.empty())
        pasteIndex = GetDropIndex({item.getX(), item.getBottom() - 1});
    const auto* preset = dynamic_cast<const PresetsDetailComponent*>(&item);
    const bool selection = !mActiveSet.empty();
    juce::PopupMenu menu;
    // A placeholder row gets no Rename, just as a double click on it does nothing.
    if (preset == nullptr || !preset->GetRecord().placeholder)
        menu.addItem(kMenuRename, "Rename", mCurrentIndex >= 0);
    if (mSelectionKind == kPresets)
        menu.addItem(kMenuCopy, "Copy", selection);
    menu.addItem(kMenuPaste, "Paste", !mController.mCopiedEntries.empty() && pasteIndex >= kBeforeFirst);
    menu.addItem(kMenuDelete, "Delete", selection);
    // Duplicate is offered for presets only, and not where the playlist has a fixed layout.
    if (mSelectionKind == kPresets && !mController.HasFixedLayout())
        menu.addItem(kMenuDuplicate, "Duplicate", selection);

    // The menu is answered later, when the view or the row may be gone. Only Rename needs the row
    // itself, so the row is checked there and the view at the start.
    juce::Component::SafePointer<PlaylistComponent> self(this);
    juce::Component::SafePointer<Button> row(&item);
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(&item),
                                    [self, row, pasteIndex](int result) {
        if (self == nullptr)
            return;
        switch (result)
        {
        case kMenuCopy:
            self->CopySelection();
            break;
        case kMenuRename:
            if (row == nullptr)
                break;
            if (auto* song = dynamic_cast<SongDetailComponent*>(row.getComponent()))
                self->OpenRenameSongPopup(*song);
            else if (auto* preset = dynamic_cast<PresetsDetailComponent*>(row.getComponent()))
                self->OpenRenamePresetPopup(*preset);
            break;
        case kMenuPaste:
            self->PasteAt(pasteIndex);
            break;
        case kMenuDelete:
            self->ConfirmDelete();
            break;
        case kMenuDuplicate:
            // Posted, so the menu callback has ended before the rows are replaced.
            if (!self->mActiveSet.empty())
                Post(*self, [](PlaylistComponent& view) { view.Duplicate(); });
            break;
        default:
            // A dismissed menu changes nothing, but the rows are brought back to the state of the
            // selection.
            self->RefreshItemStates();
            break;
        }
    });
}

void PlaylistComponent::ShowPlaylistMenu()
{
    const std::string word = mController.GetPlaylistWord(false);
    juce::PopupMenu menu;
    menu.addItem(kMenuRenamePlaylist, juce::String::fromUTF8(("Rename " + word).c_str()));
    menu.addItem(kMenuSaveAs, juce::String::fromUTF8(("Save " + word + " As").c_str()));
    menu.addItem(kMenuExport, juce::String::fromUTF8(("Export " + word).c_str()));
    menu.addItem(kMenuDeletePlaylist, juce::String::fromUTF8(("Delete " + word).c_str()));
    juce::Component::SafePointer<PlaylistComponent> self(this);
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(this),
                                    [self](int result) {
        if (self == nullptr)
            return;
        switch (result)
        {
        case kMenuRenamePlaylist:
            self->mRenamePlaylist();
            break;
        case kMenuSaveAs:
            self->OpenSaveAsPopup();
            break;
        case kMenuExport:
            self->mExportPlaylist();
            break;
        case kMenuDeletePlaylist:
            self->mDeletePlaylist();
            break;
        default:
            break;
        }
    });
}

//==============================================================================
// Name entry

bool PlaylistComponent::RunEdit(const std::function<bool(std::string&)>& edit)
{
    // The edit fills in the text when it returns false. Callers that have nothing to do after a
    // success may ignore the result, as the message is already on screen.
    std::string error;
    if (edit(error))
        return true;
    ShowMessagePopup("Error", error);
    return false;
}

void PlaylistComponent::OpenSaveAsPopup()
{
    // The name is taken when the popup opens, so the copy is made from this playlist even if
    // another one becomes current while the user types. The popup closes whether or not the name
    // is accepted, as a refusal gets its own message.
    const std::string source = mController.mCurrentPlaylist;
    OpenNameEntryPopup("Save Playlist As", kNewGlyph, source, [this, source](const std::string& name) {
        RunEdit([&](std::string& error) { return mController.DuplicatePlaylist(source, name, error); });
        return true;
    });
}

void PlaylistComponent::OpenNewSongPopup()
{
    // A song needs a playlist to go into, so without a current one no popup opens.
    if (mController.mCurrentPlaylist.empty())
        return;
    const std::string playlist = mController.mCurrentPlaylist;
    OpenNameEntryPopup("New Song", kNewGlyph, mController.NewSongName(), [this, playlist](const std::string& name) {
        RunEdit([&](std::string& error) { return mController.AddSong(playlist, name, error, true); });
        return true;
    });
}

void PlaylistComponent::OpenRenameSongPopup(const SongDetailComponent& row)
{
    // Playlist and song are kept by name rather than by row, because the row may be replaced while
    // the popup is open.
    const std::string playlist = mController.mCurrentPlaylist;
    const std::string song = row.GetRecord().name;
    OpenNameEntryPopup("Rename Song", kRenameGlyph, song, [this, playlist, song](const std::string& name) {
        RunEdit([&](std::string& error) { return mController.RenameSong(playlist, song, name, error); });
        return true;
    });
}

void PlaylistComponent::OpenRenamePresetPopup(const PresetsDetailComponent& row)
{
    const std::string playlist = mController.mCurrentPlaylist;
    const PresetInfoRecord preset = row.GetRecord();
    // The rename reaches every view of the playlist, and this one may go with it.
    juce::Component::SafePointer<PlaylistComponent> self(this);
    OpenNameEntryPopup("Rename Preset", kRenameGlyph, preset.presetName,
                       [this, self, playlist, preset](const std::string& name) {
        // Fetched before the edit, so that the lines after it can reach the controller without
        // going through a view that may be gone.
        IPlaylistController& controller = mController;
        if (!RunEdit([&](std::string& error) {
                return controller.RenamePreset(playlist, preset.presetName, preset.uuid, name, error);
            }))
            return true;
        // The signal is meant for the loaded preset: it is sent when the renamed uuid is that of
        // the current entry, and not for a rename elsewhere in the list.
        const PlaylistEntry current = controller.GetEntry(controller.mCurrentIndex);
        if (self != nullptr && !current.isSong && controller.mCurrentIndex >= 0 && current.preset.uuid == preset.uuid)
            mRenamePresetDone(name);
        return true;
    });
}

//==============================================================================
// Delete

void PlaylistComponent::ConfirmDelete()
{
    if (mActiveSet.empty() || mMessagePopup == nullptr)
        return;
    // Follows the same rule as CopySelection. With rows 3, 4 and 7 selected and the anchor on 4
    // the question names 3 items; with the anchor on 9 it names 1. The count also picks the
    // singular or plural word.
    const int count = mActiveSet.count(mCurrentIndex) != 0 ? static_cast<int>(mActiveSet.size()) : 1;
    const std::string word = mSelectionKind == kPresets ? mController.GetPresetWord(count > 1)
                                                        : mController.GetSongWord(count > 1);
    mMessagePopup->Reset();
    mMessagePopup->SetTitleText("Delete");
    mMessagePopup->SetMessage("Are you sure you want to delete " + std::to_string(count) + " " + word + " ?\n");
    juce::Component::SafePointer<PlaylistComponent> self(this);
    // The question can outlast the view, so Ok checks the pointer first and closes the popup in
    // either case.
    mMessagePopup->SetButton(1, "Ok", [self, count] {
        if (self != nullptr)
            self->DeleteSelectedItems(count);
        return true;
    }, true);
    mMessagePopup->SetButton(2, "Cancel", [] { return true; }, true);
    if (auto* popup = mMessagePopup->GetComponent())
        popup->OpenComponent();
}

void PlaylistComponent::DeleteSelectedItems(int count)
{
    // The count only chooses between the whole selection and the anchor's row; the indexes are
    // read now, not when the question was asked.
    std::set<std::int32_t> doomed;
    if (count > 1)
        doomed.insert(mActiveSet.begin(), mActiveSet.end());
    else
        doomed.insert(mCurrentIndex);
    if (mSelectionKind == kPresets)
        mController.DeleteEntries(doomed);
    else
    {
        // Songs are deleted by name, so the selected indexes are first resolved to songs.
        std::vector<std::string> names;
        for (const PlaylistSongRecord& song : mController.GetSongsOfEntries(doomed))
            names.push_back(song.name);
        mController.DeleteSongs(mController.mCurrentPlaylist, names);
        if (mController.mModel != nullptr)
            mController.mModel->DeleteOrphanRows(true);
    }
    // Needed after both branches, as the rows still show the deleted entries until the playlist is
    // read again.
    mController.RefreshCurrent();
}

void PlaylistComponent::DeleteCurrentPreset()
{
    // Acts on the loaded preset, whatever the user has selected; with no preset loaded there is
    // nothing to ask.
    const std::string& uuid = mController.mCurrentPresetUuid;
    if (uuid.empty())
        return;
    mActiveSet.clear();
    mSelectionKind = kPresets;
    for (std::size_t i = 1; i < mController.mEntries.size(); ++i)
        if (!mController.mEntries[i].isSong && mController.mEntries[i].preset.uuid == uuid)
        {
            // The anchor goes with it: a single delete removes the anchor's entry.
            mActiveSet.insert(static_cast<int>(i));
            mCurrentIndex = static_cast<int>(i);
            break;
        }
    // If no entry has the uuid, the selection is still empty and the question is not shown.
    ConfirmDelete();
}

} // namespace Corvell::JuceCorvellLib
