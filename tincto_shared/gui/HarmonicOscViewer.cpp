/*
 * Turns parameter changes into a picture of partials on a logarithmic axis. Changes enter through
 * UpdateViewFromModel, whose handlers work out a window, a count, an axis or new partials, store
 * them in mFrame under mFrameLock and ask for a repaint. RenderOpenGL copies that frame and lets
 * BuildGeometry turn the copy into quads, so the arithmetic needs no lock and no live controllers.
 * Silent data starts a timer that raises the frame's fade value until the bars are gone. Until
 * ComputeAxis has succeeded for the current width, only the centre line is drawn.
 */
#include "tincto_shared/gui/HarmonicOscViewer.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ControllerLookup.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/Utils/FastLog10.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include "wrapperlib/src/CorvellProcessor/FeedbackStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Corvell::JuceCorvellLib::TinctoShared
{

using namespace juce::gl;

namespace
{
// Indexed by the limit parameter's discrete step, so step 0 allows 8 partials and step 6 allows
// 512.
constexpr std::array<int, HarmonicOscViewer::kLimitCount> kLimitTable {8, 16, 32, 64, 128, 256, 512};

float ReadFrequency(const XmlNode& element, const XmlNode* style, DeclarativeUI::SShared& shared,
                    std::string_view name, float defaultValue)
{
    const float value = GetAttribute<float>(name, &element, style, defaultValue, shared.mNumericConstants,
                                            std::numeric_limits<float>::max());
    // std::clamp lets a NaN through, so this test must come first. An infinite value also ends up
    // at the default, not at the nearest range limit.
    if (!std::isfinite(value))
        return defaultValue;
    return std::clamp(value, HarmonicOscViewer::kMinFrequency, HarmonicOscViewer::kMaxFrequency);
}

juce::Colour ReadColour(const XmlNode& element, const XmlNode* style, DeclarativeUI::SShared& shared,
                        std::string_view name)
{
    // The attribute may come from the element or its style; without one the colour is opaque
    // white.
    const XmlAttribute* attribute = FindAttributeNode(name, &element, style);
    return juce::Colour(attribute != nullptr ? AColour::ColourFromAttribute(attribute, shared) : 0xFFFFFFFFu);
}

std::uint8_t FadedAlpha(float fade, float share) noexcept
{
    const float visible = 1.0f - fade;
    if (visible >= 1.0f)
        return static_cast<std::uint8_t>(std::lround(255.0f * share));
    if (visible <= 0.0f)
        return 0;
    return static_cast<std::uint8_t>(std::lround(255.0f * share * visible));
}

// The bar height share of amplitude `a` on the -60 .. 0 dB scale.
float BarShare(float amplitude) noexcept
{
    // The negated comparison also catches NaN, so log10 below sees neither that nor zero or a
    // negative number. An amplitude of 0.1 is -20 dB and gives (-20 + 60) / 60, about 0.67.
    if (!(amplitude >= HarmonicOscViewer::kSilentAmplitude))
        return 0.0f;
    return (std::clamp(20.0f * std::log10(amplitude), -60.0f, 0.0f) + 60.0f) / 60.0f;
}

// Silence means that each byte is zero, frequencies included. A block with zero amplitudes but
// non-zero frequencies does not count as silent.
bool IsSilent(const std::vector<std::uint8_t>& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}
} // namespace

// --- axis, window, counts ---

float HarmonicOscViewer::Axis::X(float frequency) const noexcept
{
    // The 0 returned here looks like an ordinary position at the left edge, so BuildGeometry
    // checks the axis and the bar frequencies itself before relying on the result.
    if (!mValid || !(frequency > 0.0f) || !std::isfinite(frequency))
        return 0.0f;
    return FastLog10(frequency) * mScale + mOffset;
}

HarmonicOscViewer::Axis HarmonicOscViewer::ComputeAxis(float minFrequency, float maxFrequency, int width) noexcept
{
    Axis axis;
    if (width < 2 || !(minFrequency > 0.0f) || !(maxFrequency > 0.0f))
        return axis;
    // The frequency factor between neighbouring pixels. For 20 to 20000 Hz over 301 pixels it is
    // 10^(3 / 300), about 1.023, so the scale becomes 100 and the offset about -130.1; 200 Hz then
    // lands at 230.1 - 130.1 = 100.
    const float ratio = std::pow(10.0f, (FastLog10(maxFrequency) - FastLog10(minFrequency))
                                            / static_cast<float>(width - 1));
    const float logRatio = FastLog10(ratio);
    // A zero or non-finite logarithm would spoil the division below, so the axis stays invalid.
    if (logRatio == 0.0f || !std::isfinite(logRatio))
        return axis;
    axis.mScale = 1.0f / logRatio;
    axis.mOffset = FastLog10(1.0f / minFrequency) * axis.mScale;
    axis.mValid = true;
    return axis;
}

HarmonicOscViewer::Window HarmonicOscViewer::ComputeWindow(int mode, float position, float size) noexcept
{
    Window window;
    // Taking off 1 shifts the position to the zero-based partial indexes used by BuildGeometry.
    // Position 5 with size 4 gives 2 to 6; in mode 1 both ends are 2, which still selects a bar
    // but leaves the band without width.
    window.mStart = position - size / 2.0f - 1.0f;
    window.mEnd = mode == 1 ? window.mStart : window.mStart + size;
    return window;
}

int HarmonicOscViewer::ShownPartialCount(int limitStep, float partials) noexcept
{
    // The clamp keeps a step outside the table from reading past it.
    const int limit = kLimitTable[static_cast<std::size_t>(std::clamp(limitStep, 0, kLimitCount - 1))];
    // Converting a NaN to int is undefined, so a non-finite count falls back to the limit.
    // Otherwise step 2 (limit 32) turns 10.2 into 11, 40 into 32 and a negative count into 0.
    if (!std::isfinite(partials))
        return limit;
    return static_cast<int>(std::clamp(std::ceil(partials), 0.0f, static_cast<float>(limit)));
}

std::vector<HarmonicOscViewer::Quad> HarmonicOscViewer::BuildGeometry(const Frame& frame)
{
    std::vector<Quad> quads;
    const auto w = static_cast<float>(frame.mWidth);
    const auto h = static_cast<float>(frame.mHeight);
    const float c = h / 2.0f;
    const float s = frame.mScale;
    // This line is 2 * s high around the centre and takes the bar colour unfaded, so it remains
    // when the bars have faded out.
    quads.push_back({0.0f, c - s, w, c + s, frame.mBarColour, frame.mBarColour});
    if (!frame.mAxis.mValid)
        return quads;

    const float xMin = frame.mAxis.X(frame.mMinFrequency);
    const std::uint8_t alpha = FadedAlpha(frame.mFade, 1.0f);
    // The window is widened to whole partials: 2.5 to 4.2 selects indexes 2 to 5.
    const float first = std::floor(frame.mWindow.mStart);
    const float last = std::ceil(frame.mWindow.mEnd);
    // Data of the wrong size draws no bars; the band still marks the window over the last
    // partials that were shown.
    for (int i = 0; frame.mHasData && i < kPartialCount; ++i)
    {
        const Partial& partial = frame.mPartials[static_cast<std::size_t>(i)];
        // Bad engine data draws nothing rather than bars at arbitrary places.
        if (!(partial.mFrequency > 0.0f) || !std::isfinite(partial.mFrequency))
            continue;
        // Bars start at whole x values and are 1 wide. Those left of the minimum frequency or
        // beyond the width are skipped, not pushed to the edge.
        const float x = std::round(frame.mAxis.X(partial.mFrequency));
        if (x < xMin || x > w)
            continue;
        const auto index = static_cast<float>(i);
        const juce::Colour colour
            = (first <= index && index <= last ? frame.mSelectedColour : frame.mBarColour).withAlpha(alpha);
        // With a height of 120 the centre is 60, so an amplitude of 0.1 reaches 40 units from the
        // centre line.
        const float up = BarShare(partial.mFirst);
        const float down = BarShare(partial.mSecond);
        if (up > 0.0f)
            quads.push_back({x, c, x + 1.0f, c + up * c, colour, colour});
        if (down > 0.0f)
            quads.push_back({x, c - down * c, x + 1.0f, c, colour, colour});
    }

    // The window band, between the frequencies at its fractional start and end partials. A
    // window position that is not a number has no partial to index.
    if (frame.mShownCount < 1 || std::isnan(frame.mWindow.mStart) || std::isnan(frame.mWindow.mEnd))
        return quads;
    // The shown count is at least 1 here, so the clamp in the lambda has a valid range.
    // ShownPartialCount caps it at 512, which keeps both indexes inside mPartials.
    const float lastIndex = static_cast<float>(frame.mShownCount - 1);
    const auto edgeFrequency = [&](float at) {
        const float clamped = std::clamp(at, 0.0f, lastIndex);
        const float i0 = std::floor(clamped);
        // At the last shown partial both indexes are equal, so the result is simply that partial's
        // frequency.
        const float i1 = std::min(lastIndex, std::max(i0 + 1.0f, 0.0f));
        const float f0 = frame.mPartials[static_cast<std::size_t>(i0)].mFrequency;
        const float f1 = frame.mPartials[static_cast<std::size_t>(i1)].mFrequency;
        // The blend weight is 0 at the lower partial and 1 at the upper one but bends in between:
        // halfway it is 1 - log10(5.5), about 0.26, so between 100 and 200 Hz the edge lies near
        // 126 Hz.
        return f0 + (f1 - f0) * (1.0f - std::log10(10.0f - 9.0f * (clamped - i0)));
    };
    const float fs = edgeFrequency(frame.mWindow.mStart);
    const float fe = edgeFrequency(frame.mWindow.mEnd);
    // Frequencies of opposite signs come only from bad data: no band then.
    if (!std::isfinite(fs) || !std::isfinite(fe) || std::signbit(fs) != std::signbit(fe))
        return quads;
    const float xs = std::clamp(frame.mAxis.X(fs), 0.0f, w);
    const float xe = std::clamp(frame.mAxis.X(fe), 0.0f, w);
    // Partial frequencies need not rise with their index, so the two ends are sorted before the
    // width is taken.
    const float left = std::min(std::max(xs, xMin), std::max(xe, xMin));
    const float right = std::max(std::max(xs, xMin), std::max(xe, xMin));
    const float half = (right - left) / 2.0f;
    // Each soft side is at most 10 scaled pixels or half the band. At scale 1 a band 40 wide has a
    // solid middle of 20, while one 12 wide is just two gradients of 6.
    const float edge = std::min(10.0f * s, half);
    if (half <= 0.0f)
        return quads;
    const juce::Colour band = juce::Colour(kBandColour).withAlpha(FadedAlpha(frame.mFade, 0.2f));
    // Keeps the band's colour and drops only its alpha, so the gradient changes opacity and not
    // hue.
    const juce::Colour clear = band.withAlpha(static_cast<std::uint8_t>(0));
    if (right - edge > left + edge)
        quads.push_back({left + edge, 0.0f, right - edge, h, band, band});
    if (edge > 0.0f)
    {
        quads.push_back({left, 0.0f, left + edge, h, clear, band});
        quads.push_back({right - edge, 0.0f, right, h, band, clear});
    }
    return quads;
}

// --- creation ---

const std::vector<std::string>& HarmonicOscViewer::RoleNames()
{
    // The order must follow the Role enum, because a role's number is also its index into
    // mParamIds.
    static const std::vector<std::string> names {
        "feedback_data", "stream",          "effect_mode", "window_winpos", "window_winsize", "cluster_winpos",
        "cluster_winsize", "shep_winpos", "shep_winsize", "nb_partials",   "limit"};
    return names;
}

std::unique_ptr<HarmonicOscViewer> HarmonicOscViewer::Create(const XmlNode& element, const std::string& title,
                                                             DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    for (const std::string& name : parameters.mNames)
        if (std::find(RoleNames().begin(), RoleNames().end(), name) == RoleNames().end())
            CORVELL_THROW("HarmonicOScViewer :  param " + name + " not found.");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    float minFrequency = ReadFrequency(element, style, shared, "min-frequency", kMinFrequency);
    float maxFrequency = ReadFrequency(element, style, shared, "max-frequency", kMaxFrequency);
    // ReadFrequency has already limited each value; this checks the pair. Equal or reversed
    // values, such as 500 and 100, replace both ends, giving 1 to 22050.
    if (!(minFrequency < maxFrequency))
    {
        CLog::Log("gui", kLogError, "HarmonicOscViewer ", title, ": min-frequency ", minFrequency,
                  " is not below max-frequency ", maxFrequency, "; the full range is used");
        minFrequency = kMinFrequency;
        maxFrequency = kMaxFrequency;
    }
    auto viewer = std::make_unique<HarmonicOscViewer>(
        title, shared.mParameterControllerGenerator,
        DeclarativeUI::ParamListDeclaration {RoleNames(), parameters.mNames, parameters.mIds}, minFrequency,
        maxFrequency, ReadColour(element, style, shared, "barcolor"),
        ReadColour(element, style, shared, "selected-barcolor"));
    DeclarativeUI::ApplyParametersAttributes(*viewer, *viewer, shared.mParamTooltipManager, parameters);
    return viewer;
}

HarmonicOscViewer::HarmonicOscViewer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                     const DeclarativeUI::ParamListDeclaration& declaration, float minFrequency,
                                     float maxFrequency, juce::Colour barColour, juce::Colour selectedColour)
    : SmartComponent(name),
      IViewControlledWithParamList(generator, this, declaration),
      mMinFrequency(minFrequency),
      mMaxFrequency(maxFrequency)
{
    // An unbound role passes these checks. For a bound limit, the state count has to match because
    // its discrete index selects an entry of kLimitTable.
    if (const DeclarativeUI::IParameterController* mode = RoleController(kEffectMode);
        mode != nullptr && mode->GetNbDiscreteValues() != kEffectModeCount)
        CORVELL_THROW("effect mode must have " + std::to_string(kEffectModeCount) + " states");
    if (const DeclarativeUI::IParameterController* limit = RoleController(kLimit);
        limit != nullptr && limit->GetNbDiscreteValues() != kLimitCount)
        CORVELL_THROW("limit param must have " + std::to_string(kLimitCount) + " states");
    if (const DeclarativeUI::IParameterController* data = RoleController(kFeedbackData); data != nullptr)
    {
        // Implementing the data interface is not enough: the controller must also report that its
        // parameter holds data.
        const auto* face = dynamic_cast<const DeclarativeUI::IDataParameterController*>(data);
        if (face == nullptr || !face->IsDataParameter())
            CORVELL_THROW("feedback_data must be a data param");
    }
    mFrame.mMinFrequency = minFrequency;
    mFrame.mBarColour = barColour;
    mFrame.mSelectedColour = selectedColour;
    RegisterOpenGLUse();
}

