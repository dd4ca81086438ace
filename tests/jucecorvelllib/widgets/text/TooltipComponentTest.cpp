/*
 * Drives the tooltip popup without a running message loop: a shared parent, target and popup are
 * built once per test, the target's fields are set, and ShowFor, SetContainer and SetContent are
 * called by hand. The checks then cover where the popup lands, which text or container it shows,
 * the pixels it paints, the marker file that lengthens its text, its border sides and its delay.
 * Positions are in the parent's coordinates, so the 300 x 200 parent and the 60 x 20 popup set in
 * the fixture decide the expected numbers.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/text/TooltipComponent.h"
#include "platform/win/WinServices.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using Corvell::JuceCorvellLib::DeclarativeUI::ParamInfoRecord;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

// Builds a record from its title and text, the parts most tests here need. Value and name matter
// for the mode file test, and a flag of 1 marks the current record when several are passed.
ParamInfoRecord Record(const std::string& title, const std::string& text, const std::string& value = "",
                       const std::string& name = "", std::int32_t flag = 0)
{
    ParamInfoRecord record;
    record.mTitle = title;
    record.mText = text;
    record.mValue = value;
    record.mName = name;
    record.mFlag = flag;
    return record;
}

/** A parent of 300 x 200 holding a target and the popup. */
class TooltipComponentTest : public testing::Test
{
protected:
    // The popup needs its size before the first ShowFor: height 20 puts it 10 above the target's
    // centre, and width 60 decides whether it fits on the right.
    TooltipComponentTest()
    {
        mParent.setSize(300, 200);
        mParent.addAndMakeVisible(mTarget);
        mParent.addAndMakeVisible(mPopup);
        mPopup.setSize(60, 20);
    }

    // Declared before the components, so JUCE is initialised before they are built and shut down
    // after they are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    SmartComponent mParent { "parent" };
    SmartComponent mTarget { "knob" };
    TooltipComponent mPopup { "Message Manager_Popup" };
};

TEST_F(TooltipComponentTest, ThePopupGoesBesideItsTargetAndStaysLeftOnceItHadTo)
{
    // One placement: the target's bounds and wishes, then the popup's expected top left corner and
    // side. On the left, x is the target's left edge - 5 - popup width plus the left offset: 230 -
    // 5 - 60 = 165, and with -4 it is 161. The right would have needed 230 + 40 + 5 + 60 = 335,
    // past the parent's 300.
    struct Case
    {
        const char* mLabel;
        juce::Rectangle<int> mTarget;
        bool mTargetOnLeft;
        int mOffsetX, mOffsetXLeft, mOffsetY;
        juce::Point<int> mExpected;
        bool mOnLeft;
    };
    const std::vector<Case> cases {
        // y = target centre - popup height / 2; x = right edge + 5 (+ offset)
        { "right of the target", { 20, 40, 40, 40 }, false, 0, 0, 0, { 65, 50 }, false },
        { "with its offsets", { 20, 40, 40, 40 }, false, 7, 0, 3, { 72, 53 }, false },
        { "too narrow on the right", { 230, 40, 40, 40 }, false, 0, 0, 0, { 165, 50 }, true },
        { "left offset on the left", { 230, 40, 40, 40 }, false, 0, -4, 0, { 161, 50 }, true },
        { "the target asks for the left", { 100, 40, 40, 40 }, true, 0, 0, 0, { 35, 50 }, true },
        // An offset at the top of the int range is far past the right edge, not wrapped round
        // to the far left: the popup goes left.
        { "an offset past any screen", { 20, 40, 40, 40 }, false, INT_MAX, 0, 0, { 20 - 5 - 60, 50 }, true },
    };
    // The cases share one popup, and those that expect the right side come first, so no case
    // relies on ShowFor bringing the popup back from the left.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mLabel);
        mTarget.setBounds(test.mTarget);
        mTarget.mTooltipOnLeft = test.mTargetOnLeft;
        mTarget.mTooltipOffsetX = test.mOffsetX;
        mTarget.mTooltipOffsetXLeft = test.mOffsetXLeft;
        mTarget.mTooltipOffsetY = test.mOffsetY;
        mPopup.ShowFor(mTarget);
        EXPECT_EQ(mPopup.getPosition(), test.mExpected);
        EXPECT_EQ(mPopup.IsOnLeftSide(), test.mOnLeft);
    }
    // Once on the left it stays there, even where the right side would fit.
    mTarget.mTooltipOnLeft = false;
    // The last case left INT_MAX in the right offset. With that still set the right side could not
    // fit, and the check for staying left would prove nothing.
    mTarget.mTooltipOffsetX = mTarget.mTooltipOffsetXLeft = mTarget.mTooltipOffsetY = 0;
    mTarget.setBounds(230, 40, 40, 40);
    mPopup.ShowFor(mTarget);
    ASSERT_TRUE(mPopup.IsOnLeftSide());
    mTarget.setBounds(20, 40, 40, 40);
    // Recomputes the place for the target already shown, without a new ShowFor. On the right the
    // popup would end at 65 + 60 = 125 and fit easily.
    mPopup.UpdatePosition();
    EXPECT_TRUE(mPopup.IsOnLeftSide());
    // This is -45, outside the parent: keeping the side wins over keeping the popup in view.
    EXPECT_EQ(mPopup.getX(), 20 - 5 - 60);
}

