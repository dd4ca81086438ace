/*
 * Draws the wave at the table position in 2D with OpenGL, after phase modulation and folding, and
 * keeps it in step with the bound parameters. UpdateViewFromModel finds the roles a parameter
 * fills, ReadRole turns their values into mInputs, and MarkDirty records what went stale and
 * requests a repaint. RenderOpenGL then has UpdateGeometry copy mInputs and rebuild the stale
 * stages in order: modulation, phases, outline. Both sides share mInputs under mInputsLock. That
 * mutex is not recursive, so Resample, ReloadWavetable and MarkDirty have to be called without
 * holding it.
 */
#include "tincto_shared/gui/WaveTableViewer.h"

#include "jucecorvelllib/src/DeclarativeUI/ControllerLookup.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared
{

using namespace juce::gl;

namespace
{
// Stages of the geometry as combinable bits. A later stage reads the results of the earlier ones,
// so MarkDirty widens a set of flags from modulation towards the wave.
enum Dirty : unsigned
{
    kWave = 1,
    kPhase = 2,
    kModulation = 4
};

constexpr const char* kStrokeProgram = "common/Default";
// round(0.3 * 255): the gradient's alpha at the top and bottom of the wave area.
constexpr std::uint8_t kGradientAlpha = 76;

// Assigns only on a difference and tells whether there was one, so that a parameter update
// repeating the current value marks nothing dirty.
template <typename T>
bool Store(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

const std::vector<std::string>& WaveTableViewer::RoleNames()
{
    // A name's place here has to agree with the role constant that indexes mParamIds; a role is
    // added or moved in both together.
    static const std::vector<std::string> names {
        "wt-path",    "modosc-shape", "modosc-tuning", "modosc-coarse",  "modosc-freq",       "modosc-fine", "wt-pos",
        "wt-pos-mod", "morph",        "coarse",        "fine",           "freq-mod",          "fm-type",     "phase-mod",
        "phase-dist", "phase-dist-mod", "phase-dist-target", "fold",     "fold-mod",          "fold-shape"};
    return names;
}

std::unique_ptr<WaveTableViewer> WaveTableViewer::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    DeclarativeUI::ParamListDeclaration declaration {RoleNames(), {}, {}};
    for (std::size_t k = 0; k < parameters.mNames.size(); ++k)
    {
        // Names that are no role of this viewer are left out of the declaration. A role name
        // without a matching id is declared with -1, which keeps titles and ids the same length.
        const std::string& name = parameters.mNames[k];
        if (std::find(RoleNames().begin(), RoleNames().end(), name) == RoleNames().end())
            continue;
        declaration.mTitles.push_back(name);
        declaration.mIds.push_back(k < parameters.mIds.size() ? parameters.mIds[k] : -1);
    }
    auto viewer = std::make_unique<WaveTableViewer>(title, shared.mParameterControllerGenerator, declaration);
    DeclarativeUI::ApplyParametersAttributes(*viewer, *viewer, shared.mParamTooltipManager, parameters);
    return viewer;
}

WaveTableViewer::WaveTableViewer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const DeclarativeUI::ParamListDeclaration& declaration)
    : WaveTablePositionDragComponent(name),
      IViewControlledWithParamList(generator, this, declaration),
      mHarmonic(WaveTable::MakeHarmonicMapping())
{
    // Resample dereferences mTable unchecked and resized() may call it before any load, so a table
    // is in place from the start. mLoaded is not set here, so the first ReloadWavetable still runs
    // in full.
    mTable = std::make_shared<const WaveTable::Table>(WaveTable::BuiltInTable());
    RegisterOpenGLUse();
    CreateSignal("LoadingFailed");
}

WaveTableViewer::~WaveTableViewer() = default;

bool WaveTableViewer::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, "LoadingFailed", mLoadingFailed) || SmartComponent::CreateSignal(name);
}

WaveTableViewer::Inputs WaveTableViewer::GetInputs() const
{
    // The copy is made before the lock is released, so the caller gets one consistent set of
    // values.
    const std::lock_guard<std::mutex> lock(mInputsLock);
    return mInputs;
}

// --- parameters ---

DeclarativeUI::IParameterController* WaveTableViewer::RoleController(int role) const
{
    return DeclarativeUI::FindBoundController(*this, mParamIds[static_cast<std::size_t>(role)]);
}

float WaveTableViewer::Value(int role) const
{
    const DeclarativeUI::IParameterController* controller = RoleController(role);
    const float value = controller != nullptr ? controller->GetValue() : 0.0f;
    // Steps are cast from the value: one that is not a finite number reads as 0.
    return std::isfinite(value) ? value : 0.0f;
}

