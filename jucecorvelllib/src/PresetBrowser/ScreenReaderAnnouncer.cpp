/*
 * Holds the process-wide switch in an atomic flag and hands texts to JUCE. Announce does not look
 * at the switch, so callers must test it first.
 */
#include "jucecorvelllib/src/PresetBrowser/ScreenReaderAnnouncer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace Corvell::JuceCorvellLib
{
namespace
{
// Set on the message thread at initialisation, read by every instance's browser.
std::atomic<bool> gAnnouncementsEnabled { false };
} // namespace

bool AccessibilityAnnouncementsEnabled() noexcept
{
    return gAnnouncementsEnabled.load(std::memory_order_acquire);
}

void SetAccessibilityAnnouncementsEnabled(bool enabled) noexcept
{
    gAnnouncementsEnabled.store(enabled, std::memory_order_release);
}

void JuceScreenReaderAnnouncer::Announce(const std::string& text)
{
    // The text is decoded as UTF-8, so accented names survive; the plain char constructor of
    // juce::String expects ASCII.
    juce::AccessibilityHandler::postAnnouncement(juce::String::fromUTF8(text.c_str()),
                                                 juce::AccessibilityHandler::AnnouncementPriority::medium);
}

} // namespace Corvell::JuceCorvellLib
