// The dialog in its own desktop window: shown modally (the pressed button's index, the close
// button, Escape, delivered later from the message loop; nothing once the dialog is gone) and
// non-modally (deleted later on the message thread), with the panel laid over the parent view.
// Needs a display: skipped without one.

#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/graphics_gl/GlxPbuffer.h"

#include "jucecorvelllib/src/dialogs/CorvellDialog.h"
#include "jucecorvelllib/src/dialogs/OkCancelDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::CorvellDialog;
using Corvell::JuceCorvellLib::OkCancelDialog;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

// Results and window deletions arrive through the message loop, so a test has to call this between
// an action and the check of its later effects.
void Pump()
{
    KeystrandTest::RunMessagesFor(50);
}

class CorvellDialogWindowTest : public testing::Test
{
protected:
    // The display check comes first because GTEST_SKIP returns from SetUp: in a skipped run
    // neither JUCE nor the parent view is created, and both optionals stay empty.
    void SetUp() override
    {
        std::string why;
        if (!KeystrandTest::PrepareToolkitWindows(why))
            GTEST_SKIP() << "window tests skipped: " << why;
        mJuce.emplace();
        mParent.emplace("Editor");
        mParent->setSize(500, 400);
    }

    /** A dialog under the parent view, with buttons that record their presses. */
    std::unique_ptr<CorvellDialog> MakeDialog(std::vector<bool> answers)
    {
        // The dialog is made a child of mParent before it is shown, since the transparent panel is
        // expected to cover exactly that view.
        auto dialog = std::make_unique<CorvellDialog>("Dlg", 300, 120, nullptr, false);
        dialog->SetTitle("Pick");
        mParent->addChildComponent(*dialog);
        dialog->UpdateAfterChildrenLoading();
        // Each callback records its own index and gives back its entry of answers. The cast
        // matters: an element of std::vector<bool> is a proxy into the vector, and a captured
        // proxy would refer to storage that is gone once MakeDialog returns.
        for (size_t i = 0; i < answers.size(); ++i)
            dialog->AddButton("b" + std::to_string(i), [this, i, answer = static_cast<bool>(answers[i])](CorvellDialog&) {
                mPressed.push_back(static_cast<int>(i));
                return answer;
            });
        return dialog;
    }

    // Declared before mParent so that it is destroyed after it: components have to go while JUCE
    // is still initialised. Dialogs are locals of the test bodies and go earlier still.
    std::optional<juce::ScopedJuceInitialiser_GUI> mJuce;
    std::optional<SmartComponent> mParent;
    std::vector<int> mPressed;
};

