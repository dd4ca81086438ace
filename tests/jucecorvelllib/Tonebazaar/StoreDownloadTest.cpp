/*
 * Takes a pack through the store from its record in the delivered list to files on disk and rows
 * in the preset database, and checks the page state after each step. The download tests share one
 * path: OfferPack sets up the record and the archive, OpenAndSelect starts the download, and
 * DeliverNextDownload ends it, so the tests decide exactly when it finishes. The later tests leave
 * the service out and call the file moving and folder removal directly on prepared folders. They
 * check that files already in place survive, that links are not followed, and that what is left
 * out or refused is logged.
 */
#include "StoreFixture.h"

#include "jucecorvelllib/src/Tonebazaar/PackStateTexts.h"
#include "jucecorvelllib/src/Tonebazaar/PresetPackFile.h"
#include "jucecorvelllib/src/Tonebazaar/StoreFolders.h"
#include "tests/jucecorvelllib/UserPresets/ArchiveFixture.h"
#include "tests/support/LogCapture.h"

#include <juce_cryptography/juce_cryptography.h>

namespace
{
using namespace KeystrandTest;
namespace fs = std::filesystem;

// The id and the name below are also written literally in the JSON of OfferPack, so a change here
// must be made there too.
constexpr std::int32_t kPackId = 7;
const std::string kPack = "Night Keys";

// Gives an empty string for a file that cannot be opened, so a comparison with non-empty text also
// proves that the file exists. Binary mode keeps archive and preset bytes unchanged.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::string Sha256(const std::string& bytes)
{
    return juce::SHA256(bytes.data(), bytes.size()).toHexString().toStdString();
}

// Points the store at separate temporary and samples folders below mFolder, so that each
// destination of a pack can be checked by itself.
class StoreDownloadTest : public StoreTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first: the lines after it use mStore and mFolder, which come from
        // there.
        StoreTest::SetUp();
        mStore->SetTemporaryFolder(mFolder / "tmp");
        mStore->SetUserSamplesFolder(mFolder / "samples");
        mStore->SetStorePage(&mPage);
    }
    // The store was given the address of mPage, a member that is destroyed before those of the
    // base class, so the page is detached while it still exists.
    void TearDown() override { mStore->SetStorePage(nullptr); }

    /** The entries of a good archive of the pack: a preset, its pack file, a sample and a
        shared file. */
    std::vector<RawZipEntry> GoodEntries()
    {
        // Staging lies beside the temporary folder, not in it, so the tests that expect an empty
        // temporary folder do not find it. Only the bytes of the preset written here go into the
        // archive.
        const fs::path staging = mFolder / "staging";
        const fs::path preset = WritePackPreset(staging, kPack, "Moonlight", kPackId);
        // Below "Presets/" an entry's path is its final path below Root(): "Presets/Night
        // Keys.json" ends up as "Night Keys.json" there. "Samples/" goes to the user samples
        // folder and "Shared/" to a folder beside Root().
        const std::string presetEntry = "Presets/" + InstrumentFolderName() + "/Factory/" + kPack + "/Moonlight";
        return {
            { presetEntry, ReadAll(preset) },
            { "Presets/" + kPack + ".json", R"({"version":"1.0","is_preview":false})" },
            { "Samples/moon.wav", "RIFF...." },
            { "Shared/" + kPack + "/readme.txt", "shared" },
        };
    }

    /** Delivers the pack list whose record gives the archive's size and checksum, and the archive. */
    void OfferPack(const std::string& archive, const std::string& recordedArchive)
    {
        // The size and checksum come from recordedArchive, while the service serves the other
        // argument. Passing the same bytes twice gives a matching record, and passing different
        // ones gives a download that contradicts its record.
        const std::string list = R"({"packs": [{"product_id": 7, "name": "Night Keys", "issued_on": "2024-01-01",
            "archive_size": )" + std::to_string(recordedArchive.size())
                                 + R"(, "archive_sha256": ")" + Sha256(recordedArchive) + R"("}]})";
        Deliver(list.c_str());
        WriteBytes(mService->GetArchivePath(kPackId, ""), archive);
    }

    // Selecting the pack on the open page is what starts its download: the tests find the page in
    // kDownloading right after this call.
    void OpenAndSelect()
    {
        mStore->OpenPage(true);
        mStore->GetAllPacksList().SetSelectedNames({ kPack }, true);
    }

    fs::path DownloadFolder() { return mStore->GetTemporaryFolder() / kPack; }

    RecordingStorePage mPage;
};

