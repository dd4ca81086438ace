// The product's slider types are the product builder's alone: the same element through the
// library's builder ends in the factory's "slider unknown" text.

#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/widgets/sliders/ISlider.h"
#include "talvor/src/gui/TalvorUIBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using namespace KeystrandTest;

/** The product's builder over the test parameter model. */
class ProductModelBuilder : public Corvell::Talvor::TalvorUIBuilder
{
public:
    // Passes an empty context to the base class, so parameters come from the model alone. The
    // model is kept by reference and must outlive the builder.
    ProductModelBuilder(SmartComponent* root, TestParameterModel& model) : TalvorUIBuilder({}, root, 0), mModel(model)
    {
    }

    // Forwards to the test model, which puts this builder on the same parameters as the library's
    // builder in the test.
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent* component,
                                                                    IViewControlled* view) override
    {
        return mModel.CreateParameterController(paramId, component, view);
    }

    TestParameterModel& mModel;
};

// Gives the same softknob element to both builders over one model, so that a different outcome for
// a type can come only from the builder.
TEST(ProductSliderSplitTest, ProductTypesAreCreatedByTheProductBuilderOnly)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TestParameterModel model;
    FillSliderParameters(model);
    SmartComponent root("root");
    ModelBuilder<BasicUIBuilder> library(&root, model);
    ProductModelBuilder product(&root, model);

    struct Row
    {
        bool productBuilder;
        const char* type;
        const char* text; // empty: created
    };
    // The first two rows are the core of the test: one type, refused by the library and created by
    // the product. "fader" succeeds in both, showing that the product adds to the library's types
    // without replacing them. The last row differs from the second in letter case alone and is
    // refused, so type names are case-sensitive.
    const Row rows[] = {
        {false, "talvrmodfader", "ISlider: slider unknown. view:'softknob', type='talvrmodfader'"},
        {true, "talvrmodfader", ""},
        {false, "talvrmodulation", "ISlider: slider unknown. view:'softknob', type='talvrmodulation'"},
        {true, "magnetictalvrmodulation", ""},
        {false, "fader", ""},
        {true, "fader", ""},
        {true, "TalvrModFader", "ISlider: slider unknown. view:'softknob', type='TalvrModFader'"},
    };
    for (const Row& row : rows)
    {
        // Only the type varies between rows; the zone and the mod-amount parameter are present
        // even for types that are refused.
        const auto document = ParseXml(std::string(R"(<softknob param="1" fader-size="10" type=")") + row.type
                                       + R"("><zone from="0" to="0.1" val="0"/>
            <multiple_params param="4" title="mod-amount"/></softknob>)");
        // The casts give both branches a common type. Neither builder class derives from the
        // other, so the conditional expression would not compile without them.
        JCL::DeclarativeUI::UIBuilder& builder = row.productBuilder ? static_cast<JCL::DeclarativeUI::UIBuilder&>(product)
                                                                    : static_cast<JCL::DeclarativeUI::UIBuilder&>(library);
        std::unique_ptr<SmartComponent> made;
        // Stays empty when nothing is thrown, so the single comparison with row.text covers both
        // outcomes: an unexpected error and a missing one each fail it.
        std::string text;
        try
        {
            EXPECT_TRUE(builder.CreateSlider(made, *document->mRoot, "softknob", "s"));
        }
        catch (const Corvell::CException& exception)
        {
            // The location is removed so that the rest can be compared for equality, which is
            // stricter than a substring search.
            text = WithoutLocation(exception.what());
        }
        const std::string pair = std::string(row.productBuilder ? "product " : "library ") + row.type;
        EXPECT_EQ(text, row.text) << pair;
        // A row that expects an error has no slider to inspect.
        if (*row.text != '\0')
            continue;
        auto* slider = dynamic_cast<ISlider*>(made.get());
        ASSERT_NE(slider, nullptr) << pair;
        // Reads the type back through the slider's own attribute: for "magnetictalvrmodulation" it
        // must return that whole name, not a shorter base type.
        EXPECT_EQ(slider->GetAttribute("type").getter(*slider).ToString(), row.type) << pair;
    }
}

} // namespace