HarmonicOscViewer::~HarmonicOscViewer()
{
    // No timer callback may run once the members start to be destroyed.
    stopTimer();
}

bool HarmonicOscViewer::CreateSlot(const std::string& name)
{
    if (name != "SetBarColor")
        return SmartComponent::CreateSlot(name);
    RegisterSlot<void(const std::string&)>(name, std::function<void(const std::string&)>([this](const std::string& text) {
                                               // Text that yields no colour leaves the current one
                                               // in place.
                                               if (auto colour = DeclarativeUI::ColourFromSlotText(
                                                       text, "SetBarColor", getName().toStdString()))
                                                   SetBarColour(*colour);
                                           }));
    return true;
}

void HarmonicOscViewer::SetBarColour(juce::Colour colour)
{
    {
        // The inner scope releases the lock before the repaint request, a pattern the other
        // setters share.
        const std::lock_guard<std::mutex> lock(mFrameLock);
        mFrame.mBarColour = colour;
    }
    TriggerOpenGLRepaint();
}

HarmonicOscViewer::Frame HarmonicOscViewer::GetFrame() const
{
    // The whole frame is copied, all 512 partials included, so the caller can work on it without
    // holding the lock.
    const std::lock_guard<std::mutex> lock(mFrameLock);
    return mFrame;
}

