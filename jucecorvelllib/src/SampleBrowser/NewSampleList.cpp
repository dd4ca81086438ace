/*
 * Fills a column with one row per matching file of a folder and keeps two marks over the rows, a
 * selection and a cue, each with a path and an index. Create reads the XML attributes, FillItems
 * adds the rows and LayoutItems places them. Arrow keys go through ActivateItem, which reports the
 * row to the owner, scrolls to it and takes the focus, while SelectByName moves a mark by path and
 * recolours the rows. With a null owner nothing is reported, but the list still works.
 */
#include "jucecorvelllib/src/SampleBrowser/NewSampleList.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/utils.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // UTF-8 bytes give where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

NewSampleList::NewSampleList(const std::string& name, const std::string& wildcard)
    : NewSampleBrowserList(name), extensions(ReadExtensions(wildcard))
{
}

NewSampleList::~NewSampleList() = default;

// Drops every "*", lowers the case and splits at ";", so "*.wav;*.AIF" gives ".wav" and ".aif".
// The set merges duplicates.
std::set<std::string> NewSampleList::ReadExtensions(const std::string& wildcard)
{
    std::string text;
    for (char c : wildcard)
        if (c != '*')
            text += c;
    std::vector<std::string> pieces;
    SplitString(Lower(text), pieces, ";");
    return {pieces.begin(), pieces.end()};
}

void NewSampleList::ReadListAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const auto& constants = shared.mNumericConstants;
    useCueItem = GetBoolAttributeOrDefault("use-cue-item", &node, nullptr, false, constants);
    highlightLastLine = GetBoolAttributeOrDefault("highlight-last-line", &node, nullptr, true, constants);
    closeOnItemDoubleClick = GetBoolAttributeOrDefault("close-on-item-double-click", &node, nullptr, false, constants);
    ReadStyleAttributes(node, shared);
    // Runs after ReadStyleAttributes, which may set the height. Zero (the style's default) and NaN
    // become 30; a negative height is kept.
    if (style.itemHeight == 0.0f || std::isnan(style.itemHeight))
        style.itemHeight = 30.0f;
    typeWord = shared.GetOptionalStringAttribute("sample-type", &node, nullptr, "sample");
}

std::unique_ptr<DeclarativeUI::SmartComponent> NewSampleList::Create(const XmlNode& node, const std::string& name,
                                                                     DeclarativeUI::SShared& shared)
{
    // Read before construction because the extensions are set only in the constructor.
    const std::string wildcard = shared.GetOptionalStringAttribute("wildcard", &node, nullptr, "*.wav");
    auto list = std::make_unique<NewSampleList>(name, wildcard);
    list->ReadListAttributes(node, shared);
    return list;
}

bool NewSampleList::AcceptsExtension(const std::filesystem::path& path) const
{
    return extensions.count(GetLowerExtension(path)) != 0;
}

// The path must already use "/", since only the row names are converted before the comparison. If
// several rows match, the last one gets the mark.
void NewSampleList::SelectByName(const std::string& path, bool asCue)
{
    // An empty path clears the selection whatever asCue says.
    if (path.empty())
    {
        ClearSelection();
        return;
    }
    // Reset first, so a path without a matching row leaves no selection: an empty name and index
    // -1. The cue mark has no such reset and keeps its old path and index.
    if (!asCue)
    {
        selectedName.clear();
        selectedIndex = -1;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        NewSampleBrowserItem& row = *items[i];
        const bool match = NewSampleBrowserSlashes(row.GetName()) == path;
        if (asCue)
        {
            if (match)
            {
                cuedPath = path;
                cuedIndex = static_cast<std::int64_t>(i);
            }
            row.SetBorderColourOnly(match ? style.selectedBorderColour : style.borderColour);
        }
        else
        {
            if (match)
            {
                selectedName = path;
                selectedIndex = static_cast<std::int64_t>(i);
            }
            row.SetTextColour(match ? style.selectedTextColour : style.textColour);
            const std::uint32_t fill = match ? style.selectedBackgroundColour : style.fillColour;
            const std::uint32_t background = match ? style.selectedBackgroundColour : style.backgroundColour;
            const std::uint32_t border = match ? style.selectedBorderColour : style.borderColour;
            // With cue items the border shows the cue, so the selection pass writes back the row's
            // present border colour instead of wiping that mark.
            row.SetColours(match ? style.selectedTextColour : style.textColour,
                           useCueItem ? row.GetBorderPart().GetColour().getARGB() : border, fill, background);
        }
        row.repaint();
    }
}

