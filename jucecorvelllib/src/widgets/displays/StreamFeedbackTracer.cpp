/*
 * Draws scrolling traces of sampled audio and value streams with OpenGL, over a grid painted by
 * JUCE. A timer polls the streams: ProcessStreams moves the same number of queued samples from
 * each into its history and counts the pixel columns that became due in mPendingColumns. The next
 * frame scrolls the kept points by that count, computes the new columns from the histories and
 * sets the count back to zero. Whatever invalidates a whole trace, such as a resize, a cleared
 * history or a new sample rate, sets the count to the full width. Nothing is read until every
 * stream is bound.
 */
#include "jucecorvelllib/src/widgets/displays/StreamFeedbackTracer.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewMath.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "wrapperlib/src/CorvellProcessor/FeedbackStream.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

namespace
{
// Polling is slow while a stream is unbound or the component is hidden, and five times as fast
// while it draws.
constexpr int kIdlePeriodMs = 100;
constexpr int kShowingPeriodMs = 20;
constexpr double kMaxHistorySamples = 192000.0 * 60.0;
// The position of a word is cast to ComputingType in ReadStreamKeys, so the order here has to
// follow that enum.
constexpr const char* kComputingTypeNames[] = {"middle", "min", "max"};

std::string Key(const std::string& prefix, const char* suffix)
{
    return prefix + suffix;
}

/** The colour with its alpha scaled by `factor`, rounded and capped at 255; a factor that is
    not a number ("-gradient-alpha" may be 0/0) counts as 0. */
juce::Colour ScaledAlpha(juce::Colour colour, float factor)
{
    // Full alpha 255 with a factor of 0.4 gives 102. The test on the factor also turns negative
    // ones into 0.
    const float alpha = static_cast<float>(colour.getAlpha()) * (factor > 0.0f ? factor : 0.0f);
    return colour.withAlpha(static_cast<juce::uint8>(alpha < 255.0f ? std::round(alpha) : 255.0f));
}

void AppendPoint(std::vector<float>& vertices, float x, float y)
{
    vertices.push_back(x);
    vertices.push_back(y);
}

void DrawStrip(const std::vector<float>& vertices, juce::Colour colour)
{
    // Vertices are x, y pairs, so fewer than four floats is less than two points and leaves
    // nothing to draw. Empty vectors from BuildAllGeometry end here.
    if (vertices.size() < 4)
        return;
    OpenGLHelpers::SetColour(colour);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
}

/** A quad strip of rows (y, left colour, right colour) across 0..width. */
struct GradientRow
{
    float mY;
    juce::Colour mLeft;
    juce::Colour mRight;
};

// Each row after the first closes one quad with the row before it, so three rows give two quads
// that share the middle row's colours and blend without a seam.
void DrawGradientRows(float width, std::initializer_list<GradientRow> rows)
{
    const GradientRow* previous = nullptr;
    glBegin(GL_QUADS);
    for (const GradientRow& row : rows)
    {
        if (previous != nullptr)
        {
            // The corners go round the quad: along the previous row from left to right, then back
            // along this one. Another order would make the sides cross.
            OpenGLHelpers::SetColour(previous->mLeft);
            glVertex2f(0.0f, previous->mY);
            OpenGLHelpers::SetColour(previous->mRight);
            glVertex2f(width, previous->mY);
            OpenGLHelpers::SetColour(row.mRight);
            glVertex2f(width, row.mY);
            OpenGLHelpers::SetColour(row.mLeft);
            glVertex2f(0.0f, row.mY);
        }
        previous = &row;
    }
    glEnd();
}
} // namespace

//==============================================================================
std::vector<std::string> StreamFeedbackTracer::StreamTitles(std::size_t audioCount, std::size_t valueCount)
{
    // Audio titles come first, then value titles, which is the order of mStreams: two audio
    // streams and one value stream give AudioStream0, AudioStream1, ValStream0. Titles, parameters
    // and streams are matched by this index.
    std::vector<std::string> titles;
    titles.reserve(audioCount + valueCount);
    for (std::size_t i = 0; i < audioCount; ++i)
        titles.push_back("AudioStream" + std::to_string(i));
    for (std::size_t j = 0; j < valueCount; ++j)
        titles.push_back("ValStream" + std::to_string(j));
    return titles;
}

