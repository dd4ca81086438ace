// Built with AVX2 (see wrapperlib/CMakeLists.txt); called only where the processor has it.
#define KEYSTRAND_CLIP_LANES 8
#define KEYSTRAND_CLIP_KERNEL ClipAndScanEightLanes
#include "wrapperlib/src/VST3/SafetyClipKernels.inc"
