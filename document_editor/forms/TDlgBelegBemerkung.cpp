/*
 * Asks in a small modal window whether the remark shown in a data-bound memo is carried along. The
 * constructor builds the window without any data; SetMode then picks the caption and binds the
 * memo to the field Bemerkung, so it has to run before the window is shown. ButtonSpeichern and F2
 * both end with the result Ok, which BelegBemerkungUebernehmen turns into true for its caller.
 */
#include "document_editor/forms/TDlgBelegBemerkung.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/DialogKnoepfe.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/MemoLinkKlick.h"
#include "platform/ui/WindowService.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using vx::ui::DialogResult;

namespace {

constexpr int kBelegBemerkungHelpCode = 82700;

}  // namespace

TDlgBelegBemerkung::TDlgBelegBemerkung(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegBemerkung"), parent) {
    setWindowTitle(QStringLiteral(" Beleg-Info"));
    setHelpCode(kBelegBemerkungHelpCode);
    auto* spalte = new QVBoxLayout(this);
    LabelText = new QLabel(this);
    LabelText->setObjectName(QStringLiteral("LabelText"));
    LabelText->setAlignment(Qt::AlignCenter);
    LabelText->setAutoFillBackground(true);
    LabelText->setStyleSheet(
        QStringLiteral("QLabel { background: red; color: white; font-weight: bold; }"));
    LabelText->setMinimumHeight(25);
    spalte->addWidget(LabelText);
    MemoBelegBemerkung = new vx::ui::DbMemo(this);
    MemoBelegBemerkung->setObjectName(QStringLiteral("MemoBelegBemerkung"));
    MemoBelegBemerkung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Mouse events of a scrolling text widget arrive at its viewport, so a filter on the memo
    // itself would miss the clicks.
    MemoBelegBemerkung->viewport()->installEventFilter(new vx::ui::MemoLinkKlick(this, {}));
    spalte->addWidget(MemoBelegBemerkung, 1);
    auto* zeile = new QHBoxLayout;
    ButtonSpeichern =
        vx::beleg::knopfInZeile(this, zeile, "ButtonSpeichern", "Info mit übernehmen");
    ButtonAbbrechen =
        vx::beleg::knopfInZeile(this, zeile, "ButtonAbbrechen", "Info NICHT übernehmen");
    spalte->addLayout(zeile);
    connect(ButtonSpeichern, &QPushButton::clicked, this,
            [this] { setModalResult(DialogResult::Ok); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TDlgBelegBemerkung::reject);
    resize(420, 240);
}

void TDlgBelegBemerkung::SetMode(int modus) {
    modus_ = modus;
    if (modus == 1) {
        LabelText->setText(QStringLiteral("Der übernommene Beleg enthält folgende Info:"));
        TDatenModul* dm = DatenModul();
        // Without a data module the memo gets no source instead of the call failing.
        MemoBelegBemerkung->setDataSource(dm ? dm->dataSource(dm->TBelege) : nullptr);
        MemoBelegBemerkung->setDataField(QStringLiteral("Bemerkung"));
    } else if (modus == 2) {
        LabelText->setText(QStringLiteral("Der Auftrag enthält folgende Kommentar:"));
        // The pointer is read once, here: setting importAuftraege after this call does not rebind
        // the memo.
        MemoBelegBemerkung->setDataSource(importAuftraege);
        MemoBelegBemerkung->setDataField(QStringLiteral("Bemerkung"));
    }
}

void TDlgBelegBemerkung::formShow() {
    // Centres the window on the usable part of its screen. At 420 by 240 on an area of 1920 by
    // 1040 from 0,0, the centres are 959,519 and 209,119, so the window moves to 750,400.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    MemoBelegBemerkung->setFocus();
}

bool TDlgBelegBemerkung::formKeyDown(QKeyEvent& event) {
    // The save key only without Shift, Ctrl or Alt.
    if (event.key() != Qt::Key_F2)
        return false;
    if ((event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0)
        setModalResult(DialogResult::Ok);
    // F2 with a modifier is used up as well, but leaves the dialog open.
    return true;
}

bool BelegBemerkungUebernehmen(QWidget* parent) {
    TDlgBelegBemerkung dlg(parent);
    dlg.SetMode(1);
    // Every result other than Ok counts as not taking the remark along.
    return vx::ui::runModal(dlg) == DialogResult::Ok;
}
