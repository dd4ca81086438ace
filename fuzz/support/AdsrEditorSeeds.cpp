// The view files' seeds of the ADSR editor group's widgets.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

void WriteAdsrEditorSeeds()
{
    const std::string voices = "<label title=\"v1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" fg-color=\"FF404040\"/>"
                               "<label title=\"v2\" x=\"12\" y=\"0\" w=\"10\" h=\"10\" fg-color=\"FF404040\"/>"
                               "<label title=\"v3\" x=\"24\" y=\"0\" w=\"10\" h=\"10\"/>";
    // One parameter spread over the row, and a list of one parameter per voice.
    const std::string modulators =
        "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<voicemodulator title=\"vm1\" x=\"0\" y=\"0\" w=\"40\" h=\"10\" param=\"1\" active-color=\"FFFF8000\">"
        + voices
        + "</voicemodulator>"
          "<voicemodulator title=\"vm2\" x=\"0\" y=\"20\" w=\"40\" h=\"10\" active-color=\"red\">"
          "<multiple_params param=\"2\"/><multiple_params param=\"3\"/><multiple_params param=\"4\"/>"
        + voices + "</voicemodulator></components></rootnode>";
    Write("GuiViewBuildFuzz", "adsr_voicemodulator", modulators);
    Write("GuiXmlFuzz", "adsr_voicemodulator", modulators);

    // No voices and no active colour: changes have nothing to light.
    const std::string empty = "<rootnode><components><voicemodulator title=\"vm\" w=\"40\" h=\"10\" param=\"1\"/>"
                              "</components></rootnode>";
    Write("GuiViewBuildFuzz", "adsr_voicemodulator_empty", empty);
    Write("GuiXmlFuzz", "adsr_voicemodulator_empty", empty);
}

} // namespace KeystrandSeeds
