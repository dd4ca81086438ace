#include "platform/vst3/IPluginCompatibility.h"
#include "platform/vst3/PluginFactory.h"

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace
{

using namespace Steinberg;

const TUID kFirstId = { 't', 'z', 'q', 'W', 'V', 'A', 'S', 'I', 'K', 's', 't', 'd', 'P', 'r', 'o', 'c' };
const TUID kSecondId = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };

/** Counts the live instances the factory made. */
class Product : public FObject
{
public:
    Product() { ++sLive; }
    ~Product() override { --sLive; }
    static inline int sLive = 0;
};

FUnknown* CreateProduct(void* context)
{
    if (context != nullptr)
        ++*static_cast<int*>(context);
    return new Product();
}

FUnknown* CreateNothing(void*)
{
    return nullptr;
}

FUnknown* CreateThrowing(void*)
{
    throw std::runtime_error("no memory");
}

std::u16string Wide(const char16* text, size_t size)
{
    const auto* begin = reinterpret_cast<const char16_t*>(text);
    size_t length = 0;
    while (length < size && begin[length] != 0)
        ++length;
    return std::u16string(begin, length);
}

class PluginFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFactory = new CPluginFactory(PFactoryInfo("Corvell", "https://example.org", "mailto:a@example.org",
                                                   PFactoryInfo::kUnicode));
        const PClassInfo2 first(kFirstId, PClassInfo::kManyInstances, "Audio Module Class", "Keystrand", 0,
                                "Instrument|Synth", "", "1.7.1.5024", "VST 3.7.5");
        ASSERT_TRUE(mFactory->registerClass(&first, &CreateProduct, &mCreated));
        const PClassInfo2 second(kSecondId, PClassInfo::kManyInstances, "Plugin Compatibility Class",
                                 "Caf\xC3\xA9 \xF0\x9F\x8E\xB9", 0, "Instrument|Synth", "", "1.0", "VST 3.7.5");
        ASSERT_TRUE(mFactory->registerClass(&second, &CreateProduct, nullptr));
    }

    void TearDown() override
    {
        if (mFactory != nullptr)
            mFactory->release();
    }

    CPluginFactory* mFactory = nullptr;
    int mCreated = 0;
};

TEST_F(PluginFactoryTest, ListsItsClassesInRegistrationOrderIn8Bit)
{
    ASSERT_EQ(mFactory->countClasses(), 2);

    PClassInfo basic {};
    ASSERT_EQ(mFactory->getClassInfo(0, &basic), kResultOk);
    EXPECT_EQ(std::memcmp(basic.cid, kFirstId, sizeof(TUID)), 0);
    EXPECT_EQ(basic.cardinality, PClassInfo::kManyInstances);
    EXPECT_STREQ(basic.category, "Audio Module Class");
    EXPECT_STREQ(basic.name, "Keystrand");

    PClassInfo2 full {};
    ASSERT_EQ(mFactory->getClassInfo2(1, &full), kResultOk);
    EXPECT_EQ(std::memcmp(full.cid, kSecondId, sizeof(TUID)), 0);
    EXPECT_STREQ(full.category, "Plugin Compatibility Class");
    EXPECT_STREQ(full.subCategories, "Instrument|Synth");
    EXPECT_STREQ(full.vendor, "");
    EXPECT_STREQ(full.version, "1.0");
    EXPECT_STREQ(full.sdkVersion, "VST 3.7.5");

    for (const int32 index : { -1, 2 })
    {
        EXPECT_EQ(mFactory->getClassInfo(index, &basic), kInvalidArgument);
        EXPECT_EQ(mFactory->getClassInfo2(index, &full), kInvalidArgument);
    }
    EXPECT_EQ(mFactory->getClassInfo(0, nullptr), kInvalidArgument);
}

