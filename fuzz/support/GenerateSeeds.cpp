// Writes the first inputs of every fuzz program into <output>/<Program>/: what the real code
// writes (host states, VST2 chunks, preset files, bundles, zips) and the test fixtures of
// each reader.
//
//   keystrand_fuzz_seeds <output folder>

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Json/JsonData.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "tests/module/Vst2Effect.h"
#include "ziptool/src/ZipFile.h"
#include "jucecorvelllib/src/graphics/ImageStripFile.h"
#include "jucecorvelllib/src/Samples/SndFileLibrary.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "wrapperlib/src/VST3/SlotPropertiesBlock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Corvell::JuceCorvellLib::PresetData;

fs::path gOutput;
int gCount = 0;

void Write(const char* program, const std::string& name, const std::string& bytes)
{
    const fs::path folder = gOutput / program;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ++gCount;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/** Every file of `folder` (relative to the repository) whose name ends with `ending`. */
std::vector<fs::path> FixtureFiles(const char* folder, const std::string& ending = {})
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(KeystrandFuzz::SourceFolder() / folder))
    {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() >= ending.size()
            && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            files.push_back(entry.path());
    }
    return files;
}

void CopyFixtures(const char* program, const char* folder, const std::string& ending = {})
{
    for (const auto& path : FixtureFiles(folder, ending))
        Write(program, path.filename().string(), ReadFile(path));
}

void AppendBigEndian(std::string& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((bits >> shift) & 0xff);
}

/** A VST 2.x "FBCh" bank around an opaque chunk, optionally behind the "VstW" header. */
std::string BankChunkRecord(const std::string& chunk, bool wrapped)
{
    std::string out;
    if (wrapped)
    {
        out += "VstW";
        AppendBigEndian(out, 8);
        AppendBigEndian(out, 1);
        AppendBigEndian(out, 0);
    }
    out += "CcnK";
    AppendBigEndian(out, static_cast<std::int32_t>(152 + chunk.size()));
    out += "FBCh";
    AppendBigEndian(out, 2);
    out += "Kstd";
    AppendBigEndian(out, 1);
    AppendBigEndian(out, 1);
    AppendBigEndian(out, 0);
    out += std::string(124, '\0');
    AppendBigEndian(out, static_cast<std::int32_t>(chunk.size()));
    return out + chunk;
}

/** A VST 2.x "FxCk" program with a few parameter values. */
std::string ProgramRecord()
{
    std::string out = "CcnK";
    AppendBigEndian(out, 48 + 12);
    out += "FxCk";
    AppendBigEndian(out, 1);
    out += "Kstd";
    AppendBigEndian(out, 1);
    AppendBigEndian(out, 3);
    std::string name = "Program";
    name.resize(28, '\0');
    out += name;
    for (const float value : {0.0f, 0.5f, 1.0f})
    {
        std::int32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        AppendBigEndian(out, bits);
    }
    return out;
}

std::vector<PresetData> FixturePresets()
{
    std::vector<PresetData> presets;
    for (const auto& path : FixtureFiles("tests/jucecorvelllib/Preset/record/fixtures", "_lib10"))
    {
        if (path.filename().string().rfind("preset_", 0) != 0)
            continue;
        std::istringstream in(ReadFile(path));
        PresetData preset;
        PresetData::FromTextArchive(preset, in);
        presets.push_back(std::move(preset));
    }
    return presets;
}

std::string CurrentArchive(PresetData preset)
{
    std::ostringstream out;
    PresetData::ToTextArchive(out, preset);
    return out.str();
}

void WritePresetSeeds(const std::vector<PresetData>& presets)
{
    for (const char* program : {"PresetArchiveFuzz", "PresetFileFuzz", "PresetIdHeadFuzz", "PresetTextReaderFuzz"})
    {
        CopyFixtures(program, "tests/jucecorvelllib/Preset/record/fixtures");
        for (std::size_t i = 0; i < presets.size(); ++i)
            Write(program, "current_" + std::to_string(i), CurrentArchive(presets[i]));
    }
}

void WriteBundleSeeds(std::vector<PresetData> presets)
{
    using namespace Corvell::JuceCorvellLib;
    const fs::path folder = KeystrandFuzz::FreshFolder("bundle");
    const fs::path attached = folder / "sample.wav";
    std::ofstream(attached, std::ios::binary) << "RIFF....WAVEfmt ";
    const fs::path bundlePath = folder / "Seed.bundle";
    for (auto& preset : presets)
    {
        preset.mId.mPackName = "Bank";
        preset.mId.mIsFactory = false;
    }
    const auto result = Export(bundlePath, presets, [&](PresetData& preset, std::vector<FileToExport>& files) {
        files.push_back({attached, "Samples/" + preset.mId.mName + ".wav", {}});
    });
    if (!result.mSuccess)
    {
        std::cerr << "keystrand_fuzz_seeds: bundle export failed: " << result.mMessage << "\n";
        return;
    }
    const std::string bundle = ReadFile(bundlePath);
    Write("PresetBundleFuzz", "bundle", bundle);
    Write("ZipFileFuzz", "bundle", bundle);

    // The members on their own: the fuzz program packs such an input into a bundle itself.
    Corvell::zip::ZipFile zip;
    std::istringstream in(bundle);
    zip.ReadCentralDirectory(in);
    int index = 0;
    for (const auto& [name, content] : zip.mFiles)
        Write("PresetBundleFuzz", "member_" + std::to_string(index++), content);
}

void WriteZipSeeds()
{
    Corvell::zip::ZipFile zip([](std::tm& time) {
        time = std::tm{};
        time.tm_year = 120;
        time.tm_mday = 1;
        return true;
    });
    std::istringstream first("first entry");
    std::istringstream second("");
    zip.AddFile("Folder/first.txt", first);
    zip.AddFile("empty", second);
    std::ostringstream out;
    zip.Write(out);
    Write("ZipFileFuzz", "two_entries.zip", out.str());
}

