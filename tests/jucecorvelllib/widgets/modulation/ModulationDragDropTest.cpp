/*
 * Drives drag and drop of modulation sources onto destinations and checks the effect on parameter
 * values, undo history, displays and the hover popup. Each test builds a small XML view through
 * the fixture, looks its components up by title and calls the drag or mouse handlers directly, so
 * no real pointer is involved. Two layouts cover the two ways of storing an assignment: a few
 * slots that each hold a source and an amount, or a matrix with one amount per source and
 * destination. Entering a destination already writes the assignment; a drop keeps it and an exit
 * takes it back. The model and its history outlive each build within a test, so loops that compare
 * parameters reset them first.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"
#include "tests/jucecorvelllib/widgets/modulation/ModulationDragTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunMessages.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragDest.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragDestComponent.h"
#include "jucecorvelllib/src/widgets/modulation/SourceEditorBase.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

/** The test parameters, whose writes the undo history hears. */
class UndoModel : public DataParameterModel
{
public:
    // Both the model and the preset manager report to the same history, so a test sees writes and
    // transactions from either side in one place.
    UndoModel()
    {
        mUndo = &mHistory;
        mPresets.mUndo = &mHistory;
    }

    // Held by value and handed out as a raw pointer, so this object must stay where it is for as
    // long as the model or the preset manager is used.
    RecordingUndoSystem mHistory;
    UndoPresetManager mPresets;
};

/** The preset manager the builder hands its views, as the product's controller does. */
Corvell::JuceCorvellLib::IPresetManager* gPresetManager = nullptr;

// The inherited constructors take no preset manager, so the override reads the global each time it
// is asked. The global therefore has to be set before a view is built.
class PresetsUIBuilder : public BasicUIBuilder
{
public:
    using BasicUIBuilder::BasicUIBuilder;
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() override { return gPresetManager; }
};

// Five items put index i at the normalised value i / 4. Source s sits at index s + 1, after
// "None": S0 is 0.25, S1 is 0.5, S2 is 0.75 and S3 is 1.0.
constexpr const char* kSourceItems[] = {"None", "S0", "S1", "S2", "S3"};

/** Slot layout: 4 sources, 2 destinations, 2 slots each. Destination 0 has its amounts on
    100, 101 and its sources on 110, 111; destination 1 on 120, 121 and 130, 131.
    "D0" (index 0) holds a modulation bar on 100; "D1" (index 1) holds nothing. */
std::string SlotView(const std::string& destEditorName = "Ed")
{
    // Only the destinations take destEditorName; the editor itself keeps the title "Ed". Passing
    // another name thus gives destinations whose editor can't be found. The XML names just the
    // first amount and the first source of each destination, and src-limit="2" adds the id that
    // follows: 100 leads to 101, 110 to 111.
    return R"(<source-editor-with-slots title="Ed" hide="1" x="0" y="100" w="200" h="150" nb-src="4" nb-dest="2" )"
           R"(src-limit="2" knob-size="20" src-colors="ff100000,ff200000,ff300000,ff400000">)"
           R"(<multiple_params param="100" title="dest0-amount-first"/><multiple_params param="110" title="dest0-src-first"/>)"
           R"(<multiple_params param="120" title="dest1-amount-first"/><multiple_params param="130" title="dest1-src-first"/>)"
           R"(<softknob param="1" x="0" y="0" w="20" h="20" title="Ed Amount 1"/>)"
           R"(<softknob param="1" x="0" y="0" w="20" h="20" title="Ed Amount 2"/>)"
           R"(</source-editor-with-slots>)"
           R"(<modulation_drag_dest title="D0" source-editor-name=")"
           + destEditorName
           + R"(" x="250" y="0" w="100" h="40">)"
             R"(<softbar type="modulation" title="Bar0" param="1" x="0" y="0" w="100" h="40">)"
             R"(<multiple_params param="100" title="mod-amount"/></softbar>)"
             R"(</modulation_drag_dest>)"
             R"(<modulation_drag_dest title="D1" dest-index="1" source-editor-name=")"
           + destEditorName + R"(" x="250" y="50" w="100" h="40"/>)";
}

