/*
 * Shows text rows in columns and handles their selection, hover, clicks, keys, drags and the
 * sliding of texts too long for their column. Sizes follow the width: row height, padding and font
 * are computed again from the current width at each use, so a resize rescales them. The font size
 * is read in pixels and becomes a ratio in UpdateAfterChildrenLoading; nothing is painted before
 * that. Clicks and arrow keys first update mSelectedRows and notify the listeners, unless the
 * selection is locked against clicks, and then go to HandleRowClick, which reports the click
 * itself.
 */
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListNames.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <algorithm>
#include <climits>
#include <cctype>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = ResultListNames;

namespace
{
// Auto-scrolling without a step limit.
constexpr int kUnlimitedSpeed = std::numeric_limits<int>::max() / 2;
const std::string kIconFont = "fontawesome-webfont.ttf";

// The texts hold UTF-8 bytes, which the plain juce::String constructor for char pointers does not
// decode.
juce::String Utf8(const std::string& text)
{
    return juce::String::fromUTF8(text.c_str(), static_cast<int>(text.size()));
}
} // namespace

// The first choice becomes the current one and the column's title. An empty list only clears the
// choices: the title and the index keep their former values.
void ResultListColumn::SetChoices(const std::vector<std::string>& names)
{
    mChoices = names;
    if (!mChoices.empty())
    {
        mChoiceIndex = 0;
        mTitle = mChoices.front();
    }
}

// Places the columns side by side from `fromX`, each taking its share of `innerWidth`. With 200
// pixels, a width ratio of 0.5 and a margin ratio of 0.05, the first column is 100 wide, its text
// starts 10 further right and has 90. Each product is cut to an int, so the columns may end short
// of the inner width: two halves of 101 take 50 each and leave one pixel.
void LayoutColumns(std::vector<ResultListColumn>& columns, int innerWidth, int fromX)
{
    int x = fromX;
    for (ResultListColumn& column : columns)
    {
        column.mX = x;
        column.mWidth = static_cast<int>(static_cast<float>(innerWidth) * column.mWidthRatio);
        const int margin = static_cast<int>(static_cast<float>(innerWidth) * column.mMarginRatio);
        column.mTextX = x + margin;
        column.mTextWidth = column.mWidth - margin;
        x += column.mWidth;
    }
}

int ResultListPadding(int width, float fraction)
{
    // "padding-x" may be any float: keep the product where it can become an int.
    const float padding = static_cast<float>(width) * fraction;
    // NaN passes through std::clamp unchanged, and casting it to int is undefined, so it needs its
    // own test. Other values are held within one width either way: width 400 with a fraction of 3
    // gives 400, not 1200.
    if (std::isnan(padding))
        return 0;
    const float bound = static_cast<float>(width);
    return static_cast<int>(std::clamp(padding, -bound, bound));
}

// Reads leading hex digits as a JUCE ARGB value, after optional blanks and an optional 0x. Reading
// stops at the first other character, so "12zz" gives 0x12. Text without digits, or a value over
// 32 bits, gives transparent white. Alpha is the top byte: "ff0000" leaves it at 0 and is
// invisible, while "ffff0000" is opaque red.
juce::Colour ResultListSlotColour(const std::string& text)
{
    constexpr std::uint32_t kFallback = 0x00ffffff;
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0)
        ++i;
    // The prefix is skipped only when a hex digit follows it. A bare "0x" is therefore read as the
    // digit 0 and gives the value 0, not the fallback.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')
        && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 2])) != 0)
        i += 2;
    std::uint64_t value = 0;
    bool any = false;
    for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])) != 0; ++i)
    {
        any = true;
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        value = value * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        // Testing after each digit keeps the 64-bit value from overflowing, however long the text
        // is. Leading zeros do not count against the limit.
        if (value > 0xffffffffull)
            return juce::Colour(kFallback);
    }
    return juce::Colour(any ? static_cast<std::uint32_t>(value) : kFallback);
}

// Falls back to the default JUCE font at the same point height when the named one cannot be had. A
// name that failed once is not tried again for the rest of the run, even if the font becomes
// available later.
juce::Font ResultListFont(const std::string& name, float height)
{
    // A path of the wrong letter case throws at every request: remember it, so that every paint
    // does not retry and log.
    static std::set<std::string, std::less<>> missing;
    if (missing.count(name) == 0)
    {
        try
        {
            return AFont::GetInstance()->GetFont(name).withPointHeight(height);
        }
        catch (const std::exception& error)
        {
            CLog::Log("gui", kLogError, "Result list font: ", error.what());
            missing.insert(name);
        }
    }
    return juce::Font().withPointHeight(height);
}

//==============================================================================

ResultList::ResultListAH::ResultListAH(ResultList& list) : SmartComponentAH(list, juce::AccessibilityRole::listItem)
{
}

