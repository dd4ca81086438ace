// The missing-sample popup fed by a fake samples manager and a canned file chooser: its rows,
// its layout, opening and closing itself, locating, and copying the located file into the
// missing file's folder.

#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"

#include "jucecorvelllib/src/dialogs/SampleMissingPopup.h"
#include "tests/support/LogCapture.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::CopyBesideMissingFile;
using Corvell::JuceCorvellLib::SampleFileRequest;
using Corvell::JuceCorvellLib::SampleMissingPopup;
namespace fs = std::filesystem;

/** Misses what the test says and answers relocations with a set status. */
class FakeSamplesManager : public StubSamplesManager
{
public:
    struct Relocation
    {
        std::string mPath;
        int32_t mIndex;
        bool mReplace;
        // Lets a test compare the whole list of relocations at once, which also checks their order
        // and the replace flag.
        bool operator==(const Relocation&) const = default;
    };
    // The popup turns these into the chooser's filter, "*.wav;*.aif".
    FakeSamplesManager() { mExtensions = { ".wav", ".aif" }; }
    std::vector<int32_t> GetMissingSampleIndices() const override { return mMissing; }
    std::vector<std::string> GetSampleRoots() override { return mRoots; }
    // Records the request whatever the answer is, so a test can tell a rejected relocation from
    // one never tried. With the default answer 0 the popup drops the row; the rejection test
    // answers 6 and the row stays. The list of missing indices is not touched and no listener is
    // called, so a row that goes does so because of the returned status.
    int32_t RelocateSample(const std::string& path, int32_t index, bool replace) override
    {
        mRelocations.push_back({ path, index, replace });
        return mAnswer;
    }

    std::vector<int32_t> mMissing;
    std::vector<std::string> mRoots;
    std::vector<Relocation> mRelocations;
    int32_t mAnswer = 0;
};

// Presses and releases at the same point inside the component, without a window or a real mouse.
void Click(Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent& component)
{
    component.mouseDown(MouseAt(component, 1.0f, 1.0f));
    component.mouseUp(MouseAt(component, 1.0f, 1.0f));
}

// The popup starts hidden, so a test can see it open itself. The attributes must bring the title,
// since none is written here.
std::string Popup(const std::string& attributes, const std::string& children)
{
    return R"(<rootnode><components><sample-missing-popup x="0" y="0" w="600" h="110" hide="1" )" + attributes
        + ">" + children + "</sample-missing-popup></components></rootnode>";
}

