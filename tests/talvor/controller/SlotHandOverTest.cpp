// What a preset load does around the slot swap: the live values that survive the load move
// into the staging slot, and missing samples are reported. Also the instruments' names from
// the catalogue, and what a part's reload finds by its instrument's name.

#include "tests/support/FolderSnapshot.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/PartInstrumentResources.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/talvor/controller/SlotStagingSupport.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "wrapperlib/src/Samples/SamplesManager.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/ReservedParamTable.h"
#include "wrapperlib/src/actions/IParamAction.h"

#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace WL = Corvell::WrapperLib;
using WL::BaseController;
using WL::BaseParameter;
using WL::ParamValue;
using KeystrandTest::LoadLiveSlot;
using KeystrandTest::LoadStagingSlot;
using KeystrandTest::StagingThreadScope;
namespace Flags = WL::ParamFlags;

namespace
{

//==============================================================================
// A controller without a host whose state-restore flag the test sets.

class HandOverController : public BaseController
{
public:
    // Lets a test choose between a preset load and a state restore; it has to be set before
    // CarryOverSlotValues, which behaves differently in the two.
    bool IsRestoringState() const override { return mRestoring; }
    bool mRestoring = false;
};

// Owns a controller for the length of a scope and gives it back through release(). Copying is
// deleted because two holders would release the same controller twice.
struct ControllerHolder
{
    ControllerHolder() : mController(new HandOverController()) {}
    ~ControllerHolder() { mController->release(); }
    ControllerHolder(const ControllerHolder&) = delete;
    ControllerHolder& operator=(const ControllerHolder&) = delete;
    HandOverController* operator->() const noexcept { return mController; }

    HandOverController* mController;
};

// One parameter of each kind the hand-over treats apart, host-visible and internal alike.
enum Local : uint32_t
{
    kOptimized = 0, ///< "optimizeload"
    kUnsaved = 1,   ///< saved neither in the state nor in presets
    kStateOnly = 2, ///< saved in the state only
    kPlain = 3      ///< saved in both: the preset brings it
};
// Indexed by Local, so the order must follow the enum: entry 1, kUnsaved, has no flag at all, and
// entry 2 has the state flag alone.
constexpr uint32_t kLocalFlags[] = { Flags::kDefaultFlags | Flags::kOptimizeLoad, 0, Flags::kSavedInState,
                                     Flags::kDefaultFlags };

// Keys of their own in the process-wide descriptor registry.
constexpr int32_t kInstrument = 9101;
constexpr int32_t kOtherInstrument = 9102;

void RegisterHandOverInstrument(int32_t key)
{
    auto* registry = WL::InstrumentParamDescArray::GetInstance();
    // The registry is shared by the whole process, while SetUp runs for each test; a key that is
    // already there keeps its table.
    if (registry->Contains(key))
        return;
    registry->Add(key);
    WL::InstrumentParamDesc& table = registry->Find(key);
    table.mVstParamDescriptors.reserve(8);
    table.mInternalParamDescriptors.reserve(8);
    for (uint32_t i = 0; i < std::size(kLocalFlags); ++i)
    {
        // A new descriptor for each round: the host flags cleared below for the internal parameter
        // must not reach the next host-visible one.
        WL::ParameterDescriptor descriptor;
        descriptor.mName = "Vst" + std::to_string(i);
        descriptor.mDisplayName = descriptor.mName;
        descriptor.mFlags = kLocalFlags[i];
        table.AddDescriptor(table.mVstParamDescriptors, descriptor, static_cast<int32_t>(i));
        descriptor.mName = "Internal" + std::to_string(i);
        descriptor.mHostFlags = 0;
        // The internal parameter has the same index and the same flags as its host-visible twin,
        // with the internal bit added to the id. A test can so run the same rule on both kinds.
        table.AddDescriptor(table.mInternalParamDescriptors, descriptor,
                            static_cast<int32_t>(WL::kInternalParamIdBit | i));
    }
}

class CarryOverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterHandOverInstrument(kInstrument);
        RegisterHandOverInstrument(kOtherInstrument);
    }

    void LoadLive(uint32_t slot, int32_t key) { LoadLiveSlot(*mController.mController, slot, key); }
    void LoadStaging(uint32_t slot, int32_t key) { LoadStagingSlot(*mController.mController, slot, key); }

    static uint32_t Id(uint32_t slot, uint32_t local, bool internal)
    {
        // One local number names two different parameters; kStateOnly, for example, is index 2
        // among the host-visible ones and index 2 among the internal ones.
        return internal ? WL::MakeInternalParamId(slot, local) : WL::MakeVstParamId(slot, local);
    }
    BaseParameter& Live(uint32_t id)
    {
        // The slot is taken from the id itself, so the id alone is enough to reach the live
        // parameter.
        BaseParameter* parameter = mController->FindParamInSlot(id, mController->GetSlotLookup(WL::GetSlotFromParamId(id)));
        EXPECT_NE(parameter, nullptr) << id;
        return *parameter;
    }
    BaseParameter& Staging(uint32_t id)
    {
        // Without the scope GetSlotDataView would not give the staging record. The parameter
        // belongs to the slot, so the returned reference may be used after the scope has ended.
        StagingThreadScope staging(*mController.mController);
        BaseParameter* parameter =
            mController->FindParamInSlot(id, mController->GetSlotDataView(WL::GetSlotFromParamId(id)));
        EXPECT_NE(parameter, nullptr) << id;
        return *parameter;
    }
    /** Stores a value with the changed mark the test asks for. */
    static void Set(BaseParameter& parameter, float value, bool changed)
    {
        parameter.SetValueAndNotify(ParamValue(value), WL::ChangeSource::kShell, false);
        // Comes after the value, so that the mark is the one the test asked for, whatever storing
        // the value did to it.
        parameter.SetChanged(changed);
    }

    ControllerHolder mController;
};

