/*
 * Follows a file path held by a parameter and draws that file's waveform with OpenGL. A parameter
 * change only stores the path and starts a short timer; the tick loads the file, resets the zoom
 * and starts a growth animation. Samples and zoom are then reduced to lists sized for the current
 * width, either single points or a highest and lowest value per column, and the render hook draws
 * those lists. Whatever alters samples, zoom or width sets mDirty, which makes the next render
 * rebuild the lists before drawing.
 */
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleWaveformViewer.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewMath.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

namespace
{
juce::Colour ReadColour(const char* key, const XmlNode& element, const XmlNode* style,
                        const DeclarativeUI::SShared& shared)
{
    const XmlAttribute* attribute = FindAttributeNode(key, &element, style);
    return juce::Colour(attribute != nullptr ? AColour::ColourFromAttribute(attribute, shared) : 0x00000000u);
}

// The text ends at the first null character, since only the raw pointer is handed over.
std::string ToUtf8(const std::wstring& text)
{
    return juce::String(text.c_str()).toStdString();
}

// Why the file cannot be shown: the library's text, or what the viewer itself refused. The
// library is not asked about what it never saw: its text would be an earlier file's.
std::string LoadErrorText(const std::wstring& path, const SampleFile& file)
{
    // Tested first because such a file did open: neither the disk checks nor the library would
    // report a reason for it.
    if (file.IsOpen() && file.info.channels > 2)
        return "the file has " + std::to_string(file.info.channels) + " channels, at most 2 can be shown";
    std::error_code error;
    const auto status = std::filesystem::status(Utf8ToPath(ToUtf8(path)), error);
    if (!std::filesystem::exists(status))
        return "no such file";
    if (!std::filesystem::is_regular_file(status))
        return "not a regular file";
    // Instance() may throw; its message then becomes the reason. A missing sf_strerror or an empty
    // text falls through to the general sentence at the end.
    try
    {
        SndFileLibrary& library = SndFileLibrary::Instance();
        if (library.sf_strerror)
            if (const char* text = library.sf_strerror(file.handle); text != nullptr && *text != '\0')
                return text;
    }
    catch (const std::exception& exception)
    {
        return exception.what();
    }
    return "the file cannot be opened";
}

void SetColourWithAlpha(juce::Colour colour, std::uint8_t alpha)
{
    glColor4f(colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(), static_cast<float>(alpha) / 255.0f);
}
} // namespace

std::unique_ptr<SampleWaveformViewer> SampleWaveformViewer::Create(const XmlNode& element, const std::string& title,
                                                                   DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto viewer = std::make_unique<SampleWaveformViewer>(title, shared.mParameterControllerGenerator, parameters.mId);
    viewer->InitFromXML(element, shared);
    // The parameter's path is loaded on the first tick, as any later one.
    viewer->UpdateViewFromModelAll();
    return viewer;
}

SampleWaveformViewer::SampleWaveformViewer(const std::string& name,
                                           DeclarativeUI::IParameterControllerGenerator* generator,
                                           std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this)
{
    // A virtual call made during construction reaches this class's CreateSignal and CreateSlot,
    // not an override in a derived class. A signal added here also needs its line in CreateSignal,
    // or the name is passed on to SmartComponent.
    RegisterOpenGLUse();
    for (const char* signal :
         {"ZoomChanged", "LengthChanged", "SampleLength", "SampleLengthAndSR", "EmptySample", "ClickOnEmptyWaveform"})
        CreateSignal(signal);
    CreateSlot("NewZoom");
}

// The timers stop while the members that timerCallback uses still exist.
SampleWaveformViewer::~SampleWaveformViewer()
{
    stopTimer(kLoadTimer);
    stopTimer(kGrowTimer);
}

void SampleWaveformViewer::InitFromXML(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    mCurveColour = ReadColour("curve-color", element, style, shared);
    mGlowColour = ReadColour("glow-color", element, style, shared);
}

// Tries the names in turn and stops at the first call that returns true; a name that none of them
// takes goes to the base class.
bool SampleWaveformViewer::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, "ZoomChanged", mZoomChanged) || CreateOwnSignal(name, "LengthChanged", mLengthChanged)
        || CreateOwnSignal(name, "SampleLength", mSampleLength)
        || CreateOwnSignal(name, "SampleLengthAndSR", mSampleLengthAndSR)
        || CreateOwnSignal(name, "EmptySample", mEmptySample)
        || CreateOwnSignal(name, "ClickOnEmptyWaveform", mClickOnEmptyWaveform) || SmartComponent::CreateSignal(name);
}

