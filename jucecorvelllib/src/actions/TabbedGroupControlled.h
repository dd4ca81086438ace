#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/actions/TabbedGroup.h"

namespace Corvell::JuceCorvellLib
{

/** The tabbed group whose page is a discrete parameter: page i shows while the parameter's
    value index is i, a page button writes the parameter (one gesture), and the group follows
    every host change. One page: the parameter is off/on. Adds the slots
    "ActivateParameter"(int), "ActivateParameterIdx_<i>", "ResetParameter" and
    "RefreshParameter". */
class TabbedGroupControlled : public TabbedGroup, public DeclarativeUI::IViewControlled
{
public:
    TabbedGroupControlled(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                          std::int32_t paramId);
    ~TabbedGroupControlled() override;

    /** The attributes of the plain group, then "no-change-after-init". */
    void InitFromXML(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared) override;

    /** The parameter's value index: n × value, within [0, n − 1]; 0 without values. */
    std::int32_t GetParamIndex() const;
    /** Writes index i as one gesture. */
    void WriteParamIndex(std::int32_t index);

    /** The index is ignored: the parameter's page is shown again. */
    void SetPage(std::int32_t index, bool byClick) override;
    void ActivatePageButton(DeclarativeUI::SmartComponent* component) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** Announces the parameter's page ("SwitchVisible"). */
    void onAllGUILoaded() override;
    /** One page needs a two-value parameter; several pages need one value per page. */
    void CheckParameter() override;

    bool mNoChangeAfterInit = false;

protected:
    void WriteNormalized(float value);
    bool mInitialised = false;
};

} // namespace Corvell::JuceCorvellLib
