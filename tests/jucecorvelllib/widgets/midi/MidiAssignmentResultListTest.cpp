/*
 * Builds the MIDI assignment list and its header from XML over a test MIDI manager, drives them as
 * a user would, and compares the rows with the manager's configuration. ListView holds the
 * fixture: most tests build the list, assign controllers, call NotifyConfigChanged, then act
 * through editors, keys, menus or learn calls. An edit goes to the manager first, and the list
 * follows its notifications, sometimes only on a later message loop tick, which RunMessagesFor
 * lets pass. Popup menus are answered by a ScopedMenuRunner, which has to exist before the action
 * that opens the menu. Parameter ids, controller numbers and channels are plain integers, channels
 * count from zero, and -1 stands for none.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/midi/MidiViewTestSupport.h"
#include "tests/support/MenuLines.h"
#include "tests/support/RunMessages.h"
#include "tests/support/ScopedMenuRunner.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentResultList.h"
#include "jucecorvelllib/src/widgets/midi/MidiAssignmentResultListHeader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using Strings = std::vector<std::string>;

// Used for both the list and its header. The text colour test searches for the exact spelling of
// text-active-color="ffffffff" in here, and several geometry checks rely on the row height of 20,
// so changing either value means changing those tests.
const std::string kListAttributes = R"(title-color="ff010203" header-color="ff000000" bar-color="ff000000"
    font="DejaVu Sans" fontsize-title="14" fontsize="12" scrollbar-width="5" row-height="20" bg-hover-color="ff000000"
    bg-active-color="ff000000" text-hover-color="ff000000" text-active-color="ffffffff" text-color-grey="ff000000")";
// The margin of 2, the text colour and the transparency of 0.5 are asserted again after the build,
// and the margin also enters the expected x position of the sliders.
const std::string kSliderAttributes = R"(slider-margin="2" slider-empty-color="ff000000" slider-fill-color="ff111111"
    slider-border-color="ff222222" slider-border-thickness="1" slider-text-color="ffeeeeee"
    slider-background-transparency="0.5")";
// The list looks for a button with exactly this title while it is built. Without one the build
// fails with an error that names the title.
const std::string kAssignButton = R"(<button title="Midi Assign From List" x="0" y="0" w="10" h="10"/>)";

/** A right-button event on `component` at (x, y). */
juce::MouseEvent RightButtonAt(juce::Component& component, float x, float y)
{
    // Position and mouse-down position are the same, with one click and no drag, so the event
    // reads as a plain click. The modifiers carry only the right button, which is what leads to
    // the row menu instead of an ordinary selection.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, { x, y }, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time(), { x, y },
                            juce::Time(), 1, false);
}

// `extra` is appended after the shared attributes, so it should hold only names they don't already
// use. `sliders` replaces the slider set as a whole, which lets a test leave out one required
// attribute.
std::string ListXml(const std::string& extra = "", const std::string& sliders = kSliderAttributes)
{
    return R"(<midiassignmentresultlist title="Assignments" x="0" y="0" w="400" h="200" )" + kListAttributes + " "
           + sliders + " " + extra + "/>";
}

/** A built list over the test manager; parameters 3, 4, 5 and 8 are named "Cutoff",
    "Drive", "Pan" and "Tone", 8 with a unit. */
class ListView : public MidiView
{
public:
    // The names are set before any list is built. The index into mParameters is the parameter id,
    // so k = 0, 1, 2 gives ids 3, 4 and 5. The unit starts with a space because it is later
    // searched for as " dB" within the value text.
    ListView()
    {
        const char* names[] = { "Cutoff", "Drive", "Pan" };
        for (int k = 0; k < 3; ++k)
            mModel.mParameters[3 + k].mName = names[k];
        mModel.mParameters[8].mName = "Tone";
        mModel.mParameters[8].mUnit = " dB";
    }

    // Returns the list by reference, so a gtest ASSERT, which needs a void function, cannot be
    // used in here. A failed build throws with its message instead, and the test ends there. The
    // list belongs to the view's component tree and must not be used after that tree is cleared.
    MidiAssignmentResultList& BuildList(const std::string& extra = "")
    {
        const auto built = Build("", kAssignButton + ListXml(extra));
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& list = Find<MidiAssignmentResultList>("Assignments");
        // Gives the list a real size so that row and column positions can be checked. With rows 20
        // high, y = 45 falls in row 2, as 45 / 20 = 2.
        list.setSize(400, 200);
        return list;
    }

    /** Drive on CC 2 and Cutoff on CC 20 of channel 1, Pan on CC 7 of channel 2. */
    void AssignThree()
    {
        // The arguments are parameter, controller, channel and whether the controller
        // configuration is meant. Pan on the higher channel goes in first and CC 20 before CC 2,
        // so a sorted list cannot be mistaken for insertion order.
        mMidi.SetMIDICCAssigned(5, 7, 1, false);
        mMidi.SetMIDICCAssigned(3, 20, 0, false);
        mMidi.SetMIDICCAssigned(4, 2, 0, false);
    }

    // Writes each row as "parameter@channel/controller" in the order shown, with the channel
    // counted from zero. Pan on CC 7 of the second channel becomes "5@1/7", and a row without an
    // assignment ends in "@-1/-1".
    static Strings Pairs(const MidiAssignmentResultList& list)
    {
        Strings pairs;
        for (const MidiAssignmentRow& row : list.GetRows())
            pairs.push_back(std::to_string(row.mParamId) + "@" + std::to_string(row.mChannel) + "/"
                            + std::to_string(row.mCc));
        return pairs;
    }

    // Asks the current configuration, not the controller one, and checks `found` before using the
    // id. A pair without an assignment therefore gives -1 whatever else the returned info holds.
    std::int32_t ParamAt(std::int32_t cc, std::int32_t ch) const
    {
        const MidiAssignmentInfo info = mMidi.GetAssignmentForCC(cc, ch, false);
        return info.found ? info.paramId : -1;
    }
};

