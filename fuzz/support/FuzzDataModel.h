/*
 * Keeps all state in the model's two maps and hands out controllers that store nothing but a
 * reference to it, so controllers made for the same id see each other's writes. The model must
 * therefore outlive its controllers and stay at its address. A write goes straight into a map and
 * calls no view.
 */
#pragma once

// A parameter model for the fuzz targets of bound widgets: values and data blocks kept per
// id, every parameter with the same number of discrete values and the same block length.

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandFuzz
{

// Declared ahead because the controller needs only a reference here; the members that reach into
// the maps are defined below, once the model is complete.
struct FuzzDataModel;

class FuzzDataController : public Corvell::JuceCorvellLib::DeclarativeUI::IParameterController,
                           public Corvell::JuceCorvellLib::DeclarativeUI::IDataParameterController
{
public:
    FuzzDataController(FuzzDataModel& model, std::int32_t id,
                       Corvell::JuceCorvellLib::DeclarativeUI::IViewControlled* view)
        : IParameterController(id, view), mModel(model)
    {
    }
    float GetValue() const override;
    std::int32_t GetNbDiscreteValues() const override;
    std::int32_t GetDiscreteIndex() const override
    {
        const std::int32_t n = GetNbDiscreteValues();
        // The fraction is cut off, not rounded: with 8 values, 0.5 gives 3.5 and so index 3, and
        // 1.0 gives 7. One value or fewer gives index 0.
        return n > 1 ? static_cast<std::int32_t>(GetValue() * static_cast<float>(n - 1)) : 0;
    }
    float GetDefaultValue() const override { return 0.0f; }
    const std::string& GetName() const override { return EmptyText(); }
    std::int32_t GetMaxTextLength() const override;
    void SetValue(float value, bool) override;
    void SetValueData(const std::uint8_t* bytes, std::size_t size, bool) override;
    bool IsDataParameter() const override;
    std::string GetValueData() const override { return {}; }
    std::vector<std::uint8_t> GetValueBytes() const override;

private:
    FuzzDataModel& mModel;
};

struct FuzzDataModel : Corvell::JuceCorvellLib::DeclarativeUI::IParameterControllerGenerator
{
    std::unique_ptr<Corvell::JuceCorvellLib::DeclarativeUI::IParameterController>
    CreateParameterController(std::int32_t id, Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent*,
                              Corvell::JuceCorvellLib::DeclarativeUI::IViewControlled* view) override
    {
        return std::make_unique<FuzzDataController>(*this, id, view);
    }
    /** The ids with a block are the data parameters. */
    std::map<std::int32_t, std::vector<std::uint8_t>> mBlocks;
    std::map<std::int32_t, float> mValues;
    // Read afresh on each call, so a change also reaches controllers that already exist.
    std::int32_t mDiscreteValues = 8;
    /** 0: no limit. */
    std::int32_t mMaxLength = 0;
};

inline float FuzzDataController::GetValue() const
{
    // Looked up with find, so reading an id that was never set gives 0 and adds no entry.
    const auto found = mModel.mValues.find(mParamId);
    return found == mModel.mValues.end() ? 0.0f : found->second;
}
inline std::int32_t FuzzDataController::GetNbDiscreteValues() const
{
    return mModel.mDiscreteValues;
}
inline std::int32_t FuzzDataController::GetMaxTextLength() const
{
    return mModel.mMaxLength;
}
inline void FuzzDataController::SetValue(float value, bool)
{
    mModel.mValues[mParamId] = value;
}
inline void FuzzDataController::SetValueData(const std::uint8_t* bytes, std::size_t size, bool)
{
    // Copies the bytes and replaces the old block whole. The index operator creates a missing
    // entry, so after this call the id counts as a data parameter, even when size is 0.
    mModel.mBlocks[mParamId].assign(bytes, bytes + size);
}
inline bool FuzzDataController::IsDataParameter() const
{
    return mModel.mBlocks.count(mParamId) != 0;
}
inline std::vector<std::uint8_t> FuzzDataController::GetValueBytes() const
{
    // Must not insert: an entry made by a mere read would turn a plain parameter into a data
    // parameter. An id without a block and one with an empty block both return no bytes;
    // IsDataParameter tells them apart.
    const auto found = mModel.mBlocks.find(mParamId);
    return found == mModel.mBlocks.end() ? std::vector<std::uint8_t> {} : found->second;
}

} // namespace KeystrandFuzz