/** Matrix layout: 8 sources, 2 destinations, amount of (s, d) on 200 + s + 8 d. */
std::string MatrixView()
{
    // One amount knob per source, titled "Ed Amount 1" to "Ed Amount 8" to match nb-src="8". The
    // slot layout needs just two, one per slot.
    std::string knobs;
    for (int i = 1; i <= 8; ++i)
        knobs += R"(<softknob param="1" x="0" y="0" w="20" h="20" title="Ed Amount )" + std::to_string(i) + R"("/>)";
    // Only the first amount id is given. With 8 sources and 2 destinations the matrix covers 200
    // to 215, which are the sixteen parameters the fixture adds.
    return R"(<source-editor-with-matrix title="Ed" hide="1" x="0" y="100" w="200" h="150" nb-src="8" nb-dest="2" )"
           R"(knob-size="20" src-colors="ff100000,ff200000,ff300000,ff400000,ff500000,ff600000,ff700000,ff800000">)"
           R"(<multiple_params param="200" title="first-amount"/>)"
           + knobs
           + R"(</source-editor-with-matrix>)"
             R"(<modulation_drag_dest title="D0" source-editor-name="Ed" x="250" y="0" w="100" h="40"/>)"
             R"(<modulation_drag_dest title="D1" dest-index="1" source-editor-name="Ed" x="250" y="50" w="100" h="40"/>)";
}

// Supplies the parameters behind both layouts and short lookups into the view built last. Because
// lookups go through the current builder, a reference taken before a new Build must be fetched
// again.
class ModulationDragDropTest : public ComponentsViewTest<PresetsUIBuilder, UndoModel>
{
protected:
    // The global is set here, ahead of any Build, and points into this fixture's own model.
    ModulationDragDropTest() : ComponentsViewTest("modulationdragdrop")
    {
        gPresetManager = &mModel.mPresets;
        mRoot.setSize(400, 300);
        mModel.AddValue(1, "Main", 0.3f);
        // Each amount id brings its source parameter ten higher, so 100 and 101 pair with 110 and
        // 111, and 120 and 121 with 130 and 131. Amounts start at 0.5 and sources at 0, which is
        // "None", so both destinations begin with free slots.
        for (const std::int32_t id : {100, 101, 120, 121})
        {
            mModel.AddValue(id, "Amount " + std::to_string(id), 0.5f, 0.5f);
            mModel.AddValue(id + 10, "Source " + std::to_string(id + 10), 0.0f, 0.0f,
                            {std::begin(kSourceItems), std::end(kSourceItems)});
        }
        for (std::int32_t id = 200; id < 216; ++id)
            mModel.AddValue(id, "Matrix " + std::to_string(id), 0.5f, 0.5f);
    }

    // Turns a failed build into a test failure that shows the builder's message. It returns void
    // because the fatal ASSERT macros can't be used in a function that returns a value. Tests that
    // expect an error call BuildComponentsView themselves.
    void Build(const std::string& components)
    {
        const ViewBuildResult built = ComponentsViewTest::Build(components);
        ASSERT_FALSE(built.Failed()) << built.mError;
    }
    SourceEditorBase& Editor() { return FindBuilt<SourceEditorBase>(*mBuilder, "Ed"); }
    ModulationDragDestComponent& Dest(const std::string& title)
    {
        return FindBuilt<ModulationDragDestComponent>(*mBuilder, title);
    }
    float Value(std::int32_t id) { return mModel.mParameters[id].mValue; }
    // Collects the values into a map so that a whole group is compared in one check, and a failure
    // prints every id beside its value.
    std::map<std::int32_t, float> ValuesOf(std::initializer_list<std::int32_t> ids)
    {
        std::map<std::int32_t, float> values;
        for (const std::int32_t id : ids)
            values[id] = Value(id);
        return values;
    }
    /** The parameter writes made since the last call. */
    std::vector<std::string> TakeWrites()
    {
        // Keeps only the events that start with "perform " or "quiet ", then clears the whole
        // list, other events included. Calling it and ignoring the result drops what a build has
        // recorded, so that the next call counts only the drag.
        std::vector<std::string> writes;
        for (const std::string& event : mModel.mEvents)
            if (event.starts_with("perform ") || event.starts_with("quiet "))
                writes.push_back(event);
        mModel.mEvents.clear();
        return writes;
    }

