#include "accounting/fibu/FibuLaufBuchen.h"

#include "accounting/export/ExportRun.h"
#include "core/jobs/JobContext.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <exception>
#include <vector>

namespace vx::accounting::exports {

namespace {

// While the run reads in one transaction, a box that only tells something waits until the
// reads have ended, so that no box holds other workstations' commits. A question is asked at
// once, after the boxes before it.
class MeldungenDanach final : public ui::DialogService {
public:
    MeldungenDanach() : vorher_(ui::installDialogService(this)) {}
    ~MeldungenDanach() override { zeigen(); }
    MeldungenDanach(const MeldungenDanach&) = delete;
    MeldungenDanach& operator=(const MeldungenDanach&) = delete;

    // The service of before back, then the waiting boxes in their order.
    void zeigen() {
        if (!aktiv_)
            return;
        aktiv_ = false;
        ui::installDialogService(vorher_);
        nachholen();
    }

    ui::DialogResult message(const ui::MessageRequest& r) override {
        if (r.kind != ui::MessageKind::Confirmation &&
            ui::effectiveButtons(r) == QList<ui::DialogResult>{ui::DialogResult::Ok}) {
            wartend_.push_back(r);
            return ui::DialogResult::Ok;
        }
        nachholen();
        return ziel().message(r);
    }
    std::optional<QString> input(const ui::InputRequest& r) override {
        nachholen();
        return ziel().input(r);
    }
    QStringList chooseFiles(const ui::FileRequest& r) override {
        nachholen();
        return ziel().chooseFiles(r);
    }
    void timedMessage(const ui::MessageRequest& r, int milliseconds) override {
        nachholen();
        ziel().timedMessage(r, milliseconds);
    }
    std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) override {
        nachholen();
        return ziel().chooseFont(initial, caption);
    }
    std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) override {
        nachholen();
        return ziel().chooseColor(initial, caption);
    }

private:
    // The service of before, or the stand-in when there was none.
    ui::DialogService& ziel() {
        if (vorher_)
            return *vorher_;
        ui::DialogService* ich = ui::installDialogService(nullptr);
        ui::DialogService& standIn = ui::dialogs();
        ui::installDialogService(ich);
        return standIn;
    }
    void nachholen() {
        std::vector<ui::MessageRequest> boxen;
        boxen.swap(wartend_);
        for (const ui::MessageRequest& r : boxen)
            ziel().message(r);
    }

    ui::DialogService* vorher_;
    std::vector<ui::MessageRequest> wartend_;
    bool aktiv_ = true;
};

// The run's reads in one read transaction: the store's file lock is taken once, not for every
// read. Whatever the builders tell shows after it.
bool lesen(db::Database& db, const std::function<bool()>& schreiben) {
    MeldungenDanach danach;
    db::Transaction tx(db);
    const bool ok = schreiben();
    tx.commit();
    return ok;
}

}  // namespace

FibuBuchung FibuLaufBuchen(batch::JobContext& job, ExportRun& run, db::Database& db,
                           const QString& fehlerTitel, const std::function<bool()>& schreiben,
                           const std::function<bool()>& markieren) {
    try {
        if (!lesen(db, schreiben) || !job.jobOk()) {
            job.state().JobOk = false;
            run.discard();
            return FibuBuchung::NichtGeschrieben;
        }
        if (!run.finish(db, markieren).booked) {
            job.state().JobOk = false;
            return FibuBuchung::NichtGebucht;
        }
    } catch (const db::Aborted&) {
        run.discard();
        job.state().JobOk = false;
        return FibuBuchung::Abgebrochen;
    } catch (const std::exception& ex) {
        run.discard();
        job.ReportJobError(fehlerTitel, QString::fromUtf8(ex.what()));
        return FibuBuchung::Abgebrochen;
    }
    return FibuBuchung::Gebucht;
}

}  // namespace vx::accounting::exports
