// The GUIs of the parts of a multi preset: built from the part instrument's GUI XML into the
// main GUI's placeholders, rebuilt only for a new instrument, torn down and built again.

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/talvor/gui/GuiTestResources.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DeclarativeUI::IViewRenderState;
using Corvell::JuceCorvellLib::DeclarativeUI::SignalConnector;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
namespace fs = std::filesystem;

constexpr const char* kPartName = "Fixture Part";

fs::path SlotFixture(const std::string& name)
{
    return fs::path(KEYSTRAND_TEST_FIXTURES) / "slot_gui" / name;
}

juce::Component* FindNamed(const juce::Component& parent, const juce::String& name)
{
    for (int i = 0; i < parent.getNumChildComponents(); ++i)
    {
        juce::Component* child = parent.getChildComponent(i);
        if (child->getName() == name)
            return child;
        if (juce::Component* found = FindNamed(*child, name))
            return found;
    }
    return nullptr;
}

class SlotGuiTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        SetUpGuiResources();
        mSavedResources = Corvell::Resources::GetInstance()->GetResourcesFolder();
        // The log is replaced only while no message thread of an instance can write to it.
        mLog.Start({ "gui error" });
        ASSERT_NO_FATAL_FAILURE(StartController());
        mPartFolder = MakeTempFolder("slot-gui");
        ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
        RunOnMessageThread([this] { AddPlaceholders(); });
    }
    void TearDown() override
    {
        if (mController != nullptr)
        {
            RunOnMessageThread([this] { mController->ReleaseMainGui(); });
            mInstance->mComponent->terminate();
        }
        mInstance.reset();
        mLog.Stop();
        // The resource search keeps the part folder: without its files, the GUI a test
        // installed is not found by the next test's instrument.
        KeystrandTest::RemoveTestPath(mPartFolder);
        Corvell::Resources::GetInstance()->SetResourcesFolder(mSavedResources);
    }

    /** The main GUI's places for part 1: its view, its toolbars and its settings. */
    void AddPlaceholders()
    {
        Corvell::WrapperLib::JucedBaseView* view = mController->GetRootViewComponent()->GetBaseView();
        const auto add = [view](const char* name, juce::Rectangle<int> bounds) {
            auto place = std::make_unique<SmartComponent>(name);
            place->setBounds(bounds);
            view->addAndMakeVisible(*place);
            // As the builder places a component: it draws with the view's render state.
            place->AttachRenderState();
            view->AddOwnedChild(std::move(place));
        };
        add("Slot 1 View", { 0, 100, 400, 300 });
        add("Slot 1 Toolbar_Specific", { 0, 0, 100, 40 });
        add("Slot 1 Toolbar_bottom_Specific", { 0, 460, 120, 40 });
        add("Settings Slot 1 Content", { 400, 100, 250, 10 });
    }

    /** Offers the view `fixture` as the GUI of the instrument `name`: its top file names it,
        after the `constants` section given. */
    void InstallPartGui(const std::string& fixture, const std::string& name, const std::string& constants = "")
    {
        fs::create_directories(mPartFolder / "slot_gui");
        fs::copy_file(SlotFixture(fixture), mPartFolder / "slot_gui" / fixture, fs::copy_options::overwrite_existing);
        std::ofstream(mPartFolder / (name + "_gui.xml")) << "<rootnode>" << constants << "<xmlfile filename=\"slot_gui/"
                                                       << fixture << "\"/></rootnode>\n";
        RunOnMessageThread([this] { Corvell::Resources::GetInstance()->AddNewResourcesPath(mPartFolder.string() + "/"); });
    }

    juce::Component* Main(const char* name) const
    {
        return FindNamed(*mController->GetRootViewComponent()->GetBaseView(), name);
    }

    LogCapture mLog;
    fs::path mPartFolder;
    std::string mSavedResources;
};

struct BuildCase
{
    const char* mFixture;
    bool mBuilt;
    const char* mLogged; ///< a gui error line, or empty
};

