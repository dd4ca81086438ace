/*
 * Checks how macro values reach their targets, both through the host writes of the message thread
 * and through the value lists computed for the audio thread. A target's value is its stored base
 * plus, for each macro on it, the envelope's output times the bipolar amount, clamped to 0..1. The
 * tests set up mappings and host values first, then call the manager and read back values, write
 * origins, gestures and stored bases. Further tests cover mirrors, edits of a mapping's range,
 * macro names and linked parameters.
 */
#include "tests/wrapperlib/Macros/MappingTestSupport.h"

#include "wrapperlib/src/Macros/MappingChangeOrigin.h"

#include <gtest/gtest.h>

using namespace MappingTest;

namespace
{

using Points = std::vector<std::pair<float, float>>;
const Points kIdentity { { 0.0f, 0.0f }, { 1.0f, 1.0f } };
// Rises to 1 at the middle and falls to 0.2 at the end, so a case can tell the two segments apart:
// 0.25 gives 0.5 and 0.75 gives 0.6.
const Points kPeak { { 0.0f, 0.0f }, { 0.5f, 1.0f }, { 1.0f, 0.2f } };

struct MacroCase
{
    const char* label;
    const char* target;
    // The amount as the parameter stores it, 0 to 1; the bipolar amount is 2 * value - 1, so 0.5
    // means no effect and 0 means full negative.
    float amountValue;
    Points envelope;
    float macro;
    float base;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the label in place of the raw bytes
// of the struct.
void PrintTo(const MacroCase& c, std::ostream* os)
{
    *os << c.label;
}

/** Macro 1 drives the case's target through mapping 1 and Resonance (identity, full amount,
    base 0) through mapping 2. */
class MacroTargetsTest : public testing::TestWithParam<MacroCase>
{
protected:
    // Both threads' tests start from this same state, so one table of expected values serves them
    // both.
    void Arrange(MappingFixture& f)
    {
        const MacroCase& c = GetParam();
        f.MapMacro(1, 1, c.target, c.amountValue);
        f.SetEnvelope(1, 1, c.envelope);
        f.MapMacro(1, 2, "Resonance", 1.0f);
        f.mHost.Put(c.target, c.base);
        // The min-value parameter follows the base, as the companion writes keep it.
        f.mHost.Put("Min1_1", c.base);
        // With base 0, full amount and the identity curve, Resonance must end at the macro's own
        // value. That shows the second mapping is served as well as the first.
        f.mHost.Put("Resonance", 0.0f);
    }
};

TEST_P(MacroTargetsTest, MessageThreadSetsEveryTarget)
{
    const MacroCase& c = GetParam();
    MappingFixture f;
    Arrange(f);
    f.mManager.SetMacroValue(f.mHost.SId("__Macro1"), ParamValue(c.macro));
    EXPECT_NEAR(f.mHost.Get(c.target), c.expected, 1e-5f);
    EXPECT_NEAR(f.mHost.Get("Resonance"), c.macro, 1e-5f);
    EXPECT_FLOAT_EQ(f.mHost.Get("__Macro1"), c.macro);
    // The macro's own write carries the manager's origin, which tells it apart from a change by
    // the host or the editor.
    EXPECT_EQ(f.mHost.LastWrite(f.mHost.Id("__Macro1"))->origin, MappingChangeOrigin::kOwnWork);
    ASSERT_TRUE(f.mManager.FindBaseValue(f.mHost.SId(c.target)).has_value());
    // The stored base must stay what it was before the macro moved. Were the sum stored instead,
    // each further move would add to the last result.
    EXPECT_FLOAT_EQ(*f.mManager.FindBaseValue(f.mHost.SId(c.target)), c.base);
    EXPECT_TRUE(f.mManager.AreMappingsModified());
}

TEST_P(MacroTargetsTest, AudioThreadComputesTheSameFromTheSnapshot)
{
    const MacroCase& c = GetParam();
    MappingFixture f;
    Arrange(f);
    // Arrange ends with plain host writes, so the snapshot is published after them and before the
    // audio-side call.
    f.mManager.PublishProcessSnapshot();
    std::vector<MappedValue> out;
    // The caller owns both buffers and reserves their room up front. Two results fit easily in 16,
    // so the full flag checked at the end must stay clear.
    out.reserve(16);
    std::vector<uint64_t> scratch;
    scratch.reserve(16);
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), c.macro, out, scratch);
    ASSERT_EQ(out.size(), 2u);
    // Results are matched by target id, so this test does not rely on their order.
    for (const MappedValue& mapped : out)
    {
        if (mapped.mTargetId == f.mHost.SId(c.target))
            EXPECT_NEAR(mapped.mValue, c.expected, 1e-5f);
        else
            EXPECT_NEAR(mapped.mValue, c.macro, 1e-5f) << mapped.mTargetId;
    }
    EXPECT_FALSE(f.mManager.ExchangeAudioListFull());
}

