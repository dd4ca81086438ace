/*
 * Draws the recent values of a data parameter as a curve that scrolls over a painted grid.
 * UpdateViewFromModel decodes the parameter's bytes, and Append packs the samples into mHistory, a
 * queue of straight segments that each hold a length in samples (run) and the value at their end.
 * TrimFront drops the oldest samples once mHistorySize is exceeded. PaintComponent paints the grid
 * and level lines, while Render turns the segments into points for a shader; both rely on
 * Thickness and mBipolar, which keeps curve and lines aligned. InitFromXML must come before the
 * first samples, since a history size of 0 discards them.
 */
#include "jucecorvelllib/src/widgets/displays/FeedbackTracer.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/FeedbackTracerNames.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;
namespace Names = FeedbackTracerNames;

namespace
{
// The largest float, standing for "no slope known yet". Its distance to any ordinary slope exceeds
// the 8 % tolerance in Append (about 2.7e37), so the next sample starts a new segment.
constexpr float kNoSlope = 3.4028235e38f;
// Keeps the limit for the history size read from the XML within a signed 32-bit integer.
constexpr std::uint64_t kMaxInt = 2147483647;

// The steady clock doesn't follow changes of the system time, so the differences taken in Render
// can't be negative.
std::int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/** The colour with its alpha scaled by `factor`, rounded and capped at 255. */
juce::Colour ScaledAlpha(juce::Colour colour, float factor)
{
    // A negative factor counts as 0. The cap comes before the cast because a float above 255
    // doesn't fit juce::uint8: alpha 200 with factor 1.5 gives 300, then 255.
    const float alpha = std::round(static_cast<float>(colour.getAlpha()) * std::max(factor, 0.0f));
    return colour.withAlpha(static_cast<juce::uint8>(std::min(alpha, 255.0f)));
}

void SetColourUniform(juce::OpenGLShaderProgram& program, const char* name, juce::Colour colour)
{
    program.setUniform(name, colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(),
                       colour.getFloatAlpha());
}
} // namespace

//==============================================================================
std::unique_ptr<FeedbackTracer> FeedbackTracer::Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // A single id wins; only when it is -1 and a list was given does the first id of the list step
    // in. The other ids of a list are not traced.
    const std::int32_t paramId = parameters.mId != -1 || parameters.mIds.empty() ? parameters.mId : parameters.mIds.front();
    auto tracer = std::make_unique<FeedbackTracer>(title, parameters.mGenerator, paramId);
    // Runs on the constructed tracer because the fallback for the history size asks its controller
    // for the current value.
    tracer->InitFromXML(element, shared);
    return tracer;
}

FeedbackTracer::FeedbackTracer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                               std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this), mLastTimeNs(SteadyNanoseconds()),
      mRandom(std::random_device {}())
{
    // An offset from 0 to 0.99 seconds that Render adds to the shader's time, so that tracers
    // created together need not animate in step.
    mTimeOffset = static_cast<float>(mRandom() % 100) * 0.01f;
    RegisterOpenGLUse();
}

