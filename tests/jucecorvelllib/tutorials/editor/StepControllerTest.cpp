/*
 * Checks how a StepController turns one screen element into editable members and back into XML. A
 * test parses a short screen text, looks at or changes the members the constructor filled, then
 * writes them into the same element and compares the printed result as a whole string. Reading is
 * not passive: legacy attributes leave the element during construction, so element and members
 * have to be looked at together. The fixture owns the text, the document and the picker that the
 * step points into, and they have to outlive it.
 */
#include "jucecorvelllib/src/tutorials/editor/StepController.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::TutoEditor;
using DeclarativeUI::SmartComponent;
using KeystrandTest::FakeRenderState;
using KeystrandTest::LogCapture;

/** A parsed tutorial document and a zone picker whose view scale the test chooses. */
class StepControllerTest : public ::testing::Test
{
protected:
    // Returns the first screen below rootnode, or null when there is none, as with "<rootnode/>".
    // Parsing works on the member's own buffer, which the nodes keep pointing into, so the text is
    // copied to mText and not left in the argument.
    xml_tools::Element* Parse(const std::string& text)
    {
        mText = text;
        // A fresh document on each call means that elements from an earlier Parse, and steps built
        // on them, must not be used afterwards.
        mDocument = std::make_unique<xml_tools::Document>();
        mDocument->parse<xml_tools::kParseDefault>(mText.data());
        return mDocument->first_node("rootnode")->first_node("screen");
    }

    StepController Read(const std::string& screen) { return StepController(0, Parse("<rootnode>" + screen + "</rootnode>"), &mPicker); }

    // Printing comes after the write, so the string shows the element as a save would leave it.
    // The call changes the element; a test that wants the state right after reading has to look
    // before calling this.
    std::string Written(StepController& step)
    {
        step.WriteComponentsAndListeners(*mDocument);
        return xml_tools::PrintNode(step.mElement);
    }

    // Has to run before Read, because the step computes each zone's displayArea from the picker's
    // scale while it is being constructed.
    void SetScale(float scale)
    {
        mState.mScaleFactor = scale;
        mPicker.SetRenderState(&mState);
    }

    std::string mText;
    std::unique_ptr<xml_tools::Document> mDocument;
    // Declared before mPicker, so it is destroyed after the picker that was given its address.
    FakeRenderState mState;
    SmartComponent mPicker { "Zone Picker" };
};

// The old focus list becomes listeners when cond has a value and components when cond is absent.
// It replaces a listeners list that is also present (A;B wins over C), while an explicit
// components list wins over focus. An empty cond does not turn the names into listeners.
TEST_F(StepControllerTest, LegacyFocusGoesToComponentsOrListenersByTheCondition)
{
    struct Case
    {
        const char* screen;
        std::vector<std::string> components;
        std::vector<std::string> listeners;
    };
    const Case cases[] {
        { R"(<screen focus="A;B"/>)", { "A", "B" }, {} },
        { R"(<screen cond="next" focus="A;B"/>)", {}, { "A", "B" } },
        { R"(<screen cond="other" focus="A;B" listeners="C"/>)", {}, { "A", "B" } },
        { R"(<screen cond="" focus="A;B" components="C"/>)", { "C" }, {} },
    };
    for (const Case& c : cases)
    {
        StepController step = Read(c.screen);
        EXPECT_EQ(step.mComponents, c.components) << c.screen;
        EXPECT_EQ(step.mListeners, c.listeners) << c.screen;
        // Whichever list took the names, the old attribute must be gone, or the next read would
        // apply it again.
        EXPECT_EQ(Written(step).find("focus"), std::string::npos) << c.screen;
    }
}

// Splitting keeps empty parts: "A;;B" gives three names and an empty attribute gives one empty
// name. Writing skips them, so the double separator collapses to "A;B", while the listeners
// attribute that was already there stays with an empty value.
TEST_F(StepControllerTest, EmptyNamesAreReadButNotWrittenBack)
{
    StepController step = Read(R"(<screen components="A;;B" listeners=""/>)");
    EXPECT_EQ(step.mComponents, (std::vector<std::string> { "A", "", "B" }));
    EXPECT_EQ(step.mListeners, (std::vector<std::string> { "" }));
    EXPECT_EQ(Written(step), "<screen components=\"A;B\" listeners=\"\"/>\n");
}

TEST_F(StepControllerTest, NewNamesAttributesGoInFrontOfALegacyText)
{
    // Without a "text" attribute left (the reader removed it) they follow the others.
    StepController step = Read(R"(<screen title="T" text="Hello"/>)");
    // The element has neither attribute yet, so writing has to create both, components ahead of
    // listeners. The legacy text comes back as a body child.
    step.mComponents = { "Knob" };
    step.mListeners = { "Button" };
    EXPECT_EQ(Written(step), "<screen title=\"T\" components=\"Knob\" listeners=\"Button\">\n"
                             "\t<body text=\"Hello\" style=\"body\"/>\n</screen>\n");
}

