/*
 * Runs the two modulation controllers against an in-memory parameter model and checks how a
 * handful of declared ids grows into a full id table, and how assignments are read and written
 * through it. In the slot layout a destination owns a few slots, each pairing an amount with a
 * source choice; in the matrix layout each source and destination pair has its own amount. The
 * tests set normalized values in the model, call a controller, then compare the returned ids or
 * the ordered event strings the model recorded. In both layouts an amount of 0.5 is neutral and
 * means no assignment.
 */
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/modulation/ModulationMatrixParamController.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationSlotsParamController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DestinationEntry;
using Corvell::JuceCorvellLib::ModulationAssignment;
using Corvell::JuceCorvellLib::ModulationMatrixParamController;
using Corvell::JuceCorvellLib::ModulationSlotsParamController;
using Corvell::JuceCorvellLib::SourceEditorMatrixParamList;
using Corvell::JuceCorvellLib::DeclarativeUI::ParamListDeclaration;
using Kind = ModulationSlotsParamController::SlotKind;

//==============================================================================
// Slot layout

/** nb-dest 2, nb-src 4, src-limit 3: each kind of a destination holds 3 consecutive ids.
    Short form: d0 amount 100, source 103; d1 amount 106, source 109.
    Activated form: source-activated 90..93; d0 amount 100, source 103, bypass 106;
    d1 amount 109, source 112, bypass 115. */
ParamListDeclaration ShortDeclaration()
{
    // Names and ids are matched by position, so dest1-amount-first is 106. Only slot 0 is
    // declared; the ids of slots 1 and 2 are derived from it.
    return {{}, {"dest0-amount-first", "dest0-src-first", "dest1-amount-first", "dest1-src-first"}, {100, 103, 106, 109}};
}

ParamListDeclaration ActivatedDeclaration()
{
    // The four source switches come first, which moves every slot entry four places along in the
    // expanded list.
    return {{},
            {"src0-activated", "src1-activated", "src2-activated", "src3-activated", "dest0-amount-first",
             "dest0-src-first", "dest0-activated-first", "dest1-amount-first", "dest1-src-first",
             "dest1-activated-first"},
            {90, 91, 92, 93, 100, 103, 106, 109, 112, 115}};
}

