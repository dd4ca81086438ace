#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/widgets/editors/curves/CurveTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelope.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace KeystrandTest
{

using Corvell::JuceCorvellLib::ADSREnvelope;

/** Parameter ids of the envelope fixture, one per role (role + 1). */
enum AdsrId : std::int32_t
{
    kAttackId = 1,
    kDecayId,
    kSustainId,
    kReleaseId,
    kDelayId,
    kAttackCurveId,
    kDecayCurveId,
    kReleaseCurveId,
    kPeakId,
    kInitialPeakId,
    kReleaseLevelId,
    kPhaseId,
    kPhasePositionId,
    kEditedPointId,
    kAmplitudeStartId,
    kFeedbackValueId,
};

/** "adsrenvelope" editors of 464 x 182 (handles of 64 px, kept half a handle, 32 px, inside
    each edge: the times span 400 px from x 32, a level 118 px from y 150 up to y 32) built by
    the real builder over a model of attack, decay and release 0.3, sustain 0.5, the other
    levels 0.5, curvatures over -10..10 at 0 (value 0.5), and a phase of six stages. Without a
    delay the stage budget is 400 / 3 px and a time value of 0.3 is 40 px wide. */
class AdsrEnvelopeTest : public CurveWidgetTest
{
protected:
    static constexpr int kWidth = 464;
    /** Time 0: half a handle right of the left edge. */
    static constexpr int kLeft = 32;

    AdsrEnvelopeTest()
    {
        mRoot.setSize(kWidth, 300);
        for (std::int32_t id = kAttackId; id <= kFeedbackValueId; ++id)
            AddValue(id, 0.5f);
        AddValue(kAttackId, 0.3f);
        AddValue(kDecayId, 0.3f);
        AddValue(kReleaseId, 0.3f);
        AddValue(kDelayId, 0.0f);
        AddValue(kPhaseId, 0.0f, {"Off", "Delay", "Attack", "Decay", "Sustain", "Release"});
        AddValue(kPhasePositionId, 0.0f);
        AddValue(kEditedPointId, 0.0f);
        for (std::int32_t id : {kAttackCurveId, kDecayCurveId, kReleaseCurveId})
            mModel.mExtras[id].mMapping = Corvell::MappingTools::PotardMappingHolder(
                -10.0f, 10.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    }

    /** The four required roles, then the extra ones (role names). */
    static std::string Params(const std::vector<std::string>& extra = {})
    {
        std::string xml;
        std::vector<std::string> roles {"attack", "decay", "sustain", "release"};
        roles.insert(roles.end(), extra.begin(), extra.end());
        for (const std::string& role : roles)
            xml += R"(<multiple_params param=")" + std::to_string(IdOf(role)) + R"(" title=")" + role + R"("/>)";
        return xml;
    }
    static std::int32_t IdOf(const std::string& role)
    {
        const auto& roles = Corvell::JuceCorvellLib::ADSREnvelopeNames::kRoles;
        return static_cast<std::int32_t>(std::find(roles.begin(), roles.end(), role) - roles.begin()) + 1;
    }

    ViewBuildResult BuildXml(const std::string& components)
    {
        mEnvelope = nullptr;
        const ViewBuildResult built = BuildComponentsView(mBuilder, mRoot, mModel, mFolder, components, kWidth);
        mEnvelope = dynamic_cast<ADSREnvelope*>(mBuilder->FindComponent("Env"));
        mModel.mEvents.clear();
        return built;
    }
    /** An envelope "Env" with the attributes and the extra roles. */
    ViewBuildResult Build(const std::string& attributes = {}, const std::vector<std::string>& extraRoles = {})
    {
        return BuildXml(R"(<adsrenvelope title="Env" x="0" y="0" w="464" h="182" )" + attributes + ">"
                        + Params(extraRoles) + "</adsrenvelope>");
    }

    juce::Point<int> Centre(int point) const
    {
        const DraggablePoint& p = mEnvelope->GetPointHandle(point);
        return {p.getX() + p.getWidth() / 2, p.getY() + p.getHeight() / 2};
    }

    /** Presses point `index` at its centre, drags it by (dx, dy) and, unless told, releases it. */
    void DragPoint(int index, float dx, float dy, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                   bool release = true)
    {
        DraggablePoint& point = mEnvelope->GetPointHandle(index);
        const juce::Point<float> down(static_cast<float>(point.getWidth() / 2), static_cast<float>(point.getHeight() / 2));
        point.mouseDown(Mouse(point, down.x, down.y, mods));
        point.mouseDrag(Mouse(point, down.x + dx, down.y + dy, mods, down));
        if (release)
            point.mouseUp(Mouse(point, down.x + dx, down.y + dy, juce::ModifierKeys(), down));
    }

    std::filesystem::path mFolder = MakeTempFolder("adsrenvelope");
    Corvell::JuceCorvellLib::DeclarativeUI::ViewComp mRoot {"View"};
    std::unique_ptr<ModelBuilder<BasicUIBuilder>> mBuilder;
    ADSREnvelope* mEnvelope = nullptr;
};

} // namespace KeystrandTest
