/*
 * Builds tile lists from GUI XML over the store fixture's controller and checks what the tiles
 * show as the packs behind them change. OfferPacks fills the store with two packs, and
 * BuildBoundList then returns a list that the store has bound to its own controller. From there
 * the tests act through button clicks, store callbacks or edited records, and read the outcome
 * from a tile's drawables and its role children: action, download, downloaded and progress. Tiles
 * are looked up by pack name, so a pack has to be in the search result before its tile can be
 * found.
 */
#include "StorePageFixture.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/UserPresets/ArchiveFixture.h"
#include "tests/support/RunMessages.h"

#include "jucecorvelllib/src/Tonebazaar/PackStateTexts.h"
#include "jucecorvelllib/src/Tonebazaar/views/PurchasablePacksFilter.h"
#include "jucecorvelllib/src/graphics/DrawableImage.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/meters/CircularStatusBar.h"
#include "tests/support/TestEnvironment.h"

namespace
{
using namespace KeystrandTest;
namespace fs = std::filesystem;

// The same id stands as a literal in the JSON of OfferPacks and in the icon name 7.png, so all
// three have to change together.
constexpr std::int32_t kPackId = 7;
const std::string kPack = "Night Keys";
const std::string kList = "Sound Banks List";

// Binary mode keeps the bytes unchanged, since the result becomes a zip entry. A file that can't
// be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Stops at the first drawable with this name. The result is null if there is none or if that one
// isn't an ADrawable, and the tile keeps ownership of it.
const ADrawable* Drawable(const SmartComponent& tile, const std::string& name)
{
    for (const auto& drawable : tile.GetExtraDrawables())
        if (drawable->GetName() == name)
            return dynamic_cast<const ADrawable*>(drawable.get());
    return nullptr;
}

// Calls the button's handlers directly, so a test can check the effects on the next line without
// running messages. Both events hit the centre: a 20 x 20 download button gets (10, 10).
void Click(Button& button)
{
    const float x = button.getWidth() / 2.0f;
    const float y = button.getHeight() / 2.0f;
    button.mouseDown(MouseAt(button, x, y));
    button.mouseUp(MouseAt(button, x, y));
}

class PurchasablePacksFilterTest : public StorePageTest
{
protected:
    // The base goes first because the lines after it already use mStore and mFolder.
    void SetUp() override
    {
        StorePageTest::SetUp();
        mStore->SetTemporaryFolder(mFolder / "tmp");
        mStore->SetUserSamplesFolder(mFolder / "samples");
    }

    /** "Night Keys" with a good archive beside the list, and "Plain" with none. */
    void OfferPacks(const std::string& iconsFolder = {})
    {
        const fs::path staging = mFolder / "staging";
        const fs::path preset = WritePackPreset(staging, kPack, "Moonlight", kPackId);
        // The preset is staged on disk only to get its bytes. Inside the zip it is filed under the
        // pack name that the JSON list below also gives.
        const std::string archive = MakeRawZip({
            { "Presets/" + InstrumentFolderName() + "/Factory/" + kPack + "/Moonlight", ReadAll(preset) },
            { "Presets/" + kPack + ".json", R"({"version":"1.0","is_preview":false})" },
        });
        // The fragment brings its own leading comma because it follows the is_new value. With no
        // folder it is empty, so the key is absent from the record instead of holding an empty
        // path.
        const std::string icons = iconsFolder.empty() ? "" : R"(, "icons_folder": ")" + iconsFolder + R"(")";
        const std::string list = R"({"packs": [)"
                                 R"({"product_id": 7, "name": "Night Keys", "issued_on": "2024-01-01", "preset_count": 1,)"
                                 R"( "baseline": "soft and low", "is_new": true)"
                                 + icons
                                 + R"(},)"
                                   R"({"product_id": 1, "name": "Plain", "issued_on": "2023-01-01", "preset_count": 12}]})";
        Deliver(list.c_str());
        WriteBytes(mService->GetArchivePath(kPackId, ""), archive);
        StartBrowser();
        // Every delivered pack arrives new: only the first stays so.
        Db().Execute("UPDATE Purchasable_Packs SET is_new = (name = ?)", { kPack });
        // The search comes after the UPDATE so that the list is filled from the changed is_new
        // values.
        mStore->Search(true);
    }

