#pragma once

/** The parameter values of views built without a plug-in controller.

    One process-wide table from parameter id to a small descriptor; ids it does not know answer
    from one default descriptor and ignore writes. Message thread only, apart from creation.
    @code
    auto* descriptors = BasicParametersDescriptors::GetInstance();
    descriptors->SetParamValue(id, 0.5f, true);   // tells the id's listeners
    @endcode
*/

#include "basictools/resources/CSingleton.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Told about changes of one parameter of the basic descriptors. */
class BasicParameterListener
{
public:
    virtual ~BasicParameterListener() = default;

    virtual void OnBasicParameterChanged(std::uint32_t paramId) = 0;
    /** The text shown for the parameter when its value has no name. */
    virtual std::string GetBasicParameterText(std::uint32_t paramId) { (void) paramId; return {}; }
};

/** The fields of one parameter that the basic models read and write. */
struct BasicParameterDescriptor
{
    bool mIsData = false;          ///< a data (sample) parameter: its value is the data block
    std::string mName;             ///< the key in preset maps
    std::string mDisplayName;
    std::int32_t mChildIndex = 0;  ///< the child of its part the parameter belongs to
    std::vector<std::string> mValueNames;
    std::string mUnit;
    float mValue = 0.0f;
    float mSecondValue = 0.0f;
    std::uint8_t mByteA = 0;
    std::uint8_t mByteB = 0;
    std::set<BasicParameterListener*> mListeners;
    bool mHasData = false;
    std::string mData;             ///< bytes of the data block
};

class BasicParametersDescriptors : public CSingleton<BasicParametersDescriptors>
{
public:
    /** Adds or replaces the descriptor of `paramId` (its listeners are kept). */
    void SetDescriptor(std::uint32_t paramId, BasicParameterDescriptor descriptor);
    /** The descriptor of `paramId`, or the default one. */
    const BasicParameterDescriptor& GetDescriptor(std::uint32_t paramId) const;
    bool HasDescriptor(std::uint32_t paramId) const;
    /** Every known id, ascending. */
    std::vector<std::uint32_t> GetParamIds() const;
    /** Forgets every descriptor. */
    void Clear();

    void SetParamValue(std::uint32_t paramId, float value, bool notify);
    /** An empty text clears the data block. */
    void SetParamData(std::uint32_t paramId, const std::string& bytes, bool notify);
    void AddParamListener(std::uint32_t paramId, BasicParameterListener* listener);
    void RemoveParamListener(std::uint32_t paramId, BasicParameterListener* listener);

private:
    void Notify(std::uint32_t paramId);

    std::map<std::uint32_t, BasicParameterDescriptor> mDescriptors;
    BasicParameterDescriptor mDefault;
};

} // namespace Corvell::JuceCorvellLib
