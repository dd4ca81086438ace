/*
 * Exercises MidiConfigManager from both of its sides: the edits and selections made through its
 * methods, and the assignment table that an audio reader takes through ScopedAudioAssignments. The
 * tests build configurations with MakeConfig, add them to the current or the controller list, edit
 * them, then compare lookups, names, flags and the texts gathered by RecordingListener.
 * GetAssignmentForCC serves as the reference answer that the snapshot has to match. Further tests
 * cover the XML state text, including input that must be refused without touching the
 * configuration in use. A configuration has to be added to its list before it can be selected, and
 * a listener is removed before it goes out of scope.
 */
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <functional>
#include <thread>

using namespace Corvell::JuceCorvellLib;

namespace
{

/** Records the notifications in order, one text each. */
class RecordingListener : public MidiConfigManager::IListener
{
public:
    void OnConfigChanged() override { mEvents.push_back("config"); }
    void OnAssignmentChanged(int32_t paramId, int32_t cc, int32_t ch, float min, float max, bool controller) override
    {
        // The cast truncates instead of rounding, so the text is exact for the full range 0 to 1,
        // which gives "0 127". A range that starts between two steps would read lower: 0.25 gives
        // 31, although the manager stores 32 / 127.
        mEvents.push_back("assignment " + std::to_string(paramId) + " " + std::to_string(cc) + " " + std::to_string(ch) + " "
                          + std::to_string(static_cast<int>(min * 127)) + " " + std::to_string(static_cast<int>(max * 127))
                          + (controller ? " controller" : ""));
    }
    void OnRangeChanged(int32_t cc, int32_t ch, float, float, bool) override
    {
        // The limits and the controller flag are left out of the text, so a test that cares about
        // them has to read the assignment back with GetAssignmentForCC.
        mEvents.push_back("range " + std::to_string(cc) + " " + std::to_string(ch));
    }
    void OnRelativeChanged(int32_t cc, bool) override { mEvents.push_back("relative " + std::to_string(cc)); }
    void OnControllerConfigChanged() override { mEvents.push_back("controller config"); }

