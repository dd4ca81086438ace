// The file navigator built from XML over a test parameter model, its dialogs answered by a
// canned chooser: the signals and the folder written to the bound parameter for each kind of
// choice, the start folders, the selector child, and what happens without a parameter.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/files/FileNavigator.h"

#include <boost/any.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using Corvell::ToGenericPath;
using Corvell::GetFileName;
using Strings = std::vector<std::string>;
using Mode = FileChooserRequest::Mode;

/** Records each request and answers it at once with the next canned answer. */
class CannedChooser : public IFileChooser
{
public:
    // The vectors belong to the fixture and are held by reference, because the chooser itself is
    // handed over to the navigator. A test can thus still read the requests and set new answers
    // afterwards.
    CannedChooser(std::vector<FileChooserRequest>& requests, std::vector<Strings>& answers)
        : mRequests(requests), mAnswers(answers)
    {
    }
    // The callback runs before this method returns, so a test can check the outcome right after
    // opening a dialog. When the answers have run out it gets an empty list, which the navigator
    // treats like a cancelled dialog.
    void Choose(const FileChooserRequest& request, Done done) override
    {
        mRequests.push_back(request);
        Strings answer;
        if (!mAnswers.empty())
        {
            answer = mAnswers.front();
            // The answer is taken off the list before the callback runs, so a dialog opened from
            // within that callback would get the next one.
            mAnswers.erase(mAnswers.begin());
        }
        done(answer);
    }

private:
    std::vector<FileChooserRequest>& mRequests;
    std::vector<Strings>& mAnswers;
};

/** Parameter 4 is a 256-byte data block; so is parameter 0, which no navigator may touch
    unless it names it. */
class FileNavigatorTest : public testing::Test
{
protected:
    FileNavigatorTest()
    {
        mRoot.setSize(400, 300);
        // The blocks start as zeros, which ParameterText reads as an empty text. That makes a
        // later write easy to see.
        for (const std::int32_t id : {0, 4})
        {
            mModel.mParameters[id].mName = "Data" + std::to_string(id);
            mModel.mParameters[id].mMaxTextLength = 256;
            mModel.mExtras[id].mData = std::vector<std::uint8_t>(256, 0);
        }
        std::filesystem::create_directories(mFolder / "x");
        std::filesystem::create_directories(mFolder / "Samples" / "Kit");
        WriteFile(mFolder / "x" / "a.wav", "a");
        WriteFile(mFolder / "x" / "b.wav", "b");
    }

    // The chooser and the recording slots are attached after the build, so signals emitted during
    // the build are not recorded. A test that builds several navigators in the same view gives
    // each its own title, because the result is looked up by title.
    FileNavigator& Build(const std::string& attributes, const std::string& children = {}, const std::string& title = "Nav")
    {
        const auto path = mFolder / "view.xml";
        WriteFile(path, "<rootnode><components><file_navigator title=\"" + title + "\" x=\"0\" y=\"0\" w=\"100\" h=\"40\" "
                            + attributes + ">" + children + "</file_navigator></components></rootnode>");
        const ViewBuildResult built = TryBuildUI(mBuilder, path.string());
        if (built.Failed())
            throw std::runtime_error(built.mError);
        auto& navigator = FindBuilt<FileNavigator>(mBuilder, title);
        navigator.SetFileChooser(std::make_unique<CannedChooser>(mRequests, mAnswers));
        Connect(navigator);
        return navigator;
    }

