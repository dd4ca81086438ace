// The toolbar's side of the shared save popup.

#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

namespace Corvell::JuceCorvellLib
{

void BrowserToolbarPreset::BindSavePopup(DeclarativeUI::SShared& shared)
{
    mSavePopupComponent = &shared.GetRequiredComponent(kSavePopupName, "(in BrowserToolbarPreset)", "");
}

void BrowserToolbarPreset::OpenSavePopup(const PresetDataId& record, std::int32_t part)
{
    // The save popup is not part of this build yet: the request is only logged.
    CLog::LogWarning("preset", "No save popup to open for ", record.GetDescriptionText(), " part ", part);
}

} // namespace Corvell::JuceCorvellLib
