// The knobs of the product's editor as a user and a host meet them: a mouse drag of the
// Volume knob is one host gesture that reaches the engine and can be undone; a host's
// automation moves the knob without being sent back to the host. The envelope row edits the
// engine's four envelope parameters by dragging its points. The Waveform row is a combo box
// that names the value; a choice from its menu is one gesture that reaches the engine.

#include "tests/talvor/controller/Eventually.h"
#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/OpenEditorTest.h"

#include "jucecorvelllib/src/widgets/combobox/Combobox.h"
#include "jucecorvelllib/src/widgets/displays/ParamLabel.h"
#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelope.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Call = FakeComponentHandler::Call;
using Corvell::JuceCorvellLib::SoftKnob;
using Corvell::JuceCorvellLib::Combobox;
using Corvell::JuceCorvellLib::ADSREnvelope;
using Corvell::JuceCorvellLib::ParamLabel;
using Steinberg::Vst::ParamID;

// Widgets and the handler's record are used on the message thread, through RunOnMessageThread(). A
// typical test sets a start value with Automate(), acts on the widget, waits for the message
// thread, compares Gestures() and then passes the edit to the engine with HandToProcessor().
class EditorKnobsTest : public OpenEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenEditorTest::SetUp());
        mVolume = mInstance->FindParam(u"Volume");
        ASSERT_NE(mVolume, static_cast<ParamID>(-1));
    }
    // Undoes StartProcessing() in the order VST 3 asks for, processing off before inactive, and
    // does nothing in tests that never started it.
    void BeforeTerminate() override
    {
        if (!mProcessing)
            return;
        mInstance->mProcessor->setProcessing(false);
        mInstance->mComponent->setActive(false);
    }

    // Null when the title is unknown or belongs to another kind of widget, so a wrong type in the
    // layout shows up as a missing knob.
    SoftKnob* Knob(const char* title) const
    {
        return dynamic_cast<SoftKnob*>(mController->GetOpenEditorComponent(title));
    }
    ADSREnvelope* Envelope() const
    {
        return dynamic_cast<ADSREnvelope*>(mController->GetOpenEditorComponent("Envelope"));
    }
    Combobox* WaveformCombobox() const
    {
        return dynamic_cast<Combobox*>(mController->GetOpenEditorComponent("Waveform Combobox"));
    }

    /** A host's automation write, then the message thread's follow-up. */
    void Automate(ParamID id, double value)
    {
        // Written straight to the controller, as a host does, and not through the handler;
        // anything the handler records afterwards is therefore an echo.
        mInstance->mController->setParamNormalized(id, value);
        WaitForMessageThread();
    }

    /** What a host does with an edit it was told of: hands it to the processor, here in a
        block of parameters only. */
    void HandToProcessor(ParamID id, double value)
    {
        // Started on the first edit and kept running for later ones, since a test may hand over
        // several.
        if (!mProcessing)
        {
            // A failure returns before mProcessing is set, so BeforeTerminate() will not stop what
            // did not start. Callers wrap this method in ASSERT_NO_FATAL_FAILURE to end their own
            // test as well.
            ASSERT_EQ(StartProcessing(*mInstance), Steinberg::kResultOk);
        }
        mProcessing = true;
        Steinberg::Vst::ParameterChanges changes(1);
        Steinberg::int32 queueIndex = 0;
        Steinberg::int32 pointIndex = 0;
        changes.addParameterData(id, queueIndex)->addPoint(0, value, pointIndex);
        // Zeroed, so the block has no buses, events or output changes; with no samples either, VST
        // 3 treats it as a pure parameter flush.
        Steinberg::Vst::ProcessData data {};
        data.numSamples = 0;
        data.inputParameterChanges = &changes;
        EXPECT_EQ(mInstance->mProcessor->process(data), Steinberg::kResultOk);
    }

    ParamID mVolume = 0;
    // True once the processor has been started by HandToProcessor().
    bool mProcessing = false;
};

