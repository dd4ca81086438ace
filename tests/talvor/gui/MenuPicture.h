#pragma once

// The editor's menus drawn without a menu window: the toolkit opens one only on a display.

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace KeystrandTest
{

inline constexpr int kMenuWidth = 240;

/** The menu drawn as the toolkit's menu window draws it, in the look-and-feel of the component
    it opens from: its background, then each entry at its ideal height, with its icon. */
inline juce::Image DrawMenu(const juce::PopupMenu& menu, juce::LookAndFeel& lookAndFeel)
{
    struct Entry
    {
        juce::PopupMenu::Item item;
        int height;
    };
    std::vector<Entry> entries;
    int total = 0;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const juce::PopupMenu::Item& item = it.getItem();
        int width = 0;
        int height = 0;
        lookAndFeel.getIdealPopupMenuItemSize(item.text, item.isSeparator, -1, width, height);
        if (item.isSectionHeader)
            height += height / 2; // what the toolkit's header entries add
        juce::PopupMenu::Item copy;
        copy.text = item.text;
        copy.isSeparator = item.isSeparator;
        copy.isSectionHeader = item.isSectionHeader;
        copy.isEnabled = item.isEnabled;
        copy.isTicked = item.isTicked;
        if (item.subMenu != nullptr)
            copy.subMenu = std::make_unique<juce::PopupMenu>();
        if (item.image != nullptr)
            copy.image = item.image->createCopy();
        entries.push_back({ std::move(copy), height });
        total += height;
    }
    juce::Image image(juce::Image::ARGB, kMenuWidth, std::max(total, 1), true);
    juce::Graphics g(image);
    lookAndFeel.drawPopupMenuBackground(g, kMenuWidth, image.getHeight());
    int y = 0;
    for (const Entry& entry : entries)
    {
        const juce::Rectangle<int> area(0, y, kMenuWidth, entry.height);
        if (entry.item.isSectionHeader)
            lookAndFeel.drawPopupMenuSectionHeader(g, area, entry.item.text);
        else
            lookAndFeel.drawPopupMenuItem(g, area, entry.item.isSeparator, entry.item.isEnabled, false,
                                          entry.item.isTicked, entry.item.subMenu != nullptr, entry.item.text, {},
                                          entry.item.image.get(), nullptr);
        y += entry.height;
    }
    return image;
}

/** The menu that `open` makes the editor show, drawn in the look-and-feel it opens with; none
    when no menu opens. */
template <typename Open>
std::optional<juce::Image> MenuPicture(Open&& open)
{
    using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
    std::optional<juce::Image> drawn;
    MenuRunner::SetRunner([&drawn](juce::PopupMenu menu, const juce::PopupMenu::Options& options, MenuRunner::Done done) {
        juce::Component* target = options.getTargetComponent();
        drawn = DrawMenu(menu, target != nullptr ? target->getLookAndFeel() : juce::LookAndFeel::getDefaultLookAndFeel());
        done(0);
    });
    open();
    MenuRunner::SetRunner(nullptr);
    return drawn;
}

} // namespace KeystrandTest
