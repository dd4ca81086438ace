/*
 * Shows a table of MIDI assignments, one row per assigned channel and CC pair, and lets the user
 * edit, remove or re-target them. The list is its own row source and also listens to the
 * assignment manager. Edits go to the manager, whose notifications then update the rows, with a
 * change to an existing row parked in mPending until a timer tick or another method applies it.
 * Selection is kept as row indices, so code that removes rows has to clear or filter it. One flag,
 * mControllerEditMode, decides which of the manager's two configurations is shown and which
 * notifications are ignored.
 */
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentResultList.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentNames.h"

#include <algorithm>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = MidiAssignmentNames;
using DeclarativeUI::IParameterController;
using DeclarativeUI::SmartComponent;

//==============================================================================

MidiAssignmentResultListAttributes MidiAssignmentResultListAttributes::Read(const XmlNode& node,
                                                                            const std::string& name,
                                                                            DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto colour = [&](std::string_view attribute) {
        return AColour::ParseColour(shared, shared.GetRequiredStringAttribute(attribute, &node, style, name));
    };
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    MidiAssignmentResultListAttributes read;
    read.mMargin = GetRequiredAttribute<int>(Names::kSliderMargin, &node, style, shared.mNumericConstants, name,
                                             std::numeric_limits<int>::max());
    read.mEmptyColour = colour(Names::kSliderEmptyColour);
    read.mFillColour = colour(Names::kSliderFillColour);
    read.mBorderColour = colour(Names::kSliderBorderColour);
    read.mBorderThickness = GetRequiredAttribute<float>(Names::kSliderBorderThickness, &node, style,
                                                        shared.mNumericConstants, name, kMaxFloat);
    read.mTextColour = colour(Names::kSliderTextColour);
    read.mBackgroundTransparency = GetRequiredAttribute<float>(Names::kSliderBackgroundTransparency, &node, style,
                                                               shared.mNumericConstants, name, kMaxFloat);
    // Unlike the attributes above, this one may be left out, and it then reads as false.
    read.mControllerEditMode =
        GetBoolAttributeOrDefault(Names::kControllerEditMode, &node, style, false, shared.mNumericConstants);
    return read;
}

//==============================================================================

MidiAssignmentRow MidiAssignmentRow::MakePendingRow(std::unique_ptr<IParameterController> controller,
                                                    std::int32_t paramId)
{
    // Only the controller and the id are filled in. The row gets no sliders or selectors, which is
    // why the layout code tests those pointers before it places them.
    MidiAssignmentRow row;
    row.mController = std::move(controller);
    row.mParamId = paramId;
    return row;
}

// Gives the text to draw in a cell. Channels are stored from 0 and shown from 1, so a stored 0
// reads "1" and a stored 15 reads "16", while -1 stands for no assignment and reads "-".
std::string MidiAssignmentRow::GetColumnText(int column) const
{
    switch (column)
    {
        case 0:
            return mChannel == -1 ? std::string(Names::kNone) : std::to_string(mChannel + 1);
        case 1:
            // The controller box shows the number.
            return mCc == -1 ? std::string(Names::kNone) : std::string();
        case 2:
            return mController != nullptr ? mController->GetTitle() : std::string();
        // The Min and Max cells stay empty because the row's two sliders lie over them and draw
        // the values themselves.
        case 3:
        case 4:
            return {};
        default:
            CORVELL_THROW(std::string(Names::kBadColumn));
    }
}

//==============================================================================

MidiAssignmentResultList::MidiAssignmentResultList(const std::string& name, const ResultListAttributes& attributes,
                                                   IPresetManager* presetManager, IMidiAssignmentManager* manager,
                                                   DeclarativeUI::IParameterControllerGenerator* builder,
                                                   const MidiAssignmentResultListAttributes& listAttributes)
    : ResultList(name, attributes, nullptr),
      IViewControlled(builder, manager != nullptr ? manager->GetMidiAssignmentChangedParamId() : -1, this),
      DeclarativeUI::ISmartComponentListener(name + "_Listener"),
      mPresetManager(presetManager),
      mManager(manager),
      mBuilder(builder),
      mAttributes(listAttributes)
{
    // Two members share the name mRows. The one in ResultList is a pointer to the row source, set
    // here to this object, and the one in RowStore is the vector of rows, hence the qualified
    // names throughout.
    ResultList::mRows = this;
    // Columns that came in with the attributes are dropped. The other methods address columns by
    // fixed index (0 channel, 1 CC, 3 Min, 4 Max), so the set and order must match kColumns.
    mColumns.clear();
    for (const Names::ColumnSpec& spec : Names::kColumns)
    {
        ResultListColumn column;
        column.mTitle = std::string(spec.mTitle);
        column.mWidthRatio = spec.mWidth;
        column.mJustification = spec.mJustification;
        mColumns.push_back(column);
    }
    // DeleteSelectedAssignments tests this flag too, so it blocks deletion in edit mode whichever
    // way the method is reached.
    mDeleteKeyEnabled = !mAttributes.mControllerEditMode;
    if (mManager != nullptr)
        mManager->AddAssignmentListener(this);
    if (mPresetManager != nullptr)
        mPresetManager->AddListener(this);
    startTimer(kRowUpdateTimer, kRowUpdateMs);
}

