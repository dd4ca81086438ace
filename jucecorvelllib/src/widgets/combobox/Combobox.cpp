/*
 * Shows one value of a discrete parameter and lets the user pick another from a popup menu. Two
 * maps translate between the parameter's index and the position in the menu, with -1 for a value
 * that is not listed, so the menu can reorder, leave out or group values. Changes of the parameter
 * come in through UpdateViewFromModel, which finds the selected position; choices go out from the
 * menu or the step slots through SetValueFromDisplay, which turns the position back into a
 * parameter value. Menu item ids are the position plus one, a rule that BuildMenu and
 * HandleMenuResult must both keep. Creation sets the display order first, then the sub-menus, then
 * the disabled marks, as each step builds on the positions made before it.
 */
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiAssignable.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/combobox/ComboboxNames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = ComboboxNames;
using DeclarativeUI::IParameterController;

std::vector<std::string> Split(const std::string& text, std::string_view separators)
{
    std::vector<std::string> parts;
    SplitString(text, parts, separators);
    return parts;
}

// Text without a leading number reads as 0, and a number stops at the first other character. The
// range is left to the callers to check.
std::int32_t ParseIndex(const std::string& text)
{
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// Gives the first match, or -1 when the text is not in the list.
std::int32_t IndexOf(const std::vector<std::string>& texts, const std::string& text)
{
    const auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : static_cast<std::int32_t>(found - texts.begin());
}

// Spreads the indices evenly over 0 to 1: index 3 of 5 values gives 3 / 4 = 0.75. A list of one
// value or none gives 0, which also avoids a division by zero.
float ValueOfIndex(std::int32_t index, std::int32_t count)
{
    return count <= 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(count - 1);
}

} // namespace

// The first id is the main parameter, the one the text and the value items stand for; a second
// one, if present, is the additional parameter.
Combobox::Combobox(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   const std::vector<std::int32_t>& paramIds)
    : ComboboxView(name), IViewControlled(generator, paramIds, this)
{
    CheckParamIsDiscrete(paramIds.empty() ? -1 : paramIds.front());
    InitFromParameter();
}

Combobox::~Combobox()
{
    // Runs in the destructor's body, while the members that the slots capture through this still
    // exist.
    EndSlotLifetime();
}

// Null when no parameter is bound, so the methods that go through it check before use.
DeclarativeUI::IParameterController* Combobox::MainController() const
{
    const BoundParameters& parameters = GetBoundParameters();
    return parameters.empty() ? nullptr : parameters.front().mController.get();
}

std::int32_t Combobox::MainParamId() const
{
    const BoundParameters& parameters = GetBoundParameters();
    return parameters.empty() ? -1 : parameters.front().mParamId;
}

// Returns a list by value, so callers keep it in a local while they hold references into it.
std::vector<std::string> Combobox::GetTextArray() const
{
    const IParameterController* controller = MainController();
    return controller != nullptr ? controller->GetItemList() : std::vector<std::string> {};
}

// The marks and the order are sized to the parameter before UpdateViewFromModel looks up a
// position in them. The text is then written directly, whatever mUpdateSelectedText says.
void Combobox::InitFromParameter()
{
    mClickOnMouseDown = true;
    ResetDisabledMarks();
    ResetDisplayOrder();
    mDisplayValue = 0;
    UpdateViewFromModel(MainParamId());
    UpdateTextValue();
}

// Marks belong to menu positions, not to parameter indices. One per parameter value is enough,
// because the order never lists more positions than there are values.
void Combobox::ResetDisabledMarks()
{
    mDisabled.assign(static_cast<std::size_t>(GetValueCount()), false);
}

// Lists every value at its own index. mMainCount covers the top level of the menu, mDisplayedCount
// the sub-menus as well; with no sub-menu the two are equal.
void Combobox::ResetDisplayOrder()
{
    const std::int32_t n = GetValueCount();
    mParamToDisplay.resize(static_cast<std::size_t>(n));
    mDisplayToParam.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        mParamToDisplay[static_cast<std::size_t>(i)] = mDisplayToParam[static_cast<std::size_t>(i)] = i;
    mDisplayedCount = mMainCount = n;
}

// ---------------------------------------------------------------------------------------------
// Creation

