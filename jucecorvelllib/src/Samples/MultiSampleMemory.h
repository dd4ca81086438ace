#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/Samples/SndFileLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IMessagePopup;

namespace DeclarativeUI
{
class IDataParameterController;
class SShared;
}

/** The editor's store of loaded samples, one numbered slot per sample, and the widgets that
    show them. A widget derives from MultiSampleMemory::Listener for one slot or for every
    slot (-1) and hears OnSampleChanged after that slot's sample was replaced.
    @code
    class RingView : public SmartComponent, public MultiSampleMemory::Listener
    {
        RingView(MultiSampleMemory* memory) : Listener(memory, -1) {}
        void OnSampleChanged(std::int64_t slot) override { repaint(); }
        void OnMemoryDeleted() override {}
    };
    @endcode
    A memory built from a GUI file's "multi_sample_memory" element (Create) follows data
    parameters that hold sample paths, one per slot ("sample-path-1", "sample-path-2", ...):
    a new path loads the file, an empty one empties the slot. Sample paths are outside input:
    only regular files inside the memory's roots are read, and a failed load keeps the slot's
    sample, logs, and shows the error in the view's "MessagePopup" when there is one.

    The memory and its listeners live on the message thread: samples are replaced and
    listeners told there, never from the audio thread. Either side may be destroyed first. */
class MultiSampleMemory : public DeclarativeUI::IViewControlled
{
public:
    /** The audio of one slot. The empty sample has no channels and 44100 Hz. */
    struct SampleData
    {
        /** 0 empty, 1 mono, 2 stereo. */
        std::int32_t mChannels = 0;
        float mSampleRate = 44100.0f;
        std::uint64_t mFrames = 0;
        /** The mono data or the left channel. */
        std::vector<float> mLeft;
        /** Empty for mono. */
        std::vector<float> mRight;
    };

    class Listener
    {
    public:
        /** Registers with `memory` for `slot` (-1: every slot); a slot the memory does not have,
            or no memory, leaves the listener detached. */
        Listener(MultiSampleMemory* memory, std::int64_t slot);
        /** Removes the listener from its memory while it is still attached. */
        virtual ~Listener();

        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;

        /** The sample of `slot` was replaced. */
        virtual void OnSampleChanged(std::int64_t slot) = 0;
        /** The memory is being destroyed; the listener is detached right after. */
        virtual void OnMemoryDeleted() = 0;

        MultiSampleMemory* GetMemory() const noexcept { return mMemory; }
        std::int64_t GetSlotIndex() const noexcept { return mSlot; }

    protected:
        /** Moves an attached listener to `slot`; false when the memory has no such slot, in
            which case it hears no slot but stays attached (and is told when the memory goes). */
        bool ListenTo(std::int64_t slot);

    private:
        friend class MultiSampleMemory;
        std::int64_t mSlot;
        MultiSampleMemory* mMemory = nullptr;
    };

    /** What a memory built from a GUI element is bound to and reads. */
    struct Binding
    {
        DeclarativeUI::IParameterControllerGenerator* mGenerator = nullptr;
        /** Every parameter the element lists; the slot ones among them. */
        std::vector<std::int32_t> mParamIds;
        std::vector<std::int32_t> mSlotParamIds;
        std::int32_t mMemoryIndex = 0;
        /** Milliseconds held of each file; 0 reads the whole file, up to kWholeFileLimitMs. */
        std::uint64_t mMaxDurationMs = kDefaultMaxDurationMs;
        /** Searched for the "MessagePopup" that shows load errors; may be null. */
        DeclarativeUI::SmartComponent* mRootComponent = nullptr;
        /** The folders sample files must lie in; a relative path is read inside the first. */
        std::vector<std::filesystem::path> mRoots;
    };

    static constexpr std::uint64_t kDefaultMaxDurationMs = 60000;
    /** What "the whole file" holds at most: files are read on the message thread, inside a
        parameter notification, so a read must end. */
    static constexpr std::uint64_t kWholeFileLimitMs = 10 * 60 * 1000;
    /** A file whose read part is shorter is refused. */
    static constexpr std::uint64_t kMinLengthMs = 1;
    static constexpr const char* kSlotTitlePrefix = "sample-path-";

