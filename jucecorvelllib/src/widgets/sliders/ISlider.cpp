/*
 * Turns pointer and wheel input into edits of bound parameters and keeps the view in step with
 * their values. A press opens a gesture at the parameter's controller and records anchors, drag
 * events turn distance into a value, SetParamValue rounds and stores it, and the release closes
 * the gesture and may start a timed glide to the default. A wheel notch takes either a discrete
 * step or the drag path through a synthetic event. Values are held in two forms, stored and shown,
 * which mirror each other when the slider is reversed. Virtual hooks may take over any pointer
 * step before the default handling.
 */
#include "jucecorvelllib/src/widgets/sliders/ISlider.h"

#include "basictools/log/CLog.h"
#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/FloatToString.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::AttributesHolder;
using DeclarativeUI::AttributesTable;
using DeclarativeUI::AttributeValue;
using DeclarativeUI::IParameterController;
using DeclarativeUI::ParamInfoRecord;

namespace
{

constexpr float kMaxFloat = std::numeric_limits<float>::max();
constexpr int kMaxInt = std::numeric_limits<int>::max();

// A pointer handler is a toolkit callback: a feature's failure is logged, never thrown on.
template <typename Body>
void Guarded(const juce::Component& slider, const char* handler, Body&& body) noexcept
{
    // The enclosing function is noexcept, and only exceptions derived from std::exception are
    // caught. A hook that throws another type would end the program, so feature code must stay
    // within that family.
    try
    {
        body();
    }
    catch (const std::exception& error)
    {
        CLog::Log("gui", kLogError, "ISlider::", handler, " of ", slider.getName().toStdString(), ": ", error.what());
    }
}

// NaN is tested first because std::clamp compares with less-than, which is false for NaN, and
// would hand it back unchanged.
float ClampUnit(float value) noexcept
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// Rounds by way of the printed text, so the result is the very number that the text at this
// precision stands for.
float ReadBack(float value, int precision)
{
    return std::strtof(Utils::FloatToString(value, precision).c_str(), nullptr);
}

// What rounding at the fine-tune precision keeps beyond the display precision.
float FineRemainder(const MappingTools::PotardMappingHolder& mapping, float mapped)
{
    const std::string fine = Utils::FloatToString(mapped, mapping.GetFinePrecision());
    const std::string coarse = Utils::FloatToString(mapped, mapping.GetPrecision());
    // If 3.42 prints as 3.42 at the fine precision and as 3.4 at the display precision, the
    // remainder is 0.02. Equal texts give exactly 0, which SetParamValue treats as nothing to add.
    if (fine == coarse)
        return 0.0f;
    return std::strtof(fine.c_str(), nullptr) - std::strtof(coarse.c_str(), nullptr);
}

// A word's position in this list is the number stored for "drag-release-pos", which
// PlacePointerAfterDrag switches on. The order must therefore keep matching the kRelease
// constants, and the loop bound in ParseDragReleasePos must match the length.
constexpr const char* kDragReleaseWords[] = { "click", "middle", "value", "clip-to-bounds" };

std::int32_t ParseDragReleasePos(const std::string& text, std::string_view nodeName)
{
    for (std::int32_t mode = 0; mode < 4; ++mode)
        if (text == kDragReleaseWords[mode])
            return mode;
    CORVELL_THROW("Invalid argument for attribute drag-release-pos in node " + std::string(nodeName)
                  + ": required one of click, middle, value, clip-to-bounds instead of : " + text);
}

// A row over a member of the slider's attributes, reached through the slider part of any
// holder that has one (a composition included).
template <auto Member>
void AddSliderField(AttributesTable& table, std::string_view name, AttributeValue defaultValue)
{
    using Traits = DeclarativeUI::AttributeDetail::MemberOf<decltype(Member)>;
    using Value = typename Traits::ValueType;
    DeclarativeUI::AttributeEntry& entry = table.Add(name);
    // Assigning a fresh entry clears whatever the row held before, so no getter, setter or default
    // from an earlier definition survives.
    entry = DeclarativeUI::AttributeEntry {};
    entry.type = DeclarativeUI::AttributeDetail::TypeFor<Value>();
    entry.defaultValue = std::move(defaultValue);
    // The member is a template argument and not a capture, so the lambda carries no state. The
    // cast to a reference throws std::bad_cast when the holder has no slider part.
    entry.getter = [](const AttributesHolder& holder) {
        return DeclarativeUI::AttributeDetail::Wrap<Value>(dynamic_cast<const ISlider&>(holder).*Member);
    };
    entry.setter = [](AttributesHolder& holder, const AttributeValue& value) {
        Value converted = DeclarativeUI::AttributeDetail::Convert<Value>(value);
        Value& field = dynamic_cast<ISlider&>(holder).*Member;
        // An unchanged value returns before the holder is told, which spares the work that a
        // change notification sets off.
        if (field == converted)
            return;
        field = std::move(converted);
        holder.OnAttributeFieldChanged();
    };
}

} // namespace

//==============================================================================
// The automatic reset: the value glides back to its default after a release.

class ISlider::ResetTimer : public juce::Timer
{
public:
    explicit ResetTimer(ISlider& slider) : mSlider(slider) {}
    ~ResetTimer() override { stopTimer(); }

    void Start(std::int32_t paramId, float from, float to, int durationMs)
    {
        stopTimer();
        mParamId = paramId;
        mFrom = from;
        mTo = to;
        // A duration shorter than the normal tick becomes the tick itself, which then gives one
        // step. The caller starts the timer only for durations above 0, so the division on the
        // next line cannot be by zero.
        mInterval = std::min(durationMs, kResetTimerMs);
        // Integer division drops the rest: with a tick of 20 ms, 110 ms would make 5 steps and end
        // after 100 ms. The max guarantees at least one.
        mSteps = std::max(1, durationMs / mInterval);
        mStep = 0;
        // The glide is one gesture, opened here and closed by the last tick or by Cancel. Each of
        // its writes falls inside that pair.
        if (IParameterController* controller = mSlider.FindController(paramId))
            controller->BeginGesture();
        startTimer(mInterval);
    }

    void Cancel()
    {
        // A timer that is not running has no open gesture, so cancelling twice, or after the glide
        // has finished, does not end a gesture that was not begun.
        if (!isTimerRunning())
            return;
        stopTimer();
        if (IParameterController* controller = mSlider.FindController(mParamId))
            controller->EndGesture();
    }

