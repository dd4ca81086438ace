#pragma once

#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
struct ComponentCreation;
}

/** A text box that waits for a pause in typing before it tells what was typed.

    Every change restarts the refresh timer; when it fires, RefreshSuggestions runs and
    "SearchChanged" then "SearchChangedString" (the text) are emitted. Return starts the
    validation timer a little longer than the refresh delay, so ValidateSearch sees the
    refresh of the last key first.
    @code
    <smartsearchbar title="Search" refresh-delay="400" w="200" h="30"/>
    @endcode
    It listens to its own editor's keys, so it sees them before the editor does. The editor
    takes at most 32 characters of the name alphabet. Message thread only. */
class SmartSearchBar : public TextBox, public juce::MultiTimer, public juce::KeyListener
{
public:
    static constexpr int kRefreshTimer = 0;
    static constexpr int kValidationTimer = 1;
    static constexpr std::int32_t kDefaultRefreshDelay = 400;
    /** What Return waits beyond the refresh delay. */
    static constexpr std::int32_t kValidationExtraDelay = 5;

    SmartSearchBar(const std::string& name, const TextBoxAttributes& attributes, std::int32_t refreshDelay);
    ~SmartSearchBar() override;

    /** The text-box attributes (always editable) and "refresh-delay" of the element. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const DeclarativeUI::ComponentCreation& creation);
    /** "refresh-delay" of the element or its style; throws CException for a value past 2^31 - 1. */
    static std::int32_t ReadRefreshDelay(const XmlNode& element, DeclarativeUI::SShared& shared);

    /** Empties the text, emits "IsEmpty" with 1 and restarts the refresh timer. */
    void ClearSearchBar();

    /** Called when the typing pause ends, before the change signals. */
    virtual void RefreshSuggestions() {}
    /** Called once the validation timer fires after Return. */
    virtual void ValidateSearch() {}

    std::int32_t GetRefreshDelay() const { return mRefreshDelay; }
    void SetRefreshDelay(std::int32_t delay) { mRefreshDelay = delay; }

    // --- TextBox ---
    void NotifyTextEdited() override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;

    // --- juce::MultiTimer ---
    void timerCallback(int timerId) override;

    // --- juce::KeyListener (the editor's keys) ---
    using TextBox::keyPressed;
    bool keyPressed(const juce::KeyPress& key, juce::Component* originatingComponent) override;

protected:
    /** Timer 0's work, also run at once where a change must be told without waiting. */
    void RunRefresh();
    void EmitIsEmpty(bool empty);

    std::int32_t mRefreshDelay = kDefaultRefreshDelay;
    std::unique_ptr<boost::signals2::signal<void()>> mSearchChanged;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mSearchChangedString;
    std::unique_ptr<boost::signals2::signal<void(int)>> mIsEmpty;
};

} // namespace Corvell::JuceCorvellLib