// Undoes the registrations of the constructor and of InitAfterAllGUILoaded, with the same null
// tests, before the rows go. A notification arriving later would work on rows that are being
// destroyed.
MidiAssignmentResultList::~MidiAssignmentResultList()
{
    stopTimer(kRowUpdateTimer);
    if (mAssignButton != nullptr)
        mAssignButton->RemoveListener(static_cast<DeclarativeUI::ISmartComponentListener*>(this));
    if (mPresetManager != nullptr)
        mPresetManager->RemoveListener(this);
    if (mManager != nullptr)
        mManager->RemoveAssignmentListener(this);
    // The rows' editors are children: they go before the component does.
    RowStore::mRows.clear();
    // A parked update may still own a parameter controller that was created with this list as its
    // view, so it is released here along with the rows.
    mPending = {};
    EndSlotLifetime();
}

std::unique_ptr<DeclarativeUI::SmartComponent> MidiAssignmentResultList::Create(const XmlNode& node,
                                                                               const std::string& name,
                                                                               DeclarativeUI::SShared& shared,
                                                                               DeclarativeUI::UIBuilder& builder)
{
    const ResultListAttributes attributes = ResultList::GetResultListAttribute(node, name, shared);
    const MidiAssignmentResultListAttributes listAttributes = MidiAssignmentResultListAttributes::Read(node, name, shared);
    // The builder serves twice: it supplies the two managers now, and its address is kept to
    // create parameter controllers later. It must therefore outlive the list.
    return std::make_unique<MidiAssignmentResultList>(name, attributes, builder.GetPresetManager(),
                                                      builder.GetMidiAssignmentManager(), &builder, listAttributes);
}

// Filters the column before asking the row, because GetColumnText throws on an unknown one. Column
// 5, one past the last, gives an empty string here.
std::string MidiAssignmentResultList::GetRecordCell(const MidiAssignmentRow& record, int column) const
{
    return column >= 0 && column < static_cast<int>(Names::kColumns.size()) ? record.GetColumnText(column)
                                                                           : std::string();
}

// Returns null when there is no builder. Callers have to cope with that: MakeRow then takes the id
// from the configuration, GetColumnText shows an empty title and ChooseParameter skips the
// parameter.
std::unique_ptr<IParameterController> MidiAssignmentResultList::CreateController(std::int32_t paramId)
{
    if (mBuilder == nullptr)
        return nullptr;
    return mBuilder->CreateParameterController(paramId, this, this);
}

bool MidiAssignmentResultList::IsSelected(int row) const
{
    return std::find(mSelectedRows.begin(), mSelectedRows.end(), row) != mSelectedRows.end();
}

// Returns the index of the first row holding exactly this pair, or -1. The result is valid only
// until rows are next added, erased or rebuilt.
int MidiAssignmentResultList::FindRow(std::int32_t cc, std::int32_t ch) const
{
    const auto& rows = RowStore::mRows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].mCc == cc && rows[i].mChannel == ch)
            return static_cast<int>(i);
    return -1;
}

//==============================================================================
// Rows and layout

