/*
 * Shows the store's packs as tiles and keeps each tile's texts, buttons and progress ring in line
 * with the store. UpdateAfterChildrenLoading finds and hides the template children,
 * PlaceEntryExtras copies them into a tile at its first layout, and PaintEntry fills the tile from
 * the pack's record. Later news from the store arrives by pack name through ShowPackState,
 * ShowPackProgress and RefreshPackButtons, which find the tile by its text. Children are found by
 * name, the tile's name plus a role suffix, so creation and lookup must use the same suffixes.
 * Typed filter text becomes a query on the bound controller.
 */
#include "jucecorvelllib/src/Tonebazaar/views/PurchasablePacksFilter.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"
#include "jucecorvelllib/src/Tonebazaar/PackStateTexts.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/DrawableImage.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/meters/CircularStatusBar.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{
// Suffixes added to a tile's name to name its children; the leading space is part of them. A tile
// called "T" has a child "T action", and callers of FindTileChild pass the role with its space.
constexpr const char* kActionRole = " action";
constexpr const char* kDownloadRole = " download";
constexpr const char* kDownloadedRole = " downloaded";
constexpr const char* kProgressRole = " progress";

// Suffixes added to the list's own name: a list titled "Sound Banks List" looks for "Sound Banks
// List Action Template".
constexpr const char* kActionTemplate = " Action Template";
constexpr const char* kDownloadTemplate = " Download Template";
constexpr const char* kDownloadedTemplate = " Downloaded Template";
constexpr const char* kProgressTemplate = " Status Bar Template";

// Both are white in ARGB order and differ in alpha alone, so the play drawable is opaque under the
// mouse and invisible otherwise.
constexpr std::uint32_t kPlayHovered = 0xFFFFFFFFu;
constexpr std::uint32_t kPlayIdle = 0x00FFFFFFu;

// The first drawable with the name decides: if it is not an ADrawable the result is null, and
// later ones are not tried.
ADrawable* FindDrawable(const SmartComponent& tile, const char* name)
{
    for (const auto& drawable : tile.GetExtraDrawables())
        if (drawable != nullptr && drawable->GetName() == name)
            return dynamic_cast<ADrawable*>(drawable.get());
    return nullptr;
}

bool FileExists(const std::string& path)
{
    // The path's bytes are read as UTF-8, whatever narrow encoding the platform uses. The
    // error_code makes a missing or unreadable file count as false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}
} // namespace

PurchasablePacksFilter::PurchasablePacksFilter(const std::string& name, const FilterListSettings& settings,
                                               TonebazaarController& store, const TileAttributes& attributes)
    : SmartFilledComponent(name, settings), mStore(store), mAttributes(attributes)
{
    // The slot's function captures this, so it must not be called once the list is gone; the
    // destructor sees to that.
    RegisterSlot<void(const std::string&)>("FilterBanks",
                                           std::function<void(const std::string&)>(
                                               [this](const std::string& text) { FilterBanks(text); }));
}

PurchasablePacksFilter::~PurchasablePacksFilter()
{
    // Ends the slots while the derived members still exist, since "FilterBanks" calls into this
    // class.
    EndSlotLifetime();
}

std::unique_ptr<SmartComponent> PurchasablePacksFilter::Create(const DeclarativeUI::ComponentCreation& creation)
{
    // A missing manager and a controller of another type both leave store null and end in the
    // exception. The list keeps a reference to the store, so the store has to outlive it.
    IPresetManager* presets = creation.mBuilder.GetPresetManager();
    auto* store = presets != nullptr ? dynamic_cast<TonebazaarController*>(presets->FindPresetBrowserController())
                                     : nullptr;
    if (store == nullptr)
        CORVELL_THROW(kNoController);

    const XmlNode& node = creation.mElement;
    FilterListSettings settings;
    InitFromXml(settings, node, creation.mShared);
    // The attributes below are looked up with both the element and its predefined style. Without a
    // "notification-color" the colour stays fully transparent, so the new mark does not show even
    // on new packs.
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(creation.mShared, &node);
    TileAttributes attributes;
    if (const XmlAttribute* colour = FindAttributeNode("notification-color", &node, style))
        attributes.notificationColour = juce::Colour(AColour::ColourFromAttribute(colour, creation.mShared));
    attributes.countInBaselineColour = GetBoolAttributeOrDefault("preset-count-color-as-baseline", &node, style,
                                                                 false, creation.mShared.mNumericConstants);
    return std::make_unique<PurchasablePacksFilter>(creation.mTitle, settings, *store, attributes);
}

