// The editor's results and banks lists with more presets and banks than they show at once:
// every row, bank and playlist is reached by the wheel (the rows also by the scroll bar) at every
// size, the arrow keys and the toolbar's steps keep the row they load in view, the row menu opens
// at the pointer, and the Type and Designer columns keep their whole width for their texts.

#include "tests/talvor/controller/PresetInstance.h"
#include "tests/talvor/gui/BrowserEditorTest.h"
#include "tests/talvor/gui/LateChooser.h"
#include "tests/talvor/gui/SavedUserPresets.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistsMenu.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ActiveFiltersComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/Preset/AsyncPresetLoader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::PlaylistDetailComponent;
using Corvell::JuceCorvellLib::PlaylistsMenu;
using Corvell::JuceCorvellLib::PresetsResultList;
using Corvell::JuceCorvellLib::SimpleFilledComponent;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;

constexpr int kSaved = 20;
constexpr int kShippedPresets = 6;

struct Size
{
    const char* name;
    int width;
};
constexpr Size kSizes[] = { { "50%", 400 }, { "100%", 800 }, { "200%", 1600 } };

class EditorResultsListTest : public BrowserEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(BrowserEditorTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(SaveUserPresets(*mController->GetOwnPresetManager(), kSaved));
    }

    void OpenBrowser()
    {
        ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
        ASSERT_TRUE(Eventually([&] { return Rows().size() == kShippedPresets + kSaved; }))
            << "listed: " << ::testing::PrintToString(Rows());
    }

    void SelectSize(const Size& size)
    {
        RunOnMessageThread([&] { mController->GetJucedUIBuilder()->GetViewResolutions().GetResolutions().SetResolution(size.name); });
        ASSERT_TRUE(Eventually([&] {
            return RunOnMessageThread([&] { return mController->GetRootViewComponent()->getWidth() == size.width; });
        })) << "the view takes the size " << size.name;
        WaitForMessageThread();
    }

    juce::Component& Root() { return *mController->GetRootViewComponent(); }

    PresetsResultList& List()
    {
        auto* list = Find<PresetsResultList>("PRL Body");
        EXPECT_NE(list, nullptr);
        return *list;
    }

    /** Row `row`'s strip as the user sees it. Message thread. */
    juce::Rectangle<int> ShownRow(int row)
    {
        PresetsResultList& list = List();
        return ShownArea(list, { 0, row * list.GetRowHeight(), list.getWidth(), list.GetRowHeight() }, Root());
    }

    /** Whether the whole of row `row` is on show. Message thread. */
    bool RowShown(int row) { return ShownRow(row).getHeight() == List().GetRowHeight(); }

    /** The instance's preset loader, which a test holds with Stop and lets go with StartServing. */
    Corvell::WrapperLib::AsyncPresetLoader& Loader()
    {
        auto* loader = dynamic_cast<Corvell::WrapperLib::AsyncPresetLoader*>(mController->GetOwnPresetManager()->GetPresetLoader());
        EXPECT_NE(loader, nullptr);
        return *loader;
    }

    /** The browser's current row. */
    int CurrentRow()
    {
        return RunOnMessageThread(
            [&] { return mController->GetOwnPresetManager()->FindPresetBrowserController()->GetModel()->currentIndex; });
    }

    /** Row `row`'s file made a pipe, and the row pressed: the loader's read of it waits for
        Release, as on a slow disk. Fails when the loader never opens it. */
    void HoldReadOfRow(int row)
    {
        namespace fs = std::filesystem;
        mHeldFile = RunOnMessageThread([&] {
            return fs::path(mController->GetOwnPresetManager()->FindPresetBrowserController()->GetModel()->results[row].filePath);
        });
        {
            std::ifstream in(mHeldFile, std::ios::binary);
            mHeldBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ASSERT_FALSE(mHeldBytes.empty()) << mHeldFile;
        RemoveTestPath(mHeldFile);
        ASSERT_EQ(::mkfifo(mHeldFile.c_str(), 0600), 0) << mHeldFile;
        ASSERT_TRUE(RunOnMessageThread([&] { return PressRow(row); }));
        // The pipe opens for writing once the loader has it open for reading.
        const bool reading = Eventually([&] {
            mHeldWriter = ::open(mHeldFile.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return mHeldWriter >= 0;
        });
        ASSERT_TRUE(reading) << "the loader never read " << mHeldFile;
    }

    /** The held read gets the file's bytes and ends; the file is a file again. */
    void Release()
    {
        if (mHeldWriter >= 0)
        {
            ::fcntl(mHeldWriter, F_SETFL, 0);
            EXPECT_EQ(::write(mHeldWriter, mHeldBytes.data(), mHeldBytes.size()), static_cast<ssize_t>(mHeldBytes.size()));
            ::close(std::exchange(mHeldWriter, -1));
        }
        EXPECT_TRUE(Eventually([&] { return !Loader().HasLoadWaiting(); }));
        WaitForMessageThread();
        RestoreHeldFile();
    }

    void TearDown() override
    {
        if (mHeldWriter >= 0)
            ::close(std::exchange(mHeldWriter, -1));
        RestoreHeldFile();
        BrowserEditorTest::TearDown();
    }

    /** Turns the wheel over the list until `done`, at most 200 notches; whether it came. */
    bool WheelUntil(float deltaY, const std::function<bool()>& done)
    {
        return RunOnMessageThread([&] {
            PresetsResultList& list = List();
            for (int turn = 0; turn < 200 && !done(); ++turn)
            {
                // Over the middle of what shows of the list, where the user's pointer is.
                const juce::Rectangle<int> shown = ShownArea(list, list.getLocalBounds(), Root());
                TurnWheel(list, list.getLocalArea(&Root(), shown).getCentre().toFloat(), deltaY);
            }
            return done();
        });
    }

    Corvell::JuceCorvellLib::PresetBrowserController& Browser()
    {
        return *mController->GetOwnPresetManager()->FindPresetBrowserController();
    }

    /** A click with Ctrl held on the row named `name`: it joins the selection, or leaves it. */
    bool CtrlClickRow(const std::string& name)
    {
        const int index = RowIndex(name);
        const bool clicked = index >= 0 && RunOnMessageThread([&] {
            const juce::Point<float> at = RowPoint(index);
            List().mouseDown(LeftButtonAt(List(), at, at, juce::ModifierKeys::ctrlModifier));
            List().mouseUp(LeftButtonAt(List(), at, at, juce::ModifierKeys::ctrlModifier));
            return true;
        });
        WaitForMessageThread();
        return clicked;
    }

    /** The names of the rows lit as selected, sorted. */
    std::vector<std::string> LitNames()
    {
        std::vector<std::string> names = RunOnMessageThread([&] {
            std::vector<std::string> lit;
            for (const int row : List().GetSelectedRows())
                lit.push_back(List().GetCell(row, 0));
            return lit;
        });
        std::sort(names.begin(), names.end());
        return names;
    }

    /** How far down the list is scrolled, in pixels. */
    int ScrollY()
    {
        return RunOnMessageThread([&] { return List().GetViewport()->GetViewport().getViewPositionY(); });
    }

    /** The file of the listed preset `name`; empty when none is listed. */
    std::filesystem::path FileOf(const std::string& name)
    {
        return RunOnMessageThread([&] {
            for (const auto& row : Browser().GetModel()->results)
                if (row.mName == name)
                    return std::filesystem::path(row.filePath);
            return std::filesystem::path();
        });
    }

    /** Once this instance's own indexing is over and told: its end lists the results again. */
    void WaitForTheIndexing()
    {
        ASSERT_TRUE(Eventually([&] {
            return !Browser().IsPopulating() && !Browser().IsWaitingForDatabaseUpdate() && !Browser().IsDatabaseTaskRunning();
        })) << "the presets are indexed";
    }

    /** Once the load asked for last has loaded and its notices were shown. */
    void WaitForTheLoad()
    {
        ASSERT_TRUE(Eventually([&] { return !mController->GetOwnPresetManager()->HasLoadWaiting(); }))
            << "the load is over";
        WaitForMessageThread();
    }

    /** One tick of this instance's browser timer, the one that follows other instances' changes. */
    void Tick()
    {
        RunOnMessageThread([&] { Browser().timerCallback(0); });
        WaitForMessageThread();
    }
private:
    void RestoreHeldFile()
    {
        if (mHeldFile.empty())
            return;
        RemoveTestPath(mHeldFile);
        std::ofstream(mHeldFile, std::ios::binary) << mHeldBytes;
        mHeldFile.clear();
    }

    std::filesystem::path mHeldFile;
    std::string mHeldBytes;
    int mHeldWriter = -1;
};

TEST_F(EditorResultsListTest, EveryResultIsReachedByTheWheelAndTheScrollBarAtEverySize)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    const int last = kShippedPresets + kSaved - 1;
    for (const Size& size : kSizes)
    {
        SCOPED_TRACE(size.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(size));
        const juce::Rectangle<int> browser = RunOnMessageThread([&] {
            juce::Component* panel = Find("Preset Browser");
            return panel != nullptr ? ShownArea(*panel, panel->getLocalBounds(), Root()) : juce::Rectangle<int>();
        });
        EXPECT_TRUE(RunOnMessageThread([&] { return RowShown(0) && !RowShown(last); })) << "the list opens at its top";
        EXPECT_TRUE(RunOnMessageThread([&] {
            // No column is cut at the right: the list is as wide as what shows of it.
            PresetsResultList& list = List();
            return ShownArea(list, list.getLocalBounds(), Root()).getWidth() == list.getWidth();
        })) << "the whole width of the list shows";

        EXPECT_TRUE(WheelUntil(-0.5f, [&] { return RowShown(last); })) << "the wheel reaches the last row";
        EXPECT_TRUE(RunOnMessageThread([&] { return browser.contains(ShownRow(last)); })) << "inside the browser";
        EXPECT_TRUE(WheelUntil(0.5f, [&] { return RowShown(0); })) << "and back to the first";

        // The bar beside the rows: its thumb dragged down to the bottom shows the last row.
        const bool dragged = RunOnMessageThread([&] {
            auto* viewport = List().findParentComponentOfClass<juce::Viewport>();
            if (viewport == nullptr || !viewport->getVerticalScrollBar().isVisible())
                return false;
            juce::ScrollBar& bar = viewport->getVerticalScrollBar();
            const juce::Rectangle<int> area = ShownArea(bar, bar.getLocalBounds(), Root());
            if (!browser.contains(area) || area.intersects(ShownArea(List(), List().getLocalBounds(), Root())))
                return false;
            const juce::Point<float> thumb(bar.getWidth() / 2.0f, 2.0f);
            bar.mouseDown(LeftButtonAt(bar, thumb, thumb));
            bar.mouseDrag(LeftButtonAt(bar, { thumb.x, static_cast<float>(bar.getHeight()) }, thumb));
            bar.mouseUp(LeftButtonAt(bar, { thumb.x, static_cast<float>(bar.getHeight()) }, thumb));
            return true;
        });
        EXPECT_TRUE(dragged) << "a scroll bar shows beside the rows, inside the browser";
        WaitForMessageThread();
        EXPECT_TRUE(RunOnMessageThread([&] { return RowShown(last); })) << "the bar's thumb at the bottom shows the last row";
        WheelUntil(1.0f, [&] { return RowShown(0); });
    }
}

