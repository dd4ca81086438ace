/*
 * Tests how a preset file travels from a load request into the live parameters and the edited
 * preset. The fixture writes small preset files to a temporary folder and drives one manager's
 * loader, either in one go through RequestPresetLoad or in two steps: InitPresetToLoad reads,
 * checks and reshapes the record, then HandOver applies it. Several tests stop between the steps
 * to look at the prepared record, and a hand-over then closes the request. The parameter
 * descriptors are one shared instance, so the fixture clears them around each test. Subclasses of
 * the manager, browser and wrapper write down the calls made on them, which shows order as well as
 * outcome.
 */
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/Preset/BasicPresetManager.h"
#include "tests/jucecorvelllib/Preset/ManagerTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

/** The basic manager with its undo calls written down. */
class UndoJournalManager : public BasicPresetManager
{
public:
    // The three overrides do not call the base, so they leave nothing but text in the journal: a
    // change begun for part 2 reads "begin 2", and part 0 stands for a whole preset.
    void BeginUndoablePresetChange(std::int32_t part) override { mJournal.push_back("begin " + std::to_string(part)); }
    void CommitPresetChangeUndo() override { mJournal.push_back("commit"); }
    void EndPresetChangeUndo() override { mJournal.push_back("end"); }
    // Resets the flag directly on the edited state, so that a mark seen afterwards can only come
    // from the step under test.
    void ClearModified() { GetEditedState().mModified.SetModified(false); }

    std::vector<std::string> mJournal;
};

/** A browser that records its after-load hook. */
class HandOverRecordingBrowser : public PresetBrowserController
{
public:
    void OnPresetHandedOver(bool partLoad) override { mHandedOver.push_back(partLoad); }

    // One entry per call: true for a part load, false for a whole one. An empty vector means the
    // hook did not run at all.
    std::vector<bool> mHandedOver;
};

class LoadCounter : public IPresetManager::IListener
{
public:
    void OnPresetListChanged() override {}
    void OnPresetLoaded() override { ++mLoaded; }

    // A count and not a flag, because a marked load is expected to be told twice.
    int mLoaded = 0;
};

class PresetLoaderBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The instance outlives a single test, so anything an earlier test left in it has to go
        // before "Gain" is registered.
        Descriptors().Clear();
        BasicParameterDescriptor gain;
        gain.mName = "Gain";
        // Index 1 is where the tests read the live value. The link to a file is the name:
        // WritePreset stores its value under "Gain" too.
        Descriptors().SetDescriptor(1, gain);
        mFolder = KeystrandTest::MakeTempFolder("loader");
    }
    void TearDown() override { Descriptors().Clear(); }

    static BasicParametersDescriptors& Descriptors() { return *BasicParametersDescriptors::GetInstance(); }

    // Writes a single preset of instrument 82 and returns its path. The file is named after the
    // preset alone, so two calls with the same name overwrite each other even if the banks differ.
    // An empty name goes to "unnamed", since joining an empty string to the folder would not name
    // a file in it. A failed write is recorded as a test failure, but the path is still returned.
    std::string WritePreset(const std::string& bank, const std::string& name, float gain)
    {
        PresetData preset(PresetDataId(bank, name, "Keys", "Me"));
        preset.mId.mInstrumentKey = 82;
        preset.mParameters["Gain"] = gain;
        const fs::path path = mFolder / (name.empty() ? "unnamed" : name);
        EXPECT_TRUE(PresetData::WritePresetFile(path.string(), preset));
        return path.string();
    }

    /** A preset of instrument `key` whose version text is `version`. */
    std::string WriteVersioned(const std::string& name, std::uint32_t key, const std::string& version,
                               std::uint32_t part1Key = 0)
    {
        PresetData preset(PresetDataId("Mine", name, "Keys", "Me"));
        preset.mId.mInstrumentKey = key;
        // Zero, the default, leaves a single preset without children. With `key` 1 and `part1Key`
        // 28 the file is a container whose own key and playing instrument differ, which the
        // version test needs.
        if (part1Key != 0)
        {
            // A multi of the container whose first part plays `part1Key`.
            preset.mId.mMode = eMode_Multi;
            // Only the first of the two slots is filled; the second keeps its default values.
            preset.mChildren.resize(2);
            preset.mChildren[0].mInstrumentKey = part1Key;
            preset.mChildren[0].mName = name;
        }
        preset.mId.mInstrumentVersion = version;
        preset.mParameters["Gain"] = 0.5f;
        const fs::path path = mFolder / name;
        EXPECT_TRUE(PresetData::WritePresetFile(path.string(), preset));
        return path.string();
    }

    // With mAsync at 0 the load is finished when RequestPresetLoad returns, so a test can check
    // the result on its next line. The part and the instrument key keep their defaults unless a
    // test sets them.
    static PresetLoadRequest Request(const std::string& path)
    {
        PresetLoadRequest request;
        request.mPath = path;
        request.mAsync = 0;
        return request;
    }

    fs::path mFolder;
    // Constructed with the fixture, so before SetUp registers the descriptor, and destroyed after
    // TearDown. Each test gets its own manager and loader.
    UndoJournalManager mManager;
};