TEST_F(TooltipComponentTest, AContainerTakesTheNamesAndGoesLeftWhenTheRightIsTooNarrow)
{
    // The container is the popup's alternative to its own bubble. Its 80 x 30 size replaces the
    // popup's 60 x 20, and its children are found by the container's name plus a suffix.
    auto* container = new SmartComponent("Knob Tip");
    container->setSize(80, 30);
    // The child ending in _param_name receives the record's title, the one ending in _param_value
    // its text.
    SmartComponent name("Knob Tip_param_name");
    SmartComponent value("Knob Tip_param_value");
    SmartComponent holder("holder");
    container->addAndMakeVisible(holder);
    holder.addAndMakeVisible(name); // found below the first level too
    container->addAndMakeVisible(value);
    // The test owns the container. Being declared after the children on the stack, it is deleted
    // before them, and the popup has let go of it by then.
    const std::unique_ptr<SmartComponent> owned(container);

    struct Case
    {
        juce::Rectangle<int> mTarget;
        juce::Point<int> mAnchor;
        juce::Point<int> mExpected;
    };
    const std::vector<Case> cases {
        // anchor in the parent (x 40, y 60); y = 60 - 30 / 2; x = anchor x when it fits
        { { 20, 40, 40, 40 }, { 20, 20 }, { 40, 45 } },
        // anchor x 270 + 80 > 300: x = 270 - target width - popup width
        { { 250, 40, 40, 40 }, { 20, 20 }, { 270 - 40 - 80, 45 } },
    };
    for (const Case& test : cases)
    {
        mTarget.setBounds(test.mTarget);
        // The anchor is relative to the target: (20, 20) in a target at (20, 40) is (40, 60) in
        // the parent.
        mTarget.mPopupPosition = { test.mAnchor.x, test.mAnchor.y };
        mPopup.ShowFor(mTarget);
        mPopup.SetContainer(container);
        mPopup.SetContent({ Record("Cutoff", "440 Hz") });
        EXPECT_EQ(mPopup.getBounds(), juce::Rectangle<int>(test.mExpected.x, test.mExpected.y, 80, 30));
    }
    EXPECT_EQ(container->getParentComponent(), &mPopup);
    EXPECT_EQ(name.GetText(), "Cutoff");
    EXPECT_EQ(value.GetText(), "440 Hz");
    // With a container set, the text goes to its children and the bubble's own text stays empty.
    EXPECT_EQ(mPopup.GetShownText(), "");
    mPopup.SetContainer(nullptr);
    EXPECT_FALSE(container->isVisible()) << "the bubble replaces it";
    EXPECT_EQ(mPopup.GetContainer(), nullptr);
}

