/*
 * Draws the visible part of one memory slot's waveform with its trim, loop, start and grain
 * markers, and turns horizontal drags into changes of the start position. Parameter, sample and
 * layout changes write mInputs under mInputsLock and raise dirty flags. Waveform work is posted to
 * handleAsyncUpdate, which builds the outlines on the message thread and hands them over;
 * RenderOpenGL copies the inputs and recomputes the marker geometry that is flagged. Two atomics
 * sit beside the lock: mHasOutline tells painting and mouse code whether a waveform is shown, and
 * mStartMarkerX reports the last computed marker position to mouseUp.
 */
#include "tincto_shared/gui/TinctoSampleView.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/ReadListenSlotAttribute.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"
#include "tincto_shared/gui/SampleViewSupport.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib::TinctoShared
{

using namespace juce::gl;

const std::vector<std::string>& TinctoSampleView::RoleNames()
{
    // UpdateViewFromModel casts an index in mParamIds to a Role, so the names must keep the order
    // of that enum.
    static const std::vector<std::string> names {
        "trim-start", "trim-end", "loop-start", "loop-end", "loop-on", "loop-crossfade", "loop-mode",
        "start-pos", "start-pos-cont", "edit-mode", "grains-feedback", "reverse", "granular-on"};
    return names;
}

std::unique_ptr<TinctoSampleView> TinctoSampleView::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared,
                                                           DeclarativeUI::UIBuilder& builder)
{
    const DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const std::int64_t slot = DeclarativeUI::ReadListenSlotAttribute(element, shared);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const XmlAttribute* colour = FindAttributeNode("marker-color", &element, style);
    // Without a marker-color attribute the markers are opaque white.
    const juce::Colour marker(colour != nullptr ? AColour::ColourFromAttribute(colour, shared) : 0xFFFFFFFFu);
    auto view = std::make_unique<TinctoSampleView>(
        title, shared.mParameterControllerGenerator,
        DeclarativeUI::ParamListDeclaration {RoleNames(), parameters.mNames, parameters.mIds},
        builder.GetMultiSampleMemory(element), slot, marker);
    DeclarativeUI::ApplyParametersAttributes(*view, *view, shared.mParamTooltipManager, parameters);
    // Fills the state from the bound parameters before the view is handed out, so it does not
    // start from defaults.
    view->UpdateViewFromModelAll();
    return view;
}

TinctoSampleView::TinctoSampleView(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const DeclarativeUI::ParamListDeclaration& declaration, MultiSampleMemory* memory,
                                   std::int64_t slot, juce::Colour markerColour)
    : SmartComponent(name), Listener(memory, slot), IViewControlledWithParamList(generator, this, declaration),
      mMarkerColour(markerColour)
{
    // An unbound role passes both checks; a bound one must fit what the view reads from it, or
    // construction throws.
    if (mParamIds[kGrainsFeedback] >= 0 && !IsGrainFeedbackBlock(GetParameterControllerAt(kGrainsFeedback)))
        CORVELL_THROW("SGSampleView : Grain Feedback param is not a data of valid size.");
    if (mParamIds[kEditMode] >= 0 && GetParameterControllerAt(kEditMode).GetNbDiscreteValues() != 3)
        CORVELL_THROW("SGSampleView : invalid nb of views.");
    // Kept in the state so that the static ComputeStartMarkerX can tell an unbound start position
    // from one at 0.
    mInputs.mState.mHasStartPos = mParamIds[kStartPos] >= 0;
    // A negative x means "no marker" throughout the drawing code.
    mFeedbackX.fill(-1.0f);
    RegisterOpenGLUse();
    // Inside the constructor the call resolves to this class's CreateSignal, which fills the
    // members that are tested before each emission.
    for (const char* signal : {"ZoomChanged", "LengthChanged", "SampleLength", "SampleLengthAndSR", "ClickOnEmptyWaveform"})
        CreateSignal(signal);
    CreateSlot("NewZoom");
}

