#pragma once

/** The two parameter actions whose code lives with the controller.

    "param_forcer" holds every listed parameter at one value; "proxy_param" keeps one engine
    parameter and the internal parameters that mirror it equal, whichever of them changes.
    @code
    <param_forcer val="0"><param param="Attack"/></param_forcer>
    <proxy_param><param param="Volume"/><param param="VolumeMirror"/></proxy_param>
    @endcode
    Both write with their own change source and ignore the echo of their own writes.
*/

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvell::WrapperLib
{

class ParamForcer : public IParamAction
{
public:
    ParamForcer(IParamManager& manager, std::vector<uint32_t> ids, float value, uint32_t actionId) noexcept;

    /** Reads the "param" children and "val" (0 to 1); registers on every id. Throws CException
        for an unknown name, a missing "val" or one outside 0 to 1. */
    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

private:
    IParamManager& mManager;
    std::vector<uint32_t> mIds;
    float mValue;
    uint32_t mActionId;
};

class ProxyParam : public IParamAction
{
public:
    ProxyParam(IParamManager& manager, std::vector<uint32_t> ids, uint32_t actionId) noexcept;

    /** Reads the "param" children; at most one of them may be a VST parameter. */
    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

private:
    IParamManager& mManager;
    std::vector<uint32_t> mIds;
    uint32_t mActionId;
};

/** The "param" children of an action element, resolved; throws "ParamForcer: unknown param ". */
std::vector<uint32_t> ResolveActionParams(const ActionCreatorContext& context);

} // namespace Corvell::WrapperLib
