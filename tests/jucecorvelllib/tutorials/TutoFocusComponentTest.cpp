/*
 * Tests an overlay that darkens everything around the zones, popups and components of a tutorial
 * step and lets clicks through where it stays clear. In most tests Build() makes a shown root with
 * the overlay as its last element, then the test fills the overlay's public lists and calls
 * UpdateFocus(). The result is read back as clear and dark rectangles, as hitTest() answers or as
 * pixels of a snapshot. The overlay sits at (0, 0) of the root, so one set of coordinates serves
 * zones, probes and root alike. Scrolling the bound viewport or hiding a listened-to component
 * updates the overlay without a further UpdateFocus().
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/support/LogCapture.h"

#include "basictools/resources/Resources.h"

#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using DeclarativeUI::SmartComponent;

// Fully transparent black is what an unpainted snapshot pixel reads as, so equality with it means
// that the overlay drew nothing there.
const juce::Colour kTransparent(0x00000000u);
const juce::Colour kDark(TutoFocusComponent::kOverlayColour);
const juce::Colour kYellow(TutoFocusComponent::kDefaultFocusColour);

// Gives all three rectangles the same value, so a zone starts out as if already placed.
// UpdateFocus() then moves effectiveArea to where the zone shows, which the scrolling and
// plain-parent tests compare with the area passed in here. An empty id means no label, and a null
// parentComponent leaves the zone in the overlay's own coordinates.
TutoZone Zone(juce::Rectangle<int> area, const std::string& id = {}, const std::string& parent = {},
              juce::Component* parentComponent = nullptr)
{
    TutoZone zone;
    zone.id = id;
    zone.area = area;
    zone.displayArea = area;
    zone.effectiveArea = area;
    zone.parent = parent;
    zone.parentComponent = parentComponent;
    return zone;
}

// With noCoords set the tooltip brings no position of its own. The overlay then derives one from
// the zone: half a label (20 pixels) above it, or as much below it where the top has no room.
TutoTooltip Tooltip(const std::string& text)
{
    TutoTooltip tooltip;
    tooltip.text = text;
    tooltip.noCoords = true;
    return tooltip;
}

// Builds an event by hand, with no modifier keys, one click and no drag. `at` is in the
// component's own coordinates and serves as the mouse-down position too, and the component is both
// event target and originator.
juce::MouseEvent Event(juce::Component& component, juce::Point<int> at)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, at.toFloat(), {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), at.toFloat(), juce::Time(), 1, false);
}

// Overlapping rectangles count twice, so the sum equals the covered area only when the list is
// disjoint. The cast comes before the multiplication, which makes each product 64 bits wide.
std::int64_t TotalArea(const std::vector<juce::Rectangle<int>>& areas)
{
    std::int64_t total = 0;
    for (const juce::Rectangle<int>& area : areas)
        total += static_cast<std::int64_t>(area.getWidth()) * area.getHeight();
    return total;
}

/** A 400 x 300 overlay "F" over the other components of a shown root, optionally over a
    zoomable viewport "V" (0, 0, 400, 300) of a 900-high content "C". */
class TutoFocusTest : public ::testing::Test
{
protected:
    // The overlay's element is written after the viewport and `others`, so it comes after the
    // components it has to cover. `withViewport` merely creates "V"; to follow its scrolling the
    // overlay also needs viewport="V" in `attributes`. `content` goes inside "C" and therefore
    // scrolls. "C" is 900 high in a 300-high viewport, which leaves room for the scroll positions
    // of 100 and 140 used below.
    TutoFocusComponent& Build(const std::string& attributes = {}, bool withViewport = false,
                              const std::string& others = {}, const std::string& content = {})
    {
        const std::string viewport
            = withViewport ? R"(<zoomablecomponent title="V" x="0" y="0" w="400" h="300" attached_comp="C">)"
                             R"(<smartcomponent title="C" x="0" y="0" w="400" h="900" check-bounds="0">)"
                                 + content + "</smartcomponent></zoomablecomponent>"
                           : std::string();
        const auto built = mView.Build(viewport + others + R"(<tuto_focus_component title="F" x="0" y="0" w="400" h="300" )"
                                           + attributes + "/>",
                                       "");
        // An EXPECT, because the ASSERT macros return without a value and so cannot be used in a
        // function that returns a reference.
        EXPECT_FALSE(built.Failed()) << built.mError;
        // Toolkit components start out invisible, and UpdateFocus() places nothing while the
        // overlay is hidden, so both root and overlay are shown before the overlay is handed out.
        mView.mRoot.setVisible(true);
        auto& overlay = mView.Find<TutoFocusComponent>("F");
        overlay.setVisible(true);
        return overlay;
    }

    static juce::Image Snapshot(TutoFocusComponent& overlay)
    {
        // A scale of 1 keeps pixel and component coordinates equal. Just the overlay and its
        // children are drawn, so popups and panels that are its siblings do not appear in the
        // image.
        return overlay.createComponentSnapshot(overlay.getLocalBounds(), true, 1.0f);
    }

