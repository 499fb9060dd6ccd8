// The positions page's article handling: the article number field, the position buttons, the
// description memo's keys, the price-scale and discount-print switches, the unit choice and the
// stock line.

#include "articles/pricing/PositionTexts.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/PositionFeldRegeln.h"
#include "document_editor/PositionLager.h"
#include "document_editor/PositionListe.h"
#include "document_editor/forms/EreignisBeobachter.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/forms/ScannerFilter.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/PageControl.h"
#include "shell/lists/LanguageTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>

using vx::documents::bearbeitet;
using vx::documents::feld;

namespace {}  // namespace

// The helpers behind the positions page, built together. The member order is a rule: `artikel`
// comes first because `liste`, `lager` and `felder` are each constructed with a reference to it.
struct TFormBeleg::ArtikelTeile {
    ArtikelTeile(vx::beleg::Kontext& k, vx::beleg::EditorView& view)
        : artikel(k, view),
          liste(k, view, artikel),
          lager(k, view, artikel),
          felder(k, view, artikel),
          nummern(k.module().nummern()) {}
    // The numbering belongs to the document module, and its callback holds the form's pointer and
    // touches its buttons. Clearing it here keeps the module from calling into a form that is
    // gone.
    ~ArtikelTeile() { nummern.verschiebenKnoepfe = nullptr; }

    vx::beleg::ArtikelInPosition artikel;
    vx::beleg::PositionListe liste;
    vx::beleg::PositionLager lager;
    vx::beleg::PositionFeldRegeln felder;
    vx::documents::PositionNummern& nummern;
    // The stock's places, opened when a place is first chosen.
    std::unique_ptr<vx::db::Table> plaetze;
    // The document the number-change answer belongs to.
    QVariantList beleg;
    bool uebernimmt = false;
};

// This accessor and the three after it need connectArtikel() to have run, which creates the parts
// they hand out.
vx::beleg::ArtikelInPosition& TFormBeleg::artikel() {
    return artikelTeile_->artikel;
}

vx::beleg::PositionListe& TFormBeleg::positionListe() {
    return artikelTeile_->liste;
}

vx::beleg::PositionLager& TFormBeleg::positionLager() {
    return artikelTeile_->lager;
}

vx::beleg::PositionFeldRegeln& TFormBeleg::positionFelder() {
    return artikelTeile_->felder;
}

