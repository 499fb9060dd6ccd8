/*
 * Fetches the standard measures of a size and writes them, or their difference to the person's
 * measures, into the person's record.
 */
#include "production/measures/MassVergleich.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::production {

namespace {
constexpr int kStandardMasse = 45;
}

// With the comparison, standard 92 and person 95 give -3. The format shows a plus sign above zero,
// a minus sign below and "=" for equal measures.
MassGrWert MassGrBerechnen(const QVariant& standard, const QVariant& person, bool vergleichen) {
    if (standard.isNull())
        return {};
    if (vergleichen && !person.isNull())
        return {standard.toInt() - person.toInt(), QStringLiteral("+#;-#;=")};
    return {standard.toInt(), QString()};
}

QVariantList StandardMasse(db::Table& masse, const QString& groesse) {
    if (groesse.isEmpty() || !masse.isOpen() || !masse.indexName().isEmpty())
        return {};
    QStringList felder;
    for (int i = 1; i <= kStandardMasse; ++i)
        felder << QStringLiteral("Mass") + QString::number(i);
    // The key field first: an empty answer and a size without any value look alike otherwise.
    const QVariantList werte = masse.lookup(QStringLiteral("IDa"), {groesse},
                                            QStringLiteral("IDa;") + felder.join(QLatin1Char(';')));
    if (werte.isEmpty() || werte.at(0).isNull())
        return {};
    // Drops the key field, so that entry 0 is measure 1.
    return werte.mid(1);
}

void MassGrFuellen(db::Table& adresseMasse, const QVariantList& standard, int anzahl,
                   bool vergleichen) {
    for (int i = 1; i <= anzahl; ++i) {
        db::Field* gr = adresseMasse.findField(QStringLiteral("MassGr") + QString::number(i));
        if (!gr)
            continue;
        const QVariant person =
            adresseMasse.fieldByName(QStringLiteral("Mass") + QString::number(i)).value();
        // Measures beyond the list count as null, which empties their field; an empty list thus
        // clears values left from an earlier size.
        const MassGrWert w = MassGrBerechnen(i <= standard.size() ? standard.at(i - 1) : QVariant(),
                                             person, vergleichen);
        gr->setDisplayFormat(w.format);
        gr->setValue(w.wert);
    }
}

}  // namespace vx::production