    void timerCallback() override
    {
        Guarded(mSlider, "automatic reset", [this] {
            IParameterController* controller = mSlider.FindController(mParamId);
            // The controller is looked up again at each tick because the parameter may have been
            // unbound since Start. The glide then just stops.
            if (controller == nullptr)
            {
                stopTimer();
                return;
            }
            ++mStep;
            if (mStep < mSteps)
            {
                // Linear steps between shown values: from 1.0 to 0.5 in 5 steps, the first tick
                // writes 0.9. SetParamValue turns the shown value into the stored one.
                const float t = static_cast<float>(mStep) / static_cast<float>(mSteps);
                mSlider.SetParamValue(mFrom + (mTo - mFrom) * t, mParamId, true, false);
                return;
            }
            // The last step lands on the default itself, not on its mirror image.
            stopTimer();
            // Writes the stored default directly, past the mirroring and rounding in
            // SetParamValue, so the glide ends on the exact default even when that is not a
            // rounded value.
            mSlider.SetParamValueById(mParamId, controller->GetDefaultValue(), true);
            mSlider.UpdateViewFromModel(mParamId);
            controller->EndGesture();
        });
    }

private:
    ISlider& mSlider;
    std::int32_t mParamId = -1;
    float mFrom = 0.0f;
    float mTo = 0.0f;
    int mInterval = kResetTimerMs;
    int mSteps = 1;
    int mStep = 0;
};

//==============================================================================
// Construction and attributes

ISlider::ISlider(const std::string& title, const ISliderAttribute& attributes,
                 DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : SmartComponent(title), IViewControlled(generator, paramIds, this), ISliderAttribute(attributes)
{
    Construct();
}

ISlider::ISlider(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds)
    : ISlider(title, ISliderAttribute {}, generator, paramIds)
{
}

void ISlider::Construct()
{
    // The index -1 asks for the current parameter. Its mapping is copied only if the attributes
    // brought none, so a mapping given in the XML wins.
    const IParameterController& current = GetParameterController(-1);
    if (!mHasMapping)
        mMapping = current.GetMapping();
    // Starting from the present value means that the first UpdateViewFromModel call sees no change
    // unless the parameter has really moved.
    mLastShownValue = mReverse ? 1.0f - current.GetValue() : current.GetValue();
    mResetTimer = std::make_unique<ResetTimer>(*this);
    // Both slots capture this, which is why the destructor ends their lifetime first. A negative
    // index is dropped here, because the cast to an unsigned type would turn it into a huge one.
    RegisterSlot<void(int)>("SetParamIdxToPaint", std::function<void(int)>([this](int index) {
                                if (index >= 0)
                                    SetShownParam(static_cast<std::size_t>(index));
                            }));
    RegisterSlot<void(const std::string&)>("SetSliderTooltip",
                                           std::function<void(const std::string&)>(
                                               [this](const std::string& text) { mTooltipTemplate = text; }));
}

ISlider::~ISlider()
{
    // Slots are cut off first, so no signal reaches a half-destroyed slider. The timer is
    // cancelled next, while the bound controllers can still be found to end its gesture.
    EndSlotLifetime();
    mResetTimer->Cancel();
    // A drag cut short by the view closing still ends its gesture at the host.
    EndParamChange();
}

void ISlider::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared, ISliderAttribute& attributes)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto& constants = shared.mNumericConstants;
    const std::string_view nodeName(node.name(), node.name_size());
    // These three helpers pass the field's present value as the fallback. An attribute missing
    // from both node and style thus leaves the field as the caller set it, and several passes can
    // build on each other.
    auto flag = [&](std::string_view name, bool& field) {
        field = GetBoolAttributeOrDefault(name, &node, style, field, constants);
    };
    auto number = [&](std::string_view name, float& field) {
        field = JuceCorvellLib::GetAttribute<float>(name, &node, style, field, constants, kMaxFloat);
    };
    auto integer = [&](std::string_view name, std::int32_t& field) {
        field = JuceCorvellLib::GetAttribute<int>(name, &node, style, field, constants, kMaxInt);
    };

    flag("horizontal", attributes.mHorizontal);
    flag("reverse", attributes.mReverse);
    number("sensitivity", attributes.mSensitivity);
    number("fine-sensitivity", attributes.mFineSensitivity);
    flag("fine-tune", attributes.mFineTune);
    number("pixels-per-step", attributes.mPixelsPerStep);
    flag("follow-mouse", attributes.mFollowMouse);
    flag("value-wrap", attributes.mValueWrap);
    flag("use-wheel", attributes.mUseWheel);
    flag("discrete-wheel", attributes.mDiscreteWheel);
    integer("wheel-nb-items-offset", attributes.mWheelNbItemsOffset);
    number("discrete-wheel-step-mapped", attributes.mDiscreteWheelStepMapped);
    flag("unbounded-drag", attributes.mUnboundedDrag);
    // Parsed only if present, since ParseDragReleasePos throws on any text outside its four words,
    // an absent one included.
    if (FindAttributeNode("drag-release-pos", &node, style) != nullptr)
        attributes.mDragReleasePos = ParseDragReleasePos(
            shared.GetRequiredStringAttribute("drag-release-pos", &node, style, ""), nodeName);

    const XmlAttribute* mappingName = FindAttributeNode("mapping", &node, style);
    // Any one of the three mapping attributes calls for an own mapping. Both bounds are then
    // required, while a missing description falls back to the default linear one.
    if (mappingName != nullptr || FindAttributeNode("mapping-min", &node, style) != nullptr
        || FindAttributeNode("mapping-max", &node, style) != nullptr)
    {
        const std::string description = mappingName != nullptr
            ? std::string(mappingName->value(), mappingName->value_size())
            : MappingTools::GetDefaultLinearMapping();
        const float lo = JuceCorvellLib::GetRequiredAttribute<float>("mapping-min", &node, style, constants, "", kMaxFloat);
        const float hi = JuceCorvellLib::GetRequiredAttribute<float>("mapping-max", &node, style, constants, "", kMaxFloat);
        attributes.mMapping = MappingTools::PotardMappingHolder(lo, hi, MappingTools::CreateMappingFromDescription(description));
        attributes.mHasMapping = true;
    }
    // Read after the mapping is built, because the precisions live inside it. The test also covers
    // a mapping already present in the attributes on entry, whose precisions can be overridden
    // without giving new bounds.
    if (attributes.mHasMapping)
    {
        int precision = attributes.mMapping.GetPrecision();
        int finePrecision = attributes.mMapping.GetFinePrecision();
        integer("mapping-precision", precision);
        integer("mapping-precision-finetune", finePrecision);
        attributes.mMapping.SetPrecision(precision);
        attributes.mMapping.SetFinePrecision(finePrecision);
    }

    flag("slider-tooltip", attributes.mSliderTooltip);
    attributes.mTooltipTemplate =
        shared.GetOptionalStringAttribute("show-standard-tooltip", &node, style, attributes.mTooltipTemplate);
    // Presence is recorded in a flag of its own, so that a custom reset value of 0 can be told
    // from none at all.
    if (FindAttributeNode("custom-reset-value", &node, style) != nullptr)
    {
        number("custom-reset-value", attributes.mCustomResetValue);
        attributes.mHasCustomResetValue = true;
    }
    integer("automatic-reset-ms", attributes.mAutomaticResetMs);
    // The attribute is an expression: any result other than 0 turns the animation on, and without
    // a result the field keeps its value.
    if (const auto hover = EvaluateAttributeExpression("hover-animation", &node, style))
        attributes.mHoverAnimation = *hover != 0.0;
    flag("move-in-parent", attributes.mMoveInParent);
    integer("discrete-value-offset", attributes.mDiscreteValueOffset);
}

