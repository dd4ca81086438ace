#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "tincto_shared/gui/WaveTableGeometry.h"
#include "tincto_shared/gui/WaveTablePositionDrag.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SShared;
}

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** Every wave of a wavetable as a lit 3D stack of ribbons, drawn with OpenGL, with the current
    position highlighted (XML tag "wt3dviewer"). A vertical drag moves the second parameter.
    @code
    <wt3dviewer title="Stack" x="0" y="0" w="300" h="160" bg-color="FF40C0FF" fg-color="FFFFFFFF">
      <multiple_params param="WtPath"/><multiple_params param="WtPos"/>
      <multiple_params param="WtPosMod"/><multiple_params param="Morph"/>
    </wt3dviewer>
    @endcode
    Parameters, in order: the wavetable path (data), the position the drag writes, the position
    shown, morph. The mesh is built on the message thread and handed to the render thread as
    an immutable block under a short lock, with the position and colours. */
class WaveTable3DViewer : public WaveTablePositionDragComponent, public DeclarativeUI::IViewControlled
{
public:
    enum Role : int
    {
        kPath = 0,
        kPosition,
        kPositionShown,
        kMorph,
        kRoleCount
    };

    struct Inputs
    {
        std::shared_ptr<const WaveTable::WaveMesh> mMesh;
        int mWidth = 0;
        int mHeight = 0;
        float mScale = 1.0f;
        juce::Colour mFill {0xFFFFFFFFu};
        juce::Colour mSecondaryFill {0xFFFFFFFFu};
        WaveTable::WavePosition mPosition;
    };

    static std::unique_ptr<WaveTable3DViewer> Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared);
    WaveTable3DViewer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                      std::vector<std::int32_t> ids);
    ~WaveTable3DViewer() override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void RenderOpenGL() override;
    void resized() override;

    Inputs GetInputs() const;
    /** The parameter of each role, -1 when unbound. */
    const std::array<std::int32_t, kRoleCount>& GetRoleIds() const noexcept { return mRoleIds; }
    int GetWaveCount() const noexcept { return mTable ? mTable->mWaveCount : 1; }

protected:
    DeclarativeUI::IViewControlled& DraggedView() override { return *this; }
    std::int32_t DraggedParamId() const override { return mRoleIds[kPosition]; }

private:
    DeclarativeUI::IParameterController* RoleController(int role) const;
    float Value(int role) const;
    void ReloadWavetable();
    void RebuildMesh();
    void UpdatePosition();
    void RepaintStack();
    void StoreLook();

    /** The parameter of each role, -1 when unbound. */
    std::array<std::int32_t, kRoleCount> mRoleIds {};
    // Message thread only.
    std::string mPath;
    std::string mPreviousPath;
    bool mLoaded = false;
    std::shared_ptr<const WaveTable::Table> mTable;

    mutable std::mutex mInputsLock;
    Inputs mInputs;
};

} // namespace Corvell::JuceCorvellLib::TinctoShared
