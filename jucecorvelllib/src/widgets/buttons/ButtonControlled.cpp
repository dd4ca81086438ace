/*
 * Keeps a button's toggle state and a parameter in step, in both directions. Parameter changes
 * arrive in UpdateViewFromModel, which alters the look alone or hands an off state to the reset
 * timer for fading. Clicks and SetToggleState end in UpdateModelFromView, which writes the on or
 * off value. Both directions apply mInvert and have to agree on it. Construction binds the
 * parameter, attribute reading fills in the values, and UpdateAfterChildrenLoading syncs the view
 * once more. A press is offered to the parameter side first, and the click edits nothing when MIDI
 * learn takes it.
 */
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributeNumbers.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/ControlledWidgetNames.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace Names = ButtonControlledNames;

namespace
{
// Decides whether an image could serve as a mask for the overlay. The scan stops at the first
// visible pixel, so only a blank image costs a full pass.
bool IsFullyTransparent(const juce::Image& image)
{
    // Without an alpha channel the pixels are opaque, so there is nothing to scan.
    if (!image.hasAlphaChannel())
        return false;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour(x, y).getAlpha() != 0)
                return false;
    return true;
}
} // namespace

//==============================================================================
// Reset fade

std::int32_t ButtonTimerReset::StepCount() const
{
    // Rounds up, so a positive duration yields at least one step: 100 ms gives 10 steps, 95 ms
    // gives 10 and 5 ms gives 1.
    return static_cast<std::int32_t>(std::ceil(static_cast<float>(mResetMs) * 0.1f));
}

// Restarts rather than resumes: a fade already under way is dropped and its step count begins
// anew. The look stays on during the first half of the fade and only its alpha changes.
void ButtonTimerReset::Start(std::int32_t resetMs, bool shownOn)
{
    stopTimer();
    mResetMs = resetMs;
    mStepsLeft = StepCount();
    // A button that is already off starts at level 0, so its first tick ends the fade.
    mStartLevel = shownOn ? 1.0f : 0.0f;
    if (resetMs <= 0)
    {
        mOwner.ShowToggleState(false);
        return;
    }
    mOwner.SetAlpha(1.0f, false);
    // A reset shorter than 10 ms waits just its own length before the first tick.
    startTimer(std::min(resetMs, 10));
}

void ButtonTimerReset::timerCallback()
{
    // A juce::Timer repeats until stopped, so every tick stops it and starts it again only if
    // another step is due, with an interval of its own.
    stopTimer();
    const std::int32_t steps = StepCount();
    // Falls linearly with the steps left. For 100 ms from a shown on state the ticks give 0.9,
    // 0.8, 0.7, 0.6 and 0.5; the sixth gives 0.4, which is below one half and switches the button
    // off.
    const float level = steps > 0 ? static_cast<float>(mStepsLeft - 1) * mStartLevel / static_cast<float>(steps) : 0.0f;
    mOwner.SetAlpha(std::clamp(level, 0.0f, 1.0f), false);
    if (level < 0.5f)
    {
        // Once off, the rest of the fade would only be undone tick by tick.
        mOwner.ShowToggleState(false);
        // The off look is drawn at full opacity; without this it would keep the dimmed alpha of
        // the last step.
        mOwner.SetAlpha(1.0f, false);
        return;
    }
    if (mStepsLeft > 1)
    {
        // Near the int limit ten steps of a long reset no longer fit in int.
        const std::int64_t left = static_cast<std::int64_t>(mResetMs) - 10 * static_cast<std::int64_t>(mStepsLeft);
        const auto interval = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 1, 10));
        --mStepsLeft;
        startTimer(interval);
    }
}

//==============================================================================
// Construction and XML

ButtonControlled::ButtonControlled(const std::string& name, bool latching,
                                   DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId)
    : Button(name, latching), IViewControlled(generator, paramId, this)
{
    // The result is dropped on purpose: the call is there to throw when no controller exists,
    // since the update below would silently do nothing in that case.
    GetParameterController(-1);
    UpdateViewFromModel(-1);
}

