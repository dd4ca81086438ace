// Assigning, moving and removing mapping targets, with undo and redo.

#include "MappingTestSupport.h"

#include "wrapperlib/src/Undo/IUndoSystemGetter.h"
#include "wrapperlib/src/Undo/UndoSystem.h"

#include <gtest/gtest.h>

namespace MappingTest
{
namespace
{

/** An undo history whose changes never merge and whose resumptions run at once. */
class FakeUndo : public Corvell::JuceCorvellLib::IUndoSystemGetter
{
public:
    // Each reading of the clock adds 10000000000 before returning, so the first one gives
    // 1010000000000 and the second 1020000000000, and two changes can't share a time.
    FakeUndo()
        : mUndo([this] { return mNow += 10000000000; },
                [](std::function<void()> task) {
                    // The task finishes before the call returns, which lets a test check the
                    // result straight after Undo() or Redo() without running a message loop.
                    task();
                    return true;
                })
    {
        mUndo.SetEnabled(true);
    }
    void AddUndoListener(Corvell::JuceCorvellLib::IUndoSystem::Listener*) override {}
    void RemoveUndoListener(Corvell::JuceCorvellLib::IUndoSystem::Listener*) override {}
    Corvell::JuceCorvellLib::IUndoSystem* GetUndoSystem() override { return &mUndo; }

    // Declared before mUndo because members are built in this order: the clock handed to mUndo
    // reads this value, so it must be set first.
    int64_t mNow = 1000000000000;
    UndoSystem mUndo;
};

// The base class builds the manager before mUndo exists, so the history is handed over in the
// constructor body rather than in an initializer.
class AssignFixture : public MappingFixture
{
public:
    AssignFixture() { mManager.SetUndoSystemGetter(&mUndo); }

    // Reads the target back from the mapping parameter as slot 0 sees it; -1 means that no target
    // is stored.
    int32_t StoredTarget(const std::string& mappingParam) const { return mManager.GetMappedTargetIdOfParam(mHost.SId(mappingParam), 0); }
    // The macro number counts from 1 but the position from 0: Assign(1, id, 0) fills
    // Macro1_Mapped1 and Assign(1, id, 1) fills Macro1_Mapped2.
    void Assign(int macro, int32_t target, int position)
    {
        // A target of -1 becomes 0xFFFFFFFF in the cast, which is how a test clears a mapping.
        mManager.SetMapping(mHost.Id("__Macro" + std::to_string(macro)), static_cast<uint32_t>(target), position);
    }

    FakeUndo mUndo;
};

TEST(ParamMappingMgrAssign, NewMacroMappingStartsAtFullAmountOverTheWholeRange)
{
    AssignFixture f;
    f.mHost.Put("Cutoff", 0.4f);
    // Amount and minimum start away from the expected 1 and 0, so the checks below prove that
    // assigning resets them instead of finding them right by chance.
    f.mHost.Put("Amount1_1", 0.2f);
    f.mHost.Put("Min1_1", 0.3f);
    f.Assign(1, f.mHost.SId("Cutoff"), 0);

    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), f.mHost.SId("Cutoff"));
    // The target is held twice, in the mapping parameter and in the family state of the slot, and
    // both must name the same id.
    EXPECT_EQ(f.mManager.GetSlot(0).families.at("Macro1_Mapped").targetIds[0], f.mHost.SId("Cutoff"));
    EXPECT_FLOAT_EQ(f.mHost.Get("Min1_1"), 0.0f);
    // With this maximum and the minimum of 0, the amount comes to (1 - 0 + 1) / 2 = 1.
    EXPECT_FLOAT_EQ(f.mHost.Get("Max1_1"), 1.0f);
    // (max - min + 1) / 2: the encoded full positive amount.
    EXPECT_FLOAT_EQ(f.mHost.Get("Amount1_1"), 1.0f);
    // Identity curve: the only mapping moves the macro to where the curve gives the target's value.
    EXPECT_FLOAT_EQ(f.mHost.Get("__Macro1"), 0.4f);
    // The macro has moved to the target; the target must not jump when it is mapped.
    EXPECT_FLOAT_EQ(f.mHost.Get("Cutoff"), 0.4f);
    EXPECT_TRUE(f.mManager.AreMappingsModified());
}