ResultList::ResultList(const std::string& componentName, const ResultListAttributes& attributes, ISRows* rows)
    : SmartComponent(componentName),
      mRows(rows),
      mTextHoverColour(attributes.mTextHoverColour),
      mTextActiveColour(attributes.mTextActiveColour),
      mTextGreyColour(attributes.mTextGreyColour),
      mBgHoverColour(attributes.mBgHoverColour),
      mBgActiveColour(attributes.mBgActiveColour),
      mFontName(attributes.mFontName),
      mFontSize(attributes.mFontSize),
      mRowHeight(attributes.mRowHeight),
      mPaddingX(attributes.mPaddingX),
      mNonClickableIcon(attributes.mNonClickableIcon)
{
    using S = const std::string&;
    // The pointer to member lets one lambda serve three colour slots: each stores the parsed
    // colour in its own field and repaints. The hover background and the grey text colour get no
    // slot here.
    const auto colourSlot = [this](const std::string& name, juce::Colour ResultList::*field) {
        RegisterSlot<void(S)>(name, [this, field](S text) {
            this->*field = ResultListSlotColour(text);
            repaint();
        });
    };
    colourSlot(Names::kSetTextHoverColor, &ResultList::mTextHoverColour);
    colourSlot(Names::kSetTextActiveColor, &ResultList::mTextActiveColour);
    colourSlot(Names::kSetBgActiveColor, &ResultList::mBgActiveColour);
}

ResultList::~ResultList()
{
    // Stopped first, so that no scroll tick reaches a list that is being destroyed.
    stopTimer(kTextScrollTimer);
}

// The two signal members can be empty, so the code that fires them tests them first. Names other
// than these two go to the base class.
bool ResultList::CreateSignal(const std::string& name)
{
    if (CreateOwnSignal(name, Names::kListChanged.c_str(), mListChanged)
        || CreateOwnSignal(name, Names::kListDoubleClicked.c_str(), mListDoubleClicked))
        return true;
    return SmartComponent::CreateSignal(name);
}

// Reads each attribute from the node with the predefined style as second source. The font sizes
// returned are still in pixels; the list turns its own into a ratio of the width later. Only the
// font sizes are refused when NaN, since GetRowHeight and ResultListPadding deal with odd numbers
// themselves.
ResultListAttributes ResultList::GetResultListAttribute(const XmlNode& node, const std::string& componentName,
                                                        DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto& constants = shared.mNumericConstants;
    constexpr float kMax = std::numeric_limits<float>::max();
    const auto colour = [&](const std::string& name) {
        return AColour::ParseColour(shared, shared.GetRequiredStringAttribute(name, &node, style, componentName));
    };
    const auto number = [&](const std::string& name) {
        return GetRequiredAttribute<float>(name, &node, style, constants, componentName, kMax);
    };
    ResultListAttributes a;
    a.mTitleColour = colour(Names::kTitleColor);
    a.mHeaderColour = colour(Names::kHeaderColor);
    a.mBarColour = colour(Names::kBarColor);
    a.mFontName = shared.GetRequiredStringAttribute(Names::kFont, &node, style, componentName);
    // Read after mFontName because that is its default: without a title font the titles use the
    // cell font.
    a.mTitleFontName = shared.GetOptionalStringAttribute(Names::kFontTitle, &node, style, a.mFontName);
    // A font size that is no number would give text widths that no int holds.
    const auto fontSize = [&](const std::string& name) {
        const float size = number(name);
        if (std::isnan(size))
            CORVELL_THROW(componentName + ": attribute " + name + " is not a number");
        return size;
    };
    a.mTitleFontSize = fontSize(Names::kFontSizeTitle);
    a.mFontSize = fontSize(Names::kFontSize);
    a.mScrollbarWidth = number(Names::kScrollbarWidth);
    a.mRowHeight = number(Names::kRowHeight);
    a.mPaddingX = JuceCorvellLib::GetAttribute<float>(Names::kPaddingX, &node, style, 0.0f, constants, kMax);
    a.mBgHoverColour = colour(Names::kBgHoverColor);
    a.mBgActiveColour = colour(Names::kBgActiveColor);
    a.mTextHoverColour = colour(Names::kTextHoverColor);
    a.mTextActiveColour = colour(Names::kTextActiveColor);
    a.mTextGreyColour = colour(Names::kTextColorGrey);
    a.mNonClickableIcon = shared.GetOptionalStringAttribute(Names::kNonClickableIcon, &node, style, "");
    a.mDisplayTitle = JuceCorvellLib::GetAttribute<int>(Names::kDisplayTitle, &node, style, 1, constants,
                                        std::numeric_limits<int>::max())
        != 0;
    return a;
}

//==============================================================================
// Geometry

