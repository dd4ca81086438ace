/*
 * Holds loaded samples in numbered slots and carries changes from path parameters to listening
 * widgets. A change enters at UpdateViewFromModel, which maps the parameter to a slot, records the
 * path and has LoadSlot read the file; NotifySlot tells the slot's listeners once the new sample
 * is in place. Listener sets, samples and paths are parallel vectors indexed by slot and sized in
 * the constructors. Memory and listeners point at each other, so whichever goes first has to
 * unhook itself from the other.
 */
#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"

#include <algorithm>
#include <limits>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr const char* kPopupName = "MessagePopup";

// Serves refused paths and unreadable files alike; only the log tells the two apart.
std::string MissingFileText(const std::string& path)
{
    return "An error occured when trying to load the sample " + path
        + ". The file may be missing or is not a valid audio file.";
}

// Searches depth first, parents before their children. A component with the right name that is not
// an IMessagePopup is not returned, but its children are still searched.
juce::Component* FindNamedDescendant(juce::Component& parent, const juce::String& name)
{
    for (int i = 0; i < parent.getNumChildComponents(); ++i)
    {
        juce::Component* child = parent.getChildComponent(i);
        if (child->getName() == name && dynamic_cast<IMessagePopup*>(child) != nullptr)
            return child;
        if (juce::Component* found = FindNamedDescendant(*child, name))
            return found;
    }
    return nullptr;
}
} // namespace

MultiSampleMemory::Listener::Listener(MultiSampleMemory* memory, std::int64_t slot) : mSlot(slot)
{
    // mMemory is set only when the registration succeeds; a detached listener therefore skips all
    // cleanup in its destructor, and ListenTo cannot attach it later.
    if (memory != nullptr && memory->AddListener(this, slot))
        mMemory = memory;
}

MultiSampleMemory::Listener::~Listener()
{
    if (mMemory == nullptr)
        return;
    mMemory->RemoveListener(this, mSlot);
    mMemory->mParkedListeners.erase(this);
}

// With four slots, ListenTo(7) leaves the old slot, sets mSlot to 7 and parks the listener. A
// following ListenTo(2) finds nothing to remove for slot 7, takes the listener out of the parked
// set and registers it for slot 2.
bool MultiSampleMemory::Listener::ListenTo(std::int64_t slot)
{
    if (mMemory == nullptr)
        return false;
    mMemory->RemoveListener(this, mSlot);
    mMemory->mParkedListeners.erase(this);
    mSlot = slot;
    if (mMemory->AddListener(this, slot))
        return true;
    // Parking keeps the listener reachable for the memory's destructor, which must clear its
    // mMemory; otherwise that pointer would dangle.
    mMemory->mParkedListeners.insert(this);
    return false;
}

MultiSampleMemory::MultiSampleMemory(std::int32_t memoryIndex, std::uint64_t slotCount)
    : IViewControlled(nullptr, std::vector<std::int32_t> {}, nullptr),
      mMemoryIndex(memoryIndex),
      mListeners(std::max<std::uint64_t>(slotCount, 1)),
      mSamples(std::max<std::uint64_t>(slotCount, 1)),
      mPaths(std::max<std::uint64_t>(slotCount, 1))
{
}

// The slot count is read three times before mSlotParamIds is moved from the binding. This relies
// on the members' declaration order in the header: declared earlier, mSlotParamIds would leave the
// vectors sized from a moved-from list.
MultiSampleMemory::MultiSampleMemory(Binding binding)
    : IViewControlled(binding.mGenerator, binding.mParamIds, nullptr),
      mMemoryIndex(binding.mMemoryIndex),
      mMaxDurationMs(binding.mMaxDurationMs),
      mListeners(std::max<std::size_t>(binding.mSlotParamIds.size(), 1)),
      mSamples(std::max<std::size_t>(binding.mSlotParamIds.size(), 1)),
      mPaths(std::max<std::size_t>(binding.mSlotParamIds.size(), 1)),
      mSlotParamIds(std::move(binding.mSlotParamIds)),
      mRoots(std::move(binding.mRoots)),
      mRootComponent(binding.mRootComponent)
{
    for (const std::int32_t id : mSlotParamIds)
    {
        const DeclarativeUI::IDataParameterController* data = FindDataController(id);
        if (data == nullptr || !data->IsDataParameter())
            CORVELL_THROW("MultiSampleMemory : sample path parameters should all be data.");
    }
}