MidiAssignmentRow MidiAssignmentResultList::MakeRow(std::unique_ptr<IParameterController> controller,
                                                    const MidiAssignmentConfig& config, std::int32_t channel,
                                                    std::int32_t cc)
{
    // Builds a complete row, editors included, from the given configuration. The widgets become
    // children of the list but stay owned by the row, so destroying or overwriting the row also
    // takes them off the screen.
    MidiAssignmentRow row;
    // The id has to be read before the next statement moves the controller away.
    row.mParamId = controller != nullptr ? controller->GetParamId() : config.GetParamId(cc, channel);
    row.mController = std::move(controller);
    row.mChannel = channel;
    row.mCc = cc;
    row.mMin = config.GetMinValue(cc, channel);
    row.mMax = config.GetMaxValue(cc, channel);
    const bool flag = mAttributes.mControllerEditMode;
    // The sliders receive a raw pointer to the controller the row now owns. Moving the row later,
    // as when the vector grows, leaves that object at the same address, so the pointer stays good
    // for as long as the row keeps its controller.
    row.mMinSlider = std::make_unique<MidiMinMaxSlider>(row.mParamId, mManager, row.mController.get(), cc, channel,
                                                        MidiRangeBound::Min, flag);
    row.mMaxSlider = std::make_unique<MidiMinMaxSlider>(row.mParamId, mManager, row.mController.get(), cc, channel,
                                                        MidiRangeBound::Max, flag);
    row.mChannelSelector = std::make_unique<MidiAssignementChannel>(row.mParamId, mManager, cc, channel, flag);
    row.mCcSelector = std::make_unique<MidiAssignementCC>(row.mParamId, mManager, cc, channel, flag);
    // The text is laid out again only when its justification really changes.
    for (SmartComponent* selector : { static_cast<SmartComponent*>(row.mChannelSelector.get()),
                                      static_cast<SmartComponent*>(row.mCcSelector.get()) })
        if (selector->GetTextPart().GetJustification() != juce::Justification::centredLeft)
        {
            selector->GetTextPart().SetJustification(juce::Justification::centredLeft);
            selector->UpdateChildrenBounds();
        }
    row.mCcSelector->GetEditor().setJustification(juce::Justification::centredLeft);
    for (MidiMinMaxSlider* slider : { row.mMinSlider.get(), row.mMaxSlider.get() })
    {
        slider->SetBackgroundColour(juce::Colours::transparentBlack);
        slider->setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
        // The bar stays invisible: only the value text shows.
        slider->SetBarColour(juce::Colour(0x00FFFFFFu));
        slider->GetTextPart().SetColour(juce::Colour(mAttributes.mTextColour));
        slider->GetTextPart().SetJustification(juce::Justification::centred);
        addAndMakeVisible(slider);
    }
    // In edit mode channel and CC can be read but not altered: both selectors are disabled and the
    // CC editor is read-only as well. The range sliders are not disabled here.
    row.mChannelSelector->setEnabled(!flag);
    addAndMakeVisible(row.mChannelSelector.get());
    MidiAssignementCC& box = *row.mCcSelector;
    box.SetEditable(!flag);
    box.GetEditor().setReadOnly(flag);
    box.setEnabled(!flag);
    box.GetEditor().setColour(juce::TextEditor::backgroundColourId, juce::Colour(kEditorHoverColour));
    // The list's text colour, else its drawable's; with neither the box keeps its own.
    if (const juce::Colour drawn = GetTextPart().GetColour(); !mTextActiveColour.isTransparent())
        box.SetTextColour(mTextActiveColour);
    else if (!drawn.isTransparent())
        box.SetTextColour(drawn);
    if (!flag)
        box.setMouseCursor(juce::MouseCursor::IBeamCursor);
    addAndMakeVisible(row.mCcSelector.get());
    return row;
}

void MidiAssignmentResultList::PlaceRangeSlider(MidiMinMaxSlider& slider, const ResultListColumn& column, int y,
                                                int rowHeight)
{
    // Integer division: a row 25 high gives a font size of 12.
    slider.GetTextPart().SetFontSize(static_cast<float>(rowHeight / 2));
    // The margin is taken off both sides, so a column 100 wide with a margin of 10 leaves 80. A
    // column narrower than two margins gets width 0 instead of a negative one, and the height
    // leaves one pixel free between rows.
    slider.setBounds(column.mX + mAttributes.mMargin, y, std::max(0, column.mWidth - 2 * mAttributes.mMargin),
                     std::max(0, rowHeight - 1));
}

// Reads columns 0 and 1 without a range test and relies on LayoutRows having checked the column
// count first.
void MidiAssignmentResultList::PlaceChannelAndCC(MidiAssignmentRow& row, int y, int rowHeight)
{
    if (row.mChannelSelector != nullptr)
    {
        const ResultListColumn& column = mColumns[0];
        row.mChannelSelector->setBounds(column.mX, y, column.mWidth, std::max(0, rowHeight - 1));
    }
    if (row.mCcSelector != nullptr)
    {
        const ResultListColumn& column = mColumns[1];
        row.mCcSelector->SetFont(GetCellFont(), true);
        row.mCcSelector->setBounds(column.mX, y, column.mWidth, rowHeight);
    }
}

// Lets the base class compute the columns, then places each row's widgets in them. The scroll
// argument is turned into mKeepScrollOnResize for the base call only: true clears the flag, false
// sets it. The former value is put back afterwards, so a nested call leaves the outer one's
// setting intact.
void MidiAssignmentResultList::LayoutRows(bool scroll)
{
    const bool keep = mKeepScrollOnResize;
    mKeepScrollOnResize = !scroll;
    ResultList::UpdateChildrenBounds();
    mKeepScrollOnResize = keep;
    // Protects the fixed column indices used below, the highest being 4.
    if (mColumns.size() < Names::kColumns.size())
        return;
    const int rowHeight = GetRowHeight();
    auto& rows = RowStore::mRows;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // The position follows from the index alone, so row 3 at a height of 20 starts at 60.
        // Widgets must be placed again whenever rows are inserted, erased or replaced.
        const int y = static_cast<int>(i) * rowHeight;
        MidiAssignmentRow& row = rows[i];
        // Rows waiting for a controller and rows that lost their assignment have no sliders.
        if (row.mMinSlider != nullptr)
            PlaceRangeSlider(*row.mMinSlider, mColumns[3], y, rowHeight);
        if (row.mMaxSlider != nullptr)
            PlaceRangeSlider(*row.mMaxSlider, mColumns[4], y, rowHeight);
        PlaceChannelAndCC(row, y, rowHeight);
    }
}

