/*
 * Gathers the settings for taking an article into a position from the global switches, the
 * settings file, the active client's values and the open client record, in that order. Where the
 * settings file or an open client record is absent, the struct's defaults stay.
 */
#include "document_editor/ArtikelEinstellungen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::beleg {

ArtikelEinstellungen ArtikelEinstellungen::ausProgramm(TDatenModul& dm) {
    const core::Switches& s = core::switches();
    ArtikelEinstellungen e;
    e.Sorvanta = s.EditionSorvanta;
    e.AufTypen = s.System.AufTypen;
    e.Rabatte = s.System.Rabatte;
    e.MultiLager = s.System.MultiLager;
    e.MultiLieferant = s.System.MultiLieferant;
    e.Sprachen = s.System.Sprachen;
    e.BlockText = s.System.BlockText;
    if (const TDatenModulIni* ini = DatenModulIni()) {
        e.ArtNeuNrSilent = ini->Belege.ArtNeuNrSilent;
        e.ArtikelReservierung = ini->Belege.ArtikelReservierung && !s.EditionSorvanta;
        e.ArtikelNrAendern = ini->Belege.ArtikelNrAendern;
    }
    const core::MandantEinstellungen& m = dm.Mandant;
    e.SucheEANCode = m.SucheEANCode;
    // The flag counts only together with format 3; set alongside another format it yields false.
    e.FibuKontenIndividuell = m.FibuFormat == 3 && m.FibuKontenIndividuell;
    e.NachKommaPreis = m.NachKommaPreis;
    e.NachKommaRabatt = m.NachKommaRabatt;
    e.NachKommaMenge = m.NachKommaMenge;
    // Read from the client record as it stands: both act at once when changed.
    if (db::Table* t = dm.TMandanten; t && t->isOpen() && !t->eof()) {
        // A missing or null field leaves the optional empty, so the user is asked each time; only
        // a stored true or false settles it.
        if (const db::Field* f = t->findField(QStringLiteral("RabattInPosition"));
            f && !f->isNull())
            e.RabattInPosition = f->asBoolean();
        if (const db::Field* f = t->findField(QStringLiteral("EKNettoVerwenden")))
            e.EKNettoVerwenden = f->asBoolean();
    }
    return e;
}

}  // namespace vx::beleg
