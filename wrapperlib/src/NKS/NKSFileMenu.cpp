/*
 * Builds a JUCE menu from the performance assignments and the parameter groups, filling each
 * submenu before attaching it, since addSubMenu takes its menu by value.
 */
#include "wrapperlib/src/NKS/NKSFileMenu.h"

namespace Corvell::WrapperLib
{

juce::PopupMenu BuildNKSFileMenu(const NKSPerformanceAssignments& performance, const std::vector<NKSGroup>& groups)
{
    juce::PopupMenu menu;
    // One counter runs through the whole menu and only parameter lines advance it: with three
    // performance knobs, the first group parameter gets id 4. It starts at 1 because JUCE reserves
    // 0 for no choice.
    int item = 1;
    juce::PopupMenu knobs;
    for (const auto& [id, name] : performance)
        knobs.addItem(item++, juce::String::fromUTF8(name.c_str()));
    menu.addSubMenu("Performance", knobs);
    for (const NKSGroup& group : groups)
    {
        juce::PopupMenu groupMenu;
        for (const NKSSection& section : group.mSections)
        {
            juce::PopupMenu sectionMenu;
            // A group of one section lists its parameters directly.
            juce::PopupMenu& target = group.mSections.size() == 1 ? groupMenu : sectionMenu;
            for (const NKSParameterEntry& entry : section.mParameters)
                target.addItem(item++, juce::String::fromUTF8(entry.mName.c_str()));
            if (group.mSections.size() > 1)
                groupMenu.addSubMenu(juce::String::fromUTF8(section.mName.c_str()), sectionMenu);
        }
        menu.addSubMenu(juce::String::fromUTF8(group.mName.c_str()), groupMenu);
    }
    return menu;
}

} // namespace Corvell::WrapperLib
