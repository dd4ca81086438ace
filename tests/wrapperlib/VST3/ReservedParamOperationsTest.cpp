// The controller's operations on parameters by name: the mono flags, the parameter names file
// and the variation of a mono or stereo default preset.

#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/ParamInterface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace WL = Corvell::WrapperLib;
namespace JL = Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{

// Exercises controller operations that look parameters up by name, against slots loaded with small
// made-up instruments. A test loads an instrument into a slot, stores known values, runs one
// operation and then reads back the values, the recorded notifications, the files on a temporary
// desktop or the preset manager's record. Ids follow one scheme: slot 0 starts at 0 and slot 1 at
// 1000000, and internal parameters carry the top bit as well, so kInternal | 1000002 is internal
// parameter 2 of slot 1. The instruments have to be registered before a slot is loaded, so the
// fixture does that first.
constexpr uint32_t kInternal = 0x80000000u;
/** What a test stores first in a parameter that must keep it. */
constexpr float kUntouched = 0.25f;
// "Mono" 0, "MonoInput" 1, "MonoOutput" 2, "Volume" 3; internal "Variations" 2 of 5.
constexpr int32_t kMonoInstrument = 9311;
// "Volume" 0 only: none of the names these operations look for.
constexpr int32_t kPlainInstrument = 9312;
// "MonoInput" 0 only.
constexpr int32_t kInputOnlyInstrument = 9313;

// Called by SetUp for every test, while the descriptor tables are reached through a shared
// instance. The descriptors are added only when RegisterInstrument returns true, so a repeated
// call does not add them again.
void RegisterInstruments()
{
    if (KeystrandTest::RegisterInstrument(kMonoInstrument))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kMonoInstrument);
        KeystrandTest::AddVstDescriptor(table, "Mono", 0);
        KeystrandTest::AddVstDescriptor(table, "MonoInput", 1);
        KeystrandTest::AddVstDescriptor(table, "MonoOutput", 2);
        KeystrandTest::AddVstDescriptor(table, "Volume", 3);
        KeystrandTest::AddInternalDescriptor(table, "Internal0", 0);
        // A near miss placed ahead of the real name: a search that accepted a prefix would stop
        // here, at internal id 1, instead of at "Variations" with id 2.
        KeystrandTest::AddInternalDescriptor(table, "VariationsX", 1);
        KeystrandTest::AddInternalDescriptor(table, "Variations", 2);
        KeystrandTest::AddInternalDescriptor(table, "Internal3", 3);
        KeystrandTest::AddInternalDescriptor(table, "Internal4", 4);
    }
    if (KeystrandTest::RegisterInstrument(kPlainInstrument))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kPlainInstrument);
        KeystrandTest::AddVstDescriptor(table, "Volume", 0);
        KeystrandTest::AddInternalDescriptor(table, "Internal0", 0);
    }
    if (KeystrandTest::RegisterInstrument(kInputOnlyInstrument))
    {
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kInputOnlyInstrument);
        KeystrandTest::AddVstDescriptor(table, "MonoInput", 0);
    }
}

// The order matters, because a variation is stored in the preset as an index into such a list:
// "Stereo" is 0 and "Dual" is 3.
constexpr std::string_view kFourVariations[] = { "Stereo", "MonoToStereo", "Mono", "Dual" };
const JL::InstrumentVariationInfo kFourVariationsInfo { "Variations", kFourVariations, false };
// An entry that exists but lists no names. This is a different case from a null entry: here the
// edited preset is still written, with index 0, while a null entry leaves it alone.
const JL::InstrumentVariationInfo kNoVariationsInfo { "Variations", {}, false };

/** A preset manager that remembers the edited preset it was handed. */
class EditedPresetManager : public KeystrandTest::FakePresetManager
{
public:
    JL::PresetData GetEditedPresetData() const override { return mEdited; }
    // Replaces the whole preset and logs the key, so a test sees both the final content and how
    // many writes there were. An empty key list means the edited preset was never written.
    void SetEditedPresetData(const JL::PresetData& preset, uint32_t containerKey) override
    {
        mEdited = preset;
        mContainerKeys.push_back(containerKey);
    }

    JL::PresetData mEdited;
    std::vector<uint32_t> mContainerKeys;
};

/** The bare controller with a preset manager, a display name and a variation table of the
    test's choosing. */
