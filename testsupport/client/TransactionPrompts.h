#pragma once

#include "platform/db/Database.h"
#include "platform/ui/DialogService.h"

namespace vx::test {

// Passes every box on to the service installed before it (the scripted one) and notes whether
// a transaction was open while one showed: questions belong before a step's transaction.
class TransactionPrompts final : public ui::DialogService {
public:
    explicit TransactionPrompts(db::Database& db)
        : db_(db), next_(ui::installDialogService(this)) {}
    ~TransactionPrompts() override { ui::installDialogService(next_); }
    TransactionPrompts(const TransactionPrompts&) = delete;
    TransactionPrompts& operator=(const TransactionPrompts&) = delete;

    ui::DialogResult message(const ui::MessageRequest& r) override {
        shownInTransaction |= db_.inTransaction();
        return next_->message(r);
    }
    std::optional<QString> input(const ui::InputRequest& r) override {
        shownInTransaction |= db_.inTransaction();
        return next_->input(r);
    }
    QStringList chooseFiles(const ui::FileRequest& r) override { return next_->chooseFiles(r); }

    bool shownInTransaction = false;

private:
    db::Database& db_;
    ui::DialogService* next_;
};

}  // namespace vx::test
