/*
 * Checks how lists of named choices are read from XML and handed to parameters. ReadItemLists puts
 * the lists at the top of a description into the context's registry by name, and ReadParamItems
 * then gives a parameter either such a registered list or a newly built one. A reference works
 * only for a list already registered, so tests with references read the top-level lists first, on
 * the same context. Later tests cover lists tied to versions, appending one list to another, and
 * the program-change parameter, whose list is made in code.
 */
#include "tests/wrapperlib/CorvellProcessor/ContentLoaderB/ContentLoaderBTestSupport.h"

#include "wrapperlib/src/CorvellProcessor/ContentLoader/ItemList.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ContentLoaderBTest;
using namespace Corvell::WrapperLib;
using namespace Corvell::WrapperLib::ContentLoading;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{

struct TopLevelListCase
{
    // Becomes part of the test's name, so it must be unique in its suite and hold no spaces or
    // punctuation.
    const char* label;
    std::string lists;                  // children of the root
    std::vector<std::string> names;     // of the list named "L"
    std::vector<int32_t> values;
    std::string error;                  // empty: no failure expected
};

std::string LongText(size_t length)
{
    return std::string(length, 'x');
}

// GoogleTest builds a new fixture for each case, so each one starts with an empty registry and
// they can all call their list L.
class TopLevelItemLists : public ContextFixture, public ::testing::WithParamInterface<TopLevelListCase>
{
};

// The whole message must match, not a part of it; ThrownMessage has already cut off the source
// location, which would change with the code that throws.
TEST_P(TopLevelItemLists, ReadsNamesValuesOrFails)
{
    const TopLevelListCase& c = GetParam();
    // Used by the case whose range goes from N - 1 to N, which gives the items 2 and 3.
    mContext.mNumericConstants["N"] = 3.0;
    const auto* root = Parse("<rootnode>" + c.lists + "</rootnode>");
    const std::string message = ThrownMessage([&] { ReadItemLists(root, mContext, true); });
    if (!c.error.empty())
    {
        EXPECT_EQ(message, c.error);
        return;
    }
    ASSERT_EQ(message, "<no exception>");
    const ItemList* list = Registered("L");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Names(list), c.names);
    EXPECT_EQ(Values(list), c.values);
}

