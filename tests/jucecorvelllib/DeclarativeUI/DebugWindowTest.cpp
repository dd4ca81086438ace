#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/debug/DebugController.h"
#include "jucecorvelllib/src/debug/DebugWindow.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Debug::DebugController;
using Corvell::JuceCorvellLib::Debug::DebugWindow;
using Corvell::JuceCorvellLib::Debug::HandleDebugWindowKey;

const std::string kView = R"(<rootnode><components>
    <smartcomponent title="a" x="0" y="0" w="10" h="10"/><smartcomponent title="b" x="10" y="0" w="10" h="10"/>
    </components></rootnode>)";

bool ListensToAll(ViewFixture& view, const ISmartComponentListener* listener)
{
    for (const char* title : { "a", "b", "View Component" })
        if (view.mBuilder->FindComponent(title)->GetListeners().count(const_cast<ISmartComponentListener*>(listener)) == 0)
            return false;
    return true;
}

bool ListensToAny(ViewFixture& view, const ISmartComponentListener* listener)
{
    for (const char* title : { "a", "b", "View Component" })
        if (view.mBuilder->FindComponent(title)->GetListeners().count(const_cast<ISmartComponentListener*>(listener)) != 0)
            return true;
    return false;
}

TEST(DebugWindowTest, TheWindowWatchesEveryComponentUntilItCloses)
{
    ViewFixture view;
    ASSERT_FALSE(view.Build(kView).Failed());
    view.mBuilder->OpenDebugWindow(true);
    DebugWindow* window = view.mBuilder->GetDebugWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), "Debug Tool Window");
    EXPECT_EQ(window->getBounds(), juce::Rectangle<int>(100, 100, 500, 500));
    EXPECT_EQ(window->getBackgroundColour(), juce::Colour(0xFF1B1B20));
    DebugController& controller = window->GetController();
    EXPECT_TRUE(controller.GetOptionFlag());
    EXPECT_TRUE(ListensToAll(view, &controller));

    view.mBuilder->OpenDebugWindow(false);
    EXPECT_EQ(view.mBuilder->GetDebugWindow(), window) << "a second open changes nothing";
    EXPECT_TRUE(window->GetController().GetOptionFlag());

    auto& a = *view.mBuilder->FindComponent("a");
    a.mouseEnter(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  &a, &a, juce::Time(), {}, juce::Time(), 0, false));
    EXPECT_EQ(controller.GetLastEvent(), "enter: a (0, 0, 10, 10)");

    view.mBuilder->CloseDebugWindow();
    EXPECT_EQ(view.mBuilder->GetDebugWindow(), nullptr);
    view.mBuilder->OpenDebugWindow(false, juce::Rectangle<int>(20, 30, 300, 200));
    ASSERT_NE(view.mBuilder->GetDebugWindow(), nullptr) << "a closed window can be opened again";
    EXPECT_FALSE(view.mBuilder->GetDebugWindow()->GetController().GetOptionFlag());
    EXPECT_EQ(view.mBuilder->GetDebugWindow()->getBounds(), juce::Rectangle<int>(20, 30, 300, 200))
        << "a rebuilt view reopens its window where it was";
}

TEST(DebugWindowTest, ClosingLeavesNoComponentWithTheController)
{
    ViewFixture view;
    ASSERT_FALSE(view.Build(kView).Failed());
    view.mBuilder->OpenDebugWindow(false);
    const ISmartComponentListener* controller = &view.mBuilder->GetDebugWindow()->GetController();
    view.mBuilder->CloseDebugWindow();
    EXPECT_FALSE(ListensToAny(view, controller));
}

TEST(DebugWindowTest, OnlyComponentsStillInTheViewAreWatched)
{
    ViewFixture view;
    ASSERT_FALSE(view.Build(kView).Failed());
    SmartComponent* root = view.mBuilder->FindComponent("View Component");
    ASSERT_NE(root, nullptr);
    const auto listens = [](SmartComponent& component, const ISmartComponentListener* listener) {
        return component.GetListeners().count(const_cast<ISmartComponentListener*>(listener)) != 0;
    };

    // Taken out of the view, still registered.
    SmartComponent& a = *view.mBuilder->FindComponent("a");
    root->removeChildComponent(&a);
    view.mBuilder->OpenDebugWindow(false);
    const ISmartComponentListener* controller = &view.mBuilder->GetDebugWindow()->GetController();
    EXPECT_TRUE(listens(*root, controller));
    EXPECT_TRUE(listens(*view.mBuilder->FindComponent("b"), controller));
    EXPECT_FALSE(listens(a, controller));
    view.mBuilder->CloseDebugWindow();

    // Deleted since the build: their registry entries stay behind and are never touched.
    root->DeleteAllChildren();
    ASSERT_NE(view.mBuilder->FindComponent("a"), nullptr);
    view.mBuilder->OpenDebugWindow(false);
    controller = &view.mBuilder->GetDebugWindow()->GetController();
    EXPECT_TRUE(listens(*root, controller));
    view.mBuilder->SetGlobalComponentListener(nullptr);
    EXPECT_FALSE(listens(*root, controller));
    view.mBuilder->CloseDebugWindow();
}

