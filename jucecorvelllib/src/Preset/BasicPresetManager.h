#pragma once

#include "basictools/resources/CSingleton.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"

namespace Corvell::JuceCorvellLib
{

/** The preset manager of views built without a plug-in controller: the base behaviour with
    its own loader and a BasicPresetParamWrapper; never in sound-design mode.
    @code
    IPresetManager* presets = BasicPresetManager::GetInstance();
    @endcode
*/
class BasicPresetManager : public IPresetManager, public CSingleton<BasicPresetManager>
{
public:
    BasicPresetManager();

    bool IsSoundDesignMode() override { return mSoundDesignMode; }

private:
    bool mSoundDesignMode = false;
};

} // namespace Corvell::JuceCorvellLib
