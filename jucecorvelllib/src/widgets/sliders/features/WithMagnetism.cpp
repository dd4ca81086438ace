/*
 * Makes a slider stick to chosen values by mapping between drag travel and parameter value through
 * a sorted list of zones. InitFromXML fills and sorts the list, on whose order the searches and
 * the wrap length depend. FindZoneForValue is the common entry for the drag, the wheel and the
 * tooltip, each of which starts from the zone of a value. OnMouseEvent tracks whether a drag has
 * left its start value, and ValueAfterDragStep reads that state to let a drag slip out of a sticky
 * zone.
 */
#include "jucecorvelllib/src/widgets/sliders/features/WithMagnetism.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/FloatToString.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr float kMaxFloat = std::numeric_limits<float>::max();
// "val" absent.
constexpr float kNoValue = -100.0f;
constexpr int kMaxDecimals = 9;
constexpr const char* kSource = "jucecorvelllib/src/widgets/sliders/features/WithMagnetism";

// A zone without travel: it can be hit only at its exact position, and dividing by its span would
// be a division by zero.
bool IsPunctual(const MagneticZone& zone)
{
    return zone.mFrom == zone.mTo;
}

bool HoldsOneValue(const MagneticZone& zone)
{
    return zone.mValFrom == zone.mValTo;
}

// The upper end is excluded, so a border shared by two zones belongs to the one that starts there:
// 0.45 lies in 0.45 to 0.55, not in 0 to 0.45. The equality test is what lets a punctual zone hold
// its position.
bool HoldsPosition(const MagneticZone& zone, float position)
{
    return zone.mFrom == position || (zone.mFrom < position && position < zone.mTo);
}

// fromLo and fromHi must differ. Callers ensure this by handling single-value and punctual zones
// before they get here.
float Lerp(float value, float fromLo, float fromHi, float toLo, float toHi)
{
    return toLo + (value - fromLo) / (fromHi - fromLo) * (toHi - toLo);
}
} // namespace

void WithMagnetism::ForEachZone(const XmlNode& node, const std::function<void(const XmlNode&)>& visit)
{
    for (const XmlNode* zone = node.first_node("zone"); zone != nullptr; zone = zone->next_sibling("zone"))
        visit(*zone);
}

void WithMagnetism::InitFromXML(const XmlNode& node, const std::string& title, DeclarativeUI::SShared& shared,
                                const DeclarativeUI::ParametersAttributes&)
{
    mShared = &shared;
    mTitle = title;
    // Set before the zones are read, because ReadZone evaluates the attributes with these
    // constants and uses the title in its errors.
    mConstants = shared.mNumericConstants;
    mZones.clear();
    const auto read = [this](const XmlNode& zone) { ReadZone(zone); };
    // Zones of the element and of its style add up; neither set replaces the other.
    ForEachZone(node, read);
    if (const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node))
        ForEachZone(*style, read);
    if (mZones.empty())
        throw CException("(" + title + ") WithMagnetism: need at least one <zone>.", kSource, __LINE__);
    SortZones();
    // A zone's own text replaces the slider's tooltip line.
    GetSlider().mSliderTooltip =
        std::none_of(mZones.begin(), mZones.end(), [](const MagneticZone& zone) { return !zone.mTooltip.empty(); });
}

