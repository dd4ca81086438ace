/*
 * The tests cover the two halves of a log view: a tokeniser that gives each line a colour type,
 * and the view as the receiver of the log. A logged line is first queued and enters the document
 * later on the message thread, so a test must pump messages or flush by hand before it reads the
 * text. The view may be written to from other threads, and it can be destroyed while they still
 * log.
 */
#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/meters/LoggerOutputView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;
using Corvell::CLog;

using Ints = std::vector<int>;

/** The token type of every line of `text`. */
Ints LineTypes(const std::string& text)
{
    juce::CodeDocument document;
    document.replaceAllContent(text);
    // A new tokeniser for each call starts without a previous line, so no type carries over from
    // one case to the next.
    LoggerOutputView::CodeTok tokeniser;
    juce::CodeDocument::Iterator source(document);
    Ints types;
    // As the editor does: a token that reads nothing ends the text.
    while (!source.isEOF())
    {
        // Remembered to notice a call that reads nothing; without that check the loop would spin
        // for ever short of the end.
        const int before = source.getPosition();
        const int type = tokeniser.readNextToken(source);
        if (source.getPosition() == before)
            break;
        types.push_back(type);
    }
    return types;
}

// Reads the document as it stands: lines still in the queue are not included.
std::string Content(LoggerOutputView& view)
{
    return view.GetDocument().getAllContent().toStdString();
}

struct TokenCase
{
    std::string text;
    Ints types;
};

TEST(LoggerOutputViewTest, ALineTakesTheColourOfTheLastLevelNameItHoldsOrOfTheLineBefore)
{
    // The types are indexes into the colour scheme, 0 for debug up to 6 for assert. "Last" goes by
    // that order and not by the place in the line: "assert | debug" gives 6 although debug stands
    // further right. A line without a name repeats the type before it, or gives 0 at the start.
    const TokenCase cases[] = {
        { "| 12 | T1 | gui | warning | slow\ncontinued\n", { 3, 3 } },
        { "| 12 | T1 | gui | info    | an error was seen\n", { 4 } },
        { "no level at all\n", { 0 } },
        { "| 1 | notice | x\n\n| 2 | except | y\n", { 2, 2, 5 } },
        { "| 1 | assert | debug\n", { 6 } },
    };
    for (const TokenCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LineTypes(c.text), c.types);
    }
    LoggerOutputView::CodeTok tokeniser;
    const auto scheme = tokeniser.getDefaultColourScheme();
    ASSERT_EQ(scheme.types.size(), 7);
    // Some levels share a colour, such as info with notice and error with assert, so the names are
    // compared as well.
    const std::uint32_t colours[] = { 0xFF0000FF, 0xFF000000, 0xFF000000, 0xFFFFA500, 0xFFFF0000, 0xFF800080, 0xFFFF0000 };
    const char* names[] = { "debug", "info", "notice", "warning", "error", "except", "assert" };
    for (int type = 0; type < 7; ++type)
    {
        EXPECT_EQ(scheme.types[type].name, names[type]);
        EXPECT_EQ(scheme.types[type].colour.getARGB(), colours[type]) << names[type];
    }
}

