/*
 * Writes the given values into the active client's record through a separate cursor, so that the
 * data module's own cursor neither moves nor goes into edit mode.
 */
#include "testsupport/client/ClientRecord.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeRuns.h"

#include <gtest/gtest.h>

namespace vx::test {

void setClientFields(TDatenModul& dm, FieldValues values) {
    const auto m = cursorOn(dm, *dm.TMandanten);
    ASSERT_TRUE(m->locate(QStringLiteral("ID"), {dm.Mandant.ID}));
    m->edit();
    for (const FieldValue& v : values)
        m->fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
    m->post();
}

}  // namespace vx::test
