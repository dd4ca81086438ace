/*
 * Loads the plug-in module behind a fake host and keeps its parameters in step with the AAX ones.
 * Construction picks the fake host and checks the module's vendor and id before initialising it; a
 * refused module leaves mFakeHost null, and the later methods then work without it. EffectInit
 * publishes each described module parameter under its index written as text, and that text is how
 * host changes and renames find their way back to the module. ResetFieldData hands the object's
 * address to the render callback, which from then on reaches the fake host and the render gate
 * through it.
 */
#include "aaxbridge/src/AAXBridge_Parameters.h"

#include "aaxbridge/src/AAXBridge_RenderContext.h"
#include "aaxbridge/src/BridgeConstants.h"
#include "aaxbridge/src/ModuleLocation.h"
#include "aaxbridge/src/vst2/CFakeHostVST2.h"
#include "aaxbridge/src/vst3/CFakeHostVST3.h"
#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "platform/aax/AAXHost.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"

#include <cctype>
#include <cmath>
#include <cstring>

using Corvell::CLog;
using Corvell::WrapperLib::GuardHostCall;

namespace
{

constexpr const char* kPreviewID = "PreviewID";

// Turns an AAX parameter id back into a module index. The whole text has to be a number: "12"
// gives 12, while "12a", "-1" and an empty or null id are refused and leave `index` unchanged.
// This also keeps other named parameters from being taken for module ones.
bool ReadIndex(AAX_CParamID id, int32_t& index)
{
    if (id == nullptr || *id == '\0')
        return false;
    char* end = nullptr;
    const long value = std::strtol(id, &end, 10);
    if (*end != '\0' || value < 0 || value > INT32_MAX)
        return false;
    index = static_cast<int32_t>(value);
    return true;
}

// Calls visit(index, name, value, automatable) for each parameter the module describes.
template <typename Visit>
void ForEachModuleParameter(IFakeHost& host, Visit&& visit)
{
    // An index whose description is refused is skipped but not renumbered. With three parameters
    // and index 1 refused, visit gets 0 and 2, so the ids built from the index still address the
    // right module parameter.
    const int32_t count = host.GetParameterCount();
    for (int32_t i = 0; i < count; ++i)
    {
        std::string name;
        float value = 0.0f;
        bool automatable = false;
        if (host.GetParameterInfo(i, name, value, automatable))
            visit(i, name, value, automatable);
    }
}

} // namespace

AAXBridge_Parameters::AAXBridge_Parameters()
{
    Construct(AAXBridge::LocateHostedModule());
}

AAXBridge_Parameters::AAXBridge_Parameters(const AAXBridge::ModuleLocation& location)
{
    Construct(location);
}

AAX_CEffectParameters* AAXBridge_Parameters::Create()
{
    return GuardHostCall("AAXBridge_Parameters::Create", static_cast<AAX_CEffectParameters*>(nullptr), [] {
        CLog::Log("parameters", Corvell::kLogError, "AAXBridge_Parameters::Create");
        return static_cast<AAX_CEffectParameters*>(new AAXBridge_Parameters());
    });
}

// Shared by both constructors. No failure here is returned to the caller: a module that cannot be
// hosted is logged and shows afterwards only as a null mFakeHost. The process log taken on the
// first line is given back by the destructor.
void AAXBridge_Parameters::Construct(const AAXBridge::ModuleLocation& location)
{
    // The log lives while any instance does; the first one reads "log.conf".
    Corvell::InitProcessLog();
    std::string folder;
    if (Corvell::Resources::GetInstance()->FindFile("log.conf", folder, false))
        CLog::Log("fakehost", Corvell::kLogInfo, "Config file : ", folder, "log.conf");

    // The configured value "vst" names a format, not a file ending, so the log shows "dll" for it;
    // other values are shown as they are.
    const std::string extension =
        std::strcmp(AAXBridge::VST_PLUGIN_EXTENSION, "vst") == 0 ? "dll" : AAXBridge::VST_PLUGIN_EXTENSION;
    LogBanner(extension);

    for (const std::string& refused : location.mRefusedCandidates)
        CLog::Log("fakehost", Corvell::kLogWarning, "VST file not found on ", refused);
    // Refused candidates have been logged one by one above. This message covers the case where
    // there were none to list, and gives the reason from the location instead.
    if (location.mPath.empty() && location.mRefusedCandidates.empty())
        CLog::Log("fakehost", Corvell::kLogWarning, "VST file not found on ", AAXBridge::kHostedModuleRelativePath,
                  " (", location.mRefusal, ")");
    const std::string modulePath = location.mPath.string();

    CreateFakeHost(modulePath, extension);
    // The gate may reset mFakeHost, which is why the pointer is tested again below instead of in
    // an else branch.
    if (mFakeHost != nullptr)
        ApplyModuleGate();
    if (mFakeHost == nullptr)
        CLog::Log("fakehost", Corvell::kLogError, "Fakehost null.");
}