int ResultList::GetRowHeight() const
{
    // A list declared without a width keeps the row height unscaled rather than dividing by 0.
    const float w = static_cast<float>(getWidth());
    // The height is declared for the declared width and grows with the real one: 20 at a declared
    // width of 200 becomes 30 at a width of 300.
    const float scaled = mDeclaredW > 0 ? mRowHeight / static_cast<float>(mDeclaredW) * w : mRowHeight;
    // Tested before the cast, since NaN or infinity has no int value. The 0 returned here means
    // that there are no usable rows, so callers that divide by the height must test for it, as
    // GetRowAt does.
    if (!std::isfinite(scaled) || scaled <= 0)
        return 0;
    // A row taller than any screen is a faulty "row-height": beyond this the int of the
    // height and the row positions would overflow.
    return scaled >= static_cast<float>(kMaxRowHeight) ? kMaxRowHeight : static_cast<int>(scaled);
}

int ResultList::GetPadding() const
{
    return ResultListPadding(getWidth(), mPaddingX);
}

juce::Font ResultList::GetCellFont() const
{
    return ResultListFont(mFontName, static_cast<float>(getWidth()) * mFontSize);
}

// Gives the row at a vertical position, or -1 above the list, below its last row or when rows have
// no height. With 20-pixel rows, y 45 is row 2. The mExtraRows rows count as hits, so the result
// can be RowCount() or more and must be checked before it is used as a data row.
int ResultList::GetRowAt(int y) const
{
    const int rowH = GetRowHeight();
    if (rowH <= 0 || y < 0)
        return -1;
    const int r = y / rowH;
    return r >= RowCount() + mExtraRows ? -1 : r;
}

int ResultList::GetRowY(int row) const
{
    // A row out of range maps to 0, so scrolling to one goes to the top of the list.
    return row >= 0 && row < RowCount() + mExtraRows ? row * GetRowHeight() : 0;
}

void ResultList::UpdateHeight()
{
    // An empty list keeps the height of one row. The product is made in 64 bits and then capped,
    // because many tall rows would overflow an int.
    const std::int64_t height = static_cast<std::int64_t>(std::max(1, RowCount() + mExtraRows)) * GetRowHeight();
    setBounds(getX(), getY(), getWidth(), static_cast<int>(std::min<std::int64_t>(height, INT_MAX)));
}

// The height is set first because it depends on the width that has just changed. The columns then
// share what is left between the two paddings: width 400 with padding 10 gives 380 pixels starting
// at x 10. Unless mKeepScrollOnResize is set, the view also returns to the first entry of the
// selection, or to the top without one.
void ResultList::UpdateChildrenBounds()
{
    UpdateHeight();
    SmartComponent::UpdateChildrenBounds();
    if (!mKeepScrollOnResize)
        ScrollToRow(mSelectedRows.empty() ? 0 : mSelectedRows.front());
    const int pad = GetPadding();
    LayoutColumns(mColumns, getWidth() - 2 * pad, pad);
}

// Turns the font size from pixels into a ratio that GetCellFont multiplies by the current width:
// 14 at width 280 becomes 0.05, which gives 28 at width 560. It must run once per list, as a
// second call would divide the ratio again.
void ResultList::UpdateAfterChildrenLoading()
{
    mLoaded = true;
    // The ratio would be infinite at width 0: take the declared width then, else keep no size.
    const int width = getWidth() > 0 ? getWidth() : mDeclaredW;
    if (width > 0)
        mFontSize /= static_cast<float>(width);
    else
    {
        CLog::Log("gui", kLogError, "ResultList ", getName().toStdString(), ": no width at load, font size unset");
        mFontSize = 0;
    }
}

void ResultList::FindViewport()
{
    // The zoomable component shows its content through its viewport's holder, so the direct
    // toolkit parent is that holder: look for the nearest enclosing zoomable component.
    if (auto* zoomable = findParentComponentOfClass<ZoomableComponent>())
        if (zoomable->GetAttachedName() == getName().toStdString())
            mViewport = zoomable;
}

void ResultList::parentHierarchyChanged()
{
    SmartComponent::parentHierarchyChanged();
    FindViewport();
}

void ResultList::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    FindViewport();
}

void ResultList::ScrollToRow(int row)
{
    // A list outside a zoomable component has nothing to scroll.
    if (mViewport == nullptr)
        return;
    mViewport->AutoScrollToPoint(0, GetRowY(row), 3 * GetRowHeight(), kUnlimitedSpeed);
}

int ResultList::GetFirstVisibleRow() const
{
    if (mViewport == nullptr)
        return 0;
    const auto area = mViewport->GetViewport().getViewArea();
    // One row above the view is included as a margin. A miss gives -1, which the clamp turns into
    // row 0.
    return std::clamp(GetRowAt(area.getY()) - 1, 0, RowCount());
}

int ResultList::GetLastVisibleRow() const
{
    if (mViewport == nullptr)
        return RowCount();
    const auto area = mViewport->GetViewport().getViewArea();
    return std::clamp(GetRowAt(area.getY() + area.getHeight() - 1) + 1, 0, RowCount());
}

// Row -1, the value for no hover, gives an area just above the component, so callers may pass
// mHoverRow without a test.
void ResultList::RepaintRow(int row)
{
    const int rowH = GetRowHeight();
    repaint(0, row * rowH, getWidth(), rowH);
}