TEST_F(EditorResultsListTest, UpAndDownKeepTheRowTheyLoadInView)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    const std::vector<std::string> rows = Rows();
    for (const Size& size : kSizes)
    {
        SCOPED_TRACE(size.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(size));
        // Through the third row: a second click on the row clicked last would be a double click.
        ASSERT_TRUE(ClickRow(rows[2]));
        ASSERT_TRUE(ClickRow(rows[1]));
        // Up twice from the second row wraps to the last; Down from there comes back to the first.
        const struct
        {
            int key;
            std::size_t row;
        } steps[] = { { juce::KeyPress::upKey, 0 },
                      { juce::KeyPress::upKey, rows.size() - 1 },
                      { juce::KeyPress::upKey, rows.size() - 2 },
                      { juce::KeyPress::downKey, rows.size() - 1 },
                      { juce::KeyPress::downKey, 0 } };
        for (const auto& step : steps)
        {
            SCOPED_TRACE(rows[step.row]);
            ASSERT_TRUE(RunOnMessageThread([&] { return List().keyPressed(juce::KeyPress(step.key)); }));
            EXPECT_TRUE(Eventually([&] { return LoadedPreset() == rows[step.row]; })) << "loaded " << LoadedPreset();
            EXPECT_TRUE(RunOnMessageThread([&] { return RowShown(static_cast<int>(step.row)); })) << "the row is in view";
        }
    }
}

