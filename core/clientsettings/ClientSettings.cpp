/*
 * Turns the record the client table stands on into the settings the program works with: the public
 * Mandant, some process-wide values, and a MandantAnsicht that reaches the windows by signal. On
 * the way it adapts other tables as well, setting display formats, making keys required or
 * optional, and opening or closing the bank accounts. SetEinstellungen does this in one pass whose
 * order matters, because later steps use values set earlier and a main client's values replace the
 * client's own near the end. The helpers before it each settle one question and have a fixed
 * answer for an absent table or service.
 */
#include "core/clientsettings/ClientSettings.h"

#include "core/clientsettings/MandantAbleitungen.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Placement.h"

#include <exception>

namespace vx::core {

namespace {

// The list index is the action code, so the order must stay. Codes 4 to 6 hold their own number as
// text until SetEinstellungen puts the client's names there, which it does only with env.objekte.
const QStringList kAktionTexteStart = {
    QString(),
    QStringLiteral("Werkstatt"),
    QStringLiteral("Büro"),
    QStringLiteral("Extern"),
    QStringLiteral("4"),
    QStringLiteral("5"),
    QStringLiteral("6"),
    QStringLiteral("Sonstige"),
    QStringLiteral("Fertig"),
    QStringLiteral("erledigt"),
};

// Reads columns of the record the cursor stands on.
class Record {
public:
    // Keeps a reference and reads through it at each call, so the table must outlive the Record
    // and its cursor must not move between reads.
    explicit Record(vx::db::Table& t) : t_(t) {}
    QVariant value(const QString& name) const { return t_.fieldByName(name).value(); }
    QVariant value(const char* name) const { return value(QString::fromLatin1(name)); }
    bool flag(const char* name) const { return value(name).toBool(); }
    int number(const char* name) const { return value(name).toInt(); }
    QString text(const char* name) const { return value(name).toString(); }
    QDate date(const char* name) const {
        return t_.fieldByName(QString::fromLatin1(name)).asDate();
    }

private:
    vx::db::Table& t_;
};

qint64 nextNumber(ClientSettingsServices* services, Nummernkreis kreis, int mandantId) {
    // Without services the answer is -1, which setKeyRequired and the liabilities test both treat
    // as no number available.
    return services ? services->naechsteNummer(kreis, mandantId) : -1;
}

void setKeyRequired(vx::db::Table* table, qint64 next) {
    if (!table)
        return;
    // A next number below 1 means that none can be assigned, so the ID has to be entered: -1 or 0
    // makes the field required, 1 or 1000 makes it optional. Setting it both ways also undoes what
    // the previously loaded client left behind.
    if (vx::db::Field* id = table->findField(QStringLiteral("ID")))
        id->setRequired(next < 1);
}

}  // namespace

bool panelsColoured(vx::db::Table* benutzerLink, int mandantId) {
    if (!benutzerLink || !benutzerLink->isOpen())
        return false;
    const QVariantList row =
        benutzerLink->lookup(QStringLiteral("ID"), {toolsGlobals().CurrentUserID},
                             QStringLiteral("MandantFarbe;MandantID"));
    if (row.isEmpty())
        return false;
    // The row follows the column list, colour choice first. Example: with MandantFarbe 1 and
    // MandantID 3, client 5 is coloured and client 3 is not.
    switch (row[0].toInt()) {
        case 2:
            return true;
        case 1:
            return row[1].toInt() != mandantId;
        default:
            return false;
    }
}

namespace {

int currencyDecimals(vx::db::Table* waehrungen, const QString& key, int mandantId,
                     bool terminalModus) {
    // Terminal mode and a client without a currency take 2 decimals without a look at the table.
    if (terminalModus || key.isEmpty())
        return 2;
    // Both handlers only note the message, so a single report below serves them, and the load goes
    // on with 2 decimals instead of stopping over a currency.
    QString failure;
    try {
        if (!waehrungen)
            return 2;
        const QVariantList row =
            waehrungen->lookup(QStringLiteral("IDa"), {key}, QStringLiteral("NachkommaStellen"));
        return row.isEmpty() ? 2 : row[0].toInt();
    } catch (const vx::db::DbError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    ReportError(QStringLiteral("SetEinstellungen"), QString::number(mandantId),
                failure + QStringLiteral("|Fehler beim Laden der Mandantenwährung \"") + key +
                    QStringLiteral("\"!"));
    return 2;
}

}  // namespace

ClientSettingsEnvironment ClientSettingsEnvironment::current(bool terminalModus) {
    const Switches& s = switches();
    ClientSettingsEnvironment env;
    env.terminalModus = terminalModus;
    env.kontoPool = s.System.KontoPool;
    env.objekte = s.System.Objekte;
    env.geburtstag = s.System.Geburtstag;
    env.multiLieferant = s.System.MultiLieferant;
    env.editionAuftrag = s.EditionAuftrag;
    env.editionSorvanta = s.EditionSorvanta;
    // Without a settings module adresseDebKred keeps its default, false.
    if (TDatenModulIni* ini = DatenModulIni())
        env.adresseDebKred = ini->Belege.AdresseDebKred;
    return env;
}

QString rechnungsKopieText(bool rechnungsKopie) {
    // True stands for a customer who needs no copy, so the flag waives the copy and does not
    // request it.
    return rechnungsKopie ? QStringLiteral("benötigt keine Rechnungskopie")
                          : QStringLiteral("erhält Rechnungskopie");
}

QString rabattdruckText(int rabattdruck) {
    switch (rabattdruck) {
        case 0:
            return QStringLiteral("Rabattdruck (Vorgabe NEIN in Einstellungen)");
        case 1:
            return QStringLiteral("Rabattdruck (Vorgabe JA in Einstellungen)");
        // Covers not just 2 but any value besides 0 and 1.
        default:
            return QStringLiteral("Artikel-Rabatte von Pos.-Summe abziehen");
    }
}

// The start texts are copied into the object, so client names written to codes 4 to 6 leave the
// constant as it is.
ClientSettings::ClientSettings(QObject* parent) : QObject(parent), aktionTexte_(kAktionTexteStart) {
    // Lets einstellungenGeladen pass its argument through queued connections, for which Qt must
    // know the type at run time.
    qRegisterMetaType<vx::core::MandantAnsicht>();
}

ClientSettings::~ClientSettings() = default;

QString ClientSettings::AktionText(int code) const {
    // QStringList::at needs a valid index, hence the test: of the ten texts 9 gives "erledigt",
    // while -1 and 10 give an empty string.
    return code >= 0 && code < aktionTexte_.size() ? aktionTexte_.at(code) : QString();
}

bool ClientSettings::SetEinstellungen(const ClientSettingsTables& tables,
                                      const ClientSettingsEnvironment& env,
                                      ClientSettingsServices* services) {
    Q_ASSERT(tables.mandanten);
    const Record r(*tables.mandanten);
    // A reference, so assignments take effect in Mandant at once, while the view `a` is published
    // only at the end. If a display format throws, Mandant already has the values copied so far
    // and ansicht_ is still that of the load before.
    MandantEinstellungen& m = Mandant;
    MandantAnsicht a;
    a.terminalModus = env.terminalModus;
    a.farbe = m.Farbe;

    // Panel colour.
    a.mandantFarbe = panelsColoured(tables.benutzerLink, m.ID);

    // Birthday client.
    const bool eigeneAdressen = r.flag("EigeneAdressen");
    const bool eigeneArtikel = r.flag("EigeneArtikel");
    // With the switch off the member is not touched and keeps its earlier value, at first 0.
    if (env.geburtstag)
        geburtstagMandantID_ = eigeneAdressen ? m.ID : 0;

    // Copies.
    m.TermineKWSet = r.number("TermineKWSet");
    // Must be read before the currency decimals, which are looked up by this key.
    m.WaehrungIDa = r.text("WaehrungIDa");
    m.LandIDa = r.text("LandIDa");
    m.SpracheIDa = r.text("SpracheIDa");
    m.UmsatzsteuerSystem = r.number("UmsatzsteuerSystem");
    m.FibuFormat = fibuFormatOf(r.value("FiBuSchnittstelle"));
    // This option and the next count only with format 3, so FibuFormat has to be set first; with
    // any other format both are false whatever the record says.
    m.FibuVarialKontoInkl = m.FibuFormat == 3 && r.flag("FibuVarialKontoInkl");
    m.FibuKontenIndividuell = m.FibuFormat == 3 && r.flag("FibuKontenIndividuell");
    m.InventurDatum = r.date("InventurDatum");
    // Held for the whole process and not in Mandant, as is the placement setting further down.
    toolsGlobals().VornameInMatchCode = r.flag("VornameInMatchCode");
    m.DoppeltIndexHausNr = r.flag("DoppeltIndexHausNr");
    m.TermineLoeschen = r.flag("TermineLoeschen");
    m.AutoDebKredNr = r.flag("AutoDebKredNr");
    m.MultiBank = r.flag("MultiBank");
    vx::ui::setPlaceNearControl(r.flag("CenterForm"));
    m.Volumenpunkte = r.flag("Volumenpunkte");
    m.RechnungsKopie = r.flag("RechnungsKopie");
    m.Rabattdruck = rabattdruckOf(r.value("Rabattdruck"));
    m.SammelDebKto = env.kontoPool ? r.number("SammelDebKto") : 0;
    m.BelegBankZuweisen = r.number("BelegBankZuweisen");
    m.BelegKKZuweisen = r.number("BelegKKZuweisen");
    m.NachKommaPreis = r.number("NachKommaPreis");
    m.NachKommaMenge = r.number("NachKommaMenge");
    // Rounding of quantities has no column of its own and takes the one for quantity decimals.
    m.NachKommaMengeRunden = r.number("NachKommaMenge");
    m.NachKommaRabatt = r.number("NachKommaRabatt");

    // Currency decimals.
    m.NachKommaWaehrung =
        currencyDecimals(tables.waehrungen, m.WaehrungIDa, m.ID, env.terminalModus);

    // Display formats; their failures go to the caller.
    const FormatDecimals decimals{m.NachKommaWaehrung, m.NachKommaPreis, m.NachKommaMenge,
                                  m.NachKommaRabatt};
    const FormatConditions conditions{env.editionAuftrag, env.editionSorvanta, env.multiLieferant};
    const TableByObject none = [](const QString&) -> vx::db::Table* { return nullptr; };
    // applyDisplayFormats calls the lookup without testing it, so an unset one is replaced by a
    // lookup that finds no table, and every rule is then skipped.
    const TableByObject& formatTables = tables.formatTables ? tables.formatTables : none;
    applyDisplayFormats(formatGroupA(), decimals, conditions, formatTables);
    if (services) {
        services->setBelegWaehrungFormat();
        services->setOPWaehrungFormat();
    }
    applyDisplayFormats(formatGroupB(), decimals, conditions, formatTables);
    if (env.editionAuftrag && services)
        services->auftragSetDisplayFormats();

    // Address and contact editors.
    a.telefonKurzwahl = r.flag("TelefonKurzwahl");
    a.rechnungsKopie = m.RechnungsKopie;
    a.rabattdruck = m.Rabattdruck;

    // Volume points, article editor, accounting menus.
    a.volumenpunkte = m.Volumenpunkte;
    m.NeuePreiseAb = r.date("NeuePreiseAb");
    // Without a valid date the middle part stays empty and the words around it remain.
    a.neuePreiseAbText =
        QStringLiteral("gültig ab ") +
        (m.NeuePreiseAb.isValid() ? m.NeuePreiseAb.toString(QStringLiteral("dd.MM.yyyy"))
                                  : QString()) +
        QStringLiteral(" (Einstellungen)");
    a.fibuFormat = m.FibuFormat;
    a.fibuMenues = fibuMenuesSichtbar(m.FibuFormat);
    a.fibuKontenIndividuell = m.FibuKontenIndividuell;

    // Further values.
    m.KeineEinkaufspreise = r.flag("KeineEinkaufspreise");
    a.durchschnittEKSichtbar = !m.KeineEinkaufspreise;
    m.SucheEANCode = r.flag("SucheEANCode");
    m.NameUmstellen = !env.editionAuftrag && !env.editionSorvanta;
    m.BarcodeHeader = r.text("BarcodeHeader");
    m.BarcodeTerminator = r.text("BarcodeTerminator");
    // Scanning by header and terminator needs both; one of them alone leaves it off.
    m.BarcodeAktiv = !m.BarcodeHeader.isEmpty() && !m.BarcodeTerminator.isEmpty();
    m.BarcodeChar = barcodeCharOf(r.text("BarcodeChar"));
    m.BarcodeEndeZeichen = barcodeEndeZeichenOf(m.BarcodeTerminator);
    // Employee numbers are asked for the active client itself, unlike address numbers below, which
    // are asked for the client that owns the addresses.
    setKeyRequired(tables.benutzer, nextNumber(services, Nummernkreis::Benutzer, m.ID));
    m.PreisCode = preisCodeOf(r.text("PreisCode"));

    // Start positions of the lists.
    if (!env.terminalModus) {
        // The names must keep the order of listePositioniert and be at least as many as its
        // elements, since the loop runs over that array. The flag is negated: a list that jumps to
        // its last record is not positioned. Terminal mode keeps the array's initial values.
        const char* jump[] = {"AutoJumpLastAdressen", "AutoJumpLastArtikel", "AutoJumpLastBelege",
                              "AutoJumpLastOP"};
        for (size_t i = 0; i < a.listePositioniert.size(); ++i)
            a.listePositioniert[i] = !r.flag(jump[i]);
    }

    // Production places, accounting accounts.
    a.objekte = env.objekte;
    if (env.objekte) {
        for (int i = 4; i <= 6; ++i) {
            // Column number and action code are the same, so Objekte4 supplies the text of code 4.
            // The view gets the three names in the same order.
            const QString name = r.value(QStringLiteral("Objekte%1").arg(i)).toString();
            aktionTexte_[i] = name;
            a.objekteNamen << name;
        }
    }
    const int fiBuSchnittstelle = r.number("FiBuSchnittstelle");
    if (!env.terminalModus && services)
        services->setFibuKontenActive(fiBuSchnittstelle > 0);

    // Owning clients.
    MandantTeilungsDaten td;
    td.ID = m.ID;
    td.EigeneDatenbank = r.flag("EigeneDatenbank");
    td.EigeneAdressen = eigeneAdressen;
    td.EigeneArtikel = eigeneArtikel;
    td.HauptMandantID = r.value("HauptMandantID");
    // Has to come before the number ranges below, because these are asked for the owners found
    // here and not for the active client.
    const MandantTeilung teilung = mandantTeilung(td);
    m.AdressMandantID = teilung.AdressMandantID;
    setKeyRequired(tables.adressen, nextNumber(services, Nummernkreis::Adresse, m.AdressMandantID));
    m.DebitorStellen = nummerStellen(
        env.adresseDebKred, nextNumber(services, Nummernkreis::Debitor, m.AdressMandantID));
    m.KreditorStellen = nummerStellen(
        env.adresseDebKred, nextNumber(services, Nummernkreis::Kreditor, m.AdressMandantID));
    m.ArtikelMandantID = teilung.ArtikelMandantID;
    m.EigeneArtikelDaten = teilung.EigeneArtikelDaten;
    // The range is asked only when an accounting interface is set; without services the -1 makes
    // this false.
    m.FibuNummernkreis =
        fiBuSchnittstelle > 0 && nextNumber(services, Nummernkreis::Verbindlichkeit, m.ID) > 0;

    // Main client: its address and article settings hold for a client that shares them. Read
    // by key, so the cursor stays on the active client.
    bool ok = true;
    if (teilung.hauptMandantNoetig) {
        // The result is read by position, so the column list and the indexes 0 to 6 below must
        // change together.
        const QVariantList haupt = tables.mandanten->lookup(
            QStringLiteral("ID"), {td.HauptMandantID},
            QStringLiteral("VornameInMatchCode;DoppeltIndexHausNr;TermineLoeschen;AutoDebKredNr;"
                           "SammelDebKto;MultiBank;InventurDatum"));
        // The load is not broken off here: the client's own values copied above stay in force, the
        // bank table and the windows are still served, and only the return value tells of the
        // failure.
        if (haupt.isEmpty()) {
            MessageOnError(false, QStringLiteral("Schwerer Fehler!|Ungültiger Hauptmandant ") +
                                      td.HauptMandantID.toString() +
                                      QStringLiteral(".|Wichtige Einstellungen konnten nicht "
                                                     "vorgenommen werden.|Das Programm wird "
                                                     "beendet."));
            ok = false;
        } else {
            // Addresses and articles are shared independently. A client with its own articles but
            // shared addresses takes values 0 to 5 from the main client and keeps its own
            // InventurDatum.
            if (!eigeneAdressen) {
                toolsGlobals().VornameInMatchCode = haupt[0].toBool();
                m.DoppeltIndexHausNr = haupt[1].toBool();
                m.TermineLoeschen = haupt[2].toBool();
                m.AutoDebKredNr = haupt[3].toBool();
                m.SammelDebKto = env.kontoPool ? haupt[4].toInt() : 0;
                m.MultiBank = haupt[5].toBool();
            }
            if (!eigeneArtikel)
                m.InventurDatum = haupt[6].toDate();
        }
    }

    // Bank accounts.
    if (vx::db::Table* bank = tables.bankverbindungen) {
        // Decided only now, since MultiBank may just have been replaced by the main client's
        // value.
        if (m.MultiBank && !env.terminalModus)
            bank->open();
        else
            bank->close();
    }

    // Stored before the signal, so a slot that asks Ansicht() sees the new state.
    ansicht_ = a;
    Q_EMIT einstellungenGeladen(ansicht_);
    return ok;
}

}  // namespace vx::core
