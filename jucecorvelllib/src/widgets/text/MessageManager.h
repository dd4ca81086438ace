#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/text/TooltipComponent.h"

#include <boost/signals2/signal.hpp>

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class IViewControlled;
struct ParamInfoRecord;
}

/** The one place of a view where descriptions, parameter values and tooltips are shown: a
    description line (its text) and a popup bubble placed beside the component concerned.
    The tooltip managers feed it; the controller and the editor call SetDescription,
    ShowParamMessage and HideMessages. Emits "is-showing-tooltip" (int): 1 when it shows a
    description, 0 when it hides its messages.

    A notification can be held: while the hold runs, descriptions and HideMessages leave the
    line alone. Managers can be chained (a secondary view's to the main view's): descriptions
    are forwarded along the chain, and hiding and the end of a hold follow it.
    @code
    messages.ShowNotification("Logs activated on this session.", 2000);
    @endcode
    GUI thread only. */
class MessageManager : public DeclarativeUI::SmartComponent
{
public:
    explicit MessageManager(const std::string& name);
    ~MessageManager() override;

    /** A description for the line (a hovered control's, a notification); the controlled
        manager merges it with the shown parameter's text by its description mode. Nothing
        without a parent or while a notification is held; otherwise also told to the next
        manager. */
    virtual void SetDescription(const std::string& text);
    /** Shows `text` and holds it for `holdMs` against descriptions and hiding. */
    void ShowNotification(const std::string& text, int holdMs);
    bool IsHoldingNotification() const noexcept { return mHold.isTimerRunning(); }
    /** The end of a hold: clears the line here and along the chain. */
    void HoldTimerCallback();
    /** The manager descriptions are forwarded to; none by default; not owned. */
    void SetNextManager(MessageManager* next) noexcept { mNext = next; }
    MessageManager* GetNextManager() const noexcept { return mNext.getComponent(); }
    void ShowDescriptionText(const std::string& text) { SetDescription(text); }
    /** Writes the description line as it stands (into the view's description label). */
    void SetDescriptionText(const std::string& text);
    /** The view's "Toolbar_bottom_Description" component, found once the GUI is loaded. */
    DeclarativeUI::SmartComponent* GetDescriptionLabel() const noexcept { return mDescriptionLabel.getComponent(); }
    /** The component the popup is added to ("tooltip-root", else the view's root). */
    juce::Component* GetTooltipRoot() const noexcept { return mTooltipRoot.getComponent(); }
    const std::string& GetDescription() const noexcept { return mDescription; }

    /** Gives `manager`'s popup `component` as its target, with the component's side and
        tooltip offsets, and lets it place itself. */
    static void ShowTooltipFor(MessageManager& manager, DeclarativeUI::SmartComponent& component);
    TooltipComponent& GetPopup() noexcept { return mPopup; }
    /** Shows parameter-information `entries` in the popup: in the container `anchor` (the
        target's "tooltip-container"), or in the bubble (none: one line's height). A hidden
        popup whose delay has run out opens in the tooltip root first. Nothing without a
        parent, with both popup settings off, before a tooltip manager made a tooltip
        available, or for no entries. */
    virtual void ShowMessages(const std::vector<DeclarativeUI::ParamInfoRecord>& entries,
                              DeclarativeUI::SmartComponent* anchor);

    /** Clears the description line and hides the popup, here and along the chain, up to the
        first manager that holds a notification. */
    void HideMessages();
    /** Shows the name and value text of the binding's parameter; none clears it. */
    virtual void ShowParamMessage(DeclarativeUI::IViewControlled* view);
    DeclarativeUI::IViewControlled* GetShownView() const noexcept { return mShownView; }
    std::int32_t GetShownParamId() const noexcept { return mShownParamId; }

    /** Throws when the manager was not placed under a SmartComponent; then gives the popup
        its colours and the manager's text justification and font. */
    void UpdateAfterChildrenLoading() override;
    /** Finds the tooltip root (a missing named one throws) and the description label. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    /** The popup is outside the tree until it is first shown: it hears of the context here. */
    void OnOpenGLContextCreated() override;
    void OnOpenGLContextClosing() override;
    /** A manager placed into a view whose context already runs catches up on its start. */
    void AttachRenderState() override;
    bool IsOpenGLNotified() const noexcept { return mOpenGLNotified; }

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
    /** Set by the tooltip managers before they ask for a popup. */
    bool mTooltipAvailable = false;
    /** Named constants already substituted; empty: the view's root. */
    std::string mTooltipRootName;
    /** ARGB of the popup's background and text, taken by the popup once the children are
        loaded. */
    std::uint32_t mPopupBackgroundColour = 0xFF000000u;
    std::uint32_t mPopupTextColour = 0x00000000u;

protected:
    /** Whether the manager sits in a view; descriptions need one. */
    bool HasSmartParent() const;
    void EmitShowing(int showing);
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
    /** The notification hold; a member so it does not clash with the controlled manager's
        refresh timer. */
    class HoldTimer : public juce::Timer
    {
    public:
        explicit HoldTimer(MessageManager& owner) : mOwner(owner) {}
        void timerCallback() override { mOwner.HoldTimerCallback(); }

    private:
        MessageManager& mOwner;
    };

    /** Clears this manager's line and popup. */
    void HideOwnMessages();

    std::string mDescription;
    TooltipComponent mPopup;
    juce::Component::SafePointer<juce::Component> mTooltipRoot;
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mDescriptionLabel;
    bool mOpenGLNotified = false;
    DeclarativeUI::IViewControlled* mShownView = nullptr;
    std::int32_t mShownParamId = -1;
    std::unique_ptr<boost::signals2::signal<void(int)>> mShowingSignal;
    HoldTimer mHold { *this };
    /** A manager of another view, which may go first. */
    juce::Component::SafePointer<MessageManager> mNext;
    bool mForwarding = false;
};

} // namespace Corvell::JuceCorvellLib
