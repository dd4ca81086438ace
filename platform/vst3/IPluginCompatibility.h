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

// Declared with the same four numbers as every other interface, so that its bytes follow the
// platform's rule for INLINE_UID exactly as a host's copy of the declaration does.
DECLARE_CLASS_IID(IPluginCompatibility, 0x4AFD4B6A, 0x35D7C240, 0xA5C31414, 0xFB7D15E6)

} // namespace Steinberg