class OperationsController : public KeystrandTest::PresetManagerController
{
public:
    // Keeps the flag it was asked with, so a test can tell that the numbered form of the name was
    // wanted. The method is const, which is why the flag is mutable.
    std::string GetInstrumentDisplayName(int32_t, bool numbered) const override
    {
        mNumberedAsked = numbered;
        return mDisplayName;
    }
    // Answers for the product's key only, so a lookup with another key, such as that of the
    // instrument loaded in the slot, looks like a missing table entry.
    const JL::InstrumentVariationInfo* GetInstrumentVariations(uint32_t instrumentKey) const override
    {
        return instrumentKey == static_cast<uint32_t>(kProductInstrumentKey) ? mVariations : nullptr;
    }

    std::string mDisplayName = "Test Piano 1";
    mutable bool mNumberedAsked = false;
    const JL::InstrumentVariationInfo* mVariations = nullptr;
};

/** Records every notification. */
class RecordingListener : public WL::IParamListener
{
public:
    struct Change
    {
        uint32_t mId;
        float mValue;
        uint32_t mSource;
    };
    void ParamChangedNotification(uint32_t id, const WL::ParamValue& value, uint32_t source) override
    {
        // -2.0 marks a value that is not a float; no test here stores that number, so it cannot be
        // mistaken for a real one.
        mChanges.push_back({ id, value.IsFloat() ? value.GetFloat() : -2.0f, source });
    }
    std::vector<Change> mChanges;
};

// Gives each test its own controller and its own empty desktop folder. The desktop is redirected
// through XDG_DESKTOP_DIR, which belongs to the whole process, so the earlier value is saved and
// put back.
class ReservedParamOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterInstruments();
        mController = new OperationsController();
        // The text is copied before setenv runs below, because the pointer from getenv may no
        // longer be valid once the variable has been changed.
        if (const char* desktop = std::getenv("XDG_DESKTOP_DIR"))
            mSavedDesktop = desktop;
        mDesktop = KeystrandTest::MakeTempFolder("desktop");
        setenv("XDG_DESKTOP_DIR", mDesktop.c_str(), 1);
    }
    void TearDown() override
    {
        mController->release();
        // An empty optional means the variable was not set at all, which differs from being set to
        // an empty string, so in that case it is removed again.
        if (mSavedDesktop)
            setenv("XDG_DESKTOP_DIR", mSavedDesktop->c_str(), 1);
        else
            unsetenv("XDG_DESKTOP_DIR");
    }

    float Value(uint32_t id) { return KeystrandTest::FloatValueOf(*mController, id); }
    void Set(uint32_t id, float value) { KeystrandTest::SetAsShell(*mController, id, value); }
    std::vector<fs::path> DesktopFiles() const
    {
        // The order of a directory listing is unspecified. The tests can compare the result
        // directly because they expect either no file or exactly one.
        return { fs::directory_iterator(mDesktop), fs::directory_iterator() };
    }

    // Raw pointer to a reference-counted object: the reference made by new in SetUp is given back
    // by release in TearDown, so a test must not delete it.
    OperationsController* mController = nullptr;
    fs::path mDesktop;
    std::optional<std::string> mSavedDesktop;
};

//==============================================================================
// SetMonoInputOutput

struct MonoCase
{
    const char* mName;
    bool mInput;
    bool mOutput;
    // Expected values after the call. Mono is 1 only when input and output are both mono; the
    // other two flags follow their own argument.
    float mMono;
    float mMonoInput;
    float mMonoOutput;
};

class SetMonoInputOutputTest : public ReservedParamOperationsTest, public ::testing::WithParamInterface<MonoCase>
{
};

// For "InputOnly" the flags start at 1, 0, 1 and must end at 0, 1, 0, each one reported once.
TEST_P(SetMonoInputOutputTest, WritesTheThreeFlagsAsEngineOutputs)
{
    const MonoCase& c = GetParam();
    mController->LoadSlot(0, kMonoInstrument);
    // Start from the opposite of what is expected, so every flag has to move.
    Set(0, 1.0f - c.mMono);
    Set(1, 1.0f - c.mMonoInput);
    Set(2, 1.0f - c.mMonoOutput);
    // Registered only after the starting values are stored, so that the three recorded changes all
    // come from the call under test.
    RecordingListener listener;
    for (uint32_t id : { 0u, 1u, 2u })
        mController->AddParamListener(id, &listener);

    EXPECT_TRUE(KeystrandTest::RunOnMessageThread([&] { return mController->SetMonoInputOutput(c.mInput, c.mOutput); }));

    EXPECT_FLOAT_EQ(Value(0), c.mMono);
    EXPECT_FLOAT_EQ(Value(1), c.mMonoInput);
    EXPECT_FLOAT_EQ(Value(2), c.mMonoOutput);
    ASSERT_EQ(listener.mChanges.size(), 3u);
    // The index doubles as the expected id, because the three flags have ids 0, 1 and 2 in just
    // the order in which they must be reported.
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(listener.mChanges[i].mId, i) << "in the order Mono, MonoInput, MonoOutput";
        EXPECT_EQ(listener.mChanges[i].mSource, WL::ChangeSource::kEngineOutput);
    }
    // The listener lives on the stack, so it has to be taken off each parameter before it goes out
    // of scope.
    for (uint32_t id : { 0u, 1u, 2u })
        WL::IParamListener::StopListening(id, &listener);
}

