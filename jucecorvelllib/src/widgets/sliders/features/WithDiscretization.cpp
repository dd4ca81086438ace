#include "jucecorvelllib/src/widgets/sliders/features/WithDiscretization.h"

namespace Corvell::JuceCorvellLib
{

void WithDiscretization::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
