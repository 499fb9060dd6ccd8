/*
 * Walks the user through an article text section by section, each shown in an editable field to be
 * taken or skipped. The caller sets the text, calls Vorbereiten() and then shows the dialog;
 * formShow() asks auswahl_ for the first section, and each answer fetches the next one until none
 * is left, which closes the dialog. auswahl_ holds the place in the text and the collected result,
 * while this class only displays and passes on answers.
 */
#include "document_editor/forms/TDlgSelectArtikelText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vx::ui::DialogResult;

TDlgSelectArtikelText::TDlgSelectArtikelText(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgSelectArtikelText"), parent) {
    setWindowTitle(QStringLiteral("Artikeltext auswählen"));
    setHelpCode(89300);
    auto* column = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Bereichskennung"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    EditCode = new QLineEdit(this);
    EditCode->setObjectName(QStringLiteral("EditCode"));
    EditCode->setReadOnly(true);
    EditCode->setMaximumWidth(40);
    Label1->setBuddy(EditCode);
    kopf->addWidget(Label1);
    kopf->addWidget(EditCode);
    // The code buttons are created hidden and without a label; Vorbereiten() labels and shows as
    // many as the text needs.
    for (size_t i = 0; i < Buttons.size(); ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        b->setToolTip(QStringLiteral("Nur gesamten Text mit dieser Kennung übernehmen"));
        b->setMaximumWidth(32);
        // Without this a focused code button would take over Enter from ButtonJa, the default
        // button.
        b->setAutoDefault(false);
        b->setVisible(false);
        kopf->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] {
            // The code is read from the label at the moment of the click. front() needs a
            // non-empty label, which holds because Vorbereiten() shows only the buttons it has
            // labelled.
            auswahl_.nurKennung(b->text().front());
            setModalResult(DialogResult::Ok);
        });
        Buttons[i] = b;
    }
    kopf->addStretch(1);
    column->addLayout(kopf);

    MemoText = new QPlainTextEdit(this);
    MemoText->setObjectName(QStringLiteral("MemoText"));
    column->addWidget(MemoText, 1);

    auto* knoepfe = new QHBoxLayout;
    ButtonJa = new QPushButton(QStringLiteral("&Ja"), this);
    ButtonJa->setObjectName(QStringLiteral("ButtonJa"));
    ButtonJa->setDefault(true);
    ButtonNein = new QPushButton(QStringLiteral("&Nein"), this);
    ButtonNein->setObjectName(QStringLiteral("ButtonNein"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(ButtonJa);
    knoepfe->addWidget(ButtonNein);
    knoepfe->addWidget(ButtonAbbrechen);
    column->addLayout(knoepfe);

    // The field's present content is handed over, not the section as it was offered, so the user's
    // edits end up in the result.
    connect(ButtonJa, &QPushButton::clicked, this,
            [this] { anbieten(auswahl_.ja(MemoText->toPlainText())); });
    connect(ButtonNein, &QPushButton::clicked, this, [this] { anbieten(auswahl_.nein()); });
    // What was taken so far is kept.
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(DialogResult::Ok); });
}

void TDlgSelectArtikelText::setArtikelText(const QString& text, int belegGruppe) {
    text_ = text;
    gruppe_ = belegGruppe;
}

bool TDlgSelectArtikelText::Vorbereiten() {
    const bool bereiche = auswahl_.Vorbereiten(text_, gruppe_);
    const QString knopf = auswahl_.knopfKennungen();
    // With the codes "AB" the first two buttons show A and B and the other seven are emptied and
    // hidden, which also clears labels from an earlier call. Codes after the ninth get no button.
    for (qsizetype i = 0; i < qsizetype(Buttons.size()); ++i) {
        Buttons[size_t(i)]->setText(i < knopf.size() ? QString(knopf[i]) : QString());
        Buttons[size_t(i)]->setVisible(i < knopf.size());
    }
    return bereiche;
}

void TDlgSelectArtikelText::formShow() {
    const std::optional<vx::beleg::ArtikelTextBereich> erster = auswahl_.beginnen();
    if (erster) {
        anbieten(erster);
        return;
    }
    // Closing while it is being shown would leave the modal loop waiting on a hidden window.
    QMetaObject::invokeMethod(
        this, [this] { setModalResult(DialogResult::Ok); }, Qt::QueuedConnection);
}

void TDlgSelectArtikelText::anbieten(const std::optional<vx::beleg::ArtikelTextBereich>& bereich) {
    // No section means the walk is over, whether the last answer was yes or no.
    if (!bereich) {
        setModalResult(DialogResult::Ok);
        return;
    }
    EditCode->setText(QString(bereich->kennung));
    MemoText->setPlainText(bereich->text);
    MemoText->setFocus();
}

bool TDlgSelectArtikelText::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_F2 || event.modifiers() != Qt::NoModifier)
        return false;
    ButtonJa->click();
    return true;
}

bool TDlgSelectArtikelText::formKeyPress(QChar& c) {
    // Character 27 is Esc. It takes the same path as "Abbrechen" and so closes with OK, keeping
    // the sections already taken.
    if (c != QChar(27))
        return false;
    ButtonAbbrechen->click();
    return true;
}
