/*
 * Checks an OpenGL knob from its XML attributes to the values handed to its renderer, without a
 * context. A fixture supplies a parameter model and the shared GUI settings, and sliders built
 * from XML text are bound to parameter 3. Host changes, attribute setters and mouse drags go in at
 * one end, and most tests read the outcome from GetRenderValues. The mapping from value to angle
 * is tested on its own, and a last test looks up component tags.
 */
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/OpenGLSlider.h"

#include <cmath>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

constexpr float kPi = OpenGLSlider::kPi;

// The shared settings hold a bare pointer to the model, so the model has to outlive them;
// declaring it first makes it the last to be destroyed. Sliders are locals of the tests and go
// before both.
class OpenGLSliderTest : public testing::Test
{
protected:
    OpenGLSliderTest()
    {
        mModel.mParameters[3].mName = "Cutoff";
        mModel.mParameters[3].mValue = 0.25f;
        mShared.mParameterControllerGenerator = &mModel;
        // Gives the bipolar expressions a named constant to resolve; a name that is not
        // registered, such as NOPE, is an error.
        mShared.mNumericConstants["ON"] = 1;
    }

    // The parsed document is released on return, so a slider can be used only if it keeps nothing
    // that points into the XML.
    std::unique_ptr<OpenGLSlider> Make(const std::string& xml)
    {
        const auto document = ParseXml(xml);
        return OpenGLSlider::Create(document->mRoot, "knob", mShared, nullptr);
    }

    TestParameterModel mModel;
    DeclarativeUI::SShared mShared;
};

