/*
 * Draws the title strip above a list, with an optional title, a status text and the column titles,
 * and turns clicks on its child controls into sort and choice notifications. Loading finds the
 * children by name, registers the header as their listener and turns the font sizes into ratios of
 * the width, and painting does nothing until that is done. Clicks and menu picks change the shared
 * column records first, then inform the listeners. Setting the sort column or direction from code
 * changes only the look and notifies nobody.
 */
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListHeader.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListNames.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace Names = ResultListHeaderNames;

namespace
{
// Goes through fromUTF8 because juce::String's plain char pointer constructor expects ASCII, so
// accented titles or choices would come out garbled.
juce::String Utf8(const std::string& text)
{
    return juce::String::fromUTF8(text.c_str(), static_cast<int>(text.size()));
}
} // namespace

// The font sizes are stored here as read from the attributes, and become ratios of the width once
// the children are loaded.
ResultListHeader::ResultListHeader(const std::string& componentName, const ResultListAttributes& attributes)
    : SmartComponent(componentName),
      ISmartComponentListener(componentName + Names::kListenerSuffix),
      mDisplayTitle(attributes.mDisplayTitle),
      mTitleColour(attributes.mTitleColour),
      mHeaderColour(attributes.mHeaderColour),
      mBarColour(attributes.mBarColour),
      mTextActiveColour(attributes.mTextActiveColour),
      mTextGreyColour(attributes.mTextGreyColour),
      mTitleFontName(attributes.mTitleFontName),
      mFontName(attributes.mFontName),
      mTitleFontSize(attributes.mTitleFontSize),
      mFontSize(attributes.mFontSize),
      mScrollbarWidth(attributes.mScrollbarWidth),
      mPaddingX(attributes.mPaddingX)
{
    using S = const std::string&;
    RegisterSlot<void(S)>(Names::kSetTitleColor, [this](S text) {
        mTitleColour = ResultListSlotColour(text);
        repaint();
    });
    RegisterSlot<void(S)>(Names::kSetTextActiveColor, [this](S text) {
        mTextActiveColour = ResultListSlotColour(text);
        repaint();
    });
}

// Undoes the AddListener calls made at load, so that no child keeps a pointer to a destroyed
// header. Columns whose children were not found hold null and are skipped.
ResultListHeader::~ResultListHeader()
{
    for (ResultListColumn& column : mColumns)
        for (DeclarativeUI::SmartComponent* child :
             { static_cast<DeclarativeUI::SmartComponent*>(column.mSortButton),
               static_cast<DeclarativeUI::SmartComponent*>(column.mChoiceButton), column.mHeaderComponent })
            if (child != nullptr)
                child->RemoveListener(this);
}

int ResultListHeader::GetPadding() const
{
    return ResultListPadding(getWidth(), mPaddingX);
}

// Must run once per header, as it divides the font sizes in place and a second run would shrink
// them again. The columns must already be filled, since the child lookup goes through them.
void ResultListHeader::UpdateAfterChildrenLoading()
{
    // The ratios would be infinite at width 0: take the declared width then.
    const int width = getWidth() > 0 ? getWidth() : mDeclaredW;
    if (width > 0)
    {
        // Example: a size of 16 at width 800 is kept as 0.02, and painting at width 1000
        // multiplies it back to 20, so the text grows with the header.
        mTitleFontSize /= static_cast<float>(width);
        mFontSize /= static_cast<float>(width);
    }
    else
    {
        CLog::Log("gui", kLogError, "ResultListHeader ", getName().toStdString(), ": no width at load, font sizes unset");
        mTitleFontSize = mFontSize = 0;
    }
    const std::string me = getName().toStdString();
    for (std::size_t i = 0; i < mColumns.size(); ++i)
    {
        ResultListColumn& column = mColumns[i];
        // Child names count from 1: the column at index 0 looks for the names ending in 1. A child
        // that is not found leaves its pointer null, which the other methods check for.
        const std::string n = std::to_string(i + 1);
        column.mSortButton = dynamic_cast<Button*>(FindChildComponent(me + Names::kSortButton + n, true));
        column.mChoiceButton = dynamic_cast<Button*>(FindChildComponent(me + Names::kSelButton + n, true));
        column.mHeaderComponent = FindChildComponent(me + Names::kHeaderComponent + n, true);
        for (DeclarativeUI::SmartComponent* child :
             { static_cast<DeclarativeUI::SmartComponent*>(column.mSortButton),
               static_cast<DeclarativeUI::SmartComponent*>(column.mChoiceButton), column.mHeaderComponent })
            if (child != nullptr)
                child->AddListener(this);
    }
    SetSortColumn(0);
    mInitialized = true;
}

void ResultListHeader::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    for (ResultListColumn& column : mColumns)
    {
        if (column.mSortButton != nullptr)
            column.mSortButton->UpdateChildrenBounds();
        if (column.mChoiceButton != nullptr)
            column.mChoiceButton->UpdateChildrenBounds();
    }
    // The same padding is taken off both sides. Example: width 400 with a padding fraction of 0.25
    // gives 100, so the columns share 200 pixels starting at x = 100.
    const int pad = GetPadding();
    LayoutColumns(mColumns, getWidth() - 2 * pad, pad);
}