    // A failed ASSERT_ in here returns from this helper alone; the calling test is marked as
    // failed but runs on.
    void Connect(FileNavigator& navigator)
    {
        for (const char* name : {"FileChanged", "MultiFileChanged", "FolderChanged"})
        {
            RegistryEntry entry;
            ASSERT_TRUE(navigator.GetSignal(name, entry));
            // The cast must name the exact signal type stored in the entry, otherwise
            // boost::any_cast throws. This is why FileChangedVoid, which carries no text, is
            // connected separately below.
            mConnections.push_back(boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(entry.value)->connect(
                [this, name = std::string(name)](const std::string& text) { mSignals.push_back(name + " " + text); }));
        }
        RegistryEntry entry;
        ASSERT_TRUE(navigator.GetSignal("FileChangedVoid", entry));
        mConnections.push_back(boost::any_cast<boost::signals2::signal<void()>*>(entry.value)->connect(
            [this] { mSignals.push_back("FileChangedVoid"); }));
    }

    /** The text of parameter `id`'s block up to its first zero. */
    std::string ParameterText(std::int32_t id)
    {
        // When the block holds no zero, the search returns the end and the whole block becomes the
        // text. The block must have been set, as the optional is read without a check.
        const auto& data = *mModel.mExtras[id].mData;
        return std::string(data.begin(), std::find(data.begin(), data.end(), std::uint8_t {0}));
    }

    // Gives the path with forward slashes, the form in which the signals and the parameter carry
    // it.
    std::string In(const std::string& relative) const { return ToGenericPath(mFolder / relative); }

    // JUCE must be running before the view and its components exist and until they are gone.
    // Members are built in this order and destroyed in reverse, so this one comes first.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = MakeTempFolder("filenavigator");
    FeatureParameterModel mModel;
    ViewComp mRoot {"View"};
    ModelBuilder<BasicUIBuilder> mBuilder {&mRoot, mModel};
    std::vector<FileChooserRequest> mRequests;
    std::vector<Strings> mAnswers;
    Strings mSignals;
    // Declared last and thus destroyed first: the slots are disconnected while mSignals still
    // exists.
    std::vector<boost::signals2::scoped_connection> mConnections;
};

// One dialog and its outcome: the slot that opens it, the chooser's answer, the expected signals
// and the expected parameter text.
struct ChoiceCase
{
    const char* what;
    const char* slot;
    Strings chosen; // relative to the test folder; "" stays as it is
    Strings signals; // "%" stands for the test folder
    std::string folder; // what parameter 4 holds afterwards, "%" for the test folder
};

TEST_F(FileNavigatorTest, EachChoiceEmitsItsSignalAndWritesTheFolderOfTheFirstPath)
{
    // The parameter gets the parent of the first path even when the choice is refused: a missing
    // x/none.wav emits nothing but still writes the folder x. A chosen folder is treated the same
    // way, so Samples/Kit writes Samples. One wrong entry among several files silences the
    // signals, and a cancelled dialog writes nothing.
    const std::vector<ChoiceCase> cases {
        {"one file", "OpenFileBrowser", {"x/a.wav"}, {"FileChanged %/x/a.wav", "FileChangedVoid"}, "%/x"},
        {"two files", "OpenMultiFileBrowser", {"x/a.wav", "x/b.wav"},
         {"MultiFileChanged %/x/a.wav;%/x/b.wav;", "FileChangedVoid"}, "%/x"},
        {"a folder", "OpenFolderBrowser", {"Samples/Kit"}, {"FolderChanged %/Samples/Kit", "FileChangedVoid"}, "%/Samples"},
        {"a folder as the file", "OpenFileBrowser", {"Samples/Kit"}, {}, "%/Samples"},
        {"a missing file", "OpenFileBrowser", {"x/none.wav"}, {}, "%/x"},
        {"a file as the folder", "OpenFolderBrowser", {"x/a.wav"}, {}, "%/x"},
        {"files with a folder among them", "OpenMultiFileBrowser", {"x/a.wav", "Samples"}, {}, "%/x"},
        {"cancelled", "OpenFileBrowser", {}, {}, ""},
    };
    for (const ChoiceCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The model is shared by the cases. Without the reset the cancelled case would still find
        // the folder written by the case before it.
        mModel.mExtras[4].mData = std::vector<std::uint8_t>(256, 0);
        mSignals.clear();
        mConnections.clear();
        FileNavigator& navigator = Build("param=\"4\" wildcard=\"*.wav\"", {}, std::string("Nav ") + c.what);
        Strings answer;
        for (const std::string& relative : c.chosen)
            answer.push_back(In(relative));
        mAnswers = {answer};
        GetSlotOf<void()>(navigator, c.slot)();

        // Replaces one mark after another until none is left, so the folder put in must not
        // contain a percent sign itself or the loop would not end.
        const auto replace = [this](std::string text) {
            for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%'))
                text.replace(at, 1, ToGenericPath(mFolder));
            return text;
        };
        Strings expected;
        for (const std::string& line : c.signals)
            expected.push_back(replace(line));
        EXPECT_EQ(mSignals, expected);
        EXPECT_EQ(ParameterText(4), replace(c.folder));
        // The files' dialogs get the patterns, the folder's none.
        EXPECT_EQ(mRequests.back().mPatterns, std::string(c.slot) == "OpenFolderBrowser" ? "" : "*.wav");
    }
}