// The first case is complete and expects no error. Each of the others leaves out one slider
// attribute and expects the message that names it.
TEST(MidiAssignmentResultListBuild, RequiredAttributesAndTheAssignButton)
{
    ListView view;
    const std::vector<BuildOutcome> cases = {
        { ListXml(), "" },
        { ListXml("", R"(slider-empty-color="ff000000" slider-fill-color="ff111111" slider-border-color="ff222222"
              slider-border-thickness="1" slider-text-color="ffeeeeee" slider-background-transparency="0.5")"),
          "(slider-margin) required not defined" },
        { ListXml("", R"(slider-margin="2" slider-empty-color="ff000000" slider-fill-color="ff111111"
              slider-border-color="ff222222" slider-border-thickness="1" slider-background-transparency="0.5")"),
          "(slider-text-color) required not defined" },
        { ListXml("", R"(slider-margin="2" slider-empty-color="ff000000" slider-fill-color="ff111111"
              slider-border-color="ff222222" slider-border-thickness="1" slider-text-color="ffeeeeee")"),
          "(slider-background-transparency) required not defined" },
    };
    // The button is put in front of each case, so the dropped attribute is the only reason left
    // for a build to fail.
    ExpectBuildOutcomes(cases, [&](const std::string& xml) { return view.Build("", kAssignButton + xml); });

    // The reverse case: the list has all its attributes but there is no button to find.
    const auto noButton = view.Build("", ListXml());
    EXPECT_NE(noButton.mError.find("Midi Assign From List"), std::string::npos) << noButton.mError;
}