float WaveTableViewer::DisplayedValue(int role) const
{
    // The normalised value passed through the parameter's own mapping, as the tuning and FM
    // amounts need; 0 when the role has no controller.
    const DeclarativeUI::IParameterController* controller = RoleController(role);
    return controller != nullptr ? controller->GetMapping().Map(controller->GetValue()) : 0.0f;
}

int WaveTableViewer::Step(int role) const
{
    const DeclarativeUI::IParameterController* controller = RoleController(role);
    return controller != nullptr ? controller->GetDiscreteIndex() : 0;
}

unsigned WaveTableViewer::ReadRole(int role, Inputs& inputs)
{
    // Splits 0..1 into equal steps by truncation. With scale 10 and last 9, 0.37 gives 3; 1.0
    // would give 10 and is clamped to 9.
    const auto clampedStep = [&](float scale, int last) {
        return std::clamp(static_cast<int>(Value(role) * scale), 0, last);
    };
    unsigned dirty = 0;
    // Works from mTuning, so each case writes its field there before calling this.
    const auto retune = [&](bool main) {
        const WaveTable::Ratios ratios
            = main ? WaveTable::UpdateMainRatio(mRatios, mTuning) : WaveTable::UpdateModulationRatio(mRatios, mTuning);
        mRatios = ratios;
        // Both ratios are stored, whichever of them changed.
        const bool mainChanged = Store(inputs.mOscillator.mMainRatio, ratios.mMain);
        const bool modulationChanged = Store(inputs.mOscillator.mModulationRatio, ratios.mModulation);
        // The two stores run as statements of their own because a call inside the || would be
        // skipped once the first returned true.
        if (mainChanged || modulationChanged)
            dirty |= kModulation;
    };
    switch (role)
    {
    case kModShape:
        if (Store(inputs.mOscillator.mShape, clampedStep(10.0f, 9)))
            dirty |= kModulation;
        break;
    case kModTuning:
        mTuning.mMode = clampedStep(3.0f, 2);
        retune(false);
        break;
    case kModCoarse:
        mTuning.mModCoarseStep = Step(role);
        retune(false);
        break;
    case kModFrequency:
        mTuning.mModFrequency = DisplayedValue(role);
        retune(false);
        break;
    case kModFine:
        mTuning.mModFine = DisplayedValue(role);
        retune(false);
        break;
    case kCoarse:
        mTuning.mCoarseStep = Step(role);
        retune(true);
        break;
    case kFine:
        mTuning.mFine = DisplayedValue(role);
        retune(true);
        break;
    case kPositionMod:
        mPositionValue = Value(role);
        // Scales 0..1 to waves: with 256 waves, 0.5 gives 127.5, a place between two waves that
        // matters when morphing. A single wave always gives 0.
        if (Store(inputs.mPosition.mPosition, static_cast<float>(GetWaveCount() - 1) * mPositionValue))
            dirty |= kWave;
        break;
    case kMorph:
        if (Store(inputs.mPosition.mMorph, Value(role) > 0.5f))
            dirty |= kWave;
        break;
    case kFreqMod:
        if (Store(inputs.mPhase.mFmAmount, DisplayedValue(role)))
            dirty |= kPhase;
        break;
    case kFmType:
        // Values from 0.5 upwards select harmonic FM, lower ones linear.
        if (Store(inputs.mPhase.mFmType, static_cast<int>(Value(role) * 2.0f) > 0 ? 1 : 0))
            dirty |= kPhase;
        break;
    case kPhaseMod:
        if (Store(inputs.mPhase.mPhaseMod, Value(role)))
            dirty |= kPhase;
        break;
    case kPhaseDist:
        if (Store(inputs.mPhase.mPhaseDist, Value(role)))
            dirty |= kPhase;
        break;
    case kPhaseDistMod:
        if (Store(inputs.mPhase.mPhaseDistMod, Value(role)))
            dirty |= kPhase;
        break;
    // Step 0 becomes -1, meaning no curve, and the other steps shift down by one: 0.5 * 7
    // truncates to 3 and selects curve 2.
    case kPhaseDistTarget:
        // A value of 1 would name a seventh curve: the last step is the sixth.
        if (Store(inputs.mPhase.mTarget, clampedStep(7.0f, WaveTable::kPhaseTargetCount) - 1))
            dirty |= kPhase;
        break;
    case kFold:
    case kFoldMod:
        // The fold's gain comes through the fold parameter's own mapping.
        if (role == kFold && RoleController(role) != nullptr)
            inputs.mFold.mMapping = RoleController(role)->GetMapping();
        if (Store(role == kFold ? inputs.mFold.mAmount : inputs.mFold.mModulation, Value(role)))
            dirty |= kWave;
        break;
    case kFoldShape:
        if (Store(inputs.mFold.mShape, clampedStep(3.0f, 2)))
            dirty |= kWave;
        break;
    default: break;
    }
    return dirty;
}

