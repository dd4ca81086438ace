// The least form of the save-popup bridge, until the save popup's own file replaces this one.

#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

namespace Corvell::JuceCorvellLib
{

// --- The save popup ---

void BrowserToolbarPreset::BindSavePopup(DeclarativeUI::SShared& shared)
{
    mSavePopupComponent = &shared.GetRequiredComponent(kSavePopupName, "(in BrowserToolbarPreset)", "");
}

void BrowserToolbarPreset::OpenSavePopup(const PresetDataId& record, std::int32_t part)
{
    (void) record;
    (void) part;
}

} // namespace Corvell::JuceCorvellLib
