/*
 * Tests the two halves of giving tutorial zones a parent component. AssignZoneParents works on
 * zones in memory: it picks a parent by name or by vertical position and stores the zone's
 * distance from that parent's reference point in file units. RewriteZoneElements then edits the
 * tutorial's text in place, so that the zones given a parent this way carry it in their XML. The
 * empty parent name links the two steps, as it marks a parent that was chosen and not read from
 * the file.
 */
#include "jucecorvelllib/src/tutorials/editor/TutoZonePlacement.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::TutoEditor;
using DeclarativeUI::SmartComponent;
using KeystrandTest::FakeRenderState;

/** An editor view 800 x 700: a toolbar (0, 0, 800, 60), a main viewport at (0, 60) and a
    bottom toolbar 50 high at its bottom, all directly under the root. */
class ZonePlacementTest : public ::testing::Test
{
protected:
    // The three children fill the root from top to bottom without a gap: 0 to 60, 60 to 650 and
    // 650 to 700. The layout keeps plain pointers into this tree.
    ZonePlacementTest()
    {
        mRoot.setBounds(0, 0, 800, 700);
        mToolbar = Adopt("Toolbar_Container", { 0, 0, 800, 60 });
        mViewport = Adopt("Main Viewport", { 0, 60, 800, 590 });
        mBottom = Adopt("Toolbar_bottom_BG", { 0, 650, 800, 50 });
        mLayout = { &mRoot, mToolbar, mViewport, mBottom };
    }

    // Adds a component both as a visible child and as an owned one, since addAndMakeVisible alone
    // does not take ownership. The raw pointer is taken before the move and stays valid as long as
    // the owner. A null parent means the root.
    SmartComponent* Adopt(const std::string& name, juce::Rectangle<int> bounds, SmartComponent* parent = nullptr)
    {
        auto child = std::make_unique<SmartComponent>(name);
        SmartComponent* raw = child.get();
        raw->setBounds(bounds);
        SmartComponent& owner = parent != nullptr ? *parent : mRoot;
        owner.addAndMakeVisible(raw);
        owner.AddOwnedChild(std::move(child));
        return raw;
    }

    // Tests that skip this run without a render state and expect the same results as at scale 1.
    void SetScale(float scale)
    {
        mState.mScaleFactor = scale;
        mRoot.SetRenderState(&mState);
    }

    // Only y and h vary, as they are what the placement cases depend on; x and width are fixed.
    static TutoZone Displayed(int y, int h, std::string parent = {})
    {
        TutoZone zone;
        zone.displayArea = { 10, y, 30, h };
        zone.parent = std::move(parent);
        return zone;
    }

    // Declared before the root, which is given a pointer to it, so that it is destroyed after the
    // root.
    FakeRenderState mState;
    SmartComponent mRoot { "View Component" };
    SmartComponent* mToolbar = nullptr;
    SmartComponent* mViewport = nullptr;
    SmartComponent* mBottom = nullptr;
    ZoneParentLayout mLayout;
};

TEST_F(ZonePlacementTest, AZoneGoesToTheToolbarTheBottomToolbarOrTheViewportByWhereItLies)
{
    struct Case
    {
        float scale;
        int y;
        int h;
        const char* parent;
        std::int32_t offsetY;
    };
    // The offset is the zone's y less the parent's point, divided by the scale: 645 - 1300 gives
    // -655 at scale 1, and 640 - 1300 gives -330 at scale 2. The zone at 40 still overlaps the
    // toolbar but lies below its half, so it goes to the viewport with 40 - 120 = -80.
    const Case cases[] {
        // Toolbar: y <= half of its bottom (30); reference point (0, 0).
        { 1.0f, 20, 10, "Toolbar_Container", 20 },
        { 1.0f, 30, 10, "Toolbar_Container", 30 },
        // The main viewport's point is (0, 60) in its own coordinates: 120 in the root's.
        { 1.0f, 200, 10, "Main Viewport", 80 },
        { 1.0f, 40, 10, "Main Viewport", -80 },
        // Bottom toolbar, margin 10 at scale 1: h <= 60 and y + h >= 700 - 60; point 1300.
        { 1.0f, 645, 20, "Toolbar_bottom_BG", -655 },
        { 1.0f, 600, 20, "Main Viewport", 480 },
        // Scale 2, margin 20: a zone 70 high reaching 710 fits, one 71 high does not.
        { 2.0f, 640, 70, "Toolbar_bottom_BG", -330 },
        { 2.0f, 640, 71, "Main Viewport", 260 },
        // Offsets are truncated toward zero in file units.
        { 2.0f, 125, 10, "Main Viewport", 2 },
        { 2.0f, 115, 10, "Main Viewport", -2 },
    };
    for (const Case& c : cases)
    {
        SetScale(c.scale);
        // A new zone for each case, because the call writes into it and a parent that is already
        // set would be kept.
        std::vector<TutoZone> zones { Displayed(c.y, c.h) };
        AssignZoneParents(zones, mLayout);
        ASSERT_NE(zones[0].parentComponent, nullptr) << c.y;
        EXPECT_EQ(zones[0].parentComponent->getName(), juce::String(c.parent)) << "scale " << c.scale << " y " << c.y << " h " << c.h;
        EXPECT_EQ(zones[0].offsetY, c.offsetY) << "scale " << c.scale << " y " << c.y << " h " << c.h;
        EXPECT_EQ(zones[0].parent, "") << "a chosen parent is not written as a name";
    }
}

