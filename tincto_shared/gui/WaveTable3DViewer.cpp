/*
 * Draws a wavetable as a stack of lit ribbons in immediate-mode OpenGL and keeps it in step with
 * its bound parameters. Parameter, size and colour changes end in mInputs, which is written and
 * read under mInputsLock; a new path also loads a table and builds a new mesh. RenderOpenGL works
 * from one copy of that block, so a frame does not mix two states. The first full load happens in
 * UpdateAfterChildrenLoading, and until then the built-in table set by the constructor stands in.
 */
#include "tincto_shared/gui/WaveTable3DViewer.h"

#include "jucecorvelllib/src/DeclarativeUI/ControllerLookup.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared
{

using namespace juce::gl;

namespace
{
// Depth of the view volume. The mesh's z runs from 1 to just under 256, so every wave fits inside
// it.
constexpr float kDepth = 256.0f;
constexpr float kSurfaceAlpha = 0.03f;
constexpr float kMorphSurfaceAlpha = 0.05f;

// Takes the vertices in pairs, one from each edge, as GL_QUAD_STRIP expects; the strip builders
// push them in that order. An empty strip draws nothing.
void DrawStrip(const std::vector<WaveTable::StripVertex>& strip)
{
    glBegin(GL_QUAD_STRIP);
    for (const WaveTable::StripVertex& vertex : strip)
    {
        glNormal3f(vertex.mNormal.x, vertex.mNormal.y, vertex.mNormal.z);
        glVertex3f(vertex.mPosition.x, vertex.mPosition.y, vertex.mPosition.z);
    }
    glEnd();
}

// Derives the material from one fill colour. The floor of 0.25 on the specular part keeps a
// highlight on dark fills: a channel of 0.4 would give 0.2 and is raised to 0.25, while 0.8 gives
// 0.4.
void SetMaterial(juce::Colour fill, float alpha)
{
    const float r = fill.getFloatRed();
    const float g = fill.getFloatGreen();
    const float b = fill.getFloatBlue();
    const auto part = [](float value, float factor, float floor) { return std::max(value * factor, floor); };
    const GLfloat ambient[] = {part(r, 0.8f, 0.0f), part(g, 0.8f, 0.0f), part(b, 0.8f, 0.0f), alpha};
    const GLfloat diffuse[] = {part(r, 0.6038f, 0.0f), part(g, 0.6038f, 0.0f), part(b, 0.6038f, 0.0f), alpha};
    const GLfloat specular[] = {part(r, 0.5f, 0.25f), part(g, 0.5f, 0.25f), part(b, 0.5f, 0.25f), 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 12.8f);
}

/** The stack's projection, depth test and lighting; all put back when it goes. */
class ScopedStackState
{
public:
    ScopedStackState(float width, float height)
    {
        // Saved before anything is changed, so that the enables, blending, depth and light
        // settings made here and later in RenderOpenGL all come back with one pop.
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // One unit is one pixel, with y growing upwards from the bottom edge. The negative far
        // value turns the depth axis round: z = 0 is nearest to the viewer and z = 256 is
        // farthest, so later waves lie behind earlier ones.
        glOrtho(0.0, width, 0.0, height, 0.0, -kDepth);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Only this view's scissored area is cleared: the depth of the others is theirs.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    ~ScopedStackState()
    {
        // Each pop acts on the stack of the current matrix mode, so the mode is chosen before each
        // one.
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glPopAttrib();
    }
    // A copy would pop the matrix and attribute stacks a second time.
    ScopedStackState(const ScopedStackState&) = delete;
    ScopedStackState& operator=(const ScopedStackState&) = delete;
};
} // namespace

// Reads the attributes first, because the constructor needs the ids, and applies the shared ones
// once the viewer exists. With a lone path the other three roles end up as -1.
std::unique_ptr<WaveTable3DViewer> WaveTable3DViewer::Create(const XmlNode& element, const std::string& title,
                                                             DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // The list comes from the "multiple_params" children; a lone "param" is the path alone.
    std::vector<std::int32_t> ids = parameters.mIds;
    if (ids.empty() && parameters.mId >= 0)
        ids.push_back(parameters.mId);
    auto viewer = std::make_unique<WaveTable3DViewer>(title, shared.mParameterControllerGenerator, std::move(ids));
    DeclarativeUI::ApplyParametersAttributes(*viewer, *viewer, shared.mParamTooltipManager, parameters);
    return viewer;
}

WaveTable3DViewer::WaveTable3DViewer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                     std::vector<std::int32_t> ids)
    : WaveTablePositionDragComponent(name), IViewControlled(generator, std::vector<std::int32_t> {}, this)
{
    // Missing parameters stay unbound; extra ones are not the viewer's.
    ids.resize(kRoleCount, -1);
    // The resize above both pads and cuts to kRoleCount, so the copy fills mRoleIds exactly. Two
    // ids, for example, become the path and the dragged position, followed by -1 and -1.
    std::copy(ids.begin(), ids.end(), mRoleIds.begin());
    Init(ids);
    mTable = std::make_shared<const WaveTable::Table>(WaveTable::BuiltInTable());
    RegisterOpenGLUse();
}

WaveTable3DViewer::~WaveTable3DViewer() = default;

WaveTable3DViewer::Inputs WaveTable3DViewer::GetInputs() const
{
    // Copies the whole block under the lock. The copied pointer keeps its mesh alive even if the
    // message thread swaps in a new one during the drawing.
    const std::lock_guard<std::mutex> lock(mInputsLock);
    return mInputs;
}

DeclarativeUI::IParameterController* WaveTable3DViewer::RoleController(int role) const
{
    return DeclarativeUI::FindBoundController(*this, mRoleIds[static_cast<std::size_t>(role)]);
}

float WaveTable3DViewer::Value(int role) const
{
    const DeclarativeUI::IParameterController* controller = RoleController(role);
    // A role without a controller reads 0, which means the first wave for the position and no
    // morphing.
    return controller != nullptr ? controller->GetValue() : 0.0f;
}

// Handles one changed parameter. The roles are tested one after another without else, because the
// same parameter may fill several of them. The dragged position has no branch of its own: the view
// follows the position shown.
void WaveTable3DViewer::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    const auto is = [&](int role) { return mRoleIds[static_cast<std::size_t>(role)] == paramId; };
    if (is(kPath))
    {
        mPath = DeclarativeUI::DataText(RoleController(kPath));
        ReloadWavetable();
    }
    if (is(kPositionShown))
        UpdatePosition();
    if (is(kMorph))
    {
        bool changed = false;
        {
            // The lock ends with this block, before RepaintStack, so the render thread is not kept
            // waiting by the repaint request.
            const std::lock_guard<std::mutex> lock(mInputsLock);
            const bool morph = Value(kMorph) > 0.5f;
            changed = mInputs.mPosition.mMorph != morph;
            mInputs.mPosition.mMorph = morph;
        }
        if (changed)
            RepaintStack();
    }
}

