/*
 * Shows a three-band dynamics picture with a threshold handle and a ratio zone below and above in
 * each band, and lets the mouse edit them. Parameter values reach the screen through
 * UpdateViewFromModel, which leads to Layout or RefreshRatios; these fill mHandles and mRatios,
 * which painting and hit testing then read. A mouse press chooses an item and opens its gesture,
 * the drag writes values back to the parameters, and EndDrag closes everything again. Items, sides
 * and kinds are packed into one index that must match the order of the declared names.
 */
#include "orrerycommon/src/gui/MultiBandCompScreen.h"

#include "orrerycommon/src/gui/IFXScreen.h"

#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/FloatToString.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

namespace
{
using MappingTools::PotardMappingHolder;

constexpr int kKindThreshold = 0;
constexpr int kKindRatio = 1;

// An item index counts kind fastest, then side, then band. Item 7 is band 1, side 1, kind 1, which
// is "mid-above-ratio" in the declared names.
int BandOf(int item) noexcept { return item / 4; }
int SideOf(int item) noexcept { return (item / 2) % 2; }
int KindOf(int item) noexcept { return item % 2; }

// The same curve over another plain range.
PotardMappingHolder WithRange(const PotardMappingHolder& mapping, float lo, float hi)
{
    // Works on a copy, so the mapping passed in keeps its own range.
    PotardMappingHolder copy(mapping);
    copy.SetRange(lo, hi);
    return copy;
}
} // namespace

const std::vector<std::string>& MultiBandCompScreen::DeclaredNames()
{
    // The nested loops produce the twelve band items in the order that BandOf, SideOf and KindOf
    // decode; the three switches follow after them. Reordering a loop would attach parameters to
    // the wrong handles.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const char* band : {"low-", "mid-", "high-"})
            for (const char* side : {"below-", "above-"})
                for (const char* kind : {"thresh", "ratio"})
                    list.push_back(std::string(band) + side + kind);
        list.insert(list.end(), {"low-onoff", "high-onoff", "mode"});
        return list;
    }();
    return names;
}

std::unique_ptr<MultiBandCompScreen> MultiBandCompScreen::Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    DeclarativeUI::ParametersAttributes parameters;
    const std::vector<std::int32_t> ids = IFXScreen::ReadBoundIds(element, title, shared, parameters);
    // These three supply the mappings that the constructor uses for all the bands, so the screen
    // cannot work without them. Other items may stay unbound. The size is tested before the id is
    // read, as the list may be shorter than the declaration.
    for (const int index : {ItemIndex(0, kBelow, kKindThreshold), ItemIndex(0, kBelow, kKindRatio),
                            ItemIndex(0, kAbove, kKindRatio)})
        if (static_cast<std::size_t>(index) >= ids.size() || !DeclarativeUI::IsBoundParamId(ids[static_cast<std::size_t>(index)]))
            CORVELL_THROW("multibandcompscreen " + title + ": parameter " + DeclaredNames()[static_cast<std::size_t>(index)]
                          + " must be bound.");
    auto screen = std::make_unique<MultiBandCompScreen>(title, shared.mParameterControllerGenerator, ids);
    DeclarativeUI::ApplyParametersAttributes(*screen, *screen, shared.mParamTooltipManager, parameters);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    if (const XmlAttribute* colour = FindAttributeNode("alpha-color", &element, style))
        screen->mAlphaColour = AColour::ColourFromAttribute(colour, shared);
    // Tooltips follow the handle under the pointer: none until one is hovered.
    screen->mTooltipAllowed = screen->mTooltipEnabled;
    screen->mTooltipEnabled = false;
    return screen;
}

