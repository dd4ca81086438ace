/*
 * Plays a copy and paste by clicking a row of icons tied to a copyselector. The first click picks
 * the source, writes the selection and chosen flags and emits TrigCopy; the next one picks the
 * target, opens an undo transaction and emits TrigPaste. Whoever does the paste answers through
 * the PasteDone slot, which closes the transaction and returns the selector to idle. The tests
 * stand in for that answer, delay it or leave it out. Configuration errors are checked last.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"
#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"
#include "tests/support/RunMessages.h"

#include "jucecorvelllib/src/actions/CopySelector.h"
#include "jucecorvelllib/src/graphics/CopyIcon.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ADrawable;
using Corvell::JuceCorvellLib::CopyIcon;
using Corvell::JuceCorvellLib::CopySelector;

// Four icons: selection 10, chosen flags 11 to 14, group flags 15 to 18.
constexpr std::int32_t kSelection = 10, kFirstChosen = 11, kFirstGroup = 15;

// Icon indices count from 1, as do the digits in the fixture's helpers. The component "plain" is
// no CopyIcon and exists for the error case that names it.
const std::string kIcons = R"(
    <copyicon title="c1" index="1" x="0" y="0" w="20" h="20"/>
    <copyicon title="c2" index="2" x="20" y="0" w="20" h="20"/>
    <copyicon title="c3" index="3" x="40" y="0" w="20" h="20"/>
    <copyicon title="c4" index="4" x="60" y="0" w="20" h="20"/>
    <smartcomponent title="plain" x="0" y="30" w="20" h="20"/>)";

std::string Params()
{
    std::string xml;
    // The selector tells its parameters apart by order: the selection, four chosen flags, then
    // four group flags, nine in all, which agrees with nb-components="4".
    for (std::int32_t id = kSelection; id < kFirstGroup + 4; ++id)
        xml += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
    return xml;
}

const std::string kComponents =
    R"(<component name="c1"/><component name="c2"/><component name="c3"/><component name="c4"/>)";

struct Fixture
{
    explicit Fixture(const std::string& attributes = "", std::size_t selectionNames = 5, bool undo = true)
    {
        // The number of names sets the steps of the selection parameter: five names make four
        // steps, so icon 3 is written as 3 / 4 = 0.75.
        view.mModel.AddValue(kSelection, "selection", 0.0f, 0.0f, std::vector<std::string>(selectionNames, "n"));
        for (std::int32_t id = kFirstChosen; id < kFirstGroup + 4; ++id)
            view.mModel.AddValue(id, "flag", 0.0f);
        // The undo history is attached before the build and only on request, so that a view
        // without one can be tested too.
        if (undo)
            view.UseUndo();
        const ViewBuildResult built = view.Build(
            kIcons, "<copyselector title=\"cs\" nb-components=\"4\" " + attributes + ">" + Params() + kComponents
                        + "</copyselector>");
        if (built.Failed())
            throw std::runtime_error(built.mError);
        signals = std::make_unique<SignalRecorder>(Selector(), std::vector<std::string> { "TrigCopy", "TrigPaste" });
    }

    CopySelector& Selector() { return view.Find<CopySelector>("cs"); }
    CopyIcon& Icon(int index)
    {
        return dynamic_cast<CopyIcon&>(*view.mBuilder.FindComponent("c" + std::to_string(index)));
    }
    /** A click of the mouse on icon `index`. */
    void Click(int index)
    {
        CopyIcon& icon = Icon(index);
        // Press and release hit the same point inside the 20 by 20 icon. The handlers are called
        // directly, so the click also works on an icon that is hidden.
        icon.mouseDown(MouseAt(icon, 5.0f, 5.0f));
        icon.mouseUp(MouseAt(icon, 5.0f, 5.0f));
    }
    // A failing ASSERT leaves only this helper, not the test that called it.
    void PasteDone() { ASSERT_TRUE(RunSlot(Selector(), "PasteDone")); }
    float Value(std::int32_t id) { return view.mModel.mParameters[id].mValue; }
    /** The chosen flags 1 to 4, e.g. "0100". */
    std::string Chosen()
    {
        std::string flags;
        for (std::int32_t id = kFirstChosen; id < kFirstChosen + 4; ++id)
            flags += Value(id) > 0.5f ? '1' : '0';
        return flags;
    }
    /** The texts of icons 1 to 4, joined by "|". */
    std::string Texts()
    {
        std::string texts;
        for (int k = 1; k <= 4; ++k)
            texts += (k > 1 ? "|" : "") + static_cast<const ADrawable&>(Icon(k)).GetText();
        return texts;
    }
    /** Which icons flash, e.g. "13". */
    std::string Flashing()
    {
        std::string flashing;
        for (int k = 1; k <= 4; ++k)
            if (Icon(k).IsFlashing())
                flashing += std::to_string(k);
        return flashing;
    }
    void EndFlashes()
    {
        // Flashes are advanced by hand instead of by waiting. The limit of 1000 ticks keeps a
        // flash that never ends from hanging the test.
        for (int k = 1; k <= 4; ++k)
            for (int tick = 0; tick < 1000 && Icon(k).IsFlashing(); ++tick)
                Icon(k).AdvanceFlash();
    }
    // Sends the change as the host would. Component 1 has its group flag at id 15, component 4 at
    // 18.
    void SetGroup(int component, float value) { view.mModel.HostChange(kFirstGroup + component - 1, value); }

    // Shuts the toolkit down with the fixture: the paste timeout's timer thread stops with it.
    juce::ScopedJuceInitialiser_GUI juce;
    // Members are destroyed from the bottom up: first the recorder, then the view with the
    // selector it listens to, and the toolkit last.
    PresetActionsView view;
    std::unique_ptr<SignalRecorder> signals;
};

