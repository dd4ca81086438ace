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

/** A patch bay "Bay" of `inputs` inputs over the routing parameter range and its jacks. */
std::string CableBay(const std::string& attributes, const std::string& children)
{
    return "<rootnode><predefined-styles><predefined-style title=\"jack\" none-index=\"0\" bypass-index=\"1\" "
           "cable-color=\"ffcc3333\" highlight-color=\"ff00ff00\"/></predefined-styles>"
           "<components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
           "<cablemanager title=\"Bay\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" "
           + attributes + ">" + children + "</cablemanager></components></rootnode>";
}

void WriteCableSeeds()
{
    const std::string jacks =
        "<multiple_params param=\"0\"/><multiple_params param=\"1\"/>"
        "<input-submenu title=\"Inputs\" display-order=\"0_1\"/>"
        "<output-submenu title=\"Sources\" display-order=\"1_0\"/>"
        "<cableinput title=\"Bay In 1\" param=\"0\" predefined-style=\"jack\" x=\"10\" y=\"10\" w=\"12\" h=\"12\"/>"
        "<smartcomponent title=\"Panel\" x=\"100\" y=\"0\" w=\"60\" h=\"60\">"
        "<stackable_cableinput title=\"Bay In 2\" param=\"1\" x=\"10\" y=\"10\" w=\"12\" h=\"12\"/></smartcomponent>"
        "<cableoutput title=\"Bay Out 1\" out-target=\"0\" predefined-style=\"jack\" x=\"10\" y=\"200\" w=\"12\" "
        "h=\"12\"/>"
        "<stackable_cableoutput title=\"Bay Out 2\" out-target=\"1\" stack-max=\"1 + 2\" x=\"70\" y=\"200\" "
        "w=\"12\" h=\"12\"/>";
    const std::string good = CableBay("nb-inputs=\"2\" nb-outputs=\"2\" none-index=\"0\" gravity=\"400\" "
                                      "spring_damping=\"2\" air_damping=\"0.05\" spring_strength=\"20\" "
                                      "delta_time=\"0.01\" finger_active=\"0\" finger_size=\"15\" "
                                      "finger_strength=\"40\" cable_tension=\"1.2\" mass=\"0.02\"",
                                      jacks);
    Write("GuiViewBuildFuzz", "a_cable_bay", good);
    Write("GuiXmlFuzz", "a_cable_bay", good);

    // Values that are no numbers, a decimal comma, an index past the parameters, a target
    // past the outputs and a missing jack.
    const std::string bad = CableBay("nb-inputs=\"2\" nb-outputs=\"1\" none-index=\"-1\" gravity=\"heavy\" "
                                     "mass=\"0,5\" finger_active=\"yes\"",
                                     jacks + "<input-submenu title=\"Bad\" display-order=\"0_x_9\"/>"
                                             "<output-submenu display-order=\"7\"/>"
                                             "<stackable_cableoutput title=\"Extra\" stack-max=\"oops\" "
                                             "highlight-color=\"nocolour\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/>");
    Write("GuiViewBuildFuzz", "a_cable_bay_bad", bad);
    Write("GuiXmlFuzz", "a_cable_bay_bad", bad);

    const std::string missing = CableBay("nb-inputs=\"3\" nb-outputs=\"4\" none-index=\"0\" delta_time=\"1e39\"",
                                         jacks);
    Write("GuiViewBuildFuzz", "a_cable_bay_missing_jack", missing);
    Write("GuiXmlFuzz", "a_cable_bay_missing_jack", missing);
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
