/*
 * Keeps three forms of one curve in step: the points on screen, the block in mData and the bound
 * data parameters. Loading goes from parameter to mData to CreatePointWidgets. Editing goes the
 * other way through SendPointsFrom, which rebuilds the block from the points, writes it, then
 * writes the sampled curve. The parameter ids are positional, so the length of the list is checked
 * before entries 128 and 129 are used. Note activity takes a separate path: UpdateViewFromModel
 * arms a fade counter, the timer counts it down and PaintNoteGlows draws from it.
 */
#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveEditor.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/InterpolateCurve.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveData.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/EnvelopeEditorNames.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kWrongParameters = "Note curve editor - Wrong number of parameters";
constexpr int kOctave = 12;
constexpr int kGlowHalfWidth = 4;
constexpr float kLabelLeft = 0.01f;
constexpr float kLabelTop = 0.87f;
constexpr float kLabelBox = 0.083f;
constexpr float kLabelFont = 0.05f;

std::size_t At(int index)
{
    return static_cast<std::size_t>(index);
}

// The element's "send-to-processor", else its style's: on when its integer part is above 0.
bool ReadSendToProcessor(const XmlNode& element, const DeclarativeUI::SShared& shared)
{
    const float value = GetAttribute<float>(EnvelopeEditorNames::kSendToProcessor, &element,
                                            shared.GetPredefinedStyle(&element), 1.0f, shared.mNumericConstants,
                                            std::numeric_limits<float>::max());
    return std::trunc(value) > 0.0f;
}

// The notes, the curve, and the sampled curve when it is sent.
void RequireParameterCount(std::size_t count, bool sendToProcessor)
{
    // The position serves as a count here: 129 ids cover the notes and the curve, and 130 are
    // needed when the sampled curve is sent too.
    if (count < NoteCurveEditor::kProcessorCurvePosition + (sendToProcessor ? 1 : 0))
        CORVELL_THROW(kWrongParameters);
}

// The ends are handled before the cast, since a result outside 0..255 would not fit the byte. An
// alpha of 0.25 gives 63.75, rounded to 64.
std::uint8_t AlphaByte(float alpha)
{
    if (alpha <= 0.0f)
        return 0;
    if (alpha >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
}
} // namespace

std::unique_ptr<NoteCurveEditor> NoteCurveEditor::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // Before the binding is made: an empty list would fail there with another text.
    RequireParameterCount(parameters.mIds.size(), ReadSendToProcessor(element, shared));
    auto editor = std::make_unique<NoteCurveEditor>(title, shared.mParameterControllerGenerator, parameters.mIds);
    editor->SetAttributes(parameters, element, shared);
    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, shared.mParamTooltipManager, parameters);
    return editor;
}

NoteCurveEditor::NoteCurveEditor(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds)
    : IMultiPointEnvelopeEditor(name), IViewControlled(generator, paramIds, this), mParamIds(paramIds)
{
    // Defaults that hold until SetAttributes runs.
    mBipolar = true;
    mConstrainedLastPoint = true;
    setMouseCursor(juce::MouseCursor::CrosshairCursor);
}

NoteCurveEditor::~NoteCurveEditor()
{
    EndSlotLifetime();
    // Members are destroyed before the Timer base, so the timer is stopped while the fade arrays
    // its callback uses still exist.
    stopTimer();
}

void NoteCurveEditor::SetAttributes(const DeclarativeUI::ParametersAttributes& parameters, const XmlNode& element,
                                    DeclarativeUI::SShared& shared)
{
    mSendToProcessor = ReadSendToProcessor(element, shared);
    // Checked again because SetAttributes can be called without Create, and the load below indexes
    // entry 128.
    RequireParameterCount(parameters.mIds.size(), mSendToProcessor);
    IMultiPointEnvelopeEditor::SetAttributes(parameters, element, shared);
    const ElementReader read { element, shared.GetPredefinedStyle(&element), shared };
    // Read after the base call, so this value is the one that stands.
    mBipolar = read.Bool("bipolar", true);
    // The stored block has room for no more.
    if (mMaxPoints > NoteCurveData::kMaxPoints)
        CORVELL_THROW("Note curve editor - max-points " + std::to_string(mMaxPoints) + " is above "
                      + std::to_string(NoteCurveData::kMaxPoints));
    // A block of fewer than two points reads back as corrupted data.
    if (mMaxPoints < NoteCurveData::kMinPoints)
        CORVELL_THROW("Note curve editor - max-points " + std::to_string(mMaxPoints) + " is below "
                      + std::to_string(NoteCurveData::kMinPoints));
    LoadCurveFromParameter(false);
}