const AttributesTable& ISlider::GetAttributesTable() const
{
    // Built on the first call and then shared by all sliders, so nothing specific to one instance
    // may go into it. The rows of the base table come first and the slider's own are added to
    // them.
    static const AttributesTable table = [this] {
        AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("slider");
        // A default-constructed attribute set supplies the defaults, which keeps the table in line
        // with the member initialisers. A new attribute needs a row here as well as a line in
        // InitFromXML.
        const ISliderAttribute d;
        AddSliderField<&ISliderAttribute::mHorizontal>(t, "horizontal", d.mHorizontal);
        AddSliderField<&ISliderAttribute::mReverse>(t, "reverse", d.mReverse);
        AddSliderField<&ISliderAttribute::mSensitivity>(t, "sensitivity", d.mSensitivity);
        AddSliderField<&ISliderAttribute::mFineSensitivity>(t, "fine-sensitivity", d.mFineSensitivity);
        AddSliderField<&ISliderAttribute::mFineTune>(t, "fine-tune", d.mFineTune);
        AddSliderField<&ISliderAttribute::mPixelsPerStep>(t, "pixels-per-step", d.mPixelsPerStep);
        AddSliderField<&ISliderAttribute::mFollowMouse>(t, "follow-mouse", d.mFollowMouse);
        AddSliderField<&ISliderAttribute::mValueWrap>(t, "value-wrap", d.mValueWrap);
        AddSliderField<&ISliderAttribute::mUseWheel>(t, "use-wheel", d.mUseWheel);
        AddSliderField<&ISliderAttribute::mDiscreteWheel>(t, "discrete-wheel", d.mDiscreteWheel);
        AddSliderField<&ISliderAttribute::mWheelNbItemsOffset>(t, "wheel-nb-items-offset", d.mWheelNbItemsOffset);
        AddSliderField<&ISliderAttribute::mDiscreteWheelStepMapped>(t, "discrete-wheel-step-mapped",
                                                                   d.mDiscreteWheelStepMapped);
        AddSliderField<&ISliderAttribute::mUnboundedDrag>(t, "unbounded-drag", d.mUnboundedDrag);
        AddSliderField<&ISliderAttribute::mDragReleasePos>(t, "drag-release-pos", d.mDragReleasePos);
        AddSliderField<&ISliderAttribute::mSliderTooltip>(t, "slider-tooltip", d.mSliderTooltip);
        AddSliderField<&ISliderAttribute::mTooltipTemplate>(t, "show-standard-tooltip", d.mTooltipTemplate);
        AddSliderField<&ISliderAttribute::mCustomResetValue>(t, "custom-reset-value", d.mCustomResetValue);
        AddSliderField<&ISliderAttribute::mAutomaticResetMs>(t, "automatic-reset-ms", d.mAutomaticResetMs);
        AddSliderField<&ISliderAttribute::mHoverAnimation>(t, "hover-animation", d.mHoverAnimation);
        AddSliderField<&ISliderAttribute::mMoveInParent>(t, "move-in-parent", d.mMoveInParent);
        AddSliderField<&ISliderAttribute::mDiscreteValueOffset>(t, "discrete-value-offset", d.mDiscreteValueOffset);
        return t;
    }();
    return table;
}

bool ISlider::CreateSignal(const std::string& name)
{
    // Evaluated left to right and stopped at the first match, so the slider's own two names are
    // tried before the base class sees the request.
    return CreateOwnSignal(name, "MouseWheelMove", mMouseWheelMoveSignal)
        || CreateOwnSignal(name, "ValueScaledChanged", mValueScaledChangedSignal) || SmartComponent::CreateSignal(name);
}

//==============================================================================
// Lookups

IParameterController* ISlider::FindController(std::int32_t paramId) const
{
    // An entry bound without a controller is skipped, so a non-null result can be used at once.
    // The pointer stays owned by the bound parameter and should not be kept.
    for (const BoundParameter& parameter : GetBoundParameters())
        if (parameter.mParamId == paramId && parameter.mController)
            return parameter.mController.get();
    return nullptr;
}

std::int32_t ISlider::GetCurrentParamId() const
{
    return GetParameterController(-1).GetParamId();
}

std::int32_t ISlider::GetShownParamId() const
{
    const auto& parameters = GetBoundParameters();
    // An index past the end gives -1 instead of reading outside the list, which can happen after
    // SetShownParam was given a number larger than the list.
    return mShownParamIdx < parameters.size() ? parameters[mShownParamIdx].mParamId : -1;
}

std::int32_t ISlider::GetMainParamId() const
{
    const auto& parameters = GetBoundParameters();
    return parameters.empty() ? -1 : parameters.front().mParamId;
}

float ISlider::GetShownValueOf(std::int32_t paramId) const
{
    // Mirrors the stored value for a reversed slider: a stored 0.25 is shown as 0.75. The drag
    // code works on shown values and mirrors back when it writes.
    const float value = GetParameterController(paramId).GetValue();
    return mReverse ? 1.0f - value : value;
}

const MappingTools::PotardMappingHolder& ISlider::GetMappingFor(std::int32_t paramId, bool useOwnMapping) const
{
    // The slider's own mapping counts only if it was given explicitly. The copy taken from the
    // controller in Construct is not used here; the controller is asked directly.
    if (useOwnMapping && mHasMapping)
        return mMapping;
    return GetParameterController(paramId).GetMapping();
}

float ISlider::GetReferenceScale() const noexcept
{
    // A view that was 0 high when its children were loaded has no scale of its own.
    return mReferenceHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight) : 1.0f;
}

