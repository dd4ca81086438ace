/*
 * Drives the basic parameter controller, preset manager and parameter wrapper against one
 * descriptor table reached through a singleton. The fixture empties that table and fills in ids
 * 10, 20 and 30 before a test, then empties it again, so one test's values don't reach the next.
 * Controllers find a parameter by its id, and the wrapper reads and writes the same table, so a
 * test can write through one object and check through another. A listener joins when its
 * controller is built and leaves when that controller is destroyed.
 */
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/Preset/BasicParameterController.h"
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"
#include "jucecorvelllib/src/Preset/BasicPresetManager.h"
#include "jucecorvelllib/src/Preset/BasicPresetParamWrapper.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;

// Keeps the ids in order of arrival with repeats, so a test can check both how many notifications
// came and for which parameter. The fixed text makes it visible when a controller asked its
// listener for the wording.
class CountingListener : public BasicParameterListener
{
public:
    void OnBasicParameterChanged(std::uint32_t id) override { mChanged.push_back(id); }
    std::string GetBasicParameterText(std::uint32_t) override { return "text"; }

    std::vector<std::uint32_t> mChanged;
};

class BasicModels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table outlives a single test, so it is emptied before the three entries go in as
        // well as in TearDown.
        Descriptors().Clear();
        BasicParameterDescriptor mode;
        mode.mName = "Mode";
        mode.mDisplayName = "Play Mode";
        mode.mValueNames = {"Poly", "Mono", "Legato", "Unison"};
        mode.mUnit = "";
        Descriptors().SetDescriptor(10, mode);

        BasicParameterDescriptor gain;
        gain.mName = "Gain";
        gain.mUnit = "dB";
        gain.mChildIndex = 1;
        Descriptors().SetDescriptor(20, gain);

        BasicParameterDescriptor sample;
        sample.mName = "Sample";
        sample.mIsData = true;
        Descriptors().SetDescriptor(30, sample);
    }
    void TearDown() override { Descriptors().Clear(); }

    static BasicParametersDescriptors& Descriptors() { return *BasicParametersDescriptors::GetInstance(); }
};

TEST_F(BasicModels, ValueIndexAndTextFollowTheValueNames)
{
    BasicParameterController mode(10, nullptr);
    // The four names split 0 to 1 into equal steps: 0.24 * 4 = 0.96 gives index 0, and 0.25 * 4 =
    // 1 gives index 1. 1.0 would give 4, one past the last name, so it is held at 3; 7.0 and -1.0
    // end at the nearest valid index too.
    const std::pair<float, std::int32_t> cases[] = {{0.0f, 0}, {0.24f, 0}, {0.25f, 1}, {0.49f, 1},
                                                    {0.99f, 3}, {1.0f, 3},  {7.0f, 3},  {-1.0f, 0}};
    for (const auto& [value, index] : cases)
    {
        mode.SetValue(value, false);
        EXPECT_EQ(mode.GetValueIndex(), index) << value;
    }
    // 0.3 * 4 = 1.2, so index 1 is chosen and its name is the text; Mode has an empty unit, so
    // nothing follows the name.
    mode.SetValue(0.3f, false);
    EXPECT_EQ(mode.GetValueText(), "Mono");
    EXPECT_EQ(mode.GetValueCount(), 4);
}

TEST_F(BasicModels, WithoutValueNamesTheListenerGivesTheTextAndTheUnitFollows)
{
    CountingListener listener;
    BasicParameterController gain(20, &listener);
    EXPECT_EQ(gain.GetValueIndex(), 0);
    // Gain has no value names, so the text comes from the listener, and the unit is added after a
    // space.
    EXPECT_EQ(gain.GetValueText(), "text dB");
    // With neither names nor a listener the text stays empty; the unit is not shown on its own.
    BasicParameterController silent(20, nullptr);
    EXPECT_EQ(silent.GetValueText(), "");
}

TEST_F(BasicModels, AnUnknownIdAnswersFromTheDefaultAndIgnoresWrites)
{
    CountingListener listener;
    BasicParameterController unknown(999, &listener);
    // Both writes ask for a notification, yet id 999 has no descriptor: nothing is stored, nobody
    // is told, and the lookups must not add an entry for it as a side effect.
    unknown.SetValue(0.75f, true);
    unknown.SetData("bytes", true);
    EXPECT_EQ(unknown.GetValue(), 0.0f);
    EXPECT_EQ(unknown.GetData(), "");
    EXPECT_EQ(unknown.GetName(), "");
    EXPECT_EQ(unknown.GetValueCount(), 0);
    EXPECT_TRUE(listener.mChanged.empty());
    EXPECT_FALSE(Descriptors().HasDescriptor(999));
}

