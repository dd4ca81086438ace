// The seeds of the slot texts and attribute readers, and the view files' seeds of actions,
// rolls, pads, filter screens, browsers, accessibility layers and preset-file actions.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <string>

namespace KeystrandSeeds
{

// Builds each seed in memory, as a short literal, one long XML text, or strings joined in loops,
// and passes it to Write with a target name, a seed name and the content. Each view sent to
// GuiViewBuildFuzz also goes to GuiXmlFuzz under the same seed name, so the two calls must keep
// sharing one variable. The sections depend on each other only through the locals they declare,
// and the prefixes on those names keep them apart in this single scope. Inside a view, elements
// refer to each other by title or parameter number, so renaming one means changing its references
// in the same text.
void WriteEditorSeeds()
{
    // Signal byte, slot byte, then the argument list.
    Write("SlotTextFuzz", "references", std::string("\x08\x02") + "$3, $2");
    // The length 2 is needed because the first byte is zero: the constructor without a length
    // would stop there and give an empty string, losing the slot byte 12 as well. The eight-byte
    // record headers further down pass their length for the same reason. The quoted argument holds
    // a comma of its own, next to the comma that parts the two arguments.
    Write("SlotTextFuzz", "literals", std::string("\x00\x0c", 2) + "'a, b', 1.5e3");
    // Neither leading byte is zero, so the plain constructor keeps both. The backquoted text
    // contains an apostrophe, which puts one kind of quote inside another.
    Write("SlotTextFuzz", "quotes", std::string("\x05\x06") + "`it's`, $1");
    // Three kinds of child are given: a constant with a fractional value, a string, and an element
    // with no attributes at all.
    Write("LookAndFeelFuzz", "all_nodes",
          "<lookandfeel><constants name=\"combo-roundedcorner\" value=\"3.5\"/><string name=\"popupmenu-tick-icon\" "
          "value=\"*\"/><user_togglebutton/></lookandfeel>");
    // The index is an expression rather than a number, and the active colour carries an amount
    // after a slash, so both go beyond plain values.
    Write("SysexButtonAttributesFuzz", "all", "<button index=\"FIRST + 3\" text-active=\"LABEL\" color-active=\"accent/0.5\" "
                                            "monostable=\"0\" action-on-long-press=\"true\"/>");
    // page4 is listed under both HOME and the edit button, so one page belongs to two controllers.
    // Only the edit button has a title, the index for all off is a word while the default index is
    // a number, and the last child has a tag that none of its siblings share.
    Write("SysexTabGroupFuzz", "tabs", "<tab_group title=\"tabs\" all-off-idx=\"LAST\"><default index=\"1\"/>"
                                      "<controller control=\"HOME\"><component name=\"page1\"/><component name=\"page4\"/></controller>"
                                      "<controller control=\"edit button\" title=\"Edit\"><component name=\"page2\"/>"
                                      "<component name=\"page4\"/></controller><controller control=\"mix\">"
                                      "<component name=\"page3\"/></controller><other/></tab_group>");
    // This button has icons and no text; the next seed has texts and no icons. Together they cover
    // both kinds of content, and both ways of writing the index, as an expression and as a plain
    // 3.
    Write("MX3ButtonAttributesFuzz", "icon", "<b index=\"FIRST + 2\" style=\"on\" icon=\"edit\" icon-active=\"delete\" "
                                            "color-active=\"accent\"/>");
    // A hex escape takes in every hex digit that follows it, so the space after \xF7 is what ends
    // the escape: with "caption" directly behind it, the letters c and a would be read as part of
    // the number. The byte F7 never occurs in valid UTF-8, so the caption is also badly encoded
    // text.
    Write("MX3ButtonAttributesFuzz", "caption", "<b index=\"3\" style=\"active-tab-colored\" text=\"\xF7 caption of many bytes\" "
                                               "text-active=\"LABEL\" color-active=\"accent/0.5\"/>");
    // Records: kind, flag, index (little-endian), opcode, text length, then the text.
    Write("MX3ScreenEventFuzz", "lines_list_states",
          std::string("\x00\x00\x00\x00\x00\x00\x01\x06", 8) + "Gr\xC3\xA9nd" +
              std::string("\x00\x00\x05\x00\x00\x00\x03\x04", 8) + "Item" +
              std::string("\x00\x00\x05\x00\x00\x00\x03\x04", 8) + "Next" +
              std::string("\x02\x00\x01\x00\x00\x00\x06\x00", 8) + std::string("\x03\x00\x00\x00\x00\x00\x06\x00", 8) +
              std::string("\x00\x00\x04\x00\x00\x00\x00\x00", 8) + std::string("\x00\x03\x02\x00\x00\x00\x02\x00", 8));
    // Background, border, text and shadow are all set on one node, so they have to be combined.
    // The border style and the rounded corners each name only some of the sides or corners.
    Write("DrawableXmlFuzz", "composite", "<v bg-color=\"red\" border-thickness=\"2\" border-color=\"white\" border-style=\"tl\" "
                                          "rounded-corners=\"tr\" rounded-corners-size=\"4\" text=\"Hi\" fontsize=\"9\" "
                                          "drop-shadow=\"1\" drop-shadow-radius=\"3\" drop-shadow-offset=\"1,2\" hover-bg-color=\"blue\"/>");
    // The middle gradient stop has commas inside its colour. Cutting "0.5,mix(red,blue,0.3)" at
    // every comma gives four pieces instead of a position and a colour, so the brackets matter
    // when this text is split. The child element asks for a mirrored gradient without giving any
    // gradient itself.
    Write("DrawableXmlFuzz", "fill", "<v bg-color=\"panel-bg/0.5\" bg-gradient=\"1\" bg-gradient-color=\"0,black;0.5,mix(red,blue,0.3);1,white\" "
                                     "bg-gradient-type=\"angular\" bg-x=\"W/4\"><s bg-mirror-gradient=\"1\"/></v>");
    // Two strokes share this node: a dashed border, and a line from (0, 1) to (30, 20) with its
    // own colour and thickness.
    Write("DrawableXmlFuzz", "stroke", "<v border-thickness=\"2\" border-color=\"white\" border-dash-length=\"3\" "
                                       "line-color=\"red\" line-thickness=\"1\" x1=\"0\" y1=\"1\" x2=\"30\" y2=\"20\"/>");
    // Multi-line text, ellipsis, rotation and glow are switched on together, so the text options
    // are met in combination and not one by one.
    Write("DrawableXmlFuzz", "text", "<v text=\"Abc def\" text-color=\"white\" text-justify=\"rt\" text-multiline=\"1\" "
                                     "text-ellipsize=\"1\" text-rotate=\"45\" text-glow=\"1\" text-fontsize=\"9\"/>");
    // The file widgets: a navigator with its selector, and browsers whose folders stay inside
    // their root or try to leave it.
    const char* f1FileWidgetsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<file_navigator title=\"f1\" param=\"1\" wildcard=\"*.wav;*.aif\" default-path=\"/nowhere\" "
        "default-path=\"__PROGRAM_DATA__/Corvell\" file-navigator-title=\"Pick\" selector-name=\"f1s\" "
        "x=\"0\" y=\"0\" w=\"100\" h=\"20\"><smartcomponent title=\"f1s\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
        "</file_navigator>"
        "<varo_file_browser title=\"f2\" extension=\"*.XML;;.Aif\" empty-selection-text=\"(none)\" "
        "x=\"0\" y=\"30\" w=\"100\" h=\"20\"><folder path=\"f2/user\" create-if-doesnt-exist=\"1\"/>"
        "<separator/><folder path=\"f2/hidden\" dont-show-in-list=\"true\" is-read-only=\"1\" "
        "create-if-doesnt-exist=\"1\"/><save text=\"Keep\"/><open/></varo_file_browser>"
        "<varo_file_browser title=\"f3\" param=\"2\" x=\"0\" y=\"60\" w=\"100\" h=\"20\">"
        "<folder path=\"../../f3\" create-if-doesnt-exist=\"1\"/></varo_file_browser>"
        "</components></rootnode>";
    // The navigator's selector-name is the title of its child, f1s, and the two must stay equal.
    // default-path stands twice on the navigator, which standard XML does not allow, so a strict
    // parser rejects the whole text. The extension list "*.XML;;.Aif" mixes upper and lower case,
    // has an empty piece in the middle, and has one entry with a star and one without.
    Write("GuiViewBuildFuzz", "f1_file_widgets", f1FileWidgetsSeed);
    Write("GuiXmlFuzz", "f1_file_widgets", f1FileWidgetsSeed);
    // The animators: a deferred hide with fading, a multi-step animator bound to a parameter,
    // and a gliding layout whose item has no duration and no steps.
    const char* aAnimatorsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<smartcomponent title=\"box\" x=\"0\" y=\"0\" w=\"100\" h=\"50\">"
        "<label title=\"p\" x=\"0\" y=\"0\" w=\"50\" h=\"50\"/><label title=\"q\" x=\"50\" y=\"0\" w=\"50\" h=\"50\"/>"
        "</smartcomponent><label title=\"r\" x=\"0\" y=\"60\" w=\"20\" h=\"20\"/></components><actions>"
        "<animation title=\"a1\" component=\"r\" type=\"hide\" time-ms=\"100\" nb-step=\"1\" alpha-fading=\"1\" "
        "easing=\"InQuad\" trig-on-signal=\"1\" trig-even-on-first-time=\"true\" loop=\"0\" real-time=\"1\"/>"
        "<ms-component-animator title=\"a2\" param=\"1\" is-one-way=\"0\"><smartcomponent title=\"r\" init-step=\"0\">"
        "<step time-ms=\"50\" easing=\"OutCubic\" no-start=\"1\" initial-width=\"0.1\" final-pos-x=\"0.5\" "
        "to-front=\"1\" draw-as-image=\"false\"/><step/></smartcomponent></ms-component-animator>"
        "<component-animator title=\"a3\" component=\"box\" horizontal=\"1\"><smartcomponent title=\"q\" time-ms=\"0\" "
        "nb-step=\"0\" initial-pos-x=\"-0.5\" final-pos-x=\"0\"/><smartcomponent title=\"p\"/></component-animator>"
        "</actions></rootnode>";
    // The animators find their targets by title: a1 and a2 both act on r, and a3 acts on box,
    // whose children p and q are its items. The second step of a2 has no attributes. In a3, q
    // gives zero for time and steps while p gives neither, so both the zero and the absent case
    // are present.
    Write("GuiViewBuildFuzz", "a_animators", aAnimatorsSeed);
    Write("GuiXmlFuzz", "a_animators", aAnimatorsSeed);
    // The dispatchers and the discrete converters: every dispatcher family, placeholders,
    // generated slots, an index table, a source signal, data blocks and the forward mode.
    const char* dDispatchersSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<label title=\"d1\" x=\"0\" y=\"0\" w=\"50\" h=\"20\"/><label title=\"d2\" x=\"0\" y=\"30\" w=\"50\" h=\"20\"/>"
        "</components><actions>"
        "<signal_dispatcher title=\"dT\" slot_transfered=\"TransfertStringToChildren\">"
        "<target title=\"d1\" slot=\"SetText\"/><target/><target title=\"d2\" slot=\"SetText\"/></signal_dispatcher>"
        "<signal_dispatcher title=\"dA\" slot_transfered=\"Void_AddIdx\" nb-generated-slots=\"1 + 2\">"
        "<target title=\"d1\" slot=\"SetHeight\"/></signal_dispatcher>"
        "<signal_dispatcher title=\"dO\" slot_transfered=\"OrVoid\" nb-generated-slots=\"2\" always-evaluate-and-signal=\"true\">"
        "<target title=\"d2\" slot=\"OpenComponentVoid\"/></signal_dispatcher>"
        "<signal_dispatcher title=\"dR\" slot_transfered=\"ReindexVoid\" arguments=\"3,_,12\">"
        "<target title=\"d1\" slot=\"SetWidth\"/></signal_dispatcher>"
        "<signal_dispatcher title=\"dS\" slot_transfered=\"SignalAllInt($1)\" signal=\"__1\" src=\"dA\">"
        "<target title=\"d1\" slot=\"OpenOrClose\"/><target title=\"dO\" slot=\"Or_1\"/></signal_dispatcher>"
        "<signal_dispatcher title=\"dD\" slot_transfered=\"DropString\"><target title=\"d2\" slot=\"CloseComponentVoid\"/>"
        "</signal_dispatcher>"
        "<data_dispatcher title=\"dB\" param=\"1\" build_data_when_children_changed=\"1\"><data_block forward_to=\"2\"/>"
        "<data_block skip=\"2\"/><data_block forward_to=\"3\" block_size=\"1\" check_value=\"0\"/></data_dispatcher>"
        "<data_dispatcher title=\"dF\" param=\"2\" forward_to=\"3\" if_dest_equals=\"0\" dest_offset=\"1.5\"/>"
        "<discrete_signal_converter title=\"dC\" type=\"string\" signal=\"__1\" src=\"dR\" slot=\"SetText\" dest=\"d2\">"
        "<child string=\"a\"/><child ignore=\"true\"/><child string=\"c\"/></discrete_signal_converter>"
        "<discrete_constant_converter title=\"dK\" type=\"gradient\" constant=\"0\">"
        "<child gradient=\"0,FF0000;0.5,00FF00;1,0000FF\"/></discrete_constant_converter>"
        "<discrete_param_converter title=\"dP\" param=\"2\" type=\"int\" signal_on_param_changed=\"0\"/>"
        "</actions></rootnode>";
    // The dispatchers are chained by title: dS listens to signal __1 of dA and targets slot Or_1
    // of dO, and the converter dC listens to dR. Renaming one of these breaks the link. The bare
    // target in dT takes up the place between d1 and d2, so d2 is the third child and not the
    // second. The slot count of dA is written as "1 + 2", which makes 3 when evaluated, while dO
    // gives a plain 2.
    Write("GuiViewBuildFuzz", "d_dispatchers", dDispatchersSeed);
    Write("GuiXmlFuzz", "d_dispatchers", dDispatchersSeed);
    // The free piano roll and its velocity lane: sizes, colours from a style, a lane bound by
    // name, a lane whose piano roll is missing, and counts that do not fit.
    const char* b4FreeRollsSeed =
        "<rootnode><predefined-styles><predefined-style title=\"b4s\" bg-dark=\"FF101010\" "
        "track-max-length=\"8\"/></predefined-styles><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<freepianoroll title=\"b4r\" x=\"0\" y=\"0\" w=\"160\" h=\"120\" rows-count=\"24\" "
        "track-max-length=\"16\" notes-color=\"FF2060A0\" edited-note-color=\"FFFFFF00\">"
        "<multiple_params param=\"1\" title=\"Data\"/><multiple_params param=\"2\" title=\"TrackLength\"/>"
        "</freepianoroll>"
        "<freevelocityroll title=\"b4v\" free-piano-roll=\"b4r\" predefined-style=\"b4s\" x=\"0\" y=\"130\" "
        "w=\"160\" h=\"60\" lines-color=\"FF303030\"><multiple_params param=\"2\" title=\"TrackLength\"/>"
        "</freevelocityroll>"
        "<freevelocityroll title=\"b4w\" free-piano-roll=\"nowhere\" track-max-length=\"-3\" x=\"170\" "
        "y=\"0\" w=\"100\" h=\"0\"/>"
        "<freepianoroll title=\"b4e\" rows-count=\"-1\" track-max-length=\"0\" x=\"170\" y=\"10\" w=\"0\" "
        "h=\"10\"><multiple_params param=\"3\" title=\"Data\"/></freepianoroll>"
        "</components></rootnode>";
    // The lane b4v names b4r as its piano roll and takes the style b4s. The style sets a maximum
    // track length of 8 while b4r sets 16, so the lane and its roll are given different lengths.
    // The lane b4w has height 0 and a length of -3, and the roll b4e has width 0, -1 rows and a
    // length of 0.
    Write("GuiViewBuildFuzz", "b4_free_rolls", b4FreeRollsSeed);
    Write("GuiXmlFuzz", "b4_free_rolls", b4FreeRollsSeed);
    // Its "Data" block: a flag byte, two edit coordinates, then a list of three notes (two of them
    // overlapping in one row), and one that claims more notes than the block holds.
    std::string b4FreeRollBlock(3 + 12292, '\0');
    // Byte 0, the flag, keeps the zero that filled the block. Only the two edit coordinates are
    // set here; the list starts right after them, at offset 3.
    b4FreeRollBlock[1] = 45;
    b4FreeRollBlock[2] = 95;
    // The fixed-width type makes the count four bytes, which the record offsets below rely on. The
    // list part of the block is 12292 bytes, that is 4 for the count and 12 for each of 1024
    // notes.
    const std::uint32_t b4FreeRollCount = 3;
    // Offset 3 is not aligned for a 32-bit integer, so the count is copied bytewise instead of
    // being stored through a cast pointer. The bytes land in the order of the machine that runs
    // the program.
    std::memcpy(b4FreeRollBlock.data() + 3, &b4FreeRollCount, sizeof(b4FreeRollCount));
    // Read as start and length, the first note covers 1.0 to 3.0 and the second 2.5 to 3.5, so
    // they overlap between 2.5 and 3.0. The third covers 8.0 to 8.5, clear of both.
    const float b4FreeRollNotes[][2] = {{1.0f, 2.0f}, {2.5f, 1.0f}, {8.0f, 0.5f}};
    // The bound 3 has to match both the rows of the table above and the count already stored in
    // the block. A larger bound would read past the table.
    for (std::size_t b4Note = 0; b4Note < 3; ++b4Note)
    {
        // Skips the 3 leading bytes and the 4 of the count, then 12 for each earlier note, so the
        // records start at offsets 7, 19 and 31.
        char* record = b4FreeRollBlock.data() + 3 + 4 + 12 * b4Note;
        // Copies both floats of the row at once into the first 8 bytes of the record. The record
        // offsets are odd, so writing through a float pointer would be misaligned.
        std::memcpy(record, b4FreeRollNotes[b4Note], sizeof(b4FreeRollNotes[b4Note]));
        // The row: the first two notes share row 2, which makes their overlap in time a real one,
        // and the third sits in row 5.
        record[8] = static_cast<char>(b4Note == 2 ? 5 : 2);
        // The same value for each note. Byte 10 is skipped and stays zero from the fill.
        record[9] = 100;
        // Set for the first note only, so the list holds records both with and without this byte.
        record[11] = static_cast<char>(b4Note == 0 ? 1 : 0);
    }
    // The full 12295 bytes are written. The three records end at offset 43, and everything after
    // them is zero.
    Write("FreeRollDataFuzz", "b4_notes", b4FreeRollBlock);
    // Works on a copy, so the two seeds differ in nothing but the count.
    std::string b4FreeRollOverfull = b4FreeRollBlock;
    // 5000 notes of 12 bytes would need 60000 bytes, while the block has room for 1024 notes. A
    // reader that trusts the count runs far past the end.
    const std::uint32_t b4FreeRollTooMany = 5000;
    // Replaces the four count bytes and leaves the three real records in place behind them.
    std::memcpy(b4FreeRollOverfull.data() + 3, &b4FreeRollTooMany, sizeof(b4FreeRollTooMany));
    Write("FreeRollDataFuzz", "b4_overfull", b4FreeRollOverfull);
    // Seven bytes in all: flag 1, coordinates 16 and 32, and a little-endian count of 2, with no
    // record following. The explicit length keeps the zero bytes of the count, which would
    // otherwise cut the string after the fourth byte.
    Write("FreeRollDataFuzz", "b4_short", std::string("\x01\x10\x20\x02\x00\x00\x00", 7));
    // The float-parameter velocity lane: one step of one slot with its slider, one missing its
    // slider, and one of no steps and no width.
    std::string b4bVelocityRollSeed = "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">";
    // The position in this list decides the parameter number, which is the position plus one.
    // Velocity_S0_I0 is the sixth entry and so gets parameter 6, the number the slider below is
    // bound to. Inserting or moving a role before it breaks that match.
    const char* const b4bRoles[] = {"IsRunning",    "PositionPointerCurrentStep", "PositionPointerInStep",
                                    "Pitch_S0_I0",  "Length_S0_I0",               "Velocity_S0_I0",
                                    "StepState_S0", "TrackLength",                "OnOff"};
    // One string of bindings, put into all three rolls below, so they differ in their counts, size
    // and slider but not in their parameters.
    std::string b4bParams;
    // The bound 9 is the length of b4bRoles and must change with it: too high reads past the
    // array, too low leaves the last roles unbound.
    for (int b4bRole = 0; b4bRole < 9; ++b4bRole)
        b4bParams += "<multiple_params param=\"" + std::to_string(b4bRole + 1) + "\" title=\""
            + b4bRoles[b4bRole] + "\"/>";
    // The slider's title is the title of its roll followed by _Slider_S0_I0, so renaming b4bv
    // means renaming the slider too. b4bm has the same counts as b4bv but no slider, and b4bz asks
    // for no steps, -2 steps per column and an empty area.
    b4bVelocityRollSeed += "<velocityroll title=\"b4bv\" steps-count=\"1\" max-steps-per-column=\"1\" x=\"0\" "
                           "y=\"0\" w=\"100\" h=\"60\" steps-color=\"FF3060C0\">"
        + b4bParams
        + "<slider type=\"fader\" title=\"b4bv_Slider_S0_I0\" param=\"6\" fader-size=\"8\" x=\"0\" y=\"0\" "
          "w=\"40\" h=\"60\"/></velocityroll>"
          "<velocityroll title=\"b4bm\" steps-count=\"1\" max-steps-per-column=\"1\" x=\"110\" y=\"0\" "
          "w=\"100\" h=\"60\">"
        + b4bParams
        + "</velocityroll><velocityroll title=\"b4bz\" steps-count=\"0\" max-steps-per-column=\"-2\" x=\"220\" "
          "y=\"0\" w=\"0\" h=\"0\">"
        + b4bParams + "</velocityroll></components></rootnode>";
    Write("GuiViewBuildFuzz", "b4b_velocity_roll", b4bVelocityRollSeed);
    Write("GuiXmlFuzz", "b4b_velocity_roll", b4bVelocityRollSeed);
    // The product's actions: the chord preset selector with all its roles and both settings.
    std::string s6ChordRoles = "<multiple_params param=\"1\" title=\"ChordSelected\"/>"
                               "<multiple_params param=\"2\" title=\"PresetLoading\"/>";
    // Numbers start at 1 here, and parameters 1 and 2 are already taken by the roles above.
    // ChordNote1 therefore gets parameter 3 and ChordNote25 gets parameter 27.
    for (int s6Note = 1; s6Note <= 25; ++s6Note)
        s6ChordRoles += "<multiple_params param=\"" + std::to_string(2 + s6Note) + "\" title=\"ChordNote"
                        + std::to_string(s6Note) + "\"/>";
    // The action is the root element itself, without the rootnode that wraps the views. The voice
    // limit is an expression, "4 + 2", so it has to be evaluated to reach 6.
    Write("ProductActionFuzz", "chordpresetselector",
          "<chordpresetselector title=\"c\" one-octave-only=\"1\" max-voices-limit=\"4 + 2\">" + s6ChordRoles
              + "</chordpresetselector>");
    // The parameter chooser: an index given as an expression, and a tree one level deep.
    Write("ProductActionFuzz", "param_chooser_index",
          "<param_chooser title=\"pc\" param=\"1\" index-to-signal=\"2 * 3\"/>");
    // Twelve leaves with the names 10 to 21, put directly under the chooser.
    std::string s6Choices;
    for (int s6Choice = 0; s6Choice < 12; ++s6Choice)
        s6Choices += "<param name=\"" + std::to_string(10 + s6Choice) + "\"/>";
    // Unlike the seed before it, this chooser has children and no index-to-signal, so the choice
    // can only come from the tree.
    Write("ProductActionFuzz", "param_chooser_tree",
          "<param_chooser title=\"pt\" param=\"1\">" + s6Choices + "</param_chooser>");
    // Pads and the partial row: a pad with its pin and hover overlay, a pin as large as its pad,
    // a gliding pin as large as its parent, a one-parameter vocal filter, partial rows with short
    // parameter lists, step sequencers with too few steps or no step count, and one of sliders.
    const std::string b7PadsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<xypad title=\"b7p\" force-lock=\"0\" jump-to-mouse=\"false\" x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<multiple_params param=\"1\" title=\"XYPad X\"/><multiple_params param=\"2\" title=\"XYPad Y\"/>"
        "<multiple_params param=\"3\" title=\"XYPad Lock\"/>"
        "<smartcomponent title=\"b7p Pin\" x=\"0\" y=\"0\" w=\"20\" h=\"20\">"
        "<smartcomponent title=\"b7p Pin Hover\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/></smartcomponent></xypad>"
        "<xypad title=\"b7q\" x=\"0\" y=\"100\" w=\"20\" h=\"20\"><multiple_params param=\"1\"/>"
        "<multiple_params param=\"2\"/><smartcomponent title=\"b7q Pin\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/></xypad>"
        "<vocalfilter title=\"b7v\" param=\"1\" x=\"200\" y=\"0\" w=\"100\" h=\"100\"/>"
        "<vocalfilter title=\"b7w\" x=\"200\" y=\"100\" w=\"100\" h=\"100\"><multiple_params param=\"1\"/>"
        "<multiple_params param=\"2\"/></vocalfilter>"
        "<partialselector title=\"b7s\" nb-partial=\"3\" uses-alphas=\"1\" flash-partial=\"1\" partial-default-color=\"ff101010\" "
        "x=\"0\" y=\"200\" w=\"120\" h=\"20\"><multiple_params param=\"4\"/><multiple_params param=\"1\"/>"
        "<multiple_params param=\"2\"/>"
        "<smartcomponent title=\"b7s_Item_1\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
        "<smartcomponent title=\"b7s_Item_2\" x=\"20\" y=\"0\" w=\"20\" h=\"20\"/>"
        "<smartcomponent title=\"b7s_Item_3\" x=\"40\" y=\"0\" w=\"20\" h=\"20\"/>"
        "<smartcomponent title=\"b7s_Item_4\" x=\"60\" y=\"0\" w=\"20\" h=\"20\"/></partialselector>"
        "<partialselector title=\"b7t\" nb-partial=\"-2\" partial-img-path=\"parts\" partial-default-img=\"D\" "
        "x=\"0\" y=\"240\" w=\"120\" h=\"20\"><multiple_params param=\"4\"/></partialselector>"
        "<step-sequencer title=\"b7q1\" max-step=\"2\" link=\"1\" accent=\"0\" horizontal-grid=\"0\" "
        "x=\"200\" y=\"200\" w=\"80\" h=\"40\"><multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
        "<multiple_params param=\"3\"/><multiple_params param=\"4\"/>"
        "<smartcomponent title=\"b7q1a\" x=\"0\" y=\"0\" w=\"40\" h=\"40\"/></step-sequencer>"
        "<step-sequencer title=\"b7q2\" x=\"200\" y=\"250\" w=\"80\" h=\"40\" param=\"1\"/>"
        "<step-sequencer title=\"b7q3\" max-step=\"2\" link=\"0\" accent=\"0\" x=\"280\" y=\"200\" w=\"40\" h=\"40\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
        "<fader title=\"b7q3a\" param=\"3\" style=\"kVerticalFader\" style-reverse=\"1\" x=\"0\" y=\"0\" w=\"20\" h=\"40\"/>"
        "<knob title=\"b7q3b\" param=\"4\" x=\"20\" y=\"0\" w=\"20\" h=\"40\"/></step-sequencer>"
        "<smartcomponent title=\"b7pp\" x=\"300\" y=\"0\" w=\"20\" h=\"20\">"
        "<xyparameterpin title=\"b7pin\" time-ms=\"200\" reset-from-parent=\"1\" x=\"0\" y=\"0\" w=\"20\" h=\"20\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></xyparameterpin></smartcomponent>"
        "</components></rootnode>";
    // Pins belong to their pad by title: the pad's own title followed by " Pin", and " Pin Hover"
    // for the overlay. In b7p a pin of 20 by 20 in a pad of 200 by 100 leaves 180 by 80 to move
    // in. In b7q pin and pad are both 20 by 20, so the free space is 0 and dividing by it has no
    // result. The same happens to b7pin inside b7pp. The selector b7s announces 3 partials but has
    // 4 items, and b7t announces -2.
    Write("GuiViewBuildFuzz", "b7_pads", b7PadsSeed);
    Write("GuiXmlFuzz", "b7_pads", b7PadsSeed);
    // Filter response and LFO shape screens: every role, the adaptive axis, odd axis ends,
    // a zero cutoff, colours, an unknown waveform and more roles than the LFO screen takes.
    const std::string c5FilterRoles =
        "<multiple_params param=\"1\" title=\"Cutoff\"/><multiple_params param=\"2\" title=\"Resonance\"/>"
        "<multiple_params param=\"3\" title=\"Cutoff_Cont\"/><multiple_params param=\"4\" title=\"Resonance_Cont\"/>"
        "<multiple_params param=\"5\" title=\"Mode\"/><multiple_params param=\"6\" title=\"Width\"/>"
        "<multiple_params param=\"7\" title=\"Width_Cont\"/><multiple_params param=\"8\" title=\"Type\"/>";
    // Filled by the loop below and used in one screen only, while the fixed filter roles above go
    // into three.
    std::string c5LfoRoles;
    // All thirteen roles are bound to parameter 1, so only the titles tell them apart. The first
    // literal is wrapped in std::string because c5Role is a plain pointer, and two character
    // pointers can't be joined with a plus sign.
    for (const char* c5Role : {"Shape", "Symmetry", "ShapeEdit", "SymmetryEdit", "Unipolar", "Phase", "Setting",
                               "Smooth", "KeyTrack", "Fade", "PhaseFeedback", "ValueFeedback", "Extra"})
        c5LfoRoles += std::string("<multiple_params param=\"1\" title=\"") + c5Role + "\"/>";
    // The odd values are spread over the screens. c5s has the same lower and upper end on its dB
    // scale, a span of 0, and starts its frequency axis at 0, which has no logarithm. c5a is a
    // single pixel with a negative line thickness. c5m is an LFO screen with no parameters at all.
    const std::string c5FilterScreenSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<filterscreen_elm title=\"c5e\" adaptative-y-axis=\"1\" draw-glow=\"1\" draw-shadows=\"1\" "
        "alpha-color=\"80ff0000\" x=\"0\" y=\"0\" w=\"200\" h=\"100\">" + c5FilterRoles + "</filterscreen_elm>"
        "<filterscreen_surgeon title=\"c5s\" dB-scale-min=\"0\" dB-scale-max=\"0\" freq-min=\"0\" "
        "x=\"200\" y=\"0\" w=\"200\" h=\"100\">" + c5FilterRoles + "</filterscreen_surgeon>"
        "<filterscreen_alder title=\"c5a\" default-cutoff-mapping=\"1\" line-thickness=\"-3\" "
        "pretty-alpha-amount=\"2\" x=\"0\" y=\"100\" w=\"1\" h=\"1\">" + c5FilterRoles + "</filterscreen_alder>"
        "<lfoscreen title=\"c5l\" unipolar=\"1\" waveforms=\"Saw,Ramp,SampleAndHold\" draw-alpha=\"0\" "
        "draw-snh=\"0\" fade-color=\"ff00ff00\" line-thickness=\"2\" x=\"200\" y=\"100\" w=\"200\" h=\"100\">"
        "<multiple_params param=\"1\" title=\"Shape\"/><multiple_params param=\"2\" title=\"Symmetry\"/></lfoscreen>"
        "<lfoscreen title=\"c5m\" waveforms=\"Sine,Pulse\" x=\"0\" y=\"200\" w=\"100\" h=\"50\"/>"
        "<lfoscreen title=\"c5n\" x=\"100\" y=\"200\" w=\"100\" h=\"50\">" + c5LfoRoles + "</lfoscreen>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "c5_filter_screens", c5FilterScreenSeed);
    Write("GuiXmlFuzz", "c5_filter_screens", c5FilterScreenSeed);
    // The new sample browser's columns and the browser itself: wildcards with empty pieces and
    // upper case, style numbers, the explorer's offset, a browser without a sample root or bank
    // lists, one naming no sample-path parameter, and a current-sample count that does not match.
    const char* c8NewSampleListsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<message-popup title=\"MessagePopup\" x=\"20\" y=\"20\" w=\"160\" h=\"100\" hide=\"1\">"
        "<label title=\"MessagePopup Title\" x=\"0\" y=\"0\" w=\"160\" h=\"20\"/>"
        "<label title=\"MessagePopup Message\" x=\"0\" y=\"20\" w=\"160\" h=\"40\"/>"
        "<button title=\"MessagePopup Buttons 1\" x=\"0\" y=\"60\" w=\"50\" h=\"20\"/></message-popup>"
        "<zoomablecomponent title=\"c8z1\" x=\"0\" y=\"0\" w=\"100\" h=\"100\" attached_comp=\"c8l\">"
        "<newsamplelist title=\"c8l\" x=\"0\" y=\"0\" w=\"100\" h=\"100\" wildcard=\"*.WAV;;*.aif;\" "
        "use-cue-item=\"1\" highlight-last-line=\"0\" close-on-item-double-click=\"1\" item-height=\"0\" "
        "item-padding-x=\"-3\" item-padding-y=\"5\" fontsize=\"1e9\" display-icon=\"0\" sample-icon=\"S\" "
        "text-color-selected=\"FF102030\" border-color-selected=\"FF405060\" bg-color-selected=\"FF708090\" "
        "sample-type=\"loop\"/></zoomablecomponent>"
        "<zoomablecomponent title=\"c8z2\" x=\"100\" y=\"0\" w=\"100\" h=\"100\" attached_comp=\"c8e\">"
        "<samplefolderexplorer title=\"c8e\" x=\"0\" y=\"0\" w=\"100\" h=\"100\" folder-item-offsetx=\"-40\" "
        "wildcard=\"\" item-height=\"nan\"/></zoomablecomponent>"
        "</components></rootnode>";
    // Each zoomable component names the child it carries in attached_comp, c8l and c8e. Cut at the
    // semicolons, "*.WAV;;*.aif;" gives four pieces, two of them empty. The item heights are 0 and
    // "nan" and the font size is 1e9, so they parse as numbers in many readers without being
    // usable sizes. The popup's parts carry its title at the start of their own.
    Write("GuiViewBuildFuzz", "c8_new_sample_lists", c8NewSampleListsSeed);
    Write("GuiXmlFuzz", "c8_new_sample_lists", c8NewSampleListsSeed);
    // This view holds the browsers and leaves out the message popup that the previous view has.
    // c8orphan is a list placed straight among the components, outside any browser. The bank
    // subfolder "../.." climbs two levels, and c8b2 has a single untitled parameter and empty
    // default names.
    const char* c8NewSampleBrowserSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<newsamplelist title=\"c8orphan\" x=\"200\" y=\"0\" w=\"50\" h=\"50\"/>"
        "<newsamplebrowser title=\"c8b\" x=\"0\" y=\"100\" w=\"300\" h=\"200\" default-bank=\"Pianos\" "
        "default-sample=\"Grand\" default-user-bank=\"My Samples\" bank-subfolder=\"../..\">"
        "<multiple_params param=\"1\" title=\"sample-path-1\"/><multiple_params param=\"2\" title=\"cue-sample-path\"/>"
        "<multiple_params param=\"3\" title=\"current-sample\"/></newsamplebrowser>"
        "<newsamplebrowser title=\"c8b2\" param=\"1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" default-bank=\"\" "
        "default-sample=\"\" default-user-bank=\"\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "c8_new_sample_browser", c8NewSampleBrowserSeed);
    Write("GuiXmlFuzz", "c8_new_sample_browser", c8NewSampleBrowserSeed);
    // Accessibility layers (texts, shortcuts, keep-focus, a title filled in one place and placed
    // in another, layers nested in each other) and expressions (parameters, linked expressions
    // in a cycle, argument signals, a text template, a result sent to a slot).
    const char* kLayersSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<smartcomponent title=\"ka\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
        "<smartcomponent title=\"kb\" x=\"0\" y=\"20\" w=\"10\" h=\"10\"/>"
        "<smartcomponent title=\"kc\" x=\"0\" y=\"40\" w=\"10\" h=\"10\"/></components><actions>"
        "<accessibilitylayer title=\"Main Layer\"><smartcomponent title=\"ka\" name=\"A\" description=\"d\" "
        "help=\"h\" shortcut=\"Ctrl+Shift+A\"/><accessibilitylayer title=\"Fx\" keep-focus=\"true\"/>"
        "<accessibilitylayer title=\"P\"><smartcomponent title=\"kb\" simplefilled-arrow-keys-navigation=\"1\" "
        "simplefilled-accessibility-title-end=\" list\"/><accessibilitylayer title=\"Q\"/>"
        "</accessibilitylayer></accessibilitylayer>"
        "<accessibilitylayer title=\"Fx\"><smartcomponent title=\"kc\" shortcut=\"Alt+c\"/></accessibilitylayer>"
        "<accessibilitylayer title=\"Q\"><accessibilitylayer title=\"P\"/></accessibilitylayer>"
        "</actions></rootnode>";
    // P holds Q, and the later element for Q holds P again, so following the layers by title goes
    // P, Q, P and does not end unless repeats are noticed. Fx is empty where it is placed, inside
    // Main Layer, and gets its content from a later element of the same title. The entries ka, kb
    // and kc refer to the components declared at the top.
    Write("GuiViewBuildFuzz", "k_accessibility_layers", kLayersSeed);
    Write("GuiXmlFuzz", "k_accessibility_layers", kLayersSeed);
    // The names inside ${} are matched by attributes, as v and m in e1, or by child elements, as t
    // and n in e4. With K set to 2, a v of 0.5 and an m of 3 would make e1 equal 4. e2 and e3 read
    // each other, and each gives a default of 0 as a starting value. e4 declares b without using
    // it, and e5 uses a name it never declares.
    const char* kExpressionSeed =
        "<rootnode><constants><double name=\"K\" value=\"2\"/><string name=\"UNIT\" value=\"dB\"/></constants>"
        "<components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<smartcomponent title=\"ka\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/></components><actions>"
        "<expression title=\"e1\" evaluate=\"${v} * K + ${m}\" type=\"double\" v=\"normVal(1)\" "
        "m=\"mappedVal(2)\"/>"
        "<expression title=\"e2\" evaluate=\"${x} + 1\" type=\"int\" x=\"exprVal(e3)\"><x default=\"0\"/>"
        "</expression>"
        "<expression title=\"e3\" evaluate=\"${y} + 1\" type=\"bool\" y=\"exprVal(e2)\" dest=\"ka\" "
        "slot=\"SetEnabled\"><y default=\"0\"/></expression>"
        "<expression title=\"e4\" evaluate=\"${t} ${n} UNIT\" type=\"string\" c=\"text\">"
        "<t default=\"0\" src=\"e1\" signal=\"Result\" type=\"double\"/>"
        "<n type=\"int\" src=\"ka\" signal=\"VisibilityChanged\"/><b type=\"bool\" default=\"1\"/></expression>"
        "<expression title=\"e5\" evaluate=\"${missing}\" type=\"int\"/>"
        "</actions></rootnode>";
    Write("GuiViewBuildFuzz", "k_expressions", kExpressionSeed);
    Write("GuiXmlFuzz", "k_expressions", kExpressionSeed);
    // The preset-file actions: a varo preset manager with conditions and every flag, and a
    // local preset manager with two targets, a handler-free block and the shared folder.
    const char* rPresetActionsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\"/><actions>"
        "<varo_preset_manager title=\"r1\" dont-reload=\"1\" undo-redo-transaction=\"true\" reversed-undo=\"0\">"
        "<param key=\"a\" name=\"1\"/><condition param=\"2\" value=\"x\" value2=\"y\">"
        "<param key=\"b\" name=\"3\"/></condition><param key=\"a\" name=\"4\"/></varo_preset_manager>"
        "<varo_preset_manager title=\"r2\" load=\"1\" preset-loading=\"2\"><param key=\"c\" name=\"3\"/>"
        "</varo_preset_manager>"
        "<localpresetmanager title=\"r3\" extension=\"lp\" path=\"r_local\" show-subfolders=\"1\" "
        "save-only-shown-targets=\"1\" history-description=\"Env\" reverse-undo=\"1\" verbose-save=\"1\" "
        "prioritary-param=\"1\"><controlled-block preset-name-param=\"4\"><controlled param=\"1\"/>"
        "<controlled param=\"2\"/></controlled-block><controlled-block><controlled name=\"r1\"/>"
        "</controlled-block></localpresetmanager>"
        "<localpresetmanager title=\"r4\" extension=\"lp\" path=\"../r_out\" path_shared=\"1\"/>"
        "</actions></rootnode>";
    // In r1 the key "a" occurs twice, for parameters 1 and 4, with a condition between the two, so
    // a key alone does not pick out one parameter. The second block of r3 names the manager r1 as
    // its target instead of a parameter. Both r3 and r4 give a relative path, and the one in r4
    // climbs out of its starting folder.
    Write("GuiViewBuildFuzz", "r_preset_actions", rPresetActionsSeed);
    Write("GuiXmlFuzz", "r_preset_actions", rPresetActionsSeed);
    // The keys a, b and c are the ones declared by r1 and r2 in the view above. The last two
    // entries don't fit them: one has no key, and zz is declared by neither manager.
    Write("VaroPresetFileFuzz", "r_varo",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><rootnode><instrument_version value=\"1.7.1.5024\"/>"
          "<param key=\"a\" value=\"0.250000\" normalized=\"0.250000\"/><param key=\"b\" value=\"AQI=\"/>"
          "<param key=\"c\" value=\"x\"/><param value=\"1\"/><param key=\"zz\" value=\"1\"/></rootnode>");
    // The declared size of 3 agrees with the three entries, but they identify themselves
    // differently: by id 0, by the negative id -1, and by a name with no id.
    Write("LocalPresetFileFuzz", "r_local",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><rootnode><protection flag=\"User\"/>"
          "<size nb-params=\"3\"/><param id=\"0\" value=\"0.250000\"/><param id=\"-1\" value=\"AQI=\"/>"
          "<param param-name=\"p\" mapped-value=\"1\" value=\"x\"/></rootnode>");
    // The smallest case: a size of 0, no entries and no XML declaration, with the other protection
    // flag.
    Write("LocalPresetFileFuzz", "r_factory",
          "<rootnode><protection flag=\"Factory\"/><size nb-params=\"0\"/></rootnode>");
    // The shared filter response screens through the product's components: every role of each,
    // odd axis ends, a screen of one pixel and one without roles of its own.
    std::string d62Roles;
    // Counts from 0, so parameter 0 is among the bindings here, unlike in the role lists above,
    // which start at 1.
    int d62Id = 0;
    // The list is the union of the roles of all six screens, and each screen gets the whole of it.
    // The number goes up after each use, so Cutoff gets 0 and Level_Cont, the fifteenth, gets 14.
    for (const char* d62Role : {"Cutoff", "Resonance", "Cutoff_Cont", "Resonance_Cont", "Type", "Drive", "Order",
                                "FreqShift", "FreqShift_Cont", "Q", "Q_Cont", "Vowel", "Mode", "Level", "Level_Cont"})
        d62Roles += "<multiple_params param=\"" + std::to_string(d62Id++) + "\" title=\"" + d62Role + "\"/>";
    // Left open here: the loop adds one screen per tag, and the closing tags are added only when
    // the view is written.
    std::string d62View = "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">";
    // Each tag gives two seeds of its own and one element of the shared view. A new screen only
    // needs its tag here, as long as its roles are in the list above.
    for (const char* d62Tag : {"filterscreen_birch", "filterscreen_fir", "filterscreen_cedar", "filterscreen_phaser",
                               "filterscreen_formant", "filterscreen_lpg"})
    {
        // A string and not a pointer, so that the literals around it can be joined with a plus
        // sign.
        const std::string tag = d62Tag;
        // The tag also serves as the title, which keeps the titles in the view distinct. The
        // screens all take the same rectangle and lie on top of each other.
        d62View += "<" + tag + " title=\"" + tag + "\" x=\"0\" y=\"0\" w=\"100\" h=\"50\">" + d62Roles + "</" + tag + ">";
        // The frequency axis starts at 0, and the upper end of the dB scale is -90 with no lower
        // end given, so the range depends on whatever the screen takes for the missing one.
        Write("ProductComponentFuzz", tag,
              "<" + tag + " title=\"d\" x=\"0\" y=\"0\" w=\"120\" h=\"60\" freq-min=\"0\" dB-scale-max=\"-90\" "
              "adaptative-y-axis=\"1\">" + d62Roles + "</" + tag + ">");
        // One pixel and a single role, so the other roles stay unbound. The suffix gives this seed
        // a name different from the full one for the same tag.
        Write("ProductComponentFuzz", tag + "_plain",
              "<" + tag + " title=\"e\" x=\"0\" y=\"0\" w=\"1\" h=\"1\" default-cutoff-mapping=\"1\">"
              "<multiple_params param=\"1\" title=\"Cutoff\"/></" + tag + ">");
    }
    // Closes the view that the loop filled. It goes to GuiXmlFuzz only.
    Write("GuiXmlFuzz", "d62_filter_screens", d62View + "</components></rootnode>");
    // The product's own widgets: the strip views and their notifier with a choice tree, a
    // strip building its own children, and the components bound by declared names.
    const std::string k62Blocks = "<multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
                                  "<multiple_params param=\"100\"/><multiple_params param=\"200\"/>";
    // The view stands alone here, with its own parameter and no strip or notifier around it.
    Write("ProductComponentFuzz", "k62_mod_strip_view",
          "<mod-strip-view title=\"v\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" source-index=\"11\" rows=\"3\" param=\"4\"/>");
    // The notifier names the views v and w, though neither is part of this text. In the tree, the
    // outer choice has no parameter and holds a leaf and an inner choice, which has parameter 4
    // and a leaf of its own.
    Write("ProductComponentFuzz", "k62_mod_strip_notifier",
          "<mod-strip-notifier title=\"n\" x=\"0\" y=\"0\" w=\"1\" h=\"1\" views=\"v,w\">" + k62Blocks
              + "<choice><param name=\"3\"/><choice param=\"4\"><param name=\"5\"/></choice></choice>"
                "</mod-strip-notifier>");
    // Here the name v can be found: the view sits inside the strip, and the notifier after it
    // lists it in its views. Changing that title in one place only would cut the link.
    std::string k62View = "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
                          "<talvor-bg title=\"bg\" x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
                          "<multiple_params param=\"1\" title=\"Engine0Bypass\"/></talvor-bg>"
                          "<modulation-strip title=\"s\" x=\"0\" y=\"0\" w=\"100\" h=\"20\">"
                          "<mod-strip-view title=\"v\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" source-index=\"0\"/>"
                          "</modulation-strip>"
                          "<mod-strip-notifier title=\"n\" x=\"0\" y=\"0\" w=\"1\" h=\"1\" views=\"v\">" + k62Blocks
                          + "</mod-strip-notifier>";
    // Tags that are seeded with no parameters at all. Some are written with dashes and one with
    // underscores, and they must stay exactly so, since the tag is the element's name.
    for (const char* k62Tag : {"modknobbg", "talvor-kbd", "talvor-kbd-popup", "talvor_event_listener",
                               "multisample-icon-view", "multisample-kbd-range", "layer-part-placeholder",
                               "layer-parts-organizer"})
    {
        // Joined into the element, the title and the seed name, which needs a string and not a
        // pointer.
        const std::string tag = k62Tag;
        // In the shared view the tag doubles as the title, so the titles stay distinct; in the
        // single seeds each title is just "t".
        k62View += "<" + tag + " title=\"" + tag + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>";
        Write("ProductComponentFuzz", "k62_" + tag, "<" + tag + " title=\"t\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>");
    }
    // Like the filter screens, this collected view is closed here and sent to GuiXmlFuzz only.
    Write("GuiXmlFuzz", "k62_product_widgets", k62View + "</components></rootnode>");
    // The keyboard widgets bound by their role names, offsets among them.
    Write("ProductComponentFuzz", "k62_kbd_range_roles",
          "<multisample-kbd-range title=\"t\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"><multiple_params param=\"1\" "
          "title=\"kbd-offset\"/><multiple_params param=\"2\" title=\"note-pressed\"/></multisample-kbd-range>");
    // The offset role has a number at its end here, kbd-offset-2, while the seed before uses plain
    // kbd-offset, so both forms of the name occur.
    Write("ProductComponentFuzz", "k62_kbd_popup_roles",
          "<talvor-kbd-popup title=\"t\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"><multiple_params param=\"3\" "
          "title=\"kbd-offset-2\"/><multiple_params param=\"4\" title=\"synth-play-mode\"/></talvor-kbd-popup>");
    // The modulation manager: titles split at ";", repeated attributes making several source
    // entries, groups, restrictions, dests from a style, and the slot and signal fan-outs.
    const std::string m63Box = " x=\"0\" y=\"0\" w=\"20\" h=\"20\"";
    // The style carries dests of its own, which the manager gets by naming the style. The first
    // one gives two titles in one attribute and a group list, "1, 2,x", with a space in it and a
    // last piece that is not a number.
    std::string m63View = "<rootnode><predefined-styles><predefined-style title=\"m63s\" hover-on-src=\"1\">"
                          "<dest title=\"m63t0;m63t1\" group=\"1, 2,x\" select=\"m63d0\"/><dest title=\"m63t2\" "
                          "only-one-src=\"true\"/></predefined-style></predefined-styles>"
                          "<components x=\"0\" y=\"0\" w=\"300\" h=\"200\">";
    // Makes three sets of a source button, an amount knob and a modulated knob, numbered 0 to 2.
    // The style and the manager spell these titles out, so the count and the prefixes can't change
    // here alone.
    for (int m63 = 0; m63 < 3; ++m63)
    {
        const std::string n = std::to_string(m63);
        // The text in m63Box begins with a space, so it can follow a closing quote directly. The
        // sets differ only in their titles: each one uses parameters 1, 100 and 300 again, so
        // several components share a parameter.
        m63View += "<buttoncontrolled title=\"m63s" + n + "\" param=\"1\"" + m63Box + "/><softknob title=\"m63a" + n
                   + "\" param=\"100\"" + m63Box + "/><softknob type=\"modulation\" title=\"m63t" + n
                   + "\" param=\"300\"" + m63Box + "><multiple_params param=\"100\" title=\"mod-amount\"/></softknob>";
    }
    // The groups meet at 6: the first source has "3 * 2", the label has 6, the signal collects
    // from 6, and the slot sends to "6, 1 + 1", that is to 6 and 2. They only match once the
    // expressions are evaluated. The first source has two title attributes, the second has none,
    // and "1,,-2" has an empty piece and a negative group.
    m63View += "<buttoncontrolled title=\"m63d0\" param=\"2\"" + m63Box + "/><label title=\"m63l\"" + m63Box
               + "/></components><actions>"
                 "<modulationmanager title=\"m63\" predefined-style=\"m63s\" src-color-assigned=\"FFE88723\" "
                 "signal-assigned-to-dst=\"1\" allow-rm-popup=\"1\">"
                 "<multiple_params param=\"100\" title=\"first-amount\"/><multiple_params param=\"1\" "
                 "title=\"current-mod-src\"/><multiple_params param=\"2\" title=\"current-mod-dest\"/>"
                 "<multiple_params param=\"200\" title=\"first-activated\"/>"
                 "<src title=\"m63s0\" title=\"m63s1\" amount=\"m63a0\" group=\"3 * 2\" only-assign-to-groups=\"1,,-2\"/>"
                 "<src amount=\"m63a1\" sc-amount-param-index=\"2\"/><src title=\"m63s2\" amount=\"m63a2\"/>"
                 "<misc title=\"m63l\" group=\"6\"/><unknown/>"
                 "<slot title=\"m63w\" transfer-to-group=\"6, 1 + 1\" slot=\"SetWidth\" type=\"int\"/>"
                 "<signal title=\"m63o\" from-group=\"6\" signal=\"ToggleStatus\" type=\"int\" combine=\"Or\"/>"
                 "</modulationmanager></actions></rootnode>";
    // The manager comes after the components it names, and both targets get the same finished
    // text.
    Write("GuiViewBuildFuzz", "m63_modulation_manager", m63View);
    Write("GuiXmlFuzz", "m63_modulation_manager", m63View);
}

} // namespace KeystrandSeeds
