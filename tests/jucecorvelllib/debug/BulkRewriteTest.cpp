/*
 * Runs bulk operations over a pack of presets in a temporary folder, then checks both the status
 * message and the files left on disk. The usual path is to write the preset files, start the
 * browser, build a controller on the shared manager, load the pack and hand one operation to
 * RunTask, either in the background or at once. Most checks read the pack folder again, so an
 * operation is judged by what it stored as well as by what it reported. The tests that rename
 * files in several cases take a new root folder for each case, since a rename changes what the
 * next case would find.
 */
#include "SoundDesignFixture.h"
#include "tests/support/TestEnvironment.h"

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
using Controller = SoundDesignerModeController;
} // namespace

class BulkRewriteTest : public SoundDesignFixture
{
protected:
    void WritePack(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            WritePreset(MakePreset(name));
        // Started last, with the files already on disk. A test that writes a preset by other means
        // has to do so before this call if the browser is to start with it.
        StartBrowser();
    }

    // The names of the preset files of the pack, sorted.
    std::vector<std::string> PackFiles(std::uint32_t key = kKey) const
    {
        std::vector<std::string> names;
        const fs::path folder = mRoot / GetInstrumentFolderName(key) / "Factory" / kPack;
        // With an error code, a folder that does not exist gives an empty list instead of an
        // exception, which lets a test expect that a pack has no files left.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified. The sort compares bytes, so expected lists put digits
        // before capitals and capitals before small letters.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Returns void because the ASSERT macros need it; a failed one leaves this function only, not
    // the calling test. The wait at the end also keeps tasks that capture the caller's locals by
    // reference valid while they run.
    void RunInBackground(Controller& controller, const std::function<void()>& task)
    {
        ASSERT_TRUE(controller.LoadPack(kPack));
        // True runs the task in the background, so the result may be read only after WaitForTask.
        // Tests that pass false read the message straight after the call.
        controller.RunTask(task, true);
        ASSERT_TRUE(WaitForTask(controller));
    }
};

TEST_F(BulkRewriteTest, AffixesAreAddedAndRemoved)
{
    struct Case
    {
        const char* label;
        bool prefix;
        bool add;
        std::string affix;
        std::vector<std::string> before;
        std::vector<std::string> after;
        // Default for the cases that succeed; a case that fails gives its own message.
        std::pair<std::string, int> message{"Affix Changed", Controller::Success};
    };
    // Removal takes the affix out wherever it stands, even with prefix set: "Bass Pad" without "s
    // P" leaves "Bas" and "ad", so "Basad", while "Keys" does not contain it and stays. An empty
    // affix still counts as a success and changes no name.
    const std::vector<Case> cases{
        {"prefix", true, true, "New ", {"Alpha", "Beta"}, {"New Alpha", "New Beta"}},
        {"suffix", false, true, " X", {"Alpha"}, {"Alpha X"}},
        {"removed in the middle", true, false, "s P", {"Bass Pad", "Keys"}, {"Basad", "Keys"}},
        {"empty affix", false, true, "", {"Alpha"}, {"Alpha"}},
        // A name that cannot become a file keeps the preset where it was, and is not reported done.
        {"unsaveable name", true, true, "../", {"Alpha"}, {"Alpha"},
         {"Error when saving preset ../Alpha", Controller::Error}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The old root goes before mRoot is overwritten, as its path is lost afterwards. The
        // manager must then be pointed at the new root before the pack is written and the browser
        // starts.
        KeystrandTest::RemoveTestPath(mRoot);
        mRoot = MakeTempFolder("bulk-rewrite");
        mManager.SetPresetFolder(mRoot.string());
        WritePack(c.before);
        Controller controller(&mManager, kKey);
        RunInBackground(controller, [&] { controller.AddAffix(c.prefix, c.add, c.affix); });
        EXPECT_EQ(controller.GetMessage(), c.message);
        EXPECT_EQ(PackFiles(), c.after);
        // Progress reaches the end for failed and unchanged presets too, not just for renamed
        // ones.
        EXPECT_DOUBLE_EQ(controller.GetProgress(), 1.0);
    }
}

TEST_F(BulkRewriteTest, CapitalsInsideWordsBecomeLowerCase)
{
    // A space, an underscore or a leading digit lets the next capital stand, but a hyphen does
    // not: "MY_PAD-ONE" becomes "My_Pad-one" and "3RD" becomes "3Rd". Small letters are not
    // raised, so "lower case" stays and "aBC" loses just its last capital.
    WritePack({"DEEP BASS_PAD", "3RD TAKE", "aBC", "MY_PAD-ONE", "lower case"});
    Controller controller(&mManager, kKey);
    RunInBackground(controller, [&] { controller.CapitalizePresetNames(); });
    EXPECT_EQ(controller.GetMessage(), Message("Conversion Done", Controller::Success));
    EXPECT_EQ(PackFiles(), (std::vector<std::string>{"3Rd Take", "Deep Bass_Pad", "My_Pad-one", "aBc", "lower case"}));
}

TEST_F(BulkRewriteTest, ARenameWritesTheFileItReadAndNeverOverAnotherPreset)
{
    struct File
    {
        std::string file;
        std::string storedName; ///< the name the record inside holds
        // Marks the content, so the test can tell which preset ended up under which name.
        float volume;
    };
    struct Case
    {
        const char* label;
        std::vector<File> files;
        std::function<void(Controller&)> run;
        std::map<std::string, float> after; ///< file name to the volume it holds
        std::pair<std::string, int> message;
    };
    // In the first two cases an overwrite would leave one file holding 0.1 where two are expected,
    // 0.1 and 0.2. The first case needs a file system that tells "BASS" from "Bass".
    const std::vector<Case> cases{
        // "BASS" would become "Bass", the other preset's file: it stays as it is.
        {"capitals onto a taken name", {{"BASS", "BASS", 0.1f}, {"Bass", "Bass", 0.2f}},
         [](Controller& c) { c.CapitalizePresetNames(); }, {{"BASS", 0.1f}, {"Bass", 0.2f}},
         {"Error when saving preset Bass", Controller::Error}},
        {"affix removed onto a taken name", {{"Pad X", "Pad X", 0.1f}, {"Pad", "Pad", 0.2f}},
         [](Controller& c) { c.AddAffix(false, false, " X"); }, {{"Pad", 0.2f}, {"Pad X", 0.1f}},
         {"Error when saving preset Pad", Controller::Error}},
        // The browser lists the file by its own name; the rewrite follows the file, not the record.
        {"record named otherwise than its file", {{"ALPHA", "Other", 0.1f}},
         [](Controller& c) { c.CapitalizePresetNames(); }, {{"Alpha", 0.1f}}, {"Conversion Done", Controller::Success}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        KeystrandTest::RemoveTestPath(mRoot);
        mRoot = MakeTempFolder("bulk-rewrite");
        mManager.SetPresetFolder(mRoot.string());
        for (const File& file : c.files)
        {
            // The record may carry another name than its file, so the file is written to a chosen
            // path here instead of through WritePreset, which takes only the preset.
            PresetData preset = MakePreset(file.storedName);
            preset.mParameters["Volume"] = file.volume;
            // The new root has no pack folder yet. Later files of the same case find it in place,
            // which is not an error.
            fs::create_directories(PresetPath(file.file).parent_path());
            ASSERT_TRUE(PresetData::WritePresetFile(PresetPath(file.file).string(), preset));
        }
        StartBrowser();
        Controller controller(&mManager, kKey);
        RunInBackground(controller, [&] { c.run(controller); });
        std::map<std::string, float> after;
        // Reads whatever the pack holds now, so a file left over or lost shows up as well as a
        // wrong volume.
        for (const std::string& name : PackFiles())
        {
            PresetData written;
            ASSERT_TRUE(PresetData::ReadPresetFile(PresetPath(name).string(), written, 0)) << name;
            after[name] = written.mParameters["Volume"];
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(controller.GetMessage(), c.message);
    }
}

TEST_F(BulkRewriteTest, SinglePresetsBecomeSlotOneOfAMultiPreset)
{
    WritePack({"Alpha"});
    Controller controller(&mManager, kKey);
    ASSERT_TRUE(controller.LoadPack(kPack));
    controller.RunTask([&] { controller.ConvertToMulti(); }, false);
    EXPECT_EQ(controller.GetMessage(), Message("Conversion Done", Controller::Success));
    EXPECT_TRUE(PackFiles().empty()) << "the single preset's file went once the multi preset was saved";
    // The multi preset keeps pack and name, and only the instrument folder differs, being that of
    // the container key.
    const fs::path multi = mRoot / GetInstrumentFolderName(kContainerKeySecondGeneration) / "Factory" / kPack / "Alpha";
    PresetData written;
    ASSERT_TRUE(PresetData::ReadPresetFile(multi.string(), written, 0));
    EXPECT_EQ(written.mId.mInstrumentKey, kContainerKeySecondGeneration);
    // Guards the index below. Slot one is child 0, and it carries the key of the single preset.
    ASSERT_FALSE(written.mChildren.empty());
    EXPECT_EQ(written.mChildren[0].mInstrumentKey, kKey);
}

TEST_F(BulkRewriteTest, AConversionToMultiOntoATakenNameKeepsThePresetAndSaysSo)
{
    WritePack({"Alpha"});
    // Another multi preset already has the name the conversion would save under.
    const fs::path multi = mRoot / GetInstrumentFolderName(kContainerKeySecondGeneration) / "Factory" / kPack / "Alpha";
    PresetData other = MakePreset("Alpha");
    // With the same name and pack but the container's key, this preset occupies exactly the path
    // that converting "Alpha" would write to.
    other.mId.mInstrumentKey = kContainerKeySecondGeneration;
    other.mParameters["Volume"] = 0.25f;
    fs::create_directories(multi.parent_path());
    ASSERT_TRUE(PresetData::WritePresetFile(multi.string(), other));

    Controller controller(&mManager, kKey);
    ASSERT_TRUE(controller.LoadPack(kPack));
    controller.RunTask([&] { controller.ConvertToMulti(); }, false);
    EXPECT_EQ(controller.GetMessage(), Message("Error when saving preset Alpha", Controller::Error));
    // The source file may go only after its multi preset has been saved; here the save is refused,
    // so it has to remain.
    EXPECT_EQ(PackFiles(), (std::vector<std::string>{"Alpha"}));
    PresetData written;
    ASSERT_TRUE(PresetData::ReadPresetFile(multi.string(), written, 0));
    EXPECT_EQ(written.mParameters, other.mParameters);
}

TEST_F(BulkRewriteTest, AMacroResetThatCannotReachTheInstrumentLeavesThePresetFileAlone)
{
    // One macro of a single preset is reset as slot 1 of a multi preset, through the running
    // instrument; this manager has none, so the reset stops with the preset as it was on disk.
    PresetData alpha = MakePreset("Alpha");
    alpha.mParameters["Macro1_MaxValue1"] = 0.8f;
    alpha.mStringParameters["Macro1_Mapped1"] = "1234";
    // Written before WritePack, because that call starts the browser and both presets should be
    // there by then.
    WritePreset(alpha);
    WritePack({"Beta"});
    Controller controller(&mManager, kKey);
    ASSERT_TRUE(controller.LoadPack(kPack));
    controller.RunTask([&] { controller.ResetMacros(std::uint32_t{0}); }, false);
    // The message names Alpha alone, with no count of further failures, although Beta is in the
    // pack too.
    EXPECT_EQ(controller.GetMessage(), Message("Error when loading preset Alpha", Controller::Error));
    EXPECT_EQ(PackFiles(), (std::vector<std::string>{"Alpha", "Beta"}));
    // The attempt must not leave a container folder behind either.
    EXPECT_FALSE(fs::exists(mRoot / GetInstrumentFolderName(kContainerKeySecondGeneration)));
    PresetData written;
    ASSERT_TRUE(PresetData::ReadPresetFile(PresetPath("Alpha").string(), written, 0));
    EXPECT_EQ(written.mId.mInstrumentKey, kKey);
    EXPECT_EQ(written.mParameters, alpha.mParameters);
    EXPECT_EQ(written.mStringParameters, alpha.mStringParameters);
}

TEST_F(BulkRewriteTest, MacroNamesAreResetInPlace)
{
    WritePack({"Alpha"});
    // The macro index counts from 0 while the stored names count from 1: index 1 changes
    // "__Macro2_Name" to "Timbre" and leaves the other three. No index resets all four.
    const std::vector<std::pair<std::optional<std::uint32_t>, std::vector<std::string>>> cases{
        {std::uint32_t{1}, {"Mine 1", "Timbre", "Mine 3", "Mine 4"}},
        {std::nullopt, {"Brightness", "Timbre", "Time", "Movement"}},
    };
    for (const auto& [macro, names] : cases)
    {
        // Written anew for each case, so that "Timbre" from the first case is not already there in
        // the second.
        PresetData preset = MakePreset("Alpha");
        for (int i = 1; i <= 4; ++i)
            preset.mStringParameters["__Macro" + std::to_string(i) + "_Name"] = "Mine " + std::to_string(i);
        WritePreset(preset);
        Controller controller(&mManager, kKey);
        ASSERT_TRUE(controller.LoadPack(kPack));
        // A structured binding cannot portably be captured as it is, so the init capture makes a
        // real variable of it.
        controller.RunTask([&, macro = macro] { controller.RenameMacros(macro); }, false);
        EXPECT_EQ(controller.GetMessage(), Message("Rename Macros Done", Controller::Success));
        PresetData written;
        ASSERT_TRUE(PresetData::ReadPresetFile(PresetPath("Alpha").string(), written, 0));
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(written.mStringParameters["__Macro" + std::to_string(i) + "_Name"], names[i - 1]) << i;
    }
}

TEST_F(BulkRewriteTest, OperationsThatRefuseTheirInput)
{
    WritePack({"Alpha", "Beta"});
    struct Case
    {
        const char* label;
        std::function<void(Controller&)> run;
        std::pair<std::string, int> message;
    };
    // With two presets in the pack, the unknown key fails twice: the message names the first,
    // Alpha, and counts the other as 1 more.
    const std::vector<Case> cases{
        {"no base preset", [](Controller& c) { c.DuplicateFxFromBase("Nowhere"); },
         {"Base Preset Nowhere not initialized", Controller::Error}},
        // Single presets are named one by one; the end message replaces them.
        {"base among single presets", [](Controller& c) { c.DuplicateFxFromBase("Alpha"); },
         {"Duplicate FX from Alpha: OK", Controller::Success}},
        {"empty variation", [](Controller& c) { c.ConvertToVariation(""); }, {"Variation is empty.", Controller::Error}},
        {"variation of an instrument", [](Controller& c) { c.ConvertToVariation("Mono"); },
         {"This instrument is not an FX.", Controller::Error}},
        // A key outside the catalogue has no folder: the presets stay as they were, and the
        // status says so.
        {"unknown instrument key", [](Controller& c) { c.ChangeInstrumentId(200); },
         {"Error when saving preset Alpha and 1 more failures", Controller::Error}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new controller for each case keeps an earlier message from passing for this one's. The
        // pack itself is shared, which works because no case may change its file names.
        Controller controller(&mManager, kKey);
        ASSERT_TRUE(controller.LoadPack(kPack));
        controller.RunTask([&] { c.run(controller); }, false);
        EXPECT_EQ(controller.GetMessage(), c.message);
        EXPECT_EQ(PackFiles(), (std::vector<std::string>{"Alpha", "Beta"}));
    }
}

TEST_F(BulkRewriteTest, SameInstrumentCheck)
{
    WritePack({"Alpha", "Beta"});
    Controller controller(&mManager, kKey);
    // The flag starts out false and is set by the check itself, even when there is nothing to
    // compare.
    EXPECT_FALSE(controller.IsInstrumentChecked());
    // No pack chosen: nothing to disagree.
    controller.CheckSameInstrument();
    EXPECT_TRUE(controller.IsInstrumentChecked());
    ASSERT_TRUE(controller.LoadPack(kPack));
    controller.CheckSameInstrument();
    EXPECT_TRUE(controller.IsInstrumentChecked());
    EXPECT_FALSE(controller.IsInstrumentMulti());
}

} // namespace KeystrandTest
