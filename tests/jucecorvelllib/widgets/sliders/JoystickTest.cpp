/*
 * Drives a Joystick widget through creation, mouse input, tooltip and painting, against a fixture
 * model that holds parameter values and logs gesture calls as text. Each test sets parameter
 * values or XML, builds a pad from a parsed document, then checks the frame index, the logged
 * events, the model values, the thrown message or a painted pixel. The arithmetic in the expected
 * values rests on two fixture choices: a strip of 16 pictures, read as a 4 x 4 grid, and a
 * component of 100 x 100 pixels whose centre is 50,50. Event lists are compared whole, so both the
 * order and the absence of extra calls matter.
 */
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/Joystick.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Joystick;
using Strings = std::vector<std::string>;

/** X is parameter 1, Y parameter 2, both at 0.5; a strip of 16 solid 10 x 10 pictures. */
class JoystickTest : public OlderSliderFixture
{
protected:
    JoystickTest()
    {
        for (std::int32_t id : {1, 2})
        {
            mModel.mParameters[id].mName = id == 1 ? "X" : "Y";
            mModel.mParameters[id].mValue = 0.5f;
        }
        // The count also stands in the file name, and the widget takes its image count from there;
        // keep the suffix and this argument equal.
        WriteStrip("images/pad_16.qstr", 16, 10, 10);
    }

    std::unique_ptr<Joystick> Make(const std::string& xml)
    {
        // The document is stored in the fixture before Create runs, so the node handed over stays
        // alive after this function returns. When Create throws, the exception passes straight
        // through to the caller, which the refusal tests rely on.
        mDocuments.push_back(ParseXml(xml));
        auto joystick = Joystick::Create(*mDocuments.back()->mRoot, "j", nullptr, mShared);
        // The drag and double-click tests press at 50,50 and count on that being inside the
        // component.
        joystick->setBounds(0, 0, 100, 100);
        return joystick;
    }
    std::unique_ptr<Joystick> MakePad(const std::string& extra = "")
    {
        // Extra text lands inside the opening tag, so it must be attributes; the space ending the
        // first literal separates them from the image.
        return Make(R"(<joystick image="images/pad_16.qstr" )" + extra
                    + R"(><multiple_params param="1"/><multiple_params param="2"/></joystick>)");
    }
};

TEST_F(JoystickTest, TheFrameIsTheGridCellOfXAndY)
{
    struct Case
    {
        bool rotate;
        float x;
        float y;
        std::int32_t frame;
    };
    // Frames count from 1, row by row, with Y pointing up. X 0.1 and Y 0.1 give column 0 and the
    // bottom row 3, so 3 * 4 + 0 + 1 = 13; 0.5 on both gives column 2, row 2 and frame 11. A value
    // of 1.0 stays in the last column instead of running past it. With rotate set, the same corner
    // values select other cells: 0,0 gives frame 5 and 1,0 gives frame 3.
    const Case cases[] = {
        {false, 0.0f, 1.0f, 1}, {false, 1.0f, 0.0f, 16}, {false, 0.5f, 0.5f, 11},
        {false, 0.1f, 0.1f, 13}, {true, 0.5f, 0.5f, 11},  {true, 0.0f, 0.0f, 5}, {true, 1.0f, 0.0f, 3},
    };
    for (const Case& c : cases)
    {
        mModel.mParameters[1].mValue = c.x;
        mModel.mParameters[2].mValue = c.y;
        const auto joystick = MakePad(c.rotate ? R"(rotate="1")" : "");
        EXPECT_EQ(joystick->ComputeImageIndex(), c.frame) << c.rotate << " " << c.x << "," << c.y;
        EXPECT_EQ(joystick->GetImageIndex(), c.frame);
    }
}

TEST_F(JoystickTest, ADragMovesBothAxesInOneGestureEach)
{
    // Expected texts follow from a pointer travel of 25 pixels. Plain dragging divides by 250: 25
    // / 250 = 0.1 takes X to 0.6, and 1 / 250 = 0.004 takes Y to 0.504. With ctrl the divisor is
    // 4000, sixteen times finer: 25 / 4000 = 0.00625 and 1 / 4000 = 0.00025.
    struct Case
    {
        juce::ModifierKeys mods;
        float x;
        const char* performX;
        const char* performY;
    };
    // No vertical movement still moves Y by 1 / s: the offset goes through y -> 1 - y.
    const Case cases[] = {
        {juce::ModifierKeys::leftButtonModifier, 75.0f, "perform 1 0.600000", "perform 2 0.504000"},
        {juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier), 75.0f,
         "perform 1 0.506250", "perform 2 0.500250"},
    };
    for (const Case& c : cases)
    {
        // The previous case left moved values in the model, so both axes go back to the centre
        // before the next drag.
        mModel.mParameters[1].mValue = 0.5f;
        mModel.mParameters[2].mValue = 0.5f;
        mModel.mEvents.clear();
        const auto joystick = MakePad();
        joystick->mouseDown(Mouse(*joystick, 50, 50, c.mods));
        joystick->mouseDrag(Mouse(*joystick, c.x, 50, c.mods, {50, 50}));
        joystick->mouseUp(Mouse(*joystick, c.x, 50, c.mods, {50, 50}));
        EXPECT_EQ(mModel.mEvents, (Strings {"begin 1", "begin 2", c.performX, c.performY, "end 1", "end 2"}));
    }
}