TEST(DebugWindowTest, TheBuilderMayGoWithTheWindowOpen)
{
    ViewFixture view;
    ASSERT_FALSE(view.Build(kView).Failed());
    view.mBuilder->OpenDebugWindow(false);
    const ISmartComponentListener* controller = &view.mBuilder->GetDebugWindow()->GetController();
    view.mBuilder.reset();
    EXPECT_TRUE(view.mRoot->GetListeners().count(const_cast<ISmartComponentListener*>(controller)) == 0);
}

TEST(DebugWindowTest, TheDebugKeyTogglesTheWindowOnlyInDebugMode)
{
    const std::filesystem::path marker = UIBuilder::ModeFilePath("debug");
    KeystrandTest::RemoveTestPath(marker);
    ViewFixture view;
    ASSERT_FALSE(view.Build(kView).Failed());
    const juce::KeyPress key('D', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
    const juce::KeyPress withOption('D', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier
                                             | juce::ModifierKeys::altModifier, 0);

    EXPECT_FALSE(HandleDebugWindowKey(view.mBuilder.get(), key));
    EXPECT_EQ(view.mBuilder->GetDebugWindow(), nullptr);

    WriteFile(marker, "");
    struct Step
    {
        const juce::KeyPress& mKey;
        bool mUsed;
        bool mOpen;
    };
    const juce::KeyPress other('D', juce::ModifierKeys::ctrlModifier, 0);
    for (const Step& step : { Step { other, false, false }, Step { withOption, true, true }, Step { key, true, false },
                              Step { key, true, true } })
    {
        EXPECT_EQ(HandleDebugWindowKey(view.mBuilder.get(), step.mKey), step.mUsed);
        EXPECT_EQ(view.mBuilder->GetDebugWindow() != nullptr, step.mOpen);
    }
    EXPECT_FALSE(view.mBuilder->GetDebugWindow()->GetController().GetOptionFlag());
    EXPECT_FALSE(HandleDebugWindowKey(nullptr, key));
    KeystrandTest::RemoveTestPath(marker);
}

} // namespace

namespace
{

TEST(DebugWindowTest, TheToolSwitchesTheRootViewsRepaintFlashUntilItCloses)
{
    ViewComp root("Root");
    root.setSize(200, 100);
    TestBuilder builder(&root);
    builder.OpenDebugWindow(false);
    builder.GetDebugWindow()->GetController().SetRepaintFlash(true);
    EXPECT_TRUE(root.GetRepaintFlash());
    builder.CloseDebugWindow();
    EXPECT_FALSE(root.GetRepaintFlash());
}

TEST(DebugWindowTest, AnAltClickOnABuiltWidgetSelectsItInTheTool)
{
    ViewFixture view;
    ASSERT_FALSE(view.Build(kView).Failed());
    view.mBuilder->OpenDebugWindow(false);
    DebugController& controller = view.mBuilder->GetDebugWindow()->GetController();
    SmartComponent& b = *view.mBuilder->FindComponent("b");
    const auto press = [&b](juce::ModifierKeys mods) {
        const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), { 2.0f, 2.0f }, mods, 0.0f,
                                     0.0f, 0.0f, 0.0f, 0.0f, &b, &b, juce::Time(), { 2.0f, 2.0f }, juce::Time(), 1, false);
        b.mouseDown(event);
        b.mouseUp(event);
    };
    press({});
    EXPECT_EQ(controller.GetSelected(), nullptr);
    press(juce::ModifierKeys::altModifier);
    EXPECT_EQ(controller.GetSelected(), &b);
    EXPECT_TRUE(b.mHighlighted);
    view.mBuilder->CloseDebugWindow();
    EXPECT_FALSE(b.mHighlighted) << "closing the tool clears its selection";
    EXPECT_FALSE(b.mDebugSelected);
}

} // namespace
