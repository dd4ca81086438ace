/*
 * Gives slider tests a parameter model with extra state beside each plain test parameter, and a
 * bench that builds a slider from an XML string over that model. The extras and the open gesture
 * counts live in the model, keyed by parameter id, while the controllers only hold a reference to
 * it, so two controllers of one parameter see the same state. A test sets the extras on the
 * bench's model, creates the slider, then sends changes and reads back values, bytes or events.
 */
#pragma once

#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "basictools/math/mapping/PotardMappingHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IEditStateController.h"
#include "jucecorvelllib/src/widgets/sliders/Sliders.h"

#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace KeystrandTest
{

/** What the feature tests give a parameter beyond the plain test model: a mapping, a data
    block, a refused reset, a preset being loaded. */
struct FeatureParameterExtras
{
    std::optional<Corvell::MappingTools::PotardMappingHolder> mMapping;
    // Presence alone makes this a data parameter: an engaged but empty vector still counts as one.
    std::optional<std::vector<std::uint8_t>> mData;
    bool mCanReset = true;
};

class FeatureParameterModel;

/** A test controller that answers the extras of its parameter, and tells of gestures open on
    it from any of its controllers. */
class FeatureParameterController : public TestParameterController,
                                   public Corvell::JuceCorvellLib::DeclarativeUI::IDataParameterController,
                                   public Corvell::JuceCorvellLib::DeclarativeUI::IEditStateController
{
public:
    FeatureParameterController(FeatureParameterModel& model, std::int32_t paramId, IViewControlled* view);

    const Corvell::MappingTools::PotardMappingHolder& GetMapping() const override;
    bool CanReset() const override;
    bool IsLoadingPreset() const override;
    void SetValueData(const std::uint8_t* bytes, std::size_t size, bool notify) override;
    bool IsDataParameter() const override;
    std::string GetValueData() const override;
    std::vector<std::uint8_t> GetValueBytes() const override;
    /** A test block that tells no size takes any length. */
    bool IsVariableSize() const override { return GetMaxTextLength() == 0; }
    void BeginGesture() override;
    void EndGesture() override;
    bool IsBeingEdited() const override;

private:
    // Not owned. The model must outlive the controllers it creates, since nearly all of their
    // answers are looked up through this reference.
    FeatureParameterModel& mFeatureModel;
};

class FeatureParameterModel : public TestParameterModel
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                     IViewControlled* view) override
    {
        return std::make_unique<FeatureParameterController>(*this, paramId, view);
    }

    /** Stores a region pair as the 8 bytes of a data parameter. */
    void SetPair(std::int32_t paramId, float min, float max)
    {
        const std::array<float, 2> pair {min, max};
        std::vector<std::uint8_t> bytes(sizeof(pair));
        std::memcpy(bytes.data(), pair.data(), sizeof(pair));
        mExtras[paramId].mData = bytes;
    }
    // Returns {-2, -2} unless the block is exactly 8 bytes long, so a missing or wrongly sized
    // block cannot pass for a stored pair such as {0.25, 0.75}.
    std::array<float, 2> GetPair(std::int32_t paramId)
    {
        std::array<float, 2> pair {-2.0f, -2.0f};
        const auto& data = mExtras[paramId].mData;
        if (data && data->size() == sizeof(pair))
            std::memcpy(pair.data(), data->data(), sizeof(pair));
        return pair;
    }

    // Lookups use operator[], so an id that was never set up gets a default entry: no mapping, no
    // data, reset allowed. Map entries stay in place when others are added, which keeps the
    // mapping reference handed out by GetMapping valid.
    std::map<std::int32_t, FeatureParameterExtras> mExtras;
    bool mLoadingPreset = false;
    /** Gestures open on each parameter. */
    std::map<std::int32_t, int> mOpenGestures;
};

