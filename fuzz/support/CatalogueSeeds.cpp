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
    // The oscilloscope bound to a stream and a frequencies parameter, with good and bad zooms,
    // and one whose second parameter is missing.
    const std::string scopes =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<oscilloscope title=\"Scope\" zoom=\"2.5\" x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></oscilloscope>"
        "<oscilloscope title=\"Bad Zoom\" zoom=\"1 + nan\" x=\"0\" y=\"100\" w=\"300\" h=\"50\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></oscilloscope>"
        "<oscilloscope title=\"One Param\" zoom=\"-1e39\" param=\"1\" x=\"0\" y=\"150\" w=\"0\" h=\"0\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "c_oscilloscope", scopes);
    Write("GuiXmlFuzz", "c_oscilloscope", scopes);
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