TEST(MidiAssignmentResultListBuild, ColumnsAttributesAndListenersForTheListsLifetime)
{
    ListView view;
    {
        // The mode is switched on with "1" here and with "true" in the controller edit test, so
        // both spellings have to be accepted.
        auto& list = view.BuildList(R"(controller-edit-mode="1")");
        const Strings titles = { "Ch", "CC", "Control", "Min", "Max" };
        // The ratios add up to 1, so the five columns together take the whole width.
        const std::vector<float> widths = { 0.10f, 0.15f, 0.35f, 0.20f, 0.20f };
        // These are JUCE justification flags added together: 36 is 32 + 4, centred both ways, and
        // 33 is 32 + 1, centred vertically at the left edge. Only the parameter name is left
        // aligned.
        const std::vector<int> justifications = { 36, 36, 33, 36, 36 };
        ASSERT_EQ(list.GetColumns().size(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
        {
            EXPECT_EQ(list.GetColumns()[i].mTitle, titles[i]);
            EXPECT_FLOAT_EQ(list.GetColumns()[i].mWidthRatio, widths[i]);
            EXPECT_EQ(list.GetColumns()[i].mJustification, justifications[i]);
        }
        EXPECT_EQ(list.GetListAttributes().mMargin, 2);
        EXPECT_EQ(list.GetListAttributes().mTextColour, 0xffeeeeeeu);
        EXPECT_FLOAT_EQ(list.GetListAttributes().mBackgroundTransparency, 0.5f);
        EXPECT_TRUE(list.IsControllerEditMode());
        EXPECT_EQ(list.GetMaxDragRows(), 128);
        EXPECT_NE(list.GetAssignButton(), nullptr);
        EXPECT_EQ(list.GetBoundParameters().front().mParamId, TestMidiManager::kChangedParam);
        // One list registers exactly once. The count is compared again after the list is
        // destroyed, to show that its destructor takes the registration back.
        EXPECT_EQ(view.mMidi.ListenerCount(), 1u);
    }
    // Destroys the list. The reference to it lived in the inner scope above, so nothing in this
    // test can touch it afterwards.
    view.mRoot.DeleteAllChildren();
    // This has to hold before the notification below, since a listener left behind would be called
    // through a dangling pointer.
    EXPECT_EQ(view.mMidi.ListenerCount(), 0u);
    view.mMidi.NotifyConfigChanged(); // reaches no list that is gone
}

// The header carries the same five titles as the list but aligns "Min" and "Max" to the left, 33
// where the list's own columns have 36. It builds without slider attributes and without the assign
// button.
TEST(MidiAssignmentResultListHeaderBuild, TitlesAndTheirJustification)
{
    ListView view;
    const auto built = view.Build("", R"(<midiassignmentresultlistheader title="Head" x="0" y="0" w="400" h="20" )"
                                          + kListAttributes + "/>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    const auto& columns = view.Find<MidiAssignmentResultListHeader>("Head").GetColumns();
    Strings described;
    for (const auto& column : columns)
        described.push_back(column.mTitle + " " + std::to_string(column.mJustification));
    EXPECT_EQ(described, (Strings { "Ch 36", "CC 36", "Control 33", "Min 33", "Max 33" }));
}

TEST(MidiAssignmentRowText, ColumnsShowTheChannelFromOneAndDashesWhenNone)
{
    // The channel text is the stored value plus one, so 15 reads "16". An assigned controller
    // gives an empty text because the row's editor box shows the number, and controller 0 counts
    // as assigned. Only -1 gives dashes.
    struct Case
    {
        std::int32_t mChannel;
        std::int32_t mCc;
        std::string mChannelText;
        std::string mCcText;
    };
    const std::vector<Case> cases = {
        { 0, 7, "1", "" },
        { 15, 0, "16", "" },
        { -1, -1, "-", "-" },
    };
    for (const Case& c : cases)
    {
        MidiAssignmentRow row;
        row.mChannel = c.mChannel;
        row.mCc = c.mCc;
        EXPECT_EQ(row.GetColumnText(0), c.mChannelText);
        EXPECT_EQ(row.GetColumnText(1), c.mCcText);
        // The range columns give no text of their own, with or without an assignment, as the
        // sliders fill them.
        EXPECT_EQ(row.GetColumnText(3), "");
        EXPECT_EQ(row.GetColumnText(4), "");
    }
    MidiAssignmentRow row;
    // The two indices just outside the valid range of 0 to 4.
    for (const int column : { -1, 5 })
    {
        try
        {
            (void) row.GetColumnText(column);
            // Reached only if no exception came. An exception of another type passes the handler
            // and fails the test as well, so type and message are both pinned down.
            ADD_FAILURE() << "column " << column << " gave a text";
        }
        catch (const Corvell::CException& e)
        {
            EXPECT_NE(std::string(e.what()).find("Out of bound column index in MidiAssignmentResultList"),
                      std::string::npos);
        }
    }
}

TEST(MidiAssignmentResultListRows, RebuildOrdersByChannelThenControllerWithTheirEditors)
{
    ListView view;
    auto& list = view.BuildList();
    // Building the list alone creates no rows. They appear with notifications from the manager.
    EXPECT_TRUE(list.GetRows().empty());
    view.mMidi.NotifyConfigChanged();
    EXPECT_TRUE(list.GetRows().empty()) << "an empty configuration shows no rows";

    view.AssignThree();
    // The arguments are minimum, maximum, controller and channel, so this sets the range of Cutoff
    // on CC 20, which ends up as row 1.
    view.mMidi.SetRange(0.25f, 0.75f, 20, 0, false);
    view.mMidi.NotifyConfigChanged();
    EXPECT_EQ(ListView::Pairs(list), (Strings { "4@0/2", "3@0/20", "5@1/7" }));
    EXPECT_EQ(list.GetCell(0, 0), "1");
    EXPECT_EQ(list.GetCell(2, 0), "2");
    // The cell is blank although the row has a controller, because painting the number here would
    // put it beneath the editor box that already shows it.
    EXPECT_EQ(list.GetCell(1, 1), "");
    EXPECT_EQ(list.GetCell(1, 2), "Cutoff");
    // Refers into the list's row storage, so it is good only until the rows change. Nothing below
    // changes them.
    const MidiAssignmentRow& cutoff = list.GetRows()[1];
    // The tolerance is one step of 1/127, which leaves room for a range held in such steps: the
    // one nearest to 0.25 is 32/127, about 0.252.
    EXPECT_NEAR(cutoff.mMin, 0.25f, 1.0f / 127);
    EXPECT_NEAR(cutoff.mMax, 0.75f, 1.0f / 127);
    ASSERT_NE(cutoff.mCcSelector, nullptr);
    // Editor names carry the parameter id, 3, and not the row index, 1.
    EXPECT_EQ(cutoff.mCcSelector->getName(), "CC_Selector_3");
    EXPECT_EQ(cutoff.mCcSelector->GetText(), "20");
    EXPECT_EQ(cutoff.mChannelSelector->getName(), "Channel_Selector_3");
    EXPECT_EQ(cutoff.mMinSlider->getName(), "Param_3_Min_Slider");
    EXPECT_EQ(cutoff.mMaxSlider->getName(), "Param_3_Max_Slider");
    EXPECT_NEAR(cutoff.mMinSlider->GetValue(), 0.25f, 1.0f / 127);
    // The editors are direct children of the list, so the positions checked below are in the
    // list's own coordinates.
    EXPECT_EQ(cutoff.mMinSlider->getParentComponent(), &list);
    // Row 1 lies one row height (20) down; its sliders sit in the "Min" and "Max" columns
    // inside their margin.
    EXPECT_EQ(cutoff.mMinSlider->getY(), 20);
    // One pixel less than the row height of 20.
    EXPECT_EQ(cutoff.mMinSlider->getHeight(), 19);
    // Column x plus the slider margin of 2. The controller box, checked next, starts at its
    // column's x without a margin.
    EXPECT_EQ(cutoff.mMinSlider->getX(), list.GetColumns()[3].mX + 2);
    EXPECT_EQ(cutoff.mCcSelector->getX(), list.GetColumns()[1].mX);
    EXPECT_EQ(cutoff.mCcSelector->GetTextPart().GetJustification(), juce::Justification::centredLeft);
    EXPECT_EQ(cutoff.mChannelSelector->GetTextPart().GetJustification(), juce::Justification::centredLeft);
    EXPECT_TRUE(cutoff.mChannelSelector->isEnabled());
    EXPECT_TRUE(cutoff.mCcSelector->IsEditable());
}

// A fully transparent colour counts as not set. The box tries text-active-color first, then
// text-color, and keeps its own white if both are transparent.
TEST(MidiAssignmentResultListRows, TheControllerBoxTakesTheListsTextColourElseItsDrawables)
{
    struct Case
    {
        const char* mActive;
        const char* mDrawn;
        std::uint32_t mExpected;
    };
    const std::vector<Case> cases = {
        { "ffffffff", "ff00ff00", 0xffffffffu },
        { "00000000", "ff00ff00", 0xff00ff00u },
        { "00000000", "00000000", 0xffffffffu }, // the box's own default
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mActive) + " " + c.mDrawn);
        ListView view;
        // text-color is not among the shared attributes, so it can be added as an extra without
        // appearing twice.
        std::string xml = ListXml("text-color='" + std::string(c.mDrawn) + "'");
        const std::string active = R"(text-active-color="ffffffff")";
        // Swaps the shared value for the one of the case. If the shared text were spelled
        // differently, find would give npos and replace would throw std::out_of_range, so a
        // mismatch cannot go unnoticed.
        xml.replace(xml.find(active), active.size(), "text-active-color='" + std::string(c.mActive) + "'");
        const auto built = view.Build("", kAssignButton + xml);
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& list = view.Find<MidiAssignmentResultList>("Assignments");
        view.mMidi.SetMIDICCAssigned(4, 2, 0, false);
        view.mMidi.NotifyConfigChanged();
        EXPECT_EQ(list.GetRows().front().mCcSelector->GetTextPart().GetColour().getARGB(), c.mExpected);
    }
}

TEST(MidiAssignmentResultListRows, ControllerEditModeShowsOnlyEditableEntriesAndDeletesNothing)
{
    ListView view;
    auto& list = view.BuildList(R"(controller-edit-mode="true")");
    // The last argument, true, chooses the controller configuration. Parameters 3 and 4 are both
    // assigned there, but only CC 21 is made editable below, so only parameter 4 may get a row.
    view.mMidi.SetMIDICCAssigned(3, 20, 0, true);
    view.mMidi.SetMIDICCAssigned(4, 21, 0, true);
    view.mMidi.SetEditable(true, 21, 0, true);
    view.mMidi.SetMIDICCAssigned(5, 7, 0, false); // the current configuration: not shown
    view.mMidi.NotifyConfigChanged();
    ASSERT_EQ(ListView::Pairs(list), (Strings { "4@0/21" }));
    const MidiAssignmentRow& row = list.GetRows().front();
    // The pair is fixed in this mode: both selectors are disabled, and the text editor inside the
    // controller box is read-only too.
    EXPECT_FALSE(row.mChannelSelector->isEnabled());
    EXPECT_FALSE(row.mCcSelector->isEnabled());
    EXPECT_TRUE(row.mCcSelector->GetEditor().isReadOnly());

    // Select the row first, so that the delete keys have something they could remove.
    list.SelectRow(0);
    // The key counts as handled even though nothing is removed, so it does not travel on to
    // another component.
    EXPECT_TRUE(list.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_TRUE(list.keyPressed(juce::KeyPress(juce::KeyPress::backspaceKey)));
    EXPECT_EQ(ListView::Pairs(list), (Strings { "4@0/21" }));
    EXPECT_TRUE(view.mMidi.GetConfig(true).IsAssigned(21, 0));
    // Delete stays in the menu but is disabled, which keeps the numbering of the entries. Mode and
    // parameter can still be changed.
    EXPECT_EQ(DescribeMenu(list.BuildRowMenu(0)),
              (Strings { "1 Absolute ticked", "2 Relative", "3 Delete disabled", "4 Change Parameter" }));

    // Notifications of the current configuration do not reach a controller list.
    view.mMidi.SetMIDICCAssigned(8, 9, 0, false);
    EXPECT_EQ(ListView::Pairs(list), (Strings { "4@0/21" }));
    // In a list of the current configuration this call would add the row "8@-1/-1". Here the rows
    // have to stay as they are.
    view.mMidi.SelectParamForMidiLearn(8, false);
    EXPECT_EQ(ListView::Pairs(list), (Strings { "4@0/21" }));
}

TEST(MidiAssignmentResultListEditors, TypedControllerNumbersAreClampedAndMoveTheAssignmentWithItsRange)
{
    struct Case
    {
        std::string mTyped;
        std::int32_t mCc;
    };
    // Input is brought into 0 to 127: 300 becomes 127 and an empty text becomes 0. None of the
    // results is 2, the starting controller, so the old pair has to be free in each case.
    const std::vector<Case> cases = { { "300", 127 }, { "", 0 }, { "45", 45 }, { "20", 20 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("typed '" + c.mTyped + "'");
        ListView view;
        auto& list = view.BuildList();
        view.mMidi.SetMIDICCAssigned(4, 2, 0, false);
        view.mMidi.SetRange(0.25f, 0.75f, 2, 0, false);
        view.mMidi.NotifyConfigChanged();
        // A plain pointer to an editor owned by its row. It is used only before the message loop
        // runs, because the rebuild can replace the editor, and the checks after it fetch the row
        // again.
        MidiAssignementCC* box = list.GetRows().front().mCcSelector.get();
        // The false suppresses the change message, so the text is applied by the Return key call
        // below and not by setting it.
        box->GetEditor().setText(c.mTyped, false);
        box->textEditorReturnKeyPressed(box->GetEditor());
        EXPECT_EQ(box->GetLastAppliedText(), std::to_string(c.mCc));
        EXPECT_EQ(view.ParamAt(c.mCc, 0), 4);
        // The edit is a move and not a copy, so the original pair must be empty afterwards.
        EXPECT_EQ(view.ParamAt(2, 0), -1);
        const MidiAssignmentInfo moved = view.mMidi.GetAssignmentForCC(c.mCc, 0, false);
        EXPECT_NEAR(moved.min, 0.25f, 1.0f / 127) << "the moved assignment keeps its range";
        EXPECT_NEAR(moved.max, 0.75f, 1.0f / 127);

        // The row is rebuilt on the next tick, once the editor finished its edit.
        EXPECT_TRUE(list.HasPendingRowUpdate());
        // Runs the message loop so that the pending update can take place. Without it the row
        // would still wait.
        RunMessagesFor(120);
        EXPECT_FALSE(list.HasPendingRowUpdate());
        EXPECT_EQ(ListView::Pairs(list), (Strings { "4@0/" + std::to_string(c.mCc) }));
        EXPECT_EQ(list.GetRows().front().mCcSelector->GetText(), std::to_string(c.mCc));
    }
}

TEST(MidiAssignmentResultListEditors, MovingOntoAnotherParametersPairRemovesThatAssignmentFirst)
{
    ListView view;
    auto& list = view.BuildList();
    view.AssignThree();
    view.mMidi.NotifyConfigChanged();
    MidiAssignementCC* drive = list.GetRows()[0].mCcSelector.get();
    drive->GetEditor().setText("20", false);
    // Losing the focus applies the text just as Return does. CC 20 on channel 0 belongs to Cutoff,
    // so Drive can take it only once Cutoff has been removed.
    drive->textEditorFocusLost(drive->GetEditor());
    EXPECT_EQ(view.ParamAt(20, 0), 4);
    EXPECT_EQ(view.mMidi.FindAssignmentsOfParam(3, false, false).size(), 0u);

    // Escape brings back the last applied text.
    drive->GetEditor().setText("99", false);
    // The text returns to "20", the value applied a moment ago, and not to 2, with which the row
    // was built. The box is still valid here because no message loop has run since the edit.
    drive->textEditorEscapeKeyPressed(drive->GetEditor());
    EXPECT_EQ(drive->GetText(), "20");
    EXPECT_EQ(view.ParamAt(99, 0), -1);
}

TEST(MidiAssignmentResultListEditors, AnEditorWhoseAssignmentWentMovesNothing)
{
    // Needed because this test creates components without the ListView fixture. It is declared
    // first and so destroyed last, after both editors.
    juce::ScopedJuceInitialiser_GUI juce;
    TestMidiManager midi;
    // The row's assignment at (30, channel 1) was removed while its editors were busy.
    MidiAssignementCC box(4, &midi, 30, 0, false);
    // The manager has nothing at the pair the box was made for. Applying has to stop there: going
    // on with the lookup's empty result would register an assignment for parameter -1.
    box.ApplyCC(5);
    MidiAssignementChannel channel(4, &midi, 30, 0, false);
    channel.ApplyChannel(3);
    EXPECT_FALSE(midi.GetConfig(false).IsAssigned(5, 0)) << "no placeholder of parameter -1";
    EXPECT_FALSE(midi.GetConfig(false).IsAssigned(30, 3));
    // A move that did not happen leaves the box on its old controller, not on the 5 that was asked
    // for.
    EXPECT_EQ(box.GetCc(), 30);
}

TEST(MidiAssignmentResultListEditors, TheChannelMenuOffersSixteenChannels)
{
    ListView view;
    auto& list = view.BuildList();
    view.mMidi.SetMIDICCAssigned(4, 2, 0, false);
    view.mMidi.NotifyConfigChanged();
    Strings shown;
    // Records the menu and answers with item 5. Items count from 1 and channels from 0, so the
    // assignment should move to channel 4.
    ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, auto done) {
        shown = DescribeMenu(menu);
        done(5);
    });
    MidiAssignementChannel& selector = *list.GetRows().front().mChannelSelector;
    selector.mouseUp(MouseAt(selector, 2.0f, 2.0f));
    ASSERT_EQ(shown.size(), 16u);
    // The tick marks the channel the row has when the menu opens, 0, which is shown as 1.
    EXPECT_EQ(shown.front(), "1 1 ticked");
    EXPECT_EQ(shown.back(), "16 16");
    EXPECT_EQ(view.ParamAt(2, 4), 4);
    EXPECT_EQ(view.ParamAt(2, 0), -1);
}

// Parameter 8 is used because it has a unit, which the slider text must contain.
TEST(MidiAssignmentResultListEditors, RangeSlidersQuantiseAndKeepAnInvertedRange)
{
    ListView view;
    auto& list = view.BuildList();
    view.mMidi.SetMIDICCAssigned(8, 2, 0, false);
    view.mMidi.NotifyConfigChanged();
    const MidiAssignmentRow& row = list.GetRows().front();
    // 0.5 * 127 = 63.5, which becomes step 64, so the slider ends at 64/127, about 0.504.
    row.mMaxSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(row.mMaxSlider->GetValue(), 64.0f / 127.0f) << "63.5 steps round away from zero";
    // 0.9 * 127 = 114.3, which becomes step 114. That lies above the maximum of 64, and neither
    // end is pushed to meet the other, so a range may run backwards.
    row.mMinSlider->SetValue(0.9f);
    const MidiAssignmentInfo info = view.mMidi.GetAssignmentForCC(2, 0, false);
    EXPECT_NEAR(info.min, 114.0f / 127.0f, 1e-6f);
    EXPECT_NEAR(info.max, 64.0f / 127.0f, 1e-6f);
    EXPECT_GT(info.min, info.max);
    // The text is the parameter's own value text with its unit.
    EXPECT_EQ(row.mMinSlider->GetText(), row.mMinSlider->GetValueText());
    EXPECT_NE(row.mMinSlider->GetText().find(" dB"), std::string::npos) << row.mMinSlider->GetText();

    // A range set elsewhere reaches the row and its sliders.
    view.mMidi.SetRange(0.0f, 1.0f, 2, 0, false);
    // The range is updated in place: `row` and its sliders, taken before the change, are still
    // used below, so this notification must not rebuild the rows.
    EXPECT_FLOAT_EQ(list.GetRows().front().mMin, 0.0f);
    EXPECT_FLOAT_EQ(row.mMinSlider->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(row.mMaxSlider->GetValue(), 1.0f);
    // Values outside 0 to 1 are brought to the nearest end.
    EXPECT_FLOAT_EQ(MidiMinMaxSlider::Quantise(-0.2f), 0.0f);
    EXPECT_FLOAT_EQ(MidiMinMaxSlider::Quantise(1.7f), 1.0f);
}

TEST(MidiAssignmentResultListLearn, ALearnTargetWithoutAssignmentGetsARowUntilTheListHides)
{
    ListView view;
    auto& list = view.BuildList();
    view.mMidi.SetMIDICCAssigned(4, 2, 0, false);
    view.mMidi.NotifyConfigChanged();

    view.mMidi.SelectParamForMidiLearn(8, false);
    // The learn target comes after the assigned rows, with -1 for channel and controller until an
    // assignment exists.
    ASSERT_EQ(ListView::Pairs(list), (Strings { "4@0/2", "8@-1/-1" }));
    EXPECT_EQ(list.GetCell(1, 0), "-");
    EXPECT_EQ(list.GetCell(1, 1), "-");
    EXPECT_EQ(list.GetCell(1, 2), "Tone");
    // The new row is selected at once, replacing whatever was selected before.
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int> { 1 }));

    // Learning an assigned parameter selects its row and drops the pending one.
    view.mMidi.SelectParamForMidiLearn(4, false);
    EXPECT_EQ(ListView::Pairs(list), (Strings { "4@0/2" }));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int> { 0 }));

    view.mMidi.SelectParamForMidiLearn(8, false);
    // Hiding the list also ends learning: the pending row, the learn state, the target and the
    // selection all go, while the real assignment stays.
    list.PropagateShownState(false);
    EXPECT_EQ(ListView::Pairs(list), (Strings { "4@0/2" }));
    EXPECT_FALSE(view.mMidi.mLearn);
    EXPECT_EQ(view.mMidi.mTarget, -1);
    EXPECT_TRUE(list.GetSelectedRows().empty());
}

