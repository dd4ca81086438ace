/*
 * Keeps a list of MIDI configurations and a list of controller configurations, with a working copy
 * of the one selected in each, and resolves which parameter a controller and channel drive. Edits
 * change a working copy, and StoreCurrentConfig puts it back in its list. PublishAssignments must
 * follow a change that affects lookups: it resolves both working copies into one table and swaps
 * that in for the audio thread, before listeners are told. Takeover keeps separate states for
 * contexts 0 and 1, and those of context 1 are reset through atomic requests. Loading fills the
 * lists and may change the selection.
 */
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/ScopeExit.h"
#include "basictools/xml_tools/XMLReader.h"
#include "jucecorvelllib/src/Midi/MidiConfigNames.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{

// How near the control must be to the parameter to count as having met it: from 0.500 it catches
// 0.507 but not 0.510.
constexpr float kCatchDistance = 1.0f / 128.0f;
// The least move made in scale mode when the parameter has more way to go than the control has
// left.
constexpr float kMinimumScaleStep = 1.0f / 64.0f;
constexpr int32_t kMaxUserCopySuffix = 99;
// A length of the name in bytes, not a count of suffixes: ImportMIDIConfigFromFile compares it
// with name.size().
constexpr size_t kImportSuffixLimit = 99;

// Gives the same number as the key of ccTable, so a table key can index the snapshot arrays
// directly. An invalid pair gives a negative value, which callers test before indexing.
int32_t IndexOf(int32_t cc, int32_t ch) noexcept
{
    if (!MidiAssignmentConfig::IsValidController(cc) || !MidiAssignmentConfig::IsValidChannel(ch))
        return MidiConfigManager::kInvalidAssignableIndex;
    return cc + ch * MidiAssignmentConfig::kNbControllersPerChannel;
}

// Has static storage so that GetTakeoverState can return a reference to it.
const TakeoverState kResetState {};

bool IsLayoutName(const std::string& name) noexcept
{
    return std::find(MidiConfigNames::kLayouts.begin(), MidiConfigNames::kLayouts.end(), name)
           != MidiConfigNames::kLayouts.end();
}

// Equal sizes plus every listed key found in the other table prove that both hold the same keys.
// The RPN and NRPN tables are left out because the plain form used for the plug-in state does not
// carry them.
bool SameEntries(const MidiAssignmentConfig& listed, const MidiAssignmentConfig& restored)
{
    if (listed.ccTable.size() != restored.ccTable.size())
        return false;
    for (const auto& [key, entry] : listed.ccTable)
    {
        const auto other = restored.ccTable.find(key);
        if (other == restored.ccTable.end())
            return false;
        const MidiCCAssignment& r = other->second;
        if (entry.paramId != r.paramId || entry.relative != r.relative || entry.min != r.min || entry.max != r.max
            || entry.takeover != r.takeover || entry.ignore != r.ignore || entry.editable != r.editable
            || entry.nonExclusive != r.nonExclusive)
            return false;
    }
    return true;
}

// With `parentFolder` the file is looked for in a "tmp" folder beside the resources folder, not
// inside it. Without a resources folder the result is empty, which FileExists reports as no file.
std::string JoinResourcePath(bool parentFolder, std::string_view file)
{
    std::string folder = Resources::GetInstance()->GetResourcesFolder();
    if (folder.empty())
        return {};
    std::filesystem::path path = Utf8ToPath(folder);
    if (parentFolder)
        path = Utf8ToPath(GetFolderPath(folder)) / "tmp";
    return ToGenericPath(path / std::string(file));
}

/** `file` in `folder` below the data root; empty without a data root. */
std::string JoinDataPath(const std::string& folder, std::string_view file)
{
    if (folder.empty())
        return {};
    return ToGenericPath(Utf8ToPath(folder) / std::string(file));
}

// The bundle is read-only: factory configurations a sound designer saves go below the data root.
std::string GetSavedFactoryConfigPath()
{
    const std::string& root = Resources::GetInstance()->GetDataRoot();
    // An empty root is passed on empty. Appending "/resources" to it would name a folder at the
    // top of the file system.
    return JoinDataPath(root.empty() ? root : root + "/resources", MidiConfigNames::kFactoryConfigFile);
}

bool FileExists(const std::string& path)
{
    // With an error code, a path that cannot be examined counts as absent instead of throwing. A
    // folder does not count as a file.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(Utf8ToPath(path), error);
}

/** The included file, or empty when its name would leave the including file's folder. */
std::string IncludedPath(const std::string& includingFile, const std::string& name)
{
    namespace fs = std::filesystem;
    // The test runs before the file is opened, so a name such as "../other.xml" is refused without
    // being read. An empty folder stands for the file system root.
    const std::string folder = GetFolderPath(includingFile);
    const fs::path target = Utf8ToPath(folder + "/" + name);
    if (!IsPathUnderRoot(target, Utf8ToPath(folder.empty() ? "/" : folder)))
        return {};
    std::error_code error;
    // weakly_canonical also accepts a file that does not exist. On failure it returns an empty
    // path, which the caller handles like a refused name.
    return ToGenericPath(fs::weakly_canonical(target, error));
}

/** The root element of a MIDI configuration file; null (logged) when it cannot be read. */
const xml_tools::Element* LoadConfigFileRoot(const std::string& path, xml_tools::Document& document,
                                             std::string& text)
{
    // The caller supplies `document` and `text` so that both live as long as it uses the returned
    // root.
    const xml_tools::Element* root = path.empty() ? nullptr : xml_tools::LoadRootNode(path, document, text);
    if (root == nullptr)
        CLog::LogError("midi", " Error on opening XML file : filename_plug_prefmidi = ", path);
    return root;
}
} // namespace

//==============================================================================
// Snapshot for the audio thread

MidiAssignmentInfo MidiAssignmentSnapshot::Get(int32_t cc, int32_t ch, bool useControllerConfig) const noexcept
{
    // A plain array read, with no lock or allocation. An invalid pair gets a default-made answer.
    const int32_t index = IndexOf(cc, ch);
    if (index < 0)
        return {};
    return (useControllerConfig ? controller : current)[static_cast<size_t>(index)];
}

MidiConfigManager::ScopedAudioAssignments::ScopedAudioAssignments(const MidiConfigManager& manager) noexcept
    : mManager(manager)
{
    // The reader is counted before the pointer is loaded. In the other order PublishAssignments
    // could find no reader, free the retired snapshot, and leave this object with a dangling
    // pointer. Sequential consistency on both sides keeps the two steps in that order for the
    // publisher too.
    mManager.mAudioReaders.fetch_add(1, std::memory_order_seq_cst);
    mSnapshot = mManager.mPublished.load(std::memory_order_seq_cst);
}

MidiConfigManager::ScopedAudioAssignments::~ScopedAudioAssignments()
{
    // From here on PublishAssignments may free the snapshot, so nothing obtained through this
    // object may be used afterwards.
    mManager.mAudioReaders.fetch_sub(1, std::memory_order_seq_cst);
}