std::int64_t NewSampleList::GetIndex(bool selectionMark) const
{
    return selectionMark ? selectedIndex : cuedIndex;
}

void NewSampleList::SetIndex(std::int64_t index, bool selectionMark)
{
    (selectionMark ? selectedIndex : cuedIndex) = index;
}

int NewSampleList::LayoutItems()
{
    style.showFullName = false;
    // The sizes come from XML as any float ("0/0" included): whole pixels saturate, NaN is 0,
    // and positions are summed where they cannot overflow.
    const auto pixels = [](double value) { return static_cast<std::int64_t>(Utils::LayoutPixels(value)); };
    const auto clampToInt = Utils::ClampLayoutToInt;
    const float scale = style.scale;
    const std::int64_t h = pixels(static_cast<double>(scale) * style.itemHeight);
    const std::int64_t width = getWidth();
    // Negative padding means unset: the right margin is then 3.1 percent of the width, and the gap
    // between rows is 0.
    const std::int64_t margin = style.paddingX < 0.0f ? pixels(static_cast<double>(width) * 0.031)
                                                      : pixels(static_cast<double>(scale) * style.paddingX);
    const std::int64_t gap = style.paddingY >= 0.0f ? pixels(static_cast<double>(scale) * style.paddingY) : 0;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        // At scale 1, with height 24 and vertical padding 2, row 3 starts at (24 + 2) * 3 = 78.
        items[i]->setBounds(0, clampToInt((h + gap) * static_cast<std::int64_t>(i)), clampToInt(width - margin),
                            clampToInt(h));
        items[i]->ApplyStyle(style);
    }
    // Counts one row more than there are: three rows of 24 without a gap end at 72, and the result
    // is 96.
    return clampToInt((static_cast<std::int64_t>(items.size()) + 1) * h);
}

void NewSampleList::FillItems(bool protectedItems, bool withDefaultItem)
{
    std::vector<std::filesystem::directory_entry> entries;
    ListFolderEntries(folder, entries);
    std::vector<std::string> paths;
    for (const auto& entry : entries)
    {
        // The error code overload does not throw, so an entry whose type cannot be read is simply
        // skipped.
        std::error_code error;
        if (entry.is_regular_file(error) && AcceptsExtension(entry.path()))
            paths.push_back(ToGenericPath(entry.path()));
    }
    // Directory order is unspecified, so sorting keeps row indices stable between loads. It
    // compares bytes, which puts "B.wav" before "a.wav".
    std::sort(paths.begin(), paths.end());
    // The default row always comes before the files and gets no container, unlike the file rows.
    if (withDefaultItem)
        AddItem(std::make_unique<NewSampleBrowserItem>(defaultSampleName, true, false, style, true, false, false));
    for (const std::string& path : paths)
    {
        auto row = std::make_unique<NewSampleBrowserItem>(path, protectedItems, false, style, false, false, false);
        row->container = this;
        AddItem(std::move(row));
    }
}

// Removes no row and no file itself; the owner has to act on the name.
void NewSampleList::DeleteItem(const std::string& name)
{
    if (owner != nullptr)
        owner->OnDeleteSample(name);
}