void MidiAssignmentResultList::UpdateChildrenBounds()
{
    LayoutRows(true);
}

// Replaces the whole list with what the configuration holds now, ordered by channel and then by
// CC: channel 0 CC 74 comes before channel 1 CC 1. Rows without an assignment disappear, since
// only assigned pairs are visited.
void MidiAssignmentResultList::RebuildRows()
{
    if (mManager == nullptr)
        return;
    const bool flag = mAttributes.mControllerEditMode;
    const MidiAssignmentConfig& config = mManager->GetConfig(flag);
    std::vector<MidiAssignmentRow> rows;
    for (std::int32_t channel = 0; channel < MidiAssignmentConfig::kNbChannels; ++channel)
        for (std::int32_t cc = 0; cc < MidiAssignmentConfig::kNbControllersPerChannel; ++cc)
        {
            // In edit mode a pair must also be editable to be listed.
            if (!config.IsAssigned(cc, channel) || (flag && !config.IsEditable(cc, channel)))
                continue;
            rows.push_back(MakeRow(CreateController(config.GetParamId(cc, channel)), config, channel, cc));
        }
    // A parked update refers to a row of the old list by index, and the new rows already carry the
    // current assignments, so it is dropped.
    mPending = {};
    RowStore::mRows = std::move(rows);
    const int count = RowCount();
    // Selected indices that still exist are kept. With three rows left, a selection of 1 and 4
    // becomes 1.
    std::erase_if(mSelectedRows, [count](int row) { return row >= count; });
    repaint();
    LayoutRows(true);
}

// Removes rows that were added for learning and never received a CC. Rows marked mUnassigned once
// had an assignment and stay visible until the list is rebuilt or hidden. Indices shift here, so
// the caller clears the selection beforehand.
void MidiAssignmentResultList::RemovePendingRows()
{
    auto& rows = RowStore::mRows;
    std::erase_if(rows, [](const MidiAssignmentRow& row) { return row.mCc == -1 && !row.mUnassigned; });
}

// The selection is emptied before the notification, so listeners are handed an empty list.
void MidiAssignmentResultList::ClearSelectionAndRepaint()
{
    mSelectedRows.clear();
    mHighlightedRow = -1;
    NotifySelectionChanged(mSelectedRows);
    repaint();
}

// Applies a parked update before the layout, so that new editors are placed in the same pass, and
// keeps the scroll position.
void MidiAssignmentResultList::Refresh()
{
    ApplyPendingRowUpdate();
    mHoverRow = -1;
    LayoutRows(false);
    repaint();
    ShowReplacedRows();
}

//==============================================================================
// Manager notifications

void MidiAssignmentResultList::OnConfigChanged()
{
    RebuildRows();
}

// Unlike OnConfigChanged, this concerns only a list that shows the controller's configuration.
void MidiAssignmentResultList::OnControllerConfigChanged()
{
    if (mAttributes.mControllerEditMode)
        RebuildRows();
}

// Makes the row of the parameter being learned the selected one, adding a row if there is none. A
// paramId of -1 means nothing is being learned, which leaves the selection empty. Notifications
// for the other configuration are ignored.
void MidiAssignmentResultList::OnLearnTargetChanged(std::int32_t paramId, bool controller)
{
    if (controller != mAttributes.mControllerEditMode)
        return;
    // A row still waiting for its tick shows its assignment before rows move.
    ApplyPendingRowUpdate();
    // Copied because the next call empties mSelectedRows.
    const std::vector<int> remembered = mSelectedRows;
    ClearSelectionAndRepaint();
    RemovePendingRows();
    auto& rows = RowStore::mRows;
    if (paramId == -1)
    {
        LayoutRows(true);
        return;
    }
    // A selection of several rows survives the change of target, while a single selected row is
    // simply replaced. With rows 0, 2 and 3 remembered and the target on row 2, rows 0 and 3 are
    // selected here and row 2 at the end. The bounds test is needed because the list may have
    // become shorter above.
    if (remembered.size() > 1)
        for (const int index : remembered)
            if (index >= 0 && index < RowCount() && rows[static_cast<std::size_t>(index)].mParamId != paramId)
                SelectRow(index);
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [paramId](const MidiAssignmentRow& row) { return row.mParamId == paramId; });
    int index = static_cast<int>(found - rows.begin());
    // The parameter has no assignment yet, so a row without a CC stands in for it until a
    // controller is learned.
    if (found == rows.end())
    {
        rows.push_back(MidiAssignmentRow::MakePendingRow(CreateController(paramId), paramId));
        index = RowCount() - 1;
    }
    SelectRow(index);
    NotifySelectionChanged(mSelectedRows);
    // During a click the row is already under the pointer, and scrolling would move it away. The
    // layout call below keeps the scroll position for the same reason.
    if (!mInHandleRowClick)
        ScrollToRow(index);
    LayoutRows(!mInHandleRowClick);
}