// By position all three zones would go to the viewport, so the results show what takes precedence.
// A name is searched for below the root's direct children too, as Panel sits inside the viewport.
// A name that is not found does not fall back to the position.
TEST_F(ZonePlacementTest, NamedParentsAreLookedUpAndKnownParentsLeftAlone)
{
    SmartComponent* panel = Adopt("Panel", { 100, 200, 50, 50 }, mViewport);
    TutoZone named = Displayed(500, 10, "Panel");
    TutoZone unknown = Displayed(500, 10, "Nowhere");
    // A value the call would not produce by itself, so finding it unchanged proves that the zone
    // was left alone.
    unknown.offsetY = 17;
    TutoZone known = Displayed(500, 10);
    known.parentComponent = mToolbar;
    known.offsetY = 3;
    std::vector<TutoZone> zones { named, unknown, known };
    AssignZoneParents(zones, mLayout);
    EXPECT_EQ(zones[0].parentComponent, panel);
    // Panel's point (100, 200) in its own coordinates: 200 + 200 + 60 in the root's.
    EXPECT_EQ(zones[0].offsetY, 500 - 460);
    EXPECT_EQ(zones[0].parent, "Panel");
    EXPECT_EQ(zones[1].parentComponent, nullptr);
    EXPECT_EQ(zones[1].offsetY, 17);
    EXPECT_EQ(zones[2].parentComponent, mToolbar);
    EXPECT_EQ(zones[2].offsetY, 3);
}

// The same zone goes through all three calls, which works only because the first two leave its
// parent null. At y 20 it would belong to the toolbar; without one it ends up in the viewport.
TEST_F(ZonePlacementTest, MissingLayoutComponents)
{
    std::vector<TutoZone> zones { Displayed(20, 10) };
    AssignZoneParents(zones, { nullptr, mToolbar, mViewport, mBottom });
    EXPECT_EQ(zones[0].parentComponent, nullptr) << "no root, nothing happens";
    AssignZoneParents(zones, { &mRoot, nullptr, nullptr, nullptr });
    EXPECT_EQ(zones[0].parentComponent, nullptr);
    AssignZoneParents(zones, { &mRoot, nullptr, mViewport, nullptr });
    EXPECT_EQ(zones[0].parentComponent, mViewport);
}

TEST_F(ZonePlacementTest, ATransformedParentIsTakenWhereItIsDrawn)
{
    // The toolbar's bounds still say 0 to 60, but it is drawn at 100 to 160. Going by the bounds
    // alone the limit would be 30, and a zone at 70 would go to the viewport.
    mToolbar->setTransform(juce::AffineTransform::translation(0, 100));
    std::vector<TutoZone> zones { Displayed(70, 10) };
    AssignZoneParents(zones, mLayout);
    EXPECT_EQ(zones[0].parentComponent, mToolbar) << "70 <= (100 + 60) / 2";
}

TEST_F(ZonePlacementTest, AZeroScaleCountsAsOne)
{
    // Dividing by this scale would give no usable offset. Taken as one, it yields 200 - 120 = 80.
    SetScale(0.0f);
    std::vector<TutoZone> zones { Displayed(200, 10) };
    AssignZoneParents(zones, mLayout);
    EXPECT_EQ(zones[0].offsetY, 80);
}

// Builds a zone as it looks after its parent was assigned. Leaving the name empty means the parent
// was chosen by position; giving one means the file already named it.
TutoZone Placed(juce::Rectangle<int> area, const char* id, juce::Component* parent, std::int32_t offsetY, std::string name = {})
{
    TutoZone zone;
    zone.area = area;
    zone.id = id;
    zone.parentComponent = parent;
    zone.offsetY = offsetY;
    zone.parent = std::move(name);
    return zone;
}

