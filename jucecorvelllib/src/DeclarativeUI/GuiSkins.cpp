/*
 * Builds the list of selectable skins from the XML descriptions in the skins folder and settles
 * which one the GUI document sees as its skin constant. LoadSkins has to run first: it clears the
 * previous choice, reads the folder and tries the stored name. DefineSkinConstant then supplies
 * the document's default, but only while the constant is still undefined. Both go through Choose,
 * and the outcome lives in the shared state, where the current name and the text constant sit side
 * by side.
 */
#include "jucecorvelllib/src/DeclarativeUI/GuiSkins.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

namespace
{
constexpr const char* kSkinConstant = "__SKIN__";

std::string InvalidSkinMessage(const std::string& value)
{
    return "[UIBuilder] Default value for __SKIN__ macro is not a valid skin (" + value + ")";
}

/** Reads one description; a file that does not parse still gives an entry with the defaults. */
SkinEntry ReadSkinFile(const std::filesystem::path& path, std::set<std::string>& subSkins)
{
    // From here on the entry is usable, named after the file's stem ("dark.xml" gives "dark"), so
    // each early return below still lists the skin.
    SkinEntry entry;
    entry.name = ToGenericPath(path.stem());
    entry.displayName = entry.name;
    std::unique_ptr<xml_tools::XmlDocument> document;
    try
    {
        if (!xml_tools::LoadXmlDocument(path, document) || document == nullptr)
            return entry;
    }
    catch (const CException& failure)
    {
        CLog::Log("gui", kLogError, "Skin file not read: ", ToGenericPath(path), " ", failure.what());
        return entry;
    }
    // When the parsed root is not "rootnode", the element is looked up once more among the
    // document's top-level nodes.
    const XmlNode* root = document->mRoot;
    if (root == nullptr || NameOf(root) != "rootnode")
        root = document->mDocument.first_node("rootnode");
    const XmlNode* skin = root != nullptr ? FirstChildElement(root, "skin") : nullptr;
    if (skin == nullptr)
        return entry;
    if (const XmlAttribute* display = FindAttributeNode("display-name", skin, nullptr))
        entry.displayName.assign(display->value(), display->value_size());
    // With several "subskin" elements the entry keeps the last file name, while the set collects
    // all of them.
    for (const XmlNode* sub = FirstChildElement(skin, ""); sub != nullptr; sub = NextSiblingElement(sub))
    {
        if (NameOf(sub) != "subskin")
            continue;
        const XmlAttribute* file = FindAttributeNode("filename", sub, nullptr);
        // This throw lies outside the try block above, so it leaves LoadSkins too, whereas a
        // CException from parsing only costs the skin its details.
        if (file == nullptr)
            CORVELL_THROW("Missing attribut filename which is mandatory for subskin");
        entry.subSkin.assign(file->value(), file->value_size());
        subSkins.insert(entry.subSkin);
    }
    return entry;
}
} // namespace

GuiSkins::GuiSkins(SShared& shared, SkinStore store) : mShared(shared), mStore(std::move(store)) {}

// Sets the name and the constant together. It does not write to the store, so a caller that wants
// the choice kept must save it.
void GuiSkins::Choose(const std::string& name)
{
    mShared.mCurrentSkinName = name;
    mShared.mTextConstants[kSkinConstant] = name;
}

void GuiSkins::LoadSkins(bool mainView)
{
    mShared.mCurrentSkinName.clear();
    mSkins.clear();
    // DefineSkinConstant does nothing while this constant exists, so a leftover from an earlier
    // build would block the new document's default.
    mShared.mTextConstants.erase(kSkinConstant);

    std::string folder;
    const std::string relative = GetSkinsFolder();
    if (Resources::GetInstance()->FindFile(relative, folder, false))
    {
        const std::filesystem::path skinsFolder = Utf8ToPath(folder + relative);
        CLog::Log("gui", kLogInfo, "Found skin folder: ", ToGenericPath(skinsFolder));
        std::set<std::string> subSkins;
        std::error_code error;
        // With the error code, a folder that cannot be opened gives an end iterator, and the list
        // simply stays empty.
        for (const auto& item : std::filesystem::directory_iterator(skinsFolder, error))
        {
            std::error_code typeError;
            if (!item.is_regular_file(typeError) || item.path().extension() != ".xml")
                continue;
            mSkins.push_back(ReadSkinFile(item.path(), subSkins));
        }
        // Sub-skins are parts of other skins, not skins of their own.
        mSkins.erase(std::remove_if(mSkins.begin(), mSkins.end(),
                                    [&](const SkinEntry& entry) { return subSkins.count(entry.name) != 0; }),
                     mSkins.end());
        // Directory iteration has no specified order; sorting keeps the list, and the first match
        // below, the same on every run.
        std::sort(mSkins.begin(), mSkins.end(), [](const SkinEntry& a, const SkinEntry& b) { return a.name < b.name; });
    }

    const std::optional<std::string> stored = mStore.load ? mStore.load() : std::nullopt;
    // Nothing stored leaves the constant undefined, which lets DefineSkinConstant apply the
    // default.
    if (!stored || stored->empty())
        return;
    // A stored sub-skin name selects the skin that uses it: with "dark" using "dark_part", a
    // stored "dark_part" chooses "dark".
    for (const SkinEntry& entry : mSkins)
        if (entry.name == *stored || entry.subSkin == *stored)
        {
            Choose(entry.name);
            return;
        }
    if (mainView)
    {
        // A skin removed since it was stored: the document's default takes over when the
        // constants are read, and is stored then.
        CLog::Log("gui", kLogWarning, "[UIBuilder] Stored skin ", *stored,
                  " is no longer available; the default skin of the GUI is used.");
        return;
    }
    // Outside the main view a lone skin replaces the lost one. With none or several, the constant
    // is defined as empty, and its mere presence makes DefineSkinConstant return early.
    if (mSkins.size() == 1)
        Choose(mSkins.front().name);
    else
        mShared.mTextConstants[kSkinConstant] = std::string();
}

void GuiSkins::DefineSkinConstant(const XmlNode& element, bool mainView)
{
    if (mShared.mTextConstants.find(kSkinConstant) != mShared.mTextConstants.end())
        return;
    if (mSkins.empty())
    {
        CLog::Log("gui", kLogNotice,
                  "[UIBuilder] Found __SKIN__ macro definition but no skins are available. Let's ignore it.");
        return;
    }
    if (!mShared.mCurrentSkinName.empty())
        return;
    const std::string value = mShared.GetRequiredStringAttribute("value", &element, nullptr, "");
    const bool known = std::any_of(mSkins.begin(), mSkins.end(), [&](const SkinEntry& e) { return e.name == value; });
    if (!known)
        CORVELL_THROW(InvalidSkinMessage(value));
    // Reached only with a name from the list, so an unknown default is neither chosen nor stored.
    // Views other than the main one leave the store untouched.
    Choose(value);
    if (mainView && mStore.save)
        mStore.save(value);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
