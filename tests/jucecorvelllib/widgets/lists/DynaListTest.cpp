/*
 * Exercises a list that fills itself with copies of a template child, checking naming, wiring,
 * layout, scaling and error reports. Tests go through the DynaListTest fixture: BuildList wraps
 * attributes and a body in markup and returns the list "L", and Slot fetches the list's named
 * slots as callables, the way a connection would reach them. Copies carry their index as a prefix,
 * so "Row" becomes "0Row" and its child "Label" becomes "0Label". A faulty list fails the build,
 * while a fault met later in a slot call is only logged.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/lists/DynaList.h"
#include "jucecorvelllib/src/widgets/meters/ProgressBar.h"
#include "jucecorvelllib/src/widgets/displays/Shadower.h"
#include "jucecorvelllib/src/widgets/displays/Spinner.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

using Strings = std::vector<std::string>;

// The height of 20 and width of 30 enter the expected sizes and positions in the layout tests, so
// changing them means recomputing those numbers.
const std::string kRow = R"(<smartcomponent title="Row" bg-color="ff204060" x="0" y="0" w="30" h="20">
                              <smartcomponent title="Label" x="0" y="0" w="10" h="10"/></smartcomponent>)";
// Written with the template's names; the list applies it to each copy with the prefixed ones,
// which is why errors below speak of "0Nope".
const std::string kLabelToRow = R"x(<signals><connect src="Label" signal="MouseDownVoid" dest="Row" slot="SetText('hit')"/></signals>)x";

juce::MouseEvent PressOn(juce::Component& component)
{
    return MouseWith(component, 1.0f, 1.0f, juce::ModifierKeys::leftButtonModifier);
}

class DynaListTest : public testing::Test
{
protected:
    DynaListTest() { Reset(); }

    /** A fresh view and builder. */
    void Reset()
    {
        // Replaces the whole fixture, so a reference to a list found earlier must not be used
        // after this.
        mView = std::make_unique<ViewFixture>();
        mView->mRoot->setSize(400, 600);
    }

    ViewBuildResult Build(const std::string& components)
    {
        return mView->Build("<rootnode><components>" + components + "</components></rootnode>");
    }

    /** A list "L" over `body` with the given attributes. */
    DynaList& BuildList(const std::string& attributes, const std::string& body = kLabelToRow + kRow)
    {
        const ViewBuildResult built =
            Build(R"(<dynalist title="L" )" + attributes + R"(  x="0" y="0" w="100" h="100">)" + body + "</dynalist>");
        // Throws because gtest's ASSERT macros cannot be used in a function that returns a value.
        // The exception fails the test with the build's own message.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return FindBuilt<DynaList>(*mView->mBuilder, "L");
    }

    static Strings Names(const DynaList& list)
    {
        Strings names;
        for (const SmartComponent* item : list.GetItems())
            names.push_back(item->getName().toStdString());
        return names;
    }

    // Sig must be the exact signature the list registered, such as void(int) for Resize; a
    // different one makes any_cast throw. An unknown name throws too, so a renamed slot shows up
    // by name.
    template <typename Sig>
    static std::function<Sig> Slot(DynaList& list, const std::string& name)
    {
        RegistryEntry entry;
        if (!list.GetSlot(name, entry))
            throw std::runtime_error("no slot " + name);
        return boost::any_cast<std::function<Sig>>(entry.value);
    }

    // Declared before mView so that JUCE is running before components are created and is shut down
    // only after they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::unique_ptr<ViewFixture> mView;
};

TEST_F(DynaListTest, ItemsAreNamedCopiesOfTheTemplateWiredInsideThemselves)
{
    DynaList& list = BuildList(R"(template-comp="Row" initial-nb-elem="3")");
    EXPECT_EQ(Names(list), Strings({ "0Row", "1Row", "2Row" }));
    ASSERT_NE(list.GetTemplate(), nullptr);
    // The template stays in the list as a hidden pattern and is not among GetItems().
    EXPECT_FALSE(list.GetTemplate()->isVisible());
    SmartComponent& row = *list.GetItems()[1];
    EXPECT_TRUE(row.isVisible());
    EXPECT_EQ(row.GetBackground().GetColour(), juce::Colour(0xFF204060)) << "the drawable settings are copied";
    SmartComponent* label = row.FindChildComponent("1Label", false);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), juce::Point<int>(0, 0));
    EXPECT_EQ(label->getWidth(), 10);

    // The press goes to the label of the second copy, so the text must appear in the second row
    // and leave the first one empty.
    label->mouseDown(PressOn(*label));
    EXPECT_EQ(row.GetText(), "hit");
    EXPECT_EQ(list.GetItems()[0]->GetText(), "") << "each copy is wired to itself only";
}

