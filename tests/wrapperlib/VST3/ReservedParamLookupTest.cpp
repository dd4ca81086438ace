// The controller's lookups of reserved parameters: ids per slot, parameter objects and their
// errors, listeners, and the staging set on the preset loader's thread.

#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/ParamInterface.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace WL = Corvell::WrapperLib;

namespace
{

// Checks how the controller turns a reserved index and a slot into a global parameter id, and from
// there into a parameter object, a listener registration or a command. Ids come from one of two
// tables, live or staging, and the choice depends on the calling thread's mark and on the loader
// staging mode together. The fixture loads one instrument into slots 0 and 1 and leaves slot 2
// empty, while a second instrument with other positions fills the staging table, so an id tells
// which table answered. Results from loader threads are read after join. The command tests at the
// end compare each command's effect with what the per-id lookups say on the same thread.
constexpr uint32_t kInternal = 0x80000000u;
constexpr int32_t kInstrument = 9211;      // "Mono" 1, "Browse Filter" 2, "CPU" internal 12
constexpr int32_t kOtherInstrument = 9212; // "Mono" 4

// These numbers are positions in the reserved vocabularies, not parameter ids. This one and the
// next belong to the general vocabulary, read with GetReservedParamId.
constexpr uint32_t kMono = 9;
constexpr uint32_t kMonoInput = 10;
// Position in the reserved VST vocabulary. The same number 5 means another parameter in the
// internal vocabulary below, so an index is only valid with the lookup of its own vocabulary.
constexpr uint32_t kBrowsePreset = 5;
constexpr uint32_t kBrowseFilter = 7;
// Positions in the reserved internal vocabulary start here.
constexpr uint32_t kCpu = 6;
constexpr uint32_t kMidiChannel = 5;

// Runs before each test, but fills a table only when its key is new, so descriptors are not added
// twice.
void RegisterInstruments()
{
    if (KeystrandTest::RegisterInstrument(kInstrument))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kInstrument);
        KeystrandTest::AddVstDescriptor(table, "Volume", 0);
        KeystrandTest::AddVstDescriptor(table, "Mono", 1);
        KeystrandTest::AddVstDescriptor(table, "Browse Filter", 2);
        // Twelve fillers take the internal indexes 0 to 11, which puts "CPU" at 12, away from its
        // reserved index 6.
        for (uint32_t i = 0; i < 12; ++i)
            KeystrandTest::AddInternalDescriptor(table, "Internal" + std::to_string(i), i);
        KeystrandTest::AddInternalDescriptor(table, "CPU", 12);
    }
    if (KeystrandTest::RegisterInstrument(kOtherInstrument))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kOtherInstrument);
        // Four fillers move "Mono" to index 4. In the first instrument it is at 1, so the id found
        // shows which instrument's table was read.
        for (int32_t i = 0; i < 4; ++i)
            KeystrandTest::AddVstDescriptor(table, "Other" + std::to_string(i), i);
        KeystrandTest::AddVstDescriptor(table, "Mono", 4);
    }
}

/** Counts the notifications it gets. */
class CountingListener : public WL::IParamListener
{
public:
    // Keeps the ids in the order of the calls, repeats included, and drops value and source.
    void ParamChangedNotification(uint32_t id, const WL::ParamValue&, uint32_t) override { mIds.push_back(id); }
    std::vector<uint32_t> mIds;
};

class ReservedParamLookupTest : public ::testing::Test
{
protected:
    // The same instrument in two slots shows that ids differ by slot alone. Slot 2 stays empty for
    // the tests of missing parameters.
    void SetUp() override
    {
        RegisterInstruments();
        mController->LoadSlot(0, kInstrument);
        mController->LoadSlot(1, kInstrument);
    }

    /** Changes the parameter object of `id` with notification. */
    void Touch(uint32_t id, float value)
    {
        // A reference cast throws std::bad_cast if the object is of another type, so a wrong
        // object fails the test here instead of going on.
        auto& parameter = dynamic_cast<WL::BaseParameter&>(mController->GetParamInterface(id));
        parameter.SetValueAndNotify(WL::ParamValue(value), 2, true);
    }

    KeystrandTest::BareControllerHolder mController;
};

//==============================================================================
struct IdCase
{
    const char* name;
    char vocabulary; ///< 'r' reserved, 'v' reserved VST, 'i' reserved internal
    uint32_t index;
    uint32_t slot;
    // Empty when the lookup is expected to find nothing.
    std::optional<uint32_t> id;
};

