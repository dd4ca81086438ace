// The file drop target built from XML: its filter errors, the wildcard translation, which
// drops it takes (kinds of paths, counts, patterns) and what a drop emits and restores.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/files/FileDropTarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{

namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// Each test builds one target through the ComponentsViewTest base and calls its drag callbacks
// directly, so no real drag is needed. The constructor fills mFolder with an example of each kind
// of path the target tells apart: plain files, a folder, a link and a named pipe.
class FileDropTargetTest : public ComponentsViewTest<>
{
protected:
    FileDropTargetTest() : ComponentsViewTest("filedroptarget")
    {
        // The name a.wav.bak contains the whole of a.wav, so a pattern matched against just the
        // beginning of a path would take it by mistake. The upper-case b.TXT is there for a
        // lower-case pattern.
        for (const char* name : {"a.wav", "b.TXT", "a.wav.bak"})
            std::ofstream(mFolder / name) << "x";
        fs::create_directory(mFolder / "sub");
        fs::create_symlink(mFolder / "a.wav", mFolder / "link");
        // The result of mkfifo is kept rather than asserted, because gtest's fatal assertions
        // cannot be used in a constructor.
        mFifo = ::mkfifo(Path("pipe").c_str(), 0600) == 0;
    }

    std::string Path(const std::string& name) const { return (mFolder / name).string(); }

    // A failed build throws with the builder's message: a function that returns a reference cannot
    // use ASSERT_, and gtest reports the exception as a failure of the running test.
    FileDropTarget& Built(const std::string& attributes)
    {
        const auto built = Build(R"(<filedroptarget title="Drop" x="0" y="0" w="100" h="50" )" + attributes + "/>");
        if (built.Failed())
            throw std::runtime_error(built.mError);
        return FindBuilt<FileDropTarget>(*mBuilder, "Drop");
    }

    // True when the named pipe exists. Without it the fifo row that accepts both kinds would fail,
    // since a missing path is taken there.
    bool mFifo = false;
};

