/*
 * Builds the two lists of a field chooser: the tables, taken from the table descriptors, and the
 * fields of one table. The table number links them, since it leads the entry text and also selects
 * the computed entries added behind the stored fields. The results hold plain pointers to table
 * objects owned elsewhere, so they must not outlive those tables.
 */
#include "printforms/designaids/FieldChooser.h"

#include "core/datamodule/DatenModulFlags.h"
#include "core/datamodule/TDatenModul.h"
#include "core/schema/FieldNames.h"
#include "platform/db/Table.h"
#include "printforms/values/TableNumbers.h"

#include <algorithm>

namespace vx::printforms {

namespace {

// One computed entry; `table` is the table number it is listed under.
struct Computed {
    int table;
    const char* name;
    const char* type;
    int size;
};

// The fields the value layer computes beside the stored ones.
constexpr Computed kComputed[] = {
    {30, "ZeileANS", "String", 10},
    {30, "TBSKopf1", "Memo", 45},
    {30, "TBSKopf2", "Memo", 45},
    {30, "TBSFuss1", "Memo", 45},
    {30, "TBSFuss2", "Memo", 45},
    {30, "GLN", "String", 25},
    {30, "UebernommenAusDatum", "String", 10},
    {30, "KundenLieferantenNr", "String", 12},
    {30, "LieferantenKundenNr", "String", 12},
    {32, "GLN", "String", 25},
    {20, "EANCode", "String", 16},
};

}  // namespace

// Adds two blanks for each digit missing from three, so 5 gets four and 10 gets two. A blank sorts
// before a digit, which puts 5, 10 and 110 in that order; this holds up to three digits.
QString ChooserEntryText(int number, const QString& component) {
    const QString digits = QString::number(number);
    const int pad = digits.size() == 1 ? 4 : digits.size() == 2 ? 2 : 0;
    return QString(pad, u' ') + digits + QStringLiteral(" - ") + component;
}

std::vector<ChooserTable> ChooserTables(const TDatenModul& dm, const ModuleTables& modules) {
    std::vector<ChooserTable> list;
    for (const TableDescriptor& d : tableDescriptors()) {
        if (isEngineSlot(d))
            continue;
        const QString module = QString::fromLatin1(d.module);
        const QString component = QString::fromLatin1(d.component);
        db::Table* table = nullptr;
        // Tables of the central module are looked up in `dm`; those of other modules are listed
        // only if the caller supplied `modules` and it returns an object.
        if (module == u"TDatenModul") {
            table = dm.table(component);
            // Only a kind's main object carries its number; the further cursors are not listed.
            if (table && core::tableTag(dm, table) != -d.number)
                table = nullptr;
        } else if (modules) {
            table = modules(module, component);
        }
        if (table)
            list.push_back({d.number, ChooserEntryText(d.number, component), table});
    }
    // Compares the padded texts, not the numbers, so the order depends on ChooserEntryText.
    std::sort(list.begin(), list.end(),
              [](const ChooserTable& a, const ChooserTable& b) { return a.text < b.text; });
    return list;
}

std::vector<ChooserField> ChooserFields(const db::Table& table, int number, bool auftragEdition) {
    std::vector<ChooserField> list;
    const bool orders =
        auftragEdition && table.tableName().compare(u"Auftraege", Qt::CaseInsensitive) == 0;
    for (const db::Field* f : table.fields()) {
        const QString type =
            core::schema::FieldTypeName(core::schema::fieldTypeNumber(f->dataType()));
        // The three parts take the place of `Texte` and inherit its size and calculated flag; the
        // field itself is not listed.
        if (orders && f->fieldName() == u"Texte") {
            for (const char* part : {"ProduktionsHinweis", "PreisFindung", "Aenderung"})
                list.push_back({QString::fromLatin1(part), QStringLiteral("Memo"), f->size(),
                                f->isCalculated()});
            continue;
        }
        list.push_back({f->fieldName(), type, f->size(), f->isCalculated()});
    }
    // Chosen by the number passed in, not by the table object: 30 adds nine entries, 20 and 32 one
    // each, other numbers none.
    for (const Computed& c : kComputed)
        if (c.table == number)
            list.push_back(
                {QString::fromLatin1(c.name), QString::fromLatin1(c.type), c.size, true});
    return list;
}

}  // namespace vx::printforms
