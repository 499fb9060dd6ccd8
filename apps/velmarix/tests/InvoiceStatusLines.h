#pragma once

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeRuns.h"

#include <gtest/gtest.h>
#include <QStringList>

#include <functional>

namespace vx::test {

// "ID status position-status" of each invoice in the table's order: `status` renders the
// invoice's status field, the position's status is its stored text.
inline QStringList invoiceStatusLines(TDatenModul& dm,
                                      const std::function<QString(db::Field&)>& status) {
    QStringList zeilen;
    const auto b = cursorOn(dm, *dm.TBelege);
    const auto p = cursorOn(dm, *dm.TBelegPositionen);
    for (b->first(); !b->eof(); b->next()) {
        const int id = b->fieldByName(QStringLiteral("ID")).asInteger();
        EXPECT_TRUE(p->locate(QStringLiteral("BelegGruppeID;BelegID"), {4, id}));
        zeilen << QString::number(id) + u' ' + status(b->fieldByName(QStringLiteral("Status"))) +
                      u' ' + p->fieldByName(QStringLiteral("BelegStatus")).asString();
    }
    return zeilen;
}

}  // namespace vx::test
