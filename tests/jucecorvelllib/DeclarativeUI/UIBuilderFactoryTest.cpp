/*
 * Checks which class the builder picks for a tag, and for which tags it leaves the nested elements
 * alone. The first two tests write a small view file, build it and look at the component
 * registered under the title; the builder index, 1 for a slot view and 0 for the main view,
 * decides the outcome. The last test reads the tag table directly and builds nothing.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <typeinfo>

namespace KeystrandTest
{
namespace
{

/** A wrapper builder that brings its own preset toolbar. */
class ToolbarOfferingBuilder : public TestBuilder
{
public:
    using TestBuilder::TestBuilder;

    // Adds nothing to its base; being a type of its own is what lets the test tell whose toolbar
    // was built.
    class OfferedToolbar : public SmartComponent
    {
    public:
        using SmartComponent::SmartComponent;
    };

    std::unique_ptr<SmartComponent> CreateComponent(const XmlNode& element, const std::string& title) override
    {
        // The name is compared by its stated length, not up to a terminator.
        if (std::string_view(element.name(), element.name_size()) == "browser_toolbar_preset")
            return std::make_unique<OfferedToolbar>(title);
        return TestBuilder::CreateComponent(element, title);
    }
};

std::string View(const std::string& components)
{
    const auto path = MakeTempFolder("uibuilderfactory") / "view.xml";
    WriteFile(path, R"(<rootnode><components x="0" y="0" w="400" h="300">)" + components + "</components></rootnode>");
    return path.string();
}

std::string WithChild(const std::string& tag, const std::string& title)
{
    // The child's title is derived from the parent's: "P" yields a nested smartcomponent titled
    // "PChild", which a test can then look up to see whether children were built.
    return "<" + tag + " title=\"" + title + R"(" x="0" y="0" w="100" h="50"><smartcomponent title=")" + title
           + R"(Child" x="0" y="0" w="10" h="10"/></)" + tag + ">";
}

TEST(UIBuilderFactoryTest, ASlotViewHoldsPlainComponentsForTheMainViewsPanels)
{
    // Declared first so that JUCE is still running when the components below are destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        const char* tag;
        const char* instrument;
    };
    const Case cases[] = {
        {"presetbrowser", "Other"},
        {"preset-viewer", "Other"},
        {"toolbar_midiconfig", "Other"},
        {"preset-save-popup", "Brevik"},
    };
    for (const Case& c : cases)
    {
        // Names the tag in any failure message, since the cases share the same checks.
        SCOPED_TRACE(c.tag);
        SmartComponent root("root");
        root.setSize(400, 300);
        TestBuilder builder(&root, 1);
        const ViewBuildResult built = TryBuildUI(builder, View(WithChild(c.tag, "P")), c.instrument);
        ASSERT_FALSE(built.Failed()) << built.mError;
        SmartComponent* panel = builder.FindComponent("P");
        ASSERT_NE(panel, nullptr);
        // typeid demands exactly SmartComponent, where a dynamic_cast would also accept a real
        // browser or toolbar derived from it.
        EXPECT_EQ(typeid(*panel), typeid(SmartComponent));
        EXPECT_EQ(builder.FindComponent("PChild"), nullptr) << "no children are built";
    }
}

TEST(UIBuilderFactoryTest, TheMainViewOffersThePresetToolbarToItsWrapperFirst)
{
    juce::ScopedJuceInitialiser_GUI gui;
    SmartComponent root("root");
    root.setSize(400, 300);
    ToolbarOfferingBuilder builder(&root, 0);
    const ViewBuildResult built = TryBuildUI(builder, View(WithChild("browser_toolbar_preset", "T")));
    ASSERT_FALSE(built.Failed()) << built.mError;
    // The cast fails for a toolbar made by the library as well as for a missing one, so it proves
    // that the override was asked and its result used.
    EXPECT_NE(dynamic_cast<ToolbarOfferingBuilder::OfferedToolbar*>(builder.FindComponent("T")), nullptr);
}

TEST(UIBuilderFactoryTest, EditorsThatReadTheirElementGetNoChildrenBuiltIntoThem)
{
    for (const char* tag : {"envelopeeditor", "modulation-curve", "knob", "fader", "double_knob", "double_fader",
                            "hoverable_knob", "opengl_knob", "softvumeter", "multibandeq", "varo_file_browser",
                            "tuto-list", "tuto_text_display", "tuto_zones_selection"})
    {
        const ComponentTag* row = FindComponentTag(tag);
        // A tag missing from the table stops the test here, before the row is dereferenced.
        ASSERT_NE(row, nullptr) << tag;
        EXPECT_FALSE(row->mBuildChildren) << tag;
    }
}

} // namespace
} // namespace KeystrandTest
