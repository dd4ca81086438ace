/*
 * Checks an instrument's parameter table, which keeps VST and internal descriptors in two vectors
 * and tells their indices apart by the top bit. The tests fill a fresh fixture table through
 * AddVst and AddInternal, then read back what adding derived from each descriptor: the name
 * look-up, the save lists, the transmitted lists and the engine lists. Refused input shows up in
 * different ways depending on the method: a CException, a logged error with a stand-by descriptor,
 * or a false return. An index is a position in its vector, so the expected numbers follow from the
 * order of the adds.
 */
#include "wrapperlib/src/Params/InstrumentParamDesc.h"

#include "basictools/math/mapping/TablePotardMapping.h"
#include "basictools/stlutils/CException.h"
#include "tests/wrapperlib/Params/ParamsLogCapture.h"
#include "tests/wrapperlib/Params/ParamsTestTables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Corvell::WrapperLib;
using namespace Corvell::WrapperLib::ParamFlags;
using ParamsTest::AddInternal;
using ParamsTest::AddVst;
using ParamsTest::MakeDescriptor;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Gives the index in the signed form that FindByName and the int32_t lists use. Bit 31 makes it
// negative: Internal(2) is 0x80000002 read as int32_t.
constexpr int32_t Internal(uint32_t index)
{
    return static_cast<int32_t>(index | kInternalParamIdBit);
}

bool Contains(const std::vector<int32_t>& list, int32_t index)
{
    return std::find(list.begin(), list.end(), index) != list.end();
}

// The transmitted lists hold unsigned slots without the internal bit, hence a second overload.
bool Contains(const std::vector<uint32_t>& list, uint32_t index)
{
    return std::find(list.begin(), list.end(), index) != list.end();
}
} // namespace

class InstrumentParamDescTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so every test begins with an empty
    // table and slots counted from 0.
    InstrumentParamDesc mTable;
};

TEST_F(InstrumentParamDescTest, LooksUpVstAndInternalDescriptorsByIndex)
{
    AddVst(mTable, MakeDescriptor("Volume"));
    for (const char* name : { "i0", "i1", "i2", "i3" })
        AddInternal(mTable, MakeDescriptor(name));
    EXPECT_EQ(mTable.GetDescriptor(0).mName, "Volume");
    // The fourth internal add takes slot 3, and its id is that slot with bit 31 set.
    EXPECT_EQ(mTable.GetDescriptor(0x80000003u).mName, "i3");
    EXPECT_EQ(mTable.FindByName("i2"), std::make_pair(Internal(2), true));
    EXPECT_EQ(mTable.FindByName("Volume"), std::make_pair(0, true));
    // Internal indices are negative too, so callers must decide by the flag and not by the sign of
    // the index.
    EXPECT_EQ(mTable.FindByName("Missing"), std::make_pair(-1, false));
}

TEST_F(InstrumentParamDescTest, OutOfRangeLookupsLogAndAnswerTheFallback)
{
    AddVst(mTable, MakeDescriptor("a"));
    AddVst(mTable, MakeDescriptor("b"));
    AddInternal(mTable, MakeDescriptor("c"));
    ParamsTest::ScopedLogCapture log;
    // The const reference selects the const overload, which returns the fallback object itself, so
    // addresses can be compared.
    const InstrumentParamDesc& table = mTable;

    // Two VST parameters occupy slots 0 and 1, so 2 is the first index out of range.
    EXPECT_EQ(&table.GetDescriptor(2), &table.GetFallbackDescriptor());
    EXPECT_TRUE(log.HasLine("internal", "error", "out of range vst param id \n[LOG] ## inId = 2\n[LOG] ## mVstParamDescriptors.size() = 2"));

    // The log shows the slot with bit 31 removed: 0x80000001 is reported as 1.
    EXPECT_EQ(&table.GetDescriptor(0x80000001u), &table.GetFallbackDescriptor());
    EXPECT_TRUE(log.HasLine("internal", "error",
                            "out of range internal param idx \n[LOG] ## param_idx = 1\n[LOG] ## mInternalParamDescriptors.size() = 1"));
}