MultiBandCompScreen::MultiBandCompScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                         const std::vector<std::int32_t>& boundIds)
    : SmartComponent(name), IViewControlledWithParamList(generator, this, IFXScreen::PositionalDeclaration(DeclaredNames(), boundIds))
{
    // The low band's mappings stand for all three bands, so parameters of the other bands are
    // expected to have the same ranges.
    if (IsBound(ItemIndex(0, kBelow, kKindRatio)))
        mRatioBelowMapping = GetParameterControllerAt(ItemIndex(0, kBelow, kKindRatio)).GetMapping();
    if (IsBound(ItemIndex(0, kAbove, kKindRatio)))
        mRatioAboveMapping = GetParameterControllerAt(ItemIndex(0, kAbove, kKindRatio)).GetMapping();
    if (IsBound(ItemIndex(0, kBelow, kKindThreshold)))
        mThresholdMapping = GetParameterControllerAt(ItemIndex(0, kBelow, kKindThreshold)).GetMapping();
    // The drawn scale extends past the threshold range at both ends, which leaves room beyond a
    // handle at its extreme. It is derived from mThresholdMapping and has to be set after it.
    mScaleMapping = WithRange(mThresholdMapping, mThresholdMapping.GetMin() - kScaleOverhang,
                              mThresholdMapping.GetMax() + kScaleOverhang);
    // The slot has no return value, so a text that cannot be parsed simply leaves the colour as it
    // was.
    RegisterSlot<void(const std::string&)>(
        "SetAlphaColor", std::function<void(const std::string&)>([this](const std::string& text) {
            SetAlphaColor(text);
        }));
}

MultiBandCompScreen::~MultiBandCompScreen()
{
    // The registered slot captures this, so its lifetime is ended before the members it uses are
    // destroyed.
    EndSlotLifetime();
}

bool MultiBandCompScreen::SetAlphaColor(const std::string& text)
{
    // The text is parsed before anything is stored; on failure the colour stays and no repaint is
    // requested.
    const std::optional<std::uint32_t> colour = IFXScreen::ParseAlphaColour(text, getName().toStdString());
    if (!colour)
        return false;
    mAlphaColour = *colour;
    repaint();
    return true;
}

//==============================================================================
// Geometry

MultiBandCompScreen::Handles MultiBandCompScreen::ComputeHandles(const LayoutInput& input,
                                                                 const PotardMappingHolder& threshold,
                                                                 const PotardMappingHolder& scale)
{
    Handles handles {};
    const float column = input.mWidth / 3.0f;
    const float height = input.mHeight;
    if (!(column > 0.0f) || !(height > 0.0f))
        return handles;
    // For a 300 by 100 view a column is 100 wide, the margin is 20 and a handle is 8 high. The
    // middle handle then spans x 110 to 190, or 10 to 190 when the low band is hidden.
    const float margin = column * 0.2f;
    const float handleHeight = height * 0.08f;
    const bool lowShown = input.mLowOn > 0.0f;
    const bool highShown = input.mHighOn > 0.0f;
    for (int band = 0; band < kBandCount; ++band)
    {
        if ((band == 0 && !lowShown) || (band == 2 && !highShown))
            continue;
        float start = static_cast<float>(band) * column;
        float end = start + column;
        if (band == 1)
        {
            // The middle band takes the room of a hidden neighbour.
            start = lowShown ? column : 0.0f;
            end = highShown ? 2.0f * column : 3.0f * column;
        }
        for (int side = 0; side < kSideCount; ++side)
        {
            // A mode above 0 removes the lower side in every band.
            if (side == kBelow && input.mMode > 0.0f)
                continue;
            // The value goes through the threshold's own range to a level and then back over the
            // wider scale, so the handle lines up with the scale lines. Using the raw value would
            // ignore the overhang.
            const float level = threshold.Map(input.mThresholds[static_cast<std::size_t>(HandleIndex(band, side))]);
            const float u = scale.Unmap(level);
            // The y axis points down, hence 1 - u. The rectangle is centred on the level: at u =
            // 0.5 and height 100 it runs from 46 to 54.
            handles[static_cast<std::size_t>(HandleIndex(band, side))] =
                {start + margin * 0.5f, (1.0f - u) * height - handleHeight * 0.5f, end - start - margin, handleHeight};
        }
    }
    return handles;
}

