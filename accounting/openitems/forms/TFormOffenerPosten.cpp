#include "accounting/openitems/forms/TFormOffenerPosten.h"

#include "accounting/openitems/OffenePostenEreignisse.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/TableKeys.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "shell/keys/KeyPorts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using vx::db::State;
using vx::db::Table;

constexpr int kHilfe = 40100;
// Documents of the invoice group, for the appointment context.
constexpr int kRechnungsGruppe = 4;

vx::db::Field& opFeldF(Table& t, const char* name) {
    return t.fieldByName(QLatin1String(name));
}

// A calculated text the open-item rules add; empty without them.
QString textFeld(Table& t, const char* name) {
    const vx::db::Field* f = t.findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

bool plainKey(const QKeyEvent& e) {
    return (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

TFormOffenerPosten::TFormOffenerPosten(vx::accounting::openitems::EreignisQuelle ereignisse,
                                       QWidget* parent)
    : Form(QStringLiteral("TFormOffenerPosten"), parent), ereignisse_(std::move(ereignisse)) {
    setWindowTitle(QStringLiteral("Offener Posten"));
    setKeyPreview(true);
    // Shown, the window's help code stands in for the one before, which comes back on closing.
    setHelpCode(kHilfe);
    TDatenModul* dm = DatenModul();
    source_ = dm && dm->TOffenePosten ? dm->dataSource(dm->TOffenePosten) : nullptr;
    buildControls();
    // The groups of the kind before the first showing sizes the window.
    ApplyOPArt();
    // The calendar comes with appointments and the calendar's ports.
    const vx::shell::KeyPorts& ports = vx::shell::keyPorts();
    ButtonKalender->setVisible(vx::core::switches().System.Termine && ports.setTerminKontext &&
                               ports.showKalenderTermine);
    resize(1180, 620);
}

TFormOffenerPosten::~TFormOffenerPosten() = default;

Table* TFormOffenerPosten::posten() const {
    return source_ ? source_->dataSet() : nullptr;
}

bool TFormOffenerPosten::editing() const {
    const Table* t = posten();
    return t && (t->state() == State::Edit || t->state() == State::Insert);
}

void TFormOffenerPosten::verbinden() {
    vx::accounting::openitems::OffenePostenEreignisse* e = ereignisse_ ? ereignisse_() : nullptr;
    if (e == verbunden_)
        return;
    if (verbunden_)
        disconnect(verbunden_, nullptr, this, nullptr);
    verbunden_ = e;
    if (!e)
        return;
    using vx::accounting::openitems::OffenePostenEreignisse;
    connect(e, &OffenePostenEreignisse::DSOffenePostenDataChange, this,
            [this](const vx::db::Field* f) {
                if (isVisible())
                    vx::ui::guarded([this, f] { DataChange(f); });
            });
    connect(e, &OffenePostenEreignisse::DSOffenePostenStateChange, this,
            [this](bool on) { vx::ui::guarded([this, on] { StateChange(on); }); });
}

void TFormOffenerPosten::buildControls() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    auto* tools = new QHBoxLayout;
    column->addLayout(tools);
    DBNavigator = new vx::ui::DbNavigator(this);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    DBNavigator->setHints(vx::ui::navigatorHintText());
    DBNavigator->setDataSource(source_);
    DBNavigator->beforeAction = [this](vx::ui::DbNavigator::Button b, bool& cancel) {
        if (b == vx::ui::DbNavigator::Post && posten()) {
            vx::ui::postBoundRecord(*posten());
            cancel = true;
        }
    };
    tools->addWidget(DBNavigator);
    ButtonKalender = new QToolButton(this);
    ButtonKalender->setObjectName(QStringLiteral("ButtonKalender"));
    ButtonKalender->setText(QStringLiteral("Kalender"));
    ButtonKalender->setToolTip(QStringLiteral("Termine zum Offenen Posten"));
    vx::ui::connectGuarded(ButtonKalender, &QToolButton::clicked, this,
                           [this] { ButtonKalenderClick(); });
    tools->addWidget(ButtonKalender);
    tools->addStretch();

    const auto gruppe = [this](const QString& title, const char* name) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(QLatin1String(name));
        return g;
    };
    const auto edit = [this](QWidget* parent, const char* field, bool ro = false) {
        auto* e = new vx::ui::DbEdit(parent);
        e->setObjectName(QStringLiteral("Edit") + QLatin1String(field));
        e->setDataSource(source_);
        e->setDataField(QLatin1String(field));
        if (ro)
            e->setReadOnly(true);
        else
            schreibbar_.push_back(e);
        return e;
    };
    const auto caption = [](QWidget* parent, const QString& text, const char* name,
                            QWidget* buddy) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        return l;
    };
    const auto staticText = [](QWidget* parent, const char* name) {
        auto* l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto knopf = [this](QWidget* parent, const QString& text, const char* name) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        return b;
    };
    const auto indikator = [this](QWidget* parent, const char* name) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("x"));
        b->setFocusPolicy(Qt::NoFocus);
        vx::ui::connectGuarded(b, &QToolButton::clicked, this,
                               [this] { ComboBoxKZahlBedDropDown(); });
        return b;
    };
    const auto lookup = [this](QWidget* parent, const char* name, const char* field, Table* list,
                               const QString& listFields) {
        auto* c = new vx::ui::DbLookupComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setDataSource(source_);
        c->setDataField(QLatin1String(field));
        TDatenModul* dm = DatenModul();
        if (dm && list)
            c->setListSource(dm->dataSource(list));
        c->setKeyField(QStringLiteral("IDa"));
        c->setListFields(listFields);
        c->installEventFilter(this);
        schreibbar_.push_back(c);
        return c;
    };
    TDatenModul* dm = DatenModul();

    // Three columns: the document, the terms with their dates, the amounts with the dunning.
    auto* oben = new QHBoxLayout;
    column->addLayout(oben);
    auto* spalte0 = new QVBoxLayout;
    auto* spalte1 = new QVBoxLayout;
    auto* spalte2 = new QVBoxLayout;
    for (QVBoxLayout* sp : {spalte0, spalte1, spalte2})
        oben->addLayout(sp, 1);

    GroupBoxBeleg = gruppe(QStringLiteral(" Beleg "), "GroupBoxBeleg");
    {
        auto* f = new QFormLayout(GroupBoxBeleg);
        EditID = edit(GroupBoxBeleg, "ID", true);
        f->addRow(QStringLiteral("OP-Nummer"), EditID);
        EditOPArt = edit(GroupBoxBeleg, "OPArt", true);
        f->addRow(QStringLiteral("OP-Art"), EditOPArt);
        EditAdresseID = edit(GroupBoxBeleg, "AdresseID");
        f->addRow(QStringLiteral("Adress-Nr."), EditAdresseID);
        EditMatchCode = edit(GroupBoxBeleg, "MatchCode");
        EditMatchCode->setUpperCase(true);
        f->addRow(QStringLiteral("Match-Code"), EditMatchCode);
        EditDebKredKonto = edit(GroupBoxBeleg, "DebKredKonto");
        LabelDebKredKonto = caption(GroupBoxBeleg, QStringLiteral("Debitor.Konto"),
                                    "LabelDebKredKonto", EditDebKredKonto);
        f->addRow(LabelDebKredKonto, EditDebKredKonto);
        EditBelegDatum = edit(GroupBoxBeleg, "BelegDatum", true);
        f->addRow(QStringLiteral("Beleg-Datum"), EditBelegDatum);
        EditBelegNummer = edit(GroupBoxBeleg, "BelegNummer", true);
        f->addRow(QStringLiteral("Beleg-Nr."), EditBelegNummer);
        EditBemerkung = edit(GroupBoxBeleg, "Bemerkung");
        f->addRow(QStringLiteral("Buchungstext"), EditBemerkung);
    }
    spalte0->addWidget(GroupBoxBeleg);

    GroupBoxZahlungsbedingung =
        gruppe(QStringLiteral(" Zahlungsbedingung "), "GroupBoxZahlungsbedingung");
    {
        auto* f = new QFormLayout(GroupBoxZahlungsbedingung);
        ButtonKunZahlBed = knopf(GroupBoxZahlungsbedingung, QStringLiteral("Zahlungsbedingung"),
                                 "ButtonKunZahlBed");
        vx::ui::connectGuarded(ButtonKunZahlBed, &QPushButton::clicked, this,
                               [this] { ButtonKunZahlBedClick(); });
        ComboBoxKZahlBed =
            lookup(GroupBoxZahlungsbedingung, "ComboBoxKZahlBed", "ZahlungsbedingungIDa",
                   dm ? dm->TZahlungsbedingungen : nullptr, QStringLiteral("IDa;Bezeichnung"));
        ButtonDelZahlBed = indikator(GroupBoxZahlungsbedingung, "ButtonDelZahlBed");
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(ComboBoxKZahlBed, 1);
        zeile->addWidget(ButtonDelZahlBed);
        f->addRow(ButtonKunZahlBed, zeile);
        EditSkontoProzent = edit(GroupBoxZahlungsbedingung, "SkontoProzent", true);
        f->addRow(QStringLiteral("Skonto Prozent"), EditSkontoProzent);
        EditSkontoTage = edit(GroupBoxZahlungsbedingung, "SkontoTage", true);
        LabelSkontoTage = caption(GroupBoxZahlungsbedingung, QStringLiteral("Skonto Tage"),
                                  "LabelSkontoTage", EditSkontoTage);
        f->addRow(LabelSkontoTage, EditSkontoTage);
        EditNettoTage = edit(GroupBoxZahlungsbedingung, "NettoTage", true);
        LabelNettoTage = caption(GroupBoxZahlungsbedingung, QStringLiteral("Netto Tage"),
                                 "LabelNettoTage", EditNettoTage);
        f->addRow(LabelNettoTage, EditNettoTage);
        EditValuta = edit(GroupBoxZahlungsbedingung, "Valuta");
        f->addRow(QStringLiteral("Valuta"), EditValuta);
        RadioGroupBankeinzug = new vx::ui::DbRadioGroup(GroupBoxZahlungsbedingung);
        RadioGroupBankeinzug->setObjectName(QStringLiteral("RadioGroupBankeinzug"));
        RadioGroupBankeinzug->setTitle(QStringLiteral(" Zahl-Art "));
        RadioGroupBankeinzug->setValues(
            {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
        RadioGroupBankeinzug->setItems({QStringLiteral("normal"), QStringLiteral("Vorkasse"),
                                        QStringLiteral("Bankeinzug"),
                                        QStringLiteral("Kreditkarte")});
        // Written by the change handler, which knows whether the item is being edited.
        RadioGroupBankeinzug->setReadOnly(true);
        RadioGroupBankeinzug->setDataSource(source_);
        RadioGroupBankeinzug->setDataField(QStringLiteral("Bankeinzug"));
        for (int i = 0; i < 4; ++i) {
            if (auto* b = RadioGroupBankeinzug->findChild<QAbstractButton*>(
                    QStringLiteral("RadioGroupBankeinzugItem") + QString::number(i)))
                vx::ui::connectGuarded(b, &QAbstractButton::clicked, this,
                                       [this, i] { RadioGroupBankeinzugChange(i); });
        }
        f->addRow(RadioGroupBankeinzug);
    }
    spalte1->addWidget(GroupBoxZahlungsbedingung);

    GroupBoxZahlung = gruppe(QStringLiteral(" Zahlung "), "GroupBoxZahlung");
    {
        auto* f = new QFormLayout(GroupBoxZahlung);
        StaticTextStatus = staticText(GroupBoxZahlung, "StaticTextStatus");
        f->addRow(QStringLiteral("Status"), StaticTextStatus);
        ButtonWaehrungen = knopf(GroupBoxZahlung, QStringLiteral("Währung"), "ButtonWaehrungen");
        vx::ui::connectGuarded(ButtonWaehrungen, &QPushButton::clicked, this,
                               [this] { ButtonWaehrungenClick(); });
        ComboBoxWaehrung = lookup(GroupBoxZahlung, "ComboBoxWaehrung", "WaehrungIDa",
                                  dm ? dm->TWaehrungen : nullptr, QStringLiteral("IDa"));
        ButtonDelWaehrung = indikator(GroupBoxZahlung, "ButtonDelWaehrung");
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(ComboBoxWaehrung, 1);
        zeile->addWidget(ButtonDelWaehrung);
        f->addRow(ButtonWaehrungen, zeile);
        EditBetrag = edit(GroupBoxZahlung, "Betrag");
        f->addRow(QStringLiteral("Betrag"), EditBetrag);
        EditGebuehren = edit(GroupBoxZahlung, "Gebuehren");
        f->addRow(QStringLiteral("+ Gebühren"), EditGebuehren);
        EditBisherBezahlt = edit(GroupBoxZahlung, "BisherBezahlt", true);
        f->addRow(QStringLiteral("- Bisher Bezahlt"), EditBisherBezahlt);
        EditBisherBezahltSkonto = edit(GroupBoxZahlung, "BisherBezahltSkonto", true);
        f->addRow(QStringLiteral("- Bisher Bezahlt Skonto"), EditBisherBezahltSkonto);
        EditNochOffen = edit(GroupBoxZahlung, "NochOffen", true);
        f->addRow(QStringLiteral("= Noch Offen"), EditNochOffen);
        ButtonOPBank = new QPushButton(QStringLiteral("Bankverbindung"), GroupBoxZahlung);
        ButtonOPBank->setObjectName(QStringLiteral("ButtonOPBank"));
        ButtonOPBank->setToolTip(QStringLiteral("Bankverbindung zum Einzug zuweisen"));
        vx::ui::connectGuarded(ButtonOPBank, &QPushButton::clicked, this,
                               [this] { ButtonOPBankClick(); });
        f->addRow(ButtonOPBank);
    }
    spalte2->addWidget(GroupBoxZahlung);

    GroupBoxMahnung = gruppe(QStringLiteral(" Mahnung "), "GroupBoxMahnung");
    {
        auto* g = new QVBoxLayout(GroupBoxMahnung);
        PanelMahnung = new QWidget(GroupBoxMahnung);
        PanelMahnung->setObjectName(QStringLiteral("PanelMahnung"));
        auto* f = new QFormLayout(PanelMahnung);
        f->setContentsMargins(0, 0, 0, 0);
        EditMaxAnzahlMahnungen = edit(PanelMahnung, "MaxAnzahlMahnungen");
        f->addRow(QStringLiteral("Mahnungen maximal"), EditMaxAnzahlMahnungen);
        EditMahnungen = edit(PanelMahnung, "Mahnungen", true);
        f->addRow(QStringLiteral("Mahnungen"), EditMahnungen);
        EditMahnStufe = edit(PanelMahnung, "MahnStufe");
        f->addRow(QStringLiteral("Mahnstufe"), EditMahnStufe);
        EditLetzteMahnung = edit(PanelMahnung, "LetzteMahnung", true);
        f->addRow(QStringLiteral("Letzte Mahnung"), EditLetzteMahnung);
        EditNaechsteFaelligkeit = edit(PanelMahnung, "NaechsteFaelligkeit");
        f->addRow(QStringLiteral("Nächste Fälligkeit"), EditNaechsteFaelligkeit);
        EditNaechsteMahnung = edit(PanelMahnung, "NaechsteMahnung");
        f->addRow(QStringLiteral("Nächste Mahnung"), EditNaechsteMahnung);
        EditZinsenDatum = edit(PanelMahnung, "ZinsenDatum");
        f->addRow(QStringLiteral("Zinsen ab"), EditZinsenDatum);
        EditZinsenProzent = edit(PanelMahnung, "ZinsenProzent");
        f->addRow(QStringLiteral("Zinsen %"), EditZinsenProzent);
        CheckBoxMahnbescheid = new vx::ui::DbCheckBox(PanelMahnung);
        CheckBoxMahnbescheid->setObjectName(QStringLiteral("CheckBoxMahnbescheid"));
        CheckBoxMahnbescheid->setText(QStringLiteral("Mahnbescheid beantragt"));
        CheckBoxMahnbescheid->setDataSource(source_);
        CheckBoxMahnbescheid->setDataField(QStringLiteral("Mahnbescheid"));
        schreibbar_.push_back(CheckBoxMahnbescheid);
        f->addRow(CheckBoxMahnbescheid);
        g->addWidget(PanelMahnung);
        StaticTextFreigabe = staticText(GroupBoxMahnung, "StaticTextFreigabe");
        g->addWidget(StaticTextFreigabe);
        StaticTextFibuStatus = staticText(GroupBoxMahnung, "StaticTextFibuStatus");
        g->addWidget(StaticTextFibuStatus);
        RadioGroupAktion = new vx::ui::DbRadioGroup(GroupBoxMahnung);
        RadioGroupAktion->setObjectName(QStringLiteral("RadioGroupAktion"));
        RadioGroupAktion->setTitle(QStringLiteral(" Zahl-Status "));
        RadioGroupAktion->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("4"), QStringLiteral("5"),
                                     QStringLiteral("6")});
        RadioGroupAktion->setItems(
            {QStringLiteral("unbezahlt oder Teilbetrag offen"), QStringLiteral("wird abgebucht"),
             QStringLiteral("wurde bezahlt"), QStringLiteral("wurde überwiesen"),
             QStringLiteral("wurde mit Scheck beglichen"), QStringLiteral("Bearbeitung manuell")});
        RadioGroupAktion->setDataSource(source_);
        RadioGroupAktion->setDataField(QStringLiteral("Aktion"));
        schreibbar_.push_back(RadioGroupAktion);
        g->addWidget(RadioGroupAktion);
    }
    spalte2->addWidget(GroupBoxMahnung);

    GroupBoxFristen = gruppe(QStringLiteral(" Zahlungsfristen "), "GroupBoxFristen");
    {
        auto* f = new QGridLayout(GroupBoxFristen);
        EditSkontoDatum = edit(GroupBoxFristen, "SkontoDatum", true);
        EditSkontoBetrag = edit(GroupBoxFristen, "SkontoBetrag", true);
        LabelSkontoDatum = caption(GroupBoxFristen, QStringLiteral("Skonto bis Datum"),
                                   "LabelSkontoDatum", EditSkontoDatum);
        f->addWidget(LabelSkontoDatum, 0, 0);
        f->addWidget(EditSkontoDatum, 0, 1);
        f->addWidget(EditSkontoBetrag, 0, 2);
        EditNettoDatum = edit(GroupBoxFristen, "NettoDatum", true);
        EditNettoBetrag = edit(GroupBoxFristen, "NochOffen", true);
        EditNettoBetrag->setObjectName(QStringLiteral("EditNettoBetrag"));
        LabelNettoDatum = caption(GroupBoxFristen, QStringLiteral("Netto bis Datum"),
                                  "LabelNettoDatum", EditNettoDatum);
        f->addWidget(LabelNettoDatum, 1, 0);
        f->addWidget(EditNettoDatum, 1, 1);
        f->addWidget(EditNettoBetrag, 1, 2);
    }
    spalte1->addWidget(GroupBoxFristen);

    GroupBoxNotizen = gruppe(QStringLiteral(" Notizen "), "GroupBoxNotizen");
    {
        auto* g = new QVBoxLayout(GroupBoxNotizen);
        MemoNotizen = new vx::ui::DbMemo(GroupBoxNotizen);
        MemoNotizen->setObjectName(QStringLiteral("MemoNotizen"));
        MemoNotizen->setDataSource(source_);
        MemoNotizen->setDataField(QStringLiteral("Notizen"));
        MemoNotizen->setMaximumHeight(72);
        schreibbar_.push_back(MemoNotizen);
        g->addWidget(MemoNotizen);
    }
    spalte1->addWidget(GroupBoxNotizen);
    GroupBoxBearbeitung = gruppe(QStringLiteral(" Bearbeitung "), "GroupBoxBearbeitung");
    {
        auto* f = new QFormLayout(GroupBoxBearbeitung);
        StaticTextErfasst = staticText(GroupBoxBearbeitung, "StaticTextErfasst");
        f->addRow(QStringLiteral("Erfasst"), StaticTextErfasst);
        StaticTextGeaendert = staticText(GroupBoxBearbeitung, "StaticTextGeaendert");
        f->addRow(QStringLiteral("Geändert"), StaticTextGeaendert);
    }
    spalte0->addWidget(GroupBoxBearbeitung);
    for (QVBoxLayout* sp : {spalte0, spalte1, spalte2})
        sp->addStretch();
    // Captions stay beside their fields: the window's height does not follow its narrowest width.
    for (QFormLayout* f : findChildren<QFormLayout*>())
        f->setRowWrapPolicy(QFormLayout::DontWrapRows);
}

