/*
 * Runs a combobox whose popup menu offers the files of folders declared in XML, along with save,
 * save-as, delete and open commands. Create parses the child nodes into mEntries;
 * InitAfterAllGUILoaded then finds the popups that save-as and delete depend on. Each mouse press
 * rebuilds the menu from disk, and BuildMenu stores one action per selectable row in mMenuActions,
 * which HandleMenuResult looks up by the row's id. A chosen file ends in SetCurrentFile, which
 * stores it and tells the listeners. Saving is left to the listeners of the SaveFile signal, while
 * deletion happens here after a confirmation.
 */
#include "jucecorvelllib/src/widgets/files/VaroFileBrowser.h"
#include "jucecorvelllib/src/widgets/files/VaroFileBrowserControlled.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/Utf8Text.h"
#include "jucecorvelllib/src/DeclarativeUI/IDataParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/dialogs/TextServices.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "jucecorvelllib/src/widgets/files/FilePathText.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
using DeclarativeUI::SmartComponent;
using Entry = VaroFileBrowserEntry;

bool Exists(const std::string& path)
{
    // The error_code overload keeps a file system failure from throwing; such a path counts as
    // missing, as does an empty one.
    std::error_code error;
    return !path.empty() && fs::exists(Utf8ToPath(path), error);
}

bool IsFolder(const std::string& path)
{
    // Links are followed, so a link to a directory counts as a folder. Errors answer false, as in
    // Exists.
    std::error_code error;
    return !path.empty() && fs::is_directory(Utf8ToPath(path), error);
}

/** The file name without its extension. */
std::string Stem(const std::string& path)
{
    // Copied character by character because u8string may hold char8_t, which does not convert to
    // std::string. Just the last extension goes: "Piano.v2.wav" gives "Piano.v2".
    const auto stem = Utf8ToPath(path).stem().u8string();
    return {stem.begin(), stem.end()};
}

/** Whether `path` lies inside the non-empty, absolute `root`. */
bool IsInsideRoot(const std::string& path, const std::string& root)
{
    // An empty root contains nothing, so an unset folder refuses a path instead of accepting it.
    return !root.empty() && IsPathInside(Utf8ToPath(path), Utf8ToPath(root));
}

std::string NodeName(const XmlNode& node)
{
    // The length is passed along because a rapidxml name need not end with a zero.
    return {node.name(), node.name_size()};
}
} // namespace

VaroFileBrowser::VaroFileBrowser(const std::string& name, DeclarativeUI::SShared* shared)
    : ComboboxView(name), mShared(shared)
{
}

VaroFileBrowser::~VaroFileBrowser()
{
    // Called while the members still exist: the slots registered in CreateSlot capture a bare this
    // and use those members.
    EndSlotLifetime();
}

// Splits the list at ";" and drops empty parts. ".wav;;.aif" yields the parts ".wav" and ".aif";
// an empty text yields an empty list, which means no filtering in ListFolderFiles.
std::vector<std::string> VaroFileBrowser::ReadExtensions(const std::string& text)
{
    std::vector<std::string> extensions;
    std::size_t start = 0;
    while (start <= text.size())
    {
        // With no further ";" the find answers npos, and the minimum turns that into the end of
        // the text. The next start is then one past the size, which ends the loop.
        const std::size_t end = std::min(text.find(';', start), text.size());
        if (end > start)
            extensions.push_back(LowerCaseExtension(text.substr(start, end - start)));
        start = end + 1;
    }
    return extensions;
}

// Builds the file dialog's filter: ".wav" and ".aif" give "*.wav;*.aif". No extensions gives "*",
// matching ListFolderFiles, which then accepts any regular file.
std::string VaroFileBrowser::DialogPatterns(const std::vector<std::string>& extensions)
{
    if (extensions.empty())
        return "*";
    std::string patterns;
    for (const std::string& extension : extensions)
        patterns += (patterns.empty() ? "*" : ";*") + extension;
    return patterns;
}