const DeclarativeUI::IDataParameterController* MultiSampleMemory::FindDataController(std::int32_t paramId) const
{
    // The first entry with a controller decides: if that controller has no data interface the
    // result is null, and later entries with the same id are not tried.
    for (const BoundParameter& parameter : GetBoundParameters())
        if (parameter.mParamId == paramId && parameter.mController != nullptr)
            return dynamic_cast<const DeclarativeUI::IDataParameterController*>(parameter.mController.get());
    return nullptr;
}

MultiSampleMemory::~MultiSampleMemory()
{
    // A listener may remove itself, or be destroyed, while told: each set is walked from a
    // copy and only listeners still in it are touched.
    const auto tell = [](std::set<Listener*>& listeners) {
        const std::set<Listener*> told = listeners;
        for (Listener* listener : told)
        {
            if (listeners.count(listener) == 0)
                continue;
            // The pointer is cleared after the call, not before, because a listener that destroys
            // itself inside the call still needs mMemory to leave the sets.
            listener->OnMemoryDeleted();
            if (listeners.count(listener) != 0)
                listener->mMemory = nullptr;
        }
    };
    for (auto& listeners : mListeners)
        tell(listeners);
    // Parked listeners are in no slot's set, so the loop above does not reach them.
    tell(mParkedListeners);
}

std::vector<std::int32_t> MultiSampleMemory::ReadSlots(const std::vector<std::int32_t>& ids,
                                                       const std::vector<std::string>& titles)
{
    std::vector<std::int32_t> slots;
    const std::size_t count = std::min(ids.size(), titles.size());
    // The expected number is one more than the slots found so far. Ids 10, 11, 12, 13 titled
    // "sample-path-1", "volume", "sample-path-3", "sample-path-2" give slots 10 and 13: the third
    // title comes while 2 is expected and is not revisited.
    for (std::size_t i = 0; i < count; ++i)
        if (titles[i] == kSlotTitlePrefix + std::to_string(slots.size() + 1))
            slots.push_back(ids[i]);
    return slots;
}

std::unique_ptr<MultiSampleMemory> MultiSampleMemory::Create(const XmlNode& element, DeclarativeUI::SShared& shared,
                                                             std::vector<std::filesystem::path> roots)
{
    return std::make_unique<MultiSampleMemory>(ReadBinding(element, shared, std::move(roots)));
}

MultiSampleMemory::Binding MultiSampleMemory::ReadBinding(const XmlNode& element, DeclarativeUI::SShared& shared,
                                                          std::vector<std::filesystem::path> roots)
{
    const std::string title = shared.GetRequiredStringAttribute("title", &element, nullptr, "");
    const DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    Binding binding;
    binding.mMemoryIndex
        = GetRequiredAttribute<int>("memory-index", &element, nullptr, shared.mNumericConstants, title, kMaxInt);
    binding.mMaxDurationMs = GetAttribute<std::uint64_t>("max-duration", &element, nullptr, kDefaultMaxDurationMs,
                                                         shared.mNumericConstants,
                                                         std::numeric_limits<std::uint64_t>::max());
    binding.mSlotParamIds = ReadSlots(parameters.mIds, parameters.mNames);
    // Without this check the constructor would still create one slot, which no parameter could
    // ever fill.
    if (binding.mSlotParamIds.empty())
        CORVELL_THROW(std::string("MultiSampleMemory : multi_sample_memory must declare at least one sample with a "
                                  "multiple_params titled ")
                      + kSlotTitlePrefix + "N.");
    binding.mGenerator = shared.mParameterControllerGenerator;
    binding.mParamIds = parameters.mIds;
    binding.mRootComponent = shared.mRootComponent;
    binding.mRoots = std::move(roots);
    return binding;
}

// Changes only the sets, not the listener's own mSlot or mMemory; those are set by the Listener
// constructor and ListenTo.
bool MultiSampleMemory::AddListener(Listener* listener, std::int64_t slot)
{
    if (listener == nullptr)
        return false;
    if (slot == -1)
    {
        for (auto& listeners : mListeners)
            listeners.insert(listener);
        return true;
    }
    if (!HasSlot(slot))
        return false;
    mListeners[static_cast<std::size_t>(slot)].insert(listener);
    return true;
}

