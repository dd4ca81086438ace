#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <boost/signals2.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}
class Button;
class ZoomableComponent;

/** What the creators of the derived lists and headers read from their node (and its
    predefined style). Colours are ARGB; lengths are in the XML's units. */
struct ResultListAttributes
{
    std::uint32_t mTitleColour = 0;
    std::uint32_t mHeaderColour = 0;
    std::uint32_t mBarColour = 0;
    std::string mFontName;
    std::string mTitleFontName;
    float mTitleFontSize = 0;
    float mFontSize = 0;
    float mScrollbarWidth = 0;
    float mRowHeight = 0;
    float mPaddingX = 0;
    std::uint32_t mBgHoverColour = 0;
    std::uint32_t mBgActiveColour = 0;
    std::uint32_t mTextHoverColour = 0;
    std::uint32_t mTextActiveColour = 0;
    std::uint32_t mTextGreyColour = 0;
    std::string mNonClickableIcon;
    bool mDisplayTitle = true;
};

/** One column, shared by a list and its header so that titles line up with cells. */
struct ResultListColumn
{
    Button* mSortButton = nullptr;
    Button* mChoiceButton = nullptr;
    DeclarativeUI::SmartComponent* mHeaderComponent = nullptr;
    bool mAscending = true;
    std::uint64_t mChoiceIndex = 0;
    std::string mTitle;
    std::vector<std::string> mChoices;
    float mWidthRatio = 0.5f;
    float mMarginRatio = 0;
    std::int32_t mJustification = juce::Justification::centredLeft;
    std::int32_t mWidth = 0;
    std::int32_t mX = 0;
    std::int32_t mTextX = 0;
    std::int32_t mTextWidth = 0;

    /** A non-empty list also resets the choice to its first name. */
    void SetChoices(const std::vector<std::string>& names);
};

/** Places the columns from `fromX` over `innerWidth` by their ratios. */
void LayoutColumns(std::vector<ResultListColumn>& columns, int innerWidth, int fromX);

/** The side padding of a list or header `width` wide: `fraction` of it, truncated. A fraction
    beyond the whole width pads the whole width; one that is not a number pads nothing. */
int ResultListPadding(int width, float fraction);

/** A colour slot's text: hexadecimal ARGB from the start ("0x" and leading blanks allowed);
    unreadable or over 32 bits gives transparent white. */
juce::Colour ResultListSlotColour(const std::string& text);

/** The named font at a point height of `height`; a font that cannot be loaded is logged and
    gives the toolkit's default, since painting and mouse handlers must not throw. */
juce::Font ResultListFont(const std::string& name, float height);

/** The row source of a list; the list does not own it. */
class ISRows
{
public:
    virtual ~ISRows() = default;
    virtual int GetRowCount() const = 0;
    /** Empty outside 0 … count − 1. */
    virtual std::string GetCell(int row, int column) const = 0;
    /** The owner replaced the rows. */
    virtual void OnRowsChanged() {}
};

/** Rows kept as records; the derived class says how a record shows as cells. */
template <typename T>
class SRows : public ISRows
{
public:
    int GetRowCount() const override { return static_cast<int>(mRows.size()); }
    std::string GetCell(int row, int column) const override
    {
        if (row < 0 || row >= GetRowCount())
            return {};
        return GetRecordCell(mRows[static_cast<std::size_t>(row)], column);
    }

protected:
    virtual std::string GetRecordCell(const T& record, int column) const = 0;
    std::vector<T> mRows;
};

/** The base of the sortable, scrollable text lists: rows of cells from an ISRows, a
    multi-row selection, hover and highlighted rows, click notifications, row drags, the
    enclosing zoomable viewport's scrolling and sliding of over-long texts. Derived lists set
    the protected switches and fill mColumns in their constructors. Message thread only. */
