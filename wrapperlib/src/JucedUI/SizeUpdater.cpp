/*
 * Forwards each timer tick to the root, which compares the sizes.
 */
#include "wrapperlib/src/JucedUI/SizeUpdater.h"

#include "wrapperlib/src/JucedUI/JucedViewComp.h"

namespace Corvell::WrapperLib
{

void SizeUpdater::timerCallback()
{
    mRoot.UpdateSizeFromContent();
}

} // namespace Corvell::WrapperLib
