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
    // The "jack" style has to be declared here because the jacks passed in as children refer to it
    // by predefined-style="jack". The attributes are spliced into the open cablemanager tag after
    // a trailing space, so they must be complete name="value" pairs without a closing bracket.
    // Nothing compares the counts in them with the jacks in the children, which is what lets the
    // callers pair one set of jacks with counts that do not match.
    return "<rootnode><predefined-styles><predefined-style title=\"jack\" none-index=\"0\" bypass-index=\"1\" "
           "cable-color=\"ffcc3333\" highlight-color=\"ff00ff00\"/></predefined-styles>"
           "<components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
           "<cablemanager title=\"Bay\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" "
           + attributes + ">" + children + "</cablemanager></components></rootnode>";
}

/** The tutorial editor's zone picker and the tutorial overlay over a zoomable viewport, over a
    plain component and over a name that is no component. */
void WriteZonePickerSeeds()
{
    // Three kinds of target for the viewport attribute come from this one string. "Main" is a
    // zoomablecomponent whose attached_comp names its own child "Page", which is 900 high inside a
    // view of 300. "Plain" is an ordinary smartcomponent beside it. The title "Nowhere" must stay
    // unused here, since two seeds below depend on it naming nothing.
    const std::string viewport = "<zoomablecomponent title=\"Main\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" "
                                 "attached_comp=\"Page\"><smartcomponent title=\"Page\" x=\"0\" y=\"0\" w=\"400\" "
                                 "h=\"900\"/></zoomablecomponent><smartcomponent title=\"Plain\" x=\"0\" y=\"0\" "
                                 "w=\"10\" h=\"10\"/>";
    // Captures the viewport by reference, which is sound because the lambda is only called inside
    // this function, while the string is alive. The tag is a parameter so that
    // tuto_focus_component and tuto_zones_selection are put into the same surroundings.
    const auto write = [&viewport](const char* name, const char* tag, const std::string& attributes) {
        // The targets are written before the component that names them, so the viewport attribute
        // refers back to something already seen in document order. The chain can append the plain
        // character pointer in tag because everything to its left is already a std::string.
        const std::string seed = "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">" + viewport + "<"
                                 + tag + " title=\"Zones\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" " + attributes
                                 + "/></components></rootnode>";
        Write("GuiViewBuildFuzz", name, seed);
        Write("GuiXmlFuzz", name, seed);
    };
    write("a_tuto_focus", "tuto_focus_component", "viewport=\"Main\" focus-color=\"ff2040c0\"");
    // This one gives no viewport at all, and its colour is an expression cut off after the comma
    // with the bracket still open. A change that adds a viewport here would alter what the seed
    // covers.
    write("a_tuto_focus_bad_colour", "tuto_focus_component", "focus-color=\"mix(red,\"");
    write("a_tuto_focus_plain", "tuto_focus_component", "viewport=\"Plain\"");
    write("a_tuto_focus_unknown", "tuto_focus_component", "viewport=\"Nowhere\"");
    // The zones component gets the same three targets as the focus component: the zoomable one,
    // the plain one and the name without a component. It has no colour variant, as none of its
    // seeds carries focus-color.
    write("a_tuto_zones", "tuto_zones_selection", "viewport=\"Main\"");
    write("a_tuto_zones_plain", "tuto_zones_selection", "viewport=\"Plain\"");
    write("a_tuto_zones_unknown", "tuto_zones_selection", "viewport=\"Nowhere\"");
}

// Joins one set of jacks with three sets of bay attributes, so the views differ mainly in what the
// bay claims about its jacks. A jack added to or removed from the shared string therefore shifts
// the meaning of the good, the bad and the missing-jack view together, and the counts in each have
// to be checked again.
void WriteCableSeeds()
{
    // Two inputs with param 0 and 1 and two outputs with out-target 0 and 1, matching the two
    // multiple_params entries at the top. The second input sits inside the "Panel" component
    // instead of directly in the bay, so finding it takes a search below the first level. Only the
    // plain jacks use the "jack" style; the stackable ones have none. The stack-max "1 + 2" is an
    // expression with the value 3.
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
    // The counts agree with the shared jacks: inputs 0 and 1 for nb-inputs 2, outputs 0 and 1 for
    // nb-outputs 2. This is the baseline of the three bays, so it has to stay consistent when the
    // jacks change.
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
    // With nb-outputs at 1 the only target in range is 0, so the shared jack "Bay Out 2" with
    // out-target 1 becomes the one past the outputs. In the display order "0_x_9" the first entry
    // is usable, the second is no number and the third is past the two parameters. The extra
    // output jack has no out-target.
    Write("GuiViewBuildFuzz", "a_cable_bay_bad", bad);
    Write("GuiXmlFuzz", "a_cable_bay_bad", bad);

    // The bay asks for three inputs and four outputs, but the shared string holds only inputs 0
    // and 1 and outputs 0 and 1, so one input and two outputs have no jack. The delta_time of 1e39
    // is a valid double yet too large for a float, whose maximum is about 3.4e38.
    const std::string missing = CableBay("nb-inputs=\"3\" nb-outputs=\"4\" none-index=\"0\" delta_time=\"1e39\"",
                                         jacks);
    Write("GuiViewBuildFuzz", "a_cable_bay_missing_jack", missing);
    Write("GuiXmlFuzz", "a_cable_bay_missing_jack", missing);

    // The zone picker views are reached only through this call; WriteCatalogueSeeds does not name
    // them. Removing it would drop seven views, which are fourteen seeds because each goes to two
    // programs.
    WriteZonePickerSeeds();
}

