/*
 * Steps a discrete parameter to another of its values on a click. Create reads the attributes
 * first, then builds, binds and configures the button. The press or the release, depending on the
 * trigger setting, runs SwitchToNextValue, which turns the controller's value into an index,
 * shifts it with Move, walks on from skipped indexes and writes the result back as a number from 0
 * to 1. The constructor and the "SetValueSkipped" slot both keep mSkipped smaller than the
 * parameter's number of values, so that the walk has somewhere to land.
 */
#include "jucecorvelllib/src/widgets/buttons/CircularButton.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributeNumbers.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/buttons/ControlledWidgetNames.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace Corvell::JuceCorvellLib
{

namespace Names = CircularButtonNames;

namespace
{
// Thrown by the constructor but only logged by SetValueSkipped, which runs while the view is
// already open.
const char* const kTooManySkipped =
    "[CircularButton] You should not skip as many values as the number of discrete values of the parameter controlled";

// Splits at the commas. Empty pieces are passed over and duplicates collapse in the set, so
// "1,,2,1" gives {1, 2}. When no comma is left, the text's size ends the last piece and start
// becomes size + 1, which ends the loop, also for an empty text.
std::set<std::int32_t> ReadSkippedValues(const std::string& text)
{
    std::set<std::int32_t> values;
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start)
            values.insert(DeclarativeUI::IntAttributeValue(Names::kValuesSkipped, text.substr(start, comma - start)));
        start = comma + 1;
    }
    return values;
}
} // namespace

CircularButton::CircularButton(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                               std::int32_t paramId, std::int32_t step, bool wrap, std::set<std::int32_t> skipped)
    : Button(name, false), IViewControlled(generator, paramId, this), mStep(step), mWrap(wrap),
      mSkipped(std::move(skipped))
{
    const std::int32_t n = GetParameterController(-1).GetNbDiscreteValues();
    // Compared as signed 64-bit numbers: with n = 0 the right side is -1, and even an empty set
    // must then fail. With n = 4, three skipped values pass and four throw.
    if (static_cast<std::int64_t>(mSkipped.size()) > static_cast<std::int64_t>(n) - 1)
        CORVELL_THROW(kTooManySkipped);
}

CircularButton::~CircularButton() = default;

std::unique_ptr<CircularButton> CircularButton::Create(const XmlNode& node, const std::string& name,
                                                       MidiConfigManager* midi, DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    const ToggleAttributes toggle = Button::GetToggleAttribute(node, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto& constants = shared.mNumericConstants;
    const int step = Corvell::JuceCorvellLib::GetAttribute<int>(Names::kStep, &node, style, 1, constants, INT_MAX);
    const bool wrap = GetBoolAttributeOrDefault(Names::kWrap, &node, style, true, constants);
    std::set<std::int32_t> skipped;
    // Constants are replaced in the whole list before it is split, so a constant may stand for one
    // entry or for several.
    if (const XmlAttribute* attribute = FindAttributeNode(Names::kValuesSkipped, &node, style))
        skipped = ReadSkippedValues(shared.ReplaceConstants({attribute->value(), attribute->value_size()}));
    auto button = std::make_unique<CircularButton>(name, parameters.mGenerator, parameters.mId, step, wrap,
                                                   std::move(skipped));
    button->SetToggleAttributes(toggle);
    DeclarativeUI::BindParametersAttributes(node, name, shared, parameters, *button, false);
    DeclarativeUI::MidiAssignable::Init(*button, midi, button.get());
    DeclarativeUI::ApplyParametersAttributes(*button, *button, shared.mParamTooltipManager, parameters);
    return button;
}

DeclarativeUI::IParameterController* CircularButton::Controller() const noexcept
{
    // A slot may unbind the entry later; mouse callbacks must not throw then.
    const BoundParameters& parameters = GetBoundParameters();
    return parameters.empty() ? nullptr : parameters.front().mController.get();
}

// Needs n > 0, which SwitchToNextValue checks first. The sum is made in 64 bits so that a large
// step cannot overflow. The remainder of a negative number is negative in C++, hence the added n:
// with n = 4, index 0 moved by -1 gives (-1 + 4) % 4 = 3. Without wrap the same move stays at 0.
std::int32_t CircularButton::Move(std::int32_t index, std::int64_t by, std::int32_t n) const
{
    const std::int64_t moved = index + by;
    if (mWrap)
        return static_cast<std::int32_t>(((moved % n) + n) % n);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, 0, n - 1));
}

