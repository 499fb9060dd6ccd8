/*
 * Turns changed client settings into follow-up jobs on the client's records. leseFolgewerte takes
 * a snapshot of the four settings, folgen compares the one from before the save with the one from
 * after it, folgeAuftrag supplies job code and texts for each entry, and fuehreFolgenAus asks the
 * user and runs the jobs through starteFolgearbeit. Both snapshots are needed, because folgen
 * reacts to differences and not to the values themselves. A declined question or a job without a
 * result does not keep the later entries from being offered.
 */
#include "shell/einstellungen/Folgearbeiten.h"

#include "core/jobs/RunJob.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::shell {

namespace {

bool flag(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asBoolean();
}

QString quoted(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

}  // namespace

Folgewerte leseFolgewerte(db::Table& mandanten) {
    Folgewerte w;
    w.doppeltIndexHausNr = flag(mandanten, "DoppeltIndexHausNr");
    w.gutschriftOhneSkonto = flag(mandanten, "GutschriftOhneSkonto");
    w.multiBank = flag(mandanten, "MultiBank");
    w.rechnungsKopie = flag(mandanten, "RechnungsKopie");
    return w;
}

// The order of the checks is the order in which the user is asked. With a client that has its own
// addresses, records in the table, and both doppeltIndexHausNr and multiBank switched on, the list
// is DoppeltIndex, BankInListe.
std::vector<Folge> folgen(const FolgeLage& lage) {
    std::vector<Folge> liste;
    const bool eigene = (lage.eigeneDatenbank || lage.eigeneAdressen);
    const bool adressFolgen = eigene && lage.adressenVorhanden;
    if (adressFolgen && lage.vorher.doppeltIndexHausNr != lage.nachher.doppeltIndexHausNr)
        liste.push_back(Folge::DoppeltIndex);
    if (adressFolgen && lage.vorher.rechnungsKopie != lage.nachher.rechnungsKopie)
        liste.push_back(Folge::Rechnungskopie);
    // Credit notes do not depend on the addresses, so this follow-up is offered to a client that
    // shares them too.
    if (lage.vorher.gutschriftOhneSkonto != lage.nachher.gutschriftOhneSkonto)
        liste.push_back(Folge::Gutschriften);
    // The new value picks the direction of the copy. Unlike the two address checks above, this one
    // does not ask whether the address table holds records.
    if (eigene && lage.vorher.multiBank != lage.nachher.multiBank)
        liste.push_back(lage.nachher.multiBank ? Folge::BankInListe : Folge::BankInAdresse);
    return liste;
}

// The job codes do not follow the order of the enum (Gutschriften is 31, Rechnungskopie 34), so a
// code cannot be computed from the enum value.
FolgeAuftrag folgeAuftrag(Folge folge) {
    switch (folge) {
        case Folge::DoppeltIndex:
            return {30,
                    QStringLiteral("Sie haben die Zusammenstellung des Indexes für die Erkennung "
                                   "doppelter Adressen geändert!\nSollen alle Adressen geprüft "
                                   "werden?"),
                    QStringLiteral("%d Adressen prüfen"), QStringLiteral(" Adressen geändert!")};
        case Folge::Rechnungskopie:
            return {34, QString(), QStringLiteral("%d Adressen prüfen"),
                    QStringLiteral(" Adressen geändert!")};
        case Folge::Gutschriften:
            return {31,
                    QStringLiteral("Sie haben die Buchung der Gutschriften mit Skonto geändert!\n"
                                   "Sollen alle noch nicht verbuchten Gutschriften neu gebucht "
                                   "werden?"),
                    QStringLiteral("Gutschriften anpassen"),
                    QStringLiteral(" Gutschriften neu gebucht!")};
        case Folge::BankInListe:
            return {32,
                    QStringLiteral("Sie haben auf ") +
                        quoted(QStringLiteral("Mehrere Bankverbindungen pro Adresse")) +
                        QStringLiteral(" umgeschaltet!\nSollen alle im Adress-Satz gespeicherten "
                                       "Bankverbindungen in die Liste übertragen werden?\n"),
                    QStringLiteral("Bankverbindungen übertragen"),
                    QStringLiteral(" Bankverbindungen übertragen!")};
        case Folge::BankInAdresse:
            return {33,
                    QStringLiteral("Sie haben auf ") +
                        quoted(QStringLiteral("Eine Bankverbindungen pro Adresse")) +
                        QStringLiteral(" umgeschaltet!\nSoll die jeweils erste Bankverbndung aus "
                                       "der Liste in die Adresse übertragen werden?\n"),
                    QStringLiteral("Bankverbindungen übertragen"),
                    QStringLiteral(" Bankverbindungen übertragen!")};
    }
    // Reached only by a value outside the enum; the result then has job code 0 and empty texts.
    return {};
}

QString nichtVerfuegbarText(const QString& headline) {
    return QStringLiteral("Die Folgearbeit \"") + headline +
           QStringLiteral("\" ist in diesem Programm nicht verfügbar!");
}

std::optional<int> starteFolgearbeit(batch::BatchRunner& runner, int aktion,
                                     const QString& headline, int maximum, int variante) {
    batch::JobStart start;
    start.aktion = aktion;
    start.headline = headline;
    start.maximum = maximum;
    start.variante = variante;
    // The text travels with the start data, so the headline in it is the one passed in, with the
    // address count already filled in by fuehreFolgenAus.
    start.nichtVerfuegbar = nichtVerfuegbarText(headline);
    const auto ergebnis = batch::runJob(runner, start);
    // A job that stopped early is treated like one that never ran: its partial count is dropped
    // and the caller shows no message.
    if (!ergebnis || !ergebnis->vollstaendig)
        return std::nullopt;
    return ergebnis->counter1;
}

void fuehreFolgenAus(const std::vector<Folge>& liste, FolgeUmgebung& u) {
    batch::BatchRunner& runner = u.runner ? *u.runner : batch::runner();
    // Tests whether there is a count, not whether it is above zero, so a complete job that changed
    // nothing still reports "0 Adressen geändert!". The texts in meldung begin with a blank
    // because the number is put directly in front.
    const auto melde = [](const FolgeAuftrag& a, std::optional<int> anzahl) {
        if (anzahl)
            ui::showInformation(QString::number(*anzahl) + a.meldung);
    };
    for (Folge folge : liste) {
        const FolgeAuftrag a = folgeAuftrag(folge);
        QString headline = a.headline;
        // With 250 addresses "%d Adressen prüfen" becomes "250 Adressen prüfen"; a headline
        // without the mark stays as it is.
        headline.replace(QStringLiteral("%d"), QString::number(u.adressAnzahl));
        const bool adressen = folge == Folge::DoppeltIndex || folge == Folge::Rechnungskopie;
        const int maximum = adressen ? u.adressAnzahl : 100;
        // Must be handled before the Yes/No question below, because frage is empty for this entry
        // and the user would get a question without text.
        if (folge == Folge::Rechnungskopie) {
            const RechnungskopieWahl wahl =
                u.rechnungskopieWaehlen ? u.rechnungskopieWaehlen() : RechnungskopieWahl::Keine;
            // The enum value itself is the job variant, 1 or 2, so renumbering RechnungskopieWahl
            // would change what the job is told to do. Zuruecknehmen starts no job at all.
            if (wahl == RechnungskopieWahl::HakenEntfernen ||
                wahl == RechnungskopieWahl::AuswahlUmkehren)
                melde(a, starteFolgearbeit(runner, a.aktion, headline, maximum, int(wahl)));
            else if (wahl == RechnungskopieWahl::Zuruecknehmen && u.rechnungskopieZuruecknehmen)
                u.rechnungskopieZuruecknehmen();
            continue;
        }
        if (!ui::askYesNo(a.frage))
            continue;
        // The table hook is called with true before the job and with false after it, also when the
        // job returns no count. The opposite direction, BankInListe, takes the common path at the
        // end of the loop without the hook.
        if (folge == Folge::BankInAdresse) {
            if (u.bankverbindungen)
                u.bankverbindungen(true);
            melde(a, starteFolgearbeit(runner, a.aktion, headline, maximum));
            if (u.bankverbindungen)
                u.bankverbindungen(false);
            continue;
        }
        melde(a, starteFolgearbeit(runner, a.aktion, headline, maximum));
    }
}

}  // namespace vx::shell