TEST_F(EditorResultsListTest, ThePresetSteppedToFromTheToolbarHasItsRowInView)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    const std::vector<std::string> rows = Rows();
    const int last = static_cast<int>(rows.size()) - 1;
    // Back from the first row the toolbar's < wraps to the last preset, far below; > comes back.
    const struct
    {
        const char* button;
        int row;
    } steps[] = { { "Toolbar_Preset_Previous", last }, { "Toolbar_Preset_Next", 0 } };
    for (const Size& size : kSizes)
        for (const bool whileClosed : { false, true })
        {
            SCOPED_TRACE(std::string(size.name) + (whileClosed ? ", stepped while the browser is closed" : ""));
            ASSERT_NO_FATAL_FAILURE(SelectSize(size));
            ASSERT_TRUE(ClickRow(rows[2]));
            ASSERT_TRUE(ClickRow(rows[0]));
            for (const auto& step : steps)
            {
                SCOPED_TRACE(step.button);
                if (whileClosed)
                {
                    ASSERT_TRUE(Click("Close Browser"));
                }
                ASSERT_TRUE(Click(step.button));
                ASSERT_TRUE(Eventually([&] { return LoadedPreset() == rows[static_cast<std::size_t>(step.row)]; }))
                    << "loaded " << LoadedPreset();
                if (whileClosed)
                {
                    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
                }
                EXPECT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return RowShown(step.row); }); }))
                    << "its row is in view";
            }
        }
}

// Rows clicked one after the other: the notice of the first one's load may come while the
// second waits in the loader. The row clicked last stays the current one, so < steps back
// from it.
TEST_F(EditorResultsListTest, AnOlderLoadsNoticeWhileTheRowClickedLastWaitsLeavesTheStepsToThatRow)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    const std::vector<std::string> rows = Rows();
    const int last = static_cast<int>(rows.size()) - 1;
    auto* manager = mController->GetOwnPresetManager();
    Corvell::WrapperLib::AsyncPresetLoader& loader = Loader();
    ASSERT_TRUE(ClickRow(rows[2]));
    ASSERT_TRUE(Eventually([&] { return ToolbarPresetName() == rows[2]; })) << "the toolbar shows " << ToolbarPresetName();
    // Row 0 waits in the stopped loader while the notice a finished load posts comes.
    ASSERT_TRUE(RunOnMessageThread([&] {
        loader.Stop();
        if (!PressRow(0))
            return false;
        manager->PostMessage(Corvell::JuceCorvellLib::IPresetManager::kMessagePresetLoaded);
        return true;
    }));
    WaitForMessageThread();
    EXPECT_EQ(LoadedPreset(), rows[2]);
    EXPECT_EQ(CurrentRow(), 0) << "the row clicked last";
    ASSERT_TRUE(Click("Toolbar_Preset_Previous"));
    // The toolbar asks for its step after a short delay: both wait before the loader starts.
    EXPECT_TRUE(Eventually([&] { return loader.GetQueuedCount() == 2; })) << loader.GetQueuedCount();
    RunOnMessageThread([&] { loader.StartServing(); });
    EXPECT_TRUE(Eventually([&] { return LoadedPreset() == rows[static_cast<std::size_t>(last)]; }))
        << "loaded " << LoadedPreset();
    EXPECT_EQ(CurrentRow(), last);
}

// Eleven clicks while a load waits: the loader holds ten and drops the last. The row and the
// toolbar's steps go with the preset that plays, not with the click that never loads.
TEST_F(EditorResultsListTest, AClickTheFullLoaderDroppedLeavesTheRowOnThePresetThatPlays)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    const std::vector<std::string> rows = Rows();
    Corvell::WrapperLib::AsyncPresetLoader& loader = Loader();
    constexpr int kFirst = 5;
    constexpr int kClicks = static_cast<int>(Corvell::WrapperLib::AsyncPresetLoader::kRingSize);
    ASSERT_TRUE(RunOnMessageThread([&] {
        loader.Stop();
        for (int row = kFirst; row < kFirst + kClicks; ++row)
            if (!PressRow(row))
                return false;
        return true;
    }));
    WaitForMessageThread();
    ASSERT_EQ(loader.GetQueuedCount(), static_cast<std::size_t>(kClicks - 1)) << "the ring holds ten";
    RunOnMessageThread([&] { loader.StartServing(); });
    const int plays = kFirst + kClicks - 2;
    EXPECT_TRUE(Eventually([&] { return LoadedPreset() == rows[plays] && !loader.HasLoadWaiting(); }))
        << "loaded " << LoadedPreset();
    WaitForMessageThread();
    EXPECT_EQ(CurrentRow(), plays) << "the row of what plays";
    ASSERT_TRUE(Click("Toolbar_Preset_Next"));
    EXPECT_TRUE(Eventually([&] { return LoadedPreset() == rows[plays + 1]; })) << "stepped to " << LoadedPreset();
}

// A host restores a state while the loader still reads the row clicked last: the restored preset
// plays, and the row goes with it rather than stay with a load that never applies.
TEST_F(EditorResultsListTest, AStateRestoredWhileALoadIsReadTakesTheRowToTheRestoredPreset)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    const std::vector<std::string> rows = Rows();
    Corvell::WrapperLib::AsyncPresetLoader& loader = Loader();
    ASSERT_TRUE(ClickRow(rows[3]));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == rows[3] && !loader.HasLoadWaiting(); }));
    WaitForMessageThread();
    const std::string state = SaveState(*mInstance->mComponent);
    ASSERT_TRUE(ClickRow(rows[6]));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == rows[6] && !loader.HasLoadWaiting(); }));

    ASSERT_NO_FATAL_FAILURE(HoldReadOfRow(8));
    ASSERT_TRUE(loader.HasLoadWaiting());
    EXPECT_EQ(RestoreState(*mInstance->mComponent, state), Steinberg::kResultOk);
    EXPECT_EQ(LoadedPreset(), rows[3]);
    EXPECT_EQ(CurrentRow(), 3) << "the restored preset's row";
    EXPECT_EQ(ToolbarPresetName(), rows[3]);

    // The read ends; the load it began was taken over and applies nothing.
    Release();
    EXPECT_EQ(LoadedPreset(), rows[3]);
    EXPECT_EQ(CurrentRow(), 3);
}

