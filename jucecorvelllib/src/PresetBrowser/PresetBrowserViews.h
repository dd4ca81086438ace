#pragma once

/** The browser's views as the browser controller drives them. The editor's browser components
    implement these; the controller keeps plain pointers to them, bound while the editor is open
    and forgotten when it closes.
    @code
    controller.setBrowserComponent(&browserView);
    ...
    controller.resetBrowserComponent();
    @endcode
*/

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/ActiveFilterList.h"
#include "jucecorvelllib/src/PresetBrowser/ResultsHeaderView.h"
#include "jucecorvelllib/src/PresetBrowser/FilterListView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The browser view: its result list, results header, search bar and panels. */
class IPresetBrowserView
{
public:
    virtual ~IPresetBrowserView() = default;

    /** Selects `row` (-1: none) and shows the position and the row count in the header. */
    virtual void UpdateResultCount(std::int32_t row, bool scroll) = 0;
    /** Makes `row` the only selected row of the result list. */
    virtual void SelectResultRow(std::int32_t row, bool scroll) = 0;
    virtual void ClearResultSelection(bool scroll) = 0;
    virtual void SetResultsText(std::int32_t selected, std::int32_t count) = 0;
    virtual void ScrollToRow(std::int32_t row) = 0;
    virtual std::vector<std::int32_t> GetSelectedRows() const = 0;
    /** Makes `rows` the result list's selection; without `scroll` the list stays where it is. */
    virtual void SelectResultRows(const std::vector<std::int32_t>& rows, bool scroll)
    {
        (void) rows;
        (void) scroll;
    }
    /** How far down the result list is scrolled, in pixels; 0 when it does not scroll. */
    virtual int GetResultsScrollY() const { return 0; }
    /** Scrolls the result list `y` pixels down, as far as its rows reach. */
    virtual void SetResultsScrollY(int y) { (void) y; }
    /** Whether the whole of result row `row` is in view; false for a view that cannot tell. */
    virtual bool IsResultRowShown(std::int32_t row) const
    {
        (void) row;
        return false;
    }
    /** Scrolls the result list the least that brings the whole of `row` into view. */
    virtual void ShowResultRow(std::int32_t row) { (void) row; }
    /** Shows the row's liked state; the list repaints it. */
    virtual void SetRowLiked(std::int32_t row, bool liked) = 0;
    /** Rebuilds the result rows from the model's results. */
    virtual void RebuildResultRows() = 0;
    /** The results header; null when the view has none. */
    virtual IResultsHeaderView* GetResultsHeader() { return nullptr; }

    /** Shows `text` in the search bar; an empty text also tells the bar it is empty. */
    virtual void SetSearchText(const std::string& text) = 0;
    /** Shows the search-and-filters panel in place of the banks panel. */
    virtual void ShowSearchAndFiltersPanel() {}
    /** Shows the current preset (selection and information). */
    virtual void ShowCurrentPreset() = 0;
    virtual void RefreshPresetDisplay() = 0;

    virtual bool IsBrowsePanelShowing() const = 0;
    virtual bool IsHomePanelShowing() const = 0;
    virtual void RefreshBrowsePanel() = 0;
    /** The browse position of an encoder, before it is loaded. */
    virtual void ShowBrowsePosition(std::int32_t row, float remainder) = 0;
    /** Visible, and its parent showing (or, on the desktop, its window not minimised). A view
        that cannot tell counts as showing: nothing is brought forward. */
    virtual bool IsShowingOnScreen() const { return true; }
    /** Emits "OpenGuiPageLibrary" so the editor brings the library page forward. */
    virtual void OpenLibraryPage() {}
    /** Emits "OpenGuiPageExplore" so the editor shows the explore page. */
    virtual void OpenExplorePage() {}

    /** The filter panel of that component name among the view's children, searched through the
        whole tree; null when there is none or it is no filter panel. */
    virtual FilterListView* FindFilterPanel(const std::string& componentName)
    {
        (void) componentName;
        return nullptr;
    }
    /** Closes the open filter panels (a filter list's click or keys ask for it). */
    virtual void ResetPanels() {}
    /** Shows or hides the button that leads from the filters to the results ("ShowHideResultButton"). */
    virtual void ShowHideResultButton(bool shown) { (void) shown; }
    /** Gives the keyboard focus to the result list. */
    virtual void FocusResultList() {}
    /** The search bar, when it is showing, takes the keyboard focus with its text selected;
        false when there is none showing. */
    virtual bool FocusSearchBar() { return false; }
    /** The active-filter strip of that component name; null when there is none. */
    virtual IActiveFiltersView* FindActiveFiltersPanel(const std::string& componentName)
    {
        (void) componentName;
        return nullptr;
    }
};

/** The preset toolbar's parts that the controller uses beyond the load result. */
class IBrowserToolbarView
{
public:
    virtual ~IBrowserToolbarView() = default;

    virtual void Refresh() = 0;
    /** Shows the loaded preset's name and like as they are now, and nothing else: the browser's
        list keeps its selection and its scroll. */
    virtual void ShowLoadedPreset() { Refresh(); }
    /** Whether one of its popups exists, is visible and is on screen. */
    virtual bool IsPopupShown() const = 0;
    virtual void ShowLiked(bool liked) = 0;
    /** Opens the "save as" popup for `target` (a plain save was not possible). */
    virtual void ShowSaveAsPopup(const PresetDataId& target, std::int32_t part) = 0;
};

/** The browser's tags list. */
class IBrowserTagsView
{
public:
    virtual ~IBrowserTagsView() = default;

    /** Reloads its rows from the tags table. */
    virtual void ReloadRows() = 0;
    virtual void Repaint() = 0;
    /** Shows the tag of that name as the browsed one. */
    virtual void ShowTag(const std::string& tagName) = 0;
    /** Posts a refresh to the message queue; it runs later, only while the view exists. */
    virtual void PostRefresh() = 0;
};

/** The browser's list of playlists. */
class IBrowserPlaylistView
{
public:
    virtual ~IBrowserPlaylistView() = default;

    virtual void ClearSelection() = 0;
    /** Highlights the playlist at `index`; -1 highlights none. */
    virtual void HighlightIndex(std::int32_t index) = 0;
};

/** A popup with one text field and a confirm button. */
class ITextInputPopup
{
public:
    virtual ~ITextInputPopup() = default;

    /** Called with the typed text; the popup closes when it returns true. */
    using ConfirmAction = std::function<bool(const std::string&)>;

    /** Opens with `initialText` in the field. */
    virtual void Show(const std::string& title, const std::string& initialText, const std::string& confirmLabel,
                      std::int32_t maxLength, const std::string& allowedCharacters, ConfirmAction confirm) = 0;
};

/** Where the browser creates GUI; the editor implements it. */
class IBrowserGuiFactory
{
public:
    virtual ~IBrowserGuiFactory() = default;

    /** Shows the "New bank" popup; `confirm` creates the bank from the typed name. */
    virtual void ShowNewBankPopup(ITextInputPopup::ConfirmAction confirm) = 0;
};

} // namespace Corvell::JuceCorvellLib
