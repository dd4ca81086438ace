/*
 * Checks a drag sensitivity that runs between two limits with the slider's position or, for
 * bipolar parameters, with the distance from the default. The fixture parses the XML, builds the
 * slider over its own model, and the tests read a sensitivity, a drag step or the value after a
 * drag. Two small subclasses let a test declare a parameter bipolar: the model looks the id up
 * when it makes the controller, so the set must be filled before Create.
 */
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "jucecorvelllib/src/widgets/sliders/features/WithMappedSensitivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::WithMappedSensitivity;
using namespace KeystrandTest;

/** A feature controller whose parameter may report itself bipolar. */
class BipolarController : public FeatureParameterController
{
public:
    BipolarController(FeatureParameterModel& model, std::int32_t paramId, IViewControlled* view, bool bipolar)
        : FeatureParameterController(model, paramId, view), mBipolar(bipolar)
    {
    }
    bool IsBipolar() const override { return mBipolar; }

private:
    bool mBipolar;
};

class BipolarModel : public FeatureParameterModel
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        // The answer is copied into the controller, so a later change to the set does not reach
        // controllers already made.
        return std::make_unique<BipolarController>(*this, paramId, view, mBipolar.count(paramId) != 0);
    }

    std::set<std::int32_t> mBipolar;
};

class MappedSensitivityTest : public testing::Test
{
protected:
    MappedSensitivityTest() : mBuilder(&mRoot, mModel) { FillSliderParameters(mModel); }

    std::unique_ptr<ISlider> Create(const std::string& xml)
    {
        // The document is kept by the fixture, so its nodes outlive the slider built from them.
        mDocuments.push_back(ParseXml(xml));
        auto slider = JCL::Sliders::CreateSlider(*mDocuments.back()->mRoot, "s", nullptr, mBuilder.GetShared());
        slider->setBounds(0, 0, 40, 200);
        return slider;
    }

    static juce::MouseEvent At(juce::Component& slider, float y, juce::ModifierKeys mods = {})
    {
        return MouseWith(slider, 20.0f, y, mods);
    }

    // Members are destroyed from last to first. The builder therefore goes before the root and the
    // model it was given, and JUCE is shut down only after the components are gone, so this one
    // has to stay first.
    juce::ScopedJuceInitialiser_GUI mJuce;
    BipolarModel mModel;
    SmartComponent mRoot;
    ModelBuilder<BasicUIBuilder> mBuilder;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
};