    /** Whether some pixel of `area` has exactly `colour`. */
    static bool Holds(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        // Right and bottom are exclusive. The comparison is exact, so an antialiased edge pixel
        // does not match; at least one pixel must be fully covered by the colour.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt(x, y) == colour)
                    return true;
        return false;
    }

    // Declared before mView so that the toolkit is started before the first component exists and
    // shut down after the last one is destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    ActionsView mView;
};

// The three blocks separate the outcomes of a bad attribute: a viewport name that matches nothing
// fails the build, a name of the wrong kind of component warns and leaves no viewport, and an
// unreadable colour fails the build. Each uses its own view, so a failed build leaves nothing in
// the fixture's.
TEST_F(TutoFocusTest, CreationReadsTheFocusColourAndNeedsAnExistingViewport)
{
    {
        ActionsView view;
        const auto built = view.Build(R"(<tuto_focus_component title="F" viewport="Nope" x="0" y="0" w="10" h="10"/>)", "");
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find("F: viewport comp Nope not found."), std::string::npos) << built.mError;
    }
    {
        // Capturing has to start before the build, since the warning is written while the
        // attribute is resolved.
        LogCapture log({ "common warning" });
        ActionsView view;
        const auto built = view.Build(R"(<smartcomponent title="Plain" x="0" y="0" w="10" h="10"/>)"
                                      R"(<tuto_focus_component title="F" viewport="Plain" x="0" y="0" w="10" h="10"/>)",
                                      "");
        ASSERT_FALSE(built.Failed()) << built.mError;
        EXPECT_EQ(view.Find<TutoFocusComponent>("F").GetViewport(), nullptr);
        EXPECT_EQ(log.Count("The main viewport of this plugin is not a zoomable component."), 1u);
    }
    {
        ActionsView view;
        const auto built = view.Build(R"(<tuto_focus_component title="F" focus-color="zz" x="0" y="0" w="10" h="10"/>)", "");
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find("zz"), std::string::npos) << built.mError;
    }
    // The colour is given as eight hex digits, alpha first, without a leading "#".
    TutoFocusComponent& overlay = Build(R"(viewport="V" focus-color="FF2040C0")", true);
    EXPECT_EQ(overlay.GetViewport(), &mView.Find<ZoomableComponent>("V"));
    EXPECT_EQ(overlay.GetFocusColour(), juce::Colour(0xFF2040C0));
    // Read through the attribute table, the viewport comes back as the component's title, the same
    // text that the layout used, and the entry is flagged read-only.
    const auto& entry = overlay.GetAttributesTable().GetEntry("viewport");
    EXPECT_EQ(entry.getter(overlay).ToString(), "V");
    EXPECT_NE(entry.flags & DeclarativeUI::kAttributeReadOnly, 0u);

    ActionsView plain;
    ASSERT_FALSE(plain.Build(R"(<tuto_focus_component title="F" x="0" y="0" w="10" h="10"/>)", "").Failed());
    EXPECT_EQ(plain.Find<TutoFocusComponent>("F").GetFocusColour(), kYellow);
    EXPECT_EQ(plain.Find<TutoFocusComponent>("F").GetViewport(), nullptr);
}

// Whatever a zone asks for, its clear area is cut to x 4..396 and y 4..296 of the 400 x 300
// overlay. A zone from 350 to 400 therefore ends at 396 and is 46 wide, and one from -20 to 30
// starts at 4 and is 26 wide. Edges already on or inside these limits are left alone.
TEST_F(TutoFocusTest, ClearAreasKeepFourPixelsInsideTheOverlaysEdges)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> zone;
        std::vector<juce::Rectangle<int>> clear;
    };
    // The zone at 397 starts beyond the limit of 396 and the empty one has no width. Both yield no
    // rectangle at all instead of an empty one in the list, so the whole overlay is dark for them.
    const Case cases[] = {
        { "top-left corner", { 0, 0, 50, 50 }, { { 4, 4, 46, 46 } } },
        { "left edge at 4", { 4, 100, 50, 50 }, { { 4, 100, 50, 50 } } },
        { "left edge at 5", { 5, 100, 50, 50 }, { { 5, 100, 50, 50 } } },
        { "starting left of the overlay", { -20, 100, 50, 50 }, { { 4, 100, 26, 50 } } },
        { "touching the right edge", { 350, 100, 50, 50 }, { { 350, 100, 46, 50 } } },
        { "right edge 2 pixels in", { 300, 100, 98, 50 }, { { 300, 100, 94, 50 } } },
        { "right edge 4 pixels in", { 300, 100, 96, 50 }, { { 300, 100, 96, 50 } } },
        { "touching the bottom", { 100, 250, 50, 50 }, { { 100, 250, 50, 46 } } },
        { "narrower than the inset at the right", { 397, 100, 3, 50 }, {} },
        { "inside", { 100, 100, 50, 50 }, { { 100, 100, 50, 50 } } },
        { "empty", { 100, 100, 0, 50 }, {} },
    };
    TutoFocusComponent& overlay = Build();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        overlay.zones = { Zone(c.zone) };
        overlay.UpdateFocus();
        // For the "inside" case the clear part is 50 * 50 = 2500, so the dark rectangles must add
        // up to 120000 - 2500 = 117500.
        EXPECT_EQ(overlay.GetClearAreas(), c.clear);
        // The dark areas cover exactly the rest.
        EXPECT_EQ(TotalArea(overlay.GetDarkAreas()), 400 * 300 - TotalArea(c.clear));
        // The sum alone could be met by dark rectangles that lie over the zone and leave a gap
        // elsewhere, so each pair is also checked for overlap.
        for (const juce::Rectangle<int>& dark : overlay.GetDarkAreas())
            for (const juce::Rectangle<int>& clear : c.clear)
                EXPECT_FALSE(dark.intersects(clear)) << dark.toString() << " over " << clear.toString();
    }
}

