#pragma once

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** A builder over the basic parameter descriptors, for views built without a plug-in
    controller: the widget editor of the debug tools and the widget tests.
    @code
    BasicParametersDescriptors::GetInstance()->SetDescriptor(3, {.mName = "Volume"});
    SmartComponent root;
    BasicUIBuilder builder(&root);
    const auto built = TryBuildUI(builder, fixture);
    @endcode
    Parameter references are descriptor names ("Param not found: " + name is logged when
    none matches) or decimal ids. Bound widgets show the MIDI assignments of `midiManager`
    when one is given. */
class BasicUIBuilder : public UIBuilder
{
public:
    explicit BasicUIBuilder(SmartComponent* root, std::int32_t builderIndex = 0,
                            IMidiAssignmentManager* midiManager = nullptr);
    ~BasicUIBuilder() override;

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent* component,
                                                                    IViewControlled* view) override;
    /** Only controllers this builder made can be rebound; others are left as they are. */
    void RebindParameterController(IParameterController& controller, std::int32_t paramId,
                                   IViewControlled* view) override;
    std::int32_t ResolveParameter(const std::string& componentTitle, const std::string& reference,
                                  bool& found) override;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