void AAXBridge_Parameters::LogBanner(const std::string& extension) const
{
    constexpr const char* kRule = "########################################";
    CLog::Log("fakehost", Corvell::kLogNotice, kRule);
    CLog::Log("fakehost", Corvell::kLogNotice, "###########   Bundle Info   ############");
    CLog::Log("fakehost", Corvell::kLogNotice, kRule);
    CLog::Log("fakehost", Corvell::kLogNotice, "## Bundle id           : ", AAXBridge::AAX_BUNDLE_ID);
    CLog::Log("fakehost", Corvell::kLogNotice, "## AAX Wrapper Version : ", AAXBridge::WRAPPER_VERSION);
    CLog::Log("fakehost", Corvell::kLogNotice, "## VST Plugin          : ", AAXBridge::VST_PLUGIN_NAME);
    CLog::Log("fakehost", Corvell::kLogNotice, "## File extension      : ", extension);
    CLog::Log("fakehost", Corvell::kLogNotice, "## AAX Unique ID       : ", AAXBridge::cWrapper_ProductID);
    CLog::Log("fakehost", Corvell::kLogNotice, "## Git Revision        : ", AAXBridge::GIT_REVISION);
    CLog::Log("fakehost", Corvell::kLogNotice, kRule);
}

// The choice follows VST_PLUGIN_EXTENSION itself; `extension` is the display form and serves only
// the error message. An unknown value leaves mFakeHost null.
void AAXBridge_Parameters::CreateFakeHost(const std::string& modulePath, const std::string& extension)
{
    const std::string_view chosen = AAXBridge::VST_PLUGIN_EXTENSION;
    if (chosen == "vst")
        mFakeHost = std::make_unique<CFakeHostVST2>(this, modulePath);
    else if (chosen == "vst3")
        mFakeHost = std::make_unique<CFakeHostVST3>(this, modulePath);
    else
        CLog::Log("fakehost", Corvell::kLogError, "Extension not well defined \n[LOG] ## VST_PLUGIN_NAME = ",
                  AAXBridge::VST_PLUGIN_NAME, "\n[LOG] ## file_extension = ", extension);
}

// Decides whether the module that was just created may be used. Needs a non-null mFakeHost. Both
// checks come before Init, so a refused module is destroyed without having been initialised
// through this object.
void AAXBridge_Parameters::ApplyModuleGate()
{
    const std::string vendor = mFakeHost->GetVendor();
    const std::string version = mFakeHost->GetVersion();
    const int32_t uniqueId = mFakeHost->GetUniqueID();
    CLog::Log("fakehost", Corvell::kLogNotice, "###########   Plugins Info   ###########");
    CLog::Log("fakehost", Corvell::kLogNotice, "## Vendor   : ", vendor);
    CLog::Log("fakehost", Corvell::kLogNotice, "## Version  : ", version);
    CLog::Log("fakehost", Corvell::kLogNotice, "## Unique ID: ", uniqueId);
    CLog::Log("fakehost", Corvell::kLogNotice, "########################################");

    std::string lowerVendor = vendor;
    // The vendor is compared in lower case, so cWrapper_VendorName has to be lower case itself or
    // nothing would match. The cast to unsigned char is required because std::tolower is undefined
    // for negative values, which a plain char above 127 can have.
    for (char& c : lowerVendor)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowerVendor != AAXBridge::cWrapper_VendorName)
    {
        CLog::Log("fakehost", Corvell::kLogError, "WARNING !!! Plugins not enabled, coming from ", lowerVendor);
        mFakeHost.reset();
        return;
    }
    // An id of 0 skips the comparison. Other ids are compared as unsigned bit patterns, so a
    // module id of -1 would match a product id of 4294967295.
    if (uniqueId != 0 && static_cast<uint32_t>(uniqueId) != AAXBridge::cWrapper_ProductID)
    {
        CLog::Log("fakehost", Corvell::kLogError,
                  "WARNING !!! AAX Plugins product ID different of VST unique id \n[LOG] ## VSTUniqueID = ",
                  static_cast<uint32_t>(uniqueId), "\n[LOG] ## cWrapper_ProductID = ", AAXBridge::cWrapper_ProductID);
        mFakeHost.reset();
        return;
    }
    mFakeHost->Init();
}

