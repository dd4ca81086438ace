#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A text box bound to one parameter: a data parameter takes the committed text as bytes,
    a discrete one ("dec" or "hex" only) the step the number names, less "discrete-offset".
    @code
    <textbox title="Channel" param="7" data-type="dec" discrete-offset="1" editable="1"/>
    @endcode
    One user edit (any number of keystrokes) is one gesture: it opens at the first write and
    closes when the edit ends. Changes from the model are shown without writing back; each
    refresh fires "TextUpdated" with the committed text. Message thread only.
*/
class TextBoxControlled : public TextBox, public DeclarativeUI::IViewControlled
{
public:
    /** Binds the parameter; UpdateViewFromModel is left to the caller. */
    TextBoxControlled(const std::string& name, const TextBoxAttributes& attributes,
                      const DeclarativeUI::ParametersAttributes& parameters);
    ~TextBoxControlled() override;

    /** The creator of "textbox" and "data_message_textbox": bound with "param", else a plain
        TextBox. Throws CException for a parameter that is neither data nor discrete, and for
        a discrete one without "dec" or "hex". */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared);

    /** The bytes a data parameter receives: the UTF-8 text for "string" and "filename", else
        the number as four bytes, least significant first (empty when no digit reads). */
    static std::string EncodeText(const std::string& text, int dataType);

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- TextBox ---
    void NotifyTextEdited() override;
    void NotifyEditingEnded(bool validated) override;
    bool CreateSignal(const std::string& name) override;

    bool IsGestureOpen() const noexcept { return mGestureOpen; }

private:
    DeclarativeUI::IParameterController* Controller() const noexcept;
    bool IsDataParameter() const;

    bool mGestureOpen = false;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mTextUpdated;
};

} // namespace Corvell::JuceCorvellLib