// --- parameters ---

DeclarativeUI::IParameterController* HarmonicOscViewer::RoleController(int role) const
{
    return DeclarativeUI::FindBoundController(*this, mParamIds[static_cast<std::size_t>(role)]);
}

float HarmonicOscViewer::DisplayedValue(int role) const
{
    const DeclarativeUI::IParameterController* controller = RoleController(role);
    return controller != nullptr ? controller->GetMapping().Map(controller->GetValue()) : 0.0f;
}

void HarmonicOscViewer::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    // The tests below are separate, not chained, so a parameter bound to several roles updates
    // each of them.
    const auto is = [&](int role) { return mParamIds[static_cast<std::size_t>(role)] == paramId; };
    if (is(kFeedbackData))
        OnFeedbackData();
    if (is(kStream))
        OnStream();
    // Relies on the mode, position and size roles being contiguous in the enum. UpdateWindow reads
    // what it needs in one go, so the first match is enough.
    for (int role = kEffectMode; role <= kShepSize; ++role)
        if (is(role))
        {
            UpdateWindow();
            break;
        }
    if (is(kNbPartials) || is(kLimit))
        UpdateShownCount();
}

void HarmonicOscViewer::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // Starting values take the same path as later changes; a role without a bound id is dropped at
    // the top of UpdateViewFromModel.
    for (const int role : {kStream, kFeedbackData, kEffectMode, kNbPartials})
        UpdateViewFromModel(mParamIds[static_cast<std::size_t>(role)]);
}

