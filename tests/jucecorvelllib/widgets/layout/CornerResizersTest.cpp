// The scale corner and the resizable corner: built from XML snippets into an editor root view,
// dragged with synthetic mouse events, the size limits (an unknown screen height included), the
// resolution the scale corner's release picks and the size parameter's gesture, and a
// software-rendered probe of the grip.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/layout/CornerResizer.h"
#include "jucecorvelllib/src/widgets/layout/ScaleCornerComponent.h"
#include "jucecorvelllib/src/widgets/layout/ResizableCornerComponent.h"
#include "jucecorvelllib/src/widgets/buttons/WindowResizerButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ResizableCornerComponent;
using Corvell::JuceCorvellLib::ScaleCornerComponent;
using Corvell::JuceCorvellLib::SizeConstraints;

// Builds a left-button event as the main mouse source would deliver it. Both points are in the
// component's own coordinates, so a handler that measures the drag from the press gets `at` minus
// `downAt`. The two times are default-constructed, so no test depends on the clock.
juce::MouseEvent Event(juce::Component& component, juce::Point<float> at, juce::Point<float> downAt)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, at, juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), downAt, juce::Time(), 1, false);
}

/** Press, drag by (dx, dy) and release. */
void DragBy(juce::Component& corner, float dx, float dy)
{
    corner.mouseDown(Event(corner, { 2, 2 }, { 2, 2 }));
    // The press point stays (2, 2) in all three events, so the offset is exactly (dx, dy). The
    // positions are not corrected for the corner moving along with its parent during the drag.
    corner.mouseDrag(Event(corner, { 2 + dx, 2 + dy }, { 2, 2 }));
    corner.mouseUp(Event(corner, { 2 + dx, 2 + dy }, { 2, 2 }));
}

std::string Size(const juce::Component& c)
{
    return std::to_string(c.getWidth()) + "x" + std::to_string(c.getHeight());
}

/** An 800 x 600 editor root view at a GUI scale of 1 with three resolutions; parameter 5 is
    the size parameter (three values, at 100 %). */
class CornerResizersTest : public testing::Test
{
protected:
    CornerResizersTest()
    {
        mRoot.SetSizeKeepPosition(800, 600);
        // The value names repeat the resolution names that Build writes. "75%" is index 1 of 0 to
        // 2, hence the normalised 0.5 that the gesture test expects.
        mModel.mParameters[5] = TestParameter { "GUI Size", 1.0f, 1.0f, { "50%", "75%", "100%" } };
    }