TEST_F(PresetLoaderBase, ASynchronousRequestAppliesTheFileAndInstallsIt)
{
    const std::string path = WritePreset("Mine", "Warm", 0.25f);
    ASSERT_TRUE(mManager.RequestPresetLoad(Request(path)));

    // 0.25, 0.5 and 0.75 have exact binary forms, so the tests can compare them with plain
    // equality.
    EXPECT_EQ(Descriptors().GetDescriptor(1).mValue, 0.25f);
    EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Warm");
    EXPECT_FALSE(mManager.IsCurrentPresetModified());
    const PresetLoader& loader = *mManager.GetPresetLoader();
    EXPECT_EQ(loader.GetLastLoadedPath(), path);
    EXPECT_EQ(loader.GetCurrentRequest().mPath, path);
    EXPECT_FALSE(loader.IsRequestInProgress());
}

TEST_F(PresetLoaderBase, RefusedFilesChangeNothing)
{
    // A good load comes first, so that 0.5 and "Kept" are there for a refused file to overwrite by
    // mistake.
    mManager.RequestPresetLoad(Request(WritePreset("Mine", "Kept", 0.5f)));
    const fs::path corrupt = mFolder / "corrupt";
    // The text begins like an archive, so it exists and opens but cannot be read through. The
    // temporary stream closes at the end of this statement, which puts the content on disk before
    // the loader looks at it.
    std::ofstream(corrupt) << "22 serialization::archive 10 0 7 garbage";

    struct Case
    {
        const char* mLabel;
        std::string mPath;
        std::int32_t mInit;
    };
    // The codes tell how far each file gets: a path with no file behind it is reported as missing,
    // something that exists but cannot be read as failed. The nameless preset is a valid file, so
    // it is prepared and stopped only at the hand-over.
    const Case cases[] = {
        {"missing file", (mFolder / "missing").string(), PresetLoader::kInitFileMissing},
        {"empty path", "", PresetLoader::kInitFileMissing},
        {"folder", mFolder.string(), PresetLoader::kInitFailed},
        {"corrupt archive", corrupt.string(), PresetLoader::kInitFailed},
        {"neither bank nor name", WritePreset("", "", 0.75f), PresetLoader::kInitPrepared},
    };
    for (const Case& c : cases)
    {
        PresetLoader& loader = *mManager.GetPresetLoader();
        PresetData data;
        // Each path is tried twice, first through the separate steps to see the code, then through
        // the whole request to see that nothing live has changed.
        EXPECT_EQ(loader.InitPresetToLoad(Request(c.mPath), data, true), c.mInit) << c.mLabel;
        if (c.mInit == PresetLoader::kInitPrepared)
        {
            EXPECT_FALSE(loader.HandOver(loader.GetCurrentRequest(), data)) << c.mLabel;
        }
        // Holds for both ways of refusing: a failed preparation closes the request itself, and the
        // refused hand-over closes it for the nameless preset.
        EXPECT_FALSE(loader.IsRequestInProgress()) << c.mLabel;

        mManager.RequestPresetLoad(Request(c.mPath));
        EXPECT_EQ(Descriptors().GetDescriptor(1).mValue, 0.5f) << c.mLabel;
        EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Kept") << c.mLabel;
    }
}

