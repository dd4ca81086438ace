#include "jucecorvelllib/src/Preset/BasicPresetManager.h"

#include "jucecorvelllib/src/Preset/BasicPresetParamWrapper.h"

namespace Corvell::JuceCorvellLib
{

// The loader only keeps a reference to the manager, so it may be bound before the base is built.
BasicPresetManager::BasicPresetManager() : IPresetManager(std::make_unique<PresetLoader>(*this))
{
    SetPresetParamWrapper(std::make_unique<BasicPresetParamWrapper>(this));
}

} // namespace Corvell::JuceCorvellLib
