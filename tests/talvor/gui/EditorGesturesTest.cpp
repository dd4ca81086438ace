// What a host records of the editor's one-shot edits: a button's value and reset slots, a
// reset of all parameters, a converter's press and a double-click to the default inside a
// drag. Views are bound through the product editor's builder; the host is a recording
// component handler on the product's edit controller.

#include "tests/jucecorvelllib/DeclarativeUI/SignalTestBoard.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/OpenEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/DiscreteParamConverter.h"
#include "jucecorvelllib/src/DeclarativeUI/IEditStateController.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/sliders/Slider.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
namespace UI = Corvell::JuceCorvellLib::DeclarativeUI;
using Call = FakeComponentHandler::Call;
using Steinberg::Vst::ParamID;

/** A bound view as widgets are: its binding answers the slots the XML connects. */
class BoundView : public UI::SmartComponent, public UI::IViewControlled
{
public:
    // SmartComponent is listed first among the bases, so it is already built when `this` goes to
    // IViewControlled.
    BoundView(UI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& ids)
        : UI::SmartComponent("view"), UI::IViewControlled(generator, ids, this)
    {
    }
    // The slots are ended in the destructor's body, while both bases are still whole. Once the
    // body is left, the bases are torn down in turn and a late signal would reach a half-destroyed
    // view.
    ~BoundView() override { EndSlotLifetime(); }
    void UpdateViewFromModel(std::int32_t) override {}
};

// Parameters carry two ids here: the ParamID the host sees, kept in the fields, and the builder's
// own number from BuilderId(), which views are bound with. Bind with the second and compare
// recorded calls with the first.
class EditorGesturesTest : public OpenEditorTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp leaves just that function; the wrapper makes this one
        // stop too, before mInstance is used.
        ASSERT_NO_FATAL_FAILURE(OpenEditorTest::SetUp());
        mVolume = mInstance->FindParam(u"Volume");
        mAttack = mInstance->FindParam(u"Attack");
        mWaveform = mInstance->FindParam(u"Waveform");
        // ParamID is unsigned, so -1 becomes its largest value, which VST 3 reserves for "no
        // parameter".
        ASSERT_NE(mVolume, static_cast<ParamID>(-1));
        ASSERT_NE(mAttack, static_cast<ParamID>(-1));
        ASSERT_NE(mWaveform, static_cast<ParamID>(-1));
    }
    UI::IParameterControllerGenerator* Builder() const { return mController->GetJucedUIBuilder(); }

    std::int32_t BuilderId(const char* name) const
    {
        bool found = false;
        // The name is resolved in the scope of "view", the name BoundView gives itself.
        const std::int32_t id = mController->GetJucedUIBuilder()->ResolveParameter("view", name, found);
        // EXPECT, because gtest's ASSERT macros cannot return from a function that yields a value.
        EXPECT_TRUE(found) << name;
        return id;
    }

    /** Fires `slot` on `view` as a button's connection does. */
    static void Fire(UI::Slots& view, UI::SignalType signal, const std::string& slot)
    {
        SignalTestBoard button;
        UI::SignalConnector connector(&button, &view);
        // A failure here returns from Fire() alone; the calling test runs on and then also misses
        // its gesture.
        ASSERT_TRUE(connector.Connect(std::string(UI::GetSignalTypeName(signal)), slot)) << slot;
        // Callers read the recorded calls as soon as Fire() returns, so the slot has to do its
        // work within this call.
        button.Emit(signal);
        connector.Disconnect(std::string(UI::GetSignalTypeName(signal)), slot);
    }

    // Begin and end are recorded with the value 0.0, so whole calls can be compared: 0.25 on
    // Volume is begin 0.0, perform 0.25, end 0.0.
    static std::vector<Call> OneGesture(ParamID id, double value)
    {
        return { { "begin", id, 0.0 }, { "perform", id, value }, { "end", id, 0.0 } };
    }

    // Joining end to end also fixes the order: the second parameter's begin has to follow the
    // first one's end, so interleaved gestures fail the comparison.
    static std::vector<Call> Joined(std::vector<Call> first, const std::vector<Call>& second)
    {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }

    ParamID mVolume = 0;
    ParamID mAttack = 0;
    ParamID mWaveform = 0;
};

