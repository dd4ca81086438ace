#pragma once

#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IMessagePopup;

/** A parameter-bound button that acts on press, but only once the user confirmed it in the
    GUI's shared "MessagePopup": a press opens the popup ("Warning", "info-text", "Ok" and
    "Cancel"), and "Ok" replays the press.
    @code
    <confirmationbutton title="Reset" param="ResetAll" info-text="Reset every setting?" x="0" y="0" w="60" h="20"/>
    @endcode
    The popup may outlive the button (the view is rebuilt while it is open): its answer then
    does nothing. Message thread only. */
class ConfirmationButton : public ButtonControlled
{
public:
    using ButtonControlled::ButtonControlled;
    ~ConfirmationButton() override;

    static std::unique_ptr<ConfirmationButton> Create(const XmlNode& node, const std::string& name,
                                                      MidiConfigManager* midi, DeclarativeUI::SShared& shared);

    const std::string& GetInfoText() const noexcept { return mInfoText; }

    /** Takes the shared "MessagePopup"; throws when the GUI has none. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    /** Asks in the popup instead of pressing. */
    void mouseDown(const juce::MouseEvent& event) override;
    /** The button's table with "info-text", under the name "confirmationbutton". */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

private:
    /** The "Ok" answer: the intercepted press and its release. */
    void ReplayPendingPress();

    IMessagePopup* mPopup = nullptr;
    std::string mInfoText;
    std::optional<juce::MouseEvent> mPendingPress;
};

} // namespace Corvell::JuceCorvellLib
