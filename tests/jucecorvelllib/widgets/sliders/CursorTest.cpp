// The cursor over a discrete test parameter: its authoring errors, where the handle, the
// tinted track and the selector sit, what a drag writes, and the pointer while dragging.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/sliders/Cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Lines = std::vector<std::string>;

// Stands in for the real mouse pointer and records the requests in order, so a test can check both
// what was asked and in which sequence.
class FakePointer : public IPointerControl
{
public:
    juce::Point<float> GetScreenPosition(const juce::MouseInputSource&) const override { return {}; }
    void SetUnboundedMovement(juce::MouseInputSource&, bool unbounded) override
    {
        mCalls.push_back(unbounded ? "unbounded on" : "unbounded off");
    }
    void SetScreenPosition(juce::MouseInputSource&, juce::Point<float> position) override
    {
        // Rounding to whole pixels keeps the logged text free of float formatting.
        mCalls.push_back("put at " + std::to_string(juce::roundToInt(position.x)) + ","
                         + std::to_string(juce::roundToInt(position.y)));
    }

    Lines mCalls;
};

// Makes a left-out-of-the-queue event by hand: "at" is the present position and "downAt" the
// position of the press, both in the component's own coordinates. A drag test therefore passes the
// same "downAt" through the whole gesture.
juce::MouseEvent Event(juce::Component& component, juce::Point<float> at, juce::Point<float> downAt)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, at, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), downAt, juce::Time(), 1, false);
}

// With n = 0 the list is empty, which the drag test uses for a continuous parameter.
std::vector<std::string> Items(int n)
{
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i)
        items.push_back("v" + std::to_string(i));
    return items;
}

class CursorTest : public ComponentsViewTest<>
{
protected:
    // Five items give the values 0, 0.25, 0.5, 0.75 and 1, so on a track 100 pixels long they lie
    // 25 pixels apart.
    CursorTest() : ComponentsViewTest("cursor")
    {
        mModel.mParameters[1].mName = "Octave";
        mModel.mParameters[1].mItems = Items(5);
    }

    // Builds the cursor, swaps in the recording pointer before any mouse event, and clears the
    // model's events so that a test sees only what its own actions caused. A failed build throws,
    // because there would be no cursor to return.
    Cursor& Built(const std::string& attributes, const std::string& size = R"(w="100" h="20")",
                  const std::string& children = {})
    {
        const auto built = Build(R"(<cursor title="Cur" param="1" x="0" y="0" )" + size + " " + attributes + ">" + children
                                 + "</cursor>");
        if (built.Failed())
            throw std::runtime_error(built.mError);
        Cursor& cursor = FindBuilt<Cursor>(*mBuilder, "Cur");
        cursor.SetPointerControl(&mPointer);
        mModel.mEvents.clear();
        return cursor;
    }

    FakePointer mPointer;
};

// Only a margin above zero across the drag direction is an error: 0.5 is refused, while 0 and -1
// are accepted in the last two rows.
TEST_F(CursorTest, MarginsAcrossTheDragDirectionFailTheBuild)
{
    const struct
    {
        const char* attributes;
        const char* error; // empty: built
    } rows[] = {
        {R"(horizontal="1" margin-top="2")", "Cur: you cannot use margin-top or margin-bottom attr if cursor drag direction is horizontal"},
        {R"(horizontal="1" margin-bottom="1")", "Cur: you cannot use margin-top or margin-bottom attr if cursor drag direction is horizontal"},
        {R"(margin-left="3")", "Cur: you cannot use margin-left or margin-right attr if cursor drag direction is vertical"},
        {R"(margin-right="0.5")", "Cur: you cannot use margin-left or margin-right attr if cursor drag direction is vertical"},
        {R"(horizontal="1" margin-left="3" margin-top="0")", ""},
        {R"(margin-top="3" margin-left="-1")", ""},
    };
    for (const auto& row : rows)
    {
        // Calls Build directly, since Built would throw on the failures that are expected here.
        const auto built = Build(R"(<cursor title="Cur" param="1" x="0" y="0" w="100" h="20" )" + std::string(row.attributes) + "/>");
        if (*row.error == '\0')
            EXPECT_FALSE(built.Failed()) << row.attributes << ": " << built.mError;
        else
            EXPECT_NE(built.mError.find(row.error), std::string::npos) << row.attributes << ": " << built.mError;
    }
}