INSTANTIATE_TEST_SUITE_P(Flags, SetMonoInputOutputTest,
                         ::testing::Values(MonoCase { "InputOnly", true, false, 0.0f, 1.0f, 0.0f },
                                           MonoCase { "OutputOnly", false, true, 0.0f, 0.0f, 1.0f },
                                           MonoCase { "Both", true, true, 1.0f, 1.0f, 1.0f },
                                           MonoCase { "Neither", false, false, 0.0f, 0.0f, 0.0f }),
                         [](const auto& info) { return std::string(info.param.mName); });

// Id 0 is "MonoInput" on this instrument. Finding one of the names is enough for a true result,
// and the two absent ones are skipped.
TEST_F(ReservedParamOperationsTest, MonoFlagsNeedOnlyOneOfTheThreeParameters)
{
    mController->LoadSlot(0, kInputOnlyInstrument);
    EXPECT_TRUE(KeystrandTest::RunOnMessageThread([&] { return mController->SetMonoInputOutput(true, true); }));
    EXPECT_FLOAT_EQ(Value(0), 1.0f);
}

TEST_F(ReservedParamOperationsTest, MonoFlagsOnASlotWithoutThemChangeNothing)
{
    mController->LoadSlot(0, kPlainInstrument);
    // Slot 1 has them, but only slot 0 counts.
    mController->LoadSlot(1, kMonoInstrument);
    // Id 0 is "Volume" of slot 0 and id 1000000 is "Mono" of slot 1. Both must keep 0.25: the
    // first has the wrong name, the second sits in the wrong slot.
    Set(0, kUntouched);
    Set(1000000, kUntouched);
    EXPECT_FALSE(KeystrandTest::RunOnMessageThread([&] { return mController->SetMonoInputOutput(true, true); }));
    EXPECT_FLOAT_EQ(Value(0), kUntouched);
    EXPECT_FLOAT_EQ(Value(1000000), kUntouched);
}

//==============================================================================
// WriteParamNamesFile

TEST_F(ReservedParamOperationsTest, ParamNamesFileOfASlotPastTheLastIsRefused)
{
    mController->LoadSlot(0, kMonoInstrument);
    EXPECT_FALSE(mController->WriteParamNamesFile("", 3));
    // This path also lies in the temporary desktop, so the single check for an empty folder covers
    // both refused calls.
    EXPECT_FALSE(mController->WriteParamNamesFile((mDesktop / "names.xml").string(), 3));
    EXPECT_TRUE(DesktopFiles().empty());
}

// The file name is built from the display name plus "_ParamNames.xml". The two searches in the
// text cover one host parameter and one internal parameter, since both kinds must be listed.
TEST_F(ReservedParamOperationsTest, EmptyPathWritesTheNumberedDisplayNameOnTheDesktop)
{
    mController->LoadSlot(0, kMonoInstrument);
    ASSERT_TRUE(mController->WriteParamNamesFile("", 0));
    EXPECT_TRUE(mController->mNumberedAsked);

    const fs::path written = mDesktop / "Test Piano 1_ParamNames.xml";
    ASSERT_EQ(DesktopFiles(), std::vector<fs::path> { written });
    std::ifstream file(written);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<param name=\"MonoInput\""), std::string::npos);
    EXPECT_NE(text.find("<param name=\"Variations\""), std::string::npos);
}

TEST_F(ReservedParamOperationsTest, GivenPathIsWrittenForTheSlotsInstrument)
{
    mController->LoadSlot(0, kPlainInstrument);
    // Slot 1 stays empty in between. "MonoOutput" exists only in the instrument of slot 2, so
    // finding it in the file proves that the requested slot was used and not slot 0.
    mController->LoadSlot(2, kMonoInstrument);
    const fs::path path = KeystrandTest::MakeTempFolder("param-names") / "slot2.xml";
    ASSERT_TRUE(mController->WriteParamNamesFile(path.string(), 2));
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<param name=\"MonoOutput\""), std::string::npos);
    EXPECT_TRUE(DesktopFiles().empty());
}

