/*
 * Picks and builds an effect screen by XML tag, then runs the state, drawing and dragging that the
 * screens share. Creation reads the bound ids, constructs the screen and finishes with attributes
 * and first parameter values. After that, changes on the message thread go through StoreLook into
 * mPending, or set the dirty flag, both under mStateLock, and a frame is requested. RenderOpenGL
 * copies the pending data under the same lock, rebuilds geometry if it was marked, and draws
 * without holding the lock. The mutex is not recursive, so StoreLook, MarkGeometryDirty and the
 * locked getters must be called with it released.
 */
#include "orrerycommon/src/gui/IFXScreen.h"

#include "orrerycommon/src/gui/CompressorScreen.h"
#include "orrerycommon/src/gui/DelayScreens.h"
#include "orrerycommon/src/gui/DistortionScreens.h"
#include "orrerycommon/src/gui/MultiBandCompScreen.h"
#include "orrerycommon/src/gui/ModulationScreens.h"
#include "orrerycommon/src/gui/UnisonScreen.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace Corvell::JuceCorvellLib::OrreryCommon
{

using namespace juce::gl;

namespace
{
using ScreenCreator = std::unique_ptr<DeclarativeUI::SmartComponent> (*)(const XmlNode&, const std::string&,
                                                                         DeclarativeUI::SShared&);

// Converts the result of T::Create to the base pointer, so that creators of different screen types
// fit the one function pointer type the table stores.
template <typename T>
std::unique_ptr<DeclarativeUI::SmartComponent> Make(const XmlNode& element, const std::string& title,
                                                    DeclarativeUI::SShared& shared)
{
    return T::Create(element, title, shared);
}

// The tag is a view, not a copy, so a row must be given text that outlives the table, as the
// string literals below do.
struct ScreenRow
{
    std::string_view mTag;
    ScreenCreator mCreate;
};

// Compared exactly, in this order.
constexpr std::array kScreens {
    ScreenRow {"multibandcompscreen", &Make<MultiBandCompScreen>},
    ScreenRow {"stereopanscreen", &Make<StereoPanScreen>},
    ScreenRow {"drivescreen", &Make<DriveScreen>},
    ScreenRow {"multidistscreen", &Make<MultiDistScreen>},
    ScreenRow {"bitcrusherscreen", &Make<BitCrusherScreen>},
    ScreenRow {"wavefolderscreen", &Make<WaveFolderScreen>},
    ScreenRow {"compressorscreen", &Make<CompressorScreen>},
    ScreenRow {"delayscreen", &Make<DelayScreen>},
    ScreenRow {"pitchshiftdelayscreen", &Make<PitchShiftDelayScreen>},
    ScreenRow {"flangerscreen", &Make<FlangerScreen>},
    ScreenRow {"wisteriachorusscreen", &Make<WisteriaChorusScreen>},
    ScreenRow {"reverbscreen", &Make<ReverbScreen>},
    ScreenRow {"unison-screen", &Make<UnisonScreen>},
};
} // namespace

std::unique_ptr<DeclarativeUI::SmartComponent> IFXScreen::CreateScreen(const XmlNode& element,
                                                                        const std::string& title,
                                                                        DeclarativeUI::SShared& shared)
{
    const std::string_view tag = XMLUtilsInternal::NameOf(&element);
    // A linear scan in table order; the first equal tag wins, and an exception thrown by its
    // creator passes on to the caller.
    for (const ScreenRow& row : kScreens)
        if (row.mTag == tag)
            return row.mCreate(element, title, shared);
    return nullptr;
}

// Built from the table that CreateScreen searches, so a new row shows up in both without further
// edits.
std::vector<std::string> IFXScreen::ScreenTags()
{
    std::vector<std::string> tags;
    for (const ScreenRow& row : kScreens)
        tags.emplace_back(row.mTag);
    return tags;
}

// Has two results: the ids, which the screen's constructor needs, and `parameters`, which is
// overwritten here and must be handed on to FinishCreation.
std::vector<std::int32_t> IFXScreen::ReadBoundIds(const XmlNode& element, const std::string& title,
                                                  DeclarativeUI::SShared& shared,
                                                  DeclarativeUI::ParametersAttributes& parameters)
{
    parameters = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    std::vector<std::int32_t> ids = parameters.mIds;
    // A single id counts only when the list is empty: no list and a bound mId of 7 give {7}, while
    // a list {3, 4} is returned as it is. With neither, the result is empty and every role stays
    // unbound.
    if (ids.empty() && DeclarativeUI::IsBoundParamId(parameters.mId))
        ids.push_back(parameters.mId);
    return ids;
}

// Must run on the finished object, not from the base constructor: ReadScreenAttributes is virtual,
// and a subclass's override would not be reached while the base is still being constructed.
void IFXScreen::FinishCreation(const XmlNode& element, DeclarativeUI::SShared& shared,
                               const DeclarativeUI::ParametersAttributes& parameters)
{
    ReadScreenAttributes(element, shared);
    DeclarativeUI::ApplyParametersAttributes(*this, *this, shared.mParamTooltipManager, parameters);
    // The first frame shows what the parameters hold.
    UpdateViewFromModelAll();
}

// Appends without clearing, so a caller that reuses a geometry has to empty mFill first. `closing`
// holds single coordinates, not points, and needs an even count to keep the x, y pairing: 3 points
// and 4 closing values add 10 floats.
void IFXScreen::AppendFill(CurveGeometry& geometry, std::initializer_list<float> closing)
{
    geometry.mFill.reserve(geometry.mFill.size() + 2 * geometry.mPoints.size() + closing.size());
    for (const juce::Point<float>& point : geometry.mPoints)
    {
        geometry.mFill.push_back(point.x);
        geometry.mFill.push_back(point.y);
    }
    geometry.mFill.insert(geometry.mFill.end(), closing.begin(), closing.end());
}

std::uint8_t IFXScreen::AlphaByte(float amount) noexcept
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // up as 0 and never reaches the rounding. In between, 0.5 becomes 127.5 and rounds to 128.
    if (!(amount > 0.0f))
        return 0;
    if (amount >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(std::lround(amount * 255.0f));
}

DeclarativeUI::ParamListDeclaration IFXScreen::PositionalDeclaration(const std::vector<std::string>& declaredNames,
                                                                    const std::vector<std::int32_t>& boundIds)
{
    DeclarativeUI::ParamListDeclaration declaration;
    declaration.mDeclaredNames = declaredNames;
    // Pairs only as far as both lists reach: 3 names and 2 ids give 2 titles and 2 ids, while
    // mDeclaredNames keeps all 3. Surplus ids are dropped.
    const std::size_t count = std::min(declaredNames.size(), boundIds.size());
    declaration.mTitles.assign(declaredNames.begin(), declaredNames.begin() + static_cast<std::ptrdiff_t>(count));
    declaration.mIds.assign(boundIds.begin(), boundIds.begin() + static_cast<std::ptrdiff_t>(count));
    return declaration;
}

// PositionalDeclaration is static, so it can run here before the object's own members exist.
IFXScreen::IFXScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     const std::vector<std::string>& declaredNames, const std::vector<std::int32_t>& boundIds)
    : SmartComponent(name), IViewControlledWithParamList(generator, this, PositionalDeclaration(declaredNames, boundIds))
{
    RegisterOpenGLUse();
    // The slot returns nothing, so a caller through it sees a refused colour only in the log; the
    // callback captures `this`.
    RegisterSlot<void(const std::string&)>(
        "SetAlphaColor", std::function<void(const std::string&)>([this](const std::string& text) {
            SetAlphaColor(text);
        }));
}

