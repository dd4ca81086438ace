#pragma once

#include "jucecorvelllib/src/dialogs/MessagePopupBase.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <string>

namespace Corvell::JuceCorvellLib
{

class BrowserCombobox;

/** The popup that names or chooses a pack (tag "combobox-popup"): the IMessagePopup parts
    plus the combo box "BrowserComboboxMessagePopup Save Pack Selector". "Ok" or Return hands
    the typed name, or the default name when nothing is typed, to the name callback and
    closes. Half a second after opening, the combo box's text box starts editing.
    Message thread only. */
class BrowserComboboxMessagePopup : public MessagePopupBase, private juce::Timer
{
public:
    using NameCallback = std::function<void(const std::string&)>;
    static constexpr int kFocusDelayMs = 500;
    static constexpr int kMaxNameLength = 32;

    explicit BrowserComboboxMessagePopup(const std::string& title);
    ~BrowserComboboxMessagePopup() override;

    // IMessagePopup
    /** Also puts back "Ok" (naming) and "Cancel". */
    void Reset() override;
    void InitFromChildren() override;
    std::string GetTypeName() const override { return "BrowserComboboxMessagePopup"; }

    /** Return names, Escape closes; every key counts as used. */
    bool keyPressed(const juce::KeyPress& key) override;
    void onSmartComponentReturnKey(DeclarativeUI::SmartComponent* component) override;

    void SetNameCallback(NameCallback callback) { mNameCallback = std::move(callback); }
    void SetDefaultName(std::string name) { mDefaultName = std::move(name); }
    BrowserCombobox* GetCombobox() const noexcept { return mCombobox; }

    /** The typed name, or the default one, to the name callback. */
    void Name();

protected:
    void OnOpened() override;
    void OnClosing() override;

private:
    void timerCallback() override;
    void SetStandardButtons();

    BrowserCombobox* mCombobox = nullptr;
    std::string mDefaultName;
    NameCallback mNameCallback;
};

} // namespace Corvell::JuceCorvellLib