TEST_F(InstrumentParamDescTest, WritesThroughAFailedLookupNeverReachTheFallback)
{
    ParamsTest::ScopedLogCapture log;
    // The non-const look-up must hand out something writable even when it fails. What is written
    // there must not leak into the shared fallback, or every later failed look-up would return
    // altered data.
    ParameterDescriptor& missing = mTable.GetDescriptor(5);
    missing.mName = "scribbled";
    missing.mFlags = 0;
    EXPECT_EQ(mTable.GetFallbackDescriptor().mName, "");
    EXPECT_EQ(static_cast<const InstrumentParamDesc&>(mTable).GetDescriptor(5).mFlags, kDefaultFlags);
    // A further failed look-up must also come back blank, not with the name written through the
    // earlier reference.
    EXPECT_EQ(mTable.GetDescriptor(6).mName, "");
}

TEST_F(InstrumentParamDescTest, MandatoryLookupThrowsOutOfRange)
{
    AddInternal(mTable, MakeDescriptor("PresetLoading"));
    EXPECT_EQ(mTable.GetDescriptorForCorvellMandatoryParameter(0x80000000u).mName, "PresetLoading");
    // Index 0 fails because no VST parameter was added, and 0x80000001 because it lies one past
    // the only internal one.
    for (uint32_t index : { 0u, 0x80000001u })
    {
        SCOPED_TRACE(index);
        try
        {
            mTable.GetDescriptorForCorvellMandatoryParameter(index);
            // ADD_FAILURE does not end the test, so the second index is still tried if the first
            // fails to throw.
            ADD_FAILURE() << "no exception";
        }
        catch (const Corvell::CException& e)
        {
            EXPECT_THAT(e.what(), ::testing::StartsWith("GetDescriptorForCorvellMandatoryParameter"));
        }
    }
}

TEST_F(InstrumentParamDescTest, RefusesDuplicateNamesAcrossBothVectors)
{
    AddVst(mTable, MakeDescriptor("Cutoff"));
    try
    {
        // Names are unique over the whole table, so a VST parameter blocks an internal one of the
        // same name.
        AddInternal(mTable, MakeDescriptor("Cutoff"));
        ADD_FAILURE() << "no exception";
    }
    catch (const Corvell::CException& e)
    {
        EXPECT_THAT(e.what(), ::testing::StartsWith("Cutoff: duplicate parameter name."));
    }
    EXPECT_THROW(AddVst(mTable, MakeDescriptor("Cutoff")), Corvell::CException);
    // A refused add must leave no trace: neither vector grows, and the name still leads to the
    // first parameter.
    EXPECT_TRUE(mTable.mInternalParamDescriptors.empty());
    EXPECT_EQ(mTable.mVstParamDescriptors.size(), 1u);
    EXPECT_EQ(mTable.FindByName("Cutoff"), std::make_pair(0, true));
    EXPECT_THAT(mTable.GetStateOnlyList(), IsEmpty());
}

TEST_F(InstrumentParamDescTest, RefusesAnIndexThatIsNotTheNextSlot)
{
    const ParameterDescriptor d = MakeDescriptor("x");
    // The vector is empty, so 0 is the only index it accepts; 3 would leave a gap between index
    // and position.
    EXPECT_THROW(mTable.AddDescriptor(mTable.mVstParamDescriptors, d, 3), Corvell::CException);
    // The internal vector needs bit 31 in the index, and the VST vector below refuses it, even
    // though the slot number is right in both cases.
    EXPECT_THROW(mTable.AddDescriptor(mTable.mInternalParamDescriptors, d, 0), Corvell::CException);
    EXPECT_THROW(mTable.AddDescriptor(mTable.mVstParamDescriptors, d, Internal(0)), Corvell::CException);
    std::vector<ParameterDescriptor> foreign;
    // Index 0 would fit an empty vector, so the refusal here comes from the vector not belonging
    // to the table.
    EXPECT_THROW(mTable.AddDescriptor(foreign, d, 0), Corvell::CException);
    EXPECT_TRUE(mTable.mVstParamDescriptors.empty());
    EXPECT_FALSE(mTable.FindByName("x").second);
    // The name was not taken by the refused adds.
    EXPECT_NO_THROW(AddVst(mTable, d));
}

