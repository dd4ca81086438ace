#pragma once

/** Sends parameter values into data-in port fields of the render context. A registered
    parameter marked dirty travels as one 4-byte integer (a Boolean: 0 or 1) the next time the
    host asks for the packets. */

#include "platform/aax/AAXTypes.h"

#include <string>
#include <vector>

class AAX_IController;
class AAX_CParameterManager;

class AAX_CPacketDispatcher
{
public:
    AAX_Result RegisterPacket(std::string parameterId, AAX_CFieldIndex field);
    /** Marks a parameter dirty; parameters without a packet are accepted and ignored. */
    AAX_Result SetDirty(std::string_view parameterId);
    /** Posts every dirty packet to the controller and clears the marks. */
    AAX_Result Dispatch(AAX_IController* controller, const AAX_CParameterManager& parameters);

private:
    struct Packet
    {
        std::string mParameterId;
        AAX_CFieldIndex mField = 0;
        bool mDirty = true;
    };
    std::vector<Packet> mPackets;
};