// Joins the loaded fixture with the case values, so SetUp runs anew for each case.
class ReservedIdTest : public ReservedParamLookupTest, public ::testing::WithParamInterface<IdCase>
{
};

TEST_P(ReservedIdTest, AnswersTheGlobalIdOfTheSlot)
{
    const IdCase& c = GetParam();
    std::optional<uint32_t> id;
    bool has = false;
    switch (c.vocabulary)
    {
        case 'r':
            id = mController->GetReservedParamId(c.index, c.slot);
            // The general vocabulary is checked without a separate Has call, so the answer is
            // taken from the id. The other two branches ask the controller a second time and can
            // show a disagreement.
            has = id.has_value();
            break;
        case 'v':
            id = mController->GetReservedVstParamId(c.index, c.slot);
            has = mController->HasReservedVstParam(c.index, c.slot);
            break;
        default:
            id = mController->GetReservedInternalParamId(c.index, c.slot);
            has = mController->HasReservedInternalParam(c.index, c.slot);
            break;
    }
    // Two empty optionals compare equal, so the same line covers found and absent parameters.
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(has, c.id.has_value());
}

// An id is the slot times 1000000 plus the table index, with the top bit set for internal
// parameters: "CPU" at index 12 in slot 1 gives 1000012 with that bit. An unknown name, an empty
// slot, slot 3 and an index past the end of a vocabulary all give an empty result, not an
// exception.
INSTANTIATE_TEST_SUITE_P(
    Ids, ReservedIdTest,
    ::testing::Values(IdCase { "CpuSlot0", 'i', kCpu, 0, kInternal | 12u },
                      IdCase { "CpuSlot1", 'i', kCpu, 1, kInternal | 1000012u },
                      IdCase { "CpuEmptySlot2", 'i', kCpu, 2, std::nullopt },
                      IdCase { "MonoSlot0", 'r', kMono, 0, 1u },
                      IdCase { "MonoSlot1", 'r', kMono, 1, 1000001u },
                      IdCase { "Absent", 'r', kMonoInput, 0, std::nullopt },
                      IdCase { "ReservedPastEnd", 'r', 67, 0, std::nullopt },
                      IdCase { "SlotPastEnd", 'r', 0, 3, std::nullopt },
                      IdCase { "BrowseFilter", 'v', kBrowseFilter, 1, 1000002u },
                      IdCase { "VstPastEnd", 'v', 34, 0, std::nullopt },
                      IdCase { "InternalPastEnd", 'i', 24, 0, std::nullopt },
                      IdCase { "InternalFreeIndex", 'i', 10, 0, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

//==============================================================================
TEST_F(ReservedParamLookupTest, InterfacesAreTheSlotsParameterObjects)
{
    // The general lookup returns a pointer that is null for an absent parameter. The VST and
    // internal lookups return a reference and throw instead.
    WL::ParamInterface* mono = mController->GetReservedParamInterface(kMono, 1);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->GetId(), 1000001u);
    EXPECT_EQ(mController->GetReservedVstParamInterface(kBrowseFilter, 0).GetName(), "Browse Filter");
    // The const reference selects the const overloads of the lookups.
    const auto& constController = *mController;
    EXPECT_EQ(constController.GetReservedInternalParamInterface(kCpu, 1).GetId(), kInternal | 1000012u);
    EXPECT_EQ(constController.GetReservedParamInterface(kMonoInput, 0), nullptr);
    // A slot past the end also gives null here and does not throw.
    EXPECT_EQ(mController->GetReservedParamInterface(0, 3), nullptr);
}

struct ThrowCase
{
    const char* name;
    // Selects the VST lookup when true and the internal one when false.
    bool vst;
    uint32_t index;
    uint32_t slot;
    // The complete expected message; it names the parameter, not its index.
    const char* text;
};

class ReservedThrowTest : public ReservedParamLookupTest, public ::testing::WithParamInterface<ThrowCase>
{
};

TEST_P(ReservedThrowTest, AbsentParameterThrowsOutOfRangeWithItsName)
{
    const ThrowCase& c = GetParam();
    const auto& constController = *mController;
    // Runs the same case through the non-const and the const overload, which must throw the same
    // text.
    for (bool readOnly : { false, true })
    {
        try
        {
            // Both arms of each conditional expression are cast to void, which gives them one type
            // and drops the unused reference.
            if (c.vst)
                readOnly ? (void) constController.GetReservedVstParamInterface(c.index, c.slot)
                         : (void) mController->GetReservedVstParamInterface(c.index, c.slot);
            else
                readOnly ? (void) constController.GetReservedInternalParamInterface(c.index, c.slot)
                         : (void) mController->GetReservedInternalParamInterface(c.index, c.slot);
            // Reached only when the lookup returned; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::out_of_range& error)
        {
            // Compares the characters, since what() returns a C string and EXPECT_EQ would compare
            // the pointers.
            EXPECT_STREQ(error.what(), c.text);
        }
    }
}

// "Browse Preset" and "MIDI Channel" are not in the instrument at all. "Browse Filter" is, but
// slot 2 was never filled, and the message is the same.
INSTANTIATE_TEST_SUITE_P(
    Errors, ReservedThrowTest,
    ::testing::Values(ThrowCase { "BrowsePreset", true, kBrowsePreset, 0, "ParamInterface for reserved vst Browse Preset not found" },
                      ThrowCase { "EmptySlot", true, kBrowseFilter, 2, "ParamInterface for reserved vst Browse Filter not found" },
                      ThrowCase { "MidiChannel", false, kMidiChannel, 1,
                                  "ParamInterface for reserved internal MIDI Channel not found" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReservedParamLookupTest, IdWithoutParameterObjectGivesTheLookupsOwnError)
{
    // Slot 2's entries are filled, its objects were never built.
    mController->GetReservedParamTable(false).FillSlot(kInstrument, 2);
    try
    {
        (void) mController->GetReservedVstParamInterface(kBrowseFilter, 2);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::out_of_range& error)
    {
        // The reserved table does find an id, 2 * 1000000 + 2 = 2000002, so the failure comes from
        // the object lookup, whose message carries the id and no name.
        EXPECT_STREQ(error.what(), "ParamInterface 2000002 not found");
    }
    CountingListener listener;
    // Adding a listener returns false when the table has no id, but throws when there is an id
    // without an object behind it.
    EXPECT_THROW(mController->AddReservedParamListener(kMono, 2, &listener), std::out_of_range);
}

//==============================================================================
TEST_F(ReservedParamLookupTest, ListenersFollowAddAndRemove)
{
    CountingListener listener;
    // One listener is registered for two parameters in different slots, so the ids it records also
    // show that each registration went to its own slot.
    EXPECT_TRUE(mController->AddReservedParamListener(kMono, 1, &listener));
    EXPECT_TRUE(mController->AddReservedInternalParamListener(kCpu, 0, &listener));
    Touch(1000001u, 1.0f);
    Touch(kInternal | 12u, 0.3f);
    EXPECT_EQ(listener.mIds, (std::vector<uint32_t> { 1000001u, kInternal | 12u }));

    EXPECT_TRUE(mController->RemoveReservedParamListener(kMono, 1, &listener));
    EXPECT_TRUE(mController->RemoveReservedInternalParamListener(kCpu, 0, &listener));
    // Emptied before the next changes, so that an id left from the first round isn't taken for a
    // new notification.
    listener.mIds.clear();
    // Both values differ from those set before, so silence can't come from an unchanged value.
    Touch(1000001u, 0.0f);
    Touch(kInternal | 12u, 0.6f);
    EXPECT_TRUE(listener.mIds.empty());
}

TEST_F(ReservedParamLookupTest, AbsentParametersRegisterNothing)
{
    CountingListener listener;
    // An absent parameter is reported as false and doesn't throw, for adding and for removing.
    EXPECT_FALSE(mController->AddReservedParamListener(kMonoInput, 0, &listener));
    EXPECT_FALSE(mController->AddReservedInternalParamListener(kMidiChannel, 0, &listener));
    EXPECT_FALSE(mController->RemoveReservedParamListener(kMonoInput, 0, &listener));
    EXPECT_FALSE(mController->AddReservedParamListener(0, 3, &listener));

    // Removing a listener that never registered is harmless.
    CountingListener registered;
    ASSERT_TRUE(mController->AddReservedParamListener(kMono, 0, &registered));
    // The result says that the parameter exists, not that a listener was taken off: this one was
    // never registered and the answer is still true.
    EXPECT_TRUE(mController->RemoveReservedParamListener(kMono, 0, &listener));
    Touch(1u, 1.0f);
    // The listener that did register must still get its notification after the removal of the
    // other.
    EXPECT_EQ(registered.mIds, std::vector<uint32_t> { 1u });
    EXPECT_TRUE(listener.mIds.empty());
}

//==============================================================================
TEST_F(ReservedParamLookupTest, PresetLoaderThreadReadsTheStagingSet)
{
    // Fills only the table of ids; no parameter objects are built for the staging side, and an id
    // lookup needs none.
    mController->GetReservedParamTable(true).FillSlot(kOtherInstrument, 0);

    // Written by the loader thread and read after join, which orders the accesses without a lock.
    std::optional<uint32_t> onLoader;
    std::optional<uint32_t> onLoaderAfterScope;
    std::optional<uint32_t> onLoaderNotStaging;
    // Staging mode alone changes nothing for this thread; a lookup also needs the mark that the
    // loader sets on itself.
    mController->SetLoaderStagingMode(1);
    std::thread loader([&] {
        // The mark applies to the calling thread, so it has to be set inside the thread function.
        WL::BaseController::SetPresetLoadingThreadMark(true);
        onLoader = mController->GetReservedParamId(kMono, 0);
        mController->SetLoaderStagingMode(0);
        // The thread is still marked but the mode is 0, so this reads the live set.
        onLoaderNotStaging = mController->GetReservedParamId(kMono, 0);
        // Put back to 1 so that the next lookup differs from the first one only in the missing
        // mark.
        mController->SetLoaderStagingMode(1);
        WL::BaseController::SetPresetLoadingThreadMark(false);
        onLoaderAfterScope = mController->GetReservedParamId(kMono, 0);
    });
    loader.join();

    // "Mono" is at index 4 in the staging instrument and at 1 in the live one. Only the lookup
    // with both the mark and the mode set gives 4.
    EXPECT_EQ(onLoader, 4u);
    EXPECT_EQ(onLoaderNotStaging, 1u);
    EXPECT_EQ(onLoaderAfterScope, 1u);
    EXPECT_EQ(mController->GetReservedParamId(kMono, 0), 1u) << "other threads read the live set";
    // The loader left the mode at 1, which the check above needs, so it is switched off only now.
    mController->SetLoaderStagingMode(0);
}

TEST_F(ReservedParamLookupTest, DescriptorsComeFromTheCallersSet)
{
    EXPECT_EQ(mController->GetParamDescriptor(1000001u).mName, "Mono");
    EXPECT_EQ(mController->GetParamDescriptor(kInternal | 12u).mName, "CPU");
    // Ids without a parameter, such as one in slot 3, give a descriptor with an empty name instead
    // of an exception.
    EXPECT_TRUE(mController->GetParamDescriptor(0xFFFFFFFFu).mName.empty());
    EXPECT_TRUE(mController->GetParamDescriptor(3000000u).mName.empty());

    std::string onLoader;
    mController->SetLoaderStagingMode(1);
    std::thread loader([&] {
        WL::BaseController::SetPresetLoadingThreadMark(true);
        // Runs on the marked thread so that the slot view and the reserved table both belong to
        // the staging side. Called from an unmarked thread, the view would be the live one and the
        // live slot would be rebuilt.
        mController->AddParameters(mController->GetSlotDataView(1), mController->GetReservedParamTable(true),
                                   kOtherInstrument);
        // Index 0 of slot 1 is "Other0" in the staging instrument and "Volume" in the live one, so
        // the name shows the set that was read.
        onLoader = mController->GetParamDescriptor(1000000u).mName;
        WL::BaseController::SetPresetLoadingThreadMark(false);
    });
    loader.join();
    mController->SetLoaderStagingMode(0);

    EXPECT_EQ(onLoader, "Other0");
    EXPECT_EQ(mController->GetParamDescriptor(1000000u).mName, "Volume");
    // Asks the staging table directly, which works from this thread because the table is named and
    // not chosen by the mark. It also shows that AddParameters filled the reserved entries:
    // 1000000 + 4.
    EXPECT_EQ(mController->GetReservedParamTable(true).GetReservedId(kMono, 1), 1000004u);
}

TEST_F(ReservedParamLookupTest, ExchangeOfTheControllerTradesOnlyWhenAsked)
{
    // Gives the two tables different ids for "Mono" in slot 1, 1000004 here and 1000001 in the
    // live table, so a trade can be seen.
    mController->GetReservedParamTable(true).FillSlot(kOtherInstrument, 1);

    // With false the call must leave the live ids as they are.
    mController->ExchangeReservedTables(1, false);
    EXPECT_EQ(mController->GetReservedParamId(kMono, 1), 1000001u);

    mController->ExchangeReservedTables(1, true);
    EXPECT_EQ(mController->GetReservedParamId(kMono, 1), 1000004u);
    // Only the slot named in the call is traded; slot 0 keeps its live id.
    EXPECT_EQ(mController->GetReservedParamId(kMono, 0), 1u);
    // The live entries have moved to the staging table, so this is an exchange and not a copy.
    EXPECT_EQ(mController->GetReservedParamTable(true).GetReservedId(kMono, 1), 1000001u);

    // A second trade brings back the first state, since nothing was lost in the first.
    mController->ExchangeReservedTables(1, true);
    EXPECT_EQ(mController->GetReservedParamId(kMono, 1), 1000001u);
}

} // namespace

//==============================================================================
// A command reads the reserved ids of one set: the live one, or on the preset loader's thread
// the staging one while the loader stages. Each case checks the command against what the
// per-id lookups answer on the same thread.

// MPE: global channel 0, note channels 1, slide 2; MIDI learn: internal 0.
constexpr int32_t kMpeLiveInstrument = 9215;
// MPE: slide 0, global channel 1, note channels 3; MIDI learn: internal 1.
constexpr int32_t kMpeStagingInstrument = 9216;

// The last two values both run on a marked loader thread and differ only in the staging mode.
enum class CommandThread
{
    kMessage,
    kLoaderStaging,
    kLoaderNotStaging
};

struct CommandSetCase
{
    const char* name;
    CommandThread thread;
    // Global id sent with the command. The same id names different settings in the two sets: 0 is
    // the global channel in the live set and the slide controller in the staging set.
    uint32_t id;
};

// Inherits the loaded slots, and the test then overwrites the reserved entries of slot 0 with its
// own two instruments.
class ReservedCommandSetTest : public ReservedParamLookupTest, public ::testing::WithParamInterface<CommandSetCase>
{
};

TEST_P(ReservedCommandSetTest, ACommandActsOnTheIdsItsThreadLooksUp)
{
    const CommandSetCase& c = GetParam();
    // Registered on first use by whichever case runs first; later cases find the key and skip the
    // filling.
    if (KeystrandTest::RegisterInstrument(kMpeLiveInstrument))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kMpeLiveInstrument);
        KeystrandTest::AddVstDescriptor(table, "MPE_GlobalChannel", 0);
        KeystrandTest::AddVstDescriptor(table, "MPE_NoteChannelsNb", 1);
        KeystrandTest::AddVstDescriptor(table, "MPE_SlideCC", 2);
        KeystrandTest::AddInternalDescriptor(table, "MIDI Assign", 0);
    }
    if (KeystrandTest::RegisterInstrument(kMpeStagingInstrument))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kMpeStagingInstrument);
        KeystrandTest::AddVstDescriptor(table, "MPE_SlideCC", 0);
        KeystrandTest::AddVstDescriptor(table, "MPE_GlobalChannel", 1);
        KeystrandTest::AddVstDescriptor(table, "Spacer", 2);
        KeystrandTest::AddVstDescriptor(table, "MPE_NoteChannelsNb", 3);
        KeystrandTest::AddInternalDescriptor(table, "Internal spacer", 0);
        KeystrandTest::AddInternalDescriptor(table, "MIDI Assign", 1);
    }
    // From here slot 0 has different ids in the two sets. Both tables must be filled before a
    // loader thread starts to read them.
    mController->GetReservedParamTable(false).FillSlot(kMpeLiveInstrument, 0);
    mController->GetReservedParamTable(true).FillSlot(kMpeStagingInstrument, 0);
    // Starts from the default settings, so that a difference found later comes from the command
    // alone.
    mController->SetMpeSettings({});
    const WL::BaseController::MpeSettings before = mController->GetMpeSettings();

    // The setting the per-id lookups name for the case's id: 0 none, 1 global channel, 2 note
    // channels, 3 slide controller.
    int looked = 0;
    bool learnLooked = false;
    // Lookups and command share one function so that they run on the same thread with the same
    // mark and mode. The expected result is thus taken from the lookups and not written into the
    // cases.
    auto run = [&] {
        learnLooked = mController->GetReservedInternalParamId(WL::kReservedInternalMidiAssign, 0) == c.id;
        const uint32_t indexes[] = { WL::kReservedMpeGlobalChannel, WL::kReservedMpeNoteChannelsNb,
                                     WL::kReservedMpeSlideCC };
        // The three ids differ within a set, so at most one of them matches. An id that matches
        // none leaves the value at 0.
        for (int i = 0; i < 3; ++i)
            if (mController->GetReservedParamId(indexes[i], 0) == c.id)
                looked = i + 1;
        // The value 0.75 has to give each of the three settings something other than its default,
        // or a command that worked would look like one that did nothing.
        mController->DispatchControllerCommand(c.id, WL::ParamValue(0.75f), WL::ChangeSource::kHost);
    };
    if (c.thread == CommandThread::kMessage)
    {
        run();
    }
    else
    {
        // Set before the thread starts, so the mode is in place for its first lookup.
        mController->SetLoaderStagingMode(c.thread == CommandThread::kLoaderStaging ? 1 : 0);
        std::thread loader([&] {
            WL::BaseController::SetPresetLoadingThreadMark(true);
            run();
            WL::BaseController::SetPresetLoadingThreadMark(false);
        });
        // The lambda writes the local results by reference, so the thread must have ended before
        // they are read below.
        loader.join();
        mController->SetLoaderStagingMode(0);
    }

    const WL::BaseController::MpeSettings after = mController->GetMpeSettings();
    // Comparing two truth values checks both directions: the setting that was looked up must
    // change, and the others must not.
    EXPECT_EQ(after.mGlobalChannel != before.mGlobalChannel, looked == 1);
    EXPECT_EQ(after.mNoteChannels != before.mNoteChannels, looked == 2);
    EXPECT_EQ(after.mSlideController != before.mSlideController, looked == 3);
    // None of the commands sent here may switch MPE on or off.
    EXPECT_EQ(after.mEnabled, before.mEnabled);
    // MIDI learn must be active exactly when the id was that of "MIDI Assign" in the thread's own
    // set.
    EXPECT_EQ(mController->IsMidiLearnActive(), learnLooked);
}