void FeedbackTracer::InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto& constants = shared.mNumericConstants;
    // An absent attribute leaves the member at its default, and the flag helper below does the
    // same by passing the current value as fallback.
    const auto colour = [&](const std::string& key, juce::Colour& target) {
        if (const XmlAttribute* attribute = FindAttributeNode(key, &element, style))
            target = juce::Colour(AColour::ColourFromAttribute(attribute, shared));
    };
    const auto flag = [&](const std::string& key, bool& target) {
        target = GetBoolAttributeOrDefault(key, &element, style, target, constants);
    };
    colour(Names::kFeedbackColor, mFeedbackColour);
    colour(Names::kCenterColor, mCenterColour);
    colour(Names::kGraduationColor, mGraduationColour);
    constexpr float kHuge = std::numeric_limits<float>::max();
    mGlowSize = JuceCorvellLib::GetAttribute<float>(Names::kGlowSize, &element, style, mGlowSize, constants, kHuge);
    mLineThickness = JuceCorvellLib::GetAttribute<float>(Names::kLineThickness, &element, style, mLineThickness,
                                                         constants, kHuge);
    flag(Names::kLineThicknessRelativeToWidth, mThicknessRelativeToWidth);
    flag(Names::kPretty, mPretty);
    flag(Names::kPrettyDoubleGradient, mPrettyDoubleGradient);
    flag(Names::kBipolar, mBipolar);
    flag(Names::kWithAlpha, mWithAlpha);
    flag(Names::kWithAlphaDoubleGradient, mWithAlphaDoubleGradient);
    flag(Names::kGraduationGradient, mGraduationGradient);
    flag(Names::kPulse, mPulse);
    // The grid's line counters are 8 bits wide: larger counts would never end their loop.
    mHorizontalGrid = JuceCorvellLib::GetAttribute<std::uint64_t>(Names::kHorizontalGrid, &element, style,
                                                                  mHorizontalGrid, constants, kMaxHorizontalGrid);
    mVerticalGrid = JuceCorvellLib::GetAttribute<std::uint64_t>(Names::kVerticalGrid, &element, style, mVerticalGrid,
                                                                constants, kMaxVerticalGrid);
    const std::string type = shared.GetOptionalStringAttribute(Names::kFeedbackDataType, &element, style, Names::kFloat);
    if (type == Names::kFloat)
        mDataType = 0;
    else if (type == Names::kByte)
        mDataType = 1;
    else
        CORVELL_THROW(getName().toStdString() + ": feedback-data-type unknown: " + type);
    mHistorySize = JuceCorvellLib::GetAttribute<std::uint64_t>(Names::kFeedbackHistorySize, &element, style, 0,
                                                               constants, std::min(kMaxHistorySize, kMaxInt));
    // Without a size in the XML, the byte count of the parameter's current value becomes the
    // number of samples kept. A value of 256 bytes gives 256 samples: one update of byte samples,
    // or four updates of 64 floats.
    if (mHistorySize == 0 && HasController())
        if (const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterController(-1));
            data != nullptr && data->IsDataParameter())
            mHistorySize = std::min<std::uint64_t>(data->GetValueBytes().size(), kMaxHistorySize);
}

