#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A one-line text field for names typed in place. It can be switched read-only, and its
    input can be limited to a length and a set of characters.
    @code
    TextBox box("Name");
    box.SetInputRestriction(32, "abc");
    box.SetEditable(false);   // also leaves an edit in progress
    @endcode
    Message thread only.
*/
class TextBox : public juce::TextEditor
{
public:
    explicit TextBox(const std::string& name);

    /** Read-only also takes the keyboard focus away, which ends an edit in progress. */
    void SetEditable(bool editable);
    bool IsEditable() const { return !isReadOnly(); }

    /** Typed or pasted text loses the characters outside `allowedCharacters` and is cut so
        that the content stays within `maxLength` characters (0 or less: no limit). */
    void SetInputRestriction(std::int32_t maxLength, const std::string& allowedCharacters);
};

} // namespace Corvell::JuceCorvellLib
