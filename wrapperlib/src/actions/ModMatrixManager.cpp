/*
 * Turns edits of a grid of row selectors, column selectors and cell amounts into one parameter per
 * engine source and destination pair. Create reads the layout and cell ids from XML, and the
 * constructor registers the object for parameter and preset notifications. A selector change
 * stores the new selection first, then recomputes the pairs it left and the pairs it joined; a
 * cell change recomputes the single pair its row and column select. Both paths end in
 * UpdateEngineAmount, which sums the contributing cells. OnPresetLoaded rebuilds the selections
 * and amounts from the parameters, because edits arriving during a load are skipped.
 */
#include "wrapperlib/src/actions/ModMatrixManager.h"

#include "basictools/log/CLog.h"
#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/actions/ActionGuard.h"
#include "wrapperlib/src/actions/IActionsController.h"
#include "wrapperlib/src/actions/ParamAccess.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Corvell::WrapperLib
{
namespace
{

constexpr std::string_view kActionName = "[ModMatrixManager]";
// Shared by the helpers below, so their exceptions name Create as the place of failure.
constexpr const char* kCreateSite = "Corvell::WrapperLib::ModMatrixManager::Create";
// Bounds the loops and the cell keys of a declaration from an instrument file.
constexpr double kMaxCount = 4096.0;

/** A count or an index read from an expression attribute, truncated; refused outside [0, kMaxCount]. */
uint32_t ReadCount(const JuceCorvellLib::XmlNode& element, std::string_view name,
                   const JuceCorvellLib::BasicShared& constants)
{
    const std::string text = xml_tools::GetRequiredAttribute(&element, name);
    // Truncation comes before the range test, so 2.9 counts as 2 and -0.5 becomes zero and is
    // accepted.
    const double value = std::trunc(ArithmeticExpression::EvaluateOrThrow(text, constants.mNumericConstants));
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too.
    if (!(value >= 0.0 && value <= kMaxCount))
        throw CException("[ModMatrixManager] " + std::string(name) + " out of range: " + text, kCreateSite, __LINE__);
    return static_cast<uint32_t>(value);
}

// Returns the first child of that name and throws when there is none, so Create can use the result
// without a null test.
JuceCorvellLib::XmlNode& RequireChild(const JuceCorvellLib::XmlNode& element, const char* name)
{
    auto* child = element.first_node(name);
    if (child == nullptr)
        throw CException("[ModMatrixManager] node " + std::string(name) + " missing", kCreateSite, __LINE__);
    return *child;
}

/** (N + 1) equal parts of the selector's range: the first means none, part k engine index k - 1. */
std::optional<uint32_t> SelectionOf(float value, uint32_t choices)
{
    // With 8 choices the range has 9 parts: 0.1 scales to 0.9 and means none, 0.5 scales to 4.5,
    // part 4, engine index 3.
    const float scaled = static_cast<float>(choices + 1) * value;
    // The negated comparison also turns NaN into no selection.
    if (!(scaled >= 1.0f))
        return std::nullopt;
    // At value 1.0 the scaled number is choices + 1, one part too far; with 8 choices the minimum
    // brings 9 back to 8, engine index 7.
    const auto part = static_cast<uint32_t>(std::min(std::trunc(scaled), static_cast<float>(choices)));
    return part - 1;
}

} // namespace

std::unique_ptr<IParamAction> ModMatrixManager::Create(const ActionCreatorContext& context)
{
    const JuceCorvellLib::XmlNode& element = *context.mElement;
    const JuceCorvellLib::BasicShared& constants = context.Constants();

    Layout layout;
    layout.mRows = ReadCount(element, "nb-rows", constants);
    layout.mColumns = ReadCount(element, "nb-cols", constants);
    layout.mEngineSources = ReadCount(element, "engine-src", constants);
    layout.mEngineDestinations = ReadCount(element, "engine-dest", constants);

    JuceCorvellLib::XmlNode& firstAmount = RequireChild(element, "first_amount");
    JuceCorvellLib::XmlNode& firstSource = RequireChild(element, "first_gui_src");
    JuceCorvellLib::XmlNode& firstDestination = RequireChild(element, "first_gui_dest");
    // Only the first id of each group is declared. The rest are reached by adding an offset, so
    // the parameters of a group must have consecutive ids.
    layout.mFirstEngineAmount = context.Resolve(xml_tools::GetRequiredAttribute(&firstAmount, "param"));
    layout.mFirstSourceSelector = context.Resolve(xml_tools::GetRequiredAttribute(&firstSource, "param"));
    layout.mFirstDestinationSelector = context.Resolve(xml_tools::GetRequiredAttribute(&firstDestination, "param"));

    if (element.first_node("gui_amounts") == nullptr)
        throw CException("[ModMatrixManager] must declare at least one gui_amounts node", kCreateSite, __LINE__);

    // Two views of the same cells: amounts finds the cell of a changed parameter, cells finds the
    // parameter at a grid position when a sum is built.
    AmountMap amounts;
    CellMap cells;
    uint32_t row = 0;
    uint32_t column = 0;
    for (auto* run = element.first_node("gui_amounts"); run != nullptr; run = run->next_sibling("gui_amounts"))
    {
        // Both start indices are optional. One that is present moves its coordinate; one that is
        // absent leaves the coordinate as the loop last set it.
        if (xml_tools::FindAttribute(run, "source_index") != nullptr)
            row = ReadCount(*run, "source_index", constants);
        if (xml_tools::FindAttribute(run, "dest_index") != nullptr)
            column = ReadCount(*run, "dest_index", constants);
        const uint32_t first = context.Resolve(xml_tools::GetRequiredAttribute(run, "param"));
        const uint32_t count = ReadCount(*run, "nb_amounts", constants);
        for (uint32_t i = 0; i < count; ++i)
        {
            // A cell outside the declared matrix would address rows and columns that do not exist.
            if (row < layout.mRows && column < layout.mColumns)
            {
                // try_emplace keeps the first entry: a parameter met twice keeps its first cell,
                // and a cell claimed twice keeps its first parameter.
                amounts.try_emplace(first + i, Cell { row, column });
                // The key is row-major, so with 4 columns row 2, column 1 is key 9.
                // UpdateEngineAmount must build its lookup key the same way.
                cells.try_emplace(row * layout.mColumns + column, first + i);
            }
            else
                CLog::LogError("description", kActionName, " amount ", first + i, " outside the matrix at row ", row,
                               ", column ", column, "; ignored");
            // A run flows on into the next row: with 4 columns, 4 amounts starting at column 2 of
            // row 0 fill (0,2), (0,3), (1,0) and (1,1). Ignored cells advance the position as
            // well.
            if (++column >= layout.mColumns)
            {
                column = 0;
                ++row;
            }
        }
        ++row;
    }

    return std::make_unique<ModMatrixManager>(layout, context.ParamManager(), context.Controller(), std::move(amounts),
                                              std::move(cells));
}

// All selections start as none, so a cell edit writes nothing until a selector change or a preset
// load has filled both its row and its column.
ModMatrixManager::ModMatrixManager(const Layout& layout, IParamManager* manager, IActionsController* controller,
                                   AmountMap amounts, CellMap cells)
    : mLayout(layout),
      mManager(manager),
      mController(controller),
      mRowSelections(layout.mRows),
      mColumnSelections(layout.mColumns),
      mAmounts(std::move(amounts)),
      mCells(std::move(cells))
{
    if (mManager != nullptr)
    {
        // Checked before any registration, so a refused declaration leaves nothing behind.
        const uint32_t engineAmounts = mLayout.mEngineSources * mLayout.mEngineDestinations;
        // Engine amounts are derived values that OnPresetLoaded recomputes from selectors and
        // cells, so a stored copy is refused. With 8 sources and 6 destinations this checks 48
        // consecutive ids.
        for (uint32_t i = 0; i < engineAmounts; ++i)
            if (mManager->GetParamDescriptor(mLayout.mFirstEngineAmount + i).HasFlag(ParamFlags::kSavedInPreset))
                throw CException("[ModMatrixManager] engine amounts parameter must not be saved in preset. Use "
                                 "notsedmodified=1",
                                 "Corvell::WrapperLib::ModMatrixManager::ModMatrixManager", __LINE__);

        for (uint32_t row = 0; row < mLayout.mRows; ++row)
            mManager->AddParamListener(mLayout.mFirstSourceSelector + row, this);
        for (uint32_t column = 0; column < mLayout.mColumns; ++column)
            mManager->AddParamListener(mLayout.mFirstDestinationSelector + column, this);
        for (const auto& [id, cell] : mAmounts)
            mManager->AddParamListener(id, this);
    }
    if (mController != nullptr)
        mPresetRegistration.Register(mController->GetPresetManager(), this);
    // Until this is set, ParamChangedNotification and OnPresetLoaded return at once, so a call
    // arriving during registration cannot act on a half-built object.
    mReady = true;
}

ModMatrixManager::~ModMatrixManager() = default;

uint32_t ModMatrixManager::GetEngineAmountParamId(uint32_t source, uint32_t destination) const
{
    constexpr const char* kSite = "Corvell::WrapperLib::ModMatrixManager::GetEngineAmountParamId";
    if (source >= mLayout.mEngineSources)
        throw CException("[ModMatrixManager] out of range src index.", kSite, __LINE__);
    if (destination >= mLayout.mEngineDestinations)
        throw CException("[ModMatrixManager] out of range dest index.", kSite, __LINE__);
    // Sources vary fastest: with 8 sources, destination 2 and source 3 lie 19 ids after the first
    // amount. The two checks above matter because a source that is too large would otherwise land
    // in the next destination's block.
    return mLayout.mFirstEngineAmount + destination * mLayout.mEngineSources + source;
}

void ModMatrixManager::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    // The change source filters writes tagged as load or restore; the controller's flags below
    // also stop edits with other tags that arrive during such a phase or while a GUI is being
    // built.
    if (!mReady || mManager == nullptr || changeSource == ChangeSource::kStateRestore ||
        changeSource == ChangeSource::kPresetLoad)
        return;
    if (mController != nullptr &&
        (mController->IsPresetLoading() || mController->IsRestoringState() || mController->IsAnySlotBuildingGui()))
        return;
    RunActionGuarded(kActionName, [&] {
        // The lower bound is tested before the subtraction because the ids are unsigned: a smaller
        // id would wrap to a huge offset. A selector value that is not a float counts as 0, which
        // selects nothing.
        if (id >= mLayout.mFirstSourceSelector && id - mLayout.mFirstSourceSelector < mLayout.mRows)
            OnSourceSelectorChanged(id - mLayout.mFirstSourceSelector, value.IsFloat() ? value.GetFloat() : 0.0f);
        else if (id >= mLayout.mFirstDestinationSelector && id - mLayout.mFirstDestinationSelector < mLayout.mColumns)
            OnDestinationSelectorChanged(id - mLayout.mFirstDestinationSelector,
                                         value.IsFloat() ? value.GetFloat() : 0.0f);
        else if (const auto found = mAmounts.find(id); found != mAmounts.end())
            UpdateEngineAmount(found->second.mRow, found->second.mColumn);
    });
}

