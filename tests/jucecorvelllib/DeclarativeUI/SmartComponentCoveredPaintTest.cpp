// A component leaves out of its own painting what its opaque children cover: the picture must
// stay the same, pixel for pixel, as when every component paints its whole area.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace KeystrandTest
{
namespace
{

// The snapshot is clipped to the root's own bounds and sized by the scale: a 200 by 120 root at
// 1.5 gives 300 by 180 pixels.
juce::Image Draw(juce::Component& root, float scale)
{
    return root.createComponentSnapshot(root.getLocalBounds(), true, scale);
}

// The panel under every case paints a gradient, a border and a text, so that whatever of it
// is wrongly left out shows.
constexpr const char* kPanelOpen = R"(<rootnode><components x="0" y="0" w="200" h="120">
  <smartcomponent title="Panel" x="0" y="0" w="200" h="120" bg-gradient="1" bg-gradient-color="0,FF203040;1,FFE0C080"
                  bg-gradient-direction="right" border="1" border-color="FFFFFFFF" border-thickness="3"
                  text="panel text" text-color="FF00FF00" fontsize="30">
)";
constexpr const char* kPanelClose = "  </smartcomponent>\n</components></rootnode>";

// One child layout drawn in two ways. The answer expected of "Cover" concerns that component
// alone, so it stays true when a parent clips, fades or freezes it; the picture comparison is what
// catches a panel that relies on such an answer too far.
struct CoveredCase
{
    const char* mName;
    /** The panel's children; the one titled "Cover" is asked whether it covers its bounds. */
    const char* mChildren;
    bool mCovers;
    /** What the XML cannot say, done to the built view. */
    std::function<void(ViewFixture&)> mAfterBuild = {};
};

class SmartComponentCoveredPaintTest : public ::testing::TestWithParam<CoveredCase>
{
protected:
    // A fixture member, so JUCE is initialised before the test body makes components and shut down
    // after they are gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
};

TEST_P(SmartComponentCoveredPaintTest, DrawsTheSamePictureAsFullPainting)
{
    ViewFixture view;
    view.mRoot->setSize(200, 120);
    const ViewBuildResult built = view.Build(std::string(kPanelOpen) + GetParam().mChildren + kPanelClose);
    ASSERT_FALSE(built.Failed()) << built.mError;
    // Most cases leave this empty, and calling an empty std::function throws.
    if (GetParam().mAfterBuild)
        GetParam().mAfterBuild(view);
    // Looked up after the case's own change to the view, so the answer below reflects a new alpha,
    // transform or frozen holder.
    auto* cover = dynamic_cast<SmartComponent*>(view.mBuilder->FindComponent("Cover"));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->CoversBoundsOpaquely(), GetParam().mCovers);

    // Fractional scales put edges between pixels: a cover at x 13 begins at 19.5 for scale 1.5 and
    // at 9.75 for 0.75. Leaving out such a partly covered pixel column would change its blend.
    for (const float scale : { 1.0f, 1.5f, 2.0f, 0.75f })
    {
        const juce::Image skipping = Draw(*view.mRoot, scale);
        juce::Image full;
        {
            // Full painting lasts for this block only, so the next scale's first picture is drawn
            // with skipping again.
            const ScopedFullPainting everything;
            full = Draw(*view.mRoot, scale);
        }
        EXPECT_EQ(FirstPixelDifference(skipping, full), "") << "at scale " << scale;
    }
}

