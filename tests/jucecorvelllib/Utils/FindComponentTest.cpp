/*
 * Checks how GUI elements are looked up by title, first within one parsed tree, then across XML
 * files that include each other. The later tests share a fixture that writes small files into a
 * temporary folder, runs the search there and reduces the result to an id. The found element
 * belongs to the document stored in the fixture, while constants set by a loop during the search
 * must be gone from the shared tables afterwards.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/LogCapture.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

TEST(FindNodeByTitleTest, SearchesDepthFirstFromTheElementItself)
{
    auto document = ParseXml(R"(<panel title="main">
        <group title="left"><knob title="volume:big" id="1"/></group>
        <knob title="volume" id="2"/>
        <knob title="NAME_pan" id="3"/>
    </panel>)");
    BasicShared shared;
    shared.mTextConstants["NAME"] = "osc";
    struct Case
    {
        const char* title;
        const char* expectedId; // null: the root; empty: not found
    };
    // volume yields id 1, not 2: the part of a title from the colon on is left out of the
    // comparison, and the nested knob comes first in depth-first order. Constants are replaced in
    // the element's title before comparing, so NAME_pan answers to osc_pan and no longer to its
    // raw spelling. A mere prefix such as vol is no match.
    const Case cases[] = { { "main", nullptr }, { "volume", "1" }, { "osc_pan", "3" }, { "NAME_pan", "" },
                           { "volume:big", "" }, { "vol", "" } };
    for (const Case& c : cases)
    {
        XmlNode* found = FindNodeByTitle(document->mRoot, c.title, shared);
        if (c.expectedId == nullptr)
            EXPECT_EQ(found, document->mRoot) << c.title;
        else if (*c.expectedId == '\0')
            EXPECT_EQ(found, nullptr) << c.title;
        else
        {
            ASSERT_NE(found, nullptr) << c.title;
            EXPECT_STREQ(found->first_attribute("id")->value(), c.expectedId) << c.title;
        }
    }
}

TEST(CollectNodesByNameTest, CollectsInDocumentOrderAtEveryDepth)
{
    // The root matches too, and a match does not end the descent: 1 lies inside 0, and 2 inside 1.
    auto document = ParseXml(R"(<for id="0"><a><for id="1"><for id="2"/></for></a><for id="3"/></for>)");
    std::vector<std::string> ids;
    for (XmlNode* node : CollectNodesByName(document->mRoot, "for"))
        ids.emplace_back(node->first_attribute("id")->value());
    EXPECT_EQ(ids, (std::vector<std::string> { "0", "1", "2", "3" }));
    EXPECT_TRUE(CollectNodesByName(document->mRoot, "knob").empty());
}

class FindComponentInXmlFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mRoot = MakeTempFolder("findcomponent");
        // The trailing slash is needed because Write appends the file name directly. mRoot stays
        // one level up, which leaves room for files outside the searched folder.
        mFolder = (mRoot / "gui").string() + "/";
        std::filesystem::create_directories(mFolder);
    }

    // Wraps the elements in a skeleton with one components section. WriteFile truncates, so
    // writing a name again replaces the earlier file.
    void Write(const std::string& name, const std::string& components)
    {
        WriteFile(std::filesystem::path(mFolder + name),
                  "<rootnode><constants/><components>" + components + "</components></rootnode>");
    }

    // Puts the document of the result into mDocument, which the next call uses again; read
    // mElement before calling Find a second time.
    ComponentLocation Find(const std::string& file, std::string_view title, bool titlesOff = false,
                           bool followIncludes = true, std::string_view section = "components")
    {
        return FindComponentInXmlFiles(mFolder, file, title, section, mDocument, mShared, titlesOff, followIncludes);
    }

    // Turns a location into a printable value, so that a comparison copes with a missing element
    // or id and a failure shows which it was.
    static std::string Id(const ComponentLocation& location)
    {
        if (location.mElement == nullptr)
            return "<none>";
        const XmlAttribute* id = location.mElement->first_attribute("id");
        return id != nullptr ? id->value() : "<no id>";
    }

    std::filesystem::path mRoot;
    std::string mFolder;
    std::unique_ptr<xml_tools::XmlDocument> mDocument;
    BasicShared mShared;
};

TEST_F(FindComponentInXmlFilesTest, FindsATitleWrittenOut)
{
    Write("main.xml", R"(<knob title="volume" id="k1"/>)");
    const ComponentLocation location = Find("main.xml", "volume");
    EXPECT_EQ(Id(location), "k1");
    EXPECT_EQ(location.mFileName, "main.xml");
    EXPECT_TRUE(location.mLoopConstants.empty());
    ASSERT_NE(mDocument, nullptr);
}

TEST_F(FindComponentInXmlFilesTest, RunsLoopsToFindGeneratedTitles)
{
    Write("main.xml", R"(<for src="I" from="1" to="3" src2="L" from2="a" to2="c"><knob title="knob_I_L" id="gen"/></for>)");
    const ComponentLocation location = Find("main.xml", "knob_2_b");
    EXPECT_EQ(Id(location), "gen");
    EXPECT_EQ(location.mLoopConstants, (std::map<std::string, std::string> { { "I", "2" }, { "L", "b" } }));
    EXPECT_EQ(mShared.mTextConstants.count("I") + mShared.mTextConstants.count("L"), 0u);
    EXPECT_EQ(mShared.mNumericConstants.count("i"), 0u);
}

TEST_F(FindComponentInXmlFilesTest, MissingFileGivesAnEmptyLocation)
{
    const ComponentLocation location = Find("absent.xml", "volume");
    EXPECT_EQ(location.mElement, nullptr);
    EXPECT_EQ(location.mFileName, "");
}

TEST_F(FindComponentInXmlFilesTest, SectionChoosesTheScope)
{
    WriteFile(std::filesystem::path(mFolder + "main.xml"),
              R"(<rootnode><templates><knob title="t" id="in-templates"/></templates>
                 <components><knob title="t" id="in-components"/></components></rootnode>)");
    EXPECT_EQ(Id(Find("main.xml", "t", false, false, "components")), "in-components");
    // Neither an empty nor an unknown section name limits the search to components; templates
    // stands first in the file, so its knob is met first.
    EXPECT_EQ(Id(Find("main.xml", "t", false, false, "")), "in-templates");
    EXPECT_EQ(Id(Find("main.xml", "t", false, false, "missing")), "in-templates");
}

TEST_F(FindComponentInXmlFilesTest, TitlesOffRecordsTheFileOnly)
{
    Write("main.xml", R"(<knob title="volume" id="k1"/>)");
    // The flags are titlesOff and followIncludes. The knob is present, yet no element is returned,
    // just the file name.
    const ComponentLocation location = Find("main.xml", "volume", true, false);
    EXPECT_EQ(location.mElement, nullptr);
    EXPECT_EQ(location.mFileName, "main.xml");
}

TEST_F(FindComponentInXmlFilesTest, FollowsIncludedFilesAtAnyDepth)
{
    Write("main.xml", R"(<xmlfile_component filename="a.xml"/><xmlfile_component filename="sub/b.xml"/>)");
    Write("a.xml", R"(<xmlfile_component filename="sub/c.xml"/>)");
    Write("sub/b.xml", R"(<knob title="pan" id="b-pan"/>)");
    Write("sub/c.xml", R"(<knob title="deep" id="c-deep"/>)");

    const ComponentLocation direct = Find("main.xml", "pan");
    EXPECT_EQ(Id(direct), "b-pan");
    EXPECT_EQ(direct.mFileName, "sub/b.xml");

    // Reached through main.xml, a.xml and sub/c.xml; the reported name is that of the file holding
    // the knob.
    const ComponentLocation nested = Find("main.xml", "deep");
    EXPECT_EQ(Id(nested), "c-deep");
    EXPECT_EQ(nested.mFileName, "sub/c.xml");
    // The element lives in the document handed back.
    ASSERT_NE(mDocument, nullptr);
    // Compares addresses, so mDocument must be the very tree the location points into, not another
    // parse of the same file.
    EXPECT_EQ(FindNodeByTitle(mDocument->mRoot, "deep", mShared), nested.mElement);

    EXPECT_EQ(Id(Find("main.xml", "deep", false, false)), "<none>");
}

TEST_F(FindComponentInXmlFilesTest, IncludeCycleIsReportedAndNotFollowed)
{
    Write("main.xml", R"(<xmlfile_component filename="a.xml"/>)");
    // One indirect cycle back to main.xml and one file including itself. That Find returns at all
    // shows neither is followed.
    Write("a.xml", R"(<xmlfile_component filename="main.xml"/><xmlfile_component filename="a.xml"/>)");
    LogCapture log({ "gui notice" });
    const ComponentLocation location = Find("main.xml", "nowhere");
    EXPECT_EQ(location.mElement, nullptr);
    EXPECT_THAT(log.AllLines(), testing::HasSubstr("Include cycle: main.xml"));
    EXPECT_THAT(log.AllLines(), testing::HasSubstr("Include cycle: a.xml"));
}

TEST_F(FindComponentInXmlFilesTest, IncludesOutsideTheFolderAreNotSearched)
{
    // The file exists and holds the title, so not finding it comes from refusing the path rather
    // than from a missing file.
    WriteFile(mRoot / "outside.xml", R"(<rootnode><components><knob title="secret" id="out"/></components></rootnode>)");
    Write("main.xml", R"(<xmlfile_component filename="../outside.xml"/><xmlfile_component filename="/../outside.xml"/>)");
    LogCapture log({ "gui notice" });
    EXPECT_EQ(Id(Find("main.xml", "secret")), "<none>");
    EXPECT_THAT(log.AllLines(), testing::HasSubstr("Included file ../outside.xml is outside"));
}

TEST_F(FindComponentInXmlFilesTest, IncludesAreSearchedBeforeTheirOwnIncludes)
{
    // b.xml (direct) and c.xml (through a.xml) both hold the title: the direct include wins.
    Write("main.xml", R"(<xmlfile_component filename="a.xml"/><xmlfile_component filename="b.xml"/>)");
    // Going deep first would visit main, a, c and return from-c before reaching b.xml.
    Write("a.xml", R"(<xmlfile_component filename="c.xml"/>)");
    Write("b.xml", R"(<knob title="x" id="from-b"/>)");
    Write("c.xml", R"(<knob title="x" id="from-c"/>)");
    EXPECT_EQ(Id(Find("main.xml", "x")), "from-b");
}

TEST_F(FindComponentInXmlFilesTest, AFileIncludedOnManyPathsIsFollowedOnce)
{
    // Ten levels of two files, each including both files of the next level: 2^10 paths lead
    // to the last level, whose files include one outside the folder.
    constexpr int kLevels = 10;
    auto name = [](int level, char side) { return "level" + std::to_string(level) + side + ".xml"; };
    auto includesOf = [&](int level) {
        // The explicit std::string gives both returns the same type, which the lambda's deduced
        // return type requires.
        if (level == kLevels)
            return std::string(R"(<xmlfile_component filename="../outside.xml"/>)");
        return R"(<xmlfile_component filename=")" + name(level + 1, 'a') + R"("/><xmlfile_component filename=")" +
               name(level + 1, 'b') + R"("/>)";
    };
    Write("main.xml", includesOf(0));
    for (int level = 1; level <= kLevels; ++level)
        for (const char side : { 'a', 'b' })
            Write(name(level, side), includesOf(level));
    LogCapture log({ "gui notice" });
    EXPECT_EQ(Id(Find("main.xml", "nowhere")), "<none>");
    // One notice for each of the two last-level files; following all 1024 paths would log 1024.
    EXPECT_EQ(log.Count("Included file ../outside.xml is outside"), 2u);

    // A title below all of them is still found.
    Write(name(kLevels, 'b'), R"(<knob title="deep" id="last"/>)");
    EXPECT_EQ(Id(Find("main.xml", "deep")), "last");
}

TEST_F(FindComponentInXmlFilesTest, ALoopSearchedPastTheBuildBoundFails)
{
    Write("main.xml", R"(<for src="I" from="0" to="2000000000"><knob title="knob_I"/></for>)");
    EXPECT_EQ(ThrownText([&] { Find("main.xml", "nowhere"); }), "<for>: more than 4096 passes");
    // The exception must not leave the loop constant behind in either table.
    EXPECT_EQ(mShared.mTextConstants.count("I"), 0u);
    EXPECT_EQ(mShared.mNumericConstants.count("I"), 0u);
    // Within the bound the last pass is reached.
    Write("main.xml", R"(<for src="I" from="1" to="4096"><knob title="knob_I" id="last"/></for>)");
    // 1 to 4096 is exactly 4096 passes, the largest number accepted.
    EXPECT_EQ(Id(Find("main.xml", "knob_4096")), "last");
}

} // namespace