//==============================================================================
// Selection

void ResultList::SelectRow(int row)
{
    if (row < 0 || row >= RowCount()
        || std::find(mSelectedRows.begin(), mSelectedRows.end(), row) != mSelectedRows.end())
        return;
    // Rows are appended, so mSelectedRows is in order of selection and its last entry is the
    // latest row; the arrow keys, range selection and the accessibility title start from it. No
    // listener is told here, so that a caller can add several rows and notify once.
    mSelectedRows.push_back(row);
    UpdateAccessibilityTitle();
    repaint();
}

// Unlike SelectRow, this notifies the listeners itself. A row that is not selected changes nothing
// and sends nothing.
void ResultList::DeselectRow(int row)
{
    const auto found = std::find(mSelectedRows.begin(), mSelectedRows.end(), row);
    if (row < 0 || row >= RowCount() || found == mSelectedRows.end())
        return;
    mSelectedRows.erase(found);
    UpdateAccessibilityTitle();
    NotifySelectionChanged(mSelectedRows);
    repaint();
}

void ResultList::SelectRangeTo(int row)
{
    if (mSelectedRows.empty())
        return;
    // The anchor must be taken before the list is cleared. Rows are added in ascending order: with
    // 5 as anchor and 2 as target the selection is 2, 3, 4, 5, and 5 is again the last entry for
    // the next range. An empty selection has no anchor, hence the early return.
    const int anchor = mSelectedRows.back();
    mSelectedRows.clear();
    for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r)
        SelectRow(r);
    repaint();
}

// Replaces the selection and notifies, but reports no click. The rows are stored as given, without
// the range and duplicate tests of SelectRow, so the caller must pass valid ones. Scrolling
// happens for an empty selection, which goes to the top, or for a single row that differs from the
// current selection; several rows leave the view alone.
void ResultList::SetSelection(const std::vector<int>& rows, bool scrollToIt)
{
    if (scrollToIt)
    {
        // Done before the assignment below, because it compares the new rows with the old
        // selection.
        if (rows.empty())
            ScrollToRow(0);
        else if (rows.size() == 1 && mSelectedRows != rows)
            ScrollToRow(rows.front());
    }
    mSelectedRows = rows;
    if (!rows.empty())
        mHighlightedRow = -1;
    NotifySelectionChanged(mSelectedRows);
    repaint();
}

// To be called once the row source holds its new rows. The hover index belonged to the old rows
// and is dropped, while the selection is left to the caller. The flag is raised around
// UpdateHeight so that a resize does not scroll back to the selection, and then restored to the
// caller's setting.
void ResultList::ShowReplacedRows()
{
    mHoverRow = -1;
    const bool keep = mKeepScrollOnResize;
    mKeepScrollOnResize = true;
    UpdateHeight();
    mKeepScrollOnResize = keep;
    repaint();
    if (mListChanged)
        (*mListChanged)();
}

void ResultList::SetHighlightedRow(int row)
{
    mHighlightedRow = row;
    if (row >= 0)
        ScrollToRow(row);
    repaint();
}

void ResultList::SelectFirstRow()
{
    if (RowCount() > 0)
    {
        // The selection is in place before the click is reported, so a listener handling the click
        // already finds row 0 selected. An empty list only takes the focus.
        SetSelection({ 0 }, true);
        HandleRowClick(kClick, 0, 0, juce::ModifierKeys());
    }
    grabKeyboardFocus();
}

void ResultList::ClearSelectionForClick()
{
    mSelectedRows.clear();
    mHighlightedRow = -1;
    NotifySelectionChanged(mSelectedRows);
    repaint();
}

// Builds the title from the cells of the latest selected row, joined by commas, as in "Name,
// Size". Without a selection the former title stays, and an unchanged one is not sent again.
void ResultList::UpdateAccessibilityTitle()
{
    if (mSelectedRows.empty())
        return;
    const int row = mSelectedRows.back();
    std::string title = Cell(row, 0);
    for (std::size_t k = 1; k < mColumns.size(); ++k)
        title += ", " + Cell(row, static_cast<int>(k));
    if (Utf8(title) != getTitle())
        SetAccessibilityTexts(title, "", "", true);
}

void ResultList::UpdateAccessibilityText(const std::string& /*prefix*/, bool /*force*/)
{
    UpdateAccessibilityTitle();
}

void ResultList::SetFocusedRow(int row)
{
    mFocusedRow = row < 0 ? -1 : row;
    if (mFocusedRow >= 0)
        ScrollToRow(mFocusedRow);
    repaint();
}

//==============================================================================
// Notifications

void ResultList::NotifyDeleteRequested(const std::vector<int>& rows)
{
    // The loop runs over a copy of the set, as the other notifications do, so a listener may add
    // or remove listeners during the call. One that is removed meanwhile is still called in this
    // round and must therefore still exist.
    for (IListener* listener : std::set<IListener*>(mListeners))
        listener->OnDeleteRequested(rows);
}

