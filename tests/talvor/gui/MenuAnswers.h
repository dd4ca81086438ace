#pragma once

// The editor's menus answered without a menu window, as a user picks one entry.

#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace KeystrandTest
{

/** The editor's menus answer with their enabled entry `text`, whose action runs as the toolkit's
    menu would run it; with nothing when no entry has it. `shown`, when given, receives the texts
    of every entry of each menu shown. Reset with MenuRunner::SetRunner(nullptr). */
inline void AnswerMenusWith(std::string text, std::vector<std::string>* shown = nullptr)
{
    using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
    MenuRunner::SetRunner([text, shown](juce::PopupMenu menu, const juce::PopupMenu::Options&, MenuRunner::Done done) {
        if (shown != nullptr)
            for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
                shown->push_back(it.getItem().text.toStdString());
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (it.getItem().text == juce::String(text) && it.getItem().isEnabled)
            {
                const juce::PopupMenu::Item item = it.getItem();
                if (item.action)
                    item.action();
                return done(item.itemID);
            }
        done(0);
    });
}

} // namespace KeystrandTest
