/*
 * Shows a row of partials as list items and keeps their look in step with a flat list of
 * parameters: entry 0 holds the active partial, followed by three groups of one entry per partial.
 * Create reads the settings, and the constructor derives the group offsets and registers the slots
 * and signals. Parameter changes arrive through UpdateViewFromModel and end in UpdateItemStatus,
 * which works out an item's status, emits it and repaints. In the other direction SetLastActive
 * writes the active partial and the first group from the list's selection. Blinking runs on a
 * timer over a table of countdowns.
 */
#include "jucecorvelllib/src/widgets/pads/PartialSelector.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/actions/ComponentFlasher.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/lists/ListWidgetNames.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::uint32_t kTransparentWhite = 0x00FFFFFFu;

// A missing attribute gives colour 0, which is fully transparent, so an unset state colour paints
// nothing.
juce::Colour ReadColour(const char* name, const XmlNode& element, const XmlNode* style, DeclarativeUI::SShared& shared)
{
    const XmlAttribute* attribute = FindAttributeNode(name, &element, style);
    return attribute != nullptr ? juce::Colour(AColour::ColourFromAttribute(attribute, shared)) : juce::Colour(0u);
}
/** "nb-partial": a plain decimal; the groups' offsets (2n + 1) and every per-partial loop
    must stay small, so a count beyond the bound is refused. */
int ReadPartialCount(std::string_view text, const std::string& title)
{
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text has to be consumed: "4" gives 4, while "4a", " 4" and an empty text throw. A
    // negative number such as "-3" passes this test and becomes 0 below.
    if (error != std::errc() || end != text.data() + text.size() || count > PartialSelector::kMaxPartialCount)
        CORVELL_THROW("PartialSelector " + title + ": nb-partial '" + std::string(text)
                      + "' is not a number of partials from 0 to " + std::to_string(PartialSelector::kMaxPartialCount));
    return std::max(0, count);
}

} // namespace

std::unique_ptr<PartialSelector> PartialSelector::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const std::string nodeName(element.name(), element.name_size());
    // Reads a boolean from the element or the given fallback node, and returns fallbackValue when
    // neither has the attribute.
    const auto flag = [&](const std::string& name, const XmlNode* fallback, bool fallbackValue) {
        const XmlAttribute* attribute = FindAttributeNode(name, &element, fallback);
        return attribute != nullptr ? xml_tools::ReadBoolAttribute(attribute, nodeName) : fallbackValue;
    };

    Settings settings;
    if (const XmlAttribute* count = FindAttributeNode("nb-partial", &element, style))
        settings.mPartialCount = ReadPartialCount(std::string_view(count->value(), count->value_size()), title);
    settings.mUsesAlphas = flag("uses-alphas", style, false);
    settings.mFlashPartial = flag("flash-partial", style, false);
    // The presence of the path alone selects image mode. The colour attributes are then not read,
    // and in colour mode the suffixes are not.
    settings.mUsesImages = FindAttributeNode("partial-img-path", &element, style) != nullptr;
    if (settings.mUsesImages)
    {
        settings.mImagePath = shared.GetOptionalStringAttribute("partial-img-path", &element, style, "");
        if (FindAttributeNode("partial-default-img", &element, style) == nullptr)
            CORVELL_THROW("Partial Editor - Missing default image suffix");
        settings.mDefaultSuffix = shared.GetOptionalStringAttribute("partial-default-img", &element, style, "");
        // The default suffix is mandatory because it stands in for each of the three state
        // suffixes that is left out.
        settings.mSelectedSuffix =
            shared.GetOptionalStringAttribute("partial-selected-img", &element, style, settings.mDefaultSuffix);
        settings.mDisabledSuffix =
            shared.GetOptionalStringAttribute("partial-disabled-img", &element, style, settings.mDefaultSuffix);
        settings.mActiveSuffix =
            shared.GetOptionalStringAttribute("partial-active-img", &element, style, settings.mDefaultSuffix);
    }
    else
    {
        settings.mSelectedColour = ReadColour("partial-selected-color", element, style, shared);
        settings.mDefaultColour = ReadColour("partial-default-color", element, style, shared);
        settings.mActiveColour = ReadColour("partial-active-color", element, style, shared);
        settings.mHoverColour = ReadColour("partial-hover-color", element, style, shared);
    }

    auto selector = std::make_unique<PartialSelector>(title, settings, shared.mParameterControllerGenerator,
                                                      parameters.mIds);
    if (const XmlAttribute* empty = FindAttributeNode(SCListNames::kAllowEmptySelection, &element, style))
        selector->SetAllowEmptySelection(xml_tools::ReadBoolAttribute(empty, nodeName));
    // No style is passed here, so multiple selection has to be set on the element itself, unlike
    // the two list options around it.
    if (const XmlAttribute* multiple = FindAttributeNode(SCListNames::kAllowMultipleSelection, &element, nullptr))
        selector->SetAllowMultipleSelection(xml_tools::ReadBoolAttribute(multiple, nodeName));
    if (const XmlAttribute* order = FindAttributeNode(SCListNames::kMultiSelectOrder, &element, style))
        selector->SetMultipleSelectionMode(xml_tools::ReadBoolAttribute(order, nodeName) ? 0 : 1);
    DeclarativeUI::ApplyParametersAttributes(*selector, *selector, shared.mParamTooltipManager, parameters);
    return selector;
}

