/*
 * Checks how the effect-pedals component turns its parameter values into a chain of positions and
 * shows the pedal, the effects and the cable pictures that belong to it. PedalsView writes
 * numbered pictures into a resources folder, sets the parameter values and builds the board from
 * markup; the tests then compare the visible children, bounds, recorded parameter writes or logged
 * errors. Pictures are looked up while the board is built, so a test that removes a picture or
 * captures the log has to do so before the build. Some tests pass their own markup to the base
 * class Build to check attribute reading and build errors.
 */
#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/routing/EffectPedals.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// Each path is a stem. The board appends a number and ".png" to the in, out, direct and link
// stems, so "cables/out" gives "cables/out4.png" for position 3, while the two no-stomp stems get
// ".png" alone.
constexpr const char* kImages = R"(cable-in-img-path="cables/in" cable-out-img-path="cables/out" )"
                                R"(cable-direct-out-img-path="cables/direct" cable-link-img-path="cables/link" )"
                                R"(cable-nostomp-img-path="cables/nostomp" cable-nostomp-direct-img-path="cables/nostompdirect")";

/** A board "Board" 400 wide with slot width 80, four positions over the routing (1), the
    first pedal (2) and three slots (3 to 5), with the pedals "Pedal 0" to "Pedal 2" (the first
    at 0, 100, 80 x 100), the effects "Effect 0" to "Effect 3" and a "Label". Every cable picture is in
    the resources folder, with a size of its own. */
class PedalsView : public FeatureView
{
public:
    // mFolder comes from the base class, so it is already constructed when mResources is
    // initialised from it.
    PedalsView() : mResources(mFolder)
    {
        // Dropping the shared image manager before and after each view keeps its state from
        // carrying over to the next view, whose folder holds pictures of the same names.
        CorvellImageManager::DestroyInstance();
        // The item order carries meaning: routing item 0 is the direct output and item 1 the
        // normal one, and item 0 of the pedal or of a slot leaves that position out of the chain.
        mModel.mParameters[1].mItems = {"Direct", "Normal"};
        mModel.mParameters[2].mItems = {"None", "Drive", "Fuzz"};
        for (std::int32_t id : {3, 4, 5})
            mModel.mParameters[id].mItems = {"None", "Chorus", "Delay", "Reverb"};
        Picture("in1", 30, 10);
        // Widths differ from picture to picture (out4 is 44 wide, direct4 54, link2 62), so a
        // cable's bounds also reveal which picture it was sized from.
        for (int k = 1; k <= 4; ++k)
        {
            Picture("out" + std::to_string(k), 40 + k, 20);
            Picture("direct" + std::to_string(k), 50 + k, 20);
        }
        for (int k = 1; k <= 3; ++k)
            Picture("link" + std::to_string(k), 60 + k, 15);
        Picture("nostomp", 70, 12);
        Picture("nostompdirect", 72, 12);
    }
    // A destructor body runs before the members are destroyed, so the image manager goes while
    // mResources is still alive.
    ~PedalsView() { CorvellImageManager::DestroyInstance(); }

    void Picture(const std::string& name, int width, int height)
    {
        WritePngFile(mFolder / "cables" / (name + ".png"), SolidFrame(juce::Colours::orange, width, height));
    }

