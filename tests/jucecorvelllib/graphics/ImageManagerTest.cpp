/*
 * Tests how pictures, fonts and colours are found, loaded and kept, with files written to
 * temporary folders. Strip files are first tested alone, in memory and on disk, and then through
 * the image manager, which also resolves placeholders and caches pictures. The resource folder and
 * the managers are shared by the whole process, so tests that change the folder restore it and
 * destroy the managers whose state would carry over. The last tests draw and create drawables on
 * top of the image manager.
 */
#include "DrawableTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/CaseChecker.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/graphics/DrawableImage.h"
#include "jucecorvelllib/src/graphics/ImageStripFile.h"

#include "basictools/resources/Resources.h"
#include "tests/support/TestEnvironment.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
namespace fs = std::filesystem;

// The default size is not square, so a mix-up of width and height would show. The software image
// type keeps the pixels in memory, where they can be read directly.
juce::Image SolidImage(juce::Colour colour, int w = 4, int h = 3)
{
    juce::Image image(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    image.clear(image.getBounds(), colour);
    return image;
}

void WritePng(const fs::path& path, const juce::Image& image)
{
    fs::create_directories(path.parent_path());
    juce::File file(path.string());
    juce::FileOutputStream out(file);
    // The stream opens an existing file at its end, so going back to the start and truncating
    // makes this replace the file and not append to it.
    out.setPosition(0);
    out.truncate();
    // A fatal assertion leaves just this helper, not the calling test, and it requires the
    // function to return void.
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
}

void WriteBytes(const fs::path& path, const juce::MemoryBlock& block)
{
    // The size is passed along because the data may contain zero bytes, which would end a plain C
    // string early.
    WriteFile(path, std::string(static_cast<const char*>(block.getData()), block.getSize()));
}

TEST(CaseCheckerTest, FindsWrongLetterCaseAndMissingComponents)
{
    const fs::path root = MakeTempFolder("case");
    WriteFile(root / "Images" / "knob.png", "x");
    CaseChecker checker;
    checker.CheckCase((root / "images" / "KNOB.png").string()); // off: nothing checked
    checker.SetEnabled(true);
    checker.CheckCase((root / "Images" / "knob.png").string());
    // Backslashes are taken as separators, so paths written in the Windows style can be checked
    // too.
    checker.CheckCase((root.string() + "\\Images\\knob.png"));
    // The message quotes the path only as far as the first component with the wrong case, followed
    // by the name found on disk.
    EXPECT_EQ(ThrownText([&] { checker.CheckCase((root / "images" / "knob.png").string()); }),
              "Path " + (root / "images").string() + " doesn't have the right case: expected Images");
    // A component that does not exist in any letter case gets a different message, with the full
    // path.
    EXPECT_EQ(ThrownText([&] { checker.CheckCase((root / "Images" / "gone.png").string()); }),
              "Internal error: path doesn't exist: " + (root / "Images" / "gone.png").string());
}

TEST(AColourNamedTest, DefaultsAndUnknownNames)
{
    AColour* colours = AColour::GetInstance();
    // An unknown name gives opaque red and no error.
    EXPECT_EQ(colours->GetColour("nothing-of-that-name"), 0xFFFF0000u);
    colours->SetColour("popupmenu-bg", 0xFF010203u);
    EXPECT_EQ(colours->GetColour("popupmenu-bg"), 0xFF010203u);
    // Destroying the instance drops the colours set on it, so the new one starts from its defaults
    // and the override cannot reach later tests.
    AColour::DestroyInstance();
    EXPECT_NE(AColour::GetInstance()->GetColour("popupmenu-bg"), 0xFF010203u);
}

TEST(AFontTest, PlaceholdersResolveWithoutAFileOrALogLine)
{
    // Starts capturing before the first request, so a line logged while the placeholder is
    // resolved would be counted.
    LogCapture log({"gui info", "resources info"});
    AFont* fonts = AFont::GetInstance();
    const juce::Font sans = fonts->GetFont("<Sans-Serif>");
    EXPECT_EQ(fonts->GetFontName(sans), "<Sans-Serif>");
    EXPECT_EQ(fonts->GetFont("<Sans-Serif>"), sans);
    EXPECT_EQ(log.Count("<Sans-Serif>"), 0u) << log.AllLines();
}

// A GUI file naming a face the system and the bundle lack still builds its view.
TEST(AFontTest, AMissingFaceIsTheDefaultFontToldOnceAndLookedForAgain)
{
    // Each missing name is reported once per instance, so the line counts below need a fresh one.
    AFont::DestroyInstance();
    AFont* fonts = AFont::GetInstance();
    LogCapture log({"gui info"});
    for (const char* name : {"NoSuchFace-Regular.ttf", "No Such Family"})
    {
        SCOPED_TRACE(name);
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            // GetFont always hands out something to draw with, here the default font, whereas
            // FindFont tells the caller that nothing was found. Asking both in three rounds also
            // shows that repeated requests add no log lines.
            const juce::Font font = fonts->GetFont(name);
            EXPECT_EQ(font, juce::Font(14.0f));
            EXPECT_EQ(fonts->GetFontName(font), "<Sans-Serif>") << "the stand-in is not reported under the name";
            EXPECT_FALSE(fonts->FindFont(name).has_value());
        }
        EXPECT_TRUE(log.HasLine("gui", "error", std::string("Font ") + name)) << log.AllLines();
        EXPECT_EQ(log.Count(std::string("Font ") + name), 2u) << "one info and one error line, whatever the requests"
                                                              << log.AllLines();
    }

    const fs::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(dejavu))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const fs::path root = MakeTempFolder("fontlater");
    fs::create_directories(root / "fonts");
    fs::copy_file(dejavu, root / "fonts" / "NoSuchFace-Regular.ttf");
    auto* resources = Corvell::Resources::GetInstance();
    // The resource folder is global. It is saved here and put back before the fatal check below,
    // which could otherwise leave the test with the temporary folder still set.
    const std::string saved = resources->GetResourcesFolder();
    resources->AddNewResourcesPath(root.string() + "/");
    // The same name failed above in the same instance, so a failed search must not be remembered
    // as final.
    const std::optional<juce::Font> found = fonts->FindFont("NoSuchFace-Regular.ttf");
    resources->SetResourcesFolder(saved);
    ASSERT_TRUE(found.has_value()) << "a file put in a resource folder later is found";
    EXPECT_EQ(fonts->GetFontName(*found), "NoSuchFace-Regular.ttf");
    AFont::DestroyInstance();
}

