#pragma once

/** The face of the editor's shared popups ("MessagePopup" and its relatives): a title, a
    message and up to three buttons, each with a label and an action that answers true to
    close the popup.
    @code
    popup.Reset();
    popup.SetTitle("Warning");
    popup.SetMessage("Something the user must know.");
    popup.SetButton(0, "Ok", true, [] { return true; });
    popup.Open();
    @endcode
    Message thread only.
*/

#include <functional>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IMessagePopup
{
public:
    /** Runs when its button is clicked; true closes the popup. */
    using Action = std::function<bool()>;
    static constexpr int kNbButtons = 3;

    virtual ~IMessagePopup() = default;

    /** Title "Info", empty message, the first button "Ok" shown and closing, the others hidden. */
    virtual void Reset() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetMessage(const std::string& message) = 0;
    /** Button `index` (0 to 2, in order) with its label, visibility and action. */
    virtual void SetButton(int index, const std::string& label, bool visible, Action action) = 0;
    virtual void Open() = 0;
};

} // namespace Corvell::JuceCorvellLib