TEST(MidiAssignmentResultListLearn, ARemovedAssignmentKeepsItsRowWithDashesUntilTheListHides)
{
    ListView view;
    auto& list = view.BuildList();
    view.AssignThree();
    view.mMidi.NotifyConfigChanged();
    // A controller of -1 removes the parameter's assignment. The row keeps its place between the
    // other two and is not sorted again by its new values of -1.
    view.mMidi.SetMIDICCAssigned(3, -1, -1, false);
    ASSERT_EQ(ListView::Pairs(list), (Strings { "4@0/2", "3@-1/-1", "5@1/7" }));
    const MidiAssignmentRow& removed = list.GetRows()[1];
    EXPECT_TRUE(removed.mUnassigned);
    // A row without an assignment has no editors, so code that walks the rows has to expect null
    // pointers here. The name is still available, as it depends only on the parameter id.
    EXPECT_EQ(removed.mMinSlider, nullptr);
    EXPECT_EQ(removed.mCcSelector, nullptr);
    EXPECT_EQ(list.GetCell(1, 2), "Cutoff");

    view.mMidi.SelectParamForMidiLearn(5, false);
    EXPECT_EQ(ListView::Pairs(list).size(), 3u) << "a learn change keeps the removed row";
    list.PropagateShownState(false);
    // Hiding removes the dashed row and leaves the two that still have an assignment.
    EXPECT_EQ(ListView::Pairs(list), (Strings { "4@0/2", "5@1/7" }));
}

