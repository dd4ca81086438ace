/*
 * Paints components built in code over a black ground and checks single pixels: background,
 * highlight, excluded region, drop shadow, clipped children, snapshots and the disabled overlay. A
 * test sets fields or calls slots, paints through PaintOverBlack and reads points chosen so that a
 * wrong painting order or area gives another colour. Where an effect depends on how the toolkit
 * paints a child from its parent, the component is put inside a plain container first. Children
 * are owned by their parent through AddOwnedChild, and tests keep raw pointers or references to
 * them.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/DropComponentMouseGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentOver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace KeystrandTest
{
namespace
{

using namespace Corvell::JuceCorvellLib;

const juce::Colour kBlue(0xff0000ff);

/** A white drop shadow on `component`, as a GUI file's "fx1" attributes give it. */
void SetDropShadow(SmartComponent& component, const char* radius, const char* offset)
{
    const std::string xml = std::string("<v fx1=\"drop-shadow\" fx1-drop-shadow-radius=\"") + radius
                            + "\" fx1-drop-shadow-offset=\"" + offset + "\" fx1-drop-shadow-color=\"white\"/>";
    auto doc = ParseXml(xml);
    component.SetEffects(ComponentFXStack::Create(component, doc->mRoot, nullptr, BasicShared()));
}

/** A blue child of `parent` at (20, 20, 40, 20) with a shadow reaching 5 pixels below it. */
SmartComponent& AddShadowedChild(SmartComponent& parent)
{
    auto child = std::make_unique<SmartComponent>("child");
    child->setBounds(20, 20, 40, 20);
    child->GetBackground().SetColour(kBlue);
    // Taken before the move, after which child is null; the parent's ownership keeps the reference
    // valid.
    SmartComponent& raw = *child;
    parent.addAndMakeVisible(raw);
    parent.AddOwnedChild(std::move(child));
    SetDropShadow(raw, "3", "0,2");
    return raw;
}
const juce::Colour kBlack(0xff000000);

class SmartComponentPaintTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI mJuce;
};

TEST_F(SmartComponentPaintTest, BackgroundThenHighlightOverlay)
{
    SmartComponent component("panel");
    component.setSize(40, 30);
    component.GetBackground().SetColour(kBlue);
    EXPECT_TRUE(Near(PaintOverBlack(component).getPixelAt(20, 15), kBlue));

    // The overlay's alpha 0x33 is 51 of 255, or 0.2. Red becomes 0.2 * 255 = 51 (0x33) and blue
    // 0.8 * 255 = 204 (0xcc), the colour expected in the middle.
    component.mHighlighted = true;
    const juce::Image image = PaintOverBlack(component);
    // Blue under red at alpha 0x33 inside; the 3-pixel red outline at the edge.
    EXPECT_TRUE(Near(image.getPixelAt(20, 15), juce::Colour(0xff3300cc), 4)) << ColourText(image.getPixelAt(20, 15));
    EXPECT_GT(image.getPixelAt(0, 15).getRed(), 200) << ColourText(image.getPixelAt(0, 15));
}

TEST_F(SmartComponentPaintTest, ExcludedRegionIsLeftUnpainted)
{
    SmartComponent component("panel");
    component.setSize(40, 20);
    component.GetBackground().SetColour(kBlue);
    component.mExcludedX = 0.0f;
    component.mExcludedY = 0.0f;
    // The region is given in fractions of the size: half of 40 pixels excludes columns 0 to 19 at
    // full height, which holds (10, 10) but not (30, 10).
    component.mExcludedW = 0.5f;
    component.mExcludedH = 1.0f;
    const juce::Image image = PaintOverBlack(component);
    EXPECT_TRUE(Near(image.getPixelAt(10, 10), kBlack)) << ColourText(image.getPixelAt(10, 10));
    EXPECT_TRUE(Near(image.getPixelAt(30, 10), kBlue)) << ColourText(image.getPixelAt(30, 10));
}

