/*
 * Checks how GuiSkins lists the skin descriptions of a resources folder and picks the current skin
 * from a stored choice or from the document's default. The fixture writes the same skin files for
 * each test and puts their folder on the resource search list. A test builds GuiSkins over the
 * fixture's shared state and store, calls LoadSkins and, where a default matters, passes one
 * through Define afterwards, since the default is checked against the loaded list. Results are
 * read from the shared skin name, the __SKIN__ text constant and the store's value and save count.
 */
#include "GuiTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/GuiSkins.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using KeystrandTest::ParseXml;
using KeystrandTest::ThrownText;
namespace fs = std::filesystem;

/** A resources folder with "gui_xml/skins/": "dark" (display name, sub-skin "dark_parts"),
    "dark_parts", "light", "broken" (does not parse), a text file and a sub-folder. */
class GuiSkinsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = KeystrandTest::MakeTempFolder("skins");
        const fs::path skins = mFolder / "gui_xml" / "skins";
        KeystrandTest::WriteFile(skins / "dark.xml",
                                 R"(<rootnode><skin display-name="Night"><subskin filename="dark_parts"/></skin></rootnode>)");
        KeystrandTest::WriteFile(skins / "dark_parts.xml", "<rootnode><skin/></rootnode>");
        KeystrandTest::WriteFile(skins / "light.xml", "<rootnode/>");
        KeystrandTest::WriteFile(skins / "broken.xml", "<rootnode><skin");
        KeystrandTest::WriteFile(skins / "notes.txt", "not a skin");
        KeystrandTest::WriteFile(skins / "inner" / "deep.xml", "<rootnode/>");
        // The folder is saved before the temporary one is added, so that TearDown can put it back;
        // the singleton outlives the test, and later tests would otherwise keep searching here.
        auto* resources = Corvell::Resources::GetInstance();
        mSaved = resources->GetResourcesFolder();
        resources->AddNewResourcesPath(mFolder.string() + "/");
    }
    void TearDown() override { Corvell::Resources::GetInstance()->SetResourcesFolder(mSaved); }

    // Both callbacks capture the fixture, so a GuiSkins built with them must not outlive the test.
    // An empty mStored means that nothing was ever stored, and the counter shows a save even when
    // it writes the value already there.
    SkinStore Store()
    {
        return {[this]() { return mStored; }, [this](const std::string& value) {
                    mStored = value;
                    ++mSaves;
                }};
    }
    // The value is pasted into the XML as it is, so it must not contain quotes, ampersands or
    // angle brackets.
    void Define(GuiSkins& skins, const std::string& value, bool mainView)
    {
        auto document = ParseXml(R"(<string name="__SKIN__" value=")" + value + R"("/>)");
        skins.DefineSkinConstant(*document->mRoot, mainView);
    }
    std::string SkinConstant() const
    {
        const auto found = mShared.mTextConstants.find("__SKIN__");
        return found == mShared.mTextConstants.end() ? "<none>" : found->second;
    }

    fs::path mFolder;
    std::string mSaved;
    SShared mShared;
    std::optional<std::string> mStored;
    int mSaves = 0;
};

TEST_F(GuiSkinsTest, ListsDescriptionsSortedWithoutSubSkins)
{
    GuiSkins skins(mShared, Store());
    skins.LoadSkins(true);
    // "dark_parts" gets no entry of its own because "dark" names it as its sub-skin. "broken" is
    // listed although it does not parse, and a skin without a display name shows its file name
    // instead.
    const std::vector<SkinEntry> expected {
        {"broken", "broken", ""}, {"dark", "Night", "dark_parts"}, {"light", "light", ""}};
    EXPECT_EQ(skins.GetSkins(), expected);
    EXPECT_EQ(SkinConstant(), "<none>");
    EXPECT_TRUE(mShared.mCurrentSkinName.empty());
}

TEST_F(GuiSkinsTest, SubSkinWithoutFileNameFails)
{
    // Unlike the unparsable "broken", a description that parses but lacks this attribute makes the
    // whole load throw.
    KeystrandTest::WriteFile(mFolder / "gui_xml" / "skins" / "odd.xml", "<rootnode><skin><subskin/></skin></rootnode>");
    GuiSkins skins(mShared, Store());
    EXPECT_EQ(ThrownText([&] { skins.LoadSkins(true); }), "Missing attribut filename which is mandatory for subskin");
}