// Ids and list positions run in different orders. An id is the first id of its kind plus the slot,
// while the list holds all entries of slot 0, then slot 1, then slot 2. In the short form the
// position is slot * 4 + dest * 2 + kind, so slot 2, dest 1, source gives 8 + 2 + 1 = 11, with id
// 109 + 2 = 111. The activated form uses 4 + slot * 6 + dest * 3 + kind, so slot 1, dest 1, bypass
// gives 4 + 6 + 3 + 2 = 15.
TEST(ModulationSlotsLayoutTest, ListIndexIdAndNameOfEverySlotEntry)
{
    struct Case
    {
        bool mActivated;
        std::uint32_t mSlot;
        std::uint32_t mDest;
        Kind mKind;
        std::size_t mIndex;
        std::int32_t mId;
        const char* mName;
    };
    const Case cases[] {
        {false, 0, 0, Kind::kAmount, 0, 100, "dest0-amount-first"},
        {false, 0, 1, Kind::kSource, 3, 109, "dest1-src-first"},
        {false, 1, 0, Kind::kAmount, 4, 101, "dest0-INTERNAL-amount-1"},
        {false, 1, 1, Kind::kSource, 7, 110, "dest1-INTERNAL-src-1"},
        {false, 2, 0, Kind::kSource, 9, 105, "dest0-INTERNAL-src-2"},
        {false, 2, 1, Kind::kAmount, 10, 108, "dest1-INTERNAL-amount-2"},
        {false, 2, 1, Kind::kSource, 11, 111, "dest1-INTERNAL-src-2"},
        {true, 0, 0, Kind::kAmount, 4, 100, "dest0-amount-first"},
        {true, 0, 1, Kind::kBypass, 9, 115, "dest1-activated-first"},
        {true, 1, 0, Kind::kSource, 11, 104, "dest0-INTERNAL-src-1"},
        {true, 1, 1, Kind::kBypass, 15, 116, "dest1-INTERNAL-bypass-1"},
        {true, 2, 1, Kind::kAmount, 19, 111, "dest1-INTERNAL-amount-2"},
        {true, 2, 1, Kind::kSource, 20, 114, "dest1-INTERNAL-src-2"},
        {true, 2, 1, Kind::kBypass, 21, 117, "dest1-INTERNAL-bypass-2"},
    };
    TestParameterModel model;
    // The trailing numbers are destinations, sources and slots per destination, in that order.
    ModulationSlotsParamController shortForm(&model, nullptr, ShortDeclaration(), 2, 4, 3);
    ModulationSlotsParamController activatedForm(&model, nullptr, ActivatedDeclaration(), 2, 4, 3);
    const ParamListDeclaration shortList =
        ModulationSlotsParamController::GetParamAttributesWithExpectedNames(ShortDeclaration(), 2, 4, 3);
    const ParamListDeclaration activatedList =
        ModulationSlotsParamController::GetParamAttributesWithExpectedNames(ActivatedDeclaration(), 2, 4, 3);
    // 3 slots * 2 destinations * 2 kinds make 12 entries. With the bypass kind and the 4 source
    // switches it is 4 + 3 * 2 * 3 = 22.
    ASSERT_EQ(shortList.mIds.size(), 12u);
    ASSERT_EQ(activatedList.mIds.size(), 22u);
    EXPECT_FALSE(shortForm.IsActivatedForm());
    EXPECT_TRUE(activatedForm.IsActivatedForm());

    for (const Case& c : cases)
    {
        const ModulationSlotsParamController& controller = c.mActivated ? activatedForm : shortForm;
        const ParamListDeclaration& list = c.mActivated ? activatedList : shortList;
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(controller.GetSlotParamIndex(c.mSlot, c.mDest, c.mKind), c.mIndex);
        EXPECT_EQ(controller.GetSlotParamId(c.mSlot, c.mDest, c.mKind), c.mId);
        // Stops the test before an index past the end is used on the lists below.
        ASSERT_LT(c.mIndex, list.mDeclaredNames.size());
        EXPECT_EQ(list.mDeclaredNames[c.mIndex], c.mName);
        // The id table and the bound parameters share the list's indexing, so one position must
        // lead to the same id in both.
        EXPECT_EQ(controller.mParamIds[c.mIndex], c.mId);
        EXPECT_EQ(controller.GetBoundParameters()[c.mIndex].mController->GetParamId(), c.mId);
    }
    EXPECT_EQ(activatedList.mDeclaredNames[3], "src3-activated");
    EXPECT_EQ(activatedForm.GetSourceActivatedParamId(3), 93);
    // A lookup that has no parameter gives -1: a source past the last one, a bypass or source
    // switch in the short form, a slot at the limit, or a destination at the count.
    EXPECT_EQ(activatedForm.GetSourceActivatedParamId(4), -1);
    EXPECT_EQ(shortForm.GetSourceActivatedParamId(0), -1);
    EXPECT_EQ(shortForm.GetSlotParamId(0, 0, Kind::kBypass), -1);
    EXPECT_EQ(shortForm.GetSlotParamId(3, 0, Kind::kAmount), -1);
    EXPECT_EQ(shortForm.GetSlotParamId(0, 2, Kind::kAmount), -1);
}

TEST(ModulationSlotsLayoutTest, DerivedIdsFollowTheDeclaredNamesNotTheirOrder)
{
    TestParameterModel model;
    // The first ids are found by name, so derivation must still start from the right one: dest1
    // amount in slot 2 is 106 + 2 = 108, although 106 is third in the list.
    const ParamListDeclaration shuffled {
        {}, {"dest1-src-first", "dest0-amount-first", "dest1-amount-first", "dest0-src-first"}, {109, 100, 106, 103}};
    ModulationSlotsParamController controller(&model, nullptr, shuffled, 2, 4, 3);
    EXPECT_EQ(controller.GetSlotParamId(0, 1, Kind::kSource), 109);
    EXPECT_EQ(controller.GetSlotParamId(2, 1, Kind::kAmount), 108);
    EXPECT_EQ(controller.GetSlotParamId(1, 0, Kind::kSource), 104);
}

