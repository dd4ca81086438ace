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
    const auto write = [](const char* name, const std::string& components) {
        const std::string seed = "<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"400\">" + components
                                 + "</components></rootnode>";
        Write("GuiViewBuildFuzz", name, seed);
        Write("GuiXmlFuzz", name, seed);
    };
    // A stomp row with its loading roles, panels of two slots and names outside them, a cable,
    // a module manager and one with a single module.
    write("b_stomps",
          "<stomps title=\"Chain\" x=\"0\" y=\"0\" w=\"300\" h=\"100\" nb-effects=\"2\" empty-index=\"3\">"
          "<multiple_params param=\"1\" title=\"Slot 1\"/><multiple_params param=\"2\" title=\"Slot 2\"/>"
          "<multiple_params param=\"3\" title=\"Start Loading Stomps\"/>"
          "<multiple_params param=\"4\" title=\"Stop Loading Stomps\"/>"
          "<smartcomponent title=\"EffectA1\" x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
          "<button title=\"BtnA1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/></smartcomponent>"
          "<smartcomponent title=\"EffectB1\" x=\"0\" y=\"0\" w=\"100\" h=\"100\"/>"
          "<smartcomponent title=\"EffectA2\" x=\"100\" y=\"0\" w=\"100\" h=\"100\"/>"
          "<smartcomponent title=\"Effect9\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/>"
          "<smartcomponent title=\"EffectX\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/></stomps>"
          "<stomp-cable title=\"Cable\" x=\"0\" y=\"120\" w=\"10\" h=\"10\" from-slot=\"1\" to-slot=\"2\"/>"
          "<modulemanager title=\"Modules\" x=\"0\" y=\"200\" w=\"600\" h=\"100\" empty-index=\"4\">"
          "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"5\"/>"
          "<smartcomponent title=\"M0\" x=\"0\" y=\"0\" w=\"200\" h=\"50\"/>"
          "<smartcomponent title=\"M1\" x=\"0\" y=\"0\" w=\"200\" h=\"50\"/></modulemanager>"
          "<modulemanager title=\"One module\" x=\"0\" y=\"300\" w=\"100\" h=\"50\" empty-index=\"1\">"
          "<multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
          "<smartcomponent title=\"Only\" x=\"0\" y=\"0\" w=\"50\" h=\"50\"/></modulemanager>");
    // More slots than parameters, a negative count and a count that is no number.
    write("b_stomps_too_many", "<stomps title=\"S\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" nb-effects=\"5\">"
                               "<multiple_params param=\"1\"/></stomps>");
    write("b_stomps_bad_count",
          "<stomps title=\"S\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" nb-effects=\"-2\" empty-index=\"x\"/>");
    write("b_stomps_no_count", "<stomps title=\"S\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>");
    write("b_stomp_cable_half",
          "<stomp-cable title=\"C\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" from-slot=\"1\" to-slot=\"two\"/>");
    write("b_modules_one_slot", "<modulemanager title=\"M\" x=\"0\" y=\"0\" w=\"100\" h=\"50\" empty-index=\"-1\">"
                                "<multiple_params param=\"1\"/></modulemanager>");
    // A pedal board with a pedal, effects and pictures that are not there; boards with a slot
    // count that is no integer, fewer slots than positions, and a single parameter.
    const std::string pedalParams = "<multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
                                    "<multiple_params param=\"3\"/><multiple_params param=\"4\"/>";
    write("b_effect_pedals",
          "<effect-pedals title=\"Board\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" nb-slots=\"3\" "
          "slot-width=\"60 + 20.5\" cable-in-img-path=\"cables/in\" cable-out-img-path=\"cables/out\" "
          "cable-direct-out-img-path=\"cables/direct\" cable-link-img-path=\"cables/link\" "
          "cable-nostomp-img-path=\"cables/nostomp\" cable-nostomp-direct-img-path=\"cables/nostompdirect\">"
          + pedalParams
          + "<smartcomponent title=\"Pedal 0\" x=\"0\" y=\"100\" w=\"80\" h=\"100\"/>"
            "<smartcomponent title=\"Effect 0\" x=\"0\" y=\"120\" w=\"60\" h=\"60\"/>"
            "<smartcomponent title=\"Effect 1\" x=\"0\" y=\"120\" w=\"60\" h=\"60\"/></effect-pedals>");
    write("b_effect_pedals_bad_count", "<effect-pedals title=\"Board\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" "
                                       "nb-slots=\"three\" slot-width=\"80\">" + pedalParams + "</effect-pedals>");
    write("b_effect_pedals_few_slots", "<effect-pedals title=\"Board\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" "
                                       "nb-slots=\"-1\" slot-width=\"80\">" + pedalParams
                                       + "<smartcomponent title=\"Pedal 0\" x=\"0\" y=\"0\" w=\"8\" h=\"8\"/>"
                                         "</effect-pedals>");
    write("b_effect_pedals_one_param", "<effect-pedals title=\"Board\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" "
                                       "nb-slots=\"1\" slot-width=\"80\"><multiple_params param=\"1\"/>"
                                       "</effect-pedals>");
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