bool MultiSampleMemory::RemoveListener(Listener* listener, std::int64_t slot)
{
    if (slot == -1)
    {
        for (auto& listeners : mListeners)
            listeners.erase(listener);
        return true;
    }
    if (!HasSlot(slot))
        return false;
    mListeners[static_cast<std::size_t>(slot)].erase(listener);
    return true;
}

const MultiSampleMemory::SampleData* MultiSampleMemory::GetSampleData(std::int64_t slot) const
{
    return HasSlot(slot) ? &mSamples[static_cast<std::size_t>(slot)] : nullptr;
}

std::string MultiSampleMemory::GetSlotPath(std::int64_t slot) const
{
    return HasSlot(slot) ? mPaths[static_cast<std::size_t>(slot)] : std::string();
}

// The stored path is left alone, so GetSlotPath still returns what the parameter last sent.
bool MultiSampleMemory::SetSampleData(std::int64_t slot, SampleData sample)
{
    if (!HasSlot(slot))
        return false;
    mSamples[static_cast<std::size_t>(slot)] = std::move(sample);
    NotifySlot(slot);
    return true;
}

bool MultiSampleMemory::ClearSlot(std::int64_t slot)
{
    if (!HasSlot(slot))
        return false;
    SampleData& sample = mSamples[static_cast<std::size_t>(slot)];
    // An already empty slot counts as success, but nobody is told because nothing changed.
    if (sample.mChannels == 0 && sample.mFrames == 0)
        return true;
    sample = MakeEmptySample();
    NotifySlot(slot);
    return true;
}

void MultiSampleMemory::UpdateViewFromModel(std::int32_t paramId)
{
    const auto found = std::find(mSlotParamIds.begin(), mSlotParamIds.end(), paramId);
    if (!DeclarativeUI::IsBoundParamId(paramId) || found == mSlotParamIds.end())
        return;
    // The position in mSlotParamIds is the slot number; if an id is listed twice, the first
    // position gets the change.
    const auto slot = static_cast<std::int64_t>(found - mSlotParamIds.begin());
    const DeclarativeUI::IDataParameterController* data = FindDataController(paramId);
    const std::string value = data != nullptr ? data->GetValueData() : std::string();
    std::string& stored = mPaths[static_cast<std::size_t>(slot)];
    if (value.empty())
    {
        // The test is on the stored path, not the sample: audio put in by SetSampleData while no
        // path was stored survives an empty value.
        if (stored.empty())
            return;
        stored.clear();
        mSamples[static_cast<std::size_t>(slot)] = MakeEmptySample();
        NotifySlot(slot);
        return;
    }
    // The same path loads again: the file may have changed on disk.
    stored = value;
    // The path stays recorded even if the load fails, so GetSlotPath can name a file other than
    // the one the slot's audio came from.
    if (LoadSlot(slot, value))
        NotifySlot(slot);
}

bool MultiSampleMemory::LoadSlot(std::int64_t slot, const std::string& path)
{
    if (!HasSlot(slot))
        return false;
    std::string error;
    const bool loaded = LoadSample(path, mSamples[static_cast<std::size_t>(slot)], error);
    // A LoadSample override can fail without filling the error, and then nothing is logged or
    // shown.
    if (!loaded && !error.empty())
    {
        CLog::Log("gui", kLogError, "[MultiSampleMemory] ", error);
        ShowLoadError(error);
    }
    return loaded;
}

std::filesystem::path MultiSampleMemory::ResolveSamplePath(const std::string& path) const
{
    // Without roots every path is refused, absolute ones included.
    if (mRoots.empty())
        return {};
    std::filesystem::path file = Utf8ToPath(path);
    if (file.is_relative())
    {
        // Nothing resolves against the current directory; a relative path names a file of
        // the first root and may not climb out of it.
        if (!IsContainedRelativePath(file))
            return {};
        file = mRoots.front() / file;
    }
    // The canonical path is both tested against the roots and returned, so the path checked is the
    // one opened. An absolute path may lie in any root, while a relative one has already been
    // placed under the first.
    const std::filesystem::path canonical = WeaklyCanonical(file);
    const bool inside = std::any_of(mRoots.begin(), mRoots.end(),
                                    [&](const std::filesystem::path& root) { return IsPathInside(canonical, root); });
    // The error_code form reports a failed query as false instead of throwing, which matters
    // because LoadSample calls this outside its try block.
    std::error_code error;
    // A device or a pipe never ends; only plain files are read.
    if (!inside || !std::filesystem::is_regular_file(canonical, error))
        return {};
    return canonical;
}