std::unique_ptr<StreamFeedbackTracer> StreamFeedbackTracer::Create(const XmlNode& element, const std::string& title,
                                                                   DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    // Counts are capped so that a hostile file cannot ask for millions of streams.
    constexpr std::uint64_t kMaxStreams = 256;
    const float seconds = JuceCorvellLib::GetAttribute<float>("nb-seconds-shown", &element, style, 3.0f, shared.mNumericConstants,
                                              std::numeric_limits<float>::max());
    const auto audio = JuceCorvellLib::GetAttribute<std::uint64_t>("nb-audio-streams", &element, style, 0, shared.mNumericConstants,
                                                   kMaxStreams);
    const auto values = JuceCorvellLib::GetAttribute<std::uint64_t>("nb-val-streams", &element, style, 0, shared.mNumericConstants,
                                                    kMaxStreams);
    if (audio == 0 && values == 0)
        CORVELL_THROW(title + ": You must specify at least one stream");
    // The streams must exist before InitFromXML can fill in their settings, so construction and
    // attribute reading are two steps. If the second throws, the unique_ptr frees the
    // half-configured tracer.
    auto tracer = std::make_unique<StreamFeedbackTracer>(
        title, audio, values, seconds, shared,
        DeclarativeUI::ParamListDeclaration {StreamTitles(audio, values), parameters.mNames, parameters.mIds});
    tracer->InitFromXML(element, shared);
    return tracer;
}

StreamFeedbackTracer::StreamFeedbackTracer(const std::string& name, std::size_t audioCount, std::size_t valueCount,
                                           float secondsShown, DeclarativeUI::SShared& shared,
                                           const DeclarativeUI::ParamListDeclaration& declaration)
    : SmartComponent(name),
      IViewControlledWithParamList(shared.mParameterControllerGenerator, this, declaration),
      mAudioCount(audioCount),
      mSecondsShown(secondsShown)
{
    RegisterOpenGLUse();
    mStreams.resize(audioCount + valueCount);
    for (std::size_t k = 0; k < mStreams.size(); ++k)
    {
        Stream& stream = mStreams[k];
        // Indices below audioCount are audio streams, the rest value streams. The colour set here
        // is the fallback ReadStreamKeys uses when the XML names none.
        stream.mAudio = k < audioCount;
        stream.mColour = juce::Colour(stream.mAudio ? 0xFFFFE4C4 : 0xFFFF0000);
        CheckRequiredParam(name, static_cast<std::int32_t>(k));
        DeclarativeUI::IParameterController& controller = GetParameterControllerAt(static_cast<std::int32_t>(k));
        // Both tests are needed: the controller must have the data interface and also report that
        // its parameter carries data. A failure throws out of the constructor, so no tracer exists
        // with an unsuitable parameter.
        const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&controller);
        if (data == nullptr || !data->IsDataParameter())
            CORVELL_THROW("StreamFeedbackTracer : " + controller.GetName() + " param must be a stream data.");
    }
    RegisterSlot<void()>("ClearDisplayBuffers", DeclarativeUI::GuardSlot<>("ClearDisplayBuffers", name, [this] {
                             ClearDisplayBuffers();
                         }));
    RegisterSlot<void(int, int)>("ShowStream", DeclarativeUI::GuardSlot<int, int>("ShowStream", name,
                                                                                  [this](int stream, int show) {
                                                                                      ShowStream(stream, show != 0);
                                                                                  }));
}

StreamFeedbackTracer::~StreamFeedbackTracer()
{
    stopTimer();
}

