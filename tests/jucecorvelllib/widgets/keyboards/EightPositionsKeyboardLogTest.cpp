// The eight-position keyboard's log lines: its hit test, and the source place that its error
// lines carry.

#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/keyboards/EightPositionsKeyboard.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::EightPositionsKeyboard;
using Corvell::JuceCorvellLib::EightPositionsKeyboardKey;

// Drives the eight-position keyboard into logging and searches the captured lines for what it
// wrote. A key can be built here without a keyboard, from a name, a note, the model and parameter
// id 0, which the constructor names. The tests read mLog right after the call under test, so that
// call has to come first. For errors, HasLocatedError checks the source file name as well as the
// function and the text.
class EightPositionsKeyboardLogTest : public OlderSliderFixture
{
protected:
    EightPositionsKeyboardLogTest() { mModel.mParameters[0].mName = "Key0"; }

    /** Whether a line of `category` at "error" holds the source place, then " [function] text". */
    bool HasLocatedError(const std::string& category, const std::string& function, const std::string& text) const
    {
        // The four parts must all stand in the same line, so pieces spread over several lines give
        // no match. The place must also come before the message; category and level may stand
        // anywhere.
        for (const std::string& line : mLog.Lines())
        {
            const auto place = line.find("EightPositionsKeyboard.cpp:");
            const auto message = line.find(" [" + function + "] " + text);
            if (line.find("| " + category + " ") != std::string::npos && line.find("| error ") != std::string::npos
                && place != std::string::npos && message != std::string::npos && place < message)
                return true;
        }
        return false;
    }

    LogCapture mLog {{"gui notice", "gui_event notice", "internal notice"}};
};

TEST_F(EightPositionsKeyboardLogTest, AHitTestLogsTheKeysName)
{
    // No pictures and no parent keyboard are involved. The result of hitTest is ignored because
    // only the line it logs is under test.
    EightPositionsKeyboardKey key("k8_60_Upper", 60, &mModel, 0);
    key.setBounds(0, 0, 20, 100);
    key.hitTest(5, 5);
    EXPECT_TRUE(mLog.HasLine("gui_event", "notice", "Down  on component k8_60_Upper")) << mLog.AllLines();
}

TEST_F(EightPositionsKeyboardLogTest, ErrorLinesCarryTheirSourcePlace)
{
    struct Row
    {
        // Labels the row in a failure message; it takes no part in the match.
        const char* what;
        std::function<void()> act;
        const char* category;
        const char* function;
        const char* text;
    };
    // The first two rows expect the same category and function, and mLog is not cleared between
    // rows, so only the text tells their lines apart. In the first, index 0 exists but holds an
    // empty path; in the second, index 3 is asked of a key with no paths, hence size 0.
    const Row rows[] = {
        {"an empty position path",
         [this] {
             EightPositionsKeyboardKey key("k", 60, &mModel, 0);
             key.AddPositionPath("");
             key.GetKeyPositionImagePath(0);
         },
         "internal", "GetKeyPositionImagePath", "[EightPositionsKeyboard] Position path is an empty string"},
        {"a position without a path",
         [this] {
             EightPositionsKeyboardKey key("k", 60, &mModel, 0);
             key.GetKeyPositionImagePath(3);
         },
         "internal", "GetKeyPositionImagePath",
         "[EightPositionsKeyboard] Trying to access an element at an invalid position, mPositionPaths size : 0 , "
         "position : 3"},
        {"a folder that is no key",
         [this] {
             std::filesystem::create_directories(mRoot / "kbd8" / "a");
             // The scan reads key folders only when info.txt lies beside them, so without this
             // file the folder "a" would not be reported.
             std::ofstream(mRoot / "kbd8/info.txt") << "keys";
             mDocuments.push_back(ParseXml(R"(<eight-positions-keyboard param="0" img-path="kbd8" midi-first="60" nb-keys="1"/>)"));
             try
             {
                 EightPositionsKeyboard::Create(*mDocuments.back()->mRoot, "k8", mShared);
             }
             catch (const std::exception&)
             {
                 // No key is read, so the key count does not match: only the log line matters here.
             }
         },
         "gui", "FillMapKeysInfos", "Folder found in EightPositionsKeyboard path is not a key : a"},
    };
    for (const Row& row : rows)
    {
        row.act();
        EXPECT_TRUE(HasLocatedError(row.category, row.function, row.text)) << row.what << "\n" << mLog.AllLines();
    }
}

} // namespace
