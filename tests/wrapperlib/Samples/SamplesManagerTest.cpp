/*
 * Drives a real SamplesManager against the in-memory FakeHost and checks the resulting statuses,
 * stored records, processor paths, log lines and listener calls. A sample parameter holds a
 * serialized record, a path plus a folder slot, and is paired with a processor parameter that
 * holds a path. Loading a file or changing the record from outside updates the processor path,
 * while a new processor path from outside can produce a new record. The host stores and notifies
 * synchronously, so each result can be checked right after the call. Slot 0 is the user folder,
 * and slot -1 marks a record outside the known folders.
 */
#include "wrapperlib/src/Samples/SamplesManager.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Samples/SampleStore.h"
#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/Samples/SamplesTestSupport.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::ISamplesManager;
using SamplesTest::fs::path;
namespace fs = std::filesystem;

namespace
{
// The ids must be among those FakeHost creates: 10, 11, 20, 21 and 30. The manager pairs its two
// id lists by position, so 10 goes with 20 and 11 with 21. Tests that need an unknown parameter
// use 99.
constexpr int32_t kSample1 = 10;
constexpr int32_t kSample2 = 11;
constexpr int32_t kPath1 = 20;

// Gives each test a fresh host and manager. The user folder is known to the manager from the start
// as slot 0; the pack folder exists on disk but takes part only after a test calls
// SetSamplesFolder.
class SamplesManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root is made canonical because the tests compare path text exactly. A temporary
        // folder reached through a link could otherwise have two spellings, and the link tests
        // depend on where a path really ends.
        mRoot = fs::canonical(KeystrandTest::MakeTempFolder("samples-manager"));
        mUser = mRoot / "Samples";
        mPack = mRoot / "Pack";
        fs::create_directories(mUser);
        fs::create_directories(mPack);
        mManager =
            std::make_unique<SamplesManager>(std::vector<int32_t>{ kSample1, kSample2 }, std::vector<int32_t>{ 20, 21 },
                                             mUser.generic_string(), &mHost, &mHost, 82);
    }

    /** A sample parameter set from outside to `relative` in the user folder. */
    void ReportSample(int32_t id, const std::string& relative)
    {
        // The host stores the bytes and notifies with source 0, so by the time this returns the
        // manager has already handled the change and updated its missing list.
        mHost.SetFromOutside(id, ISamplesManager::SerializeSamples(SamplesTest::MakeRecord(relative, 0)));
    }

    // Reads the bytes held by the host rather than asking the manager, so a check on the result
    // also covers serialization.
    ISamplesManager::AudioSample StoredSample(int32_t id)
    {
        return ISamplesManager::DeserializeSamples(mHost.Data(id));
    }

    path mRoot;
    path mUser;
    path mPack;
    // The host is declared before the manager so that it is destroyed after it. The manager
    // removes its listeners from the host when it goes away, which needs a live host.
    SamplesTest::FakeHost mHost;
    std::unique_ptr<SamplesManager> mManager;
};
} // namespace

TEST_F(SamplesManagerTest, LoadsPackFileAsRecordRelativeToItsSlot)
{
    // The user folder already holds slot 0, so the pack folder gets slot 1. The file mPack/a/b.wav
    // is then stored as "a/b.wav" with slot 1, which keeps the record independent of where the
    // pack is installed.
    mManager->SetSamplesFolder(mPack);
    EXPECT_EQ(mManager->GetSamplesFolderSlot(), 1);
    const std::string file = (mPack / "a" / "b.wav").generic_string();
    SamplesTest::WriteFile(file);

    EXPECT_EQ(mManager->LoadSampleFile(file, kSample1, true), kSampleOk);
    const auto record = StoredSample(kSample1);
    EXPECT_EQ(record.GetPathText(), "a/b.wav");
    EXPECT_EQ(record.mState, 0);
    EXPECT_EQ(record.mFolderSlot, 1);
    // The processor gets the full path, not the relative one, and LoadSampleFile ends it with a
    // NUL byte that counts in the stored size. ApplySample and RelocateSample store the path
    // without that byte.
    EXPECT_EQ(mHost.Data(kPath1), file + '\0');
    // Every write must carry the id the manager got from RegisterController, which is how a
    // receiver can tell the manager's own changes from others.
    for (const auto& write : mHost.mWrites)
        EXPECT_EQ(write.mSource, mManager->GetActionId());
    EXPECT_FALSE(mManager->IsWriting());
}

