#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvell::WrapperLib
{

/** Shows one host-visible parameter (the target) through one of several internal proxies,
    chosen by a discrete selector. The selected proxy and the target mirror each other; a new
    selection makes the chosen proxy take the target's value.
    @code
    <discrete_param_swapper selector_param="CurveKind" target_param="Curve">
        <proxy_param title="CurveLinear"/> <proxy_param title="CurveExp"/>
    </discrete_param_swapper>
    @endcode
    Its own writes carry a change source of its own, whose echoes it ignores.
*/
class DiscreteParamSwapper : public IParamAction
{
public:
    static std::unique_ptr<IParamAction> Create(const ActionCreatorContext& context);

    ~DiscreteParamSwapper() override;

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    int32_t GetSelectedIndex() const noexcept { return mSelectedIndex; }
    uint32_t GetOwnChangeSource() const noexcept { return mOwnChangeSource; }

private:
    DiscreteParamSwapper(uint32_t selectorId, uint32_t targetId, std::vector<uint32_t> proxyIds,
                         IParamManager* manager, uint32_t ownChangeSource);

    void Register(const std::string& tag);
    void Write(uint32_t id, const ParamValue& value);

    int32_t mSelectedIndex = 0;
    int32_t mProxyCount;
    uint32_t mSelectorId;
    uint32_t mTargetId;
    std::vector<uint32_t> mProxyIds;
    IParamManager* mManager;
    uint32_t mOwnChangeSource;
};

} // namespace Corvell::WrapperLib