TEST_F(PresetLoaderBase, AMissingPartFileEmptiesThatPartOfTheCurrentPreset)
{
    PresetData current(PresetDataId("Mine", "", "Keys", "Me"));
    current.mId.mInstrumentKey = 82;
    ASSERT_TRUE(current.ConvertPresetToPatcherySlot(1, eMode_Multi));
    current.mChildren[0].mName = "First";
    current.mChildren[1] = current.mChildren[0];
    current.mChildren[1].mName = "Second";
    mManager.GetEditedPreset() = current;
    // The modified flag must be off here, otherwise the check after the preparation would not show
    // that the emptied part set it.
    ASSERT_FALSE(mManager.IsCurrentPresetModified());

    PresetLoadRequest request = Request((mFolder / "gone").string());
    // Parts count from 1 and children from 0, so part 2 is mChildren[1]. Part 0 would mean the
    // whole preset.
    request.mPart = 2;
    PresetLoader& loader = *mManager.GetPresetLoader();
    PresetData data;
    ASSERT_EQ(loader.InitPresetToLoad(request, data, true), PresetLoader::kInitPrepared);
    // The current preset was built without a name, and the prepared record is called "Tmp". A name
    // matters because the hand-over refuses a record that lacks one.
    EXPECT_EQ(data.mId.mName, "Tmp");
    ASSERT_EQ(data.mChildren.size(), 2u);
    EXPECT_EQ(data.mChildren[0].mName, "First");
    EXPECT_TRUE(data.mChildren[1].mName.empty());
    EXPECT_TRUE(mManager.IsCurrentPresetModified());
    // Preparing alone leaves the request open until a hand-over. The next InitPresetToLoad call is
    // accepted all the same and replaces it.
    EXPECT_TRUE(loader.IsRequestInProgress());

    // A folder is no missing file: the part is not emptied.
    mManager.GetEditedPreset() = current;
    PresetLoadRequest folder = Request(mFolder.string());
    folder.mPart = 2;
    EXPECT_EQ(loader.InitPresetToLoad(folder, data, true), PresetLoader::kInitFailed);
    EXPECT_EQ(mManager.GetEditedPreset().mChildren[1].mName, "Second");
    EXPECT_FALSE(loader.IsRequestInProgress());

    // A whole preset that is missing leaves the current one as it was.
    EXPECT_EQ(loader.InitPresetToLoad(Request((mFolder / "gone").string()), data, true), PresetLoader::kInitFileMissing);
    // Stops the test if the children are gone, since the next line indexes the second one.
    ASSERT_EQ(mManager.GetEditedPreset().mChildren.size(), 2u);
    EXPECT_FALSE(mManager.GetEditedPreset().mChildren[1].mName.empty());
    EXPECT_FALSE(loader.IsRequestInProgress());
}

TEST_F(PresetLoaderBase, APartLoadMakesTheFilesPresetThatPartOfTheCurrentPreset)
{
    PresetData current(PresetDataId("Mine", "Current", "Keys", "Me"));
    current.mId.mInstrumentKey = 82;
    ASSERT_TRUE(current.ConvertPresetToPatcherySlot(1, eMode_Multi));
    // Copied before the names are set, so the two parts differ in nothing but their names.
    current.mChildren[1] = current.mChildren[0];
    current.mChildren[0].mName = "First";
    current.mChildren[1].mName = "Second";

    // A multi preset on file is one already: it is not wrapped again.
    PresetData multi(PresetDataId("Mine", "Pair", "Keys", "Me"));
    multi.mId.mInstrumentKey = 82;
    ASSERT_TRUE(multi.ConvertPresetToPatcherySlot(1, eMode_Multi));
    multi.mChildren[0].mName = "InFile";
    const std::string multiPath = (mFolder / "Pair").string();
    ASSERT_TRUE(PresetData::WritePresetFile(multiPath, multi));

    struct Case
    {
        const char* mLabel;
        std::string mPath;
        std::int32_t mPart;
        // The name expected at the asked part once the record is prepared, before any hand-over.
        std::string mPrepared;
    };
    const Case cases[] = {
        {"single into part 2", WritePreset("Mine", "Warm", 0.25f), 2, "Warm"},
        {"single into part 1", WritePreset("Mine", "Cold", 0.75f), 1, "Cold"},
        {"multi into part 1", multiPath, 1, "InFile"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mLabel);
        // Put back in every round, so that no case builds on what the one before it left in the
        // edited preset.
        mManager.GetEditedPreset() = current;
        PresetLoadRequest request = Request(c.mPath);
        request.mPart = c.mPart;
        PresetLoader& loader = *mManager.GetPresetLoader();
        PresetData data;
        ASSERT_EQ(loader.InitPresetToLoad(request, data, true), PresetLoader::kInitPrepared);
        // Even a single preset of instrument 82 comes back as a container, because a part load
        // prepares the whole current preset with one part exchanged.
        EXPECT_TRUE(IsContainerInstrumentKey(data.mId.mInstrumentKey));
        // Guards the index below: part 2 needs at least two children.
        ASSERT_GE(data.mChildren.size(), static_cast<std::size_t>(c.mPart));
        EXPECT_EQ(data.mChildren[static_cast<std::size_t>(c.mPart) - 1].mName, c.mPrepared);
    }

    // Handed over, only the asked part of the current preset changes.
    mManager.GetEditedPreset() = current;
    PresetLoadRequest request = Request(WritePreset("Mine", "Warm", 0.25f));
    request.mPart = 2;
    ASSERT_TRUE(mManager.RequestPresetLoad(request));
    const PresetData& edited = mManager.GetEditedPreset();
    ASSERT_EQ(edited.mChildren.size(), 2u);
    EXPECT_EQ(edited.mChildren[0].mName, "First");
    EXPECT_EQ(edited.mChildren[1].mName, "Warm");
}

