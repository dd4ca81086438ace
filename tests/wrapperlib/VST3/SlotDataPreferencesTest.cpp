// The data values kept in a slot's preferences come back when the preferences are applied,
// within the size rules of their parameter.

#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/CorvellProcessor/IEngineHost.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace
{

using namespace Corvell::WrapperLib;
using namespace KeystrandTest;

// Registered instruments stay for the whole process, so each group of tests in this file uses a
// key of its own.
constexpr int32_t kPrefsInstrument = 9411;

// The values serve twice: as the index at registration and as the index given to
// MakeInternalParamId, so both must follow the same order.
enum Internal : uint32_t
{
    kBlob,     // fixed 4 bytes, kept in preferences
    kVarBlob,  // variable size, kept in preferences
    kSmall,    // fixed 2 bytes, kept in preferences
    kNotKept,  // fixed 4 bytes, not kept
    kLevel     // a float, kept in preferences
};

void RegisterPrefsInstrument()
{
    // A false result means that an earlier test has registered the instrument, and its descriptors
    // must not be added again.
    if (!RegisterInstrument(kPrefsInstrument))
        return;
    InstrumentParamDesc& table = *FindInstrumentParamDesc(kPrefsInstrument);
    // The descriptor is added first and completed afterwards through back(), so nothing may be
    // added in between. The reference is not kept past the call, as the next addition may move the
    // elements.
    auto add = [&](const char* name, uint32_t index, uint32_t flags, const ParamValue& defaultValue) {
        AddInternalDescriptor(table, name, index);
        ParameterDescriptor& descriptor = table.mInternalParamDescriptors.back();
        descriptor.mFlags = flags;
        descriptor.mDefaultValue = defaultValue;
    };
    // All-zero defaults make a value that was not applied easy to tell from the stored bytes, none
    // of which are zero.
    const uint8_t zeros[4] = {};
    add("Blob", kBlob, ParamFlags::kSavedInPrefFile, ParamValue(zeros, 4));
    add("VarBlob", kVarBlob, ParamFlags::kSavedInPrefFile | ParamFlags::kVariableSize, ParamValue(zeros, 4));
    add("Small", kSmall, ParamFlags::kSavedInPrefFile, ParamValue(zeros, 2));
    add("NotKept", kNotKept, 0, ParamValue(zeros, 4));
    add("Level", kLevel, ParamFlags::kSavedInPrefFile, ParamValue(0.25f));
}

// Copies the bytes out, with the length that GetData reports through its reference parameter, so
// that content and size are compared together.
std::vector<uint8_t> Bytes(const ParamValue& value)
{
    uint32_t size = 0;
    const auto* data = static_cast<const uint8_t*>(value.GetData(size));
    return std::vector<uint8_t>(data, data + size);
}

TEST(SlotPreferences, DataValuesComeBackWithinTheirSize)
{
    RegisterPrefsInstrument();
    BareControllerHolder controller;
    controller->LoadSlot(0, kPrefsInstrument);
    const SlotLookup lookup = controller->GetSlotLookup(0);
    ASSERT_NE(lookup.mSlot, nullptr);
    ASSERT_EQ(lookup.mSlot->mInstrumentKey, kPrefsInstrument);

    Preferences& preferences = lookup.mSlot->mPreferences;
    // The entries are matched by parameter name. "Unknown" belongs to no parameter, and "Level"
    // names a float although the stored value is a block of bytes.
    preferences.mDataPrefs = {
        { "Blob", { 1, 2, 3, 4 } },
        { "VarBlob", { 9, 8, 7, 6, 5, 4 } },
        { "Small", { 1, 2, 3, 4 } },
        { "NotKept", { 5, 5, 5, 5 } },
        { "Level", { 1, 2, 3, 4 } },
        { "Unknown", { 1 } },
    };
    preferences.mFloatPrefs = { { "Level", 0.75f } };

    // The call succeeds although several entries are refused, so its result does not tell whether
    // every stored value was applied.
    EXPECT_TRUE(controller->ApplySlotPreferences(0));

    struct Case
    {
        uint32_t mIndex;
        std::vector<uint8_t> mExpected;
        const char* mWhy;
    };
    // A block that is too long is refused as a whole and not cut: "Small" stays { 0, 0 } and does
    // not become { 1, 2 }.
    const Case cases[] = {
        { kBlob, { 1, 2, 3, 4 }, "a fixed-size value of its own size is applied" },
        { kVarBlob, { 9, 8, 7, 6, 5, 4 }, "a variable-size value takes the stored length" },
        { kSmall, { 0, 0 }, "a stored block longer than a fixed value is refused" },
        { kNotKept, { 0, 0, 0, 0 }, "a parameter not kept in preferences is left alone" },
    };
    for (const Case& c : cases)
    {
        const BaseParameter* parameter = controller->FindParamInSlot(MakeInternalParamId(0, c.mIndex), lookup);
        ASSERT_NE(parameter, nullptr) << c.mWhy;
        EXPECT_EQ(Bytes(parameter->GetValue()), c.mExpected) << c.mWhy;
    }
    const BaseParameter* level = controller->FindParamInSlot(MakeInternalParamId(0, kLevel), lookup);
    ASSERT_NE(level, nullptr);
    // The stored block has four bytes, as many as a float, so the kind of the value has to decide
    // here and not its size.
    ASSERT_TRUE(level->GetValue().IsFloat()) << "a data preference never replaces a float";
    EXPECT_FLOAT_EQ(level->GetValue().GetFloat(), 0.75f);
}

// The counterpart to the refused longer block: two stored bytes fill the front of a four-byte
// value, the rest reads as zero, and the length stays 4.
TEST(SlotPreferences, AShorterBlockKeepsTheFixedSize)
{
    RegisterPrefsInstrument();
    BareControllerHolder controller;
    controller->LoadSlot(0, kPrefsInstrument);
    const SlotLookup lookup = controller->GetSlotLookup(0);
    lookup.mSlot->mPreferences.mDataPrefs = { { "Blob", { 7, 7 } } };

    EXPECT_TRUE(controller->ApplySlotPreferences(0));

    const BaseParameter* parameter = controller->FindParamInSlot(MakeInternalParamId(0, kBlob), lookup);
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(Bytes(parameter->GetValue()), (std::vector<uint8_t> { 7, 7, 0, 0 }));
}

constexpr int32_t kChannelInstrument = 9412;

void RegisterChannelInstrument()
{
    if (!RegisterInstrument(kChannelInstrument))
        return;
    InstrumentParamDesc& table = *FindInstrumentParamDesc(kChannelInstrument);
    // The table keeps a pointer to the list for as long as the process lives.
    static ItemList channels { std::vector<std::string>(16, "channel"), {}, true };
    AddInternalDescriptor(table, "MIDI Channel", 0);
    ParameterDescriptor& descriptor = table.mInternalParamDescriptors.back();
    descriptor.mFlags = ParamFlags::kSavedInPrefFile;
    descriptor.mDefaultValue = ParamValue(0.0f);
    // Discrete with 16 items, so a stored value between 0 and 1 selects a channel from 0 to 15:
    // 0.5 gives 8, and 0.99 already gives 15.
    descriptor.mDiscrete = true;
    descriptor.mItemList = &channels;
}

TEST(SlotPreferences, TheStoredMidiChannelSelectsOneOfTheChannels)
{
    RegisterChannelInstrument();
    struct Case
    {
        float mStored;
        int32_t mChannel;
    };
    // Finite values outside the range go to the nearer end, so -3 gives 0 and 1e30 gives 15.
    // Infinity does not follow that rule and gives channel 0 like NaN. Converting such floats
    // straight to an int is undefined in C++, so the range has to be settled before any
    // conversion.
    const Case cases[] = {
        { 0.0f, 0 },
        { 0.5f, 8 },
        { 0.99f, 15 },
        { 1.0f, 15 },
        { -3.0f, 0 },
        // Values a file may hold that no int holds: read as the parameter's value names read them.
        { 1e30f, 15 },
        { std::numeric_limits<float>::infinity(), 0 },
        { -std::numeric_limits<float>::infinity(), 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const Case& c : cases)
    {
        // A new controller for each case keeps the channel of the case before from passing for the
        // result of this one.
        BareControllerHolder controller;
        controller->LoadSlot(0, kChannelInstrument);
        // The channel parameter is found through the reserved entry, which depends on the
        // descriptor's name. This fails first if the name is no longer recognised.
        ASSERT_TRUE(controller->GetReservedInternalParamId(IEngineHost::kReservedInternalMidiChannel, 0).has_value());
        controller->GetSlotLookup(0).mSlot->mPreferences.mFloatPrefs = { { "MIDI Channel", c.mStored } };
        EXPECT_TRUE(controller->ApplySlotPreferences(0));
        EXPECT_EQ(controller->GetGlobalMidiChannel(), c.mChannel) << c.mStored;
    }
}

constexpr int32_t kSharedInstrument = 9413;

enum Shared : uint32_t
{
    kSharedLevel,   // a float
    kSharedBlob,    // fixed 4 bytes
    kSharedVarBlob  // variable size
};

/** Three values kept in preferences from their registration on. */
void RegisterSharedInstrument()
{
    if (!RegisterInstrument(kSharedInstrument))
        return;
    InstrumentParamDesc& table = *FindInstrumentParamDesc(kSharedInstrument);
    const uint8_t zeros[4] = {};
    const auto add = [&](const char* name, uint32_t index, uint32_t flags, const ParamValue& defaultValue) {
        // The descriptor is complete before it is added, so the table sees the preference flag at
        // registration and not only afterwards.
        ParameterDescriptor descriptor;
        descriptor.mName = name;
        descriptor.mHostFlags = 0;
        descriptor.mFlags = ParamFlags::kSavedInPrefFile | flags;
        descriptor.mDefaultValue = defaultValue;
        // Bit 31 marks the index as internal, so "VarBlob" is added as 0x80000002.
        table.AddDescriptor(table.mInternalParamDescriptors, descriptor, static_cast<int32_t>(0x80000000u | index));
    };
    add("Level", kSharedLevel, 0, ParamValue(0.25f));
    add("Blob", kSharedBlob, 0, ParamValue(zeros, 4));
    add("VarBlob", kSharedVarBlob, ParamFlags::kVariableSize, ParamValue(zeros, 4));
}

// Two instances over one preferences file: an instance's end stores the values it holds, and
// a default it never read from the file is no choice of its own to write over another's.
TEST(SlotPreferences, AnEndKeepsTheValuesAnotherInstanceSavedMeanwhile)
{
    RegisterSharedInstrument();
    const std::string path = (MakeTempFolder("slot-prefs") / "plugin.pref.xml").string();
    BareControllerHolder a;
    BareControllerHolder b;
    // Both instances load before either saves. The file does not exist yet, so the result of Load
    // is not checked, and both start from the defaults.
    for (BareController* controller : { a.mController, b.mController })
    {
        controller->LoadSlot(0, kSharedInstrument);
        Preferences& preferences = controller->GetSlotLookup(0).mSlot->mPreferences;
        preferences.SetFilePath(path);
        preferences.Load();
    }
    // Changes the value and returns its id, so that the call can stand directly inside
    // SaveParamToPreferences. The cast to a reference throws if the interface is not a
    // BaseParameter.
    const auto set = [](BareController& controller, uint32_t index, const ParamValue& value) {
        const uint32_t id = MakeInternalParamId(0, index);
        dynamic_cast<BaseParameter&>(controller.GetParamInterface(id)).SetValueAndNotify(value, ChangeSource::kShell, false);
        return id;
    };
    // B's edits are saved as they are made; A's at its end.
    const uint8_t mine[] = { 1, 2, 3 };
    const uint8_t yours[] = { 4, 4, 4, 4 };
    // With an id, the save is for that one parameter; std::nullopt below stands for the end of an
    // instance.
    ASSERT_TRUE(b->SaveParamToPreferences(0, set(*b, kSharedLevel, ParamValue(0.75f))));
    ASSERT_TRUE(b->SaveParamToPreferences(0, set(*b, kSharedBlob, ParamValue(yours, sizeof(yours)))));
    set(*a, kSharedVarBlob, ParamValue(mine, sizeof(mine)));
    // A still holds the default 0.25 for "Level" while the file has 0.75 from B. Writing
    // everything A holds would lose B's edit.
    ASSERT_TRUE(a->SaveParamToPreferences(0, std::nullopt));
    // The same the other way round: B ends last and still holds the default "VarBlob", while the
    // file has A's { 1, 2, 3 }.
    ASSERT_TRUE(b->SaveParamToPreferences(0, std::nullopt));

    // A separate object reads the file, so the checks see what was stored and not what either
    // instance has in memory.
    Preferences read;
    read.SetFilePath(path);
    ASSERT_TRUE(read.Load());
    float level = 0.0f;
    EXPECT_TRUE(read.GetFloat("Level", level));
    EXPECT_EQ(level, 0.75f) << "A's default did not undo B's choice";
    // Collected key by key, so the order in the file does not matter, but a missing or doubled
    // entry changes the list.
    std::vector<std::vector<uint8_t>> blobs;
    for (const char* key : { "Blob", "VarBlob" })
        for (const Preferences::DataPref& pref : read.mDataPrefs)
            if (pref.mKey == key)
                blobs.push_back(pref.mData);
    EXPECT_EQ(blobs, (std::vector<std::vector<uint8_t>> { { 4, 4, 4, 4 }, { 1, 2, 3 } }));
}

} // namespace
