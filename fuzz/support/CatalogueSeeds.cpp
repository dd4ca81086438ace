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
    // The about panel with its information children, a meter, scrolling labels with good and
    // out-of-range timings and a malformed one.
    const std::string small =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<aboutpanel title=\"AboutPanel\" x=\"0\" y=\"0\" w=\"200\" h=\"100\" close-on-escape=\"0\">"
        "<label title=\"AboutPanel_Version\" x=\"0\" y=\"0\" w=\"50\" h=\"10\"/>"
        "<label title=\"AboutPanel_Name\" text=\"Mine\" x=\"0\" y=\"10\" w=\"50\" h=\"10\"/>"
        "<smartcomponent title=\"AboutPanel_Content\" x=\"0\" y=\"20\" w=\"100\" h=\"50\">"
        "<label title=\"AboutPanel_BuildTime\" x=\"0\" y=\"0\" w=\"50\" h=\"10\"/>"
        "<smartcomponent title=\"AboutPanel_ScrollableContent\" x=\"0\" y=\"10\" w=\"50\" h=\"10\"/>"
        "</smartcomponent></aboutpanel>"
        "<cpumeter title=\"Cpu\" param=\"0\" bg-color=\"ff202020\" x=\"0\" y=\"120\" w=\"40\" h=\"16\"/>"
        "<autoscroll-label title=\"L1\" text=\"A preset name far too long\" scroll-period=\"20\" "
        "scroll-delay=\"100\" reverse-scroll=\"0\" x=\"0\" y=\"140\" w=\"40\" h=\"16\"/>"
        "<autoscroll-label title=\"L2\" text=\"Short\" scroll-period=\"5\" scroll-delay=\"2500\" "
        "x=\"0\" y=\"160\" w=\"40\" h=\"16\"/>"
        "<autoscroll-label title=\"L3\" scroll-period=\"fast\" reverse-scroll=\"maybe\" "
        "x=\"0\" y=\"180\" w=\"40\" h=\"16\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_small_widgets", small);
    Write("GuiXmlFuzz", "h_small_widgets", small);

    // The bank lists, plain and with pictures, one without its required item height.
    const std::string banks =
        "<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"400\">"
        "<smartfilledbanklist title=\"Banks\" x=\"0\" y=\"0\" w=\"600\" h=\"100\" item-h=\"30\" "
        "elem-by-row=\"4\" padding=\"5\"/>"
        "<smartfilledbankimage title=\"Pictures\" x=\"0\" y=\"100\" w=\"600\" h=\"200\" item-h=\"160\" "
        "elem-by-row=\"4\" image-path=\"packs/\" image-corner=\"8\" image-top-padding=\"-3\"/>"
        "<smartfilledbanklist title=\"Broken\" x=\"0\" y=\"300\" w=\"600\" h=\"100\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_bank_lists", banks);
    Write("GuiXmlFuzz", "h_bank_lists", banks);

    // Sample loaders: a plain one, one whose list starts with the main parameter, icon
    // attributes without "is-icon", and limits that are no numbers.
    const std::string loaders =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<sampleloader title=\"S1\" param=\"0\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<sampleloader title=\"S2\" param=\"0\" icon-text=\"A\" icon-fontsize=\"9\" max-duration=\"10000\" "
        "min-duration=\"500\" show-message-popup=\"0\" x=\"0\" y=\"30\" w=\"40\" h=\"20\">"
        "<multiple_params param=\"0\" title=\"sample-object\"/>"
        "<multiple_params param=\"1\" title=\"sample-short-name\"/></sampleloader>"
        "<sampleloader title=\"S3\" param=\"0\" max-duration=\"long\" x=\"0\" y=\"60\" w=\"40\" h=\"20\">"
        "<multiple_params param=\"1\" title=\"sample-nothing\"/></sampleloader>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "h_sample_loaders", loaders);
    Write("GuiXmlFuzz", "h_sample_loaders", loaders);

    // The colour selector shared component.
    const std::string colours = "<rootnode><sharedcomponents><color_selector/></sharedcomponents>"
                                "<components x=\"0\" y=\"0\" w=\"100\" h=\"100\"/></rootnode>";
    Write("GuiViewBuildFuzz", "h_color_selector", colours);
    Write("GuiXmlFuzz", "h_color_selector", colours);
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
