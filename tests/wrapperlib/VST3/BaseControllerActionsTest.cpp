// The controller's own actions: "param_forcer" and "proxy_param".

#include "wrapperlib/src/VST3/BaseControllerActions.h"

#include "tests/wrapperlib/actions/ActionsTestSupport.h"

#include <gtest/gtest.h>

using namespace ActionsTest;
using namespace Corvell::WrapperLib;

namespace
{

constexpr uint32_t kVolume = 3;
// The internal bit keeps the mirrors from counting as VST parameters, which matters to the proxy:
// it refuses a second one of those.
constexpr uint32_t kMirrorA = kInternalParamIdBit | 4;
constexpr uint32_t kMirrorB = kInternalParamIdBit | 5;
constexpr uint32_t kOtherVst = 6;

class ControllerActionsTest : public ::testing::Test, public ActionFixture
{
protected:
    void SetUp() override
    {
        // Every parameter starts at 0.5, a value that no edit or action below produces, so a
        // reached target proves a write.
        mManager.AddFloat("Volume", kVolume, 0.5f);
        mManager.AddFloat("MirrorA", kMirrorA, 0.5f);
        mManager.AddFloat("MirrorB", kMirrorB, 0.5f);
        mManager.AddFloat("Other", kOtherVst, 0.5f);
    }
};

TEST_F(ControllerActionsTest, ForcerPutsEveryWatchedParameterBack)
{
    XmlSnippet xml(R"(<param_forcer val="0.25"><param param="Volume"/><param param="MirrorA"/></param_forcer>)");
    auto action = ParamForcer::Create(Context(xml));
    // Nothing calls the action directly. The edit goes through the manager and the action answers
    // it: 0.9 comes in and 0.25 is what remains.
    mManager.Edit(kVolume, ParamValue(0.9f), 0u);
    EXPECT_FLOAT_EQ(mManager.Float(kVolume), 0.25f);
    mManager.Edit(kMirrorA, ParamValue(0.1f), 0u);
    EXPECT_FLOAT_EQ(mManager.Float(kMirrorA), 0.25f);

    // A change to the forced value itself is still answered with an edit the host receives.
    const int before = mManager.mEditsEvenWhenEqual;
    // The parameter already holds 0.25, so its value cannot show the answer; the count of edits
    // sent despite equality does.
    mManager.Edit(kVolume, ParamValue(0.25f), 0u);
    EXPECT_EQ(mManager.mEditsEvenWhenEqual, before + 1);
    EXPECT_EQ(mManager.mWrites.back().mId, kVolume);
}

struct ForcerErrorCase
{
    const char* mName;
    const char* mXml;
    // Compared as a prefix, so the text after it is free to vary.
    const char* mMessageStart;
};

class ForcerErrorTest : public ControllerActionsTest, public ::testing::WithParamInterface<ForcerErrorCase>
{
};

TEST_P(ForcerErrorTest, RefusesTheDeclaration)
{
    XmlSnippet xml(GetParam().mXml);
    const std::string message = ThrownMessage([&] { ParamForcer::Create(Context(xml)); });
    // A search with rfind from position 0 can match at the very start alone, so 0 means that the
    // message begins with the expected text.
    EXPECT_EQ(message.rfind(GetParam().mMessageStart, 0), 0u) << message;
}

// 1.5 is printed with six decimals as 1.500000. NaN fails both comparisons of 0 <= x <= 1, and its
// expected text stops before the number because the spelling of NaN differs between platforms.
INSTANTIATE_TEST_SUITE_P(
    Declarations, ForcerErrorTest,
    ::testing::Values(
        ForcerErrorCase { "OutOfRange", R"(<param_forcer val="1.5"><param param="Volume"/></param_forcer>)",
                          "ParamForcer: val attribute's value must be 0 <= x <= 1, but is 1.500000" },
        ForcerErrorCase { "NotANumber", R"(<param_forcer val="nan"><param param="Volume"/></param_forcer>)",
                          "ParamForcer: val attribute's value must be 0 <= x <= 1, but is " },
        ForcerErrorCase { "MissingVal", R"(<param_forcer><param param="Volume"/></param_forcer>)",
                          "ParamForcer: you must specify a val " },
        ForcerErrorCase { "UnknownParam", R"(<param_forcer val="0"><param param="Nope"/></param_forcer>)",
                          "ParamForcer: unknown param " }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(ControllerActionsTest, ProxyKeepsTheParametersEqualWhicheverChanges)
{
    XmlSnippet xml(
        R"(<proxy_param><param param="Volume"/><param param="MirrorA"/><param param="MirrorB"/></proxy_param>)");
    auto action = ProxyParam::Create(Context(xml));
    // Edits the last of the three, an internal one, to show that the copying depends neither on
    // the order in the declaration nor on the VST parameter leading.
    mManager.Edit(kMirrorB, ParamValue(0.8f), 0u);
    EXPECT_FLOAT_EQ(mManager.Float(kVolume), 0.8f);
    EXPECT_FLOAT_EQ(mManager.Float(kMirrorA), 0.8f);

    // All three hold 0.8 by now, so repeating it must leave the number of writes unchanged;
    // otherwise mirrored parameters could keep answering each other.
    const size_t writes = mManager.mWrites.size();
    mManager.Edit(kVolume, ParamValue(0.8f), 0u);
    EXPECT_EQ(mManager.mWrites.size(), writes) << "equal values are not written again";
}

TEST_F(ControllerActionsTest, ProxyRefusesASecondVstParameter)
{
    XmlSnippet xml(R"(<proxy_param><param param="Volume"/><param param="Other"/></proxy_param>)");
    const std::string message = ThrownMessage([&] { ProxyParam::Create(Context(xml)); });
    EXPECT_EQ(message.rfind("ParamForcer: Only one param should be vst", 0), 0u) << message;
}

} // namespace
