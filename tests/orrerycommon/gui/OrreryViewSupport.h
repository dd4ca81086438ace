#pragma once

#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "orrerycommon/src/gui/IFXScreen.h"

#include <string>

namespace KeystrandTest
{

/** The test builder that hands what it does not know to the effect-screen factory, as the
    product's builder does. */
class OrreryBuilder : public ActionsBuilder
{
public:
    using ActionsBuilder::ActionsBuilder;

    std::unique_ptr<SmartComponent> CreateProductComponent(const Corvell::JuceCorvellLib::XmlNode& element,
                                                           const std::string& title, bool& buildChildren) override
    {
        if (auto screen = Corvell::JuceCorvellLib::OrreryCommon::IFXScreen::CreateScreen(element, title, GetShared()))
            return screen;
        return ActionsBuilder::CreateProductComponent(element, title, buildChildren);
    }
};

/** Parameters with mappings (FeatureParameterModel) under the effect screens' builder. */
using OrreryView = BasicActionsView<FeatureParameterModel, OrreryBuilder>;

} // namespace KeystrandTest
