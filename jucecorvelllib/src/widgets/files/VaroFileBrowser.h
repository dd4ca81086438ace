#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"
#include "jucecorvelllib/src/widgets/combobox/ComboboxView.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IMessagePopup;
class TextInputPopup;

namespace DeclarativeUI
{
class SShared;
}

/** One child node of a "varo_file_browser". */
struct VaroFileBrowserEntry
{
    enum Kind : std::int32_t
    {
        kFolder = 0,
        kSeparator = 1,
        kSave = 2,
        kSaveAs = 3,
        kDelete = 4,
        kOpen = 5
    };
    static constexpr std::int32_t kReadOnly = 1;
    static constexpr std::int32_t kCreateIfMissing = 2;
    static constexpr std::int32_t kHidden = 4;
    /** Folders: rooted at the resources folder, which lies in the read-only bundle: nothing is
        created or saved there. */
    static constexpr std::int32_t kInResources = 8;

    std::int32_t mKind = kSeparator;
    /** Folders: the full path ("/" separators); commands: the menu label. */
    std::string mText;
    /** Save as: the extension a new file gets, with its dot. */
    std::string mExtension;
    std::int32_t mFlags = 0;
    /** Folders: the resource or sample folder they must stay inside. */
    std::string mRoot;
};

/** A compact file chooser that looks like a combo box: it shows the selected file's name, and
    a press opens a menu of the files of its folders and the commands Save, Save as...,
    Delete and Open... It only selects files and tells about them; saving is its listeners'
    business ("SaveFile").
    @code
    <varo_file_browser title="Curves" extension=".xml" empty-selection-text="(none)">
      <folder path="curves/factory" is-read-only="1"/>
      <separator/>
      <folder path="curves/user" create-if-doesnt-exist="1"/>
      <save/><save_as/><delete/><open/>
    </varo_file_browser>
    @endcode
    Folders and names given as text stay inside the resource (or sample) folder. Signals
    "FilePathChanged", "FileNameWithExtensionChanged", "FileNameChanged" and "SaveFile" (each
    a UTF-8 text); slots "SetFile" ("prev", "next" or a file name), "SetFilePath" and
    "ResetFileName". Message thread only. */
class VaroFileBrowser : public ComboboxView
{
public:
    VaroFileBrowser(const std::string& name, DeclarativeUI::SShared* shared);
    ~VaroFileBrowser() override;

    /** The creator of "varo_file_browser": bound to parameters it makes a
        VaroFileBrowserControlled. "is-sample-path" folders lie in the samples folder of the
        view's samples manager. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);
    /** The list of an "extension" text: each part's lower-cased extension with its dot. */
    static std::vector<std::string> ReadExtensions(const std::string& text);
    /** The file dialog's patterns of an extension list ("*" for none). */
    static std::string DialogPatterns(const std::vector<std::string>& extensions);

    virtual void SaveCurrentFile();
    virtual void OpenSaveAsPopup(const std::string& extension);
    /** Selects the file at `path` (on the controlled form, through the parameter). */
    virtual void SelectFile(const std::string& path);
    virtual void AskDeleteCurrentFile();
    virtual void FindFile();
    /** Shows the name, or the empty-selection text for an empty one. */
    virtual void ShowFileName(const std::string& name);

    /** Selects `path` and tells it through the three file signals; empty clears. */
    void SetCurrentFile(const std::string& path);
    /** Lists every folder's files (hidden and read-only ones too) into the file set. */
    void RebuildFileSet();
    /** The menu of a press (the file set is rebuilt on the way); its choice goes to
        HandleMenuResult. */
    juce::PopupMenu BuildMenu();
    void HandleMenuResult(int result);
    /** The Save As popup's check of a typed name: true closes the popup. */
    bool ValidateSaveAsName(const std::string& name, const std::string& extension);
    /** The "SetFile" slot. */
    void SetFile(const std::string& text);

    // --- juce::Component, SmartComponent ---
    void mouseDown(const juce::MouseEvent& event) override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;

    void SetFileChooser(std::unique_ptr<IFileChooser> chooser) { mChooser = std::move(chooser); }
    /** The shared popups, as InitAfterAllGUILoaded finds them (tests set them directly). */
    void SetPopups(TextInputPopup* textInput, IMessagePopup* message) noexcept
    {
        mTextInputPopup = textInput;
        mMessagePopup = message;
    }

    const std::string& GetCurrentFile() const noexcept { return mCurrentFile; }
    const std::set<std::string>& GetFileSet() const noexcept { return mFileSet; }
    const std::vector<VaroFileBrowserEntry>& GetEntries() const noexcept { return mEntries; }
    const std::vector<std::string>& GetExtensions() const noexcept { return mExtensions; }

    std::int32_t mMaxNameLength = 32;
    std::string mEmptySelectionText;

protected:
    /** Shows `text` as the view's text. */
    void ShowText(const std::string& text);

private:
    /** Reads one child node (none for a parameter list); throws on an unknown one or a bad folder. */
    static std::optional<VaroFileBrowserEntry> ReadEntry(const XmlNode& child, const std::string& context,
                                                         DeclarativeUI::SShared& shared,
                                                         const std::vector<std::string>& extensions,
                                                         const std::string& samplesFolder);
    /** Lists the folder's accepted files into the file set and, given one, the menu. */
    void ListFolderFiles(const std::string& folder, juce::PopupMenu* menu);
    /** Whether a file in `parent` may be deleted: the folder is one Save As may write into. */
    bool IsInWritableFolder(const std::string& parent) const;
    /** A folder Save As may write into: neither read-only nor in the resources folder. */
    static bool IsSaveAsTarget(const VaroFileBrowserEntry& entry) noexcept;
    /** Whether `path` lies in the resources folder, outside every writable folder. */
    bool IsInResourcesFolder(const std::string& path) const;
    void Emit(boost::signals2::signal<void(const std::string&)>* signal, const std::string& text) const;
    /** Asks whether to delete `path`; "Ok" deletes that file. */
    void AskDeleteFile(const std::string& path);
    /** Deletes `path` (the file the user confirmed) when it still lies in a writable folder,
        then clears the selection. */
    void DeleteFile(const std::string& path);
    /** Shows the two-button question on the message popup. */
    void AskConfirmation(const std::string& title, const std::string& message, std::function<void()> onOk);

    std::vector<VaroFileBrowserEntry> mEntries;
    std::set<std::string> mFileSet;
    std::vector<std::string> mExtensions;
    TextInputPopup* mTextInputPopup = nullptr;
    IMessagePopup* mMessagePopup = nullptr;
    std::string mCurrentFile;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mFileNameChanged;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mFileNameWithExtensionChanged;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mFilePathChanged;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mSaveFile;
    DeclarativeUI::SShared* mShared;
    /** The actions of the last built menu, by item id − 1. */
    std::vector<std::function<void()>> mMenuActions;
    std::unique_ptr<IFileChooser> mChooser = std::make_unique<JuceFileChooser>();
};

} // namespace Corvell::JuceCorvellLib
