/*
 * Edits one parameter and checks what the action then does to a second one: its name, unit,
 * mapping and default, and in some cases its value. The fixture tests build the action from an XML
 * string, edit the source through the fixture's manager, then read the calls and writes that
 * manager recorded. The source value picks one child element by step, and an attribute that child
 * lacks produces no call. Invalid declarations must throw at creation, whereas trouble during an
 * edit is expected to be ignored or logged.
 */
#include "tests/wrapperlib/actions/Actions2TestSupport.h"
#include "wrapperlib/src/actions/ActionsBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Actions2Test
{
namespace
{

constexpr uint32_t kSource = 0x80000000u | 10u;
constexpr uint32_t kDest = 0x80000000u | 11u;

// One child for each of the four steps of "Kind". "Zero" has a default without a reset, "One" a
// mapping, "Two" a default with a reset, and "Three" a reset without a default. Several tests
// count calls and writes against exactly these combinations, so a changed attribute here shifts
// their expectations.
const char* const kFourSteps = R"(<param_info_modifier src="Kind" dest="Amount">
    <child name="Zero" unit="dB" defaultvalnorm="0.1"/>
    <child name="One" mapping="linear" mapping-min="0" mapping-max="10"/>
    <child name="Two" reset_on_change="0" defaultvalnorm="0.25"/>
    <child name="Three" reset_on_change=""/>
</param_info_modifier>)";

class ParamInfoModifierTest : public ::testing::Test, public Actions2Fixture
{
protected:
    ParamInfoModifierTest()
    {
        // The 4 is the step count that turns a value into a child index. "Amount" starts at 0.6,
        // different from both defaults in kFourSteps, so a reset to 0.25 is a real change of
        // value.
        mManager.AddFloat("Kind", kSource, 0.0f, 4);
        mManager.AddFloat("Amount", kDest, 0.6f);
    }

    // The snippet is destroyed on return while the action is used afterwards, so the action must
    // have taken what it needs from the XML by then. Callers hold the returned pointer in a
    // variable for the whole test, since dropping it would destroy the action before the edit.
    std::unique_ptr<IParamAction> Make(const std::string& xml)
    {
        XmlSnippet snippet(xml);
        return ParamInfoModifier::Create(Context(snippet));
    }

    // Keeps the recorded order and returns the complete list, so comparing the result with an
    // expected vector also fails on an extra call.
    std::vector<std::string> CallsOfKind(const std::string& what) const
    {
        std::vector<std::string> texts;
        for (const auto& call : mManager.mCalls)
            if (call.mWhat == what)
                texts.push_back(call.mText);
        return texts;
    }
};

struct StepCase
{
    float mValue;
    std::string mExpectedName;
};

TEST_F(ParamInfoModifierTest, SelectsTheEntryOfTheSourceStep)
{
    // Four steps spread evenly over 0..1 sit at 0, 1/3, 2/3 and 1. The inputs 0.34 and 0.7 lie
    // just past the inner two: times 3 they give 1.02 and 2.1, hence steps 1 and 2. The values 1.0
    // and 1.5 follow each other and both select "Three", so applying the same entry twice in a row
    // must still produce calls.
    const std::vector<StepCase> cases {
        { 0.0f, "Zero" }, { 0.34f, "One" }, { 0.7f, "Two" }, { 1.0f, "Three" },
        // values outside 0..1 select the nearest end rather than an entry that does not exist
        { 1.5f, "Three" }, { -0.2f, "Zero" },
    };
    auto action = Make(kFourSteps);
    for (const auto& testCase : cases)
    {
        // Without this, front() would keep returning the name call of the first case.
        mManager.mCalls.clear();
        mManager.Edit(kSource, ParamValue(testCase.mValue), 0);
        ASSERT_FALSE(mManager.mCalls.empty()) << testCase.mValue;
        EXPECT_EQ(mManager.mCalls.front().mWhat, "name");
        EXPECT_EQ(mManager.mCalls.front().mId, kDest);
        EXPECT_EQ(mManager.mCalls.front().mText, testCase.mExpectedName) << testCase.mValue;
    }
}

TEST_F(ParamInfoModifierTest, AppliesOnlyWhatTheEntryDeclares)
{
    auto action = Make(kFourSteps);

    mManager.Edit(kSource, ParamValue(0.0f), 4);
    // "Zero" gives name, unit and default, in that order; the missing mapping adds no fourth call.
    ASSERT_EQ(mManager.mCalls.size(), 3u);
    EXPECT_EQ(mManager.mCalls[1].mWhat, "unit");
    EXPECT_EQ(mManager.mCalls[1].mText, "dB");
    EXPECT_EQ(mManager.mCalls[2].mWhat, "default");
    EXPECT_FLOAT_EQ(mManager.mCalls[2].mNumber, 0.1f);
    EXPECT_TRUE(mManager.mWrites.empty()) << "a default without reset_on_change is not applied";

    mManager.mCalls.clear();
    // The 0.01 moves the value clear of the 1/3 boundary, where float rounding could decide
    // between steps 0 and 1. "One" then gives two calls, name and mapping.
    mManager.Edit(kSource, ParamValue(1.0f / 3.0f + 0.01f), 0);
    ASSERT_EQ(mManager.mCalls.size(), 2u);
    EXPECT_EQ(mManager.mCalls[1].mWhat, "mapping");
    EXPECT_FLOAT_EQ(mManager.mMappings.back().GetMax(), 10.0f);
}

TEST_F(ParamInfoModifierTest, ResetOnChangeCountsByPresenceAndNeedsADefault)
{
    auto action = Make(kFourSteps);

    mManager.Edit(kSource, ParamValue(0.7f), 0); // "Two": reset_on_change="0" still resets
    ASSERT_EQ(mManager.mWrites.size(), 1u);
    // The edit came in with source 0, yet the write it triggers is recorded with source 2.
    EXPECT_EQ(mManager.mWrites[0].mSource, 2u);
    EXPECT_EQ(mManager.mWrites[0].mId, kDest);
    EXPECT_FLOAT_EQ(mManager.mWrites[0].mValue.GetFloat(), 0.25f);

    mManager.Edit(kSource, ParamValue(1.0f), 0); // "Three": the flag without a default writes nothing
    // The list was not cleared, so the single write is still the one from "Two".
    EXPECT_EQ(mManager.mWrites.size(), 1u);
}

TEST_F(ParamInfoModifierTest, EmptyNameIsPassedOnToRestoreTheDescriptorName)
{
    // The children a, b and c fill steps 1 to 3 to match the step count; the value 0.0 reaches
    // just the first child.
    auto action = Make(R"(<param_info_modifier src="Kind" dest="Amount">
        <child name=""/><child name="a"/><child name="b"/><child name="c"/></param_info_modifier>)");
    mManager.Edit(kSource, ParamValue(0.0f), 0);
    EXPECT_EQ(CallsOfKind("name"), std::vector<std::string> { "" });
}

TEST_F(ParamInfoModifierTest, ConvertsMappedDefaultThroughTheEntryMapping)
{
    // The default is converted at creation, so no edit is needed. On the linear range 20 to 20000,
    // 440 becomes 420 / 19980, about 0.021, and the entry stores that normalised number.
    auto action = Make(R"(<param_info_modifier src="Kind" dest="Amount">
        <child name="Freq" mapping="linear" mapping-min="20" mapping-max="20000" defaultvalmapped="440"/>
        </param_info_modifier>)");
    const auto& entries = static_cast<ParamInfoModifier&>(*action).GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(entries[0].mDefaultValue.has_value());
    EXPECT_NEAR(*entries[0].mDefaultValue, (440.0f - 20.0f) / (20000.0f - 20.0f), 1e-5f);
}

TEST_F(ParamInfoModifierTest, SubstitutesConstantsInNamesAndParameters)
{
    // Constants have to be in place before Make, because the source name is looked up during
    // creation and an unknown name throws there.
    mConstants.mTextConstants["$SRC"] = "Kind";
    mConstants.mTextConstants["$LABEL"] = "Cutoff";
    auto action = Make(R"(<param_info_modifier src="$SRC" dest="Amount"><child name="$LABEL"/></param_info_modifier>)");
    mManager.Edit(kSource, ParamValue(0.0f), 0);
    EXPECT_EQ(CallsOfKind("name"), std::vector<std::string> { "Cutoff" });
}

struct CreateErrorCase
{
    const char* mXml;
    const char* mExpectedText;
};

TEST_F(ParamInfoModifierTest, RefusesInvalidDeclarations)
{
    // The case with both defaults also declares a complete mapping, so the missing-mapping error
    // cannot be the one that fires. Expected texts are matched as substrings, which lets the last
    // case check no more than "not found".
    const std::vector<CreateErrorCase> cases {
        { R"(<param_info_modifier src="Kind" dest="Amount"><entry name="x"/></param_info_modifier>)",
          "[DISCRETE PARAM CONVERTER] Unknown node entry" },
        { R"(<param_info_modifier src="Kind" dest="Amount"><child unit="x"/></param_info_modifier>)",
          "Attribute (name) required not defined" },
        { R"(<param_info_modifier src="Kind" dest="Amount"><child name="A" defaultvalnorm="0.1" defaultvalmapped="3" mapping="linear" mapping-min="0" mapping-max="10"/></param_info_modifier>)",
          "Param A: can't have both defaultvalnorm and defaultvalmapped." },
        { R"(<param_info_modifier src="Kind" dest="Amount"><child name="A" defaultvalmapped="440"/></param_info_modifier>)",
          "Param A: can't defaultvalmapped without a mapping." },
        { R"(<param_info_modifier src="Kind" dest="Amount"><child name="A" mapping-table="Curve"/></param_info_modifier>)",
          "mapping-table 'Curve' not found." },
        { R"(<param_info_modifier dest="Amount"/>)", "Attribute (src) required not defined" },
        { R"(<param_info_modifier src="Kind"/>)", "Attribute (dest) required not defined" },
        { R"(<param_info_modifier src="Kind" dest="Nothing"/>)", "dest param not found: Nothing" },
        { R"(<param_info_modifier src="Nothing" dest="Amount"/>)", "not found" },
    };
    for (const auto& testCase : cases)
    {
        const std::string message = ThrownMessage([&] { Make(testCase.mXml); });
        EXPECT_NE(message.find(testCase.mExpectedText), std::string::npos)
            << testCase.mXml << "\n  gave: " << message;
    }
}

TEST_F(ParamInfoModifierTest, IgnoresStepsWithoutEntry)
{
    // The capture must exist before Make, since the count mismatch is reported during creation.
    // Two children for four steps is logged but still yields a working action.
    KeystrandTest::LogCapture log({ "description error" });
    auto action = Make(R"(<param_info_modifier src="Kind" dest="Amount"><child name="a"/><child name="b"/></param_info_modifier>)");
    EXPECT_EQ(log.Count("has 4 steps but 2 children"), 1u);

    mManager.Edit(kSource, ParamValue(1.0f), 0); // step 3 has no entry
    mManager.Edit(kSource, ParamValue(0.34f), 0);
    // Of the two edits only 0.34, step 1, finds a child; step 3 lies past the second one and
    // leaves no call.
    EXPECT_EQ(CallsOfKind("name"), std::vector<std::string> { "b" });
}

TEST_F(ParamInfoModifierTest, IgnoresOtherParametersAndNonFloatValues)
{
    auto action = Make(kFourSteps);
    mManager.Edit(kDest, ParamValue(1.0f), 0);
    // Four bytes is also the usual size of a float, so the action has to go by the kind of value
    // and not by its size.
    const uint8_t bytes[4] = { 1, 2, 3, 4 };
    mManager.Edit(kSource, ParamValue(bytes, sizeof bytes), 0);
    // NaN belongs to no step, and converting it to an integer is undefined behaviour in C++, so it
    // has to be rejected before an index is computed.
    mManager.Edit(kSource, ParamValue(std::nanf("")), 0);
    EXPECT_TRUE(mManager.mCalls.empty());
}

TEST_F(ParamInfoModifierTest, ARefusedResetIsLoggedNotThrown)
{
    KeystrandTest::LogCapture log({ "description notice" });
    auto action = Make(kFourSteps);
    mManager.mRefuseWrites = true;
    // 0.7 selects "Two", the entry that writes its default; with any other entry of kFourSteps the
    // refusal would not be reached.
    EXPECT_NO_THROW(mManager.Edit(kSource, ParamValue(0.7f), 0));
    EXPECT_GE(log.Count("[ParamInfoModifier]"), 1u);
}

TEST(ParamInfoModifierSelectEntry, KeepsTheIndexInsideTheEntries)
{
    struct Case
    {
        float mValue;
        int mItems;
        size_t mEntries;
        int32_t mExpected;
    };
    // The result -1 means no entry. With 4 items and 2 entries, 1.0 gives step 3, which must not
    // be clamped to entry 1. Zero items or zero entries also give -1, while a single item maps 1.0
    // to index 0.
    const std::vector<Case> cases {
        { 1.0f, 4, 4, 3 }, { 0.7f, 4, 4, 2 }, { 0.0f, 4, 4, 0 }, { 2.0f, 4, 4, 3 },
        { 1.0f, 4, 2, -1 }, { 0.5f, 0, 4, -1 }, { 0.5f, 4, 0, -1 }, { 1.0f, 1, 1, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParamInfoModifier::SelectEntry(c.mValue, c.mItems, c.mEntries), c.mExpected)
            << c.mValue << " " << c.mItems << " " << c.mEntries;
}

TEST_F(ParamInfoModifierTest, IsBuiltFromAnActionsFile)
{
    // Takes the route through the builder instead of calling Create directly, so it also covers
    // the link between the element name and this action. The edit afterwards shows that the built
    // action is connected to the manager.
    XmlSnippet root(std::string("<rootnode>") + kFourSteps + "</rootnode>");
    ActionsBuilder builder;
    SlotActions actions;
    builder.BuildActions(root.Root(), Environment(), actions);
    ASSERT_EQ(actions.mActions.size(), 1u);
    mManager.Edit(kSource, ParamValue(1.0f), 0);
    EXPECT_EQ(CallsOfKind("name"), std::vector<std::string> { "Three" });
}

} // namespace
} // namespace Actions2Test
