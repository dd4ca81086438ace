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

    // An envelope with every role, delay, start point, curve handles and a sustain line, and
    // a bare one of the four required roles in a display state's colours.
    std::string roles;
    int id = 1;
    for (const char* role : {"attack", "decay", "sustain", "release", "delay", "att_curve", "dec_curve", "rel_curve",
                             "peak", "initialPeak", "releaseLevel", "feedback_current_phase", "edited_point",
                             "amplitudeStart", "feedback_value"})
        roles += "<multiple_params param=\"" + std::to_string(id++) + "\" title=\"" + role + "\"/>";
    const std::string envelopes =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<adsrenvelope title=\"env\" x=\"0\" y=\"0\" w=\"400\" h=\"150\" index=\"1\" sustain-style=\"line\" "
        "sustain-size=\"0.5\" using-rates=\"1\" linear-time=\"0\" shift-drag-enable=\"1\" draw-glow=\"1\" "
        "fill-below=\"1\" pretty-alpha=\"1\" pretty-alpha-amount=\"0.5\" bipolar=\"1\" line-thickness=\"3\" "
        "default-color=\"FF6551D0\" hl-color=\"FF00A8FF\" fake-decay-release-curve=\"-3\" fake-release-curve=\"2\" "
        "widgets-scale=\"0.5\" allow-curve-edition=\"1\" pt-color=\"FFFFFFFF\" pt-dot-size=\"0.3\">"
        + roles
        + "</adsrenvelope>"
          "<adsrenvelope title=\"env2\" x=\"0\" y=\"160\" w=\"300\" h=\"100\" sustain-style=\"img\" "
          "fg-color=\"FFE8A33D\">"
          "<multiple_params param=\"1\" title=\"attack\"/><multiple_params param=\"2\" title=\"decay\"/>"
          "<multiple_params param=\"3\" title=\"sustain\"/><multiple_params param=\"4\" title=\"release\"/>"
          "<multiple_params param=\"13\" title=\"feedback_phase_position\"/></adsrenvelope>"
          "</components></rootnode>";
    Write("GuiViewBuildFuzz", "adsr_envelope", envelopes);
    Write("GuiXmlFuzz", "adsr_envelope", envelopes);

    // No voices and no active colour: changes have nothing to light.
    const std::string empty = "<rootnode><components><voicemodulator title=\"vm\" w=\"40\" h=\"10\" param=\"1\"/>"
                              "</components></rootnode>";
    Write("GuiViewBuildFuzz", "adsr_voicemodulator_empty", empty);
    Write("GuiXmlFuzz", "adsr_voicemodulator_empty", empty);
}

} // namespace KeystrandSeeds