// A synchronous load while the loader still reads the row clicked last: the preset it loads
// plays, and the row goes with it. The browser asks for one (a tour's step, the store's preview),
// and the preset manager is asked directly too (as an import loads what it imported).
TEST_F(EditorResultsListTest, ASynchronousLoadWhileALoadIsReadTakesTheRowToItsPreset)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    const std::vector<std::string> rows = Rows();
    const struct
    {
        const char* name;
        int held; ///< the row clicked last, whose read waits
        int row;  ///< the row loaded synchronously meanwhile
        bool throughTheBrowser;
    } cases[] = { { "the browser's", 8, 5, true }, { "the preset manager's", 10, 3, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = RunOnMessageThread([&] { return Browser().GetModel()->results[c.row].filePath; });
        ASSERT_NO_FATAL_FAILURE(HoldReadOfRow(c.held));
        // The message thread waits in the load until the loader lets the read go.
        juce::MessageManager::callAsync([this, path, c] {
            if (c.throughTheBrowser)
            {
                Browser().LoadPresetFromPath(0, 0, path, 3);
                return;
            }
            Corvell::JuceCorvellLib::PresetLoadRequest request;
            request.mPath = path;
            request.mInstrumentKey = mController->GetOwnPresetManager()->GetEditedPreset().mId.mInstrumentKey;
            request.mReadOption = 1;
            request.mAsync = 0;
            mController->GetOwnPresetManager()->RequestPresetLoad(request);
        });
        // Asked here, not on the busy message thread.
        Corvell::WrapperLib::AsyncPresetLoader& loader = Loader();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!loader.IsClearing() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(loader.IsClearing()) << "the load waits for the read";
        Release();
        EXPECT_TRUE(Eventually([&] { return LoadedPreset() == rows[c.row]; })) << "loaded " << LoadedPreset();
        WaitForMessageThread();
        EXPECT_EQ(CurrentRow(), c.row) << "the row of what plays";
        EXPECT_EQ(ToolbarPresetName(), rows[c.row]);
    }
}

// An import of one preset into a bank of one's own while the loader still reads the row clicked
// last: the import loads the preset it imported, and the row goes with it, not with the click's.
TEST_F(EditorResultsListTest, AnImportWhileALoadIsReadTakesTheRowToTheImportedPreset)
{
    using Corvell::JuceCorvellLib::PresetData;
    using Corvell::JuceCorvellLib::PresetDataId;
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    const std::string name = "Imported While Read";
    const std::filesystem::path bundle = MakeTempFolder("import-while-read") / "One.ksp";
    {
        std::vector<PresetData> presets { PresetData(PresetDataId("Bank A", name, "Pad", "Tester")) };
        presets[0].mId.mInstrumentKey = mController->GetOwnPresetManager()->GetEditedPreset().mId.mInstrumentKey;
        presets[0].mParameters = { { "Volume", 0.25f } };
        ASSERT_TRUE(Corvell::JuceCorvellLib::Export(bundle, presets, nullptr).mSuccess);
    }
    LateChooser chooser;
    ASSERT_TRUE(RunOnMessageThread([&] {
        auto* toolbar = Find<Corvell::JuceCorvellLib::BrowserToolbarPreset>("Preset Toolbar");
        if (toolbar != nullptr)
            toolbar->SetFileChooser(&chooser);
        return toolbar != nullptr;
    }));
    AnswerMenusWith("Import...");
    ASSERT_TRUE(Click("Toolbar_Settings_Button"));
    MenuRunner::SetRunner(nullptr);
    ASSERT_TRUE(RunOnMessageThread([&] { return static_cast<bool>(chooser.mPending); })) << "the import's dialog opens";

    ASSERT_NO_FATAL_FAILURE(HoldReadOfRow(8));
    // The user picks the file; the import's load waits on the message thread until the read ends.
    juce::MessageManager::callAsync([&chooser, bundle] { chooser.Answer(bundle.string()); });
    Corvell::WrapperLib::AsyncPresetLoader& loader = Loader();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!loader.IsClearing() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(loader.IsClearing()) << "the import's load waits for the read";
    Release();
    EXPECT_TRUE(Eventually([&] { return LoadedPreset() == name; })) << "loaded " << LoadedPreset();
    ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the import's report";
    ASSERT_TRUE(Click("MessagePopup Buttons 1"));
    WaitForTheIndexing();
    WaitForMessageThread();
    RunOnMessageThread([&] {
        if (auto* toolbar = Find<Corvell::JuceCorvellLib::BrowserToolbarPreset>("Preset Toolbar"))
            toolbar->SetFileChooser(nullptr);
    });
    const int row = RowIndex(name);
    ASSERT_GE(row, 0) << "the imported preset is listed: " << ::testing::PrintToString(Rows());
    EXPECT_EQ(CurrentRow(), row) << "the imported preset's row";
    EXPECT_EQ(ToolbarPresetName(), name);
}

// The lists beside the results grow with their entries inside a box of their own.
TEST_F(EditorResultsListTest, EveryBankAndPlaylistIsReachedAndNoneIsDrawnOverWhatLiesUnderItsList)
{
    const std::vector<std::string> playlists = { "Set 1", "Set 2", "Set 3", "Set 4", "Set 5" };
    ASSERT_TRUE(RunOnMessageThread([&] {
        auto* browser = mController->GetPresetManager()->FindPresetBrowserController();
        auto* controller = browser != nullptr ? browser->GetPlaylistController() : nullptr;
        if (controller == nullptr)
            return false;
        for (std::string name : playlists)
            if (std::string error; !controller->CreatePlaylist(name, error, false, {}))
                return false;
        return true;
    }));
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    // The shown entry named `name` of each list; null when it shows none.
    const auto bank = [&](const std::string& name) -> juce::Component* {
        if (auto* banks = Find<SimpleFilledComponent>("List Packs Filter"))
            for (std::size_t k = 0; k < banks->GetEntryCount(); ++k)
                if (auto* entry = banks->GetEntry(k); entry != nullptr && entry->isVisible() && entry->GetText() == name)
                    return entry;
        return nullptr;
    };
    const auto playlist = [&](const std::string& name) -> juce::Component* {
        if (auto* menu = Find<PlaylistsMenu>("Playlists Menu"))
            for (juce::Component* child : menu->getChildren())
                if (auto* row = dynamic_cast<PlaylistDetailComponent*>(child);
                    row != nullptr && row->isVisible() && row->GetPlaylistName() == name)
                    return row;
        return nullptr;
    };
    const struct
    {
        const char* list;
        std::vector<std::string> names;
        std::function<juce::Component*(const std::string&)> entry;
        const char* under;
    } cases[] = {
        { "List Packs Filter", { "Factory", "Studio", "Stage", "Bank A", "Bank B", "Bank C", "Bank D" }, bank, "Types Title" },
        { "Playlists Menu", playlists, playlist, "Stage Choose Playlist Menu Button" },
    };
    for (const Size& size : kSizes)
    {
        SCOPED_TRACE(size.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(size));
        for (const auto& c : cases)
            for (const std::string& name : c.names)
            {
                SCOPED_TRACE(name);
                // Whether the entry shows whole; none, when it is not there.
                const auto whole = [&]() -> std::optional<bool> {
                    juce::Component* entry = c.entry(name);
                    juce::Component* under = Find(c.under);
                    if (entry == nullptr || under == nullptr)
                        return std::nullopt;
                    const juce::Rectangle<int> area = ShownArea(*entry, entry->getLocalBounds(), Root());
                    EXPECT_FALSE(area.intersects(ShownArea(*under, under->getLocalBounds(), Root())))
                        << "drawn over " << c.under;
                    return area.getHeight() == entry->getHeight();
                };
                const bool reached = RunOnMessageThread([&] {
                    juce::Component* list = Find(c.list);
                    if (list == nullptr || !whole().has_value())
                        return false;
                    for (const float deltaY : { -0.25f, 0.25f })
                        for (int turn = 0; turn < 40 && !whole().value_or(false); ++turn)
                            TurnWheel(*list, { list->getWidth() / 2.0f, 4.0f }, deltaY);
                    return whole().value_or(false);
                });
                EXPECT_TRUE(reached) << "the wheel brings it into view";
            }
    }
}

