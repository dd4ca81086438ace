#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** Writes fixed values into a set of parameters whenever a discrete source parameter moves
    to another step: each step has its own list (found by item text), and the "all" list is
    written on every step change. Changes made by preset loads, state restores, editor
    building and (when asked) undo only update the remembered step, so a preset's own values
    survive its load.
    @code
    <param_reseter src="Mode" bypass-param="Hold" bypass-on-undo-redo="1">
        <child name="Soft"><param name="Attack" defaultvalnorm="0.2"/></child>
        <child name="Hard"><param first="Band1" nb="3" default_item="1"/></child>
        <all><param name="Curve" datainitval="0" datainitype="byte"/></all>
    </param_reseter>
    @endcode
*/
class ParamReseter : public IParamAction
{
public:
    struct SFloatReset
    {
        uint32_t mId;
        float mValue;
    };
    struct SDataReset
    {
        uint32_t mId;
        std::vector<uint8_t> mBytes;
    };
    struct SResetList
    {
        std::vector<SFloatReset> mFloats;
        std::vector<SDataReset> mData;
    };
    /** The resets of one source item. */
    struct SResetCase
    {
        std::string mValueName;
        SResetList mResets;
    };

    /** Reads the element; throws CException on an invalid declaration. */
    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    ~ParamReseter() override;

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    const std::vector<SResetCase>& GetCases() const noexcept { return mCases; }
    const SResetList& GetCommonResets() const noexcept { return mCommon; }
    float GetLastValue() const noexcept { return mLastValue; }
    bool IsBypassed() const noexcept { return mBypassed; }

private:
    ParamReseter(const ActionCreatorContext& context, uint32_t sourceId, uint32_t bypassId);

    bool IsHandled(uint32_t changeSource) const;
    void Reset(float value, uint32_t changeSource);
    void Write(const SResetList& resets, uint32_t changeSource);

    SResetList mCommon;
    std::vector<SResetCase> mCases;
    uint32_t mSourceId;
    uint32_t mBypassId;
    float mLastValue = -1.0f;
    bool mBypassOnUndoRedo = false;
    bool mBypassed = false;
    IParamManager* mManager;
    IActionsController* mController;
};

} // namespace Corvell::WrapperLib
