/*
 * Runs a patch bay in which each input jack stands for one discrete parameter, whose index names
 * the connected output. Create builds the manager and then its sub-menus; once the children exist,
 * UpdateAfterChildrenLoading binds the jacks and starts the timer. Drags, menu choices and hidden
 * jacks all end in WriteInput, while UpdateCable draws a cable from the parameter's value.
 * Parameters, inputs and cables share one position, whereas outputs are stored by discrete index.
 * The timer feeds the pointer into the physics record that the cables share and steps them.
 */
#include "jucecorvelllib/src/widgets/routing/CableManager.h"

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/widgets/displays/HighlightOverlay.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"
#include "jucecorvelllib/src/widgets/routing/CableInput.h"
#include "jucecorvelllib/src/widgets/routing/CableManagerNames.h"
#include "jucecorvelllib/src/widgets/routing/CableOutput.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{

/** The entry at `index` counted across every sub-menu in order; null when out of range. */
CableSubMenuEntry* EntryAcross(std::vector<CableSubMenu>& menus, std::int32_t index)
{
    if (index < 0)
        return nullptr;
    std::size_t rest = static_cast<std::size_t>(index);
    // With sub-menus of 3 and 2 entries, index 4 passes the first menu as 4 - 3 = 1 and lands on
    // the second entry of the second. Comparing before subtracting keeps the unsigned rest from
    // wrapping.
    for (CableSubMenu& menu : menus)
    {
        if (rest < menu.mEntries.size())
            return &menu.mEntries[rest];
        rest -= menu.mEntries.size();
    }
    return nullptr;
}

// Here the index counts whole sub-menus, not entries. An index out of range is ignored.
void SetSubMenuEnabled(std::vector<CableSubMenu>& menus, std::int32_t index, bool enabled)
{
    if (index >= 0 && static_cast<std::size_t>(index) < menus.size())
        menus[static_cast<std::size_t>(index)].mEnabled = enabled;
}

namespace N = CableManagerNames;

/** The number a physics attribute holds. The whole text must be the number, so that a
    decimal comma fails instead of cutting the value short. */
template <typename T>
T ParseWhole(const std::string& component, std::string_view name, const std::string& text)
{
    constexpr const char* kKind = std::is_same_v<T, float> ? "stof" : "stoi";
    const std::string where = component + ": " + std::string(name) + " \"" + text + "\": ";
    std::size_t used = 0;
    T value {};
    try
    {
        if constexpr (std::is_same_v<T, float>)
            value = std::stof(text, &used);
        else
            value = std::stoi(text, &used);
    }
    catch (const std::out_of_range&)
    {
        throw std::out_of_range(where + kKind + " argument out of range");
    }
    catch (const std::invalid_argument&)
    {
        // A count of zero sends text that is no number into the check below, so it fails with the
        // same message as a number followed by other characters. With a decimal point as
        // separator, "0,5" stops after one character and is refused because of the comma.
        used = 0;
    }
    // Infinite or undefined constants would carry the cables off the screen.
    if (used == 0 || text.find_first_not_of(" \t", used) != std::string::npos || !std::isfinite(static_cast<double>(value)))
        throw std::invalid_argument(where + "invalid " + kKind + " argument");
    return value;
}

/** The physics record of the node: the defaults, overwritten by each attribute given. */
CablePhysics ReadPhysics(const XmlNode& element, const std::string& title)
{
    // Both lookups pass no style, so physics values come from the node itself and a predefined
    // style has no influence on them.
    CablePhysics physics;
    // Each table row pairs an attribute name with a member of the record, so a new row is enough
    // to make another double readable. The text goes through float first: "0.1" is stored as about
    // 0.1000000015.
    for (const N::PhysicsAttribute& attribute : N::kPhysicsAttributes)
        if (const XmlAttribute* found = FindAttributeNode(attribute.mName, &element, nullptr))
            physics.*attribute.mField = static_cast<double>(
                ParseWhole<float>(title, attribute.mName, std::string(XMLUtilsInternal::ValueOf(found))));
    if (const XmlAttribute* found = FindAttributeNode(N::kFingerActive, &element, nullptr))
        physics.mFingerActive =
            ParseWhole<int>(title, N::kFingerActive, std::string(XMLUtilsInternal::ValueOf(found))) != 0;
    return physics;
}

} // namespace

std::unique_ptr<CableManager> CableManager::Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    constexpr int kMax = std::numeric_limits<int>::max();
    const int nbInputs = GetRequiredAttribute<int>(N::kNbInputs, &element, nullptr, shared.mNumericConstants, title, kMax);
    const int nbOutputs = GetRequiredAttribute<int>(N::kNbOutputs, &element, nullptr, shared.mNumericConstants, title, kMax);
    const int noneIndex = GetRequiredAttribute<int>(N::kNoneIndex, &element, nullptr, shared.mNumericConstants, title, kMax);
    // The manager has to exist before its sub-menus are read, since their entries are checked
    // against its parameters.
    auto manager = std::make_unique<CableManager>(title, parameters.mGenerator, parameters.mIds, nbInputs, nbOutputs,
                                                  noneIndex, ReadPhysics(element, title));
    // Input sub-menus are added first, then output ones, each in the order of the nodes. That
    // order fixes the indexes the enabling slots use.
    for (const bool inputs : {true, false})
    {
        const std::string tag(inputs ? N::kInputSubMenu : N::kOutputSubMenu);
        for (const XmlNode* child = element.first_node(tag.c_str()); child != nullptr;
             child = child->next_sibling(tag.c_str()))
        {
            const XmlAttribute* menuTitle = FindAttributeNode(N::kSubMenuTitle, child, style);
            const XmlAttribute* order = FindAttributeNode(N::kDisplayOrder, child, style);
            // A sub-menu lacking its title or its order is skipped and takes up no index, so those
            // after it move down by one.
            if (menuTitle == nullptr || order == nullptr)
                continue;
            if (inputs)
                manager->AddInputSubMenu(std::string(XMLUtilsInternal::ValueOf(menuTitle)),
                                         std::string(XMLUtilsInternal::ValueOf(order)));
            else
                manager->AddOutputSubMenu(std::string(XMLUtilsInternal::ValueOf(menuTitle)),
                                          std::string(XMLUtilsInternal::ValueOf(order)));
        }
    }
    return manager;
}

