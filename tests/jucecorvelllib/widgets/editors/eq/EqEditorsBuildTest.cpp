/*
 * Builds small view XML texts through the declarative builder and checks which EQ component comes
 * out. One test varies the product and the builder index around the same XML; the other checks
 * that a multi-band editor takes its band elements as data.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/eq/DeprecatedParamEQ.h"
#include "jucecorvelllib/src/widgets/editors/eq/MultiBandEQ.h"
#include "jucecorvelllib/src/widgets/editors/eq/ParamEQ.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

TEST(EqEditorsBuildTest, TheEarlierProductsSecondaryBuilderGetsTheEarlierParamEQ)
{
    // Declared first so that it is destroyed last, after the components built in this test.
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        std::int32_t builderIndex;
        const char* product;
        bool earlier;
    };
    const auto path = MakeTempFolder("param-eq") / "view.xml";
    WriteFile(path, "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
                    "<param-eq title=\"EQ\" x=\"0\" y=\"0\" w=\"300\" h=\"120\">"
                        + NumberedParams(1, 19) + "</param-eq></components></rootnode>");
    // The second and third cases each change one condition of the first, so the earlier editor
    // needs both index 1 and this product.
    for (const Case& c : {Case {1, "Brevik", true}, Case {0, "Brevik", false}, Case {1, "Other", false}})
    {
        SmartComponent root("root");
        root.setSize(400, 300);
        TestBuilder builder(&root, c.builderIndex);
        const ViewBuildResult built = TryBuildUI(builder, path.string(), c.product);
        ASSERT_FALSE(built.Failed()) << c.product << ": " << built.mError;
        juce::Component* eq = builder.FindComponent("EQ");
        // The two casts are checked as a pair: a component that was not found casts to null both
        // times and fails one of the two.
        EXPECT_EQ(dynamic_cast<Corvell::JuceCorvellLib::DeprecatedParamEQ*>(eq) != nullptr, c.earlier) << c.product;
        EXPECT_EQ(dynamic_cast<Corvell::JuceCorvellLib::ParamEQ*>(eq) != nullptr, !c.earlier) << c.product;
    }
}

TEST(EqEditorsBuildTest, TheMultiBandEQReadsItsBandsItself)
{
    juce::ScopedJuceInitialiser_GUI gui;
    ViewFixture view;
    const ViewBuildResult built = view.Build(
        "<rootnode><components x=\"0\" y=\"0\" w=\"400\" h=\"300\">"
        "<multibandeq title=\"MEQ\" x=\"0\" y=\"0\" w=\"300\" h=\"120\">"
        "<band type=\"LowShelf\"><multiple_params param=\"1\" title=\"Freq\"/><multiple_params param=\"2\" title=\"Gain\"/></band>"
        "<band type=\"Peak\"><multiple_params param=\"3\" title=\"Freq\"/><multiple_params param=\"4\" title=\"Gain\"/></band>"
        "</multibandeq></components></rootnode>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& eq = FindBuilt<Corvell::JuceCorvellLib::MultiBandEQ>(*view.mBuilder, "MEQ");
    // A wrongly built band element would show up in the child count below, not here.
    EXPECT_EQ(eq.GetBandCount(), 2u);
    // Only the two points: the band elements are not built as components.
    EXPECT_EQ(eq.getNumChildComponents(), 2);
}

} // namespace
