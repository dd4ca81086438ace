/*
 * Checks how tutorial XML files become a catalogue of steps, and how zones scale for display. The
 * fixture writes small files into a temporary folder, and Parse runs the listing and then the
 * parsing on them, leaving the bound parameters and the category flag in the fixture for the test
 * to inspect. Malformed and unreadable input is always tested beside a valid file, so a case shows
 * both that the bad file is dropped and that its neighbour is kept. The display area tests need no
 * files and work on a bare TutoZone.
 */
#include "jucecorvelllib/src/tutorials/TutorialCatalogue.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace
{

using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

/** A tutorial folder and the shared state that resolves "Volume" (3) and "Mode" (4). */
class TutorialCatalogueTest : public ::testing::Test
{
protected:
    TutorialCatalogueTest()
    {
        // A name outside the map resolves to -1. The "unknown parameter name" case depends on this
        // together with the strict flag below, and expects "Param id not found Nope" for it.
        mShared.mParameterResolver = [](const std::string&, const std::string& name, bool) {
            static const std::map<std::string, std::int32_t> ids { { "Volume", 3 }, { "Mode", 4 } };
            const auto found = ids.find(name);
            return found != ids.end() ? found->second : -1;
        };
        mShared.mStrictParameterNames = true;
    }

    // Creates the missing folders first, so a path such as "sub/d.xml" works and mFolder itself
    // comes back after a test has removed it. The stream is a temporary that closes at the end of
    // its statement, so the text is on disk before Parse reads it. Binary mode keeps line feeds as
    // given.
    void Write(const std::string& relative, const std::string& text)
    {
        const fs::path path = mFolder / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Lists the files, then parses them in one call against mShared. mParams is cleared first so
    // that a second Parse in the same test starts without the indexes of the first.
    std::vector<Tutorial> Parse()
    {
        std::vector<TutorialFileEntry> files;
        ListTutorialFiles(mFolder.string(), files);
        std::vector<Tutorial> tutorials;
        mParams.clear();
        GetTutosAndParams(files, tutorials, mHasCategories, mParams, mShared);
        return tutorials;
    }

    fs::path mFolder = KeystrandTest::MakeTempFolder("tutorials");
    DeclarativeUI::SShared mShared;
    std::vector<std::int32_t> mParams;
    // Starts as true so that the empty folder test, which expects false, can only pass if the
    // parser writes the flag.
    bool mHasCategories = true;
};

// A screen that parses without error: it has a condition, and no set, body, zone or tooltip. Tests
// use it wherever a file has to survive.
constexpr const char* kScreen = "<screen cond=\"next\" title=\"S\"/>";

std::string Root(const std::string& body)
{
    return "<rootnode>" + body + "</rootnode>";
}

TEST_F(TutorialCatalogueTest, MissingOrEmptyFolderGivesAnEmptyCatalogue)
{
    std::vector<TutorialFileEntry> files;
    ListTutorialFiles((mFolder / "absent").string(), files);
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(Parse().empty());
    EXPECT_FALSE(mHasCategories);
}

// All four files hold valid content, so only the extension can exclude "b.XML" and "c.txt". The
// name is the file's stem without its subfolder, and the path is compared in its forward slash
// form.
TEST_F(TutorialCatalogueTest, ListsOnlyLowerCaseXmlFilesAlsoInSubfolders)
{
    Write("a.xml", Root(kScreen));
    Write("b.XML", Root(kScreen));
    Write("c.txt", Root(kScreen));
    Write("sub/d.xml", Root(kScreen));
    const std::vector<Tutorial> tutorials = Parse();
    ASSERT_EQ(tutorials.size(), 2u);
    EXPECT_EQ(tutorials[0].name, "a");
    EXPECT_EQ(tutorials[1].name, "d");
    EXPECT_EQ(tutorials[1].path, (mFolder / "sub/d.xml").generic_string());
}

// The files are written in reverse order, so the expected order doesn't follow from creation. "a"
// precedes any category and gets "Main Panel", "b" names "Basics", and "c" names none and inherits
// it from "b".
TEST_F(TutorialCatalogueTest, SortsByNameAndCarriesTheCategoryToTheNextFile)
{
    Write("c.xml", Root(kScreen));
    Write("b.xml", Root(std::string("<category title=\"Basics\"/>") + kScreen));
    Write("a.xml", Root(kScreen));
    const std::vector<Tutorial> tutorials = Parse();
    ASSERT_EQ(tutorials.size(), 3u);
    EXPECT_EQ(tutorials[0].name, "a");
    EXPECT_EQ(tutorials[0].category, "Main Panel");
    EXPECT_EQ(tutorials[1].category, "Basics");
    EXPECT_EQ(tutorials[2].category, "Basics");
    EXPECT_TRUE(mHasCategories);
}

// "a" is dropped because its screen has no cond, yet "b" still ends up in "Fx" rather than in the
// default category.
TEST_F(TutorialCatalogueTest, ADroppedTutorialStillPassesItsCategoryOn)
{
    Write("a.xml", Root("<category title=\"Fx\"/><screen title=\"S\"/>"));
    Write("b.xml", Root(kScreen));
    const std::vector<Tutorial> tutorials = Parse();
    ASSERT_EQ(tutorials.size(), 1u);
    EXPECT_EQ(tutorials[0].category, "Fx");
}

TEST_F(TutorialCatalogueTest, ReadsStepsTextsSignalsZonesAndTooltips)
{
    // The preset has to exist on disk, since a path that isn't found drops the whole file, as the
    // "missing preset" case shows.
    const fs::path preset = mFolder / "p.preset";
    std::ofstream(preset) << "x";
    // Makes the signal's dest "who" read as "Osc", while "B", which has no entry here, stays as
    // written.
    mShared.mTextConstants["who"] = "Osc";
    Write("t.xml", Root(
        "<set><multiple_params param=\"Volume\" title=\"SetToMapped:0.25\"/>"
        "<multiple_params param=\"Mode\" title=\"Set:1\"/><multiple_params param=\"Volume\" title=\"NoColon\"/>"
        "<signal dest=\"who\" slot=\"Show\" value=\"1|2\"/></set>"
        "<screen cond=\"next\" title=\"First\" text=\"raw\" components=\"A;B\" preset=\"" + preset.string() + "\">"
        "<body style=\"header\" text=\"H\"/><body style=\"image\" path=\"img.png\"/><body style=\"tips\" text=\"T\" hide=\"-1\"/>"
        "<body style=\"tips\" text=\"hidden\" hide=\"1\"/><signal dest=\"B\" slot=\"Hide\"/>"
        "<zone x=\"10\" y=\"20px\" w=\"abc\" h=\"40\" id=\"z\"/><zone x=\"1\" y=\"2\" w=\"3\" h=\"4\" hide=\"-1\"/>"
        "<zone x=\"1\" y=\"2\" w=\"3\" h=\"4\" offset-y=\"7\"/><zone x=\"1\" y=\"2\" w=\"3\" h=\"4\" parent=\"P\" offset-y=\"-5\"/>"
        "<tooltip id=\"k\" text=\"a\\nb\" x=\"5\" y=\"6\" w=\"7\"/><tooltip id=\"k\" text=\"c\" x=\"5\"/></screen>"
        "<screen cond=\"next\"/><set skip=\"1\"/><other/>"));
    const std::vector<Tutorial> tutorials = Parse();
    ASSERT_EQ(tutorials.size(), 1u);
    const Tutorial& tutorial = tutorials[0];
    // Two screens make two steps. The first set is merged into the step of the screen after it.
    // The last set has no screen after it but carries skip="1", so it raises no error, unlike the
    // "set last" case.
    ASSERT_EQ(tutorial.steps.size(), 2u);
    const TutoStep& step = tutorial.steps[0];
    EXPECT_EQ(step.preset, preset.string());
    ASSERT_EQ(step.paramSets.size(), 2u);
    EXPECT_EQ(step.paramSets[0].paramIndex, 3);
    EXPECT_FLOAT_EQ(step.paramSets[0].value, 0.25f);
    EXPECT_TRUE(step.paramSets[0].setToMapped);
    EXPECT_EQ(step.paramSets[1].paramIndex, 4);
    EXPECT_FLOAT_EQ(step.paramSets[1].value, 1.0f);
    EXPECT_FALSE(step.paramSets[1].setToMapped);
    // The title without a colon sets nothing but its parameter is still bound.
    EXPECT_EQ(mParams, (std::vector<std::int32_t> { 3, 4, 3 }));
    // The set's signal comes before the screen's own. A signal without a value is kept with an
    // empty one.
    ASSERT_EQ(step.signals.size(), 2u);
    EXPECT_EQ(step.signals[0].dest, "Osc");
    EXPECT_EQ(step.signals[0].value, "1|2");
    EXPECT_EQ(step.signals[1].dest, "B");
    EXPECT_EQ(step.signals[1].value, "");
    EXPECT_EQ(step.screen.title, "First");
    EXPECT_EQ(step.screen.components, "A;B");
    EXPECT_EQ(step.screen.cond, kTutoCondNext);
    // The title and the text attribute come first, then the body nodes in file order. An image
    // carries its path as the text. The tip with hide="-1" is kept and the one with hide="1" is
    // left out.
    const std::vector<std::pair<TutoTextStyle, std::string>> texts {
        { kTutoStyleTitle, "First" }, { kTutoStyleBody, "raw" }, { kTutoStyleHeader, "H" },
        { kTutoStyleImage, "img.png" }, { kTutoStyleTips, "T" } };
    EXPECT_EQ(step.screen.texts, texts);
    // Four zone nodes leave three zones, with the one that has a parent last.
    ASSERT_EQ(step.screen.zones.size(), 3u);
    // Coordinates are read leniently: "20px" gives 20 and "abc" gives 0. An offset-y of "up" on a
    // zone with a parent drops the file instead.
    EXPECT_EQ(step.screen.zones[0].area, juce::Rectangle<int>(10, 20, 0, 40));
    EXPECT_EQ(step.screen.zones[0].id, "z");
    // The offset of 7 belongs to a node without a parent and doesn't take effect, while the -5
    // next to parent "P" does.
    EXPECT_EQ(step.screen.zones[1].offsetY, 0);
    EXPECT_EQ(step.screen.zones[2].parent, "P");
    EXPECT_EQ(step.screen.zones[2].offsetY, -5);
    const std::vector<TutoTooltip>& tips = step.screen.tooltips.at("k");
    ASSERT_EQ(tips.size(), 2u);
    // The XML holds a backslash followed by an n, which has to arrive as a real line feed.
    EXPECT_EQ(tips[0].text, "a\nb");
    // The height was left out and becomes 1.
    EXPECT_EQ(tips[0].area, juce::Rectangle<int>(5, 6, 7, 1));
    EXPECT_FALSE(tips[0].noCoords);
    // An x alone doesn't count as coordinates, so the area stays empty. Only one such tooltip is
    // accepted per id, see "two empty tooltips".
    EXPECT_TRUE(tips[1].noCoords);
    EXPECT_TRUE(tips[1].area.isEmpty());
    // A screen without a title shows the tutorial's name and adds no title text.
    EXPECT_EQ(tutorial.steps[1].screen.title, "t");
    EXPECT_TRUE(tutorial.steps[1].screen.texts.empty());
}

struct MalformedCase
{
    // Names the case in a failure trace and has no part in the parsing.
    const char* label;
    std::string body;
    /** Empty: the file is dropped without a message. */
    std::string message;
};

// Each bad file is dropped alone, with its exact message; the good file beside it survives.
TEST_F(TutorialCatalogueTest, MalformedFilesAreDroppedAloneWithTheirMessage)
{
    // Messages are matched with their literal wording and spacing, so changing a text in the
    // parser means changing it here. The "bad" in them is the file's name. Where the text after
    // the line feed comes from a reader's error, most cases stop at "bad\n". The skip of
    // 99999999999 is beyond the range of a 32-bit int.
    const std::vector<MalformedCase> cases {
        { "set then category", "<set/><screen skip=\"1\" cond=\"next\"/><category title=\"C\"/>" + std::string(kScreen),
          "Tutorials - The node 'Set' isn't followed by a node 'Screen'bad" },
        { "set last", std::string(kScreen) + "<set/>", "Tutorials - The node 'Set' isn't followed by a node 'Screen'bad" },
        { "unknown cond", "<screen cond=\"Next\"/>", "Tutorials - The specified condition is unknownNext bad" },
        { "no cond", "<screen title=\"S\"/>",
          "Tutorials - No condition has been specified to go to the next step : S bad" },
        { "empty cond", "<screen cond=\"\" title=\"S\"/>",
          "Tutorials - No condition has been specified to go to the next step : S bad" },
        { "missing preset", "<screen cond=\"next\" preset=\"/nowhere/x.preset\"/>",
          "Tutorials - Preset not found  : /nowhere/x.preset bad" },
        { "unknown style", "<screen cond=\"next\"><body style=\"huge\" text=\"x\"/></screen>",
          "Tutorials - Style doesn't exists  : huge bad" },
        { "body without style", "<screen cond=\"next\"><body text=\"x\"/></screen>",
          "Tutorials - Style doesn't exists  :  bad" },
        { "zone without h", "<screen cond=\"next\" title=\"S\"><zone x=\"1\" y=\"1\" w=\"1\"/></screen>",
          "Tutorials - A zone is missing a mandatory argument for step S bad" },
        { "tooltip without text", "<screen cond=\"next\" title=\"S\"><tooltip id=\"a\"/></screen>",
          "Tutorials - A tooltip is missing a mandatory argument for step S bad" },
        { "two empty tooltips", "<screen cond=\"next\" title=\"S\"><tooltip id=\"a\" text=\"1\"/><tooltip id=\"a\" text=\"2\"/></screen>",
          "Tutorials - This tooltip already has empty coords S bad" },
        { "category without title", "<category/>" + std::string(kScreen), "Tutorials - A category is missing its title bad" },
        // What the shared readers raise is caught per file.
        { "signal without slot", "<screen cond=\"next\"><signal dest=\"A\"/></screen>", "bad\n" },
        { "set signal without dest", "<set><signal slot=\"A\"/></set>" + std::string(kScreen), "bad\n" },
        { "param without title", "<set><multiple_params param=\"Volume\"/></set>" + std::string(kScreen), "bad\n" },
        { "unknown parameter name", "<set><multiple_params param=\"Nope\" title=\"a:1\"/></set>" + std::string(kScreen),
          "Param id not found Nope" },
        { "skip too large", "<screen skip=\"99999999999\" cond=\"next\"/>", "bad\n" },
        { "offset-y not a number", "<screen cond=\"next\"><zone x=\"1\" y=\"1\" w=\"1\" h=\"1\" parent=\"P\" offset-y=\"up\"/></screen>",
          "bad\nstoi" },
        { "body text missing", "<screen cond=\"next\"><body style=\"body\"/></screen>", "bad\n" },
    };
    for (const MalformedCase& test : cases)
    {
        SCOPED_TRACE(test.label);
        // Removes the files of the previous case; Write creates the folder again.
        KeystrandTest::RemoveTestPath(mFolder);
        Write("good.xml", Root(kScreen));
        Write("bad.xml", Root(test.body));
        // Has to exist before Parse runs to catch its messages. A new capture per case keeps an
        // earlier case's line from satisfying this one.
        KeystrandTest::LogCapture log({ "gui error" });
        const std::vector<Tutorial> tutorials = Parse();
        // "bad" sorts before "good", so the surviving file is the one that comes after the
        // failure. A failed ASSERT ends the whole test, and the remaining cases don't run.
        ASSERT_EQ(tutorials.size(), 1u) << log.AllLines();
        EXPECT_EQ(tutorials[0].name, "good");
        EXPECT_TRUE(log.HasLine("gui", "error", test.message)) << log.AllLines();
    }
}

TEST_F(TutorialCatalogueTest, UnreadableFilesAreSkipped)
{
    // 100000 opening tags that are never closed, about 300000 characters. The text also serves as
    // the trace below, so a failure in this case prints all of it.
    std::string deep = "<rootnode>";
    for (int k = 0; k < 100000; ++k)
        deep += "<a>";
    const std::vector<std::pair<std::string, std::string>> cases {
        { "", "" },                            // empty: no message
        { "<other/>", "" },                    // no rootnode: no message
        { "<rootnode><screen", "bad\n" },      // parse error: name, line feed, error
        { deep, "bad\n" },                      // nested deeper than the readers descend: refused before parsing
    };
    for (const auto& [text, message] : cases)
    {
        SCOPED_TRACE(text);
        KeystrandTest::RemoveTestPath(mFolder);
        Write("good.xml", Root(kScreen));
        Write("bad.xml", text);
        KeystrandTest::LogCapture log({ "gui error" });
        ASSERT_EQ(Parse().size(), 1u);
        // An empty message demands that no error line was logged at all. The searched text
        // includes the padding after "error" and must match the log's column layout, because a
        // mismatch would count zero as well.
        if (message.empty())
            EXPECT_EQ(log.Count("| error   |"), 0u) << log.AllLines();
        else
            EXPECT_TRUE(log.HasLine("gui", "error", message)) << log.AllLines();
    }
}

// The edges are scaled and then rounded outwards. At 1.25 the left edge 12.5 becomes 12 and the
// right edge 40 becomes 50, so the width is 38, although 30 * 1.25 is 37.5. Top and bottom land
// exactly on 25 and 75, giving a height of 50.
TEST_F(TutorialCatalogueTest, DisplayAreaIsTheSmallestRectangleHoldingTheScaledArea)
{
    const std::vector<std::tuple<float, juce::Rectangle<int>>> cases {
        { 1.0f, { 10, 20, 30, 40 } }, { 1.5f, { 15, 30, 45, 60 } }, { 1.25f, { 12, 25, 38, 50 } } };
    for (const auto& [scale, expected] : cases)
    {
        TutoZone zone;
        zone.area = { 10, 20, 30, 40 };
        TutoZone::UpdateDisplayArea(zone, scale);
        EXPECT_EQ(zone.displayArea, expected) << scale;
    }
}

// At 1.5 the last area's edge of 2147483647 scales to about 3.2e9, past the int maximum, and the
// second area's left edge goes to -3.0e9, past the minimum.
TEST_F(TutorialCatalogueTest, DisplayAreaOfAnOutsizedZoneStaysInRange)
{
    // Coordinates a file may hold, whose scaled edges pass what an int holds.
    const juce::Rectangle<int> areas[] = { { 2000000000, 2000000000, 2000000000, 2000000000 },
                                           { -2000000000, -2000000000, 2000000000, 2000000000 },
                                           { 0, 0, 2147483647, 2147483647 } };
    for (const auto& area : areas)
    {
        SCOPED_TRACE(area.toString());
        TutoZone zone;
        zone.area = area;
        TutoZone::UpdateDisplayArea(zone, 1.5f);
        EXPECT_GE(zone.displayArea.getWidth(), 0);
        EXPECT_GE(zone.displayArea.getHeight(), 0);
        // Converted to double before abs, because the absolute value of the smallest int doesn't
        // fit an int.
        EXPECT_LE(std::abs(static_cast<double>(zone.displayArea.getX())), 1.0e9);
        // With x at least -1.0e9, a right edge of at most 1.0e9 limits the width to 2.0e9, which
        // an int can still hold.
        EXPECT_LE(static_cast<double>(zone.displayArea.getRight()), 1.0e9);
    }
}

} // namespace
