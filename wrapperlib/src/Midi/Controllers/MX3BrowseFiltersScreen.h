#pragma once

/** The generation-3 filter browsing screen: the values of one filter category of the preset
    browser (types, the sub-types of one type, instruments, genres, sound banks), its selection
    kept in step with the editor's filter browser, which the encoder moves.
    @code
    MX3BrowseFiltersScreen filters("filters", manager);
    filters.SetFilteringModeFromString("Instruments"); // "INSTRUMENTS"
    @endcode
    Message thread only. */

#include "wrapperlib/src/Midi/Controllers/MX3ListView.h"

#include <boost/signals2/connection.hpp>

#include <cstddef>
#include <string>
#include <variant>

namespace Corvell::WrapperLib
{

class MX3BrowseFiltersScreen : public MX3ListView<std::monostate>
{
public:
    enum Mode : int
    {
        kTypes = 0,
        kSubtypes = 1,
        kInstruments = 2,
        kGenres = 3,
        kBanks = 4
    };

    MX3BrowseFiltersScreen(std::string name, IControllerTreeHost& manager);
    ~MX3BrowseFiltersScreen() override;

    /** The list, or the "No presets found" page of an empty category. */
    void DisplayImpl() override;
    /** Turns and pushes go to the editor's filter browser; the back button leaves. */
    bool HandleEvent(const HWControllerEvent& event) override;
    /** Rebuilds the list of the mode, keeping the selected text selected. */
    void Refresh(bool display) override;
    /** The editor's selection is taken from the filter browser. */
    bool SelectElement(std::size_t index) override;

    /** A mode name, or in the types mode a listed type name (its sub-types). */
    void SetFilteringModeFromString(const std::string& name);
    /** Selects the first item of that text; an empty name changes nothing. */
    void SetSelected(const std::string& name);

    Mode GetMode() const noexcept { return mMode; }
    const std::string& GetSelectedType() const noexcept { return mSelectedType; }
    bool HasItems() const noexcept { return mHasItems; }

private:
    std::vector<std::string> ModeValues() const;

    IControllerTreeHost& mManager;
    Mode mMode = kTypes;
    std::string mSelectedType;
    bool mHasItems = false;
    boost::signals2::scoped_connection mFilterHighlighted;
};

} // namespace Corvell::WrapperLib
