/*
 * Drives a zone picker with hand-made mouse events and checks the zones it holds, the cursor it
 * shows, the menu it opens and the pixels it paints. A test builds the picker from XML, fills
 * `zones` or draws one with the mouse, and then compares `area`, which is unscaled and in content
 * coordinates, with `displayArea`, the rectangle as placed on screen. Presses, drags and releases
 * must come in that order, because the picker decides at the press what a drag will change. Menus
 * are answered through a scoped runner, so no real popup appears and the test chooses when the
 * answer arrives.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedMenuRunner.h"

#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

const juce::ModifierKeys kLeft = juce::ModifierKeys::leftButtonModifier;
const juce::ModifierKeys kRight = juce::ModifierKeys::rightButtonModifier;

// Builds an event as JUCE would deliver it to `component`, with `at` as the current position and
// `down` as the place of the press. The last argument, JUCE's flag for a moved mouse, stays false,
// so the picker has to tell a click from a drag by the positions.
juce::MouseEvent Event(juce::Component& component, juce::Point<int> at, juce::ModifierKeys mods,
                       juce::Point<int> down)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, at.toFloat(), mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), down.toFloat(), juce::Time(), 1, false);
}

// Gives both rectangles the same value, which is right only for a picker without scale or scroll.
// Tests that scale or scroll draw their zones with the mouse instead.
TutoZone Zone(juce::Rectangle<int> area, const std::string& id = {})
{
    TutoZone zone;
    zone.id = id;
    zone.area = area;
    zone.displayArea = area;
    return zone;
}

/** A 400 x 300 picker, optionally over a zoomable viewport "V" of a 900-high content "C". */
class ZonePickerTest : public ::testing::Test
{
protected:
    // The viewport comes first in the XML, so that it exists under its name when the picker's
    // `viewport` attribute refers to it. The returned reference belongs to `mView` and lives as
    // long as the fixture.
    TutoZoneSelection& Build(const std::string& attributes = {}, bool withViewport = false)
    {
        const std::string viewport = withViewport ? R"(<zoomablecomponent title="V" x="0" y="0" w="400" h="300" attached_comp="C">)"
                                                    R"(<smartcomponent title="C" x="0" y="0" w="400" h="900" check-bounds="0"/></zoomablecomponent>)"
                                                  : "";
        const auto built = mView.Build(viewport + R"(<tuto_zones_selection title="Z" x="0" y="0" w="400" h="300" )"
                                           + attributes + "/>",
                                       "");
        // An ASSERT macro needs a function returning void, so a failed build is reported here
        // without stopping, and the lookup below still runs.
        EXPECT_FALSE(built.Failed()) << built.mError;
        return mView.Find<TutoZoneSelection>("Z");
    }

    /** Press at `from`, drag to each of `path` in turn, release at the last point. */
    static void Drag(TutoZoneSelection& picker, juce::Point<int> from, const std::vector<juce::Point<int>>& path)
    {
        // The press position stays `from` in every event of the gesture, as with a real mouse, so
        // the offset of a drag is measured from the press and not from the previous point.
        picker.mouseDown(Event(picker, from, kLeft, from));
        juce::Point<int> at = from;
        for (const juce::Point<int>& point : path)
        {
            at = point;
            picker.mouseDrag(Event(picker, at, kLeft, from));
        }
        // With an empty `path` the release falls on the press itself, which makes the gesture a
        // plain click.
        picker.mouseUp(Event(picker, at, kLeft, from));
    }

    // Declared before the view, so JUCE is running before a component is created and shuts down
    // after the last one is gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
    ActionsView mView;
};