TEST_F(EditorResultsListTest, TheRowMenuOpensAtThePointer)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    std::optional<juce::Rectangle<int>> target;
    MenuRunner::SetRunner([&](juce::PopupMenu, const juce::PopupMenu::Options& options, MenuRunner::Done done) {
        target = options.getTargetScreenArea();
        done(0);
    });
    for (const int row : { 0, 3 })
    {
        SCOPED_TRACE(row);
        target.reset();
        ASSERT_TRUE(RightClickRow(row));
        ASSERT_TRUE(target.has_value()) << "the menu opens";
        const juce::Point<int> pointer = RunOnMessageThread([&] { return List().localPointToGlobal(RowPoint(row)).roundToInt(); });
        EXPECT_EQ(target->getPosition(), pointer) << "the menu opens at " << target->toString() << ", not at the pointer "
                                                  << pointer.toString();
        EXPECT_LE(target->getHeight(), 1) << "not beside the whole list";
    }
}

TEST_F(EditorResultsListTest, EachColumnShowsWholeTheTextsOfTheShippedAndTheUsersPresets)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    // Every cell of every row: the shipped presets' names, types and designers, and the user's
    // numbered names, which differ only at their end; at the sizes between too.
    const Size sizes[] = { { "50%", 400 }, { "100%", 800 }, { "125%", 1000 }, { "150%", 1200 }, { "200%", 1600 } };
    for (const Size& size : sizes)
    {
        SCOPED_TRACE(size.name);
        ASSERT_NO_FATAL_FAILURE(SelectSize(size));
        const std::string cut = RunOnMessageThread([&] {
            std::string found;
            PresetsResultList& list = List();
            const juce::Font font = list.GetCellFont();
            for (int row = 0; row < list.GetRowCount(); ++row)
                for (int column = 0; column < static_cast<int>(list.GetColumns().size()); ++column)
                {
                    const std::string text = list.GetCell(row, column);
                    const float needed = font.getStringWidthFloat(juce::String::fromUTF8(text.c_str()));
                    if (needed > static_cast<float>(list.GetColumnTextWidth(column)))
                        found += "\"" + text + "\" needs " + std::to_string(needed) + " of "
                            + std::to_string(list.GetColumnTextWidth(column)) + " pixels; ";
                }
            return found;
        });
        EXPECT_EQ(cut, "") << "a text is cut where the columns have room";
    }
}

