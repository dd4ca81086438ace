/*
 * Builds zoom rulers from XML snippets and checks how the visible window, given by a start and a
 * span within 0 to 1, reacts to drags, mouse events and slots. A helper creates each ruler, gives
 * it a size and records what its "ZoomChanged" signal sends, so tests can compare the stored
 * window with the announced one. Three tests need no ruler and call the static planning functions
 * directly with plain numbers. The last one paints a ruler and uses the same planning function to
 * find which pixels to probe.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/tools/ZoomRuler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ZoomRuler;

class ZoomRulerTest : public testing::Test
{
protected:
    // Set before a test can create a ruler, because every ruler receives mShared in Create.
    ZoomRulerTest() { mShared.mParameterControllerGenerator = &mModel; }

    // Gives back a sized ruler whose announcements land in mZooms. The signal is connected after
    // Create and setBounds, so whatever those two might emit is not recorded. Tests that call this
    // in a loop share one mZooms list and have to clear it themselves.
    std::unique_ptr<ZoomRuler> Make(const std::string& xml, int width = 400, int height = 40)
    {
        // The document stays in the fixture, so the root passed by reference to Create remains
        // valid for as long as the test uses the ruler.
        mDocuments.push_back(ParseXml(xml));
        auto ruler = ZoomRuler::Create(*mDocuments.back()->mRoot, "Ruler", mShared);
        ruler->setBounds(0, 0, width, height);
        RegistryEntry entry;
        EXPECT_TRUE(ruler->GetSignal("ZoomChanged", entry));
        // Assigning to the scoped connection drops the previous one, so only the ruler made last
        // is recorded. The signal sends the span first and the start second, the same order as the
        // pairs in mZooms.
        mConnection = boost::any_cast<ZoomRuler::ZoomSignal*>(entry.value)->connect(
            [this](double span, double start) { mZooms.emplace_back(span, start); });
        return ruler;
    }

    // Declared first, so JUCE is started before the other members and shut down after them.
    // mConnection comes last and is therefore cut before the mZooms list its callback writes to
    // goes away.
    juce::ScopedJuceInitialiser_GUI mJuce;
    TestParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
    std::vector<std::pair<double, double>> mZooms;
    boost::signals2::scoped_connection mConnection;
};

TEST_F(ZoomRulerTest, CreationReadsTheAttributes)
{
    EXPECT_NE(FindComponentTag("zoomruler"), nullptr);
    mShared.mNumericConstants["Z"] = 128;
    struct Case
    {
        const char* xml;
        float maxValue;
        double minimumSpan;
        bool displayMouse;
    };
    // The smallest span is one divided by the zoom factor: with Z at 128, "Z * 2" gives 256 and so
    // 1/256. Zero and negative factors give 1.0, which means the whole range and no zooming.
    const Case cases[] = {
        {"<zoomruler/>", 10.0f, 1.0 / 512, false},
        {R"(<zoomruler max-value="2.5" max-zoom-factor="Z * 2" display-mouse="1"/>)", 2.5f, 1.0 / 256, true},
        {R"(<zoomruler max-zoom-factor="0"/>)", 10.0f, 1.0, false},
        {R"(<zoomruler max-zoom-factor="-3"/>)", 10.0f, 1.0, false},
    };
    for (const Case& c : cases)
    {
        auto ruler = Make(c.xml);
        EXPECT_FLOAT_EQ(ruler->GetMaxValue(), c.maxValue) << c.xml;
        EXPECT_DOUBLE_EQ(ruler->GetMinimumSpan(), c.minimumSpan) << c.xml;
        EXPECT_EQ(ruler->GetDisplayMouse(), c.displayMouse) << c.xml;
    }
}

TEST_F(ZoomRulerTest, LoadingAnnouncesTheWholeRange)
{
    auto ruler = Make("<zoomruler/>");
    // Moves the window away from the whole range without a signal, so the two recorded {1.0, 0.0}
    // pairs come from the two loading calls below.
    ruler->NewZoom(0.5, 0.25);
    ruler->UpdateAfterChildrenLoading();
    ruler->InitAfterAllGUILoaded(mShared);
    EXPECT_EQ(mZooms, (std::vector<std::pair<double, double>> {{1.0, 0.0}, {1.0, 0.0}}));
}

TEST_F(ZoomRulerTest, DraggingPansAndZoomsAroundTheAnchor)
{
    struct Step
    {
        int x;
        int y;
    };
    struct Case
    {
        const char* what;
        const char* xml;
        double span;
        double start;
        float pressX;
        std::vector<Step> drags;
        double expectedStart;
        double expectedEnd;
    };
    // Steps are positions, not distances, and the press is always at y = 0. Vertical movement
    // scales by e = 1 + dy / 100 and the span is divided by e: 50 px up gives e = 0.5, so a span
    // of 0.5 grows to 1.0. Horizontal movement shifts by dx / 400 times the span.
    const Case cases[] = {
        // 40 px left on a 400 px ruler showing half the range moves it by 0.05.
        {"pan right", "<zoomruler/>", 0.5, 0.25, 200, {{160, 0}}, 0.3, 0.8},
        {"pan stops at 1", "<zoomruler/>", 0.5, 0.25, 200, {{-600, 0}}, 0.5, 1.0},
        {"pan stops at 0", "<zoomruler/>", 0.5, 0.25, 200, {{1000, 0}}, 0.0, 0.5},
        // Down 100 px: e = 2, the window halves around the press at a quarter of the width.
        {"zoom in around the anchor", "<zoomruler/>", 1.0, 0.0, 100, {{100, 100}}, 0.125, 0.625},
        {"zoom out is limited to the range", "<zoomruler/>", 0.5, 0.25, 200, {{200, -50}}, 0.0, 1.0},
        // e = 0 is ignored.
        {"a drag of -100 px is ignored", "<zoomruler/>", 0.5, 0.25, 200, {{200, -100}}, 0.25, 0.75},
        {"zoom stops at the minimum span", "<zoomruler/>", 1.0, 0.0, 200, {{200, 1000000}}, 0.5 - 0.5 / 512, 0.5 + 0.5 / 512},
        {"no zoom at a zero factor", R"(<zoomruler max-zoom-factor="0"/>)", 1.0, 0.0, 200, {{200, 300}}, 0.0, 1.0},
    };
    for (const Case& c : cases)
    {
        auto ruler = Make(c.xml);
        ruler->NewZoom(c.span, c.start);
        // The list still holds the pairs of the previous row; clearing it leaves one entry per
        // drag to count.
        mZooms.clear();
        ruler->Press({c.pressX, 0.0f});
        for (const Step& step : c.drags)
            ruler->DragTo({step.x, step.y});
        EXPECT_NEAR(ruler->GetStart(), c.expectedStart, 1e-9) << c.what;
        EXPECT_NEAR(ruler->GetEnd(), c.expectedEnd, 1e-9) << c.what;
        // The word "ignored" in a row's name chooses which expectation applies, so renaming a row
        // can change what is tested.
        if (std::string(c.what).find("ignored") == std::string::npos)
        {
            // Also a drag that ends at a limit, or cannot zoom at all, is announced once. The
            // assertion stops the test before back() would be called on an empty list.
            ASSERT_EQ(mZooms.size(), c.drags.size()) << c.what;
            EXPECT_FLOAT_EQ(static_cast<float>(mZooms.back().first), static_cast<float>(c.expectedEnd - c.expectedStart));
            EXPECT_FLOAT_EQ(static_cast<float>(mZooms.back().second), static_cast<float>(c.expectedStart));
        }
        else
            EXPECT_TRUE(mZooms.empty()) << c.what;
    }
}

TEST_F(ZoomRulerTest, MouseHandlersDriveTheWindowAndADoubleClickResets)
{
    auto ruler = Make(R"(<zoomruler display-mouse="1"/>)");
    ruler->mouseDown(MouseAt(*ruler, 100, 0));
    // 100 px on a ruler 400 px wide is a quarter of the window, which starts at 0 and spans 1.
    EXPECT_DOUBLE_EQ(ruler->GetAnchor(), 0.25);
    ruler->mouseDrag(MouseAt(*ruler, 100, 100));
    EXPECT_NEAR(ruler->GetStart(), 0.125, 1e-9);
    ruler->mouseUp(MouseAt(*ruler, 100, 100));
    // Forgets the drag's announcement, so the single pair expected below has to come from the
    // double click.
    mZooms.clear();
    ruler->mouseDoubleClick(MouseAt(*ruler, 100, 100));
    EXPECT_EQ(ruler->GetStart(), 0.0);
    EXPECT_EQ(ruler->GetEnd(), 1.0);
    EXPECT_EQ(mZooms, (std::vector<std::pair<double, double>> {{1.0, 0.0}}));
}

TEST_F(ZoomRulerTest, SlotsSetTheWindowAndTheMaximum)
{
    auto ruler = Make("<zoomruler/>");
    GetSlotOf<void(double, double)>(*ruler, "NewZoom")(3.0, -2.0);
    // Stored as given, without a signal.
    EXPECT_EQ(ruler->GetStart(), -2.0);
    // The end is start plus span, -2 + 3 = 1; neither value is limited to the range.
    EXPECT_EQ(ruler->GetEnd(), 1.0);
    EXPECT_TRUE(mZooms.empty());
    GetSlotOf<void()>(*ruler, "ResetZoom")();
    EXPECT_EQ(mZooms, (std::vector<std::pair<double, double>> {{1.0, 0.0}}));
    GetSlotOf<void(double)>(*ruler, "SetMaxValue")(4.5);
    EXPECT_FLOAT_EQ(ruler->GetMaxValue(), 4.5f);
    GetSlotOf<void(int)>(*ruler, "SetMaxValueInt")(7);
    EXPECT_FLOAT_EQ(ruler->GetMaxValue(), 7.0f);
}

TEST_F(ZoomRulerTest, StepsFollowTheLabelWidth)
{
    struct Case
    {
        double labelWidth;
        double pixelsPerUnit;
        double minor;
        double major;
        bool thinned;
    };
    // At 400 px per unit a step of 0.125 covers 50 px: a 50 px label fits exactly, a 60 px one
    // does not, and only mThinned differs. In the last two rows even 1000 units cover just 10 and
    // 30 px, less than a label.
    const Case cases[] = {
        {50, 40, 1, 5, true},
        {50, 400, 0.125, 0.25, false},
        {60, 400, 0.125, 0.25, true},
        {50, 0.01, 1, 1, true},
        {50, 0.03, 1000, 1000, true},
    };
    for (const Case& c : cases)
    {
        const ZoomRuler::Steps steps = ZoomRuler::ChooseSteps(c.labelWidth, c.pixelsPerUnit);
        EXPECT_EQ(steps.mMinor, c.minor) << c.labelWidth << " " << c.pixelsPerUnit;
        EXPECT_EQ(steps.mMajor, c.major) << c.labelWidth << " " << c.pixelsPerUnit;
        EXPECT_EQ(steps.mThinned, c.thinned) << c.labelWidth << " " << c.pixelsPerUnit;
    }
}

TEST_F(ZoomRulerTest, TheWholeRangeIsLabelledEveryFiveUnits)
{
    // Ten units over 400 px put a tick every 40 px. A 50 px label does not fit between neighbours,
    // so only every fifth tick is labelled, and the labelled ones are taller.
    const auto ticks = ZoomRuler::PlanTicks(0.0, 1.0, 10.0f, 400, 40, 50.0);
    ASSERT_EQ(ticks.size(), 11u);
    std::vector<std::string> labels;
    for (std::size_t k = 0; k < ticks.size(); ++k)
    {
        EXPECT_EQ(ticks[k].mX, static_cast<int>(k) * 40);
        EXPECT_EQ(ticks[k].mHeight, ticks[k].mLabel.empty() ? 6 : 10);
        if (!ticks[k].mLabel.empty())
            labels.push_back(ticks[k].mLabel);
    }
    EXPECT_EQ(labels, (std::vector<std::string> {"0", "5", "10"}));
    // The window shows 0.05 * 10 = 0.5 units over 400 px, so a step of 0.125 is 100 px wide and
    // each of these marks has room for its label.
    const auto fine = ZoomRuler::PlanTicks(0.0, 0.05, 10.0f, 400, 40, 10.0);
    ASSERT_FALSE(fine.empty());
    EXPECT_EQ(fine[1].mLabel, "0.125");
    EXPECT_EQ(fine[2].mLabel, "0.25");
}

TEST_F(ZoomRulerTest, HugeOrBrokenWindowsKeepTheMarksBounded)
{
    struct Case
    {
        double start;
        double end;
    };
    // Endless, not-a-number and reversed windows are included. An empty plan passes too; what
    // counts is that the number of marks stays near the pixel width and that none lies outside the
    // ruler.
    const Case cases[] = {
        {0.0, 1e12},
        {-1e15, 1e15},
        {1e300, 1e300 * 10},
        {0.0, std::numeric_limits<double>::infinity()},
        {std::numeric_limits<double>::quiet_NaN(), 1.0},
        {1.0, 0.0},
    };
    for (const Case& c : cases)
    {
        const auto ticks = ZoomRuler::PlanTicks(c.start, c.end, 10.0f, 400, 40, 50.0);
        EXPECT_LE(ticks.size(), 403u) << c.start << " " << c.end;
        for (const auto& tick : ticks)
        {
            EXPECT_GE(tick.mX, 0);
            EXPECT_LE(tick.mX, 400);
        }
    }
}

TEST_F(ZoomRulerTest, PaintDrawsTicksOverTheBackground)
{
    auto ruler = Make("<zoomruler/>");
    ruler->SetBackgroundColour(juce::Colour(0xff102030));
    ruler->GetForeground().SetColour(juce::Colour(0xfff0e0d0));
    const juce::Image image = ruler->createComponentSnapshot(ruler->getLocalBounds(), false, 1.0f);
    // Measured with the ruler's own font, so the planned ticks follow whatever font the machine
    // provides.
    const double labelWidth = std::ceil(ruler->GetTextPart().GetFont().getStringWidthFloat("10.250000"));
    const auto ticks = ZoomRuler::PlanTicks(0.0, 1.0, 10.0f, 400, 40, labelWidth);
    ASSERT_GT(ticks.size(), 2u);
    // The probes below rely on a short, unlabelled tick: it colours row 0 but does not reach row
    // 39.
    ASSERT_EQ(ticks[1].mLabel, "");
    EXPECT_EQ(image.getPixelAt(ticks[1].mX, 0), juce::Colour(0xfff0e0d0));
    EXPECT_EQ(image.getPixelAt(ticks[1].mX + 3, 0), juce::Colour(0xff102030));
    EXPECT_EQ(image.getPixelAt(ticks[1].mX, 39), juce::Colour(0xff102030));

    // An empty window draws only the background.
    ruler->NewZoom(0.0, 0.5);
    // Start and end are both 0.5 now, so the pixel that showed a tick before has to be background.
    const juce::Image empty = ruler->createComponentSnapshot(ruler->getLocalBounds(), false, 1.0f);
    EXPECT_EQ(empty.getPixelAt(ticks[1].mX, 0), juce::Colour(0xff102030));
}

} // namespace