TEST_F(ZonePickerTest, TheViewportMustBeAZoomableComponentThatExists)
{
    {
        // Each block uses its own view, so the title "Z" can be built again and the fixture's view
        // stays free for the last case.
        ActionsView view;
        ASSERT_FALSE(view.Build(R"(<tuto_zones_selection title="Z" x="0" y="0" w="10" h="10"/>)", "").Failed());
        auto& picker = view.Find<TutoZoneSelection>("Z");
        EXPECT_EQ(picker.GetViewport(), nullptr);
        EXPECT_EQ(picker.GetScrollOffset(), 0);
    }
    {
        ActionsView view;
        const auto built = view.Build(R"(<tuto_zones_selection title="Z" viewport="Nope" x="0" y="0" w="10" h="10"/>)", "");
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find("Z: viewport comp Nope not found."), std::string::npos) << built.mError;
    }
    {
        // A name that exists but belongs to another kind of component is milder than a missing
        // name: the build succeeds, one warning is logged and the picker works without a viewport.
        LogCapture log({"common warning"});
        ActionsView view;
        const auto built = view.Build(R"(<smartcomponent title="Plain" x="0" y="0" w="10" h="10"/>)"
                                      R"(<tuto_zones_selection title="Z" viewport="Plain" x="0" y="0" w="10" h="10"/>)",
                                      "");
        ASSERT_FALSE(built.Failed()) << built.mError;
        EXPECT_EQ(view.Find<TutoZoneSelection>("Z").GetViewport(), nullptr);
        EXPECT_EQ(log.Count("The main viewport of this plugin is not a zoomable component."), 1u);
    }
    TutoZoneSelection& picker = Build(R"(viewport="V")", true);
    ASSERT_EQ(picker.GetViewport(), &mView.Find<ZoomableComponent>("V"));
    // The attribute table must give back the viewport's name, not a pointer, and must mark the
    // attribute as read-only.
    const auto& entry = picker.GetAttributesTable().GetEntry("viewport");
    EXPECT_EQ(entry.getter(picker).ToString(), "V");
    EXPECT_NE(entry.flags & DeclarativeUI::kAttributeReadOnly, 0u);
}

TEST_F(ZonePickerTest, ADragMovesOrResizesTheZoneByTheRegionItStartsInAndNeverBelowEmpty)
{
    // The zone (100, 100, 40, 20): its body is y 105 to 115, its bands reach 5 pixels either
    // side of each edge.
    struct Case
    {
        // `press` is both the hover point and the start of the drag, `path` holds the later
        // pointer positions, and `cursor` is the one expected while hovering, before the button
        // goes down.
        const char* name;
        juce::Point<int> press;
        std::vector<juce::Point<int>> path;
        juce::Rectangle<int> expected;
        juce::MouseCursor::StandardCursorType cursor;
    };
    // Offsets count from the press. In the two-step move the last point is (20, -20) away, giving
    // (120, 80); adding each total offset to an already moved zone would give (125, 82). A press
    // at (139, 101) is also within 5 of the top edge, and the right edge takes it. Sizes stop at 0
    // while a dragged left or top edge keeps following the pointer: the left edge moved by 53 ends
    // at x 153 with width 40 - 53, held at 0.
    const Case cases[] = {
        {"move in two steps", {110, 110}, {{115, 112}, {130, 90}}, {120, 80, 40, 20}, juce::MouseCursor::DraggingHandCursor},
        {"right edge", {139, 101}, {{149, 101}}, {100, 100, 50, 20}, juce::MouseCursor::RightEdgeResizeCursor},
        {"right edge past the left", {139, 101}, {{79, 101}}, {100, 100, 0, 20}, juce::MouseCursor::RightEdgeResizeCursor},
        {"bottom edge", {120, 118}, {{120, 128}}, {100, 100, 40, 30}, juce::MouseCursor::BottomEdgeResizeCursor},
        {"bottom edge past the top", {120, 118}, {{120, 88}}, {100, 100, 40, 0}, juce::MouseCursor::BottomEdgeResizeCursor},
        {"top edge down by 30", {120, 98}, {{120, 128}}, {100, 130, 40, 0}, juce::MouseCursor::TopEdgeResizeCursor},
        {"top edge up", {120, 98}, {{120, 90}}, {100, 92, 40, 28}, juce::MouseCursor::TopEdgeResizeCursor},
        {"left edge", {97, 110}, {{90, 110}}, {93, 100, 47, 20}, juce::MouseCursor::LeftEdgeResizeCursor},
        {"left edge past the right", {97, 110}, {{150, 110}}, {153, 100, 0, 20}, juce::MouseCursor::LeftEdgeResizeCursor},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ActionsView view;
        const auto built = view.Build(R"(<tuto_zones_selection title="Z" x="0" y="0" w="400" h="300"/>)", "");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& picker = view.Find<TutoZoneSelection>("Z");
        picker.zones = {Zone({100, 100, 40, 20})};
        // The cursor is chosen on a move without buttons, so the hover must come before the press.
        picker.mouseMove(Event(picker, c.press, {}, c.press));
        EXPECT_TRUE(picker.getMouseCursor() == juce::MouseCursor(c.cursor));
        Drag(picker, c.press, c.path);
        ASSERT_EQ(picker.zones.size(), 1u) << "a drag of a zone makes no new one";
        EXPECT_EQ(picker.zones[0].displayArea, c.expected);
        // The release resets the cursor even when the pointer still rests on the zone: after the
        // two-step move it is at (130, 90), inside the body of (120, 80, 40, 20).
        EXPECT_TRUE(picker.getMouseCursor() == juce::MouseCursor(juce::MouseCursor::NormalCursor));
    }
}