// Colours are written alpha first, so "80336699" is about half transparent and cannot cover, while
// "FF336699" can. Rounded corners, a border offset or an excluded region leave part of the bounds
// unpainted even with an opaque colour. The two cases with "Glass" differ in sibling order: later
// children are painted on top, so the translucent one lies once over the cover and once under it.
// The names become part of the test names and so must be unique and made of letters, digits or
// underscores.
const CoveredCase kCoveredCases[] = {
    { "OpaqueChild", R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF1B2430"/>)", true },
    { "OpaqueChildOverTheWholePanel", R"(<smartcomponent title="Cover" x="0" y="0" w="200" h="120" bg-color="FF336699"/>)",
      true },
    { "OddBoundsAtFractionalScales", R"(<smartcomponent title="Cover" x="13" y="7" w="77" h="41" bg-color="FF336699"/>)",
      true },
    { "ReachingOutOfThePanel", R"(<smartcomponent title="Cover" x="150" y="90" w="90" h="50" bg-color="FF336699" check-bounds="0"/>)",
      true },
    { "OpaqueGrandchildInAPlainChild",
      R"(<smartcomponent title="Holder" x="30" y="20" w="120" h="80"><smartcomponent title="Cover" x="10" y="10" w="60" h="40" bg-color="FF884422"/></smartcomponent>)",
      true },
    { "OpaqueChildWithTextAndBorder",
      R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF1B2430" text="on top" text-color="FFFFFFFF" border="1" border-color="FFFF0000" border-thickness="2"/>)",
      true },
    { "SiblingsOverlapping",
      R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF1B2430"/><smartcomponent title="Glass" x="60" y="30" w="90" h="50" bg-color="80FF0000"/>)",
      true },
    { "UnderATranslucentSibling",
      R"(<smartcomponent title="Glass" x="60" y="30" w="90" h="50" bg-color="80FF0000"/><smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF1B2430"/>)",
      true },
    { "TranslucentColour", R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="80336699"/>)", false },
    { "NoColour", R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50"/>)", false },
    { "GradientBackground",
      R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-gradient="1" bg-gradient-color="0,FF000000;1,80FFFFFF"/>)",
      false },
    { "RoundedCorners",
      R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF336699" rounded-corners-size="12"/>)", false },
    { "BorderOffset",
      R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF336699" border-offset="4"/>)", false },
    { "ExcludedRegion",
      R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF336699" excluded-region="10,10,30,20"/>)",
      false },
    { "Hidden", R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF336699" hide="1"/>)", false },
    { "ClipsItsChildren",
      R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF336699" rounded-corners-size="10" clip-children="1"/>)",
      false },
    { "OpaqueGrandchildClippedByItsParent",
      R"(<smartcomponent title="Holder" x="30" y="20" w="120" h="80" rounded-corners-size="30" clip-children="1"><smartcomponent title="Cover" x="0" y="0" w="120" h="80" bg-color="FF884422"/></smartcomponent>)",
      true },
    { "WidgetWithAnOpaqueBackground",
      R"(<button title="Cover" x="20" y="10" w="90" h="50" bg-color="FF336699" text="press"/>)", false },
    { "OpaqueChildWithADropShadow",
      R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF1B2430" fx1="drop-shadow" fx1-drop-shadow-radius="4" fx1-drop-shadow-offset="0,6"/>)",
      true },
    { "HalfTransparent", R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF336699"/>)", false,
      [](ViewFixture& view) { FindBuilt<SmartComponent>(*view.mBuilder, "Cover").SetAlpha(0.5f, false); } },
    { "OpaqueGrandchildInAHalfTransparentChild",
      R"(<smartcomponent title="Holder" x="30" y="20" w="120" h="80"><smartcomponent title="Cover" x="10" y="10" w="60" h="40" bg-color="FF884422"/></smartcomponent>)",
      true, [](ViewFixture& view) { FindBuilt<SmartComponent>(*view.mBuilder, "Holder").SetAlpha(0.5f, false); } },
    { "Transformed", R"(<smartcomponent title="Cover" x="20" y="10" w="90" h="50" bg-color="FF336699"/>)", false,
      [](ViewFixture& view) {
          // Rotated by 0.3 radians the component no longer fills an upright rectangle, so its
          // opaque colour cannot count as covering its bounds.
          FindBuilt<SmartComponent>(*view.mBuilder, "Cover").setTransform(juce::AffineTransform::rotation(0.3f));
      } },
    { "FrozenHolderShowsItsSnapshot",
      R"(<smartcomponent title="Holder" x="30" y="20" w="120" h="80"><smartcomponent title="Cover" x="10" y="10" w="60" h="40" bg-color="FF884422"/></smartcomponent>)",
      true, [](ViewFixture& view) {
          auto& holder = FindBuilt<SmartComponent>(*view.mBuilder, "Holder");
          // The snapshot has the holder's size. Its left 60 columns are half-transparent green and
          // the other 60 stay clear, so the panel must show through both parts, although the
          // opaque child inside would cover columns 10 to 69 if it were painted.
          juce::Image snapshot(juce::Image::ARGB, 120, 80, true);
          snapshot.clear({ 0, 0, 60, 80 }, juce::Colour(0x8000FF00));
          holder.mSnapshotImage = snapshot;
          holder.mFrozen = true;
      } },
};