void StreamFeedbackTracer::InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto& constants = shared.mNumericConstants;
    constexpr float kHuge = std::numeric_limits<float>::max();
    mBipolar = JuceCorvellLib::GetAttribute<float>("bipolar", &element, style, 0.0f, constants, kHuge) != 0.0f;
    mMarginRatio = JuceCorvellLib::GetAttribute<float>("y-relative-padding", &element, style, 0.05f, constants, kHuge);
    // Written as a negated range so that a value that is not a number is refused too. The margin
    // is taken off at top and bottom, so staying under 0.5 keeps the drawing height positive: a
    // height of 200 with 0.05 leaves 180.
    if (!(mMarginRatio >= 0.0f && mMarginRatio < 0.5f))
        CORVELL_THROW(std::string("StreamFeedbackTracer: ") + "y-relative-padding"
                      + " attribute's value must be 0 <= x < 0.5, but is " + std::to_string(mMarginRatio));
    for (std::size_t k = 0; k < mStreams.size(); ++k)
    {
        const bool audio = k < mAudioCount;
        // Value streams are numbered from 0 again: with two audio streams, index 3 reads the
        // "ValStream1" keys.
        const std::string prefix = audio ? "AudioStream" + std::to_string(k)
                                         : "ValStream" + std::to_string(k - mAudioCount);
        ReadStreamKeys(mStreams[k], prefix, element, style, shared);
    }
    if (const XmlAttribute* colour = FindAttributeNode("grid-lines-color", &element, style))
        mGridColour = juce::Colour(AColour::ColourFromAttribute(colour, shared));
    mGridThickness = JuceCorvellLib::GetAttribute<float>("grid-lines-thickness", &element, style, 1.0f, constants, kHuge);
    mXGrid = ReadGridList("x-grid-lines", element, style, shared);
    mYGrid = ReadGridList("y-grid-lines", element, style, shared);
}

// Reads the keys that start with the stream's prefix. Audio streams have a fill style and an
// outline colour, value streams a gradient and a computing type, so the audio branch returns
// before the keys that apply to values.
void StreamFeedbackTracer::ReadStreamKeys(Stream& stream, const std::string& prefix, const XmlNode& element,
                                          const XmlNode* style, DeclarativeUI::SShared& shared)
{
    const auto& constants = shared.mNumericConstants;
    constexpr float kHuge = std::numeric_limits<float>::max();
    const auto colour = [&](const char* suffix, juce::Colour fallback) {
        const XmlAttribute* attribute = FindAttributeNode(Key(prefix, suffix), &element, style);
        return attribute != nullptr ? juce::Colour(AColour::ColourFromAttribute(attribute, shared)) : fallback;
    };
    const auto flag = [&](const char* suffix) {
        return GetBoolAttributeOrDefault(Key(prefix, suffix), &element, style, false, constants);
    };
    const auto number = [&](const char* suffix, float fallback) {
        return JuceCorvellLib::GetAttribute<float>(Key(prefix, suffix), &element, style, fallback, constants, kHuge);
    };
    stream.mColour = colour("-color", stream.mColour);
    if (stream.mAudio)
    {
        stream.mPlain = flag("-plain");
        stream.mLineColour = colour("-line-color", juce::Colour(0xFFFFFFFF));
        stream.mLineThickness = number("-line-thickness", 2.0f);
        stream.mDefault = number("-default", 0.0f);
        stream.mInverted = flag("-invert");
        stream.mMirrored = flag("-mirror");
        return;
    }
    stream.mDefault = number("-default", 0.0f);
    stream.mInverted = flag("-invert");
    stream.mLineThickness = number("-line-thickness", 2.0f);
    stream.mGradient = flag("-gradient");
    stream.mGradientAlpha = number("-gradient-alpha", 0.7f);
    stream.mMirrored = flag("-mirror");
    const std::string key = Key(prefix, "-value-computing-type");
    const std::string word = shared.GetOptionalStringAttribute(key, &element, style, "middle");
    // An unknown word is an error rather than a silent fallback to "middle". A known one becomes
    // its index, so "max" gives 2.
    const auto found = std::find(std::begin(kComputingTypeNames), std::end(kComputingTypeNames), word);
    if (found == std::end(kComputingTypeNames))
        CORVELL_THROW("StreamFeedbackTracer: Attribute " + key + " - value '" + word + "' not expected.");
    stream.mComputing = static_cast<ComputingType>(found - std::begin(kComputingTypeNames));
}

std::vector<float> StreamFeedbackTracer::ReadGridList(const char* key, const XmlNode& element, const XmlNode* style,
                                                      DeclarativeUI::SShared& shared) const
{
    std::vector<float> values;
    for (std::string item : shared.GetExpandedAttribute(key, &element, style, ","))
    {
        // Spaces round the commas are dropped before evaluation, so "0.5, 1" works, and an item
        // may be an expression over the numeric constants. The loop variable is a copy because it
        // is changed here.
        item = juce::String(item).trim().toStdString();
        try
        {
            values.push_back(static_cast<float>(ArithmeticExpression::EvaluateOrThrow(item, shared.mNumericConstants)));
        }
        catch (const std::exception&)
        {
            // The evaluator's own error is replaced by one that names the item and the attribute,
            // which is what the author of the XML needs to find it.
            CORVELL_THROW("Cannot convert " + item + " to float in attribute " + key);
        }
    }
    return values;
}