// The handle is centred on the value, and the tinted part runs from that centre to the right end
// of the track, or to the bottom when vertical. With margins of 10 on a height of 100, the value
// 0.25 lies at 90 - 0.25 * 80 = 70: the handle covers 65 to 75 and the tint 70 to 90. Clamping
// moves the handle only. At value 1 the horizontal handle shifts from 85 to 80, while the tint
// still starts at 90 and is empty.
TEST_F(CursorTest, TheHandleAndTheTintedTrackFollowTheValue)
{
    const std::string horizontal = R"(horizontal="1" cursor-thickness="10")";
    const std::string vertical = R"(cursor-thickness="10")";
    const std::string tall = R"(w="20" h="100")";
    const struct
    {
        std::string attributes;
        std::string size;
        float value;
        juce::Rectangle<float> handle;
        juce::Rectangle<float> overlay;
    } rows[] = {
        {horizontal, R"(w="100" h="20")", 0.5f, {45, 0, 10, 20}, {50, 0, 50, 20}},
        {horizontal + R"( margin-left="10" margin-right="10")", R"(w="100" h="20")", 0.0f, {5, 0, 10, 20}, {10, 0, 80, 20}},
        {horizontal + R"( margin-left="10" margin-right="10" selector-clamp-to-edges="1")", R"(w="100" h="20")", 0.0f,
         {10, 0, 10, 20}, {10, 0, 80, 20}},
        {horizontal + R"( margin-left="10" margin-right="10" selector-clamp-to-edges="1")", R"(w="100" h="20")", 1.0f,
         {80, 0, 10, 20}, {90, 0, 0, 20}},
        {vertical, tall, 1.0f, {0, -5, 20, 10}, {0, 0, 20, 100}}, // 1 at the top: the whole track tinted
        {vertical + R"( margin-top="10" margin-bottom="10")", tall, 0.25f, {0, 65, 20, 10}, {0, 70, 20, 20}},
        {vertical, tall, 0.0f, {0, 95, 20, 10}, {0, 100, 20, 0}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.attributes + " " + std::to_string(row.value));
        mModel.mParameters[1].mValue = 0.3f; // differs from every row: the host's change moves it
        Cursor& cursor = Built(row.attributes, row.size);
        mModel.HostChange(1, row.value);
        EXPECT_EQ(cursor.GetHandleRect(), row.handle);
        EXPECT_EQ(cursor.GetOverlayRect(), row.overlay);
    }
}

TEST_F(CursorTest, ItStartsAtTheParametersValueAndKeepsItOnResize)
{
    // Set before the build and never reported as a change, so the cursor must read it by itself.
    // The centre is 75 at width 100 and 150 at width 200, and the handle starts 2 pixels before
    // it.
    mModel.mParameters[1].mValue = 0.75f;
    Cursor& cursor = Built(R"(horizontal="1" cursor-thickness="4")");
    EXPECT_EQ(cursor.GetHandleRect(), juce::Rectangle<float>(73, 0, 4, 20));
    cursor.setSize(200, 20);
    EXPECT_EQ(cursor.GetHandleRect(), juce::Rectangle<float>(148, 0, 4, 20));
}

TEST_F(CursorTest, MarginsThicknessAndCornersFollowTheGuiScale)
{
    Cursor& cursor = Built(R"(horizontal="1" cursor-thickness="4" margin-left="5" margin-right="5")", R"(w="100" h="20")");
    FakeRenderState state;
    // The scale doubles the margins to 10 and the thickness to 8 but leaves the component's bounds
    // alone, so the track is 80 pixels of the 100.
    state.mScaleFactor = 2.0f;
    cursor.SetRenderState(&state);
    mModel.HostChange(1, 0.5f);
    // Track from 10 to 90: the centre at 50, the handle 8 wide.
    EXPECT_EQ(cursor.GetHandleRect(), juce::Rectangle<float>(46, 0, 8, 20));
    EXPECT_EQ(cursor.GetOverlayRect(), juce::Rectangle<float>(50, 0, 40, 20));
    cursor.mouseDown(Event(cursor, {88, 5}, {88, 5}));
    // Five values on 80 pixels are 20 apart. The position 3.9 rounds to index 4, which is the
    // value 1.
    cursor.mouseDrag(Event(cursor, {88, 5}, {88, 5})); // k = 78 / 20 = 3.9
    EXPECT_EQ(mModel.mEvents, (Lines {"begin 1", "perform 1 1.000000", "end 1"}));
    // The state is local to this test, so it is detached before it goes out of scope and leaves
    // the cursor with a dangling pointer.
    cursor.SetRenderState(nullptr);
}

