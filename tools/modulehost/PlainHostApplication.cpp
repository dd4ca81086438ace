/*
 * Copies at most 127 characters of the stored name into the caller's 128-character buffer, leaving
 * room for the terminator.
 */
#include "tools/modulehost/PlainHostApplication.h"

namespace Corvell::Tools
{

Steinberg::tresult PLUGIN_API PlainHostApplication::getName(Steinberg::Vst::String128 name)
{
    if (name == nullptr)
        return Steinberg::kInvalidArgument;
    Steinberg::String(mName.c_str()).copyTo16(name, 0, 127);
    return Steinberg::kResultTrue;
}

} // namespace Corvell::Tools