// Unlike slot 3 above, slot 1 is one that can be loaded; it just holds no instrument here, and
// that is refused as well.
TEST_F(ReservedParamOperationsTest, EmptySlotWritesNothing)
{
    mController->LoadSlot(0, kMonoInstrument);
    EXPECT_FALSE(mController->WriteParamNamesFile("", 1));
    EXPECT_TRUE(DesktopFiles().empty());
}

class UnsafeDisplayNameTest : public ReservedParamOperationsTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(UnsafeDisplayNameTest, NameThatWouldLeaveTheDesktopIsRefused)
{
    mController->LoadSlot(0, kMonoInstrument);
    mController->mDisplayName = GetParam();
    EXPECT_FALSE(mController->WriteParamNamesFile("", 0));
    EXPECT_TRUE(DesktopFiles().empty());
    // This is where "../evil" would end up if it were simply joined to the desktop folder.
    EXPECT_FALSE(fs::exists(mDesktop.parent_path() / "evil_ParamNames.xml"));
}

// Covers both kinds of separator as well as a leading space. The backslash form is refused even
// though a backslash is an ordinary file name character on POSIX systems.
INSTANTIATE_TEST_SUITE_P(Names, UnsafeDisplayNameTest, ::testing::Values("../evil", "sub/evil", "..\\evil", " evil"));

//==============================================================================
// ApplyDefaultVariation

struct VariationCase
{
    const char* mName;
    float mX;
    const JL::InstrumentVariationInfo* mVariations;
    // Index expected in the edited preset afterwards, not the position of the case in the list.
    int32_t mIndex;
};

class ApplyDefaultVariationTest : public ReservedParamOperationsTest,
                                  public ::testing::WithParamInterface<VariationCase>
{
};

// One call has two effects: the parameter named exactly "Variations" takes the value, and the
// edited preset is read, given a new variation index and written back. The preset name set
// beforehand must survive, which shows that the rest of the preset is kept.
TEST_P(ApplyDefaultVariationTest, SetsTheVariationsParametersAndTheEditedPresetsIndex)
{
    const VariationCase& c = GetParam();
    EditedPresetManager presets;
    presets.mEdited.mId.mName = "Edited";
    mController->mPresetManager = &presets;
    mController->mVariations = c.mVariations;
    mController->LoadSlot(0, kMonoInstrument);
    for (uint32_t id : { kInternal | 1u, kInternal | 2u, kInternal | 4u })
        Set(id, kUntouched);
    RecordingListener listener;
    for (uint32_t id : { kInternal | 1u, kInternal | 2u, kInternal | 4u })
        mController->AddParamListener(id, &listener);

    mController->ApplyDefaultVariation(c.mX);

    // The parameter holds the value as given, even 2.0 in the "PastTheEnd" case; only the index
    // derived from it is limited to the list.
    EXPECT_FLOAT_EQ(Value(kInternal | 2u), c.mX);
    EXPECT_FLOAT_EQ(Value(kInternal | 1u), kUntouched) << "only the exact name counts";
    EXPECT_FLOAT_EQ(Value(kInternal | 4u), kUntouched);
    ASSERT_EQ(listener.mChanges.size(), 1u);
    EXPECT_EQ(listener.mChanges[0].mId, kInternal | 2u);
    EXPECT_EQ(listener.mChanges[0].mSource, WL::ChangeSource::kShell);
    // Although the value has moved away from 0.25, the parameter must not be left marked as
    // changed. The cast to a reference throws if the parameter is of another type, so a wrong type
    // fails the test.
    EXPECT_FALSE(dynamic_cast<WL::BaseParameter&>(mController->GetParamInterface(kInternal | 2u)).HasChanged());

    EXPECT_EQ(presets.mEdited.mId.mName, "Edited");
    EXPECT_EQ(presets.mEdited.mId.mVariationIndex, c.mIndex);
    // Comparing the whole list checks the container key and also that the preset was written
    // exactly once.
    EXPECT_EQ(presets.mContainerKeys, std::vector<uint32_t> { 82u });
    for (uint32_t id : { kInternal | 1u, kInternal | 2u, kInternal | 4u })
        WL::IParamListener::StopListening(id, &listener);
}

