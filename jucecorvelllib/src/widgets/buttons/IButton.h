#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonBase.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager;

/** The base of the composable buttons ("ibutton"): one toggle state, a look of its own for
    the active state in the normal, hover and disabled conditions, and an optional bound
    parameter that receives the active or the inactive value.

    A click flips the state on release (on press with "trig-on-mouse-down"); a monostable
    button is active only while pressed. Every state change writes the state's value to the
    bound parameters, one gesture each, unless it came from the parameter itself:
    @code
    <ibutton title="Loop" param="LoopOn" active-bg-color="ff3080ff" active-text="On" text="Off"/>
    @endcode
    The looks "active-", "hover-active-" and "disable-active-" inherit what they do not set
    from the active look, which inherits from the component's own.
    Signals: "ToggleStateChanged"(int), then "ToggledOn"() or "ToggledOff"(); slots:
    "SwitchOn"(), "SwitchOff"() and "SetToggleState"(int). Message thread only.
*/
class IButton : public ButtonBase, public DeclarativeUI::IViewControlled
{
public:
    static constexpr std::string_view kTableName = "ibutton";

    /** Unbound. */
    explicit IButton(const std::string& name);
    /** Bound to the one parameter `paramId`. */
    IButton(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId);
    ~IButton() override;

    /** The creator of the "ibutton" element: see Buttons::CreateButton. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& element, const std::string& name,
                                                                 MidiConfigManager* midiManager,
                                                                 DeclarativeUI::SShared& shared);

    // --- ButtonBase ---
    bool GetToggleState() const override { return mToggleState; }
    /** A new state writes its value (unless it comes from the model), emits the signals, tells
        the listeners and repaints; the present state does nothing. */
    void SetToggleState(bool state) override;

    // --- own virtual operations ---
    /** The normalized value the state writes: inactive when `state` equals invert. */
    virtual float GetValueForState(bool state) const;
    /** The state the value of bound entry `index` means: equal to the active value. */
    virtual bool GetStateForValue(std::int32_t index) const;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    /** Switches the effects to the flags of the current state. */
    void PaintBeforeComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;
    const ADrawable& GetCurrentDrawable() const override;
    using SmartComponent::GetCurrentDrawable;
    std::string GetCurrentBackgroundImageName() const override;
    void ReadWidgetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared) override;
    bool CreateSignal(const std::string& name) override;
    using IViewControlled::CreateSignal;
    bool CreateSlot(const std::string& name) override;
    using IViewControlled::CreateSlot;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    bool IsBound() const noexcept { return HasController(); }
    bool IsMonostable() const noexcept { return mMonostable; }
    void SetMonostable(bool monostable) noexcept { mMonostable = monostable; }
    bool IsInverted() const noexcept { return mInvert; }
    float GetActiveValue() const noexcept { return mActiveValue; }
    float GetInactiveValue() const noexcept { return mInactiveValue; }

    ADrawable& GetActiveDrawable() noexcept { return mActiveDrawable; }
    ADrawable& GetHoverActiveDrawable() noexcept { return mHoverActiveDrawable; }
    ADrawable& GetDisableActiveDrawable() noexcept { return mDisableActiveDrawable; }
    const std::vector<bool>& GetInactiveEffectFlags() const noexcept { return mInactiveEffects; }
    const std::vector<bool>& GetActiveEffectFlags() const noexcept { return mActiveEffects; }

private:
    void WriteStateValue(bool state);
    void ApplyEffectFlags();
    bool AlphaHits(int x, int y) const;

    using VoidSignal = boost::signals2::signal<void()>;
    using IntSignal = boost::signals2::signal<void(int)>;

    bool mMonostable = false;
    bool mToggleState = false;
    float mActiveValue = 1.0f;
    float mInactiveValue = 0.0f;
    bool mInvert = false;
    ADrawable mActiveDrawable;
    ADrawable mHoverActiveDrawable;
    ADrawable mDisableActiveDrawable;
    std::vector<bool> mInactiveEffects;
    std::vector<bool> mActiveEffects;
    std::unique_ptr<VoidSignal> mToggledOn;
    std::unique_ptr<VoidSignal> mToggledOff;
    std::unique_ptr<IntSignal> mToggleStateChanged;
    bool mUpdatingFromModel = false;
};

} // namespace Corvell::JuceCorvellLib
