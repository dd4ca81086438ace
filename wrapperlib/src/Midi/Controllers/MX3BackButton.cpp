/*
 * Turns the device's back-button events into the on/off state of a plain SysexButton and leaves
 * other events untaken.
 */
#include "wrapperlib/src/Midi/Controllers/MX3BackButton.h"

#include <utility>

namespace Corvell::WrapperLib
{

MX3BackButton::MX3BackButton(std::string name) : SysexButton(std::move(name))
{
}

MX3BackButton::~MX3BackButton()
{
    EndSlotLifetime();
    DestroyChildren();
}

std::unique_ptr<MX3BackButton> MX3BackButton::Create(const JuceCorvellLib::XmlNode& node, std::string name,
                                                     const JuceCorvellLib::BasicShared& shared)
{
    auto button = std::make_unique<MX3BackButton>(std::move(name));
    button->ReadAttributes(node, shared);
    // Set after the attributes are read, so the button ends up monostable whatever the node says.
    button->SetMonostable(true);
    return button;
}

bool MX3BackButton::HandleEvent(const HWControllerEvent& event)
{
    if (event.mKind != HWControllerEvent::kBrowserBack)
        return false;
    // Any non-zero index counts as pressed.
    SetState(event.mIndex != 0, true);
    return true;
}

} // namespace Corvell::WrapperLib