// An item without processorvalue takes its position, so a, b with 10 and c give 0, 10, 2. A range
// with nb holds from + i * step, as in 0, 0.5, 1 for a step of 0.5; one with to includes both ends
// and may run down. first-processor-value starts the values of a range, 5 giving 5, 6, 7. A nested
// list is shifted by the number of items before it: after x, the values 0 and 1 become 1 and 2. A
// range may hold up to 1000000 items, a text 256 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopLevelItemLists,
    ::testing::Values(
        TopLevelListCase { "AutomaticValuesCountFromZero",
                           R"(<item_list name="L"><item text="a"/><item text="b"/><item text="c"/></item_list>)",
                           { "a", "b", "c" }, { 0, 1, 2 }, "" },
        TopLevelListCase { "ExplicitValueDoesNotMoveTheRunningValue",
                           R"(<item_list name="L"><item text="a"/><item text="b" processorvalue="10"/><item text="c"/></item_list>)",
                           { "a", "b", "c" }, { 0, 10, 2 }, "" },
        TopLevelListCase { "NegativeExplicitValue",
                           R"(<item_list name="L"><item text="a" processorvalue="-4"/></item_list>)", { "a" }, { -4 }, "" },
        TopLevelListCase { "FromToWithText", R"(<item_list name="L"><item from="1" to="3" text="V"/></item_list>)",
                           { "V1", "V2", "V3" }, { 0, 1, 2 }, "" },
        TopLevelListCase { "FromToCountsDown", R"(<item_list name="L"><item from="3" to="1"/></item_list>)",
                           { "3", "2", "1" }, { 0, 1, 2 }, "" },
        TopLevelListCase { "FromToUsesConstants", R"(<item_list name="L"><item from="N - 1" to="N"/></item_list>)",
                           { "2", "3" }, { 0, 1 }, "" },
        TopLevelListCase { "FromNbWithFractionalStep",
                           R"(<item_list name="L"><item from="0" nb="3" step="0.5"/></item_list>)", { "0", "0.5", "1" },
                           { 0, 1, 2 }, "" },
        TopLevelListCase { "FromNbDefaultStep", R"(<item_list name="L"><item from="0" nb="3"/></item_list>)",
                           { "0", "1", "2" }, { 0, 1, 2 }, "" },
        TopLevelListCase { "FromNbLargeNumbersInShortForm",
                           R"(<item_list name="L"><item from="1000000" nb="2" step="1000000"/></item_list>)",
                           { "1e+06", "2e+06" }, { 0, 1 }, "" },
        TopLevelListCase { "FirstProcessorValueStartsTheRange",
                           R"(<item_list name="L"><item from="1" to="3" first-processor-value="5"/></item_list>)",
                           { "1", "2", "3" }, { 5, 6, 7 }, "" },
        TopLevelListCase { "RangeAmongItemsContinuesTheRunningValue",
                           R"(<item_list name="L"><item text="off"/><item from="1" to="2"/><item text="max"/></item_list>)",
                           { "off", "1", "2", "max" }, { 0, 1, 2, 3 }, "" },
        TopLevelListCase { "NestedListIsAppendedWithShiftedValues",
                           R"(<item_list name="A"><item text="a0"/><item text="a1"/></item_list>)"
                           R"(<item_list name="L"><item text="x"/><item_list name="A"/><item text="y"/></item_list>)",
                           { "x", "a0", "a1", "y" }, { 0, 1, 2, 3 }, "" },
        TopLevelListCase { "ConditionKeepsOrDropsItems",
                           R"(<item_list name="L"><if constant="1"><item text="kept"/></if><if constant="0"><item text="dropped"/></if></item_list>)",
                           { "kept" }, { 0 }, "" },
        TopLevelListCase { "OtherElementsAreIgnored",
                           R"(<item_list name="L"><comment/><item text="a"/></item_list>)", { "a" }, { 0 }, "" },
        TopLevelListCase { "TextOf256CharactersIsAccepted",
                           R"(<item_list name="L"><item text=")" + LongText(256) + R"("/></item_list>)", { LongText(256) },
                           { 0 }, "" },
        TopLevelListCase { "TextOf257CharactersFails",
                           R"(<item_list name="L"><item text=")" + LongText(257) + R"("/></item_list>)", {}, {},
                           "Item too long " + LongText(257) },
        TopLevelListCase { "ListWithoutName", R"(<item_list><item text="a"/></item_list>)", {}, {},
                           "Attribute (name) required not defined" },
        TopLevelListCase { "DuplicatedName",
                           R"(<item_list name="L"><item text="a"/></item_list><item_list name="L"><item text="b"/></item_list>)",
                           {}, {}, "Duplicated Item List name L" },
        TopLevelListCase { "ReferenceBeforeDeclaration",
                           R"(<item_list name="L"><item_list name="A"/></item_list><item_list name="A"><item text="a"/></item_list>)",
                           {}, {}, "Item List A not existing" },
        TopLevelListCase { "NestedReferenceWithoutName", R"(<item_list name="L"><item text="a"/><item_list/></item_list>)",
                           {}, {}, "Attribute (name) required not defined" },
        TopLevelListCase { "ItemWithoutText", R"(<item_list name="L"><item processorvalue="1"/></item_list>)", {}, {},
                           "Attribute (text) required not defined" },
        TopLevelListCase { "FractionalProcessorValue",
                           R"(<item_list name="L"><item text="a" processorvalue="1.5"/></item_list>)", {}, {},
                           "L uses a non int discrete value, the items should be mapped to int values for the processor" },
        TopLevelListCase { "ProcessorValueBeyondInt32",
                           R"(<item_list name="L"><item text="a" processorvalue="1e12"/></item_list>)", {}, {},
                           "L uses a non int discrete value, the items should be mapped to int values for the processor" },
        TopLevelListCase { "VersionedListInsideList",
                           R"(<item_list name="A"><item text="a"/></item_list><item_list name="L"><item text="x"/><item_list name="A" version="1.0.0"/></item_list>)",
                           {}, {}, "L: can't have versionned item_list inside another item_list." },
        TopLevelListCase { "AppendingToExplicitValues",
                           R"(<item_list name="A"><item text="a"/></item_list><item_list name="L"><item text="x" processorvalue="3"/><item_list name="A"/></item_list>)",
                           {}, {}, "Can't use item_list with processor_value attributes when it's not the only node." },
        TopLevelListCase { "AppendingAListWithExplicitValues",
                           R"(<item_list name="A"><item text="a" processorvalue="7"/></item_list><item_list name="L"><item text="x"/><item_list name="A"/></item_list>)",
                           {}, {}, "Can't use item_list with processor_value attributes when it's not the only node." },
        TopLevelListCase { "ToAndNb", R"(<item_list name="L"><item from="0" to="3" nb="2"/></item_list>)", {}, {},
                           "L: 'to' and 'nb' are mutually exclusive." },
        TopLevelListCase { "ToAndStep", R"(<item_list name="L"><item from="0" to="3" step="2"/></item_list>)", {}, {},
                           "L: 'to' and 'step' can't be used together. Use 'step' and 'nb' instead." },
        TopLevelListCase { "FromAlone", R"(<item_list name="L"><item from="0"/></item_list>)", {}, {},
                           "L: 'from' requires 'to' or 'nb'." },
        TopLevelListCase { "NegativeNbIsRefused", R"(<item_list name="L"><item from="0" nb="-1"/></item_list>)", {}, {},
                           "L: 'nb' must be between 0 and 1000000: -1" },
        TopLevelListCase { "HugeNbIsRefused", R"(<item_list name="L"><item from="0" nb="1000000000000"/></item_list>)", {}, {},
                           "L: 'nb' must be between 0 and 1000000: 1000000000000" },
        TopLevelListCase { "HugeFromToRangeIsRefused",
                           R"(<item_list name="L"><item from="-2000000000" to="2000000000"/></item_list>)", {}, {},
                           "L: range from -2000000000 to 2000000000 has more than 1000000 items." }),
    [](const ::testing::TestParamInfo<TopLevelListCase>& info) { return std::string(info.param.label); });