void ResultList::NotifyRowEvent(int row, int kind, bool flag)
{
    for (IListener* listener : std::set<IListener*>(mListeners))
        listener->OnRowEvent(row, kind, flag);
}

void ResultList::NotifyRowClicked(int row, int clickKind)
{
    for (IListener* listener : std::set<IListener*>(mListeners))
        listener->OnRowClicked(row, clickKind);
}

void ResultList::NotifySelectionChanged(const std::vector<int>& rows)
{
    for (IListener* listener : std::set<IListener*>(mListeners))
        listener->OnSelectionChanged(rows);
}

void ResultList::NotifyHoverChanged(int row)
{
    for (IListener* listener : std::set<IListener*>(mListeners))
        listener->OnHoverChanged(row);
}

bool ResultList::IsRowClickable(int /*row*/) const
{
    return true;
}

int ResultList::GetColumnTextWidth(int column) const
{
    return column >= 0 && column < static_cast<int>(mColumns.size())
        ? mColumns[static_cast<std::size_t>(column)].mTextWidth
        : 0;
}

// Does nothing by default. Painting calls it before it applies the selected and hover colours, so
// those win over what an override sets.
void ResultList::AdjustRowColours(juce::Colour& /*primary*/, juce::Colour& /*secondary*/, int /*row*/) const
{
}

int ResultList::GetMaxDragRows() const
{
    return 128;
}

void ResultList::StartRowDrag(juce::DragAndDropContainer& /*container*/, const juce::Image& /*image*/,
                              juce::Point<int> /*imageOffset*/)
{
}

//==============================================================================
// Mouse and keys

void ResultList::HandleRowClick(int clickKind, int row, int /*x*/, juce::ModifierKeys modifiers)
{
    // A row whose first cell is empty counts as blank and reports no click of any kind.
    if (Cell(row, 0).empty())
        return;
    if (clickKind == kDoubleClick)
    {
        if (IsRowClickable(row))
        {
            NotifyRowClicked(row, kDoubleClick);
            if (mListDoubleClicked)
                (*mListDoubleClicked)();
        }
    }
    else if (clickKind == kClick)
    {
        // With multiple selection, a Ctrl click or a Shift click that extends a selection only
        // edits the selection, so it is not reported as a click.
        if (mMultiSelection
            && (modifiers.isCtrlDown() || (modifiers.isShiftDown() && !mSelectedRows.empty())))
            return;
        if (IsRowClickable(row))
        {
            // Restarts the sliding text from its first pause.
            mScrollElapsed = 0;
            NotifyRowClicked(row, kClick);
        }
    }
}

void ResultList::mouseUp(const juce::MouseEvent& event)
{
    // The release that ends a drag must not count as a click; otherwise it would change the
    // selection again.
    if (mDragging)
    {
        mDragging = false;
        return;
    }
    const int count = RowCount();
    const int row = std::clamp(GetRowAt(event.y), 0, count);
    const std::int64_t now = event.eventTime.toMilliseconds();
    const std::int64_t dt = now - mLastClickTime;
    mLastClickTime = now;
    // The row is kept after a double click, so a third quick click on it is handled as a double
    // click too. The selection is not touched here, since the first click has already set it.
    if (dt < kDoubleClickMs && row == mLastClickedRow)
    {
        HandleRowClick(kDoubleClick, row, event.x, event.mods);
        return;
    }
    if (row >= count)
        return;
    const bool right = event.mods.isRightButtonDown();
    // No row is -1, so the click after a right click can never complete a double click.
    mLastClickedRow = right ? -1 : row;
    // A locked selection blocks only the selection change; the click below is still reported.
    if (!mSelectionLocked)
    {
        const bool selected = std::find(mSelectedRows.begin(), mSelectedRows.end(), row) != mSelectedRows.end();
        if (mMultiSelection && event.mods.isCtrlDown())
        {
            if (selected)
                DeselectRow(row);
            else
                SelectRow(row);
            NotifySelectionChanged(mSelectedRows);
        }
        else if (mMultiSelection && event.mods.isShiftDown() && !mSelectedRows.empty())
        {
            SelectRangeTo(row);
            NotifySelectionChanged(mSelectedRows);
        }
        else if (IsRowClickable(row))
        {
            if (Cell(row, 0).empty())
                return;
            ClearSelectionForClick();
            SelectRow(row);
            NotifySelectionChanged(mSelectedRows);
        }
    }
    HandleRowClick(right ? kRightClick : kClick, row, event.x, event.mods);
}

void ResultList::mouseMove(const juce::MouseEvent& event)
{
    const int count = RowCount();
    const int r = GetRowAt(event.y);
    const int row = std::clamp(r, 0, count);
    if (row == mHoverRow)
        return;
    stopTimer(kTextScrollTimer);
    // The old row's offset is reset while mScrollRow still names it. StartTextScroll measures the
    // row in mScrollRow, so the new one is stored before that call.
    SetTextScrollOffset(mScrollRow, 0);
    mScrollRow = row;
    RepaintRow(mHoverRow);
    mHoverRow = row;
    RepaintRow(mHoverRow);
    StartTextScroll();
    // The first extra row after the data rows has the index RowCount() and is reported as no row.
    NotifyHoverChanged(r == count ? -1 : r);
}

