/*
 * Keeps a folder tree as one flat vector of rows: a folder's content sits directly below its row
 * with a greater depth, so opening inserts a run of rows and closing removes it. For a folder,
 * ActivateItem selects the row, records the chain of folder names, sets a request flag, lets
 * ApplyToggles change the rows and lays the list out again. FillItems lists the root and replays
 * the recorded chain. keyPressed moves currentRow itself and leaves activation to ActivateItem.
 */
#include "jucecorvelllib/src/SampleBrowser/SampleFolderExplorer.h"

#include "basictools/resources/Paths.h"
#include "basictools/stlutils/utils.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"

#include <algorithm>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
std::string LastComponent(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

SampleFolderExplorer::SampleFolderExplorer(const std::string& name, const std::string& wildcard)
    : NewSampleList(name, wildcard)
{
}

SampleFolderExplorer::~SampleFolderExplorer() = default;

std::unique_ptr<DeclarativeUI::SmartComponent> SampleFolderExplorer::Create(const XmlNode& node, const std::string& name,
                                                                            DeclarativeUI::SShared& shared)
{
    const std::string wildcard = shared.GetOptionalStringAttribute("wildcard", &node, nullptr, "*.wav");
    auto explorer = std::make_unique<SampleFolderExplorer>(name, wildcard);
    explorer->ReadListAttributes(node, shared);
    explorer->folderItemOffset = ::Corvell::JuceCorvellLib::GetAttribute<float>("folder-item-offsetx", &node, shared.GetPredefinedStyle(&node), 20.0f,
                                                     shared.mNumericConstants, std::numeric_limits<float>::max());
    return explorer;
}

std::size_t SampleFolderExplorer::ListFolder(const std::string& folderPath, std::size_t position, std::int64_t depth,
                                             bool isProtected)
{
    // An unreadable folder gives what could be listed (nothing at worst), never an exception
    // out of a click or key handler.
    std::vector<std::filesystem::directory_entry> entries;
    ListFolderEntries(folderPath, entries);
    std::vector<std::string> folders;
    std::vector<std::string> files;
    for (const auto& entry : entries)
    {
        // The error_code overload does not throw: an entry whose type cannot be read gives false
        // and is then judged by its extension, like a file.
        std::error_code error;
        // Folders are tested first, so a directory named loop.wav becomes a folder row and not a
        // sample.
        if (entry.is_directory(error))
            folders.push_back(ToGenericPath(entry.path()));
        else if (AcceptsExtension(entry.path()))
            files.push_back(ToGenericPath(entry.path()));
    }
    // Whole paths are compared byte by byte, so upper case sorts before lower case: Zap comes
    // before alpha.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    // With position 3, two folders and four samples, the folders take 3 and 4, the samples 5 to 8,
    // and 6 is returned.
    std::size_t at = position;
    for (const std::string& path : folders)
        InsertItem(path, at++, true, depth, isProtected);
    for (const std::string& path : files)
        InsertItem(path, at++, false, depth, isProtected);
    return at - position;
}

void SampleFolderExplorer::InsertItem(const std::string& path, std::size_t position, bool isFolder, std::int64_t depth,
                                      bool isProtected)
{
    auto row = std::make_unique<NewSampleBrowserItem>(path, isProtected, !folderMode, style, false, isFolder, folderMode);
    // CloseRow finds a folder's content by depth and LayoutItems indents by it, so it is set
    // before the row joins the list.
    row->depth = depth;
    row->container = this;
    AddItem(std::move(row), position);
}

void SampleFolderExplorer::FillItems(bool protectedItems, bool /*withDefaultItem*/)
{
    ListFolder(folder, 0, 0, protectedItems);
    RestoreExpandedChain();
}

void SampleFolderExplorer::OpenRow(std::size_t index)
{
    // The reference survives the insertions below, because items holds pointers and growing it
    // does not move the rows. New rows go in after index, which therefore still names this folder.
    NewSampleBrowserItem& row = *items[index];
    row.isOpen = true;
    row.SetFolderGlyph(true);
    ListFolder(row.GetName(), index + 1, row.depth + 1, false);
}

void SampleFolderExplorer::CloseRow(std::size_t index)
{
    const std::int64_t depth = items[index]->depth;
    // The content is the run of deeper rows that follows. With depths 0, 1, 2, 1, 0, closing the
    // first row removes three rows, nested content included, and stops at the next 0.
    while (index + 1 < items.size() && items[index + 1]->depth > depth)
        RemoveItemAt(index + 1);
    NewSampleBrowserItem& row = *items[index];
    row.isOpen = false;
    row.SetFolderGlyph(false);
}

void SampleFolderExplorer::RestoreExpandedChain()
{
    std::size_t k = 0;
    // The size is read again on each pass because OpenRow adds rows right after i, where the next
    // name of the chain is looked for first. A name that is not found keeps k where it is, so
    // nothing deeper is opened.
    for (std::size_t i = 0; i < items.size() && k < expandedChain.size(); ++i)
    {
        if (items[i]->isFolder && LastComponent(items[i]->GetName()) == expandedChain[k])
        {
            OpenRow(i);
            ++k;
        }
    }
}

void SampleFolderExplorer::SelectItem(const NewSampleBrowserItem* row)
{
    if (row == nullptr)
        return;
    // Rows are matched by name, not by address; a name that is not in the list leaves currentRow
    // as it was.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->GetName() == row->GetName())
        {
            currentRow = static_cast<std::int64_t>(i);
            return;
        }
}

void SampleFolderExplorer::SetExpandedChain(const NewSampleBrowserItem* row)
{
    expandedChain.clear();
    // The row must not be null. Under the root /lib, the row /lib/Drums/Kicks leaves /Drums/Kicks
    // to be split into the chain.
    std::string relative = row->GetName();
    const std::string root = NewSampleBrowserSlashes(folder);
    if (relative.compare(0, root.size(), root) == 0)
        relative = relative.substr(root.size());
    SplitString(relative, expandedChain, "/");
}

void SampleFolderExplorer::ApplyToggles()
{
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        NewSampleBrowserItem& row = *items[i];
        if (row.openRequested)
        {
            // The request is cleared before it is served, so a later call does not toggle the row
            // again.
            row.openRequested = false;
            OpenRow(i);
            row.repaint();
        }
        else if (row.closeRequested)
        {
            row.closeRequested = false;
            CloseRow(i);
            row.repaint();
        }
    }
}