// Resolves only the pairs present in one of the two tables, plus one shared answer for the rest,
// so the cost follows the number of assignments and not the 2,080 possible pairs.
MidiConfigManager::AssignmentSummary MidiConfigManager::SummariseAssignments() const
{
    // The names are examined once for the whole summary, which saves string comparisons for each
    // pair.
    const ConfigNames names = GetConfigNames();
    std::vector<uint32_t> indices;
    for (const MidiAssignmentConfig* config : { &mCurrentConfig, &mCurrentControllerConfig })
        for (const auto& entry : config->ccTable)
            if (entry.first < static_cast<uint32_t>(MidiAssignmentConfig::kNbAssignableControllers))
                indices.push_back(entry.first);
    // Sorting lets unique drop a pair assigned in both tables. The search for the first free index
    // and the comparison in PublishAssignments need this order as well.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());

    const auto answersAt = [&](uint32_t index) {
        const auto cc = static_cast<int32_t>(index) % MidiAssignmentConfig::kNbControllersPerChannel;
        const auto ch = static_cast<int32_t>(index) / MidiAssignmentConfig::kNbControllersPerChannel;
        return AssignmentSummary::Answers(GetAssignmentForCC(cc, ch, false, names), GetAssignmentForCC(cc, ch, true, names));
    };
    AssignmentSummary summary;
    summary.assigned.reserve(indices.size());
    for (const uint32_t index : indices)
        summary.assigned.emplace_back(index, answersAt(index));
    // A pair that neither configuration assigns has the same answer as every other such pair:
    // the first of them speaks for all.
    uint32_t firstFree = 0;
    for (const uint32_t index : indices)
    {
        // Stops at the first gap in the sorted indices: 0, 1, 3 leaves firstFree at 2, and an
        // empty list leaves it at 0.
        if (index != firstFree)
            break;
        ++firstFree;
    }
    // When all pairs are assigned there is no free one to ask, and `unassigned` stays empty.
    if (firstFree < static_cast<uint32_t>(MidiAssignmentConfig::kNbAssignableControllers))
        summary.unassigned = answersAt(firstFree);
    return summary;
}

namespace
{

// Bit for bit: a range of -0 is not the range of 0 to the audio thread's arithmetic.
bool SameInfo(const MidiAssignmentInfo& a, const MidiAssignmentInfo& b) noexcept
{
    return a.paramId == b.paramId && a.found == b.found && std::bit_cast<uint32_t>(a.min) == std::bit_cast<uint32_t>(b.min)
           && std::bit_cast<uint32_t>(a.max) == std::bit_cast<uint32_t>(b.max) && a.takeover == b.takeover
           && a.relative == b.relative && a.ignore == b.ignore && a.onlyIfChanged == b.onlyIfChanged;
}

bool SameAnswers(const std::pair<MidiAssignmentInfo, MidiAssignmentInfo>& a,
                 const std::pair<MidiAssignmentInfo, MidiAssignmentInfo>& b) noexcept
{
    return SameInfo(a.first, b.first) && SameInfo(a.second, b.second);
}

} // namespace

// Calls must not overlap: apart from the published pointer and the reader count, the members used
// here are plain data without a lock.
void MidiConfigManager::PublishAssignments()
{
    AssignmentSummary summary = SummariseAssignments();
    // A null owner means nothing has been published yet and forces the first build. The has_value
    // comparison comes before the dereferences, so both summaries hold an answer when the two are
    // compared.
    const bool unchanged =
        mPublishedOwner != nullptr && summary.unassigned.has_value() == mPublishedSummary.unassigned.has_value()
        && (!summary.unassigned || SameAnswers(*summary.unassigned, *mPublishedSummary.unassigned))
        && std::equal(summary.assigned.begin(), summary.assigned.end(), mPublishedSummary.assigned.begin(),
                      mPublishedSummary.assigned.end(), [](const auto& a, const auto& b) {
                          return a.first == b.first && SameAnswers(a.second, b.second);
                      });
    // A restore that brings back the configuration in use would build the same table again:
    // the audio thread keeps the one it holds.
    if (!unchanged)
    {
        // The table is filled completely before its address is stored, so the audio thread cannot
        // see half of it.
        auto snapshot = std::make_unique<MidiAssignmentSnapshot>();
        // Without a shared answer, `assigned` covers all indices and the loop below writes each
        // slot.
        if (summary.unassigned)
        {
            snapshot->current.fill(summary.unassigned->first);
            snapshot->controller.fill(summary.unassigned->second);
        }
        for (const auto& [index, answers] : summary.assigned)
        {
            snapshot->current[index] = answers.first;
            snapshot->controller[index] = answers.second;
        }
        // The new pointer goes out first, and the old snapshot is then retired instead of freed
        // because a running audio block may still read it.
        mPublished.store(snapshot.get(), std::memory_order_seq_cst);
        if (mPublishedOwner)
            mRetired.push_back(std::move(mPublishedOwner));
        // Moving the owner leaves the snapshot at the same address, so the pointer just published
        // stays valid.
        mPublishedOwner = std::move(snapshot);
        mPublishedSummary = std::move(summary);
    }
    // A block that starts from now on takes the published snapshot: with no reader inside,
    // none can hold a retired one.
    if (mAudioReaders.load(std::memory_order_seq_cst) == 0)
        mRetired.clear();
}

//==============================================================================

MidiConfigManager::MidiConfigManager()
{
    // Gives the audio thread a table to read even before a configuration is loaded.
    PublishAssignments();
}

MidiConfigManager::~MidiConfigManager() = default;

//==============================================================================
// Configuration lists

int32_t MidiConfigManager::FindConfigIndex(const MidiConfigKey& key, const std::vector<MidiAssignmentConfig>& list) const
{
    // Name and factory flag together form the key, so a user configuration may share its name with
    // a factory one. The first match wins.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].factory == key.factory && list[i].GetName() == key.name)
            return static_cast<int32_t>(i);
    return -1;
}

void MidiConfigManager::AddConfigToList(const MidiConfigKey& key, MidiAssignmentConfig& config,
                                        std::vector<MidiAssignmentConfig>& list)
{
    // Cleared on the caller's object, so the stored copy counts as unmodified too. `key` decides
    // which entry is replaced and should therefore describe `config`.
    config.modified = false;
    const int32_t index = FindConfigIndex(key, list);
    if (index >= 0)
        list[static_cast<size_t>(index)] = config;
    else
        list.push_back(config);
}

void MidiConfigManager::AddConfig(const MidiConfigKey& key, MidiAssignmentConfig& config, bool controllerList)
{
    AddConfigToList(key, config, controllerList ? mControllerConfigs : mConfigs);
}

void MidiConfigManager::MergeConfigInList(const MidiConfigKey& key, MidiAssignmentConfig& config,
                                          std::vector<MidiAssignmentConfig>& list)
{
    const int32_t index = FindConfigIndex(key, list);
    // A configuration that is not listed is dropped: a merge changes existing entries but adds no
    // configuration.
    if (index < 0)
        return;
    config.modified = false;
    list[static_cast<size_t>(index)].MergeEditableEntries(config);
}

void MidiConfigManager::MergeConfig(const MidiConfigKey& key, MidiAssignmentConfig& config, bool controllerList)
{
    MergeConfigInList(key, config, controllerList ? mControllerConfigs : mConfigs);
}

bool MidiConfigManager::HasConfigInList(const MidiConfigKey& key, const std::vector<MidiAssignmentConfig>& list) const
{
    return FindConfigIndex(key, list) != -1;
}

bool MidiConfigManager::HasConfig(const MidiConfigKey& key) const
{
    return HasConfigInList(key, mConfigs);
}

const MidiAssignmentConfig& MidiConfigManager::FindConfigInList(const MidiConfigKey& key,
                                                                const std::vector<MidiAssignmentConfig>& list) const
{
    const int32_t index = FindConfigIndex(key, list);
    // Returns a reference in both cases, so a caller cannot tell a missing configuration from an
    // empty one without HasConfig. The reference ends with the next change to the list.
    return index >= 0 ? list[static_cast<size_t>(index)] : mEmptyConfig;
}

const MidiAssignmentConfig& MidiConfigManager::FindConfig(const MidiConfigKey& key) const
{
    return FindConfigInList(key, mConfigs);
}

std::vector<std::string> MidiConfigManager::GetConfigNames(bool factory) const
{
    std::vector<std::string> names;
    for (const MidiAssignmentConfig& config : mConfigs)
        if (config.factory == factory)
            names.push_back(config.GetName());
    return names;
}

size_t MidiConfigManager::GetConfigCount() const
{
    return mConfigs.size();
}

const MidiAssignmentConfig& MidiConfigManager::GetConfig(bool controller) const
{
    return controller ? mCurrentControllerConfig : mCurrentConfig;
}