//==============================================================================
std::vector<float> FeedbackTracer::DecodeSamples(const std::vector<std::uint8_t>& bytes, bool byteSamples)
{
    std::vector<float> samples;
    if (byteSamples)
    {
        // The factor is 1/255, which maps bytes to 0..1: 255 becomes 1 and 51 becomes 0.2. Float
        // samples are taken as they are, without clamping.
        samples.reserve(bytes.size());
        for (const std::uint8_t b : bytes)
            samples.push_back(static_cast<float>(b) * 0.003921569f);
        return samples;
    }
    // Bytes at the end that don't fill a float are dropped: 10 bytes give 2 samples. The copy
    // avoids reading floats through a byte pointer that may not be aligned for them.
    samples.resize(bytes.size() / sizeof(float));
    // The engine writes little-endian floats, as this machine reads them.
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// Removes the oldest `excess` samples by shortening or dropping segments at the front. The front
// segment serves as the starting point of the curve, usually with run 0, so one segment always
// remains of a history that wasn't empty.
void FeedbackTracer::TrimFront(std::uint64_t excess)
{
    auto d = static_cast<float>(excess);
    while (d > 0.0f && !mHistory.empty())
    {
        Segment& first = mHistory.front();
        if (first.run >= d)
        {
            first.run -= d;
            return;
        }
        d -= first.run;
        // Everything has been used up; the last segment stays as a point of length 0 from which
        // new samples can continue.
        if (mHistory.size() == 1)
        {
            first.run = 0.0f;
            return;
        }
        Segment& second = mHistory[1];
        // Interpolates along the second segment, so the visible part of the line doesn't move.
        // With first {0, 0.0}, second {4, 1.0} and d = 1, the start becomes 1 - 1 * 3 / 4 = 0.25
        // and the second run 3.
        if (second.run > d)
        {
            // The new oldest sample lies d samples into the second segment.
            first.value = second.value - (second.value - first.value) * (second.run - d) / second.run;
            first.run = 0.0f;
            second.run -= d;
            return;
        }
        // The second segment moves to the front with d still to remove. If its run equals d, the
        // next pass cuts it to 0 and it becomes the new starting point.
        mHistory.pop_front();
    }
}

void FeedbackTracer::Append(const std::vector<float>& samples)
{
    // Without a history size there is nothing to show the samples in.
    if (!mShowFeedback || samples.empty() || mHistorySize == 0)
        return;
    // The count grows up to mHistorySize and then stays there. Old samples are trimmed before new
    // ones are added, by exactly the number that no longer fits: 90 held plus 20 new with room for
    // 100 trims 10.
    mReceivedCount += samples.size();
    if (mReceivedCount > mHistorySize)
    {
        const std::uint64_t excess = mReceivedCount - mHistorySize;
        mReceivedCount = mHistorySize;
        TrimFront(excess);
    }
    // Resumes the slope of the newest segment, so that a straight line continues across two
    // updates. An empty history first gets a starting point of run 0 at the first sample's value,
    // which doesn't count as a sample.
    float slope = 0.0f;
    if (mHistory.size() >= 2)
    {
        const Segment& last = mHistory.back();
        const Segment& previous = mHistory[mHistory.size() - 2];
        slope = last.run > 0.0f ? (last.value - previous.value) / last.run : kNoSlope;
    }
    else if (mHistory.size() == 1)
        slope = kNoSlope;
    else
        mHistory.push_back({0.0f, samples.front()});

    float start = mHistory.back().value;
    // k is the number of samples between `start` and the current one, so s below is the mean slope
    // since `start`, not the step from the previous sample.
    float k = 1.0f;
    for (const float v : samples)
    {
        const float s = (v - start) / k;
        Segment& last = mHistory.back();
        // A sample extends the last segment while that holds fewer than 8 samples and the slope
        // stays within 8 % plus 0.001. With slope 0.1 the tolerance is 0.009, so 0.105 still fits
        // and 0.12 starts a new segment. The small constant lets nearly flat signals merge. A lone
        // starting point is never extended, as it has to keep the curve's first value.
        if (mHistory.size() == 1 || last.run >= 8.0f || std::fabs(slope - s) > std::fabs(slope) * 0.08f + 0.001f)
        {
            mHistory.push_back({1.0f, v});
            slope = s;
            start = v;
            k = 1.0f;
        }
        else
        {
            last.run += 1.0f;
            last.value = v;
            k += 1.0f;
        }
    }

    // A full history that stays flat is drawn once.
    const float firstValue = mHistory.front().value;
    // Flat means full, within 0.001 of the first value, and merged about as far as 8 samples per
    // segment allow; the 2 leaves room for the starting point and a partly filled segment. A
    // history of 64 samples may have 10 segments.
    const bool flat = mReceivedCount == mHistorySize && mHistory.size() <= mHistorySize / 8 + 2
                      && std::all_of(mHistory.begin(), mHistory.end(),
                                     [firstValue](const Segment& s) { return std::fabs(s.value - firstValue) < 0.001f; });
    if (flat)
    {
        // -1 marks that the last history wasn't flat. The first flat one is therefore drawn, and
        // later ones only when the value differs from the one last seen.
        const float previous = mLastFlatValue;
        mLastFlatValue = mHistory.back().value;
        if (previous != -1.0f && previous == mLastFlatValue)
            return;
    }
    else
        mLastFlatValue = -1.0f;
    RequestFrame();
}

void FeedbackTracer::ClearHistory()
{
    // Count and segments are reset together because BuildPoints derives the curve's left end from
    // the count. Resetting the flat value makes sure that the next flat history is drawn.
    mReceivedCount = 0;
    mHistory.clear();
    mLastFlatValue = -1.0f;
}

void FeedbackTracer::RequestFrame()
{
    ++mFramesRequested;
    TriggerOpenGLRepaint();
}

//==============================================================================
void FeedbackTracer::UpdateAfterChildrenLoading()
{
    // Kept relative to the width at load, so that it follows every later resize.
    if (mThicknessRelativeToWidth && getWidth() > 0)
        mLineThickness /= static_cast<float>(getWidth());
}

void FeedbackTracer::UpdateViewFromModel(std::int32_t /*paramId*/)
{
    if (!mShowFeedback || !HasController())
        return;
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterController(-1));
    if (data == nullptr)
        return;
    // The whole value is appended as one batch on each update, so the parameter is expected to
    // carry new samples, not a window that overlaps the last one.
    Append(DecodeSamples(data->GetValueBytes(), mDataType == 1));
}

void FeedbackTracer::OnParamIdChanged(std::int32_t index, std::int32_t /*paramId*/)
{
    // Only the first parameter is traced. Its old samples are dropped so that they don't join up
    // with those of the new parameter.
    if (index != 0 || mReceivedCount == 0)
        return;
    ClearHistory();
    repaint();
}