TEST_F(ZonePickerTest, OverlappingZonesGiveTheDragToTheFirstAndAThinZoneOnlyToItsBands)
{
    TutoZoneSelection& picker = Build();
    // (130, 130) lies in the bodies of the first two zones, and the earlier one in the vector
    // moves. In the third, y 104 is within 5 of both the top edge at 100 and the bottom edge at
    // 108. The bottom edge wins, so dragging down by 10 gives a height of 18.
    picker.zones = {Zone({100, 100, 40, 40}), Zone({120, 120, 40, 40}), Zone({200, 100, 40, 8})};
    Drag(picker, {130, 130}, {{140, 130}});
    EXPECT_EQ(picker.zones[0].displayArea, juce::Rectangle<int>(110, 100, 40, 40));
    EXPECT_EQ(picker.zones[1].displayArea, juce::Rectangle<int>(120, 120, 40, 40));
    // 8 high: no body, so the press at its middle takes the bottom band.
    Drag(picker, {220, 104}, {{220, 114}});
    EXPECT_EQ(picker.zones[2].displayArea, juce::Rectangle<int>(200, 100, 40, 18));
}

TEST_F(ZonePickerTest, APressAndReleaseOnEmptySpaceMakesAZoneOnlyWhenThePointerMoved)
{
    TutoZoneSelection& picker = Build();
    Drag(picker, {10, 10}, {});
    EXPECT_TRUE(picker.zones.empty()) << "a click makes no zone";
    // Drawn from bottom right to top left.
    Drag(picker, {60, 50}, {{30, 20}});
    ASSERT_EQ(picker.zones.size(), 1u);
    // The corners are put in order, so a zone drawn backwards has a positive size: x runs from 30
    // to 60 and y from 20 to 50.
    EXPECT_EQ(picker.zones[0].area, juce::Rectangle<int>(30, 20, 30, 30));
    EXPECT_EQ(picker.zones[0].displayArea, juce::Rectangle<int>(30, 20, 30, 30));
    EXPECT_TRUE(picker.zones[0].id.empty());
    EXPECT_TRUE(picker.zones[0].parent.empty());
    // A right button release does nothing.
    picker.mouseDown(Event(picker, {200, 200}, kLeft, {200, 200}));
    // The press was a left one on empty space and the pointer has moved by 50, so with the left
    // button this release would have added a zone. The button is the only difference.
    picker.mouseUp(Event(picker, {250, 250}, kRight, {200, 200}));
    EXPECT_EQ(picker.zones.size(), 1u);
}

TEST_F(ZonePickerTest, ANewZonesAreaIsTheDrawnRectangleUndoneOfTheGuiScale)
{
    FakeRenderState scaled;
    scaled.mScaleFactor = 1.5f;
    TutoZoneSelection& picker = Build();
    // The scale is read through this pointer, so it has to be set before the zone is drawn.
    picker.SetRenderState(&scaled);
    // (10, 10, 30, 15) / 1.5 = (6.7, 6.7, 20, 10): held by (6, 6, 21, 11), shown as (9, 9, 32, 17).
    Drag(picker, {10, 10}, {{40, 25}});
    ASSERT_EQ(picker.zones.size(), 1u);
    // Edges round outwards so that the zone covers what was drawn. The right edge is 40 / 1.5 =
    // 26.7, held as 27, which gives a width of 27 - 6 = 21. Scaled back, 27 * 1.5 = 40.5 becomes
    // 41, and 41 - 9 = 32, so the shown zone is slightly larger than the drag.
    EXPECT_EQ(picker.zones[0].area, juce::Rectangle<int>(6, 6, 21, 11));
    EXPECT_EQ(picker.zones[0].displayArea, juce::Rectangle<int>(9, 9, 32, 17));
    // The picker outlives the local `scaled`, so the pointer is taken back before the test ends.
    picker.SetRenderState(nullptr);
}

