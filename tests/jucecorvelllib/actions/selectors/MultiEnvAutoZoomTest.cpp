/*
 * Checks that the zoom action answers a request with the largest last-point position among the
 * editors it names. OwnerBuilder turns test-owner elements into TestOwner components with a fixed
 * position, and OwnerView puts that builder into the view. Ask runs the slot and returns the
 * recorded signal as text, which the tests compare.
 */
#include "tests/jucecorvelllib/actions/BuildErrorCases.h"
#include "tests/jucecorvelllib/actions/ValueActionsTestSupport.h"

#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/MultiEnvAutoZoom.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DraggablePoint;
using Corvell::JuceCorvellLib::MultiEnvAutoZoom;

/** An editor whose last point lies where its "last" attribute says. */
class TestOwner : public SmartComponent, public DraggablePoint::Owner
{
public:
    TestOwner(const std::string& title, float last) : SmartComponent(title), mLast(last) {}
    // No test here drags a point, so the event is dropped.
    void PointDragged(DraggablePoint*, int, juce::Point<int>, const juce::MouseEvent&) override {}
    // The tests steer the action through this value, which it compares across its editors.
    float GetAuxiliaryValue() override { return mLast; }

    float mLast;
};

class OwnerBuilder : public ActionsBuilder
{
public:
    using ActionsBuilder::ActionsBuilder;

    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        // The name is compared by its stated length, so it need not be zero-terminated.
        if (std::string_view(element.name(), element.name_size()) == "test-owner")
        {
            // Copied into a string because strtof needs terminated text.
            const std::string last(Corvell::JuceCorvellLib::XMLUtilsInternal::ValueOf(
                Corvell::JuceCorvellLib::XMLUtilsInternal::OwnAttribute(&element, "last")));
            return std::make_unique<TestOwner>(title, std::strtof(last.c_str(), nullptr));
        }
        // Other elements, such as the plain smartcomponent below, take the usual path.
        return ActionsBuilder::CreateProductComponent(element, title, buildChildren);
    }
};

using OwnerView = BasicActionsView<TestParameterModel, OwnerBuilder>;

// Two positions are negative to test the floor at 0, and "plain" is not a DraggablePoint::Owner,
// which the error test needs.
const std::string kEditors = R"(
    <test-owner title="a" last="0.4" x="0" y="0" w="50" h="50"/>
    <test-owner title="b" last="0.7" x="0" y="0" w="50" h="50"/>
    <test-owner title="neg1" last="-0.5" x="0" y="0" w="50" h="50"/>
    <test-owner title="neg2" last="-2" x="0" y="0" w="50" h="50"/>
    <smartcomponent title="plain" x="0" y="0" w="50" h="50"/>)";

std::string Ask(OwnerView& view)
{
    auto& zoom = view.Find<MultiEnvAutoZoom>("z");
    // Connected before the slot runs, because the answer is sent during that call.
    SignalRecorder signals(zoom, { "SendLastPtPosition" });
    if (!RunSlot(zoom, "LastPtPositionAsked"))
        return "no slot";
    const std::vector<std::string> lines = signals.Take();
    // Any number of answers other than one becomes text such as "2 answers", so the comparison
    // fails and shows the count.
    return lines.size() == 1 ? lines.front() : std::to_string(lines.size()) + " answers";
}

TEST(MultiEnvAutoZoomTest, TheAnswerIsTheLargestLastPointAndNeverBelowZero)
{
    // Two negative positions give 0, not -0.5. The last case lists the largest first, so a later,
    // smaller value must not replace 0.7.
    const struct
    {
        const char* mChildren;
        const char* mAnswer;
    } cases[] = {
        { "", "SendLastPtPosition(0.000000)" },
        { R"(<comp name="neg1"/><comp name="neg2"/>)", "SendLastPtPosition(0.000000)" },
        { R"(<comp name="a"/><comp name="b"/>)", "SendLastPtPosition(0.700000)" },
        { R"(<comp name="b"/><comp name="neg1"/><comp name="a"/>)", "SendLastPtPosition(0.700000)" },
    };
    for (const auto& c : cases)
    {
        OwnerView view;
        const ViewBuildResult built =
            view.Build(kEditors, std::string("<multienvautozoom title=\"z\">") + c.mChildren + "</multienvautozoom>");
        ASSERT_FALSE(built.Failed()) << built.mError;
        EXPECT_EQ(Ask(view), c.mAnswer) << c.mChildren;
    }
}

TEST(MultiEnvAutoZoomTest, AnEditorTheViewDeletedNoLongerCounts)
{
    OwnerView view;
    const ViewBuildResult built =
        view.Build(kEditors, R"(<multienvautozoom title="z"><comp name="a"/><comp name="b"/></multienvautozoom>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    SmartComponent& b = view.Find<SmartComponent>("b");
    EXPECT_EQ(Ask(view), "SendLastPtPosition(0.700000)");
    // `b` refers to the deleted component from here on and must not be used. The next answer falls
    // to 0.4, the position of "a".
    view.mRoot.DeleteChild(&b);
    EXPECT_EQ(Ask(view), "SendLastPtPosition(0.400000)");
}

TEST(MultiEnvAutoZoomTest, ConfigurationErrorsAbortTheBuild)
{
    const BuildErrorCase cases[] = {
        { R"(<multienvautozoom title="z"><editor name="a"/></multienvautozoom>)",
          "[MultiEnvAutoZoom] Unknown node editor, or missing name attribute" },
        { R"(<multienvautozoom title="z"><comp/></multienvautozoom>)",
          "[MultiEnvAutoZoom] Unknown node comp, or missing name attribute" },
        { R"(<multienvautozoom title="z"><comp name="nope"/></multienvautozoom>)", "The component nope has not been found." },
        { R"(<multienvautozoom title="z"><comp name="a"/><comp name="plain"/></multienvautozoom>)",
          "[MultiEnvAutoZoom] Node comp is not a DraggablePoint::Owner" },
    };
    // The view type is given explicitly because a default view would not know the test-owner
    // element.
    ExpectBuildErrors<OwnerView>(kEditors, cases, "z");
}

} // namespace