TEST_F(JoystickTest, AJoystickDisabledDuringItsDragClosesBothGestures)
{
    const auto joystick = MakePad();
    mModel.mEvents.clear();
    joystick->mouseDown(Mouse(*joystick, 50, 50));
    // Disabling between press and release must not leave a gesture open in the model; both ends
    // are still expected, without a perform.
    joystick->setEnabled(false);
    joystick->mouseUp(Mouse(*joystick, 50, 50));
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 1", "begin 2", "end 1", "end 2"}));

    // A release without its press (the press came while disabled) closes nothing.
    mModel.mEvents.clear();
    // The joystick is still disabled from the first half, so this press begins nothing and the
    // later release has no gesture to end.
    joystick->mouseDown(Mouse(*joystick, 50, 50));
    joystick->setEnabled(true);
    joystick->mouseUp(Mouse(*joystick, 50, 50));
    EXPECT_TRUE(mModel.mEvents.empty());
}

TEST_F(JoystickTest, InternalAxesAreDraggedAndAnUnboundAxisIsRefused)
{
    const std::int32_t x = InternalParamId(1);
    const std::int32_t y = InternalParamId(2);
    const auto xml = [](std::int32_t idX, std::int32_t idY) {
        return R"(<joystick image="images/pad_16.qstr"><multiple_params param=")" + ParamText(idX)
               + R"("/><multiple_params param=")" + ParamText(idY) + R"("/></joystick>)";
    };
    // Only -1 means unbound. Each pair leaves one axis unbound, so the check has to look at both,
    // and it must compare with -1 rather than test for a negative id, or the internal ids below
    // would be refused too.
    for (const auto& [idX, idY] : {std::pair {-1, y}, std::pair {x, -1}})
        EXPECT_EQ(ThrownText([&] { Make(xml(idX, idY)); }), "Joystick j needs two parameters, X and Y")
            << idX << " " << idY;

    // Internal ids read negative as int32 and are bound all the same.
    mModel.mParameters[x].mValue = 0.5f;
    mModel.mParameters[y].mValue = 0.5f;
    const auto joystick = Make(xml(x, y));
    EXPECT_EQ(joystick->ComputeImageIndex(), 11);
    mModel.mEvents.clear();
    const juce::ModifierKeys left = juce::ModifierKeys::leftButtonModifier;
    joystick->mouseDown(Mouse(*joystick, 50, 50, left));
    joystick->mouseDrag(Mouse(*joystick, 75, 50, left, {50, 50}));
    joystick->mouseUp(Mouse(*joystick, 75, 50, left, {50, 50}));
    const std::string ix = std::to_string(x);
    const std::string iy = std::to_string(y);
    EXPECT_EQ(mModel.mEvents, (Strings {"begin " + ix, "begin " + iy, "perform " + ix + " 0.600000",
                                        "perform " + iy + " 0.504000", "end " + ix, "end " + iy}));
}

TEST_F(JoystickTest, ADoubleClickCentresBothAxesOnlyWhenBothMayReset)
{
    // Resetting is all or nothing: when Y may not reset, X also keeps its 0.1 although it could be
    // centred alone.
    for (const bool secondResettable : {true, false})
    {
        mModel.mParameters[1].mValue = 0.1f;
        mModel.mParameters[2].mValue = 0.9f;
        mModel.mNotResettable.clear();
        if (!secondResettable)
            mModel.mNotResettable.insert(2);
        const auto joystick = MakePad();
        joystick->mouseDoubleClick(Mouse(*joystick, 50, 50, {}, {}, 2));
        EXPECT_FLOAT_EQ(mModel.mParameters[1].mValue, secondResettable ? 0.5f : 0.1f);
        EXPECT_FLOAT_EQ(mModel.mParameters[2].mValue, secondResettable ? 0.5f : 0.9f);
    }
}

