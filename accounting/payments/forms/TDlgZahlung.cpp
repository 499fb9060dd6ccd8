#include "accounting/payments/forms/TDlgZahlung.h"

#include "accounting/forms/EingabeHilfen.h"
#include "accounting/payments/EingabePruefungen.h"
#include "addresses/forms/TFormAdressen.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/FieldLink.h"
#include "printforms/OwnCursor.h"
#include "shell/lists/forms/EingabeListeFokus.h"
#include "shell/lists/forms/TFormEingabeListen.h"
#include "shell/lists/forms/TFormWaehrungen.h"
#include "shell/lists/forms/Waehlen.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace p = vx::accounting::payments;

namespace {

// The user's list of payment types.
constexpr int kZahlungsArten = 13;

vx::db::Field& zfeld(vx::db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

TDlgZahlung::TDlgZahlung(vx::db::DataSource& zahlungen, vx::db::DataSource* waehrungen,
                         vx::db::DataSource* zahlungsArten, vx::db::DataSource* mandantBanken,
                         QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgZahlung"), parent), zahlungen_(zahlungen) {
    setHelpCode(91400);
    setKeyPreview(true);
    const auto bound = [this](auto* control, const char* field, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        control->setDataSource(&zahlungen_);
        control->setDataField(QString::fromLatin1(field));
        return control;
    };
    const auto knopf = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    const auto liste = [&](vx::ui::DbLookupComboBox* c, vx::db::DataSource* source, const char* key,
                           const char* fields) {
        if (source)
            c->setListSource(source);
        c->setKeyField(QString::fromLatin1(key));
        c->setListFields(QString::fromLatin1(fields));
        c->installEventFilter(this);
        return c;
    };

    EditAdresse = bound(new vx::ui::DbEdit(this), "Adresse", "EditAdresse");
    EditAdresse->setReadOnly(true);
    EditAdresse->installEventFilter(this);
    LabelAdresse = new QLabel(QStringLiteral("Adresse"), this);
    LabelAdresse->setBuddy(EditAdresse);
    SpeedButtonAdresseID = knopf(QStringLiteral("..."), "SpeedButtonAdresseID");
    SpeedButtonAdresseID->setToolTip(QStringLiteral("Adresse auswählen"));
    EditDatum = new QLineEdit(this);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    EditDatum->installEventFilter(this);
    ComboBoxWaehrung =
        liste(bound(new vx::ui::DbLookupComboBox(this), "WaehrungIDa", "ComboBoxWaehrung"),
              waehrungen, "IDa", "IDa;Bezeichnung");
    ComboBoxWaehrung->setDropDownRows(15);
    ComboBoxWaehrung->setFocusPolicy(Qt::ClickFocus);
    ButtonWaehrungen = knopf(QStringLiteral("Währung"), "ButtonWaehrungen");
    EditBetrag = bound(new vx::ui::DbEdit(this), "Betrag", "EditBetrag");
    LabelWaehrung = new QLabel(this);
    EditBetragFrei = bound(new vx::ui::DbEdit(this), "BetragFrei", "EditBetragFrei");
    LabelBetragFrei = new QLabel(QStringLiteral("noch verfügbar"), this);
    LabelBetragFrei->setBuddy(EditBetragFrei);
    LabelWaehrungFrei = new QLabel(this);
    ComboBoxZahlungsArt =
        liste(bound(new vx::ui::DbLookupComboBox(this), "ZahlungsArtIDa", "ComboBoxZahlungsArt"),
              zahlungsArten, "IDa", "IDa;Bezeichnung");
    vx::shell::EingabeListeBeimFokus(ComboBoxZahlungsArt, kZahlungsArten);
    SpeedButtonZahlArt = knopf(QStringLiteral("Zahlungs-Art"), "SpeedButtonZahlArt");
    ComboBoxMandantBank =
        liste(bound(new vx::ui::DbLookupComboBox(this), "KontoID", "ComboBoxMandantBank"),
              mandantBanken, "ID", "ID;Bank;KontoNr");
    ButtonKonto = knopf(QStringLiteral("Fibu-Konto"), "ButtonKonto");
    EditBemerkung = bound(new vx::ui::DbEdit(this), "Bemerkung", "EditBemerkung");
    // The buttons name their boxes for screen readers.
    ComboBoxWaehrung->setAccessibleName(QStringLiteral("Währung"));
    ComboBoxZahlungsArt->setAccessibleName(QStringLiteral("Zahlungs-Art"));
    ComboBoxMandantBank->setAccessibleName(QStringLiteral("Fibu-Konto"));
    EditDatum->setAccessibleName(QStringLiteral("Datum"));
    EditBetrag->setAccessibleName(QStringLiteral("Betrag"));
    EditBemerkung->setAccessibleName(QStringLiteral("Bemerkung"));

    ButtonSpeichern = knopf(QStringLiteral("Speichern"), "ButtonSpeichern");
    ButtonSpeichern->setToolTip(QStringLiteral("Zahlungseingang speichern [F2]"));
    ButtonSpeichern->setDefault(true);
    ButtonAbbrechen = knopf(QStringLiteral("Abbrechen"), "ButtonAbbrechen");
    ButtonAbbrechen->setToolTip(QStringLiteral("Eingabe abbrechen [Esc]"));
    ButtonDelete = knopf(QStringLiteral("&Löschen"), "ButtonDelete");
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                           [this] { ButtonSpeichernClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { ButtonAbbrechenClick(); });
    vx::ui::connectGuarded(ButtonDelete, &QPushButton::clicked, this,
                           [this] { ButtonDeleteClick(); });
    vx::ui::connectGuarded(SpeedButtonAdresseID, &QPushButton::clicked, this,
                           [this] { SpeedButtonAdresseIDClick(); });
    for (QPushButton* b : {ButtonWaehrungen, SpeedButtonZahlArt, ButtonKonto})
        vx::ui::connectGuarded(b, &QPushButton::clicked, this, [this, b] { waehlen(b); });
    connect(EditDatum, &QLineEdit::editingFinished, this, [this] { EditDatumExit(); });

    auto* grid = new QGridLayout;
    int row = 0;
    const auto zeile = [&](QWidget* label, QWidget* feld, QWidget* rechts = nullptr) {
        grid->addWidget(label, row, 0);
        grid->addWidget(feld, row, 1);
        if (rechts)
            grid->addWidget(rechts, row, 2);
        ++row;
    };
    zeile(LabelAdresse, EditAdresse, SpeedButtonAdresseID);
    zeile(new QLabel(QStringLiteral("Datum"), this), EditDatum);
    zeile(ButtonWaehrungen, ComboBoxWaehrung);
    zeile(new QLabel(QStringLiteral("Betrag"), this), EditBetrag, LabelWaehrung);
    zeile(LabelBetragFrei, EditBetragFrei, LabelWaehrungFrei);
    zeile(SpeedButtonZahlArt, ComboBoxZahlungsArt);
    zeile(ButtonKonto, ComboBoxMandantBank,
          new QLabel(QStringLiteral("(Bankverbindungen des Mandanten)"), this));
    zeile(new QLabel(QStringLiteral("Bemerkung"), this), EditBemerkung,
          new QLabel(QStringLiteral("(z.B. Kontoauszugsnummer)"), this));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ButtonDelete);
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonSpeichern);
    knoepfe->addWidget(ButtonAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(knoepfe);
    resize(520, 300);
}

vx::db::Table* TDlgZahlung::zahlung() const {
    return zahlungen_.dataSet();
}

bool TDlgZahlung::speichert(const vx::db::Table& zahlung) const {
    return isVisible() && zahlung.isOpen() && zahlungen_.dataSet() == &zahlung;
}

bool TDlgZahlung::bearbeitet() const {
    vx::db::Table* t = zahlung();
    return t && (t->state() == vx::db::State::Edit || t->state() == vx::db::State::Insert);
}

void TDlgZahlung::datumZeigen() {
    vx::db::Table* t = zahlung();
    EditDatum->setText(t ? zfeld(*t, "Datum").asDate().toString(QStringLiteral("dd.MM.yyyy"))
                         : QString());
}

void TDlgZahlung::formShow() {
    vx::db::Table* t = zahlung();
    vx::ui::colorEditControls(this, bearbeitet());
    // A batch from one bank statement keeps its date, remark, type and account.
    if (t && t->state() == vx::db::State::Insert) {
        if (LetztesDatum.isValid() && LetztesDatum > QDate(1900, 1, 1))
            zfeld(*t, "Datum").setValue(LetztesDatum);
        if (!LetzteBemerkung.isEmpty())
            zfeld(*t, "Bemerkung").setValue(LetzteBemerkung);
        if (!LetzteZahlungsArtIDa.isEmpty())
            zfeld(*t, "ZahlungsArtIDa").setValue(LetzteZahlungsArtIDa);
        if (LetzteKontoID > 0)
            zfeld(*t, "KontoID").setValue(LetzteKontoID);
    }
    VorschlagBetrag = 0;
    setWindowTitle(Unspezifisch ? QStringLiteral(" Unspezifischer Zahlungseingang")
                                : QStringLiteral(" Zahlungseingang"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelAdresse, EditAdresse, SpeedButtonAdresseID})
        w->setVisible(!Unspezifisch);
    const bool offen = Unspezifisch && Unspez && Unspez->vorhanden();
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonDelete, LabelBetragFrei, EditBetragFrei,
                                                      LabelWaehrungFrei})
        w->setVisible(offen);
    const QString waehrung = t ? zfeld(*t, "WaehrungIDa").asString() : QString();
    LabelWaehrung->setText(waehrung);
    LabelWaehrungFrei->setText(waehrung);
    datumZeigen();
    EditDatum->setFocus();
}

