// The one place where menus open: a runner set in place of the toolkit sees the menu and its
// options and answers for the user; a widget's menu arrives there with the widget as target.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/widgets/tools/CopyBlockComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::CopyBlockComponent;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using KeystrandTest::ScopedMenuRunner;

// Lists the top level only, as the iterator does not descend into sub-menus unless asked to.
std::vector<std::string> Texts(const juce::PopupMenu& menu)
{
    std::vector<std::string> texts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        texts.push_back(it.getItem().text.toStdString());
    return texts;
}

class MenuRunnerTest : public ::testing::Test
{
protected:
    /** A runner that records what it was shown and answers `answer`. */
    MenuRunner::Runner Answering(int answer)
    {
        // The answer is given before the runner returns, so a test can check its results right
        // after the call that opened the menu. The lambda writes to the fixture and must not be
        // called after it is gone.
        return [this, answer](juce::PopupMenu menu, const juce::PopupMenu::Options& options, MenuRunner::Done done) {
            mShown = Texts(menu);
            mShownTarget = options.getTargetComponent();
            done(answer);
        };
    }

    // Declared first, so that JUCE is up before the other members exist and shuts down after them.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::vector<std::string> mShown;
    juce::Component* mShownTarget = nullptr;
};

TEST_F(MenuRunnerTest, TheRunnerSeesTheMenuAndItsAnswerReachesTheCaller)
{
    struct Case
    {
        const char* mName;
        int mAnswer;
    };
    // A popup menu reports 0 when it is closed without a choice, which is why real items are
    // numbered from 1.
    const Case cases[] = { { "chosen", 2 }, { "dismissed", 0 } };
    for (const Case& c : cases)
    {
        juce::Component target;
        const ScopedMenuRunner runner(Answering(c.mAnswer));
        juce::PopupMenu menu;
        menu.addItem(1, "One");
        menu.addItem(2, "Two");
        // Starts empty, so that a callback that was never called differs from the answer 0.
        std::optional<int> answer;
        MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(&target),
                         [&](int item) { answer = item; });
        EXPECT_EQ(mShown, (std::vector<std::string> { "One", "Two" })) << c.mName;
        EXPECT_EQ(mShownTarget, &target) << c.mName;
        EXPECT_EQ(answer, c.mAnswer) << c.mName;
    }
}

TEST_F(MenuRunnerTest, ACallerWithoutCallbackCanStillBeAnswered)
{
    bool answered = false;
    const ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        // Show gets an empty callback below, yet the runner must receive one it can call. A failed
        // assertion leaves only this lambda; `answered` then stays false and the last check fails
        // too.
        ASSERT_TRUE(static_cast<bool>(done));
        done(1);
        answered = true;
    });
    MenuRunner::Show(juce::PopupMenu(), juce::PopupMenu::Options(), {});
    EXPECT_TRUE(answered);
}

TEST_F(MenuRunnerTest, AWidgetsMenuArrivesWithTheWidgetAsTarget)
{
    CopyBlockComponent copy("Copy", "Layer", 1, 3, false, nullptr, {});
    copy.setBounds(0, 0, 40, 20);
    const ScopedMenuRunner runner(Answering(0));
    copy.mouseDown(KeystrandTest::MouseAt(copy, 5, 5));
    // With 1 and 3 passed to the constructor, the menu offers layers 2 and 3 and leaves out layer
    // 1.
    EXPECT_EQ(mShown, (std::vector<std::string> { "Copy to Layer 2", "Copy to Layer 3" }));
    EXPECT_EQ(mShownTarget, &copy);
}

} // namespace
