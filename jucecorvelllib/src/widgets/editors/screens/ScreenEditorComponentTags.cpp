#include "jucecorvelllib/src/widgets/editors/screens/ScreenEditorComponentTags.h"

#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeEditor.h"
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeMixer.h"
#include "jucecorvelllib/src/widgets/editors/screens/ReverbScreen.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ComponentTag;
using DeclarativeUI::CreateFromElement;

constexpr std::array kScreenEditorTags {
    ComponentTag { "envelopeeditor", &CreateFromElement<EnvelopeEditor> },
    ComponentTag { "envelopemixer", &CreateFromElement<EnvelopeMixer> },
    ComponentTag { "reverb-screen", &CreateFromElement<ReverbScreen> },
};
} // namespace

std::span<const DeclarativeUI::ComponentTag> ScreenEditorComponentTags()
{
    return kScreenEditorTags;
}

} // namespace Corvell::JuceCorvellLib