void ResultList::mouseExit(const juce::MouseEvent& /*event*/)
{
    if (mHoverRow == -1)
        return;
    stopTimer(kTextScrollTimer);
    SetTextScrollOffset(mScrollRow, 0);
    RepaintRow(mHoverRow);
    mHoverRow = -1;
    NotifyHoverChanged(-1);
}

void ResultList::mouseDrag(const juce::MouseEvent& event)
{
    if (!mDragEnabled || mDragging)
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    // The row pressed: a quick drag is over another row by its first event.
    const juce::Point<int> pressed = event.getMouseDownPosition();
    const int row = GetRowAt(pressed.y);
    if (event.getDistanceFromDragStart() < kDragThreshold || container == nullptr || row < 0 || row >= RowCount())
        return;
    // Set once per press: later drag events return at the top, and mouseUp clears it.
    mDragging = true;
    // The selection is changed below as a click would change it, because it decides which rows are
    // dragged. When the drag starts, this copy is put back, so dragging an unselected row leaves
    // the user's selection as it was. Listeners are notified of both changes.
    const std::vector<int> kept = mSelectedRows;
    const bool selected = std::find(mSelectedRows.begin(), mSelectedRows.end(), row) != mSelectedRows.end();
    if (event.mods.isCtrlDown())
    {
        if (selected)
            DeselectRow(row);
        else
            SelectRow(row);
    }
    else if (event.mods.isShiftDown() && !mSelectedRows.empty())
        SelectRangeTo(row);
    else if (!selected)
    {
        ClearSelectionForClick();
        SelectRow(row);
    }
    NotifySelectionChanged(mSelectedRows);

    if (!mSelectedRows.empty() && static_cast<int>(mSelectedRows.size()) <= GetMaxDragRows() && RowCount() != 0)
    {
        // The dragged rows get their own list, sorted into list order whatever order they were
        // selected in. CreateDragImage reads it, so it is filled before that call.
        mDragRows = mSelectedRows;
        std::sort(mDragRows.begin(), mDragRows.end());
        juce::Image image;
        juce::Point<int> offset;
        CreateDragImage(image, { event.x, pressed.y }, offset);
        mSelectedRows = kept;
        NotifySelectionChanged(mSelectedRows);
        UpdateAccessibilityText({}, false);
        StartRowDrag(*container, image, offset);
    }
}

bool ResultList::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::deleteKey)
    {
        if (!mDeleteKeyEnabled)
            return false;
        NotifyDeleteRequested(mSelectedRows);
        return true;
    }
    if (code == juce::KeyPress::tabKey)
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (focused != nullptr && focused != this)
        {
            // When another component has the focus, Tab first brings it to the list; only then
            // does the base class handle the key.
            grabKeyboardFocus();
            return true;
        }
        return SmartComponent::keyPressed(key);
    }
    const int count = RowCount();
    if ((code == juce::KeyPress::upKey || code == juce::KeyPress::downKey) && count > 0)
    {
        // The arrows move from the latest selected row and wrap around; without a selection both
        // go to row 0. With 5 rows, Up on row 0 gives c = -1 and target 4, and Down on row 4 gives
        // c = 5 and target 0.
        int target = 0;
        if (!mSelectedRows.empty())
        {
            int c = mSelectedRows.back() + (code == juce::KeyPress::upKey ? -1 : 1);
            if (c < 0)
                target = count + c;
            else if (c >= count)
                target = c - count;
            else
                target = c;
            if (mViewport != nullptr)
            {
                const int rowH = GetRowHeight();
                // The scroll speed grows with the distance. A normal step has c equal to target
                // and uses 1.5 row heights, while the wrap from row 0 to row 4 has a difference of
                // 5 and uses 5.
                const float steps = std::max(static_cast<float>(std::abs(c - target)), 1.5f);
                mViewport->AutoScrollToPoint(0, GetRowY(target), 3 * rowH,
                                             static_cast<int>(static_cast<float>(rowH) * steps));
            }
        }
        ClearSelectionForClick();
        SelectRow(target);
        NotifySelectionChanged(mSelectedRows);
        HandleRowClick(kClick, target, 0, juce::ModifierKeys());
        repaint();
        return true;
    }
    return SmartComponent::keyPressed(key);
}

void ResultList::focusGained(FocusChangeType cause)
{
    UpdateAccessibilityTitle();
    SmartComponent::focusGained(cause);
}

std::unique_ptr<juce::AccessibilityHandler> ResultList::createAccessibilityHandler()
{
    return std::make_unique<ResultListAH>(*this);
}

//==============================================================================
// Drag image, painting and text scrolling

