#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ibstream.h"

namespace Steinberg
{

/** Asked by a host, through a factory class of category "Plugin Compatibility Class", which
    older plug-ins a VST3 class replaces. The answer is a JSON5 text written to the stream. */
class IPluginCompatibility : public FUnknown
{
public:
    /** Writes the compatibility JSON to stream; kResultOk when all of it was written. */
    virtual tresult PLUGIN_API getCompatibilityJSON(IBStream* stream) = 0;

    static const FUID iid;
};

// Bytes in memory order: 6A 4B FD 4A D7 35 40 C2 A5 C3 14 14 FB 7D 15 E6.
DECLARE_CLASS_IID(IPluginCompatibility, 0x6A4BFD4A, 0xD73540C2, 0xA5C31414, 0xFB7D15E6)

} // namespace Steinberg
