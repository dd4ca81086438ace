#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"

namespace Corvell::JuceCorvellLib
{

/** How the save popup answers its owner (the toolbar, the preset loader). Message thread only. */
class SavePopupListener
{
public:
    virtual ~SavePopupListener() = default;

    /** The user confirmed a save of `record`. */
    virtual void PopupSaveOk(const PresetDataId& record) = 0;
    /** The popup closed, whatever the reason. */
    virtual void PopupClosed() {}
};

} // namespace Corvell::JuceCorvellLib
