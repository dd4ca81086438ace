// The console's editor commands over the console socket: mouse, click, signal and
// debug_repaint against an editor built from the console fixture's GUI file.

#include "tests/wrapperlib/Remote/ConsoleTestSupport.h"

#include "tests/support/LogCapture.h"
#include "tests/talvor/controller/FakeComponentHandler.h"

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::SmartFilledComponent;
using Corvell::JuceCorvellLib::TextBox;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

/** Counts the presses and releases a component tells its listeners of. */
struct PressCounter : Corvell::JuceCorvellLib::DeclarativeUI::ISmartComponentListener
{
    void onSmartComponentMouseDown(SmartComponent*, const juce::MouseEvent&) override { ++downs; }
    void onSmartComponentMouseUp(SmartComponent*, const juce::MouseEvent&) override { ++ups; }
    int downs = 0;
    int ups = 0;
};

/** The console instance with its editor's GUI built, a host that records its edits, the
    browser's playlists offered and two entries in the filter list. */
class ConsoleEditorTest : public ConsoleInstanceTest
{
protected:
    void SetUp() override
    {
        ConsoleInstanceTest::SetUp();
        if (HasFatalFailure())
            return;
        mBrowser->mOfferPlaylists = true;
        mInstance->mController->setComponentHandler(&mHandler);
        const bool built = RunOnMessageThread([this] { return mController->BuildMainGui(false); });
        ASSERT_NE(Find<SmartComponent>("Waveform Switch"), nullptr)
            << "the fixture's editor was not built (" << built << "): "
            << RunOnMessageThread([this] { return mController->GetSlotGuiErrorText(0); });
        RunOnMessageThread([this] { Find<SmartFilledComponent>("Types Filter")->SetEntries({ "Keys", "Pads" }, 0, true); });
        mHandler.mCalls.clear();
    }

    void TearDown() override
    {
        if (mInstance != nullptr)
        {
            RunOnMessageThread([this] { mController->ReleaseMainGui(); });
            mInstance->mController->setComponentHandler(nullptr);
        }
        ConsoleInstanceTest::TearDown();
    }

    template <typename Widget>
    Widget* Find(const std::string& name) const
    {
        return RunOnMessageThread([this, &name] {
            auto* builder = mController->GetJucedUIBuilder();
            return builder != nullptr ? dynamic_cast<Widget*>(builder->FindComponent(name)) : nullptr;
        });
    }

    SmartComponent* Entry(size_t index) const
    {
        return RunOnMessageThread([this, index]() -> SmartComponent* {
            return Find<SmartFilledComponent>("Types Filter")->GetEntry(index);
        });
    }

    Corvell::WrapperLib::JucedBaseView* View() const
    {
        return RunOnMessageThread([this] { return mController->GetRootViewComponent()->GetBaseView(); });
    }

    FakeComponentHandler mHandler;
};

struct ReplyCase
{
    const char* label;
    std::string line;
    std::string reply;
};

class ConsoleEditorReplyTest : public ConsoleEditorTest, public testing::WithParamInterface<ReplyCase>
{
};

TEST_P(ConsoleEditorReplyTest, RepliesWithTheCommandsOwnText)
{
    EXPECT_EQ(Send(GetParam().line), GetParam().reply);
}