void MidiAssignmentResultList::OnAssignmentChanged(std::int32_t paramId, std::int32_t cc, std::int32_t ch, float min,
                                                   float max, bool controller)
{
    (void) min;
    (void) max;
    // Two lists in different modes can listen to the same manager, and each takes only the changes
    // to its own configuration.
    if (controller != mAttributes.mControllerEditMode)
        return;
    auto& rows = RowStore::mRows;
    // Here -1 means that the pair cc and ch has lost its parameter. The row is kept and shows "-"
    // for both numbers.
    if (paramId == -1)
    {
        const int index = FindRow(cc, ch);
        if (index != -1)
        {
            // Done while the index still names the row and before its contents change.
            DeselectRow(index);
            MidiAssignmentRow& row = rows[static_cast<std::size_t>(index)];
            row.mChannel = -1;
            row.mCc = -1;
            row.mMinSlider.reset();
            row.mMaxSlider.reset();
            // Both selectors must exist, since the branch below writes to both. Resetting them
            // while one is busy would destroy an editor in the middle of its own call.
            const bool busy = row.mChannelSelector != nullptr && row.mCcSelector != nullptr
                           && (row.mChannelSelector->IsBusy() || row.mCcSelector->IsBusy());
            if (busy)
            {
                // The editor that moves the assignment is still running: it finishes first.
                row.mChannelSelector->SetCc(-1);
                row.mCcSelector->SetCc(-1);
            }
            else
            {
                row.mChannelSelector.reset();
                row.mCcSelector.reset();
            }
            // Tells this row from one waiting for learning, which also has a CC of -1, so that
            // RemovePendingRows leaves it in place.
            row.mUnassigned = true;
            repaint();
        }
        LayoutRows(true);
        return;
    }
    auto controllerOfRow = CreateController(paramId);
    // Matches by parameter or by pair. A parameter moved from CC 7 to CC 10 is found by its id,
    // and a pair handed to another parameter is found by its numbers. Either way the existing row
    // is reused.
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const MidiAssignmentRow& row) {
        return row.mParamId == paramId || (row.mCc == cc && row.mChannel == ch);
    });
    if (found == rows.end())
    {
        rows.push_back(MakeRow(std::move(controllerOfRow), mManager->GetConfig(mAttributes.mControllerEditMode), ch, cc));
        // The new assignment alone is selected.
        const int index = RowCount() - 1;
        mSelectedRows = { index };
        NotifySelectionChanged(mSelectedRows);
        ScrollToRow(index);
    }
    else
    {
        // The row is not rebuilt on the spot, because this notification can come from one of its
        // own editors, which the rebuild would destroy. ApplyPendingRowUpdate does it later.
        mPending.mActive = true;
        mPending.mRow = static_cast<int>(found - rows.begin());
        // Kept so that the index can be checked later: if another row has moved there by then, the
        // update is discarded.
        mPending.mRowParamId = found->mParamId;
        mPending.mController = std::move(controllerOfRow);
        mPending.mChannel = ch;
        mPending.mCc = cc;
    }
    LayoutRows(true);
}

// Stores the new range and brings the sliders into line. A pair that is not listed is ignored.
void MidiAssignmentResultList::OnRangeChanged(std::int32_t cc, std::int32_t ch, float min, float max, bool controller)
{
    if (controller != mAttributes.mControllerEditMode)
        return;
    const int index = FindRow(cc, ch);
    if (index == -1)
        return;
    MidiAssignmentRow& row = RowStore::mRows[static_cast<std::size_t>(index)];
    row.mMax = max;
    row.mMin = min;
    // A slider already close to the new value is left alone, as happens when it caused the change
    // itself. At 0.50, a new minimum of 0.505 does nothing, while 0.52 refreshes it.
    constexpr float kTolerance = 0.01f;
    if (row.mMinSlider != nullptr && std::abs(row.mMinSlider->GetValue() - min) > kTolerance)
        row.mMinSlider->Refresh();
    if (row.mMaxSlider != nullptr && std::abs(row.mMaxSlider->GetValue() - max) > kTolerance)
        row.mMaxSlider->Refresh();
    repaint();
}

// The base class runs timers of its own on the same object, so other ids are passed on.
void MidiAssignmentResultList::timerCallback(int timerId)
{
    if (timerId != kRowUpdateTimer)
    {
        ResultList::timerCallback(timerId);
        return;
    }
    ApplyPendingRowUpdate();
}

