/*
 * Draws which of the first six sample slots are filled, as a ring and as a key map, and an octave
 * strip that edits a parameter by dragging. The two maps store used flags in OnSampleChanged and
 * paint from those flags, without asking the sample memory again. The strip's drag writes to the
 * parameter controller and leaves the shown octave alone; UpdateViewFromModel sets that, and the
 * constructor calls it once for the first value. The three views share one thickness rule, in
 * which zero means no lines.
 */
#include "tincto_shared/gui/SampleSlotMaps.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/ReadListenSlotAttribute.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared
{

namespace
{
constexpr float kHalfSqrt2 = 0.70710678f;
constexpr float kRingStart = 3.9269908169872414f; // 5 pi / 4
constexpr float kPi = 3.14159265358979f;

// The line thickness of the maps: the border's, none without border sides.
float LineThickness(const ADrawable& drawable)
{
    if (drawable.GetBorderStyle() == 0)
        return 0.0f;
    const float t = drawable.GetBorderPart().GetThickness();
    // A border thinner than 0.1 is widened, so 0.03 becomes 0.1. Zero and negative values become
    // 0, which Line takes as nothing to draw.
    return t > 0.0f && t < 0.1f ? 0.1f : std::max(t, 0.0f);
}

// A slot the memory lacks counts as used: the maps then show every zone rather than none.
bool IsUsed(const MultiSampleMemory* memory, std::int64_t slot, bool byFrames)
{
    // The unsigned cast turns a negative slot into a huge number, so one comparison rejects both
    // ends of the range.
    if (memory == nullptr || static_cast<std::uint64_t>(slot) >= memory->GetSlotCount())
        return true;
    const MultiSampleMemory::SampleData* sample = memory->GetSampleData(slot);
    if (sample == nullptr)
        return true;
    // The ring asks by channel count and the key map by frame count, so a sample with channels but
    // no frames is used in the first and unused in the second.
    return byFrames ? sample->mFrames != 0 : sample->mChannels != 0;
}

std::string SlotLetter(int slot)
{
    return std::string(1, static_cast<char>('A' + slot));
}

void Line(juce::Graphics& g, float x0, float y0, float x1, float y1, float thickness)
{
    if (thickness > 0.0f)
        g.drawLine(x0, y0, x1, y1, thickness);
}
} // namespace

// --- SampleRingView ---

std::unique_ptr<SampleRingView> SampleRingView::Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared,
                                                       DeclarativeUI::UIBuilder& builder)
{
    const std::int64_t slot = DeclarativeUI::ReadListenSlotAttribute(element, shared);
    return std::make_unique<SampleRingView>(title, builder.GetMultiSampleMemory(element), slot);
}

SampleRingView::SampleRingView(const std::string& name, MultiSampleMemory* memory, std::int64_t slot)
    : SmartComponent(name), Listener(memory, slot)
{
}

void SampleRingView::OnSampleChanged(std::int64_t /*slot*/)
{
    // Recounts all six slots whichever one was reported. This keeps mUsedCount equal to the number
    // of set flags, which PaintComponent needs to fill the ring exactly.
    mUsedCount = 0;
    for (int k = 0; k < kShownSampleSlots; ++k)
    {
        mUsed[static_cast<std::size_t>(k)] = IsUsed(GetMemory(), k, false);
        if (mUsed[static_cast<std::size_t>(k)])
            ++mUsedCount;
    }
    repaint();
}

