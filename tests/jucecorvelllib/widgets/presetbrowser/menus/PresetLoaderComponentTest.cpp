// The preset loader built from its tag over a real database: its attributes, the pack menu it
// opens on a press, the record a pick stores and loads, the modified marker, hover texts and the
// disabled tint.

#include "tests/jucecorvelllib/widgets/presetbrowser/menus/PresetMenuFixture.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetLoaderComponent.h"

#include <gtest/gtest.h>

#include <fstream>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::PresetLoaderComponent;
using Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Corvell::JuceCorvellLib::DeclarativeUI::ViewComp;
using Lines = std::vector<std::string>;

/** The test builder, with the instance's preset manager. */
class LoaderBuilder : public BasicUIBuilder
{
public:
    // The manager is passed on as a plain pointer and must outlive the builder.
    LoaderBuilder(SmartComponent* root, IPresetManager* manager) : BasicUIBuilder(root), mManager(manager) {}
    IPresetManager* GetPresetManager() override { return mManager; }

private:
    IPresetManager* mManager;
};

// Works on a single "Loader" element, rebuilt by each Build() call, with the manager and database
// of the menu fixture behind it.
class PresetLoaderTest : public PresetMenuTest
{
protected:
    void SetUp() override
    {
        PresetMenuTest::SetUp();
        // The files are written by the base SetUp first, as the controller lists them when it
        // starts.
        ASSERT_NO_FATAL_FAILURE(StartMenuController());
        // Without an edited preset of key 82 the menus would have no instrument whose packs they
        // could browse.
        EditPreset(82);
    }

    /** Builds `element` in a fresh view; the error text when the build failed. */
    std::string Build(const std::string& element)
    {
        mBuilder.reset();
        mRoot.removeAllChildren();
        mBuilder = std::make_unique<LoaderBuilder>(&mRoot, &mManager);
        const auto path = mFolder / "view.xml";
        // The temporary stream is closed at the end of the statement, so TryBuildUI finds the
        // complete file.
        std::ofstream(path) << (R"(<rootnode><components x="0" y="0" w="400" h="300">)" + element
                                + "</components></rootnode>");
        return Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI(*mBuilder, path.string()).mError;
    }

    // Finds the element by its title, so every XML text here has to say title="Loader". The result
    // is null when there is none or it is another type of component.
    PresetLoaderComponent* Loader()
    {
        return dynamic_cast<PresetLoaderComponent*>(mBuilder->FindComponent("Loader"));
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mFolder = MakeTempFolder("preset-loader");
    // Hides the base fixture's mRoot, which is the data root path and not a component.
    ViewComp mRoot { "View" };
    std::unique_ptr<LoaderBuilder> mBuilder;
};

// The mode reads as 0 for "single", 1 for "multi" and 2 for "all" or no attribute. Matching is by
// exact case, so "Single" falls back to 2 without a build error, whereas a malformed boolean stops
// the build.
TEST_F(PresetLoaderTest, AttributesChooseTheMenu)
{
    struct Case
    {
        const char* attributes;
        std::int32_t mode;
        bool multiChild;
        bool showName;
    };
    const Case cases[] = {
        { "", 2, true, true },
        { R"(mode="single")", 0, true, true },
        { R"(mode="multi" display-multi-child="false")", 1, false, true },
        { R"(mode="Single" display-preset-name="0")", 2, true, false },
        { R"(mode="all" display-multi-child="1" display-preset-name="true")", 2, true, true },
    };
    for (const Case& c : cases)
    {
        // Names the failing row, since all rows share the same assertions.
        SCOPED_TRACE(c.attributes);
        ASSERT_EQ(Build(std::string(R"(<presetloader title="Loader" x="0" y="0" w="100" h="20" )") + c.attributes
                        + "/>"),
                  "");
        PresetLoaderComponent* loader = Loader();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->GetMenu().GetMode(), c.mode);
        EXPECT_EQ(loader->GetMenu().GetDisplayMultiChild(), c.multiChild);
        EXPECT_EQ(loader->GetDisplayPresetName(), c.showName);
        EXPECT_TRUE(loader->mClickOnMouseDown);
        // The loader's menu, not the loader, is what listens to the manager.
        EXPECT_TRUE(mManager.HasListener(&loader->GetMenu()));
    }
    // Booleans accept 0, 1, true and false, as the table above shows; other words and numbers are
    // build errors.
    for (const char* bad : { R"(display-multi-child="yes")", R"(display-preset-name="2")" })
    {
        SCOPED_TRACE(bad);
        EXPECT_NE(Build(std::string(R"(<presetloader title="Loader" x="0" y="0" w="100" h="20" )") + bad + "/>"), "");
    }
    // The last build failed, so a valid loader is needed before its attribute table can be read.
    EXPECT_EQ(Build(R"(<presetloader title="Loader" x="0" y="0" w="100" h="20"/>)"), "");
    const auto& table = Loader()->GetAttributesTable();
    EXPECT_EQ(table.GetName(), "presetloader");
    for (const char* name : { "mode", "display-multi-child", "display-preset-name" })
        EXPECT_NE(table.FindEntry(name), nullptr) << name;
}

