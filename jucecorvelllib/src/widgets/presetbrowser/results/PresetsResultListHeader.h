#pragma once

#include "jucecorvelllib/src/PresetBrowser/ResultsHeaderView.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultListHeader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;

/** The header above the preset result list: column titles and sort buttons, the results
    text, and the liked-first and featured-first toggle buttons (children named after the
    header + " Favorites Button" / " Featured Button"; " Random" optional). Message thread only. */
class PresetsResultListHeader : public ResultListHeader
{
public:
    class IListener : public ResultListHeader::IListener
    {
    public:
        virtual void OnLikedFirstToggled(bool on, bool requery) = 0;
        virtual void OnFeaturedFirstToggled(bool on, bool requery) = 0;
    };

    PresetsResultListHeader(const std::string& componentName, const ResultListAttributes& attributes);
    ~PresetsResultListHeader() override;

    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    bool CreateSignal(const std::string& name) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    /** "<n> preset(s)" and, with more than one selected, " ( <k> selected )"; also emits the
        "Show results (<n>)" text. */
    void SetResultsText(int selected, int total);
    static std::string ResultsText(int selected, int total);
    static std::string ShowResultsText(int total);
    /** Two columns (name, type) or three (name, type, designer or bank). */
    void SetColumns(bool twoColumns);
    /** Back to the first choices, no sort toggles, column 0 sorted. */
    void ResetSort();
    /** The third column offers the designer only (for the sibling multi-instrument product). */
    void SetDesignerOnly(bool designerOnly) noexcept { mDesignerOnly = designerOnly; }

    void SetFeaturedIconOffset(int offset) noexcept { mFeaturedIconOffset = offset; }
    int GetFeaturedIconOffset() const noexcept { return mFeaturedIconOffset; }
    bool IsTwoColumns() const noexcept { return mTwoColumns; }
    const std::string& GetResultsText() const noexcept { return mResultsText; }
    Button* GetFavoritesButton() const noexcept { return mFavoritesButton; }
    Button* GetFeaturedButton() const noexcept { return mFeaturedButton; }
    Button* GetRandomButton() const noexcept { return mRandomButton; }

protected:
    void PlaceButtons();

    bool mTwoColumns = false;
    bool mDesignerOnly = false;
    int mFeaturedIconOffset = 40;
    Button* mFavoritesButton = nullptr;
    Button* mFeaturedButton = nullptr;
    Button* mRandomButton = nullptr;
    std::string mResultsText;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mNumSelectedText;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mNumSelectedShowResultsText;
};

/** The header the GUI XML creates ("presetbrowserresultlistheader"); the browser controller
    drives it as the browser view's results header. */
class PresetBrowserResultListHeader : public PresetsResultListHeader, public IResultsHeaderView
{
public:
    using PresetsResultListHeader::PresetsResultListHeader;

    /** `presetManager` (may be null) tells whether the product is the sibling multi-instrument
        product, whose third column offers "DESIGNER" only. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared,
                                                                 const IPresetManager* presetManager);

    // IResultsHeaderView
    std::size_t GetColumnCount() const override;
    std::vector<std::string> GetColumnChoices(std::size_t column) const override;
    void SetColumnChoice(std::size_t column, std::size_t choice) override;
    void SetColumnText(std::size_t column, const std::string& text) override;
    void SetFavoritesToggle(bool on) override;
    void SetFeaturedToggle(bool on) override;
    void Relayout() override;
};

} // namespace Corvell::JuceCorvellLib
