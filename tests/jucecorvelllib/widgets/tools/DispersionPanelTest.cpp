/*
 * Runs the panel that edits one float per voice for a chosen setting, against a model holding a
 * selection parameter, three data parameters and four LED parameters. Changing the selection loads
 * that setting's floats into the bars, and dragging, double-clicking or resetting writes them
 * back. Export and import turn the settings into lines of text and back through a file chooser
 * replaced by a stub. The model does not notify the panel by itself here: tests change the model
 * first and then call UpdateViewFromModel with the parameter's id.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/Led.h"
#include "jucecorvelllib/src/widgets/tools/DispersionPanel.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DispersionPanel;
using Floats = std::vector<float>;

// Parameter ids in the test model. The XML below also writes 1 and 20 as plain text, so changing a
// constant means changing those strings.
constexpr int kSelection = 1;
constexpr int kFirstData = 10;
constexpr int kFirstLed = 20;

class DispersionPanelTest : public testing::Test
{
protected:
    // Three discrete values in the selection mean three settings, each with a data parameter of
    // four floats, 16 bytes, one per default voice.
    DispersionPanelTest()
    {
        mShared.mParameterControllerGenerator = &mModel;
        mModel.AddValue(kSelection, "Selection", 0.0f, 0.0f, {"Pitch", "Level", "Pan"});
        for (int k = 0; k < 3; ++k)
            mModel.AddData(kFirstData + k, "Data" + std::to_string(k), 4 * static_cast<int>(sizeof(float)));
        for (int k = 0; k < 4; ++k)
            mModel.AddValue(kFirstLed + k, "Led" + std::to_string(k), 0.0f);
        // Logs the title and mode and returns the path chosen by the test; an empty path stands
        // for a cancelled dialog. The chooser is stored globally and holds this fixture's address,
        // so the destructor resets it.
        DispersionPanel::SetFileChooser([this](const std::string& title, bool save) {
            mChooserCalls.push_back(title + (save ? " save" : " open"));
            return mChosenPath;
        });
    }
    ~DispersionPanelTest() override { DispersionPanel::SetFileChooser(nullptr); }

    // Writes the parameter list with the selection first, then the settings, then the LEDs. Counts
    // that do not fit the panel are allowed, which the error cases rely on.
    static std::string Params(int dataCount, int leds)
    {
        std::string text = R"(<multiple_params title="Dispersion_ParameterSelection" param="1"/>)";
        for (int k = 0; k < dataCount; ++k)
            text += "<multiple_params title=\"Setting" + std::to_string(k) + "\" param=\"" + std::to_string(kFirstData + k)
                    + "\"/>";
        for (int k = 0; k < leds; ++k)
            text += "<multiple_params title=\"Led" + std::to_string(k) + "\" param=\"" + std::to_string(kFirstLed + k)
                    + "\"/>";
        return text;
    }

    std::unique_ptr<DispersionPanel> Make(int dataCount = 3, int leds = 4, int voices = 4)
    {
        mDocuments.push_back(ParseXml("<dispersion_panel nb-voices=\"" + std::to_string(voices) + "\">"
                                      + Params(dataCount, leds) + "</dispersion_panel>"));
        auto panel = DispersionPanel::Create(*mDocuments.back()->mRoot, "Disp", mShared);
        // Called by hand because no builder runs here.
        panel->UpdateAfterChildrenLoading();
        return panel;
    }

    // Writes raw bytes straight into the model, unseen by the panel. The size follows the vector,
    // so a test can store fewer or more floats than there are voices.
    void SetData(int id, const Floats& values)
    {
        auto& bytes = mModel.mData[id];
        bytes.resize(values.size() * sizeof(float));
        if (!bytes.empty())
            std::memcpy(bytes.data(), values.data(), bytes.size());
    }
    Floats Data(int id)
    {
        const auto& bytes = mModel.mData[id];
        // Whole floats only: the division drops leftover bytes at the end.
        Floats values(bytes.size() / sizeof(float));
        // An empty parameter has no bytes to copy (and memcpy takes no null pointer).
        if (!values.empty())
            std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
        return values;
    }
    static Floats Bars(const DispersionPanel& panel)
    {
        Floats values;
        for (const auto& slider : panel.GetSliders())
            values.push_back(slider->GetValue());
        return values;
    }
    /** Shows setting `k` as the host would: the selection parameter moves and the panel hears it. */
    void Select(DispersionPanel& panel, int k)
    {
        // The host's value runs from 0 to 1 across three choices, so settings 0, 1 and 2 are 0,
        // 0.5 and 1.
        mModel.HostChange(kSelection, static_cast<float>(k) / 2.0f);
        panel.UpdateViewFromModel(kSelection);
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    DataParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
    std::vector<std::string> mChooserCalls;
    std::string mChosenPath;
};