    /** The all-packs tile list on a store page, which the store binds by its name. */
    PurchasablePacksFilter& BuildBoundList(const std::string& extra = {})
    {
        const auto built = Build(R"(<tonebazaar title="Store" x="0" y="0" w="800" h="600">)" + TileListXml(kList, extra)
                                 + "</tonebazaar>");
        EXPECT_FALSE(built.Failed()) << built.mError;
        auto* list = Find<PurchasablePacksFilter>(kList);
        // A built list is not enough: its controller must be the store's own all-packs list, which
        // shows that the binding took place. GoogleTest's ASSERT macros need a void function, so a
        // helper that returns a reference throws to end the test.
        if (list == nullptr || list->GetController() != &mStore->GetAllPacksList())
            throw std::runtime_error("no bound tile list");
        return *list;
    }

    // Returns the first entry whose text equals the pack name. It throws when there is none, so
    // callers can use the reference without a check.
    EditableButton& Tile(PurchasablePacksFilter& list, const std::string& pack)
    {
        for (std::size_t i = 0; i < list.GetEntryCount(); ++i)
            if (list.GetEntry(i)->GetText() == pack)
                return *list.GetEntry(i);
        throw std::runtime_error("no tile " + pack);
    }

    // The role has to start with a space, as in " action". A child that is missing and a child of
    // another type than T both end in the same exception.
    template <typename T>
    T& Child(PurchasablePacksFilter& list, const std::string& pack, const char* role)
    {
        auto* child = dynamic_cast<T*>(list.FindTileChild(pack, role));
        // The role supplies the space after "no", which gives "no action on Night Keys".
        if (child == nullptr)
            throw std::runtime_error("no" + std::string(role) + " on " + pack);
        return *child;
    }

    // Turns the pack name into the index that RefreshEntry takes. Unlike Tile, it does nothing
    // when no entry has the name.
    void RefreshTile(PurchasablePacksFilter& list, const std::string& pack)
    {
        for (std::size_t i = 0; i < list.GetEntryCount(); ++i)
            if (list.GetEntry(i)->GetText() == pack)
                list.RefreshEntry(static_cast<std::int32_t>(i));
    }

    /** Runs the store's install queue, a bounded number of message rounds. */
    void RunInstallQueue()
    {
        // An empty queue runs no round at all. After 100 rounds the loop gives up without an
        // error, so the caller has to check that the queue is empty.
        for (int round = 0; round < 100 && !mStore->GetInstallQueue().empty(); ++round)
            RunMessagesFor(20);
    }
};

TEST_F(PurchasablePacksFilterTest, BuildsFromItsTagAndReadsItsAttributes)
{
    // The first tag is complete and expects no error. The second lacks item-h and the third has a
    // colour that can't be read, and the expected texts name the attribute and the bad value.
    const BuildOutcome cases[] = {
        { TileListXml("Tiles"), "" },
        { R"(<purchasablepacksfilter title="Tiles" x="0" y="0" w="100" h="100"/>)",
          "Attribute (item-h) required not defined" },
        { R"(<purchasablepacksfilter title="Tiles" x="0" y="0" w="100" h="100" item-h="10" notification-color="nocolour"/>)",
          "nocolour" },
    };
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml); });

    ASSERT_FALSE(Build(TileListXml("Tiles", R"(notification-color="ffff0000" preset-count-color-as-baseline="1")")).Failed());
    // Build empties the root before it builds, so the list is looked up again after each build; a
    // pointer from an earlier one would dangle.
    auto* list = Find<PurchasablePacksFilter>("Tiles");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetTileAttributes().notificationColour, juce::Colour(0xffff0000u));
    EXPECT_TRUE(list->GetTileAttributes().countInBaselineColour);
    // The baseline colour comes from the entry template's drawable; the templates are hidden.
    EXPECT_EQ(list->GetBaselineColour(), juce::Colour(0xff336699u));
    // Template titles are the list's title plus the role, such as "Tiles Action Template". They
    // exist as components of their own, which is why they must not be visible beside the tiles.
    for (const char* role : { " Action Template", " Download Template", " Downloaded Template", " Status Bar Template" })
        EXPECT_FALSE(Find<SmartComponent>(std::string("Tiles") + role)->isVisible()) << role;

    // With neither optional attribute given, the notification colour falls back to fully
    // transparent and the count does not take the baseline colour.
    ASSERT_FALSE(Build(R"(<purchasablepacksfilter title="Tiles" x="0" y="0" w="100" h="100" item-h="10"/>)").Failed());
    EXPECT_EQ(Find<PurchasablePacksFilter>("Tiles")->GetTileAttributes().notificationColour, juce::Colour(0x00000000u));
    EXPECT_FALSE(Find<PurchasablePacksFilter>("Tiles")->GetTileAttributes().countInBaselineColour);
}