// Recolours every column's controls so that just the sorted one has the active colour. An index
// out of range, negative ones included, changes nothing, which also covers the call at load when
// there are no columns. Listeners are not told; callers that need that notify separately.
void ResultListHeader::SetSortColumn(std::int64_t column)
{
    if (column < 0 || static_cast<std::size_t>(column) >= mColumns.size())
        return;
    mSortColumn = static_cast<std::uint64_t>(column);
    const juce::Colour active = GetTextPart().GetColour();
    for (std::size_t k = 0; k < mColumns.size(); ++k)
    {
        ResultListColumn& c = mColumns[k];
        const juce::Colour colour = k == mSortColumn ? active : mTextGreyColour;
        if (c.mSortButton != nullptr)
        {
            // Both state colours get the same value, so the button's toggle state makes no
            // difference to its text colour.
            c.mSortButton->SetActiveTextColour(colour);
            c.mSortButton->SetInactiveTextColour(colour);
            c.mSortButton->ApplyStateColours(c.mSortButton->GetToggleState());
            // Beside a header component the sort button shows for the sorted column only; without
            // one it stays visible as it was.
            if (c.mHeaderComponent != nullptr)
                c.mSortButton->setVisible(k == mSortColumn);
            c.mSortButton->repaint();
        }
        if (c.mHeaderComponent != nullptr)
        {
            c.mHeaderComponent->SetTextColour(colour);
            c.mHeaderComponent->repaint();
        }
    }
}

void ResultListHeader::SetSortDirection(std::size_t column, bool ascending)
{
    if (column >= mColumns.size())
        return;
    mColumns[column].mAscending = ascending;
    UpdateSortGlyph(mColumns[column]);
}

void ResultListHeader::UpdateSortGlyph(ResultListColumn& column)
{
    if (column.mSortButton == nullptr)
        return;
    // Setting the icon text refreshes the button's fonts.
    column.mSortButton->SetIconText(column.mAscending ? kCaretUp : kCaretDown);
}

void ResultListHeader::NotifySortChanged(std::uint64_t column, std::uint64_t choiceIndex, bool ascending)
{
    // Iterates over a copy, so a listener may add or remove listeners during the callback without
    // invalidating the loop. One removed meanwhile is still called in this round.
    for (IListener* listener : std::set<IListener*>(mListeners))
        listener->OnSortChanged(column, choiceIndex, ascending);
}

void ResultListHeader::NotifyColumnChoiceChanged(std::uint64_t column, std::uint64_t choiceIndex, bool flag)
{
    for (IListener* listener : std::set<IListener*>(mListeners))
        listener->OnColumnChoiceChanged(column, choiceIndex, flag);
}

// A click on the column already sorted flips its direction; a click on another column makes it the
// sorted one and keeps the direction it last had. Example: with column 0 sorted ascending,
// clicking column 1 and then column 0 again leaves column 0 ascending.
void ResultListHeader::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                               const juce::MouseEvent& /*event*/)
{
    for (std::size_t i = 0; i < mColumns.size(); ++i)
    {
        ResultListColumn& column = mColumns[i];
        if (component == column.mSortButton)
        {
            if (i == mSortColumn)
                column.mAscending = !column.mAscending;
            UpdateSortGlyph(column);
            // Listeners are called before the sort column moves, so during this callback the
            // header still has the previous one as sorted.
            NotifySortChanged(i, column.mChoiceIndex, column.mAscending);
            SetSortColumn(static_cast<std::int64_t>(i));
        }
        // With fewer than two choices there is nothing to pick, so no menu opens.
        if (component == column.mChoiceButton && column.mChoices.size() > 1)
            ShowChoiceMenu(i);
        if (component == column.mHeaderComponent)
        {
            if (i == mSortColumn)
            {
                column.mAscending = !column.mAscending;
                UpdateSortGlyph(column);
            }
            else
            {
                SetSortColumn(static_cast<std::int64_t>(i));
                NotifyColumnChoiceChanged(i, 0, true);
            }
            NotifySortChanged(i, column.mChoiceIndex, column.mAscending);
            repaint();
        }
    }
}

void ResultListHeader::ShowChoiceMenu(std::size_t index)
{
    const ResultListColumn& column = mColumns[index];
    juce::PopupMenu menu;
    // Item ids are the choice index plus 1, because JUCE reserves id 0 for a menu closed without a
    // pick. The current choice is ticked.
    for (std::size_t k = 0; k < column.mChoices.size(); ++k)
        menu.addItem(static_cast<int>(k) + 1, Utf8(column.mChoices[k]), true, k == column.mChoiceIndex);
    const auto options = juce::PopupMenu::Options().withTargetComponent(column.mChoiceButton);
    // The menu's answer may come after the header is gone; the SafePointer is null by then and the
    // pick is dropped.
    juce::Component::SafePointer<ResultListHeader> self(this);
    auto done = [self, index](int item) {
        if (self != nullptr)
            self->ApplyChoice(index, item);
    };
    DeclarativeUI::MenuRunner::Show(std::move(menu), options, std::move(done));
}

