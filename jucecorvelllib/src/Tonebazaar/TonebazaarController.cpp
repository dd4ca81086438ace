#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

namespace Corvell::JuceCorvellLib
{

TonebazaarController::TonebazaarController(const std::string& databasePath, IPresetManager* presetManager,
                                           const std::vector<std::string>& instrumentNames)
    : PresetBrowserController(databasePath, presetManager, instrumentNames)
{
}

TonebazaarController::~TonebazaarController()
{
    stopTimer(0);
    StopPendingTask();
}

Database* TonebazaarController::FindDatabase() noexcept
{
    PresetBrowserModel* model = GetModel();
    return model != nullptr ? &model->GetDatabase() : nullptr;
}

int TonebazaarController::CollectRows(void* data, int columnCount, char** values, char**)
{
    auto& rows = *static_cast<std::vector<Row>*>(data);
    Row row;
    row.reserve(static_cast<size_t>(columnCount));
    for (int i = 0; i < columnCount; ++i)
        row.push_back(values[i] != nullptr ? std::optional<std::string>(values[i]) : std::nullopt);
    rows.push_back(std::move(row));
    return 0;
}

} // namespace Corvell::JuceCorvellLib