    /** The board with parameter values as item indexes: routing, pedal, three slots. */
    ViewBuildResult Build(std::array<std::int32_t, 5> items, const std::string& attributes = kImages,
                          const std::string& children = DefaultChildren())
    {
        // A parameter holds a normalised value, so item i of n is stored as i / (n - 1): slot item
        // 2 of four becomes 2/3, pedal item 1 of three becomes 0.5. A list with a single item
        // would divide by zero.
        for (std::size_t k = 0; k < items.size(); ++k)
        {
            const auto id = static_cast<std::int32_t>(k + 1);
            mModel.mParameters[id].mValue = static_cast<float>(items[k])
                                            / static_cast<float>(mModel.mParameters[id].mItems.size() - 1);
        }
        // nb-slots is fixed at 4 here, so a test that needs another count calls FeatureView::Build
        // with its own markup.
        return FeatureView::Build(std::string(R"(<effect-pedals title="Board" x="0" y="0" w="400" h="300" nb-slots="4" slot-width="80" )")
                                  + attributes
                                  + R"(><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="3"/>
                                      <multiple_params param="4"/><multiple_params param="5"/>)"
                                  + children + "</effect-pedals>");
    }

    // The number in a title is the item index that selects the child, so there is one pedal per
    // pedal item and one effect per slot item, including "None". "Label" matches neither kind, and
    // the expected lists of visible children leave it out.
    static std::string DefaultChildren()
    {
        std::string children = R"(<smartcomponent title="Pedal 0" x="0" y="100" w="80" h="100"/>
                                  <smartcomponent title="Pedal 1" x="0" y="100" w="80" h="100"/>
                                  <smartcomponent title="Pedal 2" x="0" y="100" w="80" h="100"/>)";
        for (int k = 0; k < 4; ++k)
            children += R"(<smartcomponent title="Effect )" + std::to_string(k) + R"(" x="0" y="120" w="60" h="60"/>)";
        return children + R"(<smartcomponent title="Label" x="0" y="0" w="10" h="10"/>)";
    }

    EffectPedals& Board() { return Find<EffectPedals>("Board"); }

    /** The visible children of the board: cables as "name:picture", others by name. */
    std::vector<std::string> Visible()
    {
        std::vector<std::string> shown;
        for (int k = 0; k < Board().getNumChildComponents(); ++k)
        {
            auto* child = dynamic_cast<SmartComponent*>(Board().getChildComponent(k));
            if (child == nullptr || !child->isVisible())
                continue;
            std::string text = child->getName().toStdString();
            // The stem reduces "cables/link2.png" to "link2", which is enough to tell the normal
            // picture of an out cable from the direct one.
            if (child->HasNamedImage("bg-image"))
                text += ":" + std::filesystem::path(child->GetNamedImagePath("bg-image")).stem().string();
            shown.push_back(text);
        }
        // Sorting makes the comparison independent of the order in which the board holds its
        // children.
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    /** The board's cable of that name showing that picture; null when there is none. */
    SmartComponent* Cable(const std::string& name, const std::string& picture)
    {
        // The name alone is not enough: "Out Cable 3" exists once with out4 and once with direct4.
        // Visibility is ignored, so hidden cables are found as well.
        for (int k = 0; k < Board().getNumChildComponents(); ++k)
            if (auto* child = dynamic_cast<SmartComponent*>(Board().getChildComponent(k));
                child != nullptr && child->getName() == juce::String(name)
                && std::filesystem::path(child->GetNamedImagePath("bg-image")).stem() == picture)
                return child;
        return nullptr;
    }

    ScopedResourcesFolder mResources;
};