void HarmonicOscViewer::OnFeedbackData()
{
    const DeclarativeUI::IParameterController* controller = RoleController(kFeedbackData);
    // A dynamic_cast of a null pointer gives null, so the single check below covers both an
    // unbound role and a controller of another kind.
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(controller);
    if (data == nullptr)
        return;
    const std::vector<std::uint8_t> bytes = data->GetValueBytes();
    // A complete block is 512 * 3 * 4 = 6144 bytes; any other size is treated as silence.
    const bool complete = bytes.size() == kDataBytes;
    const bool silent = !complete || IsSilent(bytes);
    // This must come before the copy below. StartFade sets mFading, which stops a silent block
    // from overwriting the bars being faded, and StopFade clears it so that the first audible
    // block is taken at once.
    if (IsOnScreen())
    {
        if (!mFading && silent)
            StartFade();
        else if (mFading && !silent)
            StopFade();
    }
    {
        const std::lock_guard<std::mutex> lock(mFrameLock);
        mFrame.mHasData = complete;
        // While fading, the bars keep the last shape that was not silent.
        if (complete && !mFading)
            std::memcpy(mFrame.mPartials.data(), bytes.data(), kDataBytes);
    }
    TriggerOpenGLRepaint();
}

void HarmonicOscViewer::OnStream()
{
    // The ring is resolved by the controller on every change and never kept: the engine may
    // replace it, and the parameter's bytes are a handle, not an address.
    const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(RoleController(kStream));
    const WrapperLib::FeedbackStream* stream = data != nullptr ? data->GetFeedbackStream() : nullptr;
    if (stream == nullptr)
        return;
    const float value = stream->GetSampleRate();
    // Written so that a NaN rate is rejected too. The rate only triggers the new layout:
    // ComputeAxis works from the frequency range and the width.
    if (!(value > 0.0f) || value == mStreamValue)
        return;
    mStreamValue = value;
    UpdateFrequencyAxis();
}

