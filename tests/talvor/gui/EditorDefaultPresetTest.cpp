// A new instance, with no host state and no opening preset of the user's, opens on the first
// preset of the shipped featured list: the toolbar names it, the engine holds its values and
// plays them.

#include "tests/talvor/gui/BrowserEditorTest.h"

#include "wrapperlib/src/Preset/PresetManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace KeystrandTest;

// resources/presets/Factory/Warm Tines
const std::vector<PresetValue> kWarmTines
    = { { u"Volume", 0.7 }, { u"Attack", 0.0 }, { u"Decay", 0.35 }, { u"Sustain", 0.5 }, { u"Release", 0.3 } };

class EditorDefaultPresetTest : public BrowserEditorTest
{
};

TEST_F(EditorDefaultPresetTest, ANewInstanceOpensOnTheFirstFeaturedPresetAndPlaysIt)
{
    EXPECT_EQ(LoadedPreset(), "Warm Tines");
    EXPECT_TRUE(Eventually([&] { return ToolbarPresetName() == "Warm Tines"; })) << "the toolbar shows " << ToolbarPresetName();
    ASSERT_NO_FATAL_FAILURE(ExpectEngineHolds(kWarmTines, "the opening preset"));

    Steinberg::Vst::EventList events;
    Steinberg::Vst::Event note = NoteOn(60, 0.8f);
    events.addEvent(note);
    EXPECT_GT(Render(4, nullptr, &events), 0.0f) << "a note sounds";
}

} // namespace
