#pragma once

/** The fake host of a VST3 module: loads the module file, takes its factory, chooses the
    "Audio Module Class" and drives one instance through CVST3Loader. It turns the AAX render
    context into VST3 process data, relays state, parameters and the editor, and lets the
    module's editor report parameter gestures to the AAX host. */

#include "aaxbridge/src/IFakeHost.h"
#include "platform/aax/AAXHostNotifier.h"
#include "platform/vst3/ParameterChangeTransfer.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Steinberg
{
class IPlugView;
}

class CVST3Loader;
class CPlugFrame;

class CFakeHostVST3 : public IFakeHost, public Corvell::IAAXHost
{
public:
    /** Values MIDI changed, waiting for the edit controller: 129 slots, 128 entries. */
    static constexpr int32_t kMidiParamQueueSlots = 129;

    CFakeHostVST3(AAXBridge_Parameters* owner, const std::string& modulePath);
    ~CFakeHostVST3() override;

    void Init() override;
    void Setup() override;
    void Quit() override;
    std::string GetVendor() override;
    std::string GetVersion() override;
    int32_t GetUniqueID() override { return 0; }
    int32_t GetParameterCount() override;
    bool GetParameterInfo(int32_t index, std::string& name, float& normalizedValue, bool& automatable) override;
    void Process(AAXBridge_RenderContext& context) override;
    void SetProcessMode(bool offline) override;
    void AddInputChangeForProcessing(int32_t index, double normalizedValue) override;
    void SetControllerParameter(int32_t index, double normalizedValue) override;
    void CloseEditor() override;
    void CreateGUI(AAX_IViewContainer* container) override;
    void GetViewSize(float* width, float* height) override;
    int32_t TimerWakeup() override;
    void GetState(int32_t* chunkSize, int32_t* chunkData) override;
    void SetState(uint32_t chunkSize, const int32_t* chunkData) override;
    int32_t GetChannelConfiguration() override;
    int32_t GetBypassParamIndex() override;
    std::string GetBypassParamId() override;

    void HandleParameterMouseEvent(int32_t parameterIndex, int32_t eventKind) override;

    /** The host's input is mono: one mono input and a mono or stereo output. */
    void ConfigureMonoInput(bool stereoOutput);

    /** Render thread (MIDI): a value for the edit controller; dropped when the queue is full. */
    void QueueMidiParameter(int32_t id, double value) noexcept;

    CVST3Loader* GetLoader() const noexcept { return mVst3Loader.get(); }

private:
    void ChooseClass();

    ModuleLibrary mModule;
    bool mEntered = false;
    Steinberg::IPluginFactory* mFactory = nullptr;
    std::unique_ptr<CVST3Loader> mVst3Loader;
    Steinberg::PClassInfo mClassInfo {};
    Steinberg::PClassInfo2 mClassInfo2 {};
    bool mHasClass = false;
    bool mOffline = false;
    CPlugFrame* mPlugFrame = nullptr;  // one reference while the editor is open
    Steinberg::IPlugView* mView = nullptr;
    AAX_IViewContainer* mViewContainer = nullptr;
    Steinberg::Vst::ParameterChangeTransfer mMidiParamQueue { kMidiParamQueueSlots };
    // The state measured for the last chunk size, written by the next GetState with data.
    std::vector<char> mMeasuredState;
    bool mStateMeasured = false;
};