TEST_F(SamplesManagerTest, SetSamplesFolderReplacesItsOwnSlot)
{
    mManager->SetSamplesFolder(mPack);
    // The second call reuses slot 1 instead of adding slot 2, so the count stays at 2: the user
    // folder and this one. Pack2 is not created on disk, so setting a folder does not require it
    // to exist.
    mManager->SetSamplesFolder(mRoot / "Pack2");
    EXPECT_EQ(mManager->GetSamplesFolderSlot(), 1);
    std::string folder;
    // GetPath returns 0 on success and fills the string, so the text is compared only once the
    // call is known to have worked.
    ASSERT_EQ(mManager->GetFolders()->GetPath(1, folder), 0);
    EXPECT_EQ(folder, (mRoot / "Pack2").generic_string());
    EXPECT_EQ(mManager->GetFolders()->GetCount(), 2);
}

TEST_F(SamplesManagerTest, LoadOutsideFoldersKeepsPathAsPassed)
{
    struct Case
    {
        std::string mPath;
        int32_t mFolderSlot;
    };
    // "SamplesEvil" shares the user folder's leading text but is another folder.
    const std::vector<Case> cases = {
        { (mRoot / "SamplesEvil" / "a.wav").generic_string(), -1 },
        { (mRoot / "other" / "x.wav").generic_string(), -1 },
        { (mUser / "sub" / ".." / "x.wav").generic_string(), 0 },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mManager->LoadSampleFile(c.mPath, kSample1, false), kSampleOk);
        const auto record = StoredSample(kSample1);
        EXPECT_EQ(record.mFolderSlot, c.mFolderSlot) << c.mPath;
        // With slot -1 the record must keep the full path exactly as it was passed, since there is
        // no folder to rebuild it from.
        EXPECT_EQ(record.GetPathText(), c.mFolderSlot == -1 ? c.mPath : "x.wav") << c.mPath;
    }
}

TEST_F(SamplesManagerTest, LoadStatusAndProcessorPathLengths)
{
    struct Case
    {
        std::string mPath;
        int32_t mSampleParam;
        bool mSetProcessor;
        int32_t mStatus;
        size_t mProcessorBytes;
    };
    // The lengths sit on either side of the limit: 1 + 254 + 4 = 259 bytes, which becomes 260 with
    // the closing NUL and fits, and 1 + 255 + 4 = 260 bytes, which is refused.
    const std::string path259 = "/" + std::string(254, 'p') + ".wav";
    const std::string path260 = "/" + std::string(255, 'p') + ".wav";
    const std::vector<Case> cases = {
        { "", kSample1, true, kSampleEmptyPath, 0 },      { "", kSample1, false, kSampleOk, 999 },
        { path259, kSample1, true, kSampleOk, 260 },      { path260, kSample1, true, kSamplePathTooLong, 0 },
        { "/x.wav", 99, true, kSampleUnknownParam, 999 }, { "/x.wav", 99, false, kSampleOk, 999 },
    };
    for (const Case& c : cases)
    {
        // Filling the parameter with 999 bytes first separates three outcomes: 999 means it was
        // left alone, 0 that it was cleared, and 260 that a path was written. An empty or too long
        // path clears it, an unknown sample parameter leaves it, and passing false never touches
        // it.
        mHost.Store(kPath1, std::string(999, 'z'));
        EXPECT_EQ(mManager->LoadSampleFile(c.mPath, c.mSampleParam, c.mSetProcessor), c.mStatus) << c.mPath.size();
        EXPECT_EQ(mHost.Data(kPath1).size(), c.mProcessorBytes) << c.mPath.size();
    }
    const auto record = StoredSample(kSample1);
    EXPECT_EQ(record.mState, 0);
}

TEST_F(SamplesManagerTest, SetProcessorPathBoundsLength)
{
    EXPECT_EQ(mManager->SetProcessorPath(std::string(259, 'a'), 21), kSampleOk);
    EXPECT_EQ(mHost.Data(21).size(), 260u);
    // A refused path does not leave the earlier one in place: the 260 bytes stored by the first
    // call are cleared, so the processor cannot go on using a stale file.
    EXPECT_EQ(mManager->SetProcessorPath(std::string(260, 'a'), 21), kSamplePathTooLong);
    EXPECT_TRUE(mHost.Data(21).empty());
}