void SampleRingView::PaintComponent(juce::Graphics& g)
{
    const ADrawable& drawable = GetCurrentDrawable();
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float cx = w / 2.0f;
    const float cy = h / 2.0f;
    const float t = LineThickness(drawable);
    // Taking the thickness off keeps the outer stroke inside the component. A 60 by 60 view with
    // thickness 1 gets an outer radius of 29 and an inner one of 19.14.
    const float outer = std::min(w, h) / 2.0f - t;
    const float inner = 0.66f * outer;
    if (outer <= 0.0f)
        return;

    g.setColour(drawable.GetBorderPart().GetColour());
    if (t > 0.0f)
    {
        for (const float radius : {outer, inner})
        {
            juce::Path arc;
            // JUCE measures arc angles clockwise from the top, so -135 to 135 degrees leaves the
            // gap at the bottom. The sector angles further down run counterclockwise from the
            // right instead.
            arc.addCentredArc(cx, cy, radius, radius, 0.0f, -0.75f * kPi, 0.75f * kPi, true);
            g.strokePath(arc, juce::PathStrokeType(t));
        }
    }
    // These two lines close the ring's open ends at the lower left and lower right, where the x
    // and y offsets both equal the radius times sqrt(2) / 2.
    Line(g, cx - kHalfSqrt2 * inner, cy + kHalfSqrt2 * inner, cx - kHalfSqrt2 * outer, cy + kHalfSqrt2 * outer, t);
    Line(g, cx + kHalfSqrt2 * inner, cy + kHalfSqrt2 * inner, cx + kHalfSqrt2 * outer, cy + kHalfSqrt2 * outer, t);
    if (mUsedCount <= 0)
        return;

    // Only used slots share the 270 degrees, so an unused one leaves no gap. With three used, each
    // sector takes 90 degrees: the dividing lines fall at 225, 135 and 45 degrees and the letters
    // at 180, 90 and 0. The return above keeps a count of zero out of this division.
    const float sector = 1.5f * kPi / static_cast<float>(mUsedCount);
    const juce::Font font = drawable.GetTextPart().GetFont();
    const float middle = inner + (outer - inner) / 2.0f;
    float theta = kRingStart;
    bool first = true;
    for (int j = 0; j < kShownSampleSlots; ++j)
    {
        if (!mUsed[static_cast<std::size_t>(j)])
            continue;
        // A falling angle moves clockwise on screen, so the letters read from lower left over the
        // top to lower right.
        if (!first)
            theta -= sector;
        first = false;
        g.setColour(drawable.GetBorderPart().GetColour());
        Line(g, cx + inner * std::cos(theta), cy - inner * std::sin(theta), cx + outer * std::cos(theta),
             cy - outer * std::sin(theta), t);
        const std::string letter = SlotLetter(j);
        const float angle = theta - sector / 2.0f;
        const float px = cx + middle * std::cos(angle);
        const float py = cy - middle * std::sin(angle);
        g.setColour(drawable.GetTextPart().GetColour());
        g.setFont(font);
        // The text is placed by its left end and baseline, so half the width is taken off x and
        // half the ascent added to y to centre the letter on the point.
        const float half = std::ceil(font.getStringWidthFloat(letter) / 2.0f);
        g.drawSingleLineText(letter, juce::roundToInt(px - half), juce::roundToInt(py + font.getAscent() / 2.0f));
    }
}

// --- KeyMapView ---

std::unique_ptr<KeyMapView> KeyMapView::Create(const XmlNode& element, const std::string& title,
                                               DeclarativeUI::SShared& shared, DeclarativeUI::UIBuilder& builder)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const bool split = GetBoolAttributeOrDefault("split", &element, style, false, shared.mNumericConstants);
    const std::int64_t slot = DeclarativeUI::ReadListenSlotAttribute(element, shared);
    return std::make_unique<KeyMapView>(title, builder.GetMultiSampleMemory(element), slot, split);
}

KeyMapView::KeyMapView(const std::string& name, MultiSampleMemory* memory, std::int64_t slot, bool split)
    : SmartComponent(name), Listener(memory, slot), mSplit(split)
{
}

// In split mode slot 4 gives 1 + 6 = 7, and slot 5 gives 8, the highest position in use.
// OnSampleChanged writes and PaintComponent reads through this mapping, so both follow a change
// made here.
int KeyMapView::PositionOf(std::int64_t slot) const noexcept
{
    if (!mSplit)
        return static_cast<int>(slot);
    return static_cast<int>(slot % 3) + (slot >= 3 ? 6 : 0);
}

void KeyMapView::OnSampleChanged(std::int64_t slot)
{
    // Only the first six slots have a zone; the memory may hold more.
    if (slot < 0 || slot >= kShownSampleSlots)
        return;
    // Only the reported slot is refreshed. A slot that has not been reported yet keeps its initial
    // false and gets no zone.
    mUsed[static_cast<std::size_t>(PositionOf(slot))] = IsUsed(GetMemory(), slot, true);
    repaint();
}