TEST_F(PresetLoaderBase, APresetWithoutBankOrNameIsPreparedButNotHandedOver)
{
    const struct
    {
        const char* mLabel;
        std::string mBank;
        std::string mName;
    } cases[] = { { "no bank", "", "Named" }, { "no name", "Mine", "" } };
    for (const auto& c : cases)
    {
        PresetLoader& loader = *mManager.GetPresetLoader();
        // A good load in each round gives the loader a last path, without which the check that it
        // is forgotten would prove nothing.
        ASSERT_TRUE(mManager.RequestPresetLoad(Request(WritePreset("Mine", "Before", 0.5f))));
        ASSERT_FALSE(loader.GetLastLoadedPath().empty());
        PresetData data;
        ASSERT_EQ(loader.InitPresetToLoad(Request(WritePreset(c.mBank, c.mName, 0.75f)), data, true),
                  PresetLoader::kInitPrepared) << c.mLabel;
        EXPECT_EQ(loader.GetLastLoadedPath(), "") << c.mLabel << ": a whole preset prepared forgets the last one";
        EXPECT_FALSE(loader.HandOver(loader.GetCurrentRequest(), data)) << c.mLabel;
        EXPECT_EQ(loader.GetLastLoadedPath(), "") << c.mLabel;
        EXPECT_FALSE(loader.IsRequestInProgress()) << c.mLabel;
        // Only the refused files carry 0.75, so any other value shows that the hand-over applied
        // nothing from them.
        EXPECT_NE(Descriptors().GetDescriptor(1).mValue, 0.75f) << c.mLabel;
    }
}