TEST_F(GuiSkinsTest, StoredChoiceByNameOrSubSkinWinsOverTheDefault)
{
    for (const char* stored : {"light", "dark_parts"})
    {
        mStored = stored;
        GuiSkins skins(mShared, Store());
        skins.LoadSkins(true);
        // "dark_parts" leads to "dark", the skin that names it as sub-skin; "light" stands for
        // itself.
        const std::string expected = std::string(stored) == "light" ? "light" : "dark";
        EXPECT_EQ(mShared.mCurrentSkinName, expected);
        EXPECT_EQ(SkinConstant(), expected);
        Define(skins, "broken", true);
        EXPECT_EQ(mShared.mCurrentSkinName, expected) << "the document's default changes nothing";
    }
    // A choice that was found is not written back: the store still holds "dark_parts" while the
    // current skin is "dark".
    EXPECT_EQ(mSaves, 0);
}

TEST_F(GuiSkinsTest, RemovedStoredSkinFallsBackToTheDefaultAndIsReplaced)
{
    mStored = "sepia";
    GuiSkins skins(mShared, Store());
    // The capture has to exist before LoadSkins, which logs the warning while it looks up the
    // stored name.
    KeystrandTest::LogCapture log({"gui warning"});
    ASSERT_NO_THROW(skins.LoadSkins(true));
    EXPECT_TRUE(log.HasLine("gui", "warning", "Stored skin sepia is no longer available"));
    Define(skins, "light", true);
    EXPECT_EQ(mShared.mCurrentSkinName, "light");
    EXPECT_EQ(SkinConstant(), "light");
    EXPECT_EQ(mStored, "light");
    EXPECT_EQ(mSaves, 1);
}

TEST_F(GuiSkinsTest, SlotViewFallsBackToTheOnlySkinOrToNone)
{
    mStored = "sepia";
    {
        // Three skins are listed and "sepia" is none of them, so there is no single candidate. The
        // constant is then defined as empty text, whereas a main view without a choice leaves it
        // undefined.
        GuiSkins skins(mShared, Store());
        skins.LoadSkins(false);
        EXPECT_TRUE(mShared.mCurrentSkinName.empty());
        EXPECT_EQ(SkinConstant(), "");
    }
    // Only "light" is left as a description now, and a new GuiSkins has to load the folder again
    // to see that.
    for (const char* name : {"dark.xml", "dark_parts.xml", "broken.xml"})
        KeystrandTest::RemoveTestPath(mFolder / "gui_xml" / "skins" / name);
    GuiSkins skins(mShared, Store());
    skins.LoadSkins(false);
    EXPECT_EQ(mShared.mCurrentSkinName, "light");
    EXPECT_EQ(SkinConstant(), "light");
    Define(skins, "light", false);
    EXPECT_EQ(mSaves, 0) << "slot views store nothing";
}

TEST_F(GuiSkinsTest, DefaultSkinMustExist)
{
    GuiSkins skins(mShared, Store());
    skins.LoadSkins(true);
    EXPECT_EQ(ThrownText([&] { Define(skins, "sepia", true); }),
              "[UIBuilder] Default value for __SKIN__ macro is not a valid skin (sepia)");
    // No skin is called "THEME"; the name is looked up in the text constants first and gives
    // "dark". The throw above left no choice behind, so the same object still accepts this
    // default.
    mShared.mTextConstants["THEME"] = "dark";
    Define(skins, "THEME", true);
    EXPECT_EQ(mShared.mCurrentSkinName, "dark") << "the value is macro-expanded";
    EXPECT_EQ(mStored, "dark");
}

TEST_F(GuiSkinsTest, DefaultIsIgnoredWithoutSkins)
{
    // The folder is made again empty, so that LoadSkins finds a folder without descriptions rather
    // than no folder.
    KeystrandTest::RemoveTestPath(mFolder / "gui_xml" / "skins");
    fs::create_directories(mFolder / "gui_xml" / "skins");
    GuiSkins skins(mShared, Store());
    skins.LoadSkins(true);
    KeystrandTest::LogCapture log({"gui notice"});
    // With an empty list an unknown name is logged and dropped instead of throwing as in
    // DefaultSkinMustExist.
    Define(skins, "dark", true);
    EXPECT_TRUE(log.HasLine("gui", "notice", "no skins are available. Let's ignore it."));
    EXPECT_EQ(SkinConstant(), "<none>");
}

} // namespace