//==============================================================================
struct CarryCase
{
    uint32_t mSlot;
    bool mInternal;
    bool mRestoring;
};

class CarryOverRuleTest : public CarryOverTest, public ::testing::WithParamInterface<CarryCase>
{
};

TEST_P(CarryOverRuleTest, UnsavedValuesAlwaysSurviveAndStateOnlyOnesOutsideARestore)
{
    const CarryCase c = GetParam();
    LoadLive(c.mSlot, kInstrument);
    LoadStaging(c.mSlot, kInstrument);
    for (const uint32_t local : { kOptimized, kUnsaved, kStateOnly, kPlain })
    {
        Set(Live(Id(c.mSlot, local, c.mInternal)), 0.75f, true);
        Set(Staging(Id(c.mSlot, local, c.mInternal)), 0.25f, false);
    }
    mController->mRestoring = c.mRestoring;

    // Runs before any swap: it reads the live slot and writes the staging slot, where the preset's
    // values already are.
    mController->CarryOverSlotValues(c.mSlot);

    const auto staging = [&](uint32_t local) -> BaseParameter& { return Staging(Id(c.mSlot, local, c.mInternal)); };
    EXPECT_FLOAT_EQ(staging(kUnsaved).GetValue().GetFloat(), 0.75f);
    EXPECT_TRUE(staging(kUnsaved).HasChanged()) << "the live changed mark comes along";
    // Outside a restore the live 0.75 replaces the staging 0.25, as the preset does not bring this
    // value. During a restore the state does bring it, so 0.25 stays.
    EXPECT_FLOAT_EQ(staging(kStateOnly).GetValue().GetFloat(), c.mRestoring ? 0.25f : 0.75f);
    // The mark goes with the value: true when the live one was carried over, still false when it
    // was not.
    EXPECT_EQ(staging(kStateOnly).HasChanged(), !c.mRestoring);
    EXPECT_FLOAT_EQ(staging(kPlain).GetValue().GetFloat(), 0.25f) << "the preset's value stays";
    // An optimized parameter is also saved in presets, so its value is never taken from the live
    // slot; the hand-over may touch its mark, which the next suite covers.
    EXPECT_FLOAT_EQ(staging(kOptimized).GetValue().GetFloat(), 0.25f);
    EXPECT_FLOAT_EQ(Live(Id(c.mSlot, kUnsaved, c.mInternal)).GetValue().GetFloat(), 0.75f) << "live is only read";
}

