/*
 * Tests a panel of drawbars in which each bar shows one parameter by its position and the mouse
 * edits the bar under the pointer. Creation has a fixed order: parse the XML, create the panel,
 * set its bounds, then call UpdateAfterChildrenLoading, which makes the bars. After that, host
 * changes move the bars, and mouse input writes values inside gestures that the model logs. Bar
 * indices start at 0 while parameter ids start at 1, so bar 3 belongs to parameter 4.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/TessaroWaveDrawer.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::TessaroWaveDrawer;

const juce::ModifierKeys kLeft(juce::ModifierKeys::leftButtonModifier);
// The modifiers include the left button because a mouse event carries buttons and keys in one set
// of flags.
const juce::ModifierKeys kCtrl(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys kShift(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);

/** A 450 x 200 panel of drawbars 20 x 100 bound to parameters 1..N: with nine, drawbar i
    starts at x = round(0.98 * 450 * i / 9) = 49 i. */
class TessaroWaveDrawerTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        // One picture per bar, numbered from 1. No bar.png is written: the image attribute
        // supplies the folder, and the number takes the place of the file name.
        for (int i = 1; i <= 9; ++i)
            WriteImage("organ/" + std::to_string(i) + ".png", SolidFrame(FrameColour(i), 20, 100));
    }
    // The number of parameters and the number of bars are separate arguments so that a test can
    // make them disagree. The default of 0.8 differs from the starting values in use, which makes
    // a reset visible.
    std::unique_ptr<TessaroWaveDrawer> Make(int params, int sliders, float value = 1.0f,
                                            const std::string& image = "organ/bar.png")
    {
        for (int i = 1; i <= params; ++i)
        {
            mModel.mParameters[i].mValue = value;
            mModel.mParameters[i].mDefault = 0.8f;
        }
        // The document is kept by the fixture because Create receives a reference to its root
        // node, which must not dangle while the panel is in use.
        mDocuments.push_back(ParseXml("<tessaro-wavedrawer image=\"" + image + "\" nb-sliders=\""
                                      + std::to_string(sliders) + "\">" + NumberedParams(1, params)
                                      + "</tessaro-wavedrawer>"));
        auto drawer = TessaroWaveDrawer::Create(*mDocuments.back()->mRoot, "Bars", nullptr, mShared);
        // The bounds have to be set before the bars are made, since their load-time positions are
        // worked out from the panel's size.
        drawer->setBounds(0, 0, 450, 200);
        drawer->UpdateAfterChildrenLoading();
        // Drops whatever was logged during creation, so tests see just their own events.
        mModel.mEvents.clear();
        return drawer;
    }
    std::string Error(const std::string& attributes)
    {
        mDocuments.push_back(ParseXml("<tessaro-wavedrawer " + attributes + ">" + NumberedParams(1, 2)
                                      + "</tessaro-wavedrawer>"));
        const XmlNode& root = *mDocuments.back()->mRoot;
        // Parsing stays outside the lambda, so the text caught comes from the element itself.
        // Creation and loading are both inside, so an error is caught whichever of the two steps
        // raises it.
        return ThrownText([&] {
            auto drawer = TessaroWaveDrawer::Create(root, "Bars", nullptr, mShared);
            drawer->setBounds(0, 0, 100, 100);
            drawer->UpdateAfterChildrenLoading();
        });
    }
    static juce::Rectangle<int> Bar(const TessaroWaveDrawer& drawer, int index)
    {
        // The index must belong to an existing bar, because GetSlider returns null past the end
        // and the result is used at once.
        return drawer.GetSlider(index)->getBoundsInParent();
    }
};

TEST_F(TessaroWaveDrawerTest, NineFullDrawbarsStandAtTheTopAtTheirShareOfTheRow)
{
    const auto drawer = Make(9, 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Bar(*drawer, i), juce::Rectangle<int>(49 * i, 0, 20, 100)) << i;
    ASSERT_NE(drawer->GetSlider(8), nullptr);
    EXPECT_EQ(drawer->GetSlider(8)->getName(), "BarsSlider9");
    const std::string ninth = drawer->GetSlider(8)->GetBackgroundImagePath();
    // Compares the last 11 characters, the length of "organ/9.png", because the folder in front
    // depends on where the fixture writes its images.
    EXPECT_EQ(ninth.substr(ninth.size() - 11), "organ/9.png") << ninth;
    EXPECT_EQ(drawer->GetSlider(9), nullptr);
}

TEST_F(TessaroWaveDrawerTest, APulledDrawbarMovesDownAndALittleRight)
{
    struct Case
    {
        float value;
        juce::Rectangle<int> bar4;
    };
    // Drawbar 4 starts at 196: out by e = 1 - v, it moves to trunc((1 + 0.015 e) * 196) and
    // down by (200 - 100) e.
    const Case cases[] {{1.0f, {196, 0, 20, 100}}, {0.5f, {197, 50, 20, 100}}, {0.0f, {198, 100, 20, 100}}};
    // For 0.5, 1.0075 x 196 = 197.47 gives 197. For 0, 1.015 x 196 = 198.94 gives 198, where
    // rounding would give 199, so this row pins the truncation.
    for (const Case& c : cases)
    {
        const auto drawer = Make(9, 9, c.value);
        EXPECT_EQ(Bar(*drawer, 4), c.bar4) << c.value;
        // Bar 4 shows parameter 5. At full value both offsets vanish and the bar is back at its
        // starting place.
        mModel.HostChange(5, 1.0f);
        EXPECT_EQ(Bar(*drawer, 4), juce::Rectangle<int>(196, 0, 20, 100)) << "the host's value moves it back";
    }
}

