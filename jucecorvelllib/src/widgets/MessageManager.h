#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/Tooltip.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class IViewControlled;
}

/** The one place of a view where descriptions, parameter values and tooltips are shown: a
    description line (its text) and a popup bubble placed beside the component concerned.
    The tooltip managers feed it; the controller and the editor call SetDescription,
    ShowParamMessage and HideMessages. Emits "is-showing-tooltip" (int) when it hides its
    messages. GUI thread only. */
class MessageManager : public DeclarativeUI::SmartComponent
{
public:
    explicit MessageManager(const std::string& name);
    ~MessageManager() override;

    /** A description for the line (a hovered control's, a notification); the controlled
        manager merges it with the shown parameter's text by its description mode. */
    virtual void SetDescription(const std::string& text);
    void ShowDescriptionText(const std::string& text) { SetDescription(text); }
    /** Writes the description line as it stands. */
    void SetDescriptionText(const std::string& text);
    const std::string& GetDescription() const noexcept { return mDescription; }

    /** Places the popup with `text` for `component` (after the component's tooltip delay);
        nothing while "popup-active" is off. */
    void ShowPopupFor(DeclarativeUI::SmartComponent& component, const std::string& text);
    Tooltip& GetPopup() noexcept { return mPopup; }

    /** Clears the description line and hides the popup. */
    void HideMessages();
    /** Shows the name and value text of the binding's parameter; none clears it. */
    virtual void ShowParamMessage(DeclarativeUI::IViewControlled* view);
    DeclarativeUI::IViewControlled* GetShownView() const noexcept { return mShownView; }
    std::int32_t GetShownParamId() const noexcept { return mShownParamId; }

    bool CreateSignal(const std::string& name) override;
    /** "show-msg-notif" (text): SetDescription; "ShowDescription" (int): the description mode;
        "show-msg-window" (text): accepted, does nothing. */
    bool CreateSlot(const std::string& name) override;

    bool mPopupActive = true;
    bool mTextPopupActive = false;
    /** What the description line shows of a parameter: 0 its name (with its value when no
        popup can show it), 1 its description, 2 "name: value [description]". */
    std::int32_t mShowDescription = 0;
    /** The view is built inside another view. */
    bool mHosted = false;

protected:
    /** The parameter message of the shown binding: "name: value". */
    void RefreshParamMessage();
    /** The id a binding shows: its tooltip parameter, else its current one. */
    static std::int32_t ShownParamIdOf(const DeclarativeUI::IViewControlled& view);
    void SetShownParam(DeclarativeUI::IViewControlled* view, std::int32_t paramId) noexcept
    {
        mShownView = view;
        mShownParamId = paramId;
    }

private:
    std::string mDescription;
    Tooltip mPopup { "Message Popup" };
    DeclarativeUI::IViewControlled* mShownView = nullptr;
    std::int32_t mShownParamId = -1;
    std::unique_ptr<boost::signals2::signal<void(int)>> mShowingSignal;
};

} // namespace Corvell::JuceCorvellLib