// The smallest set of parts the popup accepts. Top and Bottom fill the designed height exactly, 50
// + 60 = 110, so there is no free space for rows: the popup has to grow and push Bottom down for
// each one.
const std::string kParts = R"(<smartcomponent title="SampleMissingPopup Top" x="0" y="0" w="600" h="50"/>
    <smartcomponent title="SampleMissingPopup Bottom" x="0" y="50" w="600" h="60">
      <button title="SampleMissingPopup Ok Button" x="250" y="10" w="100" h="40"/>
    </smartcomponent>)";

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SampleMissingPopupTest : public ::testing::Test
{
protected:
    // Builds the popup, then gives it the chooser, then the manager. A failed build throws because
    // gtest's ASSERT macros return void and cannot be used in a function that returns a reference;
    // gtest reports the exception as a failure of the test.
    SampleMissingPopup& Build(const std::string& attributes = R"(title="SampleMissingPopup")")
    {
        mView.mRoot->setSize(800, 600);
        const auto built = mView.Build(Popup(attributes, kParts));
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& popup = FindBuilt<SampleMissingPopup>(*mView.mBuilder, "SampleMissingPopup");
        // Stands in for the file dialog and answers before it returns. The chosen path is read at
        // the time of the call, so a test may set it after Build; an empty path means that the
        // user cancelled.
        popup.SetFileChooser([this](const SampleFileRequest& request, std::function<void(std::string)> done) {
            mRequests.push_back(request);
            done(mChosen);
        });
        popup.CollectMissingSamples(&mManager);
        return popup;
    }

    void Dispatch() { KeystrandTest::RunMessagesFor(20); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    FakeSamplesManager mManager;
    // Must stay below mManager. Members are destroyed in reverse order, so the view and its popup
    // go first and the popup can still take itself off the manager's listeners.
    ViewFixture mView;
    std::vector<SampleFileRequest> mRequests;
    std::string mChosen;
};

TEST_F(SampleMissingPopupTest, BuiltOnlyWithItsTitleAndParts)
{
    const std::string noOk = R"(<smartcomponent title="SampleMissingPopup Top" x="0" y="0" w="600" h="50"/>
        <smartcomponent title="SampleMissingPopup Bottom" x="0" y="50" w="600" h="60"/>)";
    // The Ok button is present here but sits directly in the popup, so the error can only come
    // from the absent Bottom part. In noOk it is the other way round.
    const std::string noBottom = R"(<smartcomponent title="SampleMissingPopup Top" x="0" y="0" w="600" h="50"/>
        <button title="SampleMissingPopup Ok Button" x="250" y="60" w="100" h="40"/>)";
    struct Case
    {
        std::string mTitle;
        std::string mChildren;
        std::string mError;
    };
    const Case cases[] = {
        { "SampleMissingPopup", kParts, "" },
        { "Missing", kParts, R"(sample-missing-popup must have title="SampleMissingPopup".)" },
        { "SampleMissingPopup", noBottom, "Missing mandatory Top and/or Bottom part in SampleMissingPopup" },
        { "SampleMissingPopup", noOk, "Missing mandatory Ok Button in SampleMissingPopup" },
    };
    for (const Case& c : cases)
    {
        ViewFixture view;
        view.mRoot->setSize(800, 600);
        const auto built = view.Build(Popup("title=\"" + c.mTitle + "\"", c.mChildren));
        if (c.mError.empty())
            EXPECT_FALSE(built.Failed()) << built.mError;
        else
            EXPECT_NE(built.mError.find(c.mError), std::string::npos) << c.mTitle << ": " << built.mError;
    }
}

TEST_F(SampleMissingPopupTest, RowsComeWithReportsAndGoWhenResolved)
{
    SampleMissingPopup& popup = Build();
    EXPECT_FALSE(popup.isVisible());
    // Tests call the listener method directly with an index, a status and a path. In this test 6
    // adds a row, 4 keeps an existing one, and 0, 7 and 9 remove it.
    popup.OnSampleStatusChanged(10, 6, "/gone/a.wav");
    EXPECT_TRUE(popup.isVisible()) << "the first missing sample opens the popup";
    ASSERT_EQ(popup.GetRowCount(), 1u);
    EXPECT_EQ(popup.GetRowButton(0).GetInactiveText(), "Locate");
    EXPECT_EQ(popup.GetRowTextBox(0).GetText(), "/gone/a.wav");

    // Rows are keyed by the sample index and not by the path: the same index with another path
    // updates the row in place, both its stored path and its text box.
    popup.OnSampleStatusChanged(10, 4, "/gone/b.wav");
    ASSERT_EQ(popup.GetRowCount(), 1u) << "a known index only changes its path";
    EXPECT_EQ(popup.GetRowPath(0), "/gone/b.wav");
    EXPECT_EQ(popup.GetRowTextBox(0).GetText(), "/gone/b.wav");

    // Each pass adds the row for 11 afresh and resolves it with another status. The row for 10
    // stays throughout, which is why the popup must remain visible; it closes only when the last
    // row goes.
    for (const int32_t resolved : { 0, 7, 9 })
    {
        popup.OnSampleStatusChanged(11, 6, "/gone/c.wav");
        ASSERT_EQ(popup.GetRowCount(), 2u);
        popup.OnSampleStatusChanged(11, resolved, "/gone/c.wav");
        EXPECT_EQ(popup.GetRowCount(), 1u) << "status " << resolved;
        EXPECT_TRUE(popup.isVisible());
    }
    popup.OnSampleStatusChanged(10, 0, "/gone/b.wav");
    EXPECT_EQ(popup.GetRowCount(), 0u);
    EXPECT_FALSE(popup.isVisible()) << "the last resolved sample closes it";

    // After closing itself the popup must open again for a new missing sample.
    popup.OnSampleStatusChanged(12, 6, "/gone/d.wav");
    EXPECT_TRUE(popup.isVisible());
    Click(FindBuilt<Corvell::JuceCorvellLib::Button>(*mView.mBuilder, "SampleMissingPopup Ok Button"));
    EXPECT_FALSE(popup.isVisible()) << "Ok closes at any time";
    EXPECT_EQ(popup.GetRowCount(), 1u) << "the rows stay until resolved";
}

