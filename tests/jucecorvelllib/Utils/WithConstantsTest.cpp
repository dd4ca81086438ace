/*
 * Checks how the constants of a <with> node enter the shared tables for text, numbers and colours
 * and leave them again. Add passes the fixture's three tables to the entering function, which
 * changes them in place or throws when a name clashes. The fixture starts with one text and one
 * colour constant, which serve both as names to collide with and as entries that must survive a
 * removal. Removal is given the same set of constants that was entered.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

class WithConstantsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The refusal rows are built around these two names: "lab" lies inside "label", "labels"
        // contains it, and "pan" lies inside "panel".
        mShared.mTextConstants["label"] = "x";
        mShared.mColourConstants["panel"] = 0xFF101010u;
    }

    void Add(const WithConstants& constants)
    {
        AddWithNodeConstants(constants, mShared.mTextConstants, mShared.mNumericConstants, mShared.mColourConstants);
    }

    BasicShared mShared;
};

TEST_F(WithConstantsTest, EntersAndRemovesEveryKind)
{
    WithConstants constants;
    constants.mTextConstants = { { "skin", "dark" } };
    // A number is entered twice, as a double and as text without its fraction. The text is cut
    // towards zero: 50.75 gives "50" and -2.5 gives "-2", not "-3".
    constants.mNumericConstants = { { "half", 50.75 }, { "neg", -2.5 } };
    constants.mColourConstants = { { "accent", 0xFFFF0000u } };
    Add(constants);
    EXPECT_EQ(mShared.mTextConstants.at("skin"), "dark");
    EXPECT_EQ(mShared.mTextConstants.at("half"), "50");
    EXPECT_EQ(mShared.mTextConstants.at("neg"), "-2");
    EXPECT_EQ(mShared.mNumericConstants.at("half"), 50.75);
    EXPECT_EQ(mShared.mColourConstants.at("accent"), 0xFFFF0000u);

    // Numeric names have to be taken out of the text table too, since entering put them there.
    RemoveWithNodeConstants(constants, mShared.mTextConstants, mShared.mNumericConstants, mShared.mColourConstants);
    EXPECT_EQ(mShared.mTextConstants.count("skin") + mShared.mTextConstants.count("half") +
                  mShared.mNumericConstants.count("half") + mShared.mColourConstants.count("accent"),
              0u);
    EXPECT_EQ(mShared.mTextConstants.at("label"), "x");
    EXPECT_EQ(mShared.mColourConstants.at("panel"), 0xFF101010u);
}

TEST_F(WithConstantsTest, RefusesExistingOrOverlappingNames)
{
    struct Case
    {
        const char* label;
        WithConstants constants;
        std::string expected;
    };
    // The braces hold text, numeric and colour constants in that order. Numeric names are checked
    // against the text table because they also become text entries, so "labels" clashes with the
    // text constant "label". Overlap counts in both directions, whichever of the two names is the
    // longer.
    const std::vector<Case> cases = {
        { "text equal", { { { "label", "y" } }, {}, {} }, "<with>: constant label must not exist !!" },
        { "text overlapping", { { { "lab", "y" } }, {}, {} },
          "Conflict in constant names in <with> node (one is a substring of the other): lab vs label " },
        { "numeric equal", { {}, { { "label", 1.0 } }, {} }, "<with>: constant label must not exist !" },
        { "numeric overlapping", { {}, { { "labels", 1.0 } }, {} },
          "Conflict in constant names in <with> node (one is a substring of the other): labels vs label " },
        { "numeric reserved", { {}, { { "a-b", 1.0 } }, {} },
          "Invalid arithmetic constant name \"a-b\": contains reserved characters ( ()*/\\%+-<>=!&|)" },
        { "colour equal", { {}, {}, { { "panel", 1u } } }, "<with>: constant panel must not exist !" },
        { "colour overlapping", { {}, {}, { { "pan", 1u } } },
          "Conflict in constant names in <with> node (one is a substring of the other): pan vs panel " },
    };
    // The rows share one set of tables, so an entry left by one row would be seen by the rows
    // after it.
    for (const Case& c : cases)
        EXPECT_EQ(ThrownText([&] { Add(c.constants); }), c.expected) << c.label;
}

TEST_F(WithConstantsTest, RefusesAnExistingNumericConstant)
{
    // Set in the numeric table only, so the check against the text names passes and the refusal
    // comes later, after the text "2" has been stored.
    mShared.mNumericConstants["w"] = 1.0;
    WithConstants constants;
    constants.mNumericConstants = { { "w", 2.0 } };
    EXPECT_EQ(ThrownText([&] { Add(constants); }), "Arithmetic constant \"w\" already exists !");
    // Nothing is rolled back: the text half stays.
    EXPECT_EQ(mShared.mTextConstants.at("w"), "2");
}

TEST_F(WithConstantsTest, ColourNamesAreCheckedAgainstColoursOnly)
{
    WithConstants constants;
    // "label" is already a text constant, yet it is accepted here because colours live in a table
    // of their own.
    constants.mColourConstants = { { "label", 0xFF00FF00u } };
    Add(constants);
    EXPECT_EQ(mShared.mColourConstants.at("label"), 0xFF00FF00u);
}

} // namespace
