/*
 * Fills the store's pack page from the store's current pack and keeps the action button in step
 * with the pack's state. Create finds the store through the builder, UpdateAfterChildrenLoading
 * caches pointers to the named children, and SetPackInfo then pushes a record into whichever of
 * them exist. That happens when the page opens and when the "UpdatePackInfo" slot fires.
 * SetPackInfo hands the count to UpdateCountText and the button to ShowPackState, which can also
 * be called alone. A click on the action button goes straight to the store.
 */
#include "jucecorvelllib/src/Tonebazaar/views/PackInfoViewer.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Tonebazaar/PackStateTexts.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/meters/IStatusBar.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"

#include <filesystem>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The search can fail in three ways: no manager, no browser controller, or a controller of another
// type. All three leave a null pointer and end in the same exception. The viewer keeps the
// returned reference, so the store has to outlive it.
TonebazaarController& RequireStore(const DeclarativeUI::ComponentCreation& creation)
{
    IPresetManager* manager = creation.mBuilder.GetPresetManager();
    auto* store = manager != nullptr ? dynamic_cast<TonebazaarController*>(manager->FindPresetBrowserController())
                                     : nullptr;
    if (store == nullptr)
        CORVELL_THROW(PackInfoViewer::kNoStoreError);
    return *store;
}

bool IsFile(const std::string& path)
{
    // With an error_code the check yields false for a missing or unreadable path instead of
    // throwing, so IconPath can simply try its next choice.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

/** The products whose instruments the store page leaves without an icon. */
bool IsIconExcluded(IPresetManager& manager, std::int32_t id)
{
    const std::string text = std::to_string(id);
    return manager.IsInstrumentGroupA(text) || manager.IsInstrumentGroupB(text) || manager.IsInstrumentGroupC(text)
        || manager.IsInstrumentGroupD(text) || manager.IsInstrumentGroupE(text);
}
} // namespace

std::unique_ptr<DeclarativeUI::SmartComponent> PackInfoViewer::Create(const DeclarativeUI::ComponentCreation& creation)
{
    return std::make_unique<PackInfoViewer>(creation.mTitle, RequireStore(creation));
}

PackInfoViewer::PackInfoViewer(const std::string& name, TonebazaarController& store)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mStore(store)
{
    // The int argument is ignored; the slot reads the store's current pack afresh.
    RegisterSlot<void(int)>("UpdatePackInfo", [this](int) { SetPackInfo(PurchasablePackInfo(mStore.GetCurrentPack())); });
    // Rewrites the count from the stored mPresetCount and lays the children out again. The pack is
    // not read anew.
    RegisterSlot<void()>("PackStateChanged", [this] { UpdateCountText(); });
}

PackInfoViewer::~PackInfoViewer()
{
    // The destructor body runs before the base class is torn down, so a button owned through the
    // base can still be reached here.
    if (mActionButton != nullptr)
        mActionButton->RemoveListener(this);
}

void PackInfoViewer::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    const auto find = [this](const char* name) { return FindChildComponent(name, true); };
    mNameText = find(kName);
    mBaselineText = find(kBaseline);
    mDescriptionText = find(kDescription);
    mShortDescriptionText = find(kShortDescription);
    mCountText = find(kCount);
    mIcon = find(kIcon);
    mInstrumentsText = find(kInstruments);
    mInstrumentIcons = dynamic_cast<SmartFilledComponent*>(find(kInstrumentIcons));
    // Should this hook run again, dropping the old registration before the new lookup keeps the
    // viewer from listening twice, or to a button that has been replaced.
    if (mActionButton != nullptr)
        mActionButton->RemoveListener(this);
    mActionButton = dynamic_cast<Button*>(find(kActionButton));
    if (mActionButton != nullptr)
        mActionButton->AddListener(this);
    mStatusBar = dynamic_cast<IStatusBar*>(find(kStatusBar));
    mBusy = find(kBusy);
}

void PackInfoViewer::OpenComponent()
{
    SmartComponent::OpenComponent();
    SetPackInfo(PurchasablePackInfo(mStore.GetCurrentPack()));
}

void PackInfoViewer::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // The null test matters on a page without an action button: a null component would otherwise
    // equal the null mActionButton and trigger the store's action.
    if (component != nullptr && component == mActionButton)
        mStore.OnPackPageAction();
}

