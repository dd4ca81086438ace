/*
 * Builds one-component views from XML files in a temporary folder and checks what the builder adds
 * around them: a build time handed to the performance manager, and the host's type as a constant
 * that layout expressions can use. The root gets its size before the build, and the results are
 * read from the recorder or from the root's children afterwards.
 */
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"
#include "tests/support/TestEnvironment.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/VST3/HostType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

TEST(JucedUIBuilderTest, EachBuildOfTheViewIsReportedToThePerformanceManager)
{
    const std::filesystem::path file = KeystrandTest::MakeTempFolder("juced-builder") / "view.xml";
    std::ofstream(file) << R"(<rootnode><components><smartcomponent title="a" x="0" y="0" w="1" h="1"/></components></rootnode>)";
    Corvell::JuceCorvellLib::Performance::PerformanceManagerImpl recorder(nullptr);
    JucedUIBuilderContext context;
    // The context takes a plain pointer, so the recorder is declared before the builder and
    // outlives it.
    context.mPerformanceManager = &recorder;
    SmartComponent root("root");
    root.setSize(100, 100);
    JucedUIBuilder builder(std::move(context), &root, 0);
    ASSERT_TRUE(builder.BuildView(file.string())) << builder.GetLastErrorMessage();
    std::string unit;
    // Starts below zero, so the last check also shows that a value was filled in.
    float value = -1.0f;
    ASSERT_TRUE(recorder.GetNamedDataPoint("UIBuilder::BuildUI", unit, value));
    EXPECT_EQ(unit, "ms");
    EXPECT_GE(value, 0.0f);
}

TEST(JucedUIBuilderTest, TheViewKnowsTheHostsType)
{
    // The preset toolbar's menus differ by host; its view reads the type as a constant.
    const std::filesystem::path file = KeystrandTest::MakeTempFolder("juced-builder") / "host.xml";
    std::ofstream(file) << R"(<rootnode><components><smartcomponent title="a" x="0" y="0" w="__HOST_KIND__ + 5" h="1"/></components></rootnode>)";
    SmartComponent root("root");
    root.setSize(100, 100);
    JucedUIBuilder builder(JucedUIBuilderContext {}, &root, 0);
    ASSERT_TRUE(builder.BuildView(file.string())) << builder.GetLastErrorMessage();
    ASSERT_EQ(root.getNumChildComponents(), 1);
    // The expected width comes from GetHostType() at run time, so the test does not depend on
    // which process runs it.
    EXPECT_EQ(root.getChildComponent(0)->getWidth(), GetHostType() + 5);
}

} // namespace
