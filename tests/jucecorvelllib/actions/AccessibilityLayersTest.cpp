#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

const std::string kComponents = R"(
    <smartcomponent title="a" x="0" y="0" w="10" h="10"/>
    <smartcomponent title="b" x="0" y="0" w="10" h="10"/>
    <smartcomponent title="c" x="0" y="0" w="10" h="10"/>
    <smartcomponent title="d" x="0" y="0" w="10" h="10"/>)";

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
    EXPECT_EQ(effects->GetParentLayer(), main);
    EXPECT_EQ(view.mBuilder.FindAction("Main Layer"), main) << "layers are registered as actions";
    EXPECT_EQ(view.Find<SmartComponent>("a").GetAccessibilityLayer(), main);
    EXPECT_EQ(view.Find<SmartComponent>("d").GetAccessibilityLayer(), nullptr);
    EXPECT_EQ(layers.GetEdgeComponent(true), &view.Find<SmartComponent>("a"));
    EXPECT_EQ(layers.GetEdgeComponent(false), &view.Find<SmartComponent>("b"));
    EXPECT_EQ(main->FindShortcut(juce::KeyPress('b', juce::ModifierKeys::ctrlModifier, 0)), &view.Find<SmartComponent>("b"));

    EXPECT_EQ(main->NextComponent(true), &view.Find<SmartComponent>("a")) << "past the end, Tab wraps";
    main->SetCurrentMember(&view.Find<SmartComponent>("a"));
    EXPECT_EQ(main->NextComponent(true), &view.Find<SmartComponent>("b"));
    main->SetCurrentMember(&view.Find<SmartComponent>("b"));
    EXPECT_EQ(main->NextComponent(true), &view.Find<SmartComponent>("a"));
}

TEST(AccessibilityLayersTest, NoMainLayerWithoutDefinitions)
{
    ActionsView view;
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
    EXPECT_EQ(WithoutLocation(built.mError), "[AccessibilityLayersManager] Unknown node button ");
}

TEST(AccessibilityLayersTest, AMemberDeletedBeforeTheBuilderLeavesItsLayer)
{
    ActionsView view;
    ASSERT_FALSE(view.Build(kComponents, R"(<accessibilitylayer title="Main Layer"><smartcomponent title="a"/>
        <smartcomponent title="b"/></accessibilitylayer>)")
                     .Failed());
    AccessibilityLayer& main = *view.mBuilder.GetAccessibilityLayers().FindLayer("Main Layer");
    view.mRoot.DeleteChild(&view.Find<SmartComponent>("a"));
    EXPECT_EQ(Members(main), "b");
    EXPECT_EQ(main.NextComponent(true), &view.Find<SmartComponent>("b"));
}

} // namespace