IFXScreen::~IFXScreen()
{
    EndSlotLifetime();
}

void IFXScreen::ReadScreenAttributes(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    // The current ratios are passed as the fallback, so values set earlier, for example through
    // SetPaddingRatios, serve as defaults.
    const auto& constants = shared.mNumericConstants;
    // A negative margin widens the drawing area past the component, one curve point per pixel.
    mPaddingRatioX = EditorXmlReaders::ReadFloatInRange("padding-x-ratio", element, style, constants, mPaddingRatioX,
                                                        0.0f, FLT_MAX);
    mPaddingRatioY = EditorXmlReaders::ReadFloatInRange("padding-y-ratio", element, style, constants, mPaddingRatioY,
                                                        0.0f, FLT_MAX);
    if (const XmlAttribute* colour = FindAttributeNode("alpha-color", &element, style))
    {
        const std::uint32_t argb = AColour::ColourFromAttribute(colour, shared);
        const std::lock_guard<std::mutex> lock(mStateLock);
        mAlphaColour = argb;
    }
    // The lock above ends with its block, which matters because StoreLook takes the same mutex
    // again.
    StoreLook();
}

// The result is the margin of one side; StoreLook subtracts it twice. A 200 by 100 view with
// ratios 0.1 and 0.05 gets margins of 20 and 5, leaving 160 by 90.
juce::Point<float> IFXScreen::ComputePadding(float width, float height) const
{
    return {width * mPaddingRatioX, height * mPaddingRatioY};
}

