#pragma once

/** What the host offers an effect instance: its controller (sample rate, stem formats,
    latency, packets to the render context, automation requests), the view container of an
    open editor, and the process-wide host services with their assertion report. */

#include "platform/aax/AAXTypes.h"

class AAX_IController
{
public:
    virtual ~AAX_IController() = default;
    virtual AAX_Result GetSampleRate(float* sampleRate) const = 0;
    virtual AAX_Result GetInputStemFormat(AAX_EStemFormat* format) const = 0;
    virtual AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) const = 0;
    virtual AAX_Result SetSignalLatency(int32_t samples) = 0;
    /** Delivers a packet into a data-in port field of the instance's render context. */
    virtual AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) = 0;
    /** Automation: the plug-in asks the host to set a parameter; the host answers later with
        UpdateParameterNormalizedValue. */
    virtual AAX_Result RequestParameterValue(AAX_CParamID id, double normalizedValue) = 0;
    virtual AAX_Result TouchParameter(AAX_CParamID id) = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID id) = 0;
};

class AAX_IViewContainer
{
public:
    virtual ~AAX_IViewContainer() = default;
    virtual AAX_EViewContainerType GetType() = 0;
    /** The native window the editor goes into. */
    virtual void* GetPtr() = 0;
    virtual AAX_Result GetModifiers(uint32_t* modifiers) = 0;
    virtual AAX_Result SetViewSize(AAX_Point& size) = 0;
    virtual AAX_Result HandleParameterMouseDown(AAX_CParamID id, uint32_t modifiers) = 0;
    virtual AAX_Result HandleParameterMouseUp(AAX_CParamID id, uint32_t modifiers) = 0;
    virtual AAX_Result HandleParameterMouseDrag(AAX_CParamID id, uint32_t modifiers) = 0;
};

/** Process-wide services of the host, handed over at start-up. */
class AAX_IHostServices
{
public:
    virtual ~AAX_IHostServices() = default;
    /** A failed check inside the plug-in: a report, never a stop. */
    virtual AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note) = 0;
};

/** The host services of this process (null before start-up and after shut-down). */
AAX_IHostServices* AAX_GetHostServices() noexcept;
void AAX_SetHostServices(AAX_IHostServices* services) noexcept;

/** Reports a failed check to the host services, when there are any. */
void AAX_ReportAssertFailure(const char* file, int32_t line, const char* note) noexcept;
