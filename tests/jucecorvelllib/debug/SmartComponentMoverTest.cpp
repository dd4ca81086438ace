/*
 * Checks the debug tool that moves and resizes a selected widget by mouse, arrow keys or typed
 * values. A fixture selects one widget inside a parent of known size and feeds the mover's mouse,
 * key and text callbacks directly, without a window. The cases compare the widget's bounds with
 * the texts in the mover's fields, since some actions refresh the fields and others leave them as
 * they were.
 */
#include "tests/jucecorvelllib/debug/DebugToolTestSupport.h"

#include "jucecorvelllib/src/debug/SmartComponentMover.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
namespace
{
using namespace Corvell::JuceCorvellLib::Debug;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

// The row is dereferenced unchecked, so it has to be one of title, x, y, w or h.
std::string Field(const SmartComponentMover& mover, const char* row)
{
    return mover.FindComponent(row)->GetFieldText();
}

// The mover is a member of the derived struct, so it is built after the widgets of DebugTree and
// destroyed before them, and never outlives the widget it points to.
struct MoverFixture : DebugTree
{
    // A 20 by 20 widget in a 300 by 200 parent can have its corner anywhere from (0, 0) to (280,
    // 180). The selection comes last so that the fields pick up these bounds.
    MoverFixture()
    {
        mA.setBounds(100, 50, 20, 20);
        mParent.setSize(300, 200);
        mMover.SetComponent(&mA);
    }

    // The press is sent first because the move is measured from the position recorded there. The
    // drag event keeps the press point as its origin, so its offset is exactly the given distance.
    void Drag(juce::ModifierKeys mods, juce::Point<float> by)
    {
        const juce::Point<float> down { 5.0f, 5.0f };
        mMover.onSmartComponentMouseDown(&mA, DebugMouse(mA, mods, down, down));
        mMover.onSmartComponentMouseDrag(&mA, DebugMouse(mA, mods, down + by, down));
    }

    bool Key(int code) { return mMover.keyPressed(juce::KeyPress(code)); }

    SmartComponentMover mMover;
};

TEST(SmartComponentMoverTest, TheFieldsShowTheSelectionAndStackFromTheTop)
{
    MoverFixture f;
    const char* rows[] = { "title", "x", "y", "w", "h" };
    const char* texts[] = { "a", "100", "50", "20", "20" };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Field(f.mMover, rows[i]), texts[i]) << rows[i];
    f.mMover.setSize(400, 300);
    f.mMover.UpdateChildrenBounds();
    // The rows are 40 pixels high and start 50 pixels from the left, which leaves 350 of the 400
    // pixels. Row 4, "h", therefore begins at 160.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.mMover.FindComponent(rows[i])->getBounds(), juce::Rectangle<int>(50, 40 * i, 350, 40)) << rows[i];
    f.mMover.SetComponent(nullptr);
    for (const char* row : rows)
        EXPECT_EQ(Field(f.mMover, row), "") << row;
}

TEST(SmartComponentMoverTest, AShiftDragMovesByTheRoundedOffsetInsideTheParent)
{
    struct Case
    {
        juce::Point<float> mBy;
        juce::Point<int> mAt;
    };
    // Each offset is rounded before it is added: 12.4 becomes 12 and -3.6 becomes -4, so (100, 50)
    // goes to (112, 46). The far drags stop at 0 on the left and at 300 - 20 = 280 and 200 - 20 =
    // 180 on the other sides.
    for (const Case& c : { Case { { 12.4f, -3.6f }, { 112, 46 } }, Case { { -500.0f, 0.0f }, { 0, 50 } },
                           Case { { 500.0f, 500.0f }, { 280, 180 } } })
    {
        // A new fixture for each case, so every drag starts from (100, 50).
        MoverFixture f;
        f.Drag(kShift, c.mBy);
        EXPECT_EQ(f.mA.getPosition(), c.mAt) << c.mBy.toString();
        EXPECT_EQ(f.mA.getWidth(), 20);
        EXPECT_EQ(Field(f.mMover, "x"), std::to_string(c.mAt.x)) << "the drag refreshes the fields";
    }
    MoverFixture f;
    f.Drag({}, { 12.0f, 12.0f });
    EXPECT_EQ(f.mA.getPosition(), juce::Point<int>(100, 50)) << "a drag without Shift moves nothing";
}