void IFXScreen::SetPaddingRatios(float x, float y) noexcept
{
    mPaddingRatioX = x;
    mPaddingRatioY = y;
}

std::optional<std::uint32_t> IFXScreen::ParseAlphaColour(const std::string& text, const std::string& owner)
{
    // A slot call from a script must not throw into the toolkit: bad text gives nothing.
    unsigned long long value = 0;
    try
    {
        std::size_t used = 0;
        // Throws when no number can be read or when it overflows the 64-bit type. Missing leading
        // digits count as zero, so "FF8000" becomes 0x00FF8000 with an alpha of 0, not an opaque
        // colour.
        value = std::stoull(text, &used, 16);
        (void) used;
    }
    catch (const std::exception&)
    {
        CORVELL_LOG_ERROR("gui", owner, ": SetAlphaColor: not a hexadecimal colour: \"", text, "\"");
        return std::nullopt;
    }
    // The wider type lets a nine-digit value such as "1FFFFFFFF" parse, so it is refused here and
    // not silently cut to 32 bits.
    if (value > std::numeric_limits<std::uint32_t>::max())
    {
        CORVELL_LOG_ERROR("gui", owner, ": SetAlphaColor: colour out of range: \"", text, "\"");
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Needs no rebuild, since the colour is not part of the geometry. The text "00FFFFFF" equals
// kAlphaColourNotSet and so returns the fill to the foreground colour.
bool IFXScreen::SetAlphaColor(const std::string& text)
{
    const std::optional<std::uint32_t> colour = ParseAlphaColour(text, getName().toStdString());
    if (!colour)
        return false;
    {
        const std::lock_guard<std::mutex> lock(mStateLock);
        mAlphaColour = *colour;
    }
    StoreLook();
    RequestFrame();
    return true;
}

// Gives the stored value, which may be kAlphaColourNotSet; the colour actually used for filling is
// resolved in StoreLook.
std::uint32_t IFXScreen::GetAlphaColour() const
{
    const std::lock_guard<std::mutex> lock(mStateLock);
    return mAlphaColour;
}

// Reports the margins from the last StoreLook, so changed ratios show only after that has run
// again.
juce::Point<float> IFXScreen::GetPadding() const
{
    const std::lock_guard<std::mutex> lock(mStateLock);
    return {mPending.mPaddingX, mPending.mPaddingY};
}

bool IFXScreen::IsGeometryDirty() const
{
    const std::lock_guard<std::mutex> lock(mStateLock);
    return mGeometryDirty;
}

void IFXScreen::MarkGeometryDirty()
{
    {
        const std::lock_guard<std::mutex> lock(mStateLock);
        mGeometryDirty = true;
    }
    // Requested after the flag is set, so the frame it causes finds the rebuild pending.
    RequestFrame();
}

void IFXScreen::RequestFrame()
{
    TriggerOpenGLRepaint();
}

std::optional<float> IFXScreen::ReadValue(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mParamIds.size()
        || !DeclarativeUI::IsBoundParamId(mParamIds[static_cast<std::size_t>(index)]))
        return std::nullopt;
    return GetParameterControllerAt(index).GetValue();
}

// Tests one role, so several roles bound to the same parameter can each answer true; IndexOfParam
// stops at the first.
bool IFXScreen::IsRole(int role, std::int32_t paramId) const noexcept
{
    return role >= 0 && static_cast<std::size_t>(role) < mParamIds.size()
           && mParamIds[static_cast<std::size_t>(role)] == paramId;
}

// `frame` is ignored when `rebuild` is set, because marking the geometry already requests a frame.
void IFXScreen::Refresh(bool rebuild, bool frame)
{
    if (rebuild)
        MarkGeometryDirty();
    else if (frame)
        RequestFrame();
}

int IFXScreen::IndexOfParam(std::int32_t paramId) const
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return -1;
    for (std::size_t k = 0; k < mParamIds.size(); ++k)
        if (mParamIds[k] == paramId)
            return static_cast<int>(k);
    return -1;
}