// In a top-level list a missing value after an explicit one is only logged: reading goes on and c
// takes its position, 2. For a transmitted parameter the same items are an error.
TEST_F(ContextFixture, MissingValueAfterExplicitOneIsLoggedInTopLevelList)
{
    ScopedLogCapture log;
    const auto* root = Parse(R"(<rootnode><item_list name="L"><item text="a"/><item text="b" processorvalue="10"/>)"
                             R"(<item text="c"/></item_list></rootnode>)");
    ReadItemLists(root, mContext, true);
    EXPECT_THAT(Values(Registered("L")), ElementsAre(0, 10, 2));
    EXPECT_TRUE(log.HasLine("description", "error",
                            "Node item in L uses item without specifying the value for the processor\nIf you prefer "
                            "to have automatic values use just never set the processor value for any of the items "
                            "and values will be starting at zero like an enumeration "));
}

TEST_F(ContextFixture, FractionalProcessorValueIsLoggedBeforeFailing)
{
    ScopedLogCapture log;
    const auto* root = Parse(R"(<rootnode><item_list name="L"><item text="a" processorvalue="0.5"/></item_list></rootnode>)");
    // The message itself is checked in the case table; what counts here is that the log line is
    // written before the exception leaves.
    EXPECT_ANY_THROW(ReadItemLists(root, mContext, true));
    EXPECT_TRUE(log.HasLine("description", "error",
                            "Node item in L uses a non int discrete value, the items should be mapped to int values "
                            "for the processor"));
}