// Id 3 shows the split: it is the note channel count in the staging set and unknown in the live
// one, so it acts in "StagingNoteChannels" and does nothing in "MessageStagingOnlyId" and
// "LoaderLiveStagingOnlyId". Id 5 is in neither set and must change nothing on either thread.
INSTANTIATE_TEST_SUITE_P(
    Threads, ReservedCommandSetTest,
    ::testing::Values(CommandSetCase { "MessageGlobalChannel", CommandThread::kMessage, 0 },
                      CommandSetCase { "MessageNoteChannels", CommandThread::kMessage, 1 },
                      CommandSetCase { "MessageSlide", CommandThread::kMessage, 2 },
                      CommandSetCase { "MessageStagingOnlyId", CommandThread::kMessage, 3 },
                      CommandSetCase { "MessagePlainId", CommandThread::kMessage, 5 },
                      CommandSetCase { "MessageLearn", CommandThread::kMessage, kInternal | 0u },
                      CommandSetCase { "MessageStagingLearnId", CommandThread::kMessage, kInternal | 1u },
                      CommandSetCase { "StagingLearn", CommandThread::kLoaderStaging, kInternal | 1u },
                      CommandSetCase { "StagingLiveLearnId", CommandThread::kLoaderStaging, kInternal | 0u },
                      CommandSetCase { "StagingSlide", CommandThread::kLoaderStaging, 0 },
                      CommandSetCase { "StagingGlobalChannel", CommandThread::kLoaderStaging, 1 },
                      CommandSetCase { "StagingSpacer", CommandThread::kLoaderStaging, 2 },
                      CommandSetCase { "StagingNoteChannels", CommandThread::kLoaderStaging, 3 },
                      CommandSetCase { "StagingPlainId", CommandThread::kLoaderStaging, 5 },
                      CommandSetCase { "LoaderLiveGlobalChannel", CommandThread::kLoaderNotStaging, 0 },
                      CommandSetCase { "LoaderLiveSlide", CommandThread::kLoaderNotStaging, 2 },
                      CommandSetCase { "LoaderLiveStagingOnlyId", CommandThread::kLoaderNotStaging, 3 },
                      CommandSetCase { "LoaderLiveLearn", CommandThread::kLoaderNotStaging, kInternal | 0u }),
    [](const ::testing::TestParamInfo<CommandSetCase>& info) { return std::string(info.param.name); });
