/*
 * Checks two filter-list widgets, one whose entries are images and one that sets an image above
 * each entry's text, by building them from XML and reading back the entries' sizes and images.
 * Each test writes a small view file into a temporary folder, lets the builder turn it into
 * components under a fixed 600 by 600 root, and reads the result. The last test also ties a list
 * and a filter controller to each other, because the images above the text are found only with a
 * controller set.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledIcon.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledWithImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

class FilterListVariantsTest : public testing::Test
{
protected:
    FilterListVariantsTest() { mRoot.setSize(600, 600); }

    // Throws when the build fails or the tag made another type. GoogleTest reports that as a
    // failure of the running test, so callers may use the reference without a check.
    template <typename T>
    T& BuildList(const std::string& tag, const std::string& attributes)
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components x=\"0\" y=\"0\" w=\"600\" h=\"600\"><" + tag
                            + " title=\"L\" x=\"0\" y=\"0\" " + attributes + "/></components></rootnode>");
        const auto built = TryBuildUI(mBuilder, path.string());
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto* found = dynamic_cast<T*>(mBuilder.FindComponent("L"));
        if (found == nullptr)
            throw std::runtime_error("no list of the tag " + tag);
        return *found;
    }

    // The stream closes on return, so the file is complete before a list reads it. `name` may hold
    // a subfolder, which has to exist already.
    std::string WritePng(const std::string& name, int width, int height)
    {
        const auto path = mFolder / name;
        juce::Image image(juce::Image::ARGB, width, height, true);
        juce::PNGImageFormat png;
        juce::FileOutputStream out(juce::File(path.string()));
        if (!out.openedOk() || !png.writeImageToStream(image, out))
            throw std::runtime_error("cannot write " + path.string());
        return path.string();
    }

    // Members are built in this order and destroyed in reverse: JUCE must be up before the first
    // component exists and go down after the last one, and the builder holds a pointer to the
    // root.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("filtervariants");
    ViewComp mRoot {"View"};
    BasicUIBuilder mBuilder {&mRoot};
};

//==============================================================================
// Icons

TEST_F(FilterListVariantsTest, IconEntriesTakeTheirImagesAspectRatio)
{
    const std::string wide = WritePng("wide.png", 200, 100);
    const std::string broken = (mFolder / "broken.png").string();
    std::ofstream(broken).put('x'); // a file, but no image
    auto& list = BuildList<SmartFilledIcon>("smartfilledicon", "w=\"600\" h=\"10\" item-h=\"40\" padding=\"5\"");
    // One entry for each outcome: a readable image, a file that does not decode, and a path that
    // does not exist.
    list.SetEntries({wide, broken, (mFolder / "missing.png").string()}, 0, true);

    const EditableButton& image = *list.GetEntry(0);
    EXPECT_EQ(image.getHeight(), 40);
    // The height is fixed by item-h and the width follows the image: 40 * 200 / 100 = 80.
    EXPECT_EQ(image.getWidth(), 80);
    EXPECT_TRUE(image.HasNamedImage("bg-image"));
    // An image without pixels gives the width 0 instead of a division by zero.
    EXPECT_EQ(list.GetEntry(1)->getWidth(), 0);
    // A name that is no existing path shows no image and keeps its layout width.
    const EditableButton& missing = *list.GetEntry(2);
    EXPECT_FALSE(missing.HasNamedImage("bg-image"));
    EXPECT_GE(missing.getWidth(), 80);
}

//==============================================================================
// Images above the text

TEST_F(FilterListVariantsTest, ImageSettingsComeFromTheNode)
{
    auto& list = BuildList<SmartFilledWithImage>(
        "smartfilledwithimage", "w=\"120\" h=\"10\" item-h=\"150\" image-top-padding=\"7\" image-corner=\"3\"");
    // The node does not give this padding, so 15 is the default; the next two values come from its
    // attributes.
    EXPECT_EQ(list.GetImageSettings().mHorizontalPadding, 15);
    EXPECT_EQ(list.GetImageSettings().mTopPadding, 7);
    EXPECT_EQ(list.GetImageSettings().mCorner, 3);
    EXPECT_EQ(list.GetAccessibilityTitleEnd(), SmartFilledWithImage::kTabHint);
    EXPECT_FALSE(list.HasArrowKeysNavigation());
}

TEST_F(FilterListVariantsTest, ImagesSitSquareAboveTheTextThroughTheController)
{
    std::filesystem::create_directories(mFolder / "banks");
    WritePng("banks/Bass.png", 8, 8);
    auto& list = BuildList<SmartFilledWithImage>(
        "smartfilledwithimage",
        "w=\"120\" h=\"10\" item-h=\"150\" elem-by-row=\"1\" image-path=\"" + (mFolder / "banks").string() + "/\"");

    // Without a controller there is no image lookup.
    list.SetEntries({"Bass"}, 0, true);
    EXPECT_EQ(list.GetEntryImageChild(0), nullptr);

    PresetBrowserController browser;
    SmartFilledController& banks = browser.GetFilterLists().artists;
    banks.SetMatchingNames({"Bass"});
    // The link has two halves: the list asks the controller for images, and the controller reaches
    // the list as its listener. The entries are then set again, since the first fill ran without
    // either.
    list.SetFilterController(&banks);
    banks.AddListener(&list);
    list.SetEntries({"Bass"}, 0, true);
    auto* image = list.GetEntryImageChild(0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getName(), "L image Bass");
    EXPECT_EQ(list.GetEntry(0)->getWidth(), 120);
    // The horizontal padding of 15 on both sides leaves 120 - 2 * 15 = 90, and the height takes
    // the same 90 to stay square.
    EXPECT_EQ(image->getBounds(), juce::Rectangle<int>(15, 15, 90, 90));
    EXPECT_TRUE(image->isVisible());
    EXPECT_NE(image->GetBackgroundImagePath().find("Bass.png"), std::string::npos);
    // The controller dies with `browser` at the end of this test while the list lives on in the
    // fixture, so both halves of the link are cut first.
    banks.RemoveAllListeners();
    list.SetFilterController(nullptr);
}

} // namespace