TEST_F(StoreDownloadTest, AGoodArchiveDownloadsInstallsAndIndexesThePack)
{
    const std::string archive = MakeRawZip(GoodEntries());
    OfferPack(archive, archive);
    StartBrowser();
    OpenAndSelect();
    ASSERT_EQ(mStore->GetStorePageState(), StoreState::kDownloading);
    EXPECT_EQ(mPage.signals["PackDownloading"], 1);
    // Asserted rather than expected, because front() on an empty container is undefined.
    ASSERT_EQ(mManager.requests.size(), 1u);
    EXPECT_EQ(mManager.requests.front().destination, Corvell::ToGenericPath(DownloadFolder()));

    // The user asks for the installation while the download runs: it follows by itself.
    mStore->OnPackPageAction();
    // The action during the download only records the wish. The installation itself runs within
    // DeliverNextDownload, which is why the page is already at kInstalled on return.
    EXPECT_TRUE(mStore->GetInstallRequest());
    ASSERT_TRUE(mService->DeliverNextDownload(mManager));

    EXPECT_EQ(mStore->GetStorePageState(), StoreState::kInstalled);
    EXPECT_EQ(mStore->GetProductStates()[kPackId], PackState::kInstalled);
    EXPECT_FALSE(mStore->IsPackDownloading(kPackId));
    // Reading a missing key of a map would also give 0, so this check has its meaning from the 1
    // seen while the download ran.
    EXPECT_EQ(mPage.signals["PackDownloading"], 0);
    const fs::path installed = Root() / InstrumentFolderName() / "Factory" / kPack / "Moonlight";
    EXPECT_TRUE(fs::is_regular_file(installed));
    EXPECT_TRUE(fs::is_regular_file(Root() / (kPack + ".json")));
    EXPECT_FALSE(ReadPresetPackFile(Root() / (kPack + ".json")).is_preview);
    EXPECT_EQ(ReadAll(mFolder / "samples" / "moon.wav"), "RIFF....");
    EXPECT_EQ(ReadAll(Root().parent_path() / "Shared" / kPack / "readme.txt"), "shared");
    EXPECT_FALSE(fs::exists(DownloadFolder() / "Presets"));
    EXPECT_FALSE(fs::exists(DownloadFolder() / "Samples"));

    // The installed preset is in the database, visible, at its final place only.
    EXPECT_EQ(PresetNames("pi.hide_in_browser = 0"), Strings{ "Moonlight" });
    // Counts all presets, hidden ones included: a second row would mean that the preset was also
    // indexed somewhere else, such as in the download folder.
    EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM Preset_Id"), 1);
    EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM Preset_ProductIds WHERE product_id = ?", { kPackId }), 1);
    EXPECT_TRUE(mStore->IsPackInstalled(kPack));
}

TEST_F(StoreDownloadTest, ADownloadedPackWaitsForTheUserToInstallIt)
{
    const std::string archive = MakeRawZip(GoodEntries());
    OfferPack(archive, archive);
    StartBrowser();
    OpenAndSelect();
    // No page action came before the delivery, so the page stops at kInstallOffered instead of
    // going on to install.
    ASSERT_TRUE(mService->DeliverNextDownload(mManager));
    EXPECT_EQ(mStore->GetStorePageState(), StoreState::kInstallOffered);
    EXPECT_EQ(mStore->GetProductStates()[kPackId], PackState::kNotInstalled);
    // Tried on the pack page: in the database, hidden from the browser once the store closes.
    EXPECT_EQ(PresetNames("pi.hide_in_browser = 1"), Strings{ "Moonlight" });
    // The pack file reaches Root() only with the installation, so its absence shows that trying
    // the pack has not installed it.
    EXPECT_FALSE(fs::exists(Root() / (kPack + ".json")));

    mStore->OnPackPageAction();
    EXPECT_EQ(mStore->GetStorePageState(), StoreState::kInstalled);
    EXPECT_EQ(PresetNames("pi.hide_in_browser = 0"), Strings{ "Moonlight" });
}

