#pragma once

namespace Corvell::JuceCorvellLib
{

/** Base of the editors that draw with the mouse: while the flag is off their drag draws nothing,
    so that a widget laid over them (a range selector's bounds) can take the drag. */
class IDrawableComponent
{
public:
    bool mDrawingEnabled = true;
};

} // namespace Corvell::JuceCorvellLib