PartialSelector::PartialSelector(const std::string& title, const Settings& settings,
                                 DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds)
    : SCList(title), IViewControlled(generator, paramIds, this), mSettings(settings), mParamIds(paramIds)
{
    // ActivePartial reads controller 0 without a check, so a selector without that parameter is
    // refused at construction. The group entries may be missing or unbound.
    if (mParamIds.empty() || !DeclarativeUI::IsBoundParamId(mParamIds[0]))
        CORVELL_THROW("PartialSelector " + title + " needs the active partial parameter");
    setWantsKeyboardFocus(false);
    // With 4 partials the first group is entries 1 to 4, the second starts at 5 and the third at
    // 9, so partial index 2 owns entries 3, 7 and 11.
    mSecondGroupOffset = mSettings.mPartialCount + 1;
    mThirdGroupOffset = 2 * mSettings.mPartialCount + 1;
    RegisterSignal<void(int, int)>("PartialSelect_ItemStatus", &mItemStatus);
    RegisterSignal<void(int)>("PartialSelect_LastActiveSignal", &mLastActiveSignal);
    RegisterSlot<void(const std::string&, int)>(
        "PartialSelect_LastActive",
        std::function<void(const std::string&, int)>([this](const std::string&, int index) { SetLastActive(index); }));
    RegisterSlot<void(int, int)>("PartialSelect_UpdateItemStatus",
                                 std::function<void(int, int)>([this](int index, int) { UpdateItemStatus(index); }));
    RegisterSlot<void()>("PartialSelect_SendAllStatus", std::function<void()>([this] {
                             for (int i = 0; i < mSettings.mPartialCount; ++i)
                                 UpdateItemStatus(i);
                         }));
    RegisterSlot<void(int)>("PartialSelect_Blink", std::function<void(int)>([this](int index) { Blink(index); }));
    RegisterSlot<void()>("PartialSelect_BlinkActive", std::function<void()>([this] { BlinkActive(); }));
    // Needs the offsets set above, since it reads the third group through them.
    RecomputeThirdGroupFull();
}

PartialSelector::~PartialSelector()
{
    // The slots capture this and two of them can start the timer, so they are ended before the
    // timer is stopped.
    EndSlotLifetime();
    stopTimer();
    mFlasher.reset();
}

// Entries past the list or unbound read as 0. A selector given only the active parameter and the
// first group therefore has no disabled partials.
float PartialSelector::EntryValue(std::int32_t entry) const
{
    if (entry < 0 || static_cast<std::size_t>(entry) >= mParamIds.size()
        || !DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(entry)]))
        return 0.0f;
    return GetParameterControllerAt(entry).GetValue();
}

// Discrete index 0 means that no partial is active and gives -1; index 3 gives partial 2. Callers
// have to cope with the -1.
int PartialSelector::ActivePartial() const
{
    return GetParameterControllerAt(0).GetDiscreteIndex() - 1;
}

int PartialSelector::GetBlinkCountdown(int index) const
{
    return index >= 0 && index < kBlinkCount ? mBlinkCountdowns[static_cast<std::size_t>(index)] : 0;
}

// Caches whether a third-group value is exactly 1. A value of 0.5 keeps its own partial from being
// disabled but does not disable the others. It has to be rerun whenever that group changes,
// because IsDisabled trusts the cached flag.
void PartialSelector::RecomputeThirdGroupFull()
{
    mAnyThirdGroupFull = false;
    for (int i = 0; i < mSettings.mPartialCount; ++i)
        if (EntryValue(mThirdGroupOffset + i) == 1.0f)
            mAnyThirdGroupFull = true;
}