//==============================================================================
bool StreamFeedbackTracer::AllStreamsBound() const noexcept
{
    // One unbound stream is enough to hold back all of them, because ProcessStreams advances them
    // together.
    return std::all_of(mStreams.begin(), mStreams.end(), [](const Stream& s) { return s.mStream != nullptr; });
}

void StreamFeedbackTracer::UpdateAfterChildrenLoading()
{
    for (const std::int32_t id : mParamIds)
        if (DeclarativeUI::IsBoundParamId(id))
            UpdateViewFromModel(id);
    // Started even if some parameters had no stream yet: timerCallback keeps checking until
    // UpdateViewFromModel has bound the last one.
    startTimer(kIdlePeriodMs);
}

void StreamFeedbackTracer::UpdateViewFromModel(std::int32_t paramId)
{
    // There is no early exit after a match, since one parameter id may feed several streams.
    for (std::size_t k = 0; k < mStreams.size() && k < mParamIds.size(); ++k)
    {
        if (mParamIds[k] != paramId || !DeclarativeUI::IsBoundParamId(paramId))
            continue;
        const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(
            &GetParameterControllerAt(static_cast<std::int32_t>(k)));
        // Without a ring the stream keeps the pointer it had, if any, and a later call can still
        // bind it.
        WrapperLib::FeedbackStream* ring = data != nullptr ? data->GetFeedbackStream() : nullptr;
        if (ring == nullptr)
            continue;
        mStreams[k].mStream = ring;
        // One sample rate serves all streams, so a different rate resizes and restarts every
        // history, not just this stream's.
        if (ring->GetSampleRate() != mSampleRate)
            ResetBuffers(ring->GetSampleRate());
    }
}

// Sizes all histories for the given rate and fills them with each stream's default. A rate that is
// zero, negative or not a number changes nothing, so the existing histories stay.
void StreamFeedbackTracer::ResetBuffers(float rate)
{
    if (!(rate > 0.0f))
        return;
    mSampleRate = rate;
    // At 48000 Hz, 3 seconds give 144000 samples.
    const double samples = std::trunc(static_cast<double>(rate) * static_cast<double>(mSecondsShown));
    // At most a minute at 192 kHz: a huge "nb-seconds-shown" cannot exhaust memory; one that is
    // not a number gives no history.
    const auto capacity = static_cast<std::size_t>(samples > 0.0 ? std::min(samples, kMaxHistorySamples) : 0.0);
    for (Stream& stream : mStreams)
    {
        // Twice the capacity, because Append stores each sample in both halves. Swapping with a
        // new vector also releases the old allocation when the history gets smaller. The default
        // goes in as written, without the inversion that ProcessStreams applies to samples.
        std::vector<float>(2 * capacity, stream.mDefault).swap(stream.mHistory);
        stream.mCapacity = capacity;
        stream.mHead = 0;
    }
    mPendingColumns = static_cast<std::size_t>(std::max(getWidth(), 0));
}

void StreamFeedbackTracer::timerCallback()
{
    // The timer is stopped first and started again on each path out, so the period can change with
    // the state and is counted from the end of the work.
    stopTimer();
    if (!AllStreamsBound())
    {
        startTimer(kIdlePeriodMs);
        return;
    }
    if (isShowing())
    {
        // Samples are taken in before the repaint is asked for, so that the frame finds the new
        // columns counted.
        ProcessStreams();
        TriggerOpenGLRepaint();
        startTimer(kShowingPeriodMs);
        return;
    }
    startTimer(kIdlePeriodMs);
}

// Adds samples to the doubled ring. Both halves hold the same values, so the capacity values that
// start at mHead always lie in one piece, oldest first, and the geometry code can read them
// without wrapping.
void StreamFeedbackTracer::Append(Stream& stream, const float* samples, std::size_t count)
{
    const std::size_t capacity = stream.mCapacity;
    if (capacity == 0 || count == 0)
        return;
    // Just the newest samples fit: with a capacity of 4 and 6 samples, the first 2 are skipped.
    if (count >= capacity)
    {
        samples += count - capacity;
        count = capacity;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        // With a capacity of 4 and mHead at 3, the sample goes to 3 and 7 and mHead returns to 0.
        // The window from 0 to 3 then ends with the newest sample.
        stream.mHistory[stream.mHead] = samples[i];
        stream.mHistory[stream.mHead + capacity] = samples[i];
        stream.mHead = stream.mHead + 1 == capacity ? 0 : stream.mHead + 1;
    }
}

