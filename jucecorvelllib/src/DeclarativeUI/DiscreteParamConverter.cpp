#include "jucecorvelllib/src/DeclarativeUI/DiscreteParamConverter.h"

#include "jucecorvelllib/src/DeclarativeUI/ComputeStepRatio.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace Corvell::JuceCorvellLib
{

using namespace DeclarativeUI;

DiscreteParamConverter::DiscreteParamConverter(const std::string& name, IParameterControllerGenerator* generator,
                                               std::int32_t paramId, Type type, std::vector<Entry> entries)
    : IViewControlled(generator, paramId, nullptr), DiscreteSignalConverter(name, type, std::move(entries)),
      mParamId(paramId)
{
    CheckParamIsDiscrete(paramId);
    const std::int32_t n = GetNbDiscreteValues(paramId);
    if (GetEntries().empty() && (type == kInt || type == kString))
    {
        const std::vector<std::string> items = type == kString ? GetParamItemList(paramId) : std::vector<std::string> {};
        std::vector<Entry> made(static_cast<std::size_t>(n));
        for (std::int32_t index = 0; index < n; ++index)
        {
            Entry& entry = made[static_cast<std::size_t>(index)];
            if (type == kInt)
                entry.mInt1 = index;
            else if (static_cast<std::size_t>(index) < items.size())
                entry.mText = items[static_cast<std::size_t>(index)];
        }
        SetEntries(std::move(made));
    }
    CheckDiscreteValueCount(paramId, static_cast<std::int32_t>(GetEntries().size()));
    RegisterSlot<void(int)>("SetParamValue", std::function<void(int)>([this](int index) { SetParamValue(index); }));
    for (std::int32_t index = 0; index < n; ++index)
        RegisterSlot<void()>("SetParamValue_" + std::to_string(index),
                             std::function<void()>([this, index] { SetParamValue(index); }));
    RegisterSlot<void()>("ConvertAndSignalParam", std::function<void()>([this] { ConvertAndSignalParam(); }));
}

DiscreteParamConverter::~DiscreteParamConverter()
{
    EndSlotLifetime();
}

void DiscreteParamConverter::UpdateViewFromModel(std::int32_t)
{
    ++mUpdates;
    if (mSignalOnParamChanged)
        ConvertAndSignalParam();
}

void DiscreteParamConverter::onAllGUILoaded()
{
    UpdateViewFromModel(mParamId);
}

void DiscreteParamConverter::SetParamValue(std::int32_t index)
{
    const std::int32_t n = GetNbDiscreteValues(mParamId);
    if (index < 0 || index >= n)
        return;
    const float value = ComputeStepRatio(index, n);
    // Some controllers hand a notified edit back to its view and some do not: the new entry
    // goes out once either way.
    const std::uint64_t before = mUpdates;
    {
        // A button's press: one gesture for the host.
        ParamGesture gesture(GetParameterController(mParamId));
        SetParamValueById(mParamId, value, true);
    }
    if (mUpdates == before)
        UpdateViewFromModel(mParamId);
}

std::int32_t DiscreteParamConverter::GetCurrentParamIndex() const
{
    const std::int32_t n = GetNbDiscreteValues(mParamId);
    if (n <= 0)
        return 0;
    const float product = static_cast<float>(n) * GetParameterController(mParamId).GetValue();
    std::int32_t index = INT_MIN;
    if (std::isfinite(product) && product >= -2147483648.0f && product < 2147483648.0f)
        index = static_cast<std::int32_t>(product);
    index = std::min(index, n - 1);
    return index < 1 ? 0 : index;
}

void DiscreteParamConverter::ConvertAndSignalParam()
{
    Convert(GetCurrentParamIndex());
}

} // namespace Corvell::JuceCorvellLib
