/*
 * Checks how a ParamSplitter reads the step of a discrete source parameter as bits, matches them
 * against the bit patterns of its cases and writes the value of the first match to that case's
 * target. The pattern parser is tested alone first; the remaining tests send edits through
 * mManager and inspect mWrites or the resulting values. Cases with the merge attribute also run
 * backwards, from the target into the source, so several tests rely on change sources to show that
 * the action does not answer its own writes. A splitter reacts for as long as it lives, which
 * makes its scope part of each test.
 */
#include "ActionsTestSupport.h"

#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/actions/ActionsBuilder.h"
#include "wrapperlib/src/actions/ParamSplitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ActionsTest
{
namespace
{

constexpr uint32_t kHost = 0;
constexpr uint32_t kEditor = 20;

/** Normalized value of `step` of a discrete parameter with `steps` steps, at the step's middle. */
float StepValue(int step, int steps)
{
    // The middle keeps the value clear of the borders between steps: step 13 of 16 gives 13.5 / 16
    // = 0.84375.
    return (static_cast<float>(step) + 0.5f) / static_cast<float>(steps);
}

class ParamSplitterTest : public ::testing::Test, public ActionFixture
{
protected:
    ParamSplitterTest()
    {
        // Sixteen steps correspond to the four bits that the patterns in these tests describe.
        mSource = mManager.AddFloat("Mode", MakeVstParamId(0, 1), 0.0f, 16);
        mDepth = mManager.AddFloat("Depth", MakeVstParamId(0, 2), 0.25f);
        mShape = mManager.AddFloat("Shape", MakeVstParamId(0, 3), 0.0f, 4);
        mFive = mManager.AddFloat("Five", MakeVstParamId(0, 4), 0.0f, 5);
        // Eight steps need three bits, one more than a two-letter field offers.
        mManager.AddFloat("Eight", MakeVstParamId(0, 5), 0.0f, 8);
        // A single step makes steps minus one zero, the divisor used for discrete targets.
        mManager.AddFloat("One", MakeVstParamId(0, 6), 0.0f, 1);
    }

    std::unique_ptr<IParamAction> Make(const std::string& cases, const std::string& source = "Mode")
    {
        XmlSnippet xml(R"(<param_splitter param=")" + source + R"(">)" + cases + "</param_splitter>");
        return ParamSplitter::Create(Context(xml));
    }

    // Returns the text of the exception, or an empty string when the declaration is accepted.
    std::string CreateError(const std::string& cases, const std::string& source = "Mode")
    {
        return ThrownMessage([&] { Make(cases, source); });
    }

    uint32_t mSource = 0, mDepth = 0, mShape = 0, mFive = 0;
};

TEST(ParamSplitterPattern, ReadsBitsMaskAndFields)
{
    // The leftmost character is the highest bit. In 1?aa the 1 sets bit 3 in both bits and mask,
    // the question mark stays out of the mask, and the letters cover bits 0 and 1. mEnd is one
    // past the last bit of the field.
    const auto pattern = ParamSplitter::ParseBitPattern("1?aa");
    EXPECT_EQ(pattern.mBits, 0b1000u);
    EXPECT_EQ(pattern.mMask, 0b1000u);
    ASSERT_EQ(pattern.mVariables.size(), 1u);
    EXPECT_EQ(pattern.mVariables.at('a').mFirst, 0u);
    EXPECT_EQ(pattern.mVariables.at('a').mEnd, 2u);

    // A fixed 0 enters the mask but not the bits, and it moves the field up to bits 1 and 2.
    const auto shifted = ParamSplitter::ParseBitPattern("aa0");
    EXPECT_EQ(shifted.mMask, 0b001u);
    EXPECT_EQ(shifted.mVariables.at('a').mFirst, 1u);
    EXPECT_EQ(shifted.mVariables.at('a').mEnd, 3u);

    const auto two = ParamSplitter::ParseBitPattern("01bbc");
    EXPECT_EQ(two.mBits, 0b01000u);
    EXPECT_EQ(two.mMask, 0b11000u);
    EXPECT_EQ(two.mVariables.at('b').mFirst, 1u);
    EXPECT_EQ(two.mVariables.at('c').mFirst, 0u);
    EXPECT_EQ(two.mVariables.at('c').mEnd, 1u);

    // Thirty-two characters are the longest pattern accepted; the next test uses 33.
    EXPECT_NO_THROW(ParamSplitter::ParseBitPattern(std::string(32, '?')));
}

TEST(ParamSplitterPattern, RefusesLongAndBrokenPatterns)
{
    const std::string longPattern(33, '1');
    // Calling rfind with position 0 checks only that the message starts with the text. The rest,
    // after the function name, is left open.
    EXPECT_EQ(ThrownMessage([&] { ParamSplitter::ParseBitPattern(longPattern); })
                  .rfind("[param_splitter] bit_pattern is too long: " + longPattern +
                             "(Corvell::WrapperLib::ParamSplitter::ParseBitPattern:",
                         0),
              0u);
    // A letter has to cover one unbroken range of bits, and here a fixed 0 splits it.
    EXPECT_EQ(ThrownMessage([] { ParamSplitter::ParseBitPattern("a0a"); })
                  .rfind("[param_splitter] pattern for variable a is not continguous: a0a(", 0),
              0u);
}

TEST_F(ParamSplitterTest, SourceStepSetsTheFirstMatchingCase)
{
    struct Row
    {
        const char* mCases;
        int mStep;
        uint32_t mTarget;
        float mExpected;
    };
    // Marks the rows in which no case matches and nothing may be written.
    const uint32_t untouched = std::numeric_limits<uint32_t>::max();
    // Steps are worked out in binary. Step 8 is 1000, so the field is 0; step 7 is 0111 and fails
    // on the fixed top bit; step 9 is 1001 and fits both patterns. For the five steps of Five, 1.7
    // is cut to 1 and gives 1 / 4 = 0.25, while a field of 3 gives 3 / 4 = 0.75. The target with
    // one step gets 0 instead of a division by zero.
    const std::vector<Row> rows {
        // step 13 is 1101: the pattern 1?aa binds _a_ to 1
        { R"(<case bit_pattern="1?aa" param="Depth" value="_a_ / 3"/>)", 13, mDepth, 1.0f / 3.0f },
        { R"(<case bit_pattern="1?aa" param="Depth" value="_a_ / 3"/>)", 8, mDepth, 0.0f },
        { R"(<case bit_pattern="1?aa" param="Depth" value="_a_ / 3"/>)", 7, untouched, 0.0f },
        // two cases match step 9: only the first one in XML order acts
        { R"(<case bit_pattern="1???" param="Depth" value="0.5"/><case bit_pattern="10?1" param="Depth" value="0.9"/>)",
          9, mDepth, 0.5f },
        // a continuous target is clamped to [0, 1]
        { R"(<case bit_pattern="????" param="Depth" value="1.7"/>)", 3, mDepth, 1.0f },
        { R"(<case bit_pattern="????" param="Depth" value="0 - 2"/>)", 3, mDepth, 0.0f },
        // a discrete target takes the integer part over its steps minus one
        { R"(<case bit_pattern="????" param="Five" value="1.7"/>)", 3, mFive, 0.25f },
        { R"(<case bit_pattern="??aa" param="Five" value="_a_"/>)", 3, mFive, 0.75f },
        { R"(<case bit_pattern="????" param="One" value="1"/>)", 3, MakeVstParamId(0, 6), 0.0f },
        // "INV" inverts the target's value (0.25 at the start)
        { R"(<case bit_pattern="????" param="Depth" value="INV"/>)", 5, mDepth, 0.75f },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.mCases) + " step " + std::to_string(row.mStep));
        // All rows share one manager, so the targets go back to their starting values first. INV
        // depends on this, as it computes 1 - 0.25.
        mManager.Edit(mDepth, ParamValue(0.25f), kHost);
        mManager.Edit(mFive, ParamValue(0.0f), kHost);
        // Declared inside the loop, so the splitter of one row is gone before the next row edits
        // anything.
        auto splitter = Make(row.mCases);
        mManager.mWrites.clear();
        mManager.Edit(mSource, ParamValue(StepValue(row.mStep, 16)), kHost);
        if (row.mTarget == untouched)
        {
            EXPECT_TRUE(mManager.mWrites.empty());
            continue;
        }
        ASSERT_EQ(mManager.mWrites.size(), 1u);
        EXPECT_EQ(mManager.mWrites[0].mId, row.mTarget);
        // Writes carry the splitter's own change source, which is how it recognizes them when they
        // come back.
        EXPECT_EQ(mManager.mWrites[0].mSource, static_cast<ParamSplitter&>(*splitter).GetOwnChangeSource());
        EXPECT_FLOAT_EQ(mManager.Float(row.mTarget), row.mExpected);
    }
}