void WaveTable3DViewer::ReloadWavetable()
{
    // mLoaded lets the first call through even when the path is empty and so equals the initial
    // mPreviousPath. Later calls with an unchanged path skip the file and the mesh.
    if (mLoaded && mPath == mPreviousPath)
        return;
    mLoaded = true;
    mPreviousPath = mPath;
    mTable = std::make_shared<const WaveTable::Table>(WaveTable::LoadTable(mPath).mTable);
    RebuildMesh();
    // The position is stored in waves, not as 0 to 1, so it has to be scaled again once the wave
    // count may have changed. A frame drawn in between is still in range, since PositionRow clamps
    // the position to its own mesh.
    UpdatePosition();
}

void WaveTable3DViewer::RebuildMesh()
{
    // Built before the lock is taken: the slow part runs unlocked, and only the pointer swap can
    // hold up the render thread. A published mesh is const and is replaced rather than edited.
    auto mesh = std::make_shared<const WaveTable::WaveMesh>(
        WaveTable::BuildWaveMesh(*mTable, WaveTable::StackLayout::ForSize(getWidth(), getHeight())));
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mMesh = std::move(mesh);
    }
    RepaintStack();
}

void WaveTable3DViewer::UpdatePosition()
{
    bool changed = false;
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        // Turns the parameter into a place in the stack: with 4 waves, 0.5 gives 3 * 0.5 = 1.5,
        // halfway between the second and third wave. A single wave gives 0.
        const float position = static_cast<float>(GetWaveCount() - 1) * Value(kPositionShown);
        changed = mInputs.mPosition.mPosition != position;
        mInputs.mPosition.mPosition = position;
    }
    if (changed)
        RepaintStack();
}

void WaveTable3DViewer::RepaintStack()
{
    const WaveTable::StackLayout layout = WaveTable::StackLayout::ForSize(getWidth(), getHeight());
    // Only the band the stack covers is marked. At a height of 100 it starts at 20 and is 77 high;
    // the height is rounded up so that a partly covered last row is included.
    repaint(0, static_cast<int>(layout.mTop), getWidth(), static_cast<int>(std::ceil(layout.mStackHeight)));
    TriggerOpenGLRepaint();
}