// The three spellings of a missing component belong to the mouse, the click and the click
// variants in that order.
INSTANTIATE_TEST_SUITE_P(
    Replies, ConsoleEditorReplyTest,
    testing::Values(
        ReplyCase { "MouseDown", "mouse down \"Plain Switch\"", "Simulated down" },
        ReplyCase { "MouseUp", "mouse up \"Plain Switch\"", "Simulated up" },
        ReplyCase { "MouseHover", "mouse hover true \"Plain Switch\"", "Simulated hover" },
        ReplyCase { "MouseUnknownAction", "mouse press \"Plain Switch\"", "Error:  Action not found press" },
        ReplyCase { "MouseMissingComponentWins", "mouse press Nothing", "Error: Component doesn't exist Nothing" },
        ReplyCase { "MouseHoverWithoutName", "mouse hover true",
                    "Error: incorrect number of arguments in command 'mouse'.\n" },
        ReplyCase { "MouseDownWithHoverCount", "mouse down a b",
                    "Error: incorrect number of arguments in command 'mouse'.\n" },
        ReplyCase { "MouseAlone", "mouse", "Error: incorrect number of arguments in command 'mouse'.\n" },
        ReplyCase { "ClickAlone", "click", "Error: incorrect number of arguments in command 'click'.\n" },
        ReplyCase { "ClickTwoNames", "click \"Plain Switch\" more",
                    "Error: incorrect number of arguments in command 'click'.\n" },
        ReplyCase { "ClickMissing", "click Nothing", "Error: Component doesn't exists " },
        ReplyCase { "ClickButton", "click \"Plain Switch\"", "MouseClick Plain Switch" },
        ReplyCase { "PlaylistWithoutIndex", "click playlist",
                    "Error: incorrect number of arguments in command 'playlist'" },
        ReplyCase { "PlaylistTwoDigits", "click playlist 10", "Error, should be a number between 0-9" },
        ReplyCase { "PlaylistLetter", "click playlist x", "Error: Wrong index" },
        ReplyCase { "PlaylistEmpty", "click playlist \"\"", "Error: Wrong index" },
        ReplyCase { "SmartFilledArguments", "click smartfilled \"Types Filter\"",
                    "Error: incorrect number of arguments in command 'smartfilled'.\n" },
        ReplyCase { "SmartFilledMissing", "click smartfilled Nothing 0", "Error: Component Nothing doesn't exists" },
        ReplyCase { "SmartFilledWrongKind", "click smartfilled \"Name Box\" 0",
                    "Error: Component Name Box doesn't exists" },
        ReplyCase { "SmartFilledBadIndex", "click smartfilled \"Types Filter\" x", "Error: Wrong indexx" },
        ReplyCase { "SmartFilledNegative", "click smartfilled \"Types Filter\" -1", "Error: Component doesn't exists " },
        ReplyCase { "SmartFilledPastTheEntries", "click smartfilled \"Types Filter\" 99",
                    "Error: Component doesn't exists " },
        ReplyCase { "ChildArguments", "click smartfilledchild \"Types Filter\" 0 1",
                    "Error: incorrect number of arguments in command 'smartfilledchild'.\n" },
        ReplyCase { "ChildMissing", "click smartfilledchild Nothing 0", "Error: Component Nothing doesn't exists" },
        ReplyCase { "ChildBadIndex", "click smartfilledchild \"Types Filter\" x", "Error: Wrong index x" },
        ReplyCase { "ChildPastTheEntries", "click smartfilledchild \"Types Filter\" 99", "Error: Component not found" },
        ReplyCase { "ChildNegative", "click smartfilledchild \"Types Filter\" -1", "Error: Component not found" },
        ReplyCase { "ChildOfAnEntryWithoutChildren", "click smartfilledchild \"Types Filter\" 0",
                    "Error: Component doesn't exists " },
        ReplyCase { "TextBoxArguments", "click textbox \"Name Box\"",
                    "Error: incorrect number of arguments in command 'textbox'.\n" },
        ReplyCase { "TextBoxWrongKind", "click textbox \"Plain Switch\" hello",
                    "Error: Component Plain Switch doesn't exists" },
        ReplyCase { "SignalArguments", "signal SwitchOn", "Error: incorrect number of arguments in command 'signal'.\n" },
        ReplyCase { "SignalMissingComponent", "signal SwitchOn Nothing", "Error while sending signal : Nothing" },
        ReplyCase { "SignalUnknownSlot", "signal NoSuchSlot \"Plain Switch\"", "Error" },
        ReplyCase { "SignalWithArguments", "signal \"ChangeToggleState(1)\" \"Plain Switch\"",
                    "ChangeToggleState(1)Plain Switch" },
        ReplyCase { "DebugRepaint", "debug_repaint 1", "" }),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ConsoleInstanceTest, EditorCommandsWithoutAnEditor)
{
    const std::vector<std::pair<std::string, std::string>> cases {
        { "click \"Plain Switch\"", "Error: UIBuilder not ready yet" },
        { "click playlist 10", "Error: UIBuilder not ready yet" },
        { "click textbox a", "Error: UIBuilder not ready yet" },
        { "mouse down \"Plain Switch\"", "Error: Component doesn't exist Plain Switch" },
        { "mouse down", "Error: incorrect number of arguments in command 'mouse'.\n" },
        { "signal SwitchOn \"Plain Switch\"", "Error: BaseController or UIBuilder not ready yet" },
        { "signal SwitchOn", "Error: incorrect number of arguments in command 'signal'.\n" },
        { "debug_repaint 1", "" },
    };
    for (const auto& [line, reply] : cases)
        EXPECT_EQ(Send(line), reply) << line;
}

