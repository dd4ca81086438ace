/*
 * Shows a playlist as a column of song buttons, fills a second column with the shown song's
 * presets, and keeps both in step with the playlist model. Clicks, keys and slots end in calls on
 * the model or in ShowSong; the On... methods then rebuild, mark or scroll the buttons and send
 * the name and comment signals. mShownSong is the song on show and may differ from the song of the
 * model's mCurrentIndex. A change of mShownSong has to be followed by OnPlaylistChanged, which
 * rebuilds both columns from it.
 */
#include "jucecorvelllib/src/UserPresets/views/PlaylistLivePanel.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveComponent.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <algorithm>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
// True for a valid index into a list of `size`: with size 3, 0 to 2 pass. The sign is tested
// before the cast to unsigned, so -1, which stands for no song in this code, is refused.
bool IsPosition(std::int32_t position, std::size_t size)
{
    return position >= 0 && static_cast<std::size_t>(position) < size;
}

/** Scrolls `viewport` so that `item` (in the content's coordinates) sits in its middle, unless
    it is wholly in sight already. */
void CentreInViewport(ZoomableComponent& viewport, const juce::Component& item)
{
    juce::Viewport& view = viewport.GetViewport();
    if (view.getViewArea().contains(item.getBounds()))
        return;
    // Puts the item's middle on the view's middle: an item at y 600, 60 high, in a view 400 high
    // gives 600 + 30 - 200 = 430. Near the top the result is negative, and JUCE limits it to the
    // content's range.
    view.setViewPosition(0, item.getY() + item.getHeight() / 2 - view.getHeight() / 2);
}
} // namespace

PlaylistLivePanel::PlaylistLivePanel(const std::string& name, IPresetManager* presetManager)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mPresetManager(presetManager)
{
    // A throw from the constructor means the destructor does not run, so the destructor and the
    // slots can use mModel without testing it for null.
    if (mPresetManager == nullptr || mPresetManager->FindPresetBrowserController() == nullptr)
        throw std::runtime_error(kNoController);
    mModel = mPresetManager->GetPresetBrowserController().GetPlaylistController();
    if (mModel == nullptr)
        throw std::runtime_error(kNoController);
    RegisterSignal<void(const std::string&)>(kSongNameChanged, &mSongNameSignal);
    RegisterSignal<void(const std::string&)>(kPresetNameChanged, &mPresetNameSignal);
    RegisterSignal<void(const std::string&)>(kPresetCommentsChanged, &mPresetCommentsSignal);
    RegisterSignal<void(const std::string&)>(kSongPresetNameChanged, &mSongPresetNameSignal);
    RegisterSlot<void()>("previous-preset", [this] { StepToPreviousPreset(); });
    RegisterSlot<void()>("next-preset", [this] { mModel->SelectNextPreset(); });
    // The song slots count from the song on show, not from the loaded one, and do nothing at
    // either end. With no song shown (-1), this one does nothing and "next-song" shows song 0.
    RegisterSlot<void()>("previous-song", [this] {
        if (mShownSong > 0)
            ShowSong(mShownSong - 1, true);
    });
    RegisterSlot<void()>("next-song", [this] {
        if (mShownSong + 1 < mModel->GetSongCount())
            ShowSong(mShownSong + 1, true);
    });
    // The up and down keys step through the playlist.
    setWantsKeyboardFocus(true);
}

PlaylistLivePanel::~PlaylistLivePanel()
{
    // The panel leaves the model and every sender it listens to before its buttons are deleted.
    // The column and menu button pointers are null if the GUI was not built or if those components
    // went first.
    mModel->RemoveView(this);
    RemoveListenerFromColumn();
    if (mMenuButton != nullptr)
        mMenuButton->RemoveListener(this);
    for (const auto& item : mSongItems)
        item->RemoveListener(this);
    removeAllChildren();
    mSongItems.clear();
}

std::unique_ptr<PlaylistLivePanel> PlaylistLivePanel::Create(const XmlNode& node, const std::string& name,
                                                             DeclarativeUI::SShared& shared,
                                                             IPresetManager* presetManager)
{
    auto panel = std::make_unique<PlaylistLivePanel>(name, presetManager);
    panel->InitFromXml(node, shared);
    return panel;
}

const DeclarativeUI::AttributesTable& PlaylistLivePanel::GetAttributesTable() const
{
    static const DeclarativeUI::AttributesTable table = MakeColumnTable(SmartComponent::GetAttributesTable(), kTag);
    return table;
}