TEST_F(DispersionPanelTest, TheParameterListDecidesTheChildren)
{
    EXPECT_NE(FindComponentTag("dispersion_panel"), nullptr);
    auto withLeds = Make(3, 4);
    EXPECT_EQ(withLeds->GetSettingCount(), 3);
    EXPECT_EQ(withLeds->GetSliders().size(), 4u);
    EXPECT_EQ(withLeds->GetLeds().size(), 4u);
    EXPECT_EQ(withLeds->GetSliders()[2]->getName(), "Dispersion_Voice_2");
    // Bars and LEDs share columns 90 apart that start at 320: bar 2 is at 320 + 180 = 500 and LED
    // 1 at 320 + 90 = 410.
    EXPECT_EQ(withLeds->GetSliders()[2]->getBounds(), juce::Rectangle<int>(500, 0, 70, 100));
    EXPECT_EQ(withLeds->GetLeds()[1]->getName(), "Disp_VoiceLed_1");
    EXPECT_EQ(withLeds->GetLeds()[1]->getBounds(), juce::Rectangle<int>(410, 120, 70, 70));
    EXPECT_EQ(withLeds->GetSelection().getName(), "Disp_ParameterSelection");
    EXPECT_EQ(withLeds->GetImportButton().getBounds(), juce::Rectangle<int>(200, 120, 100, 70));
    EXPECT_EQ(withLeds->GetResetButton().GetInactiveText(), "RST");
    // Four bars, four LEDs, and four controls: the selection and the import, export and reset
    // buttons.
    EXPECT_EQ(withLeds->getNumChildComponents(), 4 + 4 + 4);

    // LEDs are optional as a group: the list holds either the settings alone or the settings plus
    // one LED per voice.
    auto plain = Make(3, 0);
    EXPECT_TRUE(plain->GetLeds().empty());
    EXPECT_EQ(plain->GetSliders().size(), 4u);
}