// A typed controller number rebuilds its row on the next tick; whatever reshapes the rows
// before that tick shows the moved assignment, never a row of dashes.
TEST(MidiAssignmentResultListLearn, ARowWaitingForItsTickShowsItsAssignmentWhenRowsChangeFirst)
{
    // `mThen` is what happens between the typed number and its tick, and `mRows` is what the list
    // must show right after it, without the message loop running.
    struct Case
    {
        const char* mName;
        std::function<void(ListView&, MidiAssignmentResultList&)> mThen;
        Strings mRows;
    };
    // The row for parameter 4 stays first although its controller went from 2 to 45, above the 20
    // of the next row. It is refreshed in its place, not sorted again.
    const std::vector<Case> cases = {
        { "a widget clicked in learn mode",
          [](ListView& view, MidiAssignmentResultList&) { view.mMidi.SelectParamForMidiLearn(8, false); },
          { "4@0/45", "3@0/20", "8@-1/-1" } },
        { "the list hidden", [](ListView&, MidiAssignmentResultList& list) { list.PropagateShownState(false); },
          { "4@0/45", "3@0/20" } },
        { "a preset loaded", [](ListView&, MidiAssignmentResultList& list) { list.OnPresetLoaded(); },
          { "4@0/45", "3@0/20" } },
        { "another row deleted",
          [](ListView&, MidiAssignmentResultList& list) {
              // Deletes row 1, parameter 3, while row 0 is still waiting for its update.
              list.SetSelection({ 1 }, false);
              list.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey));
          },
          { "4@0/45" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ListView view;
        auto& list = view.BuildList();
        view.mMidi.SetMIDICCAssigned(4, 2, 0, false);
        view.mMidi.SetMIDICCAssigned(3, 20, 0, false);
        view.mMidi.NotifyConfigChanged();
        MidiAssignementCC* box = list.GetRows().front().mCcSelector.get();
        box->GetEditor().setText("45", false);
        box->textEditorReturnKeyPressed(box->GetEditor());
        // Confirms that the tick has not run yet; otherwise the case would not test the order it
        // is meant to test.
        ASSERT_TRUE(list.HasPendingRowUpdate());
        c.mThen(view, list);
        EXPECT_EQ(ListView::Pairs(list), c.mRows);
        EXPECT_EQ(list.GetCell(0, 1), "") << "the controller box shows the number";
        // The waiting row has to come back with a live editor, which sets it apart from a row that
        // lost its assignment.
        ASSERT_NE(list.GetRows().front().mCcSelector, nullptr);
        EXPECT_EQ(list.GetRows().front().mCcSelector->GetText(), "45");
        EXPECT_EQ(view.ParamAt(45, 0), 4);
    }
}