void TFormOffenerPosten::formShow() {
    verbinden();
    schreibgeschuetzt_ = vx::core::NurLesen();
    for (auto b :
         {vx::ui::DbNavigator::Insert, vx::ui::DbNavigator::Delete, vx::ui::DbNavigator::Edit})
        DBNavigator->button(b)->setVisible(!schreibgeschuetzt_);
    // Typing into a control would start an edit of its own.
    for (QWidget* w : schreibbar_)
        w->setProperty("readOnly", schreibgeschuetzt_);
    ApplyOPArt();
    ShowStatus();
    ApplyBankeinzugLabels();
    UpdateOPBankButton();
    if (Table* t = posten(); t && t->isOpen()) {
        ZeigeFreigabeText();
        StaticTextFibuStatus->setText(u' ' + textFeld(*t, "FibuStatusText"));
        ButtonDelZahlBed->setEnabled(!opFeldF(*t, "ZahlungsbedingungIDa").isNull());
        showAudit();
    }
    StateChange(editing());
}

bool TFormOffenerPosten::canClose() {
    return AskSaveChanges();
}

void TFormOffenerPosten::ApplyOPArt() {
    Table* t = posten();
    const bool forderung = !t || !t->isOpen() || opFeldF(*t, "OPArt").asString() != u"V";
    PanelMahnung->setVisible(forderung);
    RadioGroupBankeinzug->setVisible(forderung);
    EditValuta->setReadOnly(forderung || schreibgeschuetzt_);
    StaticTextFreigabe->setVisible(!forderung);
    StaticTextFibuStatus->setVisible(!forderung);
    RadioGroupAktion->setVisible(!forderung);
    setWindowTitle(forderung ? QStringLiteral("Offener Posten")
                             : QStringLiteral("Verbindlichkeit"));
    LabelDebKredKonto->setText(forderung ? QStringLiteral("Debitor.Konto")
                                         : QStringLiteral("Kreditor.Konto"));
    GroupBoxMahnung->setTitle(forderung ? QStringLiteral(" Mahnung ")
                                        : QStringLiteral(" Freigabe / Fibu-Status "));
}

