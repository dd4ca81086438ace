/*
 * Builds slot actions from small XML snippets and checks what becomes of their samplesmanager
 * nodes. The fixture lends its fake host to a fake controller and hands the builder an environment
 * that resolves parameter names against that same host. One test follows two accepted declarations
 * to the manager left in the output; the other feeds refused ones and looks at the exception and
 * the output.
 */
#include "tests/wrapperlib/Samples/SamplesTestSupport.h"
#include "tests/wrapperlib/actions/ActionsTestSupport.h"
#include "wrapperlib/src/Samples/SamplesManager.h"
#include "wrapperlib/src/actions/ActionsBuilder.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::WrapperLib;

/** The controller face that hands out the samples host. */
class SamplesController : public ActionsTest::FakeController
{
public:
    ISamplesManagerHost* GetSamplesManagerHost() override { return mHost; }
    ISamplesManagerHost* mHost = nullptr;
};

class SamplesManagerCreationTest : public ::testing::Test
{
protected:
    SamplesManagerCreationTest() { mController.mHost = &mHost; }

    ActionEnvironment Environment()
    {
        // The lookup captures the fixture, so the environment must not outlive the test. Both
        // returns have to deduce one type, hence the cast of the id to match kNoParamId, which is
        // what an unknown name yields.
        ActionEnvironment environment { [this](const std::string& name) {
                                           for (const auto& [id, param] : mHost.mParams)
                                               if (param.mName == name)
                                                   return static_cast<uint32_t>(id);
                                           return kNoParamId;
                                       },
                                        &mHost, &mController, &mConstants };
        environment.mInstrumentKey = 82;
        return environment;
    }

    SamplesTest::FakeHost mHost;
    SamplesController mController;
    Corvell::JuceCorvellLib::BasicShared mConstants;
};

TEST_F(SamplesManagerCreationTest, BuilderKeepsTheLastSamplesManager)
{
    ActionsTest::XmlSnippet snippet(R"(<rootnode>
        <samplesmanager><sample param="Sample1" processor_param="Path1"/></samplesmanager>
        <samplesmanager><sample param="Sample2" processor_param="Path2"/></samplesmanager></rootnode>)");
    ActionsBuilder builder;
    SlotActions out;
    builder.BuildActions(snippet.Root(), Environment(), out);

    auto* manager = dynamic_cast<SamplesManager*>(out.mSamplesManager.get());
    ASSERT_NE(manager, nullptr);
    // A single id shows that the second node replaced the first instead of adding to it.
    EXPECT_EQ(manager->GetSampleParamIds(), (std::vector<int32_t> { 11 }));
    EXPECT_EQ(manager->GetInstrumentKey(), 82);
    EXPECT_TRUE(out.mActions.empty());
}

TEST_F(SamplesManagerCreationTest, RefusedDeclarationsAreReported)
{
    struct Case
    {
        const char* xml;
        bool withHost;
        const char* message; // empty: any error
    };
    const Case cases[] = {
        { R"(<rootnode><samplesmanager><sample param="Nope" processor_param="Path1"/></samplesmanager></rootnode>)",
          true, "[SAMPLES MANAGER] unknown parameter Nope" },
        { R"(<rootnode><samplesmanager><sample param="Sample1" processor_param="Path1"/></samplesmanager></rootnode>)",
          false, "" },
    };
    for (const auto& c : cases)
    {
        // Only the controller loses its host; the environment still carries its own pointer to
        // mHost.
        mController.mHost = c.withHost ? &mHost : nullptr;
        ActionsTest::XmlSnippet snippet(c.xml);
        ActionsBuilder builder;
        SlotActions out;
        const std::string message =
            ActionsTest::ThrownMessage([&] { builder.BuildActions(snippet.Root(), Environment(), out); });
        EXPECT_FALSE(message.empty()) << c.xml;
        // An empty expected text is found at position 0 of any string, so for the case without a
        // host only the check above decides.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(out.mSamplesManager, nullptr);
    }
}

} // namespace
