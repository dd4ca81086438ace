// The pack info viewer built from GUI XML: its build error, the texts, icons and instrument
// icons of a pack record, the action button per pack state, the slots, the click that installs,
// and a pack followed from its selection through its download to its installation.

#include "tests/jucecorvelllib/Tonebazaar/views/StoreListViewsFixture.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/UserPresets/ArchiveFixture.h"

#include "jucecorvelllib/src/Tonebazaar/PackStateTexts.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/meters/IStatusBar.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"
#include "tests/support/TestEnvironment.h"

#include <juce_graphics/juce_graphics.h>

namespace KeystrandTest
{
namespace
{
namespace fs = std::filesystem;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::IStatusBar;
using Corvell::JuceCorvellLib::PackInfoViewer;
using Corvell::JuceCorvellLib::PackParent;
using Corvell::JuceCorvellLib::PurchasablePackInfo;
using Corvell::JuceCorvellLib::SmartFilledComponent;
using Corvell::JuceCorvellLib::TonebazaarController;

/** The viewer with every child, or without the one named `leftOut`. */
std::string ViewerXml(const std::string& leftOut = {})
{
    // Leaving out nothing works through the empty default, which equals none of the child names.
    // The titles written out further down have to agree with the constants they are added under,
    // since the check uses the constant and the built child gets the title.
    std::string xml = R"(<pack-info-viewer title="Pack" x="0" y="0" w="600" h="400">)";
    const auto add = [&](const std::string& name, const std::string& element) {
        if (name != leftOut)
            xml += element;
    };
    int y = 10;
    for (const char* label : { PackInfoViewer::kName, PackInfoViewer::kBaseline, PackInfoViewer::kDescription,
                               PackInfoViewer::kShortDescription, PackInfoViewer::kCount, PackInfoViewer::kIcon,
                               PackInfoViewer::kInstruments })
    {
        add(label, std::string("<label title=\"") + label + "\" x=\"10\" y=\"" + std::to_string(y)
                       + "\" w=\"300\" h=\"20\"/>");
        // Advances for a label that is left out too, so the other labels keep their places. The
        // seven labels stand at 10, 35 and so on up to 160, and the last ends at 180, above the
        // instrument icons at 200.
        y += 25;
    }
    add(PackInfoViewer::kInstrumentIcons, R"(<smartfilledcomponent title="Pack Info Inst Icons" x="10" y="200")"
                                          R"( w="200" h="30" item-h="30" elem-by-row="4" padding="2"/>)");
    add(PackInfoViewer::kActionButton, R"(<button title="Pack Action Button" x="400" y="340" w="120" h="30"/>)");
    add(PackInfoViewer::kStatusBar, R"(<progressbar title="Pack Status Bar" x="400" y="380" w="120" h="10"/>)");
    // Lies within the area of the action button, which spans x 400 to 520 at the same height, so
    // the two are meant to be seen one at a time.
    add(PackInfoViewer::kBusy, R"(<label title="Pack Action Busy" x="420" y="340" w="30" h="30"/>)");
    return xml + "</pack-info-viewer>";
}

std::string TextOf(Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent* component)
{
    // A missing child yields "(none)", which shows up as a plain mismatch in the test output
    // instead of a null access. It differs from the empty text of a child that is present. The
    // qualified call reads the text as the ADrawable base class gives it.
    return component != nullptr ? component->Corvell::JuceCorvellLib::ADrawable::GetText() : "(none)";
}

void WritePng(const fs::path& path, juce::Colour colour)
{
    fs::create_directories(path.parent_path());
    juce::Image image(juce::Image::ARGB, 4, 4, true);
    image.clear(image.getBounds(), colour);
    juce::File file(path.string());
    juce::FileOutputStream out(file);
    // A juce::FileOutputStream starts at the end of an existing file. Going back to 0 and
    // truncating makes the image replace old content instead of following it.
    out.setPosition(0);
    out.truncate();
    ASSERT_TRUE(out.openedOk()) << path;
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out)) << path;
}

/** A preset manager that leaves the instruments of product 20 without an icon. */
class ExcludingManager : public StoreTestManager
{
public:
    bool IsInstrumentGroupC(const std::string& id) override { return id == "20"; }
};

