// The shell's builder hands each view its own instance's samples manager: the sample widgets
// of two plug-in instances in one process never see each other's manager or sample root.

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/SampleBrowser/NewSampleBrowser.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/Samples/StubSamplesManager.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::GetSampleWidgetsManager;
using Corvell::JuceCorvellLib::ISamplesManager;
using Corvell::JuceCorvellLib::NewSampleBrowser;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

/** One instance's view: its own builder whose context names `manager`. */
struct InstanceView
{
    explicit InstanceView(ISamplesManager** manager)
    {
        root.setSize(200, 100);
        JucedUIBuilderContext context;
        context.mSamplesManager = [manager] { return *manager; };
        builder = std::make_unique<JucedUIBuilder>(std::move(context), &root, 0);
    }

    SmartComponent root {"root"};
    std::unique_ptr<JucedUIBuilder> builder;
};

class JucedUISampleWidgetsTest : public testing::Test
{
protected:
    /** A view file of one plain component titled `title` (titles are unique in a view). */
    std::string ViewFile(const std::string& title) const
    {
        const std::string path = (mFolder / (title + ".xml")).string();
        std::ofstream(path) << R"(<rootnode><components><smartcomponent title=")" << title
                            << R"(" x="0" y="0" w="1" h="1"/></components></rootnode>)";
        return path;
    }

    /** The browser's creator as the view's build runs it, on the view's shared state. */
    static std::string BrowserRoot(JucedUIBuilder& builder)
    {
        const auto document = xml_tools::ParseString(R"(<newsamplebrowser title="B" default-bank="Factory" )"
                                                     R"(default-sample="Grand" default-user-bank="Mine"/>)",
                                                     false);
        const auto browser = NewSampleBrowser::Create(*document->mRoot, "B", builder.GetShared());
        return dynamic_cast<NewSampleBrowser&>(*browser).GetSettings().samplesRoot;
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("juced-sample-widgets");
    KeystrandTest::RootedSamplesManager mFirst {(mFolder / "first").string()};
    KeystrandTest::RootedSamplesManager mSecond {(mFolder / "second").string()};
};

TEST_F(JucedUISampleWidgetsTest, EachInstancesViewFindsItsOwnManagerAndRoot)
{
    ISamplesManager* first = &mFirst;
    ISamplesManager* second = &mSecond;
    InstanceView one(&first);
    InstanceView two(&second);
    ASSERT_TRUE(one.builder->BuildView(ViewFile("a"))) << one.builder->GetLastErrorMessage();
    ASSERT_TRUE(two.builder->BuildView(ViewFile("a"))) << two.builder->GetLastErrorMessage();

    EXPECT_EQ(GetSampleWidgetsManager(one.builder->GetShared()), &mFirst);
    EXPECT_EQ(GetSampleWidgetsManager(two.builder->GetShared()), &mSecond);
    EXPECT_EQ(BrowserRoot(*one.builder), mFirst.GetUserFolder());
    EXPECT_EQ(BrowserRoot(*two.builder), mSecond.GetUserFolder());
}

TEST_F(JucedUISampleWidgetsTest, ABuildWithoutAManagerForgetsTheLastOne)
{
    ISamplesManager* manager = &mFirst;
    InstanceView view(&manager);
    ASSERT_TRUE(view.builder->BuildView(ViewFile("a"))) << view.builder->GetLastErrorMessage();
    ASSERT_EQ(GetSampleWidgetsManager(view.builder->GetShared()), &mFirst);

    // The slot's actions were reloaded without a samples manager: a browser has no root.
    manager = nullptr;
    ASSERT_TRUE(view.builder->BuildView(ViewFile("b"))) << view.builder->GetLastErrorMessage();
    EXPECT_EQ(GetSampleWidgetsManager(view.builder->GetShared()), nullptr);
    try
    {
        BrowserRoot(*view.builder);
        ADD_FAILURE() << "a browser without a root was created";
    }
    catch (const Corvell::CException& error)
    {
        EXPECT_NE(std::string(error.what()).find("sample root folder not defined."), std::string::npos) << error.what();
    }
}

} // namespace
