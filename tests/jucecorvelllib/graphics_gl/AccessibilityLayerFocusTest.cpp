// Tab order through the accessibility layer tree in a real window: the keyboard focus needs a
// peer, so these run under the virtual X server and skip without a display.

#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/graphics_gl/WindowTestSupport.h"

#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::AccessibilityLayersManager;

// Each view holds all of these components; a case's layers refer to some of them by title, and
// those left out are no Tab stops.
const char* const kNames[] = {"m1", "m2", "a1", "a2", "b1", "b2", "hid", "dis", "d1", "d2",
                              "k1", "k2", "s1", "p1", "q1", "e1", "e2", "f1"};

std::string Components()
{
    std::string xml;
    int y = 0;
    // Steps of 12 with a height of 10 keep the components from overlapping.
    for (const char* name : kNames)
        xml += std::string("<smartcomponent title=\"") + name + "\" x=\"0\" y=\"" + std::to_string(y += 12)
               + "\" w=\"10\" h=\"10\"/>";
    return xml;
}

// The extra attributes go right after the title's closing quote, so they must begin with a blank.
std::string Layer(const std::string& title, const std::string& content, const std::string& extra = "")
{
    return "<accessibilitylayer title=\"" + title + "\"" + extra + ">" + content + "</accessibilitylayer>";
}

std::string Items(std::initializer_list<const char*> titles)
{
    std::string xml;
    for (const char* title : titles)
        xml += std::string("<smartcomponent title=\"") + title + "\"/>";
    return xml;
}

class AccessibilityLayerFocusTest : public ToolkitWindowsTest
{
protected:
    // Also called by hand after each case of a table; the null check makes the fixture's own later
    // call harmless.
    void TearDown() override
    {
        if (mView != nullptr)
            mView->mRoot.removeFromDesktop();
        mView.reset();
    }

    // Builds a new view and puts it on the desktop. The component "dis" is disabled in every view,
    // while "hid" is hidden only when a case asks for it. Focus can be grabbed only after this,
    // because it needs the window's peer.
    void Show(const std::string& layers, const std::set<std::string>& hidden)
    {
        mView = std::make_unique<ActionsView>();
        const ViewBuildResult built = mView->Build(Components(), layers);
        ASSERT_FALSE(built.Failed()) << built.mError;
        for (const std::string& name : hidden)
            mView->Find<SmartComponent>(name).setVisible(false);
        if (hidden.count("dis") == 0)
            mView->Find<SmartComponent>("dis").setEnabled(false);
        mView->mRoot.addToDesktop(0);
        mView->mRoot.setVisible(true);
        // Lets the window's pending messages run, so that isShowing and the focus are up to date
        // for the caller.
        Pump();
    }

    std::string Focused() const
    {
        const juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr ? focused->getName().toStdString() : "(none)";
    }

    /** Presses the keys (">" Tab, "<" Shift+Tab) on whatever has the focus; the focus after each. */
    std::string Press(const std::string& keys)
    {
        std::string sequence;
        for (const char key : keys)
        {
            // The focus is looked up again for each key, because the key before has moved it. The
            // key goes straight to the component's keyPressed, not through the window system. If
            // no SmartComponent has the focus, the result ends in "(no focus)" and the comparison
            // fails with the path so far.
            auto* focused = dynamic_cast<SmartComponent*>(juce::Component::getCurrentlyFocusedComponent());
            if (focused == nullptr)
                return sequence + " (no focus)";
            const juce::ModifierKeys modifiers(key == '<' ? juce::ModifierKeys::shiftModifier : 0);
            focused->keyPressed(juce::KeyPress(juce::KeyPress::tabKey, modifiers, 0));
            Pump();
            sequence += (sequence.empty() ? "" : " ") + Focused();
        }
        return sequence;
    }

    std::unique_ptr<ActionsView> mView;
};

