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
    // The oscilloscope bound to a stream and a frequencies parameter, with good and bad zooms,
    // and one whose second parameter is missing.
    const std::string scopes =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<oscilloscope title=\"Scope\" zoom=\"2.5\" x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></oscilloscope>"
        "<oscilloscope title=\"Bad Zoom\" zoom=\"1 + nan\" x=\"0\" y=\"100\" w=\"300\" h=\"50\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></oscilloscope>"
        "<oscilloscope title=\"One Param\" zoom=\"-1e39\" param=\"1\" x=\"0\" y=\"150\" w=\"0\" h=\"0\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "c_oscilloscope", scopes);
    Write("GuiXmlFuzz", "c_oscilloscope", scopes);

    // Feedback tracers with every attribute, byte data, the largest grid, and the refused forms:
    // an unknown data type, grids past the 8-bit counters, a history beyond its maximum.
    const std::string tracers =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<feedbacktracer title=\"Trace\" param=\"1\" x=\"0\" y=\"0\" w=\"300\" h=\"80\" feedback-color=\"FF20C0FF\" "
        "center-color=\"FFFFFFFF\" graduation-color=\"40FFFFFF\" glow-size=\"3\" line-thickness=\"0.01\" "
        "line-thickness-relative-to-width=\"1\" pretty=\"1\" pretty-double-gradient=\"true\" bipolar=\"0\" "
        "with-alpha=\"1\" with-alpha-double-gradient=\"1\" graduation-gradient=\"1\" pulse=\"1\" "
        "horizontal-grid=\"32\" vertical-grid=\"4\" feedback-history-size=\"512\"/>"
        "<feedbacktracer title=\"Bytes\" param=\"2\" x=\"0\" y=\"80\" w=\"300\" h=\"60\" feedback-data-type=\"byte\" "
        "horizontal-grid=\"254\" vertical-grid=\"255\"/>"
        "<feedbacktracer title=\"No History\" x=\"0\" y=\"140\" w=\"1\" h=\"1\" horizontal-grid=\"0\" vertical-grid=\"0\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "c_feedbacktracer", tracers);
    Write("GuiXmlFuzz", "c_feedbacktracer", tracers);
    const char* refused[] = {"feedback-data-type=\"double\"", "horizontal-grid=\"255\"", "vertical-grid=\"100000\"",
                             "feedback-history-size=\"99999999999\"", "pulse=\"maybe\"", "feedback-color=\"nocolour\""};
    int index = 0;
    for (const char* attribute : refused)
    {
        const std::string seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
                                             "<feedbacktracer title=\"Bad\" param=\"1\" x=\"0\" y=\"0\" w=\"100\" h=\"50\" ")
                                 + attribute + "/></components></rootnode>";
        const std::string name = "c_feedbacktracer_bad_" + std::to_string(index++);
        Write("GuiViewBuildFuzz", name, seed);
        Write("GuiXmlFuzz", name, seed);
    }

    // Spinners: a period expression, stopped, backwards, still (0), and without a period.
    const std::string spinners =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<spinner title=\"Busy\" period=\"2 * 0.75\" text=\"-\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
        "<spinner title=\"Stopped\" period=\"1\" spinning=\"0\" x=\"20\" y=\"0\" w=\"20\" h=\"20\"/>"
        "<spinner title=\"Backwards\" period=\"-1\" spinning=\"true\" x=\"40\" y=\"0\" w=\"20\" h=\"20\"/>"
        "<spinner title=\"Still\" period=\"0\" x=\"60\" y=\"0\" w=\"20\" h=\"20\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "c_spinner", spinners);
    Write("GuiXmlFuzz", "c_spinner", spinners);
    const std::string noPeriod = "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
                                 "<spinner title=\"Bad\" spinning=\"maybe\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
                                 "</components></rootnode>";
    Write("GuiViewBuildFuzz", "c_spinner_bad", noPeriod);
    Write("GuiXmlFuzz", "c_spinner_bad", noPeriod);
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

    // Tutorial files as the tutorial editor opens them: legacy attributes, kept zone
    // attributes, unknown styles and slots, and coordinates that are no numbers.
    Write("TutorialEditorFuzz", "e_tutorial_steps",
          "<rootnode><category title=\"Basics\"/>"
          "<screen cond=\"next\" title=\"One\" focus=\"Knob A;;Knob B\" text=\"Hello\">"
          "<tooltip id=\"t\" text=\"Tip\"/><signal dest=\"B\" slot=\"SwitchOff\"/><signal dest=\"A\" slot=\"Toggle\"/>"
          "<body style=\"image\" path=\"bitmap/a.png\"/><body style=\"shouting\" text=\"x\"/>"
          "<zone x=\"10\" y=\"20\" w=\"30\" h=\"40\" id=\"1\" hide=\"-1\"/>"
          "<zone x=\"1\" y=\"2\" w=\"3\" parent=\"P\" offset-y=\"4\"/></screen>"
          "<set><multiple_params param=\"3\" title=\"Set:1\"/></set>"
          "<screen title=\"Two\" components=\"\" preset=\"p\"><zone x=\"left\" y=\"0\" w=\"1\" h=\"1\"/></screen>"
          "<screen cond=\"\"><zone x=\"0\" y=\"0\" w=\"1\" h=\"99999999999\"/></screen></rootnode>");
    Write("TutorialEditorFuzz", "e_tutorial_zone_text",
          "<rootnode><screen><zone x='1' y=\"1\" w=\"1\" h=\"1\" note='a \"b\"'>"
          "<tip/></zone><zone\nx=\"0\"/><zone x=\"1</screen></rootnode>");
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