// A list made of a single range is registered twice, under its own name and under a key built from
// its attributes, and both lead to the same object. A parameter asking for the same range later
// finds it by that key.
TEST_F(ContextFixture, GeneratedRangesAreRegisteredUnderTheirKeys)
{
    const auto* root = Parse(R"(<rootnode>)"
                             R"(<item_list name="A"><item from="1" to="3" text="V"/></item_list>)"
                             R"(<item_list name="B"><item from="0" nb="3" step="0.5"/></item_list>)"
                             R"(<item_list name="C"><item from="0" nb="3"/></item_list>)"
                             R"(</rootnode>)");
    ReadItemLists(root, mContext, true);
    EXPECT_EQ(Registered("__From1_To3_V"), Registered("A"));
    // One fractional number is enough to print both from and step with six decimals; with whole
    // numbers alone the key has plain integers, as for C.
    EXPECT_EQ(Registered("__From0.000000_Step0.500000_Nb3"), Registered("B"));
    EXPECT_EQ(Registered("__From0_Step1_Nb3"), Registered("C"));
}

// References copy items, so small texts can ask for huge lists without a range over its own limit
// of 1000000. The read therefore counts generated and copied items over all its lists and stops
// past 4000000.
TEST_F(ContextFixture, ListsBuiltFromEarlierListsStopAtTheReadsItemLimit)
{
    // Each list names the one before it twice: 23 lines would build 8 million items.
    std::string doubling = R"(<rootnode><item_list name="L0"><item text="a"/></item_list>)";
    for (int level = 1; level <= 23; ++level)
    {
        const std::string before = "L" + std::to_string(level - 1);
        doubling += "<item_list name=\"L" + std::to_string(level) + "\"><item_list name=\"" + before
                    + "\"/><item_list name=\"" + before + "\"/></item_list>";
    }
    doubling += "</rootnode>";
    // One large range, then a list that names it five times.
    const std::string repeated = R"(<rootnode><item_list name="A"><item from="0" to="999999"/></item_list>)"
                                 R"(<item_list name="B"><item_list name="A"/><item_list name="A"/>)"
                                 R"(<item_list name="A"/><item_list name="A"/><item_list name="A"/></item_list>)"
                                 R"(</rootnode>)";
    // The range in the second text has exactly the 1000000 items one range may hold, so only the
    // total can stop it: generating it and copying it five times makes 6000000.
    for (const std::string& xml : { doubling, repeated })
    {
        // A context of its own keeps each text away from what the other registered; it needs the
        // descriptor set before the read, as the fixture does for its own context.
        ParsingContext context;
        context.mDescriptorSet = &mDescriptors;
        const std::string message = ThrownMessage([&] { ReadItemLists(Parse(xml), context, true); });
        EXPECT_NE(message.find("more than 4000000 generated or copied items"), std::string::npos) << message;
    }
}

TEST_F(ContextFixture, ClearFlagDecidesWhetherEarlierListsStay)
{
    ReadItemLists(Parse(R"(<rootnode><item_list name="A"><item text="a"/></item_list></rootnode>)"), mContext, true);
    // An included file keeps the lists of its includer and cannot redefine them.
    const auto* included = Parse(R"(<rootnode><item_list name="A"><item text="b"/></item_list></rootnode>)");
    EXPECT_EQ(ThrownMessage([&] { ReadItemLists(included, mContext, false); }), "Duplicated Item List name A");
    // The same element is accepted once the registry is cleared first, and A now holds its item.
    ReadItemLists(included, mContext, true);
    EXPECT_THAT(Names(Registered("A")), ElementsAre("b"));
}

//==============================================================================
// Lists of a parameter

class ParamItems : public ContextFixture
{
protected:
    // Sets up the little a parameter read expects: the name, which starts some of the error texts,
    // and the target. The returned copy stays usable because its list belongs to the fixture's
    // descriptor set and not to the descriptor.
    ParameterDescriptor ReadParam(const std::string& xml, bool transmitted = true)
    {
        ParameterDescriptor descriptor;
        descriptor.mName = "P";
        // The target has to be set before the items are read, since it decides whether a missing
        // processorvalue is an error.
        if (!transmitted)
            descriptor.mProcessorTarget = ParamFlags::kTargetNotTransmitted;
        ReadParamItems(Parse(xml), mContext, descriptor);
        return descriptor;
    }

