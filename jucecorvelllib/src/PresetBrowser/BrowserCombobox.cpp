/*
 * Picks up the combo box's text box after loading: once the base class has done its part, the
 * first owned child that is a TextBox is kept.
 */
#include "jucecorvelllib/src/PresetBrowser/BrowserCombobox.h"

#include "jucecorvelllib/src/widgets/text/TextBox.h"

namespace Corvell::JuceCorvellLib
{

BrowserCombobox::~BrowserCombobox() = default;

void BrowserCombobox::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // Reset first, so that a repeated load without a text box gives null and not the earlier
    // child.
    mTextBox = nullptr;
    for (int index = 0; mTextBox == nullptr && index < static_cast<int>(GetOwnedChildCount()); ++index)
        mTextBox = dynamic_cast<TextBox*>(GetOwnedChild(index));
}

} // namespace Corvell::JuceCorvellLib