// Rebuilds the row recorded in mPending. Besides the timer, methods that are about to move or
// erase rows call this first, while the stored index still fits. If a selector is busy the method
// returns with the update still parked, and the next tick tries again. If the row has gone or
// carries another parameter, the update is thrown away.
void MidiAssignmentResultList::ApplyPendingRowUpdate()
{
    if (!mPending.mActive)
        return;
    auto& rows = RowStore::mRows;
    const int index = mPending.mRow;
    if (index >= 0 && index < RowCount() && rows[static_cast<std::size_t>(index)].mParamId == mPending.mRowParamId
        && mManager != nullptr)
    {
        const MidiAssignmentRow& row = rows[static_cast<std::size_t>(index)];
        // The editor that made the change is still running: the tick rebuilds the row.
        if ((row.mChannelSelector != nullptr && row.mChannelSelector->IsBusy())
            || (row.mCcSelector != nullptr && row.mCcSelector->IsBusy()))
            return;
        MidiAssignmentRow fresh = MakeRow(std::move(mPending.mController),
                                          mManager->GetConfig(mAttributes.mControllerEditMode), mPending.mChannel,
                                          mPending.mCc);
        // The assignment destroys the old row's editors, so the busy test above must come first,
        // and the reference to the old row now sees the new content.
        rows[static_cast<std::size_t>(index)] = std::move(fresh);
        if (mSelectedRows.empty())
        {
            SelectRow(index);
            NotifySelectionChanged(mSelectedRows);
        }
        repaint();
        LayoutRows(true);
    }
    mPending = {};
}

//==============================================================================
// Mouse, keys, menus

void MidiAssignmentResultList::mouseUp(const juce::MouseEvent& event)
{
    // A right click on a selected row keeps the selection for the row menu.
    const int row = std::clamp(GetRowAt(event.y), 0, RowCount());
    // The clamp allows RowCount() itself, one past the last row. That index is not in the
    // selection, so a click below the rows does not count as a click on a selected one.
    mRightClickOnSelected = event.mods.isRightButtonDown() && IsSelected(row);
    if (mRightClickOnSelected)
    {
        // The lock covers just the base class's handling of this click. Without it, a right click
        // on one of several selected rows could reduce the selection before the menu opens.
        mSelectionLocked = true;
        ResultList::mouseUp(event);
        mSelectionLocked = false;
    }
    else
        ResultList::mouseUp(event);
    mRightClickOnSelected = false;
}

void MidiAssignmentResultList::HandleRowClick(int clickKind, int row, int x, juce::ModifierKeys modifiers)
{
    // Read by OnLearnTargetChanged, which must not scroll if the click leads to a new learn
    // target.
    mInHandleRowClick = true;
    ResultList::HandleRowClick(clickKind, row, x, modifiers);
    if (clickKind == kRightClick && row >= 0 && row < RowCount())
    {
        const MidiAssignmentRow& clicked = RowStore::mRows[static_cast<std::size_t>(row)];
        juce::PopupMenu::Options options = juce::PopupMenu::Options().withMinimumWidth(200);
        // Rows without an assignment have no slider to attach the menu to, so it opens at the
        // pointer.
        if (clicked.mMinSlider != nullptr)
            options = options.withTargetComponent(clicked.mMinSlider.get());
        else
            options = options.withMousePosition();
        juce::Component::SafePointer<MidiAssignmentResultList> self(this);
        // The id is copied because the reference may not outlive the menu. Together with the index
        // it shows whether the row is still the one clicked.
        const std::int32_t paramId = clicked.mParamId;
        DeclarativeUI::MenuRunner::Show(BuildRowMenu(row), options, [self, row, paramId](int item) {
            // The rows may have changed while the menu was up.
            if (self != nullptr && row < self->RowCount()
                && self->RowStore::mRows[static_cast<std::size_t>(row)].mParamId == paramId)
                self->ApplyRowMenuItem(row, item);
        });
    }
    mInHandleRowClick = false;
}

// The menu is empty for an index outside the list. Absolute and Relative carry a tick for the
// pair's present mode, and Delete is greyed out in edit mode rather than left out.
juce::PopupMenu MidiAssignmentResultList::BuildRowMenu(int row) const
{
    juce::PopupMenu menu;
    if (row < 0 || row >= RowCount())
        return menu;
    const MidiAssignmentRow& clicked = RowStore::mRows[static_cast<std::size_t>(row)];
    const bool flag = mAttributes.mControllerEditMode;
    const bool relative = mManager != nullptr && mManager->GetConfig(flag).IsRelative(clicked.mCc, clicked.mChannel);
    menu.addItem(kMenuAbsolute, juce::String(std::string(Names::kAbsolute)), true, !relative);
    menu.addItem(kMenuRelative, juce::String(std::string(Names::kRelative)), true, relative);
    menu.addItem(kMenuDelete, juce::String(std::string(Names::kDelete)), !flag, false);
    // Changing the parameter needs exactly one selected row with a real pair to hand over.
    if (mSelectedRows.size() == 1 && clicked.mChannel != -1 && clicked.mCc != -1)
        menu.addItem(kMenuChangeParameter, juce::String(std::string(Names::kChangeParameter)));
    return menu;
}

