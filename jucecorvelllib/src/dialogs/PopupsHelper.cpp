/*
 * Looks up the standard popups by title in the shared registry and passes simple messages on to
 * the message popup, if there is one.
 */
#include "jucecorvelllib/src/dialogs/PopupsHelper.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/dialogs/ProgressBarPopup.h"
#include "jucecorvelllib/src/dialogs/ShowMessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"

namespace Corvell::JuceCorvellLib
{

void PopupsHelper::Init(DeclarativeUI::SShared& shared)
{
    mMessagePopup = dynamic_cast<MessagePopup*>(shared.FindComponent("MessagePopup"));
    mTextInputPopup = dynamic_cast<TextInputPopup*>(shared.FindComponent("TextInputPopup"));
    // A component of another type under the title also gives null. The prefix applies to this
    // popup alone and must be set before Init.
    mProgressBarPopup = dynamic_cast<ProgressBarPopup*>(shared.FindComponent(mPrefix + "ProgressBarPopup"));
}

void PopupsHelper::ShowMessagePopup(const std::string& title, const std::string& message)
{
    if (mMessagePopup != nullptr)
        JuceCorvellLib::ShowMessagePopup(*mMessagePopup, title, message);
}

} // namespace Corvell::JuceCorvellLib
