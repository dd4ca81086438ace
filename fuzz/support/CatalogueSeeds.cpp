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
    const auto role = [](int id, const char* title) {
        return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + title + "\"/>";
    };
    const std::string filterRoles = role(1, "Cutoff") + role(2, "Resonance") + role(3, "Cutoff_Cont")
                                  + role(4, "Resonance_Cont");
    // The comb, multi-mode and phaser screens with good and bad attribute values, a mode of the
    // table, an unknown one and an empty one, and a comb without its frequency.
    const std::string screens =
        "<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"300\">"
        "<filterscreen_comb title=\"fc1\" with-q=\"1\" x=\"0\" y=\"0\" w=\"200\" h=\"100\">" + filterRoles
        + role(5, "Freq") + role(6, "Gain") + role(7, "FeedFwd") + role(8, "Freq_Cont") + role(9, "Gain_Cont")
        + "</filterscreen_comb>"
          "<filterscreen_comb title=\"fc2\" with-q=\"maybe\" x=\"200\" y=\"0\" w=\"200\" h=\"100\">"
        + role(6, "Gain") + "</filterscreen_comb>"
          "<filterscreen_multimode title=\"fm1\" slotModeOnly=\"1\" with-q=\"1\" x=\"0\" y=\"100\" w=\"200\" "
          "h=\"100\">" + filterRoles + role(5, "Type") + role(6, "Family") + role(7, "Slope")
        + "<mode>eNotch24</mode><mode>eLP6</mode></filterscreen_multimode>"
          "<filterscreen_multimode title=\"fm2\" x=\"200\" y=\"100\" w=\"200\" h=\"100\">" + filterRoles
        + "<mode>eLP48</mode></filterscreen_multimode>"
          "<filterscreen_multimode title=\"fm3\" x=\"400\" y=\"100\" w=\"1\" h=\"1\"><mode/></filterscreen_multimode>"
          "<filterscreen_phaser title=\"fp1\" dB-scale-min=\"-300\" x=\"0\" y=\"200\" w=\"200\" h=\"100\">"
        + filterRoles + role(5, "Order") + "</filterscreen_phaser>"
          "<filterscreen_phaser title=\"fp2\" x=\"200\" y=\"200\" w=\"0\" h=\"0\"/>"
          "</components></rootnode>";
    Write("GuiViewBuildFuzz", "f_filter_screens", screens);
    Write("GuiXmlFuzz", "f_filter_screens", screens);

    // The joystick path with every role, with too few points, without its feedback, and the
    // grain shape screen with a good, an empty, a too long and a malformed shape order.
    const std::string pathRoles = role(10, "First Point X") + role(20, "First Point Y")
                                + role(30, "First Point Rate Synced") + role(40, "First Point Rate UnSynced")
                                + role(50, "Last Active Point Index") + role(51, "Feedback Next Point")
                                + role(52, "Feedback Position In Segment") + role(53, "Edited Point")
                                + role(54, "Edited X") + role(55, "Edited Y") + role(56, "Edited Rate Synced")
                                + role(57, "Edited Rate UnSynced");
    const std::string joystick =
        "<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"300\">"
        "<joystick-path title=\"fj1\" nb-points=\"8\" min-points=\"3\" pt-img-index=\"2\" "
        "segment-color=\"ff102030\" pt-color=\"ff00ff00\" x=\"0\" y=\"0\" w=\"300\" h=\"300\">" + pathRoles
        + "</joystick-path>"
          "<joystick-path title=\"fj2\" nb-points=\"1\" min-points=\"-5\" pt-img-index=\"99\" x=\"300\" y=\"0\" "
          "w=\"50\" h=\"50\">" + pathRoles + "</joystick-path>"
          "<joystick-path title=\"fj3\" nb-points=\"9999\" x=\"350\" y=\"0\" w=\"50\" h=\"50\">" + pathRoles
        + "</joystick-path>"
          "<joystick-path title=\"fj4\" nb-points=\"4\" x=\"400\" y=\"0\" w=\"50\" h=\"50\">"
        + role(10, "First Point X") + role(20, "First Point Y") + "</joystick-path>"
          "<grainshapescreen title=\"fg1\" shape-order=\"4,0,8\" x=\"0\" y=\"0\" w=\"160\" h=\"80\">"
        + role(60, "Shape") + role(61, "Amount") + role(62, "Size") + "</grainshapescreen>"
          "<grainshapescreen title=\"fg2\" shape-order=\"\" x=\"0\" y=\"80\" w=\"6\" h=\"1\"/>"
          "<grainshapescreen title=\"fg3\" shape-order=\"0,1,2,3,4,5,6,7,8,9\" x=\"0\" y=\"90\" w=\"10\" h=\"10\"/>"
          "<grainshapescreen title=\"fg4\" shape-order=\"1,x,-3\" x=\"0\" y=\"100\" w=\"10\" h=\"10\"/>"
          "</components></rootnode>";
    Write("GuiViewBuildFuzz", "f_joystick_grain", joystick);
    Write("GuiXmlFuzz", "f_joystick_grain", joystick);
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