/** The history's labels that start with `prefix`, joined by "|". */
std::string Labels(const RecordingUndoSystem& undo, const std::string& prefix)
{
    std::string labels;
    for (const RecordingUndoSystem::Entry& entry : undo.mEntries)
        if (entry.mLabel.starts_with(prefix))
            labels += (labels.empty() ? "" : "|") + entry.mLabel;
    return labels;
}

const std::string kTexts = R"(copy-text="Copy" copied-text="Copied" paste-text="Paste")";

TEST(CopySelectorTest, TheFirstClickPicksTheSourceAndPublishesIt)
{
    // Three names give two steps, so icon 4 would be 4 / 2 and is held at 1. A single name gives
    // no steps at all, and the value stays 0 instead of coming from a division by zero.
    const struct
    {
        std::size_t mNames;
        int mIcon;
        float mSelection;
    } cases[] = { { 5, 3, 0.75f }, { 5, 2, 0.5f }, { 1, 3, 0.0f }, { 3, 4, 1.0f } };
    for (const auto& c : cases)
    {
        Fixture f(kTexts, c.mNames);
        EXPECT_EQ(f.Texts(), "Copy|Copy|Copy|Copy");
        f.Click(c.mIcon);
        EXPECT_FLOAT_EQ(f.Value(kSelection), c.mSelection) << c.mNames << " names, icon " << c.mIcon;
        EXPECT_EQ(f.signals->Take(), std::vector<std::string> { "TrigCopy()" });
        EXPECT_EQ(f.Selector().GetState(), CopySelector::CopyPending);
        EXPECT_EQ(f.Selector().GetSelectedIndex(), static_cast<std::uint32_t>(c.mIcon));
    }

    Fixture f(kTexts);
    f.Click(2);
    EXPECT_EQ(f.Chosen(), "0100");
    EXPECT_EQ(f.Texts(), "Paste|Copied|Paste|Paste");
    EXPECT_EQ(f.Flashing(), "2");
    EXPECT_EQ(f.Icon(1).GetState(), CopyIcon::PastePossible);
    // Each write is one gesture of its own, as a host needs it.
    const auto& events = f.view.mModel.mEvents;
    EXPECT_NE(std::find(events.begin(), events.end(), "begin 12"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "end 12"), events.end());
}

TEST(CopySelectorTest, TheSecondClickPastesInOneTransactionAndPasteDoneEndsIt)
{
    Fixture f(kTexts + R"( transaction_name="Paste Envelope @")");
    f.Click(1);
    // The source still flashes from the copy. Ending that here makes the later reading of Flashing
    // show the target alone.
    f.EndFlashes();
    f.signals->Take();
    f.Click(2);
    EXPECT_EQ(f.signals->Take(), std::vector<std::string> { "TrigPaste()" });
    // The transaction stays open after the click, so that the writes of whoever answers TrigPaste
    // fall into the same undo step.
    EXPECT_TRUE(f.view.mUndo.mInTransaction);
    EXPECT_EQ(f.view.mUndo.mTransactionName, "Paste Envelope 2");
    // The chosen flag has moved from the source, icon 1, to the target, icon 2.
    EXPECT_EQ(f.Chosen(), "0100");

    f.PasteDone();
    EXPECT_FALSE(f.view.mUndo.mInTransaction);
    EXPECT_EQ(Labels(f.view.mUndo, "Paste"), "Paste Envelope 2");
    EXPECT_EQ(f.Flashing(), "2");
    EXPECT_EQ(f.Selector().GetState(), CopySelector::Idle);
    // Back at the first index: the selection and every chosen flag at 0.
    EXPECT_FLOAT_EQ(f.Value(kSelection), 0.0f);
    EXPECT_EQ(f.Chosen(), "0000");
    EXPECT_EQ(f.Texts(), "Copy|Copy|Copy|Copy");
    EXPECT_EQ(f.Icon(2).GetState(), CopyIcon::Idle);
}

