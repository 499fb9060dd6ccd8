#include "shell/forms/TFormQuickStart.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/TextTools.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/InstalledPrinters.h"
#include "platform/print/PdfDevice.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AlignEdit.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/HelpCode.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/WindowHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

QStringList ListInstalledPrinters() {
    return vx::print::ListInstalledPrinters();
}

QString DefaultPrinterName(const QString& systemDefault) {
    const QString queue = systemDefault.section(u',', 0, 0);
    // A workstation without a printer queue prints to files, so its lists print at all.
    return queue.isEmpty() ? vx::print::PdfDevice::deviceName() : queue;
}

QString DefaultPrinterName() {
    return DefaultPrinterName(QPrinterInfo::defaultPrinterName());
}

namespace {

vx::ui::DbEdit* dbEdit(QWidget* parent, vx::db::DataSource* source, const char* field,
                       const char* name = nullptr) {
    auto* e = new vx::ui::DbEdit(parent);
    e->setDataSource(source);
    e->setDataField(QString::fromUtf8(field));
    e->setObjectName(name ? QString::fromUtf8(name)
                          : QStringLiteral("Edit") + QString::fromUtf8(field));
    return e;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromUtf8(name));
    return r;
}

}  // namespace

TFormQuickStart::TFormQuickStart(TDatenModul& dm, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormQuickStart"), parent),
      dm_(dm),
      mandant_(std::make_unique<vx::db::DataSource>(dm.TMandanten)),
      bank_(std::make_unique<vx::db::DataSource>(dm.TMandantBanken)) {
    setWindowTitle(QStringLiteral(" ") + QApplication::applicationDisplayName());
    setKeyPreview(true);
    auto* outer = new QVBoxLayout(this);
    // The questions scroll on a low screen; the buttons below them stay in view.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBoxAngaben"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* lay = new QVBoxLayout(content);
    lay->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto* headline = new QLabel(
        QStringLiteral("  Quick-Start  ->  Noch ein paar Angaben und Sie können sofort loslegen!"),
        this);
    headline->setObjectName(QStringLiteral("PanelHeadline"));
    headline->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px;"));
    lay->addWidget(headline);

    auto* druck = new QGroupBox(
        QStringLiteral(" Auf welchen Formularen drucken Sie Ihre Belege aus? "), this);
    auto* dl = new QGridLayout(druck);
    blanko_ =
        radio(druck, "RadioButtonBlanko", QStringLiteral("Ich möchte auf Blanko-Papier drucken"));
    briefbogen_ =
        radio(druck, "RadioButtonBriefbogen", QStringLiteral("Ich verwende Briefpapier-Vordrucke"));
    blanko_->setChecked(true);
    labelDrucker1_ = new QLabel(QStringLiteral("Drucker"), druck);
    labelDrucker1_->setObjectName(QStringLiteral("LabelDrucker1"));
    drucker1_ = new QComboBox(druck);
    drucker1_->setObjectName(QStringLiteral("ComboBoxDrucker1"));
    labelDrucker2_ = new QLabel(QStringLiteral("Drucker Briefbogen"), druck);
    labelDrucker2_->setObjectName(QStringLiteral("LabelDrucker2"));
    drucker2_ = new QComboBox(druck);
    drucker2_->setObjectName(QStringLiteral("ComboBoxDrucker2"));
    for (QComboBox* c : {drucker1_, drucker2_})
        c->setMaxVisibleItems(16);
    labelFach_ = new QLabel(
        QStringLiteral(
            "Zur Ansteuerung der einzelnen Papierfächer eines Druckers müssen Sie unter "
            "Windows für jedes Fach des Druckers einen eigenen Treiber einrichten und das "
            "gewünschte Fach als Voreinstellung wählen."),
        druck);
    labelFach_->setObjectName(QStringLiteral("LabelDruckerFach"));
    labelFach_->setWordWrap(true);
    dl->addWidget(blanko_, 0, 0, 1, 2);
    dl->addWidget(briefbogen_, 1, 0, 1, 2);
    dl->addWidget(labelDrucker1_, 2, 0);
    dl->addWidget(drucker1_, 2, 1);
    dl->addWidget(labelDrucker2_, 3, 0);
    dl->addWidget(drucker2_, 3, 1);
    dl->addWidget(labelFach_, 4, 0, 1, 2);
    lay->addWidget(druck);
    vx::ui::connectGuarded(blanko_, &QRadioButton::toggled, this,
                           [this] { UpdatePrinterControls(); });

    auto* ust = new QGroupBox(QStringLiteral(" Umsatzsteuer-Modell "), this);
    auto* ul = new QVBoxLayout(ust);
    ust_[0] = radio(ust, "RadioButtonUSt0", QStringLiteral("Inlandbelege immer mit Umsatzsteuer"));
    ust_[1] = radio(ust, "RadioButtonUSt1",
                    QStringLiteral("Eigenumsatz ohne Umsatzsteuer erlaubt (Land- und "
                                   "Forstwirtschaft nach §24 UStG)"));
    ust_[2] = radio(ust, "RadioButtonUSt2",
                    QStringLiteral("Generell keine Umsatzsteuer (Kleinunternehmerregelung nach "
                                   "§19 UStG)"));
    for (QRadioButton* r : ust_)
        ul->addWidget(r);
    lay->addWidget(ust);

    auto* firma = new QGroupBox(QStringLiteral(" Angaben zur eigenen Firma "), this);
    auto* spalten = new QHBoxLayout(firma);
    auto* fl = new QFormLayout;
    auto* fr = new QFormLayout;
    spalten->addLayout(fl, 1);
    spalten->addLayout(fr, 1);
    vx::db::DataSource* m = mandant_.get();
    fl->addRow(QStringLiteral("Name-1"), dbEdit(firma, m, "Name1"));
    fl->addRow(QStringLiteral("Name-2"), dbEdit(firma, m, "Name2"));
    fl->addRow(QStringLiteral("Straße"), dbEdit(firma, m, "Strasse"));
    // Two edits share a row's label: each is named for screen readers and the walk.
    auto* plzOrt = new QHBoxLayout;
    QWidget* plz = dbEdit(firma, m, "Plz");
    QWidget* ort = dbEdit(firma, m, "Ort");
    plz->setAccessibleName(QStringLiteral("Plz"));
    ort->setAccessibleName(QStringLiteral("Ort"));
    plzOrt->addWidget(plz);
    plzOrt->addWidget(ort, 1);
    fl->addRow(QStringLiteral("Plz / Ort"), plzOrt);
    auto* telFax = new QHBoxLayout;
    telefon_ = dbEdit(firma, m, "Telefon1");
    fax_ = dbEdit(firma, m, "Fax1");
    telefon_->setAccessibleName(QStringLiteral("Telefon"));
    fax_->setAccessibleName(QStringLiteral("Fax"));
    telFax->addWidget(telefon_);
    telFax->addWidget(fax_);
    fl->addRow(QStringLiteral("Telefon / Fax"), telFax);
    email_ = dbEdit(firma, m, "EMail", "EditEmail");
    homepage_ = dbEdit(firma, m, "HomePage", "EditHomepage");
    fl->addRow(QStringLiteral("E-Mail"), email_);
    fl->addRow(QStringLiteral("Homepage"), homepage_);
    fl->addRow(QStringLiteral("Inhaber"), dbEdit(firma, m, "Inhaber"));
    fr->addRow(QStringLiteral("Handelsregisterblatt"), dbEdit(firma, m, "HandRegBlatt"));
    fr->addRow(QStringLiteral("Registergericht"), dbEdit(firma, m, "RegGericht"));
    fr->addRow(QStringLiteral("Steuer-Nr."), dbEdit(firma, m, "SteuerNr"));
    fr->addRow(QStringLiteral("USt-ID"), dbEdit(firma, m, "UStID"));
    fr->addRow(QStringLiteral("Bank"), dbEdit(firma, bank_.get(), "Bank"));
    fr->addRow(QStringLiteral("IBAN"), dbEdit(firma, bank_.get(), "IBAN"));
    fr->addRow(QStringLiteral("BIC"), dbEdit(firma, bank_.get(), "BIC"));
    auto* waehrung = new vx::ui::DbComboBox(firma);
    waehrung->setObjectName(QStringLiteral("ComboBoxWaehrung"));
    waehrung->addItems({QStringLiteral("€"), QStringLiteral("EUR")});
    waehrung->setDataSource(m);
    waehrung->setDataField(QStringLiteral("WaehrungIDa"));
    waehrung_ = waehrung;
    fr->addRow(QStringLiteral("Währungs-Darstellung"), waehrung);
    lay->addWidget(firma);
    for (QLineEdit* e : {fax_, email_, homepage_})
        e->installEventFilter(this);

    auto* optionen = new QFormLayout;
    auto* preise = new QHBoxLayout;
    brutto_ = radio(this, "RadioButtonBrutto", QStringLiteral("Bruttopreise"));
    auto* netto = radio(this, "RadioButtonNetto", QStringLiteral("Nettopreise"));
    brutto_->setChecked(true);
    for (QRadioButton* r : {brutto_, netto})
        r->setToolTip(QStringLiteral("Entscheidet über die Vorgabe bei der Adressanlage"));
    auto* preisGruppe = new QWidget(this);
    preisGruppe->setLayout(preise);
    preise->addWidget(brutto_);
    preise->addWidget(netto);
    optionen->addRow(QStringLiteral("Kunden erhalten überwiegend:"), preisGruppe);
    auto* mengeGruppe = new QWidget(this);
    auto* ml = new QHBoxLayout(mengeGruppe);
    menge_[0] = radio(mengeGruppe, "RadioButton1", QStringLiteral("< 500"));
    menge_[1] = radio(mengeGruppe, "RadioButton2", QStringLiteral("> 500"));
    menge_[2] = radio(mengeGruppe, "RadioButton3", QStringLiteral("> 5000"));
    menge_[0]->setChecked(true);
    for (QRadioButton* r : menge_) {
        r->setToolTip(QStringLiteral("Entscheidet über die Länge der Belegnummern"));
        ml->addWidget(r);
    }
    optionen->addRow(QStringLiteral("Rechnungen pro Monat erwartet:"), mengeGruppe);
    auto* nummer = new vx::ui::TAlignEdit(this);
    nummer->setObjectName(QStringLiteral("EditNummerAdresse"));
    nummer->setText(QStringLiteral("100000"));
    nummer->setValidator(nullptr);
    nummerAdresse_ = nummer;
    optionen->addRow(QStringLiteral("Erste Adressnummer"), nummerAdresse_);
    nummerAdresse_->installEventFilter(this);
    auto* jahre = new QHBoxLayout;
    years_ = new QSpinBox(this);
    years_->setObjectName(QStringLiteral("EditYears"));
    years_->setRange(0, 99);
    years_->setValue(5);
    jahre->addWidget(years_);
    jahre->addWidget(new QLabel(QStringLiteral("Jahre"), this));
    nummernkreis_ = new QCheckBox(QStringLiteral("Gemeinsamer Nummernkreis für"), this);
    nummernkreis_->setObjectName(QStringLiteral("CheckBoxNummernkreis"));
    jahre->addWidget(nummernkreis_);
    jahre->addWidget(new QLabel(QStringLiteral("Rechnungen und Gutschriften"), this));
    optionen->addRow(QStringLiteral("Nummernkreis anlegen für"), jahre);
    lay->addLayout(optionen);

    auto* labelFirma = new QLabel(this);
    labelFirma->setObjectName(QStringLiteral("LabelFirma"));
    labelFirma->setWordWrap(true);
    labelFirma->setText(
        QStringLiteral("Wenn Sie Ihre Belege auf Blanko-Papier drucken, wird mittels dieser "
                       "Angaben ein Formular erzeugt.\nÜber \"Konfiguration / Einstellungen / "
                       "Mandant\" bzw. \"System / Mandant-Bankverbindungen\" können Sie die "
                       "Einstellungen jederzeit ändern."));
    lay->addWidget(labelFirma);

    auto* foot = new QHBoxLayout;
    foot->addWidget(
        new QLabel(QStringLiteral("Zur Online-Hilfe gelangen Sie über [Strg]+[F1]"), this));
    foot->addStretch(1);
    const vx::ui::OkCancelButtons buttons = vx::ui::okCancelButtons(
        this, QStringLiteral("Speichern und Los ..."), QStringLiteral("ButtonOK"), this);
    foot->addWidget(buttons.ok);
    foot->addWidget(buttons.cancel);
    outer->addLayout(foot);
    vx::ui::connectGuarded(buttons.ok, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    vx::ui::colorEditControls(this, true);
    UpdatePrinterControls();
    // As large as the questions need, as far as the screen allows.
    const QMargins margins = outer->contentsMargins();
    const QSize need(content->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() +
                         margins.left() + margins.right(),
                     content->sizeHint().height() + foot->sizeHint().height() + outer->spacing() +
                         margins.top() + margins.bottom());
    vx::ui::resizeWithinScreen(this, need);
}

TFormQuickStart::~TFormQuickStart() = default;

void TFormQuickStart::formShow() {
    gespeicherterHilfeCode_ = vx::ui::exchangeHelpCode(100);
    const QStringList printers = ListInstalledPrinters();
    drucker1_->clear();
    drucker1_->addItems(printers);
    drucker2_->clear();
    drucker2_->addItems(printers);
    Ergebnis = -1;
    const int system =
        dm_.TMandanten->fieldByName(QStringLiteral("UmsatzsteuerSystem")).asInteger();
    ust_[(system == 1 || system == 2) ? system : 0]->setChecked(true);
    drucker1_->setCurrentIndex(printers.indexOf(DefaultPrinterName()));
}

void TFormQuickStart::UpdatePrinterControls() {
    const bool brief = briefbogen_->isChecked();
    labelDrucker1_->setText(brief ? QStringLiteral("Drucker Blanko") : QStringLiteral("Drucker"));
    labelDrucker2_->setVisible(brief);
    drucker2_->setVisible(brief);
    labelFach_->setVisible(brief);
}

vx::shell::QuickSetupChoices TFormQuickStart::choices() const {
    vx::shell::QuickSetupChoices c;
    c.ersteAdressnummer = vx::shell::ReadNumberText(nummerAdresse_->text());
    c.blanko = blanko_->isChecked();
    c.brutto = brutto_->isChecked();
    c.menge = menge_[2]->isChecked()   ? vx::shell::RechnungsMenge::Ueber5000
              : menge_[1]->isChecked() ? vx::shell::RechnungsMenge::Ueber500
                                       : vx::shell::RechnungsMenge::Unter500;
    c.years = years_->value();
    c.gemeinsam = nummernkreis_->isChecked();
    c.umsatzsteuerSystem = ust_[1]->isChecked() ? 1 : ust_[2]->isChecked() ? 2 : 0;
    c.drucker1 = drucker1_->currentText();
    c.drucker2 = drucker2_->currentText();
    return c;
}

void TFormQuickStart::suggest(QLineEdit* edit) {
    vx::db::Table& m = *dm_.TMandanten;
    const bool editing = m.state() == vx::db::State::Edit || m.state() == vx::db::State::Insert;
    auto value = [&m](const char* f) { return m.fieldByName(QString::fromUtf8(f)).asString(); };
    VorschlagWert.clear();
    QString field, text;
    if (edit == fax_) {
        if (const auto s =
                vx::core::SuggestFieldValue(editing, value("Fax1"), value("Telefon1"), {}, false)) {
            field = QStringLiteral("Fax1");
            text = *s;
        }
    } else if (edit == email_) {
        if (const auto s =
                vx::core::SuggestFieldValue(editing, value("EMail"), value("HomePage"), {}, true)) {
            field = QStringLiteral("EMail");
            text = QStringLiteral("@") + *s;
        }
    } else if (edit == homepage_) {
        if (const auto s =
                vx::core::SuggestFieldValue(editing, value("HomePage"), value("EMail"), {}, true)) {
            field = QStringLiteral("HomePage");
            text = QStringLiteral("www.") + *s;
        }
    }
    if (field.isEmpty())
        return;
    m.fieldByName(field).setValue(text);
    VorschlagFeld = field;
    VorschlagWert = m.fieldByName(field).asString();
    // After the edit has taken the field's text on entering.
    QTimer::singleShot(0, edit, [this, edit] {
        if (edit == fax_)
            edit->setCursorPosition(int(edit->text().size()));
        else if (edit == homepage_)
            edit->selectAll();
    });
}

void TFormQuickStart::WithdrawSuggestion() {
    if (VorschlagWert.isEmpty())
        return;
    QLineEdit* edit = VorschlagFeld == u"Fax1"    ? fax_
                      : VorschlagFeld == u"EMail" ? email_
                                                  : homepage_;
    const bool untouched = edit->text() == VorschlagWert &&
                           (edit != homepage_ || edit->selectedText() == edit->text());
    if (untouched) {
        vx::db::Field& f = dm_.TMandanten->fieldByName(VorschlagFeld);
        if (f.asString() == VorschlagWert)
            f.clear();
        edit->clear();
    }
    VorschlagWert.clear();
}

bool TFormQuickStart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nummerAdresse_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString t = key->text();
        const bool control = key->key() == Qt::Key_Backspace || t.isEmpty() || t[0] < u' ';
        if (!control && !(t.size() == 1 && t[0] >= u'0' && t[0] <= u'9'))
            return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit != nummerAdresse_) {
        if (event->type() == QEvent::FocusIn)
            suggest(edit);
        else if (event->type() == QEvent::FocusOut)
            WithdrawSuggestion();
    }
    return vx::ui::Form::eventFilter(watched, event);
}

