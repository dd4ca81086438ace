// An actions file as the controller reads it: includes that lead back to the file being read,
// and polyphony limiters that name a slot other than the one whose file declares them.

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "basictools/resources/Resources.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/actions/PolyLimiter.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::WrapperLib;
namespace fs = std::filesystem;

constexpr int32_t kMainInstrument = 9801;
constexpr int32_t kPartA = 9802;
constexpr int32_t kPartB = 9803;

/** The actions files and the instruments; once per process (the resource search and the
    instrument registry are the process's). */
struct ActionsFileResources
{
    static const ActionsFileResources& Get()
    {
        static const ActionsFileResources resources;
        return resources;
    }

private:
    ActionsFileResources()
    {
        static const void* volatile plugViewIid = &Steinberg::IPlugView::iid;
        (void) plugViewIid;
        const fs::path folder = KeystrandTest::MakeTempFolder("controller-actions-file");
        const auto write = [&](const char* name, const char* text) { std::ofstream(folder / name) << text; };
        constexpr const char* kForcer = R"(<param_forcer val="0.5"><param param="Level"/></param_forcer>)";
        // One that includes itself, and one whose include leads back to it.
        write("SelfInclude_actions.xml",
              (std::string("<rootnode>") + kForcer + R"(<xmlfile_actions filename="SelfInclude_actions.xml"/></rootnode>)")
                  .c_str());
        write("RoundTrip_actions.xml",
              (std::string("<rootnode>") + kForcer + R"(<xmlfile_actions filename="round_trip_inner.xml"/></rootnode>)")
                  .c_str());
        write("round_trip_inner.xml", R"(<rootnode><xmlfile_actions filename="RoundTrip_actions.xml"/></rootnode>)");
        // The main file sets the limits of the parts too; a second limiter for a slot is dropped.
        write("LimitsMain_actions.xml", R"(<rootnode><poly_limiter slot_id="1"/><poly_limiter slot_id="2"/>)"
                                        R"(<poly_limiter slot_id="1"/><poly_limiter/></rootnode>)");
        Corvell::Resources::GetInstance()->AddNewResourcesPath(folder.string() + "/");

        for (const int32_t key : { kMainInstrument, kPartA, kPartB })
        {
            EXPECT_TRUE(KeystrandTest::RegisterInstrument(key)) << "the key is the test's own";
            KeystrandTest::AddVstDescriptor(InstrumentParamDescArray::GetInstance()->Find(key), "Level", 0);
        }
    }
};

class ControllerActionsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ActionsFileResources::Get();
        mController->LoadSlot(0, kMainInstrument);
    }
    void TearDown() override
    {
        for (uint32_t slot = 0; slot < 3; ++slot)
            mController->GetSlotLookup(slot).mSlot->mActions = SlotActions();
    }

    KeystrandTest::BareControllerHolder mController;
};

TEST_F(ControllerActionsFileTest, AnIncludeBackToTheFileBeingReadBuildsItsActionsOnce)
{
    for (const char* name : { "SelfInclude", "RoundTrip" })
    {
        SCOPED_TRACE(name);
        mController->LoadSlot(1, kPartA);
        KeystrandTest::LogCapture log({ "description error" });
        mController->LoadParameterActions(mController->GetSlotLookup(1), name);
        EXPECT_EQ(mController->GetSlotLookup(1).mSlot->mActions.mActions.size(), 1u);
        EXPECT_EQ(log.Count("[XML] Actions file includes itself, not read again: "), 1u) << log.AllLines();
    }
}

TEST_F(ControllerActionsFileTest, ALimiterHearsTheInstrumentOfTheSlotItNames)
{
    mController->LoadConfigurationFileNames("LimitsMain.so");
    mController->LoadParameterActions(mController->GetSlotLookup(0), "");
    mController->LoadSlot(1, kPartA);
    mController->LoadSlot(2, kPartB);

    std::vector<const PolyLimiter*> limiters;
    for (uint32_t slot = 0; slot < 3; ++slot)
    {
        limiters.push_back(dynamic_cast<const PolyLimiter*>(mController->GetSlotPolyLimiter(slot)));
        ASSERT_NE(limiters.back(), nullptr) << slot;
        EXPECT_EQ(limiters.back()->GetSlot(), slot);
    }
    const auto& own = mController->GetSlotLookup(0).mSlot->mActions;
    EXPECT_EQ(own.mOtherSlotLimiters.size(), 2u) << "the second one for slot 1 is dropped";

    mController->ApplySlotPolyLimits();
    EXPECT_EQ(limiters[0]->GetCurrentInstrument(), static_cast<uint32_t>(kMainInstrument));
    EXPECT_EQ(limiters[1]->GetCurrentInstrument(), static_cast<uint32_t>(kPartA));
    EXPECT_EQ(limiters[2]->GetCurrentInstrument(), static_cast<uint32_t>(kPartB));

    // A part that reads actions of its own keeps the limits the main file gave it.
    mController->LoadParameterActions(mController->GetSlotLookup(1), "NoActionsFileForThis");
    EXPECT_EQ(mController->GetSlotPolyLimiter(1), limiters[1]);
}

} // namespace
