// The playlist view's drags: rows dragged inside the list or out of it, and presets dropped in.

#include "jucecorvelllib/src/UserPresets/views/PlaylistComponent.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kCategory = "playlists";
/** A press moves this far (rounded) before it becomes a drag. */
constexpr int kDragThreshold = 6;
constexpr float kDragImageAlpha = 0.7f;

// Null when the source component is gone or is no preset source, so callers must test the result.
IPresetDragSource* AsPresetSource(const juce::DragAndDropTarget::SourceDetails& details)
{
    return dynamic_cast<IPresetDragSource*>(details.sourceComponent.get());
}
} // namespace

//==============================================================================
// Starting a drag

void PlaylistComponent::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component,
                                                  const juce::MouseEvent& event)
{
    // 6 pixels of movement still count as a press; 7 start a drag.
    if (event.getDistanceFromDragStart() <= kDragThreshold)
        return;
    juce::DragAndDropContainer* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    const int index = IndexOfRow(component);
    // Mouse drag events keep arriving while the pointer moves. Without the active test each of
    // them would redo the selection and the copy below in the middle of a running drag.
    if (container == nullptr || container->isDragAndDropActive() || index < 0)
        return;
    // Dragging a row that is already selected takes the whole selection along; an unselected row,
    // without the command modifier, first replaces the selection.
    if (mActiveSet.count(index) == 0)
    {
        if (!event.mods.isCommandDown())
            mActiveSet.clear();
        mActiveSet.insert(index);
        mCurrentIndex = index;
        mSelectionKind = KindOfRow(index);
        RefreshItemStates();
    }
    // DropExternalPresets prefers a source's prepared presets to GetDraggedPresets, so presets
    // left from an earlier drag would be dropped in place of these.
    mPreparedPresets.clear();
    mPreparedPresetsValid = false;
    // The copy has to precede the drag: GetDraggedPresetCount and DropInternal read the
    // controller's copied entries, not the rows.
    mController.CopyEntries(std::set<std::int32_t>(mActiveSet.begin(), mActiveSet.end()));
    // Kept for the drop: DropInternal compares it with the playlist current at that time to choose
    // between moving and pasting.
    mDragSourcePlaylist = mController.mCurrentPlaylist;
    StartRowDrag(index, event);
}

// Draws the selected rows, stacked without gaps, into one image and starts the drag with it.
// `index` must be a valid row; indexes in the active set that have no row are skipped in both
// passes, so that the measured height matches what is painted.
void PlaylistComponent::StartRowDrag(int index, const juce::MouseEvent& event)
{
    const Button& dragged = *mItems[static_cast<std::size_t>(index)];
    int height = 0;
    int above = 0;
    for (const int selected : mActiveSet)
    {
        if (selected < 0 || selected >= static_cast<int>(mItems.size()))
            continue;
        // Height of the selected rows stacked above the dragged one, needed to keep that row under
        // the pointer.
        if (selected < index)
            above += mItems[static_cast<std::size_t>(selected)]->getHeight();
        height += mItems[static_cast<std::size_t>(selected)]->getHeight();
    }
    juce::Image image(juce::Image::ARGB, std::max(1, dragged.getWidth()), std::max(1, height), true);
    {
        // The block ends the Graphics, and with it any pending drawing, before the image's pixels
        // are changed below.
        juce::Graphics g(image);
        int y = 0;
        for (const int selected : mActiveSet)
        {
            if (selected < 0 || selected >= static_cast<int>(mItems.size()))
                continue;
            Button& row = *mItems[static_cast<std::size_t>(selected)];
            // setOrigin adds to the current origin, so it must be restored for each row. With
            // three rows of 28 the third would otherwise be painted at 28 + 56 = 84 instead of 56.
            juce::Graphics::ScopedSaveState state(g);
            g.setOrigin(0, y);
            row.paintEntireComponent(g, false);
            y += row.getHeight();
        }
    }
    image.multiplyAllAlphas(kDragImageAlpha);
    const juce::Point<int> pointer = event.getPosition();
    // From the pointer to the image's top left corner. With rows 1 and 2 selected, each 28 high,
    // and row 2 grabbed at (10, 5), `above` is 28 and the offset is (-10, -33).
    juce::Point<int> offset(-pointer.x, -(pointer.y + above));
    // This view, not the row, is the drag's source component; isInterestedInDragSource,
    // itemDragMove and itemDropped recognise an internal drag by that.
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this))
        container->startDragging(kDragDescription, this, juce::ScaledImage(image), false, &offset);
}

//==============================================================================
// The view as a source of presets

int PlaylistComponent::GetDraggedPresetCount() const
{
    // A drag of songs counts as no presets.
    return mSelectionKind == kPresets ? static_cast<int>(mController.mCopiedEntries.size()) : 0;
}

std::string PlaylistComponent::GetDraggedPresetPath() const
{
    if (CountDraggedForDrop() != 1 || mActiveSet.empty())
        return {};
    const int index = *mActiveSet.begin();
    // Entry 0 is refused as well, since the list begins with a song header, which has no preset
    // file.
    if (index <= 0 || index >= static_cast<int>(mController.mEntries.size()))
        return {};
    return mController.mEntries[static_cast<std::size_t>(index)].preset.filePath;
}