TEST_F(DispersionPanelTest, CreationErrors)
{
    struct Case
    {
        std::string xml;
        std::string error;
    };
    const std::string wrongCount = "must define as many parameter as the number of discrete value";
    // With three choices and four voices, four data parameters or a lone LED fit neither accepted
    // count. Parameter 20 has the right title in its case but is not discrete, so it is refused
    // like a missing one.
    const Case cases[] = {
        {"<dispersion_panel nb-voices=\"4\">" + Params(4, 0) + "</dispersion_panel>", wrongCount},
        {"<dispersion_panel nb-voices=\"4\">" + Params(3, 1) + "</dispersion_panel>", wrongCount},
        {R"(<dispersion_panel nb-voices="4"><multiple_params title="Other" param="1"/></dispersion_panel>)",
         "must define a discrete parameter named Dispersion_ParameterSelection"},
        {R"(<dispersion_panel nb-voices="4"><multiple_params title="Dispersion_ParameterSelection" param="20"/></dispersion_panel>)",
         "must define a discrete parameter named Dispersion_ParameterSelection"},
        {"<dispersion_panel>" + Params(3, 0) + "</dispersion_panel>", "Attribute (nb-voices) required not defined"},
        // A count past the int range (or just huge) would build a bar per voice; a negative one
        // has no voices, so the parameters must be those of the settings.
        {"<dispersion_panel nb-voices=\"2147483647\">" + Params(3, 0) + "</dispersion_panel>",
         "attribute nb-voices too big: 2147483647 (max 1024)"},
        {"<dispersion_panel nb-voices=\"-1\">" + Params(2, 0) + "</dispersion_panel>", wrongCount},
    };
    for (const Case& c : cases)
    {
        mDocuments.push_back(ParseXml(c.xml));
        try
        {
            DispersionPanel::Create(*mDocuments.back()->mRoot, "Disp", mShared);
            ADD_FAILURE() << "no error for " << c.xml;
        }
        catch (const Corvell::CException& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(DispersionPanelTest, LoadingTheBarsDoesNotWriteThemBack)
{
    // Setting 2 has two floats for four voices and setting 0 has six, which covers both a short
    // and a long parameter.
    SetData(kFirstData + 2, {0.5f, -0.25f});
    SetData(kFirstData, {0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0.9f});
    auto panel = Make();
    EXPECT_EQ(Bars(*panel), (Floats {0.1f, 0.2f, 0.3f, 0.4f})) << "floats past the voices are left alone";
    Select(*panel, 2);
    // Fewer floats than voices leave the other bars as they were.
    EXPECT_EQ(Bars(*panel), (Floats {0.5f, -0.25f, 0.3f, 0.4f}));
    EXPECT_EQ(panel->GetSliders()[1]->GetText(), "-0.250000");
    // The sizes are compared too: loading must not pad the short array to four floats or cut the
    // long one.
    EXPECT_EQ(Data(kFirstData + 2), (Floats {0.5f, -0.25f}));
    EXPECT_EQ(Data(kFirstData), (Floats {0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0.9f}));
}

TEST_F(DispersionPanelTest, DraggingABarWritesTheShownSetting)
{
    auto panel = Make();
    Select(*panel, 1);
    auto& bar = *panel->GetSliders()[2];
    // Dragging is relative to the press: 10 pixels up gives 0.1, so one pixel is worth 0.01.
    bar.mouseDown(MouseAt(bar, 10, 50));
    bar.mouseDrag(MouseAt(bar, 10, 40));
    EXPECT_NEAR(bar.GetValue(), 0.1f, 1e-6f);
    EXPECT_EQ(bar.GetText(), "0.100000");
    const Floats written = Data(kFirstData + 1);
    // Stops here if the panel did not write one float per voice, since the next line reads the
    // third.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_NEAR(written[2], 0.1f, 1e-6f);
    // About 1050 pixels up would be 10.5, so this shows that the value is held at 1.
    bar.mouseDrag(MouseAt(bar, 10, -1000));
    EXPECT_EQ(bar.GetValue(), 1.0f);
    // A double click returns the bar to 0 and writes that too; the other voices were 0 from the
    // start.
    bar.mouseDoubleClick(MouseAt(bar, 10, 0));
    EXPECT_EQ(Data(kFirstData + 1), (Floats {0, 0, 0, 0}));
}

TEST_F(DispersionPanelTest, ResetClearsTheShownSetting)
{
    SetData(kFirstData, {0.1f, 0.2f, 0.3f, 0.4f});
    auto panel = Make();
    // The panel listens to its buttons and tells them apart by the pointer it is given, so the
    // click is delivered directly.
    panel->onSmartComponentClicked(&panel->GetResetButton(), MouseAt(panel->GetResetButton()));
    EXPECT_EQ(Bars(*panel), (Floats {0, 0, 0, 0}));
    EXPECT_EQ(Data(kFirstData), (Floats {0, 0, 0, 0}));
}

TEST_F(DispersionPanelTest, ExportThenImportRestoresEverySetting)
{
    SetData(kFirstData, {0.1f, 0.2f, 0.3f, 0.4f});
    SetData(kFirstData + 1, {-1.0f, 0.5f, 0.0f, 0.25f});
    auto panel = Make();
    const auto path = MakeTempFolder("dispersion") / "offsets.txt";
    mChosenPath = path.string();
    panel->onSmartComponentClicked(&panel->GetExportButton(), MouseAt(panel->GetExportButton()));
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // One line per setting with six decimals. Setting 2 has no data yet, so nothing follows its
    // separator, and importing that line makes the parameter empty again.
    EXPECT_EQ(text.str(), "Setting0 : 0.100000, 0.200000, 0.300000, 0.400000\n"
                          "Setting1 : -1.000000, 0.500000, 0.000000, 0.250000\n"
                          "Setting2 : \n");

    // Overwrites the settings, so the values found after the import can only have come from the
    // file.
    for (int k = 0; k < 3; ++k)
        SetData(kFirstData + k, {9, 9, 9, 9});
    panel->onSmartComponentClicked(&panel->GetImportButton(), MouseAt(panel->GetImportButton()));
    EXPECT_EQ(mChooserCalls, (std::vector<std::string> {"Export save", "Import open"}));
    EXPECT_EQ(Data(kFirstData), (Floats {0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(Data(kFirstData + 1), (Floats {-1.0f, 0.5f, 0.0f, 0.25f}));
    EXPECT_TRUE(Data(kFirstData + 2).empty());
    // Passes on the change as the host would, so the bars load the imported floats.
    panel->UpdateViewFromModel(kFirstData);
    EXPECT_EQ(Bars(*panel), (Floats {0.1f, 0.2f, 0.3f, 0.4f}));

    // No file chosen: nothing happens.
    mChosenPath.clear();
    SetData(kFirstData, {7, 7, 7, 7});
    panel->Import();
    EXPECT_EQ(Data(kFirstData), (Floats {7, 7, 7, 7}));
}

TEST_F(DispersionPanelTest, BadImportLinesAreSkippedAndLongArraysCut)
{
    auto panel = Make();
    SetData(kFirstData, {7, 7, 7, 7});
    SetData(kFirstData + 1, {7, 7, 7, 7});
    LogCapture log({"gui error"});
    // The count is the number of parameters written; 0 means that the line was skipped.
    struct Case
    {
        const char* line;
        int written;
    };
    // One bad value rejects the whole line, so 0.1 is not written on its own. 1e999 is beyond what
    // a float can hold, values must be parted by a comma and a space, and known parameters that
    // are not settings are refused like unknown names.
    const Case cases[] = {
        {"Setting0 : 0.1, abc, 0.3", 0},
        {"Setting0 : 0.1, 1e999", 0},
        {"Setting0 : 0.1,0.2", 0},
        {"Unknown : 0.1, 0.2", 0},
        {"Led0 : 0.1", 0},
        {"Dispersion_ParameterSelection : 1", 0},
        {"no separator", 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_NO_THROW(EXPECT_EQ(panel->ImportText(c.line), c.written) << c.line);
        EXPECT_EQ(Data(kFirstData), (Floats {7, 7, 7, 7})) << c.line;
    }
    // Four floats fit the parameter's 16 bytes, so 5 and 6 are dropped. The carriage return of a
    // Windows line end must not spoil the last number.
    EXPECT_EQ(panel->ImportText("Setting1 : 1, 2, 3, 4, 5, 6\r\n"), 1);
    EXPECT_EQ(Data(kFirstData + 1), (Floats {1, 2, 3, 4})) << "cut to the parameter's size";
}

TEST_F(DispersionPanelTest, ABarIsDrawnFromTheMiddleLine)
{
    auto panel = Make(3, 0);
    auto& bar = *panel->GetSliders()[0];
    const struct
    {
        // Value 1 fills from the middle, row 50, to the top, and -1 to the bottom. Value 0.5
        // reaches up to row 25, so row 30 is filled and row 10 is not.
        float value;
        int filledY;
        int emptyY;
    } cases[] = {{1.0f, 10, 90}, {-1.0f, 90, 10}, {0.5f, 30, 10}};
    for (const auto& c : cases)
    {
        bar.SetValue(c.value);
        const juce::Image image = bar.createComponentSnapshot(bar.getLocalBounds(), false, 1.0f);
        // The filled part is lighter than the black ground; the text sits in the middle rows.
        EXPECT_GT(image.getPixelAt(5, c.filledY).getBrightness(), 0.2f) << c.value;
        EXPECT_LT(image.getPixelAt(5, c.emptyY).getBrightness(), 0.05f) << c.value;
    }
}

TEST_F(DispersionPanelTest, StoredOffsetsPastTheRangeOrNotNumbersDrawAsTheNearestBar)
{
    // A damaged state may hold anything; the bar shows the nearest offset it can draw (none for
    // a value that is not a number) and the data keeps what it holds.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto panel = Make(3, 0);
    SetData(kFirstData, {1.0e30f, -inf, nan, 0.0f});
    panel->UpdateViewFromModel(kFirstData);
    // For each voice, whether the upper and the lower sample are filled: 1.0e30 draws as 1, minus
    // infinity as -1, and the value that is not a number as 0.
    const Floats expectedRows[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};
    for (std::size_t voice = 0; voice < 3; ++voice)
    {
        auto& bar = *panel->GetSliders()[voice];
        const juce::Image image = bar.createComponentSnapshot(bar.getLocalBounds(), false, 1.0f);
        EXPECT_EQ(image.getPixelAt(5, 10).getBrightness() > 0.2f, expectedRows[voice][0] > 0.0f) << voice;
        EXPECT_EQ(image.getPixelAt(5, 90).getBrightness() > 0.2f, expectedRows[voice][1] > 0.0f) << voice;
    }
    // Drawing with a limited value must not write that value back over the stored one.
    const Floats stored = Data(kFirstData);
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0], 1.0e30f);
    // A value that is not a number is unequal even to itself, so it needs isnan instead of a
    // comparison.
    EXPECT_TRUE(std::isnan(stored[2]));
}

TEST_F(DispersionPanelTest, VoiceParametersDriveTheLeds)
{
    auto panel = Make();
    // The third LED parameter belongs to voice 2. The first LED is checked as well, to show that
    // the update reaches the matching one and leaves it alone.
    mModel.HostChange(kFirstLed + 2, 0.75f);
    panel->UpdateViewFromModel(kFirstLed + 2);
    EXPECT_FLOAT_EQ(panel->GetLeds()[2]->GetValue(), 0.75f);
    EXPECT_FLOAT_EQ(panel->GetLeds()[0]->GetValue(), 0.0f);
}

} // namespace