//==============================================================================
// Templates and tile children

void PurchasablePacksFilter::UpdateAfterChildrenLoading()
{
    SmartFilledComponent::UpdateAfterChildrenLoading();
    // The colour comes from the list's own baseline decoration and is used for the baseline text
    // of unselected tiles. Without such a decoration mBaselineColour keeps its transparent
    // default.
    for (const auto& decoration : mDecorations)
        if (decoration != nullptr && decoration->GetName() == kBaselineDrawable)
            if (auto* baseline = dynamic_cast<ADrawable*>(decoration.get()))
                mBaselineColour = baseline->GetTextPart().GetColour();

    const std::string list = getName().toStdString();
    // A template that is absent or of the wrong type stays null, and tiles then go without that
    // child.
    mActionTemplate = dynamic_cast<Button*>(FindChildComponent(list + kActionTemplate, true));
    mDownloadTemplate = dynamic_cast<Button*>(FindChildComponent(list + kDownloadTemplate, true));
    mDownloadedTemplate = FindChildComponent(list + kDownloadedTemplate, true);
    mProgressTemplate = dynamic_cast<CircularStatusBar*>(FindChildComponent(list + kProgressTemplate, true));
    // Templates serve as models for the copies and are not shown themselves. They must stay alive,
    // because AddTileChild reads their attributes and bounds for each new tile. The casts give the
    // braced list one common type.
    for (SmartComponent* found : { static_cast<SmartComponent*>(mActionTemplate),
                                   static_cast<SmartComponent*>(mDownloadTemplate), mDownloadedTemplate,
                                   static_cast<SmartComponent*>(mProgressTemplate) })
        if (found != nullptr)
            found->setVisible(false);
}

SmartComponent* PurchasablePacksFilter::FindDirectChild(const SmartComponent& tile, const std::string& name)
{
    // Looks at the tile's own children and goes no deeper, so a nested component with the same
    // name is not picked up.
    for (std::size_t i = 0; i < tile.GetOwnedChildCount(); ++i)
        if (SmartComponent* child = tile.GetOwnedChild(static_cast<int>(i));
            child != nullptr && child->getName().toStdString() == name)
            return child;
    return nullptr;
}

void PurchasablePacksFilter::AddTileChild(EditableButton& tile, std::unique_ptr<SmartComponent> child,
                                          const SmartComponent& from, bool shown, bool listen)
{
    child->CopyAttributesFrom(from);
    // The template's bounds as the XML gave them: the list resizes itself (and its templates)
    // to its rows.
    juce::Rectangle<double> bounds = from.getBounds().toDouble();
    // The owner's entry holds the template's unscaled bounds; the template's current bounds serve
    // when there is no such entry.
    if (const auto* owner = dynamic_cast<const SmartComponent*>(from.getParentComponent()))
        if (const OwnedChildEntry* entry = owner->FindOwnedChildEntry(&from))
            bounds = { entry->mUnscaledX, entry->mUnscaledY, entry->mUnscaledW, entry->mUnscaledH };
    const double scale = GetScaleFactor();
    // A template at x 10, y 170, 80 wide and 20 high becomes 15, 255, 120 and 30 at a scale of
    // 1.5.
    const juce::Rectangle<int> scaled = juce::Rectangle<double>(bounds.getX() * scale, bounds.getY() * scale,
                                                                bounds.getWidth() * scale, bounds.getHeight() * scale)
                                            .toNearestInt();
    child->setBounds(scaled);
    // The tile's own relayouts keep the template's place at the view's scale.
    child->SetChildResizeMode(DeclarativeUI::ChildResizeMode::ViewScale);
    // The reference is taken before the move below, which leaves child null. From then on the tile
    // owns the component.
    SmartComponent& placed = *child;
    tile.addChildComponent(placed);
    tile.AddOwnedChild(std::move(child));
    // Records the scaled bounds for the child just added, so this has to follow AddOwnedChild.
    tile.RecordChildBounds(&placed, scaled.getX(), scaled.getY(), scaled.getWidth(), scaled.getHeight());
    placed.UpdateAfterChildrenLoading();
    // addChildComponent does not make the child visible, so its visibility is settled here, once
    // it is fully set up.
    placed.setVisible(shown);
    if (listen)
        placed.AddListener(this);
}

