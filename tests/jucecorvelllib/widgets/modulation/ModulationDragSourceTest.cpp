/*
 * Checks when a modulation source starts and ends a drag, how hovering opens its destination
 * editor and display, and how sources and drag targets react to something held over them. The
 * first fixture creates components by hand and calls their mouse and drag handlers, then runs the
 * message loop for a set time so that timers can fire. A recording container stands between the
 * source and the toolkit and notes what would have been dragged. The second fixture sends XML
 * through the real builder and checks the created classes, their attributes and the error texts.
 * Waits are chosen to lie clearly before or after the delay under test.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/modulation/ModulationDragTestSupport.h"
#include "tests/support/RunMessages.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/modulation/DestinationEditorBase.h"
#include "jucecorvelllib/src/widgets/modulation/DraggableModulationContainer.h"
#include "jucecorvelllib/src/widgets/modulation/IModulationEditor.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragSource.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragSourceDisplay.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragTarget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using testing::ElementsAre;
using testing::IsEmpty;

/** The toolkit's timer thread takes the time it slept off a timer started while it slept,
    so after an idle spell a new timer can fire at once; a steady tick keeps that time short. */
class TimerThreadTick : private juce::Timer
{
public:
    // Two milliseconds is far below the delays tested here, so a timer started by a test loses
    // next to nothing.
    TimerThreadTick() { startTimer(2); }
    ~TimerThreadTick() override { stopTimer(); }

private:
    // Nothing to do on a tick: the wake-up of the timer thread is all that is wanted.
    void timerCallback() override {}
};

/** Records the drags it is asked to start instead of running the toolkit's. */
class RecordingContainer : public DraggableModulationContainer
{
public:
    RecordingContainer() : DraggableModulationContainer("Container") {}
    // Takes the place of the call that would start a real drag. The list holds plain pointers
    // without ownership, so it has to be cleared when the components in it are deleted.
    void StartSourceDrag(juce::Component& dragged) override { mDragged.push_back(&dragged); }
    std::vector<juce::Component*> mDragged;
};

/** A destination editor that opens on Refresh. */
class TestEditor : public DestinationEditorBase
{
public:
    // The title is fixed to "DstEd", the name under which the test registers the editor and the
    // source refers to it.
    TestEditor(const XmlNode& element, SShared& shared) : DestinationEditorBase(element, "DstEd", shared) {}
    void Refresh() override { OpenComponent(); }
    // No entries and no activated parameter: these tests look only at ownership, position and
    // visibility.
    std::vector<DestinationEntry> GetDestsOfSource(std::int32_t) override { return {}; }
    std::int32_t GetSourceActivatedParamId(std::int32_t) const override { return -1; }
};

/** A modulation editor of another kind, such as a source editor. */
class OtherEditor : public IModulationEditor
{
public:
    // Derives straight from IModulationEditor and not from DestinationEditorBase, so a source that
    // names it finds an editor but can't use it as its destination editor.
    OtherEditor(const XmlNode& element, SShared& shared) : IModulationEditor(element, "OtherEd", shared) {}
    void Refresh() override { OpenComponent(); }
};