void TFormOffenerPosten::ShowStatus() {
    Table* t = posten();
    const QString s = t && t->isOpen() ? opFeldF(*t, "Status").asString() : QString();
    QString text;
    if (s == u"O")
        text = QStringLiteral(" offen");
    else if (s == u"E")
        text = QStringLiteral(" erledigt");
    else if (s == u"G")
        text = QStringLiteral(" Gutschrift");
    else if (s == u"S")
        text = QStringLiteral(" storniert");
    StaticTextStatus->setText(text);
}

void TFormOffenerPosten::ApplyBankeinzugLabels() {
    Table* t = posten();
    if (!t || !t->isOpen())
        return;
    const bool forderung = opFeldF(*t, "OPArt").asString() != u"V";
    const bool einzug = forderung && opFeldF(*t, "Bankeinzug").asInteger() > 0;
    bool rate = false;
    if (TDatenModul* dm = DatenModul(); einzug && dm && dm->TAdressen && dm->TAdressen->isOpen()) {
        const QVariantList r =
            dm->TAdressen->lookup(QStringLiteral("ID"), {opFeldF(*t, "AdresseID").asInteger()},
                                  QStringLiteral("Ratenzahler;RateAutomatisch"));
        rate = r.size() == 2 && r[0].toBool() && r[1].toBool();
    }
    // A connection of its own to debit from comes with several bank connections.
    TDatenModul* dm = DatenModul();
    ButtonOPBank->setVisible(einzug && dm && dm->Mandant.MultiBank);
    if (einzug && EditNettoTage->hasFocus())
        EditSkontoTage->setFocus();
    EditNettoTage->setVisible(!einzug);
    LabelNettoTage->setVisible(!einzug);
    LabelSkontoTage->setText(einzug ? QStringLiteral("Valuta Tage")
                                    : QStringLiteral("Skonto Tage"));
    LabelSkontoDatum->setText(!einzug ? QStringLiteral("Skonto bis Datum")
                              : rate  ? QStringLiteral("Abbuchung bis Datum")
                                      : QStringLiteral("Abbuchung ab Datum"));
    LabelNettoDatum->setText(einzug && rate ? QStringLiteral("danach")
                                            : QStringLiteral("Netto bis Datum"));
    const bool nettoZeile = !einzug || rate;
    LabelNettoDatum->setVisible(nettoZeile);
    EditNettoBetrag->setVisible(nettoZeile);
    EditNettoDatum->setVisible(!einzug);
}