// Builds the parts first, since the callbacks, signals and key actions set up after it capture
// references into them. Those references stay valid only while `artikelTeile_` holds this same
// object; replacing it would leave them dangling.
void TFormBeleg::connectArtikel() {
    artikelTeile_ = std::make_shared<ArtikelTeile>(kontext_, *this);
    ArtikelTeile& t = *artikelTeile_;
    vx::beleg::ArtikelHooks& hooks = t.artikel.hooks;
    hooks.artikelNummerText = [this] { return EditArtikelIDa->text().trimmed(); };
    hooks.losFeldFokus = [this] {
        if (QWidget* los = controls_.value(QStringLiteral("EditLosID")); los && los->isVisible())
            los->setFocus();
    };
    // The price callback is tested on each call, so it may be set after this method has run; while
    // it is unset the answer is false.
    hooks.auftragsTypPreise = [this] { return auftragsTypPreise && auftragsTypPreise(); };
    // The article's text blocks as the document's group and address see them.
    hooks.platzhalter = [](const QString& text, int gruppe, int adresseId) {
        return vx::articles::TextPlatzhalterErsetzen(text, gruppe, adresseId, false, false, false);
    };
    // The article's text and unit in the document's language, from the language texts.
    hooks.sprachText = [this](const QString& artikel, const QString& sprache,
                              bool melden) -> std::optional<std::pair<QString, QString>> {
        // The caller gets no pair when the language table is missing or closed, or when
        // GetSprachText reports failure. The checks run in that order, so a closed table is not
        // searched.
        vx::db::Table* sprachen = kontext_.dm().TArtikelSprachen;
        QString text, einheit;
        if (!sprachen || !sprachen->isOpen() ||
            !vx::shell::GetSprachText(*sprachen, vx::shell::kSpracheArtikel, artikel, melden, text,
                                      einheit, sprache))
            return std::nullopt;
        return std::pair{text, einheit};
    };
    // `lager` is built after `artikel` and refers to it, so the way back goes through this hook.
    hooks.lagerplatz = [&t](bool ab, bool automatisch) {
        t.lager.SetPositionLagerplatz(ab, automatisch);
    };
    t.lager.lagerArtikel = [&t, this] {
        if (!t.plaetze)
            t.plaetze = vx::beleg::lagerplatzTabelle(kontext_.dm());
        return t.plaetze.get();
    };
    t.lager.platzWaehlen = vx::beleg::lagerplatzListe();
    t.nummern.verschiebenKnoepfe = [this](bool an) {
        ButtonRUp->setEnabled(an);
        ButtonRDown->setEnabled(an);
    };

    // The controls of the position group the article handling adds, known by name like the
    // window's own.
    const auto add = [this](auto* widget, const char* name) {
        const QString n = QString::fromLatin1(name);
        widget->setObjectName(n);
        controls_.insert(n, widget);
        return widget;
    };
    auto* grid = qobject_cast<QGridLayout*>(GroupBoxPosition->layout());
    // Taken before anything is added: with rows 0 to 4 in use it is 5, and the added controls
    // share that one new row.
    const int zeile = grid->rowCount();
    auto* ButtonME = add(new QPushButton(QStringLiteral("ME"), GroupBoxPosition), "ButtonME");
    auto* ComboBoxPreisStaffel = add(new QComboBox(GroupBoxPosition), "ComboBoxPreisStaffel");
    // The position in this list is the value passed to and from PositionFeldRegeln: 0 is the base
    // price, 1 to 5 are the scales. The items go in before the change signal is connected, so
    // filling the box does not count as a choice.
    ComboBoxPreisStaffel->addItems({QStringLiteral("Grundpreis"), QStringLiteral("Staffel 1"),
                                    QStringLiteral("Staffel 2"), QStringLiteral("Staffel 3"),
                                    QStringLiteral("Staffel 4"), QStringLiteral("Staffel 5")});
    auto* CheckBoxRabattdruck =
        add(new QCheckBox(QStringLiteral("Rabatt von PosSumme"), GroupBoxPosition),
            "CheckBoxRabattdruck");
    auto* ButtonAuftragArtikel =
        add(new QPushButton(QStringLiteral("Übersicht"), GroupBoxPosition), "ButtonAuftragArtikel");
    ButtonAuftragArtikel->setToolTip(QStringLiteral("Artikelstatistik"));
    // Stays hidden until a position change with `MultiLager` on lets UpdateAuftragArtikelButton()
    // decide.
    ButtonAuftragArtikel->setVisible(false);
    grid->addWidget(ButtonME, zeile, 0);
    grid->addWidget(ComboBoxPreisStaffel, zeile, 1);
    grid->addWidget(CheckBoxRabattdruck, zeile, 2, 1, 2);
    grid->addWidget(ButtonAuftragArtikel, zeile, 4);
    // The stock line after the source-document text of the window's status bar.
    auto* panel = add(new QLabel(StatusBar), "StatusBarPanel1");
    StatusBar->insertWidget(1, panel, 1);

    vx::beleg::PositionFeldRegeln& felder = t.felder;
    felder.statusZeile = [panel](const QString& text) { panel->setText(text); };
    felder.positionenSeite = [this] {
        return PageControl->activePageIndex() == TabSheetPositionen;
    };
    felder.editorSichtbar = [this] { return isVisible(); };

    connect(ButtonRNew, &QPushButton::clicked, this, [&t] { t.liste.ButtonRNewClick(); });
    connect(ButtonRDel, &QPushButton::clicked, this, [&t] { t.liste.ButtonRDelClick(); });
    connect(ButtonRUp, &QPushButton::clicked, this, [&t] { t.liste.ButtonRUpClick(); });
    connect(ButtonRDown, &QPushButton::clicked, this, [&t] { t.liste.ButtonRDownClick(); });
    connect(ButtonME, &QPushButton::clicked, this, [&felder] { felder.ButtonMEClick(); });

    EditArtikelIDa->setUpperCase(true);
    // Leaving the field (or Enter in it) takes the typed number; a list opened meanwhile takes
    // the focus and must not start a second take-over.
    connect(EditArtikelIDa, &QLineEdit::editingFinished, this, [this, &t] {
        if (t.uebernimmt || !bearbeitet(kontext_.TBelegPositionen))
            return;
        t.uebernimmt = true;
        // The flag is dropped on both ways out; if an exception left it set, the field would
        // ignore every later number.
        try {
            t.liste.ArtikelNummerUebernehmen();
        } catch (...) {
            t.uebernimmt = false;
            throw;
        }
        t.uebernimmt = false;
    });
    auto* scanner = new vx::documents::ScannerFilter(kontext_.module().scanner(),
                                                     vx::documents::mandantScanRahmen, this);
    scanner->watch(EditArtikelIDa, QLatin1Char('2'));
    scanner->watch(MemoBezeichnung, QLatin1Char(' '));
    // After a scan the focus moves on, and leaving the field fires editingFinished, which takes
    // the number as if it had been typed. A scan into the memo leaves the focus there.
    connect(scanner, &vx::documents::ScannerFilter::gescannt, this, [this](QObject* control) {
        if (control == EditArtikelIDa)
            focusNextChild();
    });
    auto* beobachter = new EreignisBeobachter(this, [this](QObject* o, QEvent* e) {
        if (e->type() == QEvent::FocusIn) {
            if (o == EditArtikelIDa) {
                // Kept on entry, before any typing, so the number the field had can still be told
                // from the new one.
                kontext_.auswahl.LetzteArtikelIDa = EditArtikelIDa->text().trimmed();
            } else if (o == MemoBezeichnung) {
                MemoBezeichnung->selectAll();
                kontext_.auswahl.MemoBezeichnungZuletzt = true;
            } else {
                // Entering a price or discount field clears the flag, while entering the article
                // number leaves it as it was, and controls that are not watched do not touch it.
                kontext_.auswahl.MemoBezeichnungZuletzt = false;
            }
            return false;
        }
        // Bold, italic and underline have no place in a position text.
        if (e->type() == QEvent::KeyPress && o == MemoBezeichnung) {
            // A control combination arrives as a text of one control character, so the character
            // is compared instead of the key. Returning true swallows the key press before the
            // memo sees it.
            const QString text = static_cast<QKeyEvent*>(e)->text();
            return text.size() == 1 && (text.front() == QChar(2) || text.front() == QChar(11) ||
                                        text.front() == QChar(21));
        }
        return false;
    });
    for (QWidget* w : std::initializer_list<QWidget*>{EditArtikelIDa, MemoBezeichnung,
                                                      EditEinzelPreis, EditEKNetto, EditPosRabatt})
        w->installEventFilter(beobachter);

    connect(ComboBoxPreisStaffel, &QComboBox::currentIndexChanged, this,
            [ComboBoxPreisStaffel, &felder](int index) {
                // The rules answer with the index that is to be shown. If 3 is chosen and 0 comes
                // back, the box returns to 0; without the blocker that would run this handler
                // again for 0.
                const int gezeigt = felder.ComboBoxPreisStaffelChange(index);
                if (gezeigt != index) {
                    const QSignalBlocker still(ComboBoxPreisStaffel);
                    ComboBoxPreisStaffel->setCurrentIndex(gezeigt);
                }
            });
    // `clicked` fires for the user's click but not for setChecked(), so showing a record's value
    // does not write it back.
    connect(CheckBoxRabattdruck, &QCheckBox::clicked, this,
            [&felder](bool an) { felder.CheckBoxRabattdruckClick(an); });

    connect(belege_, &vx::db::DataSource::dataChanged, this,
            [this, &t, ComboBoxPreisStaffel, CheckBoxRabattdruck](vx::db::Field* field) {
                vx::db::Table& b = kontext_.TBelege;
                // A field pointer means that one field changed; only a change of the record as a
                // whole goes on, and only when there is a record to read.
                if (field || !b.isOpen() || b.eof())
                    return;
                const QVariantList schluessel{feld(b, "GruppeID").value(), feld(b, "ID").value()};
                // The answer about changing article numbers holds for one document. Moving from
                // key (4, 100) to (4, 101) resets it to 0, while a refresh of the same document
                // keeps it.
                if (schluessel != t.beleg) {
                    t.beleg = schluessel;
                    t.artikel.ArtikelNrAendernAntwort = 0;
                }
                // The record sets the box here; unblocked, that would look like a choice of the
                // user and go back into the rules.
                const QSignalBlocker still(ComboBoxPreisStaffel);
                ComboBoxPreisStaffel->setCurrentIndex(t.felder.SyncPreisStaffelCombo());
                CheckBoxRabattdruck->setChecked(feld(b, "Rabattdruck").asBoolean());
            });
    connect(positionen_, &vx::db::DataSource::dataChanged, this,
            [&t, ButtonAuftragArtikel](vx::db::Field* field) {
                if (field)
                    return;
                t.felder.ShowArtikelBestand();
                if (t.artikel.einstellungen.MultiLager)
                    ButtonAuftragArtikel->setVisible(t.felder.UpdateAuftragArtikelButton());
            });
    connect(PageControl, &vx::ui::PageControl::pageChanged, this,
            [&felder] { felder.ShowArtikelBestand(); });

    for (int index = 0; index <= 2; ++index)
        keys_.setAction(QStringLiteral("ArtikelAuswaehlen:") + QString::number(index),
                        [&t, index] { t.artikel.ArtikelAuswaehlen(index, true); });
    // Going through click() means the key does nothing while the button is disabled.
    keys_.setAction(QStringLiteral("ButtonME"), [ButtonME] { ButtonME->click(); });
    keys_.setAction(QStringLiteral("ButtonAbLager"),
                    [&t] { t.lager.SetPositionLagerplatz(true, false); });
    keys_.setAction(QStringLiteral("ButtonZuLager"),
                    [&t] { t.lager.SetPositionLagerplatz(false, false); });
    keys_.setAction(QStringLiteral("ButtonLosID"), [this] { LosWaehlen(); });
    for (const char* name : {"TBSKopf1IDa", "TBSKopf2IDa", "TBSFuss1IDa", "TBSFuss2IDa"}) {
        const QString field = QString::fromLatin1(name);
        keys_.setAction(QStringLiteral("TextbausteinInFeld:") + field,
                        [&felder, field] { felder.TextbausteinInFeld(field); });
    }
}

// The focus moves before the selection starts, and the selection runs even if `EditLosID` is
// missing or hidden.
void TFormBeleg::LosWaehlen() {
    if (QWidget* los = controls_.value(QStringLiteral("EditLosID")); los && los->isVisible())
        los->setFocus();
    artikelTeile_->lager.LosAuswaehlen();
}