AAXBridge_Parameters::~AAXBridge_Parameters()
{
    CORVELL_LOG("parameters", Corvell::kLogInfo);
    try
    {
        if (mFakeHost != nullptr)
        {
            // Quit needs a living fake host, so it comes before the reset. If it throws, the reset
            // is skipped and the unique_ptr member deletes the fake host after this body.
            mFakeHost->Quit();
            CORVELL_LOG("parameters", Corvell::kLogInfo, " QUIT OK");
            mFakeHost.reset();
            CORVELL_LOG("parameters", Corvell::kLogInfo, " DELETE  OK");
            CORVELL_LOG("parameters", Corvell::kLogInfo, " NULL  OK");
        }
    }
    catch (...)
    {
        // A destructor called by the host must not throw.
    }
    // Messages queued by the audio thread are written out while this instance still holds the
    // process log; the release has to stay last.
    Corvell::AudioThreadLog::GetProcessLog().DrainToLog();
    Corvell::ReleaseProcessLog();
}

AAX_Result AAXBridge_Parameters::EffectInit()
{
    return GuardHostCall("AAXBridge_Parameters::EffectInit", AAX_ERROR_NO_OBJECT, [&] {
        AAX_CParameter bypass =
            AAX_CParameter::MakeBoolean(AAXBridge::kMasterBypassID, "Master Bypass", false, "bypass", "on", true);
        bypass.SetNumberOfSteps(2);
        bypass.SetDiscrete(true);
        mParameterManager.AddParameter(std::move(bypass));
        // Links the parameter to the context field that the algorithm description declares as a
        // data port, which is how the bypass value reaches the render callback.
        mPacketDispatcher.RegisterPacket(AAXBridge::kMasterBypassID, kField_Bypass);

        if (mFakeHost != nullptr)
        {
            ForEachModuleParameter(*mFakeHost, [&](int32_t i, const std::string& name, float value, bool automatable) {
                char id[32];
                // The id is the index in decimal, so index 7 becomes "7". ReadIndex and
                // UpdateParameterNames rely on this form. An int32_t takes at most 11 characters,
                // which fits the buffer with its terminator.
                std::snprintf(id, sizeof(id), "%d", i);
                AAX_CParameter parameter = AAX_CParameter::MakeFloat(id, name, value, automatable);
                parameter.SetNumberOfSteps(50);
                mParameterManager.AddParameter(std::move(parameter));
                CLog::Log("parameters", Corvell::kLogDebug, "AAXBridge_Parameters::EffectInit Add Parameter id:", id,
                          " name:", name, " value:", value, " uid=", id);
            });
            // Setup follows once the module's parameters have been added to the manager.
            mFakeHost->Setup();
        }
        return AAX_SUCCESS;
    });
}

AAX_Result AAXBridge_Parameters::Initialize(AAX_IController* controller)
{
    return GuardHostCall("AAXBridge_Parameters::Initialize", AAX_ERROR_NO_OBJECT, [&] {
        // The base class receives the controller first, because ApplyStemFormats asks for it
        // through Controller().
        AAX_CEffectParameters::Initialize(controller);
        ApplyStemFormats();
        return AAX_SUCCESS;
    });
}