void TFormOffenerPosten::UpdateOPBankButton() {
    Table* t = posten();
    if (!t || !t->isOpen()) {
        ButtonOPBank->setEnabled(false);
        return;
    }
    ButtonOPBank->setEnabled((editing() && !opFeldF(*t, "ID").isNull()) ||
                             !opFeldF(*t, "BankverbindungID").isNull());
}

bool TFormOffenerPosten::AskSaveChanges() {
    Table* t = posten();
    if (!t || !editing())
        return true;
    return vx::ui::askSaveRecord(*t, t->state() == State::Insert
                                         ? QStringLiteral("Neuen Datensatz speichern?")
                                         : QStringLiteral("Änderung speichern?"));
}

void TFormOffenerPosten::ZeigeFreigabeText() {
    Table* t = posten();
    if (!t || !t->isOpen())
        return;
    StaticTextFreigabe->setText(u' ' + textFeld(*t, "FreigabeText"));
    QPalette p = StaticTextFreigabe->palette();
    p.setColor(QPalette::WindowText, opFeldF(*t, "Freigabe").asInteger() == 2
                                         ? QColor(Qt::red)
                                         : palette().color(QPalette::WindowText));
    StaticTextFreigabe->setPalette(p);
}

void TFormOffenerPosten::showAudit() {
    Table* t = posten();
    TDatenModul* dm = DatenModul();
    if (!t || !dm)
        return;
    const auto zeile = [&](const char* datum, const char* benutzer) {
        const vx::db::Field& d = opFeldF(*t, datum);
        const vx::db::Field& b = opFeldF(*t, benutzer);
        QString text = d.isNull() ? QString() : d.asDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (!b.isNull())
            text += QStringLiteral("  ") + dm->MitarbeiterText(b.asInteger());
        return text;
    };
    StaticTextErfasst->setText(zeile("ErfasstDatum", "ErfasstBenutzerID"));
    StaticTextGeaendert->setText(zeile("GeaendertDatum", "GeaendertBenutzerID"));
}

