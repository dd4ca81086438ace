/*
 * Lets the user pick, step through, import and delete wavetables stored as
 * root/category/bank/file, with one data parameter holding the path of the loaded one. Two
 * positions are kept: the current category, bank and wavetable, decoded from the parameter, and
 * the shown category and bank, which the user can browse freely. A choice writes a path into the
 * parameter; UpdateViewFromModel turns a parameter value back into the current position, moves the
 * shown one onto it and refills both lists. Imports and deletions work on the shown position,
 * change the disk and then ask for a rescan. The child lists and buttons are found in
 * UpdateAfterChildrenLoading, so code that may run earlier checks them for null.
 */
#include "tincto_shared/gui/wtbrowser/WavetableBrowser.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ControllerLookup.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/SampleBrowser/SampleWidgetsManager.h"
#include "jucecorvelllib/src/Samples/SampleStore.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib::TinctoShared
{

namespace fs = std::filesystem;

namespace
{
constexpr const char* kCategory = "gui";
// Used by AcceptsFile while no wavetable list has been found; afterwards the list's own rule
// decides.
constexpr const char* kDefaultExtensions = ".wav;.aif;.aiff";
// A folder import stops copying past this many bytes in all (logged).
constexpr std::uintmax_t kMaxImportFolderBytes = std::uintmax_t {256} << 20;

std::string Slashed(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

/** A path given by the user or a stored preset: as written when that names something, else
    with "\" read as a separator (paths joined on the other system). */
fs::path InputPath(const std::string& text)
{
    // The disk is asked only when the text holds a "\", since that character can be a legal part
    // of a file name on some systems. An existence check that fails with an error counts as "not
    // there" and leads to the slashed form.
    const fs::path asWritten = Utf8ToPath(text);
    std::error_code error;
    if (text.find('\\') == std::string::npos || fs::exists(asWritten, error))
        return asWritten;
    return Utf8ToPath(Slashed(text));
}

/** The elements of a path written with either separator, empty ones dropped. */
std::vector<std::string> SplitElements(const std::string& text)
{
    // Example: "/User\Pads//Saw.wav" gives "User", "Pads", "Saw.wav". The leading and the doubled
    // separator close an empty element, which is not stored.
    std::vector<std::string> elements;
    std::string element;
    for (const char c : text)
    {
        if (c == '/' || c == '\\')
        {
            // std::exchange hands over the collected text and leaves `element` empty for the next
            // one in a single step.
            if (!element.empty())
                elements.push_back(std::exchange(element, {}));
        }
        else
            element.push_back(c);
    }
    // The last element has no separator after it, so the loop does not store it.
    if (!element.empty())
        elements.push_back(element);
    return elements;
}

std::string StemOf(const std::string& name)
{
    return ToGenericPath(Utf8ToPath(name).stem());
}

/** The bank subfolder with "/" separators; one that climbs out of its category folder is
    dropped (logged). */
std::string CheckedSubfolder(const std::string& name, const std::string& subfolder)
{
    // An empty subfolder means the banks lie directly in the category folder, so it passes without
    // the containment test. The result is normalised because it becomes part of the category text
    // that UpdateViewFromModel compares for equality.
    const std::string slashed = Slashed(subfolder);
    if (slashed.empty() || IsContainedRelativePath(Utf8ToPath(slashed)))
        return ToGenericPath(NormalizePath(Utf8ToPath(slashed)));
    CLog::LogError(kCategory, "WavetableBrowser ", name, ": bank subfolder '", subfolder,
                   "' leaves its category folder; none is used");
    return {};
}

bool IsStrictlyInside(const fs::path& path, const fs::path& root)
{
    // The root itself does not count as inside. Both sides are compared in canonical form, so two
    // spellings of the same folder are seen as equal.
    return IsPathInside(path, root) && WeaklyCanonical(path) != WeaklyCanonical(root);
}
} // namespace

WavetableBrowser::WavetableBrowser(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                   std::int32_t paramId, Settings settings)
    : SmartComponent(name), IViewControlled(generator, paramId, this), mSettings(std::move(settings))
{
    // `settings` has been moved from by now, so the body reads mSettings alone. The suffix is
    // derived from the checked subfolder, not from the raw attribute: "Sub" gives "/Sub", and an
    // empty or refused one gives an empty suffix.
    mSettings.mBankSubfolder = CheckedSubfolder(name, mSettings.mBankSubfolder);
    mSuffix = mSettings.mBankSubfolder.empty() ? std::string() : "/" + mSettings.mBankSubfolder;
    // The sign test comes first so that no controller is looked up for a negative id. The
    // parameter must carry data because a whole path is written into it.
    if (paramId < 0 || !DeclarativeUI::IsDataController(&GetParameterController(paramId)))
        CORVELL_THROW("WavetableBrowser : Sample path param muts be a data.");
    if (mSettings.mRoot.empty())
        CORVELL_THROW("WavetableBrowser : sample root folder not defined.");
    // Start values until the first UpdateViewFromModel. They match what that method sets for an
    // empty parameter, so both agree before anything has been loaded.
    mCurrentCategory = mShownCategory = FactoryCategory();
    mCurrentBank = mShownBank = mSettings.mDefaultBank;
    mCurrentWavetable = mSettings.mDefaultWavetable;
}

WavetableBrowser::~WavetableBrowser()
{
    // Buttons deleted earlier were set to null by onSmartComponentDeleted, so each pointer left
    // here still refers to a live component.
    for (DeclarativeUI::SmartComponent* button : {mCloseButton, mImportFolderButton, mImportFileButton})
        if (button != nullptr)
            button->RemoveListener(this);
}

std::unique_ptr<WavetableBrowser> WavetableBrowser::Create(const XmlNode& node, const std::string& name,
                                                           DeclarativeUI::SShared& shared)
{
    // The style node is handed to each attribute lookup below along with the node itself, so the
    // folder names may come from a predefined style.
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto parameters = DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    Settings settings;
    // Without a samples manager the root stays empty, and the constructor then throws instead of
    // building a browser that has no folder.
    if (ISamplesManager* manager = GetSampleWidgetsManager(shared))
        settings.mRoot = manager->GetUserFolder();
    settings.mDefaultBank = shared.GetRequiredStringAttribute("default-bank", &node, style, "");
    settings.mDefaultWavetable = shared.GetRequiredStringAttribute("default-wt", &node, style, "");
    settings.mDefaultUserBank = shared.GetRequiredStringAttribute("default-user-bank", &node, style, "");
    settings.mBankSubfolder = shared.GetOptionalStringAttribute("bank-subfolder", &node, style, "");
    auto browser = std::make_unique<WavetableBrowser>(name, shared.mParameterControllerGenerator, parameters.mId,
                                                      std::move(settings));
    DeclarativeUI::ApplyParametersAttributes(*browser, *browser, shared.mParamTooltipManager, parameters);
    return browser;
}

fs::path WavetableBrowser::BankFolder(const std::string& category, const std::string& bank) const
{
    // `category` may hold two levels when a bank subfolder is set: root "/W", category "User/Sub"
    // and bank "Pads" give "/W/User/Sub/Pads".
    return Utf8ToPath(mSettings.mRoot) / Utf8ToPath(category) / Utf8ToPath(bank);
}

std::string WavetableBrowser::ParameterText() const
{
    // The browser follows a single parameter, the one at index 0; its data block is read as text.
    return DeclarativeUI::DataText(&GetParameterController(GetParamIdFromIdx(std::size_t {0})));
}

bool WavetableBrowser::LiesUnderRoot(const std::string& value) const
{
    return StartsWithFolder(value, mSettings.mRoot);
}

bool WavetableBrowser::AcceptsFile(const std::string& fileName) const
{
    if (mWavetableList != nullptr)
        return mWavetableList->AcceptsFile(fileName);
    // Fallback without a list: a name that has no extension is refused, and the extension must
    // equal one of the default entries.
    const auto extensions = WavetableList::ReadExtensions(kDefaultExtensions);
    const std::string extension = ToGenericPath(Utf8ToPath(fileName).extension());
    return !extension.empty() && std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

//==============================================================================
// Following the parameter

void WavetableBrowser::UpdateViewFromModel(std::int32_t paramId)
{
    // Changes of other parameters are ignored. For the browser's own one there are three cases: an
    // empty value stands for the default wavetable, a value under the root is taken apart into
    // category, bank and file, and a value from elsewhere keeps just its file stem and is shown
    // with the default Factory bank.
    if (paramId != GetParamIdFromIdx(std::size_t {0}))
        return;
    const std::string value = ParameterText();
    if (value.empty())
    {
        mCurrentCategory = FactoryCategory();
        mCurrentBank = mSettings.mDefaultBank;
        mCurrentWavetable = mSettings.mDefaultWavetable;
    }
    else if (LiesUnderRoot(value))
    {
        // Either separator: presets saved on the other system join with "\".
        const std::vector<std::string> elements = SplitElements(value.substr(mSettings.mRoot.size()));
        // Elements are counted from the end. With root "/W", "/W/User/Pads/Saw.wav" has n = 3:
        // file at index 2, bank at 1, category at 0. With subfolder "Sub",
        // "/W/User/Sub/Pads/Saw.wav" has n = 4, and the category is again index 0, to which the
        // suffix "/Sub" is added. Paths that are too short give empty strings instead of an index
        // below zero.
        const std::size_t n = elements.size();
        const std::size_t categoryDepth = mSuffix.empty() ? 3 : 4;
        mCurrentWavetable = n >= 1 ? elements[n - 1] : std::string();
        mCurrentBank = n >= 2 ? elements[n - 2] : std::string();
        mCurrentCategory = (n >= categoryDepth ? elements[n - categoryDepth] : std::string()) + mSuffix;
        // A bank such as ".." would list a folder outside the banks.
        const bool known = mCurrentCategory == FactoryCategory() || mCurrentCategory == UserCategory();
        if (!known || !IsPlainEntryName(mCurrentBank))
        {
            // Only the folder falls back here. mCurrentWavetable keeps the name read from the
            // path, so the name signalled below is still that of the stored file.
            mCurrentCategory = FactoryCategory();
            mCurrentBank = mSettings.mDefaultBank;
        }
    }
    else
    {
        // The file may not exist in the sample folder at all, for example when a preset comes from
        // another machine. Splitting by hand accepts both separators, where std::filesystem would
        // take "\" as part of the name on some systems.
        const std::vector<std::string> elements = SplitElements(value);
        mCurrentWavetable = elements.empty() ? std::string() : StemOf(elements.back());
        mCurrentCategory = FactoryCategory();
        mCurrentBank = mSettings.mDefaultBank;
    }

    // A new value ends any browsing of another bank: the lists jump back to the loaded wavetable.
    // The refresh is not forced, so a list whose folder is unchanged keeps its rows and just gets
    // its selection set again.
    mShownCategory = mCurrentCategory;
    mShownBank = mCurrentBank;
    RefreshLists(false, false);
    if (mWTNameChanged)
        (*mWTNameChanged)(mCurrentWavetable.empty() ? std::string("Empty") : StemOf(mCurrentWavetable));
    if (mBankChanged)
        (*mBankChanged)(mCurrentBank);
}

//==============================================================================
// Lists

void WavetableBrowser::RefreshLists(bool rescanBanks, bool rescanWavetables)
{
    // Factory banks are read-only: the file import button is disabled and the rows are made
    // without the right to be removed.
    const bool factory = mShownCategory == FactoryCategory();
    if (mImportFileButton != nullptr)
        mImportFileButton->setEnabled(!factory);
    if (mBankList != nullptr)
    {
        // Populate leaves the selection to its caller, so each call must be followed by
        // SelectByName. Without the rescan flag it does nothing when the folder is the one already
        // listed, which is why changes on disk need the flag.
        mBankList->Populate(mSettings.mRoot, rescanBanks, false, false);
        mBankList->SelectByName(mShownBank);
    }
    if (mWavetableList != nullptr)
    {
        const bool withDefault = mShownBank == mSettings.mDefaultBank && !mSettings.mDefaultWavetable.empty();
        mWavetableList->Populate(ToGenericPath(BankFolder(mShownCategory, mShownBank)), rescanWavetables, factory,
                                 withDefault);
        // The current file is marked only while its own bank is on view. Otherwise a file of the
        // same name in another bank would look like the loaded one.
        const bool showsCurrent = mShownCategory == mCurrentCategory && mShownBank == mCurrentBank;
        mWavetableList->SelectByName(showsCurrent ? mCurrentWavetable : std::string());
    }
}

void WavetableBrowser::WavetableSelected(const std::string& name, bool isDefault)
{
    // For the default entry the value stays empty, which UpdateViewFromModel reads back as the
    // default bank and wavetable. Any other name is joined to the shown bank, so the shown
    // position must be set before this call.
    std::string value;
    if (!isDefault)
    {
        if (!IsPlainEntryName(name))
        {
            CLog::LogError(kCategory, "WavetableBrowser ", getName().toStdString(), ": '", name,
                           "' is not a file name; nothing is loaded");
            return;
        }
        value = ToGenericPath(BankFolder(mShownCategory, mShownBank) / Utf8ToPath(name));
    }
    const std::int32_t paramId = GetParamIdFromIdx(std::size_t {0});
    DeclarativeUI::IParameterController& controller = GetParameterController(paramId);
    // A controller that reports no maximum length gives block 0, and then kMaxPathBytes alone is
    // the limit. With a maximum, the smaller of the two applies; a path of exactly that many bytes
    // still fits.
    const auto block = static_cast<std::size_t>(std::max(controller.GetMaxTextLength(), 0));
    const std::size_t limit = block > 0 ? std::min(block, kMaxPathBytes) : kMaxPathBytes;
    // Cutting would name another file, or none.
    if (value.size() > limit)
    {
        CLog::LogError(kCategory, "WavetableBrowser ", getName().toStdString(), ": the path ", value, " is longer than ",
                       limit, " bytes; nothing is loaded");
        return;
    }
    // The value is padded with zeros to the full block: with a block of 256, a path of 40 bytes is
    // followed by 216 zeros. With block 0 the buffer is just as long as the path.
    std::vector<std::uint8_t> bytes(std::max(value.size(), block), 0);
    std::copy(value.begin(), value.end(), bytes.begin());
    {
        // The inner scope ends the gesture right after the write, before the keyboard focus is
        // touched.
        DeclarativeUI::ParamGesture gesture(controller);
        SetParamData(paramId, bytes.data(), bytes.size(), true);
    }
    // The arrow keys then step through the list.
    if (!hasKeyboardFocus(false))
    {
        // CloseComponent switches this off, so it has to be switched on again. Stepping also works
        // while the browser is closed, and JUCE expects a component to be showing before it grabs
        // the focus, hence the test.
        setWantsKeyboardFocus(true);
        if (isShowing())
            grabKeyboardFocus();
    }
}

void WavetableBrowser::BankSelected(const std::string& name, bool isFactory)
{
    // Changes the view alone: the current position and the parameter stay as they are until a
    // wavetable is picked.
    mShownBank = name;
    mShownCategory = isFactory ? FactoryCategory() : UserCategory();
    RefreshLists(false, false);
}

void WavetableBrowser::WavetableDoubleClicked(const std::string&)
{
    // Loads nothing by itself; the parameter is left as it is.
    CloseComponent();
}

void WavetableBrowser::LoadRelative(int step)
{
    // Steps start from the loaded wavetable, not from the bank being browsed. Without this the
    // selected index would belong to a list that does not hold the current file.
    if (mShownCategory != mCurrentCategory || mShownBank != mCurrentBank)
    {
        mShownCategory = mCurrentCategory;
        mShownBank = mCurrentBank;
        RefreshLists(false, false);
    }
    if (mWavetableList == nullptr || mBankList == nullptr)
        return;
    // Leaving either end of the list moves on to a neighbouring bank. With 5 rows and index 4, a
    // step of 1 gives target 5 and goes to the next bank. With no selection (index -1), +1 gives
    // target 0, the first row, and -1 gives -2, the previous bank. An empty list has n = 0, so a
    // step forward also changes bank.
    const auto n = static_cast<std::int64_t>(mWavetableList->GetItems().size());
    const std::int64_t target = mWavetableList->GetSelectedIndex() + step;
    if (target < 0)
        StepAcrossBanks(-1);
    else if (target >= n)
        StepAcrossBanks(1);
    else
        mWavetableList->MoveSelection(step);
}

void WavetableBrowser::StepAcrossBanks(int direction)
{
    // Skips empty banks. The loop relies on the move in the bank list having refilled the
    // wavetable list by the time it returns. One try per bank is enough to come full circle, as
    // the moves wrap around, and it keeps the loop finite when every bank is empty.
    const std::size_t banks = mBankList->GetItems().size();
    for (std::size_t tried = 0; tried < banks; ++tried)
    {
        mBankList->MoveSelection(direction);
        if (!mWavetableList->GetItems().empty())
            break;
    }
    // Counted again because the wavetable list now shows another bank. With no rows anywhere
    // nothing is loaded and the parameter keeps its value.
    const auto rows = static_cast<std::int64_t>(mWavetableList->GetItems().size());
    if (rows == 0)
        return;
    // From no selection: n lands on the last row, +1 on the first.
    mWavetableList->MoveSelection(direction < 0 ? rows : 1);
}

void WavetableBrowser::LoadInSampleRoot(const std::string& text)
{
    // Expects a bank and a file, as in "Pads/Saw.wav"; any other number of parts is ignored
    // without a log entry.
    const std::vector<std::string> parts = SplitNonEmpty(text, '/');
    if (parts.size() != 2)
        return;
    if (!IsPlainEntryName(parts[0]) || !IsPlainEntryName(parts[1]))
    {
        CLog::LogError(kCategory, "WavetableBrowser ", getName().toStdString(), ": '", text,
                       "' is not a bank and a file name");
        return;
    }
    // The bank is taken from the Factory category. It has to be set first, because
    // WavetableSelected builds its path from the shown bank.
    BankSelected(parts[0], true);
    WavetableSelected(parts[1], parts[1] == mSettings.mDefaultWavetable);
}

void WavetableBrowser::ShowLoadingFailed()
{
    // The popup is looked up in InitAfterAllGUILoaded; a failure reported before that shows
    // nothing.
    if (mMessagePopup == nullptr)
        return;
    mMessagePopup->Reset();
    mMessagePopup->SetTitleText("Loading failed");
    mMessagePopup->SetMessage(
        "Failed to load wavetable.\nWavetables are .wav files that must contain 1 to 256 waves of 2048 samples each.");
    mMessagePopup->SetButton(1, "OK", [] { return true; }, true);
    if (auto* component = mMessagePopup->GetComponent())
        component->OpenComponent();
}

//==============================================================================
// Imports copy and never overwrite; every failure is logged, never thrown into the editor.

void WavetableBrowser::AddFile(const std::string& path, bool refresh, bool select)
{
    const fs::path source = InputPath(path);
    std::error_code error;
    if (!fs::is_regular_file(source, error))
    {
        CLog::LogError(kCategory, "WavetableBrowser: ", path, " is not a file; nothing is imported");
        return;
    }
    // The error is tested along with the size because file_size returns the largest possible
    // number when it fails; the message then picks the matching reason.
    if (const auto size = fs::file_size(source, error); error || size > kMaxImportFileBytes)
    {
        CLog::LogError(kCategory, "WavetableBrowser: ", path, error ? " cannot be read" : " is too large for a wavetable",
                       "; nothing is imported");
        return;
    }
    // Imports never go into a Factory bank.
    if (mShownCategory == FactoryCategory())
    {
        mShownCategory = UserCategory();
        mShownBank = mSettings.mDefaultUserBank;
    }
    const SampleStore store(Utf8ToPath(mSettings.mRoot), mSettings.mBankSubfolder, {});
    const std::string copy = store.ImportSampleFile(source, mShownCategory, mShownBank);
    // The file name comes from the path the store returned, not from the source, so the name
    // loaded is that of the copy. `false` makes even a file named like the default wavetable load
    // by its path. An empty result means no copy was made, and the parameter stays untouched.
    if (!copy.empty() && select)
        WavetableSelected(ToGenericPath(Utf8ToPath(copy).filename()), false);
    // The shown folder is often the one already listed, so without the forced rescan the new file
    // would not appear.
    if (refresh)
        RefreshLists(false, true);
}

void WavetableBrowser::AddFolder(const std::string& path, bool refresh)
{
    const fs::path source = InputPath(path);
    std::error_code error;
    if (!fs::is_directory(source, error))
    {
        CLog::LogError(kCategory, "WavetableBrowser: ", path, " is not a folder; nothing is imported");
        return;
    }
    // The bank takes the name the folder was given: a link keeps its own name. Only a name that
    // is no name ("." or "..") is looked up on the disk.
    fs::path named = source.lexically_normal();
    // A trailing separator leaves an empty file name: "/a/Pads/" becomes "/a/Pads" and the bank is
    // "Pads".
    if (!named.has_filename())
        named = named.parent_path();
    std::string bank = ToGenericPath(named.stem());
    if (!IsPlainEntryName(bank))
        bank = ToGenericPath(WeaklyCanonical(source).stem());
    // The new bank lands in the user category, whichever category is on view. The target is
    // checked against the root before anything is created on disk.
    const fs::path userFolder = Utf8ToPath(mSettings.mRoot) / Utf8ToPath(UserCategory());
    const fs::path target = IsPlainEntryName(bank) ? FindFreeFolderName(userFolder / Utf8ToPath(bank)) : fs::path();
    if (target.empty() || !IsStrictlyInside(target, Utf8ToPath(mSettings.mRoot)))
    {
        CLog::LogError(kCategory, "WavetableBrowser: no user bank can be made for ", path);
        return;
    }
    // create_directories also makes the user folder when it is not there yet. The second test
    // confirms that a folder really stands at the target before files are copied into it.
    fs::create_directories(target, error);
    if (error || !fs::is_directory(target, error))
    {
        CLog::LogError(kCategory, "WavetableBrowser: cannot create ", QuotedPath(target), ": ", error.message());
        return;
    }

    // Bounded: the copies run on the editor's thread.
    std::size_t seen = 0;
    std::uintmax_t copied = 0;
    // The error_code forms do not throw. A failed open or increment ends the loop with `error`
    // set, and it is reported after the loop; files copied until then stay.
    for (fs::directory_iterator entry(source, error), end; !error && entry != end; entry.increment(error))
    {
        // Skipped entries count too: 4096 are handled and the next one stops the loop. The byte
        // total is tested before each file, so it can pass the limit by the size of the last file
        // copied.
        if (++seen > WTBrowserList::kMaxScannedEntries || copied > kMaxImportFolderBytes)
        {
            CLog::LogError(kCategory, "WavetableBrowser: ", path, " holds too much; the rest is not imported");
            break;
        }
        // Kept apart from `error`, which controls the loop: one unreadable file is skipped and the
        // rest are still copied.
        std::error_code fileError;
        const fs::path file = entry->path();
        const std::string name = ToGenericPath(file.filename());
        // Subfolders are passed over here, so the import takes just the files directly in the
        // folder.
        if (!entry->is_regular_file(fileError) || !AcceptsFile(name))
            continue;
        const auto size = fs::file_size(file, fileError);
        if (fileError || size > kMaxImportFileBytes)
        {
            CLog::LogError(kCategory, "WavetableBrowser: ", QuotedPath(file), " is not imported (unreadable or too large)");
            continue;
        }
        // copy_options::none fails on an existing file: never overwrite.
        if (!fs::copy_file(file, target / file.filename(), fs::copy_options::none, fileError))
            CLog::LogError(kCategory, "WavetableBrowser: cannot copy ", QuotedPath(file), " to ", QuotedPath(target), ": ",
                           fileError ? fileError.message() : std::string("file exists"));
        else
            copied += size;
    }
    if (error)
        CLog::LogError(kCategory, "WavetableBrowser: cannot read folder ", QuotedPath(source), ": ", error.message());

    // The new bank is shown but nothing is loaded from it. Its name is read from the target,
    // because the free folder name found for it may differ from the source's name.
    mShownCategory = UserCategory();
    mShownBank = ToGenericPath(target.filename());
    if (refresh)
        RefreshLists(true, true);
}

void WavetableBrowser::AddMultipleFiles(const std::string& list)
{
    // Empty pieces drop out: a chooser ends every path with ";", and the last file named is
    // the one loaded.
    const std::vector<std::string> pieces = SplitSampleList(list);
    // Pieces are handled in order without a refresh for each; one rescan follows at the end.
    // Example: "a.wav;b.wav;" gives two pieces and loads b.wav. A folder moves the shown position
    // to its new bank, so files named after it are copied there. When the last piece is a folder
    // or is not accepted, nothing is loaded.
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const fs::path path = InputPath(pieces[i]);
        std::error_code error;
        if (fs::is_directory(path, error))
            AddFolder(pieces[i], false);
        else if (fs::is_regular_file(path, error) && AcceptsFile(ToGenericPath(path.filename())))
            AddFile(pieces[i], false, i + 1 == pieces.size());
    }
    RefreshLists(true, true);
}

//==============================================================================
// Deletions: only inside the user banks, checked on canonical paths (no "..", no link out)

void WavetableBrowser::DeleteWavetable(const std::string& name)
{
    // The name must be a single entry, so that joining it to the bank folder cannot point at
    // another folder.
    if (!IsPlainEntryName(name))
    {
        CLog::LogError(kCategory, "WavetableBrowser: refused to delete '", name, "': not a file name");
        return;
    }
    const SampleStore store(Utf8ToPath(mSettings.mRoot), mSettings.mBankSubfolder, {});
    const fs::path target = BankFolder(mShownCategory, mShownBank) / Utf8ToPath(name);
    // The refresh is posted, not called, so the rows are rebuilt after the current call has
    // returned. postMessage takes over the message object.
    if (store.DeleteSample(ToGenericPath(target), false) == SampleStore::Deletion::Deleted)
        postMessage(new WTBrowserMessage(WTBrowserMessage::WavetablesChanged));
}

void WavetableBrowser::DeleteBank(const std::string& name)
{
    const SampleStore store(Utf8ToPath(mSettings.mRoot), mSettings.mBankSubfolder, {});
    // An empty result means no bank was removed, so neither the positions nor the lists change.
    if (store.DeleteUserBank(name).empty())
        return;
    // Both positions have to let go of the deleted bank, each tested by itself since they can
    // differ. The category is compared too, because a Factory bank may have the same name.
    if (mShownCategory == UserCategory() && name == mShownBank)
    {
        mShownCategory = FactoryCategory();
        mShownBank = mSettings.mDefaultBank;
    }
    if (mCurrentCategory == UserCategory() && name == mCurrentBank)
    {
        mCurrentCategory = FactoryCategory();
        mCurrentBank = mSettings.mDefaultBank;
        mCurrentWavetable.clear();
    }
    postMessage(new WTBrowserMessage(WTBrowserMessage::BanksChanged));
}

void WavetableBrowser::handleMessage(const juce::Message& message)
{
    const auto* browserMessage = dynamic_cast<const WTBrowserMessage*>(&message);
    if (browserMessage == nullptr)
        return;
    // After a bank deletion the wavetable list needs no forced rescan: if its bank was the deleted
    // one, the shown folder has changed and Populate rebuilds it anyway.
    if (browserMessage->mKind == WTBrowserMessage::BanksChanged)
        RefreshLists(true, false);
    else if (browserMessage->mKind == WTBrowserMessage::WavetablesChanged)
        RefreshLists(false, true);
}

//==============================================================================
// Component life

void WavetableBrowser::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // The children are found by the browser's own name plus a fixed ending: a browser called "WT"
    // needs "WT_BankList", "WT_WTList", "WT_Close", "WT_ImportFolder" and "WT_ImportFile". A
    // missing one, or a list of the wrong type, throws.
    const std::string me = getName().toStdString();
    mBankList = dynamic_cast<WavetableBankList*>(FindChildComponent(me + "_BankList", true));
    if (mBankList == nullptr)
        CORVELL_THROW("WavetableBrowser : couldn't find wavetable bank list component.");
    mWavetableList = dynamic_cast<WavetableList*>(FindChildComponent(me + "_WTList", true));
    if (mWavetableList == nullptr)
        CORVELL_THROW("WavetableBrowser : couldn't find wavetable list component.");
    mCloseButton = FindChildComponent(me + "_Close", true);
    if (mCloseButton == nullptr)
        CORVELL_THROW("WavetableBrowser : couldn't find close button.");
    mImportFolderButton = FindChildComponent(me + "_ImportFolder", true);
    if (mImportFolderButton == nullptr)
        CORVELL_THROW("WavetableBrowser : couldn't find import folder button.");
    mImportFileButton = FindChildComponent(me + "_ImportFile", true);
    if (mImportFileButton == nullptr)
        CORVELL_THROW("WavetableBrowser : couldn't find import file button.");

    // The lists receive their owner and default names here, before InitAfterAllGUILoaded fills
    // them for the first time.
    mBankList->SetOwner(this);
    mWavetableList->SetOwner(this);
    mBankList->SetDefaultUserBank(mSettings.mDefaultUserBank);
    mBankList->SetBankSubfolder(mSettings.mBankSubfolder);
    mWavetableList->SetDefaultName(mSettings.mDefaultWavetable);
    for (DeclarativeUI::SmartComponent* button : {mCloseButton, mImportFolderButton, mImportFileButton})
        button->AddListener(this);
}

void WavetableBrowser::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // Shows the stored value right away, without waiting for the parameter to change.
    UpdateViewFromModel(GetParamIdFromIdx(std::size_t {0}));
    mMessagePopup = &shared.GetRequiredComponentAs<IMessagePopup>("MessagePopup", "", "");
}

