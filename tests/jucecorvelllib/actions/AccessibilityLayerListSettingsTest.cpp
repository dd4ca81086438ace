// What an accessibility layer hands to a list component of the preset browser: its arrow-key
// navigation and the end of its entries' accessibility titles.

#include "tests/jucecorvelllib/PresetBrowser/RequiredFilterPanels.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;

/** A plain component that is also a browser list. */
class LayerList : public SmartComponent, public SilentFilterPanel
{
public:
    // Both bases take the title: the component is found by it in the view, and the panel needs its
    // own.
    explicit LayerList(const std::string& title) : SmartComponent(title), SilentFilterPanel(title) {}
};

class ListBuilder : public ActionsBuilder
{
public:
    using ActionsBuilder::ActionsBuilder;

    // Adds one element name to those the builder knows and leaves the rest to the base class.
    std::unique_ptr<SmartComponent> CreateProductComponent(const XmlNode& element, const std::string& title,
                                                           bool& buildChildren) override
    {
        // The view is built with an explicit length because a rapidxml name need not end in a null
        // character.
        if (std::string_view(element.name(), element.name_size()) == "test-list")
            return std::make_unique<LayerList>(title);
        return ActionsBuilder::CreateProductComponent(element, title, buildChildren);
    }
};

TEST(AccessibilityLayerListSettingsTest, AListTakesItsSettingsAndOtherComponentsIgnoreThem)
{
    struct Row
    {
        const char* what;
        const char* attributes;
        bool arrowKeys;
        const char* titleEnd;
    };
    // The flag is accepted as a word or as a number. Without the attributes the list has no
    // arrow-key navigation and an empty title end.
    const Row rows[] = {
        {"both given", R"(simplefilled-arrow-keys-navigation="true" simplefilled-accessibility-title-end=", filter")",
         true, ", filter"},
        {"a numeric flag", R"(simplefilled-arrow-keys-navigation="1")", true, ""},
        {"neither", "", false, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        BasicActionsView<TestParameterModel, ListBuilder> view;
        const std::string settings = row.attributes;
        // The first text holds the components and the second the actions; the layer in the second
        // refers to the components by title.
        const ViewBuildResult built = view.Build(
            R"(<test-list title="l" x="0" y="0" w="10" h="10"/><smartcomponent title="a" x="0" y="0" w="10" h="10"/>)",
            R"(<accessibilitylayer title="Main Layer"><smartcomponent title="l" )" + settings
                + R"(/><smartcomponent title="a" simplefilled-arrow-keys-navigation="not a flag"/></accessibilitylayer>)");
        // The plain component "a" carries a flag value that cannot be read as one. The build still
        // succeeds, so the setting is not even parsed for a component that is no list.
        ASSERT_FALSE(built.Failed()) << built.mError;
        const auto& list = view.Find<LayerList>("l");
        EXPECT_EQ(list.HasArrowKeysNavigation(), row.arrowKeys);
        EXPECT_EQ(list.GetAccessibilityTitleEnd(), row.titleEnd);
    }
}

} // namespace