// Worked through, "range 0.2 to 0.6" has the bipolar amount 2 * 0.7 - 1 = 0.4, giving 0.2 + 0.5 *
// 0.4 = 0.4. In "peak falling", 0.75 lies midway between the points at 1.0 and 0.2, giving 0.6.
// The two-step case reaches the same 0.6, but the switch can only show a step, so 1 is expected.
INSTANTIATE_TEST_SUITE_P(
    Curves, MacroTargetsTest,
    testing::Values(MacroCase { "identity full amount", "Cutoff", 1.0f, kIdentity, 0.3f, 0.2f, 0.5f },
                    MacroCase { "amount at centre does nothing", "Cutoff", 0.5f, kIdentity, 0.9f, 0.2f, 0.2f },
                    MacroCase { "negative amount", "Cutoff", 0.0f, kIdentity, 0.3f, 0.5f, 0.2f },
                    MacroCase { "range 0.2 to 0.6", "Cutoff", 0.7f, kIdentity, 0.5f, 0.2f, 0.4f },
                    MacroCase { "clamped to one", "Cutoff", 1.0f, kIdentity, 0.8f, 0.5f, 1.0f },
                    MacroCase { "clamped to zero", "Cutoff", 0.0f, kIdentity, 0.8f, 0.5f, 0.0f },
                    MacroCase { "peak rising", "Cutoff", 1.0f, kPeak, 0.25f, 0.0f, 0.5f },
                    MacroCase { "peak falling", "Cutoff", 1.0f, kPeak, 0.75f, 0.0f, 0.6f },
                    MacroCase { "peak at the end", "Cutoff", 1.0f, kPeak, 1.0f, 0.0f, 0.2f },
                    MacroCase { "two-step target steps", "Switch", 1.0f, kPeak, 0.75f, 0.0f, 1.0f }));

TEST(MacroValues, TwoMacrosOnOneTargetAdd)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", 1.0f);
    f.MapMacro(2, 3, "Cutoff", 0.25f); // bipolar -0.5
    f.mHost.Put("Cutoff", 0.4f);
    f.mHost.Put("__Macro2", 0.2f);
    f.mManager.SetMacroValue(f.mHost.SId("__Macro1"), ParamValue(0.5f));
    // Macro 1 adds 0.5 * 1 and macro 2 adds 0.2 * -0.5 to the base of 0.4, making 0.8. The sum
    // checked next leaves the base out: 0.5 - 0.1 = 0.4.
    EXPECT_NEAR(f.mHost.Get("Cutoff"), 0.4f + 0.5f - 0.1f, 1e-5f);
    EXPECT_NEAR(f.mManager.GetMappedValueSum(f.mHost.Id("Cutoff")), 0.4f, 1e-5f) << "audio-side sum";
}

/** Counts the recomputes and stops following them past a bound, so a runaway shows as a count. */
class CountingMappings : public TestableMappings
{
public:
    using TestableMappings::TestableMappings;
    // Calls the manager makes to itself come through this override too, so nested recomputes are
    // counted. Past the bound the base is no longer called, which ends a recursion that would
    // otherwise go on.
    void RecomputeTarget(int32_t changeType, int32_t targetId, const ParamValue& base) override
    {
        if (++mRecomputes <= kRunaway)
            TestableMappings::RecomputeTarget(changeType, targetId, base);
    }
    static constexpr int kRunaway = 100000;
    int mRecomputes = 0;
};