TEST(AFontTest, FontFileFromTheResourcesFontsFolderIsReportedByItsFileName)
{
    const fs::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(dejavu))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const fs::path root = MakeTempFolder("fontres");
    fs::create_directories(root / "fonts");
    // Copied under another name, so the check below can tell the file name from the family name
    // stored inside the font.
    fs::copy_file(dejavu, root / "fonts" / "Mine.ttf");
    auto* resources = Corvell::Resources::GetInstance();
    const std::string saved = resources->GetResourcesFolder();
    resources->AddNewResourcesPath(root.string() + "/");
    const juce::Font font = AFont::GetInstance()->GetFont("Mine.ttf");
    // The folder is needed only while the font is loaded; its file name is still known afterwards.
    resources->SetResourcesFolder(saved);
    EXPECT_EQ(AFont::GetInstance()->GetFontName(font), "Mine.ttf");
    // A font that was not loaded from a file reports its family name.
    EXPECT_EQ(AFont::GetInstance()->GetFontName(juce::Font("Some Family", 12.0f, 0)), "Some Family");
}

TEST(ImageStripFileTest, WrittenStripsReadBack)
{
    const std::vector<juce::Image> frames = {SolidImage(juce::Colours::red), SolidImage(juce::Colours::green),
                                             SolidImage(juce::Colours::blue)};
    const juce::MemoryBlock file = ImageStripFile::Write(frames);
    std::vector<juce::Image> read;
    std::string error;
    ASSERT_TRUE(ImageStripFile::Read(file.getData(), file.getSize(), read, error)) << error;
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].getPixelAt(2, 1), juce::Colours::green);
    EXPECT_EQ(read[2].getWidth(), 4);
    // All frames of a strip share one size, so a mix of 4x3 and 5x5 is refused, as is an empty
    // list. Both give an empty block.
    EXPECT_TRUE(ImageStripFile::Write({SolidImage(juce::Colours::red), SolidImage(juce::Colours::red, 5, 5)}).isEmpty());
    EXPECT_TRUE(ImageStripFile::Write({}).isEmpty());
}

