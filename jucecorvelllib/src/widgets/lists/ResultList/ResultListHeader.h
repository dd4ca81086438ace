#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The base of the headers above result lists: optional title and status line, one title
    per column, separators and a bottom bar. Per column it binds the children named
    header + " Sort Button " + n, " Sel Button " + n and " Header Component " + n (n from 1),
    keeps the sort column with a direction per column and a choice among the column's
    alternative contents, and tells its listeners; the list's owner does the sorting.
    Message thread only. */
class ResultListHeader : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr const char* kCaretUp = "\xef\x83\x98";   // U+F0D8
    static constexpr const char* kCaretDown = "\xef\x83\x97"; // U+F0D7

    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnColumnChoiceChanged(std::uint64_t column, std::uint64_t choiceIndex, bool flag) = 0;
        virtual void OnSortChanged(std::uint64_t column, std::uint64_t choiceIndex, bool ascending) = 0;
    };

    ResultListHeader(const std::string& componentName, const ResultListAttributes& attributes);
    ~ResultListHeader() override;

    using SmartComponent::AddListener;
    using SmartComponent::RemoveListener;
    void AddListener(IListener* listener) { mListeners.insert(listener); }
    void RemoveListener(IListener* listener) { mListeners.erase(listener); }

    // SmartComponent
    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;
    // ISmartComponentListener
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    void NotifySortChanged(std::uint64_t column, std::uint64_t choiceIndex, bool ascending);
    void NotifyColumnChoiceChanged(std::uint64_t column, std::uint64_t choiceIndex, bool flag);
    /** Ignored out of range. */
    void SetSortColumn(std::int64_t column);
    /** The column's direction and its sort glyph, without telling the listeners; ignored out
        of range. */
    void SetSortDirection(std::size_t column, bool ascending);

    std::uint64_t GetSortColumn() const noexcept { return mSortColumn; }
    const std::vector<ResultListColumn>& GetColumns() const noexcept { return mColumns; }
    bool IsInitialized() const noexcept { return mInitialized; }
    juce::Colour GetTitleColour() const noexcept { return mTitleColour; }
    juce::Colour GetStatusColour() const noexcept { return mTextActiveColour; }

protected:
    int GetPadding() const;
    void UpdateSortGlyph(ResultListColumn& column);
    void ShowChoiceMenu(std::size_t index);
    void ApplyChoice(std::size_t index, int item);

    std::set<IListener*> mListeners;
    bool mInitialized = false;
    std::string mTitle;
    std::string mStatusText;
    bool mDisplayTitle;
    juce::Colour mTitleColour;
    juce::Colour mHeaderColour;
    juce::Colour mBarColour;
    juce::Colour mTextActiveColour;
    juce::Colour mTextGreyColour;
    std::string mTitleFontName;
    std::string mFontName;
    float mTitleFontSize;
    float mFontSize;
    float mScrollbarWidth;
    float mPaddingX;
    std::uint64_t mSortColumn = 0;
    std::vector<ResultListColumn> mColumns;
};

} // namespace Corvell::JuceCorvellLib