TEST_F(ConsoleEditorTest, ClickTogglesTheBoundParameterThroughTheHost)
{
    ASSERT_EQ(Send("get Waveform"), "Waveform: 0.000000(0.000000)\n");
    EXPECT_EQ(Send("click \"Waveform Switch\""), "MouseClick Waveform Switch");
    EXPECT_EQ(Send("get Waveform"), "Waveform: 2.000000(1.000000)\n");
    const auto calls = RunOnMessageThread([this] { return mHandler.mCalls; });
    const auto performs = mHandler.Of("perform");
    ASSERT_EQ(performs.size(), 1u);
    EXPECT_EQ(performs[0].mValue, 1.0);
    EXPECT_EQ(calls, (std::vector<FakeComponentHandler::Call> { { "begin", performs[0].mId, 0.0 },
                                                               performs[0],
                                                               { "end", performs[0].mId, 0.0 } }));
    EXPECT_FALSE(RunOnMessageThread([this] { return Find<SmartComponent>("Waveform Switch")->IsHovered(); }))
        << "the click leaves no hover behind";

    EXPECT_EQ(Send("click \"Waveform Switch\""), "MouseClick Waveform Switch");
    EXPECT_EQ(Send("get Waveform"), "Waveform: 0.000000(0.000000)\n");
}

TEST_F(ConsoleEditorTest, MouseDownAndUpReachThePressHandlingOnce)
{
    auto* button = Find<Button>("Plain Switch");
    PressCounter counter;
    RunOnMessageThread([&] { button->AddListener(&counter); });
    EXPECT_EQ(Send("mouse down \"Plain Switch\""), "Simulated down");
    EXPECT_EQ(RunOnMessageThread([&] { return std::pair(counter.downs, counter.ups); }), std::pair(1, 0));
    EXPECT_EQ(Send("mouse up \"Plain Switch\""), "Simulated up");
    EXPECT_EQ(RunOnMessageThread([&] { return std::pair(counter.downs, counter.ups); }), std::pair(1, 1));
    EXPECT_EQ(Send("mouse press \"Plain Switch\""), "Error:  Action not found press");
    EXPECT_EQ(RunOnMessageThread([&] { return std::pair(counter.downs, counter.ups); }), std::pair(1, 1));
    RunOnMessageThread([&] { button->RemoveListener(&counter); });
}

TEST_F(ConsoleEditorTest, HoverIsSetOnlyByTrue)
{
    auto* button = Find<Button>("Plain Switch");
    auto hovered = [&] { return RunOnMessageThread([&] { return button->IsHovered(); }); };
    EXPECT_EQ(Send("mouse hover true \"Plain Switch\""), "Simulated hover");
    EXPECT_TRUE(hovered());
    EXPECT_EQ(Send("mouse hover yes \"Plain Switch\""), "Simulated hover");
    EXPECT_FALSE(hovered());
    Send("mouse hover true \"Plain Switch\"");
    EXPECT_EQ(Send("mouse hover false \"Plain Switch\""), "Simulated hover");
    EXPECT_FALSE(hovered());
}

TEST_F(ConsoleEditorTest, SignalTwiceCallsTheSlotTwiceAndLeavesNoConnection)
{
    auto* button = Find<Button>("Plain Switch");
    auto* console = mController->GetRemoteController();
    auto state = [&] {
        return RunOnMessageThread([&] { return std::pair(button->GetToggleState(), console->GetConnectionTable().size()); });
    };
    const size_t connections = state().second;
    EXPECT_EQ(Send("signal InverseToggleState \"Plain Switch\""), "InverseToggleStatePlain Switch");
    EXPECT_EQ(state(), std::pair(true, connections));
    EXPECT_EQ(Send("signal InverseToggleState \"Plain Switch\""), "InverseToggleStatePlain Switch");
    EXPECT_EQ(state(), std::pair(false, connections));
}

TEST_F(ConsoleEditorTest, SignalToAnUnknownSlotLogsBothErrors)
{
    LogCapture log({ "gui error" });
    EXPECT_EQ(Send("signal NoSuchSlot \"Plain Switch\""), "Error");
    EXPECT_TRUE(log.HasLine("gui", "error", "RemoteController - Couldn't connect signal __Internal_PreActionvoid"))
        << log.AllLines();
    EXPECT_TRUE(log.HasLine("gui", "error", "RemoteController - Couldn't send signal to : Plain Switch"))
        << log.AllLines();
}

