/*
 * Implements a VST3 plug-in in memory: FakeFactory creates a FakeSingleComponent, which in turn
 * creates a FakeView when an editor is requested. A test owns one FakeRecord, passed by reference
 * through the factory into the object, so the record must outlive both. FakeOptions is copied
 * instead, and later changes to the test's own copy have no effect. Calls from the wrapper leave
 * their arguments in the record, while eventsToSend and the bus arrangements are also read back
 * from it. Parameter values live in the object and travel through getState and setState. Every
 * object starts with one reference, which belongs to its creator.
 */
#pragma once

// A small VST3 object that is component, processor, edit controller, unit information and MIDI
// mapping in one, with a factory that makes it: enough for a wrapper to open, play, save and
// close it, and to look at what the wrapper did to it.

#include "platform/nks/NKSInterfaces.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace KeystrandTest
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// The size is taken from the type String128, because the parameter out is just a pointer here and
// sizeof out would clear only a few characters. Clearing all 128 units leaves no remains of an
// earlier, longer text.
inline void CopyToString128(String128 out, const char* text)
{
    std::memset(out, 0, sizeof(String128));
    UString(out, 128).fromAscii(text);
}

// The buffer starts zeroed and is larger than the 128 units read, so the result is terminated even
// for a text that fills the field. The const_cast is there because UString takes a mutable
// pointer; the text is only read.
inline std::string FromString128(const TChar* text)
{
    char buffer[256] = {};
    UString(const_cast<TChar*>(text), 128).toAscii(buffer, sizeof buffer);
    return buffer;
}

/** Ends a queryInterface: hands out `face` with a new reference, or no interface for null. */
inline tresult HandOutInterface(FUnknown* face, void** obj)
{
    *obj = face;
    // The output pointer is already null at this point, so a caller that ignores the result does
    // not keep an old pointer.
    if (face == nullptr)
        return kNoInterface;
    face->addRef();
    return kResultOk;
}

/** The release of the fakes' reference counts: the object goes with its last reference. */
template <typename Object>
uint32 ReleaseReference(Object* object, std::atomic<uint32>& refs)
{
    // The new count is kept in a local, because refs is a member of the object and must not be
    // read once the object is deleted.
    const uint32 left = --refs;
    if (left == 0)
        delete object;
    return left;
}

/** A view that records what the wrapper asks of it. */
class FakeView : public IPlugView
{
public:
    virtual ~FakeView() = default;

    // Only the X11 embed type is accepted, so a wrapper asking for another platform's window type
    // is refused.
    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override
    {
        return std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue : kResultFalse;
    }
    // The platform type is not checked again here; any parent is recorded. A null attachedTo means
    // not attached, either never or no longer.
    tresult PLUGIN_API attached(void* parent, FIDString) override
    {
        attachedTo = parent;
        return kResultOk;
    }
    tresult PLUGIN_API removed() override
    {
        // A count rather than a flag, so that a view removed twice shows up as 2.
        ++removedCount;
        attachedTo = nullptr;
        return kResultOk;
    }
    tresult PLUGIN_API onWheel(float distance) override
    {
        wheel = distance;
        return kResultTrue;
    }
    // Key presses and releases share one list, which keeps their relative order; the first member
    // of the entry tells them apart.
    tresult PLUGIN_API onKeyDown(char16 key, int16 keyCode, int16 modifiers) override
    {
        keys.push_back({true, key, keyCode, modifiers});
        return kResultTrue;
    }
    tresult PLUGIN_API onKeyUp(char16 key, int16 keyCode, int16 modifiers) override
    {
        keys.push_back({false, key, keyCode, modifiers});
        return kResultTrue;
    }
    tresult PLUGIN_API getSize(ViewRect* size) override
    {
        *size = rect;
        return kResultOk;
    }
    // The new size is taken as it is and returned by getSize from then on. After a call with {0,
    // 0, 1000, 700} the view no longer reports its initial 800 by 600.
    tresult PLUGIN_API onSize(ViewRect* newSize) override
    {
        rect = *newSize;
        return kResultOk;
    }
    tresult PLUGIN_API onFocus(TBool) override { return kResultOk; }
    // Held without a reference, so the frame is valid only as long as its owner keeps it. A null
    // pointer clears it.
    tresult PLUGIN_API setFrame(IPlugFrame* newFrame) override
    {
        frame = newFrame;
        return kResultOk;
    }
    tresult PLUGIN_API canResize() override { return kResultTrue; }
    // Accepts every size by leaving the rectangle as the caller filled it.
    tresult PLUGIN_API checkSizeConstraint(ViewRect*) override { return kResultOk; }

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        const bool known = FUnknownPrivate::iidEqual(iid, IPlugView::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid);
        return HandOutInterface(known ? this : nullptr, obj);
    }
    uint32 PLUGIN_API addRef() override { return ++refs; }
    uint32 PLUGIN_API release() override { return ReleaseReference(this, refs); }

    struct Key
    {
        bool down;
        char16 character;
        int16 virtualKey;
        int16 modifiers;
    };

    ViewRect rect{0, 0, 800, 600};
    IPlugFrame* frame = nullptr;
    void* attachedTo = nullptr;
    int removedCount = 0;
    float wheel = 0.0f;
    std::vector<Key> keys;
    // Starts at one for the caller of createView, who ends the view's life with release.
    std::atomic<uint32> refs{1};
};

