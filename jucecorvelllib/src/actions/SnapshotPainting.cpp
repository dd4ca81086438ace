/*
 * Makes a component paint from a snapshot, or gives that up, and asks for a repaint either way.
 */
#include "jucecorvelllib/src/actions/SnapshotPainting.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

namespace Corvell::JuceCorvellLib
{

void SetSnapshotPainting(DeclarativeUI::SmartComponent& component, bool on)
{
    if (on)
    {
        component.mSnapshotPending = true;
        component.UpdateSnapshot();
    }
    else
    {
        // Emptying the image leaves no old picture held.
        component.mFrozen = false;
        component.mSnapshotImage = {};
    }
    component.repaint();
}

} // namespace Corvell::JuceCorvellLib
