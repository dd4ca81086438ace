#pragma once

#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <set>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A text box that shows markup with simple colouring: quoted values dark orange, the
    separators < > / = grey, everything else light blue. The widget editor of the debug tools
    fills it with XML snippets.
    @code
    CodeBox box("Xml", TextBox::GetTextBoxAttribute(node, "Xml", shared));
    box.SetCodeText(R"(<label text="Hi"/>)");
    @endcode
    Message thread only.
*/
class CodeBox : public TextBox
{
public:
    static constexpr std::uint32_t kStringColour = 0xFFFF8C00u;
    static constexpr std::uint32_t kTextColour = 0xFFADD8E6u;
    static constexpr std::uint32_t kSeparatorColour = 0xFF808080u;

    CodeBox(const std::string& name, const TextBoxAttributes& attributes);
    ~CodeBox() override;

    /** Replaces the content by the coloured text. */
    void SetCodeText(const std::string& text);

    /** The layout gives all the editor's text one font, and with it one colour: the code is
        coloured again. */
    void UpdateChildrenBounds() override;

private:
    void Append(const std::string& text, std::uint32_t colour);

    std::set<char> mSeparators { '<', '>', '/', '=' };
};

} // namespace Corvell::JuceCorvellLib