std::unique_ptr<SmartComponent> VaroFileBrowser::Create(const XmlNode& node, const std::string& name,
                                                        DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    ISamplesManager* samples = GetSampleWidgetsManager(shared);
    const std::string samplesFolder = samples != nullptr ? samples->GetUserFolder() : std::string();
    // The folders are read before the parameters, so a bad folder is the error a view reports.
    std::vector<std::string> extensions = ReadExtensions(shared.GetOptionalStringAttribute("extension", &node, style, ""));
    // The XML order is kept and matters later: it sets the order of the menu, SetFile takes the
    // first folder that has the name, and save-as writes to the last writable folder.
    std::vector<Entry> entries;
    for (const XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            if (std::optional<Entry> entry = ReadEntry(*child, name, shared, extensions, samplesFolder))
                entries.push_back(std::move(*entry));

    // A list of parameter ids, or a single id other than -1, asks for the controlled variant. The
    // single id is bound to the "file-path" role; without ids a plain browser is built.
    const auto parameters = DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    std::unique_ptr<VaroFileBrowser> browser;
    if (!parameters.mIds.empty())
        browser = std::make_unique<VaroFileBrowserControlled>(
            name, &shared,
            DeclarativeUI::ParamListDeclaration {VaroFileBrowserControlled::RoleNames(), parameters.mNames, parameters.mIds});
    else if (parameters.mId != -1)
        browser = std::make_unique<VaroFileBrowserControlled>(
            name, &shared,
            DeclarativeUI::ParamListDeclaration {VaroFileBrowserControlled::RoleNames(), {"file-path"}, {parameters.mId}});
    else
        browser = std::make_unique<VaroFileBrowser>(name, &shared);

    browser->mExtensions = std::move(extensions);
    browser->mEntries = std::move(entries);
    browser->mEmptySelectionText = shared.GetOptionalStringAttribute("empty-selection-text", &node, style, "");
    GetComboboxViewAttribute(*browser, node, shared);
    // Comes last, once the entries, the empty-selection text and the combobox attributes are in
    // place, since showing a file name may need them.
    if (auto* controlled = dynamic_cast<VaroFileBrowserControlled*>(browser.get()))
        controlled->UpdateViewFromModelAll();
    return browser;
}

// Turns one child node into an entry. "multiple_params" answers nothing, so Create skips it; an
// unknown tag throws, as does a folder that fails its checks, and the view is then not built.
std::optional<VaroFileBrowserEntry> VaroFileBrowser::ReadEntry(const XmlNode& child, const std::string& context,
                                                               DeclarativeUI::SShared& shared,
                                                               const std::vector<std::string>& extensions,
                                                               const std::string& samplesFolder)
{
    const std::string tag = NodeName(child);
    const auto& constants = shared.mNumericConstants;
    Entry entry;
    if (tag == "folder")
    {
        const bool samples = GetBoolAttributeOrDefault("is-sample-path", &child, nullptr, false, constants);
        entry.mKind = Entry::kFolder;
        entry.mRoot = GenericPathText(samples ? samplesFolder : shared.mResourcesFolder);
        const std::string path = shared.GetRequiredStringAttribute("path", &child, nullptr, context);
        // The path is appended to the root as text, so one starting with a slash is still read
        // below the root. The containment check further down works on this normalized result.
        entry.mText = ToGenericPath(NormalizePath(Utf8ToPath(entry.mRoot + "/" + path)));
        if (GetBoolAttributeOrDefault("is-read-only", &child, nullptr, false, constants))
            entry.mFlags |= Entry::kReadOnly;
        const bool createAsked = GetBoolAttributeOrDefault("create-if-doesnt-exist", &child, nullptr, false, constants);
        // Resource folders get this flag even without "is-read-only". IsSaveAsTarget tests it,
        // which keeps save-as and delete out of them.
        if (!samples)
            entry.mFlags |= Entry::kInResources;
        if (createAsked && samples)
            entry.mFlags |= Entry::kCreateIfMissing;
        if (GetBoolAttributeOrDefault("dont-show-in-list", &child, nullptr, false, constants))
            entry.mFlags |= Entry::kHidden;
        // The XML names folders under its root only: "..", links and absolute roots may not lead out.
        if (!IsInsideRoot(entry.mText, entry.mRoot))
        {
            CLog::Log("gui", kLogError, "[VaroFileBrowser] ", context, ": folder ", path, " is outside ", entry.mRoot);
            CORVELL_THROW("VaroFileBrowser : folder path " + entry.mText + " is outside its root folder "
                          + entry.mRoot + ".");
        }
        // A missing folder has three outcomes. A samples folder with creation asked passes and is
        // created when a menu is built; a resources folder with creation asked is logged and its
        // entry kept; without creation asked, the node throws.
        if (!Exists(entry.mText))
        {
            if (createAsked && !samples)
                CLog::Log("gui", kLogError, "[VaroFileBrowser] ", context, ": folder ", path,
                          " lies in the read-only resources folder; it is not created.");
            else if (!createAsked)
                CORVELL_THROW("VaroFileBrowser : folder path " + entry.mText + " doesn't exist. Add "
                              + "create-if-doesnt-exist" + "=\"1\" to this node to force creating the folder at runtime.");
        }
        else if (!IsFolder(entry.mText))
            CORVELL_THROW("VaroFileBrowser : folder path " + entry.mText + " is not a directory.");
    }
    else if (tag == "separator")
        entry.mKind = Entry::kSeparator;
    else if (tag == "save" || tag == "delete" || tag == "open")
    {
        entry.mKind = tag == "save" ? Entry::kSave : tag == "delete" ? Entry::kDelete : Entry::kOpen;
        entry.mText = shared.GetOptionalStringAttribute("text", &child, nullptr,
                                                        tag == "save" ? "Save" : tag == "delete" ? "Delete" : "Open...");
    }
    else if (tag == "save_as")
    {
        entry.mKind = Entry::kSaveAs;
        entry.mText = shared.GetOptionalStringAttribute("text", &child, nullptr, "Save as...");
        // A single browser extension leaves no doubt about what to append. With none or several,
        // the node must name its own, and a missing attribute is an error.
        entry.mExtension = extensions.size() == 1
            ? extensions.front()
            : LowerCaseExtension(shared.GetRequiredStringAttribute("extension", &child, nullptr, context));
    }
    else if (tag == "multiple_params")
        return std::nullopt;
    else
        CORVELL_THROW("VaroFileBrowser : invalid sub-node " + tag);
    return entry;
}

// Looks up the popups by name, which can work only once the other components exist. Missing
// mandatory ones throw here, at load time, rather than on the user's first click.
void VaroFileBrowser::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    ComboboxView::InitAfterAllGUILoaded(shared);
    const auto has = [this](std::int32_t kind) {
        return std::any_of(mEntries.begin(), mEntries.end(), [kind](const Entry& e) { return e.mKind == kind; });
    };
    if (has(Entry::kSaveAs))
    {
        mTextInputPopup = dynamic_cast<TextInputPopup*>(shared.FindComponent("TextInputPopup"));
        if (mTextInputPopup == nullptr)
            CORVELL_THROW(std::string("Mandatory component ") + "TextInputPopup" + " not found");
        if (!std::any_of(mEntries.begin(), mEntries.end(), IsSaveAsTarget))
            CORVELL_THROW("[VaroFileBrowser] You're adding a SaveAs option but all folders are read only.");
    }
    // Looked up whatever the entries are, because save-as uses it for its replace question when it
    // is found. It is mandatory just for browsers with a delete entry.
    mMessagePopup = dynamic_cast<IMessagePopup*>(shared.FindComponent("MessagePopup"));
    if (mMessagePopup == nullptr && has(Entry::kDelete))
        CORVELL_THROW(std::string("Mandatory component ") + "MessagePopup" + " not found");
    RebuildFileSet();
}

