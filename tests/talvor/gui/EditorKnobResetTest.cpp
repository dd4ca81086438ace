// A double click on a knob of the product's editor puts its parameter back to its default:
// the product's parameters say they may be reset.

#include "tests/talvor/gui/OpenEditorTest.h"

#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ISlider;
using Steinberg::Vst::ParamID;

class EditorKnobResetTest : public OpenEditorTest
{
};

TEST_F(EditorKnobResetTest, ADoubleClickResetsTheKnobsParameter)
{
    struct Knob
    {
        const char16_t* mParam;
        const char* mTitle;
    };
    // One row for now; another knob needs its parameter's name and its component's title.
    for (const Knob& row : { Knob { u"Volume", "Volume Knob" } })
    {
        const std::string title = row.mTitle;
        SCOPED_TRACE(title);
        const ParamID id = mInstance->FindParam(row.mParam);
        ASSERT_NE(id, static_cast<ParamID>(-1));
        // Outside the normalized range, so it cannot be taken for a real default.
        float standard = -1.0f;
        // The lambda reports a missing knob by its result, and the test asserts on that outside,
        // where a fatal failure can end it.
        const bool found = RunOnMessageThread([&] {
            auto* knob = dynamic_cast<ISlider*>(mController->GetOpenEditorComponent(title));
            if (knob == nullptr)
                return false;
            standard = knob->GetParameterController(-1).GetDefaultValue();
            return true;
        });
        ASSERT_TRUE(found) << "no " << title;
        // At least 0.4 from the default, so the reset is visible: 0.7 gives 0.1.
        const double away = standard < 0.5f ? 0.9 : 0.1;
        mInstance->mController->setParamNormalized(id, away);
        // Lets the editor catch up with the new value before the click, and the wait after the
        // click does the same for the reset.
        WaitForMessageThread();
        RunOnMessageThread([&] {
            // No null check is needed: the assertion above has already found the knob under this
            // title.
            auto* knob = dynamic_cast<ISlider*>(mController->GetOpenEditorComponent(title));
            auto source = juce::Desktop::getInstance().getMainMouseSource();
            const juce::Point<float> at(knob->getWidth() * 0.5f, knob->getHeight() * 0.5f);
            // The handler is called directly, with the event's click count set to 2 to match.
            knob->mouseDoubleClick(juce::MouseEvent(
                source, at, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                juce::MouseInputSource::defaultTiltY, knob, knob, juce::Time::getCurrentTime(), at,
                juce::Time::getCurrentTime(), 2, false));
        });
        WaitForMessageThread();
        EXPECT_NEAR(mInstance->mController->getParamNormalized(id), standard, 1e-6);
    }
}

} // namespace
