#pragma once

/** The device's back button in a controller screen tree: mirrors the back-button events the
    hardware controller manager sends (value 1 pressed, 0 released) into its on/off state and
    signals. It shows nothing on the screen.
    @code
    auto back = MX3BackButton::Create(node, "back", shared); // always monostable
    @endcode
    Message thread only. */

#include "wrapperlib/src/Midi/Controllers/SysexButton.h"

#include <memory>
#include <string>

namespace Corvell::WrapperLib
{

class MX3BackButton : public SysexButton
{
public:
    explicit MX3BackButton(std::string name);
    ~MX3BackButton() override;

    /** The button of a screen description node: its attributes read, then made monostable. */
    static std::unique_ptr<MX3BackButton> Create(const JuceCorvellLib::XmlNode& node, std::string name,
                                                 const JuceCorvellLib::BasicShared& shared);

    /** Takes back-button events only. */
    bool HandleEvent(const HWControllerEvent& event) override;
};

} // namespace Corvell::WrapperLib
