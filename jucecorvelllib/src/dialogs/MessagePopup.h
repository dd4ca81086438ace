#pragma once

#include "jucecorvelllib/src/dialogs/MessagePopupBase.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

class TextBox;

/** The editor's shared message popup (tag "message-popup"): its title, message, buttons and
    an optional details box ("<title>_Message_Details") are its XML children. It darkens its
    parent and centres itself when it opens.
    @code
    <message-popup title="MessagePopup" x="200" y="150" w="400" h="200" hide="1">
      <label title="MessagePopup Title" x="0" y="10" w="400" h="30"/>
      <label title="MessagePopup Message" x="20" y="50" w="360" h="80"/>
      <button title="MessagePopup Buttons 1" x="150" y="150" w="100" h="30"/>
    </message-popup>
    @endcode
    Message thread only. */
class MessagePopup : public MessagePopupBase
{
public:
    explicit MessagePopup(const std::string& title);
    ~MessagePopup() override;

    // IMessagePopup
    void Reset() override;
    void InitFromChildren() override;
    std::string GetTypeName() const override { return "MessagePopup"; }

    /** Shows or hides the details box (when there is one), growing the popup by 200 px. */
    void ShowDetails(bool show);
    /** Puts `text` in the details box and shows it. */
    void SetDetails(const std::string& text);
    TextBox* GetDetails() const noexcept { return mDetails; }

private:
    void ShowOrHideDetails(bool show);

    TextBox* mDetails = nullptr;
    int mSavedHeight = 0;
    int mSavedButtonY = 0;
    float mSavedDetailsFontHeight = 0.0f;
    /** The details have taken their room: showing them again takes none. */
    bool mDetailsShown = false;
};

} // namespace Corvell::JuceCorvellLib
