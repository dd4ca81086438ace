#include "tests/jucecorvelllib/widgets/sliders/FeatureTestSupport.h"

#include "jucecorvelllib/src/widgets/sliders/FeatureTags.h"
#include "jucecorvelllib/src/widgets/sliders/SliderComposer.h"
#include "jucecorvelllib/src/widgets/sliders/features/WithGhost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

/** A view that draws spans by recording them as "start length colour". */
class SpanView : public ISlider
{
public:
    static constexpr std::string_view kViewName = "spanview";
    using ISlider::ISlider;

    void PaintValueSpan(juce::Graphics&, float start, float length, juce::Colour colour, juce::Colour,
                        bool) override
    {
        std::ostringstream out;
        out << start << " " << length << " " << colour.toString();
        mSpans.push_back(out.str());
    }

    std::vector<std::string> mSpans;
};

using GhostSlider = JCL::SliderComposer<SpanView, JCL::Ghost, JCL::WithGhost>;

class GhostFeatureTest : public FeatureFixture
{
protected:
    std::vector<std::string> SpansOf(const std::string& xml, float value, float ghost)
    {
        mBench.mModel.mParameters[1].mValue = value;
        const auto slider = mBench.CreateWith(&GhostSlider::Create, xml);
        slider->OnValueNotification(1, ghost);
        juce::Image image(juce::Image::ARGB, 40, 200, true);
        juce::Graphics g(image);
        slider->PaintComponent(g);
        return dynamic_cast<SpanView&>(*slider).mSpans;
    }
};

TEST_F(GhostFeatureTest, PaintsTheSpanFromTheValueToTheGhost)
{
    struct Row
    {
        const char* xml;
        float value, ghost;
        std::vector<std::string> spans;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Row rows[] = {
        {R"(<spanview param="1"/>)", 0.5f, -1.0f, {}},
        {R"(<spanview param="1"/>)", 0.5f, nan, {}},
        {R"(<spanview param="1"/>)", 0.5f, 0.8f, {"0.5 0.3 3fffffff"}},
        {R"(<spanview param="1"/>)", 0.5f, 0.0f, {"0.5 -0.5 3fffffff"}},
        // The value is mirrored, the ghost is not.
        {R"(<spanview param="1" reverse="1"/>)", 0.2f, 0.8f, {"0.8 0 3fffffff"}},
        {R"(<spanview param="1" ghost-color="#80FF0000"/>)", 0.5f, 0.8f, {"0.5 0.3 80ff0000"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SpansOf(row.xml, row.value, row.ghost), row.spans) << row.xml << " ghost " << row.ghost;
}

TEST_F(GhostFeatureTest, DescribesItsColour)
{
    const auto slider = mBench.CreateWith(&GhostSlider::Create, R"(<spanview param="1" ghost-color="#80FF0000"/>)");
    const auto& entry = slider->GetAttributesTable().GetEntry("ghost-color");
    EXPECT_EQ(entry.defaultValue.ToColour().getARGB(), 0x3FFFFFFFu);
    EXPECT_EQ(entry.getter(*slider).ToColour().getARGB(), 0x80FF0000u);
}

} // namespace
