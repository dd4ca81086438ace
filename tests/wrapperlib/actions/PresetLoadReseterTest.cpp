/*
 * Tests two actions that react to the end of a preset load: one writes a parameter's reset value,
 * the other writes values read from an XML file in a resources folder. The fixture registers
 * parameters in a manager, points the constants into a temporary folder and builds actions from
 * XML snippets. A test then sets flags on the controller, triggers the action directly and reads
 * the recorded writes back from the manager. That record accumulates, so table tests clear it
 * before triggering each case.
 */
#include "tests/wrapperlib/actions/Actions2TestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/actions/ActionsBuilder.h"
#include "wrapperlib/src/actions/LocalPresetReseter.h"
#include "wrapperlib/src/actions/ParamReseterOnLoad.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Actions2Test
{
namespace
{

constexpr uint32_t kA = 0x80000000u | 60u;
constexpr uint32_t kB = 0x80000000u | 61u;
constexpr uint32_t kEnable = 0x80000000u | 62u;
constexpr uint32_t kData = 0x80000000u | 63u;

/** A controller that reports its initialized flag. */
class InitController : public FakeController, public IControllerInitState
{
public:
    // Starts as true, so tests that say nothing about initialization run against an initialized
    // controller.
    bool mInitialized = true;
    bool IsInitialized() const override { return mInitialized; }
};

class PresetLoadReseterTest : public ::testing::Test
{
protected:
    PresetLoadReseterTest()
        : mFolder(KeystrandTest::MakeTempFolder("local-preset")), mConstants((mFolder / "Piano_actions.xml").string())
    {
        mManager.AddFloat("A", kA, 0.5f);
        mManager.AddFloat("B", kB, 0.5f);
        mManager.AddFloat("Enable", kEnable, 1.0f);
        mManager.AddData("Data", kData, std::vector<uint8_t>(4, 0));
        // Differs from the starting value 0.5, so a reset to 0.25 cannot be mistaken for an
        // untouched parameter.
        mManager.Descriptor(kA).mResetValue = 0.25f;
        std::filesystem::create_directories(mFolder / "resources");
    }

    // Chooses the factory by the snippet's root tag. Any tag other than param_reseter_onload goes
    // to LocalPresetReseter, so a misspelled tag ends up there too. The snippet is a local, so the
    // returned action is used after it has gone out of scope.
    std::unique_ptr<IParamAction> Make(const std::string& xml)
    {
        XmlSnippet snippet(xml);
        auto& root = snippet.Root();
        // The name is copied with its explicit length, so the tag does not depend on a terminating
        // zero.
        ActionCreatorContext context { &root, std::string(root.name(), root.name_size()),
                                       ActionEnvironment { mManager.Resolver(), &mManager, &mController, &mConstants } };
        if (context.mTag == "param_reseter_onload")
            return ParamReseterOnLoad::Create(context);
        return LocalPresetReseter::Create(context);
    }

    void WritePreset(const std::string& text) { WriteFile(mFolder / "resources", "init.xml", text); }

    // The cast is unchecked: pass only actions built from a local_preset_reseter snippet.
    static LocalPresetReseter& Local(std::unique_ptr<IParamAction>& action)
    {
        return static_cast<LocalPresetReseter&>(*action);
    }

    // Must stay declared before mConstants, whose path is built from it: members are initialized
    // in declaration order, whatever the initializer list says.
    std::filesystem::path mFolder;
    PresentationParamManager mManager;
    InitController mController;
    ActionsFileConstants mConstants;
};

// The order of the param elements matters: the first value in the preset file goes to A, the
// second to B.
const char* const kLocal = R"(<local_preset_reseter path="init.xml" reset-enable-param="Enable">
    <param name="A"/><param name="B"/></local_preset_reseter>)";

TEST_F(PresetLoadReseterTest, ResetOnLoadWritesTheResetValueOnlyAtTheEndOfAPresetLoad)
{
    struct Case
    {
        bool mLoading;
        bool mRestoring;
        bool mWrites;
    };
    // The value is written while a preset is loading, but not when the controller is also
    // restoring its state, nor when no load is running.
    const std::vector<Case> cases { { true, false, true }, { false, false, false }, { true, true, false } };
    auto action = Make(R"(<param_reseter_onload param="A"/>)");
    for (const auto& testCase : cases)
    {
        // One action serves all cases, so without this the write of the first case would be
        // counted in the second.
        mManager.mWrites.clear();
        mController.mPresetLoading = testCase.mLoading;
        mController.mRestoringState = testCase.mRestoring;
        static_cast<ParamReseterOnLoad&>(*action).OnPresetLoaded();
        ASSERT_EQ(mManager.mWrites.size(), testCase.mWrites ? 1u : 0u) << testCase.mLoading << testCase.mRestoring;
        if (testCase.mWrites)
        {
            EXPECT_EQ(mManager.mWrites[0].mSource, 2u);
            EXPECT_FLOAT_EQ(mManager.mWrites[0].mValue.GetFloat(), 0.25f);
        }
    }
}

TEST_F(PresetLoadReseterTest, ResetOnLoadOfAnUnknownNameDoesNothing)
{
    // An unknown name is accepted at creation and leaves the action without a parameter, while a
    // missing param attribute throws.
    auto action = Make(R"(<param_reseter_onload param="Nothing"/>)");
    EXPECT_EQ(static_cast<ParamReseterOnLoad&>(*action).GetParamId(), kNoParamId);
    // The loading flag is raised so that the missing parameter, not the missing load, is what
    // prevents the write.
    mController.mPresetLoading = true;
    static_cast<ParamReseterOnLoad&>(*action).OnPresetLoaded();
    EXPECT_TRUE(mManager.mWrites.empty());
    EXPECT_NE(ThrownMessage([&] { Make("<param_reseter_onload/>"); }).find("Attribute (param) required not defined"),
              std::string::npos);
}

TEST_F(PresetLoadReseterTest, LocalPresetWritesTheFileValuesByPosition)
{
    // Two details of the reading are covered. The other element is skipped and does not use up a
    // position, so 0.9x is the second value and goes to B. The trailing x is dropped and 0.9
    // remains.
    WritePreset(R"(<rootnode><param value="0.1"/><other/><param value="0.9x"/></rootnode>)");
    auto action = Make(kLocal);
    EXPECT_EQ(Local(action).GetFilePath(), (mFolder / "resources" / "init.xml").string());
    Local(action).OnPresetLoaded();
    ASSERT_EQ(mManager.mWrites.size(), 2u);
    EXPECT_EQ(mManager.mWrites[0].mSource, 2u);
    EXPECT_FLOAT_EQ(mManager.Float(kA), 0.1f);
    EXPECT_FLOAT_EQ(mManager.Float(kB), 0.9f);
}

TEST_F(PresetLoadReseterTest, LocalPresetFollowsTheEnablingParameterAndTheControllerState)
{
    struct Case
    {
        const char* mWhat;
        float mEnable;
        bool mRestoring;
        bool mInitialized;
        bool mLoads;
    };
    // Enable counts as on from 0.5 upwards: 0.5 loads and 0.4 does not. A state restore blocks
    // loading once the controller is initialized, even with Enable at 1.0. Before initialization
    // the file is loaded although Enable is 0.0, so the parameter does not decide in that case.
    const std::vector<Case> cases {
        { "enabled", 0.5f, false, true, true },
        { "disabled", 0.4f, false, true, false },
        { "state restore once initialized", 1.0f, true, true, false },
        { "first state before initialization", 0.0f, true, false, true },
    };
    WritePreset(R"(<rootnode><param value="0.1"/><param value="0.2"/></rootnode>)");
    auto action = Make(kLocal);
    for (const auto& testCase : cases)
    {
        mManager.Edit(kEnable, ParamValue(testCase.mEnable), 0);
        mController.mRestoringState = testCase.mRestoring;
        mController.mInitialized = testCase.mInitialized;
        // Cleared after the edit of Enable, so that only the action's own writes are counted: two
        // when the file is loaded, one for A and one for B.
        mManager.mWrites.clear();
        Local(action).OnPresetLoaded();
        EXPECT_EQ(mManager.mWrites.size(), testCase.mLoads ? 2u : 0u) << testCase.mWhat;
    }
}

TEST_F(PresetLoadReseterTest, LocalPresetWithoutEnablingParameterAlwaysLoads)
{
    WritePreset(R"(<rootnode><param value="0.1"/><param value="0.2"/></rootnode>)");
    // Nobody is not a registered parameter. That is no error here, unlike leaving the attribute
    // out, and loading goes ahead as if enabled.
    auto action = Make(R"(<local_preset_reseter path="init.xml" reset-enable-param="Nobody">
        <param name="A"/><param name="B"/></local_preset_reseter>)");
    Local(action).OnPresetLoaded();
    EXPECT_EQ(mManager.mWrites.size(), 2u);
}

TEST_F(PresetLoadReseterTest, LocalPresetFailuresAreLoggedAndWriteNothing)
{
    struct Case
    {
        const char* mWhat;
        const char* mFile; // null: no file
        const char* mLogged; // null: nothing logged
    };
    const std::string missing = " Error on opening XML file (" + (mFolder / "resources" / "init.xml").string() + ")";
    // A file is applied completely or not at all. Three values for two parameters write nothing,
    // not even the first two. In the last case the counts match, yet the valid first value is not
    // written either, and the failure stays silent.
    const std::vector<Case> cases {
        { "missing file", nullptr, missing.c_str() },
        { "no rootnode", "<other/>", " Error on opening XML file (" },
        { "not XML", "<rootnode", " Error on opening XML file (" },
        { "three values for two parameters", R"(<rootnode><param value="1"/><param value="1"/><param value="1"/></rootnode>)",
          "Error, the number of params declared does not correspond to the number of parameters in the preset file" },
        { "a param without value", R"(<rootnode><param value="1"/><param/></rootnode>)", nullptr },
    };
    for (const auto& testCase : cases)
    {
        // Removes what the previous case wrote, so that a case without a file really finds none.
        KeystrandTest::RemoveTestPath(mFolder / "resources" / "init.xml");
        if (testCase.mFile != nullptr)
            WritePreset(testCase.mFile);
        // Opened before the action is built, so the case that expects no lines also covers
        // messages logged during creation.
        KeystrandTest::LogCapture log({ "LocalPresetReseter notice" });
        auto action = Make(kLocal);
        mManager.mWrites.clear();
        Local(action).LoadLocalPreset();
        EXPECT_TRUE(mManager.mWrites.empty()) << testCase.mWhat;
        if (testCase.mLogged != nullptr)
            EXPECT_TRUE(log.HasLine("LocalPresetReseter", "error", testCase.mLogged)) << testCase.mWhat;
        else
            EXPECT_TRUE(log.Lines().empty()) << testCase.mWhat;
    }
}

TEST_F(PresetLoadReseterTest, LocalPresetWithoutKnownFolderLogsTheEmptyPath)
{
    XmlSnippet snippet(kLocal);
    // Constants built without an actions file path give the action no folder to resolve init.xml
    // against. Make is bypassed because it passes the fixture's constants.
    Corvell::JuceCorvellLib::BasicShared plain;
    ActionCreatorContext context { &snippet.Root(), "local_preset_reseter",
                                   ActionEnvironment { mManager.Resolver(), &mManager, &mController, &plain } };
    auto action = LocalPresetReseter::Create(context);
    KeystrandTest::LogCapture log({ "LocalPresetReseter notice" });
    Local(action).LoadLocalPreset();
    EXPECT_TRUE(log.HasLine("LocalPresetReseter", "error", " specified path is empty."));
    EXPECT_TRUE(mManager.mWrites.empty());
}

TEST_F(PresetLoadReseterTest, LocalPresetRefusesInvalidDeclarations)
{
    struct Case
    {
        const char* mXml;
        const char* mExpectedText;
    };
    // Each declaration is refused at creation, before any preset file is needed: a.xml is never
    // written. Data is registered, so it passes the lookup and fails on its type. Both a path that
    // climbs out with ../ and an absolute path are refused.
    const std::vector<Case> cases {
        { R"(<local_preset_reseter path="a.xml" reset-enable-param="Enable"><param name="Nothing"/></local_preset_reseter>)",
          "[LocalPresetReseter] preset parameter not found: Nothing" },
        { R"(<local_preset_reseter path="a.xml" reset-enable-param="Enable"><param name="Data"/></local_preset_reseter>)",
          "[LocalPresetReseter] preset parameters must be floats: Data" },
        { R"(<local_preset_reseter path="a.xml" reset-enable-param="Enable"><param/></local_preset_reseter>)",
          "Attribute (name) required not defined" },
        { R"(<local_preset_reseter reset-enable-param="Enable"/>)",
          "local_preset_reseter: Attribute (path) required not defined" },
        { R"(<local_preset_reseter path="a.xml"/>)",
          "local_preset_reseter: Attribute (reset-enable-param) required not defined" },
        { R"(<local_preset_reseter path="../../secret.xml" reset-enable-param="Enable"/>)",
          "path must stay inside the resources folder: ../../secret.xml" },
        { R"(<local_preset_reseter path="/etc/passwd" reset-enable-param="Enable"/>)",
          "path must stay inside the resources folder" },
    };
    for (const auto& testCase : cases)
    {
        const std::string message = ThrownMessage([&] { Make(testCase.mXml); });
        EXPECT_NE(message.find(testCase.mExpectedText), std::string::npos) << testCase.mXml << "\n  gave: " << message;
    }
}

TEST_F(PresetLoadReseterTest, BothAreBuiltFromAnActionsFile)
{
    // Here the builder picks the action for each tag, not Make. The result keeps the order of the
    // XML elements, which the indexed checks below rely on.
    XmlSnippet root(std::string("<rootnode><param_reseter_onload param=\"A\"/>") + kLocal + "</rootnode>");
    ActionsBuilder builder;
    SlotActions actions;
    builder.BuildActions(root.Root(), ActionEnvironment { mManager.Resolver(), &mManager, &mController, &mConstants },
                         actions);
    ASSERT_EQ(actions.mActions.size(), 2u);
    EXPECT_NE(dynamic_cast<ParamReseterOnLoad*>(actions.mActions[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<LocalPresetReseter*>(actions.mActions[1].get()), nullptr);
}

} // namespace
} // namespace Actions2Test