void StreamFeedbackTracer::ProcessStreams()
{
    // Set when the component comes back into view. The samples queued while it was hidden are
    // dropped once, so the trace restarts with current data.
    if (mResyncPending)
    {
        for (Stream& stream : mStreams)
            if (stream.mStream != nullptr)
                stream.mStream->DropQueued();
        mResyncPending = false;
    }
    const auto width = static_cast<std::size_t>(std::max(getWidth(), 0));
    // ResetBuffers gives all streams the same capacity, so the first one can answer for the rest.
    const bool haveHistories = !mStreams.empty() && mStreams.front().mCapacity != 0;
    if (!(mSampleRate > 0.0f) || !haveHistories || width == 0)
    {
        // Samples that came before a usable rate (or with nothing to draw into) are not kept.
        for (Stream& stream : mStreams)
            if (stream.mStream != nullptr)
                stream.mStream->DropQueued();
        return;
    }
    // The shortest queue decides how much is read, so that all traces stay aligned in time.
    // Samples beyond that wait in their stream for a later tick.
    std::size_t n = std::numeric_limits<std::size_t>::max();
    for (const Stream& stream : mStreams)
        n = std::min<std::size_t>(n, stream.mStream != nullptr ? stream.mStream->GetAvailable() : 0);
    // The history's own length, trunc(seconds x rate) unless that was past the memory bound:
    // columns then match the history the geometry reads, and no huge count meets the cast.
    const float total = static_cast<float>(mStreams.front().mCapacity);
    // Whole samples per column: 144000 samples over 300 pixels give 480. Below one sample per
    // column this is 0, which the code below treats as a case of its own.
    const auto perPixel = static_cast<std::size_t>(std::trunc(total / static_cast<float>(width)));
    // With fewer samples than columns a sample spans several columns: take them all and redraw
    // the whole trace rather than scroll by a fraction of a column.
    if (perPixel > 0)
        n -= n % perPixel;
    if (n == 0)
        return;
    // The scratch buffer is shared by all streams and grows when needed but isn't shrunk, which
    // saves an allocation on each tick.
    if (mScratch.size() < n)
        mScratch.resize(n);
    for (Stream& stream : mStreams)
    {
        const std::uint32_t read = stream.mStream->Read(mScratch.data(), static_cast<std::uint32_t>(n));
        if (read == 0)
            continue;
        // Inversion mirrors the value about 0.5, so 0.2 becomes 0.8. It is done before storing,
        // and the history holds the inverted values.
        if (stream.mInverted)
            for (std::uint32_t i = 0; i < read; ++i)
                mScratch[i] = 1.0f - mScratch[i];
        Append(stream, mScratch.data(), read);
    }
    // Adds to what is already pending, since several ticks may pass before a frame is drawn. Past
    // the full width there is nothing left to scroll, hence the cap.
    mPendingColumns = perPixel > 0 ? std::min(width, mPendingColumns + n / perPixel) : width;
}