class ResultList : public DeclarativeUI::SmartComponent, public juce::MultiTimer
{
public:
    enum ClickKind
    {
        kDoubleClick = 0,
        kClick = 1,
        kRightClick = 2,
    };
    static constexpr int kTextScrollTimer = 1;
    static constexpr int kDoubleClickMs = 400;
    static constexpr int kScrollPauseMs = 500;
    static constexpr int kScrollTickMs = 30;
    static constexpr int kScrollMsPerPixel = 20;
    static constexpr int kDragThreshold = 7;
    static constexpr int kMaxRowHeight = 4096;

    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnRowClicked(int row, int clickKind) = 0;
        virtual void OnDeleteRequested(const std::vector<int>& rows) = 0;
        virtual void OnRowEvent(int /*row*/, int /*kind*/, bool /*flag*/) {}
        virtual void OnSelectionChanged(const std::vector<int>& /*rows*/) {}
        virtual void OnHoverChanged(int /*row*/) {}
    };

    class ResultListAH : public SmartComponentAH
    {
    public:
        explicit ResultListAH(ResultList& list);
    };

    ResultList(const std::string& componentName, const ResultListAttributes& attributes, ISRows* rows);
    ~ResultList() override;

    /** Reads the shared attributes of a derived list or header; throws the builder's
        exceptions on a missing required attribute or an unknown style. */
    static ResultListAttributes GetResultListAttribute(const XmlNode& node, const std::string& componentName,
                                                       DeclarativeUI::SShared& shared);

    using SmartComponent::AddListener;
    using SmartComponent::RemoveListener;
    void AddListener(IListener* listener) { mListeners.insert(listener); }
    void RemoveListener(IListener* listener) { mListeners.erase(listener); }

    // juce::Component
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void parentHierarchyChanged() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusGained(FocusChangeType cause) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    // SmartComponent
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;
    bool CreateSignal(const std::string& name) override;
    // juce::MultiTimer
    void timerCallback(int timerId) override;

    virtual void HandleRowClick(int clickKind, int row, int x, juce::ModifierKeys modifiers);
    virtual bool IsRowClickable(int row) const;
    virtual void NotifyDeleteRequested(const std::vector<int>& rows);
    virtual void NotifyRowEvent(int row, int kind, bool flag);
    virtual void NotifyRowClicked(int row, int clickKind);
    virtual void NotifySelectionChanged(const std::vector<int>& rows);
    virtual void NotifyHoverChanged(int row);
    virtual void SetSelection(const std::vector<int>& rows, bool scrollToIt);
    virtual void SetHighlightedRow(int row);
    virtual void UpdateAccessibilityTitle();
    /** Refreshes the accessible texts; `prefix` names what is listed. The base shows the
        last selected row's cells. */
    virtual void UpdateAccessibilityText(const std::string& prefix, bool force);
    /** The keyboard row (−1 for none); scrolls to it when it is a row. */
    void SetFocusedRow(int row);
    int GetFocusedRow() const noexcept { return mFocusedRow; }
    virtual int GetColumnTextWidth(int column) const;
    virtual void AdjustRowColours(juce::Colour& primary, juce::Colour& secondary, int row) const;
    virtual void UpdateHeight();
    virtual int GetMaxDragRows() const;
    virtual void StartRowDrag(juce::DragAndDropContainer& container, const juce::Image& image,
                              juce::Point<int> imageOffset);

    void SelectRow(int row);
    void DeselectRow(int row);
    void SelectRangeTo(int row);
    /** −1 outside the rows (the extra rows included) and while the row height is 0. */
    int GetRowAt(int y) const;
    int GetRowY(int row) const;
    void ScrollToRow(int row);
    void SelectFirstRow();
    int GetFirstVisibleRow() const;
    int GetLastVisibleRow() const;
    void CreateDragImage(juce::Image& image, juce::Point<int> mouse, juce::Point<int>& offset);
    void StartTextScroll();
    void SetTextScrollOffset(int row, int offset);

    /** Row height in pixels at the current width. */
    int GetRowHeight() const;
    int GetPadding() const;
    juce::Font GetCellFont() const;

    const std::vector<int>& GetSelectedRows() const noexcept { return mSelectedRows; }
    int GetHoverRow() const noexcept { return mHoverRow; }
    int GetHighlightedRow() const noexcept { return mHighlightedRow; }
    int GetScrollRow() const noexcept { return mScrollRow; }
    const std::vector<int>& GetScrollOffsets() const noexcept { return mScrollOffsets; }
    const std::vector<int>& GetDragRows() const noexcept { return mDragRows; }
    bool IsDragging() const noexcept { return mDragging; }
    ZoomableComponent* GetViewport() const noexcept { return mViewport; }
    const std::vector<ResultListColumn>& GetColumns() const noexcept { return mColumns; }
    juce::Colour GetTextHoverColour() const noexcept { return mTextHoverColour; }
    juce::Colour GetTextActiveColour() const noexcept { return mTextActiveColour; }
    juce::Colour GetBgActiveColour() const noexcept { return mBgActiveColour; }
    float GetFontRatio() const noexcept { return mFontSize; }

protected:
    int RowCount() const { return mRows != nullptr ? mRows->GetRowCount() : 0; }
    std::string Cell(int row, int column) const { return mRows != nullptr ? mRows->GetCell(row, column) : std::string(); }
    void ClearSelectionForClick();
    /** After the row source replaced its rows: no hovered row, the rows laid out again where
        the list is scrolled to, a repaint and "ListChanged". */
    void ShowReplacedRows();
    void FindViewport();
    void RepaintRow(int row);
    void DrawCell(juce::Graphics& g, int row, int column, int y, int width, juce::Colour colour, bool ellipsis);

    std::set<IListener*> mListeners;
    ISRows* mRows;
    bool mLoaded = false;
    std::int64_t mLastClickTime = 0;
    int mLastClickedRow = -1;
    juce::Colour mTextHoverColour;
    juce::Colour mTextActiveColour;
    juce::Colour mTextGreyColour;
    juce::Colour mBgHoverColour;
    juce::Colour mBgActiveColour;
    std::string mFontName;
    float mFontSize;
    float mRowHeight;
    float mPaddingX;
    bool mMultiSelection = true;
    bool mSelectionLocked = false;
    bool mDeleteKeyEnabled = true;
    std::vector<int> mSelectedRows;
    int mHoverRow = -1;
    int mHighlightedRow = -1;
    int mFocusedRow = -1;
    int mExtraRows = 1;
    std::vector<ResultListColumn> mColumns;
    ZoomableComponent* mViewport = nullptr;
    bool mKeepScrollOnResize = false;
    bool mScrollLongTexts = false;
    bool mDragEnabled = false;
    int mScrollRow = -1;
    std::vector<int> mScrollOffsets;
    float mScrollElapsed = 0;
    float mScrollDuration = 0;
    int mScrollOverflow = 0;
    std::string mNonClickableIcon;
    bool mDragging = false;
    std::vector<int> mDragRows;
    std::unique_ptr<boost::signals2::signal<void()>> mListChanged;
    std::unique_ptr<boost::signals2::signal<void()>> mListDoubleClicked;
};

} // namespace Corvell::JuceCorvellLib
