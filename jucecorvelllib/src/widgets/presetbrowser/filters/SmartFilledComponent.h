#pragma once

#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class SmartFilledController;

/** A filter list whose names, selection and matching state live in a filter controller of the
    browser model. The browser controller binds it by component name; until then it behaves as
    the plain list.
    @code
    <smartfilledcomponent title="Grid Types Filter" item-h="30" elem-by-row="3" padding="5"/>
    @endcode
    Message thread only. */
class SmartFilledComponent : public SimpleFilledComponent
{
public:
    SmartFilledComponent(const std::string& name, const FilterListSettings& settings);
    ~SmartFilledComponent() override;

    /** The creator of "smartfilledcomponent". */
    static std::unique_ptr<SmartFilledComponent> Create(const XmlNode& node, const std::string& name,
                                                        DeclarativeUI::SShared& shared);

    SmartFilledController* GetController() const noexcept { return mController; }
    /** After a click the result list takes the keyboard focus. */
    void SetFocusToResults(bool focus) noexcept { mFocusToResults = focus; }
    bool GetFocusToResults() const noexcept { return mFocusToResults; }

    // --- FilterListView ---
    void SetFilterController(SmartFilledController* controller) override;

    // --- SimpleFilledComponent ---
    std::vector<std::string> GetSelectedNames() const override;
    std::vector<std::string> GetNames() const override;
    bool IsMatching(const std::string& name) const override;
    bool IsSelected(const std::string& name) const override;
    void ClearSelection(bool refilter) override;
    void AddName(const std::string& name) override;
    void AddOrRemoveName(bool added, const std::string& name, bool addToSelection, bool notify) override;
    void AddNames(const std::vector<std::string>& names, bool addToSelection, bool notify) override;
    juce::Colour GetEntryFillColour(std::int32_t index, bool selected) const override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

protected:
    SmartFilledController* mController = nullptr;
    bool mFocusToResults = false;

private:
    /** Asks the controller for the preview of the clicked entry. */
    void ShowPreview(DeclarativeUI::SmartComponent& clicked);
    /** The browser panel's result list takes the keyboard focus. */
    void FocusResults();
};

} // namespace Corvell::JuceCorvellLib