TEST_F(InstrumentParamDescTest, SortsDescriptorsIntoTheSaveLists)
{
    struct Case
    {
        const char* name;
        bool internal;
        uint32_t flags;
        // Gives the parameter a data block as default instead of a float, which sends an internal
        // parameter to a different pair of transmitted lists.
        bool dataDefault;
        bool stateOnly;
        bool unsaved;
        bool inState;
        bool inPreset;
    };
    // The flags act separately on saving and transmitting. "ignoredOnLoad" is saved, yet stays out
    // of both transmitted lists. "samplePath" has no save flag and counts as unsaved, yet is
    // transmitted in both, so kIsAudioSamplePath outweighs kIgnoreOnLoad. Saving in the preference
    // file alone still counts as unsaved.
    const std::vector<Case> cases = {
        { "plain", false, kDefaultFlags, false, false, false, true, true },
        { "stateOnly", false, kSavedInState, false, true, false, true, false },
        { "presetOnly", true, kSavedInPreset, false, false, false, false, true },
        { "neither", true, 0, false, false, true, false, false },
        { "prefFile", false, kSavedInPrefFile | kNotSetModified, false, false, true, false, false },
        { "ignoredOnLoad", false, kDefaultFlags | kIgnoreOnLoad, false, false, false, false, false },
        { "samplePath", true, kIgnoreOnLoad | kIsAudioSamplePath, true, false, true, true, true },
        { "dataInState", true, kSavedInState, true, true, false, true, false },
    };
    std::vector<int32_t> indices;
    for (const auto& c : cases)
    {
        ParameterDescriptor d = MakeDescriptor(c.name, c.flags);
        // A null source is enough here, because the sorting depends on the default being data and
        // not on its bytes.
        if (c.dataDefault)
            d.mDefaultValue.SetData(nullptr, 260);
        // The two vectors count separately, so the returned index is kept: "samplePath" is the
        // seventh case but takes internal slot 2, after "presetOnly" and "neither".
        indices.push_back(c.internal ? AddInternal(mTable, d) : AddVst(mTable, d));
    }
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int32_t index = indices[i];
        // VST parameters share one pair of lists; only internal ones are split by the type of
        // their default.
        const auto kind = !c.internal     ? InstrumentParamDesc::kTransmittedVst
                          : c.dataDefault ? InstrumentParamDesc::kTransmittedInternalData
                                          : InstrumentParamDesc::kTransmittedInternalFloat;
        const auto& lists = mTable.GetTransmittedLists(kind);
        // The save lists keep bit 31, while the transmitted lists hold the bare slot: Internal(2)
        // is searched there as 2.
        const uint32_t plain = static_cast<uint32_t>(index) & ~kInternalParamIdBit;
        EXPECT_EQ(Contains(mTable.GetStateOnlyList(), index), c.stateOnly);
        EXPECT_EQ(Contains(mTable.GetUnsavedList(), index), c.unsaved);
        EXPECT_EQ(Contains(lists.mState, plain), c.inState);
        EXPECT_EQ(Contains(lists.mPreset, plain), c.inPreset);
        EXPECT_EQ(Contains(mTable.GetPrefFileList(), index), (c.flags & kSavedInPrefFile) != 0);
    }
}

TEST_F(InstrumentParamDescTest, KeepsNotTransmittedParametersOutOfEngineLists)
{
    ParameterDescriptor quiet = MakeDescriptor("quiet");
    quiet.mProcessorTarget = kTargetNotTransmitted;
    // With the listener mark set as well, only the target can be what keeps this parameter out of
    // the listener list.
    quiet.mEngineListener = true;
    ParameterDescriptor listener = MakeDescriptor("listener");
    listener.mEngineListener = true;
    AddVst(mTable, quiet);
    AddVst(mTable, listener);
    // "quiet" still takes slot 0, so "listener" is 1 in both lists.
    EXPECT_THAT(mTable.GetEngineListenerList(), ElementsAre(1));
    EXPECT_THAT(mTable.GetTransmittedLists(InstrumentParamDesc::kTransmittedVst).mState, ElementsAre(1u));
}

TEST_F(InstrumentParamDescTest, CollectsMappingOptimizedVersionedAndStreamedParameters)
{
    ParameterDescriptor mapped = MakeDescriptor("mapped");
    mapped.mMappingRoles = kMappingRoleMappable;
    ParameterDescriptor optimized = MakeDescriptor("optimized", kDefaultFlags | kOptimizeLoad);
    ParameterDescriptor versioned = MakeDescriptor("versioned");
    versioned.mVersionedMappings.push_back({ 1, 2, 0, {} });
    ParameterDescriptor streamed = MakeDescriptor("streamed");
    streamed.mStreamed = true;
    streamed.mStreamId = 4;

    AddVst(mTable, mapped);
    const int32_t optimizedIndex = AddInternal(mTable, optimized);
    AddVst(mTable, versioned);
    const int32_t streamedIndex = AddInternal(mTable, streamed);

    // "mapped" is VST slot 0 and "versioned" slot 1, because the internal parameter added between
    // them does not use up a VST slot.
    EXPECT_THAT(mTable.GetMappingList(), ElementsAre(0));
    EXPECT_THAT(mTable.GetOptimizedLoadList(), ElementsAre(optimizedIndex));
    EXPECT_THAT(mTable.GetVersionedMappingList(), ElementsAre(1));
    EXPECT_THAT(mTable.GetStreamSet(), ElementsAre(streamedIndex));
}