void NewSampleList::ActivateItem(NewSampleBrowserItem* row, bool asSelection)
{
    if (row == nullptr || row->isFolder)
        return;
    if (owner != nullptr)
    {
        // Without cue items a cue request is reported as a selection too, so arrow keys then
        // select directly.
        if (useCueItem && !asSelection)
            owner->OnSampleCued(row->GetName(), row->depth);
        else
            owner->OnSampleSelected(row->GetName(), row->isDefault, row->depth);
    }
    // The row is still read after the owner's callback, so it must outlive that call.
    const juce::Rectangle<int> b = row->getBounds();
    AutoScrollTo(b.getCentreX(), b.getCentreY(), b.getHeight() / 2, getHeight());
    TakeNavigationFocus();
}

std::string NewSampleList::GetDeleteConfirmationText(const std::string& name) const
{
    // Backslashes are converted first because they separate folders only on Windows. The stem
    // loses just its last extension: "Kits\Kick.01.wav" shows as "Kick.01".
    const std::string stem = ToGenericPath(Utf8ToPath(NewSampleBrowserSlashes(name)).stem());
    return "Are you sure you want to delete " + typeWord + " " + stem + "? This will affect all presets using this "
           + typeWord + ".\nIf this " + typeWord + " was used in the current preset, it will be removed as well.";
}

bool NewSampleList::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const auto n = static_cast<std::int64_t>(items.size());
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        // Without a cue either arrow goes to row 0. Otherwise the step wraps: with five rows, up
        // from 0 gives (5 - 1) % 5 = 4, and down from 4 gives 0. An empty list skips the modulo by
        // zero and fails the range check below, yet the key still counts as handled.
        std::int64_t next = 0;
        if (cuedIndex != -1 && n > 0)
            next = (n + (cuedIndex + (code == juce::KeyPress::upKey ? -1 : 1)) % n) % n;
        if (next >= 0 && next < n)
        {
            ActivateItem(items[static_cast<std::size_t>(next)].get(), false);
            cuedIndex = next;
        }
        return true;
    }
    if (code == juce::KeyPress::leftKey)
    {
        if (owner != nullptr)
            owner->OnFocusBankList();
        return true;
    }
    if (code == juce::KeyPress::returnKey)
    {
        if (selectedIndex != -1 && owner != nullptr)
            owner->OnSampleSelected(selectedName, false, 0);
        return true;
    }
    return false;
}

void NewSampleList::PaintComponent(juce::Graphics& g)
{
    NewSampleBrowserList::PaintComponent(g);
    if (items.empty())
        return;
    // Truncated to whole pixels, so a thickness below 1 draws no lines.
    const int t = static_cast<int>(style.borderThickness);
    const juce::Colour dimmed = juce::Colour(style.textColour).withAlpha(static_cast<juce::uint8>(26));
    for (const auto& row : items)
    {
        g.setColour(dimmed);
        g.fillRect(row->getX(), row->getY(), row->getWidth(), t);
    }
    // Each row draws only its top line, so the last one needs this extra line at its bottom edge.
    const NewSampleBrowserItem& last = *items.back();
    const bool lastSelected = selectedIndex == static_cast<std::int64_t>(items.size()) - 1;
    g.setColour(highlightLastLine && lastSelected ? juce::Colour(style.selectedTextColour) : dimmed);
    g.fillRect(last.getX(), last.getBottom(), last.getWidth(), t);
}

void NewSampleList::onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component,
                                                  const juce::MouseEvent& /*event*/)
{
    auto* row = dynamic_cast<NewSampleBrowserItem*>(component);
    if (row == nullptr)
        return;
    if (useCueItem)
    {
        // Folders are ignored here. For samples the selection is reported before the double click,
        // so the owner already knows the sample when the second call arrives.
        if (owner == nullptr || row->isFolder)
            return;
        owner->OnSampleSelected(row->GetName(), row->isDefault, row->depth);
        owner->OnSampleDoubleClicked(row->GetName());
    }
    else if (closeOnItemDoubleClick && owner != nullptr)
        owner->OnSampleDoubleClicked(row->GetName());
}

} // namespace Corvell::JuceCorvellLib