//==============================================================================
void StreamFeedbackTracer::BuildStreamGeometry(Stream& stream)
{
    // Brings one stream's points up to date from its history, then turns them into vertices.
    // Columns that are still valid are moved left and just the last mPendingColumns are computed,
    // which spares a pass over the whole history for each frame.
    const std::size_t capacity = stream.mCapacity;
    const auto width = static_cast<std::size_t>(std::max(getWidth(), 0));
    if (capacity == 0 || width == 0)
    {
        stream.mVertices.clear();
        return;
    }
    // An audio stream's points form an outline: the upper edge from left to right, then the lower
    // edge back from right to left. Column c uses points c and 2 * width - 1 - c, so with a width
    // of 300 column 0 has points 0 and 599.
    const std::size_t pointCount = stream.mAudio ? 2 * width : width;
    if (stream.mPoints.size() != pointCount)
        stream.mPoints.assign(pointCount, {});
    const std::size_t pending = std::min(mPendingColumns, width);
    const float shift = static_cast<float>(pending);
    if (pending < width)
    {
        // Each point is taken from further right than where it goes, so walking left to right
        // reads it before it is overwritten. With 2 columns pending, column 0 takes the former
        // column 2.
        for (std::size_t c = 0; c + pending < width; ++c)
        {
            stream.mPoints[c] = stream.mPoints[c + pending].translated(-shift, 0.0f);
            if (stream.mAudio)
                stream.mPoints[2 * width - 1 - c] = stream.mPoints[2 * width - 1 - (c + pending)].translated(-shift, 0.0f);
        }
    }
    const float height = static_cast<float>(getHeight());
    const float perColumn = static_cast<float>(capacity) / static_cast<float>(width);
    const float thickness = GetScaleFactor() * stream.mLineThickness;
    const float* history = stream.Oldest();
    // Maps a sample to a y that grows upwards, clamped to the range. With a height of 200 and a
    // drawing height of 180, bipolar values of -1, 0 and 1 land on 10, 100 and 190, and a unipolar
    // 0.5 lands on 90.
    const auto mapY = [&](float v) {
        if (!mBipolar)
            return mDrawingHeight * std::clamp(v, 0.0f, 1.0f);
        return height / 2.0f + mDrawingHeight / 2.0f * std::clamp(v, -1.0f, 1.0f);
    };
    for (std::size_t c = width - pending; c < width; ++c)
    {
        float low = 0.0f;
        float high = 0.0f;
        if (perColumn >= 1.0f)
        {
            // With 480 samples per column, column 2 covers samples 960 up to, but not including,
            // 1440. The end is capped because float rounding must not carry the last column past
            // the history.
            const auto first = static_cast<std::size_t>(static_cast<float>(c) * perColumn);
            const auto end = std::min(capacity, static_cast<std::size_t>(static_cast<float>(c + 1) * perColumn));
            const SampleExtremes extremes = ColumnExtremes(history, capacity, first, end);
            low = extremes.mMin;
            high = extremes.mMax;
        }
        else
        {
            // Several columns share a sample here, so the value is interpolated: 150 samples over
            // 300 columns put column 3 at position 1.5. Both extremes are then the same.
            low = high = Interpolate4PointQuintic(history, capacity, static_cast<double>(c) * perColumn);
        }
        const float x = static_cast<float>(c);
        if (!stream.mAudio)
        {
            // For a column running from 0.2 to 0.6, the three types give 0.2, 0.6 or, in the
            // middle, 0.4.
            const float v = stream.mComputing == ComputingType::kMin   ? low
                            : stream.mComputing == ComputingType::kMax ? high
                                                                       : (low + high) / 2.0f;
            stream.mPoints[c] = {x, mapY(v)};
            continue;
        }
        // The audio shape reaches to zero in each column, so a column with positive samples alone
        // is still filled from the zero line. The lower edge is kept at least one line thickness
        // under the upper one, otherwise silence would have no area and vanish.
        const float upper = mapY(std::max(high, 0.0f));
        const float lower = std::min(mapY(std::min(low, 0.0f)), upper - thickness);
        stream.mPoints[c] = {x, upper};
        stream.mPoints[2 * width - 1 - c] = {x, lower};
    }
    stream.mVertices.clear();
    if (!stream.mAudio)
    {
        OpenGLHelpers::BuildStrokeVertices(stream.mPoints, stream.mVertices, thickness);
        return;
    }
    stream.mVertices.reserve(2 * stream.mPoints.size() + 2);
    for (const juce::Point<float>& p : stream.mPoints)
        AppendPoint(stream.mVertices, p.x, p.y);
    // Repeating the first point closes the outline, which is why the reservation has room for two
    // more floats.
    AppendPoint(stream.mVertices, stream.mPoints.front().x, stream.mPoints.front().y);
}