// Builds viewers from XML and feeds them hand-made pack records, so most tests need no delivered
// pack list. The tests of the slots and of the download take the record from the store instead.
class PackInfoViewerTest : public StoreViewsTest
{
protected:
    PackInfoViewer& BuildViewer(const std::string& leftOut = {})
    {
        const auto built = Build(ViewerXml(leftOut));
        EXPECT_FALSE(built.Failed()) << built.mError;
        auto& viewer = Get<PackInfoViewer>("Pack");
        // The page keeps the viewer built last, so a test that builds several has the newest one
        // attached. The viewer itself is looked up by the title "Pack" that ViewerXml gives it.
        mPage.viewer = &viewer;
        return viewer;
    }

    // A complete record whose numbers turn up again in file names: product 7 leads to "7.png", and
    // the parents 10 and 20 lead to "10.png" and "20.png".
    PurchasablePackInfo Pack(std::int32_t presets, std::int32_t state = PackState::kNotInstalled)
    {
        PurchasablePackInfo pack;
        pack.product_id = 7;
        pack.name = "Night Keys";
        pack.baseline = "soft and low";
        pack.description = "Felted uprights";
        pack.preset_count = presets;
        // The generic form uses forward slashes on each platform, so the expected paths can be
        // joined with "/".
        pack.icons_folder = (mFolder / "icons").generic_string();
        pack.parents = { { 10, "Alpha" }, { 20, "Beta" } };
        pack.state = state;
        return pack;
    }

    static void Click(Button& button)
    {
        // Press and release share one position inside the button, so together they count as a
        // click. The handlers are called directly, without a window or a message loop.
        const auto at = MouseAt(button, 5.0f, 5.0f);
        button.mouseDown(at);
        button.mouseUp(at);
    }
};

TEST_F(PackInfoViewerTest, NeedsTheStoreControllerAndBuildsWithAnyChildLeftOut)
{
    StoreTestManager plain; // no browser controller at all
    const std::string error = PackInfoViewer::kNoStoreError;
    // The second document has no children at all and gives the same error, so it is the missing
    // store that stops the build and not a child.
    const BuildOutcome withoutStore[] = {
        { ViewerXml(), error },
        { R"(<pack-info-viewer title="Pack" x="0" y="0" w="10" h="10"/>)", error },
    };
    ExpectBuildOutcomes(withoutStore, [&](const std::string& xml) { return Build(xml, &plain); });
    // No manager at all ends in the same error as a manager without a browser controller.
    ExpectBuildOutcomes(withoutStore, [&](const std::string& xml) { return Build(xml, nullptr); });

    // Every child is optional: showing a pack, a state and the count skips what is missing.
    for (const char* leftOut : { "", PackInfoViewer::kName, PackInfoViewer::kCount, PackInfoViewer::kIcon,
                                 PackInfoViewer::kInstrumentIcons, PackInfoViewer::kActionButton,
                                 PackInfoViewer::kBusy, PackInfoViewer::kStatusBar })
    {
        // Adds the child's name to a failure message, because the checks below are the same in
        // each round.
        SCOPED_TRACE(leftOut);
        PackInfoViewer& viewer = BuildViewer(leftOut);
        viewer.SetPackInfo(Pack(3));
        viewer.ShowPackState(PackState::kInstalled);
        viewer.UpdateCountText(0);
        // The count comes from the record, so it is 3 even in the round without the count label.
        EXPECT_EQ(viewer.GetPresetCount(), 3);
        // Checked both ways: the getter returns null in the round that leaves out its child and a
        // component in the others.
        EXPECT_EQ(viewer.GetCountText() == nullptr, std::string(leftOut) == PackInfoViewer::kCount);
        EXPECT_EQ(viewer.GetActionButton() == nullptr, std::string(leftOut) == PackInfoViewer::kActionButton);
        EXPECT_EQ(viewer.GetStatusBar() == nullptr, std::string(leftOut) == PackInfoViewer::kStatusBar);
    }
}

