// The "modified" mark of the preset rides in the plug-in state: a project saved with unsaved
// preset edits reopens with the preset marked modified, and only then.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/talvor/controller/PresetHostController.h"
#include "tests/talvor/controller/RunOnMessageThread.h"

#include <list>
#include <sstream>

using namespace Steinberg;
using namespace KeystrandTest;
using Corvell::JuceCorvellLib::PresetData;

namespace
{

/** Remembers what the restore handed over; refuses records of one instrument. */
class RestorePresets : public FakePresetManager
{
public:
    // Compares the instrument key alone. The default mRefusedKey differs from the key 77 used
    // below, so nothing is refused until the test sets it.
    bool UsesRefusedInstrument(const PresetData& preset) const override
    {
        return preset.mId.mInstrumentKey == mRefusedKey;
    }
    // One entry per call, so a test can check both that the children were handed over and how
    // often.
    void ReplaceCurrentPresetChildren(const PresetData& preset) override { mChildren.push_back(preset.mChildren); }

    uint32_t mRefusedKey = 0xFFFFFFFFu;
    std::vector<std::vector<Corvell::JuceCorvellLib::PresetDataId>> mChildren;
};

class StateModifiedTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUpControllerResources(); }
    void TearDown() override
    {
        // Work still pending on the message thread could use a controller, so it has to finish
        // before the first one goes.
        WaitForMessageThread();
        for (PresetHostController* controller : mControllers)
        {
            // Undoes initialize from Make; release then drops the reference held since new.
            controller->terminate();
            controller->release();
        }
    }

    // The preset manager is assigned before initialize, so it is already in place during set-up.
    // TearDown ends the controller's life; the caller merely borrows the reference.
    PresetHostController& Make(FakePresetManager& presets)
    {
        auto* controller = new PresetHostController();
        controller->mPresetManager = &presets;
        EXPECT_EQ(controller->initialize(&mHost), kResultOk);
        mControllers.push_back(controller);
        return *controller;
    }
    FakePresetManager& NewPresets() { return mPresets.emplace_back(); }

    FakeHostApplication mHost;
    // A list leaves its elements where they are when it grows. The controllers hold raw pointers
    // to them, which a growing vector would break.
    std::list<FakePresetManager> mPresets;
    RestorePresets mRestorePresets;
    std::vector<PresetHostController*> mControllers;
};

TEST_F(StateModifiedTest, RestoredPresetIsMarkedModifiedOnlyWhenItWasSo)
{
    for (const bool modified : { false, true })
    {
        // Source and target are separate managers, so the mark can reach the target only through
        // the saved bytes.
        FakePresetManager& source = NewPresets();
        source.mModified = modified;
        const std::string bytes = SaveState(Make(source));

        FakePresetManager& target = NewPresets();
        PresetHostController& restored = Make(target);
        ASSERT_EQ(RestoreState(restored, bytes), kResultOk);
        EXPECT_EQ(target.mModified, modified) << "saved modified: " << modified;
    }
}

TEST_F(StateModifiedTest, ModifiedEntryStaysWhenItIsNotHonoured)
{
    struct Case
    {
        const char* mValue;
        bool mHonour;
        bool mEntryStays;
        bool mMarked;
    };
    // The entry is taken out only when it is acted on, that is for "1" with honour true. A "1"
    // that is not honoured stays and marks nothing, and a "0" stays even when honoured.
    const Case cases[] = {
        { "1", true, false, true },
        { "1", false, true, false },
        { "0", true, true, false },
    };
    for (const Case& c : cases)
    {
        FakePresetManager& presets = NewPresets();
        PresetHostController& controller = Make(presets);
        PresetData record;
        record.mStringParameters["__STATE__RESERVED__MODIFIED"] = c.mValue;
        // The call changes the record it is given, which is why the same object is examined
        // afterwards.
        RunOnMessageThread([&] { controller.setStateFromPresetData(record, c.mHonour); });
        EXPECT_EQ(record.mStringParameters.count("__STATE__RESERVED__MODIFIED"), c.mEntryStays ? 1u : 0u)
            << c.mValue << " " << c.mHonour;
        EXPECT_EQ(presets.mModified, c.mMarked) << c.mValue << " " << c.mHonour;
    }
}

TEST_F(StateModifiedTest, RefusedRecordIsNotApplied)
{
    RestorePresets& presets = mRestorePresets;
    PresetHostController& controller = Make(presets);
    const Vst::ParamID volume = 0;
    const double before = controller.getParamNormalized(volume);

    PresetData record;
    record.mId.mInstrumentKey = 77;
    // Chosen to lie well away from the present value, 0.1 if that is above 0.5 and 0.9 otherwise,
    // so an applied record could not go unnoticed.
    record.mParameters["Volume"] = before > 0.5 ? 0.1f : 0.9f;
    record.mStringParameters["__STATE__RESERVED__MODIFIED"] = "1";
    record.mChildren.resize(2);

    presets.mRefusedKey = 77;
    // The refusal must come before any change: volume, modified mark and children are all checked
    // to be untouched.
    EXPECT_FALSE(RunOnMessageThread([&] { return controller.setStateFromPresetData(record, true); }));
    EXPECT_DOUBLE_EQ(controller.getParamNormalized(volume), before);
    EXPECT_FALSE(presets.mModified);
    EXPECT_TRUE(presets.mChildren.empty());

    presets.mRefusedKey = 0xFFFFFFFFu;
    // The refused record still has its modified entry, so the same object can be used again. This
    // time it marks the preset and hands over both children in a single call.
    EXPECT_TRUE(RunOnMessageThread([&] { return controller.setStateFromPresetData(record, true); }));
    EXPECT_TRUE(presets.mModified);
    ASSERT_EQ(presets.mChildren.size(), 1u);
    EXPECT_EQ(presets.mChildren.front().size(), 2u);
}

} // namespace
