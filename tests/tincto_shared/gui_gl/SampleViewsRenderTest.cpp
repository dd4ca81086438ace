#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/displays/FilterScreen_gl/ScreenRenderFixture.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "tincto_shared/gui/TinctoSampleView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using TinctoShared::TinctoSampleView;

const juce::Colour kMarker {0xffff2020};

/** A 64 x 64 sample editor view over a slot of 128 frames swinging between +0.5 and -0.5:
    normalised, the waveform fills the height but for the 5 % margins. Parameter 1 is the start
    position (0.5: the middle column), 2 its continuous twin. */
class SampleViewsRenderTest : public ScreenRenderTest
{
protected:
    std::unique_ptr<TinctoSampleView> MakeView()
    {
        MultiSampleMemory::SampleData sample;
        sample.mChannels = 1;
        sample.mFrames = 128;
        for (int i = 0; i < 128; ++i)
            sample.mLeft.push_back(i % 2 == 0 ? 0.5f : -0.5f);
        mMemory.SetSampleData(0, sample);
        mModel.mParameters[1].mName = "StartPos";
        mModel.mParameters[1].mValue = 0.5f;
        mModel.mParameters[2].mName = "StartPosCont";
        mModel.mParameters[2].mValue = 0.5f;
        auto view = std::make_unique<TinctoSampleView>(
            "Wave", &mModel,
            DeclarativeUI::ParamListDeclaration {TinctoSampleView::RoleNames(), {"start-pos", "start-pos-cont"}, {1, 2}},
            &mMemory, 0, kMarker);
        view->UpdateViewFromModelAll();
        view->GetForeground().SetColour(kCurve);
        Show(*view);
        view->UpdateAfterChildrenLoading();
        // The length and gain reach the view as a new sample does.
        view->OnSampleChanged(0);
        return view;
    }

    MultiSampleMemory mMemory {0, 2};
};

TEST_F(SampleViewsRenderTest, TheWaveformIsFilledInsideItsOutlineWithTheStartMarkerOverIt)
{
    const auto view = MakeView();
    RenderFrame();
    EXPECT_TRUE(view->HasOutline());
    EXPECT_EQ(Pixel(16, 32), kCurve) << "inside the outline: the trim range at full alpha";
    EXPECT_EQ(Pixel(48, 10), kCurve);
    EXPECT_TRUE(IsBlack(Pixel(16, 1))) << "the margin above the waveform";
    EXPECT_TRUE(IsBlack(Pixel(16, 62))) << "the margin below it";
    EXPECT_EQ(Pixel(32, 1), kMarker) << "the start marker runs over the full height";
    EXPECT_EQ(Pixel(32, 32), kMarker);
}

TEST_F(SampleViewsRenderTest, AnEmptiedSlotDrawsNoWaveform)
{
    const auto view = MakeView();
    RenderFrame();
    mMemory.ClearSlot(0);
    RenderFrame();
    EXPECT_FALSE(view->HasOutline());
    EXPECT_TRUE(IsBlack(Pixel(16, 32)));
}

TEST_F(SampleViewsRenderTest, AHorizontalDragMovesTheStartPositionInOneGesture)
{
    const auto view = MakeView();
    RenderFrame();
    PointerRecorder pointer;
    mModel.mEvents.clear();
    view->mouseDown(MouseAt(*view, 10.0f, 30.0f));
    view->mouseDrag(MouseAt(*view, 70.0f, 30.0f));
    EXPECT_NEAR(mModel.mParameters[2].mValue, 0.6f, 1e-6f) << "60 pixels of 600 over the whole window";
    view->mouseDrag(MouseAt(*view, 2000.0f, 30.0f));
    EXPECT_FLOAT_EQ(mModel.mParameters[2].mValue, 1.0f) << "held at the bound";
    view->mouseUp(MouseAt(*view, 2000.0f, 30.0f));
    ASSERT_FALSE(mModel.mEvents.empty());
    EXPECT_EQ(mModel.mEvents.front(), "begin 2");
    EXPECT_EQ(mModel.mEvents.back(), "end 2");
    ASSERT_EQ(pointer.mCalls.size(), 3u);
    EXPECT_EQ(pointer.mCalls[0], "unbounded on");
    EXPECT_EQ(pointer.mCalls[1], "unbounded off");
    EXPECT_EQ(pointer.mCalls[2].rfind("move 32,", 0), 0u) << "back to the start marker: " << pointer.mCalls[2];
}

} // namespace