TEST_F(StoreDownloadTest, ARefusedArchiveLeavesNothingAndThePackOfferedAgain)
{
    const std::string good = MakeRawZip(GoodEntries());
    std::vector<RawZipEntry> link = GoodEntries();
    // The entry is a symbolic link with its target as content. It follows otherwise good entries,
    // so this case shows that one bad entry refuses the whole archive.
    link.push_back({ "Presets/evil", "/etc/passwd", 0x031e, 0120777 });

    // An empty recorded means that the record matches the archive, so that only the entry names or
    // types can cause the refusal.
    struct Case
    {
        const char* what;
        std::string archive;
        std::string recorded;
        bool cancel = false;
    };
    // The truncated archive is recorded with its own size and checksum, so the refusal has to come
    // from reading it. For the wrong checksum the last byte is swapped for "x": the length stays
    // equal and only the digest differs. For the wrong size one byte is added, which changes the
    // recorded length and the digest together.
    const std::vector<Case> cases = {
        { "truncated", good.substr(0, good.size() / 2), good.substr(0, good.size() / 2) },
        { "wrong checksum", good, good.substr(0, good.size() - 1) + "x" },
        { "wrong size", good, good + "x" },
        { "climbing name", MakeRawZip({ { "Presets/../../evil.txt", "x" } }), {} },
        { "absolute name", MakeRawZip({ { "/tmp/evil.txt", "x" } }), {} },
        { "backslash name", MakeRawZip({ { "Presets\\..\\evil.txt", "x" } }), {} },
        { "outside the pack folders", MakeRawZip({ { "evil.sh", "#!/bin/sh" } }), {} },
        { "link entry", MakeRawZip(link), {} },
        { "cancelled", good, good, true },
    };
    // All cases share one store and one database, so each has to end as it began, or the next
    // would be judged on its leftovers.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        OfferPack(c.archive, c.recorded.empty() ? c.archive : c.recorded);
        OpenAndSelect();
        ASSERT_EQ(mStore->GetStorePageState(), StoreState::kDownloading);
        // Cancelling comes before the delivery and does not take the download off the queue:
        // DeliverNextDownload still has one to finish and returns true.
        if (c.cancel)
            mService->CancelDownload(kPackId);
        ASSERT_TRUE(mService->DeliverNextDownload(mManager));

        EXPECT_EQ(mStore->GetStorePageState(), StoreState::kExamining);
        EXPECT_EQ(mStore->GetProductStates()[kPackId], PackState::kNotInstalled);
        EXPECT_FALSE(mStore->IsPackDownloading(kPackId));
        EXPECT_FALSE(mStore->GetInstallRequest());
        // Nothing half-written: no pack folder, no scratch folder, nothing beside the roots.
        EXPECT_FALSE(fs::exists(DownloadFolder()));
        // This also covers the climbing name: "Presets/../../evil.txt" unpacked below "tmp/Night
        // Keys" would land at "tmp/evil.txt", inside the tree listed here.
        EXPECT_EQ(ListTree(mStore->GetTemporaryFolder()), Strings{});
        EXPECT_FALSE(fs::exists(mFolder / "evil.txt"));
        EXPECT_FALSE(fs::exists(Root() / (kPack + ".json")));
        EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM Preset_Id"), 0);

        // Clears the selection and closes the page, so that the next case opens and selects the
        // pack anew. The timer callback is called directly, so the test does not wait for it.
        mStore->GetAllPacksList().SetSelectedNames({}, true);
        mStore->OpenPage(false);
        mStore->timerCallback(1);
    }
}