TEST_F(TessaroWaveDrawerTest, ThePressSetsTheDrawbarFromItsHeightClampedToTheRange)
{
    struct Case
    {
        float y;
        float value;
    };
    // The value is 1 - y / 200, the panel's height: y 150 gives 0.25. Above the panel, -30 would
    // give 1.15 and is held at 1; below it, 260 would give -0.3 and is held at 0.
    const Case cases[] {{150.0f, 0.25f}, {50.0f, 0.75f}, {-30.0f, 1.0f}, {260.0f, 0.0f}};
    for (const Case& c : cases)
    {
        const auto drawer = Make(9, 9, 0.5f);
        // x 152 falls on bar 3, which covers 147 to 167 and edits parameter 4.
        drawer->mouseDown(Mouse(*drawer, 152.0f, c.y));
        drawer->mouseUp(Mouse(*drawer, 152.0f, c.y));
        EXPECT_FLOAT_EQ(Value(4), c.value) << c.y;
        const std::vector<std::string> events = mModel.mEvents;
        ExpectGesturesBalanced(events);
        // One gesture on every drawbar, whichever is edited.
        EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("begin ", 0) == 0; }),
                  9);
        // Exactly one write is expected: the other eight bars get a gesture but no value, and the
        // release does not repeat the value of the press.
        EXPECT_EQ(Writes(), std::vector<std::string> {"perform 4 " + std::to_string(c.value)}) << c.y;
    }
}

TEST_F(TessaroWaveDrawerTest, ADragPaintsEveryDrawbarItCrossesUnlessCtrlHoldsThePressedOne)
{
    {
        const auto drawer = Make(9, 9, 1.0f);
        drawer->mouseDown(Mouse(*drawer, 152.0f, 100.0f));
        // x 250 lies on bar 5, which starts at 245 and edits parameter 6. Height 100 is the middle
        // of the panel, so both bars end at 0.5.
        drawer->mouseDrag(Mouse(*drawer, 250.0f, 100.0f, kLeft, {152.0f, 100.0f}));
        drawer->mouseUp(Mouse(*drawer, 250.0f, 100.0f, kLeft, {152.0f, 100.0f}));
        EXPECT_FLOAT_EQ(Value(4), 0.5f);
        EXPECT_FLOAT_EQ(Value(6), 0.5f);
    }
    {
        const auto drawer = Make(9, 9, 1.0f);
        drawer->mouseDown(Mouse(*drawer, 152.0f, 100.0f, kCtrl));
        // With Ctrl the height still counts but the horizontal position does not: y 150 writes
        // 0.25 to the pressed bar, although the pointer is over bar 5.
        drawer->mouseDrag(Mouse(*drawer, 250.0f, 150.0f, kCtrl, {152.0f, 100.0f}));
        drawer->mouseUp(Mouse(*drawer, 250.0f, 150.0f, kCtrl, {152.0f, 100.0f}));
        EXPECT_FLOAT_EQ(Value(4), 0.25f);
        EXPECT_FLOAT_EQ(Value(6), 1.0f) << "drawbar 5 stays as it was";
        // Without Ctrl the lock is gone: the next press edits the drawbar under the pointer.
        drawer->mouseDown(Mouse(*drawer, 250.0f, 150.0f));
        drawer->mouseUp(Mouse(*drawer, 250.0f, 150.0f));
        EXPECT_FLOAT_EQ(Value(6), 0.25f);
    }
}

TEST_F(TessaroWaveDrawerTest, ADoubleClickResetsOneDrawbarAndWithShiftEveryOne)
{
    const auto drawer = Make(9, 9, 0.1f);
    // The height of 10 would set 0.95 as a press, so reaching 0.8 shows that the double click uses
    // the parameter's default and not the pointer.
    drawer->mouseDoubleClick(Mouse(*drawer, 152.0f, 10.0f));
    EXPECT_FLOAT_EQ(Value(4), 0.8f);
    EXPECT_FLOAT_EQ(Value(5), 0.1f);
    ExpectGesturesBalanced(mModel.mEvents);
    drawer->mouseDoubleClick(Mouse(*drawer, 152.0f, 10.0f, kShift));
    for (int id = 1; id <= 9; ++id)
        EXPECT_FLOAT_EQ(Value(id), 0.8f) << id;
    // The log was not cleared in between, so this covers the gestures of both double clicks
    // together.
    ExpectGesturesBalanced(mModel.mEvents);
}