INSTANTIATE_TEST_SUITE_P(Slots, CarryOverRuleTest,
                         ::testing::Values(CarryCase { 1, false, false }, CarryCase { 1, false, true },
                                           CarryCase { 2, true, false }, CarryCase { 2, true, true },
                                           CarryCase { 1, true, false },
                                           // Slot 0's internal parameters have a staging set of their own.
                                           CarryCase { 0, true, false }, CarryCase { 0, true, true }));

//==============================================================================
struct OptimizedCase
{
    // The two values and the live mark decide the outcome; the staging mark is not a member
    // because each case starts with it set.
    bool mLiveChanged;
    float mLiveValue;
    float mStagingValue;
    bool mStagingChangedAfter;
};

class OptimizedLoadTest : public CarryOverTest, public ::testing::WithParamInterface<OptimizedCase>
{
};

// A staging value loses its mark when it repeats the live one and the live one is itself
// unchanged. The value stays as it was in every case.
TEST_P(OptimizedLoadTest, ARepeatedUnchangedValueLosesItsChangeMark)
{
    const OptimizedCase c = GetParam();
    LoadLive(1, kInstrument);
    LoadStaging(1, kInstrument);
    for (const bool internal : { false, true })
    {
        Set(Live(Id(1, kOptimized, internal)), c.mLiveValue, c.mLiveChanged);
        // Marked as changed, as a value just loaded would be, so that a cleared mark can be told
        // from one that was never set.
        Set(Staging(Id(1, kOptimized, internal)), c.mStagingValue, true);
    }

    mController->CarryOverSlotValues(1);

    for (const bool internal : { false, true })
    {
        EXPECT_EQ(Staging(Id(1, kOptimized, internal)).HasChanged(), c.mStagingChangedAfter) << internal;
        EXPECT_FLOAT_EQ(Staging(Id(1, kOptimized, internal)).GetValue().GetFloat(), c.mStagingValue);
    }
}

// With 0.5 on both sides and live unchanged the mark goes. It stays if the live value was changed,
// even at an equal 0.5, and if the values differ, as 0.5 and 0.625 do.
INSTANTIATE_TEST_SUITE_P(Marks, OptimizedLoadTest,
                         ::testing::Values(OptimizedCase { false, 0.5f, 0.5f, false },
                                           OptimizedCase { true, 0.5f, 0.5f, true },
                                           OptimizedCase { false, 0.5f, 0.625f, true }));

// The two instruments have identical tables, so the parameters would match by index. It is the
// differing key that stops the hand-over, even for an unsaved value that would otherwise be
// carried.
TEST_F(CarryOverTest, NothingMovesBetweenDifferentInstrumentsOrEmptySlots)
{
    LoadLive(1, kInstrument);
    LoadStaging(1, kOtherInstrument);
    Set(Live(Id(1, kUnsaved, false)), 0.75f, true);
    Set(Staging(Id(1, kUnsaved, false)), 0.25f, false);

    mController->CarryOverSlotValues(1);
    EXPECT_FLOAT_EQ(Staging(Id(1, kUnsaved, false)).GetValue().GetFloat(), 0.25f);
    EXPECT_FALSE(Staging(Id(1, kUnsaved, false)).HasChanged());

    // Empty slots, and slots past the last, carry nothing and keep their records.
    mController->CarryOverSlotValues(2);
    mController->CarryOverSlotValues(3);
    // Key 0 marks an empty slot; the call must not have given it an instrument.
    EXPECT_EQ(mController->GetSlotLookup(2).mSlot->mInstrumentKey, 0);
}

//==============================================================================
// Missing samples

/** Samples whose status and name the test gives; GetSample keeps the entry's index in the
    record's folder slot, so that GetSamplePath can answer it. */
class FakeSamplesManager : public KeystrandTest::StubSamplesManager, public WL::IParamAction
{
public:
    struct Entry
    {
        int32_t mId;
        int32_t mStatus;
        std::string mName;
    };
    // The ids are published in the order of the entries, which is the order the test expects the
    // listeners to be told in.
    explicit FakeSamplesManager(std::vector<Entry> entries) : mEntries(std::move(entries))
    {
        mExtensions = { ".wav" };
        for (const Entry& entry : mEntries)
            mIds.push_back(entry.mId);
    }