/** Draws nothing: drag start, hover and drag-over timing of sources, targets and their container. */
class ModulationDragSourceTest : public testing::Test
{
protected:
    /** A source of index 4 at (10, 10) in the container, with a display child when asked. */
    ModulationDragSource& MakeSource(const std::string& attributes, bool withDisplay, bool inContainer = true)
    {
        // Walks a source through set-up in stages: create, add the display, let the source look at
        // its children, place it in the container, then the final initialisation. An editor that
        // the attributes name is registered in mShared by the test before this call.
        const auto document = ParseXml(R"(<modulation_drag_source source-index="4" )" + attributes + "/>");
        auto made = ModulationDragSource::Create(*document->mRoot, "Src", mShared);
        // The reference stays valid after the pointer is moved below, since the move hands over
        // ownership and leaves the object in place. A result of another class would make the cast
        // throw.
        auto& source = dynamic_cast<ModulationDragSource&>(*made);
        source.setBounds(10, 10, 40, 40);
        if (withDisplay)
        {
            // The display is added as a visible child first and handed over afterwards, because
            // the pointer is empty once it has been moved.
            auto display = ModulationDragSourceDisplay::Create("Disp");
            display->setBounds(0, 0, 40, 40);
            source.addAndMakeVisible(*display);
            source.AddOwnedChild(std::move(display));
        }
        // Comes after the display has been added, since this is where the source gets to know its
        // children.
        source.UpdateAfterChildrenLoading();
        if (inContainer)
        {
            // The container takes ownership and then goes through its own child update, so that it
            // and the source can be connected.
            mContainer.addAndMakeVisible(source);
            mContainer.AddOwnedChild(std::move(made));
            mContainer.UpdateAfterChildrenLoading();
        }
        else
        {
            // Without a container the fixture itself keeps the source alive. A later loose source
            // replaces and destroys this one.
            mLoose = std::move(made);
        }
        source.InitAfterAllGUILoaded(mShared);
        return source;
    }

    // Members are built in this order and destroyed in reverse. The toolkit has to be running
    // before the first timer or component exists and must go last, and the shared data outlives
    // the components set up with it.
    juce::ScopedJuceInitialiser_GUI mJuce;
    TimerThreadTick mTick;
    SShared mShared;
    juce::Component mParent;
    RecordingContainer mContainer;
    std::unique_ptr<SmartComponent> mLoose;
};

//==============================================================================
// Starting and ending a drag

