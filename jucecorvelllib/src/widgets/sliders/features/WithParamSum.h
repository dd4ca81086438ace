#pragma once

#include "jucecorvelllib/src/widgets/sliders/SliderFeature.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Keeps a result parameter the sum of a base and an offset (titles "sum-base" and
    "sum-offset", required; "sum-result" optional, else the main parameter). A change of the
    offset recomputes the result; a change of the base or the result recomputes the offset.
    Each write is a gesture of its own. Only a notification that finds a value changed since
    the feature last looked writes: the refresh at creation and any later refresh of
    unchanged values (an editor opening, a rebuild) leave the parameters as the host has them.
    Message thread only. */
class WithParamSum : public SliderFeature
{
public:
    enum OffsetType
    {
        kOffsetPositive = 0,
        kOffsetNegative = 1,
        kOffsetBipolar = 2
    };

    /** Finds its parameters by title and reads "sum-mapped-values" and "sum-offset-type";
        a missing required title or an unknown type throws CException. */
    void InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                     const DeclarativeUI::ParametersAttributes& parameters);

    /** Follows a change of `paramId` (one of the three, else nothing). */
    void UpdateSum(std::int32_t paramId);
    /** The base parameter's value, plain when mapped values are on. */
    float GetBaseValue() const;
    /** Sets the three list indices of a slider built without XML (the offset type stays)
        and takes the parameters' values as they stand. */
    void SetSumParams(std::int32_t baseIdx, std::int32_t offsetIdx, std::int32_t resultIdx);

    /** List indices of its parameters; -1 when absent. */
    std::int32_t mSumBaseParamIdx = -1;
    std::int32_t mSumOffsetParamIdx = -1;
    std::int32_t mSumResultParamIdx = 0;
    OffsetType mOffsetType = kOffsetBipolar;
    bool mMappedValues = false;

private:
    float Plain(std::int32_t index) const;
    float Back(std::int32_t index, float plain) const;
    /** Writes `value` clamped to 0..1 to the parameter at `index`, inside a gesture. */
    void Write(std::int32_t index, float value);
    /** Takes the current values of the three parameters as seen. */
    void TakeValues();
    /** Whether `paramId` is one of the three and its value differs from the one last seen;
        records the value. */
    bool Changed(std::int32_t paramId);

    bool mWritingResult = false;
    bool mWritingOffset = false;
    float mLastOffsetWritten = std::numeric_limits<float>::min();
    float mLastResultWritten = std::numeric_limits<float>::min();
    /** The parameter values of base, offset and result as last seen (not mirrored: turning
        the slider over changes no parameter). */
    std::array<float, 3> mSeen {};
};

} // namespace Corvell::JuceCorvellLib
