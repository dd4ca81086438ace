// The product's builder over small GUI files: the indirection of the top file, the product's
// tags and which of them build their own children, and the error text of every way a build
// fails.

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "talvor/src/gui/TalvorUIBuilder.h"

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

TEST_F(ProductBuilderTest, WidgetsThatBuildTheirOwnChildrenGetNoneFromTheBuilder)
{
    ASSERT_TRUE(mBuilder.BuildView(Fixture("top_ok.xml"))) << mBuilder.GetLastErrorMessage();
    EXPECT_EQ(mBuilder.FindComponent("Strip Child"), nullptr);
    EXPECT_NE(mBuilder.FindComponent("Organizer Child"), nullptr);
}

TEST_F(ProductBuilderTest, InternalComponentLoadsTheEnginesSoundDesignPanelFile)
{
    ASSERT_TRUE(mBuilder.BuildView(Fixture("top_internal.xml"))) << mBuilder.GetLastErrorMessage();
    SmartComponent* panel = mBuilder.FindComponent("Engine Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(mBuilder.FindComponent("Host")->isParentOf(panel));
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
