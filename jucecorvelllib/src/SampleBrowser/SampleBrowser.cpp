/*
 * Links a bank column and a sample column to the parameters that hold the sample path of each
 * slot. Picking a sample writes its path to the current slot's parameter; UpdateViewFromModel
 * turns a parameter change back into folder, bank and file name and reloads the lists. Two
 * positions are kept apart: mListFolder and mListBank are what the lists show, mSampleFolder,
 * mSampleBank and mSampleFile where the loaded sample lies, and they differ while the user
 * browses. Imports and deletions go through a SampleStore. The child lists have to be found in
 * UpdateAfterChildrenLoading before InitAfterAllGUILoaded fills them.
 */
#include "jucecorvelllib/src/SampleBrowser/SampleBrowser.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ControllerLookup.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
constexpr const char* kCategory = "sample";

std::string StemOf(const std::string& path)
{
    return ToGenericPath(Utf8ToPath(path).stem());
}

std::string NameOf(const fs::path& path)
{
    return ToGenericPath(path.filename());
}

// With several slots, parameter 0 selects the slot, then comes one path per slot and, if
// `additional`, one extra value per slot. Five parameters give 4 slots without extras; nine give 4
// with them (9 / 2). Two parameters with extras are one slot: a path and its extra value, with no
// selector.
int ComputeSlotCount(std::size_t count, bool additional)
{
    if (count <= 1)
        return 1;
    return static_cast<int>(additional ? count / 2 : count - 1);
}
} // namespace

SampleBrowser::SampleBrowser(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds, Settings settings)
    : ATopLevelComponent(name), IViewControlled(generator, paramIds, this), mSettings(std::move(settings)),
      mSlotCount(ComputeSlotCount(paramIds.size(), mSettings.mAdditionalParameters)),
      mSoundDesignMode(IPresetManager::ReadModeMarkerFiles().mSoundDesignMode)
{
    // The discrete index of the selector is used directly as slot number, so both counts must
    // agree. A single slot has no selector to check.
    if (mSlotCount > 1 && GetParameterControllerAt(0).GetNbDiscreteValues() != mSlotCount)
        CORVELL_THROW("SampleBrowser : Invalid correspondance between current slot discrete values and nb of samples.");
    // PathText reads these parameters as text and OnSampleSelected writes raw bytes to them, which
    // needs data parameters.
    for (int slot = 0; slot < mSlotCount; ++slot)
        if (!DeclarativeUI::IsDataController(&PathController(slot)))
            CORVELL_THROW("SampleBrowser : Sample path param must be a data.");
    if (mSettings.mSampleRoot.empty())
        CORVELL_THROW("SampleBrowser : sample root folder not defined.");
}

SampleBrowser::~SampleBrowser()
{
    EndSlotLifetime();
    // A null pointer is a button that was not found or was deleted earlier, see
    // onSmartComponentDeleted.
    for (DeclarativeUI::SmartComponent* button : {mCloseButton, mImportFolderButton, mImportSampleButton})
        if (button != nullptr)
            button->RemoveListener(this);
}

std::unique_ptr<SampleBrowser> SampleBrowser::Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto parameters = DeclarativeUI::ReadParametersAttributes(node, name, shared, "param");
    std::vector<std::int32_t> ids = parameters.mIds;
    // A single parameter arrives in mId instead of the list; -1 means none was given.
    if (ids.empty() && parameters.mId != -1)
        ids.push_back(parameters.mId);
    if (ids.empty())
        CORVELL_THROW("SampleBrowser : Sample path param must be a data.");

    Settings settings;
    // Without a manager the sample root keeps its initial value; the constructor throws if that is
    // empty.
    if (ISamplesManager* manager = GetSampleWidgetsManager(shared))
        settings.mSampleRoot = manager->GetUserFolder();
    settings.mDefaultBank = shared.GetRequiredStringAttribute("default-bank", &node, style, "");
    settings.mDefaultSample = shared.GetRequiredStringAttribute("default-sample", &node, style, "");
    settings.mDefaultUserBank = shared.GetRequiredStringAttribute("default-user-bank", &node, style, "");
    settings.mBankSubfolder = shared.GetOptionalStringAttribute("bank-subfolder", &node, style, "");
    settings.mAdditionalParameters =
        GetBoolAttributeOrDefault("additional-parameters", &node, style, false, shared.mNumericConstants);

    auto browser = std::make_unique<SampleBrowser>(name, shared.mParameterControllerGenerator, ids, std::move(settings));
    browser->SetTopLevelAttributes(node, name, shared);
    return browser;
}