TEST_F(SamplesManagerTest, ResolvesOnlySampleFilesInsideTheirFolder)
{
    SamplesTest::WriteFile(mUser / "x.wav");
    SamplesTest::WriteFile(mUser / "Upper.WAV");
    SamplesTest::WriteFile(mUser / "x.txt");
    SamplesTest::WriteFile(mRoot / "outside.wav");
    SamplesTest::WriteFile(mRoot / "elsewhere" / "notes.txt");
    fs::create_directories(mRoot / "elsewhere" / "dir.wav");
    fs::create_directories(mRoot / "secret");
    SamplesTest::WriteFile(mRoot / "secret" / "a.wav");
    // Both links lie inside the user folder but lead out of it. Their text alone would pass a
    // prefix check, so these cases show that the real target decides whether a file is inside its
    // folder.
    fs::create_symlink(mRoot / "outside.wav", mUser / "link.wav");
    fs::create_directory_symlink(mRoot / "secret", mUser / "ldir");

    struct Case
    {
        std::string mName;
        std::string mPath;
        int32_t mSlot;
        int32_t mStatus;
    };
    const std::vector<Case> cases = {
        { "relative sample", "x.wav", 0, kSampleOk },
        { "extension case", "Upper.WAV", 0, kSampleOk },
        { "full path sample", (mRoot / "outside.wav").generic_string(), -1, kSampleOk },
        { "relative bad extension", "x.txt", 0, kSampleBadExtension },
        { "relative missing", "missing.wav", 0, kSampleFileMissing },
        { "parent escape", "../outside.wav", 0, kSampleFileMissing },
        { "file link out", "link.wav", 0, kSampleFileMissing },
        { "folder link out", "ldir/a.wav", 0, kSampleFileMissing },
        { "absolute with folder slot", (mRoot / "outside.wav").generic_string(), 0, kSampleFileMissing },
        { "full path wrong extension", (mRoot / "elsewhere" / "notes.txt").generic_string(), -1, kSampleBadExtension },
        { "full path is a folder", (mRoot / "elsewhere" / "dir.wav").generic_string(), -1, kSampleFileMissing },
        { "relative with slot -1", "x.wav", -1, kSampleOk },
        { "empty", "", 0, kSampleEmptyPath },
    };
    // Slot 0 accepts only files that really lie within the folder, so "..", outgoing links and
    // absolute paths all report a missing file. Slot -1 accepts a full path anywhere, but the
    // extension must still fit and the target must be a file, which rules out the folder named
    // dir.wav. Extensions are compared without regard to case.
    for (const Case& c : cases)
    {
        std::string resolved;
        EXPECT_EQ(mManager->GetSamplePath(SamplesTest::MakeRecord(c.mPath, c.mSlot), resolved), c.mStatus) << c.mName;
        // The resolved text is checked only for successful records with a folder slot, where it
        // must be the user folder joined with the relative path.
        if (c.mStatus == kSampleOk && c.mSlot != -1)
        {
            EXPECT_EQ(resolved, (mUser / c.mPath).generic_string()) << c.mName;
        }
    }
}

TEST_F(SamplesManagerTest, FirstFolderHoldingTheFileWins)
{
    mManager->SetSamplesFolder(mPack);
    SamplesTest::WriteFile(mUser / "a.wav");
    SamplesTest::WriteFile(mPack / "a.wav");
    std::string resolved;
    // The record names slot 1, yet the copy in slot 0 is returned because both folders hold
    // "a.wav". The record's slot therefore does not take precedence over an earlier folder with
    // the same relative path.
    EXPECT_EQ(mManager->GetSamplePath(SamplesTest::MakeRecord("a.wav", 1), resolved), kSampleOk);
    EXPECT_EQ(resolved, (mUser / "a.wav").generic_string());
}

TEST(SamplesManagerFolders, TheSampleRootsAreTheUserFolderAndTheTablesFolders)
{
    SamplesTest::FakeHost host;
    SamplesManager manager({ 10 }, { 20 }, "/user/samples", &host, &host, 82);
    int32_t slot = -1;
    // The call reports the slot through its second argument. The roots come back in slot order
    // with the user folder first, and neither folder has to exist for that.
    ASSERT_TRUE(manager.AddSamplesFolder("/factory/samples", slot));
    EXPECT_EQ(manager.GetSampleRoots(), (std::vector<std::string> { "/user/samples", "/factory/samples" }));
}

TEST(SamplesManagerFolders, ReportsFolderProblems)
{
    const path root = fs::canonical(KeystrandTest::MakeTempFolder("samples-folders"));
    SamplesTest::WriteFile(root / "file");
    SamplesTest::FakeHost host;
    struct Case
    {
        std::string mUserFolder;
        int32_t mStatus;
        std::string mPath;
    };
    // The path is filled in even when the lookup fails, so a caller can name the file it wanted.
    // With no user folder at all, only the relative text "a.wav" is left to report.
    const std::vector<Case> cases = {
        { "", kSampleNoFolder, "a.wav" },
        { (root / "missing").generic_string(), kSampleFolderMissing, (root / "missing" / "a.wav").generic_string() },
        { (root / "file").generic_string(), kSampleFolderIsFile, (root / "file" / "a.wav").generic_string() },
        { "relative/folder", kSampleFolderMissing, "relative/folder/a.wav" },
    };
    for (const Case& c : cases)
    {
        // A manager is built for each case on the same host. It is destroyed at the end of the
        // pass and takes its listeners with it, so the cases do not affect each other.
        SamplesManager manager({ 10 }, { 20 }, c.mUserFolder, &host, &host, 82);
        std::string resolved;
        EXPECT_EQ(manager.GetSamplePath(SamplesTest::MakeRecord("a.wav", 0), resolved), c.mStatus) << c.mUserFolder;
        EXPECT_EQ(resolved, c.mPath);
    }
}

