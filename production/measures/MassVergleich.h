#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace vx::db {
class Table;
}

namespace vx::production {

// One shown standard measure: the size's value, or with the comparison the size's value minus
// the person's where the person has one; empty without a standard value.
struct MassGrWert {
    QVariant wert;
    QString format;
};
MassGrWert MassGrBerechnen(const QVariant& standard, const QVariant& person, bool vergleichen);

// The 45 standard measures of the size `groesse` in the size tables `masse`; empty when there
// is no such size, or when the tables are under an index other than the primary one.
QVariantList StandardMasse(db::Table& masse, const QString& groesse);

// Fills `MassGr1` … `MassGr<anzahl>` of the person's record from the size's measures (empty
// list: all empty).
void MassGrFuellen(db::Table& adresseMasse, const QVariantList& standard, int anzahl,
                   bool vergleichen);

}  // namespace vx::production
