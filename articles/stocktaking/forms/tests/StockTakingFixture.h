#pragma once

#include "articles/tests/ArticleFixture.h"
#include "core/jobs/ActionCodes.h"
#include "platform/ui/Form.h"
#include "testsupport/ScriptedWindows.h"

#include <QKeyEvent>

namespace vx::test {

// The article fixture with batches switched on, and stand-ins for the stock jobs the grids
// start, which record the parameter they were given and report `counted` in the first counter.
class StockTakingFixture : public ArticleFixture {
protected:
    StockTakingFixture() : ArticleFixture("ArtikelLose=1") {}

    void installFakeAction(int code, int counted) {
        registry.add(code, batch::actionOwner(code), [this, code, counted](batch::JobContext& job) {
            ran << code;
            params << job.state().ParamID;
            job.state().Counter1 = counted;
        });
    }
    static bool press(ui::Form& form, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        return form.previewKeyDown(e);
    }

    QList<int> ran, params;
    ScriptedWindows windows;
};

}  // namespace vx::test