TEST_F(PresetLoaderBase, APresetNewerThanItsInstrumentAcceptsIsRefused)
{
    // Instrument 28 accepts major version 2, this product (82) major version 1.
    struct Case
    {
        const char* mLabel;
        std::uint32_t mKey;
        std::string mVersion;
        std::int32_t mInit;
        // True where the version text cannot be turned into a number. A version that is merely too
        // new, or a key outside the table, is refused without this log line.
        bool mLogged;
        // The default lets the rows for single presets leave the column out.
        std::uint32_t mPart1 = 0;
    };
    // Only the number before the first point is compared: for instrument 28, "2.9" passes with
    // major 2 and "3.0.0" fails with major 3. Text without a point, such as "30", is let through
    // uncompared. 99999999999 does not fit a 32-bit integer, so that row ends in the logged error.
    // A container is measured by the instrument its part plays, which is why key 1 with part 28
    // accepts "2.5" but not "3.0".
    const Case cases[] = {
        {"major above", 28, "3.0.0", PresetLoader::kInitFailed, false},
        {"a container playing 28 takes 28's major", 1, "2.5", PresetLoader::kInitPrepared, false, 28},
        {"a container playing 28, major above", 1, "3.0", PresetLoader::kInitFailed, false, 28},
        {"same major", 28, "2.9", PresetLoader::kInitPrepared, false},
        {"older major", 28, "1.7.1", PresetLoader::kInitPrepared, false},
        {"blank and sign", 28, " +2.4", PresetLoader::kInitPrepared, false},
        {"no digits", 28, "v2.1", PresetLoader::kInitFailed, true},
        {"out of range", 28, "99999999999.1", PresetLoader::kInitFailed, true},
        {"no point is not compared", 28, "30", PresetLoader::kInitPrepared, false},
        {"empty", 28, "", PresetLoader::kInitPrepared, false},
        {"own product newer", 82, "2.0", PresetLoader::kInitFailed, false},
        {"own product", 82, "1.0.0", PresetLoader::kInitPrepared, false},
        {"key outside the table", 0, "1.0", PresetLoader::kInitFailed, false},
    };
    const std::string error =
        "Error while checking if the current plugin's version is compatible with the preset's version";
    for (const Case& c : cases)
    {
        // Opened anew in each round, so that an error logged by one case cannot satisfy or spoil
        // the check of the next.
        KeystrandTest::LogCapture log{"preset error"};
        PresetLoader& loader = *mManager.GetPresetLoader();
        PresetData data;
        // All rounds write the same file "v", each replacing the one before. Passing false keeps
        // the undo calls out of it.
        EXPECT_EQ(loader.InitPresetToLoad(Request(WriteVersioned("v", c.mKey, c.mVersion, c.mPart1)), data, false), c.mInit)
            << c.mLabel;
        EXPECT_EQ(log.HasLine("preset", "error", error), c.mLogged) << c.mLabel << log.AllLines();
        if (c.mInit == PresetLoader::kInitFailed)
        {
            EXPECT_TRUE(data.mId.mName.empty()) << c.mLabel << ": a refused record is emptied";
            EXPECT_FALSE(loader.IsRequestInProgress()) << c.mLabel;
        }
        // Closes the request of a prepared round before the next one starts. It also runs after a
        // refusal, with the emptied record, and its result is not checked.
        loader.HandOver(loader.GetCurrentRequest(), data);
    }
}

