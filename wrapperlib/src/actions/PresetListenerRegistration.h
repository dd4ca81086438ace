#pragma once

#include "jucecorvelllib/src/Preset/IPresetManager.h"

namespace Corvell::WrapperLib
{

/** Keeps one listener registered with a preset manager for the life of the scope.

    Declared as the last member of an action that is also an IPresetManager::IListener, it
    unregisters the action before any part of it is destroyed, and a constructor that throws
    after it leaves nothing registered behind.
    @code
    mPresetRegistration.Register(controller->GetPresetManager(), this);
    @endcode
    Message thread only; the preset manager must outlive the registration.
*/
class PresetListenerRegistration
{
public:
    PresetListenerRegistration() = default;
    PresetListenerRegistration(const PresetListenerRegistration&) = delete;
    PresetListenerRegistration& operator=(const PresetListenerRegistration&) = delete;
    ~PresetListenerRegistration() { Unregister(); }

    /** Registers `listener` with `manager`; a null manager registers nothing. */
    void Register(JuceCorvellLib::IPresetManager* manager, JuceCorvellLib::IPresetManager::IListener* listener)
    {
        Unregister();
        if (manager == nullptr || listener == nullptr)
            return;
        manager->AddListener(listener);
        mManager = manager;
        mListener = listener;
    }

    void Unregister() noexcept
    {
        if (mManager != nullptr)
            mManager->RemoveListener(mListener);
        mManager = nullptr;
        mListener = nullptr;
    }

    JuceCorvellLib::IPresetManager* GetManager() const noexcept { return mManager; }

private:
    JuceCorvellLib::IPresetManager* mManager = nullptr;
    JuceCorvellLib::IPresetManager::IListener* mListener = nullptr;
};

} // namespace Corvell::WrapperLib
