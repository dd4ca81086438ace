#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/actions/PanelActionSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Three envelope pages chosen by one discrete parameter (action "env_tabbed_group"). With
    "synced-param" (the default) a second, on/off parameter puts page 3, the synced form of
    page 2, in its place while on.
    @code
    <env_tabbed_group title="lfoPages">
      <multiple_params param="LfoShape"/><multiple_params param="LfoSync"/>
      <envelope component="LfoSine"/><envelope component="LfoSquare"/>
      <envelope component="LfoFree"/><envelope component="LfoFreeSynced"/>
    </env_tabbed_group>
    @endcode
    Pages that were not declared are skipped. GUI thread only. */
class EnvelopeTabbedGroup : public DeclarativeUI::IViewControlled, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr std::size_t kMaxPages = 4;

    /** Reads the parameters, "synced-param" (element, then its style) and the "envelope"
        children; pages past the fourth are ignored. */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** Throws unless `paramIds` holds two entries with `syncedParam`, one without. */
    EnvelopeTabbedGroup(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                        const std::vector<std::int32_t>& paramIds, bool syncedParam);
    ~EnvelopeTabbedGroup() override;

    /** Ignored once four pages are held. */
    void AddPage(DeclarativeUI::SmartComponent& page);

    void UpdateViewFromModel(std::int32_t paramId) override;
    void onAllGUILoaded() override;

    std::int32_t GetCurrentPage() const noexcept { return mCurrentPage; }
    bool IsSynced() const noexcept { return mSynced; }

private:
    void OpenOrClosePage(std::size_t page, bool open) const;
    void ClosePage(std::size_t page) const;

    std::vector<std::int32_t> mParamIds;
    std::vector<PanelPointer> mPages;
    std::int32_t mCurrentPage = 0;
    bool mSynced = false;
    bool mSyncedParam = true;
};

} // namespace Corvell::JuceCorvellLib