// Gives the levels that a zone's scale covers. The end at the handle keeps its true level, and the
// distance to the far end is multiplied by the ratio. On a scale from -60 to 20 with the handle at
// -20 and ratio 0.5, the upper zone covers -20 to 0 and the lower one -40 to -20. Ratio 1 leaves
// the scale unchanged.
std::pair<float, float> MultiBandCompScreen::ZoneRange(int side, float centreY, float height, float ratio,
                                                       const PotardMappingHolder& scale)
{
    const float at = height > 0.0f ? scale.Map(1.0f - centreY / height) : scale.GetMin();
    if (side == kAbove)
        return {at, at + (scale.GetMax() - at) * ratio};
    return {at - (at - scale.GetMin()) * ratio, at};
}

MultiBandCompScreen::ScalePlan MultiBandCompScreen::PlanScale(const juce::Rectangle<float>& area,
                                                              const PotardMappingHolder& mapping, float thickness)
{
    ScalePlan plan;
    const float lo = mapping.GetMin();
    const float hi = mapping.GetMax();
    // The negated comparisons also reject NaN. Finite limits are required because they determine
    // the loop bounds below.
    if (!(area.getWidth() > 0.0f) || !(area.getHeight() > 0.0f) || !(thickness > 0.0f) || !std::isfinite(lo)
        || !std::isfinite(hi))
        return plan;
    // One line per ten units of level.
    const float count = (hi - lo) * 0.1f;
    // An empty or reversed range has no lines to draw.
    if (!(count > 0.0f))
        return plan;
    const float room = area.getHeight() / thickness;
    // When the lines would touch, one flat colour replaces them. Height 10 and thickness 2 leave
    // room for 5 lines; a range of 100 wants 10, so the blend is 0.5 to the fifth power, about
    // 0.031. It starts at 0 where the lines just fill the area and approaches 1 as they get
    // denser.
    if (count >= room)
    {
        plan.mFilled = true;
        plan.mBlend = std::pow(1.0f - room / count, 5.0f);
        return plan;
    }
    // Levels are counted in whole tens: a float level far from 0 would not move by 10, and
    // the count stays within the room the lines had.
    const double first = std::ceil(static_cast<double>(lo) / 10.0);
    const double last = std::floor(static_cast<double>(hi) / 10.0);
    const double lines = std::min(last - first + 1.0, std::ceil(static_cast<double>(room)) + 1.0);
    for (double k = 0.0; k < lines; k += 1.0)
    {
        const auto level = static_cast<float>((first + k) * 10.0);
        // Unmap yields the position from the bottom, so it is flipped and then moved to the top of
        // the area.
        plan.mLines.push_back((1.0f - mapping.Unmap(level)) * area.getHeight() + area.getY());
    }
    return plan;
}

// Finds what lies under the pointer. A handle gives its threshold, and the zone between the handle
// and the component's edge on its side gives the ratio. The first match in band and side order
// wins, and the space between the two handles of a band belongs to no item.
int MultiBandCompScreen::HitItem(const Handles& handles, juce::Point<float> point)
{
    for (int band = 0; band < kBandCount; ++band)
        for (int side = 0; side < kSideCount; ++side)
        {
            const juce::Rectangle<float>& handle = handles[static_cast<std::size_t>(HandleIndex(band, side))];
            if (handle.isEmpty())
                continue;
            if (handle.contains(point))
                return ItemIndex(band, side, kKindThreshold);
            // The right edge is excluded, so a point on it does not count as part of the column.
            const bool across = point.x >= handle.getX() && point.x < handle.getRight();
            const bool beyond = side == kBelow ? point.y >= handle.getBottom() : point.y < handle.getY();
            if (across && beyond)
                return ItemIndex(band, side, kKindRatio);
        }
    return kNoItem;
}