// The cables hold mPhysics by reference, so the record must be initialised before the dragged
// cable, whose constructor already reads the mass from it.
CableManager::CableManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, std::int32_t nbInputs, std::int32_t nbOutputs,
                           std::int32_t noneIndex, const CablePhysics& physics)
    : SmartComponent(name),
      ISmartComponentListener(name + "_Listener"),
      IViewControlled(generator, paramIds, this),
      mNbInputs(nbInputs),
      mNbOutputs(nbOutputs),
      mNoneIndex(noneIndex),
      mDragOutputIndex(noneIndex),
      mPhysics(physics),
      mDraggedCable(std::make_unique<Cable>(std::string(N::kDraggedCable), 0.0, 0.0, 0.0, 0.0, mPhysics))
{
    // One parameter per input is the rule the rest relies on: the same position is used for
    // mParamIds, mInputs and mCables.
    if (nbInputs < 0 || static_cast<std::size_t>(nbInputs) != paramIds.size())
        CORVELL_THROW(std::string(N::kCountMismatch));
    mParamIds = paramIds;
    for (std::int32_t id : mParamIds)
        CheckParamIsDiscrete(id);
    // addChildComponent leaves the style invisible, so the dragged cable stays hidden until
    // StartDrag shows it.
    addChildComponent(mDraggedCable->GetStyle());
    // A pressed cable skips the fade under the pointer. The timer later sets this flag again from
    // the mouse buttons.
    mDraggedCable->SetPressed(true);

    // The slots carry two integers, so the flag arrives as a number and any value but 0 enables.
    // The stored function captures this, which ties it to the manager's lifetime.
    const auto registerFlagSlot = [this](std::string_view slotName, void (CableManager::*setter)(std::int32_t, bool)) {
        RegisterSlot<void(int, int)>(slotName, std::function<void(int, int)>([this, setter](int index, int enabled) {
                                         (this->*setter)(index, enabled != 0);
                                     }));
    };
    registerFlagSlot(N::kSetInputMenuItemEnabledSlot, &CableManager::SetInputMenuItemEnabled);
    registerFlagSlot(N::kSetInputSubMenuEnabledSlot, &CableManager::SetInputSubMenuEnabled);
    registerFlagSlot(N::kSetOutputMenuItemEnabledSlot, &CableManager::SetOutputMenuItemEnabled);
    registerFlagSlot(N::kSetOutputSubMenuEnabledSlot, &CableManager::SetOutputSubMenuEnabled);
}

CableManager::~CableManager()
{
    // The slots come first because their functions call into this object, and the timer next, so
    // that no tick reaches cables that are being detached.
    EndSlotLifetime();
    stopTimer();
    // An editor closed in the middle of a drag would leave the history inside the drag's
    // transaction, swallowing every later change into it.
    CloseTransaction();
    // The styles are children of this component but belong to the cables. Members are destroyed
    // before the base component, so the styles are detached while both sides still exist.
    for (const auto& cable : mCables)
        if (cable != nullptr)
            removeChildComponent(&cable->GetStyle());
    removeChildComponent(&mDraggedCable->GetStyle());
}

// The first parameter stands for all of them here: its value count is taken as the number of
// possible connections. Without parameters there is none.
std::int32_t CableManager::FirstParamValueCount() const
{
    return mParamIds.empty() ? 0 : GetParameterControllerAt(0).GetNbDiscreteValues();
}

