/*
 * Scans a folder tree of widget templates into one flat list and shows that list as pages of live
 * preview tiles. LoadFromFolder() fills mEntries and mCounts together: group entries first, then
 * the templates of group 1, group 2 and so on, so GetOffset() and GetCount() can address a group
 * by index. The panel makes one tile per entry after the scan, and UpdatePage() hands the current
 * page's tiles to the container. A click changes the group or page index, or opens a template in
 * the advanced panel. The catalogue owns the tiles throughout, so they are detached before it is
 * replaced or destroyed.
 */
#include "jucecorvelllib/src/debug/WidgetTemplateCatalogue.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/debug/WidgetEditor.h"
#include "jucecorvelllib/src/debug/WidgetPreviewer.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/graphics/TextDrawable.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>

namespace Corvell::JuceCorvellLib::Debug
{

namespace fs = std::filesystem;

void ReadTemplateFile(const std::string& path, std::string& widgetXml, std::vector<std::string>& styleXmls)
{
    SplitTemplateText(xml_tools::ReadFileToString(path), widgetXml, styleXmls);
}

// Cuts at each ">,", keeping the ">" and dropping the comma: "<a/>,<b/>,<c/>" gives the widget
// "<a/>" and the styles "<b/>" and "<c/>". A text without the separator is all widget. Both
// outputs are cleared first, so nothing remains from an earlier call.
void SplitTemplateText(const std::string& text, std::string& widgetXml, std::vector<std::string>& styleXmls)
{
    widgetXml.clear();
    styleXmls.clear();
    if (text.empty())
        return;
    std::size_t end = text.find(">,");
    if (end == std::string::npos)
    {
        widgetXml = text;
        return;
    }
    widgetXml = text.substr(0, end + 1);
    while (end != std::string::npos)
    {
        // Searching for the next "<" skips blanks and line breaks after the comma. A trailing ">,"
        // with no element behind it ends the loop without adding an empty style.
        const std::size_t start = text.find('<', end + 2);
        if (start == std::string::npos)
            break;
        end = text.find(">,", start);
        styleXmls.push_back(end == std::string::npos ? text.substr(start) : text.substr(start, end + 1 - start));
    }
}

// Without a resources folder the result is empty, which LoadFromFolder() takes as nothing to scan,
// instead of searching a path relative to the working directory. The subfolder is appended without
// a separator, so the resources path has to end with one.
std::string WidgetTemplateCatalogue::GetTemplateFolder()
{
    const std::string resources = Resources::GetInstance()->GetResourcesFolder();
    return resources.empty() ? std::string() : resources + "gui_xml/widgetEditorTemplatesGenerated/";
}

// Sums the counts before the group. With mCounts {2, 3, 1} the group tiles start at 0, the
// templates of group 1 at 2 and those of group 2 at 5. An index past the end is clamped and gives
// the total, 6, which LoadFromFolder() uses as the append position for the last group.
std::size_t WidgetTemplateCatalogue::GetOffset(std::uint32_t groupIndex) const
{
    const std::size_t last = std::min<std::size_t>(groupIndex, mCounts.size());
    return std::accumulate(mCounts.begin(), mCounts.begin() + static_cast<std::ptrdiff_t>(last), std::size_t { 0 });
}

std::uint32_t WidgetTemplateCatalogue::GetCount(std::uint32_t groupIndex) const
{
    return groupIndex < mCounts.size() ? mCounts[groupIndex] : 0;
}

// Rebuilds the list from nothing. Clearing mEntries destroys the tiles they own, so tiles that sit
// in a container must be detached before this is called on a catalogue in use.
void WidgetTemplateCatalogue::LoadFromFolder(const std::string& folder)
{
    mEntries.clear();
    // Slot 0 is the number of group tiles and must exist before the first group is read, as it is
    // incremented below.
    mCounts.assign(1, 0);
    if (folder.empty())
        return;
    // The error_code overloads report a missing or unreadable folder through the loop condition
    // instead of throwing, so such a folder just yields no entries.
    std::error_code error;
    std::vector<fs::path> groups;
    for (fs::directory_iterator it(Utf8ToPath(folder), error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error))
            groups.push_back(it->path());
    // Directory iteration has no specified order, and the position after sorting becomes the
    // group's number.
    std::sort(groups.begin(), groups.end());
    for (std::size_t k = 1; k <= groups.size(); ++k)
    {
        const fs::path& group = groups[k - 1];
        // The slot is added even if the folder turns out to hold no usable template. That keeps
        // mCounts[k] matched to subfolder k; such a folder has count 0 and gets no group tile.
        mCounts.push_back(0);
        std::set<std::string> files;
        for (fs::directory_iterator it(group, error), end; !error && it != end; it.increment(error))
        {
            const std::string name = it->path().filename().string();
            // Only the text after the last dot counts and the comparison is case-sensitive:
            // "a.b.xml" is taken, "a.XML" is not.
            const std::size_t dot = name.rfind('.');
            if (it->is_regular_file(error) && dot != std::string::npos && name.substr(dot + 1) == "xml")
                files.insert(name);
        }
        for (const std::string& file : files)
        {
            WidgetTemplateEntry entry;
            entry.mFolder = static_cast<std::uint32_t>(k);
            // Drops the four characters of ".xml". A file called just ".xml" keeps its full name,
            // so that the title is not empty.
            entry.mName = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
            ReadTemplateFile(ToGenericPath(group / file), entry.mXml, entry.mStyles);
            if (entry.mXml.empty())
                continue;
            // The first usable template of a folder also creates its group entry, which borrows
            // that template's widget and styles as its preview. The entry goes behind the earlier
            // groups, at index mCounts[0], and shifts all templates back by one.
            if (mCounts[k] == 0)
            {
                WidgetTemplateEntry groupEntry;
                groupEntry.mKind = WidgetTemplateEntry::Kind::kGroup;
                groupEntry.mFolder = entry.mFolder;
                groupEntry.mName = group.filename().string();
                groupEntry.mXml = entry.mXml;
                groupEntry.mStyles = entry.mStyles;
                mEntries.insert(mEntries.begin() + static_cast<std::ptrdiff_t>(mCounts[0]), std::move(groupEntry));
                ++mCounts[0];
            }
            // GetOffset(k + 1) is the end of group k's templates. It must be read after mCounts[0]
            // was raised and before mCounts[k] is: for the very first template the counts are {1,
            // 0}, which gives index 1, right behind the group entry.
            mEntries.insert(mEntries.begin() + static_cast<std::ptrdiff_t>(GetOffset(static_cast<std::uint32_t>(k + 1))),
                            std::move(entry));
            ++mCounts[k];
        }
    }
}

// Keeps a reference to the entry, not a copy, so the entry must neither move nor die while the
// tile lives. The tile listens to itself to get its own mouse enter and exit events.
WidgetTemplateComponent::WidgetTemplateComponent(WidgetTemplateEntry& entry)
    : SmartComponent("Widget Template Component"), ISmartComponentListener("Widget Template Component Listener"),
      mEntry(entry)
{
    AddListener(this);
}

WidgetTemplateComponent::~WidgetTemplateComponent()
{
    RemoveListener(this);
    // The previewer was given a raw pointer to the preview component, so it goes first; the
    // children are then taken out of the component tree before they are deleted.
    mPreviewer.reset();
    for (auto* child : { mTitleComponent.get(), mPreviewComponent.get() })
        if (child != nullptr)
            removeChildComponent(child);
    mPreviewComponent.reset();
    mTitleComponent.reset();
}

void WidgetTemplateComponent::ApplyColours(juce::Colour background, juce::Colour gradient, juce::Colour border)
{
    GetBackground().SetColour(background);
    Gradient& fill = GetBackground().GetGradientForWrite();
    // Assigning the whole list leaves exactly one stop, at the far end, so repeated hovering does
    // not pile up stops. The direction set in CreateChildren() is untouched.
    fill.stops = { Gradient::ColourStop { 1.0f, gradient } };
    GetBorderPart().SetColour(border);
    repaint();
}

// First of three setup steps: CreateChildren(), InitLook(), LayoutChildren(). The later two return
// without doing anything if the parts they need are missing.
void WidgetTemplateComponent::CreateChildren()
{
    mTitleComponent = std::make_unique<SmartComponent>("Widget Template Title Component");
    mPreviewComponent = std::make_unique<SmartComponent>("Widget Template Preview Component");
    GetBackground().SetUseGradient(true);
    Gradient& fill = GetBackground().GetGradientForWrite();
    // The gradient runs from top to bottom, from y 0 to y 1 with x fixed.
    fill.x0 = 0.0f;
    fill.y0 = 0.0f;
    fill.x1 = 0.0f;
    fill.y1 = 1.0f;
    fill.mirror = false;
    ApplyColours(juce::Colour(kNormalBackgroundColour), juce::Colour(kNormalGradientColour),
                 juce::Colour(kNormalBorderColour));
    SetBorder(true);
    GetBorderPart().SetThickness(1.5f);
    SetRoundedCornersSize(2.0f);
    addAndMakeVisible(*mTitleComponent);
    addAndMakeVisible(*mPreviewComponent);
}

void WidgetTemplateComponent::InitLook(IPresetManager* presetManager)
{
    if (mTitleComponent == nullptr)
        return;
    // The preview and the title, including anything built inside them, let the mouse through, so
    // that hovering and clicking reach the tile itself.
    mPreviewComponent->setInterceptsMouseClicks(false, false);
    mPreviewer = std::make_unique<WidgetPreviewer>(presetManager, mPreviewComponent.get());
    TextDrawable& title = mTitleComponent->GetTextPart();
    title.SetColour(juce::Colour(0xFFAAAAAA));
    try
    {
        if (const auto font = AFont::GetInstance()->FindFont("BarlowCondensed-Medium.ttf"))
            title.SetFont(*font);
        else
            CLog::Log("gui", kLogWarning, "Template title font: BarlowCondensed-Medium.ttf not found");
    }
    catch (const CException& error)
    {
        // The resources may ship no fonts: the title keeps the default face.
        CLog::Log("gui", kLogWarning, "Template title font: ", error.what());
    }
    title.SetCaseOption(TextDrawable::kUpperCase);
    title.SetFontSize(16.0f);
    mTitleComponent->setInterceptsMouseClicks(false, false);
}

// Rebuilds the preview from the entry and places both children from the tile's current size, so
// the bounds must be set before the call. For a 210 by 210 tile the preview is 140 wide and high
// at (35, 46), and the title is 120 by 50 at (45, 0).
void WidgetTemplateComponent::LayoutChildren()
{
    if (mTitleComponent == nullptr || mPreviewer == nullptr)
        return;
    mPreviewer->ShowPreview(mEntry.mXml, mEntry.mStyles, {});
    const int width = getWidth();
    const int height = getHeight();
    const int side = (2 * width) / 3;
    mTitleComponent->SetText(mEntry.mName);
    mPreviewComponent->setBounds(width / 2 - side / 2, (5 * height) / 9 - side / 2, side, side);
    mTitleComponent->setBounds(width / 2 - 60, 0, 120, 50);
    mTitleComponent->repaint();
    mPreviewComponent->repaint();
    repaint();
}

// Moves each channel part of the way to white: 60 becomes 255 - 195 * 0.714 = 115.7, stored as
// 115, while 255 stays 255.
juce::Colour WidgetTemplateComponent::Brighten(juce::Colour colour)
{
    const auto lift = [](std::uint8_t c) {
        return static_cast<std::uint8_t>(255.0f - static_cast<float>(255 - c) * 0.71428573f);
    };
    return juce::Colour(lift(colour.getRed()), lift(colour.getGreen()), lift(colour.getBlue()), colour.getAlpha());
}

void WidgetTemplateComponent::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
    // Brightens the constants, not the colours now shown, so two enter events in a row give the
    // same result as one.
    ApplyColours(Brighten(juce::Colour(kNormalBackgroundColour)), Brighten(juce::Colour(kNormalGradientColour)),
                 Brighten(juce::Colour(kNormalBorderColour)));
}

