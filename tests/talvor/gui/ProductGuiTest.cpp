// The product's main GUI built from the bundle's GUI files through the product controller:
// what it shows, its size, the skin it takes, and the error screen when the build fails.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/talvor/gui/GuiTestResources.h"
#include "tests/support/ChildrenChangeProbe.h"
#include "tests/support/FolderSnapshot.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/XmlFileCopier.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/debug/DebugController.h"
#include "jucecorvelllib/src/debug/DebugWindow.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "talvor/src/gui/TalvorUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::WrapperLib::BaseController;
using Corvell::WrapperLib::JucedUIBuilder;
using Corvell::WrapperLib::JucedViewComp;
namespace fs = std::filesystem;

// Paints the component with its children into an off-screen image, so no window is needed. Pixel
// positions are relative to the component's own top left corner. The component must already have
// its size, which is why callers run UpdateSizeFromContent first.
juce::Image Render(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    return image;
}

// Starts a controller with the GUI resources in place but builds no GUI: each test calls
// BuildMainGui itself, so it can change files, flags or properties beforehand. GUI work goes
// through RunOnMessageThread, because JUCE components belong to the message thread.
class ProductGuiTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        SetUpGuiResources();
        // A fatal failure inside a helper only leaves that helper; the macro makes SetUp stop as
        // well, so the test body does not run with a half-started controller.
        ASSERT_NO_FATAL_FAILURE(StartController());
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, hence the null checks. The GUI is released
        // first, on the message thread, while the controller it refers to is still alive.
        if (mController != nullptr)
            RunOnMessageThread([this] { mController->ReleaseMainGui(); });
        if (mInstance != nullptr)
            mInstance->mComponent->terminate();
        // Dropped only after the component has been terminated.
        mInstance.reset();
        ForgetPreferences();
    }
};

// Checks the state after a normal build: the builder's type, the empty error texts, the version of
// the resources, the size and the named components of the main view.
TEST_F(ProductGuiTest, BuildsTheBundlesMainViewWithoutAnError)
{
    const bool built = RunOnMessageThread([this] { return mController->BuildMainGui(false); });
    EXPECT_TRUE(built);
    // An ASSERT inside the lambda leaves only the lambda. The pointers checked here are therefore
    // used in the same lambda and not after it.
    RunOnMessageThread([this] {
        JucedViewComp* root = mController->GetRootViewComponent();
        ASSERT_NE(root, nullptr);
        JucedUIBuilder* builder = mController->GetJucedUIBuilder();
        ASSERT_NE(builder, nullptr);
        // The controller hands out the base type; the cast shows that the product's own builder,
        // with its extra tags, made the view.
        EXPECT_NE(dynamic_cast<Corvell::Talvor::TalvorUIBuilder*>(builder), nullptr);
        EXPECT_EQ(builder->GetLastErrorMessage(), "");
        EXPECT_EQ(mController->GetSlotGuiErrorText(0), "");
        EXPECT_EQ(mController->GetResourcesVersion(), BaseController::GetPluginVersionString());
        ASSERT_NE(root->GetBaseView(), nullptr);
        EXPECT_TRUE(root->GetBaseView()->IsGuiOk());
        // Without a display the largest size is taken; the root follows its content.
        root->UpdateSizeFromContent();
        EXPECT_EQ(root->getWidth(), 1600);
        EXPECT_EQ(root->getHeight(), 1120);
        EXPECT_TRUE(root->IsSizeUpdaterRunning());
        for (const char* title : { "Background", "Product Title", "Volume Row", "Envelope Row", "Envelope", "Waveform Row",
                                   "Waveform Combobox" })
            EXPECT_NE(mController->GetOpenEditorComponent(title), nullptr) << title;
        // The background must cover the whole root, from its corner to the full 1600 by 1120.
        const juce::Component* background = mController->GetOpenEditorComponent("Background");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getBounds(), juce::Rectangle<int>(0, 0, 1600, 1120));
    });
}

