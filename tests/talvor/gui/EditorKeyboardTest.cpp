// The product editor's keyboard: a click on a key is one host gesture on the key's parameter,
// and the engine plays the note once the host hands the edit on; a note that MIDI plays comes
// back from the engine and lights its key.

#include "tests/talvor/controller/Eventually.h"
#include "tests/talvor/gui/ProcessingEditorTest.h"

#include "jucecorvelllib/src/widgets/keyboards/SoftKeyboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using namespace KeystrandTest;
using Call = FakeComponentHandler::Call;
using Corvell::JuceCorvellLib::SoftKeyboard;
using Steinberg::Vst::ParamID;

// Key indices on the widget count from this note: note 60 is key 24 and note 36 is key 0.
constexpr int kFirstNote = 36;

// Makes a single click without a drag: `at` serves as both the current and the pressed position,
// in the component's own coordinates.
juce::MouseEvent LeftButton(juce::Component& component, juce::Point<float> at)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, at, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time::getCurrentTime(),
                            at, juce::Time::getCurrentTime(), 1, false);
}

class EditorKeyboardTest : public ProcessingEditorTest
{
protected:
    // Null when no such component is open or it is of another type. It is looked up afresh at each
    // use rather than kept between steps.
    SoftKeyboard* Keyboard() const
    {
        return dynamic_cast<SoftKeyboard*>(mController->GetOpenEditorComponent("Keyboard"));
    }
};

TEST_F(EditorKeyboardTest, AClickOnAKeyPlaysItsNoteInTheEngine)
{
    struct Case
    {
        int note;
        float heightRatio;
    };
    // A white key at half height, a black key within its own shorter length, and the lowest key
    // near its bottom edge.
    const Case cases[] = { { 60, 0.5f }, { 61, 0.25f }, { 36, 0.9f } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.note);
        const std::string digits = std::to_string(c.note);
        // Decimal digits are ASCII, so widening them one by one gives the right UTF-16 name: 60
        // becomes Key_60.
        const ParamID key = mInstance->FindParam(u"Key_" + std::u16string(digits.begin(), digits.end()));
        ASSERT_NE(key, static_cast<ParamID>(-1));
        // Without this, a tail left by the previous case could pass for the new note's sound.
        ASSERT_EQ(Render(40), 0.0f) << "silent before the click";
        mHandler.mCalls.clear();
        RunOnMessageThread([&] {
            SoftKeyboard* keyboard = Keyboard();
            ASSERT_NE(keyboard, nullptr);
            const SoftKeyboard::KeyRect rect = keyboard->GetKeyRect(c.note - kFirstNote);
            // Of the notes used here just 61 leaves 1 when divided by 12, so it alone is measured
            // by the black key's height; a quarter of that stays on the black key.
            const float height =
                static_cast<float>(c.note % 12 == 1 ? keyboard->GetBlackKeyHeight() : keyboard->getHeight());
            keyboard->mouseDown(LeftButton(*keyboard, { (static_cast<float>(rect.mX0 + rect.mX1)) / 2.0f,
                                                        std::floor(height * c.heightRatio) }));
        });
        const std::vector<Call> calls = Gestures();
        // Asserted before the calls are indexed. Three calls also mean that the press closes its
        // gesture at once instead of holding it open until the button is released.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0], (Call { "begin", key, 0.0 }));
        EXPECT_EQ(calls[1].mWhat, "perform");
        EXPECT_EQ(calls[1].mId, key);
        // The exact strength is left open; whatever value came is what the engine is given below.
        EXPECT_GT(calls[1].mValue, 0.0);
        EXPECT_EQ(calls[2], (Call { "end", key, 0.0 }));

        // The host hands the edit to the processor: the engine strikes the note.
        Steinberg::Vst::ParameterChanges press(1);
        Steinberg::int32 queue = 0;
        Steinberg::int32 point = 0;
        // The recording handler passes nothing on, so the test plays the host and puts the value
        // at the block's first sample.
        press.addParameterData(key, queue)->addPoint(0, calls[1].mValue, point);
        EXPECT_GT(Render(4, &press), 0.0f) << "the note sounds";

        mHandler.mCalls.clear();
        RunOnMessageThread([&] {
            SoftKeyboard* keyboard = Keyboard();
            const SoftKeyboard::KeyRect rect = keyboard->GetKeyRect(c.note - kFirstNote);
            keyboard->mouseUp(LeftButton(*keyboard, { (static_cast<float>(rect.mX0 + rect.mX1)) / 2.0f, 5.0f }));
        });
        // The release is a gesture of its own, with the value 0.0.
        ASSERT_EQ(Gestures().size(), 3u);
        EXPECT_EQ(Gestures()[1], (Call { "perform", key, 0.0 }));
        Steinberg::Vst::ParameterChanges release(1);
        release.addParameterData(key, queue)->addPoint(0, 0.0, point);
        Render(1, &release);
        // The release fades out within the release time.
        EXPECT_TRUE([&] {
            // Stops at the first silent block and gives up after 400. Success also leaves the
            // engine quiet for the next case.
            for (int i = 0; i < 400; ++i)
                if (Render(1) == 0.0f)
                    return true;
            return false;
        }()) << "the note ends";
    }
}

TEST_F(EditorKeyboardTest, ANotePlayedByMidiLightsItsKey)
{
    Steinberg::Vst::EventList events;
    Steinberg::Vst::Event note = NoteOn(64, 0.8f);
    events.addEvent(note);
    EXPECT_GT(Render(2, nullptr, &events), 0.0f);
    // Polled, because the note travels from the engine back to the editor and need not be there
    // when Render() returns.
    EXPECT_TRUE(Eventually([&] {
        SoftKeyboard* keyboard = Keyboard();
        return keyboard != nullptr && keyboard->IsKeyShownPressed(64 - kFirstNote);
    })) << "the key of note 64 is lit";
    // The neighbouring key must stay dark, or a keyboard that lights everything would pass.
    EXPECT_TRUE(RunOnMessageThread([&] { return !Keyboard()->IsKeyShownPressed(65 - kFirstNote); }));

    Steinberg::Vst::EventList offEvents;
    // Zeroed first, so the fields not set below, such as the sample offset, are 0.
    Steinberg::Vst::Event off {};
    off.type = Steinberg::Vst::Event::kNoteOffEvent;
    off.noteOff.channel = 0;
    off.noteOff.pitch = 64;
    // In VST 3, -1 means the event has no note id, so the note is found by channel and pitch.
    off.noteOff.noteId = -1;
    offEvents.addEvent(off);
    Render(1, nullptr, &offEvents);
    EXPECT_TRUE(Eventually([&] { return !Keyboard()->IsKeyShownPressed(64 - kFirstNote); })) << "and goes out";
}

} // namespace