void WidgetTemplateComponent::onSmartComponentMouseExit(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
    ApplyColours(juce::Colour(kNormalBackgroundColour), juce::Colour(kNormalGradientColour),
                 juce::Colour(kNormalBorderColour));
}

// Undoes both links UpdatePage() makes: the container's ownership and the parent link. The second
// step catches a tile that still has a parent, for instance one that is not a SmartComponent. The
// tile is used after RemoveChild(), so the code relies on that call leaving it alive.
void WidgetEditorCatalogPanel::DetachTile(WidgetTemplateComponent* tile)
{
    if (tile == nullptr)
        return;
    if (auto* parent = dynamic_cast<DeclarativeUI::SmartComponent*>(tile->getParentComponent()))
        parent->RemoveChild(tile);
    if (tile->getParentComponent() != nullptr)
        tile->getParentComponent()->removeChildComponent(tile);
}

WidgetEditorCatalogPanel::~WidgetEditorCatalogPanel()
{
    // The buttons are null if Init() never ran.
    for (Button* button : { mPreviousButton, mNextButton, mBackButton })
        if (button != nullptr)
            button->RemoveListener(this);
    // Tiles on the current page are registered as owned by the container as well as by the
    // catalogue. Without detaching them here, both would delete them.
    if (mCatalogue != nullptr)
        for (WidgetTemplateEntry& entry : mCatalogue->mEntries)
            DetachTile(entry.mTile.get());
}