TEST(CopySelectorTest, AGroupedTargetBringsItsWholeGroup)
{
    Fixture f;
    // Icons 1 and 3 form a group and the source, icon 2, stays outside it. Pasting on 3 must then
    // choose both, giving "1010", and both flash when the paste is done.
    f.SetGroup(1, 1.0f);
    f.SetGroup(3, 1.0f);
    f.Click(2);
    EXPECT_EQ(f.Chosen(), "0100"); // the source alone, even in a group
    f.EndFlashes();
    f.Click(3);
    EXPECT_EQ(f.Chosen(), "1010");
    f.PasteDone();
    EXPECT_EQ(f.Flashing(), "13");

    // Out of the group again: the target alone.
    f.EndFlashes();
    // Icon 1 keeps its group flag, but the target decides: once icon 3 has left the group, icon 1
    // is no longer brought along.
    f.SetGroup(3, 0.0f);
    f.Click(2);
    f.EndFlashes();
    f.Click(3);
    EXPECT_EQ(f.Chosen(), "0010");
    f.PasteDone();
    EXPECT_EQ(f.Flashing(), "3");
}

TEST(CopySelectorTest, TheTransactionNameTakesTheTargetForItsFirstAt)
{
    const struct
    {
        const char* mName;
        int mTarget;
        const char* mExpected;
    } cases[] = {
        { "Paste Env @", 2, "Paste Env 2" },
        { "@ to @", 3, "3 to @" },
        { "Paste", 4, "Paste" },
        { "", 2, "cs" }, // the title
    };
    for (const auto& c : cases)
    {
        Fixture f(std::string("transaction_name=\"") + c.mName + "\"");
        // Asks for the name before any click and compares it below with the one the history
        // received, so both ways must agree.
        EXPECT_EQ(f.Selector().TransactionNameFor(c.mTarget), c.mExpected) << c.mName;
        f.Click(1);
        f.Click(c.mTarget);
        EXPECT_EQ(f.view.mUndo.mTransactionName, c.mExpected) << c.mName;
    }
}

TEST(CopySelectorTest, APasteInsideAnOpenTransactionJoinsIt)
{
    Fixture f;
    f.view.mUndo.BeginTransaction("Someone else's", true);
    f.Click(1);
    f.Click(2);
    EXPECT_EQ(f.signals->Take(), (std::vector<std::string> { "TrigCopy()", "TrigPaste()" }));
    // The selector counts a transaction as its own only if it began it. The foreign one keeps its
    // name and is still open after PasteDone.
    EXPECT_FALSE(f.Selector().IsTransactionOpen());
    EXPECT_EQ(f.view.mUndo.mTransactionName, "Someone else's");
    f.PasteDone();
    EXPECT_TRUE(f.view.mUndo.mInTransaction); // not this selector's to end

    // With no undo history the clicks still send both signals; only the transaction is left out.
    Fixture none("", 5, false);
    none.Click(1);
    none.Click(2);
    EXPECT_EQ(none.signals->Take(), (std::vector<std::string> { "TrigCopy()", "TrigPaste()" }));
    EXPECT_FALSE(none.Selector().IsTransactionOpen());
}

TEST(CopySelectorTest, AnUnansweredPasteIsClosedByTheNextClickOrATimeout)
{
    Fixture f(R"(transaction_name="Paste @")");
    f.Selector().SetPasteTimeoutMs(50);
    f.Click(1);
    f.Click(2); // nothing answers "PasteDone"
    EXPECT_TRUE(f.view.mUndo.mInTransaction);
    // The paste to 2 was never answered, so the source is still pending. This click first closes
    // that transaction and then opens one for a paste to 3, instead of starting a new copy.
    f.Click(3);
    EXPECT_EQ(Labels(f.view.mUndo, "Paste"), "Paste 2");
    EXPECT_TRUE(f.view.mUndo.mInTransaction);
    EXPECT_EQ(f.view.mUndo.mTransactionName, "Paste 3");

    // The timeout is delivered by the message loop, so the loop has to run. 300 ms leaves ample
    // room for the 50 ms set above.
    RunMessagesFor(300);
    EXPECT_FALSE(f.view.mUndo.mInTransaction);
    EXPECT_FALSE(f.Selector().IsTransactionOpen());
    EXPECT_EQ(Labels(f.view.mUndo, "Paste"), "Paste 2|Paste 3");
    // A late answer ends nothing more, but still finishes the paste.
    f.PasteDone();
    EXPECT_EQ(Labels(f.view.mUndo, "Paste"), "Paste 2|Paste 3");
    EXPECT_EQ(f.Selector().GetState(), CopySelector::Idle);
}