// The slash is part of the result, so it can be appended to a kind folder name: "Drums" gives
// "/Drums", and no subfolder adds nothing.
std::string SampleBrowser::Suffix() const
{
    return mSettings.mBankSubfolder.empty() ? std::string() : "/" + mSettings.mBankSubfolder;
}

int SampleBrowser::GetCurrentSlot() const
{
    if (mSlotCount <= 1)
        return 0;
    // An index outside the slots is moved to the nearest one, since the result is used to pick
    // bound parameters.
    return std::clamp(GetParameterControllerAt(0).GetDiscreteIndex(), 0, mSlotCount - 1);
}

DeclarativeUI::IParameterController& SampleBrowser::PathController(int slot) const
{
    // With several slots index 0 is the selector, so slot 2 has its path at index 3.
    return GetParameterControllerAt(mSlotCount <= 1 ? 0 : 1 + slot);
}

std::optional<int> SampleBrowser::AdditionalIndex(int slot) const
{
    if (!mSettings.mAdditionalParameters)
        return std::nullopt;
    // The extra values follow the selector and the paths: with 4 slots, slot 2 has its value at 4
    // + 1 + 2 = 7. A single slot has it right after the path, at 1. If fewer parameters are bound,
    // the slot counts as having none.
    const int index = mSlotCount <= 1 ? 1 : mSlotCount + 1 + slot;
    if (static_cast<std::size_t>(index) >= GetBoundParameters().size())
        return std::nullopt;
    return index;
}

std::string SampleBrowser::PathText(int slot) const
{
    return DeclarativeUI::DataText(&PathController(slot));
}

bool SampleBrowser::LiesInsideRoot(const std::string& path) const
{
    return StartsWithFolder(path, mSettings.mSampleRoot);
}

SampleStore SampleBrowser::MakeStore() const
{
    // A store is made anew for each use, so it takes the extensions the sample list has at that
    // moment; until that list is found, ".wav" stands in.
    std::vector<std::string> extensions = mSampleList != nullptr ? mSampleList->GetExtensions() : std::vector<std::string> {".wav"};
    return SampleStore(Utf8ToPath(mSettings.mSampleRoot), mSettings.mBankSubfolder, std::move(extensions));
}

void SampleBrowser::EmitName(const std::string& text, int slot)
{
    if (mFileNameChangedOnIdx)
        (*mFileNameChangedOnIdx)(text, slot);
}

//==============================================================================
// Following the parameters