/** What tests ask the object to be and do. */
struct FakeOptions
{
    bool accepts64Bit = false;
    // When false, setupProcessing refuses offline mode and leaves lastSetup and setupCount as they
    // were.
    bool offlineAccepted = true;
    bool withView = true;
    // A VST3 step count is one less than the number of states: 2 gives three programs (0, 0.5 and
    // 1), although the program list names four. A value of 3 makes the two agree.
    int32 programChangeSteps = 2;
    // This and the next option make the call throw a std::runtime_error into the wrapper, where a
    // plug-in would normally return a result code.
    bool throwOnDisplay = false;
    bool throwOnProcess = false;
    // The class implements the NKS interface in either case; this decides whether queryInterface
    // admits to it.
    bool withNks = false;
    /** Every text the object gives (names, titles, units, displays, programs, categories, key
        names, vendor) is kOverlongText, longer than any VST2 field. */
    bool longTexts = false;
};

// 98 characters, which still fit the 128 units of a String128, so the text reaches the wrapper
// uncut there and any shortening is the wrapper's own.
inline const char* const kOverlongText =
    "An overlong text, longer than every field a VST2 host gives for a name, a label or a vendor string";

/** Everything the object saw, kept outside it so that tests read it after the object is gone. */
struct FakeRecord
{
    // Raised by the constructor and lowered by the destructor. A value above zero after the
    // wrapper has closed means that a reference was not released.
    int alive = 0;
    int initializeCount = 0;
    int terminateCount = 0;
    bool active = false;
    bool processing = false;
    ProcessSetup lastSetup{};
    int setupCount = 0;
    // Holds the last value seen for each parameter over all process calls; a later change
    // overwrites an earlier one.
    std::map<ParamID, ParamValue> processedChanges;
    std::vector<Event> processedEvents;
    // Copies of the bytes. The events in processedEvents keep just the host's pointer, which need
    // not be valid after the process call, so tests should read sysex content here.
    std::vector<std::vector<uint8>> processedSysex;
    ProcessContext lastContext{};
    bool sawContext = false;
    int32 lastNumSamples = 0;
    int processCount = 0;
    // Filled by the test and sent in every process call until the test empties it, so two blocks
    // send the events twice.
    std::vector<Event> eventsToSend;
    // The main buses' layouts, changed by an accepted setBusArrangements. As they live in the
    // record, a second object made with the same record starts with the layout the first one left.
    SpeakerArrangement inputArrangement = SpeakerArr::kStereo;
    SpeakerArrangement outputArrangement = SpeakerArr::kStereo;
    // The VST3 knob modes start at 0, so -1 shows that setKnobMode was never called.
    int32 knobMode = -1;
    // Stored without a reference, like lastView below: neither pointer keeps its object alive, and
    // lastView dangles once the wrapper has released the view.
    IComponentHandler* handler = nullptr;
    FakeView* lastView = nullptr;
    std::string hostName;
    // Code and value of every request in order, including those that were not answered.
    std::vector<std::pair<int32, int64>> nksRequests;
};