TEST_F(TooltipComponentTest, TheBubbleFitsItsTextOnceAndShowsTheCurrentRecord)
{
    mTarget.setBounds(20, 40, 40, 40);
    mPopup.ShowFor(mTarget);
    mPopup.SetContent({});
    EXPECT_EQ(mPopup.GetShownText(), "") << "no records: nothing";
    mPopup.SetContent({ Record("Cutoff", "440 Hz"), Record("Resonance", "0.7", "", "", 1) });
    EXPECT_EQ(mPopup.GetShownText(), "0.7") << "the current record";
    const int width = mPopup.getWidth();
    // Integer arithmetic on the height of 20: 40 + 6 = 46 is the least width, however short the
    // text.
    EXPECT_GE(width, 2 * 20 + 20 / 3);
    EXPECT_FLOAT_EQ(mPopup.GetRoundedCornersSize(), 0.15f * 20.0f);
    // The same text again leaves the popup as it is.
    mPopup.setSize(10, 20);
    // The list differs from the last one but yields the same shown text, 0.7. A width other than
    // 10 afterwards would mean that the popup had been fitted again.
    mPopup.SetContent({ Record("Resonance", "0.7", "", "", 1) });
    EXPECT_EQ(mPopup.getWidth(), 10);
    mPopup.SetContent({ Record("Cutoff", "a much longer value text") });
    EXPECT_GT(mPopup.getWidth(), width);
    // Fitting changes the width and leaves the height as the caller set it.
    EXPECT_EQ(mPopup.getHeight(), 20);
}

TEST_F(TooltipComponentTest, TheBubblePointsAtItsTargetInItsColours)
{
    mPopup.mBackgroundColour = 0xFF0000FFu;
    mPopup.mTextColour = 0xFFFFFFFFu;
    // A height of 30 puts the pointer's tip on row 15, the row sampled below.
    mPopup.setSize(60, 30);
    for (const bool left : { false, true })
    {
        SCOPED_TRACE(left ? "on the left" : "on the right");
        // At x 230 the right side is too narrow, at x 20 it fits, so the target's place alone
        // picks the side.
        mTarget.setBounds(left ? 230 : 20, 40, 40, 40);
        mPopup.ShowFor(mTarget);
        // The two texts differ because a repeated text would leave the popup as it is. The new
        // text may change the width, hence the samples count from the image's width.
        mPopup.SetContent({ Record("Level", left ? "-3 dB" : "-6 dB") });
        ASSERT_EQ(mPopup.IsOnLeftSide(), left);
        const juce::Image image = mPopup.createComponentSnapshot(mPopup.getLocalBounds(), false, 1.0f);
        const int w = image.getWidth();
        // The pointer's tip is on the target's side, the box's far corner outside the pointer.
        const juce::Colour tip = image.getPixelAt(left ? w - 3 : 2, 15);
        const juce::Colour opposite = image.getPixelAt(left ? 2 : w - 3, 2);
        EXPECT_GT(tip.getBlue(), 200);
        EXPECT_GT(opposite.getBlue(), 150) << "the box reaches the other side";
        // Row 2 lies near the top, where the pointer has not yet widened, so the pixel there must
        // be fully transparent.
        EXPECT_EQ(image.getPixelAt(left ? w - 2 : 1, 2).getAlpha(), 0) << "beside the pointer, outside the box";
    }
}

