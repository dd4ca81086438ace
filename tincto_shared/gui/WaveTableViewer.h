#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "tincto_shared/gui/WaveTableGeometry.h"
#include "tincto_shared/gui/WaveTablePositionDrag.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SShared;
}

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The wave at the current position of a wavetable oscillator, drawn with OpenGL as the
    oscillator shapes it: frequency and phase modulation by a modulation oscillator, phase
    distortion towards a target curve and wave folding (XML tag "wtviewer"). A vertical drag
    moves "wt-pos"; the shown position follows "wt-pos-mod".
    @code
    <wtviewer title="Wave" x="0" y="0" w="300" h="120" bg-color="FF40C0FF">
      <multiple_params param="WtPath" title="wt-path"/>
      <multiple_params param="WtPos" title="wt-pos"/>
      <multiple_params param="WtPosMod" title="wt-pos-mod"/>
    </wtviewer>
    @endcode
    Role names that are not the viewer's are ignored. Signal "LoadingFailed"(): a non-empty
    path could not be read, the built-in table is shown.
    Parameters change on the message thread, which hands the render thread a copy of the
    frame inputs under a short lock (the resampled waves as an immutable block); the render
    thread rebuilds the wave from them and owns its own noise generator. */
class WaveTableViewer : public WaveTablePositionDragComponent, public DeclarativeUI::IViewControlledWithParamList
{
public:
    enum Role : int
    {
        kPath = 0,
        kModShape,
        kModTuning,
        kModCoarse,
        kModFrequency,
        kModFine,
        kPosition,
        kPositionMod,
        kMorph,
        kCoarse,
        kFine,
        kFreqMod,
        kFmType,
        kPhaseMod,
        kPhaseDist,
        kPhaseDistMod,
        kPhaseDistTarget,
        kFold,
        kFoldMod,
        kFoldShape,
        kRoleCount
    };

    /** Everything one frame is built from, as the message thread last left it. */
    struct Inputs
    {
        std::shared_ptr<const WaveTable::ResampledWaves> mWaves;
        int mWidth = 0;
        int mHeight = 0;
        float mScale = 1.0f;
        juce::Colour mFill {0xFFFFFFFFu};
        WaveTable::ModulationOscillator mOscillator;
        WaveTable::PhaseModulation mPhase;
        WaveTable::WavePosition mPosition;
        WaveTable::Fold mFold;
        bool mWaveDirty = true;
        bool mPhaseDirty = true;
        bool mModulationDirty = true;
    };

    /** The role names in role order. */
    static const std::vector<std::string>& RoleNames();

    /** Reads "param" (roles by name; unknown names are ignored). */
    static std::unique_ptr<WaveTableViewer> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);
    WaveTableViewer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                    const DeclarativeUI::ParamListDeclaration& declaration);
    ~WaveTableViewer() override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    bool CreateSignal(const std::string& name) override;
    using IViewControlled::CreateSignal;
    void UpdateAfterChildrenLoading() override;
    void RenderOpenGL() override;
    void resized() override;

    /** A copy of the inputs of the next frame. */
    Inputs GetInputs() const;
    WaveTable::Ratios GetRatios() const noexcept { return mRatios; }
    int GetWaveCount() const noexcept { return mTable ? mTable->mWaveCount : 0; }
    /** Takes the pending inputs and brings the wave up to date: what RenderOpenGL draws.
        Render thread (or a test without one). */
    const WaveTable::WaveOutline& UpdateGeometry();

protected:
    DeclarativeUI::IViewControlled& DraggedView() override { return *this; }
    std::int32_t DraggedParamId() const override { return mParamIds[kPosition]; }

private:
    DeclarativeUI::IParameterController* RoleController(int role) const;
    float Value(int role) const;
    float DisplayedValue(int role) const;
    int Step(int role) const;
    /** Reads one role; answers which flags it sets. */
    unsigned ReadRole(int role, Inputs& inputs);
    void ReloadWavetable();
    void Resample();
    void MarkDirty(unsigned flags);
    void StoreLook();

    // Message thread only.
    std::string mPath;
    std::string mPreviousPath;
    bool mLoaded = false;
    std::shared_ptr<const WaveTable::Table> mTable;
    WaveTable::Tuning mTuning;
    WaveTable::Ratios mRatios;
    float mPositionValue = 0.0f;
    std::unique_ptr<boost::signals2::signal<void()>> mLoadingFailed;

    mutable std::mutex mInputsLock;
    Inputs mInputs;

    // Render thread only.
    juce::Random mNoise;
    MappingTools::PotardMappingHolder mHarmonic;
    std::vector<float> mModulation;
    std::vector<float> mPhases;
    WaveTable::WaveOutline mOutline;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