void TFormOffenerPosten::DataChange(const vx::db::Field* field) {
    Table* t = posten();
    if (!t || !t->isOpen())
        return;
    const auto geaendert = [field](const char* name) {
        return !field || field->fieldName() == QLatin1String(name);
    };
    if (!field)
        ApplyOPArt();
    if (geaendert("Status"))
        ShowStatus();
    if (geaendert("Bankeinzug"))
        ApplyBankeinzugLabels();
    if (geaendert("BankverbindungID"))
        UpdateOPBankButton();
    if (geaendert("ZahlungsbedingungIDa"))
        ButtonDelZahlBed->setEnabled(!opFeldF(*t, "ZahlungsbedingungIDa").isNull());
    if (geaendert("Freigabe"))
        ZeigeFreigabeText();
    if (geaendert("FibuStatusText"))
        StaticTextFibuStatus->setText(u' ' + textFeld(*t, "FibuStatusText"));
    if (!field)
        showAudit();
}

void TFormOffenerPosten::StateChange(bool bearbeiten) {
    vx::ui::colorEditControls(this, bearbeiten);
    // The terms of an existing item change only through the button, with its question.
    Table* t = posten();
    ComboBoxKZahlBed->setReadOnly(schreibgeschuetzt_ || (t && t->state() == State::Edit));
    UpdateOPBankButton();
}

