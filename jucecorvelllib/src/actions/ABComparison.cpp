/*
 * Keeps a heard and a stored copy of a range of plug-in parameters, as floats or as byte blocks,
 * and exchanges or copies them on request. Create turns the element's three titled entries into a
 * list of ids, and the constructor sorts these into one pair of maps for values and one for data.
 * Once the GUI is loaded, the heard maps are filled from the controllers and copied over the
 * stored ones; later model updates reach only the heard maps. Switching and duplicating also
 * record undo steps, which reach the object through a weak pointer.
 */
#include "jucecorvelllib/src/actions/ABComparison.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace Corvell::JuceCorvellLib
{

namespace
{

// Internal ids have the top bit set, so they are negative as int32: 0x80000000 is -2147483648.
// They are therefore counted as unsigned numbers.
constexpr std::uint32_t kFirstInternalId = 0x80000000u;

// The cast alone does not decide: a controller may offer the data interface and still answer
// false, and is then handled as a float.
bool IsDataParameter(const DeclarativeUI::IParameterController& controller)
{
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&controller);
    return data != nullptr && data->IsDataParameter();
}

/** The titled entry `title` of the node's parameters. */
bool FindTitled(const DeclarativeUI::ParametersAttributes& attributes, const std::string& title, std::int32_t& id)
{
    const auto found = std::find(attributes.mNames.begin(), attributes.mNames.end(), title);
    if (found == attributes.mNames.end())
        return false;
    const auto index = static_cast<std::size_t>(found - attributes.mNames.begin());
    // The names and ids are parallel lists, and a name without an id at its index counts as not
    // found. `id` is then left untouched.
    if (index >= attributes.mIds.size())
        return false;
    id = attributes.mIds[index];
    return true;
}

} // namespace

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
ABComparison::Create(const DeclarativeUI::ActionCreation& creation)
{
    const DeclarativeUI::ParametersAttributes attributes =
        DeclarativeUI::ReadParametersAttributes(creation.mElement, creation.mTitle, creation.mShared, "param");
    std::int32_t lastVST = -1;
    std::int32_t lastInternal = -1;
    std::int32_t abView = -1;
    if (!FindTitled(attributes, "LastVSTParam", lastVST) || !FindTitled(attributes, "LastInternalParam", lastInternal)
        || !FindTitled(attributes, "ABView", abView))
        CORVELL_THROW("[AB Comparison] last VST, last Internal, AB View, and preset loading params must be defined.");

    DeclarativeUI::IParameterControllerGenerator& generator = creation.mBuilder;
    std::vector<std::int32_t> ids;
    // Builds a temporary controller only to read its flags. An id is kept if the controller
    // exists, has state flags and is not marked as excluded.
    const auto consider = [&](std::int32_t id) {
        const std::unique_ptr<DeclarativeUI::IParameterController> probe =
            generator.CreateParameterController(id, nullptr, nullptr);
        if (probe && probe->HasStateFlags() && !probe->HasExclusionFlag())
            ids.push_back(id);
    };
    // The ends are cut to the parameters there are: a last id of INT32_MAX, or a last internal
    // id of -2 (2^31 ids), would have the build probe ids for ever.
    const std::optional<DeclarativeUI::ParameterCounts> counts = generator.GetParameterCounts();
    // The 64-bit counter can step past INT32_MAX without overflowing. With a last id of 40 and 30
    // host parameters the loop ends at 29; a last id of -1 gives no pass.
    std::int64_t lastHostId = lastVST;
    if (counts)
        lastHostId = std::min<std::int64_t>(lastHostId, static_cast<std::int64_t>(counts->mHost) - 1);
    for (std::int64_t id = 0; id <= lastHostId; ++id)
        consider(static_cast<std::int32_t>(id));
    // -1 is the id of an unresolved name: no internal parameter is compared then.
    if (lastInternal != -1)
    {
        std::uint64_t lastInternalId = static_cast<std::uint32_t>(lastInternal);
        // With 3 internal parameters the end is 0x80000002. With none it is 0x7FFFFFFF, below the
        // first id, so the loop does not run.
        if (counts)
            lastInternalId = std::min<std::uint64_t>(lastInternalId, std::uint64_t { kFirstInternalId } + counts->mInternal - 1);
        for (std::uint64_t id = kFirstInternalId; id <= lastInternalId; ++id)
            consider(static_cast<std::int32_t>(static_cast<std::uint32_t>(id)));
    }
    // Must stay the last entry: the constructor and FlipABView both find the ABView parameter by
    // that position.
    ids.push_back(abView);
    return std::make_unique<ABComparison>(creation.mTitle, &generator, ids);
}

ABComparison::ABComparison(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds)
    : IViewControlled(generator, paramIds, nullptr),
      ISmartComponentListener(name),
      mAlive(std::make_shared<ABComparison*>(this))
{
    RegisterSignal<void(int)>("StartSwitchingStates", &mStartSwitchingStates);
    RegisterSlot<void()>("SwitchStates", [this] { SwitchStates(); });
    RegisterSlot<void()>("DuplicateState", [this] { DuplicateState(); });
    if (paramIds.empty())
        return;
    mABViewParamId = paramIds.back();
    // Stops before the ABView entry. Both maps of a pair get the same keys here, which the swaps
    // in SwitchStates rely on.
    for (std::size_t k = 0; k + 1 < paramIds.size(); ++k)
    {
        const std::int32_t id = paramIds[k];
        const DeclarativeUI::IParameterController& controller = GetParameterControllerAt(static_cast<std::int32_t>(k));
        if (IsDataParameter(controller))
        {
            // A negative length would turn into a huge size in the cast, so it is raised to 0
            // first.
            const auto size = static_cast<std::size_t>(std::max(controller.GetMaxTextLength(), 0));
            mCurrentData[id].assign(size, 0);
            mOtherData[id].assign(size, 0);
        }
        else
        {
            mCurrentValues[id] = 0.0f;
            mOtherValues[id] = controller.GetDefaultValue();
        }
    }
}

