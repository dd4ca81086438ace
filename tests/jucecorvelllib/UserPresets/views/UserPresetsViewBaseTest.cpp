/*
 * Drives UserPresetsViewBase through a bare subclass and checks its item bookkeeping, dragging
 * line, XML styling and separator painting. The fixture connects to the list's IsEmpty signal
 * before a test adds anything, so mEmpty holds the emissions in order. Tests put Button rows in
 * with Add and apply attributes with Read, then look at the list's state, the rows or the painted
 * pixels. Where a row's style is checked against attributes, Read comes before Add.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/UserPresets/views/UserPresetsViewBase.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::Button;
using Corvell::JuceCorvellLib::UserPresetsViewBase;

/** The least list a subclass makes: it takes no drops. */
class TestList : public UserPresetsViewBase
{
public:
    using UserPresetsViewBase::UserPresetsViewBase;
    bool isInterestedInDragSource(const SourceDetails&) override { return false; }
    void itemDropped(const SourceDetails&) override {}
};

class UserPresetsViewBaseTest : public testing::Test
{
protected:
    UserPresetsViewBaseTest()
    {
        // Set before any Read, because InitFromXml receives mShared; mModel is declared ahead of
        // mShared and so outlives this pointer.
        mShared.mParameterControllerGenerator = &mModel;
        mList.setBounds(0, 0, 200, 300);
        RegistryEntry entry;
        EXPECT_TRUE(mList.GetSignal("IsEmpty", entry));
        // The cast must name the exact signal type: a by-value any_cast to another type throws.
        // The EXPECT_TRUE above does not stop the constructor, so a missing signal would still
        // reach this line.
        mConnection = boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value)->connect(
            [this](int empty) { mEmpty.push_back(empty != 0); });
    }

    // The caller picks y so that rows stack, 40 pixels each. The reference is taken before the
    // pointer is moved away and is good only as long as the list keeps the item.
    Button& Add(const std::string& name, int y)
    {
        auto item = std::make_unique<Button>(name, true);
        item->setBounds(0, y, 200, 40);
        Button& added = *item;
        mList.AddItem(std::move(item));
        return added;
    }

    void Read(const std::string& xml)
    {
        // Each parsed document is kept until the fixture ends, and mDocuments is declared before
        // mList, so the nodes given to the list outlive it even when a test calls Read several
        // times.
        mDocuments.push_back(ParseXml(xml));
        mList.InitFromXml(*mDocuments.back()->mRoot, mShared);
    }

    // Declared first, so that JUCE is started before the components are built and shut down after
    // they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    TestParameterModel mModel;
    Corvell::JuceCorvellLib::DeclarativeUI::SShared mShared;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
    TestList mList {"Tags"};
    std::vector<bool> mEmpty;
    // Declared last, so it disconnects first: a signal sent while the list is being destroyed
    // cannot reach an mEmpty that is already gone.
    boost::signals2::scoped_connection mConnection;
};

TEST_F(UserPresetsViewBaseTest, IsEmptyFollowsTheItems)
{
    // IsEmpty is sent on every call, not just on a change: two clears of an empty list give true
    // twice, two adds give false twice, and the last clear gives true.
    mList.ClearItems();
    mList.ClearItems();
    Add("One", 0);
    Add("Two", 40);
    // Leftover selection state, set by hand, that the final clear has to drop along with the
    // items.
    mList.mActiveSet = {1};
    mList.mCurrentIndex = 1;
    mList.ClearItems();
    EXPECT_EQ(mEmpty, (std::vector<bool> {true, true, false, false, true}));
    EXPECT_TRUE(mList.GetItems().empty());
    EXPECT_TRUE(mList.mActiveSet.empty());
    EXPECT_EQ(mList.mCurrentIndex, -1);
    EXPECT_EQ(mList.GetHeldItem(), nullptr);
}

TEST_F(UserPresetsViewBaseTest, ActiveItemsAreToggledOn)
{
    Button& first = Add("One", 0);
    Button& second = Add("Two", 40);
    // Indices count from zero, so 1 is the second row.
    mList.mActiveSet = {1};
    mList.RefreshItemStates();
    EXPECT_FALSE(first.GetToggleState());
    EXPECT_TRUE(second.GetToggleState());
    EXPECT_TRUE(second.isVisible());
    EXPECT_TRUE(second.getWantsKeyboardFocus());
}

TEST_F(UserPresetsViewBaseTest, TheDraggingLineStaysInsideTheList)
{
    EXPECT_EQ(mList.GetDraggingLine().getName(), "Tags_DraggingLine");
    EXPECT_FALSE(mList.GetDraggingLine().isVisible());
    const struct
    {
        // The line is 3 pixels high and starts one above y, so 101 gives 100. Its top is held
        // between 0 and 297, the list's height of 300 less 3.
        int y;
        int top;
    } cases[] = {{0, 0}, {-20, 0}, {101, 100}, {300, 297}, {5000, 297}};
    for (const auto& c : cases)
    {
        mList.ShowDraggingLine(c.y);
        EXPECT_TRUE(mList.GetDraggingLine().isVisible());
        EXPECT_EQ(mList.GetDraggingLine().getBounds(), juce::Rectangle<int>(0, c.top, 200, 3)) << c.y;
    }
}