// Stores the channel counts the render callback uses for clearing and bypass copies. Without a
// controller both keep their initial value of 2.
void AAXBridge_Parameters::ApplyStemFormats()
{
    AAX_IController* controller = Controller();
    if (controller == nullptr)
        return;
    AAX_EStemFormat input = AAX_eStemFormat_None;
    AAX_EStemFormat output = AAX_eStemFormat_None;
    controller->GetInputStemFormat(&input);
    controller->GetOutputStemFormat(&output);
    // The output counts as stereo unless it is mono. The input also knows an absent format: none
    // gives 0, mono 1 and anything else 2.
    mOutputChannels.store(output == AAX_eStemFormat_Mono ? 1 : 2, std::memory_order_release);
    mInputChannels.store(input == AAX_eStemFormat_Mono ? 1 : (input == AAX_eStemFormat_None ? 0 : 2),
                         std::memory_order_release);
    // Only a VST3 module behind a mono input needs configuring: the flag is false for mono to mono
    // and true for mono to stereo.
    auto* vst3 = dynamic_cast<CFakeHostVST3*>(mFakeHost.get());
    if (input != AAX_eStemFormat_Mono || vst3 == nullptr)
        return;
    if (output == AAX_eStemFormat_Mono)
        vst3->ConfigureMonoInput(false);
    else if (output == AAX_eStemFormat_Stereo)
        vst3->ConfigureMonoInput(true);
}

AAX_Result AAXBridge_Parameters::NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size)
{
    return GuardHostCall("AAXBridge_Parameters::NotificationReceived", AAX_SUCCESS, [&] {
        if ((type == AAX_eNotificationEvent_EnteringOfflineMode || type == AAX_eNotificationEvent_ExitingOfflineMode)
            && mFakeHost != nullptr)
        {
            // Processing is stopped and restarted: no render call may be inside the module.
            AAXBridge::RenderGate::Exclusion exclusive(mRenderGate);
            // The flag is true on entering offline mode and false on leaving it; the exclusion
            // lasts until the end of this block.
            mFakeHost->SetProcessMode(type == AAX_eNotificationEvent_EnteringOfflineMode);
        }
        else if (type == AAX_eNotificationEvent_PreviewState && data != nullptr && size >= sizeof(int32_t))
        {
            if (AAX_CParameter* preview = mParameterManager.GetParameterByID(kPreviewID))
            {
                int32_t state = 0;
                // Copied byte by byte because the host's pointer is untyped and need not be
                // aligned for an int32_t. The size test above makes sure that four bytes are
                // there.
                std::memcpy(&state, data, sizeof(state));
                preview->SetNormalizedValue(state != 0 ? 1.0 : 0.0);
            }
        }
        return AAX_SUCCESS;
    });
}

// Keeps a set, not a count: two starts on the same index are ended by one stop, and a stop without
// a start does nothing.
void AAXBridge_Parameters::SetParameterEditedInModule(int32_t index, bool edited)
{
    std::lock_guard<std::mutex> lock(mEditedMutex);
    if (edited)
        mEditedParameters.insert(index);
    else
        mEditedParameters.erase(index);
}

bool AAXBridge_Parameters::IsParameterEditedInModule(int32_t index) const
{
    std::lock_guard<std::mutex> lock(mEditedMutex);
    return mEditedParameters.count(index) != 0;
}