TEST_F(ModulationDragSourceTest, ADragStartsOneHundredFiftyMillisecondsAfterTheFirstMovement)
{
    // Covers the four combinations of display and container. The drag state and its signals are
    // the same in all of them; only the component handed to the container differs.
    struct Case
    {
        const char* mName;
        bool mDisplay;
        bool mContainer;
        const char* mDragged; // "display", "source" or "none"
    };
    const Case cases[] = {
        {"plain source", false, true, "source"},
        {"source with display", true, true, "display"},
        {"no container", false, false, "none"},
        {"display, no container", true, false, "none"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Removes the source of the previous case, and the next line drops the recorded pointers
        // to it.
        mContainer.DeleteAllChildren();
        mContainer.mDragged.clear();
        ModulationDragSource& source = MakeSource("", c.mDisplay, c.mContainer);
        SignalRecorder signals(source, {"IsDragging", "StartDragging", "StopDragging"});

        source.mouseDown(MouseAt(source, 5, 5));
        // The first movement arms the timer; pressing the button alone doesn't, as the click test
        // shows.
        source.mouseDrag(MouseAt(source, 6, 5));
        EXPECT_TRUE(source.isTimerRunning(ModulationDragSource::kStartDragTimer));
        RunMessagesFor(60);
        // Further movement does not push the start back.
        source.mouseDrag(MouseAt(source, 7, 5));
        EXPECT_THAT(signals.Take(), IsEmpty());
        EXPECT_FALSE(source.IsDragging());
        // Now 210 ms have passed since the first movement, beyond the 150 ms delay. The earlier
        // check at 60 ms shows that nothing was signalled too soon.
        RunMessagesFor(150);
        EXPECT_TRUE(source.IsDragging());
        EXPECT_THAT(signals.Take(), ElementsAre("IsDragging(1)", "StartDragging()"));

        // Translates the recorded pointer into the word used in the table. With a display present,
        // that child is what gets dragged; without a container nothing is recorded, although the
        // source still counts as dragging.
        const std::string dragged = mContainer.mDragged.empty() ? "none"
                                    : mContainer.mDragged.front() == &source ? "source"
                                    : mContainer.mDragged.front() == source.GetDisplay() ? "display"
                                                                                         : "other";
        EXPECT_EQ(dragged, c.mDragged);
        EXPECT_LE(mContainer.mDragged.size(), 1u);

        // Moving on during the drag arms nothing again.
        source.mouseDrag(MouseAt(source, 30, 5));
        EXPECT_FALSE(source.isTimerRunning(ModulationDragSource::kStartDragTimer));
        // Releasing the button ends the drag directly, even though the recording container never
        // ran one.
        source.mouseUp(MouseAt(source, 30, 5));
        EXPECT_FALSE(source.IsDragging());
        EXPECT_THAT(signals.Take(), ElementsAre("IsDragging(0)", "StopDragging()"));
    }
}

TEST_F(ModulationDragSourceTest, AClickWithoutMovementNeverDrags)
{
    ModulationDragSource& source = MakeSource("", false);
    SignalRecorder signals(source, {"IsDragging", "StartDragging"});
    source.mouseDown(MouseAt(source, 5, 5));
    // Waits 200 ms with the button held, longer than the 150 ms delay, to prove that time alone
    // starts nothing.
    RunMessagesFor(200);
    source.mouseUp(MouseAt(source, 5, 5));
    RunMessagesFor(200);
    // The release reports IsDragging(0) even when no drag took place, so listeners must cope with
    // an end that had no start.
    EXPECT_THAT(signals.Take(), ElementsAre("IsDragging(0)"));
    EXPECT_THAT(mContainer.mDragged, IsEmpty());

    // Released before the delay: the armed start is dropped.
    source.mouseDown(MouseAt(source, 5, 5));
    source.mouseDrag(MouseAt(source, 8, 5));
    source.mouseUp(MouseAt(source, 8, 5));
    // A timer that survived the release would fire within these 200 ms and show up as
    // IsDragging(1).
    RunMessagesFor(200);
    EXPECT_THAT(signals.Take(), ElementsAre("IsDragging(0)"));
    EXPECT_FALSE(source.IsDragging());
}

TEST_F(ModulationDragSourceTest, TheContainerEndsTheDragAndTellsWhichSourceIsUnderThePointer)
{
    ModulationDragSource& source = MakeSource("", false);
    EXPECT_EQ(source.GetContainer(), &mContainer);
    // The recorder listens to the container, not the source. The signal carries the source's
    // index, here 4, while the pointer is over it, and -1 once it has left.
    SignalRecorder focused(mContainer, {"FocusedSrc"});

    source.MouseEnteredGroup(MouseAt(source, 5, 5));
    EXPECT_TRUE(source.IsOwnerHovered());
    source.MouseExitedGroup(MouseAt(source, 50, 5));
    EXPECT_FALSE(source.IsOwnerHovered());
    EXPECT_THAT(focused.Take(), ElementsAre("FocusedSrc(4)", "FocusedSrc(-1)"));

    // No button press comes first: the movement event is enough to arm the start.
    source.mouseDrag(MouseAt(source, 6, 5));
    RunMessagesFor(200);
    ASSERT_TRUE(source.IsDragging());
    // The toolkit ends the drag away from the source.
    mContainer.dragOperationEnded(Carrying(source));
    EXPECT_FALSE(source.IsDragging());
    EXPECT_THAT(focused.Take(), ElementsAre("FocusedSrc(-1)"));

    // Any dragged source is told; other components are not sources.
    FakeDragSource fake;
    juce::Component plain;
    // The fake source isn't a child of this container and is told all the same, exactly once. The
    // plain component is passed over, because only drag sources can be notified.
    mContainer.dragOperationEnded(Carrying(fake));
    mContainer.dragOperationEnded(Carrying(plain));
    EXPECT_EQ(fake.mEnded, 1);
}

//==============================================================================
// Hover and the destination editor

TEST_F(ModulationDragSourceTest, HoverOpensTheDestinationEditorAndTheDisplayAndADragClosesThem)
{
    const auto editorElement = ParseXml(R"(<e nb-src="8" nb-dest="4"/>)");
    // Added without being made visible, so the editor starts hidden. It is registered before the
    // source is made, so that its name can be resolved.
    TestEditor editor(*editorElement->mRoot, mShared);
    mParent.setBounds(0, 0, 400, 300);
    mParent.addChildComponent(editor);
    mParent.addAndMakeVisible(mContainer);
    mContainer.setBounds(100, 50, 200, 100);
    mShared.RegisterComponent("DstEd", &editor);
    ModulationDragSource& source =
        MakeSource(R"(destination-editor-name="DstEd" show-display-comp-on-hover="1")", true);
    ASSERT_EQ(source.GetDestinationEditor(), &editor);
    ModulationDragSourceDisplay* display = source.GetDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->isVisible());

    // Entering reaches the source in two calls, one for its mouse group and one for the component
    // itself. Both are made here, and both exits follow at the end.
    source.MouseEnteredGroup(MouseAt(source, 5, 5));
    source.mouseEnter(MouseAt(source, 5, 5));
    EXPECT_TRUE(display->isVisible());
    EXPECT_EQ(editor.GetOwner(), static_cast<IModulationEditor::OwnerComp*>(&source));
    EXPECT_EQ(editor.GetOwnerIndex(), 4);
    // The source's bounds in the editor's parent.
    EXPECT_EQ(editor.GetOwnerArea(), juce::Rectangle<int>(110, 60, 40, 40));
    RunMessagesFor(120);
    EXPECT_TRUE(editor.isVisible());

    // The 200 ms wait runs past the start of the drag, which has to hide both popups. The display
    // is still the component being dragged, although it is no longer visible in the source.
    source.mouseDrag(MouseAt(source, 6, 5));
    RunMessagesFor(200);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(display->isVisible());
    ASSERT_EQ(mContainer.mDragged.size(), 1u);
    EXPECT_EQ(mContainer.mDragged.front(), display);

    // Released over the source: the display comes back.
    source.mouseUp(MouseAt(source, 6, 5));
    EXPECT_TRUE(display->isVisible());

    // Leaving hides the display at once, whereas the editor goes through its close timer.
    source.mouseExit(MouseAt(source, 50, 5));
    source.MouseExitedGroup(MouseAt(source, 50, 5));
    EXPECT_FALSE(display->isVisible());
    EXPECT_TRUE(editor.isTimerRunning(IModulationEditor::kCloseTimer));
}

