/*
 * Draws a level bar or strip picture with an optional held peak, driven by a parameter and a 40 ms
 * tick. Free functions turn a level into a scale position, a strip frame and rectangles, and load
 * and draw the pictures; the component keeps the level, peak, countdowns and fall step between
 * ticks. Create reads the XML, loads the images and then starts the timer, since a tick relies on
 * the settings already read. Timer ticks and model updates both run timerCallback, which moves the
 * state and asks for a repaint; painting reads that state without changing it.
 */
#include "jucecorvelllib/src/widgets/meters/VuMeter.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/StripReference.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"
#include "jucecorvelllib/src/widgets/meters/VuMeterNames.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Smaller movements of a level or peak do not cause a repaint, so a meter at rest costs no
// drawing.
constexpr float kVisibleChange = 0.00001f;
constexpr float kMaxMs = static_cast<float>(std::numeric_limits<std::int32_t>::max());

bool DiffersVisibly(float a, float b) noexcept
{
    return std::abs(a - b) > kVisibleChange;
}

// The reader bounds the times above; the same bound below keeps the countdown sums in an int.
std::int32_t Ticks(float ms) noexcept
{
    // Fractions of a tick are dropped: 400 ms gives 10 ticks, while 39 ms gives 0, which is why
    // the divisions by a tick count further down force it to at least 1.
    constexpr std::int32_t kMaxTicks = std::numeric_limits<std::int32_t>::max() / VuMeter::kTickMs;
    return std::max(XMLUtilsInternal::TruncateToInt32(ms / static_cast<float>(VuMeter::kTickMs)), -kMaxTicks);
}

// Saturating: the float of the largest int is one past it.
std::int32_t Whole(float value) noexcept
{
    return XMLUtilsInternal::TruncateToInt32(value);
}
} // namespace

float VuMeterScale(float x) noexcept
{
    // Written as a negated comparison so that NaN also ends here and gives 0, and the logarithm is
    // not taken of zero or a negative number.
    if (!(x > 0.00031622776f))
        return 0.0f;
    const float l = std::log10(x);
    // Neighbouring pieces meet at their breaks, so the bar does not jump there: at x = 0.1 the
    // logarithm is -1, and both 0.5 * -1 + 1 and 0.4 * -1 + 0.9 give 0.5. Changing one slope or
    // offset means adjusting its neighbours too.
    if (x > 0.1f)
        return 0.5f * l + 1.0f;
    if (x > 0.031622775f)
        return 0.4f * l + 0.9f;
    if (x > 0.01f)
        return 0.3f * l + 0.75f;
    if (x > 0.0031622776f)
        return 0.15f * l + 0.45f;
    if (x > 0.001f)
        return 0.05f * l + 0.2f;
    return 0.1f * l + 0.35f;
}

std::int32_t VuMeterFrame(std::int32_t count, float value) noexcept
{
    const float scaled = static_cast<float>(count) * value;
    // The clamp comes before the cast because converting an out-of-range float to an int is
    // undefined; infinity and NaN take index 0.
    const auto index = std::isfinite(scaled) ? static_cast<std::int32_t>(std::clamp(scaled, -1.0f, static_cast<float>(count))) : 0;
    // With 10 pictures, 0.55 scales to 5.5, index 5 and frame 6; 1.0 scales to 10, is held at
    // index 9 and gives frame 10. A count of 0 still yields frame 1.
    return std::clamp(index, 0, std::max(count - 1, 0)) + 1;
}

std::int32_t VuMeterPeakIndex(std::int32_t count, float value) noexcept
{
    // Frame 1 has no segment, hence -1, and frame 6 gives segment 4. Adding 2 to a peak index
    // gives back the peak's own frame, which is what the covering tests compare with.
    return VuMeterFrame(count, value) - 2;
}

juce::Rectangle<int> VuMeterBarBounds(int w, int h, std::int32_t count, float level, bool vertical, bool invert) noexcept
{
    // A strip's picture already contains the level, so the whole meter is drawn and the level
    // picks the frame instead of the size.
    if (count > 1)
        return { 0, 0, w, h };
    level = std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;
    if (vertical)
    {
        // At h = 100 and level 0.25 the bar is 25 pixels long and starts at y = 75, or at y = 0
        // when inverted.
        const int b = static_cast<int>(static_cast<float>(h) * level);
        return { 0, invert ? 0 : h - b, w, b };
    }
    const int b = static_cast<int>(static_cast<float>(w) * level);
    return { invert ? w - b : 0, 0, b, h };
}

