// Where the unit a text slider shows comes from: the parameter's own, unless the "unit"
// attribute replaces it.

#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderViewTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/views/TextSlider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

TEST(SliderUnitTest, TheUnitAttributeReplacesTheParametersOwnUnit)
{
    struct Row
    {
        const char* attributes;
        const char* parameterUnit;
        const char* text;
    };
    const Row rows[] = {
        {R"(display-unit="1")", "Hz", "0.500 Hz"},
        {R"(display-unit="1" unit="dB")", "Hz", "0.500 dB"},
        {R"(display-unit="1" unit="dB")", "", "0.500 dB"},
        {R"(display-unit="1")", "", "0.500"},
        {"", "Hz", "0.500"},
        // Without the mapping there is no unit at all.
        {R"(display-unit="1" display-mapping="0")", "Hz", "0.500"},
    };
    SliderBench bench;
    for (const Row& row : rows)
    {
        bench.mModel.mParameters[1].mUnit = row.parameterUnit;
        const auto slider = bench.CreateWith(&LibrarySlider, std::string("<textslider param=\"1\" ") + row.attributes + "/>");
        EXPECT_EQ(dynamic_cast<JCL::TextSlider&>(*slider).GetText(), row.text)
            << row.attributes << " / " << row.parameterUnit;
    }
}

} // namespace
