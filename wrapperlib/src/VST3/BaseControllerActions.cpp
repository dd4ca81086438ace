/*
 * Builds the two actions from their markup elements and lets them write parameters in answer to
 * parameter changes. Both factories check the context, resolve the child elements to ids, obtain a
 * change-source id from the manager and then add the new action as listener for its ids. From then
 * on notifications drive it: a change from another source leads to writes stamped with the
 * action's own id, and a notification carrying that id ends the chain.
 */
#include "wrapperlib/src/VST3/BaseControllerActions.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/ParamInterface.h"

#include <cstdlib>
#include <string>

namespace Corvell::WrapperLib
{

std::vector<uint32_t> ResolveActionParams(const ActionCreatorContext& context)
{
    std::vector<uint32_t> ids;
    // Ids are kept in the order the expansion hands over the children, duplicates included. The
    // first unknown name throws out of the callback, so a caller gets a complete list or none.
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        context.mElement, context.Constants(), "",
        [&](JuceCorvellLib::XmlNode& child) {
            const uint32_t id = context.ForElement(child).ResolveRequiredAttribute("param");
            if (id == kNoParamId)
                CORVELL_THROW("ParamForcer: unknown param ");
            ids.push_back(id);
        },
        kExpandActionChildren);
    return ids;
}

//==============================================================================
ParamForcer::ParamForcer(IParamManager& manager, std::vector<uint32_t> ids, float value, uint32_t actionId) noexcept
    : mManager(manager), mIds(std::move(ids)), mValue(value), mActionId(actionId)
{
}

std::unique_ptr<IParamAction> ParamForcer::Create(const ActionCreatorContext& context)
{
    IParamManager* manager = context.ParamManager();
    if (manager == nullptr || context.mElement == nullptr)
        CORVELL_THROW("ParamForcer: no parameter manager ");
    std::vector<uint32_t> ids = ResolveActionParams(context);
    const auto* attribute = context.mElement->first_attribute("val");
    if (attribute == nullptr)
        CORVELL_THROW("ParamForcer: you must specify a val ");
    const double value = std::atof(std::string(attribute->value(), attribute->value_size()).c_str());
    // The negated form also rejects NaN, for which both comparisons are false; "1" passes and
    // "1.2" throws.
    if (!(value >= 0.0 && value <= 1.0))
        CORVELL_THROW("ParamForcer: val attribute's value must be 0 <= x <= 1, but is " + std::to_string(value));

    const uint32_t actionId = manager->RegisterController(kNoParamId, nullptr);
    // ids is copied into the action, not moved, because the loop below still walks it.
    auto action = std::make_unique<ParamForcer>(*manager, ids, static_cast<float>(value), actionId);
    for (uint32_t id : ids)
        manager->AddParamListener(id, action.get());
    return action;
}

void ParamForcer::ParamChangedNotification(uint32_t id, const ParamValue&, uint32_t changeSource)
{
    // Performed even when the parameter already holds the forced value: the edit that was
    // just made must not be the last word the host heard.
    if (changeSource != mActionId)
        mManager.SetParamValue(mActionId, id, ParamValue(mValue));
}

//==============================================================================
ProxyParam::ProxyParam(IParamManager& manager, std::vector<uint32_t> ids, uint32_t actionId) noexcept
    : mManager(manager), mIds(std::move(ids)), mActionId(actionId)
{
}

std::unique_ptr<IParamAction> ProxyParam::Create(const ActionCreatorContext& context)
{
    IParamManager* manager = context.ParamManager();
    if (manager == nullptr || context.mElement == nullptr)
        CORVELL_THROW("ParamForcer: no parameter manager ");
    std::vector<uint32_t> ids = ResolveActionParams(context);
    const uint32_t actionId = manager->RegisterController(kNoParamId, nullptr);
    auto action = std::make_unique<ProxyParam>(*manager, ids, actionId);
    bool sawVst = false;
    for (uint32_t id : ids)
    {
        // Internal ids pass freely and the first other id sets the flag, so one VST id with two
        // internal ones is accepted, while a second VST id throws wherever it stands in the list.
        if (!IsInternalParamId(id))
        {
            if (sawVst)
                CORVELL_THROW("ParamForcer: Only one param should be vst(usualy the param used by engine) , others "
                              "should be internal ");
            sawVst = true;
        }
        manager->AddParamListener(id, action.get());
    }
    return action;
}

void ProxyParam::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    // With A and B listed, A moving to 0.7 while B holds 0.2 writes 0.7 to B; the notification for
    // that write carries mActionId and stops here instead of being mirrored again.
    if (changeSource == mActionId)
        return;
    const float x = value.IsFloat() ? value.GetFloat() : 0.0f;
    for (uint32_t other : mIds)
    {
        if (other == id)
            continue;
        const ParamValue& current = mManager.GetParamInterface(other).GetValue();
        // Exact equality skips a write that would change nothing; a current value that is not a
        // float is overwritten regardless.
        if (current.IsFloat() && current.GetFloat() == x)
            continue;
        mManager.SetParamValue(mActionId, other, value);
    }
}

} // namespace Corvell::WrapperLib