TEST(MidiAssignmentResultListLearn, AnAssignmentMadeByLearningAddsItsRowAndSelectsIt)
{
    ListView view;
    auto& list = view.BuildList();
    view.mMidi.SetMIDICCAssigned(4, 2, 0, false);
    view.mMidi.NotifyConfigChanged();
    // No NotifyConfigChanged follows, so the row has to come from the notification of this
    // assignment alone.
    view.mMidi.SetMIDICCAssigned(5, 7, 1, false);
    EXPECT_EQ(ListView::Pairs(list), (Strings { "4@0/2", "5@1/7" }));
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int> { 1 }));
    // The row is added immediately. Waiting for a tick is needed only where an editor is still in
    // the middle of its own edit.
    EXPECT_FALSE(list.HasPendingRowUpdate());
}

TEST(MidiAssignmentResultListMenu, EntriesFollowTheRowAndTheSelection)
{
    ListView view;
    auto& list = view.BuildList();
    view.AssignThree();
    // Makes Pan, which becomes row 2, relative while the other two rows stay absolute.
    view.mMidi.SetRelative(true, 7, 1, false);
    view.mMidi.NotifyConfigChanged();
    list.SetSelection({ 0 }, false);
    EXPECT_EQ(DescribeMenu(list.BuildRowMenu(0)),
              (Strings { "1 Absolute ticked", "2 Relative", "3 Delete", "4 Change Parameter" }));
    // With two rows selected "Change Parameter" is left out, since one parameter cannot serve
    // both. The tick follows the row the menu belongs to, row 2, although row 0 is absolute.
    list.SetSelection({ 0, 2 }, false);
    EXPECT_EQ(DescribeMenu(list.BuildRowMenu(2)), (Strings { "1 Absolute", "2 Relative ticked", "3 Delete" }));

    // The mode goes to all selected rows, 0 and 2, and not just to the row of the menu. Row 1 on
    // CC 20 is unselected and must stay absolute.
    list.ApplyRowMenuItem(2, MidiAssignmentResultList::kMenuRelative);
    EXPECT_TRUE(view.mMidi.GetConfig(false).IsRelative(2, 0));
    EXPECT_TRUE(view.mMidi.GetConfig(false).IsRelative(7, 1));
    EXPECT_FALSE(view.mMidi.GetConfig(false).IsRelative(20, 0));
    list.ApplyRowMenuItem(0, MidiAssignmentResultList::kMenuAbsolute);
    EXPECT_FALSE(view.mMidi.GetConfig(false).IsRelative(2, 0));
}