TEST_F(SamplesManagerTest, ApplySampleBoundsResolvedPath)
{
    const size_t folderLength = mUser.generic_string().size() + 1;
    // Guards the unsigned subtractions below. If the temporary folder's path were too long, 255 -
    // folderLength - 4 would wrap around to a huge string length.
    ASSERT_LT(folderLength + 10, 255u);
    // folderLength includes the separating slash. With a folder length of 60, the name gets 191
    // letters plus ".wav", 195 bytes, so the full path is 60 + 195 = 255 bytes. The second name is
    // one byte longer.
    const std::string name255 = std::string(255 - folderLength - 4, 'n') + ".wav";
    const std::string name256 = std::string(256 - folderLength - 4, 'm') + ".wav";
    SamplesTest::WriteFile(mUser / name255);
    SamplesTest::WriteFile(mUser / name256);

    std::string resolved;
    EXPECT_EQ(mManager->ApplySample(SamplesTest::MakeRecord(name255, 0), kSample1, true, resolved), kSampleOk);
    // ApplySample writes the path without a closing NUL, so 255 bytes of path are 255 bytes of
    // data. Its limit is on the resolved path, not on the shorter relative text in the record.
    EXPECT_EQ(mHost.Data(kPath1), (mUser / name255).generic_string());
    EXPECT_EQ(mHost.Data(kPath1).size(), 255u);
    EXPECT_EQ(StoredSample(kSample1).GetPathText(), name255);

    EXPECT_EQ(mManager->ApplySample(SamplesTest::MakeRecord(name256, 0), kSample1, false, resolved),
              kSamplePathTooLong);
    // The path that was too long also cleared the processor parameter, although the sample
    // parameter was not to be updated.
    EXPECT_TRUE(mHost.Data(kPath1).empty());
    // Unlike LoadSampleFile, ApplySample refuses an unknown sample parameter even when the third
    // argument is false, and it returns an empty path with that status.
    EXPECT_EQ(mManager->ApplySample(SamplesTest::MakeRecord(name255, 0), 99, false, resolved), kSampleUnknownParam);
    EXPECT_TRUE(resolved.empty());
}

TEST_F(SamplesManagerTest, SampleChangeFromOutsideWritesProcessorPathAndTellsListeners)
{
    KeystrandTest::LogCapture log({ "preset error" });
    SamplesTest::RecordingListener listener;
    // The listener lives on this test's stack while the manager belongs to the fixture and is
    // destroyed later. It must be removed before the test ends, because the manager calls its
    // listeners when it is destroyed.
    mManager->AddListener(&listener);
    SamplesTest::WriteFile(mUser / "x.wav");
    SamplesTest::WriteFile(mUser / "x.txt");
    SamplesTest::WriteFile(mRoot / "notes.txt");

    struct Case
    {
        ISamplesManager::AudioSample mRecord;
        int32_t mStatus;
        std::string mPath;
        bool mLogged;
    };
    const std::string notes = (mRoot / "notes.txt").generic_string();
    const std::vector<Case> cases = {
        { SamplesTest::MakeRecord("x.wav", 0), kSampleOk, (mUser / "x.wav").generic_string(), false },
        { SamplesTest::MakeRecord("gone.wav", 0), kSampleFileMissing, (mUser / "gone.wav").generic_string(), true },
        { SamplesTest::MakeRecord("x.txt", 0), kSampleBadExtension, (mUser / "x.txt").generic_string(), false },
        { SamplesTest::MakeRecord(notes, -1), kSampleBadExtension, notes, false },
        { ISamplesManager::AudioSample(), kSampleEmptyPath, "", false },
    };
    for (const Case& c : cases)
    {
        // Both recorders are emptied on each pass so that the counts below belong to one change
        // only.
        log.Clear();
        listener.mChanges.clear();
        mHost.SetFromOutside(kSample1, ISamplesManager::SerializeSamples(c.mRecord));
        // Exactly one call is expected per change, even though the manager's own write to the
        // processor parameter also sends a notification. The assertion also protects the index 0
        // used below.
        ASSERT_EQ(listener.mChanges.size(), 1u);
        EXPECT_EQ(listener.mChanges[0].mId, kSample1);
        EXPECT_EQ(listener.mChanges[0].mStatus, c.mStatus);
        EXPECT_EQ(listener.mChanges[0].mPath, c.mPath);
        // Listeners get the wanted path with every status, but the processor gets it only on
        // success. On failure its parameter is cleared.
        EXPECT_EQ(mHost.Data(kPath1), c.mStatus == kSampleOk ? c.mPath : std::string());
        EXPECT_EQ(log.Count("Missing sample: " + c.mPath), c.mLogged ? 1u : 0u) << log.AllLines();
        EXPECT_EQ(log.Count("Sample of a type not accepted: " + c.mPath), c.mStatus == kSampleBadExtension ? 1u : 0u)
            << log.AllLines();
        EXPECT_FALSE(mManager->IsWriting());
    }
    mManager->RemoveListener(&listener);
}

