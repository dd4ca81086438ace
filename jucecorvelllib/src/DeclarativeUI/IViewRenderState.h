#pragma once

#include "jucecorvelllib/src/graphics/IDrawable.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class SmartComponent;

/** What a component needs of the view render state it is attached to. The render-state code
    implements it; the GUI scale is the holder's (drawables read it the same way). */
class IViewRenderState : public GuiScaleHolder
{
public:
    /** The scale of the display the view is on (1 on an ordinary screen). */
    virtual float GetDisplayScale() const = 0;
    /** `component` draws with OpenGL from now on. */
    virtual void RegisterOpenGLComponent(SmartComponent& component) = 0;
    /** `component` goes away; the render state forgets it. */
    virtual void UnregisterOpenGLComponent(SmartComponent& component) = 0;
    /** Asks for a new OpenGL frame. */
    virtual void TriggerOpenGLRepaint() = 0;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
