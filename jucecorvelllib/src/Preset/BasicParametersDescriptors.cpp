/*
 * Keeps the parameter descriptors in a map keyed by id and tells listeners when a value or data
 * block is written. Reads of an absent id fall back to mDefault, while value, data and listener
 * calls on it return without creating an entry. A write is stored before Notify runs, so a
 * listener that reads back already sees the new state. Listeners are bare pointers, so each must
 * be removed before it is destroyed.
 */
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"

namespace Corvell::JuceCorvellLib
{

void BasicParametersDescriptors::SetDescriptor(std::uint32_t paramId, BasicParameterDescriptor descriptor)
{
    // On replacement the stored listener set overwrites whatever set the incoming descriptor
    // carries; for a new id the incoming set is used as it is.
    auto found = mDescriptors.find(paramId);
    if (found != mDescriptors.end())
        descriptor.mListeners = std::move(found->second.mListeners);
    mDescriptors[paramId] = std::move(descriptor);
}

// Map nodes do not move, so the returned reference survives the adding of other ids. It ends when
// Clear erases the entry.
const BasicParameterDescriptor& BasicParametersDescriptors::GetDescriptor(std::uint32_t paramId) const
{
    const auto found = mDescriptors.find(paramId);
    return found != mDescriptors.end() ? found->second : mDefault;
}

bool BasicParametersDescriptors::HasDescriptor(std::uint32_t paramId) const
{
    return mDescriptors.count(paramId) != 0;
}

std::vector<std::uint32_t> BasicParametersDescriptors::GetParamIds() const
{
    std::vector<std::uint32_t> ids;
    ids.reserve(mDescriptors.size());
    for (const auto& entry : mDescriptors)
        ids.push_back(entry.first);
    return ids;
}

void BasicParametersDescriptors::Clear()
{
    mDescriptors.clear();
}

void BasicParametersDescriptors::SetParamValue(std::uint32_t paramId, float value, bool notify)
{
    const auto found = mDescriptors.find(paramId);
    if (found == mDescriptors.end())
        return;
    found->second.mValue = value;
    if (notify)
        Notify(paramId);
}

void BasicParametersDescriptors::SetParamData(std::uint32_t paramId, const std::string& bytes, bool notify)
{
    const auto found = mDescriptors.find(paramId);
    if (found == mDescriptors.end())
        return;
    found->second.mData = bytes;
    found->second.mHasData = !bytes.empty();
    if (notify)
        Notify(paramId);
}

void BasicParametersDescriptors::AddParamListener(std::uint32_t paramId, BasicParameterListener* listener)
{
    const auto found = mDescriptors.find(paramId);
    if (found != mDescriptors.end() && listener != nullptr)
        found->second.mListeners.insert(listener);
}

void BasicParametersDescriptors::RemoveParamListener(std::uint32_t paramId, BasicParameterListener* listener)
{
    const auto found = mDescriptors.find(paramId);
    if (found != mDescriptors.end())
        found->second.mListeners.erase(listener);
}

// Callers have already found the id, so operator[] does not create an entry here. The id is looked
// up again for each listener because a callback may call Clear, which ends the round.
void BasicParametersDescriptors::Notify(std::uint32_t paramId)
{
    // A listener may leave while told: walk a copy, skip whoever left.
    const auto snapshot = mDescriptors[paramId].mListeners;
    for (BasicParameterListener* listener : snapshot)
    {
        const auto found = mDescriptors.find(paramId);
        if (found == mDescriptors.end())
            return;
        if (found->second.mListeners.count(listener) != 0)
            listener->OnBasicParameterChanged(paramId);
    }
}

} // namespace Corvell::JuceCorvellLib