juce::Rectangle<int> VuMeterPeakBounds(int w, int h, std::int32_t count, std::int32_t frame, std::int32_t peakIndex,
                                       float peak, float level, float cursorFraction, bool vertical, bool showPeak) noexcept
{
    peak = std::isfinite(peak) ? std::clamp(peak, 0.0f, 1.0f) : 0.0f;
    // An empty rectangle is the signal for "no peak"; DrawVuMeterPeak relies on it for segments as
    // well as for single pictures.
    if (!showPeak || !(peak > level))
        return {};
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    if (count < 2)
    {
        // The cursor lies just inside the peak position. With a length of 80, a peak of 0.75 and a
        // fraction of 0.125, a vertical cursor starts at y = 20 and is 10 high; a horizontal one
        // runs from x = 50 to 60.
        if (vertical)
            return { 0, static_cast<int>((1.0f - peak) * fh), w, static_cast<int>(fh * cursorFraction) };
        return { static_cast<int>(fw * peak - fw * cursorFraction), 0, static_cast<int>(fw * cursorFraction), h };
    }
    // The level's frame already covers the slot, or there is no slot below the first frame.
    if (frame >= peakIndex + 2 || peakIndex < 0)
        return {};
    // The meter is shared out among count - 1 slots, as the first frame has none. For 5 pictures,
    // a height of 100 and peak index 2, a slot is 0.25 long and start is 0.75, so the rectangle
    // begins at y = 25 and is 25 high. Rounding up keeps fractional slots from leaving gaps.
    const float s = 1.0f / static_cast<float>(count - 1);
    const float start = static_cast<float>(peakIndex + 1) * s;
    if (vertical)
        return { 0, static_cast<int>(std::ceil((1.0f - start) * fh)), w, static_cast<int>(std::ceil(s * fh)) };
    return { static_cast<int>(std::ceil(start * fw)), 0, static_cast<int>(std::ceil(s * fw)), h };
}

namespace
{

juce::Image SinglePeakPicture(const DeclarativeUI::SmartComponent& meter, std::int32_t stripFrame)
{
    // A positive frame means the loaded image is a strip of which one picture serves as the peak;
    // 0 means the image itself is the picture.
    return stripFrame > 0 ? SliderSupport::StripFrame(meter, "peak-image", stripFrame) : meter.GetNamedImage("peak-image");
}

// Entry j holds picture j + 1 of the strip; the last picture of a strip of n is the full
// level's own, so a strip of n pictures gives n - 1 segments, laid from the top entry down.
bool BuildPeakSegments(const DeclarativeUI::SmartComponent& meter, std::int32_t count, std::int32_t overlap,
                       bool vertical, std::vector<VuMeterPeakSegment>& segments)
{
    // Grown one found picture at a time: the count comes from the XML, and a strip shorter than
    // it fails at its first missing picture instead of after allocating them all.
    segments.clear();
    float total = 0.0f;
    for (std::int32_t j = count - 2; j >= 0; --j)
    {
        VuMeterPeakSegment entry;
        entry.mImage = SliderSupport::StripFrame(meter, "peak-image", j + 1);
        if (!entry.mImage.isValid())
        {
            segments.clear();
            return false;
        }
        // Offsets are in pixels until the total is known. Three pictures 20 high with an overlap
        // of 5 get offsets 0, 15 and 30; the last one laid has nothing after it to overlap, so the
        // total is 50. Divided by that, the offsets become 0, 0.3 and 0.6, and each size 0.4.
        entry.mOffset = total;
        entry.mSize = static_cast<float>(vertical ? entry.mImage.getHeight() : entry.mImage.getWidth());
        total += entry.mSize - (j == 0 ? 0.0f : static_cast<float>(overlap));
        segments.push_back(std::move(entry));
    }
    // The loop collected the pictures from the highest down; reversing them makes the position in
    // the vector equal the peak index, as drawing and refreshing assume.
    std::reverse(segments.begin(), segments.end());
    // An overlap as long as the pictures leaves no length to share out.
    for (auto& entry : segments)
    {
        entry.mOffset = total > 0.0f ? entry.mOffset / total : 0.0f;
        entry.mSize = total > 0.0f ? entry.mSize / total : 0.0f;
    }
    return true;
}

} // namespace

