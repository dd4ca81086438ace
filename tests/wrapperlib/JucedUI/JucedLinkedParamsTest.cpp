// The parameter links through the shell's builder and controller: the links read the item counts
// the descriptors declare, their writes reach the parameter manager once each, and their own
// writes coming back do not start another round.

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/actions/ViewLinkedGroup.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/JucedUI/RecordingParamManager.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::ViewLinkedGroup;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

// The parameters the views name are two discrete ones with 4 and 8 items and two continuous ones.
// Passing an item count to AddParam is what gives a descriptor its item list and marks it
// discrete.
class JucedLinkedParamsTest : public testing::Test
{
protected:
    JucedLinkedParamsTest()
    {
        mParams.AddParam(1, "Shape1", 0.0f, 4);
        mParams.AddParam(2, "Shape2", 0.0f, 8);
        mParams.AddParam(3, "Pan1", 0.5f);
        mParams.AddParam(4, "Pan2", 0.9f);
        JucedUIBuilderContext context;
        context.mParamManager = &mParams;
        context.mFindParamByName = [this](const std::string& name) { return mParams.FindIdByName(name); };
        mRoot.setSize(200, 100);
        mBuilder = std::make_unique<JucedUIBuilder>(std::move(context), &mRoot, 0);
    }

    // A failed ASSERT here ends this helper, not the calling test. The edit log is cleared after
    // the build, so that later counts hold none of the writes made while the view was bound.
    void Build(const std::string& actions)
    {
        const auto path = mFolder / "view.xml";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the builder reads it.
        std::ofstream(path) << "<rootnode><components/><actions>" << actions << "</actions></rootnode>";
        ASSERT_TRUE(mBuilder->BuildView(path.string())) << mBuilder->GetLastErrorMessage();
        mParams.mEdits.clear();
    }

    /** The values the manager's writes carried, by parameter. */
    std::vector<std::string> Writes()
    {
        // Begin, end and select records are left out. Reading also empties the whole log, so each
        // call counts from the previous one.
        std::vector<std::string> writes;
        for (const std::string& edit : mParams.mEdits)
            if (edit.starts_with("set "))
                writes.push_back(edit);
        mParams.mEdits.clear();
        return writes;
    }

    // Members are destroyed in reverse order: the builder goes before the root and the manager it
    // points to, and JUCE is shut down after them.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("juced-linked-params");
    KeystrandTest::RecordingParamManager mParams;
    SmartComponent mRoot { "root" };
    std::unique_ptr<JucedUIBuilder> mBuilder;
};

TEST_F(JucedLinkedParamsTest, DiscreteIncreasingUsesTheDeclaredItemCounts)
{
    Build(R"(<view_linked title="l" mode="discrete-increasing">
               <multiple_params param="Shape1"/><multiple_params param="Shape2"/></view_linked>)");
    // Items count from zero: 0.8 * 4 = 3.2 gives item 3. HostSets changes the parameter without an
    // entry in the edit log, so the one write counted below is the link's.
    mParams.HostSets(1, 0.8f); // item 3 of 4
    // Item 3 of the second one's 8 items.
    EXPECT_FLOAT_EQ(mParams.Value(2), 3.0f / 8.0f);
    EXPECT_EQ(Writes().size(), 1u);

    // 0.1 * 8 = 0.8 gives item 0, below the item 3 that Shape1 still holds.
    mParams.HostSets(2, 0.1f); // item 0 of 8: the first one comes down to item 0
    EXPECT_FLOAT_EQ(mParams.Value(1), 0.0f);
    EXPECT_EQ(Writes().size(), 1u);
}

TEST_F(JucedLinkedParamsTest, ADiscreteLinkRefusesAContinuousParameter)
{
    // The file is written here because Build asserts that the view builds, and this one must fail.
    const auto path = mFolder / "view.xml";
    std::ofstream(path) << R"(<rootnode><components/><actions><view_linked title="l" mode="discrete-increasing">
                              <multiple_params param="Shape1"/><multiple_params param="Pan1"/></view_linked>
                              </actions></rootnode>)";
    EXPECT_FALSE(mBuilder->BuildView(path.string()));
    EXPECT_NE(mBuilder->GetLastErrorMessage().find("discrete inscreasing mode with non discrete parameters"),
              std::string::npos)
        << mBuilder->GetLastErrorMessage();
}

TEST_F(JucedLinkedParamsTest, AnOffsetGroupMovesItsMembersOnceThroughTheManager)
{
    Build(R"(<view_linked_group title="g" mode="offset">
               <multiple_params param="Pan1"/><multiple_params param="Pan2"/></view_linked_group>)");
    auto* group = dynamic_cast<ViewLinkedGroup*>(mBuilder->FindAction("g"));
    ASSERT_NE(group, nullptr);
    group->ChangeGroupValue(0, 1);
    group->ChangeGroupValue(1, 1);

    // Pan1 moves by +0.2, which would take Pan2 from 0.9 to 1.1, so it stops at 1.0. Moving back
    // by 0.2 must give 0.9 again and not 0.8: the offset survives the clamping.
    mParams.HostSets(3, 0.7f);
    EXPECT_FLOAT_EQ(mParams.Value(4), 1.0f);
    mParams.HostSets(3, 0.5f);
    EXPECT_NEAR(mParams.Value(4), 0.9f, 1e-6f);
    EXPECT_NEAR(mParams.Value(3), 0.5f, 1e-6f);
    // One write per host move. An echo of the link's own write would raise the count.
    EXPECT_EQ(Writes().size(), 2u);
}

} // namespace
