/*
 * Keeps a highlighted span of a slider in step with an 8-byte data parameter, which mouse edits
 * read back before changing it. Edits go through SetRegion, which updates a cached pair, writes
 * the parameter and repaints; changes reported for the parameter reach OnParamValueChanged, which
 * refreshes the same pair. Paint draws from the cached pair alone. InitFromXML has to run first:
 * until then the region index is -1 and the refresh, paint and mouse handlers return at once.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithHighlightedRegion.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithHighlightedRegion";
constexpr std::size_t kRegionBytes = 2 * sizeof(float);
// Smallest distance a drag keeps between the two ends. kLastStart is 1 minus this gap, so the two
// constants have to change together.
constexpr float kMinGap = 0.05f;
// The highest start of a region that reaches the top.
constexpr float kLastStart = 0.95f;
constexpr float kNewRegionLength = 0.25f;
constexpr float kDragSensitivity = 0.004f;
// Shift or the right button edits the minimum end.
constexpr int kMinimumEndModifiers = juce::ModifierKeys::shiftModifier | juce::ModifierKeys::rightButtonModifier;

// Null covers both a controller of another type and one that reports it is no data parameter; the
// pointer form of dynamic_cast yields null where the reference form would throw.
const DeclarativeUI::IDataParameterController* DataOf(const DeclarativeUI::IParameterController& controller)
{
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&controller);
    return data != nullptr && data->IsDataParameter() ? data : nullptr;
}
} // namespace

void WithHighlightedRegion::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                        const DeclarativeUI::ParametersAttributes& parameters)
{
    const SliderViewAttributes read(node, shared, title);
    read.Colour("highlight-color", mHighlightColour);
    read.Flag("highlight-edit-range", mEditRange);
    read.Flag("highlight-display-extremities", mDisplayExtremities);

    mRegionParamIdx = FindTitle(parameters, "highlighted-region");
    if (mRegionParamIdx == -1)
        throw CException("WithHighlightedRegion: Can't find highlighted-region parameter for component " + title,
                         kSource, __LINE__);
    ISlider& slider = GetSlider();
    // Checked before the first ReadRegion, which treats a wrong size as "no region": a badly bound
    // parameter thus fails at creation instead of just showing nothing.
    const auto* data = DataOf(slider.GetParameterControllerAt(mRegionParamIdx));
    if (data == nullptr || data->GetValueBytes().size() != kRegionBytes)
        throw CException("WithHighlightedRegion: highlighted-region parameter must be a data of size 8. (min value & "
                         "max value)"
                             + title,
                         kSource, __LINE__);
    // Each of these may be absent (-1), with its own effect: without "highlight-on" the region is
    // shown, without "highlight-edit" it cannot be edited, without "highlight-hover" it is not
    // hovered.
    mHighlightOnParamIdx = FindTitle(parameters, "highlight-on");
    mHighlightEditParamIdx = FindTitle(parameters, "highlight-edit");
    mHighlightHoverParamIdx = FindTitle(parameters, "highlight-hover");

    // The creation refreshes only the main parameter: without this, a stored region would
    // neither show nor be removable until the host changed it.
    std::tie(mRegionMin, mRegionMax) = ReadRegion();

    // The slider receives the address of a member signal and a lambda that holds this, so the
    // feature must neither move nor die while either can still be used.
    slider.RegisterSignal<void(int)>("HasHighlight", &mHasHighlightSignal);
    slider.RegisterSlot<void()>("RemoveHighlight", std::function<void()>([this] { RemoveHighlight(); }));
}

void WithHighlightedRegion::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    using DeclarativeUI::AttributeValue;
    // The defaults in this table repeat the member initializers of the class; change both
    // together.
    table.AddMember<&WithHighlightedRegion::mHighlightColour>("highlight-color",
                                                              AttributeValue(juce::Colour(0xFFFFFF00)));
    table.AddMember<&WithHighlightedRegion::mEditRange>("highlight-edit-range", AttributeValue(true));
    table.AddMember<&WithHighlightedRegion::mDisplayExtremities>("highlight-display-extremities",
                                                                 AttributeValue(true));
}

// The index must not be -1; callers test that before they ask.
float WithHighlightedRegion::ValueAt(std::int32_t index) const
{
    const ISlider& slider = GetSlider();
    return slider.GetShownValueOf(slider.GetParamIdFromIdx(index));
}

bool WithHighlightedRegion::IsHovered() const
{
    return mHighlightHoverParamIdx != -1 && ValueAt(mHighlightHoverParamIdx) != 0.0f;
}

std::pair<float, float> WithHighlightedRegion::ReadRegion() const
{
    const ISlider& slider = GetSlider();
    const auto* data = DataOf(slider.GetParameterController(GetHighlightParamId()));
    if (data == nullptr)
        return {-1.0f, -1.0f};
    const std::vector<std::uint8_t> bytes = data->GetValueBytes();
    if (bytes.size() != kRegionBytes)
        return {-1.0f, -1.0f};
    // memcpy rebuilds the floats without assuming that the byte buffer is aligned for them. The
    // order is minimum, then maximum, as SetRegion writes it.
    std::array<float, 2> pair {};
    std::memcpy(pair.data(), bytes.data(), kRegionBytes);
    return {pair[0], pair[1]};
}

// A hover value above 0.5 shows the region even while "highlight-on" is off.
bool WithHighlightedRegion::IsHighlightOn() const
{
    return mHighlightOnParamIdx == -1 || ValueAt(mHighlightOnParamIdx) > 0.5f
        || (mHighlightHoverParamIdx != -1 && ValueAt(mHighlightHoverParamIdx) > 0.5f);
}

bool WithHighlightedRegion::IsEditable() const
{
    return IsHighlightOn() && mHighlightEditParamIdx != -1 && ValueAt(mHighlightEditParamIdx) > 0.5f;
}

// Takes the ends as given, without ordering or clamping them; the callers keep the gap and the 0
// to 1 range.
void WithHighlightedRegion::SetRegion(float min, float max)
{
    if (min == mRegionMin && max == mRegionMax)
        return;
    // The cache is set before the parameter is written, so a report of this very write finds an
    // equal pair in OnParamValueChanged and asks for no second repaint.
    mRegionMin = min;
    mRegionMax = max;
    const std::array<float, 2> pair {min, max};
    std::array<std::uint8_t, kRegionBytes> bytes {};
    std::memcpy(bytes.data(), pair.data(), kRegionBytes);
    ISlider& slider = GetSlider();
    slider.SetParamData(GetHighlightParamId(), bytes.data(), bytes.size(), true);
    slider.repaint();
}

// Emits only when the answer flips. SetRegion does not call this, so after an edit the signal
// follows once the change is reported to OnParamValueChanged.
void WithHighlightedRegion::UpdateHasHighlight()
{
    bool has = false;
    if (IsEditable() || IsHovered())
    {
        const auto [min, max] = ReadRegion();
        has = min != -1.0f || max != -1.0f;
    }
    if (has == mHasHighlight)
        return;
    mHasHighlight = has;
    mHasHighlightSignal(has ? 1 : 0);
}

void WithHighlightedRegion::OnParamValueChanged(std::int32_t paramId)
{
    // Before InitFromXML (the binding refreshes the view) nothing is known yet.
    if (mRegionParamIdx == -1)
        return;
    ISlider& slider = GetSlider();
    if (paramId == GetHighlightParamId())
    {
        const auto [min, max] = ReadRegion();
        if (min != mRegionMin || max != mRegionMax)
        {
            mRegionMin = min;
            mRegionMax = max;
            slider.repaint();
        }
        UpdateHasHighlight();
        return;
    }
    // The test for -1 comes first, so no id is looked up for an absent parameter. Ids that match
    // nothing here are ignored.
    for (const std::int32_t index : {mHighlightOnParamIdx, mHighlightHoverParamIdx, mHighlightEditParamIdx})
        if (index != -1 && paramId == slider.GetParamIdFromIdx(index))
        {
            slider.repaint();
            UpdateHasHighlight();
            return;
        }
}

void WithHighlightedRegion::Paint(juce::Graphics& g)
{
    if (mRegionParamIdx == -1 || !IsHighlightOn() || (mRegionMin == -1.0f && mRegionMax == -1.0f))
        return;
    GetSlider().PaintHighlightedRegion(g, mRegionMin, mRegionMax, mHighlightColour, juce::Colour(0x00FFFFFFu),
                                       IsEditable() && mDisplayExtremities, IsHovered());
}

bool WithHighlightedRegion::OnMouseEvent(int kind, const juce::MouseEvent& event, int& paramRef)
{
    ISlider& slider = GetSlider();
    // Only events addressed to the shown parameter are taken over; those meant for another
    // parameter pass through untouched.
    if (mRegionParamIdx == -1 || !IsEditable() || !mEditRange || paramRef != slider.GetShownParamId())
        return false;
    auto [min, max] = ReadRegion();
    if (min == -1.0f && max == -1.0f)
        return false;
    const std::int32_t region = GetHighlightParamId();
    // Read anew on each event, so pressing or releasing Shift in mid-drag switches to the other
    // end.
    const bool editMin = (event.mods.getRawFlags() & kMinimumEndModifiers) != 0;
    switch (kind)
    {
    case ISlider::kMousePress:
        slider.BeginParamChange(event, region, editMin ? min : max);
        mEditingMin = editMin;
        return true;
    case ISlider::kMouseDrag:
    case ISlider::kMouseWheelDrag:
    {
        // The last argument is true on the step where the edited end differs from that of the
        // previous edit, because the value passed in then belongs to the other end. mEditingMin is
        // therefore updated only after this call.
        const float value = slider.MouseDrag(event, region, editMin ? min : max, kDragSensitivity, false,
                                             editMin != mEditingMin);
        if (!editMin)
        {
            max = value;
            // The dragged maximum pushes the minimum ahead of it: at 0.3 with the minimum at 0.28,
            // the minimum moves to 0.25. At 0.03 the minimum stops at 0 and the maximum is held at
            // 0.05.
            if (min > value - kMinGap)
            {
                min = std::max(value - kMinGap, 0.0f);
                if (min == 0.0f)
                    max = kMinGap;
            }
        }
        else
        {
            min = value;
            // The mirror case: a minimum dragged to 0.5 under a maximum of 0.52 pushes that to
            // 0.55. At 0.97 the maximum stops at 1 and the minimum is held at 0.95.
            if (value > max - kMinGap)
            {
                max = std::min(value + kMinGap, 1.0f);
                if (max == 1.0f)
                    min = kLastStart;
            }
        }
        SetRegion(min, max);
        mEditingMin = editMin;
        return true;
    }
    case ISlider::kMouseDoubleClick:
    {
        const float value = slider.GetShownValueOf(slider.GetCurrentParamId());
        max = std::min(value + kNewRegionLength, 1.0f);
        min = max == 1.0f ? kLastStart : value;
        SetRegion(min, max);
        return true;
    }
    default:
        // After a press has begun a change on the region parameter, the later events of that
        // gesture must address the same parameter.
        paramRef = region;
        return false;
    }
}

std::int32_t WithHighlightedRegion::GetHighlightParamId() const
{
    return GetSlider().GetParamIdFromIdx(mRegionParamIdx);
}

// Leaves an existing region alone. From a value of 0.4 the new one spans 0.4 to 0.65; from 0.8 it
// is cut to 0.8 to 1; from 0.98 the start drops to 0.95 to keep the minimum gap.
void WithHighlightedRegion::AddHighlight()
{
    const auto [storedMin, storedMax] = ReadRegion();
    if (storedMin != -1.0f || storedMax != -1.0f)
        return;
    const ISlider& slider = GetSlider();
    const float value = slider.GetShownValueOf(slider.GetCurrentParamId());
    const float max = std::min(value + kNewRegionLength, 1.0f);
    SetRegion(max == 1.0f ? std::min(value, kLastStart) : value, max);
}

void WithHighlightedRegion::RemoveHighlight()
{
    // The pair -1, -1 is the stored mark for "no region"; when it is already cached, SetRegion
    // returns without writing.
    SetRegion(-1.0f, -1.0f);
}

} // namespace Corvell::JuceCorvellLib
