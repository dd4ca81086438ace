// The view files' seeds of the screens and small widgets: cables and jacks, stomps and module
// managers, scopes and tracers, drop targets and text layouts, drawn screens, filter and
// joystick screens, curves and ribbons, and the small widgets. Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

namespace
{

void WriteCableSeeds()
{
}

void WriteStompSeeds()
{
}

void WriteScopeSeeds()
{
}

void WriteInputWidgetSeeds()
{
}

void WriteDrawnScreenSeeds()
{
}

void WriteFilterJoystickSeeds()
{
}

void WriteCurveRibbonSeeds()
{
}

void WriteSmallWidgetSeeds()
{
}

} // namespace

void WriteCatalogueSeeds()
{
    WriteCableSeeds();
    WriteStompSeeds();
    WriteScopeSeeds();
    WriteInputWidgetSeeds();
    WriteDrawnScreenSeeds();
    WriteFilterJoystickSeeds();
    WriteCurveRibbonSeeds();
    WriteSmallWidgetSeeds();
}

} // namespace KeystrandSeeds