// Of one legacy text and six body children only three blocks remain. The legacy text comes first,
// and bodies are dropped when they have no style, an unknown style, an image style without a path,
// or a tips style without a text.
TEST_F(StepControllerTest, TextBlocksByStyle)
{
    // Created before Read because the warnings checked below are issued inside the constructor.
    LogCapture log({ "gui warning" });
    StepController step = Read(R"(<screen text="Legacy">)"
                               R"(<body style="header" text="Head"/>)"
                               R"(<body text="no style"/>)"
                               R"(<body style="shouting" text="x"/>)"
                               R"(<body style="image" path="bitmap/a.png"/>)"
                               R"(<body style="image" text="no path"/>)"
                               R"(<body style="tips"/>)"
                               R"(</screen>)");
    ASSERT_EQ(step.mTexts.size(), 3u);
    EXPECT_EQ(step.mTexts[0].text, "Legacy");
    EXPECT_EQ(step.mTexts[0].style, kTutoStyleBody);
    EXPECT_EQ(step.mTexts[1].text, "Head");
    EXPECT_EQ(step.mTexts[1].style, kTutoStyleHeader);
    // An image block keeps its path in the text member. The style decides on writing whether that
    // string goes into a path or a text attribute.
    EXPECT_EQ(step.mTexts[2].text, "bitmap/a.png");
    EXPECT_EQ(step.mTexts[2].style, kTutoStyleImage);
    EXPECT_EQ(log.Count("[StepController::StepController] Style not found : shouting"), 1u) << log.AllLines();
    // The legacy attribute leaves the element as soon as it is read.
    EXPECT_EQ(xml_tools::FindAttribute(step.mElement, "text"), nullptr);

    // No style has the number 42, so writing logs the block and leaves it out while the three
    // others are still written.
    step.mTexts.push_back({ "lost", 42 });
    EXPECT_EQ(Written(step), "<screen>\n"
                             "\t<body text=\"Legacy\" style=\"body\"/>\n"
                             "\t<body text=\"Head\" style=\"header\"/>\n"
                             "\t<body path=\"bitmap/a.png\" style=\"image\"/>\n"
                             "</screen>\n");
    EXPECT_EQ(log.Count("[StepController::WriteComponentsAndListeners] Style not found : 42"), 1u) << log.AllLines();
}

// The slots live in a map keyed by dest. Alpha is given twice and ends as SwitchOff, and Zeta,
// first in the input, is written after Alpha. The unknown slot Toggle and the signal without a
// dest are left out, and the value 7 is not kept: signals are written with value 1.
TEST_F(StepControllerTest, SignalsKeepTheLastSlotPerComponentAndAreWrittenSortedByDest)
{
    LogCapture log({ "gui warning" });
    StepController step = Read(R"(<screen>)"
                               R"(<signal dest="Zeta" slot="SwitchOn" value="7"/>)"
                               R"(<signal dest="Alpha" slot="SwitchOn"/>)"
                               R"(<signal dest="Alpha" slot="SwitchOff"/>)"
                               R"(<signal dest="Beta" slot="Toggle"/>)"
                               R"(<signal slot="SwitchOn"/>)"
                               R"(</screen>)");
    EXPECT_EQ(step.mSwitchSlots, (std::map<std::string, std::int32_t> { { "Alpha", kTutoSwitchOff }, { "Zeta", kTutoSwitchOn } }));
    EXPECT_EQ(log.Count("[StepController::StepController] slot not found : Toggle"), 1u) << log.AllLines();
    // A slot number that has no name cannot be written, so Gamma is logged and skipped.
    step.mSwitchSlots["Gamma"] = 9;
    EXPECT_EQ(Written(step), "<screen>\n"
                             "\t<signal dest=\"Alpha\" slot=\"SwitchOff\" value=\"1\"/>\n"
                             "\t<signal dest=\"Zeta\" slot=\"SwitchOn\" value=\"1\"/>\n"
                             "</screen>\n");
    EXPECT_EQ(log.Count("[StepController::WriteComponentsAndListeners] Slot not found : 9"), 1u) << log.AllLines();
}

