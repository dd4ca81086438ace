/*
 * Draws a sample's trimmed waveform with OpenGL inside a button, with a bright band at the grain
 * position. Component and parameter callbacks write into mInputs under mInputsLock, and
 * RenderOpenGL copies that struct under the same lock and draws from the copy. Outlines are
 * costly, so handleAsyncUpdate builds them outside the lock and publishes them through a shared
 * pointer. Changes that affect the waveform go through MarkDirty, whereas toggle and hover changes
 * only ask for a repaint.
 */
#include "tincto_shared/gui/SampleVaroView.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/ReadListenSlotAttribute.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"
#include "tincto_shared/gui/SampleViewSupport.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>

namespace Corvell::JuceCorvellLib::TinctoShared
{

using namespace juce::gl;

namespace
{
// The opaque white the grain band fades from and to.
const juce::Colour kBandColour(0xFFFFFFFFu);
} // namespace

const std::vector<std::string>& SampleVaroView::RoleNames()
{
    static const std::vector<std::string> names {"trim-start", "trim-end", "grains-feedback"};
    return names;
}

std::unique_ptr<SampleVaroView> SampleVaroView::Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared, DeclarativeUI::UIBuilder& builder)
{
    const DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const std::int64_t slot = DeclarativeUI::ReadListenSlotAttribute(element, shared);
    auto view = std::make_unique<SampleVaroView>(
        title, shared.mParameterControllerGenerator,
        DeclarativeUI::ParamListDeclaration {RoleNames(), parameters.mNames, parameters.mIds},
        builder.GetMultiSampleMemory(element), slot);
    DeclarativeUI::ApplyParametersAttributes(*view, *view, shared.mParamTooltipManager, parameters);
    // Pulls the current parameter values into the state, which the constructor leaves at its
    // defaults.
    view->UpdateViewFromModelAll();
    return view;
}

SampleVaroView::SampleVaroView(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                               const DeclarativeUI::ParamListDeclaration& declaration, MultiSampleMemory* memory,
                               std::int64_t slot)
    : Button(name, true), Listener(memory, slot), IViewControlledWithParamList(generator, this, declaration)
{
    // The grain role is optional, so a negative id skips the check. The check comes before
    // RegisterOpenGLUse, so a view that throws has not been registered.
    if (mParamIds[kGrainsFeedback] >= 0 && !IsGrainFeedbackBlock(GetParameterControllerAt(kGrainsFeedback)))
        CORVELL_THROW("SampleVaroView : Grain Feedback param is not a data of valid size.");
    // The whole thumbnail takes clicks, silent parts included.
    mSkipAlphaHitTest = true;
    RegisterOpenGLUse();
}

SampleVaroView::~SampleVaroView()
{
    // A pending asynchronous update must not reach a view that is being destroyed.
    cancelPendingUpdate();
}

// With trims 0.25 and 0.75, position 0.5, xStart 20 and width 100 the result is 0.25 / 0.5 * 80 +
// 20 = 60. RenderOpenGL takes a negative result as no grain to draw.
float SampleVaroView::FeedbackX(const State& state, float xStart, float width) noexcept
{
    const float range = state.mTrimEnd - state.mTrimStart;
    // An empty trim range has nowhere to put a grain.
    if (state.mFeedbackPosition < 0.0f || !(range > 0.0f))
        return -1.0f;
    return (state.mFeedbackPosition - state.mTrimStart) / range * (width - xStart) + xStart;
}

SampleVaroView::State SampleVaroView::GetState() const
{
    const std::lock_guard<std::mutex> lock(mInputsLock);
    return mInputs.mState;
}

// Must be called without mInputsLock held: it takes the lock itself, and a std::mutex cannot be
// locked twice by one thread. UpdateViewFromModel and StoreLook therefore close their lock blocks
// first.
void SampleVaroView::MarkDirty(bool waveform, bool feedback)
{
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        // The flag is merged with |= so that a call without a grain change does not erase one
        // still waiting for a frame.
        mInputs.mFeedbackDirty |= feedback;
    }
    if (waveform)
    {
        mWaveformDirty = true;
        // Calls made before the update runs are merged, so several changes in a row cost one
        // rebuild of the outlines.
        triggerAsyncUpdate();
    }
    TriggerOpenGLRepaint();
}

void SampleVaroView::handleAsyncUpdate()
{
    if (!mWaveformDirty)
        return;
    mWaveformDirty = false;
    RenderInputs inputs;
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        inputs = mInputs;
    }
    // Building from a copy keeps the lock free during the slow part, so a frame waits only for
    // short copies. The published set is const and shared, so a renderer can go on using the old
    // one while the new one is stored.
    auto outlines = std::make_shared<const Outlines>(BuildOutlines(inputs));
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mOutlines = std::move(outlines);
        mInputs.mOutlinesChanged = true;
    }
    TriggerOpenGLRepaint();
}

