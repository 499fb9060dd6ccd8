#pragma once

#include "calendar/archive/FileArchive.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/archive/forms/TFormFileLink.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace vx::test {

// Answers the archive window a record's button opens by filing a small file `name` for that
// record; `headline` keeps the window's headline, which names the record.
class ArchiveWindowAnswer {
public:
    ArchiveWindowAnswer(ScriptedWindows& windows, const QString& name) {
        const QString datei = folder_.filePath(name);
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
        f.close();
        windows.onModal(QStringLiteral("TFormFileLink"), [this, datei](ui::Form& w) {
            headline = static_cast<calendar::TFormFileLink&>(w).PanelHeadline->text();
            calendar::TDatenModulFileLink* a = calendar::fileArchive()->module();
            EXPECT_TRUE(a->ArchiveFile(datei, {}, {}, 0, false, true));
            return ui::DialogResult::Cancel;
        });
    }

    QString headline;

private:
    QTemporaryDir folder_;
};

}  // namespace vx::test