std::string MidiConfigManager::GetCurrentConfigName() const
{
    return mCurrentConfigName;
}

std::string MidiConfigManager::GetControllerConfigName() const
{
    return mControllerConfigName;
}

bool MidiConfigManager::HasControllerConfig(const std::string& name) const
{
    // Controller configurations are keyed with the factory flag set, as LoadMIDIConfigsImpl stores
    // them.
    return HasConfigInList({ name, true }, mControllerConfigs);
}

const MidiAssignmentConfig* MidiConfigManager::FindConfigNamed(const std::string& name) const
{
    // Searches the controller list first and ignores the factory flag. The pointer is valid until
    // the list it points into changes.
    for (const auto* list : { &mControllerConfigs, &mConfigs })
        for (const MidiAssignmentConfig& config : *list)
            if (config.GetName() == name)
                return &config;
    return nullptr;
}

// Copies the listed configuration over the working copy, so edits not yet passed to
// StoreCurrentConfig are lost.
void MidiConfigManager::SelectConfig(const MidiConfigKey& key)
{
    // A caught control refers to the parameter it drove under the old configuration. Selecting the
    // same name again keeps the states, so controls in use do not have to catch again.
    if (key.name != mCurrentConfigName)
        ResetAllTakeoverStates();
    mCurrentConfigName = key.name;
    const int32_t index = FindConfigIndex(key, mConfigs);
    if (index >= 0)
        mCurrentConfig = mConfigs[static_cast<size_t>(index)];
    PublishAssignments();
}

void MidiConfigManager::SelectControllerConfig(const std::string& name)
{
    // Selecting the name already in use does not count as a switch: the working copy is refreshed
    // from the list, states are kept and listeners hear nothing. LoadMIDIConfigsImpl uses this to
    // take in merged entries.
    const bool switching = name != mControllerConfigName;
    if (switching)
    {
        ResetAllTakeoverStates();
        // Unlike SelectConfig, this puts the working copy back in its list before leaving it, so
        // its edits survive the switch.
        const int32_t previous = FindConfigIndex({ mControllerConfigName, true }, mControllerConfigs);
        if (previous >= 0)
            mControllerConfigs[static_cast<size_t>(previous)] = mCurrentControllerConfig;
    }
    const int32_t index = FindConfigIndex({ name, true }, mControllerConfigs);
    if (index >= 0)
    {
        mControllerConfigName = name;
        mCurrentControllerConfig = mControllerConfigs[static_cast<size_t>(index)];
    }
    else
    {
        // An unknown name ends up with no controller configuration, and lookups then fall through
        // to the current one.
        mControllerConfigName.clear();
        mCurrentControllerConfig = mEmptyConfig;
    }
    PublishAssignments();
    if (switching)
        for (IListener* listener : ListenersCopy())
            listener->OnControllerConfigChanged();
}

void MidiConfigManager::SelectConfigForController(const std::string& controllerName)
{
    // GetControllerIndex gives a valid row even for an unknown name. A user configuration chosen
    // for the controller goes before the factory layout found in its name.
    const std::string& chosen = mControllerDefaultConfigNames[static_cast<size_t>(GetControllerIndex(controllerName))];
    if (!chosen.empty())
        SelectConfig({ chosen, false });
    else
        SelectConfig({ std::string(MidiConfigNames::kLayouts[static_cast<size_t>(GetLayoutIndex(controllerName))]), true });
    // SelectConfig publishes but tells no listener, so it is done here.
    NotifyConfigChanged();
}

void MidiConfigManager::RemoveConfig(const MidiConfigKey& key)
{
    const int32_t index = FindConfigIndex(key, mConfigs);
    if (index >= 0)
    {
        // When the configuration in use is removed, the empty factory one takes its place; loading
        // a factory file makes sure that one is listed.
        mConfigs.erase(mConfigs.begin() + index);
        if (mCurrentConfigName == key.name)
            SelectConfig({ std::string(MidiConfigNames::kEmpty), true });
    }
    // The controller defaults name user configurations only, so removing a factory one leaves them
    // alone.
    if (!key.factory)
    {
        const auto chosen = std::find(mControllerDefaultConfigNames.begin(), mControllerDefaultConfigNames.end(), key.name);
        if (chosen != mControllerDefaultConfigNames.end())
            chosen->clear();
    }
}

// Must run before the edit itself: false means no user copy could be made, and the caller must
// then change nothing.
bool MidiConfigManager::MarkConfigModified(bool controller)
{
    // Controller configurations are edited in place, without becoming user copies.
    if (controller)
    {
        mCurrentControllerConfig.modified = true;
        return true;
    }
    if (!mCurrentConfig.modified && mCurrentConfig.factory)
    {
        // The first edit of a factory configuration makes it a user copy, under a free name.
        std::string name = mCurrentConfigName;
        // The original name is kept while no user configuration has it. If "Lead" is taken,
        // "Lead_1" is tried, then "Lead_2", up to "Lead_99".
        if (HasConfig({ name, false }))
        {
            bool found = false;
            for (int32_t n = 1; n <= kMaxUserCopySuffix && !found; ++n)
            {
                // Cut to what the name can hold, at a character boundary so that no UTF-8
                // character is split. With a very long name the suffix itself is cut off, all
                // candidates come out alike, and the edit may be refused.
                const std::string candidate = CutAtCharacterBoundary(mCurrentConfigName + "_" + std::to_string(n),
                                                                     MidiAssignmentConfig::kNameCapacity - 1);
                if (!HasConfig({ candidate, false }))
                {
                    name = candidate;
                    found = true;
                }
            }
            if (!found)
            {
                CLog::LogError("midi", "Cannot create a user copy of midi config ", mCurrentConfigName,
                               ": every name up to ", mCurrentConfigName, "_", kMaxUserCopySuffix,
                               " is taken. The edit is refused.");
                return false;
            }
        }
        // The name is read back after SetName, so mCurrentConfigName and the working copy hold the
        // same text and later lookups match.
        mCurrentConfig.SetName(name);
        mCurrentConfigName = mCurrentConfig.GetName();
        mCurrentConfig.factory = false;
    }
    mCurrentConfig.modified = true;
    return true;
}

void MidiConfigManager::StoreCurrentConfig(bool controller)
{
    MidiAssignmentConfig& working = WorkingCopy(controller);
    // Without edits the listed copy is left as it is.
    if (!working.modified)
        return;
    if (!controller && working.factory)
    {
        CLog::LogError("midi", "Cannot store the factory midi config ", mCurrentConfigName, " as a user config");
        return;
    }
    // Cleared before copying, so the listed and the working copy both count as unmodified.
    working.modified = false;
    std::vector<MidiAssignmentConfig>& list = controller ? mControllerConfigs : mConfigs;
    const MidiConfigKey key = controller ? MidiConfigKey { mControllerConfigName, true } : MidiConfigKey { mCurrentConfigName, false };
    const int32_t index = FindConfigIndex(key, list);
    if (index >= 0)
    {
        list[static_cast<size_t>(index)] = working;
        return;
    }
    // The normal way for a first user copy to enter the list, since MarkConfigModified only
    // renames the working copy.
    list.push_back(working);
    CLog::LogWarning("midi", "Cannot find current midi config in list. A new one will be created.");
}

//==============================================================================
// Edits

void MidiConfigManager::SetRelative(bool value, int32_t cc, int32_t ch, bool controller)
{
    // The order matters: mark, edit, publish, notify. A refused edit leaves table and listeners
    // alone, and a listener that looks the control up already gets the new answer.
    if (!MarkConfigModified(controller))
        return;
    WorkingCopy(controller).SetRelative(cc, ch, value);
    PublishAssignments();
    for (IListener* listener : ListenersCopy())
        listener->OnRelativeChanged(cc, controller);
}