// Covers three families of slot widgets: the stomp row with its cable, the module manager and the
// effect pedals. They share one wrapper, and each broken view is small and departs from the
// complete one in few places, so it stays clear which value it is about.
void WriteStompSeeds()
{
    // Puts the components into a root of 600 by 400 and sends the identical text to both programs.
    // It captures nothing, so each seed is described entirely by its two arguments.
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
    // The count is negative and empty-index is the letter x, and there are no parameters at all.
    // It differs from the seed before it, where the count of 5 is a proper number but only one
    // parameter is given.
    write("b_stomps_bad_count",
          "<stomps title=\"S\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" nb-effects=\"-2\" empty-index=\"x\"/>");
    // Neither nb-effects nor empty-index is present, so this is about absent attributes, whereas
    // the previous seed is about attributes with unusable values.
    write("b_stomps_no_count", "<stomps title=\"S\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>");
    // Only the second end is wrong: from-slot is 1, while to-slot is the word "two". A reader thus
    // gets one usable end before it meets the other.
    write("b_stomp_cable_half",
          "<stomp-cable title=\"C\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" from-slot=\"1\" to-slot=\"two\"/>");
    // One parameter, no module inside and an empty-index of -1. The complete view above has
    // managers with two modules and with one, so this adds the case of none.
    write("b_modules_one_slot", "<modulemanager title=\"M\" x=\"0\" y=\"0\" w=\"100\" h=\"50\" empty-index=\"-1\">"
                                "<multiple_params param=\"1\"/></modulemanager>");
    // A pedal board with a pedal, effects and pictures that are not there; boards with a slot
    // count that is no integer, fewer slots than positions, and a single parameter.
    const std::string pedalParams = "<multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
                                    "<multiple_params param=\"3\"/><multiple_params param=\"4\"/>";
    // The slot-width "60 + 20.5" is an expression with the value 80.5, so it is both computed and
    // fractional. There are four parameters for three slots, and the children are titled with a
    // number from 0: one pedal and two effects.
    write("b_effect_pedals",
          "<effect-pedals title=\"Board\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" nb-slots=\"3\" "
          "slot-width=\"60 + 20.5\" cable-in-img-path=\"cables/in\" cable-out-img-path=\"cables/out\" "
          "cable-direct-out-img-path=\"cables/direct\" cable-link-img-path=\"cables/link\" "
          "cable-nostomp-img-path=\"cables/nostomp\" cable-nostomp-direct-img-path=\"cables/nostompdirect\">"
          + pedalParams
          + "<smartcomponent title=\"Pedal 0\" x=\"0\" y=\"100\" w=\"80\" h=\"100\"/>"
            "<smartcomponent title=\"Effect 0\" x=\"0\" y=\"120\" w=\"60\" h=\"60\"/>"
            "<smartcomponent title=\"Effect 1\" x=\"0\" y=\"120\" w=\"60\" h=\"60\"/></effect-pedals>");
    // Same four parameters as the complete board, but the count is the word "three" and there are
    // no pedals or effects. The slot-width of 80 is valid, which leaves the count as the only
    // malformed value.
    write("b_effect_pedals_bad_count", "<effect-pedals title=\"Board\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" "
                                       "nb-slots=\"three\" slot-width=\"80\">" + pedalParams + "</effect-pedals>");
    // The count of -1 is an integer, unlike "three" above, so it passes a check for the number's
    // form and only a check of its range can catch it. A "Pedal 0" is present, so there is a pedal
    // to place on a board without usable slots.
    write("b_effect_pedals_few_slots", "<effect-pedals title=\"Board\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" "
                                       "nb-slots=\"-1\" slot-width=\"80\">" + pedalParams
                                       + "<smartcomponent title=\"Pedal 0\" x=\"0\" y=\"0\" w=\"8\" h=\"8\"/>"
                                         "</effect-pedals>");
    // Leaves out pedalParams and writes a single parameter by hand. The count of 1 and the width
    // are ordinary, so the short parameter list is the point of this view.
    write("b_effect_pedals_one_param", "<effect-pedals title=\"Board\" x=\"0\" y=\"0\" w=\"400\" h=\"300\" "
                                       "nb-slots=\"1\" slot-width=\"80\"><multiple_params param=\"1\"/>"
                                       "</effect-pedals>");
}

// Handles the oscilloscope, the feedback tracer and the spinner. Accepted and odd forms that can
// live together share one view; the tracer attributes meant to be refused get a view each, because
// a refusal could otherwise hide the ones after it.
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
    // The zoom "1 + nan" is an expression whose result would not be a number, and -1e39 is
    // negative and beyond the range of a float. The third scope has a size of 0 by 0 and names its
    // parameter in the param attribute instead of a multiple_params list, so it brings one
    // parameter where the others bring two.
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
    // The "Bytes" tracer stands at the upper edge with a horizontal-grid of 254 and a
    // vertical-grid of 255, the highest value of an unsigned 8-bit counter. The list below
    // continues from there with a horizontal-grid of 255 and a vertical-grid of 100000. Change
    // both places together if the limits move.
    Write("GuiViewBuildFuzz", "c_feedbacktracer", tracers);
    Write("GuiXmlFuzz", "c_feedbacktracer", tracers);
    // Each entry is one complete attribute, placed in an otherwise ordinary tracer. The position
    // in the list becomes the number in the seed name: "double" is 0 and "nocolour" is 5. Append
    // new entries at the end, since an insertion would give the later ones new names.
    const char* refused[] = {"feedback-data-type=\"double\"", "horizontal-grid=\"255\"", "vertical-grid=\"100000\"",
                             "feedback-history-size=\"99999999999\"", "pulse=\"maybe\"", "feedback-color=\"nocolour\""};
    int index = 0;
    // Every entry yields a separate document, so one refused attribute cannot keep a reader from
    // getting to the next.
    for (const char* attribute : refused)
    {
        // The explicit std::string is needed because attribute is a plain character pointer, and
        // adding it to a string literal would be adding two pointers, which does not compile. The
        // literal ends with a space so that the attribute stands apart from h="50".
        const std::string seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
                                             "<feedbacktracer title=\"Bad\" param=\"1\" x=\"0\" y=\"0\" w=\"100\" h=\"50\" ")
                                 + attribute + "/></components></rootnode>";
        // The name is built once, before both writes, so the two programs get the same number.
        // With index++ inside each call the number would advance twice per attribute. The postfix
        // form uses 0 for the first name and leaves 1 for the next.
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
    // The period "2 * 0.75" is an expression with the value 1.5. The "Stopped" and "Backwards"
    // spinners also write the spinning flag in two ways, as 0 and as true.
    Write("GuiViewBuildFuzz", "c_spinner", spinners);
    Write("GuiXmlFuzz", "c_spinner", spinners);
    // Two things are off in the one spinner: it has no period, and its spinning flag is "maybe".
    // It stands in its own view so that the four spinners above are not affected by it.
    const std::string noPeriod = "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
                                 "<spinner title=\"Bad\" spinning=\"maybe\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
                                 "</components></rootnode>";
    Write("GuiViewBuildFuzz", "c_spinner_bad", noPeriod);
    Write("GuiXmlFuzz", "c_spinner_bad", noPeriod);
}