void HarmonicOscViewer::UpdateWindow()
{
    const DeclarativeUI::IParameterController* modeController = RoleController(kEffectMode);
    const int mode = modeController != nullptr ? modeController->GetDiscreteIndex() : 0;
    // Mode 0, an unbound mode and any index other than 1 or 2 use the plain window roles.
    int position = kWindowPos;
    if (mode == 1)
        position = kClusterPos;
    else if (mode == 2)
        position = kShepPos;
    // Each size role directly follows its position role in the enum, which is what position + 1
    // depends on.
    const Window window = ComputeWindow(mode, DisplayedValue(position), DisplayedValue(position + 1));
    {
        const std::lock_guard<std::mutex> lock(mFrameLock);
        mFrame.mWindow = window;
    }
    TriggerOpenGLRepaint();
}

void HarmonicOscViewer::UpdateShownCount()
{
    const DeclarativeUI::IParameterController* limit = RoleController(kLimit);
    // An unbound limit counts as the last step and an unbound partial count as 512, so with
    // neither bound the count is 512. The count bounds the window band only; BuildGeometry does
    // not use it to leave out bars.
    const int step = limit != nullptr ? limit->GetDiscreteIndex() : kLimitCount - 1;
    const float partials = RoleController(kNbPartials) != nullptr ? DisplayedValue(kNbPartials)
                                                                   : static_cast<float>(kPartialCount);
    const int count = ShownPartialCount(step, partials);
    {
        const std::lock_guard<std::mutex> lock(mFrameLock);
        mFrame.mShownCount = count;
    }
    TriggerOpenGLRepaint();
}

