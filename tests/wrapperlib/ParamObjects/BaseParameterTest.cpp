#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/InternalParam.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Corvell::WrapperLib;

namespace
{
struct Notification
{
    uint32_t id;
    ParamValue value;
    uint32_t source;
};

class RecordingListener : public IParamListener
{
public:
    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t source) override
    {
        received.push_back({ id, value, source });
    }
    std::vector<Notification> received;
};

struct BaseParameterFixture : ::testing::Test
{
    BaseParameterFixture() { IParamListener::RegisterWith(notifier, kId, &listener, false); }

    static constexpr uint32_t kId = MakeInternalParamId(1, 7);
    ParameterNotifier notifier;
    RecordingListener listener;
    InternalParam param { kId, "Drive", nullptr, "%", ParamValue(0.25f), false, &notifier };
};
} // namespace

TEST_F(BaseParameterFixture, SetValueAndNotifyStoresAndNotifiesWithTheSource)
{
    param.SetValueAndNotify(ParamValue(0.5f), ChangeSource::kShell, true);
    EXPECT_EQ(param.GetValue(), ParamValue(0.5f));
    ASSERT_EQ(listener.received.size(), 1u);
    EXPECT_EQ(listener.received[0].id, kId);
    EXPECT_EQ(listener.received[0].value, ParamValue(0.5f));
    EXPECT_EQ(listener.received[0].source, ChangeSource::kShell);
    EXPECT_FALSE(param.HasChanged());
}

TEST_F(BaseParameterFixture, ChangedFlagSurvivesSilentStoresUntilANotification)
{
    const struct
    {
        ParamValue value;
        bool notify;
        bool changedAfter;
    } steps[] = {
        { ParamValue(0.25f), false, false }, // equal float: no change
        { ParamValue(0.75f), false, true },
        { ParamValue(0.75f), false, true },  // stays set
        { ParamValue(0.75f), true, false },  // cleared by the notification
        { ParamValue("ab", 2), false, true }, // data always counts as a change
    };
    for (const auto& step : steps)
    {
        param.SetValueAndNotify(step.value, ChangeSource::kPresetLoad, step.notify);
        EXPECT_EQ(param.HasChanged(), step.changedAfter);
    }
    EXPECT_EQ(listener.received.size(), 1u);
}

TEST_F(BaseParameterFixture, NotifyListenersSendsWithoutStoring)
{
    param.NotifyListeners(ParamValue(0.9f), ChangeSource::kInfoChange);
    EXPECT_EQ(param.GetValue(), ParamValue(0.25f));
    ASSERT_EQ(listener.received.size(), 1u);
    EXPECT_EQ(listener.received[0].source, ChangeSource::kInfoChange);
}

TEST_F(BaseParameterFixture, ReadsTheFieldsItWasBuiltWith)
{
    EXPECT_EQ(param.GetName(), "Drive");
    EXPECT_EQ(param.GetUnit(), "%");
    EXPECT_EQ(param.GetId(), kId);
    EXPECT_FLOAT_EQ(param.GetDefaultValue(), 0.25f);
    EXPECT_FALSE(param.IsDiscrete());
    EXPECT_EQ(param.GetNbValues(), 0);
    param.SetName("Gain");
    param.SetDefaultValue(0.1f);
    EXPECT_EQ(param.GetName(), "Gain");
    EXPECT_FLOAT_EQ(param.GetDefaultValue(), 0.1f);
}

TEST(InternalParamFromDescriptor, StartsWithTheDescriptorDefaultEvenWhenData)
{
    ParameterDescriptor descriptor;
    descriptor.mDisplayName = "Sample path";
    descriptor.mDefaultValue = ParamValue("default.wav", 11);
    ParameterNotifier notifier;
    const InternalParam param(MakeInternalParamId(0, 1), descriptor, &notifier);
    EXPECT_EQ(param.GetValue(), ParamValue("default.wav", 11));
    EXPECT_EQ(param.GetDefaultValue(), 0.0f);
    EXPECT_EQ(param.GetName(), "Sample path");
}

TEST(InternalParamWithoutNotifier, StoresWithoutNotifying)
{
    InternalParam param(MakeInternalParamId(0, 2), "Solo", nullptr, "", ParamValue(0.0f), true, nullptr);
    param.SetValueAndNotify(ParamValue(1.0f), ChangeSource::kShell, true);
    EXPECT_EQ(param.GetValue(), ParamValue(1.0f));
}