// Splits a text such as "2_0_1" into 2, 0, 1 and keeps the order. Only the number of parts is
// limited here; each caller checks the values against its own range.
std::vector<std::int32_t> CableManager::ParseDisplayOrder(const std::string& displayOrder, std::size_t maxParts,
                                                          const char* source) const
{
    const std::string prefix = "display-order " + displayOrder + " attribute on component " + getName().toStdString();
    std::vector<std::string> parts;
    SplitString(displayOrder, parts, "_");
    if (parts.size() > maxParts)
        throw CException(prefix + " not well formed (idxVstX_idxVstY_...)", source, __LINE__);
    std::vector<std::int32_t> values;
    for (const std::string& part : parts)
    {
        // The standard conversion: a part that is no number fails; a value beyond 32 bits is
        // out of order anyway.
        long long value = 0;
        try
        {
            value = std::stoll(part, nullptr, 10);
        }
        catch (const std::invalid_argument&)
        {
            throw std::invalid_argument(prefix + ": invalid stoi argument");
        }
        catch (const std::out_of_range&)
        {
            // Only the sign matters for a number too long to hold: it becomes the smallest or the
            // largest value, and both callers refuse either one.
            value = part.find('-') != std::string::npos ? std::numeric_limits<long long>::min()
                                                        : std::numeric_limits<long long>::max();
        }
        // Clamping must come before the narrowing: 4294967296 would otherwise turn into 0 and pass
        // as a valid index, while clamped it becomes 2147483647 and is refused.
        values.push_back(static_cast<std::int32_t>(
            std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
    }
    return values;
}

void CableManager::AddInputSubMenu(const std::string& title, const std::string& displayOrder)
{
    // The sub-menu readers' errors name the function, not the file.
    constexpr const char* kSource = "Corvell::JuceCorvellLib::CableManager::AddInputSubMenu";
    const std::int32_t valueCount = FirstParamValueCount();
    const std::vector<std::int32_t> values =
        ParseDisplayOrder(displayOrder, static_cast<std::size_t>(std::max(valueCount, 0)), kSource);
    CableSubMenu menu {title, {}, true};
    for (std::int32_t value : values)
    {
        // An entry is a position in the parameter list, not a parameter id: with four parameters,
        // 0 to 3 are accepted.
        if (value < 0 || static_cast<std::size_t>(value) >= mParamIds.size())
            throw CException("display-order " + displayOrder + " attribute on component " + getName().toStdString()
                                 + " out of order for indexParam " + std::to_string(value),
                             kSource, __LINE__);
        menu.mEntries.push_back({value, true});
    }
    // The menu is stored only after all its entries have passed, so a throw leaves the existing
    // sub-menus and their indexes as they were.
    mInputSubMenus.push_back(std::move(menu));
}

void CableManager::AddOutputSubMenu(const std::string& title, const std::string& displayOrder)
{
    constexpr const char* kSource = "Corvell::JuceCorvellLib::CableManager::AddOutputSubMenu";
    const std::int32_t valueCount = FirstParamValueCount();
    const std::vector<std::int32_t> values = ParseDisplayOrder(displayOrder, mParamIds.size(), kSource);
    const std::string prefix = "display-order " + displayOrder + " attribute on component " + getName().toStdString();
    CableSubMenu menu {title, {}, true};
    for (std::size_t position = 0; position < values.size(); ++position)
    {
        const std::int32_t value = values[position];
        // Here an entry is a discrete index of the first parameter, so the range is its value
        // count and not the number of parameters.
        if (value < 0 || value >= valueCount)
            throw CException(prefix + " out of order for indexParam " + std::to_string(value), kSource, __LINE__);
        // Limits the length as well as the values. With three values and at least four parameters,
        // "0_1_2_0" passes the value check throughout but fails at position 3. Repeats within the
        // length, such as "0_0", are accepted.
        if (position >= static_cast<std::size_t>(valueCount))
            throw CException(prefix + " out of order for indexDisplay " + std::to_string(position), kSource, __LINE__);
        menu.mEntries.push_back({value, true});
    }
    mOutputSubMenus.push_back(std::move(menu));
}

// The input entries appear in the menu of an output jack. That menu is built anew each time it
// opens, so a change shows at the next opening. The index runs on across the sub-menus.
void CableManager::SetInputMenuItemEnabled(std::int32_t index, bool enabled)
{
    if (CableSubMenuEntry* entry = EntryAcross(mInputSubMenus, index))
        entry->mEnabled = enabled;
}

void CableManager::SetInputSubMenuEnabled(std::int32_t index, bool enabled)
{
    SetSubMenuEnabled(mInputSubMenus, index, enabled);
}

// The counterpart for the entries listed in an input jack's menu, with the same running index.
void CableManager::SetOutputMenuItemEnabled(std::int32_t index, bool enabled)
{
    if (CableSubMenuEntry* entry = EntryAcross(mOutputSubMenus, index))
        entry->mEnabled = enabled;
}

void CableManager::SetOutputSubMenuEnabled(std::int32_t index, bool enabled)
{
    SetSubMenuEnabled(mOutputSubMenus, index, enabled);
}

const DeclarativeUI::AttributesTable& CableManager::GetAttributesTable() const
{
    using DeclarativeUI::AttributeEntry;
    using DeclarativeUI::AttributesHolder;
    using DeclarativeUI::AttributeValue;
    // The table is built once, by the first manager that asks, and is then shared. The captured
    // this serves only that one call to the base class; the getters and setters must work on the
    // holder they are given, or they would read and change the first manager.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName(std::string(N::kTag));
        t.AddField<&CableManager::mNbInputs>(N::kNbInputs, 0, DeclarativeUI::kAttributeReadOnly);
        t.AddField<&CableManager::mNbOutputs>(N::kNbOutputs, 0, DeclarativeUI::kAttributeReadOnly);
        t.AddField<&CableManager::mNoneIndex>(N::kNoneIndex, 0, DeclarativeUI::kAttributeReadOnly);
        // The defaults come from a fresh record, the same starting point ReadPhysics uses, so the
        // two cannot drift apart.
        const CablePhysics defaults;
        for (const N::PhysicsAttribute& attribute : N::kPhysicsAttributes)
        {
            AttributeEntry& entry = t.Add(attribute.mName);
            entry = AttributeEntry {};
            entry.type = DeclarativeUI::AttributeType::Double;
            entry.defaultValue = defaults.*attribute.mField;
            // The member pointer is captured by value, which gives each entry its own field. The
            // reference cast throws std::bad_cast if the holder is not a CableManager.
            entry.getter = [field = attribute.mField](const AttributesHolder& holder) {
                return AttributeValue(dynamic_cast<const CableManager&>(holder).mPhysics.*field);
            };
            // Writes straight into the record, so what UpdateVelocity reads from it acts from the
            // next step on. The mass is different: SetEndPoints copies it into the points, so a
            // changed mass waits until a cable is laid out again.
            entry.setter = [field = attribute.mField](AttributesHolder& holder, const AttributeValue& value) {
                dynamic_cast<CableManager&>(holder).mPhysics.*field =
                    DeclarativeUI::AttributeDetail::Convert<double>(value);
            };
        }
        AttributeEntry& finger = t.Add(N::kFingerActive);
        finger = AttributeEntry {};
        finger.type = DeclarativeUI::AttributeType::Bool;
        finger.defaultValue = defaults.mFingerActive;
        finger.getter = [](const AttributesHolder& holder) {
            return AttributeValue(dynamic_cast<const CableManager&>(holder).mPhysics.mFingerActive);
        };
        finger.setter = [](AttributesHolder& holder, const AttributeValue& value) {
            dynamic_cast<CableManager&>(holder).mPhysics.mFingerActive =
                DeclarativeUI::AttributeDetail::Convert<bool>(value);
        };
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------------------------
// Jacks and cables

const Cable* CableManager::GetCable(std::int32_t index) const
{
    // Null also comes back for a position in range whose slot holds no cable. The pointer is
    // borrowed and ends with the next BindInputs, which rebuilds the cables.
    if (index < 0 || static_cast<std::size_t>(index) >= mCables.size())
        return nullptr;
    return mCables[static_cast<std::size_t>(index)].get();
}

// The position of a name in this list is the discrete index that connects an input to that output;
// BindOutputs relies on it to place the jacks.
std::vector<std::string> CableManager::OutputTargets() const
{
    return mParamIds.empty() ? std::vector<std::string> {} : GetParameterControllerAt(0).GetItemList();
}

void CableManager::UpdateAfterChildrenLoading()
{
    startTimer(kTimerMs);
    BindInputs();
    // BindInputs brings each new cable to the front, so the dragged one can be raised above them
    // only afterwards. The false leaves the keyboard focus alone.
    mDraggedCable->GetStyle().toFront(false);
    BindOutputs();
    SetJackBorders(false, false);
    // Comes last because it lays out the cables, which needs the jacks of both sides in their
    // slots.
    UpdateChildrenBounds();
}

void CableManager::BindInputs()
{
    const std::string name = getName().toStdString();
    // Detaches the old styles before clear destroys their cables, so that the children can be
    // loaded more than once.
    for (const auto& cable : mCables)
        if (cable != nullptr)
            removeChildComponent(&cable->GetStyle());
    mInputs.assign(static_cast<std::size_t>(mNbInputs), nullptr);
    // Clearing first matters: resize alone would keep the old cables in their slots.
    mCables.clear();
    mCables.resize(static_cast<std::size_t>(mNbInputs));
    // The jack names count from 1, whereas the slots count from 0 and follow the parameter list
    // instead.
    for (std::int32_t i = 1; i <= mNbInputs; ++i)
    {
        const std::string jackName = name + std::string(N::kInputJack) + std::to_string(i);
        auto* jack = dynamic_cast<CableInput*>(FindChildComponent(jackName, true));
        if (jack == nullptr)
            CORVELL_THROW(std::string(N::kInputNotFound) + jackName);
        const auto found = std::find(mParamIds.begin(), mParamIds.end(), jack->GetParamId());
        if (found == mParamIds.end())
            CORVELL_THROW("Cable Manager - Param id for cable input: " + jackName
                          + " not found in the cable manager param list");
        // The parameter decides the slot, not the jack's number: with ids 10, 11, 12, a first jack
        // bound to 12 goes into slot 2.
        const auto position = static_cast<std::size_t>(found - mParamIds.begin());
        mInputs[position] = jack;
        jack->AddListener(this);
        const juce::Point<int> at = jack->getPosition();
        // Two jacks may name the same parameter. The later one takes the slot, and the earlier
        // one's cable is detached before it is replaced.
        if (mCables[position] != nullptr)
            removeChildComponent(&mCables[position]->GetStyle());
        // The cable starts with no length at the jack's position and stays invisible; UpdateCable
        // gives it its real ends once the outputs are known.
        mCables[position] = std::make_unique<Cable>(std::string(N::kCable) + std::to_string(i), at.x, at.y, at.x,
                                                    at.y, mPhysics);
        addChildComponent(mCables[position]->GetStyle());
        mCables[position]->GetStyle().toFront(false);
    }
}

void CableManager::BindOutputs()
{
    const std::string name = getName().toStdString();
    const std::vector<std::string> targets = OutputTargets();
    // The slots are sized once every jack is found: "nb-outputs" comes from the file, and
    // only as many slots as there are jacks can be filled.
    std::vector<std::pair<std::size_t, CableOutput*>> found;
    for (std::int32_t j = 1; j <= mNbOutputs; ++j)
    {
        const std::string jackName = name + std::string(N::kOutputJack) + std::to_string(j);
        auto* jack = dynamic_cast<CableOutput*>(FindChildComponent(jackName, true));
        if (jack == nullptr)
            CORVELL_THROW(std::string(N::kOutputNotFound) + jackName);
        const auto target = std::find(targets.begin(), targets.end(), jack->GetOutTarget());
        if (target == targets.end())
            CORVELL_THROW("Cable Manager - Target : " + jack->GetOutTarget() + ", for cable ouput: " + jackName
                          + " not found in the cable manager out target list");
        // The slot equals the discrete index of the target. With the targets None, A, B, a jack
        // for B takes slot 2, which needs at least three output slots; with two it is logged and
        // left out.
        const auto position = static_cast<std::size_t>(target - targets.begin());
        // A target listed past the output slots has no slot to sit in.
        if (position >= static_cast<std::size_t>(mNbOutputs))
        {
            CLog::Log("gui", kLogError, "Cable Manager - Target : ", jack->GetOutTarget(), ", for cable ouput: ",
                      jackName, " is past the ", mNbOutputs, " outputs: ignored");
            continue;
        }
        found.emplace_back(position, jack);
    }
    mOutputs.assign(static_cast<std::size_t>(std::max(mNbOutputs, 0)), nullptr);
    // The slots and listeners are touched only when no jack can fail any more, so an error above
    // leaves the previous outputs in place. If two jacks share a target, the later one keeps the
    // slot.
    for (const auto& [position, jack] : found)
    {
        mOutputs[position] = jack;
        jack->AddListener(this);
    }
}

// The borders mark the side on which a drag may be dropped; two false flags clear them. A jack
// that has been deleted reads as null and is passed over.
void CableManager::SetJackBorders(bool inputs, bool outputs)
{
    for (const auto& input : mInputs)
        if (input != nullptr)
        {
            input->SetBorder(inputs);
            input->repaint();
        }
    for (const auto& output : mOutputs)
        if (output != nullptr)
        {
            output->SetBorder(outputs);
            output->repaint();
        }
}

void CableManager::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // Bounds may be set before the jacks are bound, and then there is no width to take over.
    if (mInputs.empty() || mInputs.front() == nullptr)
        return;
    // The first input jack sets the thickness for all cables, including the dragged one.
    const int thickness = mInputs.front()->getWidth();
    for (const auto& cable : mCables)
        if (cable != nullptr)
            cable->GetStyle().SetWidth(thickness);
    mDraggedCable->GetStyle().SetWidth(thickness);
    // The jacks may have moved, so each cable is laid out afresh, which also discards the motion
    // it had.
    for (std::int32_t i = 0; i < mNbInputs; ++i)
        UpdateCable(i);
}

void CableManager::UpdateViewFromModel(std::int32_t paramId)
{
    // Until the jacks are bound there are no cables to draw, and UpdateChildrenBounds draws the
    // current values once they are.
    if (mCables.empty())
        return;
    // The search goes on after a match, so an id listed twice updates both cables.
    for (std::size_t i = 0; i < mParamIds.size(); ++i)
        if (mParamIds[i] == paramId)
            UpdateCable(static_cast<std::int32_t>(i));
}

std::int32_t CableManager::ValueIndexOf(std::int32_t input) const
{
    return GetParameterControllerAt(input).GetDiscreteIndex();
}

CableOutput* CableManager::OutputAt(std::int32_t index) const
{
    // The none index is a threshold: it and everything below it mean unconnected. With a none
    // index of 0, index 0 gives null and index 1 gives slot 1.
    if (index <= mNoneIndex || index < 0 || static_cast<std::size_t>(index) >= mOutputs.size())
        return nullptr;
    return mOutputs[static_cast<std::size_t>(index)].getComponent();
}

void CableManager::UpdateCable(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mCables.size() || mCables[static_cast<std::size_t>(index)] == nullptr)
        return;
    Cable& cable = *mCables[static_cast<std::size_t>(index)];
    CableInput* input = mInputs[static_cast<std::size_t>(index)].getComponent();
    // A value without an output jack (past the outputs, or a slot no jack took) draws nothing.
    CableOutput* output = OutputAt(ValueIndexOf(index));
    if (input == nullptr || output == nullptr || !input->isVisible() || !output->isVisible())
    {
        cable.GetStyle().setVisible(false);
        return;
    }
    // The colour belongs to the output, so all cables leaving one output look the same.
    cable.GetStyle().SetColour(output->GetCableColour());
    const juce::Point<int> from = CentreOf(*input);
    const juce::Point<int> to = CentreOf(*output);
    // Resets the chain to a straight line at rest; the timer's steps then let it hang. Each call
    // therefore restarts the motion of this cable.
    cable.SetEndPoints(from.x, from.y, to.x, to.y);
    cable.UpdatePath();
    cable.GetStyle().setVisible(true);
}

juce::Point<int> CableManager::CentreOf(const juce::Component& jack) const
{
    // Going through screen positions gives the place relative to this component even for a jack
    // nested in other containers. The halves are whole numbers: a jack 13 wide has its centre at
    // 6.
    return jack.getScreenPosition() - getScreenPosition() + juce::Point<int>(jack.getWidth() / 2, jack.getHeight() / 2);
}

juce::Point<int> CableManager::PointerOf(const juce::MouseEvent& event) const
{
    return event.getScreenPosition() - getScreenPosition();
}

std::int32_t CableManager::InputIndexOf(const juce::Component* component) const
{
    // Null must be refused before the search: a slot whose jack is gone also reads as null and
    // would count as a match.
    if (component == nullptr)
        return -1;
    for (std::size_t i = 0; i < mInputs.size(); ++i)
        if (mInputs[i].getComponent() == component)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t CableManager::OutputIndexOf(const juce::Component* component) const
{
    // As with the inputs, an empty slot would otherwise match a null component.
    if (component == nullptr)
        return -1;
    for (std::size_t j = 0; j < mOutputs.size(); ++j)
        if (mOutputs[j].getComponent() == component)
            return static_cast<std::int32_t>(j);
    return -1;
}

void CableManager::WriteInput(std::int32_t input, std::int32_t index)
{
    if (input < 0 || static_cast<std::size_t>(input) >= mParamIds.size())
        return;
    // The gesture lives until the end of the function, so the write falls inside it. All
    // connection changes go through here and thus form a complete gesture each.
    DeclarativeUI::ParamGesture gesture(GetParameterControllerAt(input));
    SetParamDiscreteIndex(mParamIds[static_cast<std::size_t>(input)], index, true);
}

// ---------------------------------------------------------------------------------------------
// Dragging

void CableManager::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    // The right button is kept for the menus, so it starts no drag.
    if (component == nullptr || event.mods.isRightButtonDown())
        return;
    const juce::Point<int> pointer = PointerOf(event);
    // Sent for each accepted drag event, before it is known whether the component is a jack, so
    // listeners also hear drags that move no cable.
    EmitSignal(std::string(N::kComponentDraggedYSignal), pointer.y);
    if (mDragState != DragState::None)
    {
        MoveDraggedEnd(pointer);
        return;
    }
    StartDrag(*component, pointer);
}

void CableManager::MoveDraggedEnd(juce::Point<int> pointer)
{
    Cable& cable = *mDraggedCable;
    const CablePoint& last = cable.GetPoint(Cable::kNbPoints - 1);
    // Truncated differences, as int(d) is: CablePixel(d - 0.5).
    const int dx = CablePixel(pointer.x - last.mX - 0.5);
    // Both differences are taken before the end moves, because last refers to the live point and
    // would already hold the new position afterwards.
    const int dy = CablePixel(pointer.y - last.mY - 0.5);
    cable.MovePoint(Cable::kNbPoints - 1, pointer.x, pointer.y);
    // The inner points follow in proportion, so the cable does not snap to the pointer.
    for (int i = 1; i < Cable::kNbPoints - 1; ++i)
    {
        // Point i takes the share i / 39 of the move, in whole pixels: for dx = 10, point 20 moves
        // by 200 / 39 = 5. A move of one pixel leaves the inner points to the springs.
        const CablePoint& point = cable.GetPoint(i);
        cable.MovePoint(i, point.mX + dx * i / (Cable::kNbPoints - 1), point.mY + dy * i / (Cable::kNbPoints - 1));
    }
    cable.UpdatePath();
}

void CableManager::StartDrag(DeclarativeUI::SmartComponent& component, juce::Point<int> pointer)
{
    Cable& cable = *mDraggedCable;
    if (const std::int32_t output = OutputIndexOf(&component); output >= 0)
    {
        // A drag from an output changes no parameter until the drop, so it needs no transaction to
        // join several writes.
        mDragState = DragState::FromOutput;
        SetJackBorders(true, false);
        cable.GetStyle().SetColour(mOutputs[static_cast<std::size_t>(output)]->GetCableColour());
        const juce::Point<int> from = CentreOf(component);
        cable.SetEndPoints(from.x, from.y, pointer.x, pointer.y);
        cable.UpdatePath();
    }
    else if (const std::int32_t input = InputIndexOf(&component); input >= 0)
    {
        // The value has to be read before WriteInput clears it below. It is kept in
        // mDragOutputIndex so that the drop can hand the connection to another input.
        const std::int32_t k = ValueIndexOf(input);
        mDragOutputIndex = k;
        CableOutput* output = OutputAt(k);
        if (output != nullptr)
            cable.GetStyle().SetColour(output->GetCableColour());
        if (k > mNoneIndex)
        {
            mDragState = DragState::FromConnectedInput;
            // A value without an output jack has no end to pick the cable up from: it
            // leaves from the input instead.
            const juce::Point<int> from = CentreOf(output != nullptr ? static_cast<juce::Component&>(*output) : component);
            cable.SetEndPoints(from.x, from.y, pointer.x, pointer.y);
            SetJackBorders(true, false);
        }
        else
        {
            // With nothing connected, the cable starts at the input itself and looks for an
            // output, so the borders light up on the other side than in the case above.
            mDragState = DragState::FromFreeInput;
            const juce::Point<int> from = CentreOf(component);
            cable.SetEndPoints(from.x, from.y, pointer.x, pointer.y);
            SetJackBorders(false, true);
        }
        // Must precede the write below: the disconnection here and the connection made on release
        // then share one transaction and can be undone together.
        OpenTransaction();
        cable.UpdatePath();
        WriteInput(input, mNoneIndex);
    }
    else
        return;
    // Reached only when a drag has begun. A component that is no jack has returned with the state
    // still at None, so the next drag event tries again.
    cable.GetStyle().setVisible(true);
}

void CableManager::OpenTransaction()
{
    if (mTransactionUndo != nullptr)
        return;
    IPresetManager* presets = GetGenerator() != nullptr ? GetGenerator()->GetPresetManager() : nullptr;
    IUndoSystem* undo = presets != nullptr ? presets->GetUndoSystem() : nullptr;
    // If someone else's transaction is running, the writes simply join it. mTransactionUndo then
    // stays null, so CloseTransaction does not end what was not begun here.
    if (undo == nullptr || undo->IsInTransaction())
        return;
    undo->BeginTransaction("", true);
    mTransactionUndo = undo;
}

void CableManager::CloseTransaction()
{
    // The pointer is cleared before the transaction ends, so a second call, from mouse up or the
    // destructor, finds nothing to close.
    if (IUndoSystem* undo = std::exchange(mTransactionUndo, nullptr))
        undo->EndTransaction(false);
}

void CableManager::onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    startTimer(kTimerMs);
    if (mDragState != DragState::None && component != nullptr)
    {
        const juce::Point<int> at = PointerOf(event);
        // The drop target is whatever lies under the pointer; the component passed in is the jack
        // on which the drag began.
        const juce::Component* found = getComponentAt(at);
        const std::int32_t foundInput = InputIndexOf(found);
        const std::int32_t foundOutput = OutputIndexOf(found);
        switch (mDragState)
        {
            case DragState::FromFreeInput:
                // Dropped anywhere but on an output, the input keeps the none index written at the
                // start of the drag.
                if (const std::int32_t pressed = InputIndexOf(component); pressed >= 0 && foundOutput >= 0)
                    WriteInput(pressed, foundOutput);
                break;
            case DragState::FromConnectedInput:
                // The remembered output goes to the input under the pointer. Dropping on the
                // original input restores its connection; dropping elsewhere leaves it
                // disconnected.
                if (foundInput >= 0)
                    WriteInput(foundInput, mDragOutputIndex);
                break;
            case DragState::FromOutput:
                // The roles are reversed here: the pressed jack supplies the value and the jack
                // under the pointer supplies the parameter that receives it.
                if (const std::int32_t pressed = OutputIndexOf(component); pressed >= 0 && foundInput >= 0)
                    WriteInput(foundInput, pressed);
                break;
            case DragState::None:
                break;
        }
    }
    // Follows the switch so that the drop's write is still inside the transaction. It runs on each
    // release, even when no drag was under way or the component is null.
    CloseTransaction();
    SetJackBorders(false, false);
    mDraggedCable->GetStyle().setVisible(false);
    mDragState = DragState::None;
}