    std::vector<std::string> mEvents;
};

// Each pair is a controller number and a parameter id, and the channel is fixed at 0. Assignments
// on other channels, or with the ignore flag set, have to be added by the test itself.
MidiAssignmentConfig MakeConfig(const std::string& name, bool factory, std::vector<std::pair<int32_t, int32_t>> ccToParam)
{
    MidiAssignmentConfig config;
    config.SetName(name);
    config.factory = factory;
    for (const auto& [cc, paramId] : ccToParam)
        config.AddCCAssignment(cc, 0, paramId, false, false);
    return config;
}

void AddAndSelect(MidiConfigManager& manager, MidiAssignmentConfig config)
{
    // The key combines name and factory flag, so a factory "Generic" and a user "Generic" are two
    // separate entries. Building it from the configuration itself keeps the entry and the
    // selection on the same key.
    const MidiConfigKey key { config.GetName(), config.factory };
    // The last argument picks the list: false for the configurations selected with SelectConfig,
    // true for those selected with SelectControllerConfig.
    manager.AddConfig(key, config, false);
    manager.SelectConfig(key);
}

//==============================================================================
// Learning

TEST(MidiConfigManager, LearnsAndUnlearnsWithNotifications)
{
    MidiConfigManager manager;
    RecordingListener listener;
    manager.AddAssignmentListener(&listener);

    ASSERT_TRUE(manager.SetMIDICCAssigned(42, 7, 0, false));
    ASSERT_TRUE(manager.SetMIDICCAssigned(43, 8, 3, false));
    EXPECT_EQ(manager.GetAssignmentForCC(7, 0, false).paramId, 42);
    EXPECT_TRUE(manager.IsCurrentConfigModified());

    // Slots are exclusive by default: learning parameter 42 on controller 9 also clears controller
    // 7, and the listener hears about the new slot alone.
    ASSERT_TRUE(manager.SetMIDICCAssigned(42, 9, 0, false)) << "a second controller takes the parameter";
    EXPECT_FALSE(manager.GetAssignmentForCC(7, 0, false).found);

    // Controller -1 together with channel -1 means "unassign this parameter". It is the one
    // negative pair that is accepted; RefusedLearning covers -1 for the channel alone.
    EXPECT_TRUE(manager.SetMIDICCAssigned(42, -1, -1, false));
    EXPECT_FALSE(manager.GetAssignmentForCC(9, 0, false).found);
    EXPECT_EQ(manager.GetAssignmentForCC(8, 3, false).paramId, 43);
    // The marker separates the events of the successful calls from those of the refused one. As
    // the expected list ends with it, the refused call must not have notified.
    listener.mEvents.push_back("--");
    EXPECT_FALSE(manager.SetMIDICCAssigned(42, -1, -1, false)) << "nothing left to unassign";
    // Unassigning is reported for the freed slot: parameter -1 at controller 9, channel 0, with
    // both limits 0.
    EXPECT_EQ(listener.mEvents, (std::vector<std::string> { "assignment 42 7 0 0 127", "assignment 43 8 3 0 127",
                                                            "assignment 42 9 0 0 127", "assignment -1 9 0 0 0", "--" }));
    // The manager was handed a plain pointer, and the listener, declared after it, is destroyed
    // first. Removing it here keeps the manager from holding a pointer to a dead object.
    manager.RemoveAssignmentListener(&listener);
}

TEST(MidiConfigManager, UnassigningKeepsNonExclusiveSlots)
{
    MidiConfigManager manager;
    ASSERT_TRUE(manager.SetMIDICCAssigned(42, 7, 0, false));
    // This has to come between the two learning steps. Without the flag, learning controller 8
    // would take parameter 42 away from controller 7, as in the test above.
    manager.SetNonExclusive(true, 7, 0, false);
    ASSERT_TRUE(manager.SetMIDICCAssigned(42, 8, 0, false));
    EXPECT_EQ(manager.FindAssignmentsOfParam(42, false, false).size(), 2u);
    // With the last argument true the search returns just the non-exclusive slots, as pairs of
    // controller and channel; with false it returns both kinds.
    EXPECT_EQ(manager.FindAssignmentsOfParam(42, false, true), (std::vector<std::pair<int32_t, int32_t>> { { 7, 0 } }));
    // Controller 8 is exclusive and is cleared, while controller 7 survives. A non-exclusive slot
    // therefore outlives both a new learning and an explicit unassign.
    EXPECT_TRUE(manager.SetMIDICCAssigned(42, -1, -1, false));
    EXPECT_EQ(manager.FindAssignmentsOfParam(42, false, false), (std::vector<std::pair<int32_t, int32_t>> { { 7, 0 } }));
}

// A removal that finds only protected slots must not count as an edit, because the first real edit
// of a factory configuration switches to a user copy.
TEST(MidiConfigManager, UnassigningOnlyNonExclusiveSlotsLeavesAFactoryConfigurationAlone)
{
    MidiConfigManager manager;
    MidiAssignmentConfig factory = MakeConfig("Generic", true, { { 7, 42 } });
    factory.SetNonExclusive(7, 0, true);
    AddAndSelect(manager, factory);
    RecordingListener listener;
    // The listener is added after AddAndSelect, so the event list covers nothing but the unassign
    // call.
    manager.AddAssignmentListener(&listener);

    // The result is true because the parameter does have a slot, even though that slot stays.
    // False is the answer when the parameter has no slot at all, as in the first learning test.
    EXPECT_TRUE(manager.SetMIDICCAssigned(42, -1, -1, false));

    EXPECT_EQ(manager.GetCurrentConfigName(), "Generic");
    EXPECT_TRUE(manager.GetConfig(false).factory) << "nothing was removed, so no user copy is made";
    EXPECT_FALSE(manager.IsCurrentConfigModified());
    EXPECT_TRUE(listener.mEvents.empty());
    manager.RemoveAssignmentListener(&listener);
}

// A controller and channel pair just outside the accepted range on one side. Controller 129 and
// channel 15 are the highest values the state test assigns, so 130 and 16 are the first ones
// beyond.
struct BadPairCase
{
    int32_t cc;
    int32_t ch;
};

class RefusedLearning : public ::testing::TestWithParam<BadPairCase>
{
};

TEST_P(RefusedLearning, ChangesNothingForPairsOutsideTheTable)
{
    MidiConfigManager manager;
    RecordingListener listener;
    manager.AddAssignmentListener(&listener);
    // The refusal has to happen before anything is touched: the table stays empty, the modified
    // flag stays clear and no event is sent.
    EXPECT_FALSE(manager.SetMIDICCAssigned(42, GetParam().cc, GetParam().ch, false));
    EXPECT_TRUE(manager.GetConfig(false).ccTable.empty());
    EXPECT_FALSE(manager.IsCurrentConfigModified());
    EXPECT_TRUE(listener.mEvents.empty());
    manager.RemoveAssignmentListener(&listener);
}

INSTANTIATE_TEST_SUITE_P(Pairs, RefusedLearning,
                         ::testing::Values(BadPairCase { 130, 0 }, BadPairCase { -2, 0 }, BadPairCase { 7, 16 },
                                           BadPairCase { 7, -1 }));

TEST(MidiConfigManager, RangeAndRelativeEditsMarkAndNotify)
{
    MidiConfigManager manager;
    RecordingListener listener;
    manager.AddAssignmentListener(&listener);
    manager.SetMIDICCAssigned(42, 7, 2, false);
    manager.SetRange(0.25f, 0.75f, 7, 2, false);
    manager.SetRelative(true, 7, 2, false);
    const MidiAssignmentInfo info = manager.GetAssignmentForCC(7, 2, false);
    // Limits are stored in 7-bit steps: 0.25 * 127 = 31.75 becomes 32, and 0.75 * 127 = 95.25
    // becomes 95. Comparing with 0.25 and 0.75 directly would fail.
    EXPECT_FLOAT_EQ(info.min, 32 / 127.0f);
    EXPECT_FLOAT_EQ(info.max, 95 / 127.0f);
    EXPECT_TRUE(info.relative);
    EXPECT_EQ(listener.mEvents, (std::vector<std::string> { "assignment 42 7 2 0 127", "range 7 2", "relative 7" }));
    manager.RemoveAssignmentListener(&listener);
}

//==============================================================================
// Factory configurations become user copies

TEST(MidiConfigManager, FirstEditOfAFactoryConfigurationMakesAUserCopy)
{
    MidiConfigManager manager;
    AddAndSelect(manager, MakeConfig("Generic", true, { { 7, 12 } }));
    // The user names "Generic" and "Generic_1" are taken on purpose, so the search for a free name
    // has to go on to "Generic_2".
    MidiAssignmentConfig user = MakeConfig("Generic", false, {});
    manager.AddConfig({ "Generic", false }, user, false);
    MidiAssignmentConfig user1 = MakeConfig("Generic_1", false, {});
    manager.AddConfig({ "Generic_1", false }, user1, false);

    // The edit itself triggers the copy: the manager moves to a new user configuration first and
    // then learns controller 8 there, so the factory entry is never written.
    ASSERT_TRUE(manager.SetMIDICCAssigned(13, 8, 0, false));
    EXPECT_EQ(manager.GetCurrentConfigName(), "Generic_2");
    EXPECT_EQ(manager.GetConfig(false).GetName(), "Generic_2");
    EXPECT_FALSE(manager.GetConfig(false).factory);
    // Storing writes the edited configuration back to the list, where FindConfig can see it. The
    // argument selects the current configuration, not the controller one.
    manager.StoreCurrentConfig(false);
    EXPECT_EQ(manager.FindConfig({ "Generic_2", false }).GetParamId(8, 0), 13);
    EXPECT_EQ(manager.FindConfig({ "Generic", true }).GetParamId(8, 0), -1) << "the factory entry stays";
    EXPECT_TRUE(manager.FindConfig({ "Generic", false }).ccTable.empty()) << "the user's entry stays";
}

TEST(MidiConfigManager, NoFreeUserNameRefusesTheEditInsteadOfOverwriting)
{
    MidiConfigManager manager;
    AddAndSelect(manager, MakeConfig("Generic", true, { { 7, 12 } }));
    // Takes all 100 names that a copy could get, "Generic" and "Generic_1" to "Generic_99". Each
    // entry gets its own parameter, 100 to 199, so an overwritten one can be told apart later.
    for (int n = 0; n <= 99; ++n)
    {
        const std::string name = n == 0 ? "Generic" : "Generic_" + std::to_string(n);
        MidiAssignmentConfig user = MakeConfig(name, false, { { 1, 100 + n } });
        manager.AddConfig({ name, false }, user, false);
    }
    EXPECT_FALSE(manager.SetMIDICCAssigned(13, 8, 0, false));
    // SetRange gives no result to check, so its refusal shows in the lower limit below, which must
    // still be 0 and not about 0.5.
    manager.SetRange(0.5f, 1.0f, 7, 0, false);
    // Storing while the factory configuration is still in use must not spill into a user entry
    // either; the loop at the end checks all 100 of them.
    manager.StoreCurrentConfig(false);
    EXPECT_EQ(manager.GetCurrentConfigName(), "Generic");
    EXPECT_TRUE(manager.GetConfig(false).factory);
    EXPECT_FLOAT_EQ(manager.GetAssignmentForCC(7, 0, false).min, 0.0f);
    for (int n = 0; n <= 99; ++n)
    {
        const std::string name = n == 0 ? "Generic" : "Generic_" + std::to_string(n);
        // Controller 1 still leads to the entry's own parameter and controller 8, the refused
        // edit, is absent, so none of the entries was replaced or changed.
        EXPECT_EQ(manager.FindConfig({ name, false }).GetParamId(1, 0), 100 + n);
        EXPECT_FALSE(manager.FindConfig({ name, false }).IsAssigned(8, 0));
    }
}

TEST(MidiConfigManager, RemovingTheCurrentConfigurationSelectsEmpty)
{
    MidiConfigManager manager;
    AddAndSelect(manager, MakeConfig("Mine", false, { { 7, 12 } }));
    // The entry being removed is the one in use, so the manager has to fall back to "Empty"
    // instead of staying on a configuration that is no longer listed.
    manager.RemoveConfig({ "Mine", false });
    EXPECT_EQ(manager.GetCurrentConfigName(), "Empty");
    EXPECT_FALSE(manager.HasConfig({ "Mine", false }));
}

TEST(MidiConfigManager, SelectingAnUnknownControllerConfigurationLeavesItEmpty)
{
    MidiConfigManager manager;
    RecordingListener listener;
    manager.AddAssignmentListener(&listener);
    MidiAssignmentConfig quillo = MakeConfig("Quillo", true, { { 7, 12 } });
    manager.AddConfig({ "Quillo", true }, quillo, true);
    manager.SelectControllerConfig("Quillo");
    EXPECT_EQ(manager.GetControllerConfigName(), "Quillo");
    EXPECT_EQ(manager.GetConfig(true).GetParamId(7, 0), 12);
    // An unknown controller name clears the controller configuration and still notifies.
    // SelectConfig behaves differently: with an unknown key the configuration in use stays, as the
    // snapshot test checks.
    manager.SelectControllerConfig("Nothing");
    EXPECT_EQ(manager.GetControllerConfigName(), "");
    EXPECT_TRUE(manager.GetConfig(true).ccTable.empty());
    EXPECT_EQ(listener.mEvents, (std::vector<std::string> { "controller config", "controller config" }));
    manager.RemoveAssignmentListener(&listener);
}

// An expected row and layout for a controller name. An empty or unknown name gives 0 for both, so
// a result of 0 does not prove that the name was recognised.
struct ControllerNameCase
{
    std::string name;
    int32_t index;
    int32_t layout;
};

class ControllerTables : public ::testing::TestWithParam<ControllerNameCase>
{
};

TEST_P(ControllerTables, MapNamesToRowsAndLayouts)
{
    EXPECT_EQ(MidiConfigManager::GetControllerIndex(GetParam().name), GetParam().index);
    EXPECT_EQ(MidiConfigManager::GetLayoutIndex(GetParam().name), GetParam().layout);
}

INSTANTIATE_TEST_SUITE_P(Names, ControllerTables,
                         ::testing::Values(ControllerNameCase { "", 0, 0 }, ControllerNameCase { "Quillo mkII", 11, 0 },
                                           ControllerNameCase { "Quillo 3", 10, 1 }, ControllerNameCase { "Marvox mk3", 5, 2 },
                                           ControllerNameCase { "Drosal", 15, 0 }, ControllerNameCase { "Unknown", 0, 0 }));

//==============================================================================
// Which assignment applies

struct LookupCase
{
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters and digits only.
    const char* name;
    bool currentFirst;
    std::string currentName;
    std::string controllerName;
    // Matters when the controller configuration has no entry: a read-only one keeps the slot
    // unassigned, while a writable one lets the current configuration answer.
    bool controllerReadOnly;
    // An ignored controller entry still blocks the slot: the lookup finds nothing, although the
    // current configuration assigns the same pair.
    bool controllerIgnore;
    bool currentHasIt;
    bool controllerHasIt;
    // False leaves the controller configuration out of the lookup, so the current one answers even
    // where both have an entry.
    bool useController;
    int32_t expectedParam; ///< 1 current, 2 controller, 0 not found
};

class AssignmentLookup : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(AssignmentLookup, ChoosesBetweenCurrentAndControllerConfiguration)
{
    const LookupCase& c = GetParam();
    MidiConfigManager manager;
    // The explicit vector types are needed because both branches of the conditional must have one
    // type, and a bare braced list has none.
    AddAndSelect(manager, MakeConfig(c.currentName, false, c.currentHasIt ? std::vector<std::pair<int32_t, int32_t>> { { 7, 1 } }
                                                                           : std::vector<std::pair<int32_t, int32_t>> {}));
    MidiAssignmentConfig hardware = MakeConfig(c.controllerName, true, {});
    if (c.controllerHasIt)
        hardware.AddCCAssignment(7, 0, 2, c.controllerIgnore, false);
    // Flags and entries are complete before AddConfig, and the configuration is listed before it
    // is selected; selecting the name earlier would leave the controller side empty.
    hardware.readOnly = c.controllerReadOnly;
    manager.AddConfig({ c.controllerName, true }, hardware, true);
    manager.SelectControllerConfig(c.controllerName);
    manager.SetCurrentConfigFirst(c.currentFirst);

