#pragma once

#include <cstdint>

namespace Corvell::WrapperLib
{

/** The engine parameter a descriptor's values go to, found once for many values (the points
    of a host queue): see PlugInHandler::FindPacketTarget. */
struct EnginePacketTarget
{
    int32_t mId = -1;
    uint32_t mValueCount = 0;
};

} // namespace Corvell::WrapperLib