TEST_F(PackInfoViewerTest, ShowsTheTextsOfThePackRecord)
{
    PackInfoViewer& viewer = BuildViewer();
    viewer.SetPackInfo(Pack(12));
    EXPECT_EQ(TextOf(viewer.GetNameText()), "Night Keys");
    EXPECT_EQ(TextOf(viewer.GetBaselineText()), "soft and low");
    EXPECT_EQ(TextOf(viewer.GetDescriptionText()), "Felted uprights");
    // The record has one description, which fills both the long and the short label.
    EXPECT_EQ(TextOf(viewer.GetShortDescriptionText()), "Felted uprights");
    EXPECT_EQ(TextOf(viewer.GetInstrumentsText()), "Alpha, Beta");
    EXPECT_EQ(TextOf(viewer.GetCountText()), "12 Sounds");

    // Shown after a pack with two parents, so the empty text and the empty icon list prove that
    // the old instruments are removed.
    PurchasablePackInfo orphan = Pack(1);
    orphan.parents.clear();
    viewer.SetPackInfo(orphan);
    EXPECT_EQ(TextOf(viewer.GetInstrumentsText()), "");
    EXPECT_TRUE(viewer.GetInstrumentIcons()->GetNames().empty());
}

TEST_F(PackInfoViewerTest, CountsSoundsInTheSingularUpToOne)
{
    PackInfoViewer& viewer = BuildViewer();
    // The plural starts at 2, so a pack without presets reads "0 Sound".
    const std::pair<std::int32_t, const char*> cases[] = {
        { 0, "0 Sound" }, { 1, "1 Sound" }, { 2, "2 Sounds" }, { 150, "150 Sounds" },
    };
    for (const auto& [count, text] : cases)
    {
        viewer.SetPackInfo(Pack(count));
        EXPECT_EQ(TextOf(viewer.GetCountText()), text) << count;
    }
}

TEST_F(PackInfoViewerTest, TheIconIsThePacksOwnThenTheFoldersDefaultThenNone)
{
    PackInfoViewer& viewer = BuildViewer();
    auto& icon = *viewer.GetIcon();
    const fs::path icons = mFolder / "icons";
    // Both images exist at first, so the check below proves that the pack's own icon wins over the
    // default.
    WritePng(icons / "7.png", juce::Colours::red);
    WritePng(icons / "default.png", juce::Colours::blue);

    viewer.SetPackInfo(Pack(1));
    EXPECT_EQ(icon.GetBackgroundImagePath(), (icons / "7.png").generic_string());
    EXPECT_EQ(PackInfoViewer::IconPath(Pack(1)), (icons / "7.png").generic_string());

    KeystrandTest::RemoveTestPath(icons / "7.png");
    // The same record again: the files are looked up anew on each showing, so the removed icon
    // makes room for the default.
    viewer.SetPackInfo(Pack(1));
    EXPECT_EQ(icon.GetBackgroundImagePath(), (icons / "default.png").generic_string());

    // A record without an icons folder leaves the icon as it was.
    PurchasablePackInfo bare = Pack(1);
    bare.icons_folder.clear();
    viewer.SetPackInfo(bare);
    EXPECT_EQ(icon.GetBackgroundImagePath(), (icons / "default.png").generic_string());

    KeystrandTest::RemoveTestPath(icons / "default.png");
    viewer.SetPackInfo(Pack(1));
    // Here the folder is known but holds neither image, so the icon is cleared, whereas the record
    // without a folder above left the old one in place.
    EXPECT_EQ(icon.GetBackgroundImagePath(), "");
    EXPECT_FALSE(icon.HasNamedImage("bg-image"));
}

TEST_F(PackInfoViewerTest, InstrumentIconsSkipTheProductsThePresetManagerExcludes)
{
    PackInfoViewer& viewer = BuildViewer();
    const std::string icons = (mFolder / "icons").generic_string();
    viewer.SetPackInfo(Pack(1));
    // No image files are written in this test, so the paths are formed from the parent ids without
    // a check that the files exist.
    EXPECT_EQ(viewer.GetInstrumentIcons()->GetNames(), (Strings{ icons + "/10.png", icons + "/20.png" }));

    ExcludingManager excluding;
    // Uses a database of its own, apart from the fixture's store. The locals are destroyed in
    // reverse order: the viewer goes before its store, and the store before its manager.
    TonebazaarController store((mFolder / "other.db3").string(), &excluding, Strings{});
    PackInfoViewer own("Own", store);
    // Parent 20 is dropped because the manager reports it as excluded; parent 10 stays.
    EXPECT_EQ(own.InstrumentIconPaths(Pack(1)), Strings{ icons + "/10.png" });
}

