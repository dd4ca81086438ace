// The bridge's editor view tells the AAX host about mouse gestures on parameter-bound widgets.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "wrapperlib/src/VST3/AAXJucedBaseView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DeclarativeUI::IViewControlled;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Corvell::WrapperLib::AAXJucedBaseView;

// Binds a component to the given parameter ids; model updates are ignored because these tests look
// at the binding alone.
struct Widget : SmartComponent, IViewControlled
{
    Widget(TestParameterModel& model, const std::vector<std::int32_t>& ids)
        : SmartComponent("widget"), IViewControlled(&model, ids, this)
    {
    }
    void UpdateViewFromModel(std::int32_t) override {}
};

struct RecordingHost : Corvell::IAAXHost
{
    void HandleParameterMouseEvent(std::int32_t index, std::int32_t kind) override { mEvents.emplace_back(index, kind); }
    std::vector<std::pair<std::int32_t, std::int32_t>> mEvents;
};

class AAXJucedBaseViewTest : public ::testing::Test
{
protected:
    // The internal id has its top bit set, so as a signed value it is negative: 0x80000005 becomes
    // -2147483643. The last widget has a model but an empty id list.
    AAXJucedBaseViewTest()
        : mBound(mModel, {7}), mSecond(mModel, {3, 9}), mInternal(mModel, {static_cast<std::int32_t>(0x80000005u)}),
          mUnbound(mModel, {})
    {
        mContent.setBounds(0, 0, 200, 200);
        // The casts give the braced list a single element type, without which the loop cannot
        // deduce it.
        for (SmartComponent* child : {static_cast<SmartComponent*>(&mBound), static_cast<SmartComponent*>(&mSecond),
                                      static_cast<SmartComponent*>(&mInternal), static_cast<SmartComponent*>(&mUnbound),
                                      &mPlain})
            mContent.addAndMakeVisible(*child);
        // Nested in the bound widget, so a press on it has to be resolved through its parent.
        mBound.addAndMakeVisible(mInsideBound);
    }

    // Declared first: JUCE has to be up before the components are built and stay up until they are
    // destroyed.
    const juce::ScopedJuceInitialiser_GUI mToolkit;
    TestParameterModel mModel;
    SmartComponent mContent {"content"};
    Widget mBound;
    Widget mSecond;
    Widget mInternal;
    Widget mUnbound;
    SmartComponent mPlain {"plain"};
    juce::Component mInsideBound;
};

TEST_F(AAXJucedBaseViewTest, FindsTheParameterOfTheWidgetUnderThePointer)
{
    struct Case
    {
        const char* mName;
        juce::Component* mComponent;
        std::int32_t mExpected;
    };
    // Index 1 of { 3, 9 } makes the widget show parameter 9, which the table below expects.
    mSecond.SelectParamIdx(1);
    const Case cases[] = {
        {"a bound widget", &mBound, 7},
        {"inside a bound widget", &mInsideBound, 7},
        {"the parameter a widget of two shows", &mSecond, 9},
        {"an internal parameter is not the host's", &mInternal, -1},
        {"a binding with nothing bound", &mUnbound, -1},
        {"a plain component", &mPlain, -1},
        {"the content itself", &mContent, -1},
        {"nothing", nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AAXJucedBaseView::FindBoundParameter(c.mComponent, &mContent), c.mExpected) << c.mName;
    // The walk stops at the view's content.
    EXPECT_EQ(AAXJucedBaseView::FindBoundParameter(&mInsideBound, &mInsideBound), -1);
}

TEST_F(AAXJucedBaseViewTest, GesturesReachTheHostOnlyOnceItIsKnown)
{
    // Given up with release() at the end instead of delete.
    auto* view = new AAXJucedBaseView(nullptr, mContent);
    RecordingHost host;
    juce::MouseListener& listener = *view;
    // mAAXHost is not assigned yet, so this press has no receiver; it must return normally and be
    // forgotten, not delivered once the host is set.
    listener.mouseDown(MouseAt(mInsideBound));
    EXPECT_TRUE(host.mEvents.empty()) << "no host yet";

    view->mAAXHost = &host;
    listener.mouseDown(MouseAt(mInsideBound));
    listener.mouseDrag(MouseAt(mInsideBound));
    listener.mouseUp(MouseAt(mInsideBound));
    // These two presses resolve to -1 and must add nothing, which is why the expected list ends
    // with the mouse up.
    listener.mouseDown(MouseAt(mPlain));
    listener.mouseDown(MouseAt(mInternal));
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {7, Corvell::kMouseDown}, {7, Corvell::kMouseDrag}, {7, Corvell::kMouseUp}};
    EXPECT_EQ(host.mEvents, expected);
    view->release();
}

} // namespace