// Another host's instance over the same data root likes a preset or deletes one: the list runs
// again under the user, who keeps the place scrolled to and the rows chosen, even with the
// loaded preset's row out of view.
TEST_F(EditorResultsListTest, AnotherInstancesChangeLeavesTheListWhereItWasAndTheSelectionOnItsPresets)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    ASSERT_NO_FATAL_FAILURE(WaitForTheIndexing());
    PresetInstance other;
    auto* otherBrowser = RunOnMessageThread([&] { return other.Presets().FindPresetBrowserController(); });
    ASSERT_NE(otherBrowser, nullptr);
    const auto otherKeyOf = [&](const std::string& name) {
        return otherBrowser->GetModel()->GetPresetKeyFromPath(FileOf(name).string());
    };
    const struct
    {
        const char* change;
        std::function<void()> make;
        std::function<bool()> followed;
    } cases[] = {
        { "a like of a row in view",
          [&] { RunOnMessageThread([&] { return otherBrowser->SetFavorite(otherKeyOf("User Keys 12"), true, false, -1, true); }); },
          [&] {
              return RunOnMessageThread([&] {
                  const auto& rows = List().GetRows();
                  return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.mName == "User Keys 12" && row.mLiked; });
              });
          } },
        { "a delete of a row above the rows in view",
          [&] {
              const std::filesystem::path file = FileOf("User Keys 01");
              RunOnMessageThread([&] { return otherBrowser->DeletePreset(otherKeyOf("User Keys 01"), file.string()); });
          },
          [&] { return !RowsHold("User Keys 01"); } },
        { "a save of a new preset",
          [&] {
              Corvell::JuceCorvellLib::PresetData info(Corvell::JuceCorvellLib::PresetDataId("Bank E", "User Keys 21", "Keys", "Tester"));
              info.mId.mInstrumentKey = Corvell::JuceCorvellLib::kProductInstrumentKey;
              RunOnMessageThread([&] { return other.Presets().SavePreset(info, 0, false); });
          },
          [&] { return RowsHold("User Keys 21"); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        // The loaded preset's row is the first; the list is scrolled past it, and two rows in
        // view join the selection.
        ASSERT_TRUE(ClickRow(Rows()[1]));
        ASSERT_TRUE(ClickRow(Rows()[0]));
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == Rows()[0]; }));
        ASSERT_NO_FATAL_FAILURE(WaitForTheLoad());
        ASSERT_TRUE(WheelUntil(-0.5f, [&] { return !RowShown(0) && RowShown(RowIndex("User Keys 12")); }));
        ASSERT_TRUE(RunOnMessageThread([&] { return !RowShown(List().GetRowCount() - 1); })) << "more rows below";
        ASSERT_TRUE(CtrlClickRow("User Keys 11"));
        ASSERT_TRUE(CtrlClickRow("User Keys 13"));
        const std::vector<std::string> lit = LitNames();
        ASSERT_EQ(lit.size(), 3u);
        const int scrolled = ScrollY();
        ASSERT_GT(scrolled, 0);

        c.make();
        Tick();
        ASSERT_TRUE(Eventually(c.followed)) << "this instance follows the change";
        EXPECT_EQ(ScrollY(), scrolled) << "the list stays where it was scrolled";
        EXPECT_EQ(LitNames(), lit) << "the same presets stay selected";
        WheelUntil(1.0f, [&] { return RowShown(0); });
    }

    // The loaded preset itself renamed, or moved with its bank: the toolbar names it where it is
    // now, the rows chosen stay chosen (those that moved with it too), and a loaded row that was
    // in view is still in view, the list moved the least for it.
    const auto rename = [&](const std::string& from, const std::string& to) {
        const std::string key = otherKeyOf(from);
        ASSERT_FALSE(key.empty()) << from;
        ASSERT_TRUE(RunOnMessageThread([&] {
            Corvell::JuceCorvellLib::PresetEditInfo edit(std::stoll(key), otherBrowser->GetModel()->GetDatabase());
            edit.name = to;
            return otherBrowser->ApplyPresetInfo(edit, key, false);
        })) << from;
    };
    const auto renameBank = [&](const std::string& from, const std::string& to) {
        std::string refusal;
        ASSERT_TRUE(RunOnMessageThread([&] { return otherBrowser->RenameBank(from, to, &refusal); })) << refusal;
    };
    const struct
    {
        const char* change;
        const char* search;
        std::string loaded;
        std::vector<std::string> chosen;
        std::function<void()> make;
        std::function<bool()> followed;
        std::vector<std::string> lit;
        bool inViewScrolled; // the loaded row left the view: the least scroll brings it back
        std::function<void()> undo;
    } moves[] = {
        { "a rename of the loaded preset", "", "User Keys 12", { "User Keys 11", "User Keys 13" },
          [&] { rename("User Keys 12", "User Keys 12b"); },
          [&] { return LoadedPreset() == "User Keys 12b" && ToolbarPresetName() == "User Keys 12b"; },
          { "User Keys 11", "User Keys 12b", "User Keys 13" }, false, [&] { rename("User Keys 12b", "User Keys 12"); } },
        { "a bank rename of its bank", "", "User Keys 12", { "User Keys 11", "User Keys 16" },
          [&] { renameBank("Bank C", "Bank Z"); }, [&] { return LoadedId().mPackName == "Bank Z"; },
          { "User Keys 11", "User Keys 12", "User Keys 16" }, false, [&] { renameBank("Bank Z", "Bank C"); } },
        { "a search on and a rename that moves the loaded row past the view", "user", "User Keys 02",
          { "User Keys 03" }, [&] { rename("User Keys 02", "User Keys 99"); },
          [&] { return LoadedPreset() == "User Keys 99" && ToolbarPresetName() == "User Keys 99"; },
          { "User Keys 03", "User Keys 99" }, true, [&] { rename("User Keys 99", "User Keys 02"); } },
    };
    for (const auto& c : moves)
    {
        SCOPED_TRACE(c.change);
        if (*c.search != 0)
        {
            ASSERT_TRUE(Type("searchbar", c.search));
            ASSERT_TRUE(Eventually([&] { return Rows().size() == kSaved; })) << ::testing::PrintToString(Rows());
        }
        ASSERT_TRUE(ClickRow(Rows()[RowIndex(c.loaded) == 0 ? 1 : 0]));
        ASSERT_TRUE(ClickRow(c.loaded));
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == c.loaded; }));
        ASSERT_NO_FATAL_FAILURE(WaitForTheLoad());
        if (*c.search == 0)
        {
            ASSERT_TRUE(WheelUntil(-0.5f, [&] { return !RowShown(0) && RowShown(RowIndex(c.loaded)); }));
        }
        else
        {
            ASSERT_TRUE(WheelUntil(1.0f, [&] { return RowShown(0); }));
        }
        ASSERT_TRUE(RunOnMessageThread([&] { return RowShown(RowIndex(c.loaded)) && !RowShown(List().GetRowCount() - 1); }))
            << "the loaded row in view, more rows below";
        for (const std::string& chosen : c.chosen)
            ASSERT_TRUE(CtrlClickRow(chosen)) << chosen;
        ASSERT_EQ(LitNames().size(), c.chosen.size() + 1);
        const int scrolled = ScrollY();

        c.make();
        Tick();
        ASSERT_TRUE(Eventually(c.followed)) << "this instance follows its loaded preset";
        EXPECT_EQ(LitNames(), c.lit) << "the same presets stay selected";
        if (c.inViewScrolled)
        {
            const auto [shown, least] = RunOnMessageThread([&] {
                const int row = RowIndex(LoadedPreset());
                const int viewHeight = List().GetViewport()->GetViewport().getViewHeight();
                return std::pair(RowShown(row), List().GetRowY(row) + List().GetRowHeight() - viewHeight);
            });
            EXPECT_TRUE(shown) << "the loaded row is in view";
            EXPECT_EQ(ScrollY(), least) << "the list moved the least for it";
        }
        else
            EXPECT_EQ(ScrollY(), scrolled) << "the list stays where it was scrolled";

        c.undo();
        Tick();
        if (*c.search != 0)
            RunOnMessageThread([&] { Find<Corvell::JuceCorvellLib::TextBox>("searchbar")->GetEditor().setText(""); });
        ASSERT_TRUE(Eventually([&] { return Rows().size() == kShippedPresets + kSaved && RowsHold("User Keys 12"); }))
            << ::testing::PrintToString(Rows());
        WheelUntil(1.0f, [&] { return RowShown(0); });
    }

    // A search that leaves the loaded preset out puts another preset where its row stood: chosen
    // there, that row stays chosen through a follow, as any other chosen row does.
    SCOPED_TRACE("a row chosen at the place the loaded preset's row had");
    ASSERT_TRUE(ClickRow("User Keys 04"));
    ASSERT_TRUE(ClickRow("User Keys 03"));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == "User Keys 03"; }));
    ASSERT_NO_FATAL_FAILURE(WaitForTheLoad());
    const int loadedRow = RowIndex("User Keys 03");
    ASSERT_TRUE(Type("searchbar", "Keys 1"));
    ASSERT_TRUE(Eventually([&] { return !RowsHold("User Keys 03") && RowsHold("User Keys 19"); }))
        << ::testing::PrintToString(Rows());
    ASSERT_LT(loadedRow, static_cast<int>(Rows().size()));
    const std::string atLoadedPlace = Rows()[static_cast<std::size_t>(loadedRow)];
    const std::string beside = Rows()[static_cast<std::size_t>(loadedRow == 0 ? 1 : loadedRow - 1)];
    ASSERT_TRUE(CtrlClickRow(atLoadedPlace));
    ASSERT_TRUE(CtrlClickRow(beside));
    std::vector<std::string> chosen { atLoadedPlace, beside };
    std::sort(chosen.begin(), chosen.end());
    ASSERT_EQ(LitNames(), chosen);
    RunOnMessageThread([&] { return otherBrowser->SetFavorite(otherKeyOf("User Keys 15"), true, false, -1, true); });
    Tick();
    ASSERT_TRUE(Eventually([&] {
        return RunOnMessageThread([&] {
            const auto& rows = List().GetRows();
            return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.mName == "User Keys 15" && row.mLiked; });
        });
    })) << "this instance follows the like";
    EXPECT_EQ(LitNames(), chosen) << "the rows chosen stay chosen";
    EXPECT_EQ(LoadedPreset(), "User Keys 03");
    RunOnMessageThread([&] { Find<Corvell::JuceCorvellLib::TextBox>("searchbar")->GetEditor().setText(""); });
}

