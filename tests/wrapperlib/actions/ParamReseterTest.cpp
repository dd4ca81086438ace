/*
 * Checks how a ParamReseter turns a step change of its source parameter into writes of reset
 * values to other parameters. Each test builds an action from an XML string, moves the source with
 * mManager.Edit and reads what the action wrote from mManager.mWrites. Edit itself leaves no entry
 * in that list, so an empty list means the action stayed silent. The action remembers the last
 * source value even while it is suspended, so the order of edits inside a test matters. Tests hold
 * on to the returned pointer because the action has to be alive when the edit arrives.
 */
#include "tests/wrapperlib/actions/Actions2TestSupport.h"
#include "wrapperlib/src/actions/ActionsBuilder.h"
#include "wrapperlib/src/actions/ParamReseter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Actions2Test
{
namespace
{

constexpr uint32_t kSource = 0x80000000u | 20u;
// A, B and C must keep consecutive ids: a run declared with first="A" nb="3" counts upward from kA
// and has to end at kC.
constexpr uint32_t kA = 0x80000000u | 21u;
constexpr uint32_t kB = 0x80000000u | 22u;
constexpr uint32_t kC = 0x80000000u | 23u;
constexpr uint32_t kItems5 = 0x80000000u | 30u;
// Six bytes do not divide into 4-byte floats, so Data6 takes a byte reset value only, while the
// eight bytes of Data8 hold exactly two floats.
constexpr uint32_t kData6 = 0x80000000u | 40u;
constexpr uint32_t kData8 = 0x80000000u | 41u;
constexpr uint32_t kBypass = 0x80000000u | 50u;

// Cases written in another order than the items item0, item1, item2.
const char* const kThreeCases = R"(<param_reseter src="Src" bypass-param="Bypass">
    <child name="item2"><param name="A" defaultvalnorm="0.9"/></child>
    <child name="item0"><param name="A" defaultvalnorm="0.1"/><param name="B" defaultvalnorm="0.3 * 2"/></child>
    <child name="item1"/>
    <all><param name="C" defaultvalnorm="0.05"/></all>
</param_reseter>)";

// googletest constructs a new fixture for each test, so the parameters below are registered afresh
// every time.
class ParamReseterTest : public ::testing::Test, public Actions2Fixture
{
protected:
    ParamReseterTest()
    {
        // With three steps the normalized values 0, 0.5 and 1 select item0, item1 and item2.
        mManager.AddFloat("Src", kSource, 0.0f, 3);
        mManager.AddFloat("A", kA, 0.5f);
        mManager.AddFloat("B", kB, 0.5f);
        mManager.AddFloat("C", kC, 0.5f);
        mManager.AddFloat("Five", kItems5, 0.0f, 5);
        // Both data blocks start filled with 9, a byte that none of the resets below produces, so
        // a reset is visible in the content.
        mManager.AddData("Data6", kData6, std::vector<uint8_t>(6, 9));
        mManager.AddData("Data8", kData8, std::vector<uint8_t>(8, 9));
        mManager.AddFloat("Bypass", kBypass, 0.0f);
        // The reset value differs from A's starting value of 0.5, so a write that falls back to
        // the descriptor can be told from the old value.
        mManager.Descriptor(kA).mResetValue = 0.25f;
    }

    // The snippet dies when this returns, so the action must have read everything it needs from
    // the XML inside Create.
    std::unique_ptr<IParamAction> Make(const std::string& xml)
    {
        XmlSnippet snippet(xml);
        return ParamReseter::Create(Context(snippet));
    }

    /** The float writes, as (id, value) pairs. */
    std::vector<std::pair<uint32_t, float>> FloatWrites() const
    {
        // Data writes are skipped because GetFloat is asked only of values that hold a float.
        std::vector<std::pair<uint32_t, float>> writes;
        for (const auto& write : mManager.mWrites)
            if (write.mValue.IsFloat())
                writes.emplace_back(write.mId, write.mValue.GetFloat());
        return writes;
    }
};

using Writes = std::vector<std::pair<uint32_t, float>>;

TEST_F(ParamReseterTest, FindsTheCaseByItemTextAndWritesTheCommonList)
{
    struct Case
    {
        float mValue;
        Writes mExpected;
    };
    // The rows run in order on one action, so each value must differ from the one before it. The
    // first row equals the source's starting value and still resets, because nothing has been
    // remembered yet. The case's own list is written before the common one: value 0 gives A and B
    // (0.3 * 2 = 0.6) and then C. The empty item1 leaves only C.
    const std::vector<Case> cases {
        { 0.0f, { { kA, 0.1f }, { kB, 0.6f }, { kC, 0.05f } } },
        { 0.5f, { { kC, 0.05f } } },
        { 1.0f, { { kA, 0.9f }, { kC, 0.05f } } },
        { 0.0f, { { kA, 0.1f }, { kB, 0.6f }, { kC, 0.05f } } },
    };
    auto action = Make(kThreeCases);
    for (const auto& testCase : cases)
    {
        mManager.mWrites.clear();
        // The change source 11 is an arbitrary mark that has to reappear on every write the edit
        // causes.
        mManager.Edit(kSource, ParamValue(testCase.mValue), 11);
        EXPECT_EQ(FloatWrites(), testCase.mExpected) << testCase.mValue;
        for (const auto& write : mManager.mWrites)
            EXPECT_EQ(write.mSource, 11u) << "writes carry the incoming change source";
    }
}

TEST_F(ParamReseterTest, OnlyAStepChangeResets)
{
    auto action = Make(kThreeCases);
    mManager.Edit(kSource, ParamValue(0.5f), 0);
    ASSERT_FALSE(mManager.mWrites.empty()) << "the first change always resets";
    mManager.mWrites.clear();
    mManager.Edit(kSource, ParamValue(0.5f), 0);
    EXPECT_TRUE(mManager.mWrites.empty());

    // A preset load moves the source: only the remembered value follows.
    mManager.Edit(kSource, ParamValue(1.0f), 4);
    EXPECT_TRUE(mManager.mWrites.empty());
    // The value 1.0 was already remembered during the preset load, so the same value from source 0
    // is no step change.
    mManager.Edit(kSource, ParamValue(1.0f), 0);
    EXPECT_TRUE(mManager.mWrites.empty());
    EXPECT_FLOAT_EQ(static_cast<ParamReseter&>(*action).GetLastValue(), 1.0f);
}

TEST_F(ParamReseterTest, WritesNothingWhileSuspended)
{
    struct Case
    {
        const char* mWhat;
        uint32_t mSource;
        // A null flag means that the row suspends the action through its change source alone;
        // otherwise the source is 0 and the controller flag does it.
        bool FakeController::*mFlag;
    };
    const std::vector<Case> cases {
        { "slot restore source", 1, nullptr },
        { "preset load source", 4, nullptr },
        { "preset loading", 0, &FakeController::mPresetLoading },
        { "state restoring", 0, &FakeController::mRestoringState },
        { "editor building", 0, &FakeController::mBuildingGui },
        { "undo applying", 0, &FakeController::mUndoApplying },
    };
    // Starts at the source's own value, so the toggle in the loop gives 1, 0, 1 and so on.
    float value = 0.0f;
    auto action = Make(R"(<param_reseter src="Src" bypass-on-undo-redo="true">
        <child name="item0"/><child name="item1"/><child name="item2"/>
        <all><param name="A"/></all></param_reseter>)");
    for (const auto& testCase : cases)
    {
        if (testCase.mFlag != nullptr)
            mController.*testCase.mFlag = true;
        // Each row needs a value unlike the previous one. With a repeated value the missing write
        // would prove nothing, since an unchanged step never resets.
        value = value == 0.0f ? 1.0f : 0.0f;
        mManager.mWrites.clear();
        mManager.Edit(kSource, ParamValue(value), testCase.mSource);
        EXPECT_TRUE(mManager.mWrites.empty()) << testCase.mWhat;
        EXPECT_FLOAT_EQ(static_cast<ParamReseter&>(*action).GetLastValue(), value) << testCase.mWhat;
        // The flag is cleared again so that the next row is suspended by its own condition only.
        if (testCase.mFlag != nullptr)
            mController.*testCase.mFlag = false;
    }
    // The value 0.5 was not used in the loop, so it is a step change whatever was remembered last.
    mManager.Edit(kSource, ParamValue(0.5f), 0);
    EXPECT_EQ(FloatWrites(), (Writes { { kA, 0.25f } })) << "without a value the descriptor's reset value is used";
}

TEST_F(ParamReseterTest, UndoDoesNotSuspendUnlessAsked)
{
    // The attribute may name a constant, which must exist before the action is made. At 0.2 it
    // counts as off although it is not zero, so the undo flag set below does not hold the reset
    // back.
    mConstants.mNumericConstants["OFF"] = 0.2;
    auto action = Make(R"(<param_reseter src="Src" bypass-on-undo-redo="OFF">
        <child name="item0"/><child name="item1"/><child name="item2"/>
        <all><param name="A"/></all></param_reseter>)");
    mController.mUndoApplying = true;
    mManager.Edit(kSource, ParamValue(1.0f), 0);
    EXPECT_EQ(FloatWrites(), (Writes { { kA, 0.25f } }));
}

TEST_F(ParamReseterTest, BypassParameterSuspendsButKeepsTrackOfTheSource)
{
    auto action = Make(kThreeCases);
    // A bypass value of 1 suspends the action, and changing the bypass parameter causes no reset
    // by itself.
    mManager.Edit(kBypass, ParamValue(1.0f), 0);
    mManager.Edit(kSource, ParamValue(1.0f), 0);
    EXPECT_TRUE(mManager.mWrites.empty());
    EXPECT_FLOAT_EQ(static_cast<ParamReseter&>(*action).GetLastValue(), 1.0f);

    // At 0.4 the bypass is lifted, so a value above zero is not enough to suspend. The source edit
    // that follows repeats the remembered 1.0 and stays silent; only the move to 0.0 resets.
    mManager.Edit(kBypass, ParamValue(0.4f), 0);
    mManager.Edit(kSource, ParamValue(1.0f), 0);
    EXPECT_TRUE(mManager.mWrites.empty()) << "the bypassed change was remembered";
    mManager.Edit(kSource, ParamValue(0.0f), 0);
    EXPECT_FALSE(mManager.mWrites.empty());
}

TEST_F(ParamReseterTest, ReadsRunsItemsAndData)
{
    // The three cases cover the ways to name targets and values: a run of three ids, items of a
    // discrete parameter, and data filled with bytes or floats.
    auto action = Make(R"(<param_reseter src="Src">
        <child name="item0"><param first="A" nb="3" defaultvalnorm="0.125"/></child>
        <child name="item1"><param name="Five" default_item="2"/><param name="Five" default_item="4"/></child>
        <child name="item2"><param name="Data6" datainitval="1" datainitype="byte"/>
                            <param name="Data8" datainitval="0.5"/></child>
    </param_reseter>)");
    const auto& cases = static_cast<ParamReseter&>(*action).GetCases();
    ASSERT_EQ(cases.size(), 3u);
    ASSERT_EQ(cases[0].mResets.mFloats.size(), 3u);
    EXPECT_EQ(cases[0].mResets.mFloats[2].mId, kC);
    // An item is stored as its normalized value, item / (steps - 1): with the five steps of Five,
    // item 2 gives 2 / 4 = 0.5 and item 4 gives 1.0.
    EXPECT_FLOAT_EQ(cases[1].mResets.mFloats[0].mValue, 0.5f);
    EXPECT_FLOAT_EQ(cases[1].mResets.mFloats[1].mValue, 1.0f);

    mManager.Edit(kSource, ParamValue(1.0f), 0);
    EXPECT_EQ(mManager.Data(kData6), std::vector<uint8_t>(6, 1));
    const auto data8 = mManager.Data(kData8);
    ASSERT_EQ(data8.size(), 8u);
    float second = 0.0f;
    // The second float begins at byte 4, which shows that the value fills the whole block and not
    // just its start. Copying avoids reading a float through a byte pointer.
    std::memcpy(&second, data8.data() + 4, sizeof second);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(ParamReseterTest, UnknownRunStartIsLoggedAndNotCountedFromMinusOne)
{
    // The capture must exist before Make, because the unknown name is reported while the XML is
    // read. One line is expected for the whole run, not one for each of its three parameters.
    KeystrandTest::LogCapture log({ "description error" });
    auto action = Make(R"(<param_reseter src="Src"><child name="item0"><param first="Nothing" nb="3"/></child>
        <child name="item1"/><child name="item2"/></param_reseter>)");
    EXPECT_TRUE(static_cast<ParamReseter&>(*action).GetCases()[0].mResets.mFloats.empty());
    EXPECT_EQ(log.Count("param not found: Nothing"), 1u);
}

TEST_F(ParamReseterTest, ARefusedWriteIsLoggedAndTheOthersGoOn)
{
    KeystrandTest::LogCapture log({ "description notice" });
    // Unknown stands before A in the list, so A is written only if the failure does not end the
    // loop.
    auto action = Make(R"(<param_reseter src="Src"><child name="item0"/><child name="item1"/><child name="item2"/>
        <all><param name="Unknown"/><param name="A"/></all></param_reseter>)");
    EXPECT_NO_THROW(mManager.Edit(kSource, ParamValue(1.0f), 0));
    EXPECT_EQ(FloatWrites(), (Writes { { kA, 0.25f } }));
    EXPECT_GE(log.Count("[ParamReseter]"), 1u);
}

TEST_F(ParamReseterTest, RefusesInvalidDeclarations)
{
    struct Case
    {
        std::string mXml;
        const char* mExpectedText;
    };
    // Two of the three required children; a row adds the third itself or leaves it out to trigger
    // the count check.
    const std::string items = R"(<child name="item0"/><child name="item1"/>)";
    const auto withCase = [&](const std::string& param) {
        return R"(<param_reseter src="Src">)" + items + R"(<child name="item2">)" + param + "</child></param_reseter>";
    };
    // Each row breaks one rule and keeps the rest valid, so the expected check is the one that
    // fires. The child named other, for instance, keeps the count at three so that the name check
    // is reached. The values 256, -1 and item 5 of 5 lie just outside their ranges. The longest nb
    // does not fit in 64 bits and must still end in the range message.
    const std::vector<Case> cases {
        { R"(<param_reseter/>)", "Attribute (src) required not defined" },
        { R"(<param_reseter src="Nothing"/>)", "[ParamReseter] master param not found" },
        { R"(<param_reseter src="A"/>)", "[ParamReseter] SrcParam must be discrete: A [param_reseter]" },
        { R"(<param_reseter src="Src">)" + items + "</param_reseter>",
          "[ParamReseter] Number of child:  2 != Numbers of param values: 3" },
        { R"(<param_reseter src="Src">)" + items + R"(<child name="other"/></param_reseter>)",
          "[ParamReseter] Child name:  other not in params names." },
        { R"(<param_reseter src="Src">)" + items + R"(<child/></param_reseter>)", "Attribute (name) required not defined" },
        { R"(<param_reseter src="Src"><reset/></param_reseter>)", "[ParamReseter] Unknown node reset" },
        { withCase(R"(<param name="A" first="B" nb="2"/>)"),
          "[ParamReseter] param must either have a \"name\" attribute, or have the \"first\" and \"nb\" attributes." },
        { withCase(R"(<param first="B"/>)"), "or have the \"first\" and \"nb\" attributes." },
        { withCase(R"(<param name="A" defaultvalnorm="0.1" default_item="1"/>)"),
          "[ParamReseter] param A: \"defaultvalnorm\", \"defaultvalmapped\", and \"default_item\" are exclusive." },
        { withCase(R"(<param name="Five" default_item="5"/>)"),
          "[ParamReseter] Five: default_item 5 invalid. Parameter has 5 discrete values." },
        { withCase(R"(<param name="Five" default_item="-1"/>)"), "default_item -1 invalid." },
        { withCase(R"(<param name="Data6"/>)"), "[ParamReseter] When using data, you must provide a data reset value." },
        { withCase(R"(<param name="Data6" datainitval="1"/>)"),
          "When using datainitval, the datasize should be a multiple of 4" },
        { withCase(R"(<param name="Data6" datainitval="256" datainitype="byte"/>)"),
          "byte datainitval must be between 0 and 255." },
        { withCase(R"(<param name="Data6" datainitval="-1" datainitype="byte"/>)"),
          "byte datainitval must be between 0 and 255." },
        { withCase(R"(<param first="A" nb="2000000"/>)"), "runs past the parameters of its slot." },
        { withCase(R"(<param first="A" nb="99999999999999999999"/>)"), "runs past the parameters of its slot." },
        { R"(<param_reseter src="Src" bypass-on-undo-redo="maybe">)" + items + R"(<child name="item2"/></param_reseter>)",
          "maybe" },
    };
    for (const auto& testCase : cases)
    {
        const std::string message = ThrownMessage([&] { Make(testCase.mXml); });
        // The text is searched for anywhere in the message, since more may surround it. A
        // declaration that is accepted yields an empty message and fails here.
        EXPECT_NE(message.find(testCase.mExpectedText), std::string::npos)
            << testCase.mXml << "\n  gave: " << message;
    }
}

TEST_F(ParamReseterTest, IsBuiltFromAnActionsFile)
{
    XmlSnippet root(std::string("<rootnode>") + kThreeCases + "</rootnode>");
    ActionsBuilder builder;
    SlotActions actions;
    builder.BuildActions(root.Root(), Environment(), actions);
    ASSERT_EQ(actions.mActions.size(), 1u);
    // The SlotActions object owns the built action and must outlive this edit.
    mManager.Edit(kSource, ParamValue(1.0f), 0);
    EXPECT_EQ(FloatWrites(), (Writes { { kA, 0.9f }, { kC, 0.05f } }));
}

} // namespace
} // namespace Actions2Test