float MultiBandCompScreen::DragValue(float start, float deltaY, bool threshold, float height, bool fine) noexcept
{
    // A threshold moves with the pointer, since the whole height equals the whole value range; a
    // ratio uses a fixed number of pixels, whatever the size. At height 200, dragging a threshold
    // up by 50 takes it from 0.5 to 0.75.
    const float range = threshold ? height : (fine ? kFineRatioDragPixels : kRatioDragPixels);
    // A component without height cannot turn pixels into a value, so the start value is returned
    // instead of dividing by zero.
    if (!(range > 0.0f))
        return start;
    return std::clamp(start - deltaY / range, 0.0f, 1.0f);
}

//==============================================================================
// Model

bool MultiBandCompScreen::IsItemBound(int item) const
{
    // kNoItem is also the index of the first switch.
    return item >= 0 && item < kBandItemCount && IsBound(item);
}

bool MultiBandCompScreen::IsBound(int index) const
{
    // The sign is tested before the cast, as a negative index would become a huge unsigned one.
    return index >= 0 && static_cast<std::size_t>(index) < mParamIds.size()
           && DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(index)]);
}

float MultiBandCompScreen::Value(int index) const
{
    // Unbound counts as 0. That suits the mode, where 0 shows the lower side, but callers must
    // handle the two band switches separately, because 0 would hide their bands.
    return IsBound(index) ? GetParameterControllerAt(index).GetValue() : 0.0f;
}

void MultiBandCompScreen::SetValue(int index, float value)
{
    if (IsBound(index))
        SetParamValueById(mParamIds[static_cast<std::size_t>(index)], value, true);
}

// Has to apply the same conditions as ComputeHandles; otherwise changes to a visible handle would
// be ignored.
bool MultiBandCompScreen::IsItemShown(int item) const
{
    // An unbound switch leaves its band shown.
    const int band = BandOf(item);
    if (band == 0 && IsBound(kLowOnOff) && Value(kLowOnOff) <= 0.0f)
        return false;
    if (band == 2 && IsBound(kHighOnOff) && Value(kHighOnOff) <= 0.0f)
        return false;
    return !(SideOf(item) == kBelow && Value(kMode) > 0.0f);
}

void MultiBandCompScreen::Layout()
{
    LayoutInput input;
    input.mWidth = static_cast<float>(getWidth());
    input.mHeight = static_cast<float>(getHeight());
    input.mLowOn = IsBound(kLowOnOff) ? Value(kLowOnOff) : 1.0f;
    input.mHighOn = IsBound(kHighOnOff) ? Value(kHighOnOff) : 1.0f;
    input.mMode = Value(kMode);
    for (int band = 0; band < kBandCount; ++band)
        for (int side = 0; side < kSideCount; ++side)
            input.mThresholds[static_cast<std::size_t>(HandleIndex(band, side))] =
                Value(ItemIndex(band, side, kKindThreshold));
    mHandles = ComputeHandles(input, mThresholdMapping, mScaleMapping);
    // Also requests the repaint, so Layout needs no repaint of its own.
    RefreshRatios();
}

void MultiBandCompScreen::RefreshRatios()
{
    for (int band = 0; band < kBandCount; ++band)
        for (int side = 0; side < kSideCount; ++side)
        {
            // The ratios are mapped with the low band's mapping for the side, whichever band they
            // belong to. They are stored here so that painting reads no parameters.
            const PotardMappingHolder& mapping = side == kBelow ? mRatioBelowMapping : mRatioAboveMapping;
            mRatios[static_cast<std::size_t>(HandleIndex(band, side))] = mapping.Map(Value(ItemIndex(band, side, kKindRatio)));
        }
    repaint();
}

void MultiBandCompScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    bool layout = false;
    bool paint = false;
    // One parameter may stand for several items.
    for (std::size_t k = 0; k < mParamIds.size(); ++k)
    {
        if (mParamIds[k] != paramId)
            continue;
        const int item = static_cast<int>(k);
        // The switches and the mode decide which handles exist, so they call for a full layout.
        if (item >= kBandItemCount)
            layout = true;
        else if (!IsItemShown(item))
            continue;
        else if (KindOf(item) == kKindRatio)
            paint = true;
        else
            layout = true;
    }
    // Layout ends with RefreshRatios, so one call covers both cases.
    if (layout)
        Layout();
    else if (paint)
        RefreshRatios();
}