void SampleFolderExplorer::ActivateItem(NewSampleBrowserItem* row, bool asSelection)
{
    if (row == nullptr)
        return;
    // Selecting before the toggle is enough: rows are only added or removed below this one, so
    // currentRow still points to it afterwards.
    SelectItem(row);
    if (!row->isFolder)
    {
        NewSampleList::ActivateItem(row, asSelection);
        return;
    }
    SetExpandedChain(row);
    if (row->isOpen)
    {
        row->closeRequested = true;
        // The chain now ends above the closed folder: closing Kicks inside Drums leaves Drums, and
        // a reload opens no more than that.
        if (!expandedChain.empty())
            expandedChain.pop_back();
    }
    else
        row->openRequested = true;
    ApplyToggles();
    // The toggle changed the number of rows, so they are placed again and the list takes the
    // height LayoutItems returns.
    SetSizeKeepPosition(getWidth(), LayoutItems());
    if (!hasKeyboardFocus(false))
        TakeNavigationFocus();
}

int SampleFolderExplorer::LayoutItems()
{
    style.showFullName = false;
    // Saturated sizes from XML times a long folder's row count still overflow int: positions
    // are summed in 64 bits.
    const auto pixels = [](double value) { return static_cast<std::int64_t>(Utils::LayoutPixels(value)); };
    const float scale = style.scale;
    const std::int64_t h = pixels(static_cast<double>(scale) * style.itemHeight);
    const std::int64_t width = getWidth();
    // A negative paddingX means that none was given: the margin is then 3.1 % of the width, 6
    // pixels for 200.
    const std::int64_t margin = style.paddingX >= 0.0f ? pixels(static_cast<double>(scale) * style.paddingX)
                                                       : static_cast<std::int64_t>(static_cast<float>(width) * 0.031f);
    const std::int64_t gap = style.paddingY >= 0.0f ? pixels(static_cast<double>(scale) * style.paddingY) : 0;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        NewSampleBrowserItem& row = *items[i];
        const std::int64_t x = pixels(static_cast<double>(row.depth) * folderItemOffset);
        // A deeper row starts further right and loses the same amount of width, so the right edges
        // line up at width minus margin.
        row.setBounds(Utils::ClampLayoutToInt(x), Utils::ClampLayoutToInt((h + gap) * static_cast<std::int64_t>(i)),
                      Utils::ClampLayoutToInt(width - x - margin), Utils::ClampLayoutToInt(h));
        row.ApplyStyle(style);
    }
    return Utils::ClampLayoutToInt(h * (static_cast<std::int64_t>(items.size()) + 1));
}

