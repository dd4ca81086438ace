// The browser's results in the product's editor in a window of its own, used with the server's
// pointer as a user would, drawn through OpenGL and in software: after a click on a row, the
// arrow keys step through the rows and load each one, Return loads the selected row, and Escape
// closes the browser; Tab passes the results while the browser is closed.

#include "tests/talvor/gui/SavedUserPresets.h"
#include "tests/talvor/gui_window/EditorWindowTest.h"

#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::PresetsResultList;

// Drives the preset browser's results list with real pointer clicks and with keys handed straight
// to the window's peer, and checks which preset is loaded, which rows are selected and where the
// focus is. SetUp stores extra user presets through the controller's preset manager so that the
// list has rows to step through, and TearDown removes them again. Components and the preset state
// are read on the message thread and copied out, since the test body runs on another thread.
// Effects that may arrive late are polled with Eventually, and rows are matched to loaded presets
// by name.
class EditorResultsWindowTest : public UserPointerWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UserPointerWindowTest::SetUp());
        // A skip in the base returns from the base's SetUp alone and is no fatal failure, so it
        // has to be asked for here before the controller is used.
        if (IsSkipped())
            return;
        // Set before the saving, so that TearDown also cleans up when the saving fails halfway; it
        // stays false after a skip, when there may be no controller to ask.
        mSaved = true;
        ASSERT_NO_FATAL_FAILURE(SaveUserPresets(*mController->GetOwnPresetManager(), kSaved));
        // Clicks are aimed at the components' screen bounds, which hold only once the server has
        // the window there.
        ASSERT_TRUE(WaitForWindowArea());
    }

    void TearDown() override
    {
        // The program's later cases, and its repeats, meet the shipped presets only.
        if (mSaved)
            DeleteSavedUserPresets(*mController->GetOwnPresetManager(), kSaved);
        // The base goes last: the deletion above still needs the controller.
        UserPointerWindowTest::TearDown();
    }

    // Saving and deletion must get the same number.
    static constexpr int kSaved = 20;
    bool mSaved = false;

    /** A key pressed on the window, which the toolkit hands to the component with the focus. */
    void PressKey(int code) const
    {
        // A key that no component takes fails the test, as does a window without a peer.
        ASSERT_TRUE(RunOnMessageThread([&] {
            juce::ComponentPeer* peer = Root().getPeer();
            return peer != nullptr && peer->handleKeyPress(juce::KeyPress(code));
        })) << "key " << code << " not taken";
        // Messages posted by the key are handled before the caller looks at focus or selection.
        WaitForMessageThread();
    }

    /** The row `row` of the results clicked with the server's pointer. */
    void ClickRow(int row)
    {
        // Stays 0 when the list is missing, which the check below turns into a failure instead of
        // a click at a wrong place.
        const int rowHeight = RunOnMessageThread([&] {
            auto* list = dynamic_cast<PresetsResultList*>(Find("PRL Body"));
            return list != nullptr ? list->GetRowHeight() : 0;
        });
        ASSERT_GT(rowHeight, 0);
        // Aims at the row's vertical middle, counted from the top of the list's area: with rows 20
        // high, row 3 gives 3 * 20 + 10 = 70.
        ASSERT_NO_FATAL_FAILURE(
            UserClick(ScreenAreaOf("PRL Body").getTopLeft().translated(60, row * rowHeight + rowHeight / 2)));
    }

    std::string Focused() const
    {
        return RunOnMessageThread([] {
            juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
            return focused != nullptr ? focused->getName().toStdString() : std::string("nothing");
        });
    }

    std::string LoadedPreset() const
    {
        return RunOnMessageThread([&] { return mController->GetOwnPresetManager()->GetCurrentPresetState().mPreset.mId.mName; });
    }

    std::vector<std::string> Rows() const
    {
        // A missing list gives no names, so a caller polling for a row count just keeps waiting.
        return RunOnMessageThread([&] {
            std::vector<std::string> names;
            if (auto* list = dynamic_cast<PresetsResultList*>(Find("PRL Body")))
                for (const auto& row : list->GetRows())
                    names.push_back(row.mName);
            return names;
        });
    }
};

TEST_F(EditorResultsWindowTest, AfterAClickOnARowDownDownUpStepAndLoad)
{
    SCOPED_TRACE(Renderer());
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
    ASSERT_TRUE(Eventually([this] { return Rows().size() == 26; })) << "the browser lists its 26 presets";
    // Taken once the list is complete; the row numbers below index this copy.
    const std::vector<std::string> rows = Rows();
    ASSERT_NO_FATAL_FAILURE(ClickRow(1));
    ASSERT_TRUE(Eventually([&] { return LoadedPreset() == rows[1]; })) << "the click loads " << rows[1] << ", not " << LoadedPreset();
    EXPECT_EQ(Focused(), "PRL Body") << "the click gives the results the keys";

    const struct
    {
        int key;
        // The row expected after the key, not a distance. The steps build on each other from the
        // clicked row 1: 2, 3, then back to 2.
        std::size_t row;
    } steps[] = { { juce::KeyPress::downKey, 2 }, { juce::KeyPress::downKey, 3 }, { juce::KeyPress::upKey, 2 } };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(rows[step.row]);
        ASSERT_NO_FATAL_FAILURE(PressKey(step.key));
        EXPECT_TRUE(Eventually([&] { return LoadedPreset() == rows[step.row]; })) << "loaded " << LoadedPreset();
        // Compares the whole selection, so a step that added its row to the old one would fail
        // too.
        EXPECT_EQ(RunOnMessageThread([&] {
                      auto* list = dynamic_cast<PresetsResultList*>(Find("PRL Body"));
                      return list != nullptr ? list->GetSelectedRows() : std::vector<int>();
                  }),
                  std::vector<int> { static_cast<int>(step.row) })
            << "its row is the one selected";
    }
}