bool SampleWaveformViewer::CreateSlot(const std::string& name)
{
    if (name != "NewZoom")
        return SmartComponent::CreateSlot(name);
    RegisterSlot<void(double, double)>(
        name, std::function<void(double, double)>([this](double length, double start) { NewZoom(length, start); }));
    return true;
}

// Stores the path without touching the file, so what is on screen stays until the load tick.
// EmptySample is emitted here at once, ahead of the load. A controller that holds no data counts
// as an empty path, while one that throws leaves the pending path as it was.
void SampleWaveformViewer::UpdateViewFromModel(std::int32_t paramId)
{
    std::string value;
    try
    {
        const auto* data = dynamic_cast<const DeclarativeUI::IDataParameterController*>(&GetParameterController(paramId));
        if (data != nullptr)
            value = data->GetValueData();
    }
    catch (const std::exception& exception)
    {
        CLog::Log("internal", kLogError, "[SampleWaveformViewer] ", getName().toStdString(), ": ", exception.what());
        return;
    }
    mPendingPath = juce::String::fromUTF8(value.c_str(), static_cast<int>(value.size())).toWideCharPointer();
    if (mEmptySample)
        (*mEmptySample)(mPendingPath.empty() ? 1 : 0);
    // A running timer is left alone: the tick reads mPendingPath when it fires, so of several
    // quick changes only the last is loaded.
    if (!isTimerRunning(kLoadTimer))
        startTimer(kLoadTimer, 1);
}

void SampleWaveformViewer::timerCallback(int timerId)
{
    if (timerId == kGrowTimer)
    {
        AdvanceGrowth();
        return;
    }
    if (timerId != kLoadTimer)
        return;
    // Stopping first makes this a one-shot timer and lets a parameter change that arrives during
    // the load start it again.
    stopTimer(kLoadTimer);
    if (mPendingPath == mCurrentPath)
        return;
    mDirty = true;
    // Recorded before the load, so a path that fails is not tried again until a different one has
    // been loaded.
    mCurrentPath = mPendingPath;
    if (!LoadFile(mCurrentPath))
    {
        TriggerOpenGLRepaint();
        return;
    }
    mSendZoomPending = true;
    // One step below zero, because AdvanceGrowth adds its step before computing: the first tick
    // lands on 0, and the eleventh, after about 363 ms, on 1.
    mAnimationProgress = -0.1f;
    if (!isTimerRunning(kGrowTimer))
        startTimer(kGrowTimer, kGrowPeriodMs);
    repaint();
    TriggerOpenGLRepaint();
}

// One animation step. The gain follows 1 - (c³ - c·sin(πc)/6) with c the remaining part: progress
// 0 gives 0, 0.5 gives 1 - (0.125 - 0.083) = 0.96, and 0.7 gives about 1.013, so the curve
// slightly overshoots before it settles at 1.
void SampleWaveformViewer::AdvanceGrowth()
{
    mAnimationProgress += 0.1f;
    const float c = 1.0f - mAnimationProgress;
    mAmplitudeGain = 1.0f - (c * c * c - std::sin(c * juce::MathConstants<float>::pi) * c / 6.0f);
    // Tenths do not add up exactly to 1 in single precision.
    if (mAnimationProgress >= 1.0f - 1e-4f)
    {
        mAnimationProgress = 1.0f;
        mAmplitudeGain = 1.0f;
        stopTimer(kGrowTimer);
    }
    repaint();
    TriggerOpenGLRepaint();
}

void SampleWaveformViewer::ClearSamples()
{
    mSamples.clear();
    mFrames = 0.0;
    mDirty = true;
}

bool SampleWaveformViewer::OpenFile(const std::wstring& path, SampleFile& file)
{
    // A device or a pipe never ends, and the load runs on the message thread.
    std::error_code error;
    if (!std::filesystem::is_regular_file(Utf8ToPath(ToUtf8(path)), error))
    {
        file.Close();
        return false;
    }
    return file.Open(ToUtf8(path)) && file.IsOpen();
}