// Each refused call differs from the accepted one in a single argument: a relative destination, an
// unknown id, or a third argument that climbs or names no archive. The accepted call comes last
// and shows that the other arguments were good and that the refusals do not block a later request.
TEST_F(StoreDownloadTest, TheServiceRefusesRequestsItCannotServe)
{
    const std::string archive = MakeRawZip(GoodEntries());
    OfferPack(archive, archive);
    const std::string destination = Corvell::ToGenericPath(mFolder / "tmp" / kPack);
    EXPECT_FALSE(mService->RequestPackDownload(kPackId, "relative/Night Keys", ""));
    EXPECT_FALSE(mService->RequestPackDownload(99, destination, ""));
    EXPECT_FALSE(mService->RequestPackDownload(kPackId, destination, "../x"));
    EXPECT_FALSE(mService->RequestPackDownload(kPackId, destination, "samples"));   // no samples archive
    EXPECT_TRUE(mService->RequestPackDownload(kPackId, destination, ""));
    EXPECT_TRUE(mService->HasPendingDownload());
}

TEST_F(StoreDownloadTest, AMoveNeverFollowsALinkOutOfItsDestination)
{
    const fs::path source = mFolder / "source";
    const fs::path destination = mFolder / "destination";
    const fs::path outside = mFolder / "outside";
    fs::create_directories(source / "Bank");
    fs::create_directories(destination);
    fs::create_directories(outside);
    std::ofstream(source / "Bank" / "preset") << "new";
    fs::create_directory_symlink(outside, destination / "Bank");   // a link where the pack has a folder
    fs::create_symlink("/etc/passwd", source / "passwd");          // a link inside the pack

    // The result is true although both entries are left out: skipping a link is not a failure of
    // the move.
    EXPECT_TRUE(MoveFolderContentsInto(source, destination));
    EXPECT_TRUE(fs::is_symlink(destination / "Bank")) << "the link is the user's: it stays";
    // Writing to "Bank/preset" through the link would have created the file here.
    EXPECT_TRUE(fs::is_empty(outside));
    // symlink_status looks at the link itself, so a link that was moved along would be found even
    // if its target did not exist.
    EXPECT_FALSE(fs::exists(fs::symlink_status(destination / "passwd")));
}

