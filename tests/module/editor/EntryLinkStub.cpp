// The entry code linked in for the class ids names the product's controller factory, which
// lives in the dlopened module; this program never creates a controller by itself.

#include "pluginterfaces/base/funknown.h"

Steinberg::FUnknown* CreateControllerInstance(void*)
{
    return nullptr;
}