// Both channels are read, then one is moved out and the other dropped. The count returned is that
// of the samples held, which for a long file is less than the file's own frame count.
double SampleWaveformViewer::ReadSamples(const std::wstring& /*path*/, SampleFile& file, std::vector<float>& samples)
{
    std::vector<float> left;
    std::vector<float> right;
    if (!file.ReadChannels(left, right, kMaxHeldMilliseconds))
    {
        samples.clear();
        return 0.0;
    }
    samples = file.info.channels == 2 ? std::move(right) : std::move(left);
    return static_cast<double>(samples.size());
}

// Replaces the held samples, or empties them when the path is empty or the file is refused. The
// file is closed on every way out after an open, as the samples live on in mSamples.
bool SampleWaveformViewer::LoadFile(const std::wstring& path)
{
    if (path.empty())
    {
        ClearSamples();
        mPendingPath.clear();
        return false;
    }
    if (OpenFile(path, mSampleFile) && mSampleFile.info.channels <= 2)
    {
        // A negative frame count is treated like an empty path: clearing mPendingPath too makes
        // mouseDown see an empty waveform.
        if (mSampleFile.info.frames < 0)
        {
            mSampleFile.Close();
            ClearSamples();
            mPendingPath.clear();
            return false;
        }
        // A rate of 0 marks an unknown rate; NotifyLengths then reports 0 seconds instead of
        // dividing by it.
        mSampleRate = mSampleFile.info.samplerate > 0 ? static_cast<double>(mSampleFile.info.samplerate) : 0.0;
        mFrames = ReadSamples(path, mSampleFile, mSamples);
        mSampleFile.Close();
        // The zoom is reset before the signals go out, so a listener that answers through NewZoom
        // has the last word.
        mZoomStart = 0.0;
        mZoomEnd = 1.0;
        mSendZoomPending = true;
        mDirty = true;
        EmitZoomChanged(1.0, 0.0);
        NotifyLengths();
        return true;
    }
    // The message must be built before Close(), since LoadErrorText reads the file's channel count
    // and handle.
    CLog::Log("internal", kLogError, "Failed to read file " + ToUtf8(path) + " with error: " + LoadErrorText(path, mSampleFile));
    mSampleFile.Close();
    ClearSamples();
    return false;
}

void SampleWaveformViewer::NotifyLengths()
{
    if (mLengthChanged)
        (*mLengthChanged)(mSampleRate > 0.0 ? mFrames / mSampleRate : 0.0);
    if (mSampleLength)
        (*mSampleLength)(static_cast<int>(mFrames));
    if (mSampleLengthAndSR)
        (*mSampleLengthAndSR)(mFrames, mSampleRate);
}

// Repeats the lengths for listeners connected after an earlier emission; as long as nothing has
// been loaded they are all 0.
void SampleWaveformViewer::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    NotifyLengths();
}

void SampleWaveformViewer::EmitZoomChanged(double length, double start)
{
    if (mZoomChanged)
        (*mZoomChanged)(length, start);
}

// Takes the range unchecked: ReduceToPixels copes with values that are not finite, reach past the
// samples or cover one frame or less. ZoomChanged is not emitted from here, so a zoom control
// wired both ways does not loop.
void SampleWaveformViewer::NewZoom(double length, double start)
{
    mZoomStart = start;
    mZoomEnd = start + length;
    mDirty = true;
    TriggerOpenGLRepaint();
}

void SampleWaveformViewer::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    mDirty = true;
    ReduceToPixels();
}

// Goes by the pending path, not the loaded one: a path still waiting for its tick, or one whose
// file could not be opened, does not count as empty.
void SampleWaveformViewer::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    if (mPendingPath.empty() && mClickOnEmptyWaveform)
        (*mClickOnEmptyWaveform)();
}

