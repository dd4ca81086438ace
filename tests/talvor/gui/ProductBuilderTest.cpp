// The product's builder over small GUI files: the indirection of the top file, the product's
// tags and the children of their panels, and the error text of every way a build fails.

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "talvor/src/gui/TalvorUIBuilder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;
using Corvell::Talvor::TalvorUIBuilder;

std::string Fixture(const char* name)
{
    return std::string(KEYSTRAND_TEST_FIXTURES) + "/" + name;
}

class ProductBuilderTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Corvell::Resources::GetInstance()->AddNewResourcesPath(std::string(KEYSTRAND_TEST_FIXTURES) + "/");
    }

    ProductBuilderTest() { mRoot.setSize(400, 300); }

    SmartComponent mRoot { "root" };
    TalvorUIBuilder mBuilder { {}, &mRoot, 0 };
};

TEST_F(ProductBuilderTest, TopFileNamesTheViewAndItsConstantsReachIt)
{
    ASSERT_TRUE(mBuilder.BuildView(Fixture("top_ok.xml"))) << mBuilder.GetLastErrorMessage();
    SmartComponent* strip = mBuilder.FindComponent("Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getWidth(), 200);
    EXPECT_NE(mBuilder.FindComponent("Bg"), nullptr);
    EXPECT_NE(mBuilder.FindComponent("Selector"), nullptr);
}

// The strip builds its node's children itself, the organizer leaves them to the builder: either
// way each child is built once, under its node's component.
TEST_F(ProductBuilderTest, EveryPanelHoldsTheChildrenOfItsNode)
{
    ASSERT_TRUE(mBuilder.BuildView(Fixture("top_ok.xml"))) << mBuilder.GetLastErrorMessage();
    for (const char* panel : { "Strip", "Organizer" })
    {
        SmartComponent* child = mBuilder.FindComponent(std::string(panel) + " Child");
        ASSERT_NE(child, nullptr) << panel;
        EXPECT_EQ(child->getParentComponent(), mBuilder.FindComponent(panel)) << panel;
    }
}

TEST_F(ProductBuilderTest, InternalComponentLoadsTheEnginesSoundDesignPanelFile)
{
    ASSERT_TRUE(mBuilder.BuildView(Fixture("top_internal.xml"))) << mBuilder.GetLastErrorMessage();
    SmartComponent* panel = mBuilder.FindComponent("Engine Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(mBuilder.FindComponent("Host")->isParentOf(panel));
}

// GUI XML names the view file and, through a constant, the engine's panel file: a name is
// folded before it is looked up, and one that leaves the resource folder is never read, even
// when it leads back to an existing file.
TEST_F(ProductBuilderTest, GuiFileNamesAreFoldedAndNeverLeaveTheResourceFolder)
{
    struct Case
    {
        const char* mFile;
        const char* mBuiltTitle;
        bool mBuilds;
        const char* mLoggedError;
    };
    const Case cases[] = {
        { "top_view_folded.xml", "Strip", true, nullptr },
        { "top_view_outside.xml", "Strip", false,
          "GUI file refused, outside the resource folders: gui_xml/../../fixtures/gui_xml/product_tags.xml" },
        { "top_internal_outside.xml", "Engine Panel", false,
          "Read xmlfilecomponent refused: gui_xml/../.bin/engine_x/../../../fixtures/.bin/engine_sd.xml" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mFile);
        KeystrandTest::LogCapture log({ "gui error" });
        SmartComponent root("root");
        root.setSize(400, 300);
        TalvorUIBuilder builder({}, &root, 0);
        EXPECT_EQ(builder.BuildView(Fixture(c.mFile)), c.mBuilds) << builder.GetLastErrorMessage();
        EXPECT_EQ(builder.FindComponent(c.mBuiltTitle) != nullptr, c.mBuilds);
        if (c.mLoggedError != nullptr)
        {
            EXPECT_TRUE(log.HasLine("gui", "error", c.mLoggedError)) << log.AllLines();
        }
    }
}

TEST_F(ProductBuilderTest, EveryFailureBecomesTheErrorText)
{
    struct Case
    {
        const char* mFile;
        const char* mError;
    };
    const Case cases[] = {
        { "absent_top.xml", "[XML] File not existing" },
        { "top_broken.xml", "Node (rootnode) required not defined" },
        { "top_no_root.xml", "Node (rootnode) required not defined" },
        { "top_no_xmlfile.xml", "Node (xmlfile) required not defined" },
        { "top_missing_view.xml", "Node (rootnode) required not defined" },
        { "top_unknown_skin.xml", "Default value for __SKIN__ macro is not a valid skin (nosuch)" },
        { "top_unknown_tag.xml", "Node not existing nosuchwidget title = Mystery" },
        { "top_no_title.xml", "talvor-kbd: Attribute (title) required not defined" },
    };
    for (const Case& c : cases)
    {
        SmartComponent root("root");
        root.setSize(400, 300);
        TalvorUIBuilder builder({}, &root, 0);
        EXPECT_FALSE(builder.BuildView(Fixture(c.mFile))) << c.mFile;
        EXPECT_NE(builder.GetLastErrorMessage().find(c.mError), std::string::npos)
            << c.mFile << ": " << builder.GetLastErrorMessage();
    }
}

} // namespace