    // Looks the entry up by id and stores its index, for instance 1 for id 8. An id that is not
    // listed gives a default sample.
    AudioSample GetSample(int32_t sampleParamId) override
    {
        AudioSample sample;
        for (size_t i = 0; i < mEntries.size(); ++i)
            if (mEntries[i].mId == sampleParamId)
            {
                sample.SetPath(mEntries[i].mName);
                sample.mFolderSlot = static_cast<int32_t>(i);
            }
        return sample;
    }
    int32_t GetSamplePath(const AudioSample& sample, std::string& path) override
    {
        // The index put there by GetSample leads back to the entry. at() throws for an index
        // outside the list, so a sample from elsewhere fails loudly when its index does not fit.
        const Entry& entry = mEntries.at(static_cast<size_t>(sample.mFolderSlot));
        path = entry.mName;
        // The path is filled in even when the status says the file is missing, which is what
        // allows the report to name the file.
        return entry.mStatus;
    }
    void ParamChangedNotification(uint32_t, const ParamValue&, uint32_t) override {}

private:
    std::vector<Entry> mEntries;
};

struct SampleListener : Corvell::JuceCorvellLib::ISamplesManager::IListener
{
    void OnSampleStatusChanged(int32_t sampleParamId, int32_t status, const std::string& path) override
    {
        // Keeps the calls in order and with their arguments, so one comparison covers
        // completeness, order and content.
        mCalls.emplace_back(sampleParamId, status, path);
    }
    void OnManagerRemoved(Corvell::JuceCorvellLib::ISamplesManager*) override {}
    void OnManagerChanged(Corvell::JuceCorvellLib::ISamplesManager*) override {}

    std::vector<std::tuple<int32_t, int32_t, std::string>> mCalls;
};

TEST(CheckMissingSamples, LogsMissingNamedSamplesAndTellsEveryListenerOfEverySample)
{
    ControllerHolder controller;
    // A free-standing record: CheckMissingSamples works on the record it is given, so no slot has
    // to be loaded.
    WL::SlotRecord record;
    auto owned = std::make_unique<FakeSamplesManager>(std::vector<FakeSamplesManager::Entry> {
        { 7, WL::kSampleOk, "/samples/found.wav" },
        { 8, WL::kSampleFileMissing, "/samples/gone.wav" },
        { 9, WL::kSampleEmptyPath, "" },
        { 10, WL::kSampleFolderMissing, "Kits/elsewhere.wav" },
        { 11, WL::kSampleFileMissing, "" }, // no name: nothing to say to the user
        { 12, WL::kSampleEmptyPath, "/samples/status-nine.wav" } });
    // Taken before the move, after which owned is empty; the record keeps the manager alive for as
    // long as the pointer is used.
    FakeSamplesManager* manager = owned.get();
    record.mActions.mSamplesManager = std::move(owned);
    SampleListener first;
    SampleListener second;
    manager->AddListener(&first);
    manager->AddListener(&second);

    // Must exist before the call, because the lines checked below are written during it.
    KeystrandTest::LogCapture log({ "preset error" });
    controller->CheckMissingSamples(record);

    // Ids 8 and 10 count: missing file or missing folder, each with a name. Id 11 is missing but
    // nameless, and 9 and 12 have the empty-path status, which is not reported even where there is
    // a name.
    EXPECT_EQ(log.Count("Missing sample: "), 2u) << log.AllLines();
    EXPECT_TRUE(log.HasLine("preset", "error", "Missing sample: /samples/gone.wav"));
    EXPECT_TRUE(log.HasLine("preset", "error", "Missing sample: Kits/elsewhere.wav"));
    // The listeners hear of all six entries, including the found one and those that are not
    // logged, with status and path unchanged.
    const std::vector<std::tuple<int32_t, int32_t, std::string>> expected {
        { 7, WL::kSampleOk, "/samples/found.wav" },
        { 8, WL::kSampleFileMissing, "/samples/gone.wav" },
        { 9, WL::kSampleEmptyPath, "" },
        { 10, WL::kSampleFolderMissing, "Kits/elsewhere.wav" },
        { 11, WL::kSampleFileMissing, "" },
        { 12, WL::kSampleEmptyPath, "/samples/status-nine.wav" } };
    EXPECT_EQ(first.mCalls, expected);
    EXPECT_EQ(second.mCalls, expected);
    // The listeners are declared after the record and so are destroyed before the manager;
    // removing them here leaves it no pointers to dead objects.
    manager->RemoveListener(&first);
    manager->RemoveListener(&second);
}