TEST_F(ModulationDragSourceTest, AnUnknownOrMissingEditorNameLeavesTheSourceWithoutPopup)
{
    const auto editorElement = ParseXml(R"(<e nb-src="8" nb-dest="4"/>)");
    // Registered under a name but not a modulation editor at all, so finding a component isn't
    // enough for the source to accept it.
    SmartComponent notAnEditor("Plain");
    mShared.RegisterComponent("Plain", &notAnEditor);
    OtherEditor otherEditor(*editorElement->mRoot, mShared);
    mShared.RegisterComponent("OtherEd", &otherEditor);
    // Four ways to end up without an editor: no attribute, a name nobody registered, a component
    // that is no editor, and an editor of another kind. Hover and drag must work in each of them
    // without one.
    for (const char* attributes : {"", R"(destination-editor-name="Missing")", R"(destination-editor-name="Plain")",
                                   R"(destination-editor-name="OtherEd")"})
    {
        SCOPED_TRACE(attributes);
        mContainer.DeleteAllChildren();
        ModulationDragSource& source = MakeSource(attributes, false);
        EXPECT_EQ(source.GetDestinationEditor(), nullptr);
        source.mouseEnter(MouseAt(source, 5, 5));
        source.mouseDrag(MouseAt(source, 6, 5));
        RunMessagesFor(200);
        EXPECT_TRUE(source.IsDragging());
        source.mouseUp(MouseAt(source, 6, 5));
    }
}

//==============================================================================
// Sources held over sources, and drag targets