TEST(CopySelectorTest, AViewClosedDuringAPasteLeavesNoTransactionOpen)
{
    // Declared before the fixture, so it outlives the view and can still be read after the reset.
    RecordingUndoSystem history; // the controller's history outlives the view
    auto f = std::make_unique<Fixture>();
    // Both the undo manager and the model are pointed at the outer history; otherwise part of the
    // view would go on using the fixture's own, which is destroyed with it.
    f->view.mUndoManager.mUndo = &history;
    f->view.mModel.mUndo = &history;
    f->Click(1);
    f->Click(2);
    ASSERT_TRUE(history.mInTransaction);
    // Destroys the view while the paste is unanswered. The selector has to end its transaction on
    // the way out, because no PasteDone can arrive any more.
    f.reset();
    EXPECT_FALSE(history.mInTransaction);
}

TEST(CopySelectorTest, WithoutResetTheSelectionKeepsTheTarget)
{
    Fixture f(R"(reset-to-first-index="false")");
    f.Click(1);
    f.Click(3);
    f.PasteDone();
    // Without the reset, PasteDone leaves the selection on icon 3, 3 / 4 = 0.75, and its chosen
    // flag set, although the selector itself is idle again.
    EXPECT_FLOAT_EQ(f.Value(kSelection), 0.75f);
    EXPECT_EQ(f.Chosen(), "0010");
    EXPECT_EQ(f.Selector().GetState(), CopySelector::Idle);
}

TEST(CopySelectorTest, TheTextsAreUsedOnlyAllTogether)
{
    // paste-text is missing, so the two texts that are given are ignored as well and the icons
    // stay blank, before and after a click.
    Fixture f(R"(copy-text="Copy" copied-text="Copied")");
    EXPECT_EQ(f.Texts(), "|||");
    f.Click(1);
    EXPECT_EQ(f.Texts(), "|||");
}

TEST(CopySelectorTest, ShowOnCopyShowsTheRowForTheCopyAndHidesItAfter)
{
    Fixture f(R"(show-on-copy="1")");
    for (int k = 1; k <= 4; ++k)
        f.Icon(k).setVisible(false);
    f.Icon(4).SetState(3, 0); // put there from outside: stays shown
    f.Click(1);
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(f.Icon(k).isVisible()) << k;
    // The copy has put icon 4 into a state of its own, so the outside state is set again. It is
    // what keeps icon 4 visible after the paste, while 1 and 3 are hidden again.
    f.Icon(4).SetState(3, 0);
    f.Click(2);
    f.PasteDone();
    EXPECT_TRUE(f.Icon(2).isVisible());
    EXPECT_FALSE(f.Icon(1).isVisible());
    EXPECT_FALSE(f.Icon(3).isVisible());
    EXPECT_TRUE(f.Icon(4).isVisible());
}

TEST(CopySelectorTest, ADeletedIconEndsTheSelectorsWorkOnIcons)
{
    Fixture f;
    // The row needs all its icons: with one of the four gone, a click on an icon that still exists
    // starts no copy and sends no signal.
    f.view.mRoot.DeleteChild(&f.Icon(4));
    f.Click(1);
    EXPECT_TRUE(f.signals->Take().empty());
    EXPECT_EQ(f.Selector().GetState(), CopySelector::Idle);
}

TEST(CopySelectorTest, ConfigurationErrorsAbortTheBuild)
{
    const std::string head = "<copyselector title=\"x\" nb-components=\"4\"";
    // The second column holds a part of the expected message. The "plain" case lists a valid icon
    // first, so the error has to come from the second name and not from the list as a whole.
    const std::string cases[][2] = {
        { head + ">" + Params() + R"(<component name="nope"/></copyselector>)",
          "[Copy Selector] Component nope does not exist." },
        { head + ">" + Params() + R"(<component name="c1"/><component name="plain"/></copyselector>)",
          "[Copy Selector] Component plain is not an CopyIcon." },
        { head + " reset-to-first-index=\"sometimes\">" + Params() + kComponents + "</copyselector>",
          "reset-to-first-index" },
        { "<copyselector title=\"x\" nb-components=\"100000\">" + Params() + "</copyselector>", "nb-components" },
    };
    for (const auto& c : cases)
    {
        PresetActionsView view;
        const ViewBuildResult built = view.Build(kIcons, c[0]);
        EXPECT_NE(built.mError.find(c[1]), std::string::npos) << c[0] << "\n" << built.mError;
        // A selector whose configuration is refused must not stay findable in the builder.
        EXPECT_EQ(view.mBuilder.FindAction("x"), nullptr) << c[0];
    }
}

} // namespace
