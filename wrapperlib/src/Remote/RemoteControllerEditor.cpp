// The console's commands that drive the open editor: mouse, click, signal and debug_repaint.
// Components are found by their GUI XML titles through the editor's UI builder; nothing here
// reaches a file, a path or a shell.

#include "wrapperlib/src/Remote/RemoteController.h"

#include "basictools/stlutils/CException.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistsMenu.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"
#include "wrapperlib/src/JucedUI/JucedBaseView.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <iostream>
#include <optional>
#include <stdexcept>

namespace Corvell::WrapperLib
{

using JuceCorvellLib::DeclarativeUI::SmartComponent;

namespace
{
constexpr const char* kComponentMissing = "Error: Component doesn't exists ";

/** A press at (0, 0) without modifiers from the main mouse. The component itself is the event's
    component: handlers ask the event for screen positions, which a null component cannot give. */
juce::MouseEvent SimulatedMouseEvent(juce::Component& component)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                            &component, &component, juce::Time(), {}, juce::Time(), 1, false);
}

void SetHover(SmartComponent& component, bool hovered)
{
    component.mSimulatedHover = hovered;
    if (component.IsRepaintingOnMouseActivity())
        component.repaint();
}

/** The standard conversion of an index text (leading digits count); none when it has none or
    does not fit an int. */
std::optional<int> ParseIndex(const std::string& text)
{
    try
    {
        return std::stoi(text, nullptr, 10);
    }
    catch (const std::logic_error&)
    {
        return std::nullopt;
    }
}

std::string ArgumentCountError(const char* command)
{
    return std::string("Error: incorrect number of arguments in command '") + command + "'.\n";
}
} // namespace

SmartComponent* RemoteController::FindComponent(const std::string& name) const
{
    const JucedUIBuilder* builder = mController != nullptr ? mController->GetJucedUIBuilder() : nullptr;
    return builder != nullptr ? builder->FindComponent(name) : nullptr;
}

std::string RemoteController::SimulateClick(SmartComponent* component)
{
    if (component == nullptr)
        return kComponentMissing;
    const std::string name = component->getName().toStdString();
    // A click may close the view that holds the component.
    const juce::Component::SafePointer<SmartComponent> alive(component);
    SetHover(*component, true);
    component->mouseDown(SimulatedMouseEvent(*component));
    if (alive != nullptr)
        component->mouseUp(SimulatedMouseEvent(*component));
    if (alive != nullptr)
        SetHover(*component, false);
    return "MouseClick " + name;
}

std::string RemoteController::MouseCommand(const Tokens& tokens)
{
    const std::string& action = tokens.Get(1);
    const bool hover = action == "hover";
    if (tokens.size() != (hover ? 4u : 3u))
        return ArgumentCountError("mouse");
    const std::string& name = tokens.Get(hover ? 3 : 2);
    SmartComponent* component = FindComponent(name);
    if (component == nullptr)
        return "Error: Component doesn't exist " + name;
    if (action == "down")
        component->mouseDown(SimulatedMouseEvent(*component));
    else if (action == "up")
        component->mouseUp(SimulatedMouseEvent(*component));
    else if (hover)
        SetHover(*component, tokens.Get(2) == "true");
    else
        return "Error:  Action not found " + action;
    return "Simulated " + action;
}

std::string RemoteController::ClickCommand(const Tokens& tokens)
{
    if (mController == nullptr || mController->GetJucedUIBuilder() == nullptr)
        return "Error: UIBuilder not ready yet";
    const std::string& variant = tokens.Get(1);
    if (variant == "playlist")
    {
        if (tokens.size() != 3)
            return "Error: incorrect number of arguments in command 'playlist'";
        const std::string& indexText = tokens.Get(2);
        if (indexText.size() > 1)
            return "Error, should be a number between 0-9";
        const std::optional<int> index = ParseIndex(indexText);
        if (!index)
            return "Error: Wrong index";
        auto* menu = dynamic_cast<JuceCorvellLib::PlaylistsMenu*>(FindComponent("Playlist Titles"));
        if (menu == nullptr)
            return "Error: Couldn't get [Playlist Titles] (playlistsmenu) component ";
        menu->OnItemSelected(*index);
        return "Selected playlist " + std::to_string(*index);
    }
    if (variant == "smartfilled" || variant == "smartfilledchild")
    {
        if (tokens.size() != 4)
            return ArgumentCountError(variant.c_str());
        return variant == "smartfilled" ? ClickSmartFilled(tokens.Get(2), tokens.Get(3))
                                        : ClickSmartFilledChild(tokens.Get(2), tokens.Get(3));
    }
    if (variant == "textbox")
    {
        if (tokens.size() != 4)
            return ArgumentCountError("textbox");
        const std::string& name = tokens.Get(2);
        auto* box = dynamic_cast<JuceCorvellLib::TextBox*>(FindComponent(name));
        if (box == nullptr)
            return "Error: Component " + name + " doesn't exists";
        box->SetText(tokens.Get(3));
        return name;
    }
    if (tokens.size() != 2)
        return ArgumentCountError("click");
    return SimulateClick(FindComponent(variant));
}