TinctoSampleView::~TinctoSampleView()
{
    // Drops a posted rebuild before the members it works on are destroyed.
    cancelPendingUpdate();
}

bool TinctoSampleView::CreateSignal(const std::string& name)
{
    // The chain stops at the first call that returns true; a name none of them takes goes to the
    // base class.
    return CreateOwnSignal(name, "ZoomChanged", mZoomChangedSignal) || CreateOwnSignal(name, "LengthChanged", mLengthChanged)
        || CreateOwnSignal(name, "SampleLength", mSampleLength)
        || CreateOwnSignal(name, "SampleLengthAndSR", mSampleLengthAndSR)
        || CreateOwnSignal(name, "ClickOnEmptyWaveform", mClickOnEmptyWaveform) || SmartComponent::CreateSignal(name);
}

bool TinctoSampleView::CreateSlot(const std::string& name)
{
    if (name != "NewZoom")
        return SmartComponent::CreateSlot(name);
    // The arguments are a range and a start, not a start and an end, in the same order as
    // ZoomChanged sends them.
    RegisterSlot<void(double, double)>(
        name, std::function<void(double, double)>([this](double range, double start) { NewZoom(range, start); }));
    return true;
}

// Computes the loop's rectangle and its crossfade trapezoid in pixels. Positions are fractions of
// the whole sample. Both parts stay empty when the loop is off or the view has no range, and the
// renderer tests for that.
TinctoSampleView::LoopRegion TinctoSampleView::ComputeLoopRegion(const State& state, float width, float height)
{
    LoopRegion region;
    if (!state.mLoopOn)
        return region;
    const double s = state.mViewStart;
    const double e = state.mViewEnd;
    const double r = e - s;
    // Written as a negated comparison so that NaN is rejected along with zero and negative ranges.
    if (!(r > 0.0))
        return region;
    // With a view of 0.25 .. 0.75 and a width of 200, position 0.5 maps to 0.25 / 0.5 * 200 = 100.
    const auto toX = [&](double x) { return static_cast<float>((x - s) / r * width); };
    const double loopStart = state.mLoopStart;
    const double loopEnd = state.mLoopEnd;
    if (e > loopStart && s < loopEnd)
    {
        // The rectangle is clipped to the view: a loop of 0.2 .. 0.6 seen through 0.25 .. 0.75 at
        // width 200 runs from 0 to 140.
        const float left = toX(std::max(loopStart, s));
        region.mRectangle = {left, 0.0f, toX(std::min(loopEnd, e)) - left, height};
    }
    const double length = loopEnd - loopStart;
    // The crossfade is a share of the loop length: 0.5 of a loop from 0.2 to 0.6 is 0.2 of the
    // sample.
    const double crossfade = length * state.mLoopCrossfade;
    double left = loopStart;
    double in = 0.0;
    double out = 0.0;
    if (state.mLoopMode)
    {
        // The ramps lie outside the loop on both sides, so the tighter gap to a trim limits both.
        // With loop 0.2 .. 0.6, trims 0.1 .. 0.9 and crossfade 0.2, c is 0.1 and the trapezoid
        // spans 0.1 .. 0.7, with its top exactly over the loop.
        const double c = std::min(std::min(loopStart - state.mTrimStart, state.mTrimEnd - loopEnd), crossfade);
        left = loopStart - c;
        in = out = c;
    }
    else if (state.mReverse)
    {
        in = out = std::min(crossfade, state.mTrimEnd - loopEnd);
    }
    else
    {
        in = std::min(crossfade, loopStart - state.mTrimStart);
        // Forward playback puts the rising ramp before the loop and the falling one inside its
        // end. With the same numbers, in is 0.1 and the corners lie at 0.1, 0.2, 0.5 and 0.6. In
        // the reverse case above, the rise begins at the loop start and the fall ends past the
        // loop end: 0.2, 0.4, 0.6 and 0.8.
        left = loopStart - in;
    }
    const double right = loopEnd + out;
    // Unlike the rectangle, the corners are not clipped to the view, because clipping them would
    // change the slopes of the ramps.
    if (e > left && s < right)
        region.mTrapezoid = {{toX(left), 0.0f}, {toX(left + in), height}, {toX(right - in), height}, {toX(right), 0.0f}};
    return region;
}

