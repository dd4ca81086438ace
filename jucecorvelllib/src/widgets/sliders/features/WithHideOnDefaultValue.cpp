#include "jucecorvelllib/src/widgets/sliders/features/WithHideOnDefaultValue.h"

namespace Corvell::JuceCorvellLib
{

void WithHideOnDefaultValue::DescribeAttributes(DeclarativeUI::AttributesTable& table)
{
    (void) table;
}

} // namespace Corvell::JuceCorvellLib
