/*
 * Tests two two-axis controls, a rectangular pad with a movable pin and a filter display whose dot
 * stays inside a disc. Mouse events go in and the tests compare the parameter values in the model
 * and the pin's position; changes made directly in the model are followed the other way, through a
 * view update. The vertical axis is inverted throughout: the top of the area is 1 and the bottom
 * 0. The filter fixture extends the pad fixture and so starts from the same zeroed parameters.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/widgets/pads/XYPad.h"
#include "jucecorvelllib/src/widgets/pads/VocalFilterComponentXY.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::VocalFilterComponentXY;
using Corvell::JuceCorvellLib::XYPad;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

/** X is parameter 1, Y parameter 2, the lock parameter 3; a 200 x 100 pad "Pad". */
class XYPadTest : public OlderSliderFixture
{
protected:
    // Entries exist with the value 0 before a pad is made, so its pin begins at the bottom left.
    XYPadTest()
    {
        for (std::int32_t id : {1, 2, 3})
            mModel.mParameters[id].mValue = 0.0f;
    }

    // Creates the pad and its pin in the order loading needs: bounds first, then the pin as an
    // owned child, then the end of loading, which looks the pin up, and last the placing of the
    // children from the current values.
    std::unique_ptr<XYPad> Make(const std::string& attributes, const std::string& params, int pinW = 20, int pinH = 20)
    {
        mDocuments.push_back(ParseXml("<xypad " + attributes + ">" + params + "</xypad>"));
        auto pad = XYPad::Create(*mDocuments.back()->mRoot, "Pad", mShared);
        pad->setBounds(0, 0, 200, 100);
        // The pad finds its pin by name, its own name followed by " Pin"; another name would make
        // the end of loading throw.
        auto pin = std::make_unique<SmartComponent>("Pad Pin");
        pin->setBounds(0, 0, pinW, pinH);
        pad->AddOwnedChild(std::move(pin));
        pad->UpdateAfterChildrenLoading();
        pad->UpdateChildrenBounds();
        return pad;
    }
    // The usual pad, with both axes and the lock bound. The pin size can be changed to test the
    // limits of its travel.
    std::unique_ptr<XYPad> MakePad(const std::string& attributes = "", int pinW = 20, int pinH = 20)
    {
        return Make(attributes,
                    R"(<multiple_params param="1" title="XYPad X"/><multiple_params param="2" title="XYPad Y"/>)"
                    R"(<multiple_params param="3" title="XYPad Lock"/>)",
                    pinW, pinH);
    }
};

