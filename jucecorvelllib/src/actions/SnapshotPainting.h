#pragma once

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SmartComponent;
}

/** Switches a component's painting from one fresh snapshot on (while an animation moves or
    fades it) or back to its own painting, and repaints it. */
void SetSnapshotPainting(DeclarativeUI::SmartComponent& component, bool on);

} // namespace Corvell::JuceCorvellLib
