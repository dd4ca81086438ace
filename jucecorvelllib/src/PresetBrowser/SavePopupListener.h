#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"

namespace Corvell::JuceCorvellLib
{

/** How the save popup answers whoever opened it: the record to save once the user confirmed
    (the popup always passes true; a direct save passes false), and the popup's closing. */
class SavePopupListener
{
public:
    virtual ~SavePopupListener() = default;

    virtual void PopupSaveOk(const PresetDataId& record, bool confirmed) = 0;
    /** Called whenever the popup closes, after a save or without one. */
    virtual void PopupSaveClosed() {}
};

} // namespace Corvell::JuceCorvellLib