TEST_F(SlotGuiTest, BuildsThePartsGuiIntoTheMainGuisPlaces)
{
    const BuildCase cases[] = {
        { "slot_ok.xml", true, "" },
        // The toolbar still moves; the build reports it.
        { "slot_wide_toolbar.xml", false, "Error when loading specific toolbar - w:110 must be < 100" },
        { "slot_no_toolbar.xml", false, "Cannot find Toolbar_Specific component on slot 1" },
    };
    for (const BuildCase& c : cases)
    {
        SCOPED_TRACE(c.mFixture);
        InstallPartGui(c.mFixture, kPartName);
        const size_t before = c.mLogged[0] != '\0' ? mLog.Count(c.mLogged) : 0;
        RunOnMessageThread([&] {
            EXPECT_EQ(mController->BuildSlotGuiFromXml(1, kPartName, false), c.mBuilt);
            juce::Component* place = Main("Slot 1 View");
            ASSERT_NE(place, nullptr);
            ASSERT_EQ(place->getNumChildComponents(), 1);
            EXPECT_EQ(place->getChildComponent(0)->getName(), "Slot 1 View Comp");
            EXPECT_NE(FindNamed(*place, "Slot Panel"), nullptr);
            // The placeholder takes the part view's size and keeps its place.
            EXPECT_EQ(place->getBounds(), juce::Rectangle<int>(0, 100, 300, 200));
            EXPECT_TRUE(mController->IsSlotGuiVisible(1));

            juce::Component* toolbarPlace = Main("Slot 1 Toolbar_Specific");
            const bool hasToolbar = std::string(c.mFixture) != "slot_no_toolbar.xml";
            ASSERT_EQ(toolbarPlace->getNumChildComponents(), hasToolbar ? 1 : 0);
            if (hasToolbar)
            {
                // Right-aligned by its widest child (70), centred: (100 - 70 - 32 / 4, 4).
                const juce::Component* toolbar = toolbarPlace->getChildComponent(0);
                EXPECT_EQ(toolbar->getName(), "Toolbar_Specific");
                EXPECT_EQ(toolbar->getBounds(), juce::Rectangle<int>(22, 4, 70, 32));
            }
            juce::Component* bottomPlace = Main("Slot 1 Toolbar_bottom_Specific");
            ASSERT_EQ(bottomPlace->getNumChildComponents(), 1);
            EXPECT_EQ(bottomPlace->getChildComponent(0)->getBounds(), juce::Rectangle<int>(65, 10, 50, 20));
            juce::Component* settingsPlace = Main("Settings Slot 1 Content");
            ASSERT_EQ(settingsPlace->getNumChildComponents(), 1);
            EXPECT_EQ(settingsPlace->getHeight(), 120);
            EXPECT_EQ(settingsPlace->getChildComponent(0)->getBounds(), juce::Rectangle<int>(0, 0, 250, 120));
        });
        if (c.mLogged[0] != '\0')
        {
            EXPECT_EQ(mLog.Count(c.mLogged), before + 1) << mLog.AllLines();
        }
        RunOnMessageThread([&] { mController->DestroySlotGui(1, true); });
    }
}

TEST_F(SlotGuiTest, ThePartsColoursDressTheCloseAndToolbarButtonsAndRhombeVGetsItsBottomPadding)
{
    Corvell::JuceCorvellLib::Button* close = nullptr;
    RunOnMessageThread([&] {
        auto button = std::make_unique<Corvell::JuceCorvellLib::Button>("Close Instrument View 1", false);
        close = button.get();
        Corvell::WrapperLib::JucedBaseView* view = mController->GetRootViewComponent()->GetBaseView();
        view->addAndMakeVisible(*button);
        view->AddOwnedChild(std::move(button));
    });
    const juce::Colour before = close->GetInactiveBackgroundColour();

    // Without the colour constants the button keeps its colours, and says why.
    InstallPartGui("slot_ok.xml", kPartName);
    RunOnMessageThread([&] { EXPECT_TRUE(mController->BuildSlotGuiFromXml(1, kPartName, false)); });
    EXPECT_EQ(close->GetInactiveBackgroundColour(), before);
    EXPECT_EQ(mLog.Count("Error when loading color on slot ui Color constant BROWSER_SPEC_COLOR_1 not defined"), 1u)
        << mLog.AllLines();
    RunOnMessageThread([&] { mController->DestroySlotGui(1, true); });

    InstallPartGui("slot_padded.xml", "Rhombe V",
                   "<constants><color name=\"BROWSER_SPEC_COLOR_1\" value=\"#102030\"/>"
                   "<color name=\"BROWSER_SPEC_COLOR_2\" value=\"#A0B0C0\"/></constants>");
    RunOnMessageThread([&] {
        EXPECT_TRUE(mController->BuildSlotGuiFromXml(1, "Rhombe V", false));
        ASSERT_NE(Main("Slot Panel"), nullptr);
        EXPECT_EQ(Main("Slot Panel")->getHeight(), 30) << "PATCHERY_BOTTOM_PADDING";
        EXPECT_EQ(close->GetInactiveBackgroundColour(), juce::Colour(0xff102030));
        EXPECT_EQ(close->GetHoverBackgroundColour(), juce::Colour(0xff102030));
        EXPECT_EQ(close->GetInactiveTextColour(), juce::Colour(0xffa0b0c0));
        // The moved toolbar's buttons show the part's text colour in their on state.
        auto* toolbarButton = dynamic_cast<Corvell::JuceCorvellLib::Button*>(Main("Toolbar Button"));
        ASSERT_NE(toolbarButton, nullptr);
        EXPECT_EQ(toolbarButton->GetActiveTextColour(), juce::Colour(0xffa0b0c0));
        mController->DestroySlotGui(1, true);
    });
}