// Takes the menu's item id, so item 2 selects choice 1. Ids outside 1 to the number of choices,
// such as the 0 of a dismissed menu, change nothing. The index is checked again because the
// columns may have changed while the menu was open.
void ResultListHeader::ApplyChoice(std::size_t index, int item)
{
    if (index >= mColumns.size())
        return;
    ResultListColumn& column = mColumns[index];
    if (item < 1 || static_cast<std::size_t>(item) > column.mChoices.size())
        return;
    column.mChoiceIndex = static_cast<std::uint64_t>(item - 1);
    column.mTitle = column.mChoices[column.mChoiceIndex];
    NotifyColumnChoiceChanged(index, column.mChoiceIndex, true);
    // A new choice on another column also makes it the sorted one and sends a sort notification.
    // On the column already sorted, listeners get the choice notification alone.
    if (index != mSortColumn)
    {
        SetSortColumn(static_cast<std::int64_t>(index));
        NotifySortChanged(index, column.mChoiceIndex, column.mAscending);
    }
    repaint();
}

void ResultListHeader::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component,
                                                  const juce::MouseEvent& /*event*/)
{
    for (ResultListColumn& column : mColumns)
        if (component != nullptr && component == column.mHeaderComponent)
        {
            component->SetTextColour(GetTextPart().GetColour());
            component->repaint();
        }
}

void ResultListHeader::onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component,
                                                 const juce::MouseEvent& /*event*/)
{
    for (std::size_t i = 0; i < mColumns.size(); ++i)
        if (component != nullptr && component == mColumns[i].mHeaderComponent)
        {
            // The sorted column keeps the active colour when the mouse leaves; the others go back
            // to grey, matching what SetSortColumn set.
            component->SetTextColour(i == mSortColumn ? GetTextPart().GetColour() : mTextGreyColour);
            component->repaint();
        }
}

void ResultListHeader::PaintComponent(juce::Graphics& g)
{
    // Before loading ends the font sizes are not yet ratios, and multiplying them by the width
    // would give huge fonts.
    if (!mInitialized)
        return;
    const juce::Colour fill = GetBackground().GetColour();
    g.setColour(fill);
    g.fillRect(g.getClipBounds());
    const int W = getWidth();
    const int H = getHeight();
    const int pad = GetPadding();
    const int inner = W - 2 * pad;
    // With a title, the top half is reserved for it and the column titles get the rest. Example:
    // height 40 gives q = 10 and top = 20, so the title spans 10 to 20 and the column titles 20 to
    // 40. An empty title leaves them the full height. The space stays reserved when mDisplayTitle
    // is off.
    const int q = mTitle.empty() ? 0 : H / 4;
    const int top = mTitle.empty() ? 0 : 2 * q;
    const float w = static_cast<float>(W);
    if (mDisplayTitle && !mTitle.empty())
    {
        g.setFont(ResultListFont(mTitleFontName, w * mTitleFontSize));
        g.setColour(mTitleColour);
        g.drawText(Utf8(mTitle), pad, q, inner, top - q, juce::Justification::centredLeft, false);
    }
    if (mDisplayTitle && !mStatusText.empty())
    {
        g.setFont(ResultListFont(mFontName, w * mTitleFontSize));
        g.setColour(mTextActiveColour);
        // The status text starts a quarter of the inner width across, to leave room for the title:
        // at an inner width of 400 it starts at x = 100.
        const int a = static_cast<int>(static_cast<float>(inner) * 0.25f);
        g.drawText(Utf8(mStatusText), a, q, inner - a, top - q, juce::Justification::centredLeft, false);
    }
    g.setFont(ResultListFont(mFontName, w * mFontSize));
    const juce::Colour own = GetTextPart().GetColour();
    for (std::size_t k = 0; k < mColumns.size(); ++k)
    {
        ResultListColumn& column = mColumns[k];
        if (column.mHeaderComponent != nullptr)
        {
            // The component draws its own title. Passing the text on at each paint means that a
            // changed mTitle needs no more than a repaint of the header.
            column.mHeaderComponent->SetText(column.mTitle);
            continue;
        }
        g.setColour(k == mSortColumn ? own : mHeaderColour);
        g.drawText(Utf8(column.mTitle), column.mTextX, top, column.mTextWidth, H - top,
                   juce::Justification(column.mJustification), false);
    }
    if (top < H)
    {
        // Drawn after the titles, so this one-pixel gap in the background colour also cuts off any
        // text reaching into the next column's left edge. The first column needs none.
        g.setColour(fill);
        for (std::size_t k = 1; k < mColumns.size(); ++k)
            g.fillRect(mColumns[k].mX, top, 1, H - top);
    }
    if (pad < W)
    {
        g.setColour(mBarColour);
        g.fillRect(pad, static_cast<int>(static_cast<float>(H) - 4.0f * GetScaleFactor()), W - pad, 1);
        g.fillRect(pad, H, W - pad, 1);
    }
}

} // namespace Corvell::JuceCorvellLib
