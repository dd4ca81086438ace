#include "jucecorvelllib/src/widgets/sliders/features/WithGhost.h"

namespace Corvell::JuceCorvellLib
{

void WithGhost::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