    // The model lives in the base class and is destroyed after this body, so the global is cleared
    // while it still points to a live object.
    ~ModulationDragDropTest() override { gPresetManager = nullptr; }
};

//==============================================================================
// The drop protocol over the parameters

TEST_F(ModulationDragDropTest, SlotRoutingAssignsOnEnterUndoesOnExitAndKeepsOnDrop)
{
    using Values = std::map<std::int32_t, float>;
    // One drag over D0: the four slot values of destination 0 before it, after the enter and after
    // its end.
    struct Case
    {
        const char* mName;
        Values mBefore;
        // True ends the drag with itemDropped, false with itemDragExit.
        bool mDrop;
        // The amount parameter the editor reports as tentatively assigned, or nothing when the
        // enter has assigned no slot.
        std::optional<std::int32_t> mPending;
        Values mAfterEnter;
        Values mAfterEnd;
    };
    // Source 2 is written as 3 / 4 (index 3 of "None", "S0" .. "S3").
    const Values free {{100, 0.5f}, {101, 0.5f}, {110, 0.0f}, {111, 0.0f}};
    // The first free slot gets the source, and its amount moves 0.125 up from 0.5 to 0.625, so a
    // new assignment is audible without further editing.
    const Values tentative {{100, 0.625f}, {101, 0.5f}, {110, 0.75f}, {111, 0.0f}};
    // Source 2 already holds slot one at 0.8. Neither the enter nor the exit may touch that
    // amount, or a mere crossing would lose the user's setting.
    const Values alreadyThere {{100, 0.8f}, {101, 0.5f}, {110, 0.75f}, {111, 0.0f}};
    // S0 (0.25) and S1 (0.5) fill both slots, so source 2 finds no room and nothing may be
    // overwritten.
    const Values full {{100, 0.8f}, {101, 0.3f}, {110, 0.25f}, {111, 0.5f}};
    const Values firstTaken {{100, 0.8f}, {101, 0.5f}, {110, 0.25f}, {111, 0.0f}};
    // Slot one belongs to S0, so the new source goes to 111 with its amount on 101, and slot one
    // keeps its 0.8.
    const Values secondTentative {{100, 0.8f}, {101, 0.625f}, {110, 0.25f}, {111, 0.75f}};
    const Case cases[] = {
        {"crossed", free, false, 100, tentative, free},
        {"dropped", free, true, 100, tentative, tentative},
        {"already assigned, crossed", alreadyThere, false, std::nullopt, alreadyThere, alreadyThere},
        {"already assigned, dropped", alreadyThere, true, std::nullopt, alreadyThere, alreadyThere},
        {"all slots taken, crossed", full, false, std::nullopt, full, full},
        {"all slots taken, dropped", full, true, std::nullopt, full, full},
        {"second slot, crossed", firstTaken, false, 101, secondTentative, firstTaken},
        {"second slot, dropped", firstTaken, true, 101, secondTentative, secondTentative},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The model carries values over from the previous case. Each mBefore names all four slot
        // parameters, so nothing is left behind, and they are set before the view is built.
        for (const auto& [id, value] : c.mBefore)
            mModel.mParameters[id].mValue = value;
        Build(SlotView());
        FakeDragSource source(2);
        ModulationDragDestComponent& dest = Dest("D0");
        // Discards the events of the build, so that the counts below cover the drag alone.
        TakeWrites();

        ASSERT_TRUE(dest.isInterestedInDragSource(Carrying(source)));
        dest.itemDragEnter(Carrying(source));
        EXPECT_EQ(ValuesOf({100, 101, 110, 111}), c.mAfterEnter);
        EXPECT_EQ(Editor().GetPendingAssignment(), c.mPending);
        EXPECT_EQ(Editor().GetOwner(), static_cast<IModulationEditor::OwnerComp*>(&dest));
        // An assignment takes two writes, the source and the amount. An exit needs two more to put
        // both back, while a drop adds none because the values from the enter simply stay.
        const bool assigned = c.mPending.has_value();
        EXPECT_EQ(TakeWrites().size(), assigned ? 2u : 0u);

        if (c.mDrop)
            dest.itemDropped(Carrying(source));
        else
            dest.itemDragExit(Carrying(source));
        EXPECT_EQ(ValuesOf({100, 101, 110, 111}), c.mAfterEnd);
        EXPECT_EQ(Editor().GetPendingAssignment(), std::nullopt);
        EXPECT_EQ(TakeWrites().size(), assigned && !c.mDrop ? 2u : 0u);
        // Nothing of destination 1 moved.
        EXPECT_EQ(ValuesOf({120, 121, 130, 131}),
                  (Values {{120, 0.5f}, {121, 0.5f}, {130, 0.0f}, {131, 0.0f}}));
    }
}

