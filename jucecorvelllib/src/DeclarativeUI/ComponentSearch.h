#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The first component below `root` named `name`, depth first over the toolkit's tree, so
    that children of plain (non-smart) components count too; null when there is none. */
inline juce::Component* FindDescendantNamed(const juce::Component& root, const std::string& name)
{
    std::vector<const juce::Component*> pending { &root };
    while (!pending.empty())
    {
        const juce::Component* parent = pending.back();
        pending.pop_back();
        for (int index = parent->getNumChildComponents() - 1; index >= 0; --index)
        {
            juce::Component* child = parent->getChildComponent(index);
            if (child->getName().toStdString() == name)
                return child;
            pending.push_back(child);
        }
    }
    return nullptr;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
