#pragma once

/** Presents a VST3 object (component, processor and edit controller in one) to a VST 2.4 host.

    The host's dispatcher, parameter and process calls become VST3 calls on the object; the
    object's edits, restarts, output events and resize requests become VST 2.4 host calls. The
    VST2 entry points create one adapter per host instance:

    @code
    AEffect* effect = Vst2Wrapper::create(GetPluginFactory(), classId, uniqueId, host);
    @endcode

    The host owns the adapter through its AEffect record: effClose deletes it, and with it the
    editor, the speaker arrangement blocks, the output event block and the VST3 object.
*/

#include "platform/vst2/AudioEffectX.h"
#include "platform/vst3/BaseWrapper.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>

namespace Corvell
{
class NKSHostNotifier;
}

namespace Steinberg::Vst
{

namespace Vst2 = Corvell::Platform::Vst2;

class Vst2EditorWrapper;

class Vst2Wrapper : public BaseWrapper, public Vst2::AudioEffectX
{
public:
    /** Most events one block sends to the host. */
    static constexpr int32 kMaxOutputEvents = 2048;

    /** Creates the adapter around a new instance of `vst3ComponentID` from `factory`, and
        releases the factory reference in every case. Null when the class cannot be created or
        does not initialize. */
    static Vst2::AudioEffect* create(IPluginFactory* factory, const TUID vst3ComponentID, Vst2::VstInt32 vst2ID,
                                     Vst2::audioMasterCallback audioMaster);

    Vst2Wrapper(SVST3Config& config, Vst2::audioMasterCallback audioMaster, Vst2::VstInt32 vst2ID);
    ~Vst2Wrapper() override;

    bool init() override;

    // ---- AudioEffect ----
    void setProgram(Vst2::VstInt32 program) override;
    Vst2::VstInt32 getProgram() override { return mCurProgram; }
    void setProgramName(char*) override {}
    void getProgramName(char* name) override;
    void getParameterLabel(Vst2::VstInt32 index, char* label) override;
    void getParameterDisplay(Vst2::VstInt32 index, char* text) override;
    void getParameterName(Vst2::VstInt32 index, char* text) override;
    void setSampleRate(float newSampleRate) override;
    void setBlockSize(Vst2::VstInt32 newBlockSize) override;
    void suspend() override;
    void resume() override;
    Vst2::VstInt32 getChunk(void** data, bool isPreset) override;
    Vst2::VstInt32 setChunk(void* data, Vst2::VstInt32 byteSize, bool isPreset) override;
    void setParameter(Vst2::VstInt32 index, float value) override;
    float getParameter(Vst2::VstInt32 index) override;
    void processReplacing(float** inputs, float** outputs, Vst2::VstInt32 sampleFrames) override;
    void processDoubleReplacing(double** inputs, double** outputs, Vst2::VstInt32 sampleFrames) override;

    // ---- AudioEffectX ----
    Vst2::VstInt32 processEvents(Vst2::VstEvents* events) override;
    bool canParameterBeAutomated(Vst2::VstInt32 index) override;
    bool string2parameter(Vst2::VstInt32 index, char* text) override;
    bool getProgramNameIndexed(Vst2::VstInt32 category, Vst2::VstInt32 index, char* text) override;
    bool getInputProperties(Vst2::VstInt32 index, Vst2::VstPinProperties* properties) override;
    bool getOutputProperties(Vst2::VstInt32 index, Vst2::VstPinProperties* properties) override;
    Vst2::VstPlugCategory getPlugCategory() override;
    bool setSpeakerArrangement(Vst2::VstSpeakerArrangement* input, Vst2::VstSpeakerArrangement* output) override;
    bool getSpeakerArrangement(Vst2::VstSpeakerArrangement** input, Vst2::VstSpeakerArrangement** output) override;
    bool setBypass(bool onOff) override;
    bool getEffectName(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char*) override { return false; }
    Vst2::VstInt32 getVendorVersion() override { return mVendorVersion; }
    Vst2::VstIntPtr vendorSpecific(Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr, float opt) override;
    Vst2::VstInt32 canDo(char* text) override;
    Vst2::VstInt32 getTailSize() override;
    bool getParameterProperties(Vst2::VstInt32 index, Vst2::VstParameterProperties* properties) override;
    Vst2::VstInt32 getMidiProgramName(Vst2::VstInt32 channel, Vst2::MidiProgramName* name) override;
    Vst2::VstInt32 getCurrentMidiProgram(Vst2::VstInt32 channel, Vst2::MidiProgramName* name) override;
    Vst2::VstInt32 getMidiProgramCategory(Vst2::VstInt32 channel, Vst2::MidiProgramCategory* category) override;
    bool getMidiKeyName(Vst2::VstInt32 channel, Vst2::MidiKeyName* keyName) override;
    Vst2::VstInt32 startProcess() override;
    Vst2::VstInt32 stopProcess() override;
    bool setProcessPrecision(Vst2::VstInt32 precision) override;
    bool setEditKnobMode(Vst2::VstInt32 mode) override;
    Vst2::VstInt32 getNumMidiInputChannels() override;
    Vst2::VstInt32 getNumMidiOutputChannels() override;
    void idle() override { flushControllerChanges(); }

