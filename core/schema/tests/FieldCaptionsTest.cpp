#include "core/schema/FieldCaptions.h"
#include "platform/db/Field.h"

#include <gtest/gtest.h>

using vx::core::schema::fieldCaption;

// The caption of a table's own field goes before the one every table shares; a field the
// catalogue does not know has none.
TEST(FieldCaptions, TableFieldThenSharedThenNone) {
    const struct {
        const char* table;
        const char* field;
        const char* caption;
    } cases[] = {
        {"Adressen", "SpracheIDa", "Sprache"}, {"Artikel", "SpracheIDa", "Sprache"},
        {"Adressen", "ID", "Adress-Nr."},      {"Artikel", "IDa", "Nummer"},
        {"Adressen", "Name1", "Name-1"},       {"Artikel", "MwStSatzID", "USt-Satz"},
        {"Belege", "ID", "Belegnummer"},       {"Sprachen", "IDa", "Kennung"},
        {"Waehrungen", "ID", "Nummer"},        {"Belege", "Ausfuehrung", ""},
        {"Adressen", "Kennung1IDa", ""},       {"adressen", "SPRACHEIDA", "Sprache"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldCaption(QString::fromLatin1(c.table), QString::fromLatin1(c.field)),
                  QString::fromUtf8(c.caption))
            << c.table << "." << c.field;
}