void WriteXmlSeeds()
{
    for (const char* folder : {"tests", "resources"})
        for (const auto& path : FixtureFiles(folder, ".xml"))
            Write("XmlFileFuzz", path.filename().string(), ReadFile(path));
    CopyFixtures("InstrumentDescriptionFuzz", "resources", ".xml");
    Write("InstrumentDescriptionFuzz", "part_instrument.xml",
          ReadFile(KeystrandFuzz::SourceFolder() / "tests/talvor/controller/fixtures/part_instrument.xml"));
    CopyFixtures("ControllerDefinitionFuzz", "tests/wrapperlib/Midi/fixtures", ".xml");
    // Item ids that are not whole unsigned decimals, on an action and on an item.
    const char* const badItemIds[] = {"0x20", "+5", "-1", "12ab", " 7", "4294967296", "2147483648"};
    for (std::size_t i = 0; i < std::size(badItemIds); ++i)
        Write("ControllerDefinitionFuzz", "bad_itemid_" + std::to_string(i),
              std::string("<rootnode><defaultcontroller name=\"C\"/><controller name=\"C\" midiname=\"P\">"
                          "<action type=\"set_led\" version=\"1\" param=\"V\" itemid=\"")
                  + badItemIds[i] + "\"/><action type=\"set_led\" version=\"1\" param=\"W\"><item itemid=\""
                  + badItemIds[i] + "\"/></action></controller></rootnode>");
    CopyFixtures("SyxmlBuildFuzz", "tests/wrapperlib/Midi/Controllers/fixtures", ".syxml");
    CopyFixtures("SyxmlBuildFuzz", "tests/wrapperlib/Midi/fixtures/screens", ".xml");
    CopyFixtures("GuiXmlFuzz", "tests/jucecorvelllib/DeclarativeUI/fixtures", ".xml");
    Write("GuiXmlFuzz", "sections",
          "<rootnode><constants><double name=\"W\" value=\"4 * 2\"/><string name=\"S\" value=\"a\"/>"
          "<color name=\"c\" value=\"#FF0000/0.5\"/></constants><predefined-styles>"
          "<predefined-style title=\"b\" w=\"W\"><multiple_params param=\"1\" title=\"t\"/></predefined-style>"
          "<predefined-style title=\"d:b\" h=\"2\"/><for src=\"I\" from=\"1\" to=\"2\"><predefined-style title=\"l_I\"/></for>"
          "</predefined-styles><components><for src=\"K\" from=\"1\" to=\"2\"><knob predefined-style=\"d\" words=\"x,y\">"
          "<multiple_params param=\"K\" title=\"t\"/></knob></for></components></rootnode>");
    CopyFixtures("GuiViewBuildFuzz", "tests/jucecorvelllib/DeclarativeUI/fixtures", ".xml");
    Write("GuiViewBuildFuzz", "view",
          "<rootnode><constants><double name=\"W\" value=\"40\"/></constants><templates><template id=\"t\">"
          "<attribute name=\"n\" type=\"string\"/><label title=\"l_${n}\" x=\"0\" y=\"0\" w=\"W\" h=\"PH / 2\"/></template>"
          "</templates><components x=\"0\" y=\"0\" w=\"200\" h=\"150\"><label title=\"a\" x=\"PXE\" y=\"0\" w=\"100\" h=\"100\"><template:t n=\"1\"/></label>"
          "<xmlfile_component title=\"f\" filename=\"gui_xml/builder/cells.xml\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></components><actions>"
          "<connect signal=\"Clicked\" src=\"a\" slot=\"CloseComponent\" dest=\"l_1\"/>"
          "<multi_connect signal=\"Clicked\" slot=\"Ping\"><src name=\"a\"/><dest name=\"a\"/></multi_connect>"
          "</actions></rootnode>");
    CopyFixtures("GuiViewBuildFuzz", "tests/jucecorvelllib/Samples/fixtures/memory", ".xml");
    Write("GuiViewBuildFuzz", "sample_memory",
          "<rootnode><sharedcomponents><multi_sample_memory title=\"m\" memory-index=\"1 + 1\" max-duration=\"5\">"
          "<multiple_params param=\"1\" title=\"sample-path-1\"/><multiple_params param=\"2\" title=\"gain\"/>"
          "</multi_sample_memory></sharedcomponents><components/></rootnode>");
    Write("GuiViewBuildFuzz", "opengl_components",
          "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"150\" opengl-bg=\"k\">"
          "<opengl_knob title=\"k\" param=\"1\" disc_color=\"red\" bipolar=\"1\" x=\"0\" y=\"0\" w=\"40\" h=\"40\"/>"
          "<copyicon title=\"c\" index=\"2\" active-circle-color=\"#FF3080FF\" hover=\"1\" x=\"50\" y=\"0\" w=\"20\" h=\"20\"/>"
          "<led title=\"l\" x=\"80\" y=\"0\" w=\"10\" h=\"10\"/></components></rootnode>");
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
    Write("GuiViewBuildFuzz", "sliders", sliderSeed);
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
    Write("GuiViewBuildFuzz", "s1_magnetism", s1MagnetismSeed);
    Write("GuiXmlFuzz", "s1_magnetism", s1MagnetismSeed);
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
    for (const auto& [b1Name, b1Element] : b1IButtonSeeds)
    {
        const std::string b1Seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"100\">")
                                   + b1Element + "</components></rootnode>";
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
    Write("GuiViewBuildFuzz", "d1_draggable_slots", d1SlotsSeed);
    Write("GuiXmlFuzz", "d1_draggable_slots", d1SlotsSeed);
    std::string d1ScalesSeed =
        "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"100\">"
        "<scales title=\"s\" scales-to-use=\"Major, Blues,Wonky Acid\" x=\"0\" y=\"0\" w=\"240\" h=\"100\">"
        "<multiple_params param=\"1\" title=\"user-scale-data\"/>"
        "<multiple_params param=\"2\" title=\"scale-preset\"/>";
    for (const char* note : {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"})
        d1ScalesSeed += std::string("<smartcomponent title=\"s_") + note + "\" x=\"0\" y=\"0\" w=\"20\" h=\"40\"/>";
    for (int k = 0; k < 12; ++k)
        d1ScalesSeed += "<softbar title=\"w" + std::to_string(k) + "\" param=\"3\" x=\"0\" y=\"50\" w=\"20\" "
                        "h=\"40\"/>";
    d1ScalesSeed += "</scales><scales title=\"t\" param=\"1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
                    "</components></rootnode>";
    Write("GuiViewBuildFuzz", "d1_scales", d1ScalesSeed);
    Write("GuiXmlFuzz", "d1_scales", d1ScalesSeed);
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
    Write("GuiViewBuildFuzz", "l_lists", lListsSeed);
    Write("GuiXmlFuzz", "l_lists", lListsSeed);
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
    Write("GuiViewBuildFuzz", "b6_vumeters", b6VuMetersSeed);
    Write("GuiXmlFuzz", "b6_vumeters", b6VuMetersSeed);
    Write("GuiViewBuildFuzz", "window_resizers",
          "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"150\">"
          "<windowresizerbutton title=\"r\" width-resize=\"200\" height-resize=\"10 * 2\" monostable=\"1\" "
          "x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
          "<windowresizerbuttoncontrolled title=\"rc\" param=\"1\" height-resize=\"50\" right-click-only=\"true\" "
          "x=\"30\" y=\"0\" w=\"20\" h=\"20\"/></components></rootnode>");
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
    Write("GuiViewBuildFuzz", "p1_controlled_buttons", p1ControlledButtonsSeed);
    Write("GuiXmlFuzz", "p1_controlled_buttons", p1ControlledButtonsSeed);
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
    Write("GuiViewBuildFuzz", "v_value_actions", vValueActionsSeed);
    Write("GuiXmlFuzz", "v_value_actions", vValueActionsSeed);
    Write("GuiViewBuildFuzz", "graphics_bases",
          "<rootnode><components x=\"0\" y=\"0\" w=\"200\" h=\"150\">"
          "<blurable-component title=\"b\" x=\"0\" y=\"0\" w=\"50\" h=\"40\"><label title=\"bl\" w=\"10\" h=\"10\"/>"
          "</blurable-component><opengl-smartcomponent title=\"s\" x=\"60\" y=\"0\" w=\"50\" h=\"40\" bg-color=\"red\"/>"
          "<opengl_oscilloscope title=\"o\" zoom=\"2.5\" x=\"0\" y=\"50\" w=\"120\" h=\"60\"/>"
          "<opengl_oscilloscope title=\"p\" zoom=\"1e40\" x=\"0\" y=\"120\" w=\"20\" h=\"20\"/>"
          "</components></rootnode>");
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
    Write("GuiViewBuildFuzz", "b3_icon_switch", b3IconSwitchSeed);
    Write("GuiXmlFuzz", "b3_icon_switch", b3IconSwitchSeed);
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
    for (const auto& [b2KeyboardName, b2KeyboardElement] : b2KeyboardSelectorSeeds)
    {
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
    Write("ResultListAttributesFuzz", "b5_result_list",
          "<list " + b5ResultListRequired + " row-height=\"16\" padding-x=\"0.05\" non-clickable-icon=\"x\"/>");
    Write("ResultListAttributesFuzz", "b5_result_list_style",
          "<list predefined-style=\"style\" display-title=\"0\" " + b5ResultListRequired
              + "><s row-height=\"W / 8\" font-title=\"t.ttf\"/></list>");
    Write("ResultListAttributesFuzz", "b5_result_list_zero_row", "<list " + b5ResultListRequired + " row-height=\"0.1\"/>");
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
    Write("GuiViewBuildFuzz", "d_popups", dPopupsSeed);
    Write("GuiXmlFuzz", "d_popups", dPopupsSeed);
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
    Write("GuiViewBuildFuzz", "l_layouts", lLayoutsSeed);
    Write("GuiXmlFuzz", "l_layouts", lLayoutsSeed);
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
    Write("GuiViewBuildFuzz", "z_zoom_errors",
          "<rootnode><components><zoomablecomponent title=\"e1\" x=\"0\" y=\"0\" w=\"9\" h=\"9\"/>"
          "<zoomableheader title=\"e2\" fixed-edge=\"Top\"/><smartcomponent title=\"e3\">"
          "<zoomableheader title=\"e4\" fixed-edge=\"left\"/></smartcomponent></components></rootnode>");
    // Signal byte, slot byte, then the argument list.
    Write("SlotTextFuzz", "references", std::string("\x08\x02") + "$3, $2");
    Write("SlotTextFuzz", "literals", std::string("\x00\x0c", 2) + "'a, b', 1.5e3");
    Write("SlotTextFuzz", "quotes", std::string("\x05\x06") + "`it's`, $1");
    Write("LookAndFeelFuzz", "all_nodes",
          "<lookandfeel><constants name=\"combo-roundedcorner\" value=\"3.5\"/><string name=\"popupmenu-tick-icon\" "
          "value=\"*\"/><user_togglebutton/></lookandfeel>");
    Write("SysexButtonAttributesFuzz", "all", "<button index=\"FIRST + 3\" text-active=\"LABEL\" color-active=\"accent/0.5\" "
                                            "monostable=\"0\" action-on-long-press=\"true\"/>");
    Write("SysexTabGroupFuzz", "tabs", "<tab_group title=\"tabs\" all-off-idx=\"LAST\"><default index=\"1\"/>"
                                      "<controller control=\"HOME\"><component name=\"page1\"/><component name=\"page4\"/></controller>"
                                      "<controller control=\"edit button\" title=\"Edit\"><component name=\"page2\"/>"
                                      "<component name=\"page4\"/></controller><controller control=\"mix\">"
                                      "<component name=\"page3\"/></controller><other/></tab_group>");
    Write("MX3ButtonAttributesFuzz", "icon", "<b index=\"FIRST + 2\" style=\"on\" icon=\"edit\" icon-active=\"delete\" "
                                            "color-active=\"accent\"/>");
    Write("MX3ButtonAttributesFuzz", "caption", "<b index=\"3\" style=\"active-tab-colored\" text=\"\xF7 caption of many bytes\" "
                                               "text-active=\"LABEL\" color-active=\"accent/0.5\"/>");
    // Records: kind, flag, index (little-endian), opcode, text length, then the text.
    Write("MX3ScreenEventFuzz", "lines_list_states",
          std::string("\x00\x00\x00\x00\x00\x00\x01\x06", 8) + "Gr\xC3\xA9nd" +
              std::string("\x00\x00\x05\x00\x00\x00\x03\x04", 8) + "Item" +
              std::string("\x00\x00\x05\x00\x00\x00\x03\x04", 8) + "Next" +
              std::string("\x02\x00\x01\x00\x00\x00\x06\x00", 8) + std::string("\x03\x00\x00\x00\x00\x00\x06\x00", 8) +
              std::string("\x00\x00\x04\x00\x00\x00\x00\x00", 8) + std::string("\x00\x03\x02\x00\x00\x00\x02\x00", 8));
    Write("DrawableXmlFuzz", "composite", "<v bg-color=\"red\" border-thickness=\"2\" border-color=\"white\" border-style=\"tl\" "
                                          "rounded-corners=\"tr\" rounded-corners-size=\"4\" text=\"Hi\" fontsize=\"9\" "
                                          "drop-shadow=\"1\" drop-shadow-radius=\"3\" drop-shadow-offset=\"1,2\" hover-bg-color=\"blue\"/>");
    Write("DrawableXmlFuzz", "fill", "<v bg-color=\"panel-bg/0.5\" bg-gradient=\"1\" bg-gradient-color=\"0,black;0.5,mix(red,blue,0.3);1,white\" "
                                     "bg-gradient-type=\"angular\" bg-x=\"W/4\"><s bg-mirror-gradient=\"1\"/></v>");
    Write("DrawableXmlFuzz", "stroke", "<v border-thickness=\"2\" border-color=\"white\" border-dash-length=\"3\" "
                                       "line-color=\"red\" line-thickness=\"1\" x1=\"0\" y1=\"1\" x2=\"30\" y2=\"20\"/>");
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
    Write("GuiViewBuildFuzz", "b4_free_rolls", b4FreeRollsSeed);
    Write("GuiXmlFuzz", "b4_free_rolls", b4FreeRollsSeed);
    // The float-parameter velocity lane: one step of one slot with its slider, one missing its
    // slider, and one of no steps and no width.
    std::string b4bVelocityRollSeed = "<rootnode><components x=\"0\" y=\"0\" w=\"300\" h=\"200\">";
    const char* const b4bRoles[] = {"IsRunning",    "PositionPointerCurrentStep", "PositionPointerInStep",
                                    "Pitch_S0_I0",  "Length_S0_I0",               "Velocity_S0_I0",
                                    "StepState_S0", "TrackLength",                "OnOff"};
    std::string b4bParams;
    for (int b4bRole = 0; b4bRole < 9; ++b4bRole)
        b4bParams += "<multiple_params param=\"" + std::to_string(b4bRole + 1) + "\" title=\""
            + b4bRoles[b4bRole] + "\"/>";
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
    for (int s6Note = 1; s6Note <= 25; ++s6Note)
        s6ChordRoles += "<multiple_params param=\"" + std::to_string(2 + s6Note) + "\" title=\"ChordNote"
                        + std::to_string(s6Note) + "\"/>";
    Write("ProductActionFuzz", "chordpresetselector",
          "<chordpresetselector title=\"c\" one-octave-only=\"1\" max-voices-limit=\"4 + 2\">" + s6ChordRoles
              + "</chordpresetselector>");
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
    Write("GuiViewBuildFuzz", "b7_pads", b7PadsSeed);
    Write("GuiXmlFuzz", "b7_pads", b7PadsSeed);
    // Filter response and LFO shape screens: every role, the adaptive axis, odd axis ends,
    // a zero cutoff, colours, an unknown waveform and more roles than the LFO screen takes.
    const std::string c5FilterRoles =
        "<multiple_params param=\"1\" title=\"Cutoff\"/><multiple_params param=\"2\" title=\"Resonance\"/>"
        "<multiple_params param=\"3\" title=\"Cutoff_Cont\"/><multiple_params param=\"4\" title=\"Resonance_Cont\"/>"
        "<multiple_params param=\"5\" title=\"Mode\"/><multiple_params param=\"6\" title=\"Width\"/>"
        "<multiple_params param=\"7\" title=\"Width_Cont\"/><multiple_params param=\"8\" title=\"Type\"/>";
    std::string c5LfoRoles;
    for (const char* c5Role : {"Shape", "Symmetry", "ShapeEdit", "SymmetryEdit", "Unipolar", "Phase", "Setting",
                               "Smooth", "KeyTrack", "Fade", "PhaseFeedback", "ValueFeedback", "Extra"})
        c5LfoRoles += std::string("<multiple_params param=\"1\" title=\"") + c5Role + "\"/>";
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
    Write("GuiViewBuildFuzz", "c8_new_sample_lists", c8NewSampleListsSeed);
    Write("GuiXmlFuzz", "c8_new_sample_lists", c8NewSampleListsSeed);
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
    Write("GuiViewBuildFuzz", "k_accessibility_layers", kLayersSeed);
    Write("GuiXmlFuzz", "k_accessibility_layers", kLayersSeed);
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
    Write("GuiViewBuildFuzz", "r_preset_actions", rPresetActionsSeed);
    Write("GuiXmlFuzz", "r_preset_actions", rPresetActionsSeed);
    Write("VaroPresetFileFuzz", "r_varo",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><rootnode><instrument_version value=\"1.7.1.5024\"/>"
          "<param key=\"a\" value=\"0.250000\" normalized=\"0.250000\"/><param key=\"b\" value=\"AQI=\"/>"
          "<param key=\"c\" value=\"x\"/><param value=\"1\"/><param key=\"zz\" value=\"1\"/></rootnode>");
    Write("LocalPresetFileFuzz", "r_local",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><rootnode><protection flag=\"User\"/>"
          "<size nb-params=\"3\"/><param id=\"0\" value=\"0.250000\"/><param id=\"-1\" value=\"AQI=\"/>"
          "<param param-name=\"p\" mapped-value=\"1\" value=\"x\"/></rootnode>");
    Write("LocalPresetFileFuzz", "r_factory",
          "<rootnode><protection flag=\"Factory\"/><size nb-params=\"0\"/></rootnode>");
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
    Write("GuiViewBuildFuzz", "t_tabbed_groups", tSlidingSeed);
    Write("GuiXmlFuzz", "t_tabbed_groups", tSlidingSeed);
    Write("GuiXmlFuzz", "t_tabbed_group_errors",
          "<rootnode><components><smartcomponent title=\"p\"/></components><actions>"
          "<tabbed_group title=\"e1\" bring-to-front=\"1\" close-instead-of-open=\"1\"/>"
          "<sliding_tabbed_group title=\"e2\"/><component-flasher title=\"e3\"><smartcomponent title=\"p\" "
          "flash-type=\"w\"/></component-flasher></actions></rootnode>");
    // The piano roll: every role and the look-and-edit attributes, and one that lacks its grid.
    std::string b3PianoRollRoles;
    const char* b3PianoRollRoleNames[] = {"IsRunning", "PositionPointerCurrentStep", "PositionPointerInStep",
                                          "SequencerState", "SequencerParam1State", "SequencerParam2State",
                                          "TrackLength", "SequencerPolyrhythm", "OnOff"};
    for (int b3Role = 0; b3Role < 9; ++b3Role)
        b3PianoRollRoles += "<multiple_params param=\"" + std::to_string(b3Role + 1) + "\" title=\""
                            + b3PianoRollRoleNames[b3Role] + "\"/>";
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
    b3PianoRollGrid[0] = 3;
    b3PianoRollGrid[1] = 1;
    b3PianoRollGrid[2] = 2;
    const float b3PianoRollNote = 2.5f;
    std::memcpy(b3PianoRollGrid.data() + 3 + 9 * sizeof(float), &b3PianoRollNote, sizeof(float));
    Write("PianoRollDataFuzz", "b3_grid", b3PianoRollGrid);
    Write("PianoRollDataFuzz", "b3_short_grid", b3PianoRollGrid.substr(0, 3 + 31 * sizeof(float)));
    Write("PianoRollDataFuzz", "b3_play_head", std::string("\x01\x00\x00", 3) + std::string(4 * sizeof(float), '\x01'));
    // Time rulers: plain, with their own interval list (a zero one too), synced at several
    // resolutions (an unlisted one too) and bound to a parameter.
    const char* b8TimeRulerSeeds[][2] = {
        {"b8_timeruler",
         "<timeruler title=\"r\" max_time=\"60\" ruler_height=\"10 * 2\" default_zoom=\"2\" zoom_reset=\"1\" "
         "auto_zoom_reset=\"1\" min-time-interval=\"0.5\" display-mouse=\"0\" x=\"0\" y=\"0\" w=\"200\" h=\"40\"/>"},
        {"b8_timeruler_levels",
         "<timeruler title=\"r\" max_time=\"10\" ruler_height=\"20\" max-zoom-factor=\"16\" "
         "specific-zoom-levels=\"0, 0.5,2\" x=\"0\" y=\"0\" w=\"200\" h=\"40\"/>"},
        {"b8_synced_timeruler",
         "<syncedtimeruler title=\"s\" ruler_height=\"20\" length=\"64\" resolution=\"24\" "
         "max-synced-zoom=\"8\" x=\"0\" y=\"0\" w=\"400\" h=\"60\"/>"
         "<syncedtimeruler title=\"u\" ruler_height=\"20\" length=\"64\" resolution=\"5\" x=\"0\" y=\"60\" "
         "w=\"400\" h=\"60\"/>"},
        {"b8_synced_timeruler_param",
         "<syncedtimeruler title=\"s\" ruler_height=\"20\" length=\"64\" param=\"2\" x=\"0\" y=\"0\" "
         "w=\"400\" h=\"60\"/>"},
    };
    for (const auto& [b8Name, b8Element] : b8TimeRulerSeeds)
    {
        const std::string b8Seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"120\">")
                                   + b8Element + "</components></rootnode>";
        Write("GuiViewBuildFuzz", b8Name, b8Seed);
        Write("GuiXmlFuzz", b8Name, b8Seed);
    }
    // Equaliser displays: every mode with its named roles, the filter layer's attributes, and
    // the faults the creator reports (a stream number out of range, a missing role).
    const auto c2Param = [](int id, const char* title) {
        return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + title + "\"/>";
    };
    std::string c2ForceEqRoles;
    const char* c2ForceEqNames[] = {"Low Shelf Frequency", "Low Shelf Gain", "Low Shelf Curve", "Bell Frequency", "Bell Gain",
                                    "Bell Q", "High Shelf Frequency", "High Shelf Gain", "High Shelf Curve"};
    for (int c2Role = 0; c2Role < 9; ++c2Role)
        c2ForceEqRoles += c2Param(c2Role + 1, c2ForceEqNames[c2Role]);
    const std::string c2EqOpen = "<eq_spectrum title=\"e\" x=\"0\" y=\"0\" w=\"200\" h=\"100\" ";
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
    for (const auto& [c2Name, c2Element] : c2EqSeeds)
    {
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
    for (const auto& [c1Name, c1Element] : c1SpectrumSeeds)
    {
        const std::string c1Seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"120\">")
                                   + c1Element + "</components></rootnode>";
        Write("GuiViewBuildFuzz", c1Name, c1Seed);
        Write("GuiXmlFuzz", c1Name, c1Seed);
    }
    Write("SpectrumAttributesFuzz", "c1_spectrum_attributes",
          "<spectrum min-frequency=\"20\" max-frequency=\"20000\" hop-size-ms=\"10\" display-mode=\"curve-gradient\" "
          "want-exp-alpha-mapping=\"1\" tilt-amount=\"-3\" spectrum-color-1=\"ff00ff00\" db-auto-scale=\"1\"/>");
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
    for (const auto& [c6Name, c6Element] : c6EditingToolSeeds)
    {
        const std::string c6Seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"500\" h=\"200\">")
                                   + c6Element + "</components></rootnode>";
        Write("GuiViewBuildFuzz", c6Name, c6Seed);
        Write("GuiXmlFuzz", c6Name, c6Seed);
    }
    // The dispersion panel's export as it writes it, a short and a long line, and a bad one.
    Write("DispersionImportFuzz", "c6_export",
          "Pitch : 0.100000, -0.250000, 1.000000, 0.000000\nLevel : 0.5\nPan : \n");
    Write("DispersionImportFuzz", "c6_long_and_bad",
          "Pitch : 1, 2, 3, 4, 5, 6, 7\r\nLevel : 0.1, nan, x\nOther : 0.2\nno separator\n");
    // c7: the sample browser with its bank and sample columns, the new browser's bank column and
    // the sample loader (without a samples manager the browser and the loader are refused).
    const char* c7SamplePopupXml =
        "<message-popup title=\"MessagePopup\" x=\"0\" y=\"0\" w=\"160\" h=\"100\" hide=\"1\">"
        "<label title=\"MessagePopup Title\" x=\"0\" y=\"0\" w=\"160\" h=\"20\"/>"
        "<label title=\"MessagePopup Message\" x=\"0\" y=\"20\" w=\"160\" h=\"40\"/>"
        "<button title=\"MessagePopup Buttons 1\" x=\"0\" y=\"70\" w=\"50\" h=\"20\"/></message-popup>";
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
    for (const auto& [c7Name, c7Element] : c7SampleBrowserSeeds)
    {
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
    Write("GuiViewBuildFuzz", "c3_sample_views", c3SampleViewsSeed);
    Write("GuiXmlFuzz", "c3_sample_views", c3SampleViewsSeed);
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
    for (const auto& [c4Name, c4Element] : c4TracerSeeds)
    {
        const std::string c4Seed = std::string("<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"120\">")
                                   + c4Element + "</components></rootnode>";
        Write("GuiViewBuildFuzz", c4Name, c4Seed);
        Write("GuiXmlFuzz", c4Name, c4Seed);
    }
}

void WriteImageStripSeeds()
{
    std::vector<juce::Image> frames;
    for (const juce::Colour colour : {juce::Colours::red, juce::Colours::green})
    {
        juce::Image frame(juce::Image::ARGB, 3, 2, true, juce::SoftwareImageType());
        frame.clear(frame.getBounds(), colour);
        frames.push_back(frame);
    }
    const juce::MemoryBlock strip = Corvell::JuceCorvellLib::ImageStripFile::Write(frames);
    Write("ImageStripFuzz", "two_frames", std::string(static_cast<const char*>(strip.getData()), strip.getSize()));
}

void WriteMidiConfigSeeds()
{
    CopyFixtures("MidiConfigFuzz", "tests/jucecorvelllib/Midi/fixtures", ".xml");
    Corvell::JuceCorvellLib::MidiConfigManager manager;
    manager.SetMIDICCAssigned(12, 7, 0, false);
    manager.SetMIDICCAssigned(13, 129, 15, false);
    manager.SetRange(0.25f, 0.75f, 129, 15, false);
    manager.SetRelative(true, 7, 0, false);
    Write("MidiConfigFuzz", "state", manager.SaveCurrentConfigToString());
}

void WriteMappingConfigSeeds()
{
    // The fixtures share one file name: the seed name keeps their folder.
    const fs::path root = KeystrandFuzz::SourceFolder() / "tests/wrapperlib/Macros/fixtures/config";
    for (const auto& path : FixtureFiles("tests/wrapperlib/Macros/fixtures/config", ".xml"))
    {
        std::string name = fs::relative(path, root).generic_string();
        std::replace(name.begin(), name.end(), '/', '_');
        Write("MappingConfigFuzz", name, ReadFile(path));
    }
}

void WriteLogConfSeeds()
{
    Write("LogConfFuzz", "levels", "# categories\ngui info\nmidi error\nstate debug\npreset notice\n");
    Write("LogConfFuzz", "settings",
          "OutputFile out.log\nLogInRelease 1\nLogOutputColors 0\nExtendedFilename 1\nLogRotate 3\n");
    Write("LogConfFuzz", "debug_all", "DebugAllFlag 1\r\ngui warning\r\n// comment\r\nPERF_LOGGER 1\n");
}

void WriteUserDirsSeeds()
{
    Write("UserDirsFuzz", "desktop", "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                      "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    Write("UserDirsFuzz", "absolute", "XDG_DESKTOP_DIR=\"/data/My \\\"Desk\\\"/\" # mine\n");
}

void WriteNKSRequestSeeds()
{
    // code little-endian, the size flag, the payload.
    Write("NKSRequestFuzz", "read_12", std::string("\x0C\x00\x49\x4E\x00\x00\x00\x00\x00", 9));
    Write("NKSRequestFuzz", "describe_32", std::string("\x20\x00\x69\x4E\x00", 5) + std::string(9, '\0'));
    Write("NKSRequestFuzz", "set_view", std::string("\x0D\x00\x69\x6E\x00\x02\x00\x00\x00", 9));
    Write("NKSRequestFuzz", "set_version",
          std::string("\x20\x00\x69\x6E\x00\xD2\x04\x00\x00\x00\x00\x00\x00", 13));
}

void WritePresetDatabaseSeeds(const std::vector<PresetData>& presets)
{
    using namespace Corvell::JuceCorvellLib;
    const fs::path root = KeystrandFuzz::FreshFolder("database-seed");
    {
        PresetBrowserModel model((root / PresetBrowserModel::kDatabaseFileName).string(), {});
        for (auto preset : presets)
        {
            const fs::path path = BuildPresetFilePath(preset.mId, (root / "Keystrand").string(), preset.mId.mIsFactory);
            if (path.empty())
                continue;
            fs::create_directories(path.parent_path());
            if (PresetData::WritePresetFile(path.string(), preset))
                model.UpdatePresetInDatabase(path, false);
        }
        model.SetStatus("DBUpdate", "0");
        model.GetDatabase().Checkpoint(3); // everything into the main file
    }
    Write("PresetDatabaseFuzz", "indexed.db3", ReadFile(root / PresetBrowserModel::kDatabaseFileName));
}

void WritePresetBrowserXmlSeeds()
{
    Write("PresetFeaturedFuzz", "featured.xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n"
          "  <item path=\"/Keystrand/Factory/Bank/One.preset\"/>\n"
          "  <item path=\"/Keystrand/Factory/Bank/Gone.preset\" ignore-not-existing=\"true\"/>\n"
          "  <item path=\"/../outside.preset\" ignore-not-existing=\"0\"/>\n"
          "  <other/>\n</rootnode>\n");
    Write("PresetDescriptionsFuzz", "descriptions.xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n"
          "  <item table_display_name=\"Types\" name=\"Keys\" description=\"It&apos;s keys\"/>\n"
          "  <item table_display_name=\"Banks\" name=\"Keys\" description=\"A bank\"/>\n</rootnode>\n");
}

void WriteUserPresetSeeds()
{
    using namespace Corvell::JuceCorvellLib;
    JsonData::Playlist playlist;
    playlist.name = "Fuzz";
    playlist.instrument = "Keystrand";
    playlist.songs = { { "Intro", 0, { { "One", "0a1b-2c3d-4e5f-6789", "/Keystrand/Playlists/Fuzz/Intro/0a1b-2c3d-4e5f-6789/One", 0 } } },
                       { "..", 1, { { "Kept", "0000-0000-0000-0000", "/Keystrand/User/Mine/Kept", 0 } } } };
    Write("PlaylistFileFuzz", "playlist.json", JsonData::ToText(playlist));
    JsonData::Tag tag { 1, 0, "Red", "Warm", "E41D1D", true,
                        { { "One", "/Keystrand/User/Bank/One", 1700000000 }, { "Gone", "/../Gone", 1 } } };
    Write("TagFileFuzz", "tag.json", JsonData::ToText(tag));
    // "@FOLDER@" stands for the folder the program imports.
    Write("ImportRecordFuzz", "recorded.txt", "/an/earlier/folder\n@FOLDER@\n");
    Write("ImportRecordFuzz", "unended.txt", "/an/earlier/folder");
    Write("LegacyPlaylistFuzz", "plugin.concert.xml",
          "<?xml version=\"1.0\"?>\n<rootnode>\n  <playlist name=\"A\" notes=\"n\">\n"
          "    <preset path=\"P\"/>\n    <preset path=\"../../outside/P\" name=\"Out\"/>\n  </playlist>\n"
          "  <playlist name=\"..\"><preset path=\"P\"/></playlist>\n</rootnode>\n");
    Corvell::zip::ZipFile archive([](std::tm& time) {
        time = {};
        time.tm_year = 124;
        time.tm_mday = 1;
        return true;
    });
    for (const auto& [name, content] : std::vector<std::pair<std::string, std::string>> {
             { "Fuzz/Fuzz.json", JsonData::ToText(playlist) }, { "Fuzz/Intro/", "" },
             { "Fuzz/Intro/0a1b-2c3d-4e5f-6789/One", "preset" } })
    {
        std::istringstream in(content);
        archive.AddFile(name, in);
    }
    std::ostringstream zipped;
    archive.Write(zipped);
    Write("PlaylistArchiveFuzz", "playlist.zvlst", zipped.str());
}

void WriteLiveSeeds(const std::vector<PresetData>& presets)
{
    auto& live = KeystrandFuzz::LiveController::Get();
    const std::string state = live.GetState();
    Write("ControllerStateFuzz", "state", state);
    Write("PresetTextReaderFuzz", "state", state);
    Write("ControllerStateFuzz", "state_in_vst2_bank", BankChunkRecord(state, true));
    {
        using Corvell::WrapperLib::SlotPropertyMaps;
        std::vector<SlotPropertyMaps> slots(3);
        slots[0].mText = { { "__SKIN__", "Dark" }, { "MidiController", "Generic MIDI Controller" } };
        slots[0].mFloats = { { "Zoom", 1.25f } };
        slots[2].mText = { { "Gr\xC3\xB6\xC3\x9F" "e", "" } };
        const std::string block = Corvell::WrapperLib::WriteSlotPropertiesBlock(slots);
        Write("SlotPropertiesBlockFuzz", "block.json", block);
        Write("ControllerStateFuzz", "slot_properties.json", block);
    }
    for (std::size_t i = 0; i < presets.size(); ++i)
        Write("ControllerStateFuzz", "preset_" + std::to_string(i), CurrentArchive(presets[i]));

    auto& effect = KeystrandFuzz::LiveVst2Effect();
    Write("Vst2ChunkFuzz", "bank_chunk", effect.GetChunk(false));
    Write("Vst2ChunkFuzz", "program_chunk", effect.GetChunk(true));
    Write("Vst2ChunkFuzz", "fbch_record", BankChunkRecord(state, false));
    Write("Vst2ChunkFuzz", "vstw_fbch_record", BankChunkRecord(state, true));
    Write("Vst2ChunkFuzz", "fxck_record", ProgramRecord());
}

void WriteSampleSeeds()
{
    CopyFixtures("PackDescriptionFuzz", "tests/jucecorvelllib/debug/fixtures", ".yml");
    Write("SampleFolderIndexFuzz", "two_entries",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n\t<folderpath path=\"/data/Loops\"/>\n"
          "\t<folderpath path=\"/data/a &amp; b\"/>\n\t<folderpath/>\n</rootnode>\n");
    Write("SampleFolderIndexFuzz", "no_rootnode", "<other><folderpath path=\"/x\"/></other>");
    Write("SamplesParametersFuzz", "two_instruments",
          "<rootnode>\n\t<samplesmanager value=\"\" export-all=\"1\">\n"
          "\t\t<sample param=\"SampleA\" preview=\"1\" export-subfolder=\"Keys\"/>\n"
          "\t\t<sample param=\"SampleB\" export-subfolder=\"../up\"/>\n\t</samplesmanager>\n"
          "\t<samplesmanager value=\"x\"><sample/></samplesmanager>\n</rootnode>\n");

    using Corvell::JuceCorvellLib::ISamplesManager;
    for (const auto& [name, path, slot] : { std::tuple{ "relative", "Drums/Kick.wav", 0 },
                                            std::tuple{ "absolute", "/data/Kick.wav", -1 } })
    {
        ISamplesManager::AudioSample record;
        record.SetPath(path);
        record.mState = 0;
        record.mFolderSlot = slot;
        Write("AudioSampleFuzz", name, ISamplesManager::SerializeSamples(record));
    }
    // The factory sample check: slot kind, then the parameter value.
    for (const auto& [name, kind, path] : { std::tuple{ "user_found", '\0', "Mine/Found.wav" },
                                            std::tuple{ "factory_copy", '\0', "Corvell/Sub/Copied.wav" },
                                            std::tuple{ "through_link", '\0', "Corvell/Out/Planted.wav" },
                                            std::tuple{ "climbing", '\0', "../../x.wav" },
                                            std::tuple{ "preview", '\1', "Any/Preview.wav" } })
    {
        ISamplesManager::AudioSample record;
        record.SetPath(path);
        record.mState = 0;
        record.mFolderSlot = 0;
        Write("FactorySamplesFuzz", name, std::string(1, kind) + ISamplesManager::SerializeSamples(record));
    }

    // Sample paths as a memory's parameter carries them: plain, climbing out, a device.
    for (const auto& [name, path] : { std::pair{ "path_plain", "sample.wav" }, std::pair{ "path_climbing", "../x/../../sample.wav" },
                                      std::pair{ "path_device", "/dev/zero" } })
        Write("MultiSampleMemoryFuzz", name, std::string(1, '\1') + path);

    // Small audio files written by the library itself, in the formats users import.
    auto& library = Corvell::JuceCorvellLib::SndFileLibrary::Instance();
    const fs::path folder = KeystrandFuzz::FreshFolder("sample-seeds");
    for (const auto& [name, format, channels] : { std::tuple{ "mono_wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1 },
                                                  std::tuple{ "stereo_wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2 },
                                                  std::tuple{ "stereo_aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 2 } })
    {
        const fs::path path = folder / name;
        SF_INFO info{};
        info.channels = channels;
        info.samplerate = 44100;
        info.format = format;
        SNDFILE* file = library.sf_open(path.string().c_str(), SFM_WRITE, &info);
        if (file == nullptr)
            throw std::runtime_error("cannot write the audio seed " + path.string());
        std::vector<float> frames(static_cast<size_t>(2100 * channels));
        for (size_t i = 0; i < frames.size(); ++i)
            frames[i] = static_cast<float>(i % 64) / 64.0f - 0.5f;
        library.sf_writef_float(file, frames.data(), 2100);
        library.sf_close(file);
        Write("SampleFileFuzz", name, ReadFile(path));
        // A file read whole, in 10 ms and in a minute.
        for (const char limit : { '\0', '\2', '\4' })
            Write("MultiSampleMemoryFuzz", name + std::string("_limit") + char('0' + limit),
                  std::string(1, limit) + ReadFile(path));
    }
}

} // namespace

// The store's pack lists: a full pack, and the smallest list.
void WritePackListSeeds()
{
    Write("PackListFuzz", "full.json",
          R"({"packs":[{"product_id":1201,"name":"Night Keys","price":"19.99","base_price":"29.99","is_free":false,)"
          R"("is_currently_free":1,"discount":"-30%","preset_count":40,"icons_folder":"night","baseline":"b",)"
          R"("sound_designer":"s","description":"d","issued_on":"2024-Mar-07","owned":true,)"
          R"("parents":[{"id":7,"name":"Zeta"},{"id":3}],"previews":["Blue"],"presets":["Blue","Red"],)"
          R"("genres":{"Jazz":["Cool","Bebop"]},"demo_songs":[{"title":"t","file":"f","url":"u"}]}]})");
    Write("PackListFuzz", "empty.json", R"({"packs":[]})");
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: keystrand_fuzz_seeds <output folder>\n";
        return 2;
    }
    gOutput = argv[1];
    KeystrandFuzz::StartProcess();
    try
    {
        const auto presets = FixturePresets();
        WritePresetSeeds(presets);
        WriteBundleSeeds(presets);
        WriteZipSeeds();
        WriteXmlSeeds();
        WriteImageStripSeeds();
        WriteMappingConfigSeeds();
        WriteLogConfSeeds();
        WriteMidiConfigSeeds();
        WriteUserDirsSeeds();
        WriteNKSRequestSeeds();
        WritePresetDatabaseSeeds(presets);
        WritePresetBrowserXmlSeeds();
        WriteUserPresetSeeds();
        WriteLiveSeeds(presets);
        WriteSampleSeeds();
        WritePackListSeeds();
    }
    catch (const std::exception& e)
    {
        std::cerr << "keystrand_fuzz_seeds: " << e.what() << "\n";
        return 1;
    }
    std::cout << "keystrand_fuzz_seeds: " << gCount << " seeds in " << gOutput.string() << "\n";
    // The live instances are never closed: this program writes seeds, it does not check exits.
    std::fflush(stdout);
    std::_Exit(0);
}
