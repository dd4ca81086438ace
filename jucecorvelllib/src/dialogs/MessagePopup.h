#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"

#include <array>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The editor's shared message popup (tag "message-popup", usually titled "MessagePopup"): a
    title, a message and up to three buttons in a row at its bottom. The GUI builds it hidden
    ("hide") and it shows when opened; a click on a button runs its action and closes the
    popup when the action answers true. The builder gives it its bounds and background like
    any component.
    @code
    <message-popup title="MessagePopup" x="200" y="150" w="400" h="200" bg-color="F0101820" hide="1"/>
    @endcode
    Message thread only. */
class MessagePopup : public DeclarativeUI::SmartComponent, public IMessagePopup
{
public:
    explicit MessagePopup(const std::string& title);
    ~MessagePopup() override;

    // IMessagePopup
    void Reset() override;
    void SetTitle(const std::string& title) override;
    void SetMessage(const std::string& message) override;
    void SetButton(int index, const std::string& label, bool visible, Action action) override;
    /** Shows the popup above its siblings. */
    void Open() override;
    void Close();

    std::string GetTitle() const { return mTitle.getText().toStdString(); }
    std::string GetMessage() const { return mMessage.getText().toStdString(); }
    /** Button `index`, for the tests and the accessibility of the popup. */
    juce::TextButton& GetButton(int index) { return mButtons.at(static_cast<size_t>(index)).mButton; }

    void resized() override;

private:
    struct ButtonEntry
    {
        juce::TextButton mButton;
        Action mAction;
    };
    void ButtonClicked(ButtonEntry& entry);
    /** The title on top, the shown buttons side by side at the bottom, the message between. */
    void LayOut();

    juce::Label mTitle;
    juce::Label mMessage;
    std::array<ButtonEntry, kNbButtons> mButtons;
};

} // namespace Corvell::JuceCorvellLib
