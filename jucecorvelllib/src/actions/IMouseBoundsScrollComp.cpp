#include "jucecorvelllib/src/actions/IMouseBoundsScrollComp.h"

namespace Corvell::JuceCorvellLib
{

IMouseBoundsScrollComp::~IMouseBoundsScrollComp() = default;

void IMouseBoundsScrollComp::SetLastDrag(int pointPosition, int index, const juce::MouseEvent& event)
{
    mPointPosition = pointPosition;
    mDraggedIndex = index;
    // The scroll re-sends the stored event, and that drag comes back here.
    if (&event != mLastDragEvent.get())
        mLastDragEvent = std::make_unique<juce::MouseEvent>(event);
}

} // namespace Corvell::JuceCorvellLib