TEST_F(FileNavigatorTest, BackslashesBecomeSlashesInTheParameter)
{
    FileNavigator& navigator = Build("param=\"4\"");
    // A Windows path has to lose its file name and come out with forward slashes, also on a system
    // where the backslash is an ordinary character in names.
    mAnswers = {{"C:\\Data\\a.wav"}};
    navigator.OpenFileBrowser(true);
    EXPECT_EQ(ParameterText(4), "C:/Data");
    EXPECT_TRUE(mSignals.empty()) << "the file does not exist here";
}

TEST_F(FileNavigatorTest, WithoutParamNothingIsBoundAndNoParameterIsWritten)
{
    FileNavigator& navigator = Build("");
    // Drops what the build itself recorded, so that an event found later must come from the
    // dialog.
    mModel.mEvents.clear();
    mAnswers = {{In("x/a.wav")}};
    navigator.OpenFileBrowser(true);

    EXPECT_FALSE(navigator.IsBound());
    // Zero is the value an unset id would most easily fall back to, so that parameter is checked
    // for a stray write.
    EXPECT_EQ(ParameterText(0), "");
    // The message is put together when the expectation fails, and then there is a first event to
    // show.
    EXPECT_TRUE(mModel.mEvents.empty()) << mModel.mEvents.front();
    EXPECT_EQ(mSignals, (Strings {"FileChanged " + In("x/a.wav"), "FileChangedVoid"}));
}

bool IsWholeUtf8(const std::string& text)
{
    // The check is bounded by the byte count, so a text that ends in half a character is reported
    // as invalid.
    return juce::CharPointer_UTF8::isValidString(text.c_str(), static_cast<int>(text.size()));
}

TEST_F(FileNavigatorTest, ALongFolderIsCutOnACharacterAndKeepsATerminatingZero)
{
    FileNavigator& navigator = Build("param=\"4\"");
    // The slash and 150 two-byte characters make 301 bytes. The 256-byte block has room for the
    // slash and 127 whole characters, 255 bytes; the next character would be split, so it is left
    // out and the last byte stays zero.
    std::string folder = "/";
    while (folder.size() < 300)
        folder += "\xC3\xA9"; // é: two bytes, so 256 would fall inside one
    mModel.mEvents.clear();
    mAnswers = {{folder + "/a.wav"}};
    navigator.OpenFileBrowser(true);

    const auto& block = *mModel.mExtras[4].mData;
    ASSERT_EQ(block.size(), 256u);
    EXPECT_EQ(block.back(), 0) << "the block keeps its terminating zero";
    const std::string written = ParameterText(4);
    EXPECT_EQ(written, folder.substr(0, 255));
    EXPECT_TRUE(IsWholeUtf8(written));
    // The write must be a single begin and end pair, with nothing recorded after the end.
    EXPECT_EQ(std::count(mModel.mEvents.begin(), mModel.mEvents.end(), "begin 4"), 1);
    EXPECT_EQ(mModel.mEvents.back(), "end 4");
}

