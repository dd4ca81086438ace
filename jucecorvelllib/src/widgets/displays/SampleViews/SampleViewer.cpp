/*
 * Turns the zoomed part of one sample slot into an outline per channel and draws it filled with
 * OpenGL. Changes of sample, zoom or size store their state and set a dirty flag; the next render
 * rebuilds the outlines and then draws them. The outlines also record whether there is anything to
 * show: painting the drawables and the empty-click signal both test the first one. A changed
 * sample resets the zoom to the whole sample and announces it at once, then again after the next
 * draw.
 */
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewer.h"

#include "jucecorvelllib/src/DeclarativeUI/ReadListenSlotAttribute.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewMath.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

namespace
{
// A "NewZoom" from a signal may place the view anywhere, and a double past the float range
// does not convert.
float SingleSaturated(double value) noexcept
{
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// The frame at `position`, held within the `count` frames.
std::size_t FrameAt(float position, std::size_t count) noexcept
{
    // The negated test also sends NaN to 0, and comparing with the count before the cast keeps out
    // values too large to convert. With 10 frames, -2 gives 0, 3.7 gives 3 and 25 gives 10.
    if (!(position > 0.0f))
        return 0;
    return position < static_cast<float>(count) ? static_cast<std::size_t>(position) : count;
}
} // namespace

std::unique_ptr<SampleViewer> SampleViewer::Create(const XmlNode& element, const std::string& title,
                                                   MultiSampleMemory* memory, DeclarativeUI::SShared& shared)
{
    const std::int64_t slot = DeclarativeUI::ReadListenSlotAttribute(element, shared);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const XmlAttribute* colour = FindAttributeNode("curve-color", &element, style);
    const juce::Colour curve(colour != nullptr ? AColour::ColourFromAttribute(colour, shared) : 0xFFFFFFFFu);
    return std::make_unique<SampleViewer>(title, memory, slot, curve);
}

SampleViewer::SampleViewer(const std::string& name, MultiSampleMemory* memory, std::int64_t slot,
                           juce::Colour curveColour)
    : SmartComponent(name), Listener(memory, -1), mCurveColour(curveColour)
{
    // Attached under every slot first, so that a slot the memory lacks keeps the memory for
    // a later "ListenSlot".
    ListenTo(slot);
    RegisterOpenGLUse();
    for (const char* signal : {"ZoomChanged", "LengthChanged", "SampleLength", "SampleLengthAndSR", "ClickOnEmptyWaveform"})
        CreateSignal(signal);
    for (const char* slotName : {"NewZoom", "ListenSlot", "SetCurveColor"})
        CreateSlot(slotName);
}

SampleViewer::~SampleViewer() = default;

bool SampleViewer::CreateSignal(const std::string& name)
{
    // The chain stops at the first call that returns true; the base class is asked only when none
    // of the viewer's own names was taken.
    return CreateOwnSignal(name, "ZoomChanged", mZoomChanged) || CreateOwnSignal(name, "LengthChanged", mLengthChanged)
        || CreateOwnSignal(name, "SampleLength", mSampleLength)
        || CreateOwnSignal(name, "SampleLengthAndSR", mSampleLengthAndSR)
        || CreateOwnSignal(name, "ClickOnEmptyWaveform", mClickOnEmptyWaveform) || SmartComponent::CreateSignal(name);
}

bool SampleViewer::CreateSlot(const std::string& name)
{
    if (name == "NewZoom")
        RegisterSlot<void(double, double)>(
            name, std::function<void(double, double)>([this](double length, double start) { NewZoom(length, start); }));
    else if (name == "ListenSlot")
        RegisterSlot<void(int)>(name, std::function<void(int)>([this](int slot) { ListenSlot(slot); }));
    else if (name == "SetCurveColor")
        RegisterSlot<void(const std::string&)>(name, std::function<void(const std::string&)>([this](const std::string& text) {
                                            // Text that yields no colour leaves the current one in
                                            // place.
                                            if (auto colour = DeclarativeUI::ColourFromSlotText(text, "SetCurveColor",
                                                                                                getName().toStdString()))
                                                SetCurveColour(*colour);
                                        }));
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

void SampleViewer::ComputeMargins(float /*width*/, float height, float& horizontal, float& vertical) const
{
    horizontal = 0.0f;
    vertical = 0.05f * height;
}

void SampleViewer::EmitZoomChanged(double length, double start)
{
    if (mZoomChanged)
        (*mZoomChanged)(length, start);
}

// The argument is unused: the sample is read from the slot currently listened to. The zoom is
// reset and announced before the lengths, so receivers get the full view (1, 0) first.
void SampleViewer::OnSampleChanged(std::int64_t /*slot*/)
{
    mSendZoomPending = true;
    mZoomStart = 0.0;
    mZoomEnd = 1.0;
    mDirty = true;
    EmitZoomChanged(1.0, 0.0);
    const MultiSampleMemory::SampleData* sample = GetMemory() != nullptr ? GetMemory()->GetSampleData(GetSlotIndex()) : nullptr;
    if (sample != nullptr && sample->mChannels > 0)
    {
        const auto frames = static_cast<double>(sample->mFrames);
        const auto rate = static_cast<double>(sample->mSampleRate);
        // 96000 frames at 48000 Hz give 2 seconds; a rate of 0 gives 0 instead of a division by
        // zero.
        if (mLengthChanged)
            (*mLengthChanged)(rate > 0.0 ? frames / rate : 0.0);
        // The signal carries an int, so a longer sample is reported as 2147483647 frames rather
        // than wrapping.
        if (mSampleLength)
            (*mSampleLength)(static_cast<int>(std::min<std::uint64_t>(sample->mFrames, std::numeric_limits<int>::max())));
        if (mSampleLengthAndSR)
            (*mSampleLengthAndSR)(frames, rate);
    }
    else
    {
        if (mSampleLength)
            (*mSampleLength)(0);
        // The rate is 1, not 0, so frames divided by rate is still defined and gives 0.
        if (mSampleLengthAndSR)
            (*mSampleLengthAndSR)(0.0, 1.0);
    }
    repaint();
    TriggerOpenGLRepaint();
}

void SampleViewer::ListenSlot(std::int64_t slot)
{
    if (GetMemory() == nullptr)
        return;
    ListenTo(slot);
    // Called directly so that switching slots resets the zoom and reports the new lengths just as
    // a changed sample does.
    OnSampleChanged(slot);
}

// Positions are fractions of the sample: length 0.25 and start 0.5 show it from 0.5 to 0.75. The
// values are stored unclamped, and no signal is emitted here.
void SampleViewer::NewZoom(double length, double start)
{
    mZoomStart = start;
    mZoomEnd = start + length;
    mDirty = true;
    TriggerOpenGLRepaint();
}

void SampleViewer::SetCurveColour(juce::Colour colour)
{
    // The outlines hold only geometry and the colour is applied while drawing, so the dirty flag
    // is not needed.
    mCurveColour = colour;
    repaint();
    TriggerOpenGLRepaint();
}

void SampleViewer::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    mDirty = true;
}

void SampleViewer::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // Must come before the two sizes, which are derived from the margins. A height of 120 gives a
    // vertical margin of 6 and a drawing height of 108.
    ComputeMargins(width, height, mHorizontalMargin, mVerticalMargin);
    mDrawingHeight = height - 2.0f * mVerticalMargin;
    mDrawingWidth = width - 2.0f * mHorizontalMargin;
    mDirty = true;
}

