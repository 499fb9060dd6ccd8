/*
 * Carries out what the controls of an order page trigger: it colours and filters appointments,
 * switches the memo between the three order texts and hands button clicks to other subsystems
 * through the functions in `ports`. These are optional, so each is tested before it is called.
 * `bearbeiten_` decides whether a position may be changed, and the measurement and calculation
 * buttons can post the position before their subsystem opens.
 */
#include "document_editor/AuftragSeite.h"

#include "document_editor/Kontext.h"
#include "document_editor/PositionBearbeiten.h"
#include "documents/FeldZugriff.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

using documents::bearbeitet;
using documents::feld;

std::optional<TerminFarbe> TerminFarben(const QString& status, const QDate& datum,
                                        const QDate& heute, bool ausgewaehlt) {
    if (status != u"O")
        return std::nullopt;
    const QColor farbe = datum < heute    ? QColor(Qt::red)
                         : datum == heute ? (ausgewaehlt ? QColor(Qt::yellow) : QColor(Qt::blue))
                                          : (ausgewaehlt ? QColor(0, 255, 0) : QColor(0, 128, 0));
    // Selection swaps the roles: the state colour becomes the background and the text turns black.
    // Otherwise the invalid `QColor` names no background. With today at 10 May, an appointment of
    // 9 May is red text, or black on red when selected.
    if (ausgewaehlt)
        return TerminFarbe{QColor(Qt::black), farbe};
    return TerminFarbe{farbe, QColor()};
}

void RangeTermineShowToPosition(db::Table& termine, db::Table& position, bool termineGlobal,
                                int mandantId) {
    // The order of the values must match the index fields, with the client in front only for the
    // global view. The same key as both limits leaves just the rows that equal it in every key
    // field.
    QVariantList key{feld(position, "BelegGruppeID").value(), feld(position, "BelegID").value(),
                     feld(position, "Barcode").value()};
    if (termineGlobal)
        key.prepend(mandantId);
    termine.setRange(key, key);
}

QString AuftragSeite::GruppenTitel(int teil) {
    switch (teil) {
        case 2:
            return QStringLiteral(" Preisfindung ");
        case 3:
            return QStringLiteral(" Änderungen ");
        default:
            return QStringLiteral(" Produktionshinweis ");
    }
}

void AuftragSeite::LoadAuftragMemo() {
    if (memoZeigen)
        memoZeigen(ports.auftragText ? ports.auftragText(teil_) : QString());
}

bool AuftragSeite::AuftragTextZeigen(int teil, bool auftragsEdition) {
    if (!auftragsEdition || teil < 1 || teil > 3 || teil == teil_)
        return false;
    // Must run before `teil_` changes: the memo still holds the former part's text, which would
    // otherwise be saved under the new number.
    if (ports.memoSpeichern && memoText)
        ports.memoSpeichern(teil_, memoText());
    teil_ = teil;
    LoadAuftragMemo();
    return true;
}

void AuftragSeite::MemoAuftragKeyDown() {
    bearbeiten_.bearbeiten();
    if (bearbeiten_.darfAendern() && ports.auftragBearbeiten)
        ports.auftragBearbeiten();
}

void AuftragSeite::ButtonMasseClick() {
    db::Table& p = k_.TBelegPositionen;
    if (p.state() == db::State::Insert)
        p.post();
    if (!ports.adresseMasse)
        return;
    if (bearbeiten_.darfAendern() && ports.auftragBearbeiten)
        ports.auftragBearbeiten();
    ports.adresseMasse(feld(p, "BelegGruppeID").asInteger(), feld(p, "BelegID").asInteger(),
                       feld(p, "Barcode").asInteger());
}

void AuftragSeite::ButtonMaterialClick() {
    db::Table& p = k_.TBelegPositionen;
    if (!p.isOpen() || p.isEmpty() || p.state() == db::State::Insert || feld(p, "ID").isNull())
        return;
    if (ports.material && (!ports.materialDarfOeffnen || ports.materialDarfOeffnen()))
        ports.material();
}

void AuftragSeite::ButtonVorKalkClick(bool aufKalkAktiv, bool sorvanta, bool kalkulation,
                                      bool auftragsEdition) {
    db::Table& p = k_.TBelegPositionen;
    if (aufKalkAktiv || sorvanta) {
        // Posting stores the entries made so far before the calculation starts; `edit` then puts
        // the position back into edit state.
        if (bearbeitet(p)) {
            p.post();
            p.edit();
        }
        if (aufKalkAktiv) {
            if (ports.aufKalk)
                ports.aufKalk();
        } else if (ports.vorkalkulation) {
            ports.vorkalkulation();
        }
        return;
    }
    if (!kalkulation || !p.isOpen() || feld(p, "BelegID").isNull())
        return;
    if (p.state() == db::State::Insert)
        p.post();
    if (bearbeiten_.darfAendern())
        bearbeiten_.bearbeiten();
    if (auftragsEdition && ports.kalkulation)
        ports.kalkulation();
}

void AuftragSeite::ButtonProduktionsStufeClick() {
    const bool darf = bearbeiten_.darfAendern();
    ui::PickRequest r;
    r.takeMode = darf;
    const std::optional<QString> wahl =
        ui::catalogue().pick(QStringLiteral("ProduktionsStufeWaehlen"), r);
    // No choice and a text that is not a number both give 0, which the test below drops. Without
    // the right to change, the result is ignored.
    const int stufe = wahl ? wahl->toInt() : 0;
    if (darf && stufe >= 1 && bearbeiten_.bearbeiten())
        feld(k_.TBelegPositionen, "ProduktionsStufe").setValue(stufe);
}

void AuftragSeite::ButtonAuftragArtikelClick() {
    db::Table& p = k_.TBelegPositionen;
    if (ports.artikelAuftraege)
        ports.artikelAuftraege(feld(p, "BelegGruppeID").asInteger(),
                               feld(p, "ArtikelIDa").asString(), feld(p, "BelegID").asInteger());
}

void AuftragSeite::ButtonLieferdatumClick() {
    if (!ports.lieferterminKalender)
        return;
    if (ports.kalenderOffen && ports.kalenderOffen()) {
        ui::showError(QStringLiteral("Hier nicht möglich!"));
        return;
    }
    ports.lieferterminKalender();
}

void AuftragSeite::ButtonAuftragsTypClick() {
    if (!ports.auftragsTypen)
        return;
    db::Table& b = k_.TBelege;
    const std::optional<QString> typ = ports.auftragsTypen(bearbeitet(b));
    // The state is tested again because the header may have left editing while the choice was
    // open.
    if (typ && !typ->isEmpty() && bearbeitet(b))
        feld(b, "AuftragsTypIDa").setValue(*typ);
}

}  // namespace vx::beleg