// The attributes and body are pasted into a list named "L"; the message is a fragment that must
// occur in the build error.
struct ErrorCase
{
    std::string attributes;
    std::string body;
    std::string message;
};

TEST_F(DynaListTest, FaultyListsAreReportedByTheBuild)
{
    // The wrong source and destination names need a count of 1, since wiring is resolved against
    // an actual copy. The missing slot attribute is reported even with no items. Row inside Box is
    // refused because a template must be a direct child of the list.
    const ErrorCase cases[] = {
        { R"(initial-nb-elem="1")", kRow, "template-comp" },
        { R"(template-comp="Row" initial-nb-elem="1")", R"(<smartcomponent title="Box" x="0" y="0" w="40" h="40">)" + kRow + "</smartcomponent>",
          "L: can't find template_comp 'Row'. Must be a direct child of L." },
        { R"(template-comp="Row" initial-nb-elem="1")",
          R"x(<signals><connect src="Nope" signal="MouseDownVoid" dest="Row" slot="SetText('x')"/></signals>)x" + kRow,
          "L: can't find signal src 0Nope" },
        { R"(template-comp="Row" initial-nb-elem="1")",
          R"x(<signals><connect src="Label" signal="MouseDownVoid" dest="Nope" slot="SetText('x')"/></signals>)x" + kRow,
          "L: can't find signal dest 0Nope" },
        { R"(template-comp="Row")", R"(<signals><connect src="Label" signal="MouseDownVoid" dest="Row"/></signals>)" + kRow,
          "slot" },
        // A count the list would spend the memory of billions of items on.
        { R"(template-comp="Row" initial-nb-elem="-1")", kRow, "initial-nb-elem" },
        { R"(template-comp="Row" initial-nb-elem="4294967295")", kRow, "initial-nb-elem" },
        { R"(template-comp="Row" initial-nb-elem="5000")", kRow, "initial-nb-elem" },
    };
    int round = 0;
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.attributes + " " + c.message);
        // Each case reuses the title "L", so it starts from a new view and builder.
        Reset();
        const ViewBuildResult built =
            Build(R"(<dynalist title="L" )" + c.attributes + R"(  x="0" y="0" w="100" h="100">)" + c.body + "</dynalist>");
        ASSERT_TRUE(built.Failed()) << round;
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << built.mError;
        ++round;
    }
}

TEST_F(DynaListTest, TheSlotsAddAndRemoveItemsAtTheBack)
{
    DynaList& list = BuildList(R"(template-comp="Row" initial-nb-elem="5" padding="2")");
    // Shrinks from five to two. The height is one leading padding of 2 plus 20 + 2 for each item:
    // 2 + 2 * 22 = 46.
    Slot<void(int)>(list, "Resize")(2);
    EXPECT_EQ(Names(list), Strings({ "0Row", "1Row" }));
    EXPECT_EQ(list.FindChildComponent("2Row", false), nullptr) << "deleted, not only hidden";
    EXPECT_EQ(list.getHeight(), 2 + 2 * 22);

    Slot<void()>(list, "EmplaceBack")();
    EXPECT_EQ(Names(list), Strings({ "0Row", "1Row", "2Row" }));
    ASSERT_NE(list.GetItems()[2]->FindChildComponent("2Label", false), nullptr);
    EXPECT_EQ(list.getHeight(), 2 + 3 * 22);

    const auto deleteBack = Slot<void()>(list, "DeleteBack");
    // Four calls on three items, so the last one meets an empty list and must do nothing.
    for (int k = 0; k < 4; ++k)
        deleteBack();
    EXPECT_TRUE(list.GetItems().empty());
    EXPECT_EQ(list.getHeight(), 2) << "an empty list keeps its padding";
    EXPECT_EQ(list.GetTemplate()->getName(), "Row");
}

TEST_F(DynaListTest, ResizeRefusesNegativeAndHugeCounts)
{
    DynaList& list = BuildList(R"(template-comp="Row" initial-nb-elem="2")");
    const auto resize = Slot<void(int)>(list, "Resize");
    LogCapture log({ "gui error" });
    // Covers a negative count, the largest int and 4097, the first value above the limit. A
    // refused call leaves the two items as they were instead of clamping the count.
    for (const int count : { -1, INT_MAX, static_cast<int>(DynaListAttributes::kMaxItems) + 1 })
    {
        SCOPED_TRACE(count);
        resize(count);
        EXPECT_EQ(list.GetItems().size(), 2u);
    }
    EXPECT_EQ(log.Count("L: Resize to -1 refused (0 to 4096 items)"), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("refused"), 3u) << log.AllLines();
}