TEST_F(TooltipComponentTest, TheModeFileInTheMakersFolderAddsIdentifierAndValue)
{
    std::string dataRoot;
    ASSERT_TRUE(Corvell::Platform::GetKnownFolder(Corvell::Platform::KnownFolder::DataRoot, dataRoot));
    const std::string path = TooltipComponent::TooltipModeFilePath();
    EXPECT_EQ(path, Corvell::GetFolderPath(dataRoot) + "/tooltipmode.txt");
    EXPECT_EQ(path.find('\\'), std::string::npos);

    struct Case
    {
        bool mFile;
        std::string mExpected;
    };
    const std::vector<Case> cases {
        { false, "-12.0 dB" },
        { true, "-12.0 dB [Cutoff:0.250000]" },
    };
    for (const Case& test : cases)
    {
        // The folder may not exist yet, and opening the file for writing would not create it.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (test.mFile)
            std::ofstream(path).close(); // empty: only its presence counts
        else
            KeystrandTest::RemoveTestPath(path);
        // A new popup is built for each case after the file has been put in place or removed, so
        // the mode it reports belongs to this case.
        TooltipComponent popup("popup");
        mParent.addAndMakeVisible(popup);
        popup.setSize(60, 20);
        popup.ShowFor(mTarget);
        EXPECT_EQ(popup.IsTooltipMode(), test.mFile);
        // In the mode, the name and the value follow the text in brackets, parted by a colon. The
        // value is a string and is shown as written, zeros included.
        popup.SetContent({ Record("Cutoff", "-12.0 dB", "0.250000", "Cutoff") });
        EXPECT_EQ(popup.GetShownText(), test.mExpected);
        popup.SetContent({ Record("Cutoff", "Off") });
        EXPECT_EQ(popup.GetShownText(), "Off") << "a record without a normalised value";
    }
    // A file left behind would switch the mode on for popups built later.
    KeystrandTest::RemoveTestPath(path);
}

TEST_F(TooltipComponentTest, ThePopupKeepsAllFourBorderSidesUnlessItReadsItsOwn)
{
    // A null XML string skips that step: no parent is set, or the popup reads no attributes of its
    // own.
    struct Case
    {
        const char* mLabel;
        const char* mParentXml;
        const char* mPopupXml; // read after construction, as the popup's own attributes
        int mSides;
    };
    const std::vector<Case> cases {
        { "no parent, no own sides", nullptr, nullptr, ADrawable::kAllSides },
        { "a parent with the top side only", R"(<v border-style="t"/>)", nullptr, ADrawable::kAllSides },
        { "a parent with left and right", R"(<v border-style="lr"/>)", R"(<v bg-color="red"/>)",
          ADrawable::kAllSides },
        { "own left side under a top-only parent", R"(<v border-style="t"/>)", R"(<v border-style="l"/>)",
          ADrawable::kLeft },
        { "own bottom and right", nullptr, R"(<v border-style="br"/>)", ADrawable::kBottom | ADrawable::kRight },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mLabel);
        // Declared before the popup that is given its address, so it is destroyed after it.
        ADrawable parent("frame");
        if (test.mParentXml != nullptr)
        {
            const auto doc = KeystrandTest::ParseXml(test.mParentXml);
            parent.InitFromXML(doc->mRoot, nullptr, BasicShared(), "", false);
        }
        TooltipComponent popup("popup");
        if (test.mParentXml != nullptr)
            popup.SetParent(&parent);
        if (test.mPopupXml != nullptr)
        {
            const auto doc = KeystrandTest::ParseXml(test.mPopupXml);
            popup.InitFromXML(doc->mRoot, nullptr, BasicShared(), "", false);
        }
        // True even where no attribute was read: the default of four sides counts as the popup's
        // own style, so a parent's narrower one does not replace it.
        EXPECT_TRUE(popup.HasOwnBorderStyle());
        EXPECT_EQ(popup.GetBorderStyle(), test.mSides);
    }
}

TEST_F(TooltipComponentTest, TheDelayOnlyRunsOut)
{
    mPopup.StartDelay(350);
    EXPECT_TRUE(mPopup.IsDelayRunning());
    // Called by hand in place of waiting 350 ms; a single callback ends the delay.
    mPopup.timerCallback();
    EXPECT_FALSE(mPopup.IsDelayRunning());
}

} // namespace