TEST_F(TutoFocusTest, SoftwarePaintingDarkensOutsideTheZonesAndOutlinesThem)
{
    TutoFocusComponent& overlay = Build();
    overlay.zones = { Zone({ 100, 100, 80, 60 }) };
    overlay.UpdateFocus();
    const juce::Image image = Snapshot(overlay);
    EXPECT_EQ(image.getPixelAt(20, 20), kDark);
    EXPECT_EQ(image.getPixelAt(300, 250), kDark);
    EXPECT_EQ(image.getPixelAt(140, 130), kTransparent) << "inside the zone nothing is painted";
    // The outline covers the zone's own first row and column (y = 100, x = 100), not the pixels
    // outside it.
    EXPECT_EQ(image.getPixelAt(140, 100), kYellow) << "the top edge's outline";
    EXPECT_EQ(image.getPixelAt(100, 130), kYellow) << "the left edge's outline";

    // The new colour shows in the next snapshot with no UpdateFocus() in between: the outline's
    // colour is looked up when painting, while the areas stay as they were.
    overlay.SetFocusColour(juce::Colour(0xFF00C0FF));
    EXPECT_EQ(Snapshot(overlay).getPixelAt(140, 100), juce::Colour(0xFF00C0FF));
}

TEST_F(TutoFocusTest, AZoneAtTheCornerIsLeftUndarkenedFromFourPixelsIn)
{
    TutoFocusComponent& overlay = Build();
    overlay.zones = { Zone({ 0, 0, 50, 50 }) };
    overlay.UpdateFocus();
    const juce::Image image = Snapshot(overlay);
    struct Probe
    {
        const char* name;
        int x, y;
        bool dark;
    };
    // The zone's clear part runs from 4 to 50 in both directions. (25, 1) and (1, 25) lie within
    // the zone as given but in the 4-pixel rim, so they must be dark. (5, 5) and (6, 25) lie just
    // inside, where the outline may partly cover a pixel.
    const Probe probes[] = {
        { "(5, 5) of the zone", 5, 5, false }, { "inside", 25, 25, false }, { "by its left edge", 6, 25, false },
        { "the rim above", 25, 1, true },      { "the rim left", 1, 25, true }, { "the overlay's corner", 0, 0, true },
        { "right of the zone", 60, 25, true }, { "below it", 25, 60, true },
    };
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(p.name);
        // Near the outline the alpha depends on antialiasing, so for clear probes just the hue is
        // checked, with a tolerance of 5 for rounding in the colour channels. Dark probes must
        // match exactly.
        const juce::Colour c = image.getPixelAt(p.x, p.y);
        if (p.dark)
        {
            EXPECT_EQ(c, kDark) << c.toString();
        }
        else
        {
            // Nothing at all, or the outline's yellow over nothing.
            EXPECT_TRUE(c.getAlpha() == 0 || (c.getRed() >= 250 && c.getGreen() >= 250 && c.getBlue() <= 5))
                << c.toString();
        }
    }
}