void ResultList::CreateDragImage(juce::Image& image, juce::Point<int> mouse, juce::Point<int>& offset)
{
    const int W = getWidth();
    const int rowH = GetRowHeight();
    const int under = std::clamp(GetRowAt(mouse.y), 0, RowCount());
    const int n = static_cast<int>(mDragRows.size());
    // k is the place, counted from 1, of the row under the mouse among the dragged rows; if it is
    // not one of them, the last place is taken. The offset puts the mouse at the middle of that
    // row: with 20-pixel rows and k = 3 it is 10 - 60 = -50, and the third row spans 40 to 60.
    const auto found = std::find(mDragRows.begin(), mDragRows.end(), under);
    const int k = found != mDragRows.end() ? static_cast<int>(found - mDragRows.begin()) + 1 : n;
    const int m = static_cast<int>(static_cast<float>(W) * 0.025f);
    const int half = W / 2;
    const int c = half - m;
    offset = { -mouse.x, rowH / 2 - k * rowH };
    // JUCE images need at least one pixel each way, hence the lower bounds.
    image = juce::Image(juce::Image::ARGB, std::max(1, W - m), std::max(1, n * rowH), true);
    juce::Graphics g(image);
    g.setColour(mBgActiveColour.withMultipliedAlpha(0.5f));
    g.fillAll();
    g.setFont(GetCellFont());
    g.setColour(mTextActiveColour.withMultipliedAlpha(0.6f));
    for (int i = 0; i < n; ++i)
    {
        const int row = mDragRows[static_cast<std::size_t>(i)];
        if (row < 0 || row >= RowCount())
            continue;
        const int y = i * rowH;
        g.drawText(Utf8(Cell(row, 0)), m, y, c, rowH, juce::Justification::centredLeft, false);
        g.drawText(Utf8(Cell(row, 1)), half, y, c, rowH, juce::Justification::centredLeft, false);
    }
}

void ResultList::DrawCell(juce::Graphics& g, int row, int column, int y, int width, juce::Colour colour,
                          bool ellipsis)
{
    const ResultListColumn& col = mColumns[static_cast<std::size_t>(column)];
    const int rowH = GetRowHeight();
    const juce::Justification justification(col.mJustification);
    // Only the row being scrolled has offsets, and the size test covers a column without one yet.
    // Offsets are 0 or negative.
    const int offset = row == mScrollRow && static_cast<std::size_t>(column) < mScrollOffsets.size()
        ? mScrollOffsets[static_cast<std::size_t>(column)]
        : 0;
    g.setColour(colour);
    if (offset == 0)
    {
        g.drawText(Utf8(Cell(row, column)), col.mTextX, y, width, rowH, justification, ellipsis);
        return;
    }
    juce::Graphics::ScopedSaveState saved(g);
    // The text starts left of its column while it slides, so the clip keeps it off the
    // neighbouring column. Its box is widened by the same amount: width 100 and offset -30 give a
    // box of 130, which still ends at the column's right edge.
    g.reduceClipRegion(col.mTextX, y, std::max(0, width), rowH);
    g.drawText(Utf8(Cell(row, column)), col.mTextX + offset, y, std::max(0, width - offset), rowH, justification,
               ellipsis && !mScrollLongTexts);
}

