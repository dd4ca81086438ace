/*
 * Builds views whose actions define accessibility layers and checks the resulting tree: which
 * components a layer holds, where Tab goes next, which component a shortcut finds and what a
 * screen reader is told. The layers refer to components by title, so the components are created
 * first and the layers are resolved after them. The manager, reached through the builder, looks up
 * layers and shortcuts for the whole tree, while a layer walks from its current member into
 * sub-layers and back up to its parent. A walk depends on the member set before it, so the order
 * of calls within a test matters. The last test puts layers together by hand to check the edge
 * search alone.
 */
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

// Four components without any accessibility data of their own; the layers of a test supply it by
// title.
const std::string kComponents = R"(
    <smartcomponent title="a" x="0" y="0" w="10" h="10"/>
    <smartcomponent title="b" x="0" y="0" w="10" h="10"/>
    <smartcomponent title="c" x="0" y="0" w="10" h="10"/>
    <smartcomponent title="d" x="0" y="0" w="10" h="10"/>)";

// Joins the names in the layer's order, so "ab" checks membership and sequence at once.
std::string Members(const AccessibilityLayer& layer)
{
    std::string text;
    for (const SmartComponent* member : layer.GetComponents())
        text += member->getName().toStdString();
    return text;
}

TEST(AccessibilityLayersTest, LayersAreBuiltFromTheActionsAfterTheBuild)
{
    ActionsView view;
    const ViewBuildResult built = view.Build(kComponents, R"(
        <accessibilitylayer title="Main Layer">
          <smartcomponent title="a"/><smartcomponent title="b" shortcut="Ctrl+B"/>
          <accessibilitylayer title="Effects"><smartcomponent title="c"/></accessibilitylayer>
        </accessibilitylayer>
        <accessibilitylayer title="Loose"><smartcomponent title="d"/></accessibilitylayer>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    AccessibilityLayersManager& layers = view.mBuilder.GetAccessibilityLayers();
    AccessibilityLayer* main = layers.FindLayer("Main Layer");
    AccessibilityLayer* effects = layers.FindLayer("Effects");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(layers.FindLayer("Loose"), nullptr) << "a top-level layer other than the main one is not built";
    EXPECT_EQ(Members(*main), "ab");
    EXPECT_EQ(Members(*effects), "c");
    // The nesting in the XML becomes the parent link that a walk follows when it leaves a
    // sub-layer.
    EXPECT_EQ(effects->GetParentLayer(), main);
    EXPECT_EQ(view.mBuilder.FindAction("Main Layer"), main) << "layers are registered as actions";
    EXPECT_EQ(view.Find<SmartComponent>("a").GetAccessibilityLayer(), main);
    EXPECT_EQ(view.Find<SmartComponent>("d").GetAccessibilityLayer(), nullptr);
    EXPECT_EQ(layers.GetEdgeComponent(true), &view.Find<SmartComponent>("a"));
    EXPECT_EQ(layers.GetEdgeComponent(false), &view.Find<SmartComponent>("b"));
    // The shortcut is written as text in the layer and matched against a real key press, so
    // "Ctrl+B" has to be parsed into a key and its modifier.
    EXPECT_EQ(main->FindShortcut(juce::KeyPress('b', juce::ModifierKeys::ctrlModifier, 0)), &view.Find<SmartComponent>("b"));

    // No member is current yet, and the walk then starts behind the layer's own components: it
    // gives c, not a.
    EXPECT_EQ(main->NextComponent(true), &view.Find<SmartComponent>("c"))
        << "past its components, Tab enters the sub-layer";
    // Sets the point the next walk starts from. From a the walk goes to b, and from b, the layer's
    // last, on to c.
    main->SetCurrentMember(&view.Find<SmartComponent>("a"));
    EXPECT_EQ(main->NextComponent(true), &view.Find<SmartComponent>("b"));
    main->SetCurrentMember(&view.Find<SmartComponent>("b"));
    EXPECT_EQ(main->NextComponent(true), &view.Find<SmartComponent>("c"));
    effects->SetCurrentMember(&view.Find<SmartComponent>("c"));
    // The main layer continues from the member that is current in its sub-layer, although b was
    // the last one set on the main layer itself.
    EXPECT_EQ(main->NextComponent(true), &view.Find<SmartComponent>("a")) << "past the sub-layer, Tab wraps";
    // c is the first of its layer, so going backwards leaves it for the parent's last component.
    EXPECT_EQ(effects->NextComponent(false), &view.Find<SmartComponent>("b"));
    main->SetCurrentMember(&view.Find<SmartComponent>("a"));
    EXPECT_EQ(main->NextComponent(false), &view.Find<SmartComponent>("c"))
        << "backwards, the wrap lands on the last stop, not on the main layer's last component";
}

TEST(AccessibilityLayersTest, TheEdgeComponentsComeFromTheFirstLayerWithComponentsAlongOneEdge)
{
    struct Case
    {
        const char* mLayers;
        const char* mFirst;
        const char* mLast;
    };
    // In the first row the last edge is c and not d: a layer's own components win over its
    // sub-layers, unlike in a Tab walk, which would stop at d last. The third row shows that the
    // search goes down more than one level.
    const Case cases[] = {
        { R"(<smartcomponent title="a"/><smartcomponent title="b"/><smartcomponent title="c"/>
             <accessibilitylayer title="Sub"><smartcomponent title="d"/></accessibilitylayer>)", "a", "c" },
        // Only the first (or last) sub-layer is tried, even when it holds nothing.
        { R"(<accessibilitylayer title="X"/><accessibilitylayer title="Y"><smartcomponent title="d"/></accessibilitylayer>)",
          "", "d" },
        { R"(<accessibilitylayer title="Outer"><accessibilitylayer title="Inner">
               <smartcomponent title="b"/><smartcomponent title="c"/></accessibilitylayer></accessibilitylayer>)", "b", "c" },
    };
    for (const Case& test : cases)
    {
        ActionsView view;
        const ViewBuildResult built =
            view.Build(kComponents, std::string(R"(<accessibilitylayer title="Main Layer">)") + test.mLayers + "</accessibilitylayer>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        AccessibilityLayersManager& layers = view.mBuilder.GetAccessibilityLayers();
        // Turns a null result into an empty text, so a row can state that no component is
        // expected.
        const auto name = [](const SmartComponent* component) {
            return component != nullptr ? component->getName().toStdString() : std::string();
        };
        EXPECT_EQ(name(layers.GetEdgeComponent(true)), test.mFirst) << test.mLayers;
        EXPECT_EQ(name(layers.GetEdgeComponent(false)), test.mLast) << test.mLayers;
    }
}

TEST(AccessibilityLayersTest, NoMainLayerWithoutDefinitions)
{
    ActionsView view;
    // A build without layer definitions is valid; the lookups below then give null instead of
    // failing.
    ASSERT_FALSE(view.Build(kComponents, "").Failed());
    AccessibilityLayersManager& layers = view.mBuilder.GetAccessibilityLayers();
    EXPECT_EQ(layers.FindLayer("Main Layer"), nullptr);
    EXPECT_EQ(layers.GetMainLayer(), nullptr);
    EXPECT_EQ(layers.GetEdgeComponent(true), nullptr);
}

TEST(AccessibilityLayersTest, AnUnknownChildFailsTheBuild)
{
    ActionsView view;
    const ViewBuildResult built =
        view.Build(kComponents, R"(<accessibilitylayer title="Main Layer"><button title="a"/></accessibilitylayer>)");
    EXPECT_TRUE(built.Failed());
    // The location is stripped before the comparison, and the space at the end belongs to the
    // message.
    EXPECT_EQ(WithoutLocation(built.mError), "[AccessibilityLayersManager] Unknown node button ");
}

TEST(AccessibilityLayersTest, AMemberDeletedBeforeTheBuilderLeavesItsLayer)
{
    ActionsView view;
    ASSERT_FALSE(view.Build(kComponents, R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a"/>
        <smartcomponent title="b"/></accessibilitylayer>)")
                     .Failed());
    AccessibilityLayer& main = *view.mBuilder.GetAccessibilityLayers().FindLayer("Main Layer");
    // Deletes the component while the layer still lists it. The layer has to drop its pointer
    // then, or the next walk would follow it to a destroyed object.
    view.mRoot.DeleteChild(&view.Find<SmartComponent>("a"));
    EXPECT_EQ(Members(main), "b");
    // With nothing current the walk starts behind b, finds no sub-layer and wraps round to b.
    EXPECT_EQ(main.NextComponent(true), &view.Find<SmartComponent>("b"));
}

// Gives a null component a visible text, so a failed check shows that nothing was found.
std::string Name(const SmartComponent* component)
{
    return component != nullptr ? component->getName().toStdString() : "(none)";
}

TEST(AccessibilityLayerTreeTest, TheHandlerCarriesTheTextsAndTheShortcut)
{
    ActionsView view;
    const ViewBuildResult built = view.Build(kComponents, R"(<accessibilitylayer title="Main Layer">
        <smartcomponent title="a" name="Volume" description="Master level" help="Drag up"/>
        <smartcomponent title="b" name="Tune" shortcut="Ctrl+T"/>
        <smartcomponent title="c"/></accessibilitylayer>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // The second row has a shortcut but no help of its own, so its help consists of the shortcut
    // text alone, with the spacing as the code builds it. The third shows that missing attributes
    // give empty texts.
    const struct
    {
        const char* mComponent;
        const char* mTitle;
        const char* mDescription;
        const char* mHelp;
    } cases[] = {
        {"a", "Volume", "Master level", "Drag up"},
        {"b", "Tune", "", "Shortcut: Ctrl+T . "},
        {"c", "", "", ""},
    };
    for (const auto& c : cases)
    {
        SmartComponent& component = view.Find<SmartComponent>(c.mComponent);
        // JUCE normally asks for the handler itself; calling the method directly lets the test
        // read the texts without a window or a screen reader.
        const auto handler = component.createAccessibilityHandler();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->getTitle().toStdString(), c.mTitle) << c.mComponent;
        EXPECT_EQ(handler->getDescription().toStdString(), c.mDescription) << c.mComponent;
        EXPECT_EQ(handler->getHelp().toStdString(), c.mHelp) << c.mComponent;
        // JUCE leaves a component with the ignored role out of what it offers to assistive tools,
        // so the texts above would never be heard.
        EXPECT_NE(handler->getRole(), juce::AccessibilityRole::ignored);
        EXPECT_TRUE(component.getWantsKeyboardFocus()) << "a layer's component takes the keyboard focus";
    }
    AccessibilityLayersManager& layers = view.mBuilder.GetAccessibilityLayers();
    // This lookup goes through the manager and not through one layer. The modifier has to match,
    // so Alt+T finds nothing, while the case of the letter makes no difference.
    EXPECT_EQ(layers.FindShortcut(juce::KeyPress('t', juce::ModifierKeys::ctrlModifier, 0)), &view.Find<SmartComponent>("b"));
    EXPECT_EQ(layers.FindShortcut(juce::KeyPress('t', juce::ModifierKeys::altModifier, 0)), nullptr);
    EXPECT_EQ(layers.FindShortcut(juce::KeyPress('T', juce::ModifierKeys::ctrlModifier, 0)), &view.Find<SmartComponent>("b"));
    view.mRoot.DeleteChild(&view.Find<SmartComponent>("b"));
    EXPECT_EQ(layers.FindShortcut(juce::KeyPress('t', juce::ModifierKeys::ctrlModifier, 0)), nullptr)
        << "a deleted component's shortcut finds nothing";
}

TEST(AccessibilityLayerTreeTest, BuildErrors)
{
    // A shortcut must be unique in the whole tree and not just in its layer, and Ctrl+X and Ctrl+x
    // count as the same one. The message quotes the second spelling, the one that was refused.
    const struct
    {
        const char* mWhat;
        const char* mLayers;
        const char* mError;
    } cases[] = {
        {"the same shortcut twice, across layers and in another case",
         R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a" shortcut="Ctrl+X"/>
            <accessibilitylayer title="Sub"><smartcomponent title="b" shortcut="Ctrl+x"/></accessibilitylayer>
            </accessibilitylayer>)",
         "[AccessibilityLayersManager] The shortcut Ctrl+x is already used "},
        {"a component title found nowhere",
         R"(<accessibilitylayer title="Main Layer"><smartcomponent title="missing"/></accessibilitylayer>)",
         "[AccessibilityLayer] The component missing, child of the accessibility layer Main Layer has not been found."},
        {"a component twice in a layer",
         R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a"/><smartcomponent title="a"/></accessibilitylayer>)",
         "[AccessibilityLayer] The component a is already a child of Main Layer"},
        {"a layer without title", R"(<accessibilitylayer title="Main Layer"><accessibilitylayer/></accessibilitylayer>)",
         "Attribute (title) required not defined"},
    };
    for (const auto& c : cases)
    {
        // A new view for each row, since a failed build may leave part of its layers behind.
        ActionsView view;
        const ViewBuildResult built = view.Build(kComponents, c.mLayers);
        EXPECT_TRUE(built.Failed()) << c.mWhat;
        // Only a part is compared, because the full message can carry a location or other text
        // around it.
        EXPECT_THAT(built.mError, testing::HasSubstr(c.mError)) << c.mWhat;
    }
}

TEST(AccessibilityLayerTreeTest, TheTreeIsBuiltFromTheDefinitions)
{
    // A nested layer element can be a mere reference: the empty "Fx" inside the main layer places
    // the top-level "Fx", which brings its own components along. The second row swaps the two
    // definitions, so placing must not depend on their order. In the third, "Top" is not built,
    // and its nested layer exists without a parent.
    const struct
    {
        const char* mWhat;
        const char* mLayers;
        const char* mLayer;
        const char* mComponents;
        const char* mParent;
    } cases[] = {
        {"a top-level layer placed by a nesting of its title",
         R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a"/><accessibilitylayer title="Fx"/></accessibilitylayer>
            <accessibilitylayer title="Fx"><smartcomponent title="c"/><smartcomponent title="d"/></accessibilitylayer>)",
         "Fx", "cd", "Main Layer"},
        {"the same, filled before it is placed",
         R"(<accessibilitylayer title="Fx"><smartcomponent title="c"/></accessibilitylayer>
            <accessibilitylayer title="Main Layer"><accessibilitylayer title="Fx"/></accessibilitylayer>)",
         "Fx", "c", "Main Layer"},
        {"without a main layer a nested layer has no parent",
         R"(<accessibilitylayer title="Top"><accessibilitylayer title="In"><smartcomponent title="b"/></accessibilitylayer>
            </accessibilitylayer>)",
         "In", "b", ""},
    };
    for (const auto& c : cases)
    {
        ActionsView view;
        const ViewBuildResult built = view.Build(kComponents, c.mLayers);
        ASSERT_FALSE(built.Failed()) << c.mWhat << ": " << built.mError;
        AccessibilityLayersManager& layers = view.mBuilder.GetAccessibilityLayers();
        const AccessibilityLayer* layer = layers.FindLayer(c.mLayer);
        // A missing layer shows up as a text that cannot match, so the row fails with its label
        // instead of following a null pointer.
        EXPECT_EQ((layer != nullptr ? Members(*layer) : "(no layer)"), c.mComponents) << c.mWhat;
        const AccessibilityLayer* parent = layer != nullptr ? layer->GetParentLayer() : nullptr;
        EXPECT_EQ(parent != nullptr ? parent->GetListenerName() : "", c.mParent) << c.mWhat;
    }
}