TEST_F(ModulationDragSourceTest, ASourceHeldOverAnotherForThreeHundredMillisecondsIsReported)
{
    // The source under test acts as the drop target here, and the fake is what is held over it.
    ModulationDragSource& source = MakeSource("", false);
    SignalRecorder signals(source, {"IsDraggedOverByASource"});
    FakeDragSource other;
    juce::Component plain;
    EXPECT_TRUE(source.isInterestedInDragSource(Carrying(other)));
    EXPECT_FALSE(source.isInterestedInDragSource(Carrying(plain)));

    // Leaves after 200 ms and waits 150 ms more. At 350 ms in total a timer that the exit had not
    // stopped would have passed its 300 ms and signalled.
    source.itemDragEnter(Carrying(other));
    RunMessagesFor(200);
    source.itemDragExit(Carrying(other));
    RunMessagesFor(150);
    EXPECT_THAT(signals.Take(), IsEmpty());

    // Reported once, however long it stays.
    source.itemDragEnter(Carrying(other));
    // 700 ms would be enough for two rounds of 300 ms, so a single signal shows that the timer
    // doesn't repeat.
    RunMessagesFor(700);
    EXPECT_THAT(signals.Take(), ElementsAre("IsDraggedOverByASource()"));
    // A component that is no source must not arm the timer, so 350 ms pass in silence.
    source.itemDragEnter(Carrying(plain));
    RunMessagesFor(350);
    EXPECT_THAT(signals.Take(), IsEmpty());
}