bool ISlider::IsInLearnState(std::int32_t paramId)
{
    return GetMidiAssignable(paramId).IsInAssignmentState();
}

float ISlider::AxisOf(juce::Point<float> point) const noexcept
{
    return mHorizontal ? point.x : point.y;
}

//==============================================================================
// Own virtual operations

void ISlider::SetShownParam(std::size_t index)
{
    // The index is stored unchecked; the functions that read it test it against the list.
    // Refreshing at once makes the view show the new parameter without waiting for its next
    // change.
    mShownParamIdx = index;
    UpdateViewFromModel(GetShownParamId());
}

juce::Rectangle<float> ISlider::GetValueRect(float value, float size) const
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // The marker travels over the length less its own size, so it stays inside the view. At width
    // 200 and size 20, value 0.5 puts it at x 90. Vertically the value grows upwards: at height
    // 200, value 1 gives y 0 and value 0 gives y 180.
    if (mHorizontal)
        return { (width - size) * value, 0.0f, size, height };
    return { 0.0f, (height - size) * (1.0f - value), width, size };
}

void ISlider::PaintComponent(juce::Graphics&) {}

void ISlider::PaintValueSpan(juce::Graphics&, float, float, juce::Colour, juce::Colour, bool) {}

void ISlider::PaintHighlightedRegion(juce::Graphics&, float, float, juce::Colour, juce::Colour, bool, bool) {}

void ISlider::PaintValueMarker(juce::Graphics&, float, juce::Colour, juce::Colour, std::int32_t) {}

void ISlider::RepaintValueMarker(float, float)
{
    repaint();
}

void ISlider::RepaintValueChange(float, float)
{
    repaint();
}

void ISlider::PaintValueRange(juce::Graphics& g, const SliderValueRange& range, juce::Colour colour,
                              juce::Colour overlayColour, std::int32_t paramId)
{
    // Draws just the range's value as a marker; a view that wants to show the ends as well has to
    // override this.
    PaintValueMarker(g, range.value, colour, overlayColour, paramId);
}

void ISlider::InitFromXML(const XmlNode&, DeclarativeUI::SShared&) {}

bool ISlider::OnMouseEvent(int, const juce::MouseEvent&, int&)
{
    // False means that the event was not consumed, so the default handling goes on. A hook that
    // returns true takes over the whole step, including the work that would have followed.
    return false;
}

bool ISlider::OnMouseWheel(const juce::MouseEvent&, const juce::MouseWheelDetails&, int&)
{
    return false;
}

float ISlider::GetDragSensitivity(const juce::MouseEvent&, int)
{
    // A marker rather than a real speed: GetSensitivity recognises it and puts in the slider's own
    // sensitivity.
    return kOwnSensitivity;
}

DragStepResult ISlider::ValueAfterDragStep(float startValue, float delta, int)
{
    // The plain rule is the start value plus the scaled distance, with no request to anchor again.
    // MouseDrag limits the result afterwards, so an override may go past 0 or 1.
    return { startValue + delta, false };
}

bool ISlider::IsValueAreaHovered() const
{
    return isMouseOver();
}

//==============================================================================
// Writing values

void ISlider::EmitValueScaled(std::int32_t paramId, float mappedValue)
{
    if (mValueScaledChangedSignal)
        (*mValueScaledChangedSignal)(static_cast<double>(paramId), static_cast<double>(mappedValue));
}

float ISlider::SetParamValue(float value, std::int32_t paramId, bool useOwnMapping, bool fine)
{
    // Without a controller nothing is written or signalled, and the caller gets its own value
    // back.
    IParameterController* controller = FindController(paramId);
    if (controller == nullptr)
        return value;
    // A hook that jumps the value on a press writes before the press's own gesture would open.
    if (mInPressHooks && mGestureParamId == -1)
        OpenParamGesture(*controller);
    // From here on two forms are in play: the caller speaks in shown values, while steps, mapping
    // and signals below work on the stored one.
    const float shown = ClampUnit(value);
    float stored = mReverse ? 1.0f - shown : shown;
    const MappingTools::PotardMappingHolder& mapping = GetMappingFor(paramId, useOwnMapping);
    if (const std::int32_t steps = controller->GetNbDiscreteValues(); steps >= 1)
    {
        // Splits 0 to 1 into equal parts. With 5 steps, a stored 0.7 gives 3.5, so step 3, which
        // is then stored as 3 / 4 = 0.75. The clamp catches exactly 1.0, which would otherwise
        // give step 5.
        const std::int32_t step =
            std::clamp(static_cast<std::int32_t>(static_cast<float>(steps) * stored), 0, steps - 1);
        // A single step has no distance to divide by, so it is stored as 0.
        stored = steps > 1 ? static_cast<float>(step) / static_cast<float>(steps - 1) : 0.0f;
        if (auto* discrete = GetDiscreteParameterValueChangedSignal())
            (*discrete)(step);
    }
    else if (mapping.GetPrecision() != -1)
    {
        // A fine precision of -1 means that none was set, and the display precision takes its
        // place.
        const int finePrecision = mapping.GetFinePrecision() != -1 ? mapping.GetFinePrecision() : mapping.GetPrecision();
        // Rounding takes place in mapped units, those the user reads, and not on the 0 to 1 scale,
        // where equal decimals would mean different amounts under a curved mapping.
        float rounded = ReadBack(mapping.Map(stored), fine ? finePrecision : mapping.GetPrecision());
        if (!fine && mFineRemainder != 0.0f)
            rounded += mFineRemainder;
        // The remainder added above keeps digits set earlier by fine tuning: with a remainder of
        // 0.02, a coarse move to 4.0 stores 4.02.
        stored = mapping.Unmap(rounded);
    }
    // The store comes before the signals, so a listener that asks for the parameter's value
    // already gets the new one.
    SetParamValueById(paramId, stored, true);
    EmitValueScaled(paramId, mapping.Map(stored));
    if (auto* changed = GetParameterValueChangedSignal())
        (*changed)(stored);
    if (auto* withId = GetParameterValueChangedWithParamIdSignal())
        (*withId)(paramId, stored);
    // The host's controller does not echo the view's own edit back to it.
    UpdateViewFromModel(paramId);
    // Returns what was really stored, in shown form. The difference from the argument lets
    // MouseDrag notice that rounding swallowed a small movement.
    return mReverse ? 1.0f - stored : stored;
}

float ISlider::SetMainParamValue(float value)
{
    return SetParamValue(value, GetMainParamId(), true, false);
}

//==============================================================================
// The drag

