/*
 * Builds groups of validation findings in memory and checks their height, header, rows, help and
 * fixes. A group gets its findings, a flag for an automatic fix and the controller; fixes report
 * back through the controller's message and its observers. The manager's marker flag decides
 * whether a fix is offered, so it has to be set before a group is made. Saving a repair needs a
 * browser: tests that call StartBrowser exercise real saves, and others leave it out to reach the
 * error path. Rows are requested directly from the group as a list box would do, so the test owns
 * the lines it receives.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/GroupPresetToValidate.h"

#include "jucecorvelllib/src/debug/SoundDesignManager/BottomInfoBar.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/TabPresetValidator.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "tests/jucecorvelllib/debug/SoundDesignManager/SoundDesignViewsSupport.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::SoundDesignManager;

namespace
{
// The numbered details, names and paths let a test tell which record a row shows. The files do not
// exist, and a count of 0 gives an empty list.
std::vector<PresetValidationIssue> MakeIssues(int code, int count)
{
    std::vector<PresetValidationIssue> issues;
    for (int i = 0; i < count; ++i)
    {
        PresetValidationIssue issue;
        issue.mCode = code;
        issue.mDetail = "finding " + std::to_string(i);
        issue.mPreset = PresetData(PresetDataId("Keys", "Pad " + std::to_string(i), "Keys", "Tester"));
        issue.mPreset.mId.mInstrumentKey = 82;
        issue.mFilePath = "/nowhere/Pad " + std::to_string(i) + ".ksp";
        issue.mOriginalFilePath = issue.mFilePath;
        issues.push_back(issue);
    }
    return issues;
}

class GroupPresetToValidateTest : public SoundDesignFixture
{
protected:
    // Runs after the controller member is built, which is early enough because the flag matters
    // when a group is made.
    GroupPresetToValidateTest() { mManager.marker = true; }

    std::unique_ptr<GroupPresetToValidate> MakeGroup(int code, int count, float maxHeight = 400.0f,
                                                     TabPresetValidator* owner = nullptr)
    {
        // Whether the code has an automatic fix is passed in separately from the marker; a fix is
        // offered when both hold.
        return std::make_unique<GroupPresetToValidate>(code, MakeIssues(code, count), HasAutomaticFix(code),
                                                       &mController, 520.0f, maxHeight, owner);
    }

    SoundDesignerModeController mController{&mManager, 82};
};
} // namespace

TEST_F(GroupPresetToValidateTest, HeightFollowsTheFindingsUpToHalfTheLimit)
{
    // Findings add 25 each to a base of 25: 3 give 100, and 15 give exactly 400, which still fits.
    // With 16 the sum would be 425, over the limit, so the height drops to 205, as it does with
    // 20. No findings leave the base of 25.
    const struct
    {
        int count;
        float maxHeight;
        int height;
    } cases[] = {{3, 400.0f, 100}, {20, 400.0f, 205}, {16, 400.0f, 205}, {15, 400.0f, 400}, {0, 400.0f, 25}};
    for (const auto& c : cases)
    {
        const auto group = MakeGroup(kIssueCommentFinalDot, c.count, c.maxHeight);
        EXPECT_EQ(group->getHeight(), c.height) << c.count;
        // 20 less than the 520 the group was made with.
        EXPECT_EQ(group->getWidth(), 500) << c.count;
    }
}

TEST_F(GroupPresetToValidateTest, HeaderShowsTheMessageTheCountAndTheFixAll)
{
    const auto group = MakeGroup(kIssueMacroBounds, 12);
    // The count stands in brackets after the message, and the trailing space is part of the
    // expected text.
    EXPECT_EQ(group->GetTitle().getText(),
              juce::String(std::string(GetValidationIssueMessage(kIssueMacroBounds))) + " (12) ");
    EXPECT_TRUE(group->GetFixAllButton().isVisible());
    EXPECT_EQ(group->GetFixAllButton().getName(), juce::String(std::string(GetValidationIssueMessage(kIssueMacroBounds))));
    EXPECT_EQ(group->GetHelpText(), "[HELP] " + std::string(GetValidationFixDescription(kIssueMacroBounds)));
    // The expected bounds follow from this size: the button is 40 wide and starts at 500 - 40 =
    // 460, and the list starts at 12, 20 and takes the remaining 488 by 185.
    group->setSize(500, 205);
    EXPECT_EQ(group->GetToggle().getBounds(), juce::Rectangle<int>(0, 4, 12, 12));
    EXPECT_EQ(group->GetFixAllButton().getBounds(), juce::Rectangle<int>(460, 0, 40, 20));
    EXPECT_EQ(group->GetTitle().getBounds(), juce::Rectangle<int>(12, 0, 420, 20));
    EXPECT_EQ(group->GetList().getBounds(), juce::Rectangle<int>(12, 20, 488, 185));
    group->setSize(500, 300);
    // The header keeps its 20, so 300 leaves 280 for the list.
    EXPECT_EQ(group->GetList().getHeight(), 280);

    // No automatic fix: no button, no help.
    const auto plain = MakeGroup(kIssueGuideline, 2);
    EXPECT_FALSE(plain->GetFixAllButton().isVisible());
    EXPECT_TRUE(plain->GetHelpText().empty());
}

TEST_F(GroupPresetToValidateTest, WithoutTheMarkerFileNothingOffersAFix)
{
    for (const bool marker : {true, false})
    {
        // Set before the group is made, so each round gets a group built under its own flag.
        mManager.marker = marker;
        const auto group = MakeGroup(kIssueCommentFinalDot, 2);
        group->setSize(500, 75);
        EXPECT_EQ(group->IsFixable(), marker);
        EXPECT_EQ(group->GetFixAllButton().isVisible(), marker);
        // A null component asks for a new line. No list box takes it over here, so the test
        // deletes it at the end of the round.
        auto* line = dynamic_cast<LinePresetToValidate*>(group->refreshComponentForRow(0, false, nullptr));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetFixButton().isVisible(), marker) << marker;
        // Without the marker the button is not merely hidden: it has no parent at all.
        EXPECT_EQ(line->GetFixButton().getParentComponent() != nullptr, marker);
        delete line;
    }
}

TEST_F(GroupPresetToValidateTest, RowsReuseTheirLinesAndShowTheSelection)
{
    const auto group = MakeGroup(kIssueCommentFinalDot, 3);
    EXPECT_EQ(group->getNumRows(), 3);
    auto* line = dynamic_cast<LinePresetToValidate*>(group->refreshComponentForRow(0, false, nullptr));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLabel().getText(), "finding 0");
    EXPECT_EQ(line->GetLabel().findColour(juce::Label::textColourId), juce::Colours::white);

    // Handing the line back binds the same object to row 2, so its text, path and record must all
    // change. The selected flag turns the text black, to be read on the white row.
    EXPECT_EQ(group->refreshComponentForRow(2, true, line), line);
    EXPECT_EQ(line->GetLabel().getText(), "finding 2");
    EXPECT_EQ(line->GetLabel().GetRow(), 2);
    EXPECT_EQ(line->GetLabel().GetFilePath(), "/nowhere/Pad 2.ksp");
    EXPECT_EQ(line->GetRecord().mPreset.mId.mName, "Pad 2");
    EXPECT_EQ(line->GetLabel().findColour(juce::Label::textColourId), juce::Colours::black);

    line->setSize(400, 25);
    // The label spans the full width and the button lies over its right end, at 400 - 30 = 370.
    EXPECT_EQ(line->GetLabel().getBounds(), juce::Rectangle<int>(0, 0, 400, 25));
    EXPECT_EQ(line->GetFixButton().getBounds(), juce::Rectangle<int>(370, 1, 30, 22));

    // Three findings make rows 0 to 2, so row 3 is the first one past the end. The line is gone
    // after this call and must be neither used nor deleted again.
    EXPECT_EQ(group->refreshComponentForRow(3, false, line), nullptr) << "a row past the findings drops its line";

    // A selected row is white, another is not painted.
    juce::Image image(juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g(image);
        group->paintListBoxItem(0, g, 10, 10, true);
    }
    EXPECT_EQ(image.getPixelAt(5, 5), juce::Colours::white);
    juce::Image other(juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g(other);
        group->paintListBoxItem(1, g, 10, 10, false);
    }
    // The image starts out transparent, so an alpha of 0 shows that nothing was drawn.
    EXPECT_EQ(other.getPixelAt(5, 5).getAlpha(), 0);
}

TEST_F(GroupPresetToValidateTest, CollapsingAndExpandingKeepTheHeight)
{
    const auto group = MakeGroup(kIssueCommentFinalDot, 3);
    ASSERT_EQ(group->getHeight(), 100);
    // A position other than the origin makes it visible if collapsing moves the group.
    group->setTopLeftPosition(0, 40);
    // No size callback is set: the toggle must not throw.
    group->buttonClicked(&group->GetToggle());
    // Just the header's 20 remain.
    EXPECT_EQ(group->getHeight(), 20);
    EXPECT_FALSE(group->GetList().isVisible());
    EXPECT_EQ(group->getY(), 40);

    int sizeChanges = 0;
    // Set after the first click, so the expected count of 1 belongs to the expansion alone.
    group->mOnSizeChanged = [&sizeChanges] { ++sizeChanges; };
    group->buttonClicked(&group->GetToggle());
    EXPECT_EQ(group->getHeight(), 100);
    EXPECT_TRUE(group->GetList().isVisible());
    EXPECT_EQ(sizeChanges, 1);
}

TEST_F(GroupPresetToValidateTest, FixAllCountsWhatItFixedAndTellsTheObservers)
{
    // The repaired presets are saved, and without a browser the fixes end in an error message.
    StartBrowser();
    const struct
    {
        const char* label;
        bool oneUnrepairable;
        bool oneUnsaveable;
        std::pair<std::string, int> message;
    } cases[] = {
        {"all repaired", false, false, Message("Fixed 2 Presets", SoundDesignerModeController::Success)},
        // A finding without a name has no repair: it is neither saved nor counted.
        {"one unrepairable", true, false,
         Message("Fixed 1 Presets, 1 could not be fixed", SoundDesignerModeController::Error)},
        // Repaired but refused by the save: not counted either.
        {"one unsaveable", false, true,
         Message("Fixed 1 Presets, 1 could not be fixed", SoundDesignerModeController::Error)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        RecordingSoundDesignObserver observer;
        mController.AddObserver(&observer);
        // The observers are told the current tab, which is the 0 expected below.
        mController.SetCurrentTab(0);
        const auto group = MakeGroup(kIssueCommentFinalDot, 2);
        // Each case saves presets of its own: an earlier case's saved file is another preset's.
        for (auto& record : group->mRecords)
            record.mPreset.mId.mName += std::string(" ") + c.label;
        // Comes after the renaming above, which would otherwise give the record a name again.
        if (c.oneUnrepairable)
            group->mRecords.back().mPreset.mId.mName.clear();
        if (c.oneUnsaveable)
        {
            // Another preset's file holds the name the repair saves under: the save is refused.
            PresetData& last = group->mRecords.back().mPreset;
            // WritePreset puts its file under "Factory", so the record must be a factory preset to
            // meet it there. The copy is taken after this and differs in its comment alone.
            last.mId.mIsFactory = true;
            PresetData other = last;
            other.mId.mComment = "Another preset.";
            WritePreset(other);
        }
        group->FixAll();
        EXPECT_EQ(mController.GetMessage(), c.message);
        // One entry for two findings: the observers hear once for the whole run.
        EXPECT_EQ(observer.finishedTabs, std::vector<int>{0});
        // The observer lives for one round, so it is taken off before it goes out of scope.
        mController.RemoveObserver(&observer);
    }
}

TEST_F(GroupPresetToValidateTest, AFixThatCannotRepairIsNotSavedNorReportedFixed)
{
    StartBrowser();
    RecordingSoundDesignObserver observer;
    mController.AddObserver(&observer);
    const auto group = MakeGroup(kIssueCommentFinalDot, 1);
    // An empty pack name leaves this finding without a repair, as an empty preset name does in the
    // test above.
    group->mRecords.front().mPreset.mId.mPackName.clear();
    group->FixOne(group->mRecords.front());
    EXPECT_EQ(mController.GetMessage(), Message("Error when trying to fix Pad 0", SoundDesignerModeController::Error));
    // The observers are told even though the fix failed.
    EXPECT_EQ(observer.finishedTabs.size(), 1u);
    // Looks in the pack the preset had before its name was cleared.
    EXPECT_FALSE(std::filesystem::exists(PresetPath("Pad 0", "Keys")));
    mController.RemoveObserver(&observer);
}

TEST_F(GroupPresetToValidateTest, FixesAreRefusedWhileATaskWritesTheReports)
{
    RecordingSoundDesignObserver observer;
    mController.AddObserver(&observer);
    const auto group = MakeGroup(kIssueCommentFinalDot, 2);
    HeldTask task;
    task.Start(mController);
    // No browser was started, so reaching the save would give an error about that. The warning
    // below shows that the running task is checked first.
    group->FixAll();
    group->FixOne(group->mRecords.front());
    EXPECT_EQ(mController.GetMessage(), Message("A task is running. Wait or cancel it", SoundDesignerModeController::Warning));
    // Checked before Release, because the end of the held task is itself reported to the
    // observers.
    EXPECT_TRUE(observer.finishedTabs.empty());
    task.Release();
    ASSERT_TRUE(WaitForTask(mController));
    mController.RemoveObserver(&observer);
}

TEST_F(GroupPresetToValidateTest, HoveringFixAllShowsItsHelpAndLeavingRestoresTheStatus)
{
    // The bar registers itself with the controller, which is how the group's help text reaches it.
    BottomInfoBar bar(mController);
    bar.setSize(400, 30);
    bar.ApplyMessage(SoundDesignerModeController::Info, "Validating");
    const auto group = MakeGroup(kIssueMacroBounds, 2);
    // The event names the button as its component, while the group receives it as the button's
    // listener.
    const juce::MouseEvent enter(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, {}, {}, {}, {}, {},
                                 &group->GetFixAllButton(), &group->GetFixAllButton(), juce::Time::getCurrentTime(),
                                 {}, juce::Time::getCurrentTime(), 1, false);
    group->mouseEnter(enter);
    EXPECT_EQ(bar.GetLabel().getText(), juce::String(group->GetHelpText()));
    EXPECT_EQ(bar.GetMessageColour(), juce::Colour(0xFFDAA520));
    group->mouseExit(enter);
    EXPECT_EQ(bar.GetLabel().getText(), "Validating");
    EXPECT_EQ(bar.GetMessageColour(), juce::Colour(0xFF0000FF));

    // Only the button's own pointer counts.
    const juce::MouseEvent onGroup(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, {}, {}, {}, {}, {},
                                   group.get(), group.get(), juce::Time::getCurrentTime(), {},
                                   juce::Time::getCurrentTime(), 1, false);
    // An event from the group itself must leave the status in place.
    group->mouseEnter(onGroup);
    EXPECT_EQ(bar.GetLabel().getText(), "Validating");
}

TEST_F(GroupPresetToValidateTest, AFixWithoutABrowserBecomesTheErrorMessage)
{
    const auto group = MakeGroup(kIssueCommentFinalDot, 2);
    // The missing browser must not escape as an exception; it ends as an error message on the
    // controller.
    EXPECT_NO_THROW(group->FixAll());
    EXPECT_EQ(mController.GetMessage(),
              Message(CustomLabelListener::kNoBrowserController, SoundDesignerModeController::Error));
    EXPECT_NO_THROW(group->FixOne(group->mRecords.front()));
}

TEST_F(GroupPresetToValidateTest, ADoubleClickWithoutABrowserLogsAndLoadsNothing)
{
    // Made before the click, so the line logged by the click is captured.
    LogCapture log({"gui error"});
    const auto group = MakeGroup(kIssueCommentFinalDot, 2);
    group->setSize(500, 75);
    auto* line = dynamic_cast<LinePresetToValidate*>(group->refreshComponentForRow(1, false, nullptr));
    ASSERT_NE(line, nullptr);
    // The click count of 2 makes this press a double-click.
    const juce::MouseEvent press(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, {}, {}, {}, {}, {},
                                 &line->GetLabel(), &line->GetLabel(), juce::Time::getCurrentTime(), {},
                                 juce::Time::getCurrentTime(), 2, false);
    EXPECT_NO_THROW(line->GetLabel().mouseDown(press));
    EXPECT_TRUE(group->GetList().isRowSelected(1)) << "the press selects the line's row";
    EXPECT_THAT(log.AllLines(), testing::HasSubstr(CustomLabelListener::kNoBrowserController));
    // The line came from a direct request with a null component, so it belongs to the test.
    delete line;
}

} // namespace KeystrandTest