TEST_F(ModulationDragDropTest, MatrixRoutingWritesTheAmountOfSourceAndDestination)
{
    // A matrix has no source parameter to set, so an assignment is a single write to the amount.
    // The id follows from 200 + s + 8 d: source 2 on D0 gives 202, and source 5 on D1 gives 200 +
    // 5 + 8 = 213.
    struct Case
    {
        const char* mDest;
        std::uint8_t mSource;
        bool mDrop;
        std::int32_t mAmountId;
        float mAfterEnd;
    };
    const Case cases[] = {
        {"D0", 2, false, 202, 0.5f},
        {"D0", 2, true, 202, 0.625f},
        {"D1", 5, false, 213, 0.5f},
        {"D1", 5, true, 213, 0.625f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mDest) + " source " + std::to_string(c.mSource));
        // All sixteen amounts go back to 0.5, since a dropped case leaves its own at 0.625.
        for (std::int32_t id = 200; id < 216; ++id)
            mModel.mParameters[id].mValue = 0.5f;
        Build(MatrixView());
        FakeDragSource source(c.mSource);
        ModulationDragDestComponent& dest = Dest(c.mDest);
        TakeWrites();

        dest.itemDragEnter(Carrying(source));
        EXPECT_FLOAT_EQ(Value(c.mAmountId), 0.625f);
        EXPECT_EQ(Editor().GetPendingAssignment(), c.mAmountId);
        EXPECT_EQ(TakeWrites().size(), 1u);
        if (c.mDrop)
            dest.itemDropped(Carrying(source));
        else
            dest.itemDragExit(Carrying(source));
        EXPECT_FLOAT_EQ(Value(c.mAmountId), c.mAfterEnd);
        // The other fifteen amounts must still be 0.5, which catches a swapped source and
        // destination or a wrong row length.
        for (std::int32_t id = 200; id < 216; ++id)
        {
            if (id != c.mAmountId)
            {
                EXPECT_FLOAT_EQ(Value(id), 0.5f) << id;
            }
        }
    }
}