VuMeterPeakImages LoadVuMeterImages(DeclarativeUI::SmartComponent& meter, const std::string& fgPath, std::int32_t count,
                                    std::string peakPath, bool stripFrameForm, std::int32_t overlap, bool vertical)
{
    const std::string name = meter.getName().toStdString();
    if (!fgPath.empty())
    {
        // An empty path skips this step without an error, and the meter is then painted in its
        // colours; a path that was given but fails to load throws.
        const bool loaded = count > 1 ? meter.LoadNamedImage("fg-image", fgPath) : meter.SetBackgroundImage("fg-image", fgPath, true);
        if (!loaded)
            CORVELL_THROW((count > 1 ? "Can't find image strip " : "Can't find image ") + fgPath + " for vumeter " + name);
    }
    // A single-picture meter uses the level's own picture for its peak, of which DrawVuMeterImage
    // then shows just the part under the cursor.
    if (peakPath.empty() && count <= 1)
        peakPath = fgPath;
    else if (peakPath.empty())
    {
        const std::string extension = juce::File(fgPath).getFileExtension().toStdString();
        if (stripFrameForm && extension == ".qstr")
            peakPath = fgPath + "[" + std::to_string(count) + "]";
        else
            peakPath = fgPath.substr(0, fgPath.size() - extension.size()) + std::to_string(count) + extension;
    }
    VuMeterPeakImages peak;
    // Neither a level nor a peak picture was named, so the default result stands and the peak is
    // drawn in the fallback colour.
    if (peakPath.empty())
        return peak;
    peak.mStripFrame = std::max(ParseStripReference(peakPath).mIndex, 0);
    // A strip file is never one picture (decoding it as one would only log an error).
    const bool stripFile = peak.mStripFrame == 0 && juce::File(peakPath).getFileExtension() == ".qstr";
    // First try: one picture, either a plain file or a numbered one of a strip. Loading is not
    // enough; the chosen picture must also be there, otherwise the segment form gets its turn.
    if (!stripFile && meter.SetBackgroundImage("peak-image", peakPath, true)
        && SinglePeakPicture(meter, peak.mStripFrame).isValid())
        return peak;
    // Segments are addressed by their own picture numbers, so a frame number left from the first
    // try must not survive.
    peak.mStripFrame = 0;
    if (count > 1 && meter.SetBackgroundImage("peak-image", peakPath, false)
        && BuildPeakSegments(meter, count, overlap, vertical, peak.mSegments))
        return peak;
    // The name is dropped before throwing, so a failed attempt leaves no "peak-image" on the meter
    // for later lookups to find.
    meter.RemoveNamedImage("peak-image");
    CORVELL_THROW("Can't find image " + peakPath + " for vumeter " + name);
}

void RefreshVuMeterPeakSegments(const DeclarativeUI::SmartComponent& meter, VuMeterPeakImages& peak)
{
    // Offsets and sizes stay as they are, being fractions of the length; the pictures alone are
    // replaced. Entry j takes picture j + 1, the same numbering as when the segments were built.
    for (std::size_t j = 0; j < peak.mSegments.size(); ++j)
        peak.mSegments[j].mImage = SliderSupport::StripFrame(meter, "peak-image", static_cast<std::int32_t>(j) + 1);
}

void DrawVuMeterPeak(juce::Graphics& g, const DeclarativeUI::SmartComponent& meter, const VuMeterPeakImages& peak,
                     juce::Rectangle<int> area, std::int32_t peakIndex, std::int32_t frame, bool vertical,
                     juce::Colour fallback)
{
    const int w = meter.getWidth();
    const int h = meter.getHeight();
    // Segments use their own offset and size because pictures may differ in length, while area
    // assumes equal slots; here it merely tells whether the peak is visible.
    if (!peak.mSegments.empty())
    {
        // The segment shows where the peak's slot would: shown, and not covered by the level.
        if (area.isEmpty() || frame >= peakIndex + 2 || peakIndex < 0
            || static_cast<std::size_t>(peakIndex) >= peak.mSegments.size())
            return;
        const VuMeterPeakSegment& entry = peak.mSegments[static_cast<std::size_t>(peakIndex)];
        const auto fw = static_cast<float>(w);
        const auto fh = static_cast<float>(h);
        if (vertical)
            g.drawImage(entry.mImage, juce::Rectangle<int>(0, static_cast<int>(fh * entry.mOffset), w,
                                                           static_cast<int>(std::ceil(fh * entry.mSize))).toFloat());
        else
            g.drawImage(entry.mImage, juce::Rectangle<int>(static_cast<int>(fw * entry.mOffset), 0,
                                                           static_cast<int>(std::ceil(fw * entry.mSize)), h).toFloat());
        return;
    }
    const juce::Image picture = SinglePeakPicture(meter, peak.mStripFrame);
    if (picture.isValid())
        DrawVuMeterImage(g, picture, area, w, h);
    else if (!fallback.isTransparent())
    {
        g.setColour(fallback);
        g.fillRect(area);
    }
}

void DrawVuMeterImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, int w, int h)
{
    if (!image.isValid() || area.isEmpty() || w <= 0 || h <= 0)
        return;
    const int iw = image.getWidth();
    const int ih = image.getHeight();
    // Picks the matching part of the picture, so a short bar reveals part of it instead of
    // squeezing in the whole. For a 400 high picture on a 100 high meter, an area at y = 75 and 25
    // high reads from row 300, 100 rows. Multiplying before dividing keeps the integer fraction.
    const int sx = area.getX() * iw / w;
    const int sy = area.getY() * ih / h;
    // At least one source pixel is read: a 1 pixel area on a 100 pixel meter with a 40 pixel
    // picture would otherwise divide down to 0.
    const int sw = std::max(area.getWidth() * iw / w, 1);
    const int sh = std::max(area.getHeight() * ih / h, 1);
    g.drawImage(image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), sx, sy, sw, sh);
}

VuMeter::VuMeter(const std::string& name, const DeclarativeUI::ParametersAttributes& parameters)
    : SmartComponent(name), IViewControlled(parameters.mGenerator, parameters.mId, this)
{
}

VuMeter::~VuMeter()
{
    // The timer is stopped while the members are still alive, because its callback reads the level
    // state and the bound parameter.
    stopTimer();
    EndSlotLifetime();
}

std::unique_ptr<VuMeter> VuMeter::Create(const XmlNode& element, const std::string& title,
                                         DeclarativeUI::SShared& shared)
{
    namespace N = VuMeterNames;
    const auto parameters = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto meter = std::make_unique<VuMeter>(title, parameters);
    DeclarativeUI::BindParametersAttributes(element, title, shared, parameters, *meter, false);
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    meter->mVertical = !GetBoolAttributeOrDefault(N::kHorizontal, &element, style, false, constants);
    meter->mInvert = GetBoolAttributeOrDefault(N::kInvert, &element, style, false, constants);
    meter->mGoBackToZero = GetBoolAttributeOrDefault(N::kGoBackToZero, &element, style, true, constants);
    meter->mTimeToZeroTicks = Ticks(JuceCorvellLib::GetAttribute<float>(N::kTimeToZero, &element, style, 400.0f, constants, kMaxMs));
    meter->mShowPeak = GetBoolAttributeOrDefault(N::kShowPeak, &element, style, false, constants);
    // The lookup passes no style, so these two settings are read when the element itself carries
    // the show-peak attribute; one inherited from the style leaves the defaults of 3 pixels and 10
    // ticks.
    if (FindAttributeNode(N::kShowPeak, &element, nullptr) != nullptr)
    {
        meter->mPeakCursorSize =
            Whole(JuceCorvellLib::GetAttribute<float>(N::kPeakCursorSize, &element, style, 3.0f, constants, kMaxMs));
        meter->mTimeShowPeakTicks = Ticks(JuceCorvellLib::GetAttribute<float>(N::kTimeShowPeak, &element, style, 400.0f, constants, kMaxMs));
    }
    meter->mEdgeSize = Whole(JuceCorvellLib::GetAttribute<float>(N::kEdgeSize, &element, style, 4.0f, constants, kMaxMs));
    meter->mUseParamMapping = GetBoolAttributeOrDefault(N::kUseParamMapping, &element, style, false, constants);
    if (const XmlAttribute* colour = FindAttributeNode(N::kEdgeColor, &element, style))
        meter->mEdgeColour = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    const auto text = [&](std::string_view name) {
        const XmlAttribute* attribute = FindAttributeNode(name, &element, style);
        return attribute == nullptr ? std::string() : shared.ReplaceConstants(std::string(attribute->value(), attribute->value_size()));
    };
    const std::string fg = text(N::kFgImage);
    // Without an explicit number the count is 1 with a level picture and 0 without. The count has
    // to be known before the images load, as it decides between picture and strip.
    meter->mImageCount = Whole(JuceCorvellLib::GetAttribute<float>(N::kImageNb, &element, style, fg.empty() ? 0.0f : 1.0f,
                                                                   constants, kMaxMs));
    meter->mPeakOverlap =
        Whole(JuceCorvellLib::GetAttribute<float>(N::kPeakImageOverlap, &element, style, 0.0f, constants, kMaxMs));
    meter->mPeakImages = LoadVuMeterImages(*meter, fg, meter->mImageCount, text(N::kPeakImage), true,
                                           meter->mPeakOverlap, meter->mVertical);
    DeclarativeUI::ApplyParametersAttributes(*meter, *meter, shared.mParamTooltipManager, parameters);
    // With neither a fall nor a peak nothing changes between parameter updates, so such a meter
    // runs without a timer and moves through UpdateViewFromModel alone.
    if (meter->mGoBackToZero || meter->mShowPeak)
        meter->startTimer(kTickMs);
    return meter;
}

