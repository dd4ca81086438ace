// What an edit hands on to the mapping manager: the calls each mapping role makes, in order,
// the change types that make none, the part transfer while a hardware tab button is held,
// the gesture of a mapped parameter, and the mapping manager around a restored state.

#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Corvell::WrapperLib;
using namespace KeystrandTest;

namespace
{

constexpr int32_t kMappingInstrumentKey = 9411;
constexpr uint32_t kEditorChange = 13;

// The values are positions in the descriptor table, so they have to follow the order of the add
// calls in RegisterMappingInstrument and of the names in RecordingMappings.
enum Index : uint32_t
{
    kPlain,
    kSource,
    kMacro,
    kAmount,
    kEnvelope,
    kMinimum,
    kMaximum,
    kBaseValue,
    kTotalValue,
    kMacroName,
    kEverything,
    kFixedSlotSource,
    kTarget,
    kTransfer1Target,
    kTransfer2Target
};

uint32_t Id(uint32_t index)
{
    return MakeVstParamId(0, index);
}

void RegisterMappingInstrument()
{
    // The instrument table is shared by the whole process, so it is filled once. The flag is set
    // before the attempt, which means a failed registration is not tried again.
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!RegisterInstrument(kMappingInstrumentKey))
        return;
    auto& table = *FindInstrumentParamDesc(kMappingInstrumentKey);
    auto add = [&](const char* name, uint32_t roles) -> ParameterDescriptor& {
        // The current size becomes the index of the new descriptor. Use the returned reference
        // before the next add, since a growing table may move its descriptors.
        ParameterDescriptor& descriptor = AddVstDescriptor(table, name, static_cast<int32_t>(table.mVstParamDescriptors.size()));
        descriptor.mDefaultValue = ParamValue(0.0f);
        descriptor.mMappingRoles = roles;
        return descriptor;
    };
    add("Plain", 0);
    add("Source", 0x1);
    // Has the same role bit as Source; the mapping count of 4 is what turns its edits into a macro
    // call instead of a source call.
    add("Macro", 0x1).mNbMapping = 4;
    add("Amount", 0x8);
    add("Envelope", 0x10);
    add("Minimum", 0x80);
    add("Maximum", 0x100);
    ParameterDescriptor& base = add("BaseValue", 0x20);
    // The name and the index are what a lookup asks for: an edit of this parameter is logged as
    // "lookup Macro 2 0", with slot 0 last.
    base.mMappableParam = "Macro";
    base.mMappingIndex = 2;
    ParameterDescriptor& total = add("TotalValue", 0x40);
    total.mMappableParam = "Macro";
    total.mMappingIndex = 1;
    ParameterDescriptor& name = add("MacroName", 0x200);
    name.mDefaultValue = ParamValue("", 0);
    name.mFlags |= ParamFlags::kVariableSize;
    // Combines five roles so that one edit shows the order in which they are served.
    ParameterDescriptor& everything = add("Everything", 0x1 | 0x8 | 0x20 | 0x40 | 0x200);
    everything.mMappableParam = "Macro";
    everything.mMappingIndex = 0;
    ParameterDescriptor& fixed = add("FixedSlotSource", 0x1);
    // Bound to slot 1, which keeps it from opening the macro's gesture although the recorder names
    // the macro as its first source.
    fixed.mMappedSlot = 1;
    add("Target", 0).mFlags = ParamFlags::kDefaultFlags;
    // The transfer parameters are tied to Target by name, a "SlotTransfer" prefix in front of it.
    // Plain has no such partner, so editing Plain transfers nothing.
    add("SlotTransfer1_Target", 0);
    add("SlotTransfer2_Target", 0);
    // Only "mapped_slot" binds a source to a slot; a mapping index on it changes nothing.
    table.mVstParamDescriptors[kSource].mMappingIndex = 0;
}