TEST_F(ModulationDragDropTest, ADropTellsTheSourcesObserverTheDestination)
{
    Build(SlotView());
    std::vector<std::int32_t> told;
    // The observer is registered for source 3 only. Source 1 is dropped on the same destination
    // first, and the single entry {1} shows that its drop wasn't reported. The value passed on is
    // the destination's index, not the source's.
    Editor().SetDropObserver(3, [&told](std::int32_t dest) { told.push_back(dest); });
    FakeDragSource observed(3);
    FakeDragSource other(1);

    Dest("D1").itemDragEnter(Carrying(other));
    Dest("D1").itemDropped(Carrying(other));
    Dest("D1").itemDragEnter(Carrying(observed));
    Dest("D1").itemDropped(Carrying(observed));
    EXPECT_EQ(told, std::vector<std::int32_t> {1});
    // Source 1 already took the first slot of D1, so source 3 lands in the second: amount 121
    // becomes 0.625 and source 131 becomes (3 + 1) / 4 = 1.0.
    EXPECT_FLOAT_EQ(Value(121), 0.625f);
    EXPECT_FLOAT_EQ(Value(131), 1.0f);
}

TEST_F(ModulationDragDropTest, OnlyDragSourcesAreAcceptedAndAMissingEditorIgnoresDrags)
{
    // The capture has to exist before the build, because the warnings are logged while the view is
    // set up. Two are expected, one for each destination.
    LogCapture log({"gui warning"});
    Build(SlotView("NoSuchEditor"));
    EXPECT_EQ(log.Count("[ModulationDragDest] Source Editor Component not found in the map"), 2u) << log.AllLines();
    FakeDragSource source(2);
    juce::Component plain;
    ModulationDragDestComponent& dest = Dest("D0");
    EXPECT_EQ(dest.GetSourceEditor(), nullptr);
    // Interest depends on what is dragged and not on whether an editor was found, so the
    // destination still accepts the source here and then ignores the drag.
    EXPECT_FALSE(dest.isInterestedInDragSource(Carrying(plain)));
    EXPECT_TRUE(dest.isInterestedInDragSource(Carrying(source)));
    TakeWrites();
    dest.itemDragEnter(Carrying(source));
    dest.itemDropped(Carrying(source));
    EXPECT_TRUE(TakeWrites().empty());

    // Now the editor exists but the dragged component is no source. The handlers are called
    // despite the refused interest, and must still write nothing.
    Build(SlotView());
    TakeWrites();
    Dest("D0").itemDragEnter(Carrying(plain));
    Dest("D0").itemDropped(Carrying(plain));
    EXPECT_TRUE(TakeWrites().empty());
    EXPECT_EQ(Editor().GetPendingAssignment(), std::nullopt);
}

//==============================================================================
// The history

TEST_F(ModulationDragDropTest, EachCrossingIsOneUndoTransactionSoACrossedDestinationCancelsOut)
{
    Build(SlotView());
    RecordingUndoSystem& history = mModel.mHistory;
    FakeDragSource source(2);

    // Crossed: the four writes (assignment, then removal) fall in one transaction, which the
    // history drops as it leaves every parameter as it was.
    Dest("D0").itemDragEnter(Carrying(source));
    // The transaction stays open between enter and exit or drop. That is what lets the tentative
    // writes and their removal count as one step, and no entry appears until it closes.
    EXPECT_TRUE(history.IsInTransaction());
    EXPECT_EQ(history.mTransactionName, ModulationDragDest::kUndoName);
    EXPECT_EQ(history.mEntries.size(), 0u);
    Dest("D0").itemDragExit(Carrying(source));
    EXPECT_FALSE(history.IsInTransaction());
    // The assignment writes the source first and then the amount; the removal runs in reverse,
    // amount first.
    EXPECT_THAT(history.mTransactionWrites,
                testing::ElementsAre("value 110", "value 100", "value 100", "value 110"));
    // This recording history lists the closed transaction even though its writes cancel out, so
    // the count goes up after a crossing as well as after a drop.
    ASSERT_EQ(history.mEntries.size(), 1u);
    EXPECT_EQ(history.mEntries[0].mLabel, ModulationDragDest::kUndoName);

    // Dropped: one step for the whole assignment.
    Dest("D1").itemDragEnter(Carrying(source));
    Dest("D1").itemDropped(Carrying(source));
    EXPECT_FALSE(history.IsInTransaction());
    EXPECT_THAT(history.mTransactionWrites, testing::ElementsAre("value 130", "value 120"));
    EXPECT_EQ(history.mEntries.size(), 2u);

    // A source already assigned writes nothing and opens nothing.
    Dest("D1").itemDragEnter(Carrying(source));
    EXPECT_FALSE(history.IsInTransaction());
    Dest("D1").itemDragExit(Carrying(source));
    EXPECT_EQ(history.mEntries.size(), 2u);
}