void TFormOffenerPosten::ButtonKunZahlBedClick() {
    Table* t = posten();
    if (!t)
        return;
    const bool nehmen = editing();
    const std::optional<QString> key = vx::ui::catalogue().pick(
        QStringLiteral("ZahlungsbedingungWaehlen"), {ComboBoxKZahlBed, nehmen, {}});
    if (!nehmen || !key || key->isEmpty() || !editing())
        return;
    if (!vx::ui::askYesNo(QStringLiteral("Zahlungsbedingung wirklich ändern?")))
        return;
    // The change handler of the field copies the terms' days.
    opFeldF(*t, "ZahlungsbedingungIDa").setValue(*key);
}

void TFormOffenerPosten::ButtonWaehrungenClick() {
    Table* t = posten();
    if (!t)
        return;
    const bool nehmen = editing();
    const std::optional<QString> key =
        vx::ui::catalogue().pick(QStringLiteral("WaehrungWaehlen"), {ComboBoxWaehrung, nehmen, {}});
    if (nehmen && key && !key->isEmpty() && editing())
        opFeldF(*t, "WaehrungIDa").setValue(*key);
}

void TFormOffenerPosten::ComboBoxKZahlBedKeyDown(int key) {
    if (key == Qt::Key_Delete && editing())
        opFeldF(*posten(), "ZahlungsbedingungIDa").clear();
}