void ISlider::BeginParamChange(const juce::MouseEvent& event, std::int32_t paramId, float startValue)
{
    IParameterController& controller = GetParameterController(paramId);
    // Opened before the learn check below, so even a press that only concerns MIDI learn has a
    // gesture, which mouseUp closes in the usual way.
    OpenParamGesture(controller);
    const float stored = mReverse ? 1.0f - startValue : startValue;
    const MappingTools::PotardMappingHolder& mapping = GetMappingFor(paramId, true);
    // Taken once per press from the starting value, so the whole drag keeps the same fine digits;
    // a double click clears it.
    mFineRemainder = FineRemainder(mapping, mapping.Map(stored));
    // The notification comes before the learn test because the controller may react to the press
    // by changing that state.
    controller.NotifyMouseDown(event.mods.isRightButtonDown(), false);
    if (IsInLearnState(paramId))
        return;
    // The anchor is kept both in local and in screen coordinates, because MouseDrag measures from
    // the press in the first and from the previous write in the second.
    mDragStartValue = startValue;
    mDragParamId = paramId;
    mDragSensitivity = GetSensitivity(event, paramId);
    mDragRefLocal = AxisOf(event.position);
    mDragRefScreen = AxisOf(event.getScreenPosition().toFloat());
    mLastScreenAxis = mDragRefScreen;
    mRelative = false;
    // Blocks wheel events until the release, so a wheel turn cannot replace the anchors of a
    // running drag.
    mDragging = true;
}

void ISlider::OpenParamGesture(IParameterController& controller)
{
    // A press that a hook already wrote to, or a repeated press during a handed-over drag,
    // stays one gesture for the host.
    if (mGestureParamId == controller.GetParamId())
        return;
    // Closes the gesture of another parameter first. A single id records the open gesture, so
    // opening a second one without this would leave the first without its end.
    EndParamChange();
    controller.BeginGesture();
    mGestureParamId = controller.GetParamId();
}

void ISlider::EndParamChange()
{
    // The id is -1 when no gesture is open, which makes repeated calls harmless. The destructor
    // and a release after a consumed press rely on that.
    if (mGestureParamId == -1)
        return;
    if (IParameterController* controller = FindController(mGestureParamId))
        controller->EndGesture();
    mGestureParamId = -1;
}

float ISlider::OwnSensitivity(const juce::MouseEvent& event, std::int32_t paramId) const
{
    if (mFollowMouse)
    {
        // Makes the value keep pace with the pointer: in a slider 200 pixels long each pixel is
        // worth 0.005. A view without length falls back to the normal sensitivity, as there is
        // nothing to divide by.
        const int length = mHorizontal ? getWidth() : getHeight();
        return length > 0 ? 1.0f / static_cast<float>(length) : mSensitivity;
    }
    // This order sets the priority: follow-mouse beats fine tuning, and fine tuning beats the step
    // spacing below.
    if (mFineTune && (event.mods.isCtrlDown() || event.mods.isCommandDown() || event.mods.isRightButtonDown()))
        return mFineSensitivity;
    // At least two steps are needed, since the divisor is the number of gaps. With 5 steps and 10
    // pixels per step, a pixel is worth 1 / 40 = 0.025, so 10 pixels move 0.25, one step.
    const std::int32_t steps = GetParameterController(paramId).GetNbDiscreteValues();
    if (steps >= 2 && mPixelsPerStep > 0.0f)
        return 1.0f / (static_cast<float>(steps - 1) * mPixelsPerStep);
    return mSensitivity;
}

float ISlider::GetSensitivity(const juce::MouseEvent& event, std::int32_t paramId)
{
    const float answer = GetDragSensitivity(event, paramId);
    // The absolute value is compared so that a hook can also answer with the negated marker, which
    // asks for the slider's own sensitivity with the direction turned round.
    if (std::abs(answer) != kOwnSensitivity)
        return answer;
    const float own = OwnSensitivity(event, paramId);
    return answer < 0.0f ? -own : own;
}

float ISlider::GetDragDistance(const juce::MouseEvent& event) const
{
    // Relative and wheel steps are measured in screen coordinates, the ones in which MouseDrag
    // moves their reference forward.
    const bool screen = mRelative || mWheelReplay;
    const float position = screen ? AxisOf(event.getScreenPosition().toFloat()) : AxisOf(event.position);
    const float reference = screen ? mDragRefScreen : mDragRefLocal;
    // Positive means right or up, although screen y grows downwards: a vertical drag from y 100 to
    // y 80 gives 20.
    return mHorizontal ? position - reference : reference - position;
}

float ISlider::MouseDrag(const juce::MouseEvent& event, std::int32_t paramId, float currentValue, float sensitivity,
                         bool set, bool restart)
{
    const float localAxis = AxisOf(event.position);
    const float screenAxis = AxisOf(event.getScreenPosition().toFloat());
    // Fresh anchors are set when the caller asks or when the drag passes to another parameter. The
    // distance is then 0, so the first event after a change of parameter does not make the value
    // jump.
    if (restart || paramId != mDragParamId)
    {
        mDragParamId = paramId;
        mDragStartValue = currentValue;
        mDragRefLocal = localAxis;
        mDragRefScreen = screenAxis;
        mDragSensitivity = sensitivity;
    }
    else if (sensitivity != mDragSensitivity && !mRelative)
    {
        // Only the movement since the last event is taken at the new sensitivity.
        mRelative = true;
        mDragRefScreen = mLastScreenAxis;
    }
    const bool relative = mRelative || mWheelReplay;
    // An absolute drag computes each value from the press, so rounding errors do not add up; a
    // relative one adds the latest movement to the present value.
    const float base = relative ? currentValue : mDragStartValue;
    const float offset = GetDragDistance(event);
    const DragStepResult answer = ValueAfterDragStep(base, offset * sensitivity, paramId);
    // A NaN from a hook's answer is replaced by the base, because neither the wrap nor the clamp
    // below would remove it.
    float result = std::isnan(answer.value) ? base : answer.value;
    if (mValueWrap && paramId == GetShownParamId())
    {
        // Wraps round the ends: 1.2 becomes 0.2, and -0.1 becomes 0.9 through the added 1. An
        // exact 1.0 becomes 0. Only the shown parameter wraps.
        result = std::fmod(result, 1.0f);
        if (result < 0.0f)
            result += 1.0f;
    }
    result = std::clamp(result, 0.0f, 1.0f);

    float applied = result;
    if (set && result != currentValue)
    {
        // The value counts as fine when the speed is no greater than the fine sensitivity, and
        // SetParamValue then rounds at the fine precision.
        applied = SetParamValue(result, paramId, true, std::abs(sensitivity) <= mFineSensitivity);
        if (relative)
            mDragRefScreen = screenAxis;
    }
    // Applies only while the pointer still pushes outwards at an end, so a movement back from the
    // end does not count.
    const bool pushedAnEnd = mUnboundedDrag && ((result <= 0.0f && offset < 0.0f) || (result >= 1.0f && offset > 0.0f));
    // Anchoring again at an end makes the way back respond at once. From 0.9 at 0.005 per pixel,
    // 200 pixels reach far beyond 1; without this the first 180 pixels back would do nothing. The
    // second condition holds the anchor if rounding gave the base value again, so small movements
    // can add up to a step.
    if ((answer.reanchor || pushedAnEnd) && !(applied == base && result != base))
    {
        mDragStartValue = applied;
        mDragRefLocal = localAxis;
    }
    mLastScreenAxis = screenAxis;
    CLog::Log("gui_event", kLogNotice, "ISlider::MouseDrag mGuiOldValueNormalized=", base, " - mParamFloatValue=",
              applied, "\n[LOG] ## sensitivity = ", sensitivity, "\n[LOG] ## offset = ", offset);
    return applied;
}