/** Records every call of the edit path, as text, in order. */
class RecordingMappings : public ParamMappingMgr
{
public:
    // The bound protects the array: slots 0 to 2 are tracked, and a higher one counts as not held.
    bool IsTabButtonHeld(uint32_t slot) const noexcept override { return slot < 3 && mHeld[slot]; }
    bool IsInPresetLoaded() const noexcept override { return mInPresetLoaded; }
    void PropagateSourceValue(int32_t type, int32_t id, const ParamValue& value) override
    {
        Record("source " + std::to_string(type) + " " + Name(id) + " " + Text(value));
    }
    void SetMacroValue(int32_t id, const ParamValue& value) override { Record("macro " + Name(id) + " " + Text(value)); }
    void OnMappingParamEdited(int32_t type, int32_t id) override
    {
        Record("companion " + std::to_string(type) + " " + Name(id));
    }
    void RecomputeTarget(int32_t type, int32_t target, const ParamValue& base) override
    {
        Record("recompute " + std::to_string(type) + " " + Name(target) + " " + Text(base));
    }
    bool GetNthMappingTargetByName(const std::string& source, int32_t& target, int32_t n, int32_t slot) const override
    {
        // The interface method is const but has to log. The cast is well defined because the
        // recorders in these tests are not created const.
        const_cast<RecordingMappings*>(this)->Record("lookup " + source + " " + std::to_string(n) + " "
                                                     + std::to_string(slot));
        target = mFoundTarget;
        return mFoundTarget != -1;
    }
    void OnMacroNameChanged(int32_t id) override { Record("name " + Name(id)); }
    std::optional<uint32_t> GetNthMappingSource(uint32_t targetId, uint32_t n) const noexcept override
    {
        // Names the macro as the first and only source of the two source parameters; any other
        // target or a higher n gives none.
        if (targetId == Id(kSource) || targetId == Id(kFixedSlotSource))
            return n == 0 ? std::optional<uint32_t>(Id(kMacro)) : std::nullopt;
        return std::nullopt;
    }
    void OnPresetLoaded(int32_t part, const std::function<void()>&) override
    {
        // The suffix records whether the restore flag was still on at the moment of the call,
        // which the state tests check.
        Record("loaded " + std::to_string(part) + (IsRestoringState() ? " restoring" : ""));
    }

    void Record(const std::string& call) { mCalls.push_back(call); }

    std::array<bool, 3> mHeld {};
    bool mInPresetLoaded = false;
    int32_t mFoundTarget = -1;
    std::vector<std::string> mCalls;

private:
    static std::string Name(int32_t id)
    {
        static const char* const names[] = { "Plain",     "Source",     "Macro",      "Amount",    "Envelope",
                                             "Minimum",   "Maximum",    "BaseValue",  "TotalValue", "MacroName",
                                             "Everything", "FixedSlotSource", "Target" };
        const auto index = static_cast<uint32_t>(id);
        // The id serves directly as an index because slot 0 ids equal their table position. The
        // two transfer parameters lie past the thirteen names and would appear as numbers.
        return index < std::size(names) ? names[index] : std::to_string(id);
    }
    static std::string Text(const ParamValue& value)
    {
        if (!value.IsFloat())
            return "data";
        std::string text = std::to_string(value.GetFloat());
        // Keeps one digit after the point: 0.7f prints as "0.700000" and becomes "0.7", so the
        // expected texts stay short.
        return text.substr(0, text.find('.') + 2);
    }
};

/** A bare controller that keeps what it would show on the hardware display and can be told
    to fail while a state is applied. */
class MappingController : public BareController
{
public:
    void ShowHardwareText(const std::string& text) override { mDisplayed.push_back(text); }
    bool setStateFromPresetData(Corvell::JuceCorvellLib::PresetData&, bool) override
    {
        // Logged before the failure below, so a throwing apply still leaves its mark and the state
        // of the restore flag.
        if (RecordingMappings* mappings = dynamic_cast<RecordingMappings*>(GetParamMappingMgr()))
            mappings->Record(std::string("apply") + (mappings->IsRestoringState() ? " restoring" : ""));
        if (mFailApply)
            throw std::runtime_error("apply failed");
        return true;
    }

    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() const override { return mPresets; }
    void NotifyPresetParamModified(uint32_t id, uint32_t, int32_t) override { mMarked.push_back(id); }

    std::vector<std::string> mDisplayed;
    bool mFailApply = false;
    FakePresetManager* mPresets = nullptr;
    std::vector<uint32_t> mMarked;
};

class MappingPropagationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterMappingInstrument();
        mController = new MappingController();
        auto mappings = std::make_unique<RecordingMappings>();
        // The pointer is taken before the move, which empties the unique_ptr. From then on the
        // controller owns the recorder, so this one is only valid until TearDown.
        mMappings = mappings.get();
        RunOnMessageThread([&] {
            ASSERT_TRUE(mController->SetParamMappingMgr(std::move(mappings)));
            mController->LoadSlot(0, kMappingInstrumentKey);
        });
    }
    void TearDown() override { mController->release(); }

    bool Edit(uint32_t type, uint32_t index, const ParamValue& value)
    {
        return RunOnMessageThread([&] { return mController->SetParamValue(type, Id(index), value); });
    }
    float Value(uint32_t index) { return mController->GetParamNormalizedValue(Id(index)); }

    MappingController* mController = nullptr;
    RecordingMappings* mMappings = nullptr;
};

struct RoleCase
{
    const char* mName;
    uint32_t mIndex;
    bool mTargetFound;
    std::vector<std::string> mCalls;
};

class MappingRoleTest : public MappingPropagationTest, public ::testing::WithParamInterface<RoleCase>
{
};

TEST_P(MappingRoleTest, EachRoleMakesItsCallsInOrder)
{
    const RoleCase& c = GetParam();
    // -1 makes the recorder's lookup fail, which is how the rows without a target are played.
    mMappings->mFoundTarget = c.mTargetFound ? static_cast<int32_t>(Id(kTarget)) : -1;
    // The name parameter holds text, so it is the one index that is edited with data instead of a
    // number.
    const ParamValue value = c.mIndex == kMacroName ? ParamValue("Bright", 6) : ParamValue(0.7f);
    EXPECT_TRUE(Edit(kEditorChange, c.mIndex, value));
    EXPECT_EQ(mMappings->mCalls, c.mCalls);
}