void WidgetEditorCatalogPanel::Init()
{
    WidgetEditorPanel::Init();
    mPreviousButton = &FindGUIComponentAs<Button>("catalog-templates-previous-button");
    mNextButton = &FindGUIComponentAs<Button>("catalog-templates-next-button");
    mBackButton = &FindGUIComponentAs<Button>("catalog-templates-back-button");
    for (Button* button : { mPreviousButton, mNextButton, mBackButton })
        button->AddListener(this);
}

void WidgetEditorCatalogPanel::Show(bool shown)
{
    if (mSidePanel != nullptr)
        mSidePanel->CloseComponent();
    if (mPanelComponent == nullptr)
        return;
    if (!shown)
        return mPanelComponent->CloseComponent();
    mPanelComponent->OpenComponent();
    // The container pointer doubles as the "already built" mark. The first showing scans the
    // files; later ones only lay out the page again, so the group and page are kept and changed
    // files are not noticed.
    if (mTemplatesContainer != nullptr)
        UpdatePage();
    else
        BuildCatalogue();
}

void WidgetEditorCatalogPanel::BuildCatalogue()
{
    auto catalogue = std::make_unique<WidgetTemplateCatalogue>();
    catalogue->LoadFromFolder();
    // The old tiles must leave the container before the assignment below destroys them.
    if (mCatalogue != nullptr)
        for (WidgetTemplateEntry& entry : mCatalogue->mEntries)
            DetachTile(entry.mTile.get());
    mCatalogue = std::move(catalogue);
    mTemplatesContainer = mPanelComponent != nullptr ? mPanelComponent->FindChildComponent("catalog-templates", true) : nullptr;
    if (mTemplatesContainer == nullptr)
        ThrowNotFound("catalog-templates");
    // Tiles are made only once the scan is complete, because each one refers to its entry and
    // further insertions would move the entries.
    for (WidgetTemplateEntry& entry : mCatalogue->mEntries)
    {
        entry.mTile = std::make_unique<WidgetTemplateComponent>(entry);
        entry.mTile->CreateChildren();
        entry.mTile->InitLook(mPresetManager);
        entry.mTile->AddListener(this);
    }
    mGroupIndex = 0;
    UpdatePage();
}

