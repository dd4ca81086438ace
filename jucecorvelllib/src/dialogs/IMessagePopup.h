#pragma once

/** The face of the editor's in-window popups ("MessagePopup", "TextInputPopup" and their
    relatives): the popup's parts are children of its GUI XML element, found by the popup's
    title plus fixed suffixes (" Title", " Message", " Separator", " Buttons 1" to
    " Buttons 3", " Checkbox", " Checkbox Text"). Buttons are numbered from 1.
    @code
    popup.Reset();
    popup.SetTitleText("Delete");
    popup.SetMessage("Delete this bank?");
    popup.SetButton(1, "Yes", [] { return true; }, true);
    popup.SetButton(2, "No", [] { return true; }, true);
    popup.GetComponent()->OpenComponent();
    @endcode
    A request made while the popup shows another one (a Reset while open) waits in a queue
    and is shown once the open one closes, so no caller's answer is lost.
    Message thread only.
*/

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SmartComponent;
}
class Button;

class IMessagePopup
{
public:
    /** Runs when its button is clicked; true lets the popup close. */
    using Callback = std::function<bool()>;
    static constexpr int kNbButtons = 3;

    struct ButtonSlot
    {
        Button* mButton = nullptr;
        Callback mCallback;
        bool mClosesPopup = true;
    };

    virtual const DeclarativeUI::SmartComponent* GetComponent() const = 0;
    virtual DeclarativeUI::SmartComponent* GetComponent() = 0;
    virtual ~IMessagePopup();
    /** Title "Info", empty message, button 1 "Ok", buttons 2 and 3 hidden, check box hidden.
        While the popup is open it starts a queued request instead. */
    virtual void Reset();
    /** Finds the parts among the descendants; throws CException when the title lacks the
        type name or a mandatory part is missing. */
    virtual void InitFromChildren();
    virtual std::string GetTypeName() const = 0;

    void SetTitleText(const std::string& text);
    /** The glyph drawn in the title's icon button ("" for none), its font fitted to the button. */
    void SetTitleIcon(const std::string& glyph);
    void SetMessage(const std::string& text);
    /** Button `index` (1 to 3); an undeclared button is skipped. */
    void SetButton(int index, const std::string& text, Callback callback, bool closesPopup);
    /** A click on one of the buttons: its callback, then closing when allowed. */
    void OnClicked(DeclarativeUI::SmartComponent* component);
    /** Grows or shrinks the message to fit `text`, keeping the buttons' distance from the bottom. */
    void AutoResize(const std::string& text);

    /** The requests waiting for the open one to close. */
    std::size_t GetNbPendingRequests() const noexcept { return mPending.size(); }

    DeclarativeUI::SmartComponent* mTitle = nullptr;
    Button* mTitleButton = nullptr;
    DeclarativeUI::SmartComponent* mMessage = nullptr;
    DeclarativeUI::SmartComponent* mSeparator = nullptr;
    std::array<ButtonSlot, kNbButtons> mButtons {};
    Button* mCheckbox = nullptr;
    DeclarativeUI::SmartComponent* mCheckboxText = nullptr;
    bool mResizing = false;
    int mFixedHeight = 0;

protected:
    /** Called by the popups' OpenComponent: false when the opening was only the end of a
        queued request (the popup shows another one). */
    bool BeginOpening();
    /** Called by the popups' CloseComponent once closed: shows the next queued request. */
    void ShowNextRequest();
    /** True while a Reset made during an open request records the next one. */
    bool IsRecording() const noexcept { return mRecording; }
    /** Runs `change` now, or with the queued request that is being recorded. */
    void Defer(std::function<void()> change);

private:
    struct Request
    {
        std::optional<std::string> mTitle;
        std::optional<std::string> mMessage;
        std::array<std::optional<std::pair<std::string, ButtonSlot>>, kNbButtons> mButtons {};
        std::vector<std::function<void()>> mChanges;
        bool mOpen = false;
    };
    bool IsShowing() const;
    void ResetContent();
    void Apply(Request& request);
    Request* Recorded();

    std::deque<Request> mPending;
    bool mRecording = false;
    bool mApplying = false;
};

} // namespace Corvell::JuceCorvellLib
