// A host edit of a parameter that a macro drives comes back as an edit of the macro: that
// echo is not a step of its own, the macro's next edit is.

#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Corvell::WrapperLib;
using namespace KeystrandTest;

namespace
{

// Runs edits of a macro and its target through a controller and counts the undo steps they leave.
// SkipBench registers a two-parameter instrument, installs a mapping manager that names the macro
// as the target's source, and loads slot 0. Its Edit moves the test clock, records the change and
// then writes the value, and both tests are sequences of such edits made on the message thread.
constexpr int32_t kSkipInstrumentKey = 9578;
constexpr int64_t kMs = 1000000;
constexpr uint32_t kEditorSource = 13;

enum Index : uint32_t
{
    kTarget,
    kMacro
};

void RegisterSkipInstrument()
{
    // Both tests build a bench, so one process can come here twice with the same key; the early
    // return keeps the two descriptors from being added again.
    if (!RegisterInstrument(kSkipInstrumentKey))
        return;
    auto& table = *FindInstrumentParamDesc(kSkipInstrumentKey);
    ParameterDescriptor& target = AddVstDescriptor(table, "Target", kTarget);
    target.mFlags = ParamFlags::kSavedInPreset;
    target.mMappingRoles = ParamFlags::kMappingRoleMappable;
    target.mDefaultValue = ParamValue(0.0f);
    ParameterDescriptor& macro = AddVstDescriptor(table, "Macro", kMacro);
    macro.mFlags = ParamFlags::kSavedInPreset;
    macro.mDefaultValue = ParamValue(0.0f);
}

/** The macro drives the target. */
class MacroDrivesTarget : public ParamMappingMgr
{
public:
    std::optional<uint32_t> GetNthMappingSource(uint32_t targetId, uint32_t n) const noexcept override
    {
        // Source 0 of the target is the macro, while (target, 1) and (macro, 0) give nullopt: the
        // target has one source and the macro has none.
        if (targetId == MakeVstParamId(0, kTarget) && n == 0)
            return MakeVstParamId(0, kMacro);
        return std::nullopt;
    }
};

/** A controller whose macro drives a target, with a clock the test moves. */
struct SkipBench
{
    SkipBench()
    {
        RunOnMessageThread([&] {
            // The callback reads `now` at each call, so moving the field moves the undo clock.
            controller->SetUndoClock([this] { return now; });
            EXPECT_TRUE(controller->SetParamMappingMgr(std::make_unique<MacroDrivesTarget>()));
            controller->LoadSlot(0, kSkipInstrumentKey);
        });
    }

    /** One change from `source`, apart enough from the last never to merge with it. */
    void Edit(uint32_t source, uint32_t index, float value)
    {
        // The clock counts nanoseconds: 500 * 1,000,000 is half a second between edits.
        now += 500 * kMs;
        const uint32_t id = MakeVstParamId(0, index);
        // Recorded before this method writes the new value, so the old one is still in the
        // parameter at that point.
        controller->RecordParameterChange(source, id, ParamValue(value), false);
        BaseParameter* parameter = controller->FindParamInSlot(id, controller->GetSlotLookup(0));
        ASSERT_NE(parameter, nullptr);
        parameter->SetValueAndNotify(ParamValue(value), source, false);
    }

    // Members initialise in declaration order, so this must stay above `controller`: the
    // instrument is then registered before the controller is built.
    const bool registered = (RegisterSkipInstrument(), true);
    BareControllerHolder controller;
    // Starts 10 seconds (10000 * 1,000,000 ns) ahead of the steady clock's reading at
    // construction.
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                      .count()
                  + 10000 * kMs;
};

TEST(UndoSkipTest, MacroEchoOfAHostEditIsSkippedOnce)
{
    SkipBench bench;
    auto& controller = bench.controller;
    const auto edit = [&bench](uint32_t source, uint32_t index, float value) { bench.Edit(source, index, value); };

    const auto steps = [&] { return controller->GetUndoHistory().GetTransactionCount(); };

    RunOnMessageThread([&] {
        // Steps are compared with this baseline, so whatever loading the slot left in the history
        // does not matter.
        const int64_t before = steps();
        edit(ChangeSource::kHost, kTarget, 0.4f);
        EXPECT_EQ(steps(), before) << "a host edit is not a step";
        edit(kEditorSource, kMacro, 0.6f);
        EXPECT_EQ(steps(), before) << "the macro's echo is skipped";
        edit(kEditorSource, kMacro, 0.8f);
        EXPECT_EQ(steps(), before + 1) << "only once";
        // A target that no macro drives puts nothing into the skip set.
        edit(kEditorSource, kTarget, 0.1f);
        EXPECT_EQ(steps(), before + 2);
    });
}

// The skipped echo leaves no step but still changes the macro: 0.2, then 0.6 unrecorded, then 0.8.
// Undoing the last step must give 0.6; a result of 0.2 would mean the step began from the last
// recorded value.
TEST(UndoSkipTest, AfterTheSkippedEchoTheMacrosNextEditGoesBackToTheEchoedValue)
{
    SkipBench bench;
    auto& controller = bench.controller;
    auto& now = bench.now;
    const auto edit = [&bench](uint32_t source, uint32_t index, float value) { bench.Edit(source, index, value); };
    const uint32_t macro = MakeVstParamId(0, kMacro);

    RunOnMessageThread([&] {
        edit(kEditorSource, kMacro, 0.2f);
        edit(ChangeSource::kHost, kTarget, 0.4f);
        edit(kEditorSource, kMacro, 0.6f); // the echo
        edit(kEditorSource, kMacro, 0.8f);
        now += 500 * kMs;
        controller->GetUndoHistory().Undo();
        EXPECT_FLOAT_EQ(controller->GetParamNormalizedValue(macro), 0.6f);
    });
}

} // namespace