    std::string ReadParamError(const std::string& xml, bool transmitted = true)
    {
        return ThrownMessage([&] { ReadParam(xml, transmitted); });
    }
};

TEST_F(ParamItems, OnlyReferenceSharesTheRegisteredList)
{
    ReadItemLists(Parse(R"(<rootnode><item_list name="Modes"><item text="a"/><item text="b"/></item_list></rootnode>)"),
                  mContext, true);
    // With one plain reference as its only child, the parameter gets the registered list itself,
    // so nothing is copied.
    const ParameterDescriptor descriptor = ReadParam(R"(<param name="P"><item_list name="Modes"/></param>)");
    EXPECT_TRUE(descriptor.mDiscrete);
    EXPECT_EQ(descriptor.mItemList, Registered("Modes"));
}

// The key __From1_To4 leaves out first-processor-value, so the second parameter gets the list of
// the first, with 5 to 8 rather than 9 to 12.
TEST_F(ParamItems, IdenticalWholeListRangesShareOneList)
{
    const auto first = ReadParam(R"(<param name="P"><item from="1" to="4" first-processor-value="5"/></param>)");
    const auto second = ReadParam(R"(<param name="Q"><item from="1" to="4" first-processor-value="9"/></param>)");
    EXPECT_EQ(first.mItemList, second.mItemList);
    EXPECT_THAT(Values(second.mItemList), ElementsAre(5, 6, 7, 8));
    EXPECT_EQ(first.mItemList, Registered("__From1_To4"));
}

// A range with other items next to it is written straight into the parameter's own list and gets
// no key, so 5 to 6 is not registered and cannot be shared.
TEST_F(ParamItems, RangeAmongItemsIsGeneratedIntoItsOwnList)
{
    const auto shared = ReadParam(R"(<param name="P"><item from="1" to="2"/></param>)");
    const auto own = ReadParam(R"(<param name="Q"><item text="off"/><item from="5" to="6"/></param>)");
    EXPECT_NE(own.mItemList, shared.mItemList);
    EXPECT_THAT(Names(own.mItemList), ElementsAre("off", "5", "6"));
    EXPECT_EQ(Registered("__From5_To6"), nullptr);
}

// The first read registers 1 to 2 as a list of its own, and the second finds and appends it. Its
// values 0 and 1 move up by one because off comes before, and on takes position 3.
TEST_F(ParamItems, KnownRangeAmongItemsIsAppended)
{
    ReadParam(R"(<param name="P"><item from="1" to="2"/></param>)");
    const auto own = ReadParam(R"(<param name="Q"><item text="off"/><item from="1" to="2"/><item text="on"/></param>)");
    EXPECT_THAT(Names(own.mItemList), ElementsAre("off", "1", "2", "on"));
    EXPECT_THAT(Values(own.mItemList), ElementsAre(0, 1, 2, 3));
}

TEST_F(ParamItems, NewListIsOwnedByTheDescriptorSet)
{
    const auto descriptor = ReadParam(R"(<param name="P"><item text="a"/><item text="b"/></param>)");
    ASSERT_NE(descriptor.mItemList, nullptr);
    EXPECT_THAT(Names(descriptor.mItemList), ElementsAre("a", "b"));
    EXPECT_TRUE(descriptor.mItemList->mAutomaticValues);
    // A list without a name is not entered in the registry, so no other parameter can refer to it.
    EXPECT_TRUE(mContext.mItemLists.empty());
}

struct DefaultItemCase
{
    const char* label;
    std::string param;
    // initial and reset are normalized values; a case with an error does not read them.
    float initial;
    float reset;
    std::string error;
};

class DefaultItems : public ParamItems, public ::testing::WithParamInterface<DefaultItemCase>
{
};

