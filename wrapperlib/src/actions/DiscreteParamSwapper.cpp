#include "wrapperlib/src/actions/DiscreteParamSwapper.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/actions/ActionGuard.h"
#include "wrapperlib/src/actions/ParamAccess.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

std::unique_ptr<IParamAction> DiscreteParamSwapper::Create(const ActionCreatorContext& context)
{
    const uint32_t selectorId = context.ResolveRequiredAttribute("selector_param");
    if (selectorId == kNoParamId)
        CORVELL_THROW("[DISCRETE PARAM SWAPPER] Selector ParamID undefined");
    const uint32_t targetId = context.ResolveRequiredAttribute("target_param");
    if (targetId == kNoParamId)
        CORVELL_THROW("[DISCRETE PARAM SWAPPER] Target ParamID undefined");

    std::vector<uint32_t> proxyIds;
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        context.mElement, context.Constants(), "proxy_param",
        [&](JuceCorvellLib::XmlNode& child) {
            const uint32_t id = context.Resolve(RequiredSubstitutedAttribute(child, "title", context.Constants()));
            if (id == kNoParamId)
                CORVELL_THROW("[DISCRETE PARAM SWAPPER]  One of the Proxy Params ID undefined");
            proxyIds.push_back(id);
        },
        kExpandActionChildren);

    IParamManager* manager = context.ParamManager();
    uint32_t ownChangeSource = 0;
    if (manager != nullptr)
    {
        const auto itemCount = static_cast<size_t>(std::max(manager->GetParamDescriptor(selectorId).GetNbItems(), 0));
        if (itemCount != proxyIds.size())
            CORVELL_THROW("[DISCRETE PARAM SWAPPER] You should specify as much proxy_param as items number in "
                          "selector_param");
        ownChangeSource = manager->RegisterController(kNoParamId, nullptr);
    }

    std::unique_ptr<DiscreteParamSwapper> swapper(
        new DiscreteParamSwapper(selectorId, targetId, std::move(proxyIds), manager, ownChangeSource));
    swapper->Register(context.mTag);
    return swapper;
}

DiscreteParamSwapper::DiscreteParamSwapper(uint32_t selectorId, uint32_t targetId, std::vector<uint32_t> proxyIds,
                                           IParamManager* manager, uint32_t ownChangeSource)
    : mProxyCount(static_cast<int32_t>(proxyIds.size())),
      mSelectorId(selectorId),
      mTargetId(targetId),
      mProxyIds(std::move(proxyIds)),
      mManager(manager),
      mOwnChangeSource(ownChangeSource)
{
}

DiscreteParamSwapper::~DiscreteParamSwapper() = default;

void DiscreteParamSwapper::Register(const std::string& tag)
{
    if (mManager == nullptr)
        return;
    mManager->AddParamListener(mSelectorId, this);
    mManager->AddParamListener(mTargetId, this);
    for (const uint32_t id : mProxyIds)
    {
        if (!IsInternalParamId(id))
            CORVELL_THROW("ParamForcer (" + tag +
                          ") : Only one param should be vst (usualy the param used by engine), others should be "
                          "internal");
        mManager->AddParamListener(id, this);
    }
}

void DiscreteParamSwapper::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    if (changeSource == mOwnChangeSource || mManager == nullptr || mProxyCount == 0)
        return;
    RunActionGuarded("[DISCRETE PARAM SWAPPER]", [&] {
        const uint32_t selectedProxy = mProxyIds[static_cast<size_t>(mSelectedIndex)];
        if (id == mSelectorId)
        {
            mSelectedIndex = JuceCorvellLib::DeclarativeUI::DiscreteStepOf(value.GetFloat(), mProxyCount);
            // A copy of the target's value, so a data target is mirrored too.
            const ParamValue current = mManager->GetParamInterface(mTargetId).GetValue();
            Write(mProxyIds[static_cast<size_t>(mSelectedIndex)], current);
        }
        else if (id == mTargetId)
            Write(selectedProxy, value);
        else if (id == selectedProxy)
            Write(mTargetId, value);
    });
}

void DiscreteParamSwapper::Write(uint32_t id, const ParamValue& value)
{
    // The notified value may be the parameter's own storage, which the write replaces.
    const ParamValue copy(value);
    SetParamValueOrLog(*mManager, mOwnChangeSource, id, copy, "[DISCRETE PARAM SWAPPER]");
}

} // namespace Corvell::WrapperLib