// Adds the folder's matching files to mFileSet and, when a menu is given, one row and one action
// per file. A null menu refreshes the set alone. Subfolders are not entered, and a path that is
// not a directory adds nothing.
void VaroFileBrowser::ListFolderFiles(const std::string& folder, juce::PopupMenu* menu)
{
    std::error_code error;
    const fs::path directory = Utf8ToPath(folder);
    if (!fs::is_directory(directory, error))
        return;
    std::vector<std::pair<std::string, std::string>> files; // (generic path, stem)
    // An error while opening or advancing ends the loop without throwing; the files gathered until
    // then are still listed.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
    {
        // Kept apart from the loop's own error, so one entry whose type cannot be read is skipped
        // without ending the listing.
        std::error_code typeError;
        if (!fs::is_regular_file(it->path(), typeError))
            continue;
        const std::string path = ToGenericPath(it->path());
        // Both sides of the comparison went through LowerCaseExtension, so they have the same
        // form. An empty list lets the file through.
        if (!mExtensions.empty()
            && std::find(mExtensions.begin(), mExtensions.end(), LowerCaseExtension(path)) == mExtensions.end())
            continue;
        files.emplace_back(path, Stem(path));
    }
    // Puts the stem "Default" first and orders the rest by path: Alto, Bass, Default become
    // Default, Alto, Bass. Two files with that stem, differing in extension, fall back to path
    // order. This shapes the menu rows; "prev" and "next" step through mFileSet instead.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second)
        {
            if (a.second == "Default")
                return true;
            if (b.second == "Default")
                return false;
        }
        return a.first < b.first;
    });
    for (const auto& [path, stem] : files)
    {
        mFileSet.insert(path);
        if (menu == nullptr)
            continue;
        // The path is copied into the action, which outlives this loop. Pushing before adding the
        // row makes the new size its id, so ids start at 1 and leave 0 for a menu closed without a
        // choice.
        mMenuActions.push_back([this, path = path] { SelectFile(path); });
        menu->addItem(static_cast<int>(mMenuActions.size()), juce::String::fromUTF8(stem.c_str()));
    }
}

