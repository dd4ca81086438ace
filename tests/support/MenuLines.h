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

} // namespace KeystrandTest