// hitTest() answering true means the overlay keeps the click, and false hands it to what lies
// below. Zones, listed visible popups and the side panel all open the overlay, each cut to the
// same 4-pixel rim as the painting.
TEST_F(TutoFocusTest, HitTestLetsClicksThroughOnlyInClearAreas)
{
    // The side panel is recognised by this title. It gets no zone here and yet stays clickable.
    TutoFocusComponent& overlay
        = Build({}, false, R"(<smartcomponent title="SidePanel Tabs Container" x="300" y="0" w="100" h="300"/>)");
    ATopLevelComponent popup("Popup");
    mView.mRoot.addAndMakeVisible(popup);
    popup.setBounds(150, 200, 60, 40);
    overlay.topLevelComponents = { &popup };
    overlay.zones = { Zone({ 0, 0, 50, 50 }), Zone({ 100, 100, 50, 50 }, "1") };
    overlay.UpdateFocus();

    struct Case
    {
        const char* name;
        int x, y;
        bool takenByOverlay;
    };
    // Limits are half open: the zone 100..150 holds 149 but not 150. The side panel spans
    // 300..400, and its clear part ends at x = 396 and starts at y = 4, so (397, 150) and (350, 2)
    // belong to the overlay.
    const Case cases[] = {
        { "inside a zone", 120, 120, false },
        { "a zone's first pixel", 100, 100, false },
        { "a zone's last pixel", 149, 149, false },
        { "right of a zone", 150, 120, true },
        { "left of a zone", 99, 120, true },
        { "below a zone", 120, 150, true },
        { "in the corner zone", 20, 20, false },
        { "the corner zone's first clear pixel", 4, 4, false },
        { "the dark rim left of the corner zone", 3, 10, true },
        { "the dark rim above it", 10, 3, true },
        { "inside the open popup", 160, 210, false },
        { "inside the side panel", 350, 150, false },
        { "the side panel's top rim", 350, 2, true },
        { "the side panel's right rim", 397, 150, true },
        { "darkened", 200, 50, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overlay.hitTest(c.x, c.y), c.takenByOverlay);
        // The toolkit then finds what lies below the overlay.
        ASSERT_EQ(overlay.getParentComponent(), &mView.mRoot);
        // getComponentAt() asks each child's hitTest(), so this shows that the answer has its
        // effect in the toolkit. It takes root coordinates, which equal the overlay's because the
        // overlay is a direct child at (0, 0).
        EXPECT_EQ(mView.mRoot.getComponentAt(c.x, c.y) == &overlay, c.takenByOverlay);
    }
    // The popup is a local and goes before the fixture's overlay does, so its address must leave
    // the overlay's list first.
    overlay.topLevelComponents.clear();
    mView.mRoot.removeChildComponent(&popup);
}

TEST_F(TutoFocusTest, AMissingFontIsLoggedAndTheDefaultDrawsTheLabels)
{
    std::string folder;
    // Whether the face is among the resources depends on where the test runs, so the expectation
    // below is tied to the answer: an error line if and only if the file was not found.
    const bool shipped = Corvell::Resources::GetInstance()->FindFile(
        std::string("fonts/") + TutoFocusComponent::kFontName, folder, false);
    // A missing face is told once per font cache: this one is fresh.
    Corvell::JuceCorvellLib::AFont::DestroyInstance();
    // The font is looked up during Build(), so the capture has to be in place before it.
    LogCapture log({ "gui error" });
    TutoFocusComponent& overlay = Build();
    EXPECT_EQ(log.HasLine("gui", "error", TutoFocusComponent::kFontName), !shipped) << log.AllLines();
    overlay.zones = { Zone({ 100, 100, 80, 80 }, "8") };
    overlay.UpdateFocus();
    EXPECT_TRUE(Holds(Snapshot(overlay), { 97, 97, 40, 40 }, overlay.GetLabelTextColour())) << "the id is drawn";
}

// A label is a 40-pixel square, and a zone must be higher than that: 41 is enough and 40 is not.
// The width plays no part here, as all the zones are 60 wide.
TEST_F(TutoFocusTest, OnlyZonesWithAnIdAndTallerThanTheLabelGetOne)
{
    TutoFocusComponent& overlay = Build();
    // Each probe lies in the label's square (3 pixels up and left of the zone, 40 wide), right
    // of the id's text and inside the zone.
    struct Case
    {
        const char* name;
        TutoZone zone;
        bool labelled;
    };
    const Case cases[] = {
        { "id, 50 high", Zone({ 60, 100, 60, 50 }, "1"), true },
        { "id, 41 high", Zone({ 160, 100, 60, 41 }, "2"), true },
        { "id, 40 high", Zone({ 260, 100, 60, 40 }, "3"), false },
        { "id, 30 high", Zone({ 60, 200, 60, 30 }, "4"), false },
        { "no id, 50 high", Zone({ 160, 200, 60, 50 }), false },
    };
    for (const Case& c : cases)
        overlay.zones.push_back(c.zone);
    overlay.UpdateFocus();
    const juce::Image image = Snapshot(overlay);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // For the zone at (60, 100) the square covers x 57..97 and y 97..137, and the probe is
        // (93, 110). Without a label the same pixel is inside the clear area, away from the
        // outline, and stays transparent.
        const juce::Point<int> probe = c.zone.area.getTopLeft() + juce::Point<int>(33, 10);
        EXPECT_EQ(image.getPixelAt(probe.x, probe.y), c.labelled ? kYellow : kTransparent);
        // The square reaches 3 pixels above the zone, into the darkened part.
        EXPECT_EQ(image.getPixelAt(c.zone.area.getX() + 20, c.zone.area.getY() - 3) == kYellow, c.labelled);
    }
}