void VaroFileBrowser::RebuildFileSet()
{
    // Covers hidden folders too, unlike BuildMenu, and leaves mMenuActions alone because no menu
    // is passed.
    mFileSet.clear();
    for (const Entry& entry : mEntries)
        if (entry.mKind == Entry::kFolder)
            ListFolderFiles(entry.mText, nullptr);
}

bool VaroFileBrowser::IsSaveAsTarget(const Entry& entry) noexcept
{
    // A folder qualifies when neither flag is set, so it lies under the samples root and is not
    // declared read-only. Saving under a new name and deleting both rest on this test.
    return entry.mKind == Entry::kFolder && (entry.mFlags & (Entry::kReadOnly | Entry::kInResources)) == 0;
}

bool VaroFileBrowser::IsInResourcesFolder(const std::string& path) const
{
    // Any file of the bundle counts, not only those of the listed folders: Find... reaches them all.
    if (mShared == nullptr || !IsInsideRoot(path, GenericPathText(mShared->mResourcesFolder)))
        return false;
    // A writable folder nested inside the resources folder wins: its files do not count as
    // bundled, so "Save" remains available for them.
    return std::none_of(mEntries.begin(), mEntries.end(), [&path](const Entry& entry) {
        return IsSaveAsTarget(entry) && IsInsideRoot(path, entry.mText);
    });
}

