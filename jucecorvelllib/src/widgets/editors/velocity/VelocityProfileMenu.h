#pragma once

#include "jucecorvelllib/src/widgets/editors/velocity/VelocityCurvePopupItem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The menu of velocity profiles for one opening: the header "Velocity Curve Presets", one
    row per profile (ids 1 to n), a separator and "Save As" (id n + 1). A press on a user
    row's cross marks the choice as a deletion; the owner then deletes the row and shows the
    menu again. Lives while the menu is open. */
class VelocityProfileMenu
{
public:
    struct Look
    {
        juce::Font mFont;
        juce::Colour mHoverColour;
        juce::Colour mTextColour;
        juce::Colour mHighlightedTextColour;
        int mRowHeight = 52;
    };
    struct Row
    {
        std::string mName;
        bool mUser = false;
        bool mCurrent = false;
    };

    static constexpr const char* kHeader = "Velocity Curve Presets";
    static constexpr const char* kSaveAs = "Save As";

    VelocityProfileMenu(Look look, std::vector<Row> rows, std::filesystem::path userFolder);
    ~VelocityProfileMenu();

    /** The toolkit menu over the current rows (made again for every showing). */
    juce::PopupMenu BuildMenu();
    int GetSaveAsId() const noexcept { return static_cast<int>(mRows.size()) + 1; }
    const std::vector<Row>& GetRows() const noexcept { return mRows; }
    /** The row components of the last BuildMenu, in id order. */
    const std::vector<std::unique_ptr<VelocityCurvePopupItem>>& GetItems() const noexcept { return mItems; }

    bool IsDeleteRequested() const noexcept { return mDeleteRequested; }
    void RequestDelete() noexcept { mDeleteRequested = true; }
    void ClearDeleteRequest() noexcept { mDeleteRequested = false; }
    /** Deletes row `id`'s user file and takes the row out; false (nothing changed) for a
        factory row, an unknown id or a file that is not there. */
    bool DeleteRow(int id);

    const Look& GetLook() const noexcept { return mLook; }

private:
    Look mLook;
    std::filesystem::path mUserFolder;
    std::vector<Row> mRows;
    std::vector<std::unique_ptr<VelocityCurvePopupItem>> mItems;
    bool mDeleteRequested = false;
};

} // namespace Corvell::JuceCorvellLib