TEST(ModulationSlotsLayoutTest, AnUnboundSlotZeroLeavesItsDerivedSlotsUnbound)
{
    TestParameterModel model;
    ParamListDeclaration declaration = ShortDeclaration();
    declaration.mIds[2] = -1; // dest1's amount
    ModulationSlotsParamController controller(&model, nullptr, declaration, 2, 4, 3);
    // Adding the slot number to an unbound -1 would give 0 and 1, which are valid-looking ids of
    // unrelated parameters. The derived slots must stay at -1 instead.
    EXPECT_EQ(controller.GetSlotParamId(1, 1, Kind::kAmount), -1);
    EXPECT_EQ(controller.GetSlotParamId(2, 1, Kind::kAmount), -1);
    // The gap affects one kind only; the source ids of the same destination are still derived, 109
    // + 1 = 110.
    EXPECT_EQ(controller.GetSlotParamId(1, 1, Kind::kSource), 110);
    // Looks at the controllers the model holds, not just at the lookup results. The bound of 1
    // catches the wrongly derived 0 and 1 as well as a controller made for -1 itself.
    EXPECT_EQ(std::count_if(model.mControllers.begin(), model.mControllers.end(),
                            [](const TestParameterController* c) { return c->GetParamId() <= 1; }),
              0);
    LogCapture log({"param error"});
    // A slot needs its amount as well as its source, so destination 1 can take no assignment even
    // though its source ids are bound.
    EXPECT_FALSE(controller.AssignSource(0, 1).has_value());
    EXPECT_TRUE(controller.GetSourcesOfDest(1).empty());
}

TEST(ModulationSlotsLayoutTest, ConfigurationErrors)
{
    struct Case
    {
        ParamListDeclaration mDeclaration;
        std::uint32_t mNbDest;
        std::uint32_t mNbSrc;
        std::uint32_t mSrcLimit;
        const char* mMessage;
    };
    // The two accepted counts are 2 per destination, or the source count plus 3 per destination: 2
    // destinations and 4 sources allow 4 or 10. The next cases have a valid count but a bad name;
    // slot 7 does not exist with a limit of 3. The last declares the right 4 ids and is rejected
    // for its expanded size, 20000 * 2 * 2 = 80000.
    const Case cases[] {
        {{{}, {"dest0-amount-first", "dest0-src-first", "dest1-amount-first"}, {1, 2, 3}}, 2, 4, 3,
         "[ModulationSlotsParamController] Must declare 4 or  10 param ids"},
        {{{}, {}, {}}, 1, 0, 1, "[ModulationSlotsParamController] Must declare 2 or  3 param ids"},
        {{{}, {"dest0-amount-first", "dest0-bogus"}, {1, 2}}, 1, 4, 1, " : unsupported parameter dest0-bogus"},
        {{{}, {"dest0-amount-first", "dest0-INTERNAL-src-7"}, {1, 2}}, 1, 4, 3,
         " : unsupported parameter dest0-INTERNAL-src-7"},
        {ShortDeclaration(), 2, 4, 20000, "[ModulationSlotsParamController] 80000 param ids"},
    };
    for (const Case& c : cases)
    {
        TestParameterModel model;
        // The controller is built inside the lambda because the errors are thrown by its
        // constructor.
        const std::string message = ThrownMessage([&] {
            ModulationSlotsParamController controller(&model, nullptr, c.mDeclaration, c.mNbDest, c.mNbSrc, c.mSrcLimit);
        });
        EXPECT_THAT(message, ::testing::HasSubstr(c.mMessage));
    }
}

/** The short layout over a model whose source parameters have "none" and four sources. */
class ModulationSlotsTest : public ::testing::Test
{
protected:
    // The controller member is already built when this body runs, so the tests depend on values
    // and item lists being looked up when a method is called.
    ModulationSlotsTest()
    {
        for (std::int32_t id = 100; id < 112; ++id)
            model.mParameters[id].mValue = 0.5f;
        for (const std::int32_t first : {103, 109})
            for (std::int32_t j = 0; j < 3; ++j)
            {
                // Item 0 stands for no source, so source n is item n + 1. Five items spread over 0
                // to 1 in steps of 0.25, which makes 0.0 an empty slot.
                model.mParameters[first + j].mItems = {"None", "LFO 1", "LFO 2", "Env 1", "Env 2"};
                model.mParameters[first + j].mValue = 0.0f;
            }
    }