juce::Rectangle<float> TinctoSampleView::ComputeTrimRectangle(const State& state, float width, float height)
{
    const double s = state.mViewStart;
    const double r = state.mViewEnd - s;
    if (!(r > 0.0))
        return {};
    // Both edges are limited to the view: trims 0.4 .. 0.9 in a view of 0.25 .. 0.75 at width 200
    // give x = 60 and right = 200.
    const auto x = static_cast<float>((std::max<double>(state.mTrimStart, s) - s) / r * width);
    const auto right = static_cast<float>((std::min<double>(state.mTrimEnd, state.mViewEnd) - s) / r * width);
    return {x, 0.0f, right - x, height};
}

float TinctoSampleView::ComputeStartMarkerX(const State& state, float width)
{
    const double s = state.mViewStart;
    const double e = state.mViewEnd;
    if (!state.mHasStartPos || !(e > s))
        return -1.0f;
    // In reverse the start position counts back from the trim end. With trims 0.2 .. 0.6 a value
    // of 0.25 lies at 0.3 forwards and at 0.5 in reverse.
    const double p = state.mReverse ? 1.0 - state.mStartPos : state.mStartPos;
    const double position = p * (state.mTrimEnd - state.mTrimStart) + state.mTrimStart;
    // Both view edges count as visible; a marker outside them gives -1.
    return s <= position && position <= e ? static_cast<float>((position - s) / (e - s) * width) : -1.0f;
}

std::array<float, GrainFeedback::kMaxGrains> TinctoSampleView::ComputeFeedbackMarkers(const State& state,
                                                                                    std::int64_t slot, float width)
{
    std::array<float, GrainFeedback::kMaxGrains> xs {};
    xs.fill(-1.0f);
    const double s = state.mViewStart;
    const double e = state.mViewEnd;
    if (!(e > s))
        return xs;
    // Each grain keeps its own index in the result, with -1 where nothing is to be drawn. The loop
    // needs mCount to be no larger than kMaxGrains, the size of xs.
    for (std::int32_t i = 0; i < state.mFeedback.mCount; ++i)
    {
        const auto k = static_cast<std::size_t>(i);
        const double position = state.mFeedback.mPositions[k];
        // The block stores slot numbers as floats, hence the cast. Grains of other slots, and
        // those on or beyond the view's edges, are skipped.
        if (state.mFeedback.mSlots[k] == static_cast<float>(slot) && s < position && position < e)
            xs[k] = static_cast<float>((position - s) / (e - s) * width);
    }
    return xs;
}

// Returns a copy, so callers can work on a consistent set of values without holding the lock.
TinctoSampleView::State TinctoSampleView::GetState() const
{
    const std::lock_guard<std::mutex> lock(mInputsLock);
    return mInputs.mState;
}

// Collects work by kind. The geometry flags are shared with the render thread and need the lock;
// mWaveformDirty and mZoomPending stay on the message thread and do not. Call it without
// mInputsLock held, since it takes the lock itself.
void TinctoSampleView::MarkDirty(unsigned flags)
{
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mLoopDirty |= (flags & kLoop) != 0;
        mInputs.mStartDirty |= (flags & kStart) != 0;
        mInputs.mFeedbackDirty |= (flags & kFeedback) != 0;
    }
    mWaveformDirty |= (flags & kWaveform) != 0;
    mZoomPending |= (flags & kZoom) != 0;
    // Several triggers before the handler runs lead to a single callback, so a burst of changes
    // costs one rebuild.
    if (mWaveformDirty || mZoomPending)
        triggerAsyncUpdate();
    TriggerOpenGLRepaint();
}