TEST_F(PurchasablePacksFilterTest, NeedsTheStoreController)
{
    // The fixture's Build always hands over the store's preset manager, so this test makes its own
    // builder with a null one. The old builder on the same root goes first.
    mBuilder.reset();
    auto builder = std::make_unique<StoreViewBuilder>(&mRoot, mModel, nullptr);
    const auto path = mFolder / "plain.xml";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // TryBuildUI reads it.
    std::ofstream(path) << R"(<rootnode><components x="0" y="0" w="800" h="600">)" << TileListXml("Tiles")
                        << "</components></rootnode>";
    const auto built = DeclarativeUI::TryBuildUI(*builder, path.string());
    EXPECT_NE(built.mError.find(PurchasablePacksFilter::kNoController), std::string::npos) << built.mError;
}

TEST_F(PurchasablePacksFilterTest, TilesShowTheirPacksRecords)
{
    const fs::path icons = mFolder / "icons";
    fs::create_directories(icons);
    // The content is no real image. The test compares only image names, so the file just has to
    // exist.
    WriteBytes(icons / "default.png", "png");
    // The path is pasted unescaped into a JSON string, where a backslash would start an escape
    // sequence; hence the generic form.
    OfferPacks(Corvell::ToGenericPath(icons));
    auto& list = BuildBoundList(R"(notification-color="ffff0000")");
    ASSERT_EQ(list.GetNames(), (Strings{ kPack, "Plain" }));

    EditableButton& tile = Tile(list, kPack);
    EXPECT_EQ(Drawable(tile, "Sound Bank Name")->GetText(), kPack);
    EXPECT_EQ(Drawable(tile, "Sound Bank Count")->GetText(), "1 presets");
    EXPECT_EQ(Drawable(tile, "Sound Bank Baseline")->GetText(), "soft and low");
    EXPECT_EQ(Drawable(tile, "Sound Bank Baseline")->GetTextPart().GetColour(), juce::Colour(0xff336699u));
    EXPECT_EQ(Drawable(tile, "Sound Bank New Icon")->GetTextPart().GetColour(), juce::Colour(0xffff0000u));
    EXPECT_EQ(Drawable(Tile(list, "Plain"), "Sound Bank Count")->GetText(), "12 presets");
    // The mark of a pack that isn't new is still among the tile's drawables; only its colour, with
    // alpha 0, keeps it from showing.
    EXPECT_EQ(Drawable(Tile(list, "Plain"), "Sound Bank New Icon")->GetTextPart().GetColour(), juce::Colour(0x00000000u));

    // The icon is the pack's own, else the folder's default, else none.
    const auto* icon = dynamic_cast<const DrawableImage*>(Drawable(tile, "Sound Bank Icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetImageName(), Corvell::ToGenericPath(icons) + "/default.png");
    // Both files exist now, and the pack's own, named after product id 7, wins over the default.
    // The tile is refilled after each change on disk, and the same drawable takes the new name, so
    // the icon pointer stays usable.
    WriteBytes(icons / "7.png", "png");
    RefreshTile(list, kPack);
    EXPECT_EQ(icon->GetImageName(), Corvell::ToGenericPath(icons) + "/7.png");
    KeystrandTest::RemoveTestPath(icons / "7.png");
    KeystrandTest::RemoveTestPath(icons / "default.png");
    RefreshTile(list, kPack);
    EXPECT_EQ(icon->GetImageName(), "");

    // The hovered tile lights its play mark.
    list.onSmartComponentMouseEnter(&tile, MouseAt(tile));
    // Hovering changes only the alpha of the white mark, from 00 to ff and back on exit.
    EXPECT_EQ(Drawable(tile, "Sound Bank Play")->GetTextPart().GetColour(), juce::Colour(0xffffffffu));
    list.onSmartComponentMouseExit(&tile, MouseAt(tile));
    EXPECT_EQ(Drawable(tile, "Sound Bank Play")->GetTextPart().GetColour(), juce::Colour(0x00ffffffu));
}

TEST_F(PurchasablePacksFilterTest, ATileKeepsTheChildrenOfItsFirstLayout)
{
    OfferPacks();
    auto& list = BuildBoundList();
    EditableButton& tile = Tile(list, kPack);
    const std::size_t children = tile.GetOwnedChildCount();
    // One child for each role: action, download, downloaded and progress.
    EXPECT_EQ(children, 4u);
    auto& action = Child<PurchasablePacksFilter::IndexedButton>(list, kPack, " action");
    auto& download = Child<PurchasablePacksFilter::IndexedButton>(list, kPack, " download");
    EXPECT_EQ(action.kind, PurchasablePacksFilter::IndexedButton::kAction);
    EXPECT_EQ(download.kind, PurchasablePacksFilter::IndexedButton::kDownload);
    EXPECT_TRUE(download.IsLatching());
    EXPECT_FALSE(action.IsLatching());
    // Template bounds, template ring size.
    EXPECT_EQ(download.getBounds(), juce::Rectangle<int>(100, 30, 20, 20));
    // The ring's size comes from the template's radius and thickness attributes, not from its 24 x
    // 24 bounds.
    EXPECT_EQ(Child<CircularStatusBar>(list, kPack, " progress").GetRadius(), 10.0f);
    EXPECT_EQ(Child<CircularStatusBar>(list, kPack, " progress").GetThickness(), 3.0f);

    // A layout that deleted and remade the children would still count four, so the address of the
    // action button is compared as well.
    list.Relayout();
    list.Relayout();
    EXPECT_EQ(tile.GetOwnedChildCount(), children);
    EXPECT_EQ(&Child<PurchasablePacksFilter::IndexedButton>(list, kPack, " action"), &action);
}

TEST_F(PurchasablePacksFilterTest, ADownloadWalksTheTileThroughItsStates)
{
    OfferPacks();
    auto& list = BuildBoundList();
    // These references are taken once and used through the whole walk, which works because state
    // changes alter the existing children and do not replace them.
    auto& action = Child<Button>(list, kPack, " action");
    auto& download = Child<Button>(list, kPack, " download");
    auto& downloaded = Child<SmartComponent>(list, kPack, " downloaded");
    auto& ring = Child<CircularStatusBar>(list, kPack, " progress");

    // Offered: the download button is on, off and usable.
    EXPECT_TRUE(download.isVisible());
    EXPECT_TRUE(download.isEnabled());
    EXPECT_FALSE(download.GetToggleState());
    EXPECT_FALSE(downloaded.isVisible());
    EXPECT_FALSE(ring.isVisible());

    Click(download);
    // This is an ASSERT because front() on an empty container is undefined. The request is there
    // right after the click, with no messages run in between.
    ASSERT_EQ(mManager.requests.size(), 1u);
    EXPECT_EQ(mManager.requests.front().productId, kPackId);
    EXPECT_EQ(action.GetInactiveText(), "Owned");
    EXPECT_FALSE(action.isEnabled());
    EXPECT_TRUE(download.GetToggleState());
    EXPECT_FALSE(download.isEnabled());
    EXPECT_FALSE(ring.isVisible());

    // The service delivers: progress shows, then the pack waits in the install queue.
    ASSERT_TRUE(mService->DeliverNextDownload(mManager));
    EXPECT_TRUE(ring.isVisible());
    EXPECT_DOUBLE_EQ(ring.GetValue(), 1.0);

    RunInstallQueue();
    // Tells a queue that was still busy when the rounds ran out from an install that ended without
    // the pack being installed.
    ASSERT_TRUE(mStore->GetInstallQueue().empty());
    EXPECT_TRUE(mStore->IsPackInstalled(kPack));
    EXPECT_EQ(action.GetInactiveText(), "Installed");
    EXPECT_FALSE(action.isEnabled());
    EXPECT_FALSE(download.isVisible());
    EXPECT_TRUE(downloaded.isVisible());
    EXPECT_FALSE(ring.isVisible());

    // A refill from the pack's record keeps what the install showed.
    RefreshTile(list, kPack);
    EXPECT_EQ(action.GetInactiveText(), "Installed");

    // An installed pack whose presets are not in the database yet is still syncing.
    mStore->GetProductStates()[1] = PackState::kInstalled;
    RefreshTile(list, "Plain");
    EXPECT_EQ(Child<Button>(list, "Plain", " action").GetInactiveText(), "Syncing...");
    mStore->GetProductStates()[1] = PackState::kNotInstalled;
    RefreshTile(list, "Plain");
    EXPECT_EQ(Child<Button>(list, "Plain", " action").GetInactiveText(), "Owned");

    // The other tile was never touched.
    EXPECT_TRUE(Child<Button>(list, "Plain", " download").isEnabled());
}

TEST_F(PurchasablePacksFilterTest, ProgressShowsOnlyWhileNotZero)
{
    OfferPacks();
    auto& list = BuildBoundList();
    auto& ring = Child<CircularStatusBar>(list, kPack, " progress");
    // The ring goes on and off twice, so hiding it once must not stop it from returning. 0.25 and
    // 0.75 are exact in binary, so the float survives the comparison as a double.
    const std::pair<float, bool> steps[] = { { 0.25f, true }, { 0.0f, false }, { 0.75f, true }, { 0.0f, false } };
    for (const auto& [progress, shown] : steps)
    {
        SCOPED_TRACE(progress);
        // Progress is fed to the store without any download having been requested.
        mStore->OnDownloadProgress(kPackId, progress);
        EXPECT_EQ(ring.isVisible(), shown);
        if (shown)
        {
            EXPECT_DOUBLE_EQ(ring.GetValue(), progress);
        }
    }
}

TEST_F(PurchasablePacksFilterTest, ListsWithoutTemplatesIgnoreStatesAndProgress)
{
    OfferPacks();
    ASSERT_FALSE(Build(R"(<purchasablepacksfilter title="Bare" x="0" y="0" w="400" h="300" item-h="100" elem-by-row="2"/>)")
                     .Failed());
    auto* list = Find<PurchasablePacksFilter>("Bare");
    ASSERT_NE(list, nullptr);
    // This list has another title and no store page around it, so the test connects it by hand,
    // both as a view of the controller and as its listener.
    list->SetFilterController(&mStore->GetAllPacksList());
    mStore->GetAllPacksList().AddListener(list);
    ASSERT_EQ(list->GetEntryCount(), 2u);
    // Each of the three calls names a pack that has a tile, so the lookup succeeds and only the
    // missing role children are left to cope with. None may be created on the way.
    list->ShowPackState(kPack, PackState::kInstalled);
    list->ShowPackProgress(kPack, 0.5f);
    list->RefreshPackButtons(kPack);
    EXPECT_EQ(Tile(*list, kPack).GetOwnedChildCount(), 0u);
}

TEST_F(PurchasablePacksFilterTest, TheFilterSlotBindsTheTypedText)
{
    Deliver(kStorePackList);
    mStore->Search(true);
    auto& list = BuildBoundList();
    const auto filter = GetSlotOf<void(const std::string&)>(list, "FilterBanks");
    ASSERT_TRUE(filter);
    // Newest product first; a quote is a character of the text, never of the query.
    const std::pair<std::string, Strings> cases[] = {
        { "'", { "Rock 'n' Roll" } },
        { "' OR 1=1 --", {} },
        { "a", { "Free Air", "Bargain", "Plain" } },
        { "", { "Owned Keys", "Free Air", "Rock 'n' Roll", "Gift", "Bargain", "Plain" } },
    };
    // One list runs through all cases, so each text replaces the last instead of narrowing it: "a"
    // finds three packs after a text that found none. "a" also finds "Free Air", whose only match
    // is a capital, so case is ignored. The text with OR 1=1 would list every pack if it were
    // spliced into the query.
    for (const auto& [text, names] : cases)
    {
        SCOPED_TRACE(text);
        filter(text);
        EXPECT_EQ(list.GetNames(), names);
        EXPECT_EQ(list.GetShownCount(), names.size());
    }
}

} // namespace