std::string MultiBandCompScreen::GetParamValueText(std::int32_t paramId) const
{
    for (std::size_t k = 0; k < mParamIds.size(); ++k)
        if (mParamIds[k] == paramId && DeclarativeUI::IsBoundParamId(paramId))
        {
            const DeclarativeUI::IParameterController& controller = GetParameterControllerAt(static_cast<int>(k));
            const PotardMappingHolder& mapping = controller.GetMapping();
            return Utils::FloatToString(mapping.Map(controller.GetValue()), mapping.GetPrecision());
        }
    return IViewControlled::GetParamValueText(paramId);
}

std::int32_t MultiBandCompScreen::GetTooltipParamId() const
{
    return IsItemBound(mHovered) ? mParamIds[static_cast<std::size_t>(mHovered)] : -1;
}

std::optional<DeclarativeUI::ParamInfoRecord> MultiBandCompScreen::HoveredRecord() const
{
    // Covers both no hover and hover over an item without a parameter; the callers then return an
    // empty list.
    if (!IsItemBound(mHovered))
        return std::nullopt;
    DeclarativeUI::ParamInfoRecord record;
    record.mParamId = mParamIds[static_cast<std::size_t>(mHovered)];
    record.mTitle = GetTooltipName(record.mParamId);
    return record;
}

void MultiBandCompScreen::GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const
{
    list.clear();
    std::optional<DeclarativeUI::ParamInfoRecord> record = HoveredRecord();
    if (!record)
        return;
    // The text is the mapped, readable value, whereas mValue below holds the controller's value
    // before mapping.
    record->mText = GetParamValueText(record->mParamId);
    record->mColour = mTooltipColour;
    record->mValue = std::to_string(GetParameterControllerAt(mHovered).GetValue());
    record->mName = GetParameterControllerAt(mHovered).GetName();
    list.push_back(std::move(*record));
}

void MultiBandCompScreen::GetParamDescriptionInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const
{
    list.clear();
    std::optional<DeclarativeUI::ParamInfoRecord> record = HoveredRecord();
    if (!record)
        return;
    record->mText = GetParameterControllerAt(mHovered).GetDescription();
    list.push_back(std::move(*record));
}

//==============================================================================
// Painting

void MultiBandCompScreen::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // Handle positions depend on the size, so they are computed again on every bounds update.
    Layout();
}

void MultiBandCompScreen::PaintScale(juce::Graphics& g, const juce::Rectangle<float>& area,
                                     const PotardMappingHolder& mapping, float thickness, juce::Colour border,
                                     juce::Colour fill)
{
    const ScalePlan plan = PlanScale(area, mapping, thickness);
    if (plan.mFilled)
    {
        // A blend of 0 gives the border colour and 1 gives the fill colour, so the area fades from
        // one to the other as its lines get denser.
        g.setColour(border.interpolatedWith(fill, plan.mBlend));
        g.fillRect(area);
        return;
    }
    g.setColour(border);
    // Each line is centred on its level, half its thickness to either side.
    for (const float y : plan.mLines)
        g.fillRect(juce::Rectangle<float>(area.getX(), y - thickness * 0.5f, area.getWidth(), thickness));
}