TEST_F(PackInfoViewerTest, TheInstrumentIconsStandJustAboveTheBusyIndicator)
{
    PackInfoViewer& viewer = BuildViewer();
    viewer.UpdateCountText(0);
    SmartFilledComponent& iconsList = *viewer.GetInstrumentIcons();
    const auto& busy = *viewer.GetBusyIndicator();
    EXPECT_EQ(iconsList.getX(), busy.getX());
    // In the figures of the XML, the indicator at 340 less the icon height of 30 and a gap of 10
    // puts the icons at 300. Their own position of 10, 200 in the XML is overridden, while their
    // width of 200 is kept.
    EXPECT_EQ(iconsList.getY(), busy.getY() - iconsList.getHeight() - 10);
    EXPECT_EQ(iconsList.getWidth(), 200);

    // A new size lays the children out again, and the icons follow the indicator.
    viewer.setSize(300, 200);
    EXPECT_EQ(iconsList.getX(), busy.getX());
    // The gap grows and shrinks with the viewer and is cut to whole pixels: a scale factor of 0.5
    // would turn 10 into 5.
    EXPECT_EQ(iconsList.getBottom(), busy.getY() - static_cast<int>(10 * viewer.GetScaleFactor()));
}

TEST_F(PackInfoViewerTest, TheActionButtonFollowsThePackState)
{
    PackInfoViewer& viewer = BuildViewer();
    Button& button = *viewer.GetActionButton();
    auto& busy = *viewer.GetBusyIndicator();
    struct Case
    {
        std::int32_t state;
        const char* text;
        bool enabled;
    };
    // The order matters: the busy state leaves the text alone, so its "Installed" comes from the
    // case before it. The last case shows that the button finds its way back to "Install".
    const Case cases[] = {
        { PackState::kNotInstalled, "Install", true },
        { PackState::kInstalled, "Installed", false },
        { PackState::kBusy, "Installed", true }, // the text stays, the button is usable again
        { PackState::kNotInstalled, "Install", true },
    };
    for (const Case& c : cases)
    {
        // Both are set to the opposite of what is expected, so a round cannot pass on what the
        // round before left behind.
        button.setVisible(false);
        busy.setVisible(true);
        viewer.ShowPackState(c.state);
        EXPECT_EQ(button.GetInactiveText(), c.text) << c.state;
        EXPECT_EQ(button.isEnabled(), c.enabled) << c.state;
        EXPECT_TRUE(button.isVisible()) << c.state;
        EXPECT_FALSE(busy.isVisible()) << c.state;
    }
}

TEST_F(PackInfoViewerTest, TheSlotsShowTheCurrentPackAndItsCount)
{
    PackInfoViewer& viewer = BuildViewer();
    // Slots are looked up by name and signature, and the asserts below stop the test before an
    // empty one is called.
    const auto update = GetSlotOf<void(int)>(viewer, "UpdatePackInfo");
    const auto stateChanged = GetSlotOf<void()>(viewer, "PackStateChanged");
    ASSERT_TRUE(update);
    ASSERT_TRUE(stateChanged);

    Deliver(kStorePackList);
    StartBrowser();
    mStore->OpenPage(true);
    mStore->GetAllPacksList().SetSelectedNames({ "Bargain" }, true);
    // The slot is called with 0 and still shows Bargain: the record comes from the store's current
    // pack, so the selection has to be settled first.
    ASSERT_EQ(mStore->GetCurrentPack().name, "Bargain");
    update(0);
    EXPECT_EQ(TextOf(viewer.GetNameText()), "Bargain");
    EXPECT_EQ(TextOf(viewer.GetBaselineText()), "plain and simple");
    // The pack list gives no preset_count for Bargain, and no preset of it is on disk.
    EXPECT_EQ(TextOf(viewer.GetCountText()), "0 Sound");

    // Overwritten so that the next check can pass only if the slot writes the count again.
    viewer.GetCountText()->SetText("stale");
    stateChanged();
    EXPECT_EQ(TextOf(viewer.GetCountText()), "0 Sound");

    // Opening shows the current pack as well.
    viewer.GetNameText()->SetText("stale");
    viewer.OpenComponent();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(TextOf(viewer.GetNameText()), "Bargain");
}