TEST_P(DefaultItems, SetInitialAndResetValue)
{
    const DefaultItemCase& c = GetParam();
    mContext.mNumericConstants["Two"] = 2.0;
    if (!c.error.empty())
    {
        EXPECT_EQ(ReadParamError(c.param), c.error);
        return;
    }
    const auto descriptor = ReadParam(c.param);
    ASSERT_TRUE(descriptor.mDefaultValue.IsFloat());
    EXPECT_FLOAT_EQ(descriptor.mDefaultValue.GetFloat(), c.initial);
    // Without default_item the reset value is left alone, so it stays 0.5 while the initial value
    // is 0.
    EXPECT_FLOAT_EQ(descriptor.mResetValue, c.reset);
}

const std::string kFiveItems = R"(<item from="0" to="4"/>)";

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultItems,
    ::testing::Values(
        DefaultItemCase { "MiddleOfFive", R"(<param name="P" default_item="2">)" + kFiveItems + "</param>", 0.5f, 0.5f, "" },
        DefaultItemCase { "Expression", R"(<param name="P" default_item="Two + 2">)" + kFiveItems + "</param>", 1.0f, 1.0f, "" },
        DefaultItemCase { "TruncatedTowardZero", R"(<param name="P" default_item="1.9">)" + kFiveItems + "</param>", 0.25f,
                          0.25f, "" },
        DefaultItemCase { "OneItemList", R"(<param name="P" default_item="0"><item text="only"/></param>)", 0.0f, 0.0f, "" },
        DefaultItemCase { "WithoutDefaultItemResetStays", "<param name=\"P\">" + kFiveItems + "</param>", 0.0f, 0.5f, "" },
        DefaultItemCase { "PastTheEnd", R"(<param name="P" default_item="5">)" + kFiveItems + "</param>", 0, 0,
                          "P: default_item 5 invalid. Parameter has 5 discrete values." },
        DefaultItemCase { "Negative", R"(<param name="P" default_item="-1">)" + kFiveItems + "</param>", 0, 0,
                          "P: default_item -1 invalid. Parameter has 5 discrete values." }),
    [](const ::testing::TestParamInfo<DefaultItemCase>& info) { return std::string(info.param.label); });

// Once b has a value, an item without one is an error for a parameter that is sent to the
// processor. When it is not transmitted, the gap is accepted and c takes its position, 2.
TEST_F(ParamItems, TransmittedParameterNeedsEveryValueOnceOneIsGiven)
{
    const std::string xml = R"(<param name="P"><item text="a"/><item text="b" processorvalue="10"/><item text="c"/></param>)";
    EXPECT_EQ(ReadParamError(xml, true), "Attribute (processorvalue) required not defined");
    EXPECT_THAT(Values(ReadParam(xml, false).mItemList), ElementsAre(0, 10, 2));
}

// A parameter's children are either all versioned references or none, so the plain item b makes
// the read fail.
TEST_F(ParamItems, VersionedAndNormalChildrenCannotBeMixed)
{
    ReadItemLists(Parse(R"(<rootnode><item_list name="A"><item text="a"/></item_list></rootnode>)"), mContext, true);
    EXPECT_EQ(ReadParamError(R"(<param name="P"><item_list name="A" version="1.0.0"/><item text="b"/></param>)"),
              "P: can't have versionned item_list and normal items in the same param.");
}

//==============================================================================
// Versioned lists

struct VersionedCase
{
    const char* label;
    std::vector<std::string> versions; // of the item_list children, each naming list "V<i>"
    std::string error;
};

class VersionedItemLists : public ParamItems, public ::testing::WithParamInterface<VersionedCase>
{
};

