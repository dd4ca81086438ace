#pragma once

/** The description an effect gives at registration: the collection the host hands over, the
    effect descriptor, the component (algorithm) descriptor with its render context fields,
    and the property map of the algorithm.

    The render callback receives the contexts of the instances to process as a half-open range
    [first, last) of pointers.
*/

#include "platform/aax/AAXTypes.h"

/** A factory or process procedure; its procedure-pointer id says which signature it has. */
using AAX_CProcPtr = void (*)();
using AAX_CRenderProc = void (*)(void* const* first, void* const* last);

class AAX_CEffectParameters;
class AAX_CEffectGUI;
using AAX_CCreateEffectParametersProc = AAX_CEffectParameters* (*)();
using AAX_CCreateEffectGUIProc = AAX_CEffectGUI* (*)();

class AAX_IPropertyMap
{
public:
    virtual ~AAX_IPropertyMap() = default;
    virtual AAX_Result AddProperty(AAX_EProperty id, AAX_CPropertyValue value) = 0;
    /** False when the property was not added. */
    virtual bool GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const = 0;
};

/** Private data options of a context field. */
inline constexpr uint32_t AAX_ePrivateDataOptions_DefaultOptions = 0;

class AAX_IComponentDescriptor
{
public:
    virtual ~AAX_IComponentDescriptor() = default;
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddSampleRate(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) = 0;
    virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                                   uint32_t channelMask) = 0;
    virtual AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize, bool buffered) = 0;
    /** A new, empty property map owned by the descriptor; null when none can be had. */
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddProcessProc_Native(AAX_CRenderProc process, AAX_IPropertyMap* properties,
                                             AAX_CProcPtr instanceInit, AAX_CProcPtr background) = 0;
};

class AAX_IEffectDescriptor
{
public:
    virtual ~AAX_IEffectDescriptor() = default;
    /** A new component descriptor owned by the effect descriptor; null when none can be had. */
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(uint32_t category) = 0;
    virtual AAX_Result AddProcPtr(AAX_CProcPtr proc, AAX_CProcPtrID id) = 0;
};

class AAX_ICollection
{
public:
    virtual ~AAX_ICollection() = default;
    /** A new effect descriptor owned by the collection; null when none can be had. */
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* effect) = 0;
    virtual AAX_Result SetManufacturerName(const char* name) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
};

/** Written by the plug-in: describes its effects into the collection. */
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);