TEST_F(XYPadTest, APressMovesThePinCentreUnderTheMouse)
{
    struct Case
    {
        float x, y;
        float valueX, valueY;
        int pinX, pinY;
    };
    // The pin can travel 200 - 20 = 180 pixels across and 100 - 20 = 80 down. A press at (100, 50)
    // puts its centre there: X = (100 - 10) / 180 = 0.5 and Y = 1 - (50 - 10) / 80 = 0.5, with the
    // corner at (90, 40). Presses nearer to an edge than half a pin are limited to the end of the
    // range.
    const Case cases[] = {
        {100, 50, 0.5f, 0.5f, 90, 40},
        {0, 0, 0.0f, 1.0f, 0, 0},
        {200, 100, 1.0f, 0.0f, 180, 80},
        // Beyond the pad the values stay in [0, 1].
        {-50, 300, 0.0f, 0.0f, 0, 80},
    };
    for (const Case& c : cases)
    {
        const auto pad = MakePad();
        pad->mouseDown(Mouse(*pad, c.x, c.y));
        EXPECT_FLOAT_EQ(mModel.mParameters[1].mValue, c.valueX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(mModel.mParameters[2].mValue, c.valueY) << c.x << "," << c.y;
        EXPECT_EQ(pad->GetPin()->getPosition(), juce::Point<int>(c.pinX, c.pinY)) << c.x << "," << c.y;
        // The tooltip belongs at the middle of the pin's right edge: the full pin width of 20
        // across and half its height down.
        EXPECT_EQ(pad->GetTooltipAnchor(), juce::Point<int>(c.pinX + 20, c.pinY + 10));
    }
}

TEST_F(XYPadTest, APinAsLargeAsThePadStaysAtTheOriginInsteadOfDividingByZero)
{
    // A pin of 200 x 100 leaves no travel on either axis, so the position cannot be divided by it.
    // The offset counts as 0, which reads as 0 for X and, because of the inversion, as 1 for Y.
    const auto pad = MakePad("", 200, 100);
    pad->mouseDown(Mouse(*pad, 150, 20));
    pad->mouseDrag(Mouse(*pad, 170, 30, juce::ModifierKeys::leftButtonModifier, {150, 20}));
    EXPECT_FLOAT_EQ(mModel.mParameters[1].mValue, 0.0f);
    EXPECT_FLOAT_EQ(mModel.mParameters[2].mValue, 1.0f);
    EXPECT_EQ(pad->GetPin()->getPosition(), juce::Point<int>(0, 0));
}

TEST_F(XYPadTest, WithoutJumpToMouseOnlyAPressOnThePinDrags)
{
    const auto pad = MakePad(R"(jump-to-mouse="false")");
    // The pin covers x from 0 to 20 and y from 80 to 100, so this press misses it and the drag
    // that follows must be ignored.
    pad->mouseDown(Mouse(*pad, 150, 20));
    pad->mouseDrag(Mouse(*pad, 160, 30, juce::ModifierKeys::leftButtonModifier, {150, 20}));
    EXPECT_FLOAT_EQ(mModel.mParameters[1].mValue, 0.0f);
    pad->mouseUp(Mouse(*pad, 160, 30));
    // The pin sits at the bottom-left corner (X = 0, Y = 0).
    pad->mouseDown(Mouse(*pad, 5, 85));
    // Taking hold of the pin does not change the value; only moving does.
    EXPECT_FLOAT_EQ(mModel.mParameters[1].mValue, 0.0f);
    // The pin's centre goes to the pointer, whatever part was grabbed. If the grab offset were
    // kept, X would come out near 0.53 and not 0.5.
    pad->mouseDrag(Mouse(*pad, 100, 50, juce::ModifierKeys::leftButtonModifier, {5, 85}));
    EXPECT_FLOAT_EQ(mModel.mParameters[1].mValue, 0.5f);
    EXPECT_FLOAT_EQ(mModel.mParameters[2].mValue, 0.5f);
}

TEST_F(XYPadTest, TheLockKeepsTheUnforcedPinShown)
{
    // With the lock not forced, the pin shows only while pressed, unless the lock parameter is on.
    // Both states are tried, before, during and after a press.
    for (const float lock : {0.0f, 1.0f})
    {
        mModel.mParameters[3].mValue = lock;
        const auto pad = MakePad(R"(force-lock="0")");
        pad->SetForceLock(false);
        EXPECT_EQ(pad->GetPin()->isVisible(), lock != 0.0f);
        pad->mouseDown(Mouse(*pad, 100, 50));
        EXPECT_TRUE(pad->GetPin()->isVisible());
        pad->mouseUp(Mouse(*pad, 100, 50));
        EXPECT_EQ(pad->GetPin()->isVisible(), lock != 0.0f) << lock;
    }
}

TEST_F(XYPadTest, AnUnboundLockReadsAsOff)
{
    // Parameter 1 is current: it must not stand in for the missing lock.
    mModel.mParameters[1].mValue = 1.0f;
    // Only two parameters are bound, so there is no lock to read; the value 1 set above would show
    // the pin if it were taken for the lock.
    const auto pad = Make(R"(force-lock="0")", R"(<multiple_params param="1"/><multiple_params param="2"/>)");
    EXPECT_FALSE(pad->GetPin()->isVisible());
    const auto openOrClose = GetSlotOf<void(int)>(*pad, "OpenOrClosePin");
    ASSERT_TRUE(openOrClose);
    // The slot shows the pin for 1 and hides it for 0, without a mouse press.
    openOrClose(1);
    EXPECT_TRUE(pad->GetPin()->isVisible());
    openOrClose(0);
    EXPECT_FALSE(pad->GetPin()->isVisible());
}

TEST_F(XYPadTest, AnOutsideChangeMovesThePin)
{
    const auto pad = MakePad();
    mModel.mParameters[1].mValue = 1.0f;
    mModel.mParameters[2].mValue = 1.0f;
    // One update for Y alone places the pin on both axes, so a single notification after two
    // changes is enough.
    pad->UpdateViewFromModel(2);
    EXPECT_EQ(pad->GetPin()->getPosition(), juce::Point<int>(180, 0));
}

TEST_F(XYPadTest, AValueThatIsNoNumberOrFarOutsideItsRangePlacesThePinWithoutWrapping)
{
    const struct
    {
        float mValue;
        // Offsets are limited to 2^20 pixels either way before conversion to int. The vertical one
        // is then turned over as height - offset - pin height: 100 - 1048576 - 20 for the large
        // value. A value that is no number counts as 0, which gives 100 - 0 - 20 = 80. Values a
        // little outside the range are not pulled back to the pad here, unlike those from the
        // mouse.
        juce::Point<int> mPin;
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), {0, 80}},
                 {1e30f, {1 << 20, 100 - (1 << 20) - 20}},
                 {-1e30f, {-(1 << 20), 100 + (1 << 20) - 20}}};
    const auto pad = MakePad();
    for (const auto& c : cases)
    {
        mModel.mParameters[1].mValue = c.mValue;
        mModel.mParameters[2].mValue = c.mValue;
        pad->UpdateViewFromModel(1);
        EXPECT_EQ(pad->GetPin()->getPosition(), c.mPin) << c.mValue;
    }
}