// Lays out the page given by mGroupIndex and mPageIndex. Init() must have run, as the three
// buttons are used without a check.
void WidgetEditorCatalogPanel::UpdatePage()
{
    if (mCatalogue == nullptr || mTemplatesContainer == nullptr)
        return;
    mTileCount = mCatalogue->GetCount(mGroupIndex);
    // Rounds up: 10 tiles at 8 per page make 2 pages.
    mPageCount = (mTileCount + mTilesPerPage - 1) / mTilesPerPage;
    // Fewer tiles than columns get wider tiles. With 4 columns and a container 800 wide, a side is
    // 800 / 4 - 20 = 180. The arithmetic is signed because a narrow container can give a negative
    // side, which is raised to 0 further down.
    const std::uint32_t columns = std::min(mColumnCount, mTileCount);
    const int side = columns == 0 ? 0
                                  : mTemplatesContainer->getWidth() / static_cast<int>(columns)
            - static_cast<int>(mTileMargin);
    const bool lastPage = mPageCount == mPageIndex + 1;
    const std::size_t offset = mCatalogue->GetOffset(mGroupIndex);
    // For 10 templates starting at entry 3, page 0 covers entries 3 to 10 and page 1 covers 11 and
    // 12, where the end comes from the tile count instead of a full page.
    const std::size_t first = offset + static_cast<std::size_t>(mTilesPerPage) * mPageIndex;
    const std::size_t end = lastPage ? offset + mTileCount : first + mTilesPerPage;
    for (std::size_t i = 0; i < mCatalogue->mEntries.size(); ++i)
    {
        WidgetTemplateComponent& tile = *mCatalogue->mEntries[i].mTile;
        // Every tile is detached first, even one that stays on the page, so none is registered
        // with the container twice.
        tile.setVisible(false);
        DetachTile(&tile);
        if (i >= first && i < end)
        {
            tile.setBounds(0, 0, std::max(side, 0), std::max(side, 0));
            tile.LayoutChildren();
            tile.setVisible(true);
            mTemplatesContainer->addChildComponent(tile);
            // Registered so that the container's own layout places it; the catalogue keeps
            // ownership, and DetachTile takes it back before the tile or the container goes.
            mTemplatesContainer->AddOwnedChild(std::unique_ptr<DeclarativeUI::SmartComponent>(&tile));
        }
    }
    mPreviousButton->setVisible(mPageIndex > 0);
    mNextButton->setVisible(!lastPage);
    mBackButton->setVisible(mGroupIndex > 0);
    // Runs once all the page's tiles are added, so the container's layout sees the complete set.
    mTemplatesContainer->UpdateAfterChildrenLoading();
}

