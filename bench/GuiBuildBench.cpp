// Building views from GUI XML: a widget-heavy view of 500 components (goal: under 150 ms),
// views of 200 sliders and of 200 buttons, text boxes and combo boxes, and the product's main
// view from the repository's GUI files through the product's builder; and one software frame
// of that main view. Then the product's editor as a host opens it: createView up to its first
// drawn frame (goal: under 100 ms), and one software frame of it (goal: under 2 ms CPU).

#include "bench/support/BenchFolder.h"
#include "bench/support/BenchPresets.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/widgets/displays/Spectrum/SpectrumTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/SampleBrowser/NewSampleList.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/widgets/buttons/ConfirmationButton.h"
#include "jucecorvelllib/src/widgets/displays/CustomShapedComponent.h"
#include "jucecorvelllib/src/widgets/displays/FeedbackTracer.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/CombFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/GrainShapeScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/MultiModeBiquadScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/PhaserFilterScreen.h"
#include "jucecorvelllib/src/widgets/displays/LiveClock.h"
#include "jucecorvelllib/src/widgets/displays/Oscilloscope.h"
#include "jucecorvelllib/src/widgets/displays/Spinner.h"
#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelope.h"
#include "jucecorvelllib/src/widgets/editors/adsr/VoiceModulator.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/LoopableMultipointEnvelopEditor.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/MsegRegenDrawingFeature.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveData.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionRecord.h"
#include "jucecorvelllib/src/widgets/editors/functions/ParamDataFunctionEditor.h"
#include "jucecorvelllib/src/widgets/editors/curves/ModulationCurve.h"
#include "jucecorvelllib/src/widgets/files/FileDropTarget.h"
#include "jucecorvelllib/src/widgets/rolls/FreePianoRoll.h"
#include "jucecorvelllib/src/widgets/routing/CableInput.h"
#include "jucecorvelllib/src/widgets/routing/CableManager.h"
#include "jucecorvelllib/src/widgets/routing/CableOutput.h"
#include "jucecorvelllib/src/widgets/routing/EffectPedals.h"
#include "jucecorvelllib/src/widgets/routing/ModuleManager.h"
#include "jucecorvelllib/src/widgets/routing/StackableCableInput.h"
#include "jucecorvelllib/src/widgets/routing/StackableCableOutput.h"
#include "jucecorvelllib/src/widgets/routing/StompCable.h"
#include "jucecorvelllib/src/widgets/routing/Stomps.h"
#include "jucecorvelllib/src/widgets/sliders/Cursor.h"
#include "jucecorvelllib/src/widgets/sliders/JoystickPath.h"
#include "jucecorvelllib/src/widgets/sliders/Ribbon.h"
#include "jucecorvelllib/src/widgets/text/TextLayout.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"
#include "jucecorvelllib/src/widgets/midi/CorvellToolbarMidiConfig.h"
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentResultList.h"
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentResultListHeader.h"
#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"
#include "jucecorvelllib/src/tutorials/TutoListComponent.h"
#include "jucecorvelllib/src/tutorials/TutoTextDisplay.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListHeader.h"
#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistsMenu.h"
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowser.h"
#include "basictools/resources/Resources.h"
#include "talvor/src/gui/TalvorUIBuilder.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/EditorPlugView.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"
#include "wrapperlib/src/VST3/PluginEntry.h"
#include "basictools/resources/Paths.h"
#include "tests/support/MessageThreadDrain.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;

// The panels stand four to a row, 250 apart, in rows 160 apart, so 20 of them fill the 1000 x 800
// view exactly. A twenty-first would be placed at y = 800, below the bottom edge.
constexpr int kPanels = 20;
// Row r starts at (r + 1) * (14 + 2), so the sixth starts at 96 and ends at 110, above the cells
// and the footer at the panel's lower edge.
constexpr int kRowsPerPanel = 6;

// 20 panels, each with a title, a header, 6 templated rows of 3 components and a footer:
// 20 × (1 + 1 + 18 + 1) + 80 loop cells = 500 components, with styles, loops, templates and
// layout expressions over the parent and sibling variables.
std::string WidgetHeavyView()
{
    // ROW_H and GAP are used inside the size and position expressions below, so changing a
    // constant here moves the whole layout without touching the generating loops. The template
    // takes its y from the caller, with 0 as the default, and builds its three titles from the key
    // it is given.
    std::string text = R"(<rootnode>
  <constants><double name="ROW_H" value="14"/><double name="GAP" value="2"/><string name="PREFIX" value="p"/></constants>
  <predefined-styles>
    <predefined-style title="panel" w="PW / 4 - GAP" h="PH / 5 - GAP"/>
    <predefined-style title="cell" w="PW / 3" h="ROW_H"/>
    <predefined-style title="cell-right:cell" x="PXE"/>
  </predefined-styles>
  <templates>
    <template id="row">
      <attribute name="key" type="string"/>
      <attribute name="y" type="double" default="0"/>
      <label title="${key}_name" predefined-style="cell" x="0" y="${y}"/>
      <smartcomponent title="${key}_value" predefined-style="cell-right" y="PYB"/>
      <label title="${key}_unit" predefined-style="cell-right" y="PYB"/>
    </template>
  </templates>
  <components x="0" y="0" w="1000" h="800">
)";
    for (int p = 0; p < kPanels; ++p)
    {
        // The text says PREFIX0 and not p0: the constant's name from the head of the view is left
        // for the builder to resolve, in titles and in template keys alike, which makes
        // substitution part of the measured work.
        const std::string id = "PREFIX" + std::to_string(p);
        // Column from the remainder and row from the quotient: panel 7 lands at x = 750, y = 160.
        text += "    <smartcomponent title=\"" + id + "\" predefined-style=\"panel\" x=\"" + std::to_string((p % 4) * 250)
            + "\" y=\"" + std::to_string((p / 4) * 160) + "\">\n";
        text += "      <label title=\"" + id + "_header\" x=\"0\" y=\"0\" w=\"PW\" h=\"ROW_H\"/>\n";
        // The + 1 in the expression leaves the first line to the header: row 2 is written as "(2 +
        // 1) * (ROW_H + GAP)", which is 48 with the constants above. The arithmetic stays in the
        // text so that the builder has to evaluate it.
        for (int r = 0; r < kRowsPerPanel; ++r)
            text += "      <template:row key=\"" + id + "_r" + std::to_string(r) + "\" y=\"(" + std::to_string(r)
                + " + 1) * (ROW_H + GAP)\"/>\n";
        // K runs from 1 to 4 and also stands in the title, so that the four cells of a panel get
        // different names. The cells sit side by side, a quarter of the panel wide each.
        text += "      <for src=\"K\" from=\"1\" to=\"4\"><label title=\"" + id
            + "_cell_K\" x=\"(K - 1) * PW / 4\" y=\"PH - ROW_H\" w=\"PW / 4\" h=\"ROW_H\"/></for>\n";
        text += "      <smartcomponent title=\"" + id + "_footer\" x=\"0\" y=\"PH - GAP\" w=\"PW\" h=\"GAP\"/>\n";
        text += "    </smartcomponent>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

/** What a built view lacks of what its fixture builds it for; empty when it lacks nothing. */
using ViewCheck = std::function<std::string(const UIBuilder&)>;

/** Builds the view file `path` once per iteration, each time on a new root with the builder
    that `make` returns for it; counts the components of the last build. The first build is
    checked with `check`, so that a fixture that went stale is not timed as if it worked. */
template <typename MakeBuilder>
void BuildEachIteration(benchmark::State& state, const std::string& path, MakeBuilder make,
                        const ViewCheck& check = {})
{
    // Declared outside the loop so that the value of the last successful build is still there when
    // the counter is written.
    std::size_t components = 0;
    // An empty std::function is false, so a caller without a check starts out as already checked.
    // Calling an empty function would throw.
    bool checked = !check;
    for (auto _ : state)
    {
        // Root and builder live for one iteration, so taking the whole tree down again is part of
        // the measured time. The builder is declared after the root it points to and is therefore
        // destroyed first.
        SmartComponent root("root");
        const auto builder = make(&root);
        const ViewBuildResult built = TryBuildUI(*builder, path);
        if (built.Failed())
        {
            // SkipWithError does not leave the loop by itself, hence the break. The counter after
            // the loop is still written, with the count of the last build that worked, or 0 if
            // none did.
            state.SkipWithError(built.mError.c_str());
            break;
        }
        if (!checked)
        {
            // Set before the check runs, so there is one check per call of this function. Google
            // Benchmark may call a benchmark several times with growing iteration counts, and each
            // such call checks its first build again.
            checked = true;
            if (const std::string lacking = check(*builder); !lacking.empty())
            {
                state.SkipWithError(lacking.c_str());
                break;
            }
        }
        components = builder->GetShared().mComponents.size() - 1;
        // Reading something from the finished tree keeps the build observable, so that the
        // optimizer cannot treat it as work without a result.
        benchmark::DoNotOptimize(root.getNumChildComponents());
    }
    state.counters["components"] = static_cast<double>(components);
}

void BM_BuildWidgetHeavyView(benchmark::State& state)
{
    KeystrandBench::BenchFolder folder("keystrand-guibuild");
    const std::string path = (folder.Path() / "view.xml").string();
    // The temporary stream is closed, and so flushed, at the end of this statement. A named stream
    // that was still open during the build could leave the builder with a truncated file.
    std::ofstream(path) << WidgetHeavyView();
    // No parameter is bound in this view, so the plain library builder is enough and no model is
    // needed.
    BuildEachIteration(state, path, [](SmartComponent* root) { return std::make_unique<BasicUIBuilder>(root); });
}
BENCHMARK(BM_BuildWidgetHeavyView)->Unit(benchmark::kMillisecond);

/** The views' timers and fonts want JUCE running; it stays up until the process ends. */
void KeepJuceRunning()
{
    // A function-local static makes the first call start JUCE and turns later calls into no-ops,
    // so a fixture can call this without knowing which ran before it. The object is never deleted,
    // so no destructor shuts JUCE down between benchmarks or at exit.
    static const auto* juce = new juce::ScopedJuceInitialiser_GUI();
    (void) juce;
}

// Several views share this grid. 10 rows of 20 widgets at a pitch of 50 fill a view of 1000 x 500
// exactly, so a change of either count also calls for a change of the sizes written in their XML.
constexpr int kSliderRows = 10;
constexpr int kSlidersPerRow = 20;
// The styles the slider fixtures use, and the opening of their component list.
constexpr const char* kSliderViewHead = R"(<rootnode>
  <predefined-styles>
    <predefined-style title="knob" ring-color="FF3A4656" ring-value-color="FFE8A33D" center-color="FF1B2430"/>
    <predefined-style title="zones"><zone from="0" to="0.45" val-from="0" val-to="0.5"/>
      <zone from="0.45" to="0.55" val="0.5"/><zone from="0.55" to="1" val-from="0.5" val-to="1"/></predefined-style>
  </predefined-styles>
  <components x="0" y="0" w="1000" h="500">
)";

// 10 rows of 20 sliders: soft knobs and soft bars alone and with features, the plain slider
// taking its view from an attribute, each bound to one of 9 parameters, styled or not.
std::string SliderWidgetsView()
{
    // Each entry is a tag with its attributes but without the angle brackets; the loop below adds
    // the opening bracket, title, parameter and bounds, and closes the element. An entry must
    // therefore have no children. The five kinds take turns, 40 of each among 200.
    static const char* const kElements[] = {
        R"(softknob ring-width="3" indicator-color="FFFFFFFF")",
        R"(softbar)",
        R"(softknob predefined-style="knob")",
        R"(slider view="softknob" type="magnetic" predefined-style="zones")",
        R"(softbar type="mapped_sensitivity")",
    };
    std::string text = kSliderViewHead;
    // A running number over both loops picks the kind by n % 5 and the parameter by n % 9 + 1. As
    // 5 and 9 share no factor, the pairing repeats after 45 sliders, so each kind is built on each
    // of the nine parameters.
    int n = 0;
    for (int r = 0; r < kSliderRows; ++r)
        for (int c = 0; c < kSlidersPerRow; ++c, ++n)
            text += "    <" + std::string(kElements[n % std::size(kElements)]) + " title=\"s" + std::to_string(n)
                + "\" param=\"" + std::to_string(n % 9 + 1) + "\" x=\"" + std::to_string(c * 50) + "\" y=\""
                + std::to_string(r * 50) + "\" w=\"44\" h=\"44\"/>\n";
    return text + "  </components>\n</rootnode>\n";
}

/** Builds `view` once per iteration with the library builder over `model`; the first build
    is checked with `check`. */
void BuildViewOnModel(benchmark::State& state, const std::string& view, KeystrandTest::TestParameterModel& model,
                      const ViewCheck& check = {})
{
    // Called before the first component exists, since fonts and timers of the widgets need JUCE
    // running.
    KeepJuceRunning();
    KeystrandBench::BenchFolder folder("keystrand-guibuild-bound");
    const std::string path = (folder.Path() / "view.xml").string();
    std::ofstream(path) << view;
    // The lambda keeps a reference to the model, which belongs to the caller and outlives the
    // loop. The builders come and go with each iteration while the parameters behind them stay the
    // same, so filling the model is never part of the time.
    BuildEachIteration(
        state, path,
        [&model](SmartComponent* root) {
            return std::make_unique<KeystrandTest::ModelBuilder<BasicUIBuilder>>(root, model);
        },
        check);
}

/** Builds `view` once per iteration with the library builder over a model of parameters
    1 to `parameters`, and the discrete ones of `items` with their value texts. */
void BuildBoundView(benchmark::State& state, const std::string& view, std::int32_t parameters,
                    const std::map<std::int32_t, std::vector<std::string>>& items = {})
{
    KeystrandTest::TestParameterModel model;
    // Indexing creates the entry, so this loop decides which parameters exist for the view. With 0
    // parameters it does nothing and the model stays empty.
    for (std::int32_t id = 1; id <= parameters; ++id)
        model.mParameters[id].mName = "P" + std::to_string(id);
    // Runs after the numbered parameters and may go beyond them: the input widgets ask for 6 and
    // pass items for 7 and 8, which are created here. For an id already present the name is
    // written again unchanged and the texts are added.
    for (const auto& [id, texts] : items)
    {
        model.mParameters[id].mName = "P" + std::to_string(id);
        model.mParameters[id].mItems = texts;
    }
    BuildViewOnModel(state, view, model);
}

void BM_BuildSliderWidgets(benchmark::State& state)
{
    // The 9 has to match the n % 9 + 1 in the view: a smaller number would leave sliders naming
    // parameters that the model does not have.
    BuildBoundView(state, SliderWidgetsView(), 9);
}
BENCHMARK(BM_BuildSliderWidgets)->Unit(benchmark::kMillisecond);

// 10 rows of 20 composed sliders: the fader, modulation, feedback, varying, switch, constraint
// and reset compositions, each with the parameters it reads beside its main one.
std::string SliderCompositionsView()
{
    // Tag and children are kept apart because the position attributes have to go between them, and
    // the element is always closed with its own end tag.
    struct Element
    {
        const char* mOpen;
        const char* mChildren;
    };
    // Ten kinds over 200 places give 20 of each. The main parameter is 1 throughout, while the
    // children bind the further ones, 2 to 6, under titles that tell the widget what each is for.
    static const Element kElements[] = {
        { R"(softbar type="fader" fader-size="6")", "" },
        { R"(softbar type="magneticfader" fader-size="6" predefined-style="zones")", "" },
        { R"(softbar type="doublemodfader" fader-size="6")",
          R"(<multiple_params param="2" title="mod-amount"/><multiple_params param="3" title="secondary"/>)" },
        { R"(softknob type="modulationdiscretized")", R"(<multiple_params param="2" title="mod-amount"/>)" },
        { R"(softknob type="feedback" feedback-history-size="8")", R"(<multiple_params param="4" title="feedback"/>)" },
        { R"(softknob type="hiddenandvarying" positive-color="FF00FF00" negative-color="FFFF0000")", "" },
        { R"(softknob type="switch")", R"(<multiple_params param="5" title="Switch"/>)" },
        { R"(softbar type="constrained")", R"(<multiple_params param="6" title="constrain-upper"/>)" },
        { R"(softknob type="discretizedmappedsensitivity")", "" },
        { R"(softknob type="customreset")", "" },
    };
    std::string text = kSliderViewHead;
    int n = 0;
    for (int r = 0; r < kSliderRows; ++r)
        for (int c = 0; c < kSlidersPerRow; ++c, ++n)
        {
            const Element& element = kElements[n % std::size(kElements)];
            // The end tag needs the bare element name, which is the text up to the first space:
            // "softbar type=..." gives "softbar". An entry must therefore have at least one
            // attribute after its name.
            const std::string tag = std::string(element.mOpen).substr(0, std::string(element.mOpen).find(' '));
            text += "    <" + std::string(element.mOpen) + " title=\"c" + std::to_string(n) + "\" param=\"1\" x=\""
                + std::to_string(c * 50) + "\" y=\"" + std::to_string(r * 50) + "\" w=\"44\" h=\"44\">"
                + element.mChildren + "</" + tag + ">\n";
        }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildSliderCompositions(benchmark::State& state)
{
    // One main parameter and the roles on 2 to 6 make six.
    BuildBoundView(state, SliderCompositionsView(), 6);
}
BENCHMARK(BM_BuildSliderCompositions)->Unit(benchmark::kMillisecond);

// 10 rows of 20 input widgets: text and icon buttons with a switch, bound and circular buttons,
// composed ibuttons, text and code boxes and combo boxes, over continuous and discrete
// parameters.
std::string InputWidgetsView()
{
    // Ten kinds, 20 of each. These elements are closed without children, so whatever a widget
    // needs has to fit in its attributes; that is why the quotes in the code box's text are
    // written as &quot;. Parameters 7 and 8 are the discrete ones, and the widgets that name them
    // count on the value texts given in the benchmark below.
    static const char* const kElements[] = {
        R"(button text="Play" bg-color="FF25303E" bg-active-color="FF3A4656" text-color="FFD0D6DE" text-color-active="FFE8A33D")",
        R"(icon-button text="Loop" icon-text="L" switch="1" switch-w="10" switch-h="10")",
        R"(buttoncontrolled param="1" state-on-value="0.75")",
        R"(circularbutton param="7" wrap="1" values-skipped="1")",
        R"(ibutton param="1" active-bg-color="FF3080FF")",
        R"(ibutton type="toggle-switch" param="8" switch-w="12" switch-h="12")",
        R"(ibutton type="icon" text="Save" icon-text="S")",
        R"(textbox text="Name" editable="1" data-type="filename")",
        R"(codebox text="key=&quot;value&quot;")",
        R"(combobox param="7" display-order="2,0,1")",
    };
    std::string text = R"(<rootnode>
  <components x="0" y="0" w="1000" h="500">
)";
    // Columns are 50 apart and the widgets 46 wide, so neighbours do not overlap.
    int n = 0;
    for (int r = 0; r < kSliderRows; ++r)
        for (int c = 0; c < kSlidersPerRow; ++c, ++n)
            text += "    <" + std::string(kElements[n % std::size(kElements)]) + " title=\"i" + std::to_string(n)
                + "\" x=\"" + std::to_string(c * 50) + "\" y=\"" + std::to_string(r * 50)
                + "\" w=\"46\" h=\"24\"/>\n";
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildInputWidgets(benchmark::State& state)
{
    // Parameter 7 needs three texts because the combo box lists its values in the order 2, 0, 1;
    // with fewer, that order would name a value that does not exist. Parameter 8 has two, for the
    // toggle switch.
    BuildBoundView(state, InputWidgetsView(), 6, { { 7, { "Tine", "Reed", "Pure" } }, { 8, { "Off", "On" } } });
}
BENCHMARK(BM_BuildInputWidgets)->Unit(benchmark::kMillisecond);

// 40 popups, one of them the text input (its text box has a fixed name), each with its
// title, message and three buttons: every build finds the parts by name and resets them.
std::string PopupsView()
{
    // Element name beside the word that ends the popup's title; the titles of the parts are then
    // built from the whole title.
    static const char* const kKinds[][2] = {
        { "message-popup", "MessagePopup" },
        { "text-input-popup", "TextInputPopup" },
    };
    std::string text = R"(<rootnode>
  <components x="0" y="0" w="1000" h="500">
)";
    for (int n = 0; n < 40; ++n)
    {
        // One popup, the second, is the text input, and the other 39 are message popups. A second
        // text input would bring a second box of the same fixed title, and a lookup by name could
        // no longer tell the two apart.
        const auto& kind = kKinds[n == 1 ? 1 : 0];
        // Popup 1 is called "p1 TextInputPopup" and its parts "p1 TextInputPopup Title", "p1
        // TextInputPopup Message" and so on. The number in front keeps the parts of different
        // popups apart.
        const std::string title = "p" + std::to_string(n) + " " + kind[1];
        text += std::string("    <") + kind[0] + " title=\"" + title + "\" x=\"100\" y=\"100\" w=\"400\" h=\"200\" hide=\"1\">\n";
        text += "      <label title=\"" + title + " Title\" x=\"0\" y=\"10\" w=\"400\" h=\"30\" fontsize=\"20\"/>\n";
        text += "      <label title=\"" + title + " Message\" x=\"20\" y=\"50\" w=\"360\" h=\"60\" fontsize=\"15\"/>\n";
        if (n == 1)
            text += R"(      <textbox title="TextInputPopup Text Entry" x="20" y="115" w="360" h="30" editable="1"/>)" "\n";
        // Buttons are numbered from 1, as their titles are, and start at x = 20, 150 and 280. The
        // last ends at 380, inside the popup's 400.
        for (int b = 1; b <= 3; ++b)
            text += "      <button title=\"" + title + " Buttons " + std::to_string(b) + "\" x=\"" + std::to_string(20 + 130 * (b - 1))
                + "\" y=\"160\" w=\"100\" h=\"30\"/>\n";
        text += std::string("    </") + kind[0] + ">\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildPopups(benchmark::State& state)
{
    // The popups read no parameter, so the model stays empty.
    BuildBoundView(state, PopupsView(), 0);
}
BENCHMARK(BM_BuildPopups)->Unit(benchmark::kMillisecond);

// 20 keyboard selectors of 88 keys (zone, root and both fades bound: every build lays out
// 88 key rectangles) beside 20 range selectors, each over its child.
std::string KeyboardSelectorsView()
{
    std::string text = R"(<rootnode>
  <components x="0" y="0" w="1100" h="1000">
)";
    // Both selectors of a pair share a row of 50 pixels, the keyboard on the left from 0 to 520
    // and the range selector on the right from 540 to 1060, so 20 pairs fill the height of 1000.
    for (int n = 0; n < 20; ++n)
    {
        const std::string y = std::to_string(n * 50);
        // The five roles bind parameters 1 to 5 by title. All 20 keyboards use the same five, so
        // the model stays small while the number of bindings grows with the view.
        text += "    <keyboardselector title=\"k" + std::to_string(n) + "\" x=\"0\" y=\"" + y
            + R"(" w="520" h="45" nb-keys="88" first-key="21" white-inactive="FF808080" white-active="FFFFFFFF" )"
              R"(black-inactive="FF202020" black-active="FF000000"><multiple_params param="1" title="FirstNote"/>)"
              R"(<multiple_params param="2" title="LastNote"/><multiple_params param="3" title="RootNote"/>)"
              R"(<multiple_params param="4" title="LowFading"/><multiple_params param="5" title="HighFading"/>)"
              "</keyboardselector>\n";
        // The selector's child carries the selector's title with "_Child" behind it, and covers
        // the same 520 x 45.
        const std::string title = "r" + std::to_string(n);
        text += "    <rangeselector title=\"" + title + "\" x=\"540\" y=\"" + y
            + R"(" w="520" h="45" param-id-start="1" param-id-stop="2" split-param-stop="6"><smartcomponent title=")"
            + title + R"(_Child" x="0" y="0" w="520" h="45"/></rangeselector>)" + "\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildKeyboardSelectors(benchmark::State& state)
{
    // Five roles of the keyboard and parameter 6 for the split end of the range selector.
    BuildBoundView(state, KeyboardSelectorsView(), 6);
}
BENCHMARK(BM_BuildKeyboardSelectors)->Unit(benchmark::kMillisecond);
// 10 rows of 20 display widgets under a message manager: shadowed and glowing buttons and
// parameter texts, each bound one registered with the parameter tooltips.
std::string DisplayWidgetsView()
{
    // Each entry runs from the element name to its end tag but lacks the last bracket. The loop
    // splits it after the name, puts title and bounds in between and adds the closing ">". A new
    // entry must keep this form, with an attribute after the name and an explicit end tag.
    static const char* const kElements[] = {
        R"(shadower radius="4" off-x="2" off-y="2"><button x="4" y="4" w="38" h="16" tooltip="Play"/></shadower)",
        R"(glower glow-thickness="4" glow-color="FFE8A33D"><button x="4" y="4" w="38" h="16"/></glower)",
        R"(paramtext param="1" param-tooltip-popup="1"></paramtext)",
    };
    std::string text = R"(<rootnode>
  <sharedcomponents><messagemanager popup-bg-color="F0101820"/></sharedcomponents>
  <components x="0" y="0" w="1000" h="500">
)";
    int n = 0;
    for (int r = 0; r < kSliderRows; ++r)
        for (int c = 0; c < kSlidersPerRow; ++c, ++n)
        {
            const std::string element = kElements[n % std::size(kElements)];
            // "paramtext param=..." splits into the name "paramtext" and the rest, which starts
            // with the space before the first attribute, so title and bounds can go between them
            // without further separators.
            const std::string tag = element.substr(0, element.find(' '));
            std::string rest = element.substr(tag.size());
            // "<button " is 8 characters long, so the title is inserted as the first attribute of
            // the inner button. The button of widget 3 becomes "d3b" beside its parent "d3". The
            // parameter text has no button, and its search ends in npos.
            if (const auto child = rest.find("<button "); child != std::string::npos)
                rest.insert(child + 8, "title=\"d" + std::to_string(n) + "b\" ");
            text += "    <" + tag + " title=\"d" + std::to_string(n) + "\" x=\"" + std::to_string(c * 50) + "\" y=\""
                + std::to_string(r * 50) + "\" w=\"46\" h=\"24\"" + rest + ">\n";
        }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildDisplayWidgets(benchmark::State& state)
{
    BuildBoundView(state, DisplayWidgetsView(), 1);
}
BENCHMARK(BM_BuildDisplayWidgets)->Unit(benchmark::kMillisecond);

// 200 labels wired by 50 groups of actions: dispatchers by index, of an OR and with generated
// slots, a data dispatcher over three parameters and a converter; every target is found by name.
std::string DispatchersView()
{
    std::string text = R"(<rootnode>
  <components x="0" y="0" w="1000" h="500">
)";
    const auto label = [](int n) { return "l" + std::to_string(n); };
    // Label 47 lands at x = 350, y = 100: 20 to a row, 50 apart both ways.
    for (int n = 0; n < 200; ++n)
        text += "    <label title=\"" + label(n) + "\" x=\"" + std::to_string(n % 20 * 50) + "\" y=\""
            + std::to_string(n / 20 * 50) + "\" w=\"46\" h=\"24\"/>\n";
    text += "  </components>\n  <actions>\n";
    // Group g owns the labels 4g to 4g + 3, so 50 groups use the 200 labels exactly: the last
    // takes 196 to 199. More groups would name labels that are not in the view.
    for (int g = 0; g < 50; ++g)
    {
        const std::string n = std::to_string(g);
        // The empty target in the middle takes up index 1 without a receiver, so the second label
        // is reached by index 2. This covers the case of a gap in the list of targets.
        text += "    <signal_dispatcher title=\"t" + n + "\" slot_transfered=\"TransfertStringToChildren\"><target title=\""
            + label(4 * g) + "\" slot=\"SetText\"/><target/><target title=\"" + label(4 * g + 1)
            + "\" slot=\"SetText\"/></signal_dispatcher>\n";
        text += "    <signal_dispatcher title=\"o" + n + "\" slot_transfered=\"OrVoid\" nb-generated-slots=\"4\"><target title=\""
            + label(4 * g + 2) + "\" slot=\"OpenComponentVoid\"/></signal_dispatcher>\n";
        text += "    <signal_dispatcher title=\"a" + n + "\" slot_transfered=\"Void_AddIdx\" nb-generated-slots=\"8\"><target title=\""
            + label(4 * g + 3) + "\" slot=\"SetHeight\"/></signal_dispatcher>\n";
        // Parameter 1 is split among the two parameters that follow it, with a stretch skipped in
        // between. This is the one action here that needs the model's three parameters.
        text += "    <data_dispatcher title=\"d" + n + "\" param=\"1\"><data_block forward_to=\"2\"/><data_block skip=\"4\"/>"
                "<data_block forward_to=\"3\" block_size=\"1\"/></data_dispatcher>\n";
        // Writes to label 4g + 1, which the first dispatcher of the group also targets, so two
        // actions resolve the same component.
        text += "    <discrete_signal_converter title=\"c" + n + "\" type=\"string\" slot=\"SetText\" dest=\"" + label(4 * g + 1)
            + "\"><child string=\"a\"/><child string=\"b\"/></discrete_signal_converter>\n";
    }
    return text + "  </actions>\n</rootnode>\n";
}

