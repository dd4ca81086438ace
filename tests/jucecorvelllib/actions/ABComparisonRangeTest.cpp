// The id ranges the A/B comparison walks end at the parameters the generator has, however far
// the node's last ids reach.

#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"

#include "jucecorvelllib/src/actions/ABComparison.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DeclarativeUI::ParameterCounts;

constexpr std::int32_t kFirstInternal = static_cast<std::int32_t>(0x80000000u);

/** Counts the ids the comparison asks controllers for; ids past the counts have none. */
class ProbedModel : public ValueActionsModel
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent* component,
                                                                     IViewControlled* view) override
    {
        // A runaway walk is seen in the count; the set stays small.
        if (++mProbes < 1000)
            mProbed.insert(paramId);
        return ValueActionsModel::CreateParameterController(paramId, component, view);
    }

    std::int64_t mProbes = 0;
    std::set<std::int32_t> mProbed;
};

using ProbedView = BasicActionsView<ProbedModel, ValueActionsBuilder>;

std::string Node(const std::string& lastHost, const std::string& lastInternal)
{
    return R"(<abcomparison title="ab"><multiple_params title="LastVSTParam" param=")" + lastHost
           + R"("/><multiple_params title="LastInternalParam" param=")" + lastInternal
           + R"("/><multiple_params title="ABView" param="9"/></abcomparison>)";
}

struct RangeCase
{
    const char* what;
    std::string lastHost;
    std::string lastInternal;
    /** Compared ids (value parameters) the comparison ends with. */
    std::set<std::int32_t> compared;
};

TEST(ABComparisonRangeTest, RangesEndAtTheGeneratorsParameters)
{
    const std::string maxId = std::to_string(std::numeric_limits<std::int32_t>::max());
    const std::vector<RangeCase> cases {
        { "last host id INT32_MAX", maxId, "-1", { 0, 1 } },
        { "last internal id -2", "1", "-2", { 0, 1, kFirstInternal, kFirstInternal + 1 } },
        { "both at their far ends", maxId, "-2", { 0, 1, kFirstInternal, kFirstInternal + 1 } },
        { "ranges inside the counts", "0", std::to_string(kFirstInternal), { 0, kFirstInternal } },
        { "a last internal id below the internal ids", "1", "5", { 0, 1 } },
    };
    for (const RangeCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        ProbedView view;
        auto& model = view.mModel;
        model.mCounts = ParameterCounts { 3, 2 };
        for (const std::int32_t id : { 0, 1, 2, kFirstInternal, kFirstInternal + 1, 9 })
            model.mParameters[id].mName = "p" + std::to_string(id);
        model.mExcluded.insert(2);
        const ViewBuildResult built = view.Build("", Node(test.lastHost, test.lastInternal));
        ASSERT_FALSE(built.Failed()) << built.mError;

        std::set<std::int32_t> compared;
        for (const auto& [id, value] : view.Find<ABComparison>("ab").GetCurrentValues())
            compared.insert(id);
        EXPECT_EQ(compared, test.compared);
        // Nothing past the counts is asked for (the bindings ask for the ids they bind).
        for (const std::int32_t id : model.mProbed)
            EXPECT_TRUE(id == 9 || (id >= 0 && id < 3) || (id >= kFirstInternal && id < kFirstInternal + 2)) << id;
        EXPECT_LT(model.mProbes, 100);
    }
}

TEST(ABComparisonRangeTest, AGeneratorWithoutCountsKeepsTheNodesRanges)
{
    ProbedView view;
    for (const std::int32_t id : { 0, 3, 9 })
        view.mModel.mParameters[id].mName = "p" + std::to_string(id);
    const ViewBuildResult built = view.Build("", Node("3", "-1"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    std::set<std::int32_t> compared;
    for (const auto& [id, value] : view.Find<ABComparison>("ab").GetCurrentValues())
        compared.insert(id);
    EXPECT_EQ(compared, (std::set<std::int32_t> { 0, 3 }));
}

} // namespace