inline FeatureParameterController::FeatureParameterController(FeatureParameterModel& model, std::int32_t paramId,
                                                              IViewControlled* view)
    : TestParameterController(model, paramId, view), mFeatureModel(model)
{
}

inline const Corvell::MappingTools::PotardMappingHolder& FeatureParameterController::GetMapping() const
{
    // The lookup may insert although the method is const, because constness does not reach through
    // the reference member.
    const auto& mapping = mFeatureModel.mExtras[mParamId].mMapping;
    return mapping ? *mapping : TestParameterController::GetMapping();
}

inline bool FeatureParameterController::CanReset() const
{
    return mFeatureModel.mExtras[mParamId].mCanReset;
}

inline bool FeatureParameterController::IsLoadingPreset() const
{
    return mFeatureModel.mLoadingPreset;
}

inline void FeatureParameterController::SetValueData(const std::uint8_t* bytes, std::size_t size, bool notify)
{
    TestParameterController::SetValueData(bytes, size, notify);
    // The bytes are copied before the view is told, so a view that reads GetValueBytes during its
    // update gets the new block. A write also turns a plain parameter into a data parameter.
    mFeatureModel.mExtras[mParamId].mData = std::vector<std::uint8_t>(bytes, bytes + size);
    // Like the product's controller: a notified write comes back to the view.
    if (notify && mView != nullptr)
        mView->UpdateViewFromModel(mParamId);
}

inline bool FeatureParameterController::IsDataParameter() const
{
    return mFeatureModel.mExtras[mParamId].mData.has_value();
}

inline std::string FeatureParameterController::GetValueData() const
{
    const auto bytes = GetValueBytes();
    return {bytes.begin(), bytes.end()};
}

inline std::vector<std::uint8_t> FeatureParameterController::GetValueBytes() const
{
    const auto& data = mFeatureModel.mExtras[mParamId].mData;
    return data ? *data : std::vector<std::uint8_t> {};
}

inline void FeatureParameterController::BeginGesture()
{
    TestParameterController::BeginGesture();
    // Counted rather than flagged: after two begins and one end the count is 1 and the parameter
    // is still being edited.
    ++mFeatureModel.mOpenGestures[mParamId];
}

inline void FeatureParameterController::EndGesture()
{
    TestParameterController::EndGesture();
    --mFeatureModel.mOpenGestures[mParamId];
}

inline bool FeatureParameterController::IsBeingEdited() const
{
    // Uses find, so merely asking leaves no entry behind for a parameter without gestures.
    const auto open = mFeatureModel.mOpenGestures.find(mParamId);
    return open != mFeatureModel.mOpenGestures.end() && open->second > 0;
}

/** The parameters of SliderBench over the feature model; Create
    builds one slider element through the library's factory. */
class FeatureBench
{
public:
    FeatureBench() : mBuilder(&mRoot, mModel) { FillSliderParameters(mModel); }

    std::unique_ptr<ISlider> Create(const std::string& xml, const std::string& title = "s")
    {
        // Kept for the bench's lifetime, so the node passed to the factory does not dangle once
        // this call returns.
        mDocuments.push_back(ParseXml(xml));
        auto slider = Corvell::JuceCorvellLib::Sliders::CreateSlider(*mDocuments.back()->mRoot, title, nullptr,
                                                                     mBuilder.GetShared());
        slider->setBounds(0, 0, 40, 200);
        return slider;
    }

    float Value(std::int32_t id) { return mModel.mParameters[id].mValue; }
    /** The events sent since the last call. */
    std::vector<std::string> TakeEvents() { return std::exchange(mModel.mEvents, {}); }

    // Declaration order matters: JUCE starts first and stops last, and the builder comes after the
    // model and root it is constructed from.
    juce::ScopedJuceInitialiser_GUI mJuce;
    FeatureParameterModel mModel;
    SmartComponent mRoot;
    ModelBuilder<BasicUIBuilder> mBuilder;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
};

} // namespace KeystrandTest