TEST(MacroValues, PartMacroMappedOntoItselfIsRecomputedOnce)
{
    FakeHost host;
    // The part's key must be in place before the loop below hands it to InitializeSlot.
    host.mKeys[1] = kPartKey;
    CountingMappings mappings(host);
    mappings.GetFamilyDefs() = FixtureFamilies();
    mappings.Initialize(nullptr, kMainKey);
    for (const uint32_t slot : { 0u, 1u })
    {
        ASSERT_TRUE(mappings.InitializeSlot(static_cast<int32_t>(slot), host.mKeys[slot]));
        mappings.SwapSlotMappings(slot);
    }
    // Every mapping of the part's macro names the macro itself, as a preset's mapping values may.
    const int32_t macro = host.SId("__Macro1", 1);
    // Parameter names count the mappings from 1, while GetNthMappingTarget below counts from 0, so
    // the last one is kMappingsPerMacro - 1.
    for (int k = 1; k <= kMappingsPerMacro; ++k)
        host.SetParamValueFromAnyThread(MappingChangeOrigin::kProgram, host.Id("Macro1_Mapped" + std::to_string(k), 1),
                                        IntData(macro));
    // Starts at -1, so the comparison with the macro's id also shows that the target was filled
    // in.
    int32_t target = -1;
    ASSERT_TRUE(mappings.GetNthMappingTarget(macro, target, kMappingsPerMacro - 1));
    ASSERT_EQ(target, macro);

    // The setup's writes may have caused recomputes of their own; only the call below is to be
    // counted. The expected 1 is that call itself, with none nested in it.
    mappings.mRecomputes = 0;
    mappings.RecomputeTarget(MappingChangeOrigin::kProgram, macro, ParamValue(0.5f));
    EXPECT_EQ(mappings.mRecomputes, 1) << "each mapping led back into the macro being recomputed";
}

TEST(MacroValues, RecomputeWithOwnOriginDoesNotSendTheTargetAsMapped)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", 1.0f);
    f.mHost.Put("__Macro1", 0.25f);
    // The base is 0.5 and the macro adds 0.25, giving 0.75. With the manager's own origin the
    // write keeps that origin and opens no gesture.
    f.mManager.RecomputeTarget(MappingChangeOrigin::kOwnWork, f.mHost.SId("Cutoff"), ParamValue(0.5f));
    EXPECT_FLOAT_EQ(f.mHost.Get("Cutoff"), 0.75f);
    EXPECT_EQ(f.mHost.LastWrite(f.mHost.Id("Cutoff"))->origin, MappingChangeOrigin::kOwnWork);
    EXPECT_TRUE(f.mHost.mGestures.empty());
    EXPECT_FLOAT_EQ(f.mHost.Get("Min1_1"), 0.5f) << "companions follow: min takes the base";
    // The maximum is 0.5 + 1.0 and is kept above 1. Clamping it would lose the amount, which is
    // worked out from the distance between the two ends.
    EXPECT_FLOAT_EQ(f.mHost.Get("Max1_1"), 1.5f) << "max is base plus the bipolar amount";
}

TEST(MacroValues, RecomputeFromTheEditorSendsTheTargetInAGesture)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", 1.0f);
    f.mHost.Put("__Macro1", 0.25f);
    f.mManager.RecomputeTarget(MappingChangeOrigin::kEditor, f.mHost.SId("Cutoff"), ParamValue(0.5f));
    // The same recompute as in the test before, but asked for by the editor: the target is now
    // written as mapped and inside a gesture.
    EXPECT_EQ(f.mHost.LastWrite(f.mHost.Id("Cutoff"))->origin, MappingChangeOrigin::kMapped);
    const int32_t id = f.mHost.SId("Cutoff");
    // The log marks a gesture's start with the id and its end with -id - 1, which stays distinct
    // even for id 0.
    EXPECT_EQ(f.mHost.mGestures, (std::vector<int32_t> { id, -id - 1 }));
}

TEST(MacroValues, RebaseDerivesTheBaseFromANewTotal)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", 1.0f);
    f.mHost.Put("__Macro1", 0.25f);
    // The new total 0.1 less the macro's 0.25 leaves a base of -0.15. Kept negative, it gives 0.1
    // again when the macro is added; clamped to 0 it would give 0.25.
    f.mManager.RebaseTarget(MappingChangeOrigin::kHost, f.mHost.SId("Cutoff"), ParamValue(0.1f));
    EXPECT_FLOAT_EQ(*f.mManager.FindBaseValue(f.mHost.SId("Cutoff")), 0.1f - 0.25f) << "stored unclamped";
}

TEST(MacroValues, SingleMappingSourceIsNoMacro)
{
    MappingFixture f;
    // The fixture's setup may already have written, so the count is compared with its value here
    // and not with zero.
    const size_t writes = f.mHost.mWrites.size();
    f.mManager.SetMacroValue(f.mHost.SId("Mirror0"), ParamValue(0.5f));
    EXPECT_EQ(f.mHost.mWrites.size(), writes);
}

