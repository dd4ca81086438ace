/*
 * Feeds mouse events to a tooltip manager, partly through the components and partly by calling its
 * listener methods, and checks which component it follows. A subclass replaces the display step
 * with a list of names, while a real bubble is attached so that hiding and fading can be observed.
 * Entering, clicking or dragging selects the current component; the repeating timer shows it again
 * until it is left, ended or deleted.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"
#include "jucecorvelllib/src/widgets/text/Tooltip.h"
#include "jucecorvelllib/src/widgets/text/TooltipManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

/** Records what it is asked to show. */
class RecordingTips : public TooltipManager<SmartComponent>
{
public:
    using TooltipManager::TooltipManager;
    // Stores the name in place of showing a bubble, so the list gives both the order and the
    // number of requests.
    void ShowTooltip(SmartComponent* item) override { mShown.push_back(item->getName().toStdString()); }
    std::vector<std::string> mShown;
};

using KeystrandTest::MouseAt;

// Both components have the same bounds, which is harmless because the events are sent to a chosen
// component and not found by position.
class TooltipManagerTest : public testing::Test
{
protected:
    TooltipManagerTest()
    {
        mView.setSize(200, 100);
        for (SmartComponent* c : { &mKnob, &mButton })
        {
            mView.addAndMakeVisible(*c);
            c->setBounds(10, 10, 20, 20);
            mTips.AddComponent(*c, *c);
        }
        mView.addChildComponent(mBubble);
        mBubble.setVisible(true);
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    SmartComponent mView { "view" };
    SmartComponent mKnob { "knob" };
    SmartComponent mButton { "button" };
    Tooltip mBubble;
    // Declared last, so it is destroyed first, while the bubble and the components it was given
    // still exist.
    RecordingTips mTips { &mBubble };
};

TEST_F(TooltipManagerTest, AComponentIsAddedOnceAndFollowedWhileTheMouseIsOnIt)
{
    mTips.AddComponent(mKnob, mKnob);
    EXPECT_EQ(mKnob.GetListeners().count(&mTips), 1u);
    mKnob.mouseEnter(MouseAt(mKnob));
    EXPECT_EQ(mTips.mShown, std::vector<std::string> { "knob" }) << "once, although added twice";
    EXPECT_EQ(mTips.GetCurrentComponent(), &mKnob);
    EXPECT_TRUE(mTips.isTimerRunning()) << "shown again every 50 ms";
    mTips.timerCallback();
    EXPECT_EQ(mTips.mShown, (std::vector<std::string> { "knob", "knob" }));

    // Read before the exit, so the expiry is at least this time plus 50 however slowly the test
    // runs.
    const juce::uint32 before = juce::Time::getMillisecondCounter();
    mKnob.mouseExit(MouseAt(mKnob));
    EXPECT_EQ(mTips.GetCurrentComponent(), nullptr);
    EXPECT_FALSE(mTips.isTimerRunning());
    EXPECT_GE(mBubble.GetExpiry(), before + 50) << "the bubble fades out 50 ms later";
    EXPECT_TRUE(mBubble.isTimerRunning());
    // Sleeping 60 ms passes the 50 ms expiry; the callback is then made by hand since no message
    // loop runs here.
    juce::Thread::sleep(60);
    mBubble.timerCallback();
    EXPECT_FALSE(mBubble.isVisible()) << "the display hides it";
}

TEST_F(TooltipManagerTest, AClickShowsAtOnceExceptOnAComboBoxWhichEndsTheTooltip)
{
    KeystrandTest::TestParameterModel model;
    model.mParameters[3].mName = "Mode";
    model.mParameters[3].mItems = { "a", "b" };
    Combobox combo("combo", &model, { 3 });
    mView.addAndMakeVisible(combo);
    mTips.AddComponent(combo, combo);

    // Gives the manager a current component first, so the click on the combo box has a tooltip to
    // end.
    mButton.mouseEnter(MouseAt(mButton));
    mTips.onSmartComponentClicked(&combo, MouseAt(combo));
    EXPECT_EQ(mTips.GetCurrentComponent(), nullptr);
    EXPECT_FALSE(mBubble.isVisible()) << "at once, without fading";

    mTips.mShown.clear();
    mTips.onSmartComponentClicked(&mKnob, MouseAt(mKnob));
    EXPECT_EQ(mTips.mShown, std::vector<std::string> { "knob" });
    EXPECT_EQ(mTips.GetCurrentComponent(), &mKnob);
    mTips.EndTooltip(50);
    // The combo box is a local that goes before the fixture's view, so it is taken out of the view
    // first.
    mView.removeChildComponent(&combo);
}

TEST_F(TooltipManagerTest, ADragStartsFollowingOnlyOnceAndADeletedComponentIsForgotten)
{
    mTips.onSmartComponentMouseDrag(&mKnob, MouseAt(mKnob));
    EXPECT_EQ(mTips.GetCurrentComponent(), &mKnob);
    EXPECT_TRUE(mTips.mShown.empty()) << "a drag waits for the timer";
    // While the timer runs, a drag on another component does not take over.
    mTips.onSmartComponentMouseDrag(&mButton, MouseAt(mButton));
    EXPECT_EQ(mTips.GetCurrentComponent(), &mKnob) << "the timer already runs";

    auto gone = std::make_unique<SmartComponent>("gone");
    mTips.AddComponent(*gone, *gone);
    mTips.onSmartComponentMouseEnter(gone.get(), MouseAt(*gone));
    // Deleting the current component must clear the pointer and stop the timer; otherwise the next
    // callback would use a destroyed object.
    gone.reset();
    EXPECT_EQ(mTips.GetCurrentComponent(), nullptr);
    EXPECT_FALSE(mTips.isTimerRunning());
}

TEST_F(TooltipManagerTest, ACurrentComponentMissingFromTheItemsIsLogged)
{
    KeystrandTest::LogCapture log({ "gui error" });
    // Not passed to AddComponent, so the manager follows it but has no item to show for it.
    SmartComponent stranger("stranger");
    mTips.onSmartComponentMouseEnter(&stranger, MouseAt(stranger));
    EXPECT_TRUE(mTips.mShown.empty());
    EXPECT_EQ(log.Count("Component stranger not found in map, should never happen"), 1u) << log.AllLines();
    EXPECT_TRUE(mTips.isTimerRunning());
    // The timer still follows the local component, so the tooltip is ended before that component
    // is destroyed.
    mTips.EndTooltip(50);
}

} // namespace