/** Both GUI XML programs get the view. */
void WriteInputWidgetSeed(const std::string& name, const std::string& components)
{
    // The components are inserted as raw text, so the caller has to supply balanced elements.
    // Several top-level elements are fine, as they all become children of the same 400 by 300
    // components node.
    const std::string view = "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">" + components
                             + "</components></rootnode>";
    Write("GuiViewBuildFuzz", name, view);
    Write("GuiXmlFuzz", name, view);
}

// Each call passes only the widgets, and WriteInputWidgetSeed adds the surrounding document. Good
// widgets are gathered in one view per kind, while faults of a different sort are split over
// several views, for example patterns, flags and colours of the drop target.
void WriteInputWidgetSeeds()
{
    // Drop targets with each filter, a conflicting pair and patterns that do not compile.
    WriteInputWidgetSeed("d_filedroptarget",
                         "<filedroptarget title=\"Drop\" x=\"0\" y=\"0\" w=\"200\" h=\"100\" accept-file=\"1\" "
                         "accept-folder=\"1\" accept-multiple=\"1\" use-bg-color=\"1\" wildcard=\"*.WAV;*.aif;take?.wav\" "
                         "fg-color-drag=\"80ff0000\" drag-text=\"Drop here\"/>"
                         "<filedroptarget title=\"Regex\" x=\"0\" y=\"100\" w=\"200\" h=\"100\" regex=\".*/(a|b)\\.wav\" "
                         "accept-file=\"0\" accept-folder=\"1\"/>");
    // "Both" gives a wildcard and a regex on the same target, each of them well formed. In "Brace"
    // the wildcard has an opening brace without its partner, and in "Open" the regex has two
    // groups that are never closed.
    WriteInputWidgetSeed("d_filedroptarget_bad",
                         "<filedroptarget title=\"Both\" x=\"0\" y=\"0\" w=\"20\" h=\"20\" wildcard=\"*\" regex=\".*\"/>"
                         "<filedroptarget title=\"Brace\" x=\"0\" y=\"0\" w=\"20\" h=\"20\" wildcard=\"*{\"/>"
                         "<filedroptarget title=\"Open\" x=\"0\" y=\"0\" w=\"20\" h=\"20\" regex=\"((\"/>");
    // No pattern is involved here; the flag is "none" and the colour is no colour. Kept with the
    // pattern faults, these values could go unread by anything that stops at the first fault.
    WriteInputWidgetSeed("d_filedroptarget_values",
                         "<filedroptarget title=\"Values\" x=\"0\" y=\"0\" w=\"20\" h=\"20\" accept-file=\"none\" "
                         "fg-color-drag=\"nocolour\"/>");
    // A clock and confirmation buttons, with and without the shared popup.
    WriteInputWidgetSeed("d_liveclock_confirmation",
                         "<liveclock title=\"Clock\" param=\"0\" x=\"0\" y=\"0\" w=\"40\" h=\"40\" bg-color=\"ff303030\"/>"
                         "<liveclock title=\"Unbound\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
                         "<confirmationbutton title=\"Reset\" param=\"1\" info-text=\"Reset?\" monostable=\"1\" "
                         "x=\"50\" y=\"0\" w=\"60\" h=\"20\"/>"
                         "<message-popup title=\"MessagePopup\" x=\"50\" y=\"50\" w=\"300\" h=\"200\" hide=\"1\">"
                         "<label title=\"MessagePopup Title\" x=\"0\" y=\"10\" w=\"300\" h=\"30\"/>"
                         "<label title=\"MessagePopup Message\" x=\"20\" y=\"50\" w=\"260\" h=\"80\"/>"
                         "<button title=\"MessagePopup Buttons 1\" x=\"20\" y=\"150\" w=\"80\" h=\"30\"/>"
                         "<button title=\"MessagePopup Buttons 2\" x=\"110\" y=\"150\" w=\"80\" h=\"30\"/>"
                         "</message-popup>");
    // The same kind of button as in the previous view but without any message-popup in the
    // document, so whatever looks for the shared popup has to cope with not finding it.
    WriteInputWidgetSeed("d_confirmation_no_popup",
                         "<confirmationbutton title=\"Alone\" param=\"1\" x=\"0\" y=\"0\" w=\"60\" h=\"20\"/>");
    // Cursors both ways with a selector, margins across the drag and a track without room.
    WriteInputWidgetSeed("d_cursor",
                         "<cursor title=\"Oct\" param=\"0\" horizontal=\"1\" margin-left=\"4\" margin-right=\"4\" "
                         "cursor-thickness=\"6\" cursor-color=\"ffffffff\" cursor-corner-size=\"2\" selector-hover-only=\"1\" "
                         "selector-clamp-to-edges=\"1\" upper-overlay-color=\"80000000\" x=\"0\" y=\"0\" w=\"120\" h=\"16\">"
                         "<smartcomponent title=\"Oct_CursorSelector\" x=\"0\" y=\"0\" w=\"20\" h=\"16\"/></cursor>"
                         "<cursor title=\"Tall\" param=\"1\" margin-top=\"80\" margin-bottom=\"80\" cursor-color=\"ff00ff00\" "
                         "x=\"0\" y=\"20\" w=\"16\" h=\"120\"/>");
    // "Across" is horizontal but gives a top margin, and "Side" is not marked horizontal but gives
    // a left margin, with 1e40 being too large for a float as well. This differs from "Tall"
    // above, whose margins lie along the drag but add up to 80 + 80 = 160 in a height of 120,
    // leaving no track.
    WriteInputWidgetSeed("d_cursor_bad",
                         "<cursor title=\"Across\" param=\"0\" horizontal=\"1\" margin-top=\"2\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>"
                         "<cursor title=\"Side\" param=\"0\" margin-left=\"1e40\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>");
    // Separate from the margin faults, so that the colour is the only thing wrong in this view.
    WriteInputWidgetSeed("d_cursor_colour",
                         "<cursor title=\"Colour\" param=\"0\" cursor-color=\"bad\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>");
    // Text layouts with nested fonts, a loop of parameters, and each authoring error.
    WriteInputWidgetSeed("d_text_layout",
                         "<text-layout title=\"Info\" x=\"0\" y=\"0\" w=\"200\" h=\"60\" text-color=\"ffffffff\" fontsize=\"12\">"
                         "<content>\n  Level <font text-color=\"ffff8000\" fontsize=\"2 * 7\"><param param=\"0\"/>"
                         "<font fontsize=\"8\">!</font></font><br/>"
                         "<for src=\"I\" from=\"1\" to=\"3\"><param param=\"I\"/></for></content></text-layout>");
    // One authoring error per layout: A has a tag that is not among those used in the good layout,
    // B puts text inside a br, C has a param without its param attribute, and D has a font style
    // of "none". All four are well-formed XML, so they get past the XML parser and reach the
    // layout code.
    WriteInputWidgetSeed("d_text_layout_bad",
                         "<text-layout title=\"A\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><content><span/></content></text-layout>"
                         "<text-layout title=\"B\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><content><br>x</br></content></text-layout>"
                         "<text-layout title=\"C\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><content><param/></content></text-layout>"
                         "<text-layout title=\"D\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><content><font style=\"none\">x</font>"
                         "</content></text-layout>");
    // The elements and attributes are the accepted ones and only the values are extreme: a font
    // file that is named as missing and a font size of 1e39, which is finite as a double but not
    // as a float.
    WriteInputWidgetSeed("d_text_layout_font",
                         "<text-layout title=\"E\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><content><font font=\"missing.ttf\" "
                         "fontsize=\"1e39\">x</font></content></text-layout>");
    // Shapes: cubic corners with a corner no case rounds, toolkit corners, open lines with each
    // end cap, a generated shape, and the failing counts, caps and coordinates.
    WriteInputWidgetSeed("d_custom_shape",
                         "<custom-shaped-component title=\"Tab\" x=\"0\" y=\"0\" w=\"100\" h=\"40\" bg-color=\"ff303030\" "
                         "border-thickness=\"1\" border-color=\"ffffffff\" rounded-corners-size=\"4\" cubic-rounded-corners=\"1\">"
                         "<point x=\"0\" y=\"40\"/><point x=\"10\" y=\"0\"/><point x=\"50\" y=\"0\"/><point x=\"90\" y=\"0\"/>"
                         "<point x=\"90\" y=\"0\"/><point x=\"100\" y=\"40\"/></custom-shaped-component>"
                         "<custom-shaped-component title=\"Round\" x=\"0\" y=\"50\" w=\"100\" h=\"40\" rounded-corners-size=\"8\" "
                         "fg-color=\"80ff0000\"><for src=\"I\" from=\"0\" to=\"5\"><point x=\"I * 20\" y=\"I * I\"/></for>"
                         "</custom-shaped-component>"
                         "<custom-shaped-component title=\"Line\" closed-shape=\"0\" end-cap-style=\"rounded\" x=\"0\" y=\"100\" "
                         "w=\"100\" h=\"10\" border-thickness=\"3\"><point x=\"0\" y=\"5\"/><point x=\"100\" y=\"5\"/>"
                         "</custom-shaped-component>"
                         "<custom-shaped-component title=\"Square\" closed-shape=\"0\" end-cap-style=\"square\" "
                         "cubic-rounded-corners=\"1\" rounded-corners-size=\"3\" x=\"0\" y=\"120\" w=\"100\" h=\"10\">"
                         "<point x=\"0\" y=\"0\"/><point x=\"50\" y=\"10\"/><point x=\"100\" y=\"0\"/></custom-shaped-component>");
    // "Two" has two points and does not ask for an open shape. "Cap" also has two, but it is open,
    // like "Line" in the good view, so its count is not the matter and "wavy" is. "NoY" has a
    // point without a y and another with an x of 1e99, far beyond a float.
    WriteInputWidgetSeed("d_custom_shape_bad",
                         "<custom-shaped-component title=\"Two\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"><point x=\"0\" y=\"0\"/>"
                         "<point x=\"1\" y=\"1\"/></custom-shaped-component>"
                         "<custom-shaped-component title=\"Cap\" closed-shape=\"0\" end-cap-style=\"wavy\" x=\"0\" y=\"0\" w=\"9\" "
                         "h=\"9\"><point x=\"0\" y=\"0\"/><point x=\"1\" y=\"1\"/></custom-shaped-component>"
                         "<custom-shaped-component title=\"NoY\" closed-shape=\"0\" x=\"0\" y=\"0\" w=\"9\" h=\"9\">"
                         "<point x=\"0\"/><point x=\"1e99\" y=\"1\"/></custom-shaped-component>");
}