TEST(SmartComponentMoverTest, ArrowKeysMoveOnePixelWithinTheParentAndLeaveTheFields)
{
    MoverFixture f;
    f.mA.setBounds(0, 0, 20, 20);
    // The key counts as handled even though the widget is already at the edge and does not move.
    EXPECT_TRUE(f.Key(juce::KeyPress::leftKey));
    EXPECT_TRUE(f.Key(juce::KeyPress::upKey));
    EXPECT_EQ(f.mA.getPosition(), juce::Point<int>(0, 0));
    EXPECT_TRUE(f.Key(juce::KeyPress::rightKey));
    EXPECT_TRUE(f.Key(juce::KeyPress::downKey));
    EXPECT_TRUE(f.Key(juce::KeyPress::downKey));
    EXPECT_EQ(f.mA.getPosition(), juce::Point<int>(1, 2));
    EXPECT_EQ(Field(f.mMover, "x"), "100") << "arrow keys do not refresh the fields";
    // A key the mover has no use for is reported as unhandled.
    EXPECT_FALSE(f.Key('a'));

    f.mA.setBounds(0, 10, 300, 20);
    EXPECT_TRUE(f.Key(juce::KeyPress::rightKey));
    EXPECT_EQ(f.mA.getX(), 0) << "a widget as wide as its parent cannot move sideways";
    // With 400 pixels in a parent of 300 there is no valid range to move in. One step left from 5
    // gives 0 and not 4.
    f.mA.setBounds(5, 10, 400, 20);
    EXPECT_TRUE(f.Key(juce::KeyPress::leftKey));
    EXPECT_EQ(f.mA.getX(), 0) << "a widget wider than its parent goes to 0";

    f.mMover.SetComponent(nullptr);
    EXPECT_FALSE(f.Key(juce::KeyPress::leftKey));
}

TEST(SmartComponentMoverTest, OnlyAShiftMouseDownGivesTheMoverTheKeys)
{
    MoverFixture f;
    const juce::Point<float> at { 1.0f, 1.0f };
    f.mMover.onSmartComponentMouseDown(&f.mA, DebugMouse(f.mA, kShift, at, at));
    EXPECT_TRUE(f.mMover.getWantsKeyboardFocus());
    EXPECT_EQ(f.mMover.GetDragStart(), juce::Point<int>(100, 50));
    // Moved behind the mover's back, so that a plain press would show up as a changed drag start
    // if it recorded one.
    f.mA.setTopLeftPosition(7, 8);
    f.mMover.onSmartComponentMouseDown(&f.mA, DebugMouse(f.mA, {}, at, at));
    EXPECT_FALSE(f.mMover.getWantsKeyboardFocus());
    EXPECT_EQ(f.mMover.GetDragStart(), juce::Point<int>(100, 50));
    EXPECT_EQ(Field(f.mMover, "x"), "7") << "every mouse-down refreshes the fields";
}

TEST(SmartComponentMoverTest, ReturnAppliesTheTypedGeometryOrShowsTheError)
{
    MoverFixture f;
    // Passing false keeps the editor from sending a change message, so the texts have no effect
    // until Return is delivered.
    auto set = [&f](const char* row, const char* text) { f.mMover.FindComponent(row)->GetEditor().setText(text, false); };
    juce::TextEditor& x = f.mMover.FindComponent("x")->GetEditor();
    set("x", "10*2");
    set("y", "");
    set("w", "30");
    set("h", "15.8");
    set("title", "renamed");
    // Return in one field applies all four geometry fields together. 10*2 is evaluated to 20, the
    // empty y counts as 0, and 15.8 is cut to 15 and not rounded to 16.
    f.mMover.textEditorReturnKeyPressed(x);
    EXPECT_EQ(f.mA.getBounds(), juce::Rectangle<int>(20, 0, 30, 15));
    EXPECT_EQ(f.mA.getName(), "a") << "the title is never applied";

    // A bad field is marked and moves nothing; the key callback does not throw.
    set("y", "4+");
    EXPECT_NO_THROW(f.mMover.textEditorReturnKeyPressed(x));
    // One bad field holds back the whole geometry, including the fields that are valid.
    EXPECT_EQ(f.mA.getBounds(), juce::Rectangle<int>(20, 0, 30, 15));
    EXPECT_NE(f.mMover.FindComponent("y")->GetError().find("Unknown character or missing operator"), std::string::npos);
    EXPECT_EQ(f.mMover.FindComponent("y")->GetEditor().getTooltip(), juce::String(f.mMover.FindComponent("y")->GetError()));
    EXPECT_EQ(f.mMover.FindComponent("x")->GetError(), "");
    set("y", "4");
    f.mMover.textEditorReturnKeyPressed(x);
    EXPECT_EQ(f.mA.getY(), 4);
    EXPECT_EQ(f.mMover.FindComponent("y")->GetError(), "") << "a valid text clears the mark";

    // This editor belongs to no row. The changed x text must stay unapplied when Return arrives
    // from it.
    juce::TextEditor stranger;
    set("x", "1");
    f.mMover.textEditorReturnKeyPressed(stranger);
    EXPECT_EQ(f.mA.getX(), 20) << "an editor that is not the mover's changes nothing";
    f.mMover.SetComponent(nullptr);
    f.mMover.textEditorReturnKeyPressed(x);
    EXPECT_EQ(f.mA.getX(), 20);
}

} // namespace
} // namespace KeystrandTest
