#pragma once

#include "jucecorvelllib/src/DeclarativeUI/DiscreteSignalConverter.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A converter bound to one discrete parameter: every change of the parameter (and the end of
    the build) converts its current index. "SetParamValue"(index) and "SetParamValue_<i>"()
    set the parameter. Types "int" and "string" without entries take 0 ... n-1 and the item
    names. */
class DiscreteParamConverter : public DeclarativeUI::IViewControlled, public DiscreteSignalConverter
{
public:
    /** Throws when the parameter is not discrete or its item count differs from the entries. */
    DiscreteParamConverter(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           std::int32_t paramId, Type type, std::vector<Entry> entries);
    ~DiscreteParamConverter() override;

    void UpdateViewFromModel(std::int32_t paramId) override;
    void onAllGUILoaded() override;

    void SetParamValue(std::int32_t index);
    void ConvertAndSignalParam();
    /** The parameter's index: trunc(n * v), at most n - 1, below 1 read as 0; 0 when n <= 0. */
    std::int32_t GetCurrentParamIndex() const;

    void SetSignalOnParamChanged(bool on) noexcept { mSignalOnParamChanged = on; }
    bool GetSignalOnParamChanged() const noexcept { return mSignalOnParamChanged; }

private:
    std::int32_t mParamId;
    bool mSignalOnParamChanged = true;
    /** Counts the refreshes, to tell whether an edit came back through the controller. */
    std::uint64_t mUpdates = 0;
};

} // namespace Corvell::JuceCorvellLib
