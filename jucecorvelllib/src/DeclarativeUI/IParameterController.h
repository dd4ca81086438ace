#pragma once

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
}

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class IViewControlled;
class SmartComponent;
class MidiAssignable;

/** One plug-in parameter as one view sees it; values are normalised to [0, 1].

    A view edits through it (a drag is BeginGesture, SetValue calls, EndGesture) and hears
    other roads' changes through IViewControlled::UpdateViewFromModel; a change the controller
    made itself is not echoed back to its view. GUI thread only.

    The queries past the first six have neutral answers here, so doubles in tests and the
    builder's own small controllers need not spell them out.
*/
class IParameterController
{
public:
    virtual ~IParameterController() = default;

    virtual float GetValue() const = 0;
    /** The number of items of a discrete parameter; 0 for a continuous one. */
    virtual std::int32_t GetNbDiscreteValues() const = 0;
    /** n × value truncated, clamped to [0, n − 1]; 0 when n < 1. */
    virtual std::int32_t GetDiscreteIndex() const = 0;
    virtual float GetDefaultValue() const = 0;
    virtual const std::string& GetName() const = 0;
    /** Sets the parameter from the GUI; with `notify` the change goes onward and the view
        is refreshed. */
    virtual void SetValue(float value, bool notify) = 0;

    /** Views that get true quantise their value to the discrete values. */
    virtual bool IsStepped() const { return GetNbDiscreteValues() > 0; }
    /** A number the controller reports for the parameter, -1 when it has none; views pass it on. */
    virtual std::int32_t GetIntegerInfo() const { return -1; }
    /** The tooltip title when the view names none. */
    virtual const std::string& GetTitle() const { return GetName(); }
    /** The text the MIDI assignment chooser shows before the title ("" for none). */
    virtual const std::string& GetMidiPrefixName() const { return EmptyText(); }
    /** The current value formatted for display, with its unit. */
    virtual std::string GetValueText() const { return {}; }
    /** The parameter's own unit text ("" for none). */
    virtual const std::string& GetUnit() const { return EmptyText(); }
    virtual const std::string& GetDescription() const { return EmptyText(); }
    /** The item names of a discrete parameter. */
    virtual const std::vector<std::string>& GetItemList() const
    {
        static const std::vector<std::string> none;
        return none;
    }
    virtual bool IsMidiAssignable() const { return false; }
    /** Whether the host sees and records the parameter; the engine's internal parameters are
        hidden from it. */
    virtual bool IsHostVisible() const { return false; }
    /** Whether the parameter runs both ways from its default (views measure from there). */
    virtual bool IsBipolar() const { return false; }
    /** Whether the parameter can be picked as a target outside MIDI learn (the mapping
        assignment); such a parameter also shows the learn target outline. */
    virtual bool IsSecondaryAssignable() const { return false; }
    /** Whether the parameter can be mapped in the first mapping mode. */
    virtual bool IsMappable() const { return false; }
    /** Whether the parameter takes part in the second mapping mode. */
    virtual bool IsThirdAssignable() const { return false; }
    /** The byte length of a text or data parameter's value. */
    virtual std::int32_t GetMaxTextLength() const { return 0; }
    /** Whether the parameter is stored with a sound's state (presets, A/B comparison). */
    virtual bool HasStateFlags() const { return true; }
    /** Whether the parameter is kept out of state comparisons although it is stored. */
    virtual bool HasExclusionFlag() const { return false; }
    /** Opens a change gesture (a drag starts). */
    virtual void BeginGesture() {}
    /** Closes it (the drag ends). */
    virtual void EndGesture() {}
    /** Makes the parameter the MIDI-learn target (`unselect` clears it); the second flag goes
        to the MIDI assignment side unchanged. The base does nothing and answers false. */
    virtual bool SelectForMidiAssignment(bool unselect, bool allowLearnSwitch)
    {
        (void) unselect;
        (void) allowLearnSwitch;
        return false;
    }
    // --- what the sliders ask of a parameter ---
    /** The parameter's value mapping; linear over 0..1 without precisions by default. */
    virtual const MappingTools::PotardMappingHolder& GetMapping() const
    {
        static const MappingTools::PotardMappingHolder linear;
        return linear;
    }
    /** Whether a double click may reset the parameter to its default. */
    virtual bool CanReset() const { return true; }
    /** Whether a preset is being loaded into the parameters (views then leave derived
        parameters alone). */
    virtual bool IsLoadingPreset() const { return false; }
    /** A view tells the parameter side of a press (right button held, a flag it passes on). */
    virtual void NotifyMouseDown(bool rightButton, bool flag)
    {
        (void) rightButton;
        (void) flag;
    }

    /** Sets a text or data value from `size` bytes; `notify` as for SetValue. */
    virtual void SetValueData(const std::uint8_t* bytes, std::size_t size, bool notify)
    {
        (void) bytes;
        (void) size;
        (void) notify;
    }

    /** Controllers that keep the id themselves answer it here. */
    virtual std::int32_t GetParamId() const noexcept { return mParamId; }
    /** The MIDI learn record of the view's entry (set when the entry's assignment is refreshed). */
    MidiAssignable* GetMidiAssignable() const noexcept { return mMidiAssignable; }
    void SetMidiAssignable(MidiAssignable* record) noexcept { mMidiAssignable = record; }
    IViewControlled* GetView() const noexcept { return mView; }

protected:
    IParameterController() = default;
    IParameterController(std::int32_t paramId, IViewControlled* view) noexcept : mParamId(paramId), mView(view) {}

    static const std::string& EmptyText()
    {
        static const std::string empty;
        return empty;
    }

    std::int32_t mParamId = -1;
    MidiAssignable* mMidiAssignable = nullptr;
    /** Told of changes by other roads; not owned. */
    IViewControlled* mView = nullptr;
};

/** How many parameters a generator can hand controllers out for: plug-in ids 0 up to
    mHost - 1, internal ids 0x80000000 up to 0x80000000 + mInternal - 1. */
struct ParameterCounts
{
    std::uint32_t mHost = 0;
    std::uint32_t mInternal = 0;
};

/** Hands parameter controllers out: implemented by the UI builder. */
class IParameterControllerGenerator
{
public:
    virtual ~IParameterControllerGenerator() = default;

    /** The parameters there are; none when the generator cannot tell. Actions that walk id
        ranges stop at them. */
    virtual std::optional<ParameterCounts> GetParameterCounts() const { return std::nullopt; }

    /** A new controller of parameter `paramId` bound to `view`; the caller owns it. */
    virtual std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId,
                                                                             SmartComponent* component,
                                                                             IViewControlled* view) = 0;
    /** Points `controller` at another parameter; -1 detaches it (it stops listening). */
    virtual void RebindParameterController(IParameterController& controller, std::int32_t paramId,
                                           IViewControlled* view)
    {
        (void) controller;
        (void) paramId;
        (void) view;
    }
    /** A debug dump of the parameter list. */
    virtual void DumpParameters() {}
    /** The preset manager given to the builder; none by default. */
    virtual IPresetManager* GetPresetManager() { return nullptr; }
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