/** A slot action that is not a samples manager. */
struct OtherAction : WL::IParamAction
{
    void ParamChangedNotification(uint32_t, const ParamValue&, uint32_t) override {}
};

TEST(CheckMissingSamples, ASlotWithoutSamplesManagerReportsNothing)
{
    ControllerHolder controller;
    KeystrandTest::LogCapture log({ "preset error" });
    WL::SlotRecord empty;
    controller->CheckMissingSamples(empty);
    WL::SlotRecord other;
    // The pointer is set, but to an action that is no ISamplesManager. The check has to look at
    // the kind of object and not just for null.
    other.mActions.mSamplesManager = std::make_unique<OtherAction>();
    controller->CheckMissingSamples(other);
    EXPECT_EQ(log.Count("Missing sample"), 0u);
}

//==============================================================================
// Instrument display names

struct NameCase
{
    int32_t mKey;
    bool mNumbered;
    std::string mName;
};

class DisplayNameTest : public ::testing::TestWithParam<NameCase>
{
};

// The name is looked up by key alone; the controller has no slot loaded.
TEST_P(DisplayNameTest, ComesFromTheInstrumentCatalogue)
{
    ControllerHolder controller;
    EXPECT_EQ(controller->GetInstrumentDisplayName(GetParam().mKey, GetParam().mNumbered), GetParam().mName);
}

// Key 28 gives "Brindle 2" with the number and "Brindle" without it or its blank. Keys that name
// no instrument, such as 0, -1 or 100000, give an empty string rather than an error.
INSTANTIATE_TEST_SUITE_P(
    Keys, DisplayNameTest,
    ::testing::Values(NameCase { 28, true, "Brindle 2" },
                      // The blank before a generation that is not shown does not end the name.
                      NameCase { 28, false, "Brindle" }, NameCase { 73, true, "Brindle 3" },
                      // A generation of 1 is never shown; these five never show theirs.
                      NameCase { 82, true, "Keystrand" }, NameCase { 60, true, "Quorra Nexus" },
                      NameCase { 15, false, "Halcyra Suite" },
                      // No instrument, and keys outside the catalogue.
                      NameCase { 0, true, "" }, NameCase { 102, true, "" }, NameCase { 102, false, "" },
                      NameCase { -1, true, "" }, NameCase { 100000, false, "" }));

//==============================================================================
// A part's reload, now that its instrument has a name

/** Records every MIDI preference file it is given, relative to the data root. */
class RecordingMidiPrefs : public WL::IMidiPrefsConfig
{
public:
    // The list is held by reference: the object itself is handed over through the factory, and the
    // test reads the results from its own vector.
    RecordingMidiPrefs(std::filesystem::path root, std::vector<std::string>& loaded)
        : mRoot(std::move(root)), mLoaded(loaded)
    {
    }
    bool LoadConfigFile(const std::string& path, bool factory) override
    {
        // Made relative and written with forward slashes, so the expected text is the same on each
        // platform and for any data root. The suffix tells which kind of copy was asked for.
        mLoaded.push_back(std::filesystem::path(path).lexically_relative(mRoot).generic_string()
                          + (factory ? " factory" : " user"));
        // Reports success for any file, so its content plays no part in these tests.
        return true;
    }
    void SelectCurrentControllerConfiguration() override {}
    int32_t GetParamId(int32_t, int32_t) const override { return -1; }

private:
    std::filesystem::path mRoot;
    std::vector<std::string>& mLoaded;
};

class PartReloadTest : public KeystrandTest::InitializedControllerTest
{
protected:
    void SetUp() override
    {
        std::string root;
        ASSERT_TRUE(Corvell::GetKnownFolderPath(Corvell::KnownFolder::DataRoot, root));
        mDataRoot = root;
        // Installed before the controller starts, so that it creates recording objects from the
        // beginning. The factory captures this fixture and therefore has to be removed before the
        // fixture goes.
        WL::SetMidiPrefsConfigFactory([this] { return std::make_unique<RecordingMidiPrefs>(mDataRoot, mLoaded); });

        // Slot 0's description declares the engine that the parts' parameters belong to.
        ASSERT_NO_FATAL_FAILURE(StartController());
        mResources = PartResources();
    }