    // sourceIndex is the item index, one more than the source number: 2 selects source 1 and is
    // stored as 2 / 4 = 0.5.
    void SetSlot(std::int32_t amountId, std::int32_t sourceId, float amount, std::int32_t sourceIndex)
    {
        model.mParameters[amountId].mValue = amount;
        model.mParameters[sourceId].mValue = static_cast<float>(sourceIndex) / 4.0f;
    }

    // Reduces each assignment to its source and amount id for easy comparison. It also checks that
    // the short form reports neither a second parameter nor a sidechain.
    static std::vector<std::pair<std::int32_t, std::int32_t>> Pairs(const std::vector<ModulationAssignment>& list)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        for (const ModulationAssignment& a : list)
        {
            EXPECT_FALSE(a.mSecondParamId.has_value());
            EXPECT_FALSE(a.mSidechain.has_value());
            pairs.emplace_back(a.mSource, a.mAmountParamId);
        }
        return pairs;
    }

    // Must stay declared before the controller, which is given its address: members are built in
    // this order and destroyed in reverse.
    TestParameterModel model;
    ModulationSlotsParamController controller {&model, nullptr, ShortDeclaration(), 2, 4, 3};
};

TEST_F(ModulationSlotsTest, ASlotCountsWhenItHasASourceAndANonNeutralAmount)
{
    SetSlot(106, 109, 0.7f, 2);  // slot 0: source 1
    SetSlot(107, 110, 0.5f, 3);  // slot 1: neutral amount, free
    SetSlot(108, 111, 0.8f, 0);  // slot 2: no source, free
    using P = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(Pairs(controller.GetSourcesOfDest(1)), (P {{1, 106}}));
    EXPECT_TRUE(controller.GetSourcesOfDest(0).empty());
    // A destination outside the layout, above or below, gives an empty list and not an error.
    EXPECT_TRUE(controller.GetSourcesOfDest(2).empty());
    EXPECT_TRUE(controller.GetSourcesOfDest(-1).empty());
}

TEST_F(ModulationSlotsTest, AssigningFillsTheFirstFreeSlotsThenNothing)
{
    SetSlot(106, 109, 0.7f, 2);
    SetSlot(107, 110, 0.5f, 3);
    SetSlot(108, 111, 0.8f, 0);
    model.mEvents.clear();

    // Slot 1 still names source 2, but its neutral amount makes it free, so it is reused before
    // slot 2.
    EXPECT_EQ(controller.AssignSource(3, 1), 107);
    // The source is written first, item 3 + 1 of 4 giving 1.0, and then the starting amount of
    // 0.625. While the amount is still neutral the old source cannot take effect.
    EXPECT_EQ(model.mEvents, (std::vector<std::string> {"quiet 110 1.000000", "quiet 107 0.625000"}));
    EXPECT_EQ(controller.AssignSource(0, 1), 108);
    EXPECT_FLOAT_EQ(model.mParameters[111].mValue, 0.25f);
    // With all three slots in use the call gives up; it does not replace an existing assignment.
    EXPECT_EQ(controller.AssignSource(2, 1), std::nullopt);

    using P = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(Pairs(controller.GetSourcesOfDest(1)), (P {{1, 106}, {3, 107}, {0, 108}}));

    model.mEvents.clear();
    controller.RemoveAssignment(107);
    // Removal is keyed by the amount id and clears both halves of the slot, setting the amount to
    // neutral before the source goes back to none.
    EXPECT_EQ(model.mEvents, (std::vector<std::string> {"quiet 107 0.500000", "quiet 110 0.000000"}));
    // The remaining assignments keep their slots; nothing moves up to fill the gap at 107.
    EXPECT_EQ(Pairs(controller.GetSourcesOfDest(1)), (P {{1, 106}, {0, 108}}));

    model.mEvents.clear();
    // An id that is not the amount of a slot is ignored and causes no write.
    controller.RemoveAssignment(-1);
    controller.RemoveAssignment(555);
    EXPECT_TRUE(model.mEvents.empty());
}