TEST(ParamMappingMgrAssign, UndoRestoresThePreviousTargetAndRedoAppliesItAgain)
{
    AssignFixture f;
    f.Assign(1, f.mHost.SId("Cutoff"), 0);
    f.Assign(1, f.mHost.SId("Resonance"), 0);
    ASSERT_EQ(f.StoredTarget("Macro1_Mapped1"), f.mHost.SId("Resonance"));
    // An assignment also writes range, amount and macro value, yet two assignments give two
    // transactions, so those writes belong to the same undo step.
    ASSERT_EQ(f.mUndo.mUndo.GetTransactionCount(), 2);

    ASSERT_TRUE(f.mUndo.mUndo.Undo());
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), f.mHost.SId("Cutoff"));
    ASSERT_TRUE(f.mUndo.mUndo.Undo());
    // The first assignment replaced an empty mapping, so undoing it has to bring back -1 and not
    // merely an earlier target.
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), -1);
    // Undoing records nothing new.
    EXPECT_EQ(f.mUndo.mUndo.GetTransactionCount(), 2);

    ASSERT_TRUE(f.mUndo.mUndo.Redo());
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), f.mHost.SId("Cutoff"));
    ASSERT_TRUE(f.mUndo.mUndo.Redo());
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), f.mHost.SId("Resonance"));
}

TEST(ParamMappingMgrAssign, UndoLabelNamesSourceOldAndNewTarget)
{
    AssignFixture f;
    f.Assign(1, f.mHost.SId("Cutoff"), 0);
    const std::string label = f.mUndo.mUndo.GetTransactionName(1);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the label begins with the source.
    EXPECT_EQ(label.rfind("__Macro1 shown : ", 0), 0u) << label;
    EXPECT_NE(label.find(" --> "), std::string::npos) << label;
    EXPECT_NE(label.find("Cutoff"), std::string::npos) << label;
}

TEST(ParamMappingMgrAssign, SameTargetRecordsNoUndoStep)
{
    AssignFixture f;
    f.Assign(1, f.mHost.SId("Cutoff"), 0);
    // The stored target already equals the requested one, so this call must leave the history at
    // one step.
    f.Assign(1, f.mHost.SId("Cutoff"), 0);
    EXPECT_EQ(f.mUndo.mUndo.GetTransactionCount(), 1);
}

TEST(ParamMappingMgrAssign, TargetOfAnotherMacroIsTakenFromIt)
{
    AssignFixture f;
    f.Assign(2, f.mHost.SId("Cutoff"), 0);
    ASSERT_EQ(f.StoredTarget("Macro2_Mapped1"), f.mHost.SId("Cutoff"));
    // A target belongs to one macro at a time: giving it to macro 1 must also empty the mapping of
    // macro 2, or both would drive the same parameter.
    f.Assign(1, f.mHost.SId("Cutoff"), 1);
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped2"), f.mHost.SId("Cutoff"));
    EXPECT_EQ(f.StoredTarget("Macro2_Mapped1"), -1);
}

TEST(ParamMappingMgrAssign, RemovedTargetKeepsItsValue)
{
    AssignFixture f;
    f.mHost.Put("Cutoff", 0.6f);
    f.Assign(1, f.mHost.SId("Cutoff"), 0);
    // Clearing the mapping leaves the parameter where it was; it doesn't fall back to a default or
    // to the start of the range.
    f.Assign(1, -1, 0);
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), -1);
    EXPECT_FLOAT_EQ(f.mHost.Get("Cutoff"), 0.6f);
}

TEST(ParamMappingMgrAssign, PositionsBeyondTheSourceOrUnknownSourcesChangeNothing)
{
    AssignFixture f;
    // The count is taken after the fixture is built, so writes made during setup don't count
    // against the calls below.
    const size_t writes = f.mHost.mWrites.size();
    // Positions run from 0 to kMappingsPerMacro - 1, so this is the first one out of range.
    f.Assign(1, f.mHost.SId("Cutoff"), kMappingsPerMacro);
    f.mManager.SetMapping(f.mHost.Id("Cutoff"), f.mHost.Id("Drive"), 0);
    // A macro has several mappings: "no position" is ambiguous.
    f.Assign(1, f.mHost.SId("Cutoff"), -1);
    EXPECT_EQ(f.mHost.mWrites.size(), writes);
    EXPECT_EQ(f.mUndo.mUndo.GetTransactionCount(), 0);
}

struct TargetSlotCase
{
    const char* name;
    // The slot the mapping is treated as belonging to, or kDestSlotAny for one that isn't tied to
    // a slot.
    int32_t mappingSlot;
    // A global id: 1000005 is parameter 5 of slot 1, and 5 is parameter 5 of slot 0.
    int32_t target;
    int32_t stored; ///< -1: refused, the parameter keeps -1
};

class SetMappingTargetSlots : public ::testing::TestWithParam<TargetSlotCase>
{
};

TEST_P(SetMappingTargetSlots, StoresTheIndexRelativeToTheSlotOrRefuses)
{
    const TargetSlotCase& c = GetParam();
    MappingFixture f;
    // A copy, so the call below updates this state while the family in the manager's own slot
    // stays as it was.
    MappingFamilyState state = f.mManager.GetSlot(0).families.at("Macro1_Mapped");
    const int32_t param = f.mHost.SId("Macro1_Mapped1");
    f.mManager.SetMappingTarget(param, c.mappingSlot, c.target, state, 0);
    // Reading with kDestSlotAny gives the stored number without turning it into a global id, so
    // the relative index itself can be compared.
    EXPECT_EQ(f.mManager.GetMappedTargetIdOfParam(param, kDestSlotAny), c.stored);
    // The state keeps the global id even where the parameter holds a relative one: for
    // OwnPartTarget the parameter stores 5 and the state 1000005. A refusal leaves -1 in both.
    EXPECT_EQ(state.targetIds[0], c.stored == -1 ? -1 : c.target);
}

