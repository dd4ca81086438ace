#pragma once

// Starting the product's tour as a user does: the preset settings menu's "Tutorials" item opens
// the list of tours, a click on a tour's button starts it, and with a preset loaded (a new
// instance opens on one) its warning is answered Ok. Message thread.

#include "tests/talvor/gui/EditorMouse.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/tutorials/TutoListComponent.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <boost/signals2/signal.hpp>

#include <gtest/gtest.h>

#include <string>

namespace KeystrandTest
{

inline constexpr const char* kQuickTour = "01_Quick Tour";

/** What the preset settings menu's "Tutorials" item does. */
inline void PickTutorialsMenuItem(const Corvell::WrapperLib::BaseController& controller)
{
    auto* toolbar = dynamic_cast<Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent*>(
        controller.GetOpenEditorComponent("Preset Toolbar"));
    ASSERT_NE(toolbar, nullptr);
    Corvell::JuceCorvellLib::DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(toolbar->GetSignal("TutoClicked", entry));
    (*boost::any_cast<boost::signals2::signal<void()>*>(entry.value))();
}

/** The button of `tutorial` in the list of tours, null when the list does not show it. */
inline Corvell::JuceCorvellLib::Button* TourListButton(const Corvell::WrapperLib::BaseController& controller,
                                                        const std::string& tutorial)
{
    auto* list = dynamic_cast<Corvell::JuceCorvellLib::TutoListComponent*>(controller.GetOpenEditorComponent("Tuto_List"));
    if (list == nullptr)
        return nullptr;
    for (const Corvell::JuceCorvellLib::TutoListComponent::Group& group : list->GetGroups())
        for (const auto& button : group.buttons)
            if (button->getName().toStdString() == tutorial)
                return button.get();
    return nullptr;
}

/** Clicks the tour's button in the list (opened by PickTutorialsMenuItem). */
inline void ClickTourInList(const Corvell::WrapperLib::BaseController& controller, const std::string& tutorial)
{
    Corvell::JuceCorvellLib::Button* button = TourListButton(controller, tutorial);
    ASSERT_NE(button, nullptr);
    ClickCentre(*button);
}

/** Answers Ok to the warning that a tour's start gives while a preset is loaded (the tour loads
    its own); false when the warning is not shown. */
inline bool AnswerTourWarningOk(const Corvell::WrapperLib::BaseController& controller)
{
    auto* popup = dynamic_cast<Corvell::JuceCorvellLib::IMessagePopup*>(controller.GetOpenEditorComponent("MessagePopup"));
    if (popup == nullptr || !popup->GetComponent()->isVisible() || popup->mMessage == nullptr
        || popup->mMessage->GetText().rfind("Launching tutorial will override your current preset.", 0) != 0)
        return false;
    juce::Component* ok = controller.GetOpenEditorComponent("MessagePopup Buttons 1");
    if (ok == nullptr)
        return false;
    ClickCentre(*ok);
    return true;
}

} // namespace KeystrandTest