// One dialog is shown four times in a row, so each pass also proves that the previous show was
// fully wound up and that the dialog can open again.
TEST_F(CorvellDialogWindowTest, ModalShowEndsWithThePressedButtonTheCloseButtonOrEscape)
{
    auto dialog = MakeDialog({ false, true });
    dialog->AddTextEditor("name", "Name", "first", 25, 32, [](CorvellDialog&) { return true; });

    struct Case
    {
        const char* mName;
        std::function<void(CorvellDialog&)> mAction;
        int mResult;
    };
    // Button 0 answers false and leaves the dialog open, so only button 1 ends the show, with its
    // index 1. Both ways of closing give -1, while Escape gives 0, the same number as the first
    // button's index.
    const std::vector<Case> cases = {
        // A callback that answers false keeps the dialog open for the next press.
        { "buttons", [](CorvellDialog& d) { d.GetButton(0).triggerClick(); d.GetButton(1).triggerClick(); }, 1 },
        { "close button", [](CorvellDialog& d) { d.GetWindow()->closeButtonPressed(); }, -1 },
        { "close", [](CorvellDialog& d) { d.CloseComponent(); }, -1 },
        { "escape", [](CorvellDialog& d) { d.GetWindow()->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)); }, 0 },
    };
    for (const Case& c : cases)
    {
        mPressed.clear();
        std::vector<int> results;
        // The callback writes to a vector local to this pass, so the result has to be pumped out
        // before the pass ends.
        dialog->Show([&](int result) { results.push_back(result); });
        ASSERT_NE(dialog->GetWindow(), nullptr) << c.mName;
        EXPECT_TRUE(dialog->GetWindow()->isCurrentlyModal()) << c.mName;
        EXPECT_TRUE(dialog->GetTransparentPanel().isVisible()) << c.mName;
        EXPECT_EQ(dialog->GetTransparentPanel().getBounds(), mParent->getLocalBounds()) << c.mName;
        EXPECT_EQ(dialog->GetWindow()->getName(), "Pick");
        Pump();
        // The text differs in each case, so a value left from the previous show could not satisfy
        // the check at the end of the pass.
        dialog->GetTextEditor(0).setText("typed " + juce::String(c.mName));
        c.mAction(*dialog);
        EXPECT_TRUE(results.empty()) << c.mName << ": the result comes from the message loop";
        Pump();
        // Comparing with a one-element vector checks the value and also that the callback ran
        // exactly once.
        EXPECT_EQ(results, std::vector<int>{ c.mResult }) << c.mName;
        EXPECT_EQ(dialog->GetWindow(), nullptr) << c.mName;
        EXPECT_FALSE(dialog->GetTransparentPanel().isVisible()) << c.mName;
        // The typed text stays readable under the editor's name after the window is gone, however
        // the show ended.
        EXPECT_EQ(dialog->GetAttributeValue("name"), std::string("typed ") + c.mName);
    }
}

// Without a modal show there is no result to wait for. The test follows the close signal, which
// comes at once, and the window's deletion, which comes only with the message loop.
TEST_F(CorvellDialogWindowTest, NonModalShowReturnsAtOnceAndGoesOnTheMessageThread)
{
    auto dialog = MakeDialog({ true, true, true });
    dialog->SetModal(false);
    int closeSignals = 0;
    Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
    // The signal is looked up by name and handed over as a type-erased pointer. The any_cast has
    // to name the exact signal type, otherwise it throws; connecting through the pointer reaches
    // the dialog's own signal.
    ASSERT_TRUE(dialog->GetSignal("ButtonClosePressed", entry));
    boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([&] { ++closeSignals; });

    dialog->OpenComponent();
    ASSERT_NE(dialog->GetWindow(), nullptr);
    EXPECT_TRUE(dialog->GetWindow()->isVisible());
    EXPECT_TRUE(dialog->GetWindow()->isAlwaysOnTop()) << "non-modal windows are on top whatever was asked";
    EXPECT_EQ(dialog->getParentComponent(), dialog->GetWindow());
    EXPECT_TRUE(dialog->GetTransparentPanel().isVisible());

    // Button 2 answers true, which would end a modal show; here the window has to stay.
    dialog->GetButton(2).triggerClick();
    Pump();
    EXPECT_EQ(mPressed, std::vector<int>{ 2 }) << "the callback hears the pressed button";
    EXPECT_NE(dialog->GetWindow(), nullptr) << "a callback's answer does not close a non-modal dialog";

    // CloseComponent emits the signal before it returns but leaves the window alive until messages
    // run, so the two checks before Pump and the two after it cannot change places.
    dialog->CloseComponent();
    EXPECT_EQ(closeSignals, 1);
    EXPECT_NE(dialog->GetWindow(), nullptr) << "the window is not deleted inside its own callback";
    Pump();
    EXPECT_EQ(dialog->GetWindow(), nullptr);
    EXPECT_FALSE(dialog->GetTransparentPanel().isVisible());

    // Shown again: Escape hides the window, which then goes the same way.
    dialog->ShowNonModal();
    ASSERT_NE(dialog->GetWindow(), nullptr);
    dialog->GetWindow()->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    Pump();
    EXPECT_EQ(dialog->GetWindow(), nullptr);
}