TEST_F(SampleMissingPopupTest, RowsOfADesignedWidthPopupAndTheirScale)
{
    SampleMissingPopup& popup = Build();
    popup.OnSampleStatusChanged(10, 6, "/gone/a.wav");
    popup.OnSampleStatusChanged(11, 6, "/gone/b.wav");
    // Top, two rows of 100 and Bottom: 50 + 200 + 60 = 310.
    EXPECT_EQ(popup.getHeight(), 50 + 2 * 100 + 60);
    for (size_t row = 0; row < 2; ++row)
    {
        // Each row keeps 10 free above and below its 80 high parts. Row 0 starts at 50, so its
        // parts are at 60; row 1 starts at 150, so its parts are at 160.
        const int y = 50 + static_cast<int>(row) * 100 + 10;
        // Across the row the gaps are equal: 17 on the left, the text box up to 497, 17 more to
        // the button at 514, and the button ends at 583, 17 short of 600.
        EXPECT_EQ(popup.GetRowTextBox(row).getBounds(), juce::Rectangle<int>(17, y, 480, 80)) << row;
        EXPECT_EQ(popup.GetRowButton(row).getBounds(), juce::Rectangle<int>(514, y, 69, 80)) << row;
    }
    EXPECT_EQ(FindBuilt<SmartComponent>(*mView.mBuilder, "SampleMissingPopup Bottom").getY(), 250);

    const float fontHeight = popup.GetRowTextBox(0).GetTextPart().GetFont().getHeight();
    // Twice the designed width gives a scale of 2. The height passed in is the old 310, but the
    // popup replaces it with its own: 100 + 400 + 120 = 620.
    popup.setSize(1200, popup.getHeight());
    EXPECT_EQ(popup.getHeight(), 100 + 2 * 200 + 120);
    // The left edge is 35 and not 2 * 17 = 34, so the scaled bounds are not the small integer
    // bounds doubled. The top is the scaled Top part, one full row and the inset: 100 + 200 + 20 =
    // 320.
    EXPECT_EQ(popup.GetRowTextBox(1).getBounds(), juce::Rectangle<int>(35, 100 + 200 + 20, 960, 160));
    EXPECT_FLOAT_EQ(popup.GetRowTextBox(0).GetTextPart().GetFont().getHeight(), 2 * fontHeight);
}

TEST_F(SampleMissingPopupTest, OneLocateRelocatesEveryRowWithThePath)
{
    SampleMissingPopup& popup = Build();
    mManager.mMissing = { 10, 11, 12 };
    // The rows are added in the order 10, 12, 11, so the two that share a path are not neighbours.
    // Position 2, clicked below, holds index 11.
    popup.OnSampleStatusChanged(10, 6, "/gone/shared.wav");
    popup.OnSampleStatusChanged(12, 6, "/gone/other.wav");
    popup.OnSampleStatusChanged(11, 6, "/gone/shared.wav");
    mChosen = "/found/shared.wav";

    Click(popup.GetRowButton(2));
    // Locating removes the row whose button was clicked. Waiting for the message loop keeps that
    // from happening inside the button's own mouse handling.
    EXPECT_TRUE(mRequests.empty()) << "the chooser waits until the click is handled";
    Dispatch();
    ASSERT_EQ(mRequests.size(), 1u);
    EXPECT_EQ(mRequests[0].mTitle, "Locate Sample shared.wav");
    EXPECT_EQ(mRequests[0].mStartPath, "/gone/shared.wav");
    EXPECT_EQ(mRequests[0].mPatterns, "*.wav;*.aif");
    // One answer from the chooser serves both rows with the shared path. Index 10 is relocated
    // too, although the button of 11 was clicked, and 12 is left alone because its path differs.
    EXPECT_EQ(mManager.mRelocations, (std::vector<FakeSamplesManager::Relocation>{
                                         { "/found/shared.wav", 10, true }, { "/found/shared.wav", 11, true } }));
    ASSERT_EQ(popup.GetRowCount(), 1u);
    EXPECT_EQ(popup.GetRowIndex(0), 12);
    EXPECT_TRUE(popup.isVisible());
}

