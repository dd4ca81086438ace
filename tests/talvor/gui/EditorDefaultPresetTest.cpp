// A new instance, with no host state and no opening preset of the user's, opens on the first
// preset of the shipped featured list: the toolbar names it, the engine holds its values and
// plays them.

#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

// resources/presets/Factory/Warm Tines
const std::vector<PresetValue> kWarmTines
    = { { u"Volume", 0.7 }, { u"Attack", 0.0 }, { u"Decay", 0.35 }, { u"Sustain", 0.5 }, { u"Release", 0.3 } };

class EditorDefaultPresetTest : public BrowserEditorTest
{
protected:
    std::string LoadedName()
    {
        return RunOnMessageThread(
            [&] { return mController->GetOwnPresetManager()->GetCurrentPresetState().mPreset.mId.mName; });
    }

    std::string ShownName()
    {
        return RunOnMessageThread([&] {
            auto* name = Find<SmartComponent>("Toolbar_Preset_Preset");
            return name != nullptr ? name->GetText() : std::string("no name button");
        });
    }
};

TEST_F(EditorDefaultPresetTest, ANewInstanceOpensOnTheFirstFeaturedPresetAndPlaysIt)
{
    EXPECT_EQ(LoadedName(), "Warm Tines");
    EXPECT_TRUE(Eventually([&] { return ShownName() == "Warm Tines"; })) << "the toolbar shows " << ShownName();
    ASSERT_NO_FATAL_FAILURE(ExpectEngineHolds(kWarmTines, "the opening preset"));

    Steinberg::Vst::EventList events;
    Steinberg::Vst::Event note = NoteOn(60, 0.8f);
    events.addEvent(note);
    EXPECT_GT(Render(4, nullptr, &events), 0.0f) << "a note sounds";
}

} // namespace