TEST_F(JoystickTest, TheTooltipLineHoldsBothMappedValuesWhateverTheirSize)
{
    struct Case
    {
        const char* mapping;
        float x;
        float y;
        const char* text;
    };
    // The long number is 10 ^ 30 as the nearest float, printed with three decimals; at 1.0 the
    // mapped value equals mapping-max.
    const Case cases[] = {
        {"", 0.25f, 0.5f, "X:0.250, Y:0.500"},
        // Mapped values far beyond a fixed line length are written whole.
        {R"(mapping-min="0" mapping-max="10 ^ 30")", 1.0f, 1.0f,
         "X:1000000015047466219876688855040.000, Y:1000000015047466219876688855040.000"},
    };
    for (const Case& c : cases)
    {
        mModel.mParameters[1].mValue = c.x;
        mModel.mParameters[2].mValue = c.y;
        const auto joystick = MakePad(c.mapping);
        std::vector<Corvell::JuceCorvellLib::DeclarativeUI::ParamInfoRecord> list;
        joystick->GetParamInfo(list);
        // Both axes share one record, filed under the id of X. The assertion stops the test here,
        // since the next lines index the list.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].mParamId, 1);
        EXPECT_EQ(list[0].mText, c.text);
        EXPECT_EQ(list[0].mColour, 0x00FFFFFFu);
    }
}

TEST_F(JoystickTest, CreationRefusesWhatEveryStepWouldFailOn)
{
    struct Case
    {
        const char* xml;
        const char* text;
        const char* source;
    };
    const char* const source = "jucecorvelllib/src/widgets/Joystick";
    // The cases fail at different steps. A single param attribute supplies only one axis. The name
    // pad.qstr carries no count, so image-nb becomes required; none_9.qstr does carry one, so
    // creation gets as far as loading the picture.
    const Case cases[] = {
        {R"(<joystick image="images/pad_16.qstr"><multiple_params param="1"/></joystick>)",
         "Joystick j needs two parameters, X and Y", source},
        {R"(<joystick param="1" image="images/pad_16.qstr"/>)", "Joystick j needs two parameters, X and Y", source},
        {R"(<joystick image="images/pad.qstr"><multiple_params param="1"/><multiple_params param="2"/></joystick>)",
         "Attribute (image-nb) required not defined", source},
        {R"(<joystick image="images/none_9.qstr"><multiple_params param="1"/><multiple_params param="2"/></joystick>)",
         "Can't find image images/none_9.qstr for joystick j", "Corvell::JuceCorvellLib::Joystick::Create"},
        {R"(<joystick mapping="linear" mapping-min="0"><multiple_params param="1"/><multiple_params param="2"/></joystick>)",
         "Attribute (mapping-max) required not defined", nullptr},
    };
    for (const Case& c : cases)
    {
        const std::string message = ThrownMessage([&] { Make(c.xml); });
        EXPECT_EQ(WithoutLocation(message), c.text) << c.xml;
        // A null source means the place of the throw is not checked; otherwise the message must
        // contain it after an opening bracket and before a colon.
        if (c.source != nullptr)
        {
            EXPECT_NE(message.find(std::string("(") + c.source + ":"), std::string::npos) << message;
        }
    }
}

TEST_F(JoystickTest, TheNameCountWinsAndTheAttributeCountIsNeverNegative)
{
    EXPECT_EQ(MakePad(R"(image-nb="9")")->GetImageNb(), 16);
    const auto joystick = Make(R"(<joystick image="images/pad_16.qstr"><multiple_params param="1"/><multiple_params param="2"/></joystick>)");
    const auto& table = joystick->GetAttributesTable();
    EXPECT_EQ(table.GetName(), "joystick");
    EXPECT_NO_THROW(table.GetEntry("bg-color")) << "the component's own rows stay";
    // Writing through the table bypasses the count from the name. The -4 is stored as 0, and with
    // no pictures the index still comes out as 1.
    table.GetEntry("image-nb").setter(*joystick, -4);
    EXPECT_EQ(joystick->GetImageNb(), 0) << "a negative count would take the root of a negative number";
    EXPECT_EQ(joystick->ComputeImageIndex(), 1);
    table.GetEntry("rotate").setter(*joystick, true);
    EXPECT_TRUE(table.GetEntry("rotate").getter(*joystick).ToBool());
    // 2 to the power 40 does not fit in 32 bits. The count must still be 0 afterwards, so a failed
    // write leaves the old value.
    EXPECT_THROW(table.GetEntry("image-nb").setter(*joystick, std::int64_t {1} << 40), std::exception)
        << "the conversion's error, before anything is stored";
    EXPECT_EQ(joystick->GetImageNb(), 0);
}

TEST_F(JoystickTest, ItDrawsTheFrameOfItsCell)
{
    mModel.mParameters[1].mValue = 1.0f;
    mModel.mParameters[2].mValue = 0.0f;
    const auto joystick = MakePad();
    joystick->setVisible(true);
    const juce::Image picture = joystick->createComponentSnapshot(joystick->getLocalBounds(), false, 1.0f);
    // X 1 and Y 0 select frame 16, while FrameColour counts from 0, hence 15.
    EXPECT_EQ(picture.getPixelAt(50, 50), FrameColour(15));
}

} // namespace