TEST_F(EditorResultsWindowTest, ReturnLoadsTheSelectedRowAndNeverTheFirst)
{
    SCOPED_TRACE(Renderer());
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
    ASSERT_TRUE(Eventually([this] { return Rows().size() == 26; })) << "the browser lists its 26 presets";
    const std::vector<std::string> rows = Rows();
    const auto selected = [&] {
        return RunOnMessageThread([&] {
            auto* list = dynamic_cast<PresetsResultList*>(Find("PRL Body"));
            return list != nullptr ? list->GetSelectedRows() : std::vector<int>();
        });
    };
    // The loaded row is the clicked one plus the Downs, as in 1 + 2 = 3; emptying the selection
    // leaves it at 3.
    const struct
    {
        const char* how;
        int clicked;
        int downs;
        bool deselect; ///< the selection emptied before Return
        int loaded;    ///< the row whose preset is loaded after Return
    } cases[] = {
        { "row 3 clicked", 3, 0, false, 3 },
        { "row 1 clicked, then Down twice", 1, 2, false, 3 },
        { "row 3 clicked, then none selected", 3, 0, true, 3 },
        { "row 5 clicked", 5, 0, false, 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Another row first, so that the case's own load shows.
        ASSERT_NO_FATAL_FAILURE(ClickRow(c.clicked == 1 ? 2 : 1));
        ASSERT_NO_FATAL_FAILURE(ClickRow(c.clicked));
        for (int k = 0; k < c.downs; ++k)
            ASSERT_NO_FATAL_FAILURE(PressKey(juce::KeyPress::downKey));
        const std::size_t at = static_cast<std::size_t>(c.clicked + c.downs);
        // The load from the click or the arrows must be in before Return, or it could be mistaken
        // for Return's doing.
        ASSERT_TRUE(Eventually([&] { return LoadedPreset() == rows[at]; })) << "loaded " << LoadedPreset();
        // Return goes to the component with the focus, so the results must hold it.
        ASSERT_EQ(Focused(), "PRL Body");
        if (c.deselect)
            RunOnMessageThread([&] {
                if (auto* list = dynamic_cast<PresetsResultList*>(Find("PRL Body")))
                    list->SetSelection({}, false);
            });
        // Read after any deselection, so in that case Return must leave the selection empty.
        const std::vector<int> before = selected();

        ASSERT_NO_FATAL_FAILURE(PressKey(juce::KeyPress::returnKey));
        EXPECT_EQ(selected(), before) << "Return keeps the selection";
        EXPECT_TRUE(Eventually([&] { return LoadedPreset() == rows[static_cast<std::size_t>(c.loaded)]; }))
            << "loaded " << LoadedPreset() << ", not " << rows[static_cast<std::size_t>(c.loaded)];
        // No case expects row 0, so its preset here would mean that Return fell back to the top of
        // the list.
        EXPECT_NE(LoadedPreset(), rows[0]) << "the first row's preset";
    }
}

TEST_F(EditorResultsWindowTest, EscapeAfterAClickOnARowClosesTheBrowser)
{
    SCOPED_TRACE(Renderer());
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
    ASSERT_TRUE(Eventually([this] { return Rows().size() == 26; })) << "the browser lists its 26 presets";
    ASSERT_NO_FATAL_FAILURE(ClickRow(2));
    // Escape, too, goes to whatever has the focus.
    ASSERT_TRUE(Eventually([&] { return Focused() == "PRL Body"; })) << "the click gives the results the keys";

    // Sent without PressKey, so whether the key was taken is not asserted; the closing below
    // decides.
    RunOnMessageThread([&] {
        if (juce::ComponentPeer* peer = Root().getPeer())
            peer->handleKeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    });
    EXPECT_TRUE(Eventually([this] { return !Shown("Preset Browser"); })) << "Escape closes the browser";
}

TEST_F(EditorResultsWindowTest, TabPassesTheResultsOnlyWhileTheBrowserIsClosed)
{
    SCOPED_TRACE(Renderer());
    // The closed case must come first: nothing closes the browser between the cases.
    const struct
    {
        bool browserOpen;
        const char* next;
    } cases[] = { { false, "Volume Knob" }, { true, "PRL Body" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.browserOpen ? "browser open" : "browser closed");
        if (c.browserOpen)
        {
            ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
            ASSERT_TRUE(Eventually([this] { return Shown("Preset Browser"); }));
        }
        RunOnMessageThread([&] {
            // Gives Tab a fixed starting point; if the button is missing, the focus check below
            // fails.
            if (juce::Component* learn = Find("MIDI Learn Button"))
                learn->grabKeyboardFocus();
        });
        ASSERT_EQ(Focused(), "MIDI Learn Button");
        ASSERT_NO_FATAL_FAILURE(PressKey(juce::KeyPress::tabKey));
        EXPECT_EQ(Focused(), c.next) << "Tab after MIDI Learn";
    }
}

} // namespace
} // namespace KeystrandTest
