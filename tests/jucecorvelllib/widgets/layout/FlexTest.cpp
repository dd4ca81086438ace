/*
 * Checks how a flex container places its children, adapts its own length to them and animates that
 * change, and how its attributes are read from XML and through the attribute table. The layout
 * tests build a container with three children inside a root view. Nothing is laid out until
 * InitAfterAllGUILoaded has run; after that, UpdateItems, a change of visibility or a child's
 * resize starts a new pass. Animations read a clock that the tests move by hand and advance when
 * timerCallback is called, so both steps are needed for a frame. The table tests work on a bare
 * container without root or children.
 */
#include "tests/jucecorvelllib/DeclarativeUI/GuiTestSupport.h"

#include "jucecorvelllib/src/widgets/layout/Flex.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// A container whose clock the test moves.
class ClockedFlex : public Flex
{
public:
    using Flex::Flex;
    std::int32_t CurrentTimeMs() const override { return mNow; }
    // Starts at an arbitrary non-zero time. Adding to it changes nothing visible until the next
    // timerCallback.
    std::int32_t mNow = 1000;
};

// The editor's root view, as far as containers ask it.
class TestRoot : public SmartComponent, public IResizableRootView
{
public:
    TestRoot() : SmartComponent("Root") {}
    // Lets a test pretend that a resolution switch is under way, during which the container must
    // not animate.
    bool IsChangingResolution() const override { return mChangingResolution; }
    int GetRootWidth() const override { return getWidth(); }
    int GetRequestedHeight() const override { return getHeight(); }
    void SetSizeKeepPosition(int width, int height) override { SmartComponent::SetSizeKeepPosition(width, height); }
    bool mChangingResolution = false;
};

// A 400 x 400 root owning a 300 x 100 container that owns three 50 x 20 children.
class FlexTest : public testing::Test
{
protected:
    // Sets up the whole tree but stops short of InitAfterAllGUILoaded, so that a test can still
    // change the root, the records or the children before the first layout. The snippet's first
    // child node is the container, and its tag name decides between horizontal and vertical.
    void Build(const std::string& xml)
    {
        root.setBounds(0, 0, 400, 400);
        shared.mRootComponent = &root;
        document = ParseXml(xml);
        const XmlNode& node = *document->mRoot->first_node();
        auto created = std::make_unique<ClockedFlex>("Box");
        created->InitFromXML(node, shared, shared.GetPredefinedStyle(&node), std::string(node.name()) == "flex-horizontal");
        // The plain pointer is taken before ownership moves to the root, which keeps the container
        // alive for the rest of the test. The children below are handled the same way, with the
        // container as their owner.
        flex = created.get();
        flex->setBounds(10, 10, 300, 100);
        root.addAndMakeVisible(*flex);
        root.AddOwnedChild(std::move(created));
        for (const char* name : { "A", "B", "C" })
        {
            auto child = std::make_unique<SmartComponent>(name);
            child->setBounds(0, 0, 50, 20);
            // With all margins at 0 the expected positions are sums of the children's sizes alone.
            child->mFlexItem.mMarginLeft = child->mFlexItem.mMarginRight = 0;
            child->mFlexItem.mMarginTop = child->mFlexItem.mMarginBottom = 0;
            children.push_back(child.get());
            flex->addAndMakeVisible(*child);
            flex->AddOwnedChild(std::move(child));
        }
    }

    // Gives each child as "x,y,w,h" in creation order, with a blank between children, so that one
    // string comparison covers the whole layout. It reads through the plain pointers, so a deleted
    // child has to leave `children` first.
    std::string Bounds() const
    {
        std::string text;
        for (const SmartComponent* child : children)
            text += (text.empty() ? "" : " ") + child->getBounds().toString().replaceCharacter(' ', ',').toStdString();
        return text;
    }

    SShared shared;
    TestRoot root;
    std::unique_ptr<xml_tools::XmlDocument> document;
    ClockedFlex* flex = nullptr;
    std::vector<SmartComponent*> children;
};

TEST_F(FlexTest, LaysOutOnlyOnceTheWholeGuiIsLoaded)
{
    Build(R"(<r><flex-horizontal horizontal-align="center"/></r>)");
    flex->UpdateItems();
    EXPECT_EQ(Bounds(), "0,0,50,20 0,0,50,20 0,0,50,20");
    flex->InitAfterAllGUILoaded(shared);
    // The three children take 150 of the 300 pixels, and half of the remaining 150 is the 75 in
    // front of the first.
    EXPECT_EQ(Bounds(), "75,0,50,20 125,0,50,20 175,0,50,20");
}