TEST_F(FileNavigatorTest, ALongAsciiFolderFillsTheWholeBlock)
{
    FileNavigator& navigator = Build("param=\"4\"");
    // These 300 bytes are all single-byte characters, so a cut after 256 splits nothing and the
    // last byte of the block is used for text as well.
    const std::string folder = "/" + std::string(299, 'd');
    mAnswers = {{folder + "/a.wav"}};
    navigator.OpenFileBrowser(true);

    const auto& block = *mModel.mExtras[4].mData;
    ASSERT_EQ(block.size(), 256u);
    EXPECT_EQ(std::string(block.begin(), block.end()), folder.substr(0, 256)) << "no terminating zero";
}

TEST_F(FileNavigatorTest, AStoredBlockWithoutZeroIsReadBoundedAndOnACharacter)
{
    FileNavigator& navigator = Build("param=\"4\"");
    // A block from an older state: 256 bytes, no zero, the last character cut in two.
    std::vector<std::uint8_t> block {'/'};
    // After the slash, 127 pairs reach 255 bytes and just the first half of one more fits, hence
    // the size check inside the inner loop.
    while (block.size() < 256)
        for (const std::uint8_t byte : {0xC3, 0xA9})
            if (block.size() < 256)
                block.push_back(byte);
    block.back() = 0xC3;
    mModel.mExtras[4].mData = block;
    // The block was changed behind the navigator's back, so the update is called by hand.
    navigator.UpdateViewFromModel(4);

    const std::string location = navigator.GetCurrentLocation().getFullPathName().toStdString();
    // The half character has to be dropped, which leaves at most 255 bytes. The lower bound rules
    // out a navigator that gave up on the text and went to some short folder instead.
    EXPECT_LE(location.size(), 255u);
    EXPECT_GT(location.size(), 200u);
    EXPECT_TRUE(IsWholeUtf8(location));
}

TEST_F(FileNavigatorTest, DialogsStartAtTheParameterFolderOrTheDefaultPath)
{
    const std::string missing = In("missing");
    const std::string existing = In("Samples");
    // The attribute default-path may be repeated; the first candidate does not exist here and is
    // passed over. The parameter is still empty, so the current location is the home folder.
    FileNavigator& navigator = Build("param=\"4\" default-path=\"" + missing + "\" default-path=\"" + existing
                                     + "\" folder-navigator-title=\"Pick a kit\"");
    EXPECT_EQ(navigator.GetDefaultLocation().getFullPathName().toStdString(), existing);
    EXPECT_EQ(navigator.GetCurrentLocation(), juce::File::getSpecialLocation(juce::File::userHomeDirectory));

    // The first dialog writes the folder x to the parameter. The later ones are cancelled, so that
    // folder must survive them; the fourth gets its empty answer because the list has run out.
    mAnswers = {{In("x/a.wav")}, {}, {}};
    navigator.OpenFileBrowser(true);
    navigator.OpenFolderBrowser(true);
    EXPECT_EQ(mRequests.back().mStart.getFullPathName().toStdString(), In("x")) << "the parameter's folder";
    EXPECT_EQ(mRequests.back().mTitle, "Pick a kit");
    EXPECT_EQ(mRequests.back().mMode, Mode::Folder);

    // With the switch on, the dialog starts in the default folder although the parameter names
    // another one; switching it off below brings the parameter's folder back.
    GetSlotOf<void(int)>(navigator, "UseDefaultPath")(1);
    navigator.OpenMultiFileBrowser(true);
    EXPECT_EQ(mRequests.back().mStart.getFullPathName().toStdString(), existing);
    EXPECT_EQ(mRequests.back().mTitle, "Please select one or multiple files to load...");
    GetSlotOf<void(int)>(navigator, "UseDefaultPath")(0);
    navigator.OpenMultiFileBrowser(true);
    EXPECT_EQ(mRequests.back().mStart.getFullPathName().toStdString(), In("x"));
}