std::unique_ptr<Combobox> Combobox::Create(const XmlNode& node, const std::string& name, MidiConfigManager* midi,
                                           DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    // Finds the id whose name in the node's list is the given word. The answer -2 means that the
    // role is not there, which keeps it apart from the -1 that MainParamId uses for no parameter.
    const auto role = [&](const std::string& word) -> std::int32_t {
        const std::int32_t at = IndexOf(parameters.mNames, word);
        return at < 0 || at >= static_cast<std::int32_t>(parameters.mIds.size()) ? -2
                                                                                  : parameters.mIds[static_cast<std::size_t>(at)];
    };
    const std::int32_t main = role(Names::kMainParam);
    // Without a main role the node names a single parameter, which is bound directly.
    if (main == -2)
    {
        auto combobox = std::make_unique<Combobox>(name, parameters.mGenerator, std::vector<std::int32_t> { parameters.mId });
        SetComboboxAttributes(*combobox, node, shared, parameters, midi, true);
        return combobox;
    }
    // The order of the ids matters: MainController takes the first one, while the menu code reads
    // the additional parameter at index 1.
    std::vector<std::int32_t> ids { main };
    const std::int32_t additional = role(Names::kAdditionalParam);
    if (additional != -2)
        ids.push_back(additional);
    auto combobox = std::make_unique<Combobox>(name, parameters.mGenerator, ids);
    if (additional != -2)
    {
        // The additional parameter becomes a ticked row that a click switches between 0 and 1,
        // hence the check against two values.
        combobox->CheckDiscreteValueCount(additional, 2);
        combobox->mHasAdditionalParameter = true;
    }
    SetComboboxAttributes(*combobox, node, shared, parameters, midi, false);
    return combobox;
}

void Combobox::SetComboboxAttributes(Combobox& combobox, const XmlNode& node, DeclarativeUI::SShared& shared,
                                     const DeclarativeUI::ParametersAttributes& parameters, MidiConfigManager* midi,
                                     bool single)
{
    // A list-mode combo box keeps its own list (main, additional) rather than the node's.
    DeclarativeUI::BindParametersAttributes(node, combobox.getName().toStdString(), shared, parameters, combobox, false);
    (void) single;
    DeclarativeUI::MidiAssignable::Init(combobox, midi, &combobox);
    GetComboboxViewAttribute(combobox, node, shared);

    const std::string name = combobox.getName().toStdString();
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto& constants = shared.mNumericConstants;
    const auto flag = [&](const std::string& attribute, bool fallback) {
        return GetBoolAttributeOrDefault(attribute, &node, style, fallback, constants);
    };
    // Tells an absent attribute from an empty one: absent gives no value, present but empty gives
    // an empty string.
    const auto text = [&](const std::string& attribute) -> std::optional<std::string> {
        if (FindAttributeNode(attribute, &node, style) == nullptr)
            return std::nullopt;
        return shared.GetOptionalStringAttribute(attribute, &node, style, "");
    };

    // Values below 1, such as the default -1, mean that no item height was asked for.
    combobox.mItemHeight = JuceCorvellLib::GetAttribute<int>(Names::kItemHeight, &node, style, -1, constants,
                                                 std::numeric_limits<int>::max());
    combobox.mHeader = flag(Names::kHeader, true);
    combobox.mUsesIcon = flag(Names::kUsesIcon, false);
    // Only the icon rows paint this colour, so it is read only when they are in use.
    if (combobox.mUsesIcon)
        if (const XmlAttribute* colour = FindAttributeNode(Names::kBgActiveColor, &node, style))
            combobox.mActiveBackground = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    if (const auto header = text(Names::kHeaderName); header && !header->empty())
        combobox.mHeaderName = *header;

    const auto order = text(Names::kDisplayOrder);
    const auto excluded = text(Names::kExcludeElements);
    // Both attributes end in SetDisplayOrder, which replaces the whole order, so the second would
    // undo the first. Being present is enough to conflict, even with empty text.
    if (order && excluded)
        CORVELL_THROW(name + ": display-order and exclude-elements are not compatible");
    if (order)
        combobox.SetDisplayOrder(*order);
    if (excluded)
        combobox.SetExcludedElements(Split(*excluded, ","));
    if (const auto renamed = text(Names::kRenamedElements))
    {
        std::map<std::string, std::string> texts;
        // The format is pairs split by semicolons, as in "Sine,Sin;Square,Sq". Here a bad pair or
        // an unknown text throws, whereas the slot that takes the same format logs it and carries
        // on.
        for (const std::string& pair : Split(*renamed, ";"))
        {
            const std::vector<std::string> pieces = Split(pair, ",");
            if (pieces.size() != 2)
                CORVELL_THROW(name + ": renamed-elements badly formatted");
            if (IndexOf(combobox.GetTextArray(), pieces[0]) < 0)
                CORVELL_THROW(name + ": renamed-elements: '" + pieces[0] + "' not found in text array.");
            texts[pieces[0]] = pieces[1];
        }
        combobox.mMainViewTexts.clear();
        combobox.AddMainViewReplacementText(texts);
    }
    // Sub-menus take the positions left over by the main order, so they are read after it. With
    // neither display-order nor exclude-elements the main menu already holds every value, and a
    // sub-menu with indices makes AddSubMenu throw.
    for (const XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        if (std::string_view(child->name(), child->name_size()) != Names::kSubmenu)
            continue;
        const std::string title = shared.GetOptionalStringAttribute(Names::kSubmenuTitle, child, nullptr, "");
        const std::string indexes = shared.GetOptionalStringAttribute(Names::kDisplayOrder, child, nullptr, "");
        // A sub-menu that lacks its title or its indices is passed over without an error.
        if (!title.empty() && !indexes.empty())
            combobox.AddSubMenu(title, indexes);
    }
    // Marks sit at menu positions: only now has every listed value its position.
    if (const auto disabled = text(Names::kDisableElements))
        combobox.SetDisabledElements(Split(*disabled, ","));
    combobox.mShowPopup = flag(Names::kShowPopup, true);
    combobox.mUpdateSelectedText = flag(Names::kUpdateSelectedText, true);
    combobox.mForceNotify = flag(Names::kForceNotifyParam, false);
    combobox.mAlignPopupRight = flag(Names::kAlignPopupRight, false);
    DeclarativeUI::ApplyParametersAttributes(combobox, combobox, shared.mParamTooltipManager, parameters);
}