void SampleBrowser::UpdateViewFromModel(std::int32_t paramId)
{
    // Finds the position of the changed parameter among the bound ones, which decides the route.
    // The selector brings in the whole new slot, the current slot's path updates the lists and the
    // shown name, and the path of another slot just emits that slot's name. An additional value
    // matches none of these and ends without effect.
    const auto& bound = GetBoundParameters();
    int index = -1;
    for (std::size_t i = 0; i < bound.size(); ++i)
        if (bound[i].mController && bound[i].mController->GetParamId() == paramId)
        {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0)
        return;
    const int c = GetCurrentSlot();
    // Must follow the same mapping as PathController.
    const int pathIndex = mSlotCount <= 1 ? 0 : 1 + c;

    if (mSlotCount > 1 && index == 0)
    {
        // While this is set, the nested call for the path skips SelectBankOf, so the lists stay on
        // the bank chosen here or browsed before.
        mUpdating = true;
        if (const auto additional = AdditionalIndex(c))
        {
            // A value below 0.5 puts the slot on the default bank. The path is not read in that
            // case, and no file name is emitted.
            if (GetParameterControllerAt(*additional).GetValue() < 0.5f)
            {
                mSampleFolder = Suffix();
                mSampleBank = mSettings.mDefaultBank;
                SwitchBankList(true, mSettings.mDefaultBank);
                RefreshLists(true, true);
                mUpdating = false;
                return;
            }
            // Holds after the branch above has run for an earlier slot: the list is moved off the
            // default bank before the path of the new slot is read.
            if (mSampleBank == mSettings.mDefaultBank && mSampleFolder == Suffix())
            {
                mSampleFolder = Suffix();
                mSampleBank = "Factory";
                SwitchBankList(true, "Factory");
            }
        }
        UpdateViewFromModel(PathController(c).GetParamId());
        mUpdating = false;
        return;
    }

    if (index == pathIndex)
    {
        const std::string path = PathText(c);
        if (!path.empty())
        {
            bool matched = false;
            if (LiesInsideRoot(path))
            {
                // With root "/S", the path "/S/Factory/Kits/Kick.wav" leaves
                // "/Factory/Kits/Kick.wav": name "Kick", file "Kick.wav", bank "Kits" and level
                // "Factory". With the subfolder "Drums" there is one more level between kind and
                // bank; it is stepped over and put back through Suffix, giving "Factory/Drums".
                const std::size_t length = mSettings.mSampleRoot.size();
                const fs::path rel = Utf8ToPath(path.size() > length ? path.substr(length) : std::string());
                mSampleName = ToGenericPath(rel.stem());
                mSampleFile = NameOf(rel);
                mSampleBank = NameOf(rel.parent_path());
                fs::path level = rel.parent_path().parent_path();
                if (!Suffix().empty())
                    level = level.parent_path();
                mSampleFolder = NameOf(level) + Suffix();
                matched = mSampleFolder == FactoryFolder() || mSampleFolder == UserFolder();
            }
            else
            {
                mSampleName = StemOf(path);
                mSampleFile = NameOf(Utf8ToPath(path));
            }
            if (!matched)
            {
                // Outside the store or another layout: shown as a factory sample of the default bank.
                mSampleBank = mSettings.mDefaultBank;
                mSampleFolder = FactoryFolder();
            }
        }
        else
        {
            // An empty path stands for the default sample. If none is configured, folder and bank
            // keep their former values and the name is shown as "Empty".
            if (!mSettings.mDefaultSample.empty())
            {
                mSampleFolder = FactoryFolder();
                mSampleBank = mSettings.mDefaultBank;
            }
            mSampleName = mSettings.mDefaultSample;
            mSampleFile = mSettings.mDefaultSample;
        }
        // During a slot change the caller has already settled which bank the lists show.
        if (!mUpdating)
            SelectBankOf(mSampleFolder, mSampleBank);
        RefreshLists(false, false);
        const std::string text = mSampleName.empty() ? "Empty" : mSampleName;
        if (mFileNameChanged)
            (*mFileNameChanged)(text);
        EmitName(text, c);
        return;
    }

    if (mSlotCount > 1 && index >= 1 && index <= mSlotCount)
    {
        // The path of a slot that is not current leaves the lists alone. Position 3 is slot 2,
        // hence the - 1.
        const std::string path = PathText(index - 1);
        EmitName(path.empty() ? "Empty" : StemOf(path), index - 1);
    }
}

//==============================================================================
// Lists

void SampleBrowser::SwitchBankList(bool isFactory, const std::string& bank)
{
    // Sets which bank is to be shown but does not load it; callers follow with RefreshLists.
    // Without a user bank list the factory list serves both kinds, while mListFolder still names
    // the kind asked for.
    mListFolder = isFactory ? FactoryFolder() : UserFolder();
    mCurrentBankList = isFactory || mUserBankList == nullptr ? mFactoryBankList : mUserBankList;
    mListBank = bank;
    // A receiver of this signal may answer through the "ViewFactoryBankList" slot. The flag makes
    // ShowBankList return at once then; otherwise it would replace mListBank with the row selected
    // in the list.
    mSwitching = true;
    if (mSwitchedToFactoryBankList)
        (*mSwitchedToFactoryBankList)(isFactory ? 1 : 0);
    mSwitching = false;
}

void SampleBrowser::SelectBankOf(const std::string& folder, const std::string& bank)
{
    // With additional parameters, an empty folder and an empty bank together mean that no sample
    // position is known yet, and the default bank is shown.
    if (!mSettings.mAdditionalParameters || !folder.empty() || !bank.empty())
        SwitchBankList(folder == FactoryFolder(), bank);
    else
        SwitchBankList(true, mSettings.mDefaultBank);
}

void SampleBrowser::ShowBankList(bool factory)
{
    if (mSwitching)
        return;
    mListFolder = factory ? FactoryFolder() : UserFolder();
    mCurrentBankList = factory || mUserBankList == nullptr ? mFactoryBankList : mUserBankList;
    // Going back to a kind returns to the bank last selected in its list; the default bank of that
    // kind is the fallback when nothing is selected.
    const std::string selected = mCurrentBankList != nullptr ? mCurrentBankList->GetSelectedName() : std::string();
    mListBank = !selected.empty() ? selected : factory ? mSettings.mDefaultBank : mSettings.mDefaultUserBank;
    RefreshLists(true, true);
}

