#include "talvor/src/controller/TalvorController.h"

namespace Corvell::Talvor
{

std::unique_ptr<WrapperLib::IParamAction> TalvorController::CreateProductAction(const WrapperLib::ActionCreatorContext& context)
{
    if (context.mTag == "natural_release_link_converter")
        return NaturalReleaseLinkConverter::Create(context, *this);
    return nullptr;
}

const WrapperLib::VersionnedPresetConverter* TalvorController::GetPresetConverter() const noexcept
{
    return &TalvorPresetConverter::GetInstance();
}

} // namespace Corvell::Talvor
