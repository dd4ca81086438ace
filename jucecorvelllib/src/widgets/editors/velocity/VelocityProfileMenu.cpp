/*
 * Builds the popup menu from the profile rows and deletes a user profile on demand. Ids are row
 * positions counted from 1, so a deletion shifts the later ids and BuildMenu must run again before
 * the next showing. The delete request is only a flag here, and it stays set until
 * ClearDeleteRequest.
 */
#include "jucecorvelllib/src/widgets/editors/velocity/VelocityProfileMenu.h"

#include "jucecorvelllib/src/widgets/editors/velocity/VelocityProfile.h"

#include "basictools/log/CLog.h"

#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
/** Each of red, green and blue a sixth of the way to white. */
juce::Colour Lighter(juce::Colour colour)
{
    const auto towardsWhite = [](std::uint8_t c) {
        // The cast drops the fraction: 0 becomes 42 and 255 stays 255.
        return static_cast<std::uint8_t>(255.0 - (255.0 - c) * 0.8333333);
    };
    return juce::Colour(towardsWhite(colour.getRed()), towardsWhite(colour.getGreen()),
                        towardsWhite(colour.getBlue()), colour.getAlpha());
}
} // namespace

VelocityProfileMenu::VelocityProfileMenu(Look look, std::vector<Row> rows, std::filesystem::path userFolder)
    : mLook(std::move(look)), mUserFolder(std::move(userFolder)), mRows(std::move(rows))
{
}

VelocityProfileMenu::~VelocityProfileMenu() = default;

juce::PopupMenu VelocityProfileMenu::BuildMenu()
{
    // Destroys the previous build's row components, so a menu made from them must no longer be
    // open.
    mItems.clear();
    juce::PopupMenu menu;
    menu.addSectionHeader(kHeader);
    // Transparent white is the attribute's "none".
    const bool hover = mLook.mHoverColour != juce::Colour(0x00FFFFFFu);
    int id = 1;
    for (const Row& row : mRows)
    {
        auto item = std::make_unique<VelocityCurvePopupItem>(row.mName, row.mUser, row.mCurrent,
                                                             mLook.mHighlightedTextColour, *this);
        if (hover)
        {
            item->GetHoverDrawable().SetBackgroundColour(mLook.mHoverColour);
            item->SetRepaintsOnMouseActivity(true);
        }
        if (row.mCurrent)
            item->SetBackgroundColour(Lighter(mLook.mHoverColour));
        item->setSize(100, mLook.mRowHeight);
        // The menu only refers to the component; mItems owns it and must keep it while the menu is
        // in use.
        menu.addCustomItem(id++, *item, 100, mLook.mRowHeight, true);
        mItems.push_back(std::move(item));
    }
    menu.addSeparator();
    // After the loop id is one past the last row, matching GetSaveAsId: 4 for three rows.
    menu.addItem(id, kSaveAs);
    return menu;
}

bool VelocityProfileMenu::DeleteRow(int id)
{
    // This also refuses 0, JUCE's result for a dismissed menu.
    if (id < 1 || id > static_cast<int>(mRows.size()))
        return false;
    const Row& row = mRows[static_cast<std::size_t>(id - 1)];
    if (!row.mUser)
        return false;
    const std::filesystem::path file = VelocityProfile::FileOf(mUserFolder, row.mName);
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error))
        return false;
    if (!std::filesystem::remove(file, error))
    {
        CLog::Log("gui", kLogError, "Velocity profile ", row.mName, ": cannot delete ", file.string(), " (",
                  error.message(), ")");
        return false;
    }
    // The row goes only once its file is gone, so a failed removal leaves the list unchanged. The
    // reference row must not be used after this.
    mRows.erase(mRows.begin() + (id - 1));
    return true;
}

} // namespace Corvell::JuceCorvellLib