TEST_F(UserPresetsViewBaseTest, AttributesStyleTheItems)
{
    // Needed before Read, which evaluates item-h with it: 30 * 1.5 gives 45.
    mShared.mNumericConstants["ROW"] = 30;
    Read(R"(<list item-hover-color="FF112233" item-active-color="FF445566" text-color-hover="FF778899"
        text-color-active="FFAABBCC" text-color-grey="FF808080" separator-color="FFFF0000" item-h="ROW * 1.5"
        dragging-line-color="FF00FF00" item-rounded-corners-size="4" item-spacing="2.5"
        minimum-height-component="Other"/>)");
    EXPECT_EQ(mList.mItemHeight, 45);
    EXPECT_FLOAT_EQ(mList.mItemSpacing, 2.5f);
    EXPECT_EQ(mList.mGreyTextColour, juce::Colour(0xFF808080));
    EXPECT_EQ(mList.mMinimumHeightComponentName, "Other");
    EXPECT_EQ(mList.GetDraggingLine().GetBackground().GetColour(), juce::Colour(0xFF00FF00));
    Button& item = Add("One", 0);
    EXPECT_EQ(item.GetHoverColour(), juce::Colour(0xFF112233));
    EXPECT_EQ(item.GetActiveBackgroundColour(), juce::Colour(0xFF445566));
    EXPECT_EQ(item.GetActiveTextColour(), juce::Colour(0xFFAABBCC));
    EXPECT_EQ(item.GetHoverTextColour(), juce::Colour(0xFF778899));
    EXPECT_FLOAT_EQ(item.GetRoundedCornersSize(), 4.0f);
}

// Converting a double outside the int range is undefined in C++, so the height is clamped; values
// within range lose their fraction, as 30.9 becomes 30.
TEST_F(UserPresetsViewBaseTest, AnItemHeightPastTheIntRangeSaturates)
{
    const struct
    {
        const char* xml;
        int height;
    } cases[] = {
        {R"(<list item-h="3000000000"/>)", INT_MAX},
        {R"(<list item-h="-3000000000"/>)", INT_MIN},
        {R"(<list item-h="2147483647.9"/>)", INT_MAX},
        {R"(<list item-h="30.9"/>)", 30},
    };
    for (const auto& c : cases)
    {
        Read(c.xml);
        EXPECT_EQ(mList.mItemHeight, c.height) << c.xml;
    }
}

TEST_F(UserPresetsViewBaseTest, TransparentWhiteMeansNoHoverBackground)
{
    // Both colours have zero alpha but differ in result: the default stays 0, while 00FFFFFF turns
    // into kUnsetColour on rows added afterwards.
    Button& plain = Add("Default", 0);
    EXPECT_EQ(plain.GetHoverColour().getARGB(), 0u) << "the default: transparent black";
    Read(R"(<list item-hover-color="00FFFFFF"/>)");
    Button& none = Add("None", 40);
    EXPECT_EQ(none.GetHoverColour().getARGB(), Button::kUnsetColour);
}

TEST_F(UserPresetsViewBaseTest, BadAttributesThrow)
{
    for (const char* xml : {R"(<list item-h="1 +"/>)", R"(<list separator-color="not a colour"/>)"})
        EXPECT_THROW(Read(xml), Corvell::CException) << xml;
}

TEST_F(UserPresetsViewBaseTest, SeparatorsAreOnePixelAtTheItemsBottom)
{
    Read(R"(<list separator-color="FFFF0000"/>)");
    Add("One", 0);
    Add("Two", 40);
    const juce::Image image = PaintOverBlack(mList);
    // The rows cover y 0 to 39 and 40 to 79, so the separators sit on 39 and 79; pixel 38 shows
    // that the line is one pixel thick.
    EXPECT_EQ(image.getPixelAt(100, 39), juce::Colour(0xFFFF0000));
    EXPECT_EQ(image.getPixelAt(100, 79), juce::Colour(0xFFFF0000));
    EXPECT_NE(image.getPixelAt(100, 38), juce::Colour(0xFFFF0000));
    mList.mSeparators = false;
    EXPECT_NE(PaintOverBlack(mList).getPixelAt(100, 39), juce::Colour(0xFFFF0000));
}

TEST_F(UserPresetsViewBaseTest, TheNameEntryNeedsAPopup)
{
    bool called = false;
    // With no popup set up, the call must return quietly and leave the callback uninvoked.
    EXPECT_NO_THROW(mList.OpenNameEntryPopup("Rename Tag", 0xE9FE, "Mine", [&](const std::string&) {
        called = true;
        return true;
    }));
    EXPECT_FALSE(called);
}

} // namespace
