#include "document_editor/forms/TFormBeleg.h"

#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/FieldLink.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <functional>

using vx::beleg::EintrittsText;

namespace {

// Runs the entry, exit, Enter and double-click handlers of a key field of the header.
class KeyFieldEvents : public QObject {
public:
    KeyFieldEvents(vx::ui::DbEdit* edit, std::function<void()> betreten,
                   std::function<void()> verlassen, std::function<void()> waehlen)
        : QObject(edit),
          edit_(edit),
          betreten_(std::move(betreten)),
          verlassen_(std::move(verlassen)),
          waehlen_(std::move(waehlen)) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window or edit being destroyed sends its last focus events when its own parts are
        // gone already; the cast fails then.
        if (watched != edit_ || !qobject_cast<vx::ui::DbEdit*>(watched) ||
            !qobject_cast<TFormBeleg*>(edit_->window()))
            return false;
        switch (event->type()) {
            case QEvent::FocusIn:
                betreten_();
                break;
            case QEvent::FocusOut:
                // The typed text reaches its field before the exit looks it up.
                if (edit_->link()->updateRecord())
                    verlassen_();
                break;
            case QEvent::MouseButtonDblClick:
                waehlen_();
                return true;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    edit_->link()->updateRecord();
                    waehlen_();
                    return true;
                }
                break;
            }
            default:
                break;
        }
        return false;
    }

private:
    vx::ui::DbEdit* edit_;
    std::function<void()> betreten_, verlassen_, waehlen_;
};

// The field's text as the edit shows it while focused: entry and exit compare the same form,
// whatever the edit displayed before it got the focus.
QString feldText(vx::ui::DbEdit* edit) {
    const vx::db::Field* f = edit->link()->field();
    return f ? f->text() : edit->text();
}

}  // namespace

void TFormBeleg::connectKopf() {
    adresse_.listenOrt = this;
    kopfAdresse_.listenOrt = this;
    kopfAdresse_.fokus = [this](EintrittsText::Feld f) {
        (f == EintrittsText::AdresseID ? EditAdresseID : EditMatchCode)->setFocus();
    };
    EintrittsText& eintritt = kopfAdresse_.eintritt();
    new KeyFieldEvents(
        EditAdresseID,
        [this, &eintritt] { eintritt.betreten(EintrittsText::AdresseID, feldText(EditAdresseID)); },
        [this] {
            kopfAdresse_.EditAdresseIDExit(feldText(EditAdresseID), layout_.eingerichteteGruppe());
        },
        [this] { kopfAdresse_.SpeedButtonAdresseIDClick(feldText(EditAdresseID)); });
    new KeyFieldEvents(
        EditMatchCode,
        [this, &eintritt] { eintritt.betreten(EintrittsText::MatchCode, feldText(EditMatchCode)); },
        [this] { kopfAdresse_.EditMatchCodeExit(feldText(EditMatchCode)); },
        [this] { kopfAdresse_.SpeedButtonMatchCodeClick(feldText(EditMatchCode)); });
    EditMatchCode->setUpperCase(true);

    // The header's choice buttons, in a row below the address block.
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](const char* name, const char* text, auto handler) {
        auto* b = add(new QPushButton(QString::fromUtf8(text), GroupBoxBelegKopf), name);
        knoepfe->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
    };
    knopf("ButtonAdresseID", "Adress-&Nummer",
          [this] { kopfAdresse_.SpeedButtonAdresseIDClick(feldText(EditAdresseID)); });
    knopf("ButtonMatchCode", "&Matchcode",
          [this] { kopfAdresse_.SpeedButtonMatchCodeClick(feldText(EditMatchCode)); });
    knopf("ButtonKunZahlBed", "&Zahlungsbedingung",
          [this] { kopfAdresse_.ButtonKunZahlBedClick(); });
    knopf("ButtonKunLiefBed", "&Lieferbedingung", [this] { kopfAdresse_.ButtonKunLiefBedClick(); });
    knopf("ButtonVertreter", "&Vertreter", [this] { kopfAdresse_.ButtonVertreterClick(); });
    knoepfe->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxBelegKopf->layout()))
        grid->addLayout(knoepfe, grid->rowCount(), 1, 1, 4);

    connect(ButtonBelegAdresse, &QPushButton::clicked, this,
            [this] { kopfAdresse_.ButtonBelegAdresseClick(); });
    connect(ButtonAnrede, &QPushButton::clicked, this, [this] {
        if (!kopfAdresse_.InsertBriefanrede())
            return;
        MemoKopftext->setFocus();
        MemoKopftext->moveCursor(QTextCursor::End);
    });
}
