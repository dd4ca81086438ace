#pragma once

#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** What the message, text input and progress popups share: a top-level component whose parts
    IMessagePopup finds once its children are loaded, which keeps its own layout while it
    resizes itself to the message, hears its buttons' clicks, and shows the next waiting
    request when it closes. Message thread only. */
class MessagePopupBase : public ATopLevelComponent, public IMessagePopup
{
public:
    MessagePopupBase(const std::string& title, std::uint8_t flags);
    ~MessagePopupBase() override;

    // IMessagePopup
    const DeclarativeUI::SmartComponent* GetComponent() const override { return this; }
    DeclarativeUI::SmartComponent* GetComponent() override { return this; }

    // SmartComponent
    /** The top-level attachment first, then the parts. */
    void UpdateAfterChildrenLoading() override;
    /** While it resizes itself only its panel follows; otherwise the layout, then the fixed part
        of its height is measured again. */
    void UpdateChildrenBounds() override;
    /** The end of a request recorded while another showed only queues it. */
    void OpenComponent() override;
    void CloseComponent() override;

    // ISmartComponentListener
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

protected:
    /** After a real opening (not the layout's re-opening of an open popup). */
    virtual void OnOpened() {}
    /** Before closing. */
    virtual void OnClosing() {}

private:
    bool mRelayingOut = false;
};

} // namespace Corvell::JuceCorvellLib
