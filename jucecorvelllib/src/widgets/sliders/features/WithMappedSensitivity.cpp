#include "jucecorvelllib/src/widgets/sliders/features/WithMappedSensitivity.h"

namespace Corvell::JuceCorvellLib
{

void WithMappedSensitivity::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
