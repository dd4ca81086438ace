/*
 * Sets up a small preset browser on real files and lays widgets over it from XML text. The fixture
 * writes one factory preset file per entry, creates the controller over a database in the same
 * temporary folder, and moves it into the preset manager, keeping a raw pointer for the tests.
 * Build then writes the given components to a view file and creates them through a builder that
 * hands out either that manager or one without a controller. Find looks a built widget up by
 * title, so it needs a Build first. The search bar fixture adds the bar, its popup and a recording
 * view, and teardown detaches what the controller was lent before those objects go.
 */
#pragma once

// A real browser database of a few presets (types, banks) under a preset manager that owns the
// browser controller, and a builder that hands that manager to the widgets it creates.

#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/ScreenReaderAnnouncer.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

class BrowserUIBuilder : public Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder
{
public:
    BrowserUIBuilder(Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent* root, IPresetManager* manager) : BasicUIBuilder(root), mManager(manager) {}
    IPresetManager* GetPresetManager() override { return mManager; }

private:
    // Not owned: the manager must outlive the builder and the widgets that ask it for presets.
    IPresetManager* mManager;
};

class RecordingAnnouncer : public IScreenReaderAnnouncer
{
public:
    // Keeps the texts in the order they were announced, repeats included, so a test can check both
    // wording and count.
    void Announce(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

struct SearchPreset
{
    std::string bank;
    std::string name;
    std::string type;
};

/** Types "Pad", "Piano" and "Keys"; banks "Grand" and "Pads & Co". */
inline std::vector<SearchPreset> SearchPresets()
{
    return { { "Grand", "Warm Pad", "Pad" },   { "Grand", "Concert", "Piano" },
             { "Pads & Co", "Soft", "Pad" },   { "Pads & Co", "Tines", "Keys" },
             { "Grand", "Upright", "Piano" } };
}

class BrowserWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string instrument = GetInstrumentFolderName(82);
        for (const SearchPreset& entry : SearchPresets())
        {
            PresetData preset(PresetDataId(entry.bank, entry.name, entry.type, "Tester"));
            preset.mId.mInstrumentKey = 82;
            preset.mId.mVariationIndex = 0;
            preset.mId.mIsFactory = true;
            preset.mParameters = { { "Volume", 0.5f } };
            // The preset's name is the file name itself, without an extension: "Warm Pad" ends in
            // Factory/Grand/Warm Pad below the instrument's folder.
            const auto path = mRoot / instrument / "Factory" / entry.bank / entry.name;
            // Only the parent folders are created, because the last part of the path is the file
            // written next.
            std::filesystem::create_directories(path.parent_path());
            // A failed assertion leaves SetUp at once, with mController still null; TearDown
            // allows for that.
            ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
        }
        auto controller = std::make_unique<PresetBrowserController>(
            (mRoot / "db.db3").string(), &mManager, std::vector<std::string> { GetInstrumentDisplayName(82, false) });
        ASSERT_NE(controller->GetModel(), nullptr);
        controller->Init(false);
        // The key is filled in only when Init left the list empty; keys that Init found are kept.
        if (controller->GetModel()->instrumentKeys.empty())
            controller->GetModel()->instrumentKeys = { "82" };
        controller->UpdatePresetList(true, false);
        // The raw pointer has to be taken before the move, since the unique_ptr is empty
        // afterwards.
        mController = controller.get();
        mManager.SetPresetBrowserController(std::move(controller));
        mController->SetScreenReaderAnnouncer(&mAnnouncer);
    }

    void TearDown() override
    {
        // The builder goes first, while the root view and the managers it points to still exist.
        mBuilder.reset();
        if (mController != nullptr)
        {
            // A derived fixture's view is destroyed before the members of this class, and the
            // announcer before the manager that owns the controller. Both are detached here so the
            // controller keeps no pointer to either.
            mController->resetBrowserComponent();
            mController->SetScreenReaderAnnouncer(nullptr);
        }
        // The switch lies outside the fixture, so a test that turned announcements on must not
        // leave them on for the next one.
        SetAccessibilityAnnouncementsEnabled(false);
    }