ABComparison::~ABComparison()
{
    EndSlotLifetime();
    mAlive.reset();
}

DeclarativeUI::IParameterController& ABComparison::Controller(std::int32_t paramId) const
{
    return GetParameterControllerAt(GetParamIdxFromId(paramId));
}

IUndoSystem* ABComparison::GetUndoSystem() const
{
    IPresetManager* presets = GetGenerator() != nullptr ? GetGenerator()->GetPresetManager() : nullptr;
    return presets != nullptr ? presets->GetUndoSystem() : nullptr;
}

std::vector<std::uint8_t> ABComparison::ReadData(std::int32_t paramId) const
{
    const DeclarativeUI::IParameterController& controller = Controller(paramId);
    std::vector<std::uint8_t> bytes;
    if (const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&controller))
        bytes = data->GetValueBytes();
    // The size comes from the block already in the map, so at() throws for an id that is not a
    // data parameter. A 2-byte value in a 4-byte block gets two zeros.
    bytes.resize(mCurrentData.at(paramId).size(), 0);
    return bytes;
}

void ABComparison::UpdateViewFromModel(std::int32_t paramId)
{
    // While SwitchStates writes, updates must not touch the heard maps: they would replace the old
    // values before these are swapped into the stored state.
    if (mSwitching)
        return;
    if (const auto value = mCurrentValues.find(paramId); value != mCurrentValues.end())
        value->second = Controller(paramId).GetValue();
    else if (mCurrentData.contains(paramId))
        mCurrentData[paramId] = ReadData(paramId);
}

void ABComparison::onAllGUILoaded()
{
    for (auto& [id, value] : mCurrentValues)
        UpdateViewFromModel(id);
    for (auto& [id, data] : mCurrentData)
        UpdateViewFromModel(id);
    DuplicateState();
}

void ABComparison::FlipABView()
{
    if (mABViewParamId == -1)
        return;
    // Run from the undo history: an ABView id the model lacks is skipped, not thrown.
    const auto& bound = GetBoundParameters();
    if (bound.empty() || !bound.back().mController)
        return;
    DeclarativeUI::IParameterController& view = *bound.back().mController;
    view.SetValue(1.0f - view.GetValue(), false);
}

void ABComparison::SwitchStates()
{
    IUndoSystem* undo = GetUndoSystem();
    bool recordingOff = false;
    // A replayed step calls this method again; IsApplying() keeps it from recording a further
    // entry.
    if (undo != nullptr && undo->IsEnabled() && !undo->IsApplying())
    {
        const std::weak_ptr<ABComparison*> alive = mAlive;
        // Switching twice restores the start, so one step serves as both undo and redo. Only the
        // replay flips the ABView parameter from here.
        const auto step = [alive] {
            if (const auto self = alive.lock())
            {
                (*self)->SwitchStates();
                (*self)->FlipABView();
            }
            return true;
        };
        undo->AddLambdaChange(step, step, "Switch A / B");
        // The writes below belong to the one entry just recorded.
        undo->SetEnabled(false);
        // Recording is turned on again only if this call turned it off.
        recordingOff = true;
    }

    mStartSwitchingStates(1);
    mSwitching = true;
    // Equal values are not written. With 0.2 heard and 0.7 stored, 0.7 goes to the controller, and
    // the swap leaves 0.7 heard and 0.2 stored.
    for (const auto& [id, other] : mOtherValues)
        if (other != mCurrentValues[id])
            Controller(id).SetValue(other, false);
    std::swap(mCurrentValues, mOtherValues);
    for (auto& [id, other] : mOtherData)
    {
        // The block is written before the swap, as `other` holds the previously heard bytes
        // afterwards.
        SetParamData(id, other.data(), other.size(), false);
        std::swap(other, mCurrentData[id]);
    }
    mSwitching = false;
    mStartSwitchingStates(0);

    if (recordingOff)
        undo->SetEnabled(true);
}

void ABComparison::DuplicateState()
{
    IUndoSystem* undo = GetUndoSystem();
    if (undo != nullptr && !undo->IsApplying())
    {
        const std::weak_ptr<ABComparison*> alive = mAlive;
        // Takes copies of the stored state before it is overwritten below. The heard state needs
        // none, since duplicating leaves it unchanged.
        auto restore = [alive, values = mOtherValues, data = mOtherData] {
            if (const auto self = alive.lock())
            {
                (*self)->mOtherValues = values;
                (*self)->mOtherData = data;
            }
            return true;
        };
        auto redo = [alive] {
            if (const auto self = alive.lock())
                (*self)->DuplicateState();
            return true;
        };
        undo->AddLambdaChange(redo, restore, "Duplicate A / B");
    }
    mOtherValues = mCurrentValues;
    mOtherData = mCurrentData;
}

} // namespace Corvell::JuceCorvellLib