// Passes a host change on to the module, mirrors the bypass both ways, then lets the base class
// store the value. The base call runs in each case, even when the module was left alone, so the
// AAX side stays current.
AAX_Result AAXBridge_Parameters::UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource source)
{
    return GuardHostCall("AAXBridge_Parameters::UpdateParameterNormalizedValue", AAX_ERROR_UNKNOWN_PARAMETER, [&] {
        const bool isMasterBypass = id != nullptr && std::strcmp(id, AAXBridge::kMasterBypassID) == 0;
        int32_t index = -1;
        if (mFakeHost != nullptr && !isMasterBypass && ReadIndex(id, index))
        {
            // During a gesture the change came from the module's own editor, and sending it back
            // could fight the user's movement. Only this forwarding is skipped; the bypass
            // mirroring and the base call below still run.
            if (IsParameterEditedInModule(index))
                CLog::Log("parameters", Corvell::kLogDebug, "AAXBridge_Parameters::UpdateParameterNormalizedValue",
                          " Parameter ", id, " was changed from GUI: no need to process it.");
            else
            {
                std::string name;
                float current = 0.0f;
                bool automatable = false;
                // The module is left alone when it already holds the value. The tolerance absorbs
                // float rounding: 0.1 against 0.1f differs by about 0.0000000015, far below
                // 0.000001, so it counts as unchanged. A current value of exactly -1 is never
                // forwarded.
                if (mFakeHost->GetParameterInfo(index, name, current, automatable) && current != -1.0f
                    && std::fabs(value - current) > 1e-6)
                {
                    CLog::Log("parameters", Corvell::kLogDebug, "AAXBridge_Parameters::UpdateParameterNormalizedValue",
                              " Update parameter ", name, " from ", current, " to ", value);
                    mFakeHost->SetControllerParameter(index, value);
                    mFakeHost->AddInputChangeForProcessing(index, value);
                }
            }
        }

        if (mFakeHost != nullptr && mFakeHost->GetBypassParamIndex() != -1 && id != nullptr)
        {
            // A change of the module's own bypass parameter moves the master bypass, and a change
            // of the master bypass goes to the module. An index of -1 means the module has no such
            // parameter, and RenderInstance then does the bypass itself.
            if (mFakeHost->GetBypassParamId() == id)
                SetParameterNormalizedValue(AAXBridge::kMasterBypassID, value);
            else if (isMasterBypass)
            {
                mFakeHost->SetControllerParameter(mFakeHost->GetBypassParamIndex(), value);
                mFakeHost->AddInputChangeForProcessing(mFakeHost->GetBypassParamIndex(), value);
            }
        }

        const AAX_Result result = AAX_CEffectParameters::UpdateParameterNormalizedValue(id, value, source);
        if (result != AAX_SUCCESS)
            AAX_ReportAssertFailure(CORVELL_LOG_FILE_NAME, __LINE__, "result == 0");
        return result;
    });
}

// Relies on the same index-to-text ids as EffectInit. Parameters that were not published then are
// passed over, not added.
void AAXBridge_Parameters::UpdateParameterNames()
{
    if (mFakeHost == nullptr)
        return;
    ForEachModuleParameter(*mFakeHost, [&](int32_t i, const std::string& name, float, bool automatable) {
        AAX_CParameter* parameter = mParameterManager.GetParameterByID(std::to_string(i));
        if (parameter == nullptr)
            return;
        if (parameter->Name() != name)
            parameter->SetName(name);
        // Only the name can follow the module. A changed automatable flag is logged and the AAX
        // parameter keeps the one it was created with.
        if (parameter->Automatable() != automatable)
            CLog::Log("parameters", Corvell::kLogError, "Can't change status of parameter ", name, " from ",
                      parameter->Automatable() ? "automatable" : "non automatable", " to ",
                      automatable ? "automatable" : "non automatable");
    });
}

AAX_Result AAXBridge_Parameters::ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size)
{
    return GuardHostCall("AAXBridge_Parameters::ResetFieldData", AAX_SUCCESS, [&] {
        CLog::Log("parameters", Corvell::kLogInfo, "AAXBridge_Parameters::ResetFieldData");
        if (data == nullptr)
            return AAX_SUCCESS;
        // Each field starts zeroed, so the private record's pointer is null until it is set below,
        // a state RenderInstance answers with silence.
        std::memset(data, 0, size);
        if (field == kField_PrivateData)
        {
            // Only a block that holds the whole record receives it.
            if (size != sizeof(AAXBridge_PrivateData))
                AAX_ReportAssertFailure(CORVELL_LOG_FILE_NAME, __LINE__, "iDataSize == sizeof(AAXBridge_PrivateData)");
            // The render callback gets a plain pointer that owns nothing, so this object has to
            // outlive the rendering that uses the block.
            if (size >= sizeof(AAXBridge_PrivateData))
                static_cast<AAXBridge_PrivateData*>(data)->mParameters = this;
        }
        return AAX_SUCCESS;
    });
}