// Looks at painted pixels, since a component can exist with the right bounds and still draw
// nothing.
TEST_F(ProductGuiTest, DrawsTheBackgroundAndTheTitle)
{
    ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    RunOnMessageThread([this] {
        JucedViewComp& root = *mController->GetRootViewComponent();
        root.UpdateSizeFromContent();
        const juce::Image image = Render(root);
        const juce::Colour background(0xFF1B2430);
        EXPECT_EQ(image.getPixelAt(4, 4), background);
        EXPECT_EQ(image.getPixelAt(775, 555), background) << "beside the resize corner";
        // The title's text: some pixels of its area are lighter than the background.
        const juce::Component* title = mController->GetOpenEditorComponent("Product Title");
        ASSERT_NE(title, nullptr);
        // The background's strongest channel is 0x30, or 48 of 255, a brightness of about 0.19.
        // Plain background therefore stays far below the 0.6 limit, and more than 50 brighter
        // pixels are asked for so that a few stray ones do not pass as text.
        int lit = 0;
        // These bounds are relative to the title's parent and are used as image positions, which
        // holds while that parent sits at the root's origin.
        const juce::Rectangle<int> area = title->getBoundsInParent();
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt(x, y).getBrightness() > 0.6f)
                    ++lit;
        EXPECT_GT(lit, 50);
    });
}

// Builds once from a damaged copy of the main file and once more from the bundle's own, so it
// covers both the report of the error and the recovery from it.
TEST_F(ProductGuiTest, ABrokenGuiFileShowsItsBuildErrorInTheMessagePopup)
{
    auto* resources = Corvell::Resources::GetInstance();
    std::string found;
    ASSERT_TRUE(resources->FindFile("gui_xml/main_gui.xml", found, false));
    // FindFile fills in the folder that holds the relative path, not the file, so the path is
    // appended again.
    std::ifstream in(fs::path(found) / "gui_xml" / "main_gui.xml");
    std::string text(std::istreambuf_iterator<char>(in), {});
    // A copy whose Waveform label names a constant that does not exist, looked up before the bundle's.
    const std::string row = R"(w="LABEL_W" h="ROW_H" text="Waveform")";
    // If the bundle's row is ever reworded, the test stops here. Otherwise find would return npos
    // and replace would throw.
    ASSERT_NE(text.find(row), std::string::npos);
    text.replace(text.find(row), row.size(), R"(w="NO_SUCH_WIDTH" h="ROW_H" text="Waveform")");
    const fs::path copies = MakeTempFolder("broken-gui");
    fs::create_directories(copies / "gui_xml");
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the build reads it.
    std::ofstream(copies / "gui_xml" / "main_gui.xml") << text;
    resources->SetOverrideFolder(copies.string());

    // The build reports failure, yet the root view and the builder remain, and the checks below
    // read the error from them.
    EXPECT_FALSE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    RunOnMessageThread([this] {
        JucedViewComp* root = mController->GetRootViewComponent();
        ASSERT_NE(root, nullptr);
        const std::string error = mController->GetJucedUIBuilder()->GetLastErrorMessage();
        // The error names the component that failed, which leads a GUI author to the row at fault.
        EXPECT_NE(error.find("Waveform Row"), std::string::npos) << error;
        auto* popup = dynamic_cast<Corvell::JuceCorvellLib::MessagePopup*>(mController->GetOpenEditorComponent("MessagePopup"));
        ASSERT_NE(popup, nullptr) << "built before the broken row";
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->mTitle->GetText(), "Error on GUI loading");
        EXPECT_EQ(popup->mMessage->GetText(), error);
        EXPECT_EQ(popup->mButtons[1].mButton->GetText(), "Reinstall");
        EXPECT_TRUE(popup->mButtons[1].mButton->isVisible());
        EXPECT_TRUE(root->GetBaseView()->IsGuiOk()) << "the popup tells it: no error screen";
        // Above the view's background, which was built after it.
        root->UpdateSizeFromContent();
        const juce::Image image = Render(*root);
        // Subtracting the root's screen position turns screen coordinates into image coordinates.
        // The pixel tested lies at the popup's horizontal centre, 4 pixels below its top edge;
        // background colour there would mean the popup is covered.
        const juce::Point<int> centre = popup->getScreenBounds().getCentre() - root->getScreenPosition();
        EXPECT_NE(image.getPixelAt(centre.x, popup->getScreenY() - root->getScreenY() + 4), juce::Colour(0xFF1B2430));
    });
    // The resources object is shared and outlives this test, so the override must be cleared
    // before the next build and for later tests.
    resources->SetOverrideFolder("");

    // The bundle's own file builds again without an error, the popup hidden.
    EXPECT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    RunOnMessageThread([this] {
        const juce::Component* popup = mController->GetOpenEditorComponent("MessagePopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->isVisible());
    });
}

