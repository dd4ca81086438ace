#pragma once

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The program's log inside the editor, each line coloured by its level; the log's single
    extra output while it exists. @code <logger_output title="Log" x="0" y="0" w="600" h="200"/> @endcode

    Write runs on whatever thread logs. It only queues the line (a short lock around a bounded
    queue, never the message thread's lock) and asks for an update; the message thread moves
    the queued lines into the document, which keeps at most kMaxLines lines (the oldest go). */
class LoggerOutputView : public DeclarativeUI::SmartComponent, public CLog::Output, private juce::AsyncUpdater
{
public:
    /** Colours a line by the last log level name it holds; a line without one keeps the
        previous line's colour. */
    class CodeTok : public juce::CodeTokeniser
    {
    public:
        int readNextToken(juce::CodeDocument::Iterator& source) override;
        juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;

        int mLevel = 0;
    };

    static constexpr std::size_t kMaxLines = 5000;
    /** Lines waiting for the message thread; beyond, the oldest waiting ones are dropped. */
    static constexpr std::size_t kMaxPendingLines = 5000;

    explicit LoggerOutputView(const std::string& name);
    /** Clears the log's output, whichever it is; once that returns no Write is under way. */
    ~LoggerOutputView() override;

    /** The creator of "logger_output": the new view becomes the log's output. */
    static std::unique_ptr<LoggerOutputView> Create(const std::string& name);

    // --- CLog::Output ---
    void Write(const std::string& line) override;

    /** Moves the queued lines into the document at the caret and trims it. Message thread. */
    void FlushPendingLines();

    // --- SmartComponent ---
    void UpdateChildrenBounds() override;

    juce::CodeDocument& GetDocument() noexcept { return *mDocument; }
    juce::CodeEditorComponent& GetEditor() noexcept { return *mEditor; }

private:
    void handleAsyncUpdate() override;

    CodeTok mTokeniser;
    std::unique_ptr<juce::CodeDocument> mDocument;
    std::unique_ptr<juce::CodeEditorComponent> mEditor;
    std::mutex mPendingMutex;
    std::deque<std::string> mPending;
};

} // namespace Corvell::JuceCorvellLib
