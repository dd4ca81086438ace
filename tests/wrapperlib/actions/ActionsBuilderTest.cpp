#include "ActionsTestSupport.h"

#include "wrapperlib/src/actions/ActionsBuilder.h"
#include "wrapperlib/src/actions/EngineCache.h"

#include <gtest/gtest.h>

namespace ActionsTest
{
namespace
{

/** An action that only remembers the substituted "name" of its element. */
class RecordingAction : public IParamAction
{
public:
    explicit RecordingAction(std::string name) : mName(std::move(name)) {}
    void ParamChangedNotification(uint32_t, const ParamValue&, uint32_t) override {}
    std::string mName;
};

// The cast is unchecked, so the list may hold RecordingAction objects only; the tests ensure this
// by registering no other creator for the two lists.
std::vector<std::string> Names(const std::vector<std::unique_ptr<IParamAction>>& actions)
{
    std::vector<std::string> names;
    for (const auto& action : actions)
        names.push_back(static_cast<const RecordingAction&>(*action).mName);
    return names;
}

class ActionsBuilderTest : public ::testing::Test, public ActionFixture
{
protected:
    ActionsBuilderTest() : mFolder(KeystrandTest::MakeTempFolder("actions-builder"))
    {
        // One creator serves all four tags, so where an action ends up depends on the registered
        // destination alone.
        const auto record = [](const ActionCreatorContext& context) -> std::unique_ptr<IParamAction> {
            return std::make_unique<RecordingAction>(context.OptionalAttribute("name"));
        };
        mBuilder.RegisterCreator("test_action", ActionDestination::kActionList, record);
        mBuilder.RegisterCreator("test_linked", ActionDestination::kLinkedList, record);
        mBuilder.RegisterCreator("test_limiter", ActionDestination::kPolyLimiter, record);
        mBuilder.RegisterCreator("test_samples", ActionDestination::kSamplesManager, record);
        mController.mProcessors["Grand Piano"] = 7;
    }

    std::string File(const std::string& name, const std::string& text) { return WriteFile(mFolder, name, text); }

    // Returns an empty string on success, otherwise the exception's message. The results go to
    // mOut, which is not cleared between calls: a second Build in one test adds to what the first
    // left. The snippet is gone on return, so actions must not keep pointers into it.
    std::string Build(const std::string& xml)
    {
        XmlSnippet snippet(xml);
        return ThrownMessage([&] { mBuilder.BuildActions(snippet.Root(), Environment(), mOut); });
    }