// Everything from virtual or component calls is gathered before locking. This keeps the locked
// part short and lets a ComputePadding override use the state lock itself without deadlock.
void IFXScreen::StoreLook()
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const juce::Point<float> padding = ComputePadding(width, height);
    const juce::Colour foreground = GetForeground().GetColour();
    const juce::Colour background = GetBackground().GetColour();
    const float scale = GetScaleFactor();
    const std::lock_guard<std::mutex> lock(mStateLock);
    mPending.mWidth = width;
    mPending.mHeight = height;
    mPending.mPaddingX = padding.x;
    mPending.mPaddingY = padding.y;
    mPending.mInnerWidth = width - 2.0f * padding.x;
    mPending.mInnerHeight = height - 2.0f * padding.y;
    mPending.mScale = scale;
    mPending.mForeground = foreground;
    mPending.mBackground = background;
    mPending.mFill = mAlphaColour == kAlphaColourNotSet ? foreground : juce::Colour(mAlphaColour);
}

// The new size is stored before the geometry is marked; in the reverse order a frame in between
// could use up the flag and build the curve for the old size.
void IFXScreen::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    StoreLook();
    MarkGeometryDirty();
}

void IFXScreen::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    StoreLook();
    MarkGeometryDirty();
}

void IFXScreen::OnAttributeFieldChanged()
{
    SmartComponent::OnAttributeFieldChanged();
    StoreLook();
    RequestFrame();
}

void IFXScreen::RenderOpenGL()
{
    // Leaves before the dirty flag is read, so a pending rebuild survives until a frame can be
    // drawn.
    if (DeclarativeUI::FindViewRenderState(*this) == nullptr)
        return;
    bool rebuild = false;
    {
        // Look, flag and subclass state are taken in one locked step, so they belong together.
        // TakeRenderState runs only for a rebuild: display state changed without MarkGeometryDirty
        // does not reach the render copy with a plain frame.
        const std::lock_guard<std::mutex> lock(mStateLock);
        mFrame = mPending;
        rebuild = mGeometryDirty;
        mGeometryDirty = false;
        if (rebuild)
            TakeRenderState();
    }
    if (mFrame.mWidth <= 0.0f || mFrame.mHeight <= 0.0f)
        return;
    // Runs after the lock is released, so a long rebuild does not hold up the message thread; it
    // must therefore read only the render copies.
    if (rebuild)
        BuildGeometry();

    const ScopedScreenProjection projection(mFrame.mWidth, mFrame.mHeight, 1.0f);
    OpenGLHelpers::SetColour(mFrame.mBackground);
    DrawBackground();
    if (!mFill.empty())
        OpenGLHelpers::DrawStencilled(mFill, [this] { DrawFill(); });
    DrawOverlay();
    OpenGLHelpers::CheckGLError("orrerycommon/src/gui/IFXScreen.cpp", __LINE__);
}