void TinctoSampleView::handleAsyncUpdate()
{
    if (mWaveformDirty)
    {
        mWaveformDirty = false;
        RenderInputs inputs;
        {
            const std::lock_guard<std::mutex> lock(mInputsLock);
            // The outlines are built from this copy with the lock released, so the render thread
            // does not wait while the samples are scanned.
            inputs = mInputs;
        }
        auto outlines = std::make_shared<const Outlines>(BuildOutlines(inputs));
        // The first channel decides: ChannelCount gives no channels without left data.
        const bool shown = !(*outlines)[0].empty();
        {
            const std::lock_guard<std::mutex> lock(mInputsLock);
            // Only the pointer is exchanged under the lock. The render thread may still hold the
            // previous set, which lives until its last owner lets go.
            mInputs.mOutlines = std::move(outlines);
            mInputs.mOutlinesChanged = true;
        }
        // PaintComponent draws only while there is no outline, so the component needs a repaint
        // when that state flips, not after each rebuild.
        if (mHasOutline.exchange(shown) != shown)
            repaint();
        TriggerOpenGLRepaint();
    }
    if (!mZoomPending)
        return;
    mZoomPending = false;
    // Reads the state afresh, so the signal carries the view as it is now and not as it was when
    // the zoom was requested. A view without range is not announced.
    const State state = GetState();
    if (state.mViewEnd != state.mViewStart)
        EmitZoomChanged(state.mViewEnd - state.mViewStart, state.mViewStart);
}

void TinctoSampleView::StoreLook()
{
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mWidth = getWidth();
        mInputs.mHeight = getHeight();
        mInputs.mScale = GetScaleFactor();
        // A height of 40 gives a margin of 2 above and below and a waveform 36 high.
        mInputs.mMargin = 0.05f * static_cast<float>(getHeight());
        mInputs.mWaveHeight = static_cast<float>(getHeight()) - 2.0f * mInputs.mMargin;
        mInputs.mSecondaryFill = GetForeground().GetColour();
    }
    // The waveform flag is enough for the markers too: new outlines make RenderOpenGL recompute
    // the loop, trim, start and feedback geometry.
    MarkDirty(kWaveform);
}

void TinctoSampleView::EmitZoomChanged(double range, double start)
{
    if (mZoomChangedSignal)
        (*mZoomChangedSignal)(range, start);
}

// Fits the view to the trims and announces it at once. The signal is sent after the lock is
// released, because a receiver that answers through NewZoom would otherwise block on the same
// mutex.
void TinctoSampleView::ZoomToTrims()
{
    double range = 0.0;
    double start = 0.0;
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        State& state = mInputs.mState;
        state.mViewStart = start = state.mTrimStart;
        state.mViewEnd = state.mTrimEnd;
        range = state.mViewEnd - state.mViewStart;
    }
    MarkDirty(kWaveform);
    EmitZoomChanged(range, start);
    repaint();
}

// Takes over a view set from outside and does not emit ZoomChanged for it, so linked views do not
// echo each other.
void TinctoSampleView::NewZoom(double range, double start)
{
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mState.mViewStart = start;
        mInputs.mState.mViewEnd = start + range;
    }
    MarkDirty(kWaveform);
    repaint();
}

float TinctoSampleView::ReadValue(Role role) const
{
    return GetParameterControllerAt(role).GetValue();
}