void MidiConfigManager::SetRange(float min, float max, int32_t cc, int32_t ch, bool controller)
{
    if (!MarkConfigModified(controller))
        return;
    WorkingCopy(controller).SetRange(cc, ch, min, max);
    PublishAssignments();
    for (IListener* listener : ListenersCopy())
        listener->OnRangeChanged(cc, ch, min, max, controller);
}

bool MidiConfigManager::SetEditable(bool value, int32_t cc, int32_t ch, bool controller)
{
    // Nothing is published: the editable flag decides what is merged and written, and is not among
    // the fields of a published answer.
    return WorkingCopy(controller).SetEditable(cc, ch, value);
}

void MidiConfigManager::SetRpnNrpnEditable(bool value, int32_t number, int32_t ch, bool nrpn, bool controller)
{
    WorkingCopy(controller).SetRpnNrpnEditableFlag(number, ch, value, nrpn);
}

void MidiConfigManager::SetNonExclusive(bool value, int32_t cc, int32_t ch, bool controller)
{
    WorkingCopy(controller).SetNonExclusive(cc, ch, value);
}

void MidiConfigManager::SetRpnNrpnNonExclusive(bool value, int32_t number, int32_t ch, bool nrpn, bool controller)
{
    WorkingCopy(controller).SetRpnNrpnNonExclusiveFlag(number, ch, value, nrpn);
}

bool MidiConfigManager::SetMIDICCAssigned(int32_t paramId, int32_t cc, int32_t ch, bool controller)
{
    CLog::Log("midi", kLogInfo, "MidiConfigManager::SetMIDICCAssigned [CC ", cc, ",Ch", ch, "]");
    // The reference stays valid across MarkConfigModified, which changes the working copy in
    // place.
    MidiAssignmentConfig& config = WorkingCopy(controller);
    // A controller of -1 means removal: the parameter loses its assignments, apart from the
    // non-exclusive ones.
    if (cc == -1)
    {
        // False tells the caller that the parameter had no assignment at all. When only
        // non-exclusive ones remain, the answer is true.
        const auto list = FindAssignmentsOfParam(paramId, controller, false);
        if (list.empty())
            return false;
        const auto keepers = FindAssignmentsOfParam(paramId, controller, true);
        std::vector<std::pair<int32_t, int32_t>> removed;
        for (const auto& pair : list)
            if (std::find(keepers.begin(), keepers.end(), pair) == keepers.end())
                removed.push_back(pair);
        // Only non-exclusive pairs: nothing is edited, so a factory configuration stays one.
        if (removed.empty())
            return true;
        if (!MarkConfigModified(controller))
            return false;
        // All pairs are removed before a single publish, and listeners are told last, so none of
        // them sees a removal half done.
        for (const auto& [c, h] : removed)
        {
            config.RemoveCCAssignment(c, h);
            ResetTakeoverState(c, h);
        }
        PublishAssignments();
        for (const auto& [c, h] : removed)
            NotifyAssignmentChanged(-1, c, h, 0.0f, 0.0f, controller);
        return true;
    }
    // Tested before MarkConfigModified, so a bad pair cannot turn a factory configuration into a
    // user copy.
    if (!MidiAssignmentConfig::IsValidController(cc) || !MidiAssignmentConfig::IsValidChannel(ch))
    {
        LogAssertFailure("false", __LINE__, CORVELL_LOG_FILE_NAME, "midi");
        return false;
    }
    if (!MarkConfigModified(controller))
        return false;
    // A new assignment starts with the full range and a cleared takeover state, because what the
    // control caught before concerned the previous parameter.
    config.AddCCAssignment(cc, ch, paramId, false, false);
    config.SetRange(cc, ch, 0.0f, 1.0f);
    ResetTakeoverState(cc, ch);
    PublishAssignments();
    NotifyAssignmentChanged(paramId, cc, ch, 0.0f, 1.0f, controller);
    return true;
}

void MidiConfigManager::NotifyConfigChanged()
{
    // Goes through a copy, so a callback may add or remove listeners. One removed during the round
    // can still be called in it, so it must live until the round ends.
    for (IListener* listener : ListenersCopy())
        listener->OnConfigChanged();
}

void MidiConfigManager::NotifyAssignmentChanged(int32_t paramId, int32_t cc, int32_t ch, float min, float max,
                                                bool controller)
{
    for (IListener* listener : ListenersCopy())
        listener->OnAssignmentChanged(paramId, cc, ch, min, max, controller);
}

