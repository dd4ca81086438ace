// The product's create function of the plug-in factory.

#include "talvor/src/controller/TalvorController.h"
#include "wrapperlib/src/VST3/PluginEntry.h"

Steinberg::FUnknown* CreateControllerInstance(void*)
{
    // The new object holds one reference, which goes to the caller.
    auto* controller = new Corvell::Talvor::TalvorController();
    return static_cast<Steinberg::Vst::IEditController*>(controller);
}