TEST_F(ModulationDragDropTest, ACrossingInsideAnOpenTransactionJoinsIt)
{
    Build(SlotView());
    RecordingUndoSystem& history = mModel.mHistory;
    // With a transaction already open, the crossing must neither rename nor close it. Its two
    // writes on enter and two on exit land in "Outer", which makes four, and no entry is added.
    history.BeginTransaction("Outer", false);
    FakeDragSource source(2);
    Dest("D0").itemDragEnter(Carrying(source));
    Dest("D0").itemDragExit(Carrying(source));
    EXPECT_TRUE(history.IsInTransaction());
    EXPECT_EQ(history.mTransactionName, "Outer");
    EXPECT_EQ(history.mEntries.size(), 0u);
    EXPECT_EQ(history.mTransactionWrites.size(), 4u);
}

TEST_F(ModulationDragDropTest, ADestinationDestroyedMidDragClosesItsTransaction)
{
    Build(SlotView());
    FakeDragSource source(2);
    Dest("D0").itemDragEnter(Carrying(source));
    ASSERT_TRUE(mModel.mHistory.IsInTransaction());
    // The destination is destroyed with neither a drop nor an exit, so its own teardown has to
    // close the transaction. The history sits in the model and is still there to be checked.
    mBuilder.reset();
    mRoot.DeleteAllChildren();
    EXPECT_FALSE(mModel.mHistory.IsInTransaction());
}

//==============================================================================
// Displays, hover and set-up

TEST_F(ModulationDragDropTest, TheDestinationFindsItsDisplaysAndShowsAssignmentsOnThem)
{
    Build(SlotView());
    ModulationDragDestComponent& d0 = Dest("D0");
    auto& bar = FindBuilt<WithModulationDisplay>(*mBuilder, "Bar0");
    // The bar is a child of D0 in the XML, which is how the destination comes to list it. D1 has
    // no children, so the editor returns null for index 1 rather than an empty list.
    ASSERT_EQ(d0.GetModulationDisplays().size(), 1u);
    EXPECT_EQ(d0.GetModulationDisplays()[0], &bar);
    EXPECT_EQ(bar.GetDestinationIndex(), 0);
    // Only destinations with displays are listed for their index.
    ASSERT_NE(Editor().GetDropDestinations(0), nullptr);
    EXPECT_THAT(*Editor().GetDropDestinations(0), testing::ElementsAre(&d0));
    EXPECT_EQ(Editor().GetDropDestinations(1), nullptr);

    const juce::Colour colour(0xff123456);
    // Amount 121 differs from the bar's own 100, so the check below can't pass on the id the bar
    // was built with.
    d0.ShowModulationDisplays(121, std::nullopt, colour, false);
    EXPECT_EQ(bar.GetModAmountParamId(), 121);
    EXPECT_TRUE(bar.IsModulationShown());
    EXPECT_EQ(bar.mModColour, colour);
    EXPECT_FALSE(bar.IsAmountBipolar());
    d0.HideModulationDisplays();
    EXPECT_FALSE(bar.IsModulationShown());
}