TEST_F(FlexTest, HiddenChildrenAndContainer)
{
    Build(R"(<r><flex-horizontal/></r>)");
    flex->InitAfterAllGUILoaded(shared);
    children[0]->setVisible(false);
    flex->UpdateItems();
    // A hidden child takes no space and keeps its old bounds, so A stays at 0 while B moves to 0
    // and C to 50.
    EXPECT_EQ(Bounds(), "0,0,50,20 0,0,50,20 50,0,50,20");
    flex->setVisible(false);
    children[0]->setVisible(true);
    flex->UpdateItems();
    EXPECT_EQ(Bounds(), "0,0,50,20 0,0,50,20 50,0,50,20") << "a hidden container does not lay out";
    flex->setVisible(true);
    EXPECT_EQ(Bounds(), "0,0,50,20 50,0,50,20 100,0,50,20") << "becoming visible lays out";
}

TEST_F(FlexTest, ResizingAChildLaysOutAgain)
{
    Build(R"(<r><flex-horizontal/></r>)");
    flex->InitAfterAllGUILoaded(shared);
    // The resize starts a pass, but that pass works with the recorded width of 50, so B stays
    // where it was.
    children[0]->setSize(80, 20);
    // The child keeps its own size only as its owner records it.
    EXPECT_EQ(children[1]->getX(), 50);
    flex->RecordChildBounds(children[0], 0, 0, 80, 20);
    // The height of 21 makes this a real change of size whatever the child's current width is.
    // JUCE reports no resize when the size stays the same, and no pass would follow.
    children[0]->setSize(80, 21);
    EXPECT_EQ(children[1]->getX(), 80);
}

TEST_F(FlexTest, AdaptsItsLengthAndRecordsItInItsOwner)
{
    Build(R"(<r><flex-vertical adapt-to-children-length="1"/></r>)");
    flex->InitAfterAllGUILoaded(shared);
    // The adapted length is the content plus one pixel: 3 * 20 + 1 = 61, and 2 * 20 + 1 = 41 once
    // a child is hidden. The owner's record holds it relative to the root's height of 400.
    EXPECT_EQ(flex->getHeight(), 61);
    EXPECT_EQ(Bounds(), "0,0,50,20 0,20,50,20 0,40,50,20");
    EXPECT_NEAR(root.FindOwnedChildEntry(flex)->mRelH, 61.0 / 400.0, 1e-6);
    children[2]->setVisible(false);
    flex->UpdateItems();
    EXPECT_EQ(flex->getHeight(), 41);
}

TEST_F(FlexTest, AdaptingRecordsOnlyTheLengthInItsOwner)
{
    Build(R"(<r><flex-vertical adapt-to-children-length="1"/></r>)");
    root.RecordChildBounds(flex, 10, 10, 300, 100);
    // Pixels that drifted from the record (a rounding, a resize in flight) must not be re-recorded.
    flex->setBounds(12, 11, 299, 100);
    flex->InitAfterAllGUILoaded(shared);
    ASSERT_EQ(flex->getHeight(), 61);
    const auto& entry = *root.FindOwnedChildEntry(flex);
    EXPECT_NEAR(entry.mRelH, 61.0 / 400.0, 1e-9);
    EXPECT_DOUBLE_EQ(entry.mUnscaledH, 61.0);
    EXPECT_DOUBLE_EQ(entry.mRelW, 300.0 / 400.0);
    EXPECT_DOUBLE_EQ(entry.mUnscaledW, 300.0);
    EXPECT_DOUBLE_EQ(entry.mRelX, 10.0 / 400.0);
    EXPECT_DOUBLE_EQ(entry.mUnscaledY, 10.0);
}

TEST_F(FlexTest, EmptyAdaptingContainerIsOnePixel)
{
    root.setBounds(0, 0, 400, 400);
    ClockedFlex empty("Empty");
    empty.setBounds(0, 0, 100, 100);
    empty.SetAdaptToChildrenLength(true);
    empty.setVisible(true);
    empty.InitAfterAllGUILoaded(shared);
    // No content plus the one extra pixel gives 1. A container built without XML runs
    // horizontally, so it is the width that adapts.
    EXPECT_EQ(empty.getWidth(), 1);
}

