#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/debug/WidgetEditorPanels.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Debug
{

class WidgetPreviewer;
class WidgetTemplateComponent;

/** One tile of the catalogue: a group (a subfolder) or one template file of it. */
struct WidgetTemplateEntry
{
    enum class Kind
    {
        kGroup,
        kTemplate
    };

    Kind mKind = Kind::kTemplate;
    std::uint32_t mFolder = 0; ///< the subfolder, from 1 in scan order
    std::string mName;
    std::string mXml;          ///< a group's is that of its first template
    std::vector<std::string> mStyles;
    std::unique_ptr<WidgetTemplateComponent> mTile;
};

/** Reads one template file: the widget text through the ">" of the first ">,", then one style
    text per further piece. A missing or empty file gives an empty widget text. */
void ReadTemplateFile(const std::string& path, std::string& widgetXml, std::vector<std::string>& styleXmls);
/** The split of ReadTemplateFile over a text in memory. */
void SplitTemplateText(const std::string& text, std::string& widgetXml, std::vector<std::string>& styleXmls);

/** The templates of the widget editor: every subfolder of the template folder is a group, every
    ".xml" file of it a template. Groups come first, then the templates of each group in file
    name order; mCounts[0] counts the groups, mCounts[k] the templates of subfolder k. */
class WidgetTemplateCatalogue
{
public:
    /** The resources' "gui_xml/widgetEditorTemplatesGenerated/". */
    static std::string GetTemplateFolder();

    /** Scans `folder` (subfolders in name order, so the catalogue reads the same everywhere). */
    void LoadFromFolder(const std::string& folder = GetTemplateFolder());

    /** The first entry of group k's templates (0: the groups). */
    std::size_t GetOffset(std::uint32_t groupIndex) const;
    std::uint32_t GetCount(std::uint32_t groupIndex) const;

    std::vector<WidgetTemplateEntry> mEntries;
    std::vector<std::uint32_t> mCounts;
};

/** A catalogue tile: the entry's name over a live preview of its widget; brighter under the
    mouse. */
class WidgetTemplateComponent : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr std::uint32_t kNormalBackgroundColour = 0x553C3A45;
    static constexpr std::uint32_t kNormalGradientColour = 0x22FFFFFF;
    static constexpr std::uint32_t kNormalBorderColour = 0x33CCCCCC;

    explicit WidgetTemplateComponent(WidgetTemplateEntry& entry);
    ~WidgetTemplateComponent() override;

    void CreateChildren();
    void InitLook(IPresetManager* presetManager);
    void LayoutChildren();

    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    const WidgetTemplateEntry& GetEntry() const noexcept { return mEntry; }
    DeclarativeUI::SmartComponent* GetTitle() const noexcept { return mTitleComponent.get(); }
    DeclarativeUI::SmartComponent* GetPreview() const noexcept { return mPreviewComponent.get(); }

    /** 255 − (255 − c) / 1.4 for each of red, green and blue, truncated; alpha kept. */
    static juce::Colour Brighten(juce::Colour colour);

private:
    void ApplyColours(juce::Colour background, juce::Colour gradient, juce::Colour border);

    WidgetTemplateEntry& mEntry;
    std::unique_ptr<DeclarativeUI::SmartComponent> mTitleComponent;
    std::unique_ptr<DeclarativeUI::SmartComponent> mPreviewComponent;
    std::unique_ptr<WidgetPreviewer> mPreviewer;
};

/** The catalogue panel of the widget editor: group tiles, then a group's templates eight per
    page; a template tile opens the template in the advanced panel. */
class WidgetEditorCatalogPanel : public WidgetEditorPanel
{
public:
    using WidgetEditorPanel::WidgetEditorPanel;
    ~WidgetEditorCatalogPanel() override;

    void Init() override;
    void Show(bool shown) override;
    void BuildCatalogue();
    void UpdatePage();
    static void DetachTile(WidgetTemplateComponent* tile);
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    const WidgetTemplateCatalogue* GetCatalogue() const noexcept { return mCatalogue.get(); }
    DeclarativeUI::SmartComponent* GetTemplatesContainer() const noexcept { return mTemplatesContainer; }

    std::uint32_t mGroupIndex = 0;
    std::uint32_t mPageIndex = 0;
    std::uint32_t mPageCount = 0;
    std::uint32_t mColumnCount = 4;
    std::uint32_t mTilesPerPage = 8;
    std::uint32_t mTileMargin = 20;
    std::uint32_t mTileCount = 0;

private:
    std::unique_ptr<WidgetTemplateCatalogue> mCatalogue;
    DeclarativeUI::SmartComponent* mTemplatesContainer = nullptr;
    Button* mPreviousButton = nullptr;
    Button* mNextButton = nullptr;
    Button* mBackButton = nullptr;
};

} // namespace Corvell::JuceCorvellLib::Debug