void ModMatrixManager::OnSourceSelectorChanged(uint32_t row, float value)
{
    // The old selection is kept because the pairs it fed must be corrected after the row has moved
    // away from it.
    const Selection old = mRowSelections[row];
    mRowSelections[row] = SelectionOf(value, mLayout.mEngineSources);
    // Counted after the new selection is stored, so this row is included only if the selector
    // moved within the same part.
    const auto stillUsed = std::count(mRowSelections.begin(), mRowSelections.end(), old);
    for (uint32_t column = 0; column < mLayout.mColumns; ++column)
    {
        if (!mColumnSelections[column])
            continue;
        if (old)
        {
            // No row feeds the old source any more, so its amount goes to 0.5, the value of an
            // empty sum. Otherwise the rows still selecting it are recomputed without this row's
            // cells.
            if (stillUsed == 0)
                SetEngineAmount(*old, *mColumnSelections[column], 0.5f);
            else
                for (uint32_t other = 0; other < mLayout.mRows; ++other)
                    if (mRowSelections[other] == old)
                        UpdateEngineAmount(other, column);
        }
        // The joined pair is recomputed in full rather than adjusted, because other rows may
        // already feed the same source.
        if (mRowSelections[row])
            UpdateEngineAmount(row, column);
    }
}

void ModMatrixManager::OnDestinationSelectorChanged(uint32_t column, float value)
{
    // Mirror of OnSourceSelectorChanged with rows and columns exchanged; a change to the order of
    // steps in one is needed in the other.
    const Selection old = mColumnSelections[column];
    mColumnSelections[column] = SelectionOf(value, mLayout.mEngineDestinations);
    const auto stillUsed = std::count(mColumnSelections.begin(), mColumnSelections.end(), old);
    for (uint32_t row = 0; row < mLayout.mRows; ++row)
    {
        if (!mRowSelections[row])
            continue;
        if (old)
        {
            if (stillUsed == 0)
                SetEngineAmount(*mRowSelections[row], *old, 0.5f);
            else
                for (uint32_t other = 0; other < mLayout.mColumns; ++other)
                    if (mColumnSelections[other] == old)
                        UpdateEngineAmount(row, other);
        }
        if (mColumnSelections[column])
            UpdateEngineAmount(row, column);
    }
}