TEST_F(SlotGuiTest, FailsCleanlyWithoutTheFileThePlaceOrAWellFormedFile)
{
    InstallPartGui("slot_broken.xml", "Broken Part");
    RunOnMessageThread([&] {
        EXPECT_FALSE(mController->BuildSlotGuiFromXml(1, "Missing Part", false));
        EXPECT_FALSE(mController->BuildSlotGuiFromXml(1, "Broken Part", false));
        EXPECT_FALSE(mController->BuildSlotGuiFromXml(0, kPartName, false));
        EXPECT_FALSE(mController->BuildSlotGuiFromXml(3, kPartName, false));
    });
    // Slot 2 has no place in this main GUI.
    InstallPartGui("slot_ok.xml", kPartName);
    RunOnMessageThread([&] {
        EXPECT_FALSE(mController->BuildSlotGuiFromXml(2, kPartName, false));
        EXPECT_FALSE(mController->IsSlotGuiVisible(2));
    });
    EXPECT_EQ(mLog.Count("The GUI file does not contain any instrument View"), 1u) << mLog.AllLines();
}

TEST_F(SlotGuiTest, DestroyGivesTheMovedPartsBackAndABuildAfterItWorks)
{
    InstallPartGui("slot_ok.xml", kPartName);
    RunOnMessageThread([&] {
        ASSERT_TRUE(mController->BuildSlotGuiFromXml(1, kPartName, false));
        EXPECT_TRUE(mController->DestroySlotGui(1, true));
        EXPECT_FALSE(mController->IsSlotGuiVisible(1));
        for (const char* place : { "Slot 1 View", "Slot 1 Toolbar_Specific", "Slot 1 Toolbar_bottom_Specific",
                                   "Settings Slot 1 Content" })
            EXPECT_EQ(Main(place)->getNumChildComponents(), 0) << place;
        // A second teardown finds nothing and answers the flag it left.
        EXPECT_FALSE(mController->DestroySlotGui(1, true));
        ASSERT_TRUE(mController->BuildSlotGuiFromXml(1, kPartName, false));
        EXPECT_EQ(Main("Slot 1 Toolbar_Specific")->getNumChildComponents(), 1);
        // Releasing the main GUI takes the parts' GUIs down first.
        mController->ReleaseMainGui();
        EXPECT_EQ(mController->GetRootViewComponent(), nullptr);
        EXPECT_FALSE(mController->IsSlotGuiVisible(1));
    });
}

TEST_F(SlotGuiTest, DestroyEndsTheRootViewsConnectionsWithThePartsComponents)
{
    InstallPartGui("slot_ok.xml", kPartName);
    RunOnMessageThread([&] {
        Corvell::WrapperLib::JucedViewComp& root = *mController->GetRootViewComponent();
        auto* title = dynamic_cast<SmartComponent*>(mController->GetOpenEditorComponent("Product Title"));
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(SignalConnector(&root, title).Connect("CurrentSlotEdited", "SetText('main')"));
        const size_t mainConnections = root.GetConnectionTable().size();
        for (int build = 0; build < 2; ++build)
        {
            SCOPED_TRACE(build);
            ASSERT_TRUE(mController->BuildSlotGuiFromXml(1, kPartName, false));
            // The part's own view, and a toolbar it moved into the main GUI, both ways.
            for (const char* name : { "Slot Panel", "Toolbar_Specific" })
            {
                auto* part = dynamic_cast<SmartComponent*>(Main(name));
                ASSERT_NE(part, nullptr) << name;
                ASSERT_TRUE(SignalConnector(&root, part).Connect("CurrentSlotEdited", "SetText('part')")) << name;
                ASSERT_TRUE(SignalConnector(part, &root).Connect("TextChanged", "SetText($1)")) << name;
            }
            root.mCurrentSlotEdited(1);
            EXPECT_EQ(root.GetText(), "part");
            root.SetText("");
            mController->DestroySlotGui(1, true);
            // Only the main GUI's connection is left: a later part's component, wherever it is
            // allocated, connects anew.
            EXPECT_EQ(root.GetConnectionTable().size(), mainConnections);
            title->SetText("");
            root.mCurrentSlotEdited(1);
            EXPECT_EQ(title->GetText(), "main");
            EXPECT_EQ(root.GetText(), "");
        }
    });
}

