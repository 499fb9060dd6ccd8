/*
 * Builds the numbered entries of the designer's tab-stop and variable choosers from a form record
 * and cuts a chosen entry back to its number or reference name. Names go from table fields into
 * fixed arrays, whose index carries the number, and from there into lists that leave out empty
 * names. The cutting functions rely on the exact character positions the list builders write, so
 * both sides must change together.
 */
#include "printforms/designer/DesignerChoices.h"

#include "platform/db/Table.h"

namespace vx::printforms::designer {

namespace {

QString text(db::Table& t, const QString& name) {
    return t.fieldByName(name).asString();
}

template <std::size_t N>
void fill(db::Table& t, std::array<QString, N>& out, const char* prefix, int first) {
    for (std::size_t i = 0; i < N; ++i)
        out[i] = text(t, QString::fromLatin1(prefix) + QString::number(first + int(i)));
}

// The number comes from the array position, so an empty name leaves a gap instead of shifting the
// ones behind it.
template <std::size_t N>
void add(QStringList& out, const std::array<QString, N>& names, char letter, int first) {
    for (std::size_t i = 0; i < N; ++i)
        if (!names[i].isEmpty())
            out << QString(QLatin1Char(letter)) + QLatin1Char('.') +
                       QString::number(first + int(i)) + QStringLiteral(" - ") + names[i];
}

}  // namespace

QStringList tabStopEintraege(const std::array<QString, 20>& tabTexts, int count) {
    QStringList out;
    for (int i = 1; i <= qMin(count, 20); ++i) {
        const QString& name = tabTexts[std::size_t(i - 1)];
        if (!name.isEmpty() && name != QString::number(i))
            out << QString::number(i) + QStringLiteral(" - ") + name;
    }
    return out;
}

QStringList tabStopNummern(int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QString::number(i);
    return out;
}

// "3 - Preis" gives "3 " and then "3"; "12 - Preis" gives "12".
QString tabStopNummer(const QString& entry) {
    return entry.left(2).remove(QLatin1Char(' '));
}

VariablenNamen variablenNamen(db::Table& form) {
    VariablenNamen n;
    fill(form, n.integer, "Integer", 0);
    fill(form, n.floats, "Float", 0);
    fill(form, n.strings, "String", 0);
    fill(form, n.dates, "Date", 0);
    fill(form, n.auswahl, "AuswahlFeld", 1);
    // TabText11 to TabText15 are also read by tabTexte() as tab stops 11 to 15; here they are
    // listed as m.1 to m.5.
    fill(form, n.manuell, "TabText", 11);
    return n;
}

QStringList variablenEintraege(const VariablenNamen& n) {
    QStringList out;
    add(out, n.integer, 'i', 0);
    add(out, n.floats, 'r', 0);
    add(out, n.strings, 's', 0);
    add(out, n.dates, 'd', 0);
    add(out, n.auswahl, 'a', 1);
    add(out, n.manuell, 'm', 1);
    return out;
}

// Drops characters 2 to 5, which fits one-digit numbers only; ten names counted from 0 end at 9.
QString variablenName(const QString& entry) {
    return QString(entry).remove(2, 4);
}

bool filterGesetzt(const DesignerFilter& f) {
    return f.aktiv < 2 || f.druckExport < 2 || f.typAn || f.tabelleAn || f.nurMandant;
}

std::array<QString, 20> tabTexte(db::Table& form) {
    std::array<QString, 20> out;
    fill(form, out, "TabText", 1);
    return out;
}

}  // namespace vx::printforms::designer
