/*
 * Builds a view from a fixture document that offers two resolutions and a skin, and checks the
 * size, GUI scale and skin that come out. The fixture directs the process-wide resources object to
 * a temporary copy of those files and sets the folder back afterwards. One test lets the builder
 * use its own sizes and skins; another hands it a ViewResolutions whose display and skin store are
 * callbacks, so that the result does not depend on the machine.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewResolutions.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace
{

using namespace KeystrandTest;
namespace fs = std::filesystem;

/** The "resolutions" fixture (constants, the skin "night", a 50% / 100% pair) copied into
    a resources folder of its own, removed again so that later builds find no skins. */
class ViewResolutionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = MakeTempFolder("resolutions");
        fs::copy(fs::path(KEYSTRAND_TEST_FIXTURES) / "resolutions", mFolder, fs::copy_options::recursive);
        auto* resources = Corvell::Resources::GetInstance();
        // Remembered before the new path is added, since the resources object is shared by the
        // tests of the process.
        mSaved = resources->GetResourcesFolder();
        resources->AddNewResourcesPath(mFolder.string() + "/");
    }
    void TearDown() override
    {
        // The old folder is set back before the temporary one is deleted, so the resources object
        // is not left on a removed path.
        Corvell::Resources::GetInstance()->SetResourcesFolder(mSaved);
        KeystrandTest::RemoveTestPath(mFolder);
    }
    std::string ViewPath() const { return (mFolder / "gui_xml" / "view.xml").string(); }

    fs::path mFolder;
    std::string mSaved;
};

TEST_F(ViewResolutionsTest, TheBuildersOwnSizesAndSkinsReadTheSectionsAndTheSkin)
{
    ViewFixture view;
    const ViewBuildResult built = TryBuildUI(*view.mBuilder, ViewPath());
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_TRUE(built.mComplete);
    const SShared& shared = view.mBuilder->GetShared();
    EXPECT_EQ(shared.mCurrentSkinName, "night");
    EXPECT_EQ(shared.mTextConstants.at("__SKIN__"), "night");
    // Built at the root's 400 x 300 with the constant margins, then scaled with the root to
    // the chosen resolution, whichever the display allows.
    const juce::Rectangle<int> panel = view.mBuilder->FindComponent("panel")->getBounds();
    // The left margin is a fortieth of the width: 10 at 400 wide, 20 at 800. The next two checks
    // want the same margin on the opposite side, which holds at either resolution.
    EXPECT_EQ(panel.getX() * 40, view.mRoot->getWidth()) << panel.toString();
    EXPECT_EQ(panel.getRight() + panel.getX(), view.mRoot->getWidth()) << panel.toString();
    EXPECT_EQ(panel.getBottom() + panel.getY(), view.mRoot->getHeight()) << panel.toString();
}

// One display and the resolution it should lead to; an empty mArea stands for no display at all.
struct DisplayCase
{
    const char* mName;
    std::optional<ViewDisplayArea> mArea;
    int mWidth;
    int mHeight;
    float mScale;
};

TEST_F(ViewResolutionsTest, TheViewTakesTheLargestResolutionItsDisplayHolds)
{
    // The third case needs the display's scale: 500 at scale 2 counts as 1000, enough for 800 x
    // 600, whereas 500 alone would leave the small resolution.
    const std::vector<DisplayCase> cases {
        { "room for the small one", ViewDisplayArea { 500.0f, 500.0f, 1.0f }, 400, 300, 0.5f },
        { "room for both", ViewDisplayArea { 2000.0f, 2000.0f, 1.0f }, 800, 600, 1.0f },
        { "a wide display counted at its scale", ViewDisplayArea { 500.0f, 2000.0f, 2.0f }, 800, 600, 1.0f },
        { "room for none keeps the first", ViewDisplayArea { 100.0f, 100.0f, 1.0f }, 400, 300, 0.5f },
        { "no display: the largest", std::nullopt, 800, 600, 1.0f },
    };
    for (const DisplayCase& test : cases)
    {
        ViewFixture view;
        std::vector<std::string> saved;
        // The loader answers that no skin is stored, so the default of the document decides; the
        // saver records what is written back.
        ViewResolutions sizes(view.mBuilder->GetShared(),
                              SkinStore { [] { return std::optional<std::string>(); },
                                          [&](const std::string& name) { saved.push_back(name); } });
        sizes.mDisplayArea = [&](const juce::Component&) { return test.mArea; };
        sizes.GetResolutions().mDisplayScale = {};
        view.mBuilder->SetViewResolutions(&sizes);

        const ViewBuildResult built = TryBuildUI(*view.mBuilder, ViewPath());
        ASSERT_FALSE(built.Failed()) << test.mName << ": " << built.mError;
        EXPECT_EQ(view.mRoot->getWidth(), test.mWidth) << test.mName;
        EXPECT_EQ(view.mRoot->getHeight(), test.mHeight) << test.mName;
        EXPECT_FLOAT_EQ(view.mBuilder->GetShared().mGuiScale, test.mScale) << test.mName;
        // Both resolutions stay listed, whichever is chosen.
        EXPECT_EQ(sizes.GetResolutions().GetResolutions().size(), 2u) << test.mName;
        EXPECT_EQ(view.mBuilder->FindComponent("panel")->getX() * 40, test.mWidth) << test.mName;
        // The document's default skin becomes the stored choice of the main view.
        EXPECT_EQ(saved, std::vector<std::string> { "night" }) << test.mName;
        // sizes is destroyed before view, so the builder has to let go of it first.
        view.mBuilder->SetViewResolutions(nullptr);
    }
}

// The resources folder offers the skin "night", so "day" names none, and the build fails instead
// of going on without a skin.
TEST_F(ViewResolutionsTest, ASkinDefaultThatNamesNoSkinEndsTheBuild)
{
    ViewFixture view;
    const ViewBuildResult built = view.Build(R"(<rootnode><constants><string name="__SKIN__" value="day"/></constants>
                                                <components/></rootnode>)");
    EXPECT_TRUE(built.Failed());
    EXPECT_EQ(WithoutLocation(built.mError), "[UIBuilder] Default value for __SKIN__ macro is not a valid skin (day)");
}

} // namespace