TEST_F(SampleMissingPopupTest, CancelledOrRejectedLocateKeepsTheRow)
{
    SampleMissingPopup& popup = Build();
    popup.OnSampleStatusChanged(10, 6, "/gone/a.wav");
    mManager.mMissing = { 10 }; // missing after the manager was collected
    mChosen = "";
    // Called directly, LocateSample asks the chooser at once, so no Dispatch is needed. The
    // deferral belongs to the button click.
    popup.LocateSample(10, "/gone/a.wav");
    EXPECT_TRUE(mManager.mRelocations.empty()) << "cancelled";

    mChosen = "/found/a.txt";
    // With this status the relocation does not resolve the sample, so the row has to survive, now
    // with the path that was tried.
    mManager.mAnswer = 6;
    popup.LocateSample(10, "/gone/a.wav");
    ASSERT_EQ(popup.GetRowCount(), 1u);
    EXPECT_EQ(popup.GetRowTextBox(0).GetText(), "/found/a.txt") << "the row shows the tried path";
    EXPECT_TRUE(popup.isVisible());
}

TEST_F(SampleMissingPopupTest, ManagersComeAndGo)
{
    mManager.mMissing = { 10 };
    SampleMissingPopup& popup = Build();
    FakeSamplesManager second;
    // The two managers report different indices, so each row below belongs to exactly one of them:
    // 20 to the second, 10 to the fixture's.
    second.mMissing = { 20 };
    popup.CollectMissingSamples(&second);
    // Collecting the same manager again must do no harm: one OnManagerRemoved is still enough to
    // drop its row.
    popup.CollectMissingSamples(&second);
    EXPECT_TRUE(second.HasListener(&popup));
    popup.OnSampleStatusChanged(20, 6, "/gone/x.wav");
    popup.OnSampleStatusChanged(10, 6, "/gone/y.wav");

    popup.OnManagerRemoved(&second);
    ASSERT_EQ(popup.GetRowCount(), 1u) << "the rows of a removed manager go";
    EXPECT_EQ(popup.GetRowIndex(0), 10);

    // A hand-over names only the new manager; the old one's rows go as well.
    FakeSamplesManager replacement;
    // After this call the popup listens to the replacement, and row 10, which came from the
    // fixture's manager, must be gone.
    mManager.HandListenersTo(replacement);
    EXPECT_EQ(popup.GetRowCount(), 0u);
    EXPECT_TRUE(replacement.HasListener(&popup));
}

TEST_F(SampleMissingPopupTest, APopupGoneFirstIsNoLongerCalled)
{
    // Declared outside the inner block so that it outlives the view and the popup, the reverse of
    // the fixture's order.
    FakeSamplesManager outliving;
    // Kept because the popup reference is dead after the block. From then on the pointer is only
    // compared by HasListener and never followed.
    const Corvell::JuceCorvellLib::ISamplesManager::IListener* listener = nullptr;
    {
        ViewFixture view;
        view.mRoot->setSize(800, 600);
        ASSERT_FALSE(view.Build(Popup(R"(title="SampleMissingPopup")", kParts)).Failed());
        auto& popup = FindBuilt<SampleMissingPopup>(*view.mBuilder, "SampleMissingPopup");
        popup.CollectMissingSamples(&outliving);
        listener = &popup;
        EXPECT_TRUE(outliving.HasListener(listener));
    }
    EXPECT_FALSE(outliving.HasListener(listener));
    outliving.NotifySampleChanged(1, 6, "/gone/a.wav"); // would reach the destroyed popup
}