void TDlgZahlung::formClose() {
    if (bearbeitet())
        zahlung()->cancel();
    Unspezifisch = false;
}

void TDlgZahlung::EditDatumExit() {
    vx::db::Table* t = zahlung();
    if (!t || !bearbeitet())
        return;
    std::optional<QDate> datum;
    if (!zfeld(*t, "Datum").isNull())
        datum = zfeld(*t, "Datum").asDate();
    vx::core::ValidateDateText(EditDatum->text().trimmed(), datum);
    zfeld(*t, "Datum").setValue(datum ? QVariant(*datum) : QVariant());
    datumZeigen();
    if (Unspezifisch || t->state() != vx::db::State::Insert || !zfeld(*t, "Betrag").isNull() ||
        !Posten || zfeld(*t, "AdresseID").asInteger() != Posten->AdresseID)
        return;
    const int tageSkontoAsk = DatenModulIni() ? DatenModulIni()->OP.TageSkontoAsk : 0;
    const p::Vorschlag v =
        p::VorschlagBetrag(*Posten, datum.value_or(QDate()), tageSkontoAsk,
                           [](const QString& frage) { return vx::ui::askYesNo(frage); });
    zfeld(*t, "Betrag").setValue(v.Betrag);
    if (v.SkontoOPID) {
        SkontoOPID = *v.SkontoOPID;
        VorschlagBetrag = v.Betrag;
    }
}

