/*
 * Provides the instrument, the fake controller and the ready-made manager used by the mapping
 * tests. EnsureInstrument registers the descriptors by key, FakeHost creates parameters from them
 * on first use, and MappingFixture builds slot 0 over that host and swaps it live. Put stores a
 * value silently, while SetParamValueFromAnyThread also records the write and notifies listeners
 * in the same call; the choice decides whether the manager hears a change. Descriptor tables last
 * for the whole process, but values, listeners and writes belong to one FakeHost.
 */
#pragma once

// A small instrument with two macros of four mappings each, a mirrored source and a
// hardware control, and a fake controller that stores values and notifies listeners.

#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParamInterface.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace MappingTest
{

using namespace Corvell::WrapperLib;

inline constexpr int32_t kMainKey = 82;
inline constexpr int32_t kPartKey = 40;
inline constexpr int kMappingsPerMacro = 4;
// Three points take 2 x 3 + 1 = 7 parameters per envelope: the count, three x values and three y
// values.
inline constexpr int kEnvelopePoints = 3;

// Packs the integer as raw bytes, the form mapping parameters use for a target id, so large ids
// are not rounded as a float would round them.
inline ParamValue IntData(int32_t value)
{
    return ParamValue(&value, sizeof value);
}

// The length goes along with the text, so no terminating zero is part of the data.
inline ParamValue TextData(const std::string& text)
{
    return ParamValue(text.data(), text.size());
}

/** Builds the instrument of `key` once per process: the same parameters for both keys. */
inline void EnsureInstrument(int32_t key)
{
    // The registry is shared by the whole process. Without the check for existing descriptors, a
    // second FakeHost would append the same parameters again.
    auto* registry = InstrumentParamDescArray::GetInstance();
    registry->Add(key);
    InstrumentParamDesc& table = registry->Find(key);
    if (!table.mVstParamDescriptors.empty())
        return;
    // Room for the 108 descriptors added below, so the vector does not move them while it fills.
    table.mVstParamDescriptors.reserve(256);

    auto add = [&](const std::string& name, const std::function<void(ParameterDescriptor&)>& configure = {}) {
        ParameterDescriptor d;
        d.mName = name;
        d.mDisplayName = name + " shown";
        if (configure)
            configure(d);
        // Taken before adding, so the index equals the position in the vector; parameter ids are
        // built from it.
        const auto index = static_cast<int32_t>(table.mVstParamDescriptors.size());
        table.AddDescriptor(table.mVstParamDescriptors, d, index);
    };
    // The item count becomes the number of values a FakeParam reports through GetNbValues.
    auto items = [&](ParameterDescriptor& d, int count) {
        ItemList& list = d.AttachNewItemList(table);
        for (int i = 0; i < count; ++i)
            list.mItems.push_back("step" + std::to_string(i));
        d.mDiscrete = true;
    };
    auto companion = [](uint32_t role, const std::string& source, int index) {
        // Captures by copy because the returned function runs after `companion` has returned and
        // its arguments are gone.
        return [=](ParameterDescriptor& d) {
            d.mMappingRoles = role;
            d.mMappableParam = source;
            d.mMappingIndex = index;
        };
    };

    // Reserved parameters the manager follows.
    add("MapAssignModeOn");
    add("MapControllerTab");
    // Two items, one for each macro.
    add("Macro Edited", [&](ParameterDescriptor& d) { items(d, 2); });
    add("CurrentMapAssignTargetParamId");
    add("SplitPointMode");
    // Keep these three together and in order: the tests reach the second and third by adding 1 or
    // 2 to the id of the first.
    add("ControllerTabSelect1");
    add("ControllerTabSelect2");
    add("ControllerTabSelect3");

    // Targets.
    add("Cutoff");
    add("Resonance");
    add("Drive");
    add("Switch", [&](ParameterDescriptor& d) { items(d, 2); });

    for (int m = 1; m <= 2; ++m)
    {
        const std::string macro = "__Macro" + std::to_string(m);
        // Capturing by reference is fine here, since `add` runs the function before it returns.
        add(macro, [&](ParameterDescriptor& d) {
            d.mMappingRoles = ParamFlags::kMappingRoleMappable | ParamFlags::kMappingRoleMapAssignable;
            d.mNbMapping = kMappingsPerMacro;
            // Names the first parameter of the run; with four mappings, __Macro1 owns
            // Macro1_Mapped1 to Macro1_Mapped4.
            d.mMappingParam = "Macro" + std::to_string(m) + "_Mapped1";
        });
        add("Macro" + std::to_string(m) + "_Name", [](ParameterDescriptor& d) {
            d.mMappingRoles = ParamFlags::kMappingRoleMacroName;
        });
        for (int k = 1; k <= kMappingsPerMacro; ++k)
        {
            const std::string suffix = std::to_string(m) + "_" + std::to_string(k);
            add("Macro" + std::to_string(m) + "_Mapped" + std::to_string(k),
                [](ParameterDescriptor& d) { d.mMappingRoles = ParamFlags::kMappingRoleMappingParam; });
            // Names count mappings from 1, mMappingIndex from 0: Amount1_4 has index 3. The roles
            // used below are 0x8 amount, 0x10 envelope, 0x80 minimum and 0x100 maximum.
            add("Amount" + suffix, companion(0x8, macro, k - 1));
            // Number 0 is the point count, 1 to 3 are x values, 4 to 6 y values; SetEnvelope
            // writes them by the same numbers.
            for (int e = 0; e < 2 * kEnvelopePoints + 1; ++e)
                add("Env" + suffix + "_" + std::to_string(e), [&](ParameterDescriptor& d) {
                    // `companion` just returns a function, so it is called on `d` right here,
                    // because this parameter needs items as well.
                    companion(0x10, macro, k - 1)(d);
                    items(d, kEnvelopePoints);
                });
            add("Min" + suffix, companion(0x80, macro, k - 1));
            add("Max" + suffix, companion(0x100, macro, k - 1));
        }
    }

    // A mirrored source with one mapping, and a hardware control mapped onto the mirror.
    add("Mirror0", [](ParameterDescriptor& d) {
        d.mMappingRoles = ParamFlags::kMappingRoleMappable;
        d.mMappingParam = "__Mapped__0";
    });
    add("__Mapped__0", [](ParameterDescriptor& d) { d.mMappingRoles = ParamFlags::kMappingRoleMappingParam; });
    add("Hardware0", [](ParameterDescriptor& d) {
        d.mMappingRoles = ParamFlags::kMappingRoleMappable;
        d.mMappingParam = "__HW_Mapped__0";
    });
    add("__HW_Mapped__0", [](ParameterDescriptor& d) { d.mMappingRoles = ParamFlags::kMappingRoleMappingParam; });
}

inline int32_t IndexOf(int32_t key, const std::string& name)
{
    const auto [index, found] = FindParamIndexByName(key, name);
    // Throwing makes a misspelt name stop the test instead of letting it go on with a meaningless
    // index.
    if (!found)
        throw std::out_of_range("no parameter " + name);
    return index;
}

// One parameter of FakeHost. It points into the registered descriptor table, which must therefore
// not grow or move once parameters exist.
class FakeParam : public ParamInterface
{
public:
    FakeParam(uint32_t id, const ParameterDescriptor& d) : mId(id), mName(d.mDisplayName), mDescriptor(&d)
    {
        // The start value depends on the role: -1 as raw bytes (no target) for a mapping
        // parameter, text for a macro name, 0.0 for the rest.
        mValue = (d.mMappingRoles & ParamFlags::kMappingRoleMappingParam) != 0 ? IntData(-1)
                 : (d.mMappingRoles & ParamFlags::kMappingRoleMacroName) != 0 ? TextData("")
                                                                             : ParamValue(0.0f);
    }
    const ParamValue& GetValue() const noexcept override { return mValue; }
    const std::string& GetName() const noexcept override { return mName; }
    uint32_t GetId() const noexcept override { return mId; }
    float GetDefaultValue() const noexcept override { return 0.0f; }
    bool IsDiscrete() const noexcept override { return mDescriptor->mDiscrete; }
    int64_t GetNbValues() const noexcept override { return mDescriptor->GetNbItems(); }

    uint32_t mId;
    std::string mName;
    const ParameterDescriptor* mDescriptor;
    ParamValue mValue;
};

/** One write the manager made through the controller. */
struct Write
{
    uint32_t origin;
    uint32_t id;
    ParamValue value;
};

// Stands in for both the parameter store and the controller. Everything runs on the calling
// thread, so a write has reached the listeners, and whatever they wrote in turn is recorded, by
// the time it returns.
class FakeHost : public IParamManager, public IMappingController
{
public:
    FakeHost()
    {
        EnsureInstrument(kMainKey);
        EnsureInstrument(kPartKey);
        // Slots 1 and 2 start without an instrument; a test gives one a key through mKeys before
        // it uses that slot.
        mKeys = { kMainKey, 0, 0 };
    }
    /** Slot 0 runs `mainKey`, an instrument the caller registered. */
    explicit FakeHost(int32_t mainKey) { mKeys = { mainKey, 0, 0 }; }

    uint32_t Id(const std::string& name, uint32_t slot = 0) const
    {
        const int32_t key = slot < 3 ? mKeys[slot] : 0;
        return MakeVstParamId(slot, static_cast<uint32_t>(IndexOf(key, name)));
    }
    // The mapping tables hold signed ids, with -1 for none, hence the signed form.
    int32_t SId(const std::string& name, uint32_t slot = 0) const { return static_cast<int32_t>(Id(name, slot)); }

    // Returns the parameter, creating it with its start value on first use. A slot without an
    // instrument or an index beyond its table throws. The reference stays good while others are
    // added, because a std::map does not move its elements.
    FakeParam& Param(uint32_t id)
    {
        const auto found = mParams.find(id);
        if (found != mParams.end())
            return found->second;
        const uint32_t slot = GetSlotFromParamId(id);
        if (slot >= 3 || mKeys[slot] == 0)
            throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found");
        const InstrumentParamDesc* table = FindInstrumentParamDesc(mKeys[slot]);
        const uint32_t index = GetIndexInSlot(id);
        if (table == nullptr || index >= table->mVstParamDescriptors.size())
            throw std::out_of_range("ParamInterface " + std::to_string(id) + " not found");
        return mParams.emplace(id, FakeParam(id, table->mVstParamDescriptors[index])).first->second;
    }

    /** Sets a value as a stored preset would: no listener hears it. */
    void Put(uint32_t id, const ParamValue& value) { Param(id).mValue = value; }
    void Put(const std::string& name, float value, uint32_t slot = 0) { Put(Id(name, slot), ParamValue(value)); }
    float Get(uint32_t id) { return Param(id).mValue.GetFloat(); }
    float Get(const std::string& name, uint32_t slot = 0) { return Get(Id(name, slot)); }

    // IParamManager
    ParamInterface& GetParamInterface(uint32_t id) override { return Param(id); }
    ParamInterface& AddParamListener(uint32_t id, IParamListener* listener) override
    {
        // Looked up first, so an unknown id throws before the listener is entered. Listeners are
        // kept in a set: adding one twice has no further effect, and a single removal is enough.
        ParamInterface& param = Param(id);
        mListeners[id].insert(listener);
        return param;
    }
    void RemoveParamListener(uint32_t id, IParamListener* listener) override { mListeners[id].erase(listener); }
    uint32_t RegisterController(uint32_t, IParamListener*) override { return 0; }
    void UnregisterController(uint32_t, IParamListener*) override {}
    void BeginEdit(uint32_t, uint32_t id) override { mGestures.push_back(static_cast<int32_t>(id)); }
    // Begin is stored as the id and end as -id - 1, so one list keeps the order of both. The extra
    // 1 keeps id 0 apart: it begins as 0 and ends as -1.
    void EndEdit(uint32_t, uint32_t id) override { mGestures.push_back(-static_cast<int32_t>(id) - 1); }
    bool SetParamValueFromAnyThread(uint32_t origin, uint32_t id, const ParamValue& value) override
    {
        // Stored and recorded before anyone is told, so a listener that reads the parameter gets
        // the new value, and its own writes come later in mWrites.
        Param(id).mValue = value;
        mWrites.push_back({ origin, id, value });
        // Iterates over a copy because a listener may add or remove listeners while it is
        // notified, which would disturb a loop over the original set.
        const auto listeners = mListeners[id];
        for (IParamListener* listener : listeners)
            listener->ParamChangedNotification(id, value, origin);
        return true;
    }
    const ParameterDescriptor& GetParamDescriptor(uint32_t id) const override
    {
        // Static because a reference is returned. Unlike Param, this lookup answers a slot without
        // an instrument with an empty descriptor instead of throwing.
        static const ParameterDescriptor fallback;
        const uint32_t slot = GetSlotFromParamId(id);
        if (slot >= 3 || mKeys[slot] == 0)
            return fallback;
        const InstrumentParamDesc* table = FindInstrumentParamDesc(mKeys[slot]);
        return table != nullptr ? table->GetDescriptor(GetIndexInSlot(id)) : fallback;
    }
    std::optional<uint32_t> GetReservedParamId(uint32_t index, uint32_t slot) const override
    {
        if (index >= kReservedParamNames.size() || slot >= 3 || mKeys[slot] == 0)
            return std::nullopt;
        // Resolved by name in the slot's own instrument. A reserved name the instrument lacks
        // gives none, which is how the tests reach the case of a missing parameter.
        const auto [found, ok] = FindParamIndexByName(mKeys[slot], kReservedParamNames[index]);
        if (!ok)
            return std::nullopt;
        return MakeVstParamId(slot, static_cast<uint32_t>(found));
    }

    // IMappingController
    IParamManager& GetParamManager() noexcept override { return *this; }
    int32_t GetSlotInstrumentKey(uint32_t slot) const noexcept override { return slot < 3 ? mKeys[slot] : 0; }
    std::optional<uint32_t> GetReservedInternalParamId(uint32_t, uint32_t) const override { return std::nullopt; }
    void SetParamDisplayName(uint32_t id, const std::string& name) override { mDisplayNames[id] = name; }
    bool IsHostAutomationEditInProgress() const noexcept override { return false; }
    void RecordParameterUndoableChange(uint32_t, uint32_t id, const ParamValue&, bool) override
    {
        mUndoRecords.push_back(id);
    }

    /** The value the last write gave `id`, or none. */
    std::optional<Write> LastWrite(uint32_t id) const
    {
        // Searches from the newest write back, so earlier writes to the same id do not count.
        for (auto it = mWrites.rbegin(); it != mWrites.rend(); ++it)
            if (it->id == id)
                return *it;
        return std::nullopt;
    }

    // Indexed by slot; 0 means that no instrument is loaded there.
    std::array<int32_t, 3> mKeys {};
    std::map<uint32_t, FakeParam> mParams;
    std::map<uint32_t, std::set<IParamListener*>> mListeners;
    // Also holds the writes the tests send themselves, so clear it before checking what a single
    // step caused.
    std::vector<Write> mWrites;
    std::vector<int32_t> mGestures;
    std::vector<uint32_t> mUndoRecords;
    std::map<uint32_t, std::string> mDisplayNames;
};

/** The family definitions the configuration file would give this instrument. */
inline std::vector<MappingFamilyDef> FixtureFamilies()
{
    // The order matters to tests that remove a definition by position: Macro1_Mapped,
    // Macro2_Mapped, __Mapped__, __HW_Mapped__.
    std::vector<MappingFamilyDef> defs;
    for (int m = 1; m <= 2; ++m)
    {
        MappingFamilyDef macro;
        macro.name = "Macro" + std::to_string(m) + "_Mapped";
        macro.kind = kMappingTypeOnePage;
        macro.pages.resize(1);
        macro.defaultMapping = false;
        macro.blockIndex = m - 1;
        macro.destSlot = kDestSlotAny;
        defs.push_back(macro);
    }
    MappingFamilyDef mirror;
    mirror.name = "__Mapped__";
    mirror.kind = kMappingTypeOnePage;
    mirror.slotPrefixes = { "", "P1 ", "P2 " };
    MappedParamDef cutoff;
    cutoff.name = "Cutoff";
    MappedParamDef separator;
    separator.name = "-";
    MappedParamDef hidden;
    hidden.name = "Drive";
    hidden.selectable = false;
    MappedParamDef macro;
    macro.name = "__Macro1";
    MappedParamDef resonance;
    resonance.name = "Resonance";
    // One page with each kind of entry: plain parameters, a "-" separator, one that is not
    // selectable and a macro.
    mirror.pages = { { cutoff, separator, hidden, macro, resonance } };
    defs.push_back(mirror);
    // Takes over the kind and the slot prefixes of the mirror, then replaces its name and drops
    // its page entries.
    MappingFamilyDef hardware = mirror;
    hardware.name = "__HW_Mapped__";
    hardware.pages = { {} };
    defs.push_back(hardware);
    return defs;
}

/** Opens the live tables to the tests, as the assignment code will write them. */
class TestableMappings : public ParamMappingMgr
{
public:
    using ParamMappingMgr::MutableSlot;
    using ParamMappingMgr::ParamMappingMgr;
};

/** A manager over FakeHost with slot 0 built and live. */
class MappingFixture
{
public:
    MappingFixture() : mManager(mHost)
    {
        // The definitions have to be in place before InitializeSlot, which throws for a mapping
        // parameter whose family is not defined. The swap comes last because the build goes to the
        // staging slot.
        mManager.GetFamilyDefs() = FixtureFamilies();
        mManager.Initialize(nullptr, kMainKey);
        mManager.InitializeSlot(0, kMainKey);
        mManager.SwapSlotMappings(0);
    }

    /** Maps mapping `k` (1-based) of macro `m` onto `target` with an amount value and a linear
        envelope from (0, 0) to (1, 1) (all points active). */
    void MapMacro(int m, int k, const std::string& target, float amountValue)
    {
        const std::string suffix = std::to_string(m) + "_" + std::to_string(k);
        mHost.Put(mHost.Id("Amount" + suffix), ParamValue(amountValue));
        SetEnvelope(m, k, { { 0.0f, 0.0f }, { 1.0f, 1.0f } });
        // The target goes last and is the one write the manager hears, so amount and envelope are
        // already in place when it reacts.
        SetTarget("Macro" + std::to_string(m) + "_Mapped" + std::to_string(k), mHost.SId(target));
    }

    /** The envelope points of mapping k of macro m; the point count selects all of them. */
    void SetEnvelope(int m, int k, const std::vector<std::pair<float, float>>& points)
    {
        const std::string suffix = std::to_string(m) + "_" + std::to_string(k);
        auto env = [&](int e) { return mHost.Id("Env" + suffix + "_" + std::to_string(e)); };
        mHost.Put(env(0), ParamValue(0.99f));
        for (int p = 0; p < kEnvelopePoints; ++p)
        {
            // Slots beyond the given points repeat the last one: (0, 0), (1, 1) is stored as x 0,
            // 1, 1 and y 0, 1, 1. `points` must not be empty, and entries after the third are
            // ignored.
            const auto& point = p < static_cast<int>(points.size()) ? points[static_cast<size_t>(p)] : points.back();
            mHost.Put(env(1 + p), ParamValue(point.first));
            mHost.Put(env(1 + kEnvelopePoints + p), ParamValue(point.second));
        }
    }

    /** Writes a mapping parameter as an edit would: the manager hears it and stores the target. */
    void SetTarget(const std::string& mappingParam, int32_t target)
    {
        mHost.SetParamValueFromAnyThread(2, mHost.Id(mappingParam), IntData(target));
    }

    /** Maps a single-mapping family position (a mirror or a hardware control): the mapping
        parameter holds `stored`, the table the target id it stands for. */
    void SetSingleTarget(const std::string& family, const std::string& mappingParam, int32_t stored, int32_t target)
    {
        // Put keeps the manager from hearing the stored value, which may differ from the id it
        // stands for. The table is therefore written directly, and the caches must be marked stale
        // by hand.
        mHost.Put(mHost.Id(mappingParam), IntData(stored));
        mManager.MutableSlot(0).families.at(family).targetIds.at(0) = target;
        mManager.SetProcessCachesStale();
    }

    // Must stay declared before mManager, which takes a reference to it on construction and is
    // destroyed before it.
    FakeHost mHost;
    TestableMappings mManager;
};

} // namespace MappingTest