TEST_F(PluginFactoryTest, AnswersThe16BitFormConvertedFromUtf8)
{
    PClassInfoW wide {};
    ASSERT_EQ(mFactory->getClassInfoUnicode(0, &wide), kResultOk);
    EXPECT_EQ(std::memcmp(wide.cid, kFirstId, sizeof(TUID)), 0);
    EXPECT_STREQ(wide.category, "Audio Module Class");
    EXPECT_EQ(Wide(wide.name, PClassInfo::kNameSize), u"Keystrand");
    EXPECT_STREQ(wide.subCategories, "Instrument|Synth");
    EXPECT_EQ(Wide(wide.vendor, PClassInfoW::kVendorSize), u"");
    EXPECT_EQ(Wide(wide.version, PClassInfoW::kVersionSize), u"1.7.1.5024");
    EXPECT_EQ(Wide(wide.sdkVersion, PClassInfoW::kVersionSize), u"VST 3.7.5");

    // Two-byte and four-byte UTF-8 characters become one unit and a surrogate pair.
    ASSERT_EQ(mFactory->getClassInfoUnicode(1, &wide), kResultOk);
    EXPECT_EQ(Wide(wide.name, PClassInfo::kNameSize), u"Caf\u00E9 \U0001F3B9");
    EXPECT_EQ(mFactory->getClassInfoUnicode(2, &wide), kInvalidArgument);
}

TEST_F(PluginFactoryTest, CutsLongTextOnAWholeCharacterAndTerminatesIt)
{
    const TUID id = { 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9 };
    PClassInfoW source {};
    std::memcpy(source.cid, id, sizeof(TUID));
    // 64 two-byte characters do not fit in 64 bytes: the cut must not split one.
    for (size_t i = 0; i < PClassInfo::kNameSize; ++i)
        source.name[i] = u'\u00E9';
    std::strcpy(source.category, "Wide Class");
    ASSERT_TRUE(mFactory->registerClass(&source, &CreateProduct));

    PClassInfo2 narrow {};
    ASSERT_EQ(mFactory->getClassInfo2(2, &narrow), kResultOk);
    const std::string name(narrow.name);
    EXPECT_EQ(name.size(), static_cast<size_t>(PClassInfo::kNameSize - 2)); // 31 characters of 2 bytes
    EXPECT_EQ(name.substr(0, 2), "\xC3\xA9");
    EXPECT_EQ(narrow.name[PClassInfo::kNameSize - 1], 0);
}

TEST_F(PluginFactoryTest, RefusesDuplicateAndIncompleteClasses)
{
    const PClassInfo2 again(kFirstId, 1, "Other", "Other", 0, "", "", "", "");
    EXPECT_FALSE(mFactory->registerClass(&again, &CreateProduct));
    const PClassInfo2 fresh(kSecondId, 1, "Other", "Other", 0, "", "", "", "");
    EXPECT_FALSE(mFactory->registerClass(&fresh, nullptr));
    EXPECT_FALSE(mFactory->registerClass(static_cast<const PClassInfo2*>(nullptr), &CreateProduct));
    EXPECT_EQ(mFactory->countClasses(), 2);
    EXPECT_TRUE(mFactory->isRegistered(kFirstId));
    mFactory->removeAllClasses();
    EXPECT_EQ(mFactory->countClasses(), 0);
}