void WithMagnetism::ReadZone(const XmlNode& zone)
{
    const std::string context = "(" + mTitle + ") WithMagnetism";
    MagneticZone read;
    read.mFrom = GetRequiredAttribute<float>("from", &zone, nullptr, mConstants, context, kMaxFloat);
    read.mTo = GetRequiredAttribute<float>("to", &zone, nullptr, mConstants, context, kMaxFloat);
    const float value = GetAttribute<float>("val", &zone, nullptr, kNoValue, mConstants, kMaxFloat);
    // A single "val" fills both ends, which is how HoldsOneValue recognises a sticky zone later.
    // Without it, "val-from" and "val-to" both become required.
    if (value != kNoValue)
        read.mValFrom = read.mValTo = value;
    else
    {
        read.mValFrom = GetRequiredAttribute<float>("val-from", &zone, nullptr, mConstants, context, kMaxFloat);
        read.mValTo = GetRequiredAttribute<float>("val-to", &zone, nullptr, mConstants, context, kMaxFloat);
    }
    read.mSkipAtDragStart = GetBoolAttributeOrDefault("skip-at-drag-start", &zone, nullptr, false, mConstants);
    if (mShared != nullptr)
        read.mTooltip = mShared->GetOptionalStringAttribute("tooltip", &zone, nullptr, "");
    // The zones are sorted and searched by these numbers: one that is no number (an
    // expression such as 0/0) would break the ordering the sort relies on.
    if (!std::isfinite(read.mFrom) || !std::isfinite(read.mTo) || !std::isfinite(read.mValFrom)
        || !std::isfinite(read.mValTo))
        throw CException(context + ": zone attributes must be numbers.", kSource, __LINE__);
    if (IsPunctual(read) && !HoldsOneValue(read))
        throw CException(context + ": punctual zone can't have a val-from and a val-to", kSource, __LINE__);
    // Equal bounds pass, since they describe a punctual zone.
    if (read.mFrom > read.mTo)
        throw CException(context + ": zone attribute 'to' must be greater than attribute 'from'.", kSource, __LINE__);
    if (read.mSkipAtDragStart && !HoldsOneValue(read))
        throw CException(context + ": skip-at-drag-start is only for zones with a single 'val'.", kSource, __LINE__);
    mZones.push_back(std::move(read));
}

void WithMagnetism::SortZones()
{
    // For an equal "from" the shorter zone comes first, so a punctual zone is found before a
    // longer one starting at the same position.
    std::sort(mZones.begin(), mZones.end(), [](const MagneticZone& a, const MagneticZone& b) {
        return a.mFrom != b.mFrom ? a.mFrom < b.mFrom : a.mTo < b.mTo;
    });
}

bool WithMagnetism::ExpandTooltip(const std::string& tooltip, const MagneticZone& zone, std::string& text) const
{
    const ISlider& slider = GetSlider();
    const std::int32_t mainId = slider.GetMainParamId();
    const float mainValue = slider.GetShownValueOf(mainId);
    // A copy, so the three names added below shadow constants of the same name for this text only.
    NumericConstantsHash variables = mConstants;
    variables["nval"] = mainValue;
    // The share of the value range covered so far: 0.2 in a range of 0 to 0.8 gives 0.25. A zone
    // with a single value gets 1, which avoids dividing by zero.
    variables["zval"] = HoldsOneValue(zone) ? 1.0 : (mainValue - zone.mValFrom) / (zone.mValTo - zone.mValFrom);
    variables["mval"] = slider.GetDisplayValue(mainId);
    text.clear();
    std::size_t at = 0;
    while (at < tooltip.size())
    {
        const std::size_t open = tooltip.find('{', at);
        if (open == std::string::npos)
            break;
        // The first closing brace ends the expression, so braces do not nest. An opening brace
        // without a partner fails the whole text.
        const std::size_t close = tooltip.find('}', open);
        if (close == std::string::npos)
            return false;
        text.append(tooltip, at, open - at);
        std::string_view body(tooltip.data() + open + 1, close - open - 1);
        int decimals = -1;
        if (const std::size_t colon = body.rfind(':'); colon != std::string_view::npos)
        {
            try
            {
                // "12" becomes 9. A negative number becomes 0, so it cannot be mistaken for the -1
                // that means no decimals were given.
                decimals = std::clamp(std::stoi(std::string(body.substr(colon + 1))), 0, kMaxDecimals);
            }
            catch (const std::exception&)
            {
                return false;
            }
            body = body.substr(0, colon);
        }
        double value = 0.0;
        try
        {
            value = ArithmeticExpression::EvaluateOrThrow(body, variables);
        }
        catch (const std::exception&)
        {
            return false;
        }
        // Without decimals of its own the number takes as many as its size calls for.
        text += Utils::FloatToString(static_cast<float>(value), decimals);
        at = close + 1;
    }
    // Copies what follows the last expression, or the whole text when it has none.
    text.append(tooltip, std::min(at, tooltip.size()));
    return true;
}