TEST_F(PresetLoaderBase, APlaylistContainerPresetBecomesASinglePresetOfItsFirstPart)
{
    struct Case
    {
        const char* mLabel;
        std::int32_t mPlaylist;
        std::uint32_t mPartKey;
        std::uint32_t mRequestKey;
        std::int32_t mInit;
        // Compared only when the record is prepared, so the 0 in the refused row is never looked
        // at.
        std::uint32_t mKeyAfter;
        const char* mWarning;
        const char* mError;
    };
    const char* converted = "Loading a playlist Patchery preset into a single product: automatic conversion done";
    // The conversion needs both the playlist flag and a request from a single product. In the
    // first row 82 asks and the part is 82, so the record ends as 82. In the second the part is
    // 28: it is converted first and refused afterwards, hence both a warning and an error. Without
    // the flag, or when container 60 asks, the container key 60 stays and nothing is logged.
    const Case cases[] = {
        {"own instrument", 1, 82, 82, PresetLoader::kInitPrepared, 82, converted, nullptr},
        {"other instrument", 1, 28, 82, PresetLoader::kInitFailed, 0, converted,
         "Preset converted coming from instrument Brindle 2"},
        {"not a playlist preset", 0, 82, 82, PresetLoader::kInitPrepared, 60, nullptr, nullptr},
        {"asked by a container", 1, 82, 60, PresetLoader::kInitPrepared, 60, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        PresetData single(PresetDataId("Mine", "Part", "Keys", "Me"));
        single.mId.mInstrumentKey = c.mPartKey;
        single.mParameters["Gain"] = 0.5f;
        PresetData container = single;
        ASSERT_TRUE(container.ConvertPresetToPatcherySlot(1, eMode_Multi));
        // Set after the conversion, so that the container's own identity differs from that of the
        // part inside it.
        container.mId.mName = "List";
        container.mId.mPackName = "Mine";
        container.mId.mPlaylistPreset = c.mPlaylist;
        const std::string path = (mFolder / "list").string();
        ASSERT_TRUE(PresetData::WritePresetFile(path, container));

        // Capturing at warning level lets errors through as well; the second row looks for one of
        // each.
        KeystrandTest::LogCapture log{"preset warning"};
        PresetLoadRequest request = Request(path);
        request.mInstrumentKey = c.mRequestKey;
        PresetLoader& loader = *mManager.GetPresetLoader();
        PresetData data;
        EXPECT_EQ(loader.InitPresetToLoad(request, data, false), c.mInit) << c.mLabel;
        if (c.mInit == PresetLoader::kInitPrepared)
        {
            EXPECT_EQ(data.mId.mInstrumentKey, c.mKeyAfter) << c.mLabel;
        }
        EXPECT_EQ(log.HasLine("preset", "warning", converted), c.mWarning != nullptr) << c.mLabel;
        // A null error is simply not checked, whereas a null warning above demands that the
        // conversion line is absent.
        if (c.mError != nullptr)
        {
            EXPECT_TRUE(log.HasLine("preset", "error", c.mError)) << c.mLabel << log.AllLines();
        }
        EXPECT_EQ(loader.IsRequestInProgress(), c.mInit == PresetLoader::kInitPrepared) << c.mLabel;
        loader.HandOver(loader.GetCurrentRequest(), data);
    }
}

TEST_F(PresetLoaderBase, AContainerProductWrapsAWholeSinglePresetAsItsFirstPart)
{
    PresetLoadRequest request = Request(WritePreset("Mine", "Warm", 0.25f));
    // 60 is the key of a container product, while the file holds a single preset of 82. That
    // mismatch triggers the wrapping.
    request.mInstrumentKey = 60;
    PresetLoader& loader = *mManager.GetPresetLoader();
    PresetData data;
    ASSERT_EQ(loader.InitPresetToLoad(request, data, false), PresetLoader::kInitPrepared);
    EXPECT_EQ(data.mId.mInstrumentKey, 60u);
    ASSERT_FALSE(data.mChildren.empty());
    EXPECT_EQ(data.mChildren[0].mInstrumentKey, 82u);
    EXPECT_EQ(data.mChildren[0].mName, "Warm");

    // This product's own request keeps the single preset as it is.
    request.mInstrumentKey = 82;
    // Prepared again into the same record without a hand-over in between, so the container left
    // from the first round has to be replaced, not added to.
    ASSERT_EQ(loader.InitPresetToLoad(request, data, false), PresetLoader::kInitPrepared);
    EXPECT_EQ(data.mId.mInstrumentKey, 82u);
    loader.HandOver(loader.GetCurrentRequest(), data);
}

TEST_F(PresetLoaderBase, ASynchronousLoadIsOneUndoableChangeThatAFailureDrops)
{
    const std::string path = WritePreset("Mine", "Warm", 0.25f);
    PresetLoader& loader = *mManager.GetPresetLoader();
    struct Case
    {
        const char* mLabel;
        std::string mPath;
        std::int32_t mPart;
        bool mSynchronous;
        std::vector<std::string> mJournal;
    };
    // A preparation that succeeds leaves the change open with only its "begin". A missing file
    // shows that the change is begun before the file is looked up, since "end" has to follow. An
    // asynchronous preparation touches the undo calls not at all.
    const Case cases[] = {
        {"prepared", path, 0, true, {"begin 0"}},
        {"part", path, 2, true, {"begin 2"}},
        {"missing", (mFolder / "gone").string(), 0, true, {"begin 0", "end"}},
        {"asynchronous", path, 0, false, {}},
    };
    for (const Case& c : cases)
    {
        mManager.mJournal.clear();
        PresetLoadRequest request = Request(c.mPath);
        request.mPart = c.mPart;
        PresetData data;
        loader.InitPresetToLoad(request, data, c.mSynchronous);
        // Compared before the hand-over below, because HandOver can write entries of its own, as
        // the refused one at the end of this test does.
        EXPECT_EQ(mManager.mJournal, c.mJournal) << c.mLabel;
        loader.HandOver(loader.GetCurrentRequest(), data);
    }

    // A refused hand-over drops the change it began.
    mManager.mJournal.clear();
    PresetData data;
    ASSERT_EQ(loader.InitPresetToLoad(Request(WritePreset("", "Nameless", 0.75f)), data, true),
              PresetLoader::kInitPrepared);
    EXPECT_FALSE(loader.HandOver(loader.GetCurrentRequest(), data));
    EXPECT_EQ(mManager.mJournal, (std::vector<std::string>{"begin 0", "end"}));
}

TEST_F(PresetLoaderBase, ASynchronousHandOverTellsTheBrowserAndMarksWhenAsked)
{
    // The manager tells its listeners at once on the message thread; without a message
    // manager its news would be dropped.
    const juce::ScopedJuceInitialiser_GUI messageThread;
    auto owned = std::make_unique<HandOverRecordingBrowser>();
    // Taken before the move. Moving the unique_ptr passes ownership to the manager but leaves the
    // object where it is, so the reference stays valid while the manager keeps this controller.
    HandOverRecordingBrowser& browser = *owned;
    mManager.SetPresetBrowserController(std::move(owned));
    LoadCounter listener;
    mManager.AddListener(&listener);
    const std::string path = WritePreset("Mine", "Warm", 0.25f);

    struct Case
    {
        const char* mLabel;
        std::int32_t mPart;
        std::int32_t mAsync;
        bool mNotify;
        std::vector<bool> mHook;
        bool mModified;
        int mLoaded;
    };
    // The marked row counts 2: one from the manager applying the load and one more for the mark.
    // In the asynchronous row mNotify is also true, yet the hook stays silent, the preset is not
    // marked and the count is 1, so those steps belong to the synchronous hand-over.
    const Case cases[] = {
        // The basic manager tells of every load it applies once itself.
        {"whole", 0, 0, false, {false}, false, 1},
        {"whole, marked", 0, 0, true, {false}, true, 2},
        {"part", 1, 0, false, {true}, false, 1},
        {"asynchronous", 0, 1, true, {}, false, 1},
    };
    for (const Case& c : cases)
    {
        browser.mHandedOver.clear();
        listener.mLoaded = 0;
        mManager.ClearModified();
        PresetLoadRequest request = Request(path);
        request.mPart = c.mPart;
        request.mAsync = c.mAsync;
        request.mNotify = c.mNotify;
        PresetLoader& loader = *mManager.GetPresetLoader();
        PresetData data;
        // The last argument has to agree with the request: synchronous exactly when mAsync is 0.
        ASSERT_EQ(loader.InitPresetToLoad(request, data, c.mAsync == 0), PresetLoader::kInitPrepared) << c.mLabel;
        mManager.ClearModified(); // a part request marks itself
        loader.HandOver(loader.GetCurrentRequest(), data);
        EXPECT_EQ(browser.mHandedOver, c.mHook) << c.mLabel;
        EXPECT_EQ(mManager.IsCurrentPresetModified(), c.mModified) << c.mLabel;
        EXPECT_EQ(listener.mLoaded, c.mLoaded) << c.mLabel;
        EXPECT_FALSE(loader.IsRequestInProgress()) << c.mLabel;
    }
    // The manager belongs to the fixture and outlives this local listener, so the pointer has to
    // be withdrawn before the test returns.
    mManager.RemoveListener(&listener);
}

TEST_F(PresetLoaderBase, ASynchronousHandOverWithoutABrowserFailsWithoutThrowing)
{
    KeystrandTest::LogCapture log{"preset error"};
    PresetLoader& loader = *mManager.GetPresetLoader();
    PresetData data;
    ASSERT_EQ(loader.InitPresetToLoad(Request(WritePreset("Mine", "Warm", 0.25f)), data, true),
              PresetLoader::kInitPrepared);
    // Starts as true, so that the false checked below must come from HandOver's return value.
    bool loaded = true;
    EXPECT_NO_THROW(loaded = loader.HandOver(loader.GetCurrentRequest(), data));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.HasLine("preset", "error", "The preset Browser Controller hasn't been created yet"));
    // Applied all the same, as the load had gone through when the browser was looked for.
    EXPECT_EQ(Descriptors().GetDescriptor(1).mValue, 0.25f);
    EXPECT_FALSE(loader.IsRequestInProgress());
    // The failure must not block the loader: a second request still gets its value of 0.5 applied.
    EXPECT_NO_THROW(mManager.RequestPresetLoad(Request(WritePreset("Mine", "Cold", 0.5f))));
    EXPECT_EQ(Descriptors().GetDescriptor(1).mValue, 0.5f);
}