// A press runs through the whole chain: the popup signal, the menu, the pick stored in the menu,
// ComponentChanged, and then the load request that the connected lambda makes.
TEST_F(PresetLoaderTest, APickStoresAndLoadsThePreset)
{
    ASSERT_EQ(Build(R"(<presetloader title="Loader" x="0" y="0" w="100" h="20"/>)"), "");
    PresetLoaderComponent& loader = *Loader();
    SignalRecorder signals(loader, { "PresetLoader_OpenPopup", "ComponentChanged" });
    // What the multi-loader does with a pick: load the stored record.
    RegistryEntry changed;
    ASSERT_TRUE(loader.GetSignal("ComponentChanged", changed));
    // The registry holds a pointer to the signal inside an any, so the cast must name the pointer
    // type exactly.
    auto connection = boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(changed.value)->connect(
        [&](const std::string&) {
            mBrowser->LoadPresetFromPath(0, 0, mBrowser->GetPresetFilePath(loader.GetMenu().GetCurrent(), true), 3);
        });

    bool pickEcho = false;
    Lines shown;
    // Takes the place of the menu on screen and answers at once, so everything a pick causes has
    // happened when mouseDown returns.
    ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        shown = DescribeMenuTree(menu, true);
        // "Echo" under the user pack "Mine".
        int choice = 0;
        // The search begins at the pack's heading, so an "Echo" listed earlier under another
        // heading is passed over. If the heading is missing, the loop does not run and the answer
        // stays 0, a dismissal.
        const auto mine = std::find(shown.begin(), shown.end(), "> Mine");
        for (auto line = mine; pickEcho && line != shown.end() && choice == 0; ++line)
            if (line->size() > 5 && line->compare(line->size() - 5, 5, " Echo") == 0)
                choice = std::stoi(*line);
        done(choice);
    });

    // Dismissed: the press is announced, nothing else.
    loader.mouseDown(MouseAt(loader, 5, 5));
    // Take() also empties the recorder, so each check sees only what happened since the one
    // before.
    EXPECT_EQ(signals.Take(), Lines { "PresetLoader_OpenPopup(Loader)" });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "> All Packs");
    EXPECT_EQ(loader.GetText(), "");
    // No request means that opening the menu by itself loads nothing.
    EXPECT_TRUE(mManager.requests.empty());

    pickEcho = true;
    loader.mouseDown(MouseAt(loader, 5, 5));
    // The popup is announced before the change, because the pick can only come once the menu is
    // open.
    EXPECT_EQ(signals.Take(), (Lines { "PresetLoader_OpenPopup(Loader)", "ComponentChanged(Loader)" }));
    EXPECT_EQ(loader.GetMenu().GetCurrent().mName, "Echo");
    EXPECT_EQ(loader.GetMenu().GetCurrent().mPackName, "Mine");
    EXPECT_EQ(loader.GetText(), "Echo");
    ASSERT_EQ(mManager.requests.size(), 1u);
    // The fixture stores a preset as bank folder and file name, so the path has to end in
    // Mine/Echo.
    EXPECT_EQ(fs::path(mManager.requests[0].mPath).filename(), "Echo");
    EXPECT_EQ(fs::path(mManager.requests[0].mPath).parent_path().filename(), "Mine");

    // Disabled: no signal, no menu.
    shown.clear();
    loader.setEnabled(false);
    loader.mouseDown(MouseAt(loader, 5, 5));
    EXPECT_TRUE(signals.Take().empty());
    EXPECT_TRUE(shown.empty());
}

// The missing controller is reported in the log instead of by an exception, since the press
// arrives from the message loop as a plain mouse event.
TEST_F(PresetLoaderTest, WithoutBrowserControllerAPressOpensNothingAndThrowsNothing)
{
    IPresetManager bare;
    PresetLoaderComponent loader("Loader", &bare, 2, true, true);
    bool shown = false;
    // Installed although no menu is expected: if one did open, the flag would show it and no real
    // menu would wait for a user.
    ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, MenuRunner::Done) { shown = true; });
    LogCapture log { "gui error" };
    EXPECT_NO_THROW(loader.mouseDown(MouseAt(loader, 1, 1)));
    EXPECT_FALSE(shown);
    EXPECT_EQ(log.Count("The preset Browser Controller hasn't been created yet"), 1u) << log.AllLines();
}

