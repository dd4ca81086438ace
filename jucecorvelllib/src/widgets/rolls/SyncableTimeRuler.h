#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/widgets/rolls/SyncedTimeRuler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A synced ruler whose first parameter switches between the grid (any index but 0) and the
    plain number scale. */
class SyncableTimeRuler : public SyncedTimeRuler, public DeclarativeUI::IViewControlled
{
public:
    SyncableTimeRuler(const std::string& name, int rulerHeight, float defaultZoom, int resolution, int length,
                      DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);

    void UpdateViewFromModel(std::int32_t paramId) override;
    void PaintComponent(juce::Graphics& g) override;
    bool IsSynced() const noexcept { return mSynced; }

private:
    std::vector<std::int32_t> mParamIds;
    bool mSynced = false;
};

} // namespace Corvell::JuceCorvellLib