void MidiAssignmentResultList::ApplyRowMenuItem(int row, int item)
{
    if (mManager == nullptr || row < 0 || row >= RowCount())
        return;
    const bool flag = mAttributes.mControllerEditMode;
    auto& rows = RowStore::mRows;
    if (item == kMenuAbsolute || item == kMenuRelative)
    {
        CLog::Log("gui", kLogInfo, std::string(Names::kSetRelativeLog));
        // The mode applies to the whole selection, not just the clicked row. The pairs are copied
        // first, so that the loop does not depend on the rows while the manager is being called.
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        for (const int selected : mSelectedRows)
            if (selected >= 0 && selected < RowCount())
                pairs.emplace_back(rows[static_cast<std::size_t>(selected)].mCc,
                                   rows[static_cast<std::size_t>(selected)].mChannel);
        for (const auto& [cc, ch] : pairs)
            mManager->SetRelative(item == kMenuRelative, cc, ch, flag);
    }
    else if (item == kMenuDelete)
    {
        if (flag)
            return;
        // Taken before the deletion, which empties the selection.
        const bool wasFirst = !mSelectedRows.empty() && mSelectedRows.front() == row;
        DeleteSelectedAssignments();
        if (wasFirst)
            ClearSelectionAndRepaint();
        LayoutRows(true);
    }
    else if (item == kMenuChangeParameter)
    {
        // Copied by value because the rows can change while the parameter menu is open.
        const std::int32_t oldParam = rows[static_cast<std::size_t>(row)].mParamId;
        const std::int32_t cc = rows[static_cast<std::size_t>(row)].mCc;
        const std::int32_t ch = rows[static_cast<std::size_t>(row)].mChannel;
        juce::Component::SafePointer<MidiAssignmentResultList> self(this);
        ChooseParameter([self, row, oldParam, cc, ch](std::int32_t newParam) {
            if (self == nullptr || self->mManager == nullptr)
                return;
            auto& list = self->RowStore::mRows;
            const bool controllerFlag = self->mAttributes.mControllerEditMode;
            const auto other = std::find_if(list.begin(), list.end(), [newParam](const MidiAssignmentRow& shown) {
                return shown.mParamId == newParam;
            });
            // The chosen parameter already has a row elsewhere. Its assignment is removed and that
            // row erased, so the parameter is not listed twice.
            if (other != list.end() && other->mParamId != oldParam)
            {
                const int otherIndex = static_cast<int>(other - list.begin());
                self->mManager->SetMIDICCAssigned(newParam, -1, ch, controllerFlag, false);
                // The notification above may already have changed the rows.
                if (otherIndex < self->RowCount() && list[static_cast<std::size_t>(otherIndex)].mParamId == newParam)
                {
                    list.erase(list.begin() + otherIndex);
                    self->ClearSelectionAndRepaint();
                }
            }
            else if (row < self->RowCount())
                list[static_cast<std::size_t>(row)].mParamId = newParam;
            // A swap of parameters on a kept pair: the host is not told.
            self->mManager->SetMIDICCAssigned(oldParam, -1, ch, controllerFlag, false);
            self->mManager->SetMIDICCAssigned(newParam, cc, ch, controllerFlag, false);
        });
    }
}

void MidiAssignmentResultList::DeleteSelectedAssignments()
{
    if (!mDeleteKeyEnabled || mManager == nullptr)
        return;
    // The selection is the user's: the rebuild below would select a row when none is.
    std::vector<int> selected = mSelectedRows;
    // A rebuild replaces its row in place, so the indices copied above stay correct.
    ApplyPendingRowUpdate();
    // The erase loop needs ascending indices without repeats. A selection of 4, 1, 4 becomes 1, 4
    // and is erased as 4, then 1; a repeated 4 would take a second row with it.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    auto& rows = RowStore::mRows;
    // Removing from the end keeps the lower indices valid.
    std::vector<std::pair<std::int32_t, std::int32_t>> removals;
    for (const int index : selected)
        if (index >= 0 && index < RowCount())
            removals.emplace_back(rows[static_cast<std::size_t>(index)].mParamId,
                                  rows[static_cast<std::size_t>(index)].mChannel);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        if (*it >= 0 && *it < RowCount())
            rows.erase(rows.begin() + *it);
    // The manager is told after the rows have gone. Were they still listed, its notification would
    // find the pair and turn the row into one showing "-". The last argument is true here, unlike
    // in the parameter swap above.
    for (const auto& [paramId, ch] : removals)
        mManager->SetMIDICCAssigned(paramId, -1, ch, false, true);
    ClearSelectionAndRepaint();
    LayoutRows(true);
}