TEST_F(SamplesManagerTest, RelativeProcessorPathIsWrittenBackInFullAsEngineOutput)
{
    SamplesTest::WriteFile(mUser / "x" / "y.wav");
    // Store does not notify, so the record is in place before the manager sees any change. The
    // processor path that follows is then the only event it reacts to.
    mHost.Store(kSample1, ISamplesManager::SerializeSamples(SamplesTest::MakeRecord("x/y.wav", 0)));
    const std::string sampleBefore = mHost.Data(kSample1);

    mHost.SetFromOutside(kPath1, std::string("x/y.wav") + '\0');
    ASSERT_EQ(mHost.mWrites.size(), 1u);
    // This write carries source 3 and not the manager's action id, which is 13 on a fresh
    // FakeHost. The relative "x/y.wav" is replaced by the full path, and the sample record is not
    // touched.
    EXPECT_EQ(mHost.mWrites[0].mSource, 3u);
    EXPECT_EQ(mHost.Data(kPath1), mUser.generic_string() + "/x/y.wav" + '\0');
    EXPECT_EQ(mHost.Data(kSample1), sampleBefore);
}

TEST_F(SamplesManagerTest, NewProcessorPathDerivesSampleRecord)
{
    const std::string file = (mUser / "k.wav").generic_string();
    SamplesTest::WriteFile(file);
    mHost.SetFromOutside(kPath1, file + '\0');
    const auto record = StoredSample(kSample1);
    EXPECT_EQ(record.GetPathText(), "k.wav");
    EXPECT_EQ(record.mFolderSlot, 0);
    EXPECT_EQ(mHost.Data(kPath1), file + '\0') << "an absolute path is not written back";
    // The single write is the new sample record: "k.wav" with slot 0, derived from the full path.
    // A second write would mean that the processor path had been echoed back.
    ASSERT_EQ(mHost.mWrites.size(), 1u);

    // The same path again changes nothing.
    mHost.mWrites.clear();
    mHost.SetFromOutside(kPath1, file + '\0');
    EXPECT_TRUE(mHost.mWrites.empty());
}

TEST_F(SamplesManagerTest, IgnoresOtherParameters)
{
    mHost.Store(30, "x");
    // Parameter 30 exists on the host but is in neither of the manager's lists, so even a direct
    // notification must cause no write.
    mManager->ParamChangedNotification(30, ParamValue(), 0);
    EXPECT_TRUE(mHost.mWrites.empty());
}

namespace
{
// Fails on every write, to check that the manager's writing flag is reset on the way out through
// an exception.
class ThrowingHost : public SamplesTest::FakeHost
{
public:
    bool SetParamValueFromAnyThread(uint32_t, uint32_t, const ParamValue&) override
    {
        throw std::runtime_error("write failed");
    }
};
} // namespace

TEST(SamplesManagerWriting, FlagIsClearedWhenAWriteThrows)
{
    KeystrandTest::LogCapture log({ "internal error" });
    ThrowingHost host;
    SamplesManager manager({ 10 }, { 20 }, "", &host, &host, 82);
    host.Store(10, ISamplesManager::SerializeSamples(SamplesTest::MakeRecord("a.wav", 0)));
    // The handler wants to write the processor parameter and the host throws. During a
    // notification the exception is logged and goes no further, whereas the direct
    // SetProcessorPath call below passes it on to its caller. In both cases IsWriting must be
    // false afterwards, or the manager would appear to be stuck in a write.
    EXPECT_NO_THROW(host.Notify(10));
    EXPECT_FALSE(manager.IsWriting());
    EXPECT_EQ(log.Count("write failed"), 1u) << log.AllLines();
    EXPECT_THROW(manager.SetProcessorPath("/a.wav", 20), std::runtime_error);
    EXPECT_FALSE(manager.IsWriting());
}