TEST_F(CursorTest, ADeletedSelectorIsForgotten)
{
    Cursor& cursor = Built(R"(horizontal="1")", R"(w="100" h="20")",
                           R"(<smartcomponent title="Cur_CursorSelector" x="0" y="4" w="20" h="12"/>)");
    // The selector is the child whose title is the cursor's own title followed by
    // "_CursorSelector".
    ASSERT_NE(cursor.GetSelector(), nullptr);
    cursor.DeleteChild(cursor.GetSelector());
    EXPECT_EQ(cursor.GetSelector(), nullptr);
    mModel.HostChange(1, 0.5f); // places no deleted selector
    EXPECT_FALSE(cursor.hitTest(10, 10));
}

// The position along the track is divided by the distance between two values, rounded and limited
// to the valid indices. With five values on 100 pixels, 12 / 25 = 0.48 gives index 0 and 13 / 25 =
// 0.52 gives index 1; 62.5 / 25 = 2.5 rounds up to 3, and 150 ends at index 4. Vertically the
// distance is taken from the bottom: (100 - 60) / 50 = 0.8 gives index 1 of three, the value 0.5.
// Nothing is written when the result is the value already held.
TEST_F(CursorTest, ADragSnapsToTheDiscreteValuesInOneGesture)
{
    const struct
    {
        int n;
        const char* attributes;
        juce::Point<float> at;
        const char* written; // empty: nothing written
    } rows[] = {
        {5, R"(horizontal="1")", {12, 5}, ""}, // k = 0.48: still the first value, which it holds
        {5, R"(horizontal="1")", {13, 5}, "0.250000"},
        {5, R"(horizontal="1")", {62.5f, 5}, "0.750000"},
        {5, R"(horizontal="1")", {150, 5}, "1.000000"},
        {5, R"(horizontal="1" margin-left="10" margin-right="10")", {50, 5}, "0.500000"},
        {5, R"(horizontal="1" margin-left="10" margin-right="10")", {-30, 5}, ""},
        {2, R"(horizontal="1")", {49, 5}, ""},
        {2, R"(horizontal="1")", {51, 5}, "1.000000"},
        {3, "", {5, 0}, "1.000000"}, // vertical: the top is the last value
        {3, "", {5, 60}, "0.500000"},
        {3, R"(margin-top="20" margin-bottom="20")", {5, 50}, "0.500000"},
        {1, R"(horizontal="1")", {90, 5}, ""}, // one value cannot be dragged
        {0, R"(horizontal="1")", {90, 5}, ""}, // nor a continuous parameter
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.n) + " " + row.attributes + " " + row.at.toString().toStdString());
        // The items and the value are set before the build, so each row starts from a new cursor
        // at 0.
        mModel.mParameters[1].mItems = Items(row.n);
        mModel.mParameters[1].mValue = 0.0f;
        // The size follows the direction, so the track is 100 pixels long before margins in both
        // cases.
        Cursor& cursor = Built(row.attributes, std::string(row.attributes).find("horizontal") != std::string::npos
                                                   ? R"(w="100" h="20")"
                                                   : R"(w="20" h="100")");
        cursor.mouseDown(Event(cursor, row.at, row.at));
        cursor.mouseDrag(Event(cursor, row.at, row.at));
        // No mouseUp is sent, yet "end 1" is expected: the gesture is closed along with the write
        // and does not wait for the release.
        const Lines expected = *row.written == '\0' ? Lines {} : Lines {"begin 1", std::string("perform 1 ") + row.written, "end 1"};
        EXPECT_EQ(mModel.mEvents, expected);
    }
}

TEST_F(CursorTest, MarginsThatLeaveNoTrackMakeTheCursorUndraggable)
{
    // The margins leave a track of 100 - 100 = 0 pixels, then of 100 - 120 = -20, so there is no
    // usable distance between values to divide by.
    for (const char* margins : {R"(margin-left="50" margin-right="50")", R"(margin-left="60" margin-right="60")"})
    {
        SCOPED_TRACE(margins);
        // Starting at 1 makes a fallback to the first value show up as a write.
        mModel.mParameters[1].mValue = 1.0f;
        Cursor& cursor = Built(std::string(R"(horizontal="1" )") + margins);
        cursor.mouseDown(Event(cursor, {60, 5}, {60, 5}));
        cursor.mouseDrag(Event(cursor, {60, 5}, {60, 5}));
        EXPECT_EQ(mModel.mEvents, Lines {});
    }
}

TEST_F(CursorTest, ThePointerMovesUnboundedWhileDraggingAndLandsOnTheHandle)
{
    Cursor& cursor = Built(R"(horizontal="1" cursor-thickness="6")");
    cursor.mouseDown(Event(cursor, {20, 7}, {20, 7}));
    // 52 / 25 = 2.08 rounds to index 2, the value 0.5. The y of 30 has strayed from the press and
    // must not influence where the pointer is put back.
    cursor.mouseDrag(Event(cursor, {52, 30}, {20, 7}));
    cursor.mouseUp(Event(cursor, {52, 30}, {20, 7}));
    // Value 0.5: the handle's centre along the track, the press's height across it.
    EXPECT_EQ(mPointer.mCalls, (Lines {"unbounded on", "unbounded off", "put at 50,7"}));
    EXPECT_EQ(cursor.GetHandleRect().getCentreX(), 50.0f);
}