// Most of these views go to the two GUI programs, but the last two documents are tutorial files
// and go to TutorialEditorFuzz alone. They have no components node, so they cannot stand in for a
// view.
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
    // "Organ" has two sliders and two parameters. "Organ2" asks for three sliders but names a
    // single parameter. "Organ3" asks for 99999, names none, has no size and gives an image path
    // that ends in a slash, with no file name after it.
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
    // "Wave2" lists two parameters, but only the second has a title, so roles and ids cannot be
    // matched by counting alone. "Value2" spans the whole signed 32-bit range: 2147483647 minus
    // -2147483648 is 4294967295, which overflows if it is computed in the same type. "Value3" has
    // a unit but neither bound.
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
    // In "Row1" the mask 0xF0 sets bits 4 to 7, which is four of its eight columns, and the
    // highlight above it also has eight. "Row2" puts 30 columns under the same highlight. "Grid2"
    // goes down to a single column, and "Grid3" claims 99 with no line inside. A step of 0.0000001
    // would need ten million marks to cover a range of 1, and "Scale4" gives a maximum without a
    // minimum.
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
    // Aimed at code that works on the raw text of a zone. XML allows single quotes, double quotes
    // inside them and a line break after the tag name, so the first two zones are legal but
    // awkward to find by simple matching. The \n is a C++ escape, so the seed holds a real line
    // break. The last zone never closes its quote, so the document as a whole is not well formed.
    Write("TutorialEditorFuzz", "e_tutorial_zone_text",
          "<rootnode><screen><zone x='1' y=\"1\" w=\"1\" h=\"1\" note='a \"b\"'>"
          "<tip/></zone><zone\nx=\"0\"/><zone x=\"1</screen></rootnode>");
}