// Updates the points and vertices of all streams for the coming frame, hidden ones included, so
// that scrolling stays in step and a stream switched on again shows its current trace.
void StreamFeedbackTracer::BuildAllGeometry()
{
    const auto width = static_cast<std::size_t>(std::max(getWidth(), 0));
    const float height = static_cast<float>(getHeight());
    const float base = mBipolar ? height / 2.0f : 0.0f;
    const float thickness = GetScaleFactor();
    for (Stream& stream : mStreams)
    {
        BuildStreamGeometry(stream);
        stream.mFill.clear();
        stream.mLineVertices.clear();
        // The fill and line vectors were emptied above, so a stream without geometry draws nothing
        // left over from an earlier frame.
        if (stream.mVertices.empty() || width == 0)
            continue;
        if (!stream.mAudio && stream.mGradient)
        {
            for (const juce::Point<float>& p : stream.mPoints)
                AppendPoint(stream.mFill, p.x, p.y);
            // The curve is continued to the base line at the right edge and back along it to the
            // first column, which gives the area under the trace.
            AppendPoint(stream.mFill, static_cast<float>(width), base);
            AppendPoint(stream.mFill, stream.mPoints.front().x, base);
        }
        if (stream.mAudio && stream.mLineColour.getAlpha() != 0)
        {
            // In unipolar mode the line follows the upper edge alone, the first width points. In
            // bipolar mode it goes round the whole outline and needs the first point again to
            // close it.
            std::vector<juce::Point<float>> edge(stream.mPoints.begin(),
                                                 mBipolar ? stream.mPoints.end() : stream.mPoints.begin() + width);
            if (mBipolar)
                edge.push_back(stream.mPoints.front());
            OpenGLHelpers::BuildStrokeVertices(edge, stream.mLineVertices, thickness * stream.mLineThickness);
        }
    }
    // Cleared after the loop, because every stream must scroll by the same count.
    mPendingColumns = 0;
}

//==============================================================================
void StreamFeedbackTracer::RenderOpenGL()
{
    if (isShowing())
        DrawFrame();
}

void StreamFeedbackTracer::DrawFrame()
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    // Leaving before the geometry is built keeps the pending columns for a frame that can show
    // them.
    if (width <= 0.0f || height <= 0.0f)
        return;
    BuildAllGeometry();
    // The attributes changed below are saved here and restored at the end, in reverse order.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_STENCIL_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel of the component and y grows upwards, unlike in PaintComponent, where
    // it grows downwards.
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    const float scale = GetScaleFactor();
    OpenGLHelpers::SetColour(GetCurrentDrawable().GetBorderPart().GetColour());
    // The zero line lies under the traces: centred in bipolar mode, along the bottom edge in
    // unipolar mode, two scaled pixels thick in both.
    if (mBipolar)
        glRectf(0.0f, height / 2.0f - scale, width, height / 2.0f + scale);
    else
        glRectf(0.0f, 2.0f * scale, width, 0.0f);
    // Two passes put all value streams on top of the audio streams. Within a pass, a later stream
    // covers an earlier one.
    for (const bool audio : {true, false})
        for (const Stream& stream : mStreams)
        {
            if (stream.mAudio != audio || !stream.mShown)
                continue;
            DrawStream(stream);
            if (!stream.mMirrored)
                continue;
            // Once more upside down, before the next stream covers it.
            glLoadIdentity();
            glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
            DrawStream(stream);
            // The upright projection has to come back, or the streams that follow would be drawn
            // upside down.
            glLoadIdentity();
            glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
        }
    glPopClientAttrib();
    glPopAttrib();
}

void StreamFeedbackTracer::DrawStream(const Stream& stream)
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const float middle = height / 2.0f;
    const juce::Colour c = stream.mColour;
    if (stream.mAudio)
    {
        if (stream.mVertices.empty())
            return;
        if (stream.mPlain)
            OpenGLHelpers::DrawStencilled(stream.mVertices,
                                          OpenGLHelpers::MakeColouredRectangle(c, {0.0f, 0.0f, width, height}));
        else if (mBipolar)
            OpenGLHelpers::DrawStencilled(stream.mVertices, [&] {
                // Alpha is highest along the middle and falls off towards both edges, and the
                // right side, where the newest samples are, has twice the alpha of the left.
                DrawGradientRows(width, {{0.0f, ScaledAlpha(c, 0.4f), ScaledAlpha(c, 0.8f)},
                                         {middle, ScaledAlpha(c, 0.5f), ScaledAlpha(c, 1.0f)},
                                         {height, ScaledAlpha(c, 0.4f), ScaledAlpha(c, 0.8f)}});
            });
        else
            OpenGLHelpers::DrawStencilled(stream.mVertices, [&] {
                DrawGradientRows(width, {{0.0f, ScaledAlpha(c, 0.5f), ScaledAlpha(c, 1.0f)},
                                         {height, ScaledAlpha(c, 0.4f), ScaledAlpha(c, 0.8f)}});
            });
        // Drawn after the fill so that the outline stays visible on top of it.
        DrawStrip(stream.mLineVertices, stream.mLineColour);
        return;
    }
    if (stream.mGradient && !stream.mFill.empty())
    {
        const juce::Colour edge = ScaledAlpha(c, stream.mGradientAlpha);
        // The same colour with zero alpha, so the gradient fades out without changing its hue on
        // the way.
        const juce::Colour clear = c.withAlpha(static_cast<juce::uint8>(0));
        OpenGLHelpers::DrawStencilled(stream.mFill, [&] {
            // In bipolar mode the fill is strongest at top and bottom and clear at the zero line.
            // In unipolar mode it is strongest at the bottom and clear at the top.
            if (mBipolar)
                DrawGradientRows(width, {{0.0f, edge, edge}, {middle, clear, clear}, {height, edge, edge}});
            else
                DrawGradientRows(width, {{0.0f, edge, edge}, {height, clear, clear}});
        });
    }
    DrawStrip(stream.mVertices, c);
}