std::string PackInfoViewer::IconPath(const PurchasablePackInfo& pack)
{
    // For folder "icons" and product 42 this tries "icons/42.png", then "icons/default.png", and
    // returns an empty string if neither is a file.
    const std::string own = pack.icons_folder + "/" + std::to_string(pack.product_id) + ".png";
    if (IsFile(own))
        return own;
    const std::string fallback = pack.icons_folder + "/default.png";
    return IsFile(fallback) ? fallback : std::string();
}

std::vector<std::string> PackInfoViewer::InstrumentIconPaths(const PurchasablePackInfo& pack) const
{
    // Without a manager no parent is excluded. Unlike IconPath, this does not check that the files
    // exist.
    IPresetManager* manager = mStore.GetPresetManager();
    std::vector<std::string> paths;
    for (const PackParent& parent : pack.parents)
        if (manager == nullptr || !IsIconExcluded(*manager, parent.id))
            paths.push_back(pack.icons_folder + "/" + std::to_string(parent.id) + ".png");
    return paths;
}

void PackInfoViewer::SetPackInfo(const PurchasablePackInfo& pack)
{
    if (mNameText != nullptr)
        mNameText->SetText(pack.name);
    if (mBaselineText != nullptr)
        mBaselineText->SetText(pack.baseline);
    // An empty folder means the record came without icons: the icon keeps what it shows.
    if (mIcon != nullptr && !pack.icons_folder.empty())
    {
        const std::string path = IconPath(pack);
        // An unchanged path skips both the image change and the repaint. An empty path means that
        // neither file was found, so the previous pack's picture is taken away.
        if (path != mIcon->GetBackgroundImagePath())
        {
            if (path.empty())
                mIcon->RemoveNamedImage("bg-image");
            else
                mIcon->SetBackgroundImage("bg-image", path, false);
            mIcon->repaint();
        }
    }
    if (mInstrumentsText != nullptr)
    {
        // The separator is added once there is text before it: parents "A" and "B" give "A, B",
        // and a pack without parents clears the text.
        std::string names;
        for (const PackParent& parent : pack.parents)
            names += (names.empty() ? "" : ", ") + parent.name;
        mInstrumentsText->SetText(names);
    }
    // The entries go in before UpdateCountText, because that call leads to PlaceInstrumentIcons,
    // which reads the list's height.
    if (mInstrumentIcons != nullptr)
        mInstrumentIcons->SetEntries(InstrumentIconPaths(pack), 0, true);
    mPresetCount = pack.preset_count;
    UpdateCountText();
    ShowPackState(pack.state);
    repaint();
    if (mDescriptionText != nullptr)
        mDescriptionText->SetText(pack.description);
    if (mShortDescriptionText != nullptr)
        mShortDescriptionText->SetText(pack.description);
}

void PackInfoViewer::UpdateCountText(std::int32_t)
{
    if (mCountText != nullptr)
        mCountText->SetText(SoundCountText(mPresetCount));
    UpdateChildrenBounds();
}

void PackInfoViewer::ShowPackState(std::int32_t state)
{
    // Without a button the busy indicator is left as it is, too.
    if (mActionButton == nullptr)
        return;
    // Starts from a plain visible, enabled button with no busy indicator, whatever the last state
    // left behind; the state's own settings follow.
    mActionButton->setVisible(true);
    mActionButton->setEnabled(true);
    if (mBusy != nullptr)
        mBusy->setVisible(false);
    const PackPageAction action = PackPageActionFor(state);
    // A state without a text of its own keeps the caption already on the button.
    if (action.text)
        mActionButton->SetButtonText(*action.text);
    mActionButton->setEnabled(action.enabled);
    mActionButton->repaint();
}

void PackInfoViewer::UpdateChildrenBounds()
{
    // The base layout has to come first, since it would otherwise overwrite the icon position set
    // afterwards.
    SmartComponent::UpdateChildrenBounds();
    PlaceInstrumentIcons();
}

void PackInfoViewer::PlaceInstrumentIcons()
{
    if (mInstrumentIcons == nullptr || mBusy == nullptr)
        return;
    // Just above the busy indicator, whatever the page's layout made of the icons' position.
    const int gap = static_cast<int>(10.0f * GetScaleFactor());
    // With the busy indicator at y 300, icons 40 high and a scale of 1.5, the gap is 15 and the
    // icons land at y 245. The icons also take the indicator's x.
    mInstrumentIcons->setTopLeftPosition(mBusy->getX(), mBusy->getY() - mInstrumentIcons->getHeight() - gap);
    mInstrumentIcons->repaint();
}

} // namespace Corvell::JuceCorvellLib
