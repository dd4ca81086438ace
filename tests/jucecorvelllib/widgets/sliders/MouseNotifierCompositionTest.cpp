#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;

/** Main parameter 1 (at 0.5, default 0.2), the feature's second parameter 2 (at 0.1). */
class MouseNotifierCompositionTest : public testing::Test
{
protected:
    MouseNotifierCompositionTest() { mBench.mModel.mParameters[2].mValue = 0.1f; }

    static juce::ModifierKeys LeftButton() { return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier); }
    static juce::MouseEvent At(ISlider& slider, float y, juce::ModifierKeys mods = LeftButton())
    {
        return MouseWith(slider, 20.0f, y, mods);
    }
    std::vector<std::string> TakeEvents() { return mBench.TakeEvents(); }
    static long Count(const std::vector<std::string>& events, const std::string& event)
    {
        return std::count(events.begin(), events.end(), event);
    }

    FeatureBench mBench;
};

/** The nine views, each with what it needs to be built without images. */
struct ViewRow
{
    const char* element;
    const char* attributes;
    bool reversed;        // the view shows its values mirrored by default
    bool pressToFeatures; // a press in the middle reaches the features
};
const ViewRow kViews[] = {
    {"slider", "", false, true},
    {"softbar", "", false, true},
    {"softknob", "", false, true},
    {"softimageknob", R"(center-image="NO_IMAGE")", false, true},
    {"slidingknob", R"(image="NO_IMAGE")", false, true},
    {"imageslider", R"(image="NO_IMAGE" image-nb="1")", false, true},
    // A press on the text belongs to the text slider alone.
    {"textslider", "", false, false},
    {"imagetextslider", R"(image="NO_IMAGE" image-nb="1")", false, true},
    // A rising curve is drawn mirrored: the held flag arrives through the shown values.
    {"curveslopeslider", "", true, true},
};

std::string Element(const ViewRow& view, const std::string& type, const std::string& children)
{
    return std::string("<") + view.element + " type=\"" + type + "\" param=\"1\" " + view.attributes + ">" + children
         + "</" + view.element + ">";
}

TEST_F(MouseNotifierCompositionTest, ClosingTheEditorBetweenPressAndReleaseFinishesThePress)
{
    struct Row
    {
        const char* type;
        const char* title;
        float second; // parameter 2 after the slider closed mid-drag
    };
    const Row rows[] = {
        {"mousedownparam", "mouse-down-param", 0.0f}, // no longer held
        {"mouseupnotifier", "secondary", -1.0f},      // -1: the main value the drag left
    };
    for (const Row& row : rows)
    {
        mBench.mModel.mParameters[1].mValue = 0.5f;
        mBench.mModel.mParameters[2].mValue = 0.1f;
        auto slider = mBench.Create(
            Element(kViews[0], row.type, std::string(R"(<multiple_params param="2" title=")") + row.title + R"("/>)"));
        TakeEvents();
        slider->mouseDown(At(*slider, 100.0f));
        slider->mouseDrag(At(*slider, 50.0f));
        const float dragged = mBench.Value(1);
        EXPECT_NE(dragged, 0.5f) << row.type;
        slider.reset();
        EXPECT_FLOAT_EQ(mBench.Value(2), row.second < 0.0f ? dragged : row.second) << row.type;
        const std::vector<std::string> events = TakeEvents();
        EXPECT_EQ(Count(events, "begin 1"), 1) << row.type;
        EXPECT_EQ(Count(events, "end 1"), 1) << row.type << ": the gesture is closed once";
    }

    // Released before closing: closing writes nothing more.
    for (const Row& row : rows)
    {
        auto slider = mBench.Create(
            Element(kViews[0], row.type, std::string(R"(<multiple_params param="2" title=")") + row.title + R"("/>)"));
        slider->mouseDown(At(*slider, 100.0f));
        slider->mouseUp(At(*slider, 100.0f, {}));
        TakeEvents();
        mBench.mModel.mParameters[2].mValue = 0.7f;
        slider.reset();
        EXPECT_FLOAT_EQ(mBench.Value(2), 0.7f) << row.type;
        EXPECT_TRUE(TakeEvents().empty()) << row.type;
    }
}

TEST_F(MouseNotifierCompositionTest, EveryViewTakesTheFeatureInput)
{
    for (const ViewRow& view : kViews)
    {
        const std::string name = view.element;
        // A double click resets to the feature's 0.5, not the default 0.2.
        mBench.mModel.mParameters[1].mValue = 0.9f;
        const auto reset = mBench.Create(Element(view, "customreset", ""));
        reset->mouseDoubleClick(At(*reset, 100.0f));
        EXPECT_FLOAT_EQ(mBench.Value(1), 0.5f) << name;

        // Held from the press to the release.
        mBench.mModel.mParameters[2].mValue = 0.1f;
        const auto held =
            mBench.Create(Element(view, "mousedownparam", R"(<multiple_params param="2" title="mouse-down-param"/>)"));
        const float on = view.reversed ? 0.0f : 1.0f;
        held->mouseDown(At(*held, 100.0f));
        EXPECT_FLOAT_EQ(mBench.Value(2), view.pressToFeatures ? on : 0.1f) << name;
        held->mouseUp(At(*held, 100.0f, {}));
        EXPECT_FLOAT_EQ(mBench.Value(2), view.pressToFeatures ? 1.0f - on : 0.1f) << name;

        // The secondary takes the main value at the release only.
        mBench.mModel.mParameters[1].mValue = 0.3f;
        mBench.mModel.mParameters[2].mValue = 0.1f;
        const auto notifier =
            mBench.Create(Element(view, "mouseupnotifier", R"(<multiple_params param="2" title="secondary"/>)"));
        mBench.mModel.HostChange(1, 0.6f);
        notifier->mouseDown(At(*notifier, 100.0f));
        EXPECT_FLOAT_EQ(mBench.Value(2), 0.1f) << name;
        notifier->mouseUp(At(*notifier, 100.0f, {}));
        EXPECT_FLOAT_EQ(mBench.Value(2), view.pressToFeatures ? 0.6f : 0.1f) << name;
    }

    // The reset value is a shown value: a mirrored slider stores its complement.
    mBench.mModel.mParameters[1].mValue = 0.9f;
    const auto mirrored = mBench.Create(R"(<softbar type="customreset" param="1" reverse="1" custom-reset-value="0.7"/>)");
    mirrored->mouseDoubleClick(At(*mirrored, 100.0f));
    EXPECT_NEAR(mBench.Value(1), 0.3f, 1e-6);
}

} // namespace