TEST_F(InstrumentParamDescTest, BindsDescriptorsToEngineIds)
{
    AddVst(mTable, MakeDescriptor("a"));
    AddVst(mTable, MakeDescriptor("b"));
    AddInternal(mTable, MakeDescriptor("c"));

    EXPECT_TRUE(mTable.SetDescriptorPlugInsBinding(0, std::nullopt, 77));
    // Two parameters may be bound to the same engine id. The look-up by id then answers the later
    // one, while the first descriptor keeps 77 as its own record.
    EXPECT_TRUE(mTable.SetDescriptorPlugInsBinding(1, std::nullopt, 77));
    EXPECT_EQ(mTable.FindEngineBinding(77), 1);
    EXPECT_EQ(mTable.GetDescriptor(0).mEngineParamId, 77u);

    // With a second engine id given, both 12 and 13 lead back to the same parameter.
    EXPECT_TRUE(mTable.SetDescriptorPlugInsBinding(0x80000000u, 12u, 13));
    EXPECT_EQ(mTable.FindEngineBinding(12), Internal(0));
    EXPECT_EQ(mTable.FindEngineBinding(13), Internal(0));
    EXPECT_EQ(mTable.GetDescriptor(0x80000000u).mSecondEngineParamId, 12u);
    EXPECT_FALSE(mTable.FindEngineBinding(99).has_value());
}

TEST_F(InstrumentParamDescTest, EngineSettersRefuseIndicesOutOfRange)
{
    AddVst(mTable, MakeDescriptor("a"));
    AddInternal(mTable, MakeDescriptor("b"));
    ParamsTest::ScopedLogCapture log;
    struct Case
    {
        uint32_t index;
        const char* message;
    };
    const std::vector<Case> cases = {
        { 1, "out of range vst param index \n[LOG] ## inParamId = 1" },
        { 0x80000004u, "out of range internal param index \n[LOG] ## param_index = 4" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        // Clearing before each call makes sure that each setter logs the message itself.
        log.Clear();
        EXPECT_FALSE(mTable.SetDescriptorPlugInsBinding(c.index, std::nullopt, 5));
        EXPECT_TRUE(log.HasLine("parameters", "error", c.message));
        log.Clear();
        EXPECT_FALSE(mTable.SetShouldBeSentToEngine(c.index));
        EXPECT_TRUE(log.HasLine("parameters", "error", c.message));
    }
    EXPECT_TRUE(mTable.GetEngineBindingMap().empty());
    // A successful call sets the target to kTargetNotTransmitted, whatever the method's name
    // suggests.
    EXPECT_TRUE(mTable.SetShouldBeSentToEngine(0x80000000u));
    EXPECT_EQ(mTable.GetDescriptor(0x80000000u).mProcessorTarget, kTargetNotTransmitted);
}

TEST_F(InstrumentParamDescTest, RefusesASecondCustomMappingOfTheSameName)
{
    using Corvell::MappingTools::TablePotardMapping;
    const std::vector<float> points = { 0.0f, 0.5f, 1.0f };
    mTable.AddCustomMapping("curve", std::make_unique<TablePotardMapping>(points));
    EXPECT_NE(mTable.FindCustomMapping("curve"), nullptr);
    EXPECT_EQ(mTable.FindCustomMapping("other"), nullptr);
    try
    {
        // A taken name throws here, unlike an engine id, where the later binding wins.
        mTable.AddCustomMapping("curve", std::make_unique<TablePotardMapping>(points));
        ADD_FAILURE() << "no exception";
    }
    catch (const Corvell::CException& e)
    {
        EXPECT_THAT(e.what(), ::testing::StartsWith("Custom mapping 'curve' already defined"));
    }
}

TEST_F(InstrumentParamDescTest, ItemListsStayPutAsMoreAreCreated)
{
    // The reference is held while 100 more lists are created, so the table must store them where
    // growth does not move existing elements.
    ItemList& first = mTable.CreateItemList();
    EXPECT_TRUE(first.mAutomaticValues);
    first.mItems = { "a" };
    for (int i = 0; i < 100; ++i)
        mTable.CreateItemList();
    EXPECT_EQ(first.mItems.size(), 1u);
}
