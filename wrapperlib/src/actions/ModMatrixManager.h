#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"
#include "wrapperlib/src/actions/PresetListenerRegistration.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Corvell::WrapperLib
{

/** Translates the editor's modulation matrix (row source selectors, column destination
    selectors, cell amounts) into the engine's matrix of one amount per (source, destination)
    pair. An engine amount is the sum of the plain values of every cell whose row selects
    that source and whose column selects that destination, as 0.5 + sum / 2 clamped to [0, 1].
    @code
    <modmatrixmanager nb-rows="4" nb-cols="4" engine-src="8" engine-dest="6">
        <first_amount param="EngineAmount0"/> <first_gui_src param="RowSource0"/>
        <first_gui_dest param="ColumnDest0"/> <gui_amounts param="Cell0" nb_amounts="16"/>
    </modmatrixmanager>
    @endcode
    Changes during a preset load or a state restore are ignored; OnPresetLoaded rebuilds all.
*/
class ModMatrixManager : public IParamAction, public JuceCorvellLib::IPresetManager::IListener
{
public:
    /** Row and column of one editor cell. */
    struct Cell
    {
        uint32_t mRow;
        uint32_t mColumn;
    };

    /** Counts and first ids of both matrices. */
    struct Layout
    {
        uint32_t mRows = 0;
        uint32_t mColumns = 0;
        uint32_t mEngineSources = 0;
        uint32_t mEngineDestinations = 0;
        uint32_t mFirstEngineAmount = 0;
        uint32_t mFirstSourceSelector = 0;
        uint32_t mFirstDestinationSelector = 0;
    };

    using AmountMap = std::unordered_map<uint32_t, Cell>;
    using CellMap = std::unordered_map<uint32_t, uint32_t>;

    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    /** Throws CException when an engine amount is saved in presets; registers nothing then. */
    ModMatrixManager(const Layout& layout, IParamManager* manager, IActionsController* controller,
                     AmountMap amounts, CellMap cells);
    ~ModMatrixManager() override;

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    /** Resets every engine amount, re-reads every selector and recomputes from the cells. */
    void OnPresetLoaded() noexcept override;
    void OnPresetListChanged() override {}

    /** First engine amount + destination x engine sources + source; throws when out of range. */
    uint32_t GetEngineAmountParamId(uint32_t source, uint32_t destination) const;

    const AmountMap& GetAmountMap() const noexcept { return mAmounts; }
    const CellMap& GetCellMap() const noexcept { return mCells; }

private:
    using Selection = std::optional<uint32_t>;

    void OnSourceSelectorChanged(uint32_t row, float value);
    void OnDestinationSelectorChanged(uint32_t column, float value);
    void UpdateEngineAmount(uint32_t row, uint32_t column);
    void SetEngineAmount(uint32_t source, uint32_t destination, float value);
    float SelectorValue(uint32_t id);

    Layout mLayout;
    IParamManager* mManager;
    IActionsController* mController;
    std::vector<Selection> mRowSelections;
    std::vector<Selection> mColumnSelections;
    AmountMap mAmounts;
    CellMap mCells;
    bool mReady = false;
    PresetListenerRegistration mPresetRegistration; ///< last: unregisters first
};

} // namespace Corvell::WrapperLib
