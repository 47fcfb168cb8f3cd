// Placeholder until the reader of this format lands.
#include "catalogue/core/formats.h"

namespace wb {
std::unique_ptr<Workbook> openXls(const QString &, QString *error)
{
    if (error)
        *error = QStringLiteral("Formato non ancora supportato.");
    return nullptr;
}
} // namespace wb
