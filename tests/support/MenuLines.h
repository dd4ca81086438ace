#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace KeystrandTest
{

/** The menu as lines: "# header", "-" for a separator, "id text [disabled] [ticked]". */
inline std::vector<std::string> DescribeMenu(const juce::PopupMenu& menu)
{
    std::vector<std::string> lines;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const juce::PopupMenu::Item& item = it.getItem();
        if (item.isSectionHeader)
            lines.push_back("# " + item.text.toStdString());
        else if (item.isSeparator)
            lines.push_back("-");
        else
            lines.push_back(std::to_string(item.itemID) + " " + item.text.toStdString()
                            + (item.isEnabled ? "" : " disabled") + (item.isTicked ? " ticked" : ""));
    }
    return lines;
}

/** The menu with its submenus: "> text" opens a submenu whose lines follow indented by two
    spaces, an entry is "[id ]text", "-" a separator; " disabled" and " ticked" end a line. */
inline std::vector<std::string> DescribeMenuTree(const juce::PopupMenu& menu, bool withIds,
                                                 const std::string& indent = {})
{
    std::vector<std::string> lines;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const juce::PopupMenu::Item& item = it.getItem();
        const std::string flags = std::string(item.isEnabled ? "" : " disabled") + (item.isTicked ? " ticked" : "");
        if (item.isSeparator)
            lines.push_back(indent + "-");
        else if (item.subMenu != nullptr)
        {
            lines.push_back(indent + "> " + item.text.toStdString() + flags);
            for (std::string& line : DescribeMenuTree(*item.subMenu, withIds, indent + "  "))
                lines.push_back(std::move(line));
        }
        else
            lines.push_back(indent + (withIds ? std::to_string(item.itemID) + " " : std::string())
                            + item.text.toStdString() + flags);
    }
    return lines;
}

} // namespace KeystrandTest