void WavetableBrowser::OpenComponent()
{
    // Opening returns to the loaded wavetable's bank and rescans both lists, so files added or
    // removed on disk while the browser was closed are taken into account.
    mShownCategory = mCurrentCategory;
    mShownBank = mCurrentBank;
    RefreshLists(true, true);
    SmartComponent::OpenComponent();
    setVisible(true);
}

void WavetableBrowser::CloseComponent()
{
    // A closed browser should no longer take the arrow keys; WavetableSelected asks for the focus
    // again.
    setWantsKeyboardFocus(false);
    SmartComponent::CloseComponent();
    setVisible(false);
}

bool WavetableBrowser::keyPressed(const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::upKey)
    {
        // Returning true tells JUCE the key is used up. The arrows share LoadRelative with the
        // LoadPrevious and LoadNext slots, so they cross bank borders in the same way.
        LoadRelative(-1);
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::downKey)
    {
        LoadRelative(1);
        return true;
    }
    return SmartComponent::keyPressed(key);
}

void WavetableBrowser::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr)
        return;
    if (component == mCloseButton)
        CloseComponent();
    else if (component == mImportFolderButton)
    {
        // The signal exists only if CreateSignal was asked for it; with nothing connected the
        // click has no effect.
        if (mOpenFolderNavigator)
            (*mOpenFolderNavigator)();
    }
    else if (component == mImportFileButton)
    {
        if (mOpenFileNavigator)
            (*mOpenFileNavigator)();
    }
}