void TFormOffenerPosten::ComboBoxWaehrungKeyDown(int key) {
    if (key == Qt::Key_Delete && editing())
        opFeldF(*posten(), "WaehrungIDa").clear();
}

void TFormOffenerPosten::ComboBoxKZahlBedDropDown() {
    Table* t = posten();
    if (t && t->state() == State::Edit)
        vx::ui::showInformation(QStringLiteral("Hier nicht änderbar!"));
}

void TFormOffenerPosten::ButtonKalenderClick() {
    const vx::shell::KeyPorts& ports = vx::shell::keyPorts();
    Table* t = posten();
    if (!t || !ports.setTerminKontext || !ports.showKalenderTermine)
        return;
    vx::shell::TerminKontext k;
    k.adresseId = opFeldF(*t, "AdresseID").asInteger();
    k.gruppeId = kRechnungsGruppe;
    k.belegId = opFeldF(*t, "BelegID").asInteger();
    ports.setTerminKontext(k);
    ports.showKalenderTermine();
}

void TFormOffenerPosten::RadioGroupBankeinzugChange(int index) {
    static const int werte[] = {0, 3, 1, 2};
    if (!editing() || index < 0 || index > 3)
        return;
    opFeldF(*posten(), "Bankeinzug").setValue(werte[index]);
}

