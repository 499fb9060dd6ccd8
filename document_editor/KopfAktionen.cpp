/*
 * Carries out the header's commands on the current document: deleting, distribution count, passing
 * on a delivery date, posting zone, discount switch, clearing fields and the delivery-note export.
 * Each command checks the edit state, status or hooks it depends on before it changes anything.
 * Commands behind a control that shows a stored value return the value to display, so a refused
 * change can be put back on screen. Work on many positions goes through the second position cursor
 * when writing and through the visible one when exporting.
 */
#include "document_editor/KopfAktionen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "core/records/UtilityRoutines.h"
#include "core/settings/IniFile.h"
#include "core/tools/ErrorReport.h"
#include "document_editor/KnopfAuswahl.h"
#include "document_editor/Kontext.h"
#include "document_editor/Speichern.h"
#include "documents/BelegTexte.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringEncoder>
#include <exception>
#include <utility>

namespace vx::beleg {

namespace {

// Serves the position tables as well as the header, despite its name.
db::Field& kopfFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Cleared only before the document is booked.
bool nurUngebucht(const QString& name) {
    static const QStringList felder = {QStringLiteral("ZahlungsbedingungIDa"),
                                       QStringLiteral("WaehrungIDa"), QStringLiteral("SpracheIDa"),
                                       QStringLiteral("LandIDa")};
    return felder.contains(name);
}

// Switches a set of the module's switches off for a scope.
class Ohne {
public:
    // Each switch is remembered with its value and set to false; one that was already off
    // therefore stays off afterwards.
    explicit Ohne(std::initializer_list<bool*> schalter) {
        for (bool* s : schalter)
            alt_.emplace_back(s, std::exchange(*s, false));
    }
    // Runs on an exception too, so a failed operation can't leave the module's switches turned
    // off.
    ~Ohne() {
        for (auto& [s, wert] : alt_)
            *s = wert;
    }
    // A copy would write the old values back a second time, possibly over newer ones.
    Ohne(const Ohne&) = delete;
    Ohne& operator=(const Ohne&) = delete;

private:
    std::vector<std::pair<bool*, bool>> alt_;
};

}  // namespace

// Wraps a stretch of text in an upper-case and a lower-case mark. "abc def" with start 4, length 3
// and letter b becomes "abc {B}def{b}".
Markierung TextMarkieren(const QString& text, int start, int laenge, QChar buchstabe) {
    const QString auf = QLatin1Char('{') + buchstabe.toUpper() + QLatin1Char('}');
    const QString zu = QLatin1Char('{') + buchstabe.toLower() + QLatin1Char('}');
    QString neu = text;
    // The closing mark goes in first; inserting the opening one first would shift the end position
    // by three characters.
    neu.insert(start + laenge, zu);
    neu.insert(start, auf);
    // The returned selection covers both marks of three characters each, so the length 3 of the
    // example becomes 9.
    return {neu, start, laenge + 6};
}

// A missing path or unreadable file yields the defaults of the structure, and a missing column
// entry keeps its default too. Customer number 0 means that no address gets the special file name
// in the export.
LieferscheinExportEinstellung LieferscheinExportLesen(const QString& pfad) {
    LieferscheinExportEinstellung e;
    core::IniFile ini;
    if (pfad.isEmpty() || !ini.load(pfad))
        return e;
    const QString abschnitt = QStringLiteral("Belege");
    e.kunde = ini.readInt(abschnitt, QStringLiteral("LieferscheinExportAdresse"), 0);
    e.spalte2 = ini.readString(abschnitt, QStringLiteral("LieferscheinExportSpalte2"), e.spalte2);
    e.spalte5 = ini.readString(abschnitt, QStringLiteral("LieferscheinExportSpalte5"), e.spalte5);
    return e;
}

KopfAktionen::KopfAktionen(Kontext& kontext, Speichern& speichern)
    : k_(kontext), speichern_(speichern) {}

// Pending changes are saved first, so the status check sees the stored document. Only status 20
// may go, and the user has to confirm twice.
void KopfAktionen::ButtonDeleteClick() {
    if (!k_.auswahl.BenutzerAktion || !speichern_.BelegVorherSpeichern())
        return;
    db::Table& b = k_.TBelege;
    if (!b.isOpen() || b.isEmpty()) {
        ui::showError(QStringLiteral("Kein Beleg vorhanden!"));
        return;
    }
    if (kopfFeld(b, "Status").asInteger() != 20) {
        ui::showError(QStringLiteral("Nur Stornierte Belege können gelöscht werden!"));
        return;
    }
    if (!ui::askYesNo(QStringLiteral("Diesen Beleg wirklich löschen?"), ui::DialogResult::No) ||
        !ui::frageNochmal())
        return;
    // Read before the deletion, because afterwards the cursor no longer stands on this document.
    // Group 4 with number 120 is logged as "4-120".
    const QString schluessel =
        kopfFeld(b, "GruppeID").asString() + "-" + kopfFeld(b, "ID").asString();
    {
        Schalter& s = k_.schalter;
        // Price check and sum update stay off only for the deletion itself; the block ends before
        // the log entry is written.
        const Ohne ohne({&s.PreisPruefungAktiv, &s.SummenNachPost});
        // The cancel handler is taken out while the record is deleted. It must be put back on both
        // ways out, or later cancels would run without it.
        const db::TableAfterEvent nachAbbruch = std::exchange(b.afterCancel, nullptr);
        try {
            b.deleteRecord();
        } catch (...) {
            b.afterCancel = nachAbbruch;
            throw;
        }
        b.afterCancel = nachAbbruch;
    }
    // The log keeps who removed a document for good.
    core::ReportError(QStringLiteral("Belege"), schluessel, QStringLiteral("Vom Anwender gelöscht"),
                      true);
}

void KopfAktionen::ButtonVerteilerClick() {
    if (!k_.auswahl.BenutzerAktion || !verteiler || !speichern_.BelegVorherSpeichern())
        return;
    db::Table& b = k_.TBelege;
    if (!b.isOpen() || b.isEmpty())
        return;
    const std::optional<int> n =
        verteiler(kopfFeld(b, "GruppeID").asInteger(), kopfFeld(b, "ID").asInteger());
    // A closed dialog or an unchanged count writes nothing, so the document is not put into edit
    // state needlessly.
    if (!n || *n == kopfFeld(b, "VerteilerAnzahl").asInteger())
        return;
    try {
        b.edit();
        kopfFeld(b, "VerteilerAnzahl").setValue(*n);
        b.post();
    } catch (...) {
        // A failed post can leave the record in edit state. It is cancelled before the error goes
        // on to the caller.
        if (documents::bearbeitet(b))
            b.cancel();
        throw;
    }
}

// Refused while the header is being edited. The selection may come from a hook; without one the
// button dialog is asked.
void KopfAktionen::LieferterminMenue() {
    if (documents::bearbeitet(k_.TBelege)) {
        ui::showInformation(QStringLiteral("Speichern Sie zuerst den Beleg!"));
        return;
    }
    const QString titel = QStringLiteral("Liefertermin übertragen");
    const QStringList knoepfe = {QStringLiteral("&Alle"), QStringLiteral("&Nur ohne"),
                                 QStringLiteral("&Abbrechen")};
    const QStringList texte = {
        QStringLiteral("Vergibt allen Positionen dieses Beleges den Liefertermin dieser Position."),
        QStringLiteral("Überträgt den Liefertermin nur auf Positionen, die noch keinen "
                       "Liefertermin haben."),
        QStringLiteral("Ich habe es mir anders überlegt.")};
    const std::optional<int> wahl =
        auswahl ? auswahl(titel, knoepfe, texte) : KnopfAuswahl(titel, knoepfe, texte);
    // Index 0 means all positions, 1 only those without a date. The third button has index 2 and
    // counts as cancelling, like closing the box.
    if (!wahl || *wahl > 1)
        return;
    bool abgebrochen = false;
    const int n = LieferterminUebertragen(*wahl == 0, abgebrochen);
    QString text = QStringLiteral("Liefertermin auf ") + QLocale().toString(n) +
                   QStringLiteral(" Positionen übertragen.");
    if (abgebrochen)
        text += QStringLiteral("\nFunktion abgebrochen");
    ui::showInformation(text);
    // The dates were written through another cursor, so the visible positions must be read again
    // to show them.
    k_.TBelegPositionen.refresh();
}

// Copies the date of the current position to the others of the same document and returns how many
// were covered. `abgebrochen` reports an error that ended the run early.
int KopfAktionen::LieferterminUebertragen(bool alle, bool& abgebrochen) {
    db::Table& p = k_.TBelegPositionen;
    db::Table& link = *k_.dm().TBelegPosLink;
    // The source values are read once before the loop. The date may be null, in which case
    // choosing all positions clears their dates.
    const QVariant datum = kopfFeld(p, "FixDatum").value();
    const int gruppe = kopfFeld(p, "BelegGruppeID").asInteger();
    const int beleg = kopfFeld(p, "BelegID").asInteger();
    const int eigene = kopfFeld(p, "ID").asInteger();
    int n = 0;
    abgebrochen = false;
    const db::ViewGuard sicht(link);
    try {
        // Master link, filter and index are reset before the range is set, so that the loop sees
        // the positions of this document and isn't narrowed by an earlier view.
        link.setMasterSource(nullptr);
        link.setFilterRecord({});
        link.setFiltered(false);
        link.setIndexName(QString());
        link.setRange({gruppe, beleg}, {gruppe, beleg});
        for (link.first(); !link.eof(); link.next()) {
            // Rows with an `ID2` are left out, and so is the source position itself.
            if (!kopfFeld(link, "ID2").isNull() || kopfFeld(link, "ID").asInteger() == eigene)
                continue;
            db::Field& fix = kopfFeld(link, "FixDatum");
            if (!alle && !fix.isNull())
                continue;
            // Equal dates are not written again but still count. With four other positions, one of
            // which already has the date, three are posted and the result is 4.
            if (fix.value() != datum) {
                link.edit();
                if (datum.isNull())
                    kopfFeld(link, "FixDatum").clear();
                else
                    kopfFeld(link, "FixDatum").setValue(datum);
                link.post();
            }
            ++n;
        }
    } catch (const std::exception& e) {
        // Only the row in progress is cancelled. Rows posted before it keep their new date, and
        // the returned number includes them.
        if (documents::bearbeitet(link))
            link.cancel();
        core::ReportError(QStringLiteral("LieferterminÜbertragen"), QStringLiteral("Belege"),
                          QString::fromUtf8(e.what()));
        abgebrochen = true;
    }
    return n;
}

// Returns the index the box should show: the new one if stored, otherwise the old one.
int KopfAktionen::ComboBoxFibuChange(int index) {
    db::Table& b = k_.TBelege;
    db::Field& zone = kopfFeld(b, "FiBuZone");
    const auto gespeichert = [&zone] {
        // An empty zone or one outside 0 to 2 has no entry in the box and gives -1; a stored 5
        // shows as no selection.
        const int z = zone.isNull() ? -1 : zone.asInteger();
        return z >= 0 && z <= 2 ? z : -1;
    };
    if (!documents::bearbeitet(b))
        return gespeichert();
    // Status 17 locks the zone even while the document is edited.
    if (kopfFeld(b, "Status").asInteger() == 17) {
        const QChar q = QLatin1Char('"');
        ui::showError(QStringLiteral("Der Beleg hat den Status ") + q + "Fibu" + q +
                      ".\nDie Fibu-Zone kann nicht geändert werden!");
        return gespeichert();
    }
    zone.setValue(index);
    return index;
}

// Returns the state the check box should show. A click that matches the stored value ends early,
// which avoids a needless recalculation.
bool KopfAktionen::CheckBoxVorSummenSkontoClick(bool an) {
    db::Table& b = k_.TBelege;
    db::Field& skonto = kopfFeld(b, "VorSummenSkonto");
    if (!documents::bearbeitet(b) || an == skonto.asBoolean())
        return skonto.asBoolean();
    // The limit includes 8: status 7 may still change the switch, 8 may not.
    if (kopfFeld(b, "Status").asInteger() >= 8) {
        ui::showError(
            QStringLiteral("Der Beleg wurde bereits gebucht,\nSie müssen ihn stornieren, bevor "
                           "Sie dieses Feld ändern können!"));
        return skonto.asBoolean();
    }
    // The field is set before the sums are calculated; without positions there is nothing to
    // recalculate.
    skonto.setValue(an);
    if (!k_.TBelegPositionen.isEmpty())
        k_.module().summen().KalkBelegSumme(false, false, true);
    k_.TBelegPositionen.refresh();
    return an;
}

void KopfAktionen::FeldLeeren(const QString& name) {
    db::Table& b = k_.TBelege;
    // Payment terms, currency, language and country also need a status below 8. At status 8 the
    // country stays, while a field outside that list can still be cleared during editing.
    const bool darf =
        documents::bearbeitet(b) && (!nurUngebucht(name) || kopfFeld(b, "Status").asInteger() < 8);
    db::Field& f = b.fieldByName(name);
    // The price scale is reset to 0 instead of null.
    if (name == u"PreisStaffel") {
        if (darf)
            f.setValue(0);
        return;
    }
    core::ClearFieldIf(f, darf);
}

// Writes the positions as a tab-separated file into the folder EXPORT below `programmOrdner`.
// Returns the full path, or an empty string after any refusal or error.
QString KopfAktionen::ButtonExportClick(const QString& programmOrdner) {
    db::Table& b = k_.TBelege;
    db::Table& p = k_.TBelegPositionen;
    if (!b.isOpen() || b.isEmpty()) {
        ui::showError(QStringLiteral("Kein Beleg zum Exportieren vorhanden!"));
        return {};
    }
    if (p.isEmpty()) {
        ui::showError(QStringLiteral("Dieser Beleg hat keine Positionen!"));
        return {};
    }
    const LieferscheinExportEinstellung& e = exportEinstellung;
    // Only the configured customer gets a file named after the subject, which is why an empty
    // subject is refused for that customer alone.
    const bool kunde = e.kunde > 0 && kopfFeld(b, "AdresseID").asInteger() == e.kunde;
    if (kunde && kopfFeld(b, "Betreff").asString().trimmed().isEmpty()) {
        ui::showError(QStringLiteral("Geben Sie im Betreff den gewünschten Dateinamen ein!"));
        return {};
    }
    // An unset hook counts as no stock, so the export ends here without a message.
    if (!lagerVorhanden || !lagerVorhanden())
        return {};
    const QDir ordner(QDir(programmOrdner).filePath(QStringLiteral("EXPORT")));
    // Creates missing parent folders too and succeeds if the folder already exists.
    if (!ordner.mkpath(QStringLiteral("."))) {
        ui::showError(QStringLiteral("Der Ordner ") + ordner.path() +
                      QStringLiteral(" kann nicht angelegt werden!"));
        return {};
    }
    // The sign of the group number is dropped for the name lookup: -4 and 4 give the same initial
    // letter.
    const int gruppe = std::abs(kopfFeld(b, "GruppeID").asInteger());
    // The subject is outside input: no separator or ".." may take the file out of the folder.
    const QString name =
        kunde ? core::cleanFileName(kopfFeld(b, "Betreff").asString())
              : documents::BelegGruppeName(gruppe).left(1) + kopfFeld(b, "ID").asString();
    // Both paths are normalised before they are compared. The added slash matters: without it a
    // neighbouring folder such as EXPORT2 would pass as lying inside EXPORT.
    const QString pfad = QDir::cleanPath(ordner.absoluteFilePath(name));
    const QString wurzel = QDir::cleanPath(ordner.absolutePath());
    if (name.isEmpty() || !pfad.startsWith(wurzel + QLatin1Char('/'))) {
        ui::showError(QStringLiteral("Geben Sie im Betreff den gewünschten Dateinamen ein!"));
        return {};
    }
    // Written under a temporary name and renamed when complete.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) {
        ui::showError(datei.errorString());
        return {};
    }
    QStringEncoder cp1252("windows-1252");
    const QString tab = QStringLiteral("\t");
    const auto zeile = [&](const QStringList& spalten) {
        datei.write(cp1252.encode(spalten.join(tab) + QStringLiteral("\r\n")));
    };
    zeile({QStringLiteral("Abladestelle"), e.spalte2, QStringLiteral("gelieferte Menge"),
           QStringLiteral("Lieferschein Nummer"), e.spalte5});
    {
        // The loop moves the cursor of the visible positions, so the guards sit in a block of
        // their own and are released before the file is completed and the message appears.
        const db::ViewGuard sicht(p);
        const db::ControlsGuard ruhig(p);
        for (p.first(); !p.eof(); p.next()) {
            const QString artikel = kopfFeld(p, "ArtikelIDa").asString();
            // The second column holds characters 6 to 16 of the article number:
            // "ABCDE12345678901XY" gives "12345678901". A number of five characters or fewer
            // leaves it empty. The first column stays blank.
            zeile({QString(), artikel.mid(5, 11),
                   QString::number(qRound64(kopfFeld(p, "Menge").asFloat())),
                   kopfFeld(b, "ID").asString(), artikel});
        }
    }
    // An earlier write error shows up here as well, since the lines above don't check theirs.
    // Until this succeeds, an older file of the same name remains untouched.
    if (!datei.commit()) {
        ui::showError(datei.errorString());
        return {};
    }
    const QChar q = QLatin1Char('"');
    ui::showInformation(QStringLiteral("Beleg nach ") + q + QDir::toNativeSeparators(pfad) + q +
                        QStringLiteral(" exportiert!"));
    return pfad;
}

}  // namespace vx::beleg