// Compares the given folder itself, not its ancestors: with "User" writable, a file directly in
// "User" passes and one in "User/Old" does not.
bool VaroFileBrowser::IsInWritableFolder(const std::string& parent) const
{
    for (const Entry& entry : mEntries)
    {
        if (!IsSaveAsTarget(entry))
            continue;
        std::error_code error;
        // Asks the file system whether both paths name the same directory, so different spellings
        // or a link still match. A path that cannot be resolved counts as no match.
        if (fs::equivalent(Utf8ToPath(parent), Utf8ToPath(entry.mText), error) && !error)
            return true;
    }
    return false;
}

// Lists the entries in XML order and records what each selectable row does. It also replaces
// mFileSet and mMenuActions, so row ids belong to the latest menu built.
juce::PopupMenu VaroFileBrowser::BuildMenu()
{
    mFileSet.clear();
    mMenuActions.clear();
    juce::PopupMenu menu;
    const auto add = [this, &menu](const std::string& label, std::function<void()> action) {
        mMenuActions.push_back(std::move(action));
        menu.addItem(static_cast<int>(mMenuActions.size()), juce::String::fromUTF8(label.c_str()));
    };
    for (const Entry& entry : mEntries)
        switch (entry.mKind)
        {
        case Entry::kFolder:
            // A hidden folder adds no rows and, in this pass, no files to mFileSet; SetFile still
            // searches it by name.
            if ((entry.mFlags & Entry::kHidden) != 0)
                break;
            // The disk may have changed since the XML was read, so the folder is examined again,
            // including its place under the root, before it is created.
            if (IsFolder(entry.mText))
                ListFolderFiles(entry.mText, &menu);
            else if (!Exists(entry.mText) && (entry.mFlags & Entry::kCreateIfMissing) != 0
                     && IsInsideRoot(entry.mText, entry.mRoot))
            {
                std::error_code error;
                // Creates missing parents as well. After a failure the listing below finds no
                // directory and adds nothing.
                fs::create_directories(Utf8ToPath(entry.mText), error);
                if (error)
                    CLog::Log("gui", kLogError, "[VaroFileBrowser] Cannot create ", entry.mText, ": ", error.message());
                ListFolderFiles(entry.mText, &menu);
            }
            else
                CLog::Log("gui", kLogError, "[VaroFileBroswer] Trying to read in an invalid path ", entry.mText);
            break;
        case Entry::kSeparator:
            menu.addSeparator();
            break;
        case Entry::kSave:
            // Offered when a file is selected and it does not belong to the read-only bundle;
            // otherwise the row is left out instead of being disabled.
            if (!mCurrentFile.empty() && !IsInResourcesFolder(mCurrentFile))
                add(entry.mText, [this] { SaveCurrentFile(); });
            break;
        case Entry::kSaveAs:
            // The extension is copied because the action runs after this loop, when the user has
            // answered.
            add(entry.mText, [this, extension = entry.mExtension] { OpenSaveAsPopup(extension); });
            break;
        case Entry::kDelete:
            // The menu answers later: the question is about the file offered now.
            if (!mCurrentFile.empty() && IsInWritableFolder(GetFolderPath(mCurrentFile)))
                add(entry.mText, [this, path = mCurrentFile] { AskDeleteFile(path); });
            break;
        case Entry::kOpen:
            add(entry.mText, [this] { FindFile(); });
            break;
        default:
            break;
        }
    return menu;
}

void VaroFileBrowser::HandleMenuResult(int result)
{
    // Ids are positions plus one, so result 3 runs mMenuActions[2]. A dismissed menu answers 0 and
    // ends here, as does an id beyond the list.
    if (result <= 0 || static_cast<std::size_t>(result) > mMenuActions.size())
        return;
    // The action may build another menu.
    const auto action = mMenuActions[static_cast<std::size_t>(result - 1)];
    // Runs the local copy: BuildMenu clears mMenuActions, which would otherwise destroy the
    // function while it executes.
    action();
}