// Tutorial files, good and broken, for the tutorial reader.
void WriteTutorialSeeds()
{
    const std::string screen = "<screen cond=\"next\" title=\"S\"/>";
    const auto root = [](const std::string& body) { return "<rootnode>" + body + "</rootnode>"; };
    Write("TutorialFuzz", "C-full", root(
        "<category title=\"Basics\"/><set><multiple_params param=\"Volume\" title=\"SetToMapped:2.7\"/>"
        "<multiple_params param=\"Volume\" title=\"Set:0.5\"/><signal dest=\"A\" slot=\"B\" value=\"1|2\"/></set>"
        "<screen cond=\"next\" title=\"T\" text=\"t\" components=\"A;B\"><body style=\"header\" text=\"h\"/>"
        "<body style=\"image\" path=\"i.png\"/><signal dest=\"A\" slot=\"C\"/>"
        "<zone x=\"1\" y=\"2\" w=\"3\" h=\"4\" id=\"z\"/><zone x=\"1\" y=\"2\" w=\"3\" h=\"4\" parent=\"P\" offset-y=\"-2\"/>"
        "<tooltip id=\"k\" text=\"a\\nb\" x=\"1\" y=\"2\" w=\"3\"/><tooltip id=\"k\" text=\"c\"/></screen>" + screen));
    Write("TutorialFuzz", "C-set-last", root(screen + "<set/>"));
    Write("TutorialFuzz", "C-set-category", root("<set/><category title=\"x\"/>" + screen));
    Write("TutorialFuzz", "C-bad-cond", root("<screen cond=\"Next\"/>"));
    Write("TutorialFuzz", "C-no-style", root("<screen cond=\"next\"><body text=\"x\"/></screen>"));
    Write("TutorialFuzz", "C-no-title", root("<category/>" + screen));
    Write("TutorialFuzz", "C-big-skip", root("<screen skip=\"99999999999\" cond=\"next\"/>"));
    Write("TutorialFuzz", "C-offset", root("<screen cond=\"next\"><zone x=\"1\" y=\"1\" w=\"1\" h=\"1\" parent=\"P\" offset-y=\"up\"/></screen>"));
    Write("TutorialFuzz", "C-no-slot", root("<set><signal dest=\"A\"/></set>" + screen));
    Write("TutorialFuzz", "C-truncated", "<rootnode><screen cond=");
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
    WriteTutorialSeeds();
}

} // namespace KeystrandSeeds