TEST_F(XYPadTest, CreationRefusesMissingParametersOrPin)
{
    mDocuments.push_back(ParseXml(R"(<xypad><multiple_params param="1"/></xypad>)"));
    // Missing parameters are found at creation, because they are in the XML.
    EXPECT_THROW(XYPad::Create(*mDocuments.back()->mRoot, "Pad", mShared), Corvell::CException);
    mDocuments.push_back(ParseXml(R"(<xypad><multiple_params param="1"/><multiple_params param="2"/></xypad>)"));
    const auto pad = XYPad::Create(*mDocuments.back()->mRoot, "Pad", mShared);
    try
    {
        // A missing pin can be noticed only now, since children are added after creation.
        pad->UpdateAfterChildrenLoading();
        FAIL() << "no pin accepted";
    }
    catch (const Corvell::CException& error)
    {
        // The message must name the component expected, so that a layout author knows what to add.
        EXPECT_NE(std::string(error.what()).find(R"(called "Pad Pin" inside it.)"), std::string::npos) << error.what();
    }
}

TEST_F(XYPadTest, TheTagsReachThePadCreators)
{
    // Checks that both tag names are registered, which the tests calling the creators directly
    // would not show.
    EXPECT_NE(Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag("xypad"), nullptr);
    EXPECT_NE(Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag("vocalfilter"), nullptr);
}

class VocalFilterTest : public XYPadTest
{
protected:
    // Makes a 100 x 100 filter, so the disc has its centre at (50, 50) and a radius of 50. Unlike
    // the pad it needs no pin child before loading ends.
    std::unique_ptr<VocalFilterComponentXY> MakeFilter(const std::string& params)
    {
        mDocuments.push_back(ParseXml("<vocalfilter>" + params + "</vocalfilter>"));
        auto filter = VocalFilterComponentXY::Create(*mDocuments.back()->mRoot, "V", mShared);
        filter->setBounds(0, 0, 100, 100);
        filter->UpdateAfterChildrenLoading();
        return filter;
    }
};

TEST_F(VocalFilterTest, OneParameterIsRefused)
{
    EXPECT_THROW(MakeFilter(R"(<multiple_params param="1"/>)"), Corvell::CException);
}