void NoteCurveEditor::LoadCurveFromParameter(bool rebuild)
{
    std::vector<std::uint8_t> bytes;
    // An unbound curve, or a parameter without data, leaves the vector empty, which reads as an
    // incomplete block of zeros.
    if (DeclarativeUI::IsBoundParamId(mParamIds[kCurvePosition]))
        if (auto data = CurveData::BytesOf(GetParameterControllerAt(static_cast<std::int32_t>(kCurvePosition))))
            bytes = std::move(*data);
    if (rebuild)
    {
        ConsumeGuiData(bytes);
        return;
    }
    // The points are made once the builder has loaded the children.
    mData = NoteCurveData::Read(bytes.data(), bytes.size()).mData;
    // Same repair as in ConsumeGuiData, but without a log entry or a write back: an empty
    // parameter gives a count of 0, which becomes 2.
    mData.mCount = std::clamp(mData.mCount, NoteCurveData::kMinPoints, NoteCurveData::kMaxPoints);
}

bool NoteCurveEditor::ConsumeGuiData(const std::vector<std::uint8_t>& bytes)
{
    const NoteCurveData::ReadResult read = NoteCurveData::Read(bytes.data(), bytes.size());
    mData = read.mData;
    // A count of 0 or 40 makes even a full-length block unsound; it is then clamped to 2 or 32 and
    // the coordinates are kept as read.
    const bool sound = read.mComplete && mData.mCount >= NoteCurveData::kMinPoints && mData.mCount <= NoteCurveData::kMaxPoints;
    if (!sound)
    {
        CORVELL_LOG_ERROR("preset", "Note curve editor : corrupted preset data");
        mData.mCount = std::clamp(mData.mCount, NoteCurveData::kMinPoints, NoteCurveData::kMaxPoints);
    }
    // Runs for repaired data as well, so the editor never keeps showing the previous curve. The
    // count written back below is taken from mPointCount, which is why the rebuild comes first.
    CreatePointWidgets(false);
    if (sound)
        return true;
    // The repaired count goes back through the controller, so the parameter holds what shows.
    mData.mCount = mPointCount;
    // Only a complete block with a bad count is written back. Short or empty data leaves the
    // parameter untouched.
    if (read.mComplete && DeclarativeUI::IsBoundParamId(mParamIds[kCurvePosition]))
    {
        const auto block = mData.Encode();
        WriteData(kCurvePosition, block.data(), block.size());
    }
    return false;
}

int NoteCurveEditor::GetModelPointCount()
{
    return mData.mCount;
}

float NoteCurveEditor::GetModelPointX(int index)
{
    // The bound is the array's size, not mCount, so an index past the count reads the stored
    // entry.
    return index >= 0 && index < NoteCurveData::kMaxPoints ? mData.mX[At(index)] : 0.0f;
}

float NoteCurveEditor::GetModelPointY(int index)
{
    return index >= 0 && index < NoteCurveData::kMaxPoints ? mData.mY[At(index)] : 0.0f;
}

float NoteCurveEditor::GetModelTension(int index)
{
    // A zero maximum would divide by zero below. There are 31 tensions for 32 points, hence the
    // lower bound on the index.
    if (mMaxTension == 0.0f || index < 0 || index >= NoteCurveData::kMaxPoints - 1)
        return 0.0f;
    // Maps the signed tension to 0..1: with a maximum of 4, -4 gives 0, a straight 0 gives 0.5 and
    // 4 gives 1.
    return (mData.mTension[At(index)] + mMaxTension) / (2.0f * mMaxTension);
}

// X spans the full width with no margin, unlike Y, and isn't clamped here: a pixel left of the
// editor gives a negative value.
float NoteCurveEditor::PixelToPointX(int pixelX, int)
{
    const int width = getWidth();
    return width > 0 ? static_cast<float>(pixelX) / static_cast<float>(width) : 0.0f;
}

