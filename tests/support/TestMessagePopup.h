/*
 * Builds a message popup in code and lets a test drive it without mouse events. A request reaches
 * OpenComponent, which shows the popup only if BeginOpening agrees, and CloseComponent hides it
 * and hands over to ShowNextRequest. Click takes the same OnClicked route as a real mouse click.
 * Button numbers start at 1 throughout.
 */
#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <memory>
#include <string>

namespace KeystrandTest
{

/** A "MessagePopup" without a GUI file for the callers' tests: a plain SmartComponent with
    the title, message and three button children that IMessagePopup finds, counting its
    openings (queued ones included). */
class TestMessagePopup : public Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent,
                         public Corvell::JuceCorvellLib::IMessagePopup,
                         public Corvell::JuceCorvellLib::DeclarativeUI::ISmartComponentListener
{
public:
    using SmartComponent = Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

    explicit TestMessagePopup(const std::string& name = "MessagePopup") : SmartComponent(name)
    {
        setSize(400, 200);
        AddPart(std::make_unique<SmartComponent>(name + " Title"), 0, 0, 400, 30);
        AddPart(std::make_unique<SmartComponent>(name + " Message"), 20, 40, 360, 100);
        // The buttons start at x = 20, 140 and 260, each 100 wide, which leaves gaps of 20.
        for (int index = 1; index <= kNbButtons; ++index)
            AddPart(std::make_unique<Corvell::JuceCorvellLib::Button>(name + " Buttons " + std::to_string(index), false),
                    20 + 120 * (index - 1), 160, 100, 30);
        setVisible(false);
        // Runs last because the children must already exist.
        InitFromChildren();
    }

    const SmartComponent* GetComponent() const override { return this; }
    SmartComponent* GetComponent() override { return this; }
    std::string GetTypeName() const override { return "MessagePopup"; }
    void OpenComponent() override
    {
        // Counted before BeginOpening answers, so a request that is not shown at once counts too.
        ++mOpenCalls;
        if (BeginOpening())
            setVisible(true);
    }
    void CloseComponent() override
    {
        // Hiding comes first; after ShowNextRequest it would hide a popup that call had just
        // opened.
        setVisible(false);
        ShowNextRequest();
    }
    void onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&) override { OnClicked(component); }

    std::string TitleText() const { return mTitle->GetText(); }
    std::string MessageText() const { return mMessage->GetText(); }
    std::string ButtonText(int index) const { return Slot(index).mButton->GetText(); }
    // Reads the button's own flag, so it does not depend on the popup being visible.
    bool ButtonShown(int index) const { return Slot(index).mButton->isVisible(); }
    /** Runs the button's callback alone, without closing. */
    bool RunCallback(int index) const { return Slot(index).mCallback(); }
    void Click(int index) { OnClicked(Slot(index).mButton); }

    int mOpenCalls = 0;

private:
    // Button 1 is element 0. An index of 0 wraps to a huge size_t, which at() rejects by throwing.
    const ButtonSlot& Slot(int index) const { return mButtons.at(static_cast<size_t>(index - 1)); }
    void AddPart(std::unique_ptr<SmartComponent> part, int x, int y, int w, int h)
    {
        part->setBounds(x, y, w, h);
        AddOwnedChild(std::move(part));
    }
};

} // namespace KeystrandTest