TEST_F(EditorGesturesTest, AButtonsValueSlotIsOneGesturePerParameter)
{
    RunOnMessageThread([this] {
        BoundView view(Builder(), { BuilderId("Volume"), BuilderId("Attack") });
        // Fired before the clear, so that nothing the host may hear from it counts towards the
        // gestures below.
        Fire(view, UI::e_void_void, "Parameter_NotifyAll");
        mHandler.mCalls.clear();
        // The argument is part of the slot's name. 0.25 is exact in binary, so passing through a
        // float does not change it.
        Fire(view, UI::e_void_void, "SetParamValue(0.25)");
        EXPECT_EQ(Gestures(), Joined(OneGesture(mVolume, 0.25), OneGesture(mAttack, 0.25)));
    });
}

TEST_F(EditorGesturesTest, AResetSlotAndAResetOfAllAreOneGesturePerParameter)
{
    RunOnMessageThread([this] {
        BoundView view(Builder(), { BuilderId("Volume"), BuilderId("Attack") });
        const double volumeDefault = view.GetParameterControllerAt(0).GetDefaultValue();
        const double attackDefault = view.GetParameterControllerAt(1).GetDefaultValue();
        // Picks a value at least 0.4 from the default, so that the reset is a real change: a
        // default of 0.7 gives 0.1, one of 0.3 gives 0.9. The clear then drops what the move
        // itself recorded.
        const auto moveAway = [&] {
            view.GetParameterControllerAt(0).SetValue(volumeDefault < 0.5 ? 0.9f : 0.1f, false);
            view.GetParameterControllerAt(1).SetValue(attackDefault < 0.5 ? 0.9f : 0.1f, false);
            mHandler.mCalls.clear();
        };

        moveAway();
        Fire(view, UI::e_void_string, "ResetParam");
        // Nothing in this test selects a parameter; the one expected is the first in the view's id
        // list.
        EXPECT_EQ(Gestures(), OneGesture(mVolume, volumeDefault)) << "only the selected parameter is reset";

        // Needed again because the first reset left Volume at its default.
        moveAway();
        view.ResetAllParamsToDefault(true);
        EXPECT_EQ(Gestures(), Joined(OneGesture(mVolume, volumeDefault), OneGesture(mAttack, attackDefault)));
    });
}

TEST_F(EditorGesturesTest, AConvertersPressIsOneGesture)
{
    RunOnMessageThread([this] {
        using Corvell::JuceCorvellLib::DiscreteParamConverter;
        DiscreteParamConverter converter("waveform", Builder(), BuilderId("Waveform"), DiscreteParamConverter::kInt, {});
        const std::int32_t items = converter.GetNbDiscreteValues(BuilderId("Waveform"));
        // With a single item the first and the last would be the same, and the press below would
        // change nothing.
        ASSERT_GE(items, 2);
        // Starts at the first item so that pressing the last one is a change; the clear after it
        // leaves just the press on record.
        converter.SetParamValue(0);
        mHandler.mCalls.clear();
        // The slot's name ends in the item's index. With three items it is SetParamValue_2, the
        // last one, whose normalized value is 2 / 2 = 1.0.
        Fire(converter, UI::e_void_void, "SetParamValue_" + std::to_string(items - 1));
        EXPECT_EQ(Gestures(), OneGesture(mWaveform, 1.0));
    });
}

TEST_F(EditorGesturesTest, ADoubleClickToTheDefaultInsideADragStaysInTheDragsGesture)
{
    RunOnMessageThread([this] {
        BoundView view(Builder(), { BuilderId("Volume") });
        UI::IParameterController& controller = view.GetParameterControllerAt(0);
        // Kept as floats so that the expected list widens the same numbers the controller was
        // given: 0.2f as a double is not the literal 0.2.
        const float standard = controller.GetDefaultValue();
        const float dragged = standard < 0.5f ? 0.8f : 0.2f;
        mHandler.mCalls.clear();
        controller.BeginGesture();
        controller.SetValue(dragged, true);
        {
            // Opened while the drag's gesture is still open and closed at the end of this block.
            // Neither may reach the host, or the list below would hold a second begin or an early
            // end.
            UI::ParamGesture reset(controller);
            view.SetParamValueById(-1, standard, true);
        }
        // The drag goes on after the double-click.
        controller.SetValue(dragged, true);
        controller.EndGesture();
        const std::vector<Call> expected { { "begin", mVolume, 0.0 },
                                           { "perform", mVolume, dragged },
                                           { "perform", mVolume, standard },
                                           { "perform", mVolume, dragged },
                                           { "end", mVolume, 0.0 } };
        EXPECT_EQ(Gestures(), expected);
    });
}

