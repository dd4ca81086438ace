// The percentage read-out: the text follows whole percents of its parameter, and it paints its
// fill colour over its whole bounds.

#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/meters/CpuMeter.h"

#include <boost/any.hpp>
#include <boost/signals2.hpp>

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::CpuMeter;

class CpuMeterTest : public ComponentsViewTest<>
{
protected:
    // The parameter's name is set before a test calls Build, so the view is built over a model
    // that already holds it.
    CpuMeterTest() : ComponentsViewTest("cpumeter") { mModel.mParameters[3].mName = "Load"; }

    // The title "Cpu" ties this to the XML of the tests. The reference cast throws std::bad_cast
    // for another component type, so a wrong build ends the test instead of yielding a null
    // pointer.
    CpuMeter& Meter() { return dynamic_cast<CpuMeter&>(*mBuilder->FindComponent("Cpu")); }
};

TEST_F(CpuMeterTest, ShowsTheTruncatedPercentOfItsParameter)
{
    // Setting the value ahead of the build means the first text has to come from the build itself,
    // as no change is announced afterwards.
    mModel.mParameters[3].mValue = 0.25f;
    ASSERT_FALSE(Build(R"(<cpumeter title="Cpu" param="3" x="0" y="0" w="40" h="16"/>)").Failed());
    EXPECT_EQ(Meter().GetText(), "25%") << "shown at once";

    int changes = 0;
    RegistryEntry entry;
    ASSERT_TRUE(Meter().GetSignal("TextChangedVoid", entry));
    boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect([&] { ++changes; });
    struct Step
    {
        float mValue;
        const char* mText;
        int mChanges;
    };
    // The mChanges counts are running totals. 0.371, 0.375 and 0.379 all truncate to 37, so the
    // signal fires once for the three, while rounding would turn the last two into 38%.
    const Step steps[] { { 0.371f, "37%", 1 }, { 0.375f, "37%", 1 }, { 0.379f, "37%", 1 },
                         { 1.0f, "100%", 2 }, { 0.0f, "0%", 3 } };
    for (const Step& step : steps)
    {
        mModel.HostChange(3, step.mValue);
        EXPECT_EQ(Meter().GetText(), step.mText) << step.mValue;
        EXPECT_EQ(changes, step.mChanges) << step.mValue;
    }
}

TEST_F(CpuMeterTest, NeedsItsParameter)
{
    const auto built = Build(R"(<cpumeter title="Cpu" x="0" y="0" w="40" h="16"/>)");
    EXPECT_NE(built.mError.find("Attribute (param) required not defined"), std::string::npos) << built.mError;
}

TEST_F(CpuMeterTest, FillsItsWholeBoundsEvenWithRoundedCorners)
{
    ASSERT_FALSE(Build(R"(<cpumeter title="Cpu" param="3" bg-color="ff0000ff" rounded-corners-size="8"
        x="0" y="0" w="40" h="16"/>)")
                     .Failed());
    const juce::Image image = PaintOverBlack(Meter());
    // With a radius of 8 applied to the fill, pixel (0, 0) would keep the black underneath.
    EXPECT_EQ(ColourText(image.getPixelAt(0, 0)), ColourText(juce::Colour(0xFF0000FF))) << "a corner";
    EXPECT_EQ(ColourText(image.getPixelAt(39, 15)), ColourText(juce::Colour(0xFF0000FF))) << "the other corner";
}

} // namespace
