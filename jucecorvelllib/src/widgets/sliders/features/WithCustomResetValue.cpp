#include "jucecorvelllib/src/widgets/sliders/features/WithCustomResetValue.h"

namespace Corvell::JuceCorvellLib
{

void WithCustomResetValue::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