// ---------------------------------------------------------------------------------------------
// Menus

void CableManager::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    if (component == nullptr || !event.mods.isRightButtonDown())
        return;
    if (const std::int32_t output = OutputIndexOf(component); output >= 0)
        ShowOutputMenu(output, *component);
    else if (const std::int32_t input = InputIndexOf(component); input >= 0)
        ShowInputMenu(input, *mInputs[static_cast<std::size_t>(input)]);
}

void CableManager::ShowOutputMenu(std::int32_t output, juce::Component& jack)
{
    const std::vector<std::string> targets = OutputTargets();
    juce::PopupMenu menu;
    // An output slot beyond the item list has no name, so its header stays empty.
    menu.addSectionHeader(static_cast<std::size_t>(output) < targets.size()
                              ? juce::String::fromUTF8(targets[static_cast<std::size_t>(output)].c_str())
                              : juce::String());
    for (const CableSubMenu& subMenu : mInputSubMenus)
    {
        // The item ids are shifted by kFirstEntryItem, since JUCE reports 0 for a dismissed menu
        // and entry 0 must stay distinct from that and from the fixed commands. OnOutputMenuChoice
        // takes the shift off again.
        juce::PopupMenu items;
        for (const CableSubMenuEntry& entry : subMenu.mEntries)
            items.addItem(entry.mIndex + kFirstEntryItem,
                          juce::String::fromUTF8(GetParameterControllerAt(entry.mIndex).GetTitle().c_str()),
                          entry.mEnabled, false);
        menu.addSubMenu(juce::String::fromUTF8(subMenu.mTitle.c_str()), items, subMenu.mEnabled);
    }
    bool connected = false;
    // Stops at the first input found: one connection is enough to offer the removal.
    for (std::int32_t i = 0; i < mNbInputs && !connected; ++i)
        connected = ValueIndexOf(i) == output;
    if (connected)
    {
        menu.addSeparator();
        menu.addItem(kRemoveItem, juce::String(std::string(N::kRemoveConnections)));
    }
    // The choice may arrive after the manager has been deleted; the safe pointer then reads null
    // and the choice is dropped.
    juce::Component::SafePointer<CableManager> self(this);
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(&jack),
                                    [self, output](int item) {
                                        if (self != nullptr)
                                            self->OnOutputMenuChoice(output, item);
                                    });
}

