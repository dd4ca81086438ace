/*
 * Supplies the product's own parts to the shell's controller through overrides: the parameter
 * action, the editor builder and the preset converter. The constructor sets the web page before
 * any of them can be asked for.
 */
#include "talvor/src/controller/TalvorController.h"

#include "jucecorvelllib/src/DeclarativeUI/ProductResourcesPage.h"
#include "talvor/src/controller/TalvorConstants.h"
#include "talvor/src/gui/TalvorUIBuilder.h"

namespace Corvell::Talvor
{

TalvorController::TalvorController()
{
    JuceCorvellLib::DeclarativeUI::SetProductWebPage(kProductPagesAddress, kProductWebName);
}

std::unique_ptr<WrapperLib::IParamAction> TalvorController::CreateProductAction(const WrapperLib::ActionCreatorContext& context)
{
    // A missing attribute makes Create throw, and the exception passes through to the caller,
    // unlike an unknown tag, which yields null.
    if (context.mTag == "natural_release_link_converter")
        return NaturalReleaseLinkConverter::Create(context, *this);
    return nullptr;
}

std::unique_ptr<WrapperLib::JucedUIBuilder> TalvorController::CreateUIBuilder(
    int32_t slot, const std::string&, JuceCorvellLib::DeclarativeUI::SmartComponent* root)
{
    return std::make_unique<TalvorUIBuilder>(MakeUIBuilderContext(static_cast<uint32_t>(slot)), root, slot);
}

const WrapperLib::VersionnedPresetConverter* TalvorController::GetPresetConverter() const noexcept
{
    // Points to a function-local static, so the caller must not delete it.
    return &TalvorPresetConverter::GetInstance();
}

} // namespace Corvell::Talvor
