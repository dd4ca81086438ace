#pragma once

#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** One parameter of a view built without a plug-in controller, answered from the basic
    descriptors (from the default descriptor for an id they do not know).
    @code
    BasicParameterController volume(id, &slider);   // slider is told about changes
    volume.SetValue(0.75f, true);
    @endcode
*/
class BasicParameterController
{
public:
    /** Registers `listener` (may be null) on `paramId`; the destructor removes it. */
    BasicParameterController(std::uint32_t paramId, BasicParameterListener* listener);
    ~BasicParameterController();

    BasicParameterController(const BasicParameterController&) = delete;
    BasicParameterController& operator=(const BasicParameterController&) = delete;

    std::uint32_t GetParamId() const noexcept { return mParamId; }
    float GetValue() const;
    float GetSecondValue() const;
    std::string GetName() const;
    std::string GetDisplayName() const;
    std::string GetUnit() const;
    std::uint8_t GetByteA() const;
    std::uint8_t GetByteB() const;
    /** The data block as text; "" without data. */
    std::string GetData() const;
    std::int32_t GetValueCount() const;
    /** floor(n × value) within 0..n-1 for n value names; 0 without names. */
    std::int32_t GetValueIndex() const;
    /** The name of the current value with its unit; else the listener's text with the unit. */
    std::string GetValueText() const;

    void SetValue(float value, bool notify);
    void SetData(const std::string& bytes, bool notify);

private:
    const BasicParameterDescriptor& Descriptor() const;
    std::string WithUnit(std::string text) const;

    std::uint32_t mParamId;
    BasicParameterListener* mListener;
};

} // namespace Corvell::JuceCorvellLib