ButtonControlled::ButtonControlled(const std::string& name, bool latching,
                                   DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& paramIds)
    : Button(name, latching), IViewControlled(generator, paramIds, this)
{
    GetParameterController(-1);
    UpdateViewFromModel(-1);
}

// The timer member stops itself before the Button base is destroyed, so no tick can reach a
// half-destroyed owner.
ButtonControlled::~ButtonControlled() = default;

// The parameter and toggle attributes are read before the button exists because its constructor
// needs them. If a later attribute throws, the unique_ptr releases the partly configured button.
std::unique_ptr<ButtonControlled> ButtonControlled::Create(const XmlNode& node, const std::string& name,
                                                           MidiConfigManager* midi, DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    const ToggleAttributes toggle = Button::GetToggleAttribute(node, shared);
    auto button = std::make_unique<ButtonControlled>(name, toggle.mLatching, parameters.mGenerator, parameters.mId);
    button->SetIconOrSwitchAttributes(node, name, midi, shared, toggle, parameters);
    return button;
}

void ButtonControlled::SetIconOrSwitchAttributes(const XmlNode& node, const std::string& name,
                                                 MidiConfigManager* midi, DeclarativeUI::SShared& shared,
                                                 const ToggleAttributes& toggle,
                                                 const DeclarativeUI::ParametersAttributes& parameters)
{
    SetToggleAttributes(toggle);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto& constants = shared.mNumericConstants;
    // The element name alone makes an icon button; any other element needs the explicit attribute.
    if (std::string_view(node.name(), node.name_size()) == Names::kIconTag
        || GetBoolAttributeOrDefault(Names::kIsIcon, &node, style, false, constants))
        ApplyIconAttributes(Button::GetIconAttribute(node, shared));
    if (GetBoolAttributeOrDefault(Names::kSwitch, &node, style, false, constants))
    {
        SwitchAttributes look;
        Button::GetSwitchAttribute(node, shared, look);
        SetSwitchAttributes(look);
    }
    SetButtonControlledAttributes(node, name, shared);
    DeclarativeUI::BindParametersAttributes(node, name, shared, parameters, *this, false);
    DeclarativeUI::MidiAssignable::Init(*this, midi, this);
    DeclarativeUI::ApplyParametersAttributes(*this, *this, shared.mParamTooltipManager, parameters);
}

// Spreads the step indices evenly over 0 to 1: with five discrete values, index 2 becomes 2 / 4 =
// 0.5 and index 4 becomes 1. The onValue flag affects nothing but the text of the first error.
float ButtonControlled::DiscreteValue(const std::string& name, const std::string& key, std::int32_t index,
                                      bool onValue) const
{
    const DeclarativeUI::IParameterController& controller = GetParameterController(-1);
    const std::int32_t n = controller.GetNbDiscreteValues();
    if (n <= 0)
        CORVELL_THROW("buttoncontrolled " + name + ": can't use " + key + " with non-discrete parameter"
                      + (onValue ? "." : " ") + controller.GetName());
    // A negative index would write a negative normalised value.
    if (index < 0 || index >= n)
        CORVELL_THROW("buttoncontrolled " + name + ": using " + key + "=\"" + std::to_string(index) + "\" but param has "
                      + std::to_string(n) + " discrete values.");
    // A single step would divide by zero, so it maps to 0.
    return n == 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(n - 1);
}