TEST_F(SlotGuiTest, BuildSlotGuiRebuildsOnlyForANewInstrumentAndSignalsAFailure)
{
    int edited = 0;
    int loaded = 0;
    int invalid = 0;
    std::string name;
    RunOnMessageThread([&] {
        Corvell::WrapperLib::JucedViewComp& root = *mController->GetRootViewComponent();
        root.mCurrentSlotEdited.connect([&](int slot) { edited += slot; });
        root.mSlotLoaded.connect([&] { ++loaded; });
        root.mCurrentGuiBuildInvalid.connect([&] { ++invalid; });
        auto& children = mController->GetPresetManager()->GetEditedPreset().mChildren;
        children.resize(2);
        children[0].mInstrumentKey = Corvell::WrapperLib::BaseController::kProductInstrumentKey;
        name = mController->GetInstrumentDisplayName(Corvell::WrapperLib::BaseController::kProductInstrumentKey, false);
    });
    ASSERT_FALSE(name.empty());

    // No GUI file for the instrument: the build fails, is logged and signalled.
    RunOnMessageThread([&] { mController->BuildSlotGui(1); });
    EXPECT_EQ(invalid, 1);
    EXPECT_EQ(mLog.Count("Building gui failed for " + name), 1u) << mLog.AllLines();
    RunOnMessageThread([&] { EXPECT_EQ(mController->GetSlotGuiName(1), ""); });

    InstallPartGui("slot_ok.xml", name);
    juce::Component::SafePointer<juce::Component> first;
    RunOnMessageThread([&] {
        mController->BuildSlotGui(1);
        EXPECT_EQ(mController->GetSlotGuiName(1), name);
        ASSERT_NE(Main("Slot 1 View"), nullptr);
        first = FindNamed(*Main("Slot 1 View"), "Slot 1 View Comp");
        ASSERT_NE(first.getComponent(), nullptr);
        // The same instrument again: the GUI that is there stays.
        mController->BuildSlotGui(1);
        EXPECT_EQ(FindNamed(*Main("Slot 1 View"), "Slot 1 View Comp"), first.getComponent());
        // The splash is gone once the part is loaded.
        EXPECT_EQ(FindNamed(*mController->GetRootViewComponent(), "Instrument Splash"), nullptr);
        // Slots without a part child, and slot 0, build nothing.
        mController->BuildSlotGui(0);
        mController->BuildSlotGui(2);
    });
    EXPECT_EQ(invalid, 1);
    // Three calls for slot 1 reached its part; the others stopped before.
    EXPECT_EQ(edited, 3);
    EXPECT_EQ(loaded, 3);
}

TEST_F(SlotGuiTest, ChoosingAPartBuildsItsGuiAndReleasingItsParametersTakesItDown)
{
    std::string name;
    RunOnMessageThread([&] {
        auto& children = mController->GetPresetManager()->GetEditedPreset().mChildren;
        children.resize(2);
        children[0].mInstrumentKey = Corvell::WrapperLib::BaseController::kProductInstrumentKey;
        name = mController->GetInstrumentDisplayName(Corvell::WrapperLib::BaseController::kProductInstrumentKey, false);
    });
    InstallPartGui("slot_ok.xml", name);
    RunOnMessageThread([&] {
        mController->GetPresetManager()->SetCurrentPart(1);
        ASSERT_NE(Main("Slot 1 View"), nullptr);
        EXPECT_NE(FindNamed(*Main("Slot 1 View"), "Slot 1 View Comp"), nullptr);
        EXPECT_EQ(mController->GetSlotGuiName(1), name);

        // The part's GUI goes with its parameters; its moved toolbar goes back with it.
        mController->ReleaseSlotParameters(1);
        EXPECT_EQ(Main("Slot 1 View")->getNumChildComponents(), 0);
        EXPECT_EQ(Main("Slot 1 Toolbar_Specific")->getNumChildComponents(), 0);
        EXPECT_EQ(mController->GetSlotGuiName(1), "");
        mController->GetPresetManager()->SetCurrentPart(0);
    });
}

