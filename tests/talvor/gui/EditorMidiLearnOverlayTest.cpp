// The learn overlay of the product's editor: with learn switched on from the editor's button,
// the Volume knob's ring turns violet; a click picks it as the learn target, and once the host
// sends a controller the assignment is made and the ring turns red. Learn off clears it.

#include "tests/talvor/gui/EditorMouse.h"
#include "tests/talvor/gui/OpenEditorTest.h"

#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftKnob.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ButtonControlled;
using Corvell::JuceCorvellLib::SoftKnob;
using Steinberg::Vst::ParamID;

constexpr juce::uint32 kAssignable = 0x808A2BE2;
constexpr juce::uint32 kAssigned = 0x80FF0000;

class EditorMidiLearnOverlayTest : public OpenEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenEditorTest::SetUp());
        mVolume = mInstance->FindParam(u"Volume");
        ASSERT_NE(mVolume, static_cast<ParamID>(-1));
        ASSERT_TRUE(RunOnMessageThread([this] { return Knob() != nullptr && LearnButton() != nullptr; }))
            << "no Volume knob or no MIDI learn button";
    }

    SoftKnob* Knob() const { return dynamic_cast<SoftKnob*>(mController->GetOpenEditorComponent("Volume Knob")); }
    ButtonControlled* LearnButton() const
    {
        return dynamic_cast<ButtonControlled*>(mController->GetOpenEditorComponent("MIDI Learn Button"));
    }

    void ClickLearnButton()
    {
        RunOnMessageThread([this] { ClickCentre(*LearnButton()); });
        WaitForMessageThread();
    }
    void ClickKnob()
    {
        RunOnMessageThread([this] { ClickCentre(*Knob()); });
        WaitForMessageThread();
    }

    /** The knob's drawn colour on its ring near the end, past its value (0.7): the value arc
        is drawn over the overlay. */
    juce::Colour RingProbe() const
    {
        return RunOnMessageThread([this] {
            SoftKnob* knob = Knob();
            const juce::Image image = knob->createComponentSnapshot(knob->getLocalBounds(), true, 1.0f);
            const juce::Point<float> centre = knob->getLocalBounds().toFloat().getCentre();
            const float angle = knob->AngleOf(0.95f);
            const juce::Point<float> at = centre + juce::Point<float>(std::sin(angle), -std::cos(angle)) * knob->GetRingRadius();
            return image.getPixelAt(juce::roundToInt(at.x), juce::roundToInt(at.y));
        });
    }

    /** The host's path for a controller: it asks which parameter takes it, then writes that. */
    void SendControllerFromHost(Steinberg::int16 channel, Steinberg::Vst::CtrlNumber controller, double value)
    {
        RunOnMessageThread([&] {
            ParamID helper = 0;
            ASSERT_EQ(mController->getMidiControllerAssignment(0, channel, controller, helper),
                      Steinberg::kResultOk);
            EXPECT_EQ(mController->setParamNormalized(helper, value), Steinberg::kResultOk);
        });
        WaitForMessageThread();
    }

    ParamID mVolume = 0;
};

/** `drawn` is `base` under `overlay`, to within the rounding of the renderer. */
void ExpectOverlaid(juce::Colour drawn, juce::Colour base, juce::uint32 overlay, const char* what)
{
    const juce::Colour expected = base.overlaidWith(juce::Colour(overlay));
    const auto near = [](juce::uint8 a, juce::uint8 b) { return std::abs(int(a) - int(b)) <= 3; };
    EXPECT_TRUE(near(drawn.getRed(), expected.getRed()) && near(drawn.getGreen(), expected.getGreen())
                && near(drawn.getBlue(), expected.getBlue()))
        << what << ": drawn " << drawn.toDisplayString(true) << ", expected " << expected.toDisplayString(true);
}

TEST_F(EditorMidiLearnOverlayTest, LearntControllerTurnsTheKnobFromVioletToRed)
{
    const juce::Colour plain = RingProbe();

    ClickLearnButton();
    ASSERT_TRUE(mController->IsMidiLearnActive());
    ExpectOverlaid(RingProbe(), plain, kAssignable, "learn on, nothing assigned");

    ClickKnob();
    EXPECT_EQ(mController->GetSelectedParamForMidiLearn(), static_cast<Steinberg::int32>(mVolume))
        << "a click in learn mode picks the knob's parameter";
    EXPECT_EQ(mController->GetParamIdForCC(20, 2, false), -1);

    // At the knob's own value, so that only the overlay changes the ring.
    SendControllerFromHost(2, 20, mInstance->mController->getParamNormalized(mVolume));
    EXPECT_EQ(mController->GetParamIdForCC(20, 2, false), static_cast<Steinberg::int32>(mVolume));
    ExpectOverlaid(RingProbe(), plain, kAssigned, "controller learnt");

    ClickLearnButton();
    ASSERT_FALSE(mController->IsMidiLearnActive());
    EXPECT_EQ(RingProbe(), plain) << "learn off shows no overlay";
}

} // namespace