TEST(SamplesManagerCreation, RefusesBadSetUp)
{
    struct Case
    {
        const char* mName;
        int32_t mKey;
        bool mHost;
        bool mPresetManager;
        const char* mMessage;
    };
    const std::vector<Case> cases = {
        { "instrument without samples", 1, true, true,
          "[SamplesManager] You need to add the current instrumentId to `JuceCorvellLib::UsesSamples`" },
        { "no controller", 82, false, true, "[SamplesManager] Controller not initialized" },
        { "no preset manager", 82, true, false, "[SamplesManager] Preset Manager not initialized" },
    };
    for (const Case& c : cases)
    {
        SamplesTest::FakeHost host;
        host.mHasPresetManager = c.mPresetManager;
        try
        {
            SamplesManager manager({ 10 }, { 20 }, "", c.mHost ? &host : nullptr, &host, c.mKey);
            ADD_FAILURE() << c.mName;
        }
        catch (const Corvell::CException& e)
        {
            // rfind with position 0 is a prefix test: the message must start with the expected
            // text. What follows it must name the constructor.
            EXPECT_EQ(std::string(e.what()).rfind(c.mMessage, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find("SamplesManager::SamplesManager"), std::string::npos) << e.what();
        }
        // A constructor that throws runs no destructor, so any listener registered before the
        // failure has to be removed on the way out. Otherwise the host would keep a pointer to an
        // object that never came to life.
        EXPECT_EQ(host.ListenerCount(), 0u) << c.mName;
    }
}

TEST(SamplesManagerCreation, NoBrowserControllerLeavesNoListener)
{
    SamplesTest::FakeHost host;
    host.mHasBrowser = false;
    try
    {
        SamplesManager manager({ 10 }, { 20 }, "", &host, &host, 82);
        ADD_FAILURE();
    }
    catch (const std::runtime_error& e)
    {
        // This failure arrives as a std::runtime_error with its exact text, and it too must leave
        // nothing registered.
        EXPECT_STREQ(e.what(), "The preset Browser Controller hasn't been created yet");
    }
    EXPECT_EQ(host.ListenerCount(), 0u);
}

namespace
{
// Keeps the text beside the document because the parser is given the mutable buffer itself, so the
// buffer must stay alive as long as the nodes are used. The member order matters: the text is in
// place before the constructor body parses it.
struct ParsedNode
{
    explicit ParsedNode(std::string xml) : mText(std::move(xml)) { mDocument.parse<0>(mText.data()); }
    std::string mText;
    xml_tools::Document mDocument;
};

// Maps the names used in the XML to FakeHost's ids. An unknown name gives -1, which Create turns
// into an error.
int32_t ResolveTestNames(const std::string& name)
{
    static const std::map<std::string, int32_t> ids = { { "Sample1", 10 }, { "Path1", 20 } };
    const auto it = ids.find(name);
    return it == ids.end() ? -1 : it->second;
}
} // namespace

TEST(SamplesManagerCreation, CreatesFromNode)
{
    ParsedNode node(R"(<samplesmanager ignore-export-ext=".aif" full-inapp-export="1">
        <sample param="Sample1" processor_param="Path1" export-subfolder="Keys"/></samplesmanager>)");
    SamplesTest::FakeHost host;
    // Declared outside the inner block so that it outlives the manager, which still calls it
    // during destruction.
    SamplesTest::RecordingListener listener;
    {
        auto manager = SamplesManager::Create(node.mDocument.first_node(), ResolveTestNames, &host, &host, {}, 82);
        ASSERT_TRUE(manager);
        manager->AddListener(&listener);
        EXPECT_EQ(manager->GetExtensions(), (std::vector<std::string>{ ".wav" }));
        EXPECT_EQ(manager->GetSampleParamIds(), (std::vector<int32_t>{ 10 }));
        // FakeHost hands out 13 first and then moves its counter to 14, so these two checks show
        // that the manager registered as a controller exactly once. The two listeners are one for
        // parameter 10 and one for 20.
        EXPECT_EQ(manager->GetActionId(), 13u);
        EXPECT_EQ(host.mCounter, 14u);
        EXPECT_EQ(host.ListenerCount(), 2u);

        const SampleExportParameters parameters = manager->GetExportParameters();
        EXPECT_EQ(parameters.mSampleParams, (std::vector<std::string>{ "Sample1" }));
        EXPECT_EQ(parameters.mProcessorParams, (std::vector<std::string>{ "Path1" }));
        EXPECT_EQ(parameters.mExportSubfolders, (std::vector<std::string>{ "Keys" }));
        EXPECT_EQ(parameters.mIgnoredExtensions, (std::vector<std::string>{ ".aif" }));
        EXPECT_TRUE(parameters.mFullInAppExport);
        EXPECT_EQ(parameters.mAcceptedExtensions, (std::vector<std::string>{ ".wav" }));
    }
    EXPECT_EQ(host.ListenerCount(), 0u);
    // Only the pointer's presence is checked, as the manager it refers to has already been
    // destroyed.
    EXPECT_NE(listener.mDeleted, nullptr);
}

TEST(SamplesManagerCreation, CreateErrors)
{
    SamplesTest::FakeHost host;
    ParsedNode unknown(R"(<samplesmanager><sample param="Nope" processor_param="Path1"/></samplesmanager>)");
    struct Case
    {
        const xml_tools::Element* mNode;
        const char* mMessage;
    };
    const std::vector<Case> cases = {
        { nullptr, "No samplesmanager node." },
        { unknown.mDocument.first_node(), "[SAMPLES MANAGER] unknown parameter Nope" },
    };
    for (const Case& c : cases)
    {
        try
        {
            SamplesManager::Create(c.mNode, ResolveTestNames, &host, &host, {}, 82);
            ADD_FAILURE() << c.mMessage;
        }
        catch (const Corvell::CException& e)
        {
            EXPECT_EQ(std::string(e.what()).rfind(c.mMessage, 0), 0u) << e.what();
        }
    }
    // An empty resolver is called like any other, so the standard exception of an empty
    // std::function comes through instead of a CException.
    EXPECT_THROW(SamplesManager::Create(unknown.mDocument.first_node(), {}, &host, &host, {}, 82),
                 std::bad_function_call);
}

TEST_F(SamplesManagerTest, FreeSlotBelowCountIsLoggedAndSkipped)
{
    KeystrandTest::LogCapture log({ "internal error" });
    mManager->SetSamplesFolder(mPack);
    // Replacing slot 0 with an empty text frees it and lowers the count to 1, while the pack
    // folder had been given slot 1. The search for a matching folder then meets the free slot 0,
    // logs it and goes on. No folder matches, so the full path is stored with slot -1.
    ASSERT_TRUE(mManager->ReplaceSamplesFolder(0, ""));
    ASSERT_EQ(mManager->GetFolders()->GetCount(), 1);
    const std::string file = (mUser / "a.wav").generic_string();
    EXPECT_EQ(mManager->LoadSampleFile(file, kSample1, false), kSampleOk);
    EXPECT_EQ(log.Count("Unable to reconstruct path 0"), 1u) << log.AllLines();
    EXPECT_EQ(StoredSample(kSample1).mFolderSlot, -1);
    EXPECT_EQ(StoredSample(kSample1).GetPathText(), file);
}

TEST(SamplesManagerCreation, UnknownParameterIdLeavesNoListener)
{
    SamplesTest::FakeHost host;
    // Parameter 10 is valid and 99 is not, so the failure may come after a first registration. The
    // later change of parameter 10 shows that no half-built manager reacts to it.
    EXPECT_THROW(SamplesManager({ 10, 99 }, { 20, 21 }, "", &host, &host, 82), std::out_of_range);
    EXPECT_EQ(host.ListenerCount(), 0u);
    host.SetFromOutside(10, ISamplesManager::SerializeSamples(SamplesTest::MakeRecord("a.wav", 0)));
    EXPECT_TRUE(host.mWrites.empty());
}

TEST_F(SamplesManagerTest, ImportedSampleIsStoredRelativeToTheUserFolderUntilDeleted)
{
    const Corvell::JuceCorvellLib::SampleStore store(mUser, "", { ".wav" });
    SamplesTest::WriteFile(mRoot / "Own" / "Kick.wav");
    const std::string copy = store.ImportSampleFile(mRoot / "Own" / "Kick.wav", store.GetUserBankRoot(), "Default");
    // The store copies the file below its user bank root, which lies in the manager's slot 0
    // folder. That is why the record can hold the relative "User/Default/Kick.wav".
    ASSERT_EQ(copy, (mUser / "User/Default/Kick.wav").generic_string());

    EXPECT_EQ(mManager->LoadSampleFile(copy, kSample1, true), kSampleOk);
    const auto record = StoredSample(kSample1);
    EXPECT_EQ(record.GetPathText(), "User/Default/Kick.wav");
    EXPECT_EQ(record.mFolderSlot, 0);
    std::string resolved;
    EXPECT_EQ(mManager->GetSamplePath(record, resolved), kSampleOk);
    EXPECT_EQ(resolved, copy);

    EXPECT_EQ(store.DeleteSample(copy, false), Corvell::JuceCorvellLib::SampleStore::Deletion::Deleted);
    // The record itself is unchanged by the deletion; the file is looked up on each call, so the
    // same record now reports a missing file.
    EXPECT_EQ(mManager->GetSamplePath(record, resolved), kSampleFileMissing);
    EXPECT_TRUE(fs::exists(mRoot / "Own" / "Kick.wav")) << "the import copied the user's file";
}

TEST_F(SamplesManagerTest, MissingListFollowsTheReportedStatus)
{
    SamplesTest::WriteFile(mUser / "here.wav");
    SamplesTest::WriteFile(mUser / "here.txt");
    ReportSample(kSample2, "gone.wav");
    ReportSample(kSample1, "gone.wav");
    // The list is in the order in which samples were reported missing, not in id order: 11 comes
    // before 10. It holds parameter ids.
    EXPECT_EQ(mManager->GetMissingSampleIndices(), (std::vector<int32_t>{ kSample2, kSample1 }));
    ReportSample(kSample1, "gone.wav"); // listed once
    EXPECT_EQ(mManager->GetMissingSampleIndices(), (std::vector<int32_t>{ kSample2, kSample1 }));

    // Found again, a wrong extension and an empty record all leave the list.
    ReportSample(kSample2, "here.wav");
    EXPECT_EQ(mManager->GetMissingSampleIndices(), (std::vector<int32_t>{ kSample1 }));
    // A wrong extension is a different status from a missing file, so the entry goes away even
    // though the sample is still unusable.
    ReportSample(kSample1, "here.txt");
    EXPECT_TRUE(mManager->GetMissingSampleIndices().empty());
    ReportSample(kSample1, "gone.wav");
    mHost.SetFromOutside(kSample1, ISamplesManager::SerializeSamples(ISamplesManager::AudioSample()));
    EXPECT_TRUE(mManager->GetMissingSampleIndices().empty());
}

TEST_F(SamplesManagerTest, RelocateStatuses)
{
    const fs::path found = mRoot / "elsewhere" / "found.wav";
    SamplesTest::WriteFile(found);
    ReportSample(kSample1, "gone.wav");

    struct Case
    {
        const char* mName;
        int32_t mIndex;
        std::string mPath;
        int32_t mStatus;
    };
    // The first case uses a file that does exist, so its status can only come from sample 11 not
    // being listed as missing. The third path is 1 + 259 = 260 bytes, one over what
    // SetProcessorPath accepts.
    const std::vector<Case> cases = {
        { "not missing", kSample2, found.generic_string(), kSampleUnknownParam },
        { "empty path", kSample1, "", kSampleEmptyPath },
        { "260 bytes", kSample1, "/" + std::string(259, 'a'), kSamplePathTooLong },
        { "absent file", kSample1, (mRoot / "nope.wav").generic_string(), kSampleFileMissing },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mManager->RelocateSample(c.mPath, c.mIndex, true), c.mStatus) << c.mName;
        // A failed attempt must leave the entry in the list so that the user can try again with
        // another file.
        EXPECT_EQ(mManager->GetMissingSampleIndices(), (std::vector<int32_t>{ kSample1 })) << c.mName;
    }

    EXPECT_EQ(mManager->RelocateSample(found.generic_string(), kSample1, true), kSampleOk);
    EXPECT_TRUE(mManager->GetMissingSampleIndices().empty());
    EXPECT_EQ(mHost.Data(kPath1), found.generic_string());
    // The file lies outside the user folder, so the new record keeps its full path.
    EXPECT_EQ(ISamplesManager::DeserializeSamples(mHost.Data(kSample1)).GetPathText(), found.generic_string());
}

TEST_F(SamplesManagerTest, RelocateWithoutReplaceKeepsTheStoredRecord)
{
    const fs::path found = mRoot / "found.wav";
    SamplesTest::WriteFile(found);
    ReportSample(kSample1, "gone.wav");
    const std::string stored = mHost.Data(kSample1);
    EXPECT_EQ(mManager->RelocateSample(found.generic_string(), kSample1, false), kSampleOk);
    // With false as the last argument only the processor is pointed at the found file. The stored
    // record still names "gone.wav".
    EXPECT_EQ(mHost.Data(kSample1), stored);
    EXPECT_EQ(mHost.Data(kPath1), found.generic_string());
}

TEST(SamplesManagerInterface, ManagerThatTracksNothingHasNothingToRelocate)
{
    KeystrandTest::StubSamplesManager stub;
    EXPECT_TRUE(stub.GetMissingSampleIndices().empty());
    EXPECT_EQ(stub.RelocateSample("/a.wav", 0, true), 1);
}