void MultiBandCompScreen::PaintComponent(juce::Graphics& g)
{
    // The background only: the foreground and border colours are the picture's own.
    ADrawable& drawable = GetCurrentDrawable();
    drawable.PaintBackground(g);
    const juce::Colour border = drawable.GetBorderPart().GetColour();
    const juce::Colour foreground = drawable.GetForeground().GetColour();
    // The alpha colour is used only once it has been set; until then dense areas fade towards the
    // foreground colour.
    const juce::Colour fill = mAlphaColour == kAlphaColourNotSet ? foreground : juce::Colour(mAlphaColour);
    const float thickness = 2.0f * GetScaleFactor();
    const float height = static_cast<float>(getHeight());
    {
        // The zones beyond the handles show their own, squeezed scale.
        const juce::Graphics::ScopedSaveState saved(g);
        for (int side = 0; side < kSideCount; ++side)
            for (int band = 0; band < kBandCount; ++band)
            {
                const juce::Rectangle<float>& handle = mHandles[static_cast<std::size_t>(HandleIndex(band, side))];
                if (handle.isEmpty())
                    continue;
                const float centre = handle.getCentreY();
                const int x = juce::roundToInt(handle.getX());
                const int width = juce::roundToInt(handle.getWidth());
                // The excluded rectangles begin or end one line thickness away from the
                // component's top or bottom edge, so the main scale still paints that strip.
                if (side == kAbove)
                    g.excludeClipRegion({x, juce::roundToInt(thickness), width, juce::roundToInt(centre)});
                else
                    g.excludeClipRegion({x, juce::roundToInt(centre), width, juce::roundToInt(height - centre - thickness)});
            }
        PaintScale(g, getLocalBounds().toFloat(), mScaleMapping, thickness, border, fill);
    }
    for (int band = 0; band < kBandCount; ++band)
        for (int side = 0; side < kSideCount; ++side)
        {
            const juce::Rectangle<float>& handle = mHandles[static_cast<std::size_t>(HandleIndex(band, side))];
            if (handle.isEmpty())
                continue;
            const float centre = handle.getCentreY();
            const float ratio = mRatios[static_cast<std::size_t>(HandleIndex(band, side))];
            // The same centre sets both the zone's rectangle and its level range, so the zone's
            // scale starts at the handle's level.
            const auto [lo, hi] = ZoneRange(side, centre, height, ratio, mScaleMapping);
            const juce::Rectangle<float> zone = side == kAbove
                                                    ? juce::Rectangle<float>(handle.getX(), 0.0f, handle.getWidth(), centre)
                                                    : juce::Rectangle<float>(handle.getX(), centre, handle.getWidth(),
                                                                             height - centre);
            PaintScale(g, zone, WithRange(mScaleMapping, lo, hi), thickness, border, fill);
            // The edge at the component border stays outside.
            const juce::Rectangle<float> outline =
                side == kAbove ? juce::Rectangle<float>(handle.getX(), -thickness, handle.getWidth(), centre)
                               : juce::Rectangle<float>(handle.getX(), centre, handle.getWidth(), height - centre + thickness);
            g.setColour(foreground);
            g.drawRect(outline, thickness);
        }
}

//==============================================================================
// Mouse

void MultiBandCompScreen::SetHovered(int item)
{
    mHovered = item;
    if (item == kNoItem)
        setMouseCursor(juce::MouseCursor::NormalCursor);
    else
        setMouseCursor(KindOf(item) == kKindThreshold ? juce::MouseCursor::UpDownResizeCursor
                                                      : juce::MouseCursor::DraggingHandCursor);
    // Both the configured permission and a hovered item are needed, so leaving the handles
    // switches the tooltip off again.
    mTooltipEnabled = mTooltipAllowed && item != kNoItem;
}

void MultiBandCompScreen::mouseMove(const juce::MouseEvent& event)
{
    SmartComponent::mouseMove(event);
    SetHovered(HitItem(mHandles, event.position));
}

void MultiBandCompScreen::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // Closes a drag whose release did not arrive, before a new one begins. Without an event the
    // pointer settings are left alone.
    EndDrag(nullptr);
    // A touch press comes without a move first.
    SetHovered(HitItem(mHandles, event.position));
    if (!IsItemBound(mHovered))
        return;
    mDragged = mHovered;
    // A ratio drag measures pixels regardless of the component's size, so the pointer must be able
    // to travel past the screen edge. EndDrag switches this off again.
    if (KindOf(mDragged) == kKindRatio)
        SliderPointer::Get().SetUnboundedMovement(event, true);
    mAnchor = event.position;
    // Kept in screen coordinates, because EndDrag uses it to put the pointer back where the press
    // happened.
    mPressScreenPosition = localPointToGlobal(event.position);
    mStartValue = Value(mDragged);
    // The gesture stays open for the whole drag, so its value changes belong to one user action;
    // EndDrag closes it.
    mGesture.emplace(GetParameterControllerAt(mDragged));
}