TEST_F(EditorKnobsTest, TheContinuousRowsAreKnobsAndAnEnvelopeBoundToTheirParameters)
{
    RunOnMessageThread([&] {
        SoftKnob* knob = Knob("Volume Knob");
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(static_cast<ParamID>(knob->GetMainParamId()), mVolume);
        // Nothing has been moved yet, so this checks that the knob took over the controller's
        // value when the editor opened.
        EXPECT_FLOAT_EQ(knob->GetShownValue(), static_cast<float>(mInstance->mController->getParamNormalized(mVolume)));
        EXPECT_NE(mController->GetOpenEditorComponent("Volume Row"), nullptr) << "the row keeps its label";

        ADSREnvelope* envelope = Envelope();
        ASSERT_NE(envelope, nullptr);
        EXPECT_NE(mController->GetOpenEditorComponent("Envelope Row"), nullptr);
        // Ties each role to its parameter by name, so two envelope ids swapped in the layout would
        // fail here.
        const std::pair<int, const char16_t*> roles[] = { { ADSREnvelope::kAttack, u"Attack" },
                                                          { ADSREnvelope::kDecay, u"Decay" },
                                                          { ADSREnvelope::kSustain, u"Sustain" },
                                                          { ADSREnvelope::kRelease, u"Release" } };
        for (const auto& [role, param] : roles)
        {
            const ParamID id = mInstance->FindParam(param);
            ASSERT_NE(id, static_cast<ParamID>(-1));
            EXPECT_EQ(static_cast<ParamID>(envelope->GetParamIdFromIdx(role)), id) << "role " << role;
        }
        EXPECT_EQ(envelope->GetState(), ADSREnvelope::kEditingState);
    });
}

TEST_F(EditorKnobsTest, ADragIsOneGestureThatReachesTheEngineAndIsUndone)
{
    // From 0.5 the drag below ends at 0.6, short of the span from 0.66 to 0.74 where this knob
    // holds to its default.
    Automate(mVolume, 0.5);
    const bool dragged = RunOnMessageThread([this] {
        // Well past the quiet seconds of a fresh history, so that the drag is its own step.
        const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch()).count()
            + 10'000'000'000;
        // The time is captured by value, so the clock stands still during the drag. The last step
        // of the test takes it out again.
        mController->SetUndoClock([now] { return now; });
        SoftKnob* knob = Knob("Volume Knob");
        if (knob == nullptr)
            return false;
        EXPECT_FLOAT_EQ(knob->GetShownValue(), 0.5f);
        mHandler.mCalls.clear();
        // The end point lies above the knob's top edge; a drag goes on outside the component, so
        // the negative y is fine.
        DragOnce(*knob, { 20.0f, 20.0f }, { 20.0f, -5.0f }); // 25 px up
        return true;
    });
    ASSERT_TRUE(dragged) << "no Volume knob";
    WaitForMessageThread();

    const double moved = mInstance->mController->getParamNormalized(mVolume);
    // 25 px at 0.004 each is 0.1, added to the start of 0.5.
    EXPECT_NEAR(moved, 0.6, 1e-5) << "the knob's own sensitivity: 0.004 per pixel";
    RunOnMessageThread([&] {
        // The value read back from the controller is used instead of 0.6, because the calls are
        // compared whole, with no tolerance.
        const std::vector<Call> gesture { { "begin", mVolume, 0.0 }, { "perform", mVolume, moved }, { "end", mVolume, 0.0 } };
        EXPECT_EQ(Gestures(), gesture);
        EXPECT_NEAR(Knob("Volume Knob")->GetShownValue(), moved, 1e-6);
    });
    // The recording handler does not forward edits, so until this call the engine still has its
    // old value.
    ASSERT_NO_FATAL_FAILURE(HandToProcessor(mVolume, moved));
    // Polled, since the value may not be readable from the engine as soon as the block has been
    // processed.
    EXPECT_TRUE(Eventually([&] { return std::abs(EngineValue(mVolume) - moved) < 1e-5; }))
        << "the engine holds " << RunOnMessageThread([&] { return EngineValue(mVolume); });

    // A single undo must lead back to 0.5, which holds only if the drag was not merged with an
    // earlier step.
    ASSERT_TRUE(RunOnMessageThread([this] { return mController->GetUndoHistory().Undo(); }));
    WaitForMessageThread();
    RunOnMessageThread([this] {
        EXPECT_NEAR(mInstance->mController->getParamNormalized(mVolume), 0.5, 1e-6);
        EXPECT_NEAR(Knob("Volume Knob")->GetShownValue(), 0.5f, 1e-6f) << "the knob shows the old value again";
        mController->SetUndoClock(nullptr);
    });
}