TEST_F(ZonePickerTest, ZonesLieInTheViewportsContentAndAreDrawnMovedUpByItsScroll)
{
    TutoZoneSelection& picker = Build(R"(viewport="V")", true);
    auto& viewport = mView.Find<ZoomableComponent>("V");
    // The content is 900 high in a 300-high viewport, which leaves room to scroll by up to 600.
    viewport.GetViewport().setViewPosition(0, 100);
    ASSERT_EQ(picker.GetScrollOffset(), 100);
    Drag(picker, {10, 10}, {{50, 40}});
    ASSERT_EQ(picker.zones.size(), 1u);
    EXPECT_EQ(picker.zones[0].area, juce::Rectangle<int>(10, 110, 40, 30)) << "in content coordinates";
    // The zone is grabbed where it shows: 100 above its content position.
    Drag(picker, {30, 25}, {{30, 35}});
    EXPECT_EQ(picker.zones[0].displayArea, juce::Rectangle<int>(10, 120, 40, 30));
}

TEST_F(ZonePickerTest, TheRightClickMenuDeletesAZoneOrSetsItsId)
{
    struct Case
    {
        const char* name;
        int item;
        std::vector<std::string> ids;
    };
    // Digit n has the item id `kMenuFirstDigit` + n - 1, so digit 3 is the first digit plus 2.
    // Zero is what JUCE reports for a dismissed menu and must change nothing.
    const Case cases[] = {
        {"dismissed", 0, {"7", "2"}},
        {"delete", TutoZoneSelection::kMenuDelete, {"2"}},
        {"none", TutoZoneSelection::kMenuNoId, {"", "2"}},
        {"digit 3", TutoZoneSelection::kMenuFirstDigit + 2, {"3", "2"}},
        {"digit 9", TutoZoneSelection::kMenuFirstDigit + 8, {"9", "2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string menuText;
        // The runner answers at once, inside the mouse press, so the zones already show the result
        // when `mouseDown` returns.
        ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, auto done) {
            // The iterator is told to enter submenus, so the digits are listed however the menu
            // nests them.
            for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
                menuText += std::to_string(it.getItem().itemID) + ":" + it.getItem().text.toStdString() + " ";
            done(c.item);
        });
        ActionsView view;
        ASSERT_FALSE(view.Build(R"(<tuto_zones_selection title="Z" x="0" y="0" w="400" h="300"/>)", "").Failed());
        auto& picker = view.Find<TutoZoneSelection>("Z");
        // The click at (120, 120) is in the body of both zones. Only the first may change, which
        // is why "2" survives in every case.
        picker.zones = {Zone({100, 100, 40, 40}, "7"), Zone({100, 100, 80, 80}, "2")};
        picker.mouseDown(Event(picker, {120, 120}, kRight, {120, 120}));
        EXPECT_EQ(menuText, "1:Delete 0:Zone ID 2:None 3:1 4:2 5:3 6:4 7:5 8:6 9:7 10:8 11:9 ");
        std::vector<std::string> ids;
        for (const TutoZone& zone : picker.zones)
            ids.push_back(zone.id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(ZonePickerTest, AMenuChoiceIsDroppedWhenTheZonesWereReplacedMeanwhile)
{
    // Keeps the menu's callback instead of calling it, which models a menu still open while the
    // zones change beneath it.
    Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner::Done pending;
    ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) { pending = done; });
    TutoZoneSelection& picker = Build();
    struct Case
    {
        const char* name;
        std::vector<TutoZone> replacement;
        std::vector<std::string> ids;
    };
    // Both replacements hold two zones, so a check of the count could not tell them apart.
    // Different zones drop the choice, while equal ones still take it and "7" becomes "3".
    const Case cases[] = {
        {"another step with as many zones", {Zone({10, 10, 40, 40}, "5"), Zone({60, 60, 40, 40}, "6")}, {"5", "6"}},
        {"the same zones again", {Zone({100, 100, 40, 40}, "7"), Zone({200, 100, 40, 40}, "2")}, {"3", "2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        picker.zones = {Zone({100, 100, 40, 40}, "7"), Zone({200, 100, 40, 40}, "2")};
        picker.mouseDown(Event(picker, {120, 120}, kRight, {120, 120}));
        ASSERT_TRUE(pending);
        picker.zones = c.replacement;
        pending(TutoZoneSelection::kMenuFirstDigit + 2);
        std::vector<std::string> ids;
        for (const TutoZone& zone : picker.zones)
            ids.push_back(zone.id);
        EXPECT_EQ(ids, c.ids);
        // Cleared so that the assertion in the next pass proves a new menu was opened.
        pending = nullptr;
    }
}

TEST_F(ZonePickerTest, ARightClickOutsideEveryBodyOpensNoMenu)
{
    int shown = 0;
    ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) {
        ++shown;
        // Answering with delete makes a menu opened by mistake show twice, in `shown` and in the
        // number of zones.
        done(TutoZoneSelection::kMenuDelete);
    });
    TutoZoneSelection& picker = Build();
    picker.zones = {Zone({100, 100, 40, 8}), Zone({200, 100, 40, 40})};
    // The first point is the middle of a zone 8 high, which has no body, the second is 3 left of
    // the other zone and so in its edge band, and the third is empty space.
    for (const juce::Point<int> at : {juce::Point<int>(120, 104), juce::Point<int>(197, 120), juce::Point<int>(10, 10)})
        picker.mouseDown(Event(picker, at, kRight, at));
    EXPECT_EQ(shown, 0) << "a band or empty space is no body";
    EXPECT_EQ(picker.zones.size(), 2u);
}

TEST_F(ZonePickerTest, WithoutOpenGLTheOutsideIsShadedAndEachZoneOutlinedInRed)
{
    TutoZoneSelection& picker = Build();
    picker.zones = {Zone({100, 100, 80, 80}, "4"), Zone({250, 50, 60, 30})};
    picker.RenderZones();
    // A software image keeps the pixels readable and independent of the platform's native drawing.
    juce::Image image(juce::Image::ARGB, 400, 300, true, juce::SoftwareImageType());
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::white);
        picker.paintEntireComponent(g, true);
    }
    // White under black at alpha 125: about 130 in each channel.
    const juce::Colour shaded = image.getPixelAt(20, 250);
    EXPECT_NEAR(shaded.getRed(), 130, 3);
    EXPECT_NEAR(shaded.getBlue(), 130, 3);
    // (150, 170) is inside the first zone but outside its 40-pixel label, so it shows the clear
    // interior.
    EXPECT_EQ(image.getPixelAt(150, 170), juce::Colours::white) << "inside a zone, clear";
    EXPECT_EQ(image.getPixelAt(280, 70), juce::Colours::white);
    EXPECT_EQ(image.getPixelAt(250, 65), juce::Colour(0xFFFF0000)) << "the second zone's left edge";
    // The zone spans x 100 to 180, so 179 is its last column: the outline is drawn inside the
    // rectangle.
    EXPECT_EQ(image.getPixelAt(179, 140), juce::Colour(0xFFFF0000)) << "the first zone's right edge";
    // The id's label: a red square of 40 at the zone's top left, the digit in black.
    EXPECT_EQ(image.getPixelAt(104, 104), juce::Colour(0xFFFF0000));
    // Where the digit's strokes fall depends on the font, so one dark pixel anywhere in the label
    // is enough. The red has full brightness and cannot pass the 0.2 limit.
    bool blackInLabel = false;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 140; ++x)
            blackInLabel = blackInLabel || image.getPixelAt(x, y).getBrightness() < 0.2f;
    EXPECT_TRUE(blackInLabel);
    // The same offset of (4, 4) from the corner as the label pixel checked above, here on a zone
    // whose id is empty.
    EXPECT_EQ(image.getPixelAt(254, 54), juce::Colours::white) << "no label without an id";
}

} // namespace
