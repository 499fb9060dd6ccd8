/*
 * Takes the document record a table stands on through a whole UPS shipment capture.
 * CaptureUPSVersand asks about earlier shipments, holds the terminal still, gathers the recipient
 * from several tables, hands the result to the dialog port and, once that reports an export,
 * appends a print job. That print job is what the next capture of the same document counts, so
 * writing and counting have to agree on the link values. Lookups in other tables use short-lived
 * cursors.
 */
#include "shipping/ups/UpsTerminalVersand.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QScopeGuard>
#include <cmath>
#include <memory>

namespace vx::shipping::ups {

namespace {

// The link and print-kind values that noteShipment writes and earlierShipments searches for; a
// changed one would hide the shipments already noted.
constexpr int kLinkBeleg = 30;
constexpr int kDruckArtVersand = 9;
constexpr int kReturnImportMs = 30'000;
const QString kLinkIDa = QStringLiteral("X");

// A cursor of its own on the table `like` shows, so that no window's record moves.
std::unique_ptr<db::Table> cursorOf(const db::Table* like) {
    // Null when the table is missing or closed; callers take that as having no data and carry on.
    if (!like || !like->isOpen())
        return nullptr;
    auto t = std::make_unique<db::Table>(like->database());
    t->setFolder(like->folder());
    t->setTableName(like->tableName());
    t->open();
    return t;
}

QString text(db::Table& t, const char* field) {
    return t.fieldByName(QLatin1String(field)).asString();
}

UpsAddressBlock blockOf(db::Table& t, const char* contactField) {
    UpsAddressBlock b;
    b.adresseId = t.fieldByName(QStringLiteral("AdresseID")).asInteger();
    b.ansprechpartnerId = t.fieldByName(QLatin1String(contactField)).asInteger();
    b.ansprechpartnerZeile = t.fieldByName(QStringLiteral("AnsprechpartnerZeile")).asInteger();
    b.zeile2 = text(t, "Zeile2");
    b.zeile3 = text(t, "Zeile3");
    b.zeile4 = text(t, "Zeile4");
    b.zeile5 = text(t, "Zeile5");
    b.zeile6 = text(t, "Zeile6");
    b.landIDa = text(t, "LandIDa");
    b.landText = text(t, "LandText");
    return b;
}

// The earlier shipments of the document: their count and the last one's moment.
std::pair<int, QDateTime> earlierShipments(TDatenModul& dm, int gruppe, int belegId) {
    const std::unique_ptr<db::Table> jobs = cursorOf(dm.TDruckJob);
    if (!jobs)
        return {0, {}};
    jobs->setIndexName(QStringLiteral("LinkIdx"));
    // The key must match value for value what noteShipment writes, down to the -1. Using it for
    // both ends narrows the range to this document's jobs.
    const QVariantList key{dm.Mandant.ID, kLinkBeleg, belegId, kLinkIDa, gruppe, -1};
    jobs->setRange(key, key);
    int count = 0;
    QDateTime last;
    // Other kinds of print jobs can share the link and are skipped. The last hit in index order
    // gives the moment; no dates are compared.
    for (jobs->first(); !jobs->eof(); jobs->next()) {
        if (jobs->fieldByName(QStringLiteral("DruckArt")).asInteger() != kDruckArtVersand)
            continue;
        ++count;
        last = QDateTime(jobs->fieldByName(QStringLiteral("Datum")).asDate(),
                         jobs->fieldByName(QStringLiteral("Zeit")).asTime());
    }
    return {count, last};
}

// Empty when the table is closed, the id is not above 0 or nothing is found, as value(0) of an
// empty list has no text. The caller relies on that to try its next source.
QString emailOf(const db::Table* like, int id) {
    const std::unique_ptr<db::Table> t = cursorOf(like);
    if (!t || id <= 0)
        return {};
    return t->lookup(QStringLiteral("ID"), {id}, QStringLiteral("EMail")).value(0).toString();
}

void noteShipment(TDatenModul& dm, int gruppe, int belegId) {
    const std::unique_ptr<db::Table> jobs = cursorOf(dm.TDruckJob);
    if (!jobs)
        return;
    const QDateTime now = core::Clock::now();
    jobs->append();
    const std::pair<const char*, QVariant> values[] = {
        {"MandantID", dm.Mandant.ID},
        {"LinkTable", kLinkBeleg},
        {"LinkID", belegId},
        {"LinkIDa", kLinkIDa},
        {"LinkGruppeID", gruppe},
        {"LinkBarcode", -1},
        {"BenutzerID", core::toolsGlobals().CurrentUserID},
        {"Datum", now.date()},
        {"Zeit", now.time()},
        {"DruckArt", kDruckArtVersand},
        {"FormularIDa", QStringLiteral("UPS")}};
    for (const auto& [field, value] : values)
        jobs->fieldByName(QLatin1String(field)).setValue(value);
    jobs->post();
}

}  // namespace

QString UpsEarlierShipmentsQuestion(int count, const QDateTime& last) {
    if (count < 1)
        return {};
    const QString moment = last.date().toString(QStringLiteral("dd.MM.yyyy")) +
                           QStringLiteral(" um ") + last.time().toString(QStringLiteral("h:mm")) +
                           QStringLiteral(" Uhr");
    const QString report =
        count == 1
            ? QString(QStringLiteral("am ") + moment + QStringLiteral(" ein Versand erfasst."))
            : QString(QString::number(count) +
                      QStringLiteral(" Mal ein Versand erfasst, zuletzt am ") + moment +
                      QStringLiteral("."));
    return QStringLiteral("Für diesen Beleg wurde bereits ") + report +
           QStringLiteral("\rWeiteren Versand erfassen?");
}

// Rounds up, but only from about a hundredth of a kilogram: 2.25 + 0.99 = 3.24 gives "3", while
// 2.005 + 0.99 = 2.995 stays at "2". A weight of 0 gives "0".
QString UpsDocumentWeight(double kg) {
    return QString::number(qint64(std::floor(kg + 0.99)));
}

// "  12345 Bad Ort" gives "12345" and "Bad Ort": later blanks stay in the town. A line with no
// blank after the leading ones comes back whole as the postcode, with an empty town.
std::pair<QString, QString> SplitZeile6(const QString& zeile6) {
    qsizetype i = 0;
    while (i < zeile6.size() && zeile6.at(i) == u' ')
        ++i;
    const QString rest = zeile6.mid(i);
    const qsizetype blank = rest.indexOf(u' ');
    if (blank < 0)
        return {rest, QString()};
    QString ort = rest.mid(blank);
    qsizetype j = 0;
    while (j < ort.size() && ort.at(j) == u' ')
        ++j;
    return {rest.left(blank), ort.mid(j)};
}

UpsShipment UpsRecipientOfBlock(const UpsAddressBlock& b, bool strasseVersand) {
    UpsShipment s;
    s.kundenNr = QString::number(b.adresseId);
    s.name = b.zeile2;
    QString* lines[] = {&s.adresse1, &s.adresse2, &s.adresse3};
    int next = 0;
    const QString* zeilen[] = {&b.zeile3, &b.zeile4, &b.zeile5};
    for (int n = 0; n < 3; ++n) {
        const QString& z = *zeilen[n];
        if (z.isEmpty())
            continue;
        if (b.ansprechpartnerZeile == n + 3)
            s.zHd = z;
        else
            *lines[next++] = z;
    }
    // The last filled address line is taken as the street. Of two lines, adresse2 moves to
    // adresse3 and adresse1 stays; a single line moves and leaves adresse1 empty. Three lines
    // already fill adresse3, so nothing moves.
    if (strasseVersand && s.adresse3.isEmpty()) {
        QString& last = s.adresse2.isEmpty() ? s.adresse1 : s.adresse2;
        s.adresse3 = last;
        last.clear();
    }
    std::tie(s.plz, s.stadt) = SplitZeile6(b.zeile6);
    return s;
}

bool CaptureUPSVersand(TDatenModul& dm, TerminalPort& terminal, db::Table& beleg) {
    const int gruppe = beleg.fieldByName(QStringLiteral("GruppeID")).asInteger();
    const int belegId = beleg.fieldByName(QStringLiteral("ID")).asInteger();
    const auto [count, last] = earlierShipments(dm, gruppe, belegId);
    if (count > 0) {
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Warning;
        r.text = UpsEarlierShipmentsQuestion(count, last);
        r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        if (ui::dialogs().message(r) != ui::DialogResult::Yes)
            return false;
    }
    // Saved before they are changed, so that the guard puts back the caller's values rather than
    // fixed ones.
    const bool timer = terminal.timerAktiv();
    const bool busy = terminal.busy();
    terminal.setTimerAktiv(false);
    terminal.setBusy(true);
    const auto restore = qScopeGuard([&] {
        terminal.setBusy(busy);
        terminal.setTimerAktiv(timer);
    });
    UpsVersandPorts& ports = upsVersandPorts();
    const TDatenModulIni* ini = DatenModulIni();
    if (!ports.versandErfassen || !ini)
        return false;
    UpsVersandVorgabe v;
    v.homeCountry = terminal.landISOCode(terminal.ownLandIDa());

    // The recipient: the document's address block, or its own delivery address's.
    UpsAddressBlock block = blockOf(beleg, "AnprechpartnerID");
    const int belegAdresse = block.adresseId, belegKontakt = block.ansprechpartnerId;
    if (const std::unique_ptr<db::Table> eigene = cursorOf(dm.TBelegAdressen);
        eigene && eigene->locate(QStringLiteral("BelegGruppeID;BelegID"), {gruppe, belegId})) {
        const UpsAddressBlock other = blockOf(*eigene, "AnprechpartnerID");
        // In group 3 only the address and contact ids are taken over and the document's own lines
        // stay; in other groups the whole block is replaced.
        if (gruppe == 3) {
            block.adresseId = other.adresseId;
            block.ansprechpartnerId = other.ansprechpartnerId;
        } else {
            block = other;
        }
    }
    if (!terminal.adressInfoPruefen(block.adresseId))
        return false;
    UpsShipment& s = v.shipment;
    s = UpsRecipientOfBlock(block, ini->Csv.StrasseVersand);
    s.eMail = emailOf(dm.TAnsprechpartner, block.ansprechpartnerId);
    // The e-mail is looked for in falling order: contact, address, then the document's own contact
    // and address. The last two are tried only when their id differs, since the same lookup would
    // come up empty again.
    if (s.eMail.isEmpty())
        s.eMail = emailOf(dm.TAdressen, block.adresseId);
    if (s.eMail.isEmpty() && belegKontakt != block.ansprechpartnerId)
        s.eMail = emailOf(dm.TAnsprechpartner, belegKontakt);
    if (s.eMail.isEmpty() && belegAdresse != block.adresseId)
        s.eMail = emailOf(dm.TAdressen, belegAdresse);
    // Domestic: no country text, or the client's own key. Phone number and goods description keep
    // their defaults, as they are loaded only for shipments abroad.
    if (block.landText.isEmpty() || block.landIDa == terminal.ownLandIDa()) {
        s.land = v.homeCountry;
    } else {
        s.land = block.landIDa.isEmpty() ? QString() : terminal.landISOCode(block.landIDa);
        const std::unique_ptr<db::Table> adressen = cursorOf(dm.TAdressen);
        // a[0] to a[3] follow the order of the field list, and fewer than four values mean no
        // record. The errors below only inform; the dialog still opens with what was found.
        const QVariantList a =
            adressen ? adressen->lookup(QStringLiteral("ID"), {block.adresseId},
                                        QStringLiteral("LandIDa;Telefon1;TelefonMobil;Name1"))
                     : QVariantList();
        const QString nummer = QString::number(block.adresseId);
        if (a.size() < 4) {
            ui::showError(QStringLiteral("Adresse Nr. ") + nummer +
                          QStringLiteral(" zum Laden der Länderkennung nicht gefunden!"));
        } else if (a[0].toString().isEmpty()) {
            ui::showError(QStringLiteral("Adresse Nr. ") + nummer +
                          QStringLiteral(" kat keine Länderkennung!"));
        } else {
            // The address record's country fills in only when the block gave no code, and Name1
            // only when the block had no contact line.
            if (s.land.isEmpty())
                s.land = terminal.landISOCode(a[0].toString());
            s.telefon = a[1].toString().isEmpty() ? a[2].toString() : a[1].toString();
            if (s.telefon.isEmpty())
                ui::showError(
                    QStringLiteral("Bei der Adresse ist keine Telefonnummer "
                                   "hinterlegt!\rDiese wird für Auslandssendungen "
                                   "benötigt!"));
            if (s.zHd.isEmpty())
                s.zHd = a[3].toString();
            s.ware = ini->Belege.UPSWarenAusland;
        }
    }
    // Positions in the combo boxes of TDlgVersandUPS: 3 selects Standard, 0 the plain parcel and 0
    // the sender as payer.
    s.service = 3;
    s.pakettyp = 0;
    s.kosten = 0;
    s.referenz1 = documents::BelegArtBuchstabe(gruppe) + QString::number(belegId);
    v.gewicht = UpsDocumentWeight(beleg.fieldByName(QStringLiteral("Gewicht")).asFloat());
    v.anzahl = QStringLiteral("1");
    // Without an export no print job is noted and no import is scheduled, so this attempt does not
    // count as a shipment later.
    if (!ports.versandErfassen(v))
        return false;
    noteShipment(dm, gruppe, belegId);
    terminal.startReturnImportCountdown(kReturnImportMs);
    return true;
}

}  // namespace vx::shipping::ups
