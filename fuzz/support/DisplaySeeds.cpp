// The view files' seeds of tabbed groups, the piano roll, rulers, equaliser and spectrum
// displays, editing tools, sample views and stream tracers.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>
#include <string>

namespace KeystrandSeeds
{

namespace
{
/** Seeds of screens the product's builder makes: each element alone in a view, and alone for
    the product's component target. */
template <std::size_t N>
void WriteProductScreenSeeds(const std::string (&screens)[N][2])
{
    // Each row is an array of two strings, so the binding names its halves without copying: the
    // first is the seed's name, the second the element's text. N is deduced from the table, so a
    // new row needs no count elsewhere. A table of char pointers does not match the parameter,
    // which is why the tables handed to this helper are declared as std::string.
    for (const auto& [name, element] : screens)
    {
        // The element becomes the content of one 400 x 120 view. It is pasted in as text, so a row
        // may hold several sibling elements, as the sequencer row does, and they then share the
        // view.
        const std::string seed = "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"120\">" + element
                                 + "</components></rootnode>";
        // One name serves all three targets, so a seed can be followed from target to target by
        // name. The first argument is what tells the three writes apart.
        Write("GuiViewBuildFuzz", name, seed);
        Write("GuiXmlFuzz", name, seed);
        // This target gets the row's text without rootnode or components around it. A row with two
        // siblings therefore arrives here as two elements at the top level, while the two writes
        // above give it a single root.
        Write("ProductComponentFuzz", name, element);
    }
}
} // namespace

// Each section builds its text in locals and then writes it, and no section reads a local of
// another, so a section can be moved or dropped whole. They all share this one function scope,
// though, so a new section needs variable names of its own; the short prefixes keep them apart and
// recur in most of the seed names.
void WriteDisplaySeeds()
{
    // Tabbed groups: a sliding group on a parameter, a parameter-driven resizable group, a
    // one-page toggle and a flasher over two colours.
    const char* tSlidingSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"150\">"
        "<button title=\"ta\" x=\"0\" y=\"100\" w=\"10\" h=\"10\"/><button title=\"tb\" x=\"20\" y=\"100\" w=\"10\" h=\"10\"/>"
        "<smartcomponent title=\"pa\" x=\"0\" y=\"0\" w=\"100\" h=\"50\" bg-color=\"red\"/>"
        "<blurable-component title=\"pb\" x=\"0\" y=\"0\" w=\"100\" h=\"50\"/>"
        "<smartcomponent title=\"tf\" x=\"0\" y=\"60\" w=\"9\" h=\"9\" bg-color=\"blue\"/></components><actions>"
        "<sliding_tabbed_group title=\"ts\" time-ms=\"200 + 50\" horizontal-sliding=\"1\" circular-order=\"1\" "
        "easing=\"InOutQuad\" no-change-after-init=\"1\"><controller control=\"ta\" component=\"pa\"/>"
        "<controller control=\"tb\" component=\"pb\"/><default param=\"0\"/></sliding_tabbed_group>"
        "<resizable_tabbed_group title=\"tr\" base-component=\"tf\" base-h=\"4\" resize-flags=\"2\">"
        "<controller component=\"pa\"/><controller component=\"pb\"/><default param=\"1\"/></resizable_tabbed_group>"
        "<tabbed_group title=\"tt\" bring-to-front=\"1\" select-on-mouse-entry=\"true\" all-off-idx=\"-1\">"
        "<controller control=\"ta\" component=\"pa\" component_off=\"pb\"/><default/></tabbed_group>"
        "<component-flasher title=\"tl\" refresh-rate=\"0\" fade-in=\"100\" hold=\"-5\" fade-out=\"10\" "
        "flash-color=\"80FFFFFF\" refresh-comp-color-on-flash=\"0\"><smartcomponent title=\"pa\" flash-type=\"bg-color\"/>"
        "<smartcomponent title=\"tf\" flash-type=\"bg-color\" flash-color=\"FF00FF00\"/><label title=\"x\"/>"
        "</component-flasher></actions></rootnode>";
    // The actions refer to the components by title: the groups share the pages pa and pb, the
    // buttons ta and tb drive them, and tf is the base of the resizable group. Renaming a title in
    // one half of the text cuts that link. The flasher's label x is the exception, since no
    // component has that title. The text also carries edge values such as a refresh rate of 0, a
    // hold of -5 and an all-off index of -1, and a duration written as a sum, 200 + 50.
    Write("GuiViewBuildFuzz", "t_tabbed_groups", tSlidingSeed);
    // The same text goes to both targets, so an edit to the string changes both seeds together.
    Write("GuiXmlFuzz", "t_tabbed_groups", tSlidingSeed);
    // This one goes to the XML target alone. Each element carries its own oddity: e1 asks both to
    // bring to front and to close instead of open, e2 has no controllers and no default, and e3
    // gives the flash type w where the seed above uses bg-color. The components element has no
    // bounds either.
    Write("GuiXmlFuzz", "t_tabbed_group_errors",
          "<rootnode><components><smartcomponent title=\"p\"/></components><actions>"
          "<tabbed_group title=\"e1\" bring-to-front=\"1\" close-instead-of-open=\"1\"/>"
          "<sliding_tabbed_group title=\"e2\"/><component-flasher title=\"e3\"><smartcomponent title=\"p\" "
          "flash-type=\"w\"/></component-flasher></actions></rootnode>");
    // The piano roll: every role and the look-and-edit attributes, and one that lacks its grid.
    std::string b3PianoRollRoles;
    // A name's place in this list decides its parameter number: the entry at index i is bound to
    // parameter i + 1, so IsRunning gets 1 and OnOff gets 9. Inserting a name in the middle
    // renumbers those after it.
    const char* b3PianoRollRoleNames[] = {"IsRunning", "PositionPointerCurrentStep", "PositionPointerInStep",
                                          "SequencerState", "SequencerParam1State", "SequencerParam2State",
                                          "TrackLength", "SequencerPolyrhythm", "OnOff"};
    // The bound is written by hand and has to equal the number of names above. Too low a bound
    // silently leaves roles out, and too high a one reads past the array. The first pass appends a
    // multiple_params element with param 1 and title IsRunning.
    for (int b3Role = 0; b3Role < 9; ++b3Role)
        b3PianoRollRoles += "<multiple_params param=\"" + std::to_string(b3Role + 1) + "\" title=\""
                            + b3PianoRollRoleNames[b3Role] + "\"/>";
    // The three rolls are 40 high and start at 0, 50 and 100, so they do not overlap. Only b3r
    // states its row and step counts and takes the full role list, which is spliced in between its
    // opening and closing tags. b3f is a free-drawing roll of float type with a single role, and
    // b3e has no children at all. The row offset of -5 puts a negative number into an attribute
    // the other two leave out.
    const std::string b3PianoRollSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<pianoroll title=\"b3r\" rows-count=\"4\" steps-count=\"16\" edit=\"1\" multi-select=\"1\" "
        "enable-del-key=\"1\" enable-select-all=\"1\" length-in-half-steps=\"1\" color-key-rows=\"1\" "
        "color-key-rows-offset=\"-5\" show-param-in-step=\"1\" show-param1-as-note=\"1\" "
        "bg-dark=\"#FF101010\" steps-color=\"mix(red,blue,0.5)\" max-steps-per-column=\"2\" "
        "param2-sensitivity=\"0.01\" x=\"0\" y=\"0\" w=\"200\" h=\"40\">"
        + b3PianoRollRoles + "</pianoroll>"
        "<pianoroll title=\"b3f\" free-draw=\"1\" param-type=\"float\" x=\"0\" y=\"50\" w=\"200\" h=\"40\">"
        "<multiple_params param=\"1\" title=\"IsRunning\"/></pianoroll>"
        "<pianoroll title=\"b3e\" x=\"0\" y=\"100\" w=\"200\" h=\"40\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "b3_pianoroll", b3PianoRollSeed);
    Write("GuiXmlFuzz", "b3_pianoroll", b3PianoRollSeed);
    // Its data blocks: role, two edit coordinates, then the block (a note grid of 4 x 8 floats,
    // one too short, a play head).
    std::string b3PianoRollGrid(3 + 32 * sizeof(float), '\0');
    // The header holds raw byte values, not digit characters, so this is the byte 3. The string
    // was created with 3 + 32 * sizeof(float) zero bytes, 131 with four-byte floats, so every grid
    // value not set below reads as 0.0.
    b3PianoRollGrid[0] = 3;
    // The coordinates 1 and 2 are both below 4 and below 8, so the pair lies inside the 4 x 8 grid
    // whichever of the two is taken as the row.
    b3PianoRollGrid[1] = 1;
    b3PianoRollGrid[2] = 2;
    // The value has a fractional part that a float holds exactly, so it survives the byte copy
    // unchanged and stands out from the zeros around it.
    const float b3PianoRollNote = 2.5f;
    // The note goes into the float at index 9, which starts at byte 3 + 9 * 4 = 39 with four-byte
    // floats. The three header bytes leave the grid unaligned for float access, so the value is
    // copied bytewise instead of being stored through a float pointer. The copy uses the byte
    // order of the machine that runs this program.
    std::memcpy(b3PianoRollGrid.data() + 3 + 9 * sizeof(float), &b3PianoRollNote, sizeof(float));
    // The content has to travel as a std::string with its own length. Read as a C string it would
    // end at the first zero byte, right after the three header bytes, and the grid would be lost.
    Write("PianoRollDataFuzz", "b3_grid", b3PianoRollGrid);
    // Cutting at 3 + 31 * 4 = 127 bytes removes exactly the last float and leaves no partial one
    // behind. The header and the note, which ends at byte 43, are still there, so this seed
    // differs from the full grid in its length alone.
    Write("PianoRollDataFuzz", "b3_short_grid", b3PianoRollGrid.substr(0, 3 + 31 * sizeof(float)));
    // The explicit length 3 is needed because the literal contains zero bytes; without it the
    // header would shrink to its first byte. The block is 16 bytes of value 1, not four times the
    // number 1: each float has the bit pattern 0x01010101, a tiny positive value near 2.4e-38. As
    // all its bytes are equal, the pattern is the same in either byte order.
    Write("PianoRollDataFuzz", "b3_play_head", std::string("\x01\x00\x00", 3) + std::string(4 * sizeof(float), '\x01'));
    // Time rulers: plain, with their own interval list (a zero one and one past the float
    // range too), synced at several resolutions (an unlisted one too) and bound to a parameter.
    const char* b8TimeRulerSeeds[][2] = {
        {"b8_timeruler",
         "<timeruler title=\"r\" max_time=\"60\" ruler_height=\"10 * 2\" default_zoom=\"2\" zoom_reset=\"1\" "
         "auto_zoom_reset=\"1\" min-time-interval=\"0.5\" display-mouse=\"0\" x=\"0\" y=\"0\" w=\"200\" h=\"40\"/>"},
        {"b8_timeruler_levels",
         "<timeruler title=\"r\" max_time=\"10\" ruler_height=\"20\" max-zoom-factor=\"16\" "
         "specific-zoom-levels=\"0, 0.5,2\" x=\"0\" y=\"0\" w=\"200\" h=\"40\"/>"},
        {"b8_timeruler_level_out_of_range",
         "<timeruler title=\"r\" max_time=\"10\" ruler_height=\"20\" "
         "specific-zoom-levels=\"2, 10000000000000000000000000000000000000000\" x=\"0\" y=\"0\" w=\"200\" h=\"40\"/>"},
        {"b8_synced_timeruler",
         "<syncedtimeruler title=\"s\" ruler_height=\"20\" length=\"64\" resolution=\"24\" "
         "max-synced-zoom=\"8\" x=\"0\" y=\"0\" w=\"400\" h=\"60\"/>"
         "<syncedtimeruler title=\"u\" ruler_height=\"20\" length=\"64\" resolution=\"5\" x=\"0\" y=\"60\" "
         "w=\"400\" h=\"60\"/>"},
        {"b8_synced_timeruler_param",
         "<syncedtimeruler title=\"s\" ruler_height=\"20\" length=\"64\" param=\"2\" x=\"0\" y=\"0\" "
         "w=\"400\" h=\"60\"/>"},
    };
    // The rows hold plain char pointers, so both names bind to pointers into string literals. The
    // comma between name and text matters: without it the two literals would join into one, the
    // second pointer would be null, and building the string below from it would be undefined.
    for (const auto& [b8Name, b8Element] : b8TimeRulerSeeds)
    {
        // The leading literal is turned into a std::string first because two char pointers cannot
        // be added. The height of 120 just holds the two synced rulers of one row, which are 60
        // high and sit at 0 and 60.
        const std::string b8Seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"120\">")
                                   + b8Element + "</components></rootnode>";
        // Each ruler row yields one document under one name for both targets. The rows keep their
        // special values apart, so the level past the float range has a seed of its own and does
        // not share a list with the zero level.
        Write("GuiViewBuildFuzz", b8Name, b8Seed);
        Write("GuiXmlFuzz", b8Name, b8Seed);
    }
    // Equaliser displays: every mode with its named roles, the filter layer's attributes, and
    // the faults the creator reports (a stream number out of range, a missing role).
    const auto c2Param = [](int id, const char* title) {
        // The number and the title are pasted in without any escaping, so a title passed here must
        // not contain a double quote, an ampersand or a less-than sign, or the element stops being
        // well-formed. The call c2Param(10, "Edited_Band") gives a multiple_params element with
        // param 10 and that title.
        return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + title + "\"/>";
    };
    // Two rows of the table below use this text, once whole and once with its last element cut
    // off. It must therefore be complete before the table is built, since the table copies it in
    // at that point.
    std::string c2ForceEqRoles;
    // The order gives the parameter numbers, 1 for the low shelf frequency up to 9 for the high
    // shelf curve, and the rows below continue with 10 for the edited band. The last name is also
    // the one the missing-role row leaves out, so reordering the list changes which role that seed
    // lacks.
    const char* c2ForceEqNames[] = {"Low Shelf Frequency", "Low Shelf Gain", "Low Shelf Curve", "Bell Frequency", "Bell Gain",
                                    "Bell Q", "High Shelf Frequency", "High Shelf Gain", "High Shelf Curve"};
    // The bound of 9 has to follow the length of the name list. Each pass appends, so the elements
    // end up in the text in the order of their numbers.
    for (int c2Role = 0; c2Role < 9; ++c2Role)
        c2ForceEqRoles += c2Param(c2Role + 1, c2ForceEqNames[c2Role]);
    // The start tag is deliberately left open and ends in a space: each row adds its attributes
    // and must then close the tag itself, with a plain bracket if it has children or with a slash
    // if it has none. Being a std::string, it also lets the rows below join literals with a plus.
    const std::string c2EqOpen = "<eq_spectrum title=\"e\" x=\"0\" y=\"0\" w=\"200\" h=\"100\" ";
    // Neighbouring literals merge before any plus is applied, so each row is one chain starting
    // from the open tag. In the out-of-range row one stream is declared while a role asks for
    // Spectrum Stream 2. In the missing-role row rfind locates the start of the last role element
    // and substr keeps what precedes it, so parameters 1 to 8 remain, 9 is gone and the edited
    // band still has 10. The unknown type closes its tag at once and has no roles.
    const std::pair<const char*, std::string> c2EqSeeds[] = {
        {"c2_eq_force_eq",
         c2EqOpen + "filter-curve-type=\"force-eq\" edited-band-param=\"1\" enable-right-click-control=\"1\" "
                    "filter-min-db=\"-24\" filter-max-db=\"24\" filter-color=\"FF00FF00\" filter-curve-thickness=\"3\">"
             + c2ForceEqRoles + c2Param(10, "Edited_Band") + "</eq_spectrum>"},
        {"c2_eq_force_filter",
         c2EqOpen + "filter-curve-type=\"force-filter\" filter-control-points-color=\"80FFFFFF\">"
             + c2Param(1, "Low Pass Frequency") + c2Param(2, "Low Pass Resonance") + c2Param(3, "High Pass Frequency")
             + c2Param(4, "High Pass Resonance") + "</eq_spectrum>"},
        {"c2_eq_simple_hp_lp",
         c2EqOpen + "filter-curve-type=\"simple-hp-lp\" padding-ratio=\"0.05\" filter-use-filling-alpha=\"255\">"
             + c2Param(1, "High Pass Frequency") + c2Param(2, "Low Pass Frequency") + "</eq_spectrum>"},
        {"c2_eq_feedback",
         c2EqOpen + "filter-curve-type=\"feedback\" nb-filter-feedbacks=\"2\" fill-between-filters=\"1,2\" "
                    "fill-between-filters-fadein=\"100\" filter-color-2=\"FFFF0000\" filter-curve-thickness-1=\"2\">"
                    "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"3\"/></eq_spectrum>"},
        {"c2_eq_stream_out_of_range",
         c2EqOpen + "filter-curve-type=\"simple-hp-lp\" nb-spectrum-streams=\"1\">" + c2Param(1, "Spectrum Stream 2")
             + c2Param(2, "High Pass Frequency") + c2Param(3, "Low Pass Frequency") + "</eq_spectrum>"},
        {"c2_eq_missing_role",
         c2EqOpen + "filter-curve-type=\"force-eq\">" + c2ForceEqRoles.substr(0, c2ForceEqRoles.rfind("<multiple_params"))
             + c2Param(10, "Edited_Band") + "</eq_spectrum>"},
        {"c2_eq_unknown_type", c2EqOpen + "filter-curve-type=\"graphic\"/>"},
    };
    // The rows are pairs here, and the binding reads their members directly: the name as a char
    // pointer, the element as a std::string.
    for (const auto& [c2Name, c2Element] : c2EqSeeds)
    {
        // No conversion of the first literal is needed, because the element on its right is
        // already a std::string. The view is 300 high where the ruler views have 120; the displays
        // themselves are 200 x 100.
        const std::string c2Seed = "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">" + c2Element
                                   + "</components></rootnode>";
        Write("GuiViewBuildFuzz", c2Name, c2Seed);
        Write("GuiXmlFuzz", c2Name, c2Seed);
    }
    // c1: spectrum displays: one stream and a list of two, every display mode word, an odd
    // window, exclusive hop rules, a linear axis, and a style supplying the colours.
    const std::vector<std::pair<std::string, std::string>> c1SpectrumSeeds {
        {"c1_spectrum",
         "<spectrum title=\"c1a\" param=\"1\" min-frequency=\"20\" max-frequency=\"20000\" hop-size-ms=\"10\" "
         "display-mode=\"plain-curve-outlined\" tilt-amount=\"3\" fill-pretty-alpha=\"1\" x=\"0\" y=\"0\" w=\"200\" h=\"100\"/>"
         "<spectrum title=\"c1b\" frequency-axis=\"lin\" overlap-factor=\"0.5\" spectrum-color-1=\"ff00ff00\" "
         "spectrum-color-2=\"ff0000ff\" db-auto-scale=\"1\" x=\"200\" y=\"0\" w=\"1\" h=\"100\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></spectrum>"},
        {"c1_spectrum_errors",
         "<spectrum title=\"c1c\" param=\"1\" window-size-samples=\"0\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
         "<spectrum title=\"c1d\" param=\"1\" hop-size-ms=\"5\" overlap-factor=\"2\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
         "<spectrum title=\"c1e\" param=\"1\" display-mode=\"bars\" frequency-axis=\"exp\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
         "<spectrum title=\"c1f\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"},
    };
    // In the first row the two displays sit side by side, and the second is only one pixel wide.
    // In the error row all four lie at the same place, each with a different trouble: a window of
    // 0 samples, a hop size together with an overlap factor, words for the display mode and the
    // axis that the first row does not use, and no parameter at all.
    for (const auto& [c1Name, c1Element] : c1SpectrumSeeds)
    {
        // All four faulty displays of the error row end up in one document, so that seed covers
        // what happens to an element that follows a faulty one as well as the faults themselves.
        const std::string c1Seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"120\">")
                                   + c1Element + "</components></rootnode>";
        Write("GuiViewBuildFuzz", c1Name, c1Seed);
        Write("GuiXmlFuzz", c1Name, c1Seed);
    }
    // This target takes a lone spectrum element, so there is no rootnode around it, and title,
    // bounds and parameters are left out as well. The tilt is negative here, while the view seed
    // above uses a positive one.
    Write("SpectrumAttributesFuzz", "c1_spectrum_attributes",
          "<spectrum min-frequency=\"20\" max-frequency=\"20000\" hop-size-ms=\"10\" display-mode=\"curve-gradient\" "
          "want-exp-alpha-mapping=\"1\" tilt-amount=\"-3\" spectrum-color-1=\"ff00ff00\" db-auto-scale=\"1\"/>");
    // The attributes are split between the element and its style child without overlap: window
    // size and overlap factor on the element, axis, grid colour, display mode and padding in the
    // style. No key is given in both places, so this seed says nothing about which one wins. The
    // overlap factor of 100000 is an extreme value on purpose of range, next to the 0.5 and 2 used
    // above.
    Write("SpectrumAttributesFuzz", "c1_spectrum_style",
          "<spectrum window-size-samples=\"1024\" window-size-follows-sample-rate=\"1\" overlap-factor=\"100000\">"
          "<style frequency-axis=\"lin\" grid-color=\"ff202020\" display-mode=\"gradient\" padding-ratio=\"0.6\"/></spectrum>");
    // c6: the undo history display and list, the copy-block selector, the zoom ruler, the
    // envelope preset browser without its manager, and the dispersion panel with LEDs.
    const char* c6EditingToolSeeds[][2] = {
        {"c6_undo_display",
         "<undosystemdisplay title=\"h\" tooltip-max-length=\"-3\" x=\"0\" y=\"0\" w=\"80\" h=\"20\">"
         "<button title=\"Undo\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/><button title=\"Redo\" x=\"40\" y=\"0\" w=\"40\" h=\"20\"/>"
         "</undosystemdisplay>"
         "<undosystemdisplaylist title=\"l\" text-gradient=\"0\" title-color=\"FFFFFFFF\" header-color=\"FF000000\" "
         "bar-color=\"FF202020\" font=\"DejaVu Sans\" fontsize-title=\"14\" fontsize=\"12\" scrollbar-width=\"5\" "
         "bg-hover-color=\"FF303030\" bg-active-color=\"FF404040\" text-hover-color=\"FFE0E0E0\" "
         "text-active-color=\"FFFFFFFF\" text-color-grey=\"FF808080\" row-height=\"20\" x=\"0\" y=\"30\" w=\"200\" h=\"80\"/>"},
        {"c6_copy_block",
         "<copyblockcomp title=\"c\" index=\"2\" nb-blocks=\"4\" block-name=\"Layer\" use-letters=\"1\" "
         "menu-item-names=\"a;b;c;d\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"
         "<copyblockcomp title=\"d\" index=\"1\" nb-blocks=\"3\" block-name=\"Band\" index-names=\"Low,Mid\" "
         "x=\"50\" y=\"0\" w=\"40\" h=\"20\"/>"},
        {"c6_zoom_ruler",
         "<zoomruler title=\"z\" max-value=\"1e30\" max-zoom-factor=\"0\" display-mouse=\"1\" x=\"0\" y=\"0\" w=\"400\" h=\"24\"/>"
         "<zoomruler title=\"y\" max-zoom-factor=\"2 * 256\" x=\"0\" y=\"30\" w=\"400\" h=\"24\"/>"},
        {"c6_mseg_browser",
         "<msegpresetbrowser title=\"m\" param=\"1\" scroll-step=\"2\" index-at-zero=\"1\" x=\"0\" y=\"0\" w=\"200\" h=\"30\">"
         "<button title=\"m_ScrollLeft\" x=\"0\" y=\"0\" w=\"20\" h=\"30\"/><button title=\"m_ScrollRight\" x=\"180\" y=\"0\" w=\"20\" h=\"30\"/>"
         "<smartcomponent title=\"m_Slot1\" x=\"20\" y=\"0\" w=\"40\" h=\"30\"/><button title=\"m_Preset1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
         "</msegpresetbrowser>"},
        {"c6_dispersion_panel",
         "<dispersion_panel title=\"p\" nb-voices=\"2\" x=\"0\" y=\"0\" w=\"500\" h=\"200\">"
         "<multiple_params title=\"Dispersion_ParameterSelection\" param=\"1\"/><multiple_params title=\"A\" param=\"2\"/>"
         "<multiple_params title=\"B\" param=\"3\"/><multiple_params title=\"L0\" param=\"4\"/></dispersion_panel>"},
    };
    // Some rows depend on matching names and counts. The envelope browser is titled m and its
    // children are m_ScrollLeft, m_ScrollRight, m_Slot1 and m_Preset1, so a new title has to be
    // carried into all of them. The first copy-block selector has four blocks and four menu names,
    // while the second has three blocks and only two index names, Low and Mid. The zoom rulers
    // pair a factor of 0 with one written as a product, 2 * 256, which is 512.
    for (const auto& [c6Name, c6Element] : c6EditingToolSeeds)
    {
        // This view is larger than those of the rulers because the dispersion panel is 500 x 200
        // and fills it completely.
        const std::string c6Seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"500\" h=\"200\">")
                                   + c6Element + "</components></rootnode>";
        Write("GuiViewBuildFuzz", c6Name, c6Seed);
        Write("GuiXmlFuzz", c6Name, c6Seed);
    }
    // The dispersion panel's export as it writes it, a short and a long line, and a bad one.
    Write("DispersionImportFuzz", "c6_export",
          "Pitch : 0.100000, -0.250000, 1.000000, 0.000000\nLevel : 0.5\nPan : \n");
    // The first line ends in a carriage return and line feed, the others in a line feed alone, so
    // both endings occur in one input. The first line has seven values where the export above has
    // four. On the second line nan is a word that C number parsing accepts although it is no
    // ordinary number, while x is not a number at all. The last line has no colon to split at.
    Write("DispersionImportFuzz", "c6_long_and_bad",
          "Pitch : 1, 2, 3, 4, 5, 6, 7\r\nLevel : 0.1, nan, x\nOther : 0.2\nno separator\n");
    // c7: the sample browser with its bank and sample columns, the new browser's bank column and
    // the sample loader (without a samples manager the browser and the loader are refused).
    const char* c7SamplePopupXml =
        "<message-popup title=\"MessagePopup\" x=\"0\" y=\"0\" w=\"160\" h=\"100\" hide=\"1\">"
        "<label title=\"MessagePopup Title\" x=\"0\" y=\"0\" w=\"160\" h=\"20\"/>"
        "<label title=\"MessagePopup Message\" x=\"0\" y=\"20\" w=\"160\" h=\"40\"/>"
        "<button title=\"MessagePopup Buttons 1\" x=\"0\" y=\"70\" w=\"50\" h=\"20\"/></message-popup>";
    // Each zoomable component names its own child in attached_comp, c7z1 pointing at c7l for
    // instance, so the two titles have to change together; c7orphan is a list without such a
    // parent. The separators are part of the cases: the wildcard text and the first ignore list
    // contain empty entries in the middle or at the end, and the entry Keys has a space before it.
    // The browser's subfolder begins with a step to the parent folder, and one loader has a
    // negative maximum duration.
    const char* c7SampleBrowserSeeds[][2] = {
        {"c7_sample_lists",
         "<zoomablecomponent title=\"c7z1\" x=\"0\" y=\"0\" w=\"100\" h=\"100\" attached_comp=\"c7l\">"
         "<samplelist title=\"c7l\" item-height=\"20\" wildcard=\"*.WAV;;*.aif;\" sample-type=\"loop\" "
         "text-color-selected=\"#ff0000\" border-color-selected=\"x\" x=\"0\" y=\"0\" w=\"100\" h=\"100\"/>"
         "</zoomablecomponent>"
         "<zoomablecomponent title=\"c7z2\" x=\"100\" y=\"0\" w=\"100\" h=\"100\" attached_comp=\"c7b\">"
         "<samplebanklist title=\"c7b\" ignore-banks=\"Drums, Keys,,\" additional-element-name=\"All\" "
         "x=\"0\" y=\"0\" w=\"100\" h=\"100\"/></zoomablecomponent>"
         "<zoomablecomponent title=\"c7z3\" x=\"200\" y=\"0\" w=\"100\" h=\"100\" attached_comp=\"c7n\">"
         "<newsamplebanklist title=\"c7n\" item-height=\"0\" item-padding-x=\"-1\" ignore-banks=\"a\" "
         "x=\"0\" y=\"0\" w=\"100\" h=\"100\"/></zoomablecomponent>"
         "<samplelist title=\"c7orphan\" x=\"300\" y=\"0\" w=\"10\" h=\"10\"/>"},
        {"c7_sample_browser",
         "<samplebrowser title=\"SB\" default-bank=\"Piano\" default-sample=\"\" default-user-bank=\"Mine\" "
         "bank-subfolder=\"../x\" additional-parameters=\"1\" x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"3\"/>"
         "<zoomablecomponent title=\"SBz\" x=\"0\" y=\"0\" w=\"100\" h=\"100\" attached_comp=\"SB_FactoryBankList\">"
         "<samplebanklist title=\"SB_FactoryBankList\" x=\"0\" y=\"0\" w=\"100\" h=\"100\"/></zoomablecomponent>"
         "<button title=\"SB_Close\" x=\"200\" y=\"0\" w=\"20\" h=\"20\"/></samplebrowser>"
         "<samplebrowser title=\"SB2\" param=\"2\" default-sample=\"\" default-user-bank=\"Mine\" "
         "x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"},
        {"c7_sample_loader",
         "<sampleloader title=\"c7s\" param=\"1\" max-duration=\"10000\" min-duration=\"500\" "
         "show-message-popup=\"0\" x=\"0\" y=\"0\" w=\"40\" h=\"20\">"
         "<multiple_params param=\"2\" title=\"sample-short-name\"/></sampleloader>"
         "<sampleloader title=\"c7t\" param=\"1\" max-duration=\"-5\" x=\"50\" y=\"0\" w=\"40\" h=\"20\"/>"},
    };
    // The loop only adds what the three rows have in common, so a row holds just the elements
    // under study and can reuse titles of other rows, as each becomes a separate document.
    for (const auto& [c7Name, c7Element] : c7SampleBrowserSeeds)
    {
        // The hidden popup is placed ahead of the row's elements in every one of these views, so
        // it comes first in document order. It is kept in one string because its label and button
        // titles start with the popup's own title, and one copy keeps them consistent.
        const std::string c7Seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"200\">")
                                   + c7SamplePopupXml + c7Element + "</components></rootnode>";
        Write("GuiViewBuildFuzz", c7Name, c7Seed);
        Write("GuiXmlFuzz", c7Name, c7Seed);
    }
    // Sample displays: a waveform viewer, sample viewers of a missing memory and of every slot,
    // and markers with every attribute, the "full" handles and both minimum-loop forms apart.
    const char* c3SampleViewsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<samplewaveformviewer title=\"w\" param=\"1\" curve-color=\"white\" glow-color=\"FF80C0FF\" "
        "x=\"0\" y=\"0\" w=\"400\" h=\"80\"/>"
        "<sampleviewer title=\"v\" memory-index=\"3\" listen-slot=\"1 + 1\" curve-color=\"FF336699\" "
        "x=\"0\" y=\"80\" w=\"400\" h=\"60\"/>"
        "<sampleviewer title=\"a\" memory-index=\"0\" listen-slot=\"all\" x=\"0\" y=\"140\" w=\"40\" h=\"20\"/>"
        "<samplemarker title=\"m\" min-loop-w=\"64\" marker-height-ratio=\"0.2\" "
        "sample-marker-color=\"FFFF0000\" loop-marker-color=\"FF00FF00\" fill-outside-markers=\"0\" "
        "hide-loop-markers-when-unactive=\"1\" marker-hover-color=\"FFFFFF00\" preserve-loop-size=\"1\" "
        "with-bottom-line=\"1\" loop-fill-color=\"20FFFFFF\" loop-markers-shape=\"full\" "
        "x=\"0\" y=\"160\" w=\"400\" h=\"60\">"
        "<multiple_params param=\"1\" title=\"Sample Start\"/><multiple_params param=\"2\" title=\"Sample End\"/>"
        "<multiple_params param=\"3\" title=\"Loop Start\"/><multiple_params param=\"4\" title=\"Loop End\"/>"
        "<multiple_params param=\"5\" title=\"Loop Active\"/><multiple_params param=\"6\" title=\"Tune Position\"/>"
        "<multiple_params param=\"7\" title=\"Feedback\"/></samplemarker>"
        "<samplemarker title=\"n\" param=\"1\" min-loop-w-in-ms=\"5\" x=\"0\" y=\"220\" w=\"400\" h=\"60\"/>"
        "</components></rootnode>";
    // This text is already a whole document and is written as it stands. The displays are stacked
    // at 0, 80, 140, 160 and 220 and end at 280, inside the 300 of the view. The first marker
    // limits its loop with min-loop-w and has seven titled roles; the second uses min-loop-w-in-ms
    // and a plain param attribute, so each form is used without the other.
    Write("GuiViewBuildFuzz", "c3_sample_views", c3SampleViewsSeed);
    Write("GuiXmlFuzz", "c3_sample_views", c3SampleViewsSeed);
    // One marker carries both minimum-loop attributes here. The conflict has a document to itself,
    // so the seed above keeps markers that use one form each and its outcome does not depend on
    // how this combination is handled.
    const char* c3ExclusiveLoopSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
        "<samplemarker title=\"x\" param=\"1\" min-loop-w=\"1\" min-loop-w-in-ms=\"1\" x=\"0\" y=\"0\" "
        "w=\"100\" h=\"40\"/></components></rootnode>";
    Write("GuiViewBuildFuzz", "c3_exclusive_loop", c3ExclusiveLoopSeed);
    Write("GuiXmlFuzz", "c3_exclusive_loop", c3ExclusiveLoopSeed);
    // Stream tracers (every per-stream key, a grid, a bad computing type), band viewers (too
    // few bands too) and the sound-design tips (overlay, containers of each method, the menu).
    const char* c4TracerSeeds[][2] = {
        {"c4_tracer",
         "<streamfeedbacktracer title=\"t\" nb-audio-streams=\"1\" nb-val-streams=\"1\" nb-seconds-shown=\"2\" "
         "bipolar=\"1\" y-relative-padding=\"0.1\" AudioStream0-color=\"FF20C0FF\" AudioStream0-plain=\"1\" "
         "AudioStream0-line-color=\"FFFFFFFF\" AudioStream0-line-thickness=\"3\" AudioStream0-default=\"0.5\" "
         "AudioStream0-invert=\"1\" AudioStream0-mirror=\"1\" ValStream0-gradient=\"1\" ValStream0-gradient-alpha=\"0.4\" "
         "ValStream0-value-computing-type=\"max\" grid-lines-color=\"FF404040\" grid-lines-thickness=\"2\" "
         "x-grid-lines=\"0.5, 1, 1.5\" y-grid-lines=\"-0.5,0,0.5\" x=\"0\" y=\"0\" w=\"300\" h=\"80\">"
         "<multiple_params param=\"1\" title=\"AudioStream0\"/><multiple_params param=\"2\" title=\"ValStream0\"/>"
         "</streamfeedbacktracer>"},
        {"c4_tracer_bad",
         "<streamfeedbacktracer title=\"t\" nb-val-streams=\"1\" ValStream0-value-computing-type=\"avg\" "
         "x=\"0\" y=\"0\" w=\"30\" h=\"30\"><multiple_params param=\"2\" title=\"ValStream0\"/></streamfeedbacktracer>"},
        {"c4_bands",
         "<circular-bands-view title=\"b\" nb-bands=\"4\" curve-color=\"FF00FF80\" x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
         "<multiple_params param=\"1\" title=\"Band0\"/><multiple_params param=\"2\" title=\"Band1\"/>"
         "<multiple_params param=\"3\" title=\"Band2\"/><multiple_params param=\"4\" title=\"Band3\"/>"
         "</circular-bands-view><circular-bands-view title=\"c\" nb-bands=\"3\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"},
        {"c4_tips",
         "<highlight_overlay title=\"Highlight Overlay\" leds=\"Led\" bg-color=\"A0000000\" x=\"0\" y=\"0\" w=\"400\" "
         "h=\"120\"/><button title=\"Led\" x=\"300\" y=\"0\" w=\"10\" h=\"10\"/>"
         "<highlightcontainer title=\"h\" highlight-method=\"border\" label-highlight-method=\"toggle\" hover-only=\"1\" "
         "highlight-color=\"FFFFFF00\" enable-x=\"2\" enable-w=\"-1\" x=\"0\" y=\"0\" w=\"80\" h=\"60\">"
         "<multiple_params param=\"1\" title=\"highlight-on\"/><multiple_params param=\"2\" title=\"highlight-edit\"/>"
         "<multiple_params param=\"3\" title=\"highlight-hover\"/><multiple_params param=\"4\" title=\"highlighted-region\"/>"
         "<button title=\"h bg\" x=\"10\" y=\"10\" w=\"40\" h=\"40\"/></highlightcontainer>"
         "<highlightcontainer title=\"k\" highlight-method=\"Knob\" x=\"100\" y=\"0\" w=\"80\" h=\"60\">"
         "<multiple_params param=\"1\" title=\"highlight-on\"/></highlightcontainer>"
         "<highlightmenu title=\"m\" button=\"Led\" x=\"200\" y=\"0\" w=\"30\" h=\"30\">"
         "<multiple_params param=\"1\" title=\"highlight-on\"/><multiple_params param=\"2\" title=\"highlight-edit\"/>"
         "</highlightmenu>"},
    };
    // The per-stream keys are formed from the stream's title: AudioStream0-color belongs to the
    // parameter titled AudioStream0, and counting starts at 0, so one declared stream means index
    // 0 alone. The bands follow the same rule, Band0 to Band3 for a count of 4, and the second
    // band view declares 3 without giving any. In the tips row both the overlay and the menu refer
    // to the button titled Led. Its containers spell their methods border and Knob, in different
    // case, and the enable flags take 2 and -1.
    for (const auto& [c4Name, c4Element] : c4TracerSeeds)
    {
        // The overlay of the tips row is 400 x 120, exactly the size of this view, so it covers
        // everything else in the document. Changing the view's size means changing the overlay too
        // if it is still to do so.
        const std::string c4Seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"120\">")
                                   + c4Element + "</components></rootnode>";
        Write("GuiViewBuildFuzz", c4Name, c4Seed);
        Write("GuiXmlFuzz", c4Name, c4Seed);
    }
    // The shared screens of the product's builder: a sequencer with its steps, the bar
    // attributes and too few parameters, a zero-crossing marker with its snap role, a shape
    // screen with every role.
    std::string e1SeqSteps;
    // Steps count from 1 because the number becomes part of the titles, q_Step1 to q_Step4. The
    // upper limit has to agree with the max-steps value of 4 in the sequencer element below.
    for (int e1Step = 1; e1Step <= 4; ++e1Step)
    {
        // The x position goes back to counting from 0, so steps 1 to 4 start at 0, 20, 40 and 60
        // and fill the sequencer's width of 80 without gaps. The text begins with a space because
        // it is appended directly after a closing quote.
        const std::string e1Bounds = " x=\"" + std::to_string(20 * (e1Step - 1)) + "\" y=\"0\" w=\"20\" h=\"60\"";
        // Background and bar get the same bounds, so the bar lies exactly over the button written
        // before it. For step 2 that is a button q_Step2_Bg and a softbar q_Step2, both at x 20,
        // with the bar on parameter 12. The offset of 10 keeps the steps on 11 to 14, clear of
        // parameters 1 to 4 that the sequencer itself lists. The q in the titles is the
        // sequencer's own title and has to follow it.
        e1SeqSteps += "<button title=\"q_Step" + std::to_string(e1Step) + "_Bg\"" + e1Bounds + " bg-color=\"FF606060\"/>"
                      + "<softbar title=\"q_Step" + std::to_string(e1Step) + "\" param=\"" + std::to_string(10 + e1Step)
                      + "\"" + e1Bounds + "/>";
    }
    // The step text built above is copied into the first row, so the loop has to run before this
    // table. The second sequencer, r, has a single param attribute where q has four parameters,
    // and writes its step count as 2 * 2. The comma after each name must stay: without it the name
    // and the element would merge into one string and the second would be empty, which still
    // compiles.
    const std::string e1SharedScreens[][2] = {
        {"e1_zeq_seq",
         "<zeq_seq title=\"q\" max-steps=\"4\" bar-color=\"80FFFFFF\" bar-handle=\"1\" x=\"0\" y=\"0\" w=\"80\" "
         "h=\"60\"><multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"3\"/>"
         "<multiple_params param=\"4\"/>"
             + e1SeqSteps + "</zeq_seq><zeq_seq title=\"r\" max-steps=\"2 * 2\" param=\"1\" x=\"0\" y=\"0\" "
             "w=\"10\" h=\"10\"/>"},
        {"e1_zeq_samplemarker",
         "<zeq-samplemarker title=\"z\" memory-index=\"0\" listen-slot=\"all\" min-loop-w=\"8\" x=\"0\" y=\"0\" "
         "w=\"200\" h=\"60\"><multiple_params param=\"1\" title=\"Sample Start\"/>"
         "<multiple_params param=\"2\" title=\"Sample End\"/><multiple_params param=\"3\" title=\"ZC Snap\"/>"
         "</zeq-samplemarker>"},
        {"e1_shapescreen",
         "<shapescreen title=\"s\" bg-color=\"FF60C0FF\" x=\"0\" y=\"0\" w=\"120\" h=\"60\">"
         "<multiple_params param=\"1\" title=\"env-type\"/><multiple_params param=\"2\" title=\"env-param\"/>"
         "<multiple_params param=\"3\" title=\"env-param-cont\"/></shapescreen>"},
        {"g2_sampleminiview",
         "<sampleminiview title=\"m\" memory-index=\"0\" listen-slot=\"0\" x=\"0\" y=\"0\" w=\"80\" h=\"30\">"
         "<multiple_params param=\"1\" title=\"trim-start\"/><multiple_params param=\"2\" title=\"trim-end\"/>"
         "<multiple_params param=\"3\" title=\"grains-feedback\"/></sampleminiview>"
         "<sampleminiview title=\"n\" memory-index=\"0\" listen-slot=\"all\" param=\"1\" x=\"0\" y=\"0\" w=\"1\" "
         "h=\"1\"/>"},
        {"g2_sgsampleview",
         "<sgsampleview title=\"g\" memory-index=\"0\" listen-slot=\"1\" marker-color=\"FFFFC040\" x=\"0\" "
         "y=\"0\" w=\"200\" h=\"60\"><multiple_params param=\"1\" title=\"trim-start\"/>"
         "<multiple_params param=\"2\" title=\"trim-end\"/><multiple_params param=\"3\" title=\"edit-mode\"/>"
         "<multiple_params param=\"4\" title=\"start-pos\"/><multiple_params param=\"5\" title=\"loop-on\"/>"
         "<multiple_params param=\"6\" title=\"grains-feedback\"/></sgsampleview>"},
    };
    // The wavetable browser's lists: the wildcard forms and the bank ignore list.
    const std::string i1WavetableLists[][2] = {
        {"i1_wavetablelist",
         "<wavetablelist title=\"w\" wildcard=\"*.wav;;.AIF\" file-type=\"shape\" text-color-selected=\"FFFF0000\" "
         "bg-color-selected=\"FF0000FF\" border-color-selected=\"FFFFFF00\" x=\"0\" y=\"0\" w=\"200\" h=\"60\"/>"},
        {"i1_wavetablebanklist",
         "<wavetablebanklist title=\"b\" ignore-banks=\",Hidden,,Other\" file-type=\"wavetable\" "
         "text-color-selected=\"FFFF0000\" x=\"0\" y=\"0\" w=\"200\" h=\"60\"/>"},
    };
    // The list texts are chosen for their separators: the wildcard has an empty entry and one
    // without a star in upper case, and the ignore list begins with a comma and has a doubled one
    // further on.
    WriteProductScreenSeeds(i1WavetableLists);
    // The helper is instantiated once per table length, here for five rows. The rows with two
    // elements, such as the two sequencers, reach the component target as a pair without a common
    // root.
    WriteProductScreenSeeds(e1SharedScreens);
    // The slot maps, the octave keyboard and the harmonic viewer: every attribute, a split
    // keyboard, and a viewer with every role and a reversed frequency range.
    std::string h62Roles;
    // These titles are written with underscores, unlike the hyphenated roles of the sample views
    // above, and go into the text exactly as spelled. Position again sets the number,
    // feedback_data being 1 and limit 11.
    const char* h62RoleNames[] = {"feedback_data", "stream", "effect_mode", "window_winpos", "window_winsize",
                                  "cluster_winpos", "cluster_winsize", "shep_winpos", "shep_winsize",
                                  "nb_partials", "limit"};
    // The bound has to stay equal to the eleven names above, since nothing ties the two together
    // at compile time.
    for (int h62Role = 0; h62Role < 11; ++h62Role)
        h62Roles += "<multiple_params param=\"" + std::to_string(h62Role + 1) + "\" title=\""
                    + h62RoleNames[h62Role] + "\"/>";
    // The small cases sit beside the full ones: the keyboard is split although it is only 2 pixels
    // wide, and the second harmonic viewer is a single pixel with no roles and a minimum frequency
    // of 900 above its maximum of 30. The slot to listen to is given once as the word all and once
    // as the sum 1 + 1.
    const std::string h62SlotScreens[][2] = {
        {"h62_sampleringview",
         "<sampleringview title=\"r\" memory-index=\"0\" listen-slot=\"all\" border-color=\"white\" "
         "border-thickness=\"0.05\" text-color=\"white\" x=\"0\" y=\"0\" w=\"60\" h=\"60\"/>"},
        {"h62_keymapview",
         "<keymapview title=\"k\" memory-index=\"0\" listen-slot=\"1 + 1\" split=\"1\" border-style=\"0\" "
         "x=\"0\" y=\"0\" w=\"120\" h=\"40\"/>"},
        {"h62_keymapkbd",
         "<keymapkbd title=\"b\" param=\"1\" split=\"1\" x=\"0\" y=\"0\" w=\"2\" h=\"40\"/>"},
        {"h62_harmviewer",
         "<harmviewer title=\"h\" barcolor=\"FF80C0FF\" selected-barcolor=\"white\" min-frequency=\"20\" "
         "max-frequency=\"20000\" x=\"0\" y=\"0\" w=\"200\" h=\"60\">"
             + h62Roles + "</harmviewer><harmviewer title=\"i\" min-frequency=\"900\" max-frequency=\"30\" "
             "x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"},
    };
    // Every row goes to the view, XML and component targets, so these four rows make twelve
    // writes.
    WriteProductScreenSeeds(h62SlotScreens);
    // The effect screens the product's builder hands to their factory: a compressor with every
    // role, its attributes and a fill colour, one of a single pixel with one role, and each
    // distortion screen with its attributes.
    const std::string f1EffectScreens[][2] = {
        {"f1_compressorscreen",
         "<compressorscreen title=\"c\" x=\"0\" y=\"0\" w=\"120\" h=\"80\" pretty-alpha-amount=\"0.5\" "
         "padding-x-ratio=\"0.2\" padding-y-ratio=\"0.6\" alpha-color=\"80FF0000\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
         "<multiple_params param=\"2\"/><multiple_params param=\"3\"/></compressorscreen>"},
        {"f1_compressorscreen_plain",
         "<compressorscreen title=\"d\" x=\"0\" y=\"0\" w=\"1\" h=\"1\" pretty-alpha-amount=\"-1\">"
         "<multiple_params param=\"1\"/></compressorscreen>"},
        {"f1_drivescreen",
         "<drivescreen title=\"e\" x=\"0\" y=\"0\" w=\"2\" h=\"60\" line-thickness=\"0\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"1\"/></drivescreen>"},
        {"f1_multidistscreen",
         "<multidistscreen title=\"f\" x=\"0\" y=\"0\" w=\"120\" h=\"60\" padding-x-ratio=\"0.6\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
         "</multidistscreen>"},
        {"f1_bitcrusherscreen",
         "<bitcrusherscreen title=\"g\" x=\"0\" y=\"0\" w=\"120\" h=\"60\" default-bitdepth-mapping=\"1\" "
         "default-downsample-mapping=\"0\"><multiple_params param=\"1\"/><multiple_params param=\"1\"/>"
         "<multiple_params param=\"2\"/><multiple_params param=\"2\"/></bitcrusherscreen>"},
        {"f1_wavefolderscreen",
         "<wavefolderscreen title=\"h\" x=\"0\" y=\"0\" w=\"120\" h=\"60\" alpha-color=\"FF00FF00\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
         "</wavefolderscreen>"},
        // The time, modulation and stereo screens: every role, a view too small to draw in,
        // and the two screens that refuse a wrong parameter count.
        {"l63_delayscreen",
         "<delayscreen title=\"i\" x=\"0\" y=\"0\" w=\"120\" h=\"60\" alpha-color=\"80FF0000\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"1\"/>"
         "<multiple_params param=\"2\"/><multiple_params param=\"3\"/><multiple_params param=\"1\"/>"
         "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"3\"/>"
         "</delayscreen>"},
        {"l63_pitchshiftdelayscreen",
         "<pitchshiftdelayscreen title=\"j\" x=\"0\" y=\"0\" w=\"1\" h=\"1\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"1\"/>"
         "<multiple_params param=\"2\"/><multiple_params param=\"3\"/><multiple_params param=\"1\"/>"
         "<multiple_params param=\"2\"/><multiple_params param=\"2\"/><multiple_params param=\"3\"/>"
         "</pitchshiftdelayscreen>"},
        {"l63_reverbscreen",
         "<reverbscreen title=\"k\" x=\"0\" y=\"0\" w=\"120\" h=\"60\" padding-x-ratio=\"0.6\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"2\"/>"
         "<multiple_params param=\"3\"/></reverbscreen>"},
        {"l63_reverbscreen_short",
         "<reverbscreen title=\"l\" x=\"0\" y=\"0\" w=\"120\" h=\"60\">"
         "<multiple_params param=\"1\"/></reverbscreen>"},
        {"l63_flangerscreen",
         "<flangerscreen title=\"m\" x=\"0\" y=\"0\" w=\"120\" h=\"60\" line-thickness=\"0\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
         "<multiple_params param=\"2\"/></flangerscreen>"},
        {"l63_wisteriachorusscreen",
         "<wisteriachorusscreen title=\"n\" x=\"0\" y=\"0\" w=\"120\" h=\"60\" depth-color=\"80FFFFFF\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"1\"/>"
         "<multiple_params param=\"2\"/><multiple_params param=\"3\"/><multiple_params param=\"1\"/>"
         "<multiple_params param=\"1\"/></wisteriachorusscreen>"},
        {"l63_unison-screen",
         "<unison-screen title=\"o\" x=\"0\" y=\"0\" w=\"120\" h=\"60\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
         "<multiple_params param=\"2\"/><multiple_params param=\"3\"/></unison-screen>"},
        {"l63_unison-screen_short",
         "<unison-screen title=\"p\" x=\"0\" y=\"0\" w=\"120\" h=\"60\">"
         "<multiple_params param=\"1\"/></unison-screen>"},
        {"l63_stereopanscreen",
         "<stereopanscreen title=\"q\" x=\"0\" y=\"0\" w=\"2\" h=\"60\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"1\"/></stereopanscreen>"},
    };
    // This table has its own loop because the shared helper would also write each row for the
    // view-building target, which these screens are not sent to. Their parameters have no titles,
    // so only position and count tell the roles apart. That is why the same number may appear
    // several times: the compressor lists 1, 1, 2, 2, 3, five entries over three parameters.
    // Removing a repeated entry would shift every role after it.
    for (const auto& [f1Name, f1Element] : f1EffectScreens)
    {
        // The XML target sees the screen inside a full document, so the element is wrapped in the
        // same 400 x 120 view that the helper uses.
        Write("GuiXmlFuzz", f1Name,
              "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"120\">" + f1Element + "</components></rootnode>");
        // The component target gets the element alone. Every row of this table holds exactly one
        // element, so here the text has a single root even without the wrapping.
        Write("ProductComponentFuzz", f1Name, f1Element);
    }
    // The wavetable browser with its lists and buttons, with a bank subfolder that climbs out,
    // and one without children.
    const std::string j1WavetableBrowser[][2] = {
        {"j1_wavetablebrowser",
         "<wavetablebrowser title=\"B\" param=\"1\" default-bank=\"Basic\" default-wt=\"Init.wav\" "
         "default-user-bank=\"My Bank\" bank-subfolder=\"wt\\..\\..\" x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
         "<wavetablebanklist title=\"B_BankList\" ignore-banks=\"Hidden\" x=\"0\" y=\"0\" w=\"100\" h=\"200\"/>"
         "<wavetablelist title=\"B_WTList\" wildcard=\"*.wav\" x=\"100\" y=\"0\" w=\"100\" h=\"200\"/>"
         "<button title=\"B_Close\" x=\"200\" y=\"0\" w=\"20\" h=\"20\"/>"
         "<button title=\"B_ImportFolder\" x=\"200\" y=\"30\" w=\"20\" h=\"20\"/>"
         "<button title=\"B_ImportFile\" x=\"200\" y=\"60\" w=\"20\" h=\"20\"/></wavetablebrowser>"
         "<wavetablebrowser title=\"C\" param=\"2\" default-bank=\"\" default-wt=\"\" default-user-bank=\"\" "
         "x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"},
    };
    // The doubled backslashes in the subfolder are C++ escapes; the seed itself contains wt, then
    // two steps to the parent, separated by single backslashes. That leads one level above the
    // starting folder, as the first step only undoes wt. The lists and buttons inside the browser
    // carry its title B as a prefix, so they have to be renamed along with it. Both browsers of
    // the row share one view.
    WriteProductScreenSeeds(j1WavetableBrowser);
    // The wavetable viewers: every role of the shaped wave and one name not its own, one of a
    // single pixel, and the stack with its four parameters and with the path alone.
    std::string k63Roles;
    // The unlisted name is last on purpose of numbering: the twenty real roles keep parameters 1
    // to 20 and no-such-role takes 21. A new role should go in before it only if renumbering it
    // does not matter.
    const char* k63RoleNames[] = {"wt-path", "modosc-shape", "modosc-tuning", "modosc-coarse", "modosc-freq",
                                  "modosc-fine", "wt-pos", "wt-pos-mod", "morph", "coarse", "fine", "freq-mod",
                                  "fm-type", "phase-mod", "phase-dist", "phase-dist-mod", "phase-dist-target",
                                  "fold", "fold-mod", "fold-shape", "no-such-role"};
    // The bound of 21 includes the unknown name, so lowering it to the number of real roles would
    // drop that case from the seed.
    for (int k63Role = 0; k63Role < 21; ++k63Role)
        k63Roles += "<multiple_params param=\"" + std::to_string(k63Role + 1) + "\" title=\""
                    + k63RoleNames[k63Role] + "\"/>";
    // The first row mixes a viewer with all the titled roles and one with neither roles nor a
    // param attribute. The stack viewers differ in how they are bound: one through four untitled
    // child elements, where order is what identifies them, the other through a param attribute on
    // the element itself.
    const std::string k63WaveTableViewers[][2] = {
        {"k63_wtviewer",
         "<wtviewer title=\"w\" bg-color=\"FF40C0FF\" x=\"0\" y=\"0\" w=\"200\" h=\"60\">" + k63Roles
             + "</wtviewer><wtviewer title=\"v\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"},
        {"k63_wt3dviewer",
         "<wt3dviewer title=\"s\" bg-color=\"FF40C0FF\" fg-color=\"white\" x=\"0\" y=\"0\" w=\"200\" h=\"80\">"
         "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"3\"/>"
         "<multiple_params param=\"4\"/></wt3dviewer><wt3dviewer title=\"t\" param=\"1\" x=\"0\" y=\"0\" "
         "w=\"1\" h=\"1\"/>"},
    };
    // As both rows hold two viewers each, the component target receives them as siblings, and the
    // one-pixel viewer comes second in each case.
    WriteProductScreenSeeds(k63WaveTableViewers);
    // The multiband compressor screen: every parameter, colours and its slot; the mapping
    // sources alone in a view of no size; and a bare element the factory refuses.
    std::string m1Params;
    // The fifteen entries reuse four parameters: the remainder plus one runs 2, 3, 4, 1 and starts
    // over, so entry 1 gives 2, entry 4 gives 1 and entry 15 gives 4. The numbers stay between 1
    // and 4 however many entries are added, so the count can change without reaching for further
    // parameters.
    for (int m1Param = 1; m1Param <= 15; ++m1Param)
        m1Params += "<multiple_params param=\"" + std::to_string(m1Param % 4 + 1) + "\"/>";
    // The three rows differ in their number of parameters: fifteen, four and none. The middle one
    // also has a width and height of 0, and the last closes its tag at once, so it has a normal
    // size but nothing inside.
    const std::string m1MultiBandScreens[][2] = {
        {"m1_multibandcompscreen",
         "<multibandcompscreen title=\"m\" x=\"0\" y=\"0\" w=\"300\" h=\"100\" border-color=\"FF404040\" "
         "fg-color=\"white\" alpha-color=\"8000FF00\">"
             + m1Params + "</multibandcompscreen>"},
        {"m1_multibandcompscreen_empty",
         "<multibandcompscreen title=\"n\" x=\"0\" y=\"0\" w=\"0\" h=\"0\"><multiple_params param=\"1\"/>"
         "<multiple_params param=\"2\"/><multiple_params param=\"3\"/><multiple_params param=\"2\"/>"
         "</multibandcompscreen>"},
        {"m1_multibandcompscreen_bare", "<multibandcompscreen title=\"o\" x=\"0\" y=\"0\" w=\"30\" h=\"10\"/>"},
    };
    // With this call the bare element also reaches the component target by itself, without a
    // surrounding view, so its handling is covered both inside a document and alone.
    WriteProductScreenSeeds(m1MultiBandScreens);
}

} // namespace KeystrandSeeds