void CableManager::OnOutputMenuChoice(std::int32_t output, int item)
{
    if (item == kRemoveItem)
    {
        // Several inputs can share one output, so all are visited and each match gets its own
        // write of the manager's none index.
        for (std::int32_t i = 0; i < mNbInputs; ++i)
            if (ValueIndexOf(i) == output)
                WriteInput(i, mNoneIndex);
    }
    else if (item >= kFirstEntryItem)
        WriteInput(item - kFirstEntryItem, output);
}

void CableManager::ShowInputMenu(std::int32_t input, CableInput& jack)
{
    const DeclarativeUI::IParameterController& parameter = GetParameterControllerAt(input);
    const std::vector<std::string>& names = parameter.GetItemList();
    const std::int32_t current = parameter.GetDiscreteIndex();
    juce::PopupMenu menu;
    menu.addSectionHeader(juce::String::fromUTF8(parameter.GetTitle().c_str()));
    for (const CableSubMenu& subMenu : mOutputSubMenus)
    {
        juce::PopupMenu items;
        bool ticked = false;
        for (const CableSubMenuEntry& entry : subMenu.mEntries)
        {
            const bool isCurrent = entry.mIndex == current;
            // Remembers whether the current connection lies in this sub-menu, so that the
            // sub-menu's own line is ticked too and the user can find it without opening each one.
            ticked = ticked || isCurrent;
            const std::string text =
                entry.mIndex >= 0 && static_cast<std::size_t>(entry.mIndex) < names.size() ? names[static_cast<std::size_t>(entry.mIndex)] : std::string();
            items.addItem(entry.mIndex + kFirstEntryItem, juce::String::fromUTF8(text.c_str()), entry.mEnabled, isCurrent);
        }
        menu.addSubMenu(juce::String::fromUTF8(subMenu.mTitle.c_str()), items, subMenu.mEnabled, nullptr, ticked);
    }
    menu.addSeparator();
    const std::int32_t jackNone = jack.GetNoneIndex();
    const std::int32_t jackBypass = jack.GetBypassIndex();
    // Compares with the jack's own none index, which may differ from the manager's and is the one
    // the removal writes.
    if (current != jackNone)
        menu.addItem(kRemoveItem, juce::String(std::string(N::kRemoveConnection)));
    // The default connection is offered only while the input is unconnected by the manager's
    // measure and the jack names one.
    if (jackBypass != -1 && current == mNoneIndex)
        menu.addItem(kBypassItem, juce::String(std::string(N::kBypassDefaultConnection)));
    juce::Component::SafePointer<CableManager> self(this);
    // The jack's two indexes are copied into the callback, so it does not depend on the jack still
    // being there.
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(&jack),
                                    [self, input, jackNone, jackBypass](int item) {
                                        if (self != nullptr)
                                            self->OnInputMenuChoice(input, jackNone, jackBypass, item);
                                    });
}