void TinctoSampleView::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId < 0)
        return;
    // One parameter may stand behind several roles.
    for (int index = 0; index < static_cast<int>(mParamIds.size()); ++index)
    {
        if (mParamIds[static_cast<std::size_t>(index)] != paramId)
            continue;
        const auto role = static_cast<Role>(index);
        unsigned dirty = 0;
        bool redraw = false;
        bool zoom = false;
        {
            const std::lock_guard<std::mutex> lock(mInputsLock);
            State& state = mInputs.mState;
            // Stores a value and collects its consequences only if it differs, and returns whether
            // it did. The flags name the geometry to recompute, and repaints asks for a redraw.
            const auto store = [&](auto& field, auto value, unsigned flags, bool repaints) {
                if (field == value)
                    return false;
                field = value;
                dirty |= flags;
                redraw |= repaints;
                return true;
            };
            switch (role)
            {
            case kTrimStart:
            case kTrimEnd:
                // The trims limit the crossfade ramps and carry the start marker and trim
                // rectangle, hence both flags. Edit mode 1 keeps its view when a trim moves; the
                // other modes fit the view to the new trims.
                if (store(role == kTrimStart ? state.mTrimStart : state.mTrimEnd, ReadValue(role), kLoop | kStart, true))
                    zoom = state.mEditMode != 1;
                break;
            case kLoopStart:
                // The geometry is flagged even while the loop is off, so that switching it on
                // shows current positions; only the redraw is saved.
                store(state.mLoopStart, ReadValue(role), kLoop, state.mLoopOn);
                break;
            case kLoopEnd:
                store(state.mLoopEnd, ReadValue(role), kLoop, state.mLoopOn);
                break;
            case kLoopCrossfade:
                store(state.mLoopCrossfade, ReadValue(role), kLoop, state.mLoopOn);
                break;
            case kLoopMode:
                store(state.mLoopMode, ReadValue(role) > 0.5f, kLoop, state.mLoopOn);
                break;
            case kLoopOn:
                store(state.mLoopOn, ReadValue(role) > 0.5f, kLoop, true);
                break;
            case kStartPos:
                store(state.mStartPos, ReadValue(role), kStart, true);
                break;
            case kEditMode:
                // Each change of mode refits the view, including a change to mode 1. No geometry
                // flag is needed, as the refit rebuilds the outlines.
                zoom = store(state.mEditMode, GetParameterControllerAt(role).GetDiscreteIndex(), 0u, false);
                break;
            case kReverse:
                store(state.mReverse, ReadValue(role) > 0.5f, kLoop | kStart, true);
                break;
            case kGranularOn:
                // Affects only whether and how strongly the loop is drawn, which the render reads
                // from the state, so no geometry is flagged.
                store(state.mGranular, ReadValue(role) > 0.5f, 0u, true);
                break;
            case kGrainsFeedback:
                // If no block can be read, the last feedback stays in place.
                if (const auto feedback = ReadGrainFeedback(GetParameterControllerAt(role)))
                    store(state.mFeedback, *feedback, kFeedback, true);
                break;
            // This parameter is written by the drag; the marker follows kStartPos instead.
            case kStartPosCont:
                break;
            }
        }
        // The work gathered above runs only now because MarkDirty and ZoomToTrims take mInputsLock
        // themselves.
        if (dirty != 0)
            MarkDirty(dirty);
        if (redraw)
        {
            repaint();
            TriggerOpenGLRepaint();
        }
        if (zoom)
            ZoomToTrims();
    }
}

void TinctoSampleView::OnSampleChanged(std::int64_t /*slot*/)
{
    // The zoom flag makes the posted update send ZoomChanged again, after the new outlines are in
    // place; ZoomToTrims below already sends it at once.
    MarkDirty(kWaveform | kZoom);
    ZoomToTrims();
    const MultiSampleMemory* memory = GetMemory();
    const MultiSampleMemory::SampleData* sample = memory != nullptr ? memory->GetSampleData(GetSlotIndex()) : nullptr;
    float gain = 1.0f;
    if (sample != nullptr && sample->mChannels > 0)
    {
        const auto frames = static_cast<double>(sample->mFrames);
        const auto rate = static_cast<double>(sample->mSampleRate);
        // The length is in seconds: 88200 frames at 44100 Hz give 2. A rate of 0 gives a length of
        // 0 instead of a division by zero.
        if (mLengthChanged)
            (*mLengthChanged)(rate > 0.0 ? frames / rate : 0.0);
        // The frame count is capped at the largest int before the cast, which could not hold a
        // bigger value.
        if (mSampleLength)
            (*mSampleLength)(static_cast<int>(std::min<std::uint64_t>(sample->mFrames, std::numeric_limits<int>::max())));
        if (mSampleLengthAndSR)
            (*mSampleLengthAndSR)(frames, rate);
        const float peak = SamplePeak(*sample);
        // A peak of 0.5 gives a gain of 2. At 0.001 or below the gain stays 1, so near silence is
        // not blown up to full height.
        gain = peak > 0.001f ? 1.0f / peak : 1.0f;
    }
    else
    {
        if (mSampleLength)
            (*mSampleLength)(0);
        // An empty slot reports rate 1 and not 0, so dividing the frames by the rate gives 0.
        if (mSampleLengthAndSR)
            (*mSampleLengthAndSR)(0.0, 1.0);
    }
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        // BuildOutlines takes the gain from the state, so it must be stored before the posted
        // rebuild runs.
        mInputs.mState.mGain = gain;
    }
    MarkDirty(kWaveform);
    repaint();
}