// Returns 3 for active, 1 for switched on in the first group, 2 for hovered, 0 for plain or
// disabled and -1 for no such item. The order of the tests is the priority: an active partial
// stays 3 even when disabled, and a disabled one does not show hover.
int PartialSelector::ComputeItemStatus(int index) const
{
    if (index < 0 || index >= static_cast<int>(GetItems().size()))
        return -1;
    if (index == ActivePartial())
        return 3;
    if (EntryValue(index + 1) != 0.0f)
        return 1;
    if (IsDisabled(index))
        return 0;
    return index == mHoveredIndex ? 2 : 0;
}

// A nonzero third-group value overrides everything else. Without one, a partial is disabled by its
// own second-group value or by another partial whose third-group value is full. If only partial 2
// is full there, partials 0, 1 and 3 are disabled, while partial 2 is not, even with its
// second-group value set.
bool PartialSelector::IsDisabled(int index) const
{
    return EntryValue(mThirdGroupOffset + index) == 0.0f
           && (mAnyThirdGroupFull || EntryValue(mSecondGroupOffset + index) != 0.0f);
}

// File names count from 1: index 0 with path "img" and suffix "_on" loads "img/1_on.png".
void PartialSelector::SetItemImage(int index, const std::string& suffix)
{
    SmartComponent* item = GetItems()[static_cast<std::size_t>(index)].mComponent;
    if (item != nullptr)
        item->SetBackgroundImage("bg-image", mSettings.mImagePath + "/" + std::to_string(index + 1) + suffix + ".png",
                                 true);
}

void PartialSelector::UpdateItemStatus(int index)
{
    // Callers pass ActivePartial() and blink slots unchecked, so -1 and indexes past the items
    // have to be harmless here.
    if (index < 0 || index >= static_cast<int>(GetItems().size()))
        return;
    SmartComponent* item = GetItems()[static_cast<std::size_t>(index)].mComponent;
    if (item == nullptr)
        return;
    const bool active = index == ActivePartial();
    // The recorded colours cover every item, also those beyond the partial count.
    const std::size_t slot = static_cast<std::size_t>(index);
    const bool recorded = slot < mItemForegroundColours.size();
    if (mSettings.mUsesAlphas && recorded)
    {
        // The fill's option is its gradient flag: only the active item's foreground shades.
        item->GetForeground().SetUseGradient(active);
        item->GetForeground().SetColour(active ? mItemForegroundColours[slot] : juce::Colour(kTransparentWhite));
        if (active)
            SetActiveGradient(*item, mItemForegroundColours[slot]);
    }

    const int status = ComputeItemStatus(index);
    std::string suffix = mSettings.mDefaultSuffix;
    juce::Colour colour = mSettings.mDefaultColour;
    switch (status)
    {
    case 3:
        suffix = mSettings.mActiveSuffix;
        // With alphas the active item is marked by its restored foreground, so its background
        // returns to the default colour.
        colour = mSettings.mUsesAlphas ? mSettings.mDefaultColour : mSettings.mActiveColour;
        break;
    case 1:
        suffix = mSettings.mSelectedSuffix;
        colour = mSettings.mUsesAlphas && recorded ? mItemBackgroundColours[slot] : mSettings.mSelectedColour;
        break;
    case 2:
        // Hover changes only the colour; in image mode a hovered item keeps the default image.
        colour = mSettings.mHoverColour;
        break;
    default:
        // Status 0 covers both plain and disabled, so the two are told apart again here. Only the
        // image differs, as there is no disabled colour.
        if (IsDisabled(index))
            suffix = mSettings.mDisabledSuffix;
        break;
    }
    // Emitted on each update, whether or not the status has changed, and before the item gets its
    // new look.
    mItemStatus(index, status);
    if (mSettings.mUsesImages)
        SetItemImage(index, suffix);
    else
        item->SetBackgroundColour(colour);
    item->repaint();
}

void PartialSelector::SetActiveGradient(SmartComponent& item, juce::Colour colour)
{
    // Three quarters of the colour's alpha: 255 gives 191.25, rounded to 191.
    const auto alpha = static_cast<juce::uint8>(std::min(255, juce::roundToInt(colour.getAlpha() * 0.75f)));
    const Gradient::ColourStop stop {1.0f, colour.withAlpha(alpha)};
    Gradient& gradient = item.GetBackground().GetGradientForWrite();
    // An identical gradient is left alone, which spares a repaint on repeated updates of the
    // active item.
    if (gradient.stops.size() == 1 && gradient.stops[0].position == stop.position && gradient.stops[0].colour == stop.colour)
        return;
    gradient.stops = {stop};
    item.repaint();
}