TEST_F(EditorGesturesTest, AnotherViewHearsAChangeInsideAGestureAsTheUsers)
{
    RunOnMessageThread([this] {
        BoundView menu(Builder(), { BuilderId("Waveform") });
        BoundView listener(Builder(), { BuilderId("Waveform") });
        UI::IParameterController& heard = listener.GetParameterControllerAt(0);
        // The baseline: without it, a check that always says yes would pass the two inside the
        // gesture.
        EXPECT_FALSE(UI::IsBeingEdited(heard));
        {
            // The gesture is opened through the menu's controller, yet the listener's must report
            // it too: being edited belongs to the parameter, not to the view that edits it.
            UI::ParamGesture gesture(menu.GetParameterControllerAt(0));
            EXPECT_TRUE(UI::IsBeingEdited(heard));
            EXPECT_TRUE(UI::IsBeingEdited(menu.GetParameterControllerAt(0)));
        }
        EXPECT_FALSE(UI::IsBeingEdited(heard)) << "the host's changes come outside any gesture";
        BoundView other(Builder(), { BuilderId("Volume") });
        // A gesture on Volume must not make Waveform count as edited. It is declared after its
        // view, so it ends before the view goes.
        UI::ParamGesture gesture(other.GetParameterControllerAt(0));
        EXPECT_FALSE(UI::IsBeingEdited(heard));
    });
}

/** Records the pointer mode the sliders ask for instead of hiding the pointer. */
class PointerModes : public Corvell::JuceCorvellLib::SliderPointer
{
public:
    PointerModes() { Install(this); }
    // Uninstalled on destruction, so that no slider is left with a pointer to a dead object.
    ~PointerModes() override { Install(nullptr); }
    void SetUnboundedMovement(const juce::MouseEvent&, bool unbounded) override { mUnbounded = unbounded; }
    void SetScreenPosition(const juce::MouseEvent&, juce::Point<float>) override {}
    bool mUnbounded = false;
};

TEST_F(EditorGesturesTest, AFaderDisabledDuringItsDragEndsTheHostsGestureAndFreesThePointer)
{
    RunOnMessageThread([this] {
        using Corvell::JuceCorvellLib::Slider;
        // Declared before the fader, and so destroyed after it: the fader finds this recorder in
        // place for its whole life.
        PointerModes pointer;
        UI::SShared shared;
        shared.mParameterControllerGenerator = Builder();
        const auto document =
            ParseXml("<fader param=\"" + std::to_string(BuilderId("Volume")) + "\" style=\"kVerticalFader\"/>");
        // Created without a parent and owned by the test, so it is a fader apart from the editor's
        // own but bound to the same Volume parameter.
        std::unique_ptr<Slider> fader = Slider::Create(*document->mRoot, "Fader", nullptr, shared);
        fader->setBounds(0, 0, 20, 100);
        fader->UpdateAfterChildrenLoading();
        fader->SetUnboundedDrag(true);
        mHandler.mCalls.clear();
        const juce::Point<float> press(10.0f, 50.0f);
        fader->mouseDown(LeftButtonAt(*fader, press, press));
        fader->mouseDrag(LeftButtonAt(*fader, { 10.0f, 30.0f }, press));
        // Makes the last check mean something: the flag starts as false, so a drag that never
        // asked for unbounded movement would pass it too.
        ASSERT_TRUE(pointer.mUnbounded);
        fader->setEnabled(false);
        // The release still arrives after the fader was disabled. If both closed the gesture, the
        // count of ends below would be 2.
        fader->mouseUp(LeftButtonAt(*fader, { 10.0f, 30.0f }, press));
        const std::vector<Call> calls = Gestures();
        // front() and back() are undefined on an empty vector, so the test stops here if nothing
        // was recorded.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), (Call { "begin", mVolume, 0.0 }));
        EXPECT_EQ(calls.back(), (Call { "end", mVolume, 0.0 })) << "the host's gesture is closed";
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const Call& call) { return call.mWhat == "end"; }), 1);
        EXPECT_FALSE(pointer.mUnbounded) << "the pointer is free again";
    });
}

} // namespace