/** The table wrapper with its parameter selections written down. */
class SelectionJournalWrapper : public KeystrandTest::TableParamWrapper
{
public:
    using TableParamWrapper::TableParamWrapper;
    // Both overrides only take note and do not call the base selection. The first entry therefore
    // tells which set of parameters was asked for at the start of a load.
    void SelectStateParameters() override { mJournal.push_back("select state"); }
    void SelectPresetParametersForLoad() override { mJournal.push_back("select preset"); }
};

TEST_F(PresetLoaderBase, ApplyingAPresetSelectsItsParametersRefusesOneWithoutBankOrNameAndIsTimed)
{
    struct Case
    {
        const char* mLabel;
        std::string mBank;
        std::string mName;
        bool mFirstSelection;
        const char* mSelection;
        bool mApplied;
    };
    // The flag alone decides the selection: true selects the state's parameters, false the
    // preset's. The last two rows show that the selection is made even when the preset is then
    // refused.
    const Case cases[] = {
        {"a host state", "Mine", "Warm", true, "select state", true},
        {"a preset", "Mine", "Warm", false, "select preset", true},
        {"no bank", "", "Warm", false, "select preset", false},
        {"no name", "Mine", "", true, "select state", false},
    };
    for (const Case& c : cases)
    {
        KeystrandTest::LogCapture log{"preset error", "timing info"};
        SelectionJournalWrapper wrapper(&mManager);
        PresetData preset(PresetDataId(c.mBank, c.mName, "Keys", "Me"));
        preset.mId.mInstrumentKey = 82;
        ASSERT_TRUE(preset.ConvertPresetToPatcherySlot(1, eMode_Multi));
        preset.mChildren[0].mName = "Inner";
        // Rebuilds the text expected in the timing log from the descriptions of the preset and its
        // first part. It has to come after the part is renamed to "Inner", since it is built from
        // that part's data.
        const std::string label = "PresetLoader::LoadPreset " + preset.mId.GetDescriptionText() + "\n Single - "
                                  + preset.mChildren[0].GetDescriptionText();

        EXPECT_EQ(PresetLoader::LoadPreset(preset, 0, wrapper, c.mFirstSelection, 0), c.mApplied) << c.mLabel;
        ASSERT_FALSE(wrapper.mJournal.empty()) << c.mLabel;
        // Only the first entry is compared, so selections made later in the load are left free.
        EXPECT_EQ(wrapper.mJournal.front(), c.mSelection) << c.mLabel;
        EXPECT_EQ(log.HasLine("preset", "error", "can not load a preset that has no bank nor preset name : "),
                  !c.mApplied)
            << c.mLabel << log.AllLines();
        // A refused preset leaves no timing line, and an applied one leaves exactly one, not one
        // per part.
        EXPECT_EQ(log.Count(label), c.mApplied ? 1u : 0u) << c.mLabel << log.AllLines();
    }
}

