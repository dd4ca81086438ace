#pragma once

/** The product's controller: the shell's BaseController with the product's own parameter
    action. The plug-in factory creates it through CreateControllerInstance.
    @code
    Steinberg::FUnknown* controller = CreateControllerInstance(nullptr);   // one reference
    @endcode
*/

#include "talvor/src/controller/NaturalReleaseLinkConverter.h"
#include "talvor/src/controller/TalvorPresetConverter.h"
#include "wrapperlib/src/VST3/BaseController.h"

namespace Corvell::Talvor
{

class TalvorController : public WrapperLib::BaseController
{
public:
    /** Names the product's web page, which the editor's "Reinstall" opens. */
    TalvorController();
    ~TalvorController() override = default;

    /** Knows "natural_release_link_converter" (exact tag); null for any other. */
    std::unique_ptr<WrapperLib::IParamAction> CreateProductAction(const WrapperLib::ActionCreatorContext& context) override;

    /** The product's TalvorUIBuilder. */
    std::unique_ptr<WrapperLib::JucedUIBuilder> CreateUIBuilder(int32_t slot, const std::string& name,
                                                                JuceCorvellLib::DeclarativeUI::SmartComponent* root) override;

    /** The process-wide TalvorPresetConverter. */
    const WrapperLib::VersionnedPresetConverter* GetPresetConverter() const noexcept override;
};

} // namespace Corvell::Talvor
