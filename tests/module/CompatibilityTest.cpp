/*
 * Checks the plug-in factory's compatibility object: the JSON it writes to a stream, how it
 * reports a missing or refusing stream, and which interface ids it answers. The fixture creates a
 * new object through the factory before each test and gives back its single reference afterwards.
 * Tests must therefore release whatever references they add, or the closing count fails.
 */
#include "tests/module/ModuleTestSupport.h"

#include "platform/vst3/IPluginCompatibility.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <regex>

namespace KeystrandTest
{
namespace
{

// Worked out by hand from the class id "tzqWVASIKstdProc" (GUID order) and from "VST", the
// VST 2 id "Kstd" and the first nine bytes of "keystrand".
constexpr const char* kExpectedJson =
    "[{\"New\": \"57717A74415649534B73746450726F63\",\"Old\": [\"5653544B7374646B6579737472616E64\"],},]";

// The interface identifier as a host compiled against the SDK's declaration holds it; the class
// of that category has the same id. Spelled here apart from our own declaration.
const Steinberg::TUID kSdkCompatibilityIid = INLINE_UID(0x4AFD4B6A, 0x35D7C240, 0xA5C31414, 0xFB7D15E6);
// The same identifier in COM byte order, which only Windows hosts hold.
const Steinberg::TUID kComOrderCompatibilityIid = { '\x6A', '\x4B', '\xFD', '\x4A', '\xD7', '\x35', '\x40', '\xC2',
                                                    '\xA5', '\xC3', '\x14', '\x14', '\xFB', '\x7D', '\x15', '\xE6' };

class CompatibilityTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        void* object = nullptr;
        // The class id and the interface id are the same 16 bytes here, so one constant serves for
        // both arguments.
        ASSERT_EQ(Factory()->createInstance(kSdkCompatibilityIid, kSdkCompatibilityIid, &object),
                  Steinberg::kResultOk);
        // The factory hands back a pointer to the requested interface as void*, so a cast to that
        // very type is the valid one.
        mCompatibility = static_cast<Steinberg::IPluginCompatibility*>(object);
        ASSERT_NE(mCompatibility, nullptr);
    }

    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, when there may be no object to
        // release.
        if (mCompatibility != nullptr)
        {
            EXPECT_EQ(mCompatibility->release(), 0u) << "the factory's object starts with one reference";
        }
    }

    Steinberg::IPluginCompatibility* mCompatibility = nullptr;
};

TEST_P(CompatibilityTest, WritesTheJsonInOneWrite)
{
    Steinberg::IBStream* stream = MakeStream("");
    ASSERT_EQ(mCompatibility->getCompatibilityJSON(stream), Steinberg::kResultOk);
    const std::string json = ReadAllBytes(*stream);
    stream->release();

    EXPECT_EQ(json, kExpectedJson);
    std::smatch ids;
    // regex_match must cover the whole text, so the commas before the closing brackets are
    // required too.
    ASSERT_TRUE(std::regex_match(json, ids, std::regex(R"re(\[\{"New": "([0-9A-F]{32})","Old": \["([0-9A-F]{32})"\],\},\])re")));
    // Group 2 is the old id; its first six hex digits 56 53 54 are the ASCII codes of "VST".
    EXPECT_EQ(ids[2].str().substr(0, 6), "565354");
}

TEST_P(CompatibilityTest, ComOrderIdentifierCreatesNothing)
{
    // Starting from a non-null value proves that the call itself clears the pointer.
    void* object = reinterpret_cast<void*>(0x1);
    EXPECT_NE(Factory()->createInstance(kComOrderCompatibilityIid, kSdkCompatibilityIid, &object), Steinberg::kResultOk);
    EXPECT_EQ(object, nullptr);
}

TEST_P(CompatibilityTest, NullStreamIsRefused)
{
    EXPECT_EQ(mCompatibility->getCompatibilityJSON(nullptr), Steinberg::kResultFalse);
}

TEST_P(CompatibilityTest, FailedWriteIsReported)
{
    RefusingStream stream;
    EXPECT_EQ(mCompatibility->getCompatibilityJSON(&stream), Steinberg::kResultFalse);
    // One refused write ends the attempt; it is not repeated.
    EXPECT_EQ(stream.writes, 1);
}

TEST_P(CompatibilityTest, AnswersOnlyItsTwoInterfaces)
{
    struct Case
    {
        const char* name;
        // A reference, because an array member cannot be initialised from another array.
        const Steinberg::TUID& iid;
        bool answered;
    };
    const Case cases[] = {
        { "FUnknown", Steinberg::FUnknown::iid, true },
        { "IPluginCompatibility", kSdkCompatibilityIid, true },
        { "IPluginCompatibility in COM order", kComOrderCompatibilityIid, false },
        { "IComponent", Steinberg::Vst::IComponent::iid, false },
        { "IPluginBase", Steinberg::IPluginBase::iid, false },
        { "IBStream", Steinberg::IBStream::iid, false },
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        void* object = reinterpret_cast<void*>(0x1);
        const Steinberg::tresult result = mCompatibility->queryInterface(item.iid, &object);
        if (item.answered)
        {
            EXPECT_EQ(result, Steinberg::kResultOk);
            EXPECT_EQ(object, static_cast<void*>(mCompatibility));
            // Gives back the reference queryInterface added, so the counts after the loop still
            // start from one.
            static_cast<Steinberg::FUnknown*>(object)->release();
        }
        else
        {
            EXPECT_EQ(result, Steinberg::kNoInterface);
            EXPECT_EQ(object, nullptr);
        }
    }
    // The fixture's reference plus this one make two; the release below leaves one for TearDown.
    EXPECT_EQ(mCompatibility->addRef(), 2u);
    EXPECT_EQ(mCompatibility->release(), 1u);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(CompatibilityTest);

} // namespace
} // namespace KeystrandTest
