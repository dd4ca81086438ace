#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One component a mouse dispatcher passes events to, and the button it takes. */
struct MouseDispatcherTarget
{
    static constexpr std::int32_t kRightButton = 0;
    static constexpr std::int32_t kLeftButton = 1;

    /** Not owned and not listened to: cleared when the target goes before the dispatcher. */
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mComponent;
    std::int32_t mKind = kLeftButton;
};

/** The "mouse_dispatcher" action: the mask component's presses, drags and releases go on to
    the targets, split by button ("right_click" targets take the right button, the others the
    left one). Events are passed unchanged, relative to the mask.
    @code
    <mouse_dispatcher title="routing" mask-name="overlay">
      <smartcomponent title="knob" event_type="left_click"/>
      <smartcomponent title="menu" event_type="right_click"/>
    </mouse_dispatcher>
    @endcode
    Message thread only. */
class MouseDispatcher : public DeclarativeUI::ISmartComponentListener
{
public:
    static std::unique_ptr<MouseDispatcher> Create(const XmlNode& node, const std::string& title,
                                                   DeclarativeUI::SShared& shared);
    /** Reads the "smartcomponent" children into the dispatcher's targets. */
    static void GetDispatcherTargets(const XmlNode& node, DeclarativeUI::SShared& shared, MouseDispatcher& dispatcher);

    /** Listens to `mask`. */
    MouseDispatcher(const std::string& title, DeclarativeUI::SmartComponent* mask);
    ~MouseDispatcher() override;

    /** Each target of the kind is raised, receives the drag, and the mask is raised again. */
    void DispatchDrag(std::int32_t kind, const juce::MouseEvent& event);

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    const std::vector<MouseDispatcherTarget>& GetTargets() const noexcept { return mTargets; }
    DeclarativeUI::SmartComponent* GetMask() const noexcept { return mMask; }

private:
    using Handler = void (juce::Component::*)(const juce::MouseEvent&);
    void Forward(Handler handler, const juce::MouseEvent& event);

    DeclarativeUI::SmartComponent* mMask = nullptr;
    std::vector<MouseDispatcherTarget> mTargets;
};

} // namespace Corvell::JuceCorvellLib
