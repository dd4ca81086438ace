// The view files' seeds of the builder basics and of every slider view and feature.
// Written by the seeds program only.

#include "fuzz/support/SeedSections.h"

#include "fuzz/support/SeedFiles.h"

#include <string>

namespace KeystrandSeeds
{

// Fills the folders of two fuzz programs, GuiXmlFuzz and GuiViewBuildFuzz, with copied fixtures
// and with XML built from the literals below. Every file ends in Write, which truncates what is
// there, so a name used twice in one folder keeps only the last bytes although gCount rises both
// times. A new seed therefore needs a name of its own within its folder. gOutput has to be set
// before the call: with an empty path the folders would land in the current working directory.
void WriteSliderSeeds()
{
    // The search goes through subfolders too, but the copy keeps only the file name, so two
    // fixtures of the same name in different subfolders end as one file. The folder has to exist
    // below the source folder, because the directory iterator throws when it can't open it. The
    // seeds written by hand have no extension and so can't collide with a copied .xml file.
    CopyFixtures("GuiXmlFuzz", "tests/jucecorvelllib/DeclarativeUI/fixtures", ".xml");
    Write("GuiXmlFuzz", "sections",
          "<rootnode><constants><double name=\"W\" value=\"4 * 2\"/><string name=\"S\" value=\"a\"/>"
          "<color name=\"c\" value=\"#FF0000/0.5\"/></constants><predefined-styles>"
          "<predefined-style title=\"b\" w=\"W\"><multiple_params param=\"1\" title=\"t\"/></predefined-style>"
          "<predefined-style title=\"d:b\" h=\"2\"/><for src=\"I\" from=\"1\" to=\"2\"><predefined-style title=\"l_I\"/></for>"
          "</predefined-styles><components><for src=\"K\" from=\"1\" to=\"2\"><knob predefined-style=\"d\" words=\"x,y\">"
          "<multiple_params param=\"K\" title=\"t\"/></knob></for></components></rootnode>");
    // The same fixtures go to the second program as well. Each program has its own folder, so the
    // equal file names don't meet.
    CopyFixtures("GuiViewBuildFuzz", "tests/jucecorvelllib/DeclarativeUI/fixtures", ".xml");
    // The parts of this view are tied by name. The label a uses template t with n=1, so the
    // template's title l_${n} becomes l_1, and that is the dest of the connect element. Changing n
    // to 2 without changing dest would leave the connection pointing at a title the document
    // doesn't have. The multi_connect has a as both source and destination. The xmlfile_component
    // only names its file; nothing in this function writes it.
    Write("GuiViewBuildFuzz", "view",
          "<rootnode><constants><double name=\"W\" value=\"40\"/></constants><templates><template id=\"t\">"
          "<attribute name=\"n\" type=\"string\"/><label title=\"l_${n}\" x=\"0\" y=\"0\" w=\"W\" h=\"PH / 2\"/></template>"
          "</templates><components x=\"0\" y=\"0\" w=\"200\" h=\"150\"><label title=\"a\" x=\"PXE\" y=\"0\" w=\"100\" h=\"100\"><template:t n=\"1\"/></label>"
          "<xmlfile_component title=\"f\" filename=\"gui_xml/builder/cells.xml\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></components><actions>"
          "<connect signal=\"Clicked\" src=\"a\" slot=\"CloseComponent\" dest=\"l_1\"/>"
          "<multi_connect signal=\"Clicked\" slot=\"Ping\"><src name=\"a\"/><dest name=\"a\"/></multi_connect>"
          "</actions></rootnode>");
    // These go into the folder that already holds the DeclarativeUI fixtures, so a file name
    // present in both places would keep the bytes copied here. File names have to stay distinct
    // across the two fixture folders for both to survive.
    CopyFixtures("GuiViewBuildFuzz", "tests/jucecorvelllib/Samples/fixtures/memory", ".xml");
    // The memory sits under sharedcomponents and the components element is empty, so the document
    // has a shared part and no visible element. The index is written as 1 + 1, which makes the
    // reader work out an expression where a plain 2 would pass as a number.
    Write("GuiViewBuildFuzz", "sample_memory",
          "<rootnode><sharedcomponents><multi_sample_memory title=\"m\" memory-index=\"1 + 1\" max-duration=\"5\">"
          "<multiple_params param=\"1\" title=\"sample-path-1\"/><multiple_params param=\"2\" title=\"gain\"/>"
          "</multi_sample_memory></sharedcomponents><components/></rootnode>");
    // The opengl-bg attribute of the components element holds k, the title of the opengl_knob
    // below it. The two have to be renamed together, or the attribute names an element that isn't
    // in the document.
    Write("GuiViewBuildFuzz", "opengl_components",
          "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"150\" opengl-bg=\"k\">"
          "<opengl_knob title=\"k\" param=\"1\" disc_color=\"red\" bipolar=\"1\" x=\"0\" y=\"0\" w=\"40\" h=\"40\"/>"
          "<copyicon title=\"c\" index=\"2\" active-circle-color=\"#FF3080FF\" hover=\"1\" x=\"50\" y=\"0\" w=\"20\" h=\"20\"/>"
          "<led title=\"l\" x=\"80\" y=\"0\" w=\"10\" h=\"10\"/></components></rootnode>");
    // Ordinary values stand beside ones at or past an edge: image-nb is 0, shift-px is -3 and
    // inner-width is a fraction. The two-parameter elements differ on purpose in what they hold:
    // double_knob has two multiple_params, double_fader only one, and the joystick has two and a
    // label as a further child. Evening them out would lose the case of the absent second
    // parameter.
    Write("GuiViewBuildFuzz", "older_sliders",
          "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
          "<knob title=\"k\" param=\"1\" image=\"knob_64.qstr\" automatic-reset-ms=\"100\" circular=\"1\" "
          "mapping=\"linear\" mapping-min=\"0\" mapping-max=\"10\" mapping-precision=\"1\" x=\"0\" y=\"0\" w=\"40\" h=\"40\"/>"
          "<fader title=\"f\" param=\"1\" style=\"kVerticalFaderAndBar\" fader-cursor-size=\"8\" cropping-min=\"2\" "
          "shift-px=\"-3\" inner-width=\"0.5\" image-nb=\"0\" x=\"50\" y=\"0\" w=\"10\" h=\"80\"/>"
          "<fader title=\"t\" param=\"2\" style=\"kDraggableText\" type-value=\"1\" discrete-value-offset=\"1\" "
          "focused-bg-color=\"#FF000000\" focused-border-color=\"red\" x=\"70\" y=\"0\" w=\"40\" h=\"20\"/>"
          "<double_knob title=\"d\" style-reverse=\"true\" x=\"120\" y=\"0\" w=\"30\" h=\"30\">"
          "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></double_knob>"
          "<double_fader title=\"e\" style=\"kHorizontalBar\" origin=\"0.5\" x=\"120\" y=\"40\" w=\"60\" h=\"10\">"
          "<multiple_params param=\"1\"/></double_fader>"
          "<hoverable_knob title=\"h\" param=\"1\" image=\"a_4.qstr\" hover-image=\"b_4.qstr\" hit-radius=\"0.5\" "
          "x=\"160\" y=\"0\" w=\"30\" h=\"30\"/>"
          "<joystick title=\"j\" image=\"pad_16.qstr\" rotate=\"1\" x=\"200\" y=\"0\" w=\"50\" h=\"50\">"
          "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><label title=\"c\"/></joystick>"
          "</components></rootnode>");
    // The slider elements, each view with a few feature types.
    const char* sliderSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"150\">"
        "<slider title=\"s1\" param=\"1\" horizontal=\"1\" drag-release-pos=\"value\" mapping-min=\"0\" "
        "mapping-max=\"10\" x=\"0\" y=\"0\" w=\"40\" h=\"40\"/>"
        "<slider title=\"s2\" view=\"softknob\" type=\"fader\" param=\"1\" fader-size=\"8\" x=\"0\" y=\"50\" "
        "w=\"40\" h=\"40\"/>"
        "<softbar title=\"s3\" param=\"1\" type=\"double\" bar-color=\"red\" inner-width=\"0.5\" x=\"50\" y=\"0\" "
        "w=\"20\" h=\"80\"><multiple_params param=\"2\" title=\"secondary\"/></softbar>"
        "<softknob title=\"s4\" param=\"1\" type=\"switch\" ring-width=\"3\" center-color=\"blue\" x=\"80\" y=\"0\" "
        "w=\"40\" h=\"40\"><multiple_params param=\"2\" title=\"Switch\"/></softknob>"
        "<softimageknob title=\"s5\" param=\"1\" x=\"130\" y=\"0\" w=\"40\" h=\"40\"/>"
        "<slidingknob title=\"s6\" param=\"1\" type=\"magnetic\" x=\"180\" y=\"0\" w=\"40\" h=\"40\">"
        "<zone from=\"0\" to=\"1\" val-from=\"0\" val-to=\"1\"/></slidingknob>"
        "<imageslider title=\"s7\" param=\"1\" image=\"NO_IMAGE\" type=\"modulation\" x=\"230\" y=\"0\" w=\"40\" h=\"40\">"
        "<multiple_params param=\"2\" title=\"mod-amount\"/></imageslider>"
        "<textslider title=\"s8\" param=\"1\" type=\"ghostfader\" fader-size=\"8\" x=\"280\" y=\"0\" w=\"40\" "
        "h=\"20\"/>"
        "<imagetextslider title=\"s9\" param=\"1\" image=\"NO_IMAGE\" type=\"constrained\" x=\"330\" y=\"0\" w=\"40\" h=\"20\">"
        "<multiple_params param=\"2\" title=\"constrain-upper\"/></imagetextslider>"
        "<curveslopeslider title=\"s10\" param=\"1\" type=\"slider\" x=\"0\" y=\"100\" w=\"40\" h=\"40\"/>"
        "</components></rootnode>";
    // A type that works with a second parameter finds it in a multiple_params child, where the
    // title says what it is for: secondary beside double, Switch beside switch, mod-amount beside
    // modulation, constrain-upper beside constrained. The magnetic type carries a zone instead.
    // When a type is changed here, its children have to change with it. s2 differs from the rest
    // in naming its view by an attribute, not by its element.
    Write("GuiViewBuildFuzz", "sliders", sliderSeed);
    // Both programs get identical bytes under the same name, as with the pairs further down.
    // Editing the literal changes both files at once, while the calls above that pass their text
    // directly reach one program only.
    Write("GuiXmlFuzz", "sliders", sliderSeed);
    // The product editor's rows: a label and a soft knob whose look comes from a style.
    const char* knobRowsSeed =
        "<rootnode><predefined-styles><predefined-style title=\"RowKnob\" ring-color=\"FF3A4656\" "
        "ring-value-color=\"FFE8A33D\" ring-rounded=\"1\" indicator-color=\"FFF2E6C9\" center-color=\"FF1B2430\" "
        "center-hover-color=\"FF222D3A\" center-radius=\"0.8\"/></predefined-styles>"
        "<components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<label title=\"r\" x=\"0\" y=\"0\" w=\"120\" h=\"40\" text=\"Volume\" text-justify=\"l\"/>"
        "<softknob title=\"k\" param=\"1\" x=\"140\" y=\"0\" w=\"40\" h=\"40\" predefined-style=\"RowKnob\"/>"
        "</components></rootnode>";
    // The knob has no colours of its own, only the style name RowKnob, which must match the
    // style's title letter for letter. The colours are eight hex digits without a leading #, a
    // form that other seeds here mix with the # form and with names such as red, so the spellings
    // are worth keeping as they are.
    Write("GuiViewBuildFuzz", "knob_rows", knobRowsSeed);
    Write("GuiXmlFuzz", "knob_rows", knobRowsSeed);
    // The image views and the sliding knob with their own attributes.
    const char* imageViewSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
        "<softimageknob title=\"i1\" param=\"1\" center-image=\"cap.png\" center-hover-image=\"cap_hover.png\" "
        "span-hover-image=\"span.png\" bg-image-color=\"80FF0000\" span-hover-image-color=\"red\" "
        "center-image-x=\"10\" center-image-y=\"10\" center-image-w=\"-1\" x=\"0\" y=\"0\" w=\"80\" h=\"80\"/>"
        "<slidingknob title=\"i2\" param=\"1\" thumb-angle=\"0.3\" thumb-position=\"centered\" ring-angle-min=\"0\" "
        "ring-angle-max=\"0\" x=\"90\" y=\"0\" w=\"40\" h=\"40\"/>"
        "<imageslider title=\"i3\" param=\"1\" image=\"knob_64.qstr\" hover-image=\"knob_hover_64.qstr\" "
        "marker-image=\"dot_16.qstr\" marker-x=\"2\" marker-y=\"2 * 3\" marker-w=\"8\" "
        "image-mapping-table=\"0, 0.8, 1\" x=\"140\" y=\"0\" w=\"0\" h=\"0\"/>"
        "<imageslider title=\"i4\" param=\"1\" image=\"dial.qstr\" image-nb=\"-3\" "
        "image-mapping-table=\"0.5, 0.2\" x=\"200\" y=\"0\" w=\"40\" h=\"40\"/>"
        "</components></rootnode>";
    // The odd numbers are the point of these elements. i1 has a centre image width of -1, i2 has a
    // ring whose lowest and highest angle are both 0, so its range is empty, and i3 is 0 wide and
    // 0 high. The mapping table of i3 rises from 0 through 0.8 to 1, while that of i4 falls from
    // 0.5 to 0.2 and comes with an image count of -3. Tidying them into usual values would leave
    // only the plain path.
    Write("GuiViewBuildFuzz", "image_slider_views", imageViewSeed);
    Write("GuiXmlFuzz", "image_slider_views", imageViewSeed);
    // The text, digit read-out and curve views with their own attributes.
    const char* sliderViewsSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
        "<textslider title=\"t1\" param=\"1\" precision-displayed=\"1\" display-unit=\"1\" unit=\"dB\" "
        "text-for-value=\"0;Off\" text-for-value=\"1 / 2;Half;way\" span-height=\"0.3\" rounded-span=\"1\" "
        "value-marker=\"1\" fuzzy-marker-span=\"1\" text-color-hover=\"#FF00FF00\" kbd-editable=\"1\" "
        "display-arrows=\"1\" arrows-color=\"#FFFFFFFF\" arrows-hover-color=\"#FF808080\" arrows-size=\"12\" "
        "text-prefix=\"Gain \" x=\"0\" y=\"0\" w=\"80\" h=\"20\"/>"
        "<textslider title=\"t2\" param=\"1\" display-mapping=\"0\" display-tooltip=\"1\" "
        "display-param-text=\"1\" bipolar-span-equal-thickness=\"1\" x=\"0\" y=\"30\" w=\"80\" h=\"20\"/>"
        "<imagetextslider title=\"d1\" param=\"1\" image=\"NO_IMAGE\" nb-digits=\"4\" signed-digits=\"0\" "
        "display-zero-with-minus-sign=\"0\" float-precision=\"2\" image-horizontal-spacing=\"0.9\" "
        "x=\"100\" y=\"0\" w=\"60\" h=\"20\"/>"
        "<imagetextslider title=\"d2\" param=\"1\" image=\"NO_IMAGE\" nb-digits=\"1\" x=\"100\" y=\"30\" "
        "w=\"20\" h=\"0\"/>"
        "<curveslopeslider title=\"c1\" param=\"1\" rising=\"0\" margin=\"2 * 2\" curve-size=\"3\" "
        "x=\"200\" y=\"0\" w=\"40\" h=\"30\"/>"
        "</components></rootnode>";
    // Several attributes hold more than a plain number. The margin 2 * 2 is an expression worth 4,
    // and the text 1 / 2;Half;way has an expression before its first semicolon and a second
    // semicolon after it, so a split at every semicolon gives three parts and not two. d2 combines
    // a single digit with a height of 0, the smallest read-out of the set.
    Write("GuiViewBuildFuzz", "slider_views", sliderViewsSeed);
    Write("GuiXmlFuzz", "slider_views", sliderViewsSeed);
    // The fader, ghost, random fader and switch features with their own attributes.
    const char* sliderFeatureSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<slider title=\"f1\" type=\"fader\" param=\"1\" fader-size=\"10\" fader-shape=\"circle\" "
        "fader-color=\"#FFFF0000\" fader-glow-size=\"4\" fader-border-thickness=\"1\" "
        "fader-padding-width=\"-3\" enable-hit-test=\"1\" fader-tooltip-tracking=\"1\" x=\"0\" y=\"0\" "
        "w=\"20\" h=\"100\"/>"
        "<softbar title=\"f2\" type=\"ghostfader\" param=\"1\" fader-size=\"8\" fader-shape=\"moustache-box\" "
        "fader-moustache-box-external-size=\"12\" ghost-color=\"#80FFFFFF\" fader-shadow-size=\"3\" "
        "drag-release-pos=\"click\" fader-force-drag-release-pos=\"1\" x=\"30\" y=\"0\" w=\"20\" h=\"100\"/>"
        "<slider title=\"f3\" type=\"randomfader\" param=\"1\" fader-size=\"6\" rand-color=\"#400000FF\" "
        "rand-default-value=\"0.2\" triangle-random=\"1\" scaled-rand-amount=\"0\" x=\"60\" y=\"0\" w=\"20\" "
        "h=\"100\"><multiple_params param=\"2\" title=\"rand-amount\"/>"
        "<multiple_params param=\"3\" title=\"deviation\"/><multiple_params param=\"4\" title=\"rand-lock\"/>"
        "</slider>"
        "<slider title=\"f4\" type=\"fader\" param=\"1\" fader-shape=\"Circle\" x=\"90\" y=\"0\" w=\"20\" "
        "h=\"100\"/>"
        "<softknob title=\"f5\" type=\"magneticfaderswitch\" param=\"1\" fader-size=\"5\" switch-on-max=\"1\" "
        "switch-on-state=\"0.5\" switch-sensitivity=\"0.2\" tooltip-on=\"On\" tooltip-off=\"Off\" x=\"120\" "
        "y=\"0\" w=\"40\" h=\"40\"><multiple_params param=\"2\" title=\"Switch\"/></softknob>"
        "<slider title=\"f6\" type=\"switch\" param=\"1\" switch-on-min=\"1\" switch-on-max=\"1\" x=\"170\" "
        "y=\"0\" w=\"20\" h=\"100\"><multiple_params param=\"2\" title=\"Switch\"/></slider>"
        "</components></rootnode>";
    // f1 and f4 spell the shape circle and Circle, which differ in the case of one letter, and f4
    // also leaves out the fader size. f3 uses four parameters: 1 on the element itself, and 2, 3
    // and 4 through the titles rand-amount, deviation and rand-lock. The switches differ too: f5
    // sets only switch-on-max, while f6 sets both switch-on-min and switch-on-max. Making these
    // alike would drop a case.
    Write("GuiViewBuildFuzz", "slider_features", sliderFeatureSeed);
    Write("GuiXmlFuzz", "slider_features", sliderFeatureSeed);
    // Slider features with attributes of their own: steps, resets, sums, regions, colours, zones.
    const char* sliderFeatureSeed2 =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
        "<softknob title=\"f1\" param=\"1\" type=\"discretized\" steps=\"5\" x=\"0\" y=\"0\" w=\"40\" "
        "h=\"40\"/>"
        "<softknob title=\"f2\" param=\"1\" type=\"customreset\" custom-reset-value=\"0.7\" x=\"50\" y=\"0\" "
        "w=\"40\" h=\"40\"/>"
        "<softbar title=\"f3\" param=\"1\" type=\"parametersum\" sum-offset-type=\"negative\" "
        "sum-mapped-values=\"0\" x=\"100\" y=\"0\" w=\"20\" h=\"80\"><multiple_params param=\"2\" "
        "title=\"sum-base\"/><multiple_params param=\"3\" title=\"sum-offset\"/></softbar>"
        "<softbar title=\"f4\" param=\"1\" type=\"highlight\" highlight-color=\"ff00ff00\" "
        "highlight-edit-range=\"0\" highlight-display-extremities=\"0\" x=\"130\" y=\"0\" w=\"20\" h=\"80\">"
        "<multiple_params param=\"2\" title=\"highlighted-region\"/><multiple_params param=\"3\" "
        "title=\"highlight-on\"/></softbar>"
        "<softknob title=\"f5\" param=\"1\" type=\"modulation\" feedback-color=\"ff112233\" "
        "feedback-hide-main-param=\"1\" mod-color=\"ffe88723\" mod-hover-color=\"00ffffff\" x=\"160\" y=\"0\" "
        "w=\"40\" h=\"40\"><multiple_params param=\"2\" title=\"mod-amount\"/></softknob>"
        "<softknob title=\"f6\" param=\"1\" type=\"mouseupnotifier\" x=\"210\" y=\"0\" w=\"40\" h=\"40\">"
        "<multiple_params param=\"2\" title=\"secondary\"/></softknob>"
        "<softknob title=\"f7\" param=\"1\" type=\"magnetic\" x=\"260\" y=\"0\" w=\"40\" h=\"40\">"
        "<zone from=\"0.5\" to=\"0.7\" val=\"0.6\" tooltip=\"{x * 2:1} dB\"/>"
        "<zone from=\"0.1\" to=\"0.2\" val-from=\"0.1\" val-to=\"0.3\"/></softknob>"
        "</components></rootnode>";
    // f7 shows the two forms of a zone. The first gives one value, 0.6, for the whole stretch from
    // 0.5 to 0.7. The second gives a range, taking 0.1 to 0.2 onto 0.1 to 0.3, so an input stretch
    // of 0.1 covers an output stretch of 0.2. The zones are also listed with the higher one first,
    // so a reader can't count on ascending order.
    Write("GuiViewBuildFuzz", "slider_feature_inputs", sliderFeatureSeed2);
    Write("GuiXmlFuzz", "slider_feature_inputs", sliderFeatureSeed2);
    // Constraint margins, the mouse-down and mouse-up parameters, the magnetic switch.
    const char* s5ConstrainedSwitchSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
        "<slider title=\"c1\" param=\"1\" type=\"constrainedfader\" fader-size=\"6\" "
        "constrain-upper-margin=\"0.1\" constrain-lower-margin=\"-0.05\" reverse=\"1\" x=\"0\" y=\"0\" "
        "w=\"20\" h=\"80\"><multiple_params param=\"2\" title=\"constrain-upper\"/>"
        "<multiple_params param=\"3\" title=\"constrain-lower\"/></slider>"
        "<softbar title=\"c2\" param=\"1\" type=\"magneticconstrainedfader\" fader-size=\"6\" "
        "constrain-upper-margin=\"1e39\" x=\"30\" y=\"0\" w=\"20\" h=\"80\">"
        "<multiple_params param=\"2\" title=\"constrain-upper\"/><zone from=\"0.4\" to=\"0.6\" val=\"0.5\"/>"
        "</softbar>"
        "<softknob title=\"c3\" param=\"1\" type=\"constrained\" x=\"60\" y=\"0\" w=\"40\" h=\"40\">"
        "<multiple_params param=\"2\" title=\"constrain-upper\"/><multiple_params param=\"2\" "
        "title=\"constrain-lower\"/></softknob>"
        "<softknob title=\"m1\" param=\"1\" type=\"mousedownparam\" x=\"110\" y=\"0\" w=\"40\" h=\"40\">"
        "<multiple_params param=\"2\" title=\"mouse-down-param\"/></softknob>"
        "<softbar title=\"m2\" param=\"1\" type=\"magneticswitch\" switch-on-max=\"0\" "
        "switch-sensitivity=\"0\" x=\"160\" y=\"0\" w=\"20\" h=\"80\"><multiple_params param=\"2\" "
        "title=\"Switch\"/><zone from=\"0\" to=\"0.1\" val=\"0\"/></softbar>"
        "</components></rootnode>";
    // The margin 1e39 on c2 is a valid number that fits a double but not a float, whose largest
    // value is about 3.4e38, so it reaches the overflow case of a narrowing conversion. c1 has a
    // negative lower margin, and c3 ties the upper and the lower constraint to the same parameter
    // 2, so both limits always move together. m2 sets its switch sensitivity to 0.
    Write("GuiViewBuildFuzz", "s5_constrained_switch", s5ConstrainedSwitchSeed);
    Write("GuiXmlFuzz", "s5_constrained_switch", s5ConstrainedSwitchSeed);
    // The modulation compositions: key sets, dead zones, the secondary parameter, the product's look.
    const char* s3ModulationSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
        "<softbar title=\"m1\" param=\"1\" type=\"doublemodfader\" fader-size=\"10\" "
        "mod-amount-click=\"alt+right\" mod-base-click=\"shift\" mod-dead-zone=\"0.05\" mod-reverse=\"1\" "
        "mod-range-multiplier=\"2\" show-empty-amount=\"1\" mod-assign-always-on=\"1\" "
        "show-both-params=\"1\" secondary-color=\"ff00ffff\" hide-secondary-tooltip=\"0\" x=\"0\" y=\"0\" "
        "w=\"20\" h=\"80\"><multiple_params param=\"2\" title=\"mod-amount\"/><multiple_params param=\"3\" "
        "title=\"secondary\"/><multiple_params param=\"4\" title=\"mod-activated\"/></softbar>"
        "<softknob title=\"m2\" param=\"1\" type=\"talvrmodulation\" show-span-outline=\"1\" "
        "show-span-outline-on-mod-on=\"0\" bg-color=\"ff101010\" bg-color-on-mod-on=\"ff202020\" "
        "text-color-on-mod-on=\"ff404040\" x=\"40\" y=\"0\" w=\"40\" h=\"40\">"
        "<multiple_params param=\"2\" title=\"mod-amount\"/></softknob>"
        "</components></rootnode>";
    // m1 uses four parameters, its own and the three named mod-amount, secondary and
    // mod-activated, while m2 has only the mod-amount. The two click attributes of m1 differ in
    // shape: alt+right joins a key and a button with a plus sign, shift is a key alone.
    Write("GuiViewBuildFuzz", "s3_modulation_inputs", s3ModulationSeed);
    Write("GuiXmlFuzz", "s3_modulation_inputs", s3ModulationSeed);
    // Feedback histories and data blocks, hiding on the default and the varying colour.
    const char* s2FeedbackSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
        "<softknob title=\"g1\" param=\"1\" type=\"feedback\" feedback-history-size=\"4\" "
        "feedback-smooth-window=\"2\" feedback-reverse=\"1\" feedback-display-span=\"1\" x=\"0\" y=\"0\" "
        "w=\"40\" h=\"40\"><multiple_params param=\"2\" title=\"feedback\"/><multiple_params param=\"3\" "
        "title=\"assigned\"/></softknob>"
        "<softbar title=\"g2\" param=\"1\" type=\"feedback\" feedback-data-type=\"byte\" feedback-data-size=\"6\" "
        "feedback-data-offset=\"-4\" feedback-history-size=\"99999999\" hide-slider-if-not-assigned=\"1\" "
        "x=\"50\" y=\"0\" w=\"20\" h=\"80\"><multiple_params param=\"2\" title=\"feedback\"/></softbar>"
        "<softknob title=\"g3\" param=\"1\" type=\"hiddenandvarying\" hidding-color=\"ff202020\" "
        "min-alpha=\"0.3\" max-alpha=\"0.3\" alpha-origin=\"0.3\" x=\"80\" y=\"0\" w=\"40\" h=\"40\"/>"
        "<textslider title=\"g4\" param=\"1\" type=\"hiddenandvarying\" hide-component-mode=\"1\" "
        "positive-color=\"ff00ff00\" negative-color=\"ffff0000\" x=\"130\" y=\"0\" w=\"40\" h=\"20\"/>"
        "<softknob title=\"g5\" param=\"1\" type=\"magnetichiddenandvaryingfeedback\" feedback-data-size=\"6\" "
        "x=\"180\" y=\"0\" w=\"40\" h=\"40\"><zone from=\"0\" to=\"1\" val-from=\"0\" val-to=\"1\"/>"
        "<multiple_params param=\"2\" title=\"feedback\"/></softknob>"
        "<slidingknob title=\"g6\" param=\"1\" type=\"magnetichiddenandvarying\" min-alpha=\"1.2\" x=\"230\" "
        "y=\"0\" w=\"40\" h=\"40\"><zone from=\"0.4\" to=\"0.6\" val=\"0.5\"/></slidingknob>"
        "</components></rootnode>";
    // g1 keeps its smoothing window of 2 inside its history of 4, whereas g2 asks for a history of
    // 99999999 and a data offset of -4. In g3 the lowest, highest and origin alpha are all 0.3, so
    // a mapping that divides by the width of the range would divide by zero. g6 starts at 1.2,
    // above full opacity. The type of g5 runs several feature names together, and the element
    // carries the zone and the feedback parameter that go with them.
    Write("GuiViewBuildFuzz", "s2_feedback_varying", s2FeedbackSeed);
    Write("GuiXmlFuzz", "s2_feedback_varying", s2FeedbackSeed);
    // The magnetic random fader, a sum with its own result, and the older slider's horizontal
    // and icon styles.
    const char* s4SumAndRandomSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        "<slider title=\"r1\" type=\"magneticrandomfader\" param=\"1\" fader-size=\"6\" "
        "rand-color=\"#400000FF\" show-random-background=\"0\" x=\"0\" y=\"0\" w=\"20\" h=\"100\">"
        "<zone from=\"0.4\" to=\"0.6\" val=\"0.5\"/><multiple_params param=\"2\" title=\"rand-amount\"/>"
        "</slider>"
        "<textslider title=\"r2\" type=\"parametersum\" param=\"1\" sum-offset-type=\"positive\" "
        "sum-mapped-values=\"1\" reverse=\"1\" x=\"30\" y=\"0\" w=\"60\" h=\"20\">"
        "<multiple_params param=\"2\" title=\"sum-base\"/><multiple_params param=\"3\" title=\"sum-offset\"/>"
        "<multiple_params param=\"4\" title=\"sum-result\"/></textslider>"
        "<fader title=\"r3\" param=\"1\" style=\"kHorizontalBar\" origin=\"0.5\" inner-width=\"0.5\" "
        "show-ghost=\"1\" x=\"100\" y=\"0\" w=\"100\" h=\"20\"/>"
        "<fader title=\"r4\" param=\"1\" style=\"kDraggableIcon\" origin=\"1\" inner-width=\"0.25\" "
        "x=\"210\" y=\"0\" w=\"20\" h=\"100\"/>"
        "</components></rootnode>";
    // r2 adds a sum-result parameter to the base and offset that the sum in slider_feature_inputs
    // has, and takes the opposite settings, a positive offset and mapped values on. The two older
    // faders place their origin at 0.5 and at 1, the middle and the end.
    Write("GuiViewBuildFuzz", "s4_sum_and_random", s4SumAndRandomSeed);
    Write("GuiXmlFuzz", "s4_sum_and_random", s4SumAndRandomSeed);
    // Magnetic zones of every kind, mapped sensitivities and the soft knob's centre.
    const char* s1MagnetismSeed =
        "<rootnode><predefined-styles><predefined-style title=\"z\"><zone from=\"0.9\" to=\"1\" val=\"1\"/>"
        "</predefined-style></predefined-styles><components x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
        "<softknob title=\"m1\" param=\"1\" type=\"magnetic\" predefined-style=\"z\" value-wrap=\"1\" x=\"0\" "
        "y=\"0\" w=\"40\" h=\"40\"><zone from=\"0\" to=\"0.45\" val-from=\"0\" val-to=\"0.7\"/>"
        "<zone from=\"0.45\" to=\"0.55\" val=\"0.7\" skip-at-drag-start=\"1\" tooltip=\"{nval * 100:0} %\"/>"
        "<zone from=\"0.6\" to=\"0.6\" val=\"0.8\"/></softknob>"
        "<softbar title=\"m2\" param=\"1\" type=\"magneticmodulationhighlightdiscretized\" steps=\"4\" "
        "mod-dead-zone=\"0\" x=\"50\" y=\"0\" w=\"20\" h=\"80\"><zone from=\"0\" to=\"1\" val-from=\"1\" "
        "val-to=\"0\"/><multiple_params param=\"2\" title=\"mod-amount\"/>"
        "<multiple_params param=\"3\" title=\"highlighted-region\"/></softbar>"
        "<softknob title=\"m3\" param=\"1\" type=\"mapped_sensitivity\" min-sensitivity=\"0.001\" "
        "max-sensitivity=\"0.01\" sensitivity-mapping=\"linear\" bipolar-sensitivity=\"1\" x=\"80\" y=\"0\" "
        "w=\"40\" h=\"40\"/>"
        "<textslider title=\"m4\" param=\"1\" type=\"discretizedmappedsensitivity\" steps=\"3\" "
        "min-sensitivity=\"0.002\" x=\"130\" y=\"0\" w=\"60\" h=\"20\"/>"
        "<softknob title=\"m5\" param=\"1\" center-color=\"FF000000\" center-value-color=\"FFFFFFFF\" "
        "center-noise=\"1\" center-noise-texture=\"noise.png\" center-noise-alpha=\"0.5\" x=\"200\" y=\"0\" "
        "w=\"40\" h=\"40\"/></components></rootnode>";
    // m1 gets the zone of style z, 0.9 to 1, beside three of its own. The first two meet at 0.45
    // and agree there: the first ends on 0.7 and the second holds 0.7, so the value doesn't jump
    // at the join. The third runs from 0.6 to 0.6 and has no width. m2 turns its zone round, from
    // 1 down to 0. m3 gives both sensitivity limits, m4 only the lower one.
    Write("GuiViewBuildFuzz", "s1_magnetism", s1MagnetismSeed);
    Write("GuiXmlFuzz", "s1_magnetism", s1MagnetismSeed);
}

} // namespace KeystrandSeeds