bool MultiSampleMemory::LoadSample(const std::string& path, SampleData& out, std::string& error)
{
    // Closes the shared mSampleFile on every way out, including early returns and exceptions.
    struct CloseAtEnd
    {
        SampleFile& mFile;
        ~CloseAtEnd() { mFile.Close(); }
    } closeAtEnd { mSampleFile };

    const std::filesystem::path file = ResolveSamplePath(path);
    if (file.empty())
    {
        CLog::Log("gui", kLogError, "[MultiSampleMemory] refused sample path outside the resources: ", path);
        error = MissingFileText(path);
        return false;
    }
    // Reading a long file can exhaust memory; such exceptions become error text here instead of
    // escaping into the parameter notification.
    try
    {
        // The sample rate must be positive because the duration below divides by it.
        if (!mSampleFile.Open(ToGenericPath(file)) || !mSampleFile.IsOpen() || mSampleFile.info.frames <= 0
            || mSampleFile.info.samplerate <= 0)
        {
            error = MissingFileText(path);
            return false;
        }
        // Reading goes into a local that is moved to `out` only on success, which is how a failed
        // load keeps the slot's old sample.
        SampleData read;
        read.mChannels = mSampleFile.info.channels;
        read.mSampleRate = static_cast<float>(mSampleFile.info.samplerate);
        // Other channel counts yield no frames and end as too short.
        if (read.mChannels == 1 || read.mChannels == 2)
        {
            if (!mSampleFile.ReadChannels(read.mLeft, read.mRight,
                                          mMaxDurationMs != 0 ? mMaxDurationMs : kWholeFileLimitMs))
            {
                error = MissingFileText(path);
                return false;
            }
            // Counts the frames actually read, which the duration limit can make fewer than the
            // file holds.
            read.mFrames = read.mLeft.size();
        }
        // At 44100 Hz, 44 frames last about 0.998 ms and are refused, while 45 last about 1.02 ms
        // and pass.
        const float durationMs = static_cast<float>(read.mFrames) * (999.99994f / read.mSampleRate);
        if (static_cast<float>(kMinLengthMs) <= durationMs)
        {
            if (read.mChannels == 1)
                read.mRight.clear();
            out = std::move(read);
            return true;
        }
        error = path + " length is less than " + std::to_string(kMinLengthMs) + "ms.";
    }
    catch (const std::exception& exception)
    {
        error = "The following error occured when trying to load the sample " + path + ": " + exception.what();
    }
    catch (...)
    {
        error = "An unknown error occured when trying to load the sample " + path
            + ". It is possible that you are trying to load a file too heavy for your system.";
    }
    return false;
}

void MultiSampleMemory::ShowLoadError(const std::string& error)
{
    // The search runs on the first error and its result is kept. If the popup has since been
    // deleted, the SafePointer reads null and the search runs again.
    if (mMessagePopup == nullptr && mRootComponent != nullptr)
        mMessagePopup = FindNamedDescendant(*mRootComponent, kPopupName);
    auto* popup = dynamic_cast<IMessagePopup*>(mMessagePopup.getComponent());
    if (popup == nullptr)
        return;
    popup->Reset();
    popup->SetTitleText("Error");
    popup->SetMessage(error);
    popup->GetComponent()->OpenComponent();
}

// The slot is not range-checked here, so callers must have done it. Walking a copy lets listeners
// register or leave during the calls; one added meanwhile is not told this time.
void MultiSampleMemory::NotifySlot(std::int64_t slot)
{
    const std::set<Listener*> told = mListeners[static_cast<std::size_t>(slot)];
    for (Listener* listener : told)
    {
        // One removed by an earlier listener's call is no longer told.
        if (mListeners[static_cast<std::size_t>(slot)].count(listener) == 0)
            continue;
        // A listener put into this set by a direct AddListener call, while its own mSlot names
        // another slot, is skipped.
        if (listener->mSlot == slot || listener->mSlot == -1)
            listener->OnSampleChanged(slot);
    }
}

} // namespace Corvell::JuceCorvellLib