bool FeedbackTracer::CreateSlot(const std::string& name)
{
    // The unipolar slot is the bipolar one inverted: sending it 0 switches to bipolar. Names not
    // handled here go to the base class.
    if (name == Names::kSetFeedbackColor)
        RegisterSlot<void(const std::string&)>(name, [this](const std::string& text) { SetFeedbackColour(text); });
    else if (name == Names::kSetBipolar)
        RegisterSlot<void(int)>(name, [this](int value) { SetBipolar(value != 0); });
    else if (name == Names::kSetUnipolar)
        RegisterSlot<void(int)>(name, [this](int value) { SetBipolar(value == 0); });
    else if (name == Names::kShowFeedback)
        RegisterSlot<void(int)>(name, [this](int value) { ShowFeedback(value != 0); });
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

void FeedbackTracer::SetFeedbackColour(const std::string& text)
{
    const auto colour = DeclarativeUI::ColourFromSlotText(text, Names::kSetFeedbackColor, getName().toStdString());
    // Text that yields no colour sets the unset colour. Only the shader uses this colour, so a new
    // OpenGL frame is enough; the setters below also change what PaintComponent draws and call
    // repaint.
    mFeedbackColour = colour ? *colour : juce::Colour(kUnsetColour);
    RequestFrame();
}

void FeedbackTracer::SetBipolar(bool bipolar)
{
    mBipolar = bipolar;
    repaint();
}

void FeedbackTracer::ShowFeedback(bool show)
{
    if (show == mShowFeedback)
        return;
    mShowFeedback = show;
    // Append ignores samples while hidden, so keeping the old ones would join the curve across the
    // gap when it is shown again.
    if (!show)
        ClearHistory();
    repaint();
}

//==============================================================================
float FeedbackTracer::Thickness() const
{
    // In relative mode mLineThickness is a fraction of the width, set in
    // UpdateAfterChildrenLoading: 4 at a loaded width of 200 becomes 0.02, which gives 8 at width
    // 400. Otherwise it is in unscaled pixels.
    return (mThicknessRelativeToWidth ? static_cast<float>(getWidth()) : GetScaleFactor()) * mLineThickness;
}

void FeedbackTracer::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    const int w = getWidth() - 2;
    const int h = getHeight() - 2;
    const auto bar = [&g](int x, int y, int width, int height) { g.drawRect(x, y, width, height, 1); };

    // At least one column, which avoids a division by zero and keeps the left and right edges.
    // Rows need no such minimum, since their loop doesn't run for 0 or 1.
    const auto columns = static_cast<int>(std::max<std::uint64_t>(mHorizontalGrid, 1));
    for (int i = 0; i <= columns; ++i)
    {
        g.setColour(ScaledAlpha(mGraduationColour, FunctionEditorRenderer::GridLineAlpha(i, columns)));
        bar(i * w / columns + 1, 1, 2, h);
    }
    bar(1, 1, w, 2);
    bar(1, h + 1, w, 2);
    g.setColour(ScaledAlpha(mGraduationColour, 0.35f));
    const auto rows = static_cast<int>(mVerticalGrid);
    for (int j = 1; j < rows; ++j)
        bar(1, j * h / rows + 1, w, 2);

    const float t = Thickness();
    const float innerW = static_cast<float>(getWidth()) - 2.0f * t;
    const float innerH = static_cast<float>(getHeight()) - 2.0f * t;
    const float band = std::ceil(t / 2.0f);
    const auto fillLine = [&](juce::Colour colour, float y) {
        if (mGraduationGradient)
        {
            juce::ColourGradient gradient = juce::ColourGradient::horizontal(colour.withAlpha(0.0f), t,
                                                                            colour.withAlpha(0.0f), t + innerW);
            gradient.addColour(0.5, colour);
            g.setGradientFill(gradient);
        }
        else
            g.setColour(colour);
        g.fillRect(juce::Rectangle<float>(t, y, innerW, band));
    };
    if (mGraduationColour.getAlpha() != 0)
    {
        const juce::Colour colour = ScaledAlpha(mGraduationColour, mShowFeedback ? 1.0f : 0.1f);
        const std::array<float, 4> bipolarLevels {0.0f, 0.25f, 0.75f, 1.0f};
        const std::array<float, 4> unipolarLevels {0.625f, 0.75f, 0.875f, 1.0f};
        for (const float level : mBipolar ? bipolarLevels : unipolarLevels)
        {
            // y grows downwards here. Bipolar levels span the full height, with 0.5 left to the
            // centre line; unipolar ones spread 0.5..1 over it, so 0.75 lies at half height and 1
            // at the top.
            const float offset = mBipolar ? (1.0f - level) * innerH : (level > 0.5f ? (2.0f - 2.0f * level) * innerH : innerH);
            fillLine(colour, std::round(t + offset - t / 4.0f));
        }
    }
    const juce::Colour centre = mCenterColour == juce::Colour(kUnsetColour) ? mGraduationColour : mCenterColour;
    fillLine(ScaledAlpha(centre, mShowFeedback ? 1.0f : 0.5f),
             std::round(t + (mBipolar ? innerH / 2.0f : innerH) - t / 4.0f));
}