void KeyMapView::PaintComponent(juce::Graphics& g)
{
    ADrawable& drawable = GetCurrentDrawable();
    drawable.PaintBorder(g);
    const int rows = mSplit ? 2 : 1;
    const int columns = mSplit ? 3 : 6;
    // Integer division: a width of 100 in six columns gives 16 each and leaves 4 pixels to the
    // right of the last one.
    const int columnWidth = getWidth() / columns;
    const int rowHeight = getHeight() / rows;
    const float inset = (mSplit ? 0.028f : 0.014f) * static_cast<float>(getWidth());
    const float t = LineThickness(drawable);
    const juce::Colour lineColour = drawable.GetBorderPart().GetColour();
    const juce::Colour textColour = drawable.GetTextPart().GetColour();
    const juce::Font font = drawable.GetTextPart().GetFont();

    for (int row = 0; row < rows; ++row)
    {
        const int top = row * rowHeight;
        if (row < rows - 1)
        {
            g.setColour(lineColour);
            const auto y = static_cast<float>(top + rowHeight);
            Line(g, 0.0f, y, static_cast<float>(getWidth()), y, t);
        }
        // Split: the top row holds the higher slots 3-5.
        const int firstSlot = mSplit && row == 0 ? 3 : 0;
        bool first = true;
        for (int column = 0; column < columns; ++column)
        {
            const int slot = firstSlot + column;
            if (!mUsed[static_cast<std::size_t>(PositionOf(slot))])
                continue;
            // The first used zone of a row starts at the left edge and has no dividing line. With
            // 20-pixel columns and only slots C and E used, C is drawn at 0 and E at 80.
            const int left = first ? 0 : column * columnWidth;
            if (!first)
            {
                g.setColour(lineColour);
                Line(g, static_cast<float>(left), static_cast<float>(top), static_cast<float>(left),
                     static_cast<float>(top + rowHeight), t);
            }
            first = false;
            g.setColour(textColour);
            g.setFont(font);
            const juce::Rectangle<float> area(static_cast<float>(left) + inset, static_cast<float>(top),
                                              static_cast<float>(columnWidth) - inset, static_cast<float>(rowHeight));
            g.drawText(SlotLetter(slot), area, juce::Justification::centredLeft, true);
        }
    }
}

// --- KeyMapKBD ---

std::unique_ptr<KeyMapKBD> KeyMapKBD::Create(const XmlNode& element, const std::string& title,
                                             DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const bool split = GetBoolAttributeOrDefault("split", &element, style, false, shared.mNumericConstants);
    auto keyboard = std::make_unique<KeyMapKBD>(title, shared.mParameterControllerGenerator, parameters.mId, split);
    DeclarativeUI::ApplyParametersAttributes(*keyboard, *keyboard, shared.mParamTooltipManager, parameters);
    return keyboard;
}

KeyMapKBD::KeyMapKBD(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     std::int32_t paramId, bool split)
    : SmartComponent(name), IViewControlled(generator, paramId, this), mParamId(paramId), mSplit(split)
{
    // The tests run in this order so that the controller is only asked for its value count once
    // the id is bound and a controller exists.
    if (!DeclarativeUI::IsBoundParamId(paramId) || !HasController()
        || GetParameterController(paramId).GetNbDiscreteValues() <= 0)
        CORVELL_THROW("KeyMapKBD : param must be discrete.");
    UpdateViewFromModel(paramId);
}

// With six octaves shown the result lies between -2 and 2: step 3 gives 1, while step 9 would give
// 7 but stays at 2, so the labels run from C2 to C7. With three octaves the upper limit is 5. The
// inner std::max keeps the upper bound from dropping below the lower one, which std::clamp does
// not allow.
int KeyMapKBD::FirstOctaveFor(int step, int octaves) noexcept
{
    // The labels stop rising once the last octave shown reaches the top one.
    return std::clamp(step - 2, kBottomOctave, std::max(kTopOctave + 1 - octaves, kBottomOctave));
}