void WavetableBrowser::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // Walks over the addresses of the members so that the matching one can be set to null. The
    // destructor and RefreshLists rely on this to leave a deleted button alone.
    for (DeclarativeUI::SmartComponent** button : {&mCloseButton, &mImportFolderButton, &mImportFileButton})
        if (*button == component)
            *button = nullptr;
}

bool WavetableBrowser::CreateSignal(const std::string& name)
{
    // The || chain stops at the first name that matches, and the base class is asked last.
    return CreateOwnSignal(name, "WTNameChanged", mWTNameChanged) || CreateOwnSignal(name, "BankChanged", mBankChanged)
        || CreateOwnSignal(name, "OpenFolderNavigator", mOpenFolderNavigator)
        || CreateOwnSignal(name, "OpenFileNavigator", mOpenFileNavigator) || SmartComponent::CreateSignal(name);
}

bool WavetableBrowser::CreateSlot(const std::string& name)
{
    using DeclarativeUI::GuardSlot;
    using S = const std::string&;
    // The name is copied into a local because each guard receives it along with the slot's name.
    // Names not listed here go to the base class, whose answer is returned.
    const std::string me = getName().toStdString();
    if (name == "AddFolder")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S path) { AddFolder(path, true); }));
    else if (name == "AddFile")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S path) { AddFile(path, true, true); }));
    else if (name == "AddMultipleFiles")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S list) { AddMultipleFiles(list); }));
    else if (name == "LoadInSampleRoot")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S text) { LoadInSampleRoot(text); }));
    else if (name == "LoadPrevious")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { LoadRelative(-1); }));
    else if (name == "LoadNext")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { LoadRelative(1); }));
    else if (name == "LoadingFailed")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { ShowLoadingFailed(); }));
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