void BM_BuildDispatchers(benchmark::State& state)
{
    BuildBoundView(state, DispatchersView(), 3);
}
BENCHMARK(BM_BuildDispatchers)->Unit(benchmark::kMillisecond);

// 20 panels of the UI actions: each stacks three rows with a layout, switches two pages with a
// tabbed group, places a tag with a positioner and a relative positioner, animates a row,
// evaluates an expression over a parameter and flashes its rows; one accessibility layer walks
// every page button.
std::string UIActionsView()
{
    std::string text = R"(<rootnode>
  <components x="0" y="0" w="1000" h="800">
)";
    // Components and actions are separate sections of the file, and the components have to be
    // closed before the actions open. So the loop collects both side by side and the return
    // statement joins them.
    std::string actions;
    // One layer spans all the panels, so its opening stands before the loop, the loop adds two
    // buttons per panel, and the end tag follows in the return statement.
    std::string layer = "    <accessibilitylayer title=\"Main Layer\">\n";
    for (int p = 0; p < 20; ++p)
    {
        const std::string n = std::to_string(p);
        const std::string id = "u" + n;
        // Five panels to a row and four rows at a pitch of 200 fill 1000 x 800; panel 7 lands at x
        // = 400, y = 200.
        text += "    <smartcomponent title=\"" + id + "\" x=\"" + std::to_string(p % 5 * 200) + "\" y=\""
            + std::to_string(p / 5 * 200) + "\" w=\"190\" h=\"190\">\n";
        text += "      <smartcomponent title=\"" + id + "_rows\" x=\"0\" y=\"0\" w=\"190\" h=\"90\">\n";
        // The three rows are all placed at y = 0. Their stacking is left to the layout action
        // below, and at a height of 30 each they fill the 90 of their container.
        for (int r = 0; r < 3; ++r)
            text += "        <label title=\"" + id + "_r" + std::to_string(r) + "\" x=\"0\" y=\"0\" w=\"190\" h=\"30\"/>\n";
        text += "      </smartcomponent>\n";
        text += "      <button title=\"" + id + "_ta\" x=\"0\" y=\"100\" w=\"40\" h=\"20\"/>\n";
        text += "      <button title=\"" + id + "_tb\" x=\"50\" y=\"100\" w=\"40\" h=\"20\"/>\n";
        // Both pages have the same rectangle, since the tabbed group shows one in place of the
        // other.
        text += "      <smartcomponent title=\"" + id + "_pa\" x=\"0\" y=\"130\" w=\"90\" h=\"50\"/>\n";
        text += "      <smartcomponent title=\"" + id + "_pb\" x=\"0\" y=\"130\" w=\"90\" h=\"50\"/>\n";
        text += "      <label title=\"" + id + "_tag\" x=\"100\" y=\"130\" w=\"40\" h=\"20\"/>\n";
        text += "    </smartcomponent>\n";
        // The three rows take different height rules: the first is fixed, the second has none and
        // the last has a lower limit.
        actions += "    <layout title=\"" + id + "_layout\" component=\"" + id + "_rows\"><smartcomponent title=\"" + id
            + "_r0\" fixed-height=\"1\"/><smartcomponent title=\"" + id + "_r1\"/><smartcomponent title=\"" + id
            + "_r2\" min-height=\"10\"/></layout>\n";
        // Ties each button to its page by name: "_ta" to "_pa" and "_tb" to "_pb". The titles come
        // from the components written above, so renaming one there breaks the pair here.
        actions += "    <tabbed_group title=\"" + id + "_tabs\"><controller control=\"" + id + "_ta\" component=\"" + id
            + "_pa\"/><controller control=\"" + id + "_tb\" component=\"" + id + "_pb\"/></tabbed_group>\n";
        actions += "    <positionner title=\"" + id + "_pos\" parent=\"" + id + "\"><layout name=\"a\"><component name=\"" + id
            + "_tag\" x=\"PW - 50\" y=\"PH / 2\" hide=\"0\"/></layout><layouts><item name=\"a\"/></layouts></positionner>\n";
        actions += "    <relative-positionner title=\"" + id + "_rel\" comp=\"" + id + "_tag\"><condition reference_comp=\"" + id
            + "_pa\" direction=\"bottom\" offset=\"0.5\"/></relative-positionner>\n";
        actions += "    <component-animator title=\"" + id + "_anim\" component=\"" + id + "_rows\" horizontal=\"1\"><smartcomponent title=\""
            + id + "_r1\" time-ms=\"100\" nb-step=\"10\" initial-pos-x=\"-0.5\" final-pos-x=\"0\"/></component-animator>\n";
        // v is bound to parameter 1 through normVal(1), which is the reason the model needs a
        // parameter at all. With a value of 0.5 the expression gives 2.
        actions += "    <expression title=\"" + id + "_expr\" evaluate=\"${v} * 2 + 1\" type=\"double\" v=\"normVal(1)\"/>\n";
        actions += "    <component-flasher title=\"" + id + "_flash\" refresh-rate=\"30\" fade-in=\"100\" hold=\"100\" fade-out=\"100\" "
                   "flash-color=\"80FFFFFF\"><smartcomponent title=\"" + id + "_r0\" flash-type=\"bg-color\"/></component-flasher>\n";
        // The spoken names carry the panel number, so the 40 buttons of the layer can be told
        // apart.
        layer += "      <smartcomponent title=\"" + id + "_ta\" name=\"Page A " + n + "\"/><smartcomponent title=\"" + id
            + "_tb\" name=\"Page B " + n + "\"/>\n";
    }
    return text + "  </components>\n  <actions>\n" + actions + layer + "    </accessibilitylayer>\n  </actions>\n</rootnode>\n";
}

void BM_BuildUIActions(benchmark::State& state)
{
    BuildBoundView(state, UIActionsView(), 1);
}
BENCHMARK(BM_BuildUIActions)->Unit(benchmark::kMillisecond);
// 20 piano rolls of 16 rows x 32 steps over data parameters of zeros: the grids, the play head
// and the track lengths, with the parameter checks and the look-and-edit attributes.
constexpr std::int32_t kRollRows = 16;
// The view writes its rows-count="16" and steps-count="32" as plain text, so these two constants
// have to be changed together with it. The sizes of the data blocks are computed from them.
constexpr std::int32_t kRollSteps = 32;

// Adds the data interface to the ordinary test controller in one object, so that a widget that
// holds the controller can also reach the bytes behind it.
class PianoRollBenchController : public KeystrandTest::TestParameterController,
                                 public Corvell::JuceCorvellLib::DeclarativeUI::IDataParameterController
{
public:
    using TestParameterController::TestParameterController;
    // The ids follow the order of kRoles in PianoRollsView: 2 and 3 are the play head's positions,
    // 4 to 6 the three grids and 7 the track lengths. The running switch (1), the polyrhythm (8)
    // and the on/off role (9) are ordinary parameters.
    bool IsDataParameter() const override { return GetParamId() >= 2 && GetParamId() <= 7; }
    // The value travels as bytes, so the text form has nothing to give.
    std::string GetValueData() const override { return {}; }
    std::vector<std::uint8_t> GetValueBytes() const override
    {
        // The grids hold one float per cell, 4 * 16 * 32 = 2048 bytes. The other data parameters
        // hold one float per row, 4 * 16 = 64 bytes. A block that is too short for its role would
        // not describe all the rows or cells of the roll.
        const bool grid = GetParamId() >= 4 && GetParamId() <= 6;
        return std::vector<std::uint8_t>(sizeof(float) * (grid ? kRollRows * kRollSteps : kRollRows), 0);
    }
};

class PianoRollBenchModel : public KeystrandTest::TestParameterModel
{
public:
    // The component is not needed and stays unnamed; the controller takes the model, the id and
    // the view to notify.
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        return std::make_unique<PianoRollBenchController>(*this, paramId, view);
    }
};

std::string PianoRollsView()
{
    // The position in this list decides the parameter id, counted from 1. PianoRollBenchController
    // tells data from plain parameters, and grids from rows, by these ids, so a role may not be
    // moved or inserted without changing its ranges as well.
    static const char* const kRoles[] = {"IsRunning",  "PositionPointerCurrentStep", "PositionPointerInStep",
                                         "SequencerState", "SequencerParam1State", "SequencerParam2State",
                                         "TrackLength", "SequencerPolyrhythm", "OnOff"};
    std::string text = "<rootnode>\n  <components x=\"0\" y=\"0\" w=\"1000\" h=\"500\">\n";
    for (int n = 0; n < 20; ++n)
    {
        // Four rolls to a row at a pitch of 250 x 100 make five rows, which fill the 1000 x 500
        // view.
        text += "    <pianoroll title=\"r" + std::to_string(n) + "\" rows-count=\"16\" steps-count=\"32\" "
            "multi-select=\"1\" color-key-rows=\"1\" bg-dark=\"FF202020\" x=\"" + std::to_string((n % 4) * 250)
            + "\" y=\"" + std::to_string((n / 4) * 100) + "\" w=\"240\" h=\"90\">";
        for (int k = 0; k < 9; ++k)
            text += "<multiple_params param=\"" + std::to_string(k + 1) + "\" title=\"" + kRoles[k] + "\"/>";
        text += "</pianoroll>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildPianoRolls(benchmark::State& state)
{
    KeepJuceRunning();
    KeystrandBench::BenchFolder folder("keystrand-guibuild-pianorolls");
    const std::string path = (folder.Path() / "view.xml").string();
    std::ofstream(path) << PianoRollsView();
    PianoRollBenchModel model;
    // Uses a model type of its own, whose controllers answer with the zeroed blocks; the model
    // outlives the builders that the lambda makes.
    BuildEachIteration(state, path, [&model](SmartComponent* root) {
        return std::make_unique<KeystrandTest::ModelBuilder<BasicUIBuilder>>(root, model);
    });
}
BENCHMARK(BM_BuildPianoRolls)->Unit(benchmark::kMillisecond);

// 10 rows of 10 free piano rolls, each followed by its velocity roll, on one note block
// parameter (1) and one track length parameter (2).
std::string FreeRollsView()
{
    std::string text = R"(<rootnode><components x="0" y="0" w="1000" h="1000">)";
    for (int n = 0; n < 100; ++n)
    {
        const std::string x = std::to_string((n % 10) * 100);
        const std::string y = std::to_string((n / 10) * 100);
        const std::string name = "r" + std::to_string(n);
        // The velocity roll names its piano roll in free-piano-roll and is written after it, so
        // the roll it refers to comes first in the file. It starts 62 below the cell's top: 60 for
        // the roll and a gap of 2, and with its height of 34 it ends at 96 of 100.
        text += R"(<freepianoroll title=")" + name + R"(" x=")" + x + R"(" y=")" + y
            + R"(" w="96" h="60" rows-count="24" track-max-length="16"><multiple_params param="1" title="Data"/>)"
              R"(<multiple_params param="2" title="TrackLength"/></freepianoroll>)"
              R"(<freevelocityroll title="v)" + std::to_string(n) + R"(" free-piano-roll=")" + name + R"(" x=")" + x
            + R"(" y=")" + std::to_string((n / 10) * 100 + 62) + R"(" w="96" h="34" track-max-length="16"/>)";
    }
    return text + "</components></rootnode>\n";
}

void BM_BuildFreeRolls(benchmark::State& state)
{
    KeepJuceRunning();
    KeystrandBench::BenchFolder folder("keystrand-guibuild-freerolls");
    const std::string path = (folder.Path() / "view.xml").string();
    std::ofstream(path) << FreeRollsView();
    KeystrandTest::FeatureParameterModel model;
    model.mParameters[1].mName = "Notes";
    // A zeroed block of the full structure size, so that a roll reads a complete block. Taking the
    // size from the type keeps the fixture right when the structure changes.
    model.mExtras[1].mData = std::vector<std::uint8_t>(sizeof(Corvell::JuceCorvellLib::FreeRollNoteBlock), 0);
    model.mParameters[2].mName = "Length";
    // 16 values to match track-max-length="16" in the view. The texts are the same because their
    // number is what counts here.
    model.mParameters[2].mItems = std::vector<std::string>(16, "step");
    BuildEachIteration(state, path, [&model](SmartComponent* root) {
        return std::make_unique<KeystrandTest::ModelBuilder<BasicUIBuilder>>(root, model);
    });
}
BENCHMARK(BM_BuildFreeRolls)->Unit(benchmark::kMillisecond);

// 20 result lists of 500 two-column rows with their headers: construction, load, layout, a
// selection change and one software paint of the visible rows each.
class BenchRows : public Corvell::JuceCorvellLib::ISRows
{
public:
    // The rows are generated on demand and not stored, so the benchmark measures the list and not
    // the filling of a table. The same 500 is the upper limit in GetCell.
    int GetRowCount() const override { return 500; }
    std::string GetCell(int row, int column) const override
    {
        // Row 7 reads "Preset 7" in the first column and "Bank 7" in the other. A row outside the
        // range gives an empty text and no error.
        return row >= 0 && row < 500 ? (column == 0 ? "Preset " : "Bank ") + std::to_string(row) : std::string();
    }
};

class BenchList : public Corvell::JuceCorvellLib::ResultList
{
public:
    // Takes the place of what a view file would set up: the columns are protected members, so a
    // derived class has to size them. Two match the two kinds of text in BenchRows::GetCell.
    BenchList(Corvell::JuceCorvellLib::ISRows* rows, const Corvell::JuceCorvellLib::ResultListAttributes& attributes)
        : ResultList("L", attributes, rows)
    {
        mColumns.resize(2);
    }
};

class BenchHeader : public Corvell::JuceCorvellLib::ResultListHeader
{
public:
    explicit BenchHeader(const Corvell::JuceCorvellLib::ResultListAttributes& attributes)
        : ResultListHeader("H", attributes)
    {
        // As many columns as the list below it, since header and rows show the same table. The
        // second offers two choices of what to display.
        mColumns.resize(2);
        mColumns[0].SetChoices({ "NAME" });
        mColumns[1].SetChoices({ "DESIGNER", "BANK" });
    }
};