void PurchasablePacksFilter::PlaceEntryExtras(std::int32_t index)
{
    SmartFilledComponent::PlaceEntryExtras(index);
    // The base class places its own extras first. An index without a tile needs nothing more.
    EditableButton* tile = GetEntry(static_cast<std::size_t>(index));
    if (tile == nullptr)
        return;
    const std::string tileName = tile->getName().toStdString();
    // A tile keeps the children of its first layout.
    const auto already = [&](const char* role) { return FindDirectChild(*tile, tileName + role) != nullptr; };

    // The children of a tile are created together, so finding the first one already there ends the
    // whole method. With at least one template, RefreshEntry at the end is therefore reached on
    // the tile's first layout and not on later ones.
    if (mActionTemplate != nullptr)
    {
        if (already(kActionRole))
            return;
        auto button = std::make_unique<IndexedButton>(tileName + kActionRole, index, IndexedButton::kAction);
        // Taken before the move, because the button is still needed once the tile owns it.
        IndexedButton& action = *button;
        AddTileChild(*tile, std::move(button), *mActionTemplate, true, true);
        // Set after AddTileChild, so that nothing copied from the template can override it.
        action.SetLatching(false);
    }
    if (mDownloadTemplate != nullptr)
    {
        if (already(kDownloadRole))
            return;
        auto button = std::make_unique<IndexedButton>(tileName + kDownloadRole, index, IndexedButton::kDownload);
        IndexedButton& download = *button;
        AddTileChild(*tile, std::move(button), *mDownloadTemplate, true, true);
        // The download button latches because its toggle state stands for a running download; see
        // RefreshDownloadButtons.
        download.SetLatching(true);
        RefreshDownloadButtons(*tile);
    }
    if (mDownloadedTemplate != nullptr)
    {
        if (already(kDownloadedRole))
            return;
        AddTileChild(*tile, std::make_unique<SmartComponent>(tileName + kDownloadedRole), *mDownloadedTemplate, true,
                     true);
        // Repeated after the marker is added: the refresh after the download button ran before the
        // marker existed and could not set its visibility.
        RefreshDownloadButtons(*tile);
    }
    if (mProgressTemplate != nullptr)
    {
        if (already(kProgressRole))
            return;
        auto ring = std::make_unique<CircularStatusBar>(tileName + kProgressRole);
        // Radius and thickness are handed over explicitly, besides the attributes AddTileChild
        // copies. The ring starts hidden and has no listener; ShowPackProgress brings it up.
        ring->SetRadius(mProgressTemplate->GetRadius());
        ring->SetThickness(mProgressTemplate->GetThickness());
        AddTileChild(*tile, std::move(ring), *mProgressTemplate, false, false);
    }
    RefreshEntry(index);
}

//==============================================================================
// Filling a tile

std::string PurchasablePacksFilter::IconPath(const PurchasablePackShortInfo& record) const
{
    // An empty folder gets no slash: product 42 gives the relative "42.png", where "/42.png" would
    // point at the root of the file system.
    const std::string prefix = record.icons_folder.empty() ? std::string() : record.icons_folder + "/";
    const std::string own = prefix + std::to_string(record.product_id) + ".png";
    if (FileExists(own))
        return own;
    const std::string fallback = prefix + "default.png";
    return FileExists(fallback) ? fallback : std::string();
}

