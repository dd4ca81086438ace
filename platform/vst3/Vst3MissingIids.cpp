// The shipped SDK subset declares these identifiers but defines them nowhere; the plug view
// code and the Linux run loop need them at link time. The shipped *iids.cpp files define the
// rest, so INIT_CLASS_IID stays undefined here.
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

namespace Steinberg
{

DEF_CLASS_IID(IPlugView)
DEF_CLASS_IID(IPlugFrame)
DEF_CLASS_IID(IPlugViewContentScaleSupport)

namespace Linux
{
DEF_CLASS_IID(IRunLoop)
DEF_CLASS_IID(IEventHandler)
DEF_CLASS_IID(ITimerHandler)
} // namespace Linux

} // namespace Steinberg