//==============================================================================
// Display

float ISlider::GetDisplayValue(std::int32_t paramId) const
{
    const IParameterController& controller = GetParameterController(paramId);
    const std::int32_t steps = controller.GetNbDiscreteValues();
    // Fewer than one step marks a continuous parameter, which is shown in mapped units; the offset
    // applies to discrete ones alone.
    if (steps < 1)
        return GetMappingFor(paramId, true).Map(controller.GetValue());
    const float value = mReverse ? 1.0f - controller.GetValue() : controller.GetValue();
    // With 5 steps, a value of 0.75 gives 3.75, so step 3, and an offset of 1 makes it display as
    // 4.
    const std::int32_t step = std::clamp(static_cast<std::int32_t>(static_cast<float>(steps) * value), 0, steps - 1);
    return static_cast<float>(step + mDiscreteValueOffset);
}

std::string ISlider::FormatValueText(std::int32_t paramId, bool useMapping, bool withUnit, int precision) const
{
    // An id without a controller falls through to the plain number below, as does a call that does
    // not want the mapping.
    if (useMapping && FindController(paramId) != nullptr)
    {
        const IParameterController& controller = GetParameterController(paramId);
        // Named items take precedence over the formatted value, so a list parameter shows its
        // entry and not a number.
        const std::vector<std::string>& names = controller.GetItemList();
        if (!names.empty())
            return names[static_cast<std::size_t>(controller.GetDiscreteIndex())];
        std::string text = GetParamValueText(paramId);
        (void) withUnit; // the controller's text carries its unit
        return text;
    }
    const float value = GetParameterController(paramId).GetValue();
    return Utils::FloatToString(mReverse ? 1.0f - value : value, precision);
}

void ISlider::UpdateViewFromModel(std::int32_t paramId)
{
    const auto& parameters = GetBoundParameters();
    // The index is tested before the list is read, and a change to a parameter that is not on show
    // leaves the view alone.
    if (mShownParamIdx >= parameters.size() || paramId != parameters[mShownParamIdx].mParamId
        || !parameters[mShownParamIdx].mController)
        return;
    const float value = parameters[mShownParamIdx].mController->GetValue();
    const float shown = mReverse ? 1.0f - value : value;
    // An exact comparison is enough, because both sides come from the same calculation. It also
    // spares a repaint when a write leaves the value where it was.
    if (shown == mLastShownValue)
        return;
    // The slider itself is the moving part and travels over the free space in its parent: with a
    // parent 300 wide and a slider 100 wide, a value of 0.5 puts it at x 100.
    if (mMoveInParent)
        if (const juce::Component* parent = getParentComponent())
        {
            if (mHorizontal)
                setTopLeftPosition(juce::roundToInt(static_cast<float>(parent->getWidth() - getWidth()) * value), getY());
            else
                setTopLeftPosition(getX(),
                                   juce::roundToInt(static_cast<float>(parent->getHeight() - getHeight()) * (1.0f - value)));
        }
    // Recorded before the hook and the signal run, so a listener that calls back into this
    // function with the same value stops at the comparison above instead of looping.
    mLastShownValue = shown;
    OnShownValueChanged();
    if (auto* changed = GetParameterValueChangedSignal())
        (*changed)(shown);
}

void ISlider::UpdateAfterChildrenLoading()
{
    UpdateViewFromModel(GetCurrentParamId());
    // Taken once the children are in place; GetReferenceScale divides the present height by it, so
    // a slider loaded at 100 and now 150 high has a scale of 1.5.
    mReferenceHeight = getHeight();
}

void ISlider::OnValueNotification(std::int32_t, float value)
{
    mGhostValue = value;
}

void ISlider::GetParamInfo(std::vector<ParamInfoRecord>& list) const
{
    // With the tooltip off the list is emptied, so records that the caller had already gathered in
    // it are dropped too.
    if (!mSliderTooltip)
    {
        list.clear();
        return;
    }
    IViewControlled::GetParamInfo(list);
    if (list.empty() || mTooltipTemplate.empty())
        return;
    // The first '@' stands for the parameter's own text: the template "Level: @" with the text "3
    // dB" gives "Level: 3 dB". Without one the template is ignored. Only the last record is
    // rewritten.
    const std::size_t at = mTooltipTemplate.find('@');
    if (at == std::string::npos)
        return;
    std::string text = mTooltipTemplate;
    text.replace(at, 1, list.back().mText);
    list.back().mText = std::move(text);
}

void ISlider::OnParamIdChanged(std::int32_t index, std::int32_t paramId)
{
    // The sign is tested before the cast to an unsigned type, and a new id in an entry that is not
    // shown leaves the mapping alone.
    if (index < 0 || static_cast<std::size_t>(index) != mShownParamIdx)
        return;
    if (const IParameterController* controller = FindController(paramId))
        mMapping = controller->GetMapping();
}

//==============================================================================
// Pointer handlers