void MultiBandCompScreen::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    if (mDragged == kNoItem)
        return;
    const float deltaY = event.position.y - mAnchor.y;
    if (KindOf(mDragged) == kKindThreshold)
    {
        // Measured from the press, not from the last event: after overshooting the end of the
        // range, the pointer has to come back before the value moves again.
        SetValue(mDragged, DragValue(mStartValue, deltaY, true, static_cast<float>(getHeight()), false));
        // Must come before Layout, so that a pushed threshold's handle moves in the same step.
        KeepThresholdsOrdered(mDragged);
        Layout();
        return;
    }
    const float value = DragValue(mStartValue, deltaY, false, static_cast<float>(getHeight()),
                                  event.mods.isRightButtonDown());
    SetValue(mDragged, value);
    // Ratio drags are incremental. Start value and anchor advance with each event, so pressing or
    // releasing the right button, which switches the fine range, does not make the value jump.
    mStartValue = value;
    mAnchor = event.position;
    RefreshRatios();
}

// Keeps the lower threshold of a band at or below the upper one by pushing the opposite one along.
// If the upper goes from 0.6 to 0.3 while the lower is at 0.4, the lower becomes 0.3; it stays
// there when the upper is dragged back.
void MultiBandCompScreen::KeepThresholdsOrdered(int item)
{
    const int side = SideOf(item);
    const int other = ItemIndex(BandOf(item), 1 - side, kKindThreshold);
    // Without a second parameter, or with the same one on both sides, there is nothing to keep in
    // order.
    if (!IsBound(other) || mParamIds[static_cast<std::size_t>(other)] == mParamIds[static_cast<std::size_t>(item)])
        return;
    const float value = Value(item);
    const float otherValue = Value(other);
    if ((side == kAbove && value < otherValue) || (side == kBelow && value > otherValue))
    {
        // Opened at the first push and reused for later ones, so the pushed parameter gets a
        // single gesture per drag.
        if (!mPushedGesture)
            mPushedGesture.emplace(GetParameterControllerAt(other));
        SetValue(other, value);
    }
}

void MultiBandCompScreen::EndDrag(const juce::MouseEvent* event)
{
    // Has to run while mDragged still names the item, since only ratio drags changed the pointer's
    // behaviour.
    if (event != nullptr && mDragged != kNoItem && KindOf(mDragged) == kKindRatio)
    {
        SliderPointer::Get().SetUnboundedMovement(*event, false);
        SliderPointer::Get().SetScreenPosition(*event, mPressScreenPosition);
    }
    // The pushed gesture was opened after the main one and is closed before it. Both resets do
    // nothing when no drag is active.
    mPushedGesture.reset();
    mGesture.reset();
    mDragged = kNoItem;
}

void MultiBandCompScreen::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    EndDrag(&event);
}

void MultiBandCompScreen::mouseDoubleClick(const juce::MouseEvent& event)
{
    SmartComponent::mouseDoubleClick(event);
    if (!IsItemBound(mHovered))
        return;
    DeclarativeUI::IParameterController& controller = GetParameterControllerAt(mHovered);
    // The press before the double-click may already hold the item's gesture.
    std::optional<DeclarativeUI::ParamGesture> gesture;
    if (!mGesture)
        gesture.emplace(controller);
    SetValue(mHovered, controller.GetDefaultValue());
    if (KindOf(mHovered) == kKindThreshold)
    {
        // A default value can cross the opposite threshold just as a drag can, so the order is
        // restored here too.
        KeepThresholdsOrdered(mHovered);
        // With no press gesture active, no EndDrag is due that would close the pushed one, so it
        // ends here.
        if (!mGesture)
            mPushedGesture.reset();
        Layout();
    }
    else
        RefreshRatios();
}

} // namespace Corvell::JuceCorvellLib::OrreryCommon