void PlaylistLivePanel::RemoveListenerFromColumn()
{
    if (mPresetColumn == nullptr)
        return;
    mPresetColumn->RemoveListener(this);
    for (const auto& button : mPresetColumn->GetPresetButtons())
        button->RemoveListener(this);
}

//==============================================================================
void PlaylistLivePanel::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    setVisible(true);
    mSongViewport = &shared.GetRequiredComponentAs<ZoomableComponent>(kSongViewportName, kTag, "");
    mPresetColumn = &shared.GetRequiredComponentAs<PlaylistLiveComponent>(kPresetColumnName, kTag, "");
    mMenuButton = &shared.GetRequiredComponent(kMenuButtonName, kTag, "");
    mPresetColumn->AddListener(this);
    mMenuButton->AddListener(this);
    // Joins the model last, so that the column, viewport and menu button are already known when
    // the model calls this view.
    mModel->AddView(this);
}

void PlaylistLivePanel::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // The buttons are laid out by making them anew. OnPlaylistChanged sets the flag around its own
    // resize, since a resize can lead back here and would start another rebuild.
    if (!mRebuilding)
        OnPlaylistChanged();
}

bool PlaylistLivePanel::keyPressed(const juce::KeyPress& key)
{
    const juce::ModifierKeys mods = key.getModifiers();
    // With Shift, Ctrl or Alt held, the arrow keys are left to the base class.
    const bool plain = !mods.isShiftDown() && !mods.isCtrlDown() && !mods.isAltDown();
    if (plain && key.getKeyCode() == juce::KeyPress::upKey)
    {
        StepToPreviousPreset();
        return true;
    }
    if (plain && key.getKeyCode() == juce::KeyPress::downKey)
    {
        mModel->SelectNextPreset();
        return true;
    }
    return SmartComponent::keyPressed(key);
}

// Steps back through the flat entry list, in which songs and presets share one numbering. Take
// song A at 0, its presets at 1 and 2, song B at 3 and its preset at 4. From 2 the entry before is
// a preset, so entry 1 is loaded directly. From 4 it is song B, so the current index is moved onto
// 3 and SelectPreviousPreset goes on from there. At 0 or below nothing happens.
void PlaylistLivePanel::StepToPreviousPreset()
{
    const std::int32_t current = mModel->mCurrentIndex;
    if (current <= 0)
        return;
    if (mModel->GetEntry(current - 1).isSong)
    {
        mModel->mCurrentIndex = current - 1;
        mModel->SelectPreviousPreset();
    }
    else
        mModel->LoadEntry(current - 1, false);
}

//==============================================================================
void PlaylistLivePanel::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr)
        return;
    if (component == mMenuButton)
    {
        OpenPlaylistMenu();
        return;
    }
    if (auto* preset = dynamic_cast<PresetLiveComponent*>(component))
    {
        // The preset column sits in a viewport of its own, which the click gave the keys.
        grabKeyboardFocus();
        mModel->SelectEntry(preset->GetSongIndex(), preset->GetPresetPosition(), false);
        return;
    }
    const auto song = std::find_if(mSongItems.begin(), mSongItems.end(),
                                   [component](const auto& item) { return item.get() == component; });
    if (song == mSongItems.end())
        return;
    // Later, so that the click's own notifications are over before the model changes.
    const auto position = static_cast<std::int32_t>(song - mSongItems.begin());
    // Showing another song rebuilds the list and deletes the clicked button, so the call waits for
    // the message loop. It carries the position rather than the button, and the SafePointer turns
    // null if the panel is deleted before the call runs.
    juce::Component::SafePointer<PlaylistLivePanel> self(this);
    juce::MessageManager::callAsync([self, position] {
        if (self != nullptr)
            self->ShowSong(position, true);
    });
}

void PlaylistLivePanel::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    if (component == nullptr)
        return;
    // A column being deleted is no column any more, and its buttons went with it: forget it
    // without calling on it.
    if (component == mPresetColumn)
        mPresetColumn = nullptr;
    else if (component == mMenuButton)
        mMenuButton = nullptr;
}

void PlaylistLivePanel::OpenPlaylistMenu()
{
    juce::PopupMenu menu;
    // Ids start at 1 because a JUCE popup menu reports 0 when it is dismissed; OnPlaylistChosen
    // takes the 1 off again.
    int id = 1;
    for (const PlaylistInfo& playlist : mModel->mPlaylists)
        menu.addItem(id++, playlist.name, true, playlist.name == mModel->mCurrentPlaylist);
    juce::Component::SafePointer<PlaylistLivePanel> self(this);
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(mMenuButton),
                                    [self](int item) {
                                        if (self != nullptr)
                                            self->OnPlaylistChosen(item);
                                    });
}

