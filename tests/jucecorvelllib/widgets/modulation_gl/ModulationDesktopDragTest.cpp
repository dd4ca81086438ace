// A modulation source dragged onto a destination by a pointer in a real window: the toolkit's
// drag needs a window peer and a pressed mouse source, so these run under the virtual X server
// and skip without one.
#include "tests/jucecorvelllib/graphics_gl/WindowTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/modulation/DraggableModulationContainer.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

/** 4 sources and one destination with two slots: amounts 100, 101 and sources 110, 111. The
    source "S" (index 2) and the destination "D" sit in the container, at (10, 10, 40, 40) and
    (250, 0, 100, 40). */
constexpr const char* kView =
    R"(<source-editor-with-slots title="Ed" hide="1" x="0" y="150" w="200" h="100" nb-src="4" nb-dest="1" )"
    R"(src-limit="2" knob-size="20" src-colors="ff100000,ff200000,ff300000,ff400000">)"
    R"(<multiple_params param="100" title="dest0-amount-first"/><multiple_params param="110" title="dest0-src-first"/>)"
    R"(<softknob param="1" x="0" y="0" w="20" h="20" title="Ed Amount 1"/>)"
    R"(<softknob param="1" x="0" y="0" w="20" h="20" title="Ed Amount 2"/>)"
    R"(</source-editor-with-slots>)"
    // The toolkit looks for targets inside the container only. A button without a background
    // or image takes no clicks.
    R"(<draggable_modulation_container title="C" x="0" y="0" w="400" h="140">)"
    R"(<modulation_drag_source title="S" source-index="2" bg-color="ff808080" x="10" y="10" w="40" h="40"/>)"
    R"(<modulation_drag_dest title="D" source-editor-name="Ed" x="250" y="0" w="100" h="40"/>)"
    R"(</draggable_modulation_container>)";

class ModulationDesktopDragTest : public ToolkitWindowsTest
{
protected:
    void SetUp() override
    {
        ToolkitWindowsTest::SetUp();
        if (IsSkipped())
            return;
        for (const std::int32_t id : {100, 101})
        {
            mModel.mParameters[id].mValue = 0.5f;
            mModel.mParameters[id + 10].mItems = {"None", "S0", "S1", "S2", "S3"};
        }
        mRoot = std::make_unique<ViewComp>("View");
        mRoot->setBounds(40, 40, 400, 300);
        const ViewBuildResult built = BuildComponentsView(mBuilder, *mRoot, mModel, mFolder, kView);
        ASSERT_FALSE(built.Failed()) << built.mError;
        mRoot->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        mRoot->setVisible(true);
        ASSERT_NE(mRoot->getPeer(), nullptr);
        Pump();
    }
    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        if (mRoot != nullptr)
            mRoot->removeFromDesktop();
        mBuilder.reset();
        mRoot.reset();
    }

    /** A pointer event at (x, y) of the window, the left button held or not. The toolkit's own
        record of the held buttons follows, as a real press would set it: without it the
        crossing events the server sends for the new window, which come late on a loaded
        machine, count as the button's release and end the drag. */
    void Mouse(float x, float y, bool down)
    {
        mTime += 20;
        juce::ModifierKeys::currentModifiers = down ? juce::ModifierKeys::currentModifiers.withFlags(juce::ModifierKeys::leftButtonModifier)
                                                    : juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        mRoot->getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, {x, y},
                                           down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys(),
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation, mTime);
    }

    /** Runs the messages until `done` holds, for up to 5 s: a loaded machine runs the drag's
        timers late. */
    static bool WaitFor(const std::function<bool()>& done)
    {
        for (int k = 0; k < 250 && !done(); ++k)
            RunMessagesFor(20);
        return done();
    }

    /** Presses the source, moves a little and waits past the drag delay. */
    void StartDrag()
    {
        Mouse(30, 30, false);
        Mouse(30, 30, true);
        Mouse(33, 30, true);
        RunMessagesFor(250);
        WaitFor([this] { return Container().isDragAndDropActive() && Source().IsDragging(); });
    }

    /** Releases the button at (x, y) and waits for the drag to end. */
    void Drop(float x, float y)
    {
        Mouse(x, y, false);
        RunMessagesFor(400);
        WaitFor([this] { return !Container().isDragAndDropActive() && !Source().IsDragging(); });
    }

    /** Moves the held pointer to (x, y) and waits for amount `id` to read `value`. */
    bool DragTo(float x, float y, std::int32_t id, float value)
    {
        Mouse(x, y, true);
        return WaitFor([&] { return Value(id) == value; });
    }

    float Value(std::int32_t id) { return mModel.mParameters[id].mValue; }
    DraggableModulationContainer& Container() { return FindBuilt<DraggableModulationContainer>(*mBuilder, "C"); }
    ModulationDragSource& Source() { return FindBuilt<ModulationDragSource>(*mBuilder, "S"); }

    std::filesystem::path mFolder = MakeTempFolder("modulationdesktopdrag");
    TestParameterModel mModel;
    std::unique_ptr<ViewComp> mRoot;
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
    juce::int64 mTime = juce::Time::currentTimeMillis();
};

TEST_F(ModulationDesktopDragTest, DroppingOnTheDestinationKeepsTheAssignment)
{
    StartDrag();
    ASSERT_TRUE(Source().IsDragging());
    ASSERT_TRUE(Container().isDragAndDropActive());

    EXPECT_TRUE(DragTo(300, 20, 100, 0.625f)) << Value(100);
    EXPECT_FLOAT_EQ(Value(110), 0.75f);
    Drop(300, 20);
    EXPECT_FALSE(Container().isDragAndDropActive());
    EXPECT_FALSE(Source().IsDragging());
    EXPECT_FLOAT_EQ(Value(100), 0.625f);
    EXPECT_FLOAT_EQ(Value(110), 0.75f);
}

TEST_F(ModulationDesktopDragTest, CrossingTheDestinationLeavesItAsItWas)
{
    StartDrag();
    ASSERT_TRUE(Container().isDragAndDropActive());
    EXPECT_TRUE(DragTo(300, 20, 100, 0.625f)) << Value(100);
    EXPECT_TRUE(DragTo(200, 120, 100, 0.5f)) << Value(100);
    EXPECT_FLOAT_EQ(Value(110), 0.0f);
    Drop(200, 120);
    EXPECT_FALSE(Container().isDragAndDropActive());
    EXPECT_FALSE(Source().IsDragging());
    EXPECT_FLOAT_EQ(Value(100), 0.5f);
}

} // namespace
