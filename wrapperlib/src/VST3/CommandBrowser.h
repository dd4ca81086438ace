#pragma once

/** The preset browser a controller command drives, with its finished database task taken in
    first, so the command sees the lists that task built.
    @code
    if (JuceCorvellLib::PresetBrowserController* browser = CommandBrowser(GetPresetManager())) ...
    @endcode
*/

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

namespace Corvell::WrapperLib
{

/** Null without a preset manager. Throws std::runtime_error when the preset manager has no
    browser. */
inline JuceCorvellLib::PresetBrowserController* CommandBrowser(JuceCorvellLib::IPresetManager* presets)
{
    if (presets == nullptr)
        return nullptr;
    JuceCorvellLib::PresetBrowserController& browser = presets->GetPresetBrowserController();
    browser.PollPendingTask();
    return &browser;
}

} // namespace Corvell::WrapperLib
