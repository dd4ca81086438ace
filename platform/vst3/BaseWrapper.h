#pragma once

/** The common ground of wrappers that present a VST3 object through another plug-in format:
    it owns the VST3 object, is its host application and component handler, maps parameters to
    dense indexes, reads the program list, builds state chunks, queues parameter changes for the
    next block, declares the buses and runs the processor on the wrapper's buffers.

    The wrapper for a format derives from it and answers the format-side hooks (the `_` virtuals
    at the end). One wrapper drives one VST3 object; it is not shared between threads beyond
    what the wrapped format allows: parameter changes reach the audio thread through a
    lock-free transfer, and nothing the audio thread runs allocates or locks.

    BaseEditorWrapper, beside it, holds the object's view for the wrapper's editor.
*/

#include "platform/vst3/EventList.h"
#include "platform/vst3/HostProcessData.h"
#include "platform/vst3/ParameterChanges.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Steinberg::Vst
{

class BaseWrapper;

/** Holds the VST3 view of a wrapped object and is its frame; resize requests go to the
    wrapper's `_sizeWindow`. */
class BaseEditorWrapper : public IPlugFrame
{
public:
    /** `controller` is borrowed from the wrapper, which outlives the editor. */
    BaseEditorWrapper(BaseWrapper& wrapper, IEditController* controller);
    virtual ~BaseEditorWrapper();

    BaseEditorWrapper(const BaseEditorWrapper&) = delete;
    BaseEditorWrapper& operator=(const BaseEditorWrapper&) = delete;

    /** Asks the controller for its "editor" view once; true when there is one. */
    bool createView();
    /** Detaches the frame and releases the view. */
    void releaseView();
    IPlugView* getView() const noexcept { return view; }

    /** The view's size; false without a view or with an empty size. */
    bool getSize(ViewRect& rect);
    /** Creates the view if needed and attaches it to a window of `platformType`. */
    bool attach(void* parent, FIDString platformType);
    void detach();
    bool isAttached() const noexcept { return attached; }

    // IPlugFrame
    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override;
    // FUnknown: the wrapper owns the editor, reference counts do not.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

protected:
    BaseWrapper& owner;
    IEditController* controller = nullptr;
    IPlugView* view = nullptr;
    ViewRect viewRect;
    bool attached = false;
};

class BaseWrapper : public IHostApplication, public IComponentHandler
{
public:
    /** Carries parameter changes from any thread to the audio thread: a bounded lock-free
        queue with many writers and one reader. A full queue drops the change. */
    class ChangeTransfer
    {
    public:
        /** Room for at least `capacity` changes; not while other threads use the queue. */
        void setCapacity(size_t capacity);
        bool push(ParamID id, ParamValue value, int32 sampleOffset) noexcept;
        bool pop(ParamID& id, ParamValue& value, int32& sampleOffset) noexcept;
        /** Moves every waiting change into `changes`; the reader's side. */
        void transferTo(ParameterChanges& changes) noexcept;

    private:
        struct Cell
        {
            std::atomic<size_t> sequence{0};
            ParamID id = 0;
            ParamValue value = 0.0;
            int32 sampleOffset = 0;
        };
        std::unique_ptr<Cell[]> cells;
        size_t mask = 0;
        std::atomic<size_t> writePosition{0};
        std::atomic<size_t> readPosition{0};
    };

    /** What the wrapper is made of; references are taken over (released by the wrapper). */
    struct SVST3Config
    {
        IPluginFactory* factory = nullptr;     ///< borrowed; not kept
        IAudioProcessor* processor = nullptr;  ///< one reference owned
        IEditController* controller = nullptr; ///< one reference owned, may be null
        FUID vst3ComponentID;
    };

    /** One host-visible parameter: its VST3 id and its index in the controller's list. */
    struct ParamMapEntry
    {
        ParamID vst3ID = 0;
        int32 vst3Index = 0;
    };

    explicit BaseWrapper(SVST3Config& config);
    virtual ~BaseWrapper();

    BaseWrapper(const BaseWrapper&) = delete;
    BaseWrapper& operator=(const BaseWrapper&) = delete;

    /** Initializes the VST3 object, connects its faces, builds the parameter map and program
        list, declares the buses and sets up processing. False when the object refuses. */
    virtual bool init();

    // ---- parameters ----
    int32 getNumParams() const noexcept { return static_cast<int32>(mParameterMap.size()); }
    /** The VST3 id of a dense index; false outside the map. */
    bool getParamID(int32 index, ParamID& id) const noexcept;
    /** The dense index of a VST3 id, or -1. */
    int32 getParamIndex(ParamID id) const noexcept;
    /** Queues a change for the next block and remembers it as the parameter's last value. */
    void addParameterChange(ParamID id, ParamValue value, int32 sampleOffset) noexcept;
    /** The last value queued for a parameter and not yet handed to the controller. */
    bool getLastParamChange(ParamID id, ParamValue& value) const noexcept;
    /** Hands queued values to the controller; call from the host's main thread. */
    void flushControllerChanges();

    // ---- state chunks (the bank and the program form are the same state) ----
    /** Points `data` at the chunk, kept until the next call; answers its size, 0 on failure. */
    int32 _getChunk(void** data, bool isPreset);
    /** Applies a chunk made by getChunk. A chunk whose sizes do not add up applies nothing and
        answers 0. */
    int32 _setChunk(void* data, int32 byteSize, bool isPreset);

    // ---- processing ----
    /** Sets up processing with the current rate, block size, precision and mode (or `modeOverride`). */
    bool setupProcessing(int32 modeOverride = -1);
    void _setActive(bool active);
    void _startProcess();
    void _stopProcess();
    bool isActive() const noexcept { return mActive; }
    bool isProcessing() const noexcept { return mProcessing; }

    // IHostApplication
    tresult PLUGIN_API getName(String128 name) override;
    tresult PLUGIN_API createInstance(TUID cid, TUID iid, void** obj) override;
    // IComponentHandler
    tresult PLUGIN_API beginEdit(ParamID id) override;
    tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) override;
    tresult PLUGIN_API endEdit(ParamID id) override;
    tresult PLUGIN_API restartComponent(int32 flags) override;
    // FUnknown: the wrapper's owner (the host-side record) decides its life.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    IAudioProcessor* getProcessor() const noexcept { return mProcessor; }
    IComponent* getComponent() const noexcept { return mComponent; }
    IEditController* getController() const noexcept { return mController; }
    IUnitInfo* getUnitInfo() const noexcept { return mUnitInfo; }
    const FUID& getVst3ComponentID() const noexcept { return mVst3EffectClassID; }

    /** The view's frame calls this when the view asks for a new size. */
    virtual bool _sizeWindow(int32 width, int32 height) = 0;

protected:
    // ---- hooks towards the wrapped format ----
    virtual void _ioChanged() {}
    virtual void _updateDisplay() {}
    virtual void _setNumInputs(int32) {}
    virtual void _setNumOutputs(int32) {}
    virtual void _setInitialDelay(int32) {}
    virtual void _noTail(bool) {}
    virtual void _canDoubleReplacing(bool) {}
    /** Edits the object reports for a mapped parameter, by dense index. */
    virtual void _beginEdit(int32) {}
    virtual void _performEdit(int32, ParamValue) {}
    virtual void _endEdit(int32) {}
    /** The format's host name, or false when it gives none. */
    virtual bool _getHostName(std::string&) { return false; }
    /** A failure caught at a boundary of this class. */
    virtual void _logFailure(const char* where, const char* what) noexcept;

    // ---- steps of init ----
    bool initComponent();
    void setupParameters();
    void initProgramList();
    void setupBuses();

    /** Runs one block on the prepared buffers: queued changes in, events in and out. */
    void processBlock(int32 sampleFrames);
    /** Called after the processor ran, with its output events. */
    virtual void processOutputEvents() {}

    /** Turns one MIDI message into a VST3 event or a mapped parameter change. True when
        `event` was filled and should be added to the input events. */
    bool convertMidiMessage(const unsigned char* midi, int32 sampleOffset, bool isLive, int32 noteLength,
                            float noteOffVelocity, float detune, Event& event);

    /** Bus helpers: the number of buses and the channels of an active audio bus. */
    int32 countActiveChannels(BusDirection direction) const;
    bool findBusOfChannel(BusDirection direction, int32 channel, int32& busIndex, int32& channelInBus) const;

    IAudioProcessor* mProcessor = nullptr;
    IComponent* mComponent = nullptr;
    IEditController* mController = nullptr;
    IUnitInfo* mUnitInfo = nullptr;
    IMidiMapping* mMidiMapping = nullptr;
    bool mControllerIsComponent = false;
    bool mComponentInitialized = false;
    bool mControllerInitialized = false;
    FUID mVst3EffectClassID;

    std::vector<ParamMapEntry> mParameterMap;
    std::map<ParamID, int32> mParamIndexMap;
    ParamID mProgramChangeParameterID = kNoParamId;
    int32 mProgramChangeParameterIDX = -1;
    ParamID mBypassParameterID = kNoParamId;
    int32 mNumPrograms = 0;
    int32 mCurProgram = 0;
    ProgramListID mProgramListID = kNoProgramListId;
    std::vector<std::string> mProgramNames;

    std::vector<char> mChunk;

    double mSampleRate = 44100.0;
    int32 mBlockSize = 1024;
    int32 mSymbolicSampleSize = kSample32;
    int32 mProcessMode = kRealtime;
    bool mActive = false;
    bool mProcessing = false;
    bool mHasEventInputBuses = false;
    bool mHasEventOutputBuses = false;
    int32 mNumInputs = 0;
    int32 mNumOutputs = 0;
    int32 mPreparedBlockSize = 0;
    int32 mPreparedSampleSize = -1;
    std::vector<uint8> mInputBusActive;   ///< per audio bus, as set up
    std::vector<uint8> mOutputBusActive;

    /** Block-sized channels for buses the host does not feed: silence in, discarded out. */
    std::vector<float> mSilence32;
    std::vector<float> mDiscard32;
    std::vector<double> mSilence64;
    std::vector<double> mDiscard64;

    ParameterChanges mInputChanges;
    ParameterChanges mOutputChanges;
    ChangeTransfer mInputTransfer;
    std::unique_ptr<EventList> mInputEvents;
    std::unique_ptr<EventList> mOutputEvents;
    HostProcessData mProcessData;
    ProcessContext mProcessContext{};

    /** Last queued value per dense index, NaN when none is waiting for the controller. */
    std::unique_ptr<std::atomic<double>[]> mPendingValues;

    friend class BaseEditorWrapper;
};

} // namespace Steinberg::Vst
