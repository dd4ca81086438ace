// The view files' seeds of the histogram, the curve views and the rhythmic pattern editor.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteCurveEditorSeeds()
{
    // The histogram: every attribute, a bar count that differs from its parameters, and a
    // shift that is no number.
    const std::string hBars = "<multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
                              "<multiple_params param=\"3\"/><multiple_params param=\"4\"/>";
    const std::string hSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<histogram title=\"hg\" bars-count=\"4\" signed=\"1\" feedback-mode=\"0\" shift=\"0.5\" "
        "tooltip-text=\"Gain\" x=\"0\" y=\"0\" w=\"120\" h=\"60\">" + hBars + "</histogram>"
        "<histogram title=\"hb\" bars-count=\"3\" x=\"0\" y=\"60\" w=\"120\" h=\"60\">" + hBars + "</histogram>"
        "<histogram title=\"hs\" bars-count=\"4\" shift=\"half\" x=\"0\" y=\"120\" w=\"120\" h=\"60\">" + hBars
        + "</histogram></components></rootnode>";
    Write("GuiViewBuildFuzz", "h_histogram", hSeed);
    Write("GuiXmlFuzz", "h_histogram", hSeed);
    // The curve views: every role, a role outside the five, and a view without its curve.
    const std::string cRoles = "<multiple_params param=\"1\" title=\"Curve\"/><multiple_params param=\"2\" title=\"Tracking\"/>"
                               "<multiple_params param=\"3\" title=\"Remanence\"/>"
                               "<multiple_params param=\"4\" title=\"Quantization\"/><multiple_params param=\"5\" title=\"Active\"/>";
    const std::string cSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<curve-small-view title=\"cv\" color=\"FF40C0FF\" x=\"0\" y=\"0\" w=\"128\" h=\"64\">" + cRoles
        + "<multiple_params param=\"6\" title=\"Other\"/></curve-small-view>"
          "<curve-editor title=\"ce\" color=\"FFFFFFFF\" glow-size=\"0.5\" alpha-value=\"2\" x=\"0\" y=\"64\" w=\"128\" "
          "h=\"64\">" + cRoles + "</curve-editor>"
          "<curve-small-view title=\"cn\" x=\"0\" y=\"128\" w=\"64\" h=\"32\"><multiple_params param=\"2\" "
          "title=\"Tracking\"/></curve-small-view></components></rootnode>";
    Write("GuiViewBuildFuzz", "h_curve_views", cSeed);
    Write("GuiXmlFuzz", "h_curve_views", cSeed);
    // The rhythmic pattern editor over its two roles with step buttons, and one without them.
    const std::string rSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<rhythmic-pattern-editor title=\"rp\" x=\"0\" y=\"0\" w=\"160\" h=\"20\">"
        "<multiple_params param=\"1\" title=\"pattern\"/><multiple_params param=\"2\" title=\"length\"/>"
        "<button title=\"s1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/><smartcomponent title=\"g\" x=\"10\" y=\"0\" w=\"20\" "
        "h=\"10\"><button title=\"s2\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/></smartcomponent></rhythmic-pattern-editor>"
        "<rhythmic-pattern-editor title=\"rq\" x=\"0\" y=\"20\" w=\"160\" h=\"20\"><multiple_params param=\"2\" "
        "title=\"length\"/></rhythmic-pattern-editor></components></rootnode>";
    Write("GuiViewBuildFuzz", "h_rhythmic_pattern", rSeed);
    Write("GuiXmlFuzz", "h_rhythmic_pattern", rSeed);
}

} // namespace KeystrandSeeds
