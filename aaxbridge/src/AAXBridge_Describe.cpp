// The effect's description: what the host reads when it scans or loads the module.

#include "aaxbridge/src/AAXBridge_Describe.h"

#include "aaxbridge/src/AAXBridge_Parameters.h"
#include "aaxbridge/src/AAXBridge_RenderContext.h"
#include "aaxbridge/src/BridgeConstants.h"
#include "aaxbridge/src/CWrapperGUI.h"
#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "platform/aax/AAXHost.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"

#include <cstdio>

using namespace AAXBridge;
using Corvell::CLog;

namespace
{

// Reports a failed registration and carries on, so one refused field does not stop the rest of the
// description. The caller passes its own __LINE__, because the macro expanded in here would give
// this function's line in each report.
void ReportIfFailed(AAX_Result result, int line, const char* text)
{
    if (result != AAX_SUCCESS)
        AAX_ReportAssertFailure(CORVELL_LOG_FILE_NAME, line, text);
}

// One id and value pair for AddProperty. The table below is walked from top to bottom, so a new
// property needs only a new row.
struct PropertyRow
{
    AAX_EProperty mId;
    AAX_CPropertyValue mValue;
};

// In the order they are added.
constexpr PropertyRow kAlgorithmProperties[] = {
    { AAX_eProperty_ManufacturerID, static_cast<AAX_CPropertyValue>(cWrapper_ManufacturerID) },
    { AAX_eProperty_ProductID, static_cast<AAX_CPropertyValue>(cWrapper_ProductID) },
    { AAX_eProperty_CanBypass, 1 },
    { AAX_eProperty_Unspecified151, 0 },
    { AAX_eProperty_InputStemFormat, AAX_eStemFormat_Stereo },
    { AAX_eProperty_OutputStemFormat, AAX_eStemFormat_Stereo },
    { AAX_eProperty_PlugInID_Native, static_cast<AAX_CPropertyValue>(cWrapper_ProductID) },
    { AAX_eProperty_Unspecified116, 0 },
    { AAX_eProperty_SupportedSampleRates, AAX_eSampleRateMask_All },
};

constexpr uint32_t kAllMidiChannels = 0xFFFF;
constexpr int32_t kPrivateBlockSize = 8;

} // namespace

// Declares the context fields the host provides, then registers AAXBridge_RenderCallback together
// with the property map. The callback casts the host's untyped pointer to the render context and
// reads its members directly, so field indices and sizes here have to agree with that record.
void AAXBridge_DescribeAlgorithmComponent(AAX_IComponentDescriptor& component)
{
    std::printf(" AAXBridge_DescribeAlgorithmComponent %s \n", VST_PLUGIN_NAME);
    constexpr const char* kErr = "err == AAX_SUCCESS";
    ReportIfFailed(component.AddAudioIn(kField_AudioIn), __LINE__, kErr);
    ReportIfFailed(component.AddAudioOut(kField_AudioOut), __LINE__, kErr);
    ReportIfFailed(component.AddPrivateData(kField_Private7, kPrivateBlockSize, AAX_ePrivateDataOptions_DefaultOptions),
                   __LINE__, kErr);
    ReportIfFailed(component.AddPrivateData(kField_Private9, kPrivateBlockSize, AAX_ePrivateDataOptions_DefaultOptions),
                   __LINE__, kErr);
    ReportIfFailed(component.AddAudioBufferLength(kField_BufferLength), __LINE__, kErr);
    ReportIfFailed(component.AddMIDINode(kField_MidiInput, AAX_eMIDINodeType_LocalInput, VST_PLUGIN_NAME, kAllMidiChannels),
                   __LINE__, kErr);
    ReportIfFailed(component.AddMIDINode(kField_MidiOutput, AAX_eMIDINodeType_LocalOutput, VST_PLUGIN_NAME,
                                         kAllMidiChannels),
                   __LINE__, kErr);
    ReportIfFailed(component.AddMIDINode(kField_Transport, AAX_eMIDINodeType_Transport, VST_PLUGIN_NAME, kAllMidiChannels),
                   __LINE__, kErr);
    ReportIfFailed(component.AddSampleRate(kField_SampleRate), __LINE__, kErr);
    // The port carries one int32_t. EffectInit registers the master bypass packet for this same
    // field and RenderInstance reads it as an int32_t, so the three have to change together.
    ReportIfFailed(component.AddDataInPort(kField_Bypass, sizeof(int32_t), false), __LINE__, kErr);
    // The block must hold the whole record: ResetFieldData stores the pointer to the parameters
    // object in it, and leaves a smaller block zeroed.
    ReportIfFailed(component.AddPrivateData(kField_PrivateData, sizeof(AAXBridge_PrivateData),
                                            AAX_ePrivateDataOptions_DefaultOptions),
                   __LINE__, kErr);
    CLog::Log("description", Corvell::kLogInfo, "Private data added");

    AAX_IPropertyMap* properties = component.NewPropertyMap();
    // The process procedure is registered with this map, so without one the function ends before
    // the callback is added.
    if (properties == nullptr)
    {
        AAX_ReportAssertFailure(CORVELL_LOG_FILE_NAME, __LINE__, "properties");
        return;
    }
    for (const PropertyRow& row : kAlgorithmProperties)
        properties->AddProperty(row.mId, row.mValue);
    ReportIfFailed(component.AddProcessProc_Native(&AAXBridge_RenderCallback, properties, nullptr, nullptr), __LINE__,
                   kErr);
}