void PurchasablePacksFilter::PaintEntry(EditableButton& entry, const std::string& name, bool selected, bool)
{
    // A selected tile uses the active colour for both, so the choice of count colour below makes a
    // difference on unselected tiles only.
    const juce::Colour nameColour = selected ? mSettings.mTextColourActive : GetListTextColour();
    const juce::Colour baselineColour = selected ? mSettings.mTextColourActive : mBaselineColour;

    const PurchasablePackShortInfo record = mStore.GetPackShortInfo(name, true);
    // Stored before RefreshDownloadButtons runs below, which can then take the id from the map
    // instead of asking the store.
    mProductIds[record.name] = record.product_id;

    if (ADrawable* title = FindDrawable(entry, kNameDrawable))
    {
        title->SetTextColour(nameColour);
        title->SetText(record.name);
    }
    if (ADrawable* count = FindDrawable(entry, kCountDrawable))
    {
        count->SetTextColour(mAttributes.countInBaselineColour ? baselineColour : nameColour);
        count->SetText(PresetCountText(record.preset_count));
    }
    if (ADrawable* baseline = FindDrawable(entry, kBaselineDrawable))
    {
        baseline->SetTextColour(baselineColour);
        baseline->SetText(record.baseline);
    }
    if (auto* icon = dynamic_cast<DrawableImage*>(FindDrawable(entry, kIconDrawable)))
        icon->SetImageName(IconPath(record));
    // The mark is hidden by a transparent colour rather than removed, so the same tile can show it
    // again for another pack.
    if (ADrawable* mark = FindDrawable(entry, kNewIconDrawable))
        mark->SetTextColour(record.is_new ? mAttributes.notificationColour : juce::Colour(0x00000000));

    RefreshDownloadButtons(entry);
    // The tile's state comes from the record's state and its installed count together, whereas
    // ShowPackState passes on the state it is given.
    ApplyTileState(entry, TileDisplayState(record.state, record.installed_count));
}

void PurchasablePacksFilter::ApplyTileState(EditableButton& tile, std::int32_t state)
{
    auto* action = dynamic_cast<Button*>(FindDirectChild(tile, tile.getName().toStdString() + kActionRole));
    if (action == nullptr)
        return;
    // The button acts as a label here: it gets the state's text, is shown, and stays disabled. A
    // state without a text leaves the button as it was.
    if (const auto text = TileActionText(state))
    {
        action->SetButtonText(*text);
        action->setEnabled(false);
        action->setVisible(true);
    }
    tile.repaint();
}

PurchasablePacksController* PurchasablePacksFilter::GetPacksController() const
{
    // Null while no controller is bound, or when the bound one is of another type; callers have to
    // check.
    return dynamic_cast<PurchasablePacksController*>(mController);
}

void PurchasablePacksFilter::RefreshDownloadButtons(EditableButton& tile)
{
    PurchasablePacksController* packs = GetPacksController();
    if (packs == nullptr)
        return;
    const std::string tileName = tile.getName().toStdString();
    auto* download = dynamic_cast<Button*>(FindDirectChild(tile, tileName + kDownloadRole));
    SmartComponent* downloaded = FindDirectChild(tile, tileName + kDownloadedRole);
    const std::string pack = tile.GetText();

    // The map spares the store a lookup on each refresh. An id not yet known is fetched once and
    // kept under the pack's name.
    std::int32_t id = 0;
    if (const auto cached = mProductIds.find(pack); cached != mProductIds.end())
        id = cached->second;
    else
        id = mProductIds[pack] = mStore.GetPackProductId(pack);

    // Either child may be missing when the list lacks its template, so both are tested here.
    const auto show = [&](bool downloadShown, bool markerShown) {
        if (download != nullptr)
            download->setVisible(downloadShown);
        if (downloaded != nullptr)
            downloaded->setVisible(markerShown);
    };
    // With no store bound to the controller, neither the button nor the marker is shown.
    if (packs->GetStore() == nullptr)
    {
        show(false, false);
        return;
    }
    // Downloading is tested before installed, so a pack that is both shows as downloading: the
    // button is pressed in and disabled, which blocks a second click. An installed pack shows the
    // marker alone, and in the remaining case the button is released and can be clicked.
    if (mStore.IsPackDownloading(id))
    {
        if (download != nullptr)
        {
            download->SetToggleState(true);
            download->setEnabled(false);
        }
        show(true, false);
    }
    else if (mStore.IsPackInstalled(pack))
        show(false, true);
    else
    {
        if (download != nullptr)
        {
            download->SetToggleState(false);
            download->setEnabled(true);
        }
        show(true, false);
    }
}

//==============================================================================
// Input

void PurchasablePacksFilter::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    // The base class sees each click first, including those on the tiles themselves. What follows
    // is for download buttons alone.
    SmartFilledComponent::onSmartComponentClicked(component, event);
    auto* button = dynamic_cast<IndexedButton*>(component);
    if (button == nullptr || button->kind != IndexedButton::kDownload)
        return;
    PurchasablePacksController* packs = GetPacksController();
    // The button holds its tile's index, not a pack name. The name is read from the tile at the
    // time of the click, so it is the pack the tile shows now.
    EditableButton* tile = GetEntry(static_cast<std::size_t>(button->index));
    if (packs == nullptr || packs->GetStore() == nullptr || tile == nullptr)
        return;
    const std::string pack = tile->GetText();
    packs->GetStore()->InstallPack(packs->GetStore()->GetPackProductId(pack), pack);
}

