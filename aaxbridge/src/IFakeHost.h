#pragma once

/** The only door from the AAX side of the bridge to the hosted module: a small host that loads
    the module file, creates its instance and turns every AAX request into the module's calls.
    CFakeHostVST3 hosts a VST3 module, CFakeHostVST2 a VST2 one.

    Called from the thread that creates the data model, the host's UI thread and its render
    thread (Process, GetChannelConfiguration, GetBypassParamIndex).
*/

#include "platform/aax/AAXTypes.h"

#include <cstdint>
#include <string>

class AAX_IViewContainer;
class AAXBridge_Parameters;
struct AAXBridge_RenderContext;

/** Channel layouts the bridge plays the module in. */
enum ChannelConfiguration : int32_t
{
    kMonoToMono = 0,
    kStereoToStereo = 1,
    kMonoToStereo = 2
};

/** One loaded module file. */
struct ModuleLibrary
{
    void* mHandle = nullptr;
    std::string mError;  ///< why the last load failed
};

/** dlopen of `path`; false (and mError set) when it cannot be loaded. */
bool LoadModuleLibrary(ModuleLibrary& library, const std::string& path);
/** Unloads the file when it is loaded. */
void FreeModuleLibrary(ModuleLibrary& library) noexcept;

class IFakeHost
{
public:
    explicit IFakeHost(AAXBridge_Parameters* owner) : mOwner(owner) {}
    virtual ~IFakeHost() = default;

    IFakeHost(const IFakeHost&) = delete;
    IFakeHost& operator=(const IFakeHost&) = delete;

    virtual void Init() = 0;
    virtual void Setup() = 0;
    virtual void Quit() = 0;
    virtual std::string GetVendor() = 0;
    virtual std::string GetVersion() = 0;
    virtual int32_t GetUniqueID() = 0;
    virtual int32_t GetParameterCount() = 0;
    /** False for a parameter that is not published to the host. */
    virtual bool GetParameterInfo(int32_t index, std::string& name, float& normalizedValue, bool& automatable) = 0;
    /** One block; render thread. */
    virtual void Process(AAXBridge_RenderContext& context) = 0;
    virtual void SetProcessMode(bool /*offline*/) {}
    virtual void AddInputChangeForProcessing(int32_t index, double normalizedValue) = 0;
    virtual void SetControllerParameter(int32_t index, double normalizedValue) = 0;
    virtual void CloseEditor() = 0;
    virtual void CreateGUI(AAX_IViewContainer* container) = 0;
    virtual void GetViewSize(float* width, float* height) = 0;
    virtual int32_t TimerWakeup() { return 0; }
    /** The chunk size (state + 60); with data, the chunk's data area is written too. */
    virtual void GetState(int32_t* chunkSize, int32_t* chunkData) = 0;
    virtual void SetState(uint32_t chunkSize, const int32_t* chunkData) = 0;
    virtual int32_t GetChannelConfiguration() { return kStereoToStereo; }
    virtual int32_t GetBypassParamIndex() { return -1; }
    virtual std::string GetBypassParamId() { return mEmptyText; }

protected:
    AAXBridge_Parameters* mOwner;

private:
    std::string mEmptyText;
};