// Both modes run on one controller, so the second build also has to replace the flags of the
// first.
TEST_F(ProductGuiTest, TheCaseCheckChoosesTheBuildModeAndEndsWithTheBuild)
{
    using Corvell::JuceCorvellLib::AFont;
    using Corvell::JuceCorvellLib::CorvellImageManager;
    using Corvell::JuceCorvellLib::DeclarativeUI::UIBuilder;
    struct ModeCase
    {
        bool mCaseChecking;
        std::int32_t mFlags;
    };
    // Normal builds resolve parameter names strictly; checked builds also record the tags used.
    for (const ModeCase c : { ModeCase { false, UIBuilder::kGuiFlagsNormal }, ModeCase { true, UIBuilder::kGuiFlagsCaseCheck } })
    {
        SCOPED_TRACE(c.mCaseChecking);
        // Switched on beforehand, so finding it off afterwards shows that the build did that and
        // not that it had been off from the start.
        RunOnMessageThread([&] { CorvellImageManager::GetInstance()->SetEnabled(true); });
        ASSERT_TRUE(RunOnMessageThread([&] { return mController->BuildMainGui(c.mCaseChecking); }));
        RunOnMessageThread([&] {
            JucedUIBuilder* builder = mController->GetJucedUIBuilder();
            ASSERT_NE(builder, nullptr);
            EXPECT_EQ(builder->GetGuiFlags(), c.mFlags);
            EXPECT_EQ(builder->GetLastErrorMessage(), "");
            EXPECT_FALSE(CorvellImageManager::GetInstance()->IsEnabled());
            EXPECT_FALSE(AFont::GetInstance()->IsEnabled());
        });
    }
}

// The root view and its content are the same objects after a rebuild, so pointers to them stay
// valid, while the components inside are replaced.
TEST_F(ProductGuiTest, ARebuildKeepsTheRootViewAndItsContent)
{
    ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    RunOnMessageThread([this] {
        JucedViewComp* root = mController->GetRootViewComponent();
        juce::Component* content = root->GetBaseView();
        // The new children arrive while the slots are busy, on the path every rebuild of the
        // open editor takes (the debug key and window, the sound designer switch).
        ChildrenChangeProbe busy([this] { return mController->IsAnySlotBusy(); });
        content->addComponentListener(&busy);
        auto* view = dynamic_cast<Corvell::WrapperLib::JucedBaseView*>(content);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->RebuildGUI());
        // The probe is a local object, so it is taken off the content before it goes out of scope.
        content->removeComponentListener(&busy);
        // Without this check the count of false answers would also be zero if no child had changed
        // at all.
        ASSERT_FALSE(busy.mAnswers.empty());
        EXPECT_EQ(std::count(busy.mAnswers.begin(), busy.mAnswers.end(), false), 0);
        EXPECT_FALSE(mController->IsAnySlotBusy()) << "the busy mark goes with the rebuild";
        EXPECT_FALSE(mController->IsAnySlotBuildingGui()) << "the rebuild's mark goes with it";
        EXPECT_EQ(mController->GetRootViewComponent(), root);
        EXPECT_EQ(root->GetBaseView(), content);
        EXPECT_NE(mController->GetOpenEditorComponent("Product Title"), nullptr);
        // One tree, not two: the old children went with the old builder (the view holds the
        // message, text input, save and about popups and the tutorial list, the panel each puts
        // under itself, the background, the preset browser, the search's suggestions, the
        // tutorial overlay and window, the resize corner and the message manager).
        EXPECT_EQ(root->GetBaseView()->getNumChildComponents(), 17);
    });
}