TEST_F(EditorKnobsTest, TheVolumeKnobSticksAtItsDefaultOnTheWayAcross)
{
    Automate(mVolume, 0.6);
    std::vector<float> shown;
    RunOnMessageThread([&] {
        SoftKnob* knob = Knob("Volume Knob");
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->GetAttribute("type").getter(*knob).ToString(), "magnetic");
        mHandler.mCalls.clear();
        const juce::Point<float> press { 20.0f, 20.0f };
        knob->mouseDown(LeftButtonAt(*knob, press, press));
        // 0.004 per pixel from 0.6: 0.64, then 0.68 and 0.72 inside the held span, then 0.76.
        for (const float up : { 10.0f, 20.0f, 30.0f, 40.0f })
        {
            // Each position is measured from the press and not from the previous move, so `up` is
            // the whole distance so far.
            knob->mouseDrag(LeftButtonAt(*knob, { 20.0f, 20.0f - up }, press));
            // Gathered here and checked after the drag, so that one wrong value does not cut the
            // gesture short.
            shown.push_back(knob->GetShownValue());
        }
        // Released where the last move ended, 40 px up, so that the release adds no movement of
        // its own.
        knob->mouseUp(LeftButtonAt(*knob, { 20.0f, -20.0f }, press));
    });
    WaitForMessageThread();
    // A missing knob leaves just the lambda above; this stops the test before the empty vector is
    // indexed.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NEAR(shown[0], 0.64f, 1e-4f);
    // The mouse stands for 0.68 and then 0.72, but both are within 0.04 of the default and so show
    // 0.7.
    EXPECT_FLOAT_EQ(shown[1], 0.7f);
    EXPECT_FLOAT_EQ(shown[2], 0.7f);
    // 0.6 + 40 × 0.004 = 0.76: the knob catches up with the mouse once past the span, and the
    // pixels spent inside it are not lost.
    EXPECT_NEAR(shown[3], 0.76f, 1e-4f);
    EXPECT_NEAR(mInstance->mController->getParamNormalized(mVolume), 0.76, 1e-4);
    RunOnMessageThread([&] {
        const std::vector<Call> toHost = Gestures();
        ASSERT_FALSE(toHost.empty());
        EXPECT_EQ(toHost.front().mWhat, "begin");
        EXPECT_EQ(toHost.back().mWhat, "end");
        // Sticking and letting go must not close the gesture and open another on the way.
        EXPECT_EQ(std::count_if(toHost.begin(), toHost.end(), [](const Call& call) { return call.mWhat == "begin"; }), 1)
            << "one drag, one gesture";
    });
}

TEST_F(EditorKnobsTest, TheWheelLandsTheVolumeOnItsDefaultFromEitherSide)
{
    struct Case
    {
        double from;
        float deltaY;
        double to;
    };
    // Just below the held span, and just above it going down; from the default the wheel
    // jumps to the span's ends.
    const Case cases[] = { { 0.66, 0.25f, 0.7 }, { 0.74, -0.25f, 0.7 }, { 0.7, 0.25f, 0.74 }, { 0.7, -0.25f, 0.66 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.deltaY);
        // Sets the start for every case, so none depends on where the one before it ended.
        Automate(mVolume, c.from);
        RunOnMessageThread([&] {
            SoftKnob* knob = Knob("Volume Knob");
            ASSERT_NE(knob, nullptr);
            mHandler.mCalls.clear();
            // Zeroed, so apart from deltaY the event has no sideways, reversed, smooth or inertial
            // movement.
            juce::MouseWheelDetails wheel {};
            wheel.deltaY = c.deltaY;
            knob->mouseWheelMove(LeftButtonAt(*knob, { 20.0f, 20.0f }, { 20.0f, 20.0f }), wheel);
            const std::vector<Call> toHost = Gestures();
            // Each wheel step has to open and close its own gesture, as there is no button release
            // to end it later. How many values lie between is left open.
            ASSERT_FALSE(toHost.empty());
            EXPECT_EQ(toHost.front().mWhat, "begin");
            EXPECT_EQ(toHost.back().mWhat, "end");
        });
        WaitForMessageThread();
        EXPECT_NEAR(mInstance->mController->getParamNormalized(mVolume), c.to, 1e-4);
    }
}