// Works from the inside out: the component is created, filled, then added to the effect, and the
// two factories follow. Only a missing component descriptor gives an error; later failures are
// reported and the result stays AAX_SUCCESS.
AAX_Result AAXBridge_GetPlugInDescription(AAX_IEffectDescriptor& effect)
{
    std::printf(" AAXBridge_GetPlugInDescription %s \n", VST_PLUGIN_NAME);
    AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
    if (component == nullptr)
    {
        AAX_ReportAssertFailure(CORVELL_LOG_FILE_NAME, __LINE__, "result == AAX_SUCCESS");
        return AAX_ERROR_NO_OBJECT;
    }
    effect.AddName(VST_PLUGIN_NAME);
    effect.AddCategory(AAX_ePlugInCategory_SWGenerators);
    AAXBridge_DescribeAlgorithmComponent(*component);
    constexpr const char* kErr = "err == AAX_SUCCESS";
    ReportIfFailed(effect.AddComponent(component), __LINE__, kErr);
    // The cast drops the factory's type, so the compiler cannot notice a wrong signature. The id
    // beside it is what tells the host which kind of object the function creates.
    ReportIfFailed(effect.AddProcPtr(reinterpret_cast<AAX_CProcPtr>(&AAXBridge_Parameters::Create),
                                     AAX_ProcPtrID_Create_EffectParameters),
                   __LINE__, kErr);
    ReportIfFailed(effect.AddProcPtr(reinterpret_cast<AAX_CProcPtr>(&CWrapperGUI::Create), AAX_ProcPtrID_Create_EffectGUI),
                   __LINE__, kErr);
    return AAX_SUCCESS;
}

AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
    return Corvell::WrapperLib::GuardHostCall("GetEffectDescriptions", AAX_ERROR_NO_OBJECT, [&] {
        if (collection == nullptr)
            return AAX_ERROR_NO_OBJECT;
        std::printf(" Entry point on our plugin %s \n", VST_PLUGIN_NAME);
        std::string folder;
        // The log is configured here only when the file is found. The file name is appended to the
        // folder without a separator, so the folder has to end with one.
        if (Corvell::Resources::GetInstance()->FindFile("log.conf", folder, false))
        {
            if (Corvell::CLog* log = Corvell::CLog::GetInstance())
            {
                std::lock_guard<std::mutex> lock(log->GetMutex());
                log->InitLog(folder + "log.conf", std::string(), false);
            }
            CLog::Log("description", Corvell::kLogInfo, "GetEffectDescriptions");
        }
        // Starts as an error, so a collection that yields no descriptor returns
        // AAX_ERROR_NO_OBJECT. The effect is added only once its description has succeeded.
        AAX_Result result = AAX_ERROR_NO_OBJECT;
        if (AAX_IEffectDescriptor* effect = collection->NewDescriptor())
        {
            result = AAXBridge_GetPlugInDescription(*effect);
            if (result == AAX_SUCCESS)
            {
                result = collection->AddEffect(AAX_BUNDLE_ID, effect);
                ReportIfFailed(result, __LINE__, "result == AAX_SUCCESS");
            }
        }
        // These details belong to the collection and are set whether or not the effect was added;
        // the returned result still tells the effect's outcome.
        collection->SetManufacturerName(MANUFACTURER_NAME);
        collection->AddPackageName(VST_PLUGIN_NAME);
        collection->SetPackageVersion(1);
        return result;
    });
}
