#pragma once

#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class IActionsController;
class IParamManager;

/** Keeps the polyphony of a processor slot within the limits the actions XML sets per
    instrument: hands the voice maximum, budget and CPU ceiling to the engine through reserved
    parameters, forces fixed parameters, and shows on a display parameter how many voices can
    really play (a polyphony step times the unison count may not exceed the maximum).
    @code
    <poly_limiter slot_id="0" poly_display_param="PolyDisplay">
        <instrument name="Keystrand" poly_param="Poly" unison_param="Unison"
                    max_voices_single="64" max_voices_multi="32">
            <param name="Quality" scaled_value="2"/>
        </instrument>
    </poly_limiter>
    @endcode
    Idle until the controller calls SetInstrument. Message thread only; the values it writes
    go through the edit path under its own change source, so it never reacts to them.
*/
class PolyLimiter : public IParamAction
{
public:
    /** A parameter forced to a plain value when the instrument is applied. */
    struct FixedParam
    {
        std::string mName;
        float mScaledValue = 0.0f;
    };

    /** The limits of one instrument in one mode. */
    struct Configuration
    {
        std::string mPolyParam;
        std::string mPolySwitchParam;
        bool mPolySwitchInverted = false; ///< from "poly_off_param": on while below 0.5
        std::string mUnisonParam;
        std::string mUnisonSwitchParam;
        std::string mOutputPolyParam;
        int32_t mMaxVoices = 0; ///< 0 or less: no limit
        int32_t mBudget = 0;
        float mMaxAllowedCpu = 0.0f; ///< percent
        std::vector<FixedParam> mFixedParams;
    };

    /** Instrument key -> configuration 0 (single mode) and 1 (multi mode). */
    using Limits = std::map<uint32_t, std::array<Configuration, 2>>;

    /** Reserved parameter indices the limits travel through. */
    static constexpr uint32_t kReservedPolyLimiter = 16;
    static constexpr uint32_t kReservedPolyBudget = 17;
    static constexpr uint32_t kReservedPolyMaxAllowedCpu = 18;
    static constexpr uint32_t kSlotCount = 3;

    /** Reads the element; throws CException for an unknown instrument, half of a
        "_single"/"_multi" pair, a missing attribute, a bad expression or a slot out of range. */
    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    /** The configuration map of an element, as Create reads it. */
    static Limits ReadLimits(const ActionCreatorContext& context);

    /** Takes its change source from the manager and resolves the display parameter in slot 0. */
    PolyLimiter(uint32_t slot, const std::string& displayParam, Limits limits, IParamManager* manager,
                IActionsController* controller);
    ~PolyLimiter() override;

    /** Applies the limits of `instrumentKey` (configuration 0 single, 1 multi); key 0 only
        detaches the limiter from its parameters. */
    void SetInstrument(uint32_t instrumentKey, int32_t configuration);

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    /** The voice count an item text stands for: 1 for "mono"/"legato", else the first run of
        digits, else the step's engine value + 1; never below 1. */
    static int32_t VoiceCountOfItem(const std::string& text, int32_t processorValue) noexcept;

    uint32_t GetSlot() const noexcept { return mSlot; }
    uint32_t GetSourceId() const noexcept { return mSourceId; }
    uint32_t GetCurrentInstrument() const noexcept { return mCurrentInstrument; }
    const Limits& GetLimits() const noexcept { return mLimits; }

private:
    /** A parameter resolved for the current instrument, with the voice count of each step. */
    struct Resolved
    {
        uint32_t mId = kNoParamId;
        bool mFound = false;
        std::vector<int32_t> mCounts;
    };

    Resolved Resolve(const std::string& name, uint32_t slot, bool internalCheck, bool listen);
    void Listen(uint32_t id);
    void DetachAll();
    void ApplyFixedParams(const Configuration& configuration);
    void SetReserved(uint32_t index, float value);
    void ApplyLimits();
    void SetDisplayCount(int32_t count);
    void Resend(uint32_t id);
    void Write(uint32_t id, float value);
    float ValueOf(uint32_t id) const;
    bool IsPolySwitchOn() const;

    uint32_t mSlot;
    IParamManager* mManager;
    IActionsController* mController;
    uint32_t mSourceId = 0;
    Limits mLimits;
    Resolved mDisplay;
    uint32_t mCurrentInstrument = 0;
    Resolved mPoly;
    Resolved mPolySwitch;
    Resolved mUnison;
    Resolved mUnisonSwitch;
    Resolved mOutputPoly;
    std::vector<uint32_t> mListenedIds;
    float mLastPolyValue = 0.0f;
    float mLastUnisonValue = 0.0f;
    float mLastUnisonSwitchValue = 0.0f;
    bool mPolySwitchInverted = false;
    int32_t mMaxVoices = 0;
};

} // namespace Corvell::WrapperLib