void KeyMapKBD::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId != mParamId)
        return;
    mFirstOctave = FirstOctaveFor(GetParameterController(mParamId).GetDiscreteIndex(), GetOctaveCount());
    repaint();
}

void KeyMapKBD::PaintComponent(juce::Graphics& g)
{
    ADrawable& drawable = GetCurrentDrawable();
    const int keys = GetKeyCount();
    const int octaves = GetOctaveCount();
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float t = LineThickness(drawable);
    // The keys share what the lines leave over: one at each end and one between neighbouring
    // octaves, which makes octaves + 1. For 432 pixels, six octaves and thickness 1, a key is 425
    // / 72, about 5.9 pixels wide.
    const float keyWidth = (w - static_cast<float>(octaves + 1) * t) / static_cast<float>(keys);
    const juce::Colour lineColour = drawable.GetBorderPart().GetColour();
    const juce::Colour textColour = drawable.GetTextPart().GetColour();
    g.setFont(drawable.GetTextPart().GetFont());
    float x = t;
    for (int i = 0; i < keys; ++i)
    {
        if (i % 12 == 0)
        {
            if (i > 0)
            {
                g.setColour(lineColour);
                if (t > 0.0f)
                    g.fillRect(juce::Rectangle<float>(x, 0.1f * h, t, 0.65f * h));
                x += t;
            }
            g.setColour(textColour);
            g.drawSingleLineText("C" + std::to_string(mFirstOctave + i / 12), juce::roundToInt(x + keyWidth),
                                 juce::roundToInt(0.75f * h));
        }
        // Semitones 1, 3, 6, 8 and 10 above C are the black keys; the white ones get no mark of
        // their own.
        switch (i % 12)
        {
        case 1:
        case 3:
        case 6:
        case 8:
        case 10:
            g.setColour(lineColour);
            g.fillRect(juce::Rectangle<float>(x, 0.23f * h, keyWidth, 0.2f * h));
            break;
        default:
            break;
        }
        x += keyWidth;
    }
    // The border is painted last so that it lies over the key marks.
    drawable.PaintBorder(g);
}

void KeyMapKBD::mouseDown(const juce::MouseEvent& event)
{
    // The press position is kept unchanged for mouseUp, while mLastPosition moves along with the
    // steps of the drag.
    mPressPosition = event.position.roundToInt();
    mLastPosition = mPressPosition;
    SliderPointer::Get().SetUnboundedMovement(event, true);
}

void KeyMapKBD::mouseDrag(const juce::MouseEvent& event)
{
    // A strip narrower than its octave count has no octave width to step by.
    const int octaveWidth = getWidth() / GetOctaveCount();
    if (octaveWidth <= 0)
        return;
    const juce::Point<int> position = event.position.roundToInt();
    // The division cuts towards zero. On a 432-pixel strip with six octaves an octave is 72
    // pixels, so 150 pixels give two steps and 60 give none. Without a step mLastPosition stays
    // put, so small movements add up over several events.
    const int moved = (position.x - mLastPosition.x) / octaveWidth;
    if (moved == 0)
        return;
    DeclarativeUI::IParameterController& controller = GetParameterController(mParamId);
    const int count = controller.GetNbDiscreteValues();
    const int step = std::clamp(controller.GetDiscreteIndex() + moved, 0, std::max(count - 1, 0));
    // Converts the step to the 0 to 1 range: step 4 of 11 values gives 4 / 10 = 0.4. A single
    // value would divide by zero and gives 0 instead.
    const float value = count > 1 ? static_cast<float>(step) / static_cast<float>(count - 1) : 0.0f;
    {
        // The inner block ends the gesture object's life as soon as the value is set, so each step
        // of the drag has a gesture of its own.
        const DeclarativeUI::ParamGesture gesture(controller);
        controller.SetValue(value, true);
    }
    mLastPosition = position;
}

void KeyMapKBD::mouseUp(const juce::MouseEvent& event)
{
    SliderPointer& pointer = SliderPointer::Get();
    pointer.SetUnboundedMovement(event, false);
    // The pointer is placed after unbounded movement has ended, and the press position is
    // converted from component to screen coordinates first.
    pointer.SetScreenPosition(event, localPointToGlobal(mPressPosition).toFloat());
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