// Clears both outlines before any check, so each early return leaves them empty, which the rest of
// the class takes as nothing to show. Needs the drawing size from UpdateChildrenBounds; with a
// width still 0 it builds nothing.
void SampleViewer::BuildOutlines()
{
    for (Outline& outline : mOutlines)
        outline.clear();
    const MultiSampleMemory::SampleData* sample = GetMemory() != nullptr ? GetMemory()->GetSampleData(GetSlotIndex()) : nullptr;
    if (sample == nullptr || sample->mChannels <= 0 || sample->mFrames == 0 || sample->mLeft.empty())
        return;
    const auto frames = static_cast<double>(sample->mFrames);
    const double visible = (mZoomEnd - mZoomStart) * frames;
    // Written as negated comparisons so that a NaN zoom is turned away along with an empty or
    // reversed one.
    if (!(visible > 0.0) || !(mDrawingWidth > 0.0f))
        return;
    const auto columns = static_cast<std::size_t>(mDrawingWidth);
    // Frames per pixel column. 48000 visible frames over 400 pixels give 120, so a column spans a
    // range of frames; 240 visible frames give 0.6, and each column is interpolated instead.
    const float perColumn = SingleSaturated(visible / mDrawingWidth);
    const float centre = static_cast<float>(getHeight()) / 2.0f;
    const float amplitude = mDrawingHeight / 2.0f;
    const float minimumThickness = 4.0f * GetScaleFactor();
    const bool stereo = sample->mChannels == 2 && !sample->mRight.empty();
    for (std::size_t channel = 0; channel < (stereo ? 2u : 1u); ++channel)
    {
        const std::vector<float>& data = channel == 0 ? sample->mLeft : sample->mRight;
        // The vectors may hold fewer samples than the frame count claims.
        const std::size_t count = std::min<std::size_t>(data.size(), sample->mFrames);
        Outline& outline = mOutlines[channel];
        // Two points per column, top edge first and bottom edge after it.
        outline.assign(2 * columns, {});
        float position = SingleSaturated(frames * mZoomStart);
        std::size_t first = FrameAt(position, count);
        for (std::size_t n = 0; n < columns; ++n)
        {
            float top = 0.0f;
            float bottom = 0.0f;
            std::size_t last = first;
            if (perColumn >= 1.0f)
            {
                // The end of this range becomes the start of the next column's, so neighbouring
                // columns skip no frame and a short peak still shows.
                last = FrameAt(position + perColumn, count);
                const SampleExtremes extremes = ColumnExtremes(data.data(), count, first, last);
                top = extremes.mMax;
                bottom = extremes.mMin;
            }
            else
            {
                top = bottom = Interpolate4PointQuintic(data.data(), count, position);
            }
            const float topY = top * amplitude + centre;
            // Y grows upwards in the render projection, so the bottom lies below the top by at
            // least the minimum thickness. Silence at a centre of 60 and a scale factor of 1 runs
            // from 60 down to 56 and stays visible as a line.
            const float bottomY = std::min(bottom * amplitude + centre, topY - minimumThickness);
            const float x = static_cast<float>(n) + mHorizontalMargin;
            outline[n] = {x, topY};
            // The bottom edge is stored from right to left, so the points run once round the
            // shape. With 3 columns the tops take indices 0, 1, 2 and the matching bottoms 5, 4,
            // 3.
            outline[2 * columns - 1 - n] = {x, bottomY};
            position += perColumn;
            first = last;
        }
    }
}