std::int64_t SampleFolderExplorer::CuedRowIndex() const
{
    const auto n = static_cast<std::int64_t>(items.size());
    const std::int64_t cue = GetIndex(false);
    if (n == 0)
        return -1;
    // The double modulo also brings negative values into range: with 5 rows, 7 gives 2 and -2
    // gives 3.
    return cue == -1 ? 0 : ((cue % n) + n) % n;
}

void SampleFolderExplorer::HighlightCurrentRow(std::int64_t previous)
{
    if (previous != currentRow)
    {
        if (NewSampleBrowserItem* old = GetItem(previous))
        {
            old->SetBorderColourOnly(style.borderColour);
            old->repaint();
        }
        if (NewSampleBrowserItem* now = GetItem(currentRow))
            now->SetBorderColourOnly(style.selectedBorderColour);
    }
    // This also runs when the row did not change, since opening or closing a folder can move it
    // out of view.
    if (NewSampleBrowserItem* now = GetItem(currentRow))
    {
        const juce::Rectangle<int> b = now->getBounds();
        AutoScrollTo(0, b.getCentreY(), b.getHeight() / 2, getHeight());
        now->repaint();
    }
}

bool SampleFolderExplorer::keyPressed(const juce::KeyPress& key)
{
    // Returning false lets JUCE offer the key to the parent component; this happens while no row
    // is current.
    if (currentRow < 0 || static_cast<std::size_t>(currentRow) >= items.size())
        return false;
    const std::int64_t previous = currentRow;
    const int code = key.getKeyCode();
    const auto n = static_cast<std::int64_t>(items.size());
    NewSampleBrowserItem* row = items[static_cast<std::size_t>(currentRow)].get();
    // Moving onto a folder only shifts the highlight; the owner hears about sample rows alone.
    const auto cueRow = [this](NewSampleBrowserItem* moved) {
        if (!moved->isFolder && owner != nullptr)
            owner->OnSampleCued(moved->GetName(), moved->depth);
    };
    if (code == juce::KeyPress::upKey)
    {
        // The move stops at the first row without wrapping, and the key still counts as handled.
        if (currentRow > 0)
            cueRow(items[static_cast<std::size_t>(--currentRow)].get());
    }
    else if (code == juce::KeyPress::downKey)
    {
        if (currentRow < n - 1)
            cueRow(items[static_cast<std::size_t>(++currentRow)].get());
    }
    else if (code == juce::KeyPress::rightKey)
    {
        if (row->isFolder)
        {
            if (!row->isOpen)
                ActivateItem(row, true);
        }
        else
        {
            // The cue is read once, before the activation, so the same index is activated and then
            // stored.
            const std::int64_t cue = CuedRowIndex();
            ActivateItem(GetItem(cue), false);
            SetIndex(cue, false);
        }
    }
    else if (code == juce::KeyPress::leftKey)
    {
        // At depth 0 going back to the bank list wins over closing, so an open top-level folder is
        // closed with Return.
        if (row->depth == 0)
        {
            if (owner != nullptr)
                owner->OnFocusBankList();
        }
        else if (row->isFolder && row->isOpen)
            ActivateItem(row, true);
    }
    else if (code == juce::KeyPress::returnKey)
    {
        if (row->isFolder)
            ActivateItem(row, true);
        else
        {
            const std::int64_t cue = CuedRowIndex();
            ActivateItem(GetItem(cue), true);
            SetIndex(cue, true);
        }
    }
    else
        return false;
    HighlightCurrentRow(previous);
    return true;
}

} // namespace Corvell::JuceCorvellLib
