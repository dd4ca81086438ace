/*
 * Gives a preset browser's bank list a right-click menu and carries out its choices. A right click
 * goes through onSmartComponentClicked to ShowMenu, and the chosen id comes back through
 * OnMenuChoice to one of the "Asked" methods. Deleting, renaming and importing then go on in a
 * callback of a popup or file chooser, which holds a SafePointer because the list may be gone by
 * then. Bank names travel through these callbacks instead of entry pointers, since an entry can be
 * renamed when the list is refilled. The two supported base lists are instantiated at the end.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ISmartFilledBank.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"
#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPrompt.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace fs = std::filesystem;

// These code points lie in Unicode's private use area, so they mean something only in the icon
// font that SetUpIcons sets on the same drawables.
constexpr juce::juce_wchar kDeleteGlyph = 0xEA0A;
constexpr juce::juce_wchar kRenameGlyph = 0xE9FE;
constexpr juce::juce_wchar kExportGlyph = 0xEA1A;
constexpr int kImageWriteBufferSize = 16384;

// The toolkit's text drawable is a black 50 x 20 box: in a menu it would be a dark speck.
std::unique_ptr<juce::Drawable> MenuIcon(const juce::DrawableText& icon, juce::Colour colour, int rowHeight)
{
    // The member icons stay as they are: each menu item gets its own copy, coloured and sized for
    // the look of the tile that was clicked.
    auto copy = std::make_unique<juce::DrawableText>(icon);
    // A look that reports a zero row height still gives a 1 x 1 box and a font with a size. A row
    // of 24 gives a 24 x 24 box and a font height of 24.
    const auto side = static_cast<float>(std::max(rowHeight, 1));
    copy->setColour(colour);
    copy->setBoundingBox(juce::Parallelogram<float>(juce::Rectangle<float>(side, side)));
    copy->setFontHeight(side);
    return copy;
}

// A name that becomes one file name in the packs folder: no separator, no "." or "..".
bool IsBankFileName(const std::string& name)
{
    // Both separators are refused on each platform, so a name gets the same answer everywhere. An
    // embedded null would cut the path short wherever it is passed on as a C string. "Pads v1.2"
    // passes; "a/b" and ".." do not.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}
} // namespace

template <typename T>
void ISmartFilledBank<T>::SetUpIcons()
{
    const juce::Font font = ALookAndFeel::GetInstance()->GetIconFont();
    const std::pair<juce::DrawableText*, juce::juce_wchar> icons[] {
        { &mDeleteIcon, kDeleteGlyph }, { &mRenameIcon, kRenameGlyph }, { &mExportIcon, kExportGlyph } };
    for (const auto& [icon, glyph] : icons)
    {
        // The second argument also applies the font's own height, which MenuIcon later replaces
        // with the row height.
        icon->setFont(font, true);
        icon->setJustification(juce::Justification::centred);
        icon->setText(juce::String::charToString(glyph));
    }
}

// The comparison is exact and case-sensitive: "Factory 2" is no factory bank.
// onSmartComponentClicked asks before ShowMenu, so these three names get no menu even in the
// sound-design mode.
template <typename T>
bool ISmartFilledBank<T>::IsFactoryBank(const std::string& name)
{
    return name == "Factory" || name == "Vorizer Factory" || name == "Patchery Factory";
}

// Follows list, controller, owner and browser, and gives null as soon as one link is null. The
// browser is looked up at each use and not stored, so each caller has to check the result.
template <typename T>
PresetBrowserController* ISmartFilledBank<T>::GetBrowserController() const
{
    SmartFilledController* controller = this->GetController();
    FilterListOwner* owner = controller != nullptr ? controller->GetOwner() : nullptr;
    return owner != nullptr ? owner->GetBrowserController() : nullptr;
}

template <typename T>
void ISmartFilledBank<T>::RefreshFilterLists()
{
    if (SmartFilledController* controller = this->GetController())
        controller->NotifyListeners();
}

template <typename T>
void ISmartFilledBank<T>::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
    {
        T::onSmartComponentClicked(component, event);
        return;
    }
    // A title shown outside its entry is a plain button or component, not an EditableButton, so a
    // right click on it ends here.
    auto* tile = dynamic_cast<EditableButton*>(component);
    if (tile == nullptr)
        return;
    const std::string bank = tile->GetText();
    if (IsFactoryBank(bank))
        return;
    ShowMenu(*tile, bank);
}

// What the menu holds depends on the bank: four items for one of the user's, the deletion alone
// for another bank in the sound-design mode, and no menu at all otherwise.
template <typename T>
void ISmartFilledBank<T>::ShowMenu(DeclarativeUI::SmartComponent& tile, const std::string& bankName)
{
    juce::PopupMenu menu;
    juce::LookAndFeel& look = tile.getLookAndFeel();
    const juce::Colour colour = look.findColour(juce::PopupMenu::textColourId);
    const auto add = [&](int id, const std::string& text, const juce::DrawableText& icon) {
        juce::PopupMenu::Item item(juce::String::fromUTF8(text.c_str()));
        int width = 0;
        int height = 0;
        // The look is asked which row height it would use for this text, so that the icon fills
        // the row. The width is required by the call but not used.
        look.getIdealPopupMenuItemSize(item.text, false, 0, width, height);
        item.itemID = id;
        item.isEnabled = true;
        item.image = MenuIcon(icon, colour, height);
        menu.addItem(std::move(item));
    };
    PresetBrowserController* browser = GetBrowserController();
    if (browser == nullptr)
        return;
    const std::vector<std::string> user = browser->GetAllBankNames(1);
    const bool own = std::find(user.begin(), user.end(), bankName) != user.end();
    // A bank that is not the user's is only for the product's sound designers to delete.
    IPresetManager* manager = browser->GetPresetManager();
    // Without a preset manager the mode cannot be known, which counts as not being in the
    // sound-design mode.
    if (!own && (manager == nullptr || !manager->IsSoundDesignMode()))
        return;
    add(kDeleteItem, "Delete bank " + bankName, mDeleteIcon);
    if (own)
    {
        add(kRenameItem, "Rename bank " + bankName, mRenameIcon);
        add(kExportItem, "Export bank " + bankName, mExportIcon);
        add(kImportImageItem, "Import image", mExportIcon);
    }
    juce::Component::SafePointer<ISmartFilledBank> self(this);
    const auto options = juce::PopupMenu::Options().withTargetComponent(&tile).withMinimumWidth(tile.getWidth());
    // The tile serves here only to place the menu and give its minimum width. The callback
    // captures its name by value, so it does not need the tile to exist when the choice arrives.
    DeclarativeUI::MenuRunner::Show(std::move(menu), options,
                                    [self, tileName = tile.getName().toStdString(), bankName](int item) {
                                        if (self != nullptr)
                                            self->OnMenuChoice(item, tileName, bankName);
                                    });
}

template <typename T>
void ISmartFilledBank<T>::OnMenuChoice(int item, const std::string& tileName, const std::string& bankName)
{
    // An id outside the enum, such as the 0 that JUCE reports for a menu closed without a choice,
    // does nothing.
    switch (item)
    {
    case kDeleteItem: DeleteBankAsked(tileName, bankName); break;
    case kRenameItem: RenameBankAsked(bankName); break;
    case kExportItem: ExportBankAsked(tileName, bankName); break;
    case kImportImageItem: ImportImageAsked(tileName, bankName); break;
    default: break;
    }
}

template <typename T>
void ISmartFilledBank<T>::DeleteBankAsked(const std::string& tileName, const std::string& bankName)
{
    CLog::Log("gui", kLogInfo, "Right-Click - Delete ", tileName);
    // Stored before the popup is looked at, so GetPendingBankName gives the chosen bank even in a
    // view without a message popup.
    mPendingBankName = bankName;
    IMessagePopup* popup = this->mMessagePopup;
    if (popup == nullptr)
        return;
    // The popup belongs to the view and not to this list, so it is reset before this question sets
    // its own title, text and buttons.
    popup->Reset();
    popup->SetTitleText("Delete");
    popup->SetMessage("Are you sure you want to delete bank " + bankName
                      + " ? This will delete any presets it contains. This process cannot be undone.");
    juce::Component::SafePointer<ISmartFilledBank> self(this);
    // The confirmation deletes the bank chosen last, whichever menu opened the popup.
    popup->SetButton(1, "Ok", [self] {
        if (self == nullptr)
            return false;
        PresetBrowserController* browser = self->GetBrowserController();
        if (browser == nullptr)
            return false;
        // A copy, so that the failure text still names this bank if the member changes during the
        // deletion.
        const std::string bank = self->mPendingBankName;
        if (!browser->DeleteBank(bank))
            self->ShowFailure("Cannot delete bank", "The bank " + bank + " could not be deleted.");
        return true;
    }, true);
    popup->SetButton(2, "Cancel", [] { return true; }, true);
    if (DeclarativeUI::SmartComponent* component = popup->GetComponent())
        component->OpenComponent();
}

template <typename T>
void ISmartFilledBank<T>::RenameBankAsked(const std::string& bankName)
{
    TextInputPopup* popup = this->mTextInputPopup;
    if (popup == nullptr)
        return;
    popup->Reset();
    juce::Component::SafePointer<ISmartFilledBank> self(this);
    // The old name is captured by the callback, so a rename does not depend on mPendingBankName,
    // which belongs to the deletion.
    OpenTextInput(*popup, "Please choose a new name for this bank :", mRenameIcon.getText().toStdString(), bankName,
                  kRenameMaxLength, kRenameCharacters, [self, bankName](const std::string& newName) {
                      return self != nullptr && self->RenameBank(bankName, newName);
                  });
}

template <typename T>
bool ISmartFilledBank<T>::RenameBank(const std::string& oldName, const std::string& newName)
{
    PresetBrowserController* browser = GetBrowserController();
    if (browser == nullptr)
        return false;
    // The check works on preset infos, so two are built from the loaded preset that differ in the
    // bank alone. Renaming "Pads" to "Keys" compares the same preset in bank "Pads" and in bank
    // "Keys".
    const PresetDataId current = browser->GetLoadedPresetId();
    PresetEditInfo previous;
    previous.name = current.mName;
    previous.instrumentKey = std::to_string(current.mInstrumentKey);
    previous.bankName = oldName;
    PresetEditInfo edited = previous;
    edited.bankName = newName;
    // The move check refuses bad names and presets in the way; the rename refuses folders in the way.
    std::string message;
    // The order matters: the rename runs only after the check has passed, and whichever of the two
    // refuses leaves its reason in `message`.
    if (browser->CheckPresetInfoEdit(edited, previous, message) && browser->RenameBank(oldName, newName, &message))
        return true;
    ShowFailure("Operation canceled", message);
    // A refusal also returns true, so the text popup may close and leave the explanation to the
    // message popup. False comes back only without a browser.
    return true;
}

template <typename T>
void ISmartFilledBank<T>::ShowFailure(const std::string& title, const std::string& message)
{
    IMessagePopup* popup = this->mMessagePopup;
    if (popup == nullptr)
        return;
    // Asked from one of the popup's own buttons, this waits until that request has closed.
    popup->Reset();
    popup->SetTitleText(title);
    popup->SetMessage(message);
    popup->SetButton(1, "Ok", [] { return true; }, true);
    if (DeclarativeUI::SmartComponent* component = popup->GetComponent())
        component->OpenComponent();
}

template <typename T>
void ISmartFilledBank<T>::ExportBankAsked(const std::string& tileName, const std::string& bankName)
{
    CLog::Log("gui", kLogInfo, "Right-Click - Export ", tileName);
    // The toolbar does the export. Without a browser or a toolbar the log line above is all that
    // happens.
    if (PresetBrowserController* browser = GetBrowserController())
        if (BrowserToolbarPreset* toolbar = browser->GetToolbar())
            toolbar->ExportBank(bankName);
}

template <typename T>
void ISmartFilledBank<T>::ImportImageAsked(const std::string& tileName, const std::string& bankName)
{
    CLog::Log("gui", kLogInfo, "Right-Click - Import Pack Image ", tileName);
    FileChooserRequest request;
    request.mMode = FileChooserRequest::Mode::File;
    request.mTitle = "Import png Image";
    request.mPatterns = "*.png";
    juce::Component::SafePointer<ISmartFilledBank> self(this);
    // mChooser is dereferenced without a check, so SetFileChooser must be given a real chooser.
    ChooseOverEditor(*mChooser, request, *this, [self, bankName](const std::vector<std::string>& paths) {
        // An empty list of paths means that no file was chosen, which ends the import without a
        // message.
        if (self == nullptr || paths.empty())
            return;
        const auto written = self->ImportBankImage(paths.front(), bankName);
        if (!written)
        {
            const std::string file = fs::path(paths.front()).filename().string();
            self->ShowFailure("Import png Image", "The image " + file + " could not be imported for the bank "
                                                      + bankName + ".");
            return;
        }
        // A shared folder made by this import becomes the one the pictures are read from.
        CorvellImageManager::GetInstance()->InitSharedFolder();
        // The picture is reloaded and the cached paths are dropped before OnBankImageChanged, so
        // that whatever the hook refreshes finds the new picture.
        CorvellImageManager::GetInstance()->ReloadImage(*written);
        juce::ImageCache::releaseUnusedImages();
        // GetEntryImage caches one path under the name and one under the name with "_hover". A
        // bank that had the default picture until now would keep it if these keys stayed.
        self->mImagePathCache.erase(bankName);
        self->mImagePathCache.erase(bankName + "_hover");
        self->OnBankImageChanged(*written);
    });
}

template <typename T>
std::optional<std::string> ISmartFilledBank<T>::GetBankImagePath(const std::string& bankName)
{
    if (!IsBankFileName(bankName))
        return std::nullopt;
    std::error_code error;
    // weakly_canonical also accepts a path whose last parts do not exist yet, so the folder need
    // not have been made. Links in the existing part are resolved, which keeps the parent
    // comparison below meaningful.
    const fs::path packs = fs::weakly_canonical(fs::path(Resources::GetImagesPacksFolder()), error);
    if (error)
        return std::nullopt;
    const fs::path destination = packs / (bankName + ".png");
    // Joining can replace the folder instead of extending it: on Windows, "D:x" joined to a folder
    // on drive C leaves that folder. The parent then differs and the name is refused.
    if (destination.parent_path() != packs)
        return std::nullopt;
    return destination.string();
}

template <typename T>
std::optional<std::string> ISmartFilledBank<T>::ImportBankImage(const std::string& source, const std::string& bankName)
{
    try
    {
        Resources::MakeImagesPacksFolder();
        const auto destination = GetBankImagePath(bankName);
        if (!destination)
        {
            CLog::LogError("preset", "Import image: refused bank name `", bankName, "`");
            return std::nullopt;
        }
        const juce::Image image = juce::ImageFileFormat::loadFrom(juce::File(juce::String::fromUTF8(source.c_str())));
        const int side = std::min(image.getWidth(), image.getHeight());
        // An image that could not be read is invalid and has a zero width and height, so it stops
        // here before the clipping.
        if (!image.isValid() || side <= 0)
            return std::nullopt;
        // An 800 x 600 image gives a side of 600 cut at (100, 0), which drops 100 pixels on the
        // left and on the right.
        const juce::Image square = image.getClippedImage(
            { (image.getWidth() - side) / 2, (image.getHeight() - side) / 2, side, side });

        // Written beside the old picture first: a failed write must not lose it.
        std::error_code error;
        // The temporary file lies in the folder of the final one, so the rename stays within one
        // file system and can replace the old picture without copying.
        const fs::path temporary = *destination + ".part";
        {
            // The inner block closes the stream before the rename, because Windows does not rename
            // a file that is still open for writing.
            juce::File file(juce::String::fromUTF8(temporary.string().c_str()));
            // JUCE's FileOutputStream appends to an existing file, so a ".part" left by an earlier
            // import has to go first.
            file.deleteFile();
            juce::FileOutputStream stream(file, kImageWriteBufferSize);
            juce::PNGImageFormat png;
            if (!stream.openedOk() || !png.writeImageToStream(square, stream))
            {
                CLog::LogError("preset", "Import image: cannot write ", temporary.string());
                stream.flush();
                fs::remove(temporary, error);
                return std::nullopt;
            }
            stream.flush();
        }
        fs::rename(temporary, *destination, error);
        if (error)
        {
            CLog::LogError("preset", "Import image: cannot replace ", *destination, ": ", error.message());
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return std::nullopt;
        }
        return destination;
    }
    catch (const std::exception& e)
    {
        // Anything thrown on the way, for example while making the folder, becomes the same empty
        // result as a refused image, so the caller has one failure to handle.
        CLog::LogError("preset", e.what());
        return std::nullopt;
    }
}

// These match the extern declarations in the header. A bank list over another base class needs a
// line in both places, or its methods are not found at link time.
template class ISmartFilledBank<SmartFilledComponent>;
template class ISmartFilledBank<SmartFilledWithImage>;

} // namespace Corvell::JuceCorvellLib