void BM_BuildResultLists(benchmark::State& state)
{
    // JUCE counts these initialisers. When KeepJuceRunning already holds one, this one changes
    // nothing; when the benchmark runs alone, it starts JUCE here and shuts it down at the end of
    // the function, after the image declared later is gone.
    const juce::ScopedJuceInitialiser_GUI gui;
    Corvell::JuceCorvellLib::ResultListAttributes attributes;
    attributes.mFontName = "bench-missing-font.ttf";
    attributes.mFontSize = 12.0f;
    attributes.mTitleFontSize = 14.0f;
    attributes.mRowHeight = 18.0f;
    attributes.mBgActiveColour = 0xff2060c0;
    BenchRows rows;
    // One image for the whole run, so that its allocation is not timed. It is not cleared between
    // lists, and each paint goes over the one before.
    juce::Image image(juce::Image::ARGB, 300, 400, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        for (int k = 0; k < 20; ++k)
        {
            // Built, laid out, painted and destroyed within the inner loop, so one iteration
            // stands for 20 complete lists and headers.
            BenchList list(&rows, attributes);
            list.mDeclaredW = 300;
            list.setBounds(0, 0, 300, 400);
            // No view builder is at work here, so the fixture makes the calls itself that follow
            // the loading of a view: first the step that finishes the construction, then the
            // layout. Both need the bounds set above.
            list.UpdateAfterChildrenLoading();
            list.UpdateChildrenBounds();
            // Two neighbouring rows, different ones for each list: list 3 selects rows 3 and 4.
            list.SetSelection({ k, k + 1 }, true);
            BenchHeader header(attributes);
            header.setBounds(0, 0, 300, 30);
            header.UpdateAfterChildrenLoading();
            header.UpdateChildrenBounds();
            juce::Graphics g(image);
            // Limits the drawing to the visible area, so rows outside it cost no pixels.
            g.reduceClipRegion(0, 0, 300, 400);
            list.paintEntireComponent(g, false);
            // Drawn after the list and into the same top left corner, since no parent component
            // places the two one below the other.
            header.paintEntireComponent(g, false);
        }
    }
}
BENCHMARK(BM_BuildResultLists)->Unit(benchmark::kMillisecond);