TEST_F(SmartComponentPaintTest, AnExcludedRegionFarOutsideExcludesOnlyWhatItCovers)
{
    struct Case
    {
        float x, y, w, h;
        bool leftExcluded, rightExcluded;
    };
    constexpr float kHuge = 1.0e30f;
    const float kInfinity = std::numeric_limits<float>::infinity();
    // From -1e30 with a width of 2e30 the region ends at 1e30 and covers the component, while one
    // starting at 1e30 misses it. Such edges do not fit into an int, so they have to be limited
    // before any conversion to pixels. A region with an infinite or NaN value is expected to
    // exclude nothing, even where its other values look usual.
    const Case cases[] = {
        {-kHuge, 0.0f, 2.0f * kHuge, 1.0f, true, true},
        {0.0f, -kHuge, 0.5f, 2.0f * kHuge, true, false},
        {0.5f, 0.0f, kHuge, kHuge, false, true},
        {kHuge, 0.0f, 1.0f, 1.0f, false, false},
        {-kInfinity, 0.0f, kInfinity, 1.0f, false, false},
        {0.0f, 0.0f, kInfinity, 1.0f, false, false},
        {std::nanf(""), 0.0f, 1.0f, 1.0f, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.w) + "," + std::to_string(c.h));
        SmartComponent component("panel");
        component.setSize(40, 20);
        component.GetBackground().SetColour(kBlue);
        component.mExcludedX = c.x;
        component.mExcludedY = c.y;
        component.mExcludedW = c.w;
        component.mExcludedH = c.h;
        const juce::Image image = PaintOverBlack(component);
        EXPECT_TRUE(Near(image.getPixelAt(10, 10), c.leftExcluded ? kBlack : kBlue)) << ColourText(image.getPixelAt(10, 10));
        EXPECT_TRUE(Near(image.getPixelAt(30, 10), c.rightExcluded ? kBlack : kBlue)) << ColourText(image.getPixelAt(30, 10));
    }
}

TEST_F(SmartComponentPaintTest, ChildDropShadowReachesOutsideItsBoundsAndFollowsItsSlot)
{
    SmartComponent parent("parent");
    parent.setSize(100, 60);
    SmartComponent* raw = &AddShadowedChild(parent);
    ASSERT_NE(raw->GetEffects(), nullptr);
    EXPECT_TRUE(raw->GetPaintBounds().contains(raw->getBounds()));
    // The child ends at row 40; the paint bounds must reach further or its shadow would be cut
    // off.
    EXPECT_GT(raw->GetPaintBounds().getBottom(), raw->getBottom());

    juce::Image image = PaintOverBlack(parent);
    // Row 41 is outside the child but inside the shadow, which is moved down by 2.
    EXPECT_GT(image.getPixelAt(40, 41).getBrightness(), 0.05f) << "shadow below the child, outside its bounds";
    EXPECT_TRUE(Near(image.getPixelAt(40, 30), kBlue)) << ColourText(image.getPixelAt(40, 30));

    GetSlotOf<void(int)>(*raw, "ActivateComponentFX_1")(0);
    image = PaintOverBlack(parent);
    EXPECT_TRUE(Near(image.getPixelAt(40, 41), kBlack)) << ColourText(image.getPixelAt(40, 41));
}

TEST_F(SmartComponentPaintTest, AShadowThatGoesOrShrinksLeavesNoPixelsInAParentThatRepaintsOnlyWhatIsAsked)
{
    struct Case
    {
        const char* name;
        std::function<void(SmartComponent&)> change;
    };
    // With radius 1 and no offset the new shadow must end above row 43, the row checked below.
    const auto smallerShadow = [](SmartComponent& child) { SetDropShadow(child, "1", "0,0"); };
    const Case cases[] = {
        {"switched off by its slot", [](SmartComponent& c) { GetSlotOf<void(int)>(c, "ActivateComponentFX_1")(0); }},
        {"hidden", [](SmartComponent& c) { c.setVisible(false); }},
        {"moved up", [](SmartComponent& c) { c.setTopLeftPosition(20, 5); }},
        {"made shorter", [](SmartComponent& c) { c.setSize(40, 5); }},
        {"given a smaller shadow", smallerShadow},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A parent buffered to an image redraws only the areas it is told of, as a window does;
        // the toolkit paints the image when the parent is painted inside its container.
        juce::Component container;
        container.setSize(100, 60);
        container.setVisible(true);
        SmartComponent parent("parent");
        parent.setSize(100, 60);
        container.addAndMakeVisible(parent);
        parent.setBufferedToImage(true);
        SmartComponent* raw = &AddShadowedChild(parent);
        // Fills the parent's buffer with the old shadow. Row 43 lies below the child's bottom edge
        // at 40, and if it were black already, the check after the change would prove nothing.
        ASSERT_GT(PaintOverBlack(container).getPixelAt(40, 43).getBrightness(), 0.05f);

        // No repaint is requested here: the change itself has to mark the area the old shadow
        // took, or the buffer keeps its pixels.
        c.change(*raw);
        const juce::Image image = PaintOverBlack(container);
        EXPECT_TRUE(Near(image.getPixelAt(40, 43), kBlack)) << ColourText(image.getPixelAt(40, 43));
    }
}

