#pragma once

/** A bridge data model created inside the test program, over the built module, for the tests
    that reach the bridge's parts behind the AAX interface: the loader's component handler
    (the module's editor edits), the MIDI conversion and the fake host's queues. */

#include "aaxbridge/src/AAXBridge_Parameters.h"
#include "aaxbridge/src/ModuleLocation.h"
#include "aaxbridge/src/vst3/CFakeHostVST3.h"
#include "aaxbridge/src/vst3/CVST3Loader.h"
#include "tests/aaxbridge/AaxTestHost.h"

#include <memory>

namespace KeystrandAaxTest
{

/** The module as the bridge's installed layout finds it. */
AAXBridge::ModuleLocation BuiltModuleLocation();

struct InProcessBridge
{
    InProcessBridge();
    explicit InProcessBridge(const AAXBridge::ModuleLocation& location);

    /** The host answers the plug-in's automation requests. */
    int DeliverAutomation();
    /** The module's current normalized value of a parameter (-1 when it has none). */
    double ModuleValue(int32_t index);

    TestController mController;
    std::unique_ptr<AAXBridge_Parameters> mParameters;
    CFakeHostVST3* mFakeHost = nullptr;
    CVST3Loader* mLoader = nullptr;
};

} // namespace KeystrandAaxTest