TEST_F(ParamSplitterTest, SourceValueOneSelectsTheLastStep)
{
    auto splitter = Make(R"(<case bit_pattern="aaaa" param="Depth" value="_a_ / 15"/>)");
    // The value 1.0 must give step 15, the last of 16, and not a step 16 that four bits cannot
    // hold. The field is then 15 and the target 15 / 15.
    mManager.Edit(mSource, ParamValue(1.0f), kHost);
    EXPECT_FLOAT_EQ(mManager.Float(mDepth), 1.0f);
}

TEST_F(ParamSplitterTest, IgnoresItsOwnEchoesAndInfoChanges)
{
    auto splitter = Make(R"(<case bit_pattern="????" param="Depth" value="0.5"/>)");
    const uint32_t own = static_cast<ParamSplitter&>(*splitter).GetOwnChangeSource();
    EXPECT_GE(own, ChangeSource::kFirstRegistered);
    // The three edits send the same value, so only the change source decides whether the case
    // acts.
    mManager.Edit(mSource, ParamValue(0.3f), own);
    mManager.Edit(mSource, ParamValue(0.3f), ChangeSource::kInfoChange);
    EXPECT_TRUE(mManager.mWrites.empty());
    mManager.Edit(mSource, ParamValue(0.3f), ChangeSource::kPresetLoad);
    EXPECT_EQ(mManager.mWrites.size(), 1u);
}