class CopyBesideTest : public ::testing::Test
{
protected:
    // The canonical form resolves symbolic links in the temporary folder's path, so the expected
    // paths can be compared as plain text.
    fs::path mRoot = fs::canonical(MakeTempFolder("copy-beside"));
    fs::path mFound = mRoot / "found";
    // The only folder copies may go into. The found folder lies beside it, and SetUp does not
    // create Samples, so a test that needs it beforehand makes it itself.
    std::vector<std::string> mRoots { Text(mRoot / "Samples") };
    void SetUp() override { fs::create_directories(mFound); }
    // Forward slashes on every platform, so that the string comparisons hold everywhere.
    static std::string Text(const fs::path& path) { return path.generic_string(); }
    std::string Copy(const fs::path& missing, const fs::path& chosen) const
    {
        return CopyBesideMissingFile(Text(missing), Text(chosen), mRoots);
    }
};

TEST_F(CopyBesideTest, CopiesIntoTheMissingFilesFolder)
{
    WriteFile(mFound / "kick.wav", "new");
    // Only the folder of the missing path matters for the target; the file name comes from the
    // chosen file. The copy is therefore Drums/kick.wav and not Drums/old kick.wav. Neither
    // Samples nor Drums exists yet, so the copy has to create both.
    const fs::path missing = mRoot / "Samples" / "Drums" / "old kick.wav";
    EXPECT_EQ(Copy(missing, mFound / "kick.wav"), Text(mRoot / "Samples" / "Drums" / "kick.wav"));
    EXPECT_EQ(ReadAll(mRoot / "Samples" / "Drums" / "kick.wav"), "new");
    EXPECT_FALSE(fs::exists(missing)) << "no folder named like the missing file";
    // Counts the folder's entries. The copy must be the only one, so anything written on the way
    // has to be gone by now.
    EXPECT_EQ(std::distance(fs::directory_iterator(mRoot / "Samples" / "Drums"), fs::directory_iterator()), 1)
        << "no temporary file is left";
    // A file already in place is used as it is.
    EXPECT_EQ(Copy(missing, mRoot / "Samples" / "Drums" / "kick.wav"), Text(mRoot / "Samples" / "Drums" / "kick.wav"));

    // A ".." past a missing folder is folded: no folder is made for the name it passes over.
    WriteFile(mFound / "snare.wav", "s");
    // The path folds from Samples/Kit/nope/../old snare.wav to Samples/Kit/old snare.wav, so Kit
    // is created and receives snare.wav.
    EXPECT_EQ(Copy(mRoot / "Samples" / "Kit" / "nope" / ".." / "old snare.wav", mFound / "snare.wav"),
              Text(mRoot / "Samples" / "Kit" / "snare.wav"));
    EXPECT_EQ(ReadAll(mRoot / "Samples" / "Kit" / "snare.wav"), "s");
    EXPECT_FALSE(fs::exists(mRoot / "Samples" / "Kit" / "nope"));
}