float VuMeter::ReadLevel() const
{
    const BoundParameters& bound = GetBoundParameters();
    // An unbound meter reads as silent, so ticks and painting work without a controller.
    if (bound.empty() || bound.front().mController == nullptr)
        return 0.0f;
    const DeclarativeUI::IParameterController& controller = *bound.front().mController;
    const float v = controller.GetValue();
    if (!mUseParamMapping)
        return VuMeterScale(v);
    const auto& mapping = controller.GetMapping();
    const float range = mapping.GetMax() - mapping.GetMin();
    // The mapped value is shared out over the mapping's range; an empty range gives 0 instead of a
    // division by zero.
    return range != 0.0f ? mapping.Map(v) / range : 0.0f;
}

void VuMeter::UpdateViewFromModel(std::int32_t)
{
    // The target is set here and nowhere else. The call that follows is a full tick, countdowns
    // included, so a model update also moves the fall along between timer ticks.
    if (mShowPeak)
        mTargetLevel = ReadLevel();
    timerCallback();
}

void VuMeter::timerCallback()
{
    const float startLevel = mLevel;
    if (mShowPeak)
    {
        // With a peak shown, the bar rises to the target at once but sinks by a fifth of the
        // distance per tick: from 1.0 towards 0.5 it first goes to 0.9.
        if (mLevel > mTargetLevel)
            mLevel += (mTargetLevel - mLevel) * 0.2f;
        else
            mLevel = mTargetLevel;
    }
    bool repaintNeeded = false;
    if (mImageCount > 1)
    {
        // The frame is taken before this tick's fall, so a strip shows that fall on the following
        // tick.
        const std::int32_t frame = VuMeterFrame(mImageCount, mLevel);
        repaintNeeded = frame != mFrame;
        mFrame = frame;
    }
    else
        repaintNeeded = DiffersVisibly(mLevel, startLevel);

    if (mShowPeak)
    {
        if (mLevel > mPeakLevel)
        {
            mPeakLevel = std::clamp(mLevel, 0.0f, 1.0f);
            mPeakIndex = mImageCount > 0 ? VuMeterPeakIndex(mImageCount, mPeakLevel) : -1;
            // The countdown covers holding and falling together. With 10 ticks each it starts at
            // 20, and the peak stays put until it has come down to 10.
            mPeakCountdown = mTimeShowPeakTicks + mTimeToZeroTicks;
        }
        // The step spreads the remaining distance over the remaining ticks: peak 0.8, level 0.3
        // and 5 ticks left give 0.1. While a peak is shown this is recomputed on each tick, and
        // the bar's own fall below uses the same field.
        mFallStep = mPeakLevel - mLevel;
        // A negative countdown (the peak has reached 0) would divide by zero or less.
        if (mTimeToZeroTicks > 0)
            mFallStep /= static_cast<float>(std::max(std::min(mPeakCountdown, mTimeToZeroTicks), 1));
    }

    --mLevelCountdown;
    --mPeakCountdown;

    const float beforeFall = mLevel;
    float c = ReadLevel();
    bool falls = true;
    if (!mGoBackToZero)
        mLevel = c;
    else
    {
        if (c > mLevel)
        {
            mLevel = c;
            mLevelCountdown = mTimeToZeroTicks;
            // A new maximum restarts the fall and takes its first step in this same tick: 0.8 over
            // 10 ticks gives a step of 0.08 and leaves the level at 0.72.
            mFallStep = c / static_cast<float>(std::max(mTimeToZeroTicks, 1));
        }
        else
            c = mLevel;
        if (mLevelCountdown < 0)
            falls = false;
        else
        {
            mLevel = c - mFallStep;
            // Negated so that NaN also ends at 0. The countdown of -1 ends the fall, and the level
            // then rests until a higher value arrives.
            if (!(mLevel >= 0.0f))
            {
                mLevel = 0.0f;
                mLevelCountdown = -1;
            }
        }
    }
    if (falls && DiffersVisibly(mLevel, beforeFall))
        repaintNeeded = true;

    if (mShowPeak && mPeakCountdown >= 0 && mPeakCountdown <= mTimeToZeroTicks)
    {
        const float oldPeak = mPeakLevel;
        const std::int32_t oldIndex = mPeakIndex;
        const float d = mPeakLevel - mFallStep;
        if (!(d > 0.0f))
        {
            mPeakLevel = 0.0f;
            mPeakCountdown = -1;
        }
        else
        {
            mPeakLevel = d;
            if (mPeakCountdown == 0)
            {
                // A peak still above 0 keeps its countdown at 1, so the window test holds again
                // next tick. The step computed above then divides by 1 and, barring a new maximum,
                // the peak drops the whole way to the level and follows it from there.
                mPeakCountdown = 1;
                mFallStep = (d - mLevel) / static_cast<float>(std::max(mTimeToZeroTicks, 1));
            }
        }
        if (mImageCount > 1)
        {
            mPeakIndex = VuMeterPeakIndex(mImageCount, mPeakLevel);
            repaintNeeded = repaintNeeded || mPeakIndex != oldIndex;
        }
        else
            repaintNeeded = repaintNeeded || DiffersVisibly(mPeakLevel, oldPeak);
    }
    if (repaintNeeded)
        RepaintIfShowing();
}

