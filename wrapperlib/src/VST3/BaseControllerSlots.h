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
#include "wrapperlib/src/VST3/SlotPropertiesBlock.h"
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

namespace Corvell::JuceCorvellLib
{
class IMessagePopup;
class MessageManager;
}

namespace Corvell::WrapperLib
{

class ParameterNotifier;
struct SampleExportParameters;
struct SlotSendCallback;

/** The product's builder of a slot's editor; the controller keeps one per slot. */
class IProductUIBuilder
{
public:
    virtual ~IProductUIBuilder() = default;

    // Built components
    /** The message popup registered under `name`; null when there is none or it is of
        another kind. */
    virtual JuceCorvellLib::IMessagePopup* FindMessagePopup(const std::string& name)
    {
        (void) name;
        return nullptr;
    }
    /** The view's message manager; null before the view is built. */
    virtual JuceCorvellLib::MessageManager* GetSlotMessageManager() const noexcept { return nullptr; }
};

/** Swap states of a slot's engine: the requesting thread writes 1, the audio thread moves
    it to 2 and 3, the message-thread timer back to 0. */
enum SlotSwapState : int32_t
{
    kSwapIdle = 0,
    kSwapRequested = 1,
    kSwapRunning = 2,
    kSwapDone = 3,
    kSwapReleasing = 4 ///< the timer hands the parked engine back
};

/** Fade request states of a slot: requested by the UI side, run and finished by the audio thread. */
enum SlotFadeRequest : int32_t
{
    kFadeIdle = 0,
    kFadeRequested = 1,
    kFading = 2,
    kFaded = 3
};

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
    SlotPropertyMaps mProperties; ///< saved with the plug-in state
    /** Set by requests from any thread, cleared on the message thread. */
    std::atomic<bool> mNotificationPending { false };
    bool mProcessorSwapPending = false;
    bool mMappingSwapPending = false;
    /** Read by actions on other threads while the slot is rebuilt. */
    std::atomic<bool> mBusy { false };
    std::atomic<bool> mBuildingGui { false };

    // Engine swap (shared with the audio thread: the requested key is written before the
    // swap state goes to 1, so the audio thread reads a complete request).
    bool mEnginePreloaded = false;
    std::atomic<int32_t> mSwapState { kSwapIdle };
    std::atomic<int32_t> mFadeRequest { kFadeIdle };
    std::atomic<int32_t> mRequestedKey { 0 };
    int32_t mPreviousKey = 0;
    int32_t mCurrentKey = 0;

    std::unique_ptr<IProductUIBuilder> mUIBuilder;
    bool mInstrumentChanging = false;
    bool mInstrumentChanged = false;
};

/** Marks a slot busy for its lifetime; the mark is cleared also when the work throws. */
class SlotBusyScope
{
public:
    explicit SlotBusyScope(SlotRecord& slot) noexcept : mSlot(slot) { mSlot.mBusy.store(true, std::memory_order_release); }
    ~SlotBusyScope() { mSlot.mBusy.store(false, std::memory_order_release); }
    SlotBusyScope(const SlotBusyScope&) = delete;
    SlotBusyScope& operator=(const SlotBusyScope&) = delete;

private:
    SlotRecord& mSlot;
};

/** A slot's GUI-building mark for the length of one scope; a mark set before stays. */
class ScopedGuiBuilding
{
public:
    explicit ScopedGuiBuilding(std::atomic<bool>& flag) noexcept : mFlag(flag), mWasSet(flag.exchange(true)) {}
    ~ScopedGuiBuilding()
    {
        if (!mWasSet)
            mFlag.store(false);
    }

    ScopedGuiBuilding(const ScopedGuiBuilding&) = delete;
    ScopedGuiBuilding& operator=(const ScopedGuiBuilding&) = delete;

private:
    std::atomic<bool>& mFlag;
    const bool mWasSet;
};

/** Engine output values, double-buffered per slot: the audio thread fills the back lists,
    sets the ready mark, and the message thread exchanges the sets under the output locks. */
struct EngineOutputLists
{
    static constexpr size_t kCapacity = 256;
    struct Record
    {
        uint32_t mEngineParamId = 0;
        float mValue = 0.0f;
        int32_t mStepCount = 0;
    };
    struct List
    {
        std::array<Record, kCapacity> mRecords {};
        size_t mCount = 0;
    };
    /** [set][slot][0 parameter outputs, 1 display-only outputs] */
    std::array<std::array<std::array<List, 2>, 3>, 2> mSets {};
    std::atomic<int32_t> mBack { 1 };
    std::atomic<bool> mReady { false };
    std::array<std::atomic<int32_t>, 3> mLocks {};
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