void SampleBrowser::RefreshLists(bool forceBanks, bool forceSamples)
{
    const int c = GetCurrentSlot();
    // Comes before the test on the lists, so the display follows the additional value even while
    // there are no lists.
    if (const auto additional = AdditionalIndex(c); additional && mAdditionalDisplaySelected)
        (*mAdditionalDisplaySelected)(GetParameterControllerAt(*additional).GetValue() != 0.0f ? 1 : 0);
    if (mCurrentBankList == nullptr || mSampleList == nullptr)
        return;
    // The bank row is selected after loading, as the name has to be looked up among the new rows.
    mCurrentBankList->Load(mSettings.mSampleRoot, forceBanks, true, false);
    mCurrentBankList->SelectByName(mListBank);
    mFactoryListShown = mCurrentBankList == mFactoryBankList;
    const fs::path folder = Utf8ToPath(mSettings.mSampleRoot) / Utf8ToPath(mListFolder) / Utf8ToPath(mListBank);
    // The row for the default sample belongs to the default factory bank alone, and it needs a
    // configured default sample.
    const bool withDefault =
        mFactoryListShown && mListBank == mSettings.mDefaultBank && !mSettings.mDefaultSample.empty();
    mSampleList->Load(ToGenericPath(folder), forceSamples, mFactoryListShown, withDefault);
    // The loaded sample is marked only while its own bank is shown. In another bank the selection
    // is cleared, so a file of the same name there is not taken for the loaded one.
    if (mListFolder == mSampleFolder && mListBank == mSampleBank)
        // Kick.wav and Kick.aif share their name: the loaded file is found by its whole name.
        mSampleList->SelectByName(mSampleFile, true);
    else
        mSampleList->ClearSelection();
}

void SampleBrowser::OnBankSelected(const std::string& name, bool)
{
    mListBank = name;
    RefreshLists(false, false);
}

void SampleBrowser::OnSampleSelected(const std::string& text, bool isDefault)
{
    // The default sample is stored as an empty path, which UpdateViewFromModel reads back as the
    // default.
    const std::string value = isDefault ? std::string() : text;
    // Counts bytes, not characters: an accented letter takes two bytes in UTF-8.
    if (value.size() > kMaxPathBytes)
    {
        CLog::LogError(kCategory, "The selected sample path is too long to be loaded. (", value, ").");
        ShowLoadingFailed("Sample path is too long.");
        return;
    }
    DeclarativeUI::IParameterController& controller = PathController(GetCurrentSlot());
    // Fixed-size text blocks are sent whole, zero-filled after the text.
    std::vector<std::uint8_t> bytes(std::max<std::size_t>(value.size(), static_cast<std::size_t>(std::max(controller.GetMaxTextLength(), 0))), 0);
    // The buffer has the larger of the two lengths: a 5-byte text with a maximum of 8 ends in
    // three zeros. A maximum of 0 or less adds nothing, and the text goes out at its own length.
    std::copy(value.begin(), value.end(), bytes.begin());
    {
        // The inner block ends the gesture right after the value is set, before the keyboard focus
        // moves.
        DeclarativeUI::ParamGesture gesture(controller);
        controller.SetValueData(bytes.data(), bytes.size(), true);
    }
    // With the focus on the browser itself, up and down reach its keyPressed and step through the
    // samples.
    setWantsKeyboardFocus(true);
    if (isShowing())
        grabKeyboardFocus();
}

void SampleBrowser::OnDeleteSample(const std::string& text)
{
    // Unless the file was really deleted, the lists stay as they are and no signal is sent.
    if (MakeStore().DeleteSample(text, false) != SampleStore::Deletion::Deleted)
        return;
    // Posted rather than called, so the lists are reloaded from handleMessage after this call has
    // returned. JUCE takes ownership of the message.
    postMessage(new SampleBrowserMessage(SampleBrowserMessage::kRefreshLists));
    if (mRemovedSample)
        (*mRemovedSample)(text);
}