void ButtonControlled::SetButtonControlledAttributes(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto& constants = shared.mNumericConstants;

    mInvert = GetBoolAttributeOrDefault(Names::kInvert, &node, style, false, constants);
    // On the first read mResetMs is still 0 here, so a parameter that is off switches the look off
    // at once instead of starting a fade while the button is being built.
    UpdateViewFromModel(-1);

    if (const XmlAttribute* reset = FindAttributeNode(Names::kAutomaticResetMs, &node, style))
    {
        mResetMs = DeclarativeUI::IntAttributeValue(Names::kAutomaticResetMs,
                                                    std::string(reset->value(), reset->value_size()));
        if (shared.mRecordUsedTags)
            shared.mUsedTags.insert(std::string(node.name(), node.name_size()) + "_" + Names::kAutomaticResetMs);
    }

    const auto readState = [&](const std::string& key, const std::string& discreteKey, float fallback, bool onValue) {
        const bool hasValue = FindAttributeNode(key, &node, style) != nullptr;
        const bool hasDiscrete = FindAttributeNode(discreteKey, &node, style) != nullptr;
        // Refused rather than ranked, so an element or its style cannot carry two competing values
        // for one state.
        if (hasValue && hasDiscrete)
            CORVELL_THROW("buttoncontrolled " + name + ": " + key + " and " + discreteKey + " are exclusive.");
        if (hasDiscrete)
        {
            const auto index = Corvell::JuceCorvellLib::GetOptionalAttribute<int>(discreteKey, &node, style, constants, INT_MAX);
            return DiscreteValue(name, discreteKey, index.value_or(0), onValue);
        }
        return Corvell::JuceCorvellLib::GetAttribute<float>(key, &node, style, fallback, constants, FLT_MAX);
    };
    mOnValue = readState(Names::kStateOnValue, Names::kStateOnDiscreteValue, 1.0f, true);
    mOffValue = readState(Names::kStateOffValue, Names::kStateOffDiscreteValue, 0.0f, false);

    mMidiOnly = GetBoolAttributeOrDefault(Names::kMidiOnly, &node, style, false, constants);
}

//==============================================================================
// Model and view

DeclarativeUI::IParameterController* ButtonControlled::Controller() const noexcept
{
    // A slot may unbind an entry later; mouse and model callbacks must not throw then.
    const BoundParameters& parameters = GetBoundParameters();
    // The current entry wins when it has a controller; otherwise the first bound entry stands in.
    // The pointer stays owned by the binding, and null means that nothing is bound.
    const std::int32_t current = GetCurrentIndex();
    if (current >= 0 && static_cast<std::size_t>(current) < parameters.size() && parameters[current].mController)
        return parameters[current].mController.get();
    for (const BoundParameter& parameter : parameters)
        if (parameter.mController)
            return parameter.mController.get();
    return nullptr;
}

void ButtonControlled::UpdateViewFromModel(std::int32_t /*paramId*/)
{
    const DeclarativeUI::IParameterController* controller = Controller();
    if (controller == nullptr)
        return;
    const float value = std::clamp(controller->GetValue(), 0.0f, 1.0f);
    bool on = value > 0.0f;
    if (controller->IsStepped())
    {
        const std::int32_t n = controller->GetNbDiscreteValues();
        // Comparing steps instead of raw values absorbs rounding. With five steps and an on value
        // of 0.5, a parameter at 1 shows off although it is above 0.
        on = DeclarativeUI::DiscreteStepOf(value, n) == DeclarativeUI::DiscreteStepOf(mOnValue, n);
    }
    if (on != GetToggleState())
        if (auto* changed = GetParameterValueChangedSignal())
            (*changed)(static_cast<double>(value));
    // True when exactly one of the two holds: an inverted button shows on while its parameter is
    // off. ShowToggleState is used because SetToggleState would write the value straight back.
    if (on != mInvert)
    {
        // A fade left running would switch the button off again a few ticks later.
        mResetTimer.stopTimer();
        SetAlpha(1.0f, false);
        ShowToggleState(true);
    }
    else
        mResetTimer.Start(mResetMs, GetToggleState());
}

void ButtonControlled::SetToggleState(bool state)
{
    Button::SetToggleState(state);
    UpdateModelFromView();
}

