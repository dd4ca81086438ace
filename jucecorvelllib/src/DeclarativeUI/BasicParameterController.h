#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/Preset/BasicParameterController.h"
#include "jucecorvelllib/src/Preset/BasicParametersDescriptors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** One parameter of the basic descriptors as a view sees it, over the basic models'
    parameter controller: values written through it go to the descriptors; a change it did
    not make itself refreshes the view. Message thread only. */
class BasicParameterController : public IParameterController,
                                 public IDataParameterController,
                                 public BasicParameterListener
{
public:
    /** `view` may be null (a constant or a size parameter reads values only). */
    BasicParameterController(std::int32_t paramId, IViewControlled* view);
    ~BasicParameterController() override;

    BasicParameterController(const BasicParameterController&) = delete;
    BasicParameterController& operator=(const BasicParameterController&) = delete;

    float GetValue() const override;
    std::int32_t GetNbDiscreteValues() const override;
    std::int32_t GetDiscreteIndex() const override;
    float GetDefaultValue() const override;
    const std::string& GetName() const override;
    /** The descriptor's value names. */
    const std::vector<std::string>& GetItemList() const override;
    std::string GetValueText() const override;
    void SetValue(float value, bool notify) override;

    bool IsDataParameter() const override;
    std::string GetValueData() const override;
    /** A basic data parameter tells no size and takes a block of any length. */
    bool IsVariableSize() const override { return true; }

    void OnBasicParameterChanged(std::uint32_t paramId) override;

    /** Listens to `paramId` instead (-1: to nothing). */
    void Rebind(std::int32_t paramId, IViewControlled* view);

private:
    void Attach();

    /** Unbound (-1) it reads the default descriptor and listens to nothing. */
    std::unique_ptr<JuceCorvellLib::BasicParameterController> mModel;
    bool mSetting = false;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