// Role lists are assembled from small pieces, so the views can give a screen the full set, a part
// of it or nothing. Parameter numbers are reused from one screen to the next; they only have to be
// distinct within one screen.
void WriteFilterJoystickSeeds()
{
    // For example, role(5, "Freq") gives <multiple_params param="5" title="Freq"/>. The result of
    // std::to_string is what makes the whole chain a std::string, so the title can be appended as
    // a plain pointer.
    const auto role = [](int id, const char* title) {
        return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + title + "\"/>";
    };
    // Occupies parameters 1 to 4, which is why the additional roles of each screen start at 5. A
    // fifth common role would collide with them unless those numbers are moved too.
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
    // "fc1" has parameters 1 to 9 without a gap, while "fc2" has only a gain role and a with-q of
    // "maybe". "fm3" and "fp2" have no roles at all; the first is one pixel in size with an empty
    // mode element, the second is 0 by 0.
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
    // The first four roles start at 10, 20, 30 and 40. If a path numbers its points one after
    // another from such a start, the eight points of "fj1" end at 17, short of the next start,
    // while the 9999 of "fj3" would run through all the other roles. "fj2" has fewer points than a
    // segment needs, a negative minimum and an image index of 99. "fj4" has only the two
    // coordinate roles.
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
    // "fg1" is the only grain screen with its three roles. The shape orders cover a list that is
    // not sorted, a list of ten entries from 0 to 9, and "1,x,-3", where a good entry is followed
    // by a letter and a negative number.
    Write("GuiViewBuildFuzz", "f_joystick_grain", joystick);
    Write("GuiXmlFuzz", "f_joystick_grain", joystick);
}