TEST_F(TutoFocusTest, LabelTextIsBlackOnABrightFocusColourAndWhiteOnADarkOne)
{
    struct Case
    {
        const char* name;
        juce::Colour focus;
        juce::Colour text;
    };
    // The mid grey marks the side on which a middling brightness falls: it gets white text, like
    // the dark blue.
    const Case cases[] = {
        { "white", juce::Colour(0xFFFFFFFF), juce::Colour(0xFF000000) },
        { "yellow", kYellow, juce::Colour(0xFF000000) },
        { "dark blue", juce::Colour(0xFF000080), juce::Colour(0xFFFFFFFF) },
        { "mid grey", juce::Colour(0xFF808080), juce::Colour(0xFFFFFFFF) },
    };
    TutoFocusComponent& overlay = Build();
    overlay.zones = { Zone({ 100, 100, 80, 80 }, "8") };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        overlay.SetFocusColour(c.focus);
        overlay.UpdateFocus();
        EXPECT_EQ(overlay.GetLabelTextColour(), c.text);
        const juce::Image image = Snapshot(overlay);
        const juce::Rectangle<int> label(97, 97, 40, 40);
        // Where the strokes fall depends on the font in use, so the whole square is searched for
        // one pixel of each colour rather than probed at a point.
        EXPECT_TRUE(Holds(image, label, c.text)) << "the id's strokes";
        EXPECT_TRUE(Holds(image, label, c.focus)) << "the square";
    }
}

// A zone's position on the overlay is its content position less the scroll offset, cut at the
// viewport and then kept 4 pixels in. For the third zone, scrolled by 100: 50 - 100 = -50, so it
// spans -50..30, is cut to 0..30 and ends up as 4..30, 26 high.
TEST_F(TutoFocusTest, ScrollingTheViewportMovesTheZonesWithIt)
{
    TutoFocusComponent& overlay = Build(R"(viewport="V")", true);
    ZoomableComponent& viewport = mView.Find<ZoomableComponent>("V");
    // The first zone names no parent and the other two name "V"; all three carry the viewport as
    // parent component and must move alike.
    overlay.zones = {
        Zone({ 20, 200, 50, 50 }, "1", {}, &viewport),
        Zone({ 120, 200, 50, 50 }, "2", "V", &viewport),
        // 50 of its 80 pixels scroll out at the top.
        Zone({ 220, 50, 50, 80 }, "3", "V", &viewport),
    };
    overlay.UpdateFocus();
    ASSERT_EQ(overlay.GetClearAreas().size(), 3u);
    EXPECT_EQ(overlay.GetClearAreas()[0], juce::Rectangle<int>(20, 200, 50, 50));
    EXPECT_EQ(overlay.GetClearAreas()[1], juce::Rectangle<int>(120, 200, 50, 50));
    EXPECT_EQ(overlay.GetClearAreas()[2], juce::Rectangle<int>(220, 50, 50, 80));

    // The viewport's "IsScrolling" reaches the overlay's "ViewportScrolled".
    viewport.GetViewport().setViewPosition(0, 100);
    ASSERT_EQ(viewport.GetViewport().getViewPositionY(), 100);
    // There is no UpdateFocus() after the scroll: the areas are new already because the overlay
    // reacts to the viewport's signal and notes the offset.
    EXPECT_EQ(overlay.lastScrollY, 100);
    ASSERT_EQ(overlay.GetClearAreas().size(), 3u);
    EXPECT_EQ(overlay.GetClearAreas()[0], juce::Rectangle<int>(20, 100, 50, 50));
    EXPECT_EQ(overlay.zones[0].effectiveArea, juce::Rectangle<int>(20, 100, 50, 50)) << "its label follows";
    EXPECT_EQ(overlay.GetClearAreas()[1], juce::Rectangle<int>(120, 100, 50, 50));
    EXPECT_EQ(overlay.zones[1].displayArea, juce::Rectangle<int>(120, 200, 50, 50)) << "kept in content units";
    // Cut at the viewport's top (0), then kept 4 pixels in.
    EXPECT_EQ(overlay.GetClearAreas()[2], juce::Rectangle<int>(220, 4, 50, 26));

    // Scrolling back must restore the full height of 80, so the cut may not be written back into
    // the rectangle from which the next position is worked out.
    viewport.GetViewport().setViewPosition(0, 0);
    ASSERT_EQ(overlay.GetClearAreas().size(), 3u);
    EXPECT_EQ(overlay.GetClearAreas()[0], juce::Rectangle<int>(20, 200, 50, 50));
    EXPECT_EQ(overlay.GetClearAreas()[2], juce::Rectangle<int>(220, 50, 50, 80));
}