TEST_F(PluginFactoryTest, CreatesInstancesAsTheAskedInterfaceWithOneReference)
{
    void* object = nullptr;
    ASSERT_EQ(mFactory->createInstance(kFirstId, FUnknown::iid, &object), kResultOk);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(mCreated, 1);
    EXPECT_EQ(Product::sLive, 1);
    EXPECT_EQ(static_cast<FUnknown*>(object)->release(), 0u);
    EXPECT_EQ(Product::sLive, 0);

    // An interface the instance lacks: no object, and the instance is not leaked.
    object = reinterpret_cast<void*>(1);
    EXPECT_EQ(mFactory->createInstance(kFirstId, Vst::IComponent::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(Product::sLive, 0);

    const TUID unknown = {};
    EXPECT_EQ(mFactory->createInstance(unknown, FUnknown::iid, &object), kNoInterface);
    EXPECT_EQ(mFactory->createInstance(kFirstId, FUnknown::iid, nullptr), kInvalidArgument);
}

TEST_F(PluginFactoryTest, ReportsCreateFunctionsThatFailOrThrow)
{
    const TUID nothingId = { 7 };
    const TUID throwingId = { 8 };
    const PClassInfo2 nothing(nothingId, 1, "X", "Nothing", 0, "", "", "", "");
    const PClassInfo2 throwing(throwingId, 1, "X", "Throwing", 0, "", "", "", "");
    ASSERT_TRUE(mFactory->registerClass(&nothing, &CreateNothing));
    ASSERT_TRUE(mFactory->registerClass(&throwing, &CreateThrowing));
    void* object = reinterpret_cast<void*>(1);
    EXPECT_NE(mFactory->createInstance(nothingId, FUnknown::iid, &object), kResultOk);
    EXPECT_EQ(object, nullptr);
    EXPECT_NE(mFactory->createInstance(throwingId, FUnknown::iid, &object), kResultOk);
    EXPECT_EQ(object, nullptr);
}

TEST_F(PluginFactoryTest, AnswersItsFactoryInterfacesAndCountsReferences)
{
    PFactoryInfo info {};
    ASSERT_EQ(mFactory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Corvell");
    EXPECT_STREQ(info.url, "https://example.org");
    EXPECT_STREQ(info.email, "mailto:a@example.org");
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
    EXPECT_EQ(mFactory->getFactoryInfo(nullptr), kInvalidArgument);

    for (const auto* iid : { &FUnknown::iid, &IPluginFactory::iid, &IPluginFactory2::iid, &IPluginFactory3::iid })
    {
        void* object = nullptr;
        ASSERT_EQ(mFactory->queryInterface(*iid, &object), kResultOk);
        EXPECT_EQ(object, static_cast<IPluginFactory3*>(mFactory));
        EXPECT_EQ(mFactory->release(), 1u);
    }
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(mFactory->queryInterface(IPluginCompatibility::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);

    EXPECT_EQ(mFactory->setHostContext(nullptr), kResultOk);
    EXPECT_EQ(mFactory->release(), 0u);
    mFactory = nullptr;
}

TEST(PluginCompatibilityInterface, IdentifierIsTheSdksFourNumbersInThisPlatformsByteOrder)
{
    // What a host compiled against the SDK's declaration holds.
    const TUID sdkForm = INLINE_UID(0x4AFD4B6A, 0x35D7C240, 0xA5C31414, 0xFB7D15E6);
    // Without COM compatibility (Linux, macOS) each number is stored from its highest byte down.
    const std::array<unsigned char, 16> linuxBytes = { 0x4A, 0xFD, 0x4B, 0x6A, 0x35, 0xD7, 0xC2, 0x40,
                                                       0xA5, 0xC3, 0x14, 0x14, 0xFB, 0x7D, 0x15, 0xE6 };
    TUID bytes;
    IPluginCompatibility::iid.toTUID(bytes);
    EXPECT_EQ(std::memcmp(bytes, sdkForm, sizeof(TUID)), 0);
    EXPECT_EQ(std::memcmp(bytes, linuxBytes.data(), linuxBytes.size()), 0);
    EXPECT_EQ(IPluginCompatibility::iid.getLong1(), 0x4AFD4B6Au);
    EXPECT_EQ(IPluginCompatibility::iid.getLong2(), 0x35D7C240u);
    EXPECT_EQ(IPluginCompatibility::iid.getLong3(), 0xA5C31414u);
    EXPECT_EQ(IPluginCompatibility::iid.getLong4(), 0xFB7D15E6u);
}

} // namespace
