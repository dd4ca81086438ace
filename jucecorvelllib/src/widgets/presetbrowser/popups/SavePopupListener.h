#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"

namespace Corvell::JuceCorvellLib
{

/** How the save popup answers its owner (the toolbar, the preset loader). Message thread only. */
class SavePopupListener
{
public:
    virtual ~SavePopupListener() = default;

    /** A save of `record`: `confirmed` when the user confirmed it in the popup, false when its
        owner saves without asking. */
    virtual void PopupSaveOk(const PresetDataId& record, bool confirmed) = 0;
    /** The popup closed, whatever the reason. */
    virtual void PopupSaveClosed() {}
};

} // namespace Corvell::JuceCorvellLib
