/*
 * Drives a colour flash as one small state machine that the flashing entries share: mPhase and
 * mStep say where the flash is, and each entry adds its own colours and alpha. Create turns the
 * XML's milliseconds into timer steps and hands each component to AddComponent. A flash starts
 * with FinishFlash, StartPhase and StartEntry, in that order, then the timer runs timerCallback,
 * which moves the step on and lets Apply blend and write the colours. Because phase and step are
 * shared, a new flash first ends the one in progress.
 */
#include "jucecorvelllib/src/actions/ComponentFlasher.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{

// Looks up the table row of a colour attribute that can be both read and written, and gives null
// for anything else. Read and Write call it again each time instead of keeping the pointer.
const DeclarativeUI::AttributeEntry* ColourRow(const SmartComponent& component, const std::string& attribute)
{
    const DeclarativeUI::AttributeEntry* row = component.GetAttributesTable().FindEntry(attribute);
    if (row == nullptr || row->type != DeclarativeUI::AttributeType::Colour || !row->getter || !row->setter
        || (row->flags & DeclarativeUI::kAttributeReadOnly) != 0)
        return nullptr;
    return row;
}

// Milliseconds to steps at `rate` Hz, in integer arithmetic without overflow.
std::int32_t Steps(std::int32_t rate, std::int32_t ms)
{
    // The division cuts off the rest: at 20 Hz, 120 ms give 2400 / 1000 = 2 steps and 40 ms give
    // 0, which leaves that phase out. The product is formed in 64 bits and a negative time ends as
    // 0.
    const std::int64_t steps = static_cast<std::int64_t>(rate) * ms / 1000;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(steps, 0, std::numeric_limits<std::int32_t>::max()));
}

// The alpha byte is the share flashed; the colour itself is kept opaque.
void SplitAlpha(std::uint32_t argb, std::uint32_t& colour, float& alpha)
{
    // For example 0x80FF0000 gives an alpha of 128 / 255, about 0.5, and the opaque colour
    // 0xFFFF0000.
    alpha = static_cast<float>(argb >> 24) / 255.0f;
    colour = argb | 0xFF000000u;
}

} // namespace

ComponentFlasher::ComponentFlasher(const std::string& title, const ComponentFlasherAttributes& attributes)
    : ISmartComponentListener(title), ComponentFlasherAttributes(attributes)
{
    // A rate of 0 would divide the timer period by zero; negative steps would never end.
    mRefreshRate = std::max(1, mRefreshRate);
    mFadeInSteps = std::max(0, mFadeInSteps);
    mHoldSteps = std::max(0, mHoldSteps);
    mFadeOutSteps = std::max(1, mFadeOutSteps);
    mFlashColour |= 0xFF000000u;
    RegisterSlot<void()>("FlashComponents", std::function<void()>([this] { FlashComponents(); }));
    RegisterSlot<void(int)>("FlashComponentsInt", std::function<void(int)>([this](int) { FlashComponents(); }));
    RegisterSlot<void()>("FinishFlash", std::function<void()>([this] { FinishFlash(); }));
}

ComponentFlasher::~ComponentFlasher()
{
    // Slots and timer end here, while mEntries still exists, since both lead to code that walks
    // it.
    EndSlotLifetime();
    stopTimer();
}