    // Wraps the given component tags in a complete view and builds it into mRoot. The file is
    // overwritten on every call. A failed build is reported in the result rather than asserted
    // here, so callers have to check Failed() before they look anything up.
    ViewBuildResult Build(const std::string& components)
    {
        const auto path = mFolder / "view.xml";
        // The `__SIZE__` constant ties the view to parameter 5, and MIN is there for attribute
        // expressions. The three resolutions share the 4:3 shape of the root, so a drag that keeps
        // the shape can land on any of them.
        WriteFile(path, R"(<rootnode><constants><string name="__SIZE__" param="5"/><double name="MIN" value="50"/></constants>)"
                            R"(<resolutions><res name="50%" w="400" h="300"/><res name="75%" w="600" h="450"/>)"
                            R"(<res name="100%" w="800" h="600"/></resolutions><components>)"
                        + components + "</components></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    template <typename T>
    T& Find(const std::string& title)
    {
        return FindBuilt<T>(mBuilder, title);
    }

    // Declaration order matters: JUCE has to be initialised before the first component exists and
    // shut down after the last is gone. The builder holds pointers into the root and the model, so
    // it comes last and is destroyed first.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("corners");
    TestParameterModel mModel;
    ViewComp mRoot { "View" };
    ModelBuilder<BasicUIBuilder> mBuilder { &mRoot, mModel };
};

// The list "A, B,,C" has to lose its blanks and its empty entry, and "MIN * 2" has to evaluate to
// 100. The mode word is matched with its case, so "Uniform" leaves the third corner free.
TEST_F(CornerResizersTest, BothTagsReadTheirAttributesAndSitInTheParentsCorner)
{
    const auto built = Build(R"(<scalecornercomponent title="Scale" x="0" y="0" w="16" h="16" resizers="A, B,,C"/>)"
                             R"(<resizablecornercomponent title="Grip" x="0" y="0" w="20" h="20" mode="vertical" min-height="MIN * 2"/>)"
                             R"(<resizablecornercomponent title="Free" x="0" y="0" w="20" h="20" mode="Uniform"/>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& scale = Find<ScaleCornerComponent>("Scale");
    auto& grip = Find<ResizableCornerComponent>("Grip");
    auto& free = Find<ResizableCornerComponent>("Free");
    EXPECT_EQ(scale.GetResizerNames(), (std::vector<std::string> { "A", "B", "C" }));
    // Names are kept as written, but only those that resolve to a window resizer count. The view
    // has no such button, so three names give a count of 0.
    EXPECT_EQ(scale.GetResizerCount(), 0u) << "none of them is a window resizer";
    EXPECT_TRUE(grip.IsVerticalOnly());
    EXPECT_EQ(grip.GetConstraints().minHeight, 100);
    EXPECT_FALSE(free.KeepsRatio() || free.IsVerticalOnly() || free.IsHorizontalOnly()) << "another word is free";
    EXPECT_EQ(scale.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::BottomRightCornerResizeCursor));

    // Both corners were declared at x="0" y="0", so ending at (500, 400) shows that they place
    // themselves from the parent's size and not from their XML position.
    mRoot.SetSizeKeepPosition(500, 400);
    // The view re-places its children first; the corners keep the size it gave them.
    for (const SmartComponent* corner : { static_cast<SmartComponent*>(&scale), static_cast<SmartComponent*>(&grip) })
        EXPECT_EQ(corner->getBounds().getBottomRight(), juce::Point<int>(500, 400)) << corner->getName();
}

// One call of SizeConstraints::Apply: `bounds` is the proposed rectangle and `fitted` the
// resulting size as "WxH". The constraints are written as minimum and maximum width, minimum and
// maximum height, then the ratio of width to height, where 0 means free.
struct ApplyCase
{
    const char* what;
    SizeConstraints constraints;
    juce::Rectangle<int> bounds;
    const char* fitted;
};

TEST_F(CornerResizersTest, TheConstraintsClampKeepTheRatioAndNeverCrossTheirBounds)
{
    const juce::Rectangle<int> previous(0, 0, 400, 300);
    // In the ratio rows 300x100 is wider than the previous 4:3, so the width stays and the height
    // becomes 300 / 2 = 150. 100x80 is narrower, so the height stays and the width becomes 80 * 2
    // = 160. With a maximum of 150 that width is cut and the height derived again, 150 / 2 = 75.
    // The last two rows leave the ratio out and run unconstrained in shape.
    const ApplyCase cases[] = {
        { "free, inside", { 0, 0x3FFFFFFF, 0, 0x3FFFFFFF, 0.0 }, { 0, 0, 123, 45 }, "123x45" },
        { "free, clamped", { 100, 200, 50, 60 }, { 0, 0, 10, 1000 }, "100x60" },
        { "ratio from the width", { 0, 0x3FFFFFFF, 0, 0x3FFFFFFF, 2.0 }, { 0, 0, 300, 100 }, "300x150" },
        { "ratio from the height", { 0, 0x3FFFFFFF, 0, 0x3FFFFFFF, 2.0 }, { 0, 0, 100, 80 }, "160x80" },
        { "ratio, width over its maximum", { 0, 150, 0, 0x3FFFFFFF, 2.0 }, { 0, 0, 100, 80 }, "150x75" },
        { "crossed width bounds: the minimum wins", { 100, 50, 0, 0x3FFFFFFF }, { 0, 0, 70, 40 }, "100x40" },
        { "crossed height bounds: the minimum wins", { 0, 0x3FFFFFFF, 90, -20 }, { 0, 0, 70, 40 }, "70x90" },
    };
    for (const ApplyCase& c : cases)
    {
        juce::Rectangle<int> bounds = c.bounds;
        c.constraints.Apply(bounds, previous);
        EXPECT_EQ(std::to_string(bounds.getWidth()) + "x" + std::to_string(bounds.getHeight()), c.fitted) << c.what;
    }
}

// A drag offset applied to an 800 x 600 root, and the root size expected after the release.
struct ModeCase
{
    const char* mode;
    float dx;
    float dy;
    const char* size;
};

TEST_F(CornerResizersTest, TheResizableCornerFollowsItsMode)
{
    // The free row adds both offsets: 800 - 100 by 600 + 50. The vertical and horizontal rows drop
    // one of them. In the first uniform row the drag proposes 600x600, and the kept height of 600
    // gives 600 * 4 / 3 = 800, so the view does not change. The second proposes 600x450, which
    // already has the shape.
    const ModeCase cases[] = {
        { "", -100, 50, "700x650" },
        { "vertical", -100, 50, "800x650" },
        { "horizontal", -100, 50, "700x600" },
        { "uniform", -200, 0, "800x600" }, // narrower: the height leads
        { "uniform", -200, -150, "600x450" },
    };
    for (const ModeCase& c : cases)
    {
        // Every row gets its own root, model and builder, so no size or component carries over
        // from the row before. The builder is declared after the root it points to and so goes
        // away first.
        TestParameterModel model;
        ViewComp root("View");
        root.SetSizeKeepPosition(800, 600);
        ModelBuilder<BasicUIBuilder> builder(&root, model);
        const auto path = mFolder / "mode.xml";
        WriteFile(path, std::string(R"(<rootnode><components><resizablecornercomponent title="Grip" x="0" y="0" w="20" h="20" mode=")")
                            + c.mode + R"("/></components></rootnode>)");
        ASSERT_FALSE(TryBuildUI(builder, path.string()).Failed()) << c.mode;
        auto& grip = FindBuilt<ResizableCornerComponent>(builder, "Grip");
        // An empty optional means that the height is unknown and sets no limit. Without it the
        // rows that grow to 650 could be cut by the display of the machine running the test.
        grip.mAvailableHeight = [](const juce::Component&) { return std::optional<int>(); };
        DragBy(grip, c.dx, c.dy);
        EXPECT_EQ(Size(root), c.size) << c.mode;
    }
}

TEST_F(CornerResizersTest, AnUnknownScreenHeightLeavesTheLimitsAsDeclared)
{
    ASSERT_FALSE(Build(R"(<resizablecornercomponent title="Grip" x="0" y="0" w="20" h="20" min-height="100" max-height="400"/>)").Failed());
    auto& grip = Find<ResizableCornerComponent>("Grip");
    // Headless displays give 0 or less below the view's top: no limit, not a crossed one.
    for (const int available : { 0, -50, 300 })
    {
        grip.mAvailableHeight = [available](const juce::Component&) { return std::optional<int>(available); };
        // The lower of the two ceilings applies: 300 available pixels undercut the declared
        // maximum of 400, while 0 and -50 are ignored and leave 400 in force.
        const int ceiling = available > 0 ? available : 400;
        mRoot.SetSizeKeepPosition(800, 300);
        // From 300 this proposes 50, which the minimum raises to 100. The second drag starts from
        // that 100 and proposes 1000, far enough to reach either ceiling.
        DragBy(grip, 0, -250);
        EXPECT_EQ(mRoot.getHeight(), 100) << available;
        DragBy(grip, 0, 900);
        EXPECT_EQ(mRoot.getHeight(), ceiling) << available;
    }
}

TEST_F(CornerResizersTest, WithoutASmartParentTheCornersDoNothing)
{
    // A plain juce::Component instead of a SmartComponent. The corners are tried one at a time,
    // and neither may resize the parent or fail when it is dragged.
    juce::Component parent;
    parent.setSize(300, 200);
    ResizableCornerComponent grip("Grip", "", 0, 0, 0x3FFFFFFF);
    ScaleCornerComponent scale("Scale", &mBuilder, {});
    for (juce::Component* corner : { static_cast<juce::Component*>(&grip), static_cast<juce::Component*>(&scale) })
    {
        parent.addAndMakeVisible(corner);
        corner->setSize(16, 16);
        DragBy(*corner, 50, 50);
        EXPECT_EQ(Size(parent), "300x200");
        parent.removeChildComponent(corner);
    }
}

TEST_F(CornerResizersTest, TheScaleDragKeepsTheShapeAndItsReleasePicksTheNearestResolutionInOneGesture)
{
    ASSERT_FALSE(Build(R"(<scalecornercomponent title="Scale" x="0" y="0" w="16" h="16"/>)").Failed());
    auto& scale = Find<ScaleCornerComponent>("Scale");
    scale.mAvailableHeight = [](const juce::Component&) { return std::optional<int>(); };
    scale.mAvailableWidth = scale.mAvailableHeight;
    // Drops whatever the build recorded, so that the comparison at the end sees the gesture alone.
    mModel.mEvents.clear();

    scale.mouseDown(Event(scale, { 2, 2 }, { 2, 2 }));
    const auto dragTo = [&scale](float dx, float dy) { scale.mouseDrag(Event(scale, { 2 + dx, 2 + dy }, { 2, 2 })); };
    // Each offset counts from the press and not from the previous drag event. This one proposes
    // 620x420, wider than 4:3, so the height follows as 620 * 3 / 4 = 465. The next proposes a
    // negative height and stops at 200x150, and the one after proposes 1400x1200 and stops at
    // 800x600.
    dragTo(-180, -180);
    EXPECT_EQ(Size(mRoot), "620x465") << "the width leads, the shape is kept";
    EXPECT_TRUE(mRoot.mSnapshotPending || mRoot.mFrozen) << "the view paints from a snapshot while dragged";
    dragTo(-700, -700);
    EXPECT_EQ(Size(mRoot), "200x150") << "never below a quarter of the scale-1 size";
    dragTo(600, 600);
    EXPECT_EQ(Size(mRoot), "800x600") << "never above the scale-1 height";
    dragTo(-180, -180);
    // The release compares 620 / 800 = 0.775 with the resolutions and takes 0.75, so the view
    // snaps from 620x465 to 600x450. The parameter is written once, between one begin and one end,
    // however many drag events came before.
    scale.mouseUp(Event(scale, { -178, -178 }, { 2, 2 }));
    EXPECT_EQ(Size(mRoot), "600x450");
    EXPECT_EQ(mBuilder.GetShared().mCurrentResolutionName, "75%");
    EXPECT_FALSE(mRoot.mSnapshotPending || mRoot.mFrozen);
    EXPECT_EQ(mModel.mEvents, (std::vector<std::string> { "begin 5", "perform 5 0.500000", "end 5" }));

    // Between 50 % and 75 % alike: the first of them.
    mModel.mEvents.clear();
    mRoot.SetSizeKeepPosition(800, 600);
    // The drag ends at 500x375, and 500 / 800 = 0.625 lies 0.125 from both 0.5 and 0.75.
    DragBy(scale, -300, -300);
    EXPECT_EQ(mBuilder.GetShared().mCurrentResolutionName, "50%");
    EXPECT_EQ(Size(mRoot), "400x300");
}

TEST_F(CornerResizersTest, TheScaleDragFreezesTheViewIntoTheSnapshotTakenAsItNextPaints)
{
    ASSERT_FALSE(Build(R"(<scalecornercomponent title="Scale" x="0" y="0" w="16" h="16"/>)").Failed());
    auto& scale = Find<ScaleCornerComponent>("Scale");
    scale.mAvailableHeight = [](const juce::Component&) { return std::optional<int>(); };
    scale.mAvailableWidth = scale.mAvailableHeight;

    // The press only requests the snapshot. Painting the view is what takes it and freezes the
    // view, which createComponentSnapshot triggers here without a window.
    scale.mouseDown(Event(scale, { 2, 2 }, { 2, 2 }));
    EXPECT_FALSE(mRoot.mFrozen) << "nothing is captured before the view paints";
    (void) mRoot.createComponentSnapshot(mRoot.getLocalBounds());
    EXPECT_FALSE(mRoot.mSnapshotPending);
    EXPECT_TRUE(mRoot.mFrozen);
    EXPECT_EQ(mRoot.mSnapshotImage.getBounds().getBottomRight(), juce::Point<int>(800, 600));

    // A release without any movement still has to end the frozen state, or the view would go on
    // showing the old image.
    scale.mouseUp(Event(scale, { 2, 2 }, { 2, 2 }));
    EXPECT_FALSE(mRoot.mFrozen);
}

TEST_F(CornerResizersTest, AWindowResizerThatIsOnCountsInTheReferenceWidth)
{
    ASSERT_FALSE(Build(R"(<windowresizerbutton title="More" x="0" y="0" w="20" h="20" width-resize="200"/>)"
                       R"(<scalecornercomponent title="Scale" x="0" y="0" w="16" h="16" resizers="More, Gone"/>)")
                     .Failed());
    auto& scale = Find<ScaleCornerComponent>("Scale");
    EXPECT_EQ(scale.GetResizerCount(), 1u);
    scale.mAvailableHeight = [](const juce::Component&) { return std::optional<int>(); };
    scale.mAvailableWidth = scale.mAvailableHeight;
    // Switching the button on widens the root by its width-resize of 200. "Gone" matches no
    // component and is left out of the count.
    Find<WindowResizerButton>("More").SetToggleState(true);
    ASSERT_EQ(Size(mRoot), "1000x600");

    // 750 wide compares as 750 / (800 + 200), like a 600-wide view without the panel.
    DragBy(scale, -250, -150);
    // Measured against 800 alone, 750 would be 0.94 and pick "100%", so the result depends on the
    // panel's width being counted.
    EXPECT_EQ(mBuilder.GetShared().mCurrentResolutionName, "75%");
}

TEST_F(CornerResizersTest, TheScaleReleasePicksTheNearestResolutionThatFitsTheScreenElseTheSmallest)
{
    ASSERT_FALSE(Build(R"(<scalecornercomponent title="Scale" x="0" y="0" w="16" h="16"/>)").Failed());
    auto& scale = Find<ScaleCornerComponent>("Scale");
    // A resolution fits when it is no larger than the available size, so 800 by 600 still takes
    // "100%" while one pixel less in either direction drops to "75%". At 300 by 200 not even
    // 400x300 fits, and the smallest is taken.
    const struct
    {
        std::optional<int> width;
        std::optional<int> height;
        const char* picked;
    } cases[] = {
        { std::nullopt, std::nullopt, "100%" },
        { 800, 600, "100%" },
        { 799, std::nullopt, "75%" },
        { std::nullopt, 599, "75%" },
        { 300, 200, "50%" },
        { 0, -10, "100%" }, // unknown, as on a headless display
    };
    for (const auto& c : cases)
    {
        scale.mAvailableWidth = [&c](const juce::Component&) { return c.width; };
        scale.mAvailableHeight = [&c](const juce::Component&) { return c.height; };
        // Puts the view back to full size, since the previous row may have left it smaller. The
        // assertion after it shows that this direct switch is not held to the available size.
        mBuilder.GetGuiResolutions()->SetResolution("100%");
        ASSERT_EQ(Size(mRoot), "800x600");
        // 780 wide is nearest to 100 %.
        DragBy(scale, -20, -15);
        EXPECT_EQ(mBuilder.GetShared().mCurrentResolutionName, c.picked)
            << c.width.value_or(-1) << " x " << c.height.value_or(-1);
    }
}

TEST_F(CornerResizersTest, TheScaleGripDrawsItsDiagonalsInTheCorner)
{
    ASSERT_FALSE(Build(R"(<scalecornercomponent title="Scale" x="0" y="0" w="16" h="16"/>)").Failed());
    auto& scale = Find<ScaleCornerComponent>("Scale");
    const juce::Image image = PaintOverBlack(scale);
    int lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (image.getPixelAt(x, y) != juce::Colours::black)
            {
                ++lit;
                // On a 16 x 16 grip the diagonal between the other two corners is x + y = 15, and
                // two pixels of slack are allowed above it. (3, 10) passes with 13, (5, 5) would
                // fail.
                EXPECT_GE(x + y, 16 - 3) << "only along the corner's diagonals: " << x << "," << y;
            }
    // Without this count a grip that draws nothing would pass, as the check in the loop would
    // never run.
    EXPECT_GT(lit, 10);
}

} // namespace