TEST_F(SlotGuiTest, ThePartsViewDrawsWithTheMainViewsRenderStateAndLeavesItsScale)
{
    InstallPartGui("slot_ok.xml", kPartName);
    RunOnMessageThread([&] {
        auto* place = dynamic_cast<SmartComponent*>(Main("Slot 1 View"));
        ASSERT_NE(place, nullptr);
        IViewRenderState* holder = place->GetRenderState();
        // The main view's own render state, not one of its own.
        ASSERT_EQ(holder, &mController->GetRootViewComponent()->GetViewRenderState());
        holder->mScaleFactor = 0.8f;
        ASSERT_TRUE(mController->BuildSlotGuiFromXml(1, kPartName, false));
        EXPECT_FLOAT_EQ(holder->mScaleFactor, 0.8f);
        for (const char* name : { "Slot 1 View Comp", "Slot Panel" })
        {
            auto* part = dynamic_cast<SmartComponent*>(FindNamed(*place, name));
            ASSERT_NE(part, nullptr) << name;
            EXPECT_EQ(part->GetRenderState(), holder) << name;
            EXPECT_FLOAT_EQ(part->GetScaleFactor(), 0.8f) << name;
        }
        // The toolbar moved into the main GUI keeps drawing with the same state.
        auto* toolbar = dynamic_cast<SmartComponent*>(FindNamed(*Main("Slot 1 Toolbar_Specific"), "Toolbar_Specific"));
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(toolbar->GetRenderState(), holder);
        mController->DestroySlotGui(1, true);
        holder->mScaleFactor = 1.0f;
    });
}

TEST_F(SlotGuiTest, TheCaseCheckServesThePartsBuildOnly)
{
    InstallPartGui("slot_ok.xml", kPartName);
    using Corvell::JuceCorvellLib::AFont;
    using Corvell::JuceCorvellLib::CorvellImageManager;
    for (const bool caseCheck : { false, true })
    {
        SCOPED_TRACE(caseCheck);
        RunOnMessageThread([&] {
            // Whatever a build found, the check is off after it: a host's next build of
            // another view is not checked.
            CorvellImageManager::GetInstance()->SetEnabled(true);
            AFont::GetInstance()->SetEnabled(true);
            EXPECT_TRUE(mController->BuildSlotGuiFromXml(1, kPartName, caseCheck));
            EXPECT_FALSE(CorvellImageManager::GetInstance()->IsEnabled());
            EXPECT_FALSE(AFont::GetInstance()->IsEnabled());
            mController->DestroySlotGui(1, true);
        });
    }
}

TEST_F(SlotGuiTest, TheMainViewKeepsWorkingAfterThePartsGuiWent)
{
    InstallPartGui("slot_ok.xml", kPartName);
    RunOnMessageThread([&] {
        Corvell::WrapperLib::JucedViewComp& root = *mController->GetRootViewComponent();
        const juce::Image before = root.createComponentSnapshot(root.getLocalBounds());
        ASSERT_TRUE(mController->BuildSlotGuiFromXml(1, kPartName, false));
        mController->DestroySlotGui(1, true);
        // Nothing of the main view went with the part: its builder, components, render
        // state and drawing are those of before.
        EXPECT_NE(mController->GetJucedUIBuilder(), nullptr);
        EXPECT_NE(mController->GetOpenEditorComponent("Product Title"), nullptr);
        auto* place = dynamic_cast<SmartComponent*>(Main("Slot 1 View"));
        EXPECT_EQ(place->GetRenderState(), &root.GetViewRenderState());
        const juce::Image after = root.createComponentSnapshot(root.getLocalBounds());
        ASSERT_EQ(after.getBounds(), before.getBounds());
        for (const auto& [x, y] : { std::pair { 4, 4 }, std::pair { 700, 60 }, std::pair { 795, 495 } })
            EXPECT_EQ(after.getPixelAt(x, y), before.getPixelAt(x, y)) << x << "," << y;
        // A new part's GUI is built and drawn again.
        EXPECT_TRUE(mController->BuildSlotGuiFromXml(1, kPartName, false));
        mController->DestroySlotGui(1, true);
    });
}

} // namespace