TEST(MidiAssignmentResultListMenu, ARightClickOnASelectedRowKeepsTheSelectionForTheMenu)
{
    ListView view;
    auto& list = view.BuildList();
    view.AssignThree();
    view.mMidi.NotifyConfigChanged();
    list.SetSelection({ 0, 2 }, false);
    Strings shown;
    // Answers with Delete while the click is being handled, so the checks below already see the
    // result.
    ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, auto done) {
        shown = DescribeMenu(menu);
        done(MidiAssignmentResultList::kMenuDelete);
    });
    // y = 45 lies in row 2, which spans 40 to 59. If the click reduced the selection to that row,
    // the menu would show a fourth entry and only Pan would be deleted.
    list.mouseUp(RightButtonAt(list, 50.0f, 45.0f));
    EXPECT_EQ(shown, (Strings { "1 Absolute ticked", "2 Relative", "3 Delete" })) << "two rows stay selected";
    EXPECT_EQ(ListView::Pairs(list), (Strings { "3@0/20" }));
    EXPECT_EQ(view.ParamAt(2, 0), -1);
    EXPECT_EQ(view.ParamAt(7, 1), -1);
    EXPECT_EQ(view.ParamAt(20, 0), 3);
}

TEST(MidiAssignmentResultListKeys, DeleteRemovesExactlyTheSelectedRowsAndCtrlATogglesAll)
{
    ListView view;
    auto& list = view.BuildList();
    view.AssignThree();
    view.mMidi.SetMIDICCAssigned(8, 9, 3, false);
    view.mMidi.NotifyConfigChanged();
    ASSERT_EQ(ListView::Pairs(list), (Strings { "4@0/2", "3@0/20", "5@1/7", "8@3/9" }));

    // JUCE's commandModifier is Ctrl on Windows and Linux and Cmd on macOS, so the test holds on
    // all three.
    const juce::KeyPress ctrlA('a', juce::ModifierKeys::commandModifier, 'a');
    list.SetSelection({ 1 }, false);
    // From a partial selection the key selects all four rows. Pressed again, with everything
    // selected, it clears the selection.
    EXPECT_TRUE(list.keyPressed(ctrlA));
    EXPECT_EQ(list.GetSelectedRows().size(), 4u);
    EXPECT_TRUE(list.keyPressed(ctrlA));
    EXPECT_TRUE(list.GetSelectedRows().empty());

    // Rows 1 and 2 go; rows after a removed one must not shift into its place first.
    list.SetSelection({ 2, 1 }, false);
    // The list holds parameters 4, 3, 5 and 8. Were row 1 removed at once, index 2 would already
    // mean parameter 8 and the wrong assignment would go. The selection is passed as 2, 1, so the
    // outcome may not depend on its order either.
    EXPECT_TRUE(list.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    // Rows deleted by key disappear at once and leave no dashes, unlike an assignment that was
    // removed through the manager.
    EXPECT_EQ(ListView::Pairs(list), (Strings { "4@0/2", "8@3/9" }));
    EXPECT_EQ(view.ParamAt(20, 0), -1);
    EXPECT_EQ(view.ParamAt(7, 1), -1);
    EXPECT_EQ(view.ParamAt(2, 0), 4);
    EXPECT_EQ(view.ParamAt(9, 3), 8);

    list.SetSelection({ 0 }, false);
    // Escape clears the selection only. The assignments are not touched.
    list.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_TRUE(list.GetSelectedRows().empty());
}

TEST(MidiAssignmentResultListChooser, ChangeParameterOffersOnlyAssignableParameters)
{
    ListView view;
    // Parameter 5 is in the preset's ids below but cannot be assigned, so the menu has to skip it.
    // That leaves 3 as item 1 and 8 as item 2.
    view.mModel.mParameters[5].mMidiAssignable = false;
    view.mPresets.mIds = { 3, 5, 8 };
    view.mModel.mParameters[8].mMidiPrefixName = "2 Amp ";
    auto& list = view.BuildList();
    view.mMidi.SetMIDICCAssigned(4, 2, 0, false);
    view.mMidi.SetMIDICCAssigned(3, 20, 0, false);
    view.mMidi.NotifyConfigChanged();
    list.SetSelection({ 0 }, false);
    Strings shown;
    ScopedMenuRunner runner([&](juce::PopupMenu menu, const juce::PopupMenu::Options&, auto done) {
        shown = DescribeMenu(menu);
        done(2); // "Tone"
    });
    list.ApplyRowMenuItem(0, MidiAssignmentResultList::kMenuChangeParameter);
    EXPECT_EQ(shown, (Strings { "1 Cutoff", "2 2 Amp Tone" })) << "the descriptor's prefix, then the title";
    // CC 2 keeps its place and changes its parameter from 4 to 8. Parameter 4 is then left without
    // any assignment.
    EXPECT_EQ(view.ParamAt(2, 0), 8);
    EXPECT_TRUE(view.mMidi.FindAssignmentsOfParam(4, false, false).empty());
    // The row follows on a later tick, as it does after a typed controller number.
    RunMessagesFor(120);
    EXPECT_EQ(ListView::Pairs(list), (Strings { "8@0/2", "3@0/20" }));

    // Choosing a parameter that another row shows takes that row away.
    list.SetSelection({ 0 }, false);
    // Item 1 is Cutoff, which already has CC 20. This runner takes over while the first one is
    // still in scope, and being declared later it is destroyed first.
    ScopedMenuRunner cutoff([&](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) { done(1); });
    list.ApplyRowMenuItem(0, MidiAssignmentResultList::kMenuChangeParameter);
    RunMessagesFor(120);
    // Cutoff now sits on CC 2 and has given up CC 20, so a parameter chosen here does not end up
    // with two controllers.
    EXPECT_EQ(view.ParamAt(2, 0), 3);
    EXPECT_EQ(view.ParamAt(20, 0), -1);
    // Tone lost its controller: its row shows dashes until the list hides.
    EXPECT_EQ(ListView::Pairs(list), (Strings { "8@-1/-1", "3@0/2" }));
}

// The host rescans its MIDI mapping on each notification: a move tells it once, at the end;
// a parameter swap on a kept pair tells it nothing; each deleted row tells it.
TEST(MidiAssignmentResultListHost, EachEditTellsTheHostOnlyWhenItsPairsChanged)
{
    // `mCalls` is the exact sequence the manager records, each entry being parameter, controller,
    // channel and whether the host is told. A controller of -1 is a removal.
    struct Case
    {
        const char* mName;
        std::function<void(ListView&, MidiAssignmentResultList&)> mEdit;
        Strings mCalls;
    };
    const std::vector<Case> cases = {
        { "change parameter",
          [](ListView&, MidiAssignmentResultList& list) {
              // The preset offers parameters 3 and 8, so item 2 is Tone. Parameter 4 is taken off
              // first and 8 is then put on the same pair, both quietly.
              list.SetSelection({ 0 }, false);
              ScopedMenuRunner runner([](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) { done(2); });
              list.ApplyRowMenuItem(0, MidiAssignmentResultList::kMenuChangeParameter); // Drive -> Tone
          },
          { "4 -1 0 quiet", "8 2 0 quiet" } },
        { "change to a parameter another row shows",
          [](ListView&, MidiAssignmentResultList& list) {
              // Item 1 is Cutoff, which still holds CC 20. It is released first, then Drive, and
              // only then does Cutoff get CC 2, so no step meets a pair or a parameter that is
              // still taken.
              list.SetSelection({ 0 }, false);
              ScopedMenuRunner runner([](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) { done(1); });
              list.ApplyRowMenuItem(0, MidiAssignmentResultList::kMenuChangeParameter); // Drive -> Cutoff
          },
          { "3 -1 0 quiet", "4 -1 0 quiet", "3 2 0 quiet" } },
        { "typed controller onto another parameter's pair",
          [](ListView&, MidiAssignmentResultList& list) {
              // Cutoff is removed from CC 20, Drive is lifted from CC 2 and then placed on CC 20.
              // Only the last call notifies, so the host never scans a half-finished move.
              MidiAssignementCC& box = *list.GetRows()[0].mCcSelector;
              box.GetEditor().setText("20", false);
              box.textEditorReturnKeyPressed(box.GetEditor());
          },
          { "3 -1 -1 quiet", "4 -1 -1 quiet", "4 20 0 notify" } },
        { "channel menu",
          [](ListView&, MidiAssignmentResultList& list) {
              // Item 4 is channel 3 counted from zero. No other parameter is on that pair, so the
              // move takes two calls instead of three.
              ScopedMenuRunner runner([](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) { done(4); });
              MidiAssignementChannel& selector = *list.GetRows()[0].mChannelSelector;
              selector.mouseUp(MouseAt(selector, 2.0f, 2.0f));
          },
          { "4 -1 -1 quiet", "4 2 3 notify" } },
        { "delete two rows",
          [](ListView&, MidiAssignmentResultList& list) {
              // Two deletions give two notifications, each with the channel of its own row, 0 and
              // 1.
              list.SetSelection({ 1, 2 }, false);
              list.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey));
          },
          { "3 -1 0 notify", "5 -1 1 notify" } },
        { "row menu delete",
          [](ListView&, MidiAssignmentResultList& list) {
              // Deleting through the menu makes the same kind of call as the Delete key.
              list.SetSelection({ 2 }, false);
              list.ApplyRowMenuItem(2, MidiAssignmentResultList::kMenuDelete);
          },
          { "5 -1 1 notify" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ListView view;
        view.mPresets.mIds = { 3, 8 };
        auto& list = view.BuildList();
        view.AssignThree();
        view.mMidi.NotifyConfigChanged();
        ASSERT_EQ(ListView::Pairs(list), (Strings { "4@0/2", "3@0/20", "5@1/7" }));
        // Drops the calls made while setting up, so that only those of the edit are compared.
        view.mMidi.mHostCalls.clear();
        c.mEdit(view, list);
        EXPECT_EQ(view.mMidi.mHostCalls, c.mCalls);
    }
}

TEST(MidiAssignmentResultListChooser, TheAssignButtonMakesTheChosenParameterTheLearnTarget)
{
    ListView view;
    view.mPresets.mIds = { 3, 8 };
    auto& list = view.BuildList();
    // Captured by reference, so the same runner can choose an entry first and later act as a
    // dismissed menu.
    int answer = 2;
    ScopedMenuRunner runner([&](juce::PopupMenu, const juce::PopupMenu::Options&, auto done) { done(answer); });
    Button* button = list.GetAssignButton();
    ASSERT_NE(button, nullptr);
    const juce::MouseEvent click = MouseAt(*button);
    // Calls the list's click handler directly, with the button as the clicked component. Item 2 of
    // parameters 3 and 8 makes 8 the learn target.
    list.onSmartComponentClicked(button, click);
    EXPECT_EQ(view.mMidi.mTarget, 8);
    EXPECT_EQ(ListView::Pairs(list), (Strings { "8@-1/-1" }));

    answer = 0; // dismissed
    // JUCE reports a dismissed menu as 0. That must not be taken for a choice, so the earlier
    // target stays.
    list.onSmartComponentClicked(button, click);
    EXPECT_EQ(view.mMidi.mTarget, 8);

    // The list keeps only a plain pointer to the button and has to clear it when told of the
    // deletion. The button still exists here; just the message is sent.
    list.onSmartComponentDeleted(button);
    EXPECT_EQ(list.GetAssignButton(), nullptr);
}

} // namespace
