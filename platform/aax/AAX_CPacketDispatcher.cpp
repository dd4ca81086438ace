/*
 * Maps parameter ids to render context fields and posts those marked since the last Dispatch.
 * Several changes between two dispatches collapse into one packet, because the value is read at
 * posting time.
 */
#include "platform/aax/AAX_CPacketDispatcher.h"

#include "platform/aax/AAXHost.h"
#include "platform/aax/AAX_CParameterManager.h"

AAX_Result AAX_CPacketDispatcher::RegisterPacket(std::string parameterId, AAX_CFieldIndex field)
{
    // Starts dirty, so the first Dispatch delivers the initial value without any update.
    mPackets.push_back(Packet { std::move(parameterId), field, true });
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::SetDirty(std::string_view parameterId)
{
    for (auto& packet : mPackets)
        if (packet.mParameterId == parameterId)
            packet.mDirty = true;
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::Dispatch(AAX_IController* controller, const AAX_CParameterManager& parameters)
{
    if (controller == nullptr)
        return AAX_ERROR_NO_OBJECT;
    AAX_Result result = AAX_SUCCESS;
    for (auto& packet : mPackets)
    {
        if (!packet.mDirty)
            continue;
        // Cleared before the lookup and the post, so a packet whose post fails goes out again only
        // after another SetDirty.
        packet.mDirty = false;
        const AAX_CParameter* parameter = parameters.GetParameterByID(packet.mParameterId);
        if (parameter == nullptr)
            continue;
        // Any parameter is reduced to a Boolean here: 0.5 posts 1, 0.49 posts 0.
        const int32_t value = parameter->GetNormalizedValue() >= 0.5 ? 1 : 0;
        const AAX_Result posted = controller->PostPacket(packet.mField, &value, sizeof(value));
        if (posted != AAX_SUCCESS)
            result = posted;
    }
    return result;
}
