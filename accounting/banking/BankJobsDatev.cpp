#include "accounting/banking/BankJobsDatev.h"

#include "accounting/banking/BankJobs.h"
#include "accounting/banking/OffenerBetrag.h"
#include "accounting/export/ExportCents.h"
#include "accounting/fibu/FibuSatz.h"
#include "accounting/fibu/FibuVorbereitung.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting::banking {

DatevOPZeilen DatevOPZeilenBauen(TDatenModul& dm, const EinzugLauf& e) {
    DatevOPZeilen z;
    const std::optional<fibu::FibuLauf> lauf = fibu::PrepareFibuExport(dm, false);
    if (!lauf || lauf->FibuFormat != 1)
        return z;
    z.aktiv = true;
    z.ordner = lauf->FibuVerzeichnis;
    z.extension = lauf->FibuExtension;
    const QChar art = e.auftrag.OPArt;
    const std::unique_ptr<db::Table> op = printforms::ownCursor(*dm.TOffenePosten);
    op->setIndexName(QStringLiteral("IDIdx"));
    op->setRange({QString(art)}, {QString(art)});
    const std::unique_ptr<db::Table> bank = printforms::ownCursor(*dm.TMandantBanken);
    bank->locate(QStringLiteral("MandantID;ID"), {dm.Mandant.ID, e.auftrag.firmenBank.ID});
    fibu::FibuSatzKontext k(dm, *lauf);
    k.posten = op.get();
    k.mandantBank = bank.get();
    fibu::FibuSatzBauer bauer(k);
    if (k.fibu.Header)
        z.zeilen << bauer.GetFibuKopfzeile();
    const bool einkauf = art == u'V';
    for (op->first(); !op->eof(); op->next()) {
        // The same items the bank file takes: marked, of the kind, with something left open.
        if (!ImEinzugMarkiert(*op, e.einzugArt) ||
            NochOffenAmSatz(*op, records::OPArt(art.toLatin1()), dm.Mandant.NachKommaWaehrung) <=
                0.0009)
            continue;
        const qint64 betrag = exports::toCents(op->fieldByName("AbbuchenBetrag").asFloat());
        const qint64 skonto = exports::toCents(op->fieldByName("AbbuchenBetragSkonto").asFloat());
        QString satz;
        k.FibuDateiLink.clear();
        k.BetragCent = qint32(betrag);
        if (!bauer.GetFibuSatz(satz, {4, u'X', -1, einkauf, false, false, 1})) {
            z.gebaut = false;
            return z;
        }
        z.zeilen << satz;
        if (skonto > 0) {
            k.BetragCent = qint32(skonto);
            const db::Field& mwst = op->fieldByName("MwStSatzID1");
            if (!bauer.GetFibuSatz(satz, {4, u'X', mwst.isNull() ? -1 : mwst.asInteger(), einkauf,
                                          false, false, 2})) {
                z.gebaut = false;
                return z;
            }
            z.zeilen << satz;
        }
        z.posten.push_back(op->fieldByName("ID").asInteger());
    }
    return z;
}

}  // namespace vx::accounting::banking