TEST_F(DynaListTest, AnItemThatCannotBeWiredIsNotAddedAndTheSlotDoesNotThrow)
{
    // No initial count is given, so no copy is wired during the build and it succeeds in spite of
    // the unknown source "Nope". The fault appears only when a slot adds an item.
    DynaList& list = BuildList(R"(template-comp="Row")",
                               R"x(<signals><connect src="Nope" signal="MouseDownVoid" dest="Row" slot="SetText('x')"/></signals>)x" + kRow);
    LogCapture log({ "gui error" });
    EXPECT_NO_THROW(Slot<void()>(list, "EmplaceBack")());
    EXPECT_NO_THROW(Slot<void(int)>(list, "Resize")(3));
    EXPECT_TRUE(list.GetItems().empty());
    // The failed copy must not linger as a child either, or it would hold the name "0Row" outside
    // the item list.
    EXPECT_EQ(list.FindChildComponent("0Row", false), nullptr);
    // One line comes from EmplaceBack and one from Resize(3): Resize gives up at the first failing
    // item instead of logging three times.
    EXPECT_EQ(log.Count("L: can't find signal src 0Nope"), 2u) << log.AllLines();
}

TEST_F(DynaListTest, ItemsAndTheirChildrenTakeTheListsGuiScale)
{
    FakeRenderState scaled;
    scaled.mScaleFactor = 2.0f;
    // Set before the build, so that the initial item is created under the scale. The one added by
    // EmplaceBack afterwards has to pick it up as well.
    mView->mRoot->SetRenderState(&scaled);
    DynaList& list = BuildList(R"(template-comp="Row" initial-nb-elem="1")");
    ASSERT_EQ(list.GetScaleFactor(), 2.0f);
    Slot<void()>(list, "EmplaceBack")();
    for (SmartComponent* item : list.GetItems())
    {
        SCOPED_TRACE(item->getName());
        EXPECT_EQ(item->GetRenderState(), list.GetRenderState());
        EXPECT_EQ(item->GetScaleFactor(), 2.0f);
        // The first character of the item name is its index, which holds for single-digit indices,
        // as here.
        const SmartComponent* label = item->FindChildComponent(item->getName().toStdString().substr(0, 1) + "Label", false);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetScaleFactor(), 2.0f);
    }
    // The render state is a local that dies before the fixture's view does, so the root must let
    // go of it first.
    mView->mRoot->SetRenderState(nullptr);

    // A padding at the top of the int range, doubled, still gives gaps: the largest layout length
    // above and below the one row, itself at twice its height.
    Reset();
    mView->mRoot->SetRenderState(&scaled);
    DynaList& padded = BuildList(R"(template-comp="Row" initial-nb-elem="1" padding="2147483647")");
    // The limit of 1 << 20 counts once above and once below the row, and the row adds 20 * 2:
    // 2097152 + 40 = 2097192.
    EXPECT_EQ(padded.getHeight(), 2 * (1 << 20) + 40);
    mView->mRoot->SetRenderState(nullptr);
}

TEST_F(DynaListTest, AVerticalListSumsItsVisibleItemsAndTheirGaps)
{
    DynaList& list = BuildList(R"(template-comp="Row" initial-nb-elem="3" padding="2" display="diagonal")");
    // 2 is the column value of juce::FlexBox::Direction.
    EXPECT_EQ(list.GetDirection(), 2) << "an unknown display is vertical: a column";
    EXPECT_EQ(list.getHeight(), 2 + 3 * 22);
    list.GetItems()[1]->setVisible(false);
    // The height is read after an explicit relayout. It drops from 68 to 46, exactly one item with
    // its gap.
    list.Relayout(0);
    EXPECT_EQ(list.getHeight(), 2 + 2 * 22) << "a hidden item counts neither its height nor its gap";
}