void WaveTableViewer::UpdateViewFromModel(std::int32_t paramId)
{
    // Several roles may be unbound at once and carry the same id, so such an id must not reach the
    // matching loop.
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    unsigned dirty = 0;
    // One parameter may stand behind several roles.
    for (int role = 0; role < kRoleCount; ++role)
    {
        if (mParamIds[static_cast<std::size_t>(role)] != paramId)
            continue;
        // Handled before the lock below is taken, because ReloadWavetable locks the same mutex
        // itself.
        if (role == kPath)
        {
            mPath = DeclarativeUI::DataText(RoleController(role));
            ReloadWavetable();
            continue;
        }
        const std::lock_guard<std::mutex> lock(mInputsLock);
        dirty |= ReadRole(role, mInputs);
    }
    // Called once the loop's lock is released, with the flags of all matching roles merged into a
    // single repaint.
    MarkDirty(dirty);
}

void WaveTableViewer::ReloadWavetable()
{
    // The same path is not read again. mLoaded lets the first call through even when the path is
    // empty and equals the initial mPreviousPath.
    if (mLoaded && mPath == mPreviousPath)
        return;
    mLoaded = true;
    mPreviousPath = mPath;
    WaveTable::LoadedTable loaded = WaveTable::LoadTable(mPath);
    mTable = std::make_shared<const WaveTable::Table>(std::move(loaded.mTable));
    Resample();
    {
        // The position is in waves: a new table moves it.
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mPosition.mPosition = static_cast<float>(GetWaveCount() - 1) * Value(kPositionMod);
    }
    MarkDirty(kWave | kPhase | kModulation);
    // Signalled last, when the replacement table is already in use. Only the table was moved out
    // of `loaded`, so mFailed is still valid.
    if (loaded.mFailed && mLoadingFailed)
        (*mLoadingFailed)();
}

void WaveTableViewer::Resample()
{
    // The resampling runs outside the lock, which then covers just the pointer swap. A renderer
    // holding a copy of the inputs keeps the previous waves alive through its shared pointer.
    auto waves = std::make_shared<const WaveTable::ResampledWaves>(WaveTable::ResampleWaves(*mTable, getWidth()));
    const std::lock_guard<std::mutex> lock(mInputsLock);
    mInputs.mWaves = std::move(waves);
}

void WaveTableViewer::MarkDirty(unsigned flags)
{
    if (flags == 0)
        return;
    int height = 0;
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        Inputs& inputs = mInputs;
        const bool modulated = inputs.mPhase.mFmAmount > 0.0f || inputs.mPhase.mPhaseMod > 0.0f
                            || inputs.mPhase.mPhaseDistMod > 0.0f || inputs.mFold.mModulation > 0.0f;
        // A modulation change reaches the phases and the wave here only if some amount uses it:
        // flags 4 become 7 with an FM amount of 0.2, and stay 4 with all four amounts at 0.
        if ((flags & kModulation) != 0 && modulated)
            flags |= kPhase;
        if ((flags & kPhase) != 0)
            flags |= kWave;
        // Flags are added, never cleared here, so changes arriving between two frames add up until
        // UpdateGeometry takes them.
        inputs.mModulationDirty |= (flags & kModulation) != 0;
        inputs.mPhaseDirty |= (flags & kPhase) != 0;
        inputs.mWaveDirty |= (flags & kWave) != 0;
        height = inputs.mHeight;
    }
    const WaveTable::WaveArea area = WaveTable::WaveArea::ForHeight(static_cast<float>(height));
    // WaveArea counts y upwards and repaint downwards. At height 100 the area spans 8 to 80 from
    // the bottom, which is 20 to 92 from the top.
    repaint(0, static_cast<int>(0.2f * static_cast<float>(height)), getWidth(), static_cast<int>(std::ceil(area.mHeight)));
    TriggerOpenGLRepaint();
}

// Copies size, scale and colour from the component into mInputs, so that rendering reads them
// there under the lock. The column count follows the width, hence the resampling and the full
// rebuild.
void WaveTableViewer::StoreLook()
{
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mWidth = getWidth();
        mInputs.mHeight = getHeight();
        mInputs.mScale = GetScaleFactor();
        mInputs.mFill = GetBackground().GetColour();
    }
    Resample();
    MarkDirty(kWave | kPhase | kModulation);
}

void WaveTableViewer::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    StoreLook();
    // Every role once, the path first: the position is read against the loaded table.
    UpdateViewFromModel(mParamIds[kPath]);
    // With no bound path the call above returns early, and this loads the table for the current
    // mPath instead.
    if (!mLoaded)
        ReloadWavetable();
    for (int role = kModShape; role < kRoleCount; ++role)
        UpdateViewFromModel(mParamIds[static_cast<std::size_t>(role)]);
}