TEST(ImageStripFileTest, RefusesMalformedFiles)
{
    const juce::MemoryBlock good = ImageStripFile::Write({SolidImage(juce::Colours::red)});
    // Each case gets its own copy of the good bytes, so damage does not add up from one case to
    // the next.
    const auto bytes = [&] {
        return std::vector<std::uint8_t>(static_cast<const std::uint8_t*>(good.getData()),
                                         static_cast<const std::uint8_t*>(good.getData()) + good.getSize());
    };
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // The good file holds one 4x3 frame, and each case breaks one thing. For example, setting byte
    // 8 to 0 leaves no frames, and setting byte 16 to 7 claims a height that the picture inside
    // does not have. The two resizes cut the file short.
    const Case cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }},
        {"version", [](auto& b) { b[4] = 2; }},
        {"no frames", [](auto& b) { b[8] = 0; }},
        {"too many frames", [](auto& b) { b[9] = 0x20; }},
        {"zero width", [](auto& b) { b[12] = 0; }},
        {"wrong height", [](auto& b) { b[16] = 7; }},
        {"frame outside", [](auto& b) { b[24] = 0xFF; b[25] = 0xFF; }},
        {"frame offset outside", [](auto& b) { b[23] = 0x7F; }},
        {"truncated", [](auto& b) { b.resize(30); }},
        {"header only", [](auto& b) { b.resize(12); }},
    };
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> damaged = bytes();
        c.damage(damaged);
        std::vector<juce::Image> frames;
        std::string error;
        EXPECT_FALSE(ImageStripFile::Read(damaged.data(), damaged.size(), frames, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // A refused file must leave no frames behind, not even those read before the fault was
        // met.
        EXPECT_TRUE(frames.empty()) << c.what;
    }
}

TEST(ImageStripFileTest, DamagedFramesAreRefusedWithoutReachingTheToolkitDecoder)
{
    // Both once crashed the toolkit's PNG reader through the decoder's warnings.
    const char* fixtures[] = {"png_chunk_checksum.qstr", "png_without_image_data.qstr"};
    for (const char* fixture : fixtures)
    {
        std::ifstream in(fs::path(KEYSTRAND_TEST_FIXTURES) / fixture, std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Guards against a fixture that could not be opened: empty input would not exercise the
        // damaged frame at all.
        ASSERT_FALSE(bytes.empty()) << fixture;
        std::vector<juce::Image> frames;
        std::string error;
        EXPECT_FALSE(ImageStripFile::Read(bytes.data(), bytes.size(), frames, error)) << fixture;
        // Checks the reason as well, so that the refusal comes from the frame and not from the
        // strip's header.
        EXPECT_NE(error.find("is not a 3x2 image"), std::string::npos) << fixture << ": " << error;
    }
    // Four bytes are just the beginning of the PNG signature, so there is nothing to decode.
    EXPECT_FALSE(ImageStripFile::DecodePng("\x89PNG", 4).isValid());
}

TEST(ImageStripFileTest, NumberedFilesStandInForAMissingStrip)
{
    const fs::path root = MakeTempFolder("strip");
    WritePng(root / "v1.0" / "knob_0.png", SolidImage(juce::Colours::red));
    WritePng(root / "v1.0" / "knob_1.png", SolidImage(juce::Colours::blue));
    // Numbering stops at the first gap: with knob_2 absent, knob_3 is not used and two frames are
    // loaded.
    WritePng(root / "v1.0" / "knob_3.png", SolidImage(juce::Colours::white));
    EXPECT_EQ(ImageStripFile::NumberedFramePath(root / "v1.0" / "knob.qstr", 2), root / "v1.0" / "knob_2.png");
    // Only the extension of the last component is replaced. The dot in the folder name must not be
    // taken for the start of one.
    EXPECT_EQ(ImageStripFile::NumberedFramePath("a.b/knob", 0), fs::path("a.b/knob_0.png"));
    std::vector<juce::Image> frames;
    std::string error;
    ASSERT_TRUE(ImageStripFile::Load(root / "v1.0" / "knob.qstr", frames, error)) << error;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].getPixelAt(0, 0), juce::Colours::blue);
    // Neither a strip nor a frame numbered 0 exists under this name, so nothing can stand in and
    // loading fails.
    EXPECT_FALSE(ImageStripFile::Load(root / "none.qstr", frames, error));
}

