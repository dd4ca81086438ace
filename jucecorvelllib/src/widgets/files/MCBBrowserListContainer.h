#pragma once

#include "jucecorvelllib/src/widgets/files/MCBBrowserItem.h"
#include "jucecorvelllib/src/widgets/files/MCBSeparator.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IMCBBrowser;

/** One column of a column browser ("MCBBrowserlistcontainer"): a vertically scrolling list of
    the entries of one folder, optionally laid out "number-of-column" rows per line. A folder
    may hold many entries, so SetItemCount only sizes the content and reserves empty slots;
    rows (copies of the row template, with their separators and icons) are made for three
    screens around the view whenever it moves or a row has to be marked. Every measure comes
    from the template, never from the rows. Message thread only. */
class MCBBrowserListContainer : public ZoomableComponent
{
public:
    explicit MCBBrowserListContainer(const std::string& name);
    ~MCBBrowserListContainer() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    void SetBrowser(IMCBBrowser* browser, std::int64_t level) noexcept
    {
        mBrowser = browser;
        mLevel = level;
    }
    IMCBBrowser* GetBrowser() const noexcept { return mBrowser; }
    std::int64_t GetLevel() const noexcept { return mLevel; }
    std::int32_t GetColumnCount() const noexcept { return mColumnCount; }

    void SetRowTemplate(std::unique_ptr<IMCBBrowserItem> item);
    IMCBBrowserItem* GetRowTemplate() const noexcept { return mRowTemplate.get(); }
    void SetSeparator(std::unique_ptr<MCBSeparator> separator, bool vertical);
    MCBSeparator* GetSeparator(bool vertical) const noexcept
    {
        return vertical ? mColumnSeparator.get() : mRowSeparator.get();
    }

    /** Empties the column and reserves `count` rows; only the rows around the top are made. */
    void SetItemCount(std::int64_t count);
    /** Makes the rows of three screens from about `row` on that do not exist yet. */
    void CreateItemsAround(std::int64_t row);
    void SelectIndex(std::int64_t row, bool alsoPreSelect);
    void PreSelectIndex(std::int64_t row);
    void ScrollToPreSelected(bool centred, bool upwards);
    void RepaintItems();

    std::int64_t GetItemCount() const noexcept { return static_cast<std::int64_t>(mRows.size()); }
    /** The created row, else none (also out of range). */
    IMCBBrowserItem* GetRow(std::int64_t row) const noexcept;
    std::int64_t GetCreatedRowCount() const noexcept;
    std::int64_t GetSelectedRow() const noexcept { return mSelectedRow; }
    std::int64_t GetPreSelectedRow() const noexcept { return mPreSelectedRow; }
    DeclarativeUI::SmartComponent* GetContentComponent() const noexcept { return mContentComponent; }
    /** Measures of the Part's layout, scaled: item height, separator height, pitch, rows per
        screen. */
    int GetItemHeight() const;
    int GetSeparatorHeight() const;
    int GetRowPitch() const { return GetItemHeight() + GetSeparatorHeight(); }
    std::int64_t GetRowsPerScreen() const;

    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void CloseComponent() override;
    void AutoScrollToPoint(int x, int y, int border, int speed) override;
    void OnVisibleAreaChanged(int x, int y, int width, int height) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    void ClearRows();
    void CreateItem(const std::string& label, std::int64_t row, bool isProtected);
    void CreateSeparator(std::int64_t index);
    juce::Point<int> ScaledRowSeparator() const;

    IMCBBrowser* mBrowser = nullptr;
    std::int64_t mLevel = -1;
    DeclarativeUI::SmartComponent* mContentComponent = nullptr;
    std::unique_ptr<IMCBBrowserItem> mRowTemplate;
    std::unique_ptr<MCBSeparator> mRowSeparator;
    std::unique_ptr<MCBSeparator> mColumnSeparator;
    std::int32_t mColumnCount = 1;
    std::int64_t mSelectedRow = -1;
    std::int64_t mPreSelectedRow = -1;
    std::vector<IMCBBrowserItem*> mRows;
};

} // namespace Corvell::JuceCorvellLib
