#include "jucecorvelllib/src/SampleBrowser/SampleBankList.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <algorithm>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

SampleBankList::SampleBankList(const std::string& name) : SampleBrowserList(name) {}

std::unique_ptr<SampleBankList> SampleBankList::Create(const XmlNode& node, const std::string& name,
                                                       DeclarativeUI::SShared& shared)
{
    auto list = std::make_unique<SampleBankList>(name);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    // Pieces are kept exactly, blanks included: a folder may be named " Keys".
    const std::string ignored = shared.GetOptionalStringAttribute("ignore-banks", &node, style, "");
    size_t start = 0;
    while (!ignored.empty())
    {
        const size_t end = ignored.find(',', start);
        const std::string piece = ignored.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty())
            list->mIgnoredBanks.push_back(piece);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    list->mAdditionalElementName = shared.GetOptionalStringAttribute("additional-element-name", &node, style, "");
    list->ReadListAttributes(node, shared);
    return list;
}

std::vector<std::string> SampleBankList::ListBankFolders(const fs::path& folder) const
{
    std::vector<std::string> names;
    for (const fs::path& entry : ListEntries(folder, true))
    {
        const std::string name = ToGenericPath(entry.filename());
        if (std::find(mIgnoredBanks.begin(), mIgnoredBanks.end(), name) == mIgnoredBanks.end())
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void SampleBankList::FillItems(bool, bool)
{
    const fs::path root = Utf8ToPath(mFolder);
    const auto withSubfolder = [this](fs::path folder) {
        return mBankSubfolder.empty() ? folder : folder / Utf8ToPath(mBankSubfolder);
    };
    if (mShowFactory)
    {
        std::vector<std::string> names;
        std::error_code error;
        const fs::path factory = withSubfolder(root / "Factory");
        if (fs::exists(factory, error))
            names = ListBankFolders(factory);
        if (!mAdditionalElementName.empty())
            names.insert(names.begin(), mAdditionalElementName);
        for (const std::string& name : names)
            AddItem(std::make_unique<SampleBrowserItem>(name, true, true, mStyle, false, mSoundDesignMode));
    }
    if (mShowUser)
    {
        const fs::path user = withSubfolder(root / "User");
        std::error_code error;
        if (!mDefaultUserBank.empty())
            fs::create_directories(user / Utf8ToPath(mDefaultUserBank), error);
        else
            fs::create_directories(user, error);
        if (error)
            CLog::LogError("sample", "Failed to create sample default user bank directory: ", error.message());
        const std::vector<std::string> names = ListBankFolders(user);
        // The default user bank leads the user banks.
        if (std::find(names.begin(), names.end(), mDefaultUserBank) != names.end())
            AddItem(std::make_unique<SampleBrowserItem>(mDefaultUserBank, true, false, mStyle, false, mSoundDesignMode));
        for (const std::string& name : names)
            if (name != mDefaultUserBank)
                AddItem(std::make_unique<SampleBrowserItem>(name, false, false, mStyle, false, mSoundDesignMode));
    }
}

int SampleBankList::LayoutItems()
{
    const int w = getWidth();
    const int h = static_cast<int>(w * 0.17);
    const int pitch = h - static_cast<int>(h * -0.2);
    for (size_t i = 0; i < mItems.size(); ++i)
    {
        mItems[i]->setBounds(0, static_cast<int>(i) * pitch, static_cast<int>(w * 0.916), h);
        mItems[i]->ApplyStyle(mStyle);
    }
    return (static_cast<int>(mItems.size()) + 1) * pitch;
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
    const int code = key.getKeyCode();
    if (code == kKeyUp || code == kKeyDown)
    {
        MoveSelection(code);
        return true;
    }
    if (code == kKeyRight)
    {
        if (mOwner != nullptr)
            mOwner->OnFocusSampleList();
        return true;
    }
    return false;
}

} // namespace Corvell::JuceCorvellLib