TEST(FileDropWildcard, SeparatorsAndWildcardsBecomeAlternativesAndSpecialCharactersAreEscaped)
{
    // A semicolon separates alternatives, a star becomes ".*" and a question mark one dot, while a
    // literal dot is escaped: "take?.wav" gives "take.\.wav". Letters keep their case, so ignoring
    // case is left to the matching. Braces and the bar pass through unescaped, which is how the
    // wildcard "*{" can end up as a bad pattern in the next test.
    const struct
    {
        const char* wildcard;
        const char* regex;
    } rows[] = {
        {"*.WAV;*.aif", R"(.*\.WAV|.*\.aif)"},
        {"take?.wav", R"(take.\.wav)"},
        {R"(a\b^c$d(e)f[g]h+i/j)", R"(a\\b\^c\$d\(e\)f\[g\]h\+i\/j)"},
        {"x{1}|y", "x{1}|y"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(WildcardToRegex(row.wildcard), row.regex) << row.wildcard;
}

TEST_F(FileDropTargetTest, ConflictingOrBadFiltersFailTheBuildWithTheirTexts)
{
    // The two pattern errors end at the colon, so the text after it may change freely. The last
    // row gives both attributes with empty values: these count as not given, so the rule that one
    // excludes the other does not apply.
    const struct
    {
        const char* attributes;
        const char* error; // the start of the message; empty: built
    } rows[] = {
        {R"(wildcard="*.wav" regex=".*")", "filedroptarget: pattern and regex are mutually exclusive."},
        {R"(regex="(unclosed")", R"(Bad regex in filedroptarget: "(unclosed" : )"},
        {R"(wildcard="*{")", R"(Bad wildcard in filedroptarget: "*{" : )"},
        {R"(wildcard="*.wav")", ""},
        {R"(regex=".*\.wav")", ""},
        {R"(wildcard="" regex="")", ""},
    };
    for (const auto& row : rows)
    {
        // Build is called here instead of Built, because the failed result and its message are
        // what is checked.
        const auto built = Build(R"(<filedroptarget title="Drop" x="0" y="0" w="100" h="50" )" + std::string(row.attributes) + "/>");
        if (*row.error == '\0')
            EXPECT_FALSE(built.Failed()) << row.attributes << ": " << built.mError;
        else
            EXPECT_NE(built.mError.find(row.error), std::string::npos) << row.attributes << ": " << built.mError;
    }
}

TEST_F(FileDropTargetTest, DropsAreTakenByKindCountAndWholePathMatch)
{
    // The fifo rows mean nothing without the pipe, so the test stops here if it could not be made.
    ASSERT_TRUE(mFifo);
    const std::string file = Path("a.wav");
    const std::string upper = Path("b.TXT");
    const std::string longer = Path("a.wav.bak");
    const std::string folder = Path("sub");
    const std::string fifo = Path("pipe");
    const std::string missing = Path("gone.wav");
    // This path goes through a regular file as if it were a folder, so nothing can exist there.
    const std::string underFile = Path("a.wav") + "/inside";
    // The null device exists but is neither a regular file nor a folder.
    const std::string device = "/dev/null";
    const std::string filesOnly = R"(accept-file="1" accept-folder="0")";
    const std::string foldersOnly = R"(accept-file="0" accept-folder="1")";
    const std::string both = R"(accept-file="1" accept-folder="1")";
    // A missing path is taken when both kinds are accepted and refused when just one is, while a
    // pipe is refused even then. The pattern does not apply to folders: "sub" is taken beside
    // "*.wav". With several paths one misfit refuses the whole drag, as b.TXT does against
    // ".*\.wav".
    const struct
    {
        std::string attributes;
        std::vector<std::string> paths;
        bool interested;
    } rows[] = {
        {"", {file}, true}, // files by default
        {"", {folder}, false},
        {filesOnly, {missing}, false},
        {filesOnly, {Path("link")}, true}, // a link counts as what it points to
        {filesOnly, {underFile}, false},
        {filesOnly, {fifo}, false},
        {filesOnly, {device}, false},
        {foldersOnly, {folder}, true},
        {foldersOnly, {file}, false},
        {foldersOnly, {missing}, false},
        {both, {missing}, true},
        {both, {file}, true},
        {both, {fifo}, false},
        {R"(accept-file="0" accept-folder="0")", {file}, false},
        {R"(accept-file="0" accept-folder="0" accept-multiple="1")", {}, false},
        {"", {file, upper}, false},
        {R"(accept-multiple="1")", {file, upper}, true},
        {R"(accept-multiple="1")", {file, folder}, false},
        {"", {}, false},
        {R"(wildcard="*.WAV")", {file}, true},
        {R"(wildcard="*.WAV")", {longer}, false},
        {R"(wildcard="*.wav;*.txt")", {upper}, true},
        {R"(wildcard="a.wav")", {file}, false}, // the whole path must match, not its name
        {both + R"( wildcard="*.wav")", {folder}, true},
        {both + R"( wildcard="*.wav")", {missing}, true},
        {R"(regex=".*/a\.wav")", {file}, true},
        {R"(regex="a\.wav")", {file}, false},
        {R"(accept-multiple="1" regex=".*\.wav")", {file, upper}, false},
    };
    for (const auto& row : rows)
    {
        FileDropTarget& target = Built(row.attributes);
        juce::StringArray paths;
        // The paths are UTF-8 bytes, so they are converted explicitly; the plain juce::String
        // constructor is meant for ASCII text.
        for (const std::string& path : row.paths)
            paths.add(juce::String::fromUTF8(path.c_str()));
        EXPECT_EQ(target.isInterestedInFileDrag(paths), row.interested)
            << row.attributes << " " << paths.joinIntoString(";");
    }
}

TEST_F(FileDropTargetTest, APathWhoseStatusCannotBeReadIsRefusedWithoutThrowing)
{
    // Two links naming each other: the status fails with a loop error, not "not found".
    fs::create_symlink(mFolder / "loop2", mFolder / "loop1");
    // The first link could be made before its target, as a link may point to nothing; this one
    // closes the loop.
    fs::create_symlink(mFolder / "loop1", mFolder / "loop2");
    // Accepting both kinds is the setting that lets a missing path through, so a refusal shows
    // that a failed status is not taken for a missing file.
    FileDropTarget& target = Built(R"(accept-file="1" accept-folder="1")");
    // Starting from true makes the last expectation fail too if the call throws before it assigns
    // a result.
    bool interested = true;
    EXPECT_NO_THROW(interested = target.isInterestedInFileDrag({Path("loop1")}));
    EXPECT_FALSE(interested);
}

TEST_F(FileDropTargetTest, ATargetBehindAModalComponentTakesNoDrop)
{
    FileDropTarget& target = Built("");
    juce::Component dialog;
    dialog.enterModalState(false);
    EXPECT_FALSE(target.isInterestedInFileDrag({Path("a.wav")}));
    // With the dialog gone the same target takes the same path, so the modal state was the one
    // reason for the refusal.
    dialog.exitModalState(0);
    EXPECT_TRUE(target.isInterestedInFileDrag({Path("a.wav")}));
}

TEST_F(FileDropTargetTest, ADropEmitsEachPathThenTheDropThenTheJoinedPaths)
{
    FileDropTarget& target = Built(R"(accept-multiple="1" wildcard="*.nothing")");
    SignalRecorder recorder(target, {"FileDropped", "FileDroppedCoords", "FileDroppedVoid", "MultipleFilesDropped"});
    // The filter was the drag test's: the drop itself reports every path.
    target.filesDropped({"/x/one.wav", "/y/two.aif"}, 12, 34);
    // Each path gives its plain signal before the one with the drop position, and the two signals
    // for the whole drop follow once. The joined text has no semicolon at its end.
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> {"FileDropped(/x/one.wav)", "FileDroppedCoords(/x/one.wav,12,34)",
                                                          "FileDropped(/y/two.aif)", "FileDroppedCoords(/y/two.aif,12,34)",
                                                          "FileDroppedVoid()", "MultipleFilesDropped(/x/one.wav;/y/two.aif)"}));
}

TEST_F(FileDropTargetTest, ASlotThatRemovesTheTargetEndsTheDropsSignals)
{
    FileDropTarget& target = Built(R"(accept-multiple="1")");
    // The slot needs the parent to delete the target through it.
    auto* parent = dynamic_cast<SmartComponent*>(target.getParentComponent());
    ASSERT_NE(parent, nullptr);
    RegistryEntry entry;
    ASSERT_TRUE(target.GetSignal("FileDropped", entry));
    int calls = 0;
    // A slot that rebuilds the view deletes the target while it is emitting.
    boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(entry.value)
        ->connect([&](const std::string&) {
            ++calls;
            parent->DeleteChild(&target);
        });
    ASSERT_TRUE(target.GetSignal("FileDroppedVoid", entry));
    // Two paths are dropped although the first emission removes the target: carrying on with the
    // second would touch a deleted object or count another call.
    target.filesDropped({"/x/one.wav", "/y/two.aif"}, 1, 2);
    // The target must be treated as gone from here on, so the local counter is the one thing left
    // to check.
    EXPECT_EQ(calls, 1);
}

TEST_F(FileDropTargetTest, AHoveringDragShowsItsColourAndTextUntilItLeavesOrDrops)
{
    // The attribute use-bg-color chooses whether the background or the foreground takes the drag
    // colour; the other one must keep its own.
    const struct
    {
        const char* attributes;
        bool background;
    } rows[] = {{"use-bg-color=\"1\"", true}, {"", false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        FileDropTarget& target = Built(std::string(row.attributes)
                                       + R"( bg-color="ff102030" fg-color="00000000" text="Samples" fg-color-drag="80ff0000" drag-text="Drop here")");
        const auto part = [&]() -> FilledDrawable& { return row.background ? target.GetBackground() : target.GetForeground(); };
        const auto other = [&]() -> FilledDrawable& { return row.background ? target.GetForeground() : target.GetBackground(); };
        const juce::Colour own = part().GetColour();
        const juce::Colour untouched = other().GetColour();
        // Both endings run on the same target, so the second round also shows that leaving
        // restored a state from which a new drag can start.
        for (int ending = 0; ending < 2; ++ending)
        {
            target.fileDragEnter({Path("a.wav")}, 1, 1);
            EXPECT_EQ(part().GetColour(), juce::Colour(0x80ff0000));
            EXPECT_EQ(other().GetColour(), untouched);
            EXPECT_EQ(target.GetText(), "Drop here");
            if (ending == 0)
                target.fileDragExit({Path("a.wav")});
            else
                target.filesDropped({Path("a.wav")}, 1, 1);
            EXPECT_EQ(part().GetColour(), own);
            EXPECT_EQ(target.GetText(), "Samples");
        }
    }
}

TEST_F(FileDropTargetTest, TheDragColourIsPaintedOverTheChildren)
{
    ScopedFullPainting full;
    // The opaque blue child covers the whole target. A drag colour painted beneath the children
    // would therefore leave the probed centre pixel blue.
    const auto built = Build(R"(<filedroptarget title="Drop" x="0" y="0" w="100" h="50" fg-color="00000000" fg-color-drag="ffff0000">)"
                             R"(<smartcomponent title="Child" x="0" y="0" w="100" h="50" bg-color="ff0000ff"/></filedroptarget>)");
    ASSERT_FALSE(built.Failed()) << built.mError;
    FileDropTarget& target = FindBuilt<FileDropTarget>(*mBuilder, "Drop");
    EXPECT_EQ(PaintOverBlack(target).getPixelAt(50, 25), juce::Colour(0xff0000ff));
    target.fileDragEnter({Path("a.wav")}, 1, 1);
    EXPECT_EQ(PaintOverBlack(target).getPixelAt(50, 25), juce::Colour(0xffff0000));
    target.fileDragExit({Path("a.wav")});
    EXPECT_EQ(PaintOverBlack(target).getPixelAt(50, 25), juce::Colour(0xff0000ff));
}

TEST_F(FileDropTargetTest, TheAttributeTableListsTheTargetsRows)
{
    FileDropTarget& target = Built(R"(accept-folder="1" drag-text="Drop")");
    const auto& table = target.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "filedroptarget");
    EXPECT_TRUE(table.GetEntry("accept-folder").getter(target).ToBool());
    EXPECT_EQ(table.GetEntry("drag-text").getter(target).ToString(), "Drop");
    // A plain smartcomponent takes bg-color as well, so the table holds general rows beside the
    // target's own.
    EXPECT_NE(table.FindEntry("bg-color"), nullptr);
}

} // namespace