// Compares the visible frames with the width to pick the mode, fills that mode's lists and empties
// the other's. Values are stored negated, because y grows downwards on screen, and clamped to
// -1..1 without the gain, so the animation needs no rebuild.
void SampleWaveformViewer::ReduceToPixels()
{
    mDirty = false;
    const int width = getWidth();
    const auto count = static_cast<double>(mSamples.size());
    if (mSamples.empty() || width < 0)
    {
        mPoints.clear();
        mUpperEdge.clear();
        mLowerEdge.clear();
        return;
    }
    const double w = width;
    const double visible = (mZoomEnd - mZoomStart) * count;
    const double start = mZoomStart * count;
    // A zoom from a signal that is no number or infinite shows nothing: its frames have no index.
    if (!std::isfinite(visible) || !std::isfinite(start))
    {
        mPoints.clear();
        mUpperEdge.clear();
        mLowerEdge.clear();
        return;
    }
    // More frames than pixels: each column keeps two extremes. With 1000 samples fully shown at
    // width 100, perColumn is 10; column 0 asks for frames 0 to 10 and column 1 for 9 to 20, the
    // overlap joining neighbouring columns.
    if (visible > w)
    {
        mZoomedMode = false;
        mPoints.clear();
        const std::size_t columns = width > 1 ? static_cast<std::size_t>(width - 1) : 0;
        mUpperEdge.assign(columns, 0.0f);
        mLowerEdge.assign(columns, 0.0f);
        const double perColumn = visible / w;
        for (std::size_t u = 0; u < columns; ++u)
        {
            const double end = std::min(count - 1.0, static_cast<double>(u + 1) * perColumn + start);
            const double begin = std::max(0.0, static_cast<double>(u) * perColumn + start - 1.0);
            // The column lies outside the samples, so the lists are cut here. With 1000 samples,
            // width 100 and a zoom of 0.5 to 1.5, column 50 still gets frame 999, while column 51
            // would begin at 1009: 51 columns remain.
            if (end < begin)
            {
                mUpperEdge.resize(u);
                mLowerEdge.resize(u);
                break;
            }
            const auto first = static_cast<std::size_t>(std::floor(std::min(count - 1.0, begin)));
            const auto last = static_cast<std::size_t>(std::floor(end));
            const SampleExtremes extremes = ColumnExtremes(mSamples.data(), mSamples.size(), first, last);
            mUpperEdge[u] = std::clamp(-extremes.mMax, -1.0f, 1.0f);
            mLowerEdge[u] = std::clamp(-extremes.mMin, -1.0f, 1.0f);
        }
        return;
    }
    mZoomedMode = true;
    mUpperEdge.clear();
    mLowerEdge.clear();
    mPoints.clear();
    // One frame or less, or a negative length, gives no segment to draw and would make the
    // division by visible below useless, so a flat line stands in.
    if (visible <= 1.0)
    {
        mPoints.push_back({0.0f, 0.0f});
        mPoints.push_back({static_cast<float>(w), 0.0f});
        return;
    }
    // Between -1 and 0: a fractional frame count puts the first point left of the edge. With 4.5
    // frames visible at width 90 the offset is -0.5 and the points fall at -10, 10, 30, 50, 70 and
    // 90, where the loop ends.
    const double offset = std::floor(visible) - visible;
    // Held samples are far fewer than a layout position's range: a start beyond it lies past the end.
    const std::int64_t first = Utils::LayoutPosition(start);
    for (std::int64_t k = 0;; ++k)
    {
        if (!mPoints.empty() && mPoints.back().mX >= static_cast<float>(w))
            break;
        // Only the first index can be negative, as k rises; a start before the first frame
        // therefore leaves the list empty.
        const std::int64_t index = first + k;
        if (index < 0 || index >= static_cast<std::int64_t>(mSamples.size()))
            break;
        const auto x = static_cast<float>((offset + static_cast<double>(k)) * w / visible);
        mPoints.push_back({x, -std::clamp(mSamples[static_cast<std::size_t>(index)], -1.0f, 1.0f)});
    }
    // The samples ran out before the right edge, so the last point is pulled just beyond it. Five
    // samples fully shown at width 100 fall at 0, 20, 40, 60 and 80, and the last moves to 101.
    if (!mPoints.empty() && mPoints.back().mX < static_cast<float>(w))
        mPoints.back().mX = static_cast<float>(w + 1);
}

