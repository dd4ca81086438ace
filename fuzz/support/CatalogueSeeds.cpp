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
    // Drawbars with a count that matches, one that does not and one far too big; a picture
    // that is missing.
    const std::string drawbars =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<tessaro-wavedrawer title=\"Organ\" image=\"organ/bar.png\" nb-sliders=\"2\" x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></tessaro-wavedrawer>"
        "<tessaro-wavedrawer title=\"Organ2\" image=\"bar.png\" nb-sliders=\"3\" x=\"0\" y=\"100\" w=\"200\" h=\"100\" param=\"1\"/>"
        "<tessaro-wavedrawer title=\"Organ3\" image=\"organ/\" nb-sliders=\"99999\" x=\"0\" y=\"200\" w=\"0\" h=\"0\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "e_drawbars", drawbars);
    Write("GuiXmlFuzz", "e_drawbars", drawbars);

    // Waveform displays with both roles, a role list shorter than the ids, colours that are none
    // and a zero width; parameter labels with and without a unit, and one without its bounds.
    const std::string displays =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<waveformdisplay title=\"Wave\" wave-color=\"FFFF8000\" axis-color=\"FF404040\" centered=\"0\" "
        "x=\"0\" y=\"0\" w=\"120\" h=\"60\"><multiple_params param=\"1\" title=\"WaveForm\"/>"
        "<multiple_params param=\"2\" title=\"Phase\"/></waveformdisplay>"
        "<waveformdisplay title=\"Wave2\" wave-color=\"nocolour\" centered=\"x\" x=\"0\" y=\"60\" w=\"0\" h=\"60\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"2\" title=\"Phase\"/></waveformdisplay>"
        "<param-label title=\"Value\" param=\"1\" min-val=\"0\" max-val=\"100\" unit=\"%\" x=\"200\" y=\"0\" w=\"60\" h=\"16\"/>"
        "<param-label title=\"Value2\" param=\"2\" min-val=\"-2147483648\" max-val=\"2147483647\" x=\"200\" y=\"20\" w=\"60\" h=\"16\"/>"
        "<param-label title=\"Value3\" param=\"2\" unit=\"dB\" x=\"200\" y=\"40\" w=\"60\" h=\"16\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "e_parameter_displays", displays);
    Write("GuiXmlFuzz", "e_parameter_displays", displays);

    // A distortion screen, graduations of every style with a step of 0, a tiny step and a
    // mapping given twice, and a matrix of two lines under a highlight with counts out of range.
    const std::string screens =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<distortion-screen title=\"Drive\" param=\"1\" x=\"0\" y=\"0\" w=\"100\" h=\"100\"/>"
        "<graduation title=\"Scale\" style=\"bottom-to-top\" graduation-step=\"0.1\" min-distance=\"5\" "
        "factor=\"100\" padding=\"2\" x=\"100\" y=\"0\" w=\"40\" h=\"100\"/>"
        "<graduation title=\"Scale2\" style=\"left-to-right\" graduation-step=\"0\" mapping-type=\"linear\" "
        "mapping-min=\"-12\" mapping-max=\"12\" mapping-precision=\"1\" x=\"140\" y=\"0\" w=\"100\" h=\"20\"/>"
        "<graduation title=\"Scale3\" style=\"top-to-bottom\" graduation-step=\"0.0000001\" draw-text=\"0\" "
        "x=\"140\" y=\"20\" w=\"40\" h=\"100\"/>"
        "<graduation title=\"Scale4\" style=\"right-to-left\" param=\"1\" mapping-max=\"3\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>"
        "<graduation title=\"Scale5\" style=\"sideways\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>"
        "<matrixhighlight title=\"Grid\" columns=\"8\" color=\"40FFFFFF\" hl-color=\"FFFFA000\" x=\"0\" y=\"120\" w=\"160\" h=\"40\">"
        "<matrixline title=\"Row1\" param=\"1\" nb-column=\"8\" mask=\"0xF0\" img-path=\"matrix/cell\" x=\"0\" y=\"0\" w=\"160\" h=\"20\"/>"
        "<matrixline title=\"Row2\" param=\"2\" nb-column=\"30\" mask=\"0\" mouse-to-parent=\"maybe\" x=\"0\" y=\"20\" w=\"160\" h=\"20\"/>"
        "</matrixhighlight>"
        "<matrixhighlight title=\"Grid2\" columns=\"1\" x=\"0\" y=\"160\" w=\"160\" h=\"40\">"
        "<matrixline title=\"Row3\" param=\"1\" nb-column=\"1\" mask=\"1\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
        "</matrixhighlight>"
        "<matrixhighlight title=\"Grid3\" columns=\"99\" x=\"0\" y=\"200\" w=\"160\" h=\"40\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "e_drawn_screens", screens);
    Write("GuiXmlFuzz", "e_drawn_screens", screens);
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