INSTANTIATE_TEST_SUITE_P(Cases, SmartComponentCoveredPaintTest, ::testing::ValuesIn(kCoveredCases),
                         [](const ::testing::TestParamInfo<CoveredCase>& info) { return std::string(info.param.mName); });

/** Counts its own paintings and keeps the clip each one had. */
class CountingPanel : public SmartComponent
{
public:
    using SmartComponent::SmartComponent;
    void PaintComponent(juce::Graphics& g) override
    {
        ++mPaintings;
        // The clip is read before the base paints, so a clip change made there cannot alter the
        // record.
        mClip = g.getClipBounds();
        SmartComponent::PaintComponent(g);
    }
    int mPaintings = 0;
    juce::Rectangle<int> mClip;
};

TEST(SmartComponentCoveredPaint, PanelUnderAnOpaqueChildIsNotPaintedWhereItIsCovered)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    CountingPanel panel("panel");
    panel.setSize(100, 60);
    panel.GetBackground().SetColour(juce::Colour(0xFF102030));
    SmartComponent cover("cover");
    cover.GetBackground().SetColour(juce::Colour(0xFF405060));
    // Attached without passing ownership: both components live on the stack, and the child is
    // detached again at the end of the test.
    panel.addAndMakeVisible(cover);

    struct Step
    {
        juce::Rectangle<int> mCover;
        bool mFullPainting;
        int mPaintings;
    };
    // The bounds -10, -10, 120, 80 reach from -10 to 110 and from -10 to 70, past the 100 by 60
    // panel on every side, so it paints nothing. At height 59 one row is left free, which is
    // enough for one painting.
    const Step steps[] = {
        { { 0, 0, 100, 60 }, false, 0 },
        { { 0, 0, 100, 60 }, true, 1 },
        { { -10, -10, 120, 80 }, false, 0 },
        { { 0, 0, 50, 60 }, false, 1 },
        { { 0, 0, 100, 59 }, false, 1 },
    };
    for (const Step& step : steps)
    {
        cover.setBounds(step.mCover);
        cover.UpdateDrawableArea();
        // Reset after the cover has moved, so that only paintings made by the snapshot are
        // counted.
        panel.mPaintings = 0;
        if (step.mFullPainting)
        {
            const ScopedFullPainting everything;
            (void) panel.createComponentSnapshot(panel.getLocalBounds());
        }
        else
            (void) panel.createComponentSnapshot(panel.getLocalBounds());
        EXPECT_EQ(panel.mPaintings, step.mPaintings) << step.mCover.toString() << (step.mFullPainting ? " full" : "");
    }
    // Half covered: the panel paints only the other half.
    cover.setBounds(0, 0, 50, 60);
    cover.UpdateDrawableArea();
    (void) panel.createComponentSnapshot(panel.getLocalBounds());
    // The clip is in the panel's own coordinates: with columns 0 to 49 covered, columns 50 to 99
    // remain at full height.
    EXPECT_EQ(panel.mClip, juce::Rectangle<int>(50, 0, 50, 60));
    panel.removeChildComponent(&cover);
}

} // namespace
} // namespace KeystrandTest
