/*
 * Holds a listener's side of its link with components: the destructor takes the listener off every
 * component in its set, and ForgetComponent drops a single one while the listener lives on.
 */
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

std::size_t ComponentPointerHash::operator()(const SmartComponent* component) const noexcept
{
    // 64-bit FNV-1a over the pointer's bytes, low byte first.
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(component));
    std::uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < 8; ++i)
    {
        hash ^= bits & 0xFFu;
        hash *= 1099511628211ull;
        bits >>= 8;
    }
    return static_cast<std::size_t>(hash);
}

ISmartComponentListener::ISmartComponentListener(std::string name) : mListenerName(std::move(name)), mComponents(8)
{
    mComponents.max_load_factor(1.0f);
}

ISmartComponentListener::~ISmartComponentListener()
{
    // Set before the loop so that a ForgetComponent call made during RemoveListener returns early.
    // The loop runs over a copy, so no change to mComponents can invalidate its iterators.
    mBeingDestroyed = true;
    const auto components = mComponents;
    for (SmartComponent* component : components)
        component->RemoveListener(this);
    mComponents.clear();
}

void ISmartComponentListener::ForgetComponent(SmartComponent* component)
{
    if (component == nullptr || mBeingDestroyed)
        return;
    mComponents.erase(component);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