// Builds one list per version, V0, V1 and so on with one item each, and a parameter that refers to
// them in that order with the versions of the case. Versions must not go down from one child to
// the next.
TEST_P(VersionedItemLists, AreOrderedByVersion)
{
    const VersionedCase& c = GetParam();
    // Lets a version be given by name: 2.0.0 followed by CURRENT is in order because it stands for
    // 3.0.0.
    mContext.mStringConstants["CURRENT"] = "3.0.0";
    std::string lists = "<rootnode>";
    std::string children;
    for (size_t i = 0; i < c.versions.size(); ++i)
    {
        lists += "<item_list name=\"V" + std::to_string(i) + "\"><item text=\"t" + std::to_string(i) + "\"/></item_list>";
        children += "<item_list name=\"V" + std::to_string(i) + "\" version=\"" + c.versions[i] + "\"/>";
    }
    ReadItemLists(Parse(lists + "</rootnode>"), mContext, true);
    const std::string param = "<param name=\"P\">" + children + "</param>";
    if (!c.error.empty())
    {
        EXPECT_EQ(ReadParamError(param), c.error);
        return;
    }
    const auto descriptor = ReadParam(param);
    ASSERT_EQ(descriptor.mVersionedMappings.size(), c.versions.size());
    // The last child has a version no lower than the others, and its list becomes the one the
    // parameter uses now.
    EXPECT_EQ(descriptor.mItemList, Registered("V" + std::to_string(c.versions.size() - 1)));
    // Each version keeps its own steps: an older preset's step is found again by its name.
    for (size_t i = 0; i < c.versions.size(); ++i)
        EXPECT_EQ(descriptor.mVersionedMappings[i].mItemList, Registered("V" + std::to_string(i))) << i;
    // An entry read from a versioned list gets a neutral mapping: 0 to 1, not reversed and with
    // precision -1.
    const VersionedMapping& entry = descriptor.mVersionedMappings.back();
    EXPECT_FALSE(entry.mMapping.IsReversed());
    EXPECT_EQ(entry.mMapping.GetPrecision(), -1);
    EXPECT_EQ(entry.mMapping.GetMin(), 0.0f);
    EXPECT_EQ(entry.mMapping.GetMax(), 1.0f);
}

// Numbers are compared part by part: 1.10.0 is above 1.9.0, though as text it would come first.
// Equal versions pass, and a step down in the last part alone, from 1.0.2 to 1.0.1, is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionedItemLists,
    ::testing::Values(VersionedCase { "EqualVersionsAccepted", { "1.2.0", "1.2.0" }, "" },
                      VersionedCase { "NumericComparison", { "1.9.0", "1.10.0" }, "" },
                      VersionedCase { "VersionFromTextConstant", { "2.0.0", "CURRENT" }, "" },
                      VersionedCase { "Decreasing", { "1.10.0", "1.9.0" },
                                      "Versionned item lists must be ordered by version number" },
                      VersionedCase { "DecreasingBugfix", { "1.0.2", "1.0.1" },
                                      "Versionned item lists must be ordered by version number" }),
    [](const ::testing::TestParamInfo<VersionedCase>& info) { return std::string(info.param.label); });

TEST_F(ParamItems, VersionedListNeedsNameVersionAndARegisteredList)
{
    ReadItemLists(Parse(R"(<rootnode><item_list name="A"><item text="a"/></item_list></rootnode>)"), mContext, true);
    EXPECT_EQ(ReadParamError(R"(<param name="P"><item_list name="B" version="1.0.0"/></param>)"), "Item List B not existing");
    ParameterDescriptor descriptor;
    // Called directly because ReadParamItems takes an item_list without version for a plain
    // reference and would not get to this check.
    EXPECT_EQ(ThrownMessage([&] { ReadVersionnedItemList(mContext, descriptor, Parse(R"(<item_list name="A"/>)")); }),
              "Attribute (version) required not defined");
    EXPECT_EQ(ThrownMessage([&] { ReadVersionnedItemList(mContext, descriptor, Parse(R"(<item_list version="1.0.0"/>)")); }),
              "Attribute (name) required not defined");
}

