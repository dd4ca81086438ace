#pragma once

// The view-file seeds, one writer per family of widgets, called in this order by the seeds
// program.

namespace KeystrandSeeds
{

void WriteSliderSeeds();
void WriteWidgetSeeds();
void WriteEditorSeeds();
void WriteDisplaySeeds();
void WriteEnvelopeEditorSeeds();
void WriteVelocityEditorSeeds();
void WriteEqEditorSeeds();
void WriteCurveEditorSeeds();
void WriteAdsrEditorSeeds();
void WriteFunctionEditorSeeds();
void WriteBrowserPanelSeeds();
void WriteBrowserFilterSeeds();
void WriteBrowserToolbarSeeds();
void WriteBrowserMenuSeeds();
void WriteBrowserResultSeeds();
void WriteBrowserPopupSeeds();
void WriteBrowserSearchSeeds();
void WritePlaylistViewSeeds();
void WriteStoreViewSeeds();
void WriteCatalogueSeeds();

} // namespace KeystrandSeeds