// The first three views go to the two GUI programs. The chord selectors at the end are written as
// bare elements without a rootnode and go to ProductActionFuzz only.
void WriteCurveRibbonSeeds()
{
    // Modulation curves with all, bad and no colours and with too few parameters; ribbons with
    // a missing image, an empty one and a strip one pixel wide; local preset combo boxes with
    // their attributes good and bad.
    const std::string curveParams = "<multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
                                    "<multiple_params param=\"3\"/><multiple_params param=\"4\"/>";
    // "gc" has all four parameters and its three colours. "gcbad" keeps the parameters but is 1
    // wide and 0 high, with a line colour that does not parse as one and the other two colours
    // absent. "gcshort" has just two of the four parameters and no colours, so the parameter list
    // is its only defect.
    const std::string curves =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<modulation-curve title=\"gc\" x=\"0\" y=\"0\" w=\"111\" h=\"121\" line-color=\"ffff0000\" "
        "arrow-color=\"8000ff00\" background-color=\"ff000080\">" + curveParams + "</modulation-curve>"
        "<modulation-curve title=\"gcbad\" x=\"120\" y=\"0\" w=\"1\" h=\"0\" line-color=\"notacolour\">"
        + curveParams + "</modulation-curve>"
        "<modulation-curve title=\"gcshort\" x=\"0\" y=\"130\" w=\"50\" h=\"50\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></modulation-curve>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "g_modulation_curve", curves);
    Write("GuiXmlFuzz", "g_modulation_curve", curves);

    // A missing picture comes in different forms: "grmissing" names a file, whereas "grnoimage"
    // has no image attribute at all. "gr1" repeats the setup of "gr" at a width of 1, where
    // anything that divides by the width minus one would divide by zero.
    const std::string ribbons =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<ribbon title=\"gr\" param=\"1\" image=\"\" x=\"0\" y=\"0\" w=\"201\" h=\"24\"/>"
        "<ribbon title=\"gr1\" param=\"1\" image=\"\" x=\"0\" y=\"30\" w=\"1\" h=\"24\"/>"
        "<ribbon title=\"grmissing\" param=\"1\" image=\"images/none.png\" x=\"0\" y=\"60\" w=\"100\" "
        "h=\"24\"/>"
        "<ribbon title=\"grnoimage\" param=\"1\" x=\"0\" y=\"90\" w=\"100\" h=\"24\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "g_ribbon", ribbons);
    Write("GuiXmlFuzz", "g_ribbon", ribbons);

    // Unlike the other views of this function, this one also needs an actions section, because the
    // localpresetmanager there names the combo box "glp" as its handler. Renaming that combo box
    // means changing the handler too. In "glpbad" the target-id 99999999999 is too large for 32
    // bits, and "glpc" has a negative offset.
    const std::string combos =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<localpresetcombobrowser title=\"glp\" x=\"0\" y=\"0\" w=\"120\" h=\"20\" "
        "browser-text-color=\"ffffffff\" browser-hover-color=\"ff202020\" browser-header=\"Presets\" "
        "none-text=\"-\" show-preset-name=\"1\" show-save=\"true\" custom-item=\"More\" target-id=\"1\" "
        "use-global=\"1\"/>"
        "<localpresetcombobrowser title=\"glpbad\" x=\"0\" y=\"30\" w=\"120\" h=\"20\" "
        "target-id=\"99999999999\" show-save=\"maybe\" browser-text-color=\"nocolour\"/>"
        "<localpresetcombobrowser_controlled title=\"glpc\" param=\"1\" target-id-offset=\"-2\" x=\"0\" "
        "y=\"60\" w=\"120\" h=\"20\"/>"
        "</components><actions><localpresetmanager title=\"glpm\" extension=\"lp\" path=\"g_lp\" "
        "handler=\"glp\"><controlled-block><controlled param=\"2\"/></controlled-block>"
        "</localpresetmanager></actions></rootnode>";
    Write("GuiViewBuildFuzz", "g_local_preset_combo", combos);
    Write("GuiXmlFuzz", "g_local_preset_combo", combos);

    // The chord preset selector without voices and with its note ids out of order.
    const auto chordRoles = [](int gapAt) {
        // Parameters 1 and 2 are taken by the two fixed roles, so the notes start at 3.
        std::string roles = "<multiple_params param=\"1\" title=\"ChordSelected\"/>"
                            "<multiple_params param=\"2\" title=\"PresetLoading\"/>";
        // A note gets the number 2 + note, and one more from gapAt onwards. With gapAt 9, note 8
        // gets 10 and note 9 gets 12, so 11 is skipped and note 25 ends at 28. With gapAt 26 no
        // note reaches the gap, and the numbers run from 3 to 27 in one piece.
        for (int note = 1; note <= 25; ++note)
            roles += "<multiple_params param=\"" + std::to_string(2 + note + (note >= gapAt ? 1 : 0))
                + "\" title=\"ChordNote" + std::to_string(note) + "\"/>";
        return roles;
    };
    // Passing 26, one more than the last note, keeps the parameter numbers consecutive, so the
    // voice limit of 0 is the only unusual value in this seed.
    Write("ProductActionFuzz", "g_chord_no_voice",
          "<chordpresetselector title=\"c\" max-voices-limit=\"0\">" + chordRoles(26) + "</chordpresetselector>");
    // The voice limit is back at 1 here, and the skipped number between notes 8 and 9 is what the
    // seed is about.
    Write("ProductActionFuzz", "g_chord_note_gap",
          "<chordpresetselector title=\"c\" max-voices-limit=\"1\">" + chordRoles(9) + "</chordpresetselector>");
}

// Collects the widgets that need no shared pieces: the about panel, meter and scrolling labels,
// then the bank lists, the sample loaders and the colour selector. Each group has its own
// document, so a widget that fails to build affects only its own group.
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
    // The about panel's labels lie at two depths: version and name directly in the panel, build
    // time inside AboutPanel_Content. The name label already has the text "Mine", which the
    // version label does not. "L1" has a text too long for its width of 40, "L2" a short one, and
    // "L3" has no text, with words in place of its number and flag.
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
    // "Pictures" has a negative top padding next to ordinary sizes. "Broken" leaves out
    // elem-by-row and padding as well as the item height, and it comes last, so the two complete
    // lists precede it in the document.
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
    // In "S2" parameter 0 appears twice, as the loader's own param and as the first list entry. In
    // "S3" the list starts with parameter 1 instead, under a title that neither of the S2 entries
    // uses, and the max-duration is a word.
    Write("GuiViewBuildFuzz", "h_sample_loaders", loaders);
    Write("GuiXmlFuzz", "h_sample_loaders", loaders);

    // The colour selector shared component.
    const std::string colours = "<rootnode><sharedcomponents><color_selector/></sharedcomponents>"
                                "<components x=\"0\" y=\"0\" w=\"100\" h=\"100\"/></rootnode>";
    // The selector lies under sharedcomponents, outside the components node, which is left empty
    // on purpose: the shared part has to be handled without any component that uses it.
    Write("GuiViewBuildFuzz", "h_color_selector", colours);
    Write("GuiXmlFuzz", "h_color_selector", colours);
}

