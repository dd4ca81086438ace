// The view files' seeds of the multi-point envelope editors, the note curve editor and their
// drag auto-scroll, and the note curve's blocks.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveData.h"

#include <string>

namespace KeystrandSeeds
{

namespace
{
// Point X and Y, then the tensions, then the roles, from parameter `first` on.
std::string EnvelopeParams(int points, int first)
{
    std::string params;
    int id = first;
    for (int i = 1; i <= points; ++i)
    {
        params += "<multiple_params param=\"" + std::to_string(id++) + "\" title=\"X" + std::to_string(i) + "\"/>";
        params += "<multiple_params param=\"" + std::to_string(id++) + "\" title=\"Y" + std::to_string(i) + "\"/>";
    }
    for (int j = 1; j < points; ++j)
        params += "<multiple_params param=\"" + std::to_string(id++) + "\" title=\"T" + std::to_string(j) + "\"/>";
    for (const char* role : {"EnvelopLastActivePointIndex", "Edited Point", "Edited X", "Edited Y", "Bipolar",
                             "Snap To Grid", "Scale", "RandX2", "RandY2", "LinkFirstAndLast"})
        params += "<multiple_params param=\"" + std::to_string(id++) + "\" title=\"" + role + "\"/>";
    return params;
}
} // namespace

void WriteEnvelopeEditorSeeds()
{
    // A four-point editor with every role, a grid and randomness, under a zoomed ruler that
    // scrolls with its drags.
    const std::string multiSegment =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"200\">"
        "<timeruler title=\"er\" x=\"0\" y=\"0\" w=\"300\" h=\"20\" max_time=\"10\" ruler_height=\"20\"/>"
        "<multisegment title=\"env\" x=\"0\" y=\"20\" w=\"300\" h=\"120\" max-points=\"4\" min-points=\"2\" "
        "segment-color=\"FFFF8800\" bipolar-line-color=\"80FFFFFF\" segment-thickness=\"2\" alpha-multiplier=\"2\" "
        "max-tension=\"10\" pretty-alpha=\"1\" show-random=\"1\" grid-size=\"8\" grid-size-y=\"4\" magnetism=\"0.3\" "
        "x-relative=\"1\" using-rates=\"0\" link-first-last=\"1\" display-feedback-line=\"1\" pt-shape=\"square\" "
        "pt-fill=\"1\" circled-pt=\"1\" display-pt-shadow=\"1\" pt-shadow-size=\"2\" pt-dot-size=\"0.3\" "
        "pt-dot-color=\"FF000000\">"
        + EnvelopeParams(4, 1)
        + "</multisegment></components><actions>"
          "<mouseboundsscroll title=\"es\" dragged-comp=\"env\" time-ruler=\"er\"/></actions></rootnode>";
    Write("GuiViewBuildFuzz", "env_multisegment", multiSegment);
    Write("GuiXmlFuzz", "env_multisegment", multiSegment);

    // Without level or tension, constrained last point off, in display mode.
    std::string plainParams;
    for (int i = 1; i <= 3; ++i)
        plainParams += "<multiple_params param=\"" + std::to_string(i) + "\" title=\"X" + std::to_string(i) + "\"/>";
    plainParams += "<multiple_params param=\"9\" title=\"EnvelopLastActivePointIndex\"/>";
    const std::string flat =
        "<rootnode><components><multisegment title=\"flat\" w=\"200\" h=\"60\" max-points=\"3\" "
        "segment-color=\"white\" without-level=\"1\" has-tension=\"0\" constrained-last-point=\"0\" "
        "draw-glow=\"0\" fill-bottom=\"0\" bipolar=\"1\" index=\"2\">"
        + plainParams + "</multisegment></components></rootnode>";
    Write("GuiViewBuildFuzz", "env_multisegment_flat", flat);
    Write("GuiXmlFuzz", "env_multisegment_flat", flat);

    // The loopable editor with its pins shown, and both drawing forms with every role.
    const std::string loopRoles = "<multiple_params param=\"40\" title=\"Env Loop Start\"/>"
                                  "<multiple_params param=\"41\" title=\"Env Sustain Point\"/>"
                                  "<multiple_params param=\"42\" title=\"Env Display Sust Point\"/>";
    const std::string drawingRoles = "<multiple_params param=\"43\" title=\"Regen On\"/>"
                                     "<multiple_params param=\"44\" title=\"Env Regen Amount\"/>"
                                     "<multiple_params param=\"45\" title=\"Drawing Tool\"/>";
    const std::string loopable =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"200\">"
        "<loopablemultisegment title=\"loop\" x=\"0\" y=\"0\" w=\"300\" h=\"120\" max-points=\"4\" "
        "segment-color=\"FFFF8800\" grid-size=\"4\" pin-size=\"0.1\" pin-color=\"FF00FF00\" loop-color=\"400000FF\" "
        "support-empty-loop=\"1\" loop-on-last-point=\"1\" pin-line-size=\"2.5\" zero-last-y=\"1\">"
        + EnvelopeParams(4, 1) + loopRoles + "</loopablemultisegment></components></rootnode>";
    Write("GuiViewBuildFuzz", "env_loopablemultisegment", loopable);
    Write("GuiXmlFuzz", "env_loopablemultisegment", loopable);

    const std::string drawing =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<regen-drawing_multisegment title=\"draw\" x=\"0\" y=\"0\" w=\"300\" h=\"120\" max-points=\"6\" "
        "segment-color=\"white\" grid-size=\"8\" cursor-color=\"FFFF0000\" link-first-last=\"1\">"
        + EnvelopeParams(6, 1) + drawingRoles
        + "</regen-drawing_multisegment>"
          "<regen-drawing_loopablemultisegment title=\"drawloop\" x=\"0\" y=\"150\" w=\"300\" h=\"120\" "
          "max-points=\"4\" segment-color=\"white\" grid-size=\"4\" pin-size=\"0.2\">"
        + EnvelopeParams(4, 1) + loopRoles + drawingRoles
        + "</regen-drawing_loopablemultisegment></components></rootnode>";
    Write("GuiViewBuildFuzz", "env_regen_drawing", drawing);
    Write("GuiXmlFuzz", "env_regen_drawing", drawing);

    // A note curve over its 128 note parameters, its curve block and its sampled curve; one
    // without the sampled curve; and the lists and point counts it refuses.
    std::string noteParams;
    for (int id = 1; id <= 128; ++id)
        noteParams += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
    const std::string curveParams = "<multiple_params param=\"129\"/><multiple_params param=\"130\"/>";
    const std::string noteCurve =
        "<notecurveeditor title=\"nc\" x=\"0\" y=\"0\" w=\"254\" h=\"120\" max-points=\"8\" "
        "segment-color=\"FF30C0FF\" max-tension=\"10\" set-value-on-mouse-up=\"1\" bipolar=\"0\" "
        "constrained-last-point=\"0\">"
        + noteParams + curveParams
        + "</notecurveeditor>"
          "<notecurveeditor title=\"nc2\" x=\"0\" y=\"130\" w=\"254\" h=\"60\" max-points=\"32\" "
          "segment-color=\"red\" send-to-processor=\"0\">"
        + noteParams + "<multiple_params param=\"129\"/></notecurveeditor></components></rootnode>";
    Write("GuiViewBuildFuzz", "env_notecurveeditor", noteCurve);
    Write("GuiXmlFuzz", "env_notecurveeditor", noteCurve);
    Write("GuiXmlFuzz", "env_notecurveeditor_errors",
          "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
          "<notecurveeditor title=\"n1\" w=\"50\" h=\"50\" max-points=\"4\" segment-color=\"red\">"
          + noteParams
          + "<multiple_params param=\"129\"/></notecurveeditor>"
            "<notecurveeditor title=\"n2\" w=\"50\" h=\"50\" max-points=\"33\" segment-color=\"red\">"
          + noteParams + curveParams
          + "</notecurveeditor>"
            "<notecurveeditor title=\"n3\" w=\"50\" h=\"50\" max-points=\"4\" segment-color=\"red\"/>"
            "</components></rootnode>");
    // The note curve reader's inputs: max points, then a block as the editor writes it, one
    // of a single point, and one cut short.
    Corvell::JuceCorvellLib::NoteCurveData curve;
    curve.mCount = 3;
    curve.mX = {0.0f, 0.4f, 1.0f};
    curve.mY = {1.0f, 0.2f, 0.6f};
    curve.mTension[0] = -4.0f;
    curve.mTension[1] = 2.5f;
    const auto block = curve.Encode();
    const std::string written(block.begin(), block.end());
    Write("NoteCurveDataFuzz", "note_curve", std::string(1, '\x06') + written);
    curve.mCount = 1;
    const auto single = curve.Encode();
    Write("NoteCurveDataFuzz", "note_curve_one_point",
          std::string(1, '\x06') + std::string(single.begin(), single.end()));
    Write("NoteCurveDataFuzz", "note_curve_short", std::string(1, '\x1E') + written.substr(0, 100));

    // What the creators refuse: one point, a short list, a bad randomness title, a missing
    // colour, a pin size that is no number, a drawing editor without its points, and an
    // auto-scroll over a plain component.
    Write("GuiXmlFuzz", "env_multisegment_errors",
          "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
          "<multisegment title=\"e1\" w=\"50\" h=\"50\" max-points=\"1\" segment-color=\"red\">"
          "<multiple_params param=\"1\" title=\"EnvelopLastActivePointIndex\"/></multisegment>"
          "<multisegment title=\"e2\" w=\"50\" h=\"50\" max-points=\"3\" segment-color=\"red\">"
          "<multiple_params param=\"1\" title=\"X1\"/></multisegment>"
          "<multisegment title=\"e3\" w=\"50\" h=\"50\" max-points=\"2\" segment-color=\"red\">"
          + EnvelopeParams(2, 1)
          + "<multiple_params param=\"40\" title=\"RandXy\"/></multisegment>"
            "<multisegment title=\"e4\" w=\"50\" h=\"50\" max-points=\"2\"/>"
            "<loopablemultisegment title=\"e5\" w=\"50\" h=\"50\" max-points=\"2\" segment-color=\"red\" "
            "grid-size=\"2\" pin-size=\"big\">"
          + EnvelopeParams(2, 1)
          + "</loopablemultisegment>"
            "<regen-drawing_multisegment title=\"e6\" w=\"50\" h=\"50\" max-points=\"3\" segment-color=\"red\">"
            "<multiple_params param=\"1\" title=\"Regen On\"/></regen-drawing_multisegment>"
            "<smartcomponent title=\"p\" w=\"10\" h=\"10\"/></components><actions>"
            "<mouseboundsscroll title=\"s1\" dragged-comp=\"p\" time-ruler=\"p\"/>"
            "<mouseboundsscroll title=\"s2\" time-ruler=\"p\"/></actions></rootnode>");
}

} // namespace KeystrandSeeds