// Copies size, scale and colours for the render thread, which then need not ask the component. The
// mesh is rebuilt as well, because its vertices are in pixels and depend on the size.
void WaveTable3DViewer::StoreLook()
{
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mWidth = getWidth();
        mInputs.mHeight = getHeight();
        mInputs.mScale = GetScaleFactor();
        mInputs.mFill = GetBackground().GetColour();
        mInputs.mSecondaryFill = GetForeground().GetColour();
    }
    RebuildMesh();
}

void WaveTable3DViewer::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    StoreLook();
    UpdateViewFromModel(mRoleIds[kPath]);
    // Reached without a load when no path parameter is bound. mPath is then empty, and
    // ReloadWavetable settles on the built-in table.
    if (!mLoaded)
        ReloadWavetable();
    UpdateViewFromModel(mRoleIds[kPositionShown]);
    UpdateViewFromModel(mRoleIds[kMorph]);
}

void WaveTable3DViewer::resized()
{
    SmartComponent::resized();
    StoreLook();
}

void WaveTable3DViewer::RenderOpenGL()
{
    DeclarativeUI::SmartComponentRenderState* state = DeclarativeUI::FindViewRenderState(*this);
    if (state == nullptr)
        return;
    const Inputs inputs = GetInputs();
    if (!inputs.mMesh || inputs.mMesh->mVertices.empty() || inputs.mWidth <= 0 || inputs.mHeight <= 0)
        return;
    const WaveTable::WaveMesh& mesh = *inputs.mMesh;
    const int points = mesh.mPointCount;
    const float renderScale = state->GetRenderScale();
    // Half the ribbon's width. Dividing by the render scale makes ribbons thinner in view units as
    // that scale grows; a scale that is not positive counts as 1.
    const float ribbon = 2.0f * inputs.mScale / (renderScale > 0.0f ? renderScale : 1.0f);

    const ScopedStackState scope(static_cast<float>(inputs.mWidth), static_cast<float>(inputs.mHeight));
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    // From here the lit ambient and diffuse parts follow the current colour, which is why each
    // SetMaterial below is paired with a SetColour.
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat ambient[] = {1.0f, 1.0f, 1.0f, 0.3f};
    const GLfloat position[] = {static_cast<float>(inputs.mWidth), 0.0f, kDepth, 0.0f};
    const GLfloat direction[] = {-1.0f, 0.0f, 0.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    SetMaterial(inputs.mFill, 1.0f);
    OpenGLHelpers::SetColour(inputs.mFill);
    // Opaque ribbons come first and fill the depth buffer, so the translucent surfaces drawn next
    // are hidden where a nearer ribbon already stands.
    for (const int wave : WaveTable::RibbonWaves(mesh.mWaveCount, WaveTable::RibbonThinning(mesh)))
        DrawStrip(WaveTable::BuildRibbonStrip(&mesh.mVertices[mesh.Index(wave, 0)], &mesh.mNormals[mesh.Index(wave, 0)],
                                              points, ribbon));

    const float alpha = inputs.mPosition.mMorph ? kMorphSurfaceAlpha : kSurfaceAlpha;
    SetMaterial(inputs.mFill, alpha);
    OpenGLHelpers::SetColour(inputs.mFill.withAlpha(static_cast<std::uint8_t>(std::lround(255.0f * alpha))));
    // Goes from the nearest pair to the farthest with depth writes still on. A farther surface
    // therefore fails the depth test behind a nearer one instead of blending with it.
    for (int pair = 0; pair + 1 < mesh.mWaveCount; ++pair)
        DrawStrip(WaveTable::BuildSurfaceStrip(mesh, pair, WaveTable::SurfaceOffset(pair, alpha)));

    // The highlight is drawn in its plain colour, unaffected by the light.
    glDisable(GL_LIGHTING);
    OpenGLHelpers::SetColour(inputs.mSecondaryFill);
    std::vector<WaveTable::Vec3> row;
    std::vector<WaveTable::Vec3> normals;
    WaveTable::PositionRow(mesh, inputs.mPosition, row, normals);
    // The last argument puts the ribbon at z = 0, in front of the first wave at z = 1, so the
    // current position stays visible through the whole stack.
    if (!row.empty())
        DrawStrip(WaveTable::BuildRibbonStrip(row.data(), normals.data(), static_cast<int>(row.size()),
                                              2.0f * inputs.mScale, 0.0f));
    glDisable(GL_DEPTH_TEST);
    OpenGLHelpers::CheckGLError("tincto_shared/gui/WaveTable3DViewer", __LINE__);
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
