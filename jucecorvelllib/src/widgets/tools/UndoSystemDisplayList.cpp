/*
 * Presents the undo history as a single-column list in which the row index equals the state
 * number. History notifications rebuild the rows, select the current state and scroll it into
 * view; a pick by the user goes the other way and moves the history to that row. A flag marks
 * selections made by the refresh itself, so that the two directions do not feed each other. Row
 * colours can be graded by position, which makes later states brighter.
 */
#include "jucecorvelllib/src/widgets/tools/UndoSystemDisplayList.h"

#include "jucecorvelllib/src/widgets/tools/UndoSystemDisplay.h"

#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "wrapperlib/src/Undo/IUndoSystemGetter.h"

#include <algorithm>
#include <climits>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<UndoSystemDisplayList> UndoSystemDisplayList::Create(const XmlNode& element, const std::string& title,
                                                                     DeclarativeUI::SShared& shared)
{
    const ResultListAttributes attributes = ResultList::GetResultListAttribute(element, title, shared);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const bool gradient = GetBoolAttributeOrDefault("text-gradient", &element, style, true, shared.mNumericConstants);
    return std::make_unique<UndoSystemDisplayList>(title, attributes, FindUndoSystemGetter(shared), gradient);
}

UndoSystemDisplayList::UndoSystemDisplayList(const std::string& name, const ResultListAttributes& attributes,
                                             IUndoSystemGetter* getter, bool textGradient)
    : ResultList(name, attributes, this), mGetter(getter), mTextGradient(textGradient)
{
    // A state jump needs one target row, hence no multiple selection; the delete key is off
    // because rows mirror the history.
    mMultiSelection = false;
    mDeleteKeyEnabled = false;
    mColumns.resize(1);
    mColumns[0].mWidthRatio = 1.0f;
    mColumns[0].mJustification = juce::Justification::centredLeft;
    if (mGetter != nullptr)
        mGetter->AddUndoListener(this);
    OnUndoStateChanged();
}

UndoSystemDisplayList::~UndoSystemDisplayList()
{
    if (mGetter != nullptr)
        mGetter->RemoveUndoListener(this);
}

std::string UndoSystemDisplayList::GetRecordCell(const std::string& record, int /*column*/) const
{
    return record;
}

void UndoSystemDisplayList::OnUndoStateChanged()
{
    if (mGetter == nullptr)
        return;
    IUndoSystem* undo = mGetter->GetUndoSystem();
    const int current = undo->GetCurrentState();
    // Clamped before the cast, since a negative count would turn into a huge unsigned size.
    const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, undo->GetTransactionCount()));
    // State 0 comes before the first transaction, so 3 transactions give 4 rows, numbered 0 to 3.
    Texts::mRows.resize(count + 1);
    for (std::size_t state = 0; state <= count; ++state)
        Texts::mRows[state] = undo->GetTransactionName(static_cast<std::int32_t>(state));
    // The selection follows the history here; only the user's picks move the history.
    mUpdating = true;
    // The rows must be filled before this, as the selected index refers to the new list.
    SetSelection({current}, false);
    mUpdating = false;
    UpdateHeight();
    repaint();
    if (mListChanged != nullptr)
        (*mListChanged)();
    // Keeps two earlier states in sight above the current one: state 5 puts row 3 on top, while
    // states 0 to 2 start at row 0.
    ShowRowAtTop(current < 3 ? 0 : current - 2);
}

void UndoSystemDisplayList::ShowRowAtTop(int row)
{
    if (mViewport == nullptr)
        return;
    juce::Viewport& viewport = mViewport->GetViewport();
    // The row's position is converted to the viewed component's coordinates because the list may
    // be nested in it. Unscaled, a list 30 pixels down with a row at 40 scrolls to 70. The
    // horizontal position is kept.
    if (juce::Component* viewed = viewport.getViewedComponent())
        viewport.setViewPosition(viewport.getViewPositionX(),
                                 viewed->getLocalPoint(this, juce::Point<int>(0, GetRowY(row))).y);
}

void UndoSystemDisplayList::NotifySelectionChanged(const std::vector<int>& rows)
{
    ResultList::NotifySelectionChanged(rows);
    // An empty or multiple selection moves nothing, and neither does the selection set during a
    // refresh.
    if (!mUpdating && mGetter != nullptr && rows.size() == 1)
        mGetter->GetUndoSystem()->GoToState(rows.front());
}

juce::Colour UndoSystemDisplayList::RowColour(juce::Colour colour, int row, int rowCount)
{
    // One row has no position to shade by.
    const float factor = rowCount > 1 ? static_cast<float>(row) / static_cast<float>(rowCount - 1) : 1.0f;
    // For a colour of brightness 0.5 in 5 rows, row 0 gets 0.3, row 2 gets 0.4 and row 4 keeps
    // 0.5.
    const float brightness = std::min(1.0f, (factor * 0.4f + 0.6f) * colour.getBrightness());
    return rowCount > 1 ? colour.withBrightness(brightness) : colour.withBrightness(1.0f);
}

void UndoSystemDisplayList::AdjustRowColours(juce::Colour& primary, juce::Colour& secondary, int row) const
{
    // With the gradient off, both colours stay as the caller passed them.
    if (!mTextGradient)
        return;
    primary = RowColour(primary, row, RowCount());
    secondary = RowColour(secondary, row, RowCount());
}

} // namespace Corvell::JuceCorvellLib
