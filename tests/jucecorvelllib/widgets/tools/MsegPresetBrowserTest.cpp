/*
 * Builds an MsegPresetBrowser from XML over preset files in a temporary folder and checks
 * scrolling, loading into the selected envelope and the errors of a failed build. Each test writes
 * its presets before it builds, because the build fails unless there are as many preset buttons as
 * presets. Loads are observed through the model's parameter values, the PresetLoaded signal, the
 * recorded undo entries and the popup. The preset roots are static state, so the fixture sets them
 * before each test and clears them afterwards.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/actions/LocalPresetManager.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/tools/MsegPresetBrowser.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

namespace fs = std::filesystem;
using Corvell::JuceCorvellLib::LocalPresetManager;
using Corvell::JuceCorvellLib::MsegPresetBrowser;

std::string PresetText(const std::string& params, int size)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><rootnode><protection flag=\"User\"/><size nb-params=\""
        + std::to_string(size) + "\"/>" + params + "</rootnode>";
}

/** The browser's children: scroll buttons, `slots` slots 50 px apart and `buttons` preset buttons. */
std::string Browser(int slots, int buttons, const std::string& extra = "")
{
    std::string text = R"(<msegpresetbrowser title="B" param="20" x="0" y="0" w="400" h="40" )" + extra + ">"
        + R"(<button title="B_ScrollLeft" x="0" y="0" w="20" h="40"/><button title="B_ScrollRight" x="380" y="0" w="20" h="40"/>)";
    // Slot 1 sits at x 50, slot 2 at 100 and slot 3 at 150, while the preset buttons below all
    // start at x 0. A button seen at 100 has therefore been moved there by the browser.
    for (int k = 1; k <= slots; ++k)
        text += "<smartcomponent title=\"B_Slot" + std::to_string(k) + "\" x=\"" + std::to_string(50 * k)
            + "\" y=\"5\" w=\"40\" h=\"30\"/>";
    for (int k = 1; k <= buttons; ++k)
        text += "<button title=\"B_Preset" + std::to_string(k) + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>";
    return text + "</msegpresetbrowser>";
}

/** A history whose transactions nest: an inner one joins the outer one, as the host's does. */
class NestingUndoSystem : public RecordingUndoSystem
{
public:
    // Only the outermost call reaches the recorder, so the step takes its name and reverse flag
    // from there; those of inner calls are dropped.
    void BeginTransaction(const std::string& name, bool reverse) override
    {
        if (mDepth++ == 0)
            RecordingUndoSystem::BeginTransaction(name, reverse);
    }
    // An end without a begin is ignored and leaves the depth at 0, so it cannot go negative and
    // upset the next begin. The merge flag that counts is the outermost one.
    void EndTransaction(bool merge) override
    {
        if (mDepth > 0 && --mDepth == 0)
            RecordingUndoSystem::EndTransaction(merge);
    }
    int mDepth = 0;
};

// The handler attribute names the browser by its title, which links the two. There is one
// controlled block for each envelope: with target index 0 a load writes parameter 10 and leaves 11
// alone.
constexpr const char* kManager = R"(<localpresetmanager title="Local" extension="lp" path="env" handler="B">
  <controlled-block><controlled param="10"/></controlled-block>
  <controlled-block><controlled param="11"/></controlled-block>
</localpresetmanager>)";

class MsegPresetBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LocalPresetManager::SetRootsOverride(LocalPresetManager::Roots {mData.string(), mSharedRoot.string()});
        Fresh();
        fs::create_directories(mData / "env" / "User");
    }

    /** A new view over two envelope parameters and the target selection. */
    void Fresh()
    {
        // The reset destroys the old view before the new one is constructed; assignment alone
        // would have both alive for a moment. A browser found through the old view must not be
        // used after this.
        mView.reset();
        mView = std::make_unique<PresetActionsView>();
        mView->mModel.AddValue(10, "Env1", 0.9f);
        mView->mModel.AddValue(11, "Env2", 0.9f);
        // 0.5 is the middle of three choices, so step 1. The browser takes that as target index 0
        // by default and as index 1 when built with index-at-zero="1".
        mView->mModel.AddValue(20, "Target", 0.5f, 0.0f, {"Env1", "Env2", "Env3"});
        mView->mBuilder.GetShared().mResourcesFolder = mResources.string();
    }
    void TearDown() override { LocalPresetManager::SetRootsOverride(std::nullopt); }

    void WritePresets(int count)
    {
        // The digit is pasted in as text: P2 holds 0.2, but a tenth preset would hold 0.10, the
        // same value as P1.
        for (int k = 1; k <= count; ++k)
            WriteFile(mData / "env" / "User" / ("P" + std::to_string(k) + ".lp"),
                      PresetText("<param id=\"0\" value=\"0." + std::to_string(k) + "\"/>", 1));
    }

    MsegPresetBrowser& Build(int slots, int buttons, const std::string& extra = "")
    {
        const ViewBuildResult built = mView->Build(Browser(slots, buttons, extra), kManager);
        // Failures are thrown because the ASSERT macros need a function that returns void;
        // GoogleTest reports the exception as a test failure.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto* browser = dynamic_cast<MsegPresetBrowser*>(mView->mBuilder.FindComponent("B"));
        if (browser == nullptr)
            throw std::runtime_error("no browser");
        return *browser;
    }

    void UseUndo(NestingUndoSystem& undo)
    {
        mView->mModel.mUndo = &undo;
        mView->mUndoManager.mUndo = &undo;
        mView->mBuilder.mPresetManager = &mView->mUndoManager;
    }

    // Keep the returned connection in a variable: it disconnects when destroyed, so dropping the
    // result would silence the slot at once. Variables the slot captures by reference must be
    // declared before it, so that they outlive it.
    static boost::signals2::scoped_connection OnPresetLoaded(MsegPresetBrowser& browser, std::function<void()> slot)
    {
        RegistryEntry entry;
        if (!browser.GetSignal("PresetLoaded", entry))
            throw std::runtime_error("no PresetLoaded signal");
        return boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect(std::move(slot));
    }

    static std::vector<std::string> Shown(const MsegPresetBrowser& browser)
    {
        std::vector<std::string> shown;
        for (auto* button : browser.GetPresetButtons())
            if (button->isVisible())
                shown.push_back(button->getName().toStdString() + "@" + std::to_string(button->getX()));
        return shown;
    }

    fs::path mData = MakeTempFolder("mseg-data");
    fs::path mSharedRoot = MakeTempFolder("mseg-shared");
    fs::path mResources = MakeTempFolder("mseg-resources");
    std::unique_ptr<PresetActionsView> mView;
};

TEST_F(MsegPresetBrowserTest, ScrollingMovesTheWindowOfSlots)
{
    WritePresets(8);
    MsegPresetBrowser& browser = Build(3, 8, R"(scroll-step="2")");
    EXPECT_EQ(Shown(browser), (std::vector<std::string> {"B_Preset1@50", "B_Preset2@100", "B_Preset3@150"}));
    EXPECT_FALSE(browser.GetLeftButton()->isEnabled());
    EXPECT_TRUE(browser.GetRightButton()->isEnabled());
    // With 8 presets and 3 slots the largest offset is 8 - 3 = 5. Steps of 2 give 2 and 4, and the
    // third click is held at 5 instead of 6, so the last window is still full.
    std::vector<std::size_t> offsets;
    for (int k = 0; k < 3; ++k)
    {
        browser.onSmartComponentClicked(browser.GetRightButton(), MouseAt(*browser.GetRightButton()));
        offsets.push_back(browser.GetOffset());
    }
    EXPECT_EQ(offsets, (std::vector<std::size_t> {2, 4, 5}));
    EXPECT_FALSE(browser.GetRightButton()->isEnabled());
    EXPECT_EQ(Shown(browser), (std::vector<std::string> {"B_Preset6@50", "B_Preset7@100", "B_Preset8@150"}));
    // Two steps go from 5 to 3 and 1; the third is held at 0.
    browser.ScrollLeft();
    browser.ScrollLeft();
    EXPECT_EQ(browser.GetOffset(), 1u);
    browser.ScrollLeft();
    EXPECT_EQ(browser.GetOffset(), 0u);
    EXPECT_FALSE(browser.GetLeftButton()->isEnabled());
}

TEST_F(MsegPresetBrowserTest, FewerPresetsThanSlotsNeverScroll)
{
    struct Case
    {
        int presets;
        int slots;
    };
    for (const Case c : {Case {3, 3}, Case {2, 4}, Case {0, 2}})
    {
        SCOPED_TRACE(std::to_string(c.presets) + " presets, " + std::to_string(c.slots) + " slots");
        // Presets of the previous case must go: P3 left over from the first case would make three
        // files for two buttons, and the build would fail.
        KeystrandTest::RemoveTestPath(mData / "env" / "User");
        fs::create_directories(mData / "env" / "User");
        WritePresets(c.presets);
        Fresh();
        MsegPresetBrowser& browser = Build(c.slots, c.presets);
        EXPECT_FALSE(browser.GetLeftButton()->isEnabled());
        EXPECT_FALSE(browser.GetRightButton()->isEnabled());
        // The offset must not wrap around below zero.
        browser.ScrollRight();
        EXPECT_EQ(browser.GetOffset(), 0u);
        EXPECT_EQ(Shown(browser).size(), static_cast<std::size_t>(c.presets));
    }
}