TEST_F(ModulationSlotsTest, AssigningOutsideTheLayoutWritesNothing)
{
    LogCapture log({"param error"});
    model.mEvents.clear();
    // With 4 sources and 2 destinations, the first values past the end are source 4 and
    // destination 2. Each refusal is logged once, hence the count of 3.
    EXPECT_EQ(controller.AssignSource(4, 0), std::nullopt);
    EXPECT_EQ(controller.AssignSource(-1, 0), std::nullopt);
    EXPECT_EQ(controller.AssignSource(0, 2), std::nullopt);
    EXPECT_TRUE(model.mEvents.empty());
    EXPECT_EQ(log.Count("ModulationSlotsParamController: cannot assign source"), 3u) << log.AllLines();

    // With a source count of zero, even source 0 is out of range.
    TestParameterModel empty;
    ModulationSlotsParamController noSources(&empty, nullptr, {{}, {"dest0-amount-first", "dest0-src-first"}, {1, 2}}, 1, 0, 1);
    EXPECT_EQ(noSources.AssignSource(0, 0), std::nullopt);
}

TEST_F(ModulationSlotsTest, DestinationsOfASourceAreDestinationMajorOnePerSlot)
{
    SetSlot(100, 103, 0.6f, 1); // d0 slot 0: source 0
    SetSlot(102, 105, 0.4f, 2); // d0 slot 2: source 1
    SetSlot(107, 110, 0.9f, 1); // d1 slot 1: source 0
    SetSlot(108, 111, 0.3f, 1); // d1 slot 2: source 0 again
    const std::vector<DestinationEntry> entries = controller.GetDestsOfSource(0, {"Cutoff"});
    ASSERT_EQ(entries.size(), 3u);
    // Entries are ordered by destination, then by slot. Source 0 fills two slots of destination 1
    // and so appears twice there. Only one name is supplied, so destination 1 falls back to a
    // generated name and is still listed.
    const std::vector<std::tuple<std::int32_t, std::int32_t, std::string>> expected {
        {100, 0, "Cutoff"}, {107, 1, "Dest 1"}, {108, 1, "Dest 1"}};
    for (std::size_t k = 0; k < entries.size(); ++k)
    {
        EXPECT_EQ(entries[k].mAmountParamId, std::get<0>(expected[k]));
        EXPECT_EQ(entries[k].mDestination, std::get<1>(expected[k]));
        EXPECT_EQ(entries[k].mName, std::get<2>(expected[k]));
        // The short form has no bypass and slots have no sidechain, so these ids stay at -1.
        EXPECT_EQ(entries[k].mSecondParamId, -1);
        EXPECT_EQ(entries[k].mSidechainSourceParamId, -1);
        EXPECT_EQ(entries[k].mSidechainAmountParamId, -1);
    }
    EXPECT_EQ(controller.GetDestsOfSource(1, {}).size(), 1u);
    EXPECT_TRUE(controller.GetDestsOfSource(3, {}).empty());
}

TEST(ModulationSlotsActivatedTest, DestinationEntriesCarryTheSlotBypass)
{
    TestParameterModel model;
    // Covers every slot parameter, 100 to 117. Destination 0 keeps neutral amounts, so its slots
    // stay out of the results although its source parameters get no items.
    for (std::int32_t id = 100; id < 118; ++id)
        model.mParameters[id].mValue = 0.5f;
    for (std::int32_t id = 112; id < 115; ++id)
    {
        model.mParameters[id].mItems = {"None", "A", "B", "C", "D"};
        model.mParameters[id].mValue = 0.0f;
    }
    ModulationSlotsParamController controller(&model, nullptr, ActivatedDeclaration(), 2, 4, 3);
    EXPECT_EQ(controller.AssignSource(2, 1), 109);
    // Assigning the same source again is not treated as a duplicate; it takes the next free slot.
    EXPECT_EQ(controller.AssignSource(2, 1), 110);
    const std::vector<DestinationEntry> entries = controller.GetDestsOfSource(2, {"A", "B"});
    ASSERT_EQ(entries.size(), 2u);
    // The second parameter is the bypass of the same slot: 115 + 0 for the first entry and 115 + 1
    // for the next.
    EXPECT_EQ(entries[0].mSecondParamId, 115);
    EXPECT_EQ(entries[1].mSecondParamId, 116);
    EXPECT_EQ(entries[1].mName, "B");
}