void CircularButton::SwitchToNextValue()
{
    DeclarativeUI::IParameterController* controller = Controller();
    if (controller == nullptr)
        return;
    const std::int32_t n = controller->GetNbDiscreteValues();
    if (n <= 0)
    {
        CLog::Log("param", kLogError, "Parameter is not discrete for circular button");
        return;
    }
    // The whole step is taken first and only the landing index is tested, then the walk goes on
    // one index at a time in the step's direction. With n = 5, step 1 and {1, 2} skipped, a click
    // at 0 lands on 1, walks to 2 and stops at 3. An index equal to the previous one means that
    // Move was held at an end.
    std::int32_t index = Move(DeclarativeUI::DiscreteStepOf(controller->GetValue(), n), mStep, n);
    // n passes visit every value: the walk ends even if every value were skipped.
    std::int32_t previous = -1;
    for (std::int32_t pass = 0; pass < n && mSkipped.count(index) != 0 && index != previous; ++pass)
    {
        previous = index;
        index = Move(index, mStep > 0 ? 1 : -1, n);
    }
    if (mWrap && mSkipped.count(index) != 0)
        return;
    // Spreads the indexes evenly over 0 to 1: index 3 of 5 values gives 3 / 4 = 0.75. A single
    // value is written as 0, which avoids dividing by zero.
    const float written = n == 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(n - 1);
    {
        // The inner block ends the gesture before the signal below is sent.
        DeclarativeUI::ParamGesture gesture(*controller);
        SetSelectedParamsValue(written, true);
    }
    if (auto* changed = GetParameterValueChangedWithParamIdSignal())
        (*changed)(controller->GetParamId(), written);
}

void CircularButton::SetValueSkipped(std::int32_t value, std::int32_t skipped)
{
    if (skipped != 1)
    {
        mSkipped.erase(value);
        return;
    }
    // A value that is already skipped returns before the limit test, so repeating it at the limit
    // logs no error.
    if (mSkipped.count(value) != 0)
        return;
    // Without a controller n is 0 and every addition is refused. With n = 4 a third skipped value
    // is accepted (3 > 3 is false) and a fourth is refused.
    const DeclarativeUI::IParameterController* controller = Controller();
    const std::int64_t n = controller != nullptr ? controller->GetNbDiscreteValues() : 0;
    // The creation's limit holds for the slot too: one value always stays reachable.
    if (static_cast<std::int64_t>(mSkipped.size()) + 1 > n - 1)
    {
        CLog::Log("param", kLogError, kTooManySkipped);
        return;
    }
    mSkipped.insert(value);
}

bool CircularButton::CreateSlot(const std::string& name)
{
    if (name != Names::kSetValueSkipped)
        return Button::CreateSlot(name);
    RegisterSlot<void(int, int)>(name, std::function<void(int, int)>([this](int value, int skipped) {
                                     SetValueSkipped(value, skipped);
                                 }));
    return true;
}

void CircularButton::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    // Remembered until the release, so that a press the parameter took for itself neither steps
    // the value nor changes the look in mouseUp.
    mPressConsumed = PressTakenByParameter(Controller(), event);
    if (mPressConsumed)
        return;
    Button::SetToggleState(true);
    if (IsTriggerOnMouseDown())
        SwitchToNextValue();
    // Goes straight to SmartComponent: the pressed look and the step were handled above, in place
    // of Button's own press handling.
    SmartComponent::mouseDown(event);
}

void CircularButton::mouseUp(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled() || mPressConsumed)
    {
        mPressConsumed = false;
        return;
    }
    Button::SetToggleState(false);
    // An Alt-click belongs to the component inspector while it watches.
    if (!IsTriggerOnMouseDown() && !(IsAttachedToGlobalListener() && event.mods.isAltDown()))
        SwitchToNextValue();
    SmartComponent::mouseUp(event);
}

void CircularButton::PaintComponent(juce::Graphics& g)
{
    // Painted first, so that the overlay lies on top of the button. Once the parameter is unbound
    // there is no overlay.
    Button::PaintComponent(g);
    if (const DeclarativeUI::IParameterController* controller = Controller())
        PaintButtonMidiLearnOverlay(*this, controller->GetMidiAssignable(), g);
}

} // namespace Corvell::JuceCorvellLib