// Within a parent other than the viewport, zones shift vertically by the parent's position and
// their own offsetY, while x stays as given (60 and 200, though the panel is at x = 50). The
// tooltips are then placed from the zone's resulting rectangle, so a cut zone moves them too.
TEST_F(TutoFocusTest, ZonesOfAPlainParentAndTheirTooltipsArePlacedFromItsPosition)
{
    TutoFocusComponent& overlay
        = Build({}, false, R"(<smartcomponent title="Panel" x="50" y="40" w="200" h="100"/>)");
    auto* panel = mView.mBuilder.FindComponent("Panel");
    ASSERT_NE(panel, nullptr);
    // The panel's position counts twice: y = 40 + 40 + offsetY; its bottom limit is 40 + 100.
    TutoZone cut = Zone({ 60, 0, 100, 80 }, "p", "Panel", panel);
    // The top is 40 + 40 + 10 = 90, and 80 pixels of height would reach 170. The panel ends at
    // 140, which leaves a height of 50.
    cut.offsetY = 10;
    TutoZone top = Zone({ 200, 0, 40, 30 }, "q", "Panel", panel);
    // 40 + 40 - 80 = 0 puts this zone at the very top, so that its tooltip finds no room above it.
    top.offsetY = -80;
    overlay.zones = { cut, top };

    const auto tooltip = [](int areaY, bool noCoords) {
        TutoTooltip t = Tooltip("Tip");
        t.noCoords = noCoords;
        t.area = { 0, areaY, 50, 20 };
        t.displayArea = { 0, areaY, 50, 20 };
        return t;
    };
    // Tooltips are keyed by the zone's id. They have to be in place before UpdateFocus(), which
    // writes their displayArea and also their parent, a field the test itself leaves unset.
    overlay.tooltips["p"] = { tooltip(-30, false), tooltip(100, false), tooltip(0, true) };
    overlay.tooltips["q"] = { tooltip(0, true) };
    overlay.UpdateFocus();

    EXPECT_EQ(overlay.zones[0].effectiveArea, juce::Rectangle<int>(60, 90, 100, 50)) << "cut at the panel's bottom";
    EXPECT_EQ(overlay.zones[1].effectiveArea, juce::Rectangle<int>(200, 0, 40, 30));
    EXPECT_EQ(overlay.GetClearAreas(),
              (std::vector<juce::Rectangle<int>> { { 60, 90, 100, 50 }, { 200, 4, 40, 26 } }));

    struct Case
    {
        const char* name;
        const TutoTooltip& tip;
        int y;
    };
    // The tooltips are 20 high and half a label is 20. Above "p" that gives 90 - 20 - 20 = 50; for
    // "q" it would be 0 - 40, above the overlay, so the tooltip goes below at 30 + 20 = 50. A
    // tooltip below its zone counts from the zone's uncut top as seen from the cut bottom: 140 -
    // 80 + 100 = 160.
    const Case cases[] = {
        { "30 above its zone", overlay.tooltips["p"][0], 90 - 30 },
        { "100 below its zone's top, from the cut bottom", overlay.tooltips["p"][1], 90 + 50 - 80 + 100 },
        { "no coordinates: half a label above", overlay.tooltips["p"][2], 90 - 20 - 20 },
        { "no coordinates, no room above: half a label below", overlay.tooltips["q"][0], 30 + 20 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.tip.displayArea.getY(), c.y);
        EXPECT_EQ(c.tip.parent, "Panel");
    }
}

// The zone sits at 200 in the content and shows at 100. Both a resize and a hide and show start
// the bookkeeping afresh while the viewport stays scrolled, so the offset must be taken off
// exactly once: 0 would mean twice, 200 not at all.
TEST_F(TutoFocusTest, AResizeOrAShowingAgainKeepsScrolledZonesWhereTheyShow)
{
    TutoFocusComponent& overlay = Build(R"(viewport="V")", true);
    ZoomableComponent& viewport = mView.Find<ZoomableComponent>("V");
    overlay.zones = { Zone({ 20, 200, 50, 50 }, "1", {}, &viewport) };
    overlay.UpdateFocus();
    viewport.GetViewport().setViewPosition(0, 100);
    ASSERT_EQ(overlay.GetClearAreas().at(0), juce::Rectangle<int>(20, 100, 50, 50));

    overlay.UpdateChildrenBounds();
    // The remembered offset goes back to 0 although the viewport is still at 100; the next
    // UpdateFocus() has to bring the two together again.
    EXPECT_EQ(overlay.lastScrollY, 0);
    overlay.UpdateFocus();
    EXPECT_EQ(overlay.GetClearAreas().at(0), juce::Rectangle<int>(20, 100, 50, 50));

    overlay.setVisible(false);
    overlay.setVisible(true);
    overlay.UpdateFocus();
    EXPECT_EQ(overlay.GetClearAreas().at(0), juce::Rectangle<int>(20, 100, 50, 50));
}