void SampleBrowser::OnDeleteBank(const std::string& name)
{
    // Banks can be deleted from the user list alone. Without one, mUserBankList is null and the
    // call ends here.
    if (mCurrentBankList == nullptr || mCurrentBankList != mUserBankList)
        return;
    const std::string removed = MakeStore().DeleteUserBank(name);
    if (removed.empty())
        return;
    // The shown bank is gone, so the lists move to the default user bank. Selecting its row
    // matters as well: ShowBankList, run later by the posted message, starts from the selected
    // row.
    if (name == mListBank)
    {
        SwitchBankList(false, mSettings.mDefaultUserBank);
        mCurrentBankList->SelectByName(mSettings.mDefaultUserBank);
    }
    // Resets the browser's own record of the loaded sample. The path parameter is not written
    // here; receivers of RemovedFolder get the text the store returned for the removed bank.
    if (name == mSampleBank)
    {
        mSampleFolder = FactoryFolder();
        mSampleBank = mSettings.mDefaultBank;
        mSampleName.clear();
        mSampleFile.clear();
    }
    postMessage(new SampleBrowserMessage(SampleBrowserMessage::kShowUserBankList));
    if (mRemovedFolder)
        (*mRemovedFolder)(removed);
}

void SampleBrowser::handleMessage(const juce::Message& message)
{
    const auto* browserMessage = dynamic_cast<const SampleBrowserMessage*>(&message);
    if (browserMessage == nullptr)
        return;
    // After a bank deletion both lists are read again from disk, after a sample deletion just the
    // samples are forced.
    if (browserMessage->mKind == SampleBrowserMessage::kShowUserBankList)
        ShowBankList(false);
    else if (browserMessage->mKind == SampleBrowserMessage::kRefreshLists)
        RefreshLists(false, true);
}

void SampleBrowser::StepBank(int delta)
{
    // Goes round the banks until one has samples. ActivateItem leads to OnBankSelected, which
    // reloads the sample list, so the test on its rows sees the new bank. Both ends wrap: of 4
    // banks, going back from 0 gives 3 and going on from 3 gives 0; with no selection it starts at
    // 0. Limiting the tries to the number of banks ends the loop when all are empty. Both lists
    // must exist, which StepSample checks first.
    const auto count = static_cast<std::int64_t>(mCurrentBankList->GetItems().size());
    for (std::int64_t tried = 0; tried < count; ++tried)
    {
        const std::int64_t selected = mCurrentBankList->GetSelectedIndex();
        std::int64_t index = 0;
        if (selected >= 0)
            index = delta < 0 ? (selected == 0 ? count - 1 : selected - 1) : (selected + 1 >= count ? 0 : selected + 1);
        mCurrentBankList->ActivateItem(*mCurrentBankList->GetItems()[static_cast<std::size_t>(index)]);
        mCurrentBankList->SetSelectedIndex(index);
        if (!mSampleList->GetItems().empty())
            break;
    }
}

void SampleBrowser::StepSample(int delta)
{
    // Steps start from the loaded sample, not from the bank being browsed, so the lists first go
    // back to its bank.
    if (mListFolder != mSampleFolder || mListBank != mSampleBank)
    {
        SelectBankOf(mSampleFolder, mSampleBank);
        RefreshLists(false, false);
    }
    if (mSampleList == nullptr || mCurrentBankList == nullptr)
        return;
    const auto rows = static_cast<std::int64_t>(mSampleList->GetItems().size());
    // With nothing selected the index is negative: from -1, a step forward gives row 0, while a
    // step back falls through to the bank change.
    const std::int64_t i = mSampleList->GetSelectedIndex() + delta;
    if (i >= 0 && i < rows)
    {
        mSampleList->ActivateItem(*mSampleList->GetItems()[static_cast<std::size_t>(i)]);
        mSampleList->SetSelectedIndex(i);
        return;
    }
    StepBank(delta);
    const auto newRows = static_cast<std::int64_t>(mSampleList->GetItems().size());
    if (newRows == 0)
        return;
    // A bank other than that of the loaded sample has no selection, so going back enters at its
    // last row and going on at its first. If the round came back to the same bank, the old
    // selection still counts: of 5 rows, going on from 4 gives 0 and going back from 0 gives 4.
    const std::int64_t selected = mSampleList->GetSelectedIndex();
    std::int64_t target;
    if (delta < 0)
        target = selected <= 0 ? newRows - 1 : selected;
    else
        target = selected < 0 ? 0 : (selected + 1 >= newRows ? 0 : selected + 1);
    mSampleList->ActivateItem(*mSampleList->GetItems()[static_cast<std::size_t>(target)]);
    mSampleList->SetSelectedIndex(target);
}