TEST_F(EditorKnobsTest, DraggingTheDecayPointIsOneGestureOnDecayThatReachesTheEngine)
{
    const ParamID decay = mInstance->FindParam(u"Decay");
    ASSERT_NE(decay, static_cast<ParamID>(-1));
    // Mid-range, so there is room to shorten the decay without running into its lower end.
    Automate(decay, 0.5);
    int before = 0;
    const bool dragged = RunOnMessageThread([&] {
        ADSREnvelope* envelope = Envelope();
        if (envelope == nullptr)
            return false;
        auto& point = envelope->GetPointHandle(3);
        // Taken before the drag, as the reference for the pixel check at the end.
        before = point.getX();
        mHandler.mCalls.clear();
        // The sustain point, straight to the left: a shorter decay, the same sustain level.
        const juce::Point<float> centre(static_cast<float>(point.getWidth() / 2), static_cast<float>(point.getHeight() / 2));
        // Purely horizontal: this point also carries the sustain level, and a vertical part would
        // edit a second parameter.
        DragOnce(point, centre, centre - juce::Point<float>(10.0f, 0.0f));
        return true;
    });
    ASSERT_TRUE(dragged) << "no envelope";
    WaitForMessageThread();

    const double moved = mInstance->mController->getParamNormalized(decay);
    // How much 10 px is worth depends on the envelope's width, so only the direction is checked
    // here.
    EXPECT_LT(moved, 0.5);
    RunOnMessageThread([&] {
        // The full list also proves that Sustain sent nothing, not even an empty begin and end.
        const std::vector<Call> gesture { { "begin", decay, 0.0 }, { "perform", decay, moved }, { "end", decay, 0.0 } };
        EXPECT_EQ(Gestures(), gesture);
        // Component positions are whole pixels, so rounding may cost one.
        EXPECT_NEAR(Envelope()->GetPointHandle(3).getX(), before - 10, 1) << "the point follows the drag";
    });
    ASSERT_NO_FATAL_FAILURE(HandToProcessor(decay, moved));
    EXPECT_TRUE(Eventually([&] { return std::abs(EngineValue(decay) - moved) < 1e-5; }))
        << "the engine holds " << RunOnMessageThread([&] { return EngineValue(decay); });
}

// The envelope draws a sustain line between the sustain point and the release: a Shift-drag
// of the sustain point moves the boundary between decay and release, and the release end stays.
TEST_F(EditorKnobsTest, AShiftDragOfTheSustainPointTradesDecayForReleaseAndKeepsTheReleaseEnd)
{
    const ParamID decay = mInstance->FindParam(u"Decay");
    const ParamID release = mInstance->FindParam(u"Release");
    ASSERT_NE(decay, static_cast<ParamID>(-1));
    ASSERT_NE(release, static_cast<ParamID>(-1));
    // Both stages start well away from their ends, so either can give up 6 px to the other.
    Automate(decay, 0.3);
    Automate(release, 0.3);
    // The second pass starts from the result of the first and drags back, so both directions of
    // the trade are covered.
    for (const float dx : { 6.0f, -6.0f })
    {
        SCOPED_TRACE(dx);
        const double decayBefore = mInstance->mController->getParamNormalized(decay);
        const double releaseBefore = mInstance->mController->getParamNormalized(release);
        float budget = 0.0f;
        int end = 0;
        const bool dragged = RunOnMessageThread([&] {
            ADSREnvelope* envelope = Envelope();
            if (envelope == nullptr)
                return false;
            // The width in pixels that a full-range stage takes, used below to turn the drag's
            // distance into a change of value.
            budget = envelope->GetStageBudget();
            end = envelope->GetPointHandle(4).getX();
            auto& point = envelope->GetPointHandle(3);
            const juce::Point<float> centre(static_cast<float>(point.getWidth() / 2),
                                            static_cast<float>(point.getHeight() / 2));
            const juce::Point<float> to = centre + juce::Point<float>(dx, 0.0f);
            // The three events are sent one by one so that each carries the Shift key.
            point.mouseDown(LeftButtonAt(point, centre, centre, juce::ModifierKeys::shiftModifier));
            point.mouseDrag(LeftButtonAt(point, to, centre, juce::ModifierKeys::shiftModifier));
            point.mouseUp(LeftButtonAt(point, to, centre, juce::ModifierKeys::shiftModifier));
            return true;
        });
        ASSERT_TRUE(dragged) << "no envelope";
        // The budget is a divisor below.
        ASSERT_GT(budget, 0.0f);
        WaitForMessageThread();
        // Within the pixel the points sit on.
        const double step = dx / budget;
        const double pixel = 1.5 / budget;
        EXPECT_NEAR(mInstance->mController->getParamNormalized(decay), decayBefore + step, pixel);
        // The release loses what the decay gains, which keeps their sum and with it the end of the
        // envelope.
        EXPECT_NEAR(mInstance->mController->getParamNormalized(release), releaseBefore - step, pixel);
        RunOnMessageThread([&] {
            ADSREnvelope* envelope = Envelope();
            // Exact here, because the drag must not touch that point. The layout call then places
            // the points anew from the parameters, where rounding may shift it by one pixel.
            EXPECT_EQ(envelope->GetPointHandle(4).getX(), end) << "the release end stays";
            envelope->UpdateChildrenBounds();
            EXPECT_NEAR(envelope->GetPointHandle(4).getX(), end, 1) << "and stays at the next layout";
        });
    }
}