// Inverse of PointYToPixel, up to rounding. Half a point's side is kept free at top and bottom so
// that the widget fits: with height 120 and side 10, pixel 5 gives 0 and pixel 115 gives 1.
float NoteCurveEditor::PixelToPointY(int pixelY)
{
    const int side = PointSide();
    const int range = getHeight() - side;
    // No room for the point to travel, so the middle is answered instead of dividing by zero.
    if (range <= 0)
        return 0.5f;
    return static_cast<float>(pixelY - side / 2) / static_cast<float>(range);
}

int NoteCurveEditor::PointXToPixel(int index)
{
    if (index < 0 || index >= mPointCount)
        return 0;
    // Reads the editor's live mPointX, not mData, which lags behind during an edit until
    // SendPointsFrom copies the points over.
    return static_cast<int>(static_cast<float>(getWidth()) * mPointX[At(index)]);
}

int NoteCurveEditor::PointYToPixel(int index)
{
    if (index < 0 || index >= mPointCount)
        return 0;
    const int side = PointSide();
    return static_cast<int>(static_cast<float>(side / 2) + static_cast<float>(getHeight() - side) * mPointY[At(index)]);
}

void NoteCurveEditor::SendPoint(int)
{
    // Points and tensions share one data parameter, so a change to either rewrites the whole
    // block.
    SendPointsFrom(0);
}

// Nothing to send: the count is the first word of the block that SendPointsFrom writes.
void NoteCurveEditor::SendPointCount()
{
}

void NoteCurveEditor::SendTension(int)
{
    SendPointsFrom(0);
}

void NoteCurveEditor::OnPointChanged(int index)
{
    if (index < 0 || index >= mPointCount)
        return;
    // Segment k joins points k and k + 1, so moving point 3 also reshapes segment 2. Point 0 has
    // no segment before it.
    PlaceSegmentHandlesFrom(std::max(index - 1, 0));
    mPointMoved(index);
}

void NoteCurveEditor::SendPointsFrom(int)
{
    // Starts from a zeroed block, so entries past the current count don't keep values of deleted
    // points.
    NoteCurveData block;
    const int count = static_cast<int>(mPointWidgets.size());
    block.mCount = count;
    for (int i = 0; i < count && i < NoteCurveData::kMaxPoints; ++i)
    {
        block.mX[At(i)] = mPointX[At(i)];
        block.mY[At(i)] = mPointY[At(i)];
    }
    for (int i = 0; i < static_cast<int>(mSegmentHandles.size()) && i < NoteCurveData::kMaxPoints - 1; ++i)
        block.mTension[At(i)] = TensionOf(mSegmentTension[At(i)]);
    // Stored before the binding is tested, so GetCurveData follows the edits even when no
    // parameter is bound.
    mData = block;
    if (!DeclarativeUI::IsBoundParamId(mParamIds[kCurvePosition]))
        return;
    const auto bytes = block.Encode();
    WriteData(kCurvePosition, bytes.data(), bytes.size());

    // The order of the tests matters: with sending off the list may hold just 129 ids, and
    // mSendToProcessor stops the read of entry 129. Fewer than two points make no segment to
    // sample.
    if (count < 2 || !mSendToProcessor || !DeclarativeUI::IsBoundParamId(mParamIds[kProcessorCurvePosition]))
        return;
    const std::array<float, kNoteCount> curve = SampleProcessorCurve();
    const std::vector<std::uint8_t> sampled = CurveData::EncodeFloats({curve.begin(), curve.end()});
    WriteData(kProcessorCurvePosition, sampled.data(), sampled.size());
}

void NoteCurveEditor::WriteData(std::size_t position, const std::uint8_t* bytes, std::size_t size)
{
    GetParameterControllerAt(static_cast<std::int32_t>(position)).SetValueData(bytes, size, false);
}