void PurchasablePacksFilter::onSmartComponentMouseEnter(SmartComponent* component, const juce::MouseEvent& event)
{
    SmartFilledComponent::onSmartComponentMouseEnter(component, event);
    // Components without a play drawable, such as a tile's buttons, are left alone.
    if (component != nullptr)
        if (ADrawable* play = FindDrawable(*component, kPlayDrawable))
        {
            play->SetTextColour(juce::Colour(kPlayHovered));
            play->SetBorderColour(juce::Colour(kPlayHovered));
            component->repaint();
        }
}

void PurchasablePacksFilter::onSmartComponentMouseExit(SmartComponent* component, const juce::MouseEvent& event)
{
    SmartFilledComponent::onSmartComponentMouseExit(component, event);
    if (component != nullptr)
        if (ADrawable* play = FindDrawable(*component, kPlayDrawable))
        {
            // Undoes what the mouse-enter handler did, so the drawable fades out of sight but
            // keeps its place in the tile.
            play->SetTextColour(juce::Colour(kPlayIdle));
            play->SetBorderColour(juce::Colour(kPlayIdle));
            component->repaint();
        }
}

//==============================================================================
// What the store tells the tiles

EditableButton* PurchasablePacksFilter::FindTile(const std::string& packName) const
{
    // Matches on the text a tile shows now. A pack that the current filter leaves out has no tile,
    // so callers get null and drop the news.
    for (std::size_t i = 0; i < GetEntryCount(); ++i)
        if (EditableButton* tile = GetEntry(i); tile != nullptr && tile->GetText() == packName)
            return tile;
    return nullptr;
}

SmartComponent* PurchasablePacksFilter::FindTileChild(const std::string& packName, const std::string& role) const
{
    EditableButton* tile = FindTile(packName);
    return tile != nullptr ? FindDirectChild(*tile, tile->getName().toStdString() + role) : nullptr;
}

void PurchasablePacksFilter::ShowPackState(const std::string& packName, std::int32_t state)
{
    // Without the template no tile has a state button, so the search for the tile can be skipped.
    if (mActionTemplate == nullptr)
        return;
    if (EditableButton* tile = FindTile(packName))
        ApplyTileState(*tile, state);
}

void PurchasablePacksFilter::ShowPackProgress(const std::string& packName, float progress)
{
    if (mProgressTemplate == nullptr)
        return;
    EditableButton* tile = FindTile(packName);
    if (tile == nullptr)
        return;
    if (auto* ring = dynamic_cast<CircularStatusBar*>(FindDirectChild(*tile, tile->getName().toStdString() + kProgressRole)))
    {
        ring->SetProgress(progress, false);
        // Exactly 0 hides the ring and other values show it: 0.4 does, and so does 1.0. The ring
        // therefore stays up after the last step until a progress of 0 arrives.
        ring->setVisible(progress != 0.0f);
    }
    tile->repaint();
}

void PurchasablePacksFilter::RefreshPackButtons(const std::string& packName)
{
    // Does nothing for a pack without a tile; PaintEntry refreshes the buttons when one is filled
    // for it.
    if (EditableButton* tile = FindTile(packName))
        RefreshDownloadButtons(*tile);
}

void PurchasablePacksFilter::FilterBanks(const std::string& text)
{
    if (mController == nullptr)
        return;
    // The typed text reaches the database only as a bound value.
    BoundSql query("SELECT name FROM Purchasable_Packs WHERE name LIKE ");
    // Typing "bass" binds "%bass%", which finds the text anywhere in a name; empty text binds "%%"
    // and so matches every name. The bind has to come between LIKE and ORDER BY, where the value
    // belongs in the statement.
    query.Bind("%" + text + "%");
    query += " ORDER BY product_id DESC";
    mController->SetNames(query, true);
    // The names are replaced first, so listeners that read the controller when notified find the
    // filtered list.
    mController->NotifyListeners();
    repaint();
}

} // namespace Corvell::JuceCorvellLib