// A mapping of slot 2 may point into slot 0 but not into slot 1, so 5 is stored and 1000005 is
// refused. For a mapping of slot 1, 1000005 shrinks to 5. Without a slot nothing can be taken off,
// so 2000005 stays whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetMappingTargetSlots,
    ::testing::Values(TargetSlotCase { "PartTargetForOtherPart", 2, 1000005, -1 },
                      TargetSlotCase { "MainTargetForAnyPart", 2, 5, 5 },
                      TargetSlotCase { "OwnPartTarget", 1, 1000005, 5 },
                      TargetSlotCase { "GlobalIdForAnySlot", kDestSlotAny, 2000005, 2000005 },
                      TargetSlotCase { "ClearedTarget", 1, -1, -1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParamMappingMgrAssign, AssignToSelectedMacroUsesTheFirstTrailingFreePosition)
{
    AssignFixture f;
    // Position 1 is the last one used, so the next mapping belongs at position 2, which is
    // Macro1_Mapped3.
    f.Assign(1, f.mHost.SId("Cutoff"), 1);
    f.mManager.AssignParamToSelectedMacro(f.mHost.Id("Resonance"));
    // Position 0 is free but lies before a used one: the new mapping goes after it.
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped3"), f.mHost.SId("Resonance"));
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), -1);
    EXPECT_EQ(f.mManager.GetAssignSource(), f.mHost.SId("__Macro1"));

    // A target the macro has already only selects it.
    const auto count = f.mUndo.mUndo.GetTransactionCount();
    f.mManager.AssignParamToSelectedMacro(f.mHost.Id("Cutoff"));
    EXPECT_EQ(f.mUndo.mUndo.GetTransactionCount(), count);
}

TEST(ParamMappingMgrAssign, AssignToFullMacroDoesNothing)
{
    AssignFixture f;
    // Filling just the last position makes the macro count as full: the search looks behind the
    // last used position and doesn't go back to the free ones before it.
    f.Assign(1, f.mHost.SId("Drive"), kMappingsPerMacro - 1);
    const auto count = f.mUndo.mUndo.GetTransactionCount();
    f.mManager.AssignParamToSelectedMacro(f.mHost.Id("Cutoff"));
    EXPECT_EQ(f.mUndo.mUndo.GetTransactionCount(), count);
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), -1);
}

TEST(ParamMappingMgrAssign, GenerateDefaultMacrosRefusesAnIndexBeyondTheMacros)
{
    MappingFixture f;
    EXPECT_FALSE(f.mManager.GenerateDefaultMacros(1, 2));
    EXPECT_TRUE(f.mManager.GenerateDefaultMacros(1, 1));
    EXPECT_EQ(f.mManager.GetCurrentSlot(), 0);
}

TEST(ParamMappingMgrAssign, GenerateDefaultMacrosNamesTheMacros)
{
    MappingFixture f;
    ASSERT_TRUE(f.mManager.GenerateDefaultMacros(1));
    // The text is built from pointer and size because the stored bytes need not end in a zero.
    const auto text = [&](const std::string& name) {
        uint32_t size = 0;
        const auto* bytes = static_cast<const char*>(f.mHost.Param(f.mHost.Id(name)).mValue.GetData(size));
        return std::string(bytes, size);
    };
    EXPECT_EQ(text("Macro1_Name"), "Brightness");
    EXPECT_EQ(text("Macro2_Name"), "Timbre");
}

TEST(ParamMappingMgrAssign, FixMacroValuesRemapsOnlyBrokenRanges)
{
    AssignFixture f;
    f.Assign(1, f.mHost.SId("Cutoff"), 0);
    // A freshly assigned mapping has the range 0 to 1, so there is nothing to repair and the call
    // reports false.
    EXPECT_FALSE(f.mManager.FixMacroValues(0, 0));

    // A minimum below 0 makes the range broken. The repair puts it back to 0 and keeps the mapping
    // on its target.
    f.mHost.Put("Min1_1", -0.5f);
    EXPECT_TRUE(f.mManager.FixMacroValues(0, 0));
    EXPECT_FLOAT_EQ(f.mHost.Get("Min1_1"), 0.0f);
    EXPECT_EQ(f.StoredTarget("Macro1_Mapped1"), f.mHost.SId("Cutoff"));
}

} // namespace
} // namespace MappingTest
