/*
 * Checks that a selector decides which of several proxy parameters mirrors one target parameter. A
 * selector edit copies the target into the newly selected proxy, an edit of that proxy goes to the
 * target, and an edit of the target goes to the proxy. Because the fake manager notifies
 * synchronously, a mirrored write can reach the swapper again inside the same call; its own change
 * source lets it drop that echo. Tests keep the swapper in a local variable, which is destroyed
 * before the fixture's manager.
 */
#include "ActionsTestSupport.h"

#include "wrapperlib/src/actions/DiscreteParamSwapper.h"

#include <gtest/gtest.h>

#include <limits>

namespace ActionsTest
{
namespace
{

constexpr uint32_t kHost = 0;

class DiscreteParamSwapperTest : public ::testing::Test, public ActionFixture
{
protected:
    DiscreteParamSwapperTest()
    {
        mSelector = mManager.AddFloat("Kind", MakeVstParamId(0, 1), 0.0f, 3);
        mTarget = mManager.AddFloat("Curve", MakeVstParamId(0, 2), 0.25f);
        // The position in mProxies is the selector item the proxy belongs to. The ids are internal
        // ones, since a proxy with a VST id such as HostVisible is refused.
        for (uint32_t i = 0; i < 3; ++i)
            mProxies.push_back(mManager.AddFloat("Proxy" + std::to_string(i), MakeInternalParamId(0, 10 + i), 0.0f));
        mManager.AddFloat("Four", MakeVstParamId(0, 3), 0.0f, 4);
        mManager.AddFloat("HostVisible", MakeVstParamId(0, 4), 0.0f);
    }

    std::unique_ptr<IParamAction> Make(const std::string& selector = "Kind")
    {
        // The XML text and its nodes end with this function, so the returned swapper cannot rely
        // on them later.
        XmlSnippet xml(R"(<discrete_param_swapper selector_param=")" + selector +
                       R"(" target_param="Curve"><proxy_param title="Proxy0"/><proxy_param title="Proxy1"/>)"
                       R"(<proxy_param title="Proxy2"/></discrete_param_swapper>)");
        return DiscreteParamSwapper::Create(Context(xml));
    }

    uint32_t mSelector = 0, mTarget = 0;
    std::vector<uint32_t> mProxies;
};

TEST_F(DiscreteParamSwapperTest, SelectedProxyAndTargetMirrorEachOther)
{
    auto swapper = Make();
    // The index is the value times the proxy count: 0.5 * 3 = 1.5 gives proxy 1, which takes over
    // the target's 0.25.
    mManager.Edit(mSelector, ParamValue(0.5f), kHost);
    EXPECT_FLOAT_EQ(mManager.Float(mProxies[1]), 0.25f);

    mManager.Edit(mProxies[1], ParamValue(0.8f), 20);
    EXPECT_FLOAT_EQ(mManager.Float(mTarget), 0.8f);

    const size_t writes = mManager.mWrites.size();
    mManager.Edit(mProxies[0], ParamValue(0.1f), 20);
    EXPECT_EQ(mManager.mWrites.size(), writes);
    EXPECT_FLOAT_EQ(mManager.Float(mTarget), 0.8f);
}

TEST_F(DiscreteParamSwapperTest, HostAutomationMovesOnlyTheSelectedProxy)
{
    auto swapper = Make();
    mManager.Edit(mSelector, ParamValue(1.0f), kHost); // clamps to the last proxy
    EXPECT_EQ(static_cast<DiscreteParamSwapper&>(*swapper).GetSelectedIndex(), 2);
    mManager.mWrites.clear();
    mManager.Edit(mTarget, ParamValue(0.6f), kHost);
    // Exactly one write: a swapper that took its own copy into proxy 2 for a user edit would write
    // the target as well.
    ASSERT_EQ(mManager.mWrites.size(), 1u);
    EXPECT_EQ(mManager.mWrites[0].mId, mProxies[2]);
    EXPECT_FLOAT_EQ(mManager.Float(mProxies[2]), 0.6f);
    EXPECT_FLOAT_EQ(mManager.Float(mProxies[0]), 0.0f);
}

TEST_F(DiscreteParamSwapperTest, ASelectorValueWithoutAStepSelectsAnEndProxy)
{
    auto swapper = Make();
    auto& swap = static_cast<DiscreteParamSwapper&>(*swapper);
    // Values whose product with the proxy count no int holds, and NaN.
    mManager.Edit(mSelector, ParamValue(3.0e9f), kHost);
    // 3.0e9 * 3 = 9.0e9 is beyond a 32-bit int, and converting such a float or NaN to int is
    // undefined in C++. The limits therefore have to apply before any conversion: too large ends
    // at the last proxy, NaN at the first.
    EXPECT_EQ(swap.GetSelectedIndex(), 2);
    mManager.Edit(mSelector, ParamValue(std::numeric_limits<float>::quiet_NaN()), kHost);
    EXPECT_EQ(swap.GetSelectedIndex(), 0);
    mManager.Edit(mTarget, ParamValue(0.6f), kHost);
    EXPECT_FLOAT_EQ(mManager.Float(mProxies[0]), 0.6f);
}