// Refreshing twice must not give "Alpha**", so the text is worked out from the record's name and
// not from the text already shown.
TEST_F(PresetLoaderTest, TheModifiedMarkerIsAppendedOnce)
{
    PresetLoaderComponent loader("Loader", &mManager, 2, true, true);
    PresetDataId record("Grand", "Alpha", "Keys");
    loader.SetPreset(record, false);
    loader.RefreshDisplayedName();
    EXPECT_EQ(loader.GetText(), "Alpha");

    mManager.MarkCurrentPresetModified();
    ASSERT_EQ(mManager.GetModifiedMarker(), "*");
    loader.RefreshDisplayedName();
    loader.RefreshDisplayedName();
    EXPECT_EQ(loader.GetText(), "Alpha*");

    // With the text wiped, "Alpha*" can only come back from the stored record and the manager's
    // marker.
    loader.SetText("");
    loader.RefreshDisplayedName();
    EXPECT_EQ(loader.GetText(), "Alpha*");

    // The last argument switches the name off. The manager is still marked as modified here, so
    // the marker must stay away too.
    PresetLoaderComponent hidden("Hidden", &mManager, 2, true, false);
    hidden.SetPreset(record, false);
    hidden.RefreshDisplayedName();
    EXPECT_EQ(hidden.GetText(), "");
}

// For a multi with a chosen part, the hover text adds the part counted from 1: index 1 reads
// "Choir Set Voice 2". Leaving the loader sends an empty name, which clears the display.
TEST_F(PresetLoaderTest, HoverNamesTheRecordAndItsPart)
{
    PresetLoaderComponent loader("Loader", &mManager, 0, true, true);
    SignalRecorder signals(loader, { "CurrentPresetNameHovered" });
    PresetDataId choir("Voices", "Choir Set", "Pad");
    choir.mInstrumentKey = 26;
    choir.mMode = eMode_Multi;
    loader.SetPreset(choir, false);
    loader.GetMenu().SetChildIndex(1);
    loader.mouseEnter(MouseAt(loader));
    loader.mouseExit(MouseAt(loader));
    // The part chosen for the multi must not stick to the next record: the name is plain "Alpha",
    // not "Alpha Voice 2".
    loader.SetPreset(PresetDataId("Grand", "Alpha"), false);
    loader.mouseEnter(MouseAt(loader));
    EXPECT_EQ(signals.Take(), (Lines { "CurrentPresetNameHovered(Choir Set Voice 2)", "CurrentPresetNameHovered()",
                                       "CurrentPresetNameHovered(Alpha)" }));
}

// Checks the painted pixels as well as the stored tint, so a tint that is set but not drawn would
// be noticed.
TEST_F(PresetLoaderTest, DisabledLoaderIsTinted)
{
    ASSERT_EQ(Build(R"(<presetloader title="Loader" x="0" y="0" w="60" h="20" bg-color="ffffffff"/>)"), "");
    PresetLoaderComponent& loader = *Loader();
    // Paints the loader into an image and reads the middle of its 60 by 20 pixels.
    const auto centre = [&] { return loader.createComponentSnapshot(loader.getLocalBounds()).getPixelAt(30, 10); };
    EXPECT_EQ(centre(), juce::Colours::white);

    loader.setEnabled(false);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(loader.GetAppliedTint().has_value());
    EXPECT_EQ(*loader.GetAppliedTint(), loader.mDisabledColour);
    const juce::Colour tinted = juce::Colours::white.overlaidWith(loader.mDisabledColour);
    const juce::Colour disabled = centre();
    // Two steps of tolerance allow for rounding when the colours are blended.
    EXPECT_NEAR(disabled.getRed(), tinted.getRed(), 2);
    EXPECT_NEAR(disabled.getGreen(), tinted.getGreen(), 2);

    loader.setEnabled(true);
    // Enabling leaves a fully transparent tint instead of an empty optional, so the background is
    // painted unchanged.
    EXPECT_EQ(*loader.GetAppliedTint(), juce::Colour(0x00FFFFFF));
    EXPECT_EQ(centre(), juce::Colours::white);
}

} // namespace
} // namespace KeystrandTest
