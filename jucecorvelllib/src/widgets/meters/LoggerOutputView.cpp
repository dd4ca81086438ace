/*
 * Carries log lines from the logging threads into a code editor. Write queues a line under a mutex
 * and triggers an update; the message thread then empties the queue, inserts the text in one go
 * and trims the document. The tokeniser treats each line as one token whose type is its level.
 */
#include "jucecorvelllib/src/widgets/meters/LoggerOutputView.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
// By level, in the order of the log's level names.
constexpr std::array<std::uint32_t, kLogLevelNames.size()> kLevelColours {
    0xFF0000FF, 0xFF000000, 0xFF000000, 0xFFFFA500, 0xFFFF0000, 0xFF800080, 0xFFFF0000,
};
} // namespace

int LoggerOutputView::CodeTok::readNextToken(juce::CodeDocument::Iterator& source)
{
    juce::String text;
    while (!source.isEOF() && source.peekNextChar() != '\n')
        text += juce::String::charToString(source.nextChar());
    // There is no early exit, so of several names in a line the one latest in kLogLevelNames wins,
    // wherever it stands in the text.
    for (std::size_t type = 0; type < kLogLevelNames.size(); ++type)
        if (text.contains(juce::String(kLogLevelNames[type].data(), kLogLevelNames[type].size())))
            mLevel = static_cast<int>(type);
    // Steps over the line feed; without this the next call would stop at it again and never
    // advance.
    source.skip();
    return mLevel;
}

juce::CodeEditorComponent::ColourScheme LoggerOutputView::CodeTok::getDefaultColourScheme()
{
    juce::CodeEditorComponent::ColourScheme scheme;
    // Token types index this scheme by position, so the entries must follow the order used by
    // readNextToken.
    for (std::size_t type = 0; type < kLogLevelNames.size(); ++type)
        scheme.set(juce::String(kLogLevelNames[type].data(), kLogLevelNames[type].size()),
                   juce::Colour(kLevelColours[type]));
    return scheme;
}

LoggerOutputView::LoggerOutputView(const std::string& name)
    : SmartComponent(name), mDocument(std::make_unique<juce::CodeDocument>())
{
    mDocument->setNewLineCharacters("\r\n");
    mEditor = std::make_unique<juce::CodeEditorComponent>(*mDocument, &mTokeniser);
    addAndMakeVisible(*mEditor);
}

LoggerOutputView::~LoggerOutputView()
{
    // The log is detached first, so that no later Write can trigger an update again after the
    // cancel. The editor refers to the document and therefore goes before it.
    CLog::GetInstance()->SetOutput(nullptr);
    cancelPendingUpdate();
    mEditor.reset();
    mDocument.reset();
}

std::unique_ptr<LoggerOutputView> LoggerOutputView::Create(const std::string& name)
{
    auto view = std::make_unique<LoggerOutputView>(name);
    CLog::GetInstance()->SetOutput(view.get());
    return view;
}

void LoggerOutputView::Write(const std::string& line)
{
    // Never logs: the log calls this under its own lock.
    {
        const std::lock_guard<std::mutex> lock(mPendingMutex);
        mPending.push_back(line);
        if (mPending.size() > kMaxPendingLines)
            mPending.pop_front();
    }
    triggerAsyncUpdate();
}

void LoggerOutputView::handleAsyncUpdate()
{
    FlushPendingLines();
}

void LoggerOutputView::FlushPendingLines()
{
    std::deque<std::string> queued;
    {
        // Swapping keeps the lock short: logging threads don't wait while the document is edited.
        const std::lock_guard<std::mutex> lock(mPendingMutex);
        queued.swap(mPending);
    }
    if (queued.empty())
        return;
    std::string text;
    // Nothing is put between the lines, so each must bring its own line feed.
    for (const std::string& line : queued)
        text += line;
    mEditor->insertTextAtCaret(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
    // The empty line after the last line feed is not a line of the log.
    int lines = mDocument->getNumLines();
    if (lines > 0 && mDocument->getLine(lines - 1).isEmpty())
        --lines;
    const int excess = lines - static_cast<int>(kMaxLines);
    if (excess > 0)
        mDocument->deleteSection(juce::CodeDocument::Position(*mDocument, 0, 0),
                                 juce::CodeDocument::Position(*mDocument, excess, 0));
    // The log is not undoable; its history would grow with every line.
    mDocument->clearUndoHistory();
}

void LoggerOutputView::UpdateChildrenBounds()
{
    mEditor->setBounds(0, 0, getWidth(), getHeight());
}

} // namespace Corvell::JuceCorvellLib