void ISlider::mouseDown(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    Guarded(*this, "mouseDown", [&] {
        // A running glide is stopped before anything else, which closes its gesture; otherwise it
        // would go on writing against the user's hand.
        mResetTimer->Cancel();
        mMovedSinceDown = false;
        mPressLocal = event.position;
        mPressScreen = event.getScreenPosition().toFloat();
        // Switched on before the hooks run, so it holds also for a press that a hook consumes. The
        // release switches it off again.
        if (mUnboundedDrag)
            SliderPointer::Get().SetUnboundedMovement(event, true);
        int paramRef = GetCurrentParamId();
        // While the flag is set, a hook's write through SetParamValue opens the gesture by itself.
        // The scoped setter clears it even if the hook throws, so writes outside a press do not
        // open one by accident.
        const bool consumed = [&] {
            const juce::ScopedValueSetter<bool> inHooks(mInPressHooks, true);
            return OnMouseEvent(kMousePress, event, paramRef);
        }();
        if (!consumed)
        {
            // The hook may have put another parameter in paramRef without consuming the press, and
            // the drag then starts on that one.
            mActiveParamId = paramRef;
            BeginParamChange(event, paramRef, GetShownValueOf(paramRef));
        }
    });
    SmartComponent::mouseDown(event);
}

void ISlider::mouseDrag(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    Guarded(*this, "mouseDrag", [&] {
        // A synthetic wheel event is not counted as movement, since the flag decides at the
        // release whether the pointer gets moved.
        if (!mWheelReplay && event.position != mPressLocal)
            mMovedSinceDown = true;
        const std::int32_t current = GetCurrentParamId();
        if (mDragSuspended || IsInLearnState(current))
            return;
        int paramRef = current;
        // The hook is told which kind of event it has, because a feature may treat a wheel notch
        // differently from a real drag.
        if (OnMouseEvent(mWheelReplay ? kMouseWheelDrag : kMouseDrag, event, paramRef))
            return;
        mActiveParamId = paramRef;
        // Asked anew for each event, so pressing or letting go of a modifier takes effect in the
        // middle of a drag.
        const float sensitivity = GetSensitivity(event, paramRef);
        MouseDrag(event, paramRef, GetShownValueOf(paramRef), sensitivity, true, false);
    });
    // The base class sees real drags only; the event made by ReplayWheelAsDrag stays inside the
    // slider.
    if (!mWheelReplay)
        SmartComponent::mouseDrag(event);
}

void ISlider::PlacePointerAfterDrag(const juce::MouseEvent& event)
{
    SliderPointer& pointer = SliderPointer::Get();
    switch (mDragReleasePos)
    {
    case kReleaseAtClick:
        pointer.SetScreenPosition(event, mPressScreen);
        break;
    case kReleaseAtMiddle:
        pointer.SetScreenPosition(event, localPointToGlobal(juce::Point<int>(getWidth() / 2, getHeight() / 2)).toFloat());
        break;
    case kReleaseAtValue:
        // A drag shorter than the limit sends the pointer back to where it was pressed, so a mere
        // click does not pull it over to the marker. The marker's size is scaled with the view to
        // find its true centre.
        if (juce::roundToInt(event.position.getDistanceFrom(mPressLocal)) >= kReleaseAtValueMinDistance)
        {
            const float size = kReleaseCursorSize * GetReferenceScale();
            const juce::Point<float> centre = GetValueRect(GetShownValueOf(GetShownParamId()), size).getCentre();
            pointer.SetScreenPosition(event, localPointToGlobal(centre));
        }
        else
            pointer.SetScreenPosition(event, mPressScreen);
        break;
    // The remaining mode leaves the pointer where the drag ended.
    default:
        break;
    }
}

void ISlider::StartAutomaticReset()
{
    const std::int32_t mainId = GetMainParamId();
    IParameterController* controller = FindController(mainId);
    if (controller == nullptr)
        return;
    const float from = GetShownValueOf(mainId);
    // Start and end are both shown values, as the glide writes through SetParamValue, which
    // mirrors them back.
    const float to = mReverse ? 1.0f - controller->GetDefaultValue() : controller->GetDefaultValue();
    mResetTimer->Start(mainId, from, to, mAutomaticResetMs);
}

void ISlider::mouseUp(const juce::MouseEvent& event)
{
    Guarded(*this, "mouseUp", [&] {
        // Read once at the top. Unlike mouseDown, this handler does not return early when the
        // slider is disabled, because the unbounded mode and the gesture still have to be ended.
        const bool enabled = IsEffectivelyEnabled();
        if (mUnboundedDrag)
        {
            // Unbounded movement goes off before the pointer is placed, and the placing happens
            // only after a real movement.
            SliderPointer::Get().SetUnboundedMovement(event, false);
            if (enabled && mMovedSinceDown)
                PlacePointerAfterDrag(event);
        }
        mDragging = false;
        if (!enabled)
        {
            // A slider disabled during its drag still closes the host's gesture.
            EndParamChange();
            return;
        }
        int paramRef = GetCurrentParamId();
        if (!OnMouseEvent(kMouseRelease, event, paramRef))
        {
            // Has to be read before EndParamChange clears the id. A release that closed no gesture
            // changed nothing through the drag and so starts no glide.
            const bool ended = mGestureParamId != -1;
            EndParamChange();
            if (ended && mAutomaticResetMs > 0)
                StartAutomaticReset();
        }
        // Forgetting the parameter makes the next MouseDrag call set new anchors, unless a press
        // has set them by then.
        if (mUseWheel)
            mDragParamId = -1;
    });
    if (IsEffectivelyEnabled())
        SmartComponent::mouseUp(event);
}

void ISlider::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (!IsEffectivelyEnabled())
        return;
    bool handled = true;
    Guarded(*this, "mouseDoubleClick", [&] {
        const std::int32_t current = GetCurrentParamId();
        // A slider in MIDI learn ignores the double click altogether; the flag also keeps the base
        // handler from being called.
        if (IsInLearnState(current))
        {
            handled = false;
            return;
        }
        int paramRef = current;
        if (OnMouseEvent(kMouseDoubleClick, event, paramRef))
            return;
        IParameterController& controller = GetParameterController(paramRef);
        if (!controller.CanReset())
            return;
        // Cleared before the write, so the digits kept from earlier fine tuning are not added to
        // the reset value.
        mFineRemainder = 0.0f;
        float value = 0.0f;
        // With Ctrl or Command the present value is written again without its fine remainder,
        // which snaps it to the display precision: 3.42 would become 3.4. Otherwise the custom
        // value goes before the parameter's default.
        if (event.mods.isCtrlDown() || event.mods.isCommandDown())
            value = GetShownValueOf(paramRef);
        else if (mHasCustomResetValue)
            value = mCustomResetValue;
        else
            value = mReverse ? 1.0f - controller.GetDefaultValue() : controller.GetDefaultValue();
        // A double click outside a press (a test, a tool) is a gesture of its own.
        const bool ownGesture = mGestureParamId == -1;
        if (ownGesture)
            controller.BeginGesture();
        // The drag anchor moves to the written value, so a drag that goes on from the second click
        // starts there and not at the value before the reset.
        mDragStartValue = SetParamValue(value, paramRef, true, false);
        if (ownGesture)
            controller.EndGesture();
    });
    if (handled)
        SmartComponent::mouseDoubleClick(event);
}