// Gives each test an empty temporary folder as resource folder and a new image manager. Files must
// be written below mRoot, and references are given relative to it.
class ImageManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mRoot = MakeTempFolder("images");
        auto* resources = Corvell::Resources::GetInstance();
        mSaved = resources->GetResourcesFolder();
        resources->AddNewResourcesPath(mRoot.string() + "/");
        // The next GetInstance makes a new manager, so no size, cached picture or case check
        // carries over from an earlier test.
        CorvellImageManager::DestroyInstance();
    }
    void TearDown() override
    {
        CorvellImageManager::DestroyInstance();
        Corvell::Resources::GetInstance()->SetResourcesFolder(mSaved);
    }

    fs::path mRoot;
    // The resource folder in use before the test, put back in TearDown.
    std::string mSaved;
};

TEST_F(ImageManagerTest, ResolvesPlaceholdersIndexesAndBackslashes)
{
    WritePng(mRoot / "images" / "small" / "knob.png", SolidImage(juce::Colours::red));
    WritePng(mRoot / "images" / "big" / "knob.png", SolidImage(juce::Colours::blue));
    auto* images = CorvellImageManager::GetInstance();
    images->SetSize("small");
    struct Case
    {
        const char* reference;
        bool sizeVariants;
        bool exists;
        const char* name;
    };
    // The size folder comes in by the placeholder or, when size variants are asked for, in front
    // of the file name: images/knob.png becomes images/small/knob.png. A numeric index such as [3]
    // is cut off before the file is looked up, but [x] is no index and stays part of the name, so
    // that file is not found.
    const Case cases[] = {
        {"images/__SIZE__/knob.png", false, true, "images/small/knob.png"},
        {"images\\__SIZE__\\knob.png[3]", false, true, "images/small/knob.png"},
        {"images/knob.png", true, true, "images/small/knob.png"},
        {"images/knob.png", false, false, "images/knob.png"},
        {"images/big/knob.png[x]", false, false, "images/big/knob.png[x]"},
    };
    for (const Case& c : cases)
    {
        std::string name;
        EXPECT_EQ(images->GetImage(c.reference, name, c.sizeVariants, true), c.exists) << c.reference;
        // The resolved name is set even when the file does not exist.
        EXPECT_EQ(name, c.name) << c.reference;
    }
}

TEST_F(ImageManagerTest, CachesImagesAndReloadsThemWhenTheSizeChanges)
{
    WritePng(mRoot / "images" / "small" / "knob.png", SolidImage(juce::Colours::red));
    WritePng(mRoot / "images" / "big" / "knob.png", SolidImage(juce::Colours::blue));
    auto* images = CorvellImageManager::GetInstance();
    images->SetSize("small");
    const std::string name = "images/__SIZE__/knob.png";
    // Looking in the cache does not load anything; ReloadImage has to come first.
    EXPECT_FALSE(images->FindCachedImage(name).isValid());
    images->ReloadImage(name);
    EXPECT_EQ(images->FindCachedImage(name).getPixelAt(0, 0), juce::Colours::red);
    // The cache is keyed by the name with its placeholder, so after a size change the same key
    // must give the picture from the other folder, without another call to ReloadImage.
    images->SetSize("big");
    EXPECT_EQ(images->FindCachedImage(name).getPixelAt(0, 0), juce::Colours::blue);
    // A missing file throws nothing and simply leaves no valid picture under its name.
    images->ReloadImage("images/missing.png");
    EXPECT_FALSE(images->FindCachedImage("images/missing.png").isValid());
    EXPECT_GE(images->GetLoadTimeMicros(), 0);
}