// The result points into mZones and is valid only until that list changes. As with positions, the
// upper end is excluded: 0.8 belongs to a zone starting at 0.8, not to one of 0 to 0.8. The top
// value 1 of a last zone is thus found by the second pass, as the nearest zone below.
const MagneticZone* WithMagnetism::FindZoneForValue(float value) const
{
    for (const MagneticZone& zone : mZones)
        if (zone.mValFrom == value || (zone.mValFrom < value && value < zone.mValTo))
            return &zone;
    // Outside every value range: the nearest zone, the lower one on a tie.
    const MagneticZone* below = nullptr;
    for (const MagneticZone& zone : mZones)
    {
        if (zone.mValFrom < value)
        {
            below = &zone;
            continue;
        }
        // The first zone above wins only when strictly closer. Between ranges ending at 0.2 and
        // starting at 0.6, a value of 0.3 goes to the lower one (0.1 against 0.3).
        if (below == nullptr || zone.mValFrom - value < value - below->mValTo)
            return &zone;
    }
    return below;
}

void WithMagnetism::UpdateParamList(std::vector<DeclarativeUI::ParamInfoRecord>& list)
{
    const ISlider& slider = GetSlider();
    const std::int32_t mainId = slider.GetMainParamId();
    if (mainId == -1)
        return;
    const MagneticZone* zone = FindZoneForValue(slider.GetShownValueOf(mainId));
    // The qualified GetParamInfo call below is not dispatched virtually, so it runs the
    // IViewControlled version even if the slider overrides it.
    if (zone == nullptr || zone->mTooltip.empty())
    {
        // The view's own lines, which the slider leaves out while any zone has a text.
        if (!slider.mSliderTooltip)
            slider.IViewControlled::GetParamInfo(list);
        return;
    }
    std::string text;
    if (!ExpandTooltip(zone->mTooltip, *zone, text))
    {
        CLog::Log("gui", kLogError, slider.getName().toStdString(), "Failed to evaluate expression ", zone->mTooltip);
        text = zone->mTooltip;
    }
    DeclarativeUI::ParamInfoRecord record;
    record.mParamId = mainId;
    record.mTitle = slider.GetParamTitle(mainId);
    record.mText = text;
    list.push_back(std::move(record));
}

bool WithMagnetism::OnMouseEvent(int kind, const juce::MouseEvent&, int& paramRef)
{
    const ISlider& slider = GetSlider();
    const std::int32_t mainId = slider.GetMainParamId();
    if (paramRef != mainId)
    {
        mDragStartValue = -1.0f;
        return false;
    }
    const float value = slider.GetShownValueOf(mainId);
    if (kind == ISlider::kMousePress)
    {
        mDragStartValue = value;
        mDragStart = true;
        // The press clears the flag in case the previous drag ended on the very step that had set
        // it.
        mLeftStart = false;
    }
    else if (kind == ISlider::kMouseDrag && !(mDragStart && value == mDragStartValue))
    {
        // Order matters: the first step that finds the value moved copies the true mDragStart and
        // then clears it, so the next step copies false.
        mLeftStart = mDragStart;
        mDragStart = false;
    }
    return false;
}