TEST(AccessibilityLayerTreeTest, WithoutAMainLayerTabAtTheEndOfANestedLayerIsLeftAlone)
{
    ActionsView view;
    ASSERT_FALSE(view.Build(kComponents, R"(<accessibilitylayer title="Top"><accessibilitylayer title="In">
        <smartcomponent title="a"/><smartcomponent title="b"/></accessibilitylayer></accessibilitylayer>)")
                     .Failed());
    AccessibilityLayersManager& layers = view.mBuilder.GetAccessibilityLayers();
    EXPECT_EQ(layers.FindLayer("Top"), nullptr);
    AccessibilityLayer& in = *layers.FindLayer("In");
    // b is the last component of a layer that has neither a sub-layer nor a parent, so the walk
    // has nowhere to go and gives null instead of wrapping to a.
    in.SetCurrentMember(&view.Find<SmartComponent>("b"));
    EXPECT_EQ(in.NextComponent(true), nullptr);
    EXPECT_EQ(layers.GetEdgeComponent(true), nullptr);
    // Returning false tells JUCE that the key was not used, so it can still be handled elsewhere.
    EXPECT_FALSE(view.Find<SmartComponent>("b").keyPressed(juce::KeyPress(juce::KeyPress::tabKey)));
}

TEST(AccessibilityLayerTreeTest, LayersNestedInEachOtherDoNotLoop)
{
    ActionsView view;
    // P names Q as its sub-layer and Q names P. If both links were kept, a walk up through the
    // parents would never reach a layer without one.
    ASSERT_FALSE(view.Build(kComponents, R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a"/></accessibilitylayer>
        <accessibilitylayer title="P"><smartcomponent title="b"/><accessibilitylayer title="Q"/></accessibilitylayer>
        <accessibilitylayer title="Q"><smartcomponent title="c"/><accessibilitylayer title="P"/></accessibilitylayer>)")
                     .Failed());
    AccessibilityLayersManager& layers = view.mBuilder.GetAccessibilityLayers();
    AccessibilityLayer& p = *layers.FindLayer("P");
    AccessibilityLayer& q = *layers.FindLayer("Q");
    ASSERT_EQ(Members(p), "b");
    ASSERT_EQ(Members(q), "c");
    EXPECT_TRUE(p.GetParentLayer() == nullptr || q.GetParentLayer() == nullptr) << "one link of the loop stays open";
    // Forwards from the nested one's component and backwards from the outer one's, the walk up
    // ends at the top and wraps.
    AccessibilityLayer& nested = p.GetParentLayer() != nullptr ? p : q;
    // Which of the two links is kept is left open, so the test asks for the parents and names the
    // layers by what it finds.
    AccessibilityLayer& outer = &nested == &p ? q : p;
    nested.SetCurrentMember(nested.GetComponents().front());
    // Neither layer hangs below the main one, yet a walk that runs out at the top continues at the
    // main layer's edge, where a is the only component.
    EXPECT_EQ(Name(nested.NextComponent(true)), "a");
    outer.SetCurrentMember(outer.GetComponents().front());
    EXPECT_EQ(Name(outer.NextComponent(false)), "a");
}