TEST_F(EditorKnobsTest, HostAutomationMovesTheKnobWithoutAnEcho)
{
    // Covers both ends of the range and finishes on the default, where the knob's hold must not
    // disturb a host's value.
    const double values[] = { 0.0, 0.25, 1.0, 0.7 };
    for (const double value : values)
    {
        SCOPED_TRACE(value);
        // Cleared on the message thread, where the handler's record is also read.
        RunOnMessageThread([this] { mHandler.mCalls.clear(); });
        Automate(mVolume, value);
        RunOnMessageThread([&] {
            SoftKnob* knob = Knob("Volume Knob");
            ASSERT_NE(knob, nullptr);
            EXPECT_NEAR(knob->GetShownValue(), value, 1e-6);
            const std::vector<Call> toHost = Gestures();
            // The text after << is evaluated only if the check fails, and then the list is not
            // empty, so front() is valid.
            EXPECT_TRUE(toHost.empty()) << toHost.size() << " calls, first: " << toHost.front().mWhat;
        });
    }
}

TEST_F(EditorKnobsTest, TheValueUnderTheVolumeKnobFollowsHostAutomation)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // The percent is cut and not rounded, so 0.999 is still 99 %. Yet 0.7, which binary stores
    // slightly too low, must not drop to 69 %.
    const Case cases[] = { { 0.0, "0 %" }, { 0.25, "25 %" }, { 0.999, "99 %" }, { 1.0, "100 %" }, { 0.7, "70 %" } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        Automate(mVolume, c.value);
        RunOnMessageThread([&] {
            auto* label = dynamic_cast<ParamLabel*>(mController->GetOpenEditorComponent("Volume Value"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetText(), c.text);
            // Under the knob, within its row.
            const juce::Component* knob = Knob("Volume Knob");
            ASSERT_NE(knob, nullptr);
            // Both bounds are relative to the parent, which is what lets the label's top be
            // compared with the knob's bottom.
            EXPECT_EQ(label->getY(), knob->getBottom());
            EXPECT_EQ(label->getBounds().getCentreX(), knob->getBounds().getCentreX());
            EXPECT_LE(label->getBottom(), label->getParentComponent()->getHeight());
        });
    }
}

// The hover tip and the label under the knob say one value, in one unit.
TEST_F(EditorKnobsTest, TheVolumeTipSaysThePercentTheLabelUnderTheKnobSays)
{
    // 0.6951 tells cutting from rounding, 69 % against 70 %, so a tip and a label that treat
    // fractions differently would disagree here.
    for (const double value : { 0.0, 0.25, 0.6951, 0.7, 0.999, 1.0 })
    {
        SCOPED_TRACE(value);
        Automate(mVolume, value);
        RunOnMessageThread([&] {
            auto* label = dynamic_cast<ParamLabel*>(mController->GetOpenEditorComponent("Volume Value"));
            SoftKnob* knob = Knob("Volume Knob");
            ASSERT_NE(label, nullptr);
            ASSERT_NE(knob, nullptr);
            std::vector<Corvell::JuceCorvellLib::DeclarativeUI::ParamInfoRecord> tip;
            knob->GetParamInfo(tip);
            ASSERT_EQ(tip.size(), 1u);
            EXPECT_EQ(tip.front().mTitle, "Volume");
            // Compared with the label's text and not with a fixed string, so the two must change
            // together if the format does.
            EXPECT_EQ(tip.front().mText, label->GetText());
        });
    }
}

