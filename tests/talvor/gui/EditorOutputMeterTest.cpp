// The product editor's output meter: the engine publishes its output level after each block,
// and the meter beside Volume follows it: up with a note, back down once the note has faded.

#include "tests/talvor/controller/Eventually.h"
#include "tests/talvor/gui/ProcessingEditorTest.h"

#include "jucecorvelllib/src/widgets/meters/SoftVuMeter.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::SoftVuMeter;

// Both are opaque ARGB values compared for exact equality with one snapshot pixel, so restyling
// the meter means updating them here.
constexpr juce::uint32 kBarColour = 0xFF4FB86A;
constexpr juce::uint32 kBackground = 0xFF1B2430;

class EditorOutputMeterTest : public ProcessingEditorTest
{
protected:
    // Null when the component is absent or of another type. TickAndProbe dereferences the result
    // unchecked, so a test asserts it first.
    SoftVuMeter* Meter() const
    {
        return dynamic_cast<SoftVuMeter*>(mController->GetOpenEditorComponent("Output Meter"));
    }

    /** Runs the meter's timer `ticks` times, then the colour at the bar's start, mid-height. */
    juce::uint32 TickAndProbe(int ticks)
    {
        // Ticks and snapshot share one message-thread call, so no other message runs between them,
        // and 200 ticks need no real waiting.
        return RunOnMessageThread([&] {
            SoftVuMeter* meter = Meter();
            for (int i = 0; i < ticks; ++i)
                meter->timerCallback();
            const juce::Image image = meter->createComponentSnapshot(meter->getLocalBounds());
            return image.getPixelAt(1, image.getHeight() / 2).getARGB();
        });
    }
};

TEST_F(EditorOutputMeterTest, TheLevelIsAReadOnlyHostParameter)
{
    const Steinberg::Vst::ParamID id = mInstance->FindParam(u"Output Level");
    // Without this check, an id that matches no parameter would let the loop below pass having
    // tested nothing.
    ASSERT_NE(id, static_cast<Steinberg::Vst::ParamID>(-1));
    for (Steinberg::int32 i = 0; i < mInstance->mController->getParameterCount(); ++i)
    {
        Steinberg::Vst::ParameterInfo info {};
        mInstance->mController->getParameterInfo(i, info);
        if (info.id != id)
            continue;
        EXPECT_NE(info.flags & Steinberg::Vst::ParameterInfo::kIsReadOnly, 0);
        EXPECT_EQ(info.flags & Steinberg::Vst::ParameterInfo::kCanAutomate, 0);
    }
}

TEST_F(EditorOutputMeterTest, TheMeterRisesWithANoteAndFallsInSilence)
{
    ASSERT_TRUE(RunOnMessageThread([&] { return Meter() != nullptr; }));
    ASSERT_EQ(Render(4), 0.0f);
    EXPECT_EQ(TickAndProbe(1), kBackground) << "silent: no bar";

    Steinberg::Vst::EventList on;
    Steinberg::Vst::Event note = NoteOn(60, 1.0f);
    on.addEvent(note);
    ASSERT_GT(Render(4, nullptr, &on), 0.0f);
    // The level arrives asynchronously, so the target is polled; mLevel is read only after
    // TickAndProbe has run the timer.
    EXPECT_TRUE(Eventually([&] { return Meter()->mTargetLevel > 0.0f; })) << "the engine's level reached the meter";
    EXPECT_EQ(TickAndProbe(1), kBarColour) << "the bar shows at once";
    EXPECT_TRUE(RunOnMessageThread([&] { return Meter()->mLevel > 0.0f; }));

    Steinberg::Vst::EventList off;
    Steinberg::Vst::Event noteOff {};
    noteOff.type = Steinberg::Vst::Event::kNoteOffEvent;
    noteOff.noteOff.pitch = 60;
    // In VST3, -1 means no note id, so the note is identified by its pitch, 60, as in the note-on.
    noteOff.noteOff.noteId = -1;
    off.addEvent(noteOff);
    Render(1, nullptr, &off);
    bool silent = false;
    // Stops at the first block that is exactly silent; the limit of 400 makes a note that never
    // fades fail instead of hang.
    for (int i = 0; i < 400 && !silent; ++i)
        silent = Render(1) == 0.0f;
    ASSERT_TRUE(silent);
    // Ticking before the zero arrives would still follow an older level.
    EXPECT_TRUE(Eventually([&] { return Meter()->mTargetLevel == 0.0f; }));
    // Past the release and the peak's hold and fall.
    EXPECT_EQ(TickAndProbe(200), kBackground);
    // The probe sees one pixel near the left edge; these fields must be exactly zero too.
    EXPECT_TRUE(RunOnMessageThread([&] { return Meter()->mLevel == 0.0f && Meter()->mPeakLevel == 0.0f; }));
}

} // namespace
