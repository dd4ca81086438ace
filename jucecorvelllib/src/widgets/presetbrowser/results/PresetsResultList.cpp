/*
 * Shows the browser's results as a list of one to three columns and turns clicks, keys, drags and
 * the row menu into loads, likes, tag changes and deletions. Rows exist twice under the same
 * index: RowStore::mRows holds what is painted, and the results of the browser model hold the
 * records with their file paths. The selection and the dragged rows are indexes into both, so
 * bounds are tested again before use. Menu and popup actions outlive the call that made them; they
 * keep file paths instead of rows and test a SafePointer before touching the list.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/PlaylistController.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"
#include "jucecorvelllib/src/dialogs/TextInputPrompt.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetResultNames.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = PresetResultNames;

namespace
{
// Code points in the icon font. DrawIcon also uses them to choose the shape it draws when the font
// or glyph is missing.
constexpr juce::juce_wchar kFeaturedGlyph = 0xE900;
constexpr juce::juce_wchar kLikedGlyph = 0xEAAD;
constexpr juce::juce_wchar kNotLikedGlyph = 0xEAAC;
// The playlists of the result list's menu are those of the product's own instrument.
const std::string kPlaylistInstrumentKey = "82";

// The juce::String constructor for a plain char pointer expects ASCII, so names with accents have
// to be converted here.
juce::String Utf8(const std::string& text)
{
    return juce::String::fromUTF8(text.c_str(), static_cast<int>(text.size()));
}

ResultListColumn Column(float width, float padding, int justification)
{
    ResultListColumn column;
    column.mWidthRatio = width;
    column.mMarginRatio = padding;
    column.mJustification = justification;
    return column;
}

juce::Colour HalfAlpha(juce::Colour colour)
{
    // Rounds halves up: alpha 255 becomes 128 and 51 becomes 26.
    const int alpha = std::min(255, static_cast<int>(std::lround(colour.getAlpha() / 2.0)));
    return colour.withAlpha(static_cast<std::uint8_t>(alpha));
}

std::string RecordPath(PresetBrowserModel& model, const BrowserPresetRecord& record)
{
    // The record's own path wins; the model is asked only when that is empty.
    return record.filePath.empty() ? model.GetPresetFilePath(record, false) : record.filePath;
}

bool HasModifier(const juce::ModifierKeys& mods)
{
    return mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown();
}
} // namespace

//==============================================================================

PresetsResultListController::PresetsResultListController(PresetBrowserController& browser) : mBrowser(browser) {}

PresetBrowserModel* PresetsResultListController::GetModel() const noexcept
{
    // Can be null; the list tests the result before each use.
    return mBrowser.GetModel();
}

//==============================================================================

PresetsResultList::PresetsResultList(const std::string& componentName, const ResultListAttributes& attributes,
                                     int columnMode, std::unique_ptr<PresetsResultListController> controller)
    : ResultList(componentName, attributes, nullptr),
      mColumnMode(std::clamp(columnMode, static_cast<int>(kNameOnly), static_cast<int>(kThreeColumns))),
      mController(std::move(controller))
{
    // The list is its own row source; the row store exists only once this body runs.
    ResultList::mRows = this;
    mDragEnabled = true;
    constexpr int left = juce::Justification::centredLeft;
    if (mColumnMode == kNameOnly)
        mColumns = { Column(1.0f, 0.0f, juce::Justification::centred) };
    else if (mColumnMode == kTwoColumns)
        mColumns = { Column(0.64f, 0.11f, left), Column(0.5f, 0.04f, left) };
    else
        mColumns = { Column(0.36f, 0.07f, left), Column(0.30f, 0.02f, left), Column(0.30f, 0.02f, left) };

    // The signal goes out first, so the scroll uses the selection its receivers leave. The view
    // then moves until the first entry of the selection is at the top.
    RegisterSlot<void()>(Names::kOpenRecommendation, [this] {
        if (mOpenRecommendation)
            (*mOpenRecommendation)();
        if (mSelectedRows.empty() || mViewport == nullptr)
            return;
        juce::Viewport& viewport = mViewport->GetViewport();
        viewport.setViewPosition(0, GetRowY(mSelectedRows.front()));
    });
}

PresetsResultList::~PresetsResultList()
{
    // Ended here, while the signals, the selection and the viewport used by the slot still exist.
    EndSlotLifetime();
}

bool PresetsResultList::CreateSignal(const std::string& name)
{
    // A signal object exists only once its name was asked for, which is why each emit in this
    // class first tests the pointer. Names not known here go to the base.
    return CreateOwnSignal(name, Names::kStartDraggingPreset.c_str(), mStartDraggingPreset)
        || CreateOwnSignal(name, Names::kStartDraggingPresetList.c_str(), mStartDraggingPresetList)
        || CreateOwnSignal(name, Names::kPresetDropped.c_str(), mPresetDropped)
        || CreateOwnSignal(name, Names::kOpenRecommendation.c_str(), mOpenRecommendation)
        || CreateOwnSignal(name, Names::kEscapePressed.c_str(), mEscapePressed)
        || CreateOwnSignal(name, Names::kCreateNewPlaylist.c_str(), mCreateNewPlaylist)
        || CreateOwnSignal(name, Names::kNbPresetsChanged.c_str(), mNbPresetsChanged)
        || ResultList::CreateSignal(name);
}

std::string PresetsResultList::GetRecordCell(const SBrowserRow& record, int column) const
{
    return column == 0 ? record.mName : column == 1 ? record.mTypeText : record.mThirdText;
}

bool PresetsResultList::IsRowSelected(int row) const
{
    // The selection is an ordered vector, because its first and last entries have a meaning
    // elsewhere, so the lookup is a linear search.
    return std::find(mSelectedRows.begin(), mSelectedRows.end(), row) != mSelectedRows.end();
}

void PresetsResultList::SetRows(std::vector<SBrowserRow> rows)
{
    // The qualifier is needed: RowStore's mRows is the vector of rows, while ResultList's mRows
    // points to the row source.
    RowStore::mRows = std::move(rows);
    OnRowsChanged();
}

void PresetsResultList::OnRowsChanged()
{
    // The selection may name rows that are gone.
    const int count = RowCount();
    // Done before the new rows are shown, so nothing there meets an index past the end. With rows
    // 2 and 7 selected and five new rows, only 2 stays selected, and it now names whatever record
    // took that place.
    mSelectedRows.erase(std::remove_if(mSelectedRows.begin(), mSelectedRows.end(),
                                       [count](int row) { return row < 0 || row >= count; }),
                        mSelectedRows.end());
    ShowReplacedRows();
    UpdateCountText();
}

std::string PresetsResultList::CountText(int count)
{
    // The plural starts at two: 0 gives "0 preset", 1 gives "1 preset" and 2 gives "2 presets".
    return std::to_string(count) + " preset" + (count >= 2 ? "s" : "");
}

void PresetsResultList::UpdateCountText()
{
    if (mNbPresetsChanged)
        (*mNbPresetsChanged)(CountText(RowCount()));
}

//==============================================================================
// Geometry

int PresetsResultList::GetLikeIconCentre() const
{
    if (mColumns.empty())
        return GetPadding();
    const ResultListColumn& first = mColumns.front();
    // The middle of the gap to the left of the name text. With the column at 0, its text at 40 and
    // a padding of 8, the centre is 28.
    return (first.mTextX - first.mX) / 2 + GetPadding();
}

int PresetsResultList::GetFeaturedIconCentre() const
{
    const int w0 = mColumns.empty() ? 0 : mColumns.front().mWidth;
    // The offset comes from the XML: an outsized one stops at the largest layout length.
    return GetPadding() + w0 - Utils::LayoutPixels(static_cast<double>(GetScaleFactor()) * mFeaturedIconOffset);
}

bool PresetsResultList::IsOnLikeIcon(int x) const
{
    const int cx = GetLikeIconCentre();
    const int quarter = GetRowHeight() / 4;
    // Only the middle half of the icon's box reacts, without its edges. With a row height of 40
    // and the centre at 28, x from 19 to 37 hits the heart.
    return cx - quarter < x && x < cx + quarter;
}

int PresetsResultList::GetColumnTextWidth(int column) const
{
    if (column < 0 || column >= static_cast<int>(mColumns.size()))
        return 0;
    // The icons lie in the name column only: the other columns keep their whole width.
    return ResultList::GetColumnTextWidth(column) - (column == 0 ? GetRowHeight() : 0);
}

bool PresetsResultList::IsPatchery() const
{
    const IPresetManager* presets = mController->GetBrowser().GetPresetManager();
    // Without a manager the answer is false, which leaves the row menu available.
    return presets != nullptr && presets->IsPatchery();
}

bool PresetsResultList::IsRowClickable(int row) const
{
    return IsInside(row) && RowStore::mRows[static_cast<std::size_t>(row)].mAvailable;
}

int PresetsResultList::GetMenuRowAt(int y) const
{
    // The upper bound is the row count, not the last row. With five rows a point below them gives
    // 5, so a caller can tell it from a click on row 4 and has to test IsInside before reading a
    // row.
    return std::clamp(GetRowAt(y), 0, RowCount());
}

//==============================================================================
// Painting

void PresetsResultList::PaintComponent(juce::Graphics& g)
{
    // The base paints first, so the icons lie on top of the row texts and backgrounds.
    ResultList::PaintComponent(g);
    if (!mLoaded || mColumns.empty())
        return;
    const int rowH = GetRowHeight();
    if (rowH <= 0)
        return;
    // The font size is a fraction of the list's width: at 400 pixels and a size of 0.03 the icons
    // are 15.6 high.
    const std::optional<juce::Font> font = IconFont(1.3f * static_cast<float>(getWidth()) * mFontSize);
    const int likeX = GetLikeIconCentre() - rowH / 2;
    const int featuredX = GetFeaturedIconCentre() - rowH / 2;
    const juce::Colour own = GetTextPart().GetColour();
    const int last = std::min(GetLastVisibleRow(), RowCount() - 1);
    for (int row = GetFirstVisibleRow(); row <= last; ++row)
    {
        const SBrowserRow& record = RowStore::mRows[static_cast<std::size_t>(row)];
        const bool hovered = row == mHoverRow || row == mHighlightedRow;
        // Selected wins over hovered, and hovered over the text colour. An unavailable row then
        // shows the chosen colour at half its alpha.
        juce::Colour colour = IsRowSelected(row) ? mTextActiveColour : hovered ? mTextHoverColour : own;
        if (!IsRowClickable(row))
            colour = HalfAlpha(colour);
        const int y = row * rowH;
        if (record.mFeatured)
            DrawIcon(g, font, kFeaturedGlyph, { featuredX, y, rowH, rowH }, colour);
        // The outlined heart appears only under the pointer, at a fifth of full opacity (51 of
        // 255). A row that is merely highlighted does not get it.
        if (record.mLiked)
            DrawIcon(g, font, kLikedGlyph, { likeX, y, rowH, rowH }, colour);
        else if (row == mHoverRow)
            DrawIcon(g, font, kNotLikedGlyph, { likeX, y, rowH, rowH },
                     mTextHoverColour.withAlpha(static_cast<std::uint8_t>(51)));
    }
}

std::optional<juce::Font> PresetsResultList::IconFont(float height)
{
    // Without the icon font the icons are drawn as shapes; the failure is logged once.
    static bool missing = false;
    // The flag is shared by all lists in the process and is never reset, so a font that becomes
    // available later is not picked up.
    if (missing)
        return std::nullopt;
    // The lookup can fail with an empty result or with an exception; both end at the same flag,
    // and no exception leaves the paint call.
    try
    {
        if (const std::optional<juce::Font> font = AFont::GetInstance()->FindFont(Names::kIconFont))
            return font->withHeight(height);
        CLog::Log("gui", kLogWarning, "Result list icons drawn without their font ", Names::kIconFont);
    }
    catch (const std::exception& error)
    {
        CLog::Log("gui", kLogWarning, "Result list icons drawn without their font: ", error.what());
    }
    missing = true;
    return std::nullopt;
}

void PresetsResultList::DrawIcon(juce::Graphics& g, const std::optional<juce::Font>& font, juce::juce_wchar glyph,
                                 juce::Rectangle<int> box, juce::Colour colour)
{
    g.setColour(colour);
    // A font without the glyph would draw nothing: the shape stands in as for a missing font.
    if (font.has_value() && AFont::HasGlyph(*font, glyph))
    {
        g.setFont(*font);
        g.drawText(juce::String::charToString(glyph), box, juce::Justification::centred, false);
        return;
    }
    // A quarter is cut from each side, so a box of 40 leaves a shape of 20, the same middle half
    // in which IsOnLikeIcon takes clicks.
    const juce::Rectangle<float> area = box.toFloat().reduced(static_cast<float>(box.getWidth()) * 0.25f);
    juce::Path path;
    if (glyph == kFeaturedGlyph)
    {
        path.addStar(area.getCentre(), 5, area.getWidth() * 0.22f, area.getWidth() * 0.5f);
        g.fillPath(path);
        return;
    }
    // A heart: two lobes over a point.
    const float w = area.getWidth();
    const float x = area.getX();
    const float y = area.getY();
    // The outline runs from the lower point up the left lobe to the notch, then down the right
    // lobe. Control points a tenth outside the area round the lobes.
    path.startNewSubPath(x + w * 0.5f, y + w);
    path.cubicTo(x - w * 0.1f, y + w * 0.55f, x + w * 0.05f, y - w * 0.05f, x + w * 0.5f, y + w * 0.25f);
    path.cubicTo(x + w * 0.95f, y - w * 0.05f, x + w * 1.1f, y + w * 0.55f, x + w * 0.5f, y + w);
    path.closeSubPath();
    if (glyph == kLikedGlyph)
        g.fillPath(path);
    else
        g.strokePath(path, juce::PathStrokeType(1.0f));
}

//==============================================================================
// Clicks and likes

void PresetsResultList::SetLiked(const std::vector<int>& rows, bool liked)
{
    // Collects copies of the changed rows, so listeners get the new state in one call after all
    // rows were written. Rows out of range are skipped, and a row named twice appears once.
    std::map<int, SBrowserRow> changed;
    for (const int row : rows)
    {
        if (!IsInside(row))
            continue;
        SBrowserRow& record = RowStore::mRows[static_cast<std::size_t>(row)];
        record.mLiked = liked;
        changed.emplace(row, record);
    }
    repaint();
    // Walks a copy of the set, so a listener may remove itself while being told. Only the row
    // copies were changed above; the model's records are not touched here.
    for (ResultList::IListener* listener : std::set<ResultList::IListener*>(mListeners))
        if (auto* own = dynamic_cast<IListener*>(listener))
            own->OnLikedChanged(changed);
}

void PresetsResultList::HandleRowClick(int clickKind, int row, int x, juce::ModifierKeys modifiers)
{
    if (!IsInside(row))
        return;
    // Tested before the heart, so an unavailable row cannot be liked by a click; the browser is
    // told about the click instead.
    if (!IsRowClickable(row))
    {
        mController->GetBrowser().OnUnavailablePresetClicked(row);
        return;
    }
    if (IsOnLikeIcon(x))
    {
        // A click on the heart of a selected row covers the whole selection, and all of it takes
        // the opposite of the clicked row's state. If A is liked and B is not, clicking A's heart
        // unlikes both.
        const bool whole = IsRowSelected(row) && static_cast<int>(mSelectedRows.size()) <= RowCount();
        const std::vector<int> targets = whole ? mSelectedRows : std::vector<int> { row };
        SetLiked(targets, !RowStore::mRows[static_cast<std::size_t>(row)].mLiked);
        mSelectionLocked = false;
        return;
    }
    if (clickKind == kRightClick)
    {
        // The base passes right clicks on to nobody: they load like single clicks.
        if (modifiers.isCtrlDown() || (modifiers.isShiftDown() && !mSelectedRows.empty()))
            return;
        if (!Cell(row, 0).empty())
            NotifyRowClicked(row, kRightClick);
        return;
    }
    ResultList::HandleRowClick(clickKind, row, x, modifiers);
}

void PresetsResultList::mouseUp(const juce::MouseEvent& event)
{
    if (mDragging)
    {
        if (mPresetDropped)
            (*mPresetDropped)();
        if (mPendingDropCallback)
        {
            // Moved out and cleared before it is posted, so the callback runs once and the next
            // drag starts without it. A moved-from std::function has no defined content, hence the
            // explicit reset.
            std::function<void()> callback = std::move(mPendingDropCallback);
            mPendingDropCallback = nullptr;
            juce::Component::SafePointer<PresetsResultList> self(this);
            // Posted rather than called, so it runs after this mouse event is finished; the list
            // may be gone by then.
            juce::MessageManager::callAsync([self, callback] {
                if (self != nullptr)
                    callback();
            });
        }
        ResultList::mouseUp(event);
        return;
    }
    // The sibling multi-instrument product has no row menu: its right clicks are clicks.
    if (event.mods.isRightButtonDown() && !IsPatchery())
    {
        ShowRowMenu(event);
        return;
    }
    // A click on a heart likes; it does not change the selection.
    mSelectionLocked = IsOnLikeIcon(event.x);
    ResultList::mouseUp(event);
    // The lock lasts for this one event, so later clicks can change the selection again.
    mSelectionLocked = false;
}

//==============================================================================
// Keys

bool PresetsResultList::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const juce::ModifierKeys mods = key.getModifiers();
    // The browser sees every key first, and a key it handles goes no further.
    if (mController->GetBrowser().HandleKeyPress(code))
        return true;
    if (code == juce::KeyPress::escapeKey && !HasModifier(mods))
    {
        if (mEscapePressed)
            (*mEscapePressed)();
        return ResultList::keyPressed(key);
    }
    // Windows reports AltGr as Ctrl plus Alt, so the test for Alt keeps AltGr characters from
    // toggling tags.
    if (mods.isCtrlDown() && !mods.isAltDown() && !mSelectedRows.empty())
    {
        int position = -1;
        // Key 1 gives position 0 and key 9 gives position 8, on the main row and on the number
        // pad. Only the first nine tags can be reached this way.
        if (code >= '1' && code <= '9')
            position = code - '1';
        else if (code >= juce::KeyPress::numberPad1 && code <= juce::KeyPress::numberPad9)
            position = code - juce::KeyPress::numberPad1;
        // The key counts as handled even when there is no tag at that position.
        if (position >= 0)
        {
            ToggleMenuTag(position);
            return true;
        }
        if (code == 'L' || code == 'l')
        {
            // The first selected row decides for all: if it is liked the whole selection is
            // unliked, otherwise the whole selection is liked.
            const int first = mSelectedRows.front();
            if (IsInside(first))
                SetLiked(mSelectedRows, !RowStore::mRows[static_cast<std::size_t>(first)].mLiked);
            return true;
        }
    }
    if (code == juce::KeyPress::returnKey)
    {
        // Not the base's click at the top-left corner: that would load the first row.
        LoadLastSelectedRow();
        return true;
    }
    if (code == juce::KeyPress::deleteKey)
    {
        // No file is deleted here. The key toggles the current tag on the selection, which removes
        // it when a selected preset carries it; without a current tag the key goes to the base.
        const std::string tag = GetCurrentTagName();
        if (!tag.empty())
        {
            std::set<std::string> tags;
            std::vector<std::string> paths;
            CollectSelectionTagsAndPaths(mSelectedRows, tags, paths);
            ToggleTag(tag, tags, paths);
            return true;
        }
    }
    return ResultList::keyPressed(key);
}

void PresetsResultList::LoadLastSelectedRow()
{
    if (mSelectedRows.empty())
        return;
    const int row = mSelectedRows.back();
    // If the last selected row is the preset already loaded, nothing happens. Without a model, or
    // with no current path, the load goes ahead.
    const PresetBrowserModel* model = mController->GetModel();
    if (model != nullptr && row >= 0 && static_cast<std::size_t>(row) < model->results.size()
        && !model->currentPresetPath.empty()
        && model->results[static_cast<std::size_t>(row)].filePath == model->currentPresetPath)
        return;
    // An x of 0 lies left of the heart as long as its centre is at least a quarter of a row from
    // the edge, so this loads and does not like.
    HandleRowClick(kClick, row, 0, juce::ModifierKeys());
}

void PresetsResultList::focusGained(FocusChangeType cause)
{
    // The current tag is known by its name, but the accessible text uses its display name. The
    // prefix stays empty when no tag is current or the model does not list it.
    std::string prefix;
    const std::string tag = GetCurrentTagName();
    if (PresetBrowserModel* model = mController->GetModel(); model != nullptr && !tag.empty())
        for (const MenuTag& entry : model->GetMenuTags(false))
            if (entry.name == tag)
                prefix = entry.display_name;
    UpdateAccessibilityText(prefix, false);
    SmartComponent::focusGained(cause);
    UpdateCountText();
}

void PresetsResultList::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    ResultList::InitAfterAllGUILoaded(shared);
    // Has to precede the next line, which builds the prompt on mTextInputPopup. Without that popup
    // the prompt stays null.
    PopupsHelper::Init(shared);
    mNewBankPrompt = mTextInputPopup != nullptr ? std::make_unique<TextInputPrompt>(*mTextInputPopup) : nullptr;
    // Sent again now that the whole GUI is loaded, for receivers that were not there when the rows
    // were set.
    UpdateCountText();
}

//==============================================================================
// Accessible texts

void PresetsResultList::UpdateAccessibilityTitle()
{
    UpdateAccessibilityText({}, false);
}

void PresetsResultList::UpdateAccessibilityText(const std::string& prefix, bool force)
{
    // The argument also counts a focused child as focus. Without focus the texts are set but not
    // announced.
    const bool announce = hasKeyboardFocus(true);
    if (mSelectedRows.empty())
    {
        // With the prefix "Bass" and 12 rows this reads "Bass presets, 12 presets found"; without
        // a prefix, "12 presets found".
        const std::string text =
            (prefix.empty() ? std::string() : prefix + " presets, ") + std::to_string(RowCount()) + " presets found";
        SetAccessibilityTexts(text, getHelpText().toStdString(), "", announce);
        return;
    }
    if (static_cast<int>(mSelectedRows.size()) > RowCount())
        return;
    const int row = mSelectedRows.back();
    if (!IsInside(row))
        return;
    const SBrowserRow& record = RowStore::mRows[static_cast<std::size_t>(row)];
    const std::string text = record.mName + (record.mLiked ? ", liked" : "");
    // An unchanged text is not set again unless forced, so a screen reader does not repeat it.
    if (force || Utf8(text) != getTitle())
        SetAccessibilityTexts(text, "", "", announce);
}

//==============================================================================
// Drags

std::string PresetsResultList::GetDragDescription() const
{
    return Names::kDragDescription;
}

void PresetsResultList::StartRowDrag(juce::DragAndDropContainer& container, const juce::Image& image,
                                     juce::Point<int> imageOffset)
{
    if (mDragRows.empty() || !IsInside(mDragRows.front()) || Cell(mDragRows.front(), 0).empty())
        return;
    // The list passes itself as the source component; drop targets cast that component to
    // IPresetDragSource to reach the presets.
    container.startDragging(Utf8(GetDragDescription()), this, juce::ScaledImage(image), false, &imageOffset);
    const int count = static_cast<int>(mDragRows.size());
    if (mStartDraggingPresetList)
        (*mStartDraggingPresetList)(count);
    // A drag of one row emits both signals, the list one with 1. A drag of three rows emits only
    // the list signal, with 3.
    if (count == 1 && mStartDraggingPreset)
        (*mStartDraggingPreset)();
}

int PresetsResultList::GetDraggedPresetCount() const
{
    return static_cast<int>(mDragRows.size());
}

std::string PresetsResultList::GetDraggedPresetPath() const
{
    PresetBrowserModel* model = mController->GetModel();
    if (mDragRows.size() != 1 || model == nullptr)
        return {};
    const int row = mDragRows.front();
    // The drag rows index the model's results, which can have been replaced since the drag began.
    if (row < 0 || static_cast<std::size_t>(row) >= model->results.size())
        return {};
    return RecordPath(*model, model->results[static_cast<std::size_t>(row)]);
}

std::vector<PresetData> PresetsResultList::GetDraggedPresets() const
{
    // Can hold fewer presets than GetDraggedPresetCount says, since stale rows, records without a
    // name or pack and unreadable files are left out.
    std::vector<PresetData> presets;
    PresetBrowserModel* model = mController->GetModel();
    if (model == nullptr)
        return presets;
    for (const int row : mDragRows)
    {
        if (row < 0 || static_cast<std::size_t>(row) >= model->results.size())
            continue;
        const BrowserPresetRecord& record = model->results[static_cast<std::size_t>(row)];
        if (record.mName.empty() || record.mPackName.empty())
            continue;
        const std::string path = RecordPath(*model, record);
        PresetData preset;
        if (!PresetData::ReadPresetFile(path, preset, 3))
        {
            CLog::Log("internal", kLogError, "Preset ", path, " could not be read");
            continue;
        }
        presets.push_back(std::move(preset));
    }
    return presets;
}

//==============================================================================
// Tags

std::string PresetsResultList::GetCurrentTagName() const
{
    return mController->GetBrowser().GetCurrentTagName();
}

void PresetsResultList::CollectSelectionTagsAndPaths(const std::vector<int>& rows, std::set<std::string>& tags,
                                                     std::vector<std::string>& paths) const
{
    PresetBrowserModel* model = mController->GetModel();
    if (model == nullptr)
        return;
    // Adds to both outputs without clearing them. The tags are the union over the rows: presets
    // tagged {A} and {B} give {A, B}, so a tag in the set is carried by at least one of them, not
    // by all.
    for (const int row : rows)
    {
        if (row < 0 || static_cast<std::size_t>(row) >= model->results.size())
            continue;
        const BrowserPresetRecord& record = model->results[static_cast<std::size_t>(row)];
        if (record.mName.empty() || record.filePath.empty())
            continue;
        paths.push_back(record.filePath);
        const std::set<std::string> own = model->GetTagsOfPresets({ record.filePath });
        tags.insert(own.begin(), own.end());
    }
}

bool PresetsResultList::ToggleTag(const std::string& tag, const std::set<std::string>& tags,
                                  const std::vector<std::string>& paths)
{
    if (paths.empty())
        return false;
    // One preset carrying the tag is enough to remove it from all. With P tagged and Q not, the
    // first toggle removes the tag and the next adds it to both.
    const bool remove = tags.count(tag) != 0;
    try
    {
        // The controller's own model: it re-runs the tag's query and rebuilds the tags list and
        // the favourites when the tag becomes shown.
        TagsModel& model = mController->GetBrowser().GetTagsModel();
        TagEntry entry;
        entry.name = tag;
        if (remove)
            model.RemovePresetsFromTag(entry, paths);
        else
            model.AddPresetsToTag(entry, paths);
    }
    catch (const std::exception& error)
    {
        // Keys and menus reach here: an unknown tag is logged, never thrown into the host.
        CLog::Log("gui", kLogError, "Tag ", tag, ": ", error.what());
        return false;
    }
    // JUCE has no current logger until one is set, hence the test.
    if (juce::Logger* logger = juce::Logger::getCurrentLogger())
    {
        std::string names;
        for (const std::string& path : paths)
            names += (names.empty() ? "" : ", ") + std::filesystem::path(path).filename().string();
        logger->writeToLog(Utf8("Preset " + names + " " + (remove ? "removed from" : "added to") + " tag " + tag));
    }
    return true;
}

bool PresetsResultList::ToggleMenuTag(int position)
{
    PresetBrowserModel* model = mController->GetModel();
    if (model == nullptr || position < 0)
        return false;
    // The same list that BuildRowMenu shows, so Ctrl+1 toggles the first tag of the row menu.
    const std::vector<MenuTag> menuTags = model->GetMenuTags(true);
    if (static_cast<std::size_t>(position) >= menuTags.size())
        return false;
    std::set<std::string> tags;
    std::vector<std::string> paths;
    CollectSelectionTagsAndPaths(mSelectedRows, tags, paths);
    return ToggleTag(menuTags[static_cast<std::size_t>(position)].name, tags, paths);
}

//==============================================================================
// Context menu

void PresetsResultList::ConfirmDelete(const std::vector<std::string>& paths)
{
    const std::size_t n = paths.size();
    IMessagePopup* popup = mConfirmPopup != nullptr ? mConfirmPopup : mMessagePopup;
    if (n == 0 || popup == nullptr)
        return;
    // The popup can still hold the texts and buttons of an earlier question.
    popup->Reset();
    popup->SetTitleText(n == 1 ? "Delete Preset" : "Delete Presets");
    popup->SetMessage("Are you sure you want to delete " + std::to_string(n) + " preset" + (n > 1 ? "s" : "") + "?");
    // The raw pointer is used only after self has shown that the list, and with it its controller,
    // still exists.
    PresetBrowserController* browser = &mController->GetBrowser();
    juce::Component::SafePointer<PresetsResultList> self(this);
    // Ok deletes what the question named: a refresh while it is asked can change the selection.
    popup->SetButton(1, "Ok", [self, browser, paths] {
        if (self != nullptr)
            browser->DeletePresets(paths);
        return true;
    }, true);
    popup->SetButton(2, "Cancel", [] { return true; }, true);
    if (DeclarativeUI::SmartComponent* component = popup->GetComponent())
        component->OpenComponent();
}

juce::PopupMenu PresetsResultList::BuildRowMenu(const std::vector<int>& targets)
{
    juce::PopupMenu menu;
    // Filled again below in step with the item IDs, because ApplyMenuResult finds the chosen tag
    // by its position here.
    mMenuTagNames.clear();
    std::set<std::string> tags;
    std::vector<std::string> paths;
    CollectSelectionTagsAndPaths(targets, tags, paths);
    PresetBrowserModel* model = mController->GetModel();
    // Without a usable path the menu stays empty, since all its entries act on paths.
    if (paths.empty() || model == nullptr)
        return menu;
    PresetBrowserController& browser = mController->GetBrowser();
    juce::Component::SafePointer<PresetsResultList> self(this);

    // A single factory preset among the targets hides the delete entry for all of them, except in
    // sound design mode, which shows it regardless.
    bool deletable = true;
    for (const int row : targets)
        if (row >= 0 && static_cast<std::size_t>(row) < model->results.size()
            && model->results[static_cast<std::size_t>(row)].mIsFactory)
            deletable = false;
    if (IPresetManager* presets = browser.GetPresetManager(); presets != nullptr && presets->IsSoundDesignMode())
        deletable = true;
    if (deletable)
    {
        menu.addItem(Utf8("Delete Preset"), [self, paths] {
            if (self != nullptr)
                self->ConfirmDelete(paths);
        });
        menu.addSeparator();
    }

    // A disabled heading that takes ID 1, which is why the tags start at 2.
    menu.addItem(1, "Tags...", false, false);
    const std::vector<MenuTag> menuTags = model->GetMenuTags(true);
    for (std::size_t k = 0; k < menuTags.size(); ++k)
    {
        const MenuTag& tag = menuTags[k];
        // Ticked when at least one target carries the tag, which matches ToggleTag: choosing a
        // ticked tag removes it from all targets.
        const bool ticked = tags.count(tag.name) != 0;
        juce::PopupMenu::Item item(Utf8(tag.display_name));
        // The third tag (k = 2) gets ID 4, and ApplyMenuResult takes 2 off again to reach its name
        // at index 2.
        item.itemID = static_cast<int>(k) + 2;
        item.isTicked = ticked;
        item.image = std::make_unique<juce::DrawableImage>(MakeTagIconOrDefault(tag.color, ticked));
        menu.addItem(std::move(item));
        mMenuTagNames.push_back(tag.name);
    }

    if (mPlaylistsMenu)
    {
        juce::PopupMenu playlists;
        const std::vector<std::string> names = model->GetPlaylistNames(kPlaylistInstrumentKey);
        for (const std::string& name : names)
            playlists.addItem(Utf8(name), [self, paths, name] {
                if (self == nullptr)
                    return;
                // Looked up when the item is chosen, not when the menu is built; a controller of
                // another type makes the choice do nothing.
                if (auto* controller = dynamic_cast<PlaylistController*>(self->mController->GetBrowser().GetPlaylistController()))
                    controller->AddPresetsToPlaylist(paths, name);
            });
        if (!names.empty())
            playlists.addSeparator();
        playlists.addItem("+ New Playlist", [self] {
            if (self != nullptr && self->mCreateNewPlaylist)
                (*self->mCreateNewPlaylist)();
        });
        menu.addSubMenu("Add To Playlist", playlists);
    }

    // The browser's bank menus come as items under a title and as titled submenus. Their
    // actions run after the menu closed and reach this list's popups: they go with the list.
    const auto guarded = [self](juce::PopupMenu items) {
        // The iterator is told to recurse, so actions inside nested submenus are wrapped as well.
        // Items without an action are left as they are.
        for (juce::PopupMenu::MenuItemIterator it(items, true); it.next();)
            if (std::function<void()> action = it.getItem().action)
                it.getItem().action = [self, action = std::move(action)] {
                    if (self != nullptr)
                        action();
                };
        return items;
    };
    const auto merge = [&menu, &guarded](const ContextMenuDescription& description) {
        // An empty description adds neither a submenu nor its separator.
        if (description.items.getNumItems() > 0)
        {
            if (description.flag)
                menu.addSeparator();
            menu.addSubMenu(Utf8(description.title), guarded(description.items));
        }
        for (const auto& [title, submenu] : description.submenus)
            if (submenu.getNumItems() > 0)
                menu.addSubMenu(Utf8(title), guarded(submenu));
    };
    merge(browser.GetEmptyBankMenu());
    merge(browser.GetBankMenu(paths, mConfirmPopup != nullptr ? mConfirmPopup : mMessagePopup, mNewBankPrompt.get()));
    return menu;
}

void PresetsResultList::ShowRowMenu(const juce::MouseEvent& event)
{
    const int row = GetMenuRowAt(event.y);
    // Below the last row the clamped row is one past the end: only a selection can be targeted.
    std::vector<int> targets = mSelectedRows.size() > 1 ? mSelectedRows : std::vector<int> { row };
    // A right click on a named row outside the selection is first handled as a normal click, and
    // the targets are then what that click left selected. With rows 1 to 3 selected, a right click
    // on 2 keeps all three.
    if (IsInside(row) && !Cell(row, 0).empty() && !IsRowSelected(row))
    {
        const bool kept = mSelectionLocked;
        // A lock left on would keep the click from changing the selection, so it is lifted for
        // this call and then put back.
        mSelectionLocked = false;
        ResultList::mouseUp(event);
        mSelectionLocked = kept;
        targets = mSelectedRows;
    }
    // Drops the index one past the end. A click below five rows with nothing selected leaves no
    // targets, and no menu opens.
    targets.erase(std::remove_if(targets.begin(), targets.end(), [this](int r) { return !IsInside(r); }),
                  targets.end());

    std::set<std::string> tags;
    std::vector<std::string> paths;
    CollectSelectionTagsAndPaths(targets, tags, paths);
    if (paths.empty())
        return;
    juce::PopupMenu menu = BuildRowMenu(targets);
    juce::Component::SafePointer<PresetsResultList> self(this);
    // At the pointer: the list is as tall as its rows, so under it would be under the last row.
    const juce::Point<int> pointer = event.getScreenPosition();
    const auto options = juce::PopupMenu::Options().withTargetComponent(this).withTargetScreenArea({ pointer, pointer });
    // The choice arrives later, so the paths and tags of this moment go with it. The result then
    // acts on the presets and ticks the menu showed, even if the rows changed meanwhile.
    DeclarativeUI::MenuRunner::Show(std::move(menu), options,
                                    [self, paths, tags](int result) {
                                        if (self != nullptr)
                                            self->ApplyMenuResult(result, paths, tags);
                                    });
}

void PresetsResultList::ApplyMenuResult(int result, const std::vector<std::string>& paths,
                                        const std::set<std::string>& tags)
{
    // A dismissed menu returns 0 and the heading has ID 1; neither names a tag.
    if (result < 2)
        return;
    const auto index = static_cast<std::size_t>(result - 2);
    if (index < mMenuTagNames.size())
        ToggleTag(mMenuTagNames[index], tags, paths);
}

//==============================================================================

std::unique_ptr<DeclarativeUI::SmartComponent> PresetBrowserResultList::Create(const XmlNode& node,
                                                                               const std::string& name,
                                                                               DeclarativeUI::SShared& shared,
                                                                               IPresetManager* presetManager)
{
    const ResultListAttributes attributes = GetResultListAttribute(node, name, shared);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto& constants = shared.mNumericConstants;
    constexpr int kMax = std::numeric_limits<int>::max();
    const bool nameOnly = GetBoolAttributeOrDefault(Names::kDisplayOnlyPresetName, &node, style, false, constants);
    const bool twoColumns = GetBoolAttributeOrDefault(Names::kDisplayOnlyTwoColumns, &node, style, false, constants);
    // When both attributes are set, name-only wins over two columns.
    const int mode = nameOnly ? kNameOnly : twoColumns ? kTwoColumns : kThreeColumns;
    // Checked before the next use, since the list's controller keeps a reference to the browser
    // and cannot exist without one.
    if (presetManager == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    PresetBrowserController& browser = presetManager->GetPresetBrowserController();
    auto list = std::make_unique<PresetBrowserResultList>(name, attributes, mode,
                                                          std::make_unique<PresetsResultListController>(browser));
    list->SetFeaturedIconOffset(JuceCorvellLib::GetAttribute<int>(Names::kFeaturedIconOffset, &node, style, 40,
                                                                  constants, kMax));
    const auto playlists = shared.mNumericConstants.find(Names::kUsingPlaylistsConstant);
    // The playlist submenu is on when the constant is missing or equals 1; any other value turns
    // it off.
    list->SetPlaylistsMenu(playlists == shared.mNumericConstants.end() || playlists->second == 1);
    list->repaint();
    return list;
}

void PresetBrowserResultList::ShowAndFocus()
{
    // Made visible first, because JUCE gives keyboard focus only to a component that is showing.
    setVisible(true);
    grabKeyboardFocus();
}

} // namespace Corvell::JuceCorvellLib
