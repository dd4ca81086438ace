/*
 * Renders a small component tree through the OpenGL helpers and checks what each node saw. The
 * fixture links the nodes, gives the render state to the root and then attaches it to the rest; a
 * test then walks the tree from the root. While rendering, a node copies the current viewport and
 * scissor from the shared state into a log keyed by its name. A name missing from the log
 * therefore means that the node was skipped, which is how hidden, frozen and clipped nodes are
 * told apart from drawn ones.
 */
#include "jucecorvelllib/src/DeclarativeUI/OpenGLRenderNode.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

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
class Node : public SmartComponent, public OpenGLRenderNode
{
public:
    Node(const char* name, IntRect bounds, bool usesGL, std::map<std::string, Drawn>& log) : SmartComponent(name), mLog(log)
    {
        setBounds(bounds);
        SetUsesOpenGL(usesGL);
        // addChildComponent does not change visibility, so a node has to be made visible here to
        // take part in rendering; SetUp hides "c" again afterwards.
        setVisible(true);
    }
    void RenderOpenGL() override
    {
        SmartComponentRenderState* state = FindRenderState(*this);
        // Keyed by name, so a second render overwrites the entry and count() stays at most 1.
        mLog[getName().toStdString()] = {state->GetViewport(), state->GetScissor()};
    }
    void OnOpenGLContextCreated() override { ++created; }
    int created = 0;

private:
    std::map<std::string, Drawn>& mLog;
};

/** A 200 x 100 view: "a" (GL) holding "b" (GL), a hidden "c", a frozen "d" holding "e",
    "f" outside the view, and "plain" (no GL) holding "g" (GL). */
class RenderTreeTest : public testing::Test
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
        c.setVisible(false);
        // Runs after the tree is linked, because a node obtains its state through its ancestors.
        for (Node* node : {&a, &b, &c, &d, &e, &f, &plain, &g})
            AttachRenderState(*node);
    }

    // Declared before the nodes, which keep a reference to the log; members are destroyed in
    // reverse order, so log and state outlive them.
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

// OpenGL counts y from the bottom: "a" spans y 10 to 30 in a view 100 high, so its viewport starts
// at 100 - 30 = 70. "b" lies at 10 + 5 = 15 in the view and ends at 25, which gives 75.
TEST_F(RenderTreeTest, ChildrenGetViewportsWithUpwardYAndNestedScissors)
{
    d.Freeze();
    // The root view renders its root inside the viewport of the whole view.
    state.PushViewport(root.getLocalBounds().toFloat());
    RenderOpenGLTree(root, {});
    state.PopViewport();
    ASSERT_EQ(log.count("a"), 1u);
    EXPECT_EQ(log["a"].viewport, IntRect(10, 70, 50, 20));
    EXPECT_EQ(log["b"].viewport, IntRect(15, 75, 10, 10));
    EXPECT_EQ(log["b"].scissor, IntRect(15, 75, 10, 10));
    EXPECT_EQ(log.count("g"), 0u) << "outside its parent's scissor";
    EXPECT_EQ(log.count("c"), 0u) << "hidden";
    EXPECT_EQ(log.count("d"), 0u) << "frozen";
    EXPECT_EQ(log.count("e"), 0u) << "below a frozen ancestor";
    EXPECT_EQ(log.count("f"), 0u) << "its scissor is empty";
    EXPECT_EQ(state.GetViewportDepth(), 0u);
}

// Scaling follows the flip: "e" covers y 50 to 55, so it starts at 45 from the bottom and at 90
// when doubled.
TEST_F(RenderTreeTest, RenderScaleAppliesToEveryViewport)
{
    state.SetRenderScale(2.0f);
    RenderOpenGLTree(root, {});
    EXPECT_EQ(log["a"].viewport, IntRect(20, 140, 100, 40));
    EXPECT_EQ(log["e"].viewport, IntRect(200, 90, 10, 10));
    EXPECT_EQ(log["e"].scissor, IntRect(200, 90, 10, 10));
}

// The log is not cleared between the two renders; the zero count after the first one proves that
// the later entries come from the second.
TEST_F(RenderTreeTest, UnfreezingRendersTheSubtreeAgain)
{
    d.Freeze();
    RenderOpenGLTree(root, {});
    EXPECT_EQ(log.count("e"), 0u);
    d.Unfreeze();
    RenderOpenGLTree(root, {});
    EXPECT_EQ(log.count("d"), 1u);
    EXPECT_EQ(log.count("e"), 1u);
    EXPECT_FALSE(e.IsFrozen());
}

TEST_F(RenderTreeTest, OpenGLNeedsAndReadBack)
{
    EXPECT_TRUE(state.IsReadBackNeeded());
    EXPECT_TRUE(NeedsOpenGL(root));
    EXPECT_TRUE(NeedsOpenGL(plain)) << "through a visible child";
    g.setVisible(false);
    EXPECT_FALSE(NeedsOpenGL(plain));
    EXPECT_EQ(FindRenderState(g), &state);

    SmartComponentRenderState other;
    Node lone("lone", {0, 0, 10, 10}, false, log);
    // "inner" gets no state of its own; attaching must find the one set on its parent.
    Node inner("inner", {0, 0, 5, 5}, false, log);
    lone.SetRenderState(&other);
    lone.addAndMakeVisible(inner);
    AttachRenderState(inner);
    EXPECT_EQ(inner.GetRenderState(), &other);
    EXPECT_FALSE(other.IsReadBackNeeded()) << "nothing there uses OpenGL";
}

// Unlike rendering, the notification also reaches the hidden "c" and the clipped "f" and "g". The
// root passed in is not notified itself.
TEST_F(RenderTreeTest, ContextEventsReachEveryNode)
{
    NotifyOpenGLContextCreated(root);
    for (Node* node : {&a, &b, &c, &d, &e, &f, &plain, &g})
        EXPECT_EQ(node->created, 1) << node->getName();
    EXPECT_EQ(root.created, 0);
}

// Freezing only requests a snapshot. UpdateSnapshot, called on the root, captures it for the
// descendant and leaves the node frozen; the image is gone once the node has been unfrozen and the
// drop is called.
TEST_F(RenderTreeTest, SnapshotCaptureClearsThePendingFlag)
{
    EXPECT_EQ(a.GetOpenGLOverlayColour(), OpenGLRenderNode::kNoOverlay);
    a.Freeze();
    EXPECT_TRUE(a.IsSnapshotPending());
    UpdateSnapshot(root);
    EXPECT_FALSE(a.IsSnapshotPending());
    EXPECT_TRUE(a.IsFrozen());
    a.DropSnapshotIfUnfrozen();
    a.Unfreeze();
    a.DropSnapshotIfUnfrozen();
    EXPECT_FALSE(a.GetSnapshot().isValid());
}

} // namespace