    /** Builds `components` in a 600 x 500 view, with or without the browser controller. */
    Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult Build(const std::string& components,
                                                                   bool withController = true)
    {
        // Lets a second Build in the same test start from an empty root view instead of adding to
        // the first one's components.
        mRootView.removeAllChildren();
        // mNoBrowserManager is never given a controller by this fixture, which is how a widget
        // meets a manager without a browser.
        mBuilder = std::make_unique<BrowserUIBuilder>(&mRootView, withController ? &mManager : &mNoBrowserManager);
        const auto path = mFolder / "view.xml";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before TryBuildUI reads it.
        std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="600" h="500">)" + components
                                + "</components></rootnode>");
        return Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI(*mBuilder, path.string());
    }

    // Gives null when the component under that title is not a T, so callers assert the result
    // before using it. mBuilder is null until Build has run.
    template <typename T>
    T* Find(const std::string& title)
    {
        return dynamic_cast<T*>(mBuilder->GetShared().FindComponent(title));
    }

    // Declared first so that JUCE is initialised before the other members are constructed and shut
    // down after they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mRoot = MakeTempFolder("search-root");
    std::filesystem::path mFolder = MakeTempFolder("search-view");
    RecordingPresetManager mManager;
    RecordingPresetManager mNoBrowserManager;
    RecordingAnnouncer mAnnouncer;
    PresetBrowserController* mController = nullptr;
    Corvell::JuceCorvellLib::DeclarativeUI::ViewComp mRootView { "View" };
    std::unique_ptr<BrowserUIBuilder> mBuilder;
};

/** The popup with all eight zones, each on a row of its own as the product's file places them;
    `typeWidth` is the width of the types' result area. */
inline std::string SearchDialogXml(int typeWidth = 300, const std::string& extra = "")
{
    // Each pair is a zone's title and the title of the result area inside it; the order of the
    // pairs sets the rows from top to bottom.
    const char* categories[][2] = { { "Instrument Filter Zone", "Instrument Filter Result" },
                                    { "Type Filter Zone", "Type Filter Result" },
                                    { "Subtype Filter Zone", "Subtype Filter Result" },
                                    { "Style Filter Zone", "Style Filter Result" },
                                    { "Banks Filter Zone", "Banks Filter Result" },
                                    { "Tonebazaar Filter Zone", "Tonebazaar Filter Result" },
                                    { "Designer Filter Zone", "Designer Filter Result" },
                                    { "Artist Filter Zone", "Artist Filter Result" } };
    std::string xml = R"(<search-result-dialog title="SearchResultDialog" x="0" y="40" w="300" h="420" )"
                      R"(item-bg-color="FF202020" item-text-color="FFAAAAAA" item-text-color-active="FFFFAA00" )"
                      + extra + ">";
    int row = 0;
    for (const auto& [zone, area] : categories)
    {
        // Wrapped in std::string so that the texts are compared rather than two pointers.
        const int width = std::string(area) == "Type Filter Result" ? typeWidth : 300;
        // Rows are 52 apart and 50 high: row 0 starts at y = 4, row 1 at 56 and row 7 at 368,
        // which ends at 418 inside the popup's height of 420.
        xml += std::string(R"(<smartcomponent title=")") + zone + R"(" x="0" y=")" + std::to_string(4 + 52 * row++)
               + R"(" w="300" h="50">)"
               + R"(<flex-horizontal title=")" + area + R"(" x="0" y="0" w=")" + std::to_string(width)
               + R"(" h="50"/></smartcomponent>)";
    }
    return xml + "</search-result-dialog>";
}

/** The search bar the popup belongs to. */
inline constexpr const char* kSearchBarXml = R"(<smartsearchbarpresetbrowser title="Search" x="0" y="0" w="300" h="30"/>)";

/** The browser's search bar over its popup, built from kSearchBarXml and SearchDialogXml, with
    the browser view the controller reports to. */
class SearchBarWidgetTest : public BrowserWidgetTest
{
protected:
    // A failed assertion returns only from this helper, not from the test. A caller that goes on
    // to use mBar or mDialog should wrap the call in ASSERT_NO_FATAL_FAILURE.
    void BuildBrowserBar(int typeWidth = 300)
    {
        const auto built = Build(std::string(kSearchBarXml) + SearchDialogXml(typeWidth));
        ASSERT_FALSE(built.Failed()) << built.mError;
        mBar = Find<Corvell::JuceCorvellLib::SmartSearchBarPresetBrowser>("Search");
        mDialog = Find<Corvell::JuceCorvellLib::SearchResultDialog>("SearchResultDialog");
        ASSERT_NE(mBar, nullptr);
        ASSERT_NE(mDialog, nullptr);
        mController->setBrowserComponent(&mView);
    }

    RecordingBrowserView mView;
    Corvell::JuceCorvellLib::SmartSearchBarPresetBrowser* mBar = nullptr;
    Corvell::JuceCorvellLib::SearchResultDialog* mDialog = nullptr;
};

} // namespace KeystrandTest
