#pragma once

#include "basictools/math/mapping/PotardMappingHolder.h"
#include "wrapperlib/src/Params/BaseParameter.h"

#include <public.sdk/source/vst/vstparameters.h>

#include <typeinfo>

namespace Corvell::WrapperLib
{

class ParameterDescriptor;

/** A host-visible parameter: at once the VST3 SDK parameter the host reads titles, units,
    steps and value texts from, and the shell's BaseParameter.

    Plain values come from the item index of a discrete parameter, or from the descriptor's
    mapping curve (a copy is kept) for a continuous one.
    @code
    auto* p = new VstParam(MakeVstParamId(0, 7), descriptor, &notifier);
    parameters.addParameter(p); // the container owns it
    @endcode
*/
class VstParam : public Steinberg::Vst::Parameter, public BaseParameter
{
public:
    /** The longest title, short title, unit or value text, without the terminator. */
    static constexpr int kMaxTextLength = 127;

    /** From a descriptor, whose item texts must outlive the object. */
    VstParam(uint32_t id, const ParameterDescriptor& descriptor, ParameterNotifier* notifier);
    VstParam(uint32_t id, bool discrete, const std::string& displayName, const std::string& unit, float defaultValue,
             uint32_t hostFlags, const std::vector<std::string>* itemTexts,
             const MappingTools::PotardMappingHolder& mapping, ParameterNotifier* notifier);
    VstParam(const VstParam& other);
    ~VstParam() override;

    // Steinberg::Vst::Parameter
    void toString(Steinberg::Vst::ParamValue valueNormalized, Steinberg::Vst::String128 string) const override;
    bool fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& valueNormalized) const override;
    Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue valueNormalized) const override;
    Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plainValue) const override;

    // BaseParameter
    const ParamValue& GetValue() const noexcept override { return mValue; }
    /** Sources 0 and 1 store the float as the normalized value unchanged, silently; others go
        through the SDK's clamping setter with its change message. */
    void ApplyValue(const ParamValue& value, uint32_t changeSource) override;
    /** An empty name becomes "Undefined"; the host's title and short title follow. */
    void SetName(const std::string& name) override;

    const MappingTools::PotardMappingHolder& GetMapping() const noexcept { return mMapping; }
    void SetMapping(const MappingTools::PotardMappingHolder& mapping) noexcept { mMapping = mapping; }

    /** The unit the host is shown: "s-ms..." gives "s", "ms-s..." gives "ms". */
    static std::string HostUnit(const std::string& unit);

private:
    MappingTools::PotardMappingHolder mMapping;
};

/** A parameter of the host's container as a VstParam, or null when it is another kind. The
    exact type is checked first: a cast across the two bases walks the class hierarchy, and
    state restores look up thousands of parameters. */
inline VstParam* AsVstParam(Steinberg::Vst::Parameter* parameter) noexcept
{
    if (parameter != nullptr && typeid(*parameter) == typeid(VstParam))
        return static_cast<VstParam*>(parameter);
    return dynamic_cast<VstParam*>(parameter);
}

inline const VstParam* AsVstParam(const Steinberg::Vst::Parameter* parameter) noexcept
{
    return AsVstParam(const_cast<Steinberg::Vst::Parameter*>(parameter));
}

namespace ParameterContainerDetail
{
/** Names the container's list: a derived class may form a pointer to its protected member. */
struct Storage : Steinberg::Vst::ParameterContainer
{
    static constexpr auto kList = &Storage::params;
};
} // namespace ParameterContainerDetail

/** What the container's getParameterByIndex gives (it throws std::out_of_range alike), without
    the reference count it takes and drops on every call: its result passes through a temporary
    smart pointer, two atomic operations that restores and slot bindings pay for each of
    thousands of parameters. */
inline Steinberg::Vst::Parameter* ParameterAt(const Steinberg::Vst::ParameterContainer& container,
                                              Steinberg::int32 index)
{
    const auto* list = container.*ParameterContainerDetail::Storage::kList;
    return list != nullptr ? list->at(static_cast<std::size_t>(index)).get() : nullptr;
}

} // namespace Corvell::WrapperLib
