#include "document_editor/forms/TFormBeleg.h"

#include "documents/FeldZugriff.h"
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
        if (watched != edit_)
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
        [this, &eintritt] { eintritt.betreten(EintrittsText::AdresseID, EditAdresseID->text()); },
        [this] {
            kopfAdresse_.EditAdresseIDExit(EditAdresseID->text(), layout_.eingerichteteGruppe());
        },
        [this] { kopfAdresse_.SpeedButtonAdresseIDClick(EditAdresseID->text()); });
    new KeyFieldEvents(
        EditMatchCode,
        [this, &eintritt] { eintritt.betreten(EintrittsText::MatchCode, EditMatchCode->text()); },
        [this] { kopfAdresse_.EditMatchCodeExit(EditMatchCode->text()); },
        [this] { kopfAdresse_.SpeedButtonMatchCodeClick(EditMatchCode->text()); });
    EditMatchCode->setUpperCase(true);

    // The header's choice buttons, in a row below the address block.
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](const char* name, const char* text, auto handler) {
        auto* b = add(new QPushButton(QString::fromUtf8(text), GroupBoxBelegKopf), name);
        knoepfe->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
    };
    knopf("ButtonAdresseID", "Adress-&Nummer",
          [this] { kopfAdresse_.SpeedButtonAdresseIDClick(EditAdresseID->text()); });
    knopf("ButtonMatchCode", "&Matchcode",
          [this] { kopfAdresse_.SpeedButtonMatchCodeClick(EditMatchCode->text()); });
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