TEST_F(TessaroWaveDrawerTest, ACountThatDiffersFromTheParametersShowsHalfValuesAndIgnoresTheMouse)
{
    // Eight parameters for nine bars leave no full pairing. The bars then stand at 0.5, which is
    // (200 - 100) x 0.5 = 50 px down, although the model holds 1.
    const auto drawer = Make(8, 9, 1.0f);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Bar(*drawer, i).getY(), 50) << i;
    drawer->mouseDown(Mouse(*drawer, 152.0f, 150.0f));
    drawer->mouseDrag(Mouse(*drawer, 250.0f, 150.0f));
    drawer->mouseUp(Mouse(*drawer, 250.0f, 150.0f));
    drawer->mouseDoubleClick(Mouse(*drawer, 152.0f, 150.0f, kShift));
    // If the change were followed, bar 2 would drop to 100, so the 50 checked below proves that
    // host changes are ignored too.
    mModel.HostChange(3, 0.0f);
    EXPECT_TRUE(mModel.mEvents.empty());
    EXPECT_EQ(Bar(*drawer, 2).getY(), 50);
}

TEST_F(TessaroWaveDrawerTest, NotificationsForIdsWithoutADrawbarChangeNothing)
{
    for (int i = 1; i <= 2; ++i)
        mModel.mParameters[i].mValue = 1.0f;
    // Built by hand because Make creates the bars at once, and the point here is the gap between
    // Create and UpdateAfterChildrenLoading, when a notification finds no bar to move.
    mDocuments.push_back(ParseXml("<tessaro-wavedrawer image=\"organ/bar.png\" nb-sliders=\"2\">"
                                  + NumberedParams(1, 2) + "</tessaro-wavedrawer>"));
    const auto drawer = TessaroWaveDrawer::Create(*mDocuments.back()->mRoot, "Bars", nullptr, mShared);
    drawer->setBounds(0, 0, 450, 200);
    // Before the drawbars exist, and for an id the panel does not show.
    EXPECT_NO_THROW(mModel.HostChange(1, 0.5f));
    EXPECT_NO_THROW(drawer->UpdateViewFromModel(77));
    // The bars are made from the model's current values, so the change to 0.5 that arrived too
    // early still shows as 50 px.
    drawer->UpdateAfterChildrenLoading();
    EXPECT_NO_THROW(drawer->UpdateViewFromModel(77));
    EXPECT_EQ(Bar(*drawer, 0).getY(), 50);
}

TEST_F(TessaroWaveDrawerTest, AWiderPanelScalesItsDrawbars)
{
    const auto drawer = Make(9, 9, 0.5f);
    drawer->setBounds(0, 0, 900, 400);
    // The bars take their new places in this call. Bar 4 stood at 197, 50 with 20 x 100 px, and
    // doubling every number gives the rectangle below.
    drawer->UpdateChildrenBounds();
    // Load-time geometry under a uniform scale of 2.
    EXPECT_EQ(Bar(*drawer, 4), juce::Rectangle<int>(394, 100, 40, 200));
    // The pointer is given in the enlarged panel's own pixels: x 304 is still bar 3, and 300 of
    // 400 px down leaves 0.25.
    drawer->mouseDown(Mouse(*drawer, 2.0f * 152.0f, 300.0f));
    drawer->mouseUp(Mouse(*drawer, 2.0f * 152.0f, 300.0f));
    EXPECT_FLOAT_EQ(Value(4), 0.25f);
}

TEST_F(TessaroWaveDrawerTest, TheElementNeedsItsAttributesAndPictures)
{
    struct Case
    {
        const char* attributes;
        const char* text;
    };
    // The third row shows how the picture is looked up: bar.png is replaced by 1.png in the same
    // folder, and the message names that file.
    const Case cases[] {
        {R"(nb-sliders="2")", "Attribute (image) required not defined"},
        {R"(image="organ/bar.png")", "Attribute (nb-sliders) required not defined"},
        {R"(image="nowhere/bar.png" nb-sliders="2")", "Can't find image nowhere/1.png for tessaro-wavedrawer Bars"},
        {R"(image="organ/bar.png" nb-sliders="100000")", "tessaro-wavedrawer Bars: nb-sliders must be between 0 and 256, not 100000"},
        // Past the int range: saturated, not wrapped round to 1.
        {R"(image="organ/bar.png" nb-sliders="4294967297")",
         "tessaro-wavedrawer Bars: nb-sliders must be between 0 and 256, not 4294967297"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Error(c.attributes), c.text) << c.attributes;
}

TEST_F(TessaroWaveDrawerTest, TheBuilderCreatesItFromItsTag)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<tessaro-wavedrawer title=\"Organ\" image=\"organ/bar.png\" nb-sliders=\"2\" x=\"0\" y=\"0\" w=\"300\" h=\"200\">"
        + NumberedParams(1, 2) + "</tessaro-wavedrawer></components></rootnode>");
    // Stops the test on a failed build, since the lookup below needs a finished component, and
    // prints the builder's own message.
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& drawer = FindBuilt<TessaroWaveDrawer>(*view.mBuilder, "Organ");
    ASSERT_NE(drawer.GetSlider(1), nullptr);
    EXPECT_EQ(drawer.GetSlider(1)->getWidth(), 20);
}

} // namespace