// ---------------------------------------------------------------------------------------------
// Display order

void Combobox::SetDisplayOrder(const std::string& text)
{
    // Takes parameter indices in menu order, such as "2_0_1". Fewer entries than values are
    // accepted, and the values left out are then not listed.
    const std::vector<std::string> parts = Split(text, "_");
    if (static_cast<std::int32_t>(parts.size()) > GetValueCount())
        CORVELL_THROW("display-order " + text + " attribute on component " + getName().toStdString()
                      + " not well formed (idxVstX_idxVstY_...)");
    std::vector<std::int32_t> order;
    for (const std::string& part : parts)
        order.push_back(ParseIndex(part));
    SetDisplayOrder(order);
}

// Rebuilds both maps from parameter indices given in menu order. With 3 values and the order 2, 0
// the parameter-to-menu map becomes 1, -1, 0, the reverse map becomes 2, 0, -1, and two positions
// are listed. An index outside the values throws.
void Combobox::SetDisplayOrder(const std::vector<std::int32_t>& order)
{
    const std::int32_t n = GetValueCount();
    const std::string name = getName().toStdString();
    std::fill(mParamToDisplay.begin(), mParamToDisplay.end(), -1);
    std::fill(mDisplayToParam.begin(), mDisplayToParam.end(), -1);
    for (std::size_t j = 0; j < order.size(); ++j)
    {
        const std::int32_t v = order[j];
        // The cast turns a negative index into a very large one, so a single comparison rejects
        // both ends.
        if (static_cast<std::uint32_t>(v) >= static_cast<std::uint32_t>(n))
            CORVELL_THROW("display-order attribute on component " + name + " out of order for indexParam "
                          + std::to_string(v));
        if (j >= static_cast<std::size_t>(n))
            CORVELL_THROW("display-order attribute on component " + name + " out of order for indexDisplay "
                          + std::to_string(j));
        mParamToDisplay[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(j);
        mDisplayToParam[j] = v;
    }
    mDisplayedCount = mMainCount = static_cast<std::int32_t>(order.size());
    // The selected value may have moved or dropped out of the list, so its position is looked up
    // again.
    UpdateViewFromModel(MainParamId());
}

// Turns a list of texts to leave out into a display order of the remaining indices, ascending.
// Excluding B from A, B, C, D gives the order 0, 2, 3, so D moves to position 2. The texts are the
// parameter's own, not renamed ones, and an unknown one throws before the order is touched.
void Combobox::SetExcludedElements(const std::vector<std::string>& texts)
{
    const std::vector<std::string> values = GetTextArray();
    for (const std::string& text : texts)
        if (IndexOf(values, text) < 0)
            CORVELL_THROW(getName().toStdString() + ": exclude-elements: '" + text + "' not found in text array.");
    std::vector<std::int32_t> order;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (IndexOf(texts, values[i]) < 0)
            order.push_back(static_cast<std::int32_t>(i));
    SetDisplayOrder(order);
}

// Translates each text into its menu position and marks that. Values that are not listed have
// position -1 and get no mark. Marks are only added here; those already set stay.
void Combobox::SetDisabledElements(const std::vector<std::string>& texts)
{
    const std::vector<std::string> values = GetTextArray();
    for (const std::string& text : texts)
        if (IndexOf(values, text) < 0)
            CORVELL_THROW(getName().toStdString() + ": disable-elements: '" + text + "' not found in text array.");
    for (std::size_t i = 0; i < values.size() && i < mParamToDisplay.size(); ++i)
        if (const std::int32_t position = mParamToDisplay[i]; IndexOf(texts, values[i]) >= 0 && position >= 0
                                                              && static_cast<std::size_t>(position) < mDisabled.size())
            mDisabled[static_cast<std::size_t>(position)] = true;
}

// Appends the listed values after the positions in use and raises mDisplayedCount, while
// mMainCount stays. With 5 values, a main order of 0_1 and a sub-menu of 2_4, value 2 goes to
// position 2 and value 4 to position 3, leaving 4 listed positions of which 2 are on the top
// level.
void Combobox::AddSubMenu(const std::string& title, const std::string& text)
{
    const std::int32_t n = GetValueCount();
    const std::string name = getName().toStdString();
    const std::vector<std::string> parts = Split(text, "_");
    if (static_cast<std::int32_t>(parts.size()) > n)
        CORVELL_THROW("display-order " + text + " attribute on component " + name + " not well formed (idxVstX_idxVstY_...)");
    SubMenu menu { title, {}, true };
    for (const std::string& part : parts)
    {
        const std::int32_t v = ParseIndex(part);
        // mDisplayedCount is the next index to write in the menu-to-parameter map, so it has to
        // stay below the number of values.
        if (mDisplayedCount >= n)
            CORVELL_THROW("display-order " + text + " attribute on component " + name + " out of order for indexParam "
                          + std::to_string(mDisplayedCount));
        // An index outside the values would write past the map.
        if (static_cast<std::uint32_t>(v) >= static_cast<std::uint32_t>(n))
            CORVELL_THROW("display-order " + text + " attribute on component " + name + " out of order for indexParam "
                          + std::to_string(v));
        mParamToDisplay[static_cast<std::size_t>(v)] = mDisplayedCount;
        mDisplayToParam[static_cast<std::size_t>(mDisplayedCount)] = v;
        menu.mDisplayIndexes.push_back(mDisplayedCount);
        ++mDisplayedCount;
    }
    mSubMenus.push_back(std::move(menu));
}

// Keys are the parameter's own texts. The replacements show only in the closed combo box, since
// the menu takes its texts from ItemText, which does not look here. New pairs join the earlier
// ones, and an unknown key is logged and skipped.
void Combobox::AddMainViewReplacementText(const std::map<std::string, std::string>& texts)
{
    const std::vector<std::string> values = GetTextArray();
    for (const auto& [from, to] : texts)
    {
        if (IndexOf(values, from) < 0)
        {
            CLog::Log("gui", kLogError, getName().toStdString(), " received a non valid replacement text: ", from);
            continue;
        }
        mMainViewTexts[from] = to;
        UpdateTextValue();
    }
}

// A position outside the marks, including -1, counts as enabled.
bool Combobox::IsItemDisabled(std::int32_t position) const
{
    return position >= 0 && static_cast<std::size_t>(position) < mDisabled.size() && mDisabled[static_cast<std::size_t>(position)];
}

// ---------------------------------------------------------------------------------------------
// Parameter

void Combobox::UpdateViewFromModel(std::int32_t /*paramId*/)
{
    const IParameterController* controller = MainController();
    if (controller == nullptr)
        return;
    const std::int32_t n = GetValueCount();
    // The flag holds until the next call, and MenuItem ticks nothing while it is set.
    mValueCountChanged = static_cast<std::int32_t>(mParamToDisplay.size()) != n;
    if (mValueCountChanged)
    {
        // The sub-menus' display positions belonged to the former values.
        mSubMenus.clear();
        // After a change in the number of values, the menu goes back to listing all of them in
        // parameter order with no marks; the order given at creation is not applied again.
        ResetDisplayOrder();
        ResetDisabledMarks();
    }
    float v = controller->GetValue();
    // Written as a negation so that a NaN, which fails every comparison, also lands here and
    // becomes 0.
    if (!(v >= 0.0f))
    {
        CLog::Log("gui", kLogError, getName().toStdString(), ": Combobox updated to a negative value");
        v = 0.0f;
    }
    else if (v > 1.0f)
    {
        CLog::Log("gui", kLogError, getName().toStdString(), ": Combobox updated to a > 1 value");
        v = 1.0f;
    }
    // Undoes ValueOfIndex by truncation. With 5 values, index 3 is stored as 0.75, and 5 * 0.75 =
    // 3.75 gives 3 again; the top value 1 gives 5, which the clamp brings down to 4.
    const std::int32_t index = n < 1 ? 0 : std::clamp(static_cast<std::int32_t>(static_cast<float>(n) * v), 0, n - 1);
    // Becomes -1 when the current value is not listed in the menu.
    mDisplayValue = mParamToDisplay.empty() ? 0 : mParamToDisplay[static_cast<std::size_t>(index)];
    if (mUpdateSelectedText)
        UpdateTextValue();
    // Listeners get the parameter index, not the menu position, on each update, whether or not the
    // index has changed.
    if (auto* signal = GetDiscreteParameterValueChangedSignal())
        (*signal)(index);
}

// Takes the index from the controller instead of the selected position, so a value left out of the
// menu still shows its text.
void Combobox::UpdateTextValue()
{
    const IParameterController* controller = MainController();
    if (controller == nullptr)
        return;
    const std::vector<std::string> values = GetTextArray();
    const std::int32_t a = controller->GetDiscreteIndex();
    if (a < 0 || a >= static_cast<std::int32_t>(values.size()))
    {
        CLog::Log("parameters", kLogError, "Combobox::UpdateTextValue failed: ", a, " for ", getName().toStdString(),
                  " with ", values.size(), " texts");
        return;
    }
    const std::string& t = values[static_cast<std::size_t>(a)];
    const auto renamed = mMainViewTexts.find(t);
    const auto item = mItemTexts.find(a);
    // A replacement for the main view comes first, then a text set for this index through a slot,
    // then the parameter's own text.
    ClipText(renamed != mMainViewTexts.end() ? renamed->second : item != mItemTexts.end() ? item->second : t);
    // Sent each time the text is refreshed, so it can repeat the same index.
    if (mSwitchIdx != nullptr)
        (*mSwitchIdx)(a);
}

std::int32_t Combobox::GetParamIdxDisplayed() const
{
    // A value that is not listed is a normal state and returns quietly; other positions outside
    // the map are logged.
    if (mDisplayValue == -1)
        return -1;
    if (mDisplayValue >= 0 && static_cast<std::size_t>(mDisplayValue) < mDisplayToParam.size())
        return mDisplayToParam[static_cast<std::size_t>(mDisplayValue)];
    CLog::Log("parameters", kLogError, "Combobox::UpdateTextValue failed - invalid mDisplayValue ", mDisplayValue,
              " for ", mDisplayToParam.size(), " items");
    return -1;
}

// Writes the value at the selected menu position to the main parameter. It returns without writing
// or signalling when the position lies outside the map or has no value assigned.
void Combobox::SetValueFromDisplay()
{
    IParameterController* controller = MainController();
    if (controller == nullptr)
        return;
    std::int32_t p = 0;
    if (!mDisplayToParam.empty())
    {
        if (mDisplayValue < 0 || static_cast<std::size_t>(mDisplayValue) >= mDisplayToParam.size())
            return;
        p = mDisplayToParam[static_cast<std::size_t>(mDisplayValue)];
    }
    if (p == -1)
        return;
    const float value = ValueOfIndex(p, GetValueCount());
    {
        // The inner block ends the gesture right after the write, before the signal goes out.
        const DeclarativeUI::ParamGesture gesture(*controller);
        // An unchanged value is written only with mForceNotify. The signal below goes out either
        // way.
        if (mForceNotify || value != controller->GetValue())
            SetParamValueById(MainParamId(), value, true);
    }
    if (auto* signal = GetParameterValueChangedWithParamIdSignal())
        (*signal)(MainParamId(), value);
}

// Takes a parameter index, not a menu position, so it can also select a value that the menu does
// not list. Unlike SetValueFromDisplay it writes without comparing with the present value.
void Combobox::SetValueFromIndex(std::int32_t index)
{
    if (MainController() == nullptr)
        return;
    const float value = ValueOfIndex(index, GetValueCount());
    SetParamValueById(MainParamId(), value, true);
    if (auto* signal = GetParameterValueChangedWithParamIdSignal())
        (*signal)(MainParamId(), value);
}

// Moves through all listed positions, sub-menus included, and wraps at both ends. No click signal
// is sent, as that belongs to a choice in the menu.
void Combobox::StepDisplay(std::int32_t direction)
{
    // With every value excluded nothing is listed: there is no item to step to.
    if (mDisplayedCount <= 0)
        return;
    // Unsigned arithmetic makes -1, the position of an unlisted value, step to 0, the first item.
    // With 5 items, position 4 gives 5 % 5 = 0.
    if (direction > 0)
        mDisplayValue = static_cast<std::int32_t>((static_cast<std::uint32_t>(mDisplayValue) + 1u)
                                                  % static_cast<std::uint32_t>(mDisplayedCount));
    else
    {
        // The remainder keeps the sign in C++: from position 0 of 5 items, -1 % 5 is -1, and
        // adding 5 gives 4, the last item.
        mDisplayValue = (mDisplayValue - 1) % mDisplayedCount;
        if (mDisplayValue < 0)
            mDisplayValue += mDisplayedCount;
    }
    SetValueFromDisplay();
}

// ---------------------------------------------------------------------------------------------
// Menu

std::string Combobox::ItemText(std::int32_t index) const
{
    const auto item = mItemTexts.find(index);
    if (item != mItemTexts.end())
        return item->second;
    const std::vector<std::string> values = GetTextArray();
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)]
                                                                          : std::string();
}

