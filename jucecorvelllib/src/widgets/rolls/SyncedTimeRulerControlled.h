#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/widgets/rolls/SyncedTimeRuler.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A synced ruler whose resolution follows a discrete parameter; its length counts
    thirty-seconds of a bar. */
class SyncedTimeRulerControlled : public SyncedTimeRuler, public DeclarativeUI::IViewControlled
{
public:
    SyncedTimeRulerControlled(const std::string& name, int rulerHeight, float defaultZoom, int length,
                              DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId);

    void UpdateViewFromModel(std::int32_t paramId) override;

private:
    std::int32_t mParamId;
};

} // namespace Corvell::JuceCorvellLib