TEST_F(FileNavigatorTest, ARestoredFolderIsWhereTheFirstDialogStarts)
{
    std::vector<std::uint8_t> block(256, 0);
    const std::string folder = In("Samples");
    std::copy(folder.begin(), folder.end(), block.begin());
    // The block is filled before the build here, so the navigator has to read the parameter by
    // itself without an update call.
    mModel.mExtras[4].mData = block;
    FileNavigator& navigator = Build("param=\"4\"");
    navigator.OpenFolderBrowser(true);
    ASSERT_EQ(mRequests.size(), 1u);
    EXPECT_EQ(mRequests.front().mStart.getFullPathName().toStdString(), folder);
}

TEST_F(FileNavigatorTest, NoExistingDefaultPathKeepsTheHomeFolder)
{
    FileNavigator& navigator = Build("default-path=\"" + In("none1") + "\" default-path=\"" + In("none2") + "\"");
    EXPECT_EQ(navigator.GetDefaultLocation(), juce::File::getSpecialLocation(juce::File::userHomeDirectory));
    EXPECT_EQ(navigator.GetWildcard(), "*");
}

TEST_F(FileNavigatorTest, ProgramDataIsTheFolderAboveTheMakersDataFolder)
{
    std::string root;
    ASSERT_TRUE(Corvell::GetKnownFolderPath(Corvell::KnownFolder::DataRoot, root));
    const auto programData = FileNavigator::ProgramDataFolder();
    ASSERT_TRUE(programData.has_value());
    // The program data folder lies two levels above the data root, so adding the maker's folder
    // and the root's own name must lead back to it.
    EXPECT_EQ(*programData + "/Corvell/" + GetFileName(root), root);

    // The folder has to exist, or the navigator would pass over this default path and keep the
    // home folder.
    std::filesystem::create_directories(Corvell::Utf8ToPath(root) / "nav");
    FileNavigator& navigator = Build("default-path=\"__PROGRAM_DATA__/Corvell/" + GetFileName(root) + "/nav\"");
    EXPECT_EQ(navigator.GetDefaultLocation().getFullPathName().toStdString(), root + "/nav");
    // The placeholder is replaced through the builder's shared text constants, where the same
    // folder must be found.
    EXPECT_EQ(mBuilder.GetShared().mTextConstants.find(std::string_view("__PROGRAM_DATA__"))->second, *programData);
}

TEST_F(FileNavigatorTest, OnlyTheSelectorChildOpensTheFileDialog)
{
    FileNavigator& navigator = Build("selector-name=\"Pick\"",
                                     "<smartcomponent title=\"Pick\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
                                     "<smartcomponent title=\"Other\" x=\"20\" y=\"0\" w=\"20\" h=\"20\"/>");
    auto& pick = FindBuilt<SmartComponent>(mBuilder, "Pick");
    auto& other = FindBuilt<SmartComponent>(mBuilder, "Other");
    ASSERT_EQ(navigator.GetSelector(), &pick);
    EXPECT_EQ(navigator.GetListenedComponents().count(&pick), 1u);

    // Both children sit inside the navigator and report their clicks the same way, so the
    // difference in outcome comes from selector-name alone.
    navigator.onSmartComponentClicked(&other, MouseAt(other));
    EXPECT_TRUE(mRequests.empty());
    navigator.onSmartComponentClicked(&pick, MouseAt(pick));
    ASSERT_EQ(mRequests.size(), 1u);
    EXPECT_EQ(mRequests.front().mMode, Mode::File);
    EXPECT_EQ(mRequests.front().mTitle, "Please select a file to load...");
}

} // namespace