void WaveTableViewer::resized()
{
    SmartComponent::resized();
    StoreLook();
}

// --- render ---

const WaveTable::WaveOutline& WaveTableViewer::UpdateGeometry()
{
    Inputs inputs;
    {
        // Copying and clearing share one lock: a change made during the computation below raises
        // its flag again and is picked up by the next frame. Clearing afterwards would lose it.
        const std::lock_guard<std::mutex> lock(mInputsLock);
        inputs = mInputs;
        mInputs.mWaveDirty = mInputs.mPhaseDirty = mInputs.mModulationDirty = false;
    }
    if (!inputs.mWaves || inputs.mWaves->empty() || inputs.mWidth <= 0 || inputs.mHeight <= 0)
    {
        // An empty outline also fails the size test below, so the next frame with waves and a size
        // rebuilds it.
        mOutline = {};
        return mOutline;
    }
    // StoreLook publishes the width and the resampled waves under separate locks, so a frame may
    // see a new width with old waves. The arrays therefore follow the waves' own column count.
    const std::size_t columns = inputs.mWaves->front().size();
    if (inputs.mModulationDirty || mModulation.size() != columns)
    {
        // The result is kept because the phases and the fold both read it; for a noise shape,
        // drawing again would give them different values.
        mModulation = WaveTable::ComputeModulation(inputs.mOscillator, static_cast<int>(columns), mNoise);
        inputs.mPhaseDirty = true;
    }
    if (inputs.mPhaseDirty || mPhases.size() != columns)
    {
        mPhases = WaveTable::ComputePhases(mModulation, inputs.mPhase, mHarmonic);
        inputs.mWaveDirty = true;
    }
    if (inputs.mWaveDirty || mOutline.mPoints.size() != columns)
    {
        const WaveTable::WaveArea area = WaveTable::WaveArea::ForHeight(static_cast<float>(inputs.mHeight));
        mOutline = WaveTable::BuildWaveOutline(
            WaveTable::ComputeWavePoints(*inputs.mWaves, mPhases, mModulation, inputs.mPosition, inputs.mFold, area),
            static_cast<float>(inputs.mWidth), area, 3.0f * inputs.mScale);
    }
    return mOutline;
}

void WaveTableViewer::RenderOpenGL()
{
    DeclarativeUI::SmartComponentRenderState* state = DeclarativeUI::FindViewRenderState(*this);
    if (state == nullptr)
        return;
    juce::Colour fill;
    int width = 0;
    int height = 0;
    {
        // Scoped so that the lock is released before UpdateGeometry takes it again.
        const std::lock_guard<std::mutex> lock(mInputsLock);
        fill = mInputs.mFill;
        width = mInputs.mWidth;
        height = mInputs.mHeight;
    }
    const WaveTable::WaveOutline& outline = UpdateGeometry();
    if (outline.mPoints.empty())
        return;
    const auto w = static_cast<float>(width);
    const WaveTable::WaveArea area = WaveTable::WaveArea::ForHeight(static_cast<float>(height));
    const ScopedScreenProjection projection(w, static_cast<float>(height), 1.0f);
    OpenGLHelpers::DrawStencilled(outline.mFill, [&] {
        const juce::Colour edge = fill.withAlpha(kGradientAlpha);
        const juce::Colour clear = fill.withAlpha(static_cast<std::uint8_t>(0));
        // Three rows of two vertices make two quads across the full width: alpha 76 at the bottom,
        // 0 at the centre line, 76 at the top. For height 100 the rows lie at y 8, 44 and 80.
        glBegin(GL_QUAD_STRIP);
        for (const auto& [y, colour] : {std::pair {area.mBottom, edge}, std::pair {area.Centre(), clear},
                                        std::pair {area.mBottom + area.mHeight, edge}})
        {
            OpenGLHelpers::SetColour(colour);
            glVertex2f(0.0f, y);
            glVertex2f(w, y);
        }
        glEnd();
    });
    state->UseShaderProgram(kStrokeProgram);
    if (!outline.mStroke.empty())
    {
        OpenGLHelpers::SetColour(fill);
        glEnableClientState(GL_VERTEX_ARRAY);
        // The pointer refers to client memory that glDrawArrays reads, so the outline must stay
        // unchanged until then. Each vertex is two floats, hence the count of size / 2.
        glVertexPointer(2, GL_FLOAT, 0, outline.mStroke.data());
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(outline.mStroke.size() / 2));
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    OpenGLHelpers::CheckGLError("tincto_shared/gui/WaveTableViewer", __LINE__);
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
