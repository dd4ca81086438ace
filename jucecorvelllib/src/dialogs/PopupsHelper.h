#pragma once

#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}
class MessagePopup;
class TextInputPopup;
class ProgressBarPopup;

/** What browser classes derive from to reach the GUI's three standard popups. A popup the
    shared registry does not hold stays null. Message thread only. */
class PopupsHelper
{
public:
    virtual ~PopupsHelper() = default;

    /** Finds "MessagePopup", "TextInputPopup" and prefix + "ProgressBarPopup". */
    virtual void Init(DeclarativeUI::SShared& shared);
    /** `message` under `title` with one "Ok"; nothing without a message popup. */
    void ShowMessagePopup(const std::string& title, const std::string& message);

    MessagePopup* mMessagePopup = nullptr;
    TextInputPopup* mTextInputPopup = nullptr;
    ProgressBarPopup* mProgressBarPopup = nullptr;
    std::string mPrefix;
};

} // namespace Corvell::JuceCorvellLib