void SampleBrowser::LoadInSampleRoot(const std::string& text)
{
    // Takes exactly two pieces, bank and sample; any other text is ignored. The bank comes first
    // because choosing it reloads the sample list.
    const std::vector<std::string> pieces = SplitNonEmpty(text, '/');
    if (pieces.size() != 2)
        return;
    OnBankSelected(pieces[0], false);
    OnSampleSelected(pieces[1], pieces[1] == mSettings.mDefaultSample);
}

void SampleBrowser::ShowLoadingFailed(const std::string& message)
{
    // The popup is looked up in InitAfterAllGUILoaded; until then nothing is shown.
    if (mMessagePopup == nullptr)
        return;
    mMessagePopup->Reset();
    mMessagePopup->SetTitleText("Loading failed");
    // An empty message gives "Failed to load sample.", the text "X" gives "Failed to load sample:
    // X".
    mMessagePopup->SetMessage("Failed to load sample" + (message.empty() ? std::string(".") : ": " + message));
    mMessagePopup->SetButton(1, "OK", [] { return true; }, true);
    if (auto* component = mMessagePopup->GetComponent())
        component->OpenComponent();
}

void SampleBrowser::SetAdditionalValue(float value)
{
    const auto additional = AdditionalIndex(GetCurrentSlot());
    if (!additional)
        return;
    DeclarativeUI::IParameterController& controller = GetParameterControllerAt(*additional);
    DeclarativeUI::ParamGesture gesture(controller);
    controller.SetValue(value, true);
}

//==============================================================================
// Imports: SampleStore copies, never overwrites, and logs every failure

void SampleBrowser::AddFolder(const std::string& path, bool refresh)
{
    const std::string bank = MakeStore().ImportFolderAsBank(Utf8ToPath(path));
    // No bank made (not a folder, no room, no sample root): nothing to show.
    if (bank.empty())
        return;
    // From here on the new bank is also the target of AddSample, so files that follow a folder in
    // AddMultipleSamples are copied into that bank.
    SwitchBankList(false, bank);
    if (refresh)
        RefreshLists(true, true);
}

void SampleBrowser::AddSample(const std::string& path, bool refresh, bool select)
{
    // Outside sound design mode nothing is imported into the factory folder: the default user bank
    // becomes the shown bank and receives the copy.
    if (!mSoundDesignMode && mListFolder == FactoryFolder())
        SwitchBankList(false, mSettings.mDefaultUserBank);
    const std::string copy = MakeStore().ImportSampleFile(Utf8ToPath(path), mListFolder, mListBank);
    // An empty result means nothing was copied, and the slot keeps its sample.
    if (!copy.empty() && select)
        OnSampleSelected(copy, false);
    if (refresh)
        RefreshLists(false, true);
}

void SampleBrowser::AddSamples(const std::string& list)
{
    const std::vector<std::string> paths = SplitSampleList(list);
    // A single file is loaded into the current slot at once; several are just copied, leaving the
    // slot's sample unchanged.
    if (paths.size() == 1)
        AddSample(paths.front(), true, true);
    else
        for (const std::string& path : paths)
            AddSample(path, false, false);
    RefreshLists(false, true);
}

void SampleBrowser::AddMultipleSamples(const std::string& list)
{
    // Each item is added without a refresh, so the lists are read once at the end. A file is
    // loaded into the slot only when it carries the `last` mark, which keeps the others from
    // writing the parameter in turn.
    for (const SampleImportItem& item : ClassifySampleImportList(list, MakeStore()))
    {
        if (item.kind == SampleImportItem::Kind::Folder)
            AddFolder(item.path, false);
        else
            AddSample(item.path, false, item.last);
    }
    RefreshLists(true, true);
}

//==============================================================================
// Component life

