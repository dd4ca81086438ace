#pragma once

/** The fake host of a VST 2.4 module: loads the module file, creates the effect through its
    entry point and answers the AAX side's requests with the VST 2.4 opcodes. Chosen only when
    the build's module extension is "vst". */

#include "aaxbridge/src/IFakeHost.h"
#include "platform/vst2/Vst2Abi.h"

#include <vector>

class CFakeHostVST2 : public IFakeHost
{
public:
    using AEffect = Corvell::Platform::Vst2::AEffect;

    CFakeHostVST2(AAXBridge_Parameters* owner, const std::string& modulePath);
    ~CFakeHostVST2() override;

    void Init() override;
    void Setup() override;
    void Quit() override;
    std::string GetVendor() override;
    std::string GetVersion() override;
    int32_t GetUniqueID() override;
    int32_t GetParameterCount() override;
    bool GetParameterInfo(int32_t index, std::string& name, float& normalizedValue, bool& automatable) override;
    void Process(AAXBridge_RenderContext& context) override;
    void AddInputChangeForProcessing(int32_t index, double normalizedValue) override;
    void SetControllerParameter(int32_t, double) override {}
    void CloseEditor() override;
    void CreateGUI(AAX_IViewContainer* container) override;
    void GetViewSize(float* width, float* height) override;
    int32_t TimerWakeup() override;
    void GetState(int32_t* chunkSize, int32_t* chunkData) override;
    void SetState(uint32_t chunkSize, const int32_t* chunkData) override;

    /** "V" and the non-zero-led bytes of a vendor version: 66051 gives "V1.2.3", 0 "". */
    static std::string FormatVersion(int32_t version);

    /** The host callback every effect of this host calls. */
    static Corvell::Platform::Vst2::VstIntPtr HostCallback(AEffect* effect, int32_t opcode, int32_t index,
                                                           Corvell::Platform::Vst2::VstIntPtr value, void* ptr,
                                                           float opt);

private:
    Corvell::Platform::Vst2::VstIntPtr Dispatch(int32_t opcode, int32_t index = 0,
                                                Corvell::Platform::Vst2::VstIntPtr value = 0, void* ptr = nullptr,
                                                float opt = 0.0f);
    Corvell::Platform::Vst2::VstIntPtr AnswerHost(int32_t opcode, int32_t index,
                                                  Corvell::Platform::Vst2::VstIntPtr value, void* ptr, float opt);
    void RunCheckSequence();

    ModuleLibrary mModule;
    AEffect* mEffect = nullptr;
    Corvell::Platform::Vst2::VstTimeInfo mTimeInfo {};
    Corvell::Platform::Vst2::VstMidiEvent mMidiEvent {};
    Corvell::Platform::Vst2::VstEvents mEvents {};
    AAX_IViewContainer* mViewContainer = nullptr;
    bool mResizePending = true;
    AAXBridge_RenderContext* mRenderContext = nullptr;
    std::vector<char> mMeasuredState;
    bool mStateMeasured = false;
};