void MidiConfigManager::AddAssignmentListener(IListener* listener)
{
    // Null and repeated registrations are ignored, so a listener is called once for each event.
    if (listener != nullptr && std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
        mListeners.push_back(listener);
}

void MidiConfigManager::RemoveAssignmentListener(IListener* listener)
{
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

void MidiConfigManager::SetCurrentConfigFirst(bool value)
{
    // Changes which configuration answers first, so the published table has to be resolved again.
    mCurrentConfigFirst = value;
    PublishAssignments();
}

//==============================================================================
// Lookups

std::vector<std::pair<int32_t, int32_t>> MidiConfigManager::FindAssignmentsOfParam(int32_t paramId, bool controller,
                                                                                   bool onlyNonExclusive) const
{
    return GetConfig(controller).FindCCAssignmentsOfParam(paramId, onlyNonExclusive);
}

// Reduces the names to three flags, so that resolving many pairs repeats no string comparison.
MidiConfigManager::ConfigNames MidiConfigManager::GetConfigNames() const
{
    const std::string hardwareName = mCurrentControllerConfig.GetName();
    ConfigNames names;
    names.hardwareNamed = !hardwareName.empty();
    names.hardwareYields = std::find(MidiConfigNames::kYieldingControllerConfigs.begin(),
                                     MidiConfigNames::kYieldingControllerConfigs.end(), hardwareName)
                           != MidiConfigNames::kYieldingControllerConfigs.end();
    names.currentNamed = !mCurrentConfig.GetName().empty();
    return names;
}

MidiAssignmentInfo MidiConfigManager::GetAssignmentForCC(int32_t cc, int32_t ch, bool useControllerConfig) const
{
    return GetAssignmentForCC(cc, ch, useControllerConfig, GetConfigNames());
}

MidiAssignmentInfo MidiConfigManager::GetAssignmentForCC(int32_t cc, int32_t ch, bool useControllerConfig,
                                                        const ConfigNames& names) const
{
    const auto withDefaultTakeover = [this](MidiAssignmentInfo info) {
        // An entry without a takeover mode of its own gets the default mode. Answers taken from
        // the controller configuration do not go through here.
        if (info.takeover == kTakeoverNone)
            info.takeover = GetDefaultTakeoverMode();
        return info;
    };
    const MidiAssignmentConfig& current = mCurrentConfig;
    const MidiAssignmentConfig& hardware = mCurrentControllerConfig;
    // With mCurrentConfigFirst, a parameter assigned in the current configuration wins before the
    // controller configuration is asked.
    if (mCurrentConfigFirst && current.GetParamId(cc, ch) != -1)
        return withDefaultTakeover(current.GetAssignment(cc, ch));
    if (useControllerConfig)
    {
        // A found entry counts only if the controller configuration has a name, and only if that
        // configuration does not yield to a named current one. In the other cases the search goes
        // on below.
        MidiAssignmentInfo r = hardware.GetAssignment(cc, ch);
        if (r.found && !names.hardwareNamed)
        {
            // falls through to the current configuration
        }
        else if (r.found && (!names.hardwareYields || !names.currentNamed))
        {
            // An ignored entry is returned as not found, so the control does nothing. Falling
            // through would let the current configuration assign it after all.
            if (r.ignore)
                r.found = false;
            return r;
        }
        else if (names.hardwareNamed && hardware.readOnly)
        {
            // A read-only controller configuration has the last word: what it leaves unassigned is
            // not looked up in the current one.
            return r;
        }
    }
    return withDefaultTakeover(current.GetAssignment(cc, ch));
}

int32_t MidiConfigManager::GetAssignableIndex(int32_t cc, int32_t ch)
{
    if (!(cc < MidiAssignmentConfig::kNbControllersPerChannel))
        LogAssertFailure("inMidiCC < MidiAssignmentConfig::kNbControllersPerChannel", __LINE__, CORVELL_LOG_FILE_NAME, "midi");
    if (!(ch < MidiAssignmentConfig::kNbChannels))
        LogAssertFailure("channel < MidiAssignmentConfig::kNbChannels", __LINE__, CORVELL_LOG_FILE_NAME, "midi");
    // The checks above log and carry on, so a bad pair still arrives here and comes back as
    // kInvalidAssignableIndex. Negative numbers pass the two upper-bound checks and are caught by
    // this one.
    const int32_t index = IndexOf(cc, ch);
    if (index == kInvalidAssignableIndex)
        LogAssertFailure("result >= 0 && result<MidiAssignmentConfig::kNbAssignableControllers", __LINE__,
                         CORVELL_LOG_FILE_NAME, "midi");
    return index;
}

int32_t MidiConfigManager::GetControllerIndex(const std::string& name)
{
    // Empty and unknown names both give row 0, so the result can index the default names without a
    // check. Only the unknown name is logged.
    if (name.empty())
        return 0;
    for (size_t i = 0; i < MidiConfigNames::kControllers.size(); ++i)
        if (MidiConfigNames::kControllers[i] == name)
            return static_cast<int32_t>(i);
    CLog::LogError("midi", "Unknown midi controller name required ", name);
    return 0;
}

int32_t MidiConfigManager::GetLayoutIndex(const std::string& name) noexcept
{
    // The layout may stand anywhere inside the controller name. If several occur in it, the
    // earliest in kLayouts wins; if none does, the first layout is used.
    for (size_t i = 0; i < MidiConfigNames::kLayouts.size(); ++i)
        if (name.find(MidiConfigNames::kLayouts[i]) != std::string::npos)
            return static_cast<int32_t>(i);
    return 0;
}

std::string MidiConfigManager::GetFactoryConfigPath()
{
    // A factory file saved below the data root replaces the one in the resources folder.
    const std::string saved = GetSavedFactoryConfigPath();
    return FileExists(saved) ? saved : JoinResourcePath(false, MidiConfigNames::kFactoryConfigFile);
}

std::string MidiConfigManager::GetUserConfigPath()
{
    return JoinDataPath(Resources::GetInstance()->GetPreferencesFolder(), MidiConfigNames::kFactoryConfigFile);
}

std::string MidiConfigManager::GetUserControllerConfigPath()
{
    return JoinDataPath(Resources::GetInstance()->GetPreferencesFolder(), MidiConfigNames::kUserControllerConfigFile);
}

std::string MidiConfigManager::GetEarlierUserConfigPath()
{
    return JoinResourcePath(true, MidiConfigNames::kFactoryConfigFile);
}

std::string MidiConfigManager::GetEarlierUserControllerConfigPath()
{
    return JoinResourcePath(true, MidiConfigNames::kUserControllerConfigFile);
}

//==============================================================================
// Takeover

void MidiConfigManager::ResetTakeoverState(int32_t cc, int32_t ch) noexcept
{
    const int32_t index = IndexOf(cc, ch);
    if (index < 0)
        return;
    // Context 0 is cleared at once. The states of context 1 belong to the audio thread, so they
    // get a request that ApplyTakeover carries out.
    mTakeoverStates[0][static_cast<size_t>(index)] = {};
    mAudioResetRequests[static_cast<size_t>(index)].store(true, std::memory_order_release);
}

void MidiConfigManager::ResetAllTakeoverStates() noexcept
{
    mTakeoverStates[0].fill({});
    // A counter instead of one request per control: the audio thread compares it with the last
    // value it saw, and several resets in a row are done as one.
    mAudioResetAllRequests.fetch_add(1, std::memory_order_release);
}

void MidiConfigManager::ApplyPendingAudioResets() noexcept
{
    const uint32_t requests = mAudioResetAllRequests.load(std::memory_order_acquire);
    if (requests != mAudioResetAllSeen)
    {
        mTakeoverStates[1].fill({});
        // Stores the value loaded before the fill, so a request that arrives during the fill still
        // differs next time and is not lost.
        mAudioResetAllSeen = requests;
    }
}

const TakeoverState& MidiConfigManager::GetTakeoverState(int32_t context, int32_t cc, int32_t ch) const noexcept
{
    const int32_t index = IndexOf(cc, ch);
    if (index < 0 || (context != 0 && context != 1))
        return kResetState;
    // A reset requested but not yet carried out is answered as done, without writing to the audio
    // thread's states.
    if (context == 1
        && (mAudioResetAllRequests.load(std::memory_order_acquire) != mAudioResetAllSeen
            || mAudioResetRequests[static_cast<size_t>(index)].load(std::memory_order_acquire)))
        return kResetState;
    return mTakeoverStates[static_cast<size_t>(context)][static_cast<size_t>(index)];
}

// `v` is the position of the control, and `value` holds the parameter on entry and its new value
// on return. True means `value` is to be applied; on false it is left as it was.
bool MidiConfigManager::ApplyTakeover(int32_t context, int32_t cc, int32_t ch, int32_t mode, float v, float& value) noexcept
{
    const int32_t index = IndexOf(cc, ch);
    // A value that is not finite is refused before it can reach a state, where it would spoil
    // later comparisons.
    if (index < 0 || (context != 0 && context != 1) || !std::isfinite(v))
        return false;
    // Resolved first, since the tests below compare with concrete modes.
    if (mode == kTakeoverGlobal)
        mode = GetDefaultTakeoverMode();
    if (mode == kTakeoverLegacyRelative)
    {
        // A two's-complement-like relative encoder: 1..63 up, 65..127 down, 0 and 64 rest.
        const int32_t i = std::clamp(static_cast<int32_t>(std::trunc(v * 128.0f)), 0, 127);
        // The result is centred on 64/127: 1 gives 65/127, 65 gives 63/127, and 0 rests at 64/127.
        // No takeover state is read or changed in this mode.
        if (i < 64)
            value = static_cast<float>(i + 64) / 127.0f;
        else if (i > 64)
            value = static_cast<float>(128 - i) / 127.0f;
        else
            value = 64.0f / 127.0f;
        return true;
    }

    if (context == 1)
    {
        ApplyPendingAudioResets();
        // Exchange reads and clears the request in one step, so one made just afterwards is kept
        // for the next call.
        if (mAudioResetRequests[static_cast<size_t>(index)].exchange(false, std::memory_order_acq_rel))
            mTakeoverStates[1][static_cast<size_t>(index)] = {};
    }
    TakeoverState& state = mTakeoverStates[static_cast<size_t>(context)][static_cast<size_t>(index)];
    const float saved = value;
    float& p = value;
    // lastOut is where this control left the parameter. Any other value means something else moved
    // it, and the control has to catch it again.
    if (state.caught == 1 && state.lastOut != p)
        state = {}; // the parameter was moved elsewhere

    bool changed = false;
    float out = p;
    const auto take = [&] {
        p = v;
        changed = true;
        out = v;
    };
    // Without takeover, in knob mode, or once caught, the parameter follows the control directly.
    if (mode == kTakeoverNone || mode == kTakeoverKnob || state.caught == 1)
    {
        take();
    }
    else
    {
        const float d = v - p;
        if (std::fabs(d) <= kCatchDistance)
        {
            state.caught = 1;
            take();
        }
        else if (v == state.lastIn)
        {
        }
        else if (mode == kTakeoverHook)
        {
            // Catches when the last and the new position lie on different sides of the parameter.
            // For a parameter at 0.5 and a move from 0.4 to 0.6 the product is -0.01, so it is
            // caught. A negative lastIn means there is no earlier position to compare.
            if (!(state.lastIn < 0.0f || (state.lastIn - p) * d > 0.0f))
            {
                state.caught = 1; // the controller crossed the parameter
                take();
            }
        }
        else if (mode == kTakeoverScale)
        {
            // The first position gives no direction, so it is only recorded and the parameter
            // stays put.
            if (state.lastIn >= 0.0f)
            {
                const float delta = v - state.lastIn;
                // `room` is how far the parameter can still go in the direction of the move, and
                // `span` how far the control can.
                const float room = delta > 0.0f ? 1.0f - p : p;
                const float span = delta > 0.0f ? 1.0f - v : v;
                float step = 0.0f;
                // The span is 0 when the control has reached its end; the step then stays 0 and no
                // division by zero takes place.
                if (span != 0.0f)
                {
                    // With the parameter at 0.8 and a move from 0.1 to 0.2, room is 0.2 and span
                    // 0.8, so the step is 0.25 * 0.1 * 0.8 = 0.02. With more room than span the
                    // 0.8 factor is dropped and the step is at least 1/64, in the direction of the
                    // move.
                    if (room <= span)
                        step = (room / span) * delta * 0.8f;
                    else
                        step = std::copysign(std::max(std::fabs(delta) * room / span, kMinimumScaleStep),
                                             delta >= 0.0f ? 1.0f : -1.0f);
                }
                const float moved = std::max(std::min(p + step, 1.0f), 0.0f);
                p = moved;
                changed = true;
                // A positive product means the control is still on the side of the parameter where
                // it began, so scaling goes on. Otherwise they met or passed, and the parameter
                // takes the control's position.
                if ((v - moved) * d > 0.0f)
                {
                    out = moved;
                }
                else
                {
                    state.caught = 1; // the two met
                    p = v;
                    out = v;
                }
            }
        }
    }
    // Both are recorded even when nothing changed: lastIn gives hook and scale their direction
    // next time, and lastOut shows whether the parameter was moved elsewhere.
    state.lastOut = out;
    state.lastIn = v;
    if (!changed)
        p = saved;
    return changed;
}

//==============================================================================
// Files

bool MidiConfigManager::LoadMIDIConfigs(const std::string& path, bool controllerList, const ParamNameResolver& resolver,
                                        bool userFile)
{
    // Turns exceptions from reading into a logged false. Configurations added before the exception
    // stay in the list.
    try
    {
        // Kept so that ReloadUserControllerConfigs can read parameter names later without being
        // given a resolver.
        if (controllerList && userFile)
            mUserControllerResolver = resolver;
        return LoadMIDIConfigsImpl(path, controllerList, resolver, userFile);
    }
    catch (const std::exception& e)
    {
        CLog::LogError("midi", "[XML] Error on parse midi config file ", path, " ", e.what());
    }
    catch (...)
    {
        CLog::LogError("midi", "[XML] Error on parse midi config file ", path);
    }
    return false;
}

bool MidiConfigManager::LoadMIDIConfigsImpl(const std::string& path, bool controllerList,
                                            const ParamNameResolver& resolver, bool userFile)
{
    xml_tools::Document document;
    std::string text;
    const xml_tools::Element* root = LoadConfigFileRoot(path, document, text);
    if (root == nullptr)
        return false;
    // The file and its includes are read in full into this local list before the manager's own
    // lists change.
    std::vector<MidiAssignmentConfig> configs;
    GetMidiConfigsFromXmlDocument(configs, root, ParamNameResolver(resolver));

    for (const xml_tools::Element* include : XMLChildRange(const_cast<xml_tools::Element*>(root), "include"))
    {
        // Once the limit is reached, no further included file is opened.
        if (configs.size() >= kMaxMidiConfigsRead)
            break;
        const std::string name = xml_tools::GetRequiredAttribute(include, "controllers");
        const std::string included = IncludedPath(path, name);
        if (included.empty())
        {
            CLog::LogError("midi", "Included midi config file outside its folder refused: ", name);
            continue;
        }
        // Includes of an included file are not followed, so no chain of files can loop.
        xml_tools::Document includedDocument;
        std::string includedText;
        if (const xml_tools::Element* includedRoot = xml_tools::LoadRootNode(included, includedDocument, includedText))
            GetMidiConfigsFromXmlDocument(configs, includedRoot, ParamNameResolver(resolver));
    }

    const bool factoryFile = !controllerList && !userFile;
    for (MidiAssignmentConfig& config : configs)
    {
        if (factoryFile)
        {
            // The kind of file decides the flag, whatever the "factory" attribute says. The
            // default name is changed to the first layout before the layout test, so that it
            // passes.
            config.factory = true;
            if (config.GetName() == MidiConfigNames::kDefault)
                config.SetName(MidiConfigNames::kLayouts[0]);
            if (!IsLayoutName(config.GetName()))
            {
                CLog::LogError("midi", "The factory midi config ", config.GetName(),
                               " is not recognized as one of the expected layout");
                // The first unknown layout ends the load, with the configurations before it
                // already in the list.
                return false;
            }
        }
        else if (controllerList)
        {
            config.factory = true;
        }
        const MidiConfigKey key { config.GetName(), config.factory };
        // A user file cannot supply a configuration under the reserved empty name.
        if (!controllerList && userFile && key.name == MidiConfigNames::kEmpty)
            continue;
        // A user's controller file is laid over the configurations already listed, while the other
        // files add or replace whole ones. The main controller file therefore has to be loaded
        // before it.
        if (controllerList && userFile)
            MergeConfig(key, config, true);
        else
            AddConfig(key, config, controllerList);
    }
    // RemoveConfig falls back on this configuration, so it is made when the factory file has none.
    if (factoryFile && !HasConfig({ std::string(MidiConfigNames::kEmpty), true }))
    {
        MidiAssignmentConfig empty;
        empty.SetName(MidiConfigNames::kEmpty);
        empty.factory = true;
        AddConfig({ std::string(MidiConfigNames::kEmpty), true }, empty, false);
    }

    // Copied before a selection is made, since switching puts the working copy's edits into the
    // list and the copy would then hold values that are not on file.
    if (controllerList)
        mControllerConfigsOnFile = mControllerConfigs;
    if (controllerList && userFile)
    {
        // Selecting the same name again brings the merged entries into the working copy. Default
        // selections in a user's controller file are not read.
        SelectControllerConfig(GetControllerConfigName());
        return true;
    }
    // Selects for user files and controller files; in a factory file the element has no effect.
    if (const xml_tools::Element* initial = root->first_node("defaultmidiconfig"))
    {
        const xml_tools::Attribute* nameAttribute = xml_tools::FindAttribute(initial, "name");
        const std::string name = nameAttribute != nullptr ? std::string(nameAttribute->value(), nameAttribute->value_size())
                                                          : std::string();
        const xml_tools::Attribute* factoryAttribute = xml_tools::FindAttribute(initial, "factory");
        const bool factory = factoryAttribute != nullptr
                             && ParseLeadingInteger({ factoryAttribute->value(), factoryAttribute->value_size() }) != 0;
        // An empty name names no configuration: earlier builds wrote one into every user file.
        if (userFile && !name.empty())
        {
            if (!mKeepSelectionOnLoad)
            {
                mInitialConfigKey = { name, factory };
                SelectConfig(mInitialConfigKey);
            }
        }
        else if (controllerList)
        {
            SelectControllerConfig(name);
        }
    }
    for (const xml_tools::Element* chosen : XMLChildRange(const_cast<xml_tools::Element*>(root), "defaultconfigcontrollers"))
    {
        const xml_tools::Attribute* controller = xml_tools::FindAttribute(chosen, "midicontrollername");
        const xml_tools::Attribute* config = xml_tools::FindAttribute(chosen, "config");
        const std::string controllerName =
            controller != nullptr ? std::string(controller->value(), controller->value_size()) : std::string();
        // The row is valid for any name. A missing "config" attribute clears the default of that
        // controller.
        mControllerDefaultConfigNames[static_cast<size_t>(GetControllerIndex(controllerName))] =
            config != nullptr ? std::string(config->value(), config->value_size()) : std::string();
    }
    return true;
}

// Passes no resolver, so assignments in these files that use a parameter name are refused.
// `factoryFile` is the opposite of the `userFile` flag of the other overload.
bool MidiConfigManager::LoadMIDIConfigs(const std::string& path, bool factoryFile)
{
    const bool loaded = LoadMIDIConfigs(path, false, {}, !factoryFile);
    if (!loaded && factoryFile)
        CLog::LogError("midi", "Failed to load factory MIDI Config on file ", path);
    return loaded;
}

bool MidiConfigManager::LoadFallbackMIDIConfigs(const std::string& path, const ParamNameResolver& resolver, bool userFile)
{
    const bool loaded = LoadMIDIConfigs(path, true, resolver, userFile);
    if (!loaded)
        CLog::LogError("midi", "Failed to load controller MIDI Config on file ", path);
    return loaded;
}

namespace
{

bool SameUserValues(const MidiCCAssignment& a, const MidiCCAssignment& b)
{
    // Relative values count as flags, with 1 for on, so two different values other than 1 are
    // equal.
    return a.paramId == b.paramId && a.min == b.min && a.max == b.max && (a.relative == 1) == (b.relative == 1)
           && a.ignore == b.ignore;
}

bool SameUserValues(const MidiRpnAssignment& a, const MidiRpnAssignment& b)
{
    return a.paramId == b.paramId && a.min == b.min && a.max == b.max;
}

/** Puts over `target` the editable entries in which `edited` differs from `base`. */
void TakeEditedEntries(MidiAssignmentConfig& target, const MidiAssignmentConfig& edited, const MidiAssignmentConfig& base)
{
    // Starts from the target, so entries that get no edit merge onto themselves and keep the
    // target's value.
    MidiAssignmentConfig overlay = target;
    const auto take = [](auto& into, const auto& from, const auto& was) {
        for (const auto& [key, entry] : from)
        {
            if (!entry.editable)
                continue;
            // An edit wins only if it differs from the stored value. Take CC 7 with parameter 10
            // on file when loaded and 12 there now: still 10 here, it becomes 12; changed to 15
            // here, it stays 15.
            const auto stored = was.find(key);
            if (stored == was.end() || !SameUserValues(stored->second, entry))
                into[key] = entry;
        }
    };
    take(overlay.ccTable, edited.ccTable, base.ccTable);
    take(overlay.rpnTable, edited.rpnTable, base.rpnTable);
    take(overlay.nrpnTable, edited.nrpnTable, base.nrpnTable);
    target.MergeEditableEntries(overlay);
}

} // namespace

// A three-way merge: `edited` is what this instance holds, `base` what the file held when last
// read or saved, and the load brings what it holds now.
bool MidiConfigManager::ReloadUserControllerConfigs()
{
    const std::string path = GetUserControllerConfigPath();
    // No user file means there is nothing to merge, which counts as success.
    if (!FileExists(path))
        return true;
    std::vector<MidiAssignmentConfig> edited = mControllerConfigs;
    // The list entry of the selected configuration may lag behind its working copy, so the working
    // copy stands in for it.
    const int32_t current = FindConfigIndex({ mControllerConfigName, true }, edited);
    if (current >= 0)
        edited[static_cast<size_t>(current)] = mCurrentControllerConfig;
    const bool unsaved = mCurrentControllerConfig.modified;
    // A copy, because the load below overwrites mControllerConfigsOnFile.
    const std::vector<MidiAssignmentConfig> base = mControllerConfigsOnFile;
    const ParamNameResolver resolver = mUserControllerResolver;
    if (!LoadFallbackMIDIConfigs(path, resolver, true))
        return false;
    for (MidiAssignmentConfig& config : mControllerConfigs)
    {
        const MidiConfigKey key { config.GetName(), true };
        const int32_t own = FindConfigIndex(key, edited);
        const int32_t stored = FindConfigIndex(key, base);
        // A configuration missing from either side offers nothing to compare, so the loaded one is
        // kept as it is.
        if (own >= 0 && stored >= 0)
            TakeEditedEntries(config, edited[static_cast<size_t>(own)], base[static_cast<size_t>(stored)]);
    }
    if (const int32_t index = FindConfigIndex({ mControllerConfigName, true }, mControllerConfigs); index >= 0)
    {
        // The working copy takes the merged result but gets its earlier modified flag back, so
        // unsaved edits are still known as such.
        mCurrentControllerConfig = mControllerConfigs[static_cast<size_t>(index)];
        mCurrentControllerConfig.modified = unsaved;
    }
    PublishAssignments();
    return true;
}

bool MidiConfigManager::LoadAllMIDIConfigs(bool withFactoryFile, bool keepSelection)
{
    // The guard puts the former setting back on every way out, including an exception.
    const bool keptBefore = std::exchange(mKeepSelectionOnLoad, keepSelection);
    const ScopeExit restore([this, keptBefore] { mKeepSelectionOnLoad = keptBefore; });
    bool loaded = true;
    // Factory configurations go first, because the user file may select one of them.
    if (withFactoryFile)
        if (const std::string factory = GetFactoryConfigPath(); FileExists(factory))
            loaded = LoadMIDIConfigs(factory, true) && loaded;
    // The load stands before `&& loaded`, so the user file is read even when the factory file
    // failed. A file that does not exist is no failure.
    if (const std::string user = FileToRead(GetUserConfigPath(), GetEarlierUserConfigPath()); FileExists(user))
        loaded = LoadMIDIConfigs(user, false) && loaded;
    return loaded;
}

namespace
{

/** Writes the document (a temporary file renamed over the old one); logs a failure. */
bool SaveConfigDocument(const std::string& path, const xml_tools::Document& document)
{
    // The error is not examined: if the folder could not be made, saving the document fails and is
    // logged below.
    std::error_code error;
    if (!path.empty())
        std::filesystem::create_directories(Utf8ToPath(GetFolderPath(path)), error);
    if (path.empty() || !xml_tools::SaveDocument(path, &document))
    {
        CLog::LogError("midi", " Failed to save midi config pref on file ", path);
        return false;
    }
    return true;
}

} // namespace

bool MidiConfigManager::SaveMIDIConfigs(const std::string& path, bool controllerList)
{
    try
    {
        // The controller working copy is stored first so that its edits are written. The other
        // list is written as it stands, so edits in mCurrentConfig need StoreCurrentConfig(false)
        // beforehand.
        if (controllerList)
            StoreCurrentConfig(true);
        xml_tools::Document document;
        xml_tools::Element* root = xml_tools::CreateDocument(&document);
        if (root == nullptr)
        {
            CLog::LogError("midi", " Error on opening XML document.");
            return false;
        }
        xml_tools::AppendAttribute(document, *root, "version", "2");
        if (!controllerList)
        {
            // Every reload of this file selects the key, so it names the configuration in use.
            xml_tools::Element* initial = xml_tools::AppendChild(document, "defaultmidiconfig", root);
            xml_tools::AppendAttribute(document, *initial, "deprecated", "1");
            xml_tools::AppendAttribute(document, *initial, "name", mCurrentConfigName);
            xml_tools::AppendAttribute(document, *initial, "factory", mCurrentConfig.factory ? "1" : "0");
            // Rows follow the order of kControllers, which gives the name to write. Empty rows are
            // left out.
            for (size_t row = 0; row < mControllerDefaultConfigNames.size(); ++row)
                if (!mControllerDefaultConfigNames[row].empty())
                {
                    xml_tools::Element* chosen = xml_tools::AppendChild(document, "defaultconfigcontrollers", root);
                    xml_tools::AppendAttribute(document, *chosen, "midicontrollername", MidiConfigNames::kControllers[row]);
                    xml_tools::AppendAttribute(document, *chosen, "config", mControllerDefaultConfigNames[row]);
                }
        }
        const std::vector<MidiAssignmentConfig> list = controllerList ? mControllerConfigs : mConfigs;
        for (const MidiAssignmentConfig& config : list)
            if (controllerList || !config.factory)
                WriteMidiConfigNode(document, *root, config, controllerList);
        if (!SaveConfigDocument(path, document))
            return false;
        // Updated only after a successful save, so that after a failure the edits still count as
        // different from the file.
        if (controllerList)
            mControllerConfigsOnFile = list;
        return true;
    }
    catch (const std::exception& e)
    {
        CLog::LogError("midi", "[XML] Error on write midi config file ", path, " ", e.what());
    }
    return false;
}

bool MidiConfigManager::SaveAllMIDIConfigs()
{
    // Both files are attempted before the results are combined, so a failure of the first does not
    // keep the second from being written.
    const bool configs = SaveMIDIConfigs(GetUserConfigPath(), false);
    const bool controllers = SaveMIDIConfigs(GetUserControllerConfigPath(), true);
    return configs && controllers;
}

bool MidiConfigManager::SaveConfigToFile(const MidiAssignmentConfig& config, bool factoryFile)
{
    return AddConfigAndSave(config, factoryFile ? GetSavedFactoryConfigPath() : GetUserConfigPath(), factoryFile);
}

// The result tells whether the configuration was already listed, not whether the save succeeded.
bool MidiConfigManager::AddConfigAndSave(const MidiAssignmentConfig& config, const std::string& path, bool controllerList)
{
    // Another instance may have saved configurations since this one loaded the file; the
    // file's choice of configuration is that instance's.
    if (FileExists(path))
    {
        // The file is read for its configurations alone. Its selection is ignored here and the
        // former setting comes back when the block ends.
        const bool keptBefore = std::exchange(mKeepSelectionOnLoad, true);
        const ScopeExit restore([this, keptBefore] { mKeepSelectionOnLoad = keptBefore; });
        LoadMIDIConfigs(path, config.factory);
    }
    const MidiConfigKey key { config.GetName(), config.factory };
    // Asked after the reload, so a configuration that another instance saved meanwhile counts as
    // existing.
    const bool existed = HasConfig(key);
    MidiAssignmentConfig copy = config;
    AddConfig(key, copy, controllerList);
    // Selected before saving, because SaveMIDIConfigs writes the name in use as the one to select
    // on the next load.
    SelectConfig(key);
    StoreCurrentConfig(false);
    // Nothing reached the file: the working copy stays unsaved.
    if (!SaveMIDIConfigs(path, false))
        mCurrentConfig.modified = true;
    return existed;
}

bool MidiConfigManager::ExportCurrentMIDIConfigOnFile(const std::string& path, const std::string& name)
{
    try
    {
        xml_tools::Document document;
        xml_tools::Element* root = xml_tools::CreateDocument(&document);
        if (root == nullptr)
        {
            CLog::LogError("midi", " Error on opening XML document.");
            return false;
        }
        // Works on a copy, which includes unsaved edits; renaming it does not touch the
        // configuration in use.
        MidiAssignmentConfig copy = mCurrentConfig;
        copy.SetName(name);
        copy.factory = false;
        WriteMidiConfigNode(document, *root, copy, false);
        return SaveConfigDocument(path, document);
    }
    catch (const std::exception& e)
    {
        CLog::LogError("midi", "[XML] Error on write midi config file ", path, " ", e.what());
    }
    return false;
}

bool MidiConfigManager::ImportMIDIConfigFromFile(const std::string& path, std::string& outName)
{
    try
    {
        xml_tools::Document document;
        std::string text;
        const xml_tools::Element* root = LoadConfigFileRoot(path, document, text);
        if (root == nullptr)
            return false;
        std::vector<MidiAssignmentConfig> configs;
        // No resolver is given, so an assignment that uses a parameter name is refused while the
        // rest of its configuration is imported.
        GetMidiConfigsFromXmlDocument(configs, root, {});
        for (MidiAssignmentConfig& config : configs)
        {
            std::string name = config.GetName();
            // "Lead" becomes "Lead_1", then "Lead_1_1". Only user configurations are checked, so a
            // factory name may be reused. The length limit ends the loop.
            while (HasConfig({ name, false }) && name.size() <= kImportSuffixLimit)
                name += "_1";
            if (HasConfig({ name, false }))
            {
                // The name can take no further suffix: the user's configuration is kept.
                CLog::LogError("midi", "Cannot import midi config ", config.GetName(), ": the name ", name,
                               " is taken and can not be made unique. The configuration is refused.");
                continue;
            }
            config.SetName(name);
            config.factory = false;
            // Added to the list only: the import neither selects nor saves it. Adding at once
            // makes a second configuration of the same name in this file get a suffix.
            AddConfigToList({ config.GetName(), false }, config, mConfigs);
            outName = config.GetName();
        }
        // A single name is reported only for a file with one configuration. A file with none also
        // returns true and leaves `outName` untouched.
        if (configs.size() > 1)
            outName.clear();
        return true;
    }
    catch (const std::exception& e)
    {
        CLog::LogError("midi", "[XML] Error on parse midi config file ", path, " ", e.what());
    }
    return false;
}

//==============================================================================
// The plug-in state

std::string MidiConfigManager::SaveCurrentConfigToString() const
{
    xml_tools::Document document;
    xml_tools::Element* root = xml_tools::CreateDocument(&document);
    if (root == nullptr)
        return {};
    // Written from the working copy, so the plug-in state carries edits that were not saved to a
    // file.
    WriteMidiConfigNode(document, *root, mCurrentConfig, false);
    return xml_tools::PrintNode(&document);
}

bool MidiConfigManager::ParseConfigString(const std::string& text, MidiAssignmentConfig& config) noexcept
{
    // Both handlers are needed because the method is noexcept: an exception leaving it would end
    // the program.
    try
    {
        const auto document = xml_tools::ParseString(text, false);
        if (document == nullptr || document->mRoot == nullptr)
            return false;
        std::vector<MidiAssignmentConfig> configs;
        GetMidiConfigsFromXmlDocument(configs, document->mRoot, {});
        if (configs.empty())
            return false;
        // Only the first configuration is used, and `config` is changed only when one was read.
        config = std::move(configs.front());
        return true;
    }
    catch (const std::exception& e)
    {
        CLog::LogError("midi", "[XML] Error on parse midi config of the state ", e.what());
    }
    catch (...)
    {
        CLog::LogError("midi", "[XML] Error on parse midi config of the state");
    }
    return false;
}

bool MidiConfigManager::LoadCurrentConfigFromString(const std::string& text)
{
    // Read into a local object, so unusable text leaves the current configuration as it was.
    MidiAssignmentConfig restored;
    if (!ParseConfigString(text, restored))
        return false;
    const std::string name = restored.GetName();
    // Name, factory flag and entries must all agree. Then the listed configuration is selected,
    // and a factory one stays a factory one.
    const auto listed = std::find_if(mConfigs.begin(), mConfigs.end(), [&](const MidiAssignmentConfig& config) {
        return config.GetName() == name && config.factory == restored.factory && SameEntries(config, restored);
    });
    if (listed != mConfigs.end())
    {
        SelectConfig({ name, restored.factory });
    }
    else
    {
        // Otherwise the state becomes a user configuration that is marked as modified and not yet
        // listed, so StoreCurrentConfig can add it later. Selecting by name instead would replace
        // the restored entries with the listed ones.
        if (name != mCurrentConfigName)
            ResetAllTakeoverStates();
        mCurrentConfig = std::move(restored);
        mCurrentConfigName = name;
        mCurrentConfig.factory = false;
        mCurrentConfig.modified = true;
        PublishAssignments();
    }
    // Both ways have published by now, so listeners find the restored assignments.
    NotifyConfigChanged();
    return true;
}

} // namespace Corvell::JuceCorvellLib