    // ---- BaseWrapper ----
    bool _sizeWindow(int32 width, int32 height) override;

    /** The host's product text read at init. */
    const std::string& getHostProductText() const noexcept { return mHostProductText; }
    /** Whether the host speaks the NKS vendor-specific calls. */
    bool isNksHost() const noexcept { return mIsNksHost; }
    /** The shell controller's NKS host notifier; null for any other controller. */
    Corvell::NKSHostNotifier* getNksHostNotifier() const noexcept { return mNksNotifier; }

protected:
    void _ioChanged() override { ioChanged(); }
    void _updateDisplay() override;
    void _setNumInputs(int32 count) override { setNumInputs(count); }
    void _setNumOutputs(int32 count) override { setNumOutputs(count); }
    void _setInitialDelay(int32 delay) override { setInitialDelay(delay); }
    void _beginEdit(int32 index) override { AudioEffectX::beginEdit(index); }
    void _performEdit(int32 index, ParamValue value) override;
    void _endEdit(int32 index) override { AudioEffectX::endEdit(index); }
    bool _getHostName(std::string& name) override;
    void _logFailure(const char* where, const char* what) noexcept override;
    void onEntryFailure(const char* entry, const char* what) noexcept override;
    void processOutputEvents() override;

private:
    friend class Vst2EditorWrapper;

    void readClassInfo(IPluginFactory* factory, const TUID vst3ComponentID);
    void updateProcessLevel();
    void readTimeInfo();
    template <typename Sample>
    Sample* scratchChannel(bool input) noexcept;
    template <typename Sample>
    void processAudio(Sample** inputs, Sample** outputs, int32 sampleFrames);
    bool getPinProperties(BusDirection direction, Vst2::VstInt32 index, Vst2::VstPinProperties* properties);
    bool readParameterInfo(Vst2::VstInt32 index, ParameterInfo& info);
    /** The program list and the unit of a MIDI channel, for the MIDI program calls. */
    bool findMidiProgramList(Vst2::VstInt32 channel, ProgramListInfo& list, UnitID& unit);
    bool programName(int32 index, std::string& name);

    std::string mVendor;
    std::string mName;
    std::string mSubCategories;
    Vst2::VstInt32 mVendorVersion = 0;
    std::string mHostProductText;
    /** Read by restarts, which also come from the message thread; written once at init. */
    std::atomic<bool> mHostRefreshesAfterEditsOnly { false };
    bool mIsNksHost = false;
    /** The shell controller's notifier: it holds the host for the controller and answers the
        NKS vendor calls. */
    Corvell::NKSHostNotifier* mNksNotifier = nullptr;
    Vst2::VstInt32 mProcessLevel = Vst2::kVstProcessLevelRealtime;
    Vst2EditorWrapper* mEditor = nullptr;  ///< owned by AudioEffect's editor slot

    std::unique_ptr<char[]> mInputArrangement;
    std::unique_ptr<char[]> mOutputArrangement;

    /** The output events block: a VstEvents head with room for every slot, and the slots. */
    struct OutputEvents
    {
        Vst2::VstInt32 numEvents = 0;
        Vst2::VstIntPtr reserved = 0;
        std::array<Vst2::VstEvent*, kMaxOutputEvents> events{};
    };
    union OutputEventSlot
    {
        Vst2::VstMidiEvent midi;
        Vst2::VstMidiSysexEvent sysex;
    };
    std::unique_ptr<OutputEvents> mOutputEventBlock;
    std::unique_ptr<OutputEventSlot[]> mOutputEventSlots;

    /** SysEx bytes the host lends for processEvents only are copied here until the block ran. */
    static constexpr size_t kSysexPoolSize = 64 * 1024;
    std::unique_ptr<int8[]> mSysexPool;
    size_t mSysexPoolUsed = 0;
};

} // namespace Steinberg::Vst