bool TDlgZahlung::ButtonSpeichernClick() {
    vx::db::Table* t = zahlung();
    if (!t || !bearbeitet())
        return false;
    // The date as typed reaches the record before it is checked.
    EditDatumExit();
    const QString frage =
        p::ZahlungDatumFrage(zfeld(*t, "Datum").asDate(), vx::core::Clock::today());
    if (!frage.isEmpty() && !WarnungJaNein(frage)) {
        EditDatum->setFocus();
        return false;
    }
    for (vx::ui::FieldLink* link :
         {EditBetrag->link(), EditBetragFrei->link(), EditBemerkung->link()}) {
        if (!link->updateRecord())
            return false;
    }
    const double betrag = zfeld(*t, "Betrag").asFloat();
    if (p::ZahlungBetragZuKlein(betrag)) {
        vx::ui::showError(p::kBetragZuKlein);
        EditBetrag->setFocus();
        return false;
    }
    ZahlungAdresseID = zfeld(*t, "AdresseID").asInteger();
    if (Unspezifisch) {
        if (Unspez)
            *Unspez = p::UnspezAusZahlung(
                *t, EditBetragFrei->isVisible() ? zfeld(*t, "BetragFrei").asFloat() : betrag);
        t->cancel();
        setModalResult(vx::ui::DialogResult::Ok);
        return true;
    }
    LetztesDatum = zfeld(*t, "Datum").asDate();
    LetzteBemerkung = zfeld(*t, "Bemerkung").asString();
    LetzteZahlungsArtIDa = zfeld(*t, "ZahlungsArtIDa").asString();
    LetzteKontoID = zfeld(*t, "KontoID").asInteger();
    if (!p::SkontoVorschlagGilt(ZahlungAdresseID, Posten ? Posten->AdresseID : 0, VorschlagBetrag,
                                betrag))
        SkontoOPID = 0;
    zfeld(*t, "BetragFrei").setValue(betrag);
    try {
        t->post();
    } catch (const vx::db::DbError& e) {
        vx::ui::showError(e.message());
        return false;
    } catch (const vx::db::Aborted&) {
        return false;
    }
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

void TDlgZahlung::ButtonAbbrechenClick() {
    if (bearbeitet())
        zahlung()->cancel();
    setModalResult(vx::ui::DialogResult::Cancel);
}

void TDlgZahlung::ButtonDeleteClick() {
    if (!vx::ui::askYesNo(QStringLiteral("Unspezifischen Zahlungseingang löschen?")))
        return;
    if (Unspez)
        Unspez->verwerfen();
    if (bearbeitet())
        zahlung()->cancel();
    setModalResult(vx::ui::DialogResult::No);
}

void TDlgZahlung::SpeedButtonAdresseIDClick() {
    if (SpeedButtonAdresseID->isHidden() || !SpeedButtonAdresseID->isEnabled())
        return;
    vx::db::Table* t = zahlung();
    TFormAdressen::TakeResult = -1;
    AdresseWaehlen(SpeedButtonAdresseID, bearbeitet());
    const int id = TFormAdressen::TakeResult;
    TDatenModul* dm = DatenModul();
    if (!t || !bearbeitet() || id <= 0 || !dm || !dm->TAdressen)
        return;
    zfeld(*t, "AdresseID").setValue(id);
    const auto adressen = vx::printforms::ownCursor(*dm->TAdressen);
    if (adressen->locate(QStringLiteral("ID"), {id}))
        zfeld(*t, "DebKredKonto")
            .setValue(zfeld(*adressen, zfeld(*t, "OPArt").asString() == u"O" ? "DebitorenKonto"
                                                                             : "KreditorenKonto")
                          .value());
}

void TDlgZahlung::waehlen(QWidget* control) {
    vx::db::Table* t = zahlung();
    const bool nehmen = bearbeitet();
    if (control == ButtonWaehrungen || control == ComboBoxWaehrung) {
        TFormWaehrungen::TakeResult.clear();
        WaehrungWaehlen(ButtonWaehrungen, nehmen);
        if (t && bearbeitet() && !TFormWaehrungen::TakeResult.isEmpty())
            zfeld(*t, "WaehrungIDa").setValue(TFormWaehrungen::TakeResult);
    } else if (control == SpeedButtonZahlArt || control == ComboBoxZahlungsArt) {
        TFormEingabeListen::TakeResult.clear();
        EingabeListeWaehlen(kZahlungsArten, nehmen);
        if (t && bearbeitet() && !TFormEingabeListen::TakeResult.isEmpty())
            zfeld(*t, "ZahlungsArtIDa").setValue(TFormEingabeListen::TakeResult);
    } else if (control == ButtonKonto || control == ComboBoxMandantBank) {
        // The client's own account the payment arrived on; its ID is its accounting account.
        const std::optional<QString> konto = vx::ui::catalogue().pick(
            QStringLiteral("MandantBankWaehlen"), {ButtonKonto, nehmen, {}});
        if (t && bearbeitet() && konto && konto->toInt() >= 1)
            zfeld(*t, "KontoID").setValue(konto->toInt());
    }
}

bool TDlgZahlung::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    switch (event.key()) {
        case Qt::Key_Escape:
            ButtonAbbrechenClick();
            return true;
        case Qt::Key_F2:
            ButtonSpeichernClick();
            return true;
        case Qt::Key_F5: {
            QWidget* fokus = focusWidget();
            if (fokus == EditAdresse)
                SpeedButtonAdresseIDClick();
            else if (fokus == ComboBoxWaehrung || fokus == ComboBoxZahlungsArt ||
                     fokus == ComboBoxMandantBank)
                waehlen(fokus);
            else
                return false;
            return true;
        }
        case Qt::Key_Delete:
            if (focusWidget() == ComboBoxMandantBank && bearbeitet()) {
                ComboBoxMandantBank->clearValue();
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool TDlgZahlung::eventFilter(QObject* watched, QEvent* event) {
    // "+" and "-" move the date by a day instead of typing.
    QDate datum;
    if (watched == EditDatum && bearbeitet() && DatumTaste(*EditDatum, *event, 0, datum)) {
        zfeld(*zahlung(), "Datum").setValue(datum.isValid() ? QVariant(datum) : QVariant());
        return true;
    }
    return vx::ui::Form::eventFilter(watched, event);
}