std::vector<PresetData> PlaylistComponent::GetDraggedPresets() const
{
    std::vector<PresetData> presets;
    if (mSelectionKind != kPresets)
        return presets;
    for (const int index : mActiveSet)
    {
        if (index < 0 || index >= static_cast<int>(mController.mEntries.size()))
            continue;
        const PlaylistEntry& entry = mController.mEntries[static_cast<std::size_t>(index)];
        if (entry.isSong)
            continue;
        PresetData preset;
        // An unreadable preset is logged and left out, so the result can be shorter than the
        // selection.
        if (!PresetData::ReadPresetFile(entry.preset.filePath, preset, 3))
        {
            CLog::Log(kCategory, kLogError, "Preset ", entry.preset.filePath, " could not be read");
            continue;
        }
        presets.push_back(std::move(preset));
    }
    return presets;
}

//==============================================================================
// Drop positions

int PlaylistComponent::GetItemIndexAt(juce::Point<int> position, bool adjustTop) const
{
    if (mItems.empty())
        return kNoDrop;
    bool first = true;
    int previousBottom = 0;
    for (std::size_t i = 0; i < mItems.size(); ++i)
    {
        const Button& row = *mItems[i];
        if (!row.isVisible())
            continue;
        // A gap above a row belongs to that row: if row 0 ends at 28 and row 1 starts at 30, y =
        // 29 hits row 1. Hidden rows take no part.
        const int top = first ? row.getY() : previousBottom;
        first = false;
        previousBottom = row.getBottom();
        if (position.x < row.getX() || position.x >= row.getRight() || position.y < top
            || position.y >= row.getBottom())
            continue;
        // With presets selected and rows of 28 from y = 0: y = 30 is in the upper half of row 1
        // and gives 0, y = 50 gives 1. Row 0 is exempt from the first step; there y = 10 gives -1
        // through adjustTop.
        int result = static_cast<int>(i);
        if (position.y < row.getY() + row.getHeight() / 2
            && (mSelectionKind == kSongs || (mSelectionKind == kPresets && i != 0)))
            --result;
        if (adjustTop && position.y < row.getHeight() / 2)
            --result;
        return result;
    }
    // Below the rows means after the last one; a pointer beside them is no drop.
    if (position.y >= getHeight() || position.y >= mItems.back()->getBottom())
        return LastRow();
    return kNoDrop;
}

int PlaylistComponent::GetDropIndex(juce::Point<int> position) const
{
    const int r = GetItemIndexAt(position, true);
    if (r < kBeforeFirst)
        return kNoDrop;
    // Presets may land after any row. The last row is returned unchanged for songs too, which is
    // how they reach the end of the list.
    if (mSelectionKind != kSongs || !mDragHovering || r == LastRow())
        return r;
    // Songs land only between songs: before or after the song under the pointer, whichever
    // boundary is nearer.
    const auto& entries = mController.mEntries;
    // From here `b` is the header of the song under the pointer and `i` the next header. With
    // headers at rows 0 and 3 and rows of 28, y = 20 is 20 from the first and 64 from the second,
    // giving -1; y = 70 is 70 and 14 away, giving 2, just before the second song.
    const std::int32_t song = mController.GetSongOfEntry(r).idx;
    int b = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].isSong && entries[i].song.idx == song)
        {
            b = static_cast<int>(i);
            break;
        }
    int i = 0;
    bool followed = false;
    for (; i < static_cast<int>(entries.size()); ++i)
    {
        if (!entries[static_cast<std::size_t>(i)].isSong)
            continue;
        if (b < 0)
            b = i;
        if (i > b)
        {
            followed = true;
            break;
        }
    }
    if (!followed)
        i = b;
    // Entry indexes are used as row indexes below, so both must have a row; `b` is still -1 when
    // the list has no song.
    if (b < 0 || b >= static_cast<int>(mItems.size()) || i >= static_cast<int>(mItems.size()))
        return kNoDrop;
    const int topOfSong = mItems[static_cast<std::size_t>(b)]->getY();
    const int topOfNext = mItems[static_cast<std::size_t>(i)]->getY();
    return position.y - topOfSong < topOfNext - position.y ? b - 1 : i - 1;
}

//==============================================================================
// Hovering

bool PlaylistComponent::isInterestedInDragSource(const SourceDetails& details)
{
    if (details.sourceComponent.get() == this)
        return true;
    // Another playlist view's rows carry the same description and are refused.
    return AsPresetSource(details) != nullptr && details.description.toString() != kDragDescription;
}

void PlaylistComponent::itemDragEnter(const SourceDetails& /*details*/) {}