TEST_F(ParamSplitterTest, MergedTargetWritesItsStepIntoTheSource)
{
    auto splitter = Make(R"(<case bit_pattern="01bb" param="Shape" value="_b_" merge="1"/>)");
    mManager.Edit(mShape, ParamValue(StepValue(2, 4)), kEditor);
    // target step 2 -> source step 0110 = 6, written once and not re-entered
    ASSERT_EQ(mManager.mWrites.size(), 1u);
    EXPECT_EQ(mManager.mWrites[0].mId, mSource);
    // The source receives step / (steps - 1), here 6 / 15, and not the middle of the step.
    EXPECT_FLOAT_EQ(mManager.Float(mSource), 6.0f / 15.0f);
    // Shape keeps the exact value 0.625 from the edit. Had the source's write run the case
    // forwards again, Shape would now hold 2 / 3.
    EXPECT_FLOAT_EQ(mManager.Float(mShape), StepValue(2, 4));

    // preset loads and the host's setParamNormalized leave the source alone
    mManager.mWrites.clear();
    mManager.Edit(mShape, ParamValue(StepValue(1, 4)), ChangeSource::kPresetLoad);
    mManager.Edit(mShape, ParamValue(StepValue(1, 4)), ChangeSource::kHostSetNormalized);
    EXPECT_TRUE(mManager.mWrites.empty());

    // and the source drives the target back through the same case
    mManager.Edit(mSource, ParamValue(StepValue(0b0111, 16)), kHost);
    EXPECT_FLOAT_EQ(mManager.Float(mShape), 1.0f);
}

