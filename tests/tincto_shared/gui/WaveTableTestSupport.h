#pragma once

#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/tincto_shared/gui/HarmonicTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "tincto_shared/gui/WaveTable3DViewer.h"
#include "tincto_shared/gui/WaveTableViewer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** The data test model whose parameters may also carry their own mapping (`mMappings`), for
    roles read as displayed values; path parameters hold their text as bytes. */
class MappedParameterModel : public DataParameterModel
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override;

    void SetPath(std::int32_t paramId, const std::string& path) { SetBytes(paramId, {path.begin(), path.end()}); }

    std::map<std::int32_t, Corvell::MappingTools::PotardMappingHolder> mMappings;
};

class MappedParameterController : public DataParameterController
{
public:
    MappedParameterController(MappedParameterModel& model, std::int32_t paramId, IViewControlled* view)
        : DataParameterController(model, paramId, view), mMappedModel(model)
    {
    }

    const Corvell::MappingTools::PotardMappingHolder& GetMapping() const override
    {
        const auto found = mMappedModel.mMappings.find(GetParamId());
        return found != mMappedModel.mMappings.end() ? found->second : DataParameterController::GetMapping();
    }

private:
    MappedParameterModel& mMappedModel;
};

inline std::unique_ptr<IParameterController> MappedParameterModel::CreateParameterController(std::int32_t paramId,
                                                                                            SmartComponent*,
                                                                                            IViewControlled* view)
{
    return std::make_unique<MappedParameterController>(*this, paramId, view);
}

/** Parameter ids of the fixtures: role k of the 2D viewer on id k + 1; id 1 is the path. */
inline void FillWaveTableParameters(MappedParameterModel& model)
{
    using Corvell::JuceCorvellLib::TinctoShared::WaveTableViewer;
    for (std::int32_t id = 1; id <= WaveTableViewer::kRoleCount; ++id)
        model.mParameters[id].mName = WaveTableViewer::RoleNames()[static_cast<std::size_t>(id - 1)];
    model.mDataIds = {1};
    model.mParameters[WaveTableViewer::kModCoarse + 1].mItems.resize(73);
    model.mParameters[WaveTableViewer::kCoarse + 1].mItems.resize(121);
    // Both coarse tunings start in the middle of their range: no transposition.
    model.mParameters[WaveTableViewer::kModCoarse + 1].mValue = 0.5f;
    model.mParameters[WaveTableViewer::kCoarse + 1].mValue = 0.5f;
}

/** Every role of the 2D viewer bound to its fixture id. */
inline std::string WaveTableParams()
{
    using Corvell::JuceCorvellLib::TinctoShared::WaveTableViewer;
    std::string text;
    for (int k = 0; k < WaveTableViewer::kRoleCount; ++k)
        text += "<multiple_params param=\"" + std::to_string(k + 1) + "\" title=\""
              + WaveTableViewer::RoleNames()[static_cast<std::size_t>(k)] + "\"/>";
    return text;
}

/** Builds one viewer from XML over `model`, sized and loaded as the builder leaves it. */
template <typename T>
std::unique_ptr<T> MakeWaveTableViewer(MappedParameterModel& model, const std::string& xml, int width = 64,
                                       int height = 64)
{
    const auto document = ParseXml(xml);
    Corvell::JuceCorvellLib::DeclarativeUI::SShared shared;
    shared.mParameterControllerGenerator = &model;
    auto viewer = T::Create(*document->mRoot, "Viewer", shared);
    viewer->setBounds(0, 0, width, height);
    viewer->UpdateAfterChildrenLoading();
    return viewer;
}

} // namespace KeystrandTest