// The keys go to the text editor, not to the window, so the editor has to pass them on to the
// dialog. Return ends the show with 2 and Escape with 1, unlike the 0 that Escape gives in a plain
// CorvellDialog.
TEST_F(CorvellDialogWindowTest, OkCancelReturnAndEscapeEndTheModalShow)
{
    struct Case
    {
        const char* mText;
        int mKey;
        int mResult;
    };
    const Case cases[] = {
        { "Grand", juce::KeyPress::returnKey, 2 },
        { "Grand", juce::KeyPress::escapeKey, 1 },
    };
    for (const Case& c : cases)
    {
        OkCancelDialog dialog("Rename", "New name", [](CorvellDialog&) { return true; });
        dialog.AddTextInput("name", "Name", "");
        std::vector<int> results;
        dialog.Show([&](int result) { results.push_back(result); });
        juce::TextEditor& editor = dialog.GetTextEditor(0);
        editor.setText(c.mText, true);
        editor.keyPressed(juce::KeyPress(c.mKey));
        Pump();
        EXPECT_EQ(results, std::vector<int>{ c.mResult }) << c.mKey;
        // The typed text is kept after Escape as well as after Return, so the caller has to go by
        // the result to tell whether it was confirmed.
        EXPECT_EQ(dialog.GetAttributeValue("name"), c.mText);
    }
}

TEST_F(CorvellDialogWindowTest, OwnerDeletedWhileTheDialogIsOpenHearsNothing)
{
    // What the owner's callback reaches outlives the owner, so a call after its deletion shows.
    struct Calls
    {
        int mResults = 0;
    };
    // The owner holds the dialog and is its parent too. Members are destroyed in reverse order and
    // before the base class, so mDialog goes first, while mCalls and the component it is a child
    // of still exist.
    struct Owner : SmartComponent
    {
        Owner(std::shared_ptr<Calls> calls) : SmartComponent("Owner"), mCalls(std::move(calls)) {}
        void OnResult(int) { ++mCalls->mResults; }
        std::shared_ptr<Calls> mCalls;
        std::unique_ptr<CorvellDialog> mDialog;
    };
    struct Case
    {
        const char* mName;
        std::function<void(CorvellDialog&)> mBeforeDeletion;
    };
    // The cases differ in how far the show has come when the owner goes: still running, closed
    // through the dialog, or ended directly on the window with result 0 and no button pressed.
    const std::vector<Case> cases = {
        { "open", [](CorvellDialog&) {} },
        // The show has ended but its result is still on the way when the owner goes.
        { "closing", [](CorvellDialog& d) { d.CloseComponent(); } },
        { "button", [](CorvellDialog& d) { d.GetWindow()->exitModalState(0); } },
    };
    for (const Case& c : cases)
    {
        auto calls = std::make_shared<Calls>();
        auto owner = std::make_unique<Owner>(calls);
        owner->setSize(400, 300);
        owner->mDialog = std::make_unique<CorvellDialog>("Dlg", 300, 120, owner.get(), false);
        owner->addChildComponent(*owner->mDialog);
        owner->mDialog->UpdateAfterChildrenLoading();
        owner->mDialog->AddButton("Ok", [](CorvellDialog&) { return true; });
        // A plain pointer, so the callback does not prolong the owner's life and the reset below
        // really destroys it.
        Owner* raw = owner.get();
        owner->mDialog->Show([raw](int result) { raw->OnResult(result); });
        Pump();
        ASSERT_NE(owner->mDialog->GetWindow(), nullptr) << c.mName;
        c.mBeforeDeletion(*owner->mDialog);
        owner.reset();
        // Runs whatever was posted before the deletion; a result still on its way would be counted
        // here.
        Pump();
        EXPECT_EQ(calls->mResults, 0) << c.mName;
        // Deleting an open dialog must also end its modal state, or the toolkit would go on
        // treating a window that is gone as modal.
        EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << c.mName;
    }
}

} // namespace
