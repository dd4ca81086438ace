#pragma once

/** The controller's record of one processor slot (three live and three staging per
    controller), and the lookup record that names a slot to the parameter operations.
    @code
    SlotLookup lookup = controller.GetSlotLookup(0);
    if (BaseParameter* p = controller.FindParamInSlot(id, lookup)) ...
    @endcode
*/

#include "wrapperlib/src/Params/InternalParam.h"
#include "wrapperlib/src/Params/Preferences.h"
#include "wrapperlib/src/Params/VstParam.h"
#include "wrapperlib/src/actions/ActionsBuilder.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Steinberg::Vst
{
class ParameterContainer;
}

namespace Corvell::WrapperLib
{

class ParameterNotifier;

/** One value the controller forces onto a slot's engine after its regular values. */
struct ForcedSlotValue
{
    uint32_t mId = 0xFFFFFFFFu;
    float mValue = 0.0f;
};

struct SlotRecord
{
    int32_t mInstrumentKey = 0; ///< 0: empty slot
    std::string mInstrumentUI;
    std::vector<std::unique_ptr<InternalParam>> mInternalParameters; ///< by internal index
    std::vector<std::unique_ptr<VstParam>> mVstParameters;           ///< slots 1 and 2 only
    SlotActions mActions;
    Preferences mPreferences;
    std::array<std::optional<ForcedSlotValue>, 3> mForcedValues;
    std::map<std::string, std::string> mProperties;
    bool mNotificationPending = false;
    bool mProcessorSwapPending = false;
    bool mMappingSwapPending = false;
    /** Read by actions on other threads while the slot is rebuilt. */
    std::atomic<bool> mBusy { false };
    std::atomic<bool> mBuildingGui { false };
};

/** Which slot record and parameter container a parameter operation works on. */
struct SlotLookup
{
    uint32_t mSlotId = 0;
    SlotRecord* mSlot = nullptr;
    /** The host-visible parameters (slot 0); null for the other slots. */
    Steinberg::Vst::ParameterContainer* mVstParameters = nullptr;
    ParameterNotifier* mNotifier = nullptr;
    bool mStaging = false;
};

} // namespace Corvell::WrapperLib