/** A pack whose archive the local service delivers, followed on the viewer. */
class PackInfoViewerDownloadTest : public PackInfoViewerTest
{
protected:
    void SetUp() override
    {
        PackInfoViewerTest::SetUp();
        // Both folders lie inside the test's own folder, which keeps what an installation writes
        // there apart from real user data.
        mStore->SetTemporaryFolder(mFolder / "tmp");
        mStore->SetUserSamplesFolder(mFolder / "samples");
        mStore->SetStorePage(&mPage);
    }

    void OfferPack()
    {
        // The preset is written outside the presets root, so its bytes can go into the archive
        // while the pack itself is not installed yet.
        const fs::path staging = mFolder / "staging";
        const fs::path preset = WritePackPreset(staging, "Night Keys", "Moonlight", 7);
        std::ifstream in(preset, std::ios::binary);
        // istreambuf_iterator copies the raw bytes; a formatted read would skip whitespace and
        // damage the preset.
        const std::string bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        // The entry path repeats the layout of WritePackPreset, with instrument folder, "Factory",
        // pack and preset, below "Presets".
        const std::string archive = MakeRawZip({
            { "Presets/" + InstrumentFolderName() + "/Factory/Night Keys/Moonlight", bytes },
            { "Presets/Night Keys.json", R"({"version":"1.0","is_preview":false})" },
        });
        Deliver(R"({"packs": [{"product_id": 7, "name": "Night Keys", "issued_on": "2024-01-01", "preset_count": 1,
            "baseline": "felted", "parents": [{"id": 10, "name": "Alpha"}]}]})");
        // The 7 has to match the product_id in the list above, since the service looks the archive
        // up by product. It must be in place before the download is delivered.
        WriteBytes(mService->GetArchivePath(7, ""), archive);
    }
};

TEST_F(PackInfoViewerDownloadTest, TheButtonOffersTheDownloadedPackAndAClickInstallsIt)
{
    PackInfoViewer& viewer = BuildViewer();
    Button& button = *viewer.GetActionButton();
    OfferPack();
    StartBrowser();
    mStore->OpenPage(true);
    mStore->GetAllPacksList().SetSelectedNames({ "Night Keys" }, true);
    // Selecting the pack started the download, but the service holds it back until
    // DeliverNextDownload, which gives the test time to look at the state in between.
    ASSERT_EQ(mStore->GetStorePageState(), StoreState::kDownloading);
    viewer.OpenComponent();
    EXPECT_EQ(TextOf(viewer.GetNameText()), "Night Keys");
    EXPECT_EQ(TextOf(viewer.GetInstrumentsText()), "Alpha");
    EXPECT_EQ(TextOf(viewer.GetCountText()), "1 Sound");
    // Not installed while it downloads: a click now asks for the installation once it is there.
    EXPECT_EQ(mStore->GetCurrentPack().state, PackState::kNotInstalled);
    EXPECT_EQ(button.GetInactiveText(), "Install");
    EXPECT_TRUE(button.isEnabled());

    // Hands the archive to the manager, after which the store offers the installation. The button
    // looks the same before and after; the change is in the store's state.
    ASSERT_TRUE(mService->DeliverNextDownload(mManager));
    ASSERT_EQ(mStore->GetStorePageState(), StoreState::kInstallOffered);
    EXPECT_EQ(button.GetInactiveText(), "Install");
    EXPECT_TRUE(button.isEnabled());

    Click(button);
    EXPECT_EQ(mStore->GetStorePageState(), StoreState::kInstalled);
    EXPECT_EQ(button.GetInactiveText(), "Installed");
    EXPECT_FALSE(button.isEnabled());
    // The list promised one preset and the archive holds one, so the count is the same after the
    // installation.
    EXPECT_EQ(TextOf(viewer.GetCountText()), "1 Sound");

    // The disabled button takes no click; clicks elsewhere in the viewer do nothing either.
    const auto events = mManager.events.size();
    Click(button);
    viewer.onSmartComponentClicked(viewer.GetNameText(), MouseAt(viewer));
    EXPECT_EQ(mStore->GetStorePageState(), StoreState::kInstalled);
    EXPECT_EQ(mManager.events.size(), events);
}

} // namespace
} // namespace KeystrandTest