//==============================================================================
// Matrix layout

ParamListDeclaration MatrixDeclaration()
{
    // Each name beginning with "first-" gives the start of a block. With 3 sources and 4
    // destinations the amounts occupy 100 to 111 and the activations 200 to 211, while source
    // activations need one id per source, 300 to 302.
    return {{}, {"first-amount", "first-activated", "first-source-activated", "dest-names", "preset-loading"},
            {100, 200, 300, 400, 500}};
}

// Keeps every preset loading notification in order, so a test can check both the values and how
// many arrived.
class RecordingMatrixController : public ModulationMatrixParamController
{
public:
    using ModulationMatrixParamController::ModulationMatrixParamController;
    void OnPresetLoading(bool loading) override { mLoading.push_back(loading); }
    std::vector<bool> mLoading;
};

TEST(ModulationMatrixLayoutTest, IdsAreSourceFastestBlocksAndOutOfRangeIsLogged)
{
    struct Case
    {
        std::int32_t mFirst;
        std::int32_t mSource;
        std::int32_t mDest;
        std::int32_t mId;
        const char* mLog;
    };
    // The id is first + source + sources * destination, so source 3 on destination 2 of 8 sources
    // is 100 + 3 + 16 = 119. An unbound block gives -1 without logging, unlike a bad index. In the
    // last case 2147483630 + 31 is 14 above the largest 32-bit signed value, so it must be refused
    // and not wrap.
    const Case cases[] {
        {100, 3, 2, 119, nullptr},
        {100, 0, 0, 100, nullptr},
        {100, 7, 3, 131, nullptr},
        {-1, 3, 2, -1, nullptr},
        {100, 8, 0, -1, "ModulationMatrixParamController: out of range src index."},
        {100, -1, 0, -1, "ModulationMatrixParamController: out of range src index."},
        {100, 0, 4, -1, "ModulationMatrixParamController: out of range dest index."},
        {2147483630, 7, 3, -1, "ModulationMatrixParamController: matrix id out of range."},
    };
    TestParameterModel model;
    ModulationMatrixParamController controller(&model, nullptr, MatrixDeclaration(), 4, 8);
    for (const Case& c : cases)
    {
        // A new capture for each case keeps the counts below separate.
        LogCapture log({"param error"});
        EXPECT_EQ(controller.GetMatrixParamId(c.mFirst, c.mSource, c.mDest), c.mId);
        // Counts all parameter log lines, so an additional message fails the test even when the
        // expected one is present.
        EXPECT_EQ(log.Count("| param"), c.mLog != nullptr ? 1u : 0u) << log.AllLines();
        if (c.mLog != nullptr)
        {
            EXPECT_EQ(log.Count(c.mLog), 1u) << log.AllLines();
        }
    }
}

TEST(ModulationMatrixLayoutTest, TheRoleNamesAreFixedAndOthersRejected)
{
    TestParameterModel model;
    ModulationMatrixParamController controller(&model, nullptr, MatrixDeclaration(), 4, 3);
    // Each role has a fixed place in the table whatever was declared, and roles left out hold -1.
    // Code that indexes the table relies on these positions.
    EXPECT_EQ(controller.mParamIds, (std::vector<std::int32_t> {100, 200, -1, 300, 400, 500, -1}));
    // first-sidechain is a role of SourceEditorMatrixParamList but not of this controller, so it
    // is rejected by name.
    EXPECT_THAT(ThrownMessage([&] {
                    ModulationMatrixParamController bad(&model, nullptr, {{}, {"first-sidechain"}, {7}}, 4, 3);
                }),
                ::testing::HasSubstr(" : unsupported parameter first-sidechain"));
}