void SampleViewer::RenderOpenGL()
{
    // The hook runs only with a context current; without a view's render state there is no
    // target to draw into.
    if (DeclarativeUI::FindViewRenderState(*this) == nullptr)
        return;
    if (mDirty)
    {
        BuildOutlines();
        mDirty = false;
        // Whether the drawables are painted depends on the outlines, so the component must be
        // repainted after a rebuild.
        repaint();
    }
    const int width = getWidth();
    const int height = getHeight();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel with the origin at the bottom left, the coordinates BuildOutlines uses.
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Saves the blend, colour and stencil state changed below; the matching pop follows
    // AfterRenderCurves, so both hooks run inside the saved state.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    BeforeRenderCurves();
    const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    for (const Outline& outline : mOutlines)
    {
        if (outline.empty())
            continue;
        std::vector<float> fan;
        fan.reserve(2 * outline.size());
        for (const juce::Point<float>& point : outline)
        {
            fan.push_back(point.x);
            fan.push_back(point.y);
        }
        OpenGLHelpers::DrawStencilled(fan, OpenGLHelpers::MakeColouredRectangle(mCurveColour, area));
    }
    AfterRenderCurves();
    glPopAttrib();
    if (mSendZoomPending)
    {
        // Cleared before emitting, so a receiver that causes another sample change can set it
        // again without losing that request. The flag starts out true, so the first completed
        // render also reports the zoom, unless its length is zero.
        mSendZoomPending = false;
        if (mZoomEnd != mZoomStart)
            EmitZoomChanged(mZoomEnd - mZoomStart, mZoomStart);
    }
}

void SampleViewer::PaintComponent(juce::Graphics& g)
{
    // Tests the outlines of the last rebuild, not the memory, so the empty look changes with the
    // render that rebuilds them.
    if (mOutlines[0].empty())
        SmartComponent::PaintComponent(g);
}

void SampleViewer::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    if (mOutlines[0].empty() && mClickOnEmptyWaveform)
        (*mClickOnEmptyWaveform)();
}

} // namespace Corvell::JuceCorvellLib
