#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

class TextBox;

/** An editable combo box for preset metadata: a text box child with a drop-down. So far only
    what the pack-naming popup needs: the text box, found among the children once they are
    loaded. Message thread only. */
class BrowserCombobox : public DeclarativeUI::SmartComponent
{
public:
    using SmartComponent::SmartComponent;
    ~BrowserCombobox() override;

    void UpdateAfterChildrenLoading() override;
    /** The first TextBox child; null when it has none. */
    TextBox* GetTextBox() const noexcept { return mTextBox; }

private:
    TextBox* mTextBox = nullptr;
};

} // namespace Corvell::JuceCorvellLib