void IFXScreen::DrawStroke()
{
    if (mStroke.empty())
        return;
    OpenGLHelpers::SetColour(mFrame.mForeground);
    DrawStrip(mStroke);
}

// Two floats make a vertex: 8 floats are 4 vertices and draw 2 triangles. The pointer refers
// directly to the vector's memory, which must stay unchanged until the draw call returns.
void IFXScreen::DrawStrip(const std::vector<float>& strip)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, strip.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
}

void IFXScreen::DrawBand(float left, float right, float y, float thickness)
{
    glBegin(GL_QUADS);
    glVertex2f(left, y);
    glVertex2f(right, y);
    glVertex2f(right, y + thickness);
    glVertex2f(left, y + thickness);
    glEnd();
}

// Three left and right vertex pairs form two stacked quads, and OpenGL blends the alpha between
// them. With a padding of 10 and an inner height of 80 the rows lie at 10, 50 and 90. withAlpha
// replaces the fill colour's own alpha.
void IFXScreen::DrawMirroredGradient(float edgeAlpha) const
{
    const float bottom = mFrame.mPaddingY;
    const float centre = mFrame.mPaddingY + mFrame.mInnerHeight / 2.0f;
    const float top = mFrame.mPaddingY + mFrame.mInnerHeight;
    const juce::Colour edge = mFrame.mFill.withAlpha(AlphaByte(edgeAlpha));
    // The cast selects the byte overload of withAlpha; a plain 0 would be ambiguous between byte
    // and float.
    const juce::Colour middle = mFrame.mFill.withAlpha(static_cast<std::uint8_t>(0));
    glBegin(GL_QUAD_STRIP);
    OpenGLHelpers::SetColour(edge);
    glVertex2f(0.0f, bottom);
    glVertex2f(mFrame.mWidth, bottom);
    OpenGLHelpers::SetColour(middle);
    glVertex2f(0.0f, centre);
    glVertex2f(mFrame.mWidth, centre);
    OpenGLHelpers::SetColour(edge);
    glVertex2f(0.0f, top);
    glVertex2f(mFrame.mWidth, top);
    glEnd();
}

void IFXScreen::DrawRisingGradient(float topAlpha) const
{
    const float bottom = mFrame.mPaddingY;
    const float top = mFrame.mPaddingY + mFrame.mInnerHeight;
    glBegin(GL_QUADS);
    OpenGLHelpers::SetColour(mFrame.mFill.withAlpha(static_cast<std::uint8_t>(0)));
    glVertex2f(0.0f, bottom);
    glVertex2f(mFrame.mWidth, bottom);
    OpenGLHelpers::SetColour(mFrame.mFill.withAlpha(AlphaByte(topAlpha)));
    // GL_QUADS takes corners around the outline, so the top runs right to left, unlike the quad
    // strip in DrawMirroredGradient.
    glVertex2f(mFrame.mWidth, top);
    glVertex2f(0.0f, top);
    glEnd();
}

// Runs after the stencilled fill, so it is drawn on top and not clipped to it. An override has to
// call DrawStroke itself to keep the outline.
void IFXScreen::DrawOverlay()
{
    DrawStroke();
}

// The default drag indices of -1 come out as id -1, the value for an axis without a parameter.
std::int32_t IFXScreen::DragParamId(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mParamIds.size())
        return -1;
    return mParamIds[static_cast<std::size_t>(index)];
}

void IFXScreen::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // Records the press that the later DragTo and Release calls on mDrag belong to.
    mDrag.Press(event);
}

void IFXScreen::DragTo(juce::Point<int> position)
{
    mDrag.DragBoundAxes(*this, position, DragParamId(GetHorizontalDragParamIndex()),
                        DragParamId(GetVerticalDragParamIndex()));
}

void IFXScreen::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    DragTo(event.position.roundToInt());
}

void IFXScreen::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    mDrag.Release(*this, *this, event);
}

} // namespace Corvell::JuceCorvellLib::OrreryCommon
