// The toolbar's side of the shared save popup.

#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetSavePopup.h"

namespace Corvell::JuceCorvellLib
{

void BrowserToolbarPreset::BindSavePopup(DeclarativeUI::SShared& shared)
{
    mSavePopup = &shared.GetRequiredComponentAs<PresetSavePopup>(kSavePopupName, "(in BrowserToolbarPreset)", "");
    mSavePopupComponent = mSavePopup;
}

void BrowserToolbarPreset::OpenSavePopup(const PresetDataId& record, std::int32_t part)
{
    // Slot toolbars have no save popup: a save as does nothing there.
    if (mSavePopup == nullptr)
        return;
    mSavePopup->ShowSaveAs(record, this, part);
    mSavePopup->OpenComponent();
}

} // namespace Corvell::JuceCorvellLib