// Samples in pixels, from the centres of the point widgets, so the result depends on the editor's
// current size and layout. With fewer than two points or no height, every value is 0.
std::array<float, NoteCurveEditor::kNoteCount> NoteCurveEditor::SampleProcessorCurve() const
{
    std::array<float, kNoteCount> values {};
    const int n = std::min(mPointCount, static_cast<int>(mPointWidgets.size()));
    const int width = getWidth();
    const float height = static_cast<float>(getHeight());
    if (n < 2 || height <= 0.0f)
        return values;
    const juce::Point<int> first = PointCentre(0);
    const juce::Point<int> last = PointCentre(n - 1);
    int k = 0;
    for (int note = 0; note < kNoteCount; ++note)
    {
        // Integer division maps note 0 to pixel 0 and note 127 to the full width; at width 400,
        // note 64 falls on pixel 201.
        const int x = width * note / (kNoteCount - 1);
        // X only grows: the walk goes on from the previous note's segment.
        while (k + 2 < n && PointCentre(k + 1).x <= x)
            ++k;
        float y = 0.0f;
        // Outside the points the curve holds its end values, so every note gets one.
        if (x < first.x)
            y = static_cast<float>(first.y);
        else if (x > last.x)
            y = static_cast<float>(last.y);
        else
        {
            const juce::Point<int> start = PointCentre(k);
            const juce::Point<int> end = PointCentre(k + 1);
            const BendableSegment* handle = GetSegmentHandle(k);
            // A segment without a handle is drawn straight. The clamp keeps the tension within the
            // editor's limits.
            const float t = handle != nullptr ? std::clamp(handle->GetTension(), -mMaxTension, mMaxTension) : 0.0f;
            y = Utils::InterpolateCurve(static_cast<float>(start.x), static_cast<float>(start.y),
                                        static_cast<float>(end.x), static_cast<float>(end.y), static_cast<float>(x), t);
        }
        // Pixels grow downwards while the sent value grows upwards: at height 120, y = 30 gives
        // 0.75.
        values[At(note)] = 1.0f - y / height;
    }
    return values;
}

void NoteCurveEditor::PointDragged(DraggablePoint* point, int index, juce::Point<int> position,
                                   const juce::MouseEvent& event)
{
    IMultiPointEnvelopeEditor::PointDragged(point, index, position, event);
    // Every step reaches the sound, even where the base writes at mouse-up only.
    SendPointsFrom(0);
}

int NoteCurveEditor::NoteOf(std::int32_t paramId) const
{
    // The search stops at the 128 note entries, so the ids of the two curve parameters can't be
    // taken for notes. If an id is listed twice, its first note is found.
    const auto notes = std::min<std::size_t>(mParamIds.size(), kNoteCount);
    const auto found = std::find(mParamIds.begin(), mParamIds.begin() + static_cast<std::ptrdiff_t>(notes), paramId);
    return found != mParamIds.begin() + static_cast<std::ptrdiff_t>(notes)
               ? static_cast<int>(found - mParamIds.begin())
               : -1;
}

void NoteCurveEditor::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    if (paramId == mParamIds[kCurvePosition])
    {
        LoadCurveFromParameter(true);
        return;
    }
    // The sampled curve is derived from the points and is never read back. The size test comes
    // first because this entry may be absent.
    if (mParamIds.size() > kProcessorCurvePosition && paramId == mParamIds[kProcessorCurvePosition])
        return;
    const int note = NoteOf(paramId);
    if (note < 0)
        return;
    const float value = GetParameterControllerAt(note).GetValue();
    // A note going back to 0 doesn't cut its glow short; the running fade finishes by itself.
    if (value == 0.0f)
        return;
    // Only a full value lights the solid part; any other shows the fading gradient alone.
    mGlowHeights[At(note)] = static_cast<int>(value) * getHeight();
    // A repeated trigger restarts the fade at full strength. At 60 ms a step, 20 steps last about
    // 1.2 seconds.
    mFadeCounters[At(note)] = kFadeSteps;
    if (!isTimerRunning())
        startTimer(kFadeIntervalMs);
    repaint();
}

void NoteCurveEditor::timerCallback()
{
    bool fading = false;
    for (int& counter : mFadeCounters)
    {
        if (counter > 0 && counter <= kFadeSteps)
            --counter;
        // Evaluated after the decrement, so the timer stops on the very tick that brings the last
        // counter to 0.
        fading = fading || counter > 0;
    }
    if (!fading)
        stopTimer();
    // Also needed on the stopping tick, to clear the last faint column from the screen.
    repaint();
}