// The zone without h is dropped. Coordinates are read as leading numbers, so " 5" gives 5 and
// "6px" gives 6. Without a parent the offset 99 is ignored and reads as 0.
TEST_F(StepControllerTest, ZonesNeedAllFourCoordinatesAndAnOffsetOnlyWithAParent)
{
    StepController step = Read(R"(<screen>)"
                               R"(<zone x="1" y="2" w="3" id="no height"/>)"
                               R"(<zone x=" 5" y="6px" w="7" h="8" offset-y="99"/>)"
                               R"(<zone x="10" y="20" w="30" h="40" id="z" parent="Main Viewport" offset-y="-12"/>)"
                               R"(</screen>)");
    ASSERT_EQ(step.mZones.size(), 2u);
    EXPECT_EQ(step.mZones[0].area, juce::Rectangle<int>(5, 6, 7, 8));
    EXPECT_EQ(step.mZones[0].offsetY, 0);
    EXPECT_EQ(step.mZones[0].id, "");
    EXPECT_EQ(step.mZones[1].parent, "Main Viewport");
    EXPECT_EQ(step.mZones[1].offsetY, -12);
    // The second input zone is normalised: plain numbers, no offset-y, and an empty id where there
    // was none.
    EXPECT_EQ(Written(step), "<screen>\n"
                             "\t<zone x=\"5\" y=\"6\" w=\"7\" h=\"8\" id=\"\"/>\n"
                             "\t<zone x=\"10\" y=\"20\" w=\"30\" h=\"40\" id=\"z\" parent=\"Main Viewport\" offset-y=\"-12\"/>\n"
                             "</screen>\n");
}

// The attributes hide and note are not part of the zone's model, so they can only survive if
// writing finds the zone's old element again. An unchanged zone gets them back in their old place.
TEST_F(StepControllerTest, AZoneKeepsTheAttributesTheModelDoesNotHold)
{
    StepController step = Read(R"(<screen>)"
                               R"(<zone x="1" y="2" w="3" h="4" id="a" hide="-1" note="n"/>)"
                               R"(<zone x="1" y="2" w="3" h="4" id="b" hide="1"/>)"
                               R"(</screen>)");
    ASSERT_EQ(step.mZones.size(), 2u);
    // The second zone was moved in the picker: it is a new zone and has nothing to keep.
    step.mZones[1].displayArea = { 9, 9, 3, 4 };
    EXPECT_EQ(Written(step), "<screen>\n"
                             "\t<zone x=\"1\" y=\"2\" w=\"3\" h=\"4\" id=\"a\" hide=\"-1\" note=\"n\"/>\n"
                             "\t<zone x=\"9\" y=\"9\" w=\"3\" h=\"4\" id=\"b\"/>\n"
                             "</screen>\n");
}

// The exceptions are those of the standard number conversions: no digits gives invalid_argument,
// and 99999999999 does not fit an int and gives out_of_range. They leave the constructor, so no
// half-read step exists. The third zone needs its parent, since offset-y is not read without one.
TEST_F(StepControllerTest, AZoneCoordinateThatIsNoNumberStopsTheStep)
{
    EXPECT_THROW(Read(R"(<screen><zone x="left" y="0" w="1" h="1"/></screen>)"), std::invalid_argument);
    EXPECT_THROW(Read(R"(<screen><zone x="0" y="0" w="1" h="99999999999"/></screen>)"), std::out_of_range);
    EXPECT_THROW(Read(R"(<screen><zone x="0" y="0" w="1" h="1" parent="P" offset-y="up"/></screen>)"), std::invalid_argument);
}

// Reading multiplies by the scale and widens to whole units; writing divides again. Whole products
// such as 10 * 1.5 = 15 come back exactly, fractions need not.
TEST_F(StepControllerTest, ZonesRoundTripThroughTheViewScale)
{
    struct Case
    {
        float scale;
        juce::Rectangle<int> area;
        juce::Rectangle<int> display;
        juce::Rectangle<int> writtenBack;
    };
    const Case cases[] {
        { 1.0f, { 10, 20, 30, 40 }, { 10, 20, 30, 40 }, { 10, 20, 30, 40 } },
        { 1.5f, { 10, 20, 30, 40 }, { 15, 30, 45, 60 }, { 10, 20, 30, 40 } },
        // 16.5 .. 61.5 covers 16 .. 62: the round trip moves the zone by one unit.
        { 1.5f, { 11, 20, 30, 40 }, { 16, 30, 46, 60 }, { 10, 20, 30, 40 } },
        { 2.0f, { 3, 4, 5, 6 }, { 6, 8, 10, 12 }, { 3, 4, 5, 6 } },
    };
    for (const Case& c : cases)
    {
        SetScale(c.scale);
        const std::string zone = "<zone x=\"" + std::to_string(c.area.getX()) + "\" y=\"" + std::to_string(c.area.getY()) +
                                 "\" w=\"" + std::to_string(c.area.getWidth()) + "\" h=\"" +
                                 std::to_string(c.area.getHeight()) + "\" id=\"a\"/>";
        StepController step = Read("<screen>" + zone + "</screen>");
        ASSERT_EQ(step.mZones.size(), 1u);
        EXPECT_EQ(step.mZones[0].displayArea, c.display) << c.scale << " " << c.area.toString();
        // For the third case x is 16 / 1.5 = 10.67 and the width 46 / 1.5 = 30.67, which are
        // written as 10 and 30.
        step.WriteComponentsAndListeners(*mDocument);
        // Reads the written element without a picker, so the comparison sees the stored numbers
        // with no view scale involved.
        StepController reread(0, step.mElement, nullptr);
        ASSERT_EQ(reread.mZones.size(), 1u);
        EXPECT_EQ(reread.mZones[0].area, c.writtenBack) << c.scale << " " << c.area.toString();
    }
}