// Position 0 is the first pedal and positions 1 to 3 are the slots of parameters 3 to 5. Items {1,
// 1, 0, 2, 3} leave position 1 at "None", which gives the chain 0, 2, 3. The in cable goes to the
// first position of the chain, a link picture is numbered by the distance it spans (0 to 2 uses
// link2), and the out picture is the last position plus one. Effect 0 and Pedal 0 stay visible for
// positions set to "None".
TEST(EffectPedalsTest, TheParametersChooseThePedalTheEffectsAndTheCablesOfTheChain)
{
    struct Case
    {
        const char* name;
        std::array<std::int32_t, 5> items;
        std::vector<std::int32_t> chain;
        std::vector<std::string> visible;
    };
    const Case cases[] = {
        {"positions 0, 2 and 3", {1, 1, 0, 2, 3}, {0, 2, 3},
         {"Effect 0", "Effect 2", "Effect 3", "In Cable 0:in1", "Link Cable 0 to 2:link2",
          "Link Cable 2 to 3:link1", "Out Cable 3:out4", "Pedal 1"}},
        {"the direct output ends the same chain", {0, 1, 0, 2, 3}, {0, 2, 3},
         {"Effect 0", "Effect 2", "Effect 3", "In Cable 0:in1", "Link Cable 0 to 2:link2",
          "Link Cable 2 to 3:link1", "Out Cable 3:direct4", "Pedal 1"}},
        {"a chain without the first pedal", {1, 0, 3, 0, 0}, {1},
         {"Effect 0", "Effect 3", "In Cable 1:in1", "Out Cable 1:out2", "Pedal 0"}},
        {"nothing in the chain, normal output", {1, 0, 0, 0, 0}, {}, {"Effect 0", "No Stomp Cable:nostomp", "Pedal 0"}},
        {"nothing in the chain, direct output", {0, 0, 0, 0, 0}, {},
         {"Effect 0", "No Stomp Direct Cable:nostompdirect", "Pedal 0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PedalsView view;
        const ViewBuildResult built = view.Build(c.items);
        ASSERT_FALSE(built.Failed()) << built.mError;
        // The refresh names the routing parameter alone, yet the checks below cover the pedal, the
        // effects and the cables together.
        view.Board().UpdateViewFromModel(1);
        EXPECT_EQ(view.Board().GetChain(), c.chain);
        EXPECT_EQ(view.Visible(), c.visible);
    }
}

// Items {1, 2, 1, 0, 0} end the chain at position 1. Setting the routing to 0 must therefore swap
// out2 for direct2 under the same cable name, and must not write any parameter back.
TEST(EffectPedalsTest, RoutingToTheDirectOutputSwapsTheLastCable)
{
    PedalsView view;
    ASSERT_FALSE(view.Build({1, 2, 1, 0, 0}).Failed());
    view.mModel.HostChange(1, 0.0f);
    const std::vector<std::string> visible = view.Visible();
    EXPECT_EQ(std::count(visible.begin(), visible.end(), "Out Cable 1:direct2"), 1);
    EXPECT_EQ(std::count(visible.begin(), visible.end(), "Out Cable 1:out2"), 0);
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string> {});
}

TEST(EffectPedalsTest, AnEffectChosenForASlotLeavesTheSlotThatHeldIt)
{
    PedalsView view;
    ASSERT_FALSE(view.Build({1, 1, 2, 1, 3}).Failed());
    // Parameter 4 takes item 2, which parameter 3 holds, so parameter 3 is written back to 0. The
    // positions then hold 1, 0, 2, 3, hence the chain 0, 2, 3.
    view.mModel.HostChange(4, 2.0f / 3.0f);
    EXPECT_EQ(view.TakeEvents(), std::vector<std::string> {"quiet 3 0.000000"});
    // Effect k of slot j sits at trunc(W x 80 / 400 x (j + 1)) + 10.
    EXPECT_EQ(view.Find<SmartComponent>("Effect 2").getX(), 170);
    EXPECT_EQ(view.Find<SmartComponent>("Effect 3").getX(), 250);
    EXPECT_EQ(view.Board().GetChain(), (std::vector<std::int32_t> {0, 2, 3}));
}

// Cables exist for positions and pairs that the current chain does not use, such as "In Cable 2",
// so their bounds can be checked without showing them.
TEST(EffectPedalsTest, CablesArePlacedFromTheFirstPedalTheSlotWidthAndTheirPicture)
{
    PedalsView view;
    ASSERT_FALSE(view.Build({1, 1, 1, 2, 3}).Failed());
    // The divisions are integer ones. An in cable has y = 13 + 100 - 10 = 103 and x = position x
    // 80; a link starts at from x 80 + 40. The out cables have y = 100 - 26 - 12 = 62, and they
    // and the no-stomp cables are 20 wider and 10 higher than their pictures, so out4 (44 x 20)
    // becomes 64 x 30.
    struct Case
    {
        const char* cable;
        const char* picture;
        juce::Rectangle<int> bounds;
    };
    // First pedal: right edge 80, top 100; slot width S = 80.
    const Case cases[] = {
        {"In Cable 0", "in1", {0, 80 / 6 + 100 - 10, 30, 10}},
        {"In Cable 2", "in1", {160, 80 / 6 + 100 - 10, 30, 10}},
        {"Link Cable 0 to 2", "link2", {40, 80, 62, 15}},
        {"Link Cable 1 to 2", "link1", {120, 80, 61, 15}},
        {"Out Cable 3", "out4", {40, 100 - 80 / 3 - 12, 44 + 20, 30}},
        {"Out Cable 3", "direct4", {40, 100 - 80 / 3 - 12, 54 + 20, 30}},
        {"No Stomp Cable", "nostomp", {2 * 80 + 80 / 3 + 128, 2 * 80 / 5 + 8, 90, 22}},
        {"No Stomp Direct Cable", "nostompdirect", {2 * 80 + 30 + 128, 2 * 80 / 5 + 8, 92, 22}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cable);
        SmartComponent* found = view.Cable(c.cable, c.picture);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getBounds(), c.bounds);
    }
}

