#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The view render state `component` is attached to, when it is a SmartComponentRenderState. */
SmartComponentRenderState* FindViewRenderState(const SmartComponent& component);

/** Renders the OpenGL parts of the tree below `component` into the render state's stacks:
    each visible SmartComponent child gets a viewport (y counted upwards, offset by
    `offset`) and a scissor inside its parent's; frozen subtrees and children whose scissor
    is empty are skipped; a component with an overlay colour of non-zero alpha is covered by
    it. Render thread, with the message thread locked out of the tree (the root view holds
    the message manager lock for the frame). */
void RenderOpenGLViewTree(SmartComponent& component, juce::Point<int> offset);

/** Draws the component's OpenGL output, rendered now and read back, into `g` (flipped to
    the toolkit's y axis). Nothing without a context, read-back need or OpenGL below.
    Message thread, during painting; the context is made current for the call. */
void ReadBackOpenGLInto(SmartComponent& component, juce::Graphics& g, juce::Rectangle<int> area);

/** The component's picture: the software paint of its area at its display's scale with its
    OpenGL parts read back over it (scale 1 when no display is known); empty for an empty
    component or without a message manager. Message thread. */
juce::Image CreateViewSnapshotImage(SmartComponent& component);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