TEST_F(ParamItems, RereadingRebuildsTheVersionedList)
{
    ReadItemLists(Parse(R"(<rootnode><item_list name="A"><item text="a"/></item_list></rootnode>)"), mContext, true);
    ParameterDescriptor descriptor;
    descriptor.mName = "P";
    const auto* param = Parse(R"(<param name="P"><item_list name="A" version="2.0.0"/></param>)");
    ReadParamItems(param, mContext, descriptor);
    // The second read uses the same descriptor, so it has to drop the entry of the first;
    // otherwise there would be two for one child. ReadParam would not show this, as it makes a new
    // descriptor each time.
    ReadParamItems(param, mContext, descriptor);
    EXPECT_EQ(descriptor.mVersionedMappings.size(), 1u);
}

//==============================================================================
// Appending and the program-change descriptor

TEST(AppendItemList, ShiftsValuesByTheValuesHeldBefore)
{
    ItemList list { { "a", "b" }, { 0, 1 }, true };
    const ItemList other { { "x", "y" }, { 0, 1 }, true };
    // Each added value moves up by the two values already held, so 0 and 1 become 2 and 3.
    AppendItemList(list, other);
    EXPECT_THAT(list.mItems, ElementsAre("a", "b", "x", "y"));
    EXPECT_THAT(list.mProcessorValues, ElementsAre(0, 1, 2, 3));
    EXPECT_TRUE(list.mAutomaticValues);
}

TEST(AppendItemList, ToItselfDoublesTheList)
{
    ItemList list { { "a", "b" }, { 0, 1 }, true };
    // Source and target are one object here: the items to add and the shift must be fixed before
    // the list grows, or the loop would run over its own additions or over storage that has moved.
    AppendItemList(list, list);
    EXPECT_THAT(list.mItems, ElementsAre("a", "b", "a", "b"));
    EXPECT_THAT(list.mProcessorValues, ElementsAre(0, 1, 2, 3));
}

TEST(ProgramChangeDescriptor, HasTheProgramNumbersAndIsNeitherSavedNorSent)
{
    InstrumentParamDesc descriptors;
    ParametersParsingHelper helper;
    helper.mDescriptorSet = &descriptors;
    ParameterDescriptor descriptor;
    // Set beforehand to show that the call also resets a field it has no value for, so a used
    // descriptor can be passed in.
    descriptor.mUnit = "leftover";
    CreateProgramChangeDescriptor(descriptor, helper, 0);

    EXPECT_EQ(descriptor.mName, "VST_ProgramChange_0");
    EXPECT_EQ(descriptor.mDisplayName, "VST_ProgramChange_0");
    EXPECT_TRUE(descriptor.mUnit.empty());
    EXPECT_EQ(descriptor.mHostFlags, ParamFlags::kHostProgramChange);
    EXPECT_EQ(descriptor.mProcessorTarget, ParamFlags::kTargetNotTransmitted);
    EXPECT_FALSE(descriptor.HasFlag(ParamFlags::kSavedInState));
    EXPECT_FALSE(descriptor.HasFlag(ParamFlags::kSavedInPreset));
    EXPECT_FALSE(descriptor.HasFlag(ParamFlags::kMidiAssignable));
    EXPECT_TRUE(descriptor.HasFlag(ParamFlags::kIgnoreOnLoad));
    EXPECT_TRUE(descriptor.mDiscrete);
    ASSERT_TRUE(descriptor.mDefaultValue.IsFloat());
    EXPECT_EQ(descriptor.mDefaultValue.GetFloat(), 0.0f);
    ASSERT_NE(descriptor.mItemList, nullptr);
    ASSERT_EQ(descriptor.mItemList->mItems.size(), 128u);
    EXPECT_EQ(descriptor.mItemList->mItems.front(), "0");
    EXPECT_EQ(descriptor.mItemList->mItems.back(), "127");
    // No processor values are stored, which fits a parameter that is not transmitted; the item
    // names 0 to 127 are enough.
    EXPECT_TRUE(descriptor.mItemList->mProcessorValues.empty());

    ParameterDescriptor fifteen;
    EXPECT_EQ(CreateProgramChangeDescriptor(fifteen, helper, 15).mName, "VST_ProgramChange_15");
    EXPECT_NE(fifteen.mItemList, descriptor.mItemList);
}

} // namespace