// Tutorial files, good and broken, for the tutorial reader.
void WriteTutorialSeeds()
{
    // The smallest screen with a usable condition. It is appended where the defect lies elsewhere,
    // so that those files still have a screen and are not faulty for the lack of one.
    const std::string screen = "<screen cond=\"next\" title=\"S\"/>";
    // Adds the root element so that each case shows only its own content. A string literal passed
    // to it is converted to the std::string parameter.
    const auto root = [](const std::string& body) { return "<rootnode>" + body + "</rootnode>"; };
    // Two tooltips share the id "k", and one of the zones has a parent and a negative vertical
    // offset beside a plain zone. The C++ text a\\nb puts a backslash followed by the letter n
    // into the file, not a line break, so the reader gets the escape in its raw form. The two set
    // entries differ in their prefix, SetToMapped and Set.
    Write("TutorialFuzz", "C-full", root(
        "<category title=\"Basics\"/><set><multiple_params param=\"Volume\" title=\"SetToMapped:2.7\"/>"
        "<multiple_params param=\"Volume\" title=\"Set:0.5\"/><signal dest=\"A\" slot=\"B\" value=\"1|2\"/></set>"
        "<screen cond=\"next\" title=\"T\" text=\"t\" components=\"A;B\"><body style=\"header\" text=\"h\"/>"
        "<body style=\"image\" path=\"i.png\"/><signal dest=\"A\" slot=\"C\"/>"
        "<zone x=\"1\" y=\"2\" w=\"3\" h=\"4\" id=\"z\"/><zone x=\"1\" y=\"2\" w=\"3\" h=\"4\" parent=\"P\" offset-y=\"-2\"/>"
        "<tooltip id=\"k\" text=\"a\\nb\" x=\"1\" y=\"2\" w=\"3\"/><tooltip id=\"k\" text=\"c\"/></screen>" + screen));
    // The set follows the only screen, so no later screen is left for it to belong to. In the next
    // file the set comes first, but a category stands between it and the screen.
    Write("TutorialFuzz", "C-set-last", root(screen + "<set/>"));
    Write("TutorialFuzz", "C-set-category", root("<set/><category title=\"x\"/>" + screen));
    // Differs from the accepted "next" only in the capital letter, so it shows whether the
    // comparison respects case.
    Write("TutorialFuzz", "C-bad-cond", root("<screen cond=\"Next\"/>"));
    Write("TutorialFuzz", "C-no-style", root("<screen cond=\"next\"><body text=\"x\"/></screen>"));
    Write("TutorialFuzz", "C-no-title", root("<category/>" + screen));
    // 99999999999 consists of digits only, so a check for digits passes, but it exceeds the 32-bit
    // integer range.
    Write("TutorialFuzz", "C-big-skip", root("<screen skip=\"99999999999\" cond=\"next\"/>"));
    // The four coordinates and the parent are fine, and only the offset is a word. Without the
    // parent the offset might not be looked at, so keep the two together.
    Write("TutorialFuzz", "C-offset", root("<screen cond=\"next\"><zone x=\"1\" y=\"1\" w=\"1\" h=\"1\" parent=\"P\" offset-y=\"up\"/></screen>"));
    // The signal has a destination but no slot, and a valid screen follows the set, so the set
    // does have something to precede.
    Write("TutorialFuzz", "C-no-slot", root("<set><signal dest=\"A\"/></set>" + screen));
    // Written without the root helper, since that would append the closing tag. The text ends
    // right after an equals sign, in the middle of a start tag.
    Write("TutorialFuzz", "C-truncated", "<rootnode><screen cond=");
}

// The tutorial window's list and text display with their style children: complete, from a
// predefined style, with a required attribute missing, and with values that are no colour or font.
void WriteTutorialPanelSeeds()
{
    // The same children go into both the tuto-list and the tuto_text_display, so each good or bad
    // style is tried on both. The styles come before the components node, and an empty argument
    // simply leaves that section out. Both widgets are only 1 high, while the fonts are 16 or more
    // in the valid styles.
    const auto write = [](const char* name, const std::string& styles, const std::string& children) {
        const std::string seed = "<rootnode>" + styles + "<components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
                                 "<tuto-list title=\"Tuto_List\" x=\"0\" y=\"0\" w=\"200\" h=\"1\">" + children
                                 + "</tuto-list><tuto_text_display title=\"Tuto_TextDisplay\" x=\"200\" y=\"0\" "
                                   "w=\"200\" h=\"1\">" + children + "</tuto_text_display></components></rootnode>";
        Write("GuiViewBuildFuzz", name, seed);
        Write("GuiXmlFuzz", name, seed);
    };
    // The five attributes a style child is given in the complete view. It has no space at either
    // end, so the users of this text add one before it and before any attribute that follows.
    const std::string style = "font=\"DejaVu Sans\" fontsize=\"16\" text-color=\"ffeeeeee\" text-y=\"4\" text-x=\"2\"";
    write("c_tuto_panels", "", "<maintitle " + style + " uppercase=\"1\"/><header " + style + "/><body " + style
                                   + " uppercase=\"0\"/><image " + style + "/>");
    // The five attributes move into the predefined style, and the children refer to it by name.
    // The body also gives its own fontsize, "20 * 2", which is 40 against the 16 of the style, so
    // it covers an override. The tips child takes everything from the style.
    write("c_tuto_panels_style",
          "<predefined-styles><predefined-style title=\"tuto\" " + style + "/></predefined-styles>",
          "<body predefined-style=\"tuto\" fontsize=\"20 * 2\"/><tips predefined-style=\"tuto\"/>");
    // Three of the five attributes are there; text-y and text-x are missing. There is no
    // predefined style in this document that could supply them.
    write("c_tuto_panels_missing", "", "<body font=\"DejaVu Sans\" fontsize=\"16\" text-color=\"ffeeeeee\"/>");
    // All the attributes are present, so this is not the missing case again: each value is
    // unusable in its own way, from an unknown font and a word for the size to an offset of 1e40
    // and a lone minus sign.
    write("c_tuto_panels_bad", "", "<title font=\"NoSuchFace.ttf\" fontsize=\"big\" text-color=\"nocolour\" "
                                   "text-y=\"1e40\" text-x=\"-\" uppercase=\"maybe\"/>");
}