TEST_F(DiscreteParamSwapperTest, EachSwapperIgnoresOnlyItsOwnEchoes)
{
    mManager.AddFloat("Kind2", MakeVstParamId(0, 5), 0.0f, 1);
    mManager.AddFloat("Curve2", MakeVstParamId(0, 6), 0.0f);
    const uint32_t otherProxy = mManager.AddFloat("Other0", MakeInternalParamId(0, 20), 0.0f);
    auto first = Make();
    XmlSnippet xml(R"(<discrete_param_swapper selector_param="Kind2" target_param="Curve2">)"
                   R"(<proxy_param title="Other0"/></discrete_param_swapper>)");
    auto second = DiscreteParamSwapper::Create(Context(xml));
    const uint32_t firstSource = static_cast<DiscreteParamSwapper&>(*first).GetOwnChangeSource();
    const uint32_t secondSource = static_cast<DiscreteParamSwapper&>(*second).GetOwnChangeSource();
    EXPECT_NE(firstSource, secondSource);
    // The fake manager hands out sources from 13 upwards, a new one per RegisterController call.
    EXPECT_GE(firstSource, 13u);

    // Both edits carry the first swapper's source. The first swapper drops its edit as an echo, so
    // proxy 0 stays at 0; to the second it is a foreign source, so 0.3 is copied into Other0 under
    // the second's own source.
    mManager.Edit(mTarget, ParamValue(0.7f), firstSource);
    mManager.Edit(MakeVstParamId(0, 6), ParamValue(0.3f), firstSource);
    EXPECT_FLOAT_EQ(mManager.Float(mProxies[0]), 0.0f);
    EXPECT_FLOAT_EQ(mManager.Float(otherProxy), 0.3f);
    ASSERT_EQ(mManager.mWrites.size(), 1u);
    EXPECT_EQ(mManager.mWrites[0].mSource, secondSource);
}

TEST_F(DiscreteParamSwapperTest, FailedLookupIsLoggedAndNotThrown)
{
    auto swapper = Make();
    // Set after Make, because lookups throw from here on and creation has to succeed first.
    mManager.mFailLookups = true;
    KeystrandTest::LogCapture log({ "description notice" });
    EXPECT_NO_THROW(swapper->ParamChangedNotification(mSelector, ParamValue(0.5f), kHost));
    EXPECT_TRUE(mManager.mWrites.empty());
    EXPECT_TRUE(log.HasLine("description", "error", "[DISCRETE PARAM SWAPPER] change not applied: ParamInterface"))
        << log.AllLines();
}

TEST_F(DiscreteParamSwapperTest, RefusesInvalidDeclarations)
{
    struct Case
    {
        const char* label;
        const char* xml;
        const char* error;
    };
    // Names are resolved before the count is compared: UnknownProxy lists one proxy for three
    // items and still reports the unknown name. FewerProxiesThanItems sets three proxies against
    // four items. HostVisibleProxy has the right number, so the VST id alone is refused.
    const std::vector<Case> cases = {
        { "NoSelector", R"(<discrete_param_swapper target_param="Curve"/>)", "Attribute (selector_param) required not defined(" },
        { "NoTarget", R"(<discrete_param_swapper selector_param="Kind"/>)", "Attribute (target_param) required not defined(" },
        { "UnknownSelector", R"(<discrete_param_swapper selector_param="Nope" target_param="Curve"/>)",
          "[DISCRETE PARAM SWAPPER] Selector ParamID undefined(" },
        { "UnknownTarget", R"(<discrete_param_swapper selector_param="Kind" target_param="Nope"/>)",
          "[DISCRETE PARAM SWAPPER] Target ParamID undefined(" },
        { "UnknownProxy",
          R"(<discrete_param_swapper selector_param="Kind" target_param="Curve"><proxy_param title="Nope"/></discrete_param_swapper>)",
          "[DISCRETE PARAM SWAPPER]  One of the Proxy Params ID undefined(" },
        { "ProxyWithoutTitle",
          R"(<discrete_param_swapper selector_param="Kind" target_param="Curve"><proxy_param/></discrete_param_swapper>)",
          "Attribute (title) required not defined(" },
        { "FewerProxiesThanItems",
          R"(<discrete_param_swapper selector_param="Four" target_param="Curve"><proxy_param title="Proxy0"/><proxy_param title="Proxy1"/><proxy_param title="Proxy2"/></discrete_param_swapper>)",
          "[DISCRETE PARAM SWAPPER] You should specify as much proxy_param as items number in selector_param(" },
        { "HostVisibleProxy",
          R"(<discrete_param_swapper selector_param="Kind" target_param="Curve"><proxy_param title="Proxy0"/><proxy_param title="HostVisible"/><proxy_param title="Proxy2"/></discrete_param_swapper>)",
          "ParamForcer (discrete_param_swapper) : Only one param should be vst (usualy the param used by engine), others should be internal(" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        XmlSnippet xml(c.xml);
        const std::string error = ThrownMessage([&] { DiscreteParamSwapper::Create(Context(xml)); });
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        // A throwing Create must not leave a listener registered, or the notifier would later call
        // an object that no longer exists.
        EXPECT_EQ(mManager.mNotifier.GetListenerCount(mSelector), 0u);
        EXPECT_EQ(mManager.mNotifier.GetListenerCount(mProxies[0]), 0u);
    }
}

} // namespace
} // namespace ActionsTest