// The IDs start at 100 while the parameter indices run from 0 to 5, so code that mixes up the two
// finds no matching parameter.
constexpr ParamID kGainId = 100;
constexpr ParamID kTransposeId = 101;
constexpr ParamID kLongTitleId = 102;
constexpr ParamID kProgramId = 103;
constexpr ParamID kBypassId = 104;
constexpr ParamID kHiddenId = 105;
constexpr ProgramListID kProgramListId = 7;
inline const char* const kLongTitle = "A parameter title of exactly forty chars";  // 40 characters

// Every interface brings its own FUnknown base, so the object has several faces at different
// addresses. One addRef, one release and one counter serve them all, and the object is deleted
// when the last face is released.
class FakeSingleComponent : public IComponent,
                            public IAudioProcessor,
                            public IEditController,
                            public IEditController2,
                            public IUnitInfo,
                            public IMidiMapping,
                            public nks::INKS1Plugin
{
public:
    FakeSingleComponent(FakeRecord& record, FakeOptions options) : rec(record), opts(options)
    {
        ++rec.alive;
        // The same six IDs as in getParameterInfo. The number of entries also decides how many
        // setState reads.
        values = {{kGainId, 0.5}, {kTransposeId, 0.5}, {kLongTitleId, 0.0},
                  {kProgramId, 0.0}, {kBypassId, 0.0}, {kHiddenId, 0.0}};
    }
    virtual ~FakeSingleComponent() { --rec.alive; }

    // ---- IPluginBase ----
    tresult PLUGIN_API initialize(FUnknown* context) override
    {
        ++rec.initializeCount;
        IHostApplication* host = nullptr;
        // A null context is accepted and leaves hostName empty, as does a host without
        // IHostApplication.
        if (context && context->queryInterface(IHostApplication::iid, reinterpret_cast<void**>(&host)) == kResultOk)
        {
            String128 name = {};
            if (host->getName(name) == kResultOk)
                rec.hostName = FromString128(name);
            // Gives back the reference that queryInterface took; without this the wrapper's host
            // object would never reach zero.
            host->release();
        }
        return kResultOk;
    }
    tresult PLUGIN_API terminate() override
    {
        ++rec.terminateCount;
        return kResultOk;
    }

    // ---- IComponent ----
    tresult PLUGIN_API getControllerClassId(TUID) override { return kNotImplemented; }
    tresult PLUGIN_API setIoMode(IoMode) override { return kResultOk; }
    // Audio has two inputs, main and sidechain, and one output; events have one bus in each
    // direction.
    int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override
    {
        if (type == kAudio)
            return dir == kInput ? 2 : 1;
        return 1;
    }
    tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info) override
    {
        // The limit depends on type and direction: index 1 is valid for audio input alone.
        if (index < 0 || index >= getBusCount(type, dir))
            return kInvalidArgument;
        info = BusInfo{};
        info.mediaType = type;
        info.direction = dir;
        if (type == kEvent)
        {
            info.channelCount = 16;
            CopyToString128(info.name, opts.longTexts ? kOverlongText : dir == kInput ? "Midi In" : "Midi Out");
            info.flags = BusInfo::kDefaultActive;
            return kResultOk;
        }
        // The sidechain stays stereo whatever setBusArrangements was given. With a mono main
        // input, bus 0 reports one channel and bus 1 still two.
        const bool sidechain = dir == kInput && index == 1;
        const SpeakerArrangement arrangement = sidechain ? SpeakerArr::kStereo
                                               : dir == kInput ? rec.inputArrangement
                                                               : rec.outputArrangement;
        info.channelCount = SpeakerArr::getChannelCount(arrangement);
        info.busType = sidechain ? kAux : kMain;
        // Zero leaves the sidechain inactive by default, so a host has to activate it; the main
        // buses are active from the start.
        info.flags = sidechain ? 0 : BusInfo::kDefaultActive;
        CopyToString128(info.name, opts.longTexts ? kOverlongText
                                   : sidechain        ? "Sidechain"
                                   : dir == kInput    ? "Stereo In"
                                                      : "Stereo Out");
        return kResultOk;
    }
    tresult PLUGIN_API getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kNotImplemented; }
    tresult PLUGIN_API activateBus(MediaType, BusDirection, int32, TBool) override { return kResultOk; }
    tresult PLUGIN_API setActive(TBool state) override
    {
        rec.active = state != 0;
        return kResultOk;
    }
    // One getState/setState serves both faces, as for the real controller object.
    tresult PLUGIN_API setState(IBStream* state) override
    {
        char magic[4] = {};
        int32 got = 0;
        // The length is tested before the comparison, so a short or empty stream is refused rather
        // than compared with zero bytes.
        if (!state || state->read(magic, 4, &got) != kResultOk || got != 4 || std::memcmp(magic, "FAKE", 4) != 0)
            return kResultFalse;
        // Entries go into a separate map and replace the current values only once all have been
        // read. A stream that ends early therefore leaves the object unchanged.
        std::map<ParamID, ParamValue> read;
        // The stream holds no count, so the number of entries comes from the object's own map: six
        // for a new object.
        for (size_t i = 0; i < values.size(); ++i)
        {
            // Must have the same members in the same order as the entry in getState, since the
            // struct is stored as it lies in memory, padding included. Where double is aligned to
            // 8 bytes an entry takes 16, and a new object's state is 4 + 6 * 16 = 100 bytes.
            struct { ParamID id; double value; } entry{};
            if (state->read(&entry, sizeof entry, &got) != kResultOk || got != static_cast<int32>(sizeof entry))
                return kResultFalse;
            read[entry.id] = entry.value;
        }
        values = read;
        return kResultOk;
    }
    // The stream must not be null. Entries come out in ascending ID order, because the map is
    // sorted, so equal values give the same sequence of entries.
    tresult PLUGIN_API getState(IBStream* state) override
    {
        state->write(const_cast<char*>("FAKE"), 4, nullptr);
        for (const auto& [id, value] : values)
        {
            struct { ParamID id; double value; } entry{id, value};
            state->write(&entry, sizeof entry, nullptr);
        }
        return kResultOk;
    }

    // ---- IAudioProcessor ----
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                          int32 numOuts) override
    {
        // One bus per direction is enough. Only the first of each is looked at, so an arrangement
        // passed for the sidechain is ignored.
        if (numIns < 1 || numOuts < 1)
            return kResultFalse;
        // Both layouts are checked before either is stored, so a refused call, for instance mono
        // in and surround out, leaves the recorded pair as it was.
        for (SpeakerArrangement a : {inputs[0], outputs[0]})
            if (a != SpeakerArr::kStereo && a != SpeakerArr::kMono)
                return kResultFalse;
        rec.inputArrangement = inputs[0];
        rec.outputArrangement = outputs[0];
        return kResultTrue;
    }
    tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override
    {
        if (index < 0 || index >= getBusCount(kAudio, dir))
            return kInvalidArgument;
        arr = dir == kInput ? (index == 0 ? rec.inputArrangement : SpeakerArr::kStereo) : rec.outputArrangement;
        return kResultOk;
    }
    tresult PLUGIN_API canProcessSampleSize(int32 size) override
    {
        // 32-bit samples are always accepted, 64-bit ones only with the option; any other size is
        // refused.
        return size == kSample32 || (size == kSample64 && opts.accepts64Bit) ? kResultTrue : kResultFalse;
    }
    uint32 PLUGIN_API getLatencySamples() override { return 0; }
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override
    {
        if (setup.processMode == kOffline && !opts.offlineAccepted)
            return kResultFalse;
        rec.lastSetup = setup;
        ++rec.setupCount;
        return kResultOk;
    }
    tresult PLUGIN_API setProcessing(TBool state) override
    {
        rec.processing = state != 0;
        return kResultOk;
    }
    tresult PLUGIN_API process(ProcessData& data) override
    {
        // Thrown before anything is recorded, so a failing block does not raise processCount.
        if (opts.throwOnProcess)
            throw std::runtime_error("process failed on purpose");
        ++rec.processCount;
        rec.lastNumSamples = data.numSamples;
        if (data.processContext)
        {
            // Copied, since the host's context need not outlive the call. A block without a
            // context keeps the previous copy, and sawContext stays true once set.
            rec.lastContext = *data.processContext;
            rec.sawContext = true;
        }
        // Changes are recorded but not written to values. The gain used below therefore follows
        // setParamNormalized and setState, not the queues.
        if (data.inputParameterChanges)
            for (int32 i = 0; i < data.inputParameterChanges->getParameterCount(); ++i)
            {
                IParamValueQueue* queue = data.inputParameterChanges->getParameterData(i);
                int32 offset = 0;
                ParamValue value = 0.0;
                // Takes the last point of the queue and drops its offset: points of 0.2 at sample
                // 0 and 0.8 at sample 64 are recorded as 0.8.
                if (queue && queue->getPoint(queue->getPointCount() - 1, offset, value) == kResultOk)
                    rec.processedChanges[queue->getParameterId()] = value;
            }
        if (data.inputEvents)
            for (int32 i = 0; i < data.inputEvents->getEventCount(); ++i)
            {
                Event e{};
                data.inputEvents->getEvent(i, e);
                rec.processedEvents.push_back(e);
                if (e.type == Event::kDataEvent)
                    rec.processedSysex.emplace_back(e.data.bytes, e.data.bytes + e.data.size);
            }
        if (data.outputEvents)
            for (Event e : rec.eventsToSend)
                data.outputEvents->addEvent(e);
        // Output: twice the main input plus the gain value, so tests see both paths.
        const float gain = static_cast<float>(values[kGainId]);
        // Writes the first output bus alone, and nothing when the host passes no outputs.
        if (data.numOutputs > 0)
            for (int32 c = 0; c < data.outputs[0].numChannels; ++c)
                for (int32 s = 0; s < data.numSamples; ++s)
                {
                    // An output channel without a matching input channel is treated as silence.
                    // With the initial gain of 0.5, an input sample of 0.25 gives 2 * 0.25 + 0.5 =
                    // 1.0, and silence gives 0.5. The input is read before the output is written,
                    // so a channel may use the same buffer for both.
                    const float in = data.numInputs > 0 && c < data.inputs[0].numChannels
                                         ? data.inputs[0].channelBuffers32[c][s]
                                         : 0.0f;
                    data.outputs[0].channelBuffers32[c][s] = 2.0f * in + gain;
                }
        return kResultOk;
    }
    uint32 PLUGIN_API getTailSamples() override { return 1234; }

    // ---- IEditController ----
    tresult PLUGIN_API setComponentState(IBStream*) override { return kResultOk; }
    // Must agree with cases 0 to 5 of getParameterInfo and with the six values set in the
    // constructor.
    int32 PLUGIN_API getParameterCount() override { return 6; }
    tresult PLUGIN_API getParameterInfo(int32 index, ParameterInfo& info) override
    {
        // Clears whatever the caller passed in. Fields that a case does not set stay empty, and a
        // step count of 0 means a continuous parameter.
        info = ParameterInfo{};
        info.unitId = kRootUnitId;
        info.flags = ParameterInfo::kCanAutomate;
        switch (index)
        {
            case 0: info.id = kGainId; CopyToString128(info.title, "Gain"); CopyToString128(info.units, "dB"); break;
            case 1:
                info.id = kTransposeId;
                CopyToString128(info.title, "Transpose");
                CopyToString128(info.units, "semitones");
                // 48 steps make 49 positions, so by the VST3 rule the initial value 0.5 is step
                // 24, the middle: 0.5 * 49 = 24.5, rounded down.
                info.stepCount = 48;
                break;
            case 2:
                info.id = kLongTitleId;
                CopyToString128(info.title, kLongTitle);
                CopyToString128(info.shortTitle, "Long");
                info.stepCount = 1;
                // Replaces the default flags, which makes this the one visible parameter that
                // cannot be automated.
                info.flags = 0;
                break;
            case 3:
                info.id = kProgramId;
                CopyToString128(info.title, "Program");
                // The parameter belongs to the root unit, whose programListId leads to the program
                // list; that is how a host finds the names for its steps.
                info.stepCount = opts.programChangeSteps;
                info.flags = ParameterInfo::kIsProgramChange | ParameterInfo::kIsHidden;
                break;
            case 4:
                info.id = kBypassId;
                CopyToString128(info.title, "Bypass");
                info.stepCount = 1;
                info.flags = ParameterInfo::kIsBypass | ParameterInfo::kCanAutomate;
                break;
            case 5:
                info.id = kHiddenId;
                CopyToString128(info.title, "Internal");
                info.flags = ParameterInfo::kIsHidden;
                break;
            default: return kInvalidArgument;
        }
        // Comes after the switch so that it overrides the texts set there, including the short
        // title "Long". An invalid index has already returned.
        if (opts.longTexts)
        {
            CopyToString128(info.title, kOverlongText);
            CopyToString128(info.shortTitle, kOverlongText);
            CopyToString128(info.units, kOverlongText);
        }
        return kResultOk;
    }
    tresult PLUGIN_API getParamStringByValue(ParamID, ParamValue value, String128 text) override
    {
        // Tested first, so with both options set the call throws instead of returning the long
        // text.
        if (opts.throwOnDisplay)
            throw std::runtime_error("display failed on purpose");
        if (opts.longTexts)
        {
            CopyToString128(text, kOverlongText);
            return kResultOk;
        }
        char buffer[32];
        // The normalized value is shown for every parameter, whatever its unit or steps: Transpose
        // at 0.5 reads "0.50", not a number of semitones.
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        CopyToString128(text, buffer);
        return kResultOk;
    }
    tresult PLUGIN_API getParamValueByString(ParamID, TChar* text, ParamValue& value) override
    {
        const std::string ascii = FromString128(text);
        char* end = nullptr;
        value = std::strtod(ascii.c_str(), &end);
        // If strtod consumed nothing, the text held no number: "abc" is refused, with value set to
        // 0. Trailing text is allowed, so "0.25 dB" gives 0.25.
        return end != ascii.c_str() ? kResultOk : kResultFalse;
    }
    // Plain and normalized values are the same for all parameters, also for those with steps.
    ParamValue PLUGIN_API normalizedParamToPlain(ParamID, ParamValue value) override { return value; }
    ParamValue PLUGIN_API plainParamToNormalized(ParamID, ParamValue value) override { return value; }
    // The count check keeps operator[] from adding an entry for an unknown ID, which would alter
    // the number of entries that getState writes and setState expects.
    ParamValue PLUGIN_API getParamNormalized(ParamID id) override { return values.count(id) ? values[id] : 0.0; }
    // Neither the range nor the ID is checked. A new ID becomes an extra entry in the map and thus
    // in the saved state.
    tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override
    {
        values[id] = value;
        return kResultOk;
    }
    tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override
    {
        rec.handler = handler;
        return kResultOk;
    }
    IPlugView* PLUGIN_API createView(FIDString name) override
    {
        // Null is returned both when the option turns the view off and for a view name other than
        // the editor's.
        if (!opts.withView || std::strcmp(name, ViewType::kEditor) != 0)
            return nullptr;
        rec.lastView = new FakeView();
        // The view's first reference passes to the caller; the record keeps a bare pointer to it.
        return rec.lastView;
    }

    // ---- IEditController2 ----
    tresult PLUGIN_API setKnobMode(KnobMode mode) override
    {
        rec.knobMode = mode;
        return kResultOk;
    }
    tresult PLUGIN_API openHelp(TBool) override { return kResultFalse; }
    tresult PLUGIN_API openAboutBox(TBool) override { return kResultFalse; }

    // ---- IUnitInfo ----
    int32 PLUGIN_API getUnitCount() override { return 1; }
    tresult PLUGIN_API getUnitInfo(int32 index, UnitInfo& info) override
    {
        if (index != 0)
            return kInvalidArgument;
        info = UnitInfo{};
        info.id = kRootUnitId;
        info.parentUnitId = kNoParentUnitId;
        // Ties the one unit to the one program list, so that a host can get from the program
        // parameter to the names.
        info.programListId = kProgramListId;
        CopyToString128(info.name, "Root");
        return kResultOk;
    }
    int32 PLUGIN_API getProgramListCount() override { return 1; }
    tresult PLUGIN_API getProgramListInfo(int32 index, ProgramListInfo& info) override
    {
        if (index != 0)
            return kInvalidArgument;
        info = ProgramListInfo{};
        info.id = kProgramListId;
        // Must match the lengths of the names and categories arrays and the limit of 4 in the two
        // functions that index them.
        info.programCount = 4;
        CopyToString128(info.name, "Programs");
        return kResultOk;
    }
    tresult PLUGIN_API getProgramName(ProgramListID list, int32 index, String128 name) override
    {
        // The first name has 34 characters, more than the 24 that VST2 gives a program name, so
        // shortening can be seen without the longTexts option.
        static const char* const names[] = {"Grand Piano Concert Hall Long Name", "Organ", "Strings", "Bass"};
        if (list != kProgramListId || index < 0 || index >= 4)
            return kInvalidArgument;
        CopyToString128(name, opts.longTexts ? kOverlongText : names[index]);
        return kResultOk;
    }
    tresult PLUGIN_API getProgramInfo(ProgramListID list, int32 index, Steinberg::Vst::CString attribute, String128 value) override
    {
        static const char* const categories[] = {"Keys", "Keys", "Orchestra", "Keys"};
        // The index is checked before it is used on the array. Only "MusicalInstrument" has a
        // value: index 2 gives "Orchestra", while any other attribute is refused.
        if (list != kProgramListId || index < 0 || index >= 4 || std::strcmp(attribute, "MusicalInstrument") != 0)
            return kResultFalse;
        CopyToString128(value, opts.longTexts ? kOverlongText : categories[index]);
        return kResultOk;
    }
    tresult PLUGIN_API hasProgramPitchNames(ProgramListID, int32) override { return kResultTrue; }
    tresult PLUGIN_API getProgramPitchName(ProgramListID list, int32, int16 pitch, String128 name) override
    {
        // Pitch 60 alone has a name, and it is the same for every program, since the program index
        // is ignored.
        if (list != kProgramListId || pitch != 60)
            return kResultFalse;
        CopyToString128(name, opts.longTexts ? kOverlongText : "Middle C");
        return kResultOk;
    }
    UnitID PLUGIN_API getSelectedUnit() override { return kRootUnitId; }
    tresult PLUGIN_API selectUnit(UnitID) override { return kResultOk; }
    tresult PLUGIN_API getUnitByBus(MediaType, BusDirection, int32, int32, UnitID& unit) override
    {
        unit = kRootUnitId;
        return kResultOk;
    }
    tresult PLUGIN_API setUnitProgramData(int32, int32, IBStream*) override { return kNotImplemented; }

    // ---- IMidiMapping ----
    tresult PLUGIN_API getMidiControllerAssignment(int32, int16, CtrlNumber number, ParamID& id) override
    {
        // Bus and channel are ignored, so the volume controller drives the gain on all 16
        // channels; other controllers have no parameter.
        if (number != kCtrlVolume)
            return kResultFalse;
        id = kGainId;
        return kResultOk;
    }

    // ---- nks::INKS1Plugin: answers property 12 with 3, as the shell's notifier does ----
    int32 PLUGIN_API handleNKSRequest(int32 code, int64 value, void* data) override
    {
        // Recorded before the code is examined, so requests that get 0 as their answer are kept
        // too.
        rec.nksRequests.push_back({code, value});
        if (code == 0x4E49000C && data != nullptr)
        {
            *static_cast<int32*>(data) = 3;
            return 1;
        }
        return 0;
    }

    // ---- FUnknown ----
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        // Each interface needs its own cast, because the caller will use the pointer with that
        // interface's function table. FUnknown is reached through IComponent: the direct
        // conversion would be ambiguous with so many bases, and a fixed route gives the same
        // FUnknown pointer on each query.
        FUnknown* face = nullptr;
        // Without the option an NKS query falls through the whole chain and ends with no
        // interface, as for a plug-in that lacks it.
        if (opts.withNks && FUnknownPrivate::iidEqual(iid, nks::INKS1Plugin::iid))
            face = static_cast<nks::INKS1Plugin*>(this);
        else if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, IComponent::iid)
                 || FUnknownPrivate::iidEqual(iid, IPluginBase::iid))
            face = static_cast<IComponent*>(this);
        else if (FUnknownPrivate::iidEqual(iid, IAudioProcessor::iid))
            face = static_cast<IAudioProcessor*>(this);
        else if (FUnknownPrivate::iidEqual(iid, IEditController::iid))
            face = static_cast<IEditController*>(this);
        else if (FUnknownPrivate::iidEqual(iid, IEditController2::iid))
            face = static_cast<IEditController2*>(this);
        else if (FUnknownPrivate::iidEqual(iid, IUnitInfo::iid))
            face = static_cast<IUnitInfo*>(this);
        else if (FUnknownPrivate::iidEqual(iid, IMidiMapping::iid))
            face = static_cast<IMidiMapping*>(this);
        return HandOutInterface(face, obj);
    }
    uint32 PLUGIN_API addRef() override { return ++refs; }
    uint32 PLUGIN_API release() override { return ReleaseReference(this, refs); }

    std::map<ParamID, ParamValue> values;