void CableManager::OnInputMenuChoice(std::int32_t input, std::int32_t jackNone, std::int32_t jackBypass, int item)
{
    // An id that fits none of the branches, such as that of a dismissed menu, must change nothing.
    // An entry id of kFirstEntryItem + 2 writes index 2.
    if (item == kRemoveItem)
        WriteInput(input, jackNone);
    else if (item == kBypassItem)
        WriteInput(input, jackBypass);
    else if (item >= kFirstEntryItem)
        WriteInput(input, item - kFirstEntryItem);
}

// ---------------------------------------------------------------------------------------------
// Hidden jacks and the simulation

void CableManager::onSmartComponentShown(DeclarativeUI::SmartComponent* component, bool shown)
{
    // The shown state is judged within the view, so a minimised window or a view without
    // a screen (a host's offscreen editor) disconnects nothing.
    if (shown || component == nullptr || IsShownInView(*component) || !IsShownInView(*this) || mParamIds.empty()
        || GetParameterControllerAt(0).IsLoadingPreset())
        return;
    // Only a jack hidden by itself gets this far, with the manager still on show and no preset
    // loading. Closing the view or loading a preset therefore keeps the connections. A hidden
    // output releases each input connected to it.
    if (const std::int32_t input = InputIndexOf(component); input >= 0)
        WriteInput(input, mNoneIndex);
    else if (const std::int32_t output = OutputIndexOf(component); output >= 0)
        for (std::int32_t i = 0; i < mNbInputs; ++i)
            if (ValueIndexOf(i) == output)
                WriteInput(i, mNoneIndex);
}