TEST_F(StoreDownloadTest, AMoveNeverRemovesOrReplacesWhatIsAlreadyThere)
{
    const fs::path source = mFolder / "source";
    const fs::path destination = mFolder / "destination";
    const auto write = [](const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    // Four meetings of source and destination: file on file, folder on folder, folder on file and
    // file on folder. Only the folder pair can be merged.
    write(source / "same name", "new");
    write(source / "Bank" / "added", "new");
    write(source / "was a file" / "inside", "new");
    write(source / "was a folder", "new");
    write(destination / "same name", "old");
    write(destination / "Bank" / "kept", "old");
    write(destination / "was a file", "old");
    write(destination / "was a folder" / "inside", "old");

    LogCapture log { "internal error" };
    ASSERT_TRUE(MoveFolderContentsInto(source, destination));
    struct Expected
    {
        const char* path;
        const char* text;
    };
    const Expected files[] = {
        { "same name", "old" },           // a file of the same name stays
        { "Bank/added", "new" },          // an existing folder gets the new files...
        { "Bank/kept", "old" },           // ...beside its own
        { "was a file", "old" },          // a file where the pack has a folder stays
        { "was a folder/inside", "old" }, // and so does a folder where the pack has a file
    };
    for (const Expected& file : files)
        EXPECT_EQ(ReadAll(destination / file.path), file.text) << file.path;
    // Three clashes are logged: "same name", "was a file" and "was a folder". Merging "Bank" is
    // not one of them.
    EXPECT_EQ(log.Count("[Tonebazaar] Left out, something else is already there: "), 3u) << log.AllLines();
    EXPECT_TRUE(fs::exists(source / "same name")) << "the source stays for its caller to remove";
}

TEST_F(StoreDownloadTest, ATemporaryFolderIsRemovedOnlyInsideItsRoot)
{
    const fs::path root = mFolder / "tmp";
    const fs::path outside = mFolder / "outside";
    fs::create_directories(root / "Night Keys");
    fs::create_directories(outside);
    std::ofstream(outside / "kept") << "kept";
    LogCapture log { "filesystem error" };
    // The root itself is refused as well as paths outside it. The last path begins with the root's
    // text but resolves to the outside folder, so comparing the unresolved text would let it
    // through.
    for (const fs::path& refused : { root, root / "..", outside, root / ".." / "outside" })
        RemoveTemporaryDirectory(refused, root);
    EXPECT_TRUE(fs::exists(outside / "kept"));
    EXPECT_TRUE(fs::is_directory(root / "Night Keys"));
    EXPECT_EQ(log.Count("Refused to remove"), 4u) << log.AllLines();
    // The same call with a real subfolder succeeds, which shows that the refusals above depend on
    // the path.
    RemoveTemporaryDirectory(root / "Night Keys", root);
    EXPECT_FALSE(fs::exists(root / "Night Keys"));
}

// A pack's entry named like the instrument's folder or the database must not take their place.
TEST_F(StoreDownloadTest, APackNeverRemovesTheUsersPresetsNorReplacesTheDatabase)
{
    const fs::path userPreset = Root() / InstrumentFolderName() / "User" / "Mine" / "My Sound";
    fs::create_directories(userPreset.parent_path());
    std::ofstream(userPreset) << "mine";
    const fs::path database = Root() / "db.db3";
    if (!fs::exists(database))
        std::ofstream(database) << "the user's database";
    const std::string databaseBefore = ReadAll(database);

    struct Case
    {
        const char* label;
        std::string entry;
        bool withPreset;
    };
    // The order matters: the first case expects no installed preset, while the second installs one
    // that stays in Root(). The first also has to go without a preset, as its file takes the very
    // name of the folder the preset would need.
    const Case cases[] = {
        { "a file named like the instrument folder", InstrumentFolderName(), false },
        { "a database", "db.db3", true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const fs::path presets = DownloadFolder() / "Presets";
        if (c.withPreset)
            WritePackPreset(presets, kPack, "Moonlight", kPackId);
        fs::create_directories(presets);
        std::ofstream(presets / c.entry) << "the pack's";
        LogCapture log { "internal error" };
        // Called without a download, on files written straight into the download folder. It
        // returns true even though the clashing entry is left out.
        EXPECT_TRUE(mStore->MovePackFiles(kPack));
        EXPECT_EQ(ReadAll(userPreset), "mine");
        EXPECT_EQ(ReadAll(database), databaseBefore);
        EXPECT_EQ(log.Count("Left out, something else is already there: " + (Root() / c.entry).string()), 1u)
            << log.AllLines();
        // In the database case the preset beside the refused entry is still installed: a clash
        // leaves out one entry, not the pack.
        EXPECT_EQ(fs::exists(Root() / InstrumentFolderName() / "Factory" / kPack / "Moonlight"), c.withPreset);
        EXPECT_FALSE(fs::exists(presets)) << "the download's own folder goes";
    }
}

// An update of an installed pack brings its changed presets; only what the pack itself
// installed gives way to them.
TEST_F(StoreDownloadTest, AnUpdateReplacesThePacksOwnFilesAndNothingElse)
{
    // What occupies a case's target when the update arrives. Only kThePacksFile is put there by
    // the pack's own first installation, and only those targets may change.
    enum class InTheWay
    {
        kThePacksFile,
        kAFile,
        kAFolder,
        kALink,
    };
    struct Case
    {
        const char* label;
        std::string entry; // below the download folder
        fs::path target;
        InTheWay inTheWay;
    };
    const std::string instrument = InstrumentFolderName();
    const fs::path factory = Root() / instrument / "Factory" / kPack;
    const std::string factoryEntry = "Presets/" + instrument + "/Factory/" + kPack + "/";
    const fs::path outside = mFolder / "outside" / "kept";
    const Case cases[] = {
        { "its preset", factoryEntry + "Moonlight", factory / "Moonlight", InTheWay::kThePacksFile },
        { "its preset in a bank", factoryEntry + "Soft/Dawn", factory / "Soft" / "Dawn", InTheWay::kThePacksFile },
        { "its shared file", "Shared/" + kPack + "/readme.txt", Root().parent_path() / "Shared" / kPack / "readme.txt",
          InTheWay::kThePacksFile },
        { "a folder in its factory folder", factoryEntry + "Evening", factory / "Evening", InTheWay::kAFolder },
        { "a link in its factory folder", factoryEntry + "Night", factory / "Night", InTheWay::kALink },
        { "another pack's preset", "Presets/" + instrument + "/Factory/Other Keys/Sunrise",
          Root() / instrument / "Factory" / "Other Keys" / "Sunrise", InTheWay::kAFile },
        { "the user's preset", "Presets/" + instrument + "/User/Mine/My Sound",
          Root() / instrument / "User" / "Mine" / "My Sound", InTheWay::kAFile },
        { "the database", "Presets/db.db3", Root() / "db.db3", InTheWay::kAFile },
        { "a user sample", "Samples/moon.wav", mFolder / "samples" / "moon.wav", InTheWay::kAFile },
    };
    // Writes the given text to the cases' entries in the download folder. The first round is
    // limited to the pack's own files, so the pack has never installed anything at the other
    // targets. The second round writes all of them.
    const auto deliver = [&](const std::string& text, bool onlyThePacksOwn)
    {
        for (const Case& c : cases)
            if (!onlyThePacksOwn || c.inTheWay == InTheWay::kThePacksFile)
                WriteBytes(DownloadFolder() / c.entry, text);
    };
    deliver("first", true);
    ASSERT_TRUE(mStore->MovePackFiles(kPack));
    WriteBytes(outside, "kept");
    // Fills the other targets between the two moves, so that they are there before the update but
    // do not come from the pack.
    for (const Case& c : cases)
    {
        fs::create_directories(c.target.parent_path());
        // The database may exist already and must not be overwritten by the test, so its content
        // can differ from "already there".
        if (c.inTheWay == InTheWay::kAFile && !fs::exists(c.target))
            WriteBytes(c.target, "already there");
        else if (c.inTheWay == InTheWay::kAFolder)
            WriteBytes(c.target / "inside", "already there");
        else if (c.inTheWay == InTheWay::kALink)
            fs::create_symlink(outside, c.target);
    }
    // Read only after the loop, which may have just created the file.
    const std::string databaseBefore = ReadAll(Root() / "db.db3");

    deliver("update", false);
    LogCapture log { "internal error" };
    EXPECT_TRUE(mStore->MovePackFiles(kPack));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        switch (c.inTheWay)
        {
        case InTheWay::kThePacksFile: EXPECT_EQ(ReadAll(c.target), "update"); break;
        case InTheWay::kAFile:
            EXPECT_EQ(ReadAll(c.target), c.target == Root() / "db.db3" ? databaseBefore : "already there");
            break;
        case InTheWay::kAFolder: EXPECT_EQ(ReadAll(c.target / "inside"), "already there"); break;
        // Writing through the link would leave it in place but turn the outside file into
        // "update", so both are checked.
        case InTheWay::kALink:
            EXPECT_TRUE(fs::is_symlink(c.target));
            EXPECT_EQ(ReadAll(outside), "kept");
            break;
        }
        // Of the nine entries three replace the pack's own files without such a check, and the
        // other six must each be logged once with their full target path.
        if (c.inTheWay != InTheWay::kThePacksFile)
        {
            EXPECT_EQ(log.Count("Left out, something else is already there: " + c.target.string()), 1u)
                << log.AllLines();
        }
    }
    // These are the two places where the update replaced files. The shared folder is listed
    // separately because it lies beside Root(), not below it. No name with ".part-" may remain in
    // either.
    for (const fs::path& folder : { Root(), Root().parent_path() / "Shared" / kPack })
        for (const std::string& name : ListTree(folder))
            EXPECT_EQ(name.find(".part-"), std::string::npos) << name;
}

} // namespace
