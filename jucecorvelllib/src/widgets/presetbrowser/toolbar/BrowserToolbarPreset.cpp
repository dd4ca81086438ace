/*
 * Drives the preset toolbar of the editor: it steps through presets, saves and exports them, shows
 * the loaded name, favourite state and background picture, and builds the menus. Create reads the
 * XML node, UpdateAfterChildrenLoading then binds the buttons, and InitAfterAllGUILoaded connects
 * the popups and shows the first state. The toolbar of slot 0 alone registers with the browser
 * controller and binds child buttons, so code shared with other slots tests those pointers for
 * null. Stepping and loading are separate: a step updates the button at once and a short timer
 * performs the load. A save keeps its target part in mSaveSlot between the request and
 * PopupSaveOk. Menu actions may run after the toolbar is gone, so they check the shared mAlive
 * flag first.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/ScreenReaderAnnouncer.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/SoundDesignerWindow.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/lists/ResultList/ResultList.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The attributes of both toolbar tags, with their defaults.
namespace Attr
{
constexpr const char* kExtension = "extension";
constexpr const char* kBackupExtension = "backup-extension";
constexpr const char* kInlineDelete = "inline-delete";
constexpr const char* kInstrumentsImgPath = "instruments-img-path";
constexpr const char* kEnableSave = "enable-save";
constexpr bool kEnableSaveDefault = true;
constexpr const char* kUpdateFiltersAfterImport = "update-filters-after-import";
constexpr bool kUpdateFiltersAfterImportDefault = true;
constexpr const char* kPopupShowSubtype = "popup-show-subtype";
constexpr bool kPopupShowSubtypeDefault = false;
constexpr const char* kPopupPreserveTypeOrder = "popup-preserve-type-order";
constexpr bool kPopupPreserveTypeOrderDefault = true;
constexpr const char* kPopupShownCharacs = "popup-shown-characs";
constexpr const char* kPopupShowSubtypeForTypes = "popup-show-subtype-for-types";
constexpr const char* kPresetLoadDelay = "preset-load-delay";
// Milliseconds: the value ends up in mReloadDelayMs, the interval given to the reload timer after
// a step.
constexpr int kPresetLoadDelayDefault = 10;
} // namespace Attr

namespace Child
{
// These names must match the component names in the view exactly, including case. On slot 0 the
// preset, settings, previous, next and favourite entries must resolve to a Button, or
// UpdateAfterChildrenLoading throws; the banner and the library button may be missing.
constexpr const char* kPreset = "Toolbar_Preset_Preset";
constexpr const char* kSettings = "Toolbar_Settings_Button";
constexpr const char* kBanner = "Toolbar_banner";
constexpr const char* kPrevious = "Toolbar_Preset_Previous";
constexpr const char* kNext = "Toolbar_Preset_Next";
constexpr const char* kFavorite = "Toolbar_Preset_Favorite";
constexpr const char* kLibrary = "Toolbar_Preset_Lib";
} // namespace Child

constexpr const char* kPresetInfoImageName = "preset info viewer image background";
constexpr const char* kPopupContainerName = "PresetToolbarPopup Container";

// 64-bit FNV-1a over the bytes of the text. The result depends on nothing but those bytes, so a
// preset name gives the same number in every session, which std::hash does not promise. Empty text
// returns the start value unchanged.
std::uint64_t Fnv1a64(const std::string& text) noexcept
{
    std::uint64_t hash = 14695981039346656037ull;
    // Reading the bytes as unsigned matters for UTF-8 names: a negative char would be
    // sign-extended and flip the upper 56 bits in the XOR, giving other results on platforms where
    // char is signed.
    for (const unsigned char c : text)
    {
        hash ^= c;
        // The product wraps modulo 2^64, which is well defined for unsigned types. Swapping the
        // XOR and the multiplication would give different hashes and so reassign the pictures of
        // existing presets.
        hash *= 1099511628211ull;
    }
    return hash;
}

// The children are optional or checked afterwards, so a missing one is not logged here.
DeclarativeUI::SmartComponent* FindDescendant(juce::Component& root, const std::string& name)
{
    // Depth-first search: a child is tested before its own subtree, and that subtree before the
    // next sibling, so with duplicate names the first in this order wins. Plain JUCE components
    // are searched through but not returned, and the root itself is not tested.
    for (juce::Component* child : root.getChildren())
    {
        if (auto* smart = dynamic_cast<DeclarativeUI::SmartComponent*>(child); smart != nullptr
            && child->getName().toStdString() == name)
            return smart;
        if (DeclarativeUI::SmartComponent* found = FindDescendant(*child, name))
            return found;
    }
    return nullptr;
}

// A boolean of the node itself, which may name a GUI constant.
bool ReadBool(const XmlNode& node, const char* name, bool defaultValue, const DeclarativeUI::SShared& shared)
{
    const xml_tools::Attribute* attribute = xml_tools::FindAttribute(&node, name);
    if (attribute == nullptr)
        return defaultValue;
    // The node name is passed with its explicit length, so nothing here relies on a terminating
    // zero in the parsed XML.
    return xml_tools::GetBoolAttribute(attribute, std::string_view(node.name(), node.name_size()),
                                       shared.mNumericConstants, shared.mTextConstants, shared.mReferenceSyntax);
}

// Null counts as not showing. isVisible covers the component's own flag, while isShowing also
// demands visible parents and a window on screen, so a visible popup inside a hidden container
// gives false.
bool IsShowingOnScreen(const DeclarativeUI::SmartComponent* component)
{
    return component != nullptr && component->isVisible() && component->isShowing();
}
} // namespace

// --- Creation ---

std::int32_t BrowserToolbarPreset::ReadHostKind(const DeclarativeUI::SShared& shared)
{
    // A view without this constant yields host kind 0. lround picks the nearest integer where a
    // bare cast would cut off the fraction: a stored 2.9999 becomes 3, not 2.
    const auto found = shared.mNumericConstants.find(kHostKindConstant);
    return found != shared.mNumericConstants.end() ? static_cast<std::int32_t>(std::lround(found->second)) : 0;
}

// Hands the two preset file extensions of the node to the controller. An absent attribute is
// passed on as an empty string, and a null preset manager throws before anything is written.
void BrowserToolbarPreset::WriteExtensions(const XmlNode& node, IPresetManager* presetManager,
                                           DeclarativeUI::SShared& shared)
{
    if (presetManager == nullptr)
        throw std::runtime_error(kNoControllerError);
    PresetBrowserController& controller = presetManager->GetPresetBrowserController();
    const std::string extension = shared.GetOptionalStringAttribute(Attr::kExtension, &node, nullptr, "");
    const std::string backup = shared.GetOptionalStringAttribute(Attr::kBackupExtension, &node, nullptr, "");
    controller.SetPresetFileExtensions(extension, backup);
}

// The extensions go first: a missing preset manager then throws before a toolbar exists. The
// constructor itself tolerates a null manager, so this call is what keeps such a toolbar from
// being created here. The caller owns the result.
std::unique_ptr<BrowserToolbarPreset> BrowserToolbarPreset::Create(const XmlNode& node, const std::string& name,
                                                                   IPresetManager* presetManager,
                                                                   DeclarativeUI::SShared& shared,
                                                                   DeclarativeUI::UIBuilder* builder)
{
    WriteExtensions(node, presetManager, shared);
    auto toolbar = std::make_unique<BrowserToolbarPreset>(name, presetManager, shared.mStandalone,
                                                          ReadHostKind(shared), shared.mBuilderIndex);
    toolbar->FinishCreation(node, shared, builder);
    return toolbar;
}

void BrowserToolbarPreset::FinishCreation(const XmlNode& node, DeclarativeUI::SShared& shared,
                                          DeclarativeUI::UIBuilder* builder)
{
    ReadAttributes(node, shared);
    mUsingPlaylists = shared.IsUsingPlaylists();
    // The builder is borrowed and may be null; AddResizeEntries tests it both when the menu is
    // built and when a resolution is picked.
    mUIBuilder = builder;
}

void BrowserToolbarPreset::ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const std::string nodeName(node.name(), node.name_size());
    // Without the attribute the member keeps its initial value. Unlike the flags read through
    // ReadBool below, this one is read without the constant tables.
    if (const xml_tools::Attribute* inlineDelete = xml_tools::FindAttribute(&node, Attr::kInlineDelete))
        mInlineDelete = xml_tools::ReadBoolAttribute(inlineDelete, nodeName);
    if (xml_tools::FindAttribute(&node, Attr::kInstrumentsImgPath) != nullptr)
        SetInstrumentsImagePath(shared.GetOptionalStringAttribute(Attr::kInstrumentsImgPath, &node, nullptr, ""));
    const auto& constants = shared.mNumericConstants;
    mEnableSave = ReadBool(node, Attr::kEnableSave, Attr::kEnableSaveDefault, shared);
    mUpdateFiltersAfterImport = ReadBool(node, Attr::kUpdateFiltersAfterImport,
                                         Attr::kUpdateFiltersAfterImportDefault, shared);
    const bool showSubtype = ReadBool(node, Attr::kPopupShowSubtype, Attr::kPopupShowSubtypeDefault, shared);
    const bool preserveOrder =
        ReadBool(node, Attr::kPopupPreserveTypeOrder, Attr::kPopupPreserveTypeOrderDefault, shared);
    const std::string characteristics = shared.GetOptionalStringAttribute(Attr::kPopupShownCharacs, &node, nullptr, "");
    const std::string subtypeTypes =
        shared.GetOptionalStringAttribute(Attr::kPopupShowSubtypeForTypes, &node, nullptr, "");
    mPresetPopupMenu.SetTypeMenuOptions(showSubtype, characteristics, preserveOrder);
    mPopupShowSubtype = showSubtype;
    // The split list is kept here as well as given to the popup menu, so both work from the same
    // type names.
    mPopupSubtypeTypes = SplitNameList(subtypeTypes);
    mPresetPopupMenu.SetSubtypeTypes(mPopupSubtypeTypes);
    mReloadDelayMs = Corvell::JuceCorvellLib::GetAttribute<int>(Attr::kPresetLoadDelay, &node, nullptr, Attr::kPresetLoadDelayDefault,
                                       constants, std::numeric_limits<int>::max());
    // UpdateAfterChildrenLoading derives the image folders from this copy, so the attributes have
    // to be read before the children are loaded.
    mResourcesFolder = shared.mResourcesFolder;
}

const DeclarativeUI::AttributesTable& BrowserToolbarPreset::GetAttributesTable() const
{
    // Built once, on the first call, and shared by all toolbars. The captured this merely serves
    // to fetch the base table, which is copied so that the name and entries added here do not
    // change the original. The entries are member pointers, so the table does not point into the
    // toolbar that happened to build it.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("browser_toolbar_preset");
        t.AddMember<&BrowserToolbarPreset::mInlineDelete>(Attr::kInlineDelete, false, {},
                                                          DeclarativeUI::kAttributeReadOnly);
        t.AddMember<&BrowserToolbarPreset::mEnableSave>(Attr::kEnableSave, Attr::kEnableSaveDefault, {},
                                                        DeclarativeUI::kAttributeReadOnly);
        t.AddMember<&BrowserToolbarPreset::mUpdateFiltersAfterImport>(
            Attr::kUpdateFiltersAfterImport, Attr::kUpdateFiltersAfterImportDefault, {},
            DeclarativeUI::kAttributeReadOnly);
        t.AddMember<&BrowserToolbarPreset::mReloadDelayMs>(
            Attr::kPresetLoadDelay, std::int64_t {Attr::kPresetLoadDelayDefault}, {}, DeclarativeUI::kAttributeReadOnly);
        return t;
    }();
    return table;
}

// Leaves the buttons unbound, since the children do not exist yet. A null preset manager is
// accepted, and the toolbar then registers no listener; later calls that need the controller throw
// through GetController.
BrowserToolbarPreset::BrowserToolbarPreset(const std::string& name, IPresetManager* presetManager, bool isStandalone,
                                           std::int32_t hostKind, std::int32_t slot)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mPresetManager(presetManager),
      mSlot(slot), mLastBrowseFolder(GetProductDocumentsFolder()),
      mIsStandalone(isStandalone), mPresetPopupMenu(presetManager, PresetPopupMenu::kModeAll, true),
      mHostKind(hostKind)
{
    if (mPresetManager != nullptr)
        mPresetManager->AddListener(this);
    mVersionMessage = std::string("This preset can't be opened in this version of ") + kProductName
        + ".\nPlease update to the latest version.";
    RegisterSignalsAndSlots();
}

// The alive flag is cleared before anything else, so a menu action or menu callback that arrives
// later finds the toolbar gone and does nothing. The remaining steps undo the timer and the
// listener registrations, which would otherwise call into a destroyed object.
BrowserToolbarPreset::~BrowserToolbarPreset()
{
    *mAlive = false;
    if (isTimerRunning(kReloadTimer))
        stopTimer(kReloadTimer);
    // Mirrors the AddListener loop of UpdateAfterChildrenLoading. Keep both lists equal: a button
    // added there but not here would keep a pointer to the destroyed toolbar.
    for (Button* button : { mPresetButton, mSettingsButton, mNextButton, mPreviousButton, mFavoriteButton })
        if (button != nullptr)
            button->RemoveListener(this);
    if (mPresetManager != nullptr)
    {
        mPresetManager->RemoveListener(this);
        // The controller stays with the instance after the editor closed.
        if (PresetBrowserController* controller = mPresetManager->FindPresetBrowserController())
            controller->ForgetToolbar(this, this);
    }
}

void BrowserToolbarPreset::RegisterSignalsAndSlots()
{
    RegisterSignal<void(int)>("CustomItemClicked", &mCustomItemClicked);
    RegisterSignal<void()>("LoadAnyPreset", &mLoadAnyPreset);
    RegisterSignal<void()>("LoadPreset", &mLoadPreset);
    RegisterSignal<void()>("LoadPresetMulti", &mLoadPresetMulti);
    RegisterSignal<void(const std::string&)>("ChangeCurrentPresetName", &mChangeCurrentPresetName);
    RegisterSignal<void(const std::string&)>("ChangeCurrentPresetMultiName", &mChangeCurrentPresetMultiName);
    RegisterSignal<void()>("StartLoadPresetMulti", &mStartLoadPresetMulti);
    RegisterSignal<void()>("StopLoadPresetMulti", &mStopLoadPresetMulti);
    RegisterSignal<void()>("StartLoadPreset", &mStartLoadPreset);
    RegisterSignal<void()>("StopLoadPreset", &mStopLoadPreset);
    RegisterSignal<void()>("OpenAudioSettings", &mOpenAudioSettings);
    RegisterSignal<void()>("OpenAbout", &mOpenAbout);
    RegisterSignal<void()>("ImportSuccessful", &mImportSuccessful);
    // Shares its name with a slot registered below but has another signature: RequestSave fires
    // this signal with an int, while the slot takes no argument and runs Save directly.
    RegisterSignal<void(int)>("Save", &mSave);
    RegisterSignal<void()>("SaveDone", &mSaveDone);
    RegisterSignal<void()>("TutoClicked", &mTutoClicked);
    RegisterSignal<void()>("ZoomIn", &mZoomIn);
    RegisterSignal<void()>("ZoomOut", &mZoomOut);
    RegisterSignal<void()>("PresetLoadedAllDone", &mPresetLoadedAllDone);
    RegisterSignal<void()>("DeletePreset", &mDeletePreset);
    RegisterSignal<void()>("DeletePlaylistPreset", &mDeletePlaylistPreset);
    RegisterSignal<void(int)>("IsStandalone", &mIsStandaloneSignal);
    RegisterSignal<void()>("CreateNewPlaylist", &mCreateNewPlaylist);
    RegisterSignal<void()>("PresetSelectedInToolbar", &mPresetSelectedInToolbar);

    // Signals fire slots from toolkit callbacks: a failure (no browser controller) is logged.
    using DeclarativeUI::GuardSlot;
    const std::string name = getName().toStdString();
    RegisterSlot<void(int)>("SetAudioSettingsEnabled", GuardSlot<int>("SetAudioSettingsEnabled", name, [this](int value) {
        mAudioSettingsEnabled = value > 0;
    }));
    RegisterSlot<void()>("ResultListChanged", [] {});
    RegisterSlot<void(const std::string&, int)>(
        "NewPresetToLoad", GuardSlot<const std::string&, int>("NewPresetToLoad", name, [this](const std::string& path, int slot) {
            OnNewPresetToLoad(path, slot);
        }));
    RegisterSlot<void()>("Save", GuardSlot<>("Save", name, [this] { Save({false, 0}); }));
    RegisterSlot<void()>("SaveAs", GuardSlot<>("SaveAs", name, [this] { Save({true, 0}); }));
    RegisterSlot<void()>("OpenSettingsMenu", GuardSlot<>("OpenSettingsMenu", name, [this] { ShowSettingsMenu(); }));
    RegisterSlot<void()>("ConvertSingleToMulti", GuardSlot<>("ConvertSingleToMulti", name, [this] {
        // The flag is the one difference between this slot and the next: true here, false for the
        // variant that does not duplicate the child.
        if (mPresetManager != nullptr)
            mPresetManager->ConvertCurrentEditedPresetFromSingleToMulti(true);
    }));
    RegisterSlot<void()>("ConvertSingleToMultiWithoutDuplicatingChild",
                         GuardSlot<>("ConvertSingleToMultiWithoutDuplicatingChild", name, [this] {
                             if (mPresetManager != nullptr)
                                 mPresetManager->ConvertCurrentEditedPresetFromSingleToMulti(false);
                         }));
    RegisterSlot<void()>("ConvertMultiToSingle", GuardSlot<>("ConvertMultiToSingle", name, [this] {
        if (mPresetManager != nullptr)
            mPresetManager->ConvertCurrentEditedPresetFromMultiToSingle();
    }));
    RegisterSlot<void()>("PresetInfoMenuClicked", GuardSlot<>("PresetInfoMenuClicked", name, [this] { ShowPresetInfoMenu(); }));
    RegisterSlot<void(int)>("LoadPreviousOrNextPreset", GuardSlot<int>("LoadPreviousOrNextPreset", name, [this](int value) {
        // Zero steps back and any other value steps forward, negative ones included.
        if (value != 0)
            LoadNextPreset();
        else
            LoadPreviousPreset();
    }));
    RegisterSlot<void()>("FocusToolbar", GuardSlot<>("FocusToolbar", name, [this] { FocusLibraryButton(); }));
}

// Common access point to the controller. It throws for a missing manager instead of returning
// null, so code that runs from a toolkit callback needs a GuardSlot or a try block around it.
// Methods that call it first may then use mPresetManager without a test of their own.
PresetBrowserController& BrowserToolbarPreset::GetController() const
{
    if (mPresetManager == nullptr)
        throw std::runtime_error(kNoControllerError);
    return mPresetManager->GetPresetBrowserController();
}

// --- Children and the whole GUI ---

void BrowserToolbarPreset::UpdateAfterChildrenLoading()
{
    // Ends the folder with exactly one added slash where needed: "res" and "res/" both lead to
    // "res/images/zy8_images/bmp/". An empty folder stays empty, which makes the image path
    // relative rather than rooted at "/".
    const std::string root = mResourcesFolder.empty() || mResourcesFolder.back() == '/' ? mResourcesFolder
                                                                                         : mResourcesFolder + "/";
    mImagesFolder = root + "images/zy8_images/bmp/";
    // The size placeholder stays in this path, and UpdatePresetInfoImage hands it on unresolved to
    // the image component. ScanImageVariants reads the disk itself and therefore resolves the
    // placeholder on its own.
    mPresetInfoImageBase = mImagesFolder + "__SIZE__/preset_bg/";
    ScanImageVariants();
    // Toolbars of other slots stop here with their image folders and variant counts. They must not
    // replace the slot 0 toolbar in the controller, and their button pointers stay unbound.
    if (mSlot != 0)
        return;
    GetController().setToolbarComponent(this);
    GetController().SetToolbarView(this);
    FindChildren();
    if (!IsMandatoryButtonsDefined())
        throw CException(kMissingButtonError, __FILE__, __LINE__);
    // No null tests are needed because the mandatory check above has passed for these same five
    // buttons.
    for (Button* button : { mPresetButton, mSettingsButton, mPreviousButton, mNextButton, mFavoriteButton })
        button->AddListener(this);
    TextDrawable& text = mPresetButton->GetTextPart();
    if (!text.GetEllipsize())
    {
        text.SetEllipsize(true);
        mPresetButton->repaint();
    }
}

// Fills mImageVariantCounts with the number of picture folders per preset type. If preset_bg/Bass
// holds the folders 1, 2 and 3, the entry is "Bass" with 3. A missing folder leaves the map empty,
// and UpdatePresetInfoImage then shows no picture.
void BrowserToolbarPreset::ScanImageVariants()
{
    std::string sizeFolder = "__SIZE__";
    // Without an image manager the placeholder text itself is used as the folder name, so the
    // directory test below decides whether there is anything to scan.
    if (auto* images = CorvellImageManager::GetInstance())
        sizeFolder = images->ReplacePlaceholders(sizeFolder);
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::path(mImagesFolder) / sizeFolder / "preset_bg";
    if (!fs::is_directory(folder, error))
        return;
    for (const auto& type : fs::directory_iterator(folder, error))
    {
        if (!type.is_directory(error))
            continue;
        std::int32_t variants = 0;
        // Counts folders and ignores files. UpdatePresetInfoImage picks a number from 1 to this
        // count, so the folders of a type must be named 1, 2, 3 and so on without gaps; a folder
        // with any other name would raise the count to a picture that does not exist.
        for (const auto& variant : fs::directory_iterator(type.path(), error))
            if (variant.is_directory(error))
                ++variants;
        // emplace leaves an existing entry alone, so a second scan would not refresh the count of
        // a type already known.
        mImageVariantCounts.emplace(type.path().filename().string(), variants);
    }
}

void BrowserToolbarPreset::FindChildren()
{
    // A component that has the right name but is not a Button gives null here, just like a missing
    // one, and IsMandatoryButtonsDefined then reports it.
    const auto button = [this](const char* name) { return dynamic_cast<Button*>(FindDescendant(*this, name)); };
    mPresetButton = button(Child::kPreset);
    mSettingsButton = button(Child::kSettings);
    mBanner = FindDescendant(*this, Child::kBanner);
    mPreviousButton = button(Child::kPrevious);
    mNextButton = button(Child::kNext);
    mFavoriteButton = button(Child::kFavorite);
    mLibraryButton = button(Child::kLibrary);
}

bool BrowserToolbarPreset::IsMandatoryButtonsDefined() const
{
    if (mPresetButton != nullptr && mSettingsButton != nullptr && mPreviousButton != nullptr && mNextButton != nullptr
        && mFavoriteButton != nullptr)
        return true;
    CORVELL_LOG_ERROR("internal", "Missing mandatory button in toolbar. ");
    return false;
}

void BrowserToolbarPreset::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    // Looked up for toolbars of all slots, unlike the popups and the browser below. It has to come
    // before the first display of a preset, and it may be null, which turns UpdatePresetInfoImage
    // into a no-op.
    mPresetInfoImage = shared.FindComponent(kPresetInfoImageName);
    if (mSlot == 0)
    {
        PopupsHelper::Init(shared);
        mBrowser = GetController().GetBrowserView();
        BindSavePopup(shared);
    }
    UpdateBanner();
    OnPresetLoaded();
    RefreshFavoriteButton();
    if (isVisible() && mMessagePopup != nullptr)
    {
        const PresetBrowserModel* model = GetController().GetModel();
        // A null model raises no message; the error is for a model whose database did not load.
        // The cast is needed because the model is held as const while GetDatabase is called on a
        // non-const one; only the loaded state is read.
        if (model != nullptr && !const_cast<PresetBrowserModel*>(model)->GetDatabase().IsLoaded())
        {
            mMessagePopup->Reset();
            mMessagePopup->SetTitleText("Error");
            mMessagePopup->SetMessage("Some critical files are corrupted. Please reinstall your plugin.");
            mMessagePopup->GetComponent()->OpenComponent();
        }
    }
    // Sent after the whole GUI has been loaded, so views connected during loading receive it: 1
    // for standalone, 0 otherwise.
    mIsStandaloneSignal(mIsStandalone ? 1 : 0);
    mPresetPopupContainer = dynamic_cast<ATopLevelComponent*>(shared.FindComponent(kPopupContainerName));
}

void BrowserToolbarPreset::UpdateBanner()
{
    if (mBanner == nullptr)
        return;
    // The detour through juce::String upper-cases whole characters. Working on the UTF-8 bytes
    // would miss or damage accented letters in an instrument name.
    mBanner->SetText(juce::String::fromUTF8(GetInstrumentDisplayName(kProductInstrumentKey, false).c_str())
                         .toUpperCase()
                         .toStdString());
}

// --- Stepping and the delayed reload ---

bool BrowserToolbarPreset::IsPopupShown() const
{
    // Stricter than IsSavePopupShowing: a popup counts here when it is really on screen, not
    // merely flagged visible.
    const auto* message = mMessagePopup != nullptr ? mMessagePopup->GetComponent() : nullptr;
    return IsShowingOnScreen(mSavePopupComponent) || IsShowingOnScreen(message);
}

void BrowserToolbarPreset::LoadNextPreset()
{
    // No step is taken while the save or message popup is visible, since a step would change the
    // current preset underneath an open question.
    if (IsSavePopupShowing())
        return;
    CLog::LogNotice("preset", "Load Next Preset - val:", 1);
    if (VetoNextStep())
        return;
    // The controller makes the step, and FinishStep turns its answer into a delayed load or into
    // nothing.
    FinishStep(GetController().LoadNextPreset(true));
}

void BrowserToolbarPreset::LoadPreviousPreset()
{
    if (IsSavePopupShowing())
        return;
    CLog::LogNotice("preset", "Load Previous Preset - val:", 1);
    if (VetoPreviousStep())
        return;
    FinishStep(GetController().LoadPreviousPreset(true));
}

void BrowserToolbarPreset::FinishStep(int answer)
{
    // A negative answer means no step to follow up: the button text stays and the timer is not
    // started. Zero and positive answers both lead to the reload.
    if (answer < 0)
        return;
    PreviousNextReloadTimer();
}

// Shows the new name at once and postpones the load, restarting the timer on each step so that
// quick clicks load just the last preset. With the default of 10 ms, steps at 0, 6 and 12 ms give
// one load at about 22 ms, for the third preset.
void BrowserToolbarPreset::PreviousNextReloadTimer()
{
    PresetBrowserController& controller = GetController();
    PresetBrowserModel* model = controller.GetModel();
    // The controller's load refuses paths outside the presets root; an empty one is no selection.
    if (model == nullptr || model->currentPresetPath.empty())
        return;
    // The timer loads this copy, so a change of the model's current path during the delay does not
    // redirect the pending load.
    mSelectedPresetPath = model->currentPresetPath;
    const PresetDataId selected = model->currentPresetId;
    CLog::LogNotice("preset", "PreviousNextReloadTimer Selected : ", selected.mPackName, ",", selected.mName);
    if (mPresetButton != nullptr)
    {
        mPresetButton->SetText(selected.mName);
        mPresetButton->setTitle(juce::String::fromUTF8(selected.mName.c_str()));
        // JUCE returns no handler when the component has no accessibility support. A focused
        // button reports a value change, which a screen reader speaks by itself; without focus the
        // name must be announced explicitly, and only if announcements are enabled.
        if (auto* handler = mPresetButton->getAccessibilityHandler())
        {
            if (mPresetButton->hasKeyboardFocus(false))
                handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
            else if (AccessibilityAnnouncementsEnabled())
                JuceScreenReaderAnnouncer().Announce(selected.mName);
            mSkipNextAnnouncement = true;
        }
        mPresetButton->repaint();
    }
    if (isTimerRunning(kReloadTimer))
        stopTimer(kReloadTimer);
    startTimer(kReloadTimer, mReloadDelayMs);
}

void BrowserToolbarPreset::timerCallback(int timerId)
{
    if (timerId != kReloadTimer)
        return;
    // JUCE timers repeat until stopped. Stopping before the work makes this a single shot, so a
    // load that fails or throws is not tried again at every interval.
    stopTimer(kReloadTimer);
    DeclarativeUI::GuardSlot<>("Reload timer", getName().toStdString(), [this] {
        PresetBrowserController& controller = GetController();
        UpdatePresetInfoImage(controller.GetPresetRecordFromPath(mSelectedPresetPath));
        controller.LoadPresetFromPath(1, 0, mSelectedPresetPath, 3);
    })();
}

// A toolbar of another slot redirects requests for slot 0 to itself. On the toolbar of slot 2, a
// request for slot 0 loads into 2, while one for slot 3 stays 3. An empty path is dropped in the
// redirected case; in the others it goes on to the controller.
void BrowserToolbarPreset::OnNewPresetToLoad(const std::string& path, std::int32_t slot)
{
    std::int32_t target = slot;
    if (slot == 0 && mSlot != 0)
    {
        if (path.empty())
            return;
        CLog::LogNotice("preset", "Slot toolbar ", mSlot, " hands the load of ", path, " to its own slot");
        target = mSlot;
    }
    GetController().LoadPresetFromPath(1, target, path, 3);
}

// --- The preset-info background ---

void BrowserToolbarPreset::UpdatePresetInfoImage(const PresetDataId& record)
{
    if (mPresetInfoImage == nullptr)
        return;
    std::string relative;
    const auto found = mImageVariantCounts.find(record.mType);
    // The test for a positive count also protects the modulo below from dividing by zero when a
    // type folder has no variants.
    if (found != mImageVariantCounts.end() && found->second > 0)
    {
        // Picks a variant from the preset name, so a preset keeps its picture as long as the count
        // stays the same. With 3 variants the remainder is 0 to 2 and the number 1 to 3; a
        // remainder of 1 for type "Bass" gives "Bass/2/".
        const std::uint64_t variant = 1 + Fnv1a64(record.mName) % static_cast<std::uint64_t>(found->second);
        relative = found->first + "/" + std::to_string(variant) + "/";
    }
    if (!relative.empty())
        mPresetInfoImage->SetBackgroundAndHoverImages(mPresetInfoImageBase + relative + "PRESET-INFO.png");
    else
    {
        // Without this the picture of the previous preset would remain behind a preset that has
        // none.
        mPresetInfoImage->RemoveNamedImage("bg-image");
        mPresetInfoImage->RemoveNamedImage("bg-image-hover");
    }
    mPresetInfoImage->repaint();
}

// --- Saving ---

void BrowserToolbarPreset::Save(SaveRequest request)
{
    const std::int32_t partNumber = request.slot;
    PresetSaveRequest rewritten {request.saveAs, request.slot};
    // The controller may rewrite both fields of the request, so a plain save can turn into a Save
    // As and the part can change. That is why saveAs and part are read from the rewritten request
    // after this call, while the popup is still given the part number originally asked for.
    PresetDataId record = GetController().GetPresetToSave(rewritten);
    mSaveSlot = rewritten.part;
    if (rewritten.saveAs)
    {
        OpenSavePopup(record, partNumber);
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Seconds since the system clock's epoch. The stamp is set on this direct path; records handed
    // to the popup leave here without it.
    record.mTimeLastSave = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    PopupSaveOk(record, false);
}

void BrowserToolbarPreset::ShowSaveAsPopup(const PresetDataId& target, std::int32_t part)
{
    // The controller already rewrote the request: `part` is where the save goes, while the
    // popup is filled for the whole preset as every save request of the editor asks.
    mSaveSlot = part;
    OpenSavePopup(target, 0);
}

void BrowserToolbarPreset::PopupSaveOk(const PresetDataId& record, bool confirmed)
{
    (void) confirmed;
    // mSaveSlot must have been set by Save or ShowSaveAsPopup. A negative part is raised to 0
    // before the cast, because -1 would become 4294967295 as an unsigned value. SaveDone is fired
    // only after a successful save.
    if (GetController().SavePresetAs(record, static_cast<std::uint32_t>(std::max(mSaveSlot, 0))))
        mSaveDone();
    else
        CORVELL_LOG_ERROR("preset", "could not save preset ... ", record.GetDescriptionText());
}

void BrowserToolbarPreset::PopupSaveClosed() { SetStepButtonsOff(); }

void BrowserToolbarPreset::SetStepButtonsOff()
{
    if (mNextButton != nullptr)
        mNextButton->SetToggleState(false);
    if (mPreviousButton != nullptr)
        mPreviousButton->SetToggleState(false);
}

// Fires the "Save" signal and writes nothing itself, so the save menu entry takes effect through
// whatever is connected to that signal.
void BrowserToolbarPreset::RequestSave() { mSave(1); }

// --- Favourite ---

void BrowserToolbarPreset::RefreshFavoriteButton()
{
    if (mPresetManager == nullptr)
        throw std::runtime_error(kNoControllerError);
    SetFavoriteButtonState(mPresetManager->GetCurrentPresetState().mPreset.mId.mIsFavorite);
}

void BrowserToolbarPreset::SetFavoriteButtonState(bool on)
{
    if (mFavoriteButton != nullptr)
        mFavoriteButton->SetToggleState(on);
    // Runs on every call, even if the state is unchanged or there is no favourite button. Refresh,
    // ShowLoadedPreset and the start-up code therefore also send the current preset to the
    // hardware, and this line throws without a preset manager.
    GetController().SendCurrentPresetToHardware(false);
}

void BrowserToolbarPreset::ShowLiked(bool liked) { SetFavoriteButtonState(liked); }

void BrowserToolbarPreset::Refresh()
{
    OnPresetLoaded();
    RefreshFavoriteButton();
}

// Combines two sources: the button shows the name of the current part, while the picture and the
// favourite state come from the current preset as a whole. Unlike RefreshFavoriteButton, it
// returns quietly without a preset manager.
void BrowserToolbarPreset::ShowLoadedPreset()
{
    if (mPresetManager == nullptr)
        return;
    const PresetDataId part = GetCurrentPartRecord();
    if (mPresetButton != nullptr)
        ShowNameOnButton(part.mName + mPresetManager->GetModifiedMarker(), part.mName);
    PublishPresetName();
    UpdatePresetInfoImage(mPresetManager->GetCurrentPresetState().mPreset.mId);
    RefreshFavoriteButton();
}

// --- Menu plumbing ---

void BrowserToolbarPreset::AddMenuEntry(juce::PopupMenu& menu, const std::string& text, bool enabled, bool ticked,
                                        std::function<void()> action)
{
    juce::PopupMenu::Item item(juce::String::fromUTF8(text.c_str()));
    // The ids come from one counter that submenus share, so an entry in "Export Bank" cannot
    // collide with one in the main menu.
    item.itemID = mNextMenuId++;
    item.isEnabled = enabled;
    item.isTicked = ticked;
    // The toolkit runs the action after the menu closed, and the toolbar may be gone by then.
    std::weak_ptr<bool> alive = mAlive;
    // The toolbar's name is copied now because getName could not be called on a destroyed toolbar.
    // The actions usually capture the raw this, so the flag has to be checked before they run.
    item.action = [alive, name = getName().toStdString(), action = std::move(action)] {
        if (const auto flag = alive.lock(); flag != nullptr && *flag && action)
            DeclarativeUI::GuardSlot<>("Menu entry", name, action)();
    };
    menu.addItem(std::move(item));
}

void BrowserToolbarPreset::ShowMenuAt(juce::PopupMenu menu, Button* target, int maxColumns,
                                      std::function<void(int)> picked)
{
    auto options = juce::PopupMenu::Options().withMaximumNumColumns(maxColumns);
    if (target != nullptr)
    {
        // The menu is at least as wide as its button, and the button stays lit while the menu is
        // open.
        options = options.withTargetComponent(target).withMinimumWidth(target->getWidth());
        target->SetToggleState(true);
    }
    juce::Component::SafePointer<Button> button(target);
    std::weak_ptr<bool> alive = mAlive;
    DeclarativeUI::MenuRunner::Show(std::move(menu), options,
                                    [button, alive, picked = std::move(picked)](int chosen) {
                                        // The button is switched off whether or not the toolbar
                                        // still exists; its own safe pointer covers the case that
                                        // it is gone. Only the callback depends on the alive flag.
                                        if (button != nullptr)
                                            button->SetToggleState(false);
                                        if (const auto flag = alive.lock(); flag != nullptr && *flag && picked)
                                            DeclarativeUI::GuardSlot<int>("Menu", "toolbar", picked)(chosen);
                                    });
}

// --- Menu sections ---

bool BrowserToolbarPreset::AddNewPresetEntry(juce::PopupMenu& menu)
{
    const std::string templatePath = GetNewPresetTemplatePath();
    std::error_code error;
    // Uses the overload with an error code, so a path that cannot be examined counts as missing
    // instead of throwing. The result tells the caller whether an entry was added.
    if (templatePath.empty() || !std::filesystem::exists(std::filesystem::path(templatePath), error))
        return false;
    // The template is loaded before the favourite flag is cleared, because that call acts on the
    // current preset: in the other order it would change the preset being left. The path is
    // captured by value as the local is gone when the entry is chosen.
    AddMenuEntry(menu, "New Preset...", true, false, [this, templatePath] {
        OnNewPreset();
        GetController().LoadPresetFromPath(0, 0, templatePath, 3);
        GetController().SetCurrentPresetFavorite(false);
    });
    return true;
}

void BrowserToolbarPreset::AddSaveEntries(juce::PopupMenu& menu)
{
    PresetBrowserController& controller = GetController();
    const bool soundDesign = mPresetManager->IsSoundDesignMode();
    AddMenuEntry(menu, soundDesign ? "Save (SD)" : "Save Preset", controller.CanSaveCurrentPreset(), false,
                 [this] { RequestSave(); });
    AddMenuEntry(menu, "Save Preset As...", controller.HasNoMultiSelection(), false, [this] { Save({true, 0}); });
}

void BrowserToolbarPreset::AddDeleteEntry(juce::PopupMenu& menu)
{
    const PresetDataId current = mPresetManager->GetCurrentPresetState().mPreset.mId;
    // The entry is left out rather than greyed when the preset cannot be saved or was converted to
    // a multi.
    if (!GetController().CanSaveCurrentPreset() || current.mConvertedToMulti)
        return;
    // Taken when the menu is built, so the choice between the two delete signals follows the
    // preset that was current when the menu opened.
    const bool playlistCopy = current.mPlaylistPreset != 0;
    AddMenuEntry(menu, "Delete Preset", true, false, [this, playlistCopy] {
        if (playlistCopy)
            mDeletePlaylistPreset();
        else
            mDeletePreset();
    });
}

void BrowserToolbarPreset::AddOpeningPresetEntry(juce::PopupMenu& menu)
{
    // Offered neither in the standalone application nor in Pro Tools; elsewhere the entry is
    // greyed while several presets are selected.
    if (mIsStandalone || mHostKind == kHostKindProTools)
        return;
    AddMenuEntry(menu, "Save as Opening Preset", GetController().HasNoMultiSelection(), false,
                 [this] { ConfirmOpeningPresetChange(); });
}

void BrowserToolbarPreset::AddImportExportEntries(juce::PopupMenu& menu)
{
    PresetBrowserController& controller = GetController();
    AddMenuEntry(menu, "Import...", true, false, [this] { Import(GetController().GetPresetFileWildcard()); });
    juce::PopupMenu exportMenu;
    // A new instance holds no preset yet: there is nothing to export.
    const bool loaded = !mPresetManager->GetCurrentPresetState().mPreset.mId.mName.empty();
    AddMenuEntry(exportMenu, "Export Preset...", loaded, false, [this] { ExportPresets(); });
    juce::PopupMenu banks;
    const std::int32_t scope = mPresetManager->IsSoundDesignMode() ? 2 : 1;
    // Each action captures its bank name by value, since the loop variable no longer exists when
    // the entry is chosen.
    for (const std::string& bank : controller.GetBankNames(scope, 2, kProductInstrumentKey))
        AddMenuEntry(banks, bank, true, false, [this, bank] { ExportBank(bank); });
    // A JUCE submenu is stored as a copy at this moment. The banks must be filled before this
    // call, and the export menu before it is added below; entries added later would not appear.
    exportMenu.addSubMenu("Export Bank", banks);
    menu.addSubMenu("Export", exportMenu);
}

void BrowserToolbarPreset::AddResizeEntries(juce::PopupMenu& menu)
{
    // The keyboard hints appear in the standalone application and in the Live host; the entries
    // themselves work the same everywhere.
    const bool hints = mIsStandalone || mHostKind == kHostKindLive;
    juce::PopupMenu resize;
    AddMenuEntry(resize, hints ? "Zoom Out (Ctrl -)" : "Zoom Out", true, false, [this] { mZoomOut(); });
    AddMenuEntry(resize, hints ? "Zoom In (Ctrl +)" : "Zoom In", true, false, [this] { mZoomIn(); });
    if (mUIBuilder != nullptr)
        if (DeclarativeUI::GuiResolutions* resolutions = mUIBuilder->GetGuiResolutions())
        {
            const std::string current = mUIBuilder->GetShared().mCurrentResolutionName;
            for (const auto& entry : resolutions->GetResolutions())
            {
                const std::string name = entry.name;
                // The entry matching the current resolution is ticked. Its action keeps just the
                // name and asks the builder for the list again when clicked, so it holds no
                // pointer to the list seen while building the menu.
                AddMenuEntry(resize, name, true, name == current, [this, name] {
                    if (mUIBuilder != nullptr)
                        if (DeclarativeUI::GuiResolutions* list = mUIBuilder->GetGuiResolutions())
                            list->PickResolution(name);
                });
            }
        }
    menu.addSubMenu("Resize Window", resize);
}

void BrowserToolbarPreset::AddThemeEntries(juce::PopupMenu& menu)
{
    // The builder offers no skin choice to its views yet: with fewer than two skins the
    // section is left out, which is all a single-skin editor shows.
    (void) menu;
}

void BrowserToolbarPreset::AddAudioSettingsEntry(juce::PopupMenu& menu)
{
    // The entry is absent, not greyed, while audio settings are disabled. The
    // "SetAudioSettingsEnabled" slot controls this: a value above 0 enables it, 0 or less disables
    // it.
    if (mAudioSettingsEnabled)
        AddMenuEntry(menu, "Audio Midi Settings", true, false, [this] { mOpenAudioSettings(); });
}

// --- The preset-info menu ---

void BrowserToolbarPreset::ShowPresetInfoMenu()
{
    // Fetching the controller throws for a missing preset manager, which is what allows the next
    // line to use mPresetManager without a test.
    PresetBrowserController& controller = GetController();
    const PresetDataId current = mPresetManager->GetCurrentPresetState().mPreset.mId;
    BeginMenu();
    juce::PopupMenu menu;
    AddSaveEntries(menu);
    AddDeleteEntry(menu);
    AddPresetInfoSection(menu);
    AddTagEntries(menu, current);
    AddPlaylistEntries(menu, current);
    (void) controller;
    // With no target button nothing is lit and no minimum width is set.
    ShowMenuAt(std::move(menu), nullptr, 1);
}

// --- The opening preset ---

void BrowserToolbarPreset::ConfirmOpeningPresetChange()
{
    // Without the message popup the question cannot be asked, so the opening preset is left as it
    // is.
    if (mMessagePopup == nullptr)
        return;
    IMessagePopup& popup = *mMessagePopup;
    popup.Reset();
    popup.SetTitleText("Default Preset");
    popup.SetMessage("Are you sure you want to change the opening preset ?");
    // The question may outlive the toolbar: a gone toolbar writes nothing.
    juce::Component::SafePointer<BrowserToolbarPreset> self(this);
    // The return value goes back to the popup: true when the toolbar is gone or the file was
    // written, false when writing failed.
    popup.SetButton(1, "Overwrite", [self] { return self == nullptr || self->WriteOpeningPreset(); }, true);
    popup.SetButton(2, "Cancel", [] { return true; }, true);
    popup.GetComponent()->OpenComponent();
}

bool BrowserToolbarPreset::WriteOpeningPreset()
{
    // Runs from a popup button, so exceptions from the controller lookup, the path or the file
    // writing are logged and turned into false here rather than leaving through the toolkit.
    try
    {
        const std::string path = GetController().GetOpeningPresetPath();
        // The parameters as they are now: the edited preset holds the values it was loaded with.
        PresetData state = mPresetManager->GetCurrentPresetData();
        return PresetData::WritePresetFile(path, state);
    }
    catch (const std::exception& error)
    {
        CORVELL_LOG_ERROR("preset", "could not write the opening preset: ", error.what());
        return false;
    }
}

// --- Popups ---

bool BrowserToolbarPreset::IsSavePopupShowing() const
{
    // The message popup counts too, despite the method's name. Only each popup's own visible flag
    // is tested, so one inside a hidden parent still blocks stepping, whereas IsPopupShown would
    // not report it.
    const auto* message = mMessagePopup != nullptr ? mMessagePopup->GetComponent() : nullptr;
    return (mSavePopupComponent != nullptr && mSavePopupComponent->isVisible())
        || (message != nullptr && message->isVisible());
}

} // namespace Corvell::JuceCorvellLib
