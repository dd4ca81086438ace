/*
 * Drives the sources of a for element through their passes and checks the constants they set.
 * ReadForSources turns the attributes into sources, Advance gives each source its next value in
 * the constant tables, and EndForSources removes what is left once a source has ended. The
 * fixture's Run keeps this order and returns one text line per pass, which the tests compare with
 * the expected list or with the text of the exception raised on the way.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Corvell::NumericConstantsHash;

class ForLoopTest : public testing::Test
{
protected:
    // Runs the loop as the driver does and records, per iteration, the loop constants
    // ("i=1 c=a"), the numeric ones in brackets when `numeric`.
    std::vector<std::string> Run(const std::string& forElement, bool numeric = false)
    {
        auto document = ParseXml(forElement);
        std::vector<ForSource> sources = ReadForSources(document->mRoot, mShared);
        NumericConstantsHash* numbers = numeric ? &mShared.mNumericConstants : nullptr;
        std::vector<std::string> iterations;
        // The bound keeps a loop that never ends from hanging the test; it then shows up as a list
        // that is far too long.
        for (int guard = 0; guard < 1000; ++guard)
        {
            bool running = true;
            // Advance stands before the && so that each source is called even after an earlier one
            // has ended. With the operands swapped, the later sources would miss that step.
            for (ForSource& source : sources)
                running = source.Advance(mShared.mTextConstants, numbers) && running;
            if (!running)
                break;
            std::string line;
            for (const ForSource& source : sources)
            {
                line += (line.empty() ? "" : " ") + source.mName + "=" + mShared.mTextConstants.at(source.mName);
                // Letter sources have no entry in the numeric table, so looking one up with at
                // would throw. The cast to int prints 1 instead of 1.000000.
                if (numeric && !source.IsLetterSource())
                    line += "[" + std::to_string(static_cast<int>(mShared.mNumericConstants.at(source.mName))) + "]";
            }
            iterations.push_back(line);
        }
        // Needed although the loop is over: when one source ends, another may just have set its
        // constant for a pass that is not run.
        EndForSources(sources, mShared.mTextConstants, numbers);
        return iterations;
    }

    BasicShared mShared;
};

using Values = std::vector<std::string>;

TEST_F(ForLoopTest, VisitsRangesOfNumbersAndLetters)
{
    struct Case
    {
        const char* element;
        Values expected;
    };
    // The bounds give the direction and inc is a plain distance, so 10 to 6 with inc2 2 gives 10,
    // 8, 6. A step past the end is not taken: 0 to 5 by 2 stops at 4. Fractions in the bounds are
    // cut off, 1.9 to 3.9 running from 1 to 3. Letters take the case of from, so a to C stays
    // lower case. Equal bounds give one pass, or none when the end is excluded.
    const Case cases[] = {
        { R"(<for src="i" from="1" to="3"/>)", { "i=1", "i=2", "i=3" } },
        { R"(<for src="i" from="1" to="3" inclusive="false"/>)", { "i=1", "i=2" } },
        { R"(<for src="i" from="3" to="1"/>)", { "i=3", "i=2", "i=1" } },
        { R"(<for src="c" from="a" to="C"/>)", { "c=a", "c=b", "c=c" } },
        { R"(<for src="c" from="D" to="b"/>)", { "c=D", "c=C", "c=B" } },
        { R"(<for src="i" from="0" to="5" inc="2"/>)", { "i=0", "i=2", "i=4" } },
        { R"(<for src="i" from="0" to="4" inc="2" inclusive="0"/>)", { "i=0", "i=2" } },
        { R"(<for src="i" from="2" to="2"/>)", { "i=2" } },
        { R"(<for src="i" from="2" to="2" inclusive="false"/>)", {} },
        { R"(<for src="i" from="-1" to="1"/>)", { "i=-1", "i=0", "i=1" } },
        { R"(<for src="i" from="1.9" to="3.9"/>)", { "i=1", "i=2", "i=3" } },
        { R"(<for src="i" from="0" to="2" src2="c" from2="x" to2="z"/>)", { "i=0 c=x", "i=1 c=y", "i=2 c=z" } },
        { R"(<for src="i" from="0" to="2" src2="j" from2="10" to2="6" inc2="2"/>)", { "i=0 j=10", "i=1 j=8", "i=2 j=6" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.element), c.expected) << c.element;
}

TEST_F(ForLoopTest, BoundsAndIncrementUseNumericConstants)
{
    mShared.mNumericConstants["N"] = 3.0;
    mShared.mNumericConstants["STEP"] = 3.0;
    // With both constants at 3 this runs from 0 to 6 in steps of 3.
    EXPECT_EQ(Run(R"(<for src="i" from="N - 3" to="N * 2" inc="STEP"/>)"), (Values { "i=0", "i=3", "i=6" }));
}

TEST_F(ForLoopTest, NumericModeAlsoSetsNumericConstants)
{
    EXPECT_EQ(Run(R"(<for src="i" from="1" to="2" src2="c" from2="a" to2="b"/>)", true),
              (Values { "i=1[1] c=a", "i=2[2] c=b" }));
    EXPECT_EQ(mShared.mNumericConstants.count("i"), 0u);
    EXPECT_EQ(mShared.mNumericConstants.count("c"), 0u);
}

TEST_F(ForLoopTest, ConstantsAreGoneAfterTheLoop)
{
    mShared.mTextConstants["KEEP"] = "k";
    Run(R"(<for src="i" from="0" to="3"/>)", true);
    EXPECT_EQ(mShared.mTextConstants.count("i"), 0u);
    EXPECT_EQ(mShared.mNumericConstants.count("i"), 0u);
    // Cleaning up removes the loop's own names and leaves constants that were there before.
    EXPECT_EQ(mShared.mTextConstants.count("KEEP"), 1u);
}

TEST_F(ForLoopTest, ASourceStillRunningWhenAnotherEndsIsCleanedUp)
{
    // Not inclusive: j stops at 4 (its "to"), while i would still have 4 to give.
    EXPECT_EQ(Run(R"(<for src="i" from="0" to="5" inc="2" src2="j" from2="0" to2="4" inc2="2" inclusive="false"/>)",
                  true),
              (Values { "i=0[0] j=0[0]", "i=2[2] j=2[2]" }));
    // In the third pass i has already moved on to 4 when j reports its end, so this value has to
    // be removed by EndForSources.
    EXPECT_EQ(mShared.mTextConstants.count("i"), 0u);
    EXPECT_EQ(mShared.mNumericConstants.count("i"), 0u);
}

TEST_F(ForLoopTest, RefusesMalformedLoops)
{
    struct Case
    {
        const char* element;
        std::string expected;
    };
    // 0 to 7 is eight values and 0 to 6 is seven, hence the numbers in the conflict message. Its
    // unclosed parenthesis survives because WithoutLocation cuts at the last opening one, where
    // the location begins.
    const Case cases[] = {
        { R"(<for from="0" to="1"/>)", "<for>: requires at least one src." },
        { R"(<for src="i" to="1"/>)", "<for>: src needs from and to." },
        { R"(<for src="i" from="0" to="1" src2="j" from2="0"/>)", "<for>: src2 needs from2 and to2." },
        { R"(<for src="i" from="0" to="7" src2="j" from2="0" to2="6"/>)",
          "<for>: All src must have the same number of values (7 values for j conflicts with 8 for previous srcs." },
        { R"(<for src="i" from="0" to="3" inc="0"/>)", "<for>: inc of src i must be at least 1, not 0." },
        { R"(<for src="i" from="0" to="3" src2="j" from2="0" to2="3" inc2="-1"/>)",
          "<for>: inc2 of src2 j must be at least 1, not -1." },
    };
    for (const Case& c : cases)
    {
        auto document = ParseXml(c.element);
        // Reading alone must raise these errors, before any pass has set a constant.
        EXPECT_EQ(ThrownText([&] { ReadForSources(document->mRoot, mShared); }), c.expected) << c.element;
    }
}

TEST_F(ForLoopTest, RefusesNamesThatClashWithExistingConstants)
{
    mShared.mTextConstants["index"] = "x";
    struct Case
    {
        const char* element;
        bool numeric;
        std::string expected;
    };
    // An equal name, a name contained in index and a name containing index are each refused.
    // Constants are replaced inside longer texts, so overlapping names could be mistaken for one
    // another.
    const Case cases[] = {
        { R"(<for src="index" from="0" to="1"/>)", false, "<for>: constant index must not exist !!" },
        { R"(<for src="ind" from="0" to="1"/>)", false,
          "Conflict in constant names in <for> node (one is a substring of the other): ind vs index " },
        { R"(<for src="my_index_2" from="0" to="1"/>)", false,
          "Conflict in constant names in <for> node (one is a substring of the other): my_index_2 vs index " },
        { R"(<for src="a+b" from="0" to="1"/>)", true,
          "<for>: Invalid arithmetic constant name \"a+b\": contains reserved characters ( ()*/\\%+-<>=!&|)" },
    };
    // Uses Run because the choice of numeric mode is passed to Advance and not to ReadForSources.
    for (const Case& c : cases)
        EXPECT_EQ(ThrownText([&] { Run(c.element, c.numeric); }), c.expected) << c.element;
}

TEST_F(ForLoopTest, RefusesAnExistingNumericConstant)
{
    mShared.mNumericConstants["k"] = 4.0;
    EXPECT_EQ(ThrownText([&] { Run(R"(<for src="k" from="0" to="1"/>)", true); }),
              "<for>: Arithmetic constant \"k\" already exists !");
    mShared.mNumericConstants.erase("k");
    // Letters never become numeric constants, so their names are not checked as such.
    EXPECT_EQ(Run(R"(<for src="a+b" from="a" to="b"/>)", true), (Values { "a+b=a", "a+b=b" }));
}

TEST_F(ForLoopTest, InclusiveMayNameANumericConstant)
{
    mShared.mNumericConstants["OPEN"] = 0.0;
    // OPEN is 0, which counts as false, so the end value 3 is left out.
    EXPECT_EQ(Run(R"(<for src="i" from="1" to="3" inclusive="OPEN"/>)"), (Values { "i=1", "i=2" }));
}

} // namespace