// The minimum is checked before the maximum, so the row with both out of range reports the
// minimum. Zero is refused just like a negative number.
TEST_F(MappedSensitivityTest, BadSensitivitiesFailWithTheirTexts)
{
    struct Row
    {
        const char* xml;
        const char* text;
    };
    const Row rows[] = {
        {R"(<softknob type="mapped_sensitivity" param="1" min-sensitivity="0"/>)",
         "(s) WithMappedSensitivity: Invalid min sensitivity"},
        {R"(<softknob type="mapped_sensitivity" param="1" min-sensitivity="0" max-sensitivity="-1"/>)",
         "(s) WithMappedSensitivity: Invalid min sensitivity"},
        {R"(<softknob type="mapped_sensitivity" param="1" min-sensitivity="-0.5"/>)",
         "(s) WithMappedSensitivity: Invalid min sensitivity"},
        {R"(<softknob type="mapped_sensitivity" param="1" max-sensitivity="-1"/>)",
         "(s) WithMappedSensitivity: Invalid max sensitivity"},
        {R"(<softbar type="discretizedmappedsensitivity" param="1" max-sensitivity="0"/>)",
         "(s) WithMappedSensitivity: Invalid max sensitivity"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ThrownText([&] { Create(row.xml); }), row.text) << row.xml;

    // "steps" is read first: its own error comes before the sensitivity's.
    const std::string stepsError =
        ThrownText([&] { Create(R"(<softknob type="discretizedmappedsensitivity" param="1" steps="1 +" min-sensitivity="0"/>)"); });
    EXPECT_NE(stepsError, "");
    EXPECT_EQ(stepsError.find("WithMappedSensitivity"), std::string::npos) << stepsError;
}

// The result is min + (max - min) * position. Reversed, the value 0.25 is position 0.75 and gives
// 0.001 + 0.004 * 0.75 = 0.004. With ctrl held the result is multiplied by 0.0625, so the default
// 0.004 becomes 0.00025.
TEST_F(MappedSensitivityTest, TheSensitivityFollowsThePositionThroughTheCurve)
{
    struct Row
    {
        const char* attributes;
        float value;
        bool fine;
        float sensitivity;
    };
    const Row rows[] = {
        {"", 0.0f, false, 0.004f},
        {"", 0.7f, false, 0.004f},
        {"", 0.7f, true, 0.00025f},
        {R"(min-sensitivity="0.001" max-sensitivity="0.005")", 0.0f, false, 0.001f},
        {R"(min-sensitivity="0.001" max-sensitivity="0.005")", 0.5f, false, 0.003f},
        {R"(min-sensitivity="0.001" max-sensitivity="0.005")", 1.0f, false, 0.005f},
        {R"(min-sensitivity="0.001" max-sensitivity="0.005")", 1.0f, true, 0.005f * 0.0625f},
        // A reversed slider measures from its other end.
        {R"(min-sensitivity="0.001" max-sensitivity="0.005" reverse="1")", 0.25f, false, 0.004f},
        // A minimum above the maximum falls as the value rises.
        {R"(min-sensitivity="0.005" max-sensitivity="0.001")", 0.25f, false, 0.004f},
        // Bipolar sensitivity on a parameter that is not bipolar changes nothing.
        {R"(min-sensitivity="0.001" max-sensitivity="0.005" bipolar-sensitivity="1")", 0.6f, false, 0.0034f},
    };
    for (const Row& row : rows)
    {
        mModel.mParameters[1].mValue = row.value;
        const auto slider = Create(std::string(R"(<softknob type="mapped_sensitivity" param="1" )") + row.attributes
                                   + "/>");
        const juce::ModifierKeys mods(row.fine ? juce::ModifierKeys::ctrlModifier : 0);
        EXPECT_NEAR(slider->GetDragSensitivity(At(*slider, 100.0f, mods), 1), row.sensitivity, 1e-7f)
            << row.attributes << " at " << row.value;
    }
}

// Each side of the default is scaled to its own length. From a default of 0.2, the value 0.6 is
// 0.4 of 0.8 away and the value 0.1 is 0.1 of 0.2 away; both are a distance of 0.5 and give 0.003.
// Reversed, the default turns into 0.8 and 0.6 into 0.4, which is again half of its side.
TEST_F(MappedSensitivityTest, BipolarParametersMeasureFromTheirDefault)
{
    struct Row
    {
        float defaultValue;
        float value;
        const char* extra;
        float sensitivity;
    };
    // min 0.001, max 0.005, linear: the sensitivity is 0.001 + 0.004 x distance.
    const Row rows[] = {
        {0.2f, 0.2f, "", 0.001f},
        {0.2f, 0.6f, "", 0.001f + 0.004f * 0.5f},
        {0.2f, 0.1f, "", 0.001f + 0.004f * 0.5f},
        {0.2f, 1.0f, "", 0.005f},
        {0.2f, 0.0f, "", 0.005f},
        {0.5f, 0.75f, "", 0.003f},
        // A default at an end leaves one side of no length: at the default the distance is 0.
        {1.0f, 1.0f, "", 0.001f},
        {1.0f, 0.5f, "", 0.003f},
        {0.0f, 0.0f, "", 0.001f},
        {0.0f, 0.25f, "", 0.002f},
        // Reversed: the default turns with the value, so it is still the quiet point.
        {0.2f, 0.2f, R"(reverse="1")", 0.001f},
        {0.2f, 0.6f, R"(reverse="1")", 0.003f},
    };
    mModel.mBipolar = {1};
    for (const Row& row : rows)
    {
        mModel.mParameters[1].mDefault = row.defaultValue;
        mModel.mParameters[1].mValue = row.value;
        const auto slider = Create(std::string(R"(<softknob type="mapped_sensitivity" param="1" min-sensitivity="0.001"
            max-sensitivity="0.005" bipolar-sensitivity="1" )") + row.extra + "/>");
        const float sensitivity = slider->GetDragSensitivity(At(*slider, 100.0f), 1);
        EXPECT_TRUE(std::isfinite(sensitivity));
        EXPECT_NEAR(sensitivity, row.sensitivity, 1e-7f) << row.defaultValue << " " << row.value << " " << row.extra;
    }
}

// With position and default both at 1 the upper side has no length, and a plain division would be
// 0/0. Elsewhere the division is ordinary: 0.9 from 0.6 is 0.3 / 0.4 = 0.75.
TEST_F(MappedSensitivityTest, DistanceFromADefaultAtAnEndIsFinite)
{
    struct Row
    {
        float position;
        float defaultValue;
        float distance;
    };
    const Row rows[] = {
        {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.9f, 0.6f, 0.75f},
        {0.3f, 0.6f, 0.5f},
    };
    for (const Row& row : rows)
    {
        const float distance = WithMappedSensitivity::DistanceFromDefault(row.position, row.defaultValue);
        EXPECT_FALSE(std::isnan(distance)) << row.position << " " << row.defaultValue;
        EXPECT_FLOAT_EQ(distance, row.distance) << row.position << " " << row.defaultValue;
    }
}

// The mapping decides how far a pixel goes and leaves the step alone, so 0.5 + 0.1 is simply 0.6.
// At 0.5 the sensitivity is 0.001 + 0.004 * 0.5 = 0.003, and the drag keeps it even though the
// value moves off 0.5.
TEST_F(MappedSensitivityTest, ADragMovesAtTheMappedSensitivityAndStepsPlainly)
{
    mModel.mParameters[1].mValue = 0.5f;
    const auto slider =
        Create(R"(<softknob type="mapped_sensitivity" param="1" min-sensitivity="0.001" max-sensitivity="0.005"/>)");
    const JCL::DragStepResult step = slider->ValueAfterDragStep(0.5f, 0.1f, 1);
    EXPECT_FLOAT_EQ(step.value, 0.6f);
    EXPECT_FALSE(step.reanchor);
    const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
    slider->mouseDown(At(*slider, 100.0f, left));
    slider->mouseDrag(At(*slider, 90.0f, left));
    slider->mouseUp(At(*slider, 90.0f));
    // 10 pixels at the sensitivity of the press position (0.003).
    EXPECT_NEAR(mModel.mParameters[1].mValue, 0.53f, 1e-4f);

    // A mapped sensitivity of exactly 1000 is no opinion: the slider's own one applies.
    const auto own = Create(R"(<softknob type="mapped_sensitivity" param="1" min-sensitivity="1000"
        max-sensitivity="1000" sensitivity="0.002"/>)");
    // GetSensitivity is asked here, not GetDragSensitivity, because it is the one that settles on
    // the sensitivity attribute when the feature has no opinion.
    EXPECT_FLOAT_EQ(own->GetSensitivity(At(*own, 100.0f), 1), 0.002f);
}

// Snapping and mapping work side by side: 0.2 + 0.1 = 0.3 goes to 0.5, the nearest of 0, 0.5 and
// 1, and asks for a new anchor, while the value 1 still gives the full maximum sensitivity.
TEST_F(MappedSensitivityTest, DiscretizedMappedSensitivitySnapsAndMaps)
{
    mModel.mParameters[1].mValue = 1.0f;
    const auto slider = Create(R"(<softknob type="discretizedmappedsensitivity" param="1" steps="3"
        min-sensitivity="0.001" max-sensitivity="0.005"/>)");
    EXPECT_FLOAT_EQ(slider->GetDragSensitivity(At(*slider, 100.0f), 1), 0.005f);
    const JCL::DragStepResult step = slider->ValueAfterDragStep(0.2f, 0.1f, 1);
    EXPECT_FLOAT_EQ(step.value, 0.5f);
    EXPECT_TRUE(step.reanchor);

    // "discretized" has no say in the sensitivity.
    const auto discretized = Create(R"(<softknob type="discretized" param="1" steps="3"/>)");
    EXPECT_FLOAT_EQ(discretized->GetDragSensitivity(At(*discretized, 100.0f), 1), 1000.0f);
}

// A bipolar parameter is not enough by itself: with the flag off, 0.2 gives 0.001 + 0.004 * 0.2 =
// 0.0018. Setting the flag on the finished slider takes effect at the next query, where the
// distance from the default is 0 and the minimum applies.
TEST_F(MappedSensitivityTest, TheBipolarFlagIsInTheDescription)
{
    mModel.mBipolar = {1};
    mModel.mParameters[1].mValue = 0.2f; // at the default
    const auto slider =
        Create(R"(<softknob type="mapped_sensitivity" param="1" min-sensitivity="0.001" max-sensitivity="0.005"/>)");
    const auto& entry = slider->GetAttributesTable().GetEntry("bipolar-sensitivity");
    EXPECT_FALSE(entry.getter(*slider).ToBool());
    EXPECT_NEAR(slider->GetDragSensitivity(At(*slider, 100.0f), 1), 0.0018f, 1e-7f);
    entry.setter(*slider, JCL::DeclarativeUI::AttributeValue(true));
    EXPECT_TRUE(dynamic_cast<WithMappedSensitivity&>(*slider).mBipolarSensitivity);
    EXPECT_NEAR(slider->GetDragSensitivity(At(*slider, 100.0f), 1), 0.001f, 1e-7f);
}

} // namespace