void VaroFileBrowser::mouseDown(const juce::MouseEvent& event)
{
    // Built afresh for every press, so files added or removed on disk since the last one show up.
    juce::PopupMenu menu = BuildMenu();
    menu.setLookAndFeel(&getLookAndFeel());
    // The answer may come after the editor closed.
    juce::Component::SafePointer<VaroFileBrowser> self(this);
    auto done = [self](int result) {
        if (self != nullptr)
            self->HandleMenuResult(result);
    };
    const auto options = juce::PopupMenu::Options().withTargetComponent(this);
    DeclarativeUI::MenuRunner::Show(std::move(menu), options, std::move(done));
    ComboboxView::mouseExit(event);
}

void VaroFileBrowser::Emit(boost::signals2::signal<void(const std::string&)>* signal, const std::string& text) const
{
    // The signals are created on request in CreateSignal, so one that was not asked for is null
    // and is skipped.
    if (signal != nullptr)
        (*signal)(text);
}

// Stores the path before emitting, so a listener that reads the current file sees the new one.
// Path, name with extension and stem go out in that order: for "/s/Bright.wav" the last is
// "Bright". An empty path clears the selection, sends empty texts and shows the empty-selection
// text.
void VaroFileBrowser::SetCurrentFile(const std::string& path)
{
    mCurrentFile = GenericPathText(path);
    Emit(mFilePathChanged.get(), mCurrentFile);
    Emit(mFileNameWithExtensionChanged.get(), mCurrentFile.empty() ? std::string() : GetFileName(mCurrentFile));
    const std::string stem = mCurrentFile.empty() ? std::string() : Stem(mCurrentFile);
    Emit(mFileNameChanged.get(), stem);
    ShowFileName(stem);
}

// Choices from the menu, the file dialog, SetFile and save-as all pass through here, while the
// SetFilePath slot and DeleteFile call SetCurrentFile directly.
void VaroFileBrowser::SelectFile(const std::string& path)
{
    SetCurrentFile(path);
}

void VaroFileBrowser::ShowText(const std::string& text)
{
    ClipText(text);
}

void VaroFileBrowser::ShowFileName(const std::string& name)
{
    ShowText(name.empty() ? mEmptySelectionText : name);
}

void VaroFileBrowser::SaveCurrentFile()
{
    // Nothing is written here; the listeners receive the path and do the saving.
    Emit(mSaveFile.get(), mCurrentFile);
}

// Takes either a step command or a file name relative to the folders. "prev" and "next" are
// reserved words, so they are not looked up as names.
void VaroFileBrowser::SetFile(const std::string& text)
{
    if (text == "prev" || text == "next")
    {
        // Needed before stepping, since the last BuildMenu left hidden folders out of mFileSet and
        // the disk may have changed.
        RebuildFileSet();
        // With one file or none there is nothing to step to, and the selection stays as it is.
        if (mFileSet.size() < 2)
            return;
        // Stepping wraps at both ends. With a, b, c listed, "prev" from a gives c and "next" from
        // c gives a. A current file outside the set, such as one picked in the dialog, leads to
        // the last file for "prev" and the first for "next".
        const auto current = mFileSet.find(mCurrentFile);
        std::string chosen;
        if (text == "prev")
            chosen = current == mFileSet.end() || current == mFileSet.begin() ? *mFileSet.rbegin() : *std::prev(current);
        else
            chosen = current == mFileSet.end() || std::next(current) == mFileSet.end() ? *mFileSet.begin()
                                                                                       : *std::next(current);
        SelectFile(chosen);
        return;
    }
    // A name is looked up inside the folders only: no absolute path, no way up, no link out.
    if (text.empty() || !IsContainedRelativePath(Utf8ToPath(text)))
    {
        CLog::Log("gui", kLogError, "[VaroFileBrowser] ", getName().toStdString(), ": refused file name ", text);
        return;
    }
    // Hidden and read-only folders are searched as well, and the first one holding the name wins.
    // A name found nowhere leaves the selection unchanged.
    for (const Entry& entry : mEntries)
    {
        if (entry.mKind != Entry::kFolder)
            continue;
        const std::string joined = entry.mText + "/" + text;
        if (!Exists(joined))
            continue;
        // The text passed the relative-path check, yet a link on disk can still lead elsewhere.
        // Such a match ends the search instead of trying the next folder.
        if (!IsInsideRoot(joined, entry.mText))
        {
            CLog::Log("gui", kLogError, "[VaroFileBrowser] ", getName().toStdString(), ": ", joined, " leads outside ",
                      entry.mText);
            return;
        }
        SelectFile(GenericPathText(joined));
        return;
    }
}