// The question names the presets it deletes; Ok deletes those, whatever the selection became
// while it was asked.
TEST_F(EditorResultsListTest, AConfirmedDeleteOfSeveralRowsDeletesThePresetsItNamed)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    ASSERT_NO_FATAL_FAILURE(WaitForTheIndexing());
    PresetInstance other;
    auto* otherBrowser = RunOnMessageThread([&] { return other.Presets().FindPresetBrowserController(); });
    ASSERT_NE(otherBrowser, nullptr);
    std::string state;
    const struct
    {
        const char* meanwhile;
        std::string loaded;
        std::vector<std::string> named;
        std::function<void()> change;
    } cases[] = {
        { "another instance likes a preset, and this one's tick follows",
          "User Keys 01",
          { "User Keys 02", "User Keys 03", "User Keys 04" },
          [&] {
              ASSERT_TRUE(RunOnMessageThread([&] {
                  const std::string key = otherBrowser->GetModel()->GetPresetKeyFromPath(FileOf("Glass Pad").string());
                  return otherBrowser->SetFavorite(key, true, false, -1, true);
              }));
              Tick();
          } },
        { "the host restores the state it saved on the loaded preset",
          "User Keys 05",
          { "User Keys 06", "User Keys 07", "User Keys 08" },
          [&] { ASSERT_EQ(RestoreState(*mInstance->mComponent, state), Steinberg::kResultOk); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.meanwhile);
        ASSERT_TRUE(ClickRow(c.loaded));
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == c.loaded; }));
        ASSERT_NO_FATAL_FAILURE(WaitForTheLoad());
        state = SaveState(*mInstance->mComponent);
        std::map<std::string, std::filesystem::path> files { { c.loaded, FileOf(c.loaded) } };
        for (const std::string& name : c.named)
        {
            files[name] = FileOf(name);
            ASSERT_TRUE(CtrlClickRow(name));
        }
        // The loaded preset's row leaves the selection.
        ASSERT_TRUE(CtrlClickRow(c.loaded));
        ASSERT_EQ(LitNames(), c.named);

        AnswerMenusWith("Delete Preset");
        ASSERT_TRUE(RightClickRow(RowIndex(c.named.front())));
        ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the delete is asked to be confirmed";
        EXPECT_EQ(PopupMessage(), "Are you sure you want to delete 3 presets?");
        ASSERT_NO_FATAL_FAILURE(c.change());
        ASSERT_TRUE(Click("MessagePopup Buttons 1")) << "Ok";

        for (const std::string& name : c.named)
            EXPECT_TRUE(Eventually([&] { return !RowsHold(name) && !std::filesystem::exists(files[name]); }))
                << name << " was named and stays";
        EXPECT_TRUE(std::filesystem::exists(files[c.loaded])) << "the loaded preset was not named";
        EXPECT_TRUE(RowsHold(c.loaded));
        MenuRunner::SetRunner(nullptr);
    }
}

