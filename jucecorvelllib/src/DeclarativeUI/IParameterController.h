#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class IViewControlled;
class SmartComponent;

/** One plug-in parameter as one view sees it; values are normalised to [0, 1]. */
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
    /** Sets the parameter from the GUI. */
    virtual void SetValue(float value, bool notify) = 0;
    /** Makes the parameter the MIDI-learn target; the base does nothing and answers false. */
    virtual bool SelectForMidiAssignment(bool rightButton, bool allowLearnSwitch)
    {
        (void) rightButton;
        (void) allowLearnSwitch;
        return false;
    }
};

/** Hands parameter controllers out: implemented by the UI builder. */
class IParameterControllerGenerator
{
public:
    virtual ~IParameterControllerGenerator() = default;

    /** A new controller of parameter `paramId` bound to `view`; the caller owns it. */
    virtual std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId,
                                                                             SmartComponent* component,
                                                                             IViewControlled* view) = 0;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