TEST(AccessibilityLayerTreeTest, AddComponentChecksItsArguments)
{
    ActionsView view;
    ASSERT_FALSE(view.Build(kComponents, R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a"/>
        <smartcomponent title="b"/></accessibilitylayer>)")
                     .Failed());
    AccessibilityLayer& main = *view.mBuilder.GetAccessibilityLayers().GetMainLayer();
    SmartComponent& c = view.Find<SmartComponent>("c");
    // An index may run from 0 up to the number of components, where the last value appends. With
    // two components 3 is out of range, as is -1, and a null component is refused at any index.
    EXPECT_FALSE(main.AddComponent(nullptr, 0));
    EXPECT_FALSE(main.AddComponent(&c, -1));
    EXPECT_FALSE(main.AddComponent(&c, 3));
    // A refused call must leave the component untouched; a link set before the checks would show
    // here.
    EXPECT_EQ(c.GetAccessibilityLayer(), nullptr);
    EXPECT_TRUE(main.AddComponent(&c, 1));
    // Index 1 inserts before the component that was there, so b moves back and nothing is
    // replaced.
    EXPECT_EQ(Members(main), "acb");
    EXPECT_EQ(c.GetAccessibilityLayer(), &main);
    EXPECT_TRUE(c.getWantsKeyboardFocus());
}

