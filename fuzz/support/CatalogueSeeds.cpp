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

/** Both GUI XML programs get the view. */
void WriteInputWidgetSeed(const std::string& name, const std::string& components)
{
    const std::string view = "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">" + components
                             + "</components></rootnode>";
    Write("GuiViewBuildFuzz", name, view);
    Write("GuiXmlFuzz", name, view);
}

void WriteInputWidgetSeeds()
{
    // Drop targets with each filter, a conflicting pair and patterns that do not compile.
    WriteInputWidgetSeed("d_filedroptarget",
                         "<filedroptarget title=\"Drop\" x=\"0\" y=\"0\" w=\"200\" h=\"100\" accept-file=\"1\" "
                         "accept-folder=\"1\" accept-multiple=\"1\" use-bg-color=\"1\" wildcard=\"*.WAV;*.aif;take?.wav\" "
                         "fg-color-drag=\"80ff0000\" drag-text=\"Drop here\"/>"
                         "<filedroptarget title=\"Regex\" x=\"0\" y=\"100\" w=\"200\" h=\"100\" regex=\".*/(a|b)\\.wav\" "
                         "accept-file=\"0\" accept-folder=\"1\"/>");
    WriteInputWidgetSeed("d_filedroptarget_bad",
                         "<filedroptarget title=\"Both\" x=\"0\" y=\"0\" w=\"20\" h=\"20\" wildcard=\"*\" regex=\".*\"/>"
                         "<filedroptarget title=\"Brace\" x=\"0\" y=\"0\" w=\"20\" h=\"20\" wildcard=\"*{\"/>"
                         "<filedroptarget title=\"Open\" x=\"0\" y=\"0\" w=\"20\" h=\"20\" regex=\"((\"/>");
    WriteInputWidgetSeed("d_filedroptarget_values",
                         "<filedroptarget title=\"Values\" x=\"0\" y=\"0\" w=\"20\" h=\"20\" accept-file=\"none\" "
                         "fg-color-drag=\"nocolour\"/>");
    // A clock and confirmation buttons, with and without the shared popup.
    WriteInputWidgetSeed("d_liveclock_confirmation",
                         "<liveclock title=\"Clock\" param=\"0\" x=\"0\" y=\"0\" w=\"40\" h=\"40\" bg-color=\"ff303030\"/>"
                         "<liveclock title=\"Unbound\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
                         "<confirmationbutton title=\"Reset\" param=\"1\" info-text=\"Reset?\" monostable=\"1\" "
                         "x=\"50\" y=\"0\" w=\"60\" h=\"20\"/>"
                         "<message-popup title=\"MessagePopup\" x=\"50\" y=\"50\" w=\"300\" h=\"200\" hide=\"1\">"
                         "<label title=\"MessagePopup Title\" x=\"0\" y=\"10\" w=\"300\" h=\"30\"/>"
                         "<label title=\"MessagePopup Message\" x=\"20\" y=\"50\" w=\"260\" h=\"80\"/>"
                         "<button title=\"MessagePopup Buttons 1\" x=\"20\" y=\"150\" w=\"80\" h=\"30\"/>"
                         "<button title=\"MessagePopup Buttons 2\" x=\"110\" y=\"150\" w=\"80\" h=\"30\"/>"
                         "</message-popup>");
    WriteInputWidgetSeed("d_confirmation_no_popup",
                         "<confirmationbutton title=\"Alone\" param=\"1\" x=\"0\" y=\"0\" w=\"60\" h=\"20\"/>");
    // Cursors both ways with a selector, margins across the drag and a track without room.
    WriteInputWidgetSeed("d_cursor",
                         "<cursor title=\"Oct\" param=\"0\" horizontal=\"1\" margin-left=\"4\" margin-right=\"4\" "
                         "cursor-thickness=\"6\" cursor-color=\"ffffffff\" cursor-corner-size=\"2\" selector-hover-only=\"1\" "
                         "selector-clamp-to-edges=\"1\" upper-overlay-color=\"80000000\" x=\"0\" y=\"0\" w=\"120\" h=\"16\">"
                         "<smartcomponent title=\"Oct_CursorSelector\" x=\"0\" y=\"0\" w=\"20\" h=\"16\"/></cursor>"
                         "<cursor title=\"Tall\" param=\"1\" margin-top=\"80\" margin-bottom=\"80\" cursor-color=\"ff00ff00\" "
                         "x=\"0\" y=\"20\" w=\"16\" h=\"120\"/>");
    WriteInputWidgetSeed("d_cursor_bad",
                         "<cursor title=\"Across\" param=\"0\" horizontal=\"1\" margin-top=\"2\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>"
                         "<cursor title=\"Side\" param=\"0\" margin-left=\"1e40\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>");
    WriteInputWidgetSeed("d_cursor_colour",
                         "<cursor title=\"Colour\" param=\"0\" cursor-color=\"bad\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>");
    // Text layouts with nested fonts, a loop of parameters, and each authoring error.
    WriteInputWidgetSeed("d_text_layout",
                         "<text-layout title=\"Info\" x=\"0\" y=\"0\" w=\"200\" h=\"60\" text-color=\"ffffffff\" fontsize=\"12\">"
                         "<content>\n  Level <font text-color=\"ffff8000\" fontsize=\"2 * 7\"><param param=\"0\"/>"
                         "<font fontsize=\"8\">!</font></font><br/>"
                         "<for src=\"I\" from=\"1\" to=\"3\"><param param=\"I\"/></for></content></text-layout>");
    WriteInputWidgetSeed("d_text_layout_bad",
                         "<text-layout title=\"A\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><content><span/></content></text-layout>"
                         "<text-layout title=\"B\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><content><br>x</br></content></text-layout>"
                         "<text-layout title=\"C\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><content><param/></content></text-layout>"
                         "<text-layout title=\"D\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><content><font style=\"none\">x</font>"
                         "</content></text-layout>");
    WriteInputWidgetSeed("d_text_layout_font",
                         "<text-layout title=\"E\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><content><font font=\"missing.ttf\" "
                         "fontsize=\"1e39\">x</font></content></text-layout>");
    // Shapes: cubic corners with a corner no case rounds, toolkit corners, open lines with each
    // end cap, a generated shape, and the failing counts, caps and coordinates.
    WriteInputWidgetSeed("d_custom_shape",
                         "<custom-shaped-component title=\"Tab\" x=\"0\" y=\"0\" w=\"100\" h=\"40\" bg-color=\"ff303030\" "
                         "border-thickness=\"1\" border-color=\"ffffffff\" rounded-corners-size=\"4\" cubic-rounded-corners=\"1\">"
                         "<point x=\"0\" y=\"40\"/><point x=\"10\" y=\"0\"/><point x=\"50\" y=\"0\"/><point x=\"90\" y=\"0\"/>"
                         "<point x=\"90\" y=\"0\"/><point x=\"100\" y=\"40\"/></custom-shaped-component>"
                         "<custom-shaped-component title=\"Round\" x=\"0\" y=\"50\" w=\"100\" h=\"40\" rounded-corners-size=\"8\" "
                         "fg-color=\"80ff0000\"><for src=\"I\" from=\"0\" to=\"5\"><point x=\"I * 20\" y=\"I * I\"/></for>"
                         "</custom-shaped-component>"
                         "<custom-shaped-component title=\"Line\" closed-shape=\"0\" end-cap-style=\"rounded\" x=\"0\" y=\"100\" "
                         "w=\"100\" h=\"10\" border-thickness=\"3\"><point x=\"0\" y=\"5\"/><point x=\"100\" y=\"5\"/>"
                         "</custom-shaped-component>"
                         "<custom-shaped-component title=\"Square\" closed-shape=\"0\" end-cap-style=\"square\" "
                         "cubic-rounded-corners=\"1\" rounded-corners-size=\"3\" x=\"0\" y=\"120\" w=\"100\" h=\"10\">"
                         "<point x=\"0\" y=\"0\"/><point x=\"50\" y=\"10\"/><point x=\"100\" y=\"0\"/></custom-shaped-component>");
    WriteInputWidgetSeed("d_custom_shape_bad",
                         "<custom-shaped-component title=\"Two\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><point x=\"0\" y=\"0\"/>"
                         "<point x=\"1\" y=\"1\"/></custom-shaped-component>"
                         "<custom-shaped-component title=\"Cap\" closed-shape=\"0\" end-cap-style=\"wavy\" x=\"0\" y=\"0\" w=\"9\" "
                         "h=\"9\"><point x=\"0\" y=\"0\"/><point x=\"1\" y=\"1\"/></custom-shaped-component>"
                         "<custom-shaped-component title=\"NoY\" closed-shape=\"0\" x=\"0\" y=\"0\" w=\"9\" h=\"9\">"
                         "<point x=\"0\"/><point x=\"1e99\" y=\"1\"/></custom-shaped-component>");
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