TEST_F(ImageManagerTest, StripFramesFromAStripFileOrNumberedFiles)
{
    WriteBytes(mRoot / "strips" / "led.qstr",
               ImageStripFile::Write({SolidImage(juce::Colours::black), SolidImage(juce::Colours::white)}));
    WritePng(mRoot / "strips" / "fader_0.png", SolidImage(juce::Colours::green));
    auto* images = CorvellImageManager::GetInstance();
    EXPECT_EQ(images->GetImageFromStrip("strips/led.qstr", 1).getPixelAt(0, 0), juce::Colours::white);
    // The strip has two frames, 0 and 1, so index 2 gives an invalid image.
    EXPECT_FALSE(images->GetImageFromStrip("strips/led.qstr", 2).isValid());
    // There is no fader.qstr, so the frame comes from fader_0.png beside it.
    EXPECT_EQ(images->GetImageFromStrip("strips/fader.qstr", 0).getPixelAt(0, 0), juce::Colours::green);
    EXPECT_FALSE(images->GetImageFromStrip("strips/none.qstr", 0).isValid());
}

TEST_F(ImageManagerTest, ExactLetterCaseLoadsWhileTheCheckIsOn)
{
    WritePng(mRoot / "Images" / "knob.png", SolidImage(juce::Colours::red));
    auto* images = CorvellImageManager::GetInstance();
    // With the check on, the whole path has to match the disk letter for letter, including the
    // folder with a capital I.
    images->SetEnabled(true);
    images->ReloadImage("Images/knob.png");
    EXPECT_TRUE(images->FindCachedImage("Images/knob.png").isValid());
}

} // namespace