void SampleWaveformViewer::RenderOpenGL()
{
    const int width = getWidth();
    const int height = getHeight();
    if (width <= 0 || height <= 0)
        return;
    if (mDirty || (mZoomedMode ? mPoints.empty() : mUpperEdge.empty()))
        ReduceToPixels();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel and y runs downwards from the top, matching the component's
    // coordinates and the negated values in the lists.
    glOrtho(0.0, width - 1, height, 0.0, -(width - 1), 0.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    RenderWaveform(width, height);
    glPopAttrib();
    // Repeats the zoom once after a load, and on the first render, for listeners that missed the
    // earlier emission. The flag is cleared first, so a load triggered by a listener can set it
    // again.
    if (mSendZoomPending)
    {
        mSendZoomPending = false;
        if (mZoomEnd != mZoomStart)
            EmitZoomChanged(mZoomEnd - mZoomStart, mZoomStart);
    }
}

// At full gain a sample of 1 reaches 40% of the height from the middle and the glow adds 5%. At
// height 120 the peak is at y = 60 - 48 = 12 and its glow fades out at 6, so the glow stays inside
// the view.
void SampleWaveformViewer::RenderWaveform(int width, int height)
{
    const float h = static_cast<float>(height);
    const float w = static_cast<float>(width);
    const float mid = h / 2.0f;
    const float amplitude = h * mAmplitudeGain * 0.4f;
    const float glow = h * mAmplitudeGain * 0.05f;
    float scale = 1.0f;
    if (const DeclarativeUI::SmartComponentRenderState* state = DeclarativeUI::FindViewRenderState(*this))
        if (juce::OpenGLContext* context = state->GetOpenGLContext())
            scale = static_cast<float>(context->getRenderingScale());
    const float lineWidth = 2.0f * scale;

    glEnable(GL_LINE_SMOOTH);
    glLineWidth(lineWidth / 2.0f);
    // The centre line takes half the curve's alpha, rounded up: 255 gives 128.
    SetColourWithAlpha(mCurveColour, static_cast<std::uint8_t>(std::min(255, (mCurveColour.getAlpha() + 1) / 2)));
    glBegin(GL_LINES);
    glVertex2f(0.0f, mid);
    glVertex2f(w, mid);
    glEnd();

    glLineWidth(lineWidth);
    OpenGLHelpers::SetColour(mCurveColour);
    if (mZoomedMode && mPoints.size() >= 2)
    {
        glBegin(GL_LINE_STRIP);
        for (const Point& point : mPoints)
            glVertex2f(point.mX, mid + amplitude * point.mY);
        glEnd();
    }
    else if (!mZoomedMode && mUpperEdge.size() == mLowerEdge.size())
    {
        glBegin(GL_LINE_STRIP);
        for (std::size_t i = 0; i < mUpperEdge.size(); ++i)
        {
            glVertex2f(static_cast<float>(i), mid + amplitude * mUpperEdge[i] - 1.0f);
            glVertex2f(static_cast<float>(i), mid + amplitude * mLowerEdge[i] + 1.0f);
        }
        glEnd();
    }
    glDisable(GL_LINE_SMOOTH);

    // The cast selects JUCE's 8-bit overload of withAlpha, where 255 is opaque; the float overload
    // expects 0 to 1.
    const juce::Colour faded = mGlowColour.withAlpha(static_cast<std::uint8_t>(0));
    if (mZoomedMode)
    {
        const juce::Colour strong = mGlowColour.withAlpha(static_cast<std::uint8_t>(51));
        glBegin(GL_QUADS);
        for (std::size_t i = 1; i < mPoints.size(); ++i)
        {
            const float px = mPoints[i - 1].mX;
            const float py = mid + amplitude * mPoints[i - 1].mY;
            const float qx = mPoints[i].mX;
            const float qy = mid + amplitude * mPoints[i].mY;
            // Two quads per segment, one below the line and one above. The colour is strong on the
            // line's own vertices and transparent on the shifted ones, and OpenGL blends between
            // them.
            for (const float shift : {glow, -glow})
            {
                OpenGLHelpers::SetColour(strong);
                glVertex2f(px, py);
                glVertex2f(qx, qy);
                OpenGLHelpers::SetColour(faded);
                glVertex2f(qx, qy + shift);
                glVertex2f(px, py + shift);
            }
        }
        glEnd();
    }
    else
    {
        const juce::Colour strong = mGlowColour.withAlpha(static_cast<std::uint8_t>(26));
        glBegin(GL_LINES);
        for (std::size_t i = 0; i < mUpperEdge.size() && i < mLowerEdge.size(); ++i)
        {
            const auto x = static_cast<float>(i);
            const float top = mid + amplitude * mUpperEdge[i] - 1.0f;
            const float bottom = mid + amplitude * mLowerEdge[i] + 1.0f;
            // GL_LINES pairs the vertices: one line fades upwards from the column's top, the other
            // downwards from its bottom. The colour must be set before each vertex it applies to.
            OpenGLHelpers::SetColour(strong);
            glVertex2f(x, top);
            OpenGLHelpers::SetColour(faded);
            glVertex2f(x, top - glow);
            glVertex2f(x, bottom + glow);
            OpenGLHelpers::SetColour(strong);
            glVertex2f(x, bottom);
        }
        glEnd();
    }
}

} // namespace Corvell::JuceCorvellLib