TEST_F(DynaListTest, AGridWrapsItemsThatDoNotFitAndAHiddenItemKeepsXWhereItIs)
{
    // In a width of 100 the second item starts at 5 + 30 + 5 = 40. A third would start at 75 and
    // end at 105, so it wraps to y 5 + 20 + 5 = 30. Two rows end at 50, and the bottom padding
    // makes 55.
    DynaList& list = BuildList(R"(template-comp="Row" initial-nb-elem="4" padding="5" display="grid")");
    const auto positions = [&] {
        std::string text;
        for (const SmartComponent* item : list.GetItems())
            text += "(" + std::to_string(item->getX()) + "," + std::to_string(item->getY()) + ")";
        return text;
    };
    EXPECT_EQ(positions(), "(5,5)(40,5)(5,30)(40,30)");
    EXPECT_EQ(list.getHeight(), 55);

    list.GetItems()[1]->setVisible(false);
    list.Relayout(0);
    // The hidden second item keeps (40,5) but takes no room, so the third item gets that same
    // place and the fourth moves to the start of the next row. There are still two rows, so the
    // height stays 55.
    EXPECT_EQ(positions(), "(5,5)(40,5)(40,5)(5,30)");
    EXPECT_EQ(list.getHeight(), 55);
}

TEST_F(DynaListTest, CopiesKeepTheTemplatesKind)
{
    // One child of each kind, with settings that differ per kind, so that a copy made as a plain
    // component or with default settings is noticed.
    DynaList& list = BuildList(R"(template-comp="Row" initial-nb-elem="1")",
                               R"(<smartcomponent title="Row" x="0" y="0" w="60" h="20">
                                    <button title="Go" switch="1" x="0" y="0" w="10" h="10"/>
                                    <progressbar title="Bar" x="10" y="0" w="20" h="4"/>
                                    <flex-vertical title="Column" x="30" y="0" w="20" h="20"/>
                                    <smartcomponentmousegroup title="Group" x="50" y="0" w="10" h="10"/>
                                    <spinner title="Busy" period="0.5" x="50" y="10" w="10" h="10"/>
                                    <shadower title="Shade" x="0" y="10" w="20" h="10" radius="6" off-x="3" off-y="1"
                                              alpha="0.5" clip-shadow="1" toggle-mode="0">
                                      <smartcomponent title="Shaded" x="0" y="0" w="10" h="5"/>
                                    </shadower>
                                  </smartcomponent>)");
    SmartComponent& row = *list.GetItems()[0];
    const auto* button = dynamic_cast<Button*>(row.FindChildComponent("0Go", false));
    ASSERT_NE(button, nullptr);
    // The template's child is still found under its bare name, so each copy can be compared with
    // its own source.
    EXPECT_EQ(button->IsLatching(), FindBuilt<Button>(*mView->mBuilder, "Go").IsLatching());
    EXPECT_NE(dynamic_cast<ProgressBar*>(row.FindChildComponent("0Bar", false)), nullptr);
    const auto* column = dynamic_cast<Flex*>(row.FindChildComponent("0Column", false));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetDirection(), FindBuilt<Flex>(*mView->mBuilder, "Column").GetDirection());
    // A copy does not pass through the markup build itself, so its initialisation is checked
    // separately.
    EXPECT_TRUE(column->IsInitialized());
    EXPECT_NE(dynamic_cast<SmartComponentMouseGroup*>(row.FindChildComponent("0Group", false)), nullptr);
    // A copied busy indicator turns at the template's speed.
    const auto* spinner = dynamic_cast<Spinner*>(row.FindChildComponent("0Busy", false));
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->GetAngleStep(), FindBuilt<Spinner>(*mView->mBuilder, "Busy").GetAngleStep());

    // The copy casts the template's shadow: its values are not made relative a second time.
    const auto* shade = dynamic_cast<Shadower*>(row.FindChildComponent("0Shade", false));
    ASSERT_NE(shade, nullptr);
    const auto& original = FindBuilt<Shadower>(*mView->mBuilder, "Shade");
    const juce::DropShadow copied = shade->GetDropShadow();
    const juce::DropShadow expected = original.GetDropShadow();
    EXPECT_EQ(copied.radius, expected.radius);
    EXPECT_EQ(copied.offset, expected.offset);
    EXPECT_EQ(copied.colour, expected.colour);
    // Pins the template to the markup values as well, since comparing only the two shadows would
    // pass if both were wrong in the same way.
    EXPECT_EQ(expected.radius, 6);
    EXPECT_EQ(expected.offset, juce::Point<int>(3, 1));
    EXPECT_EQ(shade->mClipShadow, original.mClipShadow);
    EXPECT_EQ(shade->mToggleMode, 0);
    EXPECT_NE(shade->FindChildComponent("0Shaded", false), nullptr);
}

} // namespace
