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

class CompatibilityTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        void* object = nullptr;
        ASSERT_EQ(Factory()->createInstance(Steinberg::IPluginCompatibility::iid, Steinberg::IPluginCompatibility::iid, &object),
                  Steinberg::kResultOk);
        mCompatibility = static_cast<Steinberg::IPluginCompatibility*>(object);
        ASSERT_NE(mCompatibility, nullptr);
    }

    void TearDown() override
    {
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
    ASSERT_TRUE(std::regex_match(json, ids, std::regex(R"re(\[\{"New": "([0-9A-F]{32})","Old": \["([0-9A-F]{32})"\],\},\])re")));
    EXPECT_EQ(ids[2].str().substr(0, 6), "565354");
}

TEST_P(CompatibilityTest, NullStreamIsRefused)
{
    EXPECT_EQ(mCompatibility->getCompatibilityJSON(nullptr), Steinberg::kResultFalse);
}

TEST_P(CompatibilityTest, FailedWriteIsReported)
{
    RefusingStream stream;
    EXPECT_EQ(mCompatibility->getCompatibilityJSON(&stream), Steinberg::kResultFalse);
    EXPECT_EQ(stream.writes, 1);
}

TEST_P(CompatibilityTest, AnswersOnlyItsTwoInterfaces)
{
    struct Case
    {
        const char* name;
        const Steinberg::TUID& iid;
        bool answered;
    };
    const Case cases[] = {
        { "FUnknown", Steinberg::FUnknown::iid, true },
        { "IPluginCompatibility", Steinberg::IPluginCompatibility::iid, true },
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
            static_cast<Steinberg::FUnknown*>(object)->release();
        }
        else
        {
            EXPECT_EQ(result, Steinberg::kNoInterface);
            EXPECT_EQ(object, nullptr);
        }
    }
    EXPECT_EQ(mCompatibility->addRef(), 2u);
    EXPECT_EQ(mCompatibility->release(), 1u);
}

KEYSTRAND_INSTANTIATE_MODULE_TEST(CompatibilityTest);

} // namespace
} // namespace KeystrandTest
