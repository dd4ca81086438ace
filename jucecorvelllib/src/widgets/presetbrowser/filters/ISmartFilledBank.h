#pragma once

#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledWithImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

class PresetBrowserController;

/** A preset browser's bank list (over `SmartFilledComponent` or `SmartFilledWithImage`) whose
    tiles open a menu on a right click: delete a user bank after a confirmation, rename it,
    export it, or import a PNG picture for its tile. Other banks get no menu, except in the
    sound-design mode, where those not named like a factory bank offer their deletion.

    The menu opens through the editor's menu runner, the picture is chosen through the list's
    file chooser (tests give their own), and the confirmations use the view's "MessagePopup"
    and "TextInputPopup". Message thread only. */
template <typename T>
class ISmartFilledBank : public T
{
public:
    /** The menu's items. */
    enum MenuItem
    {
        kDeleteItem = 1,
        kRenameItem = 2,
        kExportItem = 3,
        kImportImageItem = 4,
    };
    static constexpr std::int32_t kRenameMaxLength = 24;
    static constexpr const char* kRenameCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'";

    template <typename... Args>
    explicit ISmartFilledBank(Args&&... args) : T(std::forward<Args>(args)...)
    {
        SetUpIcons();
    }
    ~ISmartFilledBank() override = default;

    /** A right click on a user tile opens the menu; any other click is the list's. */
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    /** A bank's picture was written to `path`. */
    virtual void OnBankImageChanged(const std::string& path) = 0;

    static bool IsFactoryBank(const std::string& name);

    /** The menu's actions, as a chosen item runs them. */
    void DeleteBankAsked(const std::string& tileName, const std::string& bankName);
    void RenameBankAsked(const std::string& bankName);
    /** True when the popup may close; a refused name shows "Operation canceled". */
    bool RenameBank(const std::string& oldName, const std::string& newName);
    void ExportBankAsked(const std::string& tileName, const std::string& bankName);
    void ImportImageAsked(const std::string& tileName, const std::string& bankName);
    /** Cuts the centred square out of the image at `source` and writes it as the bank's picture;
        the path written, or nothing when the bank name, the image or the write is refused. */
    std::optional<std::string> ImportBankImage(const std::string& source, const std::string& bankName);

    /** The picture of `bankName` in the packs folder; nothing for a name that is not one file name. */
    static std::optional<std::string> GetBankImagePath(const std::string& bankName);

    void SetFileChooser(std::unique_ptr<IFileChooser> chooser) { mChooser = std::move(chooser); }
    const std::string& GetPendingBankName() const noexcept { return mPendingBankName; }
    PresetBrowserController* GetBrowserController() const;

protected:
    void RefreshFilterLists();

private:
    void SetUpIcons();
    /** The view's message popup with `title`, `message` and one "Ok". */
    void ShowFailure(const std::string& title, const std::string& message);
    void ShowMenu(DeclarativeUI::SmartComponent& tile, const std::string& bankName);
    void OnMenuChoice(int item, const std::string& tileName, const std::string& bankName);

    std::string mPendingBankName;
    juce::DrawableText mDeleteIcon;
    juce::DrawableText mRenameIcon;
    juce::DrawableText mExportIcon;
    std::unique_ptr<IFileChooser> mChooser = std::make_unique<JuceFileChooser>();
};

extern template class ISmartFilledBank<SmartFilledComponent>;
extern template class ISmartFilledBank<SmartFilledWithImage>;

} // namespace Corvell::JuceCorvellLib