namespace
{

using Corvell::JuceCorvellLib::DrawableImage;

TEST_F(ImageManagerTest, DrawableImageStretchesItsPictureAndCutsItsCorners)
{
    juce::Image picture = SolidImage(juce::Colours::red, 30, 30);
    // Stretching 30x30 to 300x100 makes each source column 10 pixels wide, so this pixel covers x
    // from 290 to 300 in the bottom rows. The probe at 295 must be green, and the one at 265,
    // three columns away, must stay red.
    picture.setPixelAt(29, 29, juce::Colours::lime);
    WritePng(mRoot / "images" / "logo.png", picture);
    auto doc = ParseXml(R"(<v bg-image="images/logo.png" rounded-corners="a" rounded-corners-size="8"/>)");
    DrawableImage drawable("logo");
    // The area is set before the attributes are read and is wider than the picture, so the stretch
    // differs between the two axes.
    drawable.SetArea({0, 0, 300, 100});
    drawable.InitFromXML(doc->mRoot, nullptr, BasicShared(), "", true);
    EXPECT_EQ(drawable.GetImageName(), "images/logo.png");
    // Starts out black, so any spot the drawable leaves unpainted, such as the cut corner, can be
    // recognised.
    juce::Image image = BlackImage(300, 100);
    {
        // The graphics context lives in its own block, so that it has finished with the image
        // before pixels are read.
        juce::Graphics g(image);
        drawable.Paint(g);
    }
    EXPECT_TRUE(Near(image.getPixelAt(150, 50), juce::Colours::red));
    EXPECT_TRUE(Near(image.getPixelAt(0, 0), juce::Colours::black)) << "corner cut by the rounded shape";
    EXPECT_GT(image.getPixelAt(295, 98).getGreen(), 100) << "the last source pixel covers the last tenth";
    EXPECT_LT(image.getPixelAt(265, 98).getGreen(), 50);

    auto missing = ParseXml(R"(<v bg-image="images/none.png" bg-color="white"/>)");
    drawable.InitFromXML(missing->mRoot, nullptr, BasicShared(), "", true);
    EXPECT_EQ(drawable.GetImageName(), "images/logo.png") << "an unknown image keeps the previous name";
}

TEST_F(ImageManagerTest, ChildDrawablesByElementName)
{
    auto doc = ParseXml(R"(<graphics><drawable title="a" bg-color="red"/><line title="b" x1="0" x2="100"/>
                           <drawable-image title="c"/><circle title="d"/><line x1="0"/></graphics>)");
    std::vector<std::unique_ptr<Corvell::JuceCorvellLib::IDrawable>> made;
    RecordingRepaintHandler handler;
    const juce::Rectangle<float> area(0, 0, 200, 50);
    XmlNode* element = doc->mRoot->first_node();
    // The element moves on with the counter, so after three rounds it points at the circle, which
    // the checks below rely on.
    for (int i = 0; i < 3; ++i, element = element->next_sibling())
        made.push_back(CreateChildDrawable(*element, nullptr, BasicShared(), area, &handler));
    EXPECT_NE(dynamic_cast<Corvell::JuceCorvellLib::ADrawable*>(made[0].get()), nullptr);
    auto* line = dynamic_cast<DrawableLine*>(made[1].get());
    ASSERT_NE(line, nullptr);
    // The area is 200 wide, so x2 = 100 is stored as 0.5. The y values are missing from the
    // element and count as 0.
    EXPECT_EQ(line->GetLine(), (DrawableLine::LinePoints {0.0f, 0.0f, 0.5f, 0.0f}));
    EXPECT_NE(dynamic_cast<DrawableImage*>(made[2].get()), nullptr);
    EXPECT_EQ(made[2]->GetName(), "c");
    EXPECT_EQ(ThrownText([&] { CreateChildDrawable(*element, nullptr, BasicShared(), area, &handler); }),
              "Unknown drawable type : circle for drawable d");
    // Unlike the line accepted above, this one has no title and no x2, and it is refused with an
    // exception.
    EXPECT_THROW(CreateChildDrawable(*element->next_sibling(), nullptr, BasicShared(), area, &handler),
                 Corvell::CException);
}

} // namespace

namespace
{

TEST_F(ImageManagerTest, SharedFolderIsTheSiblingElseTheCommonDataFolder)
{
    auto* resources = Corvell::Resources::GetInstance();
    // Moves the resource folder one level down, so that a Shared folder next to it still lies
    // inside the temporary folder. TearDown puts the original folder back.
    resources->AddNewResourcesPath((mRoot / "res").string() + "/");
    fs::create_directories(mRoot / "res");
    const fs::path common = fs::path(resources->GetDataRoot()) / "Shared";
    // The common folder lies outside the temporary one and may belong to the machine, so it is
    // removed at the end only if this test created it.
    const bool commonExisted = fs::exists(common);
    fs::create_directories(common);

    auto* images = CorvellImageManager::GetInstance();
    images->InitSharedFolder();
    EXPECT_EQ(images->ReplacePlaceholders("__SHARED__/a.png"), common.generic_string() + "/a.png")
        << "no sibling folder: the common data folder";

    fs::create_directories(mRoot / "Shared");
    // The folder is chosen when this is called and not at each replacement, so it must run again
    // once the sibling exists. The sibling then wins, although the common folder is still there.
    images->InitSharedFolder();
    // The expected path is brought into canonical form with forward slashes, since the strings are
    // compared literally.
    EXPECT_EQ(images->ReplacePlaceholders("__SHARED__/a.png"),
              fs::weakly_canonical(mRoot / "Shared").generic_string() + "/a.png");
    if (!commonExisted)
        KeystrandTest::RemoveTestPath(common);
}

} // namespace