// Painting order sets the layers: the grid lies at the back, the glows over it and the envelope on
// top.
void NoteCurveEditor::PaintComponent(juce::Graphics& g)
{
    PaintOctaveGrid(g);
    PaintNoteGlows(g);
    PaintEnvelope(g);
}

void NoteCurveEditor::PaintOctaveGrid(juce::Graphics& g) const
{
    const int width = getWidth();
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(getHeight());
    // Half the segment colour's alpha, so the grid stays fainter than the curve: 255 gives 127.5,
    // rounded to 128.
    const auto alpha = static_cast<std::uint8_t>(std::min(255L, std::lround(mSegmentColour.getAlpha() / 2.0)));
    const juce::Colour grid = mSegmentColour.withAlpha(alpha);
    const juce::Colour text = GetTextPart().GetColour();
    const juce::Font font = GetTextPart().GetFont().withHeight(kLabelFont * h);
    const float dashes[] {2.0f, 2.0f};
    const int box = static_cast<int>(kLabelBox * h);
    g.setFont(font);
    for (int note = 0; note < kNoteCount; note += kOctave)
    {
        // Same formula as in SampleProcessorCurve and PaintNoteGlows; it must stay the same for
        // lines, glows and sampled values to agree on where a note lies.
        const int x = width * note / (kNoteCount - 1);
        const float fx = static_cast<float>(x);
        // Note 0 gets a label but no line, as it lies on the left edge.
        if (note > 0)
        {
            g.setColour(grid);
            g.drawDashedLine({fx, 0.0f, fx, h}, dashes, 2, 1.0f);
        }
        g.setColour(text);
        // Octaves are numbered from -2: note 0 is C-2, note 60 is C3 and note 120 is C8.
        g.drawText("C" + juce::String(note / kOctave - 2), static_cast<int>(fx + kLabelLeft * w),
                   static_cast<int>(kLabelTop * h), box, box, juce::Justification::bottomLeft, false);
    }
}

void NoteCurveEditor::PaintNoteGlows(juce::Graphics& g) const
{
    const int width = getWidth();
    const float h = static_cast<float>(getHeight());
    for (int note = 0; note < kNoteCount; ++note)
    {
        const int fade = mFadeCounters[At(note)];
        if (fade <= 0)
            continue;
        const int centre = width * note / (kNoteCount - 1);
        // A full glow at height 120 puts the top at 0.5, so nearly the whole column is solid. A
        // glow height of 0 puts it at 120.5, below the editor, which leaves only the gradient.
        const float top = h - static_cast<float>(mGlowHeights[At(note)]) + 0.5f;
        for (int k = -kGlowHalfWidth; k <= kGlowHalfWidth; ++k)
        {
            // Strength peaks at 5 * 20 = 100 in the centre column, and 100 squared times 0.0001 is
            // full opacity. The outermost columns start at 20, which gives 0.04. Squaring makes
            // the glow fall off quickly both sideways and over time: halfway through the fade the
            // centre is down to 0.25.
            const float strength = static_cast<float>((kGlowHalfWidth + 1 - std::abs(k)) * fade);
            const juce::Colour colour = mSegmentColour.withAlpha(AlphaByte(strength * strength * 0.0001f));
            const float x = static_cast<float>(centre + k);
            if (top < h)
            {
                g.setColour(colour);
                g.fillRect(juce::Rectangle<float>(x, top, 1.0f, h - top));
            }
            if (top > 0.0f)
            {
                // Fades to the same colour at zero alpha, so the hue stays constant up to the top
                // edge.
                const juce::Colour clear = colour.withAlpha(static_cast<std::uint8_t>(0));
                g.setGradientFill(juce::ColourGradient(colour, x, top, clear, x, 0.0f, false));
                // The height is capped at h because top can lie half a pixel below the editor.
                g.fillRect(juce::Rectangle<float>(x, 0.0f, 1.0f, std::min(top, h)));
            }
        }
    }
}

} // namespace Corvell::JuceCorvellLib