// The window's bounds and its option flag both have to survive a change of builder.
TEST_F(ProductGuiTest, AnOpenDebugWindowReopensWhereItWasAfterTheViewRebuilds)
{
    ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    RunOnMessageThread([this] {
        auto* view = dynamic_cast<Corvell::WrapperLib::JucedBaseView*>(
            mController->GetRootViewComponent()->GetBaseView());
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetUIBuilder(), nullptr);
        const juce::Rectangle<int> bounds(40, 50, 320, 240);
        // The true passed here is the flag read back from the reopened window's controller further
        // down.
        view->GetUIBuilder()->OpenDebugWindow(true, bounds);
        ASSERT_NE(view->GetUIBuilder()->GetDebugWindow(), nullptr);

        ASSERT_TRUE(view->RebuildGUI());
        // The builder is fetched again because the rebuild replaces it; a pointer taken before
        // would dangle.
        auto* builder = view->GetUIBuilder();
        ASSERT_NE(builder, nullptr);
        auto* window = builder->GetDebugWindow();
        ASSERT_NE(window, nullptr) << "the rebuilt view's builder has the window again";
        EXPECT_EQ(window->getBounds(), bounds);
        EXPECT_TRUE(window->GetController().GetOptionFlag());
        // Closed so that the second rebuild starts without a window and can show that none is
        // opened unasked.
        builder->CloseDebugWindow();

        // Without a window before, the rebuild opens none.
        ASSERT_TRUE(view->RebuildGUI());
        EXPECT_EQ(view->GetUIBuilder()->GetDebugWindow(), nullptr);
    });
}

// The view outlives its builder, so a listener the builder put on it would stay behind unless it
// is removed on the way out.
TEST_F(ProductGuiTest, ARebuildDetachesTheBuildersGlobalListenerFromTheViewThatStays)
{
    ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    RunOnMessageThread([this] {
        auto* view = dynamic_cast<Corvell::WrapperLib::JucedBaseView*>(
            mController->GetRootViewComponent()->GetBaseView());
        ASSERT_NE(view, nullptr);
        // The listener does nothing; only its address is looked for in the view's set.
        struct Watcher : Corvell::JuceCorvellLib::DeclarativeUI::ISmartComponentListener
        {
        } watcher;
        view->GetUIBuilder()->SetGlobalComponentListener(&watcher);
        // The listener has to be there first, or its absence after the rebuild would prove
        // nothing.
        ASSERT_EQ(view->GetListeners().count(&watcher), 1u) << "the view is one of the builder's components";
        ASSERT_TRUE(view->RebuildGUI());
        EXPECT_EQ(view->GetListeners().count(&watcher), 0u);
    });
}