TEST_F(VocalFilterTest, ADragOutsideTheDiscLandsOnItsEdge)
{
    struct Case
    {
        float x, y;
        float valueX, paramY;
    };
    // A point outside is drawn back along the line to the centre. The corner (100, 100) is 70.7
    // pixels away, so its offset shrinks from 50 to 35.36 on each axis, which gives X = 0.853553
    // and Y = 1 - 0.853553. The other two points are already on the edge and stay where they are.
    const Case cases[] = {
        {100, 50, 1.0f, 0.5f},
        {100, 100, 0.853553f, 1.0f - 0.853553f},
        {50, 0, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
    {
        const auto filter = MakeFilter(R"(<multiple_params param="1"/><multiple_params param="2"/>)");
        filter->mouseDown(Mouse(*filter, 50, 50));
        filter->mouseDrag(Mouse(*filter, c.x, c.y, juce::ModifierKeys::leftButtonModifier, {50, 50}));
        // A tolerance is used because the expected values are rounded to six digits.
        EXPECT_NEAR(mModel.mParameters[1].mValue, c.valueX, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(mModel.mParameters[2].mValue, c.paramY, 1e-5) << c.x << "," << c.y;
    }
}

TEST_F(VocalFilterTest, InitCurrentXYMovesOnlyAnUntouchedDot)
{
    const auto filter = MakeFilter(R"(<multiple_params param="1"/><multiple_params param="2"/>)");
    const auto init = GetSlotOf<void()>(*filter, "initcurrentxy");
    ASSERT_TRUE(init);
    init();
    // The dot goes to its starting place, X = 0.6 and Y = 0.4.
    EXPECT_FLOAT_EQ(mModel.mParameters[1].mValue, 0.6f);
    EXPECT_FLOAT_EQ(mModel.mParameters[2].mValue, 0.4f);
    mModel.mEvents.clear();
    init();
    // The second call must not write at all; comparing values alone would miss a repeated write of
    // the same numbers.
    EXPECT_TRUE(mModel.mEvents.empty());
}

/** A preset manager that says whether a preset is being loaded. */
class LoadingPresetManager : public Corvell::JuceCorvellLib::IPresetManager
{
public:
    Corvell::JuceCorvellLib::PresetBrowserController& GetPresetBrowserController() override
    {
        // The return type is a reference and there is no browser to refer to, so an unexpected
        // call ends in an exception.
        throw std::runtime_error("no browser");
    }
    bool WriteTemporaryPresetDataFile(std::string&, const Corvell::JuceCorvellLib::PresetData&) override { return false; }
    bool ClearTemporaryPresetFolder() override { return false; }
    void MarkCurrentPresetModified() override {}
    bool IsControllerLoadingPreset() override { return mLoading; }

    // Set by the test to switch between the two situations without loading a real preset.
    bool mLoading = false;
};

class PresetModel : public SliderTestModel
{
public:
    // The manager is a member, so the pointer is valid for as long as the model is.
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() override { return &mPresets; }
    LoadingPresetManager mPresets;
};

TEST_F(VocalFilterTest, InitCurrentXYLeavesTheDotToAPresetBeingLoaded)
{
    // Declared before the filter so that it outlives the controllers the filter takes from it.
    PresetModel model;
    for (std::int32_t id : {1, 2})
        model.mParameters[id].mValue = 0.5f;
    // Has to be replaced before the filter is made, because the filter gets its controllers
    // through this pointer.
    mShared.mParameterControllerGenerator = &model;
    const auto filter = MakeFilter(R"(<multiple_params param="1"/><multiple_params param="2"/>)");
    filter->setVisible(true);
    const auto init = GetSlotOf<void()>(*filter, "initcurrentxy");
    ASSERT_TRUE(init);
    // Loading comes first on purpose. The call made during loading leaves the dot at 0.5 and must
    // not count as its one start, so the next call on the same filter still moves it to 0.6 and
    // 0.4.
    for (bool loading : {true, false})
    {
        model.mPresets.mLoading = loading;
        init();
        EXPECT_FLOAT_EQ(model.mParameters[1].mValue, loading ? 0.5f : 0.6f) << "loading " << loading;
        EXPECT_FLOAT_EQ(model.mParameters[2].mValue, loading ? 0.5f : 0.4f) << "loading " << loading;
    }
    // The shared data belongs to the fixture and outlives the local model, so the pointer is set
    // back before the model goes away.
    mShared.mParameterControllerGenerator = &mModel;
}

} // namespace
