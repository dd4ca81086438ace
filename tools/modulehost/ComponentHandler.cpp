/*
 * Answers a plug-in's edit and restart calls by recording them, and lets the host collect them
 * later. The mutex guards both the edit list and the restart count, so plug-in calls and host
 * reads may come from different threads.
 */
#include "tools/modulehost/ComponentHandler.h"

#include <utility>

namespace Corvell::Tools
{

Steinberg::tresult PLUGIN_API ComponentHandler::beginEdit(Steinberg::Vst::ParamID)
{
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API ComponentHandler::performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value)
{
    std::lock_guard lock(mMutex);
    mEdits.push_back({ id, value });
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API ComponentHandler::endEdit(Steinberg::Vst::ParamID)
{
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API ComponentHandler::restartComponent(Steinberg::int32)
{
    std::lock_guard lock(mMutex);
    ++mRestarts;
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API ComponentHandler::queryInterface(const Steinberg::TUID iid, void** obj)
{
    if (obj == nullptr)
        return Steinberg::kInvalidArgument;
    // Asking for FUnknown or IComponentHandler yields the same pointer; another interface id gets
    // null and kNoInterface.
    if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::FUnknown::iid)
        || Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::Vst::IComponentHandler::iid))
    {
        *obj = static_cast<Steinberg::Vst::IComponentHandler*>(this);
        return Steinberg::kResultOk;
    }
    *obj = nullptr;
    return Steinberg::kNoInterface;
}

std::vector<ComponentHandler::Edit> ComponentHandler::TakeEdits()
{
    std::lock_guard lock(mMutex);
    // Swaps in an empty list under the lock, so each edit is handed out once, in arrival order.
    return std::exchange(mEdits, {});
}

int ComponentHandler::GetRestartCount() const
{
    std::lock_guard lock(mMutex);
    return mRestarts;
}

} // namespace Corvell::Tools