// Covers both ways from presets to builders: the shared main one, which exists only while the GUI
// does, and separate ones made on request for a slot.
TEST_F(ProductGuiTest, ThePresetManagerReachesTheMainBuilderAndMakesNewOnes)
{
    Corvell::JuceCorvellLib::IPresetManager* presets = mController->GetPresetManager();
    ASSERT_NE(presets, nullptr);
    // No GUI has been built yet, so there is no main builder to hand out.
    RunOnMessageThread([&] { EXPECT_EQ(presets->GetMainUIBuilder(), nullptr); });
    ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    RunOnMessageThread([&] {
        EXPECT_EQ(presets->GetMainUIBuilder(), mController->GetJucedUIBuilder());
        EXPECT_NE(presets->GetMainUIBuilder(), nullptr);

        // A builder needs a smart component to build into and one of the three slots.
        juce::Component plain;
        // A plain JUCE component is refused just like null: a valid slot alone is not enough.
        EXPECT_EQ(presets->CreateUIBuilder(1, &plain), nullptr);
        EXPECT_EQ(presets->CreateUIBuilder(1, nullptr), nullptr);
        Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent panel("Slot Panel");
        // Slots are counted from 0, so of three slots the last is 2, and 3 is the first number out
        // of range.
        EXPECT_EQ(presets->CreateUIBuilder(3, &panel), nullptr);
        // The panel is declared before the builder, so the builder goes first, while the component
        // it builds into still exists.
        auto builder = presets->CreateUIBuilder(1, &panel);
        EXPECT_NE(builder, nullptr);
        EXPECT_NE(builder.get(), presets->GetMainUIBuilder());
    });
}

// After the release the getters answer null and a reload is refused. TearDown releases once more,
// so a second release has to be accepted too.
TEST_F(ProductGuiTest, ReleasingTheGuiLeavesNoBuilderOrView)
{
    ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    RunOnMessageThread([this] {
        mController->ReleaseMainGui();
        EXPECT_EQ(mController->GetRootViewComponent(), nullptr);
        EXPECT_EQ(mController->GetJucedUIBuilder(), nullptr);
        EXPECT_EQ(mController->GetOpenEditorComponent("Product Title"), nullptr);
        EXPECT_FALSE(mController->ReloadGui());
        // While a GUI exists, an empty text means no error. With none there is nothing to report
        // on, so the call throws instead of giving that same answer.
        EXPECT_THROW(mController->GetSlotGuiErrorText(0), std::runtime_error);
    });
}

// The fallback has to reach two places: the name the builder uses now and the slot property that a
// later build would read.
TEST_F(ProductGuiTest, AStoredSkinThatIsGoneFallsBackToTheDefaultAndIsStoredAgain)
{
    Corvell::JuceCorvellLib::IPresetManager* presets = mController->GetPresetManager();
    ASSERT_NE(presets, nullptr);
    // Stored before the build, since the build is what reads the skin and finds it missing.
    RunOnMessageThread([&] { presets->SetSlotProperty(JucedUIBuilder::kSkinProperty, "vanished", false, 0); });
    ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    RunOnMessageThread([&] {
        EXPECT_EQ(mController->GetJucedUIBuilder()->GetShared().mCurrentSkinName, "default");
        std::string stored;
        // The text is filled in through the second argument, so a failed read has to stop the test
        // before the comparison.
        ASSERT_TRUE(presets->GetSlotProperty(JucedUIBuilder::kSkinProperty, stored, 0));
        EXPECT_EQ(stored, "default");
    });
}

} // namespace

