/*
 * Loads the numbered list of measure names and answers queries for single names. LadeMassNamen
 * stores one entry per line, empty ones included, so that MassName can use the measure number
 * minus one as the index.
 */
#include "production/orders/MassNamen.h"

#include "core/settings/SettingsHelpers.h"

#include <QFile>
#include <QStringDecoder>

namespace vx::production {

namespace {

constexpr int kErsteGruppe = 45;

}  // namespace

QString MassDateiText(const QByteArray& bytes) {
    // Text with umlauts in Windows-1252 is normally invalid as UTF-8, and the error flag then
    // leads to the second decoder; plain ASCII reads the same either way.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.decode(bytes);
}

QString MassNamenPfad() {
    return core::ProgramDir() + QStringLiteral("MASSE.PCK");
}

MassNamenGelesen LadeMassNamen(const QString& path, MassNamenListe& liste) {
    // Emptied before the file is opened, so a missing file does not leave old names behind.
    liste = MassNamenListe{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return MassNamenGelesen::NichtGefunden;
    QStringList zeilen = MassDateiText(file.readAll()).split(QLatin1Char('\n'));
    // The line end of the last line starts no line of its own.
    if (!zeilen.isEmpty() && zeilen.back().trimmed().isEmpty())
        zeilen.removeLast();
    int gruppe = 1, erwartet = 1;
    for (const QString& roh : zeilen) {
        const QString zeile = roh.trimmed();
        const qsizetype semikolon = zeile.indexOf(QLatin1Char(';'));
        bool zahl = false;
        // A line "3;A;B" has number 3 and entry "A;B"; a blank line between others has no number
        // and counts as a structure error.
        const int n = (semikolon < 0 ? zeile : zeile.left(semikolon)).trimmed().toInt(&zahl);
        if (!zahl || n != erwartet) {
            liste = MassNamenListe{};
            return MassNamenGelesen::Aufbaufehler;
        }
        const QString eintrag = semikolon < 0 ? QString() : zeile.mid(semikolon + 1);
        liste.namen << eintrag;
        if (!eintrag.isEmpty())
            (gruppe == 1 ? liste.anzahl1 : liste.anzahl2) = n;
        if (erwartet == kErsteGruppe) {
            erwartet = 1;
            gruppe = 2;
        } else {
            ++erwartet;
        }
    }
    return MassNamenGelesen::Ja;
}

QString MassName(const MassNamenListe& liste, const QString& mass, bool numerisch) {
    int n = 0;
    // "46" leads to index 45, the first entry of the second group; text that is no number gives 0
    // and so an empty name.
    if (!mass.isEmpty())
        n = numerisch ? mass.trimmed().toInt() : int(mass.at(0).unicode()) - 32;
    if (n <= 0 || n > liste.namen.size())
        return {};
    QString eintrag = liste.namen.at(n - 1);
    const qsizetype semikolon = eintrag.indexOf(QLatin1Char(';'));
    if (semikolon < 0)
        return eintrag;
    if (numerisch)
        return eintrag.replace(semikolon, 1, QStringLiteral(" - "));
    return eintrag.mid(semikolon + 1);
}

QString MassNummerText(int n) {
    return n >= 0 && n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

}  // namespace vx::production