void PlaylistComponent::itemDragMove(const SourceDetails& details)
{
    // Must be set before GetDropIndex, which snaps songs to boundaries only while hovering.
    mDragHovering = true;
    const juce::Point<int> position = details.localPosition;
    if (details.sourceComponent.get() != this)
    {
        if (IPresetDragSource* source = AsPresetSource(details))
            ShowExternalDropIndicator(position, source->CountDraggedForDrop());
    }
    else
    {
        const int index = GetDropIndex(position);
        if (index < kBeforeFirst)
            GetDraggingLine().setVisible(false);
        else if (index < static_cast<int>(mItems.size()))
            ShowDraggingLine(index == kBeforeFirst ? 0 : mItems[static_cast<std::size_t>(index)]->getBottom());
    }
    if (mZoomable != nullptr)
        if (DeclarativeUI::SmartComponent* content = mZoomable->GetContent())
        {
            const juce::Point<int> point = content->getLocalPoint(this, position);
            // One scaled row: a height of 28 at scale 1.5 gives 42. The last argument below stays
            // at least 1 even if this rounds down to 0.
            const int border = static_cast<int>(static_cast<float>(mItemHeight) * GetScaleFactor());
            mZoomable->AutoScrollToPoint(point.x, point.y, border, std::max(1, border));
        }
}

void PlaylistComponent::ShowExternalDropIndicator(juce::Point<int> position, int /*count*/)
{
    const int index = GetItemIndexAt(position, true);
    // Marks the header of the song the presets would join.
    mHoverIndex = HeaderOfEntry(index);
    RefreshItemStates();
    if (index < 0)
    {
        mHoverIndex = -1;
        GetDraggingLine().setVisible(false);
    }
    else if (index >= LastRow())
        ShowDraggingLine(mItems.back()->getBottom());
    else
        ShowDraggingLine(mItems[static_cast<std::size_t>(index + 1)]->getY());
    repaint();
}

void PlaylistComponent::itemDragExit(const SourceDetails& /*details*/)
{
    mHoverIndex = -1;
    RefreshItemStates();
    GetDraggingLine().setVisible(false);
    mDragHovering = false;
    repaint();
}

//==============================================================================
// Drops

void PlaylistComponent::itemDropped(const SourceDetails& details)
{
    // Emitted before the drop is applied, and also when it turns out to land nowhere.
    mItemDropped();
    if (details.sourceComponent.get() != this)
    {
        if (IPresetDragSource* source = AsPresetSource(details))
            DropExternalPresets(details.localPosition, *source);
    }
    else
    {
        const int index = GetDropIndex(details.localPosition);
        if (index >= kBeforeFirst)
            DropInternal(index);
    }
    // Must follow the drop: it clears mDragHovering, and GetDropIndex would then stop snapping
    // songs, so they could land elsewhere than the line showed.
    itemDragExit(details);
    setMouseCursor(juce::MouseCursor::NormalCursor);
}

void PlaylistComponent::DropInternal(int index)
{
    if (index < kBeforeFirst)
        return;
    IPlaylistController& model = mController;
    if (mSelectionKind == kPresets)
    {
        // The playlist was switched during the drag, so the copied entries are pasted into the
        // current one instead of being moved.
        if (model.mCurrentPlaylist != mDragSourcePlaylist)
            model.PasteCopiedElements(index, {});
        else
        {
            std::vector<PresetInfoRecord> moved;
            for (const PlaylistEntry& entry : model.mCopiedEntries)
                if (!entry.isSong)
                    moved.push_back(entry.preset);
            // -1 (above the first header) lands after that header: the model defines it so.
            model.MovePresets(model.mCurrentPlaylist, model.mEntries, moved, index);
        }
    }
    else
    {
        const std::set<std::int32_t> selection(mActiveSet.begin(), mActiveSet.end());
        // Songs move by identity, not by row: the target is the song holding entry `index`.
        model.MoveSongs(model.mCurrentPlaylist, model.mSongs, model.GetSongsOfEntries(selection),
                        model.GetSongOfEntry(index).idx);
    }
    if (model.mLocalPlaylists)
        model.RefreshCurrent();
}

void PlaylistComponent::DropExternalPresets(juce::Point<int> position, IPresetDragSource& source)
{
    const int index = GetDropIndex(position);
    if (index < kBeforeFirst)
        return;
    std::vector<PresetData> presets;
    // Prepared presets are used once; taking them clears the source's flag, so a later drop reads
    // the files again.
    if (source.mPreparedPresetsValid)
    {
        presets = std::move(source.mPreparedPresets);
        source.mPreparedPresets.clear();
        source.mPreparedPresetsValid = false;
    }
    else
        presets = source.GetDraggedPresets();
    if (presets.empty())
        return;
    // A copy, so both calls below name the same playlist even if the current one changes in
    // between.
    const std::string playlist = mController.mCurrentPlaylist;
    mController.AddPresets(presets, playlist, -1);
    // The presets were added first and are now moved as a block: two presets dropped after row 3
    // are the last 2, moved to 3. The count is of the presets actually obtained, not of those
    // dragged.
    mController.MoveLastPresets(playlist, static_cast<std::int32_t>(presets.size()), index);
}

} // namespace Corvell::JuceCorvellLib