namespace
{

// The steps run on one view, and each starts from the size the one before left, so their order
// matters.
TEST_F(ProductGuiTest, TheZoomKeysStepThroughTheResolutions)
{
    ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    RunOnMessageThread([this] {
        JucedViewComp* root = mController->GetRootViewComponent();
        auto* view = dynamic_cast<Corvell::WrapperLib::JucedBaseView*>(root->GetBaseView());
        ASSERT_NE(view, nullptr);
        auto* builder = dynamic_cast<JucedUIBuilder*>(view->GetUIBuilder());
        ASSERT_NE(builder, nullptr);
        // A fixed start is needed because the build takes the largest size when there is no
        // display. The steps show the widths in order: 400, 800, 1000, 1200 and 1600, with 100% at
        // 800.
        builder->GetViewResolutions().GetResolutions().SetResolution("100%");
        struct Step
        {
            juce::KeyPress mKey;
            bool mTaken;
            int mWidth; // the view's width afterwards
        };
        const auto ctrl = juce::ModifierKeys::ctrlModifier;
        // Both '=' and '+' zoom in. A key at either end of the range still counts as taken, while
        // a minus without Ctrl, or with Alt added, is declined and leaves the width alone.
        const Step steps[] = {
            { juce::KeyPress('-', ctrl, 0), true, 400 },
            { juce::KeyPress('-', ctrl, 0), true, 400 },  // no smaller one: taken, nothing changes
            { juce::KeyPress('=', ctrl, 0), true, 800 },
            { juce::KeyPress('+', ctrl, 0), true, 1000 },
            { juce::KeyPress('=', ctrl, 0), true, 1200 },
            { juce::KeyPress('+', ctrl, 0), true, 1600 },
            { juce::KeyPress('+', ctrl, 0), true, 1600 }, // the largest already
            { juce::KeyPress('-', 0, 0), false, 1600 },   // without Ctrl it is the view's
            { juce::KeyPress('-', ctrl | juce::ModifierKeys::altModifier, 0), false, 1600 },
        };
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.mKey.getTextDescription().toStdString());
            EXPECT_EQ(view->keyPressed(step.mKey), step.mTaken);
            EXPECT_EQ(view->getWidth(), step.mWidth);
        }
    });
}

// The same key press is tried without and with the debug marker file. It must be declined and
// change nothing in the first pass, and be taken and replace the components in the second.
TEST_F(ProductGuiTest, TheRebuildKeyRebuildsOnlyInDebugMode)
{
    ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    const std::string marker = Corvell::JuceCorvellLib::DeclarativeUI::UIBuilder::ModeFilePath("debug");
    for (const bool debugMode : { false, true })
    {
        SCOPED_TRACE(debugMode);
        // Removes a marker left from an earlier run, which would turn the first pass into a debug
        // one.
        KeystrandTest::RemoveTestPath(marker);
        if (debugMode)
        {
            std::filesystem::create_directories(std::filesystem::path(marker).parent_path());
            // The file's presence is what counts here; the temporary stream closes at once, so the
            // marker exists before the key is pressed.
            std::ofstream(marker).put('\n');
        }
        // The lambda returns before the wait, which happens on the test's own thread. The message
        // thread is then free to run the timer.
        RunOnMessageThread([this, debugMode] {
            auto* view = dynamic_cast<Corvell::WrapperLib::JucedBaseView*>(
                mController->GetRootViewComponent()->GetBaseView());
            ASSERT_NE(view, nullptr);
            // A rebuilt tree has new components, which do not carry the mark.
            view->FindNamedComponent("Product Title")->getProperties().set("marked", true);
            EXPECT_EQ(view->keyPressed(juce::KeyPress(juce::KeyPress::F5Key)), debugMode);
        });
        // The rebuild runs from the view's timer, after its delay.
        std::this_thread::sleep_for(std::chrono::milliseconds(
            Corvell::WrapperLib::JucedBaseView::kDebugRebuildDelayMs + 300));
        // The title is looked up again, since a rebuild destroys the old one. A missing title
        // counts as not rebuilt, so in debug mode a broken rebuild fails the check.
        const bool rebuilt = RunOnMessageThread([this] {
            auto* view = dynamic_cast<Corvell::WrapperLib::JucedBaseView*>(
                mController->GetRootViewComponent()->GetBaseView());
            juce::Component* title = view->FindNamedComponent("Product Title");
            return title != nullptr && !title->getProperties().contains("marked");
        });
        EXPECT_EQ(rebuilt, debugMode);
    }
    // The marker lies outside the fixture's care and would leave later tests in debug mode.
    KeystrandTest::RemoveTestPath(marker);
}

