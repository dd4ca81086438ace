/*
 * Draws a modulation amount as a span from a slider's main value and lets presses and drags edit
 * that amount in place of the value. InitFromXML must run first: it finds the list indices that
 * the other methods turn into parameter ids, and registers slots that call back into this object.
 * The switch mModulationShown gates the span, the extra parameter record, the press redirection
 * and the drag speed. OnMouseEvent swaps the edited parameter; GetDragSensitivity and
 * ValueAfterDragStep then recognise the amount by its id. With the switch off, painting and the
 * paint mode are those of WithFeedback.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MidiLearnOverlay.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::GuardSlot;

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithModulationDisplay";
// An amount within this of a sticky point counts as on it (written values are rounded).
constexpr float kOnPointTolerance = 1.0e-4f;
// Main values this close to an end make the end points of the amount drag meet the centre.
constexpr float kNearEnd = 0.02f;

// Each name ParseModifierSet knows stands for one bit, so the bit count is the size of the set.
// Where JUCE gives "cmd" and "ctrl" the same flag, as on Windows, "ctrl+cmd" counts as one.
int CountMembers(int set)
{
    return std::popcount(static_cast<unsigned>(set));
}

// An empty set counts as held whatever is pressed, because 0 == 0; that is how the default
// "mod-amount-click" matches a plain press.
bool Holds(int held, int set)
{
    return (held & set) == set;
}

// The value text of the amount as the tooltip shows it: reversed amounts read with the other sign.
std::string FlipSign(std::string text)
{
    if (text.empty())
        return text;
    if (text.front() == '-')
        return text.substr(1);
    if (text.front() == '+')
        return "-" + text.substr(1);
    // strtod reads the leading number and ignores the unit after it: "12 %" becomes "-12 %", while
    // "0.0 dB" and a word such as "Off" stay as they are. The cast matters because isdigit is
    // undefined for negative char values.
    if (std::isdigit(static_cast<unsigned char>(text.front())) != 0 && std::strtod(text.c_str(), nullptr) != 0.0)
        return "-" + text;
    return text;
}
} // namespace

int WithModulationDisplay::ParseModifierSet(const std::string& text, const std::string& componentName,
                                            const std::string& attribute)
{
    struct Name
    {
        const char* name;
        int flag;
    };
    static constexpr Name kNames[] = {
        {"shift", juce::ModifierKeys::shiftModifier},        {"ctrl", juce::ModifierKeys::ctrlModifier},
        {"alt", juce::ModifierKeys::altModifier},            {"cmd", juce::ModifierKeys::commandModifier},
        {"command", juce::ModifierKeys::commandModifier},    {"left", juce::ModifierKeys::leftButtonModifier},
        {"right", juce::ModifierKeys::rightButtonModifier},  {"middle", juce::ModifierKeys::middleButtonModifier},
    };
    int flags = 0;
    const juce::StringArray tokens = juce::StringArray::fromTokens(juce::String(text), "+", "");
    for (const juce::String& raw : tokens)
    {
        const juce::String token = raw.trim().toLowerCase();
        // Blank text such as " " gives a single empty token and means no keys. An empty token
        // beside others, as in "shift+", goes on to the throw instead.
        if (token.isEmpty() && tokens.size() == 1)
            break;
        bool known = false;
        for (const Name& name : kNames)
            if (token == name.name)
            {
                flags |= name.flag;
                known = true;
            }
        if (!known)
            throw CException("(" + componentName + ") WithModulationDisplay: unknown key '" + raw.toStdString()
                                 + "' in " + attribute + "=\"" + text + "\"",
                             kSource, __LINE__);
    }
    return flags;
}

void WithModulationDisplay::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                        const DeclarativeUI::ParametersAttributes& parameters)
{
    WithFeedback::InitFromXML(node, title, shared, parameters);
    const SliderViewAttributes read(node, shared, title);
    read.Colour("mod-color", mModColour);
    read.Colour("mod-inactive-color", mModInactiveColour);
    read.Colour("mod-no-amount-color", mModNoAmountColour);
    read.Colour("mod-hover-color", mModHoverColour);
    // An absent attribute must leave its field alone: empty text parses to 0, which would wipe the
    // Shift default of "mod-base-click".
    for (auto [name, field] : {std::pair {"mod-amount-click", &mModAmountClick}, {"mod-base-click", &mModBaseClick}})
        if (FindAttributeNode(name, &read.GetNode(), read.GetStyle()) != nullptr)
        {
            std::string text;
            read.Text(name, text);
            *field = ParseModifierSet(text, title, name);
        }
    read.Flag("mod-reverse", mModReverse);
    read.Number("mod-range-multiplier", mModRangeMultiplier);
    read.Number("mod-dead-zone", mModDeadZone);
    read.Flag("show-empty-amount", mShowEmptyAmount);
    read.Flag("use-dest-index-as-feedback-offset", mUseDestIndexAsFeedbackOffset);
    read.Flag("mod-assign-always-on", mModAssignAlwaysOn);

    mModAmountParamIdx = FindTitle(parameters, "mod-amount");
    if (mModAmountParamIdx == -1)
        throw CException("(" + title + ") : WithModulationDisplay requires a multiple-param with title \"mod-amount\" ",
                         kSource, __LINE__);
    mModActivatedParamIdx = FindTitle(parameters, "mod-activated");

    ISlider& slider = GetSlider();
    slider.RegisterSignal<void(int)>("HasModulation", &mHasModulationSignal);
    using Text = void(const std::string&);
    // The slot functions capture this, so they must not be called once the feature is gone.
    slider.RegisterSlot<Text>("SetModColor", GuardSlot<const std::string&>("SetModColor", title, [this](const std::string& text) {
                                  SetColourFromSlot(mModColour, text);
                              }));
    slider.RegisterSlot<Text>("SetModHoverColor",
                              GuardSlot<const std::string&>("SetModHoverColor", title, [this](const std::string& text) {
                                  SetColourFromSlot(mModHoverColour, text);
                              }));
    slider.RegisterSlot<void()>("SetAmountUnipolar", std::function<void()>([this] { SetAmountBipolar(false); }));
    slider.RegisterSlot<void()>("SetAmountBipolar", std::function<void()>([this] { SetAmountBipolar(true); }));
    slider.RegisterSlot<void(int)>("SetAmountPolarity",
                                   std::function<void(int)>([this](int polarity) { SetAmountBipolar(polarity != 0); }));
    slider.RegisterSlot<void(int)>("ShowHideModulation",
                                   std::function<void(int)>([this](int show) { ShowModulation(show != 0); }));
    // Comes last because switching on reads the amount's index, emits the signal registered above
    // and sets the paint mode. With false the state already matches and this class's
    // ShowModulation returns at once.
    ShowModulation(mModAssignAlwaysOn);
}

// The defaults listed here equal the member initialisers in the header, which apply when an
// attribute is absent; change both together.
void WithModulationDisplay::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    using DeclarativeUI::AttributeValue;
    WithFeedback::DescribeAttributes(table);
    table.AddMember<&WithModulationDisplay::mModColour>("mod-color", AttributeValue(juce::Colour(0xFFE88723)));
    table.AddMember<&WithModulationDisplay::mModInactiveColour>("mod-inactive-color",
                                                                AttributeValue(juce::Colour(0xFFA0A0A0)));
    table.AddMember<&WithModulationDisplay::mModNoAmountColour>("mod-no-amount-color",
                                                                AttributeValue(juce::Colour(0xFFA0A0A0)));
    table.AddMember<&WithModulationDisplay::mModHoverColour>("mod-hover-color",
                                                             AttributeValue(juce::Colour(0x00FFFFFF)));
    table.AddMember<&WithModulationDisplay::mModAmountClick>("mod-amount-click", AttributeValue(std::int64_t {0}));
    table.AddMember<&WithModulationDisplay::mModBaseClick>(
        "mod-base-click", AttributeValue(std::int64_t {juce::ModifierKeys::shiftModifier}));
    table.AddMember<&WithModulationDisplay::mModReverse>("mod-reverse", AttributeValue(false));
    table.AddMember<&WithModulationDisplay::mModRangeMultiplier>("mod-range-multiplier", AttributeValue(1.0));
    table.AddMember<&WithModulationDisplay::mModDeadZone>("mod-dead-zone", AttributeValue(0.075));
    table.AddMember<&WithModulationDisplay::mShowEmptyAmount>("show-empty-amount", AttributeValue(false));
    table.AddMember<&WithModulationDisplay::mUseDestIndexAsFeedbackOffset>("use-dest-index-as-feedback-offset",
                                                                           AttributeValue(false));
    table.AddMember<&WithModulationDisplay::mModAssignAlwaysOn>("mod-assign-always-on", AttributeValue(false));
}

std::int32_t WithModulationDisplay::GetModAmountParamId() const
{
    return mModAmountParamIdx == -1 ? -1 : GetSlider().GetParamIdFromIdx(mModAmountParamIdx);
}

float WithModulationDisplay::GetAmountValue() const
{
    // Without an amount parameter the answer is the neutral amount, so callers comparing with
    // kNeutralAmount see no modulation.
    const std::int32_t amount = GetModAmountParamId();
    return amount == -1 ? kNeutralAmount : GetSlider().GetShownValueOf(amount);
}

bool WithModulationDisplay::IsActivated() const
{
    // The activation parameter is optional; without it the modulation counts as active. With it, a
    // value of exactly 0.5 is still off.
    if (mModActivatedParamIdx == -1)
        return true;
    const ISlider& slider = GetSlider();
    return slider.GetShownValueOf(slider.GetParamIdFromIdx(mModActivatedParamIdx)) > 0.5f;
}

void WithModulationDisplay::SetColourFromSlot(juce::Colour& field, const std::string& text)
{
    const juce::Colour colour = ParseSlotColour(text);
    if (colour == field)
        return;
    field = colour;
    if (mModulationShown && GetAmountValue() != kNeutralAmount)
        GetSlider().repaint();
}

void WithModulationDisplay::SetAmountBipolar(bool bipolar)
{
    if (bipolar == mAmountBipolar)
        return;
    mAmountBipolar = bipolar;
    if (mModulationShown && GetAmountValue() != kNeutralAmount)
        GetSlider().repaint();
}

int WithModulationDisplay::WantedPaintMode() const
{
    // The modulation display takes precedence over whatever mode the feedback display wants.
    return mModulationShown ? 2 : WithFeedback::WantedPaintMode();
}

void WithModulationDisplay::ShowModulation(bool on)
{
    if (on == mModulationShown)
        return;
    // Stored before anything else, since WantedPaintMode reads it and a handler of the signal may
    // ask IsModulationShown.
    mModulationShown = on;
    ISlider& slider = GetSlider();
    const float amount = GetAmountValue();
    mHasModulationSignal(on && amount != kNeutralAmount ? 1 : 0);
    slider.mPaintMode = WantedPaintMode();
    const float rest = slider.IsBipolar() ? 0.5f : 0.0f;
    if (amount != kNeutralAmount || slider.GetShownValueOf(slider.GetMainParamId()) != rest)
        slider.repaint();
}

void WithModulationDisplay::OnParamValueChanged(std::int32_t paramId)
{
    WithFeedback::OnParamValueChanged(paramId);
    ISlider& slider = GetSlider();
    // With a feedback parameter the base's wanted mode can depend on the change just handled, so
    // it is asked again, even while the modulation is hidden.
    if (mFeedbackParamIdx != -1)
        slider.mPaintMode = WantedPaintMode();
    // An id of -1 must stop here: an amount without a parameter also has the id -1 and would
    // compare equal below.
    if (!mModulationShown || paramId == -1)
        return;
    const bool isAmount = paramId == GetModAmountParamId();
    const bool isActivated = mModActivatedParamIdx != -1 && paramId == slider.GetParamIdFromIdx(mModActivatedParamIdx);
    if (!isAmount && !isActivated)
        return;
    const float amount = GetAmountValue();
    const bool activated = IsActivated();
    if ((isAmount && amount != mLastAmount) || (isActivated && activated != mLastActivated))
        slider.repaint();
    mLastAmount = amount;
    mLastActivated = activated;
    // Emitted for every amount or activation change that gets this far, even when nothing was
    // repainted, so listeners may receive the same value repeatedly.
    mHasModulationSignal(activated && amount != kNeutralAmount ? 1 : 0);
}

void WithModulationDisplay::UpdateParamList(std::vector<DeclarativeUI::ParamInfoRecord>& list)
{
    if (!mModulationShown)
        return;
    DeclarativeUI::ParamInfoRecord record = ParamRecordOf(GetSlider(), GetModAmountParamId());
    // Keeps the sign in the text in step with Paint, which mirrors the span for a reversed amount.
    if (mModReverse)
        record.mText = FlipSign(record.mText);
    record.mColour = mModColour.getARGB();
    list.push_back(std::move(record));
}

bool WithModulationDisplay::OnMouseEvent(int, const juce::MouseEvent& event, int& paramRef)
{
    if (!mModulationShown || paramRef == -1)
        return false;
    // The raw flags hold keys and mouse buttons together, so a set such as "ctrl+right" is tested
    // in one step.
    const int held = event.mods.getRawFlags();
    if (!Holds(held, mModAmountClick))
        return false;
    // When both sets are held, the larger one wins and a tie goes to the main value. With amount
    // "ctrl+alt" and base "ctrl", holding Ctrl and Alt edits the amount, as 1 >= 2 fails; with
    // amount "ctrl" and base "shift", holding both edits the value.
    if (Holds(held, mModBaseClick) && CountMembers(mModBaseClick) >= CountMembers(mModAmountClick))
        return false;
    // Only the target changes; returning false leaves the event unconsumed, so the press goes on
    // with the new parameter.
    paramRef = GetModAmountParamId();
    return false;
}

float WithModulationDisplay::GetDragSensitivity(const juce::MouseEvent& event, int paramId)
{
    if (!mModulationShown || paramId == -1 || paramId != GetModAmountParamId())
        return ISlider::kOwnSensitivity;
    const bool fine = event.mods.isCtrlDown() || event.mods.isCommandDown() || event.mods.isRightButtonDown();
    // At kAmountSensitivity, 1/375 per pixel, a drag of 375 pixels covers the whole range of the
    // amount.
    const float sensitivity = fine ? ISlider::kOwnSensitivity : kAmountSensitivity;
    return mModReverse ? -sensitivity : sensitivity;
}

DragStepResult WithModulationDisplay::ValueAfterDragStep(float startValue, float delta, int paramId)
{
    // A dead zone of 0 turns the sticky points off altogether, and other parameters are left to
    // the usual drag step.
    if (mModDeadZone == 0.0f || paramId == -1 || paramId != GetModAmountParamId())
        return {ISlider::kNoDragValue, false};
    const ISlider& slider = GetSlider();
    const float main = slider.GetShownValueOf(slider.GetMainParamId());
    const float target = startValue + delta;
    // The centre (no modulation) and the amounts at which main + (2 * amount - 1) reaches 0 or 1.
    const bool crossesCentre = (startValue < kNeutralAmount && target >= kNeutralAmount)
        || (startValue > kNeutralAmount && target <= kNeutralAmount);
    // Near an end, one end point almost coincides with the centre: a main value of 0.01 gives
    // 0.495 and 0.995. Dropping the end points keeps a drag through the centre from sticking twice
    // in a row.
    const bool skipEnds = crossesCentre && (main < kNearEnd || main > 1.0f - kNearEnd);
    // For a main value of 0.3 the end points are 0.35, where the sum reaches 0, and 0.85, where it
    // reaches 1. The centre stands first so that it survives when count is 1.
    std::array<float, 3> points {kNeutralAmount, (1.0f - main) * 0.5f, 1.0f - main * 0.5f};
    const std::size_t count = skipEnds ? 1 : points.size();

    for (std::size_t i = 0; i < count; ++i)
        if (std::abs(startValue - points[i]) <= kOnPointTolerance)
        {
            // A drag resting on a point must first use up the dead zone. From 0.35 with a zone of
            // 0.075, a delta of 0.05 stays at 0.35, and 0.1 gives 0.45 - 0.075 = 0.375, so the
            // value leaves the point without a jump.
            if (std::abs(delta) <= mModDeadZone)
                return {points[i], false};
            return {target - std::copysign(mModDeadZone, delta), true};
        }
    // -1 stands for no point met; the points themselves lie within 0 to 1 as long as the main
    // value does.
    float reached = -1.0f;
    for (std::size_t i = 0; i < count; ++i)
    {
        const float p = points[i];
        const bool onTheWay = delta > 0.0f ? (p > startValue && p <= target) : (p < startValue && p >= target);
        // A long step may pass several points; the one nearest the start wins, so none is skipped.
        // A delta of 0 meets none.
        if (onTheWay && (reached == -1.0f || std::abs(p - startValue) < std::abs(reached - startValue)))
            reached = p;
    }
    if (reached != -1.0f)
        return {reached, true};
    return {target, false};
}

juce::Colour WithModulationDisplay::SpanColour(float depth) const
{
    // The order sets the priority: inactive beats hover, and hover beats the amount's own colours.
    // A fully transparent hover colour, the default, means no hover effect.
    if (!IsActivated())
        return mModInactiveColour;
    if (mModHoverColour.getAlpha() != 0 && GetSlider().IsValueAreaHovered())
        return mModHoverColour;
    return depth != 0.0f ? mModColour : mModNoAmountColour;
}

void WithModulationDisplay::Paint(juce::Graphics& g)
{
    if (mModulationShown)
    {
        // Maps the amount from 0..1 to a signed depth: 0.75 becomes 0.5, or -0.5 when reversed.
        float depth = 2.0f * GetAmountValue() - 1.0f;
        if (mModReverse)
            depth = -depth;
        if (depth == 0.0f && !mShowEmptyAmount)
            return;
        ISlider& slider = GetSlider();
        const std::int32_t amount = GetModAmountParamId();
        const juce::Colour overlay = DeclarativeUI::GetMidiLearnOverlayColour(&slider.GetMidiAssignable(amount));
        // The multiplier stretches only the drawn span; SpanColour gets the unscaled depth, so the
        // choice of colour does not depend on it. The overlay is that of the amount parameter, not
        // of the main one.
        slider.PaintValueSpan(g, slider.GetShownValueOf(slider.GetMainParamId()), depth * mModRangeMultiplier,
                              SpanColour(depth), overlay, mAmountBipolar);
    }
    WithFeedback::Paint(g);
}

} // namespace Corvell::JuceCorvellLib