void SampleBrowser::UpdateAfterChildrenLoading()
{
    ATopLevelComponent::UpdateAfterChildrenLoading();
    const std::string me = getName().toStdString();
    // The children are found by name, so a browser named "X" needs "X_FactoryBankList". A
    // component of another type gives null in the cast and counts as missing.
    mFactoryBankList = dynamic_cast<SampleBankList*>(FindChildComponent(me + "_FactoryBankList", true));
    if (mFactoryBankList == nullptr)
        CORVELL_THROW("SampleBrowser : couldn't find sample factory bank list component.");
    mFactoryBankList->SetOwner(this);
    mFactoryBankList->SetDefaultUserBank(mSettings.mDefaultUserBank);
    mFactoryBankList->SetBankSubfolder(mSettings.mBankSubfolder);
    mFactoryBankList->SetShown(true, false);
    mUserBankList = dynamic_cast<SampleBankList*>(FindChildComponent(me + "_UserBankList", true));
    if (mUserBankList != nullptr)
    {
        mUserBankList->SetOwner(this);
        mUserBankList->SetDefaultUserBank(mSettings.mDefaultUserBank);
        mUserBankList->SetBankSubfolder(mSettings.mBankSubfolder);
        mUserBankList->SetShown(false, true);
    }
    mSampleList = dynamic_cast<SampleList*>(FindChildComponent(me + "_SampleList", true));
    if (mSampleList == nullptr)
        CORVELL_THROW("SampleBrowser : couldn't find sample list component.");
    mSampleList->SetOwner(this);
    mSampleList->SetDefaultSampleName(mSettings.mDefaultSample);
    mCloseButton = FindChildComponent(me + "_Close", true);
    if (mCloseButton == nullptr)
        CORVELL_THROW("SampleBrowser : couldn't find close button.");
    mCloseButton->AddListener(this);
    mImportFolderButton = FindChildComponent(me + "_ImportFolder", true);
    mImportSampleButton = FindChildComponent(me + "_ImportSample", true);
    for (DeclarativeUI::SmartComponent* button : {mImportFolderButton, mImportSampleButton})
        if (button != nullptr)
            button->AddListener(this);
    // Counts the three children of user sample support; 0 and 3 are accepted, 1 or 2 stop the
    // loading with an exception.
    const int present = (mUserBankList != nullptr) + (mImportFolderButton != nullptr) + (mImportSampleButton != nullptr);
    if (present != 0 && present != 3)
        CORVELL_THROW("SampleBrowser : To support user sample, define all children " + me + "_UserBankList, " + me
                      + "_ImportFolder, " + me + "_ImportSample" + ". Define none of them to support only Factory samples");
    mCurrentBankList = mFactoryBankList;
}

void SampleBrowser::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    ATopLevelComponent::InitAfterAllGUILoaded(shared);
    // Sends the current path through the same route as a parameter change, which picks the bank
    // and fills the lists for the first time.
    UpdateViewFromModel(PathController(GetCurrentSlot()).GetParamId());
    mMessagePopup = dynamic_cast<IMessagePopup*>(shared.FindComponent("MessagePopup"));
    if (mMessagePopup == nullptr)
        throw std::runtime_error("Mandatory component MessagePopup not found");
}

void SampleBrowser::OpenComponent()
{
    // Keeps the bank browsed last; the bank of the loaded sample is used when no position has been
    // set.
    if (mListFolder.empty() || mListBank.empty())
        SelectBankOf(mSampleFolder, mSampleBank);
    // Forced, so folders and files changed on disk while the browser was closed show up.
    RefreshLists(true, true);
    ATopLevelComponent::OpenComponent();
    setVisible(true);
    if (mCurrentBankList != nullptr)
        mCurrentBankList->TakeNavigationFocus();
}

void SampleBrowser::CloseComponent()
{
    // Takes back the wish for keyboard focus that OnSampleSelected set.
    setWantsKeyboardFocus(false);
    ATopLevelComponent::CloseComponent();
    setVisible(false);
}

bool SampleBrowser::keyPressed(const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::upKey)
    {
        StepSample(-1);
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::downKey)
    {
        StepSample(1);
        return true;
    }
    return ATopLevelComponent::keyPressed(key);
}

void SampleBrowser::OnFocusBankList()
{
    if (mCurrentBankList != nullptr)
        mCurrentBankList->TakeNavigationFocus();
}

void SampleBrowser::OnFocusSampleList()
{
    if (mSampleList == nullptr)
        return;
    // With nothing selected the first row is tried. The range test below then covers an empty
    // list, where there is no row to activate.
    if (mSampleList->GetSelectedIndex() < 0)
        mSampleList->SetSelectedIndex(0);
    const std::int64_t index = mSampleList->GetSelectedIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < mSampleList->GetItems().size())
        mSampleList->ActivateItem(*mSampleList->GetItems()[static_cast<std::size_t>(index)]);
}

void SampleBrowser::OnSampleValidated(const std::string&)
{
    CloseComponent();
}