TEST_F(ModulationDragDropTest, HoveringTheDestinationOpensItsSourceEditorAfterFiftyMilliseconds)
{
    // Destination 0 starts with S1 in its first slot (110 at 0.5) and an amount of 0.8, both set
    // before the build.
    mModel.mParameters[100].mValue = 0.8f;
    mModel.mParameters[110].mValue = 0.5f;
    Build(SlotView());
    ModulationDragDestComponent& dest = Dest("D0");
    SourceEditorBase& editor = Editor();
    ASSERT_FALSE(editor.isVisible());

    // Ownership moves to the destination at once, while the editor becomes visible only after its
    // delay. The 120 ms wait leaves a margin over the fifty.
    dest.MouseEnteredGroup(MouseAt(dest, 5, 5));
    EXPECT_TRUE(dest.IsOwnerHovered());
    EXPECT_EQ(editor.GetOwner(), static_cast<IModulationEditor::OwnerComp*>(&dest));
    EXPECT_FALSE(editor.isVisible());
    RunMessagesFor(120);
    EXPECT_TRUE(editor.isVisible());
    // Its area in the editor's parent: the root.
    EXPECT_EQ(dest.GetOwnerArea(), juce::Rectangle<int>(250, 0, 100, 40));

    // The point x = 200 lies outside the 100 wide destination. Leaving starts the close timer
    // instead of hiding the editor, and the destination stays owner while that timer runs.
    dest.MouseExitedGroup(MouseAt(dest, 200, 5));
    EXPECT_FALSE(dest.IsOwnerHovered());
    EXPECT_TRUE(editor.isTimerRunning(IModulationEditor::kCloseTimer));
    EXPECT_FALSE(editor.IsEditorHovered());
    EXPECT_EQ(editor.GetOwner(), static_cast<IModulationEditor::OwnerComp*>(&dest));
    RunMessagesFor(120);
    EXPECT_FALSE(editor.isTimerRunning(IModulationEditor::kCloseTimer));
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(ModulationDragDropTest, TheDestinationElementReadsItsAttributesOrSaysWhatIsWrong)
{
    struct Case
    {
        const char* mXml;
        std::int32_t mDestIndex;
        const char* mError; // null: built
    };
    // dest-index is evaluated as an expression, so "2*3+1" gives 7, and negative values are
    // accepted. The editor name is required; no editor called "Ed" is built here, because only the
    // reading of the attribute is checked.
    const Case cases[] = {
        {R"(<modulation_drag_dest title="D" x="0" y="0" w="10" h="10" source-editor-name="Ed"/>)", 0, nullptr},
        {R"(<modulation_drag_dest title="D" x="0" y="0" w="10" h="10" dest-index="2*3+1" source-editor-name="Ed"/>)", 7, nullptr},
        {R"(<modulation_drag_dest title="D" x="0" y="0" w="10" h="10" dest-index="-1" source-editor-name="Ed"/>)", -1, nullptr},
        {R"(<modulation_drag_dest title="D" x="0" y="0" w="10" h="10" dest-index="4"/>)", 0, "Attribute (source-editor-name) required not defined"},
        {R"(<modulation_drag_dest title="D" x="0" y="0" w="10" h="10" dest-index="2+" source-editor-name="Ed"/>)", 0, "Unexpected end in expression"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mXml);
        // Calls the builder directly because some cases must fail, which the fixture's Build would
        // report as a test failure. After an expected error there is no component to look up,
        // hence the continue.
        const ViewBuildResult built = BuildComponentsView(mBuilder, mRoot, mModel, mFolder, c.mXml);
        if (c.mError != nullptr)
        {
            EXPECT_THAT(built.mError, testing::HasSubstr(c.mError));
            continue;
        }
        ASSERT_FALSE(built.Failed()) << built.mError;
        ModulationDragDestComponent& dest = Dest("D");
        EXPECT_EQ(dest.GetDestIndex(), c.mDestIndex);
        EXPECT_EQ(dest.GetOwnerIndex(), c.mDestIndex);
        EXPECT_EQ(dest.GetSourceEditorName(), "Ed");
    }
}

// Needs no fixture, as the constructor refuses the null owner before any view or model comes into
// play.
TEST(ModulationDragDestTest, ANullOwnerIsRefused)
{
    EXPECT_EQ(ThrownText([] { ModulationDragDest dest(nullptr, 0, "Ed"); }),
              "[ModulationDragDest] The owner is not allowed to be null");
}

} // namespace