TEST_F(SmartComponentPaintTest, ClipChildrenCutsChildrenToTheOutline)
{
    SmartComponent parent("parent");
    parent.setSize(40, 40);
    // A radius of half the side makes the outline a circle, which leaves out the corner pixel (1,
    // 1) and holds the centre (20, 20).
    parent.SetRoundedCornersSize(20.0f);
    parent.SetRoundedCorners(ADrawable::kAllSides);
    auto child = std::make_unique<SmartComponent>("child");
    child->setBounds(0, 0, 40, 40);
    child->GetBackground().SetColour(kBlue);
    SmartComponent* raw = child.get();
    parent.addAndMakeVisible(raw);
    parent.AddOwnedChild(std::move(child));
    parent.UpdateDrawableArea();

    juce::Image image = PaintOverBlack(parent);
    EXPECT_TRUE(Near(image.getPixelAt(1, 1), kBlue)) << "no clipping without clip-children";

    parent.SetClipChildren(true, false);
    ASSERT_TRUE(parent.GetChildrenClipPath().has_value());
    // Painted inside a container, the way the toolkit paints a child with its hook.
    juce::Component container;
    container.setSize(40, 40);
    container.addAndMakeVisible(parent);
    image = PaintOverBlack(container);
    EXPECT_TRUE(Near(image.getPixelAt(1, 1), kBlack)) << ColourText(image.getPixelAt(1, 1));
    EXPECT_TRUE(Near(image.getPixelAt(20, 20), kBlue)) << ColourText(image.getPixelAt(20, 20));
    // The container is declared last and destroyed first; the parent is detached here, so the
    // checks below concern a component that stands alone.
    container.removeChildComponent(&parent);
    parent.SetClipChildren(false, false);
    EXPECT_FALSE(parent.GetChildrenClipPath().has_value());
}

TEST_F(SmartComponentPaintTest, FrozenComponentShowsItsSnapshotAndItsChildrenPaintNothing)
{
    SmartComponent parent("parent");
    parent.setSize(20, 20);
    parent.GetBackground().SetColour(kBlue);
    auto child = std::make_unique<SmartComponent>("child");
    child->setBounds(0, 0, 10, 10);
    child->GetBackground().SetColour(juce::Colours::white);
    SmartComponent* raw = child.get();
    parent.addAndMakeVisible(raw);
    parent.AddOwnedChild(std::move(child));

    juce::Image snapshot(juce::Image::ARGB, 20, 20, true);
    // Green is used by neither component: white at (5, 5) would mean that the child painted, blue
    // at (15, 15) that the parent painted its background.
    snapshot.clear(snapshot.getBounds(), juce::Colour(0xff00ff00));
    parent.mSnapshotImage = snapshot;
    parent.mFrozen = true;
    // The flag was set on the parent only, so a child takes its frozen state from the component
    // above it.
    EXPECT_TRUE(raw->IsFrozen());
    const juce::Image image = PaintOverBlack(parent);
    EXPECT_TRUE(Near(image.getPixelAt(5, 5), juce::Colour(0xff00ff00))) << ColourText(image.getPixelAt(5, 5));
    EXPECT_TRUE(Near(image.getPixelAt(15, 15), juce::Colour(0xff00ff00))) << ColourText(image.getPixelAt(15, 15));
}