// Two pairs of positions lie two apart, 0 to 2 and 1 to 3, so the absent link2 is logged twice.
// The chain 0, 2, 3 then shows its other cables and simply lacks the link from 0 to 2.
TEST(EffectPedalsTest, ACableWithoutPictureIsLoggedAndNeverShown)
{
    PedalsView view;
    KeystrandTest::RemoveTestPath(view.mFolder / "cables" / "link2.png");
    LogCapture log({"init error"});
    ASSERT_FALSE(view.Build({1, 1, 0, 2, 3}).Failed());
    EXPECT_EQ(log.Count("There is no background image for the link cable cables/link2.png"
                        "Corvell::JuceCorvellLib::EffectPedals::UpdateAfterChildrenLoading"),
              2u)
        << log.AllLines();
    view.Board().UpdateViewFromModel(1);
    EXPECT_EQ(view.Visible(), (std::vector<std::string> {"Effect 0", "Effect 2", "Effect 3", "In Cable 0:in1",
                                                         "Link Cable 2 to 3:link1", "Out Cable 3:out4", "Pedal 1"}));
}

TEST(EffectPedalsTest, PositionsBeyondNbSlotsHaveNoOutPicture)
{
    // Two pictures of each kind for four positions: the later out cables are missing, not read
    // past the list.
    PedalsView view;
    LogCapture log({"init error"});
    const std::string attributes = std::string(kImages) + R"( nb-slots="2")";
    const ViewBuildResult built = view.FeatureView::Build(
        R"(<effect-pedals title="Board" x="0" y="0" w="400" h="300" slot-width="80" )" + attributes
        + R"(><multiple_params param="1"/><multiple_params param="2"/><multiple_params param="3"/>
            <multiple_params param="4"/><multiple_params param="5"/>)"
        + PedalsView::DefaultChildren() + "</effect-pedals>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // A position outside the count has an empty picture path, so the message runs straight on to
    // the function name. Out pictures exist for positions 0 and 1, which leaves 2 and 3. Links
    // reach a span of 1, which leaves the pairs 0 to 2, 1 to 3 and 0 to 3.
    EXPECT_EQ(log.Count("There is no background image for the out cable Corvell::"), 2u) << log.AllLines();
    EXPECT_EQ(log.Count("There is no background image for the link cable Corvell::"), 3u) << log.AllLines();
    view.mModel.HostChange(5, 1.0f);
    // The file out4.png is in the folder; the slot count alone keeps it from being used.
    EXPECT_EQ(view.Cable("Out Cable 3", "out4"), nullptr);
    EXPECT_NE(view.Cable("Out Cable 1", "out2"), nullptr);
}

TEST(EffectPedalsTest, WithoutPedalsTheErrorIsLoggedOnceAndNoCableExists)
{
    PedalsView view;
    LogCapture log({"init error"});
    std::string children;
    for (int k = 0; k < 4; ++k)
        children += R"(<smartcomponent title="Effect )" + std::to_string(k) + R"(" x="0" y="120" w="60" h="60"/>)";
    ASSERT_FALSE(view.Build({1, 1, 1, 2, 3}, kImages, children).Failed());
    EXPECT_EQ(log.Count("The list of pedals is empty Corvell::JuceCorvellLib::EffectPedals::UpdateAfterChildrenLoading"), 1u)
        << log.AllLines();
    // The four children are the effects from the markup, so no cable has been added to the board.
    EXPECT_EQ(view.Board().getNumChildComponents(), 4);
}