void CableManager::timerCallback()
{
    // One reading serves all cables, so they advance to the same moment.
    const std::uint32_t now = juce::Time::getMillisecondCounter();
    const bool buttonDown = juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
    // Without a window (a headless build of the view) there is no pointer to follow.
    const bool pointerKnown = mPointer != nullptr || getPeer() != nullptr;
    if (pointerKnown && (!buttonDown || (!mPhysics.mFingerActive && mDragState != DragState::None)))
    {
        // A pointer control set in mPointer takes precedence over the desktop's and also allows
        // the finger to be followed without a window.
        IPointerControl& pointer = mPointer != nullptr ? *mPointer : DesktopPointerControl();
        const juce::Point<float> screen =
            pointer.GetScreenPosition(juce::Desktop::getInstance().getMainMouseSource());
        // The cables are simulated in this component's coordinates, so the screen position must be
        // shifted before it goes into the record. While a button is held without a cable drag, the
        // last position stays.
        const juce::Point<float> local = screen - getScreenPosition().toFloat();
        mPhysics.mFingerX = std::round(local.x);
        mPhysics.mFingerY = std::round(local.y);
    }
    mDraggedCable->SetPressed(buttonDown);
    // The dragged cable is stepped even while hidden, which keeps its clock current, so a new drag
    // does not begin with a long catch-up.
    mDraggedCable->Step(now);
    mDraggedCable->UpdatePath();
    // Cables not on show are skipped to save work. On their return the elapsed time is large, but
    // Step caps it at 100 sub-steps.
    for (const auto& cable : mCables)
        if (cable != nullptr && IsShownInView(cable->GetStyle()))
        {
            cable->Step(now);
            cable->UpdatePath();
        }
}

} // namespace Corvell::JuceCorvellLib