void SampleBrowser::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    if (component == nullptr)
        return;
    // The import buttons copy nothing themselves: they emit a signal, and the paths to import come
    // in through the "Add..." slots.
    if (component == mCloseButton)
        CloseComponent();
    else if (component == mImportFolderButton)
    {
        if (mOpenFolderNavigator)
            (*mOpenFolderNavigator)();
    }
    else if (component == mImportSampleButton)
    {
        if (mOpenFileNavigator)
            (*mOpenFileNavigator)();
    }
    else
        ATopLevelComponent::onSmartComponentClicked(component, event);
}

void SampleBrowser::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // Goes through the addresses of the members so that the members themselves become null. The
    // destructor would otherwise call RemoveListener on a deleted button.
    for (DeclarativeUI::SmartComponent** button : {&mCloseButton, &mImportFolderButton, &mImportSampleButton})
        if (*button == component)
            *button = nullptr;
    ATopLevelComponent::onSmartComponentDeleted(component);
}

bool SampleBrowser::CreateSignal(const std::string& name)
{
    // The chain stops at the first match and asks the base class last. A signal nobody requested
    // is not created, which is why each emission tests its pointer first.
    return CreateOwnSignal(name, "FileNameChanged", mFileNameChanged)
        || CreateOwnSignal(name, "FileNameChangedOnIdx", mFileNameChangedOnIdx)
        || CreateOwnSignal(name, "OpenFolderNavigator", mOpenFolderNavigator)
        || CreateOwnSignal(name, "OpenFileNavigator", mOpenFileNavigator)
        || CreateOwnSignal(name, "RemovedSample", mRemovedSample) || CreateOwnSignal(name, "RemovedFolder", mRemovedFolder)
        || CreateOwnSignal(name, "SwitchedToFactoryBankList", mSwitchedToFactoryBankList)
        || CreateOwnSignal(name, "AdditionalDisplaySelected", mAdditionalDisplaySelected)
        || ATopLevelComponent::CreateSignal(name);
}

bool SampleBrowser::CreateSlot(const std::string& name)
{
    using DeclarativeUI::GuardSlot;
    using S = const std::string&;
    const std::string me = getName().toStdString();
    // Registers a slot whose body is a member function taking one text. The stored lambda copies
    // `this` and `body`, as it outlives this call, while the outer one can refer to the local
    // names.
    const auto text = [&](void (SampleBrowser::*body)(S)) {
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this, body](S value) { (this->*body)(value); }));
    };
    if (name == "AddFolder")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S path) { AddFolder(path, true); }));
    else if (name == "AddSample")
        RegisterSlot<void(S)>(name, GuardSlot<S>(name, me, [this](S path) { AddSample(path, true, true); }));
    else if (name == "AddSamples")
        text(&SampleBrowser::AddSamples);
    else if (name == "AddMultipleSamples")
        text(&SampleBrowser::AddMultipleSamples);
    else if (name == "LoadInSampleRoot")
        text(&SampleBrowser::LoadInSampleRoot);
    else if (name == "LoadPrevious")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { StepSample(-1); }));
    else if (name == "LoadNext")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { StepSample(1); }));
    else if (name == "LoadingFailed")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] { ShowLoadingFailed({}); }));
    else if (name == "ViewFactoryBankList")
        RegisterSlot<void(int)>(name, GuardSlot<int>(name, me, [this](int value) { ShowBankList(value > 0); }));
    else if (name == "AdditionalParamTrigger")
        RegisterSlot<void(int)>(name, GuardSlot<int>(name, me, [this](int value) {
                                    // Writes 0, the default bank state, only for a non-zero value
                                    // while the factory list is shown; in the other cases it
                                    // writes 1.
                                    if (mSettings.mAdditionalParameters)
                                        SetAdditionalValue(value != 0 && mFactoryListShown ? 0.0f : 1.0f);
                                }));
    else if (name == "FactoryButtonClicked")
        RegisterSlot<void()>(name, GuardSlot<>(name, me, [this] {
                                 // The default bank selected in the factory list gives 0, another
                                 // bank or no selection gives 1. UpdateViewFromModel treats values
                                 // below 0.5 as the default bank.
                                 if (mSettings.mAdditionalParameters && mFactoryBankList != nullptr)
                                     SetAdditionalValue(mFactoryBankList->GetSelectedName() != mSettings.mDefaultBank ? 1.0f : 0.0f);
                             }));
    else
        return ATopLevelComponent::CreateSlot(name);
    return true;
}

} // namespace Corvell::JuceCorvellLib