class LoggerOutputViewLogTest : public testing::Test
{
protected:
    // Runs the message loop for 30 ms on this thread, which is what moves queued lines into the
    // document.
    void Pump() { KeystrandTest::RunMessagesFor(30); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    LogCapture mLog { { "gui notice" } };
};

TEST_F(LoggerOutputViewLogTest, TheBuiltViewBecomesTheLogsOutputAndShowsItsLines)
{
    SmartComponent root("root");
    root.setSize(400, 300);
    BasicUIBuilder builder(&root);
    const auto path = MakeTempFolder("logger") / "view.xml";
    WriteFile(path, R"(<rootnode><components><logger_output title="Log" x="0" y="0" w="300" h="200"/></components></rootnode>)");
    const ViewBuildResult built = TryBuildUI(builder, path.string());
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* view = dynamic_cast<LoggerOutputView*>(builder.FindComponent("Log"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(CLog::GetInstance()->GetOutput(), view);
    EXPECT_EQ(view->GetEditor().getBounds(), juce::Rectangle<int>(0, 0, 300, 200));

    CLog::Log("gui", Corvell::kLogWarning, "first");
    EXPECT_EQ(Content(*view), "") << "queued until the message thread takes it";
    Pump();
    EXPECT_NE(Content(*view).find("| warning | first\n"), std::string::npos) << Content(*view);
    CLog::Log("gui", Corvell::kLogNotice, "second");
    Pump();
    EXPECT_NE(Content(*view).find("first\n| "), std::string::npos) << "lines follow each other";
}

TEST_F(LoggerOutputViewLogTest, ALineReplacesTheSelection)
{
    LoggerOutputView view("Log");
    view.Write("aaaa bbbb cccc\n");
    view.FlushPendingLines();
    // Characters 5 to 8 are "bbbb". The end of the range, 9, is exclusive, so the space after them
    // survives.
    view.GetEditor().setHighlightedRegion({ 5, 9 });
    view.Write("X");
    view.FlushPendingLines();
    EXPECT_EQ(Content(view), "aaaa X cccc\n");
}

TEST_F(LoggerOutputViewLogTest, TheDocumentKeepsTheNewestLinesOnly)
{
    LoggerOutputView view("Log");
    const std::size_t total = LoggerOutputView::kMaxLines + 250;
    // Flushed line by line, so the queue never drops any: only the document's own trim can.
    for (std::size_t k = 0; k < total; ++k)
    {
        view.Write("line " + std::to_string(k) + "\n");
        view.FlushPendingLines();
    }
    juce::CodeDocument& document = view.GetDocument();
    // The extra one is the empty line that the document counts after the final newline; the index
    // getNumLines() - 2 further down skips it for the same reason.
    EXPECT_LE(document.getNumLines(), static_cast<int>(LoggerOutputView::kMaxLines) + 1);
    EXPECT_EQ(document.getLine(0).toStdString(), "line 250\n");
    EXPECT_EQ(document.getLine(document.getNumLines() - 2).toStdString(), "line " + std::to_string(total - 1) + "\n");
    EXPECT_FALSE(document.getUndoManager().canUndo()) << "the undo history does not grow with the log";
}

// The message thread (this one) neither dispatches nor releases anything while another thread
// logs: the logging thread must not wait for it.
TEST_F(LoggerOutputViewLogTest, LoggingFromAnotherThreadDoesNotWaitForTheMessageThread)
{
    auto view = LoggerOutputView::Create("Log");
    auto done = std::async(std::launch::async, [] {
        for (int k = 0; k < 200; ++k)
            CLog::Log("gui", Corvell::kLogNotice, "from a worker ", k);
    });
    // The wait blocks the message thread without dispatching anything, so a logger that needed
    // this thread would run into the limit of 20 seconds.
    ASSERT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "a log line waited for the message thread";
    Pump();
    EXPECT_NE(Content(*view).find("from a worker 199"), std::string::npos);
}

TEST_F(LoggerOutputViewLogTest, AViewGoesCleanlyWhileAnotherThreadLogs)
{
    std::atomic<bool> stop { false };
    // Paced, so that the captured console output stays small.
    std::thread worker([&stop] {
        for (int k = 0; k < 20000 && !stop.load(); ++k)
        {
            CLog::Log("gui", Corvell::kLogNotice, "busy ", k);
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
    for (int k = 0; k < 20; ++k)
    {
        auto view = LoggerOutputView::Create("Log");
        // Lines gather undispatched during the sleep, so the pump meets a filled queue. The view
        // is then destroyed at the end of the round with the worker still logging.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Pump();
    }
    // Checked while the worker may still be logging. It is an EXPECT because an early return would
    // destroy a joinable std::thread, which terminates the program.
    EXPECT_EQ(CLog::GetInstance()->GetOutput(), nullptr);
    // Has to come before the join, which would otherwise wait for the rest of the 20000 lines.
    stop = true;
    worker.join();
}

TEST_F(LoggerOutputViewLogTest, DestroyingASecondViewClearsTheOutputForBoth)
{
    auto first = LoggerOutputView::Create("First");
    {
        auto second = LoggerOutputView::Create("Second");
        EXPECT_EQ(CLog::GetInstance()->GetOutput(), second.get());
    }
    // The output is cleared and not handed back to the first view, so that one stays empty
    // although it is still alive.
    EXPECT_EQ(CLog::GetInstance()->GetOutput(), nullptr);
    CLog::Log("gui", Corvell::kLogNotice, "nobody hears this");
    Pump();
    EXPECT_EQ(Content(*first), "");
}

} // namespace
