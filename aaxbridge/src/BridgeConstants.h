#pragma once

/** The compiled-in settings of the AAX bridge: identity of the effect, the hosted module and
    its vendor, and the banner texts. Loading the module touches no file. */

#include "platform/aax/AAXTypes.h"

namespace AAXBridge
{

inline constexpr const char* VST_PLUGIN_NAME = "Keystrand";
/** "vst3" hosts the module through its VST3 factory, "vst" through its VST2 entry. */
inline constexpr const char* VST_PLUGIN_EXTENSION = "vst3";
inline constexpr const char* AAX_BUNDLE_ID = "com.corvell.aax.Keystrand";
inline constexpr const char* MANUFACTURER_NAME = "Corvell";
inline constexpr const char* GIT_REVISION = KEYSTRAND_GIT_REVISION;
inline constexpr const char* WRAPPER_VERSION = KEYSTRAND_WRAPPER_VERSION;
inline constexpr AAX_CTypeID cWrapper_ManufacturerID = AAX_FourCC("Wqzt");
inline constexpr AAX_CTypeID cWrapper_ProductID = AAX_FourCC("Kstd");
/** The only vendor whose module is hosted, compared in lower case. */
inline constexpr const char* cWrapper_VendorName = "corvell";

/** Where the hosted module lies, relative to the folder of this module's own file: the two
    bundles are installed side by side. */
inline constexpr const char* kHostedModuleRelativePath =
    "../../../keystrand_vst3.vst3/Contents/x86_64-linux/keystrand_vst3.so";
/** The module inside a VST3 folder. */
inline constexpr const char* kModuleInVst3Folder = "keystrand_vst3.vst3/Contents/x86_64-linux/keystrand_vst3.so";
/** The VST3 folder of the user (below the home folder) and of the system. */
inline constexpr const char* kUserVst3Folder = ".vst3";
inline constexpr const char* kSystemVst3Folder = "/usr/lib/vst3";
/** The folder, relative to this module's folder, that holds both bundles. */
inline constexpr const char* kInstallFolderRelativePath = "../../..";

/** Parameter identifier of the master bypass. */
inline constexpr const char* kMasterBypassID = "MasterBypassID";

/** The largest block the hosted module is promised; longer host blocks are split. */
inline constexpr int32_t kMaxSamplesPerBlock = 256;

} // namespace AAXBridge
