/*
 * Builds one banks column of the sample browser from the folders on disk. The free functions split
 * the ignored names, list the bank folders and gather the factory and user banks into one
 * SampleBankNames; FillItems turns that result into rows. The disk is read again on each fill, so
 * the default user bank, the subfolder and the shown kinds have to be set before the list loads.
 * Choosing or deleting a bank is handed to the owner, which decides what happens.
 */
#include "jucecorvelllib/src/SampleBrowser/SampleBankList.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Samples/SampleStore.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"

#include <algorithm>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

SampleBankList::SampleBankList(const std::string& name) : SampleBrowserList(name) {}

std::vector<std::string> SplitIgnoredBanks(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (!text.empty())
    {
        const size_t end = text.find(',', start);
        // Empty pieces are dropped but blanks stay: "A,, B" gives "A" and " B", and the second
        // matches only a folder whose name starts with a blank.
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        if (end == std::string::npos)
            break;
        // After a trailing comma `start` equals the text length, which substr accepts and answers
        // with an empty piece, so "A," ends with just "A".
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string> ListSampleBankFolders(const fs::path& folder, const std::vector<std::string>& ignoredBanks)
{
    std::vector<std::string> names;
    for (const fs::path& entry : SampleBrowserList::ListEntries(folder, true))
    {
        std::string name = ToGenericPath(entry.filename());
        if (std::find(ignoredBanks.begin(), ignoredBanks.end(), name) == ignoredBanks.end())
            names.push_back(std::move(name));
    }
    // Plain string comparison puts capitals before small letters: "Zap" comes before "ambient".
    std::sort(names.begin(), names.end());
    return names;
}

SampleBankNames ReadSampleBankNames(const fs::path& root, const std::string& bankSubfolder,
                                    const std::string& defaultUserBank, const std::vector<std::string>& ignoredBanks,
                                    bool factory, bool user)
{
    const auto withSubfolder = [&bankSubfolder](const fs::path& folder) {
        return bankSubfolder.empty() ? folder : folder / Utf8ToPath(bankSubfolder);
    };
    SampleBankNames names;
    // The subfolder comes from the GUI file: banks outside the sample root are neither listed nor made.
    for (const char* kind : {"Factory", "User"})
        if (!IsSamplePathUnder(ToGenericPath(withSubfolder(root / kind)), ToGenericPath(root / kind)))
        {
            CLog::LogError("sample", "The bank subfolder ", bankSubfolder, " leaves the sample folder");
            return names;
        }
    if (factory)
    {
        // The error_code form of exists does not throw. A missing factory folder leaves mFactory
        // empty and, unlike the user folder, is not created.
        std::error_code error;
        const fs::path folder = withSubfolder(root / "Factory");
        if (fs::exists(folder, error))
            names.mFactory = ListSampleBankFolders(folder, ignoredBanks);
    }
    if (user)
    {
        const fs::path folder = withSubfolder(root / "User");
        std::error_code error;
        // Runs before the listing so that a default bank made here already shows in this read.
        // Parent folders are made too, and folders that exist already are no error.
        fs::create_directories(defaultUserBank.empty() ? folder : folder / Utf8ToPath(defaultUserBank), error);
        if (error)
            CLog::LogError("sample", "Failed to create sample default user bank directory: ", error.message());
        for (std::string& name : ListSampleBankFolders(folder, ignoredBanks))
        {
            // The default bank is taken out of the sorted names because it gets its own leading
            // row. If it is among the ignored names it is not listed, so the flag stays false and
            // it has no row.
            if (name == defaultUserBank)
                names.mHasDefaultUserBank = true;
            else
                names.mUser.push_back(std::move(name));
        }
    }
    return names;
}

std::unique_ptr<SampleBankList> SampleBankList::Create(const XmlNode& node, const std::string& name,
                                                       DeclarativeUI::SShared& shared)
{
    auto list = std::make_unique<SampleBankList>(name);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    list->mIgnoredBanks = SplitIgnoredBanks(shared.GetOptionalStringAttribute("ignore-banks", &node, style, ""));
    list->mAdditionalElementName = shared.GetOptionalStringAttribute("additional-element-name", &node, style, "");
    list->ReadListAttributes(node, shared);
    return list;
}

// Both arguments are ignored: the flags of a row follow from whether the bank is a factory,
// default user or other user bank.
void SampleBankList::FillItems(bool, bool)
{
    SampleBankNames names =
        ReadSampleBankNames(Utf8ToPath(mFolder), mBankSubfolder, mDefaultUserBank, mIgnoredBanks, mShowFactory, mShowUser);
    // Inserted after the sort so that it leads the factory rows whatever its name; no folder is
    // looked up for it.
    if (mShowFactory && !mAdditionalElementName.empty())
        names.mFactory.insert(names.mFactory.begin(), mAdditionalElementName);
    for (const std::string& name : names.mFactory)
        AddItem(std::make_unique<SampleBrowserItem>(name, true, true, mStyle, false, mSoundDesignMode));
    if (names.mHasDefaultUserBank)
        AddItem(std::make_unique<SampleBrowserItem>(mDefaultUserBank, true, false, mStyle, false, mSoundDesignMode));
    for (const std::string& name : names.mUser)
        AddItem(std::make_unique<SampleBrowserItem>(name, false, false, mStyle, false, mSoundDesignMode));
}

int SampleBankList::LayoutItems()
{
    const int w = getWidth();
    // At a width of 200, h is 34 and the gap is 6 (6.8 cut to a whole number), so pitch is 40: the
    // fourth row starts at 120 and is 183 wide.
    const int h = static_cast<int>(w * 0.17);
    const int pitch = h - static_cast<int>(h * -0.2);
    for (size_t i = 0; i < mItems.size(); ++i)
    {
        mItems[i]->setBounds(0, Utils::ClampLayoutToInt(static_cast<std::int64_t>(i) * pitch), static_cast<int>(w * 0.916), h);
        mItems[i]->ApplyStyle(mStyle);
    }
    // Reserves one pitch more than the rows take: three rows at pitch 40 give 160. The product is
    // made in 64 bits, then clamped to int.
    return Utils::ClampLayoutToInt((static_cast<std::int64_t>(mItems.size()) + 1) * pitch);
}

void SampleBankList::DeleteItem(const std::string& name)
{
    if (mOwner != nullptr)
        mOwner->OnDeleteBank(name);
}

void SampleBankList::ActivateItem(SampleBrowserItem& item)
{
    if (mOwner != nullptr)
    {
        const std::string text = item.GetItemText();
        // Being protected does not make a bank a factory one, as the default user bank is
        // protected too; hence the test on its name.
        mOwner->OnBankSelected(text, item.IsProtected() && text != mDefaultUserBank);
        SelectByName(text);
    }
    RevealItem(item);
}

std::string SampleBankList::GetDeleteConfirmationText(const std::string& name) const
{
    return "Are you sure you want to delete bank " + name + " ? All presets using " + mTypeWord
         + "s coming from this bank will be affected.\nIf any " + mTypeWord
         + "s of this bank were used in the current preset, they will be removed from their slots.";
}

bool SampleBankList::keyPressed(const juce::KeyPress& key)
{
    // Handled keys return true even when nothing moves or no owner is set. Otherwise JUCE would
    // offer them to the parents, and the browser above would step through samples on up and down.
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        MoveSelection(code);
        return true;
    }
    if (code == juce::KeyPress::rightKey)
    {
        if (mOwner != nullptr)
            mOwner->OnFocusSampleList();
        return true;
    }
    return false;
}

} // namespace Corvell::JuceCorvellLib