    std::filesystem::path mFolder;
    ActionsBuilder mBuilder;
    SlotActions mOut;
};

// The two lists keep document order even when other tags stand between their elements. The single
// slots differ on a repeat: the limiter keeps the first of the two, the samples manager takes the
// last.
TEST_F(ActionsBuilderTest, DispatchesEachTagToItsDestination)
{
    EXPECT_EQ(Build(R"(<rootnode><test_action name="a"/><test_linked name="l"/><test_action name="b"/>)"
                    R"(<test_limiter name="first"/><test_limiter name="second"/>)"
                    R"(<test_samples name="s1"/><test_samples name="s2"/></rootnode>)"),
              "");
    EXPECT_EQ(Names(mOut.mActions), (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(Names(mOut.mLinkedParams), (std::vector<std::string> { "l" }));
    ASSERT_NE(mOut.mPolyLimiter, nullptr);
    EXPECT_EQ(static_cast<RecordingAction&>(*mOut.mPolyLimiter).mName, "first");
    ASSERT_NE(mOut.mSamplesManager, nullptr);
    EXPECT_EQ(static_cast<RecordingAction&>(*mOut.mSamplesManager).mName, "s2");
}

// The exception ends the build at the unknown tag: "a" was already added and is not taken back,
// "b" is never reached.
TEST_F(ActionsBuilderTest, RefusesUnknownTagAndKeepsEarlierActions)
{
    const std::string error = Build(R"(<rootnode><test_action name="a"/><bogus/><test_action name="b"/></rootnode>)");
    EXPECT_EQ(error.rfind("Unknown action: bogus(", 0), 0u) << error;
    EXPECT_EQ(Names(mOut.mActions), (std::vector<std::string> { "a" }));
}

// A null from the product creator means that it does not know the tag either, and only then does
// the build fail as unknown.
TEST_F(ActionsBuilderTest, AsksTheProductControllerForTagsItDoesNotKnow)
{
    mBuilder.SetProductCreator([](const ActionCreatorContext& context) -> std::unique_ptr<IParamAction> {
        if (context.mTag != "product_thing")
            return nullptr;
        return std::make_unique<RecordingAction>("product");
    });
    EXPECT_EQ(Build(R"(<rootnode><product_thing/></rootnode>)"), "");
    EXPECT_EQ(Names(mOut.mActions), (std::vector<std::string> { "product" }));
    EXPECT_EQ(Build(R"(<rootnode><other_thing/></rootnode>)").rfind("Unknown action: other_thing", 0), 0u);
}

// The name is substituted twice: PREFIX comes from the constants and IDX from the loop, whose
// bounds are both included. PREFIX_IDX thus becomes Osc_1, Osc_2 and Osc_3.
TEST_F(ActionsBuilderTest, SubstitutesRootConstantsAndExpandsLoops)
{
    EXPECT_EQ(Build(R"(<rootnode><constants><string name="PREFIX" value="Osc"/></constants>)"
                    R"(<for src="IDX" from="1" to="3"><test_action name="PREFIX_IDX"/></for></rootnode>)"),
              "");
    EXPECT_EQ(Names(mOut.mActions), (std::vector<std::string> { "Osc_1", "Osc_2", "Osc_3" }));
}

TEST_F(ActionsBuilderTest, RefusesArraysAtTheRoot)
{
    const std::string error = Build(R"(<rootnode><array><replace src="N" from="1" to="2"/>)"
                                    R"(<test_action name="N"/></array></rootnode>)");
    EXPECT_NE(error.find("<array> and <replace> nodes are not supported in this context. Use <for> instead."),
              std::string::npos)
        << error;
}

// Unlike the limiter, a repeated cache is replaced: 5 wins over the earlier 2.
TEST_F(ActionsBuilderTest, LaterEngineCacheReplacesTheEarlier)
{
    EXPECT_EQ(Build(R"(<rootnode><engine_cache max_count="2"/><engine_cache max_count="5"/></rootnode>)"), "");
    ASSERT_NE(mOut.mEngineCache, nullptr);
    EXPECT_EQ(mOut.mEngineCache->GetMaxCount(), 5u);
}

// A missing file does not end the build: the path is logged once and "b", after the include, is
// still made.
TEST_F(ActionsBuilderTest, MissingIncludeIsLoggedAndSkipped)
{
    KeystrandTest::LogCapture log({ "description notice" });
    const std::string missing = (mFolder / "missing_actions.xml").string();
    EXPECT_EQ(Build(R"(<rootnode><test_action name="a"/><xmlfile_actions filename=")" + missing +
                    R"("/><test_action name="b"/></rootnode>)"),
              "");
    EXPECT_EQ(log.Count("[XML] Could not get file: " + missing), 1u) << log.AllLines();
    EXPECT_EQ(Names(mOut.mActions), (std::vector<std::string> { "a", "b" }));
}

// An include without the attribute is an error in the XML itself and throws, where a name that
// leads to no file is only logged.
TEST_F(ActionsBuilderTest, IncludeNeedsAFileName)
{
    EXPECT_EQ(Build(R"(<rootnode><xmlfile_actions/></rootnode>)").rfind("Attribute (filename) required not defined(", 0),
              0u);
}

// A file that exists but has another root element throws out of the whole build, in contrast to a
// missing one.
TEST_F(ActionsBuilderTest, IncludeNeedsARootNode)
{
    const std::string path = File("noroot.xml", "<other><test_action name=\"x\"/></other>");
    const std::string error = Build(R"(<rootnode><xmlfile_actions filename=")" + path + R"("/></rootnode>)");
    EXPECT_EQ(error.rfind("Node (rootnode) required not defined (", 0), 0u) << error;
}

// Constants pass in both directions: SUFFIX, defined in the middle file, reaches the inner file it
// includes and also the outer snippet after the include has returned. Actions appear at the place
// of their include, depth first, hence inner_z before middle.
TEST_F(ActionsBuilderTest, IncludedFilesShareTheConstantsAndNest)
{
    const std::string inner =
        File("inner.xml", R"(<rootnode><test_action name="inner_SUFFIX"/></rootnode>)");
    const std::string middle = File("middle.xml", R"(<rootnode><constants><string name="SUFFIX" value="z"/></constants>)"
                                                  R"(<xmlfile_actions filename=")" + inner +
                                                      R"("/><test_action name="middle"/></rootnode>)");
    EXPECT_EQ(Build(R"(<rootnode><xmlfile_actions filename=")" + middle + R"("/><test_action name="SUFFIX"/></rootnode>)"),
              "");
    EXPECT_EQ(Names(mOut.mActions), (std::vector<std::string> { "inner_z", "middle", "z" }));
}

// a includes b, and b's include of a is refused because a is still being read. Each file therefore
// gives one action, the message appears once, and the load still counts as a success.
TEST_F(ActionsBuilderTest, IncludeCycleIsLoggedAndNotFollowed)
{
    // Both paths are needed before either file is written, since each file names the other.
    const std::string a = (mFolder / "a.xml").string();
    const std::string b = (mFolder / "b.xml").string();
    File("a.xml", R"(<rootnode><test_action name="a"/><xmlfile_actions filename=")" + b + R"("/></rootnode>)");
    File("b.xml", R"(<rootnode><test_action name="b"/><xmlfile_actions filename=")" + a + R"("/></rootnode>)");
    KeystrandTest::LogCapture log({ "description notice" });
    EXPECT_TRUE(mBuilder.LoadActionsFile(a, Environment(), mOut));
    EXPECT_EQ(Names(mOut.mActions), (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(log.Count("[XML] Actions file includes itself, not read again: " + a), 1u) << log.AllLines();
}

// Complements the cycle test: a file may be read again once its earlier include has finished, so a
// guard that remembered every file ever read would fail here.
TEST_F(ActionsBuilderTest, SameFileIncludedTwiceSideBySideIsRead)
{
    const std::string shared = File("shared.xml", R"(<rootnode><test_action name="shared"/></rootnode>)");
    EXPECT_EQ(Build(R"(<rootnode><xmlfile_actions filename=")" + shared + R"("/><xmlfile_actions filename=")" + shared +
                    R"("/></rootnode>)"),
              "");
    EXPECT_EQ(Names(mOut.mActions), (std::vector<std::string> { "shared", "shared" }));
}

// The shortest cycle: the file named in the call itself counts as being read, so its own include
// is skipped and "s" is made once.
TEST_F(ActionsBuilderTest, SelfIncludeIsNotFollowed)
{
    const std::string self = (mFolder / "self.xml").string();
    File("self.xml", R"(<rootnode><test_action name="s"/><xmlfile_actions filename=")" + self + R"("/></rootnode>)");
    KeystrandTest::LogCapture log({ "description notice" });
    EXPECT_TRUE(mBuilder.LoadActionsFile(self, Environment(), mOut));
    EXPECT_EQ(Names(mOut.mActions), (std::vector<std::string> { "s" }));
}

// The same failures that throw out of BuildActions must come back from LoadActionsFile as false
// with an error line in the "description" log.
TEST_F(ActionsBuilderTest, LoadActionsFileReportsFailuresWithoutThrowing)
{
    struct Case
    {
        const char* label;
        const char* text; ///< null: no file
        const char* logged;
    };
    const std::vector<Case> cases = {
        { "Missing", nullptr, "[XML] Could not get file: " },
        { "NoRootNode", "<other/>", "Node (rootnode) required not defined " },
        { "UnknownTag", "<rootnode><test_action name=\"kept\"/><bogus/></rootnode>", "Unknown action: bogus" },
        { "BadXml", "<rootnode><test_action", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The label doubles as the file name, which keeps the cases apart in the shared folder.
        // For the Missing row nothing is written, so the path leads nowhere.
        const std::string path = (mFolder / (std::string(c.label) + ".xml")).string();
        if (c.text != nullptr)
            File(std::string(c.label) + ".xml", c.text);
        KeystrandTest::LogCapture log({ "description notice" });
        SlotActions out;
        // Starts as true so that the check for false proves the call returned a value.
        bool result = true;
        EXPECT_NO_THROW(result = mBuilder.LoadActionsFile(path, Environment(), out));
        EXPECT_FALSE(result);
        EXPECT_TRUE(log.HasLine("description", "error", c.logged)) << log.AllLines();
    }
}

// False does not mean that the output is empty: "kept" was made before the unknown tag and stays,
// so a caller has to expect a partly filled SlotActions.
TEST_F(ActionsBuilderTest, LoadActionsFileKeepsActionsMadeBeforeAnError)
{
    const std::string path = File("partial.xml", "<rootnode><test_action name=\"kept\"/><bogus/></rootnode>");
    KeystrandTest::LogCapture log({ "description notice" });
    EXPECT_FALSE(mBuilder.LoadActionsFile(path, Environment(), mOut));
    EXPECT_EQ(Names(mOut.mActions), (std::vector<std::string> { "kept" }));
}

} // namespace
} // namespace ActionsTest