void ButtonControlled::UpdateModelFromView()
{
    DeclarativeUI::IParameterController* controller = Controller();
    if (controller == nullptr)
        return;
    const bool state = GetToggleState();
    // Mirrors the inversion of the view: an inverted button that shows on writes mOffValue, 0 by
    // default, and reading 0 back shows it on again.
    const float written = state != mInvert ? mOnValue : mOffValue;
    // An unchanged value opens no gesture and fires no signal, which makes repeated calls for the
    // same click harmless.
    if (written == std::clamp(controller->GetValue(), 0.0f, 1.0f))
        return;
    if (!mMidiOnly)
    {
        // The gesture object lives only in this block, so it is gone before the signal fires.
        DeclarativeUI::ParamGesture gesture(*controller);
        SetSelectedParamsValue(written, true);
    }
    if (auto* changed = GetParameterValueChangedWithParamIdSignal())
        (*changed)(controller->GetParamId(), state ? mOnValue : mOffValue);
}

const DeclarativeUI::AttributesTable& ButtonControlled::GetAttributesTable() const
{
    // Built on the first call and then shared by all instances, so it must hold nothing specific
    // to one button. Renaming a copy leaves the table of Button as it was.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable copy = Button::GetAttributesTable();
        copy.SetName(Names::kTag);
        return copy;
    }();
    return table;
}

void ButtonControlled::UpdateAfterChildrenLoading()
{
    Button::UpdateAfterChildrenLoading();
    // The on value is read after the last sync in SetButtonControlledAttributes, so a stepped
    // parameter may only now match it.
    UpdateViewFromModel(-1);
}

//==============================================================================
// Mouse and painting

void ButtonControlled::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    mPressConsumed = PressTakenByParameter(Controller(), event);
    if (mPressConsumed)
        return;
    Button::mouseDown(event);
    // UpdateModelFromView reads the toggle state, so the base class has to handle the press first.
    if (IsTriggerOnMouseDown())
        UpdateModelFromView();
}

void ButtonControlled::mouseUp(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled() || mPressConsumed)
    {
        // Cleared even when the button was disabled during the press, so the next click starts
        // fresh.
        mPressConsumed = false;
        return;
    }
    Button::mouseUp(event);
    // A latching button that triggers on the press has already written in mouseDown. An Alt
    // release on a button attached to the global listener does not write either.
    if (!(IsLatching() && IsTriggerOnMouseDown()) && !(IsAttachedToGlobalListener() && event.mods.isAltDown()))
        UpdateModelFromView();
}

bool PressTakenByParameter(DeclarativeUI::IParameterController* controller, const juce::MouseEvent& event)
{
    if (controller == nullptr)
        return false;
    // In learn mode a press picks the parameter as the target instead of editing it.
    controller->NotifyMouseDown(event.mods.isRightButtonDown(), false);
    // Asked after the notification, so a learn state entered through this very press counts as
    // well.
    const DeclarativeUI::MidiAssignable* record = controller->GetMidiAssignable();
    return record != nullptr && record->IsInAssignmentState();
}

void PaintButtonMidiLearnOverlay(Button& button, const DeclarativeUI::MidiAssignable* record, juce::Graphics& g)
{
    PaintButtonMidiLearnOverlay(button, record, g, button.GetStateImage(button.GetToggleState()));
}

void PaintButtonMidiLearnOverlay(Button& button, const DeclarativeUI::MidiAssignable* record, juce::Graphics& g,
                                 const juce::Image& image)
{
    if (!DeclarativeUI::PaintMidiLearnOverlay(record, g))
        return;
    // Validity is tested first because the transparency scan reads pixels. A blank image would
    // mask the overlay away completely, hence the plain rectangle.
    if (!image.isValid() || IsFullyTransparent(image))
    {
        g.fillRect(button.getLocalBounds());
        return;
    }
    // The final true makes JUCE fill the image's alpha with the current brush instead of drawing
    // its colours, stretched to the button's size.
    g.drawImage(image, 0, 0, button.getWidth(), button.getHeight(), 0, 0, image.getWidth(), image.getHeight(), true);
}

void ButtonControlled::PaintComponent(juce::Graphics& g)
{
    Button::PaintComponent(g);
    if (const DeclarativeUI::IParameterController* controller = Controller(); controller != nullptr && IsEffectivelyEnabled())
        PaintButtonMidiLearnOverlay(*this, controller->GetMidiAssignable(), g);
}

} // namespace Corvell::JuceCorvellLib