TEST_F(EditorKnobsTest, TheWaveformRowNamesTheValueAndFollowsTheHostWithoutAnEcho)
{
    const ParamID waveform = mInstance->FindParam(u"Waveform");
    ASSERT_NE(waveform, static_cast<ParamID>(-1));
    RunOnMessageThread([&] {
        Combobox* combobox = WaveformCombobox();
        ASSERT_NE(combobox, nullptr);
        EXPECT_EQ(static_cast<ParamID>(combobox->GetParamIdFromIdx(0)), waveform);
        // Holds only before the first Automate() call, so it has to stay ahead of the cases below.
        EXPECT_EQ(combobox->GetText(), "Tine") << "the parameter's default item";
        EXPECT_NE(mController->GetOpenEditorComponent("Waveform Row"), nullptr) << "the row keeps its label";
    });
    struct Case
    {
        double value;
        const char* name;
    };
    // Out of order, so that each case is a change, and back to the first name.
    const Case cases[] = { { 1.0, "Pure" }, { 0.5, "Reed" }, { 0.0, "Tine" }, { 0.5, "Reed" } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RunOnMessageThread([this] { mHandler.mCalls.clear(); });
        Automate(waveform, c.value);
        RunOnMessageThread([&] {
            Combobox* combobox = WaveformCombobox();
            ASSERT_NE(combobox, nullptr);
            EXPECT_EQ(combobox->GetText(), c.name);
            const std::vector<Call> toHost = Gestures();
            EXPECT_TRUE(toHost.empty()) << toHost.size() << " calls, first: " << toHost.front().mWhat;
        });
    }
}

TEST_F(EditorKnobsTest, AChoiceFromTheWaveformMenuIsOneGestureThatReachesTheEngine)
{
    const ParamID waveform = mInstance->FindParam(u"Waveform");
    ASSERT_NE(waveform, static_cast<ParamID>(-1));
    struct Case
    {
        const char* chosen;
        double from;
        double to;
    };
    const Case cases[] = {
        { "Reed", 0.0, 0.5 },
        { "Pure", 0.5, 1.0 },
        { "Tine", 1.0, 0.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        // Sets the start explicitly, so that each choice is a change even if the case before it
        // failed.
        Automate(waveform, c.from);
        const bool chosen = RunOnMessageThread([&] {
            Combobox* combobox = WaveformCombobox();
            if (combobox == nullptr)
                return false;
            // The menu lists the names in the parameter's order; its item k is display index k - 1.
            int id = 0;
            const juce::PopupMenu menu = combobox->BuildMenu();
            for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                if (it.getItem().text == c.chosen)
                    id = it.getItem().itemID;
            // EXPECT, since this lambda returns a value and an ASSERT would not compile in it.
            EXPECT_NE(id, 0) << "no menu item " << c.chosen;
            mHandler.mCalls.clear();
            // The result is passed in directly, so no menu has to be opened on screen.
            combobox->HandleMenuResult(id);
            return true;
        });
        ASSERT_TRUE(chosen) << "no Waveform combo box";
        WaitForMessageThread();
        EXPECT_NEAR(mInstance->mController->getParamNormalized(waveform), c.to, 1e-6);
        RunOnMessageThread([&] {
            // 0.0, 0.5 and 1.0 are exact as floats, so the literal values can be compared without
            // a tolerance.
            const std::vector<Call> gesture { { "begin", waveform, 0.0 }, { "perform", waveform, c.to },
                                              { "end", waveform, 0.0 } };
            EXPECT_EQ(Gestures(), gesture);
            EXPECT_EQ(WaveformCombobox()->GetText(), c.chosen);
        });
        // Each choice is handed over in its own block, and the engine has to hold it before the
        // next case begins.
        ASSERT_NO_FATAL_FAILURE(HandToProcessor(waveform, c.to));
        EXPECT_TRUE(Eventually([&] { return std::abs(EngineValue(waveform) - c.to) < 1e-5; }))
            << "the engine holds " << RunOnMessageThread([&] { return EngineValue(waveform); });
    }
}

} // namespace