TEST_F(ParamSplitterTest, RefusesInvalidDeclarations)
{
    struct Row
    {
        const char* mSource;
        const char* mCases;
        const char* mMessageStart;
    };
    // Merging needs exactly one variable, so both two variables and none are refused, and its
    // target must be discrete with steps that fit the field. The last row has no bit_pattern and
    // accepts any error text.
    const std::vector<Row> rows {
        { "Nowhere", "", "[param_splitter] source param not found(Corvell::WrapperLib::ParamSplitter::Create:" },
        { "Depth", "", "[param_splitter] source param must be discrete: Depth(Corvell::WrapperLib::ParamSplitter::Create:" },
        { "Mode", R"(<other/>)", "[param_splitter] unknown node 'other'(" },
        { "Mode", R"(<case bit_pattern="aabb" param="Shape" value="_a_" merge="1"/>)",
          "Only 1 variable is allowed when using the `merge` attribute (" },
        { "Mode", R"(<case bit_pattern="1111" param="Shape" value="0" merge="true"/>)",
          "Only 1 variable is allowed when using the `merge` attribute (" },
        { "Mode", R"(<case bit_pattern="01bb" param="Depth" value="_b_" merge="1"/>)",
          "Parameter declared with attribute `merge` are required to be discrete: `Depth`(" },
        { "Mode", R"(<case bit_pattern="01bb" param="Eight" value="_b_" merge="1"/>)",
          "The value does not fit in the bit pattern(" },
        { "Mode", R"(<case bit_pattern="a1a" param="Depth" value="_a_"/>)",
          "[param_splitter] pattern for variable a is not continguous: a1a(" },
        { "Mode", R"(<case param="Depth" value="_a_"/>)", "" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.mSource) + " " + row.mCases);
        const std::string message = CreateError(row.mCases, row.mSource);
        // Needed for the row with an empty expected start: an empty prefix matches every string,
        // even the empty one that stands for no exception.
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.rfind(row.mMessageStart, 0), 0u) << message;
    }
}

TEST_F(ParamSplitterTest, UnresolvedTargetAndBadExpressionSetNothingAndDoNotThrow)
{
    auto unresolved = Make(R"(<case bit_pattern="????" param="Missing" value="0.5"/>)");
    EXPECT_NO_THROW(mManager.Edit(mSource, ParamValue(0.5f), kHost));
    EXPECT_TRUE(mManager.mWrites.empty());
    // Ends the first splitter so that only the broken one hears the next edit.
    unresolved.reset();

    KeystrandTest::LogCapture log({ "description notice" });
    auto broken = Make(R"(<case bit_pattern="????" param="Depth" value="2 $ 3"/>)");
    EXPECT_NO_THROW(mManager.Edit(mSource, ParamValue(0.5f), kHost));
    EXPECT_TRUE(mManager.mWrites.empty());
    EXPECT_EQ(log.Count("Unknown character or missing operator"), 1u);
}

TEST_F(ParamSplitterTest, RefusedWriteIsLoggedNotThrown)
{
    auto splitter = Make(R"(<case bit_pattern="????" param="Depth" value="0.5"/>)");
    // Refusal begins only after the splitter exists, so it affects the write made in response to
    // the edit.
    mManager.mRefuseWrites = true;
    EXPECT_NO_THROW(mManager.Edit(mSource, ParamValue(0.5f), kHost));
    EXPECT_FLOAT_EQ(mManager.Float(mDepth), 0.25f);
}

TEST_F(ParamSplitterTest, BuilderDispatchesTheTag)
{
    XmlSnippet xml(R"(<rootnode><param_splitter param="Mode"><case bit_pattern="????" param="Depth" value="1"/>)"
                   R"(</param_splitter></rootnode>)");
    ActionsBuilder builder;
    SlotActions actions;
    builder.BuildActions(xml.Root(), Environment(), actions);
    ASSERT_EQ(actions.mActions.size(), 1u);
    // The splitter was created by the builder from its tag alone, and this edit shows that it is
    // connected to the manager.
    mManager.Edit(mSource, ParamValue(0.5f), kHost);
    EXPECT_FLOAT_EQ(mManager.Float(mDepth), 1.0f);
}

} // namespace
} // namespace ActionsTest