void TinctoSampleView::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    StoreLook();
}

void TinctoSampleView::resized()
{
    SmartComponent::resized();
    StoreLook();
}

void TinctoSampleView::PaintComponent(juce::Graphics& g)
{
    if (!mHasOutline.load())
        SmartComponent::PaintComponent(g);
}

TinctoSampleView::Outlines TinctoSampleView::BuildOutlines(const RenderInputs& inputs) const
{
    Outlines outlines;
    const MultiSampleMemory* memory = GetMemory();
    const MultiSampleMemory::SampleData* sample = memory != nullptr ? memory->GetSampleData(GetSlotIndex()) : nullptr;
    // Empty outlines are the result for an empty slot or an unsized view; handleAsyncUpdate then
    // marks the waveform as not shown.
    if (sample == nullptr || sample->mChannels <= 0 || inputs.mWidth <= 0 || inputs.mHeight <= 0)
        return outlines;
    const auto frames = static_cast<double>(sample->mFrames);
    WaveformOutlineLayout layout;
    // Turns view fractions into frames: a view of 0.25 .. 0.75 over 48000 frames covers 12000 to
    // 36000.
    layout.mFirstFrame = inputs.mState.mViewStart * frames;
    layout.mEndFrame = inputs.mState.mViewEnd * frames;
    layout.mColumns = inputs.mWidth;
    layout.mCentre = static_cast<float>(inputs.mHeight) / 2.0f;
    layout.mAmplitude = inputs.mWaveHeight / 2.0f;
    layout.mMinThickness = 4.0f * inputs.mScale;
    // Both channels share one gain, so their relative level stays visible: peaks of 0.5 and 0.25
    // are drawn at 1 and 0.5.
    layout.mGain = inputs.mState.mGain;
    // There are at most two channels, so left or right is the whole choice. For a mono sample the
    // second outline stays empty and the render skips it.
    for (std::size_t channel = 0; channel < ChannelCount(*sample); ++channel)
    {
        const std::vector<float>& data = channel == 0 ? sample->mLeft : sample->mRight;
        outlines[channel] = ComputeWaveformOutline(data.data(), std::min<std::size_t>(data.size(), sample->mFrames), layout);
    }
    return outlines;
}