TEST(MacroValues, MirrorShowsTheBaseOfItsTarget)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", 1.0f);
    // Makes Mirror0 a single mapping onto Cutoff, which macro 1 drives as well.
    f.SetSingleTarget("__Mapped__", "__Mapped__0", f.mHost.SId("Cutoff"), f.mHost.SId("Cutoff"));
    f.mHost.Put("__Macro1", 0.25f);
    // The mirror gets the base alone, 0.3, while the target gets 0.3 + 0.25 = 0.55.
    f.mManager.RecomputeTarget(MappingChangeOrigin::kProgram, f.mHost.SId("Cutoff"), ParamValue(0.3f));
    EXPECT_FLOAT_EQ(f.mHost.Get("Mirror0"), 0.3f);
    EXPECT_FLOAT_EQ(f.mHost.Get("Cutoff"), 0.55f);

    std::vector<MappedValue> out;
    out.reserve(8);
    std::vector<uint64_t> scratch;
    scratch.reserve(8);
    // With the macro at 0.5 the target becomes 0.3 + 0.5 = 0.8 and the mirror stays at the base.
    // Unlike the table tests, the checks here fix the order: target first, then its mirror.
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("__Macro1"), 0.5f, out, scratch);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].mTargetId, f.mHost.SId("Cutoff"));
    EXPECT_FLOAT_EQ(out[0].mValue, 0.8f);
    EXPECT_EQ(out[1].mTargetId, f.mHost.SId("Mirror0"));
    EXPECT_FLOAT_EQ(out[1].mValue, 0.3f);

    // The mirror moving on the audio thread gives the target its value as base.
    f.mManager.ApplyMappingsToBlock(f.mHost.Id("Mirror0"), 0.1f, out, scratch);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0].mTargetId, f.mHost.SId("Cutoff"));
    // The macro's share is 0.25, the value the host holds, and not the 0.5 passed for the earlier
    // block. The list is reused without clearing, so the call must fill it from the start.
    EXPECT_FLOAT_EQ(out[0].mValue, 0.1f + 0.25f);
    EXPECT_EQ(f.mManager.FindMappingForValue(f.mHost.Id("Cutoff")), f.mHost.Id("Mirror0"));
}