TEST_F(CursorTest, TheSelectorFollowsTheHandleOpensOnHoverAndDragsTheValue)
{
    // Clamping keeps the 20 pixel wide selector inside the cursor. At value 0 it would otherwise
    // be centred on the left edge, with half of it outside.
    Cursor& cursor = Built(R"(horizontal="1" selector-hover-only="1" selector-clamp-to-edges="1")", R"(w="100" h="20")",
                           R"(<smartcomponent title="Cur_CursorSelector" x="0" y="4" w="20" h="12"/>)");
    SmartComponent* selector = cursor.GetSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_FALSE(selector->isVisible());
    EXPECT_EQ(selector->getBounds(), juce::Rectangle<int>(0, 4, 20, 12)); // clamped at value 0

    mModel.HostChange(1, 0.5f);
    EXPECT_EQ(selector->getBounds(), juce::Rectangle<int>(40, 4, 20, 12));

    cursor.mouseEnter(Event(cursor, {50, 5}, {50, 5}));
    EXPECT_TRUE(selector->isVisible());
    // The hit area is the handle and the selector together.
    EXPECT_TRUE(cursor.hitTest(42, 10));
    EXPECT_FALSE(cursor.hitTest(10, 10));
    // Moving onto a child component makes the parent receive an exit. If that hid the selector, it
    // would vanish just as the user reached for it, so an exit at a point inside it is ignored.
    cursor.mouseExit(Event(cursor, {45, 10}, {45, 10}));
    EXPECT_TRUE(selector->isVisible()) << "still over the selector";
    cursor.mouseExit(Event(cursor, {10, 10}, {10, 10}));
    EXPECT_FALSE(selector->isVisible());

    // A drag on the selector is a drag of the cursor, in the cursor's coordinates.
    selector->mouseDown(Event(*selector, {10, 6}, {10, 6}));
    selector->mouseDrag(Event(*selector, {35, 6}, {10, 6})); // x 75 in the cursor
    // The selector has moved to x 65 by now, so the same local point would be 100 in the cursor.
    // The release writes nothing more, and the pointer goes to the value's place at 75.
    selector->mouseUp(Event(*selector, {35, 6}, {10, 6}));
    EXPECT_EQ(mModel.mEvents, (Lines {"begin 1", "perform 1 0.750000", "end 1"}));
    EXPECT_EQ(mPointer.mCalls, (Lines {"unbounded on", "unbounded off", "put at 75,10"}));
    EXPECT_EQ(selector->getBounds(), juce::Rectangle<int>(65, 4, 20, 12));
}

// At 0.25 the handle covers 20 to 30 and the tint starts at its centre, 25. The pixel at 25 must
// be red, so the handle has to be painted after the tint.
TEST_F(CursorTest, ItPaintsTheTintedTrackAndTheHandle)
{
    Cursor& cursor = Built(R"(horizontal="1" cursor-thickness="10" cursor-color="ffff0000" upper-overlay-color="ff00ff00")");
    mModel.HostChange(1, 0.25f);
    const juce::Image image = PaintOverBlack(cursor);
    // Nothing is drawn ahead of the handle, so the black background shows through.
    EXPECT_EQ(image.getPixelAt(10, 10), juce::Colour(0xff000000)); // before the handle
    EXPECT_EQ(image.getPixelAt(25, 10), juce::Colour(0xffff0000)); // the handle
    EXPECT_EQ(image.getPixelAt(60, 10), juce::Colour(0xff00ff00)); // the tinted rest of the track
}

// The getters read from the cursor passed to them, while the default belongs to the table entry.
// The overlay's default has zero alpha, so the track is untinted unless the view sets a colour.
TEST_F(CursorTest, TheAttributeTableListsTheCursorsRows)
{
    Cursor& cursor = Built(R"(horizontal="1" cursor-thickness="7")");
    const auto& table = cursor.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "cursor");
    EXPECT_TRUE(table.GetEntry("horizontal").getter(cursor).ToBool());
    EXPECT_EQ(table.GetEntry("cursor-thickness").getter(cursor).ToFloat(), 7.0f);
    EXPECT_EQ(table.GetEntry("upper-overlay-color").defaultValue.ToColour(), juce::Colour(0x00ffffff));
}

} // namespace