// Recomputes the whole pair that this cell feeds, not just the cell's share, so calling it for
// several cells of one pair repeats the same result. A cell whose row or column selects nothing
// writes nothing.
void ModMatrixManager::UpdateEngineAmount(uint32_t row, uint32_t column)
{
    if (row >= mLayout.mRows || column >= mLayout.mColumns)
        return;
    const Selection source = mRowSelections[row];
    const Selection destination = mColumnSelections[column];
    if (!source || !destination)
        return;

    // Several rows may select one source and several columns one destination, so the full grid is
    // scanned for matching cells. Positions without a declared parameter add nothing.
    double sum = 0.0;
    for (uint32_t r = 0; r < mLayout.mRows; ++r)
    {
        if (mRowSelections[r] != source)
            continue;
        for (uint32_t c = 0; c < mLayout.mColumns; ++c)
        {
            if (mColumnSelections[c] != destination)
                continue;
            const auto cell = mCells.find(r * mLayout.mColumns + c);
            if (cell == mCells.end())
                continue;
            const float normalized = GetParamNormalizedValue(*mManager, cell->second);
            // The sum uses mapped values, not normalized ones, so a cell can lower the amount when
            // its mapping yields negative numbers.
            sum += static_cast<double>(mManager->GetParamDescriptor(cell->second).mMapping.Map(normalized));
        }
    }
    // Sum 0 gives the neutral 0.5; cells of 0.5 and 0.25 give 0.875; a sum of 1.4 would give 1.2
    // and is clamped to 1.
    SetEngineAmount(*source, *destination, static_cast<float>(std::clamp((sum + 1.0) * 0.5, 0.0, 1.0)));
}

