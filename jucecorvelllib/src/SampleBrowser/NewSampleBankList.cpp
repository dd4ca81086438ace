/*
 * Builds a column of bank rows and reports what the user does with them to an owner, a role
 * NewSampleBrowser takes. ConfigureAsBankList has to come before the rows are filled, because its
 * settings decide where the names come from and who is told. FillItems makes the rows, LayoutItems
 * places them, and activating a row, deleting one or pressing the right arrow ends in a call on
 * the owner. mCurrentItem is a bare pointer to a row the list owns, so ForgetItem must drop it
 * before that row goes.
 */
#include "jucecorvelllib/src/SampleBrowser/NewSampleBankList.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBankList.h"
#include "jucecorvelllib/src/SampleBrowser/SampleBrowserList.h"
#include "jucecorvelllib/src/Samples/SampleFolderIndex.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"

namespace Corvell::JuceCorvellLib
{

NewSampleBankList::NewSampleBankList(const std::string& name) : NewSampleBrowserList(name)
{
    setWantsKeyboardFocus(true);
}

std::unique_ptr<NewSampleBankList> NewSampleBankList::Create(const XmlNode& node, const std::string& name,
                                                             DeclarativeUI::SShared& shared)
{
    auto list = std::make_unique<NewSampleBankList>(name);
    list->ReadStyleAttributes(node, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    // Ignored banks are left out when FillItems reads the bank folders; rows taken from the folder
    // index are not filtered by them.
    list->mIgnoredBanks = SplitIgnoredBanks(shared.GetOptionalStringAttribute("ignore-banks", &node, style, ""));
    list->SetTypeWord(shared.GetOptionalStringAttribute("sample-type", &node, style, "sample"));
    return list;
}

bool NewSampleBankList::ConfigureAsBankList(const NewBankListSettings& settings)
{
    // The settings are copied, so NewSampleBrowser can change its own object and reuse it for the
    // next column. The owner inside stays a bare pointer that has to outlive its use here. The
    // browser throws if the answer is false.
    mSettings = settings;
    return true;
}

void NewSampleBankList::SelectByName(const std::string& name, bool asCue)
{
    NewSampleBrowserList::SelectByName(name, asCue);
    // When the base call leaves selectedIndex without a row, mCurrentItem keeps the row it had.
    if (NewSampleBrowserItem* row = GetItem(selectedIndex))
        mCurrentItem = row;
}

void NewSampleBankList::FillItems(bool, bool)
{
    if (!mSettings.showsBankFolders)
    {
        // The folder index of the loaded root; it logs a file it cannot parse.
        for (const std::string& path : SampleFolderIndex(Utf8ToPath(folder)).ReadFolders())
            AddItem(std::make_unique<NewSampleBrowserItem>(path, false, false, style, false, true, false));
        return;
    }
    const SampleBankNames names = ReadSampleBankNames(Utf8ToPath(folder), mSettings.bankSubfolder,
                                                      mSettings.defaultUserBank, mIgnoredBanks, true, true);
    for (const std::string& name : names.mFactory)
        AddItem(std::make_unique<NewSampleBrowserItem>(name, true, true, style, false, true, false));
    if (names.mHasDefaultUserBank)
        AddItem(std::make_unique<NewSampleBrowserItem>(mSettings.defaultUserBank, false, true, style, true, true, false));
    for (const std::string& name : names.mUser)
        AddItem(std::make_unique<NewSampleBrowserItem>(name, false, true, style, false, true, false));
}

int NewSampleBankList::LayoutItems()
{
    const int w = getWidth();
    const float s = style.scale;
    // An item height of 0, or a negative padding, means "derive it from the width"; a padding of 0
    // is a real padding. With a width of 200 and no style values, h is 34, margin 16 (16.8 cut),
    // gap 6 and pitch 40, so the third row sits at y 80 and is 184 wide.
    const int h = style.itemHeight != 0.0f ? Utils::LayoutPixels(static_cast<double>(s) * style.itemHeight)
                                            : static_cast<int>(w * 0.17);
    const int margin = style.paddingX >= 0.0f ? Utils::LayoutPixels(static_cast<double>(s) * style.paddingX)
                                               : static_cast<int>(w * 0.084);
    // A bank column keeps a gap between rows.
    const int gap = style.paddingY >= 0.0f ? Utils::LayoutPixels(static_cast<double>(s) * style.paddingY)
                                            : static_cast<int>(h * 0.2);
    // Summed in 64 bits: saturated sizes times a long folder index still overflow int.
    const std::int64_t pitch = static_cast<std::int64_t>(gap) + h;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        items[i]->setBounds(0, Utils::ClampLayoutToInt(static_cast<std::int64_t>(i) * pitch), w - margin, h);
        items[i]->ApplyStyle(style);
    }
    // One pitch more than the rows need: three rows at a pitch of 40 answer 160.
    return Utils::ClampLayoutToInt((static_cast<std::int64_t>(items.size()) + 1) * pitch);
}

void NewSampleBankList::DeleteItem(const std::string& name)
{
    if (mSettings.owner != nullptr)
        mSettings.owner->OnDeleteBank(name);
}

void NewSampleBankList::ActivateItem(NewSampleBrowserItem* row, bool)
{
    if (row == nullptr)
        return;
    mCurrentItem = row;
    // The default user bank is reported as a user bank even if its row is protected. The row is
    // read again after this call, so the owner must leave the rows alive while it runs.
    if (mSettings.owner != nullptr)
        mSettings.owner->OnBankSelected(row->GetName(), row->isProtected && row->GetName() != mSettings.defaultUserBank);
    const auto centre = row->getBounds().getCentre();
    AutoScrollTo(0, centre.y, row->getHeight() / 2, getHeight());
    TakeNavigationFocus();
}

std::string NewSampleBankList::GetDeleteConfirmationText(const std::string& name) const
{
    // The plural is made by adding "s", so the type word has to be a singular such as "sample".
    const std::string& word = GetTypeWord();
    return "Are you sure you want to delete bank " + name + "? All presets using " + word
         + "s coming from this bank will be affected.\nIf any " + word
         + "s of this bank were used in the current preset, they will be removed from their slots.";
}

void NewSampleBankList::ForgetItem(NewSampleBrowserItem* row)
{
    if (row == mCurrentItem)
        mCurrentItem = nullptr;
}

bool NewSampleBankList::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        const auto count = static_cast<std::int64_t>(items.size());
        const std::int64_t current = GetIndex(true);
        std::int64_t index = 0;
        // Both ends wrap: with three rows, up from 0 goes to 2 and down from 2 goes to 0. Without
        // a selection either key goes to row 0, and in an empty list the key is still consumed.
        if (current >= 0)
            index = code == juce::KeyPress::upKey ? (current == 0 ? count - 1 : current - 1)
                                                      : (current + 1 >= count ? 0 : current + 1);
        if (NewSampleBrowserItem* row = GetItem(index))
        {
            ActivateItem(row, true);
            SetIndex(index, true);
        }
        return true;
    }
    if (code == juce::KeyPress::rightKey)
    {
        if (mSettings.owner != nullptr)
            mSettings.owner->OnFocusSampleList();
        return true;
    }
    return false;
}

} // namespace Corvell::JuceCorvellLib