bool TFormQuickStart::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        ButtonOKClick();
        return true;
    }
    return false;
}

void TFormQuickStart::ButtonOKClick() {
    WithdrawSuggestion();
    // Typed text of the focused edit goes into its field before the checks.
    if (auto* e = qobject_cast<vx::ui::DbEdit*>(QApplication::focusWidget()))
        e->link()->updateRecord();
    const vx::shell::QuickSetupChoices c = choices();
    const int failed = vx::shell::quickSetupFailedCheck(*dm_.TMandanten, c);
    if (failed) {
        vx::ui::showError(*vx::shell::quickSetupCheck(*dm_.TMandanten, c));
        if (failed == 1)
            nummerAdresse_->setFocus();
        else if (failed == 3)
            waehrung_->setFocus();
        return;
    }
    if (vx::shell::bankIncomplete(*dm_.TMandantBanken, c)) {
        vx::ui::MessageRequest r;
        r.kind = vx::ui::MessageKind::Warning;
        r.text = QStringLiteral(
            "Sie haben den Druck der Belege auf Blanko-Papier ausgewählt.\nAuf die hierfür "
            "hinterlegten Formulare wird die erste Bankverbindung des Mandanten gedruckt.\nSind "
            "Sie sicher, dass sie ohne vollständig eingetragene Bankverbindung fortfahren wollen?");
        r.buttons = {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No};
        if (vx::ui::dialogs().message(r) != vx::ui::DialogResult::Yes)
            return;
    }
    for (;;) {
        try {
            vx::shell::saveQuickSetup(dm_, c);
            break;
        } catch (const vx::shell::ZaehlerGesperrt&) {
            // Rolled back: asked now, and on Yes the whole set-up is saved again.
            vx::ui::MessageRequest r;
            r.kind = vx::ui::MessageKind::Error;
            r.text = QStringLiteral("Fehler beim Laden der Nummer!\nErneut versuchen?");
            r.buttons = {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No};
            if (vx::ui::dialogs().message(r) != vx::ui::DialogResult::Yes)
                return;
        } catch (const std::exception& e) {
            vx::core::ReportError(QStringLiteral("QuickStart"), QStringLiteral("Speichern"),
                                  QString::fromUtf8(e.what()));
            return;
        }
    }
    Ergebnis = 0;
    setModalResult(vx::ui::DialogResult::Ok);
}