TEST_F(MsegPresetBrowserTest, AClickLoadsIntoTheSelectedEnvelopeAsOneStep)
{
    WritePresets(2);
    NestingUndoSystem undo;
    UseUndo(undo);
    MsegPresetBrowser& browser = Build(2, 2);
    int loaded = 0;
    const boost::signals2::scoped_connection connection = OnPresetLoaded(browser, [&] { ++loaded; });

    // Step 1 of the target parameter, not counted from zero: the first envelope.
    browser.UpdateViewFromModel(20);
    EXPECT_EQ(browser.GetTargetIndex(), 0);
    auto* second = browser.GetPresetButtons()[1];
    browser.onSmartComponentClicked(second, MouseAt(*second));
    EXPECT_FLOAT_EQ(mView->mModel.mParameters[10].mValue, 0.2f);
    EXPECT_FLOAT_EQ(mView->mModel.mParameters[11].mValue, 0.9f);
    EXPECT_EQ(loaded, 1);
    // This test history keeps each change as an entry; the transaction closes after them.
    ASSERT_FALSE(undo.mEntries.empty());
    EXPECT_EQ(undo.mEntries.back().mLabel, "MSEG Envelope : Preset Load");
    EXPECT_FALSE(undo.IsInTransaction());
    // The first entry with an empty label is one that emits PresetLoaded when undone. Only its
    // undo function is called here, so the count goes from 1 to 2 without rolling back the whole
    // history.
    const auto step = std::find_if(undo.mEntries.begin(), undo.mEntries.end(),
                                   [](const auto& entry) { return entry.mLabel.empty(); });
    ASSERT_NE(step, undo.mEntries.end());
    step->mUndo();
    EXPECT_EQ(loaded, 2) << "undoing the step tells the envelope again";
}

TEST_F(MsegPresetBrowserTest, ASlotThatThrowsOnTheLoadStillClosesTheStep)
{
    WritePresets(2);
    NestingUndoSystem undo;
    UseUndo(undo);
    MsegPresetBrowser& browser = Build(2, 2);
    // The exception leaves through LoadPreset, so the transaction has to be closed on the way out.
    // A depth of 0 shows that inner begins got their ends too.
    const boost::signals2::scoped_connection connection =
        OnPresetLoaded(browser, [] { throw std::runtime_error("envelope refused"); });
    browser.UpdateViewFromModel(20);
    EXPECT_THROW(browser.LoadPreset(1), std::runtime_error);
    EXPECT_FALSE(undo.IsInTransaction()) << "the next edit would join the load's step";
    EXPECT_EQ(undo.mDepth, 0);
}

TEST_F(MsegPresetBrowserTest, AFailedLoadShowsTheErrorAndEmitsNothing)
{
    WritePresets(1);
    // This file has a param but lacks the protection and size elements that PresetText writes. It
    // still counts as a preset, so the build with two buttons succeeds and the error appears only
    // on loading; index 1 is this second file.
    WriteFile(mData / "env" / "User" / "P2.lp", R"(<rootnode><param id="0" value="0.2"/></rootnode>)");
    MsegPresetBrowser& browser = Build(2, 2, R"(index-at-zero="1")");
    browser.UpdateViewFromModel(20);
    EXPECT_EQ(browser.GetTargetIndex(), 1);
    int loaded = 0;
    const boost::signals2::scoped_connection connection = OnPresetLoaded(browser, [&] { ++loaded; });
    LogCapture log({"Local Preset Manager error"});
    browser.LoadPreset(1);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(mView->mPopup->TitleText(), "Error");
    EXPECT_EQ(mView->mPopup->MessageText(), LocalPresetManager::ErrorMessage(LocalPresetManager::kCorrupted));
    EXPECT_EQ(mView->mPopup->ButtonText(1), "Ok");
    EXPECT_TRUE(mView->mPopup->RunCallback(1));
    EXPECT_EQ(browser.GetOffset(), 0u);
}

TEST_F(MsegPresetBrowserTest, BuildErrors)
{
    WritePresets(2);
    struct Case
    {
        std::string components;
        std::string actions;
        std::string error;
    };
    const std::string noLeft = R"(<msegpresetbrowser title="B" param="20" x="0" y="0" w="400" h="40">)"
                               R"(<button title="B_ScrollRight" x="0" y="0" w="20" h="40"/></msegpresetbrowser>)";
    const std::string noRight = R"(<msegpresetbrowser title="B" param="20" x="0" y="0" w="400" h="40">)"
                                R"(<button title="B_ScrollLeft" x="0" y="0" w="20" h="40"/></msegpresetbrowser>)";
    // The first two cases have no manager either, yet the message names the scroll button, so that
    // check comes first. The last case has three buttons for two presets.
    const Case cases[] = {
        {noLeft, "", "Mseg Preset Browser : No left scroll button defined"},
        {noRight, "", "Mseg Preset Browser : No right scroll button defined"},
        {Browser(2, 2), "", "Mseg Preset Browser : no manager linked."},
        {Browser(2, 3), kManager, "Mseg Preset Browser : Number of buttons and presets don't match."},
    };
    for (const Case& c : cases)
    {
        Fresh();
        const ViewBuildResult built = mView->Build(c.components, c.actions);
        ASSERT_TRUE(built.Failed()) << c.error;
        EXPECT_NE(built.mError.find(c.error), std::string::npos) << built.mError;
    }
}

} // namespace
} // namespace KeystrandTest