// Finds the parameter's place in the list and refreshes only what it can affect. With 4 partials,
// entry 3 updates item 2, whereas entries 5 to 12 can change the disabled state of the whole row
// and update every partial.
void PartialSelector::UpdateViewFromModel(std::int32_t paramId)
{
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    if (!DeclarativeUI::IsBoundParamId(paramId) || found == mParamIds.end())
        return;
    const auto entry = static_cast<std::int32_t>(found - mParamIds.begin());
    if (entry == 0)
        UpdateItemStatus(ActivePartial());
    else if (entry <= mSettings.mPartialCount)
        UpdateItemStatus(entry - 1);
    else
    {
        // Has to precede the loop, because each item's disabled state depends on the recomputed
        // flag.
        RecomputeThirdGroupFull();
        for (int i = 0; i < mSettings.mPartialCount; ++i)
            UpdateItemStatus(i);
    }
    repaint();
}

// Makes a partial active and stores the list's selection in the first group. An index of -1 passes
// the check and writes 0, meaning no active partial; indexes from the partial count up are
// ignored.
void PartialSelector::SetLastActive(int index)
{
    if (index >= mSettings.mPartialCount)
        return;
    // Sent before the parameter is written, so a listener should use the index it receives rather
    // than read the parameter.
    mLastActiveSignal(index);
    {
        DeclarativeUI::IParameterController& activeController = GetParameterControllerAt(0);
        const std::int32_t c = activeController.GetNbDiscreteValues();
        // Normalises index + 1, the inverse of ActivePartial: with 5 discrete values, partial 2
        // gives 3 / 4 = 0.75. The test on c avoids dividing by zero when there is a single value.
        const float value = c > 1 ? static_cast<float>(index + 1) / static_cast<float>(c - 1) : 0.0f;
        // The enclosing block ends this gesture before the gestures of the first group begin.
        const DeclarativeUI::ParamGesture gesture(activeController);
        activeController.SetValue(std::clamp(value, 0.0f, 1.0f), true);
    }
    const std::vector<int>& selection = GetSelection();
    for (int i = 0; i < mSettings.mPartialCount; ++i)
    {
        // The first group starts at entry 1, so partial i is at i + 1. Unbound entries are
        // skipped, since there is nothing to write to.
        const std::size_t entry = static_cast<std::size_t>(i + 1);
        if (entry >= mParamIds.size() || !DeclarativeUI::IsBoundParamId(mParamIds[entry]))
            continue;
        DeclarativeUI::IParameterController& on = GetParameterControllerAt(static_cast<std::int32_t>(entry));
        const bool selected = std::find(selection.begin(), selection.end(), i) != selection.end();
        const DeclarativeUI::ParamGesture gesture(on);
        on.SetValue(selected ? 1.0f : 0.0f, true);
    }
}

void PartialSelector::Blink(int index)
{
    // The countdown table holds one entry per partial slot; other indexes have nothing to blink.
    if (index < 0 || index >= kBlinkCount)
    {
        CORVELL_LOG_WARNING("gui", "PartialSelector ", getName().toStdString(), ": no blink for partial ", index);
        return;
    }
    // Sets the remaining time in milliseconds. Blinking again during a blink restarts the
    // countdown instead of adding to it.
    mBlinkCountdowns[static_cast<std::size_t>(index)] = 800;
    // A running timer keeps its period. The callback subtracts the actual interval, so the
    // duration stays about the same whichever method started it.
    if (!isTimerRunning())
        startTimer(kBlinkPeriodMs);
}

void PartialSelector::BlinkActive()
{
    const int active = ActivePartial();
    // When no partial is active, no countdown is set, and the timer started below stops at its
    // first tick unless another partial is blinking.
    for (int i = 0; i < static_cast<int>(GetItems().size()) && i < kBlinkCount; ++i)
        if (i == active)
            mBlinkCountdowns[static_cast<std::size_t>(i)] = 900;
    if (!isTimerRunning())
        startTimer(kBlinkActivePeriodMs);
}