void ModMatrixManager::SetEngineAmount(uint32_t source, uint32_t destination, float value)
{
    // The returned success flag is not used, so a refused write is logged and the calling loop
    // goes on with the next pair.
    SetParamValueOrLog(*mManager, ChangeSource::kShell, GetEngineAmountParamId(source, destination),
                       ParamValue(value), kActionName);
}

float ModMatrixManager::SelectorValue(uint32_t id)
{
    const ParamValue& value = mManager->GetParamInterface(id).GetValue();
    return value.GetFloat();
}

void ModMatrixManager::OnPresetLoaded() noexcept
{
    if (!mReady || mManager == nullptr)
        return;
    RunActionGuarded(kActionName, [&] {
        // The reset comes first because the pass over the cells touches only selected pairs; any
        // other pair would keep its amount from before the load.
        for (uint32_t source = 0; source < mLayout.mEngineSources; ++source)
            for (uint32_t destination = 0; destination < mLayout.mEngineDestinations; ++destination)
                SetEngineAmount(source, destination, 0.5f);
        // Both selection lists must be complete before the first cell is evaluated, since each sum
        // looks at all rows and all columns.
        for (uint32_t row = 0; row < mLayout.mRows; ++row)
            mRowSelections[row] = SelectionOf(SelectorValue(mLayout.mFirstSourceSelector + row), mLayout.mEngineSources);
        for (uint32_t column = 0; column < mLayout.mColumns; ++column)
            mColumnSelections[column] =
                SelectionOf(SelectorValue(mLayout.mFirstDestinationSelector + column), mLayout.mEngineDestinations);
        for (const auto& [id, cell] : mAmounts)
            UpdateEngineAmount(cell.mRow, cell.mColumn);
    });
}

} // namespace Corvell::WrapperLib