TEST_F(BasicModels, ListenersAreToldWhenAskedAndLeaveWithTheirController)
{
    CountingListener listener;
    {
        // The inner scope ends the controller's life while the listener lives on, which is what
        // the write after the scope relies on.
        BasicParameterController gain(20, &listener);
        // The first and third calls ask for a notification and the second does not, so id 20 is
        // recorded twice; a change of data is reported the same way as a change of value.
        Descriptors().SetParamValue(20, 0.5f, true);
        Descriptors().SetParamValue(20, 0.6f, false);
        Descriptors().SetParamData(20, "x", true);
        EXPECT_EQ(listener.mChanged, (std::vector<std::uint32_t>{20, 20}));
    }
    Descriptors().SetParamValue(20, 0.7f, true);
    EXPECT_EQ(listener.mChanged.size(), 2u) << "unregistered by the controller's destructor";
}

TEST_F(BasicModels, TheWrapperStoresAndAppliesThroughTheDescriptors)
{
    BasicPresetManager manager;
    IPresetParamWrapper& wrapper = manager.GetPresetParamWrapper();
    // The part argument makes no difference to the basic wrapper's id list, which holds the ids in
    // ascending order.
    EXPECT_EQ(wrapper.GetParamIds(2, 0), wrapper.GetParamIds(0, 0));
    EXPECT_EQ(wrapper.GetParamIds(0, 0), (std::vector<std::uint32_t>{10, 20, 30}));
    EXPECT_EQ(wrapper.GetParamName(10), "Mode");
    EXPECT_EQ(wrapper.GetParamDisplayName(10), "Play Mode");
    // The attribute of a parameter is its descriptor's child index, set to 1 for Gain in the
    // fixture.
    EXPECT_EQ(wrapper.GetParamIntAttribute(20), 1);

    Descriptors().SetParamValue(20, 0.5f, false);
    Descriptors().SetParamData(30, "sample-bytes", false);
    const PresetData built = wrapper.BuildPresetData(0);
    EXPECT_EQ(built.mParameters.at("Gain"), 0.5f);
    EXPECT_EQ(built.mStringParameters.at("Sample"), "sample-bytes");
    EXPECT_EQ(built.mParameters.count("Sample"), 0u) << "a data parameter is stored as text";

    PresetData incoming;
    incoming.mParameters["Gain"] = 0.25f;
    incoming.mStringParameters["Sample"] = "other";
    // No descriptor has this name. The entry is passed over, and applying still reports success.
    incoming.mParameters["Absent"] = 1.0f;
    EXPECT_TRUE(wrapper.ApplyPresetData(incoming, 0, 0));
    EXPECT_EQ(Descriptors().GetDescriptor(20).mValue, 0.25f);
    EXPECT_EQ(Descriptors().GetDescriptor(30).mData, "other");
    EXPECT_EQ(Descriptors().GetDescriptor(10).mValue, 0.0f) << "a name the preset lacks is left alone";
}

TEST_F(BasicModels, WrapperVersionsAndManagerAnswers)
{
    BasicPresetManager manager;
    IPresetParamWrapper& wrapper = manager.GetPresetParamWrapper();
    // Key 82 has an empty version here, although the base wrapper's own table does hold one for
    // it.
    const std::pair<std::uint32_t, const char*> versions[] = {{3, "2.2"}, {6, "3.3"}, {60, "1.1.1.1"}, {82, ""}};
    for (const auto& [key, version] : versions)
        EXPECT_EQ(wrapper.GetInstrumentVersion(key), version) << key;
    EXPECT_FALSE(manager.IsSoundDesignMode());
    EXPECT_NE(manager.GetPresetLoader(), nullptr);
    EXPECT_TRUE(manager.CanBrowserAcceptPreset());
    // No descriptor carries this display name, so the text comes back unchanged instead of empty.
    EXPECT_EQ(manager.GetParamNameFromDisplayName("Shown"), "Shown");
    EXPECT_EQ(manager.GetParamName(10, 0), "Mode");
}

TEST_F(BasicModels, TheManagersLoaderReportsAMissingFile)
{
    BasicPresetManager manager;
    PresetLoadRequest request;
    request.mPath = "/nonexistent/preset";
    PresetData data;
    // The missing file is reported by the return code, and the failed attempt must not leave the
    // loader looking busy.
    EXPECT_EQ(manager.GetPresetLoader()->InitPresetToLoad(request, data, true), PresetLoader::kInitFileMissing);
    EXPECT_FALSE(manager.GetPresetLoader()->IsRequestInProgress());
    EXPECT_TRUE(manager.RequestPresetLoad(request)) << "handed to the loader, which finds nothing";
}

TEST_F(BasicModels, SingletonsAreCreatedOnce)
{
    // Comparing the pointers shows that the second call returns the existing object.
    EXPECT_EQ(BasicPresetManager::GetInstance(), BasicPresetManager::GetInstance());
    EXPECT_EQ(BasicMidiAssignmentManager::GetInstance(), BasicMidiAssignmentManager::GetInstance());
    EXPECT_EQ(BasicMidiAssignmentManager::GetInstance()->GetParamName(7), "");
    EXPECT_EQ(BasicMidiAssignmentManager::GetInstance()->GetSelectedParamForMidiLearn(), -1);
}

} // namespace
