// Builds the shared clip kernel with four lanes as ClipAndScanFourLanes.
#define KEYSTRAND_CLIP_LANES 4
#define KEYSTRAND_CLIP_KERNEL ClipAndScanFourLanes
#include "wrapperlib/src/VST3/SafetyClipKernels.inc"
