#pragma once

// The two slot sets of a controller as the tests fill them: the live one the host sees and
// the staging one a preset load builds.

#include "wrapperlib/src/VST3/BaseController.h"

#include <cstdint>

namespace KeystrandTest
{

/** The calling thread sees the staging slots, as the preset loader's thread does. */
class StagingThreadScope
{
public:
    explicit StagingThreadScope(Corvell::WrapperLib::BaseController& controller) : mController(controller)
    {
        Corvell::WrapperLib::BaseController::SetPresetLoadingThreadMark(true);
        mController.SetLoaderStagingMode(1);
    }
    ~StagingThreadScope()
    {
        mController.SetLoaderStagingMode(0);
        Corvell::WrapperLib::BaseController::SetPresetLoadingThreadMark(false);
    }
    StagingThreadScope(const StagingThreadScope&) = delete;
    StagingThreadScope& operator=(const StagingThreadScope&) = delete;

private:
    Corvell::WrapperLib::BaseController& mController;
};

/** The parameters of instrument `key` in the live `slot`. */
inline void LoadLiveSlot(Corvell::WrapperLib::BaseController& controller, uint32_t slot, int32_t key)
{
    controller.AddParameters(controller.GetSlotLookup(slot), controller.GetReservedParamTable(false), key);
}

/** The parameters of instrument `key` in the staging `slot`. */
inline void LoadStagingSlot(Corvell::WrapperLib::BaseController& controller, uint32_t slot, int32_t key)
{
    StagingThreadScope staging(controller);
    controller.AddParameters(controller.GetSlotDataView(slot), controller.GetReservedParamTable(true), key);
}

} // namespace KeystrandTest