bool TFormQuickStart::canClose() {
    if (Ergebnis != -1)
        return true;
    const vx::ui::DialogResult answer = vx::ui::askWithButtons(
        QStringLiteral("Velmarix wird jetzt ohne Grundeinstellung gestartet!\nSoll dieser Dialog "
                       "beim nächsten Start erneut gezeigt werden?"),
        vx::ui::MessageKind::Confirmation,
        {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No, vx::ui::DialogResult::Ok,
         vx::ui::DialogResult::Cancel},
        {QString(), QString(), QStringLiteral("Velmarix beenden"), QString()});
    switch (answer) {
        case vx::ui::DialogResult::Yes:
            Ergebnis = 2;
            break;
        case vx::ui::DialogResult::No:
            Ergebnis = 1;
            break;
        case vx::ui::DialogResult::Ok:
            Ergebnis = 3;
            break;
        default:
            return false;
    }
    return true;
}

void TFormQuickStart::formClose() {
    vx::ui::exchangeHelpCode(gespeicherterHilfeCode_);
    VorschlagWert.clear();
    vx::db::Table& m = *dm_.TMandanten;
    if (m.state() == vx::db::State::Edit || m.state() == vx::db::State::Insert) {
        if (dm_.TMandantBanken->state() != vx::db::State::Browse)
            dm_.TMandantBanken->cancel();
        m.cancel();
    }
}