// Copies size, scale and colours so that RenderOpenGL takes them from mInputs instead of the
// component. A 200 by 50 view gets an xStart of 40, a margin of 5 and a wave height of 40. It has
// to run again whenever one of these values changes.
void SampleVaroView::StoreLook()
{
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        const auto width = static_cast<float>(getWidth());
        const auto height = static_cast<float>(getHeight());
        mInputs.mWidth = getWidth();
        mInputs.mHeight = getHeight();
        mInputs.mScale = GetScaleFactor();
        mInputs.mXStart = 0.2f * width;
        mInputs.mMargin = 0.1f * height;
        mInputs.mWaveHeight = height - 2.0f * mInputs.mMargin;
        mInputs.mStroke = GetBorderPart().GetColour();
        mInputs.mFill = GetBackground().GetColour();
        mInputs.mSecondaryFill = GetForeground().GetColour();
    }
    MarkDirty(true, true);
}

void SampleVaroView::UpdateViewFromModel(std::int32_t paramId)
{
    if (paramId < 0)
        return;
    bool waveform = false;
    bool feedback = false;
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        State& state = mInputs.mState;
        const auto storeTrim = [&](Role role, float& field) {
            const float value = GetParameterControllerAt(role).GetValue();
            // An unchanged value sets no flag, which spares the rebuild of the outlines.
            if (value != field)
            {
                field = value;
                waveform = true;
            }
        };
        if (paramId == mParamIds[kTrimStart])
            storeTrim(kTrimStart, state.mTrimStart);
        // The roles are tested with separate ifs, so one parameter bound to two roles updates
        // both.
        if (paramId == mParamIds[kTrimEnd])
        {
            storeTrim(kTrimEnd, state.mTrimEnd);
        }
        if (paramId == mParamIds[kGrainsFeedback])
        {
            // When no block can be read, the last known position stays.
            if (const auto block = ReadGrainFeedback(GetParameterControllerAt(kGrainsFeedback)))
            {
                const float position = block->FirstPositionIn(GetSlotIndex());
                feedback = position != state.mFeedbackPosition;
                state.mFeedbackPosition = position;
            }
        }
    }
    // The grain's x depends on the trims. A trim-start change repaints too, not only with the
    // next repaint.
    feedback = feedback || waveform;
    if (waveform || feedback)
    {
        MarkDirty(waveform, feedback);
        repaint();
    }
}

void SampleVaroView::OnSampleChanged(std::int64_t /*slot*/)
{
    // The sample itself is not stored here; BuildOutlines fetches it from the memory when the
    // update runs.
    MarkDirty(true, true);
    repaint();
}

void SampleVaroView::UpdateAfterChildrenLoading()
{
    Button::UpdateAfterChildrenLoading();
    StoreLook();
}

void SampleVaroView::resized()
{
    Button::resized();
    StoreLook();
}

void SampleVaroView::SetToggleState(bool on)
{
    // The base class runs first, and the state is then copied under the lock for the renderer. The
    // outlines do not depend on it, so a repaint is enough.
    Button::SetToggleState(on);
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mState.mToggled = on;
    }
    TriggerOpenGLRepaint();
}

void SampleVaroView::mouseEnter(const juce::MouseEvent& event)
{
    Button::mouseEnter(event);
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        // IsHovered is read after the base class has handled the event, so the copy holds the
        // button's new state.
        mInputs.mState.mHovered = IsHovered();
    }
    TriggerOpenGLRepaint();
}

void SampleVaroView::mouseExit(const juce::MouseEvent& event)
{
    Button::mouseExit(event);
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mState.mHovered = IsHovered();
    }
    TriggerOpenGLRepaint();
}

SampleVaroView::Outlines SampleVaroView::BuildOutlines(const RenderInputs& inputs) const
{
    Outlines outlines;
    const MultiSampleMemory* memory = GetMemory();
    const MultiSampleMemory::SampleData* sample = memory != nullptr ? memory->GetSampleData(GetSlotIndex()) : nullptr;
    // Without a sample or a size the outlines stay empty. They are still published, which clears
    // the waveform of a removed sample.
    if (sample == nullptr || inputs.mWidth <= 0 || inputs.mHeight <= 0)
        return outlines;
    const auto frames = static_cast<double>(sample->mFrames);
    WaveformOutlineLayout layout;
    // The trims are fractions of the sample: 0.25 and 0.75 of 1000 frames select frames 250 to
    // 750.
    layout.mFirstFrame = inputs.mState.mTrimStart * frames;
    layout.mEndFrame = inputs.mState.mTrimEnd * frames;
    // One column for each pixel right of xStart, so a width of 200 with xStart 40 gives 160.
    layout.mColumns = static_cast<int>(static_cast<float>(inputs.mWidth) - inputs.mXStart);
    layout.mXStart = inputs.mXStart;
    layout.mCentre = static_cast<float>(inputs.mHeight) / 2.0f;
    layout.mAmplitude = inputs.mWaveHeight / 2.0f;
    layout.mMinThickness = 2.0f * inputs.mScale;
    layout.mSpanCentre = true;
    layout.mNormalise = true;
    for (std::size_t channel = 0; channel < ChannelCount(*sample); ++channel)
    {
        const std::vector<float>& data = channel == 0 ? sample->mLeft : sample->mRight;
        // The smaller of the stored length and the frame count is used, so the outline does not
        // read past the end of the channel's data.
        outlines[channel] = ComputeWaveformOutline(data.data(), std::min<std::size_t>(data.size(), sample->mFrames), layout);
    }
    return outlines;
}

