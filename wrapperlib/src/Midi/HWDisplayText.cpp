/*
 * Prepares texts and byte fields for the device's display messages. ToDeviceText brings text into
 * the form a message can carry, CenterText and BracketLine lay out a line, and HWLines gathers
 * fields by key until Build joins them into one message within a size limit.
 */
#include "wrapperlib/src/Midi/HWDisplayText.h"

#include "wrapperlib/src/Midi/ControllerFrameWriters.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

namespace
{
constexpr size_t kLineBytes = 16;
// With the two brackets this fills a line of 16 bytes exactly.
constexpr size_t kBracketWidth = 14;
} // namespace

std::string ToDeviceText(std::string_view text, size_t maxBytes)
{
    std::string masked;
    AppendSysExText(masked, reinterpret_cast<const uint8_t*>(text.data()), text.size(), text.size());
    // A 0 byte ends a field of the device's messages; a masked 0x80 byte would make one.
    masked.erase(std::remove(masked.begin(), masked.end(), '\0'), masked.end());
    // Cut after the zero bytes are gone, so only bytes that are kept count towards the limit.
    if (masked.size() > maxBytes)
        masked.resize(maxBytes);
    return masked;
}

std::string CenterText(std::string_view text, size_t width)
{
    // The cut keeps the start of the text and ensures that the subtraction below cannot wrap.
    // "Piano" in a width of 14 leaves 9 free: 4 spaces before it, 5 after.
    const std::string_view cut = text.substr(0, std::min(text.size(), width));
    const size_t free = width - cut.size();
    std::string centred(free / 2, ' ');
    centred += cut;
    if (free % 2 != 0)
        centred += ' ';
    return centred;
}

std::string BracketLine(std::string_view text)
{
    return "<" + CenterText(text, kBracketWidth) + ">";
}

HWLines& HWLines::SetText(uint8_t key, std::string_view text, bool cutLines)
{
    // Only keys 1 and 2 are held to the line length; other texts are shortened by Build alone.
    const bool lineKey = key == 1 || key == 2;
    mEntries[key] = Entry { ToDeviceText(text, cutLines && lineKey ? kLineBytes : std::string::npos), true };
    return *this;
}

HWLines& HWLines::SetBytes(uint8_t key, std::initializer_list<int> bytes)
{
    // Marked as not being text, so Build does not shorten it.
    Entry entry { {}, false };
    for (int byte : bytes)
        entry.mBytes.push_back(static_cast<char>(byte & 0x7F));
    mEntries[key] = std::move(entry);
    return *this;
}

std::string HWLines::Build(size_t maxBytes, std::string_view prefix, std::string_view suffix) const
{
    // A copy, so shortening leaves the stored fields intact for another Build with a different
    // limit.
    std::map<uint8_t, Entry> entries = mEntries;
    size_t total = prefix.size() + suffix.size();
    // The 2 is the key byte before the field and the 0 byte after it.
    for (const auto& [key, entry] : entries)
        total += entry.mBytes.size() + 2;
    // Shorten the longest text first, so that no field is cut off in the middle of the frame.
    while (total > maxBytes)
    {
        Entry* longest = nullptr;
        for (auto& [key, entry] : entries)
            if (entry.mIsText && (longest == nullptr || entry.mBytes.size() > longest->mBytes.size()))
                longest = &entry;
        // Only fixed bytes and empty texts are left, so the message stays longer than maxBytes.
        if (longest == nullptr || longest->mBytes.empty())
            break;
        // With a limit of 20 and a total of 25, a longest text of 12 drops to 7 and the loop ends.
        // If the excess is larger than that text, it is emptied and the next longest follows.
        const size_t cut = std::min(total - maxBytes, longest->mBytes.size());
        longest->mBytes.resize(longest->mBytes.size() - cut);
        total -= cut;
    }
    std::string message(prefix);
    for (const auto& [key, entry] : entries)
    {
        message.push_back(static_cast<char>(key & 0x7F));
        message += entry.mBytes;
        message.push_back('\0');
    }
    message += suffix;
    return message;
}

} // namespace Corvell::WrapperLib
