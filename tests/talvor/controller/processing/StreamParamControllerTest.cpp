// What an editor widget bound to a feedback-stream parameter reaches through its controller:
// the bridge's ring named by the parameter's handle, and nothing for any other parameter.

#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/talvor/controller/processing/ProcessingTestSupport.h"

#include "talvor/src/controller/TalvorController.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/JucedUI/JucedGuiParamController.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

using namespace Steinberg;
using namespace KeystrandTest;
using namespace Corvell::WrapperLib;

namespace
{

class StreamParamControllerTest : public ProcessingControllerTest
{
protected:
    uint32_t IdOf(const char* name) const
    {
        const auto [id, found] = FindGlobalParamIdByName(mController->GetSlotInstrumentKey(0), 0, name);
        EXPECT_TRUE(found) << name;
        return id;
    }
};

TEST_F(StreamParamControllerTest, AStreamParameterControllerGivesItsRing)
{
    ASSERT_EQ(StartProcessing(*mOwned), kResultOk);
    WaitForMessageThread();
    const ProcessDataManager* bridge = mController->GetProcessDataManager();
    ASSERT_NE(bridge, nullptr);
    RunOnMessageThread([&] {
        for (const auto& [name, stream] : {std::pair {"ScopeA", 0u}, std::pair {"ScopeB", 1u}})
        {
            const uint32_t id = IdOf(name);
            JucedGuiParamController controller(*mController, id, nullptr, nullptr, mController->GetParamDescriptor(id),
                                               nullptr);
            EXPECT_TRUE(controller.IsDataParameter()) << name;
            EXPECT_EQ(controller.GetFeedbackStream(), bridge->GetFeedbackStream(0, stream)) << name;
            EXPECT_NE(controller.GetFeedbackStream(), nullptr) << name;
        }
    });
}

} // namespace