// With no zone at all the step still leaves holes for popups and the side panel. Their areas are
// 100 * 80 = 8000 and 96 * 292 = 28032, so 120000 - 36032 = 83968 pixels are dark.
TEST_F(TutoFocusTest, AStepWithoutZonesDarkensAllButTheSidePanelAndOpenPopups)
{
    TutoFocusComponent& overlay
        = Build({}, false, R"(<smartcomponent title="SidePanel Tabs Container" x="300" y="0" w="100" h="300"/>)");
    ATopLevelComponent popup("Popup");
    mView.mRoot.addAndMakeVisible(popup);
    popup.setBounds(50, 50, 100, 80);
    overlay.topLevelComponents = { &popup };

    overlay.UpdateFocus();
    // The side panel's 4-pixel rims stay dark.
    const std::vector<juce::Rectangle<int>> clear { { 50, 50, 100, 80 }, { 300, 4, 96, 292 } };
    EXPECT_EQ(overlay.GetClearAreas(), clear);
    EXPECT_EQ(TotalArea(overlay.GetDarkAreas()), 400 * 300 - TotalArea(clear));
    EXPECT_TRUE(overlay.IsShowingTooltips()) << "an open popup shows the hovered zone's tooltips";

    const juce::Image image = Snapshot(overlay);
    EXPECT_EQ(image.getPixelAt(200, 200), kDark);
    // The popup is a sibling and not part of the snapshot, so its place reads as transparent
    // rather than as the popup's own look.
    EXPECT_EQ(image.getPixelAt(100, 90), kTransparent);
    EXPECT_EQ(image.getPixelAt(350, 150), kTransparent);
    EXPECT_EQ(image.getPixelAt(100, 50), kYellow) << "the popup is outlined";
    EXPECT_EQ(image.getPixelAt(300, 150), kTransparent) << "the side panel is not";
    EXPECT_EQ(image.getPixelAt(298, 150), kDark);

    // The popup is still in the list but hidden, and a hidden popup opens no hole.
    popup.setVisible(false);
    overlay.UpdateFocus();
    EXPECT_EQ(overlay.GetClearAreas(), std::vector<juce::Rectangle<int>> { clear[1] });
    overlay.topLevelComponents.clear();
    mView.mRoot.removeChildComponent(&popup);
}

// Covers a component outside the viewport, which keeps its place, and one inside the scrolled
// content, which moves. At offset 140 the inner one spans -20..20, is cut to 0..20 and, with the
// 4-pixel rim, becomes 4..20, 16 high.
TEST_F(TutoFocusTest, FocusedComponentsStayClearWhileShownAndAreForgottenWhenDeleted)
{
    TutoFocusComponent& overlay = Build(R"(viewport="V")", true, {},
                                        R"(<smartcomponent title="Inner" x="20" y="120" w="40" h="40"/>)");
    // Held by pointer so that the test can delete it halfway, while the overlay still lists it.
    auto knob = std::make_unique<SmartComponent>("Knob");
    mView.mRoot.addAndMakeVisible(*knob);
    knob->setBounds(200, 30, 40, 40);
    auto* inner = mView.mBuilder.FindComponent("Inner");
    ASSERT_NE(inner, nullptr);
    overlay.focusedComponents = { knob.get(), inner };
    // Being in focusedComponents does not make the overlay hear of a component; the listener does.
    // Hiding and deleting the knob below rely on it.
    for (SmartComponent* component : overlay.focusedComponents)
        component->AddListener(&overlay);

    overlay.UpdateFocus();
    EXPECT_EQ(overlay.GetClearAreas(),
              (std::vector<juce::Rectangle<int>> { { 200, 30, 40, 40 }, { 20, 120, 40, 40 } }));

    // Scrolled 140 down, the inner component's top 20 pixels are above the viewport.
    mView.Find<ZoomableComponent>("V").GetViewport().setViewPosition(0, 140);
    EXPECT_EQ(overlay.GetClearAreas(),
              (std::vector<juce::Rectangle<int>> { { 200, 30, 40, 40 }, { 20, 4, 40, 16 } }));

    knob->setVisible(false); // the overlay hears of it and updates
    EXPECT_EQ(overlay.GetClearAreas(), (std::vector<juce::Rectangle<int>> { { 20, 4, 40, 16 } }));
    knob.reset();
    // The deletion reached the overlay as listener and took the raw pointer out, so the
    // UpdateFocus() that follows does not meet a dead component.
    EXPECT_EQ(overlay.focusedComponents, std::vector<SmartComponent*> { inner });
    overlay.UpdateFocus();
    // The list and the listening stay together, as the tutorial action keeps them: whichever of
    // the two goes first, the other forgets it.
}

TEST_F(TutoFocusTest, ClicksGoThroughOnlyWhereTheEditorIsNotDarkened)
{
    TutoFocusComponent& overlay = Build(R"(viewport="V")", true);
    ZoomableComponent& viewport = mView.Find<ZoomableComponent>("V");
    overlay.zones = { Zone({ 100, 100, 50, 50 }, "1", {}, &viewport) };
    overlay.UpdateFocus();
    EXPECT_FALSE(overlay.hitTest(120, 120));
    EXPECT_TRUE(overlay.hitTest(20, 20));
    EXPECT_TRUE(overlay.hitTest(150, 120)) << "right of the zone";

    const juce::ScrollBar& bar = viewport.GetViewport().getVerticalScrollBar();
    ASSERT_TRUE(bar.isVisible()) << "the content is taller than the viewport";
    // The bar's rectangle is converted from its own coordinates to the overlay's, as hitTest()
    // expects. The point lies outside the zone, so it passes clicks solely because of the visible
    // bar, and is taken again once the bar is gone.
    const juce::Point<int> onBar = overlay.getLocalArea(&bar, bar.getLocalBounds()).getCentre();
    EXPECT_FALSE(overlay.hitTest(onBar.x, onBar.y));
    viewport.GetViewport().setScrollBarsShown(false, false);
    EXPECT_TRUE(overlay.hitTest(onBar.x, onBar.y));
}