/** Edge search over hand-made trees: components of a layer win over its sub-layers, and only
    the first (or last) sub-layer is tried. */
TEST(AccessibilityLayerTreeTest, FindEdgeComponent)
{
    ActionsView view;
    // Built without layers, so the components start out belonging to none and the test can place
    // them freely.
    ASSERT_FALSE(view.Build(kComponents, "").Failed());
    AccessibilityLayersManager& manager = view.mBuilder.GetAccessibilityLayers();
    // Makes a layer that has a name and nothing else. The manager is captured by reference because
    // the layer's constructor needs it.
    const auto make = [&manager](const char* name) {
        LayerDefinition definition;
        definition.mName = name;
        return std::make_unique<AccessibilityLayer>(manager, definition);
    };
    // These layers are declared after the view and so are destroyed before it, while the manager
    // and the components they refer to still exist.
    auto full = make("full");
    auto sub = make("sub");
    auto empty = make("empty");
    auto holder = make("holder");
    auto outer = make("outer");
    auto middle = make("middle");
    auto inner = make("inner");
    // The current size is used as the index, which appends and keeps the order a, b, c.
    for (const char* name : {"a", "b", "c"})
        full->AddComponent(&view.Find<SmartComponent>(name), static_cast<std::int32_t>(full->GetComponents().size()));
    sub->AddComponent(&view.Find<SmartComponent>("d"), 0);
    full->InsertSubLayer(*sub, 0);
    holder->InsertSubLayer(*empty, 0);
    // "sub" now sits below both "full" and "holder". The search only goes down from the layer it
    // is given, so each of them finds it.
    holder->InsertSubLayer(*sub, 1);
    outer->InsertSubLayer(*middle, 0);
    // Only the innermost of these three nested layers gets a component, so the search has to pass
    // through two empty ones to reach b.
    middle->InsertSubLayer(*inner, 0);
    inner->AddComponent(&view.Find<SmartComponent>("b"), 0);

    // From "full" the last edge is c, although d sits in a sub-layer behind it. From "holder" the
    // first edge is none, because the empty layer comes first and the search does not move on to
    // its neighbour, while the last edge is d. A null layer is a valid argument and gives no
    // component.
    const struct
    {
        const AccessibilityLayer* mLayer;
        bool mFirst;
        const char* mExpected;
    } cases[] = {
        {nullptr, true, "(none)"},   {full.get(), true, "a"},   {full.get(), false, "c"},
        {holder.get(), true, "(none)"}, {holder.get(), false, "d"}, {outer.get(), true, "b"},
        {outer.get(), false, "b"},   {empty.get(), true, "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Name(AccessibilityLayersManager::FindEdgeComponent(c.mLayer, c.mFirst)), c.mExpected)
            << (c.mLayer != nullptr ? c.mLayer->GetListenerName() : "none") << " " << c.mFirst;
}

} // namespace