TEST_F(PresetLoaderBase, ThePlainFirstLoadStepHandsThePresetToItsManager)
{
    PresetLoader& loader = *mManager.GetPresetLoader();
    SelectionJournalWrapper wrapper(&mManager);
    PresetData named;
    ASSERT_TRUE(PresetData::ReadPresetFile(WritePreset("Mine", "Warm", 0.25f), named, 0));
    // The record has already been read, so the request carries a bare "Warm" and not the path of
    // the file.
    EXPECT_EQ(loader.LoadStep1(named, Request("Warm"), wrapper), PresetLoader::kStepReady);
    EXPECT_EQ(Descriptors().GetDescriptor(1).mValue, 0.25f);
    EXPECT_EQ(mManager.GetEditedPreset().mId.mName, "Warm");

    PresetData nameless;
    // WritePreset stores a preset with an empty name as "unnamed", which is the text the request
    // below uses.
    ASSERT_TRUE(PresetData::ReadPresetFile(WritePreset("Mine", "", 0.75f), nameless, 0));
    EXPECT_EQ(loader.LoadStep1(nameless, Request("unnamed"), wrapper), PresetLoader::kStepFailed);
    // Still the value of the named preset: the failed step did not let 0.75 through.
    EXPECT_EQ(Descriptors().GetDescriptor(1).mValue, 0.25f);
}

TEST(PresetLoaderWithoutLoader, AManagerWithoutLoaderReportsTheRequestAsRefused)
{
    // The base manager is used directly, and a request made to it must come back as false and not
    // crash.
    IPresetManager manager;
    PresetLoadRequest request;
    request.mPath = "/nonexistent";
    EXPECT_FALSE(manager.RequestPresetLoad(request));
}

} // namespace