// Two groups: the assignment list with its header, and the configuration toolbar with its popups.
// The long attribute lists are shared strings, so a bad view can leave out or replace one block
// and keep the rest identical to the good one.
void WriteMidiViewSeeds()
{
    // The enclosing size is 600 by 400, larger than in the tutorial panel views, and the caller's
    // components are inserted unchanged. As elsewhere, both programs get the same document.
    const auto write = [](const char* name, const std::string& components) {
        const std::string seed = "<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"400\">" + components
                                 + "</components></rootnode>";
        Write("GuiViewBuildFuzz", name, seed);
        Write("GuiXmlFuzz", name, seed);
    };
    // Ends with a space so that another attribute block or the end of the tag can follow directly.
    // It serves the header and the list alike, so an attribute removed here disappears from both.
    const std::string list = "title-color=\"ff010203\" header-color=\"ff000000\" bar-color=\"ff000000\" "
                             "font=\"DejaVu Sans\" fontsize-title=\"14\" fontsize=\"12\" scrollbar-width=\"5\" "
                             "row-height=\"20\" bg-hover-color=\"ff000000\" bg-active-color=\"ff000000\" "
                             "text-hover-color=\"ff000000\" text-active-color=\"ffffffff\" "
                             "text-color-grey=\"ff000000\" ";
    // Only the list uses this block, not the header. Like the block above it ends with a space, on
    // which the controller-edit-mode that is appended to it depends.
    const std::string sliders = "slider-margin=\"2\" slider-empty-color=\"ff000000\" slider-fill-color=\"ff111111\" "
                                "slider-border-color=\"ff222222\" slider-border-thickness=\"1\" "
                                "slider-text-color=\"ffeeeeee\" slider-background-transparency=\"0.5\" ";
    // A component of its own, placed before the list instead of inside it. It is a separate string
    // so that one view can omit it.
    const std::string button = "<button title=\"Midi Assign From List\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>";
    // The assignment list with its header and assign button, in both modes.
    write("b_midi_list", button + "<midiassignmentresultlistheader title=\"Head\" x=\"0\" y=\"20\" w=\"400\" h=\"20\" "
                             + list + "/><midiassignmentresultlist title=\"Assignments\" x=\"0\" y=\"40\" "
                               "w=\"400\" h=\"200\" " + list + sliders + "/>");
    // Adds controller-edit-mode="1" to the attributes of the plain list and drops the header, so
    // the second mode is also seen without one.
    write("b_midi_list_controller", button + "<midiassignmentresultlist title=\"Controller\" x=\"0\" y=\"0\" "
                                             "w=\"400\" h=\"200\" " + list + sliders
                                             + "controller-edit-mode=\"1\"/>");
    // No assign button, a slider attribute missing, and values that are no number or colour.
    write("b_midi_list_no_button", "<midiassignmentresultlist title=\"L\" x=\"0\" y=\"0\" w=\"400\" h=\"200\" "
                                   + list + sliders + "/>");
    // Cannot use the sliders block, because a margin must not appear. It writes two of the seven
    // slider attributes by hand, so the margin and the four after the fill colour are absent.
    write("b_midi_list_no_margin", button + "<midiassignmentresultlist title=\"L\" x=\"0\" y=\"0\" w=\"400\" "
                                            "h=\"200\" " + list
                                            + "slider-empty-color=\"ff000000\" slider-fill-color=\"ff111111\"/>");
    // Every slider attribute is present here, so none is refused for being absent. The border and
    // text colours stay valid; the margin is negative, two colours are unusable, the thickness of
    // 1e40 exceeds a float, the transparency is a word and the list is 0 wide.
    write("b_midi_list_bad_values", button + "<midiassignmentresultlist title=\"L\" x=\"0\" y=\"0\" w=\"0\" "
                                             "h=\"200\" " + list
                                             + "slider-margin=\"-3\" slider-empty-color=\"black\" "
                                               "slider-fill-color=\"zz\" slider-border-color=\"ff222222\" "
                                               "slider-border-thickness=\"1e40\" slider-text-color=\"ffeeeeee\" "
                                               "slider-background-transparency=\"half\" "
                                               "controller-edit-mode=\"maybe\"/>");
    // The header without the shared attribute block, and without a list or a button beside it.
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
    // The popups stand beside the toolbar as hidden components, not inside it, and they are
    // identified by title. Those titles therefore have to stay exactly as they are written,
    // including the spaces in some and the underscores in others. The message popup has three
    // buttons, one more than the popup in the confirmation view.
    write("b_midi_toolbar", "<toolbar_midiconfig title=\"MidiToolbar\" x=\"0\" y=\"0\" w=\"300\" h=\"30\" "
                            "extension=\"kmidi\"><button title=\"Toolbar_MidiConfig_MidiMenu\" x=\"0\" y=\"0\" "
                            "w=\"30\" h=\"30\"/><label title=\"Toolbar_MidiConfig_ConfigName\" x=\"40\" y=\"0\" "
                            "w=\"200\" h=\"30\"/></toolbar_midiconfig>" + popups);
    // The popups are still there, but the toolbar has neither its menu button nor its name label.
    // This separates missing parts of the toolbar from missing popups, which the next view covers.
    write("b_midi_toolbar_bare", "<toolbar_midiconfig title=\"T\" x=\"0\" y=\"0\" w=\"300\" h=\"30\" "
                                 "extension=\"\"/>" + popups);
    // Has no extension attribute, no children and no popups, so it is the barest form of the
    // toolbar.
    write("b_midi_toolbar_no_popups", "<toolbar_midiconfig title=\"T\" x=\"0\" y=\"0\" w=\"300\" h=\"30\"/>");
}

} // namespace

// The one entry point to the sections above, which are in an unnamed namespace and cannot be
// called from other source files. A new section writes nothing until it is added here. The calls
// share no state in this code, so their order does not matter to the text produced. Seed names
// mostly carry a letter for each section, but b_ is used by the stomp and MIDI views and c_ by the
// scopes and tutorial panels, so check for a clash before choosing a name.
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
    WriteTutorialPanelSeeds();
    WriteMidiViewSeeds();
}

} // namespace KeystrandSeeds