void VuMeter::RepaintIfShowing()
{
    if (isShowing())
        repaint();
}

void VuMeter::UpdateAfterChildrenLoading()
{
    // The cursor size is kept as a fraction so that it scales with the meter: 3 pixels on a length
    // of 100 become 0.03. With no length yet, the earlier fraction stays.
    const int length = mVertical ? getHeight() : getWidth();
    // A cursor longer than the meter covers it; beyond that its pixels would overflow an int.
    if (length > 0)
        mPeakCursorFraction = std::clamp(static_cast<float>(mPeakCursorSize) / static_cast<float>(length), 0.0f, 1.0f);
}

void VuMeter::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    RefreshVuMeterPeakSegments(*this, mPeakImages);
    const float scaled = GetScaleFactor() * static_cast<float>(mEdgeSize);
    // The edge is at least one pixel, even for a size of 0, and is capped before the cast so that
    // a huge scale factor cannot overflow the int.
    mEdgePixels = std::max(1, std::isfinite(scaled) ? static_cast<std::int32_t>(std::min(scaled, 1.0e6f)) : 1);
}

juce::Rectangle<int> VuMeter::GetBarBounds() const
{
    return VuMeterBarBounds(getWidth(), getHeight(), mImageCount, mLevel, mVertical, mInvert);
}

void VuMeter::PaintComponent(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const juce::Rectangle<int> bar = GetBarBounds();
    const juce::Colour fill = GetBackground().GetColour();
    const juce::Image level = mImageCount > 1 ? SliderSupport::StripFrame(*this, "fg-image", mFrame) : GetNamedImage("fg-image");
    // With a picture, the normal background is painted first and the level drawn over it. Without
    // one the base painting is skipped, because the background colour serves as the bar's colour
    // and would otherwise fill the whole meter.
    if (level.isValid())
    {
        SmartComponent::PaintComponent(g);
        DrawVuMeterImage(g, level, bar, w, h);
    }
    else
    {
        g.setColour(fill);
        g.fillRect(bar);
        if (mEdgeColour.getAlpha() != 0 && mEdgePixels > 0 && !bar.isEmpty())
        {
            g.setColour(mEdgeColour);
            // The edge marks the moving end of the bar: the top of a vertical bar or the right of
            // a horizontal one, and the opposite side when inverted.
            if (mVertical)
                g.fillRect(0, mInvert ? bar.getBottom() - mEdgePixels : bar.getY(), w, mEdgePixels);
            else
                g.fillRect(mInvert ? bar.getX() : bar.getRight() - mEdgePixels, 0, mEdgePixels, h);
        }
    }
    const juce::Rectangle<int> peak = VuMeterPeakBounds(w, h, mImageCount, mFrame, mPeakIndex, mPeakLevel, mLevel,
                                                        mPeakCursorFraction, mVertical, mShowPeak);
    // Drawn last so that the peak lies over the bar; its fallback is the bar's colour.
    DrawVuMeterPeak(g, *this, mPeakImages, peak, mPeakIndex, mFrame, mVertical, fill);
}

} // namespace Corvell::JuceCorvellLib
