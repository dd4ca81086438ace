#pragma once

#include "tests/jucecorvelllib/widgets/displays/Spectrum/SpectrumTestSupport.h"

#include "tincto_shared/gui/HarmonicOscViewer.h"

#include <cstring>
#include <map>
#include <vector>

namespace KeystrandTest
{

/** The stream test model whose data parameters also hold bytes (`mBytes`), as the engine's
    partial blocks do. */
class DataParameterModel : public StreamParameterModel
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override;

    /** The engine writes new bytes: every view of the parameter is told. */
    void SetBytes(std::int32_t paramId, std::vector<std::uint8_t> bytes)
    {
        mBytes[paramId] = std::move(bytes);
        HostChange(paramId, 0.0f);
    }

    std::map<std::int32_t, std::vector<std::uint8_t>> mBytes;
};

/** A stream controller that also gives its parameter's bytes. */
class DataParameterController : public StreamParameterController
{
public:
    DataParameterController(DataParameterModel& model, std::int32_t paramId, IViewControlled* view)
        : StreamParameterController(model, paramId, view), mDataModel(model)
    {
    }

    std::string GetValueData() const override
    {
        const std::vector<std::uint8_t> bytes = GetValueBytes();
        return {bytes.begin(), bytes.end()};
    }
    std::vector<std::uint8_t> GetValueBytes() const override
    {
        const auto found = mDataModel.mBytes.find(GetParamId());
        return found != mDataModel.mBytes.end() ? found->second : std::vector<std::uint8_t> {};
    }

private:
    DataParameterModel& mDataModel;
};

inline std::unique_ptr<IParameterController> DataParameterModel::CreateParameterController(std::int32_t paramId,
                                                                                          SmartComponent*,
                                                                                          IViewControlled* view)
{
    return std::make_unique<DataParameterController>(*this, paramId, view);
}

using HarmonicPartials = Corvell::JuceCorvellLib::TinctoShared::HarmonicOscViewer::Partials;

/** The engine's partial block: 512 x (frequency, first amplitude, second amplitude). */
inline std::vector<std::uint8_t> PartialBytes(const HarmonicPartials& partials)
{
    std::vector<std::uint8_t> bytes(sizeof(partials));
    std::memcpy(bytes.data(), partials.data(), bytes.size());
    return bytes;
}

/** Every partial silent except `count` of frequency first * (k + 1) at amplitudes a1, a2. */
inline HarmonicPartials Harmonics(int count, float first, float a1, float a2)
{
    HarmonicPartials partials {};
    for (auto& partial : partials)
        partial = {0.0f, 0.0f, 0.0f};
    for (int k = 0; k < count; ++k)
        partials[static_cast<std::size_t>(k)] = {first * static_cast<float>(k + 1), a1, a2};
    return partials;
}

/** Parameter ids of the viewer fixtures: 1 data, 2 stream, 3 mode, 4-9 window pairs, 10 count, 11 limit. */
inline void FillHarmonicParameters(DataParameterModel& model)
{
    const char* names[] = {"Data", "Stream", "Mode", "WinPos", "WinSize", "ClusterPos", "ClusterSize",
                           "ShepPos", "ShepSize", "Partials", "Limit"};
    for (std::int32_t id = 1; id <= 11; ++id)
        model.mParameters[id].mName = names[id - 1];
    model.mDataIds = {1, 2};
    model.mParameters[3].mItems = {"window", "cluster", "shepard"};
    model.mParameters[11].mItems = {"8", "16", "32", "64", "128", "256", "512"};
    model.mParameters[11].mValue = 0.99f;
}

/** Every role of the viewer bound to its fixture id. */
inline std::string HarmonicParams()
{
    const char* roles[] = {"feedback_data", "stream", "effect_mode", "window_winpos", "window_winsize",
                           "cluster_winpos", "cluster_winsize", "shep_winpos", "shep_winsize", "nb_partials",
                           "limit"};
    std::string text;
    for (int k = 0; k < 11; ++k)
        text += "<multiple_params param=\"" + std::to_string(k + 1) + "\" title=\"" + roles[k] + "\"/>";
    return text;
}

/** A viewer that counts as on screen (a test view has no window), so that its fade runs. */
class ShownHarmonicViewer : public Corvell::JuceCorvellLib::TinctoShared::HarmonicOscViewer
{
public:
    using HarmonicOscViewer::HarmonicOscViewer;

protected:
    bool IsOnScreen() const override { return true; }
};

/** A shown viewer over every role of the fixture ids, on 20 Hz .. 20 kHz. */
inline std::unique_ptr<ShownHarmonicViewer> MakeShownHarmonicViewer(DataParameterModel& model, juce::Colour bar,
                                                                    juce::Colour selected)
{
    using Corvell::JuceCorvellLib::TinctoShared::HarmonicOscViewer;
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 1; id <= 11; ++id)
        ids.push_back(id);
    return std::make_unique<ShownHarmonicViewer>(
        "H", &model,
        Corvell::JuceCorvellLib::DeclarativeUI::ParamListDeclaration {HarmonicOscViewer::RoleNames(),
                                                                      HarmonicOscViewer::RoleNames(), ids},
        20.0f, 20000.0f, bar, selected);
}

} // namespace KeystrandTest