std::unique_ptr<DeclarativeUI::ISmartComponentListener> ComponentFlasher::Create(const DeclarativeUI::ActionCreation& creation)
{
    const XmlNode& element = creation.mElement;
    DeclarativeUI::SShared& shared = creation.mShared;
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    constexpr int kMax = std::numeric_limits<int>::max();

    ComponentFlasherAttributes attributes;
    // The rate has to be known first, because the three durations below are turned into steps with
    // it.
    attributes.mRefreshRate = std::max(1, GetAttribute<int>("refresh-rate", &element, style, 20, constants, kMax));
    const int rate = attributes.mRefreshRate;
    attributes.mFadeInSteps = Steps(rate, GetAttribute<int>("fade-in", &element, style, 0, constants, kMax));
    attributes.mHoldSteps = Steps(rate, GetAttribute<int>("hold", &element, style, 0, constants, kMax));
    // At least one step, since ShareAtStep divides by this count. The defaults give 20 * 1000 /
    // 1000 = 20 steps.
    attributes.mFadeOutSteps = std::max(1, Steps(rate, GetAttribute<int>("fade-out", &element, style, 1000, constants, kMax)));
    if (const XmlAttribute* colour = XMLUtilsInternal::OwnAttribute(&element, "flash-color"))
        SplitAlpha(AColour::ColourFromAttribute(colour, shared), attributes.mFlashColour, attributes.mFlashAlpha);
    attributes.mRefreshCompColorOnFlash =
        GetBoolAttributeOrDefault("refresh-comp-color-on-flash", &element, style, true, constants);

    auto flasher = std::make_unique<ComponentFlasher>(creation.mTitle, attributes);
    for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(&element, ""); child != nullptr;
         child = XMLUtilsInternal::NextSiblingElement(child))
    {
        if (XMLUtilsInternal::NameOf(child) != "smartcomponent")
            continue;
        const std::string name = shared.GetRequiredStringAttribute("title", child, nullptr, "");
        const std::string attribute = shared.GetRequiredStringAttribute("flash-type", child, nullptr, "");
        SmartComponent* component = shared.FindComponent(name);
        if (component == nullptr)
            CORVELL_THROW("[ComponentFlasher] Unknown component " + name);
        // Checked apart from IsFlashableColour so that a misspelt attribute gets a different
        // message from one that exists but is no writable colour.
        if (component->GetAttributesTable().FindEntry(attribute) == nullptr)
            CORVELL_THROW("[ComponentFlasher] Unknown flash-type in component-flasher " + creation.mTitle + ": " + attribute);
        if (!IsFlashableColour(*component, attribute))
            CORVELL_THROW("[ComponentFlasher] Attribute " + attribute + " for SmartComponent " + name
                          + " is not a color or is read only");
        // Without a colour of its own the child passes this marker, which AddComponent replaces by
        // the flasher's colour and alpha. A child colour with exactly this value is therefore
        // taken as none.
        std::uint32_t colour = kFlasherColour;
        if (const XmlAttribute* own = XMLUtilsInternal::OwnAttribute(child, "flash-color"))
            colour = AColour::ColourFromAttribute(own, shared);
        flasher->AddComponent(component, attribute, colour);
    }
    return flasher;
}

bool ComponentFlasher::IsFlashableColour(const SmartComponent& component, const std::string& attribute)
{
    return ColourRow(component, attribute) != nullptr;
}

void ComponentFlasher::AddComponent(SmartComponent* component, const std::string& attribute, std::uint32_t colour)
{
    if (component == nullptr)
        return;
    // Create has thrown for this case already; callers that add components directly get a log line
    // and no entry.
    if (!IsFlashableColour(*component, attribute))
    {
        CORVELL_LOG_ERROR("gui", "[ComponentFlasher] Attribute ", attribute, " for SmartComponent ",
                          component->getName().toStdString(), " is not a color or is read only");
        return;
    }
    Entry entry;
    entry.mAttribute = attribute;
    std::uint32_t flash = mFlashColour;
    entry.mFlashAlpha = mFlashAlpha;
    if (colour != kFlasherColour)
        SplitAlpha(colour, flash, entry.mFlashAlpha);
    entry.mFlashColour = juce::Colour(flash);
    // A first value for the own colour. It stays in use for FlashComponents when
    // mRefreshCompColorOnFlash is off, until a flash of this component alone reads it anew.
    entry.mOwnColour = Read(*component, entry);
    entry.mLastColour = entry.mOwnColour;
    // The component is the key, so it has one flashing attribute at a time: a second call for it
    // replaces the first.
    mEntries[component] = entry;
    component->AddListener(this);
}

int ComponentFlasher::GetTimerPeriod() const noexcept
{
    // 20 Hz give 50 ms. Above 1000 Hz the division yields 0, so the period is held at 1 ms.
    return std::max(1, 1000 / std::max(1, mRefreshRate));
}

bool ComponentFlasher::IsActive(const SmartComponent* component) const
{
    const auto found = mEntries.find(const_cast<SmartComponent*>(component));
    return found != mEntries.end() && found->second.mActive;
}

juce::Colour ComponentFlasher::Read(const SmartComponent& component, const Entry& entry)
{
    const DeclarativeUI::AttributeEntry* row = ColourRow(component, entry.mAttribute);
    // Without a usable row the last written colour is returned, so Apply sees no difference and
    // doesn't mistake this for a change from outside.
    return row != nullptr ? row->getter(component).ToColour() : entry.mLastColour;
}

void ComponentFlasher::Write(SmartComponent& component, Entry& entry, juce::Colour colour) const
{
    // Apply compares the attribute with this value at the next tick, so each colour the flasher
    // sets has to go through here, or the flash would stop itself.
    entry.mLastColour = colour;
    if (const DeclarativeUI::AttributeEntry* row = ColourRow(component, entry.mAttribute))
        row->setter(component, DeclarativeUI::AttributeValue(colour));
    component.repaint();
}