// A confirmed delete of other rows leaves the preset being played loaded, its unsaved edits
// with it, and lights its row where the rows that went leave it; a delete that takes the loaded
// preset loads the row at its place.
TEST_F(EditorResultsListTest, AConfirmedDeleteOfOtherRowsKeepsTheLoadedPreset)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    ASSERT_NO_FATAL_FAILURE(WaitForTheIndexing());
    const struct
    {
        const char* rows;
        std::string loaded;
        std::vector<std::string> named;
        bool edited;
    } cases[] = {
        { "rows above", "User Keys 05", { "User Keys 01", "User Keys 02", "User Keys 03" }, false },
        { "rows above, the loaded preset edited", "User Keys 10", { "User Keys 06", "User Keys 07", "User Keys 08" }, true },
        { "rows below", "User Keys 11", { "User Keys 13", "User Keys 14", "User Keys 15" }, false },
        { "rows below, the loaded preset edited", "User Keys 16", { "User Keys 17", "User Keys 18", "User Keys 19" }, true },
        { "rows including the loaded one", "User Keys 12", { "User Keys 09", "User Keys 12", "User Keys 20" }, false },
    };
    const auto isModified = [&] {
        return RunOnMessageThread([&] { return mController->GetOwnPresetManager()->IsCurrentPresetModified(); });
    };
    const Steinberg::Vst::ParamID volume = Param(u"Volume");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rows);
        const bool loadedNamed = std::find(c.named.begin(), c.named.end(), c.loaded) != c.named.end();
        ASSERT_TRUE(ClickRow(c.loaded));
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == c.loaded; }));
        ASSERT_NO_FATAL_FAILURE(WaitForTheLoad());
        const int loadedRow = RowIndex(c.loaded);
        for (const std::string& name : c.named)
        {
            if (!loadedNamed)
            {
                ASSERT_EQ(RowIndex(name) < loadedRow, std::string(c.rows).rfind("rows above", 0) == 0) << name;
            }
        }
        double edit = 0.0;
        if (c.edited)
        {
            RunOnMessageThread([&] {
                auto* knob = Find<Corvell::JuceCorvellLib::SoftKnob>("Volume Knob");
                ASSERT_NE(knob, nullptr);
                DragOnce(*knob, { 16.0f, 16.0f }, { 16.0f, -30.0f });
            });
            ASSERT_TRUE(Eventually(isModified)) << "the knob's drag is an unsaved edit";
            edit = RunOnMessageThread([&] { return mInstance->mController->getParamNormalized(volume); });
        }
        std::map<std::string, std::filesystem::path> files;
        for (const std::string& name : c.named)
        {
            files[name] = FileOf(name);
            if (name != c.loaded)
            {
                ASSERT_TRUE(CtrlClickRow(name));
            }
        }
        if (!loadedNamed)
        {
            ASSERT_TRUE(CtrlClickRow(c.loaded)) << "the loaded preset's row leaves the selection";
        }
        std::vector<std::string> named = c.named;
        std::sort(named.begin(), named.end());
        ASSERT_EQ(LitNames(), named);
        // What stands at the loaded preset's place once the named rows are gone, or before it
        // when that place is just past the end.
        std::vector<std::string> left;
        for (const std::string& row : Rows())
            if (std::find(c.named.begin(), c.named.end(), row) == c.named.end())
                left.push_back(row);
        const auto place = static_cast<std::size_t>(loadedRow) == left.size() ? loadedRow - 1 : loadedRow;
        const std::string atItsPlace = place >= 0 && static_cast<std::size_t>(place) < left.size()
                                           ? left[static_cast<std::size_t>(place)] : std::string();

        AnswerMenusWith("Delete Preset");
        ASSERT_TRUE(RightClickRow(RowIndex(c.named.front())));
        ASSERT_TRUE(Eventually([&] { return Shown("MessagePopup"); })) << "the delete is asked to be confirmed";
        ASSERT_TRUE(Click("MessagePopup Buttons 1")) << "Ok";
        for (const std::string& name : c.named)
            ASSERT_TRUE(Eventually([&] { return !RowsHold(name) && !std::filesystem::exists(files[name]); })) << name;
        WaitForMessageThread();
        ASSERT_NO_FATAL_FAILURE(WaitForTheLoad());
        MenuRunner::SetRunner(nullptr);

        if (loadedNamed)
        {
            EXPECT_TRUE(Eventually([&] { return LoadedPreset() == atItsPlace; }))
                << "loaded " << LoadedPreset() << ", not " << atItsPlace;
            EXPECT_TRUE(Eventually([&] { return LitNames() == std::vector<std::string> { atItsPlace }; }))
                << "lit: " << ::testing::PrintToString(LitNames());
            continue;
        }
        EXPECT_EQ(LoadedPreset(), c.loaded) << "another preset replaced the one played";
        EXPECT_EQ(CurrentRow(), RowIndex(c.loaded)) << "the browser's current row is the loaded preset's";
        if (c.edited)
        {
            EXPECT_TRUE(isModified()) << "the unsaved edit went";
            EXPECT_EQ(RunOnMessageThread([&] { return mInstance->mController->getParamNormalized(volume); }), edit);
            // An edited preset's row is not lit; no other is.
            const std::vector<std::string> lit = LitNames();
            EXPECT_TRUE(lit.empty() || lit == std::vector<std::string> { c.loaded }) << ::testing::PrintToString(lit);
        }
        else
            EXPECT_TRUE(Eventually([&] { return LitNames() == std::vector<std::string> { c.loaded }; }))
                << "lit: " << ::testing::PrintToString(LitNames());
    }
}

// Clear lists every preset again: the row lit is the loaded preset's, found by its file, not the
// row at its place in the filtered list.
TEST_F(EditorResultsListTest, AfterClearTheLitRowIsTheLoadedPresets)
{
    ASSERT_NO_FATAL_FAILURE(OpenBrowser());
    const std::vector<std::string> all = Rows();
    // `name` chosen in a filter list, as its panel chooses it.
    const auto choose = [&](auto list, const char* name) {
        return [&, list, name] {
            RunOnMessageThread([&] {
                (Browser().GetFilterLists().*list).SetSelectedNames({ name }, true);
                Browser().GetActiveFilters().Refresh();
            });
        };
    };
    const struct
    {
        const char* filter;
        std::function<void()> apply;
        std::size_t row;
    } cases[] = {
        { "a search's suggestion",
          [&] {
              ASSERT_TRUE(Type("searchbar", "bell"));
              ASSERT_TRUE(Eventually([&] {
                  return RunOnMessageThread([&] {
                      auto* dialog = Find<Corvell::JuceCorvellLib::SearchResultDialog>("SearchResultDialog");
                      return dialog != nullptr && dialog->IsShown() && !dialog->GetChips().empty();
                  });
              })) << "the search suggests";
              ASSERT_TRUE(RunOnMessageThread([&] {
                  return ClickWhereDrawn(*Find<Corvell::JuceCorvellLib::SearchResultDialog>("SearchResultDialog")->GetChips().front());
              }));
              RunOnMessageThread([&] { Find<Corvell::JuceCorvellLib::TextBox>("searchbar")->GetEditor().setText(""); });
          },
          0 },
        { "a bank", choose(&Corvell::JuceCorvellLib::PresetBrowserFilterLists::banks, "Stage"), 1 },
        { "a type", choose(&Corvell::JuceCorvellLib::PresetBrowserFilterLists::types, "Keys"), 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.filter);
        ASSERT_NO_FATAL_FAILURE(c.apply());
        ASSERT_TRUE(Eventually([&] { return Rows().size() > c.row && Rows().size() < all.size(); }))
            << "filtered: " << ::testing::PrintToString(Rows());
        const std::string loaded = Rows()[c.row];
        ASSERT_NE(all[c.row], loaded) << "another preset stands at its place in the whole list";
        ASSERT_TRUE(ClickRow(loaded));
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == loaded; }));
        ASSERT_TRUE(Eventually([&] { return LitNames() == std::vector<std::string> { loaded }; }))
            << "lit: " << ::testing::PrintToString(LitNames());

        ASSERT_TRUE(RunOnMessageThread([&] {
            auto* strip = Find<Corvell::JuceCorvellLib::ActiveFiltersComponent>("Active Filters");
            const auto* clear = strip != nullptr && strip->GetShownCount() > 0 ? strip->GetEntry(strip->GetShownCount() - 1) : nullptr;
            return clear != nullptr && clear->GetText() == "Clear" && ClickWhereDrawn(*clear);
        })) << "Clear is shown";
        ASSERT_TRUE(Eventually([&] { return Rows().size() == all.size(); })) << "every preset is listed again";
        EXPECT_TRUE(Eventually([&] { return LitNames() == std::vector<std::string> { loaded }; }))
            << "lit: " << ::testing::PrintToString(LitNames());
    }
}

} // namespace