    /** A memory of `slotCount` empty slots (at least 1), found by widgets by `memoryIndex`,
        bound to no parameter. */
    MultiSampleMemory(std::int32_t memoryIndex, std::uint64_t slotCount);
    /** A memory bound to `binding`'s parameters, one slot per slot parameter; throws
        CException when a slot parameter is not a data parameter. */
    explicit MultiSampleMemory(Binding binding);
    /** Tells every listener of every slot, then detaches it. */
    ~MultiSampleMemory() override;

    MultiSampleMemory(const MultiSampleMemory&) = delete;
    MultiSampleMemory& operator=(const MultiSampleMemory&) = delete;

    /** Reads a "multi_sample_memory" element ("title", its "multiple_params", "memory-index",
        "max-duration") and builds the memory; `roots` become the memory's sample roots.
        Throws CException for a faulty element. */
    static std::unique_ptr<MultiSampleMemory> Create(const XmlNode& element, DeclarativeUI::SShared& shared,
                                                     std::vector<std::filesystem::path> roots);
    /** What Create builds the memory from; for the memories of the products. */
    static Binding ReadBinding(const XmlNode& element, DeclarativeUI::SShared& shared,
                               std::vector<std::filesystem::path> roots);
    /** The slot parameters among the titled ones: "sample-path-1", then "sample-path-2", ... in
        declaration order; a title out of sequence is passed over. */
    static std::vector<std::int32_t> ReadSlots(const std::vector<std::int32_t>& ids,
                                               const std::vector<std::string>& titles);

    /** Adds to the slot's set, or with -1 to every slot's; false for any other slot. */
    bool AddListener(Listener* listener, std::int64_t slot);
    /** Removes with the same addressing. */
    bool RemoveListener(Listener* listener, std::int64_t slot);

    /** None for a slot the memory does not have. */
    const SampleData* GetSampleData(std::int64_t slot) const;
    /** Replaces the slot's sample and tells its listeners; false for an unknown slot. */
    bool SetSampleData(std::int64_t slot, SampleData sample);
    /** Empties the slot; its listeners are told only when it held a sample. */
    bool ClearSlot(std::int64_t slot);
    /** The path last received for the slot; empty for none or an unknown slot. */
    std::string GetSlotPath(std::int64_t slot) const;

    /** A slot parameter changed: its new path is loaded, or the slot emptied. */
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** Loads `path` into the slot; a failure keeps the slot's sample, logs and shows the
        error. Listeners are told by the caller. */
    bool LoadSlot(std::int64_t slot, const std::string& path);

    /** Reads one file; on failure fills `error` and leaves `out` as it was. Never throws. */
    virtual bool LoadSample(const std::string& path, SampleData& out, std::string& error);
    /** The empty sample. */
    virtual SampleData MakeEmptySample() const { return {}; }

    std::int32_t GetMemoryIndex() const noexcept { return mMemoryIndex; }
    std::uint64_t GetSlotCount() const noexcept { return mSamples.size(); }
    std::uint64_t GetMaxDurationMs() const noexcept { return mMaxDurationMs; }
    const std::vector<std::filesystem::path>& GetRoots() const noexcept { return mRoots; }

private:
    bool HasSlot(std::int64_t slot) const noexcept
    {
        return slot >= 0 && static_cast<std::uint64_t>(slot) < mSamples.size();
    }
    void NotifySlot(std::int64_t slot);
    /** The data face of the first bound entry of `paramId`; none when it has none. */
    const DeclarativeUI::IDataParameterController* FindDataController(std::int32_t paramId) const;
    /** The file `path` names when it is a regular file inside a root; empty otherwise. */
    std::filesystem::path ResolveSamplePath(const std::string& path) const;
    void ShowLoadError(const std::string& error);

    std::int32_t mMemoryIndex;
    std::uint64_t mMaxDurationMs = kDefaultMaxDurationMs;
    std::vector<std::set<Listener*>> mListeners;
    /** Attached listeners moved to a slot the memory does not have. */
    std::set<Listener*> mParkedListeners;
    std::vector<SampleData> mSamples;
    std::vector<std::string> mPaths;
    std::vector<std::int32_t> mSlotParamIds;
    std::vector<std::filesystem::path> mRoots;
    SampleFile mSampleFile;
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mRootComponent;
    /** The popup may go with the view before the builder that owns the memory. */
    juce::Component::SafePointer<juce::Component> mMessagePopup;
};

} // namespace Corvell::JuceCorvellLib
