/*
 * Holds the help texts of the configuration dialog in one table keyed by control tag.
 * konfigHilfeText has buildTexts fill the table on its first call and afterwards only looks texts
 * up. While the table is being built, tags 101 to 110 take their group name from belegGruppeDativ,
 * so that function must not call konfigHilfeText, which would enter the initialisation of the same
 * static a second time.
 */
#include "shell/konfig/KonfigHilfe.h"

#include <QHash>

namespace vx::shell {

namespace {

// Tags 42, 52, 53 and 55 go through here. The two line breaks are part of the returned string, so
// a display has to keep them for the heading to stand apart.
QString sorvanta(const QString& text) {
    return QStringLiteral("Sorvanta\n\n") + text;
}

// The tags are sparse and start below zero, running from -3 to 121, which a hash takes without
// gaps or an offset. insert replaces the text of a tag that is already there, so reusing a number
// silently drops the older text. The literals contain umlauts, so the file must be saved in the
// encoding the compiler reads.
QHash<int, QString> buildTexts() {
    QHash<int, QString> t;
    t.insert(-3,
             QStringLiteral("Konfigurationsprogramm beenden, ohne die Änderungen zu speichern."));
    t.insert(-2, QStringLiteral("Änderungen Speichern und Konfigurationsprogramm beenden."));
    t.insert(-1, QStringLiteral("Schaltet alle Einstelloptionen frei."));
    // The compiler joins adjacent literals without adding anything, so the first part ends in its
    // own space; without it two words would run together.
    t.insert(1, QStringLiteral(
                    "Wählen Sie diesen Modus für die allgemeine Auftragsbearbeitung mit Adressen, "
                    "Artikeln, Belegen, Offenen Posten und Lager."));
    // Tag 2 only names the control. The mode number stored for this choice differs:
    // KonfigWerte::modusZumSchreiben gives 4 for it.
    t.insert(2, QStringLiteral(
                    "Sorvanta erweitert Velmarix um Funktionen für Siebdruckereien: Baugruppen, "
                    "Arbeitsvorgänge, Produktionsstufen, Produktionsverwaltung und "
                    "Produktions-Zeiterfassung."));
    // Kept in a variable because tags 14 and 91 show the same text; a change here reaches both.
    const QString inventar = QStringLiteral(
        "Verwaltung von Inventar und Werkzeugen mit Kennung, Nummer, Zustand, Standort und "
        "Wartungsterminen.");
    t.insert(11, QStringLiteral("Terminverwaltung mit Kalender, Erinnerungen und Aufgaben für "
                                "alle Mitarbeiter."));
    t.insert(12, QStringLiteral("Vorgänge (Ticketsystem): Anfragen und Aufträge von Kunden als "
                                "Vorgänge mit Status und Verlauf verfolgen."));
    t.insert(13, QStringLiteral("Verträge: wiederkehrende Belege, die zu ihren Terminen "
                                "automatisch erzeugt werden."));
    t.insert(14, inventar);
    t.insert(91, inventar);
    t.insert(15, QStringLiteral("Überweisungen und Lastschriften aus den Offenen Posten als "
                                "Datei für die Bank erzeugen."));
    t.insert(16, QStringLiteral("Knowledge-Base: Wissen zu Artikeln und Themen sammeln und "
                                "allen Mitarbeitern zugänglich machen."));
    t.insert(17, QStringLiteral("LOS-Artikel: Artikel in Chargen führen, deren Nummern bei Ein- "
                                "und Ausgang erfasst werden."));
    t.insert(18, QStringLiteral("Leistungen: erbrachte Leistungen je Adresse erfassen und "
                                "abrechnen. Mit Sorvanta sowie mit Artikel-Blocktexten oder "
                                "Auftrags-Typen ist dies nicht möglich."));
    t.insert(19, QStringLiteral("WebShop: Import von Bestellungen und Export von Artikeln "
                                "eines WebShops."));
    t.insert(20, QStringLiteral("Feld-Änderungsprotokoll: jede Änderung eines Feldes wird mit "
                                "altem Wert, Mitarbeiter und Zeit gespeichert. Anzeige mit "
                                "Strg+Umsch+F3."));
    t.insert(21, QStringLiteral("Extra-Felder: eigene Felder mit bis zu 120 Zeichen zu Adressen, "
                                "Artikeln und Belegen definieren."));
    t.insert(31, QStringLiteral("Paar-Anrede: Adressen können zwei Personen mit gemeinsamer "
                                "Anrede enthalten."));
    t.insert(32, QStringLiteral("Geburtstage von Kontakten und Mitarbeitern werden beim "
                                "Programmstart gemeldet."));
    t.insert(33, QStringLiteral("Debitoren-Konto-Pool: Debitorenkonten werden aus einem Pool "
                                "vorgegebener Nummern vergeben."));
    t.insert(34, QStringLiteral("Telefon-Index: alle Telefonnummern werden in einem Index "
                                "geführt, damit Anrufer schnell gefunden werden."));
    t.insert(35, QStringLiteral("Jede Adresse erhält immer eigene Stichwörter und Infos, auch "
                                "wenn sie mehreren Mandanten gehört."));
    t.insert(41, QStringLiteral("Einkaufsverbände: Artikel können über Einkaufsverbände mit "
                                "eigenen Konditionen bezogen werden."));
    t.insert(42, sorvanta(QStringLiteral("Artikel-Blocktexte: lange Texte zu Artikeln, die als "
                                         "Block in Belege übernommen werden.")));
    t.insert(43, QStringLiteral("Aufmaß: Mengen von Positionen werden aus Maßen berechnet."));
    t.insert(44, QStringLiteral("Sprachen: Artikeltexte in mehreren Sprachen für Belege an "
                                "ausländische Kunden."));
    t.insert(45, QStringLiteral("Rabatte: Rabattgruppen für Artikel und Adressen."));
    t.insert(46, QStringLiteral("Lagerorte verwalten: Bestände werden je Lagerort geführt."));
    t.insert(47, QStringLiteral("Multi-Lagerverwaltung: mehrere Lager mit eigenen Beständen und "
                                "Umbuchungen."));
    t.insert(48, QStringLiteral("Multi-Lieferantenverwaltung: ein Artikel kann von mehreren "
                                "Lieferanten mit eigenen Preisen bezogen werden."));
    t.insert(51, QStringLiteral("Auftrags-Typen: Aufträge werden nach Typen unterschieden und "
                                "ausgewertet."));
    t.insert(52, sorvanta(QStringLiteral("Arbeitsvorgänge: die Arbeitsschritte eines Auftrags "
                                         "werden geplant und verfolgt.")));
    t.insert(53, sorvanta(QStringLiteral("Produktionsstufen: der Fortschritt eines Auftrags wird "
                                         "in Stufen angezeigt.")));
    t.insert(54, QStringLiteral("Beleg-Verteiler: Belege werden automatisch an festgelegte "
                                "Empfänger verteilt."));
    t.insert(55, sorvanta(QStringLiteral("Produktionsverwaltung: Objekte der Produktion mit "
                                         "Status, Terminen und Kalkulation.")));
    // The number word counts the modules described under tags 57 and 58, so it has to change when
    // one is added or removed.
    t.insert(56, QStringLiteral("Velmarix verfügt derzeit über zwei Versandmodule."));
    t.insert(57, QStringLiteral("DPD-Selbstbucher: Paketdaten werden für die Software des "
                                "Paketdienstes bereitgestellt."));
    t.insert(58, QStringLiteral("UPS-Modul: Paketdaten werden mit der Versandsoftware des "
                                "Paketdienstes ausgetauscht."));
    t.insert(61, QStringLiteral("Produktions-Zeiterfassung: Arbeitszeiten werden auf Aufträge "
                                "und Kostenstellen gebucht."));
    t.insert(62, QStringLiteral("Zeit-Scan: Zeiten werden mit einem Barcode-Scanner erfasst."));
    t.insert(63, QStringLiteral("Zeiterfassung global: Zeiten werden mandantenübergreifend "
                                "erfasst."));
    t.insert(64, QStringLiteral("Arbeitszeiten An-/Abmelden: Mitarbeiter stempeln Beginn und "
                                "Ende ihrer Arbeitszeit."));
    t.insert(66, QStringLiteral("Erlaubt, die Artikelnummer einer Position auch in bereits "
                                "gespeicherten Belegen zu ändern."));
    t.insert(67, QStringLiteral("Der Mitarbeiter, der einen Beleg anlegt, wird als "
                                "Sachbearbeiter des Belegs eingetragen."));
    // The case without a directory is also the starting one, as konfigSchluessel gives
    // Fibu.ExportVerzeichnis an empty default.
    t.insert(69, QStringLiteral("Ist hier kein Verzeichnis angegeben, werden die Dateien in "
                                "einem Verzeichnis Namens Fibu unterhalb des "
                                "Datenverzeichnisses abgelegt."));
    // The seven is written out by hand and matches the seven Drucker.Name keys in
    // konfigSchluessel. Neither follows the other, so both have to be changed together.
    t.insert(71, QStringLiteral("Außer für PDF-Export und Fax kann jeder Mitarbeiter bis zu "
                                "sieben Druckqueues von Windows den einzelnen Druckern "
                                "zuweisen. Im Programmablauf werden die Drucker mit den hier "
                                "vergebenen Namen angesprochen."));
    t.insert(75, QStringLiteral("Alle Arbeitsplätze müssen dasselbe Netzwerkverzeichnis der "
                                "Datenbank verwenden, damit Sperren von Datensätzen überall "
                                "erkannt werden. Mit dieser Option wird es beim Programmstart "
                                "gesetzt."));
    // Five is likewise the count of the Artikel.Staffel keys in konfigSchluessel.
    t.insert(81, QStringLiteral("Bezeichnungen der bis zu fünf Staffelpreise eines Artikels, "
                                "z.B. Händler oder Großabnehmer."));
    t.insert(82, QStringLiteral("Auf einen nicht rabattfähigen Staffelpreis werden keine "
                                "Rabatte gewährt."));
    // The setting is a minimum: with 3 digits the number 4 is padded to 004, while 1234 would keep
    // its four digits. The 3 of the example is also the default of System.InventarNummer.
    t.insert(92, QStringLiteral("Jedes Inventarteil und Werkzeug erhält eine bis zu drei Stellen "
                                "lange Buchstabenkennung und eine Nummer. Legen Sie fest, "
                                "wieviele Stellen der Nummer minimal angezeigt werden.\n"
                                "Beispiel: Bei einer Einstellung von 3 Stellen wird der PC mit "
                                "der Nummer 4 als PC-004 angezeigt."));
    t.insert(93, QStringLiteral("Bezeichnungen der Werkzeugzustände. Der erste Zustand \"neu\" "
                                "ist fest vorgegeben."));
    t.insert(94, QStringLiteral("Für Werkzeuge in diesem Zustand werden Wartungen gemeldet."));
    // One sentence serves ten tags. The tag less 100 is the document group, so tag 104 asks for
    // group 4 and the text ends in "bei Rechnungen erfolgen soll." The word "bei" takes the
    // dative, so the plain plural name of a group would not fit here.
    for (int tag = 101; tag <= 110; ++tag)
        t.insert(tag, QStringLiteral("Beim Speichern von Belegen haben Sie in einem Dialog die "
                                     "Wahl, ob Sie den Beleg nur Speichern, Speichern && "
                                     "Drucken, Speichern && Buchen, oder alles auf einmal "
                                     "wollen. Wählen Sie, wie dieses Drucken bei ") +
                          belegGruppeDativ(tag - 100) + QStringLiteral(" erfolgen soll."));
    t.insert(111, QStringLiteral("Bei der Anlage und Übernahme eines Belegs werden die offenen "
                                 "und überfälligen Posten des Kunden angezeigt, damit seine "
                                 "Zahlungsmoral geprüft werden kann."));
    // Six matches the keys Termine.Farbe1 to Farbe6 in konfigSchluessel, just as the six sound
    // files of the next text match Melodie1 to Melodie6.
    t.insert(120, QStringLiteral("Bedeutung der sechs Farben, mit denen Termine im Kalender "
                                 "gekennzeichnet werden."));
    // The escapes at the end stand for a backslash followed by a closing quotation mark, so the
    // user reads "C:\" in quotes.
    t.insert(121, QStringLiteral("Die Erinnerungsmelodien sind die Dateien Velmarix1.wav bis "
                                 "Velmarix6.wav im Programmverzeichnis oder, für eigene Klänge "
                                 "eines Arbeitsplatzes, im Stammverzeichnis \"C:\\\"."));
    return t;
}

}  // namespace

// The names stand in group order, and buildTexts relies on it for tags 101 to 110: a name inserted
// in the middle would shift the help texts of the groups after it.
QString belegGruppeDativ(int gruppe) {
    // The empty string in front takes index 0, so a group number serves as the index without
    // subtracting 1.
    static const QStringList names = {QString(),
                                      QStringLiteral("Angeboten"),
                                      QStringLiteral("Aufträgen"),
                                      QStringLiteral("Lieferscheinen"),
                                      QStringLiteral("Rechnungen"),
                                      QStringLiteral("Gutschriften"),
                                      QStringLiteral("Preisanfragen"),
                                      QStringLiteral("Bestellungen"),
                                      QStringLiteral("Stornierungen"),
                                      QStringLiteral("Wareneingängen"),
                                      QStringLiteral("Schnell-Briefen")};
    // The range is tested before the index is used, because reading a QStringList outside its
    // bounds is an error; 0 and 11 both give an empty string. The upper limit has to grow with the
    // list.
    return gruppe >= 1 && gruppe <= 10 ? names[gruppe] : QString();
}

QString konfigHilfeText(int tag) {
    // Built once and kept until the program ends; C++ lets one thread do the building while others
    // wait for it.
    static const QHash<int, QString> texts = buildTexts();
    // value gives an empty string for a tag without an entry, such as 65, and adds nothing to the
    // table, so callers need not test the tag first.
    return texts.value(tag);
}

}  // namespace vx::shell