    const MidiAssignmentInfo info = manager.GetAssignmentForCC(7, 0, c.useController);
    // Maps "not found" to 0, which is free for this because the two configurations use parameters
    // 1 and 2.
    EXPECT_EQ(info.found ? info.paramId : 0, c.expectedParam);
    // The audio thread's view gives the same answer.
    const MidiConfigManager::ScopedAudioAssignments audio(manager);
    const MidiAssignmentInfo published = audio->Get(7, 0, c.useController);
    EXPECT_EQ(published.found, info.found);
    EXPECT_EQ(published.paramId, info.paramId);
    // So does every pair neither configuration assigns.
    for (int32_t ch = 0; ch < MidiAssignmentConfig::kNbChannels; ++ch)
        for (int32_t cc = 0; cc < MidiAssignmentConfig::kNbControllersPerChannel; ++cc)
        {
            // The loop runs over the whole table, so slots that no case mentions are covered too,
            // including their takeover and ignore values.
            const MidiAssignmentInfo expected = manager.GetAssignmentForCC(cc, ch, c.useController);
            const MidiAssignmentInfo other = audio->Get(cc, ch, c.useController);
            ASSERT_EQ(other.found, expected.found) << cc << "/" << ch;
            ASSERT_EQ(other.paramId, expected.paramId) << cc << "/" << ch;
            ASSERT_EQ(other.takeover, expected.takeover) << cc << "/" << ch;
            ASSERT_EQ(other.ignore, expected.ignore) << cc << "/" << ch;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssignmentLookup,
    ::testing::Values(
        LookupCase { "CurrentOnly", false, "Mine", "Quillo", true, false, true, true, false, 1 },
        LookupCase { "ControllerWins", false, "Mine", "Quillo", true, false, true, true, true, 2 },
        LookupCase { "CurrentFirst", true, "Mine", "Quillo", true, false, true, true, true, 1 },
        LookupCase { "CurrentFirstWithoutEntry", true, "Mine", "Quillo", true, false, false, true, true, 2 },
        LookupCase { "IgnoredControllerEntry", false, "Mine", "Quillo", true, true, true, true, true, 0 },
        LookupCase { "DefaultYieldsToNamedCurrent", false, "Mine", "Default", false, false, true, true, true, 1 },
        LookupCase { "DefaultWinsOverUnnamedCurrent", false, "", "Default", false, false, true, true, true, 2 },
        LookupCase { "ReadOnlyControllerKeepsItsControllers", false, "Mine", "Quillo", true, false, true, false, true, 0 },
        LookupCase { "WritableControllerFallsBack", false, "Mine", "Quillo", false, false, true, false, true, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

//==============================================================================
// The audio thread's snapshot

TEST(MidiConfigManager, EveryEditReachesTheAudioSnapshot)
{
    MidiConfigManager manager;
    // The edits run in this order on one manager, each on top of what the earlier ones left.
    // "range" and "relative" need the slot from "learn", and "unlearn" needs parameter 43 from
    // "controller learn".
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        { "learn", [&] { manager.SetMIDICCAssigned(42, 7, 0, false); } },
        { "range", [&] { manager.SetRange(0.25f, 0.5f, 7, 0, false); } },
        { "relative", [&] { manager.SetRelative(true, 7, 0, false); } },
        { "controller learn", [&] { manager.SetMIDICCAssigned(43, 9, 1, true); } },
        { "state", [&] { manager.LoadCurrentConfigFromString(R"(<rootnode><midiconfig name="S"><assignment controller="3" paramid="5" channel="2"/></midiconfig></rootnode>)"); } },
        { "select", [&] { manager.SelectConfig({ "Empty", true }); } },
        { "unlearn", [&] { manager.SetMIDICCAssigned(43, -1, -1, true); } },
    };
    for (const auto& [name, edit] : edits)
    {
        edit();
        // A new view is taken after each edit, because a view that is already held keeps showing
        // the table it was taken from.
        const MidiConfigManager::ScopedAudioAssignments audio(manager);
        for (int32_t ch = 0; ch < MidiAssignmentConfig::kNbChannels; ++ch)
            for (int32_t cc = 0; cc < MidiAssignmentConfig::kNbControllersPerChannel; ++cc)
                for (const bool controller : { false, true })
                {
                    const MidiAssignmentInfo expected = manager.GetAssignmentForCC(cc, ch, controller);
                    const MidiAssignmentInfo published = audio->Get(cc, ch, controller);
                    ASSERT_EQ(published.found, expected.found) << name << " " << cc << "/" << ch;
                    ASSERT_EQ(published.paramId, expected.paramId) << name;
                    ASSERT_EQ(published.min, expected.min) << name;
                    ASSERT_EQ(published.relative, expected.relative) << name;
                }
        // Controller 130 is one past the end of a channel, so the snapshot has to answer "not
        // found" and must not read a neighbouring entry.
        EXPECT_FALSE(audio->Get(130, 0, false).found);
    }
}

/** The table every lookup would give, entry by entry, as the snapshot once was built. */
std::vector<std::pair<MidiAssignmentInfo, MidiAssignmentInfo>> LookedUpTable(const MidiConfigManager& manager)
{
    // Entries are ordered by channel first: channel 2, controller 3 is entry 2 *
    // kNbControllersPerChannel + 3. The test that uses the table recovers both numbers with the
    // remainder and the quotient, so the loop order must not change.
    std::vector<std::pair<MidiAssignmentInfo, MidiAssignmentInfo>> table;
    for (int32_t ch = 0; ch < MidiAssignmentConfig::kNbChannels; ++ch)
        for (int32_t cc = 0; cc < MidiAssignmentConfig::kNbControllersPerChannel; ++cc)
            table.emplace_back(manager.GetAssignmentForCC(cc, ch, false), manager.GetAssignmentForCC(cc, ch, true));
    return table;
}

::testing::AssertionResult SameBits(const MidiAssignmentInfo& a, const MidiAssignmentInfo& b)
{
    // Limits are compared by their bits, which is stricter than ==: 0.0 and -0.0 count as
    // different, and a NaN equals itself when the bits match.
    if (a.paramId == b.paramId && a.found == b.found && std::bit_cast<uint32_t>(a.min) == std::bit_cast<uint32_t>(b.min)
        && std::bit_cast<uint32_t>(a.max) == std::bit_cast<uint32_t>(b.max) && a.takeover == b.takeover
        && a.relative == b.relative && a.ignore == b.ignore && a.onlyIfChanged == b.onlyIfChanged)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "param " << a.paramId << "/" << b.paramId << " min " << a.min << "/" << b.min
                                         << " max " << a.max << "/" << b.max << " takeover " << a.takeover << "/"
                                         << b.takeover;
}

TEST(MidiConfigManager, SnapshotIsRebuiltOnlyWhenALookupWouldAnswerOtherwise)
{
    MidiConfigManager manager;
    // An empty controller configuration is selected up front, so that later edits with the
    // controller flag have one to work on.
    MidiAssignmentConfig pad = MakeConfig("Pad", true, {});
    manager.AddConfig({ "Pad", true }, pad, true);
    manager.SelectControllerConfig("Pad");
    MidiAssignmentConfig generic = MakeConfig("Generic", true, { { 7, 12 } });
    manager.AddConfig({ "Generic", true }, generic, false);
    const std::string stateA =
        R"(<rootnode><midiconfig name="S"><assignment controller="3" paramid="5" channel="2"/>)"
        R"(<assignment controller="0" paramid="6" channel="0"/></midiconfig></rootnode>)";
    const std::string stateB = R"(<rootnode><midiconfig name="S"><assignment controller="3" paramid="7" channel="2"/></midiconfig></rootnode>)";
    // The name decides whether the controller configuration yields: same table, other name.
    const std::string stateUnnamed = R"(<rootnode><midiconfig name=""><assignment controller="3" paramid="7" channel="2"/></midiconfig></rootnode>)";
    struct Edit
    {
        const char* name;
        std::function<void()> apply;
        // True if the edit must publish another snapshot object, false if the same object must
        // still be in place afterwards.
        bool replaces;
    };
    // The order matters, as each expectation depends on the state left before. "current first"
    // replaces the table because controller 3 on channel 2 now leads to 43 in the controller
    // configuration and to 7 in the current one, so the order changes the answer. The unnamed
    // state replaces nothing: the controller configuration is "Pad", not "Default", and the
    // assignments are the same.
    const std::vector<Edit> edits = {
        { "state A", [&] { manager.LoadCurrentConfigFromString(stateA); }, true },
        { "state A again", [&] { manager.LoadCurrentConfigFromString(stateA); }, false },
        { "state B", [&] { manager.LoadCurrentConfigFromString(stateB); }, true },
        { "state B again", [&] { manager.LoadCurrentConfigFromString(stateB); }, false },
        { "state B unnamed", [&] { manager.LoadCurrentConfigFromString(stateUnnamed); }, false },
        { "controller learn", [&] { manager.SetMIDICCAssigned(43, 3, 2, true); }, true },
        { "controller range", [&] { manager.SetRange(0.25f, 0.5f, 3, 2, true); }, true },
        { "controller range again", [&] { manager.SetRange(0.25f, 0.5f, 3, 2, true); }, false },
        { "current first", [&] { manager.SetCurrentConfigFirst(true); }, true },
        { "current first again", [&] { manager.SetCurrentConfigFirst(true); }, false },
        { "current first off", [&] { manager.SetCurrentConfigFirst(false); }, true },
        // The default takeover reaches the table at the next publication, as it always did.
        { "default takeover, then state B", [&] { manager.SetDefaultTakeoverMode(kTakeoverHook); manager.LoadCurrentConfigFromString(stateB); }, true },
        { "learn at index 0", [&] { manager.SetMIDICCAssigned(9, 0, 0, false); }, true },
        { "learn at index 1", [&] { manager.SetMIDICCAssigned(10, 1, 0, false); }, true },
        { "relative", [&] { manager.SetRelative(true, 1, 0, false); }, true },
        { "relative again", [&] { manager.SetRelative(true, 1, 0, false); }, false },
        { "unlearn", [&] { manager.SetMIDICCAssigned(10, -1, -1, false); }, true },
        { "select a listed configuration", [&] { manager.SelectConfig({ "Generic", true }); }, true },
        { "select it again", [&] { manager.SelectConfig({ "Generic", true }); }, false },
        // Not listed: the configuration in use stays.
        { "select an unknown one", [&] { manager.SelectConfig({ "Unknown", true }); }, false },
    };
    for (const Edit& edit : edits)
    {
        const MidiAssignmentSnapshot* before = nullptr;
        {
            // The inner scope ends this view before the edit, so the edit runs without a reader.
            // What remains is an address that is compared and not read through.
            const MidiConfigManager::ScopedAudioAssignments audio(manager);
            before = &*audio;
        }
        edit.apply();
        const MidiConfigManager::ScopedAudioAssignments audio(manager);
        EXPECT_EQ(&*audio != before, edit.replaces) << edit.name;
        const auto expected = LookedUpTable(manager);
        // The contents are checked even when no replacement is expected. Otherwise a wrongly
        // skipped rebuild, which leaves an outdated table behind, could pass unnoticed.
        for (size_t index = 0; index < expected.size(); ++index)
        {
            const int32_t cc = static_cast<int32_t>(index) % MidiAssignmentConfig::kNbControllersPerChannel;
            const int32_t ch = static_cast<int32_t>(index) / MidiAssignmentConfig::kNbControllersPerChannel;
            ASSERT_TRUE(SameBits(audio->Get(cc, ch, false), expected[index].first)) << edit.name << " " << cc << "/" << ch;
            ASSERT_TRUE(SameBits(audio->Get(cc, ch, true), expected[index].second)) << edit.name << " " << cc << "/" << ch;
        }
    }
}

TEST(MidiConfigManager, AHeldSnapshotStaysValidWhileEditsArePublished)
{
    MidiConfigManager manager;
    manager.SetMIDICCAssigned(42, 7, 0, false);
    // Taken before the edits and held through all 20 of them, so the manager has to keep this
    // table alive and unchanged while it publishes newer ones.
    const MidiConfigManager::ScopedAudioAssignments held(manager);
    for (int i = 0; i < 20; ++i)
        manager.SetRange(static_cast<float>(i) / 40.0f, 1.0f, 7, 0, false);
    EXPECT_EQ(held->Get(7, 0, false).paramId, 42);
    EXPECT_FLOAT_EQ(held->Get(7, 0, false).min, 0.0f) << "the block keeps what it took";
    const MidiConfigManager::ScopedAudioAssignments next(manager);
    // The last edit has i = 19: 19 / 40 = 0.475, and 0.475 * 127 = 60.325, which is stored as step
    // 60.
    EXPECT_FLOAT_EQ(next->Get(7, 0, false).min, 60 / 127.0f) << "19/40 in 7-bit steps";
}

TEST(MidiConfigManager, AudioReaderRunsBesideEditsOfTheMessageThread)
{
    MidiConfigManager manager;
    manager.SetMIDICCAssigned(42, 7, 0, false);
    std::atomic<bool> stop { false };
    // The audio thread only counts mismatches, and the result is checked after the join, so a
    // failure neither stops the thread nor reports from it.
    std::atomic<int> wrong { 0 };
    std::thread audio([&] {
        float p = 0.5f;
        while (!stop.load())
        {
            const MidiConfigManager::ScopedAudioAssignments assignments(manager);
            const MidiAssignmentInfo info = assignments->Get(7, 0, false);
            // The edits set the lower limit to at most 63 / 127, about 0.496, so a value outside 0
            // to 0.5 could not come from any published table.
            if (!info.found || info.paramId != 42 || info.min < 0.0f || info.min > 0.5f)
                ++wrong;
            manager.ApplyTakeover(1, 7, 0, kTakeoverHook, info.min, p);
        }
    });
    for (int i = 0; i < 300; ++i)
    {
        manager.SetRange(static_cast<float>(i % 64) / 127.0f, 1.0f, 7, 0, false);
        // Takeover state is reset here while the other thread may be inside ApplyTakeover for the
        // same controller, which makes the two calls overlap on purpose.
        manager.ResetTakeoverState(7, 0);
        if (i % 50 == 0)
            manager.ResetAllTakeoverStates();
    }
    // The flag must be set before the join, or the reader's loop would not end. The join must come
    // before the manager is destroyed, because the thread uses it by reference.
    stop = true;
    audio.join();
    EXPECT_EQ(wrong.load(), 0);
}

//==============================================================================
// The plug-in state

TEST(MidiConfigManager, StateTextRoundTripsInANewInstance)
{
    MidiConfigManager manager;
    manager.SetMIDICCAssigned(42, 7, 0, false);
    manager.SetRange(0.25f, 0.75f, 7, 0, false);
    manager.SetRelative(true, 7, 0, false);
    // Controller 129 on channel 15 is the far corner of the table, so a format that loses the last
    // row or channel would fail here.
    manager.SetMIDICCAssigned(43, 129, 15, false);
    const std::string text = manager.SaveCurrentConfigToString();
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the XML declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);

    MidiConfigManager restored;
    RecordingListener listener;
    restored.AddAssignmentListener(&listener);
    ASSERT_TRUE(restored.LoadCurrentConfigFromString(text));
    // Loading reports one change of the whole configuration and no event for single assignments.
    EXPECT_EQ(listener.mEvents, std::vector<std::string> { "config" });
    const MidiAssignmentInfo info = restored.GetAssignmentForCC(7, 0, false);
    EXPECT_EQ(info.paramId, 42);
    EXPECT_FLOAT_EQ(info.min, 32 / 127.0f);
    EXPECT_FLOAT_EQ(info.max, 95 / 127.0f);
    EXPECT_TRUE(info.relative);
    EXPECT_EQ(restored.GetAssignmentForCC(129, 15, false).paramId, 43);
    // The new instance has no listed configuration equal to the text, so the restored one counts
    // as a modified user configuration.
    EXPECT_TRUE(restored.IsCurrentConfigModified());
    EXPECT_FALSE(restored.GetConfig(false).factory);
    restored.RemoveAssignmentListener(&listener);
}

TEST(MidiConfigManager, StateEqualToAListedConfigurationSelectsIt)
{
    MidiConfigManager source;
    AddAndSelect(source, MakeConfig("Generic", true, { { 7, 12 } }));
    const std::string text = source.SaveCurrentConfigToString();

    // The first pass lists an identical configuration, which gets selected as it is. The second
    // lists one with another range under the same name: the values from the text win, and the
    // result is a modified user configuration.
    for (const bool differs : { false, true })
    {
        MidiConfigManager restored;
        MidiAssignmentConfig listed = MakeConfig("Generic", true, { { 7, 12 } });
        if (differs)
            listed.SetRange(7, 0, 0.5f, 1.0f);
        restored.AddConfig({ "Generic", true }, listed, false);
        ASSERT_TRUE(restored.LoadCurrentConfigFromString(text));
        EXPECT_EQ(restored.GetCurrentConfigName(), "Generic");
        EXPECT_EQ(restored.IsCurrentConfigModified(), differs);
        EXPECT_EQ(restored.GetConfig(false).factory, !differs);
        // In the second pass the listed entry starts at about 0.5, so a lower limit of 0 shows
        // that the value came from the text.
        EXPECT_FLOAT_EQ(restored.GetAssignmentForCC(7, 0, false).min, 0.0f);
    }
}

// Kept as an array because a string made from a plain pointer would end at the embedded zero and
// hold just "<rootnode>". The test passes sizeof - 1, which keeps the inner zero and drops the
// final one.
constexpr char kEmbeddedNul[] = "<rootnode>\0<midiconfig name=\"X\"/></rootnode>";

class FailedStateText : public ::testing::TestWithParam<std::string>
{
};

TEST_P(FailedStateText, KeepsTheCurrentConfiguration)
{
    MidiConfigManager manager;
    // Gives the manager something to lose: after the failed load this assignment must be there as
    // the single entry.
    manager.SetMIDICCAssigned(42, 7, 0, false);
    RecordingListener listener;
    manager.AddAssignmentListener(&listener);
    EXPECT_FALSE(manager.LoadCurrentConfigFromString(GetParam()));
    EXPECT_EQ(manager.GetAssignmentForCC(7, 0, false).paramId, 42);
    EXPECT_EQ(manager.GetConfig(false).ccTable.size(), 1u);
    EXPECT_TRUE(listener.mEvents.empty());
    MidiAssignmentConfig parsed;
    // The static parser has to refuse the same texts, so the failure is detected while parsing,
    // independent of a manager's state.
    EXPECT_FALSE(MidiConfigManager::ParseConfigString(GetParam(), parsed));
    manager.RemoveAssignmentListener(&listener);
}

INSTANTIATE_TEST_SUITE_P(Texts, FailedStateText,
                         ::testing::Values("", "not xml", "<rootnode", "<rootnode/>", "<rootnode><midiconfig/></rootnode>",
                                           "<rootnode><midiconfig name=\"X\"><assignment controller=\"7\"",
                                           std::string(kEmbeddedNul, sizeof(kEmbeddedNul) - 1)));

TEST(MidiConfigManager, StateTextWithInvalidNumbersKeepsOnlyValidAssignments)
{
    MidiConfigManager manager;
    // Loading succeeds although controller 300 and channel 99 lie outside the table. Those two
    // entries are dropped one by one, and the third is kept.
    ASSERT_TRUE(manager.LoadCurrentConfigFromString(
        R"(<rootnode><midiconfig name="S"><assignment controller="300" paramid="1" channel="0"/>)"
        R"(<assignment controller="7" paramid="2" channel="99"/><assignment controller="7" paramid="3" channel="1"/></midiconfig></rootnode>)"));
    EXPECT_EQ(manager.GetConfig(false).ccTable.size(), 1u);
    EXPECT_EQ(manager.GetAssignmentForCC(7, 1, false).paramId, 3);
}

TEST(BasicMidiAssignmentManager, AnswersWithoutAController)
{
    BasicMidiAssignmentManager* manager = BasicMidiAssignmentManager::GetInstance();
    // Both calls must return the same object, so state set through one pointer would be seen
    // through the other.
    ASSERT_EQ(manager, BasicMidiAssignmentManager::GetInstance());
    EXPECT_FALSE(manager->IsMidiLearnActive());
    // Here -1 stands for "no parameter", as it does for an unassigned slot.
    EXPECT_EQ(manager->GetSelectedParamForMidiLearn(), -1);
    EXPECT_TRUE(manager->CheckControllerLayout(16, 130));
    EXPECT_EQ(manager->GetParamName(3), "");
}

} // namespace