// Gives the part of the flash colour to blend in, from 0 to the entry's alpha. With an alpha of
// 0.5 and 20 fade-out steps, step 10 gives 10 * 0.5 / 20 = 0.25.
float ComponentFlasher::ShareAtStep(const Entry& entry) const
{
    const auto step = static_cast<float>(mStep);
    switch (mPhase)
    {
        case kFadeIn:
            return mFadeInSteps != 0 ? step * entry.mFlashAlpha / static_cast<float>(mFadeInSteps) : entry.mFlashAlpha;
        case kHold:
            return entry.mFlashAlpha;
        default:
            return step * entry.mFlashAlpha / static_cast<float>(mFadeOutSteps);
    }
}

// Enters the first phase that has steps. The fade-out counts down, so it begins at mFadeOutSteps,
// which is the full share, while the other phases count up from 0.
void ComponentFlasher::StartPhase()
{
    if (mFadeInSteps != 0)
    {
        mPhase = kFadeIn;
        mStep = 0;
    }
    else if (mHoldSteps != 0)
    {
        mPhase = kHold;
        mStep = 0;
    }
    else
    {
        mPhase = kFadeOut;
        mStep = mFadeOutSteps;
    }
}

void ComponentFlasher::StartEntry(SmartComponent& component, Entry& entry, bool rereadOwnColour)
{
    if (rereadOwnColour)
        entry.mOwnColour = Read(component, entry);
    // Written at once, not at the first tick, so a flash without fade-in shows its full share
    // immediately.
    Write(component, entry, entry.mOwnColour.interpolatedWith(entry.mFlashColour, ShareAtStep(entry)));
    entry.mActive = true;
}

void ComponentFlasher::FlashComponents()
{
    // Has to come before StartEntry: it puts the own colours back, which would otherwise be read
    // in their half-blended state and kept as the components' own.
    FinishFlash();
    StartPhase();
    for (auto& [component, entry] : mEntries)
        StartEntry(*component, entry, mRefreshCompColorOnFlash);
    startTimer(GetTimerPeriod());
}

void ComponentFlasher::FlashComponent(SmartComponent* component)
{
    const auto found = mEntries.find(component);
    if (found == mEntries.end())
        return;
    FinishFlash();
    StartPhase();
    // Only this entry becomes active, and its own colour is read anew whatever
    // mRefreshCompColorOnFlash says.
    StartEntry(*component, found->second, true);
    startTimer(GetTimerPeriod());
}

void ComponentFlasher::FinishFlash()
{
    stopTimer();
    mStep = 0;
    // A finished flash is over: a later single flash must not start the others again.
    for (auto& [component, entry] : mEntries)
        if (std::exchange(entry.mActive, false))
            Write(*component, entry, entry.mOwnColour);
}

void ComponentFlasher::timerCallback()
{
    // The two checks follow each other without an else, so a hold of 0 steps is passed within the
    // same tick. With 4 fade-in steps, ticks 1 to 4 raise the share and tick 5 already holds or
    // fades out.
    if (mPhase == kFadeIn && mStep >= mFadeInSteps)
    {
        mPhase = kHold;
        mStep = 0;
    }
    if (mPhase == kHold && mStep >= mHoldSteps)
    {
        mPhase = kFadeOut;
        mStep = mFadeOutSteps;
    }
    if (mPhase != kFadeOut)
    {
        ++mStep;
        Apply();
        return;
    }
    // Step 0 was written by the tick before, so this extra tick just stops the timer.
    if (mStep <= 0)
    {
        stopTimer();
        return;
    }
    --mStep;
    Apply();
}

void ComponentFlasher::Apply()
{
    for (auto& [component, entry] : mEntries)
    {
        if (!entry.mActive)
            continue;
        // Someone else wrote the colour: theirs wins and this component stops flashing.
        if (Read(*component, entry) != entry.mLastColour)
        {
            entry.mActive = false;
            continue;
        }
        Write(*component, entry, entry.mOwnColour.interpolatedWith(entry.mFlashColour, ShareAtStep(entry)));
        // Share 0 has just written the own colour back; the entry is done and a later FinishFlash
        // leaves it alone.
        if (mPhase == kFadeOut && mStep == 0)
            entry.mActive = false;
    }
}

void ComponentFlasher::onSmartComponentDeleted(SmartComponent* component)
{
    // The map holds raw pointers, so the entry must go before the next tick. The timer runs on for
    // the other entries and stops at the end of the fade-out.
    mEntries.erase(component);
}

} // namespace Corvell::JuceCorvellLib
