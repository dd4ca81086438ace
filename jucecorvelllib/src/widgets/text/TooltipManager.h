#pragma once

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/displays/DisplayNames.h"

#include <juce_events/juce_events.h>

#include <map>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Ends a tooltip on its display: a message manager hides its messages, a bubble fades out
    `delayMs` from now. */
void EndTooltipOn(juce::Component* display, int delayMs);
/** A bubble goes at once instead of fading (a message manager already hid its popup). */
void HideDisplayAtOnce(juce::Component* display);
/** Whether a click on `component` must end the tooltip at once (a combo box opens its menu). */
bool ClickEndsTooltip(const DeclarativeUI::SmartComponent* component);
/** Whether the tooltip of `component`, shown in a window, has lost its pointer: the component
    is hidden, no longer under the pointer, or blocked by a modal component. */
bool PointerLeftTooltip(const DeclarativeUI::SmartComponent& component);

/** The common part of the tooltip managers: the components they follow, each with the item
    that carries its tooltip (the component itself for text tooltips, its parameter binding
    for parameter ones), the one under the mouse, and the display they show on (a `Tooltip`
    bubble or a message manager). While a component is current its tooltip is shown again
    every 50 ms, until the pointer leaves it or a modal component blocks it. Adding a component makes the manager listen to it. GUI thread only.
    @code
    class Tips : public TooltipManager<SmartComponent>
    {
        void ShowTooltip(SmartComponent* item) override;
    };
    tips.AddComponent(button, button);
    @endcode */
template <typename T>
class TooltipManager : public juce::Timer, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr int kRefreshMs = 50;

    /** `owner` is the display; none (tools, tests): nothing is shown. */
    explicit TooltipManager(juce::Component* owner)
        : ISmartComponentListener(DisplayNames::kTooltipListener), mOwner(owner)
    {
    }
    /** Ends a tooltip still shown; the listener base leaves every component it listens to. */
    ~TooltipManager() override
    {
        TooltipManager::EndTooltip(kRefreshMs);
        mItems.clear();
    }

    /** A second call for the same component changes nothing. */
    void AddComponent(DeclarativeUI::SmartComponent& component, T& item)
    {
        if (mItems.emplace(&component, &item).second)
            component.AddListener(this);
    }
    bool IsComponentAdded(const DeclarativeUI::SmartComponent& component) const { return mItems.count(&component) != 0; }
    T* FindItem(const DeclarativeUI::SmartComponent* component) const
    {
        const auto found = mItems.find(component);
        return found != mItems.end() ? found->second : nullptr;
    }

    /** The display; none once it is gone (it lives in the component tree). */
    juce::Component* GetOwner() const noexcept { return mOwner.getComponent(); }
    DeclarativeUI::SmartComponent* GetCurrentComponent() const noexcept { return mCurrent; }

    /** Stops following the current component and ends its tooltip on the display. */
    virtual void EndTooltip(int delayMs)
    {
        stopTimer();
        if (mCurrent != nullptr)
            EndTooltipOn(GetOwner(), delayMs);
        mCurrent = nullptr;
    }

    /** Shows the tooltip the item carries; none: the display hides it. */
    virtual void ShowTooltip(T* item) = 0;

    void timerCallback() override
    {
        // The toolkit drops a component's mouse exit while a menu or dialog is modal.
        if (mCurrent != nullptr && PointerLeftTooltip(*mCurrent))
        {
            EndTooltip(kRefreshMs);
            return;
        }
        if (mCurrent != nullptr)
        {
            if (T* item = FindItem(mCurrent))
                ShowTooltip(item);
            else
                CORVELL_LOG_ERROR("gui", "timerCallback", " Component ", mCurrent->getName().toStdString(),
                                  " not found in map, should never happen");
        }
        startTimer(kRefreshMs);
    }

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override
    {
        if (ClickEndsTooltip(component))
        {
            EndTooltip(kRefreshMs);
            HideDisplayAtOnce(GetOwner());
            return;
        }
        Follow(component);
    }
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override
    {
        Follow(component);
    }
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override
    {
        Follow(component);
    }
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override
    {
        if (isTimerRunning())
            return;
        mCurrent = component;
        startTimer(kRefreshMs);
    }
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        EndTooltip(kRefreshMs);
    }
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override
    {
        if (component == mCurrent)
            EndTooltip(kRefreshMs);
        mItems.erase(component);
    }

protected:
    void SetCurrentComponent(DeclarativeUI::SmartComponent* component) noexcept { mCurrent = component; }
    /** `component` becomes current and its tooltip shows at once. */
    void Follow(DeclarativeUI::SmartComponent* component)
    {
        mCurrent = component;
        timerCallback();
    }

private:
    juce::Component::SafePointer<juce::Component> mOwner;
    DeclarativeUI::SmartComponent* mCurrent = nullptr;
    std::map<const DeclarativeUI::SmartComponent*, T*> mItems;
};

} // namespace Corvell::JuceCorvellLib