// Follows one edit all the way: a list file names the edited source, the key copies it below the
// copies folder, and the delayed rebuild reads the copy. The bundle's folder must stay unchanged
// throughout.
TEST_F(ProductGuiTest, TheRebuildKeyCopiesTheListedFilesBelowTheDataRootAndTheRebuildReadsThem)
{
    using Corvell::JuceCorvellLib::DeclarativeUI::XmlFileCopier;
    if (!XmlFileCopier::IsAvailable())
        GTEST_SKIP() << "a release build copies nothing";
    ASSERT_TRUE(RunOnMessageThread([this] { return mController->BuildMainGui(false); }));
    auto* resources = Corvell::Resources::GetInstance();
    // The folder the view's files come from stands for the bundle.
    std::string found;
    ASSERT_TRUE(resources->FindFile("gui_xml/main_gui.xml", found, false));
    const fs::path bundle = found;
    const fs::path copies = XmlFileCopier::GetCopiesFolder();
    // Copies from an earlier run could otherwise be taken for the result of this one.
    KeystrandTest::RemoveTestPath(copies);
    // The developer's edit: a title half as high.
    std::ifstream in(bundle / "gui_xml" / "main_gui.xml");
    std::string text(std::istreambuf_iterator<char>(in), {});
    const std::string height = R"(<double name="TITLE_H" value="64"/>)";
    ASSERT_NE(text.find(height), std::string::npos);
    text.replace(text.find(height), height.size(), R"(<double name="TITLE_H" value="32"/>)");
    // The edited file lies outside the copies folder, so finding it there later shows that the key
    // copied it.
    const fs::path edited = MakeTempFolder("gui-edits") / "main_gui.xml";
    std::ofstream(edited) << text;
    fs::create_directories(copies / "tmp");
    // Each entry is a source path and a file name, split by a semicolon. This one has to arrive as
    // main_gui.xml in the gui_xml folder below the copies.
    std::ofstream(copies / "tmp" / "xml_files.txt") << edited.string() << ";main_gui.xml\n";
    const std::string marker = Corvell::JuceCorvellLib::DeclarativeUI::UIBuilder::ModeFilePath("debug");
    fs::create_directories(fs::path(marker).parent_path());
    std::ofstream(marker).put('\n');
    // Taken before the key is pressed and compared after the rebuild, so a write into the bundle
    // at any point between would show.
    const FolderSnapshot before = FolderSnapshot::Take(bundle);

    // Gives -1 when the view or the title is missing, which the check on the original height below
    // rejects.
    const auto titleHeight = [this] {
        return RunOnMessageThread([this] {
            auto* view = dynamic_cast<Corvell::WrapperLib::JucedBaseView*>(mController->GetRootViewComponent()->GetBaseView());
            juce::Component* title = view != nullptr ? view->FindNamedComponent("Product Title") : nullptr;
            return title != nullptr ? title->getHeight() : -1;
        });
    };
    const int original = titleHeight();
    ASSERT_GT(original, 0);
    RunOnMessageThread([this] {
        auto* view = dynamic_cast<Corvell::WrapperLib::JucedBaseView*>(mController->GetRootViewComponent()->GetBaseView());
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->keyPressed(juce::KeyPress(juce::KeyPress::F5Key)));
    });
    std::this_thread::sleep_for(
        std::chrono::milliseconds(Corvell::WrapperLib::JucedBaseView::kDebugRebuildDelayMs + 300));

    // Halving the constant from 64 to 32 halves the height on screen. The comparison uses the
    // measured height, not 32, so it also holds when the view is scaled.
    EXPECT_EQ(titleHeight(), original / 2);
    EXPECT_TRUE(fs::is_regular_file(copies / "gui_xml" / "main_gui.xml"));
    EXPECT_EQ(FolderSnapshot::Take(bundle), before);
    // The override, the copies and the marker all outlast the fixture, so each is undone here to
    // keep later builds on the bundle's files.
    resources->SetOverrideFolder("");
    KeystrandTest::RemoveTestPath(copies);
    KeystrandTest::RemoveTestPath(marker);
}

} // namespace
