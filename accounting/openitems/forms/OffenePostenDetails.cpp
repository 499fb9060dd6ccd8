/*
 * Fills the detail page of the list window from the current open item. Showing the window fetches
 * the event source, connects to it if it is a new one and writes all details once; after that each
 * data-change notification updates them. The texts and marks themselves are computed by
 * OPDetailTexteBerechnen(), and this code only carries them to the labels and images.
 */
#include "accounting/openitems/forms/OffenePostenDetails.h"

#include "accounting/openitems/OPDetailTexte.h"
#include "accounting/openitems/OffenePostenEreignisse.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "articles/CurrencyConversion.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace vx::accounting::openitems {

namespace {

// Lives as the list window's child; follows the notifications of the client open when the
// window shows (a client switch brings new ones).
class OffenePostenDetails : public QObject {
public:
    OffenePostenDetails(TFormOffenePosten& liste, EreignisQuelle ereignisse)
        : QObject(&liste), liste_(liste), ereignisse_(std::move(ereignisse)) {
        liste.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The connection comes first, so the notifications already belong to the present client
        // when the page is filled. The null field stands for no particular changed field.
        if (watched == &liste_ && event->type() == QEvent::Show) {
            verbinden();
            zeigen(nullptr);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void verbinden() {
        OffenePostenEreignisse* e = ereignisse_ ? ereignisse_() : nullptr;
        // Showing the same client's window again must not connect twice, or each change would be
        // handled twice. If the old source was destroyed, the QPointer is already null and there
        // is nothing to disconnect.
        if (e == verbunden_)
            return;
        if (verbunden_)
            disconnect(verbunden_, nullptr, this, nullptr);
        verbunden_ = e;
        if (e)
            connect(e, &OffenePostenEreignisse::DSOffenePostenDataChange, this,
                    [this](const db::Field* f) { ui::guarded([this, f] { zeigen(f); }); });
    }

    void zeigen(const db::Field* field) {
        TDatenModul* dm = DatenModul();
        db::Table* t = dm ? dm->TOffenePosten : nullptr;
        if (!t || !t->isOpen())
            return;
        const db::Field* w = t->findField("WaehrungIDa");
        // The number of decimals follows the item's currency; it stays at 2 when the currency
        // table is missing or closed, or the item table has no such field.
        const int nachkomma = dm->TWaehrungen && dm->TWaehrungen->isOpen() && w
                                  ? articles::WaehrungNachkomma(*dm->TWaehrungen, w->asString())
                                  : 2;
        const OPDetailTexte d = OPDetailTexteBerechnen(*t, field, nachkomma);
        // Only labels named in the result are written, and names the window does not have are
        // skipped.
        for (auto it = d.texte.cbegin(); it != d.texte.cend(); ++it) {
            if (QLabel* l = liste_.staticText(it.key()))
                l->setText(it.value());
        }
        // The outer test asks whether the result says anything about the mark, the dereferenced
        // value whether to show it. An empty one leaves the image as it was.
        if (d.bankeinzug && liste_.ImageBankeinzug)
            liste_.ImageBankeinzug->setVisible(*d.bankeinzug);
        if (d.ratenzahler && liste_.ImageRatenzahler)
            liste_.ImageRatenzahler->setVisible(*d.ratenzahler);
    }

    TFormOffenePosten& liste_;
    EreignisQuelle ereignisse_;
    QPointer<OffenePostenEreignisse> verbunden_;
};

}  // namespace

void detailsAnbinden(TFormOffenePosten& liste, EreignisQuelle ereignisse) {
    new OffenePostenDetails(liste, std::move(ereignisse));
}

}  // namespace vx::accounting::openitems