private:
    FakeRecord& rec;
    FakeOptions opts;
    // Starts at one for FakeFactory::createInstance, or for a test that creates the object
    // directly.
    std::atomic<uint32> refs{1};
};

// The 16 characters fill a class ID exactly. Copies and comparisons use these 16 bytes and leave
// out the terminator.
inline const char kFakeClassId[] = "tzqWVASIKstdProc";

/** A factory with the one class, as the module's factory presents it. */
class FakeFactory : public IPluginFactory2
{
public:
    // The options are copied here and again into each object created, while all objects of one
    // factory share the same record.
    FakeFactory(FakeRecord& record, FakeOptions options) : rec(record), opts(options) {}
    virtual ~FakeFactory() = default;

    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override
    {
        *info = PFactoryInfo(opts.longTexts ? kOverlongText : "Corvell", "https://www.corvell.example",
                             "mailto:x@corvell.example", PFactoryInfo::kUnicode);
        return kResultOk;
    }
    int32 PLUGIN_API countClasses() override { return 1; }
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override
    {
        if (index != 0)
            return kInvalidArgument;
        TUID cid;
        std::memcpy(cid, kFakeClassId, 16);
        *info = PClassInfo(cid, PClassInfo::kManyInstances, kVstAudioEffectClass, "Keystrand");
        return kResultOk;
    }
    // Must carry the same class ID as getClassInfo, since a host may read either one before
    // calling createInstance. With longTexts the name is replaced here, while getClassInfo keeps
    // the short one.
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override
    {
        if (index != 0)
            return kInvalidArgument;
        TUID cid;
        std::memcpy(cid, kFakeClassId, 16);
        *info = PClassInfo2(cid, PClassInfo::kManyInstances, kVstAudioEffectClass,
                            opts.longTexts ? kOverlongText : "Keystrand", 0, "Instrument|Synth",
                            opts.longTexts ? kOverlongText : "", "1.7.1.5024", "VST 3.7.5");
        return kResultOk;
    }
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override
    {
        *obj = nullptr;
        // Compares raw bytes, so cid must point to at least 16 of them; it is not treated as a
        // terminated string.
        if (std::memcmp(cid, kFakeClassId, 16) != 0)
            return kResultFalse;
        auto* object = new FakeSingleComponent(rec, opts);
        const tresult result = object->queryInterface(iid, obj);
        // Drops the creator's reference. After a successful query the count goes from 2 to 1 and
        // the caller holds the sole reference; after a failed one it goes from 1 to 0, which
        // deletes the object and leaves obj null.
        object->release();
        return result;
    }

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        // The three interfaces form a single line of inheritance, so the same pointer serves for
        // all of them.
        const bool known = FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, IPluginFactory::iid)
                        || FUnknownPrivate::iidEqual(iid, IPluginFactory2::iid);
        return HandOutInterface(known ? this : nullptr, obj);
    }
    uint32 PLUGIN_API addRef() override { return ++refs; }
    uint32 PLUGIN_API release() override { return ReleaseReference(this, refs); }
    // Lets a test check that the wrapper gave back what it took: the value is 1 again when just
    // the creator's reference is left.
    uint32 references() const { return refs; }

private:
    FakeRecord& rec;
    FakeOptions opts;
    std::atomic<uint32> refs{1};
};

} // namespace KeystrandTest