std::vector<juce::Point<float>> FeedbackTracer::BuildPoints() const
{
    std::vector<juce::Point<float>> points;
    if (mHistory.empty() || mHistorySize == 0)
        return points;
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const auto size = static_cast<float>(mHistorySize);
    // A history that isn't full yet is aligned to the right: 25 of 100 samples at width 200 start
    // at x = 150, with 2 pixels per sample.
    const float x0 = std::floor(width * (size - static_cast<float>(mReceivedCount)) / size);
    const float dx = width / size;
    const float t = Thickness();
    // y grows upwards here, to match the projection in Render. Unipolar drawing puts 0.5 on the
    // bottom line and 1 on the top one, as PaintComponent does with its levels.
    const auto y = [&](float v) { return t + (mBipolar ? (height - 2.0f * t) * v : (v - 0.5f) * (height - 2.0f * t) * 2.0f); };
    points.reserve(std::min(mHistory.size() + 1, kMaxPoints));
    points.emplace_back(x0, y(mHistory.front().value));
    // Beyond the point budget the segments are thinned evenly, the newest always kept, so that
    // a noisy history still reaches the right edge where new samples come in.
    const std::size_t count = mHistory.size();
    const std::size_t slots = kMaxPoints - 1;
    std::size_t nextSlot = 1;
    float run = 0.0f;
    for (std::size_t k = 0; k < count; ++k)
    {
        // Summed before the skip, so that thinned segments still move the following points to the
        // right. With 6 segments and 3 slots, for example, the second, fourth and sixth would be
        // kept.
        run += mHistory[k].run;
        if (count > slots && (k + 1) * slots < nextSlot * count)
            continue;
        points.emplace_back(x0 + dx * run, y(mHistory[k].value));
        ++nextSlot;
    }
    return points;
}

void FeedbackTracer::RenderOpenGL()
{
    SmartComponent::RenderOpenGL();
    if (auto* state = dynamic_cast<DeclarativeUI::SmartComponentRenderState*>(GetRenderState()))
        Render(*state);
}

void FeedbackTracer::Render(DeclarativeUI::SmartComponentRenderState& state)
{
    const std::vector<juce::Point<float>> points = BuildPoints();
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    if (points.empty() || !(width > 0.0f) || !(height > 0.0f))
        return;
    // Reached only when there is something to draw, so after a pause the time advances by the
    // whole gap. Whole microseconds are turned into seconds.
    const std::int64_t now = SteadyNanoseconds();
    mTime += static_cast<float>(static_cast<double>((now - mLastTimeNs) / 1000) * 1e-6);
    mLastTimeNs = now;
    // Tested before any matrix or attribute is pushed, so returning here leaves nothing to
    // restore.
    if (!state.UseShaderProgram(kShaderProgram))
        return;
    juce::OpenGLShaderProgram* program = state.GetShaderProgram(kShaderProgram);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel, with the origin at the bottom left, which are the coordinates
    // BuildPoints produces.
    glOrtho(0.0, width, 0.0, height, -width, width);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const float t = Thickness();
    const float glow = GetScaleFactor() * mGlowSize * 0.6f;
    // The wider of line and glow, in whole pixels, since both reach beyond the points themselves.
    const int overlap = static_cast<int>(std::trunc(std::max(t, glow)));
    const float time = mTime + mTimeOffset;
    OpenGLHelpers::SetupSegmentsShader(
        points, static_cast<int>(points.size()), overlap, {0.0f, 0.0f, width, height},
        [&](juce::OpenGLShaderProgram* p) {
            if (p == nullptr)
                return;
            p->setUniform("time", time);
            p->setUniform("thickness", std::max(0.8f * t, 1.0f));
            p->setUniform("glow_size", glow);
            p->setUniform("white_right", mPretty ? 1 : 0);
            p->setUniform("curve_gradient_opacity", mPrettyDoubleGradient ? 1 : 0);
            p->setUniform("fill_with_alpha", mWithAlpha ? 1 : 0);
            p->setUniform("fill_gradient_opacity", mWithAlphaDoubleGradient ? 1 : 0);
            p->setUniform("pulse", mPulse ? 1 : 0);
            p->setUniform("bipolar", mBipolar ? 1 : 0);
            SetColourUniform(*p, "color", mFeedbackColour);
        },
        program);
    // Undoes the pushes in reverse order. The matrix mode isn't among the saved attribute groups,
    // so each stack is selected before its pop.
    glPopAttrib();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    state.UseShaderProgram(kDefaultProgram);
}

} // namespace Corvell::JuceCorvellLib