TEST_F(CopyBesideTest, NeverReplacesAFileAndNeverWritesOutsideTheSampleFolders)
{
    fs::create_directories(mRoot / "Samples");
    WriteFile(mRoot / "Samples" / "take.wav", "precious");
    WriteFile(mFound / "take.wav", "other");
    struct Case
    {
        const char* label;
        fs::path missing;
    };
    // Each case must return the chosen path unchanged and log one refusal. The first clashes on
    // take.wav, the chosen file's name, and not on gone.wav. The third and fourth both start
    // inside Samples but fold to elsewhere beside it, so comparing the unfolded text with the
    // sample folder would let them through.
    const Case cases[] = {
        { "a file of that name is there", mRoot / "Samples" / "gone.wav" },
        { "a folder outside the sample folders", mRoot / "elsewhere" / "gone.wav" },
        { "out of the sample folders by ..", mRoot / "Samples" / ".." / "elsewhere" / "gone.wav" },
        { "out by .. past a missing folder", mRoot / "Samples" / "nope" / ".." / ".." / "elsewhere" / "gone.wav" },
        { "the file-system root", fs::path("/gone.wav") },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new capture for each case starts the count at zero, so exactly one message is expected
        // each time.
        LogCapture log { "gui error" };
        EXPECT_EQ(Copy(c.missing, mFound / "take.wav"), Text(mFound / "take.wav"));
        EXPECT_EQ(log.Count("Not copied: "), 1u) << log.AllLines();
    }
    EXPECT_EQ(ReadAll(mRoot / "Samples" / "take.wav"), "precious");
    EXPECT_FALSE(fs::exists(mRoot / "elsewhere"));
    // This is where a copy into the file-system root would have landed.
    EXPECT_FALSE(fs::exists("/take.wav"));
    EXPECT_EQ(CopyBesideMissingFile(Text(mRoot / "Samples" / "gone.wav"), Text(mFound / "take.wav"), {}),
              Text(mFound / "take.wav"))
        << "no sample folder, no copy";
    // Every absolute path starts with "/", so accepting it as a sample folder would permit a copy
    // to anywhere. It is ignored, and the result is the same as with no sample folder.
    EXPECT_EQ(CopyBesideMissingFile(Text(mRoot / "elsewhere" / "gone.wav"), Text(mFound / "take.wav"), { "/" }),
              Text(mFound / "take.wav"))
        << "a sample folder of / bounds nothing";
    EXPECT_FALSE(fs::exists(mRoot / "elsewhere"));
    EXPECT_FALSE(fs::exists(mRoot / "Samples" / "nope")) << "no folder is made for a refused copy";
}

TEST_F(CopyBesideTest, AFailedCopyKeepsTheFileInPlace)
{
    fs::create_directories(mRoot / "Samples");
    // A folder bearing the file's name makes the copy fail on any system, without relying on file
    // permissions, which some accounts ignore.
    fs::create_directories(mFound / "take.wav"); // exists, but cannot be copied as a file
    EXPECT_EQ(Copy(mRoot / "Samples" / "gone.wav", mFound / "take.wav"), Text(mFound / "take.wav"));
    // Not even a partly written file may remain after the failure.
    EXPECT_TRUE(fs::is_empty(mRoot / "Samples"));

    // Neither a missing chosen file nor a path without a folder copies anything.
    EXPECT_EQ(Copy(mRoot / "Samples" / "gone.wav", mFound / "none.wav"), Text(mFound / "none.wav"));
    WriteFile(mFound / "snare.wav", "s");
    // The bare name "snare-old.wav" has no folder part, so there is nowhere to copy to and the
    // chosen path comes back as it is.
    EXPECT_EQ(CopyBesideMissingFile("snare-old.wav", Text(mFound / "snare.wav"), mRoots), Text(mFound / "snare.wav"));
}

TEST_F(SampleMissingPopupTest, ReimportRelocatesToTheCopy)
{
    // The attribute changes two things: the row's button reads "Reimport" instead of "Locate", and
    // the chosen file is copied beside the missing one before the relocation.
    SampleMissingPopup& popup = Build(R"(title="SampleMissingPopup" copy-no-relocate="1")");
    const fs::path root = fs::canonical(MakeTempFolder("reimport"));
    WriteFile(root / "found" / "hat.wav", "h");
    const std::string missing = (root / "Samples" / "hat.wav").generic_string();
    mManager.mMissing = { 10 };
    // Needed for the copy to take place. Without a sample folder around the target the copy is
    // refused, and the relocation would get the path under found instead.
    mManager.mRoots = { (root / "Samples").generic_string() };
    popup.OnSampleStatusChanged(10, 6, missing);
    EXPECT_EQ(popup.GetRowButton(0).GetInactiveText(), "Reimport");
    mChosen = (root / "found" / "hat.wav").generic_string();
    popup.LocateSample(10, missing);
    ASSERT_EQ(mManager.mRelocations.size(), 1u);
    // The chosen file has the same name as the missing one, so the copy lands exactly on the
    // missing path, Samples/hat.wav, and the sample is relocated to the path it already had.
    EXPECT_EQ(mManager.mRelocations[0].mPath, missing);
    EXPECT_EQ(ReadAll(root / "Samples" / "hat.wav"), "h");
    EXPECT_EQ(popup.GetRowCount(), 0u);
}

} // namespace