TEST_F(AccessibilityLayerFocusTest, TabFollowsTheLayerTree)
{
    struct Case
    {
        const char* mWhat;
        std::string mLayers;
        std::set<std::string> mHidden;
        const char* mStart;
        const char* mKeys;
        const char* mExpected;
    };
    // The main layer and C have no components of their own, so Tab has to descend through C into D
    // to reach d1.
    const std::string nested = Layer(
        "Main Layer", Layer("A", Items({"a1", "a2"})) + Layer("B", Items({"b1", "hid", "b2", "dis"}))
                          + Layer("C", Layer("D", Items({"d1", "d2"}))));
    const std::string keepFocus =
        Layer("Main Layer", Items({"m1"}) + Layer("K", Items({"k1", "k2"}), " keep-focus=\"true\"") + Layer("L", Items({"s1"})));
    const std::string keepFocusWithSubLayer =
        Layer("Main Layer", Items({"m1"}) + Layer("K", Items({"k1"}) + Layer("S", Items({"s1"})), " keep-focus=\"1\""));
    const std::string mainWithComponents =
        Layer("Main Layer", Items({"m1", "m2"}) + Layer("P", Items({"p1"})) + Layer("Q", Items({"q1"})));
    // A layer with components as well as sub-layers; it is used one level down, between m1 and the
    // layer A.
    const std::string mixed =
        Layer("E", Items({"e1", "e2"}) + Layer("P", Items({"p1"})) + Layer("Q", Items({"q1", "hid"})));
    const std::string nestedMixed = Layer("Main Layer", Items({"m1"}) + mixed + Layer("A", Items({"a1"})));
    const std::string componentsAndSubLayers =
        Layer("Main Layer", Layer("A", Items({"a1"})) + Layer("E", Items({"e1", "e2"}) + Layer("F", Items({"f1"}))));
    // In the first case six Tabs from a1 visit a2 b1 b2 d1 d2, passing over the hidden and the
    // disabled component, and wrap to a1; three Shift+Tabs then go back by d2 d1 b2. The longer
    // rows make two full rounds each way, such as eight keys over the four stops m1 m2 p1 q1,
    // because an order can be right on the first round and wrong on the next.
    const Case cases[] = {
        {"descent, skips and wrap both ways", nested, {"hid"}, "a1", ">>>>>><<<", "a2 b1 b2 d1 d2 a1 d2 d1 b2"},
        {"keep-focus cycles inside its layer", keepFocus, {}, "k1", ">>><<", "k2 k1 k2 k1 k2"},
        {"keep-focus with a showing component holds", keepFocusWithSubLayer, {}, "s1", ">>", "k1 s1"},
        {"keep-focus with nothing showing lets go", keepFocusWithSubLayer, {"k1"}, "s1", ">", "m1"},
        {"the main layer's components, then each of its sub-layers, on every cycle", mainWithComponents, {}, "m1",
         ">>>>>>>><<<<<<<<", "m2 p1 q1 m1 m2 p1 q1 m1 q1 p1 m2 m1 q1 p1 m2 m1"},
        {"a nested layer's components, then its two sub-layers, both ways twice", nestedMixed, {"hid"}, "m1",
         ">>>>>>>>>>>><<<<<<<<<<<<",
         "e1 e2 p1 q1 a1 m1 e1 e2 p1 q1 a1 m1 a1 q1 p1 e2 e1 m1 a1 q1 p1 e2 e1 m1"},
        {"a layer entered at its components goes through them before its sub-layer", componentsAndSubLayers, {}, "a1",
         ">>>><<<<", "e1 e2 f1 a1 f1 e2 e1 a1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Show(c.mLayers, c.mHidden);
        // The skip leaves the whole test, not just this case; the fixture's TearDown still removes
        // the view.
        if (!mView->mRoot.isShowing())
            GTEST_SKIP() << "the window is not showing";
        mView->Find<SmartComponent>(c.mStart).grabKeyboardFocus();
        Pump();
        // Each expected path counts from the start component, so a focus that did not arrive stops
        // the test here.
        ASSERT_EQ(Focused(), c.mStart);
        EXPECT_EQ(Press(c.mKeys), c.mExpected);
        TearDown();
    }
}

TEST_F(AccessibilityLayerFocusTest, DeletingTheFocusedComponentMovesTheFocusOnFirst)
{
    Show(Layer("Main Layer", Items({"b1", "b2", "m1"})), {});
    if (!mView->mRoot.isShowing())
        GTEST_SKIP() << "the window is not showing";
    SmartComponent& b1 = mView->Find<SmartComponent>("b1");
    b1.grabKeyboardFocus();
    Pump();
    ASSERT_EQ(Focused(), "b1");
    // From here on b1 refers to a deleted object and must not be used. The focus has to move to
    // b2, the next stop in the layer, rather than be lost.
    mView->mRoot.DeleteChild(&b1);
    Pump();
    EXPECT_EQ(Focused(), "b2");
    AccessibilityLayersManager& layers = mView->mBuilder.GetAccessibilityLayers();
    // The layer drops its entry as well, leaving b2 and m1, so two Tabs from b2 reach m1 and wrap
    // back to b2.
    EXPECT_EQ(layers.GetMainLayer()->GetComponents().size(), 2u);
    EXPECT_EQ(Press(">>"), "m1 b2") << "the deleted component is no stop any more";
}

TEST_F(AccessibilityLayerFocusTest, AShortcutFocusesItsComponent)
{
    Show(Layer("Main Layer", Items({"m1"}) + "<smartcomponent title=\"m2\" shortcut=\"Ctrl+Shift+M\"/>"
                                 + "<smartcomponent title=\"b1\" shortcut=\"Shift+Ctrl+B\"/>"),
         {});
    if (!mView->mRoot.isShowing())
        GTEST_SKIP() << "the window is not showing";
    SmartComponent& m1 = mView->Find<SmartComponent>("m1");
    m1.grabKeyboardFocus();
    Pump();
    const auto ctrlShift = juce::ModifierKeys(juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier);
    // The key is given to m1, which has no shortcut itself; the match is found among the layer's
    // other components. The return value true means that the key was used.
    EXPECT_TRUE(m1.keyPressed(juce::KeyPress('M', ctrlShift, 0)));
    Pump();
    EXPECT_EQ(Focused(), "m2");
    SmartComponent& m2 = mView->Find<SmartComponent>("m2");
    // Now m2 has the focus and receives the key. An unmatched shortcut returns false and leaves
    // the focus where it is.
    EXPECT_FALSE(m2.keyPressed(juce::KeyPress('b', ctrlShift, 0)))
        << "the key text lists Ctrl before Shift, so this shortcut never matches";
    EXPECT_EQ(Focused(), "m2");
}

} // namespace