void PartialSelector::timerCallback()
{
    // At least 1, so that the modulo below cannot divide by zero and countdowns always move on.
    const int period = std::max(getTimerInterval(), 1);
    bool anyRunning = false;
    for (int i = 0; i < kBlinkCount; ++i)
    {
        int& countdown = mBlinkCountdowns[static_cast<std::size_t>(i)];
        if (countdown <= 0)
        {
            // Gives an item whose blink has ended its normal look back. It runs on each tick for
            // idle items too, so their status signal is emitted again while another one blinks.
            UpdateItemStatus(i);
            continue;
        }
        anyRunning = true;
        if (i < static_cast<int>(GetItems().size()))
        {
            if (mFlasher != nullptr)
                mFlasher->FlashComponent(GetItems()[static_cast<std::size_t>(i)].mComponent);
            // Alternates the two images from tick to tick as long as the countdown is a multiple
            // of the period. With a period of 100, 800 shows the disabled image, 700 the active
            // one and 600 the disabled one again.
            if (mSettings.mUsesImages)
                SetItemImage(i, countdown % (2 * period) != 0 ? mSettings.mActiveSuffix : mSettings.mDisabledSuffix);
            if (SmartComponent* item = GetItems()[static_cast<std::size_t>(i)].mComponent)
                item->repaint();
        }
        countdown -= period;
    }
    // The flag is set before the subtraction, so one more tick follows the one that uses up the
    // last countdown. That tick restores the items and then stops the timer.
    if (!anyRunning)
        stopTimer();
}

int PartialSelector::ItemIndexOf(const DeclarativeUI::SmartComponent* component) const
{
    const std::vector<Item>& items = GetItems();
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].mComponent == component)
            return static_cast<int>(k);
    return -1;
}

void PartialSelector::OnHover(DeclarativeUI::SmartComponent* component, bool entering)
{
    const int index = ItemIndexOf(component);
    if (index < 0)
        return;
    if (entering)
        mHoveredIndex = index;
    else if (mHoveredIndex == index)
        mHoveredIndex = -1;
    // The list's current item is not refreshed on hover.
    if (index != SCList::GetCurrentIndex())
        UpdateItemStatus(index);
}

void PartialSelector::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    OnHover(component, true);
}

void PartialSelector::onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    OnHover(component, false);
}

void PartialSelector::UpdateAfterChildrenLoading()
{
    SCList::UpdateAfterChildrenLoading();
    if (mSettings.mUsesAlphas)
        RecordItemColours();
    // Without "flash-partial" the flasher stays null, which timerCallback checks for before
    // flashing.
    if (!mSettings.mFlashPartial)
        return;
    ComponentFlasherAttributes attributes;
    attributes.mFlashColour = 0xFFFFFFFFu;
    attributes.mFlashAlpha = 1.0f;
    attributes.mFadeInSteps = 2;
    attributes.mHoldSteps = 0;
    attributes.mFadeOutSteps = 4;
    attributes.mRefreshRate = 20;
    attributes.mRefreshCompColorOnFlash = true;
    mFlasher = std::make_unique<ComponentFlasher>("flash-box-opt-" + getName().toStdString(), attributes);
    for (const Item& item : GetItems())
        mFlasher->AddComponent(item.mComponent, "bg-color", ComponentFlasher::kFlasherColour);
}

void PartialSelector::RecordItemColours()
{
    // One entry per item: a list with more items than partials still finds each item's colours.
    const std::vector<Item>& items = GetItems();
    const std::size_t count = std::max(items.size(), static_cast<std::size_t>(mSettings.mPartialCount));
    mItemForegroundColours.assign(count, juce::Colour(0u));
    mItemBackgroundColours.assign(count, juce::Colour(0u));
    for (std::size_t k = 0; k < items.size(); ++k)
    {
        SmartComponent* item = items[k].mComponent;
        if (item == nullptr)
            continue;
        // Both colours have to be read before the foreground is made transparent. Running this
        // again later could record the blanked colour instead of the loaded one.
        mItemForegroundColours[k] = item->GetForeground().GetColour();
        mItemBackgroundColours[k] = item->GetBackground().GetColour();
        item->GetForeground().SetColour(juce::Colour(kTransparentWhite));
    }
}

void PartialSelector::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SCList::InitAfterAllGUILoaded(shared);
    const int active = ActivePartial();
    // Selection comes first because SetLastActive writes the first group's parameters from it.
    Select(active, true);
    SetLastActive(active);
    // Covers all items, including those beyond the partial count, which the parameter updates do
    // not reach.
    for (int i = 0; i < static_cast<int>(GetItems().size()); ++i)
        UpdateItemStatus(i);
}

} // namespace Corvell::JuceCorvellLib