// The position must lie inside the menu-to-parameter map, as it is not checked here.
juce::PopupMenu::Item Combobox::MenuItem(std::int32_t id, std::int32_t displayIndex) const
{
    const bool current = displayIndex == mDisplayValue && !mValueCountChanged;
    juce::PopupMenu::Item item(juce::String::fromUTF8(ItemText(mDisplayToParam[static_cast<std::size_t>(displayIndex)]).c_str()));
    item.itemID = id;
    item.isTicked = current;
    // The selected item stays enabled even when its position is marked as disabled.
    item.isEnabled = displayIndex == mDisplayValue || !IsItemDisabled(displayIndex);
    return item;
}

// Builds the menu in the order that HandleMenuResult relies on: top-level values, sub-menu values,
// then the additional parameter, with ids counting up from 1. With 2 top-level values and 2 in a
// sub-menu the ids are 1, 2, then 3, 4, and the additional row gets 5.
juce::PopupMenu Combobox::BuildMenu()
{
    // Brings the selected position and the maps up to date first, since the number of values may
    // have changed since the last update.
    UpdateViewFromModel(MainParamId());
    mIconItems.clear();
    juce::PopupMenu menu;
    const IParameterController* controller = MainController();
    if (controller == nullptr)
        return menu;
    if (mHeader)
        menu.addSectionHeader(juce::String::fromUTF8((mHeaderName.empty() ? controller->GetName() : mHeaderName).c_str()));
    // Starts at 1 because JUCE reports 0 when a menu is closed without a choice.
    std::int32_t id = 1;
    for (std::int32_t i = 0; i < mMainCount; ++i, ++id)
    {
        if (!mUsesIcon)
        {
            menu.addItem(MenuItem(id, i));
            continue;
        }
        const std::string text = ItemText(mDisplayToParam[static_cast<std::size_t>(i)]);
        auto icon = std::make_unique<ComboboxIconItem>(text);
        icon->ADrawable::SetText(text);
        icon->GetTextPart().SetFont(GetTextPart().GetFont());
        icon->ADrawable::SetTextColour(GetTextNormalColour());
        // Rows follow the mouse only when there is a separate hover colour to show.
        if (GetTextHoverColour() != GetTextNormalColour())
        {
            icon->GetHoverDrawable().SetTextColour(GetTextHoverColour());
            icon->SetRepaintsOnMouseActivity(true);
        }
        if (i == mDisplayValue)
        {
            icon->SetBackgroundColour(mActiveBackground);
            icon->mCurrent = true;
        }
        // The ratio was taken at load time, so rows grow with the combo box: an item height of 30
        // on a height of 20 gives 1.5, and at a height of 40 the rows are 60 high.
        const float ratio = mItemHeight >= 1 ? mItemHeightRatio : 1.0f;
        // The menu only refers to the row component. mIconItems owns it and has to keep it until
        // the menu has answered.
        menu.addCustomItem(id, *icon, getWidth(), static_cast<int>(static_cast<float>(getHeight()) * ratio), true);
        mIconItems.push_back(std::move(icon));
    }
    for (const SubMenu& sub : mSubMenus)
    {
        juce::PopupMenu subMenu;
        // AddSubMenu hands out positions in sequence, so the running id stays equal to the
        // position plus one. These entries are plain items even when the top level uses icon rows.
        for (const std::int32_t d : sub.mDisplayIndexes)
            subMenu.addItem(MenuItem(id++, d));
        menu.addSubMenu(juce::String::fromUTF8(sub.mTitle.c_str()), subMenu, sub.mEnabled);
    }
    if (GetBoundParameters().size() > 1 && mHasAdditionalParameter)
    {
        const BoundParameter& extra = GetBoundParameters()[1];
        if (extra.mController != nullptr)
        {
            menu.addSeparator();
            menu.addItem(id, juce::String::fromUTF8(GetParamName(extra.mParamId).c_str()), true,
                         extra.mController->GetValue() > 0.5f);
        }
    }
    return menu;
}