TEST_F(FlexTest, AnimatesTowardsTheContentLength)
{
    Build(R"(<r><flex-vertical adapt-to-children-length="1" animate-resize="1" animation-duration="500" easing-type="Linear"/></r>)");
    flex->InitAfterAllGUILoaded(shared);
    EXPECT_TRUE(flex->IsAnimating());
    EXPECT_EQ(flex->getHeight(), 100);
    flex->mNow += 250;
    flex->timerCallback();
    // Half of the 500 ms at linear easing covers half of the way from 100 to 61: 100 - 19.5 =
    // 80.5, rounded to 81. The second half ends exactly on 61 and stops the animation.
    EXPECT_EQ(flex->getHeight(), 81);
    flex->mNow += 250;
    flex->timerCallback();
    EXPECT_EQ(flex->getHeight(), 61);
    EXPECT_FALSE(flex->IsAnimating());
}

TEST_F(FlexTest, AChildResizeStopsTheAnimation)
{
    Build(R"(<r><flex-vertical adapt-to-children-length="1" animate-resize="1" easing-type="Linear"/></r>)");
    flex->InitAfterAllGUILoaded(shared);
    ASSERT_TRUE(flex->IsAnimating());
    flex->mNow += 100;  // half of the XML's default 200 ms
    flex->timerCallback();
    EXPECT_EQ(flex->getHeight(), 81);
    children[0]->setSize(50, 21);
    // The pass after the cancellation starts afresh from the current length.
    EXPECT_TRUE(flex->IsAnimating());
    // The clock has not moved since the restart, so the new animation still stands at its starting
    // length.
    EXPECT_EQ(flex->getHeight(), 81);
}

TEST_F(FlexTest, AResolutionSwitchAppliesTheLengthAtOnce)
{
    Build(R"(<r><flex-vertical adapt-to-children-length="1" animate-resize="1"/></r>)");
    // Set before the first layout, since that pass decides whether to animate.
    root.mChangingResolution = true;
    flex->InitAfterAllGUILoaded(shared);
    EXPECT_FALSE(flex->IsAnimating());
    EXPECT_EQ(flex->getHeight(), 61);
}

TEST_F(FlexTest, WithoutARootViewTheLengthIsAppliedAtOnce)
{
    Build(R"(<r><flex-vertical adapt-to-children-length="1" animate-resize="1"/></r>)");
    // Taken away only after Build, which itself needs the root to own the container. The container
    // has to cope with the missing pointer when it is laid out.
    shared.mRootComponent = nullptr;
    flex->InitAfterAllGUILoaded(shared);
    EXPECT_FALSE(flex->IsAnimating());
    EXPECT_EQ(flex->getHeight(), 61);
}

TEST_F(FlexTest, ZeroFrameRateAppliesTheLengthAtOnce)
{
    Build(R"(<r><flex-vertical adapt-to-children-length="1" animate-resize="1" animation-frames-per-second="0"/></r>)");
    flex->InitAfterAllGUILoaded(shared);
    EXPECT_FALSE(flex->IsAnimating());
    EXPECT_EQ(flex->getHeight(), 61);
}

TEST_F(FlexTest, DeletedChildrenLeaveTheLayout)
{
    Build(R"(<r><flex-horizontal/></r>)");
    flex->InitAfterAllGUILoaded(shared);
    SmartComponent* last = children[2];
    flex->DeleteChild(children[0]);
    // The child is already destroyed here, so its pointer has to go before anything reads the
    // list. From now on children[0] is B.
    children.erase(children.begin());
    EXPECT_TRUE(children[0]->GetListeners().empty() == false);
    flex->UpdateItems();
    EXPECT_EQ(last->getX(), 50);
    auto released = flex->ReleaseChild("B");
    ASSERT_NE(released, nullptr);
    // ReleaseChild hands ownership to the caller, and the container must no longer listen to the
    // child. Otherwise a later resize of the child would still reach a container that does not own
    // it.
    EXPECT_TRUE(released->GetListeners().empty());
    flex->removeChildComponent(released.get());
}

// A row applies `writes` in order to a new container, then compares the derived layout mode and
// reads `key` back. The mode starts with direction and wrap.
struct TableCase
{
    const char* what;
    std::vector<std::pair<const char*, AttributeValue>> writes;
    FlexLayoutMode mode;
    const char* key;
    AttributeValue expected;
};