TEST(ModulationMatrixDestinationTest, ListsNamedVisibleNonNeutralDestinations)
{
    TestParameterModel model;
    // 3 sources x 4 destinations; destination 3 has no name, destination 1 is hidden.
    for (std::int32_t id = 100; id < 112; ++id)
        model.mParameters[id].mValue = 0.5f;
    // Source 1 gets a non-neutral amount on all four destinations, ids 101, 104, 107 and 110, so
    // whatever is missing from the result was dropped by name or visibility. The 0.2 shows that
    // amounts below neutral count too.
    model.mParameters[100 + 1 + 3 * 0].mValue = 0.7f;
    model.mParameters[100 + 1 + 3 * 1].mValue = 0.6f;
    model.mParameters[100 + 1 + 3 * 2].mValue = 0.2f;
    model.mParameters[100 + 1 + 3 * 3].mValue = 0.9f;
    model.mParameters[100 + 2 + 3 * 2].mValue = 0.9f;
    RecordingMatrixController controller(&model, nullptr, MatrixDeclaration(), 4, 3);

    const std::vector<DestinationEntry> entries =
        controller.GetDestsOfSource(1, {"Pitch", "Cutoff", "Pan"}, {0, 1, 0, 0});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].mAmountParamId, 101);
    // The activation id uses the same offset as the amount: 101 pairs with 201 and 107 with 207.
    EXPECT_EQ(entries[0].mSecondParamId, 201);
    EXPECT_EQ(entries[0].mName, "Pitch");
    EXPECT_EQ(entries[1].mAmountParamId, 107);
    EXPECT_EQ(entries[1].mSecondParamId, 207);
    EXPECT_EQ(entries[1].mDestination, 2);
    // An empty flag list hides nothing, so destination 1 returns. Destination 3 is still dropped
    // for want of a name, whereas the slot controller would make one up.
    EXPECT_EQ(controller.GetDestsOfSource(1, {"Pitch", "Cutoff", "Pan"}, {}).size(), 3u);
    EXPECT_EQ(controller.GetDestsOfSource(2, {"Pitch", "Cutoff", "Pan"}, {}).size(), 1u);

    LogCapture log({"param error"});
    EXPECT_TRUE(controller.GetDestsOfSource(3, {"Pitch", "Cutoff", "Pan"}, {}).empty());
    // The source is reported once for the whole query, not once for each of the four destinations.
    EXPECT_EQ(log.Count("ModulationMatrixParamController: out of range src index."), 1u) << log.AllLines();

    EXPECT_EQ(controller.GetSourceActivatedParamId(2), 302);
    EXPECT_EQ(controller.GetSourceActivatedParamId(3), -1);
    // With only the amount block declared, destinations are still listed, and the missing
    // activation ids read as -1.
    ModulationMatrixParamController bare(&model, nullptr, {{}, {"first-amount"}, {100}}, 4, 3);
    EXPECT_EQ(bare.GetSourceActivatedParamId(0), -1);
    EXPECT_EQ(bare.GetDestsOfSource(1, {"a", "b", "c"}, {})[0].mSecondParamId, -1);
}

TEST(ModulationMatrixDestinationTest, PresetLoadingChangesAreReported)
{
    TestParameterModel model;
    RecordingMatrixController controller(&model, nullptr, MatrixDeclaration(), 4, 3);
    model.HostChange(500, 1.0f);
    // A change to an amount must not reach the preset loading callback, so just the two changes of
    // 500 are recorded.
    model.HostChange(100, 1.0f);
    model.HostChange(500, 0.0f);
    EXPECT_EQ(controller.mLoading, (std::vector<bool> {true, false}));
}

class TestSourceMatrixList : public SourceEditorMatrixParamList
{
public:
    using SourceEditorMatrixParamList::SourceEditorMatrixParamList;
    // Left empty because these tests look at parameters and results, with no view to refresh.
    void UpdateViewFromModel(std::int32_t) override {}
};