bool WithMagnetism::OnMouseWheel(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel, int&)
{
    if (wheel.isInertial || wheel.deltaY == 0.0f)
        return false;
    // isReversed means the system has flipped the delta, so the sign is flipped back to follow the
    // physical turn.
    const bool up = wheel.isReversed ? wheel.deltaY < 0.0f : wheel.deltaY > 0.0f;
    ISlider& slider = GetSlider();
    const std::int32_t mainId = slider.GetMainParamId();
    const float value = slider.GetShownValueOf(mainId);
    const MagneticZone* zone = FindZoneForValue(value);
    if (zone == nullptr || IsPunctual(*zone))
        return false;
    // Inside a value range the slider's own wheel does the moving; the jump applies only at the
    // end that faces the turn.
    if (!HoldsOneValue(*zone) && !(up ? value == zone->mValTo : value == zone->mValFrom))
        return false;
    const MagneticZone* next = nullptr;
    float nearest = 0.0f;
    for (const MagneticZone& other : mZones)
    {
        if (&other == zone)
            continue;
        // Distance in travel, not in value. Adjoining zones give 0 and count as neighbours; zones
        // behind or overlapping give a negative gap and are skipped.
        const float gap = up ? other.mFrom - zone->mTo : zone->mFrom - other.mTo;
        if (gap >= 0.0f && (next == nullptr || gap < nearest))
        {
            next = &other;
            nearest = gap;
        }
    }
    if (next == nullptr)
        return true;
    const float target = up ? next->mValFrom : next->mValTo;
    // A target equal to the current value would swallow the turn without moving. With 0.8 held by
    // a zone whose upper neighbour starts at 0.8, the slider's own wheel has to carry the value
    // on.
    if (up ? !(target > value) : !(target < value))
        return false;
    // One notch is one edit for the host, as a drag is.
    const DeclarativeUI::ParamGesture gesture(slider.GetParameterController(mainId));
    // The gesture is a named local so that it lives until after this write; an unnamed temporary
    // would already be destroyed.
    slider.SetMainParamValue(target);
    return true;
}

// With the zones of the class example, a start of 0.7 lies at travel 0.39375. A delta of 0.1 lands
// at 0.49375, in the sticky zone, and gives 0.8; a delta of 0.2 lands at 0.59375 and gives about
// 0.819.
DragStepResult WithMagnetism::ValueAfterDragStep(float startValue, float delta, int paramId)
{
    const ISlider& slider = GetSlider();
    if (paramId != slider.GetMainParamId())
        return { ISlider::kNoDragValue, false };
    const MagneticZone* zone = FindZoneForValue(startValue);
    if (zone == nullptr)
        return { startValue + delta, false };
    float position = 0.0f;
    if (IsPunctual(*zone))
        position = zone->mFrom;
    else if (HoldsOneValue(*zone))
    {
        // A sticky zone is normally left from its middle: one of 0.45 to 0.55 needs more than 0.05
        // of travel downwards. With the skip flag, the start of a drag counts from the edge facing
        // the movement, so the value leaves at once.
        if (zone->mSkipAtDragStart && (mDragStart || mLeftStart))
            position = delta > 0.0f ? zone->mTo : zone->mFrom;
        else
            position = (zone->mFrom + zone->mTo) * 0.5f;
    }
    else
        position = Lerp(startValue, zone->mValFrom, zone->mValTo, zone->mFrom, zone->mTo);
    position += delta;
    // The travel ends where the last zone does; a travel of no length cannot wrap.
    if (const float length = mZones.back().mTo; slider.mValueWrap && length > 0.0f)
    {
        // fmod keeps the sign of its first argument, hence the correction below: with a length of
        // 1, 1.1 becomes 0.1 and -0.1 becomes 0.9.
        position = std::fmod(position, length);
        if (position < 0.0f)
            position += length;
    }
    const bool reanchor = zone->mSkipAtDragStart && mLeftStart;
    // Where zones overlap, the first in sorted order decides.
    for (const MagneticZone& landed : mZones)
    {
        if (!HoldsPosition(landed, position))
            continue;
        if (IsPunctual(landed) || HoldsOneValue(landed))
            return { landed.mValFrom, reanchor };
        return { Lerp(position, landed.mFrom, landed.mTo, landed.mValFrom, landed.mValTo), reanchor };
    }
    // A position that no zone holds, in a gap or past the ends, is returned unchanged as the
    // value.
    return { position, reanchor };
}

} // namespace Corvell::JuceCorvellLib
