/*
 * Checks which components of a view get their OpenGL callback, and with what viewport and scissor.
 * The fixture joins the nodes into one tree around a shared render state, and rendering a frame
 * walks that tree from the root. A node that is called back looks up the state and writes its two
 * rectangles to a log under its own name, so a missing key means that the node was not drawn.
 */
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using IntRect = juce::Rectangle<int>;

struct Drawn
{
    IntRect viewport;
    IntRect scissor;
};

/** Records the viewport and scissor it is rendered in. */
class Node : public SmartComponent
{
public:
    Node(const char* name, IntRect bounds, bool usesGL, std::map<std::string, Drawn>& log)
        : SmartComponent(name), mUsesGL(usesGL), mLog(log)
    {
        setBounds(bounds);
        setVisible(true);
    }
    // Called once the node has its parent: the state is set on the root, and a descendant is given
    // it through the tree.
    void Attach()
    {
        AttachRenderState();
        if (mUsesGL)
            RegisterOpenGLUse();
    }
    void RenderOpenGL() override
    {
        SmartComponentRenderState* state = FindViewRenderState(*this);
        // A later frame overwrites the entry, so the log holds the latest rectangles of each name.
        mLog[getName().toStdString()] = {state->GetViewport(), state->GetScissor()};
    }
    void Freeze()
    {
        mFrozen = true;
        mSnapshotPending = true;
    }

private:
    bool mUsesGL;
    std::map<std::string, Drawn>& mLog;
};

/** A 200 x 100 view: "a" (GL) holding "b" (GL), a hidden "c", "d" (GL) holding "e" (GL),
    "f" outside the view, and "plain" (no GL) holding "g" (GL) outside it. */
class ViewRenderTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        root.SetRenderState(&state);
        state.SetRootView(&root);
        for (Node* child : {&a, &c, &d, &f, &plain})
            root.addChildComponent(child);
        a.addChildComponent(b);
        d.addChildComponent(e);
        plain.addChildComponent(g);
        // The constructor makes each node visible and addChildComponent leaves that as it is, so
        // "c" has to be hidden afterwards.
        c.setVisible(false);
        for (Node* node : {&a, &b, &c, &d, &e, &f, &plain, &g})
            node->Attach();
    }
    void RenderFrame()
    {
        // The root view renders its root inside the viewport of the whole view.
        state.PushViewport(root.getLocalBounds().toFloat());
        RenderOpenGLViewTree(root, {});
        state.PopViewport();
    }

    // The log and the state are declared before the nodes, so they are destroyed after them.
    std::map<std::string, Drawn> log;
    SmartComponentRenderState state;
    Node root {"root", {0, 0, 200, 100}, false, log};
    Node a {"a", {10, 10, 50, 20}, true, log};
    Node b {"b", {5, 5, 10, 10}, true, log};
    Node c {"c", {0, 0, 10, 10}, true, log};
    Node d {"d", {100, 50, 20, 20}, true, log};
    Node e {"e", {0, 0, 5, 5}, true, log};
    Node f {"f", {300, 0, 10, 10}, true, log};
    Node plain {"plain", {0, 60, 40, 40}, false, log};
    Node g {"g", {50, 0, 10, 10}, true, log};
};

// Components count y downwards and viewports count it upwards. "a" lands at 100 - 10 - 20 = 70;
// "b" has its top at 10 + 5 = 15 in the view and lands at 100 - 15 - 10 = 75.
TEST_F(ViewRenderTreeTest, ChildrenGetViewportsWithUpwardYAndNestedScissors)
{
    d.Freeze();
    RenderFrame();
    ASSERT_EQ(log.count("a"), 1u);
    EXPECT_EQ(log["a"].viewport, IntRect(10, 70, 50, 20));
    EXPECT_EQ(log["b"].viewport, IntRect(15, 75, 10, 10));
    EXPECT_EQ(log["b"].scissor, IntRect(15, 75, 10, 10));
    // "g" starts at x 50, inside the 200-wide view but past the 40-wide "plain", so it is the
    // nested scissor that leaves it out.
    EXPECT_EQ(log.count("g"), 0u) << "outside its parent's scissor";
    EXPECT_EQ(log.count("c"), 0u) << "hidden";
    EXPECT_EQ(log.count("d"), 0u) << "frozen";
    EXPECT_EQ(log.count("e"), 0u) << "below a frozen ancestor";
    EXPECT_EQ(log.count("f"), 0u) << "outside the view";
    EXPECT_EQ(state.GetViewportDepth(), 0u);
}

// The flip works on the scaled height: "a" gets 200 - 20 - 40 = 140, and "e", at (100, 50) in the
// view, gets 200 - 100 - 10 = 90.
TEST_F(ViewRenderTreeTest, RenderScaleAppliesToEveryViewport)
{
    state.SetRenderScale(2.0f);
    RenderOpenGLViewTree(root, {});
    EXPECT_EQ(log["a"].viewport, IntRect(20, 140, 100, 40));
    EXPECT_EQ(log["e"].viewport, IntRect(200, 90, 10, 10));
    EXPECT_EQ(log["e"].scissor, IntRect(200, 90, 10, 10));
}

TEST_F(ViewRenderTreeTest, UnfreezingRendersTheSubtreeAgain)
{
    d.Freeze();
    RenderFrame();
    // The log is kept between frames, so this proves that the entry found at the end comes from
    // the second frame.
    EXPECT_EQ(log.count("e"), 0u);
    d.mFrozen = false;
    RenderFrame();
    EXPECT_EQ(log.count("d"), 1u);
    EXPECT_EQ(log.count("e"), 1u);
}

TEST_F(ViewRenderTreeTest, RotatedChildIsRenderedInItsTurnedAreaAndTheTransformIsRestored)
{
    a.setTransform(juce::AffineTransform::rotation(juce::MathConstants<float>::halfPi, 35.0f, 20.0f));
    RenderFrame();
    // (10, 10, 50, 20) turned a quarter about its centre is (25, -5, 20, 50).
    EXPECT_EQ(log["a"].viewport, IntRect(25, 100 - (-5) - 50, 20, 50));
    EXPECT_TRUE(state.GetTransform().isIdentity());
}

TEST_F(ViewRenderTreeTest, ReadBackIsNeededOnceAComponentUsesOpenGL)
{
    EXPECT_TRUE(state.IsReadBackNeeded());
    SmartComponentRenderState other;
    Node lone("lone", {0, 0, 10, 10}, false, log);
    Node inner("inner", {0, 0, 5, 5}, false, log);
    lone.SetRenderState(&other);
    lone.addAndMakeVisible(inner);
    inner.Attach();
    EXPECT_EQ(FindViewRenderState(inner), &other);
    EXPECT_FALSE(other.IsReadBackNeeded()) << "nothing there uses OpenGL";
}

// No state is set on the node or above it, so the walk must leave RenderOpenGL uncalled.
TEST_F(ViewRenderTreeTest, NoRenderStateRendersNothing)
{
    Node lone("lone", {0, 0, 10, 10}, true, log);
    RenderOpenGLViewTree(lone, {});
    EXPECT_EQ(log.count("lone"), 0u);
}

} // namespace