// hitTest() is more than a question: it records which zone the mouse is over, and with that shows
// or hides tooltips and changes the clear areas. The order of the calls below therefore matters.
TEST_F(TutoFocusTest, HoveringAZoneWithTooltipsShowsThemAndClearsTheirPlace)
{
    TutoFocusComponent& overlay = Build();
    overlay.zones = { Zone({ 100, 150, 120, 60 }, "1"), Zone({ 250, 10, 120, 60 }, "2"), Zone({ 20, 20, 50, 50 }) };
    overlay.tooltips["1"] = { Tooltip("Go") };
    overlay.tooltips["2"] = { Tooltip("Up") };
    overlay.UpdateFocus();
    EXPECT_FALSE(overlay.IsShowingTooltips());

    EXPECT_FALSE(overlay.hitTest(150, 180));
    EXPECT_TRUE(overlay.IsShowingTooltips());
    EXPECT_EQ(overlay.GetHoverId(), "1");
    const TutoTooltip& above = overlay.tooltips["1"][0];
    EXPECT_EQ(above.displayArea.getX(), 100);
    EXPECT_EQ(above.displayArea.getWidth(), 120);
    ASSERT_GT(above.displayArea.getHeight(), 0);
    // The text's height depends on the font, so the lower edge is checked: 150 - 20 = 130. The
    // tooltip takes over the zone's x and width.
    EXPECT_EQ(above.displayArea.getBottom(), 150 - 20) << "half a label above the zone";
    for (const juce::Rectangle<int>& dark : overlay.GetDarkAreas())
        EXPECT_FALSE(dark.intersects(above.displayArea));
    // 2 pixels in from the tooltip's left edge, which is the tooltip's background and not its
    // text.
    EXPECT_EQ(Snapshot(overlay).getPixelAt(102, above.displayArea.getCentreY()), kYellow);

    // No room above the zone at the top: the tooltip goes below it.
    EXPECT_FALSE(overlay.hitTest(300, 40));
    EXPECT_EQ(overlay.GetHoverId(), "2");
    // Zone "2" starts at y = 10, so a tooltip ending 20 above it would lie off the top. It goes to
    // 10 + 60 + 20 = 90 instead.
    EXPECT_EQ(overlay.tooltips["2"][0].displayArea.getY(), 10 + 60 + 20);

    // A zone without tooltips hides them.
    EXPECT_FALSE(overlay.hitTest(40, 40));
    EXPECT_FALSE(overlay.IsShowingTooltips());
    EXPECT_EQ(Snapshot(overlay).getPixelAt(102, above.displayArea.getCentreY()), kDark);
}

TEST_F(TutoFocusTest, TheWheelScrollsTheEditorUnderTheOverlay)
{
    TutoFocusComponent& overlay = Build(R"(viewport="V")", true);
    ZoomableComponent& viewport = mView.Find<ZoomableComponent>("V");
    // A negative vertical delta scrolls down, which increases the view position. The event goes to
    // the overlay, so a changed position means that it passed the wheel on to its viewport.
    const juce::MouseWheelDetails wheel { 0.0f, -0.5f, false, false, false };
    overlay.mouseWheelMove(Event(overlay, { 200, 150 }), wheel);
    EXPECT_GT(viewport.GetViewport().getViewPositionY(), 0);
}

TEST_F(TutoFocusTest, TheKeyboardTakesTheOverlayColourWhileTheOverlayShows)
{
    TutoFocusComponent& overlay
        = Build({}, false, R"(<smartcomponent title="Keyboard" bg-color="FF123456" x="0" y="200" w="400" h="100"/>)");
    auto* keyboard = mView.mBuilder.FindComponent("Keyboard");
    ASSERT_NE(keyboard, nullptr);
    // Build() has already shown the overlay, so it is hidden first to see the keyboard's own
    // colour. The last hide checks that this colour is put back.
    overlay.setVisible(false);
    EXPECT_EQ(keyboard->GetCurrentDrawable().GetBackground().GetColour(), juce::Colour(0xFF123456));
    overlay.setVisible(true);
    EXPECT_EQ(keyboard->GetCurrentDrawable().GetBackground().GetColour(), kDark);
    overlay.setVisible(false);
    EXPECT_EQ(keyboard->GetCurrentDrawable().GetBackground().GetColour(), juce::Colour(0xFF123456));
}

// The zone would give a clear area if the overlay were shown. Hidden, it leaves both lists empty,
// dark areas included.
TEST_F(TutoFocusTest, NothingIsPlacedWhileTheOverlayIsHidden)
{
    TutoFocusComponent& overlay = Build();
    overlay.setVisible(false);
    overlay.zones = { Zone({ 100, 100, 50, 50 }) };
    overlay.UpdateFocus();
    EXPECT_TRUE(overlay.GetClearAreas().empty());
    EXPECT_TRUE(overlay.GetDarkAreas().empty());
}

} // namespace
