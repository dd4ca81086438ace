// The about panel built from XML: the four product texts in its children (a text the XML sets
// stays), the options it opens with, and the clicks that close it.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/windows/AboutPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::AboutPanel;
using Corvell::JuceCorvellLib::ATopLevelComponent;

class AboutPanelTest : public testing::Test
{
protected:
    // The view needs a size before the panel is built and opened inside it.
    AboutPanelTest() { mRoot.setSize(400, 320); }

    // Writes a view with a single about panel and builds it into the shared root. The strings are
    // pasted in unescaped, so they have to be valid XML, and the attributes must not repeat title,
    // x, y, w or h. A test that builds more than once needs a new title each time, since earlier
    // panels stay in the builder.
    ViewBuildResult Build(const std::string& children, const std::string& attributes = "",
                          const std::string& title = "About")
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components><aboutpanel title=\"" + title + R"(" x="0" y="0" w="200" h="100" )"
                      + attributes + ">" + children + "</aboutpanel></components></rootnode>");
        return TryBuildUI(mBuilder, path.string());
    }

    AboutPanel& Panel(const std::string& title = "About") { return FindBuilt<AboutPanel>(mBuilder, title); }
    // Finds a component by title at any depth; the labels inside "Box" are reached this way.
    SmartComponent& Child(const std::string& title) { return FindBuilt<SmartComponent>(mBuilder, title); }

    // JUCE starts first and stops last. mRoot stands before mBuilder because the builder keeps
    // working with its address.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("aboutpanel");
    ViewComp mRoot {"View"};
    TestBuilder mBuilder {&mRoot, 0, nullptr};
};

TEST_F(AboutPanelTest, FillsTheEmptyInformationChildrenAndKeepsTextsFromTheXml)
{
    // One label is a direct child and three sit one level deeper in a plain component, so the
    // panel has to fill its texts through nested children as well.
    ASSERT_FALSE(Build(R"(<label title="About_Version" x="0" y="0" w="50" h="10"/>
        <smartcomponent title="Box" x="0" y="10" w="100" h="50">
          <label title="About_Name" text="My Piano" x="0" y="0" w="50" h="10"/>
          <label title="About_BuildArch" x="0" y="10" w="50" h="10"/>
          <label title="About_BuildTime" x="0" y="20" w="50" h="10"/>
        </smartcomponent>)")
                     .Failed());
    EXPECT_EQ(Child("About_Version").GetText(), "1.7.1.5024");
    EXPECT_EQ(Child("About_Name").GetText(), "My Piano") << "the XML's own text stays";
    EXPECT_EQ(Child("About_BuildArch").GetText(), "(x86_64)");
    const std::string time = Child("About_BuildTime").GetText();
    // The time ends with the same number as the version's last part. A one-digit day has a space
    // in its first place, which the class [ 0-9] allows.
    EXPECT_TRUE(std::regex_match(time, std::regex(R"([A-Z][a-z]{2} [ 0-9]\d \d{4}-\d\d:\d\d:\d\d_5024)"))) << time;
}

TEST_F(AboutPanelTest, TheBuildersAboutBoxOpensThePanelTitledAboutPanelOnly)
{
    // One capture serves both rows and its count adds up, so the order matters: the row that opens
    // expects no message yet, the second row the first one.
    LogCapture log({"gui error"});
    const struct
    {
        const char* tag;
        bool opens;
    } cases[] = { { "aboutpanel", true }, { "smartcomponent", false } };
    for (const auto& c : cases)
    {
        // A fresh root and builder for each row, because both rows use the title "AboutPanel".
        ViewComp root {"View"};
        root.setSize(400, 320);
        TestBuilder builder {&root, 0, nullptr};
        const auto path = mFolder / (std::string(c.tag) + ".xml");
        WriteFile(path, std::string("<rootnode><components><") + c.tag
                            + R"( title="AboutPanel" x="0" y="0" w="200" h="100"/></components></rootnode>)");
        ASSERT_FALSE(TryBuildUI(builder, path.string()).Failed()) << c.tag;
        auto& panel = FindBuilt<SmartComponent>(builder, "AboutPanel");
        // Closes it first, so a visible panel afterwards can only be the work of OpenAboutBox. In
        // the second row the title matches but the type does not, and the component stays hidden.
        panel.CloseComponent();
        builder.OpenAboutBox();
        EXPECT_EQ(panel.isVisible(), c.opens) << c.tag;
        EXPECT_EQ(log.Count("[OpenAboutBox] No component called AboutPanel"), c.opens ? 0u : 1u) << log.AllLines();
    }
}