// A grid of plain and synced time rulers, long enough for the synced paint to matter.
std::string TimeRulersView()
{
    std::string text = "<rootnode>\n  <components x=\"0\" y=\"0\" w=\"1000\" h=\"500\">\n";
    for (int r = 0; r < kSliderRows; ++r)
    {
        // Starts with the quote that closes the title and ends after the height, so both kinds of
        // ruler can put it behind their title and go on with their own attributes.
        const std::string position = "\" x=\"0\" y=\"" + std::to_string(r * 50) + "\" w=\"1000\" h=\"48\"";
        // Even rows are plain rulers and odd rows synced ones, five of each.
        text += r % 2 == 0 ? "    <timeruler title=\"t" + std::to_string(r) + position
                                 + " max_time=\"600\" ruler_height=\"24\" zoom_reset=\"1\"/>\n"
                           : "    <syncedtimeruler title=\"t" + std::to_string(r) + position
                                 + " ruler_height=\"24\" length=\"4096\" resolution=\"16\"/>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildTimeRulers(benchmark::State& state)
{
    // Rulers take no parameter, so the model stays empty.
    BuildBoundView(state, TimeRulersView(), 0);
}
BENCHMARK(BM_BuildTimeRulers)->Unit(benchmark::kMillisecond);

// b6: a view of level meters of each kind, bound to one parameter.
std::string VuMetersView()
{
    // The entries come in two forms: the first has attributes alone, the others bring children or
    // an end tag but no final bracket. The loop has to finish each form in its own way.
    static const char* const kElements[] = {
        R"(vumeter param="1" show-peak="1")",
        R"(softvumeter param="1" peak-cursor-size="2"><optionalcolor threshold="-20" color="FFFFFF00"/><optionalclippingcolor color="FFFF0000"/></softvumeter)",
        R"(vumeterpeak param="1"></vumeterpeak)",
    };
    std::string text = R"(<rootnode><components x="0" y="0" w="1000" h="500">
)";
    int n = 0;
    for (int r = 0; r < kSliderRows; ++r)
        for (int c = 0; c < kSlidersPerRow; ++c, ++n)
        {
            const std::string element = kElements[n % std::size(kElements)];
            const std::string tag = element.substr(0, element.find(' '));
            const std::string rest = element.substr(tag.size());
            // An entry with an end tag inside needs just the last ">", one without has to be
            // closed with "/>". The wrong ending would make the file malformed XML.
            const bool closed = rest.find("</") != std::string::npos;
            text += "    <" + tag + " title=\"m" + std::to_string(n) + "\" x=\"" + std::to_string(c * 50) + "\" y=\""
                + std::to_string(r * 50) + "\" w=\"46\" h=\"24\"" + rest + (closed ? ">\n" : "/>\n");
        }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildVuMeters(benchmark::State& state)
{
    BuildBoundView(state, VuMetersView(), 1);
}
BENCHMARK(BM_BuildVuMeters)->Unit(benchmark::kMillisecond);


// 50 pads with pins, 50 vocal filters, 50 rows of twelve partials and 50 step sequencers of
// eight faders.
std::string PadsAndSequencersView()
{
    std::string text = R"(<rootnode>
  <components x="0" y="0" w="1000" h="500">
)";
    // All 50 sets are written to the same places, on top of each other, because the benchmark
    // times the build and not the drawing. The names carry the number n, which keeps their parts
    // apart.
    for (int n = 0; n < 50; ++n)
    {
        const std::string pad = "xy" + std::to_string(n);
        // The pin belongs to its pad by title: "xy3 Pin" goes with "xy3". The pad reads two
        // parameters by position, without titles.
        text += "    <xypad title=\"" + pad + "\" x=\"0\" y=\"0\" w=\"200\" h=\"100\"><multiple_params param=\"1\"/>"
                "<multiple_params param=\"2\"/><smartcomponent title=\"" + pad + " Pin\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/></xypad>\n";
        text += "    <vocalfilter title=\"v" + std::to_string(n) + "\" x=\"200\" y=\"0\" w=\"100\" h=\"100\">"
                "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></vocalfilter>\n";
        const std::string row = "ps" + std::to_string(n);
        // The first parameter, 3, is the selection itself; the twelve that follow belong to the
        // partials, so their order matters.
        text += "    <partialselector title=\"" + row + "\" partial-default-color=\"ff202020\" x=\"300\" y=\"0\" w=\"240\" h=\"20\">"
                "<multiple_params param=\"3\"/>";
        // The partials take the parameters 2 and 1 in turn, since k % 2 + 1 gives 2 for the first.
        // Two parameters are enough for twelve bindings.
        for (int k = 1; k <= 12; ++k)
            text += "<multiple_params param=\"" + std::to_string(k % 2 + 1) + "\"/>";
        // The twelve items are titled by number from 1, "ps0_Item_1" to "ps0_Item_12", and at 20
        // pixels each fill the row's 240.
        for (int k = 1; k <= 12; ++k)
            text += "<smartcomponent title=\"" + row + "_Item_" + std::to_string(k) + "\" x=\"" + std::to_string(20 * (k - 1))
                + "\" y=\"0\" w=\"20\" h=\"20\"/>";
        text += "</partialselector>\n";
        const std::string sequencer = "sq" + std::to_string(n);
        text += "    <step-sequencer title=\"" + sequencer + "\" max-step=\"8\" link=\"0\" accent=\"0\" x=\"540\" y=\"0\" "
                "w=\"160\" h=\"100\"><multiple_params param=\"1\"/><multiple_params param=\"2\"/>";
        // Eight faders for max-step="8", each 20 wide, fill the sequencer's 160. They are children
        // without a number attribute, so their order in the file is their order as steps.
        for (int k = 0; k < 8; ++k)
            text += "<fader title=\"" + sequencer + "f" + std::to_string(k) + "\" param=\"" + std::to_string(k % 2 + 1)
                + "\" style=\"kVerticalFader\" x=\"" + std::to_string(20 * k) + "\" y=\"0\" w=\"20\" h=\"100\"/>";
        text += "</step-sequencer>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildPadsAndSequencers(benchmark::State& state)
{
    // "none" comes first and the numbers 1 to 12 follow, which makes 13 values: one for no
    // selection and one for each item of the row.
    std::vector<std::string> partials { "none" };
    for (int k = 1; k <= 12; ++k)
        partials.push_back(std::to_string(k));
    BuildBoundView(state, PadsAndSequencersView(), 2, { { 3, partials } });
}
BENCHMARK(BM_BuildPadsAndSequencers)->Unit(benchmark::kMillisecond);

// 50 histograms of 16 bars, 50 curve views and 50 curve editors with every role.
std::string CurveEditorsView()
{
    // Each histogram repeats this text of 16 bindings, which is built once before the loop.
    std::string bars;
    for (int k = 1; k <= 16; ++k)
        bars += "<multiple_params param=\"" + std::to_string(k) + "\"/>";
    std::string roles;
    const char* roleNames[] = { "Curve", "Tracking", "Remanence", "Quantization", "Active" };
    // The roles take the parameters 1 to 5, which the first bars of the histogram use too. Sharing
    // them is harmless, because nothing in this view changes a value.
    for (int k = 0; k < 5; ++k)
        roles += "<multiple_params param=\"" + std::to_string(k + 1) + "\" title=\"" + roleNames[k] + "\"/>";
    std::string text = "<rootnode>\n  <components x=\"0\" y=\"0\" w=\"600\" h=\"200\">\n";
    for (int n = 0; n < 50; ++n)
    {
        // Begins with the number that completes a title and closes the quote behind it, so "hg" +
        // at gives title="hg7" and the shared bounds. The x is left out because it differs for
        // each of the three kinds.
        const std::string at = std::to_string(n) + "\" y=\"0\" w=\"200\" h=\"100\" ";
        text += "    <histogram title=\"hg" + at + "x=\"0\" signed=\"1\">" + bars + "</histogram>\n";
        text += "    <curve-small-view title=\"cv" + at + "x=\"200\" color=\"FF40C0FF\">" + roles + "</curve-small-view>\n";
        text += "    <curve-editor title=\"ce" + at + "x=\"400\" glow-size=\"0.5\">" + roles + "</curve-editor>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildCurveEditors(benchmark::State& state)
{
    // The histogram has the highest id, 16; the other two kinds stay within the first five.
    BuildBoundView(state, CurveEditorsView(), 16);
}
BENCHMARK(BM_BuildCurveEditors)->Unit(benchmark::kMillisecond);

// Equaliser displays in their three editing modes, without streams: the creator's role
// assignment and the filter layer's attributes.
std::string EqEditorsView()
{
    // Writes one role binding; the titles are what the display uses to tell frequencies, gains and
    // curves apart.
    const auto param = [](int id, const char* title) {
        return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + title + "\"/>";
    };
    const char* eqNames[] = { "Low Shelf Frequency", "Low Shelf Gain", "Low Shelf Curve", "Bell Frequency", "Bell Gain",
                              "Bell Q", "High Shelf Frequency", "High Shelf Gain", "High Shelf Curve" };
    std::string eqRoles;
    // Nine roles on the parameters 1 to 9, three for each band. The tenth parameter is added
    // separately as the edited band.
    for (int k = 0; k < 9; ++k)
        eqRoles += param(k + 1, eqNames[k]);
    std::string text = "<rootnode>\n  <components x=\"0\" y=\"0\" w=\"600\" h=\"200\">\n";
    for (int n = 0; n < 50; ++n)
    {
        const std::string at = std::to_string(n) + "\" y=\"0\" w=\"200\" h=\"100\" ";
        // The three displays of a pass use the same low ids for different roles: 1 is a shelf
        // frequency here, a low pass frequency in the second and a high pass frequency in the
        // third. Ten parameters are therefore enough for all 150 displays.
        text += "    <eq_spectrum title=\"eq" + at + "x=\"0\" filter-curve-type=\"force-eq\" edited-band-param=\"1\">"
                + eqRoles + param(10, "Edited_Band") + "</eq_spectrum>\n";
        text += "    <eq_spectrum title=\"ff" + at + "x=\"200\" filter-curve-type=\"force-filter\">"
                + param(1, "Low Pass Frequency") + param(2, "Low Pass Resonance") + param(3, "High Pass Frequency")
                + param(4, "High Pass Resonance") + "</eq_spectrum>\n";
        text += "    <eq_spectrum title=\"hl" + at + "x=\"400\" filter-curve-type=\"simple-hp-lp\" padding-ratio=\"0.05\">"
                + param(1, "High Pass Frequency") + param(2, "Low Pass Frequency") + "</eq_spectrum>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildEqEditors(benchmark::State& state)
{
    BuildBoundView(state, EqEditorsView(), 10);
}
BENCHMARK(BM_BuildEqEditors)->Unit(benchmark::kMillisecond);

// 30 velocity curve editors over 128 played velocities, a count and 16 point pairs, and 30
// basic curve editors: the creators' list split and the curves read from their parameters.
std::string VelocityEditorsView()
{
    std::string params;
    // The roles go by position, without titles: the first 128 are the played velocities, number
    // 129 is the count, and 130 to 161 are the 16 pairs of points. The benchmark below repeats the
    // sum 129 + 32 and the id 129, so the three places change together.
    for (int k = 0; k < 129 + 32; ++k)
        params += "<multiple_params param=\"" + std::to_string(k + 1) + "\"/>";
    std::string text = "<rootnode>\n  <components x=\"0\" y=\"0\" w=\"600\" h=\"200\">\n";
    for (int n = 0; n < 30; ++n)
    {
        text += "    <velocitycurveeditor title=\"vc" + std::to_string(n) + "\" x=\"0\" y=\"0\" w=\"300\" h=\"150\" "
                "firstxaxisfixed=\"1\" lastxaxisfixed=\"1\" gap-size=\"4\">" + params + "</velocitycurveeditor>\n";
        // Has no parameters at all, which covers the other path through the creators.
        text += "    <basiccurveeditor title=\"bc" + std::to_string(n) + "\" x=\"300\" y=\"0\" w=\"300\" h=\"150\" "
                "gap-size=\"4\"/>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildVelocityEditors(benchmark::State& state)
{
    // The count can be anything from 0 to 16 points, so it needs 17 texts.
    std::vector<std::string> counts;
    for (int k = 0; k <= 16; ++k)
        counts.push_back(std::to_string(k));
    BuildBoundView(state, VelocityEditorsView(), 129 + 32, { { 129, counts } });
}
BENCHMARK(BM_BuildVelocityEditors)->Unit(benchmark::kMillisecond);

/** A check that the components `titles` were built as `Widget`s. */
template <typename Widget>
ViewCheck BuiltAs(std::vector<std::string> titles)
{
    // The titles are moved into the lambda, so the check owns them and can outlive the caller's
    // list. A missing component and one of another class both end as a null pointer and give the
    // same message. The first title that fails ends the search.
    return [titles = std::move(titles)](const UIBuilder& builder) {
        for (const std::string& title : titles)
            if (dynamic_cast<Widget*>(builder.FindComponent(title)) == nullptr)
                return "\"" + title + "\" was not built as its editor";
        return std::string();
    };
}

/** Both checks, the first one's finding first. */
ViewCheck BothOf(ViewCheck first, ViewCheck second)
{
    return [first = std::move(first), second = std::move(second)](const UIBuilder& builder) {
        // The second check does not run when the first has found something, so one message is
        // reported. Nesting BothOf combines more than two, as the envelope editors do.
        const std::string lacking = first(builder);
        return lacking.empty() ? second(builder) : lacking;
    };
}

/** A discrete parameter `id` of `count` items "1", "2", ... at `index` (from 0). */
void AddIndexParameter(KeystrandTest::TestParameterModel& model, std::int32_t id, int count, int index)
{
    KeystrandTest::TestParameter& parameter = model.mParameters[id];
    parameter.mName = "P" + std::to_string(id);
    // Emptied first, so that calling this for an id that already has texts replaces them.
    parameter.mItems.clear();
    for (int k = 1; k <= count; ++k)
        parameter.mItems.push_back(std::to_string(k));
    // The normalized value of an index: index 2 of 8 items is 2 / 7, about 0.286, and the last
    // index gives 1. At least two items are needed, because count - 1 is the divisor.
    parameter.mValue = static_cast<float>(index) / static_cast<float>(count - 1);
}

// The multi-point envelope editors: 8 points, X of point i (from 0) at 1 + 2i and Y at 2 + 2i,
// the tensions from 17, the roles from 24 and the loop and drawing roles after them.
constexpr int kEnvelopePoints = 8;
// 8 points take the ids 1 to 16 and their 7 tensions 17 to 23, so the roles begin at 24. This
// number and the 17 used below are written by hand and do not follow a change of kEnvelopePoints.
constexpr std::int32_t kEnvelopeCountId = 24;
// The order is part of the meaning, because the benchmark reaches single roles by their offset: +
// 1 is the edited point and + 6 the scale. A role added in front of those shifts them.
constexpr const char* kEnvelopeRoles[] = { "EnvelopLastActivePointIndex", "Edited Point", "Edited X", "Edited Y",
                                           "Bipolar", "Snap To Grid", "Scale", "RandX2", "RandY2",
                                           "LinkFirstAndLast" };
// 24 plus the ten roles above gives 34, so the three loop roles take 34 to 36.
constexpr std::int32_t kLoopRolesId = kEnvelopeCountId + static_cast<std::int32_t>(std::size(kEnvelopeRoles));
constexpr const char* kLoopRoles[] = { "Env Loop Start", "Env Sustain Point", "Env Display Sust Point" };
// Follows the loop roles at 37. These ids are reserved even for editors without a loop, so a role
// has the same id in every kind of editor.
constexpr std::int32_t kDrawingRolesId = kLoopRolesId + static_cast<std::int32_t>(std::size(kLoopRoles));
constexpr const char* kDrawingRoles[] = { "Regen On", "Env Regen Amount", "Drawing Tool" };
// 39, the last id in use; the benchmark names the parameters up to here. The - 1 turns the id
// after the end into the last one.
constexpr std::int32_t kEnvelopeLastId = kDrawingRolesId + static_cast<std::int32_t>(std::size(kDrawingRoles)) - 1;
// The note curves: notes 0..127 at 101..228, the curve block at 229, the sampled curve at 230.
constexpr std::int32_t kFirstNoteId = 101;
// 101 + 128 = 229. The count is the editor's own constant, so the blocks behind the notes move
// along if it changes.
constexpr std::int32_t kNoteCurveId = kFirstNoteId + Corvell::JuceCorvellLib::NoteCurveEditor::kNoteCount;
constexpr std::int32_t kSampledCurveId = kNoteCurveId + 1;
// The check looks for the last copy of each kind and works out its number from this constant.
constexpr int kEachEnvelopeEditor = 20;

// Without a title the attribute is left out altogether, not written empty. The editors that go by
// position use this form.
std::string MultipleParam(std::int32_t id, const std::string& title = {})
{
    return "<multiple_params param=\"" + std::to_string(id) + "\""
        + (title.empty() ? std::string() : " title=\"" + title + "\"") + "/>";
}

std::string EnvelopeParams(bool loop, bool drawing)
{
    std::string params;
    // Point i takes two ids in a row, so X4 is parameter 7 and Y4 parameter 8. The titles count
    // from 1 while the loop counts from 0.
    for (int i = 0; i < kEnvelopePoints; ++i)
        params += MultipleParam(1 + 2 * i, "X" + std::to_string(i + 1)) + MultipleParam(2 + 2 * i, "Y" + std::to_string(i + 1));
    // A tension belongs to the segment between two points, so there is one less than there are
    // points.
    for (int j = 0; j < kEnvelopePoints - 1; ++j)
        params += MultipleParam(17 + j, "T" + std::to_string(j + 1));
    std::int32_t id = kEnvelopeCountId;
    for (const char* role : kEnvelopeRoles)
        params += MultipleParam(id++, role);
    // The flag is part of the loop's condition: when it is false the loop ends before the first
    // role, and the plain editors get none of these. The same goes for the drawing roles below.
    for (std::size_t k = 0; loop && k < std::size(kLoopRoles); ++k)
        params += MultipleParam(kLoopRolesId + static_cast<std::int32_t>(k), kLoopRoles[k]);
    for (std::size_t k = 0; drawing && k < std::size(kDrawingRoles); ++k)
        params += MultipleParam(kDrawingRolesId + static_cast<std::int32_t>(k), kDrawingRoles[k]);
    return params;
}

// 20 each of the plain, loopable and both drawing multi-point envelope editors of 8 points
// with every role, and of the note curve editor over its 128 notes, its curve block and its
// sampled curve.
std::string EnvelopeEditorsView()
{
    // One kind of editor: its element name, the attributes that only this kind gets, and which of
    // the two optional groups of roles it binds.
    struct Kind
    {
        const char* mTag;
        const char* mAttributes;
        bool mLoop;
        bool mDrawing;
    };
    // The four combinations of loop and drawing. The element name is also the start of the title,
    // and the check after the build looks for exactly these names.
    static const Kind kKinds[] = {
        { "multisegment", "show-random=\"1\" grid-size=\"8\" grid-size-y=\"4\" magnetism=\"0.3\" link-first-last=\"1\"",
          false, false },
        { "loopablemultisegment", "grid-size=\"8\" pin-size=\"0.1\" pin-color=\"FF00FF00\" loop-color=\"400000FF\"",
          true, false },
        { "regen-drawing_multisegment", "grid-size=\"8\" cursor-color=\"FFFF0000\"", false, true },
        { "regen-drawing_loopablemultisegment", "grid-size=\"8\" pin-size=\"0.1\"", true, true },
    };
    // 130 bindings without titles: the 128 notes, then the curve block and the sampled curve. The
    // editor tells them apart by position, so this order must stay as it is.
    std::string notes;
    for (std::int32_t id = kFirstNoteId; id <= kSampledCurveId; ++id)
        notes += MultipleParam(id);
    std::string text = "<rootnode>\n  <components x=\"0\" y=\"0\" w=\"1100\" h=\"400\">\n";
    for (int n = 0; n < kEachEnvelopeEditor; ++n)
    {
        const std::string id = std::to_string(n);
        int column = 0;
        // column places the four kinds side by side at 0, 200, 400 and 600, with the note curve
        // editor at 800 after them. Copies with different n lie on top of each other.
        for (const Kind& kind : kKinds)
            text += std::string("    <") + kind.mTag + " title=\"" + kind.mTag + id + "\" x=\""
                + std::to_string(200 * column++) + "\" y=\"0\" w=\"200\" h=\"120\" max-points=\"8\" "
                + "segment-color=\"FFFF8800\" max-tension=\"10\" " + kind.mAttributes + ">"
                + EnvelopeParams(kind.mLoop, kind.mDrawing) + "</" + kind.mTag + ">\n";
        text += "    <notecurveeditor title=\"notecurveeditor" + id
            + "\" x=\"800\" y=\"0\" w=\"254\" h=\"120\" max-points=\"8\" segment-color=\"FF30C0FF\" "
              "max-tension=\"10\">" + notes + "</notecurveeditor>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildEnvelopeEditors(benchmark::State& state)
{
    KeystrandTest::FeatureParameterModel model;
    // Positions run from 0 to 1 in rising order, and the levels begin and end at 0, which gives a
    // closed envelope shape with all eight points in different places.
    const float x[kEnvelopePoints] = { 0.0f, 0.1f, 0.25f, 0.4f, 0.55f, 0.7f, 0.85f, 1.0f };
    const float y[kEnvelopePoints] = { 0.0f, 1.0f, 0.6f, 0.8f, 0.4f, 0.5f, 0.2f, 0.0f };
    for (std::int32_t id = 1; id <= kEnvelopeLastId; ++id)
        model.mParameters[id].mName = "P" + std::to_string(id);
    for (int i = 0; i < kEnvelopePoints; ++i)
    {
        model.mParameters[1 + 2 * i].mValue = x[i];
        model.mParameters[2 + 2 * i].mValue = y[i];
    }
    // The middle of the range for the seven tensions, ids 17 to 23.
    for (int j = 0; j < kEnvelopePoints - 1; ++j)
        model.mParameters[17 + j].mValue = 0.5f;
    // The last active point is index 7 of 8, a value of 1, so all eight points are in use. With
    // the value left at 0 the editors would have a single active point to lay out.
    AddIndexParameter(model, kEnvelopeCountId, kEnvelopePoints, kEnvelopePoints - 1);
    AddIndexParameter(model, kEnvelopeCountId + 1, kEnvelopePoints, 0);
    // The loop starts at index 2 and the sustain point is index 5, so the two are apart and both
    // lie inside the envelope.
    AddIndexParameter(model, kLoopRolesId, kEnvelopePoints, 2);
    AddIndexParameter(model, kLoopRolesId + 1, kEnvelopePoints, 5);
    // The "Scale" role scales levels by 2 v - 1: at 1 they stand as stored.
    model.mParameters[kEnvelopeCountId + 6].mValue = 1.0f;
    // The third loop role, which switches the display of the sustain point on.
    model.mParameters[kLoopRolesId + 2].mValue = 1.0f;
    // The texts of the drawing tool, the last of the three drawing roles, id 39.
    model.mParameters[kDrawingRolesId + 2].mItems = { "none", "flat", "rise", "fall", "bottom" };

    // Stops before kNoteCurveId, because the two ids after the notes are data blocks and are set
    // up separately below.
    for (std::int32_t id = kFirstNoteId; id < kNoteCurveId; ++id)
        model.mParameters[id].mName = "Note " + std::to_string(id - kFirstNoteId);
    Corvell::JuceCorvellLib::NoteCurveData curve;
    // Three points of the curve are filled in, and the count says so. The rest of the structure
    // keeps its initial values.
    curve.mCount = 3;
    curve.mX[0] = 0.0f;
    curve.mX[1] = 0.4f;
    curve.mX[2] = 1.0f;
    curve.mY[0] = 1.0f;
    curve.mY[1] = 0.2f;
    curve.mY[2] = 0.6f;
    // The editor reads the parameter in its stored form, so the curve is encoded by its own class
    // and the fixture need not know the layout.
    const auto block = curve.Encode();
    model.mParameters[kNoteCurveId].mName = "Note Curve";
    model.mExtras[kNoteCurveId].mData = std::vector<std::uint8_t>(block.begin(), block.end());
    model.mParameters[kSampledCurveId].mName = "Sampled Curve";
    // One float for each of the 128 notes, 512 bytes, all zero.
    model.mExtras[kSampledCurveId].mData =
        std::vector<std::uint8_t>(sizeof(float) * Corvell::JuceCorvellLib::NoteCurveEditor::kNoteCount, 0);

    using namespace Corvell::JuceCorvellLib;
    // "19": the last copy of each kind is checked. It comes last in the file, so it is there if
    // the build reached the end.
    const std::string last = std::to_string(kEachEnvelopeEditor - 1);
    // The first check covers all four envelope kinds by their common class. It would still pass if
    // a loopable element had been built as the plain editor, which is what the second check is
    // for. The note curve editor has its own.
    BuildViewOnModel(
        state, EnvelopeEditorsView(), model,
        BothOf(BuiltAs<BasicMultiPointEnvelopEditor>({ "multisegment" + last, "loopablemultisegment" + last,
                                                       "regen-drawing_multisegment" + last,
                                                       "regen-drawing_loopablemultisegment" + last }),
               BothOf(BuiltAs<LoopableMultipointEnvelopEditor>(
                          { "loopablemultisegment" + last, "regen-drawing_loopablemultisegment" + last }),
                      BuiltAs<NoteCurveEditor>({ "notecurveeditor" + last }))));
}
BENCHMARK(BM_BuildEnvelopeEditors)->Unit(benchmark::kMillisecond);

// 50 ADSR envelope editors with every role (delay, start point, curve handles, feedback), and
// 50 voice modulators over 8 voice lights, half on one parameter and half on one per voice.
std::string AdsrEditorsView()
{
    // The order gives the ids 1 to 15, and the benchmark below sets single values by these
    // numbers: 3 is the sustain, 5 the delay, 6 to 8 the curves and 12 the current phase.
    std::string roles;
    std::int32_t id = 1;
    for (const char* role : { "attack", "decay", "sustain", "release", "delay", "att_curve", "dec_curve", "rel_curve",
                              "peak", "initialPeak", "releaseLevel", "feedback_current_phase", "edited_point",
                              "amplitudeStart", "feedback_value" })
        roles += MultipleParam(id++, role);
    std::string voiceParams;
    // Voices take the ids 20 to 27. Number 19 is the single parameter that the other half of the
    // modulators uses.
    for (std::int32_t voice = 0; voice < 8; ++voice)
        voiceParams += MultipleParam(20 + voice);
    std::string text = "<rootnode>\n  <components x=\"0\" y=\"0\" w=\"800\" h=\"400\">\n";
    for (int n = 0; n < 50; ++n)
    {
        const std::string title = std::to_string(n);
        text += "    <adsrenvelope title=\"adsr" + title + "\" x=\"0\" y=\"0\" w=\"400\" h=\"150\" index=\"1\" "
                "sustain-style=\"line\" sustain-size=\"0.5\" linear-time=\"0\" shift-drag-enable=\"1\" "
                "pretty-alpha=\"1\" widgets-scale=\"0.5\" allow-curve-edition=\"1\" pt-color=\"FFFFFFFF\">"
            + roles + "</adsrenvelope>\n";
        // Even copies get one parameter as an attribute, odd copies eight as children. Both
        // branches also end the opening tag, since the attribute has to go before the bracket and
        // the children after it.
        text += "    <voicemodulator title=\"vm" + title + "\" x=\"400\" y=\"0\" w=\"96\" h=\"10\" active-color=\"FFFF8000\""
            + (n % 2 == 0 ? std::string(" param=\"19\">") : ">" + voiceParams);
        // Eight labels at a pitch of 12 fill the modulator's width of 96; their titles start with
        // that of the modulator.
        for (int voice = 0; voice < 8; ++voice)
            text += "<label title=\"vm" + title + "v" + std::to_string(voice) + "\" x=\"" + std::to_string(12 * voice)
                + "\" y=\"0\" w=\"10\" h=\"10\" fg-color=\"FF404040\"/>";
        text += "</voicemodulator>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildAdsrEditors(benchmark::State& state)
{
    KeystrandTest::FeatureParameterModel model;
    // 27 is the id of the last voice. The middle value is the default, and the lines below change
    // the parameters that need something else.
    for (std::int32_t id = 1; id <= 27; ++id)
    {
        model.mParameters[id].mName = "P" + std::to_string(id);
        model.mParameters[id].mValue = 0.5f;
    }
    // Attack, decay and release at 0.3, with the sustain left at 0.5, so that each stage has a
    // length to draw.
    for (std::int32_t id : { 1, 2, 4 })
        model.mParameters[id].mValue = 0.3f;
    model.mParameters[5].mValue = 0.1f;
    // The curve handles work on both sides of zero, so these three get a linear range from -10 to
    // 10. The stored 0.5 is then the middle of that range, 0.
    for (std::int32_t id : { 6, 7, 8 })
        model.mExtras[id].mMapping =
            Corvell::MappingTools::PotardMappingHolder(-10.0f, 10.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    // The phases in order, with "Off" first, so the value 0 means that no phase is running.
    model.mParameters[12].mItems = { "Off", "Delay", "Attack", "Decay", "Sustain", "Release" };
    model.mParameters[12].mValue = 0.0f;
    using namespace Corvell::JuceCorvellLib;
    // One even and one odd modulator are checked, 48 and 49, because the two halves are wired
    // differently. For the envelopes the last is enough.
    BuildViewOnModel(state, AdsrEditorsView(), model,
                     BothOf(BuiltAs<ADSREnvelope>({ "adsr49" }), BuiltAs<VoiceModulator>({ "vm48", "vm49" })));
}
BENCHMARK(BM_BuildAdsrEditors)->Unit(benchmark::kMillisecond);

// 30 function editors stored in data parameters, each over a record of 8 points with its
// grids, snap, sustain and loop points, bipolar switch and drawing mode.
std::string FunctionEditorsView()
{
    // The roles take the ids 1 to 9 in this order: 1 is the record, 2 and 3 the grids, 5 and 6 the
    // sustain and loop points and 8 the drawing mode. The benchmark sets the values by these
    // numbers.
    std::string roles;
    std::int32_t id = 1;
    for (const char* role : { "function-data", "horizontal-grid", "vertical-grid", "snap-to-grid", "sustain-point",
                              "loopstart-point", "bipolar", "draw-mode", "tension-mode" })
        roles += MultipleParam(id++, role);
    std::string text = "<rootnode>\n  <components x=\"0\" y=\"0\" w=\"1100\" h=\"400\">\n";
    for (int n = 0; n < 30; ++n)
        text += "    <paramdata-functioneditor title=\"fe" + std::to_string(n) + "\" x=\"" + std::to_string(220 * (n % 5))
            + "\" y=\"" + std::to_string(120 * (n / 10)) + "\" w=\"216\" h=\"116\" point-size=\"16\" "
              "curve-color=\"FFFF0000\" grid-color=\"FFD3D3D3\" feedback-type=\"hard-scanner\" pin-size=\"0.07\" "
              "support-empty-loop=\"1\">" + roles + "</paramdata-functioneditor>\n";
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildFunctionEditors(benchmark::State& state)
{
    using Corvell::JuceCorvellLib::FunctionRecord;
    KeystrandTest::FeatureParameterModel model;
    for (std::int32_t id = 1; id <= 9; ++id)
        model.mParameters[id].mName = "P" + std::to_string(id);
    // The record: a count, then x, y and curve of each point.
    std::vector<std::uint8_t> record(FunctionRecord::kSize, 0);
    // Writes a 32-bit word with the lowest byte first, whatever the machine's own byte order: the
    // count 8 becomes 08 00 00 00. The caller must leave four bytes after `at` inside the record.
    const auto put = [&record](std::size_t at, std::uint32_t word) {
        for (std::size_t b = 0; b < 4; ++b)
            record[at + b] = static_cast<std::uint8_t>(word >> (8 * b));
    };
    constexpr std::uint32_t kPoints = 8;
    put(0, kPoints);
    // The count takes the first 4 bytes and a point 12, so point 2 has its x at 28, its y at 32
    // and its curve at 36. Eight points end at byte 100, and the record has to be at least that
    // long.
    for (std::uint32_t i = 0; i < kPoints; ++i)
    {
        // bit_cast hands over the float's bit pattern, not its rounded value. The positions run
        // evenly from 0 to 1 in sevenths, and the levels alternate between 0.25 and 0.75 to make a
        // zigzag.
        put(4 + 12 * i, std::bit_cast<std::uint32_t>(static_cast<float>(i) / static_cast<float>(kPoints - 1)));
        put(8 + 12 * i, std::bit_cast<std::uint32_t>(i % 2 == 0 ? 0.25f : 0.75f));
        put(12 + 12 * i, std::bit_cast<std::uint32_t>(0.5f));
    }
    model.mExtras[1].mData = record;
    // The grids take the editor's own choices.
    for (std::int32_t id : { 2, 3 })
    {
        // The texts 1 to 12 are followed by 16, 24 and 32, which makes 15. The value 3 / 14 is
        // therefore index 3, the grid of 4.
        std::vector<std::string>& items = model.mParameters[id].mItems;
        for (int k = 1; k <= 12; ++k)
            items.push_back(std::to_string(k));
        items.insert(items.end(), { "16", "24", "32" });
        model.mParameters[id].mValue = 3.0f / 14.0f;
    }
    // The sustain point is index 3 and the loop start index 1, so both are among the record's 8
    // points although the parameters have room for 32. The drawing mode takes the first of four.
    AddIndexParameter(model, 5, 32, 3);
    AddIndexParameter(model, 6, 32, 1);
    AddIndexParameter(model, 8, 4, 0);
    // The first and the last copy are checked, so a build that stopped half way is noticed.
    BuildViewOnModel(state, FunctionEditorsView(), model,
                     BuiltAs<Corvell::JuceCorvellLib::ParamDataFunctionEditor>({ "fe0", "fe29" }));
}
BENCHMARK(BM_BuildFunctionEditors)->Unit(benchmark::kMillisecond);

// c1: 20 spectrum displays of two streams each, in turn in every display mode and on both
// axes, bound to 48 kHz streams during the build so that their windows, bins and grids exist.
std::string SpectrumDisplaysView()
{
    // The mode changes with k % 5 and the axis with k % 2, so the ten combinations come up once in
    // the first ten displays and again in the second.
    const char* modes[] = { "curve", "gradient", "plain-curve", "curve-gradient", "plain-curve-outlined" };
    std::string text = "<rootnode>\n  <components x=\"0\" y=\"0\" w=\"800\" h=\"500\">\n";
    for (int k = 0; k < 20; ++k)
        text += "    <spectrum title=\"S" + std::to_string(k) + "\" display-mode=\"" + modes[k % 5]
                + "\" frequency-axis=\"" + (k % 2 == 0 ? "log" : "lin") + "\" min-frequency=\"20\" "
                + "max-frequency=\"20000\" hop-size-ms=\"10\" x=\"" + std::to_string(200 * (k % 4)) + "\" y=\""
                + std::to_string(100 * (k / 4)) + "\" w=\"200\" h=\"100\">"
                + "<multiple_params param=\"1\"/><multiple_params param=\"2\"/></spectrum>\n";
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildSpectrumDisplays(benchmark::State& state)
{
    KeepJuceRunning();
    KeystrandBench::BenchFolder folder("keystrand-guibuild-spectrum");
    const std::string path = (folder.Path() / "view.xml").string();
    std::ofstream(path) << SpectrumDisplaysView();
    // One stream serves both parameters of every display. It is declared before the model that
    // points to it and outlives the builds.
    Corvell::WrapperLib::FeedbackStream stream;
    // Set before the first build, because windows and frequency grids depend on the sample rate.
    stream.SetSampleRate(48000.0f);
    KeystrandTest::StreamParameterModel model;
    model.mParameters[1].mName = "Stream 1";
    model.mParameters[2].mName = "Stream 2";
    // Marks both ids as data parameters. The line after it gives the stream behind each, and a
    // display needs the two to be bound.
    model.mDataIds = { 1, 2 };
    model.mStreams = { { 1, &stream }, { 2, &stream } };
    BuildEachIteration(state, path, [&model](SmartComponent* root) {
        return std::make_unique<KeystrandTest::ModelBuilder<BasicUIBuilder>>(root, model);
    });
}
BENCHMARK(BM_BuildSpectrumDisplays)->Unit(benchmark::kMillisecond);

// Fifty each of the undo displays with their buttons, the undo list, copy-block selectors,
// zoom rulers and four-voice dispersion panels.
std::string UndoAndRulersView()
{
    // The attributes of the undo list, written once because they are the same in all 50 copies.
    // The text ends in a space so that the next attribute can follow directly.
    const std::string listAttributes =
        "title-color=\"FFFFFFFF\" header-color=\"FF000000\" bar-color=\"FF202020\" font=\"DejaVu Sans\" "
        "fontsize-title=\"14\" fontsize=\"12\" scrollbar-width=\"5\" bg-hover-color=\"FF303030\" "
        "bg-active-color=\"FF404040\" text-hover-color=\"FFE0E0E0\" text-active-color=\"FFFFFFFF\" "
        "text-color-grey=\"FF808080\" ";
    std::string text = R"(<rootnode>
  <components x="0" y="0" w="1200" h="400">
)";
    // Copies lie on top of each other at fixed places; the number in the title is what separates
    // them.
    for (int n = 0; n < 50; ++n)
    {
        const std::string id = std::to_string(n);
        // The buttons are tied to their display by title: "u4 Undo" and "u4 Redo" belong to "u4",
        // and together they fill its width of 80.
        text += "    <undosystemdisplay title=\"u" + id + "\" x=\"0\" y=\"0\" w=\"80\" h=\"20\">"
                "<button title=\"u" + id + " Undo\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"
                "<button title=\"u" + id + " Redo\" x=\"40\" y=\"0\" w=\"40\" h=\"20\"/></undosystemdisplay>\n";
        text += "    <undosystemdisplaylist title=\"l" + id + "\" " + listAttributes + "row-height=\"20\" x=\"80\" y=\"0\" w=\"200\" h=\"80\"/>\n";
        text += "    <copyblockcomp title=\"c" + id + "\" index=\"2\" nb-blocks=\"4\" block-name=\"Layer\" "
                "x=\"280\" y=\"0\" w=\"40\" h=\"20\"/>\n";
        text += "    <zoomruler title=\"z" + id + "\" max-value=\"60\" x=\"320\" y=\"0\" w=\"400\" h=\"24\"/>\n";
        // The first role selects which parameter the panel shows, and the other two are titled A
        // and B. The value texts given in the benchmark are the same two names, so they have to be
        // changed together.
        text += "    <dispersion_panel title=\"d" + id + "\" nb-voices=\"4\" x=\"0\" y=\"100\" w=\"700\" h=\"200\">"
                "<multiple_params title=\"Dispersion_ParameterSelection\" param=\"1\"/>"
                "<multiple_params title=\"A\" param=\"2\"/><multiple_params title=\"B\" param=\"3\"/></dispersion_panel>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildUndoAndRulers(benchmark::State& state)
{
    BuildBoundView(state, UndoAndRulersView(), 3, { { 1, { "A", "B" } } });
}
BENCHMARK(BM_BuildUndoAndRulers)->Unit(benchmark::kMillisecond);

// The new sample browser's columns: 10 sample lists and 10 folder explorers in zoomable
// parents, beside the shared message popup, each filled from a bank of 200 samples (and 50
// other files) after the build.
void BM_BuildNewSampleBrowser(benchmark::State& state)
{
    KeepJuceRunning();
    KeystrandBench::BenchFolder folder("keystrand-guibuild-samplebrowser");
    const auto bank = folder.Path() / "bank";
    std::filesystem::create_directories(bank);
    // Every fifth file is a .txt and the others are .wav, which gives 200 samples and 50 others;
    // the wildcard in the view leaves the latter out. The files hold four bytes, because the
    // columns list them and nothing plays them.
    for (int n = 0; n < 250; ++n)
        std::ofstream(bank / ("s" + std::to_string(n) + (n % 5 == 4 ? ".txt" : ".wav"))) << "RIFF";
    std::string text = R"(<rootnode>
  <components x="0" y="0" w="2000" h="800">
    <message-popup title="MessagePopup" x="100" y="100" w="400" h="200" hide="1">
      <label title="MessagePopup Title" x="0" y="10" w="400" h="30"/>
      <label title="MessagePopup Message" x="20" y="50" w="360" h="60"/>
      <button title="MessagePopup Buttons 1" x="20" y="160" w="100" h="30"/>
      <button title="MessagePopup Buttons 2" x="150" y="160" w="100" h="30"/>
    </message-popup>
)";
    // Even numbers are sample lists and odd ones folder explorers. Each sits in a zoomable parent
    // that names it again in attached_comp, so the two titles must agree.
    for (int n = 0; n < 20; ++n)
    {
        const std::string title = "list" + std::to_string(n);
        const char* tag = n % 2 == 0 ? "newsamplelist" : "samplefolderexplorer";
        text += "    <zoomablecomponent title=\"z" + title + "\" x=\"" + std::to_string(n * 100)
            + "\" y=\"0\" w=\"100\" h=\"800\" attached_comp=\"" + title + "\"><" + tag + " title=\"" + title
            + R"(" x="0" y="0" w="100" h="800" wildcard="*.wav;*.aif" use-cue-item="1" item-height="24"/></zoomablecomponent>)" "\n";
    }
    text += "  </components>\n</rootnode>\n";
    const std::string path = (folder.Path() / "view.xml").string();
    std::ofstream(path) << text;
    KeystrandTest::TestParameterModel model;
    std::size_t rows = 0;
    // A loop of its own in place of BuildEachIteration, because filling the lists after the build
    // belongs to the measured work.
    for (auto _ : state)
    {
        SmartComponent root("root");
        KeystrandTest::ModelBuilder<BasicUIBuilder> builder(&root, model);
        const ViewBuildResult built = TryBuildUI(builder, path);
        if (built.Failed())
        {
            state.SkipWithError(built.mError.c_str());
            break;
        }
        // Reset for each iteration, so the counter shows the rows of one build and not a sum over
        // the run.
        rows = 0;
        // A component that is missing or is not a NewSampleList is passed over, so the "rows"
        // counter is the sign of whether the lists were found and filled.
        for (int n = 0; n < 20; ++n)
            if (auto* list = dynamic_cast<Corvell::JuceCorvellLib::NewSampleList*>(builder.FindComponent("list" + std::to_string(n))))
            {
                list->Load(bank.string(), true, false, false);
                rows += list->GetNbItems();
            }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BuildNewSampleBrowser)->Unit(benchmark::kMillisecond);

// Ten sample browsers over a sample root of 4 factory and 2 user banks of 20 samples each:
// the build lists every bank column and the samples of the default bank.
using C7RootSamplesManager = KeystrandTest::RootedSamplesManager;

std::string C7SampleBrowsersView()
{
    std::string text = R"(<rootnode><components x="0" y="0" w="1000" h="500">)"
                       R"(<message-popup title="MessagePopup" x="0" y="0" w="160" h="100" hide="1">)"
                       R"(<label title="MessagePopup Title" x="0" y="0" w="160" h="20"/>)"
                       R"(<label title="MessagePopup Message" x="0" y="20" w="160" h="40"/>)"
                       R"(<button title="MessagePopup Buttons 1" x="0" y="70" w="50" h="20"/></message-popup>)";
    for (int n = 0; n < 10; ++n)
    {
        // The browser's parts are found by title: "SB0_FactoryBankList", "SB0_UserBankList",
        // "SB0_SampleList" and the three buttons all start with the name of their browser.
        const std::string b = "SB" + std::to_string(n);
        text += "<samplebrowser title=\"" + b + "\" default-bank=\"Bank0\" default-sample=\"Init\" default-user-bank=\"Mine\" "
                "x=\"0\" y=\"0\" w=\"600\" h=\"400\"><multiple_params param=\"1\"/><multiple_params param=\"2\"/>"
                "<multiple_params param=\"3\"/>";
        // Each list lies in a zoomable parent with the same title and a "Z" behind it, which
        // points back to the list through attached_comp.
        for (const char* part : {"_FactoryBankList", "_UserBankList"})
            text += "<zoomablecomponent title=\"" + b + part + "Z\" x=\"0\" y=\"0\" w=\"150\" h=\"400\" attached_comp=\"" + b
                + part + "\"><samplebanklist title=\"" + b + part + "\" x=\"0\" y=\"0\" w=\"150\" h=\"400\" check-bounds=\"0\"/>"
                "</zoomablecomponent>";
        text += "<zoomablecomponent title=\"" + b + "_SampleListZ\" x=\"300\" y=\"0\" w=\"150\" h=\"400\" attached_comp=\"" + b
                + "_SampleList\"><samplelist title=\"" + b + "_SampleList\" x=\"0\" y=\"0\" w=\"150\" h=\"400\" check-bounds=\"0\"/>"
                "</zoomablecomponent>";
        for (const char* button : {"_Close", "_ImportFolder", "_ImportSample"})
            text += "<button title=\"" + b + button + "\" x=\"500\" y=\"0\" w=\"20\" h=\"20\"/>";
        text += "</samplebrowser>";
    }
    return text + "</components></rootnode>";
}

void BM_BuildSampleBrowser(benchmark::State& state)
{
    KeepJuceRunning();
    KeystrandBench::BenchFolder folder("keystrand-guibuild-samples");
    const std::filesystem::path samples = folder.Path() / "samples";
    // Six folders of 20 files, 120 in all. The view's default-bank and default-user-bank name two
    // of them, Bank0 and Mine, so these folders must exist. Creating a folder again for its second
    // file does nothing.
    for (const char* kind : {"Factory/Bank0", "Factory/Bank1", "Factory/Bank2", "Factory/Bank3", "User/Mine", "User/Loops"})
        for (int k = 0; k < 20; ++k)
        {
            std::filesystem::create_directories(samples / kind);
            std::ofstream(samples / kind / ("S" + std::to_string(k) + ".wav")) << "RIFF";
        }
    const std::string path = (folder.Path() / "view.xml").string();
    std::ofstream(path) << C7SampleBrowsersView();
    KeystrandTest::FeatureParameterModel model;
    model.mParameters[1].mName = "Slot";
    // The slot parameter has two values, so the browser has more than one slot to choose from.
    model.mParameters[1].mItems = {"1", "2"};
    // Parameters 2 and 3 hold paths as data of 256 bytes, the same number as their longest text.
    // Both start out zeroed.
    for (std::int32_t id : {2, 3})
    {
        model.mParameters[id].mName = "Path" + std::to_string(id);
        model.mParameters[id].mMaxTextLength = 256;
        model.mExtras[id].mData = std::vector<std::uint8_t>(256, 0);
    }
    // Made once, outside the loop, and declared before the builders that get a pointer to it.
    C7RootSamplesManager manager(samples.generic_string());
    std::size_t components = 0;
    for (auto _ : state)
    {
        SmartComponent root("root");
        KeystrandTest::ModelBuilder<BasicUIBuilder> builder(&root, model);
        // The manager has to be in place before the build, because the browsers list their banks
        // while they are being built. That is also why this benchmark has a loop of its own.
        Corvell::JuceCorvellLib::SetSampleWidgetsManager(builder.GetShared(), &manager);
        const ViewBuildResult built = TryBuildUI(builder, path);
        // Taken away again right after the build and before the failure test, so that it happens
        // on both paths. The tree is then destroyed without a manager.
        Corvell::JuceCorvellLib::SetSampleWidgetsManager(builder.GetShared(), nullptr);
        if (built.Failed())
        {
            state.SkipWithError(built.mError.c_str());
            break;
        }
        components = builder.GetShared().mComponents.size() - 1;
        benchmark::DoNotOptimize(root.getNumChildComponents());
    }
    state.counters["components"] = static_cast<double>(components);
}
BENCHMARK(BM_BuildSampleBrowser)->Unit(benchmark::kMillisecond);

// c3: rows of sample displays, each a waveform viewer, a sample viewer and a marker over them.
std::string SampleViewsView()
{
    std::string text = "<rootnode><components x=\"0\" y=\"0\" w=\"1000\" h=\"500\">";
    // The three displays of a row have the same rectangle, the marker last and therefore on top.
    // Ten rows make 30 components.
    for (int r = 0; r < kSliderRows; ++r)
    {
        const std::string row = std::to_string(r);
        const std::string position = "x=\"0\" y=\"" + std::to_string(r * 50) + "\" w=\"1000\" h=\"48\"";
        text += "<samplewaveformviewer title=\"w" + row + "\" param=\"1\" curve-color=\"white\" " + position + "/>";
        text += "<sampleviewer title=\"v" + row + "\" memory-index=\"0\" listen-slot=\"0\" " + position + "/>";
        // The marker binds its four points to the parameters 1 to 4 by title; the waveform viewer
        // shares the first.
        text += "<samplemarker title=\"m" + row + "\" min-loop-w=\"64\" " + position + ">"
                "<multiple_params param=\"1\" title=\"Sample Start\"/><multiple_params param=\"2\" title=\"Sample End\"/>"
                "<multiple_params param=\"3\" title=\"Loop Start\"/><multiple_params param=\"4\" title=\"Loop End\"/>"
                "</samplemarker>";
    }
    return text + "</components></rootnode>";
}

void BM_BuildSampleViews(benchmark::State& state)
{
    BuildBoundView(state, SampleViewsView(), 4);
}
BENCHMARK(BM_BuildSampleViews)->Unit(benchmark::kMillisecond);

// Ten stream tracers of an audio and a value stream, ten 8-band viewers and ten sound-design
// tip containers under their overlay, with a tips menu.
void BM_BuildTracersAndHighlights(benchmark::State& state)
{
    KeepJuceRunning();
    KeystrandBench::BenchFolder folder("keystrand-guibuild-tracers");
    const std::string path = (folder.Path() / "view.xml").string();
    // The overlay comes first in the file and covers the whole view; the containers are written
    // after it.
    std::string view = "<rootnode><components x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
                       "<highlight_overlay title=\"Highlight Overlay\" x=\"0\" y=\"0\" w=\"800\" h=\"600\"/>";
    // The three switches are shared: the ten containers and the menu all bind the parameters 1 to
    // 3.
    const std::string roles = "<multiple_params param=\"1\" title=\"highlight-on\"/><multiple_params param=\"2\" "
                              "title=\"highlight-edit\"/><multiple_params param=\"3\" title=\"highlight-hover\"/>";
    for (int k = 0; k < 10; ++k)
    {
        const std::string y = std::to_string(k * 60);
        // The ids are laid out in groups: 4 and 5 for the streams, 10 to 17 for the eight bands
        // and 20 to 29 for the highlighted regions. The parameter setup below relies on the same
        // numbers.
        view += "<streamfeedbacktracer title=\"t" + std::to_string(k) + "\" nb-audio-streams=\"1\" nb-val-streams=\"1\" "
                "x-grid-lines=\"1, 2\" x=\"0\" y=\"" + y + "\" w=\"300\" h=\"50\">"
                "<multiple_params param=\"4\" title=\"AudioStream0\"/><multiple_params param=\"5\" title=\"ValStream0\"/>"
                "</streamfeedbacktracer><circular-bands-view title=\"b" + std::to_string(k) + "\" nb-bands=\"8\" x=\"310\" y=\""
                + y + "\" w=\"50\" h=\"50\">";
        // Bands are titled from "Band0" to "Band7" and the viewer is told nb-bands="8", so the
        // count appears twice.
        for (int band = 0; band < 8; ++band)
            view += "<multiple_params param=\"" + std::to_string(10 + band) + "\" title=\"Band" + std::to_string(band) + "\"/>";
        // Three roles are shared, but each container has a region parameter of its own, 20 + k, so
        // that ten regions exist independently.
        view += "</circular-bands-view><highlightcontainer title=\"h" + std::to_string(k) + "\" highlight-method=\"border\" "
                "x=\"370\" y=\"" + y + "\" w=\"80\" h=\"50\">" + roles + "<multiple_params param=\""
                + std::to_string(20 + k) + "\" title=\"highlighted-region\"/><button title=\"h" + std::to_string(k)
                + " bg\" x=\"5\" y=\"5\" w=\"40\" h=\"40\"/></highlightcontainer>";
    }
    view += "<message-popup title=\"MessagePopup\" x=\"200\" y=\"150\" w=\"300\" h=\"200\" hide=\"1\">"
            "<label title=\"MessagePopup Title\" x=\"0\" y=\"10\" w=\"300\" h=\"30\"/>"
            "<label title=\"MessagePopup Message\" x=\"20\" y=\"50\" w=\"260\" h=\"80\"/>"
            "<button title=\"MessagePopup Buttons 1\" x=\"20\" y=\"150\" w=\"80\" h=\"30\"/></message-popup>"
            "<highlightmenu title=\"m\" button=\"h0\" x=\"500\" y=\"0\" w=\"30\" h=\"30\">" + roles
            + "</highlightmenu></components></rootnode>\n";
    std::ofstream(path) << view;
    KeystrandTest::FeatureParameterModel model;
    for (std::int32_t id = 1; id <= 30; ++id)
        model.mParameters[id].mName = "P" + std::to_string(id);
    // Stream and region parameters are data blocks; the streams are left unbound (no engine).
    for (std::int32_t id : {4, 5})
        model.mExtras[id].mData = std::vector<std::uint8_t>(8, 0);
    // One pair per container, for the ids that the view gives to the highlighted regions.
    for (std::int32_t id = 20; id < 30; ++id)
        model.SetPair(id, -1.0f, -1.0f);
    BuildEachIteration(state, path, [&model](SmartComponent* root) {
        return std::make_unique<KeystrandTest::ModelBuilder<BasicUIBuilder>>(root, model);
    });
}
BENCHMARK(BM_BuildTracersAndHighlights)->Unit(benchmark::kMillisecond);

// The product's parameters stand in a test model: the build binds its knobs by name.
// The browser's library for the views that hold the preset widgets: 6 banks of 5 types, 10
// presets of each (300), and a playlist of 20 songs, indexed once for the run, behind a preset
// manager that loads nothing.
constexpr int kLibraryBanks = 6;
// Together with the banks and the presets per type this makes 6 * 5 * 10 = 300 presets.
constexpr int kLibraryTypes = 5;
constexpr int kLibraryPresetsPerType = 10;
constexpr int kLibrarySongs = 20;
// 20 songs of 4 make 80 entries in the playlist.
constexpr int kLibraryPresetsPerSong = 4;

class BenchPresetManager : public Corvell::JuceCorvellLib::IPresetManager
{
public:
    // The order matters: the preset files are written first, then a browser indexes them, then the
    // playlist is made out of their paths, and at the end the refreshed browser is handed to the
    // base class. The fixtures afterwards find a library that no longer changes.
    BenchPresetManager()
    {
        const std::filesystem::path root = mFolder.Path() / "Presets";
        std::vector<std::string> banks;
        std::vector<std::string> types;
        for (int b = 0; b < kLibraryBanks; ++b)
            banks.push_back("Bank " + std::to_string(b));
        for (int t = 0; t < kLibraryTypes; ++t)
            types.push_back("Type " + std::to_string(t));
        const std::vector<std::string> paths =
            KeystrandBench::WritePresetLibrary(root, banks, types, kLibraryPresetsPerType, false);
        // The number of files that were really written, which LacksTheBrowser later compares with
        // the browser's results.
        mPresets = static_cast<int>(paths.size());
        auto browser = KeystrandBench::MakeProductBrowser(root);
        browser->Init(false);
        // A playlist for the playlist views to show: 20 songs of 4 presets each.
        Corvell::JuceCorvellLib::PlaylistFile live("Live", Corvell::JuceCorvellLib::GetProductName(), browser.get());
        for (int song = 0; song < kLibrarySongs; ++song)
        {
            auto* added = live.AddSong("Song " + std::to_string(song), -1);
            // Walks through the paths without repeating any: song 19 takes the presets 76 to 79 of
            // 300. The remainder keeps the index valid if the library is ever made smaller than
            // the playlist.
            for (int preset = 0; preset < kLibraryPresetsPerSong; ++preset)
                live.AddPresetToSong(paths[static_cast<std::size_t>((song * kLibraryPresetsPerSong + preset) % paths.size())],
                                     *added, -1);
        }
        // Stops the process, because the playlist fixtures would otherwise time views of an empty
        // playlist and report a figure that looks good.
        if (!live.Save(true))
            std::abort();
        // The saved playlist is a new file, so the pending work is run and the list is refreshed
        // before the browser is used.
        browser->PollPendingTask();
        browser->UpdatePresetList(true, false);
        // Ownership moves to the base class here, so `browser` is empty afterwards; the fixtures
        // reach it through FindPresetBrowserController.
        SetPresetBrowserController(std::move(browser));
    }

    /** Shared by every fixture: indexing is not what they time. */
    static BenchPresetManager& Get()
    {
        // Created by the first call and kept until the process ends, so that the library is
        // written and indexed once, however many fixtures use it.
        static BenchPresetManager* manager = new BenchPresetManager();
        return *manager;
    }

    // Accepts the request without doing anything: a view that asks for a preset during its build
    // gets its answer, and no engine is needed.
    bool RequestPresetLoad(const Corvell::JuceCorvellLib::PresetLoadRequest&) override { return true; }
    int PresetCount() const noexcept { return mPresets; }

private:
    // A member, so the preset files stay on disk as long as the manager that has indexed them.
    KeystrandBench::BenchFolder mFolder { "keystrand-guibuild-presets" };
    int mPresets = 0;
};

// The product's own builder with two things replaced: parameter controllers come from a test
// model, and the context brings the bench preset manager. The views therefore go through the
// product's creators without an engine behind them.
class ProductViewBuilder : public Corvell::Talvor::TalvorUIBuilder
{
public:
    // Context is static and takes the model as an argument, because the base class is constructed
    // before mModel has a value.
    ProductViewBuilder(SmartComponent* root, KeystrandTest::TestParameterModel& model)
        : TalvorUIBuilder(Context(model), root, 0), mModel(model)
    {
    }

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent* component,
                                                                    IViewControlled* view) override
    {
        return mModel.CreateParameterController(paramId, component, view);
    }

    /** The engine's parameters that the view names, in the order of the instrument file (the
        keys up and the meter silent), then the shell's learn switch (off) that the MIDI learn
        button shows. */
    static void AddProductParameters(KeystrandTest::TestParameterModel& model)
    {
        // The position gives the id, counted from 1: Volume is 1 and Waveform 4. The last lines of
        // this function use that number, so a name put in front of it would move the texts to
        // another parameter.
        std::vector<std::string> names { "Volume", "Attack", "Release", "Waveform", "Decay", "Sustain" };
        // Taken before the keys are added, so it stays 6 and marks where the knobs end.
        const std::size_t knobs = names.size();
        // 36 to 96 inclusive are 61 keys, with the ids 7 to 67. The output level follows as 68 and
        // the MIDI switch as 69.
        for (int note = 36; note <= 96; ++note)
            names.push_back("Key_" + std::to_string(note));
        names.push_back("Output Level");
        names.push_back("MIDI Assign");
        std::int32_t id = 1;
        for (const std::string& name : names)
        {
            KeystrandTest::TestParameter& parameter = model.mParameters[id];
            parameter.mName = name;
            // The knobs stand in the middle, while keys, meter and switch are at 0.
            parameter.mValue = static_cast<std::size_t>(id) <= knobs ? 0.5f : 0.0f;
            ++id;
        }
        // Number 4 is the waveform, the one discrete knob, which needs its three texts.
        model.mParameters[4].mItems = { "Tine", "Reed", "Pure" };
    }

    /** The product's view holds its envelope editor: without it the build showed an error. */
    static std::string LacksTheEnvelope(const UIBuilder& builder)
    {
        return dynamic_cast<Corvell::JuceCorvellLib::ADSREnvelope*>(builder.FindComponent(kEnvelope)) != nullptr
            ? std::string()
            : "the product's view has no envelope editor \"" + std::string(kEnvelope) + "\"";
    }
    // The title of the envelope in the product's view file. ProductEditorInstance looks for the
    // same one in the open editor, so a renamed component is changed here once.
    static constexpr const char* kEnvelope = "Envelope";

private:
    static Corvell::WrapperLib::JucedUIBuilderContext Context(KeystrandTest::TestParameterModel& model)
    {
        Corvell::WrapperLib::JucedUIBuilderContext context;
        context.mPresetManager = &BenchPresetManager::Get();
        // The view names its parameters, and this turns a name into an id by walking through the
        // model. The lambda keeps a reference, so the model has to outlive the builder. An unknown
        // name gives kNoParamId.
        context.mFindParamByName = [&model](const std::string& name) -> uint32_t {
            for (const auto& [id, parameter] : model.mParameters)
                if (parameter.mName == name)
                    return static_cast<uint32_t>(id);
            return Corvell::WrapperLib::kNoParamId;
        };
        return context;
    }

    KeystrandTest::TestParameterModel& mModel;
};

// Ten drawn keyboards of 61 keys over the repository's key pictures, each key bound to one of
// 61 parameters.
std::string KeyboardsView()
{
    std::string text = R"(<rootnode>
  <constants><string name="PARAM_IDX" value=""/></constants>
  <components x="0" y="0" w="800" h="1000">
)";
    // 61 keys from note 36 take the parameters 1 to 61, so the number of keys and the highest
    // index belong together. Ten keyboards at a pitch of 100 fill the height of 1000.
    for (int k = 0; k < 10; ++k)
        text += "    <soft-keyboard title=\"kbd" + std::to_string(k)
            + R"(" multi-param="PARAM_IDX" param-idx-min="1" param-idx-max="61" nb-keys="61" first-midi-note="36" )"
              R"(white-margin="1" x="0" y=")"
            + std::to_string(k * 100)
            + R"(" w="800" h="96" white-pressed="gui_xml/images/keyboard/white_pressed.png" )"
              R"(white-released="gui_xml/images/keyboard/white_released.png" )"
              R"(black-pressed="gui_xml/images/keyboard/black_pressed.png" )"
              R"(black-released="gui_xml/images/keyboard/black_released.png"/>)"
              "\n";
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildKeyboards(benchmark::State& state)
{
    // The key pictures are named relative to a resource folder, so the folder has to be registered
    // before the build looks for them.
    Corvell::Resources::GetInstance()->AddNewResourcesPath(std::string(KEYSTRAND_SOURCE_DIR) + "/resources/");
    // One parameter for each key; the ten keyboards share them.
    BuildBoundView(state, KeyboardsView(), 61);
}
BENCHMARK(BM_BuildKeyboards)->Unit(benchmark::kMillisecond);

std::string ProductViewPath()
{
    // Has a lasting effect besides the path it returns: the repository's resource folder is
    // registered, which the GUI files need for what they refer to. Some fixtures call it for that
    // alone and ignore the result.
    const std::string resources = std::string(KEYSTRAND_SOURCE_DIR) + "/resources/";
    Corvell::Resources::GetInstance()->AddNewResourcesPath(resources);
    return resources + "keystrand_vst3_gui.xml";
}

void BM_BuildProductMainView(benchmark::State& state)
{
    KeepJuceRunning();
    const std::string path = ProductViewPath();
    KeystrandTest::TestParameterModel model;
    ProductViewBuilder::AddProductParameters(model);
    // Both the builder and the check are the product's: the view counts as built when its envelope
    // editor is there, since a build can report success and show an error in its place.
    BuildEachIteration(
        state, path, [&model](SmartComponent* root) { return std::make_unique<ProductViewBuilder>(root, model); },
        &ProductViewBuilder::LacksTheEnvelope);
}
BENCHMARK(BM_BuildProductMainView)->Unit(benchmark::kMillisecond);

// One frame of the product's main view at 100 %, drawn in software as --editor-png draws it.
void BM_DrawProductMainView(benchmark::State& state)
{
    KeepJuceRunning();
    const std::string path = ProductViewPath();
    KeystrandTest::TestParameterModel model;
    ProductViewBuilder::AddProductParameters(model);
    // Built once before the loop, because this benchmark times the drawing. The root is declared
    // before the builder that points to it, so it is destroyed after it.
    SmartComponent root("root");
    ProductViewBuilder builder(&root, model);
    if (!builder.BuildView(path))
    {
        state.SkipWithError(builder.GetLastErrorMessage().c_str());
        return;
    }
    // Checked once, before any frame is drawn, so that an error view is not timed in place of the
    // product's.
    if (const std::string lacking = ProductViewBuilder::LacksTheEnvelope(builder); !lacking.empty())
    {
        state.SkipWithError(lacking.c_str());
        return;
    }
    // No host window gives the view a size here, so it is set by hand; the image takes the same
    // 800 x 560, which is 448000 pixels.
    root.setSize(800, 560);
    juce::Image image(juce::Image::ARGB, root.getWidth(), root.getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        // A new drawing context for each frame over the same image. The image is not cleared, so
        // each frame paints over the one before.
        juce::Graphics g(image);
        root.paintEntireComponent(g, false);
        // Reading one pixel makes the result of the drawing observable to the compiler.
        benchmark::DoNotOptimize(image.getPixelAt(400, 250));
    }
    state.counters["pixels"] = static_cast<double>(root.getWidth() * root.getHeight());
}
BENCHMARK(BM_DrawProductMainView)->Unit(benchmark::kMillisecond);

/** The text of `text` from the first `from` through the end of the first `to` after it; empty
    when either is missing. */
std::string Slice(const std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t start = text.find(from);
    // The end is searched from the start onwards, so an earlier copy of `to` does not count.
    // Slice("x</b><b>y</b>", "<b>", "</b>") gives "<b>y</b>".
    const std::size_t end = start == std::string::npos ? std::string::npos : text.find(to, start);
    return end == std::string::npos ? std::string() : text.substr(start, end + to.size() - start);
}

/** The product's view file, its text up to its opened component list, and its shared popups;
    head and popups are empty when the file has none. */
struct ProductViewText
{
    // The whole file, from which the callers cut further parts of their own.
    std::string text;
    std::string head;
    std::string popups;
};

ProductViewText ReadProductViewText()
{
    // A file that cannot be opened leaves the text empty. Nothing is then found in it, head and
    // popups stay empty, and the callers report that there is nothing to take.
    std::ifstream in(std::string(KEYSTRAND_SOURCE_DIR) + "/resources/gui_xml/main_gui.xml");
    ProductViewText view;
    view.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::size_t components = view.text.find("<components ");
    const std::size_t headEnd = components == std::string::npos ? std::string::npos : view.text.find('>', components);
    // The head includes the bracket that ends the opening tag of the component list. What follows
    // it is therefore inside that list, and whoever uses the head has to close both the components
    // and the root node.
    if (headEnd != std::string::npos)
        view.head = view.text.substr(0, headEnd + 1);
    // From the first message popup to the end of the first text input popup, with whatever stands
    // between the two. The popups are one block in the product's file, and the slice depends on
    // that.
    view.popups = Slice(view.text, "<message-popup ", "</text-input-popup>");
    return view;
}

/** Builds `view` once per iteration with the product's builder, which takes its view through
    a top file from the resource folders; the first build is checked with `check`. */
void BuildProductSubview(benchmark::State& state, const std::string& name, const std::string& view,
                         const ViewCheck& check)
{
    // The name goes into the folder and both files, so that two subviews do not get into each
    // other's way in the resource search.
    KeystrandBench::BenchFolder folder("keystrand-guibuild-" + name);
    std::filesystem::create_directories(folder.Path() / "gui_xml");
    std::ofstream((folder.Path() / "gui_xml" / (name + ".xml")).string()) << view;
    const std::string path = (folder.Path() / (name + "_top.xml")).string();
    // The top file holds nothing but a reference to the view, by the relative name it was just
    // written under. The folder registered in the next line is what makes that name resolvable, so
    // it has to come before the build.
    std::ofstream(path) << "<rootnode><xmlfile filename=\"gui_xml/" + name + ".xml\"/></rootnode>";
    Corvell::Resources::GetInstance()->AddNewResourcesPath(folder.Path().string() + "/");
    KeystrandTest::TestParameterModel model;
    ProductViewBuilder::AddProductParameters(model);
    BuildEachIteration(
        state, path, [&model](SmartComponent* root) { return std::make_unique<ProductViewBuilder>(root, model); },
        check);
}

// The preset widgets alone: the product view's constants, styles, popups, preset toolbar,
// browser panel, search suggestions and save popup, with the widgets the product does not
// show (the info viewer, the loaders and the two-level types list), over the 300-preset
// library. (The reduced toolbar would take the toolbar's button names a second time.)
std::string PresetWidgetsView()
{
    const ProductViewText product = ReadProductViewText();
    const std::string& popups = product.popups;
    const std::string toolbar = Slice(product.text, "<browser_toolbar_preset ", "</browser_toolbar_preset>");
    // Starts at the browser panel and ends with the save popup, so the search suggestions that lie
    // between them come along.
    const std::string browser = Slice(product.text, "<presetbrowser ", "</preset-save-popup>");
    // One missing part makes the whole view empty. The caller then skips with a message, and no
    // reduced view is timed under the same name.
    if (product.head.empty() || popups.empty() || toolbar.empty() || browser.empty())
        return {};
    const auto box = [](const std::string& name, int y) {
        return "<textbox title=\"" + name + "\" x=\"10\" y=\"" + std::to_string(y)
            + "\" w=\"200\" h=\"24\" editable=\"1\"/>";
    };
    // The box finds its two parts by title, with " text" and " button" behind its own name. Their
    // widths, 176 and 24, add up to its 200.
    const auto combo = [](const std::string& name, const std::string& items, int y) {
        return "<browsercombobox title=\"" + name + "\" item-type=\"" + items + "\" x=\"10\" y=\""
            + std::to_string(y) + "\" w=\"200\" h=\"24\"><textbox title=\"" + name
            + " text\" x=\"0\" y=\"0\" w=\"176\" h=\"24\"/><button title=\"" + name
            + " button\" x=\"176\" y=\"0\" w=\"24\" h=\"24\"/></browsercombobox>";
    };
    // A hidden container for a set of tags, which is given its place by the y of the caller.
    const auto set = [](const std::string& name, int y) {
        return "<smartfilledcomponent title=\"" + name + "\" x=\"400\" y=\"" + std::to_string(y)
            + "\" w=\"300\" h=\"28\" item-h=\"24\" elem-by-row=\"4\" padding=\"2\" hide=\"1\"/>";
    };
    const std::string extra =
        "<preset-viewer title=\"PresetInfoViewer\" x=\"400\" y=\"0\" w=\"300\" h=\"320\" hide=\"1\">"
        + box("Preset Name Editor", 10) + box("Preset Sound Designer Editor", 40) + box("Preset Artist Editor", 70)
        + combo("Preset Type Selector", "Types", 100) + combo("Preset Pack Selector", "Packs", 130)
        + box("Preset Comments Editor", 160)
        + "<smartfilledcomponent title=\"preset_viewer_characteristics\" x=\"0\" y=\"200\" w=\"300\" h=\"60\" "
          "item-h=\"24\" elem-by-row=\"4\" padding=\"2\"/></preset-viewer>"
        + set("Characteristics Set Styles", 330) + set("Characteristics Set Genres", 360)
        + set("Characteristics Set Characteristics", 390) +
          "<presetloader title=\"Part Loader\" mode=\"single\" display-preset-name=\"true\" x=\"0\" y=\"40\" "
          "w=\"200\" h=\"24\"/>"
          "<presetloader title=\"Multi Loader\" mode=\"multi\" x=\"0\" y=\"70\" w=\"200\" h=\"24\"/>"
          "<smartfilledtypes title=\"Types Tree\" x=\"0\" y=\"100\" w=\"400\" h=\"300\" item-h=\"120\" "
          "elem-by-row=\"1\" padding=\"5\" display-title-out-of-element=\"1\" title-bounds=\"10,5,200,30\"/>";
    // The head has left its component list open, so the closing tags for list and root node are
    // added here.
    return product.head + popups + toolbar + browser + extra + "</components></rootnode>\n";
}

/** The view holds the panel with its result list filled from the library. */
std::string LacksTheBrowser(const UIBuilder& builder)
{
    if (dynamic_cast<Corvell::JuceCorvellLib::PresetBrowser*>(builder.FindComponent("Preset Browser")) == nullptr)
        return "the view has no preset browser";
    // The browser's contents belong to the shared manager and not to the view, so the result list
    // is read there.
    const auto* controller = BenchPresetManager::Get().FindPresetBrowserController();
    // More results than presets are allowed, fewer are not: fewer would mean that the panel was
    // built over a library that is not fully indexed.
    if (controller == nullptr || controller->GetModel()->results.size() < static_cast<std::size_t>(BenchPresetManager::Get().PresetCount()))
        return "the browser lists fewer presets than the library holds";
    return {};
}

void BM_BuildPresetBrowserWidgets(benchmark::State& state)
{
    KeepJuceRunning();
    // Called for the registered resource folder; the path it returns is not used here.
    ProductViewPath();
    const std::string view = PresetWidgetsView();
    if (view.empty())
    {
        state.SkipWithError("the product view has no preset widgets to take");
        return;
    }
    BuildProductSubview(state, "preset_widgets", view, &LacksTheBrowser);
    state.counters["presets"] = BenchPresetManager::Get().PresetCount();
}
BENCHMARK(BM_BuildPresetBrowserWidgets)->Unit(benchmark::kMillisecond);

// The playlist views alone: the product's playlists column (new-playlist button, playlists
// menu, live panel and its preset column) with the playlist view and the tags list, over the
// library and its 20-song playlist.
std::string PlaylistViewsView()
{
    const ProductViewText product = ReadProductViewText();
    const std::string& popups = product.popups;
    const std::size_t browserEnd = product.text.find("</presetbrowser>");
    const std::size_t columnStart = product.text.find("<label title=\"Playlists Title\"");
    // The column has no end mark of its own, so its end is taken to be the last closing zoomable
    // component before the browser closes. rfind searches backwards from there.
    const std::size_t columnEnd =
        browserEnd == std::string::npos ? std::string::npos : product.text.rfind("</zoomablecomponent>", browserEnd);
    // The last condition covers a file in which the label comes after that end: the length of the
    // piece below would wrap around to a huge unsigned number.
    if (product.head.empty() || popups.empty() || columnStart == std::string::npos
        || columnEnd == std::string::npos || columnEnd < columnStart)
        return {};
    // The size of the end tag is added so that the piece includes it and the column stays
    // well-formed.
    const std::string column =
        product.text.substr(columnStart, columnEnd + std::string("</zoomablecomponent>").size() - columnStart);
    // The column's layout speaks in the browser panel's size.
    return product.head + popups
        + R"(<smartcomponent title="Playlists Column" x="12" y="156" w="776" h="392">)" + column + "</smartcomponent>"
        + R"(<zoomablecomponent title="Playlist Zoomable" x="0" y="30" w="300" h="300" attached_comp="Playlist">)"
          R"(<playlistcomponent title="Playlist" x="0" y="0" w="300" h="300" item-h="20"/></zoomablecomponent>)"
          R"(<label title="Playlist Current Playlist Name" x="0" y="0" w="150" h="30"/>)"
          R"(<label title="Playlist Current Playlist Info" x="150" y="0" w="150" h="30"/>)"
          R"(<tagslistcomponent title="Tags" x="320" y="0" w="200" h="300"/>)"
        + "</components></rootnode>\n";
}

/** The view holds the playlists menu: without it the column was not built. */
std::string LacksThePlaylists(const UIBuilder& builder)
{
    // The menu is one of the parts cut from the product's file, so finding it shows that the cut
    // was made in the right place and was built.
    if (dynamic_cast<Corvell::JuceCorvellLib::PlaylistsMenu*>(builder.FindComponent("Playlists Menu")) == nullptr)
        return "the view has no playlists menu";
    return {};
}

void BM_BuildPlaylistViews(benchmark::State& state)
{
    KeepJuceRunning();
    ProductViewPath();
    // Makes sure that the library is written and indexed before the timed loop. Otherwise the
    // first ProductViewBuilder would do it, through its context, inside the first iteration.
    BenchPresetManager::Get();
    const std::string view = PlaylistViewsView();
    if (view.empty())
    {
        state.SkipWithError("the product view has no playlists column to take");
        return;
    }
    BuildProductSubview(state, "playlist_views", view, &LacksThePlaylists);
    state.counters["songs"] = kLibrarySongs;
}
BENCHMARK(BM_BuildPlaylistViews)->Unit(benchmark::kMillisecond);

// 50 of each filter response screen and 50 LFO shape screens, every role bound.
std::string ShapeScreensView()
{
    // The four roles are the same for the three filter screens, so their text is built once.
    const std::string filterRoles =
        R"(<multiple_params param="1" title="Cutoff"/><multiple_params param="2" title="Resonance"/>)"
        R"(<multiple_params param="3" title="Mode"/><multiple_params param="4" title="Type"/>)";
    std::string lfoRoles;
    // All twelve roles are on parameter 1: the screen has everything bound and the model needs no
    // further entries.
    for (const char* role : {"Shape", "Symmetry", "ShapeEdit", "SymmetryEdit", "Unipolar", "Phase", "Setting", "Smooth",
                             "KeyTrack", "Fade", "PhaseFeedback", "ValueFeedback"})
        lfoRoles += std::string(R"(<multiple_params param="1" title=")") + role + "\"/>";
    std::string text = R"(<rootnode>
  <components x="0" y="0" w="1000" h="500">
)";
    for (int n = 0; n < 50; ++n)
    {
        const std::string id = std::to_string(n);
        // Three filter screens and one LFO screen per pass make 200 components in all.
        for (const char* tag : {"filterscreen_elm", "filterscreen_surgeon", "filterscreen_alder"})
            text += std::string("    <") + tag + " title=\"" + tag + id + "\" x=\"0\" y=\"0\" w=\"200\" h=\"100\">"
                  + filterRoles + "</" + tag + ">\n";
        text += "    <lfoscreen title=\"lfo" + id + "\" waveforms=\"Sine,Triangle,Square,SampleAndHold,Saw,Ramp\" "
                "x=\"200\" y=\"0\" w=\"160\" h=\"60\">" + lfoRoles + "</lfoscreen>\n";
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildShapeScreens(benchmark::State& state)
{
    // Mode gets four texts and Type three, since both are choices; cutoff and resonance stay
    // continuous.
    BuildBoundView(state, ShapeScreensView(), 4, { { 3, { "LP", "HP", "Notch", "BP" } }, { 4, { "0", "1", "2" } } });
}
BENCHMARK(BM_BuildShapeScreens)->Unit(benchmark::kMillisecond);

// The screens and small widgets of one catalogue, each bound where it takes parameters: three
// patch bays of 16 jacks, four each of the stomp rows, module managers, pedal boards, scopes,
// feedback tracers, comb, multi-mode and phaser screens, joystick paths and grain screens; ten
// each of the drop targets, clocks, text layouts and modulation curves; twenty each of the
// spinners, confirmation buttons, cursors, custom shapes and ribbons.
constexpr std::int32_t kCatalogueRoutes = 1;     // 1-8: a bay's inputs, over "None" and "Out1" to "Out8"
// The blocks of ids are laid out by hand. The view adds its offsets to these bases and the
// benchmark gives the value texts by the same offsets, so a block that grows must not run into the
// next one.
constexpr std::int32_t kCatalogueSlots = 11;     // 11-13: stomp and module slots, 14-15: loading
constexpr std::int32_t kCataloguePedals = 21;    // 21-24: routing, pedal and two effect slots
constexpr std::int32_t kCatalogueStream = 31;    // 31: the scopes' stream, 32: note frequencies
constexpr std::int32_t kCatalogueFeedback = 33;  // 33: the tracers' data
constexpr std::int32_t kCataloguePlain = 34;     // 34-37: clock, confirmation, cursor, text
constexpr std::int32_t kCatalogueFilter = 41;    // 41-49: the filter screens' roles
// The first point's X, Y and two rates start 10 apart, at 50, 60, 70 and 80, and each leads a run
// of one id per point. The single roles follow from 90 to 97.
constexpr std::int32_t kCataloguePath = 50;      // 50-97: the joystick path's roles
constexpr std::int32_t kCatalogueShape = 100;    // 100-102: the grain screen, 103-106: curves, 107: ribbon
// At most 10, because the runs of the path's ids start 10 apart; with 8 points the X run ends at
// 57.
constexpr int kCataloguePathPoints = 8;

std::string CatalogueWidgetsView()
{
    const auto role = [](std::int32_t id, const std::string& title = {}) {
        return "<multiple_params param=\"" + std::to_string(id) + "\""
            + (title.empty() ? std::string() : " title=\"" + title + "\"") + "/>";
    };
    const auto at = [](int x, int y, int w, int h) {
        return " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" w=\"" + std::to_string(w)
            + "\" h=\"" + std::to_string(h) + "\"";
    };
    std::string text = R"(<rootnode>
  <predefined-styles><predefined-style title="jack" none-index="0" cable-color="ffcc3333" highlight-color="ff00ff00"/></predefined-styles>
  <components x="0" y="0" w="1200" h="900">
)";
    // Three bays of 300 in height, one below the other, fill the 900 of the view.
    for (int b = 0; b < 3; ++b)
    {
        const std::string bay = "Bay" + std::to_string(b);
        text += "    <cablemanager title=\"" + bay + "\"" + at(0, 300 * b, 400, 300)
              + " nb-inputs=\"8\" nb-outputs=\"8\" none-index=\"0\" gravity=\"400\" mass=\"0.02\">";
        // The bay itself binds all eight routes, and each input below binds its own again, so a
        // route has two listeners.
        for (int j = 0; j < 8; ++j)
            text += role(kCatalogueRoutes + j);
        for (int j = 1; j <= 8; ++j)
        {
            // Even jacks are stackable and odd ones plain, four of each on both sides. The check
            // after the build asks for jacks 7 and 8 to see one of either kind.
            const char* input = j % 2 == 0 ? "stackable_cableinput" : "cableinput";
            const char* output = j % 2 == 0 ? "stackable_cableoutput" : "cableoutput";
            // Input j takes route j, which is parameter j as the routes start at 1. The output's
            // out-target, "Out3" for the third, is one of the route's value texts and has to be
            // spelled the same way.
            text += std::string("<") + input + " title=\"" + bay + " In " + std::to_string(j) + "\" param=\""
                  + std::to_string(kCatalogueRoutes + j - 1) + "\" predefined-style=\"jack\"" + at(40 * j, 20, 12, 12)
                  + "/><" + output + " title=\"" + bay + " Out " + std::to_string(j) + "\" out-target=\"Out"
                  + std::to_string(j) + "\"" + (j % 2 == 0 ? " stack-max=\"3\"" : "") + at(40 * j, 260, 12, 12)
                  + "/>";
        }
        text += "</cablemanager>\n";
    }
    for (int k = 0; k < 4; ++k)
    {
        const std::string id = std::to_string(k);
        // Slots and loading roles are bound by title: 11 and 12 for the slots, 14 and 15 for start
        // and stop. empty-index="4" points to the fifth value text of the slots, "Empty".
        text += "    <stomps title=\"Chain" + id + "\"" + at(400, 100 * k, 300, 100) + " nb-effects=\"2\" empty-index=\"4\">"
              + role(kCatalogueSlots, "Slot 1") + role(kCatalogueSlots + 1, "Slot 2")
              + role(kCatalogueSlots + 3, "Start Loading Stomps") + role(kCatalogueSlots + 4, "Stop Loading Stomps");
        // One component for each effect in each slot, so 8 per chain. The letters A to D are also
        // the first four value texts of the slots.
        for (const char* letter : { "A", "B", "C", "D" })
            for (int slot = 1; slot <= 2; ++slot)
                text += std::string("<smartcomponent title=\"Effect") + letter + " c" + id + " " + std::to_string(slot)
                      + "\"" + at(100 * (slot - 1), 0, 100, 100) + "/>";
        text += "</stomps><stomp-cable title=\"Cable" + id + "\"" + at(700, 100 * k, 10, 10)
              + " from-slot=\"1\" to-slot=\"2\"/>";
        text += "<modulemanager title=\"Modules" + id + "\"" + at(400, 400 + 50 * k, 600, 50) + " empty-index=\"4\">"
              + role(kCatalogueSlots) + role(kCatalogueSlots + 1) + role(kCatalogueSlots + 2);
        // Four modules, M0 to M3, for the four values that are not empty; all start at the same
        // place in the manager.
        for (int m = 0; m < 4; ++m)
            text += "<smartcomponent title=\"Modules" + id + " M" + std::to_string(m) + "\"" + at(0, 0, 150, 50) + "/>";
        text += "</modulemanager><effect-pedals title=\"Board" + id + "\"" + at(400, 600 + 70 * k, 400, 70)
              + " nb-slots=\"2\" slot-width=\"80\">" + role(kCataloguePedals) + role(kCataloguePedals + 1)
              + role(kCataloguePedals + 2) + role(kCataloguePedals + 3) + "<smartcomponent title=\"Board" + id
              + " Pedal 0\"" + at(0, 10, 80, 60) + "/><smartcomponent title=\"Board" + id + " Effect 0\""
              + at(0, 10, 60, 60) + "/><smartcomponent title=\"Board" + id + " Effect 1\"" + at(0, 10, 60, 60)
              + "/></effect-pedals>\n";
        // The scope takes its stream from 31 and the note frequencies from 32. Of the two, the
        // benchmark gives a stream to the first alone.
        text += "    <oscilloscope title=\"Scope" + id + "\" zoom=\"2.5\"" + at(800, 60 * k, 200, 60) + ">"
              + role(kCatalogueStream) + role(kCatalogueStream + 1) + "</oscilloscope>";
        text += "<feedbacktracer title=\"Trace" + id + "\" param=\"" + std::to_string(kCatalogueFeedback) + "\""
              + at(1000, 60 * k, 200, 60)
              + " feedback-color=\"FF20C0FF\" glow-size=\"3\" pretty=\"1\" horizontal-grid=\"32\" vertical-grid=\"4\" "
                "feedback-history-size=\"512\"/>\n";
        // The four roles that the three filter screens have in common, on 41 to 44. The others
        // continue from 45 and reuse the same ids under different titles: 45 is a frequency for
        // the comb screen and a type for the multi-mode one.
        const std::string filterRoles = role(kCatalogueFilter, "Cutoff") + role(kCatalogueFilter + 1, "Resonance")
                    + role(kCatalogueFilter + 2, "Cutoff_Cont") + role(kCatalogueFilter + 3, "Resonance_Cont");
        text += "    <filterscreen_comb title=\"Comb" + id + "\" with-q=\"1\"" + at(800, 240 + 60 * k, 130, 60) + ">"
              + filterRoles + role(kCatalogueFilter + 4, "Freq") + role(kCatalogueFilter + 5, "Gain")
              + role(kCatalogueFilter + 6, "FeedFwd") + "</filterscreen_comb>"
              + "<filterscreen_multimode title=\"MultiMode" + id + "\" with-q=\"1\"" + at(930, 240 + 60 * k, 130, 60)
              + ">" + filterRoles + role(kCatalogueFilter + 4, "Type") + role(kCatalogueFilter + 5, "Family")
              + role(kCatalogueFilter + 6, "Slope") + "<mode>eNotch24</mode><mode>eLP6</mode></filterscreen_multimode>"
              + "<filterscreen_phaser title=\"Phaser" + id + "\"" + at(1060, 240 + 60 * k, 130, 60) + ">" + filterRoles
              + role(kCatalogueFilter + 8, "Order") + "</filterscreen_phaser>\n";
        // The point roles are bound at the starts of their runs, the others one by one. nb-points
        // is taken from the constant, which the benchmark also uses for the value texts.
        text += "    <joystick-path title=\"Path" + id + "\" nb-points=\"" + std::to_string(kCataloguePathPoints)
              + "\" min-points=\"3\"" + at(800, 480 + 100 * k, 100, 100) + ">"
              + role(kCataloguePath, "First Point X") + role(kCataloguePath + 10, "First Point Y")
              + role(kCataloguePath + 20, "First Point Rate Synced")
              + role(kCataloguePath + 30, "First Point Rate UnSynced") + role(kCataloguePath + 40, "Last Active Point Index")
              + role(kCataloguePath + 41, "Feedback Next Point") + role(kCataloguePath + 42, "Feedback Position In Segment")
              + role(kCataloguePath + 43, "Edited Point") + role(kCataloguePath + 44, "Edited X")
              + role(kCataloguePath + 45, "Edited Y") + role(kCataloguePath + 46, "Edited Rate Synced")
              + role(kCataloguePath + 47, "Edited Rate UnSynced") + "</joystick-path>"
              + "<grainshapescreen title=\"Grain" + id + "\" shape-order=\"4,0,8\"" + at(900, 480 + 100 * k, 160, 80)
              + ">" + role(kCatalogueShape, "Shape") + role(kCatalogueShape + 1, "Amount")
              + role(kCatalogueShape + 2, "Size") + "</grainshapescreen>\n";
    }
    for (int k = 0; k < 10; ++k)
    {
        const std::string id = std::to_string(k);
        const int y = 30 * k;
        // The text layout has a parameter inside its content, so the build also covers text that
        // mixes fixed words, a font change and a value.
        text += "    <filedroptarget title=\"Drop" + id + "\"" + at(0, y, 100, 30)
              + " accept-file=\"1\" accept-multiple=\"1\" wildcard=\"*.wav;*.aif\" drag-text=\"Drop here\"/>"
              + "<liveclock title=\"Clock" + id + "\" param=\"" + std::to_string(kCataloguePlain) + "\""
              + at(100, y, 30, 30) + "/><text-layout title=\"Info" + id + "\"" + at(130, y, 200, 30)
              + " text-color=\"ffffffff\" fontsize=\"12\"><content>Level <font text-color=\"ffff8000\" fontsize=\"14\">"
                "<param param=\"" + std::to_string(kCataloguePlain + 3) + "\"/></font></content></text-layout>"
              + "<modulation-curve title=\"Curve" + id + "\"" + at(330, y, 60, 30) + " line-color=\"ffff0000\">"
              + role(kCatalogueShape + 3) + role(kCatalogueShape + 4) + role(kCatalogueShape + 5)
              + role(kCatalogueShape + 6) + "</modulation-curve>\n";
    }
    for (int k = 0; k < 20; ++k)
    {
        const std::string id = std::to_string(k);
        const int y = 30 * k;
        // Twenty rows at a pitch of 30. They may lie over other widgets of the view, as nothing
        // here is drawn.
        text += "    <spinner title=\"Spin" + id + "\" period=\"1.5\" text=\"-\"" + at(0, y, 20, 20) + "/>"
              + "<confirmationbutton title=\"Reset" + id + "\" param=\"" + std::to_string(kCataloguePlain + 1)
              + "\" info-text=\"Reset?\" monostable=\"1\"" + at(20, y, 60, 20) + "/>"
              + "<cursor title=\"Oct" + id + "\" param=\"" + std::to_string(kCataloguePlain + 2)
              + "\" horizontal=\"1\" margin-left=\"4\" margin-right=\"4\" cursor-thickness=\"6\"" + at(80, y, 120, 16)
              + "/><custom-shaped-component title=\"Tab" + id + "\"" + at(200, y, 100, 30)
              + " bg-color=\"ff303030\" border-thickness=\"1\" rounded-corners-size=\"4\" cubic-rounded-corners=\"1\">"
                "<point x=\"0\" y=\"30\"/><point x=\"10\" y=\"0\"/><point x=\"90\" y=\"0\"/><point x=\"100\" y=\"30\"/>"
                "</custom-shaped-component><ribbon title=\"Bend" + id + "\" param=\"" + std::to_string(kCatalogueShape + 7)
              + "\" image=\"\"" + at(300, y, 100, 24) + "/>\n";
    }
    // A single popup with two buttons for the whole view, under the plain title that has no number
    // in front.
    text += "    <message-popup title=\"MessagePopup\"" + at(300, 300, 300, 200) + " hide=\"1\">"
          + "<label title=\"MessagePopup Title\"" + at(0, 10, 300, 30) + "/><label title=\"MessagePopup Message\""
          + at(20, 50, 260, 80) + "/><button title=\"MessagePopup Buttons 1\"" + at(20, 150, 80, 30)
          + "/><button title=\"MessagePopup Buttons 2\"" + at(110, 150, 80, 30) + "/></message-popup>\n";
    return text + "  </components>\n</rootnode>\n";
}

// A function template and not a lambda, so that its address for a given class fits the function
// pointer in the tables of the two checks that use it. A missing component also gives false,
// because dynamic_cast passes a null pointer on.
template <typename Widget>
bool IsA(const UIBuilder& builder, const std::string& title)
{
    return dynamic_cast<Widget*>(builder.FindComponent(title)) != nullptr;
}

/** The view holds the last of each kind as its class: a tag that fell back or a title that
    went missing is named. */
std::string LacksACatalogueWidget(const UIBuilder& builder)
{
    namespace J = Corvell::JuceCorvellLib;
    using Check = bool (*)(const UIBuilder&, const std::string&);
    // The numbers are those of the last copy: 2 of 3 bays, 3 of 4, 9 of 10 and 19 of 20. They are
    // written out here, so a change of a loop in the view also has to be made in this table.
    const std::pair<const char*, Check> expected[] = {
        { "Bay2", &IsA<J::CableManager> }, { "Bay2 In 7", &IsA<J::CableInput> },
        { "Bay2 In 8", &IsA<J::StackableCableInput> }, { "Bay2 Out 7", &IsA<J::CableOutput> },
        { "Bay2 Out 8", &IsA<J::StackableCableOutput> }, { "Chain3", &IsA<J::Stomps> },
        { "Cable3", &IsA<J::StompCable> }, { "Modules3", &IsA<J::ModuleManager> },
        { "Board3", &IsA<J::EffectPedals> }, { "Scope3", &IsA<J::Oscilloscope> },
        { "Trace3", &IsA<J::FeedbackTracer> }, { "Comb3", &IsA<J::CombFilterScreen> },
        { "MultiMode3", &IsA<J::MultiModeBiquadScreen> }, { "Phaser3", &IsA<J::PhaserFilterScreen> },
        { "Path3", &IsA<J::JoystickPath> }, { "Grain3", &IsA<J::GrainShapeScreen> },
        { "Drop9", &IsA<J::FileDropTarget> }, { "Clock9", &IsA<J::LiveClock> },
        { "Info9", &IsA<J::TextLayout> }, { "Curve9", &IsA<J::ModulationCurve> },
        { "Spin19", &IsA<J::Spinner> }, { "Reset19", &IsA<J::ConfirmationButton> },
        { "Oct19", &IsA<J::Cursor> }, { "Tab19", &IsA<J::CustomShapedComponent> },
        { "Bend19", &IsA<J::Ribbon> },
    };
    // Stops at the first entry that fails and names it, which tells which element to look at.
    for (const auto& [title, check] : expected)
        if (!check(builder, title))
            return std::string("the view has no ") + title + " of its widget's class";
    return {};
}

void BM_BuildCatalogueWidgets(benchmark::State& state)
{
    KeepJuceRunning();
    Corvell::WrapperLib::FeedbackStream stream;
    stream.SetSampleRate(48000.0f);
    KeystrandTest::StreamParameterModel model;
    // Up to 107, the ribbon's parameter. The gaps between the blocks get entries too, which nobody
    // uses.
    for (std::int32_t id = 1; id <= kCatalogueShape + 7; ++id)
        model.mParameters[id].mName = "P" + std::to_string(id);
    // Nine texts with "None" in front, so index 0 is no connection, as none-index="0" in the view
    // says, and "Out1" to "Out8" are the targets of the outputs.
    std::vector<std::string> routes = { "None" };
    for (int k = 1; k <= 8; ++k)
        routes.push_back("Out" + std::to_string(k));
    for (std::int32_t id = kCatalogueRoutes; id < kCatalogueRoutes + 8; ++id)
        model.mParameters[id].mItems = routes;
    // Five texts, with "Empty" at index 4 to match the empty-index in the view.
    for (std::int32_t id = kCatalogueSlots; id < kCatalogueSlots + 3; ++id)
        model.mParameters[id].mItems = { "A", "B", "C", "D", "Empty" };
    model.mParameters[kCataloguePedals].mItems = { "Direct", "Normal" };
    model.mParameters[kCataloguePedals + 1].mItems = { "None", "Drive", "Fuzz" };
    for (std::int32_t id : { kCataloguePedals + 2, kCataloguePedals + 3 })
        model.mParameters[id].mItems = { "None", "Chorus", "Delay", "Reverb" };
    // The ids that are data blocks and not single values. The stream line after it covers the
    // first one; the other two have no stream.
    model.mDataIds = { kCatalogueStream, kCatalogueStream + 1, kCatalogueFeedback };
    model.mStreams = { { kCatalogueStream, &stream } };
    model.mParameters[kCataloguePlain + 1].mItems = { "Off", "On" };
    std::vector<std::string> points;
    for (int k = 0; k < kCataloguePathPoints; ++k)
        points.push_back(std::to_string(k));
    // 90, 91 and 93 are the last active, the next and the edited point. Each is an index, so they
    // get one text per point.
    for (std::int32_t id : { kCataloguePath + 40, kCataloguePath + 41, kCataloguePath + 43 })
        model.mParameters[id].mItems = points;
    // Nine shapes, 0 to 8, because the view's shape-order goes up to 8.
    model.mParameters[kCatalogueShape].mItems = { "0", "1", "2", "3", "4", "5", "6", "7", "8" };
    KeystrandBench::BenchFolder folder("keystrand-guibuild-catalogue");
    const std::string path = (folder.Path() / "view.xml").string();
    std::ofstream(path) << CatalogueWidgetsView();
    BuildEachIteration(
        state, path,
        [&model](SmartComponent* root) {
            return std::make_unique<KeystrandTest::ModelBuilder<BasicUIBuilder>>(root, model);
        },
        &LacksACatalogueWidget);
}
BENCHMARK(BM_BuildCatalogueWidgets)->Unit(benchmark::kMillisecond);

// The MIDI-learn views and the tutorial widgets: 10 assignment lists with their headers, 10
// configuration menus, and 10 each of the tutorial list, step text display, zone picker and
// focus overlay (the pickers and overlays over one zoomable viewport), on a builder with a MIDI
// manager.
constexpr int kTutorialAndMidiCopies = 10;

std::string TutorialAndMidiView()
{
    // Writes the four bounds with a space in front, so it can follow directly after a title's
    // closing quote.
    const auto at = [](int x, int y, int w, int h) {
        return " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" w=\"" + std::to_string(w)
            + "\" h=\"" + std::to_string(h) + "\"";
    };
    // Headers and lists take the same attributes, so that a header matches the rows below it.
    const std::string list = " title-color=\"ff010203\" header-color=\"ff000000\" bar-color=\"ff000000\" "
                             "font=\"DejaVu Sans\" fontsize-title=\"14\" fontsize=\"12\" scrollbar-width=\"5\" "
                             "row-height=\"20\" bg-hover-color=\"ff000000\" bg-active-color=\"ff000000\" "
                             "text-hover-color=\"ff000000\" text-active-color=\"ffffffff\" "
                             "text-color-grey=\"ff000000\" slider-margin=\"2\" slider-empty-color=\"ff000000\" "
                             "slider-fill-color=\"ff111111\" slider-border-color=\"ff222222\" "
                             "slider-border-thickness=\"1\" slider-text-color=\"ffeeeeee\" "
                             "slider-background-transparency=\"0.5\"";
    // Three text styles that the tutorial list and the step display both need as children.
    const std::string styles =
        "<maintitle font=\"DejaVu Sans\" fontsize=\"20\" text-color=\"#FF00FF00\" text-y=\"10\" text-x=\"4\"/>"
        "<header font=\"DejaVu Sans\" fontsize=\"16\" text-color=\"#FF0000FF\" text-y=\"6\" text-x=\"2\"/>"
        "<body font=\"DejaVu Sans\" fontsize=\"14\" text-color=\"#FFFF0000\" text-y=\"3\" text-x=\"8\"/>";
    // The viewport "Main" and the page attached to it are written before the zone pickers and
    // overlays, which name it in their viewport attribute. The page is 2400 high in a view of 800,
    // so there is something to scroll.
    std::string text = "<rootnode>\n  <components x=\"0\" y=\"0\" w=\"1200\" h=\"800\">\n"
                       "    <button title=\"Midi Assign From List\"" + at(0, 0, 10, 10) + "/>\n"
                       "    <zoomablecomponent title=\"Main\"" + at(0, 0, 1200, 800) + " attached_comp=\"Page\">"
                       "<smartcomponent title=\"Page\"" + at(0, 0, 1200, 2400) + " check-bounds=\"0\"/></zoomablecomponent>\n";
    // A header of 20 and its list of 40 fill the pitch of 60. The zone pickers and overlays cover
    // the whole view in each copy.
    for (int k = 0; k < kTutorialAndMidiCopies; ++k)
    {
        const std::string id = std::to_string(k);
        const int y = 60 * k;
        text += "    <midiassignmentresultlistheader title=\"Head" + id + "\"" + at(0, y, 400, 20) + list + "/>"
              + "<midiassignmentresultlist title=\"Assignments" + id + "\"" + at(0, y + 20, 400, 40) + list + "/>"
              + "<toolbar_midiconfig title=\"MidiToolbar" + id + "\"" + at(400, y, 300, 30)
              + " extension=\"kmidi\"/>"
              + "<tuto-list title=\"TutoList" + id + "\"" + at(700, y, 200, 1) + ">" + styles + "</tuto-list>"
              + "<tuto_text_display title=\"TutoText" + id + "\"" + at(900, y, 200, 1) + ">" + styles
              + "</tuto_text_display>"
              + "<tuto_zones_selection title=\"Zones" + id + "\"" + at(0, 0, 1200, 800) + " viewport=\"Main\"/>"
              + "<tuto_focus_component title=\"Focus" + id + "\"" + at(0, 0, 1200, 800)
              + " viewport=\"Main\" focus-color=\"ff2040c0\"/>\n";
    }
    // The configuration menus' popups, looked up by name.
    text += "    <smartcomponent title=\"MidiSavePopup\"" + at(0, 40, 300, 200) + " hide=\"1\">"
            "<label title=\"MidiConfig_Save_Title\"" + at(0, 0, 300, 30) + " text=\"Save\"/>"
            "<label title=\"Save MidiConfig Name Label\"" + at(0, 40, 300, 30) + " text=\"Name\"/>"
            "<textbox title=\"Save MidiConfig Name Editor\"" + at(0, 80, 300, 30) + " editable=\"1\"/>"
            "<button title=\"MidiConfig Save Buttons Discard\"" + at(0, 120, 90, 30) + "/>"
            "<button title=\"MidiConfig Save Buttons Cancel\"" + at(100, 120, 90, 30) + "/>"
            "<button title=\"MidiConfig Save Buttons Ok\"" + at(200, 120, 90, 30) + "/></smartcomponent>\n"
            "    <message-popup title=\"MessagePopup\"" + at(0, 0, 400, 300) + " hide=\"1\">"
            "<label title=\"MessagePopup Title\"" + at(0, 10, 400, 30) + "/>"
            "<label title=\"MessagePopup Message\"" + at(20, 60, 360, 100) + "/>"
            "<button title=\"MessagePopup Buttons 1\"" + at(20, 250, 100, 30) + "/>"
            "<button title=\"MessagePopup Buttons 2\"" + at(150, 250, 100, 30) + "/>"
            "<button title=\"MessagePopup Buttons 3\"" + at(280, 250, 100, 30) + "/></message-popup>\n";
    return text + "  </components>\n</rootnode>\n";
}

std::string LacksATutorialOrMidiWidget(const UIBuilder& builder)
{
    namespace J = Corvell::JuceCorvellLib;
    using Check = bool (*)(const UIBuilder&, const std::string&);
    // Worked out from the constant that also limits the loop of the view, so the table follows a
    // change of the number of copies.
    const std::string last = std::to_string(kTutorialAndMidiCopies - 1);
    const std::pair<std::string, Check> expected[] = {
        { "Head" + last, &IsA<J::MidiAssignmentResultListHeader> },
        { "Assignments" + last, &IsA<J::MidiAssignmentResultList> },
        { "MidiToolbar" + last, &IsA<J::CorvellToolbarMidiConfig> },
        { "TutoList" + last, &IsA<J::TutoListComponent> },
        { "TutoText" + last, &IsA<J::TutoTextDisplay> },
        { "Zones" + last, &IsA<J::TutoZoneSelection> },
        { "Focus" + last, &IsA<J::TutoFocusComponent> },
    };
    for (const auto& [title, check] : expected)
        if (!check(builder, title))
            return "the view has no " + title + " of its widget's class";
    return {};
}

/** A basic builder over a parameter model and a MIDI manager of its own. */
class MidiModelBuilder : public BasicUIBuilder
{
public:
    // The manager goes to the base class, which is what gives the MIDI views something to work on.
    // Model and manager are both held by reference and must outlive the builder.
    MidiModelBuilder(SmartComponent* root, KeystrandTest::TestParameterModel& model,
                     Corvell::JuceCorvellLib::IMidiAssignmentManager& midi)
        : BasicUIBuilder(root, 0, &midi), mModel(model)
    {
    }
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent* component,
                                                                    IViewControlled* view) override
    {
        return mModel.CreateParameterController(paramId, component, view);
    }

private:
    KeystrandTest::TestParameterModel& mModel;
};

void BM_BuildTutorialAndMidiViews(benchmark::State& state)
{
    KeepJuceRunning();
    KeystrandTest::TestParameterModel model;
    // Lives through the whole run, and the lambda passes it to each new builder.
    Corvell::JuceCorvellLib::BasicMidiAssignmentManager midi;
    KeystrandBench::BenchFolder folder("keystrand-guibuild-tutorial-midi");
    const std::string path = (folder.Path() / "view.xml").string();
    std::ofstream(path) << TutorialAndMidiView();
    BuildEachIteration(
        state, path,
        [&model, &midi](SmartComponent* root) { return std::make_unique<MidiModelBuilder>(root, model, midi); },
        &LacksATutorialOrMidiWidget);
}
BENCHMARK(BM_BuildTutorialAndMidiViews)->Unit(benchmark::kMillisecond);

// 20 of each shared instrument screen and effect screen, built by the product's builder (which
// asks the shared table, then its own rows, then the effect-screen factory), their roles bound
// except the engine's feedback data blocks.
std::string SharedScreensView()
{
    // The ids count up from `id`, so the harmonic viewer with its start of 11 gets 11 to 19. An
    // empty title leaves the attribute out, and the role then goes by its position.
    const auto roles = [](std::initializer_list<const char*> titles, int id = 1) {
        std::string text;
        for (const char* title : titles)
            text += "<multiple_params param=\"" + std::to_string(id++) + (*title != '\0' ? "\" title=\"" + std::string(title) : std::string()) + "\"/>";
        return text;
    };
    std::string steps;
    // "@" stands for the sequencer's own title: its steps are found by name.
    for (int step = 1; step <= 4; ++step)
    {
        // Step s has a background button and a bar in the same place, 20 apart from the next step.
        // The bars take the parameters 5 to 8, after the four that the sequencer itself binds.
        const std::string bounds = " x=\"" + std::to_string(step * 20 - 20) + "\" y=\"0\" w=\"18\" h=\"60\"";
        steps += "<button title=\"@_Step" + std::to_string(step) + "_Bg\"" + bounds + "/><softbar title=\"@_Step"
            + std::to_string(step) + "\" param=\"" + std::to_string(4 + step) + "\"" + bounds + "/>";
    }
    // For screens that go by position and use a parameter more than once; the ids are listed one
    // by one instead of counting up.
    const auto params = [](std::initializer_list<int> ids) {
        std::string text;
        for (const int id : ids)
            text += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
        return text;
    };
    std::string multiBand;
    // 15 roles over the parameters 1 to 4, beginning with 2, as k % 4 + 1 gives 2 for k = 1.
    for (int k = 1; k <= 15; ++k)
        multiBand += "<multiple_params param=\"" + std::to_string(k % 4 + 1) + "\"/>";
    const std::string filterRoles = roles({ "Cutoff", "Resonance", "Mode", "Type" });
    // Each entry is an element name and the rest of the element: attributes, the bracket that ends
    // the opening tag, then the children. The loop puts title and position in front of the rest
    // and the end tag behind it, so an entry without the bracket would break the file.
    const std::vector<std::pair<std::string, std::string>> screens = {
        { "shapescreen", R"( bg-color="FF60C0FF" w="120" h="60">)" + roles({ "env-type", "env-param", "env-param-cont" }) },
        { "zeq_seq", R"( max-steps="4" bar-color="80FFFFFF" w="80" h="60">)" + roles({ "", "", "", "" }) + steps },
        { "zeq-samplemarker", R"( memory-index="0" listen-slot="all" w="200" h="60">)"
                                  + roles({ "Sample Start", "Sample End", "ZC Snap" }) },
        { "sampleminiview", R"( memory-index="0" listen-slot="0" w="80" h="30">)"
                                + roles({ "trim-start", "trim-end" }) },
        { "sgsampleview", R"( memory-index="0" listen-slot="1" w="200" h="60">)"
                              + roles({ "trim-start", "trim-end", "edit-mode", "start-pos", "loop-on" }, 9) },
        { "sampleringview", R"( memory-index="0" listen-slot="all" w="60" h="60">)" },
        { "keymapview", R"( memory-index="0" listen-slot="all" split="1" w="120" h="40">)" },
        { "keymapkbd", R"( param="4" split="1" w="120" h="40">)" },
        { "harmviewer", R"( min-frequency="20" max-frequency="20000" w="200" h="60">)"
                            + roles({ "effect_mode", "window_winpos", "window_winsize",
                                      "cluster_winpos", "cluster_winsize", "shep_winpos", "shep_winsize", "nb_partials",
                                      "limit" },
                                    11) },
        { "wavetablelist", R"( wildcard="*.wav" file-type="shape" w="200" h="60">)" },
        { "wavetablebanklist", R"( file-type="wavetable" w="200" h="60">)" },
        { "filterscreen_birch", R"( w="200" h="100">)" + filterRoles },
        { "filterscreen_fir", R"( w="200" h="100">)" + filterRoles },
        { "filterscreen_cedar", R"( w="200" h="100">)" + filterRoles },
        { "filterscreen_phaser", R"( w="200" h="100">)" + filterRoles },
        { "filterscreen_formant", R"( w="200" h="100">)" + filterRoles },
        { "filterscreen_lpg", R"( w="200" h="100">)" + filterRoles },
        { "compressorscreen", R"( w="120" h="80">)" + roles({ "", "", "", "", "" }) },
        { "drivescreen", R"( w="120" h="60">)" + roles({ "", "" }) },
        { "multidistscreen", R"( w="120" h="60">)" + roles({ "", "", "" }) },
        { "bitcrusherscreen", R"( w="120" h="60">)" + roles({ "", "", "", "" }) },
        { "wavefolderscreen", R"( w="120" h="60">)" + roles({ "", "", "" }) },
        { "multibandcompscreen", R"( w="300" h="100">)" + multiBand },
        { "delayscreen", R"( w="120" h="60">)" + params({ 1, 2, 1, 2, 3, 1, 1, 2, 3 }) },
        { "pitchshiftdelayscreen", R"( w="120" h="60">)" + params({ 1, 2, 1, 2, 3, 1, 2, 2, 3 }) },
        { "reverbscreen", R"( w="120" h="60">)" + params({ 1, 2, 2, 3 }) },
        { "flangerscreen", R"( w="120" h="60">)" + params({ 1, 1, 2, 2 }) },
        { "wisteriachorusscreen", R"( w="120" h="60">)" + params({ 1, 2, 1, 2, 3, 1, 1 }) },
        { "unison-screen", R"( w="120" h="60">)" + params({ 1, 1, 2, 2, 3 }) },
        { "stereopanscreen", R"( w="120" h="60">)" + params({ 1, 1 }) },
        { "wtviewer", R"( w="200" h="60">)" + roles({ "wt-pos", "morph" }, 12) },
        { "wt3dviewer", R"( w="200" h="80">)" },
        { "modbutton", R"( w="40" h="20">)" + params({ 21, 22, 23 }) },
    };
    // The wavetable lists report through the view's message pop-up.
    std::string text = R"(<rootnode>
  <components x="0" y="0" w="1000" h="500">
    <message-popup title="MessagePopup" x="0" y="0" w="160" h="100" hide="1">
      <label title="MessagePopup Title" x="0" y="0" w="160" h="20"/>
      <label title="MessagePopup Message" x="0" y="20" w="160" h="40"/>
      <button title="MessagePopup Buttons 1" x="0" y="70" w="50" h="20"/>
    </message-popup>
)";
    for (int n = 0; n < 20; ++n)
        for (const auto& [tag, rest] : screens)
        {
            const std::string title = tag + std::to_string(n);
            std::string element = "    <" + tag + " title=\"" + title + "\" x=\"0\" y=\"0\"" + rest + "</" + tag + ">\n";
            // The search goes on behind the inserted title, so inserted text is not searched
            // again. In the first copy "@_Step1" becomes "zeq_seq0_Step1". Entries without the
            // mark pass through unchanged.
            for (std::size_t at = element.find('@'); at != std::string::npos; at = element.find('@', at + title.size()))
                element.replace(at, 1, title);
            text += element;
        }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildSharedScreens(benchmark::State& state)
{
    KeepJuceRunning();
    KeystrandTest::TestParameterModel model;
    for (std::int32_t id = 1; id <= 20; ++id)
        model.mParameters[id].mName = "P" + std::to_string(id);
    // 11 is the effect mode of the harmonic viewer, the first of its nine roles, and 19 its limit,
    // the last. Both are choices and need texts.
    model.mParameters[11].mItems = { "0", "1", "2" };
    model.mParameters[19].mItems = { "0", "1", "2", "3", "4", "5", "6" };
    for (std::int32_t id = 21; id <= 23; ++id)
        model.mParameters[id].mName = "P" + std::to_string(id);
    // The three parameters of the modulation button: two switches and a state with four values.
    model.mParameters[21].mItems = { "Off", "On" };
    model.mParameters[22].mItems = { "Off", "On" };
    model.mParameters[23].mItems = { "Off", "Not Assigned Off", "Assigned On", "On" };
    // The first four are used as choices by some screens and as plain values by others, so they
    // get four texts.
    for (const std::int32_t id : { 1, 2, 3, 4 })
        model.mParameters[id].mItems = { "0", "1", "2", "3" };
    // The product's builder opens a top file that names the view among the resource folders.
    KeystrandBench::BenchFolder folder("keystrand-guibuild-shared");
    // Written under a plain name that the top file then repeats; the folder is registered before
    // the build so that the name can be found.
    std::ofstream(folder.Path() / "shared_screens.xml") << SharedScreensView();
    const std::string path = (folder.Path() / "top.xml").string();
    std::ofstream(path) << R"(<rootnode><xmlfile filename="shared_screens.xml"/></rootnode>)";
    Corvell::Resources::GetInstance()->AddNewResourcesPath(folder.Path().string() + "/");
    BuildEachIteration(state, path,
                       [&model](SmartComponent* root) { return std::make_unique<ProductViewBuilder>(root, model); });
}
BENCHMARK(BM_BuildSharedScreens)->Unit(benchmark::kMillisecond);

// 10 modulation pages: a source editor over the slot layout with its knobs, a container of two
// drag sources (one with its display) opening a destination editor of two rows, two drop
// destinations around modulation sliders, and modulable buttons.
std::string ModulationPagesView()
{
    // "@" stands for the page's prefix and is replaced in each copy. The roles ending in "-first"
    // name the start of a run with one parameter for each of the two sources: amounts from 1 and
    // 5, sources from 3 and 7. The parts refer to each other by title, so the mark has to be in
    // the references as well.
    std::string page = R"(
    <source-editor-with-slots title="@E" hide="1" x="0" y="150" w="200" h="100" nb-src="2" nb-dest="2" src-limit="2"
        knob-size="20" max-knob-per-row="3" src-colors="red,ff00ff00">
      <multiple_params param="1" title="dest0-amount-first"/><multiple_params param="3" title="dest0-src-first"/>
      <multiple_params param="5" title="dest1-amount-first"/><multiple_params param="7" title="dest1-src-first"/>
      <softknob title="@E Amount 1" param="1" x="0" y="0" w="20" h="20"/>
      <softknob title="@E Amount 2" param="2" x="20" y="0" w="20" h="20"/>
    </source-editor-with-slots>
    <destination-editor-with-slots title="@G" hide="1" nb-src="2" nb-dest="2" src-limit="2" dest-names="P,Q"
        source-editor-name="@E" x="0" y="0" w="120" h="80">
      <multiple_params param="1" title="dest0-amount-first"/><multiple_params param="3" title="dest0-src-first"/>
      <multiple_params param="5" title="dest1-amount-first"/><multiple_params param="7" title="dest1-src-first"/>
)";
    // The parts of a row are found by title, from "@G Dest 1 Container" to "@G Dest 1 OffOn",
    // counted from 1. Both rows use the same two parameters.
    for (int row = 1; row <= 2; ++row)
    {
        const std::string name = "@G Dest " + std::to_string(row) + " ";
        page += "      <smartcomponent title=\"" + name + "Container\" x=\"0\" y=\"" + std::to_string(20 * row)
            + "\" w=\"100\" h=\"20\"><smartcomponent title=\"" + name + "Text\" x=\"0\" y=\"0\" w=\"40\" h=\"20\"/>"
            + "<softbar title=\"" + name + "Amount\" param=\"1\" x=\"40\" y=\"0\" w=\"40\" h=\"20\"/>"
            + "<buttoncontrolled title=\"" + name + "OffOn\" param=\"9\" x=\"80\" y=\"0\" w=\"10\" h=\"10\"/>"
            + "</smartcomponent>\n";
    }
    // The sources open the destination editor "@G" and the destinations open the source editor
    // "@E", each by name. The second source has no display, and the second button lacks its third
    // parameter, so both forms are built.
    page += R"(    </destination-editor-with-slots>
    <draggable_modulation_container title="@C" x="0" y="0" w="200" h="110">
      <modulation_drag_source title="@S1" source-index="0" destination-editor-name="@G" x="0" y="0" w="40" h="40">
        <modulation_drag_source_display title="@SD" x="0" y="0" w="40" h="40"/>
      </modulation_drag_source>
      <modulation_drag_source title="@S2" source-index="1" destination-editor-name="@G" x="50" y="0" w="40" h="40"/>
      <modulation_drag_dest title="@D1" dest-index="0" source-editor-name="@E" x="0" y="60" w="100" h="40">
        <softbar type="modulation" title="@B1" param="2" x="0" y="0" w="100" h="40">
          <multiple_params param="1" title="mod-amount"/></softbar>
      </modulation_drag_dest>
      <modulation_drag_dest title="@D2" dest-index="1" source-editor-name="@E" x="100" y="60" w="100" h="40">
        <softbar type="modulation" title="@B2" param="4" x="0" y="0" w="100" h="40">
          <multiple_params param="5" title="mod-amount"/></softbar>
      </modulation_drag_dest>
    </draggable_modulation_container>
    <modbutton title="@M1" x="0" y="120" w="40" h="20"><multiple_params param="9"/><multiple_params param="10"/>
      <multiple_params param="11"/></modbutton>
    <modbutton title="@M2" x="50" y="120" w="40" h="20"><multiple_params param="9"/><multiple_params param="10"/></modbutton>
)";
    std::string text = R"(<rootnode>
  <components x="0" y="0" w="1000" h="500">
)";
    for (int n = 0; n < 10; ++n)
    {
        std::string copy = page;
        const std::string prefix = "p" + std::to_string(n);
        // The same replacement as in the shared screens: it continues after the inserted prefix.
        // In the first copy "@S1" becomes "p0S1".
        for (std::size_t at = copy.find('@'); at != std::string::npos; at = copy.find('@', at + prefix.size()))
            copy.replace(at, 1, prefix);
        text += copy;
    }
    return text + "  </components>\n</rootnode>\n";
}

void BM_BuildModulationPages(benchmark::State& state)
{
    // The source parameters list "None" and the two sources. 9 and 10 are switches, and 11 is the
    // state of the first modulation button, with four values.
    BuildBoundView(state, ModulationPagesView(), 11,
                   { { 3, { "None", "S1", "S2" } }, { 7, { "None", "S1", "S2" } }, { 9, { "Off", "On" } },
                     { 10, { "Off", "On" } }, { 11, { "Off", "Not Assigned Off", "Assigned On", "On" } } });
}
BENCHMARK(BM_BuildModulationPages)->Unit(benchmark::kMillisecond);

// The product's editor as a host opens it: an initialized instance of the product's controller
// over the repository's instrument and GUI files, in a home of its own. createView builds the
// root view with the product's builder and images; the first frame is drawn in software at the
// editor's size once the messages the build posted have run, as a window's first paint finds it.
class ProductEditorInstance
{
public:
    ProductEditorInstance()
    {
        namespace fs = std::filesystem;
        static const void* volatile plugViewIid = &Steinberg::IPlugView::iid;
        (void) plugViewIid;
        // Static, so that all the instances of a run share one home. The variables point into it,
        // so it must not go away with the first instance.
        static const KeystrandBench::BenchFolder folder("keystrand-guibuild-editor");
        // The lambda runs once per process. The copies below do not allow overwriting, so running
        // them for a second instance would throw.
        static const bool placed = [] {
            for (const char* name : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                                      "XDG_DOCUMENTS_DIR" })
            {
                fs::create_directories(folder.Path() / name);
                ::setenv(name, (folder.Path() / name).c_str(), 1);
            }
            fs::permissions(folder.Path() / "XDG_RUNTIME_DIR", fs::perms::owner_all, fs::perm_options::replace);
            const fs::path resources = folder.Path() / "resources";
            const fs::path repository = fs::path(KEYSTRAND_SOURCE_DIR) / "resources";
            // The instrument and GUI files are looked up by the name of the running binary, so the
            // repository's files are copied under that name.
            const std::string module = Corvell::RemoveExtension(Corvell::GetFileName(Corvell::GetDyLibFullPath()));
            fs::create_directories(resources);
            fs::copy_file(repository / "keystrand_vst3.xml", resources / (module + ".xml"));
            fs::copy_file(repository / "keystrand_vst3_gui.xml", resources / (module + "_gui.xml"));
            fs::copy(repository / "gui_xml", resources / "gui_xml", fs::copy_options::recursive);
            fs::copy_file(KEYSTRAND_STANDIN_ENGINE, resources / "keystrand_standin_engine.so");
            Corvell::Resources::GetInstance()->AddNewResourcesPath(resources.string() + "/");
            return true;
        }();
        (void) placed;
        mObject = CreateControllerInstance(nullptr);
        mObject->queryInterface(Steinberg::Vst::IComponent::iid, reinterpret_cast<void**>(&mComponent));
        // The controller is set when the initialization has succeeded and the cast fits, so
        // IsReady can test this one pointer for the whole start.
        if (mComponent != nullptr && mComponent->initialize(nullptr) == Steinberg::kResultOk)
            mController = dynamic_cast<Corvell::WrapperLib::BaseController*>(
                static_cast<Steinberg::Vst::IEditController*>(mObject));
        // Lets the messages posted during the start run out, so that they do not fall into the
        // first measured iteration.
        KeystrandTest::DrainMessageThread(std::chrono::seconds(10));
    }

    ~ProductEditorInstance()
    {
        if (mComponent != nullptr)
        {
            // Terminated before its reference is given back. The object has a reference of its own
            // from the creation, which is released last.
            mComponent->terminate();
            mComponent->release();
        }
        mObject->release();
    }

    // A copy would release the same references a second time.
    ProductEditorInstance(const ProductEditorInstance&) = delete;
    ProductEditorInstance& operator=(const ProductEditorInstance&) = delete;

    bool IsReady() const noexcept { return mController != nullptr; }

    /** The open editor holds the product's envelope editor: without it the build showed an
        error. */
    bool ShowsTheEnvelope() const
    {
        const Corvell::WrapperLib::LinuxMessageLoop::ScopedHostThreadAccess access;
        return dynamic_cast<Corvell::JuceCorvellLib::ADSREnvelope*>(
                   mController->GetOpenEditorComponent(ProductViewBuilder::kEnvelope))
            != nullptr;
    }

    /** The host's createView; null when the module made no editor view. */
    Corvell::WrapperLib::EditorPlugView* CreateView() const
    {
        // The host owns the reference that createView returns, so whoever calls this function has
        // to release the view.
        Steinberg::IPlugView* view = mController->createView(Steinberg::Vst::ViewType::kEditor);
        auto* editor = dynamic_cast<Corvell::WrapperLib::EditorPlugView*>(view);
        // A view of another class is released here, since the caller gets null and could not do
        // it.
        if (editor == nullptr && view != nullptr)
            view->release();
        return editor;
    }

private:
    Steinberg::FUnknown* mObject = nullptr;
    Steinberg::Vst::IComponent* mComponent = nullptr;
    // Not counted as a reference: it is another view of mObject and is valid as long as that is.
    Corvell::WrapperLib::BaseController* mController = nullptr;
};

/** One software frame of the editor's whole tree into `image`, at `scale` times its size. */
void DrawEditorFrame(juce::Component& content, juce::Image& image, float scale)
{
    const Corvell::WrapperLib::LinuxMessageLoop::ScopedHostThreadAccess access;
    juce::Graphics g(image);
    // Set before the painting, so the components draw in their own coordinates and the scale
    // reaches everything in the tree.
    g.addTransform(juce::AffineTransform::scale(scale));
    // The true makes JUCE ignore the alpha of the content component itself.
    content.paintEntireComponent(g, true);
}

juce::Image EditorFrameImage(const juce::Component& content, float scale)
{
    // The scaled size is rounded to whole pixels. Scale 2 gives four times the pixels of scale 1.
    return juce::Image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(content.getWidth()) * scale),
                       juce::roundToInt(static_cast<float>(content.getHeight()) * scale), true,
                       juce::SoftwareImageType());
}

// createView up to the end of its first drawn frame, at 100 %; each iteration releases the view
// after its clock stops, and with it the GUI, so the next one is built again.
void BM_OpenProductEditor(benchmark::State& state)
{
    // The instance is started once, outside the loop, as a host keeps a plug-in loaded while its
    // editor is opened and closed.
    ProductEditorInstance instance;
    if (!instance.IsReady())
    {
        state.SkipWithError("the instance did not start");
        return;
    }
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        Corvell::WrapperLib::EditorPlugView* view = instance.CreateView();
        juce::Component* content = view != nullptr ? view->GetContent() : nullptr;
        // A missing view, a view without content and one without a width are treated alike,
        // because none of them has a frame to draw.
        if (content == nullptr || content->getWidth() <= 0)
        {
            state.SkipWithError("the editor has no view");
            break;
        }
        // Inside the measured time on purpose: what the build has posted belongs to the opening,
        // and the frame would be incomplete without it.
        KeystrandTest::DrainMessageThread(std::chrono::seconds(10));
        juce::Image image = EditorFrameImage(*content, 1.0f);
        DrawEditorFrame(*content, image, 1.0f);
        benchmark::DoNotOptimize(image.getPixelAt(image.getWidth() / 2, image.getHeight() / 2));
        // Hands the measured time over in seconds. What follows, the check and the release of the
        // view, is no longer counted.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Looked up while the editor is still open; after the release there would be nothing to
        // find. The result is used after the view has been given back.
        const bool shown = instance.ShowsTheEnvelope();
        view->release();
        if (!shown)
        {
            state.SkipWithError("the editor has no envelope editor");
            break;
        }
    }
}
// With manual time the figure comes from SetIterationTime alone, so closing the editor does not
// count although it happens within the iteration.
BENCHMARK(BM_OpenProductEditor)->Unit(benchmark::kMillisecond)->UseManualTime();

// One frame of the open editor's whole tree drawn in software, at scale 1 and 2 (its CPU time
// is the figure: the drawing runs on this thread); with full_painting:1, every component also
// paints what its opaque children cover, for comparison.
void BM_DrawProductEditorFrame(benchmark::State& state)
{
    const float scale = static_cast<float>(state.range(0));
    // A setting of the class and not of this view, so it holds for every component built later in
    // the process. Each way out of this function therefore sets it back to true.
    SmartComponent::SetSkipsPaintingUnderOpaqueChildren(state.range(1) == 0);
    ProductEditorInstance instance;
    // Null when the instance did not start, so the test below covers that case as well.
    Corvell::WrapperLib::EditorPlugView* view = instance.IsReady() ? instance.CreateView() : nullptr;
    juce::Component* content = view != nullptr ? view->GetContent() : nullptr;
    if (content == nullptr || content->getWidth() <= 0)
    {
        state.SkipWithError("the editor has no view");
        if (view != nullptr)
            view->release();
        SmartComponent::SetSkipsPaintingUnderOpaqueChildren(true);
        return;
    }
    KeystrandTest::DrainMessageThread(std::chrono::seconds(10));
    // Checked before the loop, so that an editor showing an error is never timed. The view has to
    // be released on this path too.
    if (!instance.ShowsTheEnvelope())
    {
        state.SkipWithError("the editor has no envelope editor");
        view->release();
        SmartComponent::SetSkipsPaintingUnderOpaqueChildren(true);
        return;
    }
    juce::Image image = EditorFrameImage(*content, scale);
    // One frame before the loop, so that work done at the first painting does not end up in the
    // figure.
    DrawEditorFrame(*content, image, scale);
    for (auto _ : state)
    {
        // The editor stays open and unchanged, so each iteration draws the same frame over the
        // last one.
        DrawEditorFrame(*content, image, scale);
        benchmark::DoNotOptimize(image.getPixelAt(image.getWidth() / 2, image.getHeight() / 2));
    }
    state.counters["pixels"] = static_cast<double>(image.getWidth() * image.getHeight());
    // The view is released before the instance's destructor terminates the component it belongs
    // to.
    view->release();
    SmartComponent::SetSkipsPaintingUnderOpaqueChildren(true);
}
// Four runs: scale 1 and 2, each with and without the full painting. The names appear in the
// report in the order in which state.range reads the arguments.
BENCHMARK(BM_DrawProductEditorFrame)
    ->ArgNames({ "scale", "full_painting" })
    ->ArgsProduct({ { 1, 2 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
