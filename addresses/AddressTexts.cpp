/*
 * Builds display texts from name and address fields: the two letter lines of a couple, a one-line
 * address and a name turned into reading order. The functions are independent and share no state;
 * adresseText alone reads the database, through the cursor it is given.
 */
#include "addresses/AddressTexts.h"

#include "core/tools/NameText.h"
#include "core/tools/TextTools.h"
#include "platform/db/Table.h"

#include <QStringList>
#include <algorithm>

namespace vx::addresses {

std::pair<QString, QString> NamenVerbinden(const QString& name1, const QString& name2) {
    const QString family = core::NameListPart1(name1);
    const QString given1 = core::NameListPart2(name1);
    const QString given2 = core::NameListPart2(name2);
    // The family names are compared without regard to case, and the spelling from name1 is the one
    // kept.
    if (!family.isEmpty() && !given1.isEmpty() && !given2.isEmpty() &&
        family.compare(core::NameListPart1(name2), Qt::CaseInsensitive) == 0)
        return {given1 + QStringLiteral(" und ") + given2 + u' ' + family, QString()};
    return {core::JoinNameList(name1) + QStringLiteral(" und"), name2};
}

QString adresseText(db::Table& adressen, int id, bool mitName2) {
    const QVariantList v =
        adressen.lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name1;Name2;Strasse;Plz;Ort"));
    if (v.isEmpty())
        return QStringLiteral("Adresse-Nr. ") + QString::number(id);
    const QString separator = QStringLiteral(",  ");
    QString out = v[0].toString();
    if (mitName2 && !v[1].toString().isEmpty())
        out += separator + v[1].toString();
    // Empty fields keep their separators, so an address without a street shows two in a row.
    out += separator + v[2].toString() + separator + v[3].toString() + u' ' + v[4].toString();
    return out;
}

QString Name1Umgestellt(const QString& name1) {
    QStringList parts = name1.split(QLatin1Char(','));
    for (QString& p : parts)
        p = core::TrimText(p);
    // "a,b,c,d" becomes "c b d a", where plain reversal would give "d c b a".
    if (parts.size() == 4)
        parts = {parts[2], parts[1], parts[3], parts[0]};
    else
        std::reverse(parts.begin(), parts.end());
    // Semicolons are replaced only after the split, so they do not act as part borders: "a;b,c"
    // becomes "c a,b".
    return parts.join(QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(','));
}

}  // namespace vx::addresses