void Combobox::ShowPopup()
{
    juce::PopupMenu menu = BuildMenu();
    // The configured height is unscaled, so the scale factor is applied here; 0 leaves the row
    // height to JUCE.
    const int itemHeight = mItemHeight >= 1 ? static_cast<int>(GetScaleFactor() * static_cast<float>(mItemHeight)) : 0;
    juce::PopupMenu::Options options;
    // The target area is an empty rectangle at the bottom right corner. It is set after the target
    // component, because JUCE also sets the area from the component's bounds in that call.
    if (mAlignPopupRight)
        options = options.withTargetComponent(this)
                      .withTargetScreenArea(juce::Rectangle<int>(getScreenBounds().getBottomRight(), getScreenBounds().getBottomRight()))
                      .withStandardItemHeight(itemHeight);
    else
        options = options.withTargetComponent(this)
                      .withMaximumNumColumns(mItemHeight >= 1 ? 1 : 0)
                      .withStandardItemHeight(itemHeight);
    // Starts at the combo box itself and stops at the nearest component with a look and feel of
    // its own.
    for (juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        if (auto* smart = dynamic_cast<DeclarativeUI::SmartComponent*>(c); smart != nullptr && smart->GetOwnLookAndFeel() != nullptr)
        {
            menu.setLookAndFeel(smart->GetOwnLookAndFeel());
            break;
        }
    // The answer may come after the editor closed: it reaches the combo box only while it lives.
    juce::Component::SafePointer<Combobox> self(this);
    auto done = [self](int result) {
        if (self != nullptr)
            self->HandleMenuResult(result);
    };
    DeclarativeUI::MenuRunner::Show(std::move(menu), options, std::move(done));
}

void Combobox::HandleMenuResult(int result)
{
    // The menu has answered, so its row components can go.
    mIconItems.clear();
    // The additional row follows all listed values: with 4 of them it has id 5. Choosing it flips
    // that parameter and sends no click signal.
    const std::int32_t additionalId = mDisplayedCount + 1;
    if (result == additionalId && mHasAdditionalParameter && GetBoundParameters().size() > 1)
    {
        const BoundParameter& extra = GetBoundParameters()[1];
        if (extra.mController != nullptr)
            SetParamValueById(extra.mParamId, extra.mController->GetValue() > 0.5f ? 0.0f : 1.0f, false);
        return;
    }
    // Covers 0, the answer of a dismissed menu, as well as ids beyond the listed values.
    if (result <= 0 || result > mDisplayedCount)
        return;
    mDisplayValue = result - 1;
    SetValueFromDisplay();
    // Sends the menu position, not the parameter index, and does so even when the chosen item was
    // already selected.
    EmitClickOnItem(mDisplayValue);
    if (mClickOnItemString != nullptr)
        (*mClickOnItemString)(ADrawable::GetText());
}

void Combobox::EmitClickOnItem(std::int32_t index)
{
    if (mClickOnItem != nullptr)
        (*mClickOnItem)(index);
}

// ---------------------------------------------------------------------------------------------
// Component

void Combobox::mouseDown(const juce::MouseEvent& event)
{
    IParameterController* controller = MainController();
    bool taken = false;
    if (controller != nullptr)
    {
        // The controller hears of each press, even when the combo box is disabled or the menu
        // stays closed.
        controller->NotifyMouseDown(event.mods.isRightButtonDown(), false);
        const DeclarativeUI::MidiAssignable* record = controller->GetMidiAssignable();
        taken = record != nullptr && record->IsInAssignmentState();
    }
    const bool valid = controller != nullptr && !controller->GetItemList().empty();
    // The press opens the menu unless MIDI assignment claims it. taken can only be true with a
    // controller, so a null one is not dereferenced here, and valid then stops the branch. An
    // empty item list also keeps the menu closed.
    if (IsEffectivelyEnabled() && (!taken || !controller->IsMidiAssignable()) && valid)
    {
        HandleMouseDown(event, true);
        if (mShowPopup)
            ShowPopup();
    }
    else if (controller == nullptr)
        CLog::Log("parameters", kLogError, "invalid controller for param ", MainParamId());
}

void Combobox::UpdateAfterChildrenLoading()
{
    // Records the ratio of item height to the height at load time for BuildMenu to use after later
    // resizes. The check on the height avoids a division by zero.
    if (mItemHeight > 0 && getHeight() > 0)
        mItemHeightRatio = static_cast<float>(mItemHeight) / static_cast<float>(getHeight());
    // The builder's common attributes have replaced the text shown at creation.
    UpdateTextValue();
    ComboboxView::UpdateAfterChildrenLoading();
}

void Combobox::PaintOverlay(juce::Graphics& g)
{
    const IParameterController* controller = MainController();
    if (controller == nullptr || !IsEffectivelyEnabled())
        return;
    juce::Graphics::ScopedSaveState state(g);
    // When this returns false there is no overlay to draw and nothing more is painted.
    if (!DeclarativeUI::PaintMidiLearnOverlay(controller->GetMidiAssignable(), g))
        return;
    const juce::Image image = GetNamedImage("bg-image");
    if (image.isValid())
        g.drawImage(image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, true);
    else
        g.fillRect(getLocalBounds());
}

std::unique_ptr<juce::AccessibilityHandler> Combobox::createAccessibilityHandler()
{
    return std::make_unique<ComboboxAH>(*this);
}

Combobox::ComboboxAH::ComboboxAH(Combobox& combobox) : SmartComponentAH(combobox, juce::AccessibilityRole::comboBox) {}

const DeclarativeUI::AttributesTable& Combobox::GetAttributesTable() const
{
    // Built once, by the first combo box that asks, and shared by all later ones, so it should
    // hold nothing that belongs to a single instance.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("combobox");
        t.AddField<&Combobox::mHeader>(Names::kHeader, true);
        t.AddField<&Combobox::mHeaderName>(Names::kHeaderName, std::string());
        t.AddField<&Combobox::mShowPopup>(Names::kShowPopup, true);
        t.AddField<&Combobox::mUsesIcon>(Names::kUsesIcon, false);
        t.AddField<&Combobox::mActiveBackground>(Names::kBgActiveColor, juce::Colour(kUnsetColour));
        t.AddField<&ComboboxView::mDefaultText>(Names::kDefaultText, std::string());
        t.AddField<&Combobox::mItemHeight>(Names::kItemHeight, -1);
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------------------------
// Slots and signals

bool Combobox::CreateSignal(const std::string& name)
{
    // A signal exists only once it has been asked for by name, which is why the emitting code
    // tests each pointer for null. The first match ends the chain; other names go to the view.
    return CreateOwnSignal(name, Names::kSwitchIdx.c_str(), mSwitchIdx)
           || CreateOwnSignal(name, Names::kClickOnItem.c_str(), mClickOnItem)
           || CreateOwnSignal(name, Names::kClickOnItemString.c_str(), mClickOnItemString)
           || ComboboxView::CreateSignal(name);
}

// Registers the slot of the given name and returns true, or leaves the name to the view. The index
// arguments differ in kind: disabling takes a menu position, while switching and setting a text
// take a parameter index.
bool Combobox::CreateSlot(const std::string& name)
{
    using DeclarativeUI::GuardSlot;
    using S = const std::string&;
    const std::string me = getName().toStdString();
    if (name == Names::kSetNextItem)
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { StepDisplay(1); }));
    else if (name == Names::kSetPreviousItem)
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { StepDisplay(-1); }));
    else if (name == Names::kSwitchToIdx)
        RegisterSlot<void(int)>(name, GuardSlot<int>(name, me, [this](int i) { SetValueFromIndex(i); }));
    else if (name == Names::kSetItemDisabled)
        RegisterSlot<void(int, int)>(name, GuardSlot<int, int>(name, me, [this](int position, int disabled) {
                                         // A position outside the marks is ignored.
                                         if (position >= 0 && static_cast<std::size_t>(position) < mDisabled.size())
                                             mDisabled[static_cast<std::size_t>(position)] = disabled != 0;
                                     }));
    else if (name == Names::kSetAllItemDisabled)
        RegisterSlot<void(int)>(name, GuardSlot<int>(name, me, [this](int disabled) {
                                    std::fill(mDisabled.begin(), mDisabled.end(), disabled != 0);
                                }));
    else if (name == Names::kSetItemText)
        RegisterSlot<void(S, int)>(name, GuardSlot<S, int>(name, me, [this](S text, int index) {
                                       mItemTexts[index] = text;
                                       // The changed text may belong to the value on show, so the
                                       // closed view is refreshed at once.
                                       UpdateTextValue();
                                   }));
    else if (name == Names::kOpenDropDown)
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { ShowPopup(); }));
    else if (name == Names::kSetTextColorHover)
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this, name, me](S text) {
                                  // Text that yields no colour leaves the present one in place.
                                  if (const auto colour = DeclarativeUI::ColourFromSlotText(text, name, me))
                                      SetTextHoverColour(*colour);
                              }));
    else if (name == Names::kSetDropDownColor)
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this, name, me](S text) {
                                  if (const auto colour = DeclarativeUI::ColourFromSlotText(text, name, me))
                                      SetDropDownColour(*colour);
                              }));
    else if (name == Names::kSetDropDownColorHover)
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this, name, me](S text) {
                                  if (const auto colour = DeclarativeUI::ColourFromSlotText(text, name, me))
                                      SetDropDownHoverColour(*colour);
                              }));
    else if (name == Names::kAddRenamedElements)
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this, me](S text) {
                                  if (text.empty())
                                      return;
                                  std::map<std::string, std::string> texts;
                                  for (const std::string& part : Split(text, ";"))
                                  {
                                      const std::vector<std::string> pieces = Split(part, ",");
                                      // A badly formed pair is logged and left out, and the good
                                      // pairs around it still apply.
                                      if (pieces.size() == 2)
                                          texts[pieces[0]] = pieces[1];
                                      else
                                          CLog::Log("gui", kLogError, me,
                                                    " received a badly formatted replacement text: ", part);
                                  }
                                  AddMainViewReplacementText(texts);
                              }));
    else
        return ComboboxView::CreateSlot(name);
    return true;
}

} // namespace Corvell::JuceCorvellLib