    static std::filesystem::path PartResources() { return KeystrandTest::PartInstrumentResources(); }
    void TearDown() override
    {
        // The factory is process-wide and its lambda holds this fixture's pointer; left in place,
        // a later test would call into a destroyed object.
        WL::SetMidiPrefsConfigFactory(nullptr);
        // Null when a test has already ended the instance itself or when starting it failed;
        // terminate() must not run on it then.
        if (mInstance != nullptr)
            mInstance->mComponent->terminate();
    }

    void Write(const std::filesystem::path& relative)
    {
        std::filesystem::create_directories((mDataRoot / relative).parent_path());
        // The recording reader never opens the file, so what counts is that it exists at this
        // path.
        std::ofstream(mDataRoot / relative) << "1 0 7\n";
    }
    // The live record, where a finished reload puts the part's instrument.
    WL::SlotRecord& Slot(uint32_t slot) { return *mController->GetSlotLookup(slot).mSlot; }

    static constexpr int32_t kBrindle2 = 28;  // "Brindle 2"
    static constexpr int32_t kGlasmere2 = 88; // "Glasmere 2"
    std::filesystem::path mDataRoot;
    std::filesystem::path mResources;
    std::vector<std::string> mLoaded;
};

// The catalogue name of key 28, "Brindle 2", is the folder name in each place searched, which is
// how a bare key leads to files.
TEST_F(PartReloadTest, APartFindsItsDescriptionMidiPreferencesAndPreferencesFileByName)
{
    // Only the copy below the companion product's resources exists.
    Write("Quorra Nexus/resources/Brindle 2/resources/plugin.prefmidi.xml");
    // The description's folder stands for a read-only bundle.
    const KeystrandTest::FolderSnapshot before = KeystrandTest::FolderSnapshot::Take(mResources.parent_path());

    // The reload runs on the message thread; the checks below read its results directly, so they
    // count on the helper returning after the work is done.
    KeystrandTest::RunOnMessageThread([this] { mController->ReloadParameterXml(1, kBrindle2); });

    EXPECT_EQ(Slot(1).mInstrumentKey, kBrindle2);
    EXPECT_FALSE(Slot(1).mVstParameters.empty());
    EXPECT_EQ(mLoaded, (std::vector<std::string> { "Quorra Nexus/resources/Brindle 2/resources/plugin.prefmidi.xml factory" }));
    // No folder of its own below the data root: a folder of its name among the preferences,
    // and the file an earlier install kept in "tmp" beside the description's folder is read.
    EXPECT_EQ(Slot(1).mPreferences.GetFilePath(),
              Corvell::ToGenericPath(mDataRoot / "preferences" / "Brindle 2" / "plugin.pref.xml"));
    EXPECT_EQ(Slot(1).mPreferences.GetEarlierFilePath(),
              Corvell::ToGenericPath(mResources.parent_path() / "tmp" / "plugin.pref.xml"));
    EXPECT_EQ(KeystrandTest::FolderSnapshot::Take(mResources.parent_path()), before);
}