void StreamFeedbackTracer::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    // Rounded to whole pixels for crisp lines, so a scaled thickness under 0.5 becomes 0.
    const float thickness = std::round(GetScaleFactor() * mGridThickness);
    g.setColour(mGridColour);
    // Guards the division below. Grid values are seconds from the left edge: with 3 seconds over
    // 300 pixels, 1 is drawn at x = 100.
    if (mSecondsShown > 0.0f)
        for (const float v : mXGrid)
            g.fillRect(std::floor(width * v / mSecondsShown), 0.0f, thickness, height);
    // The lowest value of the range and the factor that scales the range to 0..1. In bipolar mode,
    // with a height of 200 and a margin of 10, the values 1, 0 and -1 give y = 10, 100 and 190
    // from the top.
    const float f = mBipolar ? -1.0f : 0.0f;
    const float k = mBipolar ? 0.5f : 1.0f;
    for (const float v : mYGrid)
        g.fillRect(0.0f, std::floor(mMargin + mDrawingHeight - (v - f) * mDrawingHeight * k), width, thickness);
}

void StreamFeedbackTracer::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    const auto width = static_cast<std::size_t>(std::max(getWidth(), 0));
    const float height = static_cast<float>(getHeight());
    // A new size moves every point, so nothing can be scrolled and the next frame recomputes all
    // columns.
    mPendingColumns = width;
    mMargin = height * mMarginRatio;
    mDrawingHeight = height - 2.0f * mMargin;
    for (Stream& stream : mStreams)
    {
        stream.mPoints.resize(stream.mAudio ? 2 * width : width);
        // Room for the larger case, the closed audio outline: 2 * width points plus the closing
        // one, two floats each. A width of 300 needs 1202.
        stream.mVertices.reserve(4 * width + 2);
    }
}

void StreamFeedbackTracer::PropagateShownState(bool shown)
{
    mPendingColumns = static_cast<std::size_t>(std::max(getWidth(), 0));
    // Coming back into view: the traces restart and what was queued meanwhile is dropped.
    if (shown && !mWasShown)
    {
        // Before a first usable sample rate is known this returns without effect.
        ResetBuffers(mSampleRate);
        mResyncPending = true;
    }
    mWasShown = shown;
    SmartComponent::PropagateShownState(shown);
}

//==============================================================================
void StreamFeedbackTracer::ClearDisplayBuffers()
{
    // Both halves of each history are filled, and as all values are then equal, mHead can stay
    // where it is. Samples still queued in the streams are left and show up on later ticks.
    for (Stream& stream : mStreams)
        std::fill(stream.mHistory.begin(), stream.mHistory.end(), stream.mDefault);
    mPendingColumns = static_cast<std::size_t>(std::max(getWidth(), 0));
}

void StreamFeedbackTracer::ShowStream(int stream, bool show)
{
    // The index counts audio and value streams together, so with two audio streams 2 means
    // ValStream0. One outside the range is ignored, since it comes from a slot call.
    if (stream < 0 || static_cast<std::size_t>(stream) >= mStreams.size())
        return;
    mStreams[static_cast<std::size_t>(stream)].mShown = show;
}

} // namespace Corvell::JuceCorvellLib
