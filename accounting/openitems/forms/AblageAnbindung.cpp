/*
 * Ties the open-items list window to file archive, tasks and calendar through the ports handed in.
 * ablageAnbinden() creates an AblageStand as the window's child, which owns the ports for the
 * handlers, and binds an action only when its port is filled and, where there is one, its switch
 * is on. AblageStand reconnects to the current open-item data source whenever the window shows,
 * and updates the archive button as the current item changes.
 */
#include "accounting/openitems/forms/AblageAnbindung.h"

#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"

#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace vx::accounting::openitems {

namespace {

// Lives as the list window's child; follows the current item of the client open when the
// window shows (a client switch brings a new cursor).
class AblageStand : public QObject {
public:
    AblageStand(TFormOffenePosten& liste, AblagePorts ports)
        : QObject(&liste), liste_(liste), ports_(std::move(ports)) {
        liste.installEventFilter(this);
    }

    // Asked afresh from the data module each time, so a cursor from before a client switch is
    // never kept. A closed table counts as none.
    db::Table* posten() const {
        TDatenModul* dm = DatenModul();
        db::Table* t = dm ? dm->TOffenePosten : nullptr;
        return t && t->isOpen() ? t : nullptr;
    }
    bool hatDateien() const {
        // The port is called only with the cursor on a record and the archive switched on.
        db::Table* t = posten();
        return t && !t->isEmpty() && !t->eof() && core::switches().DateiAblageAktiv &&
               ports_.hatDateien && ports_.hatDateien(*t);
    }
    void zeigen() {
        // Without the port the button keeps its look, as nothing is known about files.
        if (ports_.hatDateien)
            liste_.SetDateiAblageButton(hatDateien() ? 1 : 0);
    }
    const AblagePorts& ports() const { return ports_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &liste_ && event->type() == QEvent::Show) {
            // Connecting comes first, so no change between it and the first display is lost.
            verbinden();
            zeigen();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void verbinden() {
        TDatenModul* dm = DatenModul();
        db::DataSource* s = dm && dm->TOffenePosten ? dm->dataSource(dm->TOffenePosten) : nullptr;
        // Showing the window again with the same source must not add a second connection. QPointer
        // turns null when a source is destroyed, so a dead one is neither compared nor
        // disconnected.
        if (s == verbunden_)
            return;
        if (verbunden_)
            disconnect(verbunden_, nullptr, this, nullptr);
        verbunden_ = s;
        if (s)
            connect(s, &db::DataSource::dataChanged, this, [this](db::Field* f) {
                // Files hang on the item's ID, so edits in other fields need no new look-up.
                if (!f || f->fieldName() == u"ID")
                    ui::guarded([this] { zeigen(); });
            });
    }

    TFormOffenePosten& liste_;
    AblagePorts ports_;
    QPointer<db::DataSource> verbunden_;
};

}  // namespace

void ablageAnbinden(TFormOffenePosten& f, AblagePorts ports) {
    auto* stand = new AblageStand(f, std::move(ports));
    // The argument has been moved from by now; the ports are read from their new owner, which
    // lives as long as the window.
    const AblagePorts& p = stand->ports();
    if (p.ablage && core::switches().DateiAblageAktiv) {
        const auto ablage = [&f, stand](bool allgemein) {
            if (!f.CheckRecord())
                return;
            stand->ports().ablage(allgemein, &f);
            // The archive dialog may have added or removed files, so the button is brought up to
            // date.
            stand->zeigen();
        };
        for (const char* name : {"ButtonDateiAblage", "OffenerPostenspezifischAblage"})
            f.anbinden(QString::fromLatin1(name), [ablage] { ablage(false); });
        f.anbinden(QStringLiteral("AllgemeineAblage"), [ablage] { ablage(true); });
        // The pop-up opens only while the item has files.
        QToolButton* button = f.ButtonDateiAblage;
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        ui::connectGuarded(button, &QWidget::customContextMenuRequested, &f,
                           [&f, stand, button](const QPoint& at) {
                               if (stand->hatDateien())
                                   f.PopupMenuDateiAblage->popup(button->mapToGlobal(at));
                           });
    }
    if (p.exportieren && core::switches().DateiAblageAktiv)
        f.anbinden(QStringLiteral("AlleabgelegtenDateienexportieren1"), [&f, stand] {
            // Tested at the click, since the current item can have changed since the binding.
            if (stand->hatDateien())
                stand->ports().exportieren(&f);
        });
    if (p.aufgaben)
        f.anbinden(QStringLiteral("Aufgabenanzeigen1"), [&f, stand] {
            if (f.CheckRecord())
                stand->ports().aufgaben(&f);
        });
    // The calendar opens without a current item, so CheckRecord() is not asked here.
    if (p.terminUebersicht && core::switches().System.Termine)
        f.anbinden(QStringLiteral("ButtonKalender"),
                   [&f, stand] { stand->ports().terminUebersicht(&f); });
}

}  // namespace vx::accounting::openitems