// The expected indices fit the value times the last index, cut down to a whole number: with four
// names 0.5 gives 1.5 and so 1, and 1.0 gives 3. A value of 2.0 would give 6 and is held at 3, and
// an empty list gives 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ApplyDefaultVariationTest,
    ::testing::Values(VariationCase { "MonoToStereoOfFour", 0.5f, &kFourVariationsInfo, 1 },
                      VariationCase { "MonoOfFour", 1.0f, &kFourVariationsInfo, 3 },
                      VariationCase { "StereoOfFour", 0.0f, &kFourVariationsInfo, 0 },
                      VariationCase { "EmptyEntry", 1.0f, &kNoVariationsInfo, 0 },
                      VariationCase { "PastTheEnd", 2.0f, &kFourVariationsInfo, 3 }),
    [](const auto& info) { return std::string(info.param.mName); });

// The variation table stays null here. The parameter is set all the same, but without an entry no
// index can be worked out, so the preset manager receives no write.
TEST_F(ReservedParamOperationsTest, VariationWithoutTableEntryLeavesTheEditedPreset)
{
    EditedPresetManager presets;
    mController->mPresetManager = &presets;
    mController->LoadSlot(0, kMonoInstrument);
    mController->ApplyDefaultVariation(0.5f);
    EXPECT_FLOAT_EQ(Value(kInternal | 2u), 0.5f);
    EXPECT_TRUE(presets.mContainerKeys.empty());
}

TEST_F(ReservedParamOperationsTest, VariationWithoutPresetManagerSetsOnlyTheParameters)
{
    mController->mVariations = &kFourVariationsInfo;
    mController->LoadSlot(0, kMonoInstrument);
    mController->ApplyDefaultVariation(1.0f);
    EXPECT_FLOAT_EQ(Value(kInternal | 2u), 1.0f);
}

// The preset manager and the table are both present, so the missing "Variations" parameter in slot
// 0 is the only thing that can stop the preset from being written.
TEST_F(ReservedParamOperationsTest, VariationOnASlotWithoutTheParameterChangesNothing)
{
    EditedPresetManager presets;
    mController->mPresetManager = &presets;
    mController->mVariations = &kFourVariationsInfo;
    mController->LoadSlot(0, kPlainInstrument);
    mController->LoadSlot(1, kMonoInstrument);
    Set(kInternal | 1000002u, kUntouched);
    mController->ApplyDefaultVariation(1.0f);
    EXPECT_FLOAT_EQ(Value(kInternal | 1000002u), kUntouched) << "only slot 0 counts";
    EXPECT_TRUE(presets.mContainerKeys.empty());
}

struct DefaultMessageCase
{
    const char* mName;
    float mValue;
    // Expected writes to the edited preset. An empty list means the message was ignored, and the
    // index then keeps the -1 of a fresh preset.
    std::vector<uint32_t> mContainerKeys;
    int32_t mIndex;
};

class MonoStereoDefaultTest : public ReservedParamOperationsTest,
                              public ::testing::WithParamInterface<DefaultMessageCase>
{
};

TEST_P(MonoStereoDefaultTest, DefaultPresetMessageAppliesTheVariationOfItsValue)
{
    const DefaultMessageCase& c = GetParam();
    EditedPresetManager presets;
    mController->mPresetManager = &presets;
    mController->mVariations = &kFourVariationsInfo;
    mController->LoadSlot(0, kMonoInstrument);
    // No default preset file exists here: the variation is applied all the same.
    mController->LoadMonoStereoDefault(WL::ParamValue(c.mValue));
    EXPECT_EQ(presets.mContainerKeys, c.mContainerKeys);
    EXPECT_EQ(presets.mEdited.mId.mVariationIndex, c.mIndex);
}

// 1.0 and 0.5 pass through the same mapping as above and give 3 and 1. A value that is none of the
// known ones, such as 0.25, must not be rounded to a neighbour but ignored.
INSTANTIATE_TEST_SUITE_P(Messages, MonoStereoDefaultTest,
                         ::testing::Values(DefaultMessageCase { "Mono", 1.0f, { 82u }, 3 },
                                           DefaultMessageCase { "MonoToStereo", 0.5f, { 82u }, 1 },
                                           // Stereo counts only in one host family.
                                           DefaultMessageCase { "StereoOutsideItsHost", 0.0f, {}, -1 },
                                           DefaultMessageCase { "UnknownValue", 0.25f, {}, -1 }),
                         [](const auto& info) { return std::string(info.param.mName); });

} // namespace