// Offers the assignable parameters of part 0 in a menu and passes the chosen id to the callback.
// The callback is not run when the menu is dismissed or the list has been destroyed meanwhile.
// Without a preset manager an error is logged and the menu has no entries.
void MidiAssignmentResultList::ChooseParameter(std::function<void(std::int32_t)> chosen)
{
    juce::PopupMenu menu;
    std::vector<std::int32_t> ids;
    if (mPresetManager == nullptr)
        CLog::Log("gui", kLogError, "MidiAssignmentResultList ", getName().toStdString(),
                  ": no preset manager to list the parameters");
    else
        for (const std::uint32_t id : mPresetManager->GetPartParamIds(0))
        {
            const auto paramId = static_cast<std::int32_t>(id);
            // This controller exists just to read the parameter's names and is released at the end
            // of the pass.
            const auto controller = CreateController(paramId);
            if (controller == nullptr || !controller->IsMidiAssignable())
                continue;
            ids.push_back(paramId);
            const std::string text = controller->GetMidiPrefixName() + controller->GetTitle();
            // Item numbers start at 1 because JUCE reports 0 for a dismissed menu. The third
            // assignable parameter is therefore item 3 and is read back from ids[2].
            menu.addItem(static_cast<int>(ids.size()), juce::String::fromUTF8(text.c_str()));
        }
    juce::Component::SafePointer<MidiAssignmentResultList> self(this);
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withMousePosition(),
                                    [self, ids, chosen = std::move(chosen)](int item) {
                                        if (self == nullptr || item < 1 || item > static_cast<int>(ids.size()))
                                            return;
                                        chosen(ids[static_cast<std::size_t>(item - 1)]);
                                    });
}

bool MidiAssignmentResultList::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    // The Command key on macOS and Ctrl elsewhere. The shortcut toggles: with every row selected
    // it clears the selection instead.
    if ((code == 'A' || code == 'a') && key.getModifiers().isCommandDown())
    {
        const int count = RowCount();
        if (static_cast<int>(mSelectedRows.size()) == count)
            ClearSelectionAndRepaint();
        else
        {
            mSelectedRows.clear();
            for (int row = 0; row < count; ++row)
                mSelectedRows.push_back(row);
            NotifySelectionChanged(mSelectedRows);
            repaint();
        }
        return true;
    }
    if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey)
    {
        if (mDeleteKeyEnabled && RowCount() > 0)
            DeleteSelectedAssignments();
        // The key counts as handled even if nothing was deleted, so it does not travel on to a
        // parent component.
        return true;
    }
    if (code == juce::KeyPress::escapeKey)
    {
        // Clears the selection and still lets the base class handle the key.
        ClearSelectionAndRepaint();
        return ResultList::keyPressed(key);
    }
    return ResultList::keyPressed(key);
}

// Hiding the assignment list ends MIDI learn and tidies the rows. A list in edit mode is left as
// it is.
void MidiAssignmentResultList::PropagateShownState(bool shown)
{
    ResultList::PropagateShownState(shown);
    if (shown || mAttributes.mControllerEditMode || mManager == nullptr)
        return;
    // A row whose assignment is being moved can have a CC of -1 while its new pair is still
    // parked. Applying the update first keeps it from being erased below.
    ApplyPendingRowUpdate();
    mManager->SetMidiLearnMode(false);
    mManager->SelectParamForMidiLearn(-1, false);
    ClearSelectionAndRepaint();
    // Broader than RemovePendingRows: rows that lost their assignment go too, so they are no
    // longer there when the list is shown again.
    std::erase_if(RowStore::mRows, [](const MidiAssignmentRow& row) { return row.mCc == -1; });
    LayoutRows(true);
}

void MidiAssignmentResultList::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    ResultList::InitAfterAllGUILoaded(shared);
    // The button is looked up by name here, not in the constructor, because it belongs to another
    // part of the interface that must be loaded first.
    mAssignButton = &shared.GetRequiredComponentAs<Button>(std::string(Names::kAssignButton), getName().toStdString(),
                                                          "");
    mAssignButton->AddListener(static_cast<DeclarativeUI::ISmartComponentListener*>(this));
    Refresh();
}

void MidiAssignmentResultList::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                                       const juce::MouseEvent& event)
{
    if (component == nullptr || component != mAssignButton)
        return;
    juce::Component::SafePointer<MidiAssignmentResultList> self(this);
    // The choice is only reported to the manager. The row appears through OnLearnTargetChanged.
    ChooseParameter([self](std::int32_t paramId) {
        if (self != nullptr && self->mManager != nullptr)
            self->mManager->SelectParamForMidiLearn(paramId, self->mAttributes.mControllerEditMode);
    });
    // The menu took the pointer: the button would keep its hover look.
    mAssignButton->mouseExit(event.withNewPosition(juce::Point<float>(-1.0f, -1.0f)));
}

void MidiAssignmentResultList::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // Forgetting the button keeps the destructor from calling RemoveListener on a deleted object.
    if (component != nullptr && component == mAssignButton)
        mAssignButton = nullptr;
}

} // namespace Corvell::JuceCorvellLib