void WidgetEditorCatalogPanel::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr || mCatalogue == nullptr)
        return;
    if (component == mPreviousButton)
    {
        if (mPageIndex > 0)
            --mPageIndex;
    }
    else if (component == mNextButton)
    {
        if (mPageIndex < mPageCount)
            ++mPageIndex;
    }
    else if (component == mBackButton)
    {
        mPageIndex = 0;
        mGroupIndex = 0;
        mPageCount = 1;
    }
    else if (auto* tile = dynamic_cast<WidgetTemplateComponent*>(component))
    {
        const WidgetTemplateEntry& entry = tile->GetEntry();
        // Inside a group a tile is a template; on the top level it is a group, whose mFolder is
        // directly its index into mCounts. Opening a template leaves the group and page alone, so
        // the catalogue comes back at the same place.
        if (mGroupIndex > 0)
        {
            if (WidgetEditorAdvancedPanel* advanced = mWidgetEditor != nullptr ? mWidgetEditor->GetAdvancedPanel() : nullptr)
            {
                advanced->Show(true);
                Show(false);
                advanced->mComponentXml = entry.mXml;
                advanced->mStyleXmls = entry.mStyles;
                advanced->mStyleIndex = 0;
                advanced->ShowLoadedComponent();
                advanced->GetPreviewer().ShowPreview(entry.mXml, entry.mStyles, {});
            }
        }
        else
        {
            mPageIndex = 0;
            mGroupIndex = entry.mFolder;
        }
    }
    // This detaches the tile whose click is still being handled; the catalogue keeps it alive.
    UpdatePage();
}

} // namespace Corvell::JuceCorvellLib::Debug