void SampleVaroView::RenderOpenGL()
{
    if (DeclarativeUI::FindViewRenderState(*this) == nullptr)
        return;
    // A frame drawn on the message thread (a read-back) shows every change made before it.
    if (juce::MessageManager::existsAndIsCurrentThread())
        handleUpdateNowIfNeeded();
    RenderInputs inputs;
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        inputs = mInputs;
        // The flags are cleared under the lock that protects the copy, so a change made afterwards
        // sets them again for the next frame. The copy keeps the old values for the tests below.
        mInputs.mOutlinesChanged = mInputs.mFeedbackDirty = false;
    }
    if (inputs.mWidth <= 0 || inputs.mHeight <= 0)
        return;
    const auto width = static_cast<float>(inputs.mWidth);
    const auto height = static_cast<float>(inputs.mHeight);
    const float xStart = inputs.mXStart;
    const float margin = inputs.mMargin;
    // mOutlines and mFeedbackX persist between frames, so a frame caused by hovering alone reuses
    // them.
    if (inputs.mOutlinesChanged)
        mOutlines = std::move(inputs.mOutlines);
    // New outlines can mean new trims, which shift the grain's x even when its position is the
    // same.
    if (inputs.mFeedbackDirty || inputs.mOutlinesChanged)
        mFeedbackX = FeedbackX(inputs.mState, xStart, width);

    const ScopedScreenProjection projection(width, height, 1.0f);
    // A horizontal line one unit high; height 50 and margin 5 put it between 22 and 23.
    FillRectangle(inputs.mStroke, xStart, (height - 1.0f) / 2.0f - margin / 2.0f, width,
                  (height + 1.0f) / 2.0f - margin / 2.0f);
    const Outlines noOutlines;
    const Outlines& outlines = mOutlines != nullptr ? *mOutlines : noOutlines;
    for (const WaveformOutline& outline : outlines)
        if (!outline.empty())
            OpenGLHelpers::DrawStencilled(FlattenOutline(outline), [&] {
                // The rectangle spans the full wave width and the outline acts as its stencil, so
                // the fill shows only inside the waveform. An alpha of 230 is about 90 percent.
                FillRectangle(inputs.mFill.withAlpha(static_cast<std::uint8_t>(230)), xStart, 0.0f, width, height - margin);
            });
    if (mFeedbackX >= 0.0f)
    {
        // The band reaches 2 percent of the width to each side, 4 pixels in a 200-pixel view, and
        // is cut off at the edges of the wave area.
        const float band = 0.02f * width;
        const float left = std::max(mFeedbackX - band, xStart);
        const float right = std::min(mFeedbackX + band, width);
        for (const WaveformOutline& outline : outlines)
            if (!outline.empty())
                OpenGLHelpers::DrawStencilled(FlattenOutline(outline), [&] {
                    // Three pairs of vertices form two quads. The colour is set before each pair,
                    // so the band blends from transparent to opaque white and back.
                    glBegin(GL_QUAD_STRIP);
                    const float xs[3] = {left, left + band, right};
                    for (int k = 0; k < 3; ++k)
                    {
                        OpenGLHelpers::SetColour(k == 1 ? kBandColour : kBandColour.withAlpha(static_cast<std::uint8_t>(0)));
                        glVertex2f(xs[k], 0.0f);
                        glVertex2f(xs[k], height);
                    }
                    glEnd();
                });
    }
    const State& state = inputs.mState;
    if (state.mToggled || state.mHovered)
    {
        // Drawn after the waveform so that the tint, about 15 percent opaque, lies over it. A
        // toggled view also gets a solid bar as high as the margin.
        FillRectangle(inputs.mSecondaryFill.withAlpha(static_cast<std::uint8_t>(38)), 0.0f, 0.0f, width, height);
        if (state.mToggled)
            FillRectangle(inputs.mFill, 0.0f, 0.0f, width, margin);
    }
    else
    {
        FillRectangle(inputs.mSecondaryFill, 0.0f, 0.0f, width, height);
    }
    OpenGLHelpers::CheckGLError("tincto_shared/gui/SampleVaroView", __LINE__);
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