TEST(ModulationMatrixSourceTest, SourcesOfADestinationWithActivationAndSidechain)
{
    TestParameterModel model;
    // 3 sources; current-mod-dest has 5 values, so 4 destinations.
    model.mParameters[700].mItems = {"None", "D0", "D1", "D2", "D3"};
    for (std::int32_t id = 100; id < 112; ++id)
        model.mParameters[id].mValue = 0.5f;
    for (std::int32_t id = 300; id < 312; ++id)
        model.mParameters[id].mItems = {"None", "S0", "S1", "S2"};
    model.mParameters[100 + 0 + 3 * 2].mValue = 0.9f; // source 0 on destination 2
    model.mParameters[100 + 2 + 3 * 2].mValue = 0.1f; // source 2 on destination 2
    model.mParameters[200 + 2 + 3 * 2].mValue = 0.0f; // deactivated
    model.mParameters[200 + 0 + 3 * 2].mValue = 1.0f;
    // Four items make three steps, so 0.5 falls at 1.5 and is taken as item 2. Item 0 is none,
    // which leaves source 1.
    model.mParameters[300 + 2 + 3 * 2].mValue = 0.5f; // sidechain source index 2: source 1
    // The destination count is given as 0, so the list takes it from the items of parameter 700,
    // leaving out the none entry: 5 - 1 = 4.
    TestSourceMatrixList list(&model, nullptr,
                              {{}, {"first-amount", "first-activated", "first-sidechain", "first-sidechain-amount", "current-mod-dest"},
                               {100, 200, 300, 400, 700}},
                              0, 3);
    EXPECT_EQ(list.GetNbDest(), 4u);

    // The second argument sets both which sources are considered and the order of the result.
    // Source 1 is skipped for its neutral amount, while source 2 is listed even though its
    // activation is off.
    const std::vector<ModulationAssignment> sources = list.GetSourcesOfDest(2, {2, 1, 0});
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].mSource, 2);
    EXPECT_EQ(sources[0].mAmountParamId, 108);
    EXPECT_EQ(sources[0].mSecondParamId, 208);
    ASSERT_TRUE(sources[0].mSidechain.has_value());
    EXPECT_EQ(sources[0].mSidechain->mSource, 1);
    // All blocks share one offset, here 2 + 3 * 2 = 8, giving 108, 208 and 408.
    EXPECT_EQ(sources[0].mSidechain->mAmountParamId, 408);
    EXPECT_EQ(sources[1].mSource, 0);
    EXPECT_FALSE(sources[1].mSidechain.has_value());
    EXPECT_EQ(list.GetSourcesOfDest(2, {1}).size(), 0u);

    EXPECT_FALSE(list.IsAssignmentActive(2, 2));
    EXPECT_TRUE(list.IsAssignmentActive(0, 2));

    model.mEvents.clear();
    EXPECT_EQ(list.AssignSource(1, 3), 110);
    list.RemoveAssignment(108);
    // One parameter binding is moved from id to id, and each rebind event names the old id and
    // then the new one. The starting 206 is left over from the IsAssignmentActive(0, 2) call
    // above, so adding or reordering calls before this point changes the expected text. Assigning
    // writes the amount alone and leaves the activation as it was.
    EXPECT_EQ(model.mEvents, (std::vector<std::string> {"rebind 206 110", "quiet 110 0.625000", "rebind 110 108",
                                                       "quiet 108 0.500000"}));

    LogCapture log({"param error"});
    model.mEvents.clear();
    EXPECT_EQ(list.AssignSource(3, 0), std::nullopt);
    EXPECT_EQ(list.AssignSource(0, 4), std::nullopt);
    // The range checks come before any rebind or write, so a refused call leaves no events.
    EXPECT_TRUE(model.mEvents.empty());
    EXPECT_EQ(log.Count("SourceEditorWithMatrix: out of range src index."), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("SourceEditorWithMatrix: out of range dest index."), 1u) << log.AllLines();
}

TEST(ModulationMatrixSourceTest, WithoutActivatedBlockEveryAssignmentIsActiveAndFirstAmountIsRequired)
{
    TestParameterModel model;
    // No current-mod-dest is declared here, so the destination count of 4 has to be passed in.
    TestSourceMatrixList list(&model, nullptr, {{}, {"first-amount"}, {100}}, 4, 3);
    EXPECT_TRUE(list.IsAssignmentActive(1, 1));
    // This class keeps first-amount in the last place of its table, whereas
    // ModulationMatrixParamController keeps it in the first.
    EXPECT_EQ(list.mParamIds.back(), 100);
    EXPECT_THAT(ThrownMessage([&] { TestSourceMatrixList bad(&model, nullptr, {{}, {"first-activated"}, {200}}, 4, 3); }),
                ::testing::HasSubstr("Missing required parameter 0."));
}

} // namespace
