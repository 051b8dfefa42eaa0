// Feeds arbitrary bytes to the directory answer table, reads every cell in every form, and
// appends the table to itself and to an empty one to check that rows and columns add up.
#include "core/directory/RowTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<TRowTable> table = TRowTable::FromJson(json, &error);
    if (!table) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }

    const QStringList& columns = table->Columns();
    for (int row = 0; row < table->RowCount(); ++row) {
        const TDirRow dirRow = table->Row(row);
        for (const QString& column : columns) {
            if (table->ColumnIndex(column) < 0 || !dirRow.Has(column))
                std::abort();
            (void)dirRow.Value(column);
            (void)dirRow.Text(column.toUpper());
            (void)dirRow.Integer(column, -1);
            (void)dirRow.Bool(column, true);
        }
        (void)dirRow.Text(QStringLiteral("no such column"));
    }

    TRowTable merged;
    merged.AppendRows(*table);
    merged.AppendRows(*table);
    if (merged.RowCount() != 2 * table->RowCount() || merged.Columns().size() < columns.size())
        std::abort();
    merged.Close();
    if (!merged.IsEmpty() || !merged.Columns().isEmpty())
        std::abort();
    return 0;
}