void ISlider::mouseMove(const juce::MouseEvent& event)
{
    SmartComponent::mouseMove(event);
    Guarded(*this, "mouseMove", [&] {
        // The member is passed by reference, so a hook can set which parameter counts as active
        // under the pointer. If it is still -1 afterwards, the first parameter is used.
        OnMouseEvent(kMouseMove, event, mActiveParamId);
        if (mActiveParamId == -1)
            mActiveParamId = GetMainParamId();
    });
}

void ISlider::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
    if (IsEffectivelyEnabled())
        Guarded(*this, "mouseEnter", [&] { OnMouseEvent(kMouseEnterExit, event, mActiveParamId); });
}

void ISlider::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
    if (IsEffectivelyEnabled())
        Guarded(*this, "mouseExit", [&] { OnMouseEvent(kMouseEnterExit, event, mActiveParamId); });
}

void ISlider::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // Compares the whole set of flags, so Shift together with any other modifier or button does
    // not count. A vertical slider leaves the wheel with Shift alone to the base class.
    const bool shiftOnly = event.mods.getRawFlags() == juce::ModifierKeys::shiftModifier;
    if (!IsEffectivelyEnabled() || !mUseWheel || (!mHorizontal && shiftOnly))
    {
        SmartComponent::mouseWheelMove(event, wheel);
        return;
    }
    // Momentum events that follow the user's own movement are swallowed, not passed on, as are
    // wheel turns during a drag.
    if (wheel.isInertial || mDragging)
        return;
    // The vertical movement has priority, and the horizontal one is used only when there is none.
    float delta = wheel.deltaY != 0.0f ? wheel.deltaY : wheel.deltaX;
    if (wheel.isReversed)
        delta = -delta;
    // The same event can reach the slider twice (from itself and from a child).
    if (event.eventTime == mLastWheelTime && delta == mLastWheelDelta)
        return;
    // Both parts are needed to recognise a repeat: two different movements may share a time stamp,
    // and equal notches follow each other at different times. They are recorded before the zero
    // test, so an empty event counts as the last one as well.
    mLastWheelTime = event.eventTime;
    mLastWheelDelta = delta;
    if (delta == 0.0f)
        return;
    Guarded(*this, "mouseWheelMove", [&] { ApplyWheel(event, wheel); });
}

void ISlider::ApplyWheel(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    float delta = wheel.deltaY != 0.0f ? wheel.deltaY : wheel.deltaX;
    if (wheel.isReversed)
        delta = -delta;
    // Sent for each event that gets here, before small movements are collected and before a hook
    // can take the event: 1 for a positive delta, 0 otherwise.
    if (mMouseWheelMoveSignal)
        (*mMouseWheelMoveSignal)(delta > 0.0f ? 1 : 0);
    if (mDiscreteWheel && wheel.isSmooth)
    {
        // A touchpad sends many small deltas, and a whole step for each would race through the
        // range. Deltas of 0.04 add up to 0.04, 0.08 and 0.12, so the third one triggers one step
        // and the sum starts again at 0.
        mWheelAccumulator += delta;
        if (std::abs(mWheelAccumulator) < 0.1f)
            return;
        delta = mWheelAccumulator;
        mWheelAccumulator = 0.0f;
    }
    int paramRef = GetCurrentParamId();
    if (OnMouseWheel(event, wheel, paramRef))
        return;
    // Read again because the hook may have selected another parameter even though it did not
    // consume the event.
    const std::int32_t current = GetCurrentParamId();
    if (!mDiscreteWheel)
    {
        ReplayWheelAsDrag(event, delta);
        return;
    }
    IParameterController& controller = GetParameterController(current);
    const float direction = delta > 0.0f ? 1.0f : -1.0f;
    float value = GetShownValueOf(current);
    if (const std::int32_t steps = controller.GetNbDiscreteValues(); steps >= 2)
        value += direction * static_cast<float>(mWheelNbItemsOffset) / static_cast<float>(steps - 1);
    else
    {
        const MappingTools::PotardMappingHolder& mapping = GetMappingFor(current, true);
        // The step is taken in mapped units on the stored value. For a reversed slider the sign is
        // turned, so that a positive delta still raises the shown value: a stored 10 with a step
        // of 1 goes to 9.
        const float plain = mapping.Map(controller.GetValue()) + (mReverse ? -direction : direction) * mDiscreteWheelStepMapped;
        value = mapping.Unmap(plain);
        value = mReverse ? 1.0f - value : value;
    }
    controller.BeginGesture();
    SetMainParamValue(value);
    controller.EndGesture();
}

void ISlider::ReplayWheelAsDrag(const juce::MouseEvent& event, float wheelDelta)
{
    const std::int32_t current = GetCurrentParamId();
    IParameterController& controller = GetParameterController(current);
    // A drag of its own from the current value, so a wheel notch is one gesture.
    mDragParamId = current;
    mDragStartValue = GetShownValueOf(current);
    mDragRefLocal = AxisOf(event.position);
    mDragRefScreen = AxisOf(event.getScreenPosition().toFloat());
    mLastScreenAxis = mDragRefScreen;
    // Stored beforehand so that mouseDrag finds the same sensitivity and parameter and keeps the
    // anchors set here. A difference would be taken for a change in the middle of a drag.
    mDragSensitivity = GetSensitivity(event, current);
    const float pixels = kWheelPixelsPerUnit * wheelDelta;
    // Vertical movement is negated because y grows downwards while GetDragDistance counts upwards
    // as positive; either way a positive delta becomes a positive distance.
    const juce::Point<float> moved =
        mHorizontal ? event.position.translated(pixels, 0.0f) : event.position.translated(0.0f, -pixels);
    controller.BeginGesture();
    // Makes the distance come from screen coordinates and the base from the present value, and
    // tells mouseDrag that this is no real drag.
    mWheelReplay = true;
    // Cleans up in a destructor, so the flag, the drag parameter and the gesture are put right on
    // each way out, an exception included. A flag left set would make the next real drag look like
    // a wheel turn.
    struct EndReplay
    {
        ISlider& slider;
        IParameterController& controller;
        ~EndReplay()
        {
            slider.mWheelReplay = false;
            slider.mDragParamId = -1;
            controller.EndGesture();
        }
    } endReplay { *this, controller };
    mouseDrag(event.withNewPosition(moved));
}

} // namespace Corvell::JuceCorvellLib
