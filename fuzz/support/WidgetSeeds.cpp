// The view files' seeds of buttons, keyboards, text boxes, lists, windows, popups and layouts.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

// Builds small XML view documents by hand and passes them to Write with a fuzz target name and a
// seed name. Many documents go to both GuiViewBuildFuzz and GuiXmlFuzz; some go to one target
// alone, and the result list seeds are bare list elements for ResultListAttributesFuzz. The blocks
// run straight through and hand no state to one another, so one can be changed or moved without
// touching the rest. Tables of name and fragment pairs are expanded by loops that wrap the
// fragment in a common root, while the larger documents are single literals or strings assembled
// in steps. Elements refer to one another by title, so renaming one means following its title
// through the whole document.
void WriteWidgetSeeds()
{
    // The composable buttons, one seed per "type" (a failing one hides nothing of the others).
    const char* b1IButtonSeeds[][2] = {
        {"b1_ibutton_plain",
         "<ibutton title=\"b\" param=\"1\" invert=\"1\" active-value=\"0.75\" inactive-value=\"0.25\" "
         "monostable=\"0\" trig-on-mouse-down=\"1\" bg-color=\"ff202020\" active-bg-color=\"ff3080ff\" "
         "hover-active-bg-color=\"ff4090ff\" disable-active-text-color=\"ff808080\" active-bg-image=\"NO_IMAGE\" "
         "fx1=\"inner-shadow\" active-fx1-on=\"0\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"},
        {"b1_ibutton_mousegroup",
         "<ibutton title=\"b\" type=\"mousegroup\" hover-bg-color=\"ff0000ff\" x=\"0\" y=\"0\" w=\"80\" "
         "h=\"20\"><label title=\"l\" x=\"4\" y=\"2\" w=\"30\" h=\"16\"/></ibutton>"},
        {"b1_ibutton_toggle_switch",
         "<ibutton title=\"b\" type=\"toggle-switch\" param=\"2\" active-discrete-value=\"1\" "
         "switch-w=\"30\" switch-h=\"30\" switch-pos=\"l\" switch-active-pos=\"r\" switch-bg-color=\"white\" "
         "switch-active-bg-color=\"ff3080ff\" switch-drop-shadow=\"1\" switch-drop-shadow-radius=\"3\" "
         "switch-drop-shadow-offset=\"1,2\" x=\"0\" y=\"0\" w=\"100\" h=\"40\"/>"},
        {"b1_ibutton_icon",
         "<ibutton title=\"b\" type=\"icon\" text=\"Save\" icon-text=\"X\" icon-auto-position=\"t\" "
         "icon-auto-position-padding=\"4 * 2\" icon-linked-text-colors=\"0\" icon-hover-text-color=\"red\" "
         "x=\"0\" y=\"0\" w=\"100\" h=\"40\"/>"},
        {"b1_ibutton_increment",
         "<ibutton title=\"b\" type=\"increment\" param=\"2\" increment=\"-7\" wrap=\"0\" "
         "skip-values=\"0,1 + 1\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"},
    };
    // The binding splits a row of the table, an array of two C strings, into seed name and
    // element. The loop takes its length from the array, so a new button type needs only a new
    // row. The element must be closed and well formed by itself, since the loop adds nothing
    // inside it.
    for (const auto& [b1Name, b1Element] : b1IButtonSeeds)
    {
        // The first piece is made a std::string because a literal and a const char* cannot be
        // added with +. The 200 by 100 area is large enough for the widest rows, which are 100 by
        // 40, so a button's bounds are not what sets one row apart from another.
        const std::string b1Seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">")
                                   + b1Element + "</components></rootnode>";
        // Both targets receive the same string under the same seed name, so an edit to a table row
        // reaches the two of them together. The name has to stay distinct within a target, which
        // the b1_ibutton prefix and the type suffix take care of.
        Write("GuiViewBuildFuzz", b1Name, b1Seed);
        Write("GuiXmlFuzz", b1Name, b1Seed);
    }
    // The drawn keyboard: a full one over a parameter range, one with an inactive start, an
    // offset and no white key, and one whose pictures are missing.
    const char* b1KeyboardSeed =
        "<rootnode><constants><string name=\"PARAM_IDX\" value=\"\"/></constants>"
        "<components x=\"0\" y=\"0\" w=\"400\" h=\"200\">"
        "<soft-keyboard title=\"k1\" multi-param=\"PARAM_IDX\" param-idx-min=\"1\" param-idx-max=\"13\" "
        "nb-keys=\"13\" first-midi-note=\"48\" first-active-midi-note=\"50\" white-margin=\"1\" "
        "start-note-offset=\"0\" x=\"0\" y=\"0\" w=\"400\" h=\"100\" "
        "white-pressed=\"gui_xml/images/keyboard/white_pressed.png\" "
        "white-released=\"gui_xml/images/keyboard/white_released.png\" "
        "black-pressed=\"gui_xml/images/keyboard/black_pressed.png\" "
        "black-released=\"gui_xml/images/keyboard/black_released.png\"/>"
        "<soft-keyboard title=\"k2\" param=\"1\" nb-keys=\"1\" first-midi-note=\"49\" nb-keys-handled=\"1.5\" "
        "start-note-offset=\"2\" white-margin=\"0\" x=\"0\" y=\"100\" w=\"0\" h=\"50\" "
        "white-pressed=\"gui_xml/images/keyboard/white_pressed.png\" "
        "white-released=\"gui_xml/images/keyboard/white_released.png\" "
        "black-pressed=\"gui_xml/images/keyboard/black_pressed.png\" "
        "black-released=\"gui_xml/images/keyboard/black_released.png\"/>"
        "<soft-keyboard title=\"k3\" param=\"1\" nb-keys=\"129\" first-midi-note=\"x\" white-margin=\"1\" "
        "white-pressed=\"none.png\" white-released=\"none.png\" black-pressed=\"none.png\"/>"
        "</components></rootnode>";
    // k1 has 13 keys from note 48, so notes 48 to 60, and parameters 1 to 13 give exactly one
    // parameter for a key; the first active note 50 leaves 48 and 49 below it. k2 holds the single
    // note 49, a C sharp and therefore a black key, in a width of 0. k3 asks for 129 keys where
    // MIDI has 128 notes, gives a first note that is not a number, and has no black-released
    // picture attribute. Changing a key count without its parameter range would lose the match in
    // k1.
    Write("GuiViewBuildFuzz", "b1_soft_keyboard", b1KeyboardSeed);
    Write("GuiXmlFuzz", "b1_soft_keyboard", b1KeyboardSeed);
    // The image keyboard: a folder without key pictures (an empty keyboard), one whose key
    // count differs, and one without its folder.
    const char* b1bImageKeyboardSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"200\">"
        "<keyboard title=\"i1\" param=\"1\" img-path=\"gui_xml/images/keyboard\" midi-first=\"48\" "
        "nb-keys=\"0\" adjust-spacing=\"1\" minimal-spacing=\"2 * 3\" drag-margin=\"10.5\" "
        "scale-keys-pos-x=\"0.5\" transparency=\"1\" only-200p-images=\"false\" x=\"0\" y=\"0\" "
        "w=\"400\" h=\"100\"/>"
        "<keyboard title=\"i2\" param=\"1\" img-path=\"gui_xml/images/keyboard\" midi-first=\"48\" "
        "nb-keys=\"3\" x=\"0\" y=\"100\" w=\"400\" h=\"50\"/>"
        "<keyboard title=\"i3\" param=\"1\" img-path=\"none/__SIZE__\" midi-first=\"x\" nb-keys=\"1\"/>"
        "</components></rootnode>";
    // i1 and i2 name the same picture folder and differ in their key count, 0 against 3. Both
    // cases therefore hang on what that folder holds: adding key pictures to it would change what
    // the two elements exercise without a change here. i3 keeps the __SIZE__ placeholder in its
    // path, has a first note that is not a number, and carries no bounds.
    Write("GuiViewBuildFuzz", "b1b_image_keyboard", b1bImageKeyboardSeed);
    Write("GuiXmlFuzz", "b1b_image_keyboard", b1bImageKeyboardSeed);
    // Text boxes of every data type and a code box; the parameter-bound box comes last, as the
    // fuzz host may refuse its parameter.
    const char* t1TextBoxSeed =
        "<rootnode><predefined-styles><predefined-style title=\"t\" data-type=\"hex\" max-length=\"2 * 4\" "
        "focused-border-color=\"white\"/></predefined-styles><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<textbox title=\"t1\" editable=\"1\" use-ibeam-cursor=\"1\" data-type=\"filename\" empty-text=\"Name\" "
        "force-empty-text=\"1\" hide-editor-if-not-focused=\"1\" text-ellipsize=\"1\" x=\"0\" y=\"0\" w=\"80\" "
        "h=\"20\"/>"
        "<data_message_textbox title=\"t3\" predefined-style=\"t\" password-char=\"*\" x=\"0\" y=\"60\" "
        "w=\"80\" h=\"20\"/>"
        "<textbox title=\"t4\" multiline=\"1\" return-starts-new-line=\"1\" show-scrollbar=\"1\" "
        "scrollbar-width=\"6\" fit-to-text=\"1\" justify-text-editor=\"1\" data-type=\"limited-string\" "
        "highlight-color=\"ff202020\" highlighted-text-color=\"white\" x=\"100\" y=\"0\" w=\"80\" h=\"40\"/>"
        "<codebox title=\"t5\" dont-edit-on-simple-click=\"1\" x=\"100\" y=\"60\" w=\"150\" h=\"40\"/>"
        "<textbox title=\"t2\" param=\"1\" data-type=\"dec\" discrete-offset=\"1\" x=\"0\" y=\"30\" w=\"80\" "
        "h=\"20\"/>"
        "</components></rootnode>";
    // The boxes stand in the order t1, t3, t4, t5, t2, because t2 is the one with a param
    // attribute; a new box belongs before it. The data types are spread over the boxes: filename
    // on t1, limited-string on t4, dec on t2, and hex on t3, which has it only through the
    // predefined style t. That style also writes its length as the text 2 * 4, so the arithmetic
    // is left to whoever reads the attribute.
    Write("GuiViewBuildFuzz", "t1_text_boxes", t1TextBoxSeed);
    Write("GuiXmlFuzz", "t1_text_boxes", t1TextBoxSeed);
    // Reorderable slots with handles and styles, and the scale selector with and without presets.
    const char* d1SlotsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<draggable_slot_container title=\"row\" param=\"1\" horizontal-container=\"1\" "
        "horizontal-align=\"center\" x=\"0\" y=\"0\" w=\"300\" h=\"40\">"
        "<draggable_slot title=\"a\" slot-index=\"0\" drag-handles=\"grip, a_Drag_and_Drop_Style\" x=\"0\" "
        "y=\"0\" w=\"60\" h=\"40\"><smartcomponent title=\"grip\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
        "<smartcomponent title=\"a_Drag_and_Drop_Style\" x=\"0\" y=\"0\" w=\"60\" h=\"40\"/></draggable_slot>"
        "<draggable_slot title=\"b\" slot-index=\"1 + 1\" x=\"0\" y=\"0\" w=\"60\" h=\"40\"/>"
        "<draggable_slot title=\"c\" slot-index=\"255\" x=\"0\" y=\"0\" w=\"60\" h=\"40\"/>"
        "</draggable_slot_container>"
        "<draggable_slot_container title=\"col\" param=\"2\" horizontal-container=\"false\" x=\"0\" "
        "y=\"50\" w=\"60\" h=\"150\"><draggable_slot title=\"d\" slot-index=\"256\" x=\"0\" y=\"0\" "
        "w=\"60\" h=\"40\"/><draggable_slot title=\"e\" x=\"0\" y=\"0\" w=\"60\" h=\"40\"/>"
        "</draggable_slot_container></components></rootnode>";
    // The slot indexes walk along the edge of a byte: 0, then 1 + 1 for 2, then 255 as the largest
    // value a byte holds, then 256 as the first that does not fit, and slot e has no index. Slot a
    // lists its two handles with a space after the comma, and both names match children declared
    // inside it. All slots start at x 0 and y 0, so the document orders them by index and element
    // order alone. The two containers also spell their flag differently, 1 and false.
    Write("GuiViewBuildFuzz", "d1_draggable_slots", d1SlotsSeed);
    Write("GuiXmlFuzz", "d1_draggable_slots", d1SlotsSeed);
    // This one is a std::string and not a literal because the loops below append to it. The text
    // stops inside the open scales element s, so what the loops add becomes its children, and the
    // document is not well formed until the closing tags are appended. The list of scales has a
    // space after its first comma and none after its second, which gives a reader of the list both
    // spellings.
    std::string d1ScalesSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
        "<scales title=\"s\" scales-to-use=\"Major, Blues,Wonky Acid\" x=\"0\" y=\"0\" w=\"240\" h=\"100\">"
        "<multiple_params param=\"1\" title=\"user-scale-data\"/>"
        "<multiple_params param=\"2\" title=\"scale-preset\"/>";
    // Adds twelve components titled s_C, s_C#, s_D and so on up to s_B, one for a semitone of the
    // octave. The sharp sign needs no escaping inside an XML attribute. The leading piece is
    // wrapped in std::string because note is a plain pointer, and a literal cannot be added to it
    // directly.
    for (const char* note : {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"})
        d1ScalesSeed += std::string("<smartcomponent title=\"s_") + note + "\" x=\"0\" y=\"0\" w=\"20\" h=\"40\"/>";
    // Adds twelve bars titled w0 to w11, as many as there are notes, all on parameter 3. The index
    // counts from 0, so the bar that goes with C is w0 and the one that goes with B is w11. If the
    // number of notes above changes, this bound has to change with it.
    for (int k = 0; k < 12; ++k)
        d1ScalesSeed += "<softbar title=\"w" + std::to_string(k) + "\" param=\"3\" x=\"0\" y=\"50\" w=\"20\" "
                        "h=\"40\"/>";
    // Closes s first, so that the second selector t becomes its sibling and not its child. t is
    // the bare form: a param attribute on the element itself in place of the titled parameter
    // children, and no notes, bars or scale list. The last two tags close the containers opened in
    // the first literal, so nothing may be appended after this.
    d1ScalesSeed += "</scales><scales title=\"t\" param=\"1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
                    "</components></rootnode>";
    Write("GuiViewBuildFuzz", "d1_scales", d1ScalesSeed);
    Write("GuiXmlFuzz", "d1_scales", d1ScalesSeed);
    // The manager takes the style Bay, which carries a display order of its own, and the sub-menus
    // vary that order: In reverses two entries with 1_0, Styled gives none, and Out follows the
    // number 2 with an x. With 2 inputs and 3 outputs counted from 0, the entries 1 and 0 cover
    // the inputs and 2 is the last output. The style has to keep its title, since the manager
    // refers to it by name.
    const char* d1CableManagerSeed =
        "<rootnode><predefined-styles><predefined-style title=\"Bay\" display-order=\"0\"/></predefined-styles>"
        "<components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<cablemanager title=\"c\" nb-inputs=\"2\" nb-outputs=\"3\" none-index=\"0\" predefined-style=\"Bay\" "
        "x=\"0\" y=\"0\" w=\"200\" h=\"100\"><multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
        "<input-submenu title=\"In\" display-order=\"1_0\"/><input-submenu title=\"Styled\"/>"
        "<output-submenu title=\"Out\" display-order=\"2_x\"/></cablemanager></components></rootnode>";
    Write("GuiViewBuildFuzz", "d1_cable_manager", d1CableManagerSeed);
    Write("GuiXmlFuzz", "d1_cable_manager", d1CableManagerSeed);
    // Combo boxes: display orders, sub-menus, exclusions, renames, the arrow, and a combo box
    // whose popup is a panel declared before it.
    const char* c1ComboboxSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<smartcomponent title=\"P\" x=\"0\" y=\"100\" w=\"100\" h=\"60\">"
        "<label title=\"P_Item1\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/></smartcomponent>"
        "<combobox title=\"c1\" param=\"1\" display-order=\"2_0_1\" nb-char-max=\"3\" header-name=\"Mode\" "
        "x=\"0\" y=\"0\" w=\"100\" h=\"20\"/>"
        "<combobox title=\"c2\" param=\"1\" display-order=\"0_1\" renamed-elements=\"a,b;c,d\" "
        "display-drop-down=\"1\" drop-down-size=\"12\" dropdown-icon-offset-x=\"2\" drop-down-on-left=\"1\" "
        "x=\"0\" y=\"30\" w=\"100\" h=\"20\"><submenu title=\"More\" display-order=\"2\"/></combobox>"
        "<combobox title=\"c3\" param=\"1\" exclude-elements=\"a,b\" disable-elements=\"c\" uses-icon=\"1\" "
        "bg-active-color=\"FF00FF00\" item-height=\"2 * 10\" show-popup=\"0\" x=\"0\" y=\"60\" w=\"100\" h=\"20\">"
        "<multiple_params param=\"1\" title=\"main-param\"/><multiple_params param=\"2\" title=\"additional-param\"/>"
        "</combobox>"
        "<combobox-custom title=\"c4\" param=\"1\" custom-comp=\"P\" close-on-double-click=\"1\" "
        "item-use-text-array=\"1\" rf-container-ref=\"c1\" x=\"120\" y=\"0\" w=\"100\" h=\"20\"/>"
        "</components></rootnode>";
    // P stands ahead of c4 because c4 names it as its custom popup, and its child's title starts
    // with the title of P. The order 2_0_1 on c1 shuffles three entries, while c2 keeps 0 and 1
    // for itself and leaves 2 to its sub-menu More, so the two together still name three entries
    // once. The renames on c2 are two comma pairs parted by a semicolon. c3 states parameter 1
    // twice, as an attribute and as its main-param child.
    Write("GuiViewBuildFuzz", "c1_combobox", c1ComboboxSeed);
    Write("GuiXmlFuzz", "c1_combobox", c1ComboboxSeed);
    // Popups and windows: every flag, the darkening colour, a reference position, a window's
    // title bar, and the web page placeholder.
    const char* aTopLevelSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<smartcomponent title=\"Anchor\" x=\"100\" y=\"20\" w=\"80\" h=\"20\"/>"
        "<toplevel title=\"T\" close-on-click=\"1\" close-on-escape=\"1\" darkening-parent=\"1\" "
        "darkening-color=\"FF112233\" center-on-opening=\"0\" rf-container-ref=\"Anchor\" rf-alignment=\"BOC\" "
        "x=\"0\" y=\"0\" w=\"100\" h=\"50\"/>"
        "<window title=\"W\" window-title=\"Settings\" title-height=\"30\" show-close-button=\"1\" "
        "title-bg-color=\"FF202020\" title-text-color=\"FFFFFFFF\" title-separator-color=\"FF808080\" "
        "title-text-x=\"12\" close-button-hover-color=\"FFFF0000\" close-button-size=\"20\" "
        "x=\"50\" y=\"50\" w=\"200\" h=\"150\"><button title=\"W_Ok\" x=\"10\" y=\"100\" w=\"40\" h=\"20\"/>"
        "</window>"
        "<webbrowser title=\"B\" x=\"0\" y=\"250\" w=\"100\" h=\"50\"/>"
        "</components></rootnode>";
    // Anchor is declared before T, which refers to it by title for its reference position, and T
    // turns centring off so that this reference is not competing with it. The window W ends at 250
    // by 200 and lies inside the 400 by 300 view, with a close button of 20 in a title bar of 30.
    // B starts at y 250 with a height of 50 and so ends exactly on the lower edge.
    Write("GuiViewBuildFuzz", "a1_toplevel", aTopLevelSeed);
    Write("GuiXmlFuzz", "a1_toplevel", aTopLevelSeed);
    // Lists, status bars and the log view: numbered items with a clean child, a template copied
    // with its wiring, bounded counts, bars with and without parameters.
    const char* lListsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"300\">"
        "<sclist title=\"L\" fit-on-child-resize=\"1\" allow-empty-selection=\"0\" allow-multiple-selection=\"true\" "
        "multi-select-order=\"0\" active-color=\"FF00FF00\" x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
        "<smartcomponent title=\"L_Item_1\" x=\"0\" y=\"0\" w=\"100\" h=\"20\">"
        "<smartcomponent title=\"L_Item_1_Clean\" x=\"80\" y=\"0\" w=\"20\" h=\"20\"/></smartcomponent>"
        "<smartcomponent title=\"L_Item_2\" x=\"0\" y=\"20\" w=\"100\" h=\"20\"/></sclist>"
        "<dynalist title=\"D\" template-comp=\"Row\" initial-nb-elem=\"3\" padding=\"2\" display=\"grid\" "
        "x=\"100\" y=\"0\" w=\"100\" h=\"100\"><signals><connect src=\"Hit\" signal=\"MouseDownVoid\" dest=\"Row\" "
        "slot=\"SetText('x')\"/></signals><smartcomponent title=\"Row\" x=\"0\" y=\"0\" w=\"30\" h=\"20\">"
        "<smartcomponent title=\"Hit\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/></smartcomponent></dynalist>"
        "<dynalist title=\"E\" template-comp=\"Cell\" initial-nb-elem=\"2\" x=\"200\" y=\"0\" w=\"50\" h=\"50\">"
        "<progressbar title=\"Cell\" x=\"0\" y=\"0\" w=\"50\" h=\"5\"/></dynalist>"
        "<statusbar title=\"S\" x=\"0\" y=\"120\" w=\"100\" h=\"10\"/>"
        "<progressbar title=\"P\" param=\"1\" full-hide=\"1\" concatenate-percent-and-status=\"1\" time-to-hide=\"50\" "
        "x=\"0\" y=\"140\" w=\"100\" h=\"10\"/>"
        "<circularstatusbar title=\"C\" radius=\"8\" thickness=\"2\" x=\"0\" y=\"160\" w=\"20\" h=\"20\"/>"
        "<logger_output title=\"Log\" x=\"0\" y=\"200\" w=\"300\" h=\"100\"/>"
        "</components></rootnode>";
    // In D the connect element names Hit and Row before either is declared, and Hit lies inside
    // the template Row, so the wiring belongs to what the list copies. Three copies of 30 side by
    // side with two gaps of 2 take 94 of the list's width of 100, which lets the grid hold them in
    // one line. E uses a progress bar as its template. S has no param attribute and P has one, and
    // the items of L repeat their list's title as a prefix.
    Write("GuiViewBuildFuzz", "l_lists", lListsSeed);
    Write("GuiXmlFuzz", "l_lists", lListsSeed);
    // The count of -1 is kept out of the document above, so that a refusal of it cannot hide the
    // lists there. The rest is a plain list whose template Cell really exists among its children,
    // which leaves the negative count as the only unusual value. Keep it that way when editing, or
    // the seed no longer points at one cause.
    const char* lBadCountSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
        "<dynalist title=\"F\" template-comp=\"Cell\" initial-nb-elem=\"-1\" x=\"0\" y=\"0\" w=\"50\" h=\"50\">"
        "<smartcomponent title=\"Cell\" x=\"0\" y=\"0\" w=\"50\" h=\"5\"/></dynalist></components></rootnode>";
    Write("GuiViewBuildFuzz", "l_bad_count", lBadCountSeed);
    Write("GuiXmlFuzz", "l_bad_count", lBadCountSeed);
    // The message manager with its settings, and the shadow, glow and parameter text displays,
    // including a shadower without height and a glower without its colour.
    const char* mDisplaysSeed =
        "<rootnode><sharedcomponents><messagemanager show-description=\"2\" popup-active=\"1\" "
        "text-popup-active=\"1\" popup-bg-color=\"F0101820\" popup-text-color=\"FFF2E6C9\" tooltip-root=\"\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></messagemanager></sharedcomponents>"
        "<components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<label title=\"Toolbar_bottom_Description\" x=\"0\" y=\"180\" w=\"300\" h=\"20\"/>"
        "<shadower title=\"s1\" radius=\"0\" off-x=\"-3\" off-y=\"2\" alpha=\"1.5\" clip-shadow=\"1\" "
        "toggle-mode=\"2\" x=\"0\" y=\"0\" w=\"60\" h=\"30\">"
        "<button title=\"b1\" tooltip=\"Save\" x=\"5\" y=\"5\" w=\"50\" h=\"20\"/></shadower>"
        "<shadower title=\"s2\" x=\"0\" y=\"40\" w=\"60\" h=\"0\">"
        "<label title=\"l1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/></shadower>"
        "<glower title=\"g1\" glow-thickness=\"6\" glow-color=\"FFE8A33D\" x=\"100\" y=\"0\" w=\"60\" h=\"30\">"
        "<label title=\"l2\" border-style=\"tl\" rounded-corners-size=\"4\" x=\"6\" y=\"6\" w=\"48\" h=\"18\"/></glower>"
        "<glower title=\"g2\" glow-thickness=\"6\" x=\"100\" y=\"40\" w=\"60\" h=\"30\"/>"
        "<paramtext title=\"t1\" param=\"1\" param-tooltip-popup=\"1\" x=\"200\" y=\"0\" w=\"80\" h=\"20\"/>"
        "</components></rootnode>";
    // The wrappers are sized around their children: b1 is 50 by 20 at 5,5 inside the 60 by 30 of
    // s1, a margin of 5 on all sides, and l2 is 48 by 18 at 6,6 inside g1, a margin of 6 that
    // equals the glow thickness. s1 pairs a radius of 0 with an alpha of 1.5, above the usual
    // range of 0 to 1, and a negative offset. s2 has a height of 0 around a child of 10 by 10, and
    // g2 has neither child nor colour.
    Write("GuiViewBuildFuzz", "m_displays", mDisplaysSeed);
    Write("GuiXmlFuzz", "m_displays", mDisplaysSeed);
    // b6: the level meters, their clip light and peak text, with zones, a bad mapping and a zone without colour.
    const char* b6VuMetersSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"120\">"
        "<vumeter title=\"v1\" param=\"1\" show-peak=\"1\" time-to-zero=\"20\" time-show-peak=\"-40\" "
        "edge-color=\"FFFFFFFF\" edge-size=\"1000000000\" x=\"0\" y=\"0\" w=\"8\" h=\"100\"/>"
        "<vumeter title=\"v2\" param=\"1\" horizontal=\"1\" invert=\"1\" use-param-mapping=\"1\" "
        "x=\"10\" y=\"0\" w=\"100\" h=\"0\"/>"
        "<softvumeter title=\"s1\" param=\"1\" release-time=\"0\" peak-hold-time=\"400\" peak-cursor-size=\"2\" "
        "glow=\"0.6\" backlight=\"3\" separation-thickness=\"-2\" x=\"120\" y=\"0\" w=\"8\" h=\"100\">"
        "<optionalcolor threshold=\"-20\" color=\"FFFFFF00\" gradient-color=\"FF000000\"/>"
        "<optionalcolor threshold=\"100000\" color=\"FFFF8000\"/>"
        "<optionalclippingcolor color=\"FFFF0000\"/></softvumeter>"
        "<softvumeter title=\"s2\" param=\"1\" vu-mapping=\"rms\" x=\"130\" y=\"0\" w=\"8\" h=\"100\"/>"
        "<softvumeter title=\"s3\" param=\"1\" x=\"140\" y=\"0\" w=\"8\" h=\"100\"><optionalcolor/></softvumeter>"
        "<vumeterclip title=\"c1\" reset-time=\"-5\" glow-margin-vertical=\"0.2\" x=\"150\" y=\"0\" w=\"10\" h=\"10\">"
        "<multiple_params param=\"1\" title=\"Peak\"/><multiple_params param=\"2\" title=\"Reset Mode\"/></vumeterclip>"
        "<vumeterpeak title=\"p1\" param=\"2\" reset-time=\"abc\" display-dB=\"0\" x=\"160\" y=\"0\" w=\"40\" h=\"20\">"
        "<multiple_params param=\"1\"/></vumeterpeak>"
        "<imagevumeter title=\"i1\" param=\"1\" fg-image=\"images/missing.png\" image-nb=\"-3\" x=\"0\" y=\"100\" w=\"8\" h=\"20\"/>"
        "<imagevumeter title=\"i2\" param=\"1\" image-nb=\"99999999999\" peak-image-overlap=\"-1\" x=\"10\" y=\"100\" w=\"8\" h=\"20\"/>"
        "</components></rootnode>";
    // The numbers are picked by size and form. An edge size of 1000000000 still fits a signed
    // 32-bit integer, whereas an image count of 99999999999 does not, and i1 asks for -3 images.
    // Reset times come as -5 and as the letters abc. The threshold 100000 lies far above the -20
    // next to it, v2 has no height, and the optionalcolor inside s3 has no attributes at all.
    // Ordinary meters stand between them, so the document also covers the normal path.
    Write("GuiViewBuildFuzz", "b6_vumeters", b6VuMetersSeed);
    Write("GuiXmlFuzz", "b6_vumeters", b6VuMetersSeed);
    // The literal is passed straight to Write because one target alone takes it. r gives both a
    // width and a height, the height as the product 10 * 2, and rc gives only a height along with
    // a parameter. Both buttons lie side by side, r ending at x 20 and rc starting at x 30.
    Write("GuiViewBuildFuzz", "window_resizers",
          "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"150\">"
          "<windowresizerbutton title=\"r\" width-resize=\"200\" height-resize=\"10 * 2\" monostable=\"1\" "
          "x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
          "<windowresizerbuttoncontrolled title=\"rc\" param=\"1\" height-resize=\"50\" right-click-only=\"true\" "
          "x=\"30\" y=\"0\" w=\"20\" h=\"20\"/></components></rootnode>");
    // The three parts repeat the popup's own title and add Title, Message and Buttons 1 after a
    // space. They are tied to the popup through these names, so a new title for the popup has to
    // be carried into all three. The popup starts hidden, and its parts fit its height of 100: the
    // button starts at 70 and ends at 90.
    Write("GuiViewBuildFuzz", "message_popup",
          "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"150\">"
          "<message-popup title=\"MessagePopup\" x=\"20\" y=\"20\" w=\"160\" h=\"100\" hide=\"1\">"
          "<label title=\"MessagePopup Title\" x=\"0\" y=\"0\" w=\"160\" h=\"20\"/>"
          "<label title=\"MessagePopup Message\" x=\"0\" y=\"20\" w=\"160\" h=\"40\"/>"
          "<button title=\"MessagePopup Buttons 1\" x=\"0\" y=\"70\" w=\"50\" h=\"20\"/></message-popup>"
          "</components></rootnode>");
    // Dialog windows and the missing-sample popup: attribute values read with the C rules, the
    // darkening panel, and the popup's mandatory parts.
    const char* eDialogsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"400\">"
        "<dialog title=\"e1\" window-title=\"Save\" padding-w=\"30\" comp-h=\"x\" edit-length=\"12x\" "
        "darkening-parent=\"1\" modal=\"0\" x=\"0\" y=\"0\" w=\"300\" h=\"100\" hide=\"1\">"
        "<label title=\"e1l\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/></dialog>"
        "<okcanceldialog title=\"e2\" window-title=\"Rename\" label=\"New name\" x=\"0\" y=\"0\" w=\"600\" "
        "h=\"130\" hide=\"1\"/>"
        "<sample-missing-popup title=\"SampleMissingPopup\" copy-no-relocate=\"1\" sample-bg-color=\"FF101010\" "
        "sample-text-color=\"white\" sample-button-hover=\"FF303030\" x=\"0\" y=\"0\" w=\"600\" h=\"110\" "
        "hide=\"1\"><smartcomponent title=\"SampleMissingPopup Top\" x=\"0\" y=\"0\" w=\"600\" h=\"50\"/>"
        "<smartcomponent title=\"SampleMissingPopup Bottom\" x=\"0\" y=\"50\" w=\"600\" h=\"60\">"
        "<button title=\"SampleMissingPopup Ok Button\" x=\"250\" y=\"10\" w=\"100\" h=\"40\"/>"
        "</smartcomponent></sample-missing-popup></components></rootnode>";
    // The two odd numbers on e1 differ under the C rules: a reader such as atoi takes 12 from 12x,
    // stopping at the letter, and 0 from x, which has no digits to start with. In the sample
    // popup, Top is 50 high and Bottom starts at 50 with a height of 60, so together they fill the
    // 110 of their parent. The Ok button is a child of Bottom and not of the popup, which makes a
    // search by title go down two levels.
    Write("GuiViewBuildFuzz", "e1_dialogs", eDialogsSeed);
    Write("GuiXmlFuzz", "e1_dialogs", eDialogsSeed);
    // The parameter-bound buttons: on/off values by value and by index, invert, reset fade,
    // the icon form, and circular buttons with steps, wrap and skipped values.
    const char* p1ControlledButtonsSeed =
        "<rootnode><predefined-styles><predefined-style title=\"p1s\" invert=\"1\" midi-only=\"0\"/>"
        "</predefined-styles><components x=\"0\" y=\"0\" w=\"300\" h=\"150\">"
        "<buttoncontrolled title=\"p1a\" param=\"1\" state-on-value=\"0.5 + 0.25\" state-off-value=\"0.1\" "
        "automatic-reset-ms=\"100\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<buttoncontrolled title=\"p1b\" param=\"2\" state-on-discrete-value=\"1\" state-off-discrete-value=\"0\" "
        "predefined-style=\"p1s\" monostable=\"1\" x=\"50\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<icon-buttoncontrolled title=\"p1c\" param=\"1\" switch=\"1\" midi-only=\"1\" x=\"100\" y=\"0\" w=\"40\" h=\"20\"/>"
        "</components></rootnode>";
    // p1a gives its on value as 0.5 + 0.25, which is 0.75, and p1b gives its states as the indexes
    // 1 and 0. p1b gets invert and a midi-only of 0 through the style p1s, while p1c sets
    // midi-only to 1 on the element itself, so the attribute arrives both ways. The style must
    // come before the components in the document and keep its title.
    Write("GuiViewBuildFuzz", "p1_controlled_buttons", p1ControlledButtonsSeed);
    Write("GuiXmlFuzz", "p1_controlled_buttons", p1ControlledButtonsSeed);
    // The circular buttons have a document to themselves, so their extreme values do not mix with
    // the controlled buttons above. The step -2147483647 is one above the lowest signed 32-bit
    // value and can still be negated without overflow, which -2147483648 could not. The skipped
    // values 0,,1 leave an empty entry between two good ones, and p1e gives a single entry that is
    // no number.
    const char* p1CircularButtonsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"150\">"
        "<circularbutton title=\"p1d\" param=\"2\" step=\"-2147483647\" wrap=\"1\" values-skipped=\"0,,1\" "
        "x=\"0\" y=\"30\" w=\"40\" h=\"20\"/>"
        "<circularbutton title=\"p1e\" param=\"1\" wrap=\"0\" values-skipped=\"x\" x=\"50\" y=\"30\" w=\"40\" h=\"20\"/>"
        "</components></rootnode>";
    Write("GuiViewBuildFuzz", "p1_circular_buttons", p1CircularButtonsSeed);
    Write("GuiXmlFuzz", "p1_circular_buttons", p1CircularButtonsSeed);
    // The value actions: A/B comparison, unison constrainer, voice groups, function
    // generator and knob mover, with the attributes whose bad values they refuse.
    const char* vValueActionsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"150\">"
        "<combobox title=\"vc1\" param=\"2\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<button title=\"vb1\" x=\"50\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<smartcomponent title=\"vo\" x=\"0\" y=\"30\" w=\"100\" h=\"40\"/>"
        "</components><actions>"
        "<abcomparison title=\"vab\"><multiple_params title=\"LastVSTParam\" param=\"3\"/>"
        "<multiple_params title=\"LastInternalParam\" param=\"-1\"/><multiple_params title=\"ABView\" param=\"4\"/>"
        "</abcomparison>"
        "<unisonpolyconstrainer title=\"vu\" invert-poly-mode=\"1\" poly-voices=\"8,x,,0\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"3\"/>"
        "<multiple_params param=\"4\"/></unisonpolyconstrainer>"
        "<groupvoicemanager title=\"vg\" param=\"2\" nb-voices=\"2 * 2\" group-prefix=\"Layer \">"
        "<children group_component=\"vc1\" edit_component=\"vb1\"/><other group_component=\"vc1\"/>"
        "</groupvoicemanager>"
        "<function-generator title=\"vf\" param=\"1\" increment-time=\"0\" function-time=\"100\" "
        "function-type=\"pure-sine\" min-val=\"-0.5\" max-val=\"1.5\" reverse=\"true\" max-time=\"-3\"/>"
        "<knob-mover title=\"vk\" component=\"vo\" time-ms=\"100\" nb-step=\"0\" type=\"show\">"
        "<smartcomponent title=\"vb1\"/><knob title=\"vc1\"/></knob-mover>"
        "</actions></rootnode>";
    // The actions find vc1, vb1 and vo by title, so the components section has to define them. The
    // voices list 8,x,,0 puts a good number, a letter, an empty entry and a zero in one attribute.
    // The voice count of 2 * 2 makes 4, more than the two child entries below it, the second of
    // which has no edit component. The generator runs from -0.5 to 1.5, past both ends of 0 to 1,
    // with an increment time of 0 and a maximum time of -3. The knob mover lists vc1 as a knob
    // although it is declared as a combobox.
    Write("GuiViewBuildFuzz", "v_value_actions", vValueActionsSeed);
    Write("GuiXmlFuzz", "v_value_actions", vValueActionsSeed);
    // The second oscilloscope's zoom of 1e40 is a proper double but lies beyond the largest float,
    // about 3.4e38, so a conversion to float is where it matters. The first one, at 2.5, keeps an
    // ordinary value beside it. The label inside b gives a size and no position, in contrast to
    // the other elements here.
    Write("GuiViewBuildFuzz", "graphics_bases",
          "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"150\">"
          "<blurable-component title=\"b\" x=\"0\" y=\"0\" w=\"50\" h=\"40\"><label title=\"bl\" w=\"10\" h=\"10\"/>"
          "</blurable-component><opengl-smartcomponent title=\"s\" x=\"60\" y=\"0\" w=\"50\" h=\"40\" bg-color=\"red\"/>"
          "<opengl_oscilloscope title=\"o\" zoom=\"2.5\" x=\"0\" y=\"50\" w=\"120\" h=\"60\"/>"
          "<opengl_oscilloscope title=\"p\" zoom=\"1e40\" x=\"0\" y=\"120\" w=\"20\" h=\"20\"/>"
          "</components></rootnode>");
    // e takes its editable flag from the style s, together with a respect-text-display of 2 - 1,
    // which comes to 1. f names no style and sets editable to 0 on the element, so the flag is
    // seen both on and off and from both places. The style is read by title, so s must stay the
    // same on both sides.
    Write("GuiViewBuildFuzz", "editable_buttons",
          "<rootnode><predefined-styles><predefined-style title=\"s\" editable=\"1\" respect-text-display=\"2 - 1\"/>"
          "</predefined-styles><components x=\"0\" y=\"0\" w=\"200\" h=\"150\">"
          "<editablebutton title=\"e\" predefined-style=\"s\" monostable=\"1\" x=\"0\" y=\"0\" w=\"80\" h=\"20\"/>"
          "<editablebutton title=\"f\" editable=\"0\" x=\"0\" y=\"30\" w=\"80\" h=\"20\"/></components></rootnode>");
    // The button's icon layouts and toggle switch handle.
    const std::string b3IconSwitchSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"150\">"
        "<icon-button title=\"i\" text=\"Play\" icon-text=\"M\" icon-fontsize=\"12\" icon-margin=\"4\" "
        "text-margin-after=\"2\" icon-rotation=\"90\" x=\"0\" y=\"0\" w=\"100\" h=\"30\"/>"
        "<button title=\"v\" is-icon=\"1\" icon-text=\"M\" vertical-icon=\"1\" text-before-icon=\"1\" "
        "x=\"0\" y=\"40\" w=\"40\" h=\"40\"/>"
        "<button title=\"r\" is-icon=\"1\" icon-text=\"M\" icon-x=\"2\" icon-y=\"2\" icon-w=\"10\" "
        "x=\"50\" y=\"40\" w=\"40\" h=\"20\"/>"
        "<button title=\"s\" switch=\"1\" switch-w=\"20\" switch-h=\"20\" switch-color=\"ffff0000\" "
        "switch-inactive-color=\"ff0000ff\" switch-position=\"tl\" switch-position-active=\"r\" "
        "switch-shadow-radius=\"3\" switch-shadow-x=\"1\" switch-shadow-color=\"black\" "
        "switch-border-thickness=\"1\" switch-border-color=\"white\" rounded-corners-size=\"10\" "
        "x=\"100\" y=\"40\" w=\"60\" h=\"30\"/></components></rootnode>";
    // r gives an icon position and width but no height, which leaves one of the four values to be
    // settled elsewhere. v asks for text before the icon and has no text attribute. On s the
    // handle is 20 wide in a button of 60, so it has 40 to travel between its inactive and active
    // positions, and 10 of height to spare in the 30. The corner size of 10 is half the handle's
    // width.
    Write("GuiViewBuildFuzz", "b3_icon_switch", b3IconSwitchSeed);
    Write("GuiXmlFuzz", "b3_icon_switch", b3IconSwitchSeed);
    // One component carries all the decorations, so they are built together: two effects,
    // clipping, noise, a look-and-feel constant and a group of drawings. The noise texture and the
    // drawn image share the name none.png, chosen to match no picture. The drawable places itself
    // with PW / 2 and gives no height, and the line has x ends only. The label is 4 high but asks
    // to fit its height to its text, so its final height is not the one written here.
    Write("GuiViewBuildFuzz", "decorations",
          "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"150\">"
          "<smartcomponent title=\"card\" x=\"10\" y=\"10\" w=\"100\" h=\"40\" bg-color=\"blue\" "
          "fx1=\"drop-shadow\" fx1-drop-shadow-radius=\"4\" fx2=\"inner-shadow\" clip-children=\"1\" "
          "hover-bg-color=\"red\" bg-noise=\"1\" bg-noise-texture=\"none.png\">"
          "<lookandfeel><constants name=\"combo-roundedcorner\" value=\"3\"/></lookandfeel>"
          "<graphics><drawable title=\"d\" x=\"PW / 2\" w=\"10\" bg-color=\"green\"/>"
          "<line title=\"l\" x1=\"0\" x2=\"100\"/><drawable-image title=\"i\" image=\"none.png\"/></graphics>"
          "<label title=\"t\" x=\"0\" y=\"0\" w=\"10\" h=\"4\" fit-height-to-text=\"1\" text-multiline=\"1\"/>"
          "</smartcomponent></components></rootnode>");
    // The message manager names p as its parent although p is declared later, under components, so
    // the name can only be matched once both sections are known. The two groups pick their default
    // differently: g by an index of 1, the second of its two controllers when counted from 0, and
    // t by the component p, which appears there only as the off side of its controller. The inner
    // accessibility layer is nested in the main one, so q is reached through two levels.
    Write("GuiViewBuildFuzz", "shared_components_and_groups",
          "<rootnode><sharedcomponents><messagemanager parent=\"p\" popup-active=\"1\"/><color_selector/>"
          "</sharedcomponents><components x=\"0\" y=\"0\" w=\"200\" h=\"150\">"
          "<label title=\"p\" tooltip=\"Hi\" x=\"0\" y=\"0\" w=\"50\" h=\"50\"/>"
          "<label title=\"q\" x=\"0\" y=\"60\" w=\"40\" h=\"40\"/><label title=\"f\" x=\"60\" y=\"0\" w=\"9\" h=\"9\"/>"
          "</components><actions><resizable_tabbed_group title=\"g\" base-component=\"f\" base-w=\"2\" resize-flags=\"3\">"
          "<controller component=\"p\"/><controller component=\"q\"/><default idx=\"1\"/></resizable_tabbed_group>"
          "<tabbed_group title=\"t\" all-off-idx=\"0\"><controller component=\"q\" component_off=\"p\"/>"
          "<default component=\"p\"/></tabbed_group>"
          "<accessibilitylayer title=\"Main Layer\"><smartcomponent title=\"p\" shortcut=\"ctrl + P\"/>"
          "<accessibilitylayer title=\"Inner\"><smartcomponent title=\"q\"/></accessibilitylayer></accessibilitylayer>"
          "</actions></rootnode>");
    // Positioners and mouse routing: named layouts, side conditions, a mask and a sweep group.
    const char* pPositionSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<smartcomponent title=\"panel\" x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<button title=\"k1\" x=\"10\" y=\"10\" w=\"20\" h=\"20\" istrigonmousedown=\"1\"/>"
        "<button title=\"k2\" x=\"40\" y=\"10\" w=\"20\" h=\"20\" istrigonmousedown=\"1\"/>"
        "<slider title=\"s1\" type=\"fader\" param=\"1\" fader-size=\"6\" x=\"70\" y=\"0\" w=\"20\" h=\"90\" "
        "istrigonmousedown=\"1\"/></smartcomponent>"
        "<label title=\"tag\" x=\"0\" y=\"120\" w=\"30\" h=\"10\"/>"
        "<label title=\"mask\" x=\"0\" y=\"0\" w=\"200\" h=\"100\" istrigonmousedown=\"1\"/>"
        "</components><actions>"
        "<positionner title=\"pos\" parent=\"panel\"><layout name=\"a\">"
        "<component name=\"k1\" x=\"PW - 30\" y=\"PH / 2\" hide=\"0\"/></layout>"
        "<layout name=\"b\"><component name=\"k1\" x=\"0\" y=\"0\" hide=\"1\"/></layout>"
        "<layouts><item name=\"a\"/><item name=\"b\"/><item name=\"a\"/></layouts></positionner>"
        "<relative-positionner title=\"rel\" comp=\"tag\"><condition if_comp=\"mask\"/>"
        "<condition reference_comp=\"panel\" direction=\"bottom\" offset=\"-0.25\" adapt_size=\"1\" "
        "adapt_visibility=\"0\"/></relative-positionner>"
        "<mouse_dispatcher title=\"md\" mask-name=\"mask\"><smartcomponent title=\"k1\" event_type=\"right_click\"/>"
        "<smartcomponent title=\"k2\" event_type=\"left_click\"/></mouse_dispatcher>"
        "<click_and_drag_selector title=\"cds\" parent-name=\"panel\"><children component=\"k1\"/>"
        "<children component=\"k2\"/><children component=\"s1\"/></click_and_drag_selector>"
        "</actions></rootnode>";
    // The mask has the same bounds as panel, 200 by 100 at the origin, so it covers k1, k2 and s1.
    // Those three lie at x 10, 40 and 70, each 20 wide, which leaves gaps of 10 for a sweep to
    // cross. The layouts list names a, b and then a again, so one layout is used twice. The first
    // condition of rel gives only a component to test, and the second has the direction, with a
    // negative offset. The dispatcher sends right clicks to k1 and left clicks to k2.
    Write("GuiViewBuildFuzz", "p_positioners_and_mouse", pPositionSeed);
    Write("GuiXmlFuzz", "p_positioners_and_mouse", pPositionSeed);
    // Buttons: images per state, state colours and texts, effect states, icons and switches.
    const char* b2ButtonSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
        "<button title=\"b1\" img-off=\"NO_IMAGE\" img-hover-off=\"NO_IMAGE\" monostable=\"1\" x=\"0\" y=\"0\" "
        "w=\"30\" h=\"20\"/>"
        "<button title=\"b2\" img-on=\"NO_IMAGE\" text-active=\"On\" text-color-active=\"#FFFF0000\" "
        "text-color-hover=\"#FF00FF00\" bg-active-color=\"#FF202020\" border-hover-active-color=\"#FF0000FF\" "
        "hover-text=\"?\" left-click-only=\"1\" fx1=\"drop-shadow\" fx1-on=\"0\" fx1-on-state-on=\"1\" "
        "x=\"40\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<icon-button title=\"b3\" icon-text=\"A\" icon-text-active=\"B\" icon-margin=\"4\" "
        "istrigonmousedown=\"true\" x=\"90\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<button title=\"b4\" is-icon=\"1\" switch=\"1\" switch-w=\"10\" switch-h=\"10\" "
        "switch-position=\"l\" switch-position-active=\"r\" text-glow-active=\"1\" x=\"140\" y=\"0\" "
        "w=\"40\" h=\"20\"/>"
        "</components></rootnode>";
    // The states are filled in unevenly: b1 gives only pictures for the off state and b2 only one
    // for the on state, so the remaining states have nothing of their own. The colours on b2 start
    // with a hash sign, a spelling the first button seeds do not use. Its effect is switched off
    // in general and on for the active state, and b4 asks for the icon form and the switch form at
    // once.
    Write("GuiViewBuildFuzz", "b2_buttons", b2ButtonSeed);
    Write("GuiXmlFuzz", "b2_buttons", b2ButtonSeed);

    // The keyboard zone widgets: a range selector over its child, keyboard selectors in
    // zone, fade and playable modes.
    const char* b2KeyboardSelectorSeeds[][2] = {
        {"b2_rangeselector",
         "<rangeselector title=\"r\" x=\"0\" y=\"0\" w=\"200\" h=\"40\" param-id-start=\"1\" param-id-stop=\"2\" "
         "split-param-stop=\"3\" selector-img-path2=\"none.png\" selector-color=\"#FFFF0000\">"
         "<smartcomponent title=\"r_Child\" x=\"0\" y=\"0\" w=\"200\" h=\"40\"/></rangeselector>"},
        {"b2_keyboardselector_zone",
         "<keyboardselector title=\"k\" x=\"0\" y=\"0\" w=\"520\" h=\"60\" nb-keys=\"88\" first-key=\"21\" "
         "white-inactive=\"FF808080\" white-active=\"white\" black-inactive=\"FF202020\" black-active=\"black\" "
         "fill-black-notes=\"0\" c-border-color=\"FF00FF00\">"
         "<multiple_params param=\"1\" title=\"FirstNote\"/><multiple_params param=\"2\" title=\"LastNote\"/>"
         "<multiple_params param=\"3\" title=\"RootNote\"/><multiple_params param=\"4\" title=\"LowFading\"/>"
         "<multiple_params param=\"5\" title=\"HighFading\"/></keyboardselector>"},
        {"b2_keyboardselector_playable",
         "<keyboardselector title=\"p\" x=\"0\" y=\"0\" w=\"200\" h=\"40\" nb-keys=\"24\" first-key=\"48\" "
         "constant-spaced-notes=\"1\" is-real-kbd=\"1\" white-inactive=\"FF808080\" white-active=\"white\" "
         "black-inactive=\"FF202020\" black-active=\"black\"><multiple_params param=\"6\" title=\"NotePressed\"/>"
         "</keyboardselector>"},
    };
    // Works like the loop over the composable buttons, with one document for a row. The selectors
    // differ by their titled parameters: the zone row has the first, last and root note with two
    // fades, and the playable row has only NotePressed. The range selector's child is titled
    // r_Child, the parent's title with a suffix, so the two have to be renamed together.
    for (const auto& [b2KeyboardName, b2KeyboardElement] : b2KeyboardSelectorSeeds)
    {
        // This wrapper is 600 wide where the buttons had 200, since the zone selector takes 520.
        // Its 88 keys from note 21 end at 108, the span of a piano, and hold 52 white keys, which
        // comes to 10 of width for a white key. The playable row has 24 keys from 48, two octaves
        // ending at 71.
        const std::string b2KeyboardSeed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"100\">")
                                           + b2KeyboardElement + "</components></rootnode>";
        Write("GuiViewBuildFuzz", b2KeyboardName, b2KeyboardSeed);
        Write("GuiXmlFuzz", b2KeyboardName, b2KeyboardSeed);
    }
    // Result list attributes: complete, through a style, and missing one required attribute.
    const std::string b5ResultListRequired =
        "title-color=\"ff010203\" header-color=\"ff202020\" bar-color=\"ff00ff00\" font=\"none.ttf\" "
        "fontsize-title=\"14\" fontsize=\"12\" scrollbar-width=\"5\" bg-hover-color=\"ff404040\" "
        "bg-active-color=\"ff2060c0\" text-hover-color=\"ffeeeeee\" text-active-color=\"ffffffff\" "
        "text-color-grey=\"ff808080\"";
    // The shared text leaves out row-height on purpose of the seeds below, which set it in
    // different ways. It must not be added to the shared text: an XML element may not carry the
    // same attribute twice, and the seeds that add their own would stop being well formed. The
    // document is the list element itself, with no rootnode around it, so it suits this target and
    // not the view targets.
    Write("ResultListAttributesFuzz", "b5_result_list",
          "<list " + b5ResultListRequired + " row-height=\"16\" padding-x=\"0.05\" non-clickable-icon=\"x\"/>");
    // Here the row height is not on the list but on its child s, as W / 8, beside a title font
    // that differs from the shared one. The list names a predefined style, so its values come from
    // more than one place. The child also means that the list tag must be closed by hand, where
    // the other two result list seeds close themselves.
    Write("ResultListAttributesFuzz", "b5_result_list_style",
          "<list predefined-style=\"style\" display-title=\"0\" " + b5ResultListRequired
              + "><s row-height=\"W / 8\" font-title=\"t.ttf\"/></list>");
    // A row height of 0.1 is above zero as a fraction but becomes 0 once it is cut to a whole
    // number, which is the case the seed's name refers to. The other attributes come from the
    // shared text, so the height is the only thing that sets this apart from an ordinary list.
    Write("ResultListAttributesFuzz", "b5_result_list_zero_row", "<list " + b5ResultListRequired + " row-height=\"0.1\"/>");
    // This seed goes to GuiXmlFuzz alone. Its three buttons each hold one doubtful combination: e1
    // sets left-only and right-only clicks together, e2 has a hover colour whose leading byte is
    // 00, and e3 gives a picture path while turning the hover picture off. No bounds are given,
    // neither on the components section nor on the buttons.
    Write("GuiXmlFuzz", "b2_button_errors",
          "<rootnode><components><button title=\"e1\" left-click-only=\"1\" right-click-only=\"1\"/>"
          "<icon-button title=\"e2\" hover-active-color=\"#00FFFFFF\"/>"
          "<button title=\"e3\" img-path=\"images/b\" no-hover-img=\"1\"/></components></rootnode>");
    // The popups: parts found by title, a details box, flags from the XML, a text input, a
    // progress popup without a status bar, and a title without its type name.
    const char* dPopupsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<message-popup title=\"Bank MessagePopup\" x=\"0\" y=\"0\" w=\"300\" h=\"200\" hide=\"1\" "
        "close-on-click=\"1\" darkening-color=\"80102030\">"
        "<label title=\"Bank MessagePopup Title\" x=\"0\" y=\"0\" w=\"300\" h=\"30\"/>"
        "<label title=\"Bank MessagePopup Message\" x=\"10\" y=\"40\" w=\"280\" h=\"80\"/>"
        "<textbox title=\"Bank MessagePopup_Message_Details\" x=\"10\" y=\"125\" w=\"280\" h=\"1\"/>"
        "<button title=\"Bank MessagePopup Buttons 1\" x=\"10\" y=\"160\" w=\"80\" h=\"30\"/>"
        "<button title=\"Bank MessagePopup Buttons 2\" x=\"110\" y=\"160\" w=\"80\" h=\"30\"/></message-popup>"
        "<text-input-popup title=\"TextInputPopup\" x=\"0\" y=\"0\" w=\"300\" h=\"200\" hide=\"1\">"
        "<label title=\"TextInputPopup Title\" x=\"0\" y=\"0\" w=\"300\" h=\"30\"/>"
        "<label title=\"TextInputPopup Message\" x=\"10\" y=\"40\" w=\"280\" h=\"30\"/>"
        "<textbox title=\"TextInputPopup Text Entry\" x=\"10\" y=\"80\" w=\"280\" h=\"30\" editable=\"1\"/>"
        "<button title=\"TextInputPopup Buttons 1\" x=\"10\" y=\"160\" w=\"80\" h=\"30\"/></text-input-popup>"
        "<progressbar-popup title=\"ProgressBarPopup\" x=\"0\" y=\"0\" w=\"300\" h=\"200\" hide=\"1\">"
        "<label title=\"ProgressBarPopup Title\" x=\"0\" y=\"0\" w=\"300\" h=\"30\"/>"
        "<label title=\"ProgressBarPopup Message\" x=\"10\" y=\"40\" w=\"280\" h=\"30\"/>"
        "<smartcomponent title=\"ProgressBarPopup ProgressBar\" x=\"10\" y=\"80\" w=\"280\" h=\"20\"/>"
        "</progressbar-popup></components></rootnode>";
    // The first popup is titled Bank MessagePopup, so its parts start with two words and not just
    // with the type name. The details box breaks the pattern of the others by using underscores,
    // and it is only 1 high, placed at 125 between the message that ends at 120 and the buttons
    // that start at 160. In the progress popup the part named ProgressBar is a plain
    // smartcomponent. The text entry is the only part marked editable.
    Write("GuiViewBuildFuzz", "d_popups", dPopupsSeed);
    Write("GuiXmlFuzz", "d_popups", dPopupsSeed);
    // The popup is called just Popup, so its label is Popup Title, without the word MessagePopup
    // that the seeds above have in their titles. It also has no message label and no buttons. The
    // seed is its own document because a refusal of this popup would otherwise cut short the good
    // ones.
    Write("GuiViewBuildFuzz", "d_popup_title",
          "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"150\">"
          "<message-popup title=\"Popup\" x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
          "<label title=\"Popup Title\" x=\"0\" y=\"0\" w=\"100\" h=\"20\"/></message-popup>"
          "</components></rootnode>");
    // Zoomable component with its headers and zoom buttons, and the two corner resizers.
    const char* zZoomCornersSeed =
        "<rootnode><constants><string name=\"__SIZE__\" param=\"0\"/></constants>"
        "<resolutions><res name=\"50%\" w=\"150\" h=\"100\"/><res name=\"100%\" w=\"300\" h=\"200\"/></resolutions>"
        "<components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<zoomablecomponent title=\"z1\" x=\"0\" y=\"0\" w=\"200\" h=\"100\" attached_comp=\"z1c\" "
        "stretch-width=\"1\" show-scrollbar=\"vertical\" scroll-without-bar=\"0\" scrollbar-width=\"6\" "
        "scrollbar-color=\"FF00FF00\" scrollbar-bg-color=\"#20FFFFFF\" default-scroll-x=\"10\" "
        "force-scroll-to-end=\"1\" v-scrollbar-autohide=\"false\">"
        "<smartcomponent title=\"z1c\" check-bounds=\"0\" x=\"0\" y=\"0\" w=\"400\" h=\"0\"/>"
        "<button title=\"h_zoom_in\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
        "<zoomableheader title=\"z1t\" check-bounds=\"0\" fixed-edge=\"top\" x=\"0\" y=\"0\" w=\"400\" h=\"20\"/>"
        "<zoomableheader title=\"z1l\" check-bounds=\"0\" fixed-edge=\"left\" x=\"0\" y=\"0\" w=\"20\" h=\"200\"/>"
        "</zoomablecomponent>"
        "<zoomablecomponent title=\"z2\" x=\"0\" y=\"100\" w=\"200\" h=\"100\" attached_comp=\"z2c\" "
        "controller_comp=\"z2k\" adapt-to-children-height=\"1\" max-height=\"80\" button-combos=\"0\">"
        "<smartcomponent title=\"z2c\" check-bounds=\"0\" x=\"0\" y=\"0\" w=\"200\" h=\"300\">"
        "<smartcomponent title=\"z2k\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/></smartcomponent>"
        "</zoomablecomponent>"
        "<scalecornercomponent title=\"z3\" x=\"284\" y=\"184\" w=\"16\" h=\"16\" resizers=\"z4, none\"/>"
        "<windowresizerbutton title=\"z4\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" width-resize=\"50\"/>"
        "<resizablecornercomponent title=\"z5\" x=\"0\" y=\"0\" w=\"16\" h=\"16\" mode=\"uniform\" "
        "min-width=\"100\" min-height=\"50 * 2\" max-height=\"40\"/>"
        "</components></rootnode>";
    // z3 sits at 284,184 with a size of 16 and so ends on the corner of the 300 by 200 view; its
    // resizers are z4, declared after it, and none, which matches no title here. z1 scrolls a
    // content of 400 by 0, twice its own width and without height. z2 has a content 300 high, its
    // own height of 100 and a limit of 80, and its controller z2k lies inside the content. z5 asks
    // for a minimum height of 50 * 2, or 100, above its maximum of 40. The two resolutions keep
    // the view's ratio of 3 to 2.
    Write("GuiViewBuildFuzz", "z_zoom_corners", zZoomCornersSeed);
    Write("GuiXmlFuzz", "z_zoom_corners", zZoomCornersSeed);
    // Layouts, animated layouts and the multi-component listener: every item attribute, a
    // layout following a tabbed group, item timings, and reading errors.
    const char* lLayoutsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<button title=\"lTabA\" x=\"0\" y=\"280\" w=\"10\" h=\"10\"/>"
        "<button title=\"lTabB\" x=\"20\" y=\"280\" w=\"10\" h=\"10\"/>"
        "<smartcomponent title=\"lRow\" x=\"0\" y=\"0\" w=\"301\" h=\"50\">"
        "<smartcomponent title=\"la\" x=\"0\" y=\"0\" w=\"100\" h=\"50\"/>"
        "<smartcomponent title=\"lb\" x=\"0\" y=\"0\" w=\"100\" h=\"25\"/>"
        "<smartcomponent title=\"lc\" x=\"0\" y=\"0\" w=\"100\" h=\"50\"/></smartcomponent>"
        "<smartcomponent title=\"lColumn\" x=\"0\" y=\"60\" w=\"100\" h=\"200\">"
        "<smartcomponent title=\"ld\" x=\"0\" y=\"0\" w=\"100\" h=\"40\"/>"
        "<smartcomponent title=\"le\" x=\"0\" y=\"0\" w=\"100\" h=\"60\"/></smartcomponent>"
        "<smartcomponent title=\"lStrip\" x=\"110\" y=\"60\" w=\"290\" h=\"50\">"
        "<smartcomponent title=\"lf\" x=\"0\" y=\"0\" w=\"50\" h=\"50\"/>"
        "<smartcomponent title=\"lg\" x=\"0\" y=\"0\" w=\"60\" h=\"50\"/></smartcomponent>"
        "</components><actions>"
        "<tabbed_group title=\"lTabs\"><controller control=\"lTabA\" component=\"lf\"/>"
        "<controller control=\"lTabB\" component=\"lg\"/></tabbed_group>"
        "<layout title=\"lRows\" component=\"lRow\" horizontal=\"1\" fixed-width=\"1\" fit-to-screen=\"0\">"
        "<smartcomponent title=\"la\" fixed-width=\"1\" force-update=\"1\" never-resize=\"0\"/>"
        "<smartcomponent title=\"lb\" keep-ratio=\"1\" max-length=\"20 * 10\"/>"
        "<smartcomponent title=\"lc\" min-width=\"30\"/></layout>"
        "<layout title=\"lCols\" component=\"lColumn\" listen-comps=\"true\" ignore-if-hosted=\"1\">"
        "<smartcomponent title=\"ld\" fixed-height=\"1\"/><smartcomponent title=\"le\" min-height=\"10\"/></layout>"
        "<animated-layout title=\"lAnim\" component=\"lStrip\" horizontal=\"1\" tabbed-group=\"lTabs\">"
        "<smartcomponent title=\"lf\"/><smartcomponent title=\"lg\" time-ms=\"200\" nb-step=\"0\"/></animated-layout>"
        "<multicomponentlistener title=\"lWatch\"><smartcomponent title=\"lf\"/><smartcomponent title=\"lg\"/>"
        "</multicomponentlistener>"
        "<connect signal=\"sendfirstvisible\" src=\"lWatch\" slot=\"resize-end\" dest=\"lAnim\"/>"
        "</actions></rootnode>";
    // The row is 301 wide and la keeps its 100, so 201 remain for lb and lc, which cannot be
    // halved in whole pixels. lb is 100 by 25, a ratio of 4 to 1; at the row's height of 50 it
    // would be 200 wide, exactly its limit of 20 * 10. The animated layout names lTabs, whose
    // controllers show the same lf and lg that it arranges, so these titles must agree in three
    // actions. The connect element comes last, after both the listener and the layout it joins. lg
    // gives a time of 200 with 0 steps.
    Write("GuiViewBuildFuzz", "l_layouts", lLayoutsSeed);
    Write("GuiXmlFuzz", "l_layouts", lLayoutsSeed);
    // lr is a child of lq and only a grandchild of lp, yet the layout of lp lists it as an item.
    // lq asks to keep its ratio and gives a minimum length as well. The elements grid, group and
    // component stand where the larger document above uses smartcomponent. The nesting of the
    // three components is what makes the first case work, so it has to stay when the bounds are
    // changed.
    Write("GuiViewBuildFuzz", "l_layout_errors",
          "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
          "<smartcomponent title=\"lp\" x=\"0\" y=\"0\" w=\"50\" h=\"50\">"
          "<smartcomponent title=\"lq\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">"
          "<smartcomponent title=\"lr\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/></smartcomponent></smartcomponent>"
          "</components><actions><layout title=\"lBad\" component=\"lp\"><smartcomponent title=\"lr\"/>"
          "<smartcomponent title=\"lq\" keep-ratio=\"1\" min-length=\"1\"/><grid/></layout>"
          "<animated-layout title=\"lBad2\" component=\"lp\"><group/></animated-layout>"
          "<multicomponentlistener title=\"lBad3\"><component title=\"lq\"/></multicomponentlistener>"
          "</actions></rootnode>");
    // The parameter links: linked parameters and their controlled form, linked groups, the
    // linked component dispatcher and exclusive combo-box values.
    const char* kLinkedParametersSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"150\">"
        "<combobox title=\"kc1\" param=\"2\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<combobox title=\"kc2\" param=\"2\" x=\"50\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<smartcomponent title=\"ko\" x=\"0\" y=\"30\" w=\"100\" h=\"40\"/>"
        "</components><actions>"
        "<view_linked title=\"kl\" mode=\"increasing\" link-affinity=\"min\" rst-on-unlink=\"1;;0\" "
        "ignore-updates-condition=\"1\" idx=\"3\"><multiple_params param=\"1\"/><multiple_params param=\"3\"/>"
        "</view_linked>"
        "<view_linked_controlled title=\"klc\" param=\"4\" start-as-unlinked=\"true\" link-affinity=\"reset\">"
        "<multiple_params param=\"1\"/><multiple_params param=\"4\"/><multiple_params param=\"3\"/>"
        "</view_linked_controlled>"
        "<view_linked title=\"klb\" mode=\"discrete-increasing\" rst-on-unlink=\"0\"><multiple_params param=\"2\"/>"
        "</view_linked>"
        "<view_linked_group title=\"kg\" mode=\"offset\" suspend-link=\"shift\"><multiple_params param=\"1\"/>"
        "<multiple_params param=\"3\"/></view_linked_group>"
        "<linkedcompparamdispatcher title=\"kd\" param_prefix=\"\" params_count=\"3\" keep_diff=\"1\" "
        "update-mode=\"signal\"/>"
        "<exclusive_combobox title=\"kx\" non-excl-values=\"0,,x,-4\"><multiple_params param=\"2\"/>"
        "<combobox title=\"kc1\"/><combobox title=\"ko\"/><combobox title=\"kc2\"/></exclusive_combobox>"
        "</actions></rootnode>";
    // The unlink values 1;;0 have an empty entry in the middle, and the list 0,,x,-4 mixes an
    // empty entry, a letter and a negative number. klc has parameter 4 both as its own attribute
    // and as the second of its three children, while kl has two children and an idx of 3. kc1 and
    // kc2 are bound to the same parameter 2, and the exclusive action lists ko between them as a
    // combobox although it is declared as a smartcomponent.
    Write("GuiViewBuildFuzz", "k_linked_parameters", kLinkedParametersSeed);
    Write("GuiXmlFuzz", "k_linked_parameters", kLinkedParametersSeed);
    // The dispatcher's count of 99999999 fits a 32-bit integer, so it gets past number reading and
    // only a limit on size can refuse it. kb has an unlink value of -1 and a mode of x, which none
    // of the links above uses. kb2 is the controlled form without its param attribute, and kx2 has
    // a combobox without a title and a label. The components section is empty, so the actions have
    // nothing to refer to.
    Write("GuiViewBuildFuzz", "k_linked_parameter_errors",
          "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\"/><actions>"
          "<linkedcompparamdispatcher title=\"kd2\" param_prefix=\"x\" params_count=\"99999999\"/>"
          "<view_linked title=\"kb\" rst-on-unlink=\"-1\" mode=\"x\"><multiple_params param=\"2\"/></view_linked>"
          "<view_linked_controlled title=\"kb2\"><multiple_params param=\"1\"/></view_linked_controlled>"
          "<exclusive_combobox title=\"kx2\"><multiple_params param=\"2\"/><combobox/><label/></exclusive_combobox>"
          "</actions></rootnode>");
    // e1 names no attached component. e2 writes its edge as Top, where the good document above has
    // top, and it stands directly under components and not inside a zoomable component. e4 has a
    // good edge but a plain smartcomponent as its parent. The capital letter in e2 is the point of
    // that element and should not be tidied.
    Write("GuiViewBuildFuzz", "z_zoom_errors",
          "<rootnode><components><zoomablecomponent title=\"e1\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>"
          "<zoomableheader title=\"e2\" fixed-edge=\"Top\"/><smartcomponent title=\"e3\">"
          "<zoomableheader title=\"e4\" fixed-edge=\"left\"/></smartcomponent></components></rootnode>");
    // The block actions: a selector over a panel's subtree, a modifier over two groups with an
    // ignore list, and a data copier with a numbered transaction.
    const char* kBlockActionsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"150\">"
        "<fader title=\"kb1\" param=\"12\" style=\"kHorizontalBar\" x=\"0\" y=\"0\" w=\"80\" h=\"10\"/>"
        "<smartcomponent title=\"kbp\" x=\"0\" y=\"20\" w=\"100\" h=\"40\">"
        "<fader title=\"kb2\" param=\"15\" style=\"kHorizontalBar\" x=\"0\" y=\"0\" w=\"80\" h=\"10\"/>"
        "</smartcomponent></components><actions>"
        "<param_block_selector title=\"kbs\" param=\"1\" block-start-param=\"BLOCK_IDX0\" "
        "param-first-item-none=\"1\" max-block=\"3\" start-value=\"1\">"
        "<smartcomponent title=\"kb1\"/><smartcomponent title=\"kbp\" include-children=\"1\" exclude=\"x\"/>"
        "</param_block_selector>"
        "<param_block_modifier title=\"kbm\" block-start-param=\"BLOCK_IDX0\" max-block=\"2 * 2\" block-size=\"5\">"
        "<copy_ignore block-start-param=\"BLOCK_IDX0\"><multiple_params param=\"11\"/></copy_ignore>"
        "<swap_ignore block-start-param=\"BLOCK_IDX0\"><multiple_params param=\"13\"/></swap_ignore>"
        "<group first-param-block-1=\"10\"/><group first-param-block-1=\"40\"/></param_block_modifier>"
        "<param_copier title=\"kbc\" selectors_count=\"2\" jump=\"1\" is_data=\"1\" not-empty=\"1\" "
        "transaction_name=\"Paste @\"><multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
        "<multiple_params param=\"50\"/><multiple_params param=\"52\"/><multiple_params param=\"3\"/>"
        "</param_copier></actions></rootnode>";
    // With a block size of 5 and 2 * 2 blocks, the group that starts at 10 reaches 29 if its
    // blocks follow one another, and the one that starts at 40 reaches 59, so the two do not
    // overlap. Parameters 11 and 13, ignored by copy and swap, are then the second and fourth of
    // the first block. kb1 on 12 falls in that same block and kb2 on 15 opens the next. kb2 is
    // listed only through its parent kbp, whose exclude list names x, a title that does not occur
    // here.
    Write("GuiViewBuildFuzz", "k_block_actions", kBlockActionsSeed);
    Write("GuiXmlFuzz", "k_block_actions", kBlockActionsSeed);
    // The envelope panel managers, the auto-zoom, the copy selector and the group dispatcher,
    // with selector states past the envelopes and the attributes whose bad values they refuse.
    const char* ePanelActionsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"200\">"
        "<smartcomponent title=\"ep0\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<smartcomponent title=\"ep1\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<smartcomponent title=\"ep2\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<adsrenvelope title=\"eEnv\" x=\"0\" y=\"30\" w=\"200\" h=\"80\">"
        "<multiple_params param=\"1\" title=\"attack\"/><multiple_params param=\"2\" title=\"decay\"/>"
        "<multiple_params param=\"3\" title=\"sustain\"/><multiple_params param=\"4\" title=\"release\"/>"
        "</adsrenvelope>"
        "<copyicon title=\"ec1\" index=\"1\" x=\"0\" y=\"120\" w=\"20\" h=\"20\"/>"
        "<copyicon title=\"ec2\" index=\"7\" x=\"30\" y=\"120\" w=\"20\" h=\"20\"/>"
        "</components><actions>"
        "<envelopepanelmanager title=\"eMgr\" nb-env=\"1\"><multiple_params param=\"2\"/>"
        "<multiple_params param=\"1\"/><panel name=\"ep0\"/><panel name=\"ep1\"/><panel name=\"ep2\"/>"
        "</envelopepanelmanager>"
        "<msegpanelmanager title=\"eMseg\" nb-envs=\"1\"><multiple_params param=\"2\"/>"
        "<multiple_params param=\"3\"/><panel name=\"ep0\"/><panel name=\"ep1\"/><presets name=\"ep2\"/>"
        "</msegpanelmanager>"
        "<env_tabbed_group title=\"eTabs\" synced-param=\"1\"><multiple_params param=\"2\"/>"
        "<multiple_params param=\"4\"/><envelope component=\"ep0\"/><envelope component=\"ep1\"/>"
        "<envelope component=\"ep2\"/></env_tabbed_group>"
        "<multienvautozoom title=\"eZoom\"><comp name=\"eEnv\"/></multienvautozoom>"
        "<copyselector title=\"eCopy\" nb-components=\"2\" show-on-copy=\"1\" transaction_name=\"Paste @ @\" "
        "copy-text=\"C\" copied-text=\"D\" paste-text=\"P\" reset-to-first-index=\"false\">"
        "<multiple_params param=\"2\"/><multiple_params param=\"1\"/><multiple_params param=\"3\"/>"
        "<multiple_params param=\"4\"/><component name=\"ec1\"/><component name=\"ec2\"/></copyselector>"
        "<group_dispatcher title=\"eGroups\"><node name=\"n1\" param=\"2\"><component name=\"ep0\"/>"
        "<component name=\"ep1\"/></node><node name=\"n2\" param=\"1\"><component name=\"ep0\"/></node>"
        "<other/></group_dispatcher>"
        "</actions></rootnode>";
    // Both panel managers declare one envelope and name panels beyond it, so a selector can point
    // past the envelopes while a panel still exists. The count is spelled nb-env on one and
    // nb-envs on the other, and each has to keep its own spelling. The copy selector handles 2
    // components, yet ec2 carries index 7 beside the 1 of ec1, and its transaction name has two @
    // marks where the param_copier seed has one. ep0 belongs to both nodes of the dispatcher, so
    // two parameters decide on it.
    Write("GuiViewBuildFuzz", "e_panel_actions", ePanelActionsSeed);
    Write("GuiXmlFuzz", "e_panel_actions", ePanelActionsSeed);
    // The counts here are bad by value, -1 for the envelopes and 99999 for the copied components,
    // while both are still readable numbers. eB2 names eq, which exists but is a smartcomponent
    // and not an envelope, so the title alone is not the cause. The node of eB4 has neither a
    // parameter nor components, and eB5 has a synced-param of 2 with no parameters or envelopes
    // under it.
    Write("GuiViewBuildFuzz", "e_panel_action_errors",
          "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
          "<smartcomponent title=\"eq\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/></components><actions>"
          "<envelopepanelmanager title=\"eB1\" nb-env=\"-1\"/>"
          "<multienvautozoom title=\"eB2\"><comp name=\"eq\"/></multienvautozoom>"
          "<copyselector title=\"eB3\" nb-components=\"99999\"/>"
          "<group_dispatcher title=\"eB4\"><node name=\"x\"/></group_dispatcher>"
          "<env_tabbed_group title=\"eB5\" synced-param=\"2\"/>"
          "</actions></rootnode>");
    // Destination editors over both layouts: rows with every role, groups from lists, ranges,
    // parents and loops, hiding; then names and rows that the editors refuse.
    const auto g63Rows = [](const std::string& editor) {
        // The lambda captures nothing and depends only on the editor's title, so the same rows can
        // be made for both editors. It returns bare elements, which the caller has to place inside
        // the open editor element.
        std::string rows;
        // Rows are counted from 1, unlike the parameter titles below, which start at dest0. Two
        // rows are made for editors that declare three destinations, so there are fewer rows than
        // destinations. Raising this bound also moves the rows, since their position follows from
        // the number.
        for (int a = 1; a <= 2; ++a)
        {
            // For the editor gS and a of 1 this gives the prefix gS Dest 1 with a space at its
            // end. The space matters: the role names are added directly after it, as in gS Dest 1
            // Text, and without it number and role would run together.
            const std::string row = editor + " Dest " + std::to_string(a) + " ";
            // A container is 20 high and placed at 20 times its number, so row 1 lies at y 20 and
            // row 2 at y 40, with neither gap nor overlap. The other parts are children of the
            // container, each titled with the prefix and its role, and the closing tag ends the
            // row. Both rows use parameters 1 to 4 for amount, switch, sidechain source and
            // sidechain amount, so a change to one of these parameters concerns both rows.
            rows += "<smartcomponent title=\"" + row + "Container\" x=\"0\" y=\"" + std::to_string(20 * a)
                    + "\" w=\"100\" h=\"20\"><smartcomponent title=\"" + row + "Text\" x=\"0\" y=\"0\" w=\"40\" "
                    "h=\"20\"/><softbar title=\"" + row + "Amount\" param=\"1\" x=\"40\" y=\"0\" w=\"40\" h=\"20\"/>"
                    "<buttoncontrolled title=\"" + row + "OffOn\" param=\"2\" x=\"80\" y=\"0\" w=\"10\" h=\"10\"/>"
                    "<buttoncontrolled title=\"" + row + "Sidechain Source\" param=\"3\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/>"
                    "<softbar title=\"" + row + "Sidechain Amount\" param=\"4\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/>"
                    "<smartcomponent title=\"" + row + "Sidechain Amount Border\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/>"
                    "</smartcomponent>";
        }
        return rows;
    };
    // One content block serves both editors, which each have three destinations, 0 to 2. The list
    // 0, 1+1 names destinations 0 and 2; the second group has two ranges, 0 to 2 and 1 to 1, so
    // destination 1 is named twice, and it points to a parent of 0. The third group runs to
    // 999999999, far past the last destination. The for element makes groups from its counter i,
    // which is why the dests attribute there is a name and not a number.
    const std::string g63Groups = "<content><dest-group name=\"A\" dests=\"0, 1+1\"/>"
                                  "<dest-group id=\"10\" dest-from=\"0\" dest-to=\"2\" dest-from2=\"1\" dest-to2=\"1\" parent=\"0\"/>"
                                  "<dest-group dest-from=\"1\" dest-to=\"999999999\"/>"
                                  "<for src=\"i\" from=\"0\" to=\"2\"><dest-group name=\"L\" dests=\"i\"/></for></content>";
    // With a source limit of 2, a destination takes two parameters in a row: amounts at 10, 12 and
    // 14 cover 10 to 15, and sources at 20, 22 and 24 cover 20 to 25. A higher limit would make
    // these runs overlap unless the starts are moved. The three names P, Q and R match the three
    // destinations. The source editor name nobody fits no title in the document. The string ends
    // inside the open gS element, which the next statement completes.
    std::string g63Seed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<destination-editor-with-slots title=\"gS\" nb-src=\"2\" nb-dest=\"3\" src-limit=\"2\" "
        "dest-names=\"P,Q,R\" offset-x-from-source=\"-20\" source-editor-name=\"nobody\" x=\"0\" y=\"0\" "
        "w=\"120\" h=\"80\"><multiple_params param=\"10\" title=\"dest0-amount-first\"/>"
        "<multiple_params param=\"20\" title=\"dest0-src-first\"/><multiple_params param=\"12\" "
        "title=\"dest1-amount-first\"/><multiple_params param=\"22\" title=\"dest1-src-first\"/>"
        "<multiple_params param=\"14\" title=\"dest2-amount-first\"/><multiple_params param=\"24\" "
        "title=\"dest2-src-first\"/>" + g63Groups;
    // Adds the rows to gS, closes it and then writes the matrix editor whole. Two sources by three
    // destinations make 6 pairs, so amounts from 40 need up to 45 and switches from 50 up to 55,
    // and the starts, 10 apart, leave room for that. gM also gets a part titled gM OffOn, for the
    // editor and not for a row. The groups are reused unchanged, while the rows are made again
    // with the gM title, since gS titles would not belong to it.
    g63Seed += g63Rows("gS") + "</destination-editor-with-slots>"
               "<destination-editor-with-matrix title=\"gM\" nb-src=\"2\" nb-dest=\"3\" allow-hiding-dests=\"1\" "
               "dest-names=\"X,Y,Z\" x=\"0\" y=\"100\" w=\"120\" h=\"80\">"
               "<multiple_params param=\"40\" title=\"first-amount\"/><multiple_params param=\"50\" "
               "title=\"first-activated\"/><multiple_params param=\"60\" title=\"first-source-activated\"/>"
               "<smartcomponent title=\"gM OffOn\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/>" + g63Groups
               + g63Rows("gM") + "</destination-editor-with-matrix></components></rootnode>";
    Write("GuiViewBuildFuzz", "g63_destination_editors", g63Seed);
    Write("GuiXmlFuzz", "g63_destination_editors", g63Seed);
    // The names and the destinations disagree in both directions: gA has one name for three
    // destinations and gC has two names for one, while gD has no names at all. gB has the right
    // number of names, but its only row is a container without the text, amount and switch that
    // the good rows hold. gC keeps its two parameter children in order, so the names are what is
    // wrong with it.
    Write("GuiViewBuildFuzz", "g63_destination_editor_errors",
          "<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
          "<destination-editor-with-matrix title=\"gA\" nb-src=\"2\" nb-dest=\"3\" dest-names=\"a\"/>"
          "<destination-editor-with-matrix title=\"gB\" nb-src=\"2\" nb-dest=\"2\" dest-names=\"a,b\">"
          "<smartcomponent title=\"gB Dest 1 Container\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/>"
          "</destination-editor-with-matrix>"
          "<destination-editor-with-slots title=\"gC\" nb-src=\"1\" nb-dest=\"1\" dest-names=\"a,b\">"
          "<multiple_params param=\"1\" title=\"dest0-amount-first\"/>"
          "<multiple_params param=\"2\" title=\"dest0-src-first\"/></destination-editor-with-slots>"
          "<destination-editor-with-slots title=\"gD\" nb-src=\"1\" nb-dest=\"1\"/>"
          "</components></rootnode>");

    // Source editors: the slot and matrix layouts, their knob children, and the bad attributes.
    const std::string srcEdSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<source-editor-with-slots title=\"sE1\" x=\"0\" y=\"0\" w=\"200\" h=\"100\" nb-src=\"2\" nb-dest=\"2\" "
        "src-limit=\"2\" knob-size=\"20\" max-knob-per-row=\"3\" src-colors=\"red,ff00ff00\" src-tooltips=\"A,B\" "
        "src-bipolar=\"1\"><multiple_params param=\"1\" title=\"dest0-amount-first\"/>"
        "<multiple_params param=\"3\" title=\"dest0-src-first\"/><multiple_params param=\"5\" title=\"dest1-amount-first\"/>"
        "<multiple_params param=\"7\" title=\"dest1-src-first\"/>"
        "<smartcomponent title=\"sE1 Background\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" border=\"1\"/>"
        "<softknob title=\"sE1 Amount 1\" param=\"1\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
        "<softknob title=\"sE1 Amount 2\" param=\"2\" x=\"20\" y=\"0\" w=\"20\" h=\"20\"/>"
        "</source-editor-with-slots>"
        "<source-editor-with-matrix title=\"sE2\" x=\"0\" y=\"100\" w=\"200\" h=\"100\" nb-src=\"3\" nb-dest=\"2\" "
        "max-knob-per-row=\"4\" src-colors=\"red,blue,white\" src-displayed=\"2,0\">"
        "<multiple_params param=\"1\" title=\"first-amount\"/><multiple_params param=\"2\" title=\"first-activated\"/>"
        "<multiple_params param=\"3\" title=\"current-mod-src\"/><multiple_params param=\"4\" title=\"current-mod-dest\"/>"
        "<softknob title=\"sE2 Amount 1\" param=\"1\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
        "<softknob title=\"sE2 Sidechain 1\" param=\"2\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
        "</source-editor-with-matrix></components></rootnode>";
    // sE1 has two sources with two colours and two tooltips, and its parameters start at 1, 3, 5
    // and 7, two apart as the source limit of 2 requires. sE2 has three sources and three colours
    // but displays only 2,0, which skips source 1 and turns the order round. The children are tied
    // to their editor by title and by a number that starts at 1, so Amount 1 belongs to the first
    // knob. Only sE2 has a sidechain knob.
    Write("GuiViewBuildFuzz", "m_source_editors", srcEdSeed);
    Write("GuiXmlFuzz", "m_source_editors", srcEdSeed);
    // The second column holds attributes and not a whole element, since the loop below puts them
    // into a fixed matrix editor with one source and one destination. Against that single source,
    // two colours or two tooltips are one too many, and 0 knobs in a row leaves no place for it. A
    // row that tests another attribute still has to give one good colour, as the last two do, so
    // that the colours are not what is refused.
    const char* srcEdErrors[][2] = {
        {"m_source_editor_per_row", "max-knob-per-row=\"0\" src-colors=\"red\""},
        {"m_source_editor_colours", "src-colors=\"red,blue\""},
        {"m_source_editor_tooltips", "src-colors=\"red\" src-tooltips=\"a,b\""},
        {"m_source_editor_bipolar", "src-colors=\"red\" src-bipolar=\"1\""},
    };
    // The attributes go into the open tag, after the space that follows nb-dest, and the next
    // piece supplies the closing bracket. The first row so gives an editor with max-knob-per-row
    // of 0 and the colour red. The parameter child is the same for all rows. These documents are
    // well formed XML with a bad value, and they go only to the target that builds views.
    for (const auto& [name, attributes] : srcEdErrors)
        Write("GuiViewBuildFuzz", name,
              std::string("<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\">"
                          "<source-editor-with-matrix title=\"sB\" nb-src=\"1\" nb-dest=\"1\" ")
                  + attributes + "><multiple_params param=\"1\" title=\"first-amount\"/>"
                  + "</source-editor-with-matrix></components></rootnode>");
    // The modulable button: value, mod amount and feedback with its colour and images; the
    // short form; and the parameter lists it refuses.
    const char* m1ModButtonsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"150\">"
        "<modbutton title=\"m1a\" mod-color=\"FF112233\" img-assigned-on=\"NO_IMAGE\" img-assigned-off=\"\" "
        "istrigonmousedown=\"1\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"><multiple_params param=\"1\"/>"
        "<multiple_params param=\"2\"/><multiple_params param=\"3\"/></modbutton>"
        "<modbutton title=\"m1b\" param=\"1\" monostable=\"1\" x=\"50\" y=\"0\" w=\"40\" h=\"20\">"
        "<multiple_params param=\"2\"/></modbutton>"
        "<modbutton title=\"m1c\" param=\"1\" x=\"100\" y=\"0\" w=\"40\" h=\"20\"/>"
        "</components></rootnode>";
    // The three buttons go down in parameters: m1a has three children and no param attribute, m1b
    // has the attribute and one child, and m1c has the attribute alone. The number of children is
    // what tells the forms apart, so adding one to m1b or m1c changes the case. m1a writes one
    // assigned picture as NO_IMAGE and leaves the other attribute empty, two different ways to
    // give no picture.
    Write("GuiViewBuildFuzz", "m1_modbuttons", m1ModButtonsSeed);
    Write("GuiXmlFuzz", "m1_modbuttons", m1ModButtonsSeed);

    // Modulation drag and drop: a container of sources (one with its display), destinations
    // around a modulation slider, the drag targets' views, and the bad attributes.
    const std::string dragSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<source-editor-with-slots title=\"dE\" hide=\"1\" x=\"0\" y=\"150\" w=\"200\" h=\"100\" nb-src=\"2\" "
        "nb-dest=\"1\" src-limit=\"1\" src-colors=\"red,blue\"><multiple_params param=\"1\" title=\"dest0-amount-first\"/>"
        "<multiple_params param=\"3\" title=\"dest0-src-first\"/>"
        "<softknob title=\"dE Amount 1\" param=\"1\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/></source-editor-with-slots>"
        "<draggable_modulation_container title=\"dC\" x=\"0\" y=\"0\" w=\"200\" h=\"50\">"
        "<modulation_drag_source title=\"dS1\" source-index=\"1\" destination-editor-name=\"dE\" "
        "show-display-comp-on-hover=\"1\" x=\"0\" y=\"0\" w=\"40\" h=\"40\">"
        "<modulation_drag_source_display title=\"dSD\" x=\"0\" y=\"0\" w=\"40\" h=\"40\"/></modulation_drag_source>"
        "<modulation_drag_source title=\"dS2\" source-index=\"255\" monostable=\"1\" x=\"50\" y=\"0\" w=\"40\" h=\"40\"/>"
        "</draggable_modulation_container>"
        "<modulation_drag_dest title=\"dD\" dest-index=\"2 - 2\" source-editor-name=\"dE\" x=\"0\" y=\"60\" w=\"100\" h=\"40\">"
        "<softbar type=\"modulation\" title=\"dBar\" param=\"2\" x=\"0\" y=\"0\" w=\"100\" h=\"40\">"
        "<multiple_params param=\"1\" title=\"mod-amount\"/></softbar></modulation_drag_dest>"
        "<modulation_drag_dest title=\"dD2\" dest-index=\"7\" source-editor-name=\"nowhere\" x=\"0\" y=\"100\" w=\"10\" h=\"10\"/>"
        "<modulation-drag-target title=\"dT1\" x=\"100\" y=\"60\" w=\"20\" h=\"20\"/>"
        "<modulation-drag-target title=\"dT2\" view=\"smartcomponent\" timer-delay=\"0\" x=\"120\" y=\"60\" w=\"20\" h=\"20\"/>"
        "<modulation-drag-target title=\"dT3\" view=\"smartcomponentmousegroup\" timer-delay=\"-3\" x=\"140\" y=\"60\" "
        "w=\"20\" h=\"20\"/>"
        "<modulation_drag_source_display title=\"dLone\" x=\"200\" y=\"60\" w=\"20\" h=\"20\"/>"
        "</components></rootnode>";
    // dE declares one destination, so the index 2 - 2, which is 0, is the only one that fits it,
    // and dD uses it. dD2 has index 7 and an editor name that matches nothing. dS2 has source
    // index 255, the last value that fits a byte. The targets vary the view, absent and two named
    // kinds, and the delay, absent, 0 and -3. dSD lies inside its source, whereas dLone has no
    // source around it. dE is hidden but must stay, since dS1 and dD name it.
    Write("GuiViewBuildFuzz", "m_drag_and_drop", dragSeed);
    Write("GuiXmlFuzz", "m_drag_and_drop", dragSeed);
    // The index 256 is the next value after the 255 used in the document above, so the pair marks
    // both sides of the limit. The dest-index 1 + is a sum without its second term, which is a
    // different failure from a number out of range, and that row does give an editor name so that
    // nothing else is missing. The source with two displays has a good index for the same reason.
    const char* dragErrors[][2] = {
        {"m_drag_source_index", "<modulation_drag_source title=\"b\" source-index=\"256\"/>"},
        {"m_drag_source_missing_index", "<modulation_drag_source title=\"b\"/>"},
        {"m_drag_source_displays",
         "<modulation_drag_source title=\"b\" source-index=\"0\"><modulation_drag_source_display title=\"b1\"/>"
         "<modulation_drag_source_display title=\"b2\"/></modulation_drag_source>"},
        {"m_drag_dest_editor_name", "<modulation_drag_dest title=\"b\" dest-index=\"1\"/>"},
        {"m_drag_dest_index", "<modulation_drag_dest title=\"b\" dest-index=\"1 +\" source-editor-name=\"e\"/>"},
        {"m_drag_target_view", "<modulation-drag-target title=\"b\" view=\"knob\"/>"},
    };
    // The adjacent literals are joined before std::string is built, so the element pointer is
    // added to a string and not to a literal. The fragments have no bounds, which is harmless to
    // their purpose because each row is about an index, a name, a view or a number of displays.
    for (const auto& [name, element] : dragErrors)
        Write("GuiViewBuildFuzz", name,
              std::string("<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\">") + element
                  + "</components></rootnode>");

    // Local preset drop-downs: no manager binds them here, so the view stops with its error.
    const char* localPresetCombos[][2] = {
        {"lp_combo", "<localpresetcombobrowser title=\"lp\" show-save=\"1\" use-global=\"1\" custom-item=\"More\" "
                     "target-id=\"2147483647\" browser-text-color=\"00000000\" x=\"0\" y=\"0\" w=\"100\" h=\"20\"/>"},
        {"lp_combo_controlled", "<localpresetcombobrowser_controlled title=\"lpc\" param=\"1\" target-id-offset=\"-4\" "
                                "x=\"0\" y=\"0\" w=\"100\" h=\"20\"/>"},
    };
    // The two rows cover the plain and the controlled drop-down. The first has a target id of
    // 2147483647, the largest signed 32-bit number, so adding anything to it in that type would
    // overflow; the second takes a parameter and an offset of -4 in place of an id. Each has its
    // own document because the first error ends the view, and the second would never be reached
    // behind it.
    for (const auto& [name, element] : localPresetCombos)
        Write("GuiViewBuildFuzz", name,
              std::string("<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\">") + element
                  + "</components></rootnode>");
    // The multi-column file browser with its popups, columns, a row template and separators
    // (one naming no list), then the attributes it refuses.
    const char* mcbSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<message-popup title=\"MessagePopup\" x=\"0\" y=\"0\" w=\"300\" h=\"200\" hide=\"1\">"
        "<label title=\"MessagePopup Title\" x=\"0\" y=\"0\" w=\"300\" h=\"30\"/>"
        "<label title=\"MessagePopup Message\" x=\"10\" y=\"40\" w=\"280\" h=\"80\"/>"
        "<button title=\"MessagePopup Buttons 1\" x=\"10\" y=\"160\" w=\"80\" h=\"30\"/>"
        "<button title=\"MessagePopup Buttons 2\" x=\"110\" y=\"160\" w=\"80\" h=\"30\"/></message-popup>"
        "<text-input-popup title=\"TextInputPopup\" x=\"0\" y=\"0\" w=\"300\" h=\"200\" hide=\"1\">"
        "<label title=\"TextInputPopup Title\" x=\"0\" y=\"0\" w=\"300\" h=\"30\"/>"
        "<label title=\"TextInputPopup Message\" x=\"10\" y=\"40\" w=\"280\" h=\"30\"/>"
        "<textbox title=\"TextInputPopup Text Entry\" x=\"10\" y=\"80\" w=\"280\" h=\"30\" editable=\"1\"/>"
        "<button title=\"TextInputPopup Buttons 1\" x=\"10\" y=\"160\" w=\"80\" h=\"30\"/></text-input-popup>"
        "<MCBFileBrowser title=\"mF\" root-folder=\"presets\" wildcards=\".xml\" uses-factory-user-path=\"1\" "
        "ignore-folder=\"Backup\" default-item=\"presets/Factory/x.xml\" x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<multiple_params param=\"4\" title=\"selected-item-name\"/>"
        "<MCBItemseparator title=\"mS\" list-names=\"mL0;mL1;none\" x=\"0\" y=\"0\" w=\"90\" h=\"1\"/>"
        "<MCBItemseparator title=\"mS2\" is-vertical=\"1\" x=\"-1\" y=\"0\" w=\"1\" h=\"20\"/>"
        "<MCBBrowsertextitem title=\"mT\" list-names=\"mL0;mL1\" x=\"0\" y=\"0\" w=\"100\" h=\"18\" "
        "bg-color-pre-selected=\"FF303030\" image-folder=\"img\" image-extension=\".png\" image-is-background=\"1\" "
        "icon-folder=\"icons\" item-conversion-file=\"names.txt\">"
        "<smartcomponent title=\"mT_DeleteIcon\" x=\"80\" y=\"1\" w=\"16\" h=\"16\"/>"
        "<smartcomponent title=\"mT_SubMenuIcon\" x=\"60\" y=\"1\" w=\"16\" h=\"16\"/>"
        "<smartcomponent title=\"mT_ItemIcon\" x=\"0\" y=\"1\" w=\"16\" h=\"16\"/></MCBBrowsertextitem>"
        "<MCBBrowsertextitem title=\"mNone\" x=\"0\" y=\"0\" w=\"100\" h=\"18\"/>"
        "<MCBBrowserlistcontainer title=\"mL0\" x=\"0\" y=\"0\" w=\"100\" h=\"200\"/>"
        "<MCBBrowserlistcontainer title=\"mL1\" number-of-column=\"2\" x=\"100\" y=\"0\" w=\"100\" h=\"200\"/>"
        "</MCBFileBrowser></components></rootnode>";
    // Both popups are included complete, with their titled parts, because the browser is refused
    // without them, as the m_mcb_no_popups seed below covers. The template mT and the separator mS
    // name the lists mL0 and mL1 before these are declared, and part the names with semicolons,
    // not commas. The icons take the template's title with an underscore and a role. mNone has no
    // list names, so it is a row template tied to no list. The default item lies under the root
    // folder presets, and changing one path means changing the other.
    Write("GuiViewBuildFuzz", "m_multi_column_browser", mcbSeed);
    Write("GuiXmlFuzz", "m_multi_column_browser", mcbSeed);
    // The first two rows drop one of the two attributes the browser needs, the root folder or the
    // wildcards, and keep the other. The column count 2147483648 is one more than a signed 32-bit
    // integer can hold, and the flag with the value 2 is neither 0 nor 1. The row without a
    // template leaves out the popups too, so it depends on which of the two is checked first. The
    // subtypes Piano;;Organ; contain an empty entry in the middle and one after the last
    // separator.
    const char* mcbErrors[][2] = {
        {"m_mcb_no_root", "<MCBFileBrowser title=\"b\" wildcards=\".xml\"/>"},
        {"m_mcb_no_wildcards", "<MCBFileBrowser title=\"b\" root-folder=\"presets\"/>"},
        {"m_mcb_root_outside", "<MCBFileBrowser title=\"b\" root-folder=\"../..\" wildcards=\"\"/>"},
        {"m_mcb_no_popups", "<MCBFileBrowser title=\"b\" root-folder=\"presets\" wildcards=\"\" "
                            "create-user-directory=\"1\"><MCBBrowserlistcontainer title=\"l\"/></MCBFileBrowser>"},
        {"m_mcb_no_row_template", "<MCBFileBrowser title=\"b\" root-folder=\"presets\" wildcards=\"\">"
                                  "<MCBBrowserlistcontainer title=\"l\"/></MCBFileBrowser>"},
        {"m_mcb_too_many_columns", "<MCBBrowserlistcontainer title=\"l\" number-of-column=\"2147483648\"/>"},
        {"m_mcb_bad_flag", "<MCBFileBrowser title=\"b\" root-folder=\"presets\" wildcards=\"\" pre-selection=\"2\"/>"},
        {"m_mcb_toolbar_presets", "<MCBToolbarPresetBrowser title=\"t\" show-subtypes-for-types=\"Piano;;Organ;\" "
                                  "x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
                                  "<MCBBrowsertextitem title=\"r\" list-names=\"f;n\" x=\"0\" y=\"0\" w=\"150\" h=\"20\"/>"
                                  "<MCBBrowserlistcontainer title=\"f\" x=\"0\" y=\"0\" w=\"150\" h=\"200\"/>"
                                  "<MCBBrowserlistcontainer title=\"n\" x=\"150\" y=\"0\" w=\"150\" h=\"200\"/>"
                                  "</MCBToolbarPresetBrowser>"},
    };
    // Wraps the rows in the same 100 by 100 view as the other error tables. The toolbar browser is
    // 300 by 200 and so larger than its parent, with its two lists of 150 side by side filling its
    // own width. The element names here are case sensitive, as XML names are, so the capitals in
    // the table have to stay as written.
    for (const auto& [name, element] : mcbErrors)
        Write("GuiViewBuildFuzz", name,
              std::string("<rootnode><components x=\"0\" y=\"0\" w=\"100\" h=\"100\">") + element
                  + "</components></rootnode>");
}

} // namespace KeystrandSeeds