// Paints in layers: background, row highlights, separators, then texts, so that no layer hides a
// later one. Rows outside the clip are skipped for highlights and texts, which keeps the repaint
// of a single hovered row cheap.
void ResultList::PaintComponent(juce::Graphics& g)
{
    if (!mLoaded)
        return;
    const juce::Rectangle<int> clip = g.getClipBounds();
    g.setColour(GetBackground().GetColour());
    g.fillRect(clip);
    const int W = getWidth();
    const int rowH = GetRowHeight();
    const int pad = GetPadding();
    const int first = GetFirstVisibleRow();
    const int last = GetLastVisibleRow();
    if (rowH <= 0)
        return;
    const auto isSelected = [this](int row) {
        return std::find(mSelectedRows.begin(), mSelectedRows.end(), row) != mSelectedRows.end();
    };
    const auto meetsClip = [&](int row) { return clip.intersects(juce::Rectangle<int>(0, row * rowH, W, rowH)); };

    for (int row = first; row < last; ++row)
    {
        if (!meetsClip(row))
            continue;
        if (isSelected(row))
            g.setColour(mBgActiveColour);
        else if (row == mHoverRow || row == mHighlightedRow)
            g.setColour(mBgHoverColour);
        else
            continue;
        g.fillRect(pad, row * rowH, W, rowH);
    }

    const juce::Colour text = GetTextPart().GetColour();
    // The separator is the text colour at a tenth of its alpha: 200 becomes 20.
    const juce::Colour separator =
        text.withAlpha(static_cast<std::uint8_t>(std::min(255, static_cast<int>(std::lround(text.getAlpha() * 0.1)))));
    g.setColour(separator);
    for (int row = first; row < last; ++row)
        g.fillRect(pad, (row + 1) * rowH - 1, W, 1);

    for (int row = first; row < last; ++row)
    {
        if (!meetsClip(row))
            continue;
        const int y = row * rowH;
        g.setFont(GetCellFont());
        juce::Colour primary = text;
        juce::Colour secondary = mTextGreyColour;
        AdjustRowColours(primary, secondary, row);
        if (isSelected(row))
            primary = secondary = mTextActiveColour;
        else if (row == mHoverRow || row == mHighlightedRow)
            primary = secondary = mTextHoverColour;
        const bool clickable = IsRowClickable(row);
        if (!clickable)
        {
            // A row that cannot be clicked is dimmed in steps: the first column gets half the
            // alpha and the others a quarter, both in the primary colour. Alpha 255 gives 128 and
            // 64.
            const int halfAlpha = std::min(255, static_cast<int>(std::lround(primary.getAlpha() / 2.0)));
            primary = primary.withAlpha(static_cast<std::uint8_t>(halfAlpha));
            secondary = primary.withAlpha(static_cast<std::uint8_t>(std::lround(halfAlpha / 2.0)));
            if (!mNonClickableIcon.empty() && !mColumns.empty())
            {
                g.setColour(primary);
                g.setFont(ResultListFont(kIconFont, static_cast<float>(W) * mFontSize * 1.3f));
                // The icon is right-aligned and ends half a row height before the column's text
                // edge. The first cell is shortened by a full row height below to make room: with
                // a text width of 200 and 20-pixel rows, the icon ends at 190 and the text at 180.
                g.drawText(Utf8(mNonClickableIcon), mColumns.front().mTextX, y, GetColumnTextWidth(0) - rowH / 2, rowH,
                           juce::Justification::centredRight, false);
                // DrawCell sets no font of its own, so the cell font must be restored after the
                // icon.
                g.setFont(GetCellFont());
            }
        }
        if (mColumns.empty())
            continue;
        const int w0 = GetColumnTextWidth(0) - (clickable ? 0 : rowH);
        DrawCell(g, row, 0, y, w0, primary, true);
        for (std::size_t k = 1; k < mColumns.size(); ++k)
            DrawCell(g, row, static_cast<int>(k), y, GetColumnTextWidth(static_cast<int>(k)), secondary,
                     !mScrollLongTexts);
    }
}

// Finds the column whose text overflows most. Widths of 100 and 80 with texts of 130 and 90 give
// -30 and -10, so mScrollOverflow is -30 and the slide lasts 30 times kScrollMsPerPixel. If all
// texts fit, the overflow stays 0 and no timer starts.
void ResultList::StartTextScroll()
{
    const juce::Font font = GetCellFont();
    int overflow = 0;
    for (std::size_t k = 0; k < mColumns.size(); ++k)
    {
        const int textWidth = static_cast<int>(std::ceil(font.getStringWidthFloat(Utf8(Cell(mScrollRow, static_cast<int>(k))))));
        overflow = std::min(overflow, GetColumnTextWidth(static_cast<int>(k)) - textWidth);
    }
    mScrollOverflow = overflow;
    if (overflow < 0)
    {
        mScrollElapsed = 0;
        mScrollDuration = static_cast<float>(-overflow * kScrollMsPerPixel);
        startTimer(kTextScrollTimer, kScrollTickMs);
    }
}

void ResultList::timerCallback(int timerId)
{
    if (timerId != kTextScrollTimer)
        return;
    // One cycle is a pause at the start, an even slide and a pause at the end, before the text
    // jumps back. The clamp makes both pauses: the fraction stays 0 before the slide and 1 after
    // it. Halfway through, an overflow of -30 gives an offset of -15.
    const float fraction = mScrollDuration > 0
        ? std::clamp((mScrollElapsed - static_cast<float>(kScrollPauseMs)) / mScrollDuration, 0.0f, 1.0f)
        : 0.0f;
    SetTextScrollOffset(mScrollRow, static_cast<int>(fraction * static_cast<float>(mScrollOverflow)));
    mScrollElapsed += static_cast<float>(kScrollTickMs);
    if (mScrollElapsed > 2.0f * kScrollPauseMs + mScrollDuration)
        mScrollElapsed = 0;
}

void ResultList::SetTextScrollOffset(int row, int offset)
{
    if (!mScrollLongTexts || row < 0 || row >= RowCount())
        return;
    const juce::Font font = GetCellFont();
    mScrollOffsets.assign(mColumns.size(), 0);
    for (std::size_t k = 0; k < mColumns.size(); ++k)
    {
        const int room = GetColumnTextWidth(static_cast<int>(k))
            - static_cast<int>(std::ceil(font.getStringWidthFloat(Utf8(Cell(row, static_cast<int>(k))))));
        // Each column stops at its own end: at offset -30, a column that overflows by 10 stays at
        // -10. Columns whose text fits with room to spare keep 0.
        if (room < 1)
            mScrollOffsets[k] = std::max(room, offset);
    }
    RepaintRow(mHoverRow);
}

} // namespace Corvell::JuceCorvellLib