void WriteMidiViewSeeds()
{
    const auto write = [](const char* name, const std::string& components) {
        const std::string seed = "<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"400\">" + components
                                 + "</components></rootnode>";
        Write("GuiViewBuildFuzz", name, seed);
        Write("GuiXmlFuzz", name, seed);
    };
    const std::string list = "title-color=\"ff010203\" header-color=\"ff000000\" bar-color=\"ff000000\" "
                             "font=\"DejaVu Sans\" fontsize-title=\"14\" fontsize=\"12\" scrollbar-width=\"5\" "
                             "row-height=\"20\" bg-hover-color=\"ff000000\" bg-active-color=\"ff000000\" "
                             "text-hover-color=\"ff000000\" text-active-color=\"ffffffff\" "
                             "text-color-grey=\"ff000000\" ";
    const std::string sliders = "slider-margin=\"2\" slider-empty-color=\"ff000000\" slider-fill-color=\"ff111111\" "
                                "slider-border-color=\"ff222222\" slider-border-thickness=\"1\" "
                                "slider-text-color=\"ffeeeeee\" slider-background-transparency=\"0.5\" ";
    const std::string button = "<button title=\"Midi Assign From List\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>";
    // The assignment list with its header and assign button, in both modes.
    write("b_midi_list", button + "<midiassignmentresultlistheader title=\"Head\" x=\"0\" y=\"20\" w=\"400\" h=\"20\" "
                             + list + "/><midiassignmentresultlist title=\"Assignments\" x=\"0\" y=\"40\" "
                               "w=\"400\" h=\"200\" " + list + sliders + "/>");
    write("b_midi_list_controller", button + "<midiassignmentresultlist title=\"Controller\" x=\"0\" y=\"0\" "
                                             "w=\"400\" h=\"200\" " + list + sliders
                                             + "controller-edit-mode=\"1\"/>");
    // No assign button, a slider attribute missing, and values that are no number or colour.
    write("b_midi_list_no_button", "<midiassignmentresultlist title=\"L\" x=\"0\" y=\"0\" w=\"400\" h=\"200\" "
                                   + list + sliders + "/>");
    write("b_midi_list_no_margin", button + "<midiassignmentresultlist title=\"L\" x=\"0\" y=\"0\" w=\"400\" "
                                            "h=\"200\" " + list
                                            + "slider-empty-color=\"ff000000\" slider-fill-color=\"ff111111\"/>");
    write("b_midi_list_bad_values", button + "<midiassignmentresultlist title=\"L\" x=\"0\" y=\"0\" w=\"0\" "
                                             "h=\"200\" " + list
                                             + "slider-margin=\"-3\" slider-empty-color=\"black\" "
                                               "slider-fill-color=\"zz\" slider-border-color=\"ff222222\" "
                                               "slider-border-thickness=\"1e40\" slider-text-color=\"ffeeeeee\" "
                                               "slider-background-transparency=\"half\" "
                                               "controller-edit-mode=\"maybe\"/>");
    write("b_midi_header_bare", "<midiassignmentresultlistheader title=\"Head\" x=\"0\" y=\"0\" w=\"400\" "
                                "h=\"20\"/>");
    // The configuration menu with its popups, with an extension and without its parts.
    const std::string popups =
        "<smartcomponent title=\"MidiSavePopup\" x=\"0\" y=\"40\" w=\"300\" h=\"200\" hide=\"1\">"
        "<label title=\"MidiConfig_Save_Title\" x=\"0\" y=\"0\" w=\"300\" h=\"30\" text=\"Save\"/>"
        "<label title=\"Save MidiConfig Name Label\" x=\"0\" y=\"40\" w=\"300\" h=\"30\" text=\"Name\"/>"
        "<textbox title=\"Save MidiConfig Name Editor\" x=\"0\" y=\"80\" w=\"300\" h=\"30\" editable=\"1\"/>"
        "<button title=\"MidiConfig Save Buttons Discard\" x=\"0\" y=\"120\" w=\"90\" h=\"30\"/>"
        "<button title=\"MidiConfig Save Buttons Cancel\" x=\"100\" y=\"120\" w=\"90\" h=\"30\"/>"
        "<button title=\"MidiConfig Save Buttons Ok\" x=\"200\" y=\"120\" w=\"90\" h=\"30\"/></smartcomponent>"
        "<message-popup title=\"MessagePopup\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" hide=\"1\">"
        "<label title=\"MessagePopup Title\" x=\"0\" y=\"10\" w=\"400\" h=\"30\"/>"
        "<label title=\"MessagePopup Message\" x=\"20\" y=\"60\" w=\"360\" h=\"100\"/>"
        "<button title=\"MessagePopup Buttons 1\" x=\"20\" y=\"250\" w=\"100\" h=\"30\"/>"
        "<button title=\"MessagePopup Buttons 2\" x=\"150\" y=\"250\" w=\"100\" h=\"30\"/>"
        "<button title=\"MessagePopup Buttons 3\" x=\"280\" y=\"250\" w=\"100\" h=\"30\"/></message-popup>";
    write("b_midi_toolbar", "<toolbar_midiconfig title=\"MidiToolbar\" x=\"0\" y=\"0\" w=\"300\" h=\"30\" "
                            "extension=\"kmidi\"><button title=\"Toolbar_MidiConfig_MidiMenu\" x=\"0\" y=\"0\" "
                            "w=\"30\" h=\"30\"/><label title=\"Toolbar_MidiConfig_ConfigName\" x=\"40\" y=\"0\" "
                            "w=\"200\" h=\"30\"/></toolbar_midiconfig>" + popups);
    write("b_midi_toolbar_bare", "<toolbar_midiconfig title=\"T\" x=\"0\" y=\"0\" w=\"300\" h=\"30\" "
                                 "extension=\"\"/>" + popups);
    write("b_midi_toolbar_no_popups", "<toolbar_midiconfig title=\"T\" x=\"0\" y=\"0\" w=\"300\" h=\"30\"/>");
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
    WriteMidiViewSeeds();
}

} // namespace KeystrandSeeds