TEST(MacroValues, EditingTheMinimumSetsAmountAndRecomputesFromIt)
{
    MappingFixture f;
    f.MapMacro(1, 1, "Cutoff", 1.0f);
    f.mHost.Put("__Macro1", 0.5f);
    f.mHost.Put("Min1_1", 0.2f);
    f.mHost.Put("Max1_1", 0.6f);
    // Only the id is passed, so the new ends must be in the host before this call. The amount
    // becomes (0.6 - 0.2 + 1) / 2 = 0.7, and the target 0.2 + 0.5 * 0.4 = 0.4 with the minimum as
    // its new base.
    f.mManager.OnMappingParamEdited(MappingChangeOrigin::kEditor, f.mHost.SId("Min1_1"));
    EXPECT_NEAR(f.mHost.Get("Amount1_1"), 0.7f, 1e-6f);
    EXPECT_NEAR(f.mHost.Get("Cutoff"), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(*f.mManager.FindBaseValue(f.mHost.SId("Cutoff")), 0.2f);

    f.mHost.Put("Max1_1", 0.8f);
    // Moving the maximum leaves the base at 0.2: the amount becomes (0.8 - 0.2 + 1) / 2 = 0.8 and
    // the target 0.2 + 0.5 * 0.6 = 0.5.
    f.mManager.OnMappingParamEdited(MappingChangeOrigin::kEditor, f.mHost.SId("Max1_1"));
    EXPECT_NEAR(f.mHost.Get("Amount1_1"), 0.8f, 1e-6f);
    EXPECT_NEAR(f.mHost.Get("Cutoff"), 0.5f, 1e-5f) << "recomputed from the stored base";
}

TEST(MacroValues, PropagatedSingleSourceMovesItsTargetWithUndo)
{
    MappingFixture f;
    f.SetSingleTarget("__Mapped__", "__Mapped__0", f.mHost.SId("Drive"), f.mHost.SId("Drive"));
    // A single mapping passes its value on unscaled, so 0.6 becomes both the target's value and
    // its base. The undo record names the target, not the mirror that was moved.
    f.mManager.PropagateSourceValue(MappingChangeOrigin::kEditor, f.mHost.SId("Mirror0"), ParamValue(0.6f));
    EXPECT_FLOAT_EQ(f.mHost.Get("Drive"), 0.6f);
    EXPECT_EQ(f.mHost.mUndoRecords, std::vector<uint32_t> { f.mHost.Id("Drive") });
    EXPECT_FLOAT_EQ(*f.mManager.FindBaseValue(f.mHost.SId("Drive")), 0.6f);
}

TEST(MacroValues, MacroNameChangeRenamesTheMacro)
{
    MappingFixture f;
    // Before a name is set, the display name comes from the parameter itself.
    EXPECT_EQ(f.mManager.GetMappingDisplayName(f.mHost.SId("__Macro2"), false), "__Macro2 shown");
    f.mHost.Put(f.mHost.Id("Macro2_Name"), TextData("Bright"));
    f.mManager.OnMacroNameChanged(f.mHost.SId("Macro2_Name"));
    // Names are held from index 0, so macro 2 is entry 1.
    EXPECT_EQ(f.mManager.GetSlot(0).macroNames[1], "Bright");
    EXPECT_EQ(f.mManager.GetMappingDisplayName(f.mHost.SId("__Macro2"), false), "Bright");
    EXPECT_EQ(f.mHost.mDisplayNames[f.mHost.Id("__Macro2")], "Bright");

    // While slot events are blocked, the host's parameter can change to "Dark" but the slot keeps
    // the name it had.
    f.mManager.SetSlotEventsBlocked(true);
    f.mHost.Put(f.mHost.Id("Macro2_Name"), TextData("Dark"));
    f.mManager.OnMacroNameChanged(f.mHost.SId("Macro2_Name"));
    EXPECT_EQ(f.mManager.GetSlot(0).macroNames[1], "Bright");
}

struct LinkCase
{
    const char* label;
    const char* name;
    // The value Drive must hold for the link to act; -1 sets no condition. A failed first
    // condition stops the second link too, while ifValue2 holds back the second alone.
    float ifValue;
    float ifValue2;
    float drive;
    float resonance;
    float expectedDrive;
    float expectedResonance;
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParamLinkTest : public testing::TestWithParam<LinkCase>
{
};

TEST_P(ParamLinkTest, MovedTargetSetsItsLinkedParameters)
{
    const LinkCase& c = GetParam();
    MappingFixture f;
    ParamLink link;
    link.name = c.name;
    link.linkedParam = "Drive";
    link.linkedValue = 0.7f;
    link.linkedIfValue = c.ifValue;
    link.linkedParam2 = "Resonance";
    link.linkedValue2 = 0.9f;
    link.linkedIfValue2 = c.ifValue2;
    f.mManager.GetInstrumentData()[kMainKey].links = { link };
    f.mHost.Put("Drive", c.drive);
    f.mHost.Put("Resonance", c.resonance);
    // Links are looked up by the name of the parameter that moved, here Cutoff, so the case whose
    // link is named "Drive" must leave both values as they were.
    f.mManager.ApplyParamLinks(f.mHost.SId("Cutoff"));
    EXPECT_FLOAT_EQ(f.mHost.Get("Drive"), c.expectedDrive);
    EXPECT_FLOAT_EQ(f.mHost.Get("Resonance"), c.expectedResonance);
}

// The second and third cases differ only in Drive's starting value, 0.5 against 0.2, which shows
// that the first condition is compared with the linked parameter's current value.
INSTANTIATE_TEST_SUITE_P(
    Links, ParamLinkTest,
    testing::Values(LinkCase { "always", "Cutoff", -1.0f, -1.0f, 0.2f, 0.1f, 0.7f, 0.9f },
                    LinkCase { "condition holds", "Cutoff", 0.5f, -1.0f, 0.5f, 0.1f, 0.7f, 0.9f },
                    LinkCase { "condition fails: neither link", "Cutoff", 0.5f, -1.0f, 0.2f, 0.1f, 0.2f, 0.1f },
                    LinkCase { "second condition fails", "Cutoff", -1.0f, 0.3f, 0.2f, 0.1f, 0.7f, 0.1f },
                    LinkCase { "another parameter's link", "Drive", -1.0f, -1.0f, 0.2f, 0.1f, 0.2f, 0.1f }));

TEST(MacroValues, BaseValueHelpersAppendOnceAndOverwrite)
{
    ParamMappingMgr manager;
    EXPECT_FLOAT_EQ(manager.GetOrAddBaseValue(7, 0.25f), 0.25f);
    // An id already present keeps its value: the 0.75 is ignored and 0.25 comes back.
    EXPECT_FLOAT_EQ(manager.GetOrAddBaseValue(7, 0.75f), 0.25f);
    // Setting overwrites the entry of id 7 in place and appends one for id 9, so two entries
    // remain and the first is still that of id 7.
    manager.SetBaseValue(7, 0.5f);
    manager.SetBaseValue(9, 0.1f);
    ASSERT_EQ(manager.GetBaseValues().size(), 2u);
    EXPECT_FLOAT_EQ(manager.GetBaseValues()[0].value, 0.5f);
    manager.RemoveBaseValue(7);
    EXPECT_FALSE(manager.FindBaseValue(7).has_value());
    EXPECT_TRUE(manager.FindBaseValue(9).has_value());
}

} // namespace