std::string RemoteController::ClickSmartFilled(const std::string& name, const std::string& index)
{
    SmartComponent* entry = nullptr;
    if (std::string error = FindFilledEntry(name, index, "Error: Wrong index", entry); !error.empty())
        return error;
    return SimulateClick(entry);
}

std::string RemoteController::ClickSmartFilledChild(const std::string& name, const std::string& index)
{
    SmartComponent* entry = nullptr;
    if (std::string error = FindFilledEntry(name, index, "Error: Wrong index ", entry); !error.empty())
        return error;
    if (entry == nullptr)
        return "Error: Component not found";
    return SimulateClick(entry->GetOwnedChild(0));
}

std::string RemoteController::FindFilledEntry(const std::string& name, const std::string& index,
                                              std::string_view wrongIndex, SmartComponent*& entry) const
{
    auto* list = dynamic_cast<JuceCorvellLib::SmartFilledComponent*>(FindComponent(name));
    if (list == nullptr)
        return "Error: Component " + name + " doesn't exists";
    const std::optional<int> position = ParseIndex(index);
    if (!position)
        return std::string(wrongIndex) + index;
    entry = *position >= 0 ? list->GetEntry(static_cast<size_t>(*position)) : nullptr;
    return {};
}

std::string RemoteController::SignalCommand(const Tokens& tokens)
{
    if (tokens.size() != 3)
        return ArgumentCountError("signal");
    return SendSignal(tokens.Get(1), tokens.Get(2));
}

std::string RemoteController::SendSignal(const std::string& slotText, const std::string& componentName)
{
    const std::string failure = "Error while sending signal : " + componentName;
    JucedUIBuilder* builder = mController != nullptr ? mController->GetJucedUIBuilder() : nullptr;
    if (builder == nullptr)
        return "Error: BaseController or UIBuilder not ready yet";

    JuceCorvellLib::DeclarativeUI::Slots* target = nullptr;
    try
    {
        target = builder->GetShared().GetSlotTarget(componentName);
    }
    catch (const CException& error)
    {
        std::cout << failure << " - " << error.what() << std::endl;
        return failure;
    }
    if (target == nullptr)
        return failure;

    JuceCorvellLib::DeclarativeUI::SignalConnector connector(this, target);
    if (!connector.Connect(kPreActionSignalName, slotText))
    {
        CORVELL_LOG_ERROR("gui", "RemoteController - Couldn't connect signal ", kPreActionSignalName);
        CORVELL_LOG_ERROR("gui", "RemoteController - Couldn't send signal to : ", componentName);
        return "Error";
    }
    // A slot may delete its own component: its connection then ended with it.
    const juce::Component::SafePointer<juce::Component> alive(dynamic_cast<juce::Component*>(target));
    const bool isComponent = alive != nullptr;
    (*mPreActionSignal)();
    if (!isComponent || alive != nullptr)
        connector.Disconnect(kPreActionSignalName, slotText);
    return slotText + componentName;
}

std::string RemoteController::DebugRepaintCommand(const Tokens& tokens)
{
    const bool show = tokens.Get(1) == "1";
    if (mController != nullptr)
        if (JucedViewComp* root = mController->GetRootViewComponent())
            if (JucedBaseView* view = root->GetBaseView())
                view->SetShowRepaintZones(show);
    return {};
}

} // namespace Corvell::WrapperLib