void TFormOffenerPosten::ButtonOPBankClick() {
    Table* t = posten();
    TDatenModul* dm = DatenModul();
    if (!t || !dm || !dm->TBankverbindungen)
        return;
    const int adresse = opFeldF(*t, "AdresseID").asInteger();
    if (adresse <= 0) {
        vx::ui::showError(QStringLiteral("Der Offene Posten hat keine Adresse!"));
        return;
    }
    Table& bank = *dm->TBankverbindungen;
    const bool offen = bank.isOpen();
    if (!offen)
        bank.open();
    int gewaehlt = 0;
    {
        // The customer's connections only; index, range and link come back on every exit.
        const vx::db::ViewGuard zurueck(bank);
        bank.setMasterSource(nullptr);
        bank.setIndexFieldNames(QStringLiteral("AdresseID"));
        bank.setRange({adresse}, {adresse});
        const bool bearbeiten = editing();
        const int gespeichert = opFeldF(*t, "BankverbindungID").asInteger();
        if (gespeichert > 0 && !bank.locate(QStringLiteral("ID"), {gespeichert})) {
            if (!bearbeiten) {
                vx::ui::showError(
                    QStringLiteral("Die hinterlegte Bankverbindung wurde nicht gefunden!"));
                return;
            }
            vx::ui::showError(
                QStringLiteral("Die hinterlegte Bankverbindung wurde nicht gefunden, der "
                               "Verweis wird gelöscht!"));
            opFeldF(*t, "BankverbindungID").clear();
        }
        const std::optional<QString> key = vx::ui::catalogue().pick(
            QStringLiteral("BankverbindungWaehlen"),
            {ButtonOPBank, bearbeiten, {{QStringLiteral("adresseId"), adresse}}});
        gewaehlt = bearbeiten && key ? key->toInt() : 0;
    }
    if (!offen)
        bank.close();
    if (gewaehlt > 0 && editing())
        opFeldF(*t, "BankverbindungID").setValue(gewaehlt);
}

bool TFormOffenerPosten::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ComboBoxKZahlBed || watched == ComboBoxWaehrung) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Delete && plainKey(*k)) {
                vx::ui::guarded([this, watched] {
                    if (watched == ComboBoxKZahlBed)
                        ComboBoxKZahlBedKeyDown(Qt::Key_Delete);
                    else
                        ComboBoxWaehrungKeyDown(Qt::Key_Delete);
                });
                return true;
            }
        }
        if (watched == ComboBoxKZahlBed && event->type() == QEvent::MouseButtonPress) {
            Table* t = posten();
            if (t && t->state() == State::Edit) {
                vx::ui::guarded([this] { ComboBoxKZahlBedDropDown(); });
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

bool TFormOffenerPosten::formKeyDown(QKeyEvent& event) {
    Table* t = posten();
    if (!t || !t->isOpen())
        return false;
    const int key = event.key();
    if (key == Qt::Key_Escape && plainKey(event)) {
        if (editing())
            AskSaveChanges();
        else
            setModalResult(vx::ui::DialogResult::Cancel);
        return true;
    }
    if (key == vx::ui::KeyLookup && plainKey(event)) {
        if (editing()) {
            QWidget* w = focusWidget();
            if (w == ComboBoxKZahlBed)
                ButtonKunZahlBedClick();
            else if (w == ComboBoxWaehrung)
                ButtonWaehrungenClick();
        } else if (schnellsuche) {
            schnellsuche();
            const vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
            if (jump && jump->DatensatzArt > 0)
                setModalResult(vx::ui::DialogResult::Cancel);
        }
        return true;
    }
    const int rechte =
        schreibgeschuetzt_
            ? vx::ui::KeyOptionNavigate | vx::ui::KeyOptionNavigateAlt
            : vx::ui::KeyOptionNavigate | vx::ui::KeyOptionNavigateAlt | vx::ui::KeyOptionEdit;
    return vx::ui::handleDataSetKey(key, event.modifiers(), *t, true, rechte,
                                    QStringLiteral("diesen Offenen Posten"));
}