void TinctoSampleView::RenderOpenGL()
{
    if (DeclarativeUI::FindViewRenderState(*this) == nullptr)
        return;
    // A frame drawn on the message thread (a read-back) shows every change made before it.
    if (juce::MessageManager::existsAndIsCurrentThread())
        handleUpdateNowIfNeeded();
    RenderInputs inputs;
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        // The flags are cleared under the same lock as the copy, so a change that comes in during
        // drawing is kept for the next frame.
        inputs = mInputs;
        mInputs.mOutlinesChanged = mInputs.mLoopDirty = mInputs.mStartDirty = mInputs.mFeedbackDirty = false;
    }
    if (inputs.mWidth <= 0 || inputs.mHeight <= 0)
        return;
    const State& state = inputs.mState;
    const auto width = static_cast<float>(inputs.mWidth);
    const auto height = static_cast<float>(inputs.mHeight);
    if (inputs.mOutlinesChanged)
    {
        // Moves the pointer out of the local copy; mInputs keeps its own reference.
        mOutlines = std::move(inputs.mOutlines);
        // New outlines may belong to another view range or size, on which all marker positions
        // depend.
        inputs.mLoopDirty = inputs.mStartDirty = inputs.mFeedbackDirty = true;
    }
    if (inputs.mLoopDirty)
        mLoopRegion = ComputeLoopRegion(state, width, height);
    if (inputs.mStartDirty)
    {
        mTrimRectangle = ComputeTrimRectangle(state, width, height);
        mStartX = ComputeStartMarkerX(state, width);
        // Published for mouseUp, which runs on the message thread and may not read mStartX.
        mStartMarkerX.store(mStartX);
    }
    if (inputs.mFeedbackDirty)
        mFeedbackX = ComputeFeedbackMarkers(state, GetSlotIndex(), width);

    if (mOutlines != nullptr && !(*mOutlines)[0].empty())
    {
        const ScopedScreenProjection projection(width, height, 1.0f);
        const float scale = inputs.mScale;
        for (const float x : mFeedbackX)
        {
            if (x < 0.0f)
                continue;
            // Behind the waveform each grain is a soft vertical streak, opaque in the middle and
            // fading out above and below. With margin 2 and wave height 36 the rows lie at 11, 20
            // and 29.
            const float rows[3] = {inputs.mMargin + 0.25f * inputs.mWaveHeight, inputs.mMargin + 0.5f * inputs.mWaveHeight,
                                   inputs.mMargin + 0.75f * inputs.mWaveHeight};
            glBegin(GL_QUAD_STRIP);
            for (int row = 0; row < 3; ++row)
            {
                OpenGLHelpers::SetColour(row == 1 ? mMarkerColour : mMarkerColour.withAlpha(static_cast<std::uint8_t>(0)));
                glVertex2f(x - scale, rows[row]);
                glVertex2f(x + scale, rows[row]);
            }
            glEnd();
        }
        const juce::Colour secondary = inputs.mSecondaryFill;
        for (const WaveformOutline& outline : *mOutlines)
        {
            if (outline.empty())
                continue;
            OpenGLHelpers::DrawStencilled(FlattenOutline(outline), [&] {
                const float trimX = mTrimRectangle.getX();
                const float trimRight = mTrimRectangle.getRight();
                // Within the outline the parts outside the trims are faint and the part between
                // them is opaque. The three fills share their edges, so they do not overlap.
                FillRectangle(secondary.withAlpha(static_cast<std::uint8_t>(76)), 0.0f, 0.0f, trimX, height);
                FillRectangle(secondary.withAlpha(static_cast<std::uint8_t>(76)), trimRight, 0.0f, width, height);
                FillRectangle(secondary.withAlpha(static_cast<std::uint8_t>(255)), trimX, 0.0f, trimRight, height);
            });
        }
        if (state.mLoopOn && (state.mEditMode == 1 || state.mGranular))
        {
            const float factor = state.mEditMode == 1 ? 0.2f : 0.15f;
            // With an opaque marker colour the alpha is 255 * 0.2 = 51 in edit mode 1 and 38
            // otherwise.
            const auto alpha = static_cast<std::uint8_t>(
                std::clamp(std::round(static_cast<float>(mMarkerColour.getAlpha()) * factor), 0.0f, 255.0f));
            const juce::Colour loopColour = mMarkerColour.withAlpha(alpha);
            const juce::Rectangle<float>& loop = mLoopRegion.mRectangle;
            if (loop.getWidth() > 0.0f && loop.getHeight() > 0.0f)
                FillRectangle(loopColour, loop.getX(), loop.getY(), loop.getRight(), loop.getBottom());
            // ComputeLoopRegion gives either four corners or none, the latter when the loop with
            // its ramps is out of view.
            if (mLoopRegion.mTrapezoid.size() == 4)
            {
                OpenGLHelpers::SetColour(loopColour);
                glBegin(GL_QUADS);
                for (const juce::Point<float>& corner : mLoopRegion.mTrapezoid)
                    glVertex2f(corner.x, corner.y);
                glEnd();
            }
        }
        if (mStartX >= 0.0f)
            FillRectangle(mMarkerColour, mStartX - 1.5f * scale, 0.0f, mStartX + 1.5f * scale, height);
        // The opaque waveform covers the streaks drawn first, so the grains are drawn once more on
        // top, this time cut to the outline.
        for (const WaveformOutline& outline : *mOutlines)
        {
            if (outline.empty())
                continue;
            OpenGLHelpers::DrawStencilled(FlattenOutline(outline), [&] {
                for (const float x : mFeedbackX)
                    if (x >= 0.0f)
                        FillRectangle(mMarkerColour, x - scale, 0.0f, x + scale, height);
            });
        }
        OpenGLHelpers::CheckGLError("tincto_shared/gui/TinctoSampleView", __LINE__);
    }
}

