#pragma once

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace KeystrandTest
{

/** The builder `Base` whose parameters live in `model`. The model outlives the built views:
    their bindings leave it when they go. */
template <typename Base>
class ModelBuilder : public Base
{
public:
    /** `builderIndex` as the product passes it: 0 for its first view. */
    ModelBuilder(SmartComponent* root, TestParameterModel& model, std::int32_t builderIndex = 0)
        : Base(root, builderIndex), mModel(model)
    {
    }

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent* component,
                                                                    IViewControlled* view) override
    {
        return mModel.CreateParameterController(paramId, component, view);
    }
    /** Views that rebind a slot at run time must then read the new parameter. */
    void RebindParameterController(IParameterController& controller, std::int32_t paramId,
                                   IViewControlled* view) override
    {
        mModel.RebindParameterController(controller, paramId, view);
    }
    std::optional<Corvell::JuceCorvellLib::DeclarativeUI::ParameterCounts> GetParameterCounts() const override
    {
        return mModel.GetParameterCounts();
    }

    TestParameterModel& mModel;
};

} // namespace KeystrandTest