// The width expression gives 80.7 and is cut to 80, where rounding would give 81. No files exist
// under "a/", so the names come from the attributes alone.
TEST(EffectPedalsTest, ReadsOnePicturePerPositionAndLinkSpan)
{
    PedalsView view;
    const ViewBuildResult built = view.FeatureView::Build(
        R"(<effect-pedals title="Board" x="0" y="0" w="400" h="300" nb-slots="3" slot-width="60 + 20.7" )"
        R"(cable-in-img-path="a/in" cable-out-img-path="a/out" cable-direct-out-img-path="a/dir" )"
        R"(cable-link-img-path="a/link" cable-nostomp-img-path="a/no" cable-nostomp-direct-img-path="a/nodir">)"
        R"(<multiple_params param="1"/><multiple_params param="2"/></effect-pedals>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    const EffectPedalsAttributes& read = view.Board().GetAttributes();
    EXPECT_EQ(read.mNbSlots, 3);
    EXPECT_EQ(read.mSlotWidth, 80);
    EXPECT_EQ(read.mInImage, "a/in1.png");
    const auto pictures = [](const auto& nameOf) {
        std::vector<std::string> names;
        // Asking from 0 to 4 steps outside the range at both ends. With three slots, out pictures
        // exist for 1 to 3 and links for 1 to 2, because three positions are at most two apart;
        // other numbers give an empty name.
        for (std::int32_t k = 0; k <= 4; ++k)
            names.push_back(nameOf(k));
        return names;
    };
    EXPECT_EQ(pictures([&](std::int32_t k) { return read.OutImage(k); }),
              (std::vector<std::string> {"", "a/out1.png", "a/out2.png", "a/out3.png", ""}));
    EXPECT_EQ(pictures([&](std::int32_t k) { return read.DirectOutImage(k); }),
              (std::vector<std::string> {"", "a/dir1.png", "a/dir2.png", "a/dir3.png", ""}));
    EXPECT_EQ(pictures([&](std::int32_t k) { return read.LinkImage(k); }),
              (std::vector<std::string> {"", "a/link1.png", "a/link2.png", "", ""}));
    EXPECT_EQ(read.mNoStompImage, "a/no.png");
    EXPECT_EQ(read.mNoStompDirectImage, "a/nodir.png");
}

// The direct pictures direct4 and nostompdirect stay on disk, so it is the absent normal picture
// that keeps the direct cable from being created. That case is not reported as an error of the
// direct cable.
TEST(EffectPedalsTest, ADirectCableComesOnlyWithItsNormalCable)
{
    PedalsView view;
    KeystrandTest::RemoveTestPath(view.mFolder / "cables" / "out4.png");
    KeystrandTest::RemoveTestPath(view.mFolder / "cables" / "nostomp.png");
    LogCapture log({"init error"});
    ASSERT_FALSE(view.Build({0, 0, 0, 0, 0}).Failed());
    view.Board().UpdateViewFromModel(1);
    EXPECT_EQ(view.Cable("Out Cable 3", "direct4"), nullptr) << "no normal out cable for position 3";
    EXPECT_NE(view.Cable("Out Cable 2", "direct3"), nullptr);
    EXPECT_EQ(view.Cable("No Stomp Direct Cable", "nostompdirect"), nullptr);
    EXPECT_EQ(view.Visible(), (std::vector<std::string> {"Effect 0", "Pedal 0"})) << "neither no-stomp cable exists";
    EXPECT_EQ(log.Count("There is no background image for the direct out cable "), 0u) << log.AllLines();
}

TEST(EffectPedalsTest, AHugeSlotCountNamesNoPictureItDoesNotUse)
{
    // The count comes from the file: the board builds for the positions its parameters give.
    PedalsView view;
    const ViewBuildResult built = view.FeatureView::Build(
        std::string(R"(<effect-pedals title="Board" x="0" y="0" w="400" h="300" nb-slots="2147483647" slot-width="80" )")
        + kImages + R"(><multiple_params param="1"/><multiple_params param="2"/></effect-pedals>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    // The count is the largest 32-bit signed integer, and it is itself a valid picture number, so
    // the name is still formed.
    EXPECT_EQ(view.Board().GetAttributes().OutImage(2147483647), "cables/out2147483647.png");
}

// The expected conversion texts match the wording of std::stoi exceptions in Microsoft's standard
// library; 99999999999 does not fit a 32-bit int. Each message is searched for inside mError, so
// text around it does not matter.
TEST(EffectPedalsTest, AuthoringErrors)
{
    const std::string params = R"(<multiple_params param="1"/><multiple_params param="2"/>)";
    struct Case
    {
        std::string attributes;
        std::string params;
        const char* message;
    };
    const Case cases[] = {
        {R"(slot-width="80")", params, "Attribute (nb-slots) required not defined"},
        {R"(nb-slots="2")", params, "Attribute (slot-width) required not defined"},
        {R"(nb-slots="three" slot-width="80")", params, "invalid stoi argument"},
        {R"(nb-slots="99999999999" slot-width="80")", params, "stoi argument out of range"},
        // The routing and the first pedal are read on every change.
        {R"(nb-slots="1" slot-width="80")", R"(<multiple_params param="1"/>)",
         "Effect Pedals Board: the routing and the first pedal parameters are required"},
    };
    for (const Case& c : cases)
    {
        PedalsView view;
        const ViewBuildResult built = view.FeatureView::Build(R"(<effect-pedals title="Board" x="0" y="0" w="400" h="300" )"
                                                              + c.attributes + ">" + c.params + "</effect-pedals>");
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << c.attributes << "\n" << built.mError;
    }
}

} // namespace
