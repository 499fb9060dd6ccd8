#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <array>

namespace vx::worktime {

// The terminal's settings file in the program folder, section "Velmarix".
QString ZeitEinstellungenDatei();
QString ZeitEinstellungenAbschnitt();

// The class of a weekday: 1 Monday to Thursday, 2 Friday, 3 Saturday, 4 Sunday. Holidays take
// their weekday's class.
int ZeitKlasse(const QDate& tag);

// What the clock screen uses of one day: minutes of the day, -1 for none.
struct ZeitTagesWerte {
    std::array<int, 3> AnzeigeVon{-1, -1, -1}, AnzeigeBis{-1, -1, -1};
    qint16 ExitMinuten = -1;
    bool ShutDownHeute = false;
    qint16 DPDMinuten = -1;
    QString DPDFaxNummer;
};
// The values of class `klasse` as the file holds them; without a fax number no fax is due.
ZeitTagesWerte ZeitTagesWerteLaden(const QString& datei, int klasse);

// The key filter of the time edits: ",", "." and ";" become ":", digits and ":" pass; every
// other character is dropped (a null character).
QChar ZeitTaste(QChar c);
// Minutes of the day as "h:mm", empty for none (negative).
QString MinutesOrEmptyText(int minutes);

}  // namespace vx::worktime