// The bipolar attribute is a numeric expression, and any result other than zero turns it on: ON *
// 2 - 2 gives 0 and stays off, while 0.5 counts as on. Colours may be names or hex with alpha
// first.
TEST_F(OpenGLSliderTest, AttributesWithTheirValueKinds)
{
    struct Case
    {
        const char* xml;
        std::uint32_t disc;
        bool bipolar;
    };
    const Case cases[] = {
        {R"(<opengl_knob param="3"/>)", OpenGLSlider::kDefaultDiscColour, false},
        {R"(<opengl_knob param="3" disc_color="#FF3080FF" bipolar="1"/>)", 0xFF3080FF, true},
        {R"(<opengl_knob param="3" disc_color="red" bipolar="ON * 2 - 2"/>)", 0xFFFF0000, false},
        {R"(<opengl_knob param="3" bipolar="0.5"/>)", OpenGLSlider::kDefaultDiscColour, true},
        {R"(<opengl_knob param="3" bipolar="ON"/>)", OpenGLSlider::kDefaultDiscColour, true},
    };
    for (const Case& c : cases)
    {
        const auto slider = Make(c.xml);
        EXPECT_EQ(slider->GetDiscColour().getARGB(), c.disc) << c.xml;
        EXPECT_EQ(slider->IsBipolar(), c.bipolar) << c.xml;
        EXPECT_EQ(slider->GetRenderValues().bipolar, c.bipolar) << c.xml;
        EXPECT_FLOAT_EQ(slider->GetRenderValues().value, 0.25f) << c.xml;
    }
}

// A search with rfind from position 0 matches only at the start, so each message has to begin with
// the component's name.
TEST_F(OpenGLSliderTest, MalformedAttributesNameTheNode)
{
    for (const char* xml : {R"(<opengl_knob param="3" disc_color="notacolour"/>)",
                            R"(<opengl_knob param="3" bipolar="1 +"/>)", R"(<opengl_knob param="3" bipolar="NOPE"/>)"})
        EXPECT_EQ(ThrownText([&] { Make(xml); }).rfind("knob: ", 0), 0u) << xml;
    EXPECT_THROW(Make("<opengl_knob/>"), Corvell::CException) << "without a parameter there is no value to show";
}

TEST_F(OpenGLSliderTest, ValuesMapToAnglesClockwiseFromLowerLeft)
{
    struct Case
    {
        float value;
        bool bipolar;
        float angle;
        float arcStart;
        float arcEnd;
    };
    const Case cases[] = {
        {0.0f, false, 0.75f * kPi, 0.75f * kPi, 0.75f * kPi},
        {0.5f, false, 1.5f * kPi, 0.75f * kPi, 1.5f * kPi},
        {1.0f, false, 2.25f * kPi, 0.75f * kPi, 2.25f * kPi},
        {-0.5f, false, 0.75f * kPi, 0.75f * kPi, 0.75f * kPi},
        {1.5f, false, 2.25f * kPi, 0.75f * kPi, 2.25f * kPi},
        {0.5f, true, 1.5f * kPi, 1.5f * kPi, 1.5f * kPi},
        {0.25f, true, 1.125f * kPi, 1.125f * kPi, 1.5f * kPi},
        {0.75f, true, 1.875f * kPi, 1.5f * kPi, 1.875f * kPi},
        {0.0f, true, 0.75f * kPi, 0.75f * kPi, 1.5f * kPi},
        {1.0f, true, 2.25f * kPi, 1.5f * kPi, 2.25f * kPi},
        {std::nanf(""), false, 0.75f * kPi, 0.75f * kPi, 0.75f * kPi},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(OpenGLSlider::ValueToAngle(c.value), c.angle, 1e-5f) << c.value;
        const OpenGLSlider::Arc arc = OpenGLSlider::ValueArc(c.value, c.bipolar);
        EXPECT_NEAR(arc.start, c.arcStart, 1e-5f) << c.value << " bipolar " << c.bipolar;
        EXPECT_NEAR(arc.end, c.arcEnd, 1e-5f) << c.value << " bipolar " << c.bipolar;
    }
}

// The host change comes after the slider is built, so it proves that the slider follows the
// parameter instead of keeping the value read at creation.
TEST_F(OpenGLSliderTest, RenderValuesFollowTheParameterAndTheSize)
{
    const auto slider = Make(R"(<opengl_knob param="3"/>)");
    slider->setBounds(0, 0, 48, 32);
    mModel.HostChange(3, 0.875f);
    const OpenGLSlider::RenderValues values = slider->GetRenderValues();
    EXPECT_FLOAT_EQ(values.value, 0.875f);
    EXPECT_EQ(values.width, 48);
    EXPECT_EQ(values.height, 32);
    slider->SetDiscColour(juce::Colours::blue);
    EXPECT_EQ(slider->GetRenderValues().disc, juce::Colours::blue);
    EXPECT_TRUE(slider->UsesOpenGL());
}

// The table's setters take typed values, a colour or a bool, and skip the XML text parsing. What
// they set has to reach the renderer's values as well as the getters.
TEST_F(OpenGLSliderTest, TableRowsReachTheRenderedValues)
{
    const auto slider = Make(R"(<opengl_knob param="3"/>)");
    EXPECT_EQ(slider->GetAttributesTable().GetName(), "opengl_knob");
    EXPECT_TRUE(slider->GetAttribute("disc_color").getter(*slider) == DeclarativeUI::AttributeValue(juce::Colour(OpenGLSlider::kDefaultDiscColour)));
    slider->GetAttribute("disc_color").setter(*slider, juce::Colours::green);
    slider->GetAttribute("bipolar").setter(*slider, true);
    EXPECT_EQ(slider->GetRenderValues().disc, juce::Colours::green);
    EXPECT_TRUE(slider->GetRenderValues().bipolar);
    EXPECT_TRUE(slider->GetAttribute("bipolar").getter(*slider) == DeclarativeUI::AttributeValue(true));
    EXPECT_NO_THROW(slider->GetAttribute("bg-color")) << "the component's own rows stay";
}

TEST_F(OpenGLSliderTest, TheKnobTakesTheOlderSlidersSettingsButNotItsImage)
{
    struct Case
    {
        const char* xml;
        // Reversing shows 1 - 0.25 = 0.75, while the parameter itself stays at 0.25.
        float shown;
    };
    // The image is never registered, so a missing one fails nothing.
    for (const Case& c : {Case {R"(<opengl_knob param="3" style-reverse="1"/>)", 0.75f},
                          Case {R"(<opengl_knob param="3" image="images/none_64.qstr"/>)", 0.25f}})
    {
        const auto slider = Make(c.xml);
        EXPECT_FLOAT_EQ(slider->GetRenderValues().value, c.shown) << c.xml;
        EXPECT_FALSE(slider->HasNamedImage("image")) << c.xml;
    }
    // This error starts with the attribute's complaint and not with the component's name, unlike
    // those for disc_color and bipolar.
    EXPECT_EQ(ThrownText([&] { Make(R"(<opengl_knob param="3" circular="2"/>)"); }).rfind("Invalid argument for attribute circular", 0), 0u);
}

// One gesture must report begin, perform and end in that order, so that a host sees a single edit.
// The move of 25 px adds 0.1 to the starting 0.25, so the full range takes 250 px. Releasing at
// the same spot adds no second perform.
TEST_F(OpenGLSliderTest, ADragMovesTheRenderedValueInOneGesture)
{
    // JUCE's desktop and mouse sources need the GUI set up first. Declared before the slider, it
    // is also shut down after the slider is gone.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto slider = Make(R"(<opengl_knob param="3" unbounded-drag="0"/>)");
    slider->setBounds(0, 0, 40, 40);
    // Builds a left-button event at the given height. The press position stays at y 30 for every
    // event, matching the first call, so the drag distance is measured from there.
    const auto press = [&](float y) {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        return juce::MouseEvent(source, {20.0f, y}, juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                juce::MouseInputSource::defaultTiltY, slider.get(), slider.get(), juce::Time(),
                                {20.0f, 30.0f}, juce::Time(), 1, false);
    };
    slider->mouseDown(press(30));
    slider->mouseDrag(press(5)); // 25 px up: a tenth of the range
    slider->mouseUp(press(5));
    EXPECT_EQ(mModel.mEvents, (std::vector<std::string> {"begin 3", "perform 3 0.350000", "end 3"}));
    EXPECT_FLOAT_EQ(slider->GetRenderValues().value, 0.35f);
}

TEST(GraphicsComponentTagsTest, TheOpenGLComponentsAreFoundByTag)
{
    struct Case
    {
        const char* tag;
        bool buildChildren;
    };
    for (const Case& c : {Case {"copyicon", true}, Case {"led", true}, Case {"opengl_knob", false}})
    {
        const DeclarativeUI::ComponentTag* row = DeclarativeUI::FindComponentTag(c.tag);
        // Ends the test when a tag is missing, because the next line reads through the pointer.
        ASSERT_NE(row, nullptr) << c.tag;
        EXPECT_EQ(row->mBuildChildren, c.buildChildren) << c.tag;
    }
}

} // namespace
