#include "jucecorvelllib/src/widgets/sliders/features/WithVaryingColor.h"

namespace Corvell::JuceCorvellLib
{

void WithVaryingColor::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