class FlexAttributeTableTest : public testing::TestWithParam<TableCase>
{
};

TEST_P(FlexAttributeTableTest, ReadsAndWritesByName)
{
    const TableCase& c = GetParam();
    Flex flex("Box");
    // Each write goes through the table's setter, and the mode follows from the values after the
    // last one. The order of writes must not matter for the result.
    for (const auto& [key, value] : c.writes)
        flex.GetAttribute(key).setter(flex, value);
    EXPECT_EQ(flex.GetSettings().layoutMode, c.mode) << c.what;
    EXPECT_TRUE(flex.GetAttribute(c.key).getter(flex) == c.expected) << c.what;
}

// The unknown direction 4 shows that the attribute and the mode are separate: the attribute reads
// back 4 while the mode falls back to direction 0 and wrap 0. In the second row wrap returns to 0,
// and the last flag of the mode has to change with it.
INSTANTIATE_TEST_SUITE_P(Rows, FlexAttributeTableTest, testing::Values(
    TableCase { "direction re-derives the measure", { { "wrap", 1 }, { "direction", 2 } }, { 2, 1, true, false }, "direction", 2 },
    TableCase { "so does wrap", { { "direction", 2 }, { "wrap", 1 }, { "wrap", 0 } }, { 2, 0, true, true }, "wrap", 0 },
    TableCase { "an unknown pair takes the first row", { { "direction", 4 } }, { 0, 0, true, false }, "direction", 4 },
    TableCase { "constructed values, not table defaults", {}, { 0, 0, true, false }, "vertical-align", 1 },
    TableCase { "align-items starts at flex-start", {}, { 0, 0, true, false }, "align-items", 1 },
    TableCase { "easing starts at OutQuad", {}, { 0, 0, true, false }, "easing-type", 2 },
    TableCase { "horizontal-align is justify-content", { { "horizontal-align", 3 } }, { 0, 0, true, false }, "horizontal-align", 3 },
    TableCase { "visibility flags are apart", { { "ignore-visible-state", true } }, { 0, 0, true, false },
                "ignore-own-visible-state", false },
    TableCase { "frames per second", { { "animation-frames-per-second", 30 } }, { 0, 0, true, false },
                "animation-frames-per-second", 30 }));

TEST(FlexAttributeTableErrorTest, ConversionErrorsKeepTheOldValue)
{
    Flex flex("Box");
    // 2 to the power of 40 does not fit a 32-bit integer, and the text "yes" is not accepted as a
    // flag. Both setters have to throw before they store anything, so direction stays 0 and the
    // flag stays off.
    EXPECT_ANY_THROW(flex.GetAttribute("direction").setter(flex, AttributeValue(std::int64_t(1) << 40)));
    EXPECT_ANY_THROW(flex.GetAttribute("animate-resize").setter(flex, AttributeValue(std::string("yes"))));
    EXPECT_EQ(flex.GetDirection(), 0);
    EXPECT_FALSE(flex.GetAnimateResize());
    const std::string name = flex.GetAttributesTable().GetName();
    EXPECT_TRUE(name == "flex-horizontal" || name == "flex-vertical") << name;
    EXPECT_GT(flex.GetAttributesTable().GetEntries().size(), 13u) << "the component rows are kept";
}

TEST(FlexFromXmlTest, XmlReaderDefaultsDifferFromConstruction)
{
    SShared shared;
    auto document = ParseXml(R"(<r><flex-vertical/></r>)");
    auto flex = Flex::CreateFromXml(*document->mRoot->first_node(), "Box", shared, false);
    // The XML reader starts easing at 5 and align-items at 0, where a constructed container has 2
    // and 1. Code that creates containers both ways cannot rely on one set of defaults.
    EXPECT_EQ(flex->GetEasingType(), 5);
    EXPECT_EQ(flex->GetAlignItems(), 0);
    EXPECT_EQ(flex->GetDirection(), 2);
    auto bad = ParseXml(R"(<r><flex-vertical wrap="nowrap"/></r>)");
    // The message has to name the attribute and the rejected word, so that the author of a view
    // can find the mistake.
    EXPECT_EQ(ThrownText([&] { Flex::CreateFromXml(*bad->mRoot->first_node(), "Box", shared, false); }),
              "wrap: 'nowrap' doesn't exist.");
}

} // namespace