// Only the first zone has a parent component and no parent name, so only its element changes. The
// second keeps offset-y 1 although the zone holds 4, because the file's own parent stands. The
// third has no parent to write.
TEST(ZoneRewriteTest, OnlyZonesGivenTheirParentHereAreRewritten)
{
    juce::Component toolbar("Toolbar_Container");
    juce::Component panel("Panel");
    std::string text = "<screen>\n"
                       "\t<zone x=\"1\" y=\"2\" w=\"3\" h=\"4\" id=\"a\"/>\n"
                       "\t<zone x=\"5\" y=\"6\" w=\"7\" h=\"8\" parent=\"Panel\" offset-y=\"1\"/>\n"
                       "\t<zone x=\"9\" y=\"9\" w=\"9\" h=\"9\"/>\n"
                       "</screen>";
    const std::vector<TutoZone> zones { Placed({ 1, 2, 3, 4 }, "a", &toolbar, 2),
                                        Placed({ 5, 6, 7, 8 }, "", &panel, 4, "Panel"),
                                        Placed({ 9, 9, 9, 9 }, "", nullptr, 0) };
    RewriteZoneElements(text, 0, zones);
    EXPECT_EQ(text, "<screen>\n"
                    "\t<zone x=\"1\" y=\"2\" w=\"3\" h=\"4\" id=\"a\" parent=\"Toolbar_Container\" offset-y=\"2\" />\n"
                    "\t<zone x=\"5\" y=\"6\" w=\"7\" h=\"8\" parent=\"Panel\" offset-y=\"1\"/>\n"
                    "\t<zone x=\"9\" y=\"9\" w=\"9\" h=\"9\"/>\n"
                    "</screen>");
}

TEST(ZoneRewriteTest, TableOfElementTexts)
{
    juce::Component viewport("Main Viewport");
    struct Case
    {
        const char* name;
        std::string text;
        std::size_t start;
        std::string expected;
    };
    const std::string first = "<zone x=\"1\" y=\"1\" w=\"1\" h=\"1\"/>";
    // Left without its closing, because the cases go on differently: with kept attributes, with
    // content or with the end of the tag. The id shows that an ampersand is escaped when written.
    const std::string rewritten = "<zone x=\"10\" y=\"20\" w=\"30\" h=\"40\" id=\"q&amp;a\" parent=\"Main Viewport\" offset-y=\"-5\"";
    // Old values of the written attributes are dropped wherever they stood and in either kind of
    // quotes. Other attributes move behind them and keep their own quotes, which matters for the
    // note that contains double ones.
    const Case cases[] {
        { "kept attributes follow the seven", "<zone hide=\"1\" y=\"0\" x='0' w=\"0\" h=\"0\" note='a \"b\"'/>", 0,
          rewritten + " hide=\"1\" note='a \"b\"' />" },
        { "a zone with content keeps it", "<zone x=\"0\" y=\"0\" w=\"0\" h=\"0\"><tip/></zone><x/>", 0,
          rewritten + "><tip/></zone><x/>" },
        { "a line break after the name is not matched", "<zone\nx=\"0\"/>" + first, 0,
          "<zone\nx=\"0\"/>" + rewritten + " />" },
        { "the search starts at start", first + "</screen>" + first, first.size(), first + "</screen>" + rewritten + " />" },
        { "no zone element", "<screen/>", 0, "<screen/>" },
        { "an unfinished tag is left alone", "<zone x=\"1", 0, "<zone x=\"1" },
        { "empty text", "", 0, "" },
    };
    const std::vector<TutoZone> zones { Placed({ 10, 20, 30, 40 }, "q&a", &viewport, -5) };
    for (const Case& c : cases)
    {
        // The function edits its argument, so it works on a copy of the constant case.
        std::string text = c.text;
        RewriteZoneElements(text, c.start, zones);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

// The single element goes to the first zone, as x stays 1 and does not become 2, and the second
// zone finds nothing left. The result also shows that an empty id is still written out.
TEST(ZoneRewriteTest, FewerElementsThanZonesStopsAtTheLast)
{
    juce::Component viewport("Main Viewport");
    std::string text = "<zone x=\"1\" y=\"1\" w=\"1\" h=\"1\"/>";
    const std::vector<TutoZone> zones { Placed({ 1, 1, 1, 1 }, "", &viewport, 0), Placed({ 2, 2, 2, 2 }, "", &viewport, 0) };
    RewriteZoneElements(text, 0, zones);
    EXPECT_EQ(text, "<zone x=\"1\" y=\"1\" w=\"1\" h=\"1\" id=\"\" parent=\"Main Viewport\" offset-y=\"0\" />");
}

} // namespace
