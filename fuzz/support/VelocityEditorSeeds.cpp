// The view files' seeds of the curve and velocity editors, and the velocity profile files.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

namespace
{
/** 128 played velocities, the count, then `pairs` x/y pairs, as "multiple_params". */
std::string VelocityParams(int pairs)
{
    std::string params;
    for (int k = 0; k < 129 + 2 * pairs; ++k)
        params += "<multiple_params param=\"" + std::to_string(k % 8) + "\"/>";
    return params;
}
} // namespace

void WriteVelocityEditorSeeds()
{
    const std::string editors =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<basiccurveeditor title=\"vc\" seqxaxisconstraint=\"1\" firstxaxisfixed=\"1\" lastxaxisfixed=\"true\" "
        "gap-size=\"6\" fg-color=\"ffffffff\" x=\"0\" y=\"0\" w=\"120\" h=\"80\"/>"
        "<velocitycurveeditor title=\"vv\" firstxaxisfixed=\"1\" lastxaxisfixed=\"1\" gap-size=\"-3\" "
        "x=\"120\" y=\"0\" w=\"120\" h=\"80\">" + VelocityParams(4) + "</velocitycurveeditor>"
        "<browsablevelocityeditor title=\"vb\" browser-text-color=\"white\" browser-hover-color=\"ff303030\" "
        "x=\"0\" y=\"80\" w=\"200\" h=\"100\"><velocitycurveeditor title=\"vb Editor\" x=\"0\" y=\"0\" w=\"200\" "
        "h=\"80\">" + VelocityParams(2) + "</velocitycurveeditor>"
        "<button title=\"vb List Button\" x=\"0\" y=\"80\" w=\"60\" h=\"20\"/></browsablevelocityeditor>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "v_velocity_editors", editors);
    Write("GuiXmlFuzz", "v_velocity_editors", editors);
    // An odd number of point parameters, a list without its count, a browser without children.
    const std::string errors =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<velocitycurveeditor title=\"ve\" x=\"0\" y=\"0\" w=\"100\" h=\"80\">" + VelocityParams(1)
        + "<multiple_params param=\"1\"/></velocitycurveeditor>"
        "<velocitycurveeditor title=\"vs\" x=\"0\" y=\"0\" w=\"100\" h=\"80\"><multiple_params param=\"1\"/>"
        "</velocitycurveeditor><browsablevelocityeditor title=\"vn\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "v_velocity_editor_errors", errors);
    Write("GuiXmlFuzz", "v_velocity_editor_errors", errors);

    CopyFixtures("VelocityProfileFuzz", "resources/vel_profiles", ".vel");
    CopyFixtures("VelocityProfileFuzz", "tests/jucecorvelllib/widgets/editors/velocity/fixtures", ".vel");
}

} // namespace KeystrandSeeds
