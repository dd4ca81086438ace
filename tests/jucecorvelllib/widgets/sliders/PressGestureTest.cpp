/*
 * Sends a press, a drag and a release to faders of several types and to a plain slider, then
 * checks the calls the host received for parameter 1. The press may write a value at once, on
 * types that jump to the pointer, or leave it alone. In both cases the gesture has to open before
 * the first write and close after the last.
 */
#include "tests/jucecorvelllib/widgets/sliders/FeatureTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;

class PressGestureTest : public FeatureFixture
{
protected:
    /** The gesture calls and writes the host saw for parameter `id`, in order. */
    std::vector<std::string> HostCallsOf(int id) const
    {
        // The id is matched as a whole word: the event either equals "begin 1" or goes on with a
        // space, as in "perform 1 0.900000". A bare prefix test would also take "begin 10" for
        // parameter 1.
        const std::string key = " " + std::to_string(id);
        std::vector<std::string> calls;
        for (const std::string& event : mBench.mModel.mEvents)
            for (const char* kind : {"begin", "end", "perform", "quiet"})
                if (event == kind + key || event.rfind(kind + key + " ", 0) == 0)
                    calls.push_back(kind);
        return calls;
    }
};

// A host recording automation must see the touch before the first value of a press,
// also when a feature jumps the value to the pointer on the press.
TEST_F(PressGestureTest, EveryWriteOfAPressAndDragLiesInsideOneGesture)
{
    struct Row
    {
        const char* xml;
        bool jumps;
    };
    const Row rows[] = {
        {R"(<slider type="fader" param="1" fader-size="10"/>)", true},
        {R"(<slider type="fader" param="1" fader-size="10" reverse="1"/>)", true},
        {R"(<slider type="faderfeedback" param="1" fader-size="10"/>)", true},
        {R"(<slider type="ghostfader" param="1" fader-size="10"/>)", true},
        {R"(<slider type="magneticfader" param="1" fader-size="10">
              <zone from="0" to="1" val-from="0" val-to="1"/></slider>)", true},
        {R"(<slider type="randomfader" param="1" fader-size="10"/>)", true},
        {R"(<slider type="constrainedfader" param="1" fader-size="10">
              <multiple_params param="2" title="constrain-lower"/></slider>)", true},
        {R"(<slider type="fader" param="1" fader-size="10" jump-to-mouse="0"/>)", false},
        {R"(<slider param="1"/>)", false},
    };
    for (const Row& row : rows)
    {
        // The row before moved the value. Starting at 0.5 puts the cursor in the middle again,
        // away from the press at y = 20.
        mBench.mModel.mParameters[1].mValue = 0.5f;
        const auto slider = Create(row.xml);
        // Drops anything recorded while the slider was built, so that the first call seen belongs
        // to the press.
        mBench.mModel.mEvents.clear();

        // The cursor sits at y = 100; the press lands well above it.
        slider->mouseDown(At(*slider, 20, 20, LeftButton()));
        // Read before the drag moves the value on. A jump gives 1 - 20 / 200 = 0.9 over the full
        // height, and since this is the shown value, the reversed row expects 0.9 too.
        const float afterPress = slider->GetShownValueOf(1);
        slider->mouseDrag(At(*slider, 20, 10, LeftButton(), true));
        slider->mouseUp(At(*slider, 20, 10, {}, true));

        if (row.jumps)
            EXPECT_NEAR(afterPress, 0.9f, 1e-4f) << row.xml;
        else
            EXPECT_NEAR(afterPress, 0.5f, 1e-4f) << row.xml;
        const std::vector<std::string> calls = HostCallsOf(1);
        // The least complete sequence is begin, one write, end. Stopping here also keeps front()
        // and back() off an empty list.
        ASSERT_GE(calls.size(), 3u) << row.xml << ::testing::PrintToString(mBench.mModel.mEvents);
        EXPECT_EQ(calls.front(), "begin") << row.xml << ::testing::PrintToString(calls);
        EXPECT_EQ(calls.back(), "end") << row.xml << ::testing::PrintToString(calls);
        // Skips the first and last call, so a second begin or an early end in the middle fails the
        // row.
        for (std::size_t i = 1; i + 1 < calls.size(); ++i)
            EXPECT_TRUE(calls[i] == "perform" || calls[i] == "quiet")
                << row.xml << " call " << i << ": " << ::testing::PrintToString(calls);
    }
}

} // namespace