TEST_F(ModulationDragSourceTest, ADragTargetSignalsAfterItsDelayUnlessLeftFirst)
{
    // Signals are read twice: right after the enter, before any messages run, and again after the
    // hold, the exit and a further wait.
    struct Case
    {
        const char* mXml;
        int mHoldMs;
        bool mCarriesSource;
        std::vector<std::string> mOnEnter;
        std::vector<std::string> mAfterHold;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> once {"IsDraggedOverByASource()"};
    // A delay of zero or below signals inside the enter call itself. With 100 ms, a hold of 250 ms
    // signals once and one of 30 ms never does. A plain component gets nothing even with no delay.
    const Case cases[] = {
        {R"(<modulation-drag-target timer-delay="0"/>)", 0, true, once, none},
        {R"(<modulation-drag-target timer-delay="-5" view="smartcomponent"/>)", 0, true, once, none},
        {R"(<modulation-drag-target timer-delay="100" view="smartcomponentmousegroup"/>)", 250, true, none, once},
        {R"(<modulation-drag-target timer-delay="100"/>)", 30, true, none, none},
        {R"(<modulation-drag-target timer-delay="0"/>)", 0, false, none, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mXml);
        const auto document = ParseXml(c.mXml);
        auto target = ModulationDragTarget::Create(*document->mRoot, "Target", mShared);
        // The concrete class changes with the view attribute, so the test reaches the target
        // through the toolkit's interface, which all of them share.
        auto& dropTarget = dynamic_cast<juce::DragAndDropTarget&>(*target);
        SignalRecorder signals(*target, {"IsDraggedOverByASource"});
        FakeDragSource source;
        juce::Component plain;
        juce::Component& dragged = c.mCarriesSource ? static_cast<juce::Component&>(source) : plain;

        EXPECT_EQ(dropTarget.isInterestedInDragSource(Carrying(dragged)), c.mCarriesSource);
        dropTarget.itemDragEnter(Carrying(dragged));
        EXPECT_EQ(signals.Take(), c.mOnEnter);
        RunMessagesFor(c.mHoldMs);
        dropTarget.itemDragExit(Carrying(dragged));
        // Another 250 ms exceeds the 100 ms delay, so a timer left running after the exit would
        // show up in the next check.
        RunMessagesFor(250);
        EXPECT_EQ(signals.Take(), c.mAfterHold);
    }
}

//==============================================================================
// The elements

/** Builds one element through the builder and checks what it made or the error text. */
class ModulationDragElementsTest : public ComponentsViewTest<BasicUIBuilder>
{
protected:
    ModulationDragElementsTest() : ComponentsViewTest("modulationdragelements") {}
};

// Begins and ends with a space, so it can be put between a title and further attributes without
// joining them.
constexpr const char* kAt = R"( x="0" y="0" w="40" h="40" )";

TEST_F(ModulationDragElementsTest, EachTagBuildsItsClassOrSaysWhatIsWrong)
{
    using Check = std::function<void(UIBuilder&)>;
    // A case with an error text expects the build to fail with that text and is not checked
    // further. A null mCheck means a successful build is enough, and some checks do no more than
    // look the component up by its exact class.
    struct Case
    {
        std::string mXml;
        std::string mError; // empty: built
        Check mCheck;
    };
    // Writes the source with separate opening and closing tags, so that displays can be nested in
    // it; the target below takes no children.
    const auto source = [](const std::string& attributes, const std::string& children = "") {
        return std::string(R"(<modulation_drag_source title="S")") + kAt + attributes + ">" + children
               + "</modulation_drag_source>";
    };
    const std::string display = std::string(R"(<modulation_drag_source_display title="Disp")") + kAt + "/>";
    // A second title for the case with two displays. There the first one sits inside an inner
    // component, which shows that displays are counted at any depth below the source and not only
    // among its direct children.
    const std::string display2 = std::string(R"(<modulation_drag_source_display title="Disp2")") + kAt + "/>";
    const auto target = [](const std::string& attributes) {
        return std::string(R"(<modulation-drag-target title="T")") + kAt + attributes + "/>";
    };
    // 255 is the largest source index accepted. 256 is refused, and -1 ends in the same "too big"
    // error rather than one of its own.
    const Case cases[] = {
        {source(R"(source-index="3")"), "",
         [](UIBuilder& b) {
             auto& s = FindBuilt<ModulationDragSource>(b, "S");
             EXPECT_EQ(s.GetSourceIndex(), 3);
             EXPECT_FALSE(s.IsLatching());
             EXPECT_EQ(s.GetDisplay(), nullptr);
             EXPECT_EQ(s.GetContainer(), nullptr);
         }},
        {source(R"(source-index="255")"), "", nullptr},
        {source(""), "Attribute (source-index) required not defined", nullptr},
        {source(R"(source-index="256")"), "S: attribute source-index too big: 256 (max 255)", nullptr},
        {source(R"(source-index="-1")"), "attribute source-index too big", nullptr},
        {source(R"(source-index="1")", display), "",
         [](UIBuilder& b) {
             // The link runs both ways: the source knows its display and the display knows its
             // owner. The display takes its index, here 1, from that owner and starts out hidden.
             auto& s = FindBuilt<ModulationDragSource>(b, "S");
             auto& d = FindBuilt<ModulationDragSourceDisplay>(b, "Disp");
             EXPECT_EQ(s.GetDisplay(), &d);
             EXPECT_EQ(d.mOwnerSource, &s);
             EXPECT_FALSE(d.isVisible());
             EXPECT_EQ(d.GetSourceIndex(), 1);
         }},
        {source(R"(source-index="1")", "<smartcomponent title=\"Inner\"" + std::string(kAt) + ">" + display
                                           + "</smartcomponent>" + display2),
         "[ModulationDragSource] Several ModulationDragSourceDisplay have been defined inside the dragsource. "
         "There must be only one",
         nullptr},
        {display, "",
         [](UIBuilder& b) {
             // A display outside any source has no owner. It then reports index 0, and the end of
             // a drag must pass without touching the missing owner.
             auto& d = FindBuilt<ModulationDragSourceDisplay>(b, "Disp");
             EXPECT_EQ(d.mOwnerSource, nullptr);
             EXPECT_EQ(d.GetSourceIndex(), 0);
             d.OnDragEnded();
         }},
        {R"(<draggable_modulation_container title="C")" + std::string(kAt) + ">" + source(R"(source-index="2")")
             + "</draggable_modulation_container>",
         "",
         [](UIBuilder& b) {
             auto& c = FindBuilt<DraggableModulationContainer>(b, "C");
             EXPECT_EQ(FindBuilt<ModulationDragSource>(b, "S").GetContainer(), &c);
         }},
        {target(""), "",
         [](UIBuilder& b) {
             // Without attributes a target is a latching button with a delay of 300 ms.
             auto& t = FindBuilt<ModulationDragTargetT<Button>>(b, "T");
             EXPECT_EQ(t.GetDelayMs(), 300);
             EXPECT_TRUE(t.IsLatching());
         }},
        {target(R"(view="button" monostable="1" timer-delay="20*5")"), "",
         [](UIBuilder& b) {
             // The monostable attribute switches latching off, and the delay is evaluated as an
             // expression: 20*5 gives 100.
             auto& t = FindBuilt<ModulationDragTargetT<Button>>(b, "T");
             EXPECT_EQ(t.GetDelayMs(), 100);
             EXPECT_FALSE(t.IsLatching());
         }},
        {target(R"(view="smartcomponent")"), "",
         [](UIBuilder& b) { FindBuilt<ModulationDragTargetT<SmartComponent>>(b, "T"); }},
        {target(R"(view="smartcomponentmousegroup")"), "",
         [](UIBuilder& b) { FindBuilt<ModulationDragTargetT<SmartComponentMouseGroup>>(b, "T"); }},
        {target(R"(view="knob")"),
         "[ModulationDragTarget] Unsupported view: knob. You might need to implement it in ModulationDragTarget "
         "file first.",
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mXml);
        const ViewBuildResult built = Build(c.mXml);
        if (!c.mError.empty())
        {
            // Compares only part of the message, so the builder may add context around the
            // expected text. The continue skips the checks on components, as the build has failed.
            EXPECT_THAT(built.mError, testing::HasSubstr(c.mError));
            continue;
        }
        ASSERT_FALSE(built.Failed()) << built.mError;
        if (c.mCheck)
            c.mCheck(*mBuilder);
    }
}

/** What the inspector lists: the table's name and the values the element was read with. */
TEST_F(ModulationDragElementsTest, TheTablesListTheElementsOwnAttributes)
{
    struct Case
    {
        std::string mXml;
        const char* mTitle;
        const char* mTable;
        // Rows that must be present, not the full table. The value's type counts too: source-index
        // is given as unsigned, while dest-index and timer-delay are signed.
        std::vector<std::pair<const char*, AttributeValue>> mRows;
    };
    const Case cases[] = {
        {std::string(R"(<modulation_drag_source title="S" source-index="7" destination-editor-name="E" )"
                     R"(show-display-comp-on-hover="1")")
             + kAt + "/>",
         "S", "modulation_drag_source",
         {{"source-index", AttributeValue(7u)}, {"destination-editor-name", AttributeValue("E")},
          {"show-display-comp-on-hover", AttributeValue(true)}}},
        {std::string(R"(<modulation_drag_dest title="D" dest-index="5" source-editor-name="Ed")") + kAt + "/>", "D",
         "modulation_drag_dest", {{"dest-index", AttributeValue(5)}, {"source-editor-name", AttributeValue("Ed")}}},
        {std::string(R"(<modulation-drag-target title="T" view="smartcomponent" timer-delay="40")") + kAt + "/>", "T",
         "modulation-drag-target", {{"timer-delay", AttributeValue(40)}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mXml);
        const ViewBuildResult built = Build(c.mXml);
        ASSERT_FALSE(built.Failed()) << built.mError;
        // Looked up through the common base class, since each of these elements offers its table
        // there.
        SmartComponent& component = FindBuilt<SmartComponent>(*mBuilder, c.mTitle);
        const AttributesTable& table = component.GetAttributesTable();
        EXPECT_EQ(table.GetName(), c.mTable);
        // The component's own rows stay listed.
        EXPECT_NE(table.FindEntry("bg-image"), nullptr);
        for (const auto& [name, value] : c.mRows)
        {
            // Asserts on the entry before using it, because a missing row comes back as null and
            // its getter is called next.
            const AttributeEntry* entry = table.FindEntry(name);
            ASSERT_NE(entry, nullptr) << name;
            // The getter reads from the live component, so this compares the value the component
            // holds and not the text of the XML.
            const AttributeValue read = entry->getter(component);
            EXPECT_TRUE(read == value) << name << ": " << read.Describe();
        }
    }
}

} // namespace