// `item` is the menu id: 1 is the first playlist, and 0, a dismissed menu, becomes position -1 and
// is refused. Choosing the current playlist again changes nothing.
void PlaylistLivePanel::OnPlaylistChosen(int item)
{
    // The list may have changed while the menu was open.
    if (!IsPosition(item - 1, mModel->mPlaylists.size()))
        return;
    // A copy, so the name stays valid whatever SelectPlaylist does to the list it came from.
    const std::string name = mModel->mPlaylists[static_cast<std::size_t>(item - 1)].name;
    if (name == mModel->mCurrentPlaylist)
        return;
    mModel->SelectPlaylist(name);
    mModel->SelectNextPreset();
}

//==============================================================================
std::pair<std::int32_t, std::int32_t> PlaylistLivePanel::SongAndPositionOf(std::int32_t index) const
{
    // Index 0 is refused along with negative and too large ones. Callers take the pair of -1 as no
    // entry to mark or scroll to.
    if (index <= 0 || index >= mModel->GetEntryCount())
        return {-1, -1};
    const PresetInfoRecord& preset = mModel->mEntries[static_cast<std::size_t>(index)].preset;
    return {preset.songIndex, preset.position};
}

// Rebuilds both columns from the model and mShownSong. The order matters: old listeners go before
// their buttons, the preset column is filled before anything is marked in it, and the panel is
// resized last, when the total height is known.
void PlaylistLivePanel::OnPlaylistChanged()
{
    for (const auto& item : mSongItems)
        item->RemoveListener(this);
    if (mPresetColumn != nullptr)
        for (const auto& button : mPresetColumn->GetPresetButtons())
            button->RemoveListener(this);
    removeAllChildren();
    mSongItems.clear();

    int height = 0;
    for (const PlaylistSongRecord& song : mModel->mSongs)
    {
        auto item = std::make_unique<PlaylistLiveItem>(song.name);
        StyleItem(*this, *item, song.name, mSongItems.empty() ? nullptr : mSongItems.back().get(), true);
        // The toggle follows the song on show, so the loaded song's button stays off while another
        // song is being viewed.
        item->SetToggleState(song.idx == mShownSong);
        item->AddListener(this);
        height += item->getHeight();
        mSongItems.push_back(std::move(item));
    }

    if (mPresetColumn != nullptr)
    {
        if (!IsPosition(mShownSong, mModel->mSongs.size()))
        {
            mPresetColumn->SetSong({}, -1, {});
            mSongNameSignal(std::string());
        }
        else
        {
            const PlaylistSongRecord& song = mModel->mSongs[static_cast<std::size_t>(mShownSong)];
            mPresetColumn->SetSong(song.name, song.idx, song.presets);
            mSongNameSignal(song.name);
            // A selection that came while another song was on show is marked now, because the
            // buttons of its song exist only from here on. The model's present index is used, so
            // the latest selection wins.
            if (mSelectionPending)
            {
                OnSelectedIndexChanged(mModel->mSelectedIndex);
                mSelectionPending = false;
            }
        }
        // SetSong has replaced the buttons, so the panel has to listen to the new ones.
        for (const auto& button : mPresetColumn->GetPresetButtons())
            button->AddListener(this);
    }

    // The new preset buttons start switched off, so the loaded one is marked again and the name
    // signals are sent for the song now on show.
    OnEntryLoaded(mModel->mCurrentIndex);

    // The old value is put back rather than false, so a nested rebuild does not lift the guard of
    // an outer one.
    const bool previous = mRebuilding;
    mRebuilding = true;
    SizeColumn(*this, height);
    mRebuilding = previous;
}