TEST_F(PartReloadTest, APartReadsItsPreferencesFileAndTheCloseKeepsWhatItHeld)
{
    // Where the part keeps it: in its own folder below the data root once another test made one.
    const std::filesystem::path own = mDataRoot / "Brindle 2";
    // The data root is shared between tests, and the MIDI learn test creates "Brindle 2" there.
    // The part then keeps its file in that folder, so the expected path depends on what exists and
    // not on the order of the tests.
    const std::filesystem::path file = std::filesystem::is_directory(own)
                                           ? own / "tmp" / "plugin.pref.xml"
                                           : mDataRoot / "preferences" / "Brindle 2" / "plugin.pref.xml";
    std::filesystem::create_directories(file.parent_path());
    // Has to be on disk before the reload, which reads it. One parameter and one GUI value are
    // stored, to see that both kinds survive the rewrite.
    std::ofstream(file) << R"(<rootnode><param name="Kept" value="0.25"/><gui name="zoom" value="1.5"/></rootnode>)";

    KeystrandTest::RunOnMessageThread([this] { mController->ReloadParameterXml(1, kBrindle2); });
    ASSERT_EQ(Slot(1).mPreferences.GetFilePath(), Corvell::ToGenericPath(file));
    float value = 0.0f;
    EXPECT_TRUE(Slot(1).mPreferences.GetFloat("Kept", value));
    EXPECT_EQ(value, 0.25f);

    // A change of the part's own: its close writes the file again.
    mController->SetSlotPreferenceValue("Changed", 1.0f, false, 1);
    mInstance->mComponent->terminate();
    // Dropped at once after terminate(), so that TearDown finds no instance and does not terminate
    // it a second time.
    mInstance.reset();
    std::ifstream in(file);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    // The input said 0.25 and the output says 0.250000, which shows that the file was really
    // written again and not simply left in place.
    EXPECT_NE(saved.find(R"(<param name="Kept" value="0.250000"/>)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"(<gui name="zoom" value="1.500000"/>)"), std::string::npos) << saved;
    // Removed so that another test using this data root does not start with these preferences.
    KeystrandTest::RemoveTestPath(file);
}

TEST_F(PartReloadTest, AnInstrumentFolderBelowTheDataRootKeepsThePreferencesAndTheUserCopyWins)
{
    // Both copies exist, so the single entry expected below proves a choice: the one in "tmp" is
    // loaded as the user's, and the factory one is not read at all.
    Write("Glasmere 2/tmp/plugin.prefmidi.xml");
    Write("Glasmere 2/resources/plugin.prefmidi.xml");

    KeystrandTest::RunOnMessageThread([this] { mController->ReloadParameterXml(2, kGlasmere2); });

    EXPECT_EQ(Slot(2).mInstrumentKey, kGlasmere2);
    EXPECT_EQ(mLoaded, (std::vector<std::string> { "Glasmere 2/tmp/plugin.prefmidi.xml user" }));
    // Creating the MIDI files also created "Glasmere 2" below the data root, and its presence
    // moves the preferences there instead of into "preferences".
    EXPECT_EQ(Slot(2).mPreferences.GetFilePath(),
              Corvell::ToGenericPath(mDataRoot / "Glasmere 2" / "tmp" / "plugin.pref.xml"));
}

TEST_F(PartReloadTest, APartReadsTheControllersItLacksFromItsMidiPreferencesThroughTheMidiLearnManager)
{
    // The product's own reader, not the recording one.
    WL::SetMidiPrefsConfigFactory(nullptr);
    // Slot 0's instrument has the sustain pedal on controller 64, the part has none: the part's
    // user copy gives it the part's "Tone" (index 1).
    std::filesystem::create_directories(mDataRoot / "Brindle 2" / "tmp");
    std::ofstream(mDataRoot / "Brindle 2" / "tmp" / "plugin.prefmidi.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<rootnode version="2">
  <defaultmidiconfig name="Pedals" factory="0"/>
  <midiconfig name="Pedals" factory="0">
    <assignment controller="64" paramid="1" channel="0"/>
  </midiconfig>
</rootnode>
)";
    constexpr uint32_t kSustain = 2; // "VST3_CtrlSustainOnOff"
    // Confirms the starting point: slot 0 has the controller, so a missing result for slot 1 would
    // not come from the description lacking it altogether.
    ASSERT_TRUE(mController->GetReservedParamTable(false).GetVst3ControllerId(kSustain, 0));

    KeystrandTest::RunOnMessageThread([this] { mController->ReloadParameterXml(1, kBrindle2); });

    // The file says paramid 1, counted within the instrument, while the table answers with an id
    // for slot 1. The number has thus been turned into the part's own parameter and does not point
    // at slot 0's.
    EXPECT_EQ(mController->GetReservedParamTable(false).GetVst3ControllerId(kSustain, 1), 1000001u);
}

// Key 73 does have a catalogue name, so the reload gets as far as looking for the description and
// fails there.
TEST_F(PartReloadTest, AnInstrumentWithoutDescriptionLeavesThePartEmpty)
{
    // "Brindle 3": no file of that name
    KeystrandTest::RunOnMessageThread([this] { mController->ReloadParameterXml(1, 73); });

    // The requested key is not kept: a failed load leaves key 0 and no parameters, so the part
    // counts as empty and not as half loaded.
    EXPECT_EQ(Slot(1).mInstrumentKey, 0);
    EXPECT_TRUE(Slot(1).mVstParameters.empty());
    EXPECT_TRUE(Slot(1).mInternalParameters.empty());
}

} // namespace