// Fills the shared message popup and opens it; onOk runs later, if the user presses "Ok". The
// popup is used without a null test, so callers must make sure it exists.
void VaroFileBrowser::AskConfirmation(const std::string& title, const std::string& message, std::function<void()> onOk)
{
    mMessagePopup->Reset();
    mMessagePopup->SetTitleText(title);
    mMessagePopup->SetMessage(message);
    mMessagePopup->SetButton(1, "Ok", [onOk = std::move(onOk)] {
        onOk();
        return true;
    }, true);
    mMessagePopup->SetButton(2, "Cancel", [] { return true; }, true);
    mMessagePopup->GetComponent()->OpenComponent();
}

void VaroFileBrowser::OpenSaveAsPopup(const std::string& extension)
{
    if (mTextInputPopup == nullptr)
        return;
    TextInputPopup& popup = *mTextInputPopup;
    popup.Reset();
    popup.SetTitleText("");
    popup.SetTitleIcon("");
    // Starts from the current file's stem, so saving a variant means editing the old name; the
    // extension is added afterwards.
    popup.SetInput(mCurrentFile.empty() ? std::string() : Stem(mCurrentFile), mMaxNameLength,
                   std::string(AllowedNameCharacters));
    juce::Component::SafePointer<VaroFileBrowser> self(this);
    // The popup may call this after the browser has gone, so it holds a SafePointer and its own
    // copy of the extension, and answers false once the browser is destroyed.
    popup.SetValidator([self, extension](const std::string& name) {
        return self != nullptr && self->ValidateSaveAsName(name, extension);
    });
    // An earlier user's cancel action is not this one's.
    popup.SetCancelCallback(nullptr);
    popup.OpenComponent();
}

// Despite its name it also starts the save. False means the name was refused or no writable folder
// exists; true means it was accepted, although the replace question may still be open.
bool VaroFileBrowser::ValidateSaveAsName(const std::string& name, const std::string& extension)
{
    if (name.empty())
        return false;
    // The reverse search picks the last writable folder of the XML: with "User" followed by
    // "Shared", files go to "Shared".
    const auto target = std::find_if(mEntries.rbegin(), mEntries.rend(), IsSaveAsTarget);
    if (target == mEntries.rend())
        return false;
    // The name becomes one file name in the target folder, never a path.
    if (CheckNameValidity(name) != NameOk || !IsValidPresetPathName(name))
        return false;
    // Folder "/s/User", name "Bright" and extension ".wav" give "/s/User/Bright.wav".
    const std::string candidate = target->mText + "/" + name + extension;
    juce::Component::SafePointer<VaroFileBrowser> self(this);
    // The signal goes out first, so listeners can write the file before it becomes the current
    // one. The lambda may run after the popup's answer, hence the SafePointer and the copied path.
    const auto save = [self, candidate] {
        if (self == nullptr)
            return;
        self->Emit(self->mSaveFile.get(), candidate);
        self->SelectFile(candidate);
    };
    if (Exists(candidate) && mMessagePopup != nullptr)
        AskConfirmation("Save As", "File '" + name + "' already exists. Do you want to replace it?", save);
    else
        save();
    return true;
}

void VaroFileBrowser::AskDeleteCurrentFile()
{
    AskDeleteFile(mCurrentFile);
}