TEST_F(ConsoleEditorTest, PlaylistClickSelectsByIndex)
{
    RunOnMessageThread([this] {
        for (int i = 0; i < 5; ++i)
            mBrowser->mPlaylists.mPlaylists.push_back({ "Gig " + std::to_string(i), i });
    });
    EXPECT_EQ(Send("click playlist 3"), "Selected playlist 3");
    EXPECT_EQ(RunOnMessageThread([this] { return mBrowser->mPlaylists.mSelected; }), std::vector<std::string> { "Gig 3" });
    EXPECT_EQ(Send("click playlist 9"), "Selected playlist 9") << "a playlist the menu does not list selects nothing";
    EXPECT_EQ(RunOnMessageThread([this] { return mBrowser->mPlaylists.mSelected; }), std::vector<std::string> { "Gig 3" });
}

TEST_F(ConsoleEditorTest, PlaylistClickNeedsThePlaylistsMenu)
{
    // The same view with a button under the menu's title; the fixture file is put back after.
    const std::filesystem::path file = std::filesystem::path(mController->GetGuiXmlPath()).parent_path() / "console_view.xml";
    std::string original;
    {
        std::ifstream in(file, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string menu = "<playlistsmenu title=\"Playlist Titles\"";
    const size_t at = original.find(menu);
    ASSERT_NE(at, std::string::npos);
    std::string changed = original;
    changed.replace(at, menu.size(), "<button title=\"Playlist Titles\"");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << changed;
    RunOnMessageThread([this] { mController->BuildMainGui(false); });
    std::ofstream(file, std::ios::binary | std::ios::trunc) << original;

    ASSERT_NE(Find<Button>("Playlist Titles"), nullptr);
    EXPECT_EQ(Send("click playlist 1"), "Error: Couldn't get [Playlist Titles] (playlistsmenu) component ");
}

TEST_F(ConsoleEditorTest, SmartFilledClicksTheEntryAtTheIndex)
{
    SmartComponent* second = Entry(1);
    ASSERT_NE(second, nullptr);
    const size_t count = RunOnMessageThread([this] { return Find<SmartFilledComponent>("Types Filter")->GetEntryCount(); });
    EXPECT_EQ(Send("click smartfilled \"Types Filter\" " + std::to_string(count)), "Error: Component doesn't exists ");

    const std::string name = RunOnMessageThread([second] { return second->getName().toStdString(); });
    EXPECT_EQ(Send("click smartfilled \"Types Filter\" 1"), "MouseClick " + name);
    EXPECT_EQ(RunOnMessageThread([this] { return Find<SmartFilledComponent>("Types Filter")->GetSelectedNames(); }),
              std::vector<std::string> { "Pads" });
}

TEST_F(ConsoleEditorTest, SmartFilledChildClicksTheEntrysFirstChild)
{
    Button* child = RunOnMessageThread([this] {
        auto button = std::make_unique<Button>("Pads Star", true);
        Button* raw = button.get();
        Entry(1)->AddOwnedChild(std::move(button));
        return raw;
    });
    EXPECT_EQ(Send("click smartfilledchild \"Types Filter\" 1"), "MouseClick Pads Star");
    EXPECT_TRUE(RunOnMessageThread([child] { return child->GetToggleState(); }));
}

TEST_F(ConsoleEditorTest, TextBoxTakesEvenABlankText)
{
    EXPECT_EQ(Send("click textbox \"Name Box\" \" \""), "Name Box");
    EXPECT_EQ(RunOnMessageThread([this] { return Find<TextBox>("Name Box")->GetText(); }), " ");
    EXPECT_EQ(Send("click textbox \"Name Box\" \"Grand Hall\""), "Name Box");
    EXPECT_EQ(RunOnMessageThread([this] { return Find<TextBox>("Name Box")->GetText(); }), "Grand Hall");
}

TEST_F(ConsoleEditorTest, DebugRepaintSwitchesTheRepaintZones)
{
    auto* view = View();
    ASSERT_NE(view, nullptr);
    auto shown = [&] {
        return RunOnMessageThread([&] {
            return std::pair(view->GetShowRepaintZones(), mController->GetRootViewComponent()->GetRepaintFlash());
        });
    };
    EXPECT_EQ(Send("debug_repaint 1"), "");
    EXPECT_EQ(shown(), std::pair(true, true));
    EXPECT_EQ(Send("debug_repaint 0"), "");
    EXPECT_EQ(shown(), std::pair(false, false));
    Send("debug_repaint 1");
    EXPECT_EQ(Send("debug_repaint true"), "");
    EXPECT_EQ(shown(), std::pair(false, false)) << "only \"1\" switches them on";
}

} // namespace