TEST_F(StepControllerTest, AZoneWithAParentComponentIsWrittenWithItsName)
{
    StepController step = Read(R"(<screen/>)");
    juce::Component toolbar("Toolbar_Container");
    TutoZone zone;
    zone.id = "t";
    // Only displayArea is filled in, and its numbers are the ones written: saving starts from the
    // area on display, not from the one read.
    zone.displayArea = { 1, 2, 3, 4 };
    zone.offsetY = 7;
    zone.parent = "ignored while a component is known";
    zone.parentComponent = &toolbar;
    step.mZones = { zone };
    EXPECT_EQ(Written(step),
              "<screen>\n\t<zone x=\"1\" y=\"2\" w=\"3\" h=\"4\" id=\"t\" parent=\"Toolbar_Container\" offset-y=\"7\"/>\n</screen>\n");
}

// Signals, texts and zones are written anew, in that order, behind the children the step does not
// know. The zone that stood first therefore ends last, while the tooltip and the hide attribute
// are untouched.
TEST_F(StepControllerTest, WrittenChildrenFollowTheOthersAndUnknownPartsStay)
{
    StepController step = Read(R"(<screen cond="next" title="T" preset="p" hide="1">)"
                               R"(<zone x="1" y="1" w="1" h="1"/>)"
                               R"(<tooltip id="tip" text="Hi"/>)"
                               R"(<body style="body" text="B"/>)"
                               R"(<signal dest="K" slot="SwitchOn"/>)"
                               R"(</screen>)");
    EXPECT_EQ(Written(step), "<screen cond=\"next\" title=\"T\" preset=\"p\" hide=\"1\">\n"
                             "\t<tooltip id=\"tip\" text=\"Hi\"/>\n"
                             "\t<signal dest=\"K\" slot=\"SwitchOn\" value=\"1\"/>\n"
                             "\t<body text=\"B\" style=\"body\"/>\n"
                             "\t<zone x=\"1\" y=\"1\" w=\"1\" h=\"1\" id=\"\"/>\n"
                             "</screen>\n");
    EXPECT_EQ(step.mTitle, "T");
    EXPECT_EQ(step.mPreset, "p");
}

// This constructor takes a document instead of an element and creates the screen itself. The
// element has no parent yet; placing it in the tree is left to the caller.
TEST_F(StepControllerTest, ANewStepIsAnUnattachedScreenWaitingForNext)
{
    // Only the document is wanted here; there is no screen to return.
    Parse("<rootnode/>");
    StepController step(4, *mDocument, &mPicker);
    EXPECT_EQ(step.mStepNumber, 4);
    EXPECT_EQ(step.mTitle, "No Title");
    EXPECT_EQ(step.mElement->parent(), nullptr);
    EXPECT_EQ(Written(step), "<screen cond=\"next\" components=\"\" title=\"No Title\"/>\n");
}

// SetPreset changes the element at once, so the tests print it without a write in between. An
// empty name adds no attribute, but an attribute already there is kept and emptied.
TEST_F(StepControllerTest, SetPresetAddsOnlyANonEmptyNameButEmptiesAnExistingOne)
{
    StepController bare = Read(R"(<screen title="T"/>)");
    bare.SetPreset("", *mDocument);
    EXPECT_EQ(xml_tools::PrintNode(bare.mElement), "<screen title=\"T\"/>\n");
    bare.SetPreset("\\Keystrand\\Tutorials\\Intro_Step1", *mDocument);
    EXPECT_EQ(xml_tools::PrintNode(bare.mElement), "<screen title=\"T\" preset=\"\\Keystrand\\Tutorials\\Intro_Step1\"/>\n");
    bare.SetPreset("", *mDocument);
    EXPECT_EQ(bare.mPreset, "");
    EXPECT_EQ(xml_tools::PrintNode(bare.mElement), "<screen title=\"T\" preset=\"\"/>\n");
}

} // namespace