TEST_F(SmartComponentPaintTest, PendingSnapshotIsTakenByTheWalkAndThenShown)
{
    SmartComponent parent("parent");
    parent.setSize(20, 20);
    auto child = std::make_unique<SmartComponent>("child");
    child->setBounds(0, 0, 10, 10);
    child->GetBackground().SetColour(kBlue);
    SmartComponent* raw = child.get();
    parent.addAndMakeVisible(raw);
    parent.AddOwnedChild(std::move(child));

    // The request is set on the child while the update is called on the parent, so the walk has to
    // go down to the children. Taking the snapshot clears the request and freezes the child.
    raw->mSnapshotPending = true;
    parent.UpdateSnapshot();
    EXPECT_FALSE(raw->mSnapshotPending);
    EXPECT_TRUE(raw->mFrozen);
    // An invalid image has no pixels to read, so this must stop the test.
    ASSERT_TRUE(raw->mSnapshotImage.isValid());
    EXPECT_TRUE(Near(raw->mSnapshotImage.getPixelAt(5, 5), kBlue)) << ColourText(raw->mSnapshotImage.getPixelAt(5, 5));

    // Frozen, the child shows its snapshot whatever its drawable says now.
    raw->GetBackground().SetColour(juce::Colours::white);
    // The snapshot was taken while the background was blue; white here would mean that the live
    // background was painted.
    EXPECT_TRUE(Near(PaintOverBlack(parent).getPixelAt(5, 5), kBlue));
}

TEST_F(SmartComponentPaintTest, ComponentOverPaintsItsAppearanceOverItsChildren)
{
    SmartComponentOver over("over");
    over.setSize(20, 20);
    over.GetBackground().SetColour(kBlue);
    auto child = std::make_unique<SmartComponent>("child");
    child->setBounds(0, 0, 20, 20);
    child->GetBackground().SetColour(juce::Colours::white);
    SmartComponent* raw = child.get();
    over.addAndMakeVisible(raw);
    over.AddOwnedChild(std::move(child));
    // The child fills the whole component, so blue at the centre means the parent's background
    // came after it.
    EXPECT_TRUE(Near(PaintOverBlack(over).getPixelAt(10, 10), kBlue));

    // The plain component with the same colours is the counterexample: its child is painted last,
    // so white shows.
    SmartComponent plain("plain");
    plain.setSize(20, 20);
    plain.GetBackground().SetColour(kBlue);
    auto plainChild = std::make_unique<SmartComponent>("child");
    plainChild->setBounds(0, 0, 20, 20);
    plainChild->GetBackground().SetColour(juce::Colours::white);
    plain.addAndMakeVisible(plainChild.get());
    plain.AddOwnedChild(std::move(plainChild));
    EXPECT_TRUE(Near(PaintOverBlack(plain).getPixelAt(10, 10), juce::Colours::white));
}

TEST_F(SmartComponentPaintTest, DisabledOverlayOnlyWhenDisabledAndColoured)
{
    struct Widget : SmartComponent
    {
        using SmartComponent::SmartComponent;
        // The overlay is a separate call that this widget makes after its own painting; the other
        // way round the background would hide it.
        void PaintComponent(juce::Graphics& g) override
        {
            SmartComponent::PaintComponent(g);
            PaintDisabledOverlay(g);
        }
    };
    Widget widget("w");
    widget.setSize(20, 20);
    widget.GetBackground().SetColour(kBlack);
    widget.mDisabledColour = juce::Colour(0xffffffff);
    EXPECT_TRUE(Near(PaintOverBlack(widget).getPixelAt(10, 10), kBlack));
    widget.setEnabled(false);
    EXPECT_TRUE(Near(PaintOverBlack(widget).getPixelAt(10, 10), juce::Colours::white));
    // White with alpha 0 counts as no colour; if the alpha were ignored, the pixel would turn
    // white, as the component is still disabled.
    widget.mDisabledColour = juce::Colour(0x00FFFFFF);
    EXPECT_TRUE(Near(PaintOverBlack(widget).getPixelAt(10, 10), kBlack));
}

} // namespace
} // namespace KeystrandTest
