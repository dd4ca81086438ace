#pragma once

/** Screen-reader announcements of the browser: one process-wide switch, set by the plug-in
    controller from the user's accessibility choice, and the announcer that says a text.
    @code
    if (AccessibilityAnnouncementsEnabled())
        announcer.Announce("Browsing Types, Pad");
    @endcode
*/

#include <string>

namespace Corvell::JuceCorvellLib
{

/** The process-wide announcement switch; off until the plug-in controller sets it. */
bool AccessibilityAnnouncementsEnabled() noexcept;
void SetAccessibilityAnnouncementsEnabled(bool enabled) noexcept;

/** Says a text to screen readers. */
class IScreenReaderAnnouncer
{
public:
    virtual ~IScreenReaderAnnouncer() = default;
    virtual void Announce(const std::string& text) = 0;
};

/** Posts the text as a JUCE accessibility announcement, which reaches a screen reader only when
    one (or another accessibility client) is active. */
class JuceScreenReaderAnnouncer : public IScreenReaderAnnouncer
{
public:
    void Announce(const std::string& text) override;
};

} // namespace Corvell::JuceCorvellLib
