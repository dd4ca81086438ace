// The product's own texts: the composed effect attribute names and the widget preview.

#include "talvor/src/controller/TalvorConstants.h"
#include "talvor/src/gui/LayerPartsOrganizer.h"
#include "talvor/src/gui/ModKnobBg.h"
#include "talvor/src/gui/TalvorBg.h"

#include "basictools/xml_tools/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace T = Corvell::Talvor;

namespace
{

// Compares the product's text constants with spelled-out literals, parses the generated preview
// XML to check its structure, and holds the parameter lists of three components against the
// constants. A renamed constant, a changed preview layout or a reordered parameter list fails
// here.
TEST(ProductConstants, ComposedEffectNamesAreBuiltFromTheirPieces)
{
    // Both halves become std::string, so the loop compares characters and not pointers.
    const std::vector<std::pair<std::string, std::string>> cases {
        { T::kShadowColourAttribute, "shadow-color" },
        { T::kShadowRadiusAttribute, "shadow-radius" },
        { T::kShadowOffsetAttribute, "shadow-offset" },
        { T::kDropShadowElement, "drop-shadow" },
        { T::kDropShadowApproximationAttribute, "drop-shadow-allow-approximation" },
        { T::kInnerShadowElement, "inner-shadow" },
        { T::kInnerShadowOverChildrenAttribute, "inner-shadow-over-children" },
        { T::kInnerShadowApproximationAttribute, "inner-shadow-allow-approximation" },
        { T::kDualInnerShadowElement, "dual-inner-shadow" },
        { T::kDualInnerShadowOverChildrenAttribute, "dual-inner-shadow-over-children" },
        { T::kDualInnerShadowApproximationAttribute, "dual-inner-shadow-allow-approximation" },
    };
    for (const auto& [built, expected] : cases)
        EXPECT_EQ(built, expected);
}

TEST(ProductConstants, AnEmptyWidgetPreviewShowsTheMessage)
{
    // The node pointers collected below belong to this document, so it has to stay alive until the
    // last check.
    const auto document = xml_tools::ParseString(T::MakeWidgetPreviewXml(""), false);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->mRoot, nullptr);
    EXPECT_STREQ(document->mRoot->name(), "components");
    std::vector<rapidxml::xml_node<char>*> children;
    for (auto* child = document->mRoot->first_node(); child != nullptr; child = child->next_sibling())
        children.push_back(child);
    // Stops the test on a wrong count, because the checks below index both children.
    ASSERT_EQ(children.size(), 2u);
    for (auto* child : children)
        EXPECT_STREQ(child->name(), "smartcomponent");
    // A missing attribute comes back as null, so the pointer is checked before its value is read.
    const auto* text = children[0]->first_attribute("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->value()), T::kWidgetPreviewText);
    EXPECT_STREQ(children[1]->first_attribute("title")->value(), "Toolbar_bottom_BG");
}

TEST(ProductConstants, AWidgetPreviewWrapsTheWidgetsOwnXml)
{
    // Only the first child of the root is checked; whatever the preview puts after the widget is
    // left open.
    const auto document =
        xml_tools::ParseString(T::MakeWidgetPreviewXml("<knob title=\"k\"/>"), false);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->mRoot, nullptr);
    const auto* first = document->mRoot->first_node();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name(), "knob");
}

TEST(ProductConstants, TheStripComponentsBindTheProductsNamesInOrder)
{
    namespace G = Corvell::JuceCorvellLib::Talvor;
    // Copies a list into a vector of strings, so that one comparison covers length, order and
    // spelling.
    const auto names = [](const auto& list) { return std::vector<std::string>(list.begin(), list.end()); };
    EXPECT_EQ(G::TalvorBg::ParamNames(), names(T::kTalvorBgParams));
    EXPECT_EQ(G::ModKnobBg::ParamNames(), names(T::kModKnobBgParams));
    EXPECT_EQ(G::LayerPartsOrganizer::ParamNames(), names(T::kLayerPartsOrganizerParams));
    // The comparisons above would still pass if a component and its constant changed together, so
    // these lines pin a few facts literally: one first name, one length of two, and one closing
    // entry.
    EXPECT_EQ(G::TalvorBg::ParamNames().front(), "LayerPartsRouting");
    EXPECT_EQ(G::ModKnobBg::ParamNames().size(), 2u);
    EXPECT_EQ(T::kModulationPropertiesParams.back(), "__param_getter__");
}

} // namespace