// Marks the loaded preset and sends the names. The argument is ignored in favour of the model's
// current index, which lets OnPlaylistChanged use this method as a plain refresh.
void PlaylistLivePanel::OnEntryLoaded(std::int32_t)
{
    const std::int32_t current = mModel->mCurrentIndex;
    const std::int32_t song = mModel->GetSongOfEntry(current).idx;
    const PlaylistEntry entry = mModel->GetEntry(current);
    const bool isPreset = current >= 0 && current < mModel->GetEntryCount() && !entry.isSong;
    // -1 stands for a song entry or an index outside the list, so no preset is marked and the
    // preset name and comment go out empty.
    const std::int32_t position = isPreset ? entry.preset.position : -1;

    std::string presetName;
    if (mPresetColumn != nullptr)
    {
        for (const auto& button : mPresetColumn->GetPresetButtons())
            if (button->GetToggleState())
                button->SetToggleState(false);
        // Another song's presets may be on show: with song 0 loaded and song 2 shown, no button is
        // marked and the preset name stays empty, yet the combined signal below still carries song
        // 2's name and the separator.
        if (song != mShownSong || position == -1)
            mPresetCommentsSignal(std::string());
        else
        {
            // By the stored position: presets without a file have no button.
            if (PresetLiveComponent* button = mPresetColumn->FindButton(position))
                button->SetToggleState(true);
            presetName = entry.preset.presetName;
            mPresetCommentsSignal(mPresetManager->GetCurrentPresetState().mPreset.mId.mComment);
        }
    }
    mPresetNameSignal(presetName);
    const std::string songName =
        IsPosition(mShownSong, mModel->mSongs.size()) ? mModel->mSongs[static_cast<std::size_t>(mShownSong)].name
                                                      : std::string();
    mSongPresetNameSignal(songName + kNameSeparator + presetName);
}

// Marks the entry the model points at, which need not be the loaded one. All buttons first get
// back the background of their toggle state, so the mark of the previous selection goes even when
// the new one is not in this column.
void PlaylistLivePanel::OnSelectedIndexChanged(std::int32_t index)
{
    const auto [song, position] = SongAndPositionOf(index);
    if (mPresetColumn == nullptr)
        return;
    for (const auto& button : mPresetColumn->GetPresetButtons())
    {
        const bool on = button->GetToggleState();
        button->SetBackgroundColour(on ? button->GetActiveBackgroundColour() : button->GetInactiveBackgroundColour());
        button->repaint();
    }
    if (song == -1 || position == -1)
        return;
    // The column shows another song: its button is marked once that song is shown.
    if (song != mShownSong)
    {
        // OnPlaylistChanged picks this up after filling the column with a song.
        mSelectionPending = true;
        return;
    }
    if (PresetLiveComponent* button = mPresetColumn->FindButton(position))
    {
        // The pointed entry looks as it does under the mouse.
        button->SetBackgroundColour(button->GetToggleState() ? button->GetActiveBackgroundColour()
                                                             : button->GetHoverColour());
        button->repaint();
    }
}

void PlaylistLivePanel::OnCurrentIndexChanged(std::int32_t index)
{
    const auto [song, position] = SongAndPositionOf(index);
    if (mSongViewport == nullptr || !IsPosition(song, mSongItems.size()))
        return;
    juce::Component::SafePointer<PlaylistLivePanel> self(this);
    // Posted, because ScrollToEntry may rebuild the lists while the model is still in its
    // notification. The values are captured by initialisers since C++17 lambdas cannot capture
    // structured bindings directly.
    juce::MessageManager::callAsync([self, song = song, position = position] {
        if (self != nullptr)
            self->ScrollToEntry(song, position);
    });
}

void PlaylistLivePanel::ScrollToEntry(std::int32_t song, std::int32_t position)
{
    if (song != mShownSong)
    {
        // Set before the rebuild, which reads it to choose the presets. The buttons to scroll to
        // are looked up only afterwards, as the old ones are gone.
        mShownSong = song;
        OnPlaylistChanged();
    }
    // The lists may have been rebuilt since the request was posted.
    if (mSongViewport != nullptr && IsPosition(song, mSongItems.size()))
        CentreInViewport(*mSongViewport, *mSongItems[static_cast<std::size_t>(song)]);
    // Position 0 and the -1 of no entry leave the preset column's scroll position alone.
    if (position < 1 || mPresetColumn == nullptr || mPresetColumn->GetViewport() == nullptr)
        return;
    if (const PresetLiveComponent* button = mPresetColumn->FindButton(position))
        CentreInViewport(*mPresetColumn->GetViewport(), *button);
}

// Puts a song on show and, with `select`, also selects its position 0 in the model unless the
// current entry already belongs to that song. The two tests are separate: clicking the song on
// show while another is loaded still selects it, without a rebuild here.
void PlaylistLivePanel::ShowSong(std::int32_t song, bool select)
{
    if (select && song != mModel->GetSongOfEntry(mModel->mCurrentIndex).idx)
        mModel->SelectEntry(song, 0, false);
    if (song != mShownSong)
    {
        mShownSong = song;
        OnPlaylistChanged();
    }
}

} // namespace Corvell::JuceCorvellLib