void VaroFileBrowser::AskDeleteFile(const std::string& path)
{
    // Does nothing without a popup to ask with, or without a file.
    if (mMessagePopup == nullptr || path.empty())
        return;
    // The file is the one the user was asked about, whatever is selected when "Ok" comes.
    juce::Component::SafePointer<VaroFileBrowser> self(this);
    AskConfirmation("Delete", "Are you sure you want to remove this file ?", [self, path] {
        if (self != nullptr)
            self->DeleteFile(path);
    });
}

// Deletes the file if its direct parent is still a writable folder, and logs a failure. Refusals
// are stored as error codes so that they share the log line with real file system errors.
void VaroFileBrowser::DeleteFile(const std::string& path)
{
    std::error_code error;
    const fs::path file = Utf8ToPath(path);
    // The directory test comes before the removal because fs::remove would also delete an empty
    // directory.
    bool removed = false;
    // The folders or the file may have changed while the question was open.
    if (!IsInWritableFolder(GetFolderPath(path)))
        error = std::make_error_code(std::errc::permission_denied);
    else if (fs::is_directory(file, error))
        error = std::make_error_code(std::errc::is_a_directory);
    else
        removed = fs::remove(file, error);
    // fs::remove answers false without an error when the file was already gone, which is why the
    // message has its own text for that case.
    if (!removed)
        CLog::Log("VaroFileBrowser", kLogError, "Failed to remove file", path, "Error code:",
                  error ? error.message() : std::string("no such file"));
    // Another file selected meanwhile stays selected.
    if (mCurrentFile == GenericPathText(path))
        SetCurrentFile({});
}

void VaroFileBrowser::FindFile()
{
    FileChooserRequest request;
    request.mMode = FileChooserRequest::Mode::File;
    request.mTitle = "Find a file";
    request.mPatterns = DialogPatterns(mExtensions);
    juce::Component::SafePointer<VaroFileBrowser> self(this);
    // An empty answer keeps the current selection. The chosen file may lie outside the listed
    // folders, so SetFile and the delete entry must cope with a path that mFileSet lacks.
    mChooser->Choose(request, [self](const std::vector<std::string>& paths) {
        if (self != nullptr && !paths.empty() && !paths.front().empty())
            self->SelectFile(GenericPathText(paths.front()));
    });
}

bool VaroFileBrowser::CreateSignal(const std::string& name)
{
    // The chain stops at the first call that answers true, so the base class is asked last, for
    // names this browser does not handle.
    return CreateOwnSignal(name, "FileNameChanged", mFileNameChanged)
        || CreateOwnSignal(name, "FileNameWithExtensionChanged", mFileNameWithExtensionChanged)
        || CreateOwnSignal(name, "FilePathChanged", mFilePathChanged) || CreateOwnSignal(name, "SaveFile", mSaveFile)
        || ComboboxView::CreateSignal(name);
}

bool VaroFileBrowser::CreateSlot(const std::string& name)
{
    using DeclarativeUI::GuardSlot;
    using S = const std::string&;
    const std::string me = getName().toStdString();
    if (name == "SetFile")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S text) { SetFile(text); }));
    else if (name == "SetFilePath")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S path) {
                                  // Unlike SetFile, this slot takes a full path and does not look
                                  // in the folders. A path that does not exist leaves the
                                  // selection alone.
                                  if (Exists(path))
                                      SetCurrentFile(path);
                              }));
    else if (name == "ResetFileName")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] {
                                 // Clears the displayed name and the two name signals but keeps
                                 // mCurrentFile and sends no path change, so "Save" still refers
                                 // to the same file.
                                 Emit(mFileNameWithExtensionChanged.get(), {});
                                 Emit(mFileNameChanged.get(), {});
                                 ShowFileName({});
                             }));
    else
        return ComboboxView::CreateSlot(name);
    return true;
}

} // namespace Corvell::JuceCorvellLib