// The last row has both the base and the total role, yet expects one lookup and one recompute, so
// the base role wins there. Without a target both roles stop after the lookup.
INSTANTIATE_TEST_SUITE_P(
    Roles, MappingRoleTest,
    ::testing::Values(RoleCase { "NoRole", kPlain, true, {} },
                      RoleCase { "SingleMapping", kSource, true, { "source 13 Source 0.7" } },
                      RoleCase { "SeveralMappings", kMacro, true, { "macro Macro 0.7" } },
                      RoleCase { "Amount", kAmount, true, { "companion 13 Amount" } },
                      RoleCase { "Envelope", kEnvelope, true, { "companion 13 Envelope" } },
                      RoleCase { "Minimum", kMinimum, true, { "companion 13 Minimum" } },
                      RoleCase { "Maximum", kMaximum, true, { "companion 13 Maximum" } },
                      RoleCase { "BaseValue", kBaseValue, true, { "lookup Macro 2 0", "recompute 13 Target 0.7" } },
                      RoleCase { "BaseValueWithoutTarget", kBaseValue, false, { "lookup Macro 2 0" } },
                      RoleCase { "TotalValueWithoutTarget", kTotalValue, false, { "lookup Macro 1 0" } },
                      RoleCase { "MacroName", kMacroName, true, { "name MacroName" } },
                      RoleCase { "AllRolesInOrder",
                                 kEverything,
                                 true,
                                 { "source 13 Everything 0.7", "companion 13 Everything", "lookup Macro 0 0",
                                   "recompute 13 Target 0.7", "name Everything" } }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(MappingPropagationTest, TotalValueSetsTheTargetWithTheSameChangeType)
{
    mMappings->mFoundTarget = static_cast<int32_t>(Id(kTarget));
    // Unlike the base role, the total role sets the target directly, so the log holds the lookup
    // and no recompute. Target has no role of its own and adds no call.
    EXPECT_TRUE(Edit(kEditorChange, kTotalValue, ParamValue(0.6f)));
    EXPECT_EQ(mMappings->mCalls, (std::vector<std::string> { "lookup Macro 1 0" }));
    EXPECT_FLOAT_EQ(Value(kTarget), 0.6f);
}

TEST_F(MappingPropagationTest, OnlyTheTypesThatCarryUserEditsPropagate)
{
    struct Case
    {
        uint32_t mType;
        bool mPropagates;
    };
    // Five of the thirteen types stay silent: state restore, preset load, info change, macro
    // mapping and 9. A new type needs a row of its own here.
    const Case cases[] = { { ChangeSource::kHost, true },          { ChangeSource::kStateRestore, false },
                           { ChangeSource::kShell, true },         { ChangeSource::kEngineOutput, true },
                           { ChangeSource::kPresetLoad, false },   { ChangeSource::kHostSetNormalized, true },
                           { ChangeSource::kInfoChange, false },   { 7, true },
                           { ChangeSource::kMacroMapping, false }, { 9, false },
                           { 10, true },                           { 11, true },
                           { kEditorChange, true } };
    float value = 0.1f;
    for (const Case& c : cases)
    {
        mMappings->mCalls.clear();
        // A new value for each row, 0.15 then 0.20 and so on, so no edit repeats the value the
        // parameter already has.
        value += 0.05f;
        Edit(c.mType, kSource, ParamValue(value));
        const std::vector<std::string> expected =
            c.mPropagates ? std::vector<std::string> { "source " + std::to_string(c.mType) + " Source" }
                          : std::vector<std::string> {};
        std::vector<std::string> calls = mMappings->mCalls;
        for (std::string& call : calls)
            call = call.substr(0, call.rfind(' ')); // the value is not what this case is about
        EXPECT_EQ(calls, expected) << "type " << c.mType;
    }
}

TEST_F(MappingPropagationTest, PartTransferTogglesOncePerHold)
{
    // Index 1 is the button of part 1 and index 2 that of part 2, while index 0 belongs to the
    // live part.
    mMappings->mHeld = { false, true, false };
    EXPECT_TRUE(Edit(kEditorChange, kTarget, ParamValue(0.3f)));
    EXPECT_FLOAT_EQ(Value(kTransfer1Target), 1.0f);
    EXPECT_FLOAT_EQ(Value(kTransfer2Target), 0.0f);
    EXPECT_TRUE(mMappings->IsPartTabComboUsed());

    // Moving the same control again during the hold changes nothing more.
    EXPECT_TRUE(Edit(kEditorChange, kTarget, ParamValue(0.4f)));
    EXPECT_FLOAT_EQ(Value(kTransfer1Target), 1.0f);

    // The next hold toggles it back.
    mMappings->ClearToggledTransfers();
    EXPECT_TRUE(Edit(kEditorChange, kTarget, ParamValue(0.5f)));
    EXPECT_FLOAT_EQ(Value(kTransfer1Target), 0.0f);
    EXPECT_EQ(mController->mDisplayed, (std::vector<std::string> { "Target:\nPart 1 On", "Target:\nPart 1 Off" }));
    EXPECT_FLOAT_EQ(Value(kTarget), 0.5f);
}

TEST_F(MappingPropagationTest, WhichTransferFollowsTheHeldButtons)
{
    struct Case
    {
        const char* mName;
        std::array<bool, 3> mHeld;
        uint32_t mEdited;
        float mTransfer1;
        float mTransfer2;
        std::vector<std::string> mDisplayed;
    };
    // A held button 0 switches the transfer off altogether, even with part 1 held. Rows without a
    // transfer expect an empty display and an unused button combination.
    const Case cases[] = {
        { "Part2", { false, false, true }, kTarget, 0.0f, 1.0f, { "Target:\nPart 2 On" } },
        // One toggled list for both parts: the second part finds the id already toggled.
        { "BothParts", { false, true, true }, kTarget, 1.0f, 0.0f, { "Target:\nPart 1 & 2 : On" } },
        { "LiveHeldToo", { true, true, false }, kTarget, 0.0f, 0.0f, {} },
        { "NoneHeld", { false, false, false }, kTarget, 0.0f, 0.0f, {} },
        { "NoTransferParameter", { false, true, true }, kPlain, 0.0f, 0.0f, {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The toggled list and the parameter values belong to the fixture's objects, so each row
        // gets new ones. The framework's own TearDown then releases the controller of the last
        // row.
        TearDown();
        SetUp();
        mMappings->mHeld = c.mHeld;
        EXPECT_TRUE(Edit(kEditorChange, c.mEdited, ParamValue(0.3f)));
        EXPECT_FLOAT_EQ(Value(kTransfer1Target), c.mTransfer1);
        EXPECT_FLOAT_EQ(Value(kTransfer2Target), c.mTransfer2);
        EXPECT_EQ(mController->mDisplayed, c.mDisplayed);
        EXPECT_EQ(mMappings->IsPartTabComboUsed(), !c.mDisplayed.empty());
    }
}

TEST_F(MappingPropagationTest, MappedParametersOpenTheGestureOfWhatDrivesThem)
{
    // The envelope, minimum and maximum rows expect the target that the recorder's lookup returns,
    // here Target.
    mMappings->mFoundTarget = static_cast<int32_t>(Id(kTarget));
    struct Case
    {
        uint32_t mIndex;
        uint32_t mGesture;
    };
    // A single-mapping source opens its macro's gesture, unless it is bound to a fixed slot;
    // envelope and range parameters open the gesture of the target they shape; an amount
    // parameter opens its own.
    const Case cases[] = { { kSource, kMacro },     { kFixedSlotSource, kFixedSlotSource }, { kEnvelope, kTarget },
                           { kMinimum, kTarget },   { kMaximum, kTarget },                  { kAmount, kAmount },
                           { kPlain, kPlain } };
    RunOnMessageThread([&] {
        for (const Case& c : cases)
        {
            EXPECT_EQ(mController->GetGestureParamId(Id(c.mIndex)), Id(c.mGesture)) << "index " << c.mIndex;
            // Begin and end both get the parameter's own id, while the edited id in between is
            // that of the gesture; -1 afterwards means that none is open.
            mController->BeginParamEdit(kEditorChange, Id(c.mIndex));
            EXPECT_EQ(mController->GetEditedParamId(), static_cast<int32_t>(Id(c.mGesture)));
            mController->EndParamEdit(kEditorChange, Id(c.mIndex));
            EXPECT_EQ(mController->GetEditedParamId(), -1);
        }
    });
}

TEST_F(MappingPropagationTest, MappingRebuildAfterAPresetMarksNothingModified)
{
    FakePresetManager presets;
    // The preset manager is local, so the controller's pointer to it is cleared at the end, before
    // the object goes and TearDown releases the controller.
    mController->mPresets = &presets;
    // The two edits differ in this flag: with it on nothing is marked, with it off Target is
    // marked once.
    mMappings->mInPresetLoaded = true;
    EXPECT_TRUE(Edit(kEditorChange, kTarget, ParamValue(0.3f)));
    EXPECT_TRUE(mController->mMarked.empty());
    mMappings->mInPresetLoaded = false;
    EXPECT_TRUE(Edit(kEditorChange, kTarget, ParamValue(0.4f)));
    EXPECT_EQ(mController->mMarked, (std::vector<uint32_t> { Id(kTarget) }));
    mController->mPresets = nullptr;
}

TEST_F(MappingPropagationTest, RestoredStateReloadsTheMappingsOnceAfterwards)
{
    RunOnMessageThread([&] {
        EXPECT_TRUE(mController->ApplyHostState());
        // The apply runs with the restore flag on, and the reload comes once, for part 0, after
        // the flag is off: its entry lacks the " restoring" suffix.
        EXPECT_EQ(mMappings->mCalls, (std::vector<std::string> { "apply restoring", "loaded 0" }));
        EXPECT_FALSE(mMappings->IsRestoringState());
    });
}

TEST_F(MappingPropagationTest, FailedStateApplyLeavesTheMappingsLive)
{
    mController->mFailApply = true;
    RunOnMessageThread([&] {
        EXPECT_THROW(mController->ApplyHostState(), std::runtime_error);
        // No "loaded" entry follows a failed apply, but the flag must be cleared when the
        // exception passes through too, or the manager would still report a restore in progress.
        EXPECT_EQ(mMappings->mCalls, (std::vector<std::string> { "apply restoring" }));
        EXPECT_FALSE(mMappings->IsRestoringState());
    });
}

TEST(ParamMappingMgrEditPath, WithoutMappingsNothingIsHeldOrFound)
{
    ParamMappingMgr mappings;
    for (uint32_t slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(mappings.IsTabButtonHeld(slot));
    EXPECT_FALSE(mappings.IsInPresetLoaded());
    // Starts at 5 so that the -1 below proves the failed lookup wrote to it.
    int32_t target = 5;
    EXPECT_FALSE(mappings.GetNthMappingTargetByName("Macro", target, 0, 0));
    EXPECT_EQ(target, -1);
    // True means the id is new in this hold, false that it was already toggled; clearing starts a
    // new hold. This answer is what can limit a transfer to one toggle per hold.
    EXPECT_TRUE(mappings.AddToggledTransfer(7));
    EXPECT_FALSE(mappings.AddToggledTransfer(7));
    mappings.ClearToggledTransfers();
    EXPECT_TRUE(mappings.AddToggledTransfer(7));
}

} // namespace
