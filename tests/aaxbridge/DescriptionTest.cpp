/*
 * Checks what the bridge library shows a host when it registers: the exported symbols, the
 * collection's names and version, and the single effect with its one component, fields and
 * properties. Most of the tests read a recording obtained through Registered() and
 * KeystrandEffect() and change nothing in it. The refusal test registers again into a collection
 * of its own, and the last test calls two entry points directly through their symbols.
 */
#include "tests/aaxbridge/BridgeTestSupport.h"

namespace KeystrandAaxTest
{
namespace
{

using Kind = RecordedField::Kind;

TEST(BridgeDescriptionTest, ExportsExactlyTheEntryPoints)
{
    for (const char* name : { "ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory", "ACFCanUnloadNow",
                              "ACFStartup", "ACFShutdown", "ACFGetSDKVersion" })
        EXPECT_NE(Bridge().Symbol(name), nullptr) << name;
    // A lookup that gives null means the name is not exported, so these two checks keep the export
    // list down to the entry points above.
    EXPECT_EQ(Bridge().Symbol("GetEffectDescriptions"), nullptr);
    EXPECT_EQ(Bridge().Symbol("AAXBridge_RenderCallback"), nullptr);
}

TEST(BridgeDescriptionTest, DescribesOneSoftwareGenerator)
{
    const RecordingCollection& collection = Registered();
    EXPECT_EQ(collection.mManufacturer, "Corvell");
    EXPECT_EQ(collection.mPackageNames, std::vector<std::string> { "Keystrand" });
    EXPECT_EQ(collection.mPackageVersion, 1u);
    ASSERT_EQ(collection.mEffects.size(), 1u);
    const RecordingEffect& effect = KeystrandEffect();
    EXPECT_EQ(effect.mNames, std::vector<std::string> { "Keystrand" });
    EXPECT_EQ(effect.mCategories, std::vector<uint32_t> { AAX_ePlugInCategory_SWGenerators });
    EXPECT_EQ(effect.mProcs.count(AAX_ProcPtrID_Create_EffectParameters), 1u);
    EXPECT_EQ(effect.mProcs.count(AAX_ProcPtrID_Create_EffectGUI), 1u);
    // Asserted before Component() is dereferenced below; the later tests reach the fields and
    // properties through this one component.
    ASSERT_EQ(effect.mAdded.size(), 1u);
    EXPECT_NE(effect.Component()->mRender, nullptr);
    // The service collects the texts of failed checks, such as the "result == 0" that
    // ParameterTest provokes. An empty list means that describing the effect tripped none.
    EXPECT_TRUE(Bridge().Services().Failures().empty());
}

TEST(BridgeDescriptionTest, DeclaresTheRenderContextInOrder)
{
    // One row per declaration. A size of 0 means the size is not compared, and mNode counts only
    // for MIDI nodes; in the other rows it is filler.
    struct Expected
    {
        Kind mKind;
        AAX_CFieldIndex mIndex;
        int32_t mSize;
        AAX_EMIDINodeType mNode;
    };
    // The rows follow the order of declaration, not the index: private data 9 comes before buffer
    // length 8, and index 0 comes next to last. Each index from 0 to 10 occurs once.
    const Expected expected[] = {
        { Kind::kAudioIn, 5, 0, AAX_eMIDINodeType_LocalInput },
        { Kind::kAudioOut, 6, 0, AAX_eMIDINodeType_LocalInput },
        { Kind::kPrivateData, 7, 8, AAX_eMIDINodeType_LocalInput },
        { Kind::kPrivateData, 9, 8, AAX_eMIDINodeType_LocalInput },
        { Kind::kBufferLength, 8, 0, AAX_eMIDINodeType_LocalInput },
        { Kind::kMidiNode, 2, 0, AAX_eMIDINodeType_LocalInput },
        { Kind::kMidiNode, 3, 0, AAX_eMIDINodeType_LocalOutput },
        { Kind::kMidiNode, 4, 0, AAX_eMIDINodeType_Transport },
        { Kind::kSampleRate, 1, 0, AAX_eMIDINodeType_LocalInput },
        { Kind::kDataInPort, 0, 4, AAX_eMIDINodeType_LocalInput },
        { Kind::kPrivateData, 10, 8, AAX_eMIDINodeType_LocalInput },
    };
    const auto& fields = KeystrandEffect().Component()->mFields;
    // Must stop the test on a mismatch: the loop runs over the recorded fields and indexes the
    // expected array, so a longer recording would read past its end.
    ASSERT_EQ(fields.size(), std::size(expected));
    for (size_t i = 0; i < fields.size(); ++i)
    {
        SCOPED_TRACE("field declaration " + std::to_string(i));
        EXPECT_EQ(fields[i].mKind, expected[i].mKind);
        EXPECT_EQ(fields[i].mIndex, expected[i].mIndex);
        if (expected[i].mSize != 0)
        {
            EXPECT_EQ(fields[i].mSize, expected[i].mSize);
        }
        if (fields[i].mKind == Kind::kMidiNode)
        {
            EXPECT_EQ(fields[i].mNodeType, expected[i].mNode);
            EXPECT_EQ(fields[i].mName, "Keystrand");
            // 0xFFFF has sixteen bits set, one for each MIDI channel.
            EXPECT_EQ(fields[i].mChannelMask, 0xFFFFu);
        }
    }
}

TEST(BridgeDescriptionTest, GivesTheAlgorithmPropertiesInOrder)
{
    // A vector of pairs instead of a map, so that the comparison also catches a changed order, a
    // repeated property or an extra one. The product and the native plug-in ID carry the same
    // code.
    const std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> expected = {
        { AAX_eProperty_ManufacturerID, static_cast<AAX_CPropertyValue>(AAX_FourCC("Wqzt")) },
        { AAX_eProperty_ProductID, static_cast<AAX_CPropertyValue>(AAX_FourCC("Kstd")) },
        { AAX_eProperty_CanBypass, 1 },
        { AAX_eProperty_Unspecified151, 0 },
        { AAX_eProperty_InputStemFormat, 0x00010002 },
        { AAX_eProperty_OutputStemFormat, 0x00010002 },
        { AAX_eProperty_PlugInID_Native, static_cast<AAX_CPropertyValue>(AAX_FourCC("Kstd")) },
        { AAX_eProperty_Unspecified116, 0 },
        { AAX_eProperty_SupportedSampleRates, 0x7FFFFFFF },
    };
    const RecordingPropertyMap* properties = KeystrandEffect().Component()->mRenderProperties;
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->mProperties, expected);
}

TEST(BridgeDescriptionTest, ACollectionWithoutDescriptorsStillGetsTheNames)
{
    RecordingCollection collection;
    collection.mRefuseDescriptor = true;
    // Registration reports the failure, yet the names and version checked below must already be
    // set, so they may not depend on getting a descriptor.
    EXPECT_EQ(Bridge().Register(collection), AAX_ERROR_NO_OBJECT);
    EXPECT_TRUE(collection.mEffects.empty());
    EXPECT_EQ(collection.mManufacturer, "Corvell");
    EXPECT_EQ(collection.mPackageNames, std::vector<std::string> { "Keystrand" });
    EXPECT_EQ(collection.mPackageVersion, 1u);
}

TEST(BridgeDescriptionTest, ReportsTheVersionAndWhetherItCanUnload)
{
    auto version = reinterpret_cast<ACFGetSDKVersionProc>(Bridge().Symbol("ACFGetSDKVersion"));
    uint64_t value = 0;
    EXPECT_EQ(version(&value), AAX_SUCCESS);
    EXPECT_EQ(value, AAX_kSDKVersion);
    // A null result pointer must give an error and not a write through it.
    EXPECT_EQ(version(nullptr), AAX_ERROR_NO_OBJECT);

    auto canUnload = reinterpret_cast<ACFCanUnloadNowProc>(Bridge().Symbol("ACFCanUnloadNow"));
    // Success here means the library may unload. This first check needs every instance of earlier
    // tests to be gone.
    EXPECT_EQ(canUnload(), AAX_SUCCESS);
    {
        // The inner scope destroys the instance at its closing brace, before the final check;
        // while it lives, unloading is refused.
        auto instance = NewInstance();
        EXPECT_NE(canUnload(), AAX_SUCCESS);
    }
    EXPECT_EQ(canUnload(), AAX_SUCCESS);
}

} // namespace
} // namespace KeystrandAaxTest
