#pragma once

#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBar.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

class PresetBrowserController;
class IActiveFiltersView;

/** The browser's search bar: after a typing pause it shows the suggestion popup
    ("SearchResultDialog", declared once in the view) under itself; choosing a suggestion turns
    it into an active filter and clears the text; Return loads the first preset of the list.
    The arrow keys move the focus between the text, the suggestions and the active filters.
    @code
    <smartsearchbarpresetbrowser title="Preset Search" w="300" h="32" empty-text="Search"/>
    <search-result-dialog title="SearchResultDialog" ...>  <!-- zones and result areas --> </search-result-dialog>
    @endcode
    Needs the preset manager's browser controller when it is created. Message thread only. */
class SmartSearchBarPresetBrowser : public SmartSearchBar
{
public:
    /** The name under which the popup is looked up. */
    static constexpr const char* kDialogName = "SearchResultDialog";

    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet"
        without a controller. */
    SmartSearchBarPresetBrowser(const std::string& name, const TextBoxAttributes& attributes,
                                std::int32_t refreshDelay, PresetBrowserController* controller,
                                juce::Component* topComponent);
    ~SmartSearchBarPresetBrowser() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const DeclarativeUI::ComponentCreation& creation);

    /** Applies the suggestion at `index` of the popup; false for no such suggestion. */
    bool ApplyResult(std::int64_t index);
    /** "Currently ..." with the names the active-filter strip shows. */
    std::string GetActiveFiltersText() const;

    PresetBrowserController* GetController() const noexcept { return mController; }
    SearchResultDialog* GetDialog() const noexcept { return mDialog.getComponent(); }
    /** The strip the controller's active filters are shown in; null until the view binds it. */
    IActiveFiltersView* GetActiveFiltersView() const;

    // --- SmartSearchBar ---
    void RefreshSuggestions() override;
    void ValidateSearch() override;

    // --- TextBox / SmartComponent ---
    void mouseDown(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;
    using SmartSearchBar::keyPressed;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void ClickedOutside() override;
    void UpdateAccessibleTitle() override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void NotifyTextEdited() override;
    bool CreateSignal(const std::string& name) override;

private:
    bool ApplyResultComponent(std::size_t index);
    /** Moves the focus into the active-filter strip (its last entry for `last`), or says that
        there is none. */
    void FocusActiveFilters(bool last);
    void EmitFilterValidated();
    void SelectFirstResultRow();
    void Announce(const std::string& text);
    void ShowResultsForText();

    PresetBrowserController* mController = nullptr;
    juce::Component* mTopComponent = nullptr;
    /** Escape closed the suggestions: refreshes leave them closed until the user types again. */
    bool mSuggestionsDismissed = false;
    // The view owns the popup; either may go first when the view is torn down.
    juce::Component::SafePointer<SearchResultDialog> mDialog;
    std::unique_ptr<boost::signals2::signal<void()>> mFilterValidatedVoid;
    std::unique_ptr<boost::signals2::signal<void(int)>> mFilterValidated;
    std::unique_ptr<boost::signals2::signal<void()>> mDeleteKeyPressed;
};

} // namespace Corvell::JuceCorvellLib