TEST_F(AboutPanelTest, TheNameChildGetsTheProductNameWhenEmpty)
{
    // Counterpart to the text that stays: without a text attribute the label is filled.
    ASSERT_FALSE(Build(R"(<label title="About_Name" x="0" y="0" w="50" h="10"/>)").Failed());
    EXPECT_EQ(Child("About_Name").GetText(), "Keystrand");
}

TEST_F(AboutPanelTest, OpensWithAllFourOptionsUnlessTheXmlChangesThem)
{
    struct Case
    {
        const char* mAttributes;
        std::uint8_t mFlags;
    };
    // The whole flag byte is compared, so an unexpected extra option fails too. The second row
    // switches two options off and the other two have to survive.
    const Case cases[] {
        { "", ATopLevelComponent::kCloseOnClick | ATopLevelComponent::kCloseOnEscape
                  | ATopLevelComponent::kDarkeningParent | ATopLevelComponent::kCenterOnOpening },
        { R"(close-on-escape="0" darkening-parent="0")",
          ATopLevelComponent::kCloseOnClick | ATopLevelComponent::kCenterOnOpening },
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // All rows build into the same root, so each panel gets its own title, "About1" and
        // "About2".
        const std::string title = "About" + std::to_string(++n);
        const auto built = Build("", c.mAttributes, title);
        ASSERT_FALSE(built.Failed()) << c.mAttributes << ": " << built.mError;
        EXPECT_EQ(Panel(title).GetTopLevelFlags(), c.mFlags) << c.mAttributes;
    }
}

TEST_F(AboutPanelTest, AClickOnEitherContentClosesIt)
{
    // The scrollable part is looked for inside the content, and "Other" is a direct child whose
    // title means nothing to the panel.
    ASSERT_FALSE(Build(R"(<smartcomponent title="AboutPanel_Content" x="0" y="0" w="100" h="50">
          <smartcomponent title="AboutPanel_ScrollableContent" x="0" y="0" w="50" h="20"/>
        </smartcomponent>
        <smartcomponent title="Other" x="100" y="0" w="50" h="50"/>)")
                     .Failed());
    AboutPanel& panel = Panel();
    SmartComponent& content = Child("AboutPanel_Content");
    SmartComponent& scrollable = Child("AboutPanel_ScrollableContent");
    EXPECT_EQ(panel.GetContent(), &content);
    EXPECT_EQ(panel.GetScrollableContent(), &scrollable);

    for (SmartComponent* clicked : { &content, &scrollable })
    {
        // The click of the previous pass closed the panel, so it has to be opened again for each
        // pass.
        panel.OpenComponent();
        ASSERT_TRUE(panel.isVisible());
        clicked->mouseDown(MouseAt(*clicked, 2, 2));
        clicked->mouseUp(MouseAt(*clicked, 2, 2));
        EXPECT_FALSE(panel.isVisible()) << clicked->getName();
    }

    SmartComponent& other = Child("Other");
    // Opened once more, because the loop left it closed and the check below would otherwise prove
    // nothing.
    panel.OpenComponent();
    other.mouseDown(MouseAt(other, 2, 2));
    other.mouseUp(MouseAt(other, 2, 2));
    EXPECT_TRUE(panel.isVisible()) << "a child it does not listen to";
}

TEST_F(AboutPanelTest, TheContentIsLookedUpAmongTheDirectChildrenOnly)
{
    ASSERT_FALSE(Build(R"(<smartcomponent title="Box" x="0" y="0" w="100" h="50">
          <smartcomponent title="AboutPanel_Content" x="0" y="0" w="50" h="20"/>
        </smartcomponent>)")
                     .Failed());
    EXPECT_EQ(Panel().GetContent(), nullptr) << "looked up among the direct children only";
    // A component with the right title in the wrong place gets no listener either, so a click on
    // it does not reach the panel.
    EXPECT_TRUE(Child("AboutPanel_Content").GetListeners().empty());
}

} // namespace
