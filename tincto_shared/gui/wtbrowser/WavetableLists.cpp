/*
 * Fills a wavetable list and a bank list from the folders on disk, lays their rows out in
 * proportion to the list's width, and reports selections and deletions to an owner. Create takes
 * the settings from XML, CreateItems scans the folders, and LayoutItems places the rows that the
 * scan added. Neither list removes anything from the disk: DeleteItem only passes the name on, and
 * without an owner these events are dropped. The bank list does write to the disk in one case,
 * when it creates the user folders it is about to show.
 */
#include "tincto_shared/gui/wtbrowser/WavetableLists.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/split.hpp>

#include <algorithm>
#include <system_error>

namespace Corvell::JuceCorvellLib::TinctoShared
{

namespace fs = std::filesystem;

namespace
{
constexpr const char* kCategory = "gui";
constexpr const char* kDefaultWildcard = ".wav;.aif;.aiff";
constexpr const char* kDefaultEntryType = "wavetable";

// Lets a subfolder written with backslashes split into path elements on platforms where the
// backslash is an ordinary character: "Bass\Deep" becomes "Bass/Deep".
std::string Slashed(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

/** Creates the folder with its parents; a failure is logged, never thrown into the editor. */
void EnsureFolder(const fs::path& folder)
{
    std::error_code error;
    if (fs::is_directory(folder, error))
        return;
    // Also reached when the query above failed. A successful call clears the error code, so an
    // error left by that query is not logged.
    fs::create_directories(folder, error);
    if (error)
        CLog::LogError(kCategory, "Cannot create folder ", ToGenericPath(folder), ": ", error.message());
}
} // namespace

bool IsPlainEntryName(const std::string& name)
{
    // An empty name is refused too, because joining it would name the folder itself. Only the
    // exact names "." and ".." are refused, so "..Bass" passes.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

//==============================================================================
WavetableList::WavetableList(const std::string& name) : WTBrowserList(name) {}

std::vector<std::string> WavetableList::ReadExtensions(const std::string& wildcard)
{
    std::string text = wildcard;
    // For example "*.WAV;.aif" becomes ".wav" and ".aif".
    if (const auto star = text.find('*'); star != std::string::npos)
        text.erase(star, 1);
    boost::algorithm::to_lower(text);
    std::vector<std::string> extensions;
    boost::algorithm::split(extensions, text, [](char c) { return c == ';'; });
    return extensions;
}

std::unique_ptr<WavetableList> WavetableList::Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared)
{
    auto list = std::make_unique<WavetableList>(name);
    list->ReadSelectedColours(node, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    list->mExtensions = ReadExtensions(shared.GetOptionalStringAttribute("wildcard", &node, style, kDefaultWildcard));
    list->SetEntryType(shared.GetOptionalStringAttribute("file-type", &node, style, kDefaultEntryType));
    return list;
}

bool WavetableList::AcceptsFile(const std::string& fileName) const
{
    // Only the last extension counts, so "a.b.wav" gives ".wav". A file named just ".wav" has no
    // extension for std::filesystem and is refused.
    const std::string extension = ToGenericPath(Utf8ToPath(fileName).extension());
    // An empty extension never matches, even against an empty part of the list.
    return !extension.empty() && Contains(mExtensions, extension);
}

// The default entry goes in first, so it stays above the files. Rows that must not be deleted are
// added with nullptr instead of this list.
void WavetableList::CreateItems(bool readOnly, bool withDefault)
{
    if (withDefault)
        AddItem(std::make_unique<WTBrowserItem>(mDefaultName, true, false, GetStyle(), true), nullptr);
    const auto accepts = [this](const std::string& file) { return AcceptsFile(file); };
    for (const std::string& file : ListEntryNames(Utf8ToPath(GetFolder()), false, accepts))
        AddItem(std::make_unique<WTBrowserItem>(file, readOnly, false, GetStyle(), false), readOnly ? nullptr : this);
}

// At a width of 1000 a row is 76 high and 969 wide: three rows lie at 0, 76 and 152, and the
// result is 304, one row more than they take.
int WavetableList::LayoutItems()
{
    const int w = getWidth();
    const int h = Utils::LayoutPixels(w * 0.076);
    const int rowWidth = Utils::LayoutPixels(w * 0.969);
    const auto& rows = GetItems();
    // A list as wide as the XML allows would push its lower rows past the int range.
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        rows[i]->setBounds(0, Utils::LayoutPixels(static_cast<double>(i) * h), rowWidth, h);
        rows[i]->ApplyStyle(GetStyle());
    }
    return Utils::LayoutPixels(static_cast<double>(h) * (static_cast<double>(rows.size()) + 1));
}

void WavetableList::DeleteItem(const std::string& name)
{
    if (mOwner != nullptr)
        mOwner->DeleteWavetable(name);
}

void WavetableList::ItemSelected(WTBrowserItem& row)
{
    // The flag goes along because a file on disk may bear the same name as the built-in entry.
    if (mOwner != nullptr)
        mOwner->WavetableSelected(row.GetName(), row.IsDefault());
}

std::string WavetableList::GetDeleteMessage(const std::string& name) const
{
    const std::string& type = GetEntryType();
    return "Are you sure you want to delete " + type + " " + name + " ? This will affect all presets using this " + type
         + ".";
}

void WavetableList::onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // A double click on a component that is no row is ignored.
    if (auto* row = dynamic_cast<WTBrowserItem*>(component); row != nullptr && mOwner != nullptr)
        mOwner->WavetableDoubleClicked(row->GetName());
}

//==============================================================================
WavetableBankList::WavetableBankList(const std::string& name) : WTBrowserList(name) {}

std::unique_ptr<WavetableBankList> WavetableBankList::Create(const XmlNode& node, const std::string& name,
                                                             DeclarativeUI::SShared& shared)
{
    auto list = std::make_unique<WavetableBankList>(name);
    list->ReadSelectedColours(node, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const std::string ignored = shared.GetOptionalStringAttribute("ignore-banks", &node, style, "");
    if (!ignored.empty())
    {
        boost::algorithm::split(list->mIgnoredBanks, ignored, [](char c) { return c == ','; });
        // Empty parts go, so "A,,B," ignores just A and B. Spaces are not trimmed and count as
        // part of a name.
        std::erase(list->mIgnoredBanks, std::string());
    }
    list->SetEntryType(shared.GetOptionalStringAttribute("file-type", &node, style, kDefaultEntryType));
    return list;
}

bool WavetableBankList::SetDefaultUserBank(const std::string& name)
{
    // An empty name is allowed and means no default user bank: CreateItems then creates no folder
    // for it and adds no row.
    if (!name.empty() && !IsPlainEntryName(name))
    {
        CLog::LogError(kCategory, "WavetableBankList ", getName().toStdString(), ": default user bank '", name,
                       "' is not a folder name");
        return false;
    }
    mDefaultUserBank = name;
    return true;
}

bool WavetableBankList::SetBankSubfolder(const std::string& subfolder)
{
    // The separators are unified before the check; otherwise "..\Other" could pass as one
    // harmless-looking element where the backslash is no separator.
    const std::string slashed = Slashed(subfolder);
    if (!slashed.empty() && !IsContainedRelativePath(Utf8ToPath(slashed)))
    {
        CLog::LogError(kCategory, "WavetableBankList ", getName().toStdString(), ": bank subfolder '", subfolder,
                       "' leaves its category folder");
        return false;
    }
    mBankSubfolder = slashed;
    return true;
}

fs::path WavetableBankList::CategoryFolder(const char* category) const
{
    fs::path folder = Utf8ToPath(GetFolder()) / category;
    // Appending an empty path would leave a trailing separator on the folder.
    if (!mBankSubfolder.empty())
        folder /= Utf8ToPath(mBankSubfolder);
    return folder;
}

std::vector<std::string> WavetableBankList::ListBanks(const fs::path& folder) const
{
    // The ignore list applies to Factory and user banks alike, so a default user bank named on it
    // still gets its folder but no row.
    return ListEntryNames(folder, true, [this](const std::string& bank) { return !Contains(mIgnoredBanks, bank); });
}

// Both arguments are unused, since what a row allows follows from its category and from the
// default user bank.
void WavetableBankList::CreateItems(bool /*readOnly*/, bool /*withDefault*/)
{
    const fs::path factory = CategoryFolder("Factory");
    std::error_code error;
    // The Factory folder is only read: when it is missing or cannot be queried, there are simply
    // no Factory rows.
    const std::vector<std::string> factoryBanks = fs::is_directory(factory, error) ? ListBanks(factory)
                                                                                   : std::vector<std::string>();
    const fs::path user = CategoryFolder("User");
    // The user folders must exist before the listing below, so that a new default user bank shows
    // up in the same pass.
    EnsureFolder(user);
    if (!mDefaultUserBank.empty())
        EnsureFolder(user / Utf8ToPath(mDefaultUserBank));
    const std::vector<std::string> userBanks = ListBanks(user);

    for (const std::string& bank : factoryBanks)
        AddItem(std::make_unique<WTBrowserItem>(bank, true, true, GetStyle(), false), nullptr);
    // The default user bank comes first among the user banks and cannot be removed.
    if (Contains(userBanks, mDefaultUserBank))
        AddItem(std::make_unique<WTBrowserItem>(mDefaultUserBank, true, false, GetStyle(), false), nullptr);
    // These are the only rows that can be deleted. The default user bank is skipped because it
    // already has its row.
    for (const std::string& bank : userBanks)
        if (bank != mDefaultUserBank)
            AddItem(std::make_unique<WTBrowserItem>(bank, false, false, GetStyle(), false), this);
}

int WavetableBankList::LayoutItems()
{
    const int w = getWidth();
    const int h = Utils::LayoutPixels(w * 0.17);
    // At a width of 1000 a row is 170 high and the pitch is 170 + 34 = 204: three rows lie at 0,
    // 204 and 408, and the result is 816.
    const int pitch = h + static_cast<int>(h * 0.2);
    const int rowWidth = Utils::LayoutPixels(w * 0.916);
    // A copy, so that showing full names leaves the list's own style as it was.
    ItemStyle style = GetStyle();
    style.showFullName = true;
    const auto& rows = GetItems();
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        rows[i]->setBounds(0, Utils::LayoutPixels(static_cast<double>(i) * pitch), rowWidth, h);
        rows[i]->ApplyStyle(style);
    }
    return Utils::LayoutPixels(static_cast<double>(pitch) * (static_cast<double>(rows.size()) + 1));
}

void WavetableBankList::DeleteItem(const std::string& name)
{
    if (mOwner != nullptr)
        mOwner->DeleteBank(name);
}

// The default user bank's row is read-only too, so that flag alone does not tell Factory from
// User. A read-only row without a logo counts as Factory only if its name differs from the default
// user bank's.
void WavetableBankList::ItemSelected(WTBrowserItem& row)
{
    // Only Factory rows carry the logo: a Factory bank named like the default user bank is
    // still a Factory bank.
    if (mOwner != nullptr)
        mOwner->BankSelected(row.GetName(), row.IsReadOnly() && (row.GetLogo() != nullptr || row.GetName() != mDefaultUserBank));
}

std::string WavetableBankList::GetDeleteMessage(const std::string& name) const
{
    // The entry type must be a singular word, because an "s" is appended to it.
    return "Are you sure you want to delete bank " + name + " ? All presets using " + GetEntryType()
         + "s coming from this bank will be affected.";
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