void HarmonicOscViewer::UpdateFrequencyAxis()
{
    const Axis axis = ComputeAxis(mMinFrequency, mMaxFrequency, getWidth());
    {
        // Axis, size and scale change under one lock, so a frame cannot combine a new axis with an
        // old width.
        const std::lock_guard<std::mutex> lock(mFrameLock);
        mFrame.mAxis = axis;
        mFrame.mWidth = getWidth();
        mFrame.mHeight = getHeight();
        mFrame.mScale = GetScaleFactor();
    }
    TriggerOpenGLRepaint();
}

void HarmonicOscViewer::resized()
{
    SmartComponent::resized();
    // The axis scale depends on the width, so each resize needs a new one.
    UpdateFrequencyAxis();
}

// --- fade ---

void HarmonicOscViewer::SetFrameFade(float fade)
{
    // mFade is the message thread's own value, which the timer advances; the copy in mFrame is the
    // one rendering reads. Both are set here to keep them equal.
    mFade = fade;
    {
        const std::lock_guard<std::mutex> lock(mFrameLock);
        mFrame.mFade = fade;
    }
    TriggerOpenGLRepaint();
}

void HarmonicOscViewer::StartFade()
{
    // The fade starts from full visibility and the timer then raises it by one step per tick.
    mFading = true;
    SetFrameFade(0.0f);
    startTimer(kFadeIntervalMs);
}

void HarmonicOscViewer::StopFade()
{
    mFading = false;
    stopTimer();
    // Returns the bars to full opacity at once; there is no fade-in.
    SetFrameFade(0.0f);
}

void HarmonicOscViewer::timerCallback()
{
    float fade = mFade + kFadeStep;
    // Repeatedly adding 0.05 in float can end just under 1, and without the tolerance that would
    // cost an extra tick.
    if (fade >= 1.0f - 1e-4f)
    {
        fade = 1.0f;
        // Only the timer stops. mFading stays set, so further silent blocks do not restart the
        // fade; StopFade clears it when sound returns.
        stopTimer();
    }
    SetFrameFade(fade);
}

// --- render ---

void HarmonicOscViewer::RenderOpenGL()
{
    if (DeclarativeUI::FindViewRenderState(*this) == nullptr)
        return;
    // The lock is held only inside GetFrame, so drawing does not block parameter updates.
    const Frame frame = GetFrame();
    if (frame.mWidth <= 0 || frame.mHeight <= 0)
        return;
    const std::vector<Quad> quads = BuildGeometry(frame);
    // Maps the quads' pixel coordinates to the view, and has to stay in scope until the last
    // vertex is sent.
    const ScopedScreenProjection projection(static_cast<float>(frame.mWidth), static_cast<float>(frame.mHeight), 256.0f);
    glBegin(GL_QUADS);
    for (const Quad& quad : quads)
    {
        // The current colour applies to the vertices that follow, so x0 gets the left colour and
        // x1 the right one, and OpenGL blends between them. The corners run around the outline, as
        // GL_QUADS needs.
        OpenGLHelpers::SetColour(quad.mLeft);
        glVertex2f(quad.mX0, quad.mY0);
        OpenGLHelpers::SetColour(quad.mRight);
        glVertex2f(quad.mX1, quad.mY0);
        glVertex2f(quad.mX1, quad.mY1);
        OpenGLHelpers::SetColour(quad.mLeft);
        glVertex2f(quad.mX0, quad.mY1);
    }
    glEnd();
    // Placed after glEnd because OpenGL does not allow glGetError between glBegin and glEnd.
    OpenGLHelpers::CheckGLError("tincto_shared/gui/HarmonicOscViewer", __LINE__);
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