void TinctoSampleView::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    const bool shown = mHasOutline.load();
    // With no waveform shown, the press is reported as a click on the empty view and starts no
    // drag.
    if (!shown && mClickOnEmptyWaveform)
        (*mClickOnEmptyWaveform)();
    mPressPosition = event.getPosition();
    mLastPosition = mPressPosition;
    SliderPointer::Get().SetUnboundedMovement(event, true);
    mUnbounded = true;
    // One gesture per drag: the host records the whole drag as one change.
    mDragging = shown && mParamIds[kStartPosCont] >= 0;
    // The gesture begins only with a waveform and a bound parameter; mDragging remembers this, so
    // mouseUp ends just what was begun, even if the sample changes in between.
    if (mDragging)
        GetParameterControllerAt(kStartPosCont).BeginGesture();
}

void TinctoSampleView::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    if (!mDragging)
        return;
    const juce::Point<int> position = event.getPosition();
    const State state = GetState();
    // Scaled by the visible range, so a zoomed view gives finer control: with half the sample in
    // view, kDragPixelsPerRange pixels change the value by 0.5.
    const double delta = (state.mViewEnd - state.mViewStart) * (position.x - mLastPosition.x) / kDragPixelsPerRange;
    const double value = GetParameterControllerAt(kStartPosCont).GetValue() + delta;
    // Clamped to 0 .. 1, so movement past either end is not stored up and turning back takes
    // effect at once.
    SetParamValueById(mParamIds[kStartPosCont], static_cast<float>(std::clamp(value, 0.0, 1.0)), true);
    mLastPosition = position;
}

void TinctoSampleView::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    // The pointer is released after every press, shown waveform or not.
    if (mUnbounded)
        SliderPointer::Get().SetUnboundedMovement(event, false);
    mUnbounded = false;
    if (mDragging)
        GetParameterControllerAt(kStartPosCont).EndGesture();
    // Remembered before the flag is reset, since the pointer step below still needs it.
    const bool dragged = mDragging;
    mDragging = false;
    const float markerX = mStartMarkerX.load();
    // The pointer stays where it is after a plain click, a horizontal movement of one pixel or
    // less, or when no start marker is visible.
    if (!dragged || markerX < 0.0f || std::abs(event.getPosition().x - mPressPosition.x) <= 1)
        return;
    float middle = 0.0f;
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        // The vertical middle of the waveform, so the pointer lands on the marker's centre.
        middle = mInputs.mMargin + mInputs.mWaveHeight / 2.0f;
    }
    // The render counts y upwards, the screen downwards.
    const juce::Point<float> target(markerX, static_cast<float>(getHeight()) - middle);
    SliderPointer::Get().SetScreenPosition(event, localPointToGlobal(target));
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
