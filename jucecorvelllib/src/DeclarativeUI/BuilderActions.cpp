// The actions the builder completes itself after creating them: the discrete converters and
// the parameter-change notifier.

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteConstantConverter.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteParamConverter.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamChangedNotifier.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

// Builds one of three converter forms, then wires its input and output. The param form needs the
// builder and a parameter id, the constant form creates itself from the element, and the plain
// form takes a type and entries. An element without a signal or slot connector leaves that side
// unconnected; a connector that is given but refused throws, and the unique_ptr then frees the
// converter.
std::unique_ptr<ISmartComponentListener> ConnectDiscreteConverter(const ActionCreation& creation, bool paramVariant)
{
    const XmlNode& element = creation.mElement;
    const std::string& title = creation.mTitle;
    SShared& shared = creation.mShared;
    std::unique_ptr<DiscreteSignalConverter> converter;
    if (paramVariant)
    {
        const ParametersAttributes attributes = ReadParametersAttributes(element, title, shared, "param");
        auto info = DiscreteSignalConverter::GetTypeAndChildrenInfo(element, title, shared, true);
        // A list of ids wins over the single id, but this converter is bound to one parameter, so
        // only the first is used: 7 and 9 give 7.
        const std::int32_t paramId = attributes.mIds.empty() ? attributes.mId : attributes.mIds.front();
        auto bound = std::make_unique<DiscreteParamConverter>(title, &creation.mBuilder, paramId, info.mType,
                                                              std::move(info.mEntries));
        // Set while the pointer still has its concrete type; after the move below, bound is empty.
        bound->SetSignalOnParamChanged(
            GetBoolAttributeOrDefault("signal_on_param_changed", &element, nullptr, true, shared.mNumericConstants));
        converter = std::move(bound);
    }
    else if (creation.mTag == "discrete_constant_converter")
        converter = DiscreteConstantConverter::Create(element, title, shared);
    else
    {
        auto info = DiscreteSignalConverter::GetTypeAndChildrenInfo(element, title, shared, false);
        converter = std::make_unique<DiscreteSignalConverter>(title, info.mType, std::move(info.mEntries));
    }

    std::string signal;
    std::string source;
    if (Signals* signals = shared.ReadSignalConnector(&element, signal, source))
        if (!converter->ConnectInput(*signals, signal))
            CORVELL_THROW("Cannot connect signal " + signal + " from component (" + source + ") to discrete converter ("
                          + title + ")");
    std::string slot;
    std::string destination;
    if (Slots* slots = shared.ReadSlotConnector(&element, slot, destination))
        if (!converter->ConnectOutput(*slots, slot))
            CORVELL_THROW("Cannot connect discrete converter (" + title + ") to slot " + slot + " for component ("
                          + destination + ")");
    return converter;
}

// Unlike the converter, the notifier is given the whole list of ids. Without a list, the single id
// becomes a list of one.
std::unique_ptr<ISmartComponentListener> CreateParamChangedNotifier(const ActionCreation& creation)
{
    const ParametersAttributes attributes =
        ReadParametersAttributes(creation.mElement, creation.mTitle, creation.mShared, "param");
    std::vector<std::int32_t> ids = attributes.mIds;
    if (ids.empty())
        ids.push_back(attributes.mId);
    // Any number is accepted, cut to whole milliseconds; the notifier waits at least 1 ms.
    const double interval =
        GetAttribute<double>("timer-interval", &creation.mElement, nullptr, 1500.0, creation.mShared.mNumericConstants, DBL_MAX);
    // The clamp comes before the cast because converting a double outside the int32 range is
    // undefined. 2500.9 becomes 2500 and 1e12 becomes 2147483647; a value that is not finite falls
    // back to 1500, as for an absent attribute.
    const std::int32_t ms = std::isfinite(interval) ? static_cast<std::int32_t>(std::clamp(interval, -2147483648.0, 2147483647.0))
                                                    : 1500;
    return std::make_unique<ParamChangedNotifier>(creation.mTitle, &creation.mBuilder, ids, ms);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
